// The import line parser: columns by the column map, value types, checks, references,
// object-status letters, the error entry and the line written back from a record.
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "store/catalogue.h"
#include "store/dictionary.h"
#include "store/importline.h"
#include "store/services.h"
#include "store/sort.h"
#include "store/tabdata.h"
#include "support/temp_dir.h"

namespace {

FieldDef Felt(const char* navn, uint8_t type, uint8_t bredde, int32_t offset, uint8_t ref = 0, uint8_t antal = 1)
{
    FieldDef f = {};
    f.Type = type;
    f.Bredde = bredde;
    f.Antal = antal;
    f.Ref = ref;
    f.Offset = offset;
    std::strncpy(f.Navn, navn, sizeof f.Navn - 1);
    return f;
}

// id;Navn;Tal(x3);Flag;Norm;Dato;Ref(afme, mandatory);Maal(1..99)
TabDef TestDef()
{
    TabDef d = {};
    int i = 0;
    d.Felt[i] = Felt("id", kTypeUInt, 4, 0);
    d.Felt[i].pTabNavn = "tst";
    d.Felt[i++].Krav = 1;
    d.Felt[i++] = Felt("Navn", kTypeText, 11, 4);
    d.Felt[i++] = Felt("Status", kTypeByte, 1, 15, kRefStatus);
    d.Felt[i++] = Felt("Tal", kTypeUInt, 4, 16, 0, 3);
    d.Felt[i] = Felt("Flag", kTypeFlag, 1, 28);
    d.Felt[i++].Check = kCheckJN;
    d.Felt[i++] = Felt("Norm", kTypeFloat, 4, 29, kRefMinutnorm);
    d.Felt[i] = Felt("Dato", kTypeUInt, 4, 33, kRefPeriodDate);
    d.Felt[i++].Check = kCheckDate;
    d.Felt[i++] = Felt("MinStartUge", kTypeUInt, 4, 37);
    d.Felt[i++] = Felt("StartUge", kTypeUInt, 4, 41);
    d.Felt[i++] = Felt("StartDag", kTypeByte, 1, 45);
    d.Felt[i] = Felt("Ref", kTypeUInt, 4, 46, 0x83 /* afme */);
    d.Felt[i++].Krav = 1;
    d.Felt[i] = Felt("Maal", kTypeUInt, 4, 50);
    d.Felt[i].Min = 1;
    d.Felt[i++].Max = 99;
    d.Felt[i++] = Felt("Gruppe", kTypeUInt, 4, 54, kRefGruppe);
    d.Felt[i++] = Felt("Tid", kTypeUInt, 4, 58, kRefTid);
    d.AntalFelter = uint8_t(i);
    const uint8_t kol[] = {1, 2, 4, 5, 6, 7, 11, 12, 0};
    std::memcpy(d.ImportKol, kol, sizeof kol);
    d.iStatus = 2;
    d.NoegleLgd = 4;
    d.RecSize = 62;
    d.Art = 'E';
    std::strcpy(d.Navn, "tst");
    d.Type = 't';
    d.BlokRecs = 10;
    return d;
}

class ImportLineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FreeAllTabs();
        def_ = TestDef();
        // afme record id 77 as the target of references.
        TabDef* afmeDef;
        TabData* afme;
        ASSERT_EQ(FindTabByName("afme", &afmeDef, &afme), 0);
        ResetTab(afme, true, afmeDef);
        const uint32_t r = NewRec(afme, afmeDef);
        WrU32(GetRec(afme, r, afmeDef), 77);
        SetRecStatus(r, afmeDef, afme, kStatusOwn);
        afmeRec_ = r;
        afme->fReorg = 1;
    }
    void TearDown() override
    {
        ResetTab(&data_, false, &def_);
        FreeAllTabs();
    }
    const uint8_t* Rec(uint32_t r) { return GetRec(&data_, r, &def_); }

    TabDef def_{};
    TabData data_{};
    uint32_t afmeRec_ = 0;
    // No reorganisation and no placeholders: the tables hold only what a test writes.
    ServiceScope<StoreServices> store_{[](StoreServices& s) {
        s.RebuildTab = nullptr;
        s.CreatePlaceholderRecs = nullptr;
    }};
};

struct LinjeCase {
    const char* linje;
    char bogstav;
    bool komma;
    int kode;
    int kolonne;
};

TEST_F(ImportLineTest, RefusedLinesGiveTheirCodeAndColumnAndLeaveNoRecord)
{
    const LinjeCase cases[] = {
        {"5", 'C', false, kImpForKort, 0},
        {"", 'C', false, kImpForKort, 0},
        {"1;a;;;;;0", 'X', false, kImpUkendtStatus, 0},
        {"1;a;;j;;;0", 'C', false, kImpUlovligVaerdi, 3},
        {"1;a;;;;20200230;0", 'C', false, kImpUlovligDato, 5},
        {"1;a;;;;;55", 'C', false, kImpFremmedNoegle, 6},
        {"1;a;;;;;0;0", 'C', false, kImpForLille, 7},
        {"1;a;;;;;0;100", 'C', false, kImpForStor, 7},
        {"1;a", 'C', false, kImpManglerTvungne, 2},
        {";a;;;;;0", 'C', false, kImpTvungetTomt, 0},
    };
    for (const LinjeCase& c : cases) {
        SCOPED_TRACE(c.linje);
        const int res = ImportTabLinje(&data_, c.linje, c.bogstav, &def_, nullptr, c.komma);
        EXPECT_EQ(ImportFejlKode(res), c.kode);
        EXPECT_EQ(ImportFejlKolonne(res), c.kolonne);
        for (uint32_t r = 1; r < data_.wRecCnt; ++r) EXPECT_EQ(GetRecStatus(&data_, r, &def_), 0);
    }
    // The slot of a refused line is taken again by the next line.
    const uint32_t foer = data_.wRecCnt;
    ASSERT_EQ(ImportTabLinje(&data_, "1;a;;;;;0", 'C', &def_, nullptr, false), 0);
    EXPECT_LE(data_.wRecCnt, foer);
}

TEST_F(ImportLineTest, ValuesAreStoredByTypeAndCode)
{
    ASSERT_EQ(ImportTabLinje(&data_, "42;Navnet er for langt;7,8,9;J;-5;20200106;77;12", 'C', &def_, nullptr, true), 0);
    const uint8_t* r = Rec(1);
    EXPECT_EQ(RdU32(r), 42u);
    EXPECT_STREQ(reinterpret_cast<const char*>(r + 4), "Navnet er ");   // cut at width - 1
    EXPECT_EQ(r[15], kStatusIncoming210);
    EXPECT_EQ(RdU32(r + 16), 7u);
    EXPECT_EQ(RdU32(r + 20), 8u);
    EXPECT_EQ(RdU32(r + 24), 9u);
    EXPECT_EQ(r[28], 'J');
    EXPECT_EQ(RdF32(r + 29), -1.0f);
    EXPECT_EQ(RdU32(r + 33), 20200106u);
    EXPECT_EQ(RdU32(r + 37), 202002u);
    EXPECT_EQ(RdU32(r + 41), 202002u);
    EXPECT_EQ(r[45], 1);
    EXPECT_EQ(RdU32(r + 46), afmeRec_);   // the id became the record number
    EXPECT_EQ(RdU32(r + 50), 12u);
    EXPECT_EQ(RdU32(r + 54), 1u);          // group mask
}

// With the comma flag a repeated field takes its elements by comma; a text of one element
// keeps its commas either way.
TEST_F(ImportLineTest, CommaFlagSplitsRepeatedFieldsAndKeepsTexts)
{
    ASSERT_EQ(ImportTabLinje(&data_, "1;ab,cd;1,2,3;;-;;0", 'C', &def_, nullptr, true), 0);
    ASSERT_EQ(ImportTabLinje(&data_, "2;ab,cd;1,2,3;;12.5;;0", 'C', &def_, nullptr, false), 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(Rec(1) + 4), "ab,cd");
    EXPECT_EQ(RdU32(Rec(1) + 20), 2u);
    EXPECT_EQ(RdF32(Rec(1) + 29), -1.0f);
    EXPECT_STREQ(reinterpret_cast<const char*>(Rec(2) + 4), "ab,cd");
    EXPECT_EQ(RdU32(Rec(2) + 16), 1u);     // "1,2,3" read as one number
    EXPECT_EQ(RdU32(Rec(2) + 20), 0u);
    EXPECT_EQ(RdF32(Rec(2) + 29), 12.5f);
}

TEST_F(ImportLineTest, LettersSetTheStatusAndExtraColumnsAreIgnored)
{
    const struct {
        char bogstav;
        uint8_t status;
    } cases[] = {{'A', 0}, {'B', 3}, {'C', 210}, {'F', 230}, {'L', 220}, {'P', 32}, {'S', 1}, {'U', 2}};
    uint32_t id = 1;
    for (const auto& c : cases) {
        const std::string linje = std::to_string(id++) + ";x;;;;;0;5;9;9;9";
        const uint32_t r = TilfoejTabLinje(&data_, &def_, linje.c_str(), c.bogstav);
        ASSERT_NE(r, 0u) << c.bogstav;
        EXPECT_EQ(Rec(r)[15], c.status) << c.bogstav;
        EXPECT_EQ(RdU32(Rec(r) + 50), 5u);
    }
}

TEST_F(ImportLineTest, StatusRecordStampsTableAndCountsLines)
{
    ImportStatus st = {};
    st.Tid = 1234;
    ASSERT_EQ(ImportTabLinje(&data_, "1;a;;;;;0", 'F', &def_, &st, true), 0);
    EXPECT_EQ(data_.FilStempel, 1234u);
    EXPECT_EQ(st.Antal[uint8_t('t')], 1u);
    EXPECT_EQ(RdU32(Rec(1) + 58), 1234u);
    ASSERT_NE(ImportTabLinje(&data_, "2;a;;;;;99", 'F', &def_, &st, true), 0);
    EXPECT_EQ(st.Antal[uint8_t('t')], 1u);
}

TEST_F(ImportLineTest, ReferencesFindRecordsAddedEarlierInTheImport)
{
    TabDef* afmeDef;
    TabData* afme;
    ASSERT_EQ(FindTabByName("afme", &afmeDef, &afme), 0);
    // The live record 77 is indexed; what the lines add is not.
    afme->fReorg = 0;
    BuildRecIndex(afme, afmeDef);
    SortRecIndex(afmeDef, afme);
    GlemImportNoegler();
    // Not yet in the sorted index: found all the same, the first of two equal keys.
    const uint32_t ny = TilfoejTabLinje(afme, afmeDef, "88;KA;20240801;20250731;Ny", 'C');
    ASSERT_NE(ny, 0u);
    ASSERT_NE(TilfoejTabLinje(afme, afmeDef, "88;KB;20240801;20250731;Igen", 'C'), 0u);
    // A live record of the key wins over an incoming one.
    ASSERT_NE(TilfoejTabLinje(afme, afmeDef, "77;KC;20240801;20250731;Ind", 'C'), 0u);
    const struct {
        const char* linje;
        uint32_t rec;
    } cases[] = {{"1;a;;;;;88", ny}, {"2;a;;;;;77", afmeRec_}};
    for (const auto& c : cases) {
        const uint32_t r = TilfoejTabLinje(&data_, &def_, c.linje, 'C');
        ASSERT_NE(r, 0u) << c.linje;
        EXPECT_EQ(RdU32(Rec(r) + 46), c.rec) << c.linje;
    }
    // Forgotten at the end of the import: an unindexed record is no longer found.
    GlemImportNoegler();
    EXPECT_EQ(TilfoejTabLinje(&data_, &def_, "3;a;;;;;88", 'C'), 0u);
}

TEST_F(ImportLineTest, DecimalNumbersAreReadWithAPointInAnyLocale)
{
    const char* foer = std::setlocale(LC_NUMERIC, nullptr);
    const std::string gemt = foer ? foer : "C";
    const bool dansk = std::setlocale(LC_NUMERIC, "da_DK.UTF-8") || std::setlocale(LC_NUMERIC, "de_DE.UTF-8") ||
                       std::setlocale(LC_NUMERIC, "Danish_Denmark.1252");
    ASSERT_EQ(ImportTabLinje(&data_, "1;a;;;+12.75;;0", 'C', &def_, nullptr, false), 0);
    std::setlocale(LC_NUMERIC, gemt.c_str());
    EXPECT_EQ(RdF32(Rec(1) + 29), 12.75f) << (dansk ? "comma locale" : "no comma locale on this machine");
}

TEST_F(ImportLineTest, ErrorEntryPointsAtTheColumn)
{
    TempDir dir;
    const std::string sti = dir.File("import.log");
    FILE* f = std::fopen(sti.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    const int a = ImportTabLinje(&data_, "1;a;;;;;55", 'C', &def_, nullptr, true);
    ImportFejlLog(f, "1;a;;;;;55", 999, "1;a;;;;;55", a, &def_);
    const int b = ImportTabLinje(&data_, "1;a", 'C', &def_, nullptr, true);
    ImportFejlLog(f, "1;a", 999, "1;a", b, &def_);
    ImportFejlLog(f, "ukendt", 3, "@ukendt", kImpUkendtAfsnit, &def_);
    ImportFejlLog(f, "x", 1, "x", 77 | (4 << 8), nullptr);
    std::fclose(f);
    EXPECT_EQ(LaesFileBytes(sti),
              "\"1;a;;;;;55\":999.9\n         *\ndata for fremmed-nøgle findes ikke  'Ref', tst\n"
              "-------------------------------------\n"
              "\"1;a\":999.4\n    *\nder mangler tvungne felter i denne linje  'Tal', tst\n"
              "-------------------------------------\n"
              "\"ukendt\":3.1\n *\n"
              "ukendt afsnitsmærke  '', \n-------------------------------------\n"
              "\"x\":1.2\n  *\nukendt (intern?) fejl (felt=5, fejl=77)!  '', \n-------------------------------------\n");
}

TEST_F(ImportLineTest, WrittenLineReadsBackToTheSameRecord)
{
    // Empty date and lower-limited columns store zeros that are written back empty, not as
    // a "0" that the check would refuse.
    const char* linjer[] = {"42;Navn;7,8,9;J;12.5;20200106;77;12", "43;Navn;7,8,9;J;12.5;;77;"};
    uint32_t r = 1;
    for (const char* linje : linjer) {
        SCOPED_TRACE(linje);
        ASSERT_EQ(ImportTabLinje(&data_, linje, 'C', &def_, nullptr, true), 0);
        EXPECT_EQ(FormatImportLinje(&def_, &data_, r), linje);
        ASSERT_EQ(ImportTabLinje(&data_, FormatImportLinje(&def_, &data_, r).c_str(), 'C', &def_, nullptr, true), 0);
        EXPECT_EQ(std::memcmp(Rec(r), Rec(r + 1), size_t(def_.RecSize)), 0);
        r += 2;
    }
}

// A server line's text keeps its commas, and a text that a line cannot carry whole (a ';' or a
// line break in it) is written with blanks there: every other column reads back in its place.
TEST_F(ImportLineTest, TextsWithCommasSeparatorsAndLineBreaksComeBackWithEveryColumnInPlace)
{
    ASSERT_EQ(ImportTabLinje(&data_, "42;Dansk, 1a;7,8,9;J;12.5;20200106;77;12", 'C', &def_, nullptr, true), 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(Rec(1) + 4), "Dansk, 1a");
    EXPECT_EQ(RdU32(Rec(1) + 20), 8u) << "a repeated field still takes its elements by comma";
    const struct {
        const char* tekst;
        const char* tilbage;
    } cases[] = {
        {"Dansk, 1a", "Dansk, 1a"}, {"a;b", "a b"},         {";;", "  "},
        {"to\r\nlinjer", "to  linjer"}, {"a\tb\n", "a b "},
    };
    uint32_t r = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tekst);
        std::strncpy(reinterpret_cast<char*>(GetRec(&data_, r, &def_) + 4), c.tekst, 10);
        const std::string linje = FormatImportLinje(&def_, &data_, r);
        EXPECT_EQ(linje.find_first_of("\r\n"), std::string::npos) << linje;
        ASSERT_EQ(ImportTabLinje(&data_, linje.c_str(), 'C', &def_, nullptr, true), 0) << linje;
        const uint32_t ny = r + 1;
        EXPECT_STREQ(reinterpret_cast<const char*>(Rec(ny) + 4), c.tilbage);
        // The columns after the text: the three numbers, the flag, the norm, the date, the
        // reference and the limited number.
        EXPECT_EQ(std::memcmp(Rec(ny) + 15, Rec(1) + 15, size_t(def_.RecSize - 15)), 0);
        r = ny;
    }
}

// A count that drives loops and allocations is refused beyond what can be true: the line gets
// an import error at once, naming its column, and the next lines are stored as usual. A count
// already stored (from a file) is read no further than the records it can reach.
TEST_F(ImportLineTest, CalendarYearCountsBeyondWhatCanBeTrueAreRefused)
{
    TabDef *skkaDef, *krDef;
    TabData *skka, *kr;
    ASSERT_EQ(FindTabByName("skka", &skkaDef, &skka), 0);
    ASSERT_EQ(FindTabByName("kdagrel", &krDef, &kr), 0);
    const std::string uge(53, '1');
    struct Case {
        std::string linje;
        int fejl;   // 0: stored
    };
    const Case cases[] = {
        {"1001;X;20240801;20250731;Y;2024;4000000000;A", kImpForStor | (6 << 8)},
        {"1002;X;20240801;20250731;Y;2024;100;A", kImpForStor | (6 << 8)},
        {"1003;X;20240801;20250731;Y;2024;-1;A", kImpForLille | (6 << 8)},
        {"1004;X;20240801;20250731;Y;2024;99;" + uge, 0},
        {"1005;X;20240801;20250731;Y;2024;1;" + uge, 0},
    };
    const TempDir dir;
    FILE* log = std::fopen(dir.File("IMPORT.LOG").c_str(), "wb");
    ASSERT_NE(log, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.linje);
        const int res = ImportTabLinje(skka, c.linje.c_str(), 'C', skkaDef, nullptr, true);
        EXPECT_EQ(res, c.fejl);
        if (res) ImportFejlLog(log, c.linje.c_str(), 999, c.linje.c_str(), res, skkaDef);
    }
    std::fclose(log);
    EXPECT_NE(LaesFileBytes(dir.File("IMPORT.LOG")).find("værdien er for stor  'AntalAr', skka"), std::string::npos);
    EXPECT_EQ(skka->wRecCnt, 3u);   // record 0 and the two stored lines
    EXPECT_EQ(kr->wRecCnt, 1u + 99u + 1u);

    // A run whose first record claims more years than records follow it.
    const int felt = FindFieldByName(skkaDef, "kaldagrel");
    const uint32_t run = RdU32(GetRec(skka, 2, skkaDef) + skkaDef->Felt[felt].Offset);
    WrU32(GetRec(kr, run, krDef) + 2, 4000000000u);
    const std::string linje = FormatImportLinje(skkaDef, skka, 2);
    EXPECT_EQ(linje.substr(linje.rfind(';') + 1), uge);
}

TEST_F(ImportLineTest, CalendarWeeksReuseDaysAndRuns)
{
    TabDef *skkaDef, *kdDef, *krDef;
    TabData *skka, *kd, *kr;
    ASSERT_EQ(FindTabByName("skka", &skkaDef, &skka), 0);
    ASSERT_EQ(FindTabByName("kaldag", &kdDef, &kd), 0);
    ASSERT_EQ(FindTabByName("kdagrel", &krDef, &kr), 0);
    const std::string aar1(53, '1'), aar2 = std::string(52, '0') + "1";
    const std::string a = "1;KAL;20240101;20251231;Kalender;2024;2;" + aar1 + aar2;
    const std::string b = "2;KAL2;20240101;20251231;Kalender;2024;2;" + aar1 + aar2;
    const std::string c = "3;KAL3;20240101;20241231;Kalender;2024;1;" + aar2;
    ASSERT_EQ(ImportTabLinje(skka, a.c_str(), 'C', skkaDef, nullptr, true), 0);
    ASSERT_EQ(ImportTabLinje(skka, b.c_str(), 'C', skkaDef, nullptr, true), 0);
    ASSERT_EQ(ImportTabLinje(skka, c.c_str(), 'C', skkaDef, nullptr, true), 0);
    const int felt = FindFieldByName(skkaDef, "kaldagrel");
    const uint32_t runA = RdU32(GetRec(skka, 1, skkaDef) + skkaDef->Felt[felt].Offset);
    const uint32_t runB = RdU32(GetRec(skka, 2, skkaDef) + skkaDef->Felt[felt].Offset);
    const uint32_t runC = RdU32(GetRec(skka, 3, skkaDef) + skkaDef->Felt[felt].Offset);
    EXPECT_NE(runA, 0u);
    EXPECT_EQ(runA, runB);
    EXPECT_NE(runC, runA);
    EXPECT_EQ(kd->wRecCnt, 3u);   // record 0 and the two distinct years
    EXPECT_EQ(kr->wRecCnt, 4u);   // record 0, a run of two and a run of one
    const uint8_t* rel = GetRec(kr, runA, krDef);
    EXPECT_EQ(rel[1], 'J');
    EXPECT_EQ(RdU32(rel + 2), 2u);
    EXPECT_EQ(std::memcmp(GetRec(kd, RdU32(rel + 6), kdDef) + 1, aar1.data(), 53), 0);
    EXPECT_EQ(GetRec(kr, runA + 1, krDef)[1], 'N');
    EXPECT_EQ(RdU32(GetRec(kr, runC, krDef) + 6), RdU32(GetRec(kr, runA + 1, krDef) + 6));
    EXPECT_EQ(FormatImportLinje(skkaDef, skka, 1), a);
}

TEST_F(ImportLineTest, RemarkGetsItsOwnRecordNumberAsId)
{
    TabDef* bemDef;
    TabData* bem;
    ASSERT_EQ(FindTabByName("bem", &bemDef, &bem), 0);
    const uint32_t r1 = TilfoejBem("Første bemærkning");
    const uint32_t r2 = TilfoejBem("Anden");
    ASSERT_NE(r1, 0u);
    ASSERT_NE(r2, 0u);
    EXPECT_EQ(RdU32(GetRec(bem, r2, bemDef)), r2);
    EXPECT_STREQ(reinterpret_cast<const char*>(GetRec(bem, r1, bemDef) + 5), "Første bemærkning");
    EXPECT_EQ(GetRecStatus(bem, r1, bemDef), kStatusIncoming210);
}

TEST_F(ImportLineTest, KeyValueOfTextAndNumber)
{
    const FeltVaerdi v = TekstTilFeltVaerdi("999999999", &def_.Felt[0]);
    EXPECT_EQ(RdU32(v.Bytes), 999999999u);
    const FeltVaerdi t = TekstTilFeltVaerdi("AB", &def_.Felt[1]);
    EXPECT_STREQ(reinterpret_cast<const char*>(t.Bytes), "AB");
}

}  // namespace
