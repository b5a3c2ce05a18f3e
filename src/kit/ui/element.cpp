// The element and divider windows of the screen layout.
#include "kit/ui/element.h"

#include <algorithm>
#include <new>

#include "kit/ui/fonts.h"
#include "kit/ui/nybutton.h"
#include "kit/ui/paint.h"
#include "kit/ui/workwnd.h"
#include "platform/messages.h"
#include "store/tally/tallyutil.h"

namespace {

HWND Parent() { return static_cast<HWND>(UiWindow(UiTarget::Main)); }
HINSTANCE Inst() { return GetModuleHandleA(nullptr); }

LayoutElement* RecOf(HWND wnd) { return reinterpret_cast<LayoutElement*>(GetWindowLongPtrA(wnd, GWLP_USERDATA)); }
DivideStruct* DivOf(HWND wnd) { return reinterpret_cast<DivideStruct*>(GetWindowLongPtrA(wnd, GWLP_USERDATA)); }
// WM_NCCREATE: the record given at creation becomes the window's data.
void KeepCreateData(HWND wnd, LPARAM lp)
{
    SetWindowLongPtrA(wnd, GWLP_USERDATA, LONG_PTR(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams));
}

LayoutBox BoxInParent(HWND w)
{
    RECT r;
    GetWindowRect(w, &r);
    MapWindowPoints(nullptr, Parent(), reinterpret_cast<POINT*>(&r), 2);
    return LayoutBox{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

HBRUSH Baggrund(HWND wnd) { return reinterpret_cast<HBRUSH>(GetClassLongPtrA(wnd, GCLP_HBRBACKGROUND)); }

// The main window's work area in screen coordinates (right and bottom excluded).
RECT WorkAreaOnScreen()
{
    POINT a{gLayoutKlient.left, gLayoutKlient.top}, b{gLayoutKlient.right + 1, gLayoutKlient.bottom + 1};
    ClientToScreen(Parent(), &a);
    ClientToScreen(Parent(), &b);
    return RECT{a.x, a.y, b.x, b.y};
}

// ---- painting

// Arial turned 270 degrees for the captions of the rows: the program's font, or one of the
// same kind before the program's fonts exist.
HFONT LodretSkrift()
{
    if (gFontVertical270) return gFontVertical270;
    static HFONT egen = CreateFontA(gLayoutCaption - 2, 5, 2700, 2700, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                    DEFAULT_PITCH | FF_SWISS, "Arial");
    return egen;
}

// The caption bar, its text and the frame; rec is the element, or the element being dragged
// when the window is the drag frame.
void TegnElement(HWND wnd, HDC dc, const LayoutElement& rec)
{
    RECT rc;
    GetClientRect(wnd, &rc);
    const int w = rc.right, h = rc.bottom, c = gLayoutCaption;
    FillRect(dc, &rc, Baggrund(wnd));
    const bool aktiv = rec.Aktiv != 0;
    const int bar = aktiv ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(aktiv ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    if (ErSoejle(rec.Kant)) {
        PaintRectSys(dc, 2, 2, w - 2, c + 2, bar);
        if (w > 18) {
            HGDIOBJ old = SelectObject(dc, KitStandardFont());
            RECT tekst{7, 3, w - 2, c + 1};
            DrawTextA(dc, rec.Titel, -1, &tekst, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
            SelectObject(dc, old);
        }
    } else {
        PaintRectSys(dc, 2, 2, c + 2, h - 2, bar);
        if (h > 18) {
            HGDIOBJ old = SelectObject(dc, LodretSkrift());
            TextOutA(dc, c + 2, 33, rec.Titel, int(strnlen(rec.Titel, sizeof rec.Titel)));
            SelectObject(dc, old);
        }
    }
    DrawEdge3D(1, dc, 0, 0, w - 1, h - 1);
}

// ---- dragging an element

// The element being dragged (the drag frame paints its caption).
LayoutElement* gTraekKilde = nullptr;
HCURSOR gNejCursor = nullptr;

// Where the mouse was when the message being handled was sent (screen coordinates): the
// button press that starts a drag, however far the mouse has gone since.
POINT MessagePos()
{
    const DWORD pos = GetMessagePos();
    return POINT{short(LOWORD(pos)), short(HIWORD(pos))};
}

POINT CursorInMain()
{
    POINT p;
    GetCursorPos(&p);
    ScreenToClient(Parent(), &p);
    return p;
}

bool DropOk(const LayoutDropTarget& t) { return t.Kant >= 0 && !t.Fuld; }

void SetDropCursor()
{
    if (!gTraekKilde) return;
    const POINT p = CursorInMain();
    const LayoutDropTarget t = LayoutDropAt(*gTraekKilde, p.x, p.y);
    SetCursor(DropOk(t) ? LoadCursor(nullptr, IDC_ARROW) : gNejCursor);
}

void ActivateHosted(HWND element, LayoutElement* rec)
{
    if (rec->Aktiv || !rec->hwndVindue) return;
    if (SendMessageA(element, UM_CAN_ACTIVATE, 0, 0)) SendMessageA(HWND(rec->hwndVindue), UM_ACTIVATE, 1, 0);
}

// The left button on the caption: a frame of the element's natural size follows the mouse in
// the system's move loop; where it is let go decides the element's new place. A click that
// moves nothing only activates.
void DragElement(HWND wnd, LayoutElement* rec)
{
    ActivateHosted(wnd, rec);
    LayoutBox b = LayoutDragBox(*rec);
    const POINT skaerm = MessagePos();
    POINT start = skaerm;
    ScreenToClient(Parent(), &start);
    // The frame lies under the cursor.
    if (start.x < b.x || start.x >= b.x + b.w) b.x = start.x - b.w / 2;
    if (start.y < b.y || start.y >= b.y + b.h) b.y = start.y - b.h / 2;
    gTraekKilde = rec;
    if (!gNejCursor) gNejCursor = LoadCursor(nullptr, IDC_NO);
    HWND ramme = CreateWindowExA(0, "ElementWndClass", "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, b.x, b.y, b.w,
                                 b.h, Parent(), nullptr, Inst(), nullptr);
    if (!ramme) {
        gTraekKilde = nullptr;
        return;
    }
    SetWindowPos(ramme, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    UpdateWindow(ramme);
    const RECT omraade = WorkAreaOnScreen();
    ClipCursor(&omraade);
    ReleaseCapture();
    SendMessageA(ramme, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, MAKELPARAM(skaerm.x, skaerm.y));
    ClipCursor(nullptr);
    // The cursor moved as far as the frame did.
    const LayoutBox slut = BoxInParent(ramme);
    DestroyWindow(ramme);
    gTraekKilde = nullptr;
    if (slut.x == b.x && slut.y == b.y) return;
    LayoutDrop(rec, LayoutDropAt(*rec, start.x + slut.x - b.x, start.y + slut.y - b.y));
}

bool InCaption(const LayoutElement& rec, LPARAM lp)
{
    const int x = short(LOWORD(lp)), y = short(HIWORD(lp)), c = gLayoutCaption;
    return ErSoejle(rec.Kant) ? y >= 2 && y < c + 2 : x >= 2 && x < c + 2;
}

// ---- dividers

struct DividerTraek {
    bool vandret;   // moves sideways
    int start;      // the divider's left (or top) edge on the screen when the drag began
    int fra, til;   // the range of that edge
    int tvaers;     // its other coordinate, kept
};
DividerTraek gDividerTraek;

bool Vandret(HWND wnd)
{
    char cls[32] = {};
    GetClassNameA(wnd, cls, sizeof cls);
    return lstrcmpiA(cls, "VerDivideWndClass") == 0;
}

void DragDivider(HWND wnd)
{
    const DivideStruct d = *DivOf(wnd);
    int minus, plus;
    LayoutDividerRange(d, &minus, &plus);
    if (minus == 0 && plus == 0) return;
    RECT wr;
    GetWindowRect(wnd, &wr);
    const POINT cur = MessagePos();
    DividerTraek& t = gDividerTraek;
    t.vandret = Vandret(wnd);
    t.start = t.vandret ? wr.left : wr.top;
    t.fra = t.start - minus;
    t.til = t.start + plus;
    t.tvaers = t.vandret ? wr.top : wr.left;
    RECT clip = WorkAreaOnScreen();
    if (t.vandret) {
        clip.left = std::max(clip.left, cur.x - minus - 3);
        clip.right = std::min(clip.right, cur.x + plus + 4);
    } else {
        clip.top = std::max(clip.top, cur.y - minus - 3);
        clip.bottom = std::min(clip.bottom, cur.y + plus + 4);
    }
    ClipCursor(&clip);
    ReleaseCapture();
    SendMessageA(wnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, MAKELPARAM(cur.x, cur.y));
    ClipCursor(nullptr);
    GetWindowRect(wnd, &wr);
    const int delta = (t.vandret ? wr.left : wr.top) - t.start;
    LayoutDividerMoved(d, delta);
}

// WM_MOVING of a divider: it keeps its place across and stays in its range, snapping to a
// limit within 3 pixels.
void HoldDivider(RECT* r)
{
    const DividerTraek& t = gDividerTraek;
    LONG& langs = t.vandret ? r->left : r->top;
    LONG& langsSlut = t.vandret ? r->right : r->bottom;
    LONG& tvaers = t.vandret ? r->top : r->left;
    LONG& tvaersSlut = t.vandret ? r->bottom : r->right;
    const LONG bredde = langsSlut - langs, tyk = tvaersSlut - tvaers;
    LONG p = langs;
    if (p <= t.fra + 3) p = t.fra;
    if (p >= t.til - 3) p = t.til;
    p = std::clamp<LONG>(p, t.fra, t.til);
    langs = p;
    langsSlut = p + bredde;
    tvaers = t.tvaers;
    tvaersSlut = t.tvaers + tyk;
}

LRESULT DividerProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_NCCREATE:
        KeepCreateData(wnd, lp);
        break;
    case WM_CREATE:
        if (DivideStruct* d = DivOf(wnd)) InitWindowDC(wnd, &d->dc, KitStandardFont());
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(wnd, &ps);
        RECT rc;
        GetClientRect(wnd, &rc);
        FillRect(dc, &rc, Baggrund(wnd));
        if (rc.right > 0 && rc.bottom > 0) DrawEdge3D(1, dc, 0, 0, rc.right - 1, rc.bottom - 1);
        EndPaint(wnd, &ps);
        return 0;
    }
    case WM_LBUTTONDOWN:
        if (DivOf(wnd)) DragDivider(wnd);
        return 0;
    case WM_MOVING:
        HoldDivider(reinterpret_cast<RECT*>(lp));
        return TRUE;
    case WM_NCDESTROY:
        delete DivOf(wnd);
        SetWindowLongPtrA(wnd, GWLP_USERDATA, 0);
        break;
    default:
        break;
    }
    return DefWindowProcA(wnd, msg, wp, lp);
}

// ---- services

KitWnd CreateElementOf(LayoutElement* rec)
{
    return CreateWindowExA(0, "ElementWndClass", rec->Titel, WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0, 0,
                           0, Parent(), nullptr, Inst(), rec);
}

void SetDataOf(KitWnd w, LayoutElement* rec) { SetWindowLongPtrA(w, GWLP_USERDATA, LONG_PTR(rec)); }

void CaptionButtonsOf(LayoutElement* rec)
{
    const HWND e = rec->hwnd;
    if (!e) return;
    rec->hwndLuk = CreateNyButton(kElementLukStil, kElementLukKnap, Inst(), e, e, 0, 0, 0, 0, 0, nullptr, nullptr);
    rec->hwndStr = CreateNyButton(kElementStrStil, kElementStrKnap, Inst(), e, e, 0, 0, 0, 0, 0, nullptr, nullptr);
}

void DestroyOf(KitWnd w)
{
    if (IsWindow(w)) DestroyWindow(w);
}

void PlaceOf(KitWnd w, int x, int y, int cx, int cy)
{
    SetWindowPos(w, HWND_TOP, x, y, cx, cy, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    InvalidateRect(w, nullptr, FALSE);
}

void RepaintOf(KitWnd w) { InvalidateRect(w, nullptr, FALSE); }

void GlyphOf(KitWnd button, int glyph) { SendMessageA(button, UM_NYB_SETGLYPH, WPARAM(glyph) << 12, 0); }

void CursorBy(int dx, int dy)
{
    POINT p;
    GetCursorPos(&p);
    SetCursorPos(p.x + dx, p.y + dy);
}

}  // namespace

LRESULT CALLBACK ElementWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    LayoutElement* rec = RecOf(wnd);
    if (rec && msg >= WM_USER) {
        intptr_t svar = 0;
        if (LayoutElementMessage(rec, msg, wp, lp, &svar)) return svar;
        return DefWindowProcA(wnd, msg, wp, lp);
    }
    switch (msg) {
    case WM_NCCREATE:
        KeepCreateData(wnd, lp);
        break;
    case WM_CREATE:
        if (rec) InitWindowDC(wnd, &rec->dc, KitStandardFont());
        return 0;
    case WM_SIZE:
        if (rec) LayoutCompactEdge(rec->Kant);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(wnd, &ps);
        if (rec) TegnElement(wnd, dc, *rec);
        else if (gTraekKilde) TegnElement(wnd, dc, *gTraekKilde);
        EndPaint(wnd, &ps);
        return 0;
    }
    case WM_LBUTTONDOWN:
        if (rec && InCaption(*rec, lp)) DragElement(wnd, rec);
        else if (rec) ActivateHosted(wnd, rec);
        return 0;
    case WM_MOVING:
        // The drag frame: the cursor tells whether the element may be let go here.
        SetDropCursor();
        return TRUE;
    case WM_SETCURSOR:
        if (!rec && gTraekKilde) {
            SetDropCursor();
            return TRUE;
        }
        break;
    case WM_PARENTNOTIFY:
        // The hosted window was destroyed by other means than the layout: the element goes too.
        if (rec && LOWORD(wp) == WM_DESTROY && HWND(lp) == rec->hwndVindue && rec->hwnd == wnd)
            PostMessageA(wnd, UM_CLOSE_WND, 0, 0);
        return 0;
    case WM_NCDESTROY:
        // Destroyed with the main window rather than by the layout: the record forgets it.
        if (rec && rec->hwnd == wnd) rec->hwnd = rec->hwndVindue = rec->hwndLuk = rec->hwndStr = nullptr;
        break;
    default:
        break;
    }
    return DefWindowProcA(wnd, msg, wp, lp);
}

LRESULT CALLBACK VerDivideWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) { return DividerProc(wnd, msg, wp, lp); }
LRESULT CALLBACK HorDivideWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) { return DividerProc(wnd, msg, wp, lp); }

HWND CreateDivider(int kant, int baand, int pos, int slags)
{
    auto* d = new (std::nothrow) DivideStruct{};
    if (!d) tally::Fatal("DivideStruct != NULL", "ELEMENT");
    d->Slags = slags;
    d->Kant = kant;
    d->Baand = baand;
    d->Pos = pos;
    // Band dividers of the columns and element dividers of the rows move sideways.
    const bool lodret = (slags == kDividerBaand) == ErSoejle(kant);
    HWND w = CreateWindowExA(0, lodret ? "VerDivideWndClass" : "HorDivideWndClass", "",
                             WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0, 0, 0, Parent(), nullptr, Inst(), d);
    if (!w) delete d;
    return w;
}

LayoutWindowServices ElementWndServices()
{
    // The caption is as high as the user-interface font, rounded up to an even number.
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, KitStandardFont());
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    gLayoutCaption = LayoutCaptionSize(int(tm.tmHeight));

    LayoutWindowServices s{};
    s.CreateElementWnd = CreateElementOf;
    s.SetElementData = SetDataOf;
    s.CreateDivider = CreateDivider;
    s.CreateCaptionButtons = CaptionButtonsOf;
    s.DestroyWnd = DestroyOf;
    s.PlaceWnd = PlaceOf;
    s.RepaintWnd = RepaintOf;
    s.SetGlyph = GlyphOf;
    s.MoveCursorBy = CursorBy;
    return s;
}
