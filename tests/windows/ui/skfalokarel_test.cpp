// The subject-room grid as the program makes it, in the test's own process: the demo school
// loaded, the program's main and desktop windows, the grid opened by its menu command. A work
// window with the plan window's id answers the plan state; the plan rows of its plan group are
// the test's. Keys go to the main window, which hands them to the active grid.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "exchange/exportfile.h"
#include "kit/switchfield.h"
#include "kit/ui/cellpaint_seam.h"
#include "kit/ui/fonts.h"
#include "kit/ui/glyphs.h"
#include "kit/ui/karvtb.h"
#include "kit/ui/paint.h"
#include "kit/wndlist.h"
#include "planning/planmodel.h"
#include "planning/planview.h"
#include "platform/files.h"
#include "platform/frontend.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "shell/mainfocus.h"
#include "shell/settings.h"
#include "shell/ui/frontend_win32.h"
#include "shell/ui/mainwnd.h"
#include "shell/ui/wndclasses.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/globals.h"
#include "store/loadsave.h"
#include "store/period.h"
#include "store/recfields.h"
#include "store/tabdata.h"
#include "store/tablehandles.h"
#include "support/temp_dir.h"
#include "support/ui/karvprocess.h"
#include "support/ui/screenshot.h"
#include "support/ui/testwnd.h"
#include "support/ui/wait.h"

namespace {

std::optional<TempDir> gMappe;
std::optional<TestWndServices> gTjenester;
std::optional<ServiceScope<KitControlServices>> gKontroller;

// Boxes are noted and answered with OK.
FrontEnd gFrontEnd;
std::vector<std::string> gBokse;
UiAnswer Noteret(const char* caption, const char* text, UiButtons, UiIcon)
{
    gBokse.push_back(std::string(caption) + ": " + text);
    return UiAnswer::Ok;
}
UiAnswer NoteretDefault(const char* caption, const char* text, UiButtons b, UiIcon i, UiAnswer)
{
    return Noteret(caption, text, b, i);
}

// The stand-in plan window: its plan group, and the activities (record numbers) planned in it.
Plan gPlan{};   // the fake plan window's record: only its plan group is read
std::set<uint32_t> gPlanlagt;
WNDPROC gTestWndProc = nullptr;
LRESULT CALLBACK PlanProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == UM_PLAN_GET) return reinterpret_cast<LRESULT>(&gPlan);
    return CallWindowProcA(gTestWndProc, wnd, msg, wp, lp);
}

uint32_t Nr(const Tabel& t, const char* felt, const char* tekst)
{
    const Felt f{t.def, felt};
    for (uint32_t r = 1; r < RecAntal(t); ++r)
        if (const uint8_t* rec = RecOf(t, r); rec && GetText(rec, f) == tekst) return r;
    return 0;
}

uint32_t Id(const Tabel& t, uint32_t r) { return r ? RdU32(RecOf(t, r)) : 0; }

uint32_t Levende(const Tabel& t)
{
    uint32_t n = 0;
    for (uint32_t r = 1; r < RecAntal(t); ++r)
        if (const uint8_t* rec = RecOf(t, r); rec && RecStatusOf(t, rec) != 0) ++n;
    return n;
}

std::string Flag(const char* key)
{
    char b[16] = {};
    GetPrivateProfileStringA("flag", key, "", b, sizeof b, gIniFil.c_str());
    return b;
}

class SubjectRoomGrid : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        gMappe.emplace();
        const std::string data = gMappe->Path() + "demo\\";
        ASSERT_EQ(RunToEnd("\"" + BuildDir() + "tools\\karvdemo.exe\" \"" + data + "\\\""), 0);
        ASSERT_TRUE(CopyInstallationFiles(data)) << "the fonts and the palette an installed folder has";
        gDataSti = data;
        gIniFil = data + "ini\\karv.ini";
        ReadSettings();
        ASSERT_EQ(SetPlanningPeriodFromSettings(), 0);
        ASSERT_EQ(LoadAllData(false), 0);
        LoadSwitchIni();

        InstallWin32FrontEnd();
        gFrontEnd = *CurrentFrontEnd();
        gFrontEnd.ask = Noteret;
        gFrontEnd.askDefault = NoteretDefault;
        SetFrontEnd(&gFrontEnd);
        gHinstance = GetModuleHandleA(nullptr);
        CreateProgramPalette();
        LoadGlyphBitmaps(gHinstance);
        LoadPrivateFonts();
        gCellBrushSource = [](uint8_t i) -> HBRUSH { return i < kPalCount ? gCellBrush[i] : nullptr; };
        gCellSymbolFont = gFontTegn;
        gCellVerticalFont = gFontGridVertical;   // the rotated column heads
        gDataUroert = true;   // the end of the main window leaves the files alone
        ASSERT_TRUE(RegisterWndClasses());
        ASSERT_TRUE(CreateMainAndDesktop(SW_SHOW));
        ShowWindow(gHwndMain, SW_MAXIMIZE);
        gTjenester.emplace();
        gKontroller.emplace([](KitControlServices& s) { s = KitOwnControls(s); });
        InstallTestWndClasses();
    }

    static void TearDownTestSuite()
    {
        DestroyWindow(gHwndMain);
        PumpMessages();
        gHwndMain = gHwndDesktop = gHwndToolbar = gHwndStatusText = nullptr;
        UnregisterWndClasses();
        gKontroller.reset();
        gTjenester.reset();
        SetFrontEnd(nullptr);
        gCellBrushSource = nullptr;
        gCellSymbolFont = gCellVerticalFont = nullptr;
        UnloadPrivateFonts();
        DeletePalette();
        SwtFreeAll();
        FreeAllTabs();
        gMappe.reset();
    }

    void TearDown() override
    {
        CloseAllWnd();
        ResetMainFocus();
        PumpMessages();
        gSkemaLaast = 0;
    }

    static HWND Grid()
    {
        HWND w = nullptr;
        WaitUntil([&] { return (w = FindWindowExA(gHwndDesktop, nullptr, "SkfaLokaRelWndClass", nullptr)) != nullptr; });
        return w;
    }
    static LRESULT Pos(HWND w, int i) { return SendMessageA(w, UM_GET_REL_POS, WPARAM(i), 0); }
    static void Tast(WPARAM vk)
    {
        SendMessageA(gHwndMain, WM_KEYDOWN, vk, 1);
        SendMessageA(gHwndMain, WM_KEYUP, vk, LPARAM(0xC0000001));
        PumpMessages();
    }
    // The current row's subject and column's room, as the active grid publishes them.
    static std::pair<uint32_t, uint32_t> Aktuel() { return {gTabData_skfa.AktuelRec, gTabData_loka.AktuelRec}; }
};

TEST_F(SubjectRoomGrid, PlannedSubjectsAgainstTheGroupsRoomsAndTheirToggle)
{
    // The current week is column 2; the plan group runs over columns 4 to 6. Four rooms are
    // there in the group's weeks only, the fifth in the week after the current one only.
    ASSERT_GE(gAntalUger, 8);
    gAktuelUgeKolonne = 2;
    const uint32_t fra = ColumnToWeek(4), til = ColumnToWeek(6);
    const Felt start{&gTabDef_loka, "StartUge"}, slut{&gTabDef_loka, "SlutUge"};
    std::vector<uint32_t> rum;
    for (uint32_t r = 1; r < RecAntal(kLoka); ++r) {
        uint8_t* rec = RecOfW(kLoka, r);
        if (!rec || RecStatusOf(kLoka, rec) < 10 || RecStatusOf(kLoka, rec) > 29) continue;
        rum.push_back(r);
        SetU32(rec, start, fra);
        SetU32(rec, slut, til);
    }
    ASSERT_EQ(rum.size(), 5u);
    SetU32(RecOfW(kLoka, rum.back()), start, ColumnToWeek(3));
    SetU32(RecOfW(kLoka, rum.back()), slut, ColumnToWeek(3));

    const uint32_t g = NewRec(kFfpg.data, kFfpg.def);
    ASSERT_NE(g, 0u);
    uint8_t* grp = GetRec(kFfpg.data, g, kFfpg.def);
    SetU32(grp, Felt{&gTabDef_ffpg, "Fradato"}, WeekDayToDate(fra, 1));
    SetU32(grp, Felt{&gTabDef_ffpg, "Tildato"}, WeekDayToDate(til, 5));
    grp[gTabDef_ffpg.Felt[gTabDef_ffpg.iStatus].Offset] = 0x40;
    gPlan.Plangruppe = g;
    // Danish on two planned activities, physics on one, mathematics not planned.
    const char* planlagt[] = {"7a DA", "7b DA", "7b FY"};
    gPlanlagt.clear();
    for (const char* a : planlagt) gPlanlagt.insert(Nr(kAkti, "Aktivitet", a));
    ASSERT_EQ(gPlanlagt.count(0), 0u);
    const uint32_t da = Nr(kSkfa, "Skolefag", "DA"), fy = Nr(kSkfa, "Skolefag", "FY"), ma = Nr(kSkfa, "Skolefag", "MA");
    ASSERT_TRUE(da && fy && ma);

    ServiceScope<PlanViewServices> plan([](PlanViewServices& p) {
        p = PlanWindowServices();
        p.FindPlanRowAkti = [](uint32_t ffpg, uint32_t akti) {
            return ffpg == gPlan.Plangruppe && gPlanlagt.count(akti) != 0;
        };
    });
    HWND planWnd = OpenTestWnd(gHwndDesktop, "Plan", IDM_PLAN_VINDUE, 600, 10);
    ASSERT_TRUE(planWnd);
    gTestWndProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(planWnd, GWLP_WNDPROC, LONG_PTR(PlanProc)));

    SendMessageA(gHwndMain, WM_COMMAND, WPARAM(IDM_SKFA_LOKA_REL), 0);
    HWND w = Grid();
    ASSERT_TRUE(w);
    EXPECT_EQ(gBokse, std::vector<std::string>{});
    EXPECT_EQ(SendMessageA(w, UM_GET_WND_KIND, 0, 0), 535);
    EXPECT_EQ(SendMessageA(w, UM_GET_WND_CMD, 0, 0), IDM_SKFA_LOKA_REL);
    ASSERT_EQ(Pos(w, 2), 2) << "Danish once and physics";
    ASSERT_EQ(Pos(w, 3), 4) << "the rooms of the plan group's weeks";
    EXPECT_EQ(Pos(w, 0), 1);
    EXPECT_EQ(Pos(w, 1), 1);

    // The rows and columns read through the tables' current records as the cell moves.
    SendMessageA(w, UM_ACTIVATE, 1, 0);
    std::set<uint32_t> fag, lokaler;
    Tast(VK_DOWN);
    fag.insert(Aktuel().first);
    Tast(VK_UP);
    fag.insert(Aktuel().first);
    EXPECT_EQ(fag, (std::set<uint32_t>{da, fy}));
    for (int i = 0; i < 4; ++i) {
        lokaler.insert(Aktuel().second);
        Tast(VK_RIGHT);
    }
    EXPECT_EQ(Pos(w, 1), 4) << "Right stops at the last room";
    EXPECT_EQ(lokaler, std::set<uint32_t>(rum.begin(), rum.end() - 1));

    // Space adds the relation of the cell with the local status, again deletes it; the export
    // mark stays. A third Space leaves one, which the next export sends.
    const auto [s, l] = Aktuel();
    const uint32_t foer = Levende(kSkfalokarel);
    Tast(VK_SPACE);
    const uint32_t ny = uint32_t(SendMessageA(w, UM_GET_REL_CELL, 0, 0));
    ASSERT_NE(ny, 0u);
    EXPECT_EQ(RdU32(RecOf(kSkfalokarel, ny)), s);
    EXPECT_EQ(RdU32(RecOf(kSkfalokarel, ny) + 4), l);
    EXPECT_EQ(Levende(kSkfalokarel), foer + 1);
    EXPECT_EQ(Flag("exporterskfalokarel"), "1");
    Tast(VK_SPACE);
    EXPECT_EQ(SendMessageA(w, UM_GET_REL_CELL, 0, 0), 0);
    EXPECT_EQ(Levende(kSkfalokarel), foer);
    EXPECT_EQ(Flag("exporterskfalokarel"), "1");
    Tast(VK_SPACE);
    ASSERT_NE(SendMessageA(w, UM_GET_REL_CELL, 0, 0), 0);
    {
        const std::string sti = gMappe->Path() + "exp.dat";
        ExportFil f;
        ASSERT_TRUE(f.Open(sti));
        SkrivExportSkfaLokaRel(f);
        ASSERT_TRUE(f.Commit()) << f.Fejl();
        EXPECT_EQ(LaesFileBytes(sti),
                  "@skfalokarel\n" + std::to_string(Id(kSkfa, s)) + ";" + std::to_string(Id(kLoka, l)) + "\n");
    }
    ASSERT_TRUE(WaitUntil([&] { return !GetUpdateRect(w, nullptr, FALSE); }));
    EXPECT_FALSE(GemWindowPng(w, "relation_40283_skolefag_lokale").empty());

    // A read-only copy refuses with the box and changes nothing.
    gSkemaLaast = 1;
    Tast(VK_SPACE);
    EXPECT_EQ(gBokse, std::vector<std::string>{"Relation: Relationer kan ikke ændres i et låst skema"});
    EXPECT_NE(SendMessageA(w, UM_GET_REL_CELL, 0, 0), 0);
    EXPECT_EQ(Levende(kSkfalokarel), foer + 1);
    gSkemaLaast = 0;
    gBokse.clear();

    // A data rebuild and an import's end build the lists again: a newly planned activity's
    // subject comes in.
    const struct {
        UINT msg;
        const char* akti;
        LRESULT rows;
    } genopbyg[] = {{UM_DATA_REBUILD, "7a MA", 3}, {UM_IMPORT_DONE, "7ab IDR", 4}};
    for (const auto& c : genopbyg) {
        gPlanlagt.insert(Nr(kAkti, "Aktivitet", c.akti));
        SendMessageA(w, c.msg, 0, 0);
        EXPECT_EQ(Pos(w, 2), c.rows) << c.akti;
        EXPECT_EQ(Pos(w, 0), 1) << "the top-left cell after a rebuild";
        EXPECT_EQ(Pos(w, 1), 1);
    }

    // The plan window closed: the next week's rebuild has no subjects and the room of that
    // week; Space is not offered and changes nothing, without a box.
    DestroyWindow(planWnd);
    SendMessageA(w, UM_ACTIVATE, 1, 0);
    Tast(VK_NEXT);
    EXPECT_EQ(gAktuelUgeKolonne, 3);
    EXPECT_EQ(Pos(w, 2), 0);
    ASSERT_EQ(Pos(w, 3), 1);
    Tast(VK_SPACE);
    EXPECT_EQ(Levende(kSkfalokarel), foer + 1);
    EXPECT_EQ(gBokse, std::vector<std::string>{});

    // Without the plan window the command only warns.
    Tast(VK_ESCAPE);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(w); }));
    SendMessageA(gHwndMain, WM_COMMAND, WPARAM(IDM_SKFA_LOKA_REL), 0);
    PumpMessages();
    EXPECT_EQ(gBokse, std::vector<std::string>{"Planmodul ikke åbent!: Planmodul skal være åbent for at afgrænse "
                                               "skolefag til en plangruppe!"});
    EXPECT_EQ(FindWindowExA(gHwndDesktop, nullptr, "SkfaLokaRelWndClass", nullptr), nullptr);
    gBokse.clear();
}

}  // namespace
