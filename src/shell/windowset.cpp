/*
 * Turns a function key and its modifiers into a whole arrangement of windows, driven by one table.
 * OpenWindowSet clears the screen and hands each matching row to OpenRow, which acts on it or
 * notes an id that has no opener; the notes are reported together at the end. WindowSetConnected
 * puts the question to the same table without opening anything. Both go through RowApplies, so
 * key, modifiers and module conditions are judged alike.
 */
#include "shell/windowset.h"

#include "kit/commands.h"
#include "kit/services.h"
#include "kit/wndlist.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "shell/settings.h"
#include "students/studentservices.h"

namespace {

const KitWindowServices& Kit() { return Services<KitWindowServices>(); }

// Which modifier combinations a row takes.
enum class Mods : uint8_t {
    None,          // none of Shift, Ctrl and Alt
    Shift,         // Shift alone
    Ctrl,          // Ctrl alone
    Alt,           // Alt alone
    ShiftCtrl,     // Shift and Ctrl, no Alt
    NoneOrShift,   // neither Ctrl nor Alt
    // The exact opposite of NoneOrShift: Ctrl or Alt is down, with or without Shift.
    NotNoneOrShift,
    // Unlike Ctrl, this also takes Ctrl with Alt.
    CtrlNoShift,   // Ctrl without Shift
    Any,
};

// The flags are Shift, Ctrl and Alt in that order. Several values can match one combination: Shift
// alone fits Shift, NoneOrShift and Any, which is how a key's rows share service windows between
// sets.
bool Matches(Mods m, bool s, bool c, bool a)
{
    switch (m) {
    case Mods::None: return !s && !c && !a;
    case Mods::Shift: return s && !c && !a;
    case Mods::Ctrl: return !s && c && !a;
    case Mods::Alt: return !s && !c && a;
    case Mods::ShiftCtrl: return s && c && !a;
    case Mods::NoneOrShift: return !c && !a;
    case Mods::NotNoneOrShift: return c || a;
    case Mods::CtrlNoShift: return c && !s;
    case Mods::Any: return true;
    }
    return false;
}

// The kind of a row decides how its Id is read and which opener OpenRow calls.
enum class Open : uint8_t {
    Special,       // a service window docked in the screen layout (fit flag in Fit)
    Desktop,       // UM_DESKTOP_RECALC to the desktop window
    Main,          // the set's main window, cascaded from the desktop's top left
    CurrentWeek,   // the three schedules of the current week, Id the kind letter
    Morvika,       // the student-planning screen
};

// A module that must be switched on for the row to count; without it the row is skipped silently
// and not reported as missing.
enum class Needs : uint8_t { Nothing, Kalender, PlanModul, MorvikaModul };

// Id is a menu command for Special and Main, a letter for CurrentWeek, and unused for Desktop and
// Morvika. Fit matters for Special rows alone.
struct SetRow {
    int Key;
    Mods When;
    Open What;
    int Id;
    bool Fit;
    Needs Need;
};

constexpr int F2 = kVkF2, F5 = kVkF5, F6 = kVkF6, F7 = kVkF7, F9 = kVkF9, F10 = kVkF10, F12 = kVkF12;
// Short names that keep the table below to one line per row.
constexpr Open S = Open::Special, D = Open::Desktop, M = Open::Main;
constexpr Needs N = Needs::Nothing, K = Needs::Kalender;

// The rows of each key in order: its service windows, then the desktop and the main window.
const SetRow kSets[] = {
    {F2, Mods::Alt, D, 0, false, Needs::PlanModul},
    {F2, Mods::Alt, S, IDM_MEDOPG, true, Needs::PlanModul},
    {F2, Mods::Alt, M, IDM_PLAN_VINDUE, false, Needs::PlanModul},

    {F5, Mods::NoneOrShift, S, IDM_BEGIVENHED_KANT, false, N},
    {F5, Mods::NoneOrShift, S, IDM_HUSK_KANT, false, N},
    {F5, Mods::NotNoneOrShift, S, IDM_AKTI_SKEMA, false, N},
    {F5, Mods::NotNoneOrShift, S, IDM_KALENDER, false, K},
    {F5, Mods::NotNoneOrShift, S, IDM_BEGIVENHED_BUND, false, N},
    {F5, Mods::NotNoneOrShift, S, IDM_HUSK_BUND, false, N},
    {F5, Mods::Any, D, 0, false, N},
    {F5, Mods::None, M, IDM_AKTI_UGE, false, N},
    {F5, Mods::ShiftCtrl, Open::CurrentWeek, 'K', false, N},
    {F5, Mods::Shift, M, IDM_AKTI_ALLE_UGER, false, N},
    {F5, Mods::Ctrl, M, IDM_AKTI_PRIK_UGE, false, N},
    {F5, Mods::Alt, M, IDM_AKTI_PRIK_EN, false, N},

    {F6, Mods::NoneOrShift, S, IDM_BEGIVENHED_KANT, false, N},
    {F6, Mods::NoneOrShift, S, IDM_HUSK_KANT, false, N},
    {F6, Mods::NotNoneOrShift, S, IDM_MEDA_SKEMA, false, N},
    {F6, Mods::NotNoneOrShift, S, IDM_KALENDER, false, K},
    {F6, Mods::NotNoneOrShift, S, IDM_BEGIVENHED_BUND, false, N},
    {F6, Mods::NotNoneOrShift, S, IDM_HUSK_BUND, false, N},
    {F6, Mods::NotNoneOrShift, S, IDM_MEDOPG, true, N},
    {F6, Mods::NotNoneOrShift, S, IDM_MEDTIME_BUND, true, N},
    {F6, Mods::Any, D, 0, false, N},
    {F6, Mods::None, M, IDM_MEDA_UGE, false, N},
    {F6, Mods::ShiftCtrl, Open::CurrentWeek, 'M', false, N},
    {F6, Mods::Shift, M, IDM_MEDA_ALLE_UGER, false, N},
    {F6, Mods::Ctrl, M, IDM_MEDA_PRIK_UGE, false, N},
    {F6, Mods::Alt, M, IDM_MEDA_PRIK_EN, false, N},

    {F7, Mods::NoneOrShift, S, IDM_BEGIVENHED_KANT, false, N},
    {F7, Mods::NoneOrShift, S, IDM_HUSK_KANT, false, N},
    {F7, Mods::NotNoneOrShift, S, IDM_LOKA_SKEMA, false, N},
    {F7, Mods::NotNoneOrShift, S, IDM_KALENDER, false, K},
    {F7, Mods::NotNoneOrShift, S, IDM_BEGIVENHED_BUND, false, N},
    {F7, Mods::NotNoneOrShift, S, IDM_HUSK_BUND, false, N},
    {F7, Mods::Any, D, 0, false, N},
    {F7, Mods::None, M, IDM_LOKA_UGE, false, N},
    {F7, Mods::ShiftCtrl, Open::CurrentWeek, 'L', false, N},
    {F7, Mods::Shift, M, IDM_LOKA_ALLE_UGER, false, N},
    {F7, Mods::Ctrl, M, IDM_LOKA_PRIK_UGE, false, N},
    {F7, Mods::Alt, M, IDM_LOKA_PRIK_EN, false, N},

    {F9, Mods::None, S, IDM_AKTI_SKEMA, false, N},
    {F9, Mods::Shift, S, IDM_MEDA_SKEMA, false, N},
    {F9, Mods::Shift, S, IDM_MEDOPG, true, N},
    {F9, Mods::Shift, S, IDM_MEDTIME_BUND, true, N},
    {F9, Mods::Ctrl, S, IDM_LOKA_SKEMA, false, N},
    {F9, Mods::Any, S, IDM_KALENDER, false, K},
    {F9, Mods::Any, D, 0, false, N},
    {F9, Mods::None, M, IDM_AKTI_GANT, false, N},
    {F9, Mods::Shift, M, IDM_MEDA_GANT, false, N},
    {F9, Mods::CtrlNoShift, M, IDM_LOKA_GANT, false, N},

    {F10, Mods::Any, D, 0, false, N},
    {F10, Mods::None, M, IDM_STATUS_SKEMA, false, N},
    {F10, Mods::Shift, M, IDM_STATUS_POSTERING, false, N},
    {F10, Mods::CtrlNoShift, M, IDM_FEJL_SKEMA, false, N},

    {F12, Mods::NoneOrShift, S, IDM_MEDOPG, true, N},
    {F12, Mods::NoneOrShift, S, IDM_MEDTIME_BUND, true, N},
    {F12, Mods::NoneOrShift, S, IDM_KALENDER_BUND, true, K},
    {F12, Mods::Any, D, 0, false, N},
    {F12, Mods::None, M, IDM_AKTI_POSTERING, false, N},
    {F12, Mods::Shift, M, IDM_MEDA_POSTERING, false, N},
    {F12, Mods::CtrlNoShift, Open::Morvika, 0, false, Needs::MorvikaModul},
};

// Reads the module switches at each call, so a changed switch takes effect at the next key press.
bool NeedMet(Needs n)
{
    switch (n) {
    case Needs::Kalender: return gKalender != 0;
    case Needs::PlanModul: return gPlanModul != 0;
    case Needs::MorvikaModul: return gMorvikaModul != 0;
    case Needs::Nothing: break;
    }
    return true;
}

// Shift+Ctrl+F5 picks the four NotNoneOrShift rows (the calendar only with gKalender), the desktop
// row and the current week with 'K'. Alt+F9 picks just the calendar and the desktop, so that set
// has no main window.
bool RowApplies(const SetRow& r, int vk, bool s, bool c, bool a)
{
    return r.Key == vk && Matches(r.When, s, c, a) && NeedMet(r.Need);
}

// Acts on one row. An id without an opener goes into missing instead of stopping the set, and
// Opened is set once a window of a Special or Main row really opened.
void OpenRow(const SetRow& r, MissingWindows* missing)
{
    switch (r.What) {
    case Open::Special:
        // Asked first so that a window nobody has connected is told apart from one that is
        // connected but did not open; the latter is not listed as missing.
        if (!SpecialWindowConnected(r.Id)) {
            missing->Ids.push_back(r.Id);
            return;
        }
        if (OpenSpecialWindow(r.Id, r.Fit)) missing->Opened = true;
        return;
    case Open::Desktop:
        // For every key in the table this row stands before the main window's row, so the desktop
        // is asked to recalculate before the main window is cascaded from its corner.
        SendToTarget(UiTarget::Desktop, UM_DESKTOP_RECALC);
        return;
    case Open::Main:
        if (!HasOpener(r.Id)) {
            missing->Ids.push_back(r.Id);
            return;
        }
        if (OpenWindowCascade(r.Id, 0, true)) missing->Opened = true;
        return;
    case Open::CurrentWeek:
        // The letter was stored as an int in the row. The screen gets missing as well and can add
        // to the same report.
        CurrentWeekScreen(static_cast<char>(r.Id), missing);
        return;
    case Open::Morvika:
        MorvikaScreen(missing);
        return;
    }
}

}  // namespace

void OpenWindowSet(const KeyRec& key)
{
    // Must come before the rows, or it would close the windows they open.
    CloseAllWnd();
    // This service may be left unset, and the refresh is then skipped.
    if (Kit().LayoutBroadcastRefresh) Kit().LayoutBroadcastRefresh();
    MissingWindows missing;
    const bool s = key.Shift != 0, c = key.Ctrl != 0, a = key.Alt != 0;
    // There is no stop at the first match: all rows that apply are opened, from top to bottom, so
    // moving a row in the table changes the order on the screen.
    for (const SetRow& r : kSets)
        if (RowApplies(r, key.Key, s, c, a)) OpenRow(r, &missing);
    // The plan window stays open through every set; its staff summary comes with it.
    if (FindWndById(IDM_PLAN_VINDUE)) OpenRow({key.Key, Mods::Any, S, IDM_PLAN_MEDOPG, true, N}, &missing);
    // Reported once after the last row, so the user's key press gives one account of the whole
    // set.
    missing.Report();
}

// True when the key's set has a main window, week screen or planning screen that can open. Alt+F2
// without gPlanModul gives false, since none of its rows apply.
bool WindowSetConnected(int vk, bool shift, bool ctrl, bool alt)
{
    for (const SetRow& r : kSets) {
        if (!RowApplies(r, vk, shift, ctrl, alt)) continue;
        switch (r.What) {
        case Open::Main:
            if (HasOpener(r.Id)) return true;
            break;
        case Open::CurrentWeek:
            // One of the three schedules is enough, whichever letter the row carries.
            if (HasOpener(IDM_AKTI_UGE) || HasOpener(IDM_MEDA_UGE) || HasOpener(IDM_LOKA_UGE)) return true;
            break;
        case Open::Morvika:
            if (HasOpener(IDM_ELEVPLAN)) return true;
            break;
        // Service windows and the desktop do not count, so a set with nothing else, such as
        // Alt+F9, is not connected.
        default: break;
        }
    }
    return false;
}
