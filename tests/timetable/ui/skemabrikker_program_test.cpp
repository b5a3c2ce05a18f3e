// The schedule windows paint a week of events in the real program: the demo school gets a week
// of its own (events by lesson, by clock time and over a whole day, a collision, two events
// on top of each other, a foreign event, a remark, and Ascension Day on the Thursday), the
// staff week list and the activities' dot schedule show it in each time mode, and their pixels
// show the event, the holiday and the time label where they belong. One program run serves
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
#include "support/ui/screenshot.h"
#include "support/ui/skemavinduer.h"

namespace {

// The demo school's records: the store keeps its reserved records first, so the demo's
// employments are records 2-7, its rooms 2-6, its activities 4-11; the role "D" (whole days,
// not occupying) is record 5, the bell system record 1.
constexpr uint8_t kEgen = 7, kFremmed = 3;
constexpr uint32_t kRisy = 1, kRolleDag = 5;
constexpr uint32_t Anfo(uint32_t n) { return n + 1; }
constexpr uint32_t Loka(uint32_t n) { return n + 1; }
constexpr uint32_t Akti(uint32_t n) { return n + 3; }
constexpr uint32_t kAnne = Anfo(1);   // the first staff member's employment

// The week: each chain is an activity row, a staff row and (some) a room row.
std::vector<fixture::BegRaekke> FixturUge()
{
    struct Kaede {
        uint32_t akti, anfo, loka, risy, rolle, bem;
        uint8_t dag, lektion;
        uint32_t start, slut;
        uint8_t ejer;
    };
    const Kaede kaeder[] = {
        {Akti(1), kAnne, Loka(1), kRisy, 0, 0, 1, 2, 850, 935, kEgen},      // by lesson: Monday, lesson 2
        {Akti(2), Anfo(2), Loka(2), 0, 0, 0, 2, 0, 1000, 1130, kEgen},      // by clock time: Tuesday 10.00-11.30
        {Akti(3), Anfo(3), 0, 0, kRolleDag, 0, 3, 0, 800, 1600, kEgen},     // the whole Wednesday
        {Akti(4), Anfo(4), Loka(3), kRisy, 0, 0, 1, 3, 955, 1040, kEgen},   // a collision: one staff member,
        {Akti(5), Anfo(4), Loka(4), kRisy, 0, 0, 1, 3, 955, 1040, kEgen},   // two classes at once
        {Akti(6), Anfo(5), 0, kRisy, 0, 0, 2, 1, 800, 845, kEgen},          // on top of each other: own and
        {Akti(7), Anfo(5), 0, kRisy, 0, 0, 2, 1, 800, 845, kFremmed},       // foreign
        {Akti(8), Anfo(6), Loka(5), kRisy, 0, 0, 3, 2, 850, 935, kFremmed}, // a foreign event
        {Akti(1), kAnne, Loka(1), kRisy, 0, 1, 5, 4, 1045, 1130, kEgen},    // with a remark: Friday, lesson 4
    };
    std::vector<fixture::BegRaekke> v;
    uint32_t id = 990001;
    for (const Kaede& k : kaeder) {
        const uint32_t forste = uint32_t(v.size()) + 1;
        for (int raekke = 0; raekke < 3; ++raekke) {
            fixture::BegRaekke b;
            b.id = id++;
            b.dag = k.dag;
            b.lektion = k.lektion;
            b.start = k.start;
            b.slut = k.slut;
            b.risy = k.risy;
            b.ejer = k.ejer;
            b.bem = k.bem;
            b.forste = forste;
            if (raekke == 0) {
                b.akti = k.akti;
                b.skfa = 1;
            } else if (raekke == 1) {
                b.anfo = k.anfo;
                b.skemarol = k.rolle;
            } else if (k.loka) {
                b.loka = k.loka;
            } else {
                continue;
            }
            v.push_back(b);
        }
    }
    return v;
}

// What the screen shows of a window's client area.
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

// The cell under the cursor: the pixels of the cursor's colour (the cell colour + 1 pattern
// holds colour 1), their bounding box; empty when there are none.
RECT CursorCelle(const Canvas& c)
{
    RECT r{c.Width(), c.Height(), 0, 0};
    const COLORREF k = Farve(1);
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

// Dark pixels (a brick's or a text's ink) inside a rectangle.
int Blaek(const Canvas& c, const RECT& r)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const COLORREF p = c.Pixel(x, y);
            if (GetRValue(p) + GetGValue(p) + GetBValue(p) < 3 * 80) ++n;
        }
    return n;
}

// The schedule window on top of its siblings, at the main window's top left corner.
void Frem(HWND w)
{
    SetWindowPos(w, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
}

// The head strip over the cells pane: the flat pane that ends where the cells begin.
HWND HovedOver(HWND w, HWND celler)
{
    RECT c;
    GetWindowRect(celler, &c);
    HWND best = nullptr;
    for (HWND h = GetWindow(w, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        RECT r;
        GetWindowRect(h, &r);
        if (h != celler && IsWindowVisible(h) && r.bottom <= c.top + 2 && r.bottom >= c.top - 4 && r.left < c.right &&
            r.right > c.left + (c.right - c.left) / 2)
            best = h;
    }
    return best;
}

// The middle of the cursor cell, in the head strip's x coordinates; -1 without a cursor.
int CursorMidteIHoved(HWND celler, HWND hoved)
{
    const RECT r = CursorCelle(Billede(celler).c);
    if (r.right <= r.left) return -1;
    POINT p{(r.left + r.right) / 2, 0};
    ClientToScreen(celler, &p);
    ScreenToClient(hoved, &p);
    return p.x;
}

// The bounding box of the pixels that differ between two grabs of one area, within columns
// fra..til.
RECT Aendret(const Canvas& a, const Canvas& b, int fra, int til)
{
    RECT r{b.Width(), b.Height(), 0, 0};
    for (int y = 0; y < std::min(a.Height(), b.Height()); ++y)
        for (int x = std::max(fra, 0); x <= til && x < std::min(a.Width(), b.Width()); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y)) {
                r.left = std::min<LONG>(r.left, x);
                r.top = std::min<LONG>(r.top, y);
                r.right = std::max<LONG>(r.right, x + 1);
                r.bottom = std::max<LONG>(r.bottom, y + 1);
            }
    return r.right > r.left ? r : RECT{};
}

int Areal(const RECT& r) { return (r.right - r.left) * (r.bottom - r.top); }

class SkemaBrikkerProgramTest : public ProgramTest {};

TEST_F(SkemaBrikkerProgramTest, AWeekOfEventsIsPaintedInEveryTimeMode)
{
    MakeInstalledDemo();
    SetPaletteFixedEntries(SystemPaletteColors());
    ASSERT_TRUE(ReadPaletteFile(data + "ini\\karv.pal"));

    // Ascension Day of the school year, a Thursday, and its week with the fixture's events.
    const uint32_t til = GetPrivateProfileIntA("global", "tildato", 0, (data + "ini\\karv.ini").c_str());
    const uint32_t hellig = AddDays(EasterSunday(til / 10000), 39);
    ASSERT_EQ(HolidayCode(hellig), 9);
    const uint32_t uge = fixture::IsoUge(hellig);
    const std::string begFil = data + "data\\skemabeg.dat";
    const std::string bytes = fixture::MedUgeAfsnit(LaesAll(begFil), uge, FixturUge());
    std::ofstream(begFil, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));

    Karv k;
    HWND main = Open(k, "", true);
    ASSERT_TRUE(main);
    HWND dato = FindWindowExA(main, nullptr, "DatoWndClass", nullptr);
    ASSERT_TRUE(dato);
    const auto visteUge = [&] { return fixture::IsoUge(uint32_t(Spoerg(dato, UM_GET_DATE))); };

    // The one staff member's weeks lead the shared position to the fixture's week.
    PostMessageA(main, WM_COMMAND, WPARAM(IDM_MEDA_ALLE_UGER), 0);
    HWND en = VentVindue(main, IDM_MEDA_ALLE_UGER);
    ASSERT_TRUE(en);
    Spoerg(en, UM_ACTIVATE, 1, 0);
    for (int i = 0; i < 60 && visteUge() != uge; ++i) Tast(main, visteUge() < uge ? VK_RIGHT : VK_LEFT);
    ASSERT_EQ(visteUge(), uge);

    PostMessageA(main, WM_COMMAND, WPARAM(IDM_MEDA_UGE), 0);
    HWND liste = VentVindue(main, IDM_MEDA_UGE);
    PostMessageA(main, WM_COMMAND, WPARAM(IDM_AKTI_PRIK_UGE), 0);
    HWND prik = VentVindue(main, IDM_AKTI_PRIK_UGE);
    ASSERT_TRUE(liste && prik);
    PostMessageA(en, UM_SWT_SELECT, 0, 8192);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(en); }, 20000));
    for (HWND w : {liste, prik}) {
        for (char m : {'L', 'D', 'T'}) {
            Frem(w);
            Spoerg(w, UM_SET_TIDSMODE, WPARAM(m), 1);
            ASSERT_TRUE(Karv::WaitPainted(w));
            GemWindowPng(w, std::string("skemabrikker_") + (w == liste ? "40002_" : "40132_") + m);
        }
    }

    // The week list in lesson mode: the first staff member's Monday, lesson 1 empty, lesson 2
    // the event by lesson; Thursday the holiday.
    Frem(liste);
    Spoerg(liste, UM_SET_TIDSMODE, 'L', 1);
    for (int i = 0; i < 12; ++i) Tast(main, VK_LEFT);
    for (int i = 0; i < 60; ++i) Tast(main, VK_UP);
    EXPECT_EQ(Spoerg(liste, UM_GET_CUR_OBJECT), LRESULT(kAnne));
    HWND celler = Celler(liste);
    ASSERT_TRUE(celler);
    ASSERT_TRUE(Karv::WaitPainted(liste));
    const RECT tom = CursorCelle(Billede(celler).c);
    Tast(main, VK_DOWN);
    ASSERT_TRUE(Karv::WaitPainted(liste));
    const RECT brik = CursorCelle(Billede(celler).c);
    ASSERT_GT(Areal(tom), 0) << std::hex << Farve(1);
    ASSERT_GT(Areal(brik), 0);
    EXPECT_GT(brik.top, tom.top);
    Tast(main, VK_RIGHT);
    ASSERT_TRUE(Karv::WaitPainted(liste));
    {
        Billede b(celler);
        EXPECT_EQ(Blaek(b.c, tom), 0) << "an empty lesson shows no brick";
        EXPECT_GT(Blaek(b.c, brik), 0) << "the event's lesson shows its brick";
        EXPECT_EQ(b.c.Count(tom.left, tom.top, tom.right, tom.bottom, Farve(0)), Areal(tom));
    }
    for (int i = 0; i < 60 && Spoerg(dato, UM_GET_DATE) != LRESULT(hellig); ++i) Tast(main, VK_DOWN);
    ASSERT_EQ(Spoerg(dato, UM_GET_DATE), LRESULT(hellig));
    ASSERT_TRUE(Karv::WaitPainted(liste));
    const RECT helligCelle = CursorCelle(Billede(celler).c);
    ASSERT_GT(Areal(helligCelle), 0);
    Tast(main, VK_LEFT);
    ASSERT_TRUE(Karv::WaitPainted(liste));
    {
        Billede b(celler);
        const RECT& r = helligCelle;
        EXPECT_GT(b.c.Count(r.left, r.top, r.right, r.bottom, Farve(6)), Areal(r) / 2)
            << "the holiday's cells have colour 6";
    }

    // The dot schedule in time mode: the time label stands over the cursor unit, before and
    // after the cursor moved an hour on. The label is what changed in the head strip.
    Frem(prik);
    Spoerg(prik, UM_SET_TIDSMODE, 'T', 1);
    HWND prikCeller = Celler(prik);
    ASSERT_TRUE(prikCeller);
    HWND hoved = HovedOver(prik, prikCeller);
    ASSERT_TRUE(hoved);
    ASSERT_TRUE(Karv::WaitPainted(prik));
    const int foer = CursorMidteIHoved(prikCeller, hoved);
    const Billede hovedFoer(hoved);
    for (int i = 0; i < 12; ++i) Tast(main, VK_RIGHT);
    ASSERT_TRUE(Karv::WaitPainted(prik));
    const int efter = CursorMidteIHoved(prikCeller, hoved);
    const Billede hovedEfter(hoved);
    ASSERT_GE(foer, 0);
    ASSERT_GT(efter, foer + 30) << "the cursor moved an hour on";
    const RECT etiketFoer = Aendret(hovedFoer.c, hovedEfter.c, foer - 30, foer + 30);
    const RECT etiketEfter = Aendret(hovedFoer.c, hovedEfter.c, efter - 30, efter + 30);
    ASSERT_GT(Areal(etiketFoer), 0) << "a label over the cursor";
    ASSERT_GT(Areal(etiketEfter), 0) << "a label over the moved cursor";
    // Centred over the unit: the text's ink, " 8.05" with its leading blank, within half a
    // character of the unit's middle.
    for (const auto& [etiket, midte] : {std::pair{etiketFoer, foer}, std::pair{etiketEfter, efter}}) {
        EXPECT_LE(etiket.left, midte);
        EXPECT_GE(etiket.right, midte);
        EXPECT_NEAR((etiket.left + etiket.right) / 2, midte, 12);
    }

    EXPECT_EQ(Close(k, main), 0);
}

}  // namespace
