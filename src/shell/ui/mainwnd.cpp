/*
 * Runs the main window and the desktop child window inside it, from creation to shutdown. Creation
 * registers the commands first, because the greying of menu and toolbar asks which of them can
 * run. MainWndProc then sends commands to RunCommand, keys through OnMainKey and window notices to
 * the focus functions, while DesktopWndProc passes its own notices up to the main window. Sizes
 * flow from CalcDesktopArea through the shared gMainKlient and gDeskOmraade to PlaceDesktop.
 * Destroying the main window leads to OnMainDestroy, which saves or restores the data unless
 * gDataUroert is set.
 */
#include "store/periodsums.h"
#include "kit/ui/workwnd.h"
#include "shell/ui/mainwnd.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "kit/commands.h"
#include "kit/layout.h"
#include "kit/ui/editdlg.h"
#include "kit/ui/keys_win32.h"
#include "kit/ui/paint.h"
#include "kit/ui/tooltip.h"
#include "kit/wndlist.h"
#include "platform/files.h"
#include "platform/frontend.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "platform/profile.h"
#include "platform/testqueries.h"
#include "resources/karv_res.h"
#include "shell/desktop.h"
#include "shell/exitsave.h"
#include "shell/lockfile.h"
#include "shell/mainfocus.h"
#include "shell/mainkeys.h"
#include "shell/menucmds.h"
#include "store/services_shell.h"
#include "shell/settings.h"
#include "kit/maintitle.h"
#include "shell/startup.h"
#include "shell/statusbar.h"
#include "shell/ui/aboutdlg.h"
#include "shell/ui/installsheet.h"
#include "shell/ui/logview.h"
#include "shell/ui/menus.h"
#include "shell/ui/register.h"
#include "shell/ui/statusbar.h"
#include "shell/ui/wiring_ui.h"
#include "shell/update.h"
#include "shell/webpage.h"
#include "shell/wndcmd.h"
#include "store/globals.h"
#include "store/loadsave.h"
#include "store/support_ops.h"
#include "store/ui/support_dlg.h"

// StopProgram sets this before it destroys the main window, and OnMainDestroy then skips
// ExitSaveOrRestore.
bool gDataUroert = false;

namespace {

// The brush belongs to the system and must not be deleted by the caller.
HBRUSH Baggrund() { return GetSysColorBrush(COLOR_3DFACE); }

// The toolbar's buttons; a button whose command has no handler stands greyed, as the menu's
// entries do.
void AddToolbarButtons()
{
    AddMainToolbarButtons();
    const int count = int(SendMessageA(gHwndToolbar, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        TBBUTTON b{};
        SendMessageA(gHwndToolbar, TB_GETBUTTON, WPARAM(i), reinterpret_cast<LPARAM>(&b));
        // Command 0, as separators carry, is passed over. The handlers must be registered before
        // this runs, or each button with a command would be greyed.
        if (b.idCommand && !HasCommandHandler(b.idCommand))
            SendMessageA(gHwndToolbar, TB_ENABLEBUTTON, WPARAM(b.idCommand), FALSE);
    }
}

// The status bar with its panes (the server strip and the student-plan contact window come
// with the data exchange and the student planning).
void CreateMainPanes(HWND main) { CreateMainStatusBar(main); }

// A client rectangle starts at 0,0, so its bottom is the height; a null window counts as 0.
int ClientHeightOf(HWND h)
{
    RECT rc{};
    if (h) GetClientRect(h, &rc);
    return rc.bottom;
}

void PlaceDesktop()
{
    // The main window gets its first WM_SIZE before the desktop has been created.
    if (!gHwndDesktop) return;
    // The right and bottom of gDeskOmraade are inclusive, hence the + 1: left 0 and right 799 give
    // a width of 800.
    MoveWindow(gHwndDesktop, gDeskOmraade.left, gDeskOmraade.top, gDeskOmraade.right - gDeskOmraade.left + 1,
               gDeskOmraade.bottom - gDeskOmraade.top + 1, TRUE);
}

void MainPaint(HWND main)
{
    // Called without fitting, so that painting refreshes the areas but leaves the layout sections
    // as they are.
    CalcDesktopArea(false);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(main, &ps);
    RECT all;
    GetClientRect(main, &all);
    FillRect(dc, &all, Baggrund());
    // RECT's right and bottom are exclusive: a gMainKlient from 0 to 799 gives an edge from -1 to
    // 801, whose last column is 800, one pixel outside the area.
    RECT edge{gMainKlient.left - 1, gMainKlient.top - 1, gMainKlient.right + 2, gMainKlient.bottom + 2};
    DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
    EndPaint(main, &ps);
}

void MainWndSize(HWND main, int width, int height)
{
    // A minimised window reports size 0; returning here keeps the last real layout.
    if (width == 0 || height == 0) return;
    // The bars are sized first, because CalcDesktopArea measures their heights, and the desktop is
    // moved only once its new area is known.
    if (gHwndToolbar && IsWindowVisible(gHwndToolbar)) SendMessageA(gHwndToolbar, TB_AUTOSIZE, 0, 0);
    LayoutStatusBar();
    CalcDesktopArea(true);
    PlaceDesktop();
    InvalidateRect(main, nullptr, FALSE);
    LayoutRecalcAll();
}

void GreyServerCommands(HWND main)
{
    // Either of the two files is enough to grey both server commands.
    if (!FileExists(gDisableServerProg) && !FileExists(gDisableServerData)) return;
    HMENU menu = GetMenu(main);
    EnableMenuItem(menu, IDM_EKSPORT, MF_BYCOMMAND | MF_GRAYED);
    EnableMenuItem(menu, IDM_KONTAKT_SERVER, MF_BYCOMMAND | MF_GRAYED);
}

void CheckUpdateFromMenu(HWND main)
{
    DeleteSetting("flag", "checkversion");
    int r = CheckForUpdate();
    if (r == kOpdStartet) {
        // The updater needs the program gone: the program ends as after a normal close, so
        // the data are saved and the lock and the start line are released.
        PostMessageA(main, WM_CLOSE, 0, 0);
        return;
    }
    // The version number holds two digits each for the last two parts: 30417 gives 3, 4 and 17,
    // shown as 3.04.17.
    if (IniGetInt("global", "nyversion", 0, gIniFil) == 0)
        ShowMessageF("Versions tjek", UiIcon::Info, "Du er på den nyeste version! (%d.%02d.%02d)", gVersion / 10000,
                     gVersion / 100 % 100, gVersion % 100);
}

// The Support menu's re-send of the schedule: asks for the date it starts from (dialog 142),
// then runs.
void GensendFraDato(HWND main, void (*koer)(uint32_t dato))
{
    // Checked before the dialog, so the user isn't asked for a date when the re-send is blocked.
    if (GensendBlockedByExport()) return;
    uint32_t dato = 0;
    if (AskGensendDato(main, &dato)) koer(dato);
}

HWND Owner(UiWnd owner) { return static_cast<HWND>(owner); }

void SetAutoGemCheck(HWND main)
{
    // The check mark is a copy of gAutoGem, so this has to run after each change of the flag, and
    // once when the menu is new.
    CheckMenuItem(GetMenu(main), IDM_GEM_AUTOMATISK, MF_BYCOMMAND | (gAutoGem ? MF_CHECKED : MF_UNCHECKED));
}

// The commands of the main window itself.
void GemDataCmd(int, intptr_t, UiWnd)
{
    // Saving from the menu does nothing while either flag is set. Otherwise an automatic save is
    // waited for first, so that the two don't overlap.
    if (gSkemaLaast || gSuperKarv) return;
    WaitForAutoSave();
    SaveDataWithProgress(false, true);
}

void GemAutomatiskCmd(int, intptr_t, UiWnd owner)
{
    gAutoGem = !gAutoGem;
    SetAutoGemCheck(Owner(owner));
}

void AfslutUdenGemCmd(int, intptr_t, UiWnd owner)
{
    // The message is sent, not posted, and its handler destroys the window directly, without
    // WM_CLOSE. The owner window is gone when the call returns, so nothing after it may use the
    // handle.
    if (ConfirmExitWithoutSave() == UiAnswer::Yes) SendMessageA(Owner(owner), UM_EXIT_NO_SAVE, 0, 0);
}

void ImportLogCmd(int, intptr_t, UiWnd)
{
    // The modal viewer is used here rather than ShowLogFile, so SetLogOk runs after the user has
    // closed the log.
    ShowLogDialog((gDataSti + "log\\import.log").c_str(), "Import log information");
    SetLogOk();
}

// Must run before the menu and toolbar are greyed, since both look up what is registered here. The
// lambdas capture nothing, which lets them be passed as plain function pointers.
void RegisterMainCommands()
{
    RegisterCommand(IDM_GEM_DATA, GemDataCmd);
    RegisterCommand(IDM_GEM_AUTOMATISK, GemAutomatiskCmd);
    RegisterCommand(IDM_AFSLUT_UDEN_GEM, AfslutUdenGemCmd);
    RegisterCommand(IDM_IMPORT_LOG, ImportLogCmd);
    RegisterCommand(IDM_TJEK_OPDATERING, [](int, intptr_t, UiWnd owner) { CheckUpdateFromMenu(Owner(owner)); });
    RegisterCommand(IDM_INSTALLATION, [](int, intptr_t, UiWnd owner) { Installationsoplysninger(Owner(owner)); });
    RegisterCommand(IDM_OM, [](int, intptr_t, UiWnd owner) { VisVersion(Owner(owner)); });
    RegisterCommand(IDM_FEJLLISTE, [](int, intptr_t, UiWnd owner) { VisFejlliste(Owner(owner)); });
    RegisterCommand(IDM_GENSEND_DATO, [](int, intptr_t, UiWnd owner) {
        GensendFraDato(Owner(owner), RunGensendDato);
    });
    RegisterCommand(IDM_GENSEND_TID, [](int, intptr_t, UiWnd owner) {
        GensendFraDato(Owner(owner), RunGensendTid);
    });
    // Every module's commands and window rows, in the shell's one list.
    for (const ModuleWindows& m : ProgramWindows()) {
        // A module may have window rows but no commands of its own; its function pointer is then
        // null.
        if (m.Kommandoer) m.Kommandoer();
        RegisterWindowRows(m.Vinduer);
    }
    // The portable rows of the menu.
    RegisterMainMenuCommands();
}

// The event window's toggles that the desktop passes on, and the command that runs each.
int BrikIndCommand(UINT msg)
{
    switch (msg) {
    case UM_TOGGLE_BRIKIND: return IDM_BRIKIND_L;
    case UM_TOGGLE_BRIKIND_D: return IDM_BRIKIND_D;
    case UM_TOGGLE_BRIKIND_T: return IDM_BRIKIND_T;
    // 0 stands for no command; MainWndProc calls this just for the three toggle messages above.
    default: return 0;
    }
}

// The high bit of GetKeyState's result means the key is down, which makes the short negative.
bool KeyDown(int vk) { return GetKeyState(vk) < 0; }

KeyboardState KeyboardNow()
{
    // GetKeyState gives Shift, Ctrl and Alt as they were when the current message was taken from
    // the queue; GetAsyncKeyState asks whether F6 is held at this moment.
    return KeyboardState{KeyDown(VK_SHIFT), KeyDown(VK_CONTROL), KeyDown(VK_MENU), GetAsyncKeyState(VK_F6) < 0};
}

// The key messages: decoded with the keyboard's state and run through the key tables.
KeyAnswer OnMainKey(UINT msg, WPARAM wp, LPARAM lp)
{
    // Key releases and WM_SYSCHAR go straight to their handlers. What is left is WM_KEYDOWN,
    // WM_SYSKEYDOWN and WM_SYSCOMMAND, which are decoded into a KeyRec first; the last return
    // therefore serves WM_SYSCOMMAND.
    switch (msg) {
    case WM_KEYUP:
    case WM_SYSKEYUP: return OnMainKeyUp(msg, static_cast<int>(wp), lp);
    case WM_SYSCHAR: return OnMainSysChar(static_cast<int>(wp), lp);
    default: break;
    }
    KeyRec key;
    DecodeKeyMsg(&key, msg, wp, lp);
    if (msg == WM_KEYDOWN) return OnMainKeyDown(key, KeyboardNow());
    if (msg == WM_SYSKEYDOWN) return OnMainSysKeyDown(key, KeyboardNow());
    return OnMainSysCommand(key, KeyboardNow());
}

void OnMainCreate(HWND hwnd)
{
    // Set already here, while CreateWindowExA is still running, so that the calls below can use
    // the global handle.
    gHwndMain = hwnd;
    CreateMainPanes(hwnd);
    // Registration comes before the greying, which would otherwise find the main window's commands
    // without handlers.
    RegisterMainCommands();
    GreyUnhandledCommands(GetMenu(hwnd));
    GreyServerCommands(hwnd);
    SetAutoGemCheck(hwnd);
}

// The end of the main window: every work window closes, the data are saved or put back, and
// the message loop ends.
void OnMainDestroy()
{
    // A running server contact ends first, and the passwords are let go.
    if (gHwndServer) SendMessageA(gHwndServer, WM_CLOSE, 0, 0);
    CloseAllWndRepaint();
    ResetMainFocus();
    // Runs after the work windows have closed, and is skipped when StopProgram ends the program.
    if (!gDataUroert) ExitSaveOrRestore();
    DestroyTooltip();
    FreeToolbarTips();
    // Posted last, so the save is over before the message loop can see WM_QUIT.
    PostQuitMessage(0);
}

// Another program changed the palette: the program's palette is taken back.
void OnPaletteChanged(HWND hwnd, HWND changer)
{
    // Realizing a palette makes Windows send this message again, with this window as the changer;
    // answering that one would start an endless round.
    if (changer == hwnd || !gPalette) return;
    HDC dc = GetDC(hwnd);
    HPALETTE old = SelectPalette(dc, gPalette, FALSE);
    // RealizePalette returns how many entries changed, so the colours are updated only when there
    // is something to update.
    if (RealizePalette(dc)) UpdateColors(dc);
    SelectPalette(dc, old, FALSE);
    ReleaseDC(hwnd, dc);
}

// The automatic timetabler's proposals: the dot schedule of all activities, in its view.
void OnShowZoduRodiz(HWND hwnd)
{
    SimulateKey(VK_F5, hwnd, false, true, false);
    HWND dots = static_cast<HWND>(FindWndById(IDM_AKTI_PRIK_UGE));
    // The second key is sent only when the window was found and isn't already in mode 'A'.
    if (dots && SendMessageA(dots, UM_GET_SKEMA_MODE, 0, 0) != 'A') SimulateKey('O', dots, false, true, false);
}

void OnMenuInitDone(HWND hwnd, MenuInitState* state)
{
    if (!state) return;
    ApplyMenuInit(hwnd, *state);
    // The message hands over ownership: the sender allocates the state with new, and it is freed
    // here after use. Each message therefore needs a state object of its own.
    delete state;
}

}  // namespace

// Works in two passes, since the sections need the work area and the desktop needs the sections.
// The first pass runs before in.section is filled and yields gMainKlient; the second repeats the
// calculation with the section sizes. With fit false the sections keep their present sizes and are
// merely read.
void CalcDesktopArea(bool fit)
{
    RECT rc;
    GetClientRect(gHwndMain, &rc);
    DesktopAreaInput in{};
    in.clientWidth = rc.right;
    in.clientHeight = rc.bottom;
    in.toolbarVisible = gHwndToolbar && IsWindowVisible(gHwndToolbar);
    in.toolbarHeight = ClientHeightOf(gHwndToolbar);
    in.statusVisible = gHwndStatusText && IsWindowVisible(gHwndStatusText);
    in.statusHeight = ClientHeightOf(gHwndStatusText);
    // The work area first: the screen layout's sections are fitted into it, and the desktop
    // takes what they leave.
    CalcDesktopAreaFrom(in);
    // Must be set before LayoutRecalc, which fits the sections into this area.
    gLayoutKlient = LayoutArea{gMainKlient.left, gMainKlient.top, gMainKlient.right, gMainKlient.bottom};
    if (fit) LayoutRecalc();
    for (int kant = 0; kant < kLayoutKanter; ++kant) in.section[kant] = LayoutSectionSize(kant);
    CalcDesktopAreaFrom(in);
}

// Starts from the services as they stand, replaces the entries that belong to the main window and
// returns the result; nothing is installed here. The lambdas that use the menu or the title do
// nothing while gHwndMain is null.
ShellServices MainShellServices()
{
    ShellServices s = Services<ShellServices>();
    s.ShowLogFile = ShowLogFile;
    s.EnableMenuCommand = [](int id, bool on) {
        if (!gHwndMain) return;
        // A request to enable is granted only for an available command; otherwise the entry stays
        // grey.
        const bool tilbydes = on && CommandAvailable(id);
        EnableMenuItem(GetMenu(gHwndMain), static_cast<UINT>(id), MF_BYCOMMAND | (tilbydes ? MF_ENABLED : MF_GRAYED));
    };
    // A new entry is offered only when its command is available.
    s.AddExtPostImportMenu = [] {
        if (!gHwndMain) return;
        AddExtPostImportMenu(gHwndMain);
        GreyUnhandledCommands(GetMenu(gHwndMain));
        DrawMenuBar(gHwndMain);
    };
    s.AddExtSkemaImportMenu = [] {
        if (!gHwndMain) return;
        AddExtSkemaImportMenu(gHwndMain);
        GreyUnhandledCommands(GetMenu(gHwndMain));
        DrawMenuBar(gHwndMain);
    };
    s.RemoveMenuCommand = [](int id) {
        if (gHwndMain) RemoveMenuCommand(gHwndMain, static_cast<UINT>(id));
    };
    s.RepaintInstallPanes = [] {
        if (!gHwndMain) return;
        // The server contact calls from its own thread after a logon or a log-off: the panes
        // are only invalidated, which never waits for the user-interface thread (a log-off
        // there waits for the contact thread); the title, which shows no connection state, is
        // set on that thread alone.
        if (GetWindowThreadProcessId(gHwndMain, nullptr) == GetCurrentThreadId())
            SetWindowTextA(gHwndMain, MainWindowTitle().c_str());
        InvalidateStatusPanes();
    };
    s.LayoutStatusBar = LayoutStatusBar;
    s.CheckNightJobData = CheckNightJobData;
    // Ends the process without returning to the caller. DestroyWindow runs OnMainDestroy before it
    // returns, so the flag must be set ahead of it. The lock file goes after the window, and the
    // log is closed once the last line is written.
    s.StopProgram = [](int exitCode) {
        // The tables are neither saved nor put back: the main window goes as the data stand.
        gDataUroert = true;
        WaitForAutoSave();
        if (gHwndMain && IsWindow(gHwndMain)) DestroyWindow(gHwndMain);
        DeleteLockFile();
        LogPrintf("** Fejl: Programmet stoppes (afslutningskode %d)\n", exitCode);
        LogClose(exitCode);
        ExitProcess(static_cast<UINT>(exitCode));
    };
    return s;
}

// Walks the menu and its submenus. It greys entries but doesn't enable any, so it can be run again
// after new entries have been added. For a null menu the count is -1 and the loop doesn't start.
void GreyUnhandledCommands(HMENU menu)
{
    const int n = GetMenuItemCount(menu);
    for (int i = 0; i < n; ++i) {
        // An entry that opens a submenu has no command of its own; its contents are checked
        // instead, and the entry itself stays enabled.
        if (HMENU sub = GetSubMenu(menu, i)) {
            GreyUnhandledCommands(sub);
            continue;
        }
        const UINT id = GetMenuItemID(menu, i);
        if (id == 0 || id == UINT(-1)) continue;   // a separator
        // Greyed by position, since i counts within this menu; a lookup by command would search
        // submenus as well.
        if (!CommandAvailable(int(id))) EnableMenuItem(menu, UINT(i), MF_BYPOSITION | MF_GRAYED);
    }
}

// A case that returns has dealt with the message itself; one that breaks also lets DefWindowProcA
// act on it at the end.
LRESULT CALLBACK MainWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_CREATE:
        OnMainCreate(hwnd);
        return 0;
    case WM_CLOSE:
        // The break matters: DefWindowProcA answers WM_CLOSE by destroying the window, which
        // brings WM_DESTROY and the save.
        BroadcastWndMsg(UM_REFRESH_OFF, 0, 0, nullptr);
        break;
    case WM_DESTROY:
        OnMainDestroy();
        return 0;
    case WM_ENDSESSION:
        // wp is nonzero when the session really ends. Windows may end the process once this
        // returns, without a WM_DESTROY, so the save can't wait for OnMainDestroy.
        if (wp) EndSessionSave();
        return 0;
    case WM_ACTIVATEAPP:
        // Posted so that the focus is taken after Windows has finished the activation.
        if (wp && GetFocus() != hwnd) PostMessageA(hwnd, UM_TAKE_FOCUS, 0, 0);
        break;
    case WM_SETFOCUS:
        OnMainSetFocus();
        return 0;
    case WM_KILLFOCUS:
        OnMainKillFocus();
        return 0;
    case WM_SIZE:
        MainWndSize(hwnd, LOWORD(lp), HIWORD(lp));
        return 0;
    case WM_PAINT:
        MainPaint(hwnd);
        return 0;
    // No separate erase is needed, as MainPaint fills the whole client area; erasing first would
    // flicker.
    case WM_ERASEBKGND:
        return 0;
    case WM_CANCELMODE:
        OnMainCancelMode(KeyboardNow());
        break;
    case WM_SIZING:
        // lp points to the drag rectangle, which is changed in place; TRUE tells Windows that the
        // message was handled.
        ClampSizingRect(reinterpret_cast<RECT*>(lp), 0x7FFFFFFF, 0x7FFFFFFF, static_cast<int>(wp), 540, 430);
        return TRUE;
    case WM_NOTIFY: {
        auto* hdr = reinterpret_cast<NMHDR*>(lp);
        if (hdr->code == TTN_NEEDTEXTA) {
            ToolbarTipText(hdr);
            return 0;
        }
        break;
    }
    case WM_HELP:
        // F1 on a menu entry arrives with another context type and opens no page, but counts as
        // handled all the same.
        if (reinterpret_cast<HELPINFO*>(lp)->iContextType == HELPINFO_WINDOW) OpenHelpPage();
        return TRUE;
    case WM_MENUSELECT:
        StatusMenuHelp(wp, lp);
        return 0;
    case WM_PALETTECHANGED:
        OnPaletteChanged(hwnd, reinterpret_cast<HWND>(wp));
        return 0;
    case WM_MOUSEWHEEL:
        // Forwarded under a message of its own. The main window answers UM_MOUSEWHEEL_FWD without
        // passing it on, so the wheel can't go round in circles if it is itself the target. With
        // no target the turn is dropped.
        if (UiWnd target = KeyTargetWnd()) SendMessageA(static_cast<HWND>(target), UM_MOUSEWHEEL_FWD, wp, lp);
        return 0;
    case WM_COMMAND:
        // The low word is the command id. The high word, which tells a menu from an accelerator,
        // is ignored, so both run the same command.
        RunCommand(LOWORD(wp), lp, hwnd);
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_SYSCOMMAND:
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
        // A key that isn't taken goes on to DefWindowProcA, which keeps the standard Alt, menu and
        // system commands working.
        if (OnMainKey(msg, wp, lp) == KeyAnswer::Taken) return 0;
        break;
    case UM_LAYOUT_WND_ACTIVE:
        OnLayoutWndActive(static_cast<int>(wp), reinterpret_cast<HWND>(lp));
        break;
    case UM_MOUSEWHEEL_FWD:
        return MouseWheelFwdAnswer();
    case UM_FLOAT_WND_ACTIVE:
        OnFloatWndActive(wp == 1, reinterpret_cast<HWND>(lp));
        break;
    case UM_MAIN_CAN_ACTIVATE:
    case UM_ELEMENT_CAN_ACTIVATE:
        return MainCanActivate();
    case UM_CAN_ACTIVATE:
        return PopupCanActivate(reinterpret_cast<HWND>(lp));
    case UM_FLOAT_WND_CLOSING:
        OnFloatWndClosing(reinterpret_cast<HWND>(lp));
        break;
    case UM_LAYOUT_WND_CLOSING:
        OnLayoutWndClosing(reinterpret_cast<HWND>(lp));
        break;
    case UM_POPUP_OPEN:
        OnPopupOpen(reinterpret_cast<HWND>(lp));
        // wp 1 asks for the popup to be flashed as well as registered.
        if (wp == 1) FlashWindow(reinterpret_cast<HWND>(lp), TRUE);
        break;
    case UM_POPUP_CLOSE:
        OnPopupClose();
        break;
    case UM_TOGGLE_BRIKIND:
    case UM_TOGGLE_BRIKIND_D:
    case UM_TOGGLE_BRIKIND_T:
        RunCommand(BrikIndCommand(msg), lp, hwnd);
        break;
    case UM_CREATE_IN_ELEMENT:
        return reinterpret_cast<LRESULT>(CreateSpecialContent(reinterpret_cast<HWND>(lp), static_cast<int>(wp)));
    case UM_SHOW_ZODURODIZ:
        OnShowZoduRodiz(hwnd);
        break;
    case UM_DATA_CHANGED:
        OnDataChanged();
        break;
    case UM_LAYOUT_REBUILT:
        OnLayoutRebuilt();
        break;
    case UM_KILL_TIMER:
        KillTimer(hwnd, wp);
        break;
    case UM_IMPORT_ARRIVED:
        OnImportArrived();
        break;
    case UM_EXIT_NO_SAVE:
        // Cleared first, because DestroyWindow runs OnMainDestroy before it returns.
        gGemVedAfslut = 0;
        DestroyWindow(hwnd);
        return 0;
    case UM_MV_IMPORT_ARRIVED:
        OnMvImportArrived();
        break;
    case UM_MENU_INIT_DONE:
        OnMenuInitDone(hwnd, reinterpret_cast<MenuInitState*>(lp));
        return 0;
    case UM_TAKE_FOCUS:
        SetFocus(hwnd);
        break;
    case UM_KEYS_PENDING:
        if (!TestQueriesAnswered()) break;
        // A key posted to a window (rather than typed) waits as a posted message.
        return HIWORD(GetQueueStatus(QS_KEY | QS_POSTMESSAGE)) != 0 ? 1 : 0;
    case UM_TEST_WIRING:
        if (!TestQueriesAnswered()) break;
        return SkrivWiringReport(gDataSti + "log\\wiring.txt") ? 1 : 0;
    default:
        break;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

// Paints the background and the two words to fit the window's present size. The font must be
// selected before the words are measured, since their placing depends on the measured sizes.
void DesktopPaint(HWND desktop, HDC dc)
{
    RECT rc;
    GetClientRect(desktop, &rc);
    const int w = rc.right, h = rc.bottom;
    if (w <= 0 || h <= 0) return;
    // Drawn off screen and copied in one step, so the words never flicker.
    HDC mem = CreateCompatibleDC(dc);
    // Made from the window's DC: a new memory DC holds a monochrome bitmap, and one compatible
    // with it would lose the colours.
    HBITMAP bmp = CreateCompatibleBitmap(dc, w, h);
    HGDIOBJ oldBmp = SelectObject(mem, bmp);
    HBRUSH bg = CreateSolidBrush(RGB(210, 210, 255));
    FillRect(mem, &rc, bg);
    // Can be deleted at once, as the brush was passed to FillRect and not selected into the DC.
    DeleteObject(bg);
    HFONT font = CreateFontA(DesktopFontHeight(w, h), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
    HGDIOBJ oldFont = SelectObject(mem, font);
    SIZE s1{}, s2{};
    GetTextExtentPoint32A(mem, "KARV", 4, &s1);
    GetTextExtentPoint32A(mem, "skema", 5, &s2);
    DesktopWords d = PlaceDesktopWords(w, h, s1.cx, s1.cy, s2.cx, s2.cy);
    SetBkMode(mem, TRANSPARENT);
    SetTextColor(mem, RGB(200, 200, 245));
    TextOutA(mem, d.x1, d.y1, "KARV", 4);
    TextOutA(mem, d.x2, d.y2, "skema", 5);
    BitBlt(dc, 0, 0, w, h, mem, 0, 0, SRCCOPY);
    // The old objects go back first, because a font or bitmap must not be deleted while it is
    // selected into a DC.
    SelectObject(mem, oldFont);
    DeleteObject(font);
    SelectObject(mem, oldBmp);
    DeleteObject(bmp);
    DeleteDC(mem);
}

LRESULT CALLBACK DesktopWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_SIZE:
        // Minimised work windows keep their row along the desktop's bottom edge.
        ArrangeMinimized();
        // The whole desktop is repainted, since the size and place of the words depend on the
        // window's size.
        InvalidateRect(hwnd, nullptr, FALSE);
        break;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        DesktopPaint(hwnd, dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    // DesktopPaint copies over the whole client area, so erasing would just add flicker.
    case WM_ERASEBKGND:
        return 0;
    case UM_DESKTOP_RECALC:
        CalcDesktopArea(true);
        PlaceDesktop();
        // Changes the stacking order alone: with both flags set, the zeros for place and size are
        // ignored.
        SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        return 0;
    case UM_WND_ACTIVATED:
        // wp and lp pass through unchanged under another message; the main window reads wp 1 as
        // activated and lp as the window.
        SendMessageA(gHwndMain, UM_FLOAT_WND_ACTIVE, wp, lp);
        break;
    case UM_CAN_ACTIVATE:
        // The desktop doesn't decide for itself but returns the main window's answer.
        return SendMessageA(gHwndMain, UM_MAIN_CAN_ACTIVATE, 0, 0);
    case UM_TOGGLE_BRIKIND:
    case UM_TOGGLE_BRIKIND_D:
    case UM_TOGGLE_BRIKIND_T:
        // Sent on unchanged; the main window turns the message into its command through
        // BrikIndCommand.
        SendMessageA(gHwndMain, msg, wp, lp);
        break;
    default:
        break;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

// The order matters: WM_CREATE registers the commands inside the first CreateWindowExA, the
// toolbar is then filled and greyed by them, and the desktop comes last because its place depends
// on the bars. False means that one of the two windows could not be created.
bool CreateMainAndDesktop(int showCmd)
{
    (void)showCmd;   // the main window is always shown maximised
    HWND main = CreateWindowExA(0, "MainWndClass", MainWindowTitle().c_str(),
                                WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, gHinstance, nullptr);
    if (!main) return false;
    gHwndMain = main;
    if (gSuperKarv)
        SetClassLongPtrA(main, GCLP_HICON, reinterpret_cast<LONG_PTR>(LoadIconA(gHinstance, RES_ICON_SUPER)));
    CreateTooltip(main, gHinstance);
    if (CreateToolbar(main, gHinstance)) AddToolbarButtons();
    // Sends WM_SIZE while gHwndDesktop is still null; the bars and sections are laid out then,
    // which is why the call below needs no fitting.
    ShowWindow(main, SW_SHOWMAXIMIZED);
    UpdateWindow(main);
    CalcDesktopArea(false);
    gHwndDesktop = CreateWindowExA(0, "DesktopWndClass", "", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                                   gDeskOmraade.left, gDeskOmraade.top, gDeskOmraade.right - gDeskOmraade.left + 1,
                                   gDeskOmraade.bottom - gDeskOmraade.top + 1, main, nullptr, gHinstance, nullptr);
    if (!gHwndDesktop) return false;
    // The desktop is created hidden and shown here, once gHwndDesktop has been checked.
    ShowWindow(gHwndDesktop, SW_SHOW);
    UpdateWindow(gHwndDesktop);
    return true;
}
