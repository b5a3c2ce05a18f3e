// The exam-norm defaults a correction-work entry starts from.
#include "planning/plancell.h"

#include <gtest/gtest.h>

#include "store/tally/tally_fixture.h"

namespace {

using talfix::Ny;

class PlanCell : public talfix::TallyTest {};

// The first live entry of the subject whose dates meet the group's gives what it has above 0.
TEST_F(PlanCell, ExamNormDefaults)
{
    const uint32_t g = Ny(gTabDef_ffpg, gTabData_ffpg, {{"Fradato", 20240812u}, {"Tildato", 20241013u}}, 0x40);
    const auto tif = [](uint32_t skfa, uint32_t start, uint32_t slut, float antal, float minutter, uint8_t status = 10) {
        Ny(gTabDef_tif, gTabData_tif,
           {{"skfa_id", skfa}, {"Startdato", start}, {"Slutdato", slut}, {"Opgaveantal", antal},
            {"Opgaveminutter", minutter}},
           status);
    };
    tif(3, 20230101, 20240811, 9.0f, 90.0f);      // ended before the group
    tif(3, 20241014, 0, 8.0f, 80.0f);             // starts after it
    tif(3, 20240101, 0, 7.0f, 70.0f, 0x48);       // deleted
    tif(4, 20240101, 0, 6.0f, 60.0f);             // another subject
    tif(3, 20240101, 20240812, 2.0f, 0.0f);       // applies: minutes not given
    tif(3, 20240101, 0, 5.0f, 50.0f);             // a later entry is not read
    const struct {
        uint32_t skfa;
        int svar;
        float antal, minutter;
    } kTilfaelde[] = {{3, 1, 2.0f, -1.0f}, {4, 1, 6.0f, 60.0f}, {5, 0, -1.0f, -1.0f}};
    for (const auto& t : kTilfaelde) {
        float antal = -1.0f, minutter = -1.0f;
        EXPECT_EQ(GetTifOpgaveNorm(g, t.skfa, &antal, &minutter), t.svar) << t.skfa;
        EXPECT_FLOAT_EQ(antal, t.antal) << t.skfa;
        EXPECT_FLOAT_EQ(minutter, t.minutter) << t.skfa;
    }
    EXPECT_EQ(GetTifOpgaveNorm(0, 3, nullptr, nullptr), 0);
}

}  // namespace
