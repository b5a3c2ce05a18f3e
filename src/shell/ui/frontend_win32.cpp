/*
 * Implements the program's user-interface tables with Win32 calls: message boxes, window messages,
 * a wait dialog, a save dialog and the opening of files. InstallWin32FrontEnd registers the two
 * tables, and the rest of the program reaches these functions through them. The wait dialog runs
 * on a second thread with its own modal loop, so it keeps moving while the caller works. Caller
 * and dialog share gProgress.Dlg: WaitShow starts the thread and waits for the handle, the other
 * wait functions send messages to it, and WaitClose ends the thread and clears it.
 */
#include "shell/ui/frontend_win32.h"

#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

#include "exchange/ui/serverwnd.h"
#include "platform/fileui.h"
#include "platform/frontend.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "platform/testqueries.h"
#include "platform/threads.h"
#include "resources/karv_res.h"
#include "shell/ui/mainwnd.h"
#include "shell/ui/statusbar.h"

namespace {

// Stays 0 until InstallWin32FrontEnd runs; until then VisBox treats each caller as being on
// another thread.
DWORD gUiTraad = 0;

// The wait dialog: the starter fills in nothing; the dialog writes its window.
struct ProgressRec {
    // Has three states: null when no dialog is up, HWND_MESSAGE when the dialog could not be
    // created, otherwise the live window. It is atomic because the dialog's thread writes it while
    // the starter polls it.
    std::atomic<HWND> Dlg{nullptr};
};
ProgressRec gProgress;
std::thread gProgressTraad;
constexpr UINT UM_PROGRESS_END = WM_APP + 1;

UINT ButtonFlags(UiButtons b)
{
    switch (b) {
    case UiButtons::OkCancel: return MB_OKCANCEL;
    case UiButtons::YesNo: return MB_YESNO;
    case UiButtons::YesNoCancel: return MB_YESNOCANCEL;
    case UiButtons::RetryCancel: return MB_RETRYCANCEL;
    case UiButtons::Ok:
    default: return MB_OK;
    }
}

UINT IconFlags(UiIcon i)
{
    switch (i) {
    case UiIcon::Error: return MB_ICONERROR;
    case UiIcon::Warning: return MB_ICONWARNING;
    case UiIcon::Info: return MB_ICONINFORMATION;
    case UiIcon::Question: return MB_ICONQUESTION;
    case UiIcon::None:
    default: return 0;
    }
}

// The MB_DEFBUTTONn flag of a default button: its place among the box's buttons.
UINT DefaultFlag(UiButtons buttons, UiAnswer dflt)
{
    // Places count from 1 in the order the box shows its buttons. A default that the box does not
    // have falls back to the first button.
    int place = 1;
    switch (buttons) {
    case UiButtons::OkCancel: place = dflt == UiAnswer::Cancel ? 2 : 1; break;
    case UiButtons::YesNo: place = dflt == UiAnswer::No ? 2 : 1; break;
    // For YesNoCancel, No gives place 2 and MB_DEFBUTTON2, Cancel gives place 3 and MB_DEFBUTTON3,
    // and the rest give place 1.
    case UiButtons::YesNoCancel: place = dflt == UiAnswer::No ? 2 : dflt == UiAnswer::Cancel ? 3 : 1; break;
    case UiButtons::RetryCancel: place = dflt == UiAnswer::Cancel ? 2 : 1; break;
    case UiButtons::Ok:
    default: break;
    }
    return place == 3 ? MB_DEFBUTTON3 : place == 2 ? MB_DEFBUTTON2 : MB_DEFBUTTON1;
}

// The box on the user-interface thread once the main window is shown: owned by it, or without
// an owner window and then keeping the thread's windows disabled while it waits. Boxes before
// the main window, and from other threads, are system modal without an owner.
UiAnswer VisBox(const char* caption, const char* text, UiButtons buttons, UiIcon icon, UiAnswer dflt, UiOwner ejer)
{
    HWND owner = nullptr;
    UINT modal = MB_SYSTEMMODAL;
    // All four conditions must hold before the main window can own the box; a hidden or destroyed
    // owner would not do.
    if (GetCurrentThreadId() == gUiTraad && gHwndMain && IsWindow(gHwndMain) && IsWindowVisible(gHwndMain)) {
        owner = ejer == UiOwner::Main ? gHwndMain : nullptr;
        modal = ejer == UiOwner::Main ? MB_APPLMODAL : MB_TASKMODAL;
    }
    int r = MessageBoxA(owner, text ? text : "", caption ? caption : "",
                        ButtonFlags(buttons) | IconFlags(icon) | DefaultFlag(buttons, dflt) | modal);
    switch (r) {
    case IDYES: return UiAnswer::Yes;
    case IDNO: return UiAnswer::No;
    case IDRETRY: return UiAnswer::Retry;
    case IDOK: return UiAnswer::Ok;
    case IDCANCEL:
    // A failed MessageBoxA returns 0 and lands here too, so callers get Cancel, or Ok where that
    // is the sole button.
    default: return buttons == UiButtons::Ok ? UiAnswer::Ok : UiAnswer::Cancel;
    }
}

UiAnswer AskDefault(const char* caption, const char* text, UiButtons buttons, UiIcon icon, UiAnswer dflt)
{
    return VisBox(caption, text, buttons, icon, dflt, UiOwner::Main);
}

UiAnswer AskNoOwner(const char* caption, const char* text, UiButtons buttons, UiIcon icon, UiAnswer dflt)
{
    return VisBox(caption, text, buttons, icon, dflt, UiOwner::None);
}

UiAnswer Ask(const char* caption, const char* text, UiButtons buttons, UiIcon icon)
{
    // The default is the first button of each set: Yes, Retry or Ok.
    return AskDefault(caption, text, buttons, icon, buttons == UiButtons::YesNo || buttons == UiButtons::YesNoCancel
                                                        ? UiAnswer::Yes
                                                        : buttons == UiButtons::RetryCancel ? UiAnswer::Retry : UiAnswer::Ok);
}

intptr_t Send(UiWnd wnd, unsigned msg, uintptr_t wp, intptr_t lp)
{
    HWND h = static_cast<HWND>(wnd);
    // Waits for the window to handle the message. A null or destroyed window gives 0, which a
    // caller cannot tell from a real answer of 0.
    return h && IsWindow(h) ? SendMessageA(h, msg, wp, lp) : 0;
}

bool Post(UiWnd wnd, unsigned msg, uintptr_t wp, intptr_t lp)
{
    HWND h = static_cast<HWND>(wnd);
    // Returns at once, so whatever lp points to must still be valid when the message is handled
    // later.
    return h && PostMessageA(h, msg, wp, lp);
}

UiWnd Window(UiTarget t)
{
    switch (t) {
    case UiTarget::Main: return gHwndMain;
    case UiTarget::Desktop: return gHwndDesktop;
    case UiTarget::Server: return gHwndServer;
    case UiTarget::DatePane: return gHwndDato;
    case UiTarget::StudentContact: return gHwndMvKontakt;
    case UiTarget::RestoreErrorPane: return gHwndGenFejlLog;
    default: return nullptr;
    }
}

INT_PTR CALLBACK ProgressDlgProc(HWND dlg, UINT msg, WPARAM, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG: {
        SetFocus(dlg);
        RECT rc;
        GetClientRect(dlg, &rc);
        HWND text = GetDlgItem(dlg, IDC_VENT_TEKST);
        HWND bar = GetDlgItem(dlg, IDC_VENT_PROGRESS);
        MoveWindow(text, 40, 10, rc.right - 80, 20, FALSE);
        MoveWindow(bar, 10, 30, rc.right - 20, 20, FALSE);
        ShowWindow(text, SW_SHOW);
        ShowWindow(bar, SW_SHOW);
        // The marquee style has to be on the bar before PBM_SETMARQUEE can start the animation.
        SetWindowLongPtrA(bar, GWL_STYLE, GetWindowLongPtrA(bar, GWL_STYLE) | PBS_MARQUEE);
        SendMessageA(bar, PBM_SETMARQUEE, TRUE, 30);
        auto* rec = reinterpret_cast<ProgressRec*>(lp);
        SetWindowLongPtrA(dlg, DWLP_USER, lp);
        // Published last: the starter goes on as soon as this is set, and by then the controls are
        // placed and the bar is running.
        rec->Dlg = dlg;
        // FALSE keeps the system from moving the focus that was set above.
        return FALSE;
    }
    case UM_PROGRESS_TITLE:
        // The text is the sender's own memory. That works because these messages are sent, not
        // posted, so the sender waits until the text has been copied to the window.
        SetWindowTextA(dlg, reinterpret_cast<const char*>(lp));
        return TRUE;
    case UM_PROGRESS_TEXT:
        SetDlgItemTextA(dlg, IDC_VENT_TEKST, reinterpret_cast<const char*>(lp));
        return TRUE;
    case UM_PROGRESS_END:
        // EndDialog must run on the dialog's own thread, which is why WaitClose asks for it with a
        // message.
        EndDialog(dlg, 0);
        return TRUE;
    default:
        return FALSE;
    }
}

void ProgressThread(ProgressRec* rec)
{
    const ThreadKeptScope kept;   // nothing kept outlives the thread
    // DialogBoxParamA stays here for the dialog's whole life and returns -1 if it could not be
    // created.
    if (DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_VENT), nullptr, ProgressDlgProc,
                        reinterpret_cast<LPARAM>(rec)) == -1)
        rec->Dlg = HWND_MESSAGE;   // no dialog: the starter must not wait for ever
}

void WaitShow(const char* text)
{
    // A dialog that is already up is reused, so repeated calls just change its text.
    if (!gProgress.Dlg.load()) {
        // Assigning to a std::thread that is still joinable terminates the program, so an earlier
        // thread is joined first.
        if (gProgressTraad.joinable()) gProgressTraad.join();
        gProgressTraad = std::thread(ProgressThread, &gProgress);
        while (!gProgress.Dlg.load()) SleepMs(50);
    }
    HWND dlg = gProgress.Dlg.load();
    if (dlg == HWND_MESSAGE || !text) return;
    // Compares the first six characters only, so "GEMMER data" also changes the title. Other texts
    // leave the title as it is.
    if (std::strncmp(text, "GEMMER", 6) == 0) SendMessageA(dlg, UM_PROGRESS_TITLE, 0, reinterpret_cast<LPARAM>("Gemmer"));
    if (std::strncmp(text, "HENTER", 6) == 0) SendMessageA(dlg, UM_PROGRESS_TITLE, 0, reinterpret_cast<LPARAM>("HENTER"));
    SendMessageA(dlg, UM_PROGRESS_TEXT, 0, reinterpret_cast<LPARAM>(text));
}

void WaitCaption(const char* caption)
{
    HWND dlg = gProgress.Dlg.load();
    if (dlg && dlg != HWND_MESSAGE && caption) SendMessageA(dlg, UM_PROGRESS_TITLE, 0, reinterpret_cast<LPARAM>(caption));
}

void WaitProgress(int percent)
{
    HWND dlg = gProgress.Dlg.load();
    if (!dlg || dlg == HWND_MESSAGE) return;
    HWND bar = GetDlgItem(dlg, IDC_VENT_PROGRESS);
    // A negative percent means the length is unknown and the bar runs as a marquee; otherwise the
    // marquee is stopped before the position is set.
    if (percent < 0) {
        SendMessageA(bar, PBM_SETMARQUEE, TRUE, 30);
    } else {
        SendMessageA(bar, PBM_SETMARQUEE, FALSE, 0);
        SendMessageA(bar, PBM_SETPOS, static_cast<WPARAM>(percent), 0);
    }
}

// Can be called with no dialog up: nothing is posted, and a thread that is not joinable is
// skipped.
void WaitClose()
{
    HWND dlg = gProgress.Dlg.load();
    if (dlg && dlg != HWND_MESSAGE) PostMessageA(dlg, UM_PROGRESS_END, 0, 0);
    if (gProgressTraad.joinable()) gProgressTraad.join();
    // Cleared only after the join, when the thread can no longer write it; the next WaitShow then
    // starts a new dialog.
    gProgress.Dlg = nullptr;
}

void Beep() { MessageBeep(MB_OK); }

void FrontendOpenWebPage(const char* address)
{
    ShellExecuteA(gHwndMain, "open", address, nullptr, nullptr, SW_SHOWNORMAL);
}

bool SpoergGemFil(const SaveFileQuestion& q, std::string* path)
{
    char fil[MAX_PATH] = {};
    // Cuts a longer proposal to MAX_PATH - 1 characters and always ends it with a null, as the
    // dialog reads its start value from this buffer.
    lstrcpynA(fil, q.proposed.c_str(), MAX_PATH);
    // The filter: its name, its pattern, and the empty pair that ends the list.
    std::string filter = q.filter;
    // Appended as characters because a literal would stop at the first null. The name "Tekst" and
    // pattern "*.txt" become "Tekst\0*.txt\0\0".
    filter += '\0';
    filter += q.pattern;
    filter += '\0';
    filter += '\0';
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.lpstrFilter = filter.c_str();
    ofn.lpstrFile = fil;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrInitialDir = q.folder.empty() ? nullptr : q.folder.c_str();
    ofn.lpstrTitle = q.title.c_str();
    ofn.lpstrDefExt = q.defaultExt.c_str();
    // OFN_NOCHANGEDIR keeps the process's current directory, so relative paths mean the same after
    // the user has browsed elsewhere.
    ofn.Flags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    // Cancel and a dialog error both end here, with *path untouched.
    if (!GetSaveFileNameA(&ofn)) return false;
    *path = fil;
    return true;
}

// A run with the test switch starts no viewer: the file it would open is written to the log.
void AabnFil(const char* path, const char* parameters)
{
    if (TestQueriesAnswered()) {
        LogPrintf("** Info: Åbner %s\n", path);
        return;
    }
    ShellExecuteA(nullptr, "open", path, parameters, nullptr, SW_SHOWNORMAL);
}

// Filled by position, so the order must follow the members of FrontEnd; AskDefault and AskNoOwner
// have the same signature and could be swapped without a compile error.
const FrontEnd kWin32 = {Ask, Send, Post, Window, WaitShow, WaitProgress, WaitClose, Beep, AskDefault, FrontendOpenWebPage,
                         WaitCaption, AskServerLogon, AskNoOwner};
const FileUi kWin32Filer = {SpoergGemFil, AabnFil};

}  // namespace

void InstallWin32FrontEnd()
{
    // Must be called on the thread that will own the main window, since VisBox compares callers
    // with this id.
    gUiTraad = GetCurrentThreadId();
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_BAR_CLASSES | ICC_PROGRESS_CLASS | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    // The tables are handed over by address; they are constants that live as long as the program.
    SetFrontEnd(&kWin32);
    SetFileUi(&kWin32Filer);
}
