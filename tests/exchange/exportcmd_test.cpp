// The export command: its refusals in their order, the dialog's presets, the question after
// the file, the undo of an export, and the version check of a waiting export file.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "exchange/exportcmd.h"
#include "exchange/gzipfile.h"
#include "export_fixture.h"
#include "kit/commands.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "shell/menucmds.h"
#include "store/services_shell.h"

namespace {

using Texts = std::vector<std::string>;

// The dialog as the user answers it: opened with its presets, then OK with every box ticked
// (or Cancel).
int gDialoger = 0;
bool gDialogOk = true;
// Replaces the real dialog through the service set in the fixture. It calls the same init, cancel
// and OK functions as the real choices would, so their presets and trace lines are exercised
// without a window.
bool DialogAltValgt(ExportValg* valg)
{
    ++gDialoger;
    ExportDialogInit();
    if (!gDialogOk) {
        ExportDialogCancel();
        return false;
    }
    // The automatic-import field is handed back as gAutoImport already is, so OK sees no change
    // there and leaves that setting unwritten.
    ExportDialogOk(valg, ExportValg{1, 1, 1, 1, gAutoImport});
    return true;
}

// Lets a test run DoExport from start to end: the dialog is answered by DialogAltValgt, and boxes
// and posted messages are read back from the recorder.
class ExportCommand : public ExportTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first. The two globals outlive a single test, so they are put
        // back here; otherwise a dialog count from one test would leak into the next.
        ExportTest::SetUp();
        gDialoger = 0;
        gDialogOk = true;
    }
    // Joins caption and text of the recorded boxes, so one comparison checks their number, order
    // and wording.
    Texts Boxes() const
    {
        Texts v;
        for (const RecordedBox& b : ui.Boxes()) v.push_back(b.caption + ": " + b.text);
        return v;
    }
    // Counts contact messages sent to the server window with both parameters zero; one with
    // another target or a parameter set is not counted, and so fails the expected number.
    size_t Kontakter() const
    {
        size_t n = 0;
        for (const RecordedMsg& m : ui.MessagesOf(UM_SERVER_CONTACT))
            n += m.wnd == UiRecorder::Handle(UiTarget::Server) && m.wparam == 0 && m.lparam == 0;
        return n;
    }
    // An export file of a program version, plain or packed.
    void EksportFil(int version, bool pakket) const
    {
        // The version is the fourth field of the header, followed by the school year's two dates
        // and zero counts. The file holds no events, just the head of an empty section.
        SkrivFileBytes(ExpFil(), "K;J;5;" + std::to_string(version) + ";20240801;20250731;0;0;0;0;0;0\n@S+\n");
        if (pakket) {
            // A failed ASSERT here returns from this helper alone; the calling test is marked as
            // failed but runs on.
            ASSERT_EQ(GzipFile(ExpFil().c_str(), (ExpFil() + ".gz").c_str()), 0);
        }
    }
    // As a member it is constructed before SetUp runs, so the replacement dialog is in place for
    // the whole of a test.
    ServiceScope<ExchangeServices> dialog_{[](ExchangeServices& x) { x.ExportDialog = DialogAltValgt; }};
};

const char* const kImportVenter =
    "Eksport: Datakataloget indeholder en importfil, hvorfor der ikke\nkan eksporteres.\n\nIndlæs først importfilen "
    "og vælg derefter eksport igen.";
// Also serves as the key by which the refusal test picks the expected icon.
const char* const kFindes = "Eksport: Der er allerede oprettet en eksportfil.\nSkal serveren kontaktes?";

TEST_F(ExportCommand, TheRefusalsComeInTheirOrderAndChangeNothing)
{
    // The rows stack several obstacles so that the box tells which check came first. Installation
    // 0 is also locked and has both files waiting, yet the number is what is reported; in the
    // fourth row an import and an export file wait together and the import file wins.
    struct Case {
        const char* hvad;
        int insNr;
        uint8_t laast;
        std::vector<const char*> filer;
        UiAnswer svar;
        const char* boks;
        size_t kontakter;
    } cases[] = {
        {"installation 0", 0, 1, {"imp.dat", "exp.dat"}, UiAnswer::Ok,
         "Eksport: Der kan ikke eksporteres, idet installationsnummeret ikke er korrekt.", 0},
        {"installation 100", 100, 1, {"imp.dat"}, UiAnswer::Ok,
         "Eksport: Der kan ikke eksporteres, idet installationsnummeret ikke er korrekt.", 0},
        {"a read-only copy", 99, 1, {"imp.dat"}, UiAnswer::Ok, "Eksport: Der kan ikke eksporteres fra et låst skema.", 0},
        {"an answer waits", 5, 0, {"imp.dat", "exp.dat"}, UiAnswer::Ok, kImportVenter, 0},
        {"a packed answer waits", 5, 0, {"imp.dat.gz"}, UiAnswer::Ok, kImportVenter, 0},
        {"an export waits: contact", 5, 0, {"exp.dat"}, UiAnswer::Ok, kFindes, 1},
        {"a packed export waits: no contact", 5, 0, {"exp.dat.gz"}, UiAnswer::Cancel, kFindes, 0},
    };
    eksfix::LavSkole();
    const std::string tabeller = Tabeller();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hvad);
        ui.Clear();
        gInsNr = c.insNr;
        gSkemaLaast = c.laast;
        for (const char* f : c.filer) {
            // Export files get a header with version 10000, which the version test below treats as
            // current. The import files are a single byte, as their presence alone is to stop the
            // export.
            if (std::string(f) == "exp.dat.gz") EksportFil(10000, true);
            else if (std::string(f) == "exp.dat") EksportFil(10000, false);
            else SkrivFileBytes(dir.File(std::string("data/") + f), "x");
        }
        // Listed after the case's files are laid out and before the command runs, so a file added,
        // removed or repacked by a refusal shows up as a difference.
        const std::vector<std::string> mappe = ListFolder(dir.File("data"));
        ui.Answer(c.svar);
        DoExport();
        EXPECT_EQ(Boxes(), Texts{c.boks});
        // The waiting export is the one case that asks something; the other boxes merely inform.
        EXPECT_EQ(ui.Boxes()[0].icon, std::string(c.boks) == kFindes ? UiIcon::Question : UiIcon::Info);
        EXPECT_EQ(Kontakter(), c.kontakter);
        EXPECT_EQ(gDialoger, 0);
        EXPECT_EQ(ListFolder(dir.File("data")), mappe);
        EXPECT_EQ(Tabeller(), tabeller);
        // Empties the folder, since a leftover import file would make the next case stop at the
        // wrong check.
        for (const std::string& f : mappe) RemoveFile(dir.File("data/" + f));
    }
}

// OK, then Cancel on the question: the file goes and its marks are undone; OK, then OK: the
// server strip is told and the file stays.
TEST_F(ExportCommand, CancelOnTheContactQuestionUndoesTheExport)
{
    eksfix::SkrivFlag(gIniFil);
    const eksfix::Skole s = eksfix::LavSkole();
    // A second deletion request beside the one in the school's data. Exporting moves such requests
    // from 31 to 32 and from 131 to 132, so finding 31 and 131 below shows that the undo reaches
    // master data too.
    const uint32_t tom = talfix::Ny(gTabDef_akti, gTabData_akti, {{"id", 1010u}, {"Type", "KLAS"}}, 131);
    ui.Answer(UiAnswer::Cancel);
    DoExport();
    EXPECT_EQ(Boxes(), Texts{"Eksport: Eksportfil oprettet. Skal serveren kontaktes?"});
    EXPECT_EQ(ui.Boxes()[0].icon, UiIcon::Question);
    EXPECT_EQ(ui.Boxes()[0].buttons, UiButtons::OkCancel);
    EXPECT_EQ(gDialoger, 1);
    EXPECT_FALSE(FileExists(ExpFil()));
    EXPECT_EQ(Kontakter(), 0u);
    // An export adds 0x10 to the status: 0x40 becomes 0x50 and a deleted 0x68 becomes 0x78. The
    // undo takes that bit away and leaves the rest, so the rows count as unsent again.
    EXPECT_EQ(BegStatus(2, 1), 0x40u) << "0x50 back to 0x40";
    EXPECT_EQ(BegStatus(3, 2), 0x68u) << "0x78 back to 0x68";
    EXPECT_EQ(PostStatus(202409, 1), 0x40);
    EXPECT_EQ(PostStatus(202410, 2), 0x68);
    EXPECT_EQ(GetRecStatus(&gTabData_anfo, s.m9, &gTabDef_anfo), 31);
    EXPECT_EQ(GetRecStatus(&gTabData_akti, tom, &gTabDef_akti), 131);
    EXPECT_EQ(GetRecStatus(&gTabData_ffgrund, 2, &gTabDef_ffgrund), 0x68);
    EXPECT_EQ(GetRecStatus(&gTabData_ffpg, 1, &gTabDef_ffpg), 0x40);

    // The second round starts from the undone state. Had the first file stayed, the box would be
    // the one about an existing export instead.
    ui.Clear();
    ui.Answer(UiAnswer::Ok);
    DoExport();
    EXPECT_EQ(Boxes(), Texts{"Eksport: Eksportfil oprettet. Skal serveren kontaktes?"});
    EXPECT_EQ(Kontakter(), 1u);
    EXPECT_TRUE(FileExists(ExpFil()));
    // The file was kept, so its mark must stay as well; otherwise the same event would go out
    // again.
    EXPECT_EQ(BegStatus(2, 1), 0x50u);
}

TEST_F(ExportCommand, TheStepsAreTracedWhileTraceIsOn)
{
    eksfix::LavSkole();
    gTrace = 1;
    ui.Answer(UiAnswer::Ok);
    DoExport();
    // The expected paths have a backslash before the file name whatever the system, so they are
    // built by hand here.
    const std::string d = gDataSti + "data\\";
    // The log is a text file: its lines end as the system's do.
    std::string log = LaesFileBytes(dir.File("log/STDERR.LOG"));
    log.erase(std::remove(log.begin(), log.end(), '\r'), log.end());
    // Comparing the whole log pins the order of the checks: installation number, locked schedule,
    // import file, export file, and then the dialog. An extra or missing trace line fails the
    // test.
    EXPECT_EQ(log,
              "\nStart Export --------------------------------------------------\n\n"
              "Tjek-KarvNr\nTjek-LastSkema\n"
              "Tjek-szimp+szzipimp " + d + "imp.dat," + d + "imp.dat.gz\n"
              "Tjek-szexp+szzipexp " + d + "exp.dat," + d + "exp.dat.gz\n"
              "ExportDialog\nExportDialog - Init - Done\nExportDialog - IDOK - Init - Done\n"
              "GemGruppeValg\nExport\nSend Kontakt Timer\n"
              "\nSlut  Export --------------------------------------------------\n\n");
}

TEST_F(ExportCommand, TheDialogsPresetsAndWhatOkKeeps)
{
    // Schedule and postings are ticked in each row, and automatic import follows gAutoImport. With
    // "ja" and a night-job answer of 1 the other two are ticked and the master data box is locked;
    // with "Ja" and 0 neither is ticked and the box is free.
    struct Case {
        const char* hentstam;   // null: missing
        int natjob;             // what the night-job check answers; -1: no check
        uint8_t autoImport;
        ExportValg forventet;
        bool laast;
    } cases[] = {
        {"ja", 1, 1, {1, 1, 1, 1, 1}, true},
        {"Ja", 0, 0, {1, 1, 0, 0, 0}, false},
        {nullptr, -1, 1, {1, 1, 0, 0, 1}, false},
    };
    // Static so that the inner lambda can read it without a capture.
    static int natjob;
    // The check must be called with ask false: a call that asks gets -9, a value no row uses.
    ServiceScope<ShellServices> nat([](ShellServices& s) { s.CheckNightJobData = [](bool ask) { return ask ? -9 : natjob; }; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hentstam ? c.hentstam : "no hentstam");
        IniWriteString("global", "hentstam", c.hentstam, gIniFil);
        natjob = c.natjob;
        // Lives for one iteration and removes the check for the row with -1, which shows that the
        // presets cope with a missing service.
        ServiceScope<ShellServices> uden([&](ShellServices& s) {
            if (c.natjob < 0) s.CheckNightJobData = nullptr;
        });
        gAutoImport = c.autoImport;
        const ExportDialogStart start = ExportDialogInit();
        // Compared as int vectors, so a mismatch prints the five values as numbers.
        EXPECT_EQ(std::vector<int>({start.Valg.Skema, start.Valg.Posteringer, start.Valg.FremmedSkema,
                                    start.Valg.AlleStamdata, start.Valg.AutoImport}),
                  std::vector<int>({c.forventet.Skema, c.forventet.Posteringer, c.forventet.FremmedSkema,
                                    c.forventet.AlleStamdata, c.forventet.AutoImport}));
        EXPECT_EQ(start.AlleStamdataLaast, c.laast);
    }
    // OK keeps a changed automatic import in the settings, an unchanged one is not written.
    ExportValg valg{};
    gAutoImport = 1;
    ExportDialogOk(&valg, ExportValg{1, 0, 1, 0, 1});
    // The default "-" comes back because the key does not exist, which proves that nothing was
    // written.
    EXPECT_EQ(IniGetString("kontakt", "autoimport", "-", gIniFil), "-");
    EXPECT_EQ(valg.Posteringer, 0);
    // Going from 1 to 0 is a change, so both the global and the settings file must follow.
    ExportDialogOk(&valg, ExportValg{1, 0, 1, 0, 0});
    EXPECT_EQ(gAutoImport, 0);
    EXPECT_EQ(IniGetString("kontakt", "autoimport", "-", gIniFil), "nej");
}

// A write error: the box names the file and the cause; statuses, hentstam and folder stay.
TEST_F(ExportCommand, AFailedWriteIsToldAndLeavesEverythingAsBefore)
{
    eksfix::SkrivFlag(gIniFil);
    eksfix::LavSkole();
    const std::string tabeller = Tabeller(), ini = LaesFileBytes(gIniFil);
    // Makes the step that puts the finished file in place report failure.
    gReplaceFaultHook = [](const std::string&) { return false; };
    DoExport();
    // Removed before the assertions, because a failing ASSERT leaves the test and would let the
    // hook spoil later writes.
    gReplaceFaultHook = nullptr;
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].caption, "Eksport");
    EXPECT_EQ(ui.Boxes()[0].icon, UiIcon::Warning);
    EXPECT_EQ(ui.Boxes()[0].text, "Eksportfilen kunne ikke skrives, og der er ikke eksporteret noget.\n\n" +
                                      gDataSti + "data\\exp.dat: kan ikke gemmes færdig (ukendt fejl)");
    EXPECT_EQ(Tabeller(), tabeller);
    EXPECT_EQ(LaesFileBytes(gIniFil), ini);
    // Covers temporary files too: neither exp.dat nor a half-finished copy may remain.
    EXPECT_TRUE(ListFolder(dir.File("data")).empty());
}

// The menu's undo of an export that was not sent.
TEST_F(ExportCommand, TheUndoOfAnExportPutsBackItsMarks)
{
    CommandScope kommandoer(true);
    // The undo is reached by its menu id, so the commands must be registered before RunCommand.
    RegisterMainMenuCommands();
    eksfix::LavSkole();
    // Writes the file directly instead of through DoExport, so the first recorded box belongs to
    // the undo.
    ASSERT_EQ(WriteExportFile(), 0);
    ASSERT_EQ(BegStatus(2, 1), 0x50u);
    ui.Answer(UiAnswer::Ok);
    RunCommand(IDM_FORTRYD_EKSPORT, 0, nullptr);
    // The extra parentheses keep the macro from splitting the list at its comma.
    EXPECT_EQ(Boxes(), (Texts{"Fortryd eksport: Ønsker du at fortryde eksport ?",
                              "Fortryd eksport: Eksporten er nu annulleret !"}));
    EXPECT_FALSE(FileExists(ExpFil()));
    EXPECT_EQ(BegStatus(2, 1), 0x40u);
    EXPECT_EQ(BegStatus(3, 2), 0x68u);
}

// A waiting export file of an older version is discarded (packed or not); a current one
// stays as it is, a packed one packed, so that its undo is still refused.
TEST_F(ExportCommand, TheVersionCheckDiscardsOnlyAStaleExport)
{
    const char* const kGammel =
        "FEJL Gammel eksportfil: Der var lavet en eksport med en gammel version og denne er blevet slettet. Lav en ny "
        "eksport inden du kontakter igen!";
    // The limit is 10000: 9999 is discarded with a message, 10000 and 10001 are kept. A header
    // without a version is discarded silently, and in the central edition even 9000 is left alone
    // with result 1.
    struct Case {
        const char* hvad;
        int version;   // 0: no file, -1: a header without a version
        bool pakket;
        uint8_t central;
        int resultat;
        bool plainBagefter, pakketBagefter;
        Texts boxes;
    } cases[] = {
        {"no export file", 0, false, 0, 1, false, false, {}},
        {"current", 10000, false, 0, 1, true, false, {}},
        {"newer", 10001, false, 0, 1, true, false, {}},
        {"older", 9999, false, 0, 0, false, false, {kGammel}},
        {"unreadable version", -1, false, 0, 0, false, false, {}},
        {"packed and current", 10000, true, 0, 1, false, true, {}},
        {"packed and older", 9000, true, 0, 0, false, false, {kGammel}},
        {"older in the central edition", 9000, false, 1, 1, true, false, {}},
    };
    eksfix::LavSkole();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hvad);
        ui.Clear();
        // A real export sets the marks in the tables; its file is then swapped for one with the
        // case's version. Without this step there would be no marks to show whether the check
        // undid them.
        ASSERT_EQ(WriteExportFile(), 0);
        RemoveFile(ExpFil());
        gSuperKarv = c.central;
        if (c.version > 0) EksportFil(c.version, c.pakket);
        // The line ends after three fields, so the version field is missing altogether.
        if (c.version < 0) SkrivFileBytes(ExpFil(), "K;J;5\n");
        EXPECT_EQ(CheckExportVersion(), c.resultat);
        EXPECT_EQ(FileExists(ExpFil()), c.plainBagefter);
        EXPECT_EQ(FileExists(ExpFil() + ".gz"), c.pakketBagefter);
        EXPECT_EQ(Boxes(), c.boxes);
        // A discarded export's marks are undone; a kept one's stay.
        EXPECT_EQ(BegStatus(2, 1), c.resultat == 0 ? 0x40u : 0x50u);
        // Must be cleared before the next round, since the central edition's export writes a
        // header only and marks nothing. The marks of a kept export are also reset, so each case
        // starts alike.
        gSuperKarv = 0;
        ResetExportMarks();
        RemoveFile(ExpFil());
        RemoveFile(ExpFil() + ".gz");
    }
    // A current packed export met by the command: it stays packed, the contact is offered, and
    // the undo is refused because it may be on its way.
    CommandScope kommandoer(true);
    RegisterMainMenuCommands();
    EksportFil(10000, true);
    ui.Clear();
    // Cancel here answers the question about an export that was already waiting. Unlike Cancel
    // after a fresh export, it must not remove the file.
    ui.Answer(UiAnswer::Cancel);
    DoExport();
    RunCommand(IDM_FORTRYD_EKSPORT, 0, nullptr);
    EXPECT_EQ(Boxes(), (Texts{kFindes, "Fortryd eksport: Eksporten er sendt til serveren og kan ikke fortrydes. "
                                       "Kontakt istedet serveren !"}));
    EXPECT_TRUE(FileExists(ExpFil() + ".gz"));
    EXPECT_FALSE(FileExists(ExpFil()));
}

}  // namespace
