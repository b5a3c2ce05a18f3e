#include "timetable/ui/ringwnd.h"

#include <string>

#include "kit/ui/ctlrec.h"
#include "kit/ui/fonts.h"
#include "kit/ui/listbox.h"
#include "kit/ui/paint.h"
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

void RingFyldListe(RingRec* r)
{
    const std::vector<std::string>& tekster = RingTekster(r->valg.mode);
    for (const std::string& t : tekster) SendMessageA(r->liste, UM_LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.c_str()));
    r->listeBredde = RingeTabWidth(r->valg.mode);
    r->listeHoejde = RingListeHoejde(int(tekster.size()));
}

void RingPaint(RingRec* r)
{
    HDC dc = r->dc;
    if (!dc) return;
    DrawEdge3D(18, dc, 0, 0, r->bredde - 1, r->hoejde - 1);
    RECT inde{2, 2, r->bredde - 2, r->hoejde - 2};
    FillRect(dc, &inde, gSolidBrush[30] ? gSolidBrush[30] : GetSysColorBrush(COLOR_WINDOW));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    const std::string tekst = RingAktuelTekst(r->valg);
    RECT t{4, 2, r->bredde - 3, r->hoejde - 2};
    DrawTextA(dc, tekst.c_str(), int(tekst.size()), &t, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
}

// Outside a paint pass: the whole field now.
void Tegn(HWND wnd, RingRec* r)
{
    RingPaint(r);
    ValidateRect(wnd, nullptr);
}

// WM_CREATE: the hidden list of the mode's bell systems and the field's own DC.
void OnCreate(HWND wnd, RingRec* r)
{
    r->liste = CreateListBox(wnd, r->inst, false);
    if (r->liste) {
        ShowWindow(r->liste, SW_HIDE);
        RingFyldListe(r);
    }
    r->dc = GetDC(wnd);
    r->gammelFont = SelectObject(r->dc, gFontStandard ? gFontStandard : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(r->dc, TRANSPARENT);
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
    // Shown in place first, then activated by taking the focus: a list shown and activated in one
    // step is framed by a desktop's window manager on the way, and Wine may then take the new
    // frame's corner (0,0) for the list's place.
    SetWindowPos(r->liste, HWND_TOP, p.left, p.top, p.right - p.left, p.bottom - p.top,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
    SetFocus(r->liste);
    SetCapture(r->liste);
}

// Repaints when asked, then tells the parent.
void Udfoer(HWND wnd, RingRec* r, const RingSvar& svar)
{
    if (svar.tegn) Tegn(wnd, r);
    for (int i = 0; i < svar.antal; ++i) SendMessageA(r->parent, svar.besked[i].msg, svar.besked[i].wparam, 0);
}

// WM_DESTROY: the DC and the list go; the record goes with the window (WM_NCDESTROY).
void OnDestroy(HWND wnd, RingRec* r)
{
    SelectObject(r->dc, r->gammelFont);
    ReleaseDC(wnd, r->dc);
    r->dc = nullptr;
    if (r->liste) DestroyWindow(r->liste);
    r->liste = nullptr;
}

}  // namespace

LRESULT CALLBACK RingWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_NCCREATE) CtlAttach<RingRec>(wnd, lp);
    RingRec* r = CtlRec<RingRec>(wnd);
    if (!r) return DefWindowProcA(wnd, msg, wp, lp);
    LRESULT result = 0;
    if (CtlCommonMessage<RingRec>(wnd, msg, [&] { RingPaint(r); }, &result)) return result;
    switch (msg) {
    case WM_CREATE: OnCreate(wnd, r); return 0;
    case WM_DESTROY: OnDestroy(wnd, r); return 0;
    case WM_SIZE:
        r->bredde = LOWORD(lp);
        r->hoejde = HIWORD(lp);
        Tegn(wnd, r);
        return 0;
    case UM_ELEMENT_CAN_ACTIVATE: Tegn(wnd, r); return 0;
    case WM_LBUTTONDOWN: OnClick(wnd, r); return 0;
    case UM_LB_CHOSEN: Udfoer(wnd, r, RingOnChosen(&r->valg, static_cast<intptr_t>(static_cast<int>(wp)))); return 0;
    case UM_RING_SET: Udfoer(wnd, r, RingOnSet(&r->valg, wp)); return 0;
    case UM_RING_NEXT: Udfoer(wnd, r, RingOnNext(&r->valg)); return 0;
    case UM_RING_SHOW: Udfoer(wnd, r, RingOnShow(&r->valg, wp, lp)); return 0;
    default: return DefWindowProcA(wnd, msg, wp, lp);
    }
}

HWND CreateRing(char mode, int width, int x, HINSTANCE inst, HWND parent, int current)
{
    auto* r = new RingRec;
    r->inst = inst;
    r->parent = parent;
    r->x = x;
    r->bredde = width;
    r->valg = RingValg{mode == 'G' ? 'G' : 'S', current};
    return CreateCtlWindow(r, 0, "RingWndClass", "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, x, 3,
                           width, 18, parent, nullptr, inst);
}
