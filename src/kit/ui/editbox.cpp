/*
 * Runs two pop-up editors, one for text and one for a fixed-point number, each a window with its
 * own record. A create function fills the record and hands it to Open, which makes the window and
 * then takes focus and mouse capture. The window procedures attach the record at WM_NCCREATE, turn
 * keys and clicks into calls on the text or number model, and paint the result at once on a device
 * context held from WM_CREATE to WM_DESTROY. Both end through Finish, which reports to the owner
 * and destroys the window, so a handler must return straight after it.
 */
#include "kit/ui/editbox.h"

#include <windowsx.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "kit/editbox.h"
#include "kit/numtext.h"
#include "kit/ui/ctlrec.h"
#include "kit/ui/fonts.h"
#include "kit/ui/tooltip.h"
#include "platform/messages.h"

namespace {

// ---- what both boxes share ------------------------------------------------------------------

struct BoxBase {
    HINSTANCE inst = nullptr;
    HWND wnd = nullptr;
    HWND owner = nullptr;
    // Held for the life of the window with the kit's font selected, so measuring and drawing use
    // the same font and work outside WM_PAINT too.
    HDC dc = nullptr;
    HGDIOBJ oldFont = nullptr;
    int x = 0, y = 0, width = 0, height = 0;
};

// Must run in WM_CREATE before anything is measured or drawn. The opaque background mode lets each
// text run erase what was under it.
void TakeDc(HWND wnd, BoxBase* b)
{
    b->wnd = wnd;
    b->dc = GetDC(wnd);
    b->oldFont = SelectObject(b->dc, KitTextFont());
    SetBkMode(b->dc, OPAQUE);
}

void ReleaseBox(HWND wnd, BoxBase* b)
{
    // Capture is given up only when this box holds it, so another window's capture is left alone.
    if (GetCapture() == wnd) ReleaseCapture();
    // The font found at the start goes back in before the device context is released.
    SelectObject(b->dc, b->oldFont);
    ReleaseDC(wnd, b->dc);
    b->dc = nullptr;
}

// With the capture held, clicks from the whole screen arrive in the box's own coordinates,
// negative to the left and above. For a width of 80, x = 79 is inside, while 80 and -1 are
// outside.
bool Outside(const BoxBase* b, LPARAM lp)
{
    const int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
    return x < 0 || y < 0 || x >= b->width || y >= b->height;
}

// Tells the owner and closes the box. The owner may destroy the box itself while it reads
// the message, so nothing of the box's record is used after it.
void Finish(HWND wnd, HWND owner, UINT msg, int code, const std::string& text)
{
    HideTooltip();
    // The callers pass a string that lives in the box's record; the copy keeps the pointer good
    // until the owner has answered.
    const std::string copy = text;
    SendMessageA(owner, msg, WPARAM(code), reinterpret_cast<LPARAM>(copy.c_str()));
    if (IsWindow(wnd)) DestroyWindow(wnd);
}

// Showing and updating come first, so the box is painted before it takes input. The capture is
// what brings it the clicks outside its area. Null when the window can't be made.
HWND Open(BoxBase* b, const char* cls, DWORD exStyle)
{
    HWND wnd = CreateCtlWindow(b, exStyle, cls, "", WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, b->x, b->y, b->width,
                               b->height, b->owner, nullptr, b->inst);
    if (!wnd) return nullptr;
    ShowWindow(wnd, SW_SHOW);
    UpdateWindow(wnd);
    SetFocus(wnd);
    SetCapture(wnd);
    return wnd;
}

// ---- the clipboard, as text ---------------------------------------------------------------

void PutClipboard(HWND wnd, const std::string& text)
{
    if (!OpenClipboard(wnd)) return;
    EmptyClipboard();
    // One byte more than the text, for the closing zero that CF_TEXT needs: three letters take
    // four bytes.
    if (HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
        char* p = static_cast<char*>(GlobalLock(mem));
        std::memcpy(p, text.c_str(), text.size() + 1);
        GlobalUnlock(mem);
        // After a successful call the system owns the memory; it is freed here only when the call
        // fails.
        if (!SetClipboardData(CF_TEXT, mem)) GlobalFree(mem);
    }
    CloseClipboard();
}

// Gives an empty string when the clipboard can't be opened or holds no text.
std::string ClipboardText(HWND wnd)
{
    std::string text;
    if (!OpenClipboard(wnd)) return text;
    if (HANDLE mem = GetClipboardData(CF_TEXT)) {
        if (const char* p = static_cast<const char*>(GlobalLock(mem))) {
            // The block belongs to the clipboard, so it is copied and not freed. The search for
            // the closing zero stops at the block's size, in case there is none.
            text.assign(p, strnlen(p, GlobalSize(mem)));
            GlobalUnlock(mem);
        }
    }
    CloseClipboard();
    return text;
}

// ---- the text box -------------------------------------------------------------------------

struct TextBoxRec : BoxBase {
    EditboxTekst e;
    const char* tooltip = nullptr;
    bool editing = true;
};

// Wraps the device context as a function that measures n characters, so the model can work in
// pixels without drawing. A count of zero or less measures 0.
EditboxMaal Measure(HDC dc)
{
    return [dc](const char* s, int n) {
        SIZE sz{0, 0};
        if (n > 0) GetTextExtentPoint32A(dc, s, n, &sz);
        return int(sz.cx);
    };
}

void TextBoxPaint(TextBoxRec* t)
{
    HDC dc = t->dc;
    const EditboxTekst& e = t->e;
    const int first = std::clamp(e.Foerste, 0, int(e.Tekst.size()));
    // The caret may stand on either side of the anchor, so the two are put in order first.
    const int selA = std::min(e.Anker, e.Caret), selB = std::max(e.Anker, e.Caret);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    // Centres the line: height 20 and font height 16 give y = 2. A box lower than the font starts
    // at 0.
    const int y = std::max((t->height - int(tm.tmHeight)) / 2, 0);
    const EditboxMaal maal = Measure(dc);
    int x = 0;
    // The visible text in up to three runs: before, inside and after the selection.
    const int cuts[] = {first, std::clamp(selA, first, int(e.Tekst.size())),
                        std::clamp(selB, first, int(e.Tekst.size())), int(e.Tekst.size())};
    // With 10 characters, Foerste 2, Anker 7 and Caret 4, the cuts are 2, 4, 7, 10 and the run
    // from 4 to 7 is highlighted. A selection that begins left of the visible part is clamped to
    // it, which leaves the first run empty.
    for (int i = 0; i < 3; ++i) {
        const int n = cuts[i + 1] - cuts[i];
        if (n <= 0) continue;
        const bool sel = i == 1;
        SetTextColor(dc, GetSysColor(sel ? COLOR_CAPTIONTEXT : COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(sel ? COLOR_ACTIVECAPTION : COLOR_WINDOW));
        TextOutA(dc, x, y, e.Tekst.c_str() + cuts[i], n);
        x += maal(e.Tekst.c_str() + cuts[i], n);
    }
    HBRUSH window = GetSysColorBrush(COLOR_WINDOW);
    // The runs have painted their own background, so only the strips around them are filled. The
    // box is never blanked as a whole, which avoids flicker.
    RECT above{0, 0, x, y}, below{0, y + int(tm.tmHeight), x, t->height}, right{x, 0, t->width, t->height};
    for (const RECT& r : {above, below, right}) FillRect(dc, &r, window);
    if (t->editing) {
        // The caret's place is the width of the text between the first visible character and the
        // caret; a caret left of that lands at 0.
        const int cx = maal(e.Tekst.c_str() + first, std::max(e.Caret - first, 0));
        HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWTEXT));
        HGDIOBJ old = SelectObject(dc, pen);
        MoveToEx(dc, cx, 1, nullptr);
        // LineTo leaves out its end point, so at height 20 the caret covers rows 1 to 18.
        LineTo(dc, cx, t->height - 1);
        // A pen must be out of the device context before it is deleted.
        SelectObject(dc, old);
        DeleteObject(pen);
    }
}

// Follows an edit or a key: the model is adjusted to the box's width, the window text is brought
// into step with the model, and the box is painted directly without waiting for WM_PAINT.
void TextBoxChanged(HWND wnd, TextBoxRec* t)
{
    EditboxRul(&t->e, t->width, Measure(t->dc));
    SetWindowTextA(wnd, t->e.Tekst.c_str());
    TextBoxPaint(t);
}

// The model decides what a key means and answers with flags; the clipboard and the ending are
// handled here.
void TextBoxKey(HWND wnd, TextBoxRec* t, unsigned vk)
{
    HideTooltip();
    const EditboxUdfald u =
        EditboxTast(&t->e, vk, GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0, t->width, Measure(t->dc));
    if (u.kopier) PutClipboard(wnd, u.klip);
    // Insertion comes after copying, and both come before the tests for an ending, because the
    // record can't be used once Finish has run.
    if (u.indsaet) EditboxIndsaet(&t->e, ClipboardText(wnd).c_str());
    if (u.slags == EditboxUdfald::Slut) {
        Finish(wnd, t->owner, UM_EDIT_DONE, u.kode, t->e.Tekst);
        return;
    }
    if (u.slags == EditboxUdfald::Fortryd) {
        Finish(wnd, t->owner, UM_EDIT_CANCEL, 0, t->e.Tekst);
        return;
    }
    TextBoxChanged(wnd, t);
}

// A click inside goes to the model and needs only a repaint, as the window text is not updated for
// it. A click outside is looked up by position: codes 1 and 2 accept, 3 cancels, and with other
// codes the box stays open.
void TextBoxClick(HWND wnd, TextBoxRec* t, LPARAM lp, bool twice)
{
    if (!Outside(t, lp)) {
        if (twice)
            EditboxDobbeltKlik(&t->e, GET_X_LPARAM(lp), Measure(t->dc));
        else
            EditboxKlik(&t->e, GET_X_LPARAM(lp), Measure(t->dc));
        TextBoxPaint(t);
        return;
    }
    switch (EditboxEjerKnap(GET_X_LPARAM(lp), GET_Y_LPARAM(lp))) {
    case 1: Finish(wnd, t->owner, UM_EDIT_DONE, 1, t->e.Tekst); break;
    case 2: Finish(wnd, t->owner, UM_EDIT_DONE, 2, t->e.Tekst); break;
    case 3: Finish(wnd, t->owner, UM_EDIT_CANCEL, 3, t->e.Tekst); break;
    default: break;
    }
}

// ---- the number box -------------------------------------------------------------------------

struct NumberBoxRec : BoxBase {
    TalTekst tal;
    // Where the text begins, set once in NumberBoxCreate.
    int xOffset = 0, yOffset = 0;
    int charHeight = 0, charWidth = 0;
};

void NumberBoxPaint(NumberBoxRec* n)
{
    HDC dc = n->dc;
    RECT all{0, 0, n->width, n->height};
    FillRect(dc, &all, GetSysColorBrush(COLOR_WINDOW));
    DrawEdge(dc, &all, EDGE_SUNKEN, BF_RECT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    const std::string& t = n->tal.Tekst;
    TextOutA(dc, n->xOffset, n->yOffset, t.c_str(), int(t.size()));
    // The caret is the character at its index drawn in swapped colours; at index 0 or past the
    // last character none is shown. Its place counts each character as wide as "0": with xOffset
    // 20, charWidth 8 and Caret 3 it is x = 44.
    if (n->tal.Caret != 0 && n->tal.Caret < int(t.size())) {
        SetTextColor(dc, GetSysColor(COLOR_WINDOW));
        SetBkColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        TextOutA(dc, n->xOffset + n->charWidth * n->tal.Caret, n->yOffset, &t[size_t(n->tal.Caret)], 1);
    }
}

// TakeDc goes first because the measuring below needs the device context and its font.
void NumberBoxCreate(HWND wnd, NumberBoxRec* n)
{
    TakeDc(wnd, n);
    SIZE zero{0, 0};
    GetTextExtentPoint32A(n->dc, "0", 1, &zero);
    n->charWidth = zero.cx;
    n->charHeight = zero.cy;
    if (n->height > n->charHeight + 1) n->yOffset = (n->height - n->charHeight) / 2;
    // Sets the text against the right edge: width 80, six characters of 8 pixels and a border of 2
    // give 30. Text too long for the box starts at 0.
    n->xOffset = std::max(n->width - n->charWidth * int(n->tal.Tekst.size()) - GetSystemMetrics(SM_CXEDGE), 0);
    SetWindowTextA(wnd, n->tal.Tekst.c_str());
}

void NumberBoxKey(HWND wnd, NumberBoxRec* n, unsigned vk)
{
    // While Ctrl is down every key is ignored, Enter and Escape included.
    if (GetKeyState(VK_CONTROL) < 0) return;
    if (vk == VK_RETURN) {
        Finish(wnd, n->owner, UM_EDIT_DONE, 0, n->tal.Tekst);
        return;
    }
    if (vk == VK_ESCAPE) {
        Finish(wnd, n->owner, UM_EDIT_CANCEL, 0, n->tal.Tekst);
        return;
    }
    // A refused key only beeps; the box stays open with its text.
    if (TalTekstTast(&n->tal, vk) == TalTastSvar::Bip) MessageBeep(MB_OK);
    SetWindowTextA(wnd, n->tal.Tekst.c_str());
    NumberBoxPaint(n);
}

}  // namespace

LRESULT CALLBACK EditboxWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_NCCREATE) CtlAttach<TextBoxRec>(wnd, lp);
    TextBoxRec* t = CtlRec<TextBoxRec>(wnd);
    // Windows can send messages before WM_NCCREATE, when there is no record yet; those get the
    // default handling.
    if (!t) return DefWindowProcA(wnd, msg, wp, lp);
    LRESULT result = 0;
    // The shared handler sees each message first, and what it answers doesn't reach the switch
    // below.
    if (CtlCommonMessage<TextBoxRec>(wnd, msg, [&] { TextBoxPaint(t); }, &result)) return result;
    switch (msg) {
    case WM_CREATE:
        TakeDc(wnd, t);
        TrackMouse(wnd, TME_HOVER | TME_LEAVE);
        EditboxRul(&t->e, t->width, Measure(t->dc));
        SetWindowTextA(wnd, t->e.Tekst.c_str());
        return 0;
    case WM_KEYDOWN:
        TextBoxKey(wnd, t, unsigned(wp));
        return 0;
    case WM_CHAR:
        // The cast keeps characters above 127 from turning negative. A character the model doesn't
        // take causes no repaint.
        if (EditboxSkriv(&t->e, static_cast<unsigned char>(wp))) TextBoxChanged(wnd, t);
        return 0;
    case WM_LBUTTONDOWN:
        TextBoxClick(wnd, t, lp, false);
        return 0;
    case WM_LBUTTONDBLCLK:
        TextBoxClick(wnd, t, lp, true);
        return 0;
    case WM_MOUSEHOVER:
        if (t->tooltip) ShowTooltip(t->tooltip, nullptr, 0);
        return 0;
    case WM_MOUSELEAVE:
        HideTooltip();
        return 0;
    case UM_EDIT_GETTEXT:
        // wparam is the caller's buffer, which needs room for Max characters and a closing zero.
        // An empty text leaves the buffer untouched, so the caller should clear it beforehand.
        if (wp && !t->e.Tekst.empty()) {
            const size_t n = std::min(t->e.Tekst.size(), size_t(t->e.Max));
            std::memcpy(reinterpret_cast<char*>(wp), t->e.Tekst.c_str(), n);
            reinterpret_cast<char*>(wp)[n] = '\0';
        }
        return 0;
    case WM_DESTROY:
        HideTooltip();
        ReleaseBox(wnd, t);
        return 0;
    default: break;
    }
    return DefWindowProcA(wnd, msg, wp, lp);
}

// Built like the text box's procedure, but digits are taken from WM_KEYDOWN, so there is no
// WM_CHAR case.
LRESULT CALLBACK EditboxIntWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_NCCREATE) CtlAttach<NumberBoxRec>(wnd, lp);
    NumberBoxRec* n = CtlRec<NumberBoxRec>(wnd);
    if (!n) return DefWindowProcA(wnd, msg, wp, lp);
    LRESULT result = 0;
    if (CtlCommonMessage<NumberBoxRec>(wnd, msg, [&] { NumberBoxPaint(n); }, &result)) return result;
    switch (msg) {
    case WM_CREATE:
        NumberBoxCreate(wnd, n);
        return 0;
    case WM_KEYDOWN:
        NumberBoxKey(wnd, n, unsigned(wp));
        return 0;
    case WM_LBUTTONDOWN:
        if (Outside(n, lp)) Finish(wnd, n->owner, UM_EDIT_DONE, 0, n->tal.Tekst);
        return 0;
    case UM_EDIT_GETVALUE:
        // The 64-bit value is held to the range of int: 3000000000 is answered as 2147483647.
        return LRESULT(int(std::clamp<int64_t>(TalTekstVaerdi(n->tal), INT_MIN, INT_MAX)));
    case WM_DESTROY:
        ReleaseBox(wnd, n);
        return 0;
    default: break;
    }
    return DefWindowProcA(wnd, msg, wp, lp);
}

HWND CreateEditbox(int maxLength, HINSTANCE inst, HWND owner, int x, int y, int width, int height, const char* text,
                   bool markAll)
{
    // The record is complete before Open is called, because WM_CREATE runs inside the window's
    // creation and already reads the text and width.
    auto* t = new TextBoxRec;
    t->inst = inst;
    t->owner = owner;
    t->x = x;
    t->y = y;
    t->width = width;
    t->height = height;
    t->e = LavEditboxTekst(text, maxLength, markAll);
    return Open(t, "EditboxWndClass", WS_EX_TOPMOST);
}

HWND CreateEditBoxInt(HINSTANCE inst, HWND owner, int x, int y, int width, int height, int decimals, int absValue,
                      bool negative)
{
    auto* n = new NumberBoxRec;
    n->inst = inst;
    n->owner = owner;
    n->x = x;
    n->y = y;
    n->width = width;
    n->height = height;
    // Widening before the negation lets INT_MIN become 2147483648 instead of overflowing. The sign
    // comes from negative alone: -5 with negative false is shown as 5.
    n->tal = LavTalTekst(uint64_t(absValue < 0 ? -int64_t(absValue) : absValue), negative, 3, decimals);
    return Open(n, "EditboxIntWndClass", WS_EX_TOPMOST);
}
