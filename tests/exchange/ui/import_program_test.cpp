// The import in the real program: karv.exe on the export tests' school with an answer of the
// server waiting in data\imp.dat. At the start the answer is applied (its message shown, the
// restore report written); the menu's import (Ctrl+F11) applies the next one under the wait
// dialog, with events, postings, receipts and the report of own events changed by others; a
// file that cannot be read stops the program with an error status and leaves the data
// folder as it was.
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/export_fixture.h"
#include "exchange/exportparts.h"
#include "store/eventrows.h"
#include "platform/profile.h"
#include "resources/karv_res.h"
#include "store/loadsave.h"
#include "support/folder_snapshot.h"
#include "support/ui/karvprocess.h"
#include "support/ui/screenshot.h"
#include "school_program.h"

namespace {

class ImportProgram : public SkoleProgram {
protected:
    void Fil(const std::string& tekst) const
    {
        ASSERT_TRUE(SkrivWholeFile(dir.File("data\\imp.dat"), tekst.data(), tekst.size()));
    }
    // The next box with the caption: its text, answered with OK.
    static std::string Boks(const Karv& k, const char* caption)
    {
        Box b = k.WaitBox(60000, caption);
        if (!b.hwnd) return "<ingen>";
        Karv::Answer(b, IDOK);
        return b.text;
    }
    // After an import: the question about the school's cancelled activity, when it comes,
    // answered (its events kept), then the import's message read and answered; its text.
    static std::string Besked(const Karv& k)
    {
        const Box b = k.WaitBox(60000);
        if (b.caption == "Skema på aflyst aktivitet") {
            Karv::Answer(b, IDCANCEL);
            return Boks(k, "Import besked!");
        }
        if (b.caption != "Import besked!") return "<" + b.caption + "> " + b.text;
        Karv::Answer(b, IDOK);
        return b.text;
    }
};

TEST_F(ImportProgram, AWaitingAnswerIsAppliedAtTheStartAndByTheMenusImport)
{
    Fil("X;20240801;0;0\n@message\nHusk mødet kl. 8\n@genfejl\nT2024,9,1,66,0\n@logfil\nserverens log\n");
    Karv k;
    ASSERT_TRUE(k.Start(Args()));
    ASSERT_TRUE(k.WaitMain());
    EXPECT_NE(Besked(k).find("Husk mødet kl. 8"), std::string::npos);
    HWND main = k.WaitMain();
    ASSERT_TRUE(main);
    ASSERT_TRUE(Karv::Idle(main));
    EXPECT_FALSE(Exists(dir.File("data\\imp.dat")));
    EXPECT_TRUE(Exists(dir.File("log\\genfejl.log")));
    EXPECT_EQ(LaesFileBytes(dir.File("log\\logsrv.txt")), "serverens log\n");
    // The restore report's pane is in the status bar now.
    EXPECT_TRUE(Karv::WaitPainted(main));
    EXPECT_FALSE(GemWindowPng(main, "karv_main_restore_report").empty());

    // The menu's import: the wait dialog with the import's captions, the message, no report.
    Fil("X;20240801;0;0\n@message\nAnden besked\n");
    PostMessageA(main, WM_COMMAND, IDM_INDLAES_IMPORT, 0);
    const auto venter = [&](const char* titel) {
        return k.FindTop("#32770", [&](HWND h) { return GetDlgItem(h, IDC_VENT_PROGRESS) && Title(h) == titel; });
    };
    EXPECT_TRUE(Karv::WaitFor([&] { return venter("Behandler data..."); }, 60000));
    EXPECT_NE(Besked(k).find("Anden besked"), std::string::npos);
    ASSERT_TRUE(Karv::Idle(main));
    EXPECT_TRUE(WaitUntil([&] { return !Exists(dir.File("data\\imp.dat")); }, 30000));
    // The restore report of the first answer became the old one.
    EXPECT_TRUE(Exists(dir.File("log\\genfejl.old")));
    EXPECT_TRUE(Karv::WaitPainted(main));
    EXPECT_FALSE(GemWindowPng(main, "karv_main_after_import").empty());
    EXPECT_EQ(Close(k, main, 60000), 0);
}

// The width of the restore-error pane of the main window's status bar (0 while it is laid out
// away, -1 when there is none).
int FejlPaneBredde(HWND main)
{
    HWND pane = FindWindowExA(main, nullptr, "GenFejlLogStatusWndClass", nullptr);
    RECT rc;
    if (!pane || !GetWindowRect(pane, &rc)) return -1;
    return rc.right - rc.left;
}

struct TitelSoegning {
    const std::string* tekst;
    HWND fundet;
};

BOOL CALLBACK FindTitel(HWND h, LPARAM lp)
{
    auto* c = reinterpret_cast<TitelSoegning*>(lp);
    if (IsWindowVisible(h) && Title(h).find(*c->tekst) != std::string::npos) {
        c->fundet = h;
        return FALSE;
    }
    return TRUE;
}

// A visible top-level window of any process whose title holds the text (the report opens in
// the system's text viewer, else in the program's own log window).
HWND VinduMedTitel(const std::string& tekst)
{
    TitelSoegning s{&tekst, nullptr};
    EnumWindows(FindTitel, reinterpret_cast<LPARAM>(&s));
    return s.fundet;
}

TEST_F(ImportProgram, TheMenusImportAppliesEventsPostingsAndReceiptsAndReportsWhatOthersChanged)
{
    Karv k;
    ASSERT_TRUE(k.Start(Args()));
    HWND main = k.WaitMain();
    ASSERT_TRUE(main);
    ASSERT_TRUE(Karv::Idle(main));
    EXPECT_EQ(FejlPaneBredde(main), 0);
    // An own new event, an hour posting, the receipt of the school's first new posting (the
    // server's id), the school's known event 555002 moved by someone else, a message and a
    // restore report.
    Fil("X;20240801;0;0\n"
        "@skemabeg\nF5\nA1002\nM3002,7\nL402,1\nU56\nR2\nD20240910\nT777001,900,945,3,1.00,0\n"
        "@timoak\nF5\nA1001\nM3001\nTk,777101,20240920,150\n"
        "@B+\n2024,9,1,0,888001\n"
        "@andretskema\nA1001\nM3001,7\nL402,1\nU55\nR2\nD20240911\nT555002,800,845,2,1.00,0,XY,20240910101500\n"
        "@message\nSe rapporten\n"
        "@genfejl\nT2024,9,1,66,0\n");
    // (The wait dialog's captions are checked by the test above; this small file may pass them
    // too fast to be seen from outside.)
    PostMessageA(main, WM_COMMAND, IDM_INDLAES_IMPORT, 0);
    EXPECT_NE(Besked(k).find("Se rapporten"), std::string::npos);
    // The report of the changed own event.
    HWND rapport = Karv::WaitFor([] { return VinduMedTitel("AndretSkema"); }, 60000);
    if (!rapport) rapport = Karv::WaitFor([] { return VinduMedTitel("Ændret Skema log!"); }, 1000);
    ASSERT_TRUE(rapport);
    EXPECT_FALSE(GemWindowPng(rapport, "karv_import_changed_events_report").empty());
    PostMessageA(rapport, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(rapport); }, 30000));
    ASSERT_TRUE(Karv::Idle(main));
    EXPECT_FALSE(Exists(dir.File("data\\imp.dat")));
    const std::string log = LaesFileBytes(dir.File("log\\AndretSkema.log"));
    EXPECT_NE(log.find("Ændrede skemabegivenheder!"), std::string::npos);
    EXPECT_NE(log.find("XY"), std::string::npos);
    // The restore-error pane is in the status bar.
    EXPECT_TRUE(WaitUntil([&] { return FejlPaneBredde(main) > 0; }, 30000));
    EXPECT_TRUE(Karv::WaitPainted(main));
    EXPECT_FALSE(GemWindowPng(main, "karv_main_import_events").empty());
    EXPECT_EQ(Close(k, main, 60000), 0);

    // What the program saved.
    ASSERT_EQ(LoadAllData(false), 0);
    const auto begivenhed = [](uint32_t id) {
        std::vector<SkeRec> v;
        HverUgeTabel([&](TabData* t, uint32_t) {
            for (uint32_t r = 1; r < t->wRecCnt; ++r) {
                const SkeRec s = LaesBeg(t, r);
                if (s.id == id && (s.Status & 0x40)) v.push_back(s);
            }
        });
        return v;
    };
    const auto ny = begivenhed(777001);
    ASSERT_EQ(ny.size(), 1u);
    EXPECT_EQ(+ny[0].Status, 0x60u);
    const auto flyttet = begivenhed(555002);
    ASSERT_EQ(flyttet.size(), 1u);
    EXPECT_EQ(+flyttet[0].Status, 0x1060u);
    EXPECT_EQ(+flyttet[0].Lektion, 2);
    std::map<uint32_t, TimoakRec> poster;
    HverMaanedTabel([&](TabData* t, uint32_t) {
        TimoakRec p;
        for (uint32_t r = 1; LaesTimoakRow(t, r, &p); ++r)
            if (p.Status & 0x40) poster[p.Dato] = p;
    });
    EXPECT_EQ(+poster[20240920].id, 777101u);
    EXPECT_EQ(+poster[20240920].Timer, 150);
    EXPECT_EQ(+poster[20240915].id, 888001u);
    EXPECT_EQ(+poster[20240915].Status, 0x60u);
}

TEST_F(ImportProgram, AFileThatCannotBeReadStopsTheProgramAndChangesNothing)
{
    Fil("G;20240801;20240801;20250731\n@afme\n7;K7;20240801;20250731;Syv\n@inifil\nglobal.importprove=1\n"
        "@fremmed\n!FEJL\n");
    const auto foer = FolderSnapshot(dir.File("data"));
    Karv k;
    ASSERT_TRUE(k.Start(Args()));
    EXPECT_EQ(Boks(k, "Data fejl"), "Fejl i data import filen! Programmet stopper.\n\nKontakt KARV support.");
    EXPECT_EQ(k.WaitExit(60000), 2);
    EXPECT_FALSE(Exists(dir.File("ini\\karv.lck")));
    EXPECT_EQ(FolderSnapshot(dir.File("data")), foer);
    EXPECT_EQ(IniGetString("global", "importprove", "<ingen>", gIniFil), "<ingen>");

    // The file replaced by a good one: the next start applies it.
    Fil("X;20240801;0;0\n@message\nNu gik det\n");
    Karv igen;
    ASSERT_TRUE(igen.Start(Args()));
    EXPECT_NE(Besked(igen).find("Nu gik det"), std::string::npos);
    HWND main = igen.WaitMain();
    ASSERT_TRUE(main);
    ASSERT_TRUE(Karv::Idle(main));
    EXPECT_FALSE(Exists(dir.File("data\\imp.dat")));
    EXPECT_EQ(Close(igen, main, 60000), 0);
}

}  // namespace
