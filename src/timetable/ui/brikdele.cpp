#include "timetable/ui/brikdele.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

#include "kit/palette.h"
#include "kit/switchfield.h"
#include "kit/ui/cellpaint.h"
#include "kit/ui/cellpaint_seam.h"
#include "kit/ui/ctlrec.h"
#include "kit/ui/fonts.h"
#include "kit/ui/paint.h"
#include "kit/ui/workwnd.h"
#include "platform/messages.h"
#include "store/avs.h"
#include "store/dictionary.h"
#include "timetable/skemaopsaet.h"
#include "timetable/skemategn.h"
#include "timetable/skemavindue.h"
#include "timetable/ui/brikind.h"
#include "timetable/ui/infopanels.h"
#include "timetable/ui/skemawnd.h"

namespace {

// --- The schedule pane ----------------------------------------------------------------------

// The pane variant of the schedule window for the calling window's table: a dot schedule of one
// object in all weeks, in the editor's time mode, marking a new block (or the events of a
// correction). A calling schedule window is its partner and lends it its mark-up grid; without
// one the pane keeps a grid of its own.
SkemaOpret PaneOpret(HWND ejer, char tidsMode, const RECT& r)
{
    const BrikIndStruct* b = BrikIndRec(ejer);
    SkemaOpret p = SkemaOpretFraVariant(SkemaPaneVariant(b ? b->tabelBogstav : 'K'), 0);
    p.left = r.left;
    p.top = r.top;
    p.right = r.right;
    p.bottom = r.bottom;
    p.tidsMode = tidsMode == 'D' || tidsMode == 'T' ? tidsMode : 'L';
    p.regArt = AktuelAVS.regArt != ' ' ? AktuelAVS.regArt : 'S';
    p.tilstand = BrikIndKorrektion() ? 'R' : 'B';
    return p;
}

HWND StandardSkema(HWND ejer, HWND kalder, char tidsMode, const RECT& r)
{
    HWND partner = SkemaOf(kalder) ? kalder : nullptr;
    return CreateSkema(PaneOpret(ejer, tidsMode, r), HINSTANCE(GetWindowLongPtrA(ejer, GWLP_HINSTANCE)), ejer,
                       partner);
}

// The pane's preferred width for the table letter in a mode (its row heads differ by table).
int StandardSkemaBredde(char art, char tidsMode)
{
    SkemaOpret p = SkemaOpretFraVariant(SkemaPaneVariant(art), 0);
    p.tidsMode = tidsMode == 'D' || tidsMode == 'T' ? tidsMode : 'L';
    p.tilstand = 'B';
    SkeStruct s{};
    if (!InitSkemaOpret(&s, p)) return 200;
    s.Ens.RowHeadWidth = SkemaRowHeadWidth(&s);
    return PrikSkemaWidth(&s, INT_MAX, gKitMetrics);
}

bool StandardCursorMinut(HWND pane, uint32_t* start, uint32_t* slut)
{
    const SkeStruct* s = SkemaOf(pane);
    return s && s->TidsMode == 'T' && SkemaCursorMinut(0, s, start, slut);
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

// The list in focus in two panes side by side: the key pane (the kind's slot-14 layout, not
// scrolled sideways) and the column pane (the shown slot-15 layout, shifted by the list's
// horizontal offset), each row in the colours of its state; below the last row the background.
// Only the rows that reach into omraade are drawn (one row when the window repaints only it).
void TegnValg(HWND wnd, ValgRec* v, const RECT& omraade)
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
    const int foerste = std::max(liste.foerste, 1);
    const int fra = foerste + std::max(int(omraade.top), 0) / afstand;
    const int til = foerste + std::max(int(omraade.bottom) - 1, 0) / afstand;
    int y = (fra - foerste) * afstand;
    for (const DifValgTegneRaekke& r : DifValgSynligeRaekker(b, l, fra, til)) {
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
    if (y < omraade.bottom) PaintRect(dc, 0, std::max(y, int(omraade.top)), alt.right, alt.bottom, CellBrush(0));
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
    return CreateCtlWindow(v, 0, "BrikValgWndClass", "", WS_CHILD | WS_CLIPSIBLINGS, r.left, r.top, r.right - r.left,
                           r.bottom - r.top, ejer, nullptr, HINSTANCE(GetWindowLongPtrA(ejer, GWLP_HINSTANCE)));
}

}  // namespace

const BrikIndDele BrikIndDele::kStandard = {StandardSkema, StandardSkemaBredde, StandardCursorMinut,
                                                StandardPanel, StandardListe};

LRESULT CALLBACK BrikValgWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_NCCREATE) CtlAttach<ValgRec>(wnd, lp);
    if (msg == WM_NCDESTROY) CtlFree<ValgRec>(wnd);
    ValgRec* v = CtlRec<ValgRec>(wnd);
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
        TegnValg(wnd, v, ps.rcPaint);
        EndPaint(wnd, &ps);
        return 0;
    }
    default: return ValgBesked(wnd, v, msg, wp, lp);
    }
}
