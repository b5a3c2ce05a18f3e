// Placing matched rows of external timetable files: merging rows of one lesson, the dates each
// source gives, skip marks and the double method, numbers out of range, and a failure half way
// that leaves the week tables and tallies as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "exchange/extfortryd.h"
#include "exchange/extplace.h"
#include "exchange/skemaimport.h"
#include "store/services_shell.h"
#include "store/rolleforslag.h"
#include "platform/files.h"
#include "support/temp_dir.h"
#include "store/changes.h"
#include "store/calendar.h"
#include "store/eventcreate.h"
#include "store/eventrows.h"
#include "store/loadsave.h"
#include "store/tally/tallyutil.h"
#include "../store/tally/tally_school.h"
#include "imported_events.h"

namespace {

using talfix::Ny;

// One row of a timetable file as a case writes it. The last three fields default to 0 because
// interval and cycle rows give just a weekday and a lesson; rows by date fill dato, and numbered
// events fill uge and begNr.
struct Rk {
    const char* klasse;
    const char* init;
    const char* fag;
    const char* lokale;
    // dag counts from 1 for Monday. In a cycle file it runs on through the weeks in steps of five,
    // so 8 is the Wednesday of the second week. lektion 0 places nothing.
    uint32_t dag, lektion;
    uint32_t dato = 0, uge = 0, begNr = 0;
};

// Fails the n-th event made (1-based); 0 fails none.
int gFejlVed = 0;
// Calls made so far, the failing one included. Reset it together with gFejlVed, or the failure
// comes at the wrong event.
int gKald = 0;
// Takes the place of gImportOpret. The counter goes up before it is compared, so gFejlVed = 4 lets
// three events through and refuses the fourth, and 0 never matches since the count is at least 1.
// The other calls go on to OpretSkemaBeg with the import status.
int OpretMedFejl(const AVS& avs, uint8_t aar, uint8_t uge)
{
    if (++gKald == gFejlVed) return kOpretIkkeVokset;
    return OpretSkemaBeg(avs, 0, aar, uge, kImportStatus, true, nullptr, 0.0, 0.0);
}

// Builds a small school and leaves the week tables empty. A case then goes through Match, which
// fills rows and ks, and a placing function, which reads both; the results are read back from the
// week tables. The import settings are globals, so SetUp and TearDown both put them in a known
// state.
class ExtPlace : public talfix::SkoleTest {
protected:
    void SetUp() override
    {
        SkoleTest::SetUp();
        ASSERT_TRUE(CreateFolder(dir.File("data")));
        // The data folder has just been made and is empty, so the load succeeds with week tables
        // that have no events.
        ASSERT_EQ(LoadSkemabeg(), 0);
        gImportMetode = ImportMetode::Overskriv;
        gImportSpring = ImportSpring{};
        gImportCyklus = 1;
        // Without this an undo record from an earlier test could make UndoExtImport ask about a
        // run this test never made.
        GlemImportFortryd();
        // Kept for TearDown, and for cases that switch between the real function and the failing
        // one.
        gemtOpret = gImportOpret;
        gKald = 0;
        gFejlVed = 0;

        const uint32_t risy = Ny(gTabDef_risy, gTabData_risy, {{"id", 1u}}, 10);
        uint8_t* r = GetRec(&gTabData_risy, risy, &gTabDef_risy);
        const auto off = [](const char* f) { return size_t(FindFieldByName(&gTabDef_risy, f)); };
        // The three fields are arrays of eight 4-byte values, hence the step of 4 * l from the
        // field's offset. Times are hours and minutes written as one number: l = 1 is lesson 2,
        // from 900 to 945.
        for (int l = 0; l < 8; ++l) {
            WrU32(r + gTabDef_risy.Felt[off("Starttid")].Offset + 4 * l, uint32_t(800 + 100 * l));
            WrU32(r + gTabDef_risy.Felt[off("Sluttid")].Offset + 4 * l, uint32_t(845 + 100 * l));
            WrF32(r + gTabDef_risy.Felt[off("Antal_std_lektioner")].Offset + 4 * l, 1.0f);
        }
        const auto akti = [&](const char* navn, uint32_t til) {
            return Ny(gTabDef_akti, gTabData_akti,
                      {{"Aktivitet", navn}, {"Fradato", 20240801u}, {"Tildato", til}, {"risy_id", risy}}, 10);
        };
        a3a = akti("3a", 20250731);
        a3b = akti("3b", 20250731);
        // Ends on Friday of week 36, so a weekday repeated over a longer interval must stop after
        // the first week.
        akti("Kort", 20240906);
        // An activity running past the planning period at both ends.
        lang = Ny(gTabDef_akti, gTabData_akti,
                  {{"Aktivitet", "Lang"}, {"Fradato", 20240701u}, {"Tildato", 20250831u}, {"risy_id", risy}}, 10);
        abc = Medarbejder("ABC");
        def = Medarbejder("DEF");
        l101 = Ny(gTabDef_loka, gTabData_loka, {{"Lokalenr", "101"}, {"Fradato", 20240801u}, {"Tildato", 20250731u}}, 10);
        l102 = Ny(gTabDef_loka, gTabData_loka, {{"Lokalenr", "102"}, {"Fradato", 20240801u}, {"Tildato", 20250731u}}, 10);
        const uint32_t ma = Ny(gTabDef_skfa, gTabData_skfa, {{"Skolefag", "MA"}, {"Niveau", "B"}}, 10);
        // The subject is linked to three of the four activities. Kort has no link, and its row is
        // still expected to be placed.
        for (uint32_t a : {a3a, a3b, lang}) Ny(gTabDef_skph, gTabData_skph, {{"akti_id", a}, {"skfa_id", ma}}, 10);
        // Done last, so that the tallies are built from all the records made above.
        RecalcAllTally();
    }
    void TearDown() override
    {
        // gImportOpret is a global: left pointing at OpretMedFejl it would carry a failure over
        // into later tests.
        gImportOpret = gemtOpret;
        gImportSpring = ImportSpring{};
        gImportMetode = ImportMetode::Overskriv;
        gImportCyklus = 1;
        GlemImportFortryd();
        SkoleTest::TearDown();
    }

    // Empty week tables and tallies that agree with them, for the next case.
    static void TommeUger()
    {
        FreeSkemabeg();
        // The cases that call this do not save, so the load from the data folder gives empty
        // tables again.
        ASSERT_EQ(LoadSkemabeg(), 0);
        RecalcAllTally();
        // Marks are kept by week and row number, so old ones would hit unrelated rows of the next
        // case.
        gImportSpring = ImportSpring{};
    }
    // Reads and matches the rows over fra..til.
    void Match(const std::vector<Rk>& v, uint32_t fra, uint32_t til)
    {
        // Rows are numbered from 1 and slot 0 stays unused: v[0] becomes row 1. The skip marks use
        // the same numbers.
        rows.assign(v.size() + 1, UntisSkemaRec{});
        for (size_t i = 0; i < v.size(); ++i) {
            UntisSkemaRec r{};
            // A row holds numbers for its texts; Nr gives the number belonging to this text in
            // rows, so texts and rows must come from the same object.
            r.Klasse = rows.Nr(v[i].klasse);
            r.Initialer = rows.Nr(v[i].init);
            r.Fag = rows.Nr(v[i].fag);
            r.Lokale = rows.Nr(v[i].lokale);
            r.Dag = v[i].dag;
            r.Lektion = v[i].lektion;
            r.Dato = v[i].dato;
            r.Uge = v[i].uge;
            r.BegNr = v[i].begNr;
            rows.Saet(i + 1, r);
        }
        // The order matters: the tables of the school's objects and the sorted views of the rows
        // must both be ready before CheckImportRecs matches one against the other and leaves the
        // result in ks. The two helper tables can go afterwards; rows and ks are members because
        // the placing functions still need them.
        ImportObjTabs obj;
        ImportSortTabs sort;
        ImportTaellere tael;
        BygImportObjTabs(&obj);
        BuildImportSortTabs(rows, &sort);
        CheckImportRecs(&tael, obj, rows, sort, &ks, fra, til, nullptr);
    }

    // The imported events as "date/lesson classes staff rooms", sorted.
    static std::vector<std::string> Begivenheder()
    {
        // The function passed in writes the front of each line, as in "20240902/2 3b ABC,DEF
        // 101,102": date, slash, lesson.
        return importfix::ImporteredeBegivenheder(
            [](uint32_t dato, const SkeRec& s) { return std::to_string(dato) + "/" + std::to_string(s.Lektion); });
    }
    static std::string Uger() { return talfix::UgeTabeller(); }
    static void TalliesStemmer() { talfix::TalliesStemmer(); }

    // An event of one row in a week yyyyww, booked; its head.
    static uint32_t Begivenhed(int uge, uint32_t status, uint8_t ejer, uint8_t dag, uint8_t lektion, uint32_t akti, uint32_t anfo,
                        uint32_t loka)
    {
        // Fields not set below stay 0, and an id of 0 means the event has no class, teacher or
        // room to clash on.
        SkeRec s = {};
        s.Status = status;
        s.Ejer = ejer;
        s.Dag = dag;
        s.Lektion = lektion;
        // Follows the bell system made in SetUp: lesson 2 gives 900 to 945. Lesson 0 would give
        // 700 to 745, so an event in time mode needs its times written afterwards.
        s.Starttid = 700 + 100 * lektion;
        s.Sluttid = 745 + 100 * lektion;
        s.akti_id = akti;
        s.anfo_id = anfo;
        s.loka_id = loka;
        s.risy_id = 1;
        return NyBegivenhed(WeekToColumn(uint32_t(uge)), {s});
    }

    static uint32_t Status(int uge, uint32_t hoved)
    {
        SkeRec s;
        // A row that cannot be read gives 0, the same as an empty status. Checks that a bit is
        // gone therefore hold both for a removed row and for a cleared one.
        return LaesSkeRow(SkemabegUgeTabForKolonne(WeekToColumn(uint32_t(uge))), hoved, &s) ? uint32_t(s.Status) : 0;
    }

    ImportOpretFn gemtOpret = nullptr;
    // Ids of the records made in SetUp, used to build events that clash with a chosen class,
    // teacher or room.
    uint32_t a3a = 0, a3b = 0, lang = 0, abc = 0, def = 0, l101 = 0, l102 = 0;
    // Filled by Match and overwritten by the next call; a case that needs the old rows again has
    // to copy both this and ks.
    ExtRaekker rows;
    KarvSkema ks;
};

using V = std::vector<std::string>;

TEST_F(ExtPlace, UntisRowsOfOneLessonMergeAndLandOnTheirWeekdays)
{
    // A third teacher, needed by the case where the two classes differ in their second teacher.
    Medarbejder("GHI");
    struct Tilfaelde {
        const char* navn;
        std::vector<Rk> rk;
        uint32_t fra, til;
        V forventet;
    };
    // Rows of one lesson join when they share the class or the teacher. Two classes with two
    // teachers each become one event just when both have the same pair: ABC,DEF against ABC,GHI
    // stays two. From Wednesday 4 to Tuesday 10 September, weekday 1 falls on the 9th and weekday
    // 3 on the 4th. With the period ending on 31 July 2025, weekday 5 gives 25 July and neither 1
    // nor 8 August.
    const std::vector<Tilfaelde> tab = {
        {"one class, two teachers",
         {{"3b", "ABC", "MA", "101", 1, 2}, {"3b", "DEF", "MA", "102", 1, 2}},
         20240902, 20240906, {"20240902/2 3b ABC,DEF 101,102"}},
        {"one teacher, two classes",
         {{"3a", "ABC", "MA", "101", 1, 2}, {"3b", "ABC", "MA", "101", 1, 2}},
         20240902, 20240906, {"20240902/2 3a,3b ABC 101"}},
        {"two classes with the same two teachers",
         {{"3a", "ABC", "MA", "101", 1, 2}, {"3a", "DEF", "MA", "101", 1, 2}, {"3b", "ABC", "MA", "101", 1, 2},
          {"3b", "DEF", "MA", "101", 1, 2}},
         20240902, 20240906, {"20240902/2 3a,3b ABC,DEF 101"}},
        {"two classes whose second teachers differ",
         {{"3a", "ABC", "MA", "101", 1, 2}, {"3a", "DEF", "MA", "101", 1, 2}, {"3b", "ABC", "MA", "101", 1, 2},
          {"3b", "GHI", "MA", "101", 1, 2}},
         20240902, 20240906, {"20240902/2 3a ABC,DEF 101", "20240902/2 3b ABC,GHI 101"}},
        {"other lessons stay apart",
         {{"3b", "ABC", "MA", "101", 1, 2}, {"3b", "DEF", "MA", "102", 1, 3}},
         20240902, 20240906, {"20240902/2 3b ABC 101", "20240902/3 3b DEF 102"}},
        {"lesson 0 is not placed", {{"3b", "ABC", "MA", "101", 1, 0}}, 20240902, 20240906, {}},
        {"an empty row matches nothing", {{"", "", "", "", 0, 0}}, 20240902, 20240906, {}},
        {"weekday out of range", {{"3b", "ABC", "MA", "101", 9, 2}, {"3b", "ABC", "MA", "101", 1, 200}},
         20240902, 20240906, {}},
        {"interval from a Wednesday to a Tuesday",
         {{"3b", "ABC", "MA", "101", 1, 1}, {"3b", "ABC", "MA", "101", 3, 1}},
         20240904, 20240910, {"20240904/1 3b ABC 101", "20240909/1 3b ABC 101"}},
        {"only inside the activity's period", {{"Kort", "ABC", "MA", "101", 1, 1}}, 20240902, 20240920,
         {"20240902/1 Kort ABC 101"}},
        {"not outside the planning period", {{"3b", "ABC", "MA", "101", 5, 1}}, 20250721, 20250808,
         {"20250725/1 3b ABC 101"}},
    };
    for (const Tilfaelde& c : tab) {
        SCOPED_TRACE(c.navn);
        // Must come before the placing, since the expected list holds this case's events alone.
        TommeUger();
        Match(c.rk, c.fra, std::min(c.til, 20250731u));   // the school's records end with the period
        // A new pair for each case, so the list of events made starts empty. p is built on a and
        // is destroyed before it.
        ImportAendringer a;
        ImportPlacering p(a);
        // Gets the unshortened end date, unlike Match above, so the placing itself has to stop at
        // the end of the period. The last argument false repeats weekdays over the interval; true
        // uses the date in each row.
        EXPECT_TRUE(PlaceUntisSkema(&p, rows, ks, c.fra, c.til, false));
        EXPECT_EQ(Begivenheder(), c.forventet);
        TalliesStemmer();
    }
}

TEST_F(ExtPlace, UntisByDateFollowsSkipMarksUnlessDouble)
{
    // Row 1 lies in week 36, rows 2 and 3 in week 37. The row numbers are what the skip marks
    // below refer to.
    const std::vector<Rk> rk = {{"3b", "ABC", "MA", "101", 2, 1, 20240903}, {"3b", "DEF", "MA", "102", 2, 1, 20240910},
                                {"3a", "DEF", "MA", "102", 4, 3, 20240912}};
    struct {
        ImportMetode metode;
        V forventet;
    } tab[] = {
        {ImportMetode::Overskriv, {"20240903/1 3b ABC 101", "20240912/3 3a DEF 102"}},
        {ImportMetode::Ignorer, {"20240903/1 3b ABC 101", "20240912/3 3a DEF 102"}},
        {ImportMetode::Dobbelt, {"20240903/1 3b ABC 101", "20240910/1 3b DEF 102", "20240912/3 3a DEF 102"}},
    };
    for (const auto& c : tab) {
        SCOPED_TRACE(int(c.metode));
        TommeUger();
        Match(rk, 20240903, 20240912);
        gImportMetode = c.metode;
        // Makes room for three rows in every week. It has to come after TommeUger, which replaces
        // the whole object.
        gImportSpring.Nulstil(3, gAntalUger);
        // Tuesday 10 September is in week 37, so this mark hits row 2. Overskriv and Ignorer leave
        // the row out; Dobbelt places it in spite of the mark.
        gImportSpring.Saet(WeekToColumn(202437), 2);
        gImportSpring.Saet(WeekToColumn(202436), 3);   // another week than the row's: no effect
        ImportAendringer a;
        ImportPlacering p(a);
        EXPECT_TRUE(PlaceUntisSkema(&p, rows, ks, 20240903, 20240912, true));
        EXPECT_EQ(Begivenheder(), c.forventet);
    }
}

TEST_F(ExtPlace, DaysOutsideThePlanningPeriodGetNoEvent)
{
    // The period runs from Thursday 1 August 2024 to Thursday 31 July 2025; the activity from
    // 1 July 2024 to 31 August 2025.
    struct {
        const char* navn;
        bool datoer;
        std::vector<Rk> rk;
        uint32_t fra, til;
        // Worked by hand: weekday 1 from 29 July 2024 gives 29 July, which is dropped, and 5
        // August; weekday 5 gives 2 and 9 August. By date, 29 July 2024 and 1 August 2025 both
        // fall outside and just 2 August is left.
        V forventet;
    } tab[] = {
        {"interval past the end", false, {{"Lang", "ABC", "MA", "101", 5, 1}}, 20250721, 20250808,
         {"20250725/1 Lang ABC 101"}},
        {"interval before the start", false,
         {{"Lang", "ABC", "MA", "101", 1, 1}, {"Lang", "DEF", "MA", "102", 5, 2}}, 20240729, 20240809,
         {"20240802/2 Lang DEF 102", "20240805/1 Lang ABC 101", "20240809/2 Lang DEF 102"}},
        {"by date", true,
         {{"Lang", "ABC", "MA", "101", 1, 1, 20240729}, {"Lang", "ABC", "MA", "101", 5, 1, 20240802},
          {"Lang", "DEF", "MA", "102", 5, 1, 20250801}},
         20240729, 20250801, {"20240802/1 Lang ABC 101"}},
    };
    for (const auto& c : tab) {
        SCOPED_TRACE(c.navn);
        TommeUger();
        Match(c.rk, std::max(c.fra, 20240801u), std::min(c.til, 20250731u));   // the staff's and rooms' periods
        ImportAendringer a;
        ImportPlacering p(a);
        // A day outside the period is left out quietly and is not a failure, so true is expected
        // even where rows are dropped.
        EXPECT_TRUE(PlaceUntisSkema(&p, rows, ks, c.fra, c.til, c.datoer));
        EXPECT_EQ(Begivenheder(), c.forventet);
    }
}

TEST_F(ExtPlace, CycleDaysLandInTheirCycleWeek)
{
    // A two-week cycle over weeks 34 to 37 of 2024: day 8 is Wednesday of the second week.
    gImportCyklus = 2;
    // The four weeks hold the cycle twice, so day 1 gives 19 August and 2 September, and day 8
    // gives 28 August and 11 September. Day 300 is far beyond the ten days of a two-week cycle and
    // gives nothing.
    Match({{"3b", "ABC", "MA", "101", 8, 2}, {"3a", "DEF", "MA", "102", 1, 1}, {"3a", "DEF", "MA", "102", 300, 1}},
          20240819, 20240913);
    ImportAendringer a;
    ImportPlacering p(a);
    EXPECT_TRUE(PlaceTabulexSkema(&p, rows, ks, 20240819, 20240913));
    EXPECT_EQ(Begivenheder(), (V{"20240819/1 3a DEF 102", "20240828/2 3b ABC 101", "20240902/1 3a DEF 102",
                                 "20240911/2 3b ABC 101"}));
    TalliesStemmer();
}

TEST_F(ExtPlace, NumberedEventsLandInTheIntervalsWeekAcrossNewYear)
{
    FILE* log = OpenTempFile();
    // The interval covers week 50 of 2024 to week 1 of 2025, and the rows name a week without a
    // year. Week 1, day 4 becomes Thursday 2 January 2025. The two rows numbered 12 join into one
    // event although their weekdays differ, and it lands on the first row's Monday, 16 December.
    // Week 2 is outside the interval and goes to the log.
    Match({{"3b", "ABC", "MA", "101", 4, 1, 0, 1, 11},
           {"3b", "ABC", "MA", "101", 1, 2, 0, 51, 12},
           {"3b", "DEF", "MA", "102", 2, 2, 0, 51, 12},
           {"3a", "ABC", "MA", "101", 1, 3, 0, 2, 13}},
          20241209, 20250103);
    ImportAendringer a;
    ImportPlacering p(a, log);
    EXPECT_TRUE(PlaceLectioSkema(&p, rows, ks, 20241209, 20250103));
    EXPECT_EQ(Begivenheder(), (V{"20241216/2 3b ABC,DEF 101,102", "20250102/1 3b ABC 101"}));
    // The placing left the position at the end of the log; reading has to start from the first
    // line.
    std::rewind(log);
    char buf[256] = {};
    EXPECT_NE(std::fgets(buf, sizeof buf, log), nullptr);
    // The blank after the number keeps a line about week 20 or later from passing as week 2.
    EXPECT_NE(std::string(buf).find("uge 2 "), std::string::npos) << buf;
    std::fclose(log);
}

TEST_F(ExtPlace, AFailureHalfWayPutsTablesAndTalliesBack)
{
    // Weeks with rows of their own before the import, and an empty week.
    SkeRec s = {};
    // Status 0x40 is a new event that has not been sent yet; Ejer 5 is this installation's own.
    s.Status = 0x40;
    s.Dag = 1;
    s.Lektion = 1;
    s.Starttid = 800;
    s.Sluttid = 845;
    s.akti_id = 1;
    s.Ejer = 5;
    NyBegivenhed(WeekToColumn(202436), {s});
    // Two rows here against one in week 36, so putting back is tried on tables of different
    // lengths.
    NyBegivenhed(WeekToColumn(202437), {s, s});
    // Taken after the events above are in, so the comparison also covers rows that were there
    // before the import.
    const std::string foer = Uger();
    const talfix::Billede talFoer = talfix::Tag();
    // Three rows over three weeks make nine events, so the failures at 1, 4 and 9 are the first,
    // one in the middle and the last.
    Match({{"3b", "ABC", "MA", "101", 1, 2}, {"3b", "DEF", "MA", "101", 3, 2}, {"3a", "ABC", "MA", "102", 5, 4}},
          20240902, 20240920);
    gImportOpret = OpretMedFejl;
    for (int n : {1, 4, 9}) {
        SCOPED_TRACE(n);
        // Both counters are set again for each round, since the failing function counts on from
        // the round before.
        gKald = 0;
        gFejlVed = n;
        ImportAendringer a;
        ImportPlacering p(a);
        EXPECT_FALSE(PlaceUntisSkema(&p, rows, ks, 20240902, 20240920, false));
        // The placing must stop at the refused event; a higher count would mean it went on to the
        // next one.
        EXPECT_EQ(gKald, n);
        // Putting back is a separate step for the caller: the placing just reports false, and the
        // events made before the failure are taken out here. The next round uses the same rows and
        // ks, without a new Match.
        p.RulTilbage();
        EXPECT_EQ(Uger(), foer);
        talfix::SammenlignTallies(talFoer, talfix::Tag());
    }
    // Without a failure, every event is made and listed.
    gFejlVed = 0;
    ImportAendringer a;
    ImportPlacering p(a);
    EXPECT_TRUE(PlaceUntisSkema(&p, rows, ks, 20240902, 20240920, false));
    // Three rows times three weeks; p.oprettede must list the same nine, because the undo record
    // is made from p.
    EXPECT_EQ(Begivenheder().size(), 9u);
    EXPECT_EQ(p.oprettede.size(), 9u);
    TalliesStemmer();
}

TEST_F(ExtPlace, EarlierImportsGoAndHandMadeEventsOnlyWhereTheyClash)
{
    struct {
        const char* navn;
        // The bits as the cases use them: 0x40 is set on live events, 0x20 when the server knows
        // the event, 0x08 when it is deleted, and 0x200 on imported ones. So 0x60 is known to the
        // server and 0x68 is that with a deletion on top.
        uint32_t status;
        // Owner 5 is this installation and 7 another. An event of another owner stays even when it
        // was imported and clashes.
        uint8_t ejer, dag, lektion;
        uint32_t akti, anfo, loka;
        bool bliver;
        // Filled in while the events are made: the head row and its status before the deletion.
        uint32_t hoved = 0, foer = 0;
    } tab[] = {
        {"imported by an earlier run", 0x240, 5, 4, 6, a3a, 0, 0, false},
        {"new, clashing with a row's class", 0x40, 5, 1, 2, a3b, 0, 0, false},
        {"new, clashing with a row's room in time mode", 0x40, 5, 1, 0, 0, 0, l101, false},
        {"new, clashing with nothing", 0x40, 5, 2, 5, a3b, abc, l102, true},
        {"new, same objects but another lesson", 0x40, 5, 1, 3, a3b, abc, l101, true},
        {"deleted by hand", 0x68, 5, 1, 2, a3b, abc, l101, true},
        {"known to the server", 0x60, 5, 1, 2, a3b, abc, l101, true},
        {"another installation's import", 0x240, 7, 1, 2, a3b, abc, l101, true},
    };
    for (auto& c : tab) {
        c.hoved = Begivenhed(202436, c.status, c.ejer, c.dag, c.lektion, c.akti, c.anfo, c.loka);
        // Lesson 0 is an event given by its times, so a clash has to be found by comparing clock
        // times: 830 to 930 overlaps lesson 2, which begins at 900.
        if (c.lektion == 0) {
            // 8:30-9:30 covers lessons 1 and 2 of the bell system.
            SkeRec s;
            TabData* t = SkemabegUgeTabForKolonne(WeekToColumn(202436));
            // Reads the whole row first, so that writing it back changes nothing but the two
            // times.
            LaesSkeRow(t, c.hoved, &s);
            s.Starttid = 830;
            s.Sluttid = 930;
            SkrivSkeRow(t, c.hoved, s);
        }
        c.foer = Status(202436, c.hoved);
    }
    // The times were written straight into the row after the event was booked, so the tallies are
    // built afresh.
    RecalcAllTally();
    // A single row, Monday lesson 2 of 3b with ABC in 101, is what each event in the table is held
    // against.
    Match({{"3b", "ABC", "MA", "101", 1, 2}}, 20240902, 20240906);
    ImportAendringer a;
    ImportPlacering p(a);
    // Three are marked to go: the earlier import, removed even though its Thursday lesson 6
    // clashes with nothing, and the two new events that meet the row's class or room.
    EXPECT_EQ(SletGammelImport(&p, ImportArt::Interval, rows, ks, 20240902, 20240906), 3u);
    for (const auto& c : tab) {
        SCOPED_TRACE(c.navn);
        // An event that stays must keep its exact status; for a removed one it is enough that bit
        // 0x40 is gone.
        if (c.bliver)
            EXPECT_EQ(Status(202436, c.hoved), c.foer);
        else
            EXPECT_EQ(Status(202436, c.hoved) & 0x40, 0u);
    }
    TalliesStemmer();
}

TEST_F(ExtPlace, TheMethodDecidesWhatClashingEventsAndRowsDo)
{
    // Monday of week 36: another installation's event on 3b lesson 2, an own event known to the
    // server on DEF lesson 3. Week 37 is free.
    const uint32_t fremmed = Begivenhed(202436, 0x60, 7, 1, 2, a3b, 0, 0);
    // This event has no class or room and so clashes through the teacher DEF alone.
    const uint32_t egen = Begivenhed(202436, 0x60, 5, 1, 3, 0, def, 0);
    const std::string foer = Uger();
    const talfix::Billede talFoer = talfix::Tag();
    Match({{"3b", "ABC", "MA", "101", 1, 2}, {"3a", "DEF", "MA", "102", 1, 3}}, 20240902, 20240913);
    struct {
        ImportMetode metode;
        // Whether the own event known to the server gets the deletion bit 0x08, and whether rows 1
        // and 2 are marked to be skipped in week 36.
        bool egenSlettet;
        bool spring1, spring2;
        // Four rows are placed by date, less the marked ones. Overskriv deletes its own event but
        // cannot touch the other installation's, so row 1 is skipped: 3. Dobbelt marks nothing: 4.
        // Ignorer deletes nothing and skips both rows: 2.
        size_t begivenheder;   // imported ones placed
    } tab[] = {
        {ImportMetode::Overskriv, true, true, false, 3},
        {ImportMetode::Dobbelt, false, false, false, 4},
        {ImportMetode::Ignorer, false, true, true, 2},
    };
    const int u36 = WeekToColumn(202436), u37 = WeekToColumn(202437);
    for (const auto& c : tab) {
        SCOPED_TRACE(int(c.metode));
        gImportMetode = c.metode;
        ImportAendringer a;
        // The same object takes part in marking and placing, so the single RulTilbage further down
        // undoes the deletion as well as the placed events.
        ImportPlacering p(a);
        MarkerSammenfald(&p, ImportArt::Interval, rows, ks, 20240902, 20240913);
        EXPECT_EQ(gImportSpring.Markeret(u36, 1), c.spring1);
        EXPECT_EQ(gImportSpring.Markeret(u36, 2), c.spring2);
        EXPECT_FALSE(gImportSpring.Markeret(u37, 1) || gImportSpring.Markeret(u37, 2));
        // The event of the other installation keeps its status under all three methods.
        EXPECT_EQ(Status(202436, fremmed), 0x60u);
        EXPECT_EQ((Status(202436, egen) & 0x08) != 0, c.egenSlettet);
        // Placing the same lessons by date on Monday of both weeks, rows 1 and 2 in week 36
        // carrying the marks just made.
        const ImportSpring spring = gImportSpring;
        // The Match below overwrites rows and ks, while the next method has to start from the
        // interval rows again.
        const ExtRaekker gemt = rows;
        const KarvSkema gemtKs = ks;
        Match({{"3b", "ABC", "MA", "101", 1, 2, 20240902}, {"3a", "DEF", "MA", "102", 1, 3, 20240902},
               {"3b", "ABC", "MA", "101", 1, 2, 20240909}, {"3a", "DEF", "MA", "102", 1, 3, 20240909}},
              20240902, 20240913);
        // The marks were made for two rows and there are four now, so the table is sized anew and
        // the marks of week 36 are copied over. Rows 3 and 4 lie in week 37, which had none.
        gImportSpring.Nulstil(4, gAntalUger);
        for (uint32_t r : {1u, 2u})
            if (spring.Markeret(u36, r)) gImportSpring.Saet(u36, r);
        EXPECT_TRUE(PlaceUntisSkema(&p, rows, ks, 20240902, 20240913, true));
        EXPECT_EQ(Begivenheder().size(), c.begivenheder);
        p.RulTilbage();
        EXPECT_EQ(Uger(), foer);
        talfix::SammenlignTallies(talFoer, talfix::Tag());
        // Put back together, since ks is the match result for exactly these rows.
        rows = gemt;
        ks = gemtKs;
    }
}

TEST_F(ExtPlace, AFailedRunPutsBackWhatItDeletedAsWell)
{
    Begivenhed(202436, 0x240, 5, 4, 6, a3a, 0, 0);
    Begivenhed(202436, 0x40, 5, 1, 2, a3b, 0, 0);
    Begivenhed(202436, 0x60, 5, 1, 2, 0, abc, 0);
    Begivenhed(202437, 0x60, 7, 1, 2, 0, 0, l101);
    const std::string foer = Uger();
    const talfix::Billede talFoer = talfix::Tag();
    // The counters of changes are copied as well, because deleting and placing move them too.
    const AendringTalRec aendringFoer = gAendringTal;
    Match({{"3b", "ABC", "MA", "101", 1, 2}, {"3a", "DEF", "MA", "102", 3, 3}}, 20240902, 20240913);
    gImportOpret = OpretMedFejl;
    // Lets one event be made before the failure, so there are both deletions and a placed event to
    // take back.
    gFejlVed = 2;
    ImportAendringer a;
    ImportPlacering p(a);
    // The earlier import and the new clashing event go here. The own event known to the server is
    // left for MarkerSammenfald, and the one owned by 7 stays.
    EXPECT_EQ(SletGammelImport(&p, ImportArt::Interval, rows, ks, 20240902, 20240913), 2u);
    MarkerSammenfald(&p, ImportArt::Interval, rows, ks, 20240902, 20240913);
    EXPECT_FALSE(PlaceUntisSkema(&p, rows, ks, 20240902, 20240913, false));
    p.RulTilbage();
    EXPECT_EQ(Uger(), foer);
    talfix::SammenlignTallies(talFoer, talfix::Tag());
    // Compares the whole record byte by byte, so a counter added to it later is covered too.
    EXPECT_EQ(std::memcmp(&gAendringTal, &aendringFoer, sizeof aendringFoer), 0);
}

// The undo of the last run: exact bytes while nothing touched the tables, the run's own events
// only (and what it removed) after something did; nothing without a record or on No.
class ExtFortryd : public ExtPlace {
protected:
    // Mixes events the run removes with events it must leave alone, so a case can tell the two
    // apart by the heads kept below.
    void SetUp() override
    {
        ExtPlace::SetUp();
        nyHaand = Begivenhed(202436, 0x40, 5, 1, 2, a3b, 0, 0);      // clashes: removed by the run
        nyFri = Begivenhed(202436, 0x40, 5, 2, 5, a3b, abc, l102);   // clashes with nothing
        haandSlettet = Begivenhed(202436, 0x68, 5, 1, 2, 0, abc, 0);
        Begivenhed(202437, 0x60, 5, 3, 3, 0, def, 0);
        RecalcAllTally();
        CountExportChanges();
        Match({{"3b", "ABC", "MA", "101", 1, 2}, {"3a", "DEF", "MA", "102", 3, 4}}, 20240902, 20240913);
    }
    // The order of a real run: remove, place, then store the record while p still knows what was
    // deleted and made. MarkerSammenfald is left out, so the events known to the server stay as
    // they are. A failed ASSERT ends just this helper, not the test that called it.
    void Importer()
    {
        ImportAendringer a;
        ImportPlacering p(a);
        SletGammelImport(&p, ImportArt::Interval, rows, ks, 20240902, 20240913);
        ASSERT_TRUE(PlaceUntisSkema(&p, rows, ks, 20240902, 20240913, false));
        ASSERT_TRUE(GemImportFortryd(p, "Untis", "20240902", "20240913"));
    }
    uint32_t nyHaand = 0, nyFri = 0, haandSlettet = 0;
};

TEST_F(ExtFortryd, UndoPutsBackTheBytesOfTheTablesAndAsksWithTheStoredInterval)
{
    const std::string foer = Uger();
    const talfix::Billede talFoer = talfix::Tag();
    Importer();
    EXPECT_EQ(Status(202436, nyHaand) & 0x40, 0u);
    EXPECT_EQ(Status(202436, nyFri), 0x40u);
    // No is tried first: it must leave both the tables and the record, or the Yes below would have
    // nothing to undo.
    ui.Answer(UiAnswer::No);
    EXPECT_FALSE(UndoExtImport());
    EXPECT_NE(Uger(), foer);
    ui.Answer(UiAnswer::Yes);
    EXPECT_TRUE(UndoExtImport());
    EXPECT_EQ(Uger(), foer);
    talfix::SammenlignTallies(talFoer, talfix::Tag());
    const auto boxes = ui.Boxes();
    // One box for each question asked so far; the text is read from the second, the one answered
    // Yes.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].caption, "Untis-import");
    EXPECT_EQ(boxes[1].text, "Vil du fortryde extern import af skemadata for perioden: 20240902 - 20240913?\n");
    EXPECT_EQ(boxes[1].dflt, UiAnswer::No);
    // The record went with the undo: a second one asks nothing and changes nothing.
    EXPECT_FALSE(UndoExtImport());
    // The count is still two, so the call above ended before it asked.
    EXPECT_EQ(ui.Boxes().size(), 2u);
    EXPECT_EQ(Uger(), foer);
}

TEST_F(ExtFortryd, TwoRunsThenUndoGiveTheStateAfterTheFirst)
{
    Importer();
    const std::string efterFoerste = Uger();
    // The second run removes the first run's events and makes the same ones again. Its undo has to
    // bring the removed ones back, and the tables must then match the first run's to the letter.
    Importer();
    ui.Answer(UiAnswer::Yes);
    EXPECT_TRUE(UndoExtImport());
    EXPECT_EQ(Uger(), efterFoerste);
    TalliesStemmer();
}

TEST_F(ExtFortryd, AfterAnExportTheRunsEventsBecomeDeletionsAndOnlyWhatItRemovedComesBack)
{
    Importer();
    // The server learnt of the first imported event of week 36; a hand-made event came after.
    TabData* t = SkemabegUgeTabForKolonne(WeekToColumn(202436));
    uint32_t sendt = 0;
    SkeRec s;
    // Looks for the first imported head: a row is the head of its event when Forste is its own
    // number. LaesSkeRow returns false past the last row, and that ends the search.
    for (uint32_t r = 1; LaesSkeRow(t, r, &s); ++r)
        if ((s.Status & kImportStatus) == kImportStatus && s.Forste == r) {
            sendt = r;
            break;
        }
    ASSERT_NE(sendt, 0u);
    // The rows of one event follow its head and carry the head's number in Forste, so the walk
    // stops at the first row of another event.
    for (uint32_t r = sendt; LaesSkeRow(t, r, &s) && s.Forste == sendt; ++r) {
        // Setting 0x20 on every row gives the state after an export: the server has the event, so
        // it can no longer just vanish.
        s.Status |= 0x20;
        SkrivSkeRow(t, r, s);
    }
    // Made after the import, so the tables differ from what the run left and the undo cannot
    // simply put the old bytes back.
    const uint32_t senere = Begivenhed(202436, 0x40, 5, 5, 7, a3a, 0, 0);
    // An imported event of week 37 moved by hand to another lesson is no longer the run's.
    TabData* t37 = SkemabegUgeTabForKolonne(WeekToColumn(202437));
    uint32_t flyttet = 0;
    for (uint32_t r = 1; LaesSkeRow(t37, r, &s); ++r)
        if ((s.Status & kImportStatus) == kImportStatus && s.Forste == r && s.Dag == 3) {
            flyttet = r;
            // Moves the Wednesday event from lesson 4 to 6. It keeps its import status but no
            // longer matches what the run made.
            s.Lektion = 6;
            SkrivSkeRow(t37, r, s);
        }
    ASSERT_NE(flyttet, 0u);
    // The rows were changed directly, past the booking, so the tallies must catch up before the
    // undo adjusts them.
    RecalcAllTally();
    ui.Answer(UiAnswer::Yes);
    EXPECT_TRUE(UndoExtImport());
    // 0x48 is 0x40 with the deletion bit 0x08. The event stays in the table so that the deletion
    // can reach the server, whereas events that were never sent leave no trace.
    EXPECT_EQ(Status(202436, sendt) & 0x48, 0x48u);    // a deletion to send
    EXPECT_EQ(Status(202436, nyHaand), 0x40u);         // the run's removal undone
    EXPECT_EQ(Status(202436, nyFri), 0x40u);
    EXPECT_EQ(Status(202436, haandSlettet), 0x68u);    // deleted by hand stays deleted
    EXPECT_EQ(Status(202436, senere), 0x40u);
    // An unchanged status shows that the undo goes by what the event contains and not by its
    // import mark alone.
    EXPECT_EQ(Status(202437, flyttet), kImportStatus);
    // Left: the one the server has, marked deleted, and the one moved by hand.
    EXPECT_EQ(Begivenheder().size(), 2u);
    TalliesStemmer();
}

TEST_F(ExtFortryd, WithoutARecordNothingIsAsked)
{
    const std::string foer = Uger();
    EXPECT_FALSE(UndoExtImport());
    // The 19 bytes are the first line and the source name with their line breaks. A record that
    // ends there, before the interval, counts as none, so nothing is asked.
    ASSERT_TRUE(SkrivWholeFile(ImportFortrydSti(), "KARVFORTRYD1\nUntis\n", 19));
    EXPECT_FALSE(UndoExtImport());
    EXPECT_TRUE(ui.Boxes().empty());
    EXPECT_EQ(Uger(), foer);
}

// The whole run with its questions answered, the dialogs filled by the test.
ImportParam gDlg;
// Collects the text of each method question; an empty list means that no method was asked for.
std::vector<std::string> gMetodeTekster;
ImportMetode gValgtMetode = ImportMetode::Overskriv;
bool Dialog(ImportParam* p)
{
    // The caller has set the type and ugevis before the dialog opens. They are saved across the
    // assignment, which overwrites all of p, and put back so that gDlg decides only what a user
    // could type.
    const uint32_t type = p->Type, ugevis = p->Ugevis;
    *p = gDlg;
    p->Type = type;
    p->Ugevis = ugevis;
    return true;
}
// Answers as the method dialog does, by leaving the choice in gImportMetode and returning true for
// OK.
bool Metode(const char* tekst)
{
    gMetodeTekster.push_back(tekst);
    gImportMetode = gValgtMetode;
    return true;
}
// Titles of the logs shown, one for each call, so a case can count them.
std::vector<std::string> gLogVist;
void VisLog(const char* titel, const char*) { gLogVist.push_back(titel); }

class ExtSkemaImport : public ExtPlace {
protected:
    void SetUp() override
    {
        ExtPlace::SetUp();
        // The run writes its log in this folder, and the cases read it back.
        ASSERT_TRUE(CreateFolder(dir.File("log")));
        // A real role record instead of a made-up id, set in every proposal so that none is 0.
        const uint32_t rolle = Ny(gTabDef_skemarol, gTabData_skemarol, {{"Rolle", "U"}}, 10);
        std::fill(std::begin(gRolleForslag), std::end(gRolleForslag), rolle);
        gDlg = ImportParam{};
        // Stands for a filled dialog. The numbers bound the placing, and the texts are the same
        // interval as typed; cases that use weeks put week numbers in the texts.
        gDlg.Mappe = dir.Path();
        gDlg.FraDato = 20240902;
        gDlg.TilDato = 20240913;
        gDlg.FraTekst = "20240902";
        gDlg.TilTekst = "20240913";
        gMetodeTekster.clear();
        gLogVist.clear();
        gValgtMetode = ImportMetode::Overskriv;
        // A new event on Monday lesson 2 of 3b in week 36. The files used below mostly have a row
        // there, so a run over that week meets a clash.
        nyHaand = Begivenhed(202436, 0x40, 5, 1, 2, a3b, 0, 0);
        RecalcAllTally();
        CountExportChanges();
    }
    void Fil(const char* navn, const std::string& tekst)
    {
        ASSERT_TRUE(SkrivWholeFile(dir.File(navn), tekst.data(), tekst.size()));
    }
    std::vector<std::string> Tekster() const
    {
        std::vector<std::string> v;
        // Just the first line of each text. Without a line break find gives npos, and substr then
        // returns the whole text.
        for (const RecordedBox& b : ui.Boxes()) v.push_back(b.caption + ": " + b.text.substr(0, b.text.find('\n')));
        return v;
    }
    ServiceScope<SkemaImportDialoger> dlg{[](SkemaImportDialoger& d) {
        d.UntisUge = d.ExtImport = d.TabulexImport = d.ExtSkema = Dialog;
        d.Metode = Metode;
    }};
    ServiceScope<ShellServices> shell{[](ShellServices& s) { s.ShowLogFile = VisLog; }};
    RolleForslagScope roller_;
    uint32_t nyHaand = 0;
};

TEST_F(ExtSkemaImport, AnIntervalRunAsksRemovesTheClashingNewEventPlacesAndUndoes)
{
    // The first row has quoted texts and a CRLF ending, the second no quotes and no line break at
    // the end; both must be read.
    Fil("skema.txt", "1;\"3b\";\"ABC\";\"MA\";\"101\";1;2\r\n2;3a;DEF;MA;102;3;4");
    const std::string foer = Uger();
    ui.Answer(UiAnswer::Yes);   // the clash
    ui.Answer(UiAnswer::Yes);   // import now
    // Type 0 with ugevis 0 is the Untis file over an interval of dates.
    EXPECT_TRUE(UntisImport(0, 0));
    EXPECT_EQ(Tekster(), (V{"Untis - Import: Der er fundet skema i Karv på en eller flere hold/medarbejder/lokale",
                            "Untis - Import: Untis-filen er nu klar til import."}));
    EXPECT_NE(ui.Boxes()[0].text.find("NB: HVIS DU FORTSÆTTER BLIVER DETTE SKEMA SLETTET !"), std::string::npos);
    EXPECT_EQ(Begivenheder(), (V{"20240902/2 3b ABC 101", "20240904/4 3a DEF 102", "20240909/2 3b ABC 101",
                                 "20240911/4 3a DEF 102"}));
    // The clashing event went when the first question was answered Yes; the undo below must bring
    // it back to match foer.
    EXPECT_EQ(Status(202436, nyHaand) & 0x40, 0u);
    EXPECT_EQ(gLogVist, V{"Untis import log!"});
    // The question itself names no object, so the log is where the user finds which class clashed.
    EXPECT_NE(LaesFileBytes(dir.File("log/skemaimport.log")).find("Skema fundet på aktivitet : 3b"), std::string::npos);
    TalliesStemmer();
    ui.Answer(UiAnswer::Yes);
    EXPECT_TRUE(UndoExtImport());
    EXPECT_EQ(Uger(), foer);
}

TEST_F(ExtSkemaImport, ANoOrAFailedEventChangesNothing)
{
    Fil("skema.txt", "1;3b;ABC;MA;101;1;2\n2;3a;DEF;MA;102;3;4\n");
    const std::string foer = Uger();
    const talfix::Billede talFoer = talfix::Tag();
    // No to the clash question; then Yes, No to the last one; then a failure at the third event.
    for (int gang = 0; gang < 3; ++gang) {
        SCOPED_TRACE(gang);
        ui.Clear();
        gLogVist.clear();
        // Round 0 stops at the clash. Round 1 passes it and stops at the last question. Round 2
        // passes both and fails while events are being made.
        ui.Answer(gang == 0 ? UiAnswer::No : UiAnswer::Yes);
        ui.Answer(gang == 1 ? UiAnswer::No : UiAnswer::Yes);
        gImportOpret = gang == 2 ? OpretMedFejl : gemtOpret;
        gKald = 0;
        // Set in every round but without effect in the first two, where gImportOpret is the real
        // function.
        gFejlVed = 3;
        EXPECT_FALSE(UntisImport(0, 0));
        EXPECT_EQ(Uger(), foer);
        talfix::SammenlignTallies(talFoer, talfix::Tag());
        // The log is shown once however the run ends.
        EXPECT_EQ(gLogVist.size(), 1u);
        // A run that was stopped or put back must leave no undo record.
        EXPECT_FALSE(UndoExtImport());
    }
    EXPECT_EQ(Tekster().back(), "Untis - Fejl: Importen kunne ikke gennemføres, og skemaet er som før importen.");
}

TEST_F(ExtSkemaImport, NumberedEventsAskForAMethodAndIgnoreLeavesTheClashingRowOut)
{
    // Weeks 36 and 37; the row on Monday lesson 2 of 3b clashes in week 36 only.
    Fil("skema.txt", "7;3b;ABC;MA;101;1;2;36;\n9;3b;ABC;MA;101;1;2;37;\n8;3a;DEF;MA;102;3;4;37;\n");
    // Used by Metode in place of a user's choice; it has to be set before the run asks.
    gValgtMetode = ImportMetode::Ignorer;
    // One Yes is enough: for this source the clash leads to the method question, and just the last
    // go-ahead is a box.
    ui.Answer(UiAnswer::Yes);
    EXPECT_TRUE(UntisImport(3, 0));
    ASSERT_EQ(gMetodeTekster.size(), 1u);
    EXPECT_NE(gMetodeTekster[0].find("VÆLG EN METODE, HVORPÅ DU ØNSKER AT IMPORTERE SKEMAET!"), std::string::npos);
    EXPECT_EQ(Tekster(), V{"Lectio - Import: Lectio-filen er nu klar til import."});
    // Numbered events make no skip marks: the clashing hand-made event went, the row is placed.
    EXPECT_EQ(Begivenheder(), (V{"20240902/2 3b ABC 101", "20240909/2 3b ABC 101", "20240911/4 3a DEF 102"}));
}


// The file names its class 3.b and its teacher AB, neither of which the school has. The event can
// appear only if both conversion files are applied before the rows are matched.
TEST_F(ExtSkemaImport, EverySourceAppliesTheConversionFilesItsQuestionNames)
{
    Fil("klasser.txt", "3.b;3b\n");
    Fil("lærere.txt", "AB;ABC\n");
    // Week 37 is free, so no method is asked for and a single answer carries the run through.
    Fil("skema.txt", "7;3.b;AB;MA;101;1;2;37;\n");
    ui.Answer(UiAnswer::Yes);
    EXPECT_TRUE(UntisImport(3, 0));
    EXPECT_EQ(Begivenheder(), V{"20240909/2 3b ABC 101"});
}

TEST_F(ExtSkemaImport, TheOverwriteWarningFollowsTheMethodChosen)
{
    struct {
        const char* navn;
        const char* fil;
        ImportMetode metode;
        // The last box of the run, which warns about overwriting when a clash was found and
        // Overskriv was chosen. With no clash the usual text is expected even though gValgtMetode
        // is Overskriv.
        const char* sidste;
    } tab[] = {
        {"clash, overwrite", "7;3b;ABC;MA;101;1;2;36;\n", ImportMetode::Overskriv,
         "Lectio - Import: OBS! - Du har valgt en metode, som overskriver skema i KARV!"},
        {"clash, double", "7;3b;ABC;MA;101;1;2;36;\n", ImportMetode::Dobbelt,
         "Lectio - Import: Lectio-filen er nu klar til import."},
        {"no clash, no method asked", "8;3a;DEF;MA;102;3;4;37;\n", ImportMetode::Overskriv,
         "Lectio - Import: Lectio-filen er nu klar til import."},
    };
    const std::string foer = Uger();
    for (const auto& c : tab) {
        SCOPED_TRACE(c.navn);
        Fil("skema.txt", c.fil);
        gValgtMetode = c.metode;
        ui.Clear();
        // No to the last question, so each case ends without changes and the next one meets the
        // same clash.
        ui.Answer(UiAnswer::No);
        EXPECT_FALSE(UntisImport(3, 0));
        ASSERT_FALSE(Tekster().empty());
        EXPECT_EQ(Tekster().back(), c.sidste);
        EXPECT_EQ(Uger(), foer);
    }
}

// Every file of data\ as a save leaves it: an import and its undo, with saves and restarts
// between them, leave the files as they were before the import.
class ExtImportFiler : public ExtSkemaImport {
protected:
    void SetUp() override
    {
        ExtSkemaImport::SetUp();
        // A save covers these tables as well, so they are loaded before the first set of files is
        // taken.
        ASSERT_EQ(LoadTimoak(), 0);
        ASSERT_EQ(LoadUdplatim(), 0);
        ASSERT_EQ(LoadHontim(), 0);
        // Beside the new hand-made event that clashes: one that clashes with nothing, one deleted
        // by hand, one the server knows that clashes with the 3a row, another installation's
        // event on room 101 in week 37, and an event after the interval.
        Begivenhed(202436, 0x40, 5, 2, 5, a3b, abc, l102);
        Begivenhed(202436, 0x68, 5, 1, 2, 0, abc, 0);
        Begivenhed(202437, 0x60, 5, 3, 4, 0, def, 0);
        Begivenhed(202437, 0x60, 7, 1, 2, 0, 0, l101);
        Begivenhed(202438, 0x40, 5, 1, 2, a3b, abc, l101);
        RecalcAllTally();
        CountExportChanges();
        // The files as a load and a save write them.
        Gemt();
        // Saving, restarting and saving again gives files that have been through one load.
        // Differences that come from the load alone then do not show up later as differences left
        // by an undo.
        Genstart();
        foer = Gemt();
    }
    // Every file of data\ after a save, by name; the counter file without the time of the save.
    std::map<std::string, std::string> Gemt() const { return talfix::GemteDatafiler(dir); }
    static std::vector<std::string> Forskellige(const std::map<std::string, std::string>& a,
                                                const std::map<std::string, std::string>& b)
    {
        return talfix::ForskelligeFiler(a, b);
    }
    // The program stopped and started again on the saved files.
    void Genstart()
    {
        // Kept aside because the proposals would otherwise be lost over the restart and the next
        // import would refuse to start.
        uint32_t roller[kAntalRolleForslag];
        std::copy(std::begin(gRolleForslag), std::end(gRolleForslag), roller);
        Toem();
        // On failure the program's log is printed, since the return code alone says little.
        ASSERT_EQ(LoadAllData(false), 0) << LaesFileBytes(dir.File("karv.log"));
        // The role proposals come from the settings, which this school has none of.
        std::copy(std::begin(roller), std::end(roller), gRolleForslag);
        RecalcAllTally();
    }

    struct Art {
        const char* navn;
        // type as UntisImport takes it: 0 for the Untis weekday file, 1 for the file by date, 2
        // for the cycle file and 3 for numbered events. ugevis matters for type 0.
        uint32_t type, ugevis;
        const char* fil;
        const char* tekst;
        ImportMetode metode;
    };
    // Runs one import of the kind with every question answered Yes; true when it placed events.
    bool Importer(const Art& a)
    {
        Fil(a.fil, a.tekst);
        gDlg = ImportParam{};
        gDlg.Mappe = dir.Path();
        if (a.type == 1) {
            // No interval is given: the rows carry their own dates, and the run takes its first
            // and last day from them.
            gDlg.Filnavn = a.fil;
        } else if (a.type == 0) {
            // By week, the dialog hands over the week number and its Monday and Friday, here 2 to
            // 6 September; by interval the week stays 0 and both weeks are covered.
            gDlg.Uge = a.ugevis ? 202436 : 0;
            gDlg.FraDato = 20240902;
            gDlg.TilDato = a.ugevis ? 20240906 : 20240913;
            gDlg.FraTekst = "20240902";
            gDlg.TilTekst = a.ugevis ? "20240906" : "20240913";
        } else {
            gDlg.FraDato = 20240902;
            gDlg.TilDato = 20240913;
            gDlg.FraTekst = "202436";
            gDlg.TilTekst = "202437";
        }
        gValgtMetode = a.metode;
        ui.Clear();
        // Four is more than a run needs. Answers left over are dropped by the Clear in the next
        // call.
        for (int i = 0; i < 4; ++i) ui.Answer(UiAnswer::Yes);
        const bool ok = UntisImport(a.type, a.ugevis);
        // A failure nobody asked for is reported together with the import log; when gFejlVed is
        // set the caller expects it.
        if (!ok && gFejlVed == 0)
            ADD_FAILURE() << LaesFileBytes(dir.File("log/skemaimport.log"));
        return ok;
    }
    bool Fortryd()
    {
        // Clears first, so that the Yes belongs to the undo question and boxes of the import are
        // not mixed in.
        ui.Clear();
        ui.Answer(UiAnswer::Yes);
        return UndoExtImport();
    }
    // A kind, with the rows of Monday lesson 2 of 3b and Wednesday lesson 4 of 3a in weeks 36
    // and 37 (the file by date: its two dates in week 36 and 37).
    static std::vector<Art> Arter()
    {
        // The column order differs between sources. The weekday file has class, initials, subject,
        // room, day and lesson after a running number; the date file starts with initials, year,
        // month and day; the cycle file has x in columns that these cases do not use.
        const char* untis = "1;3b;ABC;MA;101;1;2\r\n2;3a;DEF;MA;102;3;4\r\n";
        const char* dato = "ABC;2024;9;2;2;MA;3b;101\nDEF;2024;9;11;4;MA;3a;102\nABC;2024;9;9;2;MA;3b;101\n";
        const char* cyklus = "x;x;ABC;3b;x;101;1;2;x;x;MA;\nx;x;DEF;3a;x;102;3;4;x;x;MA;\n";
        const char* numre = "7;3b;ABC;MA;101;1;2;36;\n9;3b;ABC;MA;101;1;2;37;\n8;3a;DEF;MA;102;3;4;37;\n";
        // The order of the list is relied on by index: 0 is by interval, 2 by date, 3 the cycle
        // file and 4 numbered events, these three with overwrite. Both weekday kinds come once,
        // since they ask a plain Yes or No about a clash and no method.
        std::vector<Art> v = {{"by interval", 0, 0, "skema.txt", untis, ImportMetode::Overskriv},
                              {"by week", 0, 1, "skema36.txt", untis, ImportMetode::Overskriv}};
        const std::pair<const char*, ImportMetode> metoder[] = {
            {"overwrite", ImportMetode::Overskriv}, {"double", ImportMetode::Dobbelt}, {"ignore", ImportMetode::Ignorer}};
        for (const auto& [navn, m] : metoder) {
            (void)navn;
            v.push_back({"by date", 1, 0, "skema.txt", dato, m});
            v.push_back({"cycle file", 2, 0, "skema.csv", cyklus, m});
            v.push_back({"numbered events", 3, 0, "skema.txt", numre, m});
        }
        return v;
    }

    std::map<std::string, std::string> foer;
};

TEST_F(ExtImportFiler, ImportThenUndoLeavesEveryDataFileAsBeforeAlsoAcrossARestart)
{
    // The kinds run one after another on the same school, so each undo must really restore foer or
    // the next kind starts from something else.
    for (const Art& a : Arter()) {
        for (bool genstart : {false, true}) {
            SCOPED_TRACE(std::string(a.navn) + " method " + std::to_string(int(a.metode)) +
                         (genstart ? " with a restart" : ""));
            ASSERT_TRUE(Importer(a));
            EXPECT_FALSE(Begivenheder().empty());
            const auto efter = Gemt();
            // Makes sure that the import reached the files; without it an import that saved
            // nothing would pass the comparison after the undo.
            EXPECT_FALSE(Forskellige(foer, efter).empty());
            // After a restart the undo has just the saved record to go by, nothing held in memory.
            if (genstart) Genstart();
            EXPECT_TRUE(Fortryd());
            EXPECT_EQ(Forskellige(foer, Gemt()), std::vector<std::string>{});
            TalliesStemmer();
            // The record went with the undo, also from the files.
            if (genstart) Genstart();
            ui.Clear();
            EXPECT_FALSE(UndoExtImport());
            EXPECT_TRUE(ui.Boxes().empty());
        }
    }
}

TEST_F(ExtImportFiler, TwoImportsThenUndoGiveTheFilesAfterTheFirst)
{
    // By date and numbered events, both with overwrite. The second kind starts from what the first
    // left, so its comparison uses files saved inside the loop.
    for (const Art& a : {Arter()[2], Arter()[4]}) {
        SCOPED_TRACE(a.navn);
        ASSERT_TRUE(Importer(a));
        // Saved between the runs, so the first import is part of what the second one finds and
        // must give back.
        const auto efterFoerste = Gemt();
        ASSERT_TRUE(Importer(a));
        Gemt();
        if (a.type == 2) Genstart();
        EXPECT_TRUE(Fortryd());
        // The data as after the first; only the last run has an undo record.
        auto efter = Gemt();
        // The record file is made equal before comparing: after the first run it held that run's
        // record, and the undo of the second does not bring that back.
        efter["skemaimport.fortryd"] = efterFoerste.at("skemaimport.fortryd");
        EXPECT_EQ(Forskellige(efterFoerste, efter), std::vector<std::string>{});
        TalliesStemmer();
        // The first run's record went with the second: the state after the first stays.
        ui.Clear();
        EXPECT_FALSE(UndoExtImport());
    }
}

TEST_F(ExtImportFiler, TheRecordOnFileIsTheOneOfTheSavedData)
{
    // An import the program ended without saving leaves neither its events nor its record.
    ASSERT_TRUE(Importer(Arter()[0]));
    // Restarts without a save, so the tables and the record come from files written before the
    // import.
    Genstart();
    ui.Clear();
    EXPECT_FALSE(UndoExtImport());
    EXPECT_TRUE(ui.Boxes().empty());
    EXPECT_EQ(Forskellige(foer, Gemt()), std::vector<std::string>{});
    // One saved, a second not: after the restart Ctrl+Z undoes the saved one.
    ASSERT_TRUE(Importer(Arter()[2]));
    Gemt();
    ASSERT_TRUE(Importer(Arter()[3]));
    // Drops the unsaved cycle import. Its record must go with it, or the undo would be applied to
    // data that never held its events.
    Genstart();
    EXPECT_TRUE(Fortryd());
    // 20240911 is the latest date in the file by date, so the text shows that the record is the
    // saved run's; the cycle import would have shown its weeks.
    EXPECT_NE(ui.Boxes().at(0).text.find("20240902 - 20240911"), std::string::npos) << ui.Boxes().at(0).text;
    EXPECT_EQ(Forskellige(foer, Gemt()), std::vector<std::string>{});
    // An undo the program ended without saving: the saved import and its record are back.
    ASSERT_TRUE(Importer(Arter()[0]));
    const auto importeret = Gemt();
    EXPECT_TRUE(Fortryd());
    // The undo was not saved, so the restart goes back to files that still hold both the import
    // and its record.
    Genstart();
    EXPECT_EQ(Forskellige(importeret, Gemt()), std::vector<std::string>{});
    EXPECT_TRUE(Fortryd());
    EXPECT_EQ(Forskellige(foer, Gemt()), std::vector<std::string>{});
}

TEST_F(ExtImportFiler, AFailedEventLeavesTheFilesAsBeforeWithoutAnUndo)
{
    gImportOpret = OpretMedFejl;
    for (const Art& a : Arter()) {
        // 1 fails before any event exists, 2 with one already placed; by then the clashing events
        // have been dealt with in both.
        for (int n : {1, 2}) {
            SCOPED_TRACE(std::string(a.navn) + " method " + std::to_string(int(a.metode)) + " event " +
                         std::to_string(n));
            gKald = 0;
            // Set before Importer, which reads it to decide whether a false result is worth
            // reporting.
            gFejlVed = n;
            const bool ok = Importer(a);
            // A run with fewer events than n applies whole; its undo then restores the files.
            if (gKald < n) {
                EXPECT_TRUE(ok);
                EXPECT_TRUE(Fortryd());
            } else {
                EXPECT_FALSE(ok);
                ui.Clear();
                EXPECT_FALSE(UndoExtImport());
            }
            // Checked in every round, since the next one starts from the state left here.
            EXPECT_EQ(Forskellige(foer, Gemt()), std::vector<std::string>{});
        }
    }
}

// The merge order by date: date, lesson, start, end, subject in Danish order, class (kind 1) or
// initials (kind 2); equal keys keep row order.
TEST(ExtPlaceOrder, RowsSortByDateLessonTimesSubjectAndName)
{
    struct Tilfaelde {
        uint32_t dato, lektion, start, slut;
        const char* fag;
        const char* navn;
    };
    // Each row differs from row 5 in one key, apart from row 9, which repeats it. Times are hours
    // and minutes as one number, so 850 comes before 930.
    const Tilfaelde t[] = {
        {20250103, 1, 800, 845, "Eng", "1a"},        // 1: a later date
        {20250102, 3, 1000, 1045, "Eng", "1a"},      // 2: a later lesson
        {20250102, 2, 900, 930, "Eng", "1a"},        // 3: a later start
        {20250102, 2, 800, 850, "Eng", "1a"},        // 4: end later in its minutes
        {20250102, 2, 800, 845, "Eng", "1a"},        // 5
        {20250102, 2, 800, 930, "Eng", "1a"},        // 6: end later in its hour
        {20250102, 2, 800, 845, "Åndr", "1a"},    // 7: Å after Ø
        {20250102, 2, 800, 845, "Øko", "1a"},     // 8
        {20250102, 2, 800, 845, "Eng", "1a"},        // 9: equal to 5
        {20250102, 2, 800, 845, "Eng", "1b"},        // 10: a later name
    };
    // Row numbers from 1. Rows 5 and 9 are equal and keep their order; 10 follows on the name,
    // then 8 and 7 on the subject, 4 and 6 on the end, 3 on the start, 2 on the lesson and 1 on
    // the date. A key further right in the order must never overrule an earlier one.
    const std::vector<uint32_t> vent{5, 9, 10, 8, 7, 4, 6, 3, 2, 1};
    const uint32_t n = uint32_t(std::size(t));
    ExtRaekker rows(n + 1);
    // Runs parallel to rows and is numbered from 1 in the same way, hence the extra element.
    std::vector<AVS> avs(n + 1);
    for (uint32_t i = 1; i <= n; ++i) {
        const Tilfaelde& c = t[i - 1];
        UntisSkemaRec r{};
        // The same text goes into class and initials, so a single expected order serves both
        // kinds.
        r.Klasse = rows.Nr(c.navn);
        r.Initialer = rows.Nr(c.navn);
        r.Fag = rows.Nr(c.fag);
        rows.Saet(i, r);
        avs[i].Dato = c.dato;
        // The weekday is the same for all, also for the row with the later date, so only Dato can
        // put that row last.
        avs[i].Dag = 4;
        avs[i].Lektion = uint8_t(c.lektion);
        avs[i].Starttid = c.start;
        avs[i].Sluttid = c.slut;
    }
    for (int art : {1, 2}) {
        std::vector<uint32_t> liste;
        BuildObjSortTab(&liste, n, rows, avs, art, true);
        EXPECT_EQ(liste, vent) << "kind " << art;
    }
}

}  // namespace
