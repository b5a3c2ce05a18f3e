// Deleting an event chain: which rows are freed or marked for the export, the pending-change
// counts against a recount, and the tallies against the tallies rebuilt from scratch.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "platform/services.h"
#include "store/changes.h"
#include "store/services_exchange.h"
#include "store/services_timetable.h"
#include "store/support_ops.h"
#include "store/tally/tally_school.h"
#include "support/taelling.h"
#include "timetable/begslet.h"

namespace {

using namespace talfix;

// Counts the calls of the AendringerVist hook. It lies outside the tests because the lambda
// installed there captures nothing and can only reach names like this.
int gVist = 0;

class BegSletTest : public SkoleTest {
protected:
    void SetUp() override
    {
        SkoleTest::SetUp();
        // The fixed seed gives the same master data in each run. The tallies are then built once
        // from it, so that later bookings start from figures that fit the data.
        std::mt19937 rnd(1201);
        LavStamdata(rnd);
        RecalcAllTally();
        gVist = 0;
    }

    struct Raekke {
        uint32_t status;
        uint8_t ejer;
        uint8_t fejl;
    };
    // A chain of Tuesday 8:00-8:45 rows in week column kol, booked as a rebuild books it (not a
    // bare proposal nor a deletion); the head's number.
    uint32_t Kaede(int kol, const std::vector<Raekke>& raekker)
    {
        std::vector<SkeRec> rows;
        for (size_t i = 0; i < raekker.size(); ++i) {
            SkeRec s = {};
            s.id = 100 + uint32_t(i);
            s.Status = raekker[i].status;
            s.Ejer = raekker[i].ejer;
            s.Fejl = raekker[i].fejl;
            s.Dag = 2;
            s.Starttid = 800;
            s.Sluttid = 845;
            s.Antal_std_lektioner = 1.0f;
            s.skfa_id = fag[0];
            // Only the head has the activity and only the second row the room, while the
            // employments are dealt out in turn. Freeing a chain must therefore take different
            // things out of the tallies for each row.
            s.akti_id = i == 0 ? akti[0] : 0;
            s.anfo_id = anfo[i % anfo.size()];
            s.skemarol_id = roller[0];
            s.loka_id = i == 1 ? rum[0] : 0;
            rows.push_back(s);
        }
        const uint32_t hoved = NyBegivenhed(kol, rows);
        // The head's status alone decides. 0x40, 0x60 and 0xC0 all give 0x40 under the mask and
        // stay booked. 0x80 gives 0 and 0x68 gives 0x48, so their booking is taken back with -1;
        // otherwise the tallies would differ from the rebuilt ones.
        if ((raekker[0].status & 0x48) != 0x40) OpdaterSkemaBegTal(ColumnYearIndex(kol), ColumnWeekNo(kol), hoved, -1);
        return hoved;
    }
    static SkeRec Row(int kol, uint32_t r)
    {
        SkeRec s;
        // Gives a copy, not a pointer into the table, so the caller's row does not change with
        // later deletions.
        std::memcpy(&s, GetRec(SkemabegUgeTabForKolonne(kol), r, &gSkeTabDef), sizeof s);
        return s;
    }
    static bool Slet(int kol, uint32_t hoved)
    {
        return ::SletBegivenhed(ColumnYearIndex(kol), ColumnWeekNo(kol), hoved);
    }
    // The kept counts equal a recount and the tallies the rebuilt ones.
    static void ErISamklang()
    {
        ExpectTaellingStemmer();
        // The kept tallies must be saved before the rebuild overwrites them, or the rebuilt ones
        // would be compared with themselves.
        const Billede b = Tag();
        RecalcAllTally();
        SammenlignTallies(b, Tag());
    }
};

TEST_F(BegSletTest, ChainsAreFreedMarkedOrLeftByTheirFlags)
{
    ServiceScope<ExchangeServices> vis([](ExchangeServices& x) { x.AendringerVist = [] { ++gVist; }; });
    struct Tilfaelde {
        const char* navn;
        std::vector<Raekke> raekker;
        bool slettet;
        std::vector<uint32_t> status;   // every row's status afterwards (0 freed)
        uint8_t fejl;                   // the head's error afterwards
        int nyBeg, sletBeg, fejlBeg;    // the counts' changes
    };
    // Own rows without 0x20 are freed. Own rows with it stay and get 0x08 for the export, so 0x60
    // becomes 0x68; rows of owner 7 are freed either way. Errors 61 and 65 mean that a deletion
    // was refused: the event is kept and loses 0x04 and the error, so 0x64 becomes 0x60. With
    // error 62 the deletion goes on and the error stays, so 0x64 becomes 0x6C.
    const Tilfaelde tilfaelde[] = {
        {"local own chain", {{0x40, 5, 0}, {0x40, 5, 0}, {0x40, 5, 0}}, true, {0, 0, 0}, 0, -1, 0, 0},
        {"server chain, one row of another installation", {{0x60, 5, 0}, {0x60, 5, 0}, {0x60, 7, 0}}, true,
         {0x68, 0x68, 0}, 0, 0, 1, 0},
        {"refused deletion, locked period", {{0x64, 5, 61}, {0x60, 5, 0}}, false, {0x60, 0x60}, 0, 0, 0, -1},
        {"refused deletion of a local event", {{0x44, 5, 65}}, false, {0x40}, 0, 1, 0, -1},
        {"other server error: deleted", {{0x64, 5, 62}, {0x60, 5, 0}}, true, {0x6C, 0x68}, 62, 0, 1, -1},
        {"local event with an error", {{0x44, 5, 72}, {0x40, 5, 0}}, true, {0, 0}, 0, 0, 0, -1},
        {"already deleted", {{0x68, 5, 0}, {0x68, 5, 0}}, false, {0x68, 0x68}, 0, 0, 0, 0},
        {"in the export file", {{0x50, 5, 0}}, false, {0x50}, 0, 0, 0, 0},
        {"another installation's chain", {{0x60, 7, 0}, {0x40, 7, 0}}, true, {0, 0}, 0, 0, 0, 0},
        {"proposal never booked", {{0x80, 5, 0}, {0x80, 5, 0}}, true, {0, 0}, 0, 0, 0, 0},
        {"approved proposal", {{0xC0, 5, 0}}, true, {0}, 0, -1, 0, 0},
    };
    int kol = 3;
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        // Each case gets a week column of its own, so rows freed by one case are not taken again
        // by the next.
        ++kol;
        const uint32_t hoved = Kaede(kol, t.raekker);
        // Counts again with the new chain included, so that the differences below come from the
        // deletion alone.
        CountExportChanges();
        const AendringTalRec foer = gAendringTal;
        gVist = 0;
        EXPECT_EQ(Slet(kol, hoved), t.slettet);
        // Holds for the refused cases too: the pane is told once, whether or not something was
        // deleted.
        EXPECT_EQ(gVist, 1) << "the exchange pane is repainted";
        for (size_t i = 0; i < t.status.size(); ++i)
            EXPECT_EQ(Row(kol, hoved + uint32_t(i)).Status, t.status[i]) << "row " << i;
        EXPECT_EQ(Row(kol, hoved).Fejl, t.status[0] ? t.fejl : 0);
        EXPECT_EQ(gAendringTal.NyBeg - foer.NyBeg, t.nyBeg);
        EXPECT_EQ(gAendringTal.SletBeg - foer.SletBeg, t.sletBeg);
        EXPECT_EQ(gAendringTal.FejlBeg - foer.FejlBeg, t.fejlBeg);
        ErISamklang();
    }
}

TEST_F(BegSletTest, NoChainNoDeletionAndCountsNeverBelowZero)
{
    const uint32_t hoved = Kaede(5, {{0x40, 5, 0}, {0x40, 5, 0}});
    EXPECT_FALSE(Slet(5, 0));
    EXPECT_FALSE(Slet(5, hoved + 1)) << "not the head of its chain";
    EXPECT_FALSE(Slet(5, hoved + 50)) << "beyond the table";
    EXPECT_EQ(Row(5, hoved).Status, 0x40u);

    // The chain is still there but the counts now say there is none. Taking one from NyBeg would
    // give -1; it must stop at 0.
    std::memset(&gAendringTal, 0, sizeof gAendringTal);
    EXPECT_TRUE(Slet(5, hoved));
    EXPECT_EQ(gAendringTal.NyBeg, 0);
    // The freed rows are taken first by the next event.
    EXPECT_EQ(SkemabegUgeTabForKolonne(5)->FoersteLedig, hoved);
}

TEST_F(BegSletTest, TheSupportRepairsDeleteThroughTheStandardService)
{
    // The timetable installs its deletion as the standard service (the test main, as the program).
    EXPECT_EQ(Services<TimetableServices>().SletBegivenhed, &::SletBegivenhed);
    const uint32_t hoved = Kaede(6, {{0x60, 5, 0}});
    int kaldt = 0;
    // The lambda below is stored as a plain function and can't capture kaldt. It reaches the
    // counter through this static pointer, which is set again on each run.
    static int* kaldtPtr;
    kaldtPtr = &kaldt;
    ServiceScope<TimetableServices> slet([](TimetableServices& s) {
        // Counts the call and then passes it on to the real deletion, so the row's status can be
        // checked as well.
        s.SletBegivenhed = [](int a, int u, uint32_t h) { ++*kaldtPtr; return ::SletBegivenhed(a, u, h); };
    });
    EXPECT_EQ(GensendSkema(20000101, 1), 1);
    EXPECT_EQ(kaldt, 1);
    // The chain was known to the server (0x20), so it is marked for the export and not freed.
    EXPECT_EQ(Row(6, hoved).Status, 0x68u);
}

}  // namespace
