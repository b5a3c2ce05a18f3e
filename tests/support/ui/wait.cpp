/*
 * Lets a window test wait for a condition while its own thread goes on handling messages.
 * WaitUntil pumps, looks at the condition and sleeps until a message or a short pause ends.
 * SendInputAndWait builds on it: thread hooks count the keys and buttons taken, and the wait ends
 * when the count reaches the number sent. The input helpers at the end all go through it.
 */
#include "support/ui/wait.h"

#include <algorithm>
#include <cstring>

void PumpMessages()
{
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
}

namespace {
thread_local std::string tFailedWait;
}

std::string LastFailedWait() { return tFailedWait; }
void ForgetFailedWait() { tFailedWait.clear(); }

bool WaitUntil(const std::function<bool()>& cond, int ms, const char* file, int line)
{
    const ULONGLONG start = GetTickCount64();
    const ULONGLONG end = start + ULONGLONG(ms);
    for (;;) {
        PumpMessages();
        // Looked at before the deadline is checked, so even a wait of 0 ms gets one try.
        if (cond()) return true;
        const ULONGLONG now = GetTickCount64();
        if (now >= end) {
            const char* slash = file ? std::strrchr(file, '/') : nullptr;
            const char* back = file ? std::strrchr(file, '\\') : nullptr;
            // Keeps what follows the last separator of either kind, so "ui/a.cpp" and "ui\a.cpp"
            // both give "a.cpp".
            const char* name = back > slash ? back + 1 : slash ? slash + 1 : file ? file : "?";
            tFailedWait = std::string(name) + ":" + std::to_string(line) + " (" + std::to_string(ms) + " ms)";
            return false;
        }
        // Wakes for the next message, or after a short while for conditions outside this
        // thread (a file, another process's window): each look is a few calls to the window
        // server under Wine, so a wait that has lasted looks less often (a fifth of the time
        // waited so far, 20 to 50 ms).
        const ULONGLONG pause = std::min<ULONGLONG>(50, std::max<ULONGLONG>(20, (now - start) / 5));
        // The pause is cut to the time left, so the wait does not sleep past its deadline. After
        // 150 ms it is 30 ms.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, DWORD(std::min(end - now, pause)), QS_ALLINPUT);
    }
}

namespace {

// Key and button messages this thread has taken from its input, counted by thread hooks.
int gTaken = 0;

LRESULT CALLBACK KeyboardHook(int code, WPARAM wp, LPARAM lp)
{
    // A message that is only peeked at comes with another code, so each is counted once, when it
    // is removed.
    if (code == HC_ACTION) ++gTaken;
    return CallNextHookEx(nullptr, code, wp, lp);
}

bool IsButtonMessage(WPARAM msg)
{
    // Mouse moves reach the hook too and must not count. A second quick press may come as a double
    // click, and one on a caption as an NC message.
    switch (msg) {
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_MBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN: case WM_NCLBUTTONUP: case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN: case WM_NCRBUTTONUP: case WM_NCRBUTTONDBLCLK:
    case WM_NCMBUTTONDOWN: case WM_NCMBUTTONUP: case WM_NCMBUTTONDBLCLK:
        return true;
    default:
        return false;
    }
}

LRESULT CALLBACK MouseHook(int code, WPARAM wp, LPARAM lp)
{
    if (code == HC_ACTION && IsButtonMessage(wp)) ++gTaken;
    return CallNextHookEx(nullptr, code, wp, lp);
}

void InstallHooks()
{
    static thread_local bool installed = false;
    if (installed) return;
    installed = true;
    SetWindowsHookExA(WH_KEYBOARD, KeyboardHook, nullptr, GetCurrentThreadId());
    SetWindowsHookExA(WH_MOUSE, MouseHook, nullptr, GetCurrentThreadId());
}

bool IsKeyOrButton(const INPUT& in)
{
    // Must come first: ki and mi share memory, so the mouse flags mean nothing for a key.
    if (in.type == INPUT_KEYBOARD) return true;
    return (in.mi.dwFlags & (MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_LEFTUP | MOUSEEVENTF_RIGHTDOWN |
                             MOUSEEVENTF_RIGHTUP | MOUSEEVENTF_MIDDLEDOWN | MOUSEEVENTF_MIDDLEUP)) != 0;
}

}  // namespace

bool SendInputAndWait(const std::vector<INPUT>& events, int ms)
{
    InstallHooks();
    // Takes older input before the count is reset, so that it is not mistaken for the events sent
    // here.
    PumpMessages();
    int expected = 0;
    for (const INPUT& in : events) expected += IsKeyOrButton(in) ? 1 : 0;
    gTaken = 0;
    std::vector<INPUT> copy = events;
    if (SendInput(UINT(copy.size()), copy.data(), sizeof(INPUT)) != copy.size()) return false;
    return WaitUntil([&] { return gTaken >= expected; }, ms);
}

INPUT KeyEvent(WORD vk, bool up)
{
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return in;
}

INPUT MouseEvent(DWORD flags, POINT p)
{
    INPUT in{};
    in.type = INPUT_MOUSE;
    // Absolute coordinates run from 0 to 65535 across the main screen: at width 1920, x 960
    // becomes 32785 and x 1919 becomes 65535.
    in.mi.dx = MulDiv(p.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    in.mi.dy = MulDiv(p.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    in.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE;
    return in;
}

bool SendKey(WORD vk, bool up) { return SendInputAndWait({KeyEvent(vk, up)}); }

bool ClickAt(POINT screen)
{
    return SendInputAndWait({MouseEvent(MOUSEEVENTF_MOVE, screen), MouseEvent(MOUSEEVENTF_LEFTDOWN, screen),
                             MouseEvent(MOUSEEVENTF_LEFTUP, screen)});
}
