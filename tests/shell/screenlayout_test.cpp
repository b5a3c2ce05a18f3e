/*
 * Tests how a screen set-up is saved to skrm.ini and brought back, against a faked screen instead
 * of real windows. The fixture installs services and a front end that answer from file-level
 * variables. A test lists floating windows with Flydende, saves, and may then change the screen
 * size or damage the ini file. A restore works through the registered openers and the fake
 * services, which record what they were asked to do. Tests then compare those records with the
 * window list, the layout tables and the message boxes. The variables outlive a test, so SetUp
 * resets them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "kit/commands.h"
#include "kit/layout_fixture.h"
#include "kit/layoutfile.h"
#include "kit/services.h"
#include "kit/wndlist.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "platform/profile.h"
#include "resources/karv_res.h"
#include "shell/screenlayout.h"
#include "shell/wndcmd.h"
#include "store/globals.h"
#include "support/temp_dir.h"

using namespace layout_test;

namespace {

// The fake screen: its size, the main window, and the floating windows with their command ids
// and frames (screen coordinates; the desktop's frame starts at 10,80).
int gCx = 1920, gCy = 1080;
// Reaches 4 pixels past each edge of the 1920x1080 screen, the shape that PlaceMainFromSaved takes
// for a maximised window.
KitRect gMain{-4, -4, 1924, 1084};
std::map<UiWnd, int> gKommando;
std::map<UiWnd, KitRect> gRamme;
int gMenuByg, gMenuFjern;
struct Placering {
    KitRect rect;
    bool max;
};
// One entry for each PlaceMainWnd call, in call order, so a test can also prove that the main
// window was left alone.
std::vector<Placering> gMainPlaceret;
struct Aabnet {
    int id;
    KitRect rect;
};
// What the openers were asked to make, in order. The frames are relative to the desktop's corner,
// unlike those in gRamme.
std::vector<Aabnet> gAabnet;
const UiWnd kDesk = UiRecorder::Handle(UiTarget::Desktop);

UiWnd W(intptr_t n) { return reinterpret_cast<UiWnd>(n); }

// A front end over the recorder that answers UM_GET_WND_CMD for each window.
FrontEnd gFe;
// The front end found by SetUp. Send falls back on it, and TearDown puts it back.
const FrontEnd* gForrige;
intptr_t Send(UiWnd w, unsigned msg, uintptr_t wp, intptr_t lp)
{
    // The count test keeps operator[] from adding an id of 0 for an unknown window. Windows
    // without an id go on to the previous front end.
    if (msg == UM_GET_WND_CMD && gKommando.count(w)) return gKommando[w];
    return gForrige->send(w, msg, wp, lp);
}

// The service scopes are members, so the fakes are in place before SetUp runs and stay until after
// TearDown. The lambdas capture nothing and reach the test's data through the file-level
// variables.
struct ScreenLayoutTest : LayoutTest {
    TempDir dir;
    StierScope stier;
    ServiceScope<ScreenLayoutServices> skaerm{[](ScreenLayoutServices& s) {
        s.ScreenSize = [](int* cx, int* cy) {
            *cx = gCx;
            *cy = gCy;
        };
        s.MainWndRect = [](KitRect* r) {
            *r = gMain;
            return true;
        };
        s.PlaceMainWnd = [](const KitRect& r, bool max) { gMainPlaceret.push_back({r, max}); };
        s.BuildMenu = [] { ++gMenuByg; };
        s.RemoveMenu = [] { ++gMenuFjern; };
    }};
    CommandScope kommandoer;
    ServiceScope<KitWindowServices> kit{[](KitWindowServices& s) {
        s.WndScreenRect = [](UiWnd w, KitRect* r) {
            if (w == kDesk) {
                *r = KitRect{10, 80, 1500, 900};
                return true;
            }
            // A window with no registered frame is reported as a failure instead of getting an
            // empty rectangle.
            if (!gRamme.count(w)) return false;
            *r = gRamme[w];
            return true;
        };
        // Closing a window only takes it off the window list, so CountWnd shows what a restore has
        // closed.
        s.DestroyWnd = [](UiWnd w) { RemoveWndList(w); };
        s.ResetRestoredLayouts = ResetRestoredWndCount;
    }};

    void SetUp() override
    {
        LayoutTest::SetUp();
        // Names are appended to gDataSti without a separator, so the path must already end in one.
        gDataSti = dir.Path();
        CreateFolder(gDataSti + "ini");
        gCx = 1920;
        gCy = 1080;
        gMain = KitRect{-4, -4, 1924, 1084};
        gKommando.clear();
        gRamme.clear();
        gMenuByg = gMenuFjern = 0;
        gMainPlaceret.clear();
        gAabnet.clear();
        gRestoredWndCount = 0;
        gForrige = CurrentFrontEnd();
        // Copies the whole table and swaps only send, so the other calls behave as before.
        gFe = *gForrige;
        gFe.send = Send;
        SetFrontEnd(&gFe);
        // The student-planning window is a host: a companion's row is made beside it.
        RegisterWindowRows({FloatingWindow(IDM_ELEV_STATUS, {}).Opens(OpenRule::Once, IDM_ELEVPLAN)});
        for (int id : {IDM_AKTI_UGE, IDM_MEDA_UGE, IDM_ELEVPLAN})
            RegisterOpener(id, [](int cmd, int, int x, int y, int w, int h) {
                gAabnet.push_back({cmd, KitRect{x, y, x + w, y + h}});
                // The entry was pushed just above, so the size is already 1 for the first window:
                // handles run 0x910, 0x920, 0x930.
                UiWnd v = W(0x900 + 16 * intptr_t(gAabnet.size()));
                AddWndList(v);
                return v;
            });
    }
    void TearDown() override
    {
        // The front end goes back before the list is emptied. The window list is shared state, and
        // windows left on it would be counted by the next test.
        SetFrontEnd(gForrige);
        while (TopWnd()) RemoveWndList(TopWnd());
        LayoutTest::TearDown();
    }
    // Makes an open floating window with a screen-coordinate frame. Its id and frame are
    // registered before it is listed, so a lookup for a listed window finds both.
    static UiWnd Flydende(intptr_t n, int id, KitRect r)
    {
        UiWnd w = W(n);
        gKommando[w] = id;
        gRamme[w] = r;
        AddWndList(w);
        return w;
    }
    std::string Ini() const { return gDataSti + "ini\\skrm.ini"; }
};

TEST_F(ScreenLayoutTest, AScreenFitsWhenNeitherSideIsLarger)
{
    EXPECT_TRUE(ScreenFits(1920, 1080, 1920, 1200));
    EXPECT_TRUE(ScreenFits(1920, 1080, 1920, 1080));
    EXPECT_FALSE(ScreenFits(1920, 1080, 1680, 1050));
    // Extra width does not make up for missing height: 2560 is wide enough, but 1050 is less than
    // 1080.
    EXPECT_FALSE(ScreenFits(1920, 1080, 2560, 1050));
}

TEST_F(ScreenLayoutTest, AMaximisedMainWindowComesBackMaximisedOnlyOnTheSameScreenSize)
{
    const KitRect max{-4, -4, 1924, 1084};
    MainPlacering p = PlaceMainFromSaved(max, 1920, 1080, 1920, 1080);
    EXPECT_TRUE(p.Maksimer);
    // On another screen size the overshooting frame is cut to the saved screen, so -4,-4,1924,1084
    // becomes 0,0,1920,1080 as an ordinary window.
    p = PlaceMainFromSaved(max, 1920, 1080, 2560, 1440);
    EXPECT_FALSE(p.Maksimer);
    EXPECT_EQ(p.Rect.left, 0);
    EXPECT_EQ(p.Rect.top, 0);
    EXPECT_EQ(p.Rect.right, 1920);
    EXPECT_EQ(p.Rect.bottom, 1080);
    p = PlaceMainFromSaved(KitRect{100, 50, 900, 700}, 1920, 1080, 2560, 1440);
    EXPECT_FALSE(p.Maksimer);
    EXPECT_EQ(p.Rect.left, 100);
    EXPECT_EQ(p.Rect.bottom, 700);
}

// Saves a set-up, checks the stored keys, restores it and expects the same state. With the desktop
// corner at 10,80, the frames starting at 20,90, 110,180 and 210,280 are stored as 10,10, 100,100
// and 200,200.
TEST_F(ScreenLayoutTest, ASavedScreenComesBackWithItsElementsAndFloatingWindows)
{
    SaetBaand(kKantHoejre, 0, 160, {700}, 300, 150);
    SaetBaand(kKantBund, 0, 124, {300, 536}, 400, 120);
    Element(kKantHoejre, 0, 0).KommandoId = IDM_HUSK_KANT;
    Element(kKantBund, 0, 0).KommandoId = IDM_BEGIVENHED_BUND;
    Element(kKantBund, 0, 1).KommandoId = IDM_MEDOPG;
    // Opened in this order; the student-planning window last.
    Flydende(0x10, IDM_AKTI_UGE, KitRect{20, 90, 420, 390});
    Flydende(0x20, IDM_MEDA_UGE, KitRect{110, 180, 510, 480});
    Flydende(0x30, IDM_ELEVPLAN, KitRect{210, 280, 810, 780});
    // Taken before the save, so the comparison after the restore covers both directions.
    const SkrmLayout foer = SkrmFromTables();

    SaveScreenLayout(2, "Morgen");
    // One save takes the menu down and builds it once, which lets the new name appear in it.
    EXPECT_EQ(gMenuFjern, 1);
    EXPECT_EQ(gMenuByg, 1);
    EXPECT_EQ(IniGetString("skrm2", "navn", "", Ini()), "Morgen");
    int32_t id = 0;
    ASSERT_TRUE(IniGetStruct("skrm2", "desk0_id", &id, sizeof id, Ini()));
    EXPECT_EQ(id, IDM_ELEVPLAN);   // first although opened last
    ASSERT_TRUE(IniGetStruct("skrm2", "desk1_id", &id, sizeof id, Ini()));
    EXPECT_EQ(id, IDM_AKTI_UGE);      // then from the least recently active
    KitRect r{};
    ASSERT_TRUE(IniGetStruct("skrm2", "desk2_rect", &r, sizeof r, Ini()));
    EXPECT_EQ(r.left, 100);           // relative to the desktop's corner
    EXPECT_EQ(r.top, 100);
    // Three windows give desk0 to desk2, and no further entry is written.
    EXPECT_EQ(IniGetString("skrm2", "desk3_id", "", Ini()), "");

    // A made-up non-zero result, so that creating a window in an element looks successful.
    rec.SetSendResult(UM_CREATE_IN_ELEMENT, 0x4711);
    RestoreScreenLayout(2);
    EXPECT_EQ(CountWnd(), 3);   // the old ones closed, three new ones
    ASSERT_EQ(gAabnet.size(), 3u);
    EXPECT_EQ(gAabnet[0].id, IDM_ELEVPLAN);
    EXPECT_EQ(gAabnet[0].rect.left, 200);
    // The opener gets a position and a size: 200 plus the height of 500 gives 700, which is 780
    // less the desktop's top of 80.
    EXPECT_EQ(gAabnet[0].rect.bottom, 700);
    EXPECT_EQ(gAabnet[2].id, IDM_MEDA_UGE);
    EXPECT_EQ(gRestoredWndCount, 3);
    EXPECT_EQ(gSkaermLayoutNr, 2);
    const SkrmLayout efter = SkrmFromTables();
    // Compares every byte of the two structs, padding included, so SkrmFromTables must fill them
    // the same way each time.
    EXPECT_EQ(std::memcmp(&foer, &efter, sizeof foer), 0);
    ASSERT_EQ(gMainPlaceret.size(), 1u);
    EXPECT_TRUE(gMainPlaceret[0].max);
    // The student-planning window is made the active one.
    const auto aktiver = rec.MessagesOf(UM_ACTIVATE);
    ASSERT_FALSE(aktiver.empty());
    // 0x910 is the first window opened, the student-planning one. Only the last activation counts,
    // since opening the others may activate them too.
    EXPECT_EQ(aktiver.back().wnd, W(0x910));
}

// Damage comes in two kinds: a value that no longer matches its checksum, and a correctly stored
// value with an impossible count. Both must be found before a window is closed, moved or opened.
TEST_F(ScreenLayoutTest, ADamagedSetUpIsRefusedAndNothingChanges)
{
    const std::string log = dir.File("karv.log");
    ASSERT_EQ(LogOpen(log), 0);
    SaetBaand(kKantHoejre, 0, 160, {700}, 300, 150);
    Flydende(0x10, IDM_AKTI_UGE, KitRect{20, 90, 420, 390});
    SaveScreenLayout(5, "Eftermiddag");
    SkrmLayout god = SkrmFromTables();
    struct Case {
        const char* hvad;
        const char* key;
        void (*skade)(SkrmLayout& l);   // null: the checksum of the key's value is broken
    };
    const Case cases[] = {
        {"a wrong checksum", "section", nullptr},
        {"the screen size damaged", "skrm_cx", nullptr},
        {"a floating window's place damaged", "desk0_rect", nullptr},
        {"a band count of 3", "array", [](SkrmLayout& l) { l.Kanter[0].AntalBaand = 3; }},
        {"an element count of 6", "section", [](SkrmLayout& l) { l.Sektioner[0].AntalElementer = 6; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hvad);
        // Saving again repairs what the previous case damaged, so each case has a single fault.
        SaveScreenLayout(5, "Eftermiddag");
        if (c.skade) {
            SkrmLayout l = god;
            c.skade(l);
            // Writing through IniWriteStruct gives the altered data a matching checksum, so only a
            // check of the counts can refuse it.
            IniWriteStruct("skrm5", "array", l.Kanter, sizeof l.Kanter, Ini());
            IniWriteStruct("skrm5", "section", l.Sektioner, sizeof l.Sektioner, Ini());
        } else {
            std::string v = IniGetString("skrm5", c.key, "", Ini());
            // The last character belongs to the checksum. A 0 becomes 1 and anything else becomes
            // 0, so the value is sure to change.
            v.back() = v.back() == '0' ? '1' : '0';
            IniWriteString("skrm5", c.key, v.c_str(), Ini());
        }
        rec.Clear();
        // The records are not cleared between cases, so the count before the restore is what must
        // stay the same.
        const int placeret = int(gMainPlaceret.size());
        RestoreScreenLayout(5);
        const auto boxes = rec.Boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "Egne vinduer");
        EXPECT_EQ(boxes[0].text, "Skærmopsætningen 'Eftermiddag' er beskadiget og kan ikke hentes.");
        EXPECT_EQ(CountWnd(), 1);
        EXPECT_EQ(TopWnd(), W(0x10));
        EXPECT_EQ(int(gMainPlaceret.size()), placeret);
        const SkrmLayout nu = SkrmFromTables();
        EXPECT_EQ(std::memcmp(&god, &nu, sizeof god), 0);
        EXPECT_TRUE(gAabnet.empty());
    }
    LogClose(0);
    std::string tekst;
    ASSERT_TRUE(LaesWholeFile(log, tekst));
    // The user's message names only the set-up, while the log also names the damaged key and the
    // file.
    EXPECT_NE(tekst.find("** Fejl: Skærmopsætning 5 'Eftermiddag' kan ikke hentes: section i ini\\skrm.ini er beskadiget"),
              std::string::npos);
    EXPECT_NE(tekst.find("desk0_rect i ini\\skrm.ini"), std::string::npos);
}

TEST_F(ScreenLayoutTest, ASetUpSavedOnALargerScreenIsRefused)
{
    Flydende(0x10, IDM_AKTI_UGE, KitRect{20, 90, 420, 390});
    SaveScreenLayout(1, "Stor");
    gCx = 1680;
    gCy = 1050;
    RestoreScreenLayout(1);
    const auto boxes = rec.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Anden skærmopløsning");
    EXPECT_EQ(boxes[0].text, "Skærmen er gemt med en opløsning på 1920x1080,\nmens den nuværende opløsning kun er 1680x1050");
    EXPECT_EQ(CountWnd(), 1);
    EXPECT_TRUE(gMainPlaceret.empty());
    // A set-up that does not exist does nothing.
    rec.Clear();
    // Number 7 was never saved, so there is no size to compare and no message, unlike the refusal
    // above.
    RestoreScreenLayout(7);
    EXPECT_TRUE(rec.Boxes().empty());
}

// Walks the add, rename and delete dialogs in one run, where each step builds on the set-ups left
// by the one before. An empty name returns TilNavn, a cancelled question Bliv and a completed
// change Luk.
TEST_F(ScreenLayoutTest, TheDialogsListAskAndChangeTheSetUps)
{
    EXPECT_FALSE(AddScreenMayOpen());
    ASSERT_EQ(rec.Boxes().size(), 1u);
    EXPECT_EQ(rec.Boxes()[0].text, "Der skal være mindst 1 desktopvindue.");
    EXPECT_EQ(rec.Boxes()[0].caption, "Gem aktuel skærm");
    Flydende(0x10, IDM_AKTI_UGE, KitRect{20, 90, 420, 390});
    EXPECT_TRUE(AddScreenMayOpen());

    rec.Clear();
    EXPECT_EQ(AddScreenOk(1, ""), DlgSvar::TilNavn);
    EXPECT_EQ(rec.Boxes()[0].text, "Der skal angives et navn");
    rec.Answer(UiAnswer::Cancel);
    EXPECT_EQ(AddScreenOk(1, "Morgen"), DlgSvar::Bliv);
    // Cancelling the question must leave the ini file without a set-up.
    EXPECT_TRUE(UsedScreenLayouts().empty());
    rec.Clear();
    EXPECT_EQ(AddScreenOk(1, "Morgen"), DlgSvar::Luk);
    EXPECT_EQ(rec.Boxes()[0].text, "Ønsker du at gemme denne skærm under genvejstasten 'Ctrl+Shift+1', med navnet 'Morgen'");
    EXPECT_EQ(rec.Boxes()[0].buttons, UiButtons::OkCancel);
    EXPECT_EQ(AddScreenOk(3, "Aften"), DlgSvar::Luk);
    EXPECT_EQ(UsedScreenLayouts(), (std::vector<int>{1, 3}));
    EXPECT_EQ(FreeScreenLayouts(), (std::vector<int>{2, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(ShortcutText(3), "Ctrl+Shift+3");
    const auto punkter = EgneVinduerPunkter();
    ASSERT_EQ(punkter.size(), 2u);
    // The menu id is 1000 plus the set-up number, not the place in the list: the second entry is
    // set-up 3 and gets 1003.
    EXPECT_EQ(punkter[1].Id, 1003);
    EXPECT_EQ(punkter[1].Tekst, "&3 . Aften");

    rec.Clear();
    EXPECT_EQ(RenameScreenOk(3, ""), DlgSvar::TilNavn);
    EXPECT_EQ(rec.Boxes()[0].caption, "Gem nyt navn");
    EXPECT_EQ(RenameScreenOk(3, "Sen aften"), DlgSvar::Luk);
    EXPECT_EQ(rec.Boxes()[1].text, "Ønsker du at ændre genvejstasten 'Ctrl+Shift+3', til navnet 'Sen aften'");
    EXPECT_EQ(ScreenLayoutName(3), "Sen aften");

    // The second entry of the delete dialog is set-up 3, asked about by its own name.
    rec.Clear();
    const int byg = gMenuByg;
    // DeleteScreenOk takes a set-up number. The list index 1 is turned into number 3 here first.
    EXPECT_EQ(DeleteScreenOk(UsedScreenLayouts()[1]), DlgSvar::Luk);
    EXPECT_EQ(rec.Boxes()[0].caption, "Slet aktuel skærm");
    EXPECT_EQ(rec.Boxes()[0].text, "Ønsker du at slette skærmen 'Sen aften' med genvejstasten 'Ctrl+Shift+3'");
    EXPECT_EQ(UsedScreenLayouts(), (std::vector<int>{1}));
    EXPECT_TRUE(IniGetSection("skrm3", Ini()).empty());
    EXPECT_EQ(gMenuByg, byg + 1);

    // Nine set-ups leave no number to save under.
    for (int n = 2; n <= 9; ++n) SaveScreenLayout(n, "x" + std::to_string(n));
    // Set-up 1 survived the deletion, so together with 2 to 9 all the numbers are taken.
    EXPECT_TRUE(FreeScreenLayouts().empty());
}

}  // namespace
