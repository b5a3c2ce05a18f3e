// Storing an event in the real program, driven by keys only: the demo school, the event
// window opened by its command, two refused tries, then an event of two lessons stored and
// saved by the automatic save while the program runs.
#include <windows.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "resources/karv_res.h"
#include "support/ui/karvprocess.h"
#include "support/ui/skemafind.h"

namespace {

void Tast(WORD vk, bool alt = false) { TastInput(vk, false, alt); }

std::string Trin(const char* navn) { return std::string(" Ny skemabegivenhed  -  [ ") + navn + " ]"; }

// One row of the saved event file as the test support writes it (99 bytes a row).
struct Raekke {
    uint32_t id, status, akti, anfo, loka, skfa, risy, start, slut, forste;
    uint8_t dag, lektion, ejer;
};

uint32_t U32(const std::string& s, size_t o)
{
    uint32_t v = 0;
    std::memcpy(&v, s.data() + o, 4);
    return v;
}

// The rows of every week section of data\skemabeg.dat (the header is 22 bytes; a section is
// "yyyyww count\n" and count rows, row 0 unused).
std::vector<Raekke> LaesBegivenheder(const std::string& f)
{
    std::vector<Raekke> ud;
    size_t p = 22;
    while (p < f.size()) {
        const size_t nl = f.find('\n', p);
        if (nl == std::string::npos) break;
        unsigned long uge = 0, antal = 0;
        if (std::sscanf(f.substr(p, nl - p).c_str(), "%lu %lu", &uge, &antal) != 2) break;
        p = nl + 1;
        for (unsigned long r = 0; r < antal && p + 99 <= f.size(); ++r, p += 99) {
            if (r == 0) continue;
            const uint8_t* b = reinterpret_cast<const uint8_t*>(f.data() + p);
            ud.push_back({U32(f, p), U32(f, p + 4), U32(f, p + 12), U32(f, p + 16), U32(f, p + 28), U32(f, p + 36),
                          U32(f, p + 44), U32(f, p + 50), U32(f, p + 54), U32(f, p + 70), b[48], b[49], b[62]});
        }
    }
    return ud;
}

class StoreEventProgramTest : public ProgramTest {
protected:
    // Waits for the event window's title.
    bool VentTitel(const std::string& titel)
    {
        return WaitUntil([&] { return Title(editor_) == titel; }, 15000);
    }
    // A refused "&Ok": its box is read and answered, and the window goes to the step named.
    void Afvist(Karv& k, const char* tekst, const std::string& trin, const std::string& data)
    {
        Tast('O', true);
        ASSERT_TRUE(VentTitel(Trin("Godkend begivenhed og afslut")));
        Tast(VK_RETURN);
        Box b = k.WaitBox(30000, "Begivenhed ikke OK");
        ASSERT_TRUE(b.hwnd);
        EXPECT_EQ(b.text, tekst);
        Karv::Answer(b, IDOK);
        EXPECT_TRUE(VentTitel(trin)) << Title(editor_);
        EXPECT_EQ(LaesAll(data), data_) << "the data files stay as they were";
    }
    HWND editor_ = nullptr;
    std::string data_;
};

TEST_F(StoreEventProgramTest, RefusedTriesThenTwoLessonsStoredAndSaved)
{
    MakeDemo();
    Karv k;
    HWND main = Open(k);
    ASSERT_TRUE(main);
    const std::string fil = data + "data\\skemabeg.dat";
    data_ = LaesAll(fil);
    const size_t foer = LaesBegivenheder(data_).size();
    ASSERT_GT(foer, 0u);

    PostMessageA(main, WM_COMMAND, IDM_BRIKIND_L, 0);
    editor_ = Karv::WaitFor([&] { return k.FindTop("BrikIndWndClass"); }, 30000);
    ASSERT_TRUE(editor_);
    ASSERT_TRUE(VentTitel(Trin("Vælg aktivitet")));
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == editor_; }, 15000));

    // Nothing chosen: the bell system is missing first.
    Afvist(k, "Der skal tilknyttes en ringetid til en begivenhed", Trin("Vælg ringetid"), fil);
    // The activity (with its bell system), nothing marked.
    Tast('A', true);
    ASSERT_TRUE(VentTitel(Trin("Vælg aktivitet")));
    Tast(VK_HOME);   // a list without a proposal opens with no current row
    Tast(VK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return Title(editor_) != Trin("Vælg aktivitet"); }, 15000));
    Afvist(k, "Der skal opmærkes en blok før, der kan oprettes nye begivenheder", Trin("Opmærk lektioner"), fil);

    // The subject, both staff members, the room, lessons 2 and 3.
    Tast('F', true);
    ASSERT_TRUE(VentTitel(Trin("Vælg skolefag")));
    Tast(VK_SPACE);
    Tast('M', true);
    ASSERT_TRUE(VentTitel(Trin("Vælg medarbejder")));
    Tast(VK_HOME);
    Tast(VK_SPACE);
    Tast(VK_DOWN);
    Tast(VK_SPACE);
    Tast('L', true);
    ASSERT_TRUE(VentTitel(Trin("Vælg lokale")));
    Tast(VK_HOME);
    Tast(VK_SPACE);
    Tast('E', true);
    ASSERT_TRUE(VentTitel(Trin("Opmærk lektioner")));
    // The pane opens in the activity's first week, whose lessons are taken: the week before.
    Tast(VK_UP);
    Tast(VK_RIGHT);
    Tast(VK_SPACE);
    Tast(VK_RIGHT);
    Tast(VK_SPACE);
    Tast(VK_TAB);
    ASSERT_TRUE(VentTitel(Trin("Godkend begivenhed og afslut")));
    Tast(VK_RETURN);
    // The window closes; a box instead fails the test with its text and is answered.
    const auto boks = [&] {
        return k.FindTop("#32770", [](HWND h) { return GetDlgItem(h, IDOK) || GetDlgItem(h, IDYES); });
    };
    ASSERT_TRUE(Karv::WaitFor([&] { return IsWindow(editor_) ? boks() : main; }, 30000)) << "the window closes";
    if (IsWindow(editor_)) {
        const Box b = k.WaitBox(1000);
        Karv::Answer(b, GetDlgItem(b.hwnd, IDOK) ? IDOK : IDNO);
        FAIL() << "a box came up: " << b.caption << ": " << b.text;
    }

    // The automatic save writes the two new events while the program runs.
    std::vector<Raekke> nye;
    ASSERT_TRUE(Karv::WaitFor(
        [&] {
            const std::string f = LaesAll(fil);
            if (f == data_) return HWND(nullptr);
            nye.clear();
            for (const Raekke& r : LaesBegivenheder(f))
                if (r.id == 0 && r.status != 0) nye.push_back(r);
            return nye.empty() ? HWND(nullptr) : main;
        },
        60000));
    EXPECT_TRUE(k.Running());
    std::set<uint32_t> hoveder, ansatte;
    std::set<int> lektioner;
    for (const Raekke& r : nye) {
        hoveder.insert(r.forste);
        ansatte.insert(r.anfo);
        EXPECT_EQ(r.status, 0x40u);
        EXPECT_EQ(r.ejer, 7);
        EXPECT_NE(r.akti + r.anfo + r.loka, 0u);
        if (r.lektion == 2) {
            EXPECT_EQ(r.start, 850u);
            EXPECT_EQ(r.slut, 935u);
        } else {
            EXPECT_EQ(r.lektion, 3);
            EXPECT_EQ(r.start, 955u);
            EXPECT_EQ(r.slut, 1040u);
        }
        EXPECT_NE(r.skfa, 0u);
        EXPECT_NE(r.risy, 0u);
        lektioner.insert(r.lektion);
    }
    EXPECT_EQ(hoveder.size(), 2u);
    EXPECT_EQ(nye.size(), 4u) << "two rows an event: one per staff member";
    EXPECT_EQ(ansatte.size(), 2u);
    EXPECT_EQ(lektioner, (std::set<int>{2, 3}));

    EXPECT_EQ(Close(k, main), 0);
}

}  // namespace
