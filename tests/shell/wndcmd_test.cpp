#include "shell/wndcmd.h"

#include "kit/commands.h"
#include "maindesk.h"

namespace {

using WindowsByCommand = MainDesk;
using Sends = std::vector<std::pair<int, uintptr_t>>;

TEST_F(WindowsByCommand, TheCurrentWeekSharesTheRestOfTheDesktopBetweenTheOtherTwo)
{
    struct Case {
        int desk, want[3];
        bool fits;
        int widths[3];
    } cases[] = {
        {1000, {400, 350, 200}, true, {400, 350, 250}},   // the third is narrower: it gets the rest
        {1000, {400, 100, 120}, true, {400, 300, 300}},   // both small: half each
        {1000, {300, 200, 450}, true, {300, 250, 450}},   // the second is narrower: it gets the rest
        {1000, {400, 350, 250}, true, {400, 350, 250}},   // exactly the desktop
        {1000, {500, 300, 201}, false, {}},
    };
    for (const Case& c : cases) {
        int out[3] = {};
        EXPECT_EQ(CurrentWeekWidths(c.desk, c.want, out), c.fits) << c.want[0] << " " << c.want[1] << " " << c.want[2];
        if (c.fits) {
            EXPECT_EQ(std::vector<int>(out, out + 3), std::vector<int>(c.widths, c.widths + 3));
        }
    }
}

TEST_F(WindowsByCommand, CurrentWeekScreenPlacesTheChosenKindFirstAndRefusesASmallDesktop)
{
    RegisterFakeOpeners({IDM_AKTI_UGE, IDM_MEDA_UGE, IDM_LOKA_UGE});
    prefWidth = {{IDM_MEDA_UGE, 400}, {IDM_AKTI_UGE, 350}, {IDM_LOKA_UGE, 200}};
    prefHeight = {{IDM_MEDA_UGE, 650}, {IDM_AKTI_UGE, 900}, {IDM_LOKA_UGE, 300}};
    CurrentWeekScreen('M');
    EXPECT_EQ(opened, (std::vector<DeskCall>{{IDM_MEDA_UGE, 1, 0, 0, 1000, 700},
                                             {IDM_AKTI_UGE, 3, 0, 0, 1000, 700},
                                             {IDM_LOKA_UGE, 3, 0, 0, 1000, 700}}));
    // Heights as wanted, at most the desktop's.
    EXPECT_EQ(placed, (std::vector<DeskCall>{{IDM_MEDA_UGE, 0, 0, 0, 400, 650},
                                             {IDM_AKTI_UGE, 0, 400, 0, 350, 700},
                                             {IDM_LOKA_UGE, 0, 750, 0, 250, 300}}));
    // The first was asked for its width with 2, the others with 0.
    std::vector<intptr_t> widthAsks;
    for (const RecordedMsg& m : rec.MessagesOf(UM_PREF_WIDTH)) widthAsks.push_back(m.lparam);
    EXPECT_EQ(widthAsks, (std::vector<intptr_t>{2, 0, 0}));
    EXPECT_EQ(SentTo(UM_REFRESH_ON).size(), 3u);
    EXPECT_EQ(SentTo(UM_ACTIVATE), (Sends{{IDM_MEDA_UGE, 0}}));

    gDeskOmraade = KarvRect{0, 0, 899, 599};
    placed.clear();
    CurrentWeekScreen('K');
    EXPECT_TRUE(placed.empty());
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Vindue problem: KARV vinduet er for lille til at vise dette "
                                                   "skærm vindue.\nMaximer KARV og prøv igen!"});
}

TEST_F(WindowsByCommand, ARowOfWindowsSharesTheDesktopsWidth)
{
    struct Case {
        int desk;
        std::vector<int> want, widths;
    } cases[] = {
        {1000, {300, 400, 200}, {300, 400, 200}},   // they fit: as wanted
        {1000, {200, 900, 300}, {200, 500, 300}},   // the wide one takes the rest
        {1000, {100, 800, 700}, {100, 450, 450}},   // two wide ones share the rest
        {1000, {600, 600, 600}, {333, 333, 334}},   // all wide: equal shares, the last the odd pixel
        {1000, {900, 300}, {700, 300}},
        {0, {100, 100}, {0, 0}},
        {1000, {}, {}},
    };
    for (const Case& c : cases) {
        const std::vector<int> w = ShareRowWidths(c.desk, c.want);
        EXPECT_EQ(w, c.widths) << c.desk << " " << c.want.size();
        int sum = 0;
        for (int x : w) sum += x;
        EXPECT_LE(sum, std::max(0, c.desk));
    }
}

// The student-planning screen: the planning and status windows at the top, the wishes window,
// the overview and the activity-students window in a row below that stays on the desktop
// however wide the wishes window would be.
TEST_F(WindowsByCommand, TheStudentPlanningScreensLowerRowStaysOnTheDesktop)
{
    // The set's rows, registered out of their places' order.
    const std::pair<int, int> places[] = {{IDM_ELEV_HOLD, 4}, {IDM_ELEV_STATUS, 1}, {IDM_ELEV_OVERSIGT, 3},
                                          {IDM_ELEVPLAN, 0}, {IDM_ELEV_OENSKER, 2}};
    for (const auto& [id, place] : places)
        RegisterWindowRows({FloatingWindow(id, {}).InSet(::WindowSet::StudentPlanning, place)});
    RegisterFakeOpeners({IDM_ELEVPLAN, IDM_ELEV_STATUS, IDM_ELEV_OENSKER, IDM_ELEV_OVERSIGT, IDM_ELEV_HOLD});
    prefWidth = {{IDM_ELEVPLAN, 600}, {IDM_ELEV_STATUS, 250}, {IDM_ELEV_OENSKER, 900}, {IDM_ELEV_OVERSIGT, 450},
                 {IDM_ELEV_HOLD, 300}};
    prefHeight = {{IDM_ELEVPLAN, 500}, {IDM_ELEV_STATUS, 200}, {IDM_ELEV_OENSKER, 400}, {IDM_ELEV_OVERSIGT, 300},
                  {IDM_ELEV_HOLD, 300}};
    gSkaermLayoutNr = 4;
    MorvikaScreen();
    EXPECT_EQ(gSkaermLayoutNr, 0);
    EXPECT_EQ(OpenedIds(), (std::vector<int>{IDM_ELEVPLAN, IDM_ELEV_STATUS, IDM_ELEV_OENSKER, IDM_ELEV_OVERSIGT,
                                             IDM_ELEV_HOLD}));
    // 1000 x 700: the lower row 350 high (half the desktop); the wishes window (wanting 900, at
    // most two thirds: 666) and the overview share what the activity-students window leaves.
    EXPECT_EQ(placed, (std::vector<DeskCall>{{IDM_ELEVPLAN, 0, 0, 0, 600, 350},
                                             {IDM_ELEV_STATUS, 0, 600, 0, 250, 200},
                                             {IDM_ELEV_OENSKER, 0, 0, 350, 350, 350},
                                             {IDM_ELEV_OVERSIGT, 0, 350, 350, 350, 300},
                                             {IDM_ELEV_HOLD, 0, 700, 350, 300, 300}}));
    EXPECT_EQ(SentTo(UM_ACTIVATE), (Sends{{IDM_ELEVPLAN, 0}}));
}

TEST_F(WindowsByCommand, ThePlanningWindowLaysOutAgainByTheActiveSavedLayout)
{
    for (const auto& [nr, cmd] : std::vector<std::pair<int, int>>{
             {0, IDM_MORVIKA}, {3, IDM_SKAERM_LAYOUT + 3}, {9, IDM_SKAERM_LAYOUT + 9}, {10, IDM_MORVIKA}}) {
        gSkaermLayoutNr = nr;
        EXPECT_EQ(MorvikaRelayoutCommand(), cmd) << nr;
    }
    gSkaermLayoutNr = 0;
}

TEST_F(WindowsByCommand, CascadedWindowsStepByACaptionAndStartOverWhenTheyWouldNotFit)
{
    RegisterFakeOpeners({IDM_AKTI_UGE});
    gDeskOmraade = KarvRect{0, 0, 199, 149};   // 200 x 150
    for (int i = 0; i < 4; ++i) OpenWindowCascade(IDM_AKTI_UGE, 0, false);
    std::vector<int> xs;
    for (const DeskCall& c : opened) xs.push_back(c.x);
    EXPECT_EQ(xs, (std::vector<int>{0, 22, 44, 0}));
    EXPECT_EQ(opened[1], (DeskCall{IDM_AKTI_UGE, 0, 22, 22, 200, 150}));
    EXPECT_EQ(shown.size(), 4u);
    // Asked to, or with no work window open, it starts at the corner again.
    OpenWindowCascade(IDM_AKTI_UGE, 5, true);
    EXPECT_EQ(opened.back(), (DeskCall{IDM_AKTI_UGE, 5, 0, 0, 200, 150}));
    OpenWindowCascade(IDM_AKTI_UGE, 0, false);
    while (TopWnd()) Close(TopWnd());
    OpenWindowCascade(IDM_AKTI_UGE, 0, false);
    EXPECT_EQ(opened.back().x, 0);
    // A command without an opener is reported and moves nothing.
    OpenWindowCascade(IDM_MEDA_UGE, 0, false);
    EXPECT_EQ(NotConnectedLogged(), std::vector<int>{IDM_MEDA_UGE});
    EXPECT_EQ(rec.Beeps(), 1);
    EXPECT_EQ(gKaskadeX, 22);
}

TEST_F(WindowsByCommand, TheRowsRulesDecideWhetherAWindowIsMade)
{
    const auto post = [] { return gVinduerPost != 0; };
    const auto medOpg = [] { return gVinduerMedOpg != 0; };
    RegisterWindowRows({FloatingWindow(IDM_AKTI_POSTERING, {}, post),
                        FloatingWindow(IDM_MEDTIME, {}, medOpg).Opens(OpenRule::Toggles),
                        FloatingWindow(IDM_ELEVPLAN, {}).Opens(OpenRule::Once),
                        FloatingWindow(IDM_ELEV_STATUS, {}).Opens(OpenRule::Once, IDM_ELEVPLAN).KeptOnTop(),
                        FloatingWindow(IDM_PLAN_VINDUE, {}).Opens(OpenRule::Toggles).FittingNewWindows()});
    RegisterFakeOpeners({IDM_AKTI_POSTERING, IDM_MEDTIME, IDM_ELEVPLAN, IDM_ELEV_STATUS, IDM_PLAN_VINDUE});
    gVinduerPost = 0;
    EXPECT_EQ(OpenWindowByCmd(IDM_AKTI_POSTERING, 0, 0, 0, 100, 100), nullptr);
    gVinduerPost = 1;
    EXPECT_NE(OpenWindowByCmd(IDM_AKTI_POSTERING, 0, 0, 0, 100, 100), nullptr);
    // The free timesheet: only with its setting, and closed when it is open.
    gVinduerMedOpg = 0;
    EXPECT_EQ(OpenWindowByCmd(IDM_MEDTIME, 0, 0, 0, 100, 100), nullptr);
    gVinduerMedOpg = 1;
    UiWnd sheet = OpenWindowByCmd(IDM_MEDTIME, 0, 0, 0, 100, 100);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(OpenWindowByCmd(IDM_MEDTIME, 0, 0, 0, 100, 100), nullptr);
    EXPECT_EQ(destroyed, std::vector<UiWnd>{sheet});
    // The student-planning companions only beside the planning window; each once.
    EXPECT_EQ(OpenWindowByCmd(IDM_ELEV_STATUS, 0, 0, 0, 0, 0), nullptr);
    EXPECT_NE(OpenWindowByCmd(IDM_ELEVPLAN, 0, 0, 0, 0, 0), nullptr);
    EXPECT_EQ(OpenWindowByCmd(IDM_ELEVPLAN, 0, 0, 0, 0, 0), nullptr);
    UiWnd status = OpenWindowByCmd(IDM_ELEV_STATUS, 0, 0, 0, 0, 0);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(toTop, std::vector<UiWnd>{status});   // kept on top; the others are not raised
    EXPECT_EQ(OpenWindowByCmd(IDM_ELEV_STATUS, 0, 0, 0, 0, 0), nullptr);
    EXPECT_EQ(OpenedIds(), (std::vector<int>{IDM_AKTI_POSTERING, IDM_MEDTIME, IDM_ELEVPLAN, IDM_ELEV_STATUS}));
    // While the plan window is open a new window is fitted to its preferred size.
    int fitted = 0;
    static int* fittedCount;
    fittedCount = &fitted;
    ServiceScope<KitWindowServices> fit([](KitWindowServices& k) { k.FitWndToClient = [](UiWnd) { ++*fittedCount; }; });
    OpenWindowByCmd(IDM_PLAN_VINDUE, 0, 0, 0, 0, 0);
    OpenWindowByCmd(IDM_AKTI_POSTERING, 0, 0, 0, 0, 0);
    EXPECT_EQ(fitted, 2);
    EXPECT_EQ(OpenWindowByCmd(IDM_PLAN_VINDUE, 0, 0, 0, 0, 0), nullptr);   // toggled closed
    EXPECT_EQ(FindWndById(IDM_PLAN_VINDUE), nullptr);
}

// A new window is one row of its module: the row makes the maker and the command that opens
// it, offered while the row's condition holds.
TEST_F(WindowsByCommand, AWindowAddedByOneRowOpensThroughItsCommand)
{
    constexpr int kProeve = 49990, kProeveKant = 49991;   // commands no window of the program uses
    static bool tilbudt;
    tilbudt = false;
    RegisterWindowRows({FloatingWindow(kProeve,
                                       [](int cmd, int mode, int x, int y, int w, int h) {
                                           self->opened.push_back({cmd, mode, x, y, w, h});
                                           return self->OpenFake(cmd);
                                       },
                                       [] { return tilbudt; }),
                        DockedWindow(kProeveKant, {[](UiWnd, int cmd) {
                                                       self->specials.push_back(cmd);
                                                       return self->NewHandle();
                                                   },
                                                   [] { return 120; }, [] { return 240; }, {}})});
    EXPECT_TRUE(HasOpener(kProeve));
    EXPECT_FALSE(CommandAvailable(kProeve));
    tilbudt = true;
    ASSERT_TRUE(CommandAvailable(kProeve));
    EXPECT_TRUE(RunCommand(kProeve, 0, nullptr));
    EXPECT_EQ(OpenedIds(), std::vector<int>{kProeve});
    EXPECT_NE(FindWndById(kProeve), nullptr);

    EXPECT_TRUE(HasSpecialContent(kProeveKant));
    EXPECT_TRUE(HasCommandHandler(kProeveKant));
    // A row without a maker waits for its module: its command is there but not offered.
    RegisterWindowRows({FloatingWindow(kProeve + 2, {})});
    EXPECT_FALSE(HasOpener(kProeve + 2));
    EXPECT_TRUE(HasCommandHandler(kProeve + 2));
    EXPECT_FALSE(CommandAvailable(kProeve + 2));
}

// A window made for an object kind: each command's row gives the maker its kind letter and a
// place of at least 150 by 100, a larger one as it came.
TEST_F(WindowsByCommand, AKindRowGivesItsMakerTheKindAndAtLeastTheSmallestPlace)
{
    constexpr int kProeve = 49980;
    RegisterWindowRows(FloatingKinds({{kProeve, 'K'}, {kProeve + 1, 'M'}},
                                     [](char kind, int id, int x, int y, int right, int bottom) {
                                         self->opened.push_back({id, kind, x, y, right, bottom});
                                         return self->OpenFake(id);
                                     }));
    const struct {
        int id;
        DeskCall asked, made;
    } cases[] = {
        {kProeve, {0, 0, 10, 20, 400, 300}, {kProeve, 'K', 10, 20, 400, 300}},
        {kProeve + 1, {0, 0, 10, 20, 100, 50}, {kProeve + 1, 'M', 10, 20, 160, 120}},
        {kProeve, {0, 0, 0, 0, 0, 0}, {kProeve, 'K', 0, 0, 150, 100}},
    };
    for (const auto& c : cases) {
        opened.clear();
        EXPECT_NE(OpenWindowByCmd(c.id, 0, c.asked.x, c.asked.y, c.asked.w, c.asked.h), nullptr);
        EXPECT_EQ(opened, std::vector<DeskCall>{c.made}) << c.asked;
    }
}

TEST_F(WindowsByCommand, ASingleWindowOpensAsAPopupAndClosesOnTheNextToggle)
{
    RegisterFakeSingles({IDM_BRIKIND_L});
    ToggleSingleWindow(IDM_BRIKIND_L, 'K');
    UiWnd w = FindWndById(IDM_BRIKIND_L);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(opened, (std::vector<DeskCall>{{IDM_BRIKIND_L, 'K', 0, 0, 0, 0}}));
    EXPECT_EQ(shown, std::vector<UiWnd>{w});
    const auto popups = rec.MessagesOf(UM_POPUP_OPEN);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].wnd, UiRecorder::Handle(UiTarget::Main));
    EXPECT_EQ(popups[0].lparam, reinterpret_cast<intptr_t>(w));
    ToggleSingleWindow(IDM_BRIKIND_L, 'K');
    EXPECT_EQ(destroyed, std::vector<UiWnd>{w});
    EXPECT_EQ(opened.size(), 1u);
    ToggleSingleWindow(IDM_STAMDATA, 0);
    EXPECT_EQ(NotConnectedLogged(), std::vector<int>{IDM_STAMDATA});
}

TEST_F(WindowsByCommand, ASpecialWindowIsDockedWithItsTitleAndSizeAndOnlyWhereItsConditionHolds)
{
    RegisterWindowRows({DockedWindow(IDM_MEDOPG, {}, [] { return gVinduerMedOpg != 0; }),
                        DockedWindow(IDM_BEGIVENHED_BUND, {}).ShowingCurrentEvent()});
    RegisterFakeSpecials({IDM_MEDOPG});
    static bool aktuelExists;
    aktuelExists = false;
    RegisterSpecialContent(IDM_BEGIVENHED_BUND, {[](UiWnd, int cmd) {
                                                     self->specials.push_back(cmd);
                                                     aktuelExists = true;
                                                     return self->NewHandle();
                                                 },
                                                 [] { return 90; }, [] { return 800; },
                                                 [] { return !aktuelExists; }});
    UiWnd front = OpenFake(IDM_AKTI_UGE);
    EXPECT_EQ(OpenSpecialWindow(IDM_BEGIVENHED_BUND, true), 1);
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0].title, "Aktuel");
    EXPECT_EQ(elements[0].section, 1);
    EXPECT_EQ(elements[0].height, 90);
    EXPECT_EQ(elements[0].width, 800);
    EXPECT_TRUE(elements[0].fit);
    // The element hosts the content, which refreshes; the front window shows its event in it.
    const auto hosted = rec.MessagesOf(UM_ELEMENT_SET_WND);
    ASSERT_EQ(hosted.size(), 1u);
    EXPECT_EQ(rec.MessagesOf(UM_REFRESH_ON).at(0).wnd, reinterpret_cast<UiWnd>(hosted[0].lparam));
    EXPECT_EQ(rec.MessagesOf(UM_SHOW_CURRENT_EVENT).at(0).wnd, front);
    // Two event panels are never made.
    EXPECT_EQ(OpenSpecialWindow(IDM_BEGIVENHED_BUND, true), 0);
    EXPECT_EQ(elements.size(), 1u);
    // The staff account only with its setting.
    gVinduerMedOpg = 0;
    EXPECT_EQ(OpenSpecialWindow(IDM_MEDOPG, false), 0);
    gVinduerMedOpg = 1;
    EXPECT_EQ(OpenSpecialWindow(IDM_MEDOPG, false), 1);
    EXPECT_EQ(elements.back().title, "Opgørelse");
    EXPECT_EQ(SpecialWindowHeight(IDM_MEDOPG), 120);
    // A content that cannot be made leaves no empty element behind.
    RegisterSpecialContent(IDM_KALENDER, {[](UiWnd, int) { return UiWnd{}; }, [] { return 100; }, [] { return 200; }, {}});
    rec.Clear();
    EXPECT_EQ(OpenSpecialWindow(IDM_KALENDER, false), 0);
    const auto fjernet = rec.MessagesOf(UM_LAYOUT_REBUILT);
    ASSERT_EQ(fjernet.size(), 1u);
    EXPECT_EQ(fjernet[0].wnd, reinterpret_cast<UiWnd>(next - 1));   // the element just made
    EXPECT_TRUE(rec.MessagesOf(UM_ELEMENT_SET_WND).empty());
    EXPECT_EQ(SpecialWindowWidth(IDM_AKTI_UGE), 0);
    // Without the screen layout nothing is connected.
    ServiceScope<KitWindowServices> noLayout([](KitWindowServices& k) { k.LayoutAddElement = nullptr; });
    EXPECT_FALSE(SpecialWindowConnected(IDM_MEDOPG));
    EXPECT_EQ(OpenSpecialWindow(IDM_MEDOPG, false), 0);
    EXPECT_EQ(NotConnectedLogged(), std::vector<int>{IDM_MEDOPG});
}

TEST_F(WindowsByCommand, TheArrangementCommandsWorkOnTheDesktopArea)
{
    UiWnd a = OpenFake(IDM_AKTI_UGE);
    OpenFake(IDM_MEDA_UGE);
    prefWidth[IDM_AKTI_UGE] = 640;
    prefHeight[IDM_AKTI_UGE] = 480;
    OnFloatWndActive(false, a);
    ArrangeWindows(IDM_ARRANGER_FOKUS);
    EXPECT_EQ(placed, (std::vector<DeskCall>{{IDM_AKTI_UGE, 0, 0, 0, 640, 480}}));
    // The height is asked first, each for the desktop's size.
    const auto asks = rec.Messages();
    std::vector<std::pair<unsigned, uintptr_t>> sizes;
    for (const RecordedMsg& m : asks)
        if (m.msg == UM_PREF_WIDTH || m.msg == UM_PREF_HEIGHT) sizes.push_back({m.msg, m.wparam});
    EXPECT_EQ(sizes, (std::vector<std::pair<unsigned, uintptr_t>>{{UM_PREF_HEIGHT, 700}, {UM_PREF_WIDTH, 1000}}));
    placed.clear();
    ArrangeWindows(IDM_ARRANGER_VERTIKALT);
    EXPECT_EQ(placed.size(), 2u);
}

}  // namespace
