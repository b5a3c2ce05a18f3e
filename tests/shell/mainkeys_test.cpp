#include "shell/mainkeys.h"

#include "maindesk.h"

namespace {

struct MainKeys : MainDesk {
    KeyAnswer Down(int vk, bool s = false, bool c = false, bool a = false)
    {
        return OnMainKeyDown(Key(vk, s, c, a), KeyboardState{s, c, a, false});
    }
    KeyAnswer SysDown(int vk, bool s = false, bool c = false, bool a = true)
    {
        return OnMainSysKeyDown(Key(vk, s, c, a, kWmSysKeyDown), KeyboardState{s, c, a, false});
    }
    // (receiver's command, key) of the key messages handed on.
    std::vector<std::pair<int, uintptr_t>> Forwarded(unsigned msg = kWmKeyDown) const { return SentTo(msg); }
};

TEST_F(MainKeys, F8ChoosesTheGroupingWindowByItsModifiersAndClosesTheOtherTwo)
{
    RegisterFakeOpeners({IDM_AKTI_GRUPPERING, IDM_MEDA_GRUPPERING, IDM_LOKA_GRUPPERING});
    struct Case {
        bool s, c;
        int chosen;
    } cases[] = {
        {false, false, IDM_AKTI_GRUPPERING},
        {true, false, IDM_MEDA_GRUPPERING},
        {false, true, IDM_LOKA_GRUPPERING},
        {true, true, IDM_LOKA_GRUPPERING},   // Ctrl wins over Shift
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        while (TopWnd()) Close(TopWnd());
        for (int id : {IDM_AKTI_GRUPPERING, IDM_MEDA_GRUPPERING, IDM_LOKA_GRUPPERING})
            if (id != c.chosen) OpenFake(id);
        opened.clear();
        EXPECT_EQ(Down(kVkF8, c.s, c.c), KeyAnswer::Taken);
        EXPECT_EQ(OpenedIds(), std::vector<int>{c.chosen});
        EXPECT_EQ(CountWnd(), 1);
    }
    // Pressed again, the open window is brought forward instead of a second one.
    rec.Clear();
    Down(kVkF8, true, true);
    EXPECT_EQ(OpenedIds(), std::vector<int>{IDM_LOKA_GRUPPERING});
    EXPECT_EQ(SentTo(UM_ACTIVATE), (std::vector<std::pair<int, uintptr_t>>{{IDM_LOKA_GRUPPERING, 0}}));
    EXPECT_EQ(IdOf(toTop.back()), IDM_LOKA_GRUPPERING);
}

TEST_F(MainKeys, AnOpenGanttWindowMayRefuseTheScheduleKeys)
{
    RegisterFakeOpeners({IDM_AKTI_UGE, IDM_LOKA_UGE});
    UiWnd gant = OpenFake(IDM_MEDA_GANT);
    shortcutAnswer[IDM_MEDA_GANT] = 0;
    Down(kVkF5);
    // Refused: nothing closed, nothing opened; the staff Gantt window was asked with the key.
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(FindWndById(IDM_MEDA_GANT), gant);
    const auto asked = rec.MessagesOf(UM_SHORTCUT_QUERY);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].wparam, uintptr_t(kVkF5));
    EXPECT_EQ(reinterpret_cast<const KeyRec*>(asked[0].lparam)->Key, kVkF5);
    // F7 asks only the rooms' Gantt window.
    Down(kVkF7);
    EXPECT_EQ(OpenedIds(), std::vector<int>{IDM_LOKA_UGE});
    // When the window takes the key, F5 opens its set.
    OpenFake(IDM_MEDA_GANT);
    shortcutAnswer[IDM_MEDA_GANT] = 1;
    Down(kVkF5);
    EXPECT_EQ(OpenedIds(), (std::vector<int>{IDM_LOKA_UGE, IDM_AKTI_UGE}));
}

TEST_F(MainKeys, OtherKeysGoToTheActiveWindowTheKeypadAsTheMainKeyboard)
{
    UiWnd fri = OpenFake(IDM_AKTI_UGE);
    OnFloatWndActive(false, fri);
    struct Case {
        int vk;
        uintptr_t arrives;
    } cases[] = {{'A', 'A'}, {0x63, '3'}, {kVkSubtract, kVkOemMinus}, {kVkDecimal, kVkOemComma}, {kVkF1, kVkF1}};
    for (const Case& c : cases) {
        rec.Clear();
        EXPECT_EQ(Down(c.vk), KeyAnswer::Taken);
        EXPECT_EQ(Forwarded(), (std::vector<std::pair<int, uintptr_t>>{{IDM_AKTI_UGE, c.arrives}})) << c.vk;
    }
    // A layout window takes the keys before the floating window.
    UiWnd docked = NewHandle();
    ids[docked] = IDM_AKTI_SKEMA;
    OnLayoutWndActive(2, docked);
    rec.Clear();
    Down('B');
    EXPECT_EQ(Forwarded(), (std::vector<std::pair<int, uintptr_t>>{{IDM_AKTI_SKEMA, 'B'}}));
    // A key-up goes the same way; the menu's own keys do not pass on.
    rec.Clear();
    EXPECT_EQ(OnMainKeyUp(kWmKeyUp, 'B', 0), KeyAnswer::Taken);
    EXPECT_EQ(Forwarded(kWmKeyUp), (std::vector<std::pair<int, uintptr_t>>{{IDM_AKTI_SKEMA, 'B'}}));
}

TEST_F(MainKeys, AForwardedKeySettlesAPendingCtrlTabCycle)
{
    UiWnd a = OpenFake(IDM_AKTI_UGE), b = OpenFake(IDM_MEDA_UGE);
    OnFloatWndActive(false, b);
    OnMainKeyDown(Key(kVkTab, false, true), KeyboardState{false, true, false, false});
    EXPECT_EQ(gWndCycleCursor, a);
    rec.Clear();
    Down('X', false, true);
    EXPECT_EQ(SentTo(UM_ACTIVATE), (std::vector<std::pair<int, uintptr_t>>{{IDM_AKTI_UGE, 0}}));
    EXPECT_EQ(gWndCycleCursor, nullptr);
}

TEST_F(MainKeys, CtrlShiftDigitRestoresASavedLayoutUnlessAPopupIsOpen)
{
    UiWnd popup = NewHandle();
    OnPopupOpen(popup);
    EXPECT_EQ(OnMainKeyDown(Key('3', true, true), KeyboardState{true, true, false, false}), KeyAnswer::Taken);
    EXPECT_TRUE(layoutsRestored.empty());
    EXPECT_TRUE(rec.MessagesOf(kWmKeyDown).empty());
    OnPopupClose();
    OnMainKeyDown(Key('3', true, true), KeyboardState{true, true, false, false});
    EXPECT_EQ(layoutsRestored, std::vector<int>{3});
}

TEST_F(MainKeys, TheServerKeysRefuseWhatTheCopyMayNotDo)
{
    struct Case {
        const char* name;
        bool readOnly, superKarv, disabled;
        bool s, c;
        std::string box;
    } cases[] = {
        {"import in a read-only copy", true, false, false, false, true, "Import: Der kan ikke importeres i et låst skema"},
        {"contact in a read-only copy", true, false, false, true, false,
         "Kontakt: Serveren kan ikke kontaktes fra et låst skema"},
        {"contact with the server shut off", false, false, true, true, false,
         "Eksport/Kontakt: Der er spærret for server kontakt for denne installation"},
        {"export with the server shut off", false, true, true, false, false,
         "Eksport/Kontakt: Der er spærret for server kontakt for denne installation"},
        {"export from the central edition", false, true, false, false, false,
         "Eksport: Der kan ikke eksporteres fra et SuperKarv-skema"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rec.Clear();
        gSkemaLaast = c.readOnly;
        gSuperKarv = c.superKarv;
        if (c.disabled) SkrivFileBytes(gDisableServerData, "");
        else RemoveFile(gDisableServerData);
        EXPECT_EQ(Down(kVkF11, c.s, c.c), KeyAnswer::Taken);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.box});
        EXPECT_EQ(rec.Boxes()[0].icon, UiIcon::Warning);
        EXPECT_TRUE(rec.MessagesOf(UM_SERVER_CONTACT).empty());
    }
    EXPECT_TRUE(NotConnectedLogged().empty());
    // Allowed, but the export is not in the program yet.
    gSkemaLaast = gSuperKarv = 0;
    RemoveFile(gDisableServerData);
    Down(kVkF11);
    EXPECT_EQ(NotConnectedLogged(), std::vector<int>{IDM_EKSPORT});
    EXPECT_EQ(rec.Beeps(), 1);
}

TEST_F(MainKeys, F2OpensOrClosesTheMasterDataOfTheKindItCarries)
{
    RegisterFakeSingles({IDM_STAMDATA});
    OnMainKeyDown([] {
        KeyRec k = Key(kVkF2);
        k.Param = 'M';   // pressed by a schedule window of staff
        return k;
    }(), KeyboardState{});
    EXPECT_EQ(opened, (std::vector<DeskCall>{{IDM_STAMDATA, 'M', 0, 0, 0, 0}}));
    EXPECT_EQ(rec.MessagesOf(UM_POPUP_OPEN).size(), 1u);
    Down(kVkF2);
    EXPECT_EQ(FindWndById(IDM_STAMDATA), nullptr);
    // With a posting window open the key is the posting window's.
    UiWnd post = OpenFake(IDM_AKTI_POSTERING);
    rec.Clear();
    Down(kVkF2);
    EXPECT_EQ(Forwarded(), (std::vector<std::pair<int, uintptr_t>>{{IDM_AKTI_POSTERING, kVkF2}}));
    EXPECT_EQ(FindWndById(IDM_AKTI_POSTERING), post);
}

TEST_F(MainKeys, F3WithoutAFloatingWindowGoesToAPopupThatTakesIt)
{
    UiWnd popup = OpenFake(IDM_STAMDATA);
    OnPopupOpen(popup);
    struct Case {
        const char* name;
        bool shift, ctrl;
        intptr_t answer;
        bool forwarded;
    } cases[] = {
        {"taken", false, false, 1, true},
        {"refused by the probe", false, false, 0, false},
        {"with Ctrl (arranging)", false, true, 1, false},
        {"with Shift (arranging)", true, false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shortcutAnswer[IDM_STAMDATA] = c.answer;
        rec.Clear();
        KeyRec k = Key(kVkF3, c.shift, c.ctrl);
        k.Param = 1;   // pressed once
        EXPECT_EQ(OnMainKeyDown(k, KeyboardState{c.shift, c.ctrl, false, false}), KeyAnswer::Taken);
        using Sends = std::vector<std::pair<int, uintptr_t>>;
        const Sends ventet = c.forwarded ? Sends{{IDM_STAMDATA, kVkF3}} : Sends{};
        EXPECT_EQ(Forwarded(), ventet);
    }
    // The arrangement a title strip asks for after a group change (no repeat count) is not
    // the pop-up's.
    rec.Clear();
    Down(kVkF3);
    EXPECT_TRUE(Forwarded().empty());
    // Once the pop-up is gone F3 goes nowhere.
    OnPopupClose();
    Close(popup);
    rec.Clear();
    KeyRec k = Key(kVkF3);
    k.Param = 1;
    OnMainKeyDown(k, KeyboardState{});
    EXPECT_TRUE(Forwarded().empty());
}

TEST_F(MainKeys, TheAltKeys)
{
    RegisterFakeOpeners({IDM_ELEV_SAMMENFALD});
    UiWnd a = OpenFake(IDM_AKTI_UGE);
    // Alt+0 activates the front window while no floating window is active.
    EXPECT_EQ(SysDown('0'), KeyAnswer::Taken);
    EXPECT_EQ(SentTo(UM_ACTIVATE), (std::vector<std::pair<int, uintptr_t>>{{IDM_AKTI_UGE, 1}}));
    // Alt+2 the second layout section.
    SysDown('2');
    EXPECT_EQ(layoutSections, std::vector<int>{1});
    // Alt+F9 opens the student-overlap window, then brings it forward.
    SysDown(kVkF9);
    SysDown(kVkF9);
    EXPECT_EQ(OpenedIds(), std::vector<int>{IDM_ELEV_SAMMENFALD});
    EXPECT_EQ(IdOf(toTop.back()), IDM_ELEV_SAMMENFALD);
    // Alt+F8 closes the grouping windows and runs the group names command.
    OpenFake(IDM_MEDA_GRUPPERING);
    int groupNames = 0;
    RegisterCommand(IDM_GRUPPE_NAVNE, [&](int, intptr_t, UiWnd) { ++groupNames; });
    SysDown(kVkF8);
    EXPECT_EQ(FindWndById(IDM_MEDA_GRUPPERING), nullptr);
    EXPECT_EQ(groupNames, 1);
    // Alt+F4 and Alt+F11 belong to the system.
    EXPECT_EQ(SysDown(kVkF4), KeyAnswer::Default);
    EXPECT_EQ(SysDown(kVkF11), KeyAnswer::Default);
    // Alt with an arrow goes to the active window.
    OnFloatWndActive(false, a);
    rec.Clear();
    SysDown(kVkLeft);
    EXPECT_EQ(Forwarded(kWmSysKeyDown), (std::vector<std::pair<int, uintptr_t>>{{IDM_AKTI_UGE, kVkLeft}}));
    // The system characters: minus to the floating window, digits taken silently.
    rec.Clear();
    EXPECT_EQ(OnMainSysChar('-', 0), KeyAnswer::Taken);
    EXPECT_EQ(OnMainSysChar('3', 0), KeyAnswer::Taken);
    EXPECT_EQ(OnMainSysChar('x', 0), KeyAnswer::Default);
    EXPECT_EQ(SentTo(kWmSysChar), (std::vector<std::pair<int, uintptr_t>>{{IDM_AKTI_UGE, '-'}}));
}

TEST_F(MainKeys, AMenuEntryPressesItsKey)
{
    RegisterFakeOpeners({IDM_AKTI_UGE, IDM_MEDA_PRIK_EN});
    // F5 and Alt+F6 (which arrives as a system command).
    PressMainKey(kVkF5, false, false, false);
    PressMainKey(kVkF6, false, false, true);
    EXPECT_EQ(OpenedIds(), (std::vector<int>{IDM_AKTI_UGE, IDM_MEDA_PRIK_EN}));
    EXPECT_TRUE(MainKeyConnected(kVkF5, false, false, false));
    EXPECT_FALSE(MainKeyConnected(kVkF5, true, false, false));
    EXPECT_FALSE(MainKeyConnected(kVkF11, false, false, false));
    // A real system command is the system's.
    EXPECT_EQ(OnMainSysCommand(Key(0xF060, false, false, false, kWmSysCommand), KeyboardState{}), KeyAnswer::Default);
    // F12 opens nothing without its setting.
    gVinduerPost = 0;
    EXPECT_EQ(Down(kVkF12), KeyAnswer::Default);
}

// While F6 is held down only the system's move to another window is Alt+F6; closing,
// minimising, the system menu or a move stay the system's.
TEST_F(MainKeys, WithF6HeldOnlyTheWindowSwitchCommandsOpenItsSet)
{
    RegisterFakeOpeners({IDM_MEDA_PRIK_EN});
    const KeyboardState f6Held{false, false, true, true};
    struct Case {
        unsigned command;
        bool held;
        KeyAnswer answer;
    };
    const Case cases[] = {
        {0xF060, true, KeyAnswer::Default},        // close
        {0xF020, true, KeyAnswer::Default},        // minimise
        {0xF030, true, KeyAnswer::Default},        // maximise
        {0xF120, true, KeyAnswer::Default},        // restore
        {0xF100, true, KeyAnswer::Default},        // the system menu by the keyboard
        {0xF012, true, KeyAnswer::Default},        // a move by the caption
        {kScNextWindow, false, KeyAnswer::Default},  // F6 not held
        {kScNextWindow, true, KeyAnswer::Taken},
        {kScPrevWindow | 3, true, KeyAnswer::Taken},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        opened.clear();
        const KeyboardState now = c.held ? f6Held : KeyboardState{false, false, true, false};
        EXPECT_EQ(OnMainSysCommand(Key(int(c.command), false, false, true, kWmSysCommand), now), c.answer);
        EXPECT_EQ(OpenedIds(), c.answer == KeyAnswer::Taken ? std::vector<int>{IDM_MEDA_PRIK_EN} : std::vector<int>{});
    }
}

}  // namespace
