// Events placed from a schedule window keep the tallies in step: after Enter opens the event
// editor and it stores, after a brick is placed at a cell, and after a proposal of the
// automatic timetabler is approved, every tally equals the tallies rebuilt from scratch, on
// the generated school of the tally tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "platform/messages.h"
#include "kit/keys.h"
#include "store/tally/tally_school.h"
#include "support/recorder.h"
#include "store/avs.h"
#include "timetable/brikind.h"
#include "timetable/markgrid.h"
#include "store/rolleforslag.h"
#include "timetable/skema.h"
#include "timetable/skemalaeg.h"
#include "timetable/skemalister.h"
#include "timetable/skemavindue.h"
#include "timetable/storeevent.h"

namespace {

using namespace talfix;

class PlaceringTallyTest : public SkoleTest {
protected:
    void SetUp() override
    {
        SkoleTest::SetUp();
        TidsModeInterval[0] = {1, 10, 1, 1, 1, 5};
    }
    void TearDown() override
    {
        FrigivSkemaLister(&s_);
        FreeAVS(&AktuelAVS);
        FreeAVS(&OprindeligAVS);
        FreeAVS(&HuskBrikAVS);
        SkoleTest::TearDown();
    }
    // A one-activity dot schedule over all weeks, the cursor in week column kol.
    void Vindue(uint32_t objekt, int kol)
    {
        s_.Ens.TabType = 'K';
        s_.Ens.pTabDef = &gTabDef_akti;
        s_.Ens.pTabData = &gTabData_akti;
        s_.AlleObjekter = 0;
        s_.Layout = 'V';
        s_.PaneMode = 'N';
        s_.TidsMode = 'L';
        s_.Ens.ObjTab = static_cast<uint32_t*>(std::calloc(2, sizeof(uint32_t)));
        s_.Ens.ObjTab[1] = objekt;
        s_.Ens.ObjTabAntal = 1;
        s_.ObjektAkse.count = s_.ObjektAkse.current = 1;
        s_.Ens.UgeTab = static_cast<uint32_t*>(std::calloc(size_t(gAntalUger) + 1, sizeof(uint32_t)));
        for (int k = 0; k <= gAntalUger; ++k) s_.Ens.UgeTab[k] = uint32_t(k);
        s_.UgeAkse.count = uint32_t(gAntalUger);
        s_.UgeAkse.current = uint32_t(kol);
        SaetSkemaAkser(&s_);
    }
    SkeStruct s_;

private:
    RolleForslagScope roller_;
};

TEST_F(PlaceringTallyTest, TalliesAfterPlacingEqualTheRebuiltTallies)
{
    std::mt19937 rnd(2024);
    LavStamdata(rnd);
    gNormsystem = 1;
    PlanTalFromFftaltab();
    RecalcAllTally();
    LavBegivenhederOgPosteringer(rnd);
    PlanTalFromFftaltab();
    RecalcAllTally();
    std::fill(std::begin(gRolleForslag), std::end(gRolleForslag), roller[0]);

    const uint32_t risy = Ny(gTabDef_risy, gTabData_risy, {{"Ringesystem", "STD"}}, 10);
    uint8_t* r = GetRec(&gTabData_risy, risy, &gTabDef_risy);
    for (int n = 0; n < 6; ++n) {
        WrU32(r + FeltDef(gTabDef_risy, "Starttid").Offset + 4 * n, 800 + 100 * uint32_t(n));
        WrU32(r + FeltDef(gTabDef_risy, "Sluttid").Offset + 4 * n, 845 + 100 * uint32_t(n));
        WrF32(r + FeltDef(gTabDef_risy, "Antal_std_lektioner").Offset + 4 * n, 1.0f);
    }
    Saet(gTabDef_akti, GetRec(&gTabData_akti, akti[3], &gTabDef_akti), {"risy_id", risy});
    Vindue(akti[3], 12);
    UiRecorder ui;

    // Enter in the activity's window: the editor opens on the activity and its bell system.
    KeyRec enter{};
    enter.Key = kVkReturn;
    ASSERT_EQ(Skemalaeg(&s_, enter, 2), 1) << (ui.Boxes().empty() ? "" : ui.Boxes()[0].text);
    SkemalaegAabnEditor(&s_, enter);
    ASSERT_EQ(ui.MessagesOf(UM_TOGGLE_BRIKIND).size(), 1u);
    ASSERT_EQ(AktuelAVS.aktiTab, std::vector<uint32_t>{akti[3]});
    ASSERT_EQ(AktuelAVS.risyNr, risy);

    // The editor completes the event and stores lessons 2 and 4 of a Tuesday in two weeks.
    std::vector<uint8_t> grid(BlokTabBytes(gAntalUger), 0);
    BrikIndStruct b;
    b.tidsMode = 'L';
    b.modeTrin = kTrinLektioner;
    b.BlokTab = grid.data();
    b.BlokUger = gAntalUger;
    for (int kol : {12, 30})
        for (int lekt : {2, 4}) grid[BlokIndex(kol, 2, lekt)] = kBlokMarkeret;
    AktuelAVS.anfoTab = {anfo[2]};
    AktuelAVS.skemarolTab = {roller[0]};
    AktuelAVS.minutTab = {-1.0f};
    AktuelAVS.beregnTab = {0.0f};
    AktuelAVS.hvorfraTab = {0};
    AktuelAVS.lokaTab = {rum[1]};
    AktuelAVS.lokrolleTab = {0};
    int trin = -1;
    EXPECT_FALSE(StoreEvent(&b, kKnapAnvend, &trin));
    EXPECT_EQ(ui.MessagesOf(UM_DATA_CHANGED).size(), 1u) << (ui.Boxes().empty() ? "" : ui.Boxes()[0].text);

    // The same event placed as a brick on a Thursday, and again with its staff member busy.
    AVS brik;
    CopyAVS(&brik, &AktuelAVS);
    brik.Lektion = 1;
    const uint32_t torsdag3 = uint32_t(3 * 10 + 3);
    ASSERT_TRUE(OpretSkemaBegICelle(1, nullptr, &brik, &s_, torsdag3, 20));
    EXPECT_FALSE(OpretSkemaBegICelle(1, nullptr, &brik, &s_, torsdag3, 20)) << "the activity is busy there now";

    // A proposal of the automatic timetabler (not booked) approved from the window's list.
    const int kol = 15;
    TabData* uge = SkemabegUgeTabForKolonne(kol);
    const uint32_t hoved = NewRec(uge, &gSkeTabDef);
    SkeRec p{};
    p.Status = 0x80;
    p.akti_id = akti[3];
    p.anfo_id = anfo[4];
    p.skemarol_id = roller[0];
    p.Minutnorm = -1.0f;
    p.Dag = 1;
    p.Starttid = 800;
    p.Sluttid = 845;
    p.Ejer = uint8_t(gInsNr);
    p.Forste = hoved;
    std::memcpy(GetRec(uge, hoved, &gSkeTabDef), &p, sizeof p);
    SkeVisPost post;
    post.aarIndeks = uint8_t(ColumnYearIndex(kol));
    post.uge = uint8_t(ColumnWeekNo(kol));
    post.forste = hoved;
    post.mark = 3;
    s_.lkSkeVisListe.poster = {SkeVisPost{}, post};
    EXPECT_EQ(AntalAutoMarkerede(&s_), 1);
    SaetAutoStatus(&s_, 0xc0);
    EXPECT_EQ(AntalMarkerede(&s_), 0);

    const Billede holdt = Tag();
    PlanTalFromFftaltab();
    RecalcAllTally();
    SammenlignTallies(holdt, Tag());
}

}  // namespace
