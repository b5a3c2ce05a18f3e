/*
 * Runs the main menu's commands through CommandAvailable and RunCommand and compares the boxes,
 * broadcasts, files and opened windows that result. The fixture registers the commands on the
 * shared fake desk and keeps one fake window open, so that a rebuild broadcast has a receiver.
 * Services are swapped in with ServiceScope, while globals such as gSkemaLaast are set directly in
 * the test bodies. Boxes and messages pile up in the recorder until rec.Clear(), so a test either
 * clears between steps or expects the whole sequence. IsWebAddress is checked separately, without
 * the desk.
 */
#include "shell/menucmds.h"

#include "maindesk.h"
#include "shell/webpage.h"
#include "stafftime/bogfoering.h"
#include "store/services_windows.h"

namespace {

struct MenuCommands : MainDesk {
    void SetUp() override
    {
        MainDesk::SetUp();
        RegisterMainMenuCommands();
        work = OpenFake(IDM_AKTI_UGE);   // receives the broadcasts
    }
    // Counts since the last rec.Clear(); with the one fake window open, a single broadcast gives
    // 1.
    size_t Rebuilds() const { return rec.MessagesOf(UM_DATA_REBUILD).size(); }
    UiWnd work = nullptr;
};

TEST_F(MenuCommands, TheSupportRepairsAskFirstAndCancelChangesNothing)
{
    // The box string is compared whole, so the title before the colon has to match as well as the
    // question.
    struct Case {
        int id;
        std::string box;
    } cases[] = {
        {IDM_REETABLER_LAAST_PERIODE, "Låst periode: Vil du reetablere låst periode ?"},
        {IDM_REETABLER_FRAVAERS_SLETNINGER, "Fravær: Vil du reetablere sletninger med fraværsregistreringer ?"},
        {IDM_SLET_EGEN_KONFLIKT, "Egen konflikt: Vil du slette begivenheder og posteringer hvor du har konflikt med dig selv ?"},
        {IDM_KOMPRIMER_BEG_POST, "Komprimering: Vil du komprimere begivenheder og posteringer ?"},
        {IDM_GENDAN_AAKREL, "Gendan anfo/akti: Vil du gendanne alle medarbejder/aktivitets relationerne?\nBemærk at kun "
                            "de relationer der findes timer på vil blive gendannet !"},
        {IDM_SLET_FEJL72, "Delete fejl: Vil du slette begivenheder med fejl 72 (Delete fejl i Oracle)?"},
        {IDM_SLET_FEJL62, "Ikke ejer: Vil du slette begivenheder, som ikke ejes af inst. (Fejl 62)?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Both answers must meet the same single question, and only Ok may go on to the rebuild.
        // For one id the expected counts are therefore 0 after Cancel and 1 after Ok.
        for (UiAnswer a : {UiAnswer::Cancel, UiAnswer::Ok}) {
            rec.Clear();
            // Queued before the command runs, because the question is asked and answered inside
            // RunCommand.
            rec.Answer(a);
            EXPECT_TRUE(CommandAvailable(c.id));
            RunCommand(c.id, 0, nullptr);
            EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.box});
            EXPECT_EQ(rec.Boxes()[0].buttons, UiButtons::OkCancel);
            EXPECT_EQ(Rebuilds(), a == UiAnswer::Ok ? 1u : 0u);
        }
    }
}

TEST_F(MenuCommands, UndoOfAnExportIsRefusedOnceSentOrAnsweredAndAsksWithCancelAsDefault)
{
    {
        // The block limits the missing service to this one check.
        ServiceScope<ExchangeServices> uden([](ExchangeServices& x) { x.ResetExportMarks = nullptr; });
        EXPECT_FALSE(CommandAvailable(IDM_FORTRYD_EKSPORT));   // without the exchange's marks
    }
    // A static can be used by the lambda below without a capture. It keeps its value if the test
    // runs again in the same process, hence the separate assignment of 0.
    static int resets;
    resets = 0;
    ServiceScope<ExchangeServices> marks([](ExchangeServices& x) { x.ResetExportMarks = [] { ++resets; }; });
    EXPECT_TRUE(CommandAvailable(IDM_FORTRYD_EKSPORT));
    const std::string exp = dir.File("data/exp.dat");
    // The first three cases queue Ok and are still refused, since a file beside the export decides
    // before any question is put. With data/exp.dat.gz present, for example, the only box is the
    // refusal, exp.dat stays and resets remains 0. Without such a file the answer decides, and Ok
    // adds a second box that confirms the undo.
    struct Case {
        const char* file;   // besides the export file
        UiAnswer answer;
        std::vector<std::string> boxes;
        bool undone;
    } cases[] = {
        {"data/exp.dat.gz", UiAnswer::Ok,
         {"Fortryd eksport: Eksporten er sendt til serveren og kan ikke fortrydes. Kontakt istedet serveren !"}, false},
        {"data/imp.dat", UiAnswer::Ok,
         {"Fortryd eksport: Import filen er modtaget, men ikke indlæst. Istedet indlæs import filen (Ctrl + F11) !"},
         false},
        {"data/imp.dat.gz", UiAnswer::Ok,
         {"Fortryd eksport: Import filen er modtaget, men ikke indlæst. Istedet indlæs import filen (Ctrl + F11) !"},
         false},
        {nullptr, UiAnswer::Cancel, {"Fortryd eksport: Ønsker du at fortryde eksport ?"}, false},
        {nullptr, UiAnswer::Ok,
         {"Fortryd eksport: Ønsker du at fortryde eksport ?", "Fortryd eksport: Eksporten er nu annulleret !"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "alone");
        rec.Clear();
        resets = 0;
        // Written anew each round, because a successful undo deletes it and the check after the
        // command needs it to have existed.
        SkrivFileBytes(exp, "export");
        if (c.file) SkrivFileBytes(dir.File(c.file), "x");
        rec.Answer(c.answer);
        RunCommand(IDM_FORTRYD_EKSPORT, 0, nullptr);
        EXPECT_EQ(BoxTexts(), c.boxes);
        EXPECT_EQ(FileExists(exp), !c.undone);
        EXPECT_EQ(resets, c.undone ? 1 : 0);
        EXPECT_EQ(Rebuilds(), c.undone ? 1u : 0u);
        if (c.file) {
            // A refusal is a warning. In the other branch the first box is the question, also when
            // a confirmation follows it, and its default must be Cancel.
            EXPECT_EQ(rec.Boxes()[0].icon, UiIcon::Warning);
        } else {
            EXPECT_EQ(rec.Boxes()[0].dflt, UiAnswer::Cancel);
        }
        // Left in place, this file would also be there for the next case, and the refusal could no
        // longer be tied to one file.
        if (c.file) RemoveFile(dir.File(c.file));
    }
}

TEST_F(MenuCommands, OldObjectsAreRefusedInALockedOrCentralCopyAndDeletedAfterTheQuestion)
{
    // The locked copy and the central copy are set one at a time, so each refusal has one cause.
    // The recorder is not cleared in between, which is why both texts are expected together and in
    // this order.
    gSkemaLaast = 1;
    // Offered although no counting service is connected: in a locked copy the command stays in the
    // menu and explains its refusal when chosen. With both flags back at 0 it is no longer
    // available.
    EXPECT_TRUE(CommandAvailable(IDM_SLET_GAMLE));
    RunCommand(IDM_SLET_GAMLE, 0, nullptr);
    gSkemaLaast = 0;
    gSuperKarv = 1;
    RunCommand(IDM_SLET_GAMLE, 0, nullptr);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Sletning: Der kan ikke slettes i et låst skema",
                                                    "Sletning: Der kan ikke slettes i et SuperKarv-skema"}));
    gSuperKarv = 0;
    EXPECT_FALSE(CommandAvailable(IDM_SLET_GAMLE));   // the counts are not connected

    static long counts[2];
    static std::string deleted;
    deleted.clear();
    ServiceScope<ObjectWindowServices> objects([](ObjectWindowServices& p) {
        // The comparison serves as the index: 'M' reads counts[1], and any other kind, here 'K',
        // reads counts[0].
        p.CountOldObjects = [](char kind) { return counts[kind == 'M']; };
        p.DeleteOldObjects = [](char kind) { deleted += kind; };
    });
    counts[0] = counts[1] = 0;
    rec.Clear();
    RunCommand(IDM_SLET_GAMLE, 0, nullptr);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Sletning: Der er ingen objekter som ligger før skemaperioden"});
    // Two different numbers, so that exchanged kinds would show in the question: 3 belongs to the
    // activities and 1 to the employees.
    counts[0] = 3;
    counts[1] = 1;
    for (UiAnswer a : {UiAnswer::Cancel, UiAnswer::Ok}) {
        rec.Clear();
        rec.Answer(a);
        RunCommand(IDM_SLET_GAMLE, 0, nullptr);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Sletning: Skal de 3 aktiviteter og de 1 medarbejdere der "
                                                       "ligger før skemaperioden slettes ?"});
    }
    // Checked after both rounds: Cancel added nothing, and Ok deleted each kind once, 'K' before
    // 'M'. A deletion on Cancel would have given "KMKM".
    EXPECT_EQ(deleted, "KM");
}

TEST_F(MenuCommands, CompactingWaitsForTheReceiptsAndTheResendForTheExportFile)
{
    // The refusals of a read-only copy for the own screen layouts.
    gSkemaLaast = 1;
    // As with the deletion of old objects, the entries stay available in a locked copy only to
    // give their refusal; once the lock is lifted, the first of them is unavailable here.
    for (int id : {IDM_EGET_VINDUE_TILFOEJ, IDM_EGET_VINDUE_OMDOEB, IDM_EGET_VINDUE_SLET}) {
        EXPECT_TRUE(CommandAvailable(id));
        RunCommand(id, 0, nullptr);
    }
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                              "Opret vindue: Der kan ikke oprettes egne vinduer i et låst skema",
                              "Rediger vindue: Der kan ikke redigeres i egne vinduer i et låst skema",
                              "Slet vindue: Der kan ikke slettes i egne vinduer i et låst skema"}));
    gSkemaLaast = 0;
    EXPECT_FALSE(CommandAvailable(IDM_EGET_VINDUE_TILFOEJ));

    // Without an export file the check lets the resend through. The packed file alone, with no
    // data/exp.dat written here, is enough to block it.
    EXPECT_FALSE(GensendBlockedByExport());
    SkrivFileBytes(dir.File("data/exp.dat.gz"), "x");
    // Removes the three layout refusals, which would otherwise stand before the resend's box.
    rec.Clear();
    EXPECT_TRUE(GensendBlockedByExport());
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Fejl: Der er oprettet en eksportfil, denne skal afvikles eller "
                                                   "fortrydes før gensend kan køres!"});
}

TEST_F(MenuCommands, WindowCommandsAreOfferedWhenTheirWindowIsConnected)
{
    EXPECT_FALSE(CommandAvailable(IDM_AKTI_UGE));
    EXPECT_FALSE(CommandAvailable(IDM_TAST_F5));
    EXPECT_FALSE(CommandAvailable(IDM_BEGIVENHED_KANT));
    RegisterFakeOpeners({IDM_AKTI_UGE, IDM_AKTI_POSTERING});
    RegisterFakeSpecials({IDM_BEGIVENHED_KANT});
    RegisterFakeSingles({IDM_STAMDATA});
    // The modules' rows of these windows (the fakes stay their makers).
    RegisterWindowRows({FloatingWindow(IDM_AKTI_UGE, {}), FloatingWindow(IDM_AKTI_POSTERING, {}, BogVinduerTilbudt),
                        DockedWindow(IDM_BEGIVENHED_KANT, {}), SingleWindow(IDM_STAMDATA, {})});
    // Some of these ids have no row of their own above: IDM_TAST_F5 and IDM_TAST_F12 depend on the
    // windows in their sets, and IDM_STAM_MEDA on the single window IDM_STAMDATA.
    for (int id : {IDM_AKTI_UGE, IDM_TAST_F5, IDM_BEGIVENHED_KANT, IDM_STAM_MEDA, IDM_AKTI_POSTERING, IDM_TAST_F12,
                   IDM_ARRANGER_KASKADE, IDM_HJAELP_INDHOLD})
        EXPECT_TRUE(CommandAvailable(id)) << id;
    // The posting window's row carries the condition BogVinduerTilbudt, so this flag withdraws its
    // entry although the opener is still registered. The F12 entry goes with it.
    gVinduerPost = 0;
    EXPECT_FALSE(CommandAvailable(IDM_AKTI_POSTERING));
    EXPECT_FALSE(CommandAvailable(IDM_TAST_F12));
    // The entry of a window opens it; the entry of its key opens its set.
    RunCommand(IDM_AKTI_UGE, 0, nullptr);
    RunCommand(IDM_TAST_F5, 0, nullptr);
    RunCommand(IDM_STAM_MEDA, 0, nullptr);
    // IDM_AKTI_UGE appears twice, once from its own entry and once from the F5 set; the employee
    // entry opens the shared master-data window, with mode 'M' telling which entry was used.
    EXPECT_EQ(OpenedIds(), (std::vector<int>{IDM_AKTI_UGE, IDM_AKTI_UGE, IDM_STAMDATA}));
    EXPECT_EQ(opened.back().mode, 'M');
    // The master data close again from any of the three entries.
    RunCommand(IDM_STAM_LOKA, 0, nullptr);
    EXPECT_EQ(FindWndById(IDM_STAMDATA), nullptr);
}

TEST_F(MenuCommands, TheWebPagesOpenOnlyHttpAddresses)
{
    // A file address from the settings must not reach the browser: it is logged as an error and no
    // page is recorded. No help page is set here, so the help entry falls back on its built-in
    // address.
    SkrivFileBytes(gIniFil, "[kontakt]\ntornelplus=file:///c:/windows/system32/calc.exe\n");
    RunCommand(IDM_TORNELPLUS, 0, nullptr);
    RunCommand(IDM_HJAELP_INDHOLD, 0, nullptr);
    EXPECT_EQ(rec.WebPages(), std::vector<std::string>{"https://www.karv-skema.dk/karv-hjaelp"});
    const std::string log = LaesFileBytes(dir.File("log/karv.log"));
    EXPECT_NE(log.find("** Fejl: \"file:///c:/windows/system32/calc.exe\" er ikke en http- eller https-adresse"),
              std::string::npos);
    SkrivFileBytes(gIniFil, "[kontakt]\ntornelplus=https://admin.example.org/side?a=1\nhjaelpside=http://help.example.org\n");
    RunCommand(IDM_TORNELPLUS, 0, nullptr);
    RunCommand(IDM_HJAELP, 0, nullptr);
    // The list still starts with the page from the first round, because the recorder was not
    // cleared.
    EXPECT_EQ(rec.WebPages(), (std::vector<std::string>{"https://www.karv-skema.dk/karv-hjaelp",
                                                        "https://admin.example.org/side?a=1",
                                                        "http://help.example.org"}));
    // The news entry needs a news address.
    EXPECT_FALSE(CommandAvailable(IDM_NYHEDER));
    // The entry's availability follows the global directly, without registering the commands
    // again.
    gNyhedsAdresse = "https://nyheder.example.org/n";
    EXPECT_TRUE(CommandAvailable(IDM_NYHEDER));
    RunCommand(IDM_NYHEDER, 0, nullptr);
    EXPECT_EQ(rec.WebPages().back(), gNyhedsAdresse);
    gNyhedsAdresse.clear();
}

TEST(WebAddress, OnlyHttpAndHttpsWithAHostAndNoBlanks)
{
    struct Case {
        const char* address;
        bool ok;
    } cases[] = {
        {"http://karv.example.org", true},
        {"HTTPS://karv.example.org/a/b?c=d#e", true},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"http:/karv.example.org", false},
        {"ftp://karv.example.org", false},
        {"file:///c:/windows/calc.exe", false},
        {"C:\\Windows\\System32\\calc.exe", false},
        {"calc.exe", false},
        {"", false},
        {"https://karv.example.org/a b", false},
        {"https://karv.example.org\n/x", false},
        {" https://karv.example.org", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsWebAddress(c.address), c.ok) << c.address;
}

}  // namespace
