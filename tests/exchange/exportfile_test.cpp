// The export file: the school's file byte for byte, the edge cases of its sections, and what
// a failed write leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <string>
#include <vector>

#include "export_fixture.h"
#include "store/changes.h"
#include "store/loadsave.h"

namespace {

using Lines = std::vector<std::string>;
using eksfix::Begivenhed;
using eksfix::Raekke;

std::string Golden() { return LaesFileBytes(TestDataDir() + "exchange/exp.dat"); }

int Taelling(const std::string& tekst, const std::string& del)
{
    int n = 0;
    for (size_t p = tekst.find(del); p != std::string::npos; p = tekst.find(del, p + 1)) ++n;
    return n;
}

TEST_F(ExportTest, TheSchoolLoadedFromItsFolderExportsTheGoldenFile)
{
    eksfix::SkrivFlag(gIniFil);
    eksfix::LavSkole();
    ASSERT_EQ(SaveAllData(false, false), 0);
    Toem();
    ASSERT_EQ(LoadAllData(false), 0);
    ASSERT_EQ(WriteExportFile(), 0) << ExportFileError();
    EXPECT_EQ(LaesFileBytes(ExpFil()), Golden());
    EXPECT_EQ(IniGetString("global", "hentstam", "", gIniFil), "nej");
}

// Numbers keep their decimal point in a locale that writes a comma.
TEST_F(ExportTest, ALocaleWithADecimalCommaWritesTheSameFile)
{
    const std::string foer = std::setlocale(LC_NUMERIC, nullptr);
    for (const char* navn : {"da_DK.UTF-8", "de_DE.UTF-8", "Danish_Denmark.1252", "da-DK", "German"})
        if (std::setlocale(LC_NUMERIC, navn)) break;
    eksfix::SkrivFlag(gIniFil);
    eksfix::LavSkole();
    const int res = WriteExportFile();
    std::setlocale(LC_NUMERIC, foer.c_str());
    ASSERT_EQ(res, 0) << ExportFileError();
    EXPECT_EQ(LaesFileBytes(ExpFil()), Golden());
}

// Texts that would break their lines are written with blanks, and each change is logged.
TEST_F(ExportTest, ControlCharactersAndSeparatorsInTextsBecomeBlanksAndAreLogged)
{
    eksfix::SkrivFlag(gIniFil);
    eksfix::LavSkole();
    ASSERT_EQ(WriteExportFile(), 0);
    const auto har = [&](const char* afsnit, const std::string& linje) {
        const Lines l = Afsnit(afsnit);
        return std::find(l.begin(), l.end(), linje) != l.end();
    };
    EXPECT_TRUE(har("@S+", "BHusk  bog  side 2"));
    EXPECT_TRUE(har("@grupper", "M2,Team  2a,3002"));
    EXPECT_TRUE(har("@ffpg+", "0;Plan  2024/25;20240801;20250731;1;1"));
    const std::string log = Log();
    EXPECT_NE(log.find("** Info: Eksport: bemærkningen \"Husk??bog; side 2\" skrives som \"Husk  bog  side 2\""),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("** Info: Eksport: gruppenavnet \"Team, 2a\" skrives som \"Team  2a\""), std::string::npos);
    EXPECT_NE(log.find("** Info: Eksport: plangruppens navn \"Plan; 2024/25\" skrives som \"Plan  2024/25\""),
              std::string::npos);
}

TEST_F(ExportTest, WithoutEventsAndPostingsChosenTheirCountsAreZeroButTheOtherSectionsAreWritten)
{
    eksfix::SkrivFlag(gIniFil);
    eksfix::LavSkole();
    gExportValg.Skema = gExportValg.Posteringer = 0;
    gExportValg.AlleStamdata = gExportValg.FremmedSkema = 0;
    ASSERT_EQ(WriteExportFile(), 0);
    const Lines linjer = Linjer();
    EXPECT_EQ(linjer[0], "K;N;5;10000;20240801;20250731;2;0;0;2;0;0");
    EXPECT_EQ(Hoveder(), (Lines{"@retslet", "@grupper", "@alrel", "@skfalokarel", "@medaskeprior", "@aktiprioritet",
                                "@ffgrund-", "@ffpg", "@ffpg+", "@ffpgrel", "@ffpgrel+", "@ffpp", "@ffpp+", "@ffgrund",
                                "@ffgrund+", "@ffpertab", "@ffpertab+", "@fftaltab", "@fftaltab+"}));
    // No event or posting was marked.
    for (int k = 1; k <= gAntalUger; ++k)
        for (uint32_t r = 1; r < RecAntal(Tabel{&gSkeTabDef, SkemabegUgeTabForKolonne(k)}); ++r)
            EXPECT_FALSE(BegStatus(k, r) & kSyncEksport);
    EXPECT_EQ(PostStatus(202409, 1), 0x40);
}

TEST_F(ExportTest, TheCentralEditionWritesItsHeaderLineOnly)
{
    eksfix::SkrivFlag(gIniFil);
    eksfix::LavSkole();
    gSuperKarv = 1;
    const std::string foer = Tabeller();
    ASSERT_EQ(WriteExportFile(), 0);
    EXPECT_EQ(LaesFileBytes(ExpFil()), "S;J;5;10000;20240801;20250731;\n");
    EXPECT_EQ(Tabeller(), foer);
}

// Tag lines are written only when they differ from the event written before, across weeks;
// a list that became empty is its bare letter.
TEST_F(ExportTest, EventTagLinesFollowTheEventWrittenBefore)
{
    const eksfix::Skole s = eksfix::LavSkole();
    struct Ev {
        int kol;
        std::vector<SkeRec> rows;
        uint8_t dag, lektion;
        uint32_t skfa, bem;
    };
    const SkeRec m1 = Raekke(s, s.a1, s.m1, 45.0f, s.l1);
    const SkeRec uden = Raekke(s, s.a1, 0, 0.0f, s.l1);
    struct Case {
        const char* hvad;
        std::vector<Ev> ev;
        Lines forventet;
    } cases[] = {
        {"the same objects on another day and in the next week: time lines only",
         {{2, {m1}, 1, 1, s.ma, s.bem1}, {2, {m1}, 2, 3, s.ma, s.bem1}, {3, {m1}, 1, 1, s.ma, s.bem1}},
         {"A1001", "U55", "R2", "M3001,7,45.00", "L401,1", "BHusk lommeregner", "N20240805,32,1,1,0",
          "N20240806,32,2,3,0", "N20240812,33,1,1,0"}},
        {"a remark, then none; the staff list emptied; another subject",
         {{2, {m1}, 1, 1, s.ma, s.bem1}, {2, {uden}, 1, 2, s.da, 0}},
         {"A1001", "U55", "R2", "M3001,7,45.00", "L401,1", "BHusk lommeregner", "N20240805,32,1,1,0", "U56", "M",
          "B", "N20240805,32,2,2,0"}},
        {"a negative minute norm has no minutes; placed by time",
         {{4, {Raekke(s, s.a2, s.m2, -1.0f, 0)}, 5, 0, 0, 0}},
         {"A1002", "R2", "M3002,7", "T20240823,34,1,815,900,1.00,0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hvad);
        FreeSkemabeg();
        for (const Ev& e : c.ev) Begivenhed(e.kol, e.rows, 0x40, 0, e.dag, e.lektion, e.skfa, s.risy, e.bem);
        ASSERT_EQ(WriteExportFile(), 0);
        EXPECT_EQ(Afsnit("@S+"), c.forventet);
        RemoveFile(ExpFil());
    }
}

// What the deletion sections take: deleted and not yet exported, or a server error (an
// event's 63 too, a posting's not); ownership is not asked.
TEST_F(ExportTest, DeletionsAreDeletedUnexportedRowsOrServerErrors)
{
    const eksfix::Skole s = eksfix::LavSkole();
    FreeSkemabeg();
    FreeTimoak();
    struct Case {
        uint32_t status;
        uint8_t fejl, ejer;
        uint32_t id;
        bool beg, post;   // in @S-, in @B-
    } cases[] = {
        {0x48, 0, 5, 0, true, true},        // deleted before it was ever sent: id 0
        {0x68, 0, 5, 11, true, true},       {0x68, 0, 6, 12, true, true},    // another installation's too
        {0x78, 0, 5, 13, false, false},     // already in an export file
        {0x60, 61, 5, 14, true, true},      {0x60, 62, 5, 15, true, true},
        {0x60, 63, 5, 16, true, false},     {0x60, 72, 5, 17, true, true},
        {0x60, 64, 5, 18, false, false},    {0x40, 0, 5, 19, false, false},
    };
    Lines beg, post;
    for (const Case& c : cases) {
        SkeRec a = Raekke(s, s.a1, s.m1, 45.0f, 0), b = Raekke(s, 0, 0, 0.0f, s.l1);
        a.Fejl = b.Fejl = c.fejl;
        a.Konflikt = b.Konflikt = 3;
        a.Ejer = b.Ejer = c.ejer;
        const uint32_t h = Begivenhed(2, {a, b}, c.status, c.id, 1, 1, s.ma, s.risy, 0);
        TimoakRec p = talfix::Post('k', s.a1, s.m1, 20240910, 100, uint8_t(c.status));
        p.id = c.id;
        p.Fejl = c.fejl;
        p.Ejer = c.ejer;
        const uint32_t r = talfix::Tilfoej(TimoakMndTabForKolonne(2), &gTimoakTabDef, p);
        if (c.beg) beg.push_back("2024,32," + std::to_string(h) + "," + std::to_string(c.id));
        if (c.post) post.push_back("2024,9," + std::to_string(r) + "," + std::to_string(c.id));
    }
    ASSERT_EQ(WriteExportFile(), 0);
    EXPECT_EQ(Afsnit("@S-"), beg);
    EXPECT_EQ(Afsnit("@B-"), post);
    // Both rows of a listed event are marked, their error and conflict cleared.
    for (uint32_t row : {1u, 2u}) {
        const SkeRec e = LaesBeg(SkemabegUgeTabForKolonne(2), row);
        EXPECT_EQ(e.Status, 0x78u);
        EXPECT_EQ(e.Fejl, 0);
        EXPECT_EQ(e.Konflikt, 0);
    }
    EXPECT_EQ(LaesBeg(SkemabegUgeTabForKolonne(2), 13).Status, 0x78u) << "event 63 is listed";
    EXPECT_EQ(LaesPost(TimoakMndTabForKolonne(2), 7).Status, 0x60) << "posting 63 is not";
}

TEST_F(ExportTest, DeletionRequestsOfMasterDataAreSentOnceAndMarked)
{
    const eksfix::Skole s = eksfix::LavSkole();
    const uint32_t tom = talfix::Ny(gTabDef_akti, gTabData_akti, {{"id", 1010u}, {"Aktivitet", "Uden"}}, 131);
    talfix::Ny(gTabDef_akti, gTabData_akti, {{"id", 1011u}, {"Aktivitet", "Sendt"}, {"Type", "KLAS"}}, 32);
    ASSERT_EQ(WriteExportFile(), 0);
    // An activity without a type is requested as an activity.
    EXPECT_EQ(Afsnit("@retslet"), (Lines{"M3009", "U1009", "K1010", "L409"}));
    EXPECT_EQ(GetRecStatus(&gTabData_anfo, s.m9, &gTabDef_anfo), 32);
    EXPECT_EQ(GetRecStatus(&gTabData_akti, tom, &gTabDef_akti), 132);
    RemoveFile(ExpFil());
    ASSERT_EQ(WriteExportFile(), 0);
    EXPECT_TRUE(Afsnit("@retslet").empty());
}

TEST_F(ExportTest, GroupsRelationsAndPrioritiesFollowTheirSwitchesAndLiveRecords)
{
    const eksfix::Skole s = eksfix::LavSkole();
    // Switched off: none of the flagged sections; the changed activity priority still goes.
    ASSERT_EQ(WriteExportFile(), 0);
    const Lines slaaetFra = Hoveder();
    for (const char* h : {"@grupper", "@alrel", "@skfalokarel", "@medaskeprior"})
        EXPECT_EQ(std::count(slaaetFra.begin(), slaaetFra.end(), h), 0) << h;
    EXPECT_EQ(Afsnit("@aktiprioritet"), Lines{"1002;-1"});
    RemoveFile(ExpFil());

    eksfix::SkrivFlag(gIniFil);
    // Another installation's member, an activity priority of another installation, a
    // placeholder's priority and one changed back to what it was: none are written; five
    // activity groups write none of theirs.
    talfix::Saet(gTabDef_anfo, GetRec(&gTabData_anfo, s.m2, &gTabDef_anfo), {"Status", 30});
    AktiPrioOrigTab[s.a3] = 0;
    talfix::Saet(gTabDef_akti, GetRec(&gTabData_akti, s.a3, &gTabDef_akti), {"Skema_prioritet", 4});
    talfix::Saet(gTabDef_akti, GetRec(&gTabData_akti, s.a3, &gTabDef_akti), {"Status", 30});
    AktiPrioOrigTab[s.ph] = 1;
    AktiPrioOrigTab[s.a1] = 0;
    ServiceScope<ObjectWindowServices> fem([](ObjectWindowServices& o) {
        o.GroupNames = [](char art) {
            return art == 'K' ? std::vector<std::string>{"1", "2", "3", "4", "5"} : eksfix::GruppeNavne(art);
        };
    });
    ASSERT_EQ(WriteExportFile(), 0);
    EXPECT_EQ(Afsnit("@grupper"), (Lines{"M1,Lærere,3001", "L1,Fløj A,401"}));
    EXPECT_EQ(Afsnit("@alrel"), Lines{"1001;401"});
    EXPECT_EQ(Afsnit("@aktiprioritet"), Lines{"1002;-1"});
    // The own staff priority deleted here is gone from its table, the others stay.
    uint32_t tilbage = 0;
    for (uint32_t r = 1; r < gTabData_medaskeprior.wRecCnt; ++r)
        tilbage += GetRecStatus(&gTabData_medaskeprior, r, &gTabDef_medaskeprior) != 0;
    EXPECT_EQ(tilbage, 2u);
    RemoveFile(ExpFil());

    // Without the group service no group is written; a relation table with only another
    // installation's record writes its head line alone.
    ServiceScope<ObjectWindowServices> ingen([](ObjectWindowServices& o) { o.GroupNames = nullptr; });
    talfix::Saet(gTabDef_alrel, GetRec(&gTabData_alrel, 1, &gTabDef_alrel), {"Status", 30});
    ASSERT_EQ(WriteExportFile(), 0);
    const Lines h = Hoveder();
    EXPECT_EQ(std::count(h.begin(), h.end(), "@grupper"), 0);
    EXPECT_EQ(std::count(h.begin(), h.end(), "@alrel"), 1);
    EXPECT_TRUE(Afsnit("@alrel").empty());
}

// Full mode rewrites every table that has records; changed mode writes only what changed; a
// table with only record 0 writes nothing.
TEST_F(ExportTest, PlanSectionsInFullAndChangedMode)
{
    const eksfix::Skole s = eksfix::LavSkole();
    FreeSkemabeg();
    FreeTimoak();
    for (const TabReg* r = gTabRegister; r->Navn; ++r)
        if (std::string(r->Navn).rfind("ff", 0) == 0) ResetTab(r->pTabData, false, r->pTabDef);
    talfix::Ny(gTabDef_ffpg, gTabData_ffpg, {{"id", 78u}, {"Navn", "Andres"}, {"Ejer", 6}}, 0x60);
    const auto plan = [&] {
        Lines v;
        for (const std::string& h : Hoveder())
            if (h.rfind("@ff", 0) == 0) v.push_back(h);
        return v;
    };
    struct Case {
        const char* hvad;
        const char* planexport;
        uint32_t beg;   // an own event's status (0x60: the server knows data)
        bool egen;      // an own new plan group
        Lines hoveder;
    } cases[] = {
        {"full mode, only another installation's group", "1", 0x60, false, {"@ffpg"}},
        {"full mode with an own group", "1", 0x60, true, {"@ffpg", "@ffpg+"}},
        {"planexport 2 is changed mode", "2", 0x60, true, {"@ffpg+"}},
        {"the server knows nothing: changed mode", "1", 0x40, true, {"@ffpg+"}},
        {"nothing changed and no switch", "0", 0x60, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hvad);
        FreeSkemabeg();
        Begivenhed(2, {Raekke(s, s.a1, s.m1, 45.0f, 0)}, c.beg, 9, 1, 1, s.ma, s.risy, 0);
        IniWriteString("flag", "planexport", c.planexport, gIniFil);
        if (gTabData_ffpg.wRecCnt > 2) ClearRec(2, &gTabDef_ffpg, &gTabData_ffpg);
        if (c.egen) talfix::Ny(gTabDef_ffpg, gTabData_ffpg, {{"Navn", "Ny"}, {"Ejer", 5}}, 0x40);
        CountExportChanges();
        ASSERT_EQ(WriteExportFile(), 0);
        EXPECT_EQ(plan(), c.hoveder);
        RemoveFile(ExpFil());
    }
}

// An event that names no activity (but a placeholder), no employment and no room writes no
// lines: it stays new, and the export says once how many there were.
TEST_F(ExportTest, AnEventWithNothingToSendStaysNewAndIsLoggedOnce)
{
    const eksfix::Skole s = eksfix::LavSkole();
    Begivenhed(6, {Raekke(s, 0, 0, 0.0f, 0)}, 0x40, 0, 1, 1, s.ma, s.risy, 0);
    ASSERT_EQ(WriteExportFile(), 0);
    EXPECT_EQ(BegStatus(5, 1), 0x40u);
    EXPECT_EQ(BegStatus(6, 2), 0x40u);
    EXPECT_EQ(BegStatus(5, 2), 0x50u);
    const std::string log = Log();
    EXPECT_EQ(Taelling(log, "** Info: Eksport: 2 begivenheder uden aktivitet, medarbejder og lokale er ikke eksporteret"),
              1)
        << log;
}

// A file that cannot be put in place, or not created: -1, the file and its cause told, and
// the tables, hentstam and the data folder as before.
TEST_F(ExportTest, AFailedWriteLeavesTablesSettingsAndFolderAsBefore)
{
    eksfix::SkrivFlag(gIniFil);
    eksfix::LavSkole();
    const std::string tabeller = Tabeller(), ini = LaesFileBytes(gIniFil);
    const std::vector<std::string> mappe = ListFolder(dir.File("data"));
    {
        gReplaceFaultHook = [](const std::string&) { return false; };
        const int res = WriteExportFile();
        gReplaceFaultHook = nullptr;
        EXPECT_EQ(res, -1);
    }
    EXPECT_NE(ExportFileError().find("exp.dat: kan ikke gemmes færdig"), std::string::npos) << ExportFileError();
    EXPECT_EQ(Tabeller(), tabeller);
    EXPECT_EQ(LaesFileBytes(gIniFil), ini);
    EXPECT_EQ(ListFolder(dir.File("data")), mappe);

    gDataSti = dir.File("findes ikke/");
    EXPECT_EQ(WriteExportFile(), -1);
    EXPECT_NE(ExportFileError().find("exp.dat: kan ikke oprettes"), std::string::npos) << ExportFileError();
    EXPECT_EQ(Tabeller(), tabeller);

    // The same school then exports as it would have at first.
    gDataSti = dir.Path();
    ASSERT_EQ(WriteExportFile(), 0);
    EXPECT_EQ(ExportFileError(), "");
}

}  // namespace
