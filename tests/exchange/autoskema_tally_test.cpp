// The automatic timetabler's proposals are not booked: when the next request deletes the week's
// open proposals, the tallies kept in step equal the tallies rebuilt from scratch, on the
// generated school of the tally tests.
#include <gtest/gtest.h>

#include <random>

#include "exchange/autoskema_export.h"
#include "planning/planview.h"
#include "platform/files.h"
#include "shell/startup.h"
#include "store/eventrows.h"
#include "store/tally/tally_school.h"
#include "support/recorder.h"

namespace {

using namespace talfix;

class AutoSkemaTally : public SkoleTest {
protected:
    ServiceScope<PlanViewServices> plan_{[](PlanViewServices& p) { p.OpenPlanGroup = [] { return uint32_t(0); }; }};

private:
    StierScope expFil_;
    StierScope ini_;
};

TEST_F(AutoSkemaTally, TheRequestDeletesTheProposalsAndTheTalliesEqualARebuild)
{
    std::mt19937 rnd(2024);
    LavStamdata(rnd);
    gNormsystem = 1;
    PlanTalFromFftaltab();
    RecalcAllTally();
    LavBegivenhederOgPosteringer(rnd);
    PlanTalFromFftaltab();
    RecalcAllTally();

    // Two proposals of the week as the answer leaves them: not booked.
    const int kol = 15;
    TabData* uge = SkemabegUgeTabForKolonne(kol);
    std::vector<uint32_t> forslag;
    for (int dag : {1, 3}) {
        const uint32_t hoved = NewRec(uge, &gSkeTabDef);
        SkeRec p{};
        p.Status = 0x80;
        p.akti_id = akti[3];
        p.anfo_id = anfo[4];
        p.skemarol_id = roller[0];
        p.Minutnorm = -1.0f;
        p.Dag = uint8_t(dag);
        p.Lektion = 2;
        p.Ejer = uint8_t(gInsNr);
        p.Forste = hoved;
        std::memcpy(GetRec(uge, hoved, &gSkeTabDef), &p, sizeof p);
        const uint32_t rum2 = NewRec(uge, &gSkeTabDef);
        ASSERT_EQ(rum2, hoved + 1);
        p.akti_id = p.anfo_id = p.skemarol_id = 0;
        p.loka_id = rum[1];
        std::memcpy(GetRec(uge, rum2, &gSkeTabDef), &p, sizeof p);
        forslag.push_back(hoved);
    }

    ASSERT_TRUE(CreateFolder(dir.File("data")));
    gAsExpFil = dir.File("data/as_exp.json");
    gAutoskeIni = dir.File("autoske.ini");
    gAktuelUgeKolonne = kol;
    UiRecorder ui;
    ASSERT_TRUE(ExportZoduRodiz()) << (ui.Boxes().empty() ? "" : ui.Boxes()[0].text);
    for (uint32_t h : forslag) {
        SkeRec s;
        ASSERT_TRUE(LaesSkeRow(uge, h, &s));
        EXPECT_EQ(s.Status, 0u);
        ASSERT_TRUE(LaesSkeRow(uge, h + 1, &s));
        EXPECT_EQ(s.Status, 0u);
    }

    const Billede holdt = Tag();
    PlanTalFromFftaltab();
    RecalcAllTally();
    SammenlignTallies(holdt, Tag());
}

}  // namespace
