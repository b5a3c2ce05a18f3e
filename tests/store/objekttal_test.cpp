// The kept counts of event rows and postings by object against a walk of every row, after each
// step of a sequence of inserts, deletions, changes and moves in the week and month tables.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "store/eventrows.h"
#include "store/objekttal.h"
#include "store/postindex.h"
#include "store/rules_fixture.h"

namespace {

// Checks that the counts kept for each activity ('K'), employment ('M') and room ('L') stay right
// while rows are written, cleared, moved and reloaded. Event and Post put rows into the tables, a
// step changes some of them, and Sammenlign then compares the kept counts with those Gennemgang
// gets by reading the rows again. The steps run as one sequence on the same tables and address
// rows by number, so each depends on what the earlier ones left and their order must be kept.
constexpr uint32_t kN = 64;  // the record numbers compared: 1 .. kN - 1

// The counts by walking every row, as the deletion lists once did.
ObjektTal Gennemgang(char art, bool poster)
{
    ObjektTal t;
    t.egne.assign(kN, 0);
    t.egneSlettet.assign(kN, 0);
    t.fremmede.assign(kN, 0);
    // A row's owner is one byte, so only the low byte of gInsNr is compared. It is read anew at
    // each walk: once a step sets gInsNr to 2, rows of owner 2 count as own.
    const uint8_t egen = uint8_t(gInsNr & 0xFF);
    auto tael = [&](uint32_t ref, uint8_t ejer, uint8_t flag) {
        if (ref == 0 || ref >= kN || !(flag & kSyncIBrug)) return;
        // Another owner's row goes into fremmede whether or not it is marked deleted; only own
        // rows are split by that flag.
        if (ejer != egen) ++t.fremmede[ref];
        else ++(flag & kSyncSlettet ? t.egneSlettet : t.egne)[ref];
    };
    if (!poster) {
        for (int k = 1; k <= gAntalUger; ++k) {
            SkeRec s;
            const TabData* uge = SkemabegUgeTabForKolonne(k);
            for (uint32_t r = 1; uge && LaesSkeRow(uge, r, &s); ++r)
                tael(art == 'K' ? s.akti_id : art == 'M' ? s.anfo_id : s.loka_id, s.Ejer, uint8_t(s.Status & 0xFF));
        }
        return t;
    }
    // Postings are not counted by room: for 'L' the loop never runs and the counts stay zero,
    // still kN long.
    for (int k = 1; k <= gAntalMdr && art != 'L'; ++k) {
        TimoakRec p;
        const TabData* md = TimoakMndTabForKolonne(k);
        for (uint32_t r = 1; md && LaesTimoakRow(md, r, &p); ++r) tael(art == 'K' ? p.akti_id : p.anfo_id, p.Ejer, p.Status);
    }
    return t;
}

class ObjektTalTest : public RulesTest {
protected:
    static void Post(int kol, uint32_t akti, uint32_t anfo, uint8_t ejer, uint8_t flag)
    {
        TabData* md = TimoakMndTabForKolonne(kol);
        const uint32_t nr = NewRec(md, &gTimoakTabDef);
        ASSERT_NE(nr, 0u);
        TimoakRec p = {};
        p.Status = flag;
        p.akti_id = akti;
        p.anfo_id = anfo;
        p.Ejer = ejer;
        // The date is the same for every posting; the month table is chosen by kol alone.
        p.Dato = 20240805;
        p.Timer = 100;
        ASSERT_TRUE(SkrivTimoakRow(md, nr, p));
    }
    static void Event(int kol, uint32_t akti, uint32_t anfo, uint32_t loka, uint8_t ejer = 1, uint32_t flag = 0x40)
    {
        EventSpec e;
        e.kol = kol;
        e.ejer = ejer;
        e.status = flag;
        Row r;
        r.akti = akti;
        r.anfo = anfo;
        r.loka = loka;
        // Both rows name the same records, so one event counts two. Clearing one row must
        // therefore lower a count by one, not empty it.
        AddEvent(e, {r, r});
    }

    // Every kind's kept counts equal the walk.
    static void Sammenlign(const std::string& trin)
    {
        SCOPED_TRACE(trin);
        for (char art : {'K', 'M', 'L'})
            for (bool poster : {false, true}) {
                SCOPED_TRACE(std::string(1, art) + (poster ? " postings" : " events"));
                ObjektTal kept;
                (poster ? PostTalPrObjekt : BegTalPrObjekt)(art, kN, kept);
                const ObjektTal frisk = Gennemgang(art, poster);
                EXPECT_EQ(kept.egne, frisk.egne);
                EXPECT_EQ(kept.egneSlettet, frisk.egneSlettet);
                EXPECT_EQ(kept.fremmede, frisk.fremmede);
            }
        EXPECT_TRUE(BegTalStemmer());
        EXPECT_TRUE(PostIndexStemmer());
    }
};

TEST_F(ObjektTalTest, FollowInsertsDeletionsChangesAndMoves)
{
    Event(1, 3, 5, 7);
    Event(1, 3, 6, 8, 2);           // another installation's
    Event(2, 4, 5, 7, 1, 0x48);     // own, deleted
    Event(2, 9, 0, 0, 1, 0x00);     // a free slot: not counted
    // Record 200 is not below kN, so the activity is skipped, but employment 5 still counts. With
    // the next event it gets four own rows here, on top of two from the first event.
    Event(3, 200, 5, 0);            // an activity past the records compared
    Event(3, 0xFFFFFF00u, 5, 0);    // and one far past any table
    Post(1, 3, 5, 1, 0x40);
    Post(2, 3, 5, 2, 0x40);
    Post(2, 4, 6, 1, 0x48);
    Post(3, 0xFFFFFF00u, 6, 1, 0x40);

    // These pointers are used up to the step that frees the stores. A step placed after that one
    // must fetch its table again, as Event does.
    TabData* uge1 = SkemabegUgeTabForKolonne(1);
    TabData* uge2 = SkemabegUgeTabForKolonne(2);
    TabData* md2 = TimoakMndTabForKolonne(2);
    const std::vector<std::pair<const char*, std::function<void()>>> trin = {
        {"the first look-up", [] {}},
        {"an event inserted", [] { Event(4, 10, 11, 12); }},
        {"an event inserted into a week already counted", [] { Event(1, 10, 11, 12, 3); }},
        {"a row deleted", [&] { ClearRec(1, &gSkeTabDef, uge1); }},
        {"a row marked deleted",
         [&] {
             // Row 1 was cleared by the step before, so row 2 is the one marked.
             SkeRec s;
             ASSERT_TRUE(LaesSkeRow(uge1, 2, &s));
             s.Status |= kSyncSlettet;
             ASSERT_TRUE(SkrivSkeRow(uge1, 2, s));
         }},
        {"a row moved to another activity",
         [&] {
             SkeRec s;
             ASSERT_TRUE(LaesSkeRow(uge2, 1, &s));
             s.akti_id = 12;
             ASSERT_TRUE(SkrivSkeRow(uge2, 1, s));
         }},
        {"a row moved within its week", [&] { MoveRec(uge1->wRecCnt - 1, 3, uge1->pbTab, gSkeTabDef.RecSize); }},
        {"an event moved to another week",
         [&] {
             // The row is copied before it is cleared, since the new event takes its values from
             // the copy. Event writes two rows, so week 5 gains two for the one lost here.
             SkeRec s;
             ASSERT_TRUE(LaesSkeRow(uge2, 2, &s));
             ClearRec(2, &gSkeTabDef, uge2);
             Event(5, s.akti_id, s.anfo_id, s.loka_id, s.Ejer, s.Status);
         }},
        {"a posting inserted", [] { Post(2, 20, 21, 1, 0x40); }},
        {"a posting deleted", [&] { ClearRec(1, &gTimoakTabDef, md2); }},
        {"a posting moved to another employment and marked deleted",
         [&] {
             TimoakRec p;
             ASSERT_TRUE(LaesTimoakRow(md2, 2, &p));
             p.anfo_id = 22;
             p.Status |= kSyncSlettet;
             ASSERT_TRUE(SkrivTimoakRow(md2, 2, p));
         }},
        {"a posting moved to another month",
         [&] {
             TimoakRec p;
             ASSERT_TRUE(LaesTimoakRow(md2, 3, &p));
             ClearRec(3, &gTimoakTabDef, md2);
             Post(4, p.akti_id, p.anfo_id, p.Ejer, p.Status);
         }},
        {"another own installation", [] { gInsNr = 2; }},
        {"the stores freed and loaded empty",
         [] {
             FreeSkemabeg();
             FreeTimoak();
             ASSERT_EQ(LoadSkemabeg(), 0);
             ASSERT_EQ(LoadTimoak(), 0);
         }},
        {"an event after the reload", [] { Event(1, 3, 5, 7, 2); }},
    };
    for (const auto& [navn, goer] : trin) {
        // A failed ASSERT inside a step leaves only that step's function; the comparison below
        // still runs.
        goer();
        Sammenlign(navn);
    }
}

}  // namespace
