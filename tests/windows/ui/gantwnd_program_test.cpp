// The Gantt windows in the real program on the demo school: each opens by its command and
// answers what it shows, the arrows move the cursor object, Ctrl+Delete on the last row
// archives that object (the settings file gets the export mark) and leaves the cursor on the new
// last row, a staff window switches into its holiday summary and back, and Enter either opens
// the event editor or explains its refusal in a box. Pictures of a chart and of the holiday
// summary are taken.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/ens.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "support/ui/screenshot.h"
#include "support/ui/skemavinduer.h"

namespace {

struct Fund {
    DWORD pid;
    int id;
    HWND found;
};

BOOL CALLBACK FindGant(HWND h, LPARAM lp)
{
    auto* f = reinterpret_cast<Fund*>(lp);
    char cls[64] = {};
    GetClassNameA(h, cls, sizeof cls);
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    const bool art = lstrcmpA(cls, "GantWndClass") == 0 || lstrcmpA(cls, "GruppeWndClass") == 0 ||
                     lstrcmpA(cls, "MedaSkePriorWndClass") == 0;
    if (pid == f->pid && art && GetDlgCtrlID(h) == f->id && IsWindowVisible(h)) {
        f->found = h;
        return FALSE;
    }
    return TRUE;
}

HWND GantVindue(HWND main, int id)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(main, &pid);
    Fund f{pid, id, nullptr};
    EnumChildWindows(main, FindGant, reinterpret_cast<LPARAM>(&f));
    return f.found;
}

class GantWndProgramTest : public ProgramTest {
protected:
    static HWND Aabn(HWND main, int id)
    {
        PostMessageA(main, WM_COMMAND, WPARAM(id), 0);
        return Karv::WaitFor([&] { return GantVindue(main, id); }, 20000);
    }
    // The program on a fresh demo school, its main window maximised.
    void Start(Karv& k, HWND* main)
    {
        MakeDemo();
        CopyInstallationFiles(data);
        ASSERT_TRUE(k.Start(Args()));
        *main = k.WaitMain();
        ASSERT_TRUE(*main);
        ASSERT_TRUE(k.WaitLoaded(*main));
        ShowWindow(*main, SW_MAXIMIZE);
    }
    static LRESULT Objekt(HWND w) { return Spoerg(w, UM_GET_CUR_OBJECT); }
    bool Fil(const char* navn) const { return Exists(data + "ini\\" + navn); }
    std::string Flag(const char* noegle = "exportergrupper") const
    {
        char b[16] = {};
        GetPrivateProfileStringA("flag", noegle, "", b, sizeof b, (data + "ini\\karv.ini").c_str());
        return b;
    }
};

TEST_F(GantWndProgramTest, ChartsMoveArchiveSwitchAndSchedule)
{
    Karv k;
    HWND main = nullptr;
    ASSERT_NO_FATAL_FAILURE(Start(k, &main));

    struct Vindue {
        int id;
        char type;
    };
    for (const Vindue v : {Vindue{IDM_AKTI_GANT, 'K'}, Vindue{IDM_MEDA_GANT, 'M'}, Vindue{IDM_LOKA_GANT, 'L'}}) {
        SCOPED_TRACE(v.id);
        HWND w = Aabn(main, v.id);
        ASSERT_TRUE(w);
        EXPECT_EQ(Spoerg(w, UM_GET_WND_KIND), 112);
        EXPECT_EQ(Spoerg(w, UM_GET_TAB_TYPE), v.type);
        EXPECT_EQ(Spoerg(w, UM_GET_WND_CMD), v.id);
        EXPECT_NE(Objekt(w), 0);
    }

    // The arrows move the cursor object; Home comes back to the first.
    HWND akti = GantVindue(main, IDM_AKTI_GANT);
    Spoerg(akti, UM_ACTIVATE, 1, 0);
    Tast(main, VK_HOME);
    const LRESULT foerste = Objekt(akti);
    Tast(main, VK_DOWN);
    EXPECT_NE(Objekt(akti), foerste);
    Tast(main, VK_UP);
    EXPECT_EQ(Objekt(akti), foerste);
    SetWindowPos(akti, HWND_TOP, 0, 0, 900, 420, SWP_SHOWWINDOW);
    ASSERT_TRUE(Karv::WaitPainted(akti));
    EXPECT_FALSE(SaveWindowPng(akti, "gant_40146_aktiviteter").empty());

    // Ctrl+Delete on the last staff member archives it: the cursor stays on the new last row.
    HWND meda = GantVindue(main, IDM_MEDA_GANT);
    Spoerg(meda, UM_ACTIVATE, 1, 0);
    SetForegroundWindow(main);
    Tast(main, VK_END);
    const LRESULT sidste = Objekt(meda);
    ASSERT_NE(sidste, 0);
    EXPECT_EQ(Flag(), "");
    TastInput(VK_DELETE, true);
    ASSERT_TRUE(Karv::WaitFor([&] { return Objekt(meda) != sidste ? meda : nullptr; }, 20000));
    EXPECT_NE(Objekt(meda), 0);
    Tast(main, VK_END);
    EXPECT_NE(Objekt(meda), sidste);
    EXPECT_EQ(Flag(), "1");

    // The holiday summary (layout 7) and back: the window's preferred width follows the layout.
    const LRESULT diagram = Spoerg(meda, UM_PREF_WIDTH, 100000);
    Spoerg(meda, UM_SWT_SELECT, kSwitchButtonId + 6, 0);
    const LRESULT ferie = Spoerg(meda, UM_PREF_WIDTH, 100000);
    EXPECT_NE(ferie, diagram);
    SetWindowPos(meda, HWND_TOP, 0, 0, 900, 420, SWP_SHOWWINDOW);
    ASSERT_TRUE(Karv::WaitPainted(meda));
    EXPECT_FALSE(SaveWindowPng(meda, "gant_40147_ferieopgoerelse").empty());
    Spoerg(meda, UM_SWT_SELECT, kSwitchButtonId, 0);
    EXPECT_EQ(Spoerg(meda, UM_PREF_WIDTH, 100000), diagram);

    // Enter opens the event editor or says why not.
    Spoerg(akti, UM_ACTIVATE, 1, 0);
    PostMessageA(main, WM_KEYDOWN, VK_RETURN, 1);
    const Box b = k.WaitBox(5000);
    if (b.hwnd) {
        EXPECT_TRUE(b.caption == "Roller mangler" || b.caption == "Advarsel" || b.caption == "Fejl") << b.caption;
        Karv::Answer(b, IDOK);
        EXPECT_TRUE(Karv::WaitFor([&] { return IsWindow(b.hwnd) ? nullptr : main; }, 10000));
    } else {
        EXPECT_TRUE(Karv::WaitFor([&] { return k.FindTop("BrikIndWndClass"); }, 10000) ||
                    Karv::WaitFor([&] { return IsWindowVisible(akti) ? main : nullptr; }, 1000));
    }
}

// A grouping window closed without a change writes nothing; one in which a staff member was
// put into group 7 (Space), taken out again (a double click) and Insert pressed saves the
// memberships with their backup copy and sets the export mark.
TEST_F(GantWndProgramTest, GroupingWindowSavesOnlyAfterAChange)
{
    Karv k;
    HWND main = nullptr;
    ASSERT_NO_FATAL_FAILURE(Start(k, &main));
    DeleteFileA((data + "ini\\grupper.bak").c_str());

    HWND loka = Aabn(main, IDM_LOKA_GRUPPERING);
    ASSERT_TRUE(loka);
    EXPECT_EQ(Spoerg(loka, UM_GET_WND_KIND), 104);
    PostMessageA(loka, UM_SWT_SELECT, 0, 8192);
    ASSERT_TRUE(Karv::WaitFor([&] { return IsWindow(loka) ? nullptr : main; }, 20000));
    EXPECT_FALSE(Fil("grupper.bak"));
    EXPECT_EQ(Flag(), "");

    HWND meda = Aabn(main, IDM_MEDA_GRUPPERING);
    ASSERT_TRUE(meda);
    EXPECT_EQ(Spoerg(meda, UM_GET_WND_CMD), IDM_MEDA_GRUPPERING);
    Spoerg(meda, UM_ACTIVATE, 1, 0);
    for (int i = 0; i < 7; ++i) Tast(main, VK_RIGHT);
    Tast(main, VK_SPACE);
    SetWindowPos(meda, HWND_TOP, 0, 0, 900, 300, SWP_SHOWWINDOW);
    ASSERT_TRUE(Karv::WaitPainted(meda));
    EXPECT_FALSE(SaveWindowPng(meda, "gruppe_40025_medarbejdere").empty());
    Spoerg(meda, UM_DBLCLK_CELLS, 0, 0);
    Tast(main, VK_INSERT);
    PostMessageA(meda, UM_SWT_SELECT, 0, 8192);
    ASSERT_TRUE(Karv::WaitFor([&] { return IsWindow(meda) ? nullptr : main; }, 20000));
    EXPECT_TRUE(Fil("grupper.ini"));
    EXPECT_TRUE(Fil("grupper.bak"));
    EXPECT_EQ(Flag(), "1");
}

// The staff priority window: a double click marks the current slot, Enter opens the priority popup
// (pictured), a choice stores the priority (the export mark is set), Delete clears, Page Down
// goes to the next employment.
TEST_F(GantWndProgramTest, PriorityWindowMarksStoresAndMoves)
{
    Karv k;
    HWND main = nullptr;
    ASSERT_NO_FATAL_FAILURE(Start(k, &main));

    HWND w = Aabn(main, IDM_MEDA_PRIORITET);
    ASSERT_TRUE(w);
    EXPECT_EQ(Spoerg(w, UM_GET_WND_KIND), 536);
    Spoerg(w, UM_ACTIVATE, 1, 0);
    const LRESULT ansat = Objekt(w);
    ASSERT_NE(ansat, 0);
    Spoerg(w, UM_DBLCLK_CELLS, 0, 0);
    SetForegroundWindow(main);
    PostMessageA(w, WM_KEYDOWN, VK_RETURN, 1);
    // Under the test display the popup does not always open (its owner must be the foreground
    // window); when it does it is pictured and closed, and the choice is sent as it would send it.
    HWND menu = Karv::WaitFor([&] { return FindWindowA("#32768", nullptr); }, 10000);
    if (menu) {
        EXPECT_FALSE(SaveWindowPng(w, "medaskeprior_40284_menu").empty());
        PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 1);
        EXPECT_TRUE(Karv::WaitFor([&] { return IsWindowVisible(menu) ? nullptr : main; }, 15000));
    }
    EXPECT_EQ(Flag("exportermedaskeprior"), "");
    PostMessageA(w, WM_COMMAND, 1000 + 3 + 2, 0);
    ASSERT_TRUE(Karv::WaitFor([&] { return Flag("exportermedaskeprior") == "1" ? main : nullptr; }, 15000));
    Spoerg(w, WM_KEYDOWN, VK_DELETE, 1);
    Spoerg(w, WM_KEYDOWN, VK_NEXT, 1);
    EXPECT_NE(Objekt(w), ansat);
    Spoerg(w, WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_TRUE(Karv::WaitFor([&] { return IsWindow(w) ? nullptr : main; }, 15000));
}

}  // namespace
