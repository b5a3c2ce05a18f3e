// The server import file: the status line, the dispatch of sections by marker and name, table
// sections with their error blocks and failing lines, whole plan tables, and the lines that
// make the import fail or that are too long to be read.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "exchange/importfile.h"
#include "export_fixture.h"
#include "planning/services.h"
#include "platform/files.h"
#include "platform/fileset.h"
#include "store/globals.h"
#include "store/services_shell.h"
#include "shell/settings.h"
#include <vector>
#include "support/temp_dir.h"
#include "store/catalogue.h"
#include "store/changes.h"
#include "store/tabfile.h"
#include "store/dictionary.h"
#include "store/loadsave.h"
#include "store/saveset.h"
#include "store/services.h"
#include "store/tabdata.h"

namespace {

// An open file holding the text, rewound.
struct TekstFil {
    explicit TekstFil(const std::string& tekst) : f(OpenTempFile())
    {
        std::fwrite(tekst.data(), 1, tekst.size(), f);
        std::rewind(f);
    }
    ~TekstFil() { std::fclose(f); }
    std::string Indhold() const
    {
        std::rewind(f);
        std::string s;
        for (int c; (c = std::fgetc(f)) != EOF;) s.push_back(char(c));
        return s;
    }
    FILE* f;
};

// The status bytes of the live and incoming records of a table, in record order.
std::string Statusser(const char* navn)
{
    TabDef* def;
    TabData* data;
    std::string s;
    if (FindTabByName(navn, &def, &data) != 0) return s;
    for (uint32_t r = 1; r < data->wRecCnt; ++r)
        if (const uint8_t st = GetRec(data, r, def)[def->Felt[def->iStatus].Offset]) s += std::to_string(st) + " ";
    return s;
}

// A reader of the skemabeg section that meets an error it cannot pass, for the time of a test.
struct FejlendeAfsnit {
    FejlendeAfsnit()
    {
        foer = ImportAfsnitLaeserFor("skemabeg");
        SaetImportAfsnitLaeser("skemabeg", [](ImportLaeser&, const std::string&, char, ImportStatus*) -> std::string {
            return "!FEJL";
        });
    }
    ~FejlendeAfsnit() { SaetImportAfsnitLaeser("skemabeg", foer); }
    ImportAfsnitLaeser foer;
};

class ImportFileTest : public ::testing::Test {
protected:
    void SetUp() override { FreeAllTabs(); }
    void TearDown() override { FreeAllTabs(); }
    static TabData* Data(const char* navn)
    {
        TabDef* def;
        TabData* data;
        return FindTabByName(navn, &def, &data) == 0 ? data : nullptr;
    }
    ImportLaesning Laes(const std::string& tekst)
    {
        TekstFil fil(tekst);
        const ImportLaesning r = LaesImportAfsnit(fil.f, log.f, 4711);
        logTekst = log.Indhold();
        return r;
    }
    TekstFil log{""};
    std::string logTekst;
    ServiceScope<StoreServices> store_{[](StoreServices& s) {
        s.RebuildTab = nullptr;
        s.CreatePlaceholderRecs = nullptr;
    }};
};

TEST(ImportStatusLine, FieldsDatesAndTime)
{
    const struct {
        const char* linje;
        int res;
        uint32_t laas, tid, beg;
        bool gendan;   // the restore flag afterwards
    } cases[] = {
        {"G", -1, 0, 0, 0, false},
        {"G;20240101;20240801", -1, 0, 0, 0, false},
        {"G;20240101;20240801;20250731", 0, 20240101, 99, 0, true},
        {"X;20240101;20240801;20250731;1700000000;1;z;12;34;", 0, 20240101, 1700000000, 12, false},
        {"X;20241399;20240801;20250731", -2, 0, 0, 0, false},   // not a date
        {"G;20240101;20240801;-5", -2, 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        ImportStatus st;
        gGendannelse = false;
        EXPECT_EQ(LaesImportStatus(c.linje, &st, 99), c.res) << c.linje;
        EXPECT_EQ(gGendannelse, c.gendan) << c.linje;
        if (c.res != 0) continue;
        EXPECT_EQ(st.LaasDato, c.laas);
        EXPECT_EQ(st.Tid, c.tid);
        EXPECT_EQ(st.CentralBeg, c.beg);
    }
    ImportStatus st;
    ASSERT_EQ(LaesImportStatus("G;20240101;20240801;20250731;;7;q;1;2", &st, 5), 0);
    EXPECT_EQ(st.Status, 'G');
    EXPECT_EQ(st.FraDato, 20240801u);
    EXPECT_EQ(st.TilDato, 20250731u);
    EXPECT_EQ(st.Felt6, 7);
    EXPECT_EQ(st.Felt7, 'q');
    EXPECT_EQ(st.CentralPost, 2u);
    gGendannelse = false;
}

TEST_F(ImportFileTest, OwnAndForeignSectionsAndUnknownNames)
{
    const ImportLaesning r = Laes("X;20240101;20240801;20250731;1000\r\n"
                                  "skipped line\r\n"
                                  "@afme\r\n1;K1;20240801;20250731;Et\r\n\"2;K2;20240801;20250731;To\"\r\n"
                                  "#afme\r\n3;K3;20240801;20250731;Tre\r\n"
                                  "@AFME\r\n4;K4;20240801;20250731;Fire\r\n"
                                  "@nosuch\r\n");
    EXPECT_FALSE(r.Fejl);
    EXPECT_TRUE(r.StatusOk);
    EXPECT_EQ(Statusser("afme"), "210 210 230 ");
    EXPECT_EQ(r.Status.Antal[uint8_t('A')], 3u);
    EXPECT_EQ(r.UkendteAfsnit, 2);
    EXPECT_NE(logTekst.find("\"AFME\":1."), std::string::npos) << logTekst;
    EXPECT_NE(logTekst.find("\"nosuch\":2."), std::string::npos) << logTekst;
    EXPECT_NE(logTekst.find("data\\imp.dat, linje "), std::string::npos) << logTekst;
}

TEST_F(ImportFileTest, FailLineOutsideSectionDataOnly)
{
    const struct {
        const char* tekst;
        bool fejl;
    } cases[] = {
        {"X;0;0;0\n!FEJL\n@afme\n1;K1;20240801;20250731;Et\n", true},
        {"X;0;0;0\n@afme\n!FEJL\n1;K1;20240801;20250731;Et\n", false},   // a (bad) line of afme
        {"G\n!FEJL\n", false},                                             // no section read
    };
    for (const auto& c : cases) {
        FreeAllTabs();
        EXPECT_EQ(Laes(c.tekst).Fejl, c.fejl) << c.tekst;
    }
    EXPECT_NE(logTekst.find("Importstatus indeholder for få felter (1)."), std::string::npos) << logTekst;
}

TEST_F(ImportFileTest, ErrorBlocksAreCopiedAndBadLinesLogged)
{
    Laes("X;0;0;0\n@afme\n** Fejl i afme\nen\nto\n** slut\n5;K1;20241399;20250731;Et\n");
    EXPECT_NE(logTekst.find("** Fejl i afme\nen\nto\n"), std::string::npos) << logTekst;
    EXPECT_EQ(logTekst.find("** slut"), std::string::npos);
    EXPECT_EQ(logTekst.find("\"** Fejl"), std::string::npos);   // no parse error of the block
    // The entry keeps its line number 999; the line before it names the file and the line.
    EXPECT_NE(logTekst.find("data\\imp.dat, linje 7:\n\"5;K1;20241399;20250731;Et\":999."), std::string::npos)
        << logTekst;
}

// A damaged file of any size writes a log of bounded size: of each kind of failing line the
// first ones in full, then how many more there were.
TEST_F(ImportFileTest, FailingLinesOfAKindAreLoggedUpToALimitAndThenCounted)
{
    const unsigned long n = kFejlLinjerLogges;
    std::string fil = "X;0;0;0\n@afme\n";
    for (unsigned long i = 0; i < n + 30; ++i) fil += "5;K1;20241399;20250731;Et\n";
    for (int i = 0; i < 3; ++i) fil += "6\n";
    for (unsigned long i = 0; i < n + 1; ++i) fil += std::string(3000, 'x') + "\n";
    Laes(fil);
    const auto antal = [&](const std::string& tekst) {
        size_t k = 0;
        for (size_t p = logTekst.find(tekst); p != std::string::npos; p = logTekst.find(tekst, p + 1)) ++k;
        return k;
    };
    EXPECT_EQ(antal(":999."), n + 3) << logTekst;
    EXPECT_EQ(antal("5;K1;20241399"), n);
    EXPECT_EQ(antal("\"6\":999."), 3u);
    EXPECT_EQ(antal("er længere end 2559 tegn"), n);
    EXPECT_EQ(antal("mere ("), 2u) << logTekst;
    EXPECT_NE(logTekst.find("data\\imp.dat: 30 fejlende linjer mere (afme: ulovlig dato) er ikke skrevet i loggen.\n"),
              std::string::npos) << logTekst;
    EXPECT_NE(logTekst.find("data\\imp.dat: 1 fejlende linje mere (for lange linjer) er ikke skrevet i loggen.\n"),
              std::string::npos) << logTekst;
    EXPECT_EQ(Statusser("afme"), "");
}

TEST_F(ImportFileTest, TooLongLineIsOneBadLineAndOpensNoSection)
{
    const std::string lang = "1;K1;20240801;20250731;" + std::string(3000, 'a') + "@afme" + std::string(3000, 'b');
    Laes("X;0;0;0\n#afme\n" + lang + "\n2;K2;20240801;20250731;To\n");
    EXPECT_EQ(Statusser("afme"), "230 ");
    EXPECT_NE(logTekst.find("Linje 3 "), std::string::npos) << logTekst;
}

TEST(ImportLaeserTest, LinesAtTheLimitAreReadAndLongerOnesPassedOverWhole)
{
    const size_t m = kImportLinjeMaks;
    const struct {
        std::string linje;   // without its '\n'
        bool laest;
    } cases[] = {
        {std::string(m, 'a'), true},
        {std::string(m, 'a') + "\r", true},
        {std::string(m + 1, 'a'), false},
        {std::string(m + 1, 'a') + "\r", false},
        {std::string(m, 'a') + "\r\r", false},
        {std::string(1 << 20, 'a') + "\r", false},
    };
    for (const auto& c : cases) {
        for (const bool sidst : {false, true}) {   // the long line the file's last, without its '\n'
            TekstFil fil("foer\n" + c.linje + (sidst ? "" : "\nefter\n"));
            TekstFil log("");
            ImportLaeser l(fil.f, log.f);
            std::string linje;
            ASSERT_TRUE(l.Naeste(linje));
            EXPECT_EQ(linje, "foer");
            const bool mere = l.Naeste(linje);
            if (c.laest) {
                ASSERT_TRUE(mere);
                EXPECT_EQ(linje, std::string(m, 'a'));
                EXPECT_EQ(l.LinjeNr(), 2u);
                if (!sidst) {
                    ASSERT_TRUE(l.Naeste(linje));
                }
            } else {
                EXPECT_EQ(log.Indhold(), "Linje 2 i data\\imp.dat er længere end 2559 tegn og er ikke læst.\n")
                    << c.linje.size();
                ASSERT_EQ(mere, !sidst) << c.linje.size();
            }
            if (sidst) {
                EXPECT_FALSE(l.Naeste(linje));
                continue;
            }
            EXPECT_EQ(linje, "efter");
            EXPECT_EQ(l.LinjeNr(), 3u);
            EXPECT_EQ(l.Raa(), "efter");
        }
    }
}

TEST_F(ImportFileTest, AFailedImportLeavesEveryTableAsItWasAndKeepsTheFile)
{
    TempDir dir;
    const StierScope stier;
    gDataSti = dir.Path();
    ASSERT_TRUE(CreateFolder(dir.Path() + "data"));
    Laes("X;0;0;0\n@afme\n1;K1;20240801;20250731;Et\n");
    TabData* afme = Data("afme");
    const std::string foer(reinterpret_cast<const char*>(afme->pbTab), size_t(afme->wRecCnt) * 35);
    const uint32_t antal = afme->wRecCnt;
    // A reader that meets an error after the table sections.
    FejlendeAfsnit fejl;
    const std::string fil = "X;0;0;0\n@afme\n2;K2;20240801;20250731;To\n#ffpg\n4;G4;20240801;20250731;0;7\n@skemabeg\n";
    ASSERT_TRUE(SkrivWholeFile(dir.Path() + "data/imp.dat", fil.data(), fil.size()));
    // A restore wipes the tables inside the import's transaction: that is undone too.
    ASSERT_TRUE(BegyndImport());
    TabDef* afmeDef;
    ASSERT_EQ(FindTabByName("afme", &afmeDef, &afme), 0);
    ResetTab(afme, true, afmeDef);
    EXPECT_EQ(LaesImportFil(false), 0);
    EXPECT_FALSE(ImportAaben());
    afme = Data("afme");
    ASSERT_EQ(afme->wRecCnt, antal);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(afme->pbTab), size_t(antal) * 35), foer);
    EXPECT_EQ(Data("ffpg")->wRecCnt, 0u);
    EXPECT_TRUE(FileExists(dir.Path() + "data/imp.dat"));
}

using ImportFileSaveTest = ExportTest;

TEST_F(ImportFileSaveTest, AnImportThatIsReadIsSavedWithTheExchangeFilesGoneAndItsSettingsWritten)
{
    const std::string fil = "X;20240102;0;0\n@afme\n1;K1;20240801;20250731;Et\n#afme\n1;K1;20240801;20250731;Et\n";
    ASSERT_TRUE(SkrivWholeFile(dir.File("data/imp.dat"), fil.data(), fil.size()));
    ASSERT_TRUE(SkrivWholeFile(dir.File("data/exp.dat"), "x", 1));
    EXPECT_EQ(LaesImportFil(false), 1) << LaesFileBytes(dir.File("karv.log"));
    for (const char* f : {"data/imp.dat", "data/exp.dat", "data/exp.dat.gz"}) EXPECT_FALSE(FileExists(dir.File(f))) << f;
    EXPECT_EQ(SettingInt("global", "lasdato"), 20240102);
    TabDef* def;
    TabData* afme;
    ASSERT_EQ(FindTabByName("afme", &def, &afme), 0);
    std::string st;
    for (uint32_t r = 1; r < afme->wRecCnt; ++r)
        if (const uint8_t s = GetRec(afme, r, def)[10]) st += std::to_string(s) + " ";
    EXPECT_EQ(st, "10 ");   // the two versions merged by key at the end
}

// The import ends with the planning's recount of common students: the placements that are
// there after it give the pairs of fagelv, and a stale pair is gone.
TEST_F(ImportFileSaveTest, AnImportEndsWithTheRecountOfCommonStudents)
{
    TabDef* def;
    TabData* akpl;
    TabDef* fDef;
    TabData* fagelv;
    ASSERT_EQ(FindTabByName("akpl", &def, &akpl), 0);
    ASSERT_EQ(FindTabByName("fagelv", &fDef, &fagelv), 0);
    const uint32_t plac[][2] = {{1, 3}, {1, 5}, {2, 3}, {2, 5}};   // person, activity
    for (const auto& p : plac) {
        const uint32_t r = NewRec(akpl, def);
        uint8_t* rec = GetRec(akpl, r, def);
        WrU32(rec + def->Felt[FindFieldByName(def, "pers_id")].Offset, p[0]);
        WrU32(rec + def->Felt[FindFieldByName(def, "akti_id")].Offset, p[1]);
        SetRecStatus(r, def, akpl, kStatusOwn);
    }
    const uint32_t gammel = NewRec(fagelv, fDef);
    WrU32(GetRec(fagelv, gammel, fDef) + fDef->Felt[FindFieldByName(fDef, "akti1_id")].Offset, 8);
    SetRecStatus(gammel, fDef, fagelv, kStatusOwn);
    const std::string fil = "X;20240102;0;0\n@afme\n1;K1;20240801;20250731;Et\n";
    ASSERT_TRUE(SkrivWholeFile(dir.File("data/imp.dat"), fil.data(), fil.size()));
    ASSERT_EQ(LaesImportFil(false), 1) << LaesFileBytes(dir.File("karv.log"));
    ASSERT_EQ(fagelv->wRecCnt, 2u);
    const uint8_t* rec = GetRec(fagelv, 1, fDef);
    auto felt = [&](const char* navn) { return RdU32(rec + fDef->Felt[FindFieldByName(fDef, navn)].Offset); };
    EXPECT_EQ(felt("akti1_id"), 3u);
    EXPECT_EQ(felt("akti2_id"), 5u);
    EXPECT_EQ(felt("Fælles_Elever"), 2u);
    EXPECT_EQ(rec[fDef->Felt[fDef->iStatus].Offset], 10);
}

// A stop inside the import's commit: the next start finishes or undoes the commit as a whole,
// the settings it writes (the lock date, the export flags) with the data.
TEST_F(ImportFileSaveTest, AStopInTheCommitLeavesTheSettingsInStepWithTheData)
{
    const std::string fil = "X;20240102;0;0\n@afme\n1;K1;20240801;20250731;Et\n";
    static int stopVed;
    const struct {
        int stop;   // -1: before the journal is complete, n: after n files were put in place
        bool gjort;
    } cases[] = {{-1, false}, {0, true}, {2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE("stopped at " + std::to_string(c.stop));
        IniWriteString("global", "lasdato", "20240101", gIniFil);
        IniWriteString("flag", "exportergrupper", "1", gIniFil);
        ASSERT_TRUE(SkrivWholeFile(dir.File("data/imp.dat"), fil.data(), fil.size()));
        stopVed = c.stop;
        gFileSetStopHook = [](int gjort) { return gjort != stopVed; };
        EXPECT_EQ(LaesImportFil(false), 0);
        gFileSetStopHook = nullptr;
        ASSERT_EQ(RecoverSaveJournal(), 0);   // as the next start does
        EXPECT_EQ(FileExists(dir.File("data/imp.dat")), !c.gjort);
        EXPECT_EQ(SettingInt("global", "lasdato"), c.gjort ? 20240102 : 20240101);
        EXPECT_EQ(SettingText("flag", "exportergrupper"), c.gjort ? "0" : "1");   // "0": deleted
    }
}

// The live records (status 10) of each table as import lines, sorted: what a restore sends.
std::map<std::string, std::vector<std::string>> LevendeLinjer(const std::vector<std::string>& tabeller)
{
    std::map<std::string, std::vector<std::string>> m;
    for (const std::string& navn : tabeller) {
        TabDef* def;
        TabData* data;
        if (FindTabByName(navn.c_str(), &def, &data) != 0) continue;
        std::vector<std::string>& v = m[navn];
        for (uint32_t r = 1; r < data->wRecCnt; ++r)
            if (GetRecStatus(data, r, def) == 10) v.push_back(FormatImportLinje(def, data, r));
        std::sort(v.begin(), v.end());
    }
    return m;
}

// Gives every empty mandatory field of the live records a value (the school leaves out what
// the export does not read): a unique id, a date inside the period, a text of the record
// number, 'J' or the lowest number allowed. References are the school's own.
void UdfyldTvungne(const std::vector<std::string>& tabeller)
{
    for (const std::string& navn : tabeller) {
        TabDef* def;
        TabData* data;
        if (FindTabByName(navn.c_str(), &def, &data) != 0) continue;
        for (uint32_t r = 1; r < data->wRecCnt; ++r) {
            if (GetRecStatus(data, r, def) != 10) continue;
            uint8_t* rec = GetRec(data, r, def);
            for (int f = 0; f < def->AntalFelter; ++f) {
                const FieldDef& fd = def->Felt[f];
                const uint8_t* p = rec + fd.Offset;
                if (fd.Krav != 1 || fd.Ref >= 0x81 || fd.Ref == 0x42 || std::any_of(p, p + fd.Bredde, [](uint8_t b) { return b; }))
                    continue;
                const std::string felt = fd.Navn;
                const std::string tekst = fd.Type == kTypeText   ? "T" + std::to_string(r)
                                          : fd.Type == kTypeFlag ? "J"
                                          : felt == "id"         ? std::to_string(7000 + r)
                                          : felt.find("dato") != std::string::npos || felt.find("Dato") != std::string::npos
                                              ? "20240801"
                                              : std::to_string(std::max(1, int(fd.Min)));
                const FeltVaerdi v = TekstTilFeltVaerdi(tekst.c_str(), &fd);
                std::memcpy(rec + fd.Offset, v.Bytes, fd.Bredde);
            }
        }
    }
}

// A restore: the live records of every table of the school as a file in the order in which
// they refer to each other (staff, employments, activities, subjects, rooms, then the tables
// that refer to them), read into the tables after the restore's wipe inside the import's
// transaction. Every reference
// finds the record the file added before it, and the saved data, loaded again, hold the same
// records.
TEST_F(ImportFileSaveTest, ARestoreIntoWipedTablesResolvesEveryReferenceAndKeepsItsRecordsThroughSaveAndLoad)
{
    const eksfix::Skole skole = eksfix::LavSkole();
    // A line break, a ';' and (in the comma-separated table sections) a ',' end a text of a line.
    talfix::Saet(gTabDef_bem, GetRec(&gTabData_bem, skole.bem2, &gTabDef_bem), {"Betegnelse", "Husk bog side 2"});
    talfix::Saet(gTabDef_loka, GetRec(&gTabData_loka, skole.l2, &gTabDef_loka), {"Lokalenr", "Fys 2"});
    std::vector<std::string> tabeller = {"meda", "anfo", "akti", "skfa", "loka"};
    for (const TabReg* r = gTabRegister; r->Navn; ++r) {
        const std::string navn = r->Navn;
        if (std::find(tabeller.begin(), tabeller.end(), navn) != tabeller.end() || !r->pTabDef->ImportKol[0]) continue;
        for (uint32_t n = 1; n < r->pTabData->wRecCnt; ++n)
            if (GetRecStatus(r->pTabData, n, r->pTabDef) == 10) {
                tabeller.push_back(navn);
                break;
            }
    }
    UdfyldTvungne(tabeller);
    const auto foer = LevendeLinjer(tabeller);
    ASSERT_EQ(foer.at("anfo").size(), 3u);
    ASSERT_EQ(foer.at("alrel").size(), 1u);
    std::string fil = "G;0;0;0;1700000000\n";
    for (const std::string& navn : tabeller) {
        fil += "@" + navn + "\n";
        for (const std::string& l : foer.at(navn)) fil += l + "\n";
    }
    ASSERT_TRUE(SkrivWholeFile(dir.File("data/imp.dat"), fil.data(), fil.size()));

    ASSERT_TRUE(ImportSletLokaleData());
    ASSERT_EQ(LevendeLinjer(tabeller).at("anfo").size(), 0u);
    ASSERT_EQ(LaesImportFil(false), 1);
    EXPECT_EQ(LaesFileBytes(dir.File("log/IMPORT.LOG")), "") << fil;
    EXPECT_FALSE(FileExists(dir.File("data/imp.dat")));
    EXPECT_EQ(LevendeLinjer(tabeller), foer);

    FreeAllTabs();
    ASSERT_EQ(LoadAllData(false), 0) << Log();
    EXPECT_EQ(LevendeLinjer(tabeller), foer);
}

TEST_F(ImportFileTest, OverlappingPlacementsOfOnePersonGiveDatedPairs)
{
    TabDef* def;
    TabData* akti;
    TabData* akpl;
    ASSERT_EQ(FindTabByName("akti", &def, &akti), 0);
    auto aktivitet = [&](uint32_t id) {
        const uint32_t r = NewRec(akti, def);
        WrU32(GetRec(akti, r, def), id);
        SetRecStatus(r, def, akti, kStatusOwn);
        return r;
    };
    const uint32_t a = aktivitet(900), b = aktivitet(500), c = aktivitet(700);
    akti->fReorg = 1;
    ASSERT_EQ(FindTabByName("akpl", &def, &akpl), 0);
    const FieldDef* f = def->Felt;
    auto plac = [&](uint32_t pers, uint32_t akt, uint32_t start, uint32_t slut) {
        const uint32_t r = NewRec(akpl, def);
        uint8_t* rec = GetRec(akpl, r, def);
        WrU32(rec + f[FindFieldByName(def, "pers_id")].Offset, pers);
        WrU32(rec + f[FindFieldByName(def, "akti_id")].Offset, akt);
        WrU32(rec + f[FindFieldByName(def, "Startdato")].Offset, start);
        WrU32(rec + f[FindFieldByName(def, "Slutdato")].Offset, slut);
        SetRecStatus(r, def, akpl, kStatusOwn);
    };
    plac(1, a, 20240801, 20241231);
    plac(1, b, 20241001, 20250731);   // overlaps a
    plac(1, c, 20250101, 20250731);   // overlaps b only
    plac(2, a, 20240801, 20250731);   // another person
    plac(1, a, 20240901, 20240930);   // the same activity again, before b begins
    BygElvrel2();
    TabData* el = Data("elvrel2");
    std::vector<std::string> par;
    for (uint32_t r = 1; r < el->wRecCnt; ++r) {
        const uint8_t* rec = GetRec(el, r, &gTabDef_elvrel2);
        if (rec[16]) par.push_back(std::to_string(RdU32(rec + 8)) + "-" + std::to_string(RdU32(rec + 12)));
    }
    // Their dates are the overlap.
    EXPECT_EQ(par, (std::vector<std::string>{"20241001-20241231", "20250101-20250731"}));
}

int gLukket = 0;

TEST_F(ImportFileTest, WholePlanTablesReplaceOrAdd)
{
    gLukket = 0;
    ServiceScope<PlanningServices> plan{[](PlanningServices& s) { s.ClosePlanWindows = [] { ++gLukket; }; }};
    Laes("X;0;0;0\n@ffpg\n1;G1;20240801;20250731;0;5\n2;G2;20240801;20250731;0;5\n");
    EXPECT_EQ(Statusser("ffpg"), "32 32 ");
    EXPECT_EQ(gLukket, 1);
    Laes("X;0;0;0\n@ffpg\n3;G3;20240801;20250731;0;5\n#ffpg\n4;G4;20240801;20250731;0;7\n");
    EXPECT_EQ(Statusser("ffpg"), "32 230 ");
    EXPECT_EQ(gLukket, 2);
}

}  // namespace

// The transaction a restore runs in: the wipe of every table happens in memory only, the
// files of the wiped tables go with the save that commits the import, and what waits for the
// commit (settings, steps) runs only after it.
class ImportTransaktionTest : public ExportTest {
protected:
    void Importer(const std::string& fil, int forventet)
    {
        ASSERT_TRUE(SkrivWholeFile(dir.File("data/imp.dat"), fil.data(), fil.size()));
        ASSERT_EQ(LaesImportFil(false), forventet) << LaesFileBytes(dir.File("karv.log"));
    }
    static std::string Bytes(const char* navn)
    {
        TabDef* def;
        TabData* data;
        if (FindTabByName(navn, &def, &data) != 0 || !data->pbTab) return "";
        return std::string(reinterpret_cast<const char*>(data->pbTab), size_t(data->wRecCnt) * size_t(def->RecSize));
    }
    // A restore's first steps: the wipe, a setting and a step that wait for the commit, and
    // changed counts.
    void SletOgVent()
    {
        ASSERT_TRUE(ImportSletLokaleData());
        ASSERT_TRUE(ImportAaben());
        EXPECT_EQ(Data("afme")->wRecCnt, 1u);   // only the new record 0
        ImportSkrivIndstilling("global", "importprove", "7");
        VedImportCommit([this] { ++koerte; });
        gAendringTal.NyBeg = 9;
        EXPECT_EQ(SettingText("global", "importprove"), "");
        EXPECT_EQ(koerte, 0);
    }
    static TabData* Data(const char* navn)
    {
        TabDef* def;
        TabData* data;
        return FindTabByName(navn, &def, &data) == 0 ? data : nullptr;
    }
    int koerte = 0;
    const std::string forste = "X;0;0;0\n@afme\n1;K1;20240801;20250731;Et\n#ffpg\n4;G4;20240801;20250731;0;7\n";
};

TEST_F(ImportTransaktionTest, AFailedRestoreLeavesTablesFilesCountsAndSettingsAsBefore)
{
    Importer(forste, 1);
    const std::string afme = Bytes("afme"), ffpg = Bytes("ffpg");
    const std::string afmeFil = LaesFileBytes(dir.File("data/afme.DAT"));
    ASSERT_FALSE(afmeFil.empty());
    gAendringTal.NyBeg = 3;
    SletOgVent();
    FejlendeAfsnit fejl;
    Importer("X;0;0;0\n@afme\n2;K2;20240801;20250731;To\n@skemabeg\n", 0);
    EXPECT_FALSE(ImportAaben());
    EXPECT_EQ(Bytes("afme"), afme);
    EXPECT_EQ(Bytes("ffpg"), ffpg);
    EXPECT_EQ(LaesFileBytes(dir.File("data/afme.DAT")), afmeFil);
    EXPECT_TRUE(FileExists(dir.File("data/ffpg.DAT")));
    EXPECT_TRUE(FileExists(dir.File("data/imp.dat")));
    EXPECT_EQ(gAendringTal.NyBeg, 3);
    EXPECT_EQ(SettingText("global", "importprove"), "");
    EXPECT_EQ(koerte, 0);
}

TEST_F(ImportTransaktionTest, ACommittedRestoreKeepsWhatItBroughtAndRemovesTheOtherFiles)
{
    Importer(forste, 1);
    ASSERT_TRUE(FileExists(dir.File("data/ffpg.DAT")));
    SletOgVent();
    Importer("X;0;0;0\n@afme\n2;K2;20240801;20250731;To\n", 1);
    EXPECT_FALSE(ImportAaben());
    EXPECT_EQ(Statusser("afme"), "10 ");
    EXPECT_EQ(Data("ffpg")->wRecCnt, 1u);
    EXPECT_FALSE(FileExists(dir.File("data/imp.dat")));
    EXPECT_EQ(SettingText("global", "importprove"), "7");
    EXPECT_EQ(koerte, 1);
    // A new load finds what the restore brought, and nothing of the wiped plan group.
    FreeAllTabs();
    for (const char* navn : {"afme", "ffpg"}) {
        TabDef* def;
        TabData* data;
        ASSERT_EQ(FindTabByName(navn, &def, &data), 0);
        ASSERT_EQ(LoadTab(def, data), 0) << navn;
    }
    EXPECT_EQ(Statusser("afme"), "10 ");
    EXPECT_EQ(Statusser("ffpg"), "");
}

TEST_F(ImportTransaktionTest, OutsideATransactionSettingsAndStepsAreAtOnce)
{
    ImportSkrivIndstilling("global", "importprove", "8");
    VedImportCommit([this] { ++koerte; });
    EXPECT_EQ(SettingText("global", "importprove"), "8");
    EXPECT_EQ(koerte, 1);
    ASSERT_TRUE(BegyndImport());
    VedImportCommit([this] { ++koerte; });
    AfslutImport();
    EXPECT_EQ(koerte, 2);
}

int gLagtUd = 0;

TEST_F(ImportTransaktionTest, TheRestoreReportOfAnEarlierImportBecomesTheOldOneAndItsPaneGoes)
{
    gLagtUd = 0;
    ServiceScope<ShellServices> shell{[](ShellServices& s) { s.LayoutStatusBar = [] { ++gLagtUd; }; }};
    gAndretSkemaLaest = true;
    ASSERT_TRUE(SkrivWholeFile(dir.File("log/genfejl.log"), "ny", 2));
    ASSERT_TRUE(SkrivWholeFile(dir.File("log/genfejl.old"), "gammel", 6));
    Importer("X;0;0;0\n", 1);
    EXPECT_FALSE(gAndretSkemaLaest);
    EXPECT_FALSE(FileExists(dir.File("log/genfejl.log")));
    EXPECT_EQ(LaesFileBytes(dir.File("log/genfejl.old")), "ny");
    EXPECT_EQ(gLagtUd, 1);
    Importer("X;0;0;0\n", 1);   // no report: the bar stays as it is
    EXPECT_EQ(gLagtUd, 1);
}

TEST_F(ImportTransaktionTest, YearsWeeksMonthsAndRowsFromTheFileAreCheckedBeforeTheyIndex)
{
    const int64_t aar = int64_t(gFoersteAar);
    const struct {
        ImportLager lager;
        int64_t aar, nr;
        bool findes;
    } cases[] = {
        {ImportLager::Skemabeg, aar, 1, true},
        {ImportLager::Skemabeg, aar, 0, false},
        {ImportLager::Skemabeg, aar, 54, false},
        {ImportLager::Skemabeg, aar - 1, 10, false},
        {ImportLager::Skemabeg, aar + kMaxPeriodeAar, 10, false},
        {ImportLager::Skemabeg, -aar, 10, false},
        {ImportLager::Skemabeg, INT64_MAX, 10, false},
        {ImportLager::Timoak, aar, 12, true},
        {ImportLager::Timoak, aar, 13, false},
        {ImportLager::Udplatim, aar, -1, false},
        {ImportLager::Hontim, aar, 1, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ImportLagerTab(c.lager, c.aar, c.nr) != nullptr, c.findes) << int(c.lager) << " " << c.aar << " " << c.nr;
    Importer(forste, 1);
    const TabData* afme = Data("afme");
    ASSERT_EQ(afme->wRecCnt, 2u);
    for (const int64_t r : {int64_t(0), int64_t(2), int64_t(-1), int64_t(1) << 32 | 1})
        EXPECT_FALSE(ImportRaekkeFindes(afme, r)) << r;
    EXPECT_TRUE(ImportRaekkeFindes(afme, 1));
    EXPECT_FALSE(ImportRaekkeFindes(nullptr, 1));
}
