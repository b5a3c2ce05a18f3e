/*
 * Checks the status bar without opening a window, through the functions that work out what it
 * shows. LayoutStatusPanes places the panes from right to left and gives the text pane what is
 * left, InsStatusFarve and InsStatusDobbeltklik turn the event counters into a colour and a key
 * state, and small helpers make the pane texts. The last test works with real files in a temporary
 * folder, because the log and export checks look at the disk through paths derived from gDataSti.
 */
#include "shell/statusbar.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/profile.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "store/changes.h"
#include "store/globals.h"
#include "support/temp_dir.h"

namespace {

struct Expect {
    StatusPane pane;
    int x, width;
};

// Takes the panes that should be visible and demands that all others have no width and no height,
// so a pane that appears by mistake fails too. The client is always 1000 by 700 and the bar 20
// high, hence y = 700 - 20 = 680.
void CheckLayout(const StatusBarTilstand& t, std::initializer_list<Expect> shown)
{
    StatusSted s[kStatusPaneAntal];
    LayoutStatusPanes(1000, 700, t, s);
    bool seen[kStatusPaneAntal] = {};
    for (const Expect& e : shown) {
        SCOPED_TRACE(e.pane);
        EXPECT_EQ(s[e.pane].x, e.x);
        EXPECT_EQ(s[e.pane].y, 680);
        EXPECT_EQ(s[e.pane].width, e.width);
        EXPECT_EQ(s[e.pane].height, 20);
        seen[e.pane] = true;
    }
    for (int i = 0; i < kStatusPaneAntal; ++i) {
        if (seen[i]) continue;
        EXPECT_EQ(s[i].width, 0) << i;
        EXPECT_EQ(s[i].height, 0) << i;
    }
}

// The three flags stand for unseen news, the student-plan module and the restore-error log. Each
// pane's x is that of its right neighbour minus its own width: 800 - 24 = 776, 776 - 24 = 752, 752
// - 88 = 664. An extra pane pushes everything to its left further on, and the text pane pays for
// it.
TEST(StatusBar, PanesOfA1000PixelClient)
{
    // Neither news nor restore errors: the text pane gets 1000 - 200 - 24 - 24 - 88 - 48 - 24.
    CheckLayout({false, false, false}, {{kPaneServer, 800, 200},
                                        {kPaneForbindelse, 776, 24},
                                        {kPaneInsStatus, 752, 24},
                                        {kPaneDato, 664, 88},
                                        {kPaneLaas, 616, 48},
                                        {kPaneInsnr, 592, 24},
                                        {kPaneTekst, 0, 592}});
    // Unseen news and log\genfejl.log: the restore-error pane after the event pane, the news
    // pane before the installation number.
    CheckLayout({true, false, true}, {{kPaneServer, 800, 200},
                                      {kPaneForbindelse, 776, 24},
                                      {kPaneInsStatus, 752, 24},
                                      {kPaneGenFejlLog, 728, 24},
                                      {kPaneDato, 640, 88},
                                      {kPaneLaas, 592, 48},
                                      {kPaneInsnr, 568, 24},
                                      {kPaneNyheder, 536, 32},
                                      {kPaneTekst, 0, 536}});
    // The student-plan module adds its contact window and pane.
    CheckLayout({false, true, false}, {{kPaneServer, 800, 200},
                                       {kPaneForbindelse, 776, 24},
                                       {kPaneInsStatus, 752, 24},
                                       {kPaneMvKontakt, 552, 200},
                                       {kPaneMvStatus, 528, 24},
                                       {kPaneDato, 440, 88},
                                       {kPaneLaas, 392, 48},
                                       {kPaneInsnr, 368, 24},
                                       {kPaneTekst, 0, 368}});
    // Too narrow a window leaves the text pane no width, never a negative one.
    StatusSted s[kStatusPaneAntal];
    // With all three flags set the fixed panes take 688 pixels, so 300 - 688 would give -388
    // without the limit at 0.
    LayoutStatusPanes(300, 100, {true, true, true}, s);
    EXPECT_EQ(s[kPaneTekst].width, 0);
}

TEST(StatusBar, TheEventStateColourInItsOrder)
{
    using Set = void (*)(AendringTalRec&);
    // The cases go down by rank. Errors give 14, before everything else; an export file or
    // anything sent gives 20, even with new events waiting; new, deleted or changed items alone
    // give 22. The student-plan counters leave the pane invisible.
    struct Case {
        const char* what;
        Set set;
        bool exportFile;
        int colour;
    } cases[] = {
        {"nothing", [](AendringTalRec&) {}, false, kInsStatusUsynlig},
        {"server errors beat a waiting export file",
         [](AendringTalRec& a) { a.FejlBeg = 1, a.SendtBeg = 2, a.NyBeg = 3; }, true, 14},
        {"posting errors", [](AendringTalRec& a) { a.FejlPost = 1; }, false, 14},
        {"the export file", [](AendringTalRec& a) { a.NyBeg = 5; }, true, 20},
        {"sent events", [](AendringTalRec& a) { a.SendtBeg = 1, a.NyBeg = 1; }, false, 20},
        {"sent deletions of postings", [](AendringTalRec& a) { a.SletSendtPost = 1; }, false, 20},
        {"new events", [](AendringTalRec& a) { a.NyBeg = 1; }, false, 22},
        {"deleted postings", [](AendringTalRec& a) { a.SletPost = 1; }, false, 22},
        {"plan changes", [](AendringTalRec& a) { a.PlanAendr = 1; }, false, 22},
        {"student-plan counters do not count", [](AendringTalRec& a) { a.MvForsoeg = 3, a.MvFejl = 2; }, false,
         kInsStatusUsynlig},
    };
    for (const Case& c : cases) {
        // All counters start at zero, so each case sets only those it is about.
        AendringTalRec a{};
        c.set(a);
        EXPECT_EQ(InsStatusFarve(a, c.exportFile), c.colour) << c.what;
    }

    struct Key {
        Set set;
        bool shift, ctrl;
    } keys[] = {{[](AendringTalRec& a) { a.FejlBeg = 1, a.FejlPost = 1; }, false, true},
                {[](AendringTalRec& a) { a.FejlPost = 1; }, true, false},
                {[](AendringTalRec& a) { a.NyBeg = 1; }, false, false}};
    for (const Key& k : keys) {
        AendringTalRec a{};
        k.set(a);
        // Server errors ask for Ctrl and win over posting errors, which ask for Shift when they
        // stand alone. Without errors neither key is set.
        const InsStatusTast t = InsStatusDobbeltklik(a);
        EXPECT_EQ(t.shift, k.shift);
        EXPECT_EQ(t.ctrl, k.ctrl);
    }
}

TEST(StatusBar, PaneTexts)
{
    EXPECT_EQ(InsnrTekst(7), " 7");
    EXPECT_EQ(InsnrTekst(42), "42");
    struct Case {
        bool super, locked;
        const char* text;
        bool red;
    } locks[] = {{false, false, "ÅBENT", false}, {false, true, "LÅST ", true}, {true, true, "SUPER", false},
                 {true, false, "SUPER", false}};
    // The central edition shows SUPER whether locked or not, and never in red. "LÅST " carries a
    // blank so that all three texts are five characters long.
    for (const Case& c : locks) {
        const LaasVisning v = LaasTekst(c.super, c.locked);
        EXPECT_STREQ(v.tekst, c.text);
        EXPECT_EQ(v.roed, c.red);
    }
    // The date is a yyyymmdd integer and is turned round to day-month-year, with the leading zeros
    // kept.
    EXPECT_EQ(DatoPaneTekst(20240305), "05-03-2024");
    EXPECT_EQ(DatoPaneTekst(19991231), "31-12-1999");
    EXPECT_STREQ(PaneStatusTekst(kPaneInsnr), "Viser installationsnummeret på denne KARV.");
    EXPECT_STREQ(PaneTooltip(kPaneDato), "KARV dato. Dobbeltklik for dagsdato (Ctrl+Shft+D).");
    // The text pane has no tooltip, so callers must be ready for a null pointer.
    EXPECT_EQ(PaneTooltip(kPaneTekst), nullptr);

    EXPECT_EQ(MvStatusFrame(2, true), 0);
    EXPECT_EQ(MvStatusFrame(0, true), 1);
    EXPECT_EQ(MvStatusFrame(0, false), 3);
}

TEST(StatusBar, LogFilesAndTheImportLogSeen)
{
    TempDir dir;
    const StierScope savedPaths;
    const StateScope<gIniFil> savedIni;
    const StateScope<gSkemaLaast> savedLocked;
    const StateScope<gLogOk> savedOk;
    gDataSti = dir.Path();
    // Must come after gDataSti is set, since the log and export paths are built from it.
    SetupFilePaths();
    gIniFil = dir.File("karv.ini");
    ASSERT_TRUE(CreateFolder(dir.File("log")));
    ASSERT_TRUE(CreateFolder(dir.File("data")));

    EXPECT_FALSE(GenFejlLogExists());
    // A missing import log counts as empty, just like the file of zero bytes below; a single byte
    // is enough to change the answer.
    EXPECT_TRUE(IsImportLogEmpty());
    EXPECT_FALSE(EksportFilFindes());
    SkrivFileBytes(dir.File("log/import.log"), "");
    EXPECT_TRUE(IsImportLogEmpty());
    SkrivFileBytes(dir.File("log/import.log"), "x");
    EXPECT_FALSE(IsImportLogEmpty());
    SkrivFileBytes(dir.File("log/genfejl.log"), "");
    // Here existence alone decides: the file is empty and still counts, unlike the import log.
    EXPECT_TRUE(GenFejlLogExists());
    SkrivFileBytes(dir.File("data/exp.dat.gz"), "gz");
    EXPECT_TRUE(EksportFilFindes());

    // A read-only copy does not write the key, but the log counts as seen.
    gSkemaLaast = 1;
    gLogOk = 0;
    SetLogOk();
    EXPECT_EQ(gLogOk, 1);
    // The settings file did not exist before the call, so its absence proves that nothing was
    // written.
    EXPECT_FALSE(FileExists(gIniFil));
    gSkemaLaast = 0;
    // gLogOk is already 1 from the call before, and the key must be written all the same.
    SetLogOk();
    EXPECT_EQ(IniGetString("global", "logok", "", gIniFil), "ja");
}

}  // namespace
