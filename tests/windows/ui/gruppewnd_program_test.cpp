// The grouping window in the real program on the demo school: a group sort button stores the
// field of the row layout's column with its index as the slot's sort field, as the field sort
// button of that column does; the choice is kept in ini\ValgtSwt.ini at the end of the run.
#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/messages.h"
#include "resources/karv_res.h"
#include "support/ui/skemavinduer.h"

namespace {

struct Knapper {
    int id;
    bool gruppe;   // among the 32 group buttons, else a field button
    HWND found;
};

int NyKnapper(HWND parent)
{
    int n = 0;
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        char cls[64] = {};
        GetClassNameA(c, cls, sizeof cls);
        if (lstrcmpA(cls, "NyButtonWndClass") == 0) ++n;
    }
    return n;
}

BOOL CALLBACK FindKnap(HWND h, LPARAM lp)
{
    auto* k = reinterpret_cast<Knapper*>(lp);
    char cls[64] = {};
    GetClassNameA(h, cls, sizeof cls);
    if (lstrcmpA(cls, "NyButtonWndClass") != 0 || GetDlgCtrlID(h) != k->id) return TRUE;
    if ((NyKnapper(GetParent(h)) >= 30) != k->gruppe) return TRUE;
    k->found = h;
    return FALSE;
}

HWND Knap(HWND w, int id, bool gruppe)
{
    Knapper k{id, gruppe, nullptr};
    EnumChildWindows(w, FindKnap, reinterpret_cast<LPARAM>(&k));
    return k.found;
}

// The stored sort field of slot 8 of the activities, as the end of the run wrote it ("" none).
std::string SortFelt(const std::string& data)
{
    std::istringstream in(LaesAll(data + "ini\\ValgtSwt.ini"));
    std::string linje;
    bool sort = false;
    while (std::getline(in, linje)) {
        if (!linje.empty() && linje.back() == '\r') linje.pop_back();
        if (!linje.empty() && linje[0] == '[') sort = linje == "[ObjSortFelt]";
        else if (sort && linje.rfind("8,K,", 0) == 0) return linje.substr(4);
    }
    return "";
}

class GruppeWndProgramTest : public ProgramTest {
protected:
    // A run that opens the activities' grouping window, presses button 1 of a kind and ends.
    std::string Tryk(bool gruppe)
    {
        Karv k;
        HWND main = Open(k);
        if (!main) return "<no start>";
        PostMessageA(main, WM_COMMAND, IDM_AKTI_GRUPPERING, 0);
        HWND w = VentKlasseVindue(main, "GruppeWndClass");
        EXPECT_TRUE(w);
        HWND knap = w ? Knap(w, 1, gruppe) : nullptr;
        EXPECT_TRUE(knap) << gruppe;
        if (knap) {
            Spoerg(knap, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
            Spoerg(knap, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
            Karv::Idle(main);
        }
        EXPECT_EQ(Close(k, main, 60000), 0);
        return SortFelt(data);
    }
};

TEST_F(GruppeWndProgramTest, AGroupButtonStoresTheFieldOfItsColumnAsTheSortField)
{
    MakeInstalledDemo();
    const std::string fil = data + "ini\\ValgtSwt.ini";
    const bool fandtes = Exists(fil);
    const std::string indhold = fandtes ? LaesAll(fil) : "";
    const std::string foer = SortFelt(data);
    // The field sort button of column 1 stores its field.
    const std::string felt = Tryk(false);
    ASSERT_FALSE(felt.empty());
    ASSERT_NE(felt, foer);
    // Back to the first choices, then the group button with the same index stores the same.
    DeleteFileA(fil.c_str());
    if (fandtes) {
        std::ofstream ud(fil, std::ios::binary);
        ud << indhold;
    }
    ASSERT_EQ(SortFelt(data), foer);
    EXPECT_EQ(Tryk(true), felt);
}

}  // namespace
