// The schedule windows' keys in the real program on the demo school: Alt+T switches a dot
// schedule to time mode and back, Ctrl+L shows the layered view, a right click opens the
// window's own shortcut list, and in a read-only start the mark-up keys are refused with their
// texts and no file changes.
#include <windows.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/messages.h"
#include "resources/karv_res.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "store/eventrows.h"
#include "store/events.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/tabdata.h"
#include "support/folder_snapshot.h"
#include "support/ui/karvprocess.h"
#include "support/ui/screenshot.h"
#include "support/ui/skemafind.h"
#include "support/ui/skemavinduer.h"

namespace {

// The whole text of a window (the shortcut list keeps its entries there, one a line).
std::string Tekst(HWND h)
{
    const int n = GetWindowTextLengthA(h);
    std::string t(size_t(n) + 1, '\0');
    GetWindowTextA(h, t.data(), n + 1);
    t.resize(size_t(n));
    return t;
}

std::vector<std::string> Linjer(const std::string& t)
{
    std::vector<std::string> v;
    std::istringstream in(t);
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
}

// The files that differ between two snapshots of a folder.
std::vector<std::string> Forskelle(const std::map<std::string, std::string>& a,
                                   const std::map<std::string, std::string>& b)
{
    std::vector<std::string> v;
    for (const auto& [navn, bytes] : a) {
        const auto i = b.find(navn);
        if (i == b.end() || i->second != bytes) v.push_back(navn);
    }
    for (const auto& [navn, bytes] : b)
        if (!a.count(navn)) v.push_back(navn);
    return v;
}

// Every week's first event stored once more at the same time, through the store: each week
// then holds a cell with two layers.
bool DoblerBegivenheder(const std::string& data)
{
    gDataSti = data;
    SetupFilePaths();
    if (SetPlanningPeriodFromSettings() != 0 || LoadSkemabeg() != 0) return false;
    int doblet = 0;
    for (int kol = 1; kol <= gAntalUger; ++kol) {
        TabData* t = SkemabegUgeTabForKolonne(kol);
        SkeRec r;
        for (uint32_t i = 1; t && LaesSkeRow(t, i, &r); ++i) {
            if (!(r.Status & kSyncIBrug) || r.Forste != i) continue;
            std::vector<SkeRec> kaede;
            for (uint32_t j = i; LaesSkeRow(t, j, &r) && r.Forste == i; ++j) kaede.push_back(r);
            uint32_t hoved = 0;
            for (SkeRec k : kaede) {
                const uint32_t nr = NewRec(t, &gSkeTabDef);
                if (!hoved) hoved = nr;
                k.id = 0;
                k.Forste = hoved;
                SkrivSkeRow(t, nr, k);
            }
            ++doblet;
            break;
        }
    }
    const bool ok = doblet > 0 && SaveSkemabeg() == 0;
    FreeSkemabeg();
    return ok;
}

class SkemaTastProgramTest : public ProgramTest {
protected:
    // The window of a command, active, with the main window in front (keys reach the active
    // window through the main window).
    HWND AabnVindue(HWND main, int id)
    {
        PostMessageA(main, WM_COMMAND, WPARAM(id), 0);
        HWND w = VentSkemaVindue(main, id);
        if (!w) return nullptr;
        return Aktiver(main, w);
    }
    HWND Aktiver(HWND main, HWND w)
    {
        Spoerg(w, UM_ACTIVATE, 1, 0);
        return ToForeground(main) ? w : nullptr;
    }
};

TEST_F(SkemaTastProgramTest, TimeModeLayeredViewAndTheShortcutList)
{
    MakeInstalledDemo();
    ASSERT_TRUE(DoblerBegivenheder(data));
    Karv k;
    HWND main = Open(k, "", true);
    ASSERT_TRUE(main);

    // Alt+T in the staff dot schedule: time mode, and back.
    HWND prik = AabnVindue(main, IDM_MEDA_PRIK_UGE);
    ASSERT_TRUE(prik);
    ASSERT_EQ(Spoerg(prik, UM_GET_TIDSMODE), 'L');
    TastInput('T', false, true);
    EXPECT_TRUE(WaitUntil([&] { return Spoerg(prik, UM_GET_TIDSMODE) == 'T'; }, 15000));
    ASSERT_TRUE(Aktiver(main, prik));
    TastInput('T', false, true);
    EXPECT_TRUE(WaitUntil([&] { return Spoerg(prik, UM_GET_TIDSMODE) == 'L'; }, 15000));

    // A right click opens the window's own list: the staff dot schedule of all staff lists 39.
    ASSERT_TRUE(Aktiver(main, prik));
    PostMessageA(prik, WM_RBUTTONDOWN, 0, 0);
    HWND liste = Karv::WaitFor([&] { return k.FindTop("ShortCutWndClass"); }, 15000);
    ASSERT_TRUE(liste);
    const std::vector<std::string> linjer = Linjer(Tekst(liste));
    ASSERT_EQ(linjer.size(), 39u) << Tekst(liste);
    EXPECT_EQ(linjer[0], "<F2>\tStamoplysning.");
    EXPECT_EQ(linjer[1], "<Shift> + <F2>\tMedarbejder timeseddel.");
    bool lag = false, aktivitet = false;
    for (const std::string& l : linjer) {
        lag = lag || l == "<Ctrl> + <l>\tViser brikker i flere lag.";
        aktivitet = aktivitet || l.find("aktivitet") != std::string::npos;
    }
    EXPECT_TRUE(lag);
    EXPECT_FALSE(aktivitet) << "the activities' entries belong to other windows";
    GemWindowPng(liste, "skema_genveje_40133");
    PostMessageA(liste, WM_KEYDOWN, VK_ESCAPE, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(liste); }, 15000));

    // Ctrl+L in the activities' week list: the layered view where a cell holds events on top of
    // each other, and off again.
    HWND uge = AabnVindue(main, IDM_AKTI_UGE);
    ASSERT_TRUE(uge);
    ASSERT_EQ(Spoerg(uge, UM_GET_LAG), 0);
    TastInput('L', true);
    ASSERT_TRUE(WaitUntil([&] { return Spoerg(uge, UM_GET_LAG); }, 15000))
        << "no cell of the week holds two layers";
    ASSERT_TRUE(Karv::WaitPainted(uge));
    GemWindowPng(uge, "skema_40001_flere_lag");
    ASSERT_TRUE(Aktiver(main, uge));
    TastInput('L', true);
    EXPECT_TRUE(WaitUntil([&] { return !Spoerg(uge, UM_GET_LAG); }, 15000));

    EXPECT_EQ(Close(k, main), 0);
}

TEST_F(SkemaTastProgramTest, AReadOnlyStartRefusesTheMarkUpKeysAndChangesNoFile)
{
    MakeInstalledDemo();
    // The school's data files (a start writes missing keys into the settings file).
    const auto foer = FolderSnapshot(data + "data");
    Karv k;
    HWND main = Open(k, "-L", true);
    ASSERT_TRUE(main);
    HWND w = AabnVindue(main, IDM_AKTI_PRIK_EN);
    ASSERT_TRUE(w);
    struct Case {
        WORD vk;
        bool shift;
    };
    for (const Case& c : {Case{VK_SPACE, false}, Case{VK_RIGHT, true}, Case{VK_DOWN, true}}) {
        SCOPED_TRACE(c.vk);
        TastInput(c.vk, false, false, c.shift);
        Box b = k.WaitBox(30000, "Opmærkning");
        ASSERT_TRUE(b.hwnd);
        EXPECT_EQ(b.text, "Der kan ikke mærkes op i et låst skema");
        Karv::Answer(b, IDOK);
        // The box gone, not only the main window enabled again: until it is destroyed it can
        // still take the activation, and with it the next key.
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(b.hwnd) && IsWindowEnabled(main); }, 10000));
        ASSERT_TRUE(Aktiver(main, w));
    }
    EXPECT_EQ(Close(k, main), 0);
    EXPECT_EQ(Forskelle(foer, FolderSnapshot(data + "data")), std::vector<std::string>{});
}

}  // namespace
