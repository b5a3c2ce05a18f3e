// The dates around a date for which a date-dependent look-up gives the same answer. A look-up
// handed a span narrows it by every comparison of the date it makes, so that a caller may keep
// the answer for every date inside the span (the data unchanged).
#pragma once

#include <cstdint>

struct DatoSpan {
    uint32_t fra = 0;
    uint32_t til = UINT32_MAX;

    // The look-up asked whether dato < graense.
    void Foer(uint32_t dato, uint32_t graense)
    {
        if (dato < graense) {
            if (graense - 1 < til) til = graense - 1;
        } else if (graense > fra) {
            fra = graense;
        }
    }
    // The look-up asked whether dato > graense.
    void Efter(uint32_t dato, uint32_t graense)
    {
        if (dato > graense) {
            if (graense + 1 > fra) fra = graense + 1;
        } else if (graense < til) {
            til = graense;
        }
    }
    bool Har(uint32_t dato) const { return dato >= fra && dato <= til; }
};
