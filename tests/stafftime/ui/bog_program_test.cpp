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

#include "platform/messages.h"
#include "resources/karv_res.h"
#include "shell/startup.h"
#include "store/eventrows.h"
#include "store/events.h"
#include "store/globals.h"
#include "store/period.h"
#include "support/folder_snapshot.h"
#include "support/ui/karvprocess.h"
#include "support/ui/screenshot.h"
#include "support/ui/skemavinduer.h"

namespace {

struct Fund {
    int id;
    HWND found;
};

BOOL CALLBACK FindBog(HWND h, LPARAM lp)
{
    auto* f = reinterpret_cast<Fund*>(lp);
    char cls[64] = {};
    GetClassNameA(h, cls, sizeof cls);
    if (lstrcmpA(cls, "BogWndClass") == 0 && GetDlgCtrlID(h) == f->id && IsWindowVisible(h)) {
        f->found = h;
        return FALSE;
    }
    return TRUE;
}

// The postings window of the command, once it is there.
HWND VentBog(HWND main, int id)
{
    return Karv::WaitFor(
        [&] {
            Fund f{id, nullptr};
            EnumChildWindows(main, FindBog, reinterpret_cast<LPARAM>(&f));
            return f.found;
        },
        20000);
}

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
        for (uint32_t i = 1; t && ReadTimoakRow(t, i, &r); ++i)
            if ((r.Status & kSyncIBrug) && !(r.Status & kSyncSlettet)) ud.emplace_back(r.Dato, r.Timer);
    }
    FreeTimoak();
    std::sort(ud.begin(), ud.end());
    return ud;
}

class BogProgramTest : public ProgramTest {
protected:
    // The staff postings window, active, with its month window.
    HWND Aabn(HWND main, HWND* mnd)
    {
        ShowWindow(main, SW_MAXIMIZE);
        PostMessageA(main, WM_COMMAND, IDM_MEDA_POSTERING, 0);
        HWND w = VentBog(main, IDM_MEDA_POSTERING);
        if (!w) return nullptr;
        Spoerg(w, UM_ACTIVATE, 1, 0);
        *mnd = FindWindowExA(w, nullptr, "MndWndClass", nullptr);
        return w;
    }
    // The program started on the data folder with the staff postings window open.
    HWND Start(Karv& k, const std::string& extra, HWND* main, HWND* mnd)
    {
        if (!k.Start(Args(extra))) return nullptr;
        *main = k.WaitMain();
        if (!*main || !k.WaitLoaded(*main)) return nullptr;
        return Aabn(*main, mnd);
    }
    static int32_t Timer(HWND mnd) { return int32_t(Spoerg(mnd, UM_MND_GET_HOURS)); }
    static int Antal(HWND w) { return int(Spoerg(w, UM_BOG_GET_LIST_COUNT)); }
    // Keys on the main window, which hands them to the active work window.
    static void Taster(HWND main, std::initializer_list<WPARAM> taster)
    {
        for (WPARAM vk : taster) Tast(main, vk);
    }
};

TEST_F(BogProgramTest, APostingIsTypedChangedMovedAndSaved)
{
    MakeDemo();
    CopyInstallationFiles(data);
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
    EXPECT_FALSE(SaveWindowPng(w, "bog_staff_postings_editor").empty());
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

    PostMessageA(main, WM_CLOSE, 0, 0);
    ASSERT_EQ(k.WaitExit(), 0);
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
    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(k2.WaitExit(), 0);
}

TEST_F(BogProgramTest, TheLockedPeriodQuestionAnsweredCancelChangesNothing)
{
    MakeDemo();
    CopyInstallationFiles(data);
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
        ASSERT_TRUE(Karv::WaitFor([&] { return IsWindow(b.hwnd) ? nullptr : main; }, 10000));
        ASSERT_TRUE(Karv::Idle(main));
        EXPECT_FALSE(FindWindowExA(mnd, nullptr, "EditIntWndClass", nullptr));
        EXPECT_EQ(Timer(mnd), timer);
        EXPECT_EQ(Antal(w), start);
    }
    PostMessageA(main, WM_CLOSE, 0, 0);
    ASSERT_EQ(k.WaitExit(), 0);
    EXPECT_EQ(LaesPosteringer(data), foer);
}

TEST_F(BogProgramTest, AReadOnlyStartRefusesEnterInBothPanesAndChangesNoFile)
{
    MakeDemo();
    CopyInstallationFiles(data);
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
        ASSERT_TRUE(Karv::WaitFor([&] { return IsWindow(b.hwnd) ? nullptr : main; }, 10000));
        EXPECT_FALSE(FindWindowExA(mnd, nullptr, "EditIntWndClass", nullptr));
        EXPECT_FALSE(FindWindowExA(w, nullptr, "ValgWndClass", nullptr));
    }
    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(k.WaitExit(), 0);
    const auto efter = FolderSnapshot(data + "data");
    for (const auto& [fil, indhold] : efter) {
        const auto f = foer.find(fil);
        EXPECT_TRUE(f != foer.end() && f->second == indhold) << fil << " changed";
    }
}

}  // namespace
