// The staff hour account in the real program on the demo school: docked beside the staff
// postings window it shows the current employment, a posting typed in the month window
// changes its month figures at once, Page Down moves it to the next employment, and after
// saving and a new start it shows the same figures; in both period modes.
#include <windows.h>

#include <climits>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/messages.h"
#include "platform/profile.h"
#include "resources/karv_res.h"
#include "stafftime/ui/medopgwnd.h"
#include "store/calendar.h"
#include "support/ui/canvas.h"
#include "support/ui/glyphtext.h"
#include "support/ui/karvprocess.h"
#include "support/ui/screenshot.h"
#include "support/ui/skemavinduer.h"
#include "support/ui/wait.h"

namespace {

class MedOpgProgramTest : public ProgramTest {
protected:
    static LRESULT Vaerdi(HWND opg, int kol, int raekke) { return Spoerg(opg, UM_MEDOPG_GET_VALUE, kol, raekke); }

    // Every cell of the account as the window answers it, column by column (INT_MIN empty).
    static std::vector<LRESULT> Alle(HWND opg)
    {
        std::vector<LRESULT> v;
        for (int kol = 0; kol < 7; ++kol)
            for (int r = 0; r < 8; ++r) v.push_back(Vaerdi(opg, kol, r));
        return v;
    }

    // The whole hours a column shows, read from the pixels of its two areas in the grid font:
    // rows 0-6 and the total row (INT_MIN where nothing is drawn).
    static std::vector<LRESULT> Aflaest(HWND opg, int kol, const GlyphFont& f)
    {
        std::vector<LRESULT> v(8, LRESULT(INT_MIN));
        for (bool total : {false, true}) {
            HWND o = GetDlgItem(opg, kMedOpgAreaId + MedOpgAreaIndex(kol, total));
            if (!o) continue;
            RECT r;
            GetClientRect(o, &r);
            Canvas c(r.right, r.bottom);
            CopyWindowPixels(o, &c);
            for (const GlyphLine& l : LaesGlyphLines(c, r, f, "-0123456789")) {
                const int raekke = total ? 7 : l.Y / f.Height;
                if (raekke < 8) v[size_t(raekke)] = std::atoi(l.Text.c_str());
            }
        }
        return v;
    }

    // The pixels agree with the window's own answers in every cell (the screen shows a paint
    // a moment after it is made).
    static void PixelsAgree(HWND opg, const GlyphFont& f)
    {
        ASSERT_TRUE(Karv::WaitPainted(opg));
        const auto enige = [&] {
            for (int kol = 0; kol < 7; ++kol) {
                const std::vector<LRESULT> vist = Aflaest(opg, kol, f);
                for (int r = 0; r < 8; ++r)
                    if (vist[size_t(r)] != Vaerdi(opg, kol, r)) return false;
            }
            return true;
        };
        if (WaitUntil(enige, 10000)) return;
        for (int kol = 0; kol < 7; ++kol) {
            const std::vector<LRESULT> vist = Aflaest(opg, kol, f);
            for (int r = 0; r < 8; ++r) EXPECT_EQ(vist[size_t(r)], Vaerdi(opg, kol, r)) << "column " << kol << " row " << r;
        }
    }

    // The hour account and the staff postings window of the program started on the data folder,
    // the month window's employment the current one.
    struct Vinduer {
        HWND main = nullptr, opg = nullptr, bog = nullptr, mnd = nullptr;
    };
    // Before the postings window opens, `foerst` sees the account alone.
    Vinduer Aabn(Karv& k, const std::function<void(HWND)>& foerst = nullptr) const
    {
        Vinduer v;
        v.main = Open(k, "", true);
        if (!v.main) return v;
        PostMessageA(v.main, WM_COMMAND, IDM_MEDOPG, 0);
        v.opg = VentKlasseVindue(v.main, "MedOpgWndClass");
        if (v.opg && foerst) foerst(v.opg);
        PostMessageA(v.main, WM_COMMAND, IDM_MEDA_POSTERING, 0);
        v.bog = VentKlasseVindue(v.main, "BogWndClass");
        if (!v.opg || !v.bog) return v;
        Spoerg(v.bog, UM_ACTIVATE, 1, 0);
        v.mnd = FindWindowExA(v.bog, nullptr, "MndWndClass", nullptr);
        Tast(v.main, VK_TAB);
        Tast(v.main, VK_DOWN);
        WaitUntil([&] { return Spoerg(v.opg, UM_GET_CUR_OBJECT) != 0; }, 15000);
        return v;
    }
};

TEST_F(MedOpgProgramTest, FollowsTheEmploymentAndAPostingTypedIn)
{
    MakeInstalledDemo();
    Karv k;
    HWND main = Open(k, "", true);
    ASSERT_TRUE(main);
    PostMessageA(main, WM_COMMAND, IDM_MEDOPG, 0);
    HWND opg = VentKlasseVindue(main, "MedOpgWndClass");
    ASSERT_TRUE(opg) << "the hour account opens";
    PostMessageA(main, WM_COMMAND, IDM_MEDA_POSTERING, 0);
    HWND bog = VentKlasseVindue(main, "BogWndClass");
    ASSERT_TRUE(bog);
    Spoerg(bog, UM_ACTIVATE, 1, 0);
    HWND mnd = FindWindowExA(bog, nullptr, "MndWndClass", nullptr);
    ASSERT_TRUE(mnd);

    // The postings window's employment is the account's.
    Tast(main, VK_TAB);
    Tast(main, VK_DOWN);
    ASSERT_TRUE(WaitUntil([&] { return Spoerg(opg, UM_GET_CUR_OBJECT) != 0; }, 15000));
    const LRESULT anfo = Spoerg(opg, UM_GET_CUR_OBJECT);
    EXPECT_EQ(Spoerg(opg, UM_MEDOPG_GET_FLAGS) & 1, 1);
    const LRESULT foer = Vaerdi(opg, 0, 7);
    ASSERT_NE(foer, INT_MIN) << "the month's actual total is shown";

    // 2,50 hours typed on a day without a posting: the month total follows at once.
    for (int i = 0; i < 31 && Spoerg(mnd, UM_MND_GET_HOURS) != 0; ++i) Tast(main, i < 3 ? VK_DOWN : VK_UP);
    ASSERT_EQ(Spoerg(mnd, UM_MND_GET_HOURS), 0);
    const LRESULT mnd0 = Vaerdi(opg, 0, 7);
    Tast(main, VK_RETURN);
    ASSERT_TRUE(Karv::WaitFor([&] { return FindWindowExA(mnd, nullptr, "EditIntWndClass", nullptr); }, 15000))
        << k.WaitBox(0).text;
    for (WPARAM vk : {WPARAM('2'), WPARAM(VK_OEM_COMMA), WPARAM('5'), WPARAM('0'), WPARAM(VK_RETURN)}) Tast(main, vk);
    ASSERT_EQ(Spoerg(mnd, UM_MND_GET_HOURS), 250);
    EXPECT_TRUE(WaitUntil([&] { return Vaerdi(opg, 0, 7) != mnd0; }, 15000));
    const LRESULT efter = Vaerdi(opg, 0, 7);
    EXPECT_TRUE(efter - mnd0 == 2 || efter - mnd0 == 3) << mnd0 << " -> " << efter;
    ASSERT_TRUE(Karv::WaitPainted(opg));
    EXPECT_FALSE(GemWindowPng(opg, "medopg_hour_account").empty());

    // Back in the list of employments, Page Down: the next one, and the account follows.
    Tast(main, VK_TAB);
    Tast(main, VK_NEXT);
    EXPECT_TRUE(WaitUntil([&] { return Spoerg(opg, UM_GET_CUR_OBJECT) != anfo; }, 15000));

    // Closing saves; after a new start the first employment's month shows the same figure.
    ASSERT_EQ(Close(k, main), 0);
    Karv k2;
    main = Open(k2, "", true);
    ASSERT_TRUE(main);
    PostMessageA(main, WM_COMMAND, IDM_MEDOPG, 0);
    opg = VentKlasseVindue(main, "MedOpgWndClass");
    ASSERT_TRUE(opg);
    PostMessageA(main, WM_COMMAND, IDM_MEDA_POSTERING, 0);
    bog = VentKlasseVindue(main, "BogWndClass");
    ASSERT_TRUE(bog);
    Spoerg(bog, UM_ACTIVATE, 1, 0);
    Tast(main, VK_TAB);
    Tast(main, VK_DOWN);
    EXPECT_TRUE(WaitUntil([&] { return Spoerg(opg, UM_GET_CUR_OBJECT) == anfo && Vaerdi(opg, 0, 7) == efter; }, 15000))
        << Spoerg(opg, UM_GET_CUR_OBJECT) << " " << Vaerdi(opg, 0, 7);
    EXPECT_EQ(Close(k2, main), 0);
}

// A cell of the account: column, row and the whole hours it shows.
struct Celle {
    int kol, raekke;
    LRESULT vaerdi;
};
constexpr LRESULT kNorm = LRESULT(INT_MIN) + 1;   // stands for the mode's norm of the school year

// The period mode of the demo school and what the account shows in it.
struct Modus {
    const char* navn;
    bool normsystem;
    std::vector<Celle> foerste;      // the first employment (plan postings)
    std::vector<int> kontoStiger;    // account rows a posting raises
    std::vector<Celle> anden;        // the second employment (plan from the planning tally)
    std::vector<int> tommePlan;      // rows left empty in the plan and difference columns then
    const char* skaermbillede;
};

// Agreement mode: the account period's norm of 1680 hours; "Læst ialt" and "Resultat" follow a
// posting; the planning tally's other hours and correction work fill the plan without "Ferie
// m.m.", "Pæd.pulje" and "Forventet". Norm system: the norm is the staff member's daily norm
// (7,00 hours) over the school days, "Tidsreg." and "Indbetalt" come from the working time
// registered today (8 and 3,00 hours; 4 and 0 for the second); "Registreret", "Afvigelse" and
// "Resultat" follow a posting; the plan shows teaching and other hours only.
const Modus kModi[] = {
    {"Aftale", false, {{4, 0, 20}, {4, 1, 5}, {6, 0, 1680}}, {6, 7}, {{4, 1, 3}, {4, 5, 6}, {4, 7, 9}}, {3, 4, 6},
     "medopg_plan_from_planning_tally"},
    {"Normsystem", true, {{4, 0, 20}, {4, 7, 20}, {3, 2, 8}, {6, 0, kNorm}, {6, 3, 3}}, {1, 2, 7},
     {{4, 4, 6}, {4, 7, 6}, {3, 2, 4}, {6, 0, kNorm}, {6, 3, 0}}, {5, 6}, "medopg_plan_from_planning_tally_normsystem"},
};

// The norm of the demo school's year by norm system: 7 hours on each weekday that is no holiday.
LRESULT SkoleaaretsNorm(const std::string& data)
{
    const std::string ini = data + "ini\\karv.ini";
    const uint32_t fra = uint32_t(IniGetInt("global", "fradato", 0, ini));
    const uint32_t til = uint32_t(IniGetInt("global", "tildato", 0, ini));
    LRESULT dage = 0;
    for (uint32_t d = fra; d != 0 && d <= til; d = NextDay(d))
        if (WeekDay(d) >= 1 && WeekDay(d) <= 5 && HolidayCode(d) == 0) ++dage;
    return dage * 7;
}

class MedOpgModusTest : public MedOpgProgramTest, public ::testing::WithParamInterface<Modus> {};

// The demo school's first employment has plan postings and an account period of the school
// year: all columns show, read from the pixels as the window answers them; a posting typed in
// changes its row, the month's and the period's totals and the account's figures that hold it.
// The next employment takes its plan from the planning tally. "Gem data" keeps the figures over a
// start that ends without saving.
TEST_P(MedOpgModusTest, PeriodAndPlanFiguresReadFromThePixels)
{
    const Modus& m = GetParam();
    MakeInstalledDemo(m.normsystem);
    const LRESULT norm = m.normsystem ? SkoleaaretsNorm(data) : 1680;
    ASSERT_GT(norm, 1000);
    const auto tjek = [&](HWND opg, const std::vector<Celle>& celler) {
        for (const Celle& c : celler)
            EXPECT_EQ(Vaerdi(opg, c.kol, c.raekke), c.vaerdi == kNorm ? norm : c.vaerdi)
                << "column " << c.kol << " row " << c.raekke;
    };
    const GlyphFont f = LoadGlyphFont("Krv11x8Txt");
    ASSERT_FALSE(f.Glyphs.empty());
    auto k = std::make_unique<Karv>();
    // No employment is current yet: every value area and the top strip are empty.
    Vinduer v = Aabn(*k, [&](HWND opg) {
        EXPECT_EQ(Spoerg(opg, UM_GET_CUR_OBJECT), 0);
        EXPECT_EQ(Spoerg(opg, UM_MEDOPG_GET_FLAGS), 0);
        PixelsAgree(opg, f);
        for (int kol = 0; kol < 7; ++kol)
            for (int r = 0; r < 8; ++r) EXPECT_EQ(Vaerdi(opg, kol, r), INT_MIN) << kol << " " << r;
        HWND strip = GetDlgItem(opg, kMedOpgAreaId + kMedOpgTopStrip);
        ASSERT_TRUE(strip);
        RECT r;
        GetClientRect(strip, &r);
        Canvas c(r.right, r.bottom);
        CopyWindowPixels(strip, &c);
        EXPECT_EQ(c.Differing(0, 0, r.right, r.bottom, c.Pixel(0, 0)), 0) << "the top strip is empty";
    });
    ASSERT_TRUE(v.main) << k->WaitBox(0).text;
    ASSERT_TRUE(v.opg);
    ASSERT_TRUE(v.bog);
    ASSERT_TRUE(v.mnd);
    const LRESULT anfo = Spoerg(v.opg, UM_GET_CUR_OBJECT);
    ASSERT_NE(anfo, 0);

    // Plan postings (20 hours teaching, 4,50 correction work today): every column shows.
    EXPECT_EQ(Spoerg(v.opg, UM_MEDOPG_GET_FLAGS), 1);
    for (int kol = 0; kol < 7; ++kol) EXPECT_NE(Vaerdi(v.opg, kol, 7), INT_MIN) << kol;
    tjek(v.opg, m.foerste);
    PixelsAgree(v.opg, f);

    // 2,50 hours typed on a day without a posting.
    for (int i = 0; i < 31 && Spoerg(v.mnd, UM_MND_GET_HOURS) != 0; ++i) Tast(v.main, i < 3 ? VK_DOWN : VK_UP);
    ASSERT_EQ(Spoerg(v.mnd, UM_MND_GET_HOURS), 0);
    const std::vector<LRESULT> foer = Alle(v.opg);
    Tast(v.main, VK_RETURN);
    ASSERT_TRUE(Karv::WaitFor([&] { return FindWindowExA(v.mnd, nullptr, "EditIntWndClass", nullptr); }, 15000));
    for (WPARAM vk : {WPARAM('2'), WPARAM(VK_OEM_COMMA), WPARAM('5'), WPARAM('0'), WPARAM(VK_RETURN)}) Tast(v.main, vk);
    ASSERT_TRUE(WaitUntil([&] { return Alle(v.opg) != foer; }, 15000));
    const std::vector<LRESULT> efter = Alle(v.opg);
    auto steg = [&](int kol, int r) {
        const LRESULT d = efter[size_t(kol * 8 + r)] - foer[size_t(kol * 8 + r)];
        return d == 2 || d == 3;
    };
    int raekker = 0;
    for (int r = 0; r < 7; ++r) raekker += steg(0, r) ? 1 : 0;
    EXPECT_EQ(raekker, 1) << "the row of the posting's kind";
    EXPECT_TRUE(steg(0, 7)) << "month Ialt";
    EXPECT_TRUE(steg(3, 7)) << "period Ialt";
    for (int r : m.kontoStiger) EXPECT_TRUE(steg(6, r)) << "account row " << r;
    PixelsAgree(v.opg, f);

    // The next employment: its plan comes from the planning tally (other hours 6, correction
    // work 2,50), on background 39.
    Tast(v.main, VK_TAB);
    Tast(v.main, VK_NEXT);
    ASSERT_TRUE(WaitUntil([&] { return Spoerg(v.opg, UM_GET_CUR_OBJECT) != anfo; }, 15000));
    EXPECT_EQ(Spoerg(v.opg, UM_MEDOPG_GET_FLAGS), 3);
    for (int kol : {1, 2, 4, 5}) {
        for (int r : m.tommePlan) EXPECT_EQ(Vaerdi(v.opg, kol, r), INT_MIN) << kol << " " << r;
    }
    tjek(v.opg, m.anden);
    PixelsAgree(v.opg, f);
    {
        // The plan columns' background differs from the actual columns'.
        HWND akt = GetDlgItem(v.opg, kMedOpgAreaId + MedOpgAreaIndex(3, false));
        HWND plan = GetDlgItem(v.opg, kMedOpgAreaId + MedOpgAreaIndex(4, false));
        ASSERT_TRUE(akt && plan);
        Canvas a(4, 4), b(4, 4);
        CopyWindowPixels(akt, &a);
        CopyWindowPixels(plan, &b);
        EXPECT_NE(a.Pixel(0, 0), b.Pixel(0, 0));
    }
    EXPECT_FALSE(GemWindowPng(v.opg, m.skaermbillede).empty());

    // "Gem data", then the program is stopped without its own end: the next start shows the
    // same figures.
    DWORD_PTR svar = 0;
    ASSERT_TRUE(SendMessageTimeoutA(v.main, WM_COMMAND, IDM_GEM_DATA, 0, SMTO_NORMAL, 60000, &svar));
    k.reset();
    DeleteFileA((data + "ini\\karv.lck").c_str());   // the lock of the stopped program

    Karv k2;
    v = Aabn(k2);
    ASSERT_TRUE(v.opg) << k2.WaitBox(0).caption << ": " << k2.WaitBox(0).text;
    EXPECT_TRUE(WaitUntil([&] { return Spoerg(v.opg, UM_GET_CUR_OBJECT) == anfo && Alle(v.opg) == efter; }, 15000))
        << Spoerg(v.opg, UM_GET_CUR_OBJECT) << " " << anfo;
    const std::vector<LRESULT> nu = Alle(v.opg);
    for (size_t i = 0; i < nu.size(); ++i) EXPECT_EQ(nu[i], efter[i]) << "column " << i / 8 << " row " << i % 8;
    EXPECT_EQ(Close(k2, v.main), 0);
}

INSTANTIATE_TEST_SUITE_P(Perioder, MedOpgModusTest, ::testing::ValuesIn(kModi),
                         [](const ::testing::TestParamInfo<Modus>& i) { return std::string(i.param.navn); });

}  // namespace
