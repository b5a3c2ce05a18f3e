// The group names dialog in the program on the demo school, driven from outside: the kind's
// radio buttons, the automatic activity groups not editable, OK writes ini\group.ini and
// marks the names for export, "Annuller" changes nothing, and a read-only copy warns first.
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "resources/karv_res.h"
#include "support/ui/karvprocess.h"
#include "support/ui/screenshot.h"

namespace {

class GroupNamesDialogTest : public ProgramTest {
protected:
    std::string NavneFil() const { return data + "ini\\group.ini"; }
    HWND Aabn(const Karv& k, HWND main) const
    {
        PostMessageA(main, WM_COMMAND, IDM_GRUPPE_NAVNE, 0);
        return k.WaitBox(30000, "Grupper").hwnd;
    }
    static bool Luk(HWND dlg, int knap)
    {
        Karv::Answer(Box{dlg, "", ""}, knap);
        return WaitUntil([&] { return !IsWindow(dlg); }, 10000);
    }
    static std::string Felt(HWND dlg, int gruppe)
    {
        char t[64] = {};
        GetDlgItemTextA(dlg, IDC_GRUPPE_NAVN1 + gruppe - 1, t, sizeof t);
        return t;
    }
    static bool Aktiv(HWND dlg, int gruppe) { return IsWindowEnabled(GetDlgItem(dlg, IDC_GRUPPE_NAVN1 + gruppe - 1)); }
    static bool Valgt(HWND dlg, int id) { return SendDlgItemMessageA(dlg, id, BM_GETCHECK, 0, 0) == BST_CHECKED; }
    std::string Flag() const
    {
        char v[16] = {};
        GetPrivateProfileStringA("flag", "exportergrupper", "0", v, sizeof v, (data + "ini\\karv.ini").c_str());
        return v;
    }
};

TEST_F(GroupNamesDialogTest, RadiosFieldsOkAndCancel)
{
    MakeInstalledDemo();
    Karv k;
    HWND main = Open(k);
    ASSERT_TRUE(main);
    const std::string foer = LaesAll(NavneFil());
    ASSERT_NE(foer.find("M,7, 7 : Ikke navngivet\n"), std::string::npos) << foer;

    HWND dlg = Aabn(k, main);
    ASSERT_TRUE(dlg);
    EXPECT_TRUE(Valgt(dlg, IDC_GRUPPER_AKTI));
    EXPECT_EQ(Felt(dlg, 1), "Alle hold");
    EXPECT_EQ(Felt(dlg, 6), "Ikke navngivet");
    for (int g = 1; g <= 5; ++g) EXPECT_FALSE(Aktiv(dlg, g)) << g;
    EXPECT_TRUE(Aktiv(dlg, 6));
    SendDlgItemMessageA(dlg, IDC_GRUPPER_MEDA, BM_CLICK, 0, 0);
    EXPECT_TRUE(Valgt(dlg, IDC_GRUPPER_MEDA));
    EXPECT_TRUE(Aktiv(dlg, 1));
    EXPECT_EQ(Felt(dlg, 1), "Ikke navngivet");
    SetDlgItemTextA(dlg, IDC_GRUPPE_NAVN1 + 6, "Lærere");
    EXPECT_FALSE(GemWindowPng(dlg, "karv_group_names_dialog").empty());
    ASSERT_TRUE(Luk(dlg, IDOK));
    const std::string efter = LaesAll(NavneFil());
    EXPECT_NE(efter.find("M,7, 7 : Lærere\n"), std::string::npos) << efter;
    EXPECT_NE(efter.find("A,1, 1 : Alle hold\n"), std::string::npos);
    EXPECT_EQ(Flag(), "1");

    // "Annuller" leaves the names and the file as they were.
    dlg = Aabn(k, main);
    ASSERT_TRUE(dlg);
    SendDlgItemMessageA(dlg, IDC_GRUPPER_LOKA, BM_CLICK, 0, 0);
    SetDlgItemTextA(dlg, IDC_GRUPPE_NAVN1 + 2, "Sale");
    ASSERT_TRUE(Luk(dlg, IDCANCEL));
    EXPECT_EQ(LaesAll(NavneFil()), efter);
    dlg = Aabn(k, main);
    ASSERT_TRUE(dlg);
    SendDlgItemMessageA(dlg, IDC_GRUPPER_LOKA, BM_CLICK, 0, 0);
    EXPECT_EQ(Felt(dlg, 3), "Ikke navngivet");
    ASSERT_TRUE(Luk(dlg, IDCANCEL));
    EXPECT_EQ(Close(k, main), 0);
}

TEST_F(GroupNamesDialogTest, AReadOnlyCopyWarnsAndCancelClosesAtOnce)
{
    MakeInstalledDemo();
    Karv k;
    HWND main = Open(k, "-L");
    ASSERT_TRUE(main);
    PostMessageA(main, WM_COMMAND, IDM_GRUPPE_NAVNE, 0);
    Box b = k.WaitBox(30000, "Gruppenavne");
    ASSERT_TRUE(b.hwnd);
    EXPECT_EQ(b.text, "Rettelser i gruppenavne vil ikke blive gemt vedvarende, da skemaet er låst !");
    Karv::Answer(b, IDCANCEL);
    // The dialog ended before it showed: the main window is enabled again.
    EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(main); }, 10000));
    EXPECT_FALSE(k.FindTop("#32770", [](HWND h) { return Title(h) == "Grupper"; }));
    EXPECT_FALSE(Exists(NavneFil()));   // a read-only copy writes no names
    EXPECT_EQ(Close(k, main), 0);
}

}  // namespace
