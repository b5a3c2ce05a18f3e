// Loading and saving the plan: the duplicate removal of the three value tables, rows of another
// installation, rounding on load, removal of an activity that left its group, and a save of
// everything again that loads back the same.
#include "planning/planload.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "planning/planrows.h"
#include "planning/plansteer.h"
#include "planning/planutil.h"
#include "platform/log.h"
#include "store/period.h"
#include "store/settingkeys.h"
#include "store/tally/tally_fixture.h"

namespace {

using talfix::Ny;
using talfix::Saet;

// Returns a copy, so a record read before a call can still be compared after it. The tests rely on
// Status 0 for a freed record, and the null check is what makes that work where GetRec has nothing
// to give.
template <class Rec>
Rec Les(TabDef& def, TabData& data, uint32_t n)
{
    Rec r{};   // a freed record reads as zeroes
    if (const uint8_t* p = GetRec(&data, n, &def)) std::memcpy(&r, p, sizeof r);
    return r;
}

// Starts each test with one own group over weeks 33 to 41 of 2024, one period over weeks 33 to 36,
// and one activity linked to the group and to a subject. A test adds rows and values to the
// tables, loads them with Indlaes() or calls one step of the loading directly, and then checks
// both the plan in memory and the records left in the tables.
class PlanLoad : public talfix::TallyTest {
protected:
    // The order follows the keys: the group before its period and link, the activity and the
    // subject before the record that joins them. Aflyst "N" keeps the activity plannable; one test
    // sets it to "J" to have it thrown out.
    void SetUp() override
    {
        talfix::TallyTest::SetUp();
        gruppe = Ny(gTabDef_ffpg, gTabData_ffpg,
                    {{"Navn", "G"}, {"Fradato", 20240812u}, {"Tildato", 20241013u}, {"Ejer", 5u}}, 0x40);
        periode = Ny(gTabDef_ffpp, gTabData_ffpp,
                     {{"ffpg_id", gruppe}, {"Frauge", 202433u}, {"Tiluge", 202436u}, {"Udfold", 1u}}, 0x40);
        akti = Aktivitet("1a");
        Saet(gTabDef_akti, GetRec(&gTabData_akti, akti, &gTabDef_akti), {"Aflyst", "N"});
        AddFfpgrel(gruppe, akti, 'K');
        skfa = Ny(gTabDef_skfa, gTabData_skfa, {{"Skolefag", "MA"}}, 10);
        Ny(gTabDef_skph, gTabData_skph, {{"akti_id", akti}, {"skfa_id", skfa}}, 10);
        log = dir.File("karv.log");
        ASSERT_EQ(LogOpen(log), 0);
    }
    // The log lies in the directory of the base fixture, so it is closed before that is torn down.
    void TearDown() override
    {
        LogClose(0);
        talfix::TallyTest::TearDown();
    }
    // Closes the log so that what was written can be read from the file, and opens it again so
    // that the rest of the test can log and TearDown has a log to close.
    std::string Log()
    {
        LogClose(0);
        std::ifstream in(log);
        std::stringstream s;
        s << in.rdbuf();
        LogOpen(log);
        return s.str();
    }
    // Two calls with the same type and owner give rows with the same key fields, which is how the
    // tests make duplicates. A subject row carries the subject, other types have 0 there. A
    // nonzero id stands for a record the server knows.
    uint32_t Grund(uint32_t type, uint8_t ejer = 5, uint8_t status = 0x40, uint32_t id = 0)
    {
        return Ny(gTabDef_ffgrund, gTabData_ffgrund,
                  {{"Id", id}, {"ffpg_id", gruppe}, {"Aktivitet", akti}, {"Skolefag", type == kRaekkeFag ? skfa : 0u},
                   {"ObjType", type}, {"Ejer", uint32_t(ejer)}, {"Minutnorm1", -1.0f}, {"Minutnorm2", -1.0f}},
                  status);
    }
    // The cell is marked as typed. As with Grund(), the same row, week and owner twice gives a
    // duplicate.
    uint32_t Tal(uint32_t grund, uint32_t uge, uint32_t lektioner, uint8_t ejer = 5, uint8_t status = 0x40,
                 uint32_t id = 0)
    {
        return Ny(gTabDef_fftaltab, gTabData_fftaltab,
                  {{"Id", id}, {"ffgrund_id", grund}, {"Uge", uge}, {"Lektioner", lektioner},
                   {"PlanStatus", kCelTastet}, {"Ejer", uint32_t(ejer)}},
                  status);
    }
    // Goes through the steps in the order they depend on: the list of groups, the choice of one
    // from it, empty row tables, then the load. The caller frees the plan. The result is checked
    // with EXPECT, because ASSERT can be used just in functions returning void.
    Plan* Indlaes()
    {
        Plan* plan = NewPlan();
        BuildChosenPlanGrupper(plan);
        SelectRememberedPlanGruppe(plan);
        ResetPlanRowTables(plan);
        PlanLoadHooks h;
        EXPECT_EQ(LoadPlanData(plan, h), 1);
        return plan;
    }
    uint8_t TalStatus(uint32_t n) { return Les<FftaltabRec>(gTabDef_fftaltab, gTabData_fftaltab, n).Status; }
    uint32_t gruppe = 0, periode = 0, akti = 0, skfa = 0;
    std::string log;
};

// Six records share one row and one week, and differ in owner, status and id. The return value
// counts what was really removed, so that a caller repeating until it gets 0 comes to an end. If
// the export or plain record were counted although it stays, the second call would not return 0.
TEST_F(PlanLoad, DuplicateWeekRecordsEndAfterOneRoundEach)
{
    const uint32_t g = Grund(kRaekkeFag);
    const struct {
        const char* what;
        uint8_t ejer, status;
        uint32_t id;
        uint8_t after;   // 0: freed
    } kRuns[] = {
        // The first live own record stays, a later one is freed.
        {"first", 5, 0x40, 0, 0x40},
        {"second", 5, 0x40, 0, 0},
        // Known to the server: kept as a deletion to export.
        {"known", 5, 0x20, 9, 0x68},
        // In the export file: never changed, never counted.
        {"export", 5, 0x10, 0, 0x10},
        // Known but plain (status 10, an Id): it cannot be deleted, so it is not counted.
        {"plain", 5, 10, 12, 10},
        // Another installation's: left alone.
        {"foreign", 7, 0x40, 0, 0x40},
    };
    uint32_t rec[6];
    // The order of the table is part of the test, since the first live own record made is the one
    // that stays. The 6 here and in the loop below has to follow the number of cases.
    for (int i = 0; i < 6; ++i) rec[i] = Tal(g, 202434, 20, kRuns[i].ejer, kRuns[i].status, kRuns[i].id);
    EXPECT_EQ(RemoveDuplicatesFftaltab(), 2);   // "second" freed, "known" marked
    EXPECT_EQ(RemoveDuplicatesFftaltab(), 0);   // the repeat ends
    for (int i = 0; i < 6; ++i) EXPECT_EQ(TalStatus(rec[i]), kRuns[i].after) << kRuns[i].what;
    EXPECT_NE(Log().find("Plan dubletter slettet (taltab): 2 records\n"), std::string::npos);
}

// If the deleted record were taken as the one to keep, both live rows would be removed as its
// duplicates and the row would be lost. The count of 1 is b alone; the two foreign rows are equal
// to each other and still both stay.
TEST_F(PlanLoad, ADeletedRecordDoesNotHeadARun)
{
    // A deleted record sorts first (lowest record number); the live ones after it: the first of
    // them stays.
    const uint32_t slettet = Grund(kRaekkeFag, 5, 0x68, 3);
    const uint32_t a = Grund(kRaekkeFag), b = Grund(kRaekkeFag);
    const uint32_t fremmed1 = Grund(kRaekkeFag, 7), fremmed2 = Grund(kRaekkeFag, 7);
    EXPECT_EQ(RemoveDuplicatesFfgrund(), 1);
    EXPECT_EQ(RemoveDuplicatesFfgrund(), 0);
    auto status = [](uint32_t n) { return Les<FfgrundRec>(gTabDef_ffgrund, gTabData_ffgrund, n).Status; };
    EXPECT_EQ(status(slettet), 0x68);
    EXPECT_EQ(status(a), 0x40);
    EXPECT_EQ(status(b), 0);
    EXPECT_EQ(status(fremmed1), 0x40);
    EXPECT_EQ(status(fremmed2), 0x40);
    EXPECT_NE(Log().find("Plan dubletter slettet (ffgrund): 1 records\n"), std::string::npos);

    // Period records: the key is owner, row and period.
    const uint32_t p1 = Ny(gTabDef_ffpertab, gTabData_ffpertab,
                           {{"ffgrund_id", a}, {"ffpp_id", periode}, {"PlanStatus", 4u}, {"Ejer", 5u}}, 0x40);
    const uint32_t p2 = Ny(gTabDef_ffpertab, gTabData_ffpertab,
                           {{"ffgrund_id", a}, {"ffpp_id", periode}, {"PlanStatus", 4u}, {"Ejer", 5u}}, 0x40);
    EXPECT_EQ(RemoveDuplicatesFfpertab(), 1);
    EXPECT_EQ(Les<FfpertabRec>(gTabDef_ffpertab, gTabData_ffpertab, p1).Status, 0x40);
    EXPECT_EQ(Les<FfpertabRec>(gTabDef_ffpertab, gTabData_ffpertab, p2).Status, 0);
    EXPECT_NE(Log().find("Plan dubletter slettet (pertab): 1 records\n"), std::string::npos);
}

// The load changes the foreign records in the table itself, in status and row type, which is why
// they are read back with Les() and not just looked up in the plan.
TEST_F(PlanLoad, ForeignRowsAreLockedAndOddLessonsRounded)
{
    const uint32_t hoved = Grund(kRaekkeAktiHoved), egen = Grund(kRaekkeFag), fremmed = Grund(kRaekkeFag, 7);
    // 25 tenths is two and a half lessons and is rounded up to 30 in the plan's cell, which is
    // then flagged as rounded.
    const uint32_t t1 = Tal(egen, 202434, 25), t2 = Tal(fremmed, 202435, 30, 7);
    Plan* plan = Indlaes();
    const FfgrundRec f = Les<FfgrundRec>(gTabDef_ffgrund, gTabData_ffgrund, fremmed);
    EXPECT_EQ(uint8_t(f.Status), kPlanFremmed);
    EXPECT_EQ(uint32_t(f.ObjType), uint32_t(kRaekkeFremmedFag));
    const FftaltabRec ft = Les<FftaltabRec>(gTabDef_fftaltab, gTabData_fftaltab, t2);
    EXPECT_EQ(uint8_t(ft.Status), kPlanFremmed);
    EXPECT_EQ(ft.PlanStatus & (kCelLaast | kCelTastet), kCelLaast | kCelTastet);
    uint32_t rEgen = 0, rFremmed = 0;
    // The plan decides the order of its rows, so they are found by their record number. Rows count
    // from 1, which leaves 0 free to mean not found.
    for (uint32_t r = 1; r <= plan->Ens.ObjTabAntal; ++r) {
        if (plan->GrundTab[r].ffgrund == egen) rEgen = r;
        if (plan->GrundTab[r].ffgrund == fremmed) rFremmed = r;
    }
    ASSERT_NE(rEgen, 0u);
    ASSERT_NE(rFremmed, 0u);
    const PlanUgeCelle& c = plan->GrundTab[rEgen].TalTab[WeekToColumn(202434)];
    EXPECT_EQ(c.fftaltab, t1);
    EXPECT_EQ(c.Lektioner, 30u);
    EXPECT_TRUE(c.PlanStatus & kCelAfrundet);
    EXPECT_EQ(plan->ObjTypeTab[rFremmed], uint32_t(kRaekkeFremmedFag));
    EXPECT_TRUE(plan->GrundTab[rFremmed].TalTab[WeekToColumn(202435)].PlanStatus & kCelLaast);
    // The header lists with the group's columns built.
    EXPECT_GT(plan->StyrX.count, 0u);
    EXPECT_GE(plan->StyrY.count, 1u);
    (void)hoved;
    FreePlan(plan);
}

// The same removal ends in two ways. The row has no id and is simply freed, while its week value
// is known to the server and stays as 0x68, so that the deletion can be sent.
TEST_F(PlanLoad, AnActivityThatLeftItsGroupIsRemovedOnLoad)
{
    const uint32_t g = Grund(kRaekkeFag);
    const uint32_t t = Tal(g, 202434, 20, 5, 0x20, 4);   // known to the server
    DeleteFfpgrel(gruppe, akti, 'K');
    // The group keeps a link to another activity, so the test is about one activity missing from a
    // group that still has members.
    AddFfpgrel(gruppe, Aktivitet("andet"), 'K');
    Plan* plan = NewPlan();
    BuildChosenPlanGrupper(plan);
    SelectRememberedPlanGruppe(plan);
    ResetPlanRowTables(plan);
    // Just the row step of the load is run, as the checks concern the tables and an empty plan.
    EXPECT_EQ(LoadPlanRows(plan), 1);
    EXPECT_EQ(plan->Ens.ObjTabAntal, 0u);
    EXPECT_EQ(Les<FfgrundRec>(gTabDef_ffgrund, gTabData_ffgrund, g).Status, 0);
    EXPECT_EQ(TalStatus(t), 0x68);   // its deletion goes to the server
    FreePlan(plan);
}

// Each extra link differs from the one to be removed in a single respect: an employment beside the
// activity, another group, another owner, another activity. Only the first of them is changed, and
// it loses its activity but not its employment.
TEST_F(PlanLoad, AnActivityThatLeftItsGroupLosesOnlyItsOwnLinksOfTheGroup)
{
    Grund(kRaekkeFag);
    Saet(gTabDef_akti, GetRec(&gTabData_akti, akti, &gTabDef_akti), {"Aflyst", "J"});   // no longer plannable
    auto link = [&](uint32_t g, uint32_t a, uint32_t m, uint32_t ejer) {
        return Ny(gTabDef_ffpgrel, gTabData_ffpgrel,
                  {{"Plangruppe_id", g}, {"akti_id", a}, {"anfo_id", m}, {"Ejer", ejer}}, 0x40);
    };
    // The numbers gruppe + 7, akti + 1 and 3 just have to differ from the fixture's own; no
    // records are made for them here.
    const uint32_t medAnsat = link(gruppe, akti, 3, 5), andenGruppe = link(gruppe + 7, akti, 0, 5),
                   fremmed = link(gruppe, akti, 0, 6), andenAkti = link(gruppe, akti + 1, 0, 5);
    // Looked up before the load, because the link is freed by it and could not be found
    // afterwards.
    const uint32_t kun = FindFfpgrel(gruppe, akti, 'K');   // the set-up's link, the activity alone
    ASSERT_NE(kun, 0u);
    Plan* plan = NewPlan();
    BuildChosenPlanGrupper(plan);
    SelectRememberedPlanGruppe(plan);
    ResetPlanRowTables(plan);
    EXPECT_EQ(LoadPlanRows(plan), 1);
    auto rel = [](uint32_t n) { return Les<FfpgrelRec>(gTabDef_ffpgrel, gTabData_ffpgrel, n); };
    EXPECT_EQ(rel(kun).Status, 0);   // freed
    EXPECT_EQ(rel(medAnsat).akti_id, 0u);   // the employment stays linked
    EXPECT_EQ(rel(medAnsat).anfo_id, 3u);
    EXPECT_EQ(rel(medAnsat).Status, 0x40);
    for (const uint32_t n : {andenGruppe, fremmed, andenAkti}) {
        EXPECT_EQ(rel(n).Status, 0x40) << n;
        EXPECT_NE(rel(n).akti_id, 0u) << n;
    }
    FreePlan(plan);
}

// Each row's period cell takes the first live period record of its own row: a deleted one
// before it and another row's record between them are passed over.
TEST_F(PlanLoad, PeriodCellsTakeTheirRowsFirstLivePeriodRecord)
{
    Grund(kRaekkeAktiHoved);
    const uint32_t fag = Grund(kRaekkeFag);
    // Dublet 1 sets this row apart from fag. A second call of Grund() would give a row with the
    // same key, of the kind RemoveDuplicatesFfgrund frees.
    const uint32_t anden = Ny(gTabDef_ffgrund, gTabData_ffgrund,   // a second staff row of the subject
                              {{"ffpg_id", gruppe}, {"Aktivitet", akti}, {"Skolefag", skfa}, {"Dublet", 1u},
                               {"ObjType", uint32_t(kRaekkeFag)}, {"Ejer", 5u}, {"Minutnorm1", -1.0f},
                               {"Minutnorm2", -1.0f}},
                              0x40);
    auto per = [&](uint32_t grund, uint32_t lektioner, uint8_t status) {
        return Ny(gTabDef_ffpertab, gTabData_ffpertab,
                  {{"ffgrund_id", grund}, {"ffpp_id", periode}, {"Lektioner", lektioner}, {"PlanStatus", 4u},
                   {"Ejer", 5u}},
                  status);
    };
    // Made in the order deleted, other row, own row, so a search that stops at the first record
    // for the period would give the row 10 or 30 lessons instead of 60.
    per(fag, 10, 0x40 | kPlanSlettet);
    const uint32_t andenPer = per(anden, 30, 0x40);
    const uint32_t fagPer = per(fag, 60, 0x40);
    Plan* plan = Indlaes();
    int fundet = 0;
    for (uint32_t r = 1; r <= plan->Ens.ObjTabAntal; ++r) {
        const PlanRaekke& x = plan->GrundTab[r];
        // The header row is in the plan as well and has no value to check.
        if (x.ffgrund != fag && x.ffgrund != anden) continue;
        ++fundet;
        ASSERT_EQ(plan->PeriodeAntal, 1u);
        EXPECT_EQ(x.PerTab[1].ffpertab, x.ffgrund == fag ? fagPer : andenPer) << r;
        EXPECT_EQ(x.PerTab[1].Lektioner, x.ffgrund == fag ? 60 : 30) << r;
    }
    // Without this count the test would pass if neither row had been loaded.
    EXPECT_EQ(fundet, 2);
    FreePlan(plan);
}

// A period record stays while its activity runs on a day from the Monday of the period's first
// week (33: 12 August) to the Friday of its last (36: 6 September); otherwise it is deleted as
// any plan record is (freed, or marked for the server when the server knows it).
TEST_F(PlanLoad, APeriodRecordStaysOnlyWhileItsActivityRunsInThePeriod)
{
    // The cases sit on both sides of each limit. An activity ending on 11 August is one day too
    // early and one ending on the 12th is enough. One starting on 6 September is in time, but on
    // the 7th it is too late, although week 36 runs to Sunday the 8th.
    const uint32_t g = Grund(kRaekkeFag);
    const struct {
        const char* what;
        uint32_t fra, til;
        uint8_t status;
        uint32_t id;
        int keep;
        uint8_t after;
    } kCases[] = {
        {"the whole year", 20240801, 20250731, 0x40, 0, 1, 0x40},
        {"ends the Sunday before", 20240801, 20240811, 0x40, 0, 0, 0},
        {"ends on the first Monday", 20240801, 20240812, 0x40, 0, 1, 0x40},
        {"starts on the last Friday", 20240906, 20250731, 0x40, 0, 1, 0x40},
        {"starts the Saturday after", 20240907, 20250731, 0x40, 0, 0, 0},
        {"known to the server", 20240907, 20250731, 0x20, 8, 0, 0x68},
    };
    for (const auto& c : kCases) {
        Saet(gTabDef_akti, GetRec(&gTabData_akti, akti, &gTabDef_akti), {"Fradato", c.fra});
        Saet(gTabDef_akti, GetRec(&gTabData_akti, akti, &gTabDef_akti), {"Tildato", c.til});
        const uint32_t per = Ny(gTabDef_ffpertab, gTabData_ffpertab,
                                {{"Id", c.id}, {"ffgrund_id", g}, {"ffpp_id", periode}, {"Lektioner", 20u},
                                 {"PlanStatus", 4u}, {"Ejer", 5u}},
                                c.status);
        // The last week comes first in the call and the first week at the end. Swapping them would
        // still compile, as both are plain numbers.
        EXPECT_EQ(KeepPertabForAktiPeriode(202436, akti, per, 202433), c.keep) << c.what;
        EXPECT_EQ(Les<FfpertabRec>(gTabDef_ffpertab, gTabData_ffpertab, per).Status, c.after) << c.what;
    }
}

// On load a row's period value in a period its activity does not run in is deleted and its
// cell stays empty; the value of a period it runs in is loaded, and a row of another
// installation keeps its records.
TEST_F(PlanLoad, ThePeriodValuesOfAPeriodTheActivityDoesNotRunInGoOnLoad)
{
    const uint32_t senere = Ny(gTabDef_ffpp, gTabData_ffpp,
                               {{"ffpg_id", gruppe}, {"Frauge", 202437u}, {"Tiluge", 202441u}, {"Udfold", 1u}}, 0x40);
    Saet(gTabDef_akti, GetRec(&gTabData_akti, akti, &gTabDef_akti), {"Fradato", 20240909u});   // week 37
    const uint32_t egen = Grund(kRaekkeFag), fremmed = Grund(kRaekkeFag, 7);
    auto per = [&](uint32_t grund, uint32_t ffpp, uint32_t lektioner, uint8_t ejer) {
        return Ny(gTabDef_ffpertab, gTabData_ffpertab,
                  {{"ffgrund_id", grund}, {"ffpp_id", ffpp}, {"Lektioner", lektioner}, {"PlanStatus", 4u},
                   {"Ejer", uint32_t(ejer)}},
                  0x40);
    };
    const uint32_t foer = per(egen, periode, 20, 5), efter = per(egen, senere, 30, 5);
    // Same period and activity as the value that goes, but owned by 7, so the owner alone saves
    // it.
    const uint32_t fremmedFoer = per(fremmed, periode, 40, 7);
    Plan* plan = Indlaes();
    auto status = [](uint32_t n) { return Les<FfpertabRec>(gTabDef_ffpertab, gTabData_ffpertab, n).Status; };
    EXPECT_EQ(status(foer), 0);
    EXPECT_EQ(status(efter), 0x40);
    EXPECT_NE(status(fremmedFoer), 0);
    ASSERT_EQ(plan->PeriodeAntal, 2u);
    int fundet = 0;
    for (uint32_t r = 1; r <= plan->Ens.ObjTabAntal; ++r) {
        const PlanRaekke& x = plan->GrundTab[r];
        if (x.ffgrund != egen) continue;
        ++fundet;
        for (uint32_t i = 1; i <= plan->PeriodeAntal; ++i) {
            // The periods are told apart by record and not by index, so the check does not rest on
            // their order in the plan.
            const bool forste = plan->PeriodeTab[i].ffpp == periode;
            EXPECT_EQ(x.PerTab[i].ffpertab, forste ? 0u : efter) << i;
            EXPECT_EQ(x.PerTab[i].Lektioner, forste ? 0 : 30) << i;
        }
    }
    EXPECT_EQ(fundet, 1);
    FreePlan(plan);
}

// Checks a full round: load, save, free, load again. The lessons are whole tens, so the rounding
// on load leaves them alone and a difference can come from the saving alone.
TEST_F(PlanLoad, SaveEverythingAgainLoadsBackTheSame)
{
    Grund(kRaekkeAktiHoved);
    const uint32_t g = Grund(kRaekkeFag);
    Tal(g, 202434, 20);
    Tal(g, 202436, 40);
    Ny(gTabDef_ffpertab, gTabData_ffpertab,
       {{"ffgrund_id", g}, {"ffpp_id", periode}, {"Lektioner", 60u}, {"PlanStatus", 4u}, {"Ejer", 5u}}, 0x40);
    Plan* plan = Indlaes();
    // Puts the values of the subject rows into one string, weeks ended by a comma and periods by a
    // semicolon, so two plans can be compared at once. Week 35 has no record and must give 0 both
    // times: 20,0,40,60;
    auto vaerdier = [&](Plan* p) {
        std::string s;
        for (uint32_t r = 1; r <= p->Ens.ObjTabAntal; ++r) {
            const PlanRaekke& x = p->GrundTab[r];
            if (p->ObjTypeTab[r] != kRaekkeFag) continue;
            for (uint32_t u : {202434u, 202435u, 202436u}) s += std::to_string(x.TalTab[WeekToColumn(u)].Lektioner) + ",";
            for (uint32_t i = 1; i <= p->PeriodeAntal; ++i) s += std::to_string(x.PerTab[i].Lektioner) + ";";
        }
        return s;
    };
    const std::string foer = vaerdier(plan);
    EXPECT_EQ(foer, "20,0,40,60;");
    // Asks for everything to be saved, changed or not, since nothing was edited after the load.
    // The save sets it back to 0, so the request counts once.
    plan->GemAlt = 1;
    PlanLoadHooks h;
    SavePlanData(h, plan);
    EXPECT_EQ(plan->GemAlt, 0u);
    EXPECT_EQ(SettingInt("flag", "planexport"), 1);
    // The saved group number is the remembered choice, which the second Indlaes() needs to come
    // back to the same group.
    EXPECT_EQ(SettingInt("ffplan", "ffplangruppe"), int(gruppe));
    FreePlan(plan);
    // The first plan is gone by now, so these values come from the tables.
    plan = Indlaes();
    EXPECT_EQ(vaerdier(plan), foer);
    FreePlan(plan);
}

}  // namespace
