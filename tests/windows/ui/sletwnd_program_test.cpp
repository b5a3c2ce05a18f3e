// The deletion windows in the real program on the demo school, its events made another
// installation's but one: each window opens by its command, Space on "Slettet" marks a
// deletable object and takes the mark back, Space on "Sendt" changes nothing, and Space on an
// object with own events is refused with a box read from outside.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/messages.h"
#include "resources/karv_res.h"
#include "store/catalogue.h"
#include "store/dictionary.h"
#include "support/ui/screenshot.h"
#include "support/ui/skemavinduer.h"

namespace {

HWND Aabn(HWND main, int id)
{
    PostMessageA(main, WM_COMMAND, WPARAM(id), 0);
    return VentKlasseVindue(main, "SletWndClass", id);
}

// Row state + 256 x sent flag of a row (0 the current), -1 past the list.
LRESULT Tilstand(HWND w, int raekke = 0) { return Spoerg(w, UM_GET_SLET_ROW, WPARAM(raekke), 0); }

// The first row in the state; 0 when none.
int FoersteI(HWND w, LRESULT tilstand)
{
    for (int r = 1; Spoerg(w, UM_GET_SLET_ROW, WPARAM(r), 1) != 0; ++r)
        if (Tilstand(w, r) == tilstand) return r;
    return 0;
}

// Makes the row current in the active window, from the current row by Up and Down.
void TilRaekke(HWND main, HWND w, int raekke)
{
    while (Spoerg(w, UM_GET_SLET_ROW, 0, 2) > raekke) Tast(main, VK_UP);
    while (Spoerg(w, UM_GET_SLET_ROW, 0, 2) < raekke) Tast(main, VK_DOWN);
}

bool Vent(HWND w, LRESULT tilstand)
{
    return WaitUntil([&] { return Tilstand(w) == tilstand; }, 10000);
}

// Gives every event row of the event file another installation's owner, except the first
// row of the first week: the objects of that event keep own data, the others become deletable.
void GoerFremmede(const std::string& fil, int insNr)
{
    std::string b = LaesFileBytes(fil);
    size_t p = 22;
    for (bool foerste = true; p < b.size(); foerste = false) {
        const size_t nl = b.find('\n', p);
        const size_t sp = b.find(' ', p);
        if (nl == std::string::npos || sp == std::string::npos || sp > nl) break;
        const size_t antal = size_t(std::stoul(b.substr(sp + 1, nl - sp - 1)));
        const size_t recs = nl + 1;
        for (size_t r = foerste ? 2 : 1; r < antal && recs + (r + 1) * 99 <= b.size(); ++r)
            b[recs + r * 99 + 62] = char(insNr + 1);
        p = recs + antal * 99;
    }
    HANDLE h = CreateFileA(fil.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD n = 0;
    WriteFile(h, b.data(), DWORD(b.size()), &n, nullptr);
    CloseHandle(h);
}

struct KnapFund {
    int id;
    std::vector<HWND> found;
};

BOOL CALLBACK FindKnap(HWND h, LPARAM lp)
{
    auto* f = reinterpret_cast<KnapFund*>(lp);
    char cls[64] = {};
    GetClassNameA(h, cls, sizeof cls);
    if (lstrcmpA(cls, "NyButtonWndClass") == 0 && GetDlgCtrlID(h) == f->id && IsWindowVisible(h)) f->found.push_back(h);
    return TRUE;
}

// The window's visible sort buttons of one kind (1 object columns, 2 counts, 3 states), left
// to right.
std::vector<HWND> Knapper(HWND w, int id)
{
    KnapFund f{id, {}};
    EnumChildWindows(w, FindKnap, reinterpret_cast<LPARAM>(&f));
    std::sort(f.found.begin(), f.found.end(), [](HWND a, HWND b) {
        RECT ra, rb;
        GetWindowRect(a, &ra);
        GetWindowRect(b, &rb);
        return ra.left < rb.left;
    });
    return f.found;
}

// A click on a button, pressed and released inside it.
void Klik(HWND knap)
{
    Spoerg(knap, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    Spoerg(knap, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
}

class SletWndProgramTest : public ProgramTest {};

TEST_F(SletWndProgramTest, SpaceMarksTakesBackAndRefuses)
{
    MakeInstalledDemo();
    const int insNr = int(GetPrivateProfileIntA("global", "insnr", 0, (data + "ini\\karv.ini").c_str()));
    ASSERT_GT(insNr, 0);
    GoerFremmede(data + "data\\skemabeg.dat", insNr);
    Karv k;
    HWND main = Open(k, "", true);
    ASSERT_TRUE(main);

    const int ids[] = {IDM_AKTI_SLET, IDM_MEDA_SLET, IDM_LOKA_SLET};
    HWND w[3] = {};
    for (int i = 0; i < 3; ++i) {
        w[i] = Aabn(main, ids[i]);
        ASSERT_TRUE(w[i]) << ids[i];
        EXPECT_EQ(Spoerg(w[i], UM_GET_WND_KIND), 'S');
        EXPECT_EQ(Spoerg(w[i], UM_GET_WND_CMD), ids[i]);
    }

    // A deletable object in any of the three lists: marked, then taken back.
    int kind = -1, raekke = 0;
    for (int i = 0; i < 3 && !raekke; ++i)
        if ((raekke = FoersteI(w[i], 0)) != 0) kind = i;
    ASSERT_NE(raekke, 0) << "no deletable object in the demo school";
    // Another window on its "Sendt" column: the mark's rebuild makes "Slettet" current there.
    HWND anden = w[(kind + 1) % 3];
    Spoerg(anden, UM_ACTIVATE, 1, 0);
    Tast(main, VK_RIGHT);
    ASSERT_EQ(Spoerg(anden, UM_GET_SLET_ROW, 0, 3), 2);
    Spoerg(w[kind], UM_ACTIVATE, 1, 0);
    TilRaekke(main, w[kind], raekke);
    Tast(main, VK_SPACE);
    EXPECT_TRUE(Vent(w[kind], 2));
    EXPECT_TRUE(WaitUntil([&] { return Spoerg(anden, UM_GET_SLET_ROW, 0, 3) == 1; }, 10000));
    Tast(main, VK_RIGHT);
    Tast(main, VK_SPACE);   // "Sendt": nothing
    EXPECT_EQ(Tilstand(w[kind]), 2);
    Tast(main, VK_LEFT);
    Tast(main, VK_SPACE);
    EXPECT_TRUE(Vent(w[kind], 0));

    // An object with own events: refused, nothing changes.
    int egen = -1, egenRaekke = 0;
    for (int i = 0; i < 3 && !egenRaekke; ++i)
        if ((egenRaekke = FoersteI(w[i], 1)) != 0) egen = i;
    ASSERT_NE(egenRaekke, 0) << "no object with own events in the demo school";
    Spoerg(w[egen], UM_ACTIVATE, 1, 0);
    TilRaekke(main, w[egen], egenRaekke);
    PostMessageA(main, WM_KEYDOWN, VK_SPACE, 1);
    const Box b = k.WaitBox(20000, "Sletning");
    ASSERT_TRUE(b.hwnd);
    EXPECT_EQ(b.text, "Kan ikke slettes - idet der findes egne poster og/eller egne begivenheder på objektet");
    Karv::Answer(b, IDOK);
    Karv::WaitFor([&] { return IsWindow(b.hwnd) ? nullptr : main; }, 10000);
    EXPECT_EQ(Tilstand(w[egen]), 1);

    // Sorts: a marked object goes first by the "Slettet" state; after a state or count sort
    // row 1 and state column 1 are current; the name sort keeps the current object.
    HWND v = w[kind];
    Spoerg(v, UM_ACTIVATE, 1, 0);
    TilRaekke(main, v, raekke);
    Tast(main, VK_SPACE);
    ASSERT_TRUE(Vent(v, 2));
    const LRESULT markeret = Spoerg(v, UM_GET_SLET_ROW, 0, 1);
    Tast(main, VK_DOWN);
    Tast(main, VK_RIGHT);
    struct Sort {
        WPARAM art;
        LPARAM kolonne;
    } sorts[] = {{3, 1}, {2, 0}, {2, 2}, {3, 2}};
    for (const Sort& so : sorts) {
        Spoerg(v, UM_SWT_SELECT, so.art, so.kolonne);
        EXPECT_EQ(Spoerg(v, UM_GET_SLET_ROW, 0, 2), 1) << so.art << " " << so.kolonne;
        EXPECT_EQ(Spoerg(v, UM_GET_SLET_ROW, 0, 3), 1) << so.art << " " << so.kolonne;
        if (so.art == 3 && so.kolonne == 1) {
            EXPECT_EQ(Spoerg(v, UM_GET_SLET_ROW, 1, 1), markeret);
        }
    }
    // The same through the buttons themselves: the state buttons over the state columns, the
    // count buttons after the object columns' over the row heads.
    ASSERT_EQ(Knapper(v, 3).size(), 2u);
    EXPECT_EQ(Knapper(v, 2).size(), kind == 2 ? 3u : 6u);
    ASSERT_FALSE(Knapper(v, 1).empty());
    struct Knap {
        int id;
        size_t n;
    } knapper[] = {{3, 0}, {2, 1}, {3, 1}, {3, 0}};
    for (const Knap& kn : knapper) {
        Tast(main, VK_DOWN);
        Tast(main, VK_RIGHT);
        Klik(Knapper(v, kn.id)[kn.n]);
        EXPECT_EQ(Spoerg(v, UM_GET_SLET_ROW, 0, 2), 1) << kn.id << " " << kn.n;
        EXPECT_EQ(Spoerg(v, UM_GET_SLET_ROW, 0, 3), 1) << kn.id << " " << kn.n;
    }
    EXPECT_EQ(Spoerg(v, UM_GET_SLET_ROW, 1, 1), markeret);
    Tast(main, VK_DOWN);
    const LRESULT aktuel = Spoerg(v, UM_GET_SLET_ROW, 0, 1);
    for (int i = 0; i < 2; ++i) {
        Klik(Knapper(v, 1)[0]);
        EXPECT_EQ(Spoerg(v, UM_GET_SLET_ROW, 0, 1), aktuel);
    }
    for (int i = 0; i < 2; ++i) {
        Spoerg(v, UM_SWT_SELECT, 1, 0);
        EXPECT_EQ(Spoerg(v, UM_GET_SLET_ROW, 0, 1), aktuel);
    }
    // The second object-column layout: another width, the same height; and back.
    RECT foer, efter;
    GetWindowRect(v, &foer);
    Spoerg(v, UM_SWT_SELECT, 201, 0);
    GetWindowRect(v, &efter);
    EXPECT_NE(efter.right - efter.left, foer.right - foer.left);
    EXPECT_EQ(efter.bottom - efter.top, foer.bottom - foer.top);
    Spoerg(v, UM_SWT_SELECT, 200, 0);
    GetWindowRect(v, &efter);
    EXPECT_EQ(efter.right - efter.left, foer.right - foer.left);
    Tast(main, VK_SPACE);   // the mark taken back again
    Tast(main, VK_ESCAPE);  // clears the type-ahead, the window stays
    EXPECT_TRUE(IsWindow(v));

    // The deletion window follows the object the master-data window moves to.
    Tast(main, VK_F2);
    HWND stam = Karv::WaitFor([&] { return FindWindowExA(main, nullptr, "StamWndClass", nullptr); }, 20000);
    ASSERT_TRUE(stam);
    ASSERT_EQ(Spoerg(stam, UM_GET_STAM_STATE, 4), "KML"[kind]);
    Tast(main, VK_NEXT);
    const LRESULT objekt = Spoerg(stam, UM_GET_STAM_STATE, 1);
    EXPECT_EQ(Spoerg(v, UM_GET_SLET_ROW, 0, 1), objekt);
    // Ctrl+F4 closes a deletion window.
    Tast(main, VK_ESCAPE);
    Spoerg(v, UM_ACTIVATE, 1, 0);
    Spoerg(v, UM_SWT_SELECT, 0, 0x2000);
    EXPECT_FALSE(IsWindow(v));
}

}  // namespace

namespace {

// Writes bytes into a field of activity record rec in the table file.
void SkrivFelt(const std::string& fil, uint32_t rec, int felt, const void* v, size_t laengde)
{
    std::string b = LaesFileBytes(fil);
    const FieldDef& f = gTabDef_akti.Felt[felt];
    const size_t p = 22 + size_t(rec) * gTabDef_akti.RecSize + size_t(f.Offset);
    ASSERT_LE(p + laengde, b.size());
    std::memcpy(&b[p], v, laengde);
    HANDLE h = CreateFileA(fil.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD n = 0;
    WriteFile(h, b.data(), DWORD(b.size()), &n, nullptr);
    CloseHandle(h);
}

// Moves the Tildato of activity record rec before the planning period.
void FoerPerioden(const std::string& fil, uint32_t rec)
{
    const uint32_t dato = 20200101;
    SkrivFelt(fil, rec, FindFieldByName(&gTabDef_akti, "Tildato"), &dato, 4);
}

// Gives activity record rec a status (32: its deletion request sent).
void SaetStatus(const std::string& fil, uint32_t rec, uint8_t status)
{
    SkrivFelt(fil, rec, gTabDef_akti.iStatus, &status, 1);
}

// The row of a record in a deletion window; 0 when not listed.
int RaekkeAf(HWND w, LRESULT rec)
{
    for (int r = 1; Spoerg(w, UM_GET_SLET_ROW, WPARAM(r), 1) != 0; ++r)
        if (Spoerg(w, UM_GET_SLET_ROW, WPARAM(r), 1) == rec) return r;
    return 0;
}

TEST_F(SletWndProgramTest, OldObjectsAskedCancelledAndMarked)
{
    MakeInstalledDemo();
    const int insNr = int(GetPrivateProfileIntA("global", "insnr", 0, (data + "ini\\karv.ini").c_str()));
    ASSERT_GT(insNr, 0);
    GoerFremmede(data + "data\\skemabeg.dat", insNr);
    // Seven classes end before the planning period.
    for (uint32_t rec = 5; rec <= 11; ++rec) FoerPerioden(data + "data\\akti.dat", rec);
    // Requests already sent.
    for (uint32_t rec = 2; rec <= 4; ++rec) SaetStatus(data + "data\\akti.dat", rec, 32);
    Karv k;
    HWND main = Open(k);
    ASSERT_TRUE(main);
    HWND w = Aabn(main, IDM_AKTI_SLET);
    ASSERT_TRUE(w);
    ASSERT_NE(FoersteI(w, 0), 0);
    ASSERT_EQ(FoersteI(w, 2), 0);
    struct Case {
        int svar;
        bool markeret;
    } cases[] = {{IDCANCEL, false}, {IDOK, true}};
    for (const Case& c : cases) {
        PostMessageA(main, WM_COMMAND, IDM_SLET_GAMLE, 0);
        const Box b = k.WaitBox(20000, "Sletning");
        ASSERT_TRUE(b.hwnd);
        EXPECT_EQ(b.text, "Skal de 7 aktiviteter og de 0 medarbejdere der ligger før skemaperioden slettes ?");
        Karv::Answer(b, c.svar);
        Karv::WaitFor([&] { return IsWindow(b.hwnd) ? nullptr : main; }, 10000);
        // The open window rebuilt its rows (UM_DATA_REBUILD) when the objects were marked:
        // every deletable class among them is marked.
        if (c.markeret) {
            EXPECT_TRUE(WaitUntil([&] { return FoersteI(w, 2) != 0; }, 10000));
            for (uint32_t rec = 5; rec <= 11; ++rec) EXPECT_NE(Tilstand(w, RaekkeAf(w, LRESULT(rec))), 0) << rec;
        } else {
            EXPECT_EQ(FoersteI(w, 2), 0);
        }
    }
    // A sent request: both columns ticked, Space refused with a box.
    const int sendt = FoersteI(w, 3 + 256);
    ASSERT_NE(sendt, 0);
    Spoerg(w, UM_ACTIVATE, 1, 0);
    TilRaekke(main, w, sendt);
    PostMessageA(main, WM_KEYDOWN, VK_SPACE, 1);
    const Box b = k.WaitBox(20000, "Sletning");
    ASSERT_TRUE(b.hwnd);
    EXPECT_EQ(b.text, "Kan ikke slettes - idet objektet allerede er sendt til sletning");
    Karv::Answer(b, IDOK);
    Karv::WaitFor([&] { return IsWindow(b.hwnd) ? nullptr : main; }, 10000);
    EXPECT_EQ(Tilstand(w, sendt), 3 + 256);
    // Every row in view; the name column's button shows its sort picture.
    RECT rc;
    GetWindowRect(w, &rc);
    SetWindowPos(w, nullptr, 0, 0, rc.right - rc.left, 620, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Klik(Knapper(w, 1)[0]);
    GemWindowPng(w, "sletwnd_tilstande");
}

}  // namespace

namespace {

// A read-only copy (started with -L) and the central overview edition refuse every mark with
// their box; nothing changes. Each runs on a data folder of its own.
class SletRefusalTest : public ProgramTest {
protected:
    void Refuses(const char* args, bool central, const char* text)
    {
        MakeInstalledDemo();
        if (central)
            WritePrivateProfileStringA("global", "superkarv", "ja", (data + "ini\\karv.ini").c_str());
        Karv k;
        HWND main = Open(k, args);
        ASSERT_TRUE(main);
        HWND w = Aabn(main, IDM_AKTI_SLET);
        ASSERT_TRUE(w);
        Spoerg(w, UM_ACTIVATE, 1, 0);
        const LRESULT foer = Tilstand(w);
        PostMessageA(main, WM_KEYDOWN, VK_SPACE, 1);
        const Box b = k.WaitBox(20000, "Sletning");
        ASSERT_TRUE(b.hwnd) << text;
        EXPECT_EQ(b.text, text);
        Karv::Answer(b, IDOK);
        Karv::WaitFor([&] { return IsWindow(b.hwnd) ? nullptr : main; }, 10000);
        EXPECT_EQ(Tilstand(w), foer);
    }
};

TEST_F(SletRefusalTest, ReadOnlyCopy) { Refuses("-L", false, "Der kan ikke slettes rettigheder i et låst skema"); }

TEST_F(SletRefusalTest, CentralEdition)
{
    Refuses("", true, "Der kan ikke slettes rettigheder i et SuperKarvSkema");
}

}  // namespace
