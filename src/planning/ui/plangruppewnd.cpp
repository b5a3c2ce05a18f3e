/*
 * Shows the plan groups as a grid of number, name and two dates, with a cursor moved by keys and
 * clicks and an edit box laid over the current cell. PGS carries the list, the cursor and the open
 * editor; Opret fills it, Egen and Foerst answer the messages, and the Mal functions paint from
 * it. Changes to a group go through Commit and Slet, which rebuild the list with ByggListe and
 * then repaint. Where the open plan window could hold outdated rows, it is closed before the
 * change and reopened by a posted command afterwards.
 */
#include "planning/ui/plangruppewnd.h"

#include <windowsx.h>

#include <algorithm>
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
#include "planning/ui/planperiodwnd.h"
#include "planning/planmodel.h"
#include "planning/planutil.h"
#include "platform/frontend.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "store/settingkeys.h"

namespace {

constexpr char kPlangruppewndKlasse[] = "PlanGruppeWndClass";
constexpr int kVinduesArt = 539;
constexpr int kHoved = 13;          // the header row
constexpr int kRaekke = 11;         // a row (and 1 pixel between rows)
constexpr int kNrBredde = 40;       // column 1, in the row-head pane
// Indexed by column number, so entry 0 is filler; kOverskrift follows the same numbering.
constexpr int kBredde[] = {0, kNrBredde, 150, 84, 84};
const char* const kOverskrift[] = {"", "GrpNr", "Navn", "Fradato", "Tildato"};

// The state of one window. The row cursor sy.current runs from 1 to Antal + 1, where the last
// value is the empty row, so it must be checked before it indexes rows.
struct PGS {
    Ens ens;
    GridScroll sx, sy;
    // Entry 0 is a placeholder that keeps row numbers and indexes equal; Antal subtracts it.
    std::vector<uint32_t> rows{0};   // 1-based plan-group records
    int kolonne = 2;                 // 2..4
    HWND edit = nullptr;
    // The column and group the box was opened on. Commit uses these and not the cursor, which may
    // have moved meanwhile.
    int editKolonne = 0;
    uint32_t editGruppe = 0;
    int id = IDM_PLAN_GRUPPE;
};

// Static and not in PGS, because Enter still posts to it after its own window is destroyed.
HWND sPlangruppewndHoved = nullptr;   // the program's main window

uint32_t Antal(const PGS* d) { return uint32_t(d->rows.size() - 1); }
// The record under the cursor, or 0 on the empty row; callers take 0 as "no group".
uint32_t Aktuel(const PGS* d)
{
    const uint32_t r = d->sy.current;
    return r >= 1 && r <= Antal(d) ? d->rows[r] : 0;
}

// The left edge of column k in grid pixels, without scrolling. Column 1 sits in its own pane and
// is not counted: k = 2 gives 0, 3 gives 150, 4 gives 234, and 5 gives 318, the whole grid width.
int KolonneX(int k)
{
    int x = 0;
    for (int i = 2; i < k; ++i) x += kBredde[i];
    return x;
}
int GitterBredde() { return KolonneX(5); }

// The list again; the cursor stays on the group (or goes to it when given).
void ByggListe(PGS* d, uint32_t paa)
{
    // Read from the old list, so it must come before rows is replaced.
    const uint32_t foer = paa ? paa : Aktuel(d);
    const bool iListen = paa || (d->sy.current >= 1 && d->sy.current <= Antal(d));
    d->rows = {0};
    for (uint32_t g : BuildPlanGruppeList()) d->rows.push_back(g);
    d->sy.count = Antal(d) + 1;
    // Set again at each rebuild, since filling the vector can move its storage and leave the old
    // pointer dangling.
    d->ens.ObjTab = d->rows.data();
    d->ens.ObjTabAntal = Antal(d);
    // A cursor that was on a group starts at row 1 and moves to where that group is found, so it
    // ends on row 1 if the group has gone. A cursor on the empty row keeps its row number, limited
    // to the new count. With groups 4 and 7 and the cursor on 7 in row 2, a new list 4, 5, 7 puts
    // it on row 3.
    uint32_t ny = iListen ? 1 : std::min(d->sy.current, d->sy.count);
    if (iListen)
        for (uint32_t i = 1; i <= Antal(d); ++i)
            if (d->rows[i] == foer) ny = i;
    d->sy.current = std::max<uint32_t>(1, ny);
}

void Synk(HWND w, PGS* d)
{
    (void)w;
    EnsSyncScrollBars(&d->ens, kEnsVScroll, EnsBarRange::PastLastEnd);
}

// The returned Plan belongs to the plan window, so it must not be used once LukPlanVindue has run.
Plan* PlanVindue(HWND* hwnd)
{
    HWND p = HWND(FindWndById(IDM_PLAN_VINDUE));
    if (hwnd) *hwnd = p;
    return p ? reinterpret_cast<Plan*>(SendMessageA(p, UM_PLAN_GET, 0, 0)) : nullptr;
}

// Closes an open plan window (it saves its plan); true when one was open.
bool LukPlanVindue()
{
    HWND plan = HWND(FindWndById(IDM_PLAN_VINDUE));
    if (plan) DestroyWindow(plan);
    return plan != nullptr;
}

// The handle is cleared before the box is destroyed, so messages handled during the destruction
// already see no open editor.
void LukEditor(PGS* d)
{
    HWND e = d->edit;
    d->edit = nullptr;
    if (e && IsWindow(e)) DestroyWindow(e);
}

// Works as a toggle: with a box already open it only closes that box and opens no new one.
void AabnEditor(HWND w, PGS* d)
{
    if (d->edit) {
        LukEditor(d);
        return;
    }
    const uint32_t g = Aktuel(d);
    // A date needs a named group (the empty row has none).
    if (d->kolonne >= 3 && !PlanGruppeHasName(g)) {
        ShowMessage("Fejl indtastning", "Der skal indtastes et navn før en dato.", UiIcon::Warning);
        return;
    }
    HWND grid = HWND(d->ens.hwndGrid);
    if (!grid) return;
    // The cell's place in the grid, less the scroll offsets, then turned into screen coordinates
    // for CreateEditbox.
    POINT pt{KolonneX(d->kolonne) - d->ens.OffsetX,
             GridCellStart(d->sy.current, &d->ens.MetricsY) - d->ens.OffsetY};
    ClientToScreen(grid, &pt);
    d->editKolonne = d->kolonne;
    d->editGruppe = g;
    const std::string tekst = PlanGruppeEditText(g, d->kolonne);
    d->edit = CreateEditbox(50, HINSTANCE(d->ens.hInst), w, pt.x, pt.y - 1, kBredde[d->kolonne], 13, tekst.c_str(),
                            true);
}

// Stores the text from the edit box. The plan window is closed only for an existing group and a
// date column, because the && chain stops before LukPlanVindue otherwise; a name edit leaves it
// open.
void Commit(HWND w, PGS* d, const char* tekst)
{
    const uint32_t g = d->editGruppe;
    const int k = d->editKolonne;
    d->edit = nullptr;   // the box ends itself
    // A date moves periods and deletes values: an open plan window saves and closes first (it
    // would write back what it holds) and opens again with the new dates.
    const bool genaabn = g && (k == 3 || k == 4) && LukPlanVindue();
    uint32_t ny = 0;
    const PlanGruppeEdit svar = CommitPlanGruppeEdit(g, k, tekst, &ny);
    // Only a new group or a changed date rebuilds the list; other answers just repaint. A new
    // group gets the cursor through its record number in ny.
    if (svar == PlanGruppeEdit::Created) ByggListe(d, ny);
    if (svar == PlanGruppeEdit::Dated) {
        ByggListe(d, g);
        if (k == 4) d->kolonne = 2;
    }
    // Posted and not sent, so the plan window opens after this function has finished with the
    // list.
    if (genaabn) PostMessageA(sPlangruppewndHoved, WM_COMMAND, IDM_PLAN_VINDUE, 0);
    Synk(w, d);
    Gentegn(w);
}

// Makes the current group the one the plan shows. With a plan window open, that window is told and
// this one stays; without one, the plan is opened by command, and this window closes unless an
// editor was open, in which case only the editor does.
void Enter(HWND w, PGS* d)
{
    const uint32_t g = Aktuel(d);
    if (!g) return;
    SkrivSettingText("ffplan", "ffplangruppe", std::to_string(g).c_str());
    HWND planWnd = nullptr;
    if (Plan* plan = PlanVindue(&planWnd)) {
        // A group the plan did not choose (made since) is chosen first; then the plan shows it.
        if (plan->Plangruppe != g) {
            if (!IsChosenPlanGruppe(plan, g)) SendMessageA(planWnd, UM_PLAN_COLUMNS_CHANGED, 0, 0);
            SendMessageA(planWnd, UM_PLAN_GROUP_CHANGED, 0, 0);
        }
        return;
    }
    if (d->edit) {
        LukEditor(d);
    } else {
        // WM_DESTROY gives d up to WorkWndRelease, so neither d nor w may be used after this.
        DestroyWindow(w);
    }
    PostMessageA(sPlangruppewndHoved, WM_COMMAND, IDM_PLAN_VINDUE, 0);
}

void Slet(HWND w, PGS* d)
{
    const uint32_t g = Aktuel(d);
    if (!g) return;
    // The plan window holds the group's rows: it saves and closes first, and opens again.
    const bool genaabn = LukPlanVindue();
    const bool slettet = DeletePlanGruppe(g);
    // Comes before the test of slettet, so that a refused deletion also brings the plan window
    // back.
    if (genaabn) PostMessageA(sPlangruppewndHoved, WM_COMMAND, IDM_PLAN_VINDUE, 0);
    if (!slettet) return;
    // Stored at once: the deletion must not wait for a save the user may decline at exit.
    GemPlanGruppeTables();
    // With 0 the cursor looks for the group it stood on; once that is no longer listed, it lands
    // on row 1.
    ByggListe(d, 0);
    Synk(w, d);
    Gentegn(w);
    MarkInsStatusChanged();
}

// The periods window of the current group at this window's right edge, top aligned.
void AabnPerioder(HWND w, PGS* d)
{
    const uint32_t g = Aktuel(d);
    if (!g) return;
    if (UiWnd gammel = FindWndById(IDM_PLAN_PERIODER)) DestroyWindow(HWND(gammel));
    RECT r;
    GetWindowRect(w, &r);
    // Converts both corners of the rectangle from screen to parent coordinates, since the periods
    // window is created in that same parent.
    MapWindowPoints(HWND_DESKTOP, GetParent(w), reinterpret_cast<POINT*>(&r), 2);
    CreatePlanPerioder(GetParent(w), r.right, r.top, 200, 400, g);
}

}  // namespace

// Tries the sources in turn. An open plan-group window settles the matter even when its cursor is
// on the empty row: AabnPerioder then opens nothing, and the plan window and the setting are not
// asked.
void OpenPlanPerioderCommand(HWND parent)
{
    HWND grupper = HWND(FindWndById(IDM_PLAN_GRUPPE));
    if (PGS* d = grupper ? WndRec<PGS>(grupper) : nullptr) {
        AabnPerioder(grupper, d);
        return;
    }
    uint32_t g = 0;
    if (HWND plan = HWND(FindWndById(IDM_PLAN_VINDUE)))
        if (const Plan* p = reinterpret_cast<const Plan*>(SendMessageA(plan, UM_PLAN_GET, 0, 0))) g = p->Plangruppe;
    // A negative setting becomes 0 before the cast; otherwise it would turn into a huge record
    // number.
    if (!g) g = uint32_t(std::max(0, SettingInt("ffplan", "ffplangruppe")));
    if (!IsListedPlanGruppe(g)) return;
    if (UiWnd gammel = FindWndById(IDM_PLAN_PERIODER)) DestroyWindow(HWND(gammel));
    CreatePlanPerioder(parent, 0, 0, 200, 400, g);
}

namespace {

// Keys come from the keyboard and from the shortcut list, so ctrl is passed in: for the list it is
// taken from the key record and not from the keyboard state. Cases that break have moved the
// cursor and share the repaint at the end; those that return have done their own work.
void OnKey(HWND w, PGS* d, UINT msg, unsigned vk, bool ctrl)
{
    if (EnsCommonKey(&d->ens, w, msg, vk)) return;
    switch (vk) {
    case VK_F4:
        if (ctrl) DestroyWindow(w);   // from the shortcut list (the kit takes the held key)
        return;
    case VK_RETURN: Enter(w, d); return;
    case VK_ESCAPE:
        if (d->edit) LukEditor(d);
        else DestroyWindow(w);
        return;
    case VK_LEFT: d->kolonne = std::max(2, d->kolonne - 1); break;
    case VK_RIGHT: d->kolonne = std::min(4, d->kolonne + 1); break;
    case VK_UP:
        if (d->sy.current > 1) --d->sy.current;
        break;
    case VK_DOWN:
        // Goes as far as count, which is one past the last group, so the empty row can be reached.
        if (d->sy.current < d->sy.count) ++d->sy.current;
        break;
    case VK_DELETE: Slet(w, d); return;
    case VK_F2: AabnEditor(w, d); return;
    case VK_F1: AabnPerioder(w, d); return;
    case 'P':
        if (ctrl) AabnPerioder(w, d);
        return;
    case VK_F5: PostMessageA(sPlangruppewndHoved, WM_COMMAND, IDM_TILDEL_PLAN_GRUPPE, 0); return;
    case 'T':
        if (ctrl) PostMessageA(sPlangruppewndHoved, WM_COMMAND, IDM_TILDEL_PLAN_GRUPPE, 0);
        return;
    default: return;
    }
    Synk(w, d);
    Gentegn(w);
}

// Paints the rows in view, stopping at the first one below the pane and skipping those above it.
// The current cell gets one brush and text colour when the window is active and another when it is
// not.
void MalCeller(PGS* d)
{
    HWND pane = HWND(d->ens.hwndGrid);
    if (!pane) return;
    HDC dc = HDC(d->ens.dcGrid.hdc);
    RECT r;
    GetClientRect(pane, &r);
    FillRectBrush(dc, 0, 0, r.right, r.bottom, gCellBrush[0]);
    SetBkMode(dc, TRANSPARENT);
    const bool aktiv = d->ens.Active != 0;
    for (uint32_t row = 1; row <= Antal(d); ++row) {
        const int y = GridCellStart(row, &d->ens.MetricsY) - d->ens.OffsetY;
        if (y > r.bottom) break;
        if (y + kRaekke < 0) continue;
        for (int k = 2; k <= 4; ++k) {
            const int x = KolonneX(k) - d->ens.OffsetX;
            const bool cur = row == d->sy.current && k == d->kolonne;
            FillRectBrush(dc, x, y, x + kBredde[k] - 1, y + kRaekke, gCellBrush[cur ? (aktiv ? 1 : 2) : 0]);
            SetTextColor(dc, PalColor(cur ? (aktiv ? 17 : 19) : 1));
            const std::string t = PlanGruppeCellText(row, d->rows[row], k, 0);
            TextOutA(dc, x + 2, y - 1, t.c_str(), int(t.size()));
        }
    }
    // The empty last row shows its current cell only.
    const uint32_t sidste = Antal(d) + 1;
    if (d->sy.current == sidste) {
        const int y = GridCellStart(sidste, &d->ens.MetricsY) - d->ens.OffsetY;
        const int x = KolonneX(d->kolonne) - d->ens.OffsetX;
        FillRectBrush(dc, x, y, x + kBredde[d->kolonne] - 1, y + kRaekke, gCellBrush[aktiv ? 1 : 2]);
    }
}

void MalRaekkeHoved(PGS* d)
{
    HWND pane = HWND(d->ens.hwndRowHead);
    if (!pane) return;
    HDC dc = HDC(d->ens.dcRowHead.hdc);
    RECT r;
    GetClientRect(pane, &r);
    FillRectBrush(dc, 0, 0, r.right, r.bottom, gCellBrush[0]);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, PalColor(1));
    for (uint32_t row = 1; row <= Antal(d); ++row) {
        const int y = GridCellStart(row, &d->ens.MetricsY) - d->ens.OffsetY;
        if (y > r.bottom) break;
        const std::string t = PlanGruppeCellText(row, d->rows[row], 1, 4);
        TextOutA(dc, 2, y - 1, t.c_str(), int(t.size()));
    }
}

// Serves both header panes. The corner's caption stands still, while the column captions move with
// OffsetX to stay above their cells.
void MalHoved(PGS* d, HWND pane)
{
    const bool hjoerne = pane == HWND(d->ens.hwndCorner);
    HDC dc = HDC(hjoerne ? d->ens.dcCorner.hdc : d->ens.dcColHead.hdc);
    RECT r;
    GetClientRect(pane, &r);
    FillRectBrush(dc, 0, 0, r.right, r.bottom, gCellBrush[0]);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, PalColor(1));
    if (hjoerne) {
        TextOutA(dc, 2, 0, kOverskrift[1], int(std::strlen(kOverskrift[1])));
        return;
    }
    for (int k = 2; k <= 4; ++k)
        TextOutA(dc, KolonneX(k) - d->ens.OffsetX + 2, 0, kOverskrift[k], int(std::strlen(kOverskrift[k])));
}

// The first click on an inactive window only activates it and leaves the cursor alone. A click in
// the cells picks row and column, one in the header only the column. Unscrolled, x = 160 gives
// column 3, as it lies between 150 and 234.
void OnClick(HWND w, PGS* d, UINT msg, LPARAM lp)
{
    if (!d->ens.Active) {
        EnsActivateOnClick(&d->ens, w);
        return;
    }
    if (msg == UM_CLICK_CELLS) {
        const uint32_t row = GridCellAt(GET_Y_LPARAM(lp) + d->ens.OffsetY, &d->ens.MetricsY);
        if (row >= 1 && row <= d->sy.count) d->sy.current = row;
    }
    if (msg != UM_CLICK_ROWHEAD) {
        const int x = GET_X_LPARAM(lp) + d->ens.OffsetX;
        for (int k = 2; k <= 4; ++k)
            if (x >= KolonneX(k) && x < KolonneX(k + 1)) d->kolonne = k;
    }
    Synk(w, d);
    Gentegn(w);
}

int FitWidth()
{
    return std::max(150, kNrBredde + GitterBredde() + 2 * gKitMetrics.cxFrame + gKitMetrics.cxVScroll + 2);
}

// Makes room for the listed groups and the empty row, at least five rows in all. Seven groups need
// 8 rows of 12 pixels, 96, plus header and frame. The result is never under 100, even when hoejde
// is smaller.
int FitHeight(int hoejde)
{
    uint32_t levende = 0;
    for (uint32_t g : BuildPlanGruppeList()) levende += g != 0;
    const int h = kHoved + gKitMetrics.cyHScroll + gKitMetrics.cyCaption + 2 * gKitMetrics.cyFrame +
                  int(std::max<uint32_t>(5, levende + 1)) * (kRaekke + 1) + 2;
    return std::min(std::max(100, h), std::max(100, hoejde));
}

void Opret(HWND w, PGS* d)
{
    // Must be set before any command is posted, as those go to this root window.
    sPlangruppewndHoved = GetAncestor(w, GA_ROOT);
    Ens& e = d->ens;
    e.hwndHost = GetParent(w);
    e.hInst = GetModuleHandleA(nullptr);
    e.OwnCaption = 1;
    std::strncpy(e.Caption, "PlanGruppe", sizeof e.Caption - 1);
    e.HeaderHeight = kHoved;
    e.RowHeadWidth = kNrBredde;
    e.ScrollFlags = kEnsVScroll;
    e.TabType = '+';
    e.MetricsX = GridMetrics{0, 1, 1, 0, 0};
    e.MetricsY = GridMetrics{0, uint32_t(kRaekke), 1, 0, 1};
    // The cursor starts on the group the plan window shows or showed last.
    d->sy.current = 1;
    const int husket = SettingInt("ffplan", "ffplangruppe");
    // A remembered group that is no longer listed is passed as 0. The list is still empty then, so
    // the cursor stays on row 1.
    ByggListe(d, husket > 0 && IsListedPlanGruppe(uint32_t(husket)) ? uint32_t(husket) : 0);
    // Sideways the grid is counted in pixels and not in columns, so the count is the full 318.
    d->sx.count = uint32_t(GitterBredde());
    d->sx.current = 1;
    EnsCreateParams p{};
    p.WithScrollBars = true;
    p.StyrX = &d->sx;
    p.StyrY = &d->sy;
    EnsCreateWindow(&e, w, &p);
}

// Returns true when the message is dealt with here, with 0 as its answer. Both editor messages end
// with d->edit cleared, so the next F2 opens a new box.
bool Foerst(HWND w, PGS* d, UINT msg, WPARAM wp, LPARAM lp, LRESULT* svar)
{
    *svar = 0;
    switch (msg) {
    case UM_EDIT_DONE:
        Commit(w, d, reinterpret_cast<const char*>(lp));
        return true;
    case UM_EDIT_CANCEL:
        d->edit = nullptr;
        Gentegn(w);
        return true;
    case UM_SWT_SELECT:
        if (lp == 8192) {
            DestroyWindow(w);
            return true;
        }
        return false;
    default: break;
    }
    (void)wp;
    return false;
}

LRESULT Egen(HWND w, PGS* d, UINT msg, WPARAM wp, LPARAM lp)
{
    Ens& e = d->ens;
    switch (msg) {
    case WM_DESTROY:
        // Comes before the release, because it still reads d.
        LukEditor(d);
        WorkWndRelease(&e, w, d, [] { SendMessageA(sPlangruppewndHoved, UM_POPUP_CLOSE, 0, 0); });
        return 0;
    case WM_SIZE:
        // Value 0 is SIZE_RESTORED, so minimising does not lay the panes out. The sizes less 1 are
        // the last pixel positions.
        if (wp == 0) EnsSize(&e, w, LOWORD(lp) - 1, HIWORD(lp) - 1, 0);
        return 0;
    case UM_SHORTCUT_QUERY: return 1;
    case UM_SHORTCUT_KEY:
        if (const auto* k = reinterpret_cast<const KeyRec*>(lp)) OnKey(w, d, WM_KEYDOWN, unsigned(k->Key), k->Ctrl != 0);
        return 0;
    case WM_MBUTTONDOWN: EnsActivateOnClick(&e, w); return 0;
    case WM_SIZING: ClampSizingRect(reinterpret_cast<RECT*>(lp), 0x7fff, 0x7fff, int(wp), 150, 100); return TRUE;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: OnKey(w, d, msg, unsigned(wp), GetKeyState(VK_CONTROL) < 0); return 0;
    case UM_CLICK_CELLS:
    case UM_CLICK_ROWHEAD:
    case UM_CLICK_HEAD: OnClick(w, d, msg, lp); return 0;
    case UM_PAINT_CELLS: MalCeller(d); return 0;
    case UM_PAINT_ROWHEAD: MalRaekkeHoved(d); return 0;
    case UM_PAINT_HEAD: MalHoved(d, HWND(lp)); return 0;
    case UM_CHILD_CAPTURE: return 0;
    case UM_PREF_WIDTH: return FitWidth();
    case UM_PREF_HEIGHT: return FitHeight(int(wp));
    case UM_GET_WND_KIND: return kVinduesArt;
    case UM_GET_WND_CMD: return d->id;
    default: break;
    }
    return DefWindowProcA(w, msg, wp, lp);
}

const WorkWndShape<PGS> kPlangruppewndForm =
    WorkWndShape<PGS>{&PGS::ens, Opret, Egen, Foerst, nullptr, &sPlangruppewndHoved}
        .WithShortcuts([](HWND w, PGS* d, POINT p) {
            CreateShortCut(HINSTANCE(d->ens.hInst), w, p.x, p.y, PlanGruppeShortCuts());
        })
        .WithScroll(kWorkWndHScroll | kWorkWndVScroll);

LRESULT CALLBACK PlanGruppeWndProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return WorkWndProc(kPlangruppewndForm, w, m, wp, lp); }

// The flag is set only when registration succeeds, so a failed attempt is repeated at the next
// call.
void RegistrerKlasse()
{
    static bool gjort = false;
    if (gjort) return;
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = PlanGruppeWndProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kPlangruppewndKlasse;
    gjort = RegisterClassA(&wc) != 0;
}

}  // namespace

// The new PGS travels with the window as its creation parameter and is handed to WorkWndRelease in
// WM_DESTROY.
HWND CreatePlanGruppe(HWND parent, int x, int y, int hoejde, int id)
{
    RegistrerKlasse();
    auto* d = new PGS{};
    d->id = id;
    HWND wnd = CreateWorkWnd(kPlangruppewndKlasse, "PlanGruppe", 0, x, y, FitWidth(), FitHeight(hoejde), parent, id, d);
    if (wnd) ShowWindow(wnd, SW_SHOW);
    return wnd;
}
