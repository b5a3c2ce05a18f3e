/*
 * Runs the timetable editor's state functions against two shared pieces of state: the global event
 * AktuelAVS and the editor's BrikIndObjekter b, whose tables are indexed by record number. Tests
 * add records to the store, put staff into both places through Staff(), call one function and
 * compare the event's parallel tables, the marks and the chosen counts. They cover clearing marks
 * by kind, moving "U" staff first, switching to the proposed roles or refusing to, and deciding
 * which roles check for overlaps. Records must exist before b is initialised, since a table only
 * has room for the records known at that time.
 */
#include <gtest/gtest.h>

#include "platform/messages.h"
#include "store/avs.h"
#include "store/rules_fixture.h"
#include "timetable/editorstate.h"

namespace {

// Fixture that keeps the event, the editor's tables and its own maps in step, so that a test can
// add staff one by one.
class EditorStateTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        // AktuelAVS is global, so it is emptied on the way in as well as on the way out; a test
        // then never starts with staff from another one.
        FreeAVS(&AktuelAVS);
        hold = Activity("1a", "HOLD");
        u = Role("U");
        // Lower-case "u" is a role record of its own. TeachersFirstLosesNobody expects its holder
        // among the first staff, just like the holder of "U".
        uLille = Role("u");
        anden = Role("V");
        // The bound is kForslagStjLoka + 1 so that the last proposal is cleared too. Only the two
        // staff proposals set below are then filled in.
        for (int i = 0; i < kForslagStjLoka + 1; ++i) gRolleForslag[i] = 0;
        gRolleForslag[kForslagAnfo] = Role("FA");
        gRolleForslag[kForslagXAnfo] = Role("FX");
        // Comes after the activity and the roles are added, so that b is built with those records
        // in the store.
        InitBrikIndObjekter(&b);
    }
    void TearDown() override
    {
        FreeAVS(&AktuelAVS);
        RulesTest::TearDown();
    }

    // A staff member in AktuelAVS with the editor's role and minutes.
    uint32_t Staff(const char* ini, uint32_t rolle, float minut = -1.0f, bool fast = false)
    {
        const uint32_t anfo = Employment(ini);
        InitBrikIndObjekter(&b);   // the tables grew
        // The rebuild above does not keep what earlier calls stored in b, so the values of
        // everyone already in the event are written back from the maps. Without this, only the
        // last staff member added would have a role, minutes and marks.
        for (uint32_t a : AktuelAVS.anfoTab) {
            b.anfoRolle[a] = roller[a];
            b.anfoRolleFast[a] = faste[a];
            b.anfoMinut[a] = minutter[a];
            b.difValg[FOCUS_ANFO].maerker[a] = maerker[a];
        }
        // The new member goes to three places: the maps for the next rebuild, b as the editor's
        // view, and the event through AVSAdd. A test that wants the editor and the event to differ
        // changes b afterwards.
        roller[anfo] = rolle;
        faste[anfo] = fast;
        minutter[anfo] = minut;
        b.anfoRolle[anfo] = rolle;
        b.anfoRolleFast[anfo] = fast;
        b.anfoMinut[anfo] = minut;
        AVSAdd('M', anfo, &AktuelAVS, rolle, minut);
        return anfo;
    }
    void Busy(uint32_t anfo)
    {
        // Marked in the map as well as in b, so that the mark survives a later Staff() call.
        maerker[anfo] = kMaerkOptaget;
        b.difValg[FOCUS_ANFO].maerker[anfo] = kMaerkOptaget;
    }

    BrikIndObjekter b;
    // The fixture's copy of the per-employment values, keyed by record number, from which Staff()
    // refills b. A key that was never set reads as zero.
    std::map<uint32_t, uint32_t> roller;
    std::map<uint32_t, uint8_t> faste, maerker;
    std::map<uint32_t, float> minutter;
    uint32_t hold = 0, u = 0, uLille = 0, anden = 0;
};

TEST_F(EditorStateTest, ClearKindClearsTheChosenMarksOfItsList)
{
    // Record 1 of each table is another object, not in the event.
    Employment("ZZ");
    const uint32_t akti = Activity("1b");
    Add("loka", {{"id", 49}});
    const uint32_t rum = Add("loka", {{"id", 50}, {"Lokalenr", "A"}});
    const uint32_t fag = Add("skfa", {{"id", 51}}), fag2 = Add("skfa", {{"id", 52}});
    const uint32_t risy = Add("risy", {{"id", 53}}), risy2 = Add("risy", {{"id", 54}});
    const uint32_t a = Staff("AA", u);
    // Run again because activities, rooms, subjects and risy records were added after the last
    // Staff() call, and their marks are indexed below.
    InitBrikIndObjekter(&b);
    AVSAdd('K', akti, &AktuelAVS, 0, -1.0f);
    AVSAdd('L', rum, &AktuelAVS, 0, -1.0f);
    AVSAdd('U', fag2, &AktuelAVS, 0, -1.0f);
    AVSAdd('R', risy2, &AktuelAVS, 0, -1.0f);
    // Confirms that record 1 is taken by an object outside the event in these tables, which the
    // check on record 1 below depends on.
    ASSERT_TRUE(hold == 1 && fag == 1 && risy == 1);
    struct Case {
        char kind;
        int liste;
        uint32_t rec;
    } cases[] = {{'K', FOCUS_AKTI, akti}, {'M', FOCUS_ANFO, a}, {'L', FOCUS_LOKA, rum},
                 {'U', FOCUS_SKFA, fag2}, {'R', FOCUS_RISY, risy2}};
    for (const Case& c : cases) {
        ASSERT_NE(c.rec, 1u) << c.kind;
        // Both bits are set so that the test can tell clearing the chosen bit from zeroing the
        // whole mark: the busy bit must remain.
        b.difValg[c.liste].maerker[c.rec] = kMaerkValgt | kMaerkOptaget;
        // Record 1 is chosen but not in the event. It must stay chosen, which shows that the
        // clearing goes by the event's records and not through the whole list.
        b.difValg[c.liste].maerker[1] = kMaerkValgt;
        b.difValg[c.liste].valgtAntal = 1;
        // Set afresh for each kind, because only clearing the activities resets the subject list's
        // flag to 0; the other four kinds leave it at 1.
        b.difValg[FOCUS_SKFA].bygget = 1;
        DifValgClearKind(&b, c.kind);
        EXPECT_EQ(Maerke(b, c.liste, c.rec), kMaerkOptaget) << c.kind;
        EXPECT_EQ(Maerke(b, c.liste, 1), kMaerkValgt) << c.kind;
        EXPECT_EQ(b.difValg[c.liste].valgtAntal, 0) << c.kind;
        EXPECT_EQ(AVSKindCount(c.kind, &AktuelAVS), 0) << c.kind;
        EXPECT_EQ(b.difValg[FOCUS_SKFA].bygget, c.kind == 'K' ? 0 : 1) << c.kind;
    }

    // The helper list: every chosen mark of the list in focus, and the activities.
    AVSAdd('K', hold, &AktuelAVS, 0, -1.0f);
    b.fokusListe = FOCUS_SPESKE;
    // Entry 2 carries the helper mark besides the chosen one, and only the chosen one may go.
    b.difValg[FOCUS_SPESKE].maerker = {0, kMaerkValgt, kMaerkValgt | kMaerkHjpakt};
    b.difValg[FOCUS_SPESKE].valgtAntal = 2;
    DifValgClearKind(&b, '/');
    EXPECT_EQ(b.difValg[FOCUS_SPESKE].maerker, (std::vector<uint8_t>{0, 0, kMaerkHjpakt}));
    EXPECT_EQ(b.difValg[FOCUS_SPESKE].valgtAntal, 0);
    EXPECT_TRUE(AktuelAVS.aktiTab.empty());

    // Kind 'S' concerns the event's id, not a list of marks: 9 must become 0.
    AktuelAVS.begId = 9;
    DifValgClearKind(&b, 'S');
    EXPECT_EQ(AktuelAVS.begId, 0u);
}

TEST_F(EditorStateTest, TeachersFirstLosesNobody)
{
    // The staff are added with "U" and other roles mixed, so a correct result needs a stable
    // split: U1 and U2 first, then A1, A2 and A3 in the order they had.
    const uint32_t ikkeU = Staff("A1", anden, 10.0f);
    const uint32_t u1 = Staff("U1", u, 20.0f);
    const uint32_t udenRolle = Staff("A2", 0, -1.0f);
    const uint32_t u2 = Staff("U2", uLille, 30.0f);
    // Role 5000 is not among the records added here. The member must still be kept, with that
    // number unchanged, and not be dropped for want of a role record.
    const uint32_t slettetRolle = Staff("A3", 5000, 40.0f);
    b.anfoMinut[u1] = 25.0f;   // the editor's minutes are the ones the event takes
    UndervisereFoerst(&b);
    EXPECT_EQ(AktuelAVS.anfoTab, (std::vector<uint32_t>{u1, u2, ikkeU, udenRolle, slettetRolle}));
    // Roles and minutes must move along with their owner, since the event's tables are parallel:
    // index 0 is U1 in all three.
    EXPECT_EQ(AktuelAVS.skemarolTab, (std::vector<uint32_t>{u, uLille, anden, 0, 5000}));
    EXPECT_EQ(AktuelAVS.minutTab, (std::vector<float>{25.0f, 30.0f, 10.0f, -1.0f, 40.0f}));
    EXPECT_EQ(AktuelAVS.beregnTab.size(), 5u);

    // One staff member: nothing is rebuilt.
    FreeAVS(&AktuelAVS);
    const uint32_t alene = Staff("B1", anden, 10.0f);
    // The editor's 99 differs from the event's 10. The event still says 10 afterwards, which shows
    // that the tables were left alone.
    b.anfoMinut[alene] = 99.0f;
    UndervisereFoerst(&b);
    EXPECT_EQ(AktuelAVS.minutTab, std::vector<float>{10.0f});
}

TEST_F(EditorStateTest, RoleSwitchTakesProposalsForRolesNotFixed)
{
    UiRecorder ui;
    int trin = 0;
    // Counts the calls through the context pointer, because a lambda used as a plain function
    // pointer cannot capture trin.
    b.vindue.opdaterTrin = [](void* ctx) { ++*static_cast<int*>(ctx); };
    b.vindue.ctx = &trin;
    // Made-up handles that are only compared with those in the recorded messages.
    b.vindue.oprindeligt = reinterpret_cast<UiWnd>(0x51);
    b.vindue.pane = reinterpret_cast<UiWnd>(0x52);
    b.vindue.indhold = reinterpret_cast<UiWnd>(0x53);
    AVSAdd('K', hold, &AktuelAVS, 0, -1.0f);
    const uint32_t medType = Role("T", "UV");
    const uint32_t a = Staff("AA", anden, 45.0f);
    // Same role as AA but marked fixed, so the two differ only in whether a proposal may replace
    // it.
    const uint32_t fast = Staff("FF", anden, -1.0f, true);
    const uint32_t typet = Staff("TT", medType);
    const uint32_t c = Staff("CC", 0);
    b.anfoMinut[c] = 12.0f;   // no minutes in the event: the editor's are taken
    OpdaterRoller(&b, true);

    // The fixed role stays and puts the "U" staff first; the first proposal is "anfo".
    EXPECT_EQ(AktuelAVS.anfoTab, (std::vector<uint32_t>{a, fast, typet, c}));
    // AA is first and gets the Anfo proposal, FF is fixed, TT keeps its role "T", and CC, who had
    // none, gets the XAnfo proposal.
    EXPECT_EQ(AktuelAVS.skemarolTab,
              (std::vector<uint32_t>{gRolleForslag[kForslagAnfo], anden, medType, gRolleForslag[kForslagXAnfo]}));
    // AA's 45 is kept from the event, while CC had -1 there and so takes the editor's 12. FF and
    // TT have -1 in both places.
    EXPECT_EQ(AktuelAVS.minutTab, (std::vector<float>{45.0f, -1.0f, -1.0f, 12.0f}));
    EXPECT_EQ(b.anfoRolle[a], gRolleForslag[kForslagAnfo]);
    EXPECT_EQ(b.anfoRolle[c], gRolleForslag[kForslagXAnfo]);
    EXPECT_FLOAT_EQ(b.anfoMinut[a], 45.0f);
    for (uint32_t x : AktuelAVS.anfoTab) EXPECT_EQ(Maerke(b, FOCUS_ANFO, x), kMaerkValgt);
    EXPECT_EQ(b.difValg[FOCUS_ANFO].valgtAntal, 4);
    EXPECT_TRUE(ui.Boxes().empty());
    EXPECT_EQ(trin, 1);
    // The order counts too: the original window, the pane and then the content each get one
    // refresh.
    std::vector<UiWnd> refreshed;
    for (const RecordedMsg& m : ui.MessagesOf(UM_REFRESH)) refreshed.push_back(m.wnd);
    EXPECT_EQ(refreshed, (std::vector<UiWnd>{b.vindue.oprindeligt, b.vindue.pane, b.vindue.indhold}));

    // A proposal that is "U" goes first.
    gRolleForslag[kForslagXAnfo] = u;
    SkiftTilForslagsroller(&b);
    // CC now gets "U" from the XAnfo proposal and moves to the front; the other three keep their
    // order among themselves.
    EXPECT_EQ(AktuelAVS.anfoTab, (std::vector<uint32_t>{c, a, fast, typet}));
}

TEST_F(EditorStateTest, RefusedRoleSwitchLeavesTheEventAsItWas)
{
    UiRecorder ui;
    const uint32_t ikkeTjek = Add("skemarol", {{"id", 990}, {"Rolle", "N"}, {"Check_skemasammenfald", uint32_t('N')}});
    AVSAdd('K', hold, &AktuelAVS, 0, -1.0f);
    const uint32_t a = Staff("AA", anden, 30.0f);
    const uint32_t optaget = Staff("BB", anden, -1.0f);
    Busy(optaget);
    // A copy by value, against which every table is compared after the refused switch.
    const AVS foer = AktuelAVS;
    SkiftTilForslagsroller(&b);

    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].caption, "Rolleskift ikke OK");
    EXPECT_EQ(ui.Boxes()[0].text,
              "Der kunne ikke skiftes til forslagsrollerne, idet mindst en medarbejderen så vil være optaget");
    EXPECT_EQ(ui.Boxes()[0].icon, UiIcon::Warning);
    EXPECT_EQ(AktuelAVS.anfoTab, foer.anfoTab);
    EXPECT_EQ(AktuelAVS.skemarolTab, foer.skemarolTab);
    EXPECT_EQ(AktuelAVS.minutTab, foer.minutTab);
    EXPECT_EQ(AktuelAVS.beregnTab, foer.beregnTab);
    EXPECT_EQ(AktuelAVS.hvorfraTab, foer.hvorfraTab);
    // Refusing leaves the roles alone, but the staff are still marked as chosen and counted, and
    // the busy mark is kept beside the chosen one.
    EXPECT_EQ(Maerke(b, FOCUS_ANFO, a), kMaerkValgt);
    EXPECT_EQ(Maerke(b, FOCUS_ANFO, optaget), kMaerkValgt | kMaerkOptaget);
    EXPECT_EQ(b.difValg[FOCUS_ANFO].valgtAntal, 2);
    EXPECT_EQ(b.anfoRolle[a], anden);
    EXPECT_TRUE(ui.MessagesOf(UM_REFRESH).empty());

    // Busy, but the proposed role does not check overlaps: the switch goes through.
    ui.Clear();
    // Only the second member takes the XAnfo proposal, and that is the busy one, so changing this
    // single proposal decides the outcome.
    gRolleForslag[kForslagXAnfo] = ikkeTjek;
    SkiftTilForslagsroller(&b);
    EXPECT_TRUE(ui.Boxes().empty());
    EXPECT_EQ(AktuelAVS.skemarolTab, (std::vector<uint32_t>{gRolleForslag[kForslagAnfo], ikkeTjek}));

    // A busy staff member whose role is fixed never refuses the switch.
    b.anfoRolleFast[optaget] = 1;
    b.anfoRolle[optaget] = anden;
    gRolleForslag[kForslagXAnfo] = anden;
    SkiftTilForslagsroller(&b);
    EXPECT_TRUE(ui.Boxes().empty());

    // No staff: only the count.
    FreeAVS(&AktuelAVS);
    // A stale count that must drop to 0 even though there is nobody to give a role.
    b.difValg[FOCUS_ANFO].valgtAntal = 5;
    SkiftTilForslagsroller(&b);
    EXPECT_EQ(b.difValg[FOCUS_ANFO].valgtAntal, 0);
}

TEST_F(EditorStateTest, WhichRolesCheckOverlaps)
{
    const uint32_t ja = Add("skemarol", {{"id", 991}, {"Check_skemasammenfald", uint32_t('J')}});
    const uint32_t nej = Add("skemarol", {{"id", 992}, {"Check_skemasammenfald", uint32_t('N')}});
    const uint32_t rumJa = Add("lokrolle", {{"id", 993}, {"Check_sammenfald", uint32_t('J')}});
    const uint32_t rumNej = Add("lokrolle", {{"id", 994}, {"Check_sammenfald", uint32_t('N')}});
    const uint32_t rum = Add("loka", {{"id", 995}});
    const uint32_t anfo = Employment();
    InitBrikIndObjekter(&b);
    // Only an 'N' in the role's own record turns the check off. No role (0) and an unknown role
    // (4000) both count as checking, and kind 'K' checks even when the role says 'N'.
    struct Case {
        char kind;
        uint32_t role;
        bool checks;
    } cases[] = {{'M', ja, true},     {'M', nej, false},    {'M', 0, true},  {'M', 4000, true},
                 {'L', rumJa, true},  {'L', rumNej, false}, {'L', 0, true},
                 {'K', nej, true}};
    for (const Case& c : cases) {
        // Rooms and staff have separate role tables. The 'K' case also writes to the staff table,
        // to show that the role there has no effect on an activity.
        if (c.kind == 'L') b.lokaRolle[rum] = c.role;
        else b.anfoRolle[anfo] = c.role;
        EXPECT_EQ(RolleCheckerSammenfald(c.kind, b, c.kind == 'L' ? rum : anfo), c.checks) << c.kind << c.role;
    }
    // An object outside the editor's tables has no role.
    EXPECT_TRUE(RolleCheckerSammenfald('M', b, 100000));
}

}  // namespace
