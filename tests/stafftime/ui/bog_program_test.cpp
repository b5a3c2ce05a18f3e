// Posting hours in the real program on the demo school (an "OVAK" activity with postings of two
// employments): the staff postings window opens with its month window, a posting is typed in,
// changed, moved with Delete and Insert, saved on closing and read back from the month files
// and by the window after a new start. A read-only start refuses Enter in both panes with its
// texts and changes no file.
#include <windows.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "shell/startup.h"
#include "store/catalogue.h"
#include "store/dictionary.h"
#include "store/eventrows.h"
#include "store/events.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/recfields.h"
#include "store/tabdata.h"
#include "store/tabfile.h"
#include "store/tablehandles.h"
#include "support/folder_snapshot.h"
#include "support/ui/canvas.h"
#include "support/ui/karvprocess.h"
#include "support/ui/screenshot.h"
#include "support/ui/skemavinduer.h"
#include "support/ui/wait.h"

namespace {

// Own live postings of the saved month files: (date, hours), sorted.
std::vector<std::pair<uint32_t, int32_t>> LaesPosteringer(const std::string& data)
{
    gDataSti = data;
    SetupFilePaths();
    std::vector<std::pair<uint32_t, int32_t>> ud;
    if (SetPlanningPeriodFromSettings() != 0 || LoadTimoak() != 0) return ud;
    for (int kol = 1; kol <= gAntalMdr; ++kol) {
        const TabData* t = TimoakMndTabForKolonne(kol);
        TimoakRec r;
        for (uint32_t i = 1; t && LaesTimoakRow(t, i, &r); ++i)
            if ((r.Status & kSyncIBrug) && !(r.Status & kSyncSlettet)) ud.emplace_back(r.Dato, r.Timer);
    }
    FreeTimoak();
    std::sort(ud.begin(), ud.end());
    return ud;
}

constexpr uint8_t kAndenInstallation = 8;

BOOL CALLBACK Umalet(HWND c, LPARAM lp)
{
    if (IsWindowVisible(c) && GetUpdateRect(c, nullptr, FALSE)) *reinterpret_cast<bool*>(lp) = false;
    return TRUE;
}

// The window's pixels as they are on the screen.
std::vector<uint32_t> LaesSkaerm(HWND w)
{
    RECT rc;
    if (!GetWindowRect(w, &rc)) return {};
    Canvas c(rc.right - rc.left, rc.bottom - rc.top);
    HDC skaerm = GetDC(nullptr);
    c.CopyFrom(skaerm, rc.left, rc.top);
    ReleaseDC(nullptr, skaerm);
    std::vector<uint32_t> v(c.Bits(), c.Bits() + size_t(c.Width()) * size_t(c.Height()));
    v.push_back(uint32_t(c.Width()));
    return v;
}

// The window's pixels on the screen once it and every window inside it have painted what is
// waiting (nothing is invalidated here) and what they drew has reached the screen; empty when
// the program does not get there. Under Wine a program draws into a buffer of its own that
// goes to the display when its thread next looks at an empty queue, and it also draws outside
// of painting (a scroll bar set anew), so a window with nothing left to paint may still show
// older pixels or half of a drawing. The pixels are taken after the program has answered, and
// again after each further answer, until two takes agree.
std::vector<uint32_t> Billede(HWND w)
{
    const bool malet = Karv::WaitFor(
                           [&] {
                               bool alle = GetUpdateRect(w, nullptr, FALSE) == 0;
                               EnumChildWindows(w, Umalet, reinterpret_cast<LPARAM>(&alle));
                               return alle ? w : nullptr;
                           },
                           10000) != nullptr;
    if (!malet) return {};
    const HWND main = GetAncestor(w, GA_ROOT);
    std::vector<uint32_t> v, forrige;
    const bool vist = WaitUntil(
        [&] {
            if (!Karv::Idle(main)) return false;
            forrige = std::move(v);
            v = LaesSkaerm(w);
            return !v.empty() && v == forrige;
        },
        10000);
    return vist ? v : std::vector<uint32_t>{};
}

// Where two pictures of Billede differ, as "left,top-right,bottom" in the window, "" nowhere.
std::string Forskel(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    if (a.size() != b.size() || a.empty()) return "the sizes differ";
    const int w = int(a.back());
    int l = w, t = 1 << 30, r = -1, bund = -1;
    for (size_t i = 0; i + 1 < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        const int x = int(i) % w, y = int(i) / w;
        l = std::min(l, x), t = std::min(t, y), r = std::max(r, x), bund = std::max(bund, y);
    }
    return r < 0 ? "" : std::to_string(l) + "," + std::to_string(t) + "-" + std::to_string(r) + "," + std::to_string(bund);
}

// Another installation's postings and a budget lock on the demo school's "OVAK" activity: each
// employment's first posting gets a foreign one of 1,00 hour on its day, its second posting
// becomes foreign, and the activity gets a budget of budgetTimer hours with its lock on. The
// activity's posted hours in hundredths, or -1.
int32_t FremmedeOgBudgetlaas(const std::string& data, uint32_t budgetTimer)
{
    gDataSti = data;
    SetupFilePaths();
    if (SetPlanningPeriodFromSettings() != 0 || LoadTimoak() != 0) return -1;
    for (const Tabel& t : {kAkti, kBudt, kRet})
        if (LoadTab(t.def, t.data) != 0) return -1;
    uint32_t lejr = 0;
    const Felt navn{&gTabDef_akti, "Aktivitet"};
    for (uint32_t r = 1; r < RecAntal(kAkti); ++r)
        if (const uint8_t* rec = RecOf(kAkti, r); rec && GetText(rec, navn) == "Lejrskole") lejr = r;
    if (!lejr) return -1;

    std::vector<uint32_t> set;   // employments seen once
    int32_t sum = 0;
    for (int kol = 1; kol <= gAntalMdr; ++kol) {
        TabData* t = TimoakMndTabForKolonne(kol);
        TimoakRec p;
        const uint32_t n = t ? t->wRecCnt : 0;
        for (uint32_t i = 1; i < n && LaesTimoakRow(t, i, &p); ++i) {
            if (!(p.Status & kSyncIBrug) || p.akti_id != lejr || p.Ejer == kAndenInstallation) continue;
            sum += p.Timer;
            if (std::find(set.begin(), set.end(), p.anfo_id) == set.end()) {
                set.push_back(p.anfo_id);
                TimoakRec f = p;
                f.id = 800000 + i;
                f.Ejer = kAndenInstallation;
                f.Status = kSyncIBrug | kSyncServer;
                f.Timer = 100;
                const uint32_t nr = NewRec(t, &gTimoakTabDef);
                if (!nr || !SkrivTimoakRow(t, nr, f)) return -1;
                sum += f.Timer;
            } else {
                p.Ejer = kAndenInstallation;
                p.Status = kSyncIBrug | kSyncServer;
                if (!SkrivTimoakRow(t, i, p)) return -1;
            }
        }
    }
    if (set.size() != 2 || SaveTimoak() != 0) return -1;

    const uint32_t b = NewRec(kBudt.data, kBudt.def);
    uint8_t* rb = b ? GetRec(kBudt.data, b, kBudt.def) : nullptr;
    const uint32_t r = NewRec(kRet.data, kRet.def);
    uint8_t* rr = r ? GetRec(kRet.data, r, kRet.def) : nullptr;
    if (!rb || !rr) return -1;
    WrU32(rb, 990001);
    SetU32(rb, Felt{&gTabDef_budt, "Startdato"}, gFraDato);
    SetU32(rb, Felt{&gTabDef_budt, "Slutdato"}, gTilDato);
    SetU32(rb, Felt{&gTabDef_budt, "akti_id"}, lejr);
    SetU32(rb, Felt{&gTabDef_budt, "Lærertimer"}, budgetTimer);
    SetU8(rb, Felt{&gTabDef_budt, "Status"}, 10);
    SetU32(rr, Felt{&gTabDef_ret, "Id"}, RdU32(RecOf(kAkti, lejr)));
    SetU8(rr, Felt{&gTabDef_ret, "Budget_lås"}, 'J');
    SetU8(rr, Felt{&gTabDef_ret, "Status"}, 10);
    for (const Tabel& t : {kBudt, kRet}) {
        MarkAllDirty(t.def, t.data);
        if (SaveTab(t.def, t.data, nullptr) != 0) return -1;
    }
    FreeAllTabs();
    FreeTimoak();
    return sum;
}

class BogProgramTest : public ProgramTest {
protected:
    // The postings window of the command (the staff postings by default), active, with its
    // month window.
    HWND Aabn(HWND main, HWND* mnd, int kommando = IDM_MEDA_POSTERING)
    {
        ShowWindow(main, SW_MAXIMIZE);
        PostMessageA(main, WM_COMMAND, WPARAM(kommando), 0);
        HWND w = VentKlasseVindue(main, "BogWndClass", kommando);
        if (!w) return nullptr;
        Spoerg(w, UM_ACTIVATE, 1, 0);
        *mnd = FindWindowExA(w, nullptr, "MndWndClass", nullptr);
        return w;
    }
    // The program started on the data folder with the staff postings window open.
    HWND Start(Karv& k, const std::string& extra, HWND* main, HWND* mnd, int kommando = IDM_MEDA_POSTERING)
    {
        *main = Open(k, extra);
        return *main ? Aabn(*main, mnd, kommando) : nullptr;
    }
    static int32_t Timer(HWND mnd) { return int32_t(Spoerg(mnd, UM_MND_GET_HOURS)); }
    static int Ejer(HWND mnd) { return int(Spoerg(mnd, UM_MND_GET_OWNER)); }
    // Moves the month window's day (up to a week back, then three weeks on) until the
    // condition holds; false when no day of those does.
    template <class F>
    static bool FindDag(HWND main, F ok)
    {
        for (int i = 0; i < 8 && !ok(); ++i) Tast(main, VK_UP);
        for (int i = 0; i < 30 && !ok(); ++i) Tast(main, VK_DOWN);
        return ok();
    }
    static int Antal(HWND w) { return int(Spoerg(w, UM_BOG_GET_LIST_COUNT)); }
    // Keys on the main window, which hands them to the active work window.
    static void Taster(HWND main, std::initializer_list<WPARAM> taster)
    {
        for (WPARAM vk : taster) Tast(main, vk);
    }
};

TEST_F(BogProgramTest, APostingIsTypedChangedMovedAndSaved)
{
    MakeInstalledDemo();
    const auto foer = LaesPosteringer(data);
    ASSERT_EQ(foer.size(), 4u) << "the demo's postings";
    Karv k;
    HWND main = nullptr, mnd = nullptr;
    HWND w = Start(k, "", &main, &mnd);
    ASSERT_TRUE(w);
    ASSERT_TRUE(mnd);
    HWND sorter = GetDlgItem(w, IDC_BOG_SORTER);
    ASSERT_TRUE(sorter);
    EXPECT_TRUE(IsWindowVisible(sorter)) << "the sort button over the first column";
    const int start = Antal(w);
    EXPECT_EQ(start, 2) << "the first employment's postings on the activity";

    // Into the month window, and down to a day without a posting (up at the month's end).
    Tast(main, VK_TAB);
    Tast(main, VK_DOWN);
    for (int i = 0; i < 31 && Timer(mnd) != 0; ++i) Tast(main, i < 3 ? VK_DOWN : VK_UP);
    ASSERT_EQ(Timer(mnd), 0);

    Tast(main, VK_RETURN);
    HWND editor = Karv::WaitFor([&] { return FindWindowExA(mnd, nullptr, "EditIntWndClass", nullptr); }, 15000);
    ASSERT_TRUE(editor) << k.WaitBox(0).text;
    Taster(main, {'2', VK_OEM_COMMA, '5', '0'});
    ASSERT_TRUE(Karv::WaitPainted(w));
    EXPECT_FALSE(GemWindowPng(w, "bog_staff_postings_editor").empty());
    Tast(main, VK_RETURN);
    EXPECT_FALSE(IsWindow(editor));
    EXPECT_EQ(Timer(mnd), 250);
    EXPECT_EQ(Antal(w), start + 1);

    // Changed to 4,50: still one posting that day.
    Taster(main, {VK_RETURN, VK_BACK, '4', VK_RETURN});
    EXPECT_EQ(Timer(mnd), 450);
    EXPECT_EQ(Antal(w), start + 1);

    // Moved: Delete remembers its hours, Insert posts them on the next day.
    Tast(main, VK_DELETE);
    EXPECT_EQ(Timer(mnd), 0);
    EXPECT_EQ(Antal(w), start);
    Tast(main, VK_DOWN);
    if (Timer(mnd) != 0) Taster(main, {VK_UP, VK_UP});
    ASSERT_EQ(Timer(mnd), 0);
    Tast(main, VK_INSERT);
    EXPECT_EQ(Timer(mnd), 450);
    EXPECT_EQ(Antal(w), start + 1);

    ASSERT_EQ(Close(k, main), 0);
    const auto efter = LaesPosteringer(data);
    ASSERT_EQ(efter.size(), foer.size() + 1);
    int nye = 0;
    for (const auto& p : efter)
        if (std::find(foer.begin(), foer.end(), p) == foer.end()) {
            ++nye;
            EXPECT_EQ(p.second, 450);
        }
    EXPECT_EQ(nye, 1);

    // A new start shows the saved posting.
    Karv k2;
    w = Start(k2, "", &main, &mnd);
    ASSERT_TRUE(w);
    EXPECT_EQ(Antal(w), start + 1);
    EXPECT_EQ(Close(k2, main), 0);
}

TEST_F(BogProgramTest, TheLockedPeriodQuestionAnsweredCancelChangesNothing)
{
    MakeInstalledDemo();
    ASSERT_TRUE(WritePrivateProfileStringA("global", "lasdato", "20270731", (data + "ini\\karv.ini").c_str()));
    const auto foer = LaesPosteringer(data);
    Karv k;
    HWND main = nullptr, mnd = nullptr;
    HWND w = Start(k, "", &main, &mnd);
    ASSERT_TRUE(w);
    const int start = Antal(w);
    Tast(main, VK_TAB);
    const int32_t timer = Timer(mnd);
    for (WPARAM vk : {WPARAM(VK_RETURN), WPARAM(VK_DELETE), WPARAM(VK_INSERT)}) {
        SCOPED_TRACE(vk);
        PostMessageA(main, WM_KEYDOWN, vk, 1);
        Box b = k.WaitBox(30000, "Låst periode");
        ASSERT_TRUE(b.hwnd);
        EXPECT_EQ(b.text, "Vil du arbejde i LÅST periode?");
        Karv::Answer(b, IDCANCEL);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(b.hwnd); }, 10000));
        ASSERT_TRUE(Karv::Idle(main));
        EXPECT_FALSE(FindWindowExA(mnd, nullptr, "EditIntWndClass", nullptr));
        EXPECT_EQ(Timer(mnd), timer);
        EXPECT_EQ(Antal(w), start);
    }
    ASSERT_EQ(Close(k, main), 0);
    EXPECT_EQ(LaesPosteringer(data), foer);
}

TEST_F(BogProgramTest, AReadOnlyStartRefusesEnterInBothPanesAndChangesNoFile)
{
    MakeInstalledDemo();
    const auto foer = FolderSnapshot(data + "data");
    Karv k;
    HWND main = nullptr, mnd = nullptr;
    HWND w = Start(k, "-L", &main, &mnd);
    ASSERT_TRUE(w);
    const struct {
        const char* navn;
        bool tab;
        const char* caption;
        const char* tekst;
    } cases[] = {
        {"main grid", false, "Tildeling", "Der kan ikke tildeles i et låst skema"},
        {"month window", true, "Postering", "Der kan ikke rettes / oprettes poster i et låst skema"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.navn);
        if (c.tab) Tast(main, VK_TAB);
        PostMessageA(main, WM_KEYDOWN, VK_RETURN, 1);
        Box b = k.WaitBox(30000, c.caption);
        ASSERT_TRUE(b.hwnd);
        EXPECT_EQ(b.text, c.tekst);
        Karv::Answer(b, IDOK);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(b.hwnd); }, 10000));
        EXPECT_FALSE(FindWindowExA(mnd, nullptr, "EditIntWndClass", nullptr));
        EXPECT_FALSE(FindWindowExA(w, nullptr, "ValgWndClass", nullptr));
    }
    EXPECT_EQ(Close(k, main), 0);
    const auto efter = FolderSnapshot(data + "data");
    for (const auto& [fil, indhold] : efter) {
        const auto f = foer.find(fil);
        EXPECT_TRUE(f != foer.end() && f->second == indhold) << fil << " changed";
    }
}

// Another installation's postings and a budget lock: a day only the other installation posted
// on refuses Enter, a new value on an own posting with a foreign one behind it is refused and
// keeps both, a value over the budget is refused with the lock's box, and the month files keep
// every posting. The activities' view shows the same postings.
TEST_F(BogProgramTest, ForeignPostingsAndTheBudgetLockRefuseAndKeepEveryPosting)
{
    MakeInstalledDemo();
    ASSERT_EQ(FremmedeOgBudgetlaas(data, 30), 750 + 800 + 650 + 425 + 2 * 100);
    const auto foer = LaesPosteringer(data);
    Karv k;
    HWND main = nullptr, mnd = nullptr;
    HWND w = Start(k, "", &main, &mnd);
    ASSERT_TRUE(w);
    ASSERT_TRUE(mnd);
    const int start = Antal(w);
    EXPECT_EQ(start, 3) << "an own posting, its foreign companion and a foreign posting";
    Tast(main, VK_TAB);
    auto editor = [&] { return FindWindowExA(mnd, nullptr, "EditIntWndClass", nullptr); };
    auto svar = [&](const char* caption, const char* tekst) {
        const Box b = k.WaitBox(30000, caption);
        if (!b.hwnd) return false;
        EXPECT_EQ(b.text, tekst);
        Karv::Answer(b, IDOK);
        return WaitUntil([&] { return !IsWindow(b.hwnd); }, 10000);
    };

    // A day only the other installation posted on.
    ASSERT_TRUE(FindDag(main, [&] { return Ejer(mnd) == kAndenInstallation; }));
    const int32_t fremmed = Timer(mnd);
    PostMessageA(main, WM_KEYDOWN, VK_RETURN, 1);
    ASSERT_TRUE(svar("Fejl", "Der kan ikke rettes i en fremmed postering !"));
    ASSERT_TRUE(Karv::Idle(main));
    EXPECT_FALSE(editor());
    EXPECT_EQ(Timer(mnd), fremmed);

    // An own posting with a foreign one behind it on the day: the new value is refused.
    ASSERT_TRUE(FindDag(main, [&] { return Ejer(mnd) != 0 && Ejer(mnd) != kAndenInstallation; }));
    const int32_t egen = Timer(mnd);
    ASSERT_NE(egen, 0);
    Tast(main, VK_RETURN);
    ASSERT_TRUE(Karv::WaitFor(editor, 15000));
    Taster(main, {VK_BACK, '4', VK_RETURN});
    EXPECT_TRUE(WaitUntil([&] { return !editor(); }, 10000));
    EXPECT_EQ(Timer(mnd), egen);
    EXPECT_EQ(Antal(w), start);

    // The budget: 30 hours with 28,25 posted; 2,50 more would pass it by 0,75.
    ASSERT_TRUE(FindDag(main, [&] { return Ejer(mnd) == 0 && Timer(mnd) == 0; }));
    Tast(main, VK_RETURN);
    ASSERT_TRUE(Karv::WaitFor(editor, 15000)) << k.WaitBox(0).text;
    Taster(main, {'2', VK_OEM_COMMA, '5', '0'});
    PostMessageA(main, WM_KEYDOWN, VK_RETURN, 1);
    ASSERT_TRUE(svar("Budget lås", "Der er budgetlås på aktiviteten\nog budgettet er overskredet med      0,75 timer!"));
    ASSERT_TRUE(Karv::Idle(main));
    EXPECT_EQ(Timer(mnd), 0);
    EXPECT_EQ(Antal(w), start);

    // The activities' view: the activity in the header, the employments as rows; with no row
    // chosen it shows the activity's postings of both employments, foreign ones included.
    PostMessageA(main, WM_COMMAND, IDM_AKTI_POSTERING, 0);
    HWND kw = VentKlasseVindue(main, "BogWndClass", IDM_AKTI_POSTERING);
    ASSERT_TRUE(kw);
    Spoerg(kw, UM_ACTIVATE, 1, 0);
    EXPECT_EQ(Antal(kw), 2 * start);
    ASSERT_TRUE(Karv::WaitPainted(kw));
    EXPECT_FALSE(GemWindowPng(kw, "bog_activity_postings_foreign").empty());

    ASSERT_EQ(Close(k, main), 0);
    EXPECT_EQ(LaesPosteringer(data), foer);
}

}  // namespace

namespace {

// An edit repaints only what it changed; what the window then shows is what a repaint of the
// whole window shows (the cell, the row and header totals and the month window's day).
TEST_F(BogProgramTest, AfterEachEditTheWindowShowsWhatAWholeRepaintShows)
{
    MakeInstalledDemo();
    Karv k;
    HWND main = nullptr, mnd = nullptr;
    HWND w = Start(k, "", &main, &mnd);
    ASSERT_TRUE(w);
    ASSERT_TRUE(mnd);
    // The pointer off the window, so no tooltip lies over it in a picture.
    SetCursorPos(0, 0);
    Tast(main, VK_TAB);
    Tast(main, VK_DOWN);
    for (int i = 0; i < 31 && Timer(mnd) != 0; ++i) Tast(main, i < 3 ? VK_DOWN : VK_UP);
    ASSERT_EQ(Timer(mnd), 0);

    const struct {
        const char* navn;
        std::vector<WPARAM> taster;
        int32_t timer;
    } kRettelser[] = {
        {"typed", {VK_RETURN, '2', VK_OEM_COMMA, '5', '0', VK_RETURN}, 250},
        {"changed", {VK_RETURN, VK_BACK, '4', VK_RETURN}, 450},
        {"deleted", {VK_DELETE}, 0},
        {"inserted", {VK_INSERT}, 450},
    };
    for (const auto& r : kRettelser) {
        SCOPED_TRACE(r.navn);
        const std::vector<uint32_t> foer = Billede(w);
        ASSERT_FALSE(foer.empty());
        for (WPARAM vk : r.taster) Tast(main, vk);
        ASSERT_TRUE(Karv::Idle(main));
        EXPECT_EQ(Timer(mnd), r.timer);
        const std::vector<uint32_t> efter = Billede(w);
        ASSERT_FALSE(efter.empty());
        EXPECT_NE(efter, foer) << "the edit shows";
        ASSERT_TRUE(Karv::WaitPainted(w));
        EXPECT_EQ(Forskel(Billede(w), efter), "") << "a whole repaint shows something else there";
    }
    EXPECT_EQ(Close(k, main), 0);
}

// Keys from the keyboard with Ctrl held all the time (a digit or letter each), then Ctrl let go;
// returns once the program has read them.
void MedCtrl(HWND main, const std::string& taster)
{
    std::vector<INPUT> in;
    auto tast = [&](WORD k, bool op) { in.push_back(KeyEvent(k, op)); };
    tast(VK_CONTROL, false);
    for (char c : taster) {
        tast(WORD(c), false);
        tast(WORD(c), true);
    }
    tast(VK_CONTROL, true);
    SetForegroundWindow(main);
    SendInput(UINT(in.size()), in.data(), sizeof(INPUT));
    Karv::Idle(main);
}

// The activity postings window lists the "OVAK" activities of its group (group 5 when it opens).
TEST_F(BogProgramTest, CtrlWithDigitsChoosesTheGroupOfTheListedObjectsAndCtrlAAllOfThem)
{
    MakeDemo();
    CopyInstallationFiles(data);
    Karv k;
    HWND main = nullptr, mnd = nullptr;
    HWND w = Start(k, "", &main, &mnd, IDM_AKTI_POSTERING);
    ASSERT_TRUE(w);
    HWND strip = FindWindowExA(w, nullptr, "KarvTBWndClass", nullptr);
    ASSERT_TRUE(strip);
    ASSERT_EQ(Spoerg(strip, UM_GROUP_GET), 5);
    const LRESULT start = Antal(w);
    ASSERT_GT(start, 0) << "the demo's postings on its OVAK activity";
    auto gruppe = [&](LRESULT g) { return Karv::WaitFor([&] { return Spoerg(strip, UM_GROUP_GET) == g ? w : nullptr; }, 15000); };

    // Group 1 ("Alle hold") holds no OVAK activity: nothing is listed.
    MedCtrl(main, "1");
    EXPECT_TRUE(gruppe(1));
    EXPECT_EQ(Antal(w), 0);
    MedCtrl(main, "A");
    EXPECT_TRUE(gruppe(31));
    EXPECT_EQ(Antal(w), start);
    MedCtrl(main, "1");
    EXPECT_TRUE(gruppe(1));
    // Digits typed while Ctrl stays down make one number: 0 then 5 is group 5, not 0.
    MedCtrl(main, "05");
    EXPECT_TRUE(gruppe(5));
    EXPECT_EQ(Antal(w), start);
    // Plain digits choose the layout of the related rows, not a group.
    Tast(main, '1');
    EXPECT_EQ(Spoerg(strip, UM_GROUP_GET), 5);

    // The activities' group chosen last is what the program remembers at exit.
    PostMessageA(main, WM_CLOSE, 0, 0);
    ASSERT_EQ(k.WaitExit(), 0);
    std::string husk;
    ASSERT_TRUE(LaesWholeFile(data + "ini\\huskgrp.ini", husk));
    EXPECT_NE(husk.find("K32\n"), std::string::npos) << husk;
}

}  // namespace
