// Plan groups and periods: the periods kept contiguous inside their group, moving a group's
// dates, the question before values go, deleting rows outside a group, and creating, listing
// and deleting groups.
#include "planning/plangroups.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>
#include <utility>

#include "kit/switchfield.h"
#include "planning/planbesked.h"
#include "planning/plangenveje.h"
#include "planning/planmodel.h"
#include "planning/planrows.h"
#include "planning/plansteer.h"
#include "planning/planwindow.h"
#include "planning/planutil.h"
#include "store/calendar.h"
#include "store/tablehandles.h"
#include "store/tally/tally_fixture.h"

namespace {

using talfix::Ny;
using talfix::Saet;

using Uger = std::vector<std::pair<uint32_t, uint32_t>>;

// The tests write groups, periods, rows and values straight into the tables with the makers below,
// call the plan-group functions and read the tables back. The number Ny() returns is also the key
// stored in ffpg_id, ffgrund_id and ffpp_id, so a group is made before its periods and rows, and a
// row before its values. Owner 5 is the own installation. In the status byte 0x40 is a live
// record, 0x08 added to it a deleted one, and 0x10 added a record in the export file.
class PlanGroups : public talfix::TallyTest {
protected:
    // Dates are yyyymmdd while the periods hold weeks as yyyyww. The group gets no period here; a
    // test adds its own with Periode(), or lets NormalizePlanPerioder make one over the whole
    // span. An owner other than 5 gives a group of another installation.
    static uint32_t Gruppe(uint32_t fra, uint32_t til, uint8_t ejer = 5, const char* navn = "G")
    {
        return Ny(gTabDef_ffpg, gTabData_ffpg, {{"Navn", navn}, {"Fradato", fra}, {"Tildato", til}, {"Ejer", ejer}},
                  0x40);
    }
    // The weeks are stored as given, without a look at the group or its other periods. That is
    // what lets a test set up gaps, overlaps and weeks outside the group for NormalizePlanPerioder
    // to put right.
    static uint32_t Periode(uint32_t g, uint32_t fra, uint32_t til, uint8_t status = 0x40)
    {
        return Ny(gTabDef_ffpp, gTabData_ffpp, {{"ffpg_id", g}, {"Frauge", fra}, {"Tiluge", til}, {"Ejer", 5u}},
                  status);
    }
    // A 0 for akti or anfo leaves that slot of the row empty. The type matters: when the
    // employment falls outside the group, a kRaekkeFag row survives without it and a kRaekkeTimer
    // row is deleted.
    static uint32_t Grund(uint32_t g, uint32_t type, uint32_t akti, uint32_t anfo)
    {
        return Ny(gTabDef_ffgrund, gTabData_ffgrund,
                  {{"ffpg_id", g}, {"ObjType", type}, {"Aktivitet", akti}, {"Medarbejder1", anfo}, {"Ejer", 5u}}, 0x40);
    }
    // Lessons are stored in tenths, hours as plain hours: 25 and 15 lessons add up to 40, which
    // the question before a deletion shows as 4.00, while 1.5 hours shows as 1.50.
    static uint32_t Tal(uint32_t grund, uint32_t uge, uint32_t lektioner, float timer = 0.0f)
    {
        return Ny(gTabDef_fftaltab, gTabData_fftaltab,
                  {{"ffgrund_id", grund}, {"Uge", uge}, {"Lektioner", lektioner}, {"Timer", timer}, {"Ejer", 5u}},
                  0x40);
    }
    // The value hangs on both a row and a period, so it has to go when either of them goes. The
    // tests drop the period in some cases and the row in others.
    static uint32_t Per(uint32_t grund, uint32_t ffpp, uint32_t lektioner, float eksamen = 0.0f)
    {
        return Ny(gTabDef_ffpertab, gTabData_ffpertab,
                  {{"ffgrund_id", grund}, {"ffpp_id", ffpp}, {"Lektioner", lektioner}, {"Eksametid", eksamen},
                   {"Ejer", 5u}},
                  0x40);
    }
    // Copies the record out, so the result keeps the values of this moment when a later call
    // changes the table. The pointer from GetRec is used directly: r must name a record that is
    // still there, and a test that expects a freed one asks Status() instead.
    template <class Rec>
    static Rec Laes(TabDef& def, TabData& data, uint32_t r)
    {
        Rec rec;
        std::memcpy(&rec, GetRec(&data, r, &def), sizeof rec);
        return rec;
    }
    // Gives the periods as week pairs in the order ListPlanGruppePerioder lists them, so one
    // comparison covers their number, order and weeks. A deleted group gives an empty list.
    static Uger Perioder(uint32_t g)
    {
        Uger v;
        for (uint32_t r : ListPlanGruppePerioder(g)) {
            const auto p = Laes<FfppRec>(gTabDef_ffpp, gTabData_ffpp, r);
            v.emplace_back(p.Frauge, p.Tiluge);
        }
        return v;
    }
    // 0 means the record was freed. A record deleted but kept so that the server can be told still
    // has a status, so a test for 0 tells the two apart.
    static uint8_t Status(TabDef& def, TabData& data, uint32_t r) { return GetRecStatus(&data, r, &def); }
};

// Each case gives a group, its periods before and the periods expected after. The rules it pins
// down: the first period starts in the group's first week, the last ends in its last week, and
// each one starts the week after the one before. Where a gap closes, the later period moves its
// start back and the earlier keeps its end: 2..10 and 14..26 become 2..10 and 11..26.
TEST_F(PlanGroups, NormalizeKeepsPeriodsContiguousInsideTheGroup)
{
    const struct {
        const char* hvad;
        uint32_t fra, til;     // the group's dates
        Uger foer;
        // Decides what fills the weeks after the last period when the group runs longer. With a
        // period 2..26 and a group ending in week 39, true stretches it to 2..39, and false leaves
        // it and adds 27..39.
        bool adjust;
        Uger efter;
    } kTilfaelde[] = {
        // Weeks 2..26 of 2022: Monday 10 January to Sunday 3 July.
        {"a gap closes", 20220110, 20220703, {{202202, 202210}, {202214, 202226}}, false, {{202202, 202210}, {202211, 202226}}},
        {"across the weeks", 20210816, 20220102, {{202133, 202140}, {202145, 202152}}, false,
         {{202133, 202140}, {202141, 202152}}},
        {"no period", 20220110, 20220703, {}, false, {{202202, 202226}}},
        {"one stretched", 20220110, 20221002, {{202202, 202226}}, true, {{202202, 202239}}},
        {"one continued", 20220110, 20221002, {{202202, 202226}}, false, {{202202, 202226}, {202227, 202239}}},
        {"one past the end is shortened", 20220110, 20220501, {{202202, 202226}}, false, {{202202, 202217}}},
        {"the last stretched", 20220110, 20221002, {{202202, 202210}, {202211, 202226}}, true,
         {{202202, 202210}, {202211, 202239}}},
        {"the second inside the first goes", 20220110, 20220703, {{202202, 202226}, {202205, 202210}}, false,
         {{202202, 202226}}},
        {"wholly outside goes", 20220110, 20220501, {{202202, 202210}, {202211, 202217}, {202230, 202235}}, false,
         {{202202, 202210}, {202211, 202217}}},
        {"crossing the year", 20211213, 20220306, {{202150, 202152}, {202205, 202209}}, false,
         {{202150, 202152}, {202201, 202209}}},
    };
    for (const auto& t : kTilfaelde) {
        // A new group for each case keeps the periods of the earlier cases out of the comparison.
        const uint32_t g = Gruppe(t.fra, t.til);
        for (const auto& p : t.foer) Periode(g, p.first, p.second);
        NormalizePlanPerioder(g, t.adjust);
        EXPECT_EQ(Perioder(g), t.efter) << t.hvad;
    }
}

// Two exceptions to plain shortening and dropping. A period in the export file keeps its weeks
// even where they break the group's limits, and a period that is dropped takes its values along,
// so that no value is left pointing at a missing period.
TEST_F(PlanGroups, NormalizeLeavesAPeriodInTheExportFileAndDropsTheValuesOfADroppedOne)
{
    const uint32_t g = Gruppe(20220110, 20220501);
    // Week 26 lies past the group's end, 1 May in week 17. With status 0x40 this period would be
    // shortened to 2..17, as in the table test above.
    const uint32_t sendt = Periode(g, 202202, 202226, 0x50);
    NormalizePlanPerioder(g, true);
    EXPECT_EQ(Perioder(g), (Uger{{202202, 202226}}));
    EXPECT_EQ(Status(gTabDef_ffpp, gTabData_ffpp, sendt), 0x50);

    const uint32_t h = Gruppe(20220110, 20220703);
    Periode(h, 202202, 202226);
    // Weeks 5..10 lie wholly inside 2..26, so this period is the one that gets dropped.
    const uint32_t inde = Periode(h, 202205, 202210);
    const uint32_t grund = Grund(h, kRaekkeFag, Aktivitet("1a"), 0);
    const uint32_t per = Per(grund, inde, 40);
    NormalizePlanPerioder(h, false);
    EXPECT_EQ(Status(gTabDef_ffpertab, gTabData_ffpertab, per), 0) << "the dropped period's value is gone";
}

TEST_F(PlanGroups, WeeksOutsideTheGroupAreRefusedWithTheGroupsDate)
{
    // Wider than the group at both ends, so the refusals below come from the group's own dates and
    // not from the planning period.
    SetPlanningPeriod(20220101, 20221231, 20220101);
    const uint32_t g = Gruppe(20220110, 20220703);
    const struct {
        uint32_t uge;
        bool ok;
        const char* tekst;
    } kTilfaelde[] = {
        {202202, true, nullptr},
        {202226, true, nullptr},
        {202201, false, "Den indtastede uge ligger før dato: 20220110.\nUgen skal ligge indenfor planens periode."},
        {202227, false, "Den indtastede uge ligger efter dato: 20220703.\nUgen skal ligge indenfor planens periode."},
    };
    for (const auto& t : kTilfaelde) {
        // The boxes add up over several calls, so they are cleared before each week to make the
        // count below that of this week alone.
        ui.Clear();
        EXPECT_EQ(CheckPlanPeriodeWeek(g, t.uge), t.ok) << t.uge;
        const auto bokse = ui.Boxes();
        ASSERT_EQ(bokse.size(), t.ok ? 0u : 1u) << t.uge;
        if (t.ok) continue;
        EXPECT_EQ(bokse[0].caption, "Fejl indtastning");
        EXPECT_EQ(bokse[0].text, t.tekst);
        EXPECT_EQ(bokse[0].icon, UiIcon::Warning);
    }
    // A typed week of the periods window: checked, stored, the periods following.
    const uint32_t a = Periode(g, 202202, 202210);
    Periode(g, 202211, 202226);
    ui.Clear();
    // The third argument picks the week: 2 is the period's last one. Week 30 is after the group's
    // end in week 26, so nothing is stored.
    EXPECT_FALSE(SetPlanPeriodeWeek(g, a, 2, 202230));
    EXPECT_EQ(Perioder(g), (Uger{{202202, 202210}, {202211, 202226}}));
    // Moving the first period's end to week 14 pushes the start of the next from 11 to 15, which
    // keeps the two contiguous.
    EXPECT_TRUE(SetPlanPeriodeWeek(g, a, 2, 202214));
    EXPECT_EQ(Perioder(g), (Uger{{202202, 202214}, {202215, 202226}}));
    EXPECT_FALSE(SetPlanPeriodeWeek(g, a, 2, 202214)) << "the same week changes nothing";
}

// The steps build on each other: the dates and periods left by one are the starting point of the
// next. The last argument of SetPlanGruppeDato is 1 for Fradato and 2 for Tildato, while
// CheckPlanGruppeDato takes 3 and 4 for the same two.
TEST_F(PlanGroups, MovingTheGroupsDatesMovesItsPeriods)
{
    SetPlanningPeriod(20210801, 20231231, 20210801);
    const uint32_t g = Gruppe(20220110, 20220703);
    Periode(g, 202202, 202210);
    Periode(g, 202211, 202226);
    // Another day of the first period's week: no period changes.
    EXPECT_TRUE(SetPlanGruppeDato(g, 20220112, 1));
    EXPECT_EQ(uint32_t(Laes<FfpgRec>(gTabDef_ffpg, gTabData_ffpg, g).Fradato), 20220112u);
    EXPECT_EQ(Perioder(g), (Uger{{202202, 202210}, {202211, 202226}}));
    // A later Tildato stretches the last period; an earlier Fradato the first.
    EXPECT_TRUE(SetPlanGruppeDato(g, 20220814, 2));
    EXPECT_TRUE(SetPlanGruppeDato(g, 20211229, 1));
    // 29 December 2021 falls in week 52 of 2021 and 14 August 2022 in week 32, so the outer ends
    // move there while the border between weeks 10 and 11 stays.
    EXPECT_EQ(Perioder(g), (Uger{{202152, 202210}, {202211, 202232}}));
    EXPECT_TRUE(ui.Boxes().empty());

    // An earlier Tildato with two periods asks first; Cancel keeps everything.
    const uint32_t grund = Grund(g, kRaekkeFag, Aktivitet("1a"), 0);
    // Week 30 is inside the group while it ends on 14 August, but after the new end of 8 May in
    // week 18. This is the value at stake in the question.
    const uint32_t sen = Tal(grund, 202230, 20);
    ui.Answer(UiAnswer::Cancel);
    EXPECT_FALSE(SetPlanGruppeDato(g, 20220508, 2));
    ASSERT_EQ(ui.Boxes().size(), 1u);
    // The number in the text is that of the group's periods, two here.
    EXPECT_NE(ui.Boxes()[0].text.find("antal: 2."), std::string::npos);
    EXPECT_EQ(ui.Boxes()[0].dflt, UiAnswer::Cancel);
    // After Cancel the old date must still be stored, since the next step moves the same date
    // again.
    EXPECT_EQ(uint32_t(Laes<FfpgRec>(gTabDef_ffpg, gTabData_ffpg, g).Tildato), 20220814u);
    // OK removes the values after the new end.
    ui.Clear();
    ui.Answer(UiAnswer::Ok);
    EXPECT_TRUE(SetPlanGruppeDato(g, 20220508, 2));
    EXPECT_EQ(Status(gTabDef_fftaltab, gTabData_fftaltab, sen), 0);

    // The typed date is checked first.
    ui.Clear();
    // The limits are now 20211229 to 20220508 for the group and 20231231 for the planning period.
    // The four refusals are a day that does not exist, a start after the group's end, an end
    // before its start and an end after the planning period. The fifth call passes and adds no
    // box, hence four boxes.
    EXPECT_FALSE(CheckPlanGruppeDato(g, 20220231, 3));
    EXPECT_FALSE(CheckPlanGruppeDato(g, 20220601, 3));
    EXPECT_FALSE(CheckPlanGruppeDato(g, 20211201, 4));
    EXPECT_FALSE(CheckPlanGruppeDato(g, 20240101, 4));
    EXPECT_TRUE(CheckPlanGruppeDato(g, 20220301, 4));
    const auto bokse = ui.Boxes();
    ASSERT_EQ(bokse.size(), 4u);
    EXPECT_EQ(bokse[0].text, "Den indtastede dato er ugyldig: 20220231.");
    EXPECT_EQ(bokse[1].text, "Den indtastede fradato ligger efter planens tildato: 20220508.");
    EXPECT_EQ(bokse[2].text, "Den indtastede tildato ligger før planens fradato: 20211229.");
    EXPECT_EQ(bokse[3].text, "Den indtastede tildato ligger efter KARV-perioden tildato: 20231231.");
}

// Runs the same deletion twice, first cancelled and then accepted. The first half shows that
// nothing is touched before the answer, the second that periods, links, rows and week values go
// together with the group.
TEST_F(PlanGroups, TheQuestionShowsTheTotalsAndCancelKeepsTheGroup)
{
    const uint32_t g = Gruppe(20240812, 20241013);
    const uint32_t p = Periode(g, 202433, 202441);
    const uint32_t akti = Aktivitet("1a"), anfo = Medarbejder("AB");
    const uint32_t grund = Grund(g, kRaekkeFag, akti, anfo);
    const uint32_t tal1 = Tal(grund, 202434, 25, 1.5f);
    const uint32_t tal2 = Tal(grund, 202435, 15);
    Per(grund, p, 0, 2.25f);
    // The letter tells what the number is: 'K' an activity, 'M' an employment. Both kinds are
    // linked so that the deletion has to clear both.
    AddFfpgrel(g, akti, 'K');
    AddFfpgrel(g, anfo, 'M');

    ui.Answer(UiAnswer::Cancel);
    EXPECT_FALSE(DeletePlanGruppe(g));
    const auto bokse = ui.Boxes();
    ASSERT_EQ(bokse.size(), 1u);
    EXPECT_EQ(bokse[0].caption, "Advarsel");
    EXPECT_EQ(bokse[0].buttons, UiButtons::OkCancel);
    EXPECT_EQ(bokse[0].dflt, UiAnswer::Cancel);
    // The lessons are 25 + 15 = 40 tenths from the two week values, the hours 1.5 from the first
    // of them, and the exam time 2.25 comes from the period value. The totals thus draw on both
    // value tables.
    EXPECT_NE(bokse[0].text.find("Lektioner: \t\t   4.00\nTimer: \t\t1.50\nEksame Tid.: \t2.25\n"), std::string::npos)
        << bokse[0].text;
    EXPECT_TRUE(IsListedPlanGruppe(g));
    EXPECT_NE(FindFfpgrel(g, akti, 'K'), 0u);
    EXPECT_EQ(Perioder(g).size(), 1u);

    ui.Answer(UiAnswer::Ok);
    EXPECT_TRUE(DeletePlanGruppe(g));
    EXPECT_FALSE(IsListedPlanGruppe(g));
    EXPECT_TRUE(Perioder(g).empty());
    EXPECT_EQ(FindFfpgrel(g, akti, 'K'), 0u);
    EXPECT_EQ(FindFfpgrel(g, anfo, 'M'), 0u);
    EXPECT_EQ(Status(gTabDef_ffgrund, gTabData_ffgrund, grund), 0);
    EXPECT_EQ(Status(gTabDef_fftaltab, gTabData_fftaltab, tal1), 0);
    EXPECT_EQ(Status(gTabDef_fftaltab, gTabData_fftaltab, tal2), 0);
}

// The employment and the second activity both end before the group starts on 12 August. What
// happens depends on what the row can do without: a missing employment empties the slot of a
// subject row, while a row whose activity is gone is deleted.
TEST_F(PlanGroups, RowsOutsideTheGroupGoWithTheirValues)
{
    const uint32_t g = Gruppe(20240812, 20241013);
    const uint32_t akti = Aktivitet("1a");
    const uint32_t anfoUde = Medarbejder("AB");
    // GetRec gives the stored record itself, so Saet changes the table in place.
    Saet(gTabDef_anfo, GetRec(&gTabData_anfo, anfoUde, &gTabDef_anfo), {"Tildato", 20240801u});
    const uint32_t aktiUde = Aktivitet("2b");
    Saet(gTabDef_akti, GetRec(&gTabData_akti, aktiUde, &gTabDef_akti), {"Tildato", 20240802u});

    const uint32_t fag = Grund(g, kRaekkeFag, akti, anfoUde);      // keeps its row, loses the employment
    const uint32_t timer = Grund(g, kRaekkeTimer, akti, anfoUde);  // goes
    const uint32_t hoved = Grund(g, kRaekkeAktiHoved, aktiUde, 0); // goes
    const uint32_t tal = Tal(timer, 202434, 0, 2.0f);
    // The test makes no period, so this value can be reached through its row alone.
    const uint32_t per = Per(hoved, 1, 30);
    DeleteRowsOutsideGruppe(g);
    const auto f = Laes<FfgrundRec>(gTabDef_ffgrund, gTabData_ffgrund, fag);
    EXPECT_EQ(uint32_t(f.Medarbejder1), 0u);
    EXPECT_EQ(f.Status, 0x40);
    EXPECT_EQ(Status(gTabDef_ffgrund, gTabData_ffgrund, timer), 0);
    EXPECT_EQ(Status(gTabDef_ffgrund, gTabData_ffgrund, hoved), 0);
    EXPECT_EQ(Status(gTabDef_fftaltab, gTabData_fftaltab, tal), 0);
    EXPECT_EQ(Status(gTabDef_ffpertab, gTabData_ffpertab, per), 0);
}

TEST_F(PlanGroups, NewGroupsAreListedInDateOrderOwnOnly)
{
    // A group made by name alone covers the current calendar year, belongs to the own installation
    // and has one period from its first week to its last.
    const uint32_t ny = AddPlanGruppe("Forår");
    ASSERT_NE(ny, 0u);
    const auto g = Laes<FfpgRec>(gTabDef_ffpg, gTabData_ffpg, ny);
    const uint32_t aar = Today() / 10000;
    EXPECT_EQ(uint32_t(g.Fradato), aar * 10000 + 101);
    EXPECT_EQ(uint32_t(g.Tildato), aar * 10000 + 1231);
    EXPECT_EQ(g.VisSkeLekt, 1);
    EXPECT_EQ(g.Ejer, 5);
    // The weeks are computed and not written as year plus 01 and 52, because 1 January can belong
    // to the last week of the year before: 1 January 2022 is in week 202152.
    EXPECT_EQ(Perioder(ny), (Uger{{WeekOfDate(g.Fradato), WeekOfDate(g.Tildato)}}));

    const uint32_t tidlig = Gruppe(20200101, 20200630, 5, "Tidlig");
    Gruppe(20190101, 20190630, 7, "Fremmed");
    const uint32_t slettet = Gruppe(20180101, 20180630, 5, "Slettet");
    // Writes the status byte directly by its offset in the record, so the number has to follow the
    // layout of ffpg. The deleted and the foreign group have the earliest dates and would head the
    // list if they were let in.
    GetRec(&gTabData_ffpg, slettet, &gTabDef_ffpg)[66] = 0x68;
    EXPECT_EQ(BuildPlanGruppeList(), (std::vector<uint32_t>{tidlig, ny}));
    // Column 1 is the line number, set to the right in 3 places. Column 2 is the name, set to the
    // left and filled up to 7.
    EXPECT_EQ(PlanGruppeCellText(2, ny, 1, 3), "  2");
    EXPECT_EQ(PlanGruppeCellText(2, ny, 2, 7), "Forår  ");
    EXPECT_EQ(PlanPerioderTitle(ny), "Perioder: \"Forår\"");

    // Typing on the empty row makes a group; a name alone is needed.
    uint32_t lavet = 0;
    // Group 0 stands for the empty row. A date in column 3 creates nothing there; a name in column
    // 2 does, and the new group's number comes back through the last argument, which may be null
    // when an existing group is renamed.
    EXPECT_EQ(CommitPlanGruppeEdit(0, 3, "20200101", &lavet), PlanGruppeEdit::None);
    EXPECT_EQ(CommitPlanGruppeEdit(0, 2, "Efterår", &lavet), PlanGruppeEdit::Created);
    EXPECT_TRUE(IsListedPlanGruppe(lavet));
    EXPECT_EQ(CommitPlanGruppeEdit(lavet, 2, "Vinter", nullptr), PlanGruppeEdit::Named);
    EXPECT_EQ(PlanGruppeEditText(lavet, 2), "Vinter");
}

// AddFfpgrel takes over an old link where it can, and must leave one in the export file as it is
// and make a new record. Both reusable cases end as live links with status 0x40.
TEST_F(PlanGroups, ALinkInTheExportFileIsNeverReused)
{
    const uint32_t g = Gruppe(20240812, 20241013), akti = Aktivitet("1a"), anfo = Medarbejder("AB");
    const struct {
        uint8_t status;
        uint32_t akti, anfo;
        bool genbrugt;
    } kTilfaelde[] = {
        {0x48, akti, 0, true},    // own deleted link of the activity
        {0x58, akti, 0, false},   // deleted, but in the export file
        {0x40, 0, anfo, true},    // own live link with the activity slot empty
        {0x50, 0, anfo, false},   // the same in the export file
    };
    for (const auto& t : kTilfaelde) {
        // Emptied each round, since a link left by the case before could be picked instead of this
        // one.
        ResetTab(&gTabData_ffpgrel, false, &gTabDef_ffpgrel);
        const uint32_t r = Ny(gTabDef_ffpgrel, gTabData_ffpgrel,
                              {{"Plangruppe_id", g}, {"akti_id", t.akti}, {"anfo_id", t.anfo}, {"Ejer", 5u}}, t.status);
        // Asked before AddFfpgrel, which changes the very link the search looks for.
        EXPECT_EQ(FindReusableFfpgrel(g, akti, 'K'), t.genbrugt ? r : 0u) << int(t.status);
        const uint32_t ny = AddFfpgrel(g, akti, 'K');
        EXPECT_EQ(ny == r, t.genbrugt) << int(t.status);
        EXPECT_EQ(Status(gTabDef_ffpgrel, gTabData_ffpgrel, r), t.genbrugt ? 0x40 : t.status) << int(t.status);
    }
}

// The weeks of the deleted period do not stay uncovered: with 11..26 gone, the period 2..10 is
// extended to 2..26.
TEST_F(PlanGroups, DeletingAPeriodNeedsTwoAndTakesItsValues)
{
    const uint32_t g = Gruppe(20220110, 20220703);
    const uint32_t a = Periode(g, 202202, 202210);
    EXPECT_FALSE(SletPlanPeriode(g, a)) << "the only period stays";
    const uint32_t b = Periode(g, 202211, 202226);
    const uint32_t grund = Grund(g, kRaekkeFag, Aktivitet("1a"), 0);
    const uint32_t per = Per(grund, b, 20);
    ui.Answer(UiAnswer::Cancel);
    EXPECT_FALSE(SletPlanPeriode(g, b));
    EXPECT_EQ(Perioder(g).size(), 2u);
    ui.Answer(UiAnswer::Ok);
    EXPECT_TRUE(SletPlanPeriode(g, b));
    EXPECT_EQ(Perioder(g), (Uger{{202202, 202226}}));
    EXPECT_EQ(Status(gTabDef_ffpertab, gTabData_ffpertab, per), 0);
}

// The plan window's columns built again in place after the periods changed: each row's period
// cells stay with their periods.
TEST_F(PlanGroups, PeriodCellsFollowTheirPeriodsWhenTheColumnsAreBuiltAgain)
{
    SwtFreeAll();
    // The three kinds of value column, whole plan, period and week, are registered before the
    // columns are built from them.
    for (int id : {int(kKolHelePlan), int(kKolPeriode), int(kKolUge)}) {
        SwtField f{};
        f.FieldId = id;
        f.Chars = 4;
        SwtAddField(0, kPlanSlotVaerdi, '#', f);
    }
    const uint32_t g = Ny(gTabDef_ffpg, gTabData_ffpg,
                          {{"Navn", "G"}, {"Fradato", 20240812u}, {"Tildato", 20241013u}, {"Ejer", 5u}}, 0x40);
    const uint32_t a = Ny(gTabDef_ffpp, gTabData_ffpp, {{"ffpg_id", g}, {"Frauge", 202433u}, {"Tiluge", 202434u}}, 0x40);
    const uint32_t b = Ny(gTabDef_ffpp, gTabData_ffpp, {{"ffpg_id", g}, {"Frauge", 202435u}, {"Tiluge", 202436u}}, 0x40);
    Plan* plan = NewPlan();
    BuildChosenPlanGrupper(plan);
    // The group is chosen by hand here, before InitPlanView and the column builders, which work on
    // the chosen group.
    plan->StyrZ.current = 1;
    plan->Plangruppe = g;
    InitPlanView(plan);
    BuildPlanColumns(plan);
    BuildPlanColumnSteering(plan);
    ASSERT_EQ(plan->PeriodeAntal, 2u);
    FfgrundRec rec{};
    rec.ObjType = kRaekkeFag;
    rec.ffpg_id = g;
    rec.Aktivitet = Aktivitet("1a");
    rec.Minutnorm1 = rec.Minutnorm2 = -1.0f;
    rec.Ejer = 5;
    const uint32_t row = AddPlanRow(rec, plan, 0, true);
    // The cell of each period as its index now: A 30, B 50 (typed, not saved yet).
    auto celle = [&](uint32_t ffpp) -> PlanPerCelle& {
        for (uint32_t p = 1; p <= plan->PeriodeAntal; ++p)
            if (plan->PeriodeTab[p].ffpp == ffpp) return plan->GrundTab[row].PerTab[p];
        static PlanPerCelle ingen;
        ingen = PlanPerCelle{};
        return ingen;
    };
    celle(a).Lektioner = 30;
    celle(b).Lektioner = 50;
    // A period with a stored value for the row, and period A dropped.
    const uint32_t c = Ny(gTabDef_ffpp, gTabData_ffpp, {{"ffpg_id", g}, {"Frauge", 202437u}, {"Tiluge", 202438u}}, 0x40);
    // Stored in the table alone, so the plan can get the 70 for C by reading it, whereas B's 50
    // exists in the plan's memory alone and has to be carried over.
    Ny(gTabDef_ffpertab, gTabData_ffpertab,
       {{"ffgrund_id", plan->GrundTab[row].ffgrund}, {"ffpp_id", c}, {"Lektioner", 70u}, {"PlanStatus", 4u}, {"Ejer", 5u}},
       0x40);
    // The table changes behind the plan's back; its columns still show A and B until
    // PlanColumnsChanged.
    DeleteTabRecord(a, kFfpp.def, kFfpp.data);
    PlanColumnsChanged(plan);
    ASSERT_EQ(plan->PeriodeAntal, 2u);
    EXPECT_EQ(celle(b).Lektioner, 50) << "B's cell went with another period";
    EXPECT_EQ(celle(c).Lektioner, 70) << "the new period's stored cell";
    EXPECT_NE(celle(c).ffpertab, 0u);
    // Built again with no change: the cells stay as they are.
    celle(b).Lektioner = 60;
    PlanColumnsChanged(plan);
    EXPECT_EQ(celle(b).Lektioner, 60);
    FreePlan(plan);
    // The fields are global, so they are removed again for the tests that follow.
    SwtFreeAll();
}

// The shortcut lists of the plan-group, periods and assignment windows and the selection list:
// the plan-group list's seven entries in order, and every entry a key with its texts.
TEST(PlanGroupShortcuts, ListsOfTheSideWindows)
{
    std::vector<std::string> taster;
    for (const KeyRec* k = PlanGruppeShortCuts()->Tast; k->TastTekst[0]; ++k) taster.push_back(k->TastTekst);
    EXPECT_EQ(taster, (std::vector<std::string>{"<Enter>", "<F2>", "<Ctrl + T>", "<Ctrl + P>", "<Delete>", "<Escape>",
                                                "<Ctrl>  + <F4>"}));
    for (ShortCutTab* tab : {PlanGruppeShortCuts(), PlanPerioderShortCuts(), TildelPlanGruppeShortCuts(),
                             PlanValgShortCuts('K'), PlanValgShortCuts('M')}) {
        EXPECT_GE(ShortCutCount(tab), 3);
        for (const KeyRec* k = tab->Tast; k->TastTekst[0]; ++k) {
            EXPECT_TRUE(k->Key && k->Tekst && k->Tekst[0]) << k->TastTekst;
            EXPECT_EQ(k->Ctrl != 0, std::string(k->TastTekst).find("Ctrl") != std::string::npos) << k->TastTekst;
            EXPECT_EQ(k->Shift != 0, std::string(k->TastTekst).find("Shift") != std::string::npos) << k->TastTekst;
        }
    }
}

}  // namespace
