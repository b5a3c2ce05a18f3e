#include <gtest/gtest.h>

#include "exchange/importdriver.h"
#include "platform/messages.h"
#include "store/calcfields.h"
#include "store/rules_fixture.h"
#include "timetable/ringetider.h"
#include "timetable/services.h"

namespace {

class RingetiderTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        TidsModeInterval[0].FoersteSlot = 1;
        TidsModeInterval[0].SidsteSlot = 6;
    }
    RingeScope ringe_;

    // A bell system with lessons of 45 minutes every hour from start (hhmm); the lesson
    // `afvig` (1-48, 0 none) starts five minutes later. An activity that uses it unless told.
    uint32_t Risy(const char* kode, uint32_t start = 800, int afvig = 0, bool brugt = true, uint8_t status = 10)
    {
        const uint32_t r = Add("risy", {{"id", ++ids_}, {"Ringesystem", kode}, {"Betegnelse", "Normal"}}, status);
        uint8_t* rec = GetRec(&gTabData_risy, r, &gTabDef_risy);
        const int start0 = gTabDef_risy.Felt[FindFieldByName(&gTabDef_risy, "Starttid")].Offset;
        const int slut0 = gTabDef_risy.Felt[FindFieldByName(&gTabDef_risy, "Sluttid")].Offset;
        for (int l = 1; l <= 10; ++l) {
            const uint32_t s = start + 100 * uint32_t(l - 1) + (l == afvig ? 5 : 0);
            WrU32(rec + start0 + 4 * (l - 1), s);
            WrU32(rec + slut0 + 4 * (l - 1), s + 45);
        }
        if (brugt) Add("akti", {{"id", ++ids_}, {"Aktivitet", kode}, {"risy_id", r}});
        return r;
    }
    static uint32_t Felt(uint32_t risy, const char* navn)
    {
        const uint8_t* rec = GetRec(&gTabData_risy, risy, &gTabDef_risy);
        const FieldDef& f = gTabDef_risy.Felt[FindFieldByName(&gTabDef_risy, navn)];
        return f.Bredde == 1 ? rec[f.Offset] : RdU32(rec + f.Offset);
    }
};

TEST_F(RingetiderTest, GroupsByTimesOverTheVisibleLessons)
{
    const uint32_t a = Risy("A");
    const uint32_t b = Risy("B", 800, 8);       // differs only outside lessons 1-6
    const uint32_t c = Risy("C", 815);          // another timetable
    const uint32_t ubrugt = Risy("U", 800, 0, false);
    const uint32_t fremmed = Risy("F", 800, 0, true, 30);
    const uint32_t tom = Add("risy", {{"id", 999}, {"Ringesystem", "T"}});
    AllokerRingeTab();
    EXPECT_EQ(RingeGruppeTab, (std::vector<int32_t>{0, int32_t(a), int32_t(c)}));
    EXPECT_EQ(RingeGruppeStrTab, (std::vector<std::string>{"Lektion", "A+B", "C"}));
    EXPECT_EQ(RingeTabAntal, (std::vector<int32_t>{1, 2, 1}));
    // The bell system no activity uses is in the single table only.
    EXPECT_EQ(RingeSingleTab, (std::vector<int32_t>{0, int32_t(a), int32_t(b), int32_t(c), int32_t(ubrugt), int32_t(tom)}));
    EXPECT_EQ(RingeSingleStrTab[1], "A Normal");
    struct Case {
        uint32_t risy;
        uint32_t gruppe, anvendt, ok;
    } cases[] = {{a, 1, 1, 1}, {b, 1, 1, 1}, {c, 2, 1, 1}, {ubrugt, 0, 0, 1}, {fremmed, 0, 1, 1}, {tom, 0, 0, 0}};
    for (const Case& k : cases) {
        EXPECT_EQ(Felt(k.risy, "RingeGruppe"), k.gruppe) << k.risy;
        EXPECT_EQ(Felt(k.risy, "Anvendt"), k.anvendt) << k.risy;
        EXPECT_EQ(Felt(k.risy, "RisyOk"), k.ok) << k.risy;
    }
    EXPECT_STREQ(RingeGruppeTekst(1), "A+B");
    EXPECT_EQ(RingeGruppeTekst(3), nullptr);
    // Without a text measurer a character is 8 pixels.
    EXPECT_EQ(RingeTabWidth('G'), 7 * 8 + 5);
    EXPECT_EQ(RingeTabWidth('S'), 8 * 8 + 5);
    EXPECT_EQ(RingeTabWidth('X'), 0);

    // Seeing more lessons splits the group.
    TidsModeInterval[0].SidsteSlot = 8;
    AllokerRingeTab();
    EXPECT_EQ(RingeGruppeStrTab, (std::vector<std::string>{"Lektion", "A", "B", "C"}));
}

TEST_F(RingetiderTest, ActivitiesKnowWhetherTheirBellSystemHasTimes)
{
    const uint32_t medTider = Risy("A", 800, 0, false);
    const uint32_t udenTider = Add("risy", {{"id", 998}, {"Ringesystem", "T"}});
    const uint32_t x = Add("akti", {{"id", 1}, {"risy_id", medTider}, {"RisyOk", 0}});
    const uint32_t y = Add("akti", {{"id", 2}, {"risy_id", udenTider}, {"RisyOk", 1}});
    const uint32_t z = Add("akti", {{"id", 3}, {"risy_id", 4000}, {"RisyOk", 1}});
    RisyAnvendt();
    auto ok = [](uint32_t akti) { return GetRec(&gTabData_akti, akti, &gTabDef_akti)[gTabDef_akti.Felt[FindFieldByName(&gTabDef_akti, "RisyOk")].Offset]; };
    EXPECT_EQ(ok(x), 1);
    EXPECT_EQ(ok(y), 0);
    EXPECT_EQ(ok(z), 0);
    EXPECT_EQ(Felt(medTider, "Anvendt"), 1u);
    EXPECT_EQ(Felt(udenTider, "Anvendt"), 0u);
}

TEST_F(RingetiderTest, SixAgreeingBellSystemsShowFourCodes)
{
    for (const char* k : {"R1", "R2", "R3", "R4", "R5", "R6"}) Risy(k);
    AllokerRingeTab();
    ASSERT_EQ(RingeGruppeStrTab.size(), 2u);
    EXPECT_EQ(RingeGruppeStrTab[1], "R1+R2+R3+R4+...");
    EXPECT_EQ(RingeTabAntal[1], 6);
}

TEST_F(RingetiderTest, MostUsedBellSystem)
{
    Risy("A");
    const uint32_t b = Risy("B"), c = Risy("C");
    FindMestBrugteRingetid();
    EXPECT_EQ(gMestBrugteRisy, 0u);   // no events

    auto event = [](uint32_t risy, int kol, uint32_t status) {
        EventSpec e;
        e.kol = kol;
        e.status = status;
        const EventRef ref = AddEvent(e, {{1}, {0, 1}});   // two rows, each counts
        for (uint32_t r = ref.hoved; r < ref.hoved + 2; ++r) {
            SkeRec s = EventRow(ref, r);
            s.risy_id = risy;
            SkrivSkeRow(SkemabegUgeTabFor(ref.aarIndeks, ref.uge), r, s);
        }
    };
    event(c, 1, 0x40);
    event(b, 20, 0x60);
    FindMestBrugteRingetid();
    EXPECT_EQ(gMestBrugteRisy, b);   // a tie: the lower record number
    event(c, 30, 0x48);               // deleted: does not count
    event(c, 30, 0x00);               // not in use
    event(4000, 30, 0x40);            // no such bell system
    FindMestBrugteRingetid();
    EXPECT_EQ(gMestBrugteRisy, b);
    event(c, gAntalUger, 0x40);
    FindMestBrugteRingetid();
    EXPECT_EQ(gMestBrugteRisy, c);
}

TEST_F(RingetiderTest, SelectorChoices)
{
    const uint32_t a = Risy("A"), b = Risy("B"), c = Risy("C", 815);
    AllokerRingeTab();
    using M = std::vector<std::pair<unsigned, uintptr_t>>;
    // Whether the selector repaints, and what its parent is told.
    auto svar = [](const RingSvar& s) {
        M m;
        for (int i = 0; i < s.antal; ++i) m.emplace_back(s.besked[i].msg, s.besked[i].wparam);
        return std::make_pair(s.tegn, m);
    };
    using S = std::pair<bool, M>;
    RingValg g{'G', 0};

    // A choice from the list: the bell system, then the list closed.
    EXPECT_EQ(svar(RingOnChosen(&g, 2)), (S{true, {{UM_RING_CHOSEN, c}, {UM_RING_CLOSED, 0}}}));
    EXPECT_EQ(g.current, 2);
    EXPECT_EQ(RingAktuelTekst(g), "C");
    EXPECT_EQ(svar(RingOnChosen(&g, 3)), (S{false, {}}));
    EXPECT_EQ(svar(RingOnChosen(&g, -1)), (S{false, {}}));
    // "Lektion" is no bell system: nobody is told.
    EXPECT_EQ(svar(RingOnChosen(&g, 0)), (S{true, {}}));

    // Set: only the first bell system of a group has an entry.
    EXPECT_EQ(svar(RingOnSet(&g, b)), (S{false, {}}));
    EXPECT_EQ(g.current, 0);
    EXPECT_EQ(svar(RingOnSet(&g, a)), (S{true, {{UM_RING_CHOSEN, a}}}));
    EXPECT_EQ(g.current, 1);
    EXPECT_EQ(svar(RingOnSet(&g, a)), (S{false, {}}));   // already current
    EXPECT_EQ(svar(RingOnSet(&g, 4000)), (S{false, {}}));

    // Next, round to the first.
    EXPECT_EQ(svar(RingOnNext(&g)), (S{true, {{UM_RING_CHOSEN, c}}}));
    EXPECT_EQ(svar(RingOnNext(&g)), (S{true, {}}));
    EXPECT_EQ(g.current, 0);

    // Show moves only a single-mode selector; lparam 1 tells the parent in either mode.
    EXPECT_EQ(svar(RingOnShow(&g, c, 1)), (S{false, {{UM_RING_CHOSEN, c}}}));
    EXPECT_EQ(g.current, 0);
    RingValg s{'S', 0};
    EXPECT_EQ(svar(RingOnShow(&s, b, 0)), (S{true, {}}));
    EXPECT_EQ(s.current, 2);
    EXPECT_EQ(RingAktuelTekst(s), "B Normal");
    EXPECT_EQ(svar(RingOnShow(&s, 0, 1)), (S{false, {}}));

    // Fewer than two entries: no next.
    FrigivRingeTab();
    RingeGruppeTab = {0};
    RingeGruppeStrTab = {"Lektion"};
    EXPECT_EQ(svar(RingOnNext(&g)), (S{false, {}}));
}

TEST_F(RingetiderTest, GroupListStaysInsideTheWorkArea)
{
    const RingRect omr{0, 0, 800, 600};
    struct Case {
        RingRect selector;
        int bredde, hoejde;
        RingRect forventet;
    } cases[] = {
        {{100, 100, 200, 118}, 150, 67, {101, 117, 251, 184}},   // below, one pixel in
        {{700, 100, 790, 118}, 150, 67, {650, 117, 800, 184}},   // moved left
        {{10, 100, 40, 118}, 900, 67, {0, 117, 900, 184}},       // never left of the area
        {{100, 560, 200, 578}, 150, 67, {101, 494, 251, 561}},   // above: it would pass the bottom
    };
    for (const Case& c : cases) {
        const RingRect r = RingListePlacering(c.selector, c.bredde, c.hoejde, omr);
        EXPECT_EQ(r.left, c.forventet.left);
        EXPECT_EQ(r.top, c.forventet.top);
        EXPECT_EQ(r.right, c.forventet.right);
        EXPECT_EQ(r.bottom, c.forventet.bottom);
    }
    EXPECT_EQ(RingListeHoejde(5), 67);
}

TEST_F(RingetiderTest, TheRebuildAfterTheLoadMakesTheTablesWithTheTimetablesServices)
{
    const uint32_t a = Risy("A");
    Risy("B");
    const uint32_t c = Risy("C", 815);
    EventSpec e;
    e.kol = 3;
    const EventRef ref = AddEvent(e, {{1}});
    SkeRec s = EventRow(ref, ref.hoved);
    s.risy_id = c;
    SkrivSkeRow(SkemabegUgeTabFor(ref.aarIndeks, ref.uge), ref.hoved, s);

    GenindlaesData();   // the standard services leave the bell tables out
    EXPECT_TRUE(RingeGruppeTab.empty());
    EXPECT_EQ(gMestBrugteRisy, 0u);

    ServiceScope<TimetableServices> skema(SkemaEgneServices);
    GenindlaesData();
    EXPECT_EQ(RingeGruppeStrTab, (std::vector<std::string>{"Lektion", "A+B", "C"}));
    EXPECT_EQ(gMestBrugteRisy, c);
    // Column 244 shows the group of a bell system.
    char tekst[256];
    std::memset(tekst, ' ', 254);
    tekst[254] = '\0';
    uint8_t farve = 0, baggrund = 0;
    FormatCalcField(nullptr, 244, CalcFieldWidth(244), a, 0, 0, 0, 0.0f, tekst, &farve, &baggrund, nullptr, 'R');
    EXPECT_STREQ(tekst, "A+B");
}

}  // namespace
