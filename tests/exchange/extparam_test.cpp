// The start of a schedule import: the questions before the run, the parameter dialogs' OK
// rules (order of the checks, every refusal, the keys written only on OK) and the method
// dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "exchange/extparam.h"
#include "platform/files.h"
#include "platform/statescope.h"
#include "resources/karv_res.h"
#include "shell/settings.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/rolleforslag.h"
#include "support/recorder.h"
#include "support/temp_dir.h"

namespace {

// Holds each start of the run as a pair of ugevis and parent window. The fixture hands Optag to
// UntisImportScope, so a case reads here whether StartSkemaImport went on to a run, how often and
// with which ugevis. Being a global, the list keeps its entries until a case clears it.
std::vector<std::pair<uint32_t, UiWnd>> gKald;
void Optag(uint32_t ugevis, UiWnd parent) { gKald.emplace_back(ugevis, parent); }

// gtest constructs the members before it calls SetUp, so the scope objects exist before SetUp
// changes the globals. Members are destroyed in reverse order, so dir must stay first for the
// folder to outlive the others.
class ExtParam : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every slot needs a non-zero id: with a single 0 among them StartSkemaImport shows the
        // box about missing roles and asks nothing.
        std::fill(std::begin(gRolleForslag), std::end(gRolleForslag), 1u);
        gIniFil = dir.File("karv.ini");
        // The closing separator is deliberate. A dialog opened without remembered keys must show
        // this folder without it.
        gProgSti = dir.File("prog/");
        // The period bounds the accepted dates. Week 201731 begins on Monday 31 July 2017, one day
        // too early, and week 201832 begins on 6 August 2018, after the end.
        gFraDato = 20170801;
        gTilDato = 20180731;
        gKald.clear();
    }
    void Filer(const std::vector<std::string>& navne)
    {
        // One byte of content is enough, since the OK checks shown here depend on which files are
        // present and not on what they hold.
        for (const auto& n : navne) SkrivFileBytes(dir.File(n), "x");
    }
    std::string Mappe() const
    {
        // Cuts exactly one character, so dir.Path() must be non-empty and end in its separator for
        // the result to be the bare folder name.
        std::string s = dir.Path();
        s.pop_back();
        return s;
    }
    std::vector<std::string> Tekster() const
    {
        // The texts come in the order shown, so comparing the whole list also catches a missing,
        // an extra or a swapped box. Captions and buttons are checked apart from it.
        std::vector<std::string> v;
        for (const auto& b : ui.Boxes()) v.push_back(b.text);
        return v;
    }

    TempDir dir;
    UiRecorder ui;
    UntisImportScope run{Optag};
    SettingsScope settings_;
    StierScope progSti_;
    PeriodeScope periode_;
    RolleForslagScope roller_;
};

// An ISO year has 53 weeks when 1 January is a Thursday, or a Wednesday in a leap year: 2026 and
// 2020. 2021 begins on a Friday and stops at 52. The values 0 and 53 have no year part and must be
// refused as well.
TEST(ExtParamUge, WeekPartLiesInTheIsoWeeksOfItsYear)
{
    // 2022 ends on a Saturday yet has 52 ISO weeks; 2020 and 2026 have 53.
    const struct {
        uint32_t uge;
        bool gyldig;
    } tilfaelde[] = {{202053, true}, {202653, true}, {202253, false}, {202153, false}, {202252, true},
                     {202201, true}, {202200, false}, {202054, false}, {0, false}, {53, false}};
    for (const auto& c : tilfaelde) EXPECT_EQ(ImportUgeGyldig(c.uge), c.gyldig) << c.uge;
}

// The source name and the import type are checked in every case, also where the last answer is No,
// so they are set whether or not the run starts.
TEST_F(ExtParam, EntryAsksBySourceAndStartsTheRun)
{
    const UiAnswer Ja = UiAnswer::Yes, Nej = UiAnswer::No;
    const struct {
        uint32_t kind;
        // Answers in the order the questions come; they are queued before the call because
        // StartSkemaImport asks while it runs.
        std::vector<UiAnswer> svar;
        const char* kilde;
        // For Untis the first answer picks the type and thereby the meaning of the second. Yes
        // gives kImportUntisDato, and the second answer says go on or stop: Yes, No starts
        // nothing. No keeps kImportUntis, and the second answer picks weekly or interval: No, Yes
        // starts with ugevis 1, and No, No still starts, with ugevis 0.
        uint32_t type;
        size_t spoergsmaal;
        int ugevis;   // -1: the run is not started
    } tilfaelde[] = {
        {kImportTabulex, {Ja}, "Extern", kImportTabulex, 1, 0},
        {kImportTabulex, {Nej}, "Extern", kImportTabulex, 1, -1},
        {kImportLectio, {Ja}, "Lectio", kImportLectio, 1, 0},
        {kImportUntis, {Ja, Ja}, "Untis", kImportUntisDato, 2, 0},
        {kImportUntis, {Ja, Nej}, "Untis", kImportUntisDato, 2, -1},
        {kImportUntis, {Nej, Ja}, "Untis", kImportUntis, 2, 1},
        {kImportUntis, {Nej, Nej}, "Untis", kImportUntis, 2, 0},
    };
    for (const auto& c : tilfaelde) {
        SCOPED_TRACE(c.kind);
        ui.Clear();
        gKald.clear();
        for (UiAnswer a : c.svar) ui.Answer(a);
        StartSkemaImport(c.kind, UiRecorder::Handle(UiTarget::Main));
        EXPECT_EQ(gImportKilde, c.kilde);
        EXPECT_EQ(gImportType, c.type);
        const auto bokse = ui.Boxes();
        // Stops here on a wrong count, so an unscripted extra question is reported as such before
        // its details are compared.
        ASSERT_EQ(bokse.size(), c.spoergsmaal);
        for (const auto& b : bokse) {
            EXPECT_EQ(b.caption, std::string(c.kilde) + "-import");
            EXPECT_EQ(b.buttons, UiButtons::YesNo);
            // No is the default button, so confirming without reading does not start an import.
            EXPECT_EQ(b.dflt, UiAnswer::No);
            EXPECT_EQ(b.icon, UiIcon::Info);
        }
        if (c.ugevis < 0) {
            EXPECT_TRUE(gKald.empty());
        } else {
            ASSERT_EQ(gKald.size(), 1u);
            EXPECT_EQ(gKald[0].first, uint32_t(c.ugevis));
        }
    }
    ui.Clear();
    ui.Answer(UiAnswer::Yes);
    // The call is made without a parent window here, since just the wording matters.
    StartSkemaImport(kImportLectio, nullptr);
    EXPECT_EQ(Tekster()[0],
              "Lectio-skema importeres med angivelse af en frauge og en tiluge.\nSkema filen fra Lectio indeholdende "
              "skemaet, skal hedde skema.txt.\nHvis der skal konverteres navne på klasser, lærere, lokaler eller fag, "
              "skal disse filer navngives:\nklasser.txt, fag.txt, lokaler.txt og lærere.txt.\n\nVil du fortsætte?");
    ui.Clear();
    ui.Answer(UiAnswer::No);
    ui.Answer(UiAnswer::Yes);
    StartSkemaImport(kImportUntis, nullptr);
    // The 75 bytes end one letter into the second line, so the first sentence and its line break
    // are pinned while the long rest is left free, apart from the file name example looked up
    // below.
    EXPECT_EQ(Tekster()[1].substr(0, 75),
              "Untis-skema kan importeres ugevis eller med angivelse af et datointerval.\nI");
    EXPECT_NE(Tekster()[1].find("hedder skema43.txt.\n\n"), std::string::npos);

    // without every role proposal nothing is asked and nothing runs
    gRolleForslag[3] = 0;
    // Answers and boxes from the wording checks above must go first, or the single box expected
    // below would not be the only one.
    ui.Clear();
    gKald.clear();
    StartSkemaImport(kImportTabulex, nullptr);
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].caption, "Roller mangler");
    EXPECT_EQ(ui.Boxes()[0].text,
              "Alle rolleforslag skal være sat for at kunne skemalægge !\n\nDette gøres under System / Roller ");
    EXPECT_TRUE(gKald.empty());
}

// One OK of a parameter dialog: the files in the folder, the texts typed, the answers to its
// questions; what it returns, the boxes shown and the from and to dates set.
struct OkTilfaelde {
    // Shown by SCOPED_TRACE, so a failing row of the long table can be found.
    const char* navn;
    ImportDlg dlg;
    std::vector<std::string> filer;
    // The texts exactly as typed. The week dialog reads uge; the other three read fra and til.
    std::string uge, fra, til;
    std::vector<UiAnswer> svar;
    // The code returned: 1 accepts, 2 means the question about missing conversion files was
    // cancelled, 0 means a required field was empty and comes without a box, and an IDC_ value
    // names the field that was refused.
    int ud;
    std::vector<std::string> bokse;
    // Both stay 0 unless the dialog is accepted. Weeks become Monday to Friday: 201750 to 201802
    // gives 20171211 and 20180112.
    uint32_t fraDato, tilDato;
};

// Each refusal row expects one box even where several things are wrong, and that is what fixes the
// order of the checks.
TEST_F(ExtParam, DialogOkChecksInOrderAndWritesKeysOnlyOnOk)
{
    // These three names are enough to avoid the question about conversion files; a file with
    // teacher names is not required.
    const std::vector<std::string> konv = {"klasser.txt", "fag.txt", "lokaler.txt"};
    // The list is taken by value, so konv itself stays unchanged from row to row.
    auto med = [&](std::vector<std::string> v, const char* n) {
        v.push_back(n);
        return v;
    };
    const UiAnswer Ok = UiAnswer::Ok, Annul = UiAnswer::Cancel;
    // The week dialog checks the week number before any file: 201753 with an empty folder reports
    // just the number. The interval dialog goes the other way, conversion files, then the schedule
    // file, then from, to, their order and the period: "x" and "y" with no files gets as far as
    // the first question. Week 3 is looked up as skema3.txt, without a leading zero. The box about
    // the period refuses whichever button is pressed, as the rows answered with Ok and with Cancel
    // both show.
    const OkTilfaelde tilfaelde[] = {
        // week dialog
        {"uge ok", ImportDlg::UntisUge, med(konv, "skema43.txt"), "201743", "", "", {}, 1, {}, 20171023, 20171027},
        {"uge enciffer", ImportDlg::UntisUge, med(konv, "skema3.txt"), "201803", "", "", {}, 1, {}, 20180115, 20180119},
        {"uge tom", ImportDlg::UntisUge, konv, "", "", "", {}, 0, {}, 0, 0},
        {"uge 53 kort aar", ImportDlg::UntisUge, {}, "201753", "", "", {}, IDC_EXTIMP_UGE, {"Ugenr er ikke valid."}, 0, 0},
        {"uge 0", ImportDlg::UntisUge, {}, "201800", "", "", {}, IDC_EXTIMP_UGE, {"Ugenr er ikke valid."}, 0, 0},
        {"uge tekst", ImportDlg::UntisUge, {}, "2017a3", "", "", {}, IDC_EXTIMP_UGE, {"Ugenr er ikke valid."}, 0, 0},
        {"uge uden konv annuller", ImportDlg::UntisUge, {"skema43.txt"}, "201743", "", "", {Annul}, 2,
         {"Untis konverteringsfilerne ikke fundet.\nVil du fortsætte uden konverteringsfilerne?"}, 0, 0},
        {"uge uden konv ok", ImportDlg::UntisUge, {"skema43.txt"}, "201743", "", "", {Ok}, 1,
         {"Untis konverteringsfilerne ikke fundet.\nVil du fortsætte uden konverteringsfilerne?"}, 20171023, 20171027},
        {"uge fil mangler", ImportDlg::UntisUge, med(konv, "skema.txt"), "201743", "", "", {}, IDC_EXTIMP_STI,
         {"Untis filerne ikke fundet."}, 0, 0},
        {"uge udenfor", ImportDlg::UntisUge, med(konv, "skema31.txt"), "201731", "", "", {Ok}, IDC_EXTIMP_UGE,
         {"Ugen ligger helt eller delvist uden for skemaets periode."}, 0, 0},
        // date interval
        {"dato ok", ImportDlg::UntisInterval, med(konv, "skema.txt"), "", "20171023", "20171103", {}, 1, {}, 20171023,
         20171103},
        {"dato tom", ImportDlg::UntisInterval, med(konv, "skema.txt"), "", "20171023", "", {}, 0, {}, 0, 0},
        {"dato konv foer fil", ImportDlg::UntisInterval, {}, "", "x", "y", {Annul}, 2,
         {"Untis konverteringsfilerne ikke fundet.\nVil du fortsætte uden konverteringsfilerne?"}, 0, 0},
        {"dato fil foer datoer", ImportDlg::UntisInterval, konv, "", "x", "y", {}, IDC_EXTIMP_STI,
         {"Untis skema filen ikke fundet."}, 0, 0},
        {"dato fra", ImportDlg::UntisInterval, med(konv, "skema.txt"), "", "20170231", "y", {}, IDC_EXTIMP_FRA,
         {"Fradato er ikke valid."}, 0, 0},
        {"dato til", ImportDlg::UntisInterval, med(konv, "skema.txt"), "", "20171023", "2017110", {}, IDC_EXTIMP_TIL,
         {"Tildato er ikke valid."}, 0, 0},
        {"dato omvendt", ImportDlg::UntisInterval, med(konv, "skema.txt"), "", "20171103", "20171023", {},
         IDC_EXTIMP_FRA, {"Fradato skal være mindre eller lig Tildato."}, 0, 0},
        {"dato udenfor", ImportDlg::UntisInterval, med(konv, "skema.txt"), "", "20170701", "20171023", {Annul},
         IDC_EXTIMP_FRA, {"Fradato og Tildato skal være inden for skemaets periode."}, 0, 0},
        // weeks of the numbered-event file: no conversion files asked for
        {"lectio ok", ImportDlg::Lectio, {"skema.txt"}, "", "201750", "201802", {}, 1, {}, 20171211, 20180112},
        {"lectio csv", ImportDlg::Lectio, {"skema.csv"}, "", "201750", "201802", {}, IDC_EXTIMP_STI,
         {"Lectio skema filen ikke fundet."}, 0, 0},
        {"lectio dato", ImportDlg::Lectio, {"skema.txt"}, "", "20171023", "201802", {}, IDC_EXTIMP_FRA,
         {"Fradato er ikke valid."}, 0, 0},
        {"lectio omvendt", ImportDlg::Lectio, {"skema.txt"}, "", "201802", "201750", {}, IDC_EXTIMP_FRA,
         {"Fradato skal være mindre eller lig Tildato."}, 0, 0},
        {"lectio samme uge", ImportDlg::Lectio, {"skema.txt"}, "", "201750", "201750", {}, 1, {}, 20171211, 20171215},
        // cycle file
        {"tabulex ok", ImportDlg::Tabulex, {"skema.csv"}, "", "201743", "201745", {}, 1, {}, 20171023, 20171110},
        {"tabulex txt", ImportDlg::Tabulex, {"skema.txt"}, "", "201743", "201745", {}, IDC_EXTIMP_STI,
         {"Extern skema filen ikke fundet."}, 0, 0},
        {"tabulex fra", ImportDlg::Tabulex, {"skema.csv"}, "", "201753", "201745", {}, IDC_EXTIMP_FRA,
         {"Frauge er ikke valid."}, 0, 0},
        {"tabulex til", ImportDlg::Tabulex, {"skema.csv"}, "", "201743", "201799", {}, IDC_EXTIMP_TIL,
         {"Tiluge er ikke valid."}, 0, 0},
        {"tabulex omvendt", ImportDlg::Tabulex, {"skema.csv"}, "", "201745", "201743", {}, IDC_EXTIMP_FRA,
         {"Frauge skal være mindre eller lig Tiluge."}, 0, 0},
        {"tabulex udenfor", ImportDlg::Tabulex, {"skema.csv"}, "", "201743", "201832", {Ok}, IDC_EXTIMP_FRA,
         {"Frauge og Tiluge skal være inden for skemaets periode."}, 0, 0},
    };
    for (const auto& c : tilfaelde) {
        SCOPED_TRACE(c.navn);
        // A folder of its own for each row, so files of an earlier row cannot satisfy a check in
        // this one.
        TempDir mappe;
        for (const auto& n : c.filer) SkrivFileBytes(mappe.File(n), "x");
        // ImportDlgOk takes the first word of its box captions from this global, so it has to fit
        // the dialog.
        gImportKilde = c.dlg == ImportDlg::Lectio ? "Lectio" : c.dlg == ImportDlg::Tabulex ? "Extern" : "Untis";
        // Emptied so that keys written by an earlier accepted row are gone; otherwise the check
        // that a refusal writes nothing would see them.
        SkrivFileBytes(gIniFil, "");
        ui.Clear();
        for (UiAnswer a : c.svar) ui.Answer(a);
        ImportParam p;
        const int ud = ImportDlgOk(c.dlg, {mappe.Path(), c.uge, c.fra, c.til}, &p);
        EXPECT_EQ(ud, c.ud);
        EXPECT_EQ(Tekster(), c.bokse);
        for (const auto& b : ui.Boxes()) EXPECT_EQ(b.caption, gImportKilde + " - Fejl");
        // Compared on refusals too: p must not be left half filled, for instance with a valid from
        // date when the to date is refused.
        EXPECT_EQ(p.FraDato, c.fraDato);
        EXPECT_EQ(p.TilDato, c.tilDato);
        if (ud == 1) {
            EXPECT_EQ(p.Mappe, mappe.Path());
            EXPECT_EQ(SettingText("untis", "filnavn"), mappe.Path());
            if (c.dlg == ImportDlg::UntisUge) {
                // The week dialog stores the week and the dates worked out from it: 201743 also
                // leaves 20171023 and 20171027 for the other dialogs.
                EXPECT_EQ(SettingText("untis", "ugenr"), c.uge);
                EXPECT_EQ(SettingText("untis", "fradato"), std::to_string(c.fraDato));
                EXPECT_EQ(SettingText("untis", "tildato"), std::to_string(c.tilDato));
            } else {
                // Here the typed text is stored, not the date derived from it: for Lectio the key
                // holds 201750, not 20171211.
                EXPECT_EQ(SettingText("untis", "fradato"), c.fra);
                EXPECT_EQ(SettingText("untis", "tildato"), c.til);
            }
        } else {
            // All four keys are looked at, so a refusal that comes late in the checks must not
            // have written the earlier fields.
            for (const char* k : {"filnavn", "fradato", "tildato", "ugenr"}) EXPECT_EQ(SettingText("untis", k), "") << k;
        }
    }
}

// The dialogs share one set of keys, so what one stores another opens with. The steps build on
// each other: the first check needs the keys still unwritten.
TEST_F(ExtParam, DialogsOpenWithTheRememberedKeys)
{
    // nothing remembered: the program folder without its separator
    EXPECT_EQ(ImportDlgStart(ImportDlg::UntisInterval).Sti, dir.File("prog"));

    // the week dialog stores dates; the cycle dialog shows them as their weeks, weeks as typed
    Filer({"klasser.txt", "fag.txt", "lokaler.txt", "skema43.txt"});
    gImportKilde = "Untis";
    ImportParam p;
    // The checks below read what this OK stores, so the test stops if it is refused.
    ASSERT_EQ(ImportDlgOk(ImportDlg::UntisUge, {Mappe(), "201743", "", ""}, &p), 1);
    const ImportFelter uge = ImportDlgStart(ImportDlg::UntisUge);
    EXPECT_EQ(uge.Sti, Mappe());
    EXPECT_EQ(uge.Uge, "201743");
    const ImportFelter dato = ImportDlgStart(ImportDlg::UntisInterval);
    EXPECT_EQ(dato.Fra, "20171023");
    EXPECT_EQ(dato.Til, "20171027");
    // Both stored dates, Monday 20171023 and Friday 20171027, lie in week 43, so the two week
    // fields show the same value.
    const ImportFelter tab = ImportDlgStart(ImportDlg::Tabulex);
    EXPECT_EQ(tab.Fra, "201743");
    EXPECT_EQ(tab.Til, "201743");
    SkrivSettingText("untis", "fradato", "201801");
    SkrivSettingText("untis", "tildato", "20171231");   // Sunday of week 52
    EXPECT_EQ(ImportDlgStart(ImportDlg::Tabulex).Fra, "201801");
    EXPECT_EQ(ImportDlgStart(ImportDlg::Tabulex).Til, "201752");
    // The same key that the cycle dialog turned into 201752 is shown here just as it was stored.
    EXPECT_EQ(ImportDlgStart(ImportDlg::Lectio).Til, "20171231");

    // ugevis matters for kImportUntis, where 1 gives the week dialog and 0 the interval dialog.
    EXPECT_EQ(ImportDlgAf(kImportUntis, 1), ImportDlg::UntisUge);
    EXPECT_EQ(ImportDlgAf(kImportUntis, 0), ImportDlg::UntisInterval);
    EXPECT_EQ(ImportDlgAf(kImportLectio, 0), ImportDlg::Lectio);
    EXPECT_EQ(ImportDlgAf(kImportTabulex, 0), ImportDlg::Tabulex);
    EXPECT_STREQ(ImportFraLabel(ImportDlg::Lectio), "Ugeinterval (ÅÅÅÅUU)");
    EXPECT_STREQ(ImportFraLabel(ImportDlg::Tabulex), "Uge interval: (ÅÅÅÅUU)");
    EXPECT_STREQ(ImportFraLabel(ImportDlg::UntisInterval), "Datointerval: (ÅÅÅÅMMDD)");
}

TEST_F(ExtParam, MethodDialogKeepsTheRadioStatesOnlyOnJa)
{
    EXPECT_EQ(ImportMetodeStart(), IDC_EXTIMP_OVERSKRIV);
    // A starting value that is neither of the two checked below, so a change can be told from a
    // value that was already there.
    gImportMetode = ImportMetode::Dobbelt;
    // Button code 2 cancels: the ticked last radio, Ignorer, must be dropped.
    EXPECT_EQ(ImportMetodeSvar(2, false, false, true), kImportDlgAnnuller);
    EXPECT_NE(gImportMetode, ImportMetode::Ignorer);
    // The same radio states with button code 1 are kept. The first flag stands for Overskriv and
    // the last for Ignorer.
    EXPECT_EQ(ImportMetodeSvar(1, false, false, true), kImportDlgOk);
    EXPECT_EQ(gImportMetode, ImportMetode::Ignorer);
    EXPECT_NE(gImportMetode, ImportMetode::Overskriv);
    EXPECT_EQ(ImportMetodeSvar(1, true, false, false), kImportDlgOk);
    EXPECT_EQ(gImportMetode, ImportMetode::Overskriv);
    EXPECT_NE(gImportMetode, ImportMetode::Ignorer);
}

}  // namespace
