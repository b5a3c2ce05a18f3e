// The group selector as a real window in a test owner: a click drops the list of the kind's
// groups below it, a choice of a group with a live member becomes current and goes to the
// owner, an empty group is refused, and the messages from the title strip set it.
#include <windows.h>

#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "kit/ui/listbox.h"
#include "platform/messages.h"
#include "store/rules_fixture.h"
#include "support/ui/screenshot.h"
#include "support/ui/testwnd.h"
#include "support/ui/wait.h"
#include "windows/groups.h"
#include "windows/ui/groupwnd.h"

namespace {

std::vector<std::pair<UINT, WPARAM>> gTil;   // what the owner was told

LRESULT CALLBACK EjerProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == UM_GROUP_SELECT) gTil.emplace_back(msg, wp);
    return DefWindowProcA(wnd, msg, wp, lp);
}

class GroupWindowTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        inst = GetModuleHandleA(nullptr);
        for (auto [navn, proc] : {std::make_pair("GroupWndClass", GroupWndProc),
                                  std::make_pair("ListBoxWndClass", ListBoxWndProc),
                                  std::make_pair("KarvGruppeEjer", EjerProc)})
            ASSERT_TRUE(RegisterTestClass(navn, proc, CS_OWNDC) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS) << navn;
        ejer = CreateWindowExA(0, "KarvGruppeEjer", "Grupper", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 320, 220,
                               nullptr, nullptr, inst, nullptr);
        ASSERT_TRUE(ejer);
        CreateDirectoryA(dir_.File("ini").c_str(), nullptr);
        InitGroupNames(ejer);
        const uint32_t hold = Activity("1a", "HOLD");
        SetField(T("akti"), hold, {"Gruppe", 0x207u});
        gTil.clear();
    }
    void TearDown() override
    {
        DestroyWindow(ejer);
        RulesTest::TearDown();
    }
    static HWND Liste()
    {
        HWND h = FindWindowA("ListBoxWndClass", nullptr);
        return h && IsWindowVisible(h) ? h : nullptr;
    }
    static POINT Skaerm(HWND wnd, int x, int y)
    {
        POINT p{x, y};
        ClientToScreen(wnd, &p);
        return p;
    }

    HINSTANCE inst = nullptr;
    HWND ejer = nullptr;
};

TEST_F(GroupWindowTest, AClickDropsTheListAndAChoiceGoesToTheOwner)
{
    EXPECT_GT(GroupNameWidth('K'), 7);
    HWND sel = CreateGroup(inst, ejer, 10, 10, 160, 18, 'K', 31);
    ASSERT_TRUE(sel);
    ShowWindow(sel, SW_SHOW);
    EXPECT_EQ(SendMessageA(sel, UM_GROUP_GET, 0, 0), 31);
    RECT s;
    GetWindowRect(sel, &s);

    ASSERT_TRUE(ClickAt(Skaerm(sel, 5, 5)));
    HWND liste = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (liste = Liste()) != nullptr; }));
    RECT l;
    GetWindowRect(liste, &l);
    EXPECT_EQ(l.left, s.left + 1);
    EXPECT_EQ(l.top, s.top + 18);
    EXPECT_EQ(l.right - l.left, GroupNameWidth('K') - 2);
    EXPECT_EQ(l.bottom - l.top, 145);
    RECT omr{s.left - 2, s.top - 2, l.right + 2, l.bottom + 2};
    EXPECT_FALSE(GemScreenAreaPng(omr, "karv_group_selector_open").empty());

    // Row 10 is group 9, the group of the live team.
    ASSERT_TRUE(ClickAt(Skaerm(liste, 6, 9 * kLbRowHeight + 6)));
    ASSERT_TRUE(WaitUntil([&] { return !gTil.empty(); }));
    EXPECT_EQ(gTil, (std::vector<std::pair<UINT, WPARAM>>{{UM_GROUP_SELECT, 9}}));
    EXPECT_EQ(SendMessageA(sel, UM_GROUP_GET, 0, 0), 9);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(liste); }));

    // A group without a live member is refused; the strip's other messages set it quietly.
    gTil.clear();
    SendMessageA(sel, UM_LB_CHOSEN, 8, 0);
    EXPECT_EQ(SendMessageA(sel, UM_GROUP_GET, 0, 0), 9);
    SendMessageA(sel, UM_GROUP_NAMES_CHANGED, 8, 0);
    EXPECT_EQ(SendMessageA(sel, UM_GROUP_GET, 0, 0), 9);
    SendMessageA(sel, UM_GROUP_NAMES_CHANGED, 8, 'U');
    EXPECT_EQ(SendMessageA(sel, UM_GROUP_GET, 0, 0), 8);
    SendMessageA(sel, UM_GROUP_SELECT, 12, 0);
    EXPECT_EQ(SendMessageA(sel, UM_GROUP_GET, 0, 0), 12);
    SendMessageA(sel, UM_LB_CHOSEN, 2, 0);
    EXPECT_EQ(SendMessageA(sel, UM_GROUP_GET, 0, 0), 2);
    EXPECT_EQ(gTil, (std::vector<std::pair<UINT, WPARAM>>{{UM_GROUP_SELECT, 2}}));
    DestroyWindow(sel);
}

}  // namespace
