#include "shell/windowset.h"

#include "maindesk.h"

namespace {

using WindowSet = MainDesk;

TEST_F(WindowSet, PlainF6OpensTheTwoSidePanelsAndTheStaffWeekAndThePlanSummaryWhileThePlanIsOpen)
{
    RegisterFakeOpeners({IDM_MEDA_UGE});
    RegisterFakeSpecials({IDM_BEGIVENHED_KANT, IDM_HUSK_KANT, IDM_PLAN_MEDOPG});
    UiWnd old = OpenFake(IDM_AKTI_UGE);

    OpenWindowSet(Key(kVkF6));
    EXPECT_EQ(destroyed, std::vector<UiWnd>{old});   // the set starts from an empty desktop
    EXPECT_EQ(ElementTitles(), (std::vector<std::string>{"Aktuel", "H U S K  ! ! !"}));
    EXPECT_EQ(elements[0].section, 0);
    EXPECT_FALSE(elements[0].fit);
    EXPECT_EQ(specials, (std::vector<int>{IDM_BEGIVENHED_KANT, IDM_HUSK_KANT}));
    // The main window at the desktop's top left, offered the whole desktop.
    EXPECT_EQ(opened, (std::vector<DeskCall>{{IDM_MEDA_UGE, 0, 0, 0, 1000, 700}}));
    EXPECT_EQ(rec.MessagesOf(UM_DESKTOP_RECALC).size(), 1u);
    EXPECT_TRUE(NotConnectedLogged().empty());

    // The plan window survives the set and brings its staff summary, fitted.
    OpenFake(IDM_PLAN_VINDUE);
    elements.clear();
    specials.clear();
    OpenWindowSet(Key(kVkF6));
    EXPECT_EQ(specials, (std::vector<int>{IDM_BEGIVENHED_KANT, IDM_HUSK_KANT, IDM_PLAN_MEDOPG}));
    EXPECT_EQ(elements.back().title, "PlanOpg");
    EXPECT_EQ(elements.back().section, 1);
    EXPECT_TRUE(elements.back().fit);
    EXPECT_NE(FindWndById(IDM_PLAN_VINDUE), nullptr);
}

TEST_F(WindowSet, TheModifiersChooseTheMainWindowAndTheServiceWindows)
{
    RegisterFakeOpeners({IDM_AKTI_UGE, IDM_AKTI_ALLE_UGER, IDM_AKTI_PRIK_UGE, IDM_AKTI_PRIK_EN, IDM_MEDA_UGE,
                         IDM_LOKA_UGE, IDM_AKTI_GANT, IDM_MEDA_GANT, IDM_LOKA_GANT, IDM_STATUS_SKEMA,
                         IDM_STATUS_POSTERING, IDM_FEJL_SKEMA, IDM_AKTI_POSTERING, IDM_MEDA_POSTERING,
                         IDM_PLAN_VINDUE});
    RegisterFakeSpecials({IDM_BEGIVENHED_KANT, IDM_HUSK_KANT, IDM_AKTI_SKEMA, IDM_MEDA_SKEMA, IDM_LOKA_SKEMA,
                          IDM_KALENDER, IDM_BEGIVENHED_BUND, IDM_HUSK_BUND, IDM_MEDOPG, IDM_MEDTIME_BUND,
                          IDM_KALENDER_BUND, IDM_PLAN_MEDOPG});
    gKalender = 1;
    gPlanModul = 1;
    struct Case {
        int vk;
        bool s, c, a;
        std::vector<int> main;
        std::vector<int> services;
    } cases[] = {
        {kVkF5, false, false, false, {IDM_AKTI_UGE}, {IDM_BEGIVENHED_KANT, IDM_HUSK_KANT}},
        {kVkF5, true, false, false, {IDM_AKTI_ALLE_UGER}, {IDM_BEGIVENHED_KANT, IDM_HUSK_KANT}},
        {kVkF5, false, true, false, {IDM_AKTI_PRIK_UGE},
         {IDM_AKTI_SKEMA, IDM_KALENDER, IDM_BEGIVENHED_BUND, IDM_HUSK_BUND}},
        {kVkF5, false, false, true, {IDM_AKTI_PRIK_EN},
         {IDM_AKTI_SKEMA, IDM_KALENDER, IDM_BEGIVENHED_BUND, IDM_HUSK_BUND}},
        // the current week: all three kinds, the chosen one first
        {kVkF7, true, true, false, {IDM_LOKA_UGE, IDM_AKTI_UGE, IDM_MEDA_UGE},
         {IDM_LOKA_SKEMA, IDM_KALENDER, IDM_BEGIVENHED_BUND, IDM_HUSK_BUND}},
        // a combination without a main window
        {kVkF5, true, false, true, {}, {IDM_AKTI_SKEMA, IDM_KALENDER, IDM_BEGIVENHED_BUND, IDM_HUSK_BUND}},
        {kVkF9, false, false, false, {IDM_AKTI_GANT}, {IDM_AKTI_SKEMA, IDM_KALENDER}},
        {kVkF9, true, false, false, {IDM_MEDA_GANT}, {IDM_MEDA_SKEMA, IDM_MEDOPG, IDM_MEDTIME_BUND, IDM_KALENDER}},
        {kVkF9, false, true, false, {IDM_LOKA_GANT}, {IDM_LOKA_SKEMA, IDM_KALENDER}},
        {kVkF9, true, true, false, {}, {IDM_KALENDER}},
        {kVkF10, false, false, false, {IDM_STATUS_SKEMA}, {}},
        {kVkF10, true, false, false, {IDM_STATUS_POSTERING}, {}},
        {kVkF10, false, true, false, {IDM_FEJL_SKEMA}, {}},
        {kVkF12, false, false, false, {IDM_AKTI_POSTERING}, {IDM_MEDOPG, IDM_MEDTIME_BUND, IDM_KALENDER_BUND}},
        {kVkF12, true, false, false, {IDM_MEDA_POSTERING}, {IDM_MEDOPG, IDM_MEDTIME_BUND, IDM_KALENDER_BUND}},
        // the plan window brings its staff summary
        {kVkF2, false, false, true, {IDM_PLAN_VINDUE}, {IDM_MEDOPG, IDM_PLAN_MEDOPG}},
        {kVkF2, false, false, false, {}, {}},
        {kVkF11, false, false, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.vk << " " << c.s << c.c << c.a);
        opened.clear();
        specials.clear();
        if (UiWnd plan = FindWndById(IDM_PLAN_VINDUE)) Close(plan);
        OpenWindowSet(Key(c.vk, c.s, c.c, c.a));
        EXPECT_EQ(OpenedIds(), c.main);
        EXPECT_EQ(specials, c.services);
        EXPECT_EQ(WindowSetConnected(c.vk, c.s, c.c, c.a), !c.main.empty());
    }
    // The calendar comes only with its setting.
    gKalender = 0;
    specials.clear();
    OpenWindowSet(Key(kVkF9));
    EXPECT_EQ(specials, std::vector<int>{IDM_AKTI_SKEMA});
    EXPECT_TRUE(NotConnectedLogged().empty());
}

TEST_F(WindowSet, WhatIsNotConnectedIsLoggedOnceAndABeepOnlyWhenNothingOpened)
{
    // Nothing connected: every window of the set is logged once and the user hears a beep.
    OpenWindowSet(Key(kVkF5));
    EXPECT_EQ(NotConnectedLogged(), (std::vector<int>{IDM_BEGIVENHED_KANT, IDM_HUSK_KANT, IDM_AKTI_UGE}));
    EXPECT_EQ(rec.Beeps(), 1);

    // The main window connected: the missing panels are logged, the set is not silent.
    RegisterFakeOpeners({IDM_AKTI_UGE});
    OpenWindowSet(Key(kVkF5));
    EXPECT_EQ(NotConnectedLogged().size(), 5u);
    EXPECT_EQ(rec.Beeps(), 1);
    EXPECT_EQ(OpenedIds(), std::vector<int>{IDM_AKTI_UGE});

    // The current week with one kind connected: the two others once each.
    OpenWindowSet(Key(kVkF5, true, true));
    const std::vector<int> logged = NotConnectedLogged();
    EXPECT_EQ(std::vector<int>(logged.begin() + 5, logged.end()),
              (std::vector<int>{IDM_AKTI_SKEMA, IDM_BEGIVENHED_BUND, IDM_HUSK_BUND, IDM_MEDA_UGE, IDM_LOKA_UGE}));
    EXPECT_EQ(rec.Beeps(), 1);
}

}  // namespace
