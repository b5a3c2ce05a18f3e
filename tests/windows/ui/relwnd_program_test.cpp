// The relation grids and the schedule-priority window in the program on the demo school:
// each opens by its command, a cell is switched by key, by click and by double click and
// read back through the window, the export mark and the local file; the subject-room grid
// refuses without the plan window; pictures of each are taken. One program run serves all.
#include <windows.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/messages.h"
#include "resources/karv_res.h"
#include "shell/startup.h"
#include "store/catalogue.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/recfields.h"
#include "store/tabdata.h"
#include "store/tabfile.h"
#include "store/tablehandles.h"
#include "support/folder_snapshot.h"
#include "support/ui/karvprocess.h"
#include "support/ui/screenshot.h"
#include "support/ui/skemafind.h"
#include "support/ui/skemavinduer.h"

namespace {

HWND Aabn(HWND main, int cmd, const char* cls)
{
    PostMessageA(main, WM_COMMAND, WPARAM(cmd), 0);
    return VentKlasseVindue(main, cls);
}

bool Lukket(HWND w) { return WaitUntil([&] { return !IsWindow(w); }, 10000); }

LRESULT Pos(HWND w, int i) { return Spoerg(w, UM_GET_REL_POS, WPARAM(i)); }

// The point inside cell (row, column) of a grid of 16-pixel cells that is scrolled to the top.
LPARAM Punkt(int raekke, int kolonne) { return MAKELPARAM((kolonne - 1) * 16 + 8, (raekke - 1) * 16 + 8); }

std::string Flag(const std::string& data, const char* key)
{
    char b[16] = {};
    GetPrivateProfileStringA("flag", key, "", b, sizeof b, (data + "ini\\karv.ini").c_str());
    return b;
}

// The cells pane of a grid: the flat pane right of the row heads and below the column heads.
HWND Gitter(HWND w)
{
    HWND best = nullptr;
    long bedst = -1;
    for (HWND c = GetWindow(w, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        char cls[64] = {};
        GetClassNameA(c, cls, sizeof cls);
        RECT r;
        GetWindowRect(c, &r);
        if (lstrcmpA(cls, "DummyWndClass") == 0 && IsWindowVisible(c) && r.right > r.left && r.left + r.top > bedst) {
            bedst = r.left + r.top;
            best = c;
        }
    }
    return best;
}

// The main window in front with the work window active, so that keys sent as input reach it
// with the modifier state the program reads.
HWND Aktiver(HWND main, HWND w)
{
    Spoerg(w, UM_ACTIVATE, 1, 0);
    return ToForeground(main) ? w : nullptr;
}

// What the fixture gave weeks: the number of "HOLD" activities and of rooms.
struct MedUger {
    uint32_t hold = 0, lokaler = 0;
};

// Gives the demo school's activities and rooms the planning period's weeks, except the
// activity "7ab MU" and the last room, which keep none (live records only); the "OVAK" activity gets them too.
MedUger GivUger(const std::string& data)
{
    MedUger n;
    gDataSti = data;
    SetupFilePaths();
    if (SetPlanningPeriodFromSettings() != 0) return n;
    const uint32_t fra = ColumnToWeek(1), til = ColumnToWeek(gAntalUger);
    const Felt navn{&gTabDef_akti, "Aktivitet"}, type{&gTabDef_akti, "Type"};
    for (const Tabel& t : {kAkti, kLoka}) {
        if (LoadTab(t.def, t.data) != 0) return MedUger{};
        const bool akti = t.def == &gTabDef_akti;
        auto levende = [&](uint32_t r) {
            const uint8_t* rec = RecOf(t, r);
            return rec && RecStatusOf(t, rec) >= 10 && RecStatusOf(t, rec) <= 29;
        };
        uint32_t sidste = 0;
        for (uint32_t r = 1; r < RecAntal(t); ++r)
            if (levende(r)) sidste = r;
        for (uint32_t r = 1; r < RecAntal(t); ++r) {
            uint8_t* rec = RecOfW(t, r);
            if (!levende(r)) continue;
            if (akti ? GetText(rec, navn) == "7ab MU" : r == sidste) continue;
            WrU32(rec + t.def->Felt[t.def->iStartUge].Offset, fra);
            WrU32(rec + t.def->Felt[t.def->iSlutUge].Offset, til);
            if (!akti) ++n.lokaler;
            else if (GetText(rec, type) == "HOLD") ++n.hold;
        }
        MarkAllDirty(t.def, t.data);
        if (SaveTab(t.def, t.data, nullptr) != 0) return MedUger{};
    }
    FreeAllTabs();
    return n;
}

// The live activity-room relations of a data folder, as (activity id, room id) pairs.
std::vector<std::pair<uint32_t, uint32_t>> Relationer(const std::string& data)
{
    gDataSti = data;
    SetupFilePaths();
    std::vector<std::pair<uint32_t, uint32_t>> ud;
    if (LoadTab(&gTabDef_alrel, &gTabData_alrel) != 0) return ud;
    for (uint32_t r = 1; r < RecAntal(kAlrel); ++r)
        if (const uint8_t* rec = RecOf(kAlrel, r); rec && RecStatusOf(kAlrel, rec) != 0)
            ud.emplace_back(RdU32(rec), RdU32(rec + 4));
    FreeAllTabs();
    return ud;
}

class RelWndProgramTest : public ProgramTest {};

TEST_F(RelWndProgramTest, GridsSwitchCellsByKeyClickAndDoubleClick)
{
    MakeInstalledDemo();
    const MedUger uger = GivUger(data);
    ASSERT_GT(uger.hold, 1u);
    ASSERT_GT(uger.lokaler, 1u);
    const auto foer = Relationer(data);
    Karv k;
    HWND main = Open(k, "", true);
    ASSERT_TRUE(main);

    // The activity-room grid: the activities of type "HOLD" and the rooms whose weeks hold the
    // shown week; Space adds a relation of the current cell and marks it for the export.
    HWND a = Aabn(main, IDM_AKTI_LOKA_REL, "AktiLokaRelWndClass");
    ASSERT_TRUE(a);
    EXPECT_EQ(Spoerg(a, UM_GET_WND_KIND), 535);
    EXPECT_EQ(Spoerg(a, UM_GET_WND_CMD), IDM_AKTI_LOKA_REL);
    EXPECT_EQ(Pos(a, 2), LRESULT(uger.hold));
    EXPECT_EQ(Pos(a, 3), LRESULT(uger.lokaler));
    EXPECT_EQ(Pos(a, 0), 1);
    EXPECT_EQ(Pos(a, 1), 1);
    Spoerg(a, UM_ACTIVATE, 1, 0);
    Tast(main, VK_RIGHT);
    Tast(main, VK_SPACE);
    EXPECT_NE(Spoerg(a, UM_GET_REL_CELL), 0);
    EXPECT_EQ(Flag(data, "exporteralrel"), "1");
    Tast(main, VK_SPACE);
    EXPECT_EQ(Spoerg(a, UM_GET_REL_CELL), 0);
    // A move repaints the cells it changes, not the whole grid; a toggle repaints all.
    HWND aCeller = Gitter(a);
    ASSERT_TRUE(aCeller);
    auto malet = [&] { return Karv::WaitFor([&] { return GetUpdateRect(aCeller, nullptr, FALSE) ? nullptr : a; }, 10000); };
    ASSERT_TRUE(Karv::WaitPainted(a));
    Tast(main, VK_DOWN);
    ASSERT_TRUE(malet());
    EXPECT_GT(Pos(a, 4), 0);
    EXPECT_LT(Pos(a, 4), Pos(a, 2) * Pos(a, 3));
    Tast(main, VK_SPACE);
    EXPECT_NE(Spoerg(a, UM_GET_REL_CELL), 0);
    ASSERT_TRUE(malet());
    EXPECT_EQ(Pos(a, 4), Pos(a, 2) * Pos(a, 3));
    EXPECT_FALSE(GemWindowPng(a, "relation_40273_aktivitet_lokale").empty());
    Tast(main, VK_ESCAPE);
    EXPECT_TRUE(Lukket(a));

    // The student-overlap grid: the diagonal is never switched; a pair off it is, and the next
    // save writes it to the local file.
    HWND e = Aabn(main, IDM_ELEV_SAMMENFALD, "ElvRelWndClass");
    ASSERT_TRUE(e);
    Spoerg(e, UM_GROUP_SELECT, 31);
    ASSERT_GE(Pos(e, 2), 3);
    Spoerg(e, UM_ACTIVATE, 1, 0);
    if (Pos(e, 0) == 0) Tast(main, VK_DOWN);   // no current row until the first move
    while (Pos(e, 0) > 1) Tast(main, VK_UP);
    ASSERT_EQ(Pos(e, 0), 1);
    EXPECT_EQ(Pos(e, 1), 1);
    Tast(main, VK_SPACE);
    EXPECT_EQ(Spoerg(e, UM_GET_REL_CELL), 0);
    Tast(main, VK_RIGHT);
    Tast(main, VK_SPACE);
    EXPECT_NE(Spoerg(e, UM_GET_REL_CELL), 0);
    Tast(main, VK_DOWN);
    Tast(main, VK_LEFT);
    EXPECT_NE(Spoerg(e, UM_GET_REL_CELL), 0);   // the mirror cell shows the same pair
    Tast(main, VK_SPACE);
    EXPECT_EQ(Spoerg(e, UM_GET_REL_CELL), 0);
    Tast(main, VK_SPACE);
    EXPECT_NE(Spoerg(e, UM_GET_REL_CELL), 0);

    // A click moves the current cell, a double click switches it.
    HWND celler = Gitter(e);
    ASSERT_TRUE(celler);
    Spoerg(celler, WM_LBUTTONDOWN, MK_LBUTTON, Punkt(1, 3));
    Spoerg(celler, WM_LBUTTONUP, 0, Punkt(1, 3));
    EXPECT_NE(Karv::WaitFor([&] { return Pos(e, 0) == 1 && Pos(e, 1) == 3 ? e : nullptr; }, 10000), nullptr);
    EXPECT_EQ(Spoerg(e, UM_GET_REL_CELL), 0);
    Spoerg(celler, WM_LBUTTONDBLCLK, MK_LBUTTON, Punkt(1, 3));
    EXPECT_NE(Karv::WaitFor([&] { return Spoerg(e, UM_GET_REL_CELL) ? e : nullptr; }, 10000), nullptr);
    Spoerg(celler, WM_LBUTTONDBLCLK, MK_LBUTTON, Punkt(1, 3));
    EXPECT_NE(Karv::WaitFor([&] { return Spoerg(e, UM_GET_REL_CELL) ? nullptr : e; }, 10000), nullptr);

    // Ctrl+E lists the students the cell's two activities share.
    EXPECT_EQ(KlasseVindue(main, "ValgWndClass"), nullptr);
    ASSERT_TRUE(Aktiver(main, e));
    TastInput('E', true);
    HWND elever = VentKlasseVindue(main, "ValgWndClass", 0, 15000);
    ASSERT_TRUE(elever);
    Tast(main, VK_ESCAPE);
    EXPECT_TRUE(Lukket(elever));
    Spoerg(e, UM_ACTIVATE, 1, 0);
    EXPECT_EQ(Pos(e, 0), 1);
    EXPECT_EQ(Pos(e, 1), 3);

    // PgDn and PgUp move the shared week; the list follows on the same activities.
    const LRESULT antal = Pos(e, 2);
    Tast(main, VK_NEXT);
    Tast(main, VK_PRIOR);
    EXPECT_EQ(Pos(e, 2), antal);
    Tast(main, VK_DOWN);
    ASSERT_TRUE(Karv::WaitPainted(e));
    EXPECT_FALSE(GemWindowPng(e, "relation_40212_elevsammenfald").empty());

    const std::string lokal = data + "ini\\ElvRelLokal.dat";
    PostMessageA(main, WM_COMMAND, WPARAM(IDM_GEM_DATA), 0);
    EXPECT_NE(Karv::WaitFor([&] { return LaesAll(lokal).rfind("0;", 0) == 0 ? main : nullptr; }, 20000), nullptr)
        << LaesAll(lokal);
    const std::string linje = LaesAll(lokal);
    EXPECT_EQ(std::count(linje.begin(), linje.end(), '\n'), 1) << linje;

    Spoerg(e, UM_ACTIVATE, 1, 0);
    Tast(main, VK_ESCAPE);
    EXPECT_TRUE(Lukket(e));

    // The subject-room grid without the plan window: the box, and no window.
    PostMessageA(main, WM_COMMAND, WPARAM(IDM_SKFA_LOKA_REL), 0);
    const Box b = k.WaitBox(20000, "Planmodul ikke åbent!");
    ASSERT_TRUE(b.hwnd);
    EXPECT_EQ(b.text, "Planmodul skal være åbent for at afgrænse skolefag til en plangruppe!");
    Karv::Answer(b, IDOK);
    ASSERT_TRUE(Lukket(b.hwnd));
    EXPECT_EQ(KlasseVindue(main, "SkfaLokaRelWndClass"), nullptr);

    // The schedule priority: Space ticks the current column, the other column's tick replaces
    // it, a second Space clears it; the base sort puts the ticked activity first.
    HWND p = Aabn(main, IDM_SKEMA_PRIORITET, "AktiSkePrioritetWndClass");
    ASSERT_TRUE(p);
    EXPECT_EQ(Spoerg(p, UM_GET_WND_KIND), 104);
    ASSERT_GE(Pos(p, 2), 3);
    Spoerg(p, UM_ACTIVATE, 1, 0);
    Tast(main, VK_DOWN);
    Tast(main, VK_DOWN);
    const LRESULT raekke = Pos(p, 0);
    Tast(main, VK_SPACE);
    EXPECT_EQ(Spoerg(p, UM_GET_REL_CELL), 1);
    Tast(main, VK_RIGHT);
    EXPECT_EQ(Pos(p, 1), 2);
    Tast(main, VK_SPACE);
    EXPECT_EQ(Spoerg(p, UM_GET_REL_CELL), 255);
    Spoerg(p, UM_SWT_SELECT, 1, 2);   // base sort on "Vigende skema"
    EXPECT_EQ(Pos(p, 0), 1);
    EXPECT_EQ(Pos(p, 1), 2);
    EXPECT_EQ(Spoerg(p, UM_GET_REL_CELL), 255);
    Tast(main, VK_DOWN);
    EXPECT_EQ(Spoerg(p, UM_GET_REL_CELL), 0);
    EXPECT_GT(raekke, 1);
    ASSERT_TRUE(Karv::WaitPainted(p));
    EXPECT_FALSE(GemWindowPng(p, "prioritet_40292").empty());
    // The sort buttons above the row heads and the two base-sort buttons are seen: each is the
    // topmost child at its centre.
    int knapper = 0;
    for (HWND c = GetWindow(p, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        char cls[64] = {};
        GetClassNameA(c, cls, sizeof cls);
        RECT r;
        GetWindowRect(c, &r);
        MapWindowPoints(nullptr, p, reinterpret_cast<POINT*>(&r), 2);
        if (lstrcmpA(cls, "NyButtonWndClass") != 0 || r.top < 20) continue;   // not the caption's buttons
        ++knapper;
        const POINT midt{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        EXPECT_EQ(ChildWindowFromPointEx(p, midt, CWP_SKIPINVISIBLE), c) << r.left << "," << r.top;
    }
    EXPECT_GE(knapper, 3);
    Tast(main, VK_ESCAPE);
    EXPECT_TRUE(Lukket(p));

    // The next save writes the activity's former priority (none) to the priorities file.
    const std::string prio = data + "data\\aktiprioriteter.dat";
    PostMessageA(main, WM_COMMAND, WPARAM(IDM_GEM_DATA), 0);
    if (!Karv::WaitFor([&] { return LaesAll(prio).find(';') == std::string::npos ? nullptr : main; }, 60000)) {
        const Box b = k.WaitBox(1000);
        ADD_FAILURE() << "no priorities file after the save; box: " << b.caption << " / " << b.text;
    }
    const std::string tidligere = LaesAll(prio);
    const size_t semikolon = tidligere.find(';');
    ASSERT_NE(semikolon, std::string::npos) << tidligere;
    EXPECT_GT(semikolon, 0u) << tidligere;
    EXPECT_EQ(tidligere.substr(semikolon), ";0\n") << tidligere;

    // The activity-room relation is in the saved table.
    EXPECT_EQ(Close(k, main), 0);
    const auto efter = Relationer(data);
    ASSERT_EQ(efter.size(), foer.size() + 1);
    for (const auto& [akti, loka] : efter) {
        if (std::find(foer.begin(), foer.end(), std::pair{akti, loka}) != foer.end()) continue;
        EXPECT_NE(akti, 0u);
        EXPECT_NE(loka, 0u);
    }
}

}  // namespace

namespace {

// A read-only start: Space in each grid and in the priority window shows its refusal, and no
// relation, export mark or file changes.
TEST_F(RelWndProgramTest, AReadOnlyStartRefusesEveryToggleAndChangesNoFile)
{
    MakeInstalledDemo();
    ASSERT_GT(GivUger(data).hold, 1u);
    const auto foer = FolderSnapshot(data + "data");
    const std::string lokal = LaesAll(data + "ini\\ElvRelLokal.dat");
    Karv k;
    HWND main = Open(k, "-L", true);
    ASSERT_TRUE(main);

    const struct {
        int cmd;
        const char* cls;
        const char* caption;
        const char* text;
    } tilfaelde[] = {
        {IDM_AKTI_LOKA_REL, "AktiLokaRelWndClass", "Relation", "Relationer kan ikke ændres i et låst skema"},
        {IDM_ELEV_SAMMENFALD, "ElvRelWndClass", "Relation", "Relationer kan ikke ændres i et låst skema"},
        {IDM_SKEMA_PRIORITET, "AktiSkePrioritetWndClass", "Gruppering", "Der kan ikke grupperes i et låst skema"},
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.cls);
        HWND w = Aabn(main, t.cmd, t.cls);
        ASSERT_TRUE(w);
        if (t.cmd == IDM_ELEV_SAMMENFALD) Spoerg(w, UM_GROUP_SELECT, 31);
        Spoerg(w, UM_ACTIVATE, 1, 0);
        if (Pos(w, 0) == 0) Tast(main, VK_DOWN);
        if (Pos(w, 0) == Pos(w, 1)) Tast(main, VK_RIGHT);   // off the student-overlap diagonal
        ASSERT_GE(Pos(w, 0), 1);
        // Posted: the box keeps the key's handler waiting until it is answered.
        PostMessageA(main, WM_KEYDOWN, VK_SPACE, 1);
        const Box b = k.WaitBox(20000, t.caption);
        ASSERT_TRUE(b.hwnd);
        EXPECT_EQ(b.text, t.text);
        Karv::Answer(b, IDOK);
        ASSERT_TRUE(Lukket(b.hwnd));
        PostMessageA(main, WM_KEYUP, VK_SPACE, LPARAM(0xC0000001));
        EXPECT_EQ(Spoerg(w, UM_GET_REL_CELL), 0);
        Spoerg(w, UM_ACTIVATE, 1, 0);
        Tast(main, VK_ESCAPE);
        EXPECT_TRUE(Lukket(w));
    }
    EXPECT_EQ(Flag(data, "exporteralrel"), "");
    EXPECT_EQ(Close(k, main), 0);
    EXPECT_EQ(ChangedFiles(foer, FolderSnapshot(data + "data")), std::vector<std::string>{});
    EXPECT_EQ(LaesAll(data + "ini\\ElvRelLokal.dat"), lokal);
}

}  // namespace
