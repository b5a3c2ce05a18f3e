// What the benchmarks of the real program under Wine share: the median of their rounds, and the
// program closed at the end of a round without the question about unsaved changes counting.
#pragma once

#include <windows.h>

#include <algorithm>
#include <vector>

#include "support/ui/karvprocess.h"

inline double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Closes the program's main window; a question about unsaved changes is answered No.
inline void LukUdenAtGemme(Karv& k, HWND main)
{
    PostMessageA(main, WM_CLOSE, 0, 0);
    if (k.WaitExit(60000) != 0) {
        const Box b = k.WaitBox(5000);
        if (b.hwnd) Karv::Answer(b, IDNO);
        k.WaitExit(30000);
    }
}
