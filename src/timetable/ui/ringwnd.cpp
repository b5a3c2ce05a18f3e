#include "timetable/ui/ringwnd.h"

#include <string>

#include "kit/ui/fonts.h"
#include "kit/ui/listbox.h"
#include "kit/ui/paint.h"
#include "kit/ui/wndhelp.h"
#include "platform/frontend.h"
#include "platform/messages.h"
#include "timetable/ringetider.h"

namespace {

// One selector's record, kept as its window data.
struct RingRec {
    HINSTANCE inst = nullptr;
    HWND parent = nullptr;
    HWND liste = nullptr;
    int x = 0, y = 3, bredde = 0, hoejde = 18;
    int listeBredde = 0, listeHoejde = 0;
    HDC dc = nullptr;
    HGDIOBJ gammelFont = nullptr;
    RingValg valg;
};

struct RingOpret {
    char mode;
    int current;
};

void RingFyldListe(RingRec* r)
{
    const std::vector<std::string>& tekster = RingTekster(r->valg.mode);
    for (const std::string& t : tekster) SendMessageA(r->liste, UM_LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.c_str()));
    r->listeBredde = RingeTabWidth(r->valg.mode);
    r->listeHoejde = RingListeHoejde(int(tekster.size()));
}

void RingPaint(HWND wnd, RingRec* r)
{
    HDC dc = r->dc;
    DrawEdge3D(18, dc, 0, 0, r->bredde - 1, r->hoejde - 1);
    RECT inde{2, 2, r->bredde - 2, r->hoejde - 2};
    FillRect(dc, &inde, gSolidBrush[30] ? gSolidBrush[30] : GetSysColorBrush(COLOR_WINDOW));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    const std::string tekst = RingAktuelTekst(r->valg);
    RECT t{4, 2, r->bredde - 3, r->hoejde - 2};
    DrawTextA(dc, tekst.c_str(), int(tekst.size()), &t, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    ValidateRect(wnd, nullptr);
}

void Tegn(HWND wnd)
{
    if (RingRec* r = WndRec<RingRec>(wnd)) RingPaint(wnd, r);
}

LRESULT OnCreate(HWND wnd, const CREATESTRUCTA* cs)
{
    const auto* o = static_cast<const RingOpret*>(cs->lpCreateParams);
    auto* r = new RingRec;
    r->inst = cs->hInstance;
    r->parent = cs->hwndParent;
    r->x = cs->x;
    r->bredde = cs->cx;
    r->valg = RingValg{o ? o->mode : 'G', o ? o->current : 0};
    SetWindowLongPtrA(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(r));
    r->liste = CreateListBox(wnd, r->inst, false);
    if (r->liste) {
        ShowWindow(r->liste, SW_HIDE);
        RingFyldListe(r);
    }
    r->dc = GetDC(wnd);
    r->gammelFont = SelectObject(r->dc, gFontStandard ? gFontStandard : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(r->dc, TRANSPARENT);
    return 0;
}

void OnClick(HWND wnd, RingRec* r)
{
    if (r->valg.mode != 'G') {
        ShowMessage("Ringetid", "Der kan kun skiftes ringetid på fanen 'Ringetid' eller ved at vælge en aktivitet !",
                    UiIcon::Warning);
        return;
    }
    if (!r->liste) return;
    RECT s;
    GetWindowRect(wnd, &s);
    RECT omr{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &omr, 0);
    const RingRect p = RingListePlacering({s.left, s.top, s.right, s.bottom}, r->listeBredde, r->listeHoejde,
                                          {omr.left, omr.top, omr.right, omr.bottom});
    SetWindowPos(r->liste, HWND_TOP, p.left, p.top, p.right - p.left, p.bottom - p.top, SWP_SHOWWINDOW);
    SetFocus(r->liste);
    SetCapture(r->liste);
}

// Repaints when asked, then tells the parent.
void Udfoer(HWND wnd, RingRec* r, const RingSvar& svar)
{
    if (svar.tegn) RingPaint(wnd, r);
    for (int i = 0; i < svar.antal; ++i) SendMessageA(r->parent, svar.besked[i].msg, svar.besked[i].wparam, 0);
}

void OnDestroy(HWND wnd)
{
    RingRec* r = WndRec<RingRec>(wnd);
    if (!r) return;
    SelectObject(r->dc, r->gammelFont);
    ReleaseDC(wnd, r->dc);
    if (r->liste) DestroyWindow(r->liste);
    SetWindowLongPtrA(wnd, GWLP_USERDATA, 0);
    delete r;
}

}  // namespace

LRESULT CALLBACK RingWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_CREATE: return OnCreate(wnd, reinterpret_cast<const CREATESTRUCTA*>(lp));
    case WM_DESTROY: OnDestroy(wnd); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SIZE:
        if (RingRec* r = WndRec<RingRec>(wnd)) {
            r->bredde = LOWORD(lp);
            r->hoejde = HIWORD(lp);
        }
        Tegn(wnd);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(wnd, &ps);
        EndPaint(wnd, &ps);
        Tegn(wnd);
        return 0;
    }
    case UM_ELEMENT_CAN_ACTIVATE: Tegn(wnd); return 0;
    case WM_LBUTTONDOWN:
        if (RingRec* r = WndRec<RingRec>(wnd)) OnClick(wnd, r);
        return 0;
    case UM_LB_CHOSEN:
        if (RingRec* r = WndRec<RingRec>(wnd)) Udfoer(wnd, r, RingOnChosen(&r->valg, static_cast<intptr_t>(static_cast<int>(wp))));
        return 0;
    case UM_RING_SET:
        if (RingRec* r = WndRec<RingRec>(wnd)) Udfoer(wnd, r, RingOnSet(&r->valg, wp));
        return 0;
    case UM_RING_NEXT:
        if (RingRec* r = WndRec<RingRec>(wnd)) Udfoer(wnd, r, RingOnNext(&r->valg));
        return 0;
    case UM_RING_SHOW:
        if (RingRec* r = WndRec<RingRec>(wnd)) Udfoer(wnd, r, RingOnShow(&r->valg, wp, lp));
        return 0;
    default: return DefWindowProcA(wnd, msg, wp, lp);
    }
}

HWND CreateRing(char mode, int width, int x, HINSTANCE inst, HWND parent, int current)
{
    RingOpret o{mode == 'G' ? 'G' : 'S', current};
    return CreateWindowExA(0, "RingWndClass", "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, x, 3, width,
                           18, parent, nullptr, inst, &o);
}
