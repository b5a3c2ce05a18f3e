// The main window's pop-ups over each other, the import that waits for them, and the
// successor of a closed window among the screen layout's sections.
#include "maindesk.h"

#include <filesystem>

#include "kit/keys.h"
#include "store/services_students.h"

namespace {

using Popups = MainDesk;
using Sends = std::vector<std::pair<int, uintptr_t>>;

int gImports = 0;
void CountImport(bool) { ++gImports; }

TEST_F(Popups, APopupIsStackedOnlyWhileAShortcutListOrAPlanGroupWindowIsOpen)
{
    UiWnd work = OpenFake(IDM_AKTI_UGE);
    OnFloatWndActive(false, work);
    const UiWnd p1 = NewHandle(), p2 = NewHandle();
    ids[p1] = 1;
    ids[p2] = 2;
    struct Case {
        const char* name;
        int shortcuts;
        int planWindow;
        bool stacked;
    } cases[] = {
        {"nothing open", 0, 0, false},
        {"a shortcut list", 1, 0, true},
        {"the plan groups", 0, IDM_PLAN_GRUPPE, true},
        {"the plan periods", 0, IDM_PLAN_PERIODER, true},
        {"the plan-group assignment", 0, IDM_TILDEL_PLAN_GRUPPE, true},
        {"another work window", 0, IDM_AKTI_GANT, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gShortCutAntal = c.shortcuts;
        UiWnd plan = c.planWindow ? OpenFake(c.planWindow) : nullptr;
        rec.Clear();
        OnPopupOpen(p1);
        OnPopupOpen(p2);
        EXPECT_EQ(gAktivPopupWnd, p2);
        EXPECT_EQ(gPopupStak.size(), c.stacked ? 1u : 0u);
        OnPopupClose();
        if (c.stacked) {
            // The one below is active again, then the work window when it closes too.
            EXPECT_EQ(gAktivPopupWnd, p1);
            EXPECT_EQ(SentTo(UM_DEACTIVATE), (Sends{{IDM_AKTI_UGE, 0}, {1, 0}}));
            EXPECT_EQ(SentTo(UM_ACTIVATE), (Sends{{1, 1}}));
            OnPopupClose();
        }
        EXPECT_EQ(gAktivPopupWnd, nullptr);
        EXPECT_TRUE(gPopupStak.empty());
        EXPECT_EQ(SentTo(UM_ACTIVATE).back(), (std::pair<int, uintptr_t>{IDM_AKTI_UGE, 1}));
        OnFloatWndActive(false, work);
        if (plan) Close(plan);
    }
    gShortCutAntal = 0;
}

// A window the main window hosts itself (the master-data window) may become active while no
// pop-up is, or when it is the active pop-up; not under another one, nor while stacked below it.
TEST_F(Popups, AWindowOfTheMainWindowMayBecomeActiveOnlyAsTheActivePopup)
{
    const UiWnd stam = NewHandle(), liste = NewHandle();
    EXPECT_EQ(PopupCanActivate(stam), 1);
    OnPopupOpen(stam);
    EXPECT_EQ(PopupCanActivate(stam), 1);
    EXPECT_EQ(PopupCanActivate(liste), 0);
    EXPECT_EQ(PopupCanActivate(nullptr), 0);
    gShortCutAntal = 1;
    OnPopupOpen(liste);
    EXPECT_EQ(PopupCanActivate(stam), 0);
    EXPECT_EQ(PopupCanActivate(liste), 1);
    OnPopupClose();
    gShortCutAntal = 0;
    EXPECT_EQ(PopupCanActivate(stam), 1);
    OnPopupClose();
    EXPECT_EQ(PopupCanActivate(liste), 1);
}

TEST_F(Popups, AnImportArrivingUnderAPopupIsLoadedWhenItCloses)
{
    gImports = 0;
    static std::vector<std::string> strip;
    strip.clear();
    ServiceScope<ExchangeServices> server([](ExchangeServices& x) {
        x.IndlaesImport = CountImport;
        x.ServerStripText = [](const char* t) { strip.push_back(t); };
    });
    SkrivFileBytes(dir.File("data/imp.dat"), "import");

    OnPopupOpen(NewHandle());
    OnImportArrived();
    EXPECT_EQ(gImports, 0);
    EXPECT_EQ(gImportVenter, 1);
    OnPopupClose();
    // The main window is told again; it loads the file now that no pop-up is open.
    EXPECT_EQ(rec.MessagesOf(UM_IMPORT_ARRIVED).size(), 1u);
    EXPECT_EQ(gImportVenter, 0);
    OnImportArrived();
    EXPECT_EQ(gImports, 1);
    EXPECT_EQ(strip, (std::vector<std::string>{"Indlæser importfil...", "Importfil indlæst"}));

    // Without the automatic import, in a read-only copy, or without the file it waits.
    for (int i = 0; i < 3; ++i) {
        gAutoImport = i != 0;
        gSkemaLaast = i == 1;
        if (i == 2) RemoveFile(dir.File("data/imp.dat"));
        gImportVenter = 0;
        OnImportArrived();
        EXPECT_EQ(gImportVenter, 1) << i;
    }
    EXPECT_EQ(gImports, 1);
}

// A student-plan answer, or whatever stands in its place, goes to the import; "Importfil
// indlæst" follows only an answer that was read, so a refusal's reason stays in the window.
TEST_F(Popups, AStudentPlanAnswerIsReportedLoadedOnlyWhenItWasRead)
{
    static std::vector<std::string> tekster;
    static bool laest;
    ServiceScope<StudentPlanServices> elevplan([](StudentPlanServices& s) {
        s.MvImport = [] {
            if (!laest) tekster.push_back("afvist");
            return laest;
        };
        s.MvContactText = [](const char* t) { tekster.push_back(t); };
    });
    const struct Case {
        const char* what;
        bool mappe;
        bool laest;
        std::vector<std::string> tekster;
    } cases[] = {
        {"an answer read", false, true, {"Indlæser importfil...", "Importfil indlæst"}},
        {"an answer refused", false, false, {"Indlæser importfil...", "afvist"}},
        {"a folder in the answer's place", true, false, {"Indlæser importfil...", "afvist"}},
    };
    const std::string svar = dir.File("data/mv_imp.dat");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.mappe)
            ASSERT_TRUE(CreateFolder(svar));
        else
            SkrivFileBytes(svar, "@HentAlt\n");
        tekster.clear();
        laest = c.laest;
        OnMvImportArrived();
        EXPECT_EQ(tekster, c.tekster);
        std::error_code ec;
        std::filesystem::remove_all(svar, ec);
    }
    tekster.clear();
    OnMvImportArrived();   // nothing waits: nothing is imported
    EXPECT_TRUE(tekster.empty());
}

TEST_F(Popups, ClosingWithoutFloatingWindowsActivatesTheFirstLayoutSectionThatHasOne)
{
    UiWnd docked = NewHandle();
    OnLayoutWndActive(2, docked);
    EXPECT_EQ(KeyTargetWnd(), docked);
    OnLayoutWndClosing(NewHandle());   // another window: nothing
    EXPECT_TRUE(layoutSections.empty());
    OnLayoutWndClosing(docked);
    // Its own section first, then every section in turn (none holds a window here).
    EXPECT_EQ(layoutSections, (std::vector<int>{2, 0, 1, 2, 3}));
    EXPECT_EQ(gAktivLayoutWnd, nullptr);
    EXPECT_EQ(gAktivLayoutSektion, -1);

    // A floating window becoming active ends the layout window's turn, and the other way round.
    UiWnd work = OpenFake(IDM_AKTI_UGE);
    OnLayoutWndActive(1, docked);
    OnFloatWndActive(false, work);
    EXPECT_EQ(gAktivLayoutWnd, nullptr);
    rec.Clear();
    OnLayoutWndActive(1, docked);
    EXPECT_EQ(gAktivFriWnd, nullptr);
    EXPECT_EQ(SentTo(UM_DEACTIVATE), (Sends{{IDM_AKTI_UGE, 0}}));
    EXPECT_EQ(MouseWheelFwdAnswer(), 1);
    OnMainKillFocus();
    OnMainSetFocus();
    EXPECT_EQ(rec.MessagesOf(UM_ACTIVATE).back().wnd, docked);
}

}  // namespace
