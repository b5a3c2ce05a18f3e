// The kit's own push button: its record, the press, hold, leave, return and release logic,
// the messages that change its look, and where each part of it is painted. The window
// (kit/ui/nybutton.h) decodes the system's messages, does what the functions here ask and
// paints by the plan they give.
//
// A press reaches the notify window as UM_NYB_PRESSED; a release over the button as
// UM_NYB_RELEASED followed by UM_SWT_SELECT (the click). A press that ends outside sends only
// UM_NYB_PRESSED; leaving with the button held and coming back before the release still
// clicks; a disabled button sends nothing; Enter and Space act only with the focus frame.
#pragma once

#include <cstdint>
#include <string>

#include "kit/drawctx.h"

// Style flags.
enum : uint32_t {
    kNybTextLeft = 0x01,
    kNybTextRight = 0x02,
    kNybTextTop = 0x04,
    kNybTextBottom = 0x08,
    kNybBitmapLeft = 0x10,
    kNybBitmapRight = 0x20,
    kNybGlyph117 = 0x100,    // 16 x 14 glyph from strip 117 (IDB_GLYPHS16)
    kNybGlyph115 = 0x200,    // 12 x 12 glyph from strip 115 (IDB_GLYPHS12)
    kNybGlyphMask = 0xF000,  // the glyph number in bits 12-15
};
// The button with this id and neither bitmap flag is the default button.
constexpr int kNybDefaultId = 13;

struct BWS {
    KitInstance instance = nullptr;
    KitWnd parent = nullptr;
    KitWnd notify = nullptr;          // receives the button's messages
    int32_t id = 0;                   // wparam of every notification
    int32_t value = 0;                // lparam of every notification
    uint32_t style = 0;
    int32_t x = 0, y = 0;             // position at creation
    int32_t width = 0, height = 0;    // client size
    std::string tooltxt;
    std::string txt;
    int32_t bitmapNumber = 0;
    const void* bitmap = nullptr;     // the locked bitmap resource, null when none
    uint32_t bitmapSize = 0;          // its bytes
    int32_t bitmapWidth = 0, bitmapHeight = 0;
    int32_t focus = 0;                // 1 = focus frame shown
    int32_t disabled = 0;
    int32_t holding = 0;              // the left button went down here and is not released
    int32_t drawnPressed = 0;
    int32_t hovered = 0;
    int32_t highlighted = 0;
    DrawCtx dc{};
    KitFont oldFont = nullptr;
};

// The style a button is created with: without 0x10 and 0x20 it gets 0x10, except the
// default button (id 13), which keeps neither.
uint32_t NybCreateStyle(uint32_t style, int id);
// The size of a glyph button (16 x 14 or 12 x 12); other buttons keep the size given.
void NybCreateSize(uint32_t style, int* width, int* height);
bool NybIsDefault(const BWS* b);
bool NybIsGlyph(const BWS* b);

// What an event asks of the window.
enum NybEffect : unsigned {
    kNybNone = 0,
    kNybRepaint = 1,
    kNybSendPressed = 2,      // UM_NYB_PRESSED to the notify window
    kNybSendClick = 4,        // UM_NYB_RELEASED, then UM_SWT_SELECT
    kNybTakeCapture = 8,
    kNybReleaseCapture = 16,
    kNybHideTip = 32,
    kNybShowTip = 64,         // the tooltip text at the mouse
    kNybTrackLeave = 128,     // ask for a mouse-leave notice
    kNybTrackHover = 256,     // ask for hover and leave notices (hover time 0)
};

unsigned NybLButtonDown(BWS* b);
// inside: the mouse is over the button; leftDown: the left button is held; hasCapture: the
// button holds the mouse capture.
unsigned NybMouseMove(BWS* b, bool inside, bool leftDown, bool hasCapture);
unsigned NybMouseLeave(BWS* b);
unsigned NybLButtonUp(BWS* b, bool inside);
unsigned NybHover(BWS* b);
// Enter or Space (virtual key codes); *handled is false for other keys.
unsigned NybKeyDown(BWS* b, unsigned vk, bool* handled);
unsigned NybKeyUp(BWS* b, unsigned vk, bool* handled);

// The messages to the button that need no resources: 1331, UM_NYB_SETFOCUS ... UM_NYB_UNHILITE,
// UM_NYB_SETTEXT and UM_NYB_SETGLYPH. True when the message is one of them; *result is the
// answer and *repaint tells whether anything changed.
bool NybMessage(BWS* b, unsigned msg, uintptr_t wp, intptr_t lp, intptr_t* result, bool* repaint);

// Where the parts of the button are painted (client coordinates; the text area's right and
// bottom are exclusive, the focus frame's corners are its first and last dots).
struct NybEdge {
    int style;    // the kit's edge style (kit/palette.h)
    int inset;    // pixels inside the outline
};
struct NybPaintPlan {
    int background;           // palette index: 30 default button, 2 highlighted, else 0
    int edgeCount;
    NybEdge edges[2];
    int glyphStrip;           // IDB_GLYPHS16 or IDB_GLYPHS12 for a glyph button, else 0
    int glyph;                // glyph number
    int glyphState;           // 0 disabled, 1 pressed, 2 normal
    bool bitmap;              // a bitmap is drawn at bitmapX, bitmapY, bitmapW x bitmapH
    int bitmapX, bitmapY, bitmapW, bitmapH;
    int textLeft, textTop, textRight, textBottom;
    int textOffset;           // 1 while highlighted (and not disabled), else 0
    bool embossed;            // disabled: highlight colour one pixel down-right, shadow in place
    bool focusFrame;
    int frameLeft, frameTop, frameRight, frameBottom;
};
NybPaintPlan NybPlan(const BWS* b);
