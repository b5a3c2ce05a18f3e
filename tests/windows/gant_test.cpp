// The Gantt window's portable rules on the small school of the rule fixture: the object list,
// the chart lines, the period check, archiving, the window's size and the summaries.
#include <gtest/gtest.h>

#include <string>

#include "store/calendar.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/rules_fixture.h"
#include "support/recorder.h"
#include "timetable/statusfilter.h"
#include "windows/gant.h"
#include "windows/groups.h"

namespace {

// Checks the Gantt window's rules on tables that each test fills itself. Objects get their periods
// as week columns, GantBuildBars turns these into chart codes, and GantMarkEvents then lays the
// events over them. The object lists start with an unused entry 0, so rows count from 1. Several
// rules read or change globals such as gAktuelUgeKolonne, gSkemaLaast and GruppeValg, which the
// tests set just before the calls that depend on them. Sizes, titles and sums take plain arguments
// and need no tables.
class Gant : public RulesTest {
protected:
    StatusFilterScope filter_;

    // An activity whose period runs from week column fra to til (columns outside the planning
    // period are weeks before or after it).
    uint32_t Akti(const char* navn, int fra, int til, uint32_t gruppe = 1)
    {
        // The outer limits (MinStartUge, MaxSlutUge) and the period itself get the same weeks, so
        // an activity made here has no slack between them.
        const uint32_t r = Activity(navn);
        SetField(T("akti"), r, {"MinStartUge", Uge(fra)});
        SetField(T("akti"), r, {"MaxSlutUge", Uge(til)});
        SetField(T("akti"), r, {"StartUge", Uge(fra)});
        SetField(T("akti"), r, {"SlutUge", Uge(til)});
        SetField(T("akti"), r, {"Gruppe", gruppe});
        return r;
    }
    // The ISO week of a column; columns before 1 and after the last lie in the years around.
    static uint32_t Uge(int kol)
    {
        // Weeks are written yyyyww, so 100 less is the same week number a year earlier: 202431
        // would become 202331.
        if (kol < 1) return gFraUge - 100;
        if (kol > gAntalUger) return gTilUge + 100;
        return ColumnToWeek(kol);
    }
    // The bars must be built before the events are marked, since marking works on the codes
    // already there. M reads anfo, K reads akti and other letters read loka.
    static GantBars Bars(char type = 'K')
    {
        const Tabel t = T(type == 'K' ? "akti" : type == 'M' ? "anfo" : "loka");
        GantBars b;
        GantBuildBars(t.def, t.data, &b);
        GantMarkEvents(type, &b);
        return b;
    }
};

// A period's ends and its single week have codes of their own, and an event turns each code into
// its event counterpart. The period of lang runs from 10 to 14: events at 10, 12 and 14 give
// start, middle and end, while 11 and 13 stay period only because their events are deleted or
// free. The event at 20 shows although it lies outside the period.
TEST_F(Gant, ChartLinesShowPeriodsAndEventWeeks)
{
    const uint32_t en = Akti("en", 5, 5);
    const uint32_t enBeg = Akti("enBeg", 6, 6);
    const uint32_t foer = Akti("foer", 0, 3);
    const uint32_t lang = Akti("lang", 10, 14);
    AddEvent({.kol = 6}, {{.akti = enBeg}});
    AddEvent({.kol = 10}, {{.akti = lang}});
    AddEvent({.kol = 12}, {{.akti = lang}});
    AddEvent({.kol = 14}, {{.akti = lang}});
    AddEvent({.kol = 20}, {{.akti = lang}});              // outside its period
    AddEvent({.kol = 11, .status = 0x48}, {{.akti = lang}});   // deleted
    AddEvent({.kol = 13, .status = 0}, {{.akti = lang}});      // free slot
    const GantBars b = Bars();
    ASSERT_EQ(b.Uger, gAntalUger);

    const struct {
        uint32_t rec;
        int kol;
        uint8_t kode;
    } cases[] = {
        {en, 4, 0}, {en, 5, kGantPeriodeEn}, {en, 6, 0},
        {enBeg, 6, kGantBegEn},
        {foer, 1, kGantPeriodeInde}, {foer, 2, kGantPeriodeInde}, {foer, 3, kGantPeriodeSlut}, {foer, 4, 0},
        {lang, 10, kGantBegStart}, {lang, 11, kGantPeriodeInde}, {lang, 12, kGantBeg},
        {lang, 13, kGantPeriodeInde}, {lang, 14, kGantBegSlut}, {lang, 15, 0}, {lang, 20, kGantBeg},
    };
    for (const auto& c : cases) EXPECT_EQ(b.Kode(c.rec, c.kol), c.kode) << "record " << c.rec << " column " << c.kol;
    // The start before column 1 is kept as 0. That is why foer has an inner code in column 1 and
    // not a start code.
    EXPECT_EQ(b.Periode[foer].MinStart, 0);
    EXPECT_EQ(b.Periode[lang].Slut, 14);
}

// Week fields never filled (0) are read from the period's dates.
TEST_F(Gant, EmptyWeekFieldsComeFromThePeriodDates)
{
    const uint32_t r = Activity("datoer");
    // The days differ, 3 and 2, to show that only the week of a date decides the column.
    SetField(T("akti"), r, {"Fradato", WeekDayToDate(ColumnToWeek(3), 3)});
    SetField(T("akti"), r, {"Tildato", WeekDayToDate(ColumnToWeek(5), 2)});
    const GantBars b = Bars();
    EXPECT_EQ(b.Periode[r].MinStart, 3);
    EXPECT_EQ(b.Periode[r].Slut, 5);
    EXPECT_EQ(b.Kode(r, 3), kGantPeriodeStart);
    EXPECT_EQ(b.Kode(r, 4), kGantPeriodeInde);
    EXPECT_EQ(b.Kode(r, 5), kGantPeriodeSlut);
    EXPECT_EQ(b.Kode(r, 6), 0);
}

TEST_F(Gant, EventsOfStaffAndRoomsAndTheStatusFilter)
{
    const uint32_t anfo = Employment("AB");
    for (const char* f : {"MinStartUge", "StartUge"}) SetField(T("anfo"), anfo, {f, Uge(1)});
    for (const char* f : {"MaxSlutUge", "SlutUge"}) SetField(T("anfo"), anfo, {f, Uge(gAntalUger)});
    const uint32_t akti = Akti("a", 1, gAntalUger);
    // Both events belong to the activity, but only this one names the employment, so the staff
    // chart marks column 3 and not column 4.
    AddEvent({.kol = 3, .ejer = 1}, {{.akti = akti, .anfo = anfo}});
    AddEvent({.kol = 4, .ejer = 2}, {{.akti = akti}});
    EXPECT_EQ(Bars('M').Kode(anfo, 3), kGantBeg);
    EXPECT_EQ(Bars('M').Kode(anfo, 4), kGantPeriodeInde);

    // Only the events of other installations: this installation's week keeps its thin bar.
    gBegFremmedFilter = 100;
    const GantBars b = Bars('K');
    EXPECT_EQ(b.Kode(akti, 3), kGantPeriodeInde);
    EXPECT_EQ(b.Kode(akti, 4), kGantBeg);
}

// Group choice is a bit mask, and an object needs a bit in common with it. Two activities fall
// just outside the planning period: one starts the day after its end, the other stops the day
// before its start.
TEST_F(Gant, ListTakesLiveObjectsOfThePeriodAndGroup)
{
    const Tabel t = T("akti");
    const uint32_t b = Akti("b", 1, 5);
    const uint32_t a = Akti("a", 1, 5);
    Akti("andenGruppe", 1, 5, 1u << 7);
    Akti("arkiv", 1, 5, kArchiveGroup);
    const uint32_t slettet = Akti("slettet", 1, 5);
    SetRecStatus(slettet, t.def, t.data, 100);
    const uint32_t senere = Akti("senere", 1, 5);
    SetField(t, senere, {"Fradato", 20250801});
    const uint32_t foer = Akti("foer", 1, 5);
    SetField(t, foer, {"Tildato", 20240731});
    t.data->GruppeValg = 1;

    const int navn = FindFieldByName(t.def, "Aktivitet");
    const std::vector<uint32_t> list = GantBuildList(t.def, t.data, false, navn);
    EXPECT_EQ(list, (std::vector<uint32_t>{0, a, b}));
    EXPECT_EQ(GantListRow(list, b), 2u);
    // A record that is not in the list falls back to row 1, and a list with only entry 0 gives row
    // 0.
    EXPECT_EQ(GantListRow(list, foer), 1u);
    EXPECT_EQ(GantListRow({0}, a), 0u);
    t.data->GruppeValg = kAllGroups;
    // Entry 0, a, b and andenGruppe make four. Choosing all groups still leaves out the archived
    // activity.
    EXPECT_EQ(GantBuildList(t.def, t.data, false, navn).size(), 4u);
}

TEST_F(Gant, HolidayAccountListsEachStaffMemberOnce)
{
    const Tabel t = T("anfo");
    const uint32_t foerste = Employment("AB");
    // The staff member's id is read back from the first employment so that the second can point at
    // the same person.
    const uint32_t meda = RdU32(GetRec(t.data, foerste, t.def) + t.def->Felt[FindFieldByName(t.def, "meda_id")].Offset);
    const uint32_t anden = Add("anfo", {{"id", 900}, {"meda_id", meda}, {"Fradato", 20240801}, {"Tildato", 20250731}});
    const uint32_t andenMedarbejder = Employment("CD");
    for (uint32_t r : {foerste, anden, andenMedarbejder}) SetField(t, r, {"Gruppe", 1});
    t.data->GruppeValg = kAllGroups;
    // The holiday account goes by meda_id and keeps the first employment met. The ordinary list
    // below has all three, plus entry 0.
    EXPECT_EQ(GantBuildList(t.def, t.data, true, 0), (std::vector<uint32_t>{0, foerste, andenMedarbejder}));
    EXPECT_EQ(GantBuildList(t.def, t.data, false, 0).size(), 4u);
}

// A period is refused only when it lies wholly outside the planning period, ending before column 1
// or starting after column n. A column outside an accepted period moves the current week to the
// period's first column, but not below 1: with period 0 to 9 and column 12 it becomes 1.
TEST_F(Gant, PeriodCheckBeforeScheduling)
{
    const int n = gAntalUger;
    const struct {
        char type;
        GantPeriode p;
        int kolonne;
        bool passer;
        int nyKolonne;      // the current week column afterwards (execute state)
        const char* hvis;   // the refusal's word, or null for no box
    } cases[] = {
        {'K', {0, 0, 5, 9}, 7, true, 3, nullptr},
        {'K', {0, 0, 5, 9}, 3, true, 5, nullptr},          // two weeks before: moved to its first week
        {'K', {0, 0, 0, 9}, 12, true, 1, nullptr},         // starts before the period: column 1
        {'M', {0, 0, 0, 0}, 3, false, 3, "medarbejderens"},  // ended before the period
        {'L', {0, 0, n + 1, n + 1}, 3, false, 3, "lokalets"},
        {'K', {0, 0, n + 1, n + 1}, 3, false, 3, "aktivitetens"},
    };
    for (const auto& c : cases) {
        UiRecorder ui;
        // Set again for each case, because an execute call in the case before may have moved it.
        gAktuelUgeKolonne = 3;
        // The probe has to give the same answer as the execute call, without moving the column or
        // showing a box.
        EXPECT_EQ(GantPeriodeCheck(c.type, c.p, c.kolonne, false), c.passer);
        EXPECT_EQ(gAktuelUgeKolonne, 3);
        EXPECT_TRUE(ui.Boxes().empty());
        EXPECT_EQ(GantPeriodeCheck(c.type, c.p, c.kolonne, true), c.passer);
        EXPECT_EQ(gAktuelUgeKolonne, c.nyKolonne) << c.type << c.kolonne;
        if (c.hvis) {
            ASSERT_EQ(ui.Boxes().size(), 1u);
            EXPECT_EQ(ui.Boxes()[0].caption, "Advarsel");
            EXPECT_EQ(ui.Boxes()[0].icon, UiIcon::Warning);
            EXPECT_EQ(ui.Boxes()[0].text, std::string("Du står uden for ") + c.hvis +
                                              " periode. \nPlacér markøren indenfor " + c.hvis +
                                              " periodestreg og prøv igen!");
        } else {
            EXPECT_TRUE(ui.Boxes().empty());
        }
    }
}

// The membership table is a copy taken before b changes. Mask 0x87 means groups 0, 1, 2 and 7;
// writing the whole copy back would put b into group 7 again, so only the row of a may be written.
TEST_F(Gant, ArchivingWritesOnlyTheArchivedObject)
{
    const Tabel t = T("akti");
    const uint32_t a = Akti("a", 1, 5, 0x87);
    const uint32_t b = Akti("b", 1, 5, 0x87);
    GruppeMedlemTab medlem;
    MembershipFromMasks('K', medlem);
    // A grouping window takes b out of group 7 while the Gantt window is open.
    SetField(t, b, {"Gruppe", 0x7});
    ASSERT_TRUE(GantArchiveObject('K', a, &medlem));
    EXPECT_EQ(RdU32(GetRecGruppePtr(t.data, a, t.def)), kArchiveGroup);
    EXPECT_EQ(RdU32(GetRecGruppePtr(t.data, b, t.def)), 0x7u);
    // Archiving replaces the object's memberships in the copy too: slot 31 is set and its earlier
    // groups are cleared.
    EXPECT_EQ(medlem[a][31], 1);
    EXPECT_EQ(medlem[a][0], 0);
    // wRecCnt is one past the last record, the first number that must be refused.
    EXPECT_FALSE(GantArchiveObject('K', t.data->wRecCnt, &medlem));
    EXPECT_FALSE(GantArchiveObject('X', a, &medlem));

    // A read-only copy archives nothing and says so.
    gSkemaLaast = 1;
    {
        UiRecorder ui;
        EXPECT_FALSE(GantArchiveObject('K', b, &medlem));
        ASSERT_EQ(ui.Boxes().size(), 1u);
        EXPECT_NE(ui.Boxes()[0].text.find("låst skema"), std::string::npos);
        EXPECT_EQ(RdU32(GetRecGruppePtr(t.data, b, t.def)), 0x7u);
    }
    gSkemaLaast = 0;

    // The list loses the object: the cursor stays on its row, or on the new last row.
    const struct {
        uint32_t row, count, after;
    } rows[] = {{2, 4, 2}, {4, 4, 3}, {1, 1, 0}, {2, 2, 1}};
    // After row 2 of 4 is removed, row 2 holds the next object. Removing row 4 of 4 gives 3, and
    // removing the only row gives 0.
    for (const auto& r : rows) EXPECT_EQ(GantRowAfterRemoval(r.row, r.count), r.after) << r.row << "/" << r.count;
}

TEST_F(Gant, SameCourseList)
{
    const Tabel t = T("akti");
    const uint32_t b = Akti("b", 1, 5), a = Akti("a", 1, 5), c = Akti("c", 1, 5), alene = Akti("alene", 1, 5);
    const uint32_t slettet = Akti("slettet", 1, 5);
    for (uint32_t r : {a, b, slettet}) SetField(t, r, {"uvfo_id", 7});
    SetField(t, c, {"uvfo_id", 8});
    SetRecStatus(slettet, t.def, t.data, 100);
    const int navn = FindFieldByName(t.def, "Aktivitet");
    // The list includes the activity asked about, but the count below does not, so two activities
    // on course 7 give 1. The deleted one counts in neither.
    EXPECT_EQ(GantForloebListe(t.def, t.data, b, navn), (std::vector<uint32_t>{0, a, b}));
    EXPECT_EQ(GantAntalSammeForloeb(t.def, t.data, b), 1u);
    EXPECT_EQ(GantAntalSammeForloeb(t.def, t.data, c), 0u);
    // Without a course id there is nothing to share: activities with an empty field are not
    // grouped together.
    EXPECT_EQ(GantForloebListe(t.def, t.data, alene, navn), (std::vector<uint32_t>{0}));
    EXPECT_EQ(GantAntalSammeForloeb(t.def, t.data, alene), 0u);
}

// The status strip: none for staff; an activity window leaves out the two lesson columns until
// some activity has course or student lessons; rooms show every column.
TEST_F(Gant, StatusStripColumns)
{
    const Tabel t = T("akti");
    const uint32_t a = Akti("a", 1, 5);
    Akti("b", 1, 5);
    EXPECT_EQ(GantStatusColumns('K', 6, t.def, t.data), 4);
    EXPECT_EQ(GantStatusColumns('M', 6, T("anfo").def, T("anfo").data), 0);
    EXPECT_EQ(GantStatusColumns('L', 6, T("loka").def, T("loka").data), 6);
    for (const char* felt : {"Kursistlektioner", "Elevlektioner"}) {
        SCOPED_TRACE(felt);
        SetField(t, a, {felt, 3});
        EXPECT_EQ(GantStatusColumns('K', 6, t.def, t.data), 6);
        // Cleared so that the next pass shows that the other field is enough by itself.
        SetField(t, a, {felt, 0});
    }
    // Taking two columns from one stops at 0 and does not go negative.
    EXPECT_EQ(GantStatusColumns('K', 1, t.def, t.data), 0);
}

TEST(GantSize, WidthAndHeight)
{
    // The border of 4 counts on both sides: 416 + 200 + 16 + 8 + 6 = 646. The available width caps
    // this, but the minimum of 150 holds even when only 100 is available.
    EXPECT_EQ(GantWidth(8 * 52, 200, 16, 4, 2000), 8 * 52 + 200 + 16 + 8 + 6);
    EXPECT_EQ(GantWidth(8 * 52, 200, 16, 4, 500), 500);
    EXPECT_EQ(GantWidth(8 * 52, 200, 16, 4, 100), 150);

    // An object takes 11 pixels, so ten give 110. A hundred objects need more than the 600
    // available and are cut to it. With no objects the chart part still gets 100, and that minimum
    // of 177 wins over an available height of 50.
    const struct {
        GantHeightArgs a;
        int available, height;
    } cases[] = {
        {{22, true, 10, 4, 18, false}, 2000, 35 + 22 + 20 + 110 + 8 + 18 + 63},
        {{22, false, 10, 4, 18, true}, 2000, 35 + 22 + 110 + 2},
        {{22, false, 100, 4, 18, false}, 600, 600},
        {{22, true, 0, 4, 18, false}, 50, 35 + 22 + 20 + 100},
    };
    for (const auto& c : cases) EXPECT_EQ(GantHeight(c.a, c.available), c.height) << c.a.objects;
}

TEST(GantSummary, TitlesSlotsAndExplanations)
{
    const struct {
        char type;
        int layout;
        const char* title;
    } titles[] = {
        {'K', 5, "Aktivitets opgørelse"}, {'K', 0, "Aktivitets gantkort"}, {'M', 3, "Medarbejder opgørelse"},
        {'M', 4, "Medarbejder opgørelse"}, {'M', 6, "Medarbejder ferieopgørelse"}, {'M', 1, "Medarbejder gantkort"},
        {'L', 5, "Lokale gantkort"},
    };
    // The same layout number can mean different things by type: 5 is a summary for activities but
    // still the chart for rooms.
    for (const auto& t : titles) EXPECT_STREQ(GantTitle(t.type, t.layout), t.title) << t.type << t.layout;

    EXPECT_EQ(GantSummarySlot(true, 3), 52);
    EXPECT_EQ(GantSummarySlot(true, 6), 73);
    EXPECT_EQ(GantSummarySlot(false, 4), 73);

    EXPECT_EQ(GantSumExplanation('K', 5, false, true, 0), "Sum for objekt periode!");
    EXPECT_EQ(GantSumExplanation('L', 0, true, false, 0), "Sum per kalender år!");
    EXPECT_EQ(GantSumExplanation('M', 3, true, false, 0), "Sum for opgørelsesperiode!");
    // The same flags gave the object's own period for an activity above; for staff in layout 3
    // they mean the calendar year.
    EXPECT_EQ(GantSumExplanation('M', 3, false, true, 0), "Sum per kalender år!");
    EXPECT_EQ(GantSumExplanation('M', 6, false, false, 20190501), "Ferie opgørelse. År: 2019/20. (20190501 - 20200430)");
    // The holiday year runs from 1 May to 30 April, so the last day of April still belongs to the
    // year begun in 2019.
    EXPECT_EQ(GantSumExplanation('M', 6, false, false, 20200430), "Ferie opgørelse. År: 2019/20. (20190501 - 20200430)");
    EXPECT_EQ(GantSumExplanation('M', 6, false, false, 20091231), "Ferie opgørelse. År: 2009/10. (20090501 - 20100430)");
}

TEST(GantSummary, CellValuesAndTotals)
{
    const struct {
        const char* text;
        double value;
    } values[] = {
        {"7,5", 7.5}, {"   12", 12}, {"abc", 0}, {"", 0}, {"  -3,25", -3.25}, {"4.5", 4.5}, {"1,5,7", 1.5}, {" ##", 0},
    };
    // Leading blanks are skipped and both comma and point work as decimal sign. Reading stops at
    // the first character that does not fit, so "1,5,7" is 1.5, and a text without a number is 0.
    for (const auto& v : values) EXPECT_DOUBLE_EQ(GantCellValue(v.text), v.value) << v.text;

    const struct {
        double total;
        int width;
        bool holiday;
        const char* text;
    } sums[] = {
        {12.35, 6, true, "  12,3"}, {7, 5, true, "  7,0"}, {-12.35, 6, true, " -12,3"}, {-0.5, 5, true, " -0,5"},
        {12.9, 5, false, "   12"}, {-7.9, 4, false, "  -7"}, {1000, 3, false, "###"},
    };
    // Sums are cut towards zero, not rounded: 12.35 gives 12,3 and -7.9 gives -7. A value wider
    // than its column becomes a row of # signs.
    for (const auto& s : sums) EXPECT_EQ(GantSumText(s.total, s.width, s.holiday), s.text) << s.total;

    // Column 0 of three objects sums "7,5", a text without a number and "2"; the holiday
    // account writes its first five columns with one decimal.
    const std::vector<uint32_t> list{0, 4, 5, 6};
    auto cell = [](int col, uint32_t rec) -> std::string {
        if (rec == 5) return "  x";
        if (col == 0) return rec == 4 ? "7,5" : "2";
        return "1,5";
    };
    // Column 0 is 7.5 + 0 + 2 = 9.5, cut to 9. Entry 0 must be skipped: the lambda would answer
    // "2" for it and raise the sum to 11.5.
    EXPECT_EQ(GantSumColumns(list, {5, 4}, false, cell), (std::vector<std::string>{"    9", "   3"}));
    EXPECT_EQ(GantSumColumns(list, {5, 4}, true, cell), (std::vector<std::string>{"  9,5", " 3,0"}));
    const std::vector<int> seks(6, 4);
    // Index 5 is the sixth column, the first one past the five with a decimal.
    EXPECT_EQ(GantSumColumns(list, seks, true, cell)[5], "   3");
}

TEST_F(Gant, SummaryRecomputesOnAYearChange)
{
    const int sidst2024 = WeekToColumn(202452), foerst2025 = WeekToColumn(202501);
    // The cases below rely on the two weeks being neighbours, so that a single step crosses the
    // year.
    ASSERT_EQ(foerst2025, sidst2024 + 1);
    EXPECT_TRUE(GantSumRecompute('K', sidst2024, foerst2025));
    EXPECT_TRUE(GantSumRecompute('L', foerst2025, sidst2024));
    EXPECT_FALSE(GantSumRecompute('K', sidst2024 - 1, sidst2024));
    // Staff sums are computed again even for a step within one year, where activities keep theirs.
    EXPECT_TRUE(GantSumRecompute('M', sidst2024 - 1, sidst2024));
}

}  // namespace
