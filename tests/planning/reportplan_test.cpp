// The plan of one employment as a PDF read back with pdftotext: its lines in key order with
// their sums, the totals and the summary, pages with their headers and footers, kladdeplan.csv
// byte for byte, the report files' names, opening and clean-up, and the CSV path asked once.
#include "planning/reportplan.h"
#include "planning/reportnorm.h"
#include "planning/reportopf.h"

#include <gtest/gtest.h>

// The documents are read back with the host's pdftotext: native only.
#ifndef _WIN32

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "store/staffperiods.h"
#include "store/period.h"
#include "store/tally/tally_fixture.h"
#include "support/fileui_recorder.h"
#include "support/recorder.h"
#include "support/temp_dir.h"

namespace {

using talfix::Ny;
using talfix::Saet;

// 16 December 2026 17:05:00 UTC.
constexpr int64_t kNu = 1797440700;

// The PDF's text by pdftotext -layout in Latin-1 (the program's own texts are CP1252), its
// runs of blanks made one; pages from..til (0: all).
std::string PdfTekst(const std::string& pdf, int fra = 0, int til = 0)
{
    // Standard error goes into the same stream, so a complaint from pdftotext, such as a page out
    // of range, ends up in the returned text and is printed by the expectations that show it. With
    // fra 0 the whole document is read and til is not looked at.
    std::string cmd = "pdftotext -layout -enc Latin1";
    if (fra) cmd += " -f " + std::to_string(fra) + " -l " + std::to_string(til);
    cmd += " '" + pdf + "' - 2>&1";
    std::FILE* p = popen(cmd.c_str(), "r");
    if (!p) return "";
    std::string ud;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) ud.append(buf, n);
    pclose(p);
    std::string s;
    // Only blanks are folded; line ends stay. An empty column therefore leaves no trace: the
    // fields before and after it stand one blank apart, and a test can add a line end to its text
    // to prove that nothing follows.
    for (char c : ud) {
        if (c == ' ' && !s.empty() && s.back() == ' ') continue;
        s += c;
    }
    return s;
}

// Fixture with two employments, one activity and two subjects, a fixed clock and a temporary
// folder of its own. The tests add their plan entries through Post, run a report and read the
// result back from the folder that TMPDIR points to.
class ReportPlan : public talfix::TallyTest {
protected:
    void SetUp() override
    {
        talfix::TallyTest::SetUp();
        const char* t = std::getenv("TMPDIR");
        // An empty gemtTmp stands for a variable that was not set; TearDown then unsets TMPDIR
        // instead of setting it to an empty text.
        gemtTmp = t ? t : "";
        tmp = dir.File("tmp/");
        ASSERT_TRUE(CreateFolder(tmp));
        // The report files land in this folder, so the tests can foresee their full paths as tmp
        // plus the name, and the clean-up test works on its own files only.
        setenv("TMPDIR", tmp.c_str(), 1);
        // The footers print the clock as local time. With UTC and the fixed clock they read
        // 16-12-2026 17:05 on every machine.
        setenv("TZ", "UTC", 1);
        tzset();
        SetUnixNowForTest(kNu);
        SetTodayForTest(20240901);
        // The chosen CSV path is remembered for the rest of the program run. Without the reset a
        // path from an earlier test would be used again and the question these tests count would
        // not come.
        ResetKladdeplanCsvPath();
        akti = Aktivitet("1a");
        // Longer than the reports show and with quotes in it: the CSV gets the 15 characters the
        // record holds, with the quotes doubled, and the PDF column gets 12, ending in "lan".
        Saet(gTabDef_akti, GetRec(&gTabData_akti, akti, &gTabDef_akti), {"Kort_betegnelse", "Hold \"B\" lang tekst"});
        uint32_t meda = 0;
        anfo = Medarbejder("AB", 10, &meda);
        Saet(gTabDef_meda, GetRec(&gTabData_meda, meda, &gTabDef_meda), {"Navn", "Anne Berg"});
        Saet(gTabDef_anfo, GetRec(&gTabData_anfo, anfo, &gTabDef_anfo), {"Løbenummer", "1"});
        // This employment gets neither a name nor a serial number, so the reports must manage with
        // "CD - " and an empty name.
        anden = Medarbejder("CD");
        da = Ny(gTabDef_skfa, gTabData_skfa, {{"Skolefag", "DA"}, {"Betegnelse", "Dansk"}, {"Niveau", "A"}}, 10);
        // No level here, unlike the subject before it; the level column of its lines stays empty.
        en = Ny(gTabDef_skfa, gTabData_skfa, {{"Skolefag", "EN"}, {"Betegnelse", "Engelsk"}}, 10);
    }
    void TearDown() override
    {
        if (gemtTmp.empty()) unsetenv("TMPDIR");
        else setenv("TMPDIR", gemtTmp.c_str(), 1);
        SetUnixNowForTest(0);
        SetTodayForTest(0);
        ResetKladdeplanCsvPath();
        talfix::TallyTest::TearDown();
    }
    // Appends one entry to the global plan table and returns it for the test to fill in its
    // numbers. The count is raised before the table grows and is then the index of the new entry,
    // so PlanTab[Antal] is the latest one. The tests use the returned reference only until the
    // next Post, which calls GrowPlanTab again.
    PlanTalPost& Post(uint32_t a, uint32_t skfa, uint32_t m, uint32_t uge, char art)
    {
        ++PlanTal.Antal;
        GrowPlanTab(&PlanTal);
        PlanTalPost& p = PlanTal.PlanTab[PlanTal.Antal];
        p.akti_nr = a;
        p.skfa_nr = skfa;
        p.anfo_nr = m;
        p.UgeKol = uint32_t(WeekToColumn(uge));
        p.Art = art;
        p.Ugedag = 3;
        p.Minutnorm = -1.0f;
        return p;
    }
    // One activity of two subjects with a correction line, and entries that stay out.
    void ToFag()
    {
        // Planned lessons are in tenths. The DA entries give 50 + 25 = 75, shown as 7, and EN
        // gives 125, shown as 12. The total is 20, not 19, because the tenths are added before
        // they are cut to whole lessons. The hours are 4 + 3.5 = 7.5 for DA, 2.25 for its
        // correction line and 10 for EN, in all 19.75.
        Post(akti, da, anfo, 202436, 'U').PlanLektioner = 50;
        PlanTal.PlanTab[PlanTal.Antal].PlanRolleTimer = 4.0f;
        Post(akti, en, anfo, 202437, 'U').PlanLektioner = 125;
        PlanTal.PlanTab[PlanTal.Antal].PlanRolleTimer = 10.0f;
        Post(akti, da, anfo, 202440, 'R').PlanRettearbejd = 2.25f;
        Post(akti, da, anfo, 202441, 'U').PlanLektioner = 25;
        PlanTal.PlanTab[PlanTal.Antal].PlanRolleTimer = 3.5f;
        Post(akti, da, anden, 202441, 'U').PlanLektioner = 70;   // another employment
        Post(akti, en, anfo, 202441, 'U');                        // nothing planned
        Post(akti, en, anfo, 202540, 'U').PlanLektioner = 10;     // after the period
    }
    PlanPrintParam Param(std::vector<uint32_t> anfos) const
    {
        PlanPrintParam p;
        p.Anfo = std::move(anfos);
        p.FraDato = 20240801;
        p.TilDato = 20250731;
        return p;
    }
    std::string gemtTmp, tmp;
    uint32_t akti = 0, anfo = 0, anden = 0, da = 0, en = 0;
};

TEST_F(ReportPlan, LinesInKeyOrderWithTotalsSummaryAndFooter)
{
    ToFag();
    UiRecorder rec;
    FileUiRecorder filer;
    filer.AnswerSaveFile(dir.File("kladdeplan.csv"));
    // The file must be started before the documents are made: this call asks for the path and
    // empties the file, and the documents then add their blocks to it.
    UdskrivPlanStartCsv();
    const std::vector<std::string> pdf = UdskrivPlanDocuments(Param({anfo}));
    ASSERT_EQ(pdf.size(), 1u);
    // The name is made of the clock in seconds and the employment's number, so with the clock
    // standing still the same employment gets the same name again.
    EXPECT_EQ(pdf[0], tmp + "KARV_" + std::to_string(kNu) + "_" + std::to_string(anfo) + ".pdf");
    ASSERT_EQ(filer.OpenedFiles().size(), 1u);
    EXPECT_EQ(filer.OpenedFiles()[0].first, pdf[0]);
    EXPECT_EQ(filer.OpenedFiles()[0].second, "/n /s");

    const std::string t = PdfTekst(pdf[0]);
    const std::string kDa = "1a Hold \"B\" lan DA A Dansk U 01.08.2024 31.07.2025 7 7,50";
    // A correction line has hours but no lessons; the empty lessons column vanishes with the
    // folded blanks and 2,25 follows the date directly.
    const std::string kRet = "1a Hold \"B\" lan DA A Dansk R 01.08.2024 31.07.2025 2,25";
    const std::string kEn = "1a Hold \"B\" lan EN Engelsk U 01.08.2024 31.07.2025 12 10,00";
    // The balance is the hours in all less the norm: 19.75 - 1924.00 = -1904.25.
    for (const std::string& s : {std::string("KARV plan for medarbejder"), std::string("Periode: 01.08.2024 - 31.07.2025"),
                                 std::string("Ansættelsesforhold: AB - 1"), std::string("Navn: Anne Berg"), kDa, kRet, kEn,
                                 std::string("Total: 20 19,75"), std::string("Arbejdstimer i alt 19,75"),
                                 std::string("Årsnorm 1924,00"), std::string("Faktisk årsnorm 1924,00"),
                                 std::string("Over-/undertimer i perioden -1904,25"),
                                 std::string("16-12-2026 17:05 KARV-plan Side 1 af 1"), std::string("TORNEL")})
        EXPECT_NE(t.find(s), std::string::npos) << s << "\n" << t;
    // Within the subject DA the type U comes before R, and both come before EN. The loop above has
    // already shown that all three lines are there, so the positions compared are real ones.
    EXPECT_LT(t.find(kDa), t.find(kRet));
    EXPECT_LT(t.find(kRet), t.find(kEn));
    EXPECT_EQ(t.find("7,00"), std::string::npos);   // the other employment's entry stays out
}

TEST_F(ReportPlan, KladdeplanCsvByteForByte)
{
    ToFag();
    UiRecorder rec;
    FileUiRecorder filer;
    const std::string sti = dir.File("kladdeplan.csv");
    filer.AnswerSaveFile(sti);
    // Old content that must be gone afterwards; the comparison of the whole file would fail on any
    // byte left over.
    SkrivFileBytes(sti, "from an earlier run\r\n");
    EXPECT_EQ(UdskrivPlanStartCsv(), sti);
    ASSERT_EQ(UdskrivPlanDocuments(Param({anfo, anden})).size(), 2u);
    // A second run in the program run starts the same file anew without asking.
    EXPECT_EQ(UdskrivPlanStartCsv(), sti);
    // One question for two starts: the second start took the remembered path. It also emptied the
    // file, or the blocks of the first run would stand before those expected below.
    EXPECT_EQ(filer.SaveFileQuestions().size(), 1u);
    EXPECT_EQ(filer.SaveFileQuestions()[0].title, "Gem kladdeplan csv fil");
    ASSERT_EQ(UdskrivPlanDocuments(Param({anfo, anden})).size(), 2u);
    std::string csv;
    ASSERT_TRUE(LaesWholeFile(sti, csv));

    const std::string opg = FormatPeriode(StaffPeriodStart(20240801, anfo), StaffPeriodEnd(20240801, anfo));
    const std::string hoved =
        "\"KARV plan for medarbejder\"\r\n\"Periode: 01.08.2024 - 31.07.2025\"\r\n";
    const std::string kolonner =
        "\"Aktiviteter/planaktiviteter\"\t\"Betegnelse\"\t\"Skolefag\"\t\"Niveau\"\t\"Betegnelse\"\t\"Type\"\t"
        "\"Gyldig fra\"\t\"Gyldig til\"\t\"Lektioner\"\t\"Arbejdstimer\"\r\n";
    // The short name as the record holds it (15 characters), quotes doubled.
    const std::string linje = "\"1a\"\t\"Hold \"\"B\"\" lang t\"\t";
    // Each line carries the dates of the printed period, not the weeks of its entries.
    const std::string datoer = "\"01.08.2024\"\t\"31.07.2025\"\t";
    // Texts are quoted and numbers are bare. An empty field keeps its tab, as the level of EN and
    // the lessons of the R line show, so the columns stay in place. A block ends with two empty
    // lines and, unlike the PDF, has no totals.
    const std::string ab = hoved + "\"Ansættelsesforhold: AB - 1\"\r\n\"Navn: Anne Berg\"\r\n\"Opgørelsesperiode: " + opg +
                           "\"\r\n\r\n" + kolonner +
                           linje + "\"DA\"\t\"A\"\t\"Dansk\"\t\"U\"\t" + datoer + "7\t7,50\r\n" +
                           linje + "\"DA\"\t\"A\"\t\"Dansk\"\t\"R\"\t" + datoer + "\t2,25\r\n" +
                           linje + "\"EN\"\t\t\"Engelsk\"\t\"U\"\t" + datoer + "12\t10,00\r\n\r\n\r\n";
    // The second employment has a single entry of 70 tenths, shown as 7. It has no hours, so the
    // last field is empty and the line ends right after the tab.
    const std::string cd = hoved + "\"Ansættelsesforhold: CD - \"\r\n\"Navn: \"\r\n\"Opgørelsesperiode: " +
                           FormatPeriode(StaffPeriodStart(20240801, anden), StaffPeriodEnd(20240801, anden)) +
                           "\"\r\n\r\n" + kolonner + linje + "\"DA\"\t\"A\"\t\"Dansk\"\t\"U\"\t" + datoer +
                           "7\t\r\n\r\n\r\n";
    EXPECT_EQ(csv, ab + cd);
}

TEST_F(ReportPlan, LongReportsContinueOnNewPagesWithTheirHeader)
{
    // 60 lines fill the first page so far that the totals and the summary need a page of their
    // own; with 70 the lines themselves continue on page 2.
    const struct {
        int linjer;
        const char* side2;      // on page 2
        const char* ikkeSide2;  // not on page 2
    } kTilfaelde[] = {{60, "Total: 60", "A60"}, {70, "A70", "A63 "}};
    for (const auto& c : kTilfaelde) {
        // Otherwise the second case would print the 60 entries of the first one too.
        FreePlanTab();
        for (int i = 1; i <= c.linjer; ++i) {
            char navn[16];
            // Two digits make the order of the names the order of the numbers, so A70 is the last
            // line and A63 still belongs on page 1.
            std::snprintf(navn, sizeof navn, "A%02d", i);
            // Each entry is 10 tenths, one lesson, on an activity of its own: one line per entry,
            // and 60 lines give "Total: 60".
            Post(Aktivitet(navn), 0, anfo, 202436, 'U').PlanLektioner = 10;
        }
        UiRecorder rec;
        FileUiRecorder filer;
        std::string pdf;
        {
            // The result has one list of entries per employment asked for, in this case just the
            // one at index 0. The braces end its life before the PDF is read.
            const std::vector<std::vector<PlanTalPost>> poster = CollectPlanReportEntries({anfo});
            ASSERT_EQ(PrintPlanForMedarbejder(anfo, 20240801, 20250731, poster[0], nullptr, &pdf), 0);
        }
        const std::string side1 = PdfTekst(pdf, 1, 1), side2 = PdfTekst(pdf, 2, 2);
        EXPECT_NE(side1.find("Side 1 af 2"), std::string::npos) << c.linjer;
        EXPECT_NE(side2.find("Side 2 af 2"), std::string::npos) << c.linjer;
        EXPECT_NE(side2.find("KARV plan for medarbejder"), std::string::npos) << c.linjer;
        EXPECT_NE(side2.find("Aktiviteter/"), std::string::npos) << c.linjer;
        EXPECT_NE(side2.find(c.side2), std::string::npos) << c.linjer << "\n" << side2;
        EXPECT_EQ(side2.find(c.ikkeSide2), std::string::npos) << c.linjer << "\n" << side2;
        // There is no third page to read. Whatever pdftotext says about the page range comes back
        // as text, but it holds no "Side 3".
        EXPECT_EQ(PdfTekst(pdf, 3, 3).find("Side 3"), std::string::npos);
        // Clock and employment are the same in both cases, and so is the file name; the next case
        // must not meet this file.
        RemoveFile(pdf);
    }
}

TEST_F(ReportPlan, AnUnreadableLogoCostsOnlyTheLogo)
{
    ToFag();
    ASSERT_TRUE(CreateFolder(dir.File("ini")));
    // The picture file is there but is no JPEG, so it is the reading of it that fails. The report
    // must still return 0 and print its totals.
    SkrivFileBytes(dir.File("ini/karv_skema_udskrift.jpg"), "no picture");
    UiRecorder rec;
    FileUiRecorder filer;
    std::string pdf;
    const std::vector<std::vector<PlanTalPost>> poster = CollectPlanReportEntries({anfo});
    ASSERT_EQ(PrintPlanForMedarbejder(anfo, 20240801, 20250731, poster[0], nullptr, &pdf), 0);
    EXPECT_NE(PdfTekst(pdf).find("Total: 20 19,75"), std::string::npos);
}

TEST_F(ReportPlan, AReportFileThatCannotBeSavedIsToldAndNotOpened)
{
    ToFag();
    // This folder is never created, so the save must fail. TMPDIR is changed after SetUp, and
    // TearDown puts the earlier value back.
    const std::string mangler = dir.File("mangler/");
    setenv("TMPDIR", mangler.c_str(), 1);
    UiRecorder rec;
    FileUiRecorder filer;
    const std::vector<std::vector<PlanTalPost>> poster = CollectPlanReportEntries({anfo});
    EXPECT_EQ(PrintPlanForMedarbejder(anfo, 20240801, 20250731, poster[0], nullptr), 1);
    EXPECT_TRUE(filer.OpenedFiles().empty());
    ASSERT_EQ(rec.Boxes().size(), 1u);
    EXPECT_EQ(rec.Boxes()[0].caption, "Fejl");
    // The name can be asked for again after the failure because the clock stands still.
    EXPECT_EQ(rec.Boxes()[0].text, "Filen " + PlanReportFileName(anfo) + " kunne ikke skrives");
}

TEST_F(ReportPlan, FollowUpInHoursWithAPerDateOnATuesday)
{
    // Tuesday 3 September 2024 (week 36): a weekly plan number (weekday 3) of that week counts
    // after it, an event of its Monday before it.
    PlanTalPost* e = &Post(akti, da, anfo, 202435, 'U');
    // Of the 4 hours planned here 3 are done. The hour that is missing lies before the per date
    // and is not counted as plan rest: DA's rest is 2,00, from week 36 alone.
    e->PlanRolleTimer = 4.0f;
    e->Timer = 3.0f;
    Post(akti, da, anfo, 202436, 'U').PlanRolleTimer = 2.0f;
    e = &Post(akti, da, anfo, 202436, 'U');
    // Monday 2 September, the day before the per date; its 1.5 hours join the 3 of week 35 to make
    // 4,50 done before it.
    e->Ugedag = 1;
    e->Timer = 1.5f;
    e = &Post(akti, en, anfo, 202440, 'U');
    e->PlanRolleTimer = 5.0f;
    e->Timer = 6.0f;   // more done than planned after the date: no plan rest
    UiRecorder rec;
    FileUiRecorder filer;
    PlanPrintParam p = Param({anfo});
    p.PerDato = 20240903;
    std::string pdf;
    ASSERT_EQ(PrintPlanOpfoelgning(anfo, p, &pdf), 0);
    EXPECT_EQ(filer.OpenedFiles().size(), 1u);
    const std::string t = PdfTekst(pdf);
    // The columns are planned, done before, done after and plan rest. DA has nothing done after
    // the date and EN nothing before it, so their empty columns are missing here. EN's 5 - 6 gives
    // no negative rest, and the total rest stays 2,00. The period's sum is 4.5 + 6 + 2 = 12.5.
    const std::string kDa = "1a DA A Dansk 6,00 4,50 2,00", kEn = "1a EN Engelsk 5,00 6,00";
    for (const std::string& s :
         {std::string("KARV planopfølgning for medarbejder (i Timer)"), std::string("Ansættelsesforhold: AB - 1"),
          std::string("Opgørelsesperiode: 01.08.2024 - 31.07.2025"), std::string("Pr. dato: 03.09.2024"), kDa, kEn,
          std::string("Total: 11,00 4,50 6,00 2,00"), std::string("Faktiske før pr. dato: 4,50"),
          std::string("Faktiske efter pr. dato: 6,00"), std::string("Plan rest efter pr. dato: 2,00"),
          std::string("Ialt i perioden: 12,50"), std::string("16-12-2026 17:05 KARV planopfølgning Side 1 af 1"),
          std::string("QOR-TORNEL")})
        EXPECT_NE(t.find(s), std::string::npos) << s << "\n" << t;
    EXPECT_LT(t.find(kDa), t.find(kEn));
}

TEST_F(ReportPlan, FollowUpInLessonsCountsWholeLessonsAndLeavesOutTheBalance)
{
    // Planned lessons are each entry's tenths cut to whole lessons, scheduled ones the
    // thousandths rounded; hours are not looked at. Per date Tuesday 3 September 2024.
    PlanTalPost* e = &Post(akti, da, anfo, 202435, 'U');
    // Here the cut is made entry by entry: 12 + 3 = 15 for DA, where 164 tenths added first would
    // have given 16. After the date 3 planned less 1 held leaves a rest of 2.
    e->PlanLektioner = 125;    // 12
    e->Lektioner1000 = 4600;   // 5
    // Hours that would change the figures if the lessons report read them.
    e->PlanRolleTimer = 9.0f;
    e->Timer = 7.0f;
    e = &Post(akti, da, anfo, 202436, 'U');   // weekday 3: after the per date
    e->PlanLektioner = 39;     // 3
    e->Lektioner1000 = 1400;   // 1
    e = &Post(akti, en, anfo, 202440, 'U');
    e->PlanLektioner = 40;
    e->Lektioner1000 = 6000;   // more held than planned: no plan rest
    UiRecorder rec;
    FileUiRecorder filer;
    PlanPrintParam p = Param({anfo});
    p.PerDato = 20240903;
    p.Lektioner = true;
    std::string pdf;
    ASSERT_EQ(PrintPlanOpfoelgning(anfo, p, &pdf), 0);
    const std::string t = PdfTekst(pdf);
    // The line end after 6,00 shows that no plan rest is printed for EN.
    const std::string kDa = "1a DA A Dansk 15,00 5,00 1,00 2,00", kEn = "1a EN Engelsk 4,00 6,00\n";
    for (const std::string& s : {std::string("KARV planopfølgning for medarbejder (i Lektioner)"), kDa, kEn,
                                 std::string("Total: 19,00 5,00 7,00 2,00")})
        EXPECT_NE(t.find(s), std::string::npos) << s << "\n" << t;
    EXPECT_LT(t.find(kDa), t.find(kEn));
    for (const char* s : {"Justeret norm", "Faktiske før pr. dato", "Ialt i perioden", "Over-/undertimer"})
        EXPECT_EQ(t.find(s), std::string::npos) << s << "\n" << t;
}

TEST_F(ReportPlan, FollowUpDialogRefusesAPeriodWithOneEnd)
{
    const struct {
        // The expected result is 0 for dates that are accepted, otherwise a number telling which
        // date was refused: 1171 the per date, 1170 the start, 1168 the end. Leaving out both ends
        // of the period is allowed, but one end alone is refused at the end that is empty. Days
        // and months that do not exist, such as 20240931, are refused as well.
        uint32_t per, fra, til;
        int fokus;
    } kTilfaelde[] = {{20240903, 0, 0, 0},        {20240903, 20240801, 20250731, 0}, {20240931, 0, 0, 1171},
                      {0, 0, 0, 1171},            {20240903, 20240801, 0, 1168},     {20240903, 0, 20250731, 1170},
                      {20240903, 20241301, 20250731, 1170}, {20240903, 20240801, 20250230, 1168}};
    for (const auto& c : kTilfaelde) EXPECT_EQ(CheckOpfDates(c.per, c.fra, c.til), c.fokus) << c.per << " " << c.fra << " " << c.til;
}

TEST_F(ReportPlan, PlanDialogRefusesABadPeriodAndOKWithoutAChoice)
{
    const struct {
        uint32_t fra, til;
        // Unlike the follow-up dialog, this one needs both ends. A period of one day is accepted,
        // and an end before the start is blamed on the end date, 1168.
        int fokus;
    } kTilfaelde[] = {{20240801, 20250731, 0}, {20240801, 20240801, 0}, {0, 20250731, 1170},
                      {2024, 20250731, 1170},  {20240801, 0, 1168},     {20240801, 20240230, 1168},
                      {20240801, 20240731, 1168}};
    for (const auto& c : kTilfaelde) EXPECT_EQ(CheckPlanDates(c.fra, c.til), c.fokus) << c.fra << " " << c.til;
    UiRecorder rec;
    EXPECT_TRUE(PlanReportChoiceMade({anfo}));
    EXPECT_TRUE(rec.Boxes().empty());
    EXPECT_FALSE(PlanReportChoiceMade({}));
    ASSERT_EQ(rec.Boxes().size(), 1u);
    EXPECT_EQ(rec.Boxes()[0].caption, "Udskriv");
    EXPECT_EQ(rec.Boxes()[0].text, "Vælg en eller flere medarbejdere i listen");
}

TEST_F(ReportPlan, PlanAndNormFollowUpOfTwoEmployments)
{
    // March 2025, in the account period of 2025 that the fixture's norm year gives.
    PlanTalPost* e = &Post(akti, da, anfo, 202510, 'U');
    // For this employment the two kinds of planned hours add up, 4 + 5 = 9, with 3 done and 9 - 3
    // = 6 left as rest.
    e->PlanRolleTimer = 4.0f;
    e->Timer = 3.0f;
    Post(akti, en, anfo, 202511, 'U').PlanTimer = 5.0f;
    e = &Post(akti, da, anden, 202511, 'U');
    e->PlanRolleTimer = 2.0f;
    e->Timer = 2.5f;
    // Week 15 lies in April; if it were counted, the planned hours would be 16 instead of 9.
    Post(akti, da, anfo, 202515, 'U').PlanTimer = 7.0f;   // after the month
    uint32_t meda = 0;
    const uint32_t uden = Medarbejder("EF", 10, &meda);   // no entries: no line
    UiRecorder rec;
    FileUiRecorder filer;
    PlanPrintParam p = Param({anfo, anden, uden});
    // This report takes the last day of the chosen month in FraDato; each employment's own account
    // period gives the start.
    p.FraDato = NormMonthEnd(202503);
    ASSERT_EQ(p.FraDato, 20250331u);
    std::string pdf;
    ASSERT_EQ(PrintPlanNormOpfoelgning(p, &pdf), 0);
    // The report covers several employments, so 0 stands where the other reports have the
    // employment's number.
    EXPECT_EQ(pdf, tmp + "KARV_" + std::to_string(kNu) + "_0.pdf");
    const std::string t = PdfTekst(pdf);
    for (const std::string& s :
         {std::string("KARV plan-/normopfølgning for medarbejdere"),
          std::string("Periode: medarbejder opgørelsesperiode start - Marts 2025"),
          std::string("16-12-2026 17:05 KARV plan-/norm opfølgning Side 1 af 1")})
        EXPECT_NE(t.find(s), std::string::npos) << s << "\n" << t;
    // The norm to date with a decimal comma before the planned, actual and rest hours; the
    // result is actual + rest - norm.
    const auto felter = [&](const std::string& start) {
        // Splits what follows the label on its line into fields. A label that is not found gives
        // an empty list, which the size checks stop at before any field is used.
        std::vector<std::string> v;
        const size_t b = t.find(start);
        if (b == std::string::npos) return v;
        std::istringstream linje(t.substr(b + start.size(), t.find('\n', b) - b - start.size()));
        for (std::string f; linje >> f;) v.push_back(f);
        return v;
    };
    const std::vector<std::string> ab = felter("Anne Berg ");
    ASSERT_EQ(ab.size(), 5u) << t;
    EXPECT_EQ(std::vector<std::string>(ab.begin() + 1, ab.end() - 1), (std::vector<std::string>{"9,00", "3,00", "6,00"}));
    ASSERT_NE(ab[0].find(','), std::string::npos);
    // A comma and two decimals. The norm itself is not written into the test; it is taken from the
    // printed line and used to check the result.
    EXPECT_EQ(ab[0].size() - ab[0].find(','), 3u);
    std::string punktum = ab[0];
    // In the C locale std::stod stops at a comma and would drop the decimals.
    punktum[punktum.find(',')] = '.';
    EXPECT_EQ(ab[4], TimerTekst(3.0 + 6.0 - std::stod(punktum)));
    const std::vector<std::string> cd = felter("CD - ");
    ASSERT_EQ(cd.size(), 4u) << t;   // the norm, planned, actual and result; no plan rest
    EXPECT_EQ(cd[1], "2,00");
    EXPECT_EQ(cd[2], "2,50");
    EXPECT_EQ(t.find("EF - "), std::string::npos);

    const struct {
        // Both yyyymmdd and yyyymm are taken and give the last day of the month, 29 February in a
        // leap year; a month or day that does not exist gives 0.
        uint32_t tal, slut;
    } kMaaned[] = {{20130315, 20130331}, {201303, 20130331}, {201313, 0}, {0, 0}, {20130230, 0}, {202402, 20240229}};
    for (const auto& c : kMaaned) EXPECT_EQ(NormMonthEnd(c.tal), c.slut) << c.tal;
}

TEST_F(ReportPlan, OldReportFilesAreDeletedAfterFourteenDays)
{
    const int64_t dag = 86400;
    const struct {
        std::string navn;
        bool bliver;
    } kFiler[] = {{"KARV_" + std::to_string(kNu - 13 * dag) + "_4.pdf", true},
                  {"KARV_" + std::to_string(kNu - 15 * dag) + "_4.pdf", false},
                  {"KARV_1_0.pdf", false},
                  {"KARV_" + std::to_string(kNu - 60) + "_0.pdf", true},
                  {"KARV_x.pdf", true},
                  {"ANDET_1_0.pdf", true}};
    // All the files are written just now, so the age can only come from the number in the name.
    // KARV_1_0.pdf counts as made in 1970 and goes, while a name without a number or with another
    // beginning is left alone.
    for (const auto& f : kFiler) SkrivFileBytes(tmp + f.navn, "%PDF");
    DeleteOldTempPdfs();
    for (const auto& f : kFiler) {
        FolderEntry e;
        EXPECT_EQ(PathEntry(tmp + f.navn, &e), f.bliver) << f.navn;
    }
}

TEST_F(ReportPlan, TheDialogsEmploymentListAndDates)
{
    ToFag();
    const std::vector<std::string> items = PlanReportAnfoItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].substr(0, 16), "AB\t1\tAnne Berg  ");
    // The visible text is followed by 200 more characters. The item as a whole must lead back to
    // its employment, also when name and serial number are empty, as for CD.
    EXPECT_EQ(items[0].size(), std::string("AB\t1\tAnne Berg ").size() + 200);
    for (const std::string& i : items) EXPECT_NE(PlanReportAnfoOfItem(i), 0u) << i;
    EXPECT_EQ(PlanReportAnfoOfItem(items[0]), anfo);
    EXPECT_EQ(PlanReportAnfoOfItem("x y 0"), 0u);
    // A number that belongs to no employment gives 0, the same as no number at all, so a caller
    // has only one value to check for.
    EXPECT_EQ(PlanReportAnfoOfItem("x y 9999"), 0u);
    EXPECT_EQ(FormatDato(20240805), "05.08.2024");
    EXPECT_EQ(FormatPeriode(20240805, 20250131), "05.08.2024 - 31.01.2025");
}

}  // namespace

#endif  // _WIN32
