// The installation settings sheet without its windows: the pages' checks with their texts and
// the control that gets the focus, the coupling of the school day's times, what OK writes,
// the timetabler's file, Cancel, and the choice of what is done to the data after OK.
#include "shell/installsettings.h"

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/messages.h"
#include "platform/profile.h"
#include "resources/karv_res.h"
#include "store/services_shell.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "store/events.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/store_fixture.h"
#include "support/recorder.h"
#include "support/temp_dir.h"

namespace {

// The starting point for the expected values below: installation 7, the period 20240801 to
// 20250731, and a day from 8:00 to 16:00. Times are stored as digits without a colon, so 800 is
// 8:00, and lektionerprdag is in hundredths, so 740 is 7.40.
const char* const kIni =
    "[global]\r\ninsnr=7\r\nversion=10305\r\nnyversion=10400\r\nnatjobtid=20240905\r\nfradato=20240801\r\n"
    "tildato=20250731\r\nlasdato=20240801\r\nantaldage=5\r\nantaltimer=8\r\nskolenr=280012\r\n"
    "[tider]\r\nstarttid=800\r\nsluttid=1600\r\nlektionerprdag=740\r\n"
    "[kontakt]\r\nserver=karv.example\r\nbruger=skole\r\n";

// The menu calls of WriteInstallSettings, in order.
std::vector<std::string>& Kald()
{
    // A static list behind a function can be reached from the service lambdas, which capture
    // nothing. It lives on between tests, so its user clears it first.
    static std::vector<std::string> v;
    return v;
}

class InstallSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // BeginInstallSettings takes a snapshot of the settings in Foer. This first call catches
        // the values from before the fixture and keeps them in foer_; the second call, at the end,
        // catches those read from the ini file, which is what a cancel inside a test must bring
        // back.
        BeginInstallSettings();
        foer_ = gInstallSettings.Foer;
        gProgSti = gDataSti = dir_.Path();
        // The paths are built from the folder globals set just above and must be in place before
        // ReadSettings and gIniFil are used.
        SetupFilePaths();
        CreateFolder(dir_.File("ini"));
        CreateFolder(dir_.File("data"));
        SkrivFileBytes(dir_.File("ini/karv.ini"), kIni);
        ReadSettings();
        ASSERT_EQ(gInsNr, 7);
        ASSERT_EQ(SetPlanningPeriodFromSettings(), 0);
        // Own activities and events decide which questions are asked, so each test starts without
        // any.
        EmptyAllTables();
        FreeSkemabeg();
        FreeTimoak();
        // Read after ReadSettings, so that the comparison with ini_ shows what the sheet writes
        // and nothing the start-up may have changed.
        ini_ = LaesFileBytes(dir_.File("ini/karv.ini"));
        BeginInstallSettings();
    }
    void TearDown() override
    {
        // The older snapshot must be back in the record before the cancel, because the cancel
        // restores from it. Without this line the fixture's own values would stay in the globals.
        gInstallSettings.Foer = foer_;
        CancelInstallSettings();
        EmptyAllTables();
        FreeSkemabeg();
        FreeTimoak();
    }
    InstallSettingsRec& R() { return gInstallSettings; }
    // Leaves a page whose fields are filled from the record and then changed as given.
    SideSvar Leave(int side, std::initializer_list<std::pair<int, std::string>> tekst,
                   std::initializer_list<std::pair<int, int>> tal = {})
    {
        SideFelter f;
        // Filling first gives the controls not named by the test the record's present values, as
        // on an opened page. What an earlier accepted page took over is therefore seen by the next
        // one.
        FillPage(side, R(), f);
        for (const auto& t : tekst) f.Tekst[t.first] = t.second;
        for (const auto& t : tal) f.Tal[t.first] = t.second;
        // LeavePage works on the member, so a test can afterwards read the fields as the page left
        // them.
        felter_ = f;
        const SideSvar s = LeavePage(side, R(), felter_);
        return s;
    }
    // One own event of installation 7 in the first week of the period.
    void EgenBegivenhed()
    {
        // Record 0 stays zeroed and the event is record 1; the count of 2 below covers both. Ejer
        // = 7 is what makes it an own event of the fixture's installation.
        SkeRec recs[2] = {};
        recs[1].Forste = 1;
        recs[1].Status = kSyncIBrug;
        recs[1].Ejer = 7;
        TabData* t = SkemabegUgeTabForKolonne(1);
        ASSERT_TRUE(t);
        // Room for two records has to be added before the copy, since pbTab is written directly.
        ASSERT_EQ(AddTabBlock(t, &gSkeTabDef, 2), 0);
        std::memcpy(t->pbTab, recs, sizeof recs);
        t->wRecCnt = 2;
    }
    std::vector<std::string> Fejl() const
    {
        // Keeps the refusals only: questions and information boxes have other captions and are
        // checked through ui_ itself.
        std::vector<std::string> out;
        for (const RecordedBox& b : ui_.Boxes())
            if (b.caption == "Fejl") out.push_back(b.text);
        return out;
    }
    // The default stands out from an empty value, so a key that was never written cannot pass for
    // one written empty.
    std::string Ini(const char* s, const char* k) const { return IniGetString(s, k, "<ingen>", gIniFil); }

    TempDir dir_;
    UiRecorder ui_;
    StoreGlobalsGuard guard_;
    InstallSnapshot foer_{};
    std::string ini_;
    SideFelter felter_;
};

const char* const kSpoergNummer =
    "BEMÆRK!!!\n\nHer skal man være opmærksom på, at hvis installationsnummeret skiftes\nvil det resultere i at det "
    "nuværende skema fjernes\nog at der herefter må udføres en gendannelse af skemaet!";
const char* const kSpoergObjekter =
    "BEMÆRK!!!\n\nHer skal man være opmærksom på, at hvis installationsnummeret skiftes\nvil det resultere i at de "
    "nuværende aktiviteter, lærere og lokaler fjernes\nog at der herefter må udføres en gendannelse af skemaet!";
const char* const kSpoergSuper =
    "BEMÆRK!!!\n\nHer skal man være opmærksom på, at hvis installationen ændres til en \nSuperKarv-installation, vil "
    "det resultere i at det nuværende skema fjernes\nog at der herefter må udføres en kontakt!";
const char* const kImportTekst =
    "Datakataloget indeholder en importfil. Denne skal indlæses \nfør man kan redigere installationsoplysningerne.";
const char* const kEksportTekst =
    "Der er oprettet en eksportfil.Denne skal afvikles \nfør man kan redigere installationsoplysningerne.";

TEST_F(InstallSheetTest, TheInstallationPageChecksTheNumberAndAsksBeforeOwnDataAreLost)
{
    struct Case {
        const char* tekst;
        int superKarv;
        const char* fil;     // exchange file present, or null
        char egne;           // 'B' an own event, 'O' an own activity, 0 none
        UiAnswer svar;       // the answer to a question
        bool ok;
        const char* besked;  // the box shown, or null
        int fokus;
        int insNr;           // gInsNr afterwards
    };
    // Spaces are dropped, so "1 2" is 12, and 99 is the highest number taken. An exchange file
    // blocks only a change: with imp.dat present, 8 is refused but the old 7 passes. The question
    // comes only when own data would be lost, with one text for events, one for objects and one
    // for the switch to SuperKarv, which asks even when the number stays 7.
    const Case cases[] = {
        {"1 2", 0, nullptr, 0, UiAnswer::Ok, true, nullptr, 0, 12},
        {" 7 ", 0, nullptr, 0, UiAnswer::Ok, true, nullptr, 0, 7},
        {"100", 0, nullptr, 0, UiAnswer::Ok, false, "Installationsnr kan ikke være større end 99.", IDC_INST_INSNR, 7},
        {"99", 0, nullptr, 0, UiAnswer::Ok, true, nullptr, 0, 99},
        {"8", 0, "data/imp.dat", 0, UiAnswer::Ok, false, kImportTekst, IDC_INST_INSNR, 7},
        {"8", 0, "data/imp.dat.gz", 0, UiAnswer::Ok, false, kImportTekst, IDC_INST_INSNR, 7},
        {"8", 0, "data/exp.dat.gz", 0, UiAnswer::Ok, false, kEksportTekst, IDC_INST_INSNR, 7},
        {"7", 0, "data/imp.dat", 0, UiAnswer::Ok, true, nullptr, 0, 7},
        {"8", 0, nullptr, 'B', UiAnswer::Cancel, false, kSpoergNummer, IDC_INST_INSNR, 7},
        {"8", 0, nullptr, 'B', UiAnswer::Ok, true, kSpoergNummer, 0, 8},
        {"8", 0, nullptr, 'O', UiAnswer::Cancel, false, kSpoergObjekter, IDC_INST_INSNR, 7},
        {"7", 1, nullptr, 'B', UiAnswer::Cancel, false, kSpoergSuper, IDC_INST_SUPERKARV, 7},
        {"7", 1, nullptr, 0, UiAnswer::Ok, true, nullptr, 0, 7},
        {"1a", 0, nullptr, 0, UiAnswer::Ok, false, "Installationsnr skal angives med tal.", IDC_INST_INSNR, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tekst) + (c.fil ? c.fil : "") + c.egne);
        // Called by hand so that each row starts from installation 7, empty tables and a fresh
        // record; an accepted row has changed the globals. The folder is the same throughout the
        // test.
        TearDown();
        SetUp();
        if (c.fil) SkrivFileBytes(dir_.File(c.fil), "x");
        if (c.egne == 'B') EgenBegivenhed();
        if (c.egne == 'O') Tab("akti").Ny({{"id", 4711}}, 10);
        ui_.Clear();
        ui_.Answer(c.svar);
        const SideSvar s = Leave(IDD_INST_INSTALLATION, {{IDC_INST_INSNR, c.tekst}}, {{IDC_INST_SUPERKARV, c.superKarv}});
        EXPECT_EQ(s.Ok, c.ok);
        EXPECT_EQ(s.Fokus, c.fokus);
        // The number is taken over when the page is left, before any OK; after a refusal it is
        // still 7.
        EXPECT_EQ(gInsNr, c.insNr);
        const auto boxes = ui_.Boxes();
        if (c.besked) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, c.besked);
            // A question offers OK and Cancel, and Enter presses Cancel, which loses nothing.
            if (std::string(c.besked).rfind("BEMÆRK", 0) == 0) {
                EXPECT_EQ(boxes[0].buttons, UiButtons::OkCancel);
                EXPECT_EQ(boxes[0].dflt, UiAnswer::Cancel);
            }
        } else {
            EXPECT_TRUE(boxes.empty()) << boxes[0].text;
        }
        if (c.ok) {
            // A new number or the switch to SuperKarv sets both flags. Typing " 7 " without the
            // switch is no change and sets neither.
            EXPECT_EQ(R().HentStam, c.insNr != 7 || c.superKarv != 0);
            EXPECT_EQ(R().Reorganiser, c.insNr != 7 || c.superKarv != 0);
            EXPECT_EQ(gSuperKarv, c.superKarv);
        }
        // SetUp does not clear the folder, so a file left here would make the next row's change of
        // number fail.
        if (c.fil) RemoveFile(dir_.File(c.fil));
    }
}

TEST_F(InstallSheetTest, TheSchoolNumberIsRequiredOnTheServerPageAndForOk)
{
    // A blank counts as empty. The page is refused, yet its other fields are taken over: the user
    // name loses its space and the login type becomes 'o'.
    SideSvar s = Leave(IDD_INST_SERVER, {{IDC_INST_SKOLENR, " "}, {IDC_INST_BRUGER, "ny bruger"}}, {{IDC_INST_ORACLE, 1}, {IDC_INST_UNIX, 0}});
    EXPECT_FALSE(s.Ok);
    EXPECT_EQ(s.Fokus, IDC_INST_SKOLENR);
    EXPECT_EQ(Fejl(), std::vector<std::string>{"Skolenr SKAL udfyldes."});
    EXPECT_EQ(R().Bruger, "nybruger");
    EXPECT_EQ(R().LoginType, 'o');
    EXPECT_EQ(ServerPageFocus(R()), IDC_INST_SKOLENR);

    // OK on another page finds the missing number too, and then names the server page as the one
    // to switch to instead of writing.
    s = ApplyPage(IDD_INST_INSTALLATION, R());
    EXPECT_FALSE(s.Ok);
    EXPECT_EQ(s.SkiftTil, IDD_INST_SERVER);
    EXPECT_FALSE(ApplyPage(IDD_INST_SERVER, R()).Ok);
    EXPECT_EQ(LaesFileBytes(dir_.File("ini/karv.ini")), ini_) << "nothing is written";

    // Only the number is given this time. The user and login type come from the record, where the
    // refused attempt left them, and they are the values found in the file below. With the number
    // in place the focus moves on to the user field.
    EXPECT_TRUE(Leave(IDD_INST_SERVER, {{IDC_INST_SKOLENR, "280 012"}}).Ok);
    EXPECT_EQ(ServerPageFocus(R()), IDC_INST_BRUGER);
    EXPECT_TRUE(ApplyPage(IDD_INST_INSTALLATION, R()).Ok);
    EXPECT_EQ(Ini("global", "skolenr"), "280012");
    EXPECT_EQ(Ini("kontakt", "logintype"), "o");
    EXPECT_EQ(Ini("kontakt", "bruger"), "nybruger");
}

TEST_F(InstallSheetTest, ThePeriodPageChecksBothDatesAndAtLeastTwoMonths)
{
    struct Case {
        const char* fra;
        const char* til;
        const char* besked;   // the refusal, or null
        int fokus;
    };
    // The range is judged before the calendar: 2020-08-01 gets the range text, while 20200230 lies
    // within the range and gets the format text. Two months are counted from the day itself, so
    // from 20200801 the end 20200930 is too early and 20201001 is enough, also across a new year.
    // The last row spans 110 calendar years, above the limit of 99.
    const Case cases[] = {
        {"19891231", "19900930", "Startdato skal ligge mellem 19900101 og 20991231.", IDC_INST_FRADATO},
        {"19900101", "19900331", nullptr, 0},
        {"21000101", "21001231", "Startdato skal ligge mellem 19900101 og 20991231.", IDC_INST_FRADATO},
        {"20200230", "20201231", "Startdato skal angives på formatet ÅÅÅÅMMDD (f.eks. 19980701).", IDC_INST_FRADATO},
        {"2020-08-01", "20201231", "Startdato skal ligge mellem 19900101 og 20991231.", IDC_INST_FRADATO},
        {"20200801", "21000101", "Slutdato skal ligge mellem 19900101 og 20991231.", IDC_INST_TILDATO},
        {"20200801", "20201131", "Slutdato skal angives på formatet ÅÅÅÅMMDD (f.eks. 20040701).", IDC_INST_TILDATO},
        {"20200801", "20200801", "Slutdato skal ligge efter startdato.", IDC_INST_TILDATO},
        {"20200801", "20200930", "Skemaet skal mindst dække 2 måneder.", IDC_INST_TILDATO},
        {"20200801", "20201001", nullptr, 0},
        {"20201215", "20210105", "Skemaet skal mindst dække 2 måneder.", IDC_INST_TILDATO},
        {"20201215", "20210215", nullptr, 0},
        {"2020 08 01", "2021 07 31", nullptr, 0},
        {"19900101", "20991231", "Perioden kan højst spænde over 99 kalenderår.", IDC_INST_TILDATO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fra) + "-" + c.til);
        ui_.Clear();
        R().GlFraDato = 0;   // no question about a start moved back
        const SideSvar s = Leave(IDD_INST_PERIODE, {{IDC_INST_FRADATO, c.fra}, {IDC_INST_TILDATO, c.til}});
        EXPECT_EQ(s.Ok, c.besked == nullptr);
        EXPECT_EQ(s.Fokus, c.fokus);
        const auto fejl = Fejl();
        if (c.besked) {
            ASSERT_EQ(fejl.size(), 1u);
            EXPECT_EQ(fejl[0], c.besked);
        } else {
            EXPECT_TRUE(fejl.empty()) << fejl[0];
        }
    }
    // The last row was refused, so the record still holds the dates of the row before it. The
    // order of the last two rows is what gives this check its meaning.
    EXPECT_EQ(R().FraDato, 20200801u);
    EXPECT_EQ(R().TilDato, 20210731u);
}

TEST_F(InstallSheetTest, ThePeriodPageWarnsOfAStartMovedBackAndAnotherEnd)
{
    // An exchange file refuses any change of the dates.
    SkrivFileBytes(dir_.File("data/exp.dat"), "x");
    // Only the end date is changed, yet the focus goes to the start date, the first of the two
    // fields.
    SideSvar s = Leave(IDD_INST_PERIODE, {{IDC_INST_TILDATO, "20250630"}});
    EXPECT_FALSE(s.Ok);
    EXPECT_EQ(s.Fokus, IDC_INST_FRADATO);
    EXPECT_EQ(Fejl(), std::vector<std::string>{kEksportTekst});
    // Removed so that the next change gets past this refusal and reaches the question.
    RemoveFile(dir_.File("data/exp.dat"));

    ui_.Clear();
    // 20240701 lies before the present start 20240801, which brings a question. Cancel refuses the
    // page and leaves the record's start as it was, so the next step has only a new end and gets
    // the information box alone.
    ui_.Answer(UiAnswer::Cancel);
    s = Leave(IDD_INST_PERIODE, {{IDC_INST_FRADATO, "20240701"}});
    EXPECT_FALSE(s.Ok);
    EXPECT_EQ(s.Fokus, IDC_INST_FRADATO);
    ASSERT_EQ(ui_.Boxes().size(), 1u);
    EXPECT_EQ(ui_.Boxes()[0].buttons, UiButtons::OkCancel);
    EXPECT_NE(ui_.Boxes()[0].text.find("hvis startdatoen sættes tilbage,"), std::string::npos);

    ui_.Clear();
    s = Leave(IDD_INST_PERIODE, {{IDC_INST_TILDATO, "20250630"}});
    EXPECT_TRUE(s.Ok);
    ASSERT_EQ(ui_.Boxes().size(), 1u);
    EXPECT_EQ(ui_.Boxes()[0].caption, "Information");
    EXPECT_EQ(ui_.Boxes()[0].icon, UiIcon::Warning);
    EXPECT_EQ(ui_.Boxes()[0].text,
              "BEMÆRK!!!\n\nEfter ændring af datoen skal der herefter oprettes en export\nog kontakt til serveren for "
              "at få stamdata til den nye periode!");
}

TEST_F(InstallSheetTest, TheTimesPageCouplesStartEndAndStandardLessons)
{
    struct Case {
        int felt;
        const char* tekst;
        const char* start;
        const char* slut;
        const char* lekt;
    };
    // The lessons are the length of the day in hours with decimals: 8:00 to 15:24 is 7 hours 24
    // minutes, thus 7,40. A new start or end changes the lessons, and new lessons move the end:
    // 7,5 from 8:00 gives 15:30. For "2500" the end becomes 02:50, and the distance counts without
    // its sign: 5 hours 10 minutes, thus 5,17. A decimal point and a trailing unit are taken as
    // well.
    const Case cases[] = {
        {IDC_INST_SLUTTID, "15:24", "8:00", "15:24", "7,40"},
        {IDC_INST_SLUTTID, "1524", "8:00", "15:24", "7,40"},
        {IDC_INST_STARTTID, "8", "8:00", "16:00", "7,40"},   // unchanged: as typed
        {IDC_INST_STARTTID, "9", "09:00", "16:00", "7,00"},
        {IDC_INST_SLUTTID, "2500", "8:00", "02:50", "5,17"},
        {IDC_INST_STDLEKT, "7,5", "8:00", "15:30", "7,50"},
        {IDC_INST_STDLEKT, "6.5 t", "8:00", "14:30", "6,50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tekst);
        BeginInstallSettings();
        SideFelter f;
        FillPage(IDD_INST_TIDER, R(), f);
        f.Tekst[c.felt] = c.tekst;
        // The field must hold the new text before this call, which reads it and rewrites the
        // fields that depend on it.
        OnTimesFieldLeft(R(), f, c.felt);
        // "8" equals the start already held, so the text stays as typed and the lessons stay 7,40
        // instead of becoming 8,00. The start column of that row is therefore not compared.
        if (c.felt != IDC_INST_STARTTID || std::string(c.tekst) != "8") {
            EXPECT_EQ(f.Tekst[IDC_INST_STARTTID], c.start);
        }
        EXPECT_EQ(f.Tekst[IDC_INST_SLUTTID], c.slut);
        EXPECT_EQ(f.Tekst[IDC_INST_STDLEKT], c.lekt);
    }
}

TEST_F(InstallSheetTest, TheTimesPageRefusesWhatTheDayCannotHold)
{
    struct Case {
        const char* dage;
        const char* timer;
        const char* start;
        const char* slut;
        const char* lekt;
        int fokus;   // 0: accepted
    };
    const char* const kTid = "Starttid må ikke være før end 1:00 og\nStarttid skal være mindre end Sluttid og Sluttid må "
                             "ikke være senere end 23:59.\n";
    // The rows stand on both sides of the limits: 0 and 49 lessons are refused, as are no days and
    // 8 days. One day is refused with 4 lessons but accepted with 5. Minutes from 60 up make a
    // time invalid. The standard lessons may have two decimals and go up to 10, so 7,455 and 10,01
    // fail.
    const Case cases[] = {
        {"5", "0", "8:00", "16:00", "", IDC_INST_ANTALTIMER},
        {"5", "49", "8:00", "16:00", "", IDC_INST_ANTALTIMER},
        {"", "8", "8:00", "16:00", "", IDC_INST_ANTALDAGE},
        {"8", "8", "8:00", "16:00", "", IDC_INST_ANTALDAGE},
        {"1", "4", "8:00", "16:00", "", IDC_INST_ANTALDAGE},
        {"1", "5", "8:00", "16:00", "", 0},
        {"5", "8", "0", "16:00", "", IDC_INST_STARTTID},
        {"5", "8", "8:75", "16:00", "", IDC_INST_STARTTID},
        {"5", "8", "8:00", "16:60", "", IDC_INST_STARTTID},
        {"5", "8", "16:00", "8:00", "", IDC_INST_STARTTID},
        {"5", "8", "8:00", "", "7,455", IDC_INST_STDLEKT},
        {"5", "8", "8:00", "", "7,45", 0},
        {"5", "8", "8:00", "", "10,0", 0},
        {"5", "8", "8:00", "", "10,01", IDC_INST_STDLEKT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dage) + "/" + c.timer + " " + c.start + "-" + c.slut + " " + c.lekt);
        BeginInstallSettings();
        ui_.Clear();
        SideFelter f;
        FillPage(IDD_INST_TIDER, R(), f);
        f.Tekst[IDC_INST_ANTALDAGE] = c.dage;
        f.Tekst[IDC_INST_ANTALTIMER] = c.timer;
        f.Tekst[IDC_INST_STARTTID] = c.start;
        // An empty string in the last two columns means that the field keeps what FillPage put
        // there; it is not a test of an empty field.
        if (*c.slut) f.Tekst[IDC_INST_SLUTTID] = c.slut;
        if (*c.lekt) f.Tekst[IDC_INST_STDLEKT] = c.lekt;
        // Read anew in each round, because an accepted row may have changed the global.
        const int startFoer = gStartTid;
        const SideSvar s = LeavePage(IDD_INST_TIDER, R(), f);
        EXPECT_EQ(s.Ok, c.fokus == 0);
        EXPECT_EQ(s.Fokus, c.fokus);
        // A wrong start, a wrong end and the two in the wrong order share one text, and the focus
        // goes to the start time even when the end is at fault.
        if (c.fokus == IDC_INST_STARTTID) {
            EXPECT_EQ(Fejl(), std::vector<std::string>{kTid});
        }
        if (c.fokus) {
            EXPECT_EQ(gStartTid, startFoer) << "a refused page takes nothing over";
        }
    }
}

TEST_F(InstallSheetTest, OkWritesTheTimesAsDigitsAndEveryValueOnce)
{
    // Puts recorders in place of the menu services for the length of this test, so the calls can
    // be compared with their order.
    ServiceScope<ShellServices> menu([](ShellServices& s) {
        s.EnableMenuCommand = [](int id, bool on) { Kald().push_back("enable " + std::to_string(id) + (on ? " on" : " off")); };
        s.AddExtPostImportMenu = [] { Kald().push_back("add post"); };
        s.AddExtSkemaImportMenu = [] { Kald().push_back("add skema"); };
        s.RemoveMenuCommand = [](int id) { Kald().push_back("remove " + std::to_string(id)); };
    });
    Kald().clear();
    // 8:00 to 15:24 is 7.40 hours, which agrees with the lessons already in the ini file.
    ASSERT_TRUE(Leave(IDD_INST_TIDER, {{IDC_INST_STARTTID, "8:00"}, {IDC_INST_SLUTTID, "15:24"}}).Ok);
    EXPECT_EQ(felter_.Tekst[IDC_INST_STDLEKT], "7,40");
    EXPECT_FLOAT_EQ(gLektionerPrDag, 7.4f);
    ASSERT_TRUE(Leave(IDD_INST_DIVERSE, {}, {{IDC_INST_UNTIS, 1}, {IDC_INST_EXTPOST, 0}, {IDC_INST_EXTSKEMA, 1},
                                             {IDC_INST_NORMSYSTEM, 1}, {IDC_INST_TAELAKTIBOOKING, 0}}).Ok);
    // OK is given on one page, but the values left on the others are written too, as the times and
    // switches below show.
    ASSERT_TRUE(ApplyPage(IDD_INST_INSTALLATION, R()).Ok);

    // Written in the form the start-up reads: 15:24 becomes 1524 and 7.4 lessons become 740.
    EXPECT_EQ(Ini("tider", "starttid"), "800");
    EXPECT_EQ(Ini("tider", "sluttid"), "1524");
    EXPECT_EQ(Ini("tider", "lektionerprdag"), "740");
    EXPECT_EQ(Ini("global", "insnr"), "7");
    EXPECT_EQ(Ini("global", "fradato"), "20240801");
    EXPECT_EQ(Ini("global", "antaldage"), "5");
    EXPECT_EQ(Ini("global", "tælaktibooking"), "nej");
    EXPECT_EQ(Ini("flag", "normsystem"), "1");
    EXPECT_EQ(Ini("menu", "untis"), "ja");
    EXPECT_EQ(Ini("flag", "extpostimport"), "nej");
    EXPECT_EQ(Ini("flag", "extskemaimport"), "ja");
    // The installation number is unchanged, so no new master data are asked for.
    EXPECT_EQ(Ini("global", "hentstam"), "nej");
    // Each of the three switches gives one call: the first on enables its command, the second off
    // removes one, the third on adds one.
    EXPECT_EQ(Kald(), (std::vector<std::string>{"enable 40200 on", "remove 40201", "add skema"}));
    ASSERT_EQ(ui_.MessagesOf(UM_SERVER_LOGOFF).size(), 1u);
    EXPECT_EQ(ui_.MessagesOf(UM_SERVER_LOGOFF)[0].wnd, UiRecorder::Handle(UiTarget::Server));
    EXPECT_TRUE(FileExists(gAutoskeIni));

    // Once per sheet: the other pages' OK writes nothing more.
    const std::string skrevet = LaesFileBytes(dir_.File("ini/karv.ini"));
    // A value that differs from the file makes a second write visible; without it the file would
    // look the same either way.
    R().InsNr = 9;
    ApplyPage(IDD_INST_AUTOSKEMA, R());
    EXPECT_EQ(LaesFileBytes(dir_.File("ini/karv.ini")), skrevet);
    EXPECT_EQ(ui_.MessagesOf(UM_SERVER_LOGOFF).size(), 1u);
}

TEST_F(InstallSheetTest, TheTimetablersFileHasItsDefaultsAndKeepsTheMinutesSwitch)
{
    // The fixture writes no such file, so all values are defaults, in the order of
    // kAutoSkeNoegler.
    const int standard[kAutoSkeAntal] = {3, 7, 2, 0, 1, 35, 6, 3, 3, 4, 6, 1, 1, 3};
    AutoSkeRec r = LaesAutoSkeIni(gAutoskeIni);
    for (int i = 0; i < kAutoSkeAntal; ++i) EXPECT_EQ(r.Vaerdi[i], standard[i]) << kAutoSkeNoegler[i].Noegle;

    // The page holds no control for regn_i_minutter: leaving it keeps the value of the file.
    for (int minutter : {1, 0}) {
        SkrivFileBytes(dir_.File("ini/autoske.ini"), "[global]\r\nregn_i_minutter=" + std::to_string(minutter) + "\r\n");
        BeginInstallSettings();
        ASSERT_TRUE(Leave(IDD_INST_AUTOSKEMA, {{IDC_AUTO_KOERSLER, " 1 0"}}, {{IDC_AUTO_SENE, 9}}).Ok);
        // Calls the writing directly, without ApplyPage and its check of the school number.
        WriteInstallSettings(R());
        r = LaesAutoSkeIni(gAutoskeIni);
        EXPECT_EQ(r.Vaerdi[4], minutter);
        EXPECT_EQ(r.Vaerdi[0], 10);
        EXPECT_EQ(r.Vaerdi[10], 9);
        EXPECT_EQ(IniGetString("straffaktorer", "sene_lektioner", "", gAutoskeIni), "9");
        // The file held one key only, so finding this one shows that unchanged defaults are
        // written out too.
        EXPECT_EQ(IniGetString("global", "lektionsblokke", "", gAutoskeIni), "2");
    }
}

TEST_F(InstallSheetTest, EverySwitchOfTheDiversePageIsWrittenUnderTheKeyTheStartUpReads)
{
    // The globals differ in type, so each is read through a small function that gives an int.
    // Lambdas without captures convert to such plain pointers.
    struct Case {
        int id;
        const char* section;
        const char* key;   // as the file holds it
        int (*value)();
    } cases[] = {
        {IDC_INST_TAELAKTIBOOKING, "global", "tælaktibooking", [] { return int(gTaelAktiBooking); }},
        {IDC_INST_TAELMEDABOOKING, "global", "tælmedabooking", [] { return int(gTaelMedaBooking); }},
        {IDC_INST_TAELSTJERNEAKTI, "global", "tælstjerneakti", [] { return int(gTaelStjerneAkti); }},
        {IDC_INST_TAELSTJERNEMEDA, "global", "tælstjernemeda", [] { return int(gTaelStjerneMeda); }},
        {IDC_INST_AKTISUMPERAAR, "global", "aktisumperaar", [] { return int(gAktiSumPerAar); }},
        {IDC_INST_ANFOSUMPERAAR, "global", "anfosumperaar", [] { return int(gAnfoSumPerAar); }},
        {IDC_INST_SPRINGGANT, "global", "SpringGant", [] { return int(gSpringGant); }},
        {IDC_INST_ELEVSAMMENFALD, "global", "checkelevsammenfald", [] { return int(gCheckElevSammenfald); }},
        {IDC_INST_KALENDER, "global", "kalender", [] { return int(gKalender); }},
        {IDC_INST_FREMMEDFARVE, "farver", "fremmedarkivfarve", [] { return int(gFremmedArkivFarve); }},
        {IDC_INST_MARKERHELLIG, "farver", "markerhellig", [] { return int(gMarkerHellig); }},
        {IDC_INST_NORMSYSTEM, "flag", "normsystem", [] { return gNormsystem; }},
    };
    SettingsScope settings;
    // Each switch the other way than the start-up read it.
    std::vector<int> vendt;
    SideFelter f;
    FillPage(IDD_INST_DIVERSE, R(), f);
    for (const Case& c : cases) {
        // Turning every switch round means that one stored under a wrong key, or not at all, comes
        // back with its old value below. vendt runs parallel to cases.
        vendt.push_back(c.value() ? 0 : 1);
        f.Tal[c.id] = vendt.back();
    }
    ASSERT_TRUE(LeavePage(IDD_INST_DIVERSE, R(), f).Ok);
    ASSERT_TRUE(ApplyPage(IDD_INST_INSTALLATION, R()).Ok);

    // The raw text is searched, so the letter case of SpringGant and the bytes of æ must match
    // exactly.
    const std::string fil = LaesFileBytes(dir_.File("ini/karv.ini"));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // This switch is kept as 1 or 0, the others as ja or nej.
        const bool tal = c.id == IDC_INST_NORMSYSTEM;
        const std::string linje = std::string(c.key) + "=" + (tal ? (vendt[i] ? "1" : "0") : (vendt[i] ? "ja" : "nej"));
        EXPECT_NE(fil.find(linje), std::string::npos) << linje;
    }
    // The start-up reads back what the sheet wrote.
    CancelInstallSettings();
    // The cancel has put the old values back in memory. Checking that first ensures that the
    // values compared after ReadSettings come from the file and are not left over from the page.
    for (size_t i = 0; i < std::size(cases); ++i) ASSERT_NE(cases[i].value(), vendt[i]) << cases[i].key;
    ReadSettings();
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].value(), vendt[i]) << cases[i].key;
}

TEST_F(InstallSheetTest, CancelPutsBackWhatThePagesTookOver)
{
    // Copied before the pages are left, since leaving them overwrites the globals.
    const uint8_t aktiBooking = gTaelAktiBooking, kalender = gKalender;
    ASSERT_TRUE(Leave(IDD_INST_INSTALLATION, {{IDC_INST_INSNR, "12"}}, {{IDC_INST_SUPERKARV, 1}}).Ok);
    ASSERT_TRUE(Leave(IDD_INST_TIDER, {{IDC_INST_STARTTID, "9:00"}, {IDC_INST_STDLEKT, "5,5"}}).Ok);
    ASSERT_TRUE(Leave(IDD_INST_DIVERSE, {}, {{IDC_INST_TAELAKTIBOOKING, !aktiBooking}, {IDC_INST_KALENDER, !kalender}}).Ok);
    // The pages act on the globals at once, so there is something for the cancel to undo.
    EXPECT_EQ(gInsNr, 12);
    EXPECT_EQ(gStartTid, 900);

    // False ends the sheet without OK: the globals return to the snapshot and the ini file keeps
    // its bytes.
    EndInstallSettings(false);
    EXPECT_EQ(gInsNr, 7);
    EXPECT_EQ(gSuperKarv, 0);
    EXPECT_EQ(gStartTid, 800);
    EXPECT_EQ(gSlutTid, 1600);
    EXPECT_FLOAT_EQ(gLektionerPrDag, 7.4f);
    EXPECT_EQ(gTaelAktiBooking, aktiBooking);
    EXPECT_EQ(gKalender, kalender);
    EXPECT_EQ(LaesFileBytes(dir_.File("ini/karv.ini")), ini_);
}

TEST_F(InstallSheetTest, TheStepsAfterOkFollowWhatChanged)
{
    struct Case {
        const char* navn;
        void (*aendr)(InstallSettingsRec&);
        EgneData egne;
        bool slet, reorg, tidsgitter, lukVinduer, genberegn;
    };
    // A changed number deletes only when there are own data, whereas a start moved back deletes
    // even without any. Either date changed gives Reorg; the flag Reorganiser alone does not. New
    // lessons or days rebuild the time grid, and the windows are closed for that only when the
    // period stays. A turned count switch asks for a recalculation of its own unless the period
    // changes as well.
    const Case cases[] = {
        {"nothing", [](InstallSettingsRec&) {}, {5, 0, 9}, false, false, false, false, false},
        {"number with own events", [](InstallSettingsRec& r) { r.Reorganiser = true; }, {5, 0, 0}, true, false, false, false, false},
        {"number without own data", [](InstallSettingsRec& r) { r.Reorganiser = true; }, {0, 0, 0}, false, false, false, false, false},
        {"number with own objects", [](InstallSettingsRec& r) { r.Reorganiser = true; }, {0, 0, 3}, true, false, false, false, false},
        {"start moved back", [](InstallSettingsRec& r) { r.FraDato = 20240701; }, {0, 0, 0}, true, true, false, false, false},
        {"start moved on", [](InstallSettingsRec& r) { r.FraDato = 20240901; }, {0, 0, 0}, false, true, false, false, false},
        {"end", [](InstallSettingsRec& r) { r.TilDato = 20250630; }, {5, 5, 5}, false, true, false, false, false},
        {"lessons per day", [](InstallSettingsRec& r) { r.AntalTimer = 9; }, {5, 5, 5}, false, false, true, true, false},
        {"days and end", [](InstallSettingsRec& r) { r.AntalDage = 6; r.TilDato = 20250630; }, {}, false, true, true, false, false},
        {"count switch", [](InstallSettingsRec& r) { r.GlTael[2] = !r.GlTael[2]; }, {5, 5, 5}, false, false, false, false, true},
        {"count switch and end", [](InstallSettingsRec& r) { r.GlTael[0] = !r.GlTael[0]; r.TilDato = 20250630; }, {}, false, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.navn);
        // A fresh record for each row, so that only the change made by aendr differs from the
        // settings.
        BeginInstallSettings();
        c.aendr(R());
        const ApplySteps t = ChooseApplySteps(R(), c.egne);
        EXPECT_EQ(t.Slet, c.slet);
        EXPECT_EQ(t.Reorg, c.reorg);
        EXPECT_EQ(t.Tidsgitter, c.tidsgitter);
        EXPECT_EQ(t.LukVinduer, c.lukVinduer);
        EXPECT_EQ(t.Genberegn, c.genberegn);
    }
    // Without an installation number the period is only set, never reorganised.
    BeginInstallSettings();
    R().FraDato = 20240701;
    // Set after the record is filled. The start moved back would otherwise give both steps, as the
    // table shows; TearDown's cancel brings the number back.
    gInsNr = 0;
    const ApplySteps t = ChooseApplySteps(R(), {});
    EXPECT_FALSE(t.Slet || t.Reorg);
}

}  // namespace
