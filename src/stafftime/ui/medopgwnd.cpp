#include "stafftime/ui/medopgwnd.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <new>

#include "kit/commands.h"
#include "kit/drawctx.h"
#include "kit/grid.h"
#include "kit/palette.h"
#include "kit/switchfield.h"
#include "kit/ui/cellpaint.h"
#include "kit/ui/cellpaint_seam.h"
#include "kit/ui/dummywnd.h"
#include "kit/ui/fonts.h"
#include "kit/ui/paint.h"
#include "kit/ui/workproc.h"
#include "platform/messages.h"
#include "platform/testqueries.h"
#include "resources/karv_res.h"
#include "stafftime/staffaccount.h"
#include "store/catalogue.h"
#include "store/period.h"
#include "store/settingvalues.h"

namespace {

using V = StaffAccountValues;

constexpr int kSlotTop = 51;   // the switch-field slot of the top strip

// The layout's coordinates (MedOpgLayout).
struct Layout {
    int th = 0, x[10] = {}, y[5] = {}, dy = 0;
    int breddeKlient = 0;   // the window's client width: the top strip reaches its right edge
};

// The window's record: the fifteen areas are the top strip, then per value column its rows
// and its total row (MedOpgAreaIndex).
struct MedOpgWs {
    HWND Wnd = nullptr;
    DockedPanel Panel;
    V Vaerdier;
    uint32_t Anfo = 0;
    int Maaned = -1;          // the month whose name was last painted (-1 none)
    int MndKol = -1;          // the month column last painted
    HWND Omraade[kMedOpgAreas] = {};
    Layout L;
};

// Text sizes in the grid font (KitTextFont).

int TekstBredde(const char* t)
{
    HDC dc = GetDC(nullptr);
    HGDIOBJ gl = SelectObject(dc, KitTextFont());
    SIZE s{};
    GetTextExtentPoint32A(dc, t, int(strlen(t)), &s);
    SelectObject(dc, gl);
    ReleaseDC(nullptr, dc);
    return s.cx;
}
int TekstHoejde()
{
    HDC dc = GetDC(nullptr);
    HGDIOBJ gl = SelectObject(dc, KitTextFont());
    SIZE s{};
    GetTextExtentPoint32A(dc, "Dummy", 5, &s);
    SelectObject(dc, gl);
    ReleaseDC(nullptr, dc);
    return s.cy;
}
int Bredest(std::initializer_list<const char*> t)
{
    int b = 0;
    for (const char* s : t) b = std::max(b, TekstBredde(s));
    return b;
}

const char* const kAftaleRaekker[7] = {"Undervis.", "Rettearb.", "Eksamen", "Ferie m.m.", "Pæd.pulje", "Øv. tim.",
                                       "Forventet"};
const char* const kNormRaekker[7] = {"Undervist til dato", "Planlagt undervis.", "Tidsreg.", "Særligt skema",
                                     "Øvrig timer", "", ""};
const char* const kAftaleKonto[7] = {"Norm", "Sving", "Just.", "Norm ialt", "Læst", "Udb.", "Læst ialt"};
const char* const kNormKonto[7] = {"Norm", "Registreret", "Afvigelse", "Indbetalt", "", "", ""};
const char* const kMaaneder[12] = {"Jan", "Feb", "Mar", "Apr", "Maj", "Juni", "Juli", "Aug", "Sep", "Okt", "Nov", "Dec"};

int LabelBredde()
{
    return gNormsystem ? Bredest({"Undervist til dato", "Planlagt undervis.", "Tidsreg.", "Særligt skema", "Øvrig timer"})
                       : Bredest({"Undervis.", "Rettearb.", "Eksamen", "Ferie m.m."});
}
int NormLabelBredde()
{
    return gNormsystem ? Bredest({"Indbetalt", "Norm ialt", "Registreret", "Udbetalt"})
                       : Bredest({"Faktisk", "Norm ialt", "Overtid", "Undertid"});
}
int Bredde() { return LabelBredde() + NormLabelBredde() + 308; }
int Hoejde() { return 9 * TekstHoejde() + 16; }

// The value area of a column: left and right grid line.
void KolonneKant(const Layout& l, int kol, int* v, int* h)
{
    if (kol == V::kKonto) {
        *v = l.x[8];
        *h = l.x[9];
    } else {
        *v = l.x[1 + kol];
        *h = l.x[2 + kol];
    }
}

bool PlanKolonne(int kol) { return kol == V::kMdPlan || kol == V::kMdDiff || kol == V::kPerPlan || kol == V::kPerDiff; }

// The rectangle of an area in the window, inside the grid lines around it.
RECT OmraadeRect(const Layout& l, int i)
{
    if (i == kMedOpgTopStrip) return RECT{l.x[0] + 1, l.y[0] + 1, std::max(l.x[9], l.breddeKlient - 2), l.y[1]};
    const int kol = (i - 1) / 2;
    const bool total = (i - 1) % 2 == 1;
    int a, b;
    KolonneKant(l, kol, &a, &b);
    return total ? RECT{a + 1, l.y[3] + 1, b, l.y[4]} : RECT{a + 1, l.y[2] + 1, b, l.y[3]};
}

// Computes the coordinates and places the areas.
void MedOpgLayout(MedOpgWs* w)
{
    Layout& l = w->L;
    l.th = TekstHoejde();
    const int lw = LabelBredde(), nw = NormLabelBredde();
    l.x[0] = 2;
    for (int i = 0; i <= 6; ++i) l.x[1 + i] = lw + 5 + 43 * i;
    l.x[8] = nw + l.x[7] + 3;
    l.x[9] = l.x[8] + 43;
    l.y[0] = 2;
    l.y[1] = 14;
    l.y[2] = l.th + 15;
    l.y[3] = 7 * l.th + l.y[2] + 1;
    l.y[4] = l.th + l.y[3] + 1;
    l.dy = l.th < 12 ? 0 : (l.th - 10) / 2;
    RECT rc;
    GetClientRect(w->Wnd, &rc);
    l.breddeKlient = rc.right;
    for (int i = 0; i < kMedOpgAreas; ++i) {
        if (!w->Omraade[i]) continue;
        const RECT r = OmraadeRect(l, i);
        MoveWindow(w->Omraade[i], r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
    }
}

// The background of a value column: palette colour 39 for the plan and difference columns
// while the plan comes from the planning tally, else 0.
uint8_t Baggrund(const MedOpgWs* w, int kol) { return PlanKolonne(kol) && w->Vaerdier.PlanFraPlantal ? 39 : 0; }

void TomtOmraade(MedOpgWs* w, int i, HDC dc)
{
    RECT r;
    GetClientRect(w->Omraade[i], &r);
    // The top strip lies on the window's own face; the value columns on their palette colour.
    if (i == kMedOpgTopStrip) FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    else FillRect(dc, &r, CellBrush(Baggrund(w, (i - 1) / 2)));
}

// Restores the value areas that the bits select to their empty background: 1 the top strip,
// 2 the first value column, 4 the second and third, 8 the fourth, 16 the fifth and sixth,
// 32 the account column (each in its rows and its total row).
void MedOpgPaintBands(MedOpgWs* w, int bits)
{
    static const int kKolonneBit[V::kKolonner] = {2, 4, 4, 8, 16, 16, 32};
    for (int i = 0; i < kMedOpgAreas; ++i) {
        const int bit = i == kMedOpgTopStrip ? 1 : kKolonneBit[(i - 1) / 2];
        if (!(bits & bit) || !w->Omraade[i]) continue;
        HDC dc = GetDC(w->Omraade[i]);
        TomtOmraade(w, i, dc);
        ReleaseDC(w->Omraade[i], dc);
    }
}

// One value right-aligned in five characters at the area's left edge.
void MedOpgDrawValue(int32_t tusinde, DrawCtx* ctx, uint8_t farve, uint8_t baggrund, int y)
{
    DrawNumberCell(ctx, y, farve, baggrund, int(AccountShown(tusinde)));
}

// Paints one area from the values: empty areas keep their background only.
void TegnOmraade(MedOpgWs* w, int i)
{
    HWND o = w->Omraade[i];
    if (!o) return;
    const V& v = w->Vaerdier;
    HDC dc = GetDC(o);
    TomtOmraade(w, i, dc);
    HGDIOBJ gf = SelectObject(dc, KitTextFont());
    DrawCtx ctx{dc, kDrawCtxUnset, kDrawCtxUnset};
    if (i == kMedOpgTopStrip) {
        if (v.Medarbejder) {
            // The employment's row in the layout of slot 51, switch 0, right-aligned.
            RECT r;
            GetClientRect(o, &r);
            const int x = std::max(0, int(r.right) - SwtTotalWidth('M', kSlotTop, 0));
            const GridMetrics linje{0, uint32_t(r.bottom), 1, 1, 0};
            SwtCellArgs a;
            a.letter = 'M';
            a.window = w->Wnd;
            ctx.TextIdx = 16;
            ctx.BkIdx = 0;
            SwtDrawRowBox(&ctx, x, 0, &linje, 0, kSlotTop, 0, 'M', &gTabDef_anfo, &gTabData_anfo, w->Anfo, a, 0);
        }
    } else {
        const int kol = (i - 1) / 2;
        const bool total = (i - 1) % 2 == 1;
        if (v.KolonneVist[kol]) {
            const uint8_t bg = Baggrund(w, kol);
            const int fra = total ? V::kTotal : 0, til = total ? V::kRaekker : V::kTotal;
            for (int r = fra; r < til; ++r) {
                const V::Celle& c = v.At(kol, r);
                if (!c.Vist) continue;
                MedOpgDrawValue(c.Tusinde, &ctx, uint8_t(c.Farve), bg, (r - fra) * w->L.th + w->L.dy);
            }
        }
    }
    SelectObject(dc, gf);
    ReleaseDC(o, dc);
}

// Frame, grid lines, captions, row labels and the month name, in the window's own pixels
// (the areas are clipped out).
void MedOpgPaintLabels(MedOpgWs* w, HDC dc)
{
    RECT rc;
    GetClientRect(w->Wnd, &rc);
    const Layout& l = w->L;
    FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge3D(1, dc, 0, 0, rc.right - 1, rc.bottom - 1);
    const COLORREF streg = GetSysColor(COLOR_3DDKSHADOW);
    auto linje = [&](int x1, int y1, int x2, int y2) { DrawColorLine(streg, dc, x1, y1, x2, y2); };
    for (int i = 0; i < 5; ++i) linje(l.x[0], l.y[i], l.x[9] + 1, l.y[i]);
    linje(l.x[0], l.y[0], l.x[0], l.y[4]);
    linje(l.x[9], l.y[0], l.x[9], l.y[4]);
    for (int i = 1; i <= 7; ++i) linje(l.x[i], l.y[1], l.x[i], l.y[4]);
    linje(l.x[8], l.y[2], l.x[8], l.y[4]);

    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ gf = SelectObject(dc, KitTextFont());
    SetTextColor(dc, PalColor(16));
    auto tekst = [&](int x, int y, const char* t) { TextOutA(dc, x, y, t, int(strlen(t))); };
    const int y1 = l.y[1] + 1;
    const V& v = w->Vaerdier;
    if (v.Maaned >= 1 && v.Maaned <= 12) tekst(l.x[1] + 2, y1, kMaaneder[v.Maaned - 1]);
    tekst(l.x[2] + 2, y1, "Plan");
    tekst(l.x[3] + 2, y1, "Diff.");
    tekst(l.x[4] + 2, y1, TekstBredde("Periode") < 43 ? "Periode" : "Per.");
    tekst(l.x[5] + 2, y1, "Plan");
    tekst(l.x[6] + 2, y1, "Diff.");
    tekst(l.x[7] + 2, y1, "Regnskab");
    const char* const* venstre = gNormsystem ? kNormRaekker : kAftaleRaekker;
    const char* const* konto = gNormsystem ? kNormKonto : kAftaleKonto;
    for (int r = 0; r < 8; ++r) {
        const int y = r == 7 ? l.y[3] + 1 + l.dy : l.y[2] + 1 + r * l.th + l.dy;
        tekst(l.x[0] + 2, y, r == 7 ? "Ialt" : venstre[r]);
        tekst(l.x[7] + 2, y, r == 7 ? "Resultat" : konto[r]);
    }
    SelectObject(dc, gf);
}

// Computes the values of the shown employment and repaints every area; the labels only when
// the month name or the plan source (the background of the captions' columns) changed.
void MedOpgPaintValues(MedOpgWs* w)
{
    const bool plan = w->Vaerdier.PlanFraPlantal;
    w->Anfo = gTabData_anfo.AktuelRec;
    w->MndKol = MonthToColumn(CurrentDate() / 100);
    w->Vaerdier = ComputeStaffAccountValues(w->Anfo);
    if (w->Vaerdier.Maaned != w->Maaned || plan != w->Vaerdier.PlanFraPlantal) {
        w->Maaned = w->Vaerdier.Maaned;
        InvalidateRect(w->Wnd, nullptr, FALSE);
    }
    if (!w->Vaerdier.Medarbejder) {
        MedOpgPaintBands(w, 1 | 2 | 4 | 8 | 16 | 32);
        return;
    }
    for (int i = 0; i < kMedOpgAreas; ++i) TegnOmraade(w, i);
}

int OmraadeIndex(const MedOpgWs* w, HWND o)
{
    for (int i = 0; i < kMedOpgAreas; ++i)
        if (w->Omraade[i] == o) return i;
    return -1;
}

void OnCreate(MedOpgWs* w)
{
    for (int i = 0; i < kMedOpgAreas; ++i) {
        w->Omraade[i] = CreateDummyButton(UM_CLICK_ROWHEAD, nullptr, w->Wnd, 0, 0, 1, 1, UM_DBLCLK_ROWHEAD,
                                          UM_PAINT_ROWHEAD);
        if (w->Omraade[i]) SetWindowLongPtrA(w->Omraade[i], GWLP_ID, LONG_PTR(kMedOpgAreaId + i));
    }
    MedOpgLayout(w);
    for (HWND o : w->Omraade)
        if (o) ShowWindow(o, SW_SHOW);
}

}  // namespace

int MedOpgClampWidth(int available) { return std::min(available, Bredde() + 4); }
int MedOpgClampHeight(int available) { return std::min(available, Hoejde() + 4); }

namespace {

void MedOpgCreate(HWND wnd, MedOpgWs* w)
{
    w->Wnd = wnd;
    // The host is asked twice; the second answer counts.
    SendMessageA(w->Panel.Host, UM_CAN_ACTIVATE, 0, LPARAM(wnd));
    DockedPanelCreate(&w->Panel, wnd);
    OnCreate(w);
    MedOpgPaintValues(w);
}

LRESULT MedOpgOwn(HWND wnd, MedOpgWs* w, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_DESTROY:
        SetWindowLongPtrA(wnd, GWLP_USERDATA, 0);
        delete w;
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(wnd, &ps);
        MedOpgPaintLabels(w, dc);
        EndPaint(wnd, &ps);
        return 0;
    }
    case UM_PAINT_ROWHEAD: {
        // An area asks to be painted (its own paint message).
        const int i = OmraadeIndex(w, HWND(lp));
        if (i >= 0) TegnOmraade(w, i);
        return 0;
    }
    case UM_CLICK_ROWHEAD:
    case UM_DBLCLK_ROWHEAD: return 0;
    case WM_SIZE:
        MedOpgLayout(w);
        InvalidateRect(wnd, nullptr, FALSE);
        for (HWND o : w->Omraade)
            if (o) InvalidateRect(o, nullptr, FALSE);
        return 0;
    case UM_VIEW_SYNC:
        // An active window published the position itself; the values are painted again only
        // when the employment or the month moved.
        if (!(w->Panel.Aktiv && wp == 0)) {
            if (gTabData_anfo.AktuelRec != w->Anfo || MonthToColumn(CurrentDate() / 100) != w->MndKol)
                MedOpgPaintValues(w);
        }
        return 0;
    case UM_DATA_REBUILD: MedOpgPaintValues(w); return 0;
    case UM_GET_CUR_OBJECT: return LRESULT(w->Anfo);
    case UM_MEDOPG_GET_VALUE: {
        if (!TestQueriesAnswered()) break;
        // The whole hours shown in column wp, row lp; INT_MIN for an empty cell.
        if (wp >= WPARAM(V::kKolonner) || lp < 0 || lp >= V::kRaekker) return INT_MIN;
        const V::Celle& c = w->Vaerdier.At(int(wp), int(lp));
        return c.Vist ? LRESULT(AccountShown(c.Tusinde)) : LRESULT(INT_MIN);
    }
    case UM_MEDOPG_GET_FLAGS:
        if (!TestQueriesAnswered()) break;
        // 1 a valid employment (the top strip shows), 2 the plan from the planning tally.
        return (w->Vaerdier.Medarbejder ? 1 : 0) | (w->Vaerdier.PlanFraPlantal ? 2 : 0);
    default: break;
    }
    return DefWindowProcA(wnd, msg, wp, lp);
}

const WorkWndShape<MedOpgWs> kMedopgwndForm{nullptr, MedOpgCreate, MedOpgOwn, nullptr, nullptr, nullptr, {}, &MedOpgWs::Panel};

}  // namespace

LRESULT CALLBACK MedOpgWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) { return WorkWndProc(kMedopgwndForm, wnd, msg, wp, lp); }

HWND CreateMedOpg(HWND host, int cmd, int left, int top, int right, int bottom)
{
    auto* w = new (std::nothrow) MedOpgWs;
    if (!w) return nullptr;
    w->Panel.Host = host;
    w->Panel.Cmd = cmd;
    const int bw = MedOpgClampWidth(right - left + 1), bh = MedOpgClampHeight(bottom - top + 1);
    HWND wnd = CreateWindowExA(0, "MedOpgWndClass", "", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_VISIBLE, left,
                               top, bw, bh, host, HMENU(intptr_t(cmd)), GetModuleHandleA(nullptr), w);
    if (!wnd) delete w;
    return wnd;
}

WindowRows MedOpgRows()
{
    return WindowRows({DockedWindow(IDM_MEDOPG,
                                     SpecialContent{[](UiWnd element, int cmd) -> UiWnd {
                                                        HWND e = static_cast<HWND>(element);
                                                        RECT r;
                                                        GetClientRect(e, &r);
                                                        return CreateMedOpg(e, cmd, 0, 0, r.right, r.bottom);
                                                    },
                                                    [] { return MedOpgClampHeight(800); },
                                                    [] { return MedOpgClampWidth(800); }, nullptr},
                                     [] { return gVinduerMedOpg != 0; })});
}
