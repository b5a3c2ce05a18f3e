// The import in the real program: karv.exe on the export tests' school with an answer of the
// server waiting in data\imp.dat. At the start the answer is applied (its message shown, the
// restore report written); the menu's import (Ctrl+F11) applies the next one under the wait
// dialog; a file that cannot be read stops the program with an error status and leaves the data
// folder as it was.
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "exchange/export_fixture.h"
#include "platform/profile.h"
#include "resources/karv_res.h"
#include "store/loadsave.h"
#include "support/folder_snapshot.h"
#include "support/ui/karvprocess.h"
#include "support/ui/screenshot.h"
#include "school_program.h"

namespace {

bool Until(const std::function<bool()>& f, int ms = 30000)
{
    return Karv::WaitFor([&]() -> HWND { return f() ? GetDesktopWindow() : nullptr; }, ms) != nullptr;
}

class ImportProgram : public SkoleProgram {
protected:
    void Fil(const std::string& tekst) const
    {
        ASSERT_TRUE(WriteWholeFile(dir.File("data\\imp.dat"), tekst.data(), tekst.size()));
    }
    // The next box with the caption: its text, answered with OK.
    static std::string Boks(const Karv& k, const char* caption)
    {
        Box b = k.WaitBox(60000, caption);
        if (!b.hwnd) return "<ingen>";
        Karv::Answer(b, IDOK);
        return b.text;
    }
    // After an import: the question about the school's cancelled activity answered (its events
    // kept), then the import's message read and answered; its text.
    static std::string Besked(const Karv& k)
    {
        const Box aflyst = k.WaitBox(60000, "Skema på aflyst aktivitet");
        if (aflyst.hwnd) Karv::Answer(aflyst, IDCANCEL);
        return Boks(k, "Import besked!");
    }
};

TEST_F(ImportProgram, AWaitingAnswerIsAppliedAtTheStartAndByTheMenusImport)
{
    Fil("X;20240801;0;0\n@message\nHusk mødet kl. 8\n@genfejl\nT2024,9,1,66,0\n@logfil\nserverens log\n");
    Karv k;
    ASSERT_TRUE(k.Start(ProgramArgs(data, prog)));
    ASSERT_TRUE(k.WaitMain());
    EXPECT_NE(Besked(k).find("Husk mødet kl. 8"), std::string::npos);
    HWND main = k.WaitMain();
    ASSERT_TRUE(main);
    ASSERT_TRUE(Karv::Idle(main));
    EXPECT_FALSE(Exists(dir.File("data\\imp.dat")));
    EXPECT_TRUE(Exists(dir.File("log\\genfejl.log")));
    EXPECT_EQ(ReadFileBytes(dir.File("log\\logsrv.txt")), "serverens log\n");
    // The restore report's pane is in the status bar now.
    EXPECT_TRUE(Karv::WaitPainted(main));
    EXPECT_FALSE(SaveWindowPng(main, "karv_main_restore_report").empty());

    // The menu's import: the wait dialog with the import's captions, the message, no report.
    Fil("X;20240801;0;0\n@message\nAnden besked\n");
    PostMessageA(main, WM_COMMAND, IDM_INDLAES_IMPORT, 0);
    const auto venter = [&](const char* titel) {
        return k.FindTop("#32770", [&](HWND h) { return GetDlgItem(h, IDC_VENT_PROGRESS) && Title(h) == titel; });
    };
    EXPECT_TRUE(Karv::WaitFor([&] { return venter("Behandler data..."); }, 60000));
    EXPECT_NE(Besked(k).find("Anden besked"), std::string::npos);
    ASSERT_TRUE(Karv::Idle(main));
    EXPECT_TRUE(Until([&] { return !Exists(dir.File("data\\imp.dat")); }));
    // The restore report of the first answer became the old one.
    EXPECT_TRUE(Exists(dir.File("log\\genfejl.old")));
    EXPECT_TRUE(Karv::WaitPainted(main));
    EXPECT_FALSE(SaveWindowPng(main, "karv_main_after_import").empty());
    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(k.WaitExit(60000), 0);
}

TEST_F(ImportProgram, AFileThatCannotBeReadStopsTheProgramAndChangesNothing)
{
    Fil("G;20240801;20240801;20250731\n@afme\n7;K7;20240801;20250731;Syv\n@inifil\nglobal.importprove=1\n"
        "@fremmed\n!FEJL\n");
    const auto foer = FolderSnapshot(dir.File("data"));
    Karv k;
    ASSERT_TRUE(k.Start(ProgramArgs(data, prog)));
    EXPECT_EQ(Boks(k, "Data fejl"), "Fejl i data import filen! Programmet stopper.\n\nKontakt KARV support.");
    EXPECT_EQ(k.WaitExit(60000), 2);
    EXPECT_FALSE(Exists(dir.File("ini\\karv.lck")));
    EXPECT_EQ(FolderSnapshot(dir.File("data")), foer);
    EXPECT_EQ(IniGetString("global", "importprove", "<ingen>", gIniFil), "<ingen>");

    // The file replaced by a good one: the next start applies it.
    Fil("X;20240801;0;0\n@message\nNu gik det\n");
    Karv igen;
    ASSERT_TRUE(igen.Start(ProgramArgs(data, prog)));
    EXPECT_NE(Besked(igen).find("Nu gik det"), std::string::npos);
    HWND main = igen.WaitMain();
    ASSERT_TRUE(main);
    ASSERT_TRUE(Karv::Idle(main));
    EXPECT_FALSE(Exists(dir.File("data\\imp.dat")));
    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(igen.WaitExit(60000), 0);
}

}  // namespace
