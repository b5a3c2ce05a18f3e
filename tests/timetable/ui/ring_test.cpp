// The bell-time selector as a real window in a test owner: a click opens the group list, a
// choice tells the owner the bell system and then that the list closed; a single-mode
// selector only says where the bell system is changed.
#include <windows.h>

#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "kit/ui/listbox.h"
#include "platform/messages.h"
#include "store/rules_fixture.h"
#include "support/ui/testwnd.h"
#include "support/ui/wait.h"
#include "timetable/ringetider.h"
#include "timetable/ui/ringwnd.h"

namespace {

std::vector<std::pair<UINT, WPARAM>> gTil;   // what the owner was told

LRESULT CALLBACK EjerProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == UM_RING_CHOSEN || msg == UM_RING_CLOSED) gTil.emplace_back(msg, wp);
    return DefWindowProcA(wnd, msg, wp, lp);
}

class RingWindowTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        inst = GetModuleHandleA(nullptr);
        for (auto [navn, proc] : {std::make_pair("RingWndClass", RingWndProc), std::make_pair("ListBoxWndClass", ListBoxWndProc),
                                  std::make_pair("KarvRingEjer", EjerProc)})
            ASSERT_TRUE(RegisterTestClass(navn, proc, CS_OWNDC) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS) << navn;
        ejer = CreateWindowExA(0, "KarvRingEjer", "Ringetider", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 300, 120,
                               nullptr, nullptr, inst, nullptr);
        ASSERT_TRUE(ejer);
        // Two bell systems with equal times form one group; a third has other times.
        a = Risy("STD", 800);
        b = Risy("ALT", 800);
        c = Risy("SEN", 900);
        AllokerRingeTab();
        ASSERT_EQ(RingeGruppeTab.size(), 3u);
        gTil.clear();
    }
    void TearDown() override
    {
        DestroyWindow(ejer);
        FrigivRingeTab();
        RulesTest::TearDown();
    }
    uint32_t Risy(const char* kode, uint32_t start)
    {
        const uint32_t r = Add("risy", {{"id", ++ids_}, {"Ringesystem", kode}, {"Betegnelse", "Ringetid"}});
        uint8_t* rec = GetRec(&gTabData_risy, r, &gTabDef_risy);
        WrU32(rec + gTabDef_risy.Felt[FindFieldByName(&gTabDef_risy, "Starttid")].Offset, start);
        WrU32(rec + gTabDef_risy.Felt[FindFieldByName(&gTabDef_risy, "Sluttid")].Offset, start + 45);
        Add("akti", {{"id", ++ids_}, {"risy_id", r}});
        return r;
    }
    // The selector's list, when it is shown.
    static HWND Liste()
    {
        HWND h = FindWindowA("ListBoxWndClass", nullptr);
        return h && IsWindowVisible(h) ? h : nullptr;
    }

    HINSTANCE inst = nullptr;
    HWND ejer = nullptr;
    uint32_t a = 0, b = 0, c = 0;
};

LPARAM Punkt(int x, int y) { return MAKELPARAM(x, y); }

POINT Skaerm(HWND wnd, int x, int y)
{
    POINT p{x, y};
    ClientToScreen(wnd, &p);
    return p;
}

TEST_F(RingWindowTest, AClickOpensTheGroupsAndAChoiceTellsTheOwner)
{
    HWND sel = CreateRing('G', 120, 10, inst, ejer, 0);
    ASSERT_TRUE(sel);
    RECT r;
    GetWindowRect(sel, &r);
    EXPECT_EQ(r.right - r.left, 120);
    EXPECT_EQ(r.bottom - r.top, 18);

    ASSERT_TRUE(ClickAt(Skaerm(sel, 5, 5)));
    HWND liste = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (liste = Liste()) != nullptr; }));
    RECT l, nu, omr{};
    GetWindowRect(liste, &l);
    GetWindowRect(sel, &nu);
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &omr, 0);
    EXPECT_EQ(l.bottom - l.top, RingListeHoejde(3));
    EXPECT_EQ(l.left, r.left + 1) << "the selector now at " << nu.left << "," << nu.top << ", the work area "
                                  << omr.left << "," << omr.top << "-" << omr.right << "," << omr.bottom;

    // The third row is the group of "SEN".
    ASSERT_TRUE(ClickAt(Skaerm(liste, 6, 2 * 13 + 6)));
    ASSERT_TRUE(WaitUntil([&] { return gTil.size() >= 2; }));
    EXPECT_EQ(gTil, (std::vector<std::pair<UINT, WPARAM>>{{UM_RING_CHOSEN, c}, {UM_RING_CLOSED, 0}}));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(liste); }));

    // Set with a bell system that is not first of its group changes nothing; next steps on.
    gTil.clear();
    SendMessageA(sel, UM_RING_SET, b, 0);
    EXPECT_TRUE(gTil.empty());
    SendMessageA(sel, UM_RING_SET, a, 0);
    SendMessageA(sel, UM_RING_NEXT, 0, 0);
    EXPECT_EQ(gTil, (std::vector<std::pair<UINT, WPARAM>>{{UM_RING_CHOSEN, a}, {UM_RING_CHOSEN, c}}));
    DestroyWindow(sel);
}

TEST_F(RingWindowTest, ASingleModeSelectorOnlySaysWhereToChange)
{
    UiRecorder ui;
    HWND sel = CreateRing('S', 120, 10, inst, ejer, 0);
    ASSERT_TRUE(sel);
    SendMessageA(sel, WM_LBUTTONDOWN, MK_LBUTTON, Punkt(5, 5));
    ASSERT_TRUE(WaitUntil([&] { return !ui.Boxes().empty(); }));
    EXPECT_EQ(ui.Boxes()[0].caption, "Ringetid");
    EXPECT_EQ(ui.Boxes()[0].text, "Der kan kun skiftes ringetid på fanen 'Ringetid' eller ved at vælge en aktivitet !");
    EXPECT_EQ(ui.Boxes()[0].icon, UiIcon::Warning);
    EXPECT_EQ(Liste(), nullptr);
    // Shown from outside: the entry becomes current, the owner is told only with lparam 1.
    SendMessageA(sel, UM_RING_SHOW, b, 0);
    EXPECT_TRUE(gTil.empty());
    SendMessageA(sel, UM_RING_SHOW, b, 1);
    EXPECT_EQ(gTil, (std::vector<std::pair<UINT, WPARAM>>{{UM_RING_CHOSEN, b}}));
    DestroyWindow(sel);
}

}  // namespace
