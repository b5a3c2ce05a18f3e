// The staff hour account in the real program on the demo school: docked beside the staff
// postings window it shows the current employment, a posting typed in the month window
// changes its month figures at once, Page Down moves it to the next employment, and after
// saving and a new start it shows the same figures.
#include <windows.h>

#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "platform/messages.h"
#include "resources/karv_res.h"
#include "support/ui/karvprocess.h"
#include "support/ui/screenshot.h"
#include "support/ui/skemavinduer.h"
#include "support/ui/wait.h"

namespace {

struct Fund {
    const char* cls;
    HWND found;
};

BOOL CALLBACK FindKlasse(HWND h, LPARAM lp)
{
    auto* f = reinterpret_cast<Fund*>(lp);
    char cls[64] = {};
    GetClassNameA(h, cls, sizeof cls);
    if (lstrcmpA(cls, f->cls) == 0 && IsWindowVisible(h)) {
        f->found = h;
        return FALSE;
    }
    return TRUE;
}

HWND Vent(HWND main, const char* cls)
{
    return Karv::WaitFor(
        [&] {
            Fund f{cls, nullptr};
            EnumChildWindows(main, FindKlasse, reinterpret_cast<LPARAM>(&f));
            return f.found;
        },
        20000);
}

class MedOpgProgramTest : public ProgramTest {
protected:
    static LRESULT Vaerdi(HWND opg, int kol, int raekke) { return Spoerg(opg, UM_MEDOPG_GET_VALUE, kol, raekke); }
};

TEST_F(MedOpgProgramTest, FollowsTheEmploymentAndAPostingTypedIn)
{
    MakeDemo();
    CopyInstallationFiles(data);
    Karv k;
    ASSERT_TRUE(k.Start(Args("")));
    HWND main = k.WaitMain();
    ASSERT_TRUE(main && k.WaitLoaded(main));
    ShowWindow(main, SW_MAXIMIZE);
    PostMessageA(main, WM_COMMAND, IDM_MEDOPG, 0);
    HWND opg = Vent(main, "MedOpgWndClass");
    ASSERT_TRUE(opg) << "the hour account opens";
    PostMessageA(main, WM_COMMAND, IDM_MEDA_POSTERING, 0);
    HWND bog = Vent(main, "BogWndClass");
    ASSERT_TRUE(bog);
    Spoerg(bog, UM_ACTIVATE, 1, 0);
    HWND mnd = FindWindowExA(bog, nullptr, "MndWndClass", nullptr);
    ASSERT_TRUE(mnd);

    // The postings window's employment is the account's.
    Tast(main, VK_TAB);
    Tast(main, VK_DOWN);
    ASSERT_TRUE(WaitUntil([&] { return Spoerg(opg, UM_GET_CUR_OBJECT) != 0; }, 15000));
    const LRESULT anfo = Spoerg(opg, UM_GET_CUR_OBJECT);
    EXPECT_EQ(Spoerg(opg, UM_MEDOPG_GET_FLAGS) & 1, 1);
    const LRESULT foer = Vaerdi(opg, 0, 7);
    ASSERT_NE(foer, INT_MIN) << "the month's actual total is shown";

    // 2,50 hours typed on a day without a posting: the month total follows at once.
    for (int i = 0; i < 31 && Spoerg(mnd, UM_MND_GET_HOURS) != 0; ++i) Tast(main, i < 3 ? VK_DOWN : VK_UP);
    ASSERT_EQ(Spoerg(mnd, UM_MND_GET_HOURS), 0);
    const LRESULT mnd0 = Vaerdi(opg, 0, 7);
    Tast(main, VK_RETURN);
    ASSERT_TRUE(Karv::WaitFor([&] { return FindWindowExA(mnd, nullptr, "EditIntWndClass", nullptr); }, 15000))
        << k.WaitBox(0).text;
    for (WPARAM vk : {WPARAM('2'), WPARAM(VK_OEM_COMMA), WPARAM('5'), WPARAM('0'), WPARAM(VK_RETURN)}) Tast(main, vk);
    ASSERT_EQ(Spoerg(mnd, UM_MND_GET_HOURS), 250);
    EXPECT_TRUE(WaitUntil([&] { return Vaerdi(opg, 0, 7) != mnd0; }, 15000));
    const LRESULT efter = Vaerdi(opg, 0, 7);
    EXPECT_TRUE(efter - mnd0 == 2 || efter - mnd0 == 3) << mnd0 << " -> " << efter;
    ASSERT_TRUE(Karv::WaitPainted(opg));
    EXPECT_FALSE(SaveWindowPng(opg, "medopg_hour_account").empty());

    // Back in the list of employments, Page Down: the next one, and the account follows.
    Tast(main, VK_TAB);
    Tast(main, VK_NEXT);
    EXPECT_TRUE(WaitUntil([&] { return Spoerg(opg, UM_GET_CUR_OBJECT) != anfo; }, 15000));

    // Closing saves; after a new start the first employment's month shows the same figure.
    PostMessageA(main, WM_CLOSE, 0, 0);
    ASSERT_EQ(k.WaitExit(), 0);
    Karv k2;
    ASSERT_TRUE(k2.Start(Args("")));
    main = k2.WaitMain();
    ASSERT_TRUE(main && k2.WaitLoaded(main));
    ShowWindow(main, SW_MAXIMIZE);
    PostMessageA(main, WM_COMMAND, IDM_MEDOPG, 0);
    opg = Vent(main, "MedOpgWndClass");
    ASSERT_TRUE(opg);
    PostMessageA(main, WM_COMMAND, IDM_MEDA_POSTERING, 0);
    bog = Vent(main, "BogWndClass");
    ASSERT_TRUE(bog);
    Spoerg(bog, UM_ACTIVATE, 1, 0);
    Tast(main, VK_TAB);
    Tast(main, VK_DOWN);
    EXPECT_TRUE(WaitUntil([&] { return Spoerg(opg, UM_GET_CUR_OBJECT) == anfo && Vaerdi(opg, 0, 7) == efter; }, 15000))
        << Spoerg(opg, UM_GET_CUR_OBJECT) << " " << Vaerdi(opg, 0, 7);
    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(k2.WaitExit(), 0);
}

}  // namespace
