// The status overviews in the real program on the demo school, with events and postings of
// every status written into its files: each overview opens by its command and counts them, the
// filter keys switch rows on and off (the main window's title says so), each refusal is read
// from outside, and pictures of the event overview with a switched-on row and of the postings
// overview are taken. One program run serves every check.
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/messages.h"
#include "resources/karv_res.h"
#include "support/ui/karvprocess.h"
#include "support/ui/screenshot.h"
#include "support/ui/skemafind.h"
#include "timetable/begstatus.h"

namespace {

constexpr int kBegSize = 99;
constexpr int kPostSize = 31;

uint32_t U32(const std::string& b, size_t at)
{
    uint32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
void PutU32(std::string& b, size_t at, uint32_t v) { std::memcpy(&b[at], &v, 4); }

// One state an event head or a posting is given: flags, owner (0: this installation), error.
struct Tilstand {
    uint8_t flag;
    int ejer;
    uint8_t fejl;
};
// Central, local, sent, error 12, error 150, foreign, deleted, deleted and sent.
const Tilstand kTilstande[] = {{0x60, 0, 0},  {0x40, 0, 0},  {0x50, 0, 0},  {0x60, 0, 12},
                               {0x40, 0, 150}, {0x60, 8, 0}, {0x48, 0, 0}, {0x58, 0, 0}};

// Gives the first heads of the event file's first week the states above (the others stay as
// the demo made them: central and this installation's); answers the heads of that week.
int SkrivBegivenheder(const std::string& fil, int insNr)
{
    std::string b = LaesFileBytes(fil);
    size_t p = 22;
    const size_t nl = b.find('\n', p);
    if (nl == std::string::npos) return 0;
    const int antal = std::stoi(b.substr(b.find(' ', p) + 1, nl - b.find(' ', p) - 1));
    p = nl + 1;
    int hoveder = 0, i = 0;
    for (int r = 1; r < antal; ++r) {
        const size_t rec = p + size_t(r) * kBegSize;
        if (U32(b, rec + 70) != uint32_t(r) || U32(b, rec + 4) == 0) continue;
        ++hoveder;
        if (i >= int(std::size(kTilstande))) continue;
        const Tilstand& t = kTilstande[i++];
        PutU32(b, rec + 4, (U32(b, rec + 4) & ~0xFFu) | t.flag);
        b[rec + 62] = char(t.ejer ? t.ejer : insNr);
        b[rec + 63] = char(t.fejl);
    }
    HANDLE h = CreateFileA(fil.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD n = 0;
    WriteFile(h, b.data(), DWORD(b.size()), &n, nullptr);
    CloseHandle(h);
    return hoveder;
}

// Appends one month of postings, one in each state, to the (empty) postings file.
void SkrivPosteringer(const std::string& fil, int insNr, uint32_t maaned)
{
    std::string b = LaesFileBytes(fil);
    const int antal = 1 + int(std::size(kTilstande));
    b += std::to_string(maaned) + " " + std::to_string(antal) + "\n";
    std::string recs(size_t(antal) * kPostSize, '\0');
    for (int r = 1; r < antal; ++r) {
        const Tilstand& t = kTilstande[r - 1];
        const size_t at = size_t(r) * kPostSize;
        PutU32(recs, at, 900000 + uint32_t(r));
        recs[at + 4] = char(t.flag);
        recs[at + 10] = 'k';
        PutU32(recs, at + 11, 1);
        PutU32(recs, at + 15, 1);
        PutU32(recs, at + 19, maaned * 100 + 10);
        PutU32(recs, at + 23, 100);
        recs[at + 27] = 10;
        recs[at + 28] = char(t.ejer ? t.ejer : insNr);
        recs[at + 29] = char(t.fejl);
    }
    b += recs;
    HANDLE h = CreateFileA(fil.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD n = 0;
    WriteFile(h, b.data(), DWORD(b.size()), &n, nullptr);
    CloseHandle(h);
}

LRESULT Spoerg(HWND w, UINT msg, WPARAM wp = 0, LPARAM lp = 0)
{
    DWORD_PTR r = 0;
    SendMessageTimeoutA(w, msg, wp, lp, SMTO_NORMAL, 20000, &r);
    return LRESULT(r);
}

// A key pressed and let go on the main window, which hands it to the active work window.
void Tast(HWND main, WPARAM vk)
{
    Spoerg(main, WM_KEYDOWN, vk, 1);
    Spoerg(main, WM_KEYUP, vk, LPARAM(0xC0000001));
}

// The row of a code in a table.
int Raekke(const KodeTekst* tab, int kode)
{
    for (int i = 0; tab[i].kode; ++i)
        if (tab[i].kode == kode) return i + 1;
    return 0;
}

std::string Tekst(const KodeTekst* tab, int kode) { return tab[Raekke(tab, kode) - 1].tekst; }

class StatusWndProgramTest : public ProgramTest {
protected:
    HWND Aabn(HWND main, int id)
    {
        PostMessageA(main, WM_COMMAND, WPARAM(id), 0);
        return VentKlasseVindue(main, "StatusWndClass", id);
    }
    // Makes the row current in the active overview: from row 1 downwards.
    static void TilRaekke(HWND main, HWND w, int raekke)
    {
        while (Spoerg(w, UM_GET_STATUS_ROW) > 1) Tast(main, VK_UP);
        for (int i = 1; i < raekke; ++i) Tast(main, VK_DOWN);
    }
    // A key that is refused: its warning box, read and closed.
    Box Afvist(const Karv& k, HWND main, WPARAM vk)
    {
        PostMessageA(main, WM_KEYDOWN, vk, 1);
        const Box b = k.WaitBox(20000, "Søg status");
        if (b.hwnd) {
            Karv::Answer(b, IDOK);
            Karv::WaitFor([&] { return IsWindow(b.hwnd) ? nullptr : main; }, 10000);
        }
        return b;
    }
};

TEST_F(StatusWndProgramTest, OverviewsCountEveryStatusAndSwitchTheFilter)
{
    MakeInstalledDemo();
    const int insNr = int(GetPrivateProfileIntA("global", "insnr", 0, (data + "ini\\karv.ini").c_str()));
    ASSERT_GT(insNr, 0);
    const int hoveder = SkrivBegivenheder(data + "data\\skemabeg.dat", insNr);
    ASSERT_GE(hoveder, int(std::size(kTilstande)));
    const uint32_t fra = GetPrivateProfileIntA("global", "fradato", 0, (data + "ini\\karv.ini").c_str());
    const uint32_t maaned = fra / 100 % 100 == 12 ? (fra / 10000 + 1) * 100 + 1 : fra / 100 + 1;
    SkrivPosteringer(data + "data\\timoak.dat", insNr, maaned);

    Karv k;
    HWND main = Open(k, "", true);
    ASSERT_TRUE(main);
    const std::string egenTitel = Title(main);

    HWND s = Aabn(main, IDM_STATUS_SKEMA);
    HWND f = Aabn(main, IDM_FEJL_SKEMA);
    HWND b = Aabn(main, IDM_STATUS_POSTERING);
    ASSERT_TRUE(s && f && b);
    for (auto [w, id] : {std::pair{s, IDM_STATUS_SKEMA}, {f, IDM_FEJL_SKEMA}, {b, IDM_STATUS_POSTERING}}) {
        EXPECT_EQ(Spoerg(w, UM_GET_WND_KIND), 88);
        EXPECT_EQ(Spoerg(w, UM_GET_WND_CMD), id);
    }

    // The totals of each row: the heads left central, one of each other state; an error counts
    // in row 4 and, below 100, in the error overview; a posting's error only in its own row.
    const int central = hoveder - int(std::size(kTilstande)) + 1;
    // The demo school's own new postings (its camp task) count as local.
    constexpr int kDemoPosteringer = 4;
    struct Total {
        HWND w;
        int kode;
        LRESULT antal;
    };
    const Total totaler[] = {
        {s, 1, central}, {s, 2, 1}, {s, 3, 1}, {s, 4, 2}, {s, 80, 1}, {s, 90, 1}, {s, 91, 1},
        {f, 12, 1},      {f, 10, 0},
        {b, 1, 1},       {b, 2, 1 + kDemoPosteringer}, {b, 3, 1}, {b, 12, 1}, {b, 80, 1}, {b, 90, 1}, {b, 91, 1}, {b, 4, 0},
    };
    for (const Total& t : totaler) {
        SCOPED_TRACE(t.kode);
        EXPECT_EQ(Spoerg(t.w, UM_GET_STATUS_COUNT, WPARAM(t.kode), 0), t.antal);
    }
    Spoerg(b, UM_ACTIVATE, 1, 0);
    SetWindowPos(b, HWND_TOP, 0, 0, 900, 500, SWP_SHOWWINDOW);
    ASSERT_TRUE(Karv::WaitPainted(b));
    EXPECT_FALSE(GemWindowPng(b, "status_40164_posteringer").empty());

    // The refusals: row 4 of the events, a deleted row, an empty error row; nothing changes.
    const std::string kun = "KARV-skema - [ Viser kun '";
    Spoerg(s, UM_ACTIVATE, 1, 0);
    TilRaekke(main, s, 4);
    EXPECT_EQ(Afvist(k, main, VK_INSERT).text, "Denne statusgruppe kan kun tændes i <ctrl> + F10");
    TilRaekke(main, s, Raekke(kBegStatusTab, 90));
    EXPECT_EQ(Afvist(k, main, VK_INSERT).text, "Denne statusgruppe kan der ikke søges efter");
    Spoerg(f, UM_ACTIVATE, 1, 0);
    TilRaekke(main, f, Raekke(kBegFejlTab, 10));
    EXPECT_EQ(Afvist(k, main, VK_RETURN).text, "Denne statusgruppe er tom, og kan derfor ikke tændes");
    EXPECT_EQ(Title(main), egenTitel);

    // Insert switches a row on, Delete on that row off; the title comes back as the start gave it.
    Spoerg(s, UM_ACTIVATE, 1, 0);
    TilRaekke(main, s, 1);
    Tast(main, VK_INSERT);
    EXPECT_EQ(Title(main), "KARV-skema - [ Viser kun ' Central begivenhed ' i skema+gantkort ]");
    EXPECT_EQ(Spoerg(s, UM_GET_STATUS_ROW, 1), 1);
    Tast(main, VK_DELETE);
    EXPECT_EQ(Title(main), egenTitel);
    EXPECT_EQ(Spoerg(s, UM_GET_STATUS_ROW, 1), 0);

    // A filter of the error overview: Delete in the event overview leaves it, Escape there ends
    // it and clears the error overview's marker too.
    Spoerg(f, UM_ACTIVATE, 1, 0);
    TilRaekke(main, f, Raekke(kBegFejlTab, 12));
    Tast(main, VK_INSERT);
    EXPECT_EQ(Title(main), kun + Tekst(kBegFejlTab, 12) + "' i skema+gantkort ]");
    Spoerg(s, UM_ACTIVATE, 1, 0);
    Tast(main, VK_DELETE);
    EXPECT_EQ(Title(main), kun + Tekst(kBegFejlTab, 12) + "' i skema+gantkort ]");
    Tast(main, VK_ESCAPE);
    EXPECT_EQ(Title(main), egenTitel);
    EXPECT_EQ(Spoerg(f, UM_GET_STATUS_ROW, 1), 0);

    // Switching on in the postings overview ends an event filter.
    Tast(main, VK_INSERT);
    ASSERT_EQ(Spoerg(s, UM_GET_STATUS_ROW, 1), 1);
    Spoerg(b, UM_ACTIVATE, 1, 0);
    TilRaekke(main, b, 1);
    Tast(main, VK_INSERT);
    EXPECT_EQ(Title(main), kun + Tekst(kPostStatusTab, 1) + "' i postering ]");
    EXPECT_EQ(Spoerg(s, UM_GET_STATUS_ROW, 1), 0);
    EXPECT_EQ(Spoerg(b, UM_GET_STATUS_ROW, 1), 1);
    Tast(main, VK_ESCAPE);
    EXPECT_EQ(Title(main), egenTitel);

    // The right button shows the overview's shortcut list; its first entry, chosen with Enter,
    // switches the current row on as Insert does.
    Spoerg(s, UM_ACTIVATE, 1, 0);
    TilRaekke(main, s, 1);
    PostMessageA(s, WM_RBUTTONDOWN, 0, 0);
    HWND liste = Karv::WaitFor([&] { return k.FindTop("ShortCutWndClass"); }, 15000);
    ASSERT_TRUE(liste);
    EXPECT_EQ(Title(liste), "<Insert>\tTænd statusgruppen i skema og gantkort.\n"
                            "<Enter>\tTænd statusgruppen og vis vinduerne.\n"
                            "<Delete>\tSluk den tændte statusgruppe.\n"
                            "<Esc>\tSluk statusfilteret.\n"
                            "<Ctrl> + <h>\tFastfrys vindue / lås.");
    PostMessageA(liste, WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(liste); }, 15000));
    EXPECT_TRUE(Karv::WaitFor(
        [&] { return Title(main) == "KARV-skema - [ Viser kun ' Central begivenhed ' i skema+gantkort ]" ? main : nullptr; },
        15000))
        << Title(main);
    Tast(main, VK_ESCAPE);
    EXPECT_EQ(Title(main), egenTitel);

    // Enter switches on and opens the dot schedule of the first such event's objects, as the
    // window set of its key (which closes the floating windows).
    Spoerg(s, UM_ACTIVATE, 1, 0);
    TilRaekke(main, s, 1);
    const size_t skemaer = KlasseVinduer(main, "SkemaWndClass").size();
    Tast(main, VK_RETURN);
    const std::string taendt = "KARV-skema - [ Viser kun ' Central begivenhed ' i skema+gantkort ]";
    EXPECT_EQ(Title(main), taendt);
    EXPECT_TRUE(WaitUntil([&] { return KlasseVinduer(main, "SkemaWndClass").size() > skemaer; }, 20000));

    // A new event overview shows the switched-on row; scrolled to the period's first week, the
    // counted week lies right of the view and the counted rows show their markers.
    s = Aabn(main, IDM_STATUS_SKEMA);
    ASSERT_TRUE(s);
    EXPECT_EQ(Spoerg(s, UM_GET_STATUS_ROW, 1), 1);
    Spoerg(s, UM_ACTIVATE, 1, 0);
    SetWindowPos(s, HWND_TOP, 0, 0, 640, 300, SWP_SHOWWINDOW);
    for (int i = 0; i < 60; ++i) Tast(main, VK_LEFT);
    ASSERT_TRUE(Karv::WaitPainted(s));
    EXPECT_FALSE(GemWindowPng(s, "status_40163_taendt").empty());

    // Closing an overview leaves the filter on.
    PostMessageA(s, UM_SWT_SELECT, 0, 8192);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(s); }, 20000));
    EXPECT_EQ(Title(main), taendt);
}

}  // namespace
