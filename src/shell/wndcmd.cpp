/*
 * Turns command numbers into windows and lays them out on the desktop. RegisterWindowRows stores
 * each row and registers its command, which later leads to a cascaded floating window, an element
 * docked in the screen layout or a single window that is toggled. The opening functions look up
 * the row again to apply its condition and opening rule, and then reach the windows through the
 * installed KitWindowServices. The cascade position and the layout number are shared state in
 * gWndCmd. The screen functions open several windows first, ask them for their preferred sizes and
 * place them afterwards.
 */
#include "shell/wndcmd.h"

#include <algorithm>

#include "kit/arrange.h"
#include "kit/commands.h"
#include "kit/services.h"
#include "kit/wndlist.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "shell/desktop.h"
#include "shell/mainfocus.h"
#include "shell/settings.h"
#include "students/tgplanws.h"

// The three references below are other names for fields of this object, so a write through either
// name is seen through both.
WndCmdTilstand gWndCmd;
int& gKaskadeX = gWndCmd.KaskadeX;
int& gKaskadeY = gWndCmd.KaskadeY;
int& gSkaermLayoutNr = gWndCmd.SkaermLayoutNr;

namespace {

const KitWindowServices& WndcmdKit() { return Services<KitWindowServices>(); }

// The edges of the desktop rectangle are both inside it, hence the added one: left 0 and right
// 1023 give a width of 1024. Callers that need the last coordinate subtract one again.
int DeskWidth() { return gDeskOmraade.right - gDeskOmraade.left + 1; }
int DeskHeight() { return gDeskOmraade.bottom - gDeskOmraade.top + 1; }

void Destroy(UiWnd w)
{
    if (w && WndcmdKit().DestroyWnd) WndcmdKit().DestroyWnd(w);
}

// Closes an open window of a toggled command; true when it was open.
bool CloseIfOpen(int id)
{
    // The pointer is only compared with null after the window is destroyed, not followed. The
    // answer tells that the window was open when asked, even if no DestroyWnd is installed to
    // close it.
    UiWnd w = FindWndById(id);
    Destroy(w);
    return w != nullptr;
}

// The window's own row: may its window be made now? (A command without a row: always.)
bool MayOpen(int id)
{
    // This is more than a question: under OpenRule::Toggles an open window is closed here and the
    // answer is then false. Condition and Beside come first, so a toggled window whose condition
    // no longer holds is left open. Call it once per attempt to open.
    const WindowRow* r = FindWindowRow(id);
    if (!r) return true;
    if (r->Condition && !r->Condition()) return false;
    if (r->Beside && !FindWndById(r->Beside)) return false;
    switch (r->Rule) {
    case OpenRule::Toggles: return !CloseIfOpen(id);
    case OpenRule::Once: return !FindWndById(id);
    case OpenRule::Always: break;
    }
    return true;
}

// Each row gives the command, the title and the layout section handed to LayoutAddElement. Titles
// repeat, as "Aktuel" does in sections 0 and 1, so a window is found by its command and not by its
// title.
const SpecialWindowDef kSpecialWindows[] = {
    {IDM_AKTI_SKEMA, "Aktivitetsskema", 2},
    {IDM_MEDA_SKEMA, "LærerSkema", 2},
    {IDM_LOKA_SKEMA, "LokaleSkema", 2},
    {IDM_KALENDER, "Kalender", 2},
    {IDM_BEGIVENHED_KANT, "Aktuel", 0},
    {IDM_HUSK_KANT, "H U S K  ! ! !", 0},
    {IDM_BEGIVENHED_BUND, "Aktuel", 1},
    {IDM_HUSK_BUND, "H U S K  ! ! !", 1},
    {IDM_MEDOPG, "Opgørelse", 1},
    {IDM_MEDTIME_BUND, "TimeOpg", 1},
    {IDM_KALENDER_BUND, "Kalender", 1},
    {IDM_PLAN_MEDOPG, "PlanOpg", 1},
};

// The condition of a special window's row.
bool SpecialAllowed(int id)
{
    const WindowRow* r = FindWindowRow(id);
    return !r || !r->Condition || r->Condition();
}

// A window whose row asks for it is open: new windows take their preferred size.
bool FitNewWindows()
{
    for (int id : WindowsFittingNew())
        if (FindWndById(id)) return true;
    return false;
}

// The lower bound wins: Clamp(700, 600) gives 600 and Clamp(-5, 600) gives 0, and a negative upper
// bound also gives 0. Sizes computed from a narrow desktop therefore never turn negative.
int Clamp(int v, int hi) { return std::max(0, std::min(v, hi)); }

}  // namespace

void NotConnected(int id)
{
    UiBeep();
    LogPrintf("** Info: Kommando %d er endnu ikke tilsluttet\n", id);
}

// Each command is logged at its first occurrence, so the numbers 5, 7, 5 give two lines. The beep
// comes once for the whole set and only if no window opened, unlike NotConnected, which beeps for
// each command.
void MissingWindows::Report() const
{
    std::vector<int> logged;
    for (int id : Ids) {
        if (std::find(logged.begin(), logged.end(), id) != logged.end()) continue;
        logged.push_back(id);
        LogPrintf("** Info: Kommando %d er endnu ikke tilsluttet\n", id);
    }
    if (!Ids.empty() && !Opened) UiBeep();
}

// With no collector to pass to, the report is made at once. Otherwise the numbers are appended
// with their duplicates, which Report skips later, and one opened window anywhere keeps the joint
// report from beeping.
void MissingWindows::PassOn(MissingWindows* to) const
{
    if (!to) {
        Report();
        return;
    }
    to->Ids.insert(to->Ids.end(), Ids.begin(), Ids.end());
    to->Opened = to->Opened || Opened;
}

// Null can mean that there is no opener, that the row forbids it, that a toggled window was just
// closed, or that the opener made nothing. Callers that must tell an unconnected command apart ask
// HasOpener first. The window is shown before it is fitted and raised.
UiWnd OpenWindowByCmd(int id, int mode, int x, int y, int w, int h)
{
    const WindowOpener* opener = FindOpener(id);
    if (!opener || !MayOpen(id)) return nullptr;
    UiWnd wnd = (*opener)(id, mode, x, y, w, h);
    if (!wnd) return nullptr;
    if (WndcmdKit().ShowNewWnd) WndcmdKit().ShowNewWnd(wnd);
    if (FitNewWindows() && WndcmdKit().FitWndToClient) WndcmdKit().FitWndToClient(wnd);
    // A window kept on top stays above the others (the kit's activation leaves it there).
    const WindowRow* row = FindWindowRow(id);
    if (row && row->OnTop && WndcmdKit().BringWndToTop) WndcmdKit().BringWndToTop(wnd);
    return wnd;
}

// The position moves on even if no window came of it, for instance when a toggled one was closed.
// With a caption height of 20 the next window lies 23 further right and down; the count starts
// again at the corner when no window is open. An unconnected command returns before the position
// is touched.
UiWnd OpenWindowCascade(int id, int mode, bool restart)
{
    if (!HasOpener(id)) {
        NotConnected(id);
        return nullptr;
    }
    if (restart || CountWnd() == 0) gKaskadeX = gKaskadeY = 0;
    WrapCascadePos(&gKaskadeY, &gKaskadeX, 0, 0, DeskWidth() - 1, DeskHeight() - 1);
    UiWnd w = OpenWindowByCmd(id, mode, gKaskadeX, gKaskadeY, DeskWidth(), DeskHeight());
    gKaskadeX += gKitMetrics.cyCaption + 3;
    gKaskadeY += gKitMetrics.cyCaption + 3;
    return w;
}

// The creator is looked up before the open window is closed, so without one nothing is closed
// either. A new window is shown first and then announced to the main window, with its handle in
// the last message argument.
void ToggleSingleWindow(int id, char kind)
{
    const SingleWindowCreator* creator = FindSingleWindow(id);
    if (!creator) {
        NotConnected(id);
        return;
    }
    if (CloseIfOpen(id)) return;
    UiWnd w = (*creator)(id, kind);
    if (!w) return;
    if (WndcmdKit().ShowNewWnd) WndcmdKit().ShowNewWnd(w);
    SendToTarget(UiTarget::Main, UM_POPUP_OPEN, 0, reinterpret_cast<intptr_t>(w));
}

const SpecialWindowDef* FindSpecialWindow(int id)
{
    for (const SpecialWindowDef& d : kSpecialWindows)
        if (d.Id == id) return &d;
    return nullptr;
}

// All three parts are needed: a row in the table above, registered content and a layout that can
// take elements. OpenSpecialWindow relies on this when it uses the content and LayoutAddElement
// without testing them again.
bool SpecialWindowConnected(int id)
{
    return FindSpecialWindow(id) && HasSpecialContent(id) && WndcmdKit().LayoutAddElement;
}

// Zero stands for an unknown command as well as for content that states no height.
int SpecialWindowHeight(int id)
{
    const SpecialContent* c = FindSpecialWindow(id) ? FindSpecialContent(id) : nullptr;
    return c && c->Height ? c->Height() : 0;
}

int SpecialWindowWidth(int id)
{
    const SpecialContent* c = FindSpecialWindow(id) ? FindSpecialContent(id) : nullptr;
    return c && c->Width ? c->Width() : 0;
}

UiWnd CreateSpecialContent(UiWnd element, int id)
{
    const SpecialContent* c = FindSpecialWindow(id) ? FindSpecialContent(id) : nullptr;
    return c ? c->Create(element, id) : nullptr;
}

// Returns 1 when the window was docked and 0 otherwise. Only an unconnected window beeps; one that
// is refused by its row or its content is passed over silently. The element is made first because
// the content is created inside it, and the element is told of the content before the content's
// refresh is switched on.
int OpenSpecialWindow(int id, bool fit)
{
    const SpecialWindowDef* def = FindSpecialWindow(id);
    if (!def) return 0;
    if (!SpecialWindowConnected(id)) {
        NotConnected(id);
        return 0;
    }
    const SpecialContent* c = FindSpecialContent(id);
    if (!SpecialAllowed(id) || (c->Allowed && !c->Allowed())) return 0;
    UiWnd element = WndcmdKit().LayoutAddElement(def->Titel, def->Sektion, SpecialWindowHeight(id),
                                             SpecialWindowWidth(id), fit, id);
    if (!element) return 0;
    UiWnd content = CreateSpecialContent(element, id);
    if (!content) {
        // No empty frame stays behind: the element removes itself.
        SendUiMessage(element, UM_LAYOUT_REBUILT);
        return 0;
    }
    if (WndcmdKit().RepaintWnd) WndcmdKit().RepaintWnd(content);
    SendUiMessage(element, UM_ELEMENT_SET_WND, 0, reinterpret_cast<intptr_t>(content));
    SendUiMessage(content, UM_REFRESH_ON);
    const WindowRow* row = FindWindowRow(id);
    // The window on top supplies the current event, so the question is sent only when a floating
    // window exists.
    if (row && row->ShowsCurrentEvent && CountWnd() > 0) SendUiMessage(TopWnd(), UM_SHOW_CURRENT_EVENT);
    return 1;
}

void ArrangeWindows(int cmd)
{
    const KarvRect& d = gDeskOmraade;
    switch (cmd) {
    case IDM_ARRANGER_FOKUS:
        if (UiWnd w = gAktivFriWnd) {
            const int h = static_cast<int>(SendUiMessage(w, UM_PREF_HEIGHT, DeskHeight(), 0));
            const int wd = static_cast<int>(SendUiMessage(w, UM_PREF_WIDTH, DeskWidth(), 0));
            if (WndcmdKit().PlaceWnd) WndcmdKit().PlaceWnd(w, 0, 0, wd, h);
        }
        break;
    case IDM_ARRANGER_KASKADE: CascadeWnds(d.left, d.top, d.right, d.bottom); break;
    case IDM_ARRANGER_HORISONTALT: TileWndsHorizontal(d.left, d.top, d.right, d.bottom); break;
    case IDM_ARRANGER_VERTIKALT: TileWndsVertical(d.left, d.top, d.right, d.bottom); break;
    default: break;
    }
}

// The first window gets its wish and the other two share the rest. On 1000 with wishes 300, 200
// and 250 both get 350. With wishes 400, 350 and 100 half the rest is 300, so the second keeps 350
// and the third gets 250. If the wishes do not fit together the result is false and out is left
// unwritten.
bool CurrentWeekWidths(int deskWidth, const int want[3], int out[3])
{
    if (deskWidth < want[0] + want[1] + want[2]) return false;
    const int r = deskWidth - want[0];
    out[0] = want[0];
    if (want[1] < r / 2 && want[2] < r / 2) {
        out[1] = out[2] = r / 2;
    } else if (want[2] < want[1]) {
        out[1] = want[1];
        out[2] = r - want[1];
    } else {
        out[2] = want[2];
        out[1] = r - want[2];
    }
    return true;
}

// The kind picks which window stands first: M for staff, L for rooms, anything else for
// activities. The windows must be open before their widths can be asked for, so the check for room
// comes after opening. Unconnected commands are passed on before that check and are reported even
// when the desktop is too small.
void CurrentWeekScreen(char kind, MissingWindows* missingOut)
{
    static const int kOrder[3][3] = {{IDM_AKTI_UGE, IDM_MEDA_UGE, IDM_LOKA_UGE},
                                     {IDM_MEDA_UGE, IDM_AKTI_UGE, IDM_LOKA_UGE},
                                     {IDM_LOKA_UGE, IDM_AKTI_UGE, IDM_MEDA_UGE}};
    const int* order = kOrder[kind == 'M' ? 1 : kind == 'L' ? 2 : 0];
    const int dw = DeskWidth(), dh = DeskHeight();
    MissingWindows missing;
    UiWnd wnd[3] = {};
    int want[3] = {}, height[3] = {};
    for (int i = 0; i < 3; ++i) {
        if (!HasOpener(order[i])) {
            missing.Ids.push_back(order[i]);
            continue;
        }
        wnd[i] = OpenWindowByCmd(order[i], i == 0 ? 1 : 3, 0, 0, dw, dh);
        if (!wnd[i]) continue;
        missing.Opened = true;
        want[i] = Clamp(static_cast<int>(SendUiMessage(wnd[i], UM_PREF_WIDTH, 0x7FFFFFFF, i == 0 ? 2 : 0)), dw);
        height[i] = Clamp(static_cast<int>(SendUiMessage(wnd[i], UM_PREF_HEIGHT, 0x7FFFFFFF)), dh);
    }
    missing.PassOn(missingOut);
    int width[3];
    if (!CurrentWeekWidths(dw, want, width)) {
        ShowMessage("Vindue problem",
                    "KARV vinduet er for lille til at vise dette skærm vindue.\nMaximer KARV og prøv igen!",
                    UiIcon::Info);
        return;
    }
    int x = 0;
    for (int i = 0; i < 3; ++i) {
        if (wnd[i] && WndcmdKit().PlaceWnd) WndcmdKit().PlaceWnd(wnd[i], x, 0, width[i], height[i]);
        x += width[i];
        SendUiMessage(wnd[i], UM_REFRESH_ON);
    }
    SendUiMessage(wnd[0], UM_ACTIVATE, 0);
}

// The narrowest wishes are served first, as long as they stay within an equal share of what is
// left. On 1001 with wishes 200, 700 and 600 the first gets 200; the rest of 801 is split into 400
// and 401. The result keeps the order of the wishes and its sum does not exceed the desktop width.
// Width that nobody asks for stays unused.
std::vector<int> ShareRowWidths(int deskWidth, const std::vector<int>& want)
{
    std::vector<int> out(want.size(), 0);
    std::vector<size_t> order(want.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return want[a] < want[b]; });
    int rest = std::max(0, deskWidth);
    for (size_t k = 0; k < order.size(); ++k) {
        const int left = int(order.size() - k);
        if (std::max(0, want[order[k]]) <= rest / left) {
            out[order[k]] = std::max(0, want[order[k]]);
            rest -= out[order[k]];
            continue;
        }
        // The rest want more than an equal share each: they share what is left, the last of
        // them in the row taking what the division leaves.
        std::vector<size_t> wide(order.begin() + long(k), order.end());
        // Back to row order after the sorting by width, so that the odd pixels go to the rightmost
        // of the wide windows.
        std::sort(wide.begin(), wide.end());
        for (size_t j = 0; j < wide.size(); ++j) out[wide[j]] = rest / left;
        out[wide.back()] += rest % left;
        break;
    }
    return out;
}

int MorvikaRelayoutCommand()
{
    // Layout 3 gives IDM_SKAERM_LAYOUT + 3. MorvikaScreen sets the number to 0, which leads back
    // to its own command.
    return gSkaermLayoutNr >= 1 && gSkaermLayoutNr <= 9 ? IDM_SKAERM_LAYOUT + gSkaermLayoutNr : IDM_MORVIKA;
}

// The local object clears the flag on every way out, including the early return when the planning
// window did not open. It sets the flag to false and does not restore an earlier value, so the
// function should not be nested in another holder of it.
void MorvikaScreen(MissingWindows* missingOut)
{
    gSkaermLayoutNr = 0;
    // While the windows open and are laid out the wishes window publishes nothing.
    struct LaegerUd {
        LaegerUd() { MorvikaLaegerUd() = true; }
        ~LaegerUd() { MorvikaLaegerUd() = false; }
    } laegerUd;
    // The set's first window is the planning window, the second sits beside it, the rest in a
    // row below.
    const std::vector<int> ids = WindowsInSet(WindowSet::StudentPlanning);
    const size_t n = ids.size();
    MissingWindows missing;
    std::vector<UiWnd> wnd(n);
    for (size_t i = 0; i < n; ++i) {
        if (!HasOpener(ids[i])) {
            missing.Ids.push_back(ids[i]);
            continue;
        }
        wnd[i] = OpenWindowByCmd(ids[i], 0, 0, 0, 0, 0);
        if (wnd[i]) missing.Opened = true;
    }
    missing.PassOn(missingOut);
    if (n == 0 || !wnd[0]) return;
    // The planning window at the top left and the status window beside it; the others in a
    // row below. None is wider than two thirds of the desktop, the lower ones no higher than
    // half of it.
    const int dw = DeskWidth(), dh = DeskHeight();
    const int maxW = dw * 2 / 3, lowMaxH = dh / 2;
    auto pref = [](UiWnd w, unsigned msg, int room) { return static_cast<int>(SendUiMessage(w, msg, room)); };
    int lowH = 0;
    for (size_t i = 2; i < n; ++i)
        if (wnd[i]) lowH = std::max(lowH, Clamp(pref(wnd[i], UM_PREF_HEIGHT, lowMaxH), lowMaxH));
    // The lower row is measured first and the top row gets the remainder: on a height of 900 with
    // lower wishes of 500 and 300 the cap of 450 applies, leaving 450 above. With no lower windows
    // the top row has the full height.
    const int topH = dh - lowH;
    const int w0 = Clamp(pref(wnd[0], UM_PREF_WIDTH, maxW), maxW);
    const UiWnd beside = n > 1 ? wnd[1] : nullptr;
    if (WndcmdKit().PlaceWnd) {
        WndcmdKit().PlaceWnd(wnd[0], 0, 0, w0, Clamp(pref(wnd[0], UM_PREF_HEIGHT, topH), topH));
        if (beside) {
            // The second window gets at most what the first leaves: on a width of 1200 with the
            // first at 800 there is room for 400.
            const int room = std::min(maxW, dw - w0);
            WndcmdKit().PlaceWnd(beside, w0, 0, Clamp(pref(beside, UM_PREF_WIDTH, room), room),
                          Clamp(pref(beside, UM_PREF_HEIGHT, topH), topH));
        }
        // The lower row shares the desktop's width: the wide wishes window must not push the
        // activity-students window past the right edge.
        std::vector<int> want;
        for (size_t i = 2; i < n; ++i)
            if (wnd[i]) want.push_back(Clamp(pref(wnd[i], UM_PREF_WIDTH, maxW), maxW));
        const std::vector<int> width = ShareRowWidths(dw, want);
        int x = 0;
        size_t k = 0;
        for (size_t i = 2; i < n; ++i) {
            // The widths were collected for opened windows only, so k moves on only for those and
            // not for each place in the set.
            if (!wnd[i]) continue;
            const int w = width[k++];
            WndcmdKit().PlaceWnd(wnd[i], x, topH, w, Clamp(pref(wnd[i], UM_PREF_HEIGHT, lowH), lowH));
            x += w;
        }
    }
    SendUiMessage(wnd[0], UM_ACTIVATE, 0);
    if (beside && WndcmdKit().BringWndToTop) WndcmdKit().BringWndToTop(beside);
    if (WndcmdKit().RepaintWnd)
        for (int i = 0; i < CountWnd(); ++i) WndcmdKit().RepaintWnd(GetWndByIdx(i));
}

WindowRow FloatingWindow(int id, WindowOpener open, CommandCondition condition)
{
    WindowRow r;
    r.Command = id;
    r.Kind = WindowKind::Floating;
    r.Open = std::move(open);
    r.Condition = std::move(condition);
    return r;
}

WindowRow DockedWindow(int id, SpecialContent content, CommandCondition condition)
{
    WindowRow r;
    r.Command = id;
    r.Kind = WindowKind::Docked;
    r.Docked = std::move(content);
    r.Condition = std::move(condition);
    return r;
}

WindowRow SingleWindow(int id, SingleWindowCreator creator)
{
    WindowRow r;
    r.Command = id;
    r.Kind = WindowKind::Single;
    r.Single = std::move(creator);
    return r;
}

namespace {
// The smallest place a window made for an object kind is given.
constexpr int kMinKindWidth = 150;
constexpr int kMinKindHeight = 100;
}  // namespace

// Makes one row per pair of command and kind. Each opener keeps its own copy of the maker and the
// kind, since the rows are used long after this call returns.
WindowRows FloatingKinds(std::initializer_list<std::pair<int, char>> kinds, const KindWindowMaker& make,
                         const CommandCondition& condition)
{
    WindowRows rows;
    for (const auto& [cmd, kind] : kinds)
        rows.push_back(FloatingWindow(
            cmd,
            [make, kind = kind](int id, int, int x, int y, int right, int bottom) {
                // The last two numbers are taken as right and bottom edges, not as a size. The
                // zeros that MorvikaScreen passes thus become a place of 150 by 100, which the
                // later layout replaces.
                return make(kind, id, x, y, std::max(x + kMinKindWidth, right), std::max(y + kMinKindHeight, bottom));
            },
            condition));
    return rows;
}

// The row is remembered first, because the openers look it up for its condition and rule. Content
// that is already registered for a command is kept and not replaced, while the command itself is
// registered in each case. The conditions are evaluated when the command is asked about, so an
// opener that is registered later counts too.
void RegisterWindowRows(const WindowRows& rows)
{
    for (const WindowRow& r : rows) {
        HuskWindowRow(r);
        const int id = r.Command;
        // The copy is captured below, because r refers to the caller's rows and may be gone when
        // the command is used.
        const CommandCondition extra = r.Condition;
        switch (r.Kind) {
        case WindowKind::Floating:
            if (r.Open && !HasOpener(id)) RegisterOpener(id, r.Open);
            RegisterCommand(
                id, [](int cmd, intptr_t lparam, UiWnd) { OpenWindowCascade(cmd, static_cast<int>(lparam), false); },
                [id, extra] { return HasOpener(id) && (!extra || extra()); });
            break;
        case WindowKind::Docked:
            if (r.Docked.Create && !HasSpecialContent(id)) RegisterSpecialContent(id, r.Docked);
            RegisterCommand(
                id, [](int cmd, intptr_t, UiWnd) { OpenSpecialWindow(cmd, true); },
                [id, extra] { return (!extra || extra()) && SpecialWindowConnected(id); });
            break;
        case WindowKind::Single:
            if (r.Single && !HasSingleWindow(id)) RegisterSingleWindow(id, r.Single);
            // The message argument carries the kind letter here, whereas for a floating window it
            // carries the mode.
            RegisterCommand(
                id, [](int cmd, intptr_t kind, UiWnd) { ToggleSingleWindow(cmd, static_cast<char>(kind)); },
                [id] { return HasSingleWindow(id); });
            break;
        }
    }
}
