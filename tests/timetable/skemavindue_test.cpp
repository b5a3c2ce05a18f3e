// The decisions of a schedule window without a window: the windows the opening commands make,
// their captions and layout slots, the axes, time-mode changes, the shared view position on
// activation and on UM_VIEW_SYNC, clicks, released keys, the Gantt window's requests and the
// mark-up grid shared with the event editor's pane.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "kit/switchfield.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "store/avs.h"
#include "store/period.h"
#include "support/recorder.h"
#include "timetable/husk.h"
#include "timetable/skemabesked.h"
#include "timetable/skemalister.h"
#include "timetable/skemavindue.h"
#include "timetable/skemavindue_fixture.h"
#include "timetable/statusfilter.h"

namespace {

// Checks the decisions of a schedule window by calling its functions directly on one SkeStruct and
// reading back the record, the returned handling and any messages sent. SetUp fixes the shared
// weekday, lesson, slot and week column that the expected numbers are worked out from. Tests that
// need lists call Lister, which makes the records, then the week list, then the object list, and
// last the axes that count them. The shared position lives in globals and in the table's
// AktuelRec, so a test plays the part of another window by changing those before it calls the
// function under test.
class SkemaBeslutTest : public SkemaVindueTest {
protected:
    void SetUp() override
    {
        SkemaVindueTest::SetUp();
        // Lessons 1-8 and slots 97-192 (08:00-16:00) on Monday to Friday; Wednesday, lesson 3,
        // slot 121 (10:00) current.
        SetTidsModes({1, 8, 3, 3, 1, 5}, {1, 1, 1, 3, 1, 5}, {97, 192, 121, 3, 1, 5});
        // Lister builds its object list for this same column. Tests that want a view that no
        // longer matches move the global away afterwards, to 11, 12 or past the last week.
        gAktuelUgeKolonne = 10;
    }
    // The all-objects window of three activities (a, b, c) in week 10, or one object.
    void Lister()
    {
        // Takes up record 1, which is never listed. Without it a would be missing from the list,
        // and a, b and c would not stand at positions 1, 2 and 3 of the object axis, as the tests
        // expect.
        Akti("x");
        a = Akti("1a");
        b = Akti("2b");
        c = Akti("3c");
        // Must be set before the axes are made: they start at the current record, so the object
        // axis of an all-objects window begins at position 2.
        ske.Ens.pTabData->AktuelRec = b;
        // The object argument is 0 for a window over all objects and the record itself for a
        // window over one. AlleObjekter must therefore have its final value before Lister is
        // called.
        ByggUgeTab(ske.AlleObjekter ? 0 : b, &ske);
        ByggObjTab(&ske, ColumnToWeek(10));
        SaetSkemaAkser(&ske);
    }

    // Record numbers, 0 until Lister has run. They index tables; positions on the object axis are
    // a separate numbering.
    uint32_t a = 0, b = 0, c = 0;
    UiRecorder rec_;
};

// Looks up each command and compares the whole variant. The commands for dot schedules differ from
// the week lists by layout V instead of L, and only the three _SKEMA commands give a hosted
// window.
TEST_F(SkemaBeslutTest, EveryOpeningCommandMakesItsWindow)
{
    struct Case {
        int kommando;
        char art, layout;
        uint8_t alle, hosted;
    };
    const Case cases[] = {
        {IDM_AKTI_UGE, 'K', 'L', 1, 0},
        {IDM_MEDA_UGE, 'M', 'L', 1, 0},
        {IDM_LOKA_UGE, 'L', 'L', 1, 0},
        {IDM_AKTI_ALLE_UGER, 'K', 'L', 0, 0},
        {IDM_MEDA_ALLE_UGER, 'M', 'L', 0, 0},
        {IDM_LOKA_ALLE_UGER, 'L', 'L', 0, 0},
        {IDM_AKTI_PRIK_UGE, 'K', 'V', 1, 0},
        {IDM_MEDA_PRIK_UGE, 'M', 'V', 1, 0},
        {IDM_LOKA_PRIK_UGE, 'L', 'V', 1, 0},
        {IDM_AKTI_PRIK_EN, 'K', 'V', 0, 0},
        {IDM_MEDA_PRIK_EN, 'M', 'V', 0, 0},
        {IDM_LOKA_PRIK_EN, 'L', 'V', 0, 0},
        {IDM_AKTI_SKEMA, 'K', 'L', 1, 1},
        {IDM_MEDA_SKEMA, 'M', 'L', 1, 1},
        {IDM_LOKA_SKEMA, 'L', 'L', 1, 1},
    };
    for (const Case& c : cases) {
        const SkemaVariant* v = FindSkemaVariant(c.kommando);
        ASSERT_NE(v, nullptr) << c.kommando;
        EXPECT_EQ(v->art, c.art) << c.kommando;
        EXPECT_EQ(v->layout, c.layout) << c.kommando;
        EXPECT_EQ(v->alleObjekter, c.alle) << c.kommando;
        EXPECT_EQ(v->hosted, c.hosted) << c.kommando;
        EXPECT_EQ(v->paneMode, 'N') << c.kommando;
    }
    // A command that opens no schedule window gives null and not some default variant, so the
    // result has to be tested before it is used.
    for (int other : {0, IDM_BRIKIND_L, 40010, 40138}) EXPECT_EQ(FindSkemaVariant(other), nullptr) << other;
    // The pane has no command of its own. Its variant takes the table letter from the argument,
    // while layout V, pane mode B and the single object are fixed.
    const SkemaVariant pane = SkemaPaneVariant('M');
    EXPECT_EQ(std::string({pane.art, pane.layout, pane.paneMode}), "MVB");
    EXPECT_EQ(pane.alleObjekter, 0);

    // A week list of all staff, opened with creation type 3, in lesson mode and view state.
    SkeStruct s;
    ASSERT_TRUE(InitSkemaOpret(&s, SkemaOpretFraVariant(*FindSkemaVariant(IDM_MEDA_UGE), 3)));
    EXPECT_EQ(s.Ens.TabType, 'M');
    EXPECT_NE(s.Ens.pTabDef, nullptr);
    EXPECT_EQ(s.VinduesId, IDM_MEDA_UGE);
    // Four letters compared in one string: time mode L, layout L, pane mode N and state V. A
    // failure then shows all four at once.
    EXPECT_EQ(std::string({s.TidsMode, s.Layout, s.PaneMode, s.Tilstand}), "LLNV");
    EXPECT_EQ(s.TypeFlag, 1);
    EXPECT_EQ(s.AktuelleObjekter, 1);
    EXPECT_EQ(s.Fastfrosset, 0);
    SkemaOpret ukendt;
    // A letter that belongs to no table. The set-up must report failure, since there would be no
    // table definition to point the record at.
    ukendt.art = '\x01';
    EXPECT_FALSE(InitSkemaOpret(&s, ukendt));
}

TEST_F(SkemaBeslutTest, CreationTypeSetsTheTwoFlags)
{
    // The flags follow the two low bits of the type: 3 (binary 11) sets both and 4 (binary 100)
    // neither. The cases share one record, so the step from 3 to 4 also proves that flags already
    // set are cleared.
    const struct {
        int type;
        uint8_t typeFlag, aktuelle;
    } cases[] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 1}, {3, 1, 1}, {4, 0, 0}};
    for (const auto& c : cases) {
        SaetSkemaType(&ske, c.type);
        EXPECT_EQ(ske.TypeFlag, c.typeFlag) << c.type;
        EXPECT_EQ(ske.AktuelleObjekter, c.aktuelle) << c.type;
    }
}

TEST_F(SkemaBeslutTest, CaptionsByLayoutTableAndObjects)
{
    // AktuelleObjekter chooses between the two wordings only for all objects in layout L. A dot
    // schedule of all staff keeps its caption with the flag set, and so does a list of one
    // activity.
    const struct {
        char layout, art;
        uint8_t alle, aktuelle;
        const char* caption;
    } cases[] = {
        {'V', 'K', 1, 0, " Prikskema alle aktiviteter"},  {'V', 'K', 0, 0, " Prikskema en aktivitet"},
        {'V', 'M', 1, 1, " Prikskema alle medarbejdere"}, {'V', 'M', 0, 0, " Prikskema en medarbejder"},
        {'V', 'L', 1, 0, " Prikskema alle lokaler"},      {'V', 'L', 0, 0, " Prikskema et lokale"},
        {'L', 'K', 1, 1, " Aktuelle aktiviteter i en uge"}, {'L', 'K', 1, 0, " Alle aktiviteter i en uge"},
        {'L', 'M', 1, 1, " Aktuelle medarbejdere i en uge"}, {'L', 'M', 1, 0, " Alle medarbejdere i en uge"},
        {'L', 'L', 1, 1, " Aktuelle lokaler i en uge"},   {'L', 'L', 1, 0, " Alle lokaler i en uge"},
        {'L', 'K', 0, 1, " En aktivitetet i alle uger"},  {'L', 'M', 0, 0, " En medarbejder i alle uger"},
        {'L', 'L', 0, 0, " Et lokale i alle uge"},
    };
    for (const auto& c : cases) {
        ske.Layout = c.layout;
        ske.Ens.TabType = c.art;
        ske.AlleObjekter = c.alle;
        ske.AktuelleObjekter = c.aktuelle;
        EXPECT_STREQ(SkemaCaption(&ske), c.caption) << c.layout << c.art << int(c.alle);
    }
}

TEST_F(SkemaBeslutTest, OwnCaptionAndStatusLineOfFloatingWindowsOnly)
{
    // A caption needs a window that is neither hosted nor a pane. The status line needs that too,
    // and in addition either the activity table or a true last argument: the floating staff window
    // gets it only in the second of its two cases.
    const struct {
        char art, paneMode;
        uint8_t hosted;
        bool medopg, caption, status;
    } cases[] = {
        {'K', 'N', 0, false, true, true},  {'M', 'N', 0, false, true, false}, {'M', 'N', 0, true, true, true},
        {'L', 'N', 1, true, false, false}, {'K', 'B', 0, true, false, false},
    };
    for (const auto& c : cases) {
        ske.Ens.TabType = c.art;
        ske.PaneMode = c.paneMode;
        ske.Hosted = c.hosted;
        EXPECT_EQ(SkemaEgenCaption(&ske), c.caption) << c.art << c.paneMode << int(c.hosted);
        EXPECT_EQ(SkemaHarStatusLinje(&ske, c.medopg), c.status) << c.art << c.paneMode << int(c.hosted);
    }
}

TEST_F(SkemaBeslutTest, LayoutSlotsByLayoutHostAndTimeMode)
{
    // Time mode T moves the brick layout of pane and floating dot schedules to slot 7, while the
    // hosted one stays at 5. The head slots don't follow the time mode there. They are no running
    // series either: the pane has 29, 28, 30, so one can't be derived from another.
    const struct {
        char layout, paneMode;
        uint8_t hosted, alle;
        char tidsMode;
        int brik, h0, h1, h2;
    } cases[] = {
        {'V', 'N', 1, 1, 'L', 5, 24, 25, 26}, {'V', 'N', 1, 1, 'T', 5, 24, 25, 26},
        {'V', 'B', 0, 0, 'L', 4, 29, 28, 30}, {'V', 'B', 0, 0, 'D', 4, 29, 28, 30}, {'V', 'B', 0, 0, 'T', 7, 29, 28, 30},
        {'V', 'N', 0, 1, 'L', 3, 22, 21, 23}, {'V', 'N', 0, 1, 'T', 7, 22, 21, 23},
        {'V', 'N', 0, 0, 'D', 3, 19, 18, 20}, {'V', 'N', 0, 0, 'T', 7, 19, 18, 20},
        {'L', 'N', 1, 1, 'T', 2, 11, 12, 13}, {'L', 'N', 0, 1, 'T', 1, 5, 6, 7}, {'L', 'N', 0, 0, 'L', 0, 2, 3, 4},
    };
    for (const auto& c : cases) {
        ske.Layout = c.layout;
        ske.PaneMode = c.paneMode;
        ske.Hosted = c.hosted;
        ske.AlleObjekter = c.alle;
        ske.TidsMode = c.tidsMode;
        // Reads the five fields set above and writes the brick slot and the three head slots. It
        // has to be called again whenever one of those fields changes.
        VaelgSkemaLayout(&ske);
        const std::vector<int> slots{ske.Brik.slot, ske.Hoved[0].slot, ske.Hoved[1].slot, ske.Hoved[2].slot};
        EXPECT_EQ(slots, (std::vector<int>{c.brik, c.h0, c.h1, c.h2}))
            << c.layout << c.paneMode << int(c.hosted) << int(c.alle) << c.tidsMode;
    }
    ske.Layout = 'L';
    EXPECT_EQ(SkemaRowHeadWidth(&ske), 13);
}

TEST_F(SkemaBeslutTest, AxesByLayoutAndObjects)
{
    // The lists come first, because the axes take their counts from them.
    Lister();
    const struct {
        char layout;
        uint8_t alle;
        // Pointers to members name the axis expected in each role. Layout L has the slots
        // downwards and layout V has them across; AlleObjekter then decides whether objects or
        // weeks take the other direction, and the one left over becomes the side axis.
        GridScroll SkeStruct::*x, SkeStruct::*y, SkeStruct::*z;
    } cases[] = {
        {'L', 1, &SkeStruct::ObjektAkse, &SkeStruct::SlotAkse, &SkeStruct::UgeAkse},
        {'L', 0, &SkeStruct::UgeAkse, &SkeStruct::SlotAkse, &SkeStruct::ObjektAkse},
        {'V', 1, &SkeStruct::SlotAkse, &SkeStruct::ObjektAkse, &SkeStruct::UgeAkse},
        {'V', 0, &SkeStruct::SlotAkse, &SkeStruct::UgeAkse, &SkeStruct::ObjektAkse},
    };
    for (const auto& c : cases) {
        ske.Layout = c.layout;
        ske.AlleObjekter = c.alle;
        SaetSkemaAkser(&ske);
        EXPECT_EQ(ske.Ens.StyrX, &(ske.*c.x)) << c.layout << int(c.alle);
        EXPECT_EQ(ske.Ens.StyrY, &(ske.*c.y)) << c.layout << int(c.alle);
        EXPECT_EQ(ske.Ens.StyrSide, &(ske.*c.z)) << c.layout << int(c.alle);
        // The side axis shows one unit at a time: a single week for all objects, or a single
        // object over the weeks.
        EXPECT_EQ(ske.Ens.StyrSide->visible, 1u);
    }
    // The slot axis: the visible units of the mode, at the shared weekday and slot.
    const struct {
        char mode;
        uint32_t antal, aktuel;
    } modes[] = {{'L', 40, 19}, {'D', 5, 3}, {'T', 480, 2 * 96 + 25}};
    // Lessons: 5 days of 8 make 40, and Wednesday lesson 3 is 2 * 8 + 3 = 19. Days: 5, with
    // Wednesday as 3. Five-minute slots: 5 * 96 = 480, and slot 121 is the 25th from 97, so the
    // position is 2 * 96 + 25 = 217.
    for (const auto& m : modes) {
        ske.TidsMode = m.mode;
        SaetSkemaAkser(&ske);
        EXPECT_EQ(ske.SlotAkse.count, m.antal) << m.mode;
        EXPECT_EQ(ske.SlotAkse.current, m.aktuel) << m.mode;
    }
}

TEST_F(SkemaBeslutTest, TimeModeChangeTellsTheBellSelector)
{
    // The remembered bell system differs from the window's own 2, so the result shows which of
    // them a change used.
    gHuskRingetid = 4;
    ske.AktuelRingetid = 2;
    ske.TraekAnker[0] = 3;
    // The return value is what the bell selector should show. Mode D leaves the bell system as it
    // is and returns kRingIntet, mode T has none and returns 0, and going back to lessons returns
    // the remembered 4.
    EXPECT_EQ(SkiftTidsMode(&ske, 'D'), kRingIntet);
    EXPECT_EQ(ske.AktuelRingetid, 2u);
    EXPECT_EQ(ske.ModeIndex, 1);
    EXPECT_EQ(AktuelAVS.tidsMode, 'D');
    // A drag begun before the change is dropped, so the anchor of 3 set above must be gone.
    EXPECT_EQ(ske.TraekAnker[0], 0);
    EXPECT_EQ(SkiftTidsMode(&ske, 'T'), 0);
    EXPECT_EQ(ske.AktuelRingetid, 0u);
    EXPECT_EQ(ske.ModeIndex, 2);
    EXPECT_EQ(SkiftTidsMode(&ske, 'L'), 4);
    EXPECT_EQ(ske.AktuelRingetid, 4u);
    EXPECT_EQ(ske.ModeIndex, 0);
    EXPECT_EQ(ske.TidsMode, 'L');
}

TEST_F(SkemaBeslutTest, HostedWindowsShowAllGroupsAndTheStatusFilterSavesTheMask)
{
    // The table's own choice is one group, bit 3. A hosted window ignores it and starts with all
    // 31 bits set, whereas a floating one takes it over.
    ske.Ens.pTabData->GruppeValg = 1u << 3;
    ske.Hosted = 1;
    EXPECT_EQ(SkemaStartGruppeMaske(&ske), 0x7fffffffu);
    ske.Hosted = 0;
    EXPECT_EQ(SkemaStartGruppeMaske(&ske), 1u << 3);
    gGemtGruppeMaske = 0;
    // With a status filter on, a floating window starts with all groups as well. The table's
    // choice is then kept in gGemtGruppeMaske, which was zeroed just before so that the saved
    // value 8 can only come from this call.
    gBegStatusFilter = 2;
    EXPECT_EQ(SkemaStartGruppeMaske(&ske), 0x7fffffffu);
    EXPECT_EQ(gGemtGruppeMaske, 1u << 3);
    gBegStatusFilter = 0;
    gGemtGruppeMaske = 0;

    // A table change shows all groups.
    ske.GruppeMaske = 1;
    ASSERT_TRUE(SkiftTabel(&ske, 'L'));
    EXPECT_EQ(ske.Ens.TabType, 'L');
    EXPECT_EQ(ske.GruppeMaske, 0x7fffffffu);
    // An unknown table letter is refused and the record stays on the table it had, so a failed
    // change leaves a usable window.
    EXPECT_FALSE(SkiftTabel(&ske, '\x01'));
    EXPECT_EQ(ske.Ens.TabType, 'L');
}

TEST_F(SkemaBeslutTest, GroupChoiceGoesIntoWindowAndTable)
{
    Lister();
    // Choice 31 stands for all groups and gives the full mask. Numbers below it become a single
    // bit, so 4 gives 16.
    EXPECT_EQ(SkemaGruppeValg(&ske, 31), 0x7fffffffu);
    EXPECT_EQ(SkemaGruppeValg(&ske, 4), 1u << 4);
    EXPECT_EQ(ske.GruppeMaske, 1u << 4);
    EXPECT_EQ(ske.Ens.pTabData->GruppeValg, 1u << 4);
    // Both lists were built for the former mask and are freed with the choice. They must be built
    // again before anything reads ObjTab or UgeTab.
    EXPECT_EQ(ske.Ens.ObjTab, nullptr);
    EXPECT_EQ(ske.Ens.UgeTab, nullptr);
}

TEST_F(SkemaBeslutTest, FollowingTheSharedViewPosition)
{
    Lister();
    ske.Layout = 'V';
    SaetSkemaAkser(&ske);
    ASSERT_EQ(ske.UgeAkse.current, 10u);
    ASSERT_EQ(ske.ObjektAkse.current, 2u);

    // Another window moved the current record to c: an inactive window follows.
    ske.Ens.pTabData->AktuelRec = c;
    // The week is unchanged and c is in the list, so moving the object axis from 2 to 3 is enough:
    // rows are repainted and nothing is rebuilt.
    SkemaHandling h = SkemaFoelgVisning(&ske, 0);
    EXPECT_EQ(ske.ObjektAkse.current, 3u);
    EXPECT_EQ(h.rebuild, 0);
    EXPECT_TRUE(h.flag & kSkemaTegnRaekker);

    // The active window ignores the broadcast, a detached one too.
    ske.Ens.pTabData->AktuelRec = a;
    // Each of the two conditions is tried alone. The record is now a, yet the axis has to stay on
    // c both while the window is active and while it is detached.
    ske.Ens.Active = 1;
    EXPECT_EQ(SkemaFoelgVisning(&ske, 0).flag, 0);
    EXPECT_EQ(ske.ObjektAkse.current, 3u);
    ske.Ens.Active = 0;
    ske.Fastfrosset = 1;
    EXPECT_EQ(SkemaFoelgVisning(&ske, 0).flag, 0);
    EXPECT_EQ(ske.ObjektAkse.current, 3u);
    // Switched back to following, it takes the position again.
    SkemaSkiftFoelg(&ske);
    EXPECT_EQ(ske.Fastfrosset, 0);
    EXPECT_EQ(ske.ObjektAkse.current, 1u);

    // Another week: the all-objects window no longer matches; its marks go, view state.
    ske.Tilstand = 'B';
    ske.PotTab.assign(10, 8);
    // The object list was built for column 10. A follower in column 12 can't be put right by
    // moving an axis, so the list is freed, a rebuild is asked for and the marks are zeroed, with
    // the size of the table kept.
    gAktuelUgeKolonne = 12;
    h = SkemaFoelgVisning(&ske, 0);
    EXPECT_EQ(h.rebuild, 1);
    EXPECT_TRUE(h.flag & kSkemaTegnAlt);
    EXPECT_EQ(ske.Tilstand, 'V');
    EXPECT_EQ(ske.PotTab, std::vector<uint8_t>(10, 0));
    EXPECT_EQ(ske.Ens.ObjTab, nullptr);
}

TEST_F(SkemaBeslutTest, OneObjectWindowMatchesItsObjectAndWeeks)
{
    // Set before Lister, so that the week list is built for b alone.
    ske.AlleObjekter = 0;
    Lister();
    ske.ObjektAkse.current = 2;  // b
    EXPECT_TRUE(SkemaVisningPasser(&ske));
    ske.Ens.pTabData->AktuelRec = c;
    EXPECT_FALSE(SkemaVisningPasser(&ske));
    ske.Ens.pTabData->AktuelRec = b;
    // One past the last week column. The object matches again, so it is the week alone that makes
    // the view fail.
    gAktuelUgeKolonne = gAntalUger + 1;
    EXPECT_FALSE(SkemaVisningPasser(&ske));

    // A hosted window always rebuilds in view state, keeping its marks.
    gAktuelUgeKolonne = 10;
    // Object and week both fit again here, and still a rebuild is asked for. The marks survive,
    // unlike in the floating window of the test before.
    ske.Hosted = 1;
    ske.Tilstand = 'R';
    ske.PotTab.assign(4, 8);
    const SkemaHandling h = SkemaFoelgVisning(&ske, 0);
    EXPECT_EQ(h.rebuild, 1);
    EXPECT_EQ(ske.Tilstand, 'V');
    EXPECT_EQ(ske.PotTab, std::vector<uint8_t>(4, 8));
}

TEST_F(SkemaBeslutTest, ActivationTestsTheViewOfANormalWindow)
{
    Lister();
    ske.Ens.pTabData->AktuelRec = c;
    ske.TraekAnker[0] = 5;
    // The start step gives back the warning flag it was called with. A true result means that the
    // view step is not reached for this activation, so the anchor must not have been touched.
    ASSERT_TRUE(SkemaAktiverStart(&ske, true));
    EXPECT_EQ(ske.TraekAnker[0], 5);  // kept after the locked-period warning
    EXPECT_FALSE(SkemaAktiverStart(&ske, false));
    SkemaHandling h = SkemaAktiverVisning(&ske);
    EXPECT_EQ(ske.ObjektAkse.current, 3u);
    EXPECT_EQ(h.rebuild, 0);
    // Compared as an exact value: rows and columns are repainted but not the whole window, and
    // since TypeFlag is 0 nothing is announced to the others.
    EXPECT_EQ(h.flag, kSkemaTegnRaekker | kSkemaTegnKolonner);
    EXPECT_FALSE(h.broadcast);

    // The type flag repaints in full and announces; another week fails and rebuilds.
    ske.TypeFlag = 1;
    h = SkemaAktiverVisning(&ske);
    EXPECT_TRUE(h.flag & kSkemaTegnAlt);
    EXPECT_TRUE(h.broadcast);
    ske.TypeFlag = 0;
    gAktuelUgeKolonne = 11;
    h = SkemaAktiverVisning(&ske);
    EXPECT_EQ(h.rebuild, 1);
    EXPECT_TRUE(h.flag & kSkemaTegnAlt);

    // Pending mark clearing returns to view state.
    ske.RydMarkeringer = 1;
    ske.Tilstand = 'R';
    ske.PaneMode = 'B';
    SkemaAktiverVisning(&ske);
    EXPECT_EQ(ske.Tilstand, 'V');
    EXPECT_EQ(ske.RydMarkeringer, 0);
}

TEST_F(SkemaBeslutTest, ClicksSelectTheCellAndBelowTheLastRowTheLast)
{
    Lister();
    ske.Layout = 'V';
    SaetSkemaAkser(&ske);
    // With 13 pixels a slot and 15 a row, the point (30, 20) lies in column 30 / 13 + 1 = 3 and
    // row 20 / 15 + 1 = 2.
    ske.Ens.MetricsX = GridMetrics{0, 12, 1, 0, 1};  // 13 pixels a slot
    ske.Ens.MetricsY = GridMetrics{0, 14, 1, 0, 1};  // 15 pixels a row
    ske.Ens.OffsetX = ske.Ens.OffsetY = 0;
    const struct {
        const char* hvad;
        int omraade, x, y;
        uint32_t kolonne, raekke;
        int flag;
    } cases[] = {
        {"a cell", kOmraadeCeller, 30, 20, 3, 2, kSkemaTegnKolonner},
        {"below the last row", kOmraadeCeller, 30, 900, 3, 3, kSkemaTegnRaekker},
        {"right of the last column", kOmraadeHoved, 90000, 0, 40, 3, kSkemaTegnKolonner},
        {"a row head", kOmraadeRaekker, 5000, 2, 40, 1, kSkemaTegnRaekker},
        {"the same cell again", kOmraadeRaekker, 0, 2, 40, 1, 0},
    };
    // The cases build on each other from column 1, row 2, and the flag names only the axis that
    // moved. The first click hits the row already current, so only columns are repainted; the
    // second stays in column 3 and moves the row. A click in a head leaves the other axis alone,
    // however far out the point lies.
    ske.SlotAkse.current = 1;
    ske.ObjektAkse.current = 2;
    for (const auto& c : cases) {
        const SkemaHandling h = SkemaKlik(&ske, c.omraade, c.x, c.y);
        EXPECT_EQ(ske.Ens.StyrX->current, c.kolonne) << c.hvad;
        EXPECT_EQ(ske.Ens.StyrY->current, c.raekke) << c.hvad;
        EXPECT_EQ(h.flag, c.flag) << c.hvad;
        EXPECT_EQ(h.broadcast, c.flag != 0) << c.hvad;
        EXPECT_TRUE(!h.broadcast || h.selvMed) << c.hvad;
    }
    // A detached window moves but does not announce.
    ske.Fastfrosset = 1;
    // The click moves from column 40 to column 1, so there is a change to announce; being detached
    // is what holds it back.
    EXPECT_FALSE(SkemaKlik(&ske, kOmraadeCeller, 0, 0).broadcast);
}

TEST_F(SkemaBeslutTest, ReleasedKeys)
{
    // A made-up handle. It is only recorded and compared, so no window has to exist behind it.
    const UiWnd titel = reinterpret_cast<UiWnd>(0x7100);
    ske.Ens.hwndTitle = reinterpret_cast<KitWnd>(titel);
    const struct {
        const char* skrevet;
        int gruppe;
    } cases[] = {{"12", 12}, {"3", 3}, {"0", 0}, {"30", 30}, {"31", -1}, {"1a", -1}, {"", -1}};
    for (const auto& c : cases) {
        rec_.Clear();
        std::strcpy(ske.Ens.TypeAhead, c.skrevet);
        // Releasing the key turns the typed digits into a group from 0 to 30 and sends it to the
        // title window. 31, mixed text and an empty buffer give -1 and no message. The buffer is
        // emptied in each case, or the next number would be added to the old one.
        const SkemaTastOp op = SkemaKeyUp(&ske, 0x11);
        EXPECT_EQ(op.gruppe, c.gruppe) << c.skrevet;
        const auto sendt = rec_.MessagesOf(UM_TB_PICK_GROUP);
        if (c.gruppe < 0) {
            EXPECT_TRUE(sendt.empty()) << c.skrevet;
        } else {
            ASSERT_EQ(sendt.size(), 1u) << c.skrevet;
            EXPECT_EQ(sendt[0].wnd, titel);
            EXPECT_EQ(sendt[0].wparam, uintptr_t(c.gruppe));
        }
        EXPECT_STREQ(ske.Ens.TypeAhead, "") << c.skrevet;
    }
    ske.TraekAnker[1] = 4;
    ske.StregMode = 2;
    SkemaKeyUp(&ske, 0x10);
    EXPECT_EQ(ske.TraekAnker[1], 0);
    EXPECT_EQ(ske.StregMode, 0);

    // In this layout the objects run downwards. Down therefore changes the row and needs the row
    // heads redrawn, while Right only announces the new position, and a letter does neither.
    ske.Layout = 'V';
    ske.AlleObjekter = 1;
    SkemaTastOp op = SkemaKeyUp(&ske, kVkDown);
    EXPECT_TRUE(op.broadcast);
    EXPECT_TRUE(op.raekkeHoveder);
    op = SkemaKeyUp(&ske, kVkRight);
    EXPECT_TRUE(op.broadcast);
    EXPECT_FALSE(op.raekkeHoveder);
    EXPECT_FALSE(SkemaKeyUp(&ske, 'A').broadcast);
}

TEST_F(SkemaBeslutTest, RowHeadTooltipsOfTheFloatingDotSchedules)
{
    const struct {
        int felt;
        const char* tip;
    } felter[] = {{223, "Antal lag (Ctrl+L)"},
                  {279, "Begivenheder undenfor synlig visning"},
                  {280, "Begivenheder undenfor synlig visning"},
                  {351, "Undervisningsforløb (Morvika)"},
                  {369, "Antal undervisningslektioner for ugen"},
                  {370, "Antal undervisningstimer for 3 uger (3 ugers regel)"},
                  {1, nullptr},
                  {0, nullptr}};
    for (const auto& f : felter) EXPECT_STREQ(SkemaFeltTip(f.felt), f.tip) << f.felt;
    // A row-head layout of a field without a tooltip and the layer count, 16 pixels each.
    SwtFreeAll();
    // Slot 21 is the row-head slot of the floating dot schedule over all objects, as in the layout
    // test. The fields stand in the order they are added, so x = 5 falls in the first and x = 20
    // in the second.
    SwtAddField(0, 21, 'K', SwtField{0, 0, 1, 0, 0, 2, 0, 0, 0, 0, nullptr});
    SwtAddField(0, 21, 'K', SwtField{0, 0, 223, 0, 0, 2, 0, 0, 0, 0, nullptr});
    ske.Layout = 'V';
    ske.VinduesId = IDM_AKTI_PRIK_UGE;
    VaelgSkemaLayout(&ske);
    ASSERT_EQ(ske.Hoved[1].slot, 21);
    EXPECT_EQ(SkemaRaekkeTip(&ske, 5), nullptr);
    EXPECT_STREQ(SkemaRaekkeTip(&ske, 20), "Antal lag (Ctrl+L)");
    // Only the floating dot schedules show them.
    ske.Hosted = 1;
    // The same point as above, so the null comes from the kind of window and not from the
    // position. Hosting and a command that is no dot schedule are tried one at a time.
    EXPECT_EQ(SkemaRaekkeTip(&ske, 20), nullptr);
    ske.Hosted = 0;
    ske.VinduesId = IDM_MEDA_UGE;
    EXPECT_EQ(SkemaRaekkeTip(&ske, 20), nullptr);
    SwtFreeAll();
    EXPECT_EQ(SkemaRaekkeTip(&ske, 5), nullptr);
    ske.VinduesId = IDM_MEDA_PRIK_UGE;
    ske.PaneMode = 'B';
    EXPECT_EQ(SkemaRaekkeTip(&ske, 5), nullptr);
}

TEST_F(SkemaBeslutTest, KeyScrollAfterPasting)
{
    Lister();
    ske.Layout = 'V';
    SaetSkemaAkser(&ske);
    ske.SlotAkse.current = 4;
    ske.ObjektAkse.current = 1;
    // Set by hand, as no window has been sized here.
    ske.SlotAkse.visible = 10;
    ske.ObjektAkse.visible = 3;
    EXPECT_EQ(SkemaKeyScroll(&ske, kVkRight, false, false).rebuild, 1);
    EXPECT_EQ(ske.SlotAkse.current, 5u);
    SkemaKeyScroll(&ske, kVkDown, false, false);
    EXPECT_EQ(ske.ObjektAkse.current, 2u);
    // Left reports nothing to draw and leaves the column where Right had put it.
    EXPECT_EQ(SkemaKeyScroll(&ske, kVkLeft, false, false).flag, 0);
    EXPECT_EQ(ske.SlotAkse.current, 5u);
}

TEST_F(SkemaBeslutTest, GanttRequestsOnlyForTheHostedWindowOfThatTableAndWeek)
{
    Lister();
    ske.Hosted = 1;
    // The week that requests are compared with is the window's own week axis, not the shared
    // column. The last three cases each break one of the three conditions: table, week and
    // hosting.
    ske.UgeAkse.current = 10;
    const struct {
        const char* hvad;
        uint8_t hosted;
        uintptr_t art;
        intptr_t uge;
        bool tager;
    } cases[] = {
        {"its table and week", 1, 'K', 10, true},
        {"another table", 1, 'M', 10, false},
        {"another week", 1, 'K', 11, false},
        {"a floating window", 0, 'K', 10, false},
    };
    for (const auto& c : cases) {
        ske.Hosted = c.hosted;
        EXPECT_EQ(SkemaTagerHuskUge(&ske, c.art, c.uge), c.tager) << c.hvad;
    }
}

// The mark-up grid is freed once and never left dangling, whichever window closes first.
TEST_F(SkemaBeslutTest, SharedMarkGridWhicheverWindowClosesFirst)
{
    // Closing is tried in both orders because it is not symmetrical: the partner leaves the grid
    // to the pane, but the pane takes it away from the partner too.
    for (bool partnerFoerst : {true, false}) {
        auto partner = std::make_unique<SkeStruct>();
        auto pane = std::make_unique<SkeStruct>();
        pane->PaneMode = 'B';
        partner->AktuelRingetid = 3;
        // Both records hold the same grid through shared pointers and learn of each other through
        // BlokPartner. The pane also takes over the partner's bell system.
        DelBlokTab(pane.get(), partner.get());
        ASSERT_TRUE(partner->BlokTab);
        EXPECT_EQ(pane->BlokTab, partner->BlokTab);
        EXPECT_EQ(partner->BlokUger, gAntalUger);
        EXPECT_EQ(pane->BlokUger, gAntalUger);
        EXPECT_EQ(pane->AktuelRingetid, 3u);
        // Watches the grid without owning it, so expired() tells whether the two windows have let
        // go.
        std::weak_ptr<std::vector<uint8_t>> grid = partner->BlokTab;

        if (partnerFoerst) {
            FrigivBlokTab(partner.get());
            partner.reset();
            // The pane still marks in a live grid.
            ASSERT_FALSE(grid.expired());
            (*pane->BlokTab)[0] = 8;
            // The partner has been destroyed by now. A pointer still kept here would be followed
            // when the pane frees its share.
            EXPECT_EQ(pane->BlokPartner, nullptr);
            FrigivBlokTab(pane.get());
        } else {
            FrigivBlokTab(pane.get());
            EXPECT_FALSE(partner->BlokTab);
            EXPECT_EQ(partner->BlokUger, 0);
            EXPECT_EQ(partner->BlokPartner, nullptr);
            pane.reset();
            // The pane has already emptied this record, so a second call finds no grid and no
            // partner and must cope with that.
            FrigivBlokTab(partner.get());
        }
        EXPECT_TRUE(grid.expired()) << partnerFoerst;
    }
    // A window without a partner frees its own grid.
    ske.BlokTab = std::make_shared<std::vector<uint8_t>>(4);
    std::weak_ptr<std::vector<uint8_t>> egen = ske.BlokTab;
    FrigivBlokTab(&ske);
    EXPECT_TRUE(egen.expired());
}

// A pane re-applies its own criteria letters (the text is its own record's): they stay.
TEST_F(SkemaBeslutTest, CriteriaLettersReappliedFromTheWindowsOwnText)
{
    Lister();
    std::strcpy(ske.Kriterier, "KSML");
    const KitSysMetrics m{4, 4, 19, 17, 17};
    intptr_t r = 0;
    // The text passed in is the very buffer it is to be stored in. A handler that emptied the
    // target before copying would lose the letters.
    ASSERT_TRUE(SkemaBesked(&ske, UM_SET_KRITERIER, 0, reinterpret_cast<intptr_t>(ske.Kriterier), m, &r));
    EXPECT_STREQ(ske.Kriterier, "KSML");
    const char nye[] = "KT";
    // A shorter text replaces the whole of the old one: nothing of KSML may remain behind KT.
    ASSERT_TRUE(SkemaBesked(&ske, UM_SET_KRITERIER, 0, reinterpret_cast<intptr_t>(nye), m, &r));
    EXPECT_STREQ(ske.Kriterier, "KT");
}

// Type-ahead finds an object however its entries stand: once, or once per layer of the
// objects before it.
TEST_F(SkemaBeslutTest, TypeAheadFindsTheObjectsOfALayeredList)
{
    Lister();
    const uint32_t antal = ske.Ens.ObjTabAntal;
    uint32_t posC = 0;
    for (uint32_t i = 1; i <= antal; ++i)
        if (ske.Ens.ObjTab[i] == c) posC = i;
    ASSERT_GT(posC, 1u) << "3c after 1a";
    struct Case {
        int lagForA;
        uint32_t position;   // of 3c on the axis
    } cases[] = {{1, posC}, {3, posC + 2}, {6, posC + 5}};
    // Expanded by layers, 1a takes up one entry for each of its layers, so everything after it
    // moves down by the layers less one: 3 layers move 3c by 2 and 6 layers by 5.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.lagForA);
        // Off while the plain list is rebuilt, so each case starts from one entry per object and
        // not from the last case's expanded list.
        ske.VisFlereLag = 0;
        ByggObjTab(&ske, ColumnToWeek(10));
        ske.VisFlereLag = 1;
        // Indexed by record number, hence the size c + 1. One layer each means no shift except the
        // one from 1a.
        ske.Optag.lagAntal.assign(size_t(c) + 1, 1);
        ske.Optag.lagAntal[a] = k.lagForA;
        UdvidObjTabLag(&ske, a, 1);
        // Without this the 3 typed in the last case would still be there, and the search would be
        // for 33.
        std::memset(ske.Ens.TypeAhead, 0, sizeof ske.Ens.TypeAhead);
        EXPECT_EQ(SkemaTypeAhead(&ske, '3', false, false), 1);
        EXPECT_EQ(ske.ObjektAkse.current, k.position);
        EXPECT_EQ(ske.Ens.ObjTab[ske.ObjektAkse.current], c);
        EXPECT_EQ(ske.Ens.ObjTabAntal, antal) << "the unexpanded count is kept";
    }
}

TEST_F(SkemaBeslutTest, QuestionsAnsweredFromTheRecord)
{
    Lister();
    ske.VinduesId = IDM_MEDA_PRIK_UGE;
    ske.Ens.TabType = 'M';
    ske.Ens.RowHeadWidth = 57;
    ske.Ens.HeaderHeight = 39;
    ske.AktuelRingetid = 2;
    ske.VisFlereLag = 1;
    ske.Hosted = 1;
    ske.Sygdom = 1;
    ske.TidsMode = 'T';
    ske.PaneMode = 'B';
    ske.Layout = 'V';
    ske.Ens.State = 2;
    ske.Ens.MinSlot = 3;
    ske.BlokTab = std::make_shared<std::vector<uint8_t>>(8);
    const struct {
        unsigned msg;
        intptr_t svar;
    } cases[] = {
        {UM_GET_CUR_OBJECT, intptr_t(b)},
        {UM_GET_TAB_TYPE, 'M'},
        {UM_GET_ROWHEAD_WIDTH, 57},
        {UM_GET_HEADER_HEIGHT, 39},
        {UM_GET_WND_CMD, IDM_MEDA_PRIK_UGE},
        {UM_GET_BLOKTAB, reinterpret_cast<intptr_t>(ske.BlokTab->data())},
        {UM_GET_RING, 2},
        {UM_GET_LAG, 1},
        {UM_GET_UGEANTAL, gAntalUger},
        {UM_GET_MIN_SLOT, 3},
        {UM_GET_WND_STATE, 2},
        {UM_GET_HOSTED, 1},
        {UM_ER_SKEMA, 1},
        {UM_GET_KRITERIER, reinterpret_cast<intptr_t>(ske.Kriterier)},
        {UM_GET_SKESTRUCT, reinterpret_cast<intptr_t>(&ske)},
        {UM_GET_SYGDOM, 1},
        {UM_GET_TIDSMODE, 'T'},
        {UM_GET_SKEMA_MODE, 'B'},
        {UM_GET_WND_KIND, 107},
    };
    const KitSysMetrics m{4, 4, 19, 17, 17};
    for (const auto& c : cases) {
        // Starts at -1, a value no question expects, so a message that is accepted without an
        // answer is caught.
        intptr_t r = -1;
        EXPECT_TRUE(SkemaBesked(&ske, c.msg, 0, 0, m, &r)) << c.msg;
        EXPECT_EQ(r, c.svar) << c.msg;
    }
    // In edit marking the marked event's object.
    ske.Tilstand = 'R';
    // In state R the answer comes from the object of the marked event, here c, although the
    // table's current record is still b.
    MarkeringsObjekt(&ske) = c;
    intptr_t r = 0;
    SkemaBesked(&ske, UM_GET_CUR_OBJECT, 0, 0, m, &r);
    EXPECT_EQ(r, intptr_t(c));
    ske.Layout = 'L';
    SkemaBesked(&ske, UM_GET_WND_KIND, 0, 0, m, &r);
    EXPECT_EQ(r, 108);
    // The remembered bell system; a bell system beyond the table is ignored.
    SkemaBesked(&ske, UM_RING_CLOSED, 0, 0, m, &r);
    EXPECT_EQ(gHuskRingetid, 2u);
    SkemaBesked(&ske, UM_RING_CHOSEN, 100000, 0, m, &r);
    EXPECT_EQ(ske.AktuelRingetid, 2u);
    // An inactive window has no group selector to give.
    UiWnd selector = reinterpret_cast<UiWnd>(1);
    ske.Ens.Active = 0;
    SkemaBesked(&ske, UM_GET_GROUP_SELECTOR, reinterpret_cast<uintptr_t>(&selector), 0, m, &r);
    EXPECT_EQ(selector, nullptr);
}

TEST_F(SkemaBeslutTest, GanttRequestsReachTheRememberingOfTheRightWindowOnly)
{
    // Static, so that the lambdas below can write to it without capturing anything. It outlives
    // the test body and is therefore cleared first.
    static std::vector<std::string> kald;
    kald.clear();
    SkemaServices svc = SkemaServices::kStandard;
    svc.HuskUge = [](SkeStruct*, int mode, const KeyRec& k) {
        kald.push_back("husk " + std::to_string(mode) + (k.Shift ? " shift" : "") + (k.Alt ? " alt" : ""));
    };
    svc.IndsaetHuskede = [](SkeStruct*, const KeyRec& k) { kald.push_back(std::string("indsaet") + (k.Ctrl ? " ctrl" : "")); };
    ServiceScope<SkemaServices> scope(svc);
    Lister();
    ske.Hosted = 1;
    const KitSysMetrics m{4, 4, 19, 17, 17};
    intptr_t r = 0;
    // The window shows table K in column 10. The first request names another table and the second
    // another week, so neither service may run and no change may be announced.
    SkemaBesked(&ske, UM_HUSK_UGE, 'L', 10, m, &r);
    SkemaBesked(&ske, UM_INDSAET_HUSKEDE, 'K', 9, m, &r);
    EXPECT_TRUE(kald.empty());
    EXPECT_TRUE(rec_.MessagesOf(UM_DATA_CHANGED).empty());
    SkemaBesked(&ske, UM_HUSK_UGE, 'K', 10, m, &r);
    SkemaBesked(&ske, UM_INDSAET_HUSKEDE, 'K', 10, m, &r);
    EXPECT_EQ(kald, (std::vector<std::string>{"husk 2", "indsaet"}));
    // Two requests were accepted but only one change is announced.
    EXPECT_EQ(rec_.MessagesOf(UM_DATA_CHANGED).size(), 1u);
    // The requesting key's modifiers come with the request.
    kald.clear();
    KeyRec shiftAlt{}, ctrl{};
    shiftAlt.Shift = shiftAlt.Alt = 1;
    ctrl.Ctrl = 1;
    // The first parameter carries the table letter and the modifiers together, and the window has
    // to separate them before it compares the table. The last request has the same modifiers but
    // table L and is still refused, which leaves two calls.
    SkemaBesked(&ske, UM_HUSK_UGE, HuskBeskedParam('K', shiftAlt), 10, m, &r);
    SkemaBesked(&ske, UM_INDSAET_HUSKEDE, HuskBeskedParam('K', ctrl), 10, m, &r);
    SkemaBesked(&ske, UM_HUSK_UGE, HuskBeskedParam('L', shiftAlt), 10, m, &r);
    EXPECT_EQ(kald, (std::vector<std::string>{"husk 2 shift alt", "indsaet ctrl"}));
}

}  // namespace
