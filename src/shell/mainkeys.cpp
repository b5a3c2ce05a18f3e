/*
 * Decides what each key, system command or cancel message of the main window does: an action of
 * the program, a pass to the active work window, or the default procedure. The key-down and Alt+F6
 * handlers first store the decoded record in gMainKey, because the query to the Gantt windows
 * reads it from there. An ordinary key that ends in no action settles a pending Ctrl+Tab cycle and
 * goes to the window KeyTargetWnd names. Some branches test the recorded modifiers, others the
 * live keyboard state; PressMainKey fills both from the same flags.
 */
#include "shell/mainkeys.h"

#include <initializer_list>
#include <string>

#include "kit/commands.h"
#include "kit/services.h"
#include "kit/wndlist.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "shell/mainfocus.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "shell/webpage.h"
#include "shell/windowset.h"
#include "shell/wndcmd.h"
#include "store/globals.h"
#include "store/loadsave.h"
#include "store/period.h"
#include "store/services_exchange.h"
#include "store/services_students.h"
#include "store/sidelogs.h"
#include "students/studentservices.h"

KeyRec gMainKey{};

namespace {

const ExchangeServices& MainkeysExchange() { return Services<ExchangeServices>(); }
const KitWindowServices& MainkeysKit() { return Services<KitWindowServices>(); }
const StudentPlanServices& MainkeysStudents() { return Services<StudentPlanServices>(); }

void Trace(const KeyRec& k)
{
    if (gTastLog) TraceKey(k.Shift, k.Ctrl, k.Alt, k.Message, k.Key, k.Param);
}

bool NoModifiers(const KeyRec& k) { return !k.Shift && !k.Ctrl && !k.Alt; }

// The key message goes on to the active window as it came.
void SendOn(unsigned msg, int vk, intptr_t lparam)
{
    if (UiWnd t = KeyTargetWnd()) SendUiMessage(t, msg, static_cast<uintptr_t>(vk), lparam);
}

// The general forwarding: a pending Ctrl+Tab cycle is settled first.
KeyAnswer Forward(const KeyRec& k, int vk)
{
    // Settling comes before the target is looked up, since it may make another window active and
    // the key then belongs to that one.
    SettleCycle();
    SendOn(static_cast<unsigned>(k.Message), vk, k.Param);
    return KeyAnswer::Taken;
}

// The numeric keypad's digits, minus and decimal key reach the windows as the main keyboard's
// digits, minus and comma.
int MainKeyboardKey(int vk)
{
    // The offset within the keypad block gives the digit: kVkNumpad7 lies 7 above kVkNumpad0, so
    // the result is '0' + 7, which is '7'.
    if (vk >= kVkNumpad0 && vk <= kVkNumpad9) return '0' + (vk - kVkNumpad0);
    if (vk == kVkSubtract) return kVkOemMinus;
    if (vk == kVkDecimal) return kVkOemComma;
    return vk;
}

void Destroy(UiWnd w)
{
    if (w && MainkeysKit().DestroyWnd) MainkeysKit().DestroyWnd(w);
}

void Warning(const char* caption, const char* text) { ShowMessage(caption, text, UiIcon::Warning); }

bool ServerDisabled() { return FileExists(gDisableServerProg) || FileExists(gDisableServerData); }

void MainkeysServerStripText(const char* text)
{
    if (MainkeysExchange().ServerStripText) MainkeysExchange().ServerStripText(text);
}

// An open Gantt window may refuse the key (it answers 0 to UM_SHORTCUT_QUERY).
bool GanttRefuses(std::initializer_list<int> ids)
{
    // The key sent is the one in gMainKey, so the caller must have stored it first. An id with no
    // open window cannot refuse, and the first refusal ends the search.
    for (int id : ids)
        if (UiWnd w = FindWndById(id))
            if (SendUiMessage(w, UM_SHORTCUT_QUERY, static_cast<uintptr_t>(gMainKey.Key),
                              reinterpret_cast<intptr_t>(&gMainKey)) == 0)
                return true;
    return false;
}

// An open window comes to the front as the active one; else it opens at the desktop's top left.
void ShowOrOpen(int id)
{
    if (UiWnd w = FindWndById(id)) {
        SendUiMessage(w, UM_ACTIVATE, 0);
        if (MainkeysKit().BringWndToTop) MainkeysKit().BringWndToTop(w);
        return;
    }
    SendToTarget(UiTarget::Desktop, UM_DESKTOP_RECALC);
    OpenWindowCascade(id, 0, true);
}

void MainkeysLayoutActivateSection(int section)
{
    if (MainkeysKit().LayoutActivateSection) MainkeysKit().LayoutActivateSection(section);
}

// ---- the server keys (F11) ------------------------------------------------------------------

void ServerContactKey()
{
    if (ServerDisabled()) return Warning("Eksport/Kontakt", "Der er spærret for server kontakt for denne installation");
    if (gSkemaLaast) return Warning("Kontakt", "Serveren kan ikke kontaktes fra et låst skema");
    UiWnd server = UiWindow(UiTarget::Server);
    if (!server) return NotConnected(IDM_KONTAKT_SERVER);
    SendUiMessage(server, UM_SERVER_CONTACT, 0, 1);
    // The timer message is sent by hand, so the window's timer handling runs at once and not at
    // its next tick.
    SendUiMessage(server, kWmTimer, 0, 0);
}

void ImportKey()
{
    if (gSkemaLaast) return Warning("Import", "Der kan ikke importeres i et låst skema");
    if (!MainkeysExchange().IndlaesImport) return NotConnected(IDM_INDLAES_IMPORT);
    const std::string packed = gDataSti + "data\\imp.dat.gz";
    if (FileExists(packed) &&
        !(MainkeysExchange().GunzipFile && MainkeysExchange().GunzipFile(packed.c_str(), (gDataSti + "data\\imp.dat").c_str())))
        MainkeysServerStripText("Udpakning af importfil fejlede");
    MainkeysServerStripText("Indlæser importfil...");
    MainkeysExchange().IndlaesImport(false);
    MainkeysServerStripText("Importfil indlæst");
    UiBeep();
    // Posted, not sent: the student-plan answer is handled from the message queue, after this key
    // is done.
    if (gMorvikaModul) PostToTarget(UiTarget::Main, UM_MV_IMPORT_ARRIVED);
}

void ExportKey()
{
    if (ServerDisabled()) return Warning("Eksport/Kontakt", "Der er spærret for server kontakt for denne installation");
    if (gSuperKarv) return Warning("Eksport", "Der kan ikke eksporteres fra et SuperKarv-skema");
    // With this module the dialog decides first, and a false answer ends the whole export. After a
    // true one, a setting of 1 starts the student-plan export in place of the ordinary one; other
    // values carry on to DoExport.
    if (gMorvikaModul) {
        if (!MainkeysStudents().MorvikaExportDialog) return NotConnected(IDM_EKSPORT);
        if (!MainkeysStudents().MorvikaExportDialog()) return;
        if (SettingInt("flag", "morvikaexport") == 1) {
            if (MainkeysStudents().StartMorvikaExport) MainkeysStudents().StartMorvikaExport();
            return;
        }
    }
    if (!MainkeysExchange().DoExport) return NotConnected(IDM_EKSPORT);
    MainkeysExchange().DoExport();
}

// ---- single keys ----------------------------------------------------------------------------

KeyAnswer TabKey(const KeyRec& k, const KeyboardState& now)
{
    // Tab cycles only with Ctrl and without Alt; otherwise the active window gets it. No cycle is
    // settled here, so repeated Ctrl+Tab presses can continue it.
    if (!now.Ctrl || now.Alt) SendOn(static_cast<unsigned>(k.Message), k.Key, k.Param);
    else OnCtrlTab(now.Shift);
    return KeyAnswer::Taken;
}

KeyAnswer EscKey(const KeyRec& k, const KeyboardState& now)
{
    // Esc leaves the layout for the front work window without passing the key on; Shift skips this
    // step. An active floating window gets the key itself. With none active, the front window gets
    // the key and is then activated.
    if (gAktivLayoutWnd && !now.Shift && CountWnd() > 0) {
        SendUiMessage(TopWnd(), UM_ACTIVATE, 1);
    } else if (gAktivFriWnd) {
        SendOn(static_cast<unsigned>(k.Message), k.Key, k.Param);
    } else if (UiWnd front = TopWnd()) {
        SendUiMessage(front, static_cast<unsigned>(k.Message), static_cast<uintptr_t>(k.Key), k.Param);
        SendUiMessage(front, UM_ACTIVATE, 1);
    }
    return KeyAnswer::Taken;
}

KeyAnswer F2Key(const KeyRec& k)
{
    if (k.Shift) {
        OpenWindowCascade(IDM_MEDTIME, 0, true);
    } else if (k.Ctrl) {
        if (gPlanModul) ToggleSingleWindow(IDM_PLAN_GRUPPE, 0);
    } else if (!k.Alt) {
        // The posting windows and the plan groups take F2 themselves.
        if (FindWndById(IDM_AKTI_POSTERING) || FindWndById(IDM_MEDA_POSTERING) || FindWndById(IDM_PLAN_GRUPPE)) {
            SendUiMessage(TopWnd(), static_cast<unsigned>(k.Message), static_cast<uintptr_t>(k.Key), k.Param);
        } else if (UiWnd stam = FindWndById(IDM_STAMDATA)) {
            Destroy(stam);
            SendUiMessage(TopWnd(), UM_ACTIVATE, 1);
        } else {
            // A menu press may pass the object kind as lparam, so 'M' opens the window with kind
            // 'M'. The lparam of a real key press has a scan code in its higher bits, equals none
            // of the letters and gives 0.
            const char kind = k.Param == 'K' || k.Param == 'M' || k.Param == 'L' ? static_cast<char>(k.Param) : 0;
            ToggleSingleWindow(IDM_STAMDATA, kind);
        }
    }
    return KeyAnswer::Taken;
}

KeyAnswer F3Key(const KeyRec& k, const KeyboardState& now)
{
    if (!gAktivFriWnd) {
        // Without a floating window there is nothing to arrange: an active pop-up that takes F3
        // itself (its zoom) gets the key pressed (a repeat count in lparam), not the
        // arrangement that a title strip asks for after a group change (lparam 0).
        if (gAktivPopupWnd && !now.Ctrl && !now.Shift && !now.Alt && (k.Param & 0xFFFF) != 0 &&
            SendUiMessage(gAktivPopupWnd, UM_SHORTCUT_QUERY, static_cast<uintptr_t>(k.Key),
                          reinterpret_cast<intptr_t>(&k)) != 0)
            SendUiMessage(gAktivPopupWnd, static_cast<unsigned>(k.Message), static_cast<uintptr_t>(k.Key), k.Param);
        return KeyAnswer::Taken;
    }
    // The first match wins, so Ctrl+Shift+F3 arranges vertically. Without modifiers, an open
    // IDM_ELEVPLAN window sends the key to the floating window and nothing is arranged here.
    if (now.Ctrl) {
        ArrangeWindows(IDM_ARRANGER_VERTIKALT);
    } else if (now.Shift) {
        ArrangeWindows(IDM_ARRANGER_HORISONTALT);
    } else if (now.Alt) {
        ArrangeWindows(IDM_ARRANGER_KASKADE);
    } else if (FindWndById(IDM_ELEVPLAN)) {
        SendUiMessage(gAktivFriWnd, static_cast<unsigned>(k.Message), static_cast<uintptr_t>(k.Key), k.Param);
    } else {
        ArrangeWindows(IDM_ARRANGER_FOKUS);
    }
    return KeyAnswer::Taken;
}

KeyAnswer F4Key(const KeyRec& k, const KeyboardState& now)
{
    if (NoModifiers(k)) {
        OpenWindowCascade(IDM_SKEMA_PRIORITET, 0, true);
        return KeyAnswer::Taken;
    }
    if (now.Ctrl) return Forward(k, k.Key);
    return KeyAnswer::Default;
}

KeyAnswer F8Key(const KeyRec& k)
{
    // Ctrl outranks Shift. Ctrl+F8 picks IDM_LOKA_GRUPPERING, destroys the other two grouping
    // windows if open, then shows or opens its own, so the three replace one another.
    const int id = k.Ctrl ? IDM_LOKA_GRUPPERING : k.Shift ? IDM_MEDA_GRUPPERING : IDM_AKTI_GRUPPERING;
    for (int other : {IDM_AKTI_GRUPPERING, IDM_MEDA_GRUPPERING, IDM_LOKA_GRUPPERING})
        if (other != id) Destroy(FindWndById(other));
    ShowOrOpen(id);
    return KeyAnswer::Taken;
}

KeyAnswer F11Key(const KeyRec& k)
{
    if (k.Shift) ServerContactKey();
    else if (k.Ctrl) ImportKey();
    else ExportKey();
    return KeyAnswer::Taken;
}

KeyAnswer TodayKey()
{
    SetToday();
    SendToTarget(UiTarget::DatePane, UM_SET_DATE, 0, static_cast<intptr_t>(TodayYmd()));
    BroadcastWndMsg(UM_VIEW_SYNC, 0, 0, nullptr);
    return KeyAnswer::Taken;
}

void StudentPlanKey(const KeyboardState& now)
{
    if (!now.Ctrl) {
        SendToTarget(UiTarget::StudentContact, UM_MV_CONTACT);
    } else if (gSuperKarv) {
        Warning("Eksport", "Der kan ikke eksporteres fra et SuperKarv-skema");
    } else if (MainkeysStudents().StartMorvikaExport) {
        MainkeysStudents().StartMorvikaExport();
    }
}

void GroupSelectorKey()
{
    // The broadcast carries the address of this local variable, and a window answers by writing
    // its selector there. The address is valid only until this function returns, so a receiver
    // must not keep it. Without an answer nothing is pressed.
    UiWnd selector = nullptr;
    BroadcastWndMsg(UM_GET_GROUP_SELECTOR, reinterpret_cast<uintptr_t>(&selector), 0, nullptr);
    if (selector) SendUiMessage(selector, kWmLButtonDown);
}

}  // namespace

KeyAnswer OnMainKeyDown(const KeyRec& key, const KeyboardState& now)
{
    // Stored before the dispatch because GanttRefuses reads gMainKey; k refers to this stored
    // record, not to the caller's.
    gMainKey = key;
    Trace(key);
    const KeyRec& k = gMainKey;
    switch (k.Key) {
    case kVkTab: return TabKey(k, now);
    case kVkEscape: return EscKey(k, now);
    case kVkF2: return F2Key(k);
    case kVkF3: return F3Key(k, now);
    case kVkF4: return F4Key(k, now);
    case kVkF5:
    case kVkF6:
    case kVkF7: {
        // F5 asks up to three Gantt windows, F6 two and F7 one. A refusal keeps the window set
        // closed, yet the key still counts as taken.
        const bool refused = k.Key == kVkF5   ? GanttRefuses({IDM_AKTI_GANT, IDM_MEDA_GANT, IDM_LOKA_GANT})
                             : k.Key == kVkF6 ? GanttRefuses({IDM_MEDA_GANT, IDM_LOKA_GANT})
                                              : GanttRefuses({IDM_LOKA_GANT});
        if (!refused) OpenWindowSet(k);
        return KeyAnswer::Taken;
    }
    case kVkF8: return F8Key(k);
    case kVkF9: OpenWindowSet(k); return KeyAnswer::Taken;
    case kVkF11: return F11Key(k);
    case kVkF12:
        if ((k.Ctrl && gMorvikaModul) || gVinduerPost) {
            OpenWindowSet(k);
            return KeyAnswer::Taken;
        }
        return KeyAnswer::Default;
    default: break;
    }
    if (k.Key >= '1' && k.Key <= '9' && now.Ctrl && now.Shift) {
        // An active pop-up blocks the change of layout, but the key is still swallowed. Otherwise
        // Ctrl+Shift+3 calls RestoreScreenLayout(3).
        if (!gAktivPopupWnd) {
            if (MainkeysKit().RestoreScreenLayout) MainkeysKit().RestoreScreenLayout(k.Key - '0');
            else NotConnected(IDM_SKAERM_LAYOUT + (k.Key - '0'));
        }
        return KeyAnswer::Taken;
    }
    if (k.Key == 'D' && k.Shift && k.Ctrl) return TodayKey();
    // This and the next three shortcuts do not return, so their key also reaches the active
    // window.
    if (k.Key == 'E' && now.Shift && gMorvikaModul) StudentPlanKey(now);
    if (k.Key == 'G' && k.Ctrl) GroupSelectorKey();
    // Windows reports a key pressed with both Ctrl and Alt as WM_KEYDOWN, so this combination is
    // tested here and not in OnMainSysKeyDown.
    if (k.Key == 'L' && k.Ctrl && k.Alt && MainkeysExchange().StartSkemaImport) MainkeysExchange().StartSkemaImport(3, gAktivFriWnd);
    if (k.Key == 'Z' && k.Ctrl && MainkeysExchange().UndoExtImport) MainkeysExchange().UndoExtImport();
    return Forward(k, MainKeyboardKey(k.Key));
}

KeyAnswer OnMainSysKeyDown(const KeyRec& key, const KeyboardState&)
{
    gMainKey = key;
    Trace(key);
    const KeyRec& k = gMainKey;
    switch (k.Key) {
    case '0':
        if (!gAktivFriWnd && CountWnd() > 0) SendUiMessage(TopWnd(), UM_ACTIVATE, 1);
        return KeyAnswer::Taken;
    case '1':
    case '2':
    case '3':
    // Sections count from 0: Alt+1 activates section 0 and Alt+4 section 3.
    case '4': MainkeysLayoutActivateSection(k.Key - '1'); return KeyAnswer::Taken;
    case kVkF1:
        // WM_SYSKEYDOWN can also arrive without Alt, when no window has the keyboard focus. The
        // function keys that need Alt therefore test it and otherwise break out to the default
        // handling below.
        if (!k.Alt) break;
        OpenHelpPage();
        return KeyAnswer::Taken;
    case kVkF2:
        if (!k.Alt || !gPlanModul) break;
        OpenWindowSet(k);
        return KeyAnswer::Taken;
    case kVkF3:
        if (!k.Alt || !gAktivFriWnd) break;
        ArrangeWindows(IDM_ARRANGER_KASKADE);
        return KeyAnswer::Taken;
    case kVkF5:
    case kVkF6:
    case kVkF7:
        if (!k.Alt) break;
        // Alt+F5 asks only the IDM_AKTI_GANT window and Alt+F6 only the IDM_MEDA_GANT one; Alt+F7
        // opens its set without asking.
        if (!(k.Key == kVkF5 && GanttRefuses({IDM_AKTI_GANT})) && !(k.Key == kVkF6 && GanttRefuses({IDM_MEDA_GANT})))
            OpenWindowSet(k);
        return KeyAnswer::Taken;
    case kVkF8:
        if (!k.Alt) break;
        for (int id : {IDM_LOKA_GRUPPERING, IDM_MEDA_GRUPPERING, IDM_AKTI_GRUPPERING}) Destroy(FindWndById(id));
        if (!RunCommand(IDM_GRUPPE_NAVNE, 0, UiWindow(UiTarget::Main))) NotConnected(IDM_GRUPPE_NAVNE);
        return KeyAnswer::Taken;
    case kVkF9:
        if (!k.Alt) break;
        ShowOrOpen(IDM_ELEV_SAMMENFALD);
        return KeyAnswer::Taken;
    case kVkF10:
        // Windows sends F10 as a system key even without Alt, so both forms are handled here.
        if (k.Alt) ShowOrOpen(IDM_AKTI_LOKA_REL);
        else OpenWindowSet(k);
        return KeyAnswer::Taken;
    case kVkF11:
    case kVkF12: return KeyAnswer::Default;
    case kVkPageUp:
    case kVkPageDown:
    case kVkLeft:
    case kVkUp:
    case kVkRight:
    case kVkDown:
    case kVkInsert:
    case 'T':
    case 'V':
    case kVkAdd:
    case kVkOemPlus:
        SettleCycle();
        // SettleCycle leaves the cycle marker in place when the cycle stands on the floating
        // window. The key is then used up by the settling and not sent on.
        if (!gWndCycleCursor) SendOn(static_cast<unsigned>(k.Message), k.Key, k.Param);
        return KeyAnswer::Taken;
    default: break;
    }
    // Everything else (Alt+F4 among it) goes to the default window procedure.
    SettleCycle();
    return KeyAnswer::Default;
}

namespace {

// Alt+F6 as a system command: the one a menu entry simulates (the key code itself with Alt),
// or the system's move to the next or previous window while F6 is held down. Every other
// system command (close, minimise, the system menu, a move) is the system's, F6 held or not.
bool IsAltF6Command(const KeyRec& key, const KeyboardState& now)
{
    if (key.Key == kVkF6 && key.Alt) return true;
    // Windows uses the low four bits of a system command internally, so they are masked off before
    // comparing: 0xF042 becomes 0xF040.
    const unsigned sc = static_cast<unsigned>(key.Key) & 0xFFF0u;
    return now.F6Down && (sc == kScNextWindow || sc == kScPrevWindow);
}

}  // namespace

KeyAnswer OnMainSysCommand(const KeyRec& key, const KeyboardState& now)
{
    if (!IsAltF6Command(key, now)) return KeyAnswer::Default;
    gMainKey = key;
    Trace(key);
    // The trace has logged the record as received. After the system's window switch the key field
    // holds a command code, so it is set to F6 before the Gantt query and the window set use it.
    gMainKey.Key = kVkF6;
    if (!GanttRefuses({IDM_MEDA_GANT})) OpenWindowSet(gMainKey);
    return KeyAnswer::Taken;
}

KeyAnswer OnMainKeyUp(unsigned msg, int vk, intptr_t lparam)
{
    // While a cycle is pending, no key-up is forwarded from here; those that OnCycleKeyUp declines
    // go to the default procedure.
    if (gWndCycleCursor) return OnCycleKeyUp(vk == kVkControl) ? KeyAnswer::Taken : KeyAnswer::Default;
    SendOn(msg, vk, lparam);
    return KeyAnswer::Taken;
}

KeyAnswer OnMainSysChar(int ch, intptr_t lparam)
{
    if (ch == '-') {
        SendUiMessage(gAktivFriWnd, kWmSysChar, '-', lparam);
        return KeyAnswer::Taken;
    }
    if (ch >= '0' && ch <= '4') return KeyAnswer::Taken;
    return KeyAnswer::Default;
}

void OnMainCancelMode(const KeyboardState& now)
{
    if (!now.F6Down) return;
    UiWnd front = TopWnd();
    // Only a front window that is one of these three stops the opening; an empty desktop does not.
    for (int id : {IDM_AKTI_GANT, IDM_MEDA_GANT, IDM_LOKA_GANT})
        if (front && FindWndById(id) == front) return;
    gMainKey.Key = kVkF6;
    OpenWindowSet(gMainKey);
}

void PressMainKey(int vk, bool shift, bool ctrl, bool alt, intptr_t lparam)
{
    const unsigned msg = SimulatedKeyMessage(vk, alt);
    KeyRec k;
    DecodeKeyMsgWithState(&k, msg, static_cast<uintptr_t>(vk), lparam, shift, ctrl, alt);
    // F6Down is false, so a simulated Alt+F6 is recognised by its key code and Alt alone. The
    // handlers' answers are dropped: a key answered with Default has no further effect from this
    // call.
    const KeyboardState now{shift, ctrl, alt, false};
    if (msg == kWmSysCommand) OnMainSysCommand(k, now);
    else if (msg == kWmSysKeyDown) OnMainSysKeyDown(k, now);
    else OnMainKeyDown(k, now);
}

bool MainKeyConnected(int vk, bool shift, bool ctrl, bool alt)
{
    // Follows the branches of the key handlers and must change along with them, or the menu would
    // offer a dead entry or hide a working one. Keys without a case, such as F3, count as not
    // connected.
    switch (vk) {
    case kVkF12:
        if (!(ctrl && gMorvikaModul) && !gVinduerPost) return false;
        return WindowSetConnected(vk, shift, ctrl, alt);
    case kVkF5:
    case kVkF6:
    case kVkF7:
    case kVkF9:
    case kVkF10: return WindowSetConnected(vk, shift, ctrl, alt);
    case kVkF2:
        if (alt) return WindowSetConnected(vk, shift, ctrl, alt);
        if (shift) return HasOpener(IDM_MEDTIME);
        if (ctrl) return gPlanModul && HasSingleWindow(IDM_PLAN_GRUPPE);
        return HasSingleWindow(IDM_STAMDATA);
    case kVkF8:
        if (alt) return CommandAvailable(IDM_GRUPPE_NAVNE);
        return HasOpener(ctrl ? IDM_LOKA_GRUPPERING : shift ? IDM_MEDA_GRUPPERING : IDM_AKTI_GRUPPERING);
    case kVkF11:
        // Tests only that the needed part is present. In a locked schedule the entry stays
        // offered, and the key then explains the refusal in a warning.
        if (shift) return UiWindow(UiTarget::Server) != nullptr;
        if (ctrl) return MainkeysExchange().IndlaesImport != nullptr;
        return MainkeysExchange().DoExport != nullptr;
    default: return false;
    }
}
