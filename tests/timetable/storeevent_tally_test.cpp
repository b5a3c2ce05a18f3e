// After events are stored and corrected from the event window, every tally equals the tallies
// rebuilt from scratch, on the generated school of the tally tests.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "store/avs.h"
#include "store/tally/tally_school.h"
#include "support/recorder.h"
#include "timetable/brikind.h"
#include "timetable/markgrid.h"
#include "timetable/storeevent.h"

namespace {

using namespace talfix;

// The fixture extends the generated school with one time interval and releases the shared event
// records afterwards. The test brings the tallies up to date, stores four events through
// StoreEvent, snapshots the tallies that call left behind, then rebuilds them and compares the
// two.
class StoreTallyTest : public SkoleTest {
protected:
    void SetUp() override
    {
        SkoleTest::SetUp();
        TidsModeInterval[0] = {1, 10, 1, 1, 1, 5};
    }
    void TearDown() override
    {
        FreeAVS(&AktuelAVS);
        FreeAVS(&OprindeligAVS);
        FreeAVS(&HuskBrikAVS);
        SkoleTest::TearDown();
    }
};

TEST_F(StoreTallyTest, TalliesAfterStoringEqualTheRebuiltTallies)
{
    // The fixed seed makes failures repeatable. Both generators draw from this one engine, so
    // reordering their calls changes the data.
    std::mt19937 rnd(4711);
    LavStamdata(rnd);
    gNormsystem = 1;
    PlanTalFromFftaltab();
    RecalcAllTally();
    LavBegivenhederOgPosteringer(rnd);
    // Rebuilding again after the generated events and postings gives StoreEvent a current
    // baseline; otherwise the final comparison could fail on differences it did not cause.
    PlanTalFromFftaltab();
    RecalcAllTally();

    const uint32_t risy = Ny(gTabDef_risy, gTabData_risy, {{"Ringesystem", "STD"}}, 10);
    uint8_t* r = GetRec(&gTabData_risy, risy, &gTabDef_risy);
    for (int n = 0; n < 3; ++n) {
        // Array elements lie 4 bytes apart: n = 2 writes 1000 and 1045 at byte 8 of their fields.
        WrU32(r + FeltDef(gTabDef_risy, "Starttid").Offset + 4 * n, 800 + 100 * uint32_t(n));
        WrU32(r + FeltDef(gTabDef_risy, "Sluttid").Offset + 4 * n, 845 + 100 * uint32_t(n));
        WrF32(r + FeltDef(gTabDef_risy, "Antal_std_lektioner").Offset + 4 * n, 1.0f);
    }

    UiRecorder ui;
    // BlokTab points into this vector, so it must outlive the StoreEvent call and not be resized
    // before it.
    std::vector<uint8_t> grid(BlokTabBytes(gAntalUger), 0);
    BrikIndStruct b;
    b.tidsMode = 'L';
    b.modeTrin = kTrinLektioner;
    b.BlokTab = grid.data();
    b.BlokUger = gAntalUger;
    // Two columns times two lessons marks four cells, one for each expected event.
    for (int kol : {10, 20})
        for (int lekt : {1, 3}) grid[BlokIndex(kol, 2, lekt)] = kBlokMarkeret;
    AktuelAVS.retArt = 'B';
    AktuelAVS.regArt = 'S';
    AktuelAVS.aktiTab = {akti[0]};
    AktuelAVS.skfaNr = fag[0];
    AktuelAVS.anfoTab = {anfo[0], anfo[3]};
    AktuelAVS.skemarolTab = {roller[0], roller[4]};
    AktuelAVS.minutTab = {-1.0f, 60.0f};
    AktuelAVS.beregnTab = {0.0f, 0.0f};
    AktuelAVS.hvorfraTab = {0, 0};
    AktuelAVS.lokaTab = {rum[0]};
    AktuelAVS.lokrolleTab = {0};
    AktuelAVS.risyNr = risy;
    int trin = -1;
    EXPECT_FALSE(StoreEvent(&b, kKnapAnvend, &trin));
    // The streamed message is evaluated only on failure, so index 0 is not read when the list is
    // empty.
    EXPECT_TRUE(ui.Boxes().empty()) << ui.Boxes()[0].text;
    EXPECT_EQ(ui.MessagesOf(UM_DATA_CHANGED).size(), 1u) << "four events stored";

    // The snapshot must precede the rebuild, or the comparison would set rebuilt tallies against
    // themselves and hide errors.
    const Billede holdt = Tag();
    PlanTalFromFftaltab();
    RecalcAllTally();
    SammenlignTallies(holdt, Tag());
}

}  // namespace
