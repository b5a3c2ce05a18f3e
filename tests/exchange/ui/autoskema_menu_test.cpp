// The automatic timetabler's answer and the program's own main menu: the answer's entry is
// offered while an answer waits, the import run from the menu greys it and offers the log of
// unplaced entries.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "kit/commands.h"
#include "platform/files.h"
#include "resources/karv_res.h"
#include "shell/menucmds.h"
#include "shell/menusetup.h"
#include "store/services_shell.h"
#include "shell/settings.h"
#include "shell/ui/mainwnd.h"
#include "shell/ui/mainwnd_fixture.h"
#include "shell/ui/menus.h"
#include "shell/ui/wndclasses.h"
#include "store/globals.h"
#include "support/recorder.h"
#include "support/temp_dir.h"

namespace {

std::string gVist;

bool Tilbudt(UINT id) { return !(GetMenuState(GetMenu(gHwndMain), id, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)); }

TEST(AutoskemaMenu, TheImportGreysItsEntryAndOffersTheLog)
{
    TempDir dir;
    ASSERT_TRUE(CreateFolder(dir.File("data")));
    ASSERT_TRUE(CreateFolder(dir.File("log")));
    const StierScope dataSti;
    const StateScope<gPlanModul> planModul;
    gDataSti = dir.Path();
    gPlanModul = 1;   // the entries are in the planning menu
    UiRecorder ui;
    {
        CommandScope kommandoer(true);
        RegisterMainMenuCommands();
        ASSERT_TRUE(RegisterWndClasses());
        ASSERT_TRUE(CreateMainAndDesktop(SW_SHOW));
        ShellServices shell = MainShellServices();
        shell.ShowLogFile = [](const char* titel, const char* navn) { gVist = std::string(titel) + "|" + navn; };
        ServiceScope<ShellServices> scope(shell);

        // No answer: the entry is not offered.
        ApplyMenuInit(gHwndMain, LaesMenuInitState());
        EXPECT_FALSE(Tilbudt(IDM_IMPORT_ZODURODIZ));
        EXPECT_FALSE(Tilbudt(IDM_AUTOSKE_LOG));

        const std::string svar =
            R"({"ikke_placerede_planbegivenheder":[{"akti_id":1,"uger":[{"ugenr":202436,"lektioner":2}]}]})";
        ASSERT_TRUE(SkrivWholeFile(dir.File("data/as_imp.json"), svar.data(), svar.size()));
        ASSERT_TRUE(SkrivWholeFile(dir.File("data/as_exp.json"), "{}\n", 3));
        ApplyMenuInit(gHwndMain, LaesMenuInitState());
        EXPECT_TRUE(Tilbudt(IDM_IMPORT_ZODURODIZ));
        EXPECT_FALSE(Tilbudt(IDM_AUTOSKE_LOG));

        SendMessageA(gHwndMain, WM_COMMAND, IDM_IMPORT_ZODURODIZ, 0);
        ASSERT_EQ(ui.Boxes().size(), 1u);
        EXPECT_EQ(ui.Boxes()[0].caption, "Import afsluttet!");
        EXPECT_FALSE(Tilbudt(IDM_IMPORT_ZODURODIZ));
        EXPECT_TRUE(Tilbudt(IDM_AUTOSKE_LOG));
        EXPECT_EQ(gVist, "Auto Skema import log!|ZoduRodizIkkePlaceret.log");
        EXPECT_FALSE(FileExists(dir.File("data/as_imp.json")));
        EXPECT_FALSE(FileExists(dir.File("data/as_exp.json")));
        EXPECT_TRUE(FileExists(dir.File("log/ZoduRodizIkkePlaceret.log")));

        // The next start offers the log, not the import.
        ApplyMenuInit(gHwndMain, LaesMenuInitState());
        EXPECT_FALSE(Tilbudt(IDM_IMPORT_ZODURODIZ));
        EXPECT_TRUE(Tilbudt(IDM_AUTOSKE_LOG));
        CloseTestMainWindow();
    }
}

}  // namespace
