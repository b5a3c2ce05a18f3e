/*
 * Paints a docked panel of whole numbers for the current employment: plan, read and difference
 * columns on the left and an account block on the right. The figures come from PlanMedOpgFigures
 * at each paint and are not kept, so a change is shown simply by invalidating the window. Maal
 * measures the captions in the panel's font, and both the painting and the preferred size are
 * built on that layout. The window's record is made in CreatePlanMedOpg and deleted in WM_DESTROY.
 */
#include "planning/ui/planmedopgwnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "kit/ui/fonts.h"
#include "kit/ui/paint.h"
#include "kit/ui/wndhelp.h"
#include "kit/ui/workproc.h"
#include "planning/planmedopg.h"
#include "planning/planmodel.h"
#include "planning/planview.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "store/calcfields_rows.h"
#include "store/catalogue.h"
#include "store/recfields.h"
#include "store/tablehandles.h"

namespace {

const char* const kPlanmedopgwndKlasse = "PlanMedOpgWndClass";
using calc::fAnfoMeda;
using calc::fMedaInit;

struct PlanMedOpgWs {
    DockedPanel Panel;
    // The employment record last painted, also given as the answer to UM_GET_CUR_OBJECT.
    uint32_t Anfo = 0;
};

// The pixel layout: h the line height, L and R the widest captions of the two blocks.
struct PlanMedOpgLayout {
    // Starting values only; Maal replaces all three.
    int h = 12, L = 50, R = 50;
    int Plan() const { return 5 + L; }
    // Three columns of 43 pixels, each a 40-pixel number cell and a gap of 3, come before this
    // block. With L = 50 they start at 55, 98 and 141, and the block at 184.
    int Regnskab() const { return Plan() + 129; }
    int Linje(int n) const { return 16 + n * (h + 1); }   // line 0 "Planperiode:", 1 the header
};

// Selects the font itself, so the measures hold whatever font the caller's dc has, and puts the
// old one back.
PlanMedOpgLayout Maal(HDC dc)
{
    PlanMedOpgLayout l;
    HGDIOBJ gf = SelectObject(dc, KitTextFont());
    auto bredest = [dc](std::initializer_list<const char*> t) {
        int b = 0;
        for (const char* s : t) {
            SIZE z{};
            GetTextExtentPoint32A(dc, s, int(std::strlen(s)), &z);
            b = std::max(b, int(z.cx));
        }
        return b;
    };
    l.L = bredest({"Rettearb.", "Undervis.", "Forventet", "Eksamen"});
    l.R = bredest({"Norm ialt", "KarvPlan", "Udbetalt", "Resultat"});
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    l.h = int(tm.tmHeight);
    SelectObject(dc, gf);
    return l;
}

// Uses the screen's dc, because the preferred size is needed before the window exists.
PlanMedOpgLayout MaalVindue()
{
    HDC dc = GetDC(nullptr);
    const PlanMedOpgLayout l = Maal(dc);
    ReleaseDC(nullptr, dc);
    return l;
}

// A whole number right-aligned in a 40-pixel cell from x.
void Tal(HDC dc, int x, int y, int h, int32_t v)
{
    char b[24];
    std::snprintf(b, sizeof b, "%d", int(v));
    RECT r{x, y, x + 40, y + h};
    DrawTextA(dc, b, -1, &r, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
}

// The frame, the captions and the header.
void PlanMedOpgPaintFrame(HDC dc, const PlanMedOpgLayout& l, const RECT& rc)
{
    FillRect(dc, &rc, GetSysColorBrush(COLOR_WINDOW));
    // The cast is harmless: DrawEdge changes the rectangle only with BF_ADJUST, which is not
    // given.
    DrawEdge(dc, const_cast<RECT*>(&rc), EDGE_SUNKEN, BF_RECT);
    // The Danish letters are written as single ANSI bytes for the A functions. Each escape ends
    // where it should because the next letter, v or s, is not a hex digit.
    static const char* const kVenstre[] = {"Undervis.", "Rettearb.", "Eksamen", "\xd8v. tim.", "", "Ialt"};
    static const char* const kKonto[] = {"Norm", "L\xe6st", "KarvPlan", "Udbetalt", "Ialt", "Resultat"};
    TekstUd(dc, 2, l.Linje(0), "Planperiode:");
    TekstUd(dc, l.Plan(), l.Linje(1), "Plan");
    TekstUd(dc, l.Plan() + 43, l.Linje(1), "L\xe6st");
    TekstUd(dc, l.Plan() + 86, l.Linje(1), "Diff.");
    TekstUd(dc, l.Regnskab(), l.Linje(1), "Regnskab");
    for (int i = 0; i < kPlanMedOpgLinjer; ++i) {
        TekstUd(dc, 2, l.Linje(2 + i), kVenstre[i]);
        TekstUd(dc, l.Regnskab(), l.Linje(2 + i), kKonto[i]);
    }
    const COLORREF streg = GetSysColor(COLOR_3DSHADOW);
    // One rule under the header and one above the last row, the totals. With h = 12 they lie at y
    // = 41 and 106.
    for (const int y : {l.Linje(2) - 1, l.Linje(7) - 1}) DrawColorLine(streg, dc, 2, y, rc.right - 2, y);
}

// The values of the current employment; nothing without a plan window.
void PlanMedOpgPaintValues(HDC dc, const PlanMedOpgLayout& l, const RECT& rc, PlanMedOpgWs* w)
{
    // Without a plan the function leaves before Anfo is renewed, so the window keeps reporting the
    // earlier record.
    const Plan* plan = OpenPlan();
    if (!plan) return;
    char b[48];
    std::snprintf(b, sizeof b, "%i-%i", int(plan->Fradato), int(plan->Tildato));
    RECT r{2, l.Linje(0), rc.right - 4, l.Linje(0) + l.h};
    DrawTextA(dc, b, -1, &r, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
    w->Anfo = gTabData_anfo.AktuelRec;
    const PlanMedOpgTal t = PlanMedOpgFigures(plan, w->Anfo);
    // Without plan figures the panel shows just the period, and the employment's text at the top
    // is left out too.
    if (!t.Plan) return;
    for (int i = 0; i < kPlanMedOpgLinjer; ++i) {
        // Row 4 has no caption on the left, so its three cells stay blank; the account block does
        // use that row.
        if (i == 4) continue;
        const int y = l.Linje(2 + i);
        Tal(dc, l.Plan(), y, l.h, t.PlanKol[i]);
        // Until there are read figures only the plan column is filled; the read and difference
        // columns and the account block stay empty.
        if (!t.Laest) continue;
        Tal(dc, l.Plan() + 43, y, l.h, t.LaestKol[i]);
        Tal(dc, l.Plan() + 86, y, l.h, t.DiffKol[i]);
    }
    if (t.Laest)
        for (int i = 0; i < kPlanMedOpgLinjer; ++i) Tal(dc, l.Regnskab() + l.R + 3, l.Linje(2 + i), l.h, t.Regnskab[i]);
    // The employment's row.
    const uint8_t* a = RecFra1(kAnfo, w->Anfo);
    // Follows the record number in the employment row to the kMeda row. If either row is missing,
    // nothing is drawn.
    const uint8_t* m = a ? RecFra1(kMeda, GetU32(a, fAnfoMeda)) : nullptr;
    // The std::string copy supplies the terminating zero and lives until the call has returned.
    if (m) TekstUd(dc, 2, 2, std::string(GetText(m, fMedaInit)).c_str());
}

// The font, background mode and colour set here apply to both paint steps. The frame step must
// come first, as it fills the whole client area and would wipe out the values.
void Paint(HWND wnd, PlanMedOpgWs* w)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(wnd, &ps);
    RECT rc;
    GetClientRect(wnd, &rc);
    HGDIOBJ gf = SelectObject(dc, KitTextFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_3DDKSHADOW));
    const PlanMedOpgLayout l = Maal(dc);
    PlanMedOpgPaintFrame(dc, l, rc);
    PlanMedOpgPaintValues(dc, l, rc, w);
    SelectObject(dc, gf);
    EndPaint(wnd, &ps);
}

void PlanmedopgwndRegistrerKlasse()
{
    static bool gjort = false;
    if (gjort) return;
    WNDCLASSA wc{};
    // No background brush is given, so Windows erases nothing and PlanMedOpgPaintFrame does the
    // filling.
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = PlanMedOpgWndProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kPlanmedopgwndKlasse;
    gjort = RegisterClassA(&wc) != 0;
}

}  // namespace

// The width the content wants, cut to what is offered. With L = R = 50 it is 283: the last number
// cell ends at 277, which leaves 6 pixels at the right.
int PlanMedOpgFitWidth(int offered)
{
    const PlanMedOpgLayout l = MaalVindue();
    return std::min(offered, l.L + l.R + 183);
}

int PlanMedOpgFitHeight(int offered)
{
    const PlanMedOpgLayout l = MaalVindue();
    return std::min(offered, 8 * l.h + 21);
}

namespace {

void PlanMedOpgCreate(HWND wnd, PlanMedOpgWs* w)
{
    DockedPanelCreate(&w->Panel, wnd);
    w->Anfo = gTabData_anfo.AktuelRec;
}

LRESULT PlanMedOpgOwn(HWND wnd, PlanMedOpgWs* w, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_DESTROY:
        // The pointer is cleared before the record is deleted, because messages such as
        // WM_NCDESTROY still arrive after this one.
        SetWindowLongPtrA(wnd, GWLP_USERDATA, 0);
        delete w;
        return 0;
    case WM_PAINT: Paint(wnd, w); return 0;
    case WM_SIZE: InvalidateRect(wnd, nullptr, FALSE); return 0;
    case UM_VIEW_SYNC:
        // Repaints unless the panel is itself active and wp is 0; an inactive panel follows every
        // sync.
        if (!(w->Panel.Aktiv && wp == 0)) InvalidateRect(wnd, nullptr, FALSE);
        return 0;
    case UM_DATA_REBUILD: InvalidateRect(wnd, nullptr, FALSE); return 0;
    case UM_GET_CUR_OBJECT: return LRESULT(w->Anfo);
    default: break;
    }
    return DefWindowProcA(wnd, msg, wp, lp);
}

// This window has no Ens grid; its DockedPanel member is given instead.
const WorkWndShape<PlanMedOpgWs> kPlanmedopgwndForm{nullptr, PlanMedOpgCreate, PlanMedOpgOwn, nullptr, nullptr, nullptr, {},
                                       &PlanMedOpgWs::Panel};

}  // namespace

LRESULT CALLBACK PlanMedOpgWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    return WorkWndProc(kPlanmedopgwndForm, wnd, msg, wp, lp);
}

HWND CreatePlanMedOpg(HWND host, int id, int left, int top, int right, int bottom)
{
    PlanmedopgwndRegistrerKlasse();
    auto* w = new (std::nothrow) PlanMedOpgWs;
    if (!w) return nullptr;
    // Host and Cmd are filled in before the window is made, since the creation messages arrive
    // inside CreateWindowExA.
    w->Panel.Host = host;
    w->Panel.Cmd = id;
    // The edges are inclusive, hence the + 1: left 10 and right 309 offer a width of 300.
    HWND wnd = CreateWindowExA(0, kPlanmedopgwndKlasse, "", WS_CHILD | WS_CLIPSIBLINGS | WS_VISIBLE, left, top,
                               PlanMedOpgFitWidth(right - left + 1), PlanMedOpgFitHeight(bottom - top + 1), host,
                               HMENU(intptr_t(id)), GetModuleHandleA(nullptr), w);
    if (!wnd) delete w;
    return wnd;
}
