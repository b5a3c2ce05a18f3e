#include "timetable/ui/brikdele.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "kit/palette.h"
#include "kit/switchfield.h"
#include "kit/ui/cellpaint.h"
#include "kit/ui/cellpaint_seam.h"
#include "kit/ui/fonts.h"
#include "kit/ui/paint.h"
#include "kit/ui/workwnd.h"
#include "platform/messages.h"
#include "store/dictionary.h"
#include "timetable/brikpane.h"
#include "timetable/ui/brikind.h"
#include "timetable/ui/infopanels.h"

namespace {

// --- The schedule pane ----------------------------------------------------------------------

constexpr int kHovedHoejde = 16;   // the row of slot numbers
constexpr int kDagHoejde = 18;     // one weekday
constexpr int kDagKolonne = 28;
const char* const kDagNavne[7] = {"Man", "Tir", "Ons", "Tor", "Fre", "Lør", "Søn"};

BrikPaneStruct* Pane(HWND wnd) { return reinterpret_cast<BrikPaneStruct*>(GetWindowLongPtrA(wnd, GWLP_USERDATA)); }

COLORREF Farve(int index) { return COLORREF(PalColor(index)); }

// The cell under a client point: weekday and slot, false outside the cells.
bool CelleVed(const BrikPaneStruct* p, int x, int y, int* dag, int* slot)
{
    const int w = BrikPaneCelleBredde(p->tidsMode);
    if (x < kDagKolonne || y < kHovedHoejde) return false;
    const int kol = (x - kDagKolonne) / w, raekke = (y - kHovedHoejde) / kDagHoejde;
    if (kol >= BrikPaneKolonner(p) || raekke >= BrikPaneDage(p)) return false;
    *dag = BrikPaneFoersteDag(p) + raekke;
    *slot = BrikPaneFoersteSlot(p) + kol;
    return true;
}

void TegnPane(HWND wnd, HDC dc, const BrikPaneStruct* p)
{
    RECT alt;
    GetClientRect(wnd, &alt);
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bmp = CreateCompatibleBitmap(dc, alt.right, alt.bottom);
    HGDIOBJ gammelBmp = SelectObject(mem, bmp);
    HGDIOBJ gammelFont = SelectObject(mem, KitStandardFont());
    FillRect(mem, &alt, GetSysColorBrush(COLOR_WINDOW));
    SetBkMode(mem, TRANSPARENT);
    SetTextColor(mem, GetSysColor(COLOR_WINDOWTEXT));

    const int w = BrikPaneCelleBredde(p->tidsMode);
    const int kolonner = BrikPaneKolonner(p), dage = BrikPaneDage(p);
    const int s0 = BrikPaneFoersteSlot(p), d0 = BrikPaneFoersteDag(p);
    RECT hoved{0, 0, alt.right, kHovedHoejde};
    FillRect(mem, &hoved, GetSysColorBrush(COLOR_3DFACE));
    // The slot numbers: every lesson, or the hours in time mode.
    for (int k = 0; k < kolonner; ++k) {
        const int slot = s0 + k;
        char t[8] = {};
        if (p->tidsMode == 'L') std::snprintf(t, sizeof t, "%d", slot);
        else if (p->tidsMode == 'T' && (slot - 1) % 12 == 0) std::snprintf(t, sizeof t, "%02d", (slot - 1) / 12);
        else if (p->tidsMode == 'D') std::snprintf(t, sizeof t, "Dag");
        if (t[0]) TextOutA(mem, kDagKolonne + k * w + 2, 1, t, int(strlen(t)));
    }
    HBRUSH marker = CreateSolidBrush(Farve(27));
    HPEN streg = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DSHADOW));
    HGDIOBJ gammelPen = SelectObject(mem, streg);
    for (int r = 0; r < dage; ++r) {
        const int y = kHovedHoejde + r * kDagHoejde;
        const int dag = d0 + r;
        TextOutA(mem, 3, y + 2, kDagNavne[dag - 1], int(strlen(kDagNavne[dag - 1])));
        for (int k = 0; k < kolonner; ++k) {
            RECT c{kDagKolonne + k * w, y, kDagKolonne + (k + 1) * w, y + kDagHoejde};
            if (BrikPaneMarkeret(p, dag, s0 + k)) FillRect(mem, &c, marker);
        }
        MoveToEx(mem, 0, y + kDagHoejde - 1, nullptr);
        LineTo(mem, kDagKolonne + kolonner * w, y + kDagHoejde - 1);
    }
    for (int k = 0; k <= kolonner; ++k) {
        if (p->tidsMode == 'T' && k % 12 != 0) continue;
        MoveToEx(mem, kDagKolonne + k * w, 0, nullptr);
        LineTo(mem, kDagKolonne + k * w, kHovedHoejde + dage * kDagHoejde);
    }
    // The cursor: a solid frame while the pane is active, a dotted one otherwise.
    RECT c{kDagKolonne + (p->slot - s0) * w, kHovedHoejde + (p->dag - d0) * kDagHoejde, 0, 0};
    c.right = c.left + w;
    c.bottom = c.top + kDagHoejde;
    if (p->aktiv) {
        HBRUSH ramme = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
        FrameRect(mem, &c, ramme);
        InflateRect(&c, -1, -1);
        FrameRect(mem, &c, ramme);
        DeleteObject(ramme);
    } else {
        DrawFocusRect(mem, &c);
    }
    SelectObject(mem, gammelPen);
    DeleteObject(streg);
    DeleteObject(marker);
    BitBlt(dc, 0, 0, alt.right, alt.bottom, mem, 0, 0, SRCCOPY);
    SelectObject(mem, gammelFont);
    SelectObject(mem, gammelBmp);
    DeleteObject(bmp);
    DeleteDC(mem);
}

LRESULT PaneBesked(HWND wnd, BrikPaneStruct* p, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case UM_GET_BLOKTAB: return reinterpret_cast<LRESULT>(p->blokTab.data());
    case UM_GET_UGEANTAL: return p->uger;
    case UM_GET_FARVEDAGTAB: return reinterpret_cast<LRESULT>(&p->farveDag);
    case UM_GET_FARVETIMETAB: return reinterpret_cast<LRESULT>(&p->farveTime);
    case UM_GET_TIDSMODE: return p->tidsMode;
    case UM_SET_TIDSMODE: BrikPaneSaetMode(p, char(wp)); break;
    case UM_ACTIVATE: p->aktiv = true; break;
    case UM_DEACTIVATE: p->aktiv = false; break;
    case UM_SET_OBJECT:
        p->kind = char(wp);
        p->objekt = uint32_t(lp);
        return 0;
    case UM_REFRESH: break;
    case WM_KEYDOWN:
        if (!(BrikPaneTast(p, int(wp)) & kPaneTegn)) return 0;
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        int dag = 0, slot = 0;
        if (!CelleVed(p, short(LOWORD(lp)), short(HIWORD(lp)), &dag, &slot)) return 0;
        BrikPaneKlik(p, dag, slot);
        SendMessageA(p->ejer ? HWND(p->ejer) : GetParent(wnd), UM_CAN_ACTIVATE, 0, reinterpret_cast<LPARAM>(wnd));
        if (msg == WM_LBUTTONDBLCLK) BrikPaneTast(p, VK_SPACE);
        break;
    }
    default: return DefWindowProcA(wnd, msg, wp, lp);
    }
    InvalidateRect(wnd, nullptr, FALSE);
    return 0;
}

HWND StandardSkema(HWND ejer, HWND, char tidsMode, const RECT& r)
{
    auto* p = new BrikPaneStruct;
    p->ejer = ejer;
    BrikPaneInit(p, tidsMode);
    HWND w = CreateWindowExA(0, "BrikPaneWndClass", "", WS_CHILD | WS_CLIPSIBLINGS, r.left, r.top, r.right - r.left,
                             r.bottom - r.top, ejer, nullptr, HINSTANCE(GetWindowLongPtrA(ejer, GWLP_HINSTANCE)), p);
    if (!w) delete p;
    return w;
}

bool StandardCursorMinut(HWND pane, uint32_t* start, uint32_t* slut)
{
    const BrikPaneStruct* p = Pane(pane);
    return p && BrikPaneCursorMinut(p, start, slut);
}

// --- The panels -------------------------------------------------------------------------------

// A new event: the build panel of AktuelAVS. A correction: "OPRINDELIGT INDHOLD" of the event as
// it was (0) and "INDHOLD RETTET TIL" of the event as corrected (1), for the calling window's
// criteria letters.
HWND StandardPanel(HWND ejer, int hvilket, const RECT& r)
{
    HINSTANCE inst = HINSTANCE(GetWindowLongPtrA(ejer, GWLP_HINSTANCE));
    if (!BrikIndKorrektion()) return CreateBygInfo(ejer, inst, r.left, r.top, r.right, r.bottom, &AktuelAVS);
    const BrikIndStruct* b = BrikIndRec(ejer);
    const std::string kriterier = b ? b->Kriterier : std::string();
    return CreateRetInfo(kriterier.c_str(), hvilket == 0 ? &OprindeligAVS : &AktuelAVS, inst, ejer, r.left, r.top,
                         r.right, r.bottom, 0, hvilket == 0 ? "OPRINDELIGT INDHOLD" : "INDHOLD RETTET TIL");
}

// --- The list pane ------------------------------------------------------------------------------

struct ValgRec {
    HWND ejer = nullptr;
    DrawCtx dc{};
    bool sporer = false;   // mouse hover and leave are tracked
};

ValgRec* Valg(HWND wnd) { return reinterpret_cast<ValgRec*>(GetWindowLongPtrA(wnd, GWLP_USERDATA)); }

// The list in focus in two panes side by side: the key pane (the kind's slot-14 layout, not
// scrolled sideways) and the column pane (the shown slot-15 layout, shifted by the list's
// horizontal offset), each row in the colours of its state; below the last row the background.
void TegnValg(HWND wnd, ValgRec* v)
{
    BrikIndStruct* b = BrikIndRec(v->ejer);
    RECT alt;
    GetClientRect(wnd, &alt);
    HDC dc = v->dc.hdc;
    if (!b || !dc) return;
    const int l = b->fokusListe;
    DifValg& liste = b->liste[l];
    const DifValgGitter g = InitDifValgGitter(b, l);
    const GridMetrics maal{uint32_t(g.raekkeLead), uint32_t(g.raekkeHoejde), 1, uint32_t(g.raekkeTrail),
                           uint32_t(g.raekkeGab)};
    const int afstand = DifValgRaekkeAfstand(g);
    for (int x = 0; x < kAntalDifValg; ++x) {
        const DifValgGitter gx = InitDifValgGitter(b, x);
        b->liste[x].synlige = std::max(int(alt.bottom) / DifValgRaekkeAfstand(gx), 1);
    }
    const char kind = DifValgBogstav(l);
    const int noegle = DifValgNoegleBredde(l);
    int y = 0;
    for (const DifValgTegneRaekke& r : DifValgSynligeRaekker(b, l)) {
        SwtCellArgs args;
        args.window = v->ejer;
        args.letter = kind;
        args.a = r.maerke;
        args.c = r.c;
        args.f = r.f;
        // The column pane first, clipped to its side; then the key pane over the left edge.
        const int save = SaveDC(dc);
        IntersectClipRect(dc, noegle, y, alt.right, y + afstand);
        const int x = SwtDrawRow(noegle - liste.hOffset, 15, args, &v->dc, y, r.farver.kolonne, liste.sw, kind,
                                 liste.def, liste.data, r.rec, &maal, 0);
        if (x < alt.right) PaintRect(dc, std::max(x, noegle), y, alt.right, y + afstand, CellBrush(r.farver.kolonne));
        RestoreDC(dc, save);
        v->dc.TextIdx = kDrawCtxUnset;
        const int xn = SwtDrawRow(0, 14, args, &v->dc, y, r.farver.noegle, 0, kind, liste.def, liste.data, r.rec,
                                  &maal, 0);
        if (xn < noegle) PaintRect(dc, xn, y, noegle, y + afstand, CellBrush(r.farver.noegle));
        v->dc.TextIdx = kDrawCtxUnset;
        y += afstand;
    }
    PaintRect(dc, 0, y, alt.right, alt.bottom, CellBrush(0));
    liste.forrige = liste.aktuel;
    if (HWND bar = HWND(b->kontrol[kKtlVScroll]))
        InitScrollBar(int(liste.objTab.size()), liste.synlige, liste.foerste - 1, bar);
    if (HWND bar = HWND(b->kontrol[kKtlHScroll])) {
        const int bredde = std::max(int(alt.right) - noegle, 1);
        InitScrollBar(std::max(g.kolonneBredde, 1), bredde, liste.hOffset, bar);
    }
}

LRESULT ValgBesked(HWND wnd, ValgRec* v, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case UM_REFRESH: InvalidateRect(wnd, nullptr, FALSE); return 0;
    case WM_LBUTTONDOWN: SendMessageA(v->ejer, UM_CLICK_HEAD, 0, lp); return 0;
    case WM_LBUTTONDBLCLK: SendMessageA(v->ejer, UM_DBLCLK_ROWHEAD, 0, lp); return 0;
    case WM_MOUSEMOVE:
        if (!v->sporer) {
            TRACKMOUSEEVENT t{sizeof t, TME_HOVER | TME_LEAVE, wnd, HOVER_DEFAULT};
            v->sporer = TrackMouseEvent(&t) != 0;
        }
        return 0;
    case WM_MOUSEHOVER:
        SendMessageA(v->ejer, UM_CHILD_CAPTURE, 0, reinterpret_cast<LPARAM>(wnd));
        SendMessageA(v->ejer, UM_CHILD_HOVER, 0, lp);
        v->sporer = false;
        return 0;
    case WM_MOUSELEAVE:
        SendMessageA(v->ejer, UM_CHILD_MOUSELEAVE, 0, 0);
        v->sporer = false;
        return 0;
    default: return DefWindowProcA(wnd, msg, wp, lp);
    }
}

HWND StandardListe(HWND ejer, const RECT& r)
{
    auto* v = new ValgRec;
    v->ejer = ejer;
    HWND w = CreateWindowExA(0, "BrikValgWndClass", "", WS_CHILD | WS_CLIPSIBLINGS, r.left, r.top, r.right - r.left,
                             r.bottom - r.top, ejer, nullptr, HINSTANCE(GetWindowLongPtrA(ejer, GWLP_HINSTANCE)), v);
    if (!w) delete v;
    return w;
}

// The record handed at creation is kept in the window data and freed with the window.
template <class R>
bool Livsforloeb(HWND wnd, UINT msg, LPARAM lp)
{
    if (msg == WM_NCCREATE) {
        SetWindowLongPtrA(wnd, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams));
        return false;
    }
    if (msg == WM_NCDESTROY) {
        delete reinterpret_cast<R*>(GetWindowLongPtrA(wnd, GWLP_USERDATA));
        SetWindowLongPtrA(wnd, GWLP_USERDATA, 0);
    }
    return false;
}

}  // namespace

BrikPaneStruct* BrikPaneRec(HWND wnd)
{
    char klasse[32] = {};
    if (!wnd || !GetClassNameA(wnd, klasse, sizeof klasse) || std::strcmp(klasse, "BrikPaneWndClass") != 0)
        return nullptr;
    return Pane(wnd);
}

const BrikIndDele BrikIndDele::kStandard = {StandardSkema, BrikPaneBredde, StandardCursorMinut,
                                                StandardPanel, StandardListe};

LRESULT CALLBACK BrikPaneWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    Livsforloeb<BrikPaneStruct>(wnd, msg, lp);
    BrikPaneStruct* p = Pane(wnd);
    if (!p) return DefWindowProcA(wnd, msg, wp, lp);
    switch (msg) {
    case WM_CREATE: p->hwnd = wnd; return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(wnd, &ps);
        TegnPane(wnd, dc, p);
        EndPaint(wnd, &ps);
        return 0;
    }
    default: return PaneBesked(wnd, p, msg, wp, lp);
    }
}

LRESULT CALLBACK BrikValgWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    Livsforloeb<ValgRec>(wnd, msg, lp);
    ValgRec* v = Valg(wnd);
    if (!v) return DefWindowProcA(wnd, msg, wp, lp);
    switch (msg) {
    case WM_CREATE: InitWindowDC(wnd, &v->dc, KitTextFont()); return 0;
    case WM_DESTROY:
        if (v->dc.hdc) ReleaseDC(wnd, HDC(v->dc.hdc));
        v->dc.hdc = nullptr;
        return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(wnd, &ps);
        TegnValg(wnd, v);
        EndPaint(wnd, &ps);
        return 0;
    }
    default: return ValgBesked(wnd, v, msg, wp, lp);
    }
}
