// The schedule windows of the real program seen from outside: found by their command id,
// asked through messages, driven by keys sent to the main window, their cells pane found.
// Windows tests only.
#pragma once

#include <windows.h>

#include "support/ui/karvprocess.h"
#include "support/ui/skemafind.h"

inline HWND VentVindue(HWND main, int id)
{
    return Karv::WaitFor([&] { return SkemaVindue(main, id); }, 20000);
}

inline LRESULT Spoerg(HWND w, UINT msg, WPARAM wp = 0, LPARAM lp = 0)
{
    DWORD_PTR r = 0;
    SendMessageTimeoutA(w, msg, wp, lp, SMTO_NORMAL, 20000, &r);
    return LRESULT(r);
}

// A key pressed and let go on the main window, which hands it to the active work window.
inline void Tast(HWND main, WPARAM vk)
{
    Spoerg(main, WM_KEYDOWN, vk, 1);
    Spoerg(main, WM_KEYUP, vk, LPARAM(0xC0000001));
}

// The largest flat pane of a schedule window: its cells.
inline HWND Celler(HWND w)
{
    HWND best = nullptr;
    long areal = 0;
    for (HWND c = GetWindow(w, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        char cls[64] = {};
        GetClassNameA(c, cls, sizeof cls);
        RECT r;
        GetClientRect(c, &r);
        if (lstrcmpA(cls, "DummyWndClass") == 0 && long(r.right) * r.bottom > areal) {
            areal = long(r.right) * r.bottom;
            best = c;
        }
    }
    return best;
}
