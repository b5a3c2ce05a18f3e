// A deletion mark on an employment takes its staff tally away and taking the mark back gives
// it its postings again; the other employments' tallies keep theirs throughout.
#include <gtest/gtest.h>

#include "../store/tally/tally_school.h"
#include "store/calendar.h"
#include "store/tally/medtal.h"
#include "windows/slet.h"

namespace {

using namespace talfix;

class SletTallyTest : public SkoleTest {};

float UndervisTimer(uint32_t anfo)
{
    const MedTalCelle* c = MedTalCell(anfo, MonthToColumn(202410));
    return c ? c->Tal[MedTalFelt::UndervisTimer] : -1.0f;
}

TEST_F(SletTallyTest, MarkAndUnmarkKeepEveryLiveTally)
{
    const uint32_t akti = Aktivitet("HOLD1");
    const uint32_t a = Medarbejder("AAA"), b = Medarbejder("BBB");
    const int kol = MonthToColumn(202410);
    for (auto [anfo, timer] : {std::pair{a, 150}, {b, 250}}) {
        const TimoakRec p = Post('k', akti, anfo, 20241015, timer);
        Tilfoej(TimoakMndTabForKolonne(kol), &gTimoakTabDef, p);
    }
    RecalcAllTally();
    ASSERT_NEAR(UndervisTimer(a), 1.5f, 1e-5);
    ASSERT_NEAR(UndervisTimer(b), 2.5f, 1e-5);

    struct Trin {
        const char* navn;
        void (*handling)(char, uint32_t);
        float a, b;   // -1: no tally
    };
    const Trin trin[] = {
        {"marked", SletMarkObject, -1.0f, 2.5f},
        {"marked twice", SletMarkObject, -1.0f, 2.5f},
        {"taken back", SletUnmarkObject, 1.5f, 2.5f},
    };
    for (const Trin& t : trin) {
        t.handling('M', a);
        EXPECT_NEAR(UndervisTimer(a), t.a, 1e-5) << t.navn;
        EXPECT_NEAR(UndervisTimer(b), t.b, 1e-5) << t.navn;
    }
}

}  // namespace
