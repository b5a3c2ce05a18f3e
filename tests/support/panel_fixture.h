// What the information-panel tests share: the delivered column layouts and a staff member's
// holiday tally cell, both put back when the test ends.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/switchfield.h"
#include "store/period.h"
#include "store/tally/medtal.h"

// Loads the delivered KarvSwt.ini of the source tree in place of any layouts.
inline void LoadDeliveredLayouts()
{
    SwtFreeAll();
    const char* src = std::getenv("KARV_SOURCE_DIR");
    ASSERT_TRUE(src);
    int section = 0;
    ASSERT_GE(SwtReadLayoutFile(std::string(src) + "/src/resources/ini/KarvSwt.ini", &section), 0);
}

// A holiday tally with one filled cell: the staff member's holiday year of the date.
class FerieCelleScope {
public:
    FerieCelleScope(uint32_t meda, int ferieAar, const MedTalFerieCelle& celle)
        : celler_(size_t(meda + 1) * size_t(gAntalFerieAar + 1)), gemt_(MedTalFerieTab), gemtAntal_(MedTalFerieMedaAntal)
    {
        celler_[size_t(meda) * size_t(gAntalFerieAar + 1) + size_t(ferieAar)] = celle;
        MedTalFerieTab = celler_.data();
        MedTalFerieMedaAntal = meda + 1;
    }
    ~FerieCelleScope()
    {
        MedTalFerieTab = gemt_;
        MedTalFerieMedaAntal = gemtAntal_;
    }
    FerieCelleScope(const FerieCelleScope&) = delete;
    FerieCelleScope& operator=(const FerieCelleScope&) = delete;

private:
    std::vector<MedTalFerieCelle> celler_;
    MedTalFerieCelle* gemt_;
    uint32_t gemtAntal_;
};
