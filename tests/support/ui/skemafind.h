// Window tests of the real program: a window found by its class and the command that opened it
// (a schedule window by its command), and keys typed at the foreground window with their modifiers.
#pragma once

#include <windows.h>

#include <vector>

#include "support/ui/karvprocess.h"

namespace skemafind_detail {
struct KlasseFund {
    DWORD pid;
    const char* cls;
    int id;
    HWND found;
    bool skjulte = false;   // a hidden window counts too
};

inline BOOL CALLBACK FindKlasse(HWND h, LPARAM lp)
{
    auto* f = reinterpret_cast<KlasseFund*>(lp);
    // The class first: each question about another process's window is a call to the window
    // server under Wine, and most windows are of another class.
    char cls[64] = {};
    GetClassNameA(h, cls, sizeof cls);
    if (lstrcmpA(cls, f->cls) != 0) return TRUE;
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    if (pid == f->pid && (f->id == 0 || GetDlgCtrlID(h) == f->id) && (f->skjulte || IsWindowVisible(h))) {
        f->found = h;
        return FALSE;
    }
    return TRUE;
}

struct KlasseAlle {
    DWORD pid;
    const char* cls;
    int id;
    std::vector<HWND> found;
    bool skjulte = false;   // hidden windows count too
};

inline BOOL CALLBACK FindAlle(HWND h, LPARAM lp)
{
    auto* f = reinterpret_cast<KlasseAlle*>(lp);
    KlasseFund en{f->pid, f->cls, f->id, nullptr, f->skjulte};
    FindKlasse(h, reinterpret_cast<LPARAM>(&en));
    if (en.found) f->found.push_back(h);
    return TRUE;
}
}  // namespace skemafind_detail

// A visible window of the class (and, unless id is 0, of that command) in the program's main
// window; null when none.
inline HWND KlasseVindue(HWND main, const char* cls, int id = 0)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(main, &pid);
    skemafind_detail::KlasseFund f{pid, cls, id, nullptr};
    EnumChildWindows(main, skemafind_detail::FindKlasse, reinterpret_cast<LPARAM>(&f));
    return f.found;
}

// Every visible window of the class (and, unless id is 0, of that command) in the program's main
// window, in the order of the window tree.
inline std::vector<HWND> KlasseVinduer(HWND main, const char* cls, int id = 0)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(main, &pid);
    skemafind_detail::KlasseAlle f{pid, cls, id, {}};
    EnumChildWindows(main, skemafind_detail::FindAlle, reinterpret_cast<LPARAM>(&f));
    return f.found;
}

// A window of the class (and, unless id is 0, of that command) in the program's main window,
// shown or hidden: for a check that a window is gone (a hidden one is not); null when none.
inline HWND KlasseVindueSkjultMed(HWND main, const char* cls, int id = 0)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(main, &pid);
    skemafind_detail::KlasseFund f{pid, cls, id, nullptr, true};
    EnumChildWindows(main, skemafind_detail::FindKlasse, reinterpret_cast<LPARAM>(&f));
    return f.found;
}

// Every window of the class (and, unless id is 0, of that command) in the program's main
// window, shown or hidden, in the order of the window tree.
inline std::vector<HWND> KlasseVinduerSkjultMed(HWND main, const char* cls, int id = 0)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(main, &pid);
    skemafind_detail::KlasseAlle f{pid, cls, id, {}, true};
    EnumChildWindows(main, skemafind_detail::FindAlle, reinterpret_cast<LPARAM>(&f));
    return f.found;
}

// A visible top-level window of the class on the thread of the program's main window (the kit's
// edit boxes); null when none.
inline HWND TraadVindue(HWND main, const char* cls)
{
    DWORD pid = 0;
    const DWORD traad = GetWindowThreadProcessId(main, &pid);
    skemafind_detail::KlasseFund f{pid, cls, 0, nullptr};
    EnumThreadWindows(traad, skemafind_detail::FindKlasse, reinterpret_cast<LPARAM>(&f));
    return f.found;
}

// KlasseVindue once it is there (at most ms milliseconds).
inline HWND VentKlasseVindue(HWND main, const char* cls, int id = 0, int ms = 20000)
{
    return Karv::WaitFor([&] { return KlasseVindue(main, cls, id); }, ms);
}

// The visible schedule window of a command in the program's main window; null when none.
inline HWND SkemaVindue(HWND main, int id) { return KlasseVindue(main, "SkemaWndClass", id); }

// SkemaVindue once it is there (at most ms milliseconds).
inline HWND VentSkemaVindue(HWND main, int id, int ms = 20000)
{
    return Karv::WaitFor([&] { return SkemaVindue(main, id); }, ms);
}

// A key pressed and let go at the foreground window, with Ctrl, Alt and Shift held around it.
inline void TastInput(WORD vk, bool ctrl = false, bool alt = false, bool shift = false)
{
    std::vector<INPUT> in;
    auto tast = [&](WORD k, bool op) {
        INPUT i{};
        i.type = INPUT_KEYBOARD;
        i.ki.wVk = k;
        i.ki.dwFlags = op ? KEYEVENTF_KEYUP : 0;
        in.push_back(i);
    };
    if (ctrl) tast(VK_CONTROL, false);
    if (alt) tast(VK_MENU, false);
    if (shift) tast(VK_SHIFT, false);
    tast(vk, false);
    tast(vk, true);
    if (shift) tast(VK_SHIFT, true);
    if (alt) tast(VK_MENU, true);
    if (ctrl) tast(VK_CONTROL, true);
    SendInput(UINT(in.size()), in.data(), sizeof(INPUT));
    // The keys go to the foreground window's thread: wait until it has read them, so that a
    // message sent next does not find a modifier still held.
    HWND f = GetForegroundWindow();
    DWORD pid = 0;
    if (f && GetWindowThreadProcessId(f, &pid) && pid != GetCurrentProcessId()) Karv::KeysRead(GetAncestor(f, GA_ROOTOWNER), 10000);
}
