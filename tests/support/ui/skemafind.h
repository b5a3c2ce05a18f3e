// Window tests of the real program: waiting for a schedule window found by the command that
// opened it (skemavinduer.h), and keys typed at the foreground window with their modifiers.
#pragma once

#include <windows.h>

#include <vector>

#include "support/ui/karvprocess.h"
#include "support/ui/skemavinduer.h"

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
}
