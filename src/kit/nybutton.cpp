/*
 * Holds the state logic of a push button and the layout of its picture. Mouse and key functions
 * update the record and return effect bits, which the window carries out; messages change the look
 * and report whether to repaint. The painting plan is then computed from the same record without
 * changing it. Holding lasts from press to release, while drawnPressed is only the look, which can
 * go and return during one hold.
 */
#include "kit/nybutton.h"

#include <algorithm>

#include "platform/messages.h"
#include "resources/karv_res.h"

namespace {

constexpr unsigned kVkReturn = 0x0D, kVkSpace = 0x20;

bool IsActionKey(unsigned vk) { return vk == kVkReturn || vk == kVkSpace; }

// Sets a flag; gives whether it changed.
bool SetFlag(int32_t* flag, int32_t value)
{
    if (*flag == value) return false;
    *flag = value;
    return true;
}

// Asks for a repaint only if the button was drawn pressed.
unsigned EndPressedLook(BWS* b) { return SetFlag(&b->drawnPressed, 0) ? kNybRepaint : kNybNone; }

}  // namespace

uint32_t NybCreateStyle(uint32_t style, int id)
{
    // The default button is recognised by having neither bitmap flag, so the flag must not be
    // added to it here.
    if (!(style & (kNybBitmapLeft | kNybBitmapRight)) && id != kNybDefaultId) style |= kNybBitmapLeft;
    return style;
}

void NybCreateSize(uint32_t style, int* width, int* height)
{
    if (style & kNybGlyph117) {
        *width = 16;
        *height = 14;
    } else if (style & kNybGlyph115) {
        *width = 12;
        *height = 12;
    }
}

bool NybIsDefault(const BWS* b)
{
    return b->id == kNybDefaultId && !(b->style & (kNybBitmapLeft | kNybBitmapRight));
}

bool NybIsGlyph(const BWS* b) { return (b->style & (kNybGlyph117 | kNybGlyph115)) != 0; }

// A disabled button never starts a hold, so the later move and leave steps do not draw it pressed.
unsigned NybLButtonDown(BWS* b)
{
    unsigned e = kNybHideTip;
    if (b->disabled) return e;
    b->holding = 1;
    b->drawnPressed = 1;
    return e | kNybTrackLeave | kNybRepaint | kNybSendPressed;
}

unsigned NybMouseMove(BWS* b, bool inside, bool leftDown, bool hasCapture)
{
    unsigned e = kNybTrackHover;
    b->hovered = 1;
    if (inside && hasCapture) e |= kNybReleaseCapture;
    // Coming back during a hold restores the pressed look; a button held down from elsewhere does
    // not press this one.
    if (leftDown && inside && b->holding && !b->drawnPressed) {
        b->drawnPressed = 1;
        e |= kNybRepaint;
    }
    return e;
}

unsigned NybMouseLeave(BWS* b)
{
    unsigned e = kNybHideTip;
    b->hovered = 0;
    // Capture lets the release reach the button even outside it. Holding stays set, so coming back
    // can still end in a click.
    if (b->holding) e |= kNybTakeCapture | EndPressedLook(b);
    return e;
}

unsigned NybLButtonUp(BWS* b, bool inside)
{
    unsigned e = kNybHideTip | EndPressedLook(b);
    if (b->holding) {
        b->holding = 0;
        // A release outside ends the hold without a click.
        if (inside) e |= kNybSendClick;
    }
    return e | kNybReleaseCapture;
}

unsigned NybHover(BWS* b) { return b->drawnPressed ? kNybNone : kNybShowTip; }

// Leaves holding alone, so the mouse leaving does not end a press made by key. An action key
// counts as handled even when the button does not act on it.
unsigned NybKeyDown(BWS* b, unsigned vk, bool* handled)
{
    *handled = IsActionKey(vk);
    if (!*handled || !b->focus || b->disabled) return kNybNone;
    b->drawnPressed = 1;
    return kNybSendPressed | kNybRepaint;
}

unsigned NybKeyUp(BWS* b, unsigned vk, bool* handled)
{
    *handled = IsActionKey(vk);
    if (!*handled) return kNybNone;
    // The pressed look ends even if focus was lost while the key was down; only the click depends
    // on focus.
    unsigned e = EndPressedLook(b);
    if (b->focus && !b->disabled) e |= kNybSendClick;
    return e;
}

bool NybMessage(BWS* b, unsigned msg, uintptr_t wp, intptr_t lp, intptr_t* result, bool* repaint)
{
    *result = 0;
    *repaint = false;
    switch (msg) {
    case UM_ER_SKEMA: *result = 1; return true;
    case UM_NYB_HASFOCUS: *result = b->focus; return true;
    case UM_NYB_SETFOCUS: *repaint = SetFlag(&b->focus, 1); return true;
    case UM_NYB_KILLFOCUS: *repaint = SetFlag(&b->focus, 0); return true;
    case UM_NYB_ENABLE: *repaint = SetFlag(&b->disabled, 0); return true;
    case UM_NYB_DISABLE: *repaint = SetFlag(&b->disabled, 1); return true;
    case UM_NYB_HILITE: *repaint = SetFlag(&b->highlighted, 1); return true;
    case UM_NYB_UNHILITE: *repaint = SetFlag(&b->highlighted, 0); return true;
    case UM_NYB_SETTEXT: {
        const char* text = reinterpret_cast<const char*>(lp);
        b->txt = text ? text : "";
        // Only the left and right text flags are taken from wp; the rest of the style is kept.
        b->style = (b->style & ~uint32_t(kNybTextLeft | kNybTextRight)) |
                   (uint32_t(wp) & (kNybTextLeft | kNybTextRight));
        *repaint = true;
        return true;
    }
    case UM_NYB_SETGLYPH: {
        // Only bits 12-15 come from wp: 0x3000 selects glyph 3 and leaves the glyph strip as it
        // was.
        const uint32_t style = (b->style & ~uint32_t(kNybGlyphMask)) | (uint32_t(wp) & kNybGlyphMask);
        *repaint = style != b->style;
        b->style = style;
        return true;
    }
    default:
        return false;
    }
}

NybPaintPlan NybPlan(const BWS* b)
{
    NybPaintPlan p{};
    const int w = b->width, h = b->height;
    const bool def = NybIsDefault(b);
    const bool pressed = b->drawnPressed != 0;
    p.background = def ? 30 : b->highlighted ? 2 : 0;
    // No path below adds more than two edges, the size of the array; a further one would write
    // past it.
    auto edge = [&p](int style, int inset) { p.edges[p.edgeCount++] = NybEdge{style, inset}; };
    if (pressed) {
        edge(18, 0);
        if (def) edge(18, 2);
        // Two pixels right and down of the normal text area, so the text moves with the press.
        p.textLeft = 6, p.textTop = 3, p.textRight = w - 4, p.textBottom = h;
    } else {
        if (b->highlighted) {
            edge(2, 0);
            edge(1, 1);
        } else {
            edge(17, 0);
            if (def) edge(17, 2);
        }
        p.textLeft = 4, p.textTop = 1, p.textRight = w - 6, p.textBottom = h - 2;
    }
    if (NybIsGlyph(b)) {
        p.glyphStrip = (b->style & kNybGlyph117) ? IDB_GLYPHS16 : IDB_GLYPHS12;
        p.glyph = int((b->style & kNybGlyphMask) >> 12);
        p.glyphState = b->disabled ? 0 : pressed ? 1 : 2;
        // Leaves text, bitmap and focus frame at zero: a glyph button has none of them.
        return p;
    }
    if (b->bitmap) {
        p.bitmap = true;
        p.bitmapW = std::min(b->bitmapWidth, w - 4);
        p.bitmapH = std::min(b->bitmapHeight, h - 4);
        // A bitmap too wide for the button goes left even with the right flag. At width 80 a
        // 16-wide one on the right, not pressed, starts at 60 and the text ends at 55; on the left
        // they start at 2 and 23.
        if ((b->style & kNybBitmapRight) && b->bitmapWidth <= w - 4) {
            p.bitmapX = w - 4 - p.bitmapW;
            p.textRight -= p.bitmapW + 3;
        } else {
            p.bitmapX = 2;
            p.textLeft += p.bitmapW + 3;
        }
        // Centred only with 5 lines to spare: 16 lines in a height of 22 start at 3, in 20 at 0.
        p.bitmapY = p.bitmapH + 5 <= h ? (h - p.bitmapH) / 2 : 0;
        if (pressed) ++p.bitmapX, ++p.bitmapY;
    }
    p.embossed = b->disabled != 0;
    p.textOffset = !b->disabled && b->highlighted ? 1 : 0;
    if (b->focus) {
        p.focusFrame = true;
        if (pressed)
            p.frameLeft = 4, p.frameTop = 4, p.frameRight = w - 2, p.frameBottom = h - 2;
        else
            p.frameLeft = 2, p.frameTop = 2, p.frameRight = w - 4, p.frameBottom = h - 4;
    }
    return p;
}
