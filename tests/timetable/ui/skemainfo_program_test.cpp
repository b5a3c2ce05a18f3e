// The activities' dot schedule of the real program around a week with one event: the title
// strip's info field is painted by the window (background and the window's description), a row
// without events shows Ascension Day in the holiday colour and the other days in the
// background, a cursor move leaves the emphasis on the new current row or column head only,
// and the event window's schedule pane paints its info field as well. One program run serves
// every check.
#include <windows.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/palette.h"
#include "kit/ui/paint.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "store/calendar.h"
#include "support/datafolder_writer.h"
#include "support/ui/canvas.h"
#include "support/ui/karvprocess.h"
#include "support/ui/skemavinduer.h"

namespace {

// The demo school's records (see the bricks program test): employments from record 2,
// activities from record 4, the bell system record 1.
constexpr uint32_t kAnne = 2, kAkti = 4, kRisy = 1;

// One event: the first activity and the first staff member, Monday lesson 2.
std::vector<fixture::BegRaekke> EnBegivenhed()
{
    std::vector<fixture::BegRaekke> v(2);
    for (size_t i = 0; i < v.size(); ++i) {
        fixture::BegRaekke& b = v[i];
        b.id = 991001 + uint32_t(i);
        b.dag = 1;
        b.lektion = 2;
        b.start = 850;
        b.slut = 935;
        b.risy = kRisy;
        b.ejer = 7;
        b.forste = 1;
    }
    v[0].akti = kAkti;
    v[0].skfa = 1;
    v[1].anfo = kAnne;
    return v;
}

struct Billede {
    explicit Billede(HWND w) : c(Stoerrelse(w).x, Stoerrelse(w).y)
    {
        POINT o{0, 0};
        ClientToScreen(w, &o);
        HDC dc = GetDC(nullptr);
        c.CopyFrom(dc, o.x, o.y);
        ReleaseDC(nullptr, dc);
    }
    static POINT Stoerrelse(HWND w)
    {
        RECT r;
        GetClientRect(w, &r);
        return {r.right, r.bottom};
    }
    Canvas c;
};

COLORREF Farve(int indeks)
{
    const uint32_t v = PalColor(indeks);
    return RGB(KarvRed(v), KarvGreen(v), KarvBlue(v));
}

// The bounding box of the pixels of a colour; empty when there are none.
RECT FarveBoks(const Canvas& c, COLORREF k)
{
    RECT r{c.Width(), c.Height(), 0, 0};
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
            if (c.Pixel(x, y) == k) {
                r.left = std::min<LONG>(r.left, x);
                r.top = std::min<LONG>(r.top, y);
                r.right = std::max<LONG>(r.right, x + 1);
                r.bottom = std::max<LONG>(r.bottom, y + 1);
            }
    return r.right > r.left ? r : RECT{};
}

int Areal(const RECT& r) { return (r.right - r.left) * (r.bottom - r.top); }

// The flat pane left of the cells at their height: the row heads.
HWND RaekkeHoveder(HWND w, HWND celler)
{
    RECT c;
    GetWindowRect(celler, &c);
    for (HWND h = GetWindow(w, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        RECT r;
        GetWindowRect(h, &r);
        if (h != celler && IsWindowVisible(h) && r.right <= c.left + 2 && r.right >= c.left - 4 &&
            r.top <= c.top + 2 && r.bottom > c.top + (c.bottom - c.top) / 2)
            return h;
    }
    return nullptr;
}

// The flat pane that ends where the cells begin, over them: the column heads.
HWND HovedOver(HWND w, HWND celler)
{
    RECT c;
    GetWindowRect(celler, &c);
    for (HWND h = GetWindow(w, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        RECT r;
        GetWindowRect(h, &r);
        if (h != celler && IsWindowVisible(h) && r.bottom <= c.top + 2 && r.bottom >= c.top - 4 && r.left < c.right &&
            r.right > c.left + (c.right - c.left) / 2)
            return h;
    }
    return nullptr;
}

// Waits until the window and its children have painted what is invalid, without invalidating
// anything itself (what a key repainted stays what the screen shows).
BOOL CALLBACK Umalet(HWND h, LPARAM lp)
{
    if (GetUpdateRect(h, nullptr, FALSE)) *reinterpret_cast<bool*>(lp) = false;
    return TRUE;
}
bool VentMalet(HWND w)
{
    return Karv::WaitFor(
               [&] {
                   bool alle = GetUpdateRect(w, nullptr, FALSE) == 0;
                   EnumChildWindows(w, Umalet, reinterpret_cast<LPARAM>(&alle));
                   return alle ? w : nullptr;
               },
               10000) != nullptr;
}

// The info field of a title strip holds the background brush and the text colour only: mostly
// background, with the ink of a description in it.
void InfoFeltMalet(HWND strip, HWND vindue, const char* hvor)
{
    ASSERT_TRUE(strip) << hvor;
    HWND info = HWND(Spoerg(strip, UM_TB_INFO_WND));
    ASSERT_TRUE(info) << hvor;
    RedrawWindow(info, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_TRUE(Karv::WaitPainted(vindue)) << hvor;
    const Billede b(info);
    const int areal = b.c.Width() * b.c.Height();
    ASSERT_GT(areal, 0) << hvor;
    const int baggrund = b.c.Count(0, 0, b.c.Width(), b.c.Height(), Farve(0));
    const int blaek = b.c.Count(0, 0, b.c.Width(), b.c.Height(), Farve(16));
    EXPECT_EQ(baggrund + blaek, areal) << hvor << ": the field holds the background brush and the text colour only";
    EXPECT_GT(baggrund, areal / 2) << hvor << ": the field takes the background brush";
    EXPECT_GT(blaek, 50) << hvor << ": the window's description is written in it";
}

// The title strip of the schedule pane inside a window.
BOOL CALLBACK PaneStrip(HWND h, LPARAM lp)
{
    char cls[64] = {}, forael[64] = {};
    GetClassNameA(h, cls, sizeof cls);
    GetClassNameA(GetParent(h), forael, sizeof forael);
    if (lstrcmpA(cls, "KarvTBWndClass") == 0 && lstrcmpA(forael, "SkemaWndClass") == 0) {
        *reinterpret_cast<HWND*>(lp) = h;
        return FALSE;
    }
    return TRUE;
}

class SkemaInfoProgramTest : public ProgramTest {};

TEST_F(SkemaInfoProgramTest, InfoFieldRunRowsAndRowHeadEmphasis)
{
    MakeInstalledDemo();
    SetPaletteFixedEntries(SystemPaletteColors());
    ASSERT_TRUE(ReadPaletteFile(data + "ini\\karv.pal"));
    ASSERT_NE(Farve(0), Farve(6));
    ASSERT_NE(Farve(0), Farve(1));
    ASSERT_NE(Farve(0), Farve(16));

    const uint32_t til = GetPrivateProfileIntA("global", "tildato", 0, (data + "ini\\karv.ini").c_str());
    const uint32_t hellig = AddDays(EasterSunday(til / 10000), 39);
    ASSERT_EQ(HolidayCode(hellig), 9);
    const uint32_t uge = fixture::IsoUge(hellig);
    const std::string begFil = data + "data\\skemabeg.dat";
    const std::string bytes = fixture::MedUgeAfsnit(LaesAll(begFil), uge, EnBegivenhed());
    std::ofstream(begFil, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));

    Karv k;
    HWND main = Open(k, "", true);
    ASSERT_TRUE(main);
    HWND dato = FindWindowExA(main, nullptr, "DatoWndClass", nullptr);
    ASSERT_TRUE(dato);
    const auto visteUge = [&] { return fixture::IsoUge(uint32_t(Spoerg(dato, UM_GET_DATE))); };

    // The one staff member's weeks lead the shared position to the week.
    PostMessageA(main, WM_COMMAND, WPARAM(IDM_MEDA_ALLE_UGER), 0);
    HWND en = VentVindue(main, IDM_MEDA_ALLE_UGER);
    ASSERT_TRUE(en);
    Spoerg(en, UM_ACTIVATE, 1, 0);
    for (int i = 0; i < 60 && visteUge() != uge; ++i) Tast(main, visteUge() < uge ? VK_RIGHT : VK_LEFT);
    ASSERT_EQ(visteUge(), uge);

    PostMessageA(main, WM_COMMAND, WPARAM(IDM_AKTI_PRIK_UGE), 0);
    HWND prik = VentVindue(main, IDM_AKTI_PRIK_UGE);
    ASSERT_TRUE(prik);
    PostMessageA(en, UM_SWT_SELECT, 0, 8192);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(en); }, 20000));
    SetWindowPos(prik, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    Spoerg(prik, UM_SET_TIDSMODE, 'L', 1);
    ASSERT_TRUE(Karv::WaitPainted(prik));

    // The info field: the background brush with the description's ink in it.
    InfoFeltMalet(FindWindowExA(prik, nullptr, "KarvTBWndClass", nullptr), prik, "dot schedule");

    // A row without events: the top row, or the one below it when the top row holds the event.
    HWND celler = Celler(prik);
    ASSERT_TRUE(celler);
    HWND hoveder = RaekkeHoveder(prik, celler);
    ASSERT_TRUE(hoveder);
    for (int i = 0; i < 60; ++i) Tast(main, VK_UP);
    for (int i = 0; i < 12; ++i) Tast(main, VK_LEFT);
    if (Spoerg(prik, UM_GET_CUR_OBJECT) == LRESULT(kAkti)) Tast(main, VK_DOWN);
    ASSERT_NE(Spoerg(prik, UM_GET_CUR_OBJECT), LRESULT(kAkti));
    ASSERT_TRUE(Karv::WaitPainted(prik));
    const RECT mandag = FarveBoks(Billede(celler).c, Farve(1));
    ASSERT_GT(Areal(mandag), 0);
    for (int i = 0; i < 60 && Spoerg(dato, UM_GET_DATE) != LRESULT(hellig); ++i) Tast(main, VK_RIGHT);
    ASSERT_EQ(Spoerg(dato, UM_GET_DATE), LRESULT(hellig));
    ASSERT_TRUE(Karv::WaitPainted(prik));
    const RECT helligCelle = FarveBoks(Billede(celler).c, Farve(1));
    ASSERT_GT(Areal(helligCelle), 0);
    EXPECT_GT(helligCelle.left, mandag.left);
    EXPECT_EQ(helligCelle.top, mandag.top) << "the same row";

    // The cursor goes one row down: the cells it left show the row's colours, its row head
    // loses the emphasis and the new row's head has it.
    const RECT hovedFoer = FarveBoks(Billede(hoveder).c, Farve(1));
    ASSERT_GT(Areal(hovedFoer), 0) << "the current row's head is emphasised";
    Tast(main, VK_DOWN);
    ASSERT_TRUE(VentMalet(prik));
    {
        const Billede b(celler);
        const RECT& h = helligCelle;
        EXPECT_GT(b.c.Count(h.left, h.top, h.right, h.bottom, Farve(6)), Areal(h) / 2)
            << "the holiday in a row without events has colour 6";
        const RECT& m = mandag;
        EXPECT_EQ(b.c.Count(m.left, m.top, m.right, m.bottom, Farve(0)), Areal(m))
            << "an ordinary day of a row without events is background";
    }
    {
        const Billede b(hoveder);
        const RECT hovedEfter = FarveBoks(b.c, Farve(1));
        ASSERT_GT(Areal(hovedEfter), 0) << "the new current row's head is emphasised";
        EXPECT_GE(hovedEfter.top, hovedFoer.bottom) << "below the row the cursor left";
        const RECT& f = hovedFoer;
        EXPECT_EQ(b.c.Count(f.left, f.top, f.right, f.bottom, Farve(1)), 0) << "the row it left is plain";
    }

    // One unit to the left: the column head it left is plain, the new one emphasised.
    HWND kolonner = HovedOver(prik, celler);
    ASSERT_TRUE(kolonner);
    const RECT kolonneFoer = FarveBoks(Billede(kolonner).c, Farve(1));
    ASSERT_GT(Areal(kolonneFoer), 0) << "the cursor unit's head is emphasised";
    Tast(main, VK_LEFT);
    ASSERT_TRUE(VentMalet(prik));
    {
        const Billede b(kolonner);
        const RECT kolonneEfter = FarveBoks(b.c, Farve(1));
        ASSERT_GT(Areal(kolonneEfter), 0) << "the new cursor unit's head is emphasised";
        EXPECT_LE(kolonneEfter.right, kolonneFoer.left) << "left of the unit the cursor left";
        const RECT& f = kolonneFoer;
        EXPECT_EQ(b.c.Count(f.left, f.top, f.right, f.bottom, Farve(1)), 0) << "the unit it left is plain";
    }

    // The event window's schedule pane paints its info field too.
    Spoerg(prik, UM_ACTIVATE, 1, 0);
    SetForegroundWindow(main);
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == main; }, 15000));
    TastInput(VK_RETURN);
    HWND editor = Karv::WaitFor([&] { return k.FindTop("BrikIndWndClass"); }, 30000);
    ASSERT_TRUE(editor) << k.WaitBox(0).text;
    HWND paneStrip = nullptr;
    ASSERT_TRUE(Karv::WaitFor(
        [&] {
            EnumChildWindows(editor, PaneStrip, reinterpret_cast<LPARAM>(&paneStrip));
            return paneStrip;
        },
        15000));
    InfoFeltMalet(paneStrip, editor, "the event window's pane");
    PostMessageA(editor, WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(editor); }, 30000));

    EXPECT_EQ(Close(k, main), 0);
}

}  // namespace
