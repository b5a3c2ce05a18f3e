// Starting an event from a schedule window in the real program on the demo school: Enter in a
// one-activity window opens the event editor on the activity, the editor stores a marked
// lesson, and after WM_CLOSE the saved week file, read back with the store's loader, holds the
// event. In a read-only start the registration keys are refused with their texts and no file
// changes.
#include <windows.h>

#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/messages.h"
#include "resources/karv_res.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "store/calendar.h"
#include "store/eventrows.h"
#include "store/events.h"
#include "store/globals.h"
#include "store/period.h"
#include "support/folder_snapshot.h"
#include "support/ui/karvprocess.h"
#include "support/ui/skemafind.h"
#include "support/ui/skemavinduer.h"

namespace {

// One live event row of the saved week file.
struct Begivenhed {
    uint32_t id, status, akti, forste;
    uint8_t dag, lektion, ejer;
    int kol;   // the week column
};

// Every live row of data\skemabeg.dat of a data folder, through the store's loader.
std::vector<Begivenhed> LaesBegivenheder(const std::string& data)
{
    gDataSti = data;
    SetupFilePaths();
    std::vector<Begivenhed> ud;
    if (SetPlanningPeriodFromSettings() != 0 || LoadSkemabeg() != 0) return ud;
    for (int kol = 1; kol <= gAntalUger; ++kol) {
        const TabData* t = SkemabegUgeTabForKolonne(kol);
        SkeRec r;
        for (uint32_t i = 1; t && LaesSkeRow(t, i, &r); ++i)
            if (r.Status & kSyncIBrug)
                ud.push_back({r.id, r.Status, r.akti_id, r.Forste, r.Dag, r.Lektion, r.Ejer, kol});
    }
    FreeSkemabeg();
    return ud;
}

class SkemalaegProgramTest : public ProgramTest {
protected:
    // The one-activity dot schedule, active, with the main window in front.
    HWND AabnVindue(Karv& k, HWND main)
    {
        ShowWindow(main, SW_MAXIMIZE);
        PostMessageA(main, WM_COMMAND, IDM_AKTI_PRIK_EN, 0);
        HWND w = VentSkemaVindue(main, IDM_AKTI_PRIK_EN);
        if (!w) return nullptr;
        Spoerg(w, UM_ACTIVATE, 1, 0);
        (void)k;
        return ToForeground(main) ? w : nullptr;
    }
};

TEST_F(SkemalaegProgramTest, EnterOpensTheEditorOnTheWindowsActivityAndTheStoredEventIsSaved)
{
    MakeInstalledDemo();
    const std::vector<Begivenhed> foer = LaesBegivenheder(data);
    ASSERT_FALSE(foer.empty());
    Karv k;
    HWND main = Open(k);
    ASSERT_TRUE(main);
    HWND w = AabnVindue(k, main);
    ASSERT_TRUE(w);
    const uint32_t akti = uint32_t(Spoerg(w, UM_GET_CUR_OBJECT));
    ASSERT_NE(akti, 0u);

    TastInput(VK_RETURN);
    HWND editor = Karv::WaitFor([&] { return k.FindTop("BrikIndWndClass"); }, 30000);
    ASSERT_TRUE(editor) << k.WaitBox(0).text;
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == editor; }, 15000));
    // Lesson 2 of the editor's pane marked, then stored.
    const std::string marker = " Ny skemabegivenhed  -  [ Opmærk lektioner ]";
    TastInput('E', false, true);
    ASSERT_TRUE(WaitUntil([&] { return Title(editor) == marker; }, 15000)) << Title(editor);
    // The pane opens in the activity's first week, whose lessons are taken: the week before.
    TastInput(VK_UP);
    TastInput(VK_RIGHT);
    TastInput(VK_SPACE);
    TastInput(VK_TAB);
    ASSERT_TRUE(Karv::WaitFor(
        [&] { return Title(editor) == " Ny skemabegivenhed  -  [ Godkend begivenhed og afslut ]" ? editor : nullptr; },
        15000))
        << Title(editor);
    TastInput(VK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(editor); }, 30000)) << k.WaitBox(0).text;

    ASSERT_EQ(Close(k, main), 0);
    const std::vector<Begivenhed> efter = LaesBegivenheder(data);
    std::vector<Begivenhed> nye;
    for (const Begivenhed& b : efter)
        if (b.id == 0) nye.push_back(b);
    ASSERT_EQ(efter.size(), foer.size() + 1) << "one row: the activity alone";
    ASSERT_EQ(nye.size(), 1u);
    EXPECT_EQ(nye[0].akti, akti);
    EXPECT_EQ(nye[0].lektion, 2);
    EXPECT_EQ(nye[0].status & 0x1c0u, 0x40u);
    EXPECT_EQ(nye[0].ejer, 7);
}

TEST_F(SkemalaegProgramTest, AReadOnlyStartRefusesTheRegistrationKeysAndChangesNoFile)
{
    MakeInstalledDemo();
    // The data files (the settings file is left out: the start itself completes it with
    // defaults).
    const auto foer = FolderSnapshot(data + "data");
    Karv k;
    HWND main = Open(k, "-L");
    ASSERT_TRUE(main);
    HWND w = AabnVindue(k, main);
    ASSERT_TRUE(w);
    struct Case {
        WORD vk;
        bool ctrl;
    };
    for (const Case& c : {Case{VK_RETURN, false}, Case{'D', true}, Case{'T', true}}) {
        SCOPED_TRACE(c.vk);
        TastInput(c.vk, c.ctrl);
        Box b = k.WaitBox(30000, "Skema");
        ASSERT_TRUE(b.hwnd);
        EXPECT_EQ(b.text, "Der kan ikke lægges skema i et låst skema");
        Karv::Answer(b, IDOK);
        ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(main); }, 10000));
        EXPECT_FALSE(k.FindTop("BrikIndWndClass")) << "no editor opens";
        SetForegroundWindow(main);
        ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == main; }, 15000));
    }
    EXPECT_EQ(Close(k, main), 0);
    const auto efter = FolderSnapshot(data + "data");
    for (const auto& [fil, indhold] : efter) {
        const auto f = foer.find(fil);
        EXPECT_TRUE(f != foer.end() && f->second == indhold) << fil << " changed";
    }
    EXPECT_EQ(efter.size(), foer.size());
}

// Keys with Shift held, the arrow keys as the extended keys they are.
void MedShift(std::initializer_list<WORD> taster)
{
    std::vector<INPUT> in;
    auto tast = [&](WORD k, bool op) {
        INPUT i{};
        i.type = INPUT_KEYBOARD;
        i.ki.wVk = k;
        i.ki.dwFlags = (op ? KEYEVENTF_KEYUP : 0) | (k >= VK_LEFT && k <= VK_DOWN ? KEYEVENTF_EXTENDEDKEY : 0);
        in.push_back(i);
    };
    tast(VK_SHIFT, false);
    for (WORD k : taster) {
        tast(k, false);
        tast(k, true);
    }
    tast(VK_SHIFT, true);
    SendInput(UINT(in.size()), in.data(), sizeof(INPUT));
}

// In the one-activity dot schedule (weeks down, lessons across), by the keyboard: Shift+Right
// marks a block from the cursor's lesson, Enter opens the event editor on it, Alt+O and Enter
// store it; '+' remembers the new event, Insert two weeks below pastes it, Insert in the week
// between pastes it again and Delete there deletes that copy. The week the window shows stays
// where the user put it through the editor. The saved week file holds the registered event,
// the copy two weeks below and nothing in the week between.
TEST_F(SkemalaegProgramTest, AKeyMarkedBlockIsRegisteredPastedAndDeletedByKeys)
{
    MakeDemo();
    CopyInstallationFiles(data);
    const std::vector<Begivenhed> foer = LaesBegivenheder(data);
    Karv k;
    ASSERT_TRUE(k.Start(Args()));
    HWND main = k.WaitMain();
    ASSERT_TRUE(main);
    ASSERT_TRUE(k.WaitLoaded(main));
    HWND w = AabnVindue(k, main);
    ASSERT_TRUE(w);
    HWND dato = FindWindowExA(main, nullptr, "DatoWndClass", nullptr);
    ASSERT_TRUE(dato);
    const uint32_t akti = uint32_t(Spoerg(w, UM_GET_CUR_OBJECT));
    ASSERT_NE(akti, 0u);
    // The cursor on the first lesson of a week row that the marking test finds free.
    HWND celler = Celler(w);
    ASSERT_TRUE(celler);
    Spoerg(celler, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 50));
    Spoerg(celler, WM_LBUTTONUP, 0, MAKELPARAM(3, 50));
    ASSERT_TRUE(ToForeground(main)) << KeyTarget(main);
    const LRESULT uge = Spoerg(dato, UM_GET_DATE);

    MedShift({VK_RIGHT});
    ASSERT_TRUE(Karv::Idle(main));
    TastInput(VK_RETURN);
    HWND editor = Karv::WaitFor([&] { return k.FindTop("BrikIndWndClass"); }, 30000);
    ASSERT_TRUE(editor) << k.WaitBox(0).text;
    ASSERT_TRUE(Karv::WaitFor([&] { return GetForegroundWindow() == editor ? editor : nullptr; }, 15000));
    TastInput('O', false, true);
    ASSERT_TRUE(Karv::WaitFor(
        [&] { return Title(editor) == " Ny skemabegivenhed  -  [ Godkend begivenhed og afslut ]" ? editor : nullptr; },
        15000))
        << Title(editor) << " " << k.WaitBox(0).text;
    TastInput(VK_RETURN);
    ASSERT_TRUE(Karv::WaitFor([&] { return IsWindow(editor) ? nullptr : main; }, 30000)) << k.WaitBox(0).text;
    EXPECT_EQ(WeekOfDate(uint32_t(Spoerg(dato, UM_GET_DATE))), WeekOfDate(uint32_t(uge)))
        << "the shown week moved through the editor";

    // '+' on the new event; Insert two weeks below (the cursor steps on a lesson), Insert in the
    // week between, Delete of that copy.
    ASSERT_TRUE(ToForeground(main)) << KeyTarget(main);
    for (WPARAM vk : {WPARAM(VK_ADD), WPARAM(VK_DOWN), WPARAM(VK_DOWN), WPARAM(VK_INSERT), WPARAM(VK_UP), WPARAM(VK_LEFT),
                      WPARAM(VK_INSERT), WPARAM(VK_LEFT), WPARAM(VK_DELETE)})
        Tast(main, vk);
    ASSERT_TRUE(Karv::Idle(main));
    const Box boks = k.WaitBox(0);
    EXPECT_FALSE(boks.hwnd) << boks.caption << ": " << boks.text;

    PostMessageA(main, WM_CLOSE, 0, 0);
    ASSERT_EQ(k.WaitExit(), 0);
    // The activity's rows per week column, before and after.
    std::map<int, int> nye;
    for (const Begivenhed& b : LaesBegivenheder(data))
        if (b.akti == akti) ++nye[b.kol];
    for (const Begivenhed& b : foer)
        if (b.akti == akti) --nye[b.kol];
    for (auto i = nye.begin(); i != nye.end();) i = i->second == 0 ? nye.erase(i) : std::next(i);
    ASSERT_FALSE(nye.empty()) << "the block was stored";
    const int kol = nye.begin()->first;
    EXPECT_GT(nye[kol], 0);
    EXPECT_EQ(nye.count(kol + 1), 0u) << "the copy in the week between was deleted";
    EXPECT_EQ(nye.count(kol + 2) ? nye[kol + 2] : 0, 1) << "the copy two weeks below";
    EXPECT_EQ(nye.size(), 2u);
}

}  // namespace
