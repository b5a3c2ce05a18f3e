// The event window in the real program on the demo school, driven by keys as a user drives it:
// a registration from a one-activity window of all weeks after the arrow keys moved its
// weeks, Enter along the steps out of the marking step, a new window's "&Ok" with nothing
// chosen answered the same way each time, and the group keys of its activity list.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/messages.h"
#include "resources/karv_res.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "store/eventrows.h"
#include "store/events.h"
#include "store/globals.h"
#include "store/period.h"
#include "support/ui/karvprocess.h"
#include "support/ui/skemafind.h"
#include "support/ui/skemavinduer.h"
#include "support/ui/wait.h"

namespace {

// A click of the left mouse button in the middle of a window.
void Klik(HWND w)
{
    RECT r;
    GetWindowRect(w, &r);
    SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_MOUSE;
    in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, in, sizeof(INPUT));
}

// Digits typed with Ctrl held down all the time, then Ctrl let go.
void CtrlCifre(const std::string& cifre)
{
    std::vector<INPUT> in;
    auto tast = [&](WORD k, bool op) {
        INPUT i{};
        i.type = INPUT_KEYBOARD;
        i.ki.wVk = k;
        i.ki.dwFlags = op ? KEYEVENTF_KEYUP : 0;
        in.push_back(i);
    };
    tast(VK_CONTROL, false);
    for (char c : cifre) {
        tast(WORD(c), false);
        tast(WORD(c), true);
    }
    tast(VK_CONTROL, true);
    SendInput(UINT(in.size()), in.data(), sizeof(INPUT));
    HWND f = GetForegroundWindow();
    if (f) Karv::KeysRead(GetAncestor(f, GA_ROOTOWNER), 10000);
}

// The live rows of the saved week file of a data folder that no server has numbered yet (the
// events made in this run), read with the store's loader.
int NyeRaekker(const std::string& data)
{
    gDataSti = data;
    SetupFilePaths();
    int n = 0;
    if (SetPlanningPeriodFromSettings() != 0 || LoadSkemabeg() != 0) return -1;
    for (int kol = 1; kol <= gAntalUger; ++kol) {
        const TabData* t = SkemabegUgeTabForKolonne(kol);
        SkeRec r;
        for (uint32_t i = 1; t && LaesSkeRow(t, i, &r); ++i)
            if ((r.Status & kSyncIBrug) && r.id == 0) ++n;
    }
    FreeSkemabeg();
    return n;
}

std::string Trin(const char* navn) { return std::string(" Ny skemabegivenhed  -  [ ") + navn + " ]"; }

class BrikIndTasterProgramTest : public ProgramTest {
protected:
    void Start()
    {
        MakeInstalledDemo();
        main_ = Open(k_, "", true);
        ASSERT_TRUE(main_);
    }
    // A schedule window of the command, active, with the main window in front.
    HWND AabnSkema(int id)
    {
        PostMessageA(main_, WM_COMMAND, WPARAM(id), 0);
        HWND w = VentSkemaVindue(main_, id);
        if (!w) return nullptr;
        Spoerg(w, UM_ACTIVATE, 1, 0);
        return ToForeground(main_) ? w : nullptr;
    }
    HWND VentEditor()
    {
        return Karv::WaitFor(
            [&] {
                HWND e = k_.FindTop("BrikIndWndClass");
                return e && GetForegroundWindow() == e ? e : nullptr;
            },
            30000);
    }
    bool VentTitel(HWND e, const std::string& titel)
    {
        return WaitUntil([&] { return Title(e) == titel; }, 15000);
    }
    // A message box that is up now (the program has read the keys and answered a message).
    Box BoksNu()
    {
        Karv::Idle(main_);
        return k_.WaitBox(0);
    }
    Karv k_;
    HWND main_ = nullptr;
};

// Arrow keys move the weeks of a one-activity window of all weeks (also out of the activity's
// period and back); Enter then opens the event window on the activity with its bell system, as
// it does before any key.
TEST_F(BrikIndTasterProgramTest, EnterAfterTheArrowKeysRegistersOnTheWindowsActivity)
{
    Start();
    HWND w = AabnSkema(IDM_AKTI_ALLE_UGER);
    ASSERT_TRUE(w);
    const uint32_t akti = uint32_t(Spoerg(w, UM_GET_CUR_OBJECT));
    ASSERT_NE(akti, 0u);
    struct Case {
        const char* navn;
        std::vector<WORD> taster;
        bool klik = false;   // the window's cells clicked first (the keys then go to the window itself)
    };
    const Case cases[] = {
        {"no key", {}},
        {"two weeks on", {VK_RIGHT, VK_RIGHT}},
        {"lessons down and up", {VK_DOWN, VK_DOWN, VK_DOWN, VK_UP}},
        {"weeks back before the activity's period", {VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT}},
        {"far on", std::vector<WORD>(30, VK_RIGHT)},
        {"to the first week", {VK_HOME}},
        {"clicked, then two weeks on", {VK_RIGHT, VK_RIGHT}, true},
        {"clicked, then weeks back", {VK_LEFT, VK_LEFT, VK_LEFT}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.navn);
        if (c.klik) {
            Klik(Celler(w));
            ASSERT_TRUE(Karv::Idle(main_));
        }
        for (WORD vk : c.taster) TastInput(vk);
        EXPECT_EQ(uint32_t(Spoerg(w, UM_GET_CUR_OBJECT)), akti) << "the window's activity stays";
        TastInput(VK_RETURN);
        HWND e = VentEditor();
        const Box b = BoksNu();
        if (b.hwnd) Karv::Answer(b, IDOK);
        ASSERT_TRUE(e) << "a box instead: " << b.caption << ": " << b.text;
        EXPECT_FALSE(b.hwnd) << b.caption << ": " << b.text;
        TastInput('N', false, true);
        ASSERT_TRUE(VentTitel(e, Trin("Fortryd")));
        TastInput(VK_RETURN);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(e); }, 30000));
        SetForegroundWindow(main_);
        ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == main_; }, 15000));
    }
    EXPECT_EQ(Close(k_, main_), 0);
}

// In the event window Enter goes from the marking step on to "&Ok" once a lesson is marked
// (with nothing marked it stays), and Enter there stores the event.
TEST_F(BrikIndTasterProgramTest, EnterLeavesTheMarkingStepOnceALessonIsMarked)
{
    Start();
    HWND w = AabnSkema(IDM_AKTI_PRIK_EN);
    ASSERT_TRUE(w);
    TastInput(VK_RETURN);
    HWND e = VentEditor();
    ASSERT_TRUE(e) << BoksNu().text;
    TastInput('E', false, true);
    ASSERT_TRUE(VentTitel(e, Trin("Opmærk lektioner"))) << Title(e);
    TastInput(VK_RETURN);
    Karv::Idle(main_);
    EXPECT_EQ(Title(e), Trin("Opmærk lektioner"));
    EXPECT_FALSE(BoksNu().hwnd);
    // The pane opens in the activity's first week, whose lessons are taken: the week before.
    TastInput(VK_UP);
    TastInput(VK_RIGHT);
    TastInput(VK_SPACE);
    TastInput(VK_RETURN);
    ASSERT_TRUE(VentTitel(e, Trin("Godkend begivenhed og afslut"))) << Title(e);
    TastInput(VK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(e); }, 30000)) << BoksNu().text;
    EXPECT_EQ(Close(k_, main_), 0);
}

// A new event window opened by its command with nothing chosen: "&Ok" asks for the bell system
// every time, whatever window was active and whatever the window before it held.
TEST_F(BrikIndTasterProgramTest, OkWithNothingChosenAsksForTheBellSystemEveryTime)
{
    Start();
    struct Case {
        const char* navn;
        int skema;   // a schedule window active first (0: none)
        bool enterFoer;   // a registration by Enter in that window came first, then cancelled
    };
    const Case cases[] = {
        {"no window", 0, false},
        {"activity window active", IDM_AKTI_PRIK_EN, false},
        {"after a cancelled registration", IDM_AKTI_PRIK_EN, true},
        {"again with no window active", 0, false},
        {"staff window active", IDM_MEDA_UGE, false},
        {"the program activated as the window opens", -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.navn);
        if (c.skema < 0) {
            // Another program in front; then the command, and this program brought to the front at
            // once, as a click on its menu does.
            HWND anden = CreateWindowExA(0, "STATIC", "anden", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                                         GetModuleHandleA(nullptr), nullptr);
            ASSERT_TRUE(anden);
            SetForegroundWindow(anden);
            WaitUntil([&] { return GetForegroundWindow() == anden; }, 2000);
            PostMessageA(main_, WM_COMMAND, IDM_BRIKIND_L, 0);
            SetForegroundWindow(main_);
            DestroyWindow(anden);
            HWND e = VentEditor();
            ASSERT_TRUE(e) << BoksNu().text;
            ASSERT_TRUE(VentTitel(e, Trin("Vælg aktivitet"))) << Title(e);
            Karv::Idle(main_);
            TastInput('O', false, true);
            ASSERT_TRUE(VentTitel(e, Trin("Godkend begivenhed og afslut"))) << Title(e);
            TastInput(VK_RETURN);
            Box b = k_.WaitBox(30000, "Begivenhed ikke OK");
            ASSERT_TRUE(b.hwnd) << Title(e);
            EXPECT_EQ(b.text, "Der skal tilknyttes en ringetid til en begivenhed");
            Karv::Answer(b, IDOK);
            TastInput('N', false, true);
            ASSERT_TRUE(VentTitel(e, Trin("Fortryd")));
            TastInput(VK_RETURN);
            ASSERT_TRUE(WaitUntil([&] { return !IsWindow(e); }, 30000));
            continue;
        }
        if (c.skema) {
            HWND w = AabnSkema(c.skema);
            ASSERT_TRUE(w);
            if (c.enterFoer) {
                TastInput(VK_RETURN);
                HWND e = VentEditor();
                ASSERT_TRUE(e) << BoksNu().text;
                TastInput('N', false, true);
                ASSERT_TRUE(VentTitel(e, Trin("Fortryd")));
                TastInput(VK_RETURN);
                ASSERT_TRUE(WaitUntil([&] { return !IsWindow(e); }, 30000));
                SetForegroundWindow(main_);
            }
        } else {
            // No schedule window is the active one.
            PostMessageA(main_, WM_COMMAND, IDM_BRIKIND_L, 0);
            HWND e = VentEditor();
            ASSERT_TRUE(e);
            TastInput('N', false, true);
            ASSERT_TRUE(VentTitel(e, Trin("Fortryd")));
            TastInput(VK_RETURN);
            ASSERT_TRUE(WaitUntil([&] { return !IsWindow(e); }, 30000));
            SetForegroundWindow(main_);
        }
        ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == main_; }, 15000));
        PostMessageA(main_, WM_COMMAND, IDM_BRIKIND_L, 0);
        HWND e = VentEditor();
        ASSERT_TRUE(e) << BoksNu().text;
        ASSERT_TRUE(VentTitel(e, Trin("Vælg aktivitet"))) << Title(e);
        TastInput('O', false, true);
        ASSERT_TRUE(VentTitel(e, Trin("Godkend begivenhed og afslut"))) << Title(e);
        TastInput(VK_RETURN);
        Box b = k_.WaitBox(30000, "Begivenhed ikke OK");
        ASSERT_TRUE(b.hwnd) << Title(e);
        EXPECT_EQ(b.text, "Der skal tilknyttes en ringetid til en begivenhed");
        Karv::Answer(b, IDOK);
        EXPECT_TRUE(VentTitel(e, Trin("Vælg ringetid"))) << Title(e);
        TastInput('N', false, true);
        ASSERT_TRUE(VentTitel(e, Trin("Fortryd")));
        TastInput(VK_RETURN);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(e); }, 30000));
        SetForegroundWindow(main_);
    }
    EXPECT_EQ(Close(k_, main_), 0);
}

// The group keys of the activity list: digits typed with Ctrl held choose the group whose
// activities the list shows (the demo's classes are in groups 0-2, none of them in group 3 or
// 12), Ctrl+A all groups again. What "&Ok" answers shows whether Space could choose an activity.
TEST_F(BrikIndTasterProgramTest, CtrlDigitsChooseTheGroupTheActivityListShows)
{
    Start();
    const std::string ingenRingetid = "Der skal tilknyttes en ringetid til en begivenhed";
    const std::string ingenBlok = "Der skal opmærkes en blok før, der kan oprettes nye begivenheder";
    struct Case {
        const char* navn;
        std::vector<std::string> grupper;   // each typed with Ctrl held ("A": Ctrl+A)
        const std::string& svar;            // the box of "&Ok" after Home and Space
    };
    const Case cases[] = {
        {"all groups, as the table chose", {}, ingenBlok},
        {"group 3 holds none of the classes", {"3"}, ingenRingetid},
        {"group 1 holds them", {"1"}, ingenBlok},
        {"digits 1 and 2 held together: group 12", {"12"}, ingenRingetid},
        {"group 3, then Ctrl+A: all groups again", {"3", "A"}, ingenBlok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.navn);
        PostMessageA(main_, WM_COMMAND, IDM_BRIKIND_L, 0);
        HWND e = VentEditor();
        ASSERT_TRUE(e) << BoksNu().text;
        ASSERT_TRUE(VentTitel(e, Trin("Vælg aktivitet"))) << Title(e);
        for (const std::string& g : c.grupper) {
            if (g == "A") TastInput('A', true);
            else CtrlCifre(g);
        }
        TastInput(VK_HOME);
        TastInput(VK_SPACE);
        TastInput('O', false, true);
        ASSERT_TRUE(VentTitel(e, Trin("Godkend begivenhed og afslut"))) << Title(e);
        TastInput(VK_RETURN);
        Box b = k_.WaitBox(30000, "Begivenhed ikke OK");
        ASSERT_TRUE(b.hwnd) << Title(e);
        EXPECT_EQ(b.text, c.svar);
        Karv::Answer(b, IDOK);
        ASSERT_TRUE(WaitUntil([&] { return !(k_.WaitBox(0).hwnd); }, 15000));
        TastInput('N', false, true);
        ASSERT_TRUE(VentTitel(e, Trin("Fortryd")));
        TastInput(VK_RETURN);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(e); }, 30000));
        SetForegroundWindow(main_);
        ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == main_; }, 15000));
    }
    EXPECT_EQ(Close(k_, main_), 0);
}

// The event window's command chosen while a schedule window is the active one: a new ordinary
// event of its own, which "&Ok" stores (the schedule window prepared nothing for it).
TEST_F(BrikIndTasterProgramTest, TheCommandWithAScheduleWindowActiveStoresANewEvent)
{
    Start();
    ASSERT_EQ(NyeRaekker(data), 0);
    ASSERT_TRUE(AabnSkema(IDM_AKTI_PRIK_EN));
    PostMessageA(main_, WM_COMMAND, IDM_BRIKIND_L, 0);
    HWND e = VentEditor();
    ASSERT_TRUE(e) << BoksNu().text;
    ASSERT_TRUE(VentTitel(e, Trin("Vælg aktivitet"))) << Title(e);
    TastInput(VK_HOME);   // a list without a proposal opens with no current row
    TastInput(VK_SPACE);
    TastInput('E', false, true);
    ASSERT_TRUE(VentTitel(e, Trin("Opmærk lektioner"))) << Title(e);
    // The pane opens in the activity's first week, whose lessons are taken: the week before.
    TastInput(VK_UP);
    TastInput(VK_RIGHT);
    TastInput(VK_SPACE);
    TastInput(VK_TAB);
    ASSERT_TRUE(VentTitel(e, Trin("Godkend begivenhed og afslut"))) << Title(e);
    TastInput(VK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(e); }, 30000)) << BoksNu().text;
    ASSERT_EQ(Close(k_, main_), 0);
    EXPECT_EQ(NyeRaekker(data), 1) << "the event is stored and saved";
}

}  // namespace
