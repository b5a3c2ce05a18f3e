// The staff timesheet in the real program on the demo school: the free window lists the first
// employment's posting of the week with the week's subtotal and the grand total, steps through
// months and employments by keys, changes its layout by a digit and closes on its command
// again; the docked window follows the position the free one publishes. In both period modes;
// by norm system the working time registered today has a line of its own.
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/ui/school_program.h"
#include "platform/clock.h"
#include "platform/messages.h"
#include "platform/profile.h"
#include "resources/karv_res.h"
#include "store/calendar.h"
#include "store/loadsave.h"
#include "store/period.h"
#include "support/ui/karvprocess.h"
#include "support/ui/screenshot.h"
#include "support/ui/skemafind.h"
#include "support/ui/skemavinduer.h"
#include "support/ui/wait.h"

namespace {

struct Linje {
    LRESULT uge, akti, art, lektioner, timer, arbTimer;
};

LRESULT Tilstand(HWND w, int hvad) { return Spoerg(w, UM_MEDTIME_GET_STATE, WPARAM(hvad)); }
std::vector<Linje> Linier(HWND w)
{
    std::vector<Linje> v;
    const LRESULT n = Spoerg(w, UM_MEDTIME_GET_LINE, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
        auto f = [&](int felt) { return Spoerg(w, UM_MEDTIME_GET_LINE, WPARAM(i), felt); };
        v.push_back({f(1), f(2), f(4), f(5), f(6), f(7)});
    }
    return v;
}

// The demo school's period mode, the docked timesheet's layout mode in it and the working time
// registered today for the first employment (hundredths of an hour).
struct Modus {
    const char* navn;
    bool normsystem;
    LRESULT dockedLayout;
    LRESULT arbTimer;
};
const Modus kModi[] = {{"Aftale", false, 2, 0}, {"Normsystem", true, 3, 800}};

class MedTimeProgramTest : public ProgramTest, public ::testing::WithParamInterface<Modus> {};

// The export tests' school with its role generating postings and a lesson shared by two
// activities on Friday of week column 2, when 10 and 30 students stand on them, and another on
// Thursday of week column 3, when none do; saved into a data folder with a program folder
// beside it.
class MedTimeDelteProgramTest : public SkoleProgram {
protected:
    void AddToSchool(const eksfix::Skole& s) override
    {
        s_ = s;
        IniWriteString("vinduer", "medopg", "ja", gIniFil);
        talfix::Saet(gTabDef_skemarol, GetRec(&gTabData_skemarol, s_.rolle, &gTabDef_skemarol),
                     {"Genererer_timeposter", int('J')});
        for (const auto& [kol, dag] : {std::pair<int, uint8_t>{2, 5}, {3, 4}})
            eksfix::Begivenhed(kol, {eksfix::Raekke(s_, s_.a1, s_.m1, 45.0f, 0), eksfix::Raekke(s_, s_.a2, 0, 0.0f, 0)},
                               0x40, 0, dag, 0, s_.da, s_.risy, 0);
        // The students of week column 2 (5-11 August 2024): 10 on the first activity, 30 on
        // the second.
        for (uint32_t i = 0; i < 40; ++i) {
            const uint32_t pers = talfix::Ny(gTabDef_pers, gTabData_pers, {{"id", 8001 + i}}, 10);
            talfix::Ny(gTabDef_akpl, gTabData_akpl,
                       {{"pers_id", pers}, {"akti_id", i < 10 ? s_.a1 : s_.a2}, {"Startdato", 20240805u},
                        {"Slutdato", 20240811u}},
                       10);
        }
        CopyInstallationFiles(data);
    }
    eksfix::Skole s_{};
};

// Each activity's share of the lesson follows its students on the day: a quarter and three
// quarters with 10 and 30 students, halves without students.
TEST_F(MedTimeDelteProgramTest, ALessonSharedByTwoActivitiesIsSplitByTheirStudents)
{
    Karv k;
    HWND main = Open(k, "", true);
    ASSERT_TRUE(main);
    PostMessageA(main, WM_COMMAND, IDM_MEDTIME, 0);
    HWND fri = VentKlasseVindue(main, "MedTimeWndClass", IDM_MEDTIME);
    ASSERT_TRUE(fri);
    Spoerg(fri, UM_ACTIVATE, 1, 0);
    // The first employment (ABC), back to the first month (August 2024).
    for (int i = 0; i < 4; ++i) Tast(main, VK_PRIOR);
    for (int i = 0; i < 12; ++i) Tast(main, VK_LEFT);
    ASSERT_EQ(Tilstand(fri, 0), 1);
    ASSERT_EQ(Tilstand(fri, 1) / 100, 202408);
    const std::vector<Linje> l = Linier(fri);
    const struct {
        LRESULT uge, a1, a2;   // lessons in hundredths
    } tabel[] = {{2, 25, 75}, {3, 50, 50}};
    for (const auto& t : tabel) {
        SCOPED_TRACE(t.uge);
        LRESULT a1 = -1, a2 = -1;
        for (size_t i = 1; i < l.size(); ++i) {
            if (l[i].uge != t.uge || Spoerg(fri, UM_MEDTIME_GET_LINE, WPARAM(i), 3) != LRESULT(s_.da)) continue;
            if (l[i].akti == LRESULT(s_.a1)) a1 = l[i].lektioner;
            if (l[i].akti == LRESULT(s_.a2)) a2 = l[i].lektioner;
            EXPECT_EQ(l[i].art, 'U');
        }
        EXPECT_EQ(a1, t.a1);
        EXPECT_EQ(a2, t.a2);
    }
    ASSERT_TRUE(Karv::WaitPainted(fri));
    EXPECT_FALSE(GemWindowPng(fri, "medtime_shared_lesson").empty());
    EXPECT_EQ(Close(k, main), 0);
}

TEST_P(MedTimeProgramTest, ListsTheWeeksPostingAndFollowsKeysAndTheDockedWindowFollows)
{
    const Modus& m = GetParam();
    MakeInstalledDemo(m.normsystem);
    Karv k;
    HWND main = Open(k, "", true);
    ASSERT_TRUE(main);
    PostMessageA(main, WM_COMMAND, IDM_MEDTIME, 0);
    HWND fri = VentKlasseVindue(main, "MedTimeWndClass", IDM_MEDTIME);
    ASSERT_TRUE(fri) << "the free timesheet opens";
    Spoerg(fri, UM_ACTIVATE, 1, 0);
    EXPECT_EQ(Tilstand(fri, 4), 6) << "the demo's six employments are listed";
    EXPECT_EQ(Tilstand(fri, 2), 0) << "layout mode 0";

    // The first employment (Anne Holm) posted 7,50 on Monday and 8,00 on Tuesday of this week
    // on the camp: one line of kind 'A' with the hours of the days in the shown month.
    for (int i = 0; i < 6; ++i) Tast(main, VK_PRIOR);
    ASSERT_TRUE(WaitUntil([&] { return Spoerg(fri, UM_GET_CUR_OBJECT) != 0; }, 15000));
    const LRESULT foerste = Spoerg(fri, UM_GET_CUR_OBJECT);
    const uint32_t vist = uint32_t(Tilstand(fri, 1));
    const uint32_t uge = WeekOfDate(vist);
    LRESULT vent = 0;
    if (WeekDayToDate(uge, 1) / 100 == vist / 100) vent += 750;
    if (WeekDayToDate(uge, 2) / 100 == vist / 100) vent += 800;
    std::vector<Linje> l = Linier(fri);
    ASSERT_GE(l.size(), 3u) << "total, the posting, the week's subtotal";
    LRESULT poster = 0, subtotaler = 0, linier = 0, arbejdstid = 0;
    for (size_t i = 1; i < l.size(); ++i) {
        if (l[i].art == ' ') {
            subtotaler += l[i].timer;
            continue;
        }
        linier += l[i].timer;
        if (l[i].art == 'A') poster += l[i].timer;
        if (l[i].art == 0) arbejdstid += l[i].arbTimer;
    }
    EXPECT_EQ(poster, vent);
    // The working time registered today, on a line of its own with registered hours only.
    const LRESULT arbVent = TodayYmd() / 100 == vist / 100 ? m.arbTimer : 0;
    EXPECT_EQ(arbejdstid, arbVent);
    EXPECT_EQ(l[0].arbTimer, arbVent);
    EXPECT_EQ(l[0].timer, linier) << "the grand total";
    EXPECT_EQ(l[0].timer, subtotaler) << "the week subtotals";
    EXPECT_EQ(l.back().art, ' ') << "the last line ends its week";
    ASSERT_TRUE(Karv::WaitPainted(fri));
    const std::string tillaeg = m.normsystem ? "_normsystem" : "";
    EXPECT_FALSE(GemWindowPng(fri, "medtime_timesheet" + tillaeg).empty());

    // Left and Right move the month and back; the lines of the month come back with it.
    const LRESULT md = Tilstand(fri, 0);
    Tast(main, VK_LEFT);
    const int trin = Tilstand(fri, 0) == md - 1 ? -1 : 1;
    if (trin == 1) Tast(main, VK_RIGHT);
    EXPECT_EQ(Tilstand(fri, 0), md + trin);
    EXPECT_EQ(int(Tilstand(fri, 1) / 100 % 100), int((vist / 100 % 100 + 11 + trin) % 12 + 1));
    Tast(main, trin == 1 ? VK_LEFT : VK_RIGHT);
    EXPECT_EQ(Tilstand(fri, 0), md);
    EXPECT_EQ(Linier(fri).size(), l.size());

    // A click in the header's right half moves to the next month, in its left half back.
    RECT rc{};
    GetClientRect(fri, &rc);
    SetCursorPos(0, 0);
    const auto klik = [&](int x) { Spoerg(fri, UM_CLICK_HEAD, 0, MAKELPARAM(x, 4)); };
    klik(int(rc.right) - 40);
    const LRESULT efter = Tilstand(fri, 0);
    EXPECT_TRUE(efter == md + 1 || (efter == md && trin == -1)) << efter;
    klik(4);
    EXPECT_EQ(Tilstand(fri, 0), efter - 1);
    if (efter == md) klik(int(rc.right) - 40);
    EXPECT_EQ(Tilstand(fri, 0), md);
    EXPECT_EQ(Linier(fri).size(), l.size());

    // Down moves the line; Page Down the employment.
    Tast(main, VK_DOWN);
    EXPECT_EQ(Tilstand(fri, 3), 1);
    Tast(main, VK_NEXT);
    EXPECT_NE(Spoerg(fri, UM_GET_CUR_OBJECT), foerste);
    EXPECT_EQ(Tilstand(fri, 3), 0);
    Tast(main, VK_PRIOR);
    EXPECT_EQ(Spoerg(fri, UM_GET_CUR_OBJECT), foerste);

    // Digit 3: layout mode 2, only the grand total and the week subtotals; 1 back.
    Tast(main, '3');
    EXPECT_TRUE(WaitUntil([&] { return Tilstand(fri, 2) == 2; }, 15000));
    for (const Linje& x : Linier(fri)) EXPECT_EQ(x.art, ' ');
    Tast(main, '1');
    EXPECT_TRUE(WaitUntil([&] { return Tilstand(fri, 2) == 0; }, 15000));

    // The docked timesheet shows totals only and follows the employment the free one publishes.
    PostMessageA(main, WM_COMMAND, IDM_MEDTIME_BUND, 0);
    HWND dok = VentKlasseVindue(main, "MedTimeWndClass", IDM_MEDTIME_BUND);
    ASSERT_TRUE(dok) << "the docked timesheet opens";
    EXPECT_EQ(Tilstand(dok, 2), m.dockedLayout);
    Spoerg(fri, UM_ACTIVATE, 1, 0);
    Tast(main, VK_NEXT);
    const LRESULT anden = Spoerg(fri, UM_GET_CUR_OBJECT);
    EXPECT_NE(anden, foerste);
    EXPECT_TRUE(WaitUntil([&] { return Spoerg(dok, UM_GET_CUR_OBJECT) == anden; }, 15000))
        << Spoerg(dok, UM_GET_CUR_OBJECT) << " " << anden;
    for (const Linje& x : Linier(dok)) EXPECT_EQ(x.art, ' ') << "totals only";
    // Frozen, it stays where it is while the free one moves on.
    Spoerg(dok, UM_SWT_SELECT, 0, 0);
    EXPECT_EQ(Tilstand(dok, 5), 1);
    Tast(main, VK_PRIOR);
    EXPECT_EQ(Spoerg(fri, UM_GET_CUR_OBJECT), foerste);
    EXPECT_EQ(Spoerg(dok, UM_GET_CUR_OBJECT), anden);
    Spoerg(dok, UM_SWT_SELECT, 0, 0);
    EXPECT_EQ(Tilstand(dok, 5), 0);
    ASSERT_TRUE(Karv::WaitPainted(dok));
    EXPECT_FALSE(GemWindowPng(dok, "medtime_docked" + tillaeg).empty());

    // The command again closes the free window.
    PostMessageA(main, WM_COMMAND, IDM_MEDTIME, 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(fri); }, 15000));
    EXPECT_EQ(Close(k, main), 0);
}

INSTANTIATE_TEST_SUITE_P(Perioder, MedTimeProgramTest, ::testing::ValuesIn(kModi),
                         [](const ::testing::TestParamInfo<Modus>& i) { return std::string(i.param.navn); });

}  // namespace
