// The shortcut popup over a table whose owner answers for each entry whether it applies: the
// rows it lists (every entry, or only those that apply), and the entry a chosen row delivers
// to the owner and writes into the table.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/keys.h"
#include "kit/ui/keys_win32.h"
#include "platform/messages.h"
#include "support/ui/testwnd.h"

namespace {

// The owner: the keys whose entries apply, and the keys delivered to it.
std::string gGaelder;
std::string gLeveret;

LRESULT CALLBACK EjerProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    const auto* k = reinterpret_cast<const KeyRec*>(lp);
    switch (msg) {
    case UM_SHORTCUT_QUERY: return gGaelder.find(char(k->Key)) != std::string::npos;
    case UM_SHORTCUT_KEY: gLeveret += char(k->Key); return 0;
    default: return DefWindowProcA(h, msg, wp, lp);
    }
}

KeyRec Tast(char key, const char* tekst) { return KeyRec{0, -1, 0, WM_KEYDOWN, key, 0, "", tekst}; }

// The popup of this process (another program's on the display is not ours).
HWND Popup()
{
    for (HWND h = FindWindowExA(nullptr, nullptr, "ShortCutWndClass", nullptr); h;
         h = FindWindowExA(nullptr, h, "ShortCutWndClass", nullptr)) {
        DWORD pid = 0;
        GetWindowThreadProcessId(h, &pid);
        if (pid == GetCurrentProcessId()) return h;
    }
    return nullptr;
}

// The popup's rows by key text, as its window text lists them ("key<TAB>description" lines).
std::string Raekker(HWND liste)
{
    char t[512] = "";
    GetWindowTextA(liste, t, sizeof t);
    std::string v;
    for (const char* p = t; *p; ++p)
        if (p == t || p[-1] == '\n') v += *p;
    return v;
}

TEST(ShortCutPopup, ListsEveryEntryOrOnlyThoseThatApplyAndDeliversTheChosenEntry)
{
    ASSERT_TRUE(RegisterTestClass("ShortCutWndClass", ShortCutWndProc, 0) ||
                GetLastError() == ERROR_CLASS_ALREADY_EXISTS);
    ASSERT_TRUE(RegisterTestClass("KitTestShortCutOwner", EjerProc, 0) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS);
    HWND ejer = CreateWindowExA(0, "KitTestShortCutOwner", "", WS_OVERLAPPEDWINDOW, 10, 10, 200, 100, nullptr,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(ejer);
    KeyRec taster[] = {Tast('A', "A"), Tast('B', "B"), Tast('C', "C"), Tast('D', "D"), KeyRec{}};
    struct Case {
        ShortCutRows rows;
        const char* gaelder;   // the entries that apply
        int ned;               // Down presses before Enter
        const char* raekker;   // the rows listed
        const char* leveret;   // the key delivered ("": none)
        int valgt;             // the entry written into the table (-1: untouched)
    } cases[] = {
        // Every entry, those that do not apply greyed: a greyed entry can still be chosen.
        {ShortCutRows::GreyNotApplying, "AC", 1, "ABCD", "B", 1},
        {ShortCutRows::GreyNotApplying, "", 3, "ABCD", "D", 3},
        // Only those that apply: the second row is the third entry, and so on.
        {ShortCutRows::OnlyApplying, "AC", 1, "AC", "C", 2},
        {ShortCutRows::OnlyApplying, "BD", 5, "BD", "D", 3},
        {ShortCutRows::OnlyApplying, "ABCD", 0, "ABCD", "A", 0},
        // Nothing applies: an empty list, and Enter chooses nothing.
        {ShortCutRows::OnlyApplying, "", 1, "", "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gaelder) + (c.rows == ShortCutRows::OnlyApplying ? " only" : " grey"));
        gGaelder = c.gaelder;
        gLeveret.clear();
        ShortCutTab tab{0xEE, taster, c.rows};
        CreateShortCut(GetModuleHandleA(nullptr), ejer, 50, 50, &tab);
        HWND liste = Popup();
        ASSERT_TRUE(liste);
        EXPECT_EQ(Raekker(liste), c.raekker);
        for (int i = 0; i < c.ned; ++i) SendMessageA(liste, WM_KEYDOWN, VK_DOWN, 0);
        SendMessageA(liste, WM_KEYDOWN, VK_RETURN, 0);
        EXPECT_FALSE(IsWindow(liste));
        EXPECT_EQ(gLeveret, c.leveret);
        EXPECT_EQ(int(tab.Valgt), c.valgt < 0 ? 0xEE : c.valgt);
    }
    DestroyWindow(ejer);
}

}  // namespace
