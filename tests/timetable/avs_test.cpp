/*
 * Checks how an event chain in a week table is read into an AVS value, and how such values are
 * copied, cleared and freed. Most tests create master rows, put a chain in a week with AddEvent,
 * and pass the year index, week and head row it returns to HentAVS; RetRaekke changes stored rows
 * between two reads. What a read gives also depends on shared state: the remark layout, the
 * standing role proposal, the table of special entries and the answer to UM_GET_DATE. The later
 * tests cover status words, views kept for the whole program and the tables of status texts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/switchfield.h"
#include "platform/messages.h"
#include "store/avs.h"
#include "store/rolleforslag.h"
#include "store/rules_fixture.h"
#include "store/tabdata.h"
#include "store/tally/skphloka.h"
#include "timetable/begstatus.h"
#include "timetable/services.h"
#include "timetable/skema.h"
#include "timetable/skemaavs.h"

namespace {

class AvsTest : public RulesTest {
protected:
    void TearDown() override
    {
        // The layout that BemLayout adds is shared state: the same HentAVS call gives one remark
        // line before it and two after. It is dropped here so that the next test starts without a
        // column.
        SwtFreeAll();
        FreeEventViews();
        RulesTest::TearDown();
    }

    // Changes row r of an event's week table.
    template <class Change>
    static void RetRaekke(const EventRef& ev, uint32_t r, Change change)
    {
        // Reads the row into a local copy, lets change alter that, and writes it back, so fields
        // the caller leaves alone keep their values. A failing ASSERT leaves only this helper, not
        // the calling test.
        TabData* week = SkemabegUgeTabFor(ev.aarIndeks, ev.uge);
        SkeRec row = {};
        ASSERT_TRUE(LaesSkeRow(week, r, &row));
        change(row);
        ASSERT_TRUE(SkrivSkeRow(week, r, row));
    }

    // The remark layout's first column n characters wide.
    static void BemLayout(int n)
    {
        SwtField f{};
        f.Chars = n;
        SwtAddField(0, 48, '-', f);
    }
};

TEST_F(AvsTest, DecodesAnEventChain)
{
    const uint32_t a = Activity("1a"), b = Activity("1b");
    const uint32_t anfo = Employment();
    const uint32_t rolle = Role("U");
    const uint32_t rum = Add("loka", {{"id", 5}, {"Lokalenr", "A"}});
    EventSpec e;
    e.kol = 10;
    e.dag = 2;
    e.lektion = 4;
    e.start = 1000;
    e.slut = 1045;
    e.std = 1.0f;
    e.skfa = 7;
    e.risy = Add("risy", {{"id", 300}, {"Ringesystem", "STD"}});
    AddEvent(e, {{a}});   // another event in the same week, before ours
    // The second row names only an activity. So aktiTab ends with two entries while employments,
    // roles, minutes and rooms have one each: what a row leaves empty adds no entry.
    const EventRef ev = AddEvent(e, {{a, anfo, rolle, 45.0f, rum, 3}, {b}});
    AddEvent(e, {{b}});   // and one after it

    AVS avs;
    avs.regArt = 'Y';
    // The last argument 1 asks for the event's id in begId; with 0 it is left at zero.
    ASSERT_TRUE(HentAVS(&avs, ev.aarIndeks, ev.uge, ev.hoved, 1));
    EXPECT_EQ(avs.aktiTab, (std::vector<uint32_t>{a, b}));
    EXPECT_EQ(avs.anfoTab, (std::vector<uint32_t>{anfo}));
    EXPECT_EQ(avs.skemarolTab, (std::vector<uint32_t>{rolle}));
    EXPECT_EQ(avs.minutTab, (std::vector<float>{45.0f}));
    EXPECT_EQ(avs.lokaTab, (std::vector<uint32_t>{rum}));
    EXPECT_EQ(avs.lokrolleTab, (std::vector<uint32_t>{3}));
    EXPECT_EQ(avs.skfaNr, 7u);
    EXPECT_EQ(avs.Dag, 2);
    EXPECT_EQ(avs.Lektion, 4);
    EXPECT_EQ(avs.Starttid, 1000u);
    // The event has a bell system, which gives mode 'L' whatever the role is.
    EXPECT_EQ(avs.tidsMode, 'L');
    EXPECT_EQ(avs.regArt, 'S');   // what it held before is gone
    EXPECT_EQ(avs.begId, EventRow(ev, ev.hoved).id);
    EXPECT_EQ(avs.forsteRec, int32_t(ev.hoved));

    AVS kopi;
    CopyAVS(&kopi, &avs);
    // Kind 'M' empties the employments together with their roles and minutes, lists that belong
    // side by side, and leaves the activities alone.
    ClearAVSKind('M', &kopi);
    EXPECT_TRUE(kopi.anfoTab.empty() && kopi.skemarolTab.empty() && kopi.minutTab.empty());
    EXPECT_EQ(kopi.aktiTab.size(), 2u);
    FreeAVS(&kopi);
    EXPECT_TRUE(kopi.aktiTab.empty());
    // Freeing empties the lists but leaves the weekday, so a freed value still knows its place in
    // the week.
    EXPECT_EQ(kopi.Dag, 2);

    // No such row.
    EXPECT_FALSE(HentAVS(&avs, ev.aarIndeks, ev.uge, 999, 0));
    // avs still held the event read above, so the empty list shows that a failed read also clears
    // its target. A caller can't go on with the previous event by mistake.
    EXPECT_TRUE(avs.aktiTab.empty());
    EXPECT_FALSE(HentAVS(&avs, -1, 0, 1, 0));
}

TEST_F(AvsTest, PieceRateBySubjectOnActivityOrByAllocation)
{
    const uint32_t a = Activity("2a");
    const uint32_t anfo = Employment();
    const uint32_t skfa = Add("skfa", {{"id", 70}});
    AVS avs;
    avs.aktiTab = {a};
    avs.skfaNr = skfa;
    // Activity and subject alone give no piece rate; some row must say 'J' for the pair.
    EXPECT_FALSE(AVSAkkord(avs, anfo));
    Add("skph", {{"akti_id", a}, {"skfa_id", skfa}, {"Akkord", uint32_t('J')}});
    EXPECT_TRUE(AVSAkkord(avs, anfo));

    // With gSkphAkkord at zero the skph row added above no longer counts, and the answer must come
    // from the allocations instead.
    gSkphAkkord = 0;
    EXPECT_FALSE(AVSAkkord(avs, anfo));
    // The allocation begins and ends on the event's own reference date. A period of one day is the
    // narrowest that can match, so both ends must count as inside it.
    const uint32_t dato = AVSReferenceDato(avs);
    const uint32_t ff = Add("fagfordl", {{"id", 71}, {"Fradato", dato}, {"Tildato", dato}, {"anfo_id", anfo},
                                         {"akti_id", a}, {"skfa_id", skfa}, {"Akkord", uint32_t('J')}});
    // Links the subject to its allocation; this has to be in place before AVSAkkord is asked
    // again.
    SetField(T("skfa"), skfa, {"forste_fagfordl", ff});
    EXPECT_TRUE(AVSAkkord(avs, anfo));
    // The same activity is entered twice, which is enough to lose the piece rate: the number of
    // entries decides, not the number of different activities.
    avs.aktiTab.push_back(a);   // only for an event of one activity
    EXPECT_FALSE(AVSAkkord(avs, anfo));
}

TEST_F(AvsTest, ThreeRowsGiveOneOfEachWithTheLastRowsValues)
{
    const uint32_t akti = Activity("3a"), anfo = Employment(), rolle = Role("U");
    const uint32_t rum = Add("loka", {{"id", 8}, {"Lokalenr", "C"}});
    const uint32_t bem1 = Add("bem", {{"id", 61}, {"Betegnelse", "Husk kridt"}});
    const uint32_t bem2 = Add("bem", {{"id", 62}, {"Betegnelse", "Andet"}});
    EventSpec e;
    e.risy = Add("risy", {{"id", 301}, {"Ringesystem", "STD"}});
    e.bem = bem1;
    e.skfa = 4;
    // Each row brings one kind: the head an activity, the next an employment with role and 30
    // minutes, the last a room with role 2. The lists must gather one of each, without blank
    // entries from the other rows.
    const EventRef ev = AddEvent(e, {{akti}, {0, anfo, rolle, 30.0f}, {0, 0, 0, -1.0f, rum, 2}});
    // The rows start with the same subject, times and remark. Giving the last row its own values
    // shows which row the single-valued fields are taken from.
    RetRaekke(ev, ev.hoved + 2, [&](SkeRec& r) {
        r.skfa_id = 9;
        r.Starttid = 1100;
        r.Sluttid = 1145;
        r.Lektion = 5;
        r.Antal_std_lektioner = 2.0f;
        r.bem_id = bem2;
    });

    AVS avs;
    // A value left from before, so the zero expected below proves that the read clears the id when
    // it isn't asked for.
    avs.begId = 77;
    ASSERT_TRUE(HentAVS(&avs, ev.aarIndeks, ev.uge, ev.hoved, 0));
    EXPECT_EQ(avs.aktiAntal(), 1);
    EXPECT_EQ(avs.anfoAntal(), 1);
    EXPECT_EQ(avs.lokaAntal(), 1);
    EXPECT_EQ(avs.skemarolTab.size(), 1u);
    EXPECT_EQ(avs.beregnTab.size(), 1u);
    EXPECT_EQ(avs.hvorfraTab.size(), 1u);
    EXPECT_EQ(avs.lokrolleTab, std::vector<uint32_t>{2});
    EXPECT_EQ(avs.skfaNr, 9u);
    EXPECT_EQ(avs.Starttid, 1100u);
    EXPECT_EQ(avs.Sluttid, 1145u);
    EXPECT_EQ(avs.Lektion, 5);
    EXPECT_FLOAT_EQ(avs.Antal_std_lektioner, 2.0f);
    // Number and text part here: bemNr is the last row's 62, while bemLinjer holds the text of the
    // head's remark 61.
    EXPECT_EQ(avs.bemNr, bem2);
    EXPECT_EQ(avs.bemLinjer, std::vector<std::string>{"Husk kridt"});   // the head's remark text
    EXPECT_EQ(avs.risyNr, e.risy);
    EXPECT_EQ(avs.Ejer, 1);
    EXPECT_EQ(avs.begId, 0u);   // the id only when asked for
    ASSERT_TRUE(HentAVS(&avs, ev.aarIndeks, ev.uge, ev.hoved, 1));
    EXPECT_EQ(avs.begId, EventRow(ev, ev.hoved).id);

    // A row that is not a chain's head reads as no event.
    EXPECT_FALSE(HentAVS(&avs, ev.aarIndeks, ev.uge, ev.hoved + 1, 1));
    EXPECT_TRUE(avs.aktiTab.empty() && avs.anfoTab.empty() && avs.risyNr == 0 && avs.begId == 0);

    // A chain whose second record belongs to another chain reads one row.
    RetRaekke(ev, ev.hoved + 1, [&](SkeRec& r) { r.Forste = ev.hoved + 2; });
    // The read stops at the first row whose Forste is not this head. The third row still points to
    // the head but is not reached, so its room is missing too.
    ASSERT_TRUE(HentAVS(&avs, ev.aarIndeks, ev.uge, ev.hoved, 0));
    EXPECT_EQ(avs.aktiTab, std::vector<uint32_t>{akti});
    EXPECT_TRUE(avs.anfoTab.empty() && avs.lokaTab.empty());
    // Only the head was read, so its own subject 4 stands and not the 9 of the third row.
    EXPECT_EQ(avs.skfaNr, 4u);

    // An impossible weekday in a later row refuses the whole event.
    RetRaekke(ev, ev.hoved + 1, [&](SkeRec& r) {
        // Forste is put back first. Otherwise the chain would end before this row, and the
        // impossible weekday would never be looked at.
        r.Forste = ev.hoved;
        r.Dag = 9;
    });
    EXPECT_FALSE(HentAVS(&avs, ev.aarIndeks, ev.uge, ev.hoved, 0));
    EXPECT_TRUE(avs.aktiTab.empty());
}

TEST_F(AvsTest, TimeModeAndKindByBellSystemOrTheFirstRowsRole)
{
    const uint32_t akti = Activity("4a"), anfo = Employment();
    const uint32_t risy = Add("risy", {{"id", 302}, {"Ringesystem", "STD"}});
    gRolleForslag[kForslagOvak] = Role("FO");   // the standing proposal wins over its 'F'
    // One role or code per case, with the time mode, kind and mode index it must give. Mode and
    // index go together: 'L' is 0, 'D' is 1 and 'T' is 2. "FE" reads as 'D' and 'F' without a bell
    // system but as 'L' and 'S' with one. "FS" with code "11sy" stays 'F', while "SY" with the
    // same code becomes 'Y', so the leading F is decided before the code.
    struct Case {
        const char* rolle;
        const char* kode;
        bool medRisy;
        char mode, art;
        uint8_t modeIndex;
    } cases[] = {
        {"FE", "", true, 'L', 'S', 0},     {"AF", "AF", false, 'T', 'A', 2}, {"OM", "O1", false, 'T', 'O', 2},
        {"", "", false, 'T', 'S', 2},      {"FE", "", false, 'D', 'F', 1},   {"SY", "11sy", false, 'D', 'Y', 1},
        {"SF", "", false, 'T', 'H', 2},    {"U", "", false, 'T', 'S', 2},    {"FS", "11sy", false, 'D', 'F', 1},
    };
    for (const Case& c : cases) {
        EventSpec e;
        e.risy = c.medRisy ? risy : 0;
        // An empty role name picks the standing proposal set above. Its role "FO" would give 'D'
        // and 'F' by its first letter, but the case expects 'T' and 'S'.
        const uint32_t rolle = *c.rolle ? Role(c.rolle, c.kode) : gRolleForslag[kForslagOvak];
        const EventRef ev = AddEvent(e, {{akti, anfo, rolle}});
        AVS avs;
        ASSERT_TRUE(HentAVS(&avs, ev.aarIndeks, ev.uge, ev.hoved, 0)) << c.rolle;
        EXPECT_EQ(avs.tidsMode, c.mode) << c.rolle << " " << c.kode;
        EXPECT_EQ(avs.regArt, c.art) << c.rolle << " " << c.kode;
        EXPECT_EQ(avs.modeIndex, c.modeIndex) << c.rolle;
    }
}

TEST_F(AvsTest, AbsenceWithAuxiliaryActivityTypesReadsAsSpecialSchedule)
{
    UiRecorder ui;
    // The date is asked for by message, so the recorder's answer stands in for the user's choice.
    // It must be set before a read that depends on it.
    ui.SetSendResult(UM_GET_DATE, 20241002);
    const uint32_t hjpakt = Activity("hjælp"), anden = Activity("5b"), anfo = Employment();
    const uint32_t ferie = Role("FE"), undervis = Role("U");
    const uint32_t risy = Add("risy", {{"id", 303}, {"Ringesystem", "STD"}});
    EXPECT_EQ(AntalHjaelpeAkti(anfo, hjpakt), 0);
    // The first two entries share employment and activity and differ in their number, 1 and 2;
    // they count as one type. The third has another activity, so asking with activity 0, meaning
    // no restriction, gives 2.
    SpecielTab.push_back(SpecielRec{"X", "", hjpakt, anfo, 1, ferie, 20240901, 20241031});
    SpecielTab.push_back(SpecielRec{"X", "", hjpakt, anfo, 2, ferie, 20240901, 20241031});
    SpecielTab.push_back(SpecielRec{"Y", "", anden, anfo, 3, ferie, 20240901, 20241031});
    EXPECT_EQ(AntalHjaelpeAkti(anfo, hjpakt), 1);   // distinct types
    EXPECT_EQ(AntalHjaelpeAkti(anfo, 0), 2);
    EXPECT_EQ(AntalHjaelpeAkti(anfo + 1, 0), 0);

    // The first case has all that 'P' needs: an absence role, no bell system and an entry valid on
    // the date. Each of the others changes one of these. 20241101 is the day after the entries end
    // on 20241031, and the event falls back to the plain absence kind 'F'.
    struct Case {
        uint32_t rolle, risy, dato;
        char art;
    } cases[] = {
        {ferie, 0, 20241002, 'P'},
        {ferie, risy, 20241002, 'S'},   // an event with a bell system never is
        {ferie, 0, 20241101, 'F'},      // no entry valid on the date
        {undervis, 0, 20241002, 'S'},   // not an absence
    };
    for (const Case& c : cases) {
        ui.SetSendResult(UM_GET_DATE, intptr_t(c.dato));
        EventSpec e;
        e.risy = c.risy;
        // The activity row first: the kind is decided once the first employment is read.
        const EventRef ev = AddEvent(e, {{hjpakt}, {0, anfo, c.rolle}});
        // AddEvent gave the head no role, only the employment row. The head gets the same one,
        // since the kind also depends on the first row's role.
        RetRaekke(ev, ev.hoved, [&](SkeRec& r) { r.skemarol_id = c.rolle; });
        AVS avs;
        ASSERT_TRUE(HentAVS(&avs, ev.aarIndeks, ev.uge, ev.hoved, 0));
        EXPECT_EQ(avs.regArt, c.art) << c.rolle << " " << c.risy << " " << c.dato;
    }
}

TEST_F(AvsTest, FreeKeepsTheTimeFieldsAndCopiesAreIndependent)
{
    // Nearly every field gets a value of its own, so that a copy which mixes up two fields or
    // leaves one out can be seen.
    AVS a;
    a.aktiTab = {1, 2};
    a.anfoTab = {3};
    a.skemarolTab = {4};
    a.beregnTab = {5.0f};
    a.hvorfraTab = {6};
    a.minutTab = {7.0f};
    a.lokaTab = {8};
    a.lokrolleTab = {9};
    a.bemLinjer = {"ab", "cd"};
    a.skfaNr = 10;
    a.bemNr = 11;
    a.risyNr = 12;
    a.Ejer = 13;
    a.tidsMode = 'T';
    a.visFlag = 'V';
    a.paneFlag = 'B';
    a.regArt = 'A';
    a.retArt = 'R';
    a.modeIndex = 2;
    a.begId = 14;
    a.forsteRec = 15;
    a.aarIndeks = 1;
    a.uge = 40;
    a.Dag = 3;
    a.Dato = 20241002;
    a.Lektion = 4;
    a.Starttid = 1000;
    a.Sluttid = 1045;
    a.Antal_std_lektioner = 1.5f;

    AVS kopi;
    // The target already holds a room. After the copy only 8 may be left: the lists are replaced,
    // not added to.
    kopi.lokaTab = {99};
    CopyAVS(&kopi, &a);
    EXPECT_EQ(kopi.tidsMode, 'T');
    EXPECT_EQ(kopi.modeIndex, 2);
    EXPECT_EQ(kopi.Dato, 20241002u);
    EXPECT_EQ(kopi.lokaTab, std::vector<uint32_t>{8});
    EXPECT_EQ(kopi.bemLinjer, a.bemLinjer);
    // Changes the copy and then looks at the source, which must not follow: the two share no list
    // or text.
    kopi.aktiTab[0] = 50;
    kopi.bemLinjer[0] = "zz";
    EXPECT_EQ(a.aktiTab[0], 1u);
    EXPECT_EQ(a.bemLinjer[0], "ab");

    FreeAVS(&a);
    // Freeing an already freed value, or a null pointer, must do nothing, so callers need not keep
    // track of either.
    FreeAVS(&a);
    FreeAVS(nullptr);
    EXPECT_TRUE(a.aktiTab.empty() && a.anfoTab.empty() && a.skemarolTab.empty() && a.beregnTab.empty() &&
                a.hvorfraTab.empty() && a.minutTab.empty() && a.lokaTab.empty() && a.lokrolleTab.empty() &&
                a.bemLinjer.empty());
    EXPECT_TRUE(a.skfaNr == 0 && a.bemNr == 0 && a.risyNr == 0 && a.Ejer == 0 && a.begId == 0 && a.forsteRec == 0 &&
                a.aarIndeks == 0 && a.uge == 0 && a.modeIndex == 0);
    // The five flags go back to blanks, not to zero characters. Code that compares them with ' '
    // depends on that.
    EXPECT_EQ(std::string({a.tidsMode, a.visFlag, a.paneFlag, a.regArt, a.retArt}), "     ");
    EXPECT_EQ(a.Dag, 3);
    EXPECT_EQ(a.Dato, 20241002u);
    EXPECT_EQ(a.Lektion, 4);
    EXPECT_EQ(a.Starttid, 1000u);
    EXPECT_EQ(a.Sluttid, 1045u);
    EXPECT_FLOAT_EQ(a.Antal_std_lektioner, 1.5f);

    // The owner by kind; a missing source only clears.
    CopyAVSKind(&a, &kopi, 'F');
    EXPECT_EQ(a.Ejer, 13);
    // Kind '-' stands for the remark: with no source, its lines and its number are cleared.
    CopyAVSKind(&kopi, nullptr, '-');
    EXPECT_TRUE(kopi.bemLinjer.empty() && kopi.bemNr == 0);
}

TEST_F(AvsTest, RemarkLinesByTheLayoutWidth)
{
    const std::string t54 = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ01";
    // The line counts expected below rest on this length, so a wrong text stops the test here.
    ASSERT_EQ(t54.size(), 54u);
    // The width decides the number of lines, not the text: five at 10, two at 20, 27 and 60. At 20
    // the two lines hold 40 of the 54 characters. A short text leaves empty lines at the end, so
    // the list keeps its length. At width 0 the 57 characters of the last case are cut to 54.
    struct Case {
        int bredde;
        std::string tekst;
        std::vector<std::string> linjer;
    } cases[] = {
        {20, t54, {t54.substr(0, 20), t54.substr(20, 20)}},   // the last 14 dropped
        {27, t54, {t54.substr(0, 27), t54.substr(27)}},
        {10, "0123456789012345", {"0123456789", "012345", "", "", ""}},
        {60, "kort", {"kort", ""}},
        {20, "", {"", ""}},
        {0, t54 + "xyz", {t54}},   // no column: one line, cut to the text's width
    };
    for (const Case& c : cases) {
        // An old line is there beforehand, to show that the list is built anew and not added to.
        std::vector<std::string> linjer = {"gammel"};
        DelBemaerkning(&linjer, c.tekst.c_str(), c.bredde);
        EXPECT_EQ(linjer, c.linjer) << c.bredde << " " << c.tekst;
    }

    // The width comes from the remark layout's first column; a stored remark is split by it.
    const uint32_t bem = Add("bem", {{"id", 63}, {"Betegnelse", t54.c_str()}});
    EventSpec e;
    e.bem = bem;
    const EventRef ev = AddEvent(e, {{Activity("6a")}});
    AVS avs;
    ASSERT_TRUE(HentAVS(&avs, ev.aarIndeks, ev.uge, ev.hoved, 0));
    // No layout has been added yet, so the stored remark comes back as one line of 54.
    EXPECT_EQ(avs.bemLinjer, std::vector<std::string>{t54});
    // Only the layout changes, not the stored remark. The next read splits the text by the new
    // width.
    BemLayout(20);
    ASSERT_TRUE(HentAVS(&avs, ev.aarIndeks, ev.uge, ev.hoved, 0));
    EXPECT_EQ(avs.bemLinjer, (std::vector<std::string>{t54.substr(0, 20), t54.substr(20, 20)}));
    EXPECT_EQ(avs.bemAntal(), 2);
}

TEST_F(AvsTest, StatusWordOfARow)
{
    EventSpec e;
    e.status = 0x40;
    const EventRef ev = AddEvent(e, {{Activity("7a")}});
    // The week comes before the year index here, the opposite of HentAVS. Both are plain integers,
    // so the compiler won't catch a swap.
    EXPECT_EQ(HentBegStatus(ev.uge, ev.aarIndeks, ev.hoved), 0x40u);
    SaetBegStatus(ev.uge, ev.aarIndeks, ev.hoved, 0x58);
    EXPECT_EQ(EventRow(ev, ev.hoved).Status, 0x58u);
    EXPECT_EQ(HentBegStatus(ev.uge, ev.aarIndeks, ev.hoved + 5), 0u);
    SaetBegStatus(ev.uge, ev.aarIndeks, ev.hoved + 5, 0x10);   // no such row: nothing
    EXPECT_EQ(HentBegStatus(ev.uge, ev.aarIndeks, ev.hoved + 5), 0u);
    EXPECT_EQ(HentBegStatus(0, -1, 1), 0u);
    // There is no result to check; the test only requires that writing with year index -1 returns
    // without harm.
    SaetBegStatus(0, -1, 1, 0x10);
}

TEST_F(AvsTest, VisibleEntryViewsAndTheirRelease)
{
    const uint32_t akti = Activity("8a");
    const EventRef ev = AddEvent(EventSpec{}, {{akti}});
    SkeStruct s;
    // Of the two entries only the second is filled in. Post 1 can therefore be read, while post 0
    // points to no event and post 2 lies past the end; both must fail and clear the target.
    s.lkSkeVisListe.poster.resize(2);
    s.lkSkeVisListe.poster[1].aarIndeks = uint8_t(ev.aarIndeks);
    s.lkSkeVisListe.poster[1].uge = uint8_t(ev.uge);
    s.lkSkeVisListe.poster[1].forste = ev.hoved;

    AVS avs;
    ASSERT_TRUE(HentAVSForIndex(1, &s, &avs, 0));
    EXPECT_EQ(avs.aktiTab, std::vector<uint32_t>{akti});
    EXPECT_EQ(avs.begId, 0u);
    for (uint32_t post : {0u, 2u}) {
        EXPECT_FALSE(HentAVSForIndex(post, &s, &avs, 1)) << post;
        EXPECT_TRUE(avs.aktiTab.empty()) << post;
    }
    // The schedule windows' hook copies the id.
    SkemaServices svc{};
    AVSSkemaServices(svc);
    // The hook takes the structure before the entry number and has no argument for the id, which
    // it always asks for. The pointer is tested first, as a missing hook would crash the call.
    ASSERT_TRUE(svc.HentAVSForIndex && svc.HentAVSForIndex(&s, 1, &AktuelAVS));
    EXPECT_EQ(AktuelAVS.begId, EventRow(ev, ev.hoved).id);

    // The program-wide views go at exit.
    CopyAVS(&OprindeligAVS, &AktuelAVS);
    CopyAVS(&HuskBrikAVS, &AktuelAVS);
    HuskUgeAVS.resize(2, AktuelAVS);
    EXPECT_EQ(HuskUgeAntal(), 2);
    // The status texts are served from the tables.
    TimetableServices t{};
    SkemaEgneServices(t);
    ASSERT_TRUE(t.StatusText);
    EXPECT_EQ(t.StatusText('F', 61), " Sletning i låst periode ");
    EXPECT_EQ(t.StatusText('B', 91), " Slettet sendt post ");
    EXPECT_EQ(t.StatusText('F', 5), "");

    // Freeing the tables frees the remembered weeks' views, releasing the tallies the rest.
    FreeAllTabs();
    EXPECT_EQ(HuskUgeAntal(), 0);
    EXPECT_FALSE(AktuelAVS.aktiTab.empty());
    FreeAllTally();
    EXPECT_TRUE(AktuelAVS.aktiTab.empty() && OprindeligAVS.aktiTab.empty() && HuskBrikAVS.aktiTab.empty());
}

TEST_F(AvsTest, StatusTablesEndWithSlutAndTextsAreFramedByOneBlank)
{
    struct Tab {
        const KodeTekst* tab;
        // The expected number of texts, not counting the closing row. Adding a text to one of the
        // tables means changing its number here.
        int antal;
    } tabs[] = {{kBegStatusTab, 7}, {kBegFejlTab, 40}, {kPostStatusTab, 27}};
    for (const Tab& t : tabs) {
        int n = 0;
        // Code 0 ends a table, so no real text may use it; the loop would stop there and the count
        // come out short.
        for (; t.tab[n].kode != 0; ++n) {
            const std::string s = t.tab[n].tekst;
            // The length is tested first, so the characters next to both ends exist when they are
            // looked at. Those must not be blank, which keeps the frame to exactly one blank on
            // each side.
            EXPECT_TRUE(s.size() > 2 && s.front() == ' ' && s.back() == ' ' && s[1] != ' ' && s[s.size() - 2] != ' ')
                << "[" << s << "]";
        }
        EXPECT_EQ(n, t.antal);
        EXPECT_STREQ(t.tab[n].tekst, "Slut");
    }
    // Without a table the letter picks one, as 'B' does here. With a table the lookup uses it even
    // for the unknown letter 'X', and with neither the text is empty.
    EXPECT_EQ(StatusText('B', nullptr, 66), " Aktivitet på postering er ikke af type OVAK. ");
    EXPECT_EQ(StatusText('X', kPostStatusTab, 24), " Budget på ansættelsesforholdet er låst ");
    EXPECT_EQ(StatusText('X', nullptr, 1), "");
}

}  // namespace
