/*
 * Shows the periods of one plan group as a grid with a first and a last week, which can be edited
 * or deleted in place. Opret normalizes the group's periods, lists them and creates the panes;
 * after that Foerst and Egen pass messages to the key, click and paint handlers, which share one
 * PPS per window. An edit starts in AabnEditor, which notes the period and column, and ends in
 * Commit when the box sends UM_EDIT_DONE. After a change ByggListe must run before anything uses
 * the rows, and FortaelPlan then tells the plan window.
 */
#include "planning/ui/planperiodwnd.h"

#include <windowsx.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kit/arrange.h"
#include "kit/ui/editbox.h"
#include "kit/ui/keys_win32.h"
#include "kit/ui/paint.h"
#include "kit/ui/workproc.h"
#include "kit/ui/workwnd.h"
#include "kit/wndlist.h"
#include "planning/plangenveje.h"
#include "planning/plangroups.h"
#include "planning/planmodel.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "store/tabfile.h"
#include "store/tablehandles.h"

namespace {

constexpr char kPlanperiodwndKlasse[] = "PlanPerioderWndClass";
constexpr int kPlanperiodwndVinduesArt = 76;
constexpr int kPlanperiodwndHoved = 13;
constexpr int kPlanperiodwndRaekke = 11;
constexpr int kPlanperiodwndNrBredde = 24;
constexpr int kKolBredde = 60;
const char* const kPlanperiodwndOverskrift[] = {"Nr", "Fra uge", "Til uge"};

struct PPS {
    Ens ens;
    GridScroll sx, sy;
    uint32_t gruppe = 0;
    // Slot 0 is a filler, so a row number indexes the vector directly. Antal subtracts it, which
    // requires that the vector is never left empty.
    std::vector<uint32_t> rows{0};   // 1-based ffpp records
    int kolonne = 1;                 // 1 Frauge, 2 Tiluge
    HWND edit = nullptr;
    // The column and period the box was opened on. Commit writes to these and not to the cursor,
    // which may have moved meanwhile.
    int editKolonne = 0;
    uint32_t editPeriode = 0;
};

// Kept outside PPS because the callback given to WorkWndRelease captures nothing and still has to
// reach the root window.
HWND sPlanperiodwndHoved = nullptr;

uint32_t Antal(const PPS* d) { return uint32_t(d->rows.size() - 1); }
// Returns 0 when the cursor is on no listed row; as records count from 1, callers can use 0 as "no
// period".
uint32_t Aktuel(const PPS* d) { return d->sy.current >= 1 && d->sy.current <= Antal(d) ? d->rows[d->sy.current] : 0; }

// The list again; the cursor stays on its period while it is listed, else the first row.
void ByggListe(PPS* d)
{
    // Must be read before the rows are replaced. With rows {0, 4, 7, 9} and the cursor on row 2,
    // foer is 7; if the new rows are {0, 4, 9}, nothing matches and the cursor stays on row 1.
    const uint32_t foer = Aktuel(d);
    d->rows = {0};
    for (uint32_t r : ListPlanGruppePerioder(d->gruppe)) d->rows.push_back(r);
    d->sy.count = Antal(d);
    // Points into the vector's own storage, which push_back may move, so it is set after the
    // filling and again on each rebuild.
    d->ens.ObjTab = d->rows.data();
    d->ens.ObjTabAntal = Antal(d);
    d->sy.current = Antal(d) ? 1 : 0;
    for (uint32_t i = 1; i <= Antal(d); ++i)
        if (d->rows[i] == foer) d->sy.current = i;
}

// Copies the week out of the raw record at the field's offset. A missing record gives 0, and every
// column other than 1 reads Tiluge.
uint32_t Uge(uint32_t ffpp, int kolonne)
{
    const uint8_t* p = RecFra1(kFfpp, ffpp);
    if (!p) return 0;
    uint32_t v = 0;
    std::memcpy(&v, p + (kolonne == 1 ? offsetof(FfppRec, Frauge) : offsetof(FfppRec, Tiluge)), sizeof v);
    return v;
}

// The plan window follows the periods.
void FortaelPlan()
{
    if (UiWnd plan = FindWndById(IDM_PLAN_VINDUE)) SendMessageA(HWND(plan), UM_PLAN_COLUMNS_CHANGED, 0, 0);
}

void LukEditor(PPS* d)
{
    // The field is cleared before the box is destroyed, because DestroyWindow sends messages at
    // once and handlers run by them should find no open box.
    HWND e = d->edit;
    d->edit = nullptr;
    if (e && IsWindow(e)) DestroyWindow(e);
}

void AabnEditor(HWND w, PPS* d)
{
    // With a box already open, the call closes it and opens no new one, so F2 works as a toggle.
    if (d->edit) {
        LukEditor(d);
        return;
    }
    const uint32_t p = Aktuel(d);
    HWND grid = HWND(d->ens.hwndGrid);
    if (!p || !grid) return;
    // The cell's corner in the grid, moved to screen coordinates below. Column 2 with OffsetX 0
    // gives x = 60; scrolled by 20 it gives 40.
    POINT pt{(d->kolonne - 1) * kKolBredde - d->ens.OffsetX,
             GridCellStart(d->sy.current, &d->ens.MetricsY) - d->ens.OffsetY};
    ClientToScreen(grid, &pt);
    d->editKolonne = d->kolonne;
    d->editPeriode = p;
    d->edit = CreateEditbox(30, HINSTANCE(d->ens.hInst), w, pt.x, pt.y - 1, kKolBredde, 13,
                            std::to_string(Uge(p, d->kolonne)).c_str(), true);
}

void Commit(HWND w, PPS* d, const char* tekst)
{
    d->edit = nullptr;   // the box ends itself
    // Null counts as empty text. strtoul stops at the first character that is not a digit, so
    // "12a" gives 12, and empty text gives week 0.
    const std::string t = std::string(tekst ? tekst : "").substr(0, 50);
    const uint32_t uge = uint32_t(std::strtoul(t.c_str(), nullptr, 10));
    // A refused week skips the rebuild; the repaint below then shows the stored week again, since
    // Mal reads it through Uge.
    if (SetPlanPeriodeWeek(d->gruppe, d->editPeriode, d->editKolonne, uge)) {
        ByggListe(d);
        FortaelPlan();
    }
    EnsSyncScrollBars(&d->ens, kEnsVScroll, EnsBarRange::PastLastEnd);
    Gentegn(w);
}

void OnKey(HWND w, PPS* d, UINT msg, unsigned vk)
{
    // Keys that EnsCommonKey takes do not reach the cases below.
    if (EnsCommonKey(&d->ens, w, msg, vk)) return;
    switch (vk) {
    case VK_ESCAPE:
        // Escape ends an open box first and closes the window only when there is none. WM_DESTROY
        // runs inside DestroyWindow and hands d to WorkWndRelease, so the cases that destroy the
        // window return without touching d again.
        if (d->edit) LukEditor(d);
        else DestroyWindow(w);
        return;
    case VK_F4: DestroyWindow(w); return;
    case VK_LEFT: d->kolonne = 1; break;
    case VK_RIGHT: d->kolonne = 2; break;
    case VK_UP:
        if (d->sy.current > 1) --d->sy.current;
        break;
    case VK_DOWN:
        if (d->sy.current < d->sy.count) ++d->sy.current;
        break;
    case VK_F2: AabnEditor(w, d); return;
    case VK_DELETE:
        if (Aktuel(d) && SletPlanPeriode(d->gruppe, Aktuel(d))) {
            ByggListe(d);
            FortaelPlan();
        }
        break;
    case VK_SPACE:
    // These change nothing but still reach the scroll bar update and the repaint, unlike the keys
    // in default.
    case VK_INSERT: break;
    default: return;
    }
    EnsSyncScrollBars(&d->ens, kEnsVScroll, EnsBarRange::PastLastEnd);
    Gentegn(w);
}

void Mal(PPS* d, HWND pane)
{
    // One painter serves all four panes, told apart by handle; a pane that is neither grid, column
    // header nor corner is drawn as the row header.
    Ens& e = d->ens;
    const bool grid = pane == HWND(e.hwndGrid), head = pane == HWND(e.hwndColHead), corner = pane == HWND(e.hwndCorner);
    HDC dc = HDC(grid ? e.dcGrid.hdc : head ? e.dcColHead.hdc : corner ? e.dcCorner.hdc : e.dcRowHead.hdc);
    RECT r;
    GetClientRect(pane, &r);
    FillRectBrush(dc, 0, 0, r.right, r.bottom, gCellBrush[0]);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, PalColor(1));
    auto tekst = [&](int x, int y, const std::string& t) { TextOutA(dc, x, y, t.c_str(), int(t.size())); };
    if (corner) return tekst(2, 0, kPlanperiodwndOverskrift[0]);
    if (head) {
        for (int k = 1; k <= 2; ++k) tekst((k - 1) * kKolBredde - e.OffsetX + 2, 0, kPlanperiodwndOverskrift[k]);
        return;
    }
    const bool aktiv = e.Active != 0;
    for (uint32_t row = 1; row <= Antal(d); ++row) {
        const int y = GridCellStart(row, &e.MetricsY) - e.OffsetY;
        // Rows run downwards, so the first one below the pane ends the loop.
        if (y > r.bottom) break;
        if (!grid) {
            tekst(2, y - 1, std::to_string(row));
            continue;
        }
        for (int k = 1; k <= 2; ++k) {
            const int x = (k - 1) * kKolBredde - e.OffsetX;
            const bool cur = row == d->sy.current && k == d->kolonne;
            // The right edge stops one short of the next column: column 2 unscrolled runs from 60
            // to 119. The cursor cell takes brush 1 in an active window and 2 in an inactive one,
            // with matching text colours below.
            FillRectBrush(dc, x, y, x + kKolBredde - 1, y + kPlanperiodwndRaekke, gCellBrush[cur ? (aktiv ? 1 : 2) : 0]);
            SetTextColor(dc, PalColor(cur ? (aktiv ? 17 : 19) : 1));
            tekst(x + 2, y - 1, std::to_string(Uge(d->rows[row], k)));
        }
    }
}

void OnClick(HWND w, PPS* d, UINT msg, LPARAM lp)
{
    // The first click on an inactive window only activates it and leaves the cursor alone.
    if (!d->ens.Active) {
        EnsActivateOnClick(&d->ens, w);
        return;
    }
    if (msg == UM_CLICK_CELLS) {
        const uint32_t row = GridCellAt(GET_Y_LPARAM(lp) + d->ens.OffsetY, &d->ens.MetricsY);
        // A click outside the rows keeps the current row, while the column still follows the
        // click: x = 45 with OffsetX 20 gives 65, which is column 2.
        if (row >= 1 && row <= d->sy.count) d->sy.current = row;
        d->kolonne = GET_X_LPARAM(lp) + d->ens.OffsetX < kKolBredde ? 1 : 2;
    }
    Gentegn(w);
}

// The two columns and the number column take 24 + 120 = 144, to which the frame and scroll bar are
// added; 150 is the floor.
int PlanperiodwndFitWidth() { return std::max(150, kPlanperiodwndNrBredde + 2 * kKolBredde + 2 * gKitMetrics.cxFrame + gKitMetrics.cxVScroll + 2); }

int FitHeight(const PPS* d)
{
    // Room for at least five rows is kept, so a group with one period gets 5 * 12 = 60 for its
    // rows.
    const int h = kPlanperiodwndHoved + gKitMetrics.cyCaption + 2 * gKitMetrics.cyFrame +
                  int(std::max<uint32_t>(5, Antal(d))) * (kPlanperiodwndRaekke + 1) + 2;
    return std::max(100, h);
}

void Opret(HWND w, PPS* d)
{
    sPlanperiodwndHoved = GetAncestor(w, GA_ROOT);
    Ens& e = d->ens;
    e.hwndHost = GetParent(w);
    e.hInst = GetModuleHandleA(nullptr);
    e.OwnCaption = 1;
    std::strncpy(e.Caption, PlanPerioderTitle(d->gruppe).c_str(), sizeof e.Caption - 1);
    e.HeaderHeight = kPlanperiodwndHoved;
    e.RowHeadWidth = kPlanperiodwndNrBredde;
    e.ScrollFlags = kEnsVScroll;
    e.TabType = '#';
    e.MetricsX = GridMetrics{0, 1, 1, 0, 0};
    e.MetricsY = GridMetrics{3, uint32_t(kPlanperiodwndRaekke), 1, 3, 1};
    // A group without periods gets one; a single one follows the group's dates.
    NormalizePlanPerioder(d->gruppe, true);
    // Normalizing may change the table, so it is saved at once, and both steps come before
    // ByggListe so that the list shows the result.
    SaveTab(kFfpp.def, kFfpp.data, nullptr);
    ByggListe(d);
    // The horizontal count is in pixels, 2 * 60 = 120, not in columns.
    d->sx.count = uint32_t(2 * kKolBredde);
    d->sx.current = 1;
    EnsCreateParams p{};
    p.WithScrollBars = true;
    p.StyrX = &d->sx;
    p.StyrY = &d->sy;
    EnsCreateWindow(&e, w, &p);
}

bool Foerst(HWND w, PPS* d, UINT msg, WPARAM, LPARAM lp, LRESULT* svar)
{
    *svar = 0;
    switch (msg) {
    case UM_EDIT_DONE: Commit(w, d, reinterpret_cast<const char*>(lp)); return true;
    case UM_EDIT_CANCEL:
        d->edit = nullptr;
        Gentegn(w);
        return true;
    case UM_SWT_SELECT:
        // Other values of lp are left unhandled here.
        if (lp != 8192) return false;
        DestroyWindow(w);
        return true;
    default: return false;
    }
}

LRESULT Egen(HWND w, PPS* d, UINT msg, WPARAM wp, LPARAM lp)
{
    Ens& e = d->ens;
    switch (msg) {
    case WM_DESTROY:
        // The box goes first, while d is still valid; WorkWndRelease is the last use of d.
        LukEditor(d);
        WorkWndRelease(&e, w, d, [] { SendMessageA(sPlanperiodwndHoved, UM_POPUP_CLOSE, 0, 0); });
        return 0;
    case WM_SIZE:
        // 0 is SIZE_RESTORED, so minimizing does not lay out the panes.
        if (wp == 0) EnsSize(&e, w, LOWORD(lp) - 1, HIWORD(lp) - 1, 0);
        return 0;
    case UM_SHORTCUT_QUERY: return 1;
    case UM_SHORTCUT_KEY:
        if (const auto* k = reinterpret_cast<const KeyRec*>(lp)) OnKey(w, d, WM_KEYDOWN, unsigned(k->Key));
        return 0;
    case WM_MBUTTONDOWN: EnsActivateOnClick(&e, w); return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: OnKey(w, d, msg, unsigned(wp)); return 0;
    case UM_CLICK_CELLS:
    case UM_CLICK_ROWHEAD:
    case UM_CLICK_HEAD: OnClick(w, d, msg, lp); return 0;
    case UM_PAINT_CELLS:
    case UM_PAINT_ROWHEAD:
    case UM_PAINT_HEAD: Mal(d, HWND(lp)); return 0;
    case UM_CHILD_CAPTURE: return 0;
    case UM_PREF_WIDTH: return PlanperiodwndFitWidth();
    case UM_PREF_HEIGHT: return FitHeight(d);
    case UM_GET_WND_KIND: return kPlanperiodwndVinduesArt;
    case UM_GET_WND_CMD: return IDM_PLAN_PERIODER;
    default: break;
    }
    return DefWindowProcA(w, msg, wp, lp);
}

const WorkWndShape<PPS> kPlanperiodwndForm =
    WorkWndShape<PPS>{&PPS::ens, Opret, Egen, Foerst, nullptr, &sPlanperiodwndHoved}
        .WithShortcuts([](HWND w, PPS* d, POINT p) {
            CreateShortCut(HINSTANCE(d->ens.hInst), w, p.x, p.y, PlanPerioderShortCuts());
        })
        .WithScroll(kWorkWndHScroll | kWorkWndVScroll);

LRESULT CALLBACK PlanPerioderWndProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return WorkWndProc(kPlanperiodwndForm, w, m, wp, lp); }

}  // namespace

HWND CreatePlanPerioder(HWND parent, int x, int y, int width, int height, uint32_t plangruppe)
{
    // Checked before the class and the data are made, so an unlisted group leaves nothing behind.
    if (!IsListedPlanGruppe(plangruppe)) return nullptr;
    static bool registreret = false;
    if (!registreret) {
        WNDCLASSA wc{};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = PlanPerioderWndProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = kPlanperiodwndKlasse;
        // A failed registration leaves the flag false, and the next call tries again.
        registreret = RegisterClassA(&wc) != 0;
    }
    auto* d = new PPS{};
    d->gruppe = plangruppe;
    HWND wnd = CreateWorkWnd(kPlanperiodwndKlasse, PlanPerioderTitle(plangruppe).c_str(), 0, x, y, width, height, parent,
                             IDM_PLAN_PERIODER, d);
    if (!wnd) return nullptr;
    ShowWindow(wnd, SW_SHOW);
    SetWindowPos(wnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SendMessageA(GetAncestor(parent, GA_ROOT), UM_POPUP_OPEN, 0, LPARAM(wnd));
    return wnd;
}
