#include "support/ui/modal.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "support/ui/wait.h"

namespace {

// The visible dialog owned by the owner, or null.
HWND OwnedDialog(HWND owner)
{
    HWND found = nullptr, h = nullptr;
    while ((h = FindWindowExA(nullptr, h, "#32770", nullptr)))
        if (GetWindow(h, GW_OWNER) == owner && IsWindowVisible(h)) found = h;
    return found;
}

// The visible dialogs of a thread (message boxes included).
std::vector<HWND> ThreadDialogs(DWORD thread)
{
    std::vector<HWND> v;
    EnumThreadWindows(
        thread,
        [](HWND h, LPARAM lp) -> BOOL {
            char cls[16] = "";
            GetClassNameA(h, cls, sizeof cls);
            if (lstrcmpA(cls, "#32770") == 0 && IsWindowVisible(h)) reinterpret_cast<std::vector<HWND>*>(lp)->push_back(h);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&v));
    return v;
}

// Whether the window's thread answers a message within a second.
bool Answers(HWND h) { return SendMessageTimeoutA(h, WM_NULL, 0, 0, SMTO_NORMAL, 1000, nullptr) != 0; }

// A window's caption, asked for with a time limit (its thread may be stuck).
std::string Caption(HWND h)
{
    char t[256] = "";
    SendMessageTimeoutA(h, WM_GETTEXT, sizeof t, LPARAM(t), SMTO_NORMAL, 1000, nullptr);
    return t;
}

// Cancels the dialogs the thread still shows until done is set: each round asks every dialog
// that takes input (the innermost of a nested pair: its owner is disabled) to cancel, and ends
// one that ignored the previous round's request. False when the thread still runs its dialog
// loop after 30 seconds.
bool CancelDialogs(DWORD thread, const std::atomic<bool>& done, std::string& closed)
{
    std::vector<HWND> asked;
    const ULONGLONG end = GetTickCount64() + 30000;
    while (!done && GetTickCount64() < end) {
        for (HWND h : ThreadDialogs(thread)) {
            if (!IsWindowEnabled(h) || !Answers(h)) continue;
            if (closed.find('"' + Caption(h) + '"') == std::string::npos)
                closed += (closed.empty() ? "\"" : ", \"") + Caption(h) + '"';
            bool again = false;
            for (HWND a : asked) again = again || a == h;
            if (again) {
                EndDialog(h, IDCANCEL);
            } else {
                PostMessageA(h, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
                asked.push_back(h);
            }
        }
        WaitUntil([&] { return done.load(); }, 500);
    }
    return done;
}

}  // namespace

HWND WaitDialog(HWND owner)
{
    HWND found = nullptr;
    WaitUntil([&] { return (found = OwnedDialog(owner)) != nullptr; }, 10000);
    return found;
}

INT_PTR RunModal(HWND owner, const std::function<INT_PTR()>& open, const std::function<void(HWND)>& drive)
{
    const DWORD thread = GetCurrentThreadId();
    std::atomic<bool> done{false};
    std::string failure;
    std::thread driver([&] {
        ForgetFailedWait();
        const bool failedBefore = ::testing::Test::HasFailure();
        HWND dlg = nullptr;
        // Stops looking once open() has returned: a dialog that refused to open is no wait.
        WaitUntil([&] { return done || (dlg = OwnedDialog(owner)) != nullptr; }, 10000);
        if (dlg) drive(dlg);
        if (done) return;
        std::string why;
        if (!dlg)
            why = "no dialog owned by \"" + Caption(owner) + "\" appeared in 10000 ms";
        else if (!LastFailedWait().empty())
            why = "its driver returned early: the wait at " + LastFailedWait() + " ran out";
        else if (!failedBefore && ::testing::Test::HasFailure())
            why = "its driver returned after a failed check";
        // A driver that did its part has posted the dialog's last click: the dialog gets a while
        // to act on it and close.
        if (why.empty() && WaitUntil([&] { return done.load(); }, 20000)) return;
        if (why.empty()) why = "it was still open 20000 ms after its driver returned";
        std::string closed;
        const bool ended = CancelDialogs(thread, done, closed);
        failure = "the modal dialog did not end: " + why + (closed.empty() ? "" : "; cancelled " + closed);
        if (!ended) {
            // The dialog's thread is stuck: the test program would wait until the test run's
            // time limit. It ends now with the reason.
            std::fprintf(stderr, "%s; the dialog loop still runs after cancelling: the test program ends\n",
                         failure.c_str());
            std::fflush(stderr);
            TerminateProcess(GetCurrentProcess(), 3);
        }
    });
    const INT_PTR r = open();
    done = true;
    driver.join();
    if (!failure.empty()) ADD_FAILURE() << failure;
    return r;
}
