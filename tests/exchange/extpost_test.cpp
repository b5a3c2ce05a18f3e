// The external postings import: reading the file, the top line, matching against activities
// and employments, the summary, and the import all or nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../store/tally/tally_school.h"
#include "exchange/extimport.h"
#include "exchange/extpost.h"
#include "platform/files.h"
#include "resources/karv_res.h"
#include "store/services_shell.h"
#include "shell/settings.h"
#include "store/changes.h"
#include "store/eventrows.h"
#include "store/postings.h"
#include "store/services_exchange.h"

namespace {

using talfix::Ny;
using talfix::Tilfoej;

ExtImportValg gValgt;
bool gDialogOk = true;
// Takes the place of the file dialog through ExchangeServices. It fills only the folder and the
// file name; the other fields of v stay as the caller set them.
bool VaelgFil(ExtImportValg* v)
{
    v->Sti = gValgt.Sti;
    v->Filnavn = gValgt.Filnavn;
    return gDialogOk;
}
std::vector<std::string> gVist;
// Keeps only the name and drops the first argument. Since calls are appended, comparing the whole
// of gVist also proves how many times the log was shown.
void VisLog(const char*, const char* navn) { gVist.push_back(navn); }

class ExtPost : public talfix::SkoleTest {
protected:
    // The base set-up must come first, because the steps after it use dir. The globals set here
    // outlive a test, so without the resets one test's file name or forced failure would reach the
    // next.
    void SetUp() override
    {
        SkoleTest::SetUp();
        ASSERT_TRUE(CreateFolder(dir.File("log")));
        ASSERT_EQ(LoadTimoak(), 0);
        gDataSti = dir.Path();
        gExtPostFejlVedPost = 0;
        gDialogOk = true;
        gVist.clear();
        gValgt.Sti = dir.Path();
        gValgt.Filnavn = "post.txt";
    }
    void TearDown() override
    {
        // Cleared here as well as in SetUp, so that a test that ends early on an ASSERT cannot
        // leave the forced failure behind for tests outside this fixture.
        gExtPostFejlVedPost = 0;
        TallyTest::TearDown();
    }

    // Replaces post.txt with the given text. A failed ASSERT here leaves only this helper, not the
    // calling test, which would go on with whatever file is there.
    void Fil(const std::string& tekst) { ASSERT_TRUE(SkrivWholeFile(dir.File("post.txt"), tekst.data(), tekst.size())); }
    std::string Log() const { return LaesFileBytes(dir.File("log/ExtPost.log")); }

    // The tallies kept up on the way equal a rebuild from the tables.
    static void TalliesStemmer()
    {
        // The picture has to be taken before the rebuild, which replaces the tallies being
        // checked. After the call the tallies are the rebuilt ones.
        const talfix::Billede holdt = talfix::Tag();
        RecalcAllTally();
        talfix::SammenlignTallies(holdt, talfix::Tag());
    }
    // The live postings of the period as "activity/employment/date/hours".
    static std::vector<std::string> Poster()
    {
        std::vector<std::string> v;
        // Postings are kept in one table per month, and a table is looked up by a date within it:
        // 202502 gives 20250201. Only August 2024 to March 2025 is read, so a test posting outside
        // those months would go unseen here.
        for (uint32_t md : {202408u, 202409u, 202410u, 202411u, 202412u, 202501u, 202502u, 202503u}) {
            TabData* tab = TimoakMndTabForDato(md * 100 + 1);
            TimoakRec p;
            // A month without a table is passed over. Rows count from 1, and the first row that
            // cannot be read ends the month; rows without kSyncIBrug are read but left out.
            for (uint32_t r = 1; tab && LaesTimoakRow(tab, r, &p); ++r)
                if (p.Status & kSyncIBrug)
                    v.push_back(std::to_string(p.akti_id) + "/" + std::to_string(p.anfo_id) + "/" +
                                std::to_string(p.Dato) + "/" + std::to_string(p.Timer));
        }
        return v;
    }
    static std::vector<std::string> Aakrel()
    {
        std::vector<std::string> v;
        for (uint32_t r = 1; r < gTabData_aakrel.wRecCnt; ++r) {
            const uint8_t* rec = GetRec(&gTabData_aakrel, r, &gTabDef_aakrel);
            // A status byte of zero means the row is not in use. For the others the byte becomes
            // the third part of the text, so the expected values check the status of a pair and
            // not just that it exists.
            if (!rec || !rec[gTabDef_aakrel.Felt[gTabDef_aakrel.iStatus].Offset]) continue;
            v.push_back(std::to_string(talfix::U32(gTabDef_aakrel, gTabData_aakrel, r, "akti_id")) + "/" +
                        std::to_string(talfix::U32(gTabDef_aakrel, gTabData_aakrel, r, "anfo_id")) + "/" +
                        std::to_string(rec[gTabDef_aakrel.Felt[gTabDef_aakrel.iStatus].Offset]));
        }
        return v;
    }

    // As members, both replacements are made when the fixture is constructed, before SetUp runs,
    // so an import started by a test opens neither the real dialog nor the real log window.
    ServiceScope<ExchangeServices> dialog_{[](ExchangeServices& x) { x.ExtImportDialog = VaelgFil; }};
    ServiceScope<ShellServices> shell_{[](ShellServices& x) { x.ShowLogFile = VisLog; }};
};

TEST_F(ExtPost, LinesAreTrimmedSplitAndTheirNumbersCheckedBeforeUse)
{
    ExtPostLog log;
    const std::string lang(600, 'x');
    const ExtPostFil fil = ExtPostLaesFil(
        "' a comment\r\n"
        "\"KarvNr = 5;AAR=2025;maaned=02;AnsvarsNr=7\"\r\n"
        " ABC ; Dan sk ;20250203; 7,5 \r\n"
        "DEF;Matematik;20250204;7.505\r\n"
        "GHI;Fysik;20250205;-2,25\r\n"
        "\r\n" +
            lang + "\r\n" +
            "ABC;EtMegetLangtAktivitetsnavn;20250203;1\r\n"
            "ABC;Dansk;123456789012;1\r\n"
            "ABC;Dansk;20250203;99999999999\r\n"
            "ABC;Dansk;20250203;1,x\r\n"
            "ABC;Dansk;20250206;3",
        log);
    // The top line is recognised after a comment, inside quotes, with blanks around the equals
    // sign and with its keys in mixed case.
    EXPECT_TRUE(fil.HarTop);
    EXPECT_TRUE(fil.HarNr && fil.HarAar && fil.HarMaaned);
    EXPECT_EQ(fil.KarvNr, 5);
    EXPECT_EQ(fil.Aar, 2025);
    EXPECT_EQ(fil.Maaned, 2);
    struct Forventet {
        const char* init;
        const char* akti;
        uint32_t dato;
        int32_t timer;
        int linje;
    } forventet[] = {
        {"ABC", "Dansk", 20250203, 750, 3},  {"DEF", "Matematik", 20250204, 751, 4}, {"GHI", "Fysik", 20250205, -225, 5},
        {"", "", 0, 0, 6},                   {"ABC", "Dansk", 20250206, 300, 12},
    };
    ASSERT_EQ(fil.Poster.size(), std::size(forventet));
    for (size_t i = 0; i < fil.Poster.size(); ++i) {
        SCOPED_TRACE(i);
        // A posting does not hold its names as text; Init and Akti are looked up in the file
        // object through Navn.
        EXPECT_EQ(fil.Navn(fil.Poster[i].Init), forventet[i].init);
        EXPECT_EQ(fil.Navn(fil.Poster[i].Akti), forventet[i].akti);
        EXPECT_EQ(fil.Poster[i].Dato, forventet[i].dato);
        EXPECT_EQ(fil.Poster[i].Timer100, forventet[i].timer);
        EXPECT_EQ(fil.Poster[i].Linje, forventet[i].linje);
    }
    // the over-long line is one refused line, not a posting and a rest
    EXPECT_EQ(fil.LinjeFejl, 5);
    EXPECT_NE(log.Tekst.find("Linje 7 er for lang"), std::string::npos);
    for (int n : {8, 9, 10, 11}) EXPECT_NE(log.Tekst.find("Linje " + std::to_string(n) + " kan ikke"), std::string::npos) << n;
}

TEST_F(ExtPost, TheTopLineGivesTheImportPeriodAndIsChecked)
{
    // fra and til are compared only where boks is empty, so the refused rows leave them 0. A month
    // goes with a year: a year alone is refused, while neither of them gives the whole school
    // year, 20240801 to 20250731. A file with no top line counts as installation 0 and gets the
    // longer text.
    struct Case {
        const char* top;
        uint32_t fra, til;
        const char* boks;   // "" for none
    } cases[] = {
        {"KarvNr=5;Aar=2025;Maaned=2;AnsvarsNr=1", 20250201, 20250228, ""},
        {"karvnr=5;aar=2024;maaned=2", 0, 0, "Måned ligger helt eller delvist uden for KARV-skemaets periode."},
        {"karvnr=5;aar=2025;maaned=13", 0, 0, "Månednr er ikke valid."},
        {"karvnr=5;aar=2025", 0, 0, "Månednr er ikke valid."},
        {"karvnr=5", 20240801, 20250731, ""},
        {"karvnr=6;aar=2025;maaned=2", 0, 0, "Importfilens installationsnr (6) passer ikke til denne KARV (5)."},
        {"ABC;Dansk;20250203;1",
         0, 0,
         "Importfilens installationsnr (0) passer ikke til denne KARV (5).\nKontroller om der er en top linie i "
         "filen.\nTop linien skal have syntaksen: KarvNr=99;Aar=åååå;Maaned=mm;AnsvarsNr=999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.top);
        // The boxes of the case before must go, or the count of exactly one box would fail.
        ui.Clear();
        ExtPostLog log;
        const ExtPostFil fil = ExtPostLaesFil(c.top, log);
        const bool ok = ExtPostCheckHeader(fil, nullptr);
        // An empty boks has the terminating zero as its first character, which marks the rows that
        // should be accepted.
        EXPECT_EQ(ok, *c.boks == 0);
        if (ok) {
            uint32_t fra, til;
            ExtPostPeriode(fil, &fra, &til);
            EXPECT_EQ(fra, c.fra);
            EXPECT_EQ(til, c.til);
            EXPECT_TRUE(ui.Boxes().empty());
        } else {
            ASSERT_EQ(ui.Boxes().size(), 1u);
            EXPECT_EQ(ui.Boxes()[0].caption, "ExtPost - Fejl");
            EXPECT_EQ(ui.Boxes()[0].text, c.boks);
        }
    }
    // February of a leap year ends on the 29th
    ExtPostLog log;
    uint32_t fra, til;
    // The header check would refuse this month, as the second case above shows, because it lies
    // outside the school year. ExtPostPeriode works the dates out from the top line alone, so it
    // can be called without that check.
    ExtPostPeriode(ExtPostLaesFil("karvnr=5;aar=2024;maaned=2", log), &fra, &til);
    EXPECT_EQ(fra, 20240201u);
    EXPECT_EQ(til, 20240229u);
}

// The school of the matching tests.
struct Skole {
    // Record numbers as returned by Ny. The first row holds activities. The second holds
    // employments, not staff records: def is the employment of DEF and stj that of *VIK.
    uint32_t dansk, mat, gammel, stjerne;
    uint32_t abc1, abc2, def, stj;
};

// Builds the records the matching runs against. They cover 20240801 to 20250731, except the
// activity Gammel and the employment of DEF, which end earlier so that a February posting falls
// outside them.
Skole LavSkole()
{
    Skole s{};
    s.dansk = Ny(gTabDef_akti, gTabData_akti, {{"Aktivitet", "Dansk 100%"}, {"Fradato", 20240801u}, {"Tildato", 20250731u}});
    s.mat = Ny(gTabDef_akti, gTabData_akti, {{"Aktivitet", "Matematik"}, {"Fradato", 20240801u}, {"Tildato", 20250731u}});
    s.gammel = Ny(gTabDef_akti, gTabData_akti, {{"Aktivitet", "Gammel"}, {"Fradato", 20240801u}, {"Tildato", 20241231u}});
    s.stjerne = Ny(gTabDef_akti, gTabData_akti, {{"Aktivitet", "*Ferie"}, {"Fradato", 20240801u}, {"Tildato", 20250731u}});
    // Differs from the live activities in its last argument, 31. The matching must report the name
    // as missing although the dates fit, and since no test needs the record number it is not kept.
    Ny(gTabDef_akti, gTabData_akti, {{"Aktivitet", "Lukket"}, {"Fradato", 20240801u}, {"Tildato", 20250731u}}, 31);
    const uint32_t abc = Ny(gTabDef_meda, gTabData_meda, {{"Initialer", "ABC"}});
    // an archived employment first (by Løbenummer), a current one second
    s.abc1 = Ny(gTabDef_anfo, gTabData_anfo,
                {{"meda_id", abc}, {"Løbenummer", 1}, {"Fradato", 20240801u}, {"Tildato", 20250731u}, {"Gruppe", 0x80000000u}});
    // Same person and same dates as abc1, but a higher Løbenummer. By number alone abc1 would be
    // chosen, so a test that gets abc2 shows that the archived one is put last.
    s.abc2 = Ny(gTabDef_anfo, gTabData_anfo,
                {{"meda_id", abc}, {"Løbenummer", 2}, {"Fradato", 20240801u}, {"Tildato", 20250731u}});
    const uint32_t def = Ny(gTabDef_meda, gTabData_meda, {{"Initialer", "DEF"}});
    // Ends on 20241031, so DEF is a known name with no employment in February. That is a different
    // fault from XYZ, which is not found at all.
    s.def = Ny(gTabDef_anfo, gTabData_anfo, {{"meda_id", def}, {"Løbenummer", 3}, {"Fradato", 20240801u}, {"Tildato", 20241031u}});
    const uint32_t stj = Ny(gTabDef_meda, gTabData_meda, {{"Initialer", "*VIK"}});
    s.stj = Ny(gTabDef_anfo, gTabData_anfo, {{"meda_id", stj}, {"Løbenummer", 4}, {"Fradato", 20240801u}, {"Tildato", 20250731u}});
    return s;
}

TEST_F(ExtPost, MatchingCountsAndLogsEachKindOfFault)
{
    const Skole s = LavSkole();
    // One hour already on the same activity, employment and date as the first posting in the file,
    // so that one has something to coincide with.
    Tilfoej(TimoakMndTabForDato(20250203), &gTimoakTabDef, talfix::Post('A', s.dansk, s.abc2, 20250203, 100));
    ExtPostLog log;
    ExtPostFil fil = ExtPostLaesFil(
        "karvnr=5;aar=2025;maaned=2\n"
        "abc;Dansk 100%;20250203;1\n"      // already there: a duplicate
        "ABC;Dansk 100%;20250204;2\n"      // matched, the current employment
        "ABC;Fysik;20250204;1\n"           // no such activity, twice in a row
        "DEF;Fysik;20250205;1\n"
        "ABC;Gammel;20250204;1\n"          // outside the activity's period
        "XYZ;Matematik;20250204;1\n"       // no such staff member
        "DEF;Matematik;20250204;1\n"       // the employment ended before the month
        "ABC;Matematik;20250304;1\n"       // outside the import period
        "ABC;Lukket;20250204;1\n",         // the activity is not live
        log);
    const ExtPostTal t = ExtPostMatch(fil, 20250201, 20250228, log);
    EXPECT_EQ(t.Poster, 9);
    EXPECT_EQ(t.PeriodeFejl, 1);
    // Fysik twice and Lukket once.
    EXPECT_EQ(t.ManglerAkti, 3);
    EXPECT_EQ(t.AktiPeriodeFejl, 1);
    EXPECT_EQ(t.ManglerMeda, 1);
    // Both DEF lines, the one with the unknown activity Fysik included. The staff side is checked
    // even when the activity is not found, so one posting can count under two kinds of fault.
    EXPECT_EQ(t.MedaPeriodeFejl, 2);
    EXPECT_EQ(t.Sammenfald, 1);
    EXPECT_EQ(t.FlereAnfo, 1);
    EXPECT_EQ(t.Fejl(), 9);   // at most the number of postings
    EXPECT_EQ(fil.Poster[1].AktiRec, s.dansk);
    // The size is asserted first because the next line indexes the list. Both employments of ABC
    // are kept, in order of preference, and the first is the one used.
    ASSERT_EQ(fil.Anfo(fil.Poster[1]).size(), 2u);
    EXPECT_EQ(fil.Anfo(fil.Poster[1])[0], s.abc2);   // the current employment before the archived one
    EXPECT_EQ(fil.Poster[7].AktiRec, 0u);       // outside the import period: no activity
    const std::string& l = log.Tekst;
    // Counts how often a text occurs in the log. The search moves on one character after a hit, so
    // repeats are found and an expected 1 means neither missing nor logged twice.
    auto antal = [&](const std::string& s) {
        int n = 0;
        for (size_t p = 0; (p = l.find(s, p)) != std::string::npos; ++p) ++n;
        return n;
    };
    // Counted for two postings but logged once, since they follow one another with the same text.
    EXPECT_EQ(antal("Aktivitet mangler : Fysik\n"), 1);
    EXPECT_EQ(antal("Aktivitet mangler : Lukket\n"), 1);
    EXPECT_EQ(antal("Udenfor aktivitetens periode : Gammel, Postdato: 20250204\n"), 1);
    EXPECT_EQ(antal("Medarbejder/Ansættelsesforhold mangler : XYZ\n"), 1);
    EXPECT_EQ(antal("Udenfor medarbejderens/ansættelsesforholdets periode : DEF\n"), 1);
    EXPECT_EQ(antal("Postering udenfor periode : 20250201-20250228, Postdato: 20250304\n"), 1);
    EXPECT_EQ(antal("Flere ansættelsesforhold er fundet - følgende bruges : "), 1);
    EXPECT_EQ(antal(", 2\n"), 1);
    // The log shows the names as read from the file, in the file's case and with blanks removed.
    // The match with the record "Dansk 100%" and the initials ABC therefore ignores both.
    EXPECT_EQ(antal("Postering fundet på aktivitet,medarbejder,dato : Dansk100%, abc, 20250203\n"), 1);
}

TEST_F(ExtPost, MissingNamesAreLoggedInKeyOrderOncePerRunOfOneTextInFileOrder)
{
    LavSkole();
    ExtPostLog log;
    // The three Fysikundervisning texts share the first 13 characters compared, so one key:
    // their postings keep file order, and a text is logged again after another one came between.
    ExtPostFil fil = ExtPostLaesFil("karvnr=5\n"
                                    "QQ;Fysikundervisning2;20250204;1\n"
                                    "ZZ;Astronomi;20250204;1\n"
                                    "qq;Fysikundervisning1;20250204;1\n"
                                    "QQ;Fysikundervisning2;20250205;1\n"
                                    "QQ;Fysikundervisning2;20250206;1\n"
                                    "AA;Astronomi;20250206;1\n",
                                    log);
    ASSERT_EQ(fil.Poster.size(), 6u);
    // Postings 0 and 3 both have Fysikundervisning2 and so share one stored name, even with other
    // names read in between.
    EXPECT_EQ(fil.Poster[0].Akti, fil.Poster[3].Akti);   // one text held once
    const ExtPostTal t = ExtPostMatch(fil, 20250201, 20250228, log);
    EXPECT_EQ(t.ManglerAkti, 6);
    EXPECT_EQ(t.ManglerMeda, 6);
    // The two Astronomi postings are neighbours in key order and give one line. The four
    // Fysikundervisning postings come as 2, 1, 2, 2 in file order, which gives three lines: 2, 1,
    // 2. The initials follow the same rule: QQ, qq, QQ, QQ share a key and give QQ, qq, QQ.
    EXPECT_EQ(log.Tekst, "Aktivitet mangler : Astronomi\n"
                         "Aktivitet mangler : Fysikundervisning2\n"
                         "Aktivitet mangler : Fysikundervisning1\n"
                         "Aktivitet mangler : Fysikundervisning2\n"
                         "Medarbejder/Ansættelsesforhold mangler : AA\n"
                         "Medarbejder/Ansættelsesforhold mangler : QQ\n"
                         "Medarbejder/Ansættelsesforhold mangler : qq\n"
                         "Medarbejder/Ansættelsesforhold mangler : QQ\n"
                         "Medarbejder/Ansættelsesforhold mangler : ZZ\n");
}

TEST_F(ExtPost, EveryPostingFindsItsActivityAndStaffWhateverTheirNamesShare)
{
    const Skole s = LavSkole();
    // The added activities all run through the whole school year, so a wrong result can only come
    // from how the names are compared.
    const auto akti = [](const char* navn) {
        return Ny(gTabDef_akti, gTabData_akti, {{"Aktivitet", navn}, {"Fradato", 20240801u}, {"Tildato", 20250731u}});
    };
    // Makes a staff member with a single employment and returns the record number of the
    // employment, which is what the matching gives for a posting.
    const auto ansat = [](const char* init, uint32_t loebenr) {
        const uint32_t m = Ny(gTabDef_meda, gTabData_meda, {{"Initialer", init}});
        return Ny(gTabDef_anfo, gTabData_anfo,
                  {{"meda_id", m}, {"Løbenummer", loebenr}, {"Fradato", 20240801u}, {"Tildato", 20250731u}});
    };
    // Names that are prefixes of each other or differ only past their eighth character, and
    // letters above 0x7F.
    const uint32_t m = akti("Mat"), ma = akti("Matematik A"), mab = akti("MatematikAB"), mb = akti("MatematikB"),
                   lang1 = akti("Samfundsf1"), lang2 = akti("Samfundsf2"), oe = akti("\xD8ko"),
                   aa = akti("\xC5ndr"), a = akti("A");
    const uint32_t ab = ansat("AB", 11), abcd = ansat("ABCD", 12), a1 = ansat("A", 13), oej = ansat("\xD8J", 14);
    // The expected record for each pair of names. The lower-case initials must find the upper-case
    // records, and MatematikA must find "Matematik A", yet neither may stray to a neighbour such
    // as MatematikAB or MatematikB.
    const struct {
        const char* init;
        const char* akti;
        uint32_t aktiRec, anfo;
    } tab[] = {
        {"A", "\xC5ndr", aa, a1},  {"AB", "MatematikB", mb, ab},      {"ABC", "Matematik", s.mat, s.abc2},
        {"\xD8J", "Mat", m, oej},         {"ABCD", "Matematik A", ma, abcd}, {"ab", "MatematikAB", mab, ab},
        {"a", "Samfundsf2", lang2, a1}, {"ABCD", "Samfundsf1", lang1, abcd},
        {"\xD8J", "\xD8ko", oe, oej},     {"AB", "A", a, ab},                {"abcd", "MatematikA", ma, abcd},
    };
    std::string tekst = "karvnr=5;aar=2025;maaned=2\n";
    for (const auto& c : tab) tekst += std::string(c.init) + ";" + c.akti + ";20250204;1\n";
    ExtPostLog log;
    ExtPostFil fil = ExtPostLaesFil(tekst, log);
    const ExtPostTal t = ExtPostMatch(fil, 20250201, 20250228, log);
    EXPECT_EQ(t.ManglerAkti, 0) << log.Tekst;
    EXPECT_EQ(t.ManglerMeda, 0) << log.Tekst;
    ASSERT_EQ(fil.Poster.size(), std::size(tab));
    for (size_t i = 0; i < std::size(tab); ++i) {
        SCOPED_TRACE(std::string(tab[i].init) + " " + tab[i].akti);
        EXPECT_EQ(fil.Poster[i].AktiRec, tab[i].aktiRec);
        // Stops before the index on the next line, which would read past an empty list.
        ASSERT_FALSE(fil.Anfo(fil.Poster[i]).empty());
        EXPECT_EQ(fil.Anfo(fil.Poster[i])[0], tab[i].anfo);
    }
}

TEST_F(ExtPost, YesTwiceImportsTheMatchedPostingsAndEntersTheirPairs)
{
    const Skole s = LavSkole();
    // Brings the tallies in line with the new records, so the comparison at the end tests what the
    // import itself kept up.
    RecalcAllTally();
    Fil("KarvNr=5;Aar=2025;Maaned=2;AnsvarsNr=1\r\n"
        "ABC;Dansk 100%;20250203;7,5\r\n"
        "ABC;Dansk 100%;20250203;1\r\n"     // the same again: found, not added twice
        "ABC;Matematik;20250204;2\r\n"
        "*VIK;*Ferie;20250205;3\r\n"        // both starred: skipped
        "QQQ;Dansk 100%;20250206;1\r\n");
    // The answers are used in the order the boxes come: the opening box, the summary, and the last
    // question before the import.
    ui.Answer(UiAnswer::Ok);
    ui.Answer(UiAnswer::Yes);
    ui.Answer(UiAnswer::Yes);
    ExtPostImportStart(nullptr);
    // The first Dansk line stands with its 750. The second, for 1 hour on the same activity,
    // employment and date, neither adds to it nor replaces it.
    EXPECT_EQ(Poster(), (std::vector<std::string>{std::to_string(s.dansk) + "/" + std::to_string(s.abc2) + "/20250203/750",
                                                  std::to_string(s.mat) + "/" + std::to_string(s.abc2) + "/20250204/200"}));
    // The import also enters the activity and employment of an added posting as a pair, with
    // status 20. The skipped starred posting leaves no pair.
    EXPECT_EQ(Aakrel(), (std::vector<std::string>{std::to_string(s.dansk) + "/" + std::to_string(s.abc2) + "/20",
                                                  std::to_string(s.mat) + "/" + std::to_string(s.abc2) + "/20"}));
    const auto boxes = ui.Boxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].caption, "ExtPost-import");
    EXPECT_EQ(boxes[1].caption, "ExtPost - Import");
    // The summary proposes No, so going on takes a deliberate Yes.
    EXPECT_EQ(boxes[1].dflt, UiAnswer::No);
    // Searching backwards from position 0 can only match at the start, so this checks how the text
    // begins.
    EXPECT_EQ(boxes[1].text.rfind("Der er undersøgt 5 postering(er)\nDer er konstateret 1 mangler/periodefejl\n", 0), 0u);
    const std::string ind(12, ' ');
    // 4 is the number of postings that matched, five less the unknown QQQ. The repeated and the
    // starred posting are among them, so it is higher than the two postings stored.
    EXPECT_NE(boxes[1].text.find(ind + "4\t\tIndlæses i KARV\n"), std::string::npos);
    EXPECT_NE(boxes[1].text.find(ind + "1\t\tFejl Medarbejder\n"), std::string::npos);
    // 24 is the length of the closing question with Ø and æ as one byte each.
    EXPECT_EQ(boxes[1].text.substr(boxes[1].text.size() - 24), "Ønsker du at fortsætte ?");
    EXPECT_EQ(boxes[2].text, "ExtPost-filen er nu klar til import.\nØnsker du at importere nu ?\n");
    const std::string log = Log();
    EXPECT_EQ(log.find("Logfil:\n"), 0u);
    EXPECT_NE(log.find(ind + "4\tIndlæst i KARV\n"), std::string::npos);
    // Nothing was in the tables beforehand, so the posting found here is the one this same import
    // had just added from the line above.
    EXPECT_NE(log.find("Postering fundet på aktivitet,medarbejder,dato : Dansk100%, ABC, 20250203\n"), std::string::npos);
    EXPECT_EQ(gVist, std::vector<std::string>{"ExtPost.log"});
    TalliesStemmer();
}

TEST_F(ExtPost, NoAtEitherQuestionOrAFailingPostingAddsNothing)
{
    LavSkole();
    RecalcAllTally();
    // Sets the counts of changes from the tables as they are now, so the comparison of NyPost in
    // the loop has a definite starting point.
    CountExportChanges();
    const std::string fil = "KarvNr=5;Aar=2025;Maaned=2\nABC;Dansk 100%;20250203;1\nABC;Matematik;20250204;2\n";
    // Stopping at the summary, stopping at the last question, and failing on the second posting.
    // In the last case the first posting has already been added and has to be taken out again.
    struct Case {
        std::vector<UiAnswer> svar;
        int fejlVed;
        const char* logLinje;
    } cases[] = {
        {{UiAnswer::Ok, UiAnswer::No}, 0, "Indlæses i KARV\n"},
        {{UiAnswer::Ok, UiAnswer::Yes, UiAnswer::No}, 0, "Indlæses i KARV\n"},
        {{UiAnswer::Ok, UiAnswer::Yes, UiAnswer::Yes}, 2, "** FEJL: Posteringen i linje 3 kunne ikke tilføjes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fejlVed);
        Fil(fil);
        ui.Clear();
        for (UiAnswer a : c.svar) ui.Answer(a);
        gExtPostFejlVedPost = c.fejlVed;
        // Read just before the run. An undone posting must not remain in the count of new postings
        // either.
        const auto nyFoer = gAendringTal.NyPost;
        ExtPostImportStart(nullptr);
        EXPECT_TRUE(Poster().empty());
        EXPECT_TRUE(Aakrel().empty());
        EXPECT_EQ(gAendringTal.NyPost, nyFoer);
        // The log is written also when the user says No, with the summary in it.
        EXPECT_NE(Log().find(c.logLinje), std::string::npos) << Log();
        TalliesStemmer();
    }
    // a file that is not there ends the run with the box
    ui.Clear();
    // The dialog accepts the name, so it is the import itself that finds the file missing. Two
    // boxes come: the opening one and the error.
    gValgt.Filnavn = "mangler.txt";
    ui.Answer(UiAnswer::Ok);
    ExtPostImportStart(nullptr);
    ASSERT_EQ(ui.Boxes().size(), 2u);
    EXPECT_EQ(ui.Boxes()[1].text,
              "ExtPost filen ikke fundet.\nTjek om du har angivet en korrekt sti.\nEller navngivet filen korrekt.");
}

// The postings of the file fall in December and January (two month tables, across the turn
// of the year); a posting and a pair are there before, one in a month the file does not touch.
TEST_F(ExtPost, AFailureOrNoLeavesEveryDataFileAsItWasAndYesChangesOnlyPostingsAndPairs)
{
    ASSERT_TRUE(CreateFolder(dir.File("data")));
    ASSERT_EQ(LoadSkemabeg(), 0);
    ASSERT_EQ(LoadUdplatim(), 0);
    ASSERT_EQ(LoadHontim(), 0);
    const Skole s = LavSkole();
    Tilfoej(TimoakMndTabForDato(20241002), &gTimoakTabDef, talfix::Post('A', s.mat, s.abc2, 20241002, 300));
    Tilfoej(TimoakMndTabForDato(20241202), &gTimoakTabDef, talfix::Post('A', s.dansk, s.abc2, 20241202, 100));
    // The pair of Matematik and abc2, which the file also uses. The import thus meets one pair
    // that exists and one, for Dansk, that it has to enter.
    TilfoejAakrel(10, s.abc2, s.mat);
    RecalcAllTally();
    CountExportChanges();
    // The files, tallies and postings are recorded after the set-up and the rebuild. Taken
    // earlier, they would show the set-up's own changes as differences.
    const auto filerFoer = talfix::GemteDatafiler(dir);
    const talfix::Billede talFoer = talfix::Tag();
    const auto postFoer = Poster();
    // The top line has neither year nor month, so the import period is the whole school year. A
    // file limited to one month could not reach both December and January.
    const std::string fil = "KarvNr=5\nABC;Dansk 100%;20241203;1\nABC;Matematik;20241204;2\n"
                            "ABC;Dansk 100%;20250107;3\nABC;Matematik;20250108;4\n";
    // A failure at 1 comes before anything is added. At 3 both December postings are in and must
    // be undone, and at 4 a January one as well, so the undoing has to work across two month
    // tables.
    struct Case {
        std::vector<UiAnswer> svar;
        int fejlVed;
    } cases[] = {
        {{UiAnswer::Ok, UiAnswer::No}, 0},
        {{UiAnswer::Ok, UiAnswer::Yes, UiAnswer::No}, 0},
        {{UiAnswer::Ok, UiAnswer::Yes, UiAnswer::Yes}, 1},
        {{UiAnswer::Ok, UiAnswer::Yes, UiAnswer::Yes}, 3},   // the first in January
        {{UiAnswer::Ok, UiAnswer::Yes, UiAnswer::Yes}, 4},
    };
    for (const Case& c : cases) {
        // Makes a separate label for each case, since fejlVed alone is 0 for the first two: 2, 3,
        // 13, 33 and 43.
        SCOPED_TRACE(c.fejlVed * 10 + int(c.svar.size()));
        Fil(fil);
        ui.Clear();
        for (UiAnswer a : c.svar) ui.Answer(a);
        gExtPostFejlVedPost = c.fejlVed;
        ExtPostImportStart(nullptr);
        EXPECT_EQ(Poster(), postFoer);
        // Compares the data files as well as the postings in memory, and on a mismatch the names
        // of the differing files appear in the test output.
        EXPECT_EQ(talfix::ForskelligeFiler(talfix::GemteDatafiler(dir), filerFoer), std::vector<std::string>{});
        talfix::SammenlignTallies(talFoer, talfix::Tag());
        EXPECT_NE(Log().find("Indlæses i KARV\n"), std::string::npos) << Log();
    }
    // The last case left 4 here, which would make the successful run below fail at its fourth
    // posting.
    gExtPostFejlVedPost = 0;
    Fil(fil);
    ui.Clear();
    for (UiAnswer a : {UiAnswer::Ok, UiAnswer::Yes, UiAnswer::Yes}) ui.Answer(a);
    ExtPostImportStart(nullptr);
    EXPECT_EQ(Poster().size(), postFoer.size() + 4);
    // Beside the postings and the pairs: the activities' teacher hours (a tally kept in their
    // records) and the count of changes to send.
    EXPECT_EQ(talfix::ForskelligeFiler(talfix::GemteDatafiler(dir), filerFoer),
              (std::vector<std::string>{"CntLokaleBeg.dat", "aakrel.DAT", "akti.DAT", "timoak.dat"}));
    TalliesStemmer();
}

TEST_F(ExtPost, TheDialogKeepsAnExistingFileAndRefusesAMissingOne)
{
    ExtImportValg v;
    v.Sektion = "ExtPost";
    v.FejlTitel = "ExtPost - Fejl";
    v.FejlTekst = "ikke fundet";
    LaesExtImportSettings(&v);
    // Focus goes to the first field still to be filled in: the folder if it is empty, otherwise
    // the file name, which has no stored value yet.
    EXPECT_EQ(ExtImportFocus(v), v.Sti.empty() ? IDC_EXPSKEMA_STI : IDC_EXPSKEMA_FILNAVN);
    Fil("x");
    // With no folder given nothing happens and no box is shown; the single box counted below
    // belongs to the missing file.
    EXPECT_EQ(ExtImportOk("", "post.txt", &v), ExtImportSvar::Ingenting);
    EXPECT_EQ(ExtImportOk(dir.Path(), "andet.txt", &v), ExtImportSvar::Annuller);
    EXPECT_EQ(ui.Boxes().size(), 1u);
    // A refused choice is not stored. The setting is written only when the file is found, as the
    // next call shows.
    EXPECT_EQ(SettingText("ExtPost", "filnavn"), "");
    EXPECT_EQ(ExtImportOk(dir.Path(), "post.txt", &v), ExtImportSvar::Ok);
    EXPECT_EQ(SettingText("ExtPost", "filnavn"), "post.txt");
    // The accepted choice is also put into v, so both fields are filled and focus moves to the OK
    // button.
    EXPECT_EQ(ExtImportFocus(v), kExtImportOk);

    // an import with conversion files asks when the folder lacks them; Cancel ends the dialog
    v.Kilde = "UNTIS";
    // Always reports the conversion files as missing, so the question comes up even though the
    // posting file itself exists.
    v.KonvFilesExist = [](const std::string&) { return false; };
    ui.Clear();
    ui.Answer(UiAnswer::Cancel);
    EXPECT_EQ(ExtImportOk(dir.Path(), "post.txt", &v), ExtImportSvar::Annuller);
    ui.Answer(UiAnswer::Ok);
    EXPECT_EQ(ExtImportOk(dir.Path(), "post.txt", &v), ExtImportSvar::Ok);
    // One box from each of the two calls, as the boxes are not cleared between them.
    ASSERT_EQ(ui.Boxes().size(), 2u);
    EXPECT_EQ(ui.Boxes()[0].caption, "UNTIS - Fejl");
    EXPECT_EQ(ui.Boxes()[0].text, "UNTIS konverteringsfilerne ikke fundet.\nVil du fortsætte uden konverteringsfilerne?");
}

}  // namespace
