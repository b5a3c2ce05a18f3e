// The selection window as a real window in a test owner that records every message it gets:
// real keys and clicks choose, withdraw, move and close; the owner's messages fill the marks,
// set the count, change the month; a student list closes on Enter without a word.
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/keys.h"
#include "kit/switchfield.h"
#include "kit/ui/fonts.h"
#include "kit/ui/keys_win32.h"
#include "kit/ui/paint.h"
#include "platform/messages.h"
#include "shell/settings.h"
#include "shell/ui/frontend_win32.h"
#include "shell/ui/mainwnd.h"
#include "store/period.h"
#include "store/rules_fixture.h"
#include "store/sidelogs.h"
#include "support/temp_dir.h"
#include "support/ui/screenshot.h"
#include "support/ui/testwnd.h"
#include "support/ui/wait.h"
#include "windows/ui/valgwnd.h"

namespace {

struct Msg {
    UINT msg;
    WPARAM wp;
    LPARAM lp;
    bool operator==(const Msg& o) const { return msg == o.msg && wp == o.wp && lp == o.lp; }
};
std::vector<Msg> gOwner;  // what the owner was told
std::optional<TestWndServices> gServices;

LRESULT CALLBACK OwnerProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg >= UM_VALG_MARKS && msg <= UM_VALG_CLOSING) {
        gOwner.push_back({msg, wp, lp});
        return 0;
    }
    return DefWindowProcA(wnd, msg, wp, lp);
}


class ValgWindow : public RulesTest {
protected:
    static void SetUpTestSuite() { gServices.emplace(); }
    static void TearDownTestSuite() { gServices.reset(); }
    void SetUp() override
    {
        RulesTest::SetUp();
        inst = GetModuleHandleA(nullptr);
        for (auto [navn, proc] : {std::make_pair("ValgWndClass", ValgWndProc), std::make_pair("KarvValgEjer", OwnerProc)})
            ASSERT_TRUE(RegisterTestClass(navn, proc, CS_OWNDC | CS_DBLCLKS) ||
                        GetLastError() == ERROR_CLASS_ALREADY_EXISTS)
                << navn;
        InstallWin32FrontEnd();
        InstallTestWndClasses();
        CreateProgramPalette();
        LoadPrivateFonts();
        // Row layouts: the activity's name and type; the students' surname.
        SwtAddField(0, kValgRowSlot, 'K', SwtField{0, 2, 1, 0, 0, 12, 2, 1, 0, 0, nullptr});
        SwtAddField(0, kValgRowSlot, 'K', SwtField{0, 2, 5, 0, 0, 6, 2, 1, 0, 0, nullptr});
        SwtAddField(0, kValgHeaderSlot, 'K', SwtField{0, 2, 1, 0, 0, 12, 2, 0, 0, 0, nullptr});
        SwtAddField(0, kElevRowSlot, '!', SwtField{0, 2, 3, 0, 0, 14, 2, 1, 0, 0, nullptr});
        SwtAddField(0, kElevSammenfaldHeaderSlot, 'K', SwtField{0, 2, 1, 0, 0, 8, 2, 0, 0, 0, nullptr});
        SwtAddField(1, kElevSammenfaldHeaderSlot, 'K', SwtField{0, 2, 1, 0, 0, 8, 2, 0, 0, 0, nullptr});
        owner = CreateWindowExA(0, "KarvValgEjer", "Ejer", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 30, 30, 520, 420, nullptr,
                                nullptr, inst, nullptr);
        ASSERT_TRUE(owner);
        gHwndMain = gHwndDesktop = owner;
        SetCurrentDate(20241016);
        gOwner.clear();
    }
    void TearDown() override
    {
        DestroyWindow(owner);
        SwtFreeAll();
        RulesTest::TearDown();
    }
    uint32_t Akti(const char* navn, uint32_t gruppe = 0x20, uint32_t fra = 20240801, uint32_t til = 20250731)
    {
        return Add("akti", {{"id", ++ids}, {"Aktivitet", navn}, {"Type", "OVAK"}, {"Fradato", fra}, {"Tildato", til},
                            {"Gruppe", gruppe}});
    }
    static bool Key(WORD vk) { return SendKey(vk, false) && SendKey(vk, true); }
    bool Told(const std::vector<Msg>& want)
    {
        const bool ok = WaitUntil([&] { return gOwner.size() >= want.size(); }, 3000);
        EXPECT_EQ(gOwner.size(), want.size());
        for (size_t i = 0; i < std::min(want.size(), gOwner.size()); ++i) {
            EXPECT_EQ(gOwner[i].msg, want[i].msg) << i;
            EXPECT_EQ(gOwner[i].wp, want[i].wp) << i;
            EXPECT_EQ(gOwner[i].lp, want[i].lp) << i;
        }
        gOwner.clear();
        return ok;
    }
    // A point in row n of the list's grid pane (the largest of its panes).
    static POINT RowPoint(HWND valg, uint32_t row)
    {
        struct Find {
            HWND parent;
            HWND best = nullptr;
            LONG area = 0;
        } f{valg};
        EnumChildWindows(
            valg,
            [](HWND c, LPARAM lp) -> BOOL {
                auto* f = reinterpret_cast<Find*>(lp);
                RECT r;
                GetClientRect(c, &r);
                if (GetParent(c) == f->parent && r.right * r.bottom > f->area) {
                    f->area = r.right * r.bottom;
                    f->best = c;
                }
                return TRUE;
            },
            LPARAM(&f));
        POINT p{20, LONG(12 * (row - 1) + 5)};
        ClientToScreen(f.best, &p);
        return p;
    }

    HINSTANCE inst = nullptr;
    HWND owner = nullptr;
    MainHandlesScope handles_;
    uint32_t ids = 100;
};

TEST_F(ValgWindow, KeysAndClicksTellTheOwner)
{
    const uint32_t dansk = Akti("Dansk"), bio = Akti("Biologi"), mat = Akti("Matematik"), eng = Akti("Engelsk");
    const uint32_t tre = Akti("Gruppe tre", 0x08);
    const uint32_t januar = Akti("Januar", 0x20, 20250101, 20250131);
    SetForegroundWindow(owner);
    HWND valg = CreateValg(false, inst, owner, 'K', 10, 10, 500, 390, 2, nullptr, 0);
    ASSERT_TRUE(valg);
    ValgState* v = ValgStateOf(valg);
    ASSERT_TRUE(v);
    EXPECT_TRUE(WaitUntil([&] { return GetFocus() == valg; }));
    EXPECT_EQ(v->ObjAntal(), 4u);
    EXPECT_EQ(v->CurrentRec(), dansk);
    // The owner marks what is chosen and what must not be.
    auto* marks = reinterpret_cast<uint8_t*>(SendMessageA(valg, UM_VALG_MARKS, 0, 0));
    ASSERT_TRUE(marks);
    marks[dansk] = kValgChosen;
    marks[bio] = 0x02;
    SendMessageA(valg, UM_VALG_SET_COUNT, 1, 0);
    gOwner.clear();

    const WPARAM K = 'K';
    ASSERT_TRUE(Key(VK_DOWN));
    Told({{UM_VALG_CURRENT, K, LPARAM(bio)}});
    ASSERT_TRUE(Key(VK_SPACE));  // blocked
    ASSERT_TRUE(Key(VK_DOWN));
    ASSERT_TRUE(Key(VK_SPACE));
    Told({{UM_VALG_CURRENT, K, LPARAM(mat)}, {UM_VALG_ADD, K, LPARAM(mat)}});
    ASSERT_TRUE(Key(VK_DOWN));
    ASSERT_TRUE(Key(VK_INSERT));  // two chosen: the maximum
    ASSERT_TRUE(Key(VK_DELETE));  // not chosen
    ASSERT_TRUE(Key(VK_UP));
    ASSERT_TRUE(Key(VK_DELETE));
    Told({{UM_VALG_CURRENT, K, LPARAM(eng)}, {UM_VALG_CURRENT, K, LPARAM(mat)}, {UM_VALG_REMOVE, K, LPARAM(mat)}});
    ASSERT_TRUE(ClickAt(RowPoint(valg, 4)));
    Told({{UM_VALG_CURRENT, K, LPARAM(eng)}});
    ASSERT_TRUE(Key(VK_SPACE));
    Told({{UM_VALG_ADD, K, LPARAM(eng)}});
    PumpMessages();
    EXPECT_FALSE(GemWindowPng(valg, "selection_chosen_blocked").empty());

    // Ctrl with a group number selects that group when Ctrl is released.
    ASSERT_TRUE(SendInputAndWait({KeyEvent(VK_CONTROL, false), KeyEvent('3', false), KeyEvent('3', true),
                                  KeyEvent(VK_CONTROL, true)}));
    EXPECT_TRUE(WaitUntil([&] { return v->ObjAntal() == 1 && v->CurrentRec() == tre; }));
    // The owner's month: group 5 again, the activities of January 2025.
    SendMessageA(valg, UM_VALG_MONTH, 0, 202501);
    EXPECT_EQ(v->ObjAntal(), 5u);
    EXPECT_EQ(v->objTab.back(), januar);
    EXPECT_EQ(SendMessageA(valg, UM_VALG_GET_CURRENT, 0, 0), LPARAM(v->CurrentRec()));
    gOwner.clear();

    // Escape withdraws both choices and closes; the focus goes back.
    const LPARAM cur = LPARAM(v->CurrentRec());
    ASSERT_TRUE(SendKey(VK_ESCAPE, false));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(valg); }));
    ASSERT_GE(gOwner.size(), 2u);
    EXPECT_EQ(gOwner[0].msg, UINT(UM_VALG_CLEAR));
    EXPECT_EQ(gOwner[0].lp, cur);
    EXPECT_EQ(gOwner[1].msg, UINT(UM_VALG_CLOSING));
    EXPECT_EQ(gOwner[1].wp, 27u);
    SendKey(VK_ESCAPE, true);
}

TEST_F(ValgWindow, SharedStudentsListClosesOnEnterWithoutAWord)
{
    const uint32_t a = Akti("1a Fysik"), b = Akti("1b Kemi");
    for (const char* navn : {"Hansen", "Jensen", "Nielsen"}) {
        const uint32_t p = Add("pers", {{"id", ++ids}, {"Efternavn", navn}}, 30);
        Add("akpl", {{"pers_id", p}, {"akti_id", a}, {"Startdato", 20240801u}, {"Slutdato", 20250731u}}, 30);
        if (navn[0] != 'J')
            Add("akpl", {{"pers_id", p}, {"akti_id", b}, {"Startdato", 20241001u}, {"Slutdato", 20241231u}}, 30);
    }
    SetForegroundWindow(owner);
    HWND liste = CreateValg(true, inst, owner, '!', 10, 10, 500, 390, 0, ElevSammenfaldValgListe(b, a), 0);
    ASSERT_TRUE(liste);
    EXPECT_EQ(ValgStateOf(liste)->ObjAntal(), 2u);
    PumpMessages();
    EXPECT_FALSE(GemWindowPng(liste, "selection_shared_students").empty());
    EXPECT_TRUE(WaitUntil([&] { return GetFocus() == liste; }));
    ASSERT_TRUE(Key(VK_SPACE));
    ASSERT_TRUE(SendKey(VK_RETURN, false));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(liste); }));
    SendKey(VK_RETURN, true);
    EXPECT_TRUE(gOwner.empty());

    // The schedule's overlap list keeps its rows in the order given, without choices.
    HWND skema = OpenSkemaElevSammenfald(owner, {0, 3, 1}, {0, b, a}, a, b);
    ASSERT_TRUE(skema);
    const ValgState* v = ValgStateOf(skema);
    EXPECT_EQ(std::vector<uint32_t>(v->objTab.begin() + 1, v->objTab.end()), (std::vector<uint32_t>{3, 1}));
    EXPECT_EQ(v->rowSlot, kValgUnsortedSlot);
    EXPECT_EQ(v->maxValg, 0);
    SendMessageA(skema, UM_SWT_SELECT, 100, 0);
    EXPECT_EQ(v->objTab[1], 3u) << "not sorted";
    DestroyWindow(skema);
}

TEST_F(ValgWindow, ShortcutListKeyTraceAndMarkLayout)
{
    ASSERT_TRUE(RegisterTestClass("ShortCutWndClass", ShortCutWndProc, 0) ||
                GetLastError() == ERROR_CLASS_ALREADY_EXISTS);
    const uint32_t dansk = Akti("Dansk");
    Akti("Biologi");
    SetForegroundWindow(owner);
    HWND valg = CreateValg(false, inst, owner, 'K', 10, 10, 500, 390, 2, nullptr, 0);
    ASSERT_TRUE(valg);
    const LRESULT plainWidth = SendMessageA(valg, UM_PREF_WIDTH, 2000, 0);
    const WPARAM K = 'K';
    ASSERT_TRUE(WaitUntil([&] { return GetFocus() == valg; }));

    // The list's probe: nothing chosen yet, so Space and Insert apply and Delete does not.
    const auto probe = [&](int vk, int ctrl) {
        KeyRec k{0, ctrl, 0, WM_KEYDOWN, vk, 0, nullptr, ""};
        return SendMessageA(valg, UM_SHORTCUT_QUERY, 0, LPARAM(&k));
    };
    EXPECT_EQ(probe(VK_SPACE, 0), 1);
    EXPECT_EQ(probe(VK_INSERT, 0), 1);
    EXPECT_EQ(probe(VK_DELETE, 0), 0);
    EXPECT_EQ(probe(VK_F4, -1), 1);

    // With the key trace on, a key typed into the window is written to it.
    // (in a folder of this test's own: no other test running beside it writes there)
    const TempDir dir;
    const std::string trace = dir.File("karv_valg_tast.log");
    gTastLog = 1;
    OpenTrace(trace);
    ASSERT_TRUE(Key(VK_SPACE));
    Told({{UM_VALG_ADD, K, LPARAM(dansk)}});
    CloseTrace();
    std::stringstream text;
    text << std::ifstream(trace).rdbuf();
    std::remove(trace.c_str());
    EXPECT_NE(text.str().find("Tast: "), std::string::npos) << text.str();
    EXPECT_EQ(probe(VK_DELETE, 0), 1);

    // The right button opens the activities' list; its third entry withdraws the choice.
    const auto openList = [&] {
        SendMessageA(valg, WM_RBUTTONDOWN, 0, 0);
        HWND list = nullptr;
        EXPECT_TRUE(WaitUntil([&] { return (list = FindWindowA("ShortCutWndClass", nullptr)) != nullptr; }));
        gOwner.clear();
        return list;
    };
    const auto choose = [&](HWND list, int entry) {
        for (int i = 1; i < entry; ++i) SendMessageA(list, WM_KEYDOWN, VK_DOWN, 0);
        SendMessageA(list, WM_KEYDOWN, VK_RETURN, 0);
    };
    HWND list = openList();
    ASSERT_TRUE(list);
    char title[1024] = "";
    GetWindowTextA(list, title, sizeof title);
    EXPECT_EQ(std::string(title).rfind("<Mellemrum>\tVælg / fravælg aktiviteten.\n<Insert>\t", 0), 0u) << title;
    EXPECT_NE(std::string(title).find("<Ctrl> + <F4>\tLuk fokus vindue."), std::string::npos) << title;
    choose(list, 3);
    Told({{UM_VALG_REMOVE, K, LPARAM(dansk)}});
    EXPECT_FALSE(IsWindow(list));

    // Ctrl+F4 chosen in the list closes the window as Escape does.
    list = openList();
    ASSERT_TRUE(list);
    choose(list, 7);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(valg); }));
    Told({{UM_VALG_CLOSING, 27, 0}});

    // A mark layout in the layout file gives the mark column its width.
    SwtAddField(0, kValgMarkSlot, 'K', SwtField{0, 2, 1, 0, 0, 3, 2, 1, 0, 0, nullptr});
    valg = CreateValg(false, inst, owner, 'K', 10, 10, 500, 390, 2, nullptr, 0);
    ASSERT_TRUE(valg);
    EXPECT_EQ(SendMessageA(valg, UM_PREF_WIDTH, 2000, 0),
              plainWidth - kValgMarkFallbackWidth + SwtTotalWidth('K', kValgMarkSlot, 0));
    // A second row layout chosen: the window (with its own caption here) takes its width.
    SwtAddField(1, kValgRowSlot, 'K', SwtField{0, 2, 1, 0, 0, 30, 2, 1, 0, 0, nullptr});
    SendMessageA(valg, UM_SWT_SELECT, 201, 0);
    EXPECT_EQ(SwtActiveSwitch(kValgRowSlot, 'K'), 1);
    RECT owned, r;
    GetClientRect(owner, &owned);
    GetWindowRect(valg, &r);
    EXPECT_EQ(r.right - r.left, SendMessageA(valg, UM_PREF_WIDTH, WPARAM(owned.right), 0));
    EXPECT_GT(r.right - r.left, plainWidth);
    UpdateWindow(valg);
    PumpMessages();
    DestroyWindow(valg);
}

}  // namespace
