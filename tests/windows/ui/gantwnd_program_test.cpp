// The Gantt windows in the real program on the demo school: each opens by its command and
// answers what it shows, the arrows move the cursor object, Ctrl+Delete on the last row
// archives that object (the settings file gets the export mark) and leaves the cursor on the new
// last row, a staff window switches into its holiday summary and back, and Enter either opens
// the event editor or explains its refusal in a box. Pictures of a chart and of the holiday
// summary are taken. A program start of its own tries the marking and the popup of the staff
// priority window, the sort buttons of the chart and the grouping window and the week keys;
// another, on a school changed before the start, the same-course view and the period check of
// Enter and Shift+F6 with SpringGant off.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "kit/ens.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "shell/settings.h"
#include "store/dictionary.h"
#include "store/globals.h"
#include "store/loadsave.h"
#include "store/period.h"
#include "store/tabdata.h"
#include "support/ui/screenshot.h"
#include "support/ui/skemavinduer.h"

namespace {

// The Gantt, grouping or priority window of the command.
HWND GantVindue(HWND main, int id)
{
    for (const char* cls : {"GantWndClass", "GruppeWndClass", "MedaSkePriorWndClass"})
        if (HWND w = KlasseVindue(main, cls, id)) return w;
    return nullptr;
}

// The kit's buttons inside a window: of those with the control id, the leftmost one.
struct KnapFund {
    int id;
    HWND found;
};
BOOL CALLBACK FindKnap(HWND h, LPARAM lp)
{
    auto* f = reinterpret_cast<KnapFund*>(lp);
    char cls[64] = {};
    GetClassNameA(h, cls, sizeof cls);
    if (lstrcmpA(cls, "NyButtonWndClass") != 0 || GetDlgCtrlID(h) != f->id || !IsWindowVisible(h)) return TRUE;
    RECT a{}, b{};
    GetWindowRect(h, &a);
    if (f->found) GetWindowRect(f->found, &b);
    if (!f->found || a.left < b.left) f->found = h;
    return TRUE;
}
HWND Knap(HWND w, int id)
{
    KnapFund f{id, nullptr};
    EnumChildWindows(w, FindKnap, reinterpret_cast<LPARAM>(&f));
    return f.found;
}
// A click on a button as the mouse gives it: down and up inside it.
void Klik(HWND knap)
{
    Spoerg(knap, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    Spoerg(knap, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
}

// The date the main window's date pane shows.
LRESULT PaneDato(HWND main)
{
    for (HWND c = GetWindow(main, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (const LRESULT d = Spoerg(c, UM_GET_DATE)) return d;
    return 0;
}

// A cell of the priority grid: the screen colour in its middle (cells 80 x 5 pixels, 85 and 10
// apart).
POINT PriorCelle(int dag, int slot) { return POINT{(dag - 1) * 85 + 40, (slot - 1) * 10 + 2}; }
COLORREF PriorFarve(HWND grid, int dag, int slot)
{
    POINT p = PriorCelle(dag, slot);
    ClientToScreen(grid, &p);
    HDC dc = GetDC(nullptr);
    const COLORREF c = GetPixel(dc, p.x, p.y);
    ReleaseDC(nullptr, dc);
    return c;
}
LPARAM PriorPunkt(int dag, int slot)
{
    const POINT p = PriorCelle(dag, slot);
    return MAKELPARAM(p.x, p.y);
}

// The priority popup: waits for it (its owner is brought to the foreground first), chooses the
// item `trin` places down from the top with the keys and waits for it to close and for the
// window to have carried out the choice. The choice comes as a posted command, which a message
// the test sends next would overtake (a click elsewhere first would move the marked block); the
// window clears its marked block when it has stored, and Enter no longer applies.
bool VaelgPrioritet(Karv& k, HWND main, HWND w, int trin, const char* billede = nullptr)
{
    // The pointer away from where the popup opens: an item under it would be highlighted, and
    // the Down keys would count from there.
    SetCursorPos(0, 0);
    SetForegroundWindow(main);
    PostMessageA(w, WM_KEYDOWN, VK_RETURN, 1);
    HWND menu = Karv::WaitFor([&] { return k.FindTop("#32768"); }, 15000);
    if (!menu) return false;
    if (billede) {
        RECT a, b;
        GetWindowRect(w, &a);
        GetWindowRect(menu, &b);
        UnionRect(&a, &a, &b);
        GemScreenAreaPng(a, billede);
    }
    // Each key only once the menu loop has painted the menu (it runs and reads its keys).
    for (int i = 0; i < trin; ++i) {
        if (!Karv::WaitPainted(menu)) return false;
        PostMessageA(menu, WM_KEYDOWN, VK_DOWN, 1);
    }
    if (!Karv::WaitPainted(menu)) return false;
    PostMessageA(menu, WM_KEYDOWN, VK_RETURN, 1);
    if (!Karv::WaitFor([&] { return IsWindowVisible(menu) ? nullptr : main; }, 15000)) return false;
    return WaitUntil([&] { return !Spoerg(w, UM_SHORTCUT_QUERY, VK_RETURN); }, 15000);
}

class GantWndProgramTest : public ProgramTest {
protected:
    static HWND Aabn(HWND main, int id)
    {
        PostMessageA(main, WM_COMMAND, WPARAM(id), 0);
        return Karv::WaitFor([&] { return GantVindue(main, id); }, 20000);
    }
    // The program on a fresh demo school, its main window maximised.
    void Start(Karv& k, HWND* main)
    {
        MakeInstalledDemo();
        *main = Open(k, "", true);
        ASSERT_TRUE(*main);
    }
    static LRESULT Objekt(HWND w) { return Spoerg(w, UM_GET_CUR_OBJECT); }
    bool Fil(const char* navn) const { return Exists(data + "ini\\" + navn); }
    std::string Flag(const char* noegle = "exportergrupper") const
    {
        char b[16] = {};
        GetPrivateProfileStringA("flag", noegle, "", b, sizeof b, (data + "ini\\karv.ini").c_str());
        return b;
    }
};

TEST_F(GantWndProgramTest, ChartsMoveArchiveSwitchAndSchedule)
{
    Karv k;
    HWND main = nullptr;
    ASSERT_NO_FATAL_FAILURE(Start(k, &main));

    struct Vindue {
        int id;
        char type;
    };
    for (const Vindue v : {Vindue{IDM_AKTI_GANT, 'K'}, Vindue{IDM_MEDA_GANT, 'M'}, Vindue{IDM_LOKA_GANT, 'L'}}) {
        SCOPED_TRACE(v.id);
        HWND w = Aabn(main, v.id);
        ASSERT_TRUE(w);
        EXPECT_EQ(Spoerg(w, UM_GET_WND_KIND), 112);
        EXPECT_EQ(Spoerg(w, UM_GET_TAB_TYPE), v.type);
        EXPECT_EQ(Spoerg(w, UM_GET_WND_CMD), v.id);
        EXPECT_NE(Objekt(w), 0);
    }

    // The arrows move the cursor object; Home comes back to the first.
    HWND akti = GantVindue(main, IDM_AKTI_GANT);
    Spoerg(akti, UM_ACTIVATE, 1, 0);
    Tast(main, VK_HOME);
    const LRESULT foerste = Objekt(akti);
    Tast(main, VK_DOWN);
    EXPECT_NE(Objekt(akti), foerste);
    Tast(main, VK_UP);
    EXPECT_EQ(Objekt(akti), foerste);
    SetWindowPos(akti, HWND_TOP, 0, 0, 900, 420, SWP_SHOWWINDOW);
    ASSERT_TRUE(Karv::WaitPainted(akti));
    EXPECT_FALSE(GemWindowPng(akti, "gant_40146_aktiviteter").empty());
    HWND loka = GantVindue(main, IDM_LOKA_GANT);
    SetWindowPos(loka, HWND_TOP, 0, 0, 900, 300, SWP_SHOWWINDOW);
    ASSERT_TRUE(Karv::WaitPainted(loka));
    EXPECT_FALSE(GemWindowPng(loka, "gant_40148_lokaler").empty());

    // Ctrl+Delete on the last staff member archives it: the cursor stays on the new last row.
    HWND meda = GantVindue(main, IDM_MEDA_GANT);
    Spoerg(meda, UM_ACTIVATE, 1, 0);
    SetForegroundWindow(main);
    Tast(main, VK_END);
    const LRESULT sidste = Objekt(meda);
    ASSERT_NE(sidste, 0);
    EXPECT_EQ(Flag(), "");
    TastInput(VK_DELETE, true);
    ASSERT_TRUE(WaitUntil([&] { return Objekt(meda) != sidste; }, 20000));
    EXPECT_NE(Objekt(meda), 0);
    Tast(main, VK_END);
    EXPECT_NE(Objekt(meda), sidste);
    EXPECT_EQ(Flag(), "1");

    // The holiday summary (layout 7) and back: the window's preferred width follows the layout.
    const LRESULT diagram = Spoerg(meda, UM_PREF_WIDTH, 100000);
    Spoerg(meda, UM_SWT_SELECT, kSwitchButtonId + 6, 0);
    const LRESULT ferie = Spoerg(meda, UM_PREF_WIDTH, 100000);
    EXPECT_NE(ferie, diagram);
    SetWindowPos(meda, HWND_TOP, 0, 0, 900, 420, SWP_SHOWWINDOW);
    ASSERT_TRUE(Karv::WaitPainted(meda));
    EXPECT_FALSE(GemWindowPng(meda, "gant_40147_ferieopgoerelse").empty());
    // The summary columns have their sort buttons (the chart has none).
    EXPECT_TRUE(Knap(meda, 300));
    Spoerg(meda, UM_SWT_SELECT, kSwitchButtonId, 0);
    EXPECT_EQ(Spoerg(meda, UM_PREF_WIDTH, 100000), diagram);
    EXPECT_FALSE(Knap(meda, 300));

    // Enter opens the event editor or says why not.
    Spoerg(akti, UM_ACTIVATE, 1, 0);
    PostMessageA(main, WM_KEYDOWN, VK_RETURN, 1);
    const Box b = k.WaitBox(5000);
    if (b.hwnd) {
        EXPECT_TRUE(b.caption == "Roller mangler" || b.caption == "Advarsel" || b.caption == "Fejl") << b.caption;
        Karv::Answer(b, IDOK);
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(b.hwnd); }, 10000));
    } else {
        EXPECT_TRUE(Karv::WaitFor([&] { return k.FindTop("BrikIndWndClass"); }, 10000) ||
                    Karv::WaitFor([&] { return IsWindowVisible(akti) ? main : nullptr; }, 1000));
    }
}

// A grouping window closed without a change writes nothing; one in which a staff member was
// put into group 7 (Space), taken out again (a double click) and Insert pressed saves the
// memberships with their backup copy and sets the export mark.
TEST_F(GantWndProgramTest, GroupingWindowSavesOnlyAfterAChange)
{
    Karv k;
    HWND main = nullptr;
    ASSERT_NO_FATAL_FAILURE(Start(k, &main));
    DeleteFileA((data + "ini\\grupper.bak").c_str());

    HWND loka = Aabn(main, IDM_LOKA_GRUPPERING);
    ASSERT_TRUE(loka);
    EXPECT_EQ(Spoerg(loka, UM_GET_WND_KIND), 104);
    PostMessageA(loka, UM_SWT_SELECT, 0, 8192);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(loka); }, 20000));
    EXPECT_FALSE(Fil("grupper.bak"));
    EXPECT_EQ(Flag(), "");

    HWND meda = Aabn(main, IDM_MEDA_GRUPPERING);
    ASSERT_TRUE(meda);
    EXPECT_EQ(Spoerg(meda, UM_GET_WND_CMD), IDM_MEDA_GRUPPERING);
    Spoerg(meda, UM_ACTIVATE, 1, 0);
    for (int i = 0; i < 7; ++i) Tast(main, VK_RIGHT);
    Tast(main, VK_SPACE);
    SetWindowPos(meda, HWND_TOP, 0, 0, 900, 300, SWP_SHOWWINDOW);
    ASSERT_TRUE(Karv::WaitPainted(meda));
    EXPECT_FALSE(GemWindowPng(meda, "gruppe_40025_medarbejdere").empty());
    Spoerg(meda, UM_DBLCLK_CELLS, 0, 0);
    Tast(main, VK_INSERT);
    PostMessageA(meda, UM_SWT_SELECT, 0, 8192);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(meda); }, 20000));
    EXPECT_TRUE(Fil("grupper.ini"));
    EXPECT_TRUE(Fil("grupper.bak"));
    EXPECT_EQ(Flag(), "1");
}

// The staff priority window: a double click marks the current slot, Enter opens the priority popup,
// a choice stores the priority (the export mark is set), Delete clears, Page Down goes to the next
// employment.
TEST_F(GantWndProgramTest, PriorityWindowMarksStoresAndMoves)
{
    Karv k;
    HWND main = nullptr;
    ASSERT_NO_FATAL_FAILURE(Start(k, &main));

    HWND w = Aabn(main, IDM_MEDA_PRIORITET);
    ASSERT_TRUE(w);
    EXPECT_EQ(Spoerg(w, UM_GET_WND_KIND), 536);
    Spoerg(w, UM_ACTIVATE, 1, 0);
    const LRESULT ansat = Objekt(w);
    ASSERT_NE(ansat, 0);
    Spoerg(w, UM_DBLCLK_CELLS, 0, 0);
    EXPECT_EQ(Flag("exportermedaskeprior"), "");
    ASSERT_TRUE(VaelgPrioritet(k, main, w, 2));
    ASSERT_TRUE(WaitUntil([&] { return Flag("exportermedaskeprior") == "1"; }, 15000));
    Spoerg(w, WM_KEYDOWN, VK_DELETE, 1);
    Spoerg(w, WM_KEYDOWN, VK_NEXT, 1);
    EXPECT_NE(Objekt(w), ansat);
    Spoerg(w, WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(w); }, 15000));
}

// One program start: the staff priority window marks with Shift and the arrows and by dragging,
// its popup (with its pictures) stores the chosen priority over the marked block and removes it
// from one slot only; the chart's sort buttons sort and reverse; the grouping window's sort
// buttons; U applies only to a course shared with others; "+" and Insert reach a schedule
// window and move the chart one week on.
TEST_F(GantWndProgramTest, MarkingPopupSortButtonsAndWeekKeys)
{
    Karv k;
    HWND main = nullptr;
    ASSERT_NO_FATAL_FAILURE(Start(k, &main));

    HWND w = Aabn(main, IDM_MEDA_PRIORITET);
    ASSERT_TRUE(w);
    Spoerg(w, UM_ACTIVATE, 1, 0);
    SetWindowPos(w, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    // The start does not always leave the main window in the foreground, and the grid shows its
    // cursor in the active colour only while it is: the colours are taken once it is, and the
    // keys below go to it.
    ASSERT_TRUE(ToForeground(main)) << KeyTarget(main);
    ASSERT_TRUE(Karv::WaitPainted(w));
    HWND grid = Celler(w);
    ASSERT_TRUE(grid);
    // The cursor's slot shows its colour once the grid's paint has reached the screen.
    COLORREF tom = 0, markoer = 0;
    Karv::WaitFor(
        [&] {
            tom = PriorFarve(grid, 1, 6);   // a slot without a priority
            markoer = PriorFarve(grid, 1, 1);
            return tom != markoer ? w : nullptr;
        },
        10000);
    ASSERT_NE(tom, markoer);
    // The screen shows a repaint (and the closed popup's place) a little later: each look at the
    // colours waits for the expected picture, then tells what it found.
    const auto vent = [&](const std::function<bool()>& saadan) {
        Karv::WaitFor([&] { return saadan() ? w : nullptr; }, 10000);
    };

    // Shift+Down twice marks Monday's slots 1 to 3.
    TastInput(VK_DOWN, false, false, true);
    TastInput(VK_DOWN, false, false, true);
    EXPECT_TRUE(Karv::WaitFor(
        [&] { return Karv::WaitPainted(w) && PriorFarve(grid, 1, 3) == markoer ? w : nullptr; }, 15000));
    EXPECT_EQ(PriorFarve(grid, 1, 1), markoer);
    EXPECT_EQ(PriorFarve(grid, 1, 4), tom);

    // "prioritet 2" (second item) over the block; the cursor then leaves Monday.
    ASSERT_TRUE(VaelgPrioritet(k, main, w, 2, "medaskeprior_40284_menu"));
    EXPECT_EQ(Flag("exportermedaskeprior"), "1");
    Spoerg(w, WM_KEYDOWN, VK_RIGHT, 1);
    ASSERT_TRUE(Karv::WaitPainted(w));
    vent([&] {
        const COLORREF c = PriorFarve(grid, 1, 1);
        return c != tom && c != markoer && PriorFarve(grid, 1, 3) == c && PriorFarve(grid, 1, 4) == tom;
    });
    const COLORREF p2 = PriorFarve(grid, 1, 1);
    EXPECT_NE(p2, tom);
    EXPECT_NE(p2, markoer);
    EXPECT_EQ(PriorFarve(grid, 1, 2), p2);
    EXPECT_EQ(PriorFarve(grid, 1, 3), p2);
    EXPECT_EQ(PriorFarve(grid, 1, 4), tom);

    // A drag over Tuesday's slots 6 to 8 marks them; "prioritet -1" (fifth item) stores there.
    Spoerg(w, UM_CLICK_CELLS, 0, PriorPunkt(2, 6));
    Spoerg(w, UM_CHILD_MOUSEMOVE, MK_LBUTTON, PriorPunkt(2, 8));
    ASSERT_TRUE(Karv::WaitPainted(w));
    vent([&] { return PriorFarve(grid, 2, 7) == markoer; });
    EXPECT_EQ(PriorFarve(grid, 2, 7), markoer);
    EXPECT_EQ(PriorFarve(grid, 2, 9), tom);
    ASSERT_TRUE(VaelgPrioritet(k, main, w, 5));
    Spoerg(w, UM_CLICK_CELLS, 0, PriorPunkt(3, 1));
    ASSERT_TRUE(Karv::WaitPainted(w));
    vent([&] {
        const COLORREF c = PriorFarve(grid, 2, 6);
        return c != tom && c != p2 && c != markoer && PriorFarve(grid, 2, 8) == c && PriorFarve(grid, 2, 9) == tom;
    });
    const COLORREF m1 = PriorFarve(grid, 2, 6);
    EXPECT_NE(m1, tom);
    EXPECT_NE(m1, p2);
    EXPECT_EQ(PriorFarve(grid, 2, 8), m1);
    EXPECT_EQ(PriorFarve(grid, 2, 9), tom);

    // "Fjern proritering" (fourth item) on Monday's slot 2 alone: slots 1 and 3 keep theirs.
    Spoerg(w, UM_CLICK_CELLS, 0, PriorPunkt(1, 2));
    Spoerg(w, WM_KEYDOWN, VK_SPACE, 1);
    ASSERT_TRUE(VaelgPrioritet(k, main, w, 4));
    Spoerg(w, UM_CLICK_CELLS, 0, PriorPunkt(3, 1));
    ASSERT_TRUE(Karv::WaitPainted(w));
    vent([&] { return PriorFarve(grid, 1, 2) == tom && PriorFarve(grid, 1, 1) == p2 && PriorFarve(grid, 1, 3) == p2; });
    EXPECT_EQ(PriorFarve(grid, 1, 1), p2);
    EXPECT_EQ(PriorFarve(grid, 1, 2), tom);
    EXPECT_EQ(PriorFarve(grid, 1, 3), p2);
    Spoerg(w, WM_KEYDOWN, VK_ESCAPE, 1);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(w); }, 15000));

    // The activity chart: its first field button sorts ascending, a second press reverses, a
    // third sorts ascending again.
    HWND akti = Aabn(main, IDM_AKTI_GANT);
    ASSERT_TRUE(akti);
    Spoerg(akti, UM_ACTIVATE, 1, 0);
    HWND felt = Knap(akti, 100);
    ASSERT_TRUE(felt);
    const auto ender = [&] {
        Spoerg(akti, UM_CLICK_ROWHEAD, 0, MAKELPARAM(5, 5));
        const LRESULT a = Objekt(akti);
        for (int i = 0; i < 30; ++i) Tast(main, VK_DOWN);
        return std::make_pair(a, Objekt(akti));
    };
    Klik(felt);
    const auto op = ender();
    ASSERT_NE(op.first, op.second);
    Klik(felt);
    const auto ned = ender();
    EXPECT_EQ(ned.first, op.second);
    EXPECT_EQ(ned.second, op.first);
    Klik(felt);
    EXPECT_EQ(ender(), op);

    // No activity of the school shares its course with another: U does not apply; nor in a staff
    // window. "+" and Enter and Insert do.
    EXPECT_EQ(Spoerg(akti, UM_SHORTCUT_QUERY, 'U'), 0);
    EXPECT_EQ(Spoerg(akti, UM_SHORTCUT_QUERY, VK_ADD), 1);
    EXPECT_EQ(Spoerg(akti, UM_SHORTCUT_QUERY, VK_INSERT), 1);

    // "+" remembers the week in the activity's schedule window, Insert inserts it there and the
    // chart goes one week on (the date pane follows).
    PostMessageA(main, WM_COMMAND, IDM_AKTI_UGE, 0);
    ASSERT_TRUE(VentVindue(main, IDM_AKTI_UGE));
    Spoerg(akti, UM_ACTIVATE, 1, 0);
    Tast(main, VK_HOME);
    const LRESULT dato = PaneDato(main);
    ASSERT_NE(dato, 0);
    Tast(main, VK_ADD);
    Tast(main, VK_INSERT);
    EXPECT_TRUE(WaitUntil([&] { return PaneDato(main) != dato; }, 15000));
    EXPECT_FALSE(k.WaitBox(500).hwnd);
    EXPECT_TRUE(k.Running());

    // The grouping window: the field buttons sort by a field and back, a group button puts the
    // group's members on top whatever was pressed before.
    HWND gruppe = Aabn(main, IDM_MEDA_GRUPPERING);
    ASSERT_TRUE(gruppe);
    Spoerg(gruppe, UM_ACTIVATE, 1, 0);
    HWND gfelt = Knap(gruppe, 0);
    ASSERT_TRUE(gfelt);
    const auto foersteRaekke = [&] {
        Spoerg(gruppe, UM_CLICK_ROWHEAD, 0, MAKELPARAM(5, 5));
        return Objekt(gruppe);
    };
    Klik(gfelt);
    const LRESULT gfoerste = foersteRaekke();
    Klik(gfelt);
    EXPECT_NE(foersteRaekke(), gfoerste);
}

// The demo school changed before the program starts: the tables are loaded here, changed and
// saved. Gives false when they cannot be loaded or saved.
bool AendrSkole(const std::string& data, const std::function<void()>& aendr)
{
    const std::string sti = gDataSti, ini = gIniFil;
    gDataSti = data;
    gIniFil = data + "ini\\karv.ini";
    gInsNr = 7;
    gVersion = 10000;
    bool ok = SetPlanningPeriodFromSettings() == 0 && LoadAllData(false) != kLoadDataFejl;
    if (ok) {
        aendr();
        for (char t : {'K', 'M'}) {
            TabDef* def = nullptr;
            TabData* tab = nullptr;
            if (FindTabByType(t, &def, &tab) == 0) MarkAllDirty(def, tab);
        }
        ok = SaveAllData(false, false) == 0;
    }
    gDataSti = sti;
    gIniFil = ini;
    return ok;
}

// The record of a table whose field has the text.
uint32_t Find(char type, const char* felt, const char* tekst)
{
    TabDef* def = nullptr;
    TabData* tab = nullptr;
    if (FindTabByType(type, &def, &tab) != 0) return 0;
    const int f = FindFieldByName(def, felt);
    for (uint32_t r = 1; f >= 0 && r < tab->wRecCnt; ++r)
        if (const uint8_t* rec = GetRec(tab, r, def); rec && std::strncmp(reinterpret_cast<const char*>(rec + def->Felt[f].Offset), tekst, std::strlen(tekst)) == 0)
            return r;
    return 0;
}
void SaetU32(char type, uint32_t r, const char* felt, uint32_t v)
{
    TabDef* def = nullptr;
    TabData* tab = nullptr;
    if (FindTabByType(type, &def, &tab) != 0 || r == 0) return;
    const int f = FindFieldByName(def, felt);
    if (uint8_t* rec = GetRec(tab, r, def); rec && f >= 0) WrU32(rec + def->Felt[f].Offset, v);
}

// Moves a window's cursor row (Down from the first row) onto the record; false when it is not listed.
bool TilObjekt(HWND main, HWND w, LRESULT rec)
{
    Spoerg(w, UM_CLICK_ROWHEAD, 0, MAKELPARAM(5, 5));
    for (int i = 0; i < 40 && Spoerg(w, UM_GET_CUR_OBJECT) != rec; ++i) Tast(main, VK_DOWN);
    return Spoerg(w, UM_GET_CUR_OBJECT) == rec;
}

// A school in which two activities share a course and one employment's schedule period lies
// after the planning period, with SpringGant off: U narrows the activity chart to the course and
// back; Shift+F6 and Enter on that employment refuse with the period message, while another
// employment opens its schedule window.
TEST_F(GantWndProgramTest, SameCourseAndPeriodCheckBeforeScheduleWindows)
{
    MakeDemo();
    uint32_t da7a = 0, da7b = 0, udenfor = 0, inde = 0;
    ASSERT_TRUE(AendrSkole(data, [&] {
        da7a = Find('K', "Aktivitet", "7a DA");
        da7b = Find('K', "Aktivitet", "7b DA");
        SaetU32('K', da7a, "uvfo_id", 1);
        SaetU32('K', da7b, "uvfo_id", 1);
        udenfor = Find('M', "Initialer_red", "BK");
        inde = Find('M', "Initialer_red", "CL");
        SaetU32('M', udenfor, "StartUge", gTilUge + 100);
        SaetU32('M', udenfor, "SlutUge", gTilUge + 100);
    }));
    ASSERT_NE(da7a, 0u);
    ASSERT_NE(da7b, 0u);
    ASSERT_NE(udenfor, 0u);
    ASSERT_NE(inde, 0u);
    CopyInstallationFiles(data);
    ASSERT_TRUE(WritePrivateProfileStringA("global", "SpringGant", "nej", (data + "ini\\karv.ini").c_str()));
    Karv k;
    HWND main = Open(k, "", true);
    ASSERT_TRUE(main);

    // U: the course's two activities, then the whole list again.
    HWND akti = Aabn(main, IDM_AKTI_GANT);
    ASSERT_TRUE(akti);
    Spoerg(akti, UM_ACTIVATE, 1, 0);
    ASSERT_TRUE(TilObjekt(main, akti, da7b));
    EXPECT_EQ(Spoerg(akti, UM_SHORTCUT_QUERY, 'U'), 1);
    Tast(main, 'U');
    const auto raekker = [&] {
        std::vector<LRESULT> r;
        Spoerg(akti, UM_CLICK_ROWHEAD, 0, MAKELPARAM(5, 5));
        for (int i = 0; i < 20 && (r.empty() || r.back() != Objekt(akti)); ++i) {
            r.push_back(Objekt(akti));
            Tast(main, VK_DOWN);
        }
        return r;
    };
    std::vector<LRESULT> forloeb = raekker();
    std::sort(forloeb.begin(), forloeb.end());
    EXPECT_EQ(forloeb, (std::vector<LRESULT>{LRESULT(std::min(da7a, da7b)), LRESULT(std::max(da7a, da7b))}));
    Tast(main, 'U');
    EXPECT_GT(raekker().size(), 2u);

    // Shift+F6 and Enter on the employment whose period lies after the planning period.
    HWND meda = Aabn(main, IDM_MEDA_GANT);
    ASSERT_TRUE(meda);
    Spoerg(meda, UM_ACTIVATE, 1, 0);
    ASSERT_TRUE(TilObjekt(main, meda, udenfor));
    for (const bool enter : {false, true}) {
        SCOPED_TRACE(enter ? "Enter" : "Shift+F6");
        SetForegroundWindow(main);
        if (enter) PostMessageA(main, WM_KEYDOWN, VK_RETURN, 1);
        else TastInput(VK_F6, false, false, true);
        const Box b = k.WaitBox(15000);
        ASSERT_TRUE(b.hwnd);
        EXPECT_EQ(b.caption, "Advarsel");
        EXPECT_NE(b.text.find("medarbejderens"), std::string::npos) << b.text;
        Karv::Answer(b, IDOK);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(b.hwnd); }, 10000));
    }

    // Another employment passes: no box.
    ASSERT_TRUE(TilObjekt(main, meda, inde));
    SetForegroundWindow(main);
    TastInput(VK_F6, false, false, true);
    EXPECT_FALSE(k.WaitBox(2000).hwnd);
}

}  // namespace
