// The installation settings sheet, the version dialog and the error list in the real program,
// driven from outside as a user would: pages switched, fields typed, OK and Cancel pressed.
// (Another process cannot read the program's menu under Wine: the menu entries the sheet adds
// and removes are checked on the real main window in mainwnd_test.cpp.)
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/system.h"
#include "resources/karv_res.h"
#include "shell/aboutinfo.h"
#include "support/temp_dir.h"
#include "support/ui/karvprocess.h"
#include "support/ui/screenshot.h"

namespace {

const char* const kArk = "Installationsoplysninger";

// The sheet as the program shows it.
class Ark {
public:
    explicit Ark(HWND h) : h_(h) {}
    HWND Hwnd() const { return h_; }
    HWND Side() const { return reinterpret_cast<HWND>(SendMessageA(h_, PSM_GETCURRENTPAGEHWND, 0, 0)); }
    // The page shown holds this control.
    bool Viser(int kontrol) const { return GetDlgItem(Side(), kontrol) != nullptr; }
    // Another page is asked for; the page shown may refuse (and show a box meanwhile).
    void Skift(int indeks) const { PostMessageA(h_, PSM_SETCURSEL, static_cast<WPARAM>(indeks), 0); }
    bool VentPaa(int kontrol) const
    {
        return WaitUntil([&] { return Viser(kontrol); }, 10000);
    }
    void Saet(int kontrol, const char* tekst) const { SendDlgItemMessageA(Side(), kontrol, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(tekst)); }
    std::string Tekst(int kontrol) const
    {
        char b[256] = {};
        SendDlgItemMessageA(Side(), kontrol, WM_GETTEXT, sizeof b, reinterpret_cast<LPARAM>(b));
        return b;
    }
    void Kryds(int kontrol, bool paa) const { SendDlgItemMessageA(Side(), kontrol, BM_SETCHECK, paa ? BST_CHECKED : BST_UNCHECKED, 0); }
    bool Krydset(int kontrol) const { return SendDlgItemMessageA(Side(), kontrol, BM_GETCHECK, 0, 0) == BST_CHECKED; }
    void Tryk(int knap) const
    {
        PostMessageA(h_, WM_COMMAND, MAKEWPARAM(knap, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(h_, knap)));
    }
    bool Lukket() const
    {
        return WaitUntil([&] { return !IsWindow(h_); }, 30000);
    }

private:
    HWND h_;
};

// The window that has the keyboard focus in the thread of w.
HWND FokusHos(HWND w)
{
    GUITHREADINFO gti{};
    gti.cbSize = sizeof gti;
    return GetGUIThreadInfo(GetWindowThreadProcessId(w, nullptr), &gti) ? gti.hwndFocus : nullptr;
}

class InstallSheetProgramTest : public ProgramTest {
protected:
    void Start(Karv& k)
    {
        main_ = Open(k);
        ASSERT_TRUE(main_);
    }
    Ark Aabn(Karv& k)
    {
        PostMessageA(main_, WM_COMMAND, IDM_INSTALLATION, 0);
        HWND h = Karv::WaitFor([&] { return k.FindTop("#32770", [](HWND w) { return Title(w) == kArk; }); }, 30000);
        EXPECT_TRUE(h);
        return Ark(h);
    }
    std::string Ini() const { return LaesAll(data + "ini\\karv.ini"); }
    std::string IniValue(const char* s, const char* k) const
    {
        char b[256] = {};
        GetPrivateProfileStringA(s, k, "<ingen>", b, sizeof b, (data + "ini\\karv.ini").c_str());
        return b;
    }
    void Luk(Karv& k)
    {
        EXPECT_EQ(Close(k, main_), 0);
    }
    HWND main_ = nullptr;
};

TEST_F(InstallSheetProgramTest, ARefusedPageKeepsTheFocus_OkWithoutSchoolNumberMovesToServer_TheImportFlagFollows)
{
    MakeDemo();
    Karv k;
    Start(k);
    Ark ark = Aabn(k);
    ASSERT_TRUE(ark.Hwnd());
    ASSERT_TRUE(ark.VentPaa(IDC_INST_INSNR));
    EXPECT_EQ(ark.Tekst(IDC_INST_INSNR), "7");

    // "Periode": a start date before 1990 is refused and the field keeps the focus.
    ark.Skift(2);
    ASSERT_TRUE(ark.VentPaa(IDC_INST_FRADATO));
    ASSERT_TRUE(Karv::WaitPainted(ark.Hwnd()));
    GemWindowPng(ark.Hwnd(), "karv_installation_periode");
    ark.Saet(IDC_INST_FRADATO, "19891231");
    ark.Skift(3);
    Box b = k.WaitBox(30000, "Fejl");
    ASSERT_TRUE(b.hwnd);
    EXPECT_EQ(b.text, "Startdato skal ligge mellem 19900101 og 20991231.");
    Karv::Answer(b, IDOK);
    ASSERT_TRUE(Karv::WaitFor([&] { return FokusHos(ark.Hwnd()) == GetDlgItem(ark.Side(), IDC_INST_FRADATO) ? ark.Hwnd() : nullptr; }, 10000));
    EXPECT_TRUE(ark.Viser(IDC_INST_FRADATO));
    const DWORD valgt = static_cast<DWORD>(SendDlgItemMessageA(ark.Side(), IDC_INST_FRADATO, EM_GETSEL, 0, 0));
    EXPECT_EQ(LOWORD(valgt), 0);
    EXPECT_EQ(HIWORD(valgt), 8);
    ark.Saet(IDC_INST_FRADATO, IniValue("global", "fradato").c_str());

    // OK without a school number shows "Server" and the sheet stays.
    ark.Tryk(IDOK);
    ASSERT_TRUE(ark.VentPaa(IDC_INST_SKOLENR));
    EXPECT_TRUE(IsWindow(ark.Hwnd()));
    EXPECT_EQ(IniValue("global", "skolenr"), "<ingen>");

    // With the number and "Extern post import" ticked, OK writes both.
    ark.Saet(IDC_INST_SKOLENR, "280012");
    ark.Skift(4);
    ASSERT_TRUE(ark.VentPaa(IDC_INST_EXTPOST));
    ark.Kryds(IDC_INST_EXTPOST, true);
    ark.Tryk(IDOK);
    ASSERT_TRUE(ark.Lukket());
    ASSERT_TRUE(Karv::Idle(main_));
    EXPECT_EQ(IniValue("global", "skolenr"), "280012");
    EXPECT_EQ(IniValue("flag", "extpostimport"), "ja");

    // Cleared, the flag goes off.
    ark = Aabn(k);
    ark.Skift(4);
    ASSERT_TRUE(ark.VentPaa(IDC_INST_EXTPOST));
    EXPECT_TRUE(ark.Krydset(IDC_INST_EXTPOST));
    ark.Kryds(IDC_INST_EXTPOST, false);
    ark.Tryk(IDOK);
    ASSERT_TRUE(ark.Lukket());
    ASSERT_TRUE(Karv::Idle(main_));
    EXPECT_EQ(IniValue("flag", "extpostimport"), "nej");
    Luk(k);
}

TEST_F(InstallSheetProgramTest, CancelAfterANewNumberAndEditionKeepsTheOldOnes)
{
    MakeDemo();
    // The menu set-up fills an empty web address into karv.ini in the background; with one
    // given, nothing but the sheet could write the file while it is open.
    WritePrivateProfileStringA("kontakt", "tornelplus", "https://www.karv-skema.dk/", (data + "ini\\karv.ini").c_str());
    Karv k;
    Start(k);
    const std::string ini = Ini();
    Ark ark = Aabn(k);
    ASSERT_TRUE(ark.VentPaa(IDC_INST_INSNR));
    ark.Saet(IDC_INST_INSNR, "12");
    ark.Kryds(IDC_INST_SUPERKARV, true);
    ark.Skift(1);
    // The demo's own events make the edition's question come first.
    Box q = k.WaitBox(30000, "Fejl");
    ASSERT_TRUE(q.hwnd);
    EXPECT_NE(q.text.find("SuperKarv-installation"), std::string::npos) << q.text;
    Karv::Answer(q, IDOK);
    ASSERT_TRUE(ark.VentPaa(IDC_INST_SKOLENR));
    ark.Tryk(IDCANCEL);
    ASSERT_TRUE(ark.Lukket());
    ASSERT_TRUE(Karv::Idle(main_));
    EXPECT_EQ(Ini(), ini);
    EXPECT_EQ(Title(main_), "7 - KARV-skema");

    // The sheet shows the number and edition the program has.
    ark = Aabn(k);
    ASSERT_TRUE(ark.VentPaa(IDC_INST_INSNR));
    EXPECT_EQ(ark.Tekst(IDC_INST_INSNR), "7");
    EXPECT_FALSE(ark.Krydset(IDC_INST_SUPERKARV));
    ark.Tryk(IDCANCEL);
    ASSERT_TRUE(ark.Lukket());
    Luk(k);
    // The run's line is completed for installation 7 and no other.
    const std::string log = LaesAll(prog + "START.LOG");
    EXPECT_EQ(log.rfind("07,", 0), 0u) << log;
    EXPECT_EQ(log.find("\r\n"), log.size() - 2) << log;
    EXPECT_EQ(log.substr(log.size() - 3), ";\r\n");
}

TEST_F(InstallSheetProgramTest, AStartWithoutInstallationNumberOpensTheSheet)
{
    MakeDemo();
    WritePrivateProfileStringA("global", "insnr", "0", (data + "ini\\karv.ini").c_str());
    Karv k;
    ASSERT_TRUE(k.Start(Args()));
    main_ = k.WaitMain();
    ASSERT_TRUE(main_);
    HWND h = Karv::WaitFor([&] { return k.FindTop("#32770", [](HWND w) { return Title(w) == kArk; }); }, 60000);
    ASSERT_TRUE(h);
    Ark ark(h);
    ASSERT_TRUE(ark.VentPaa(IDC_INST_INSNR));
    EXPECT_EQ(ark.Tekst(IDC_INST_INSNR), "0");
    EXPECT_EQ(GetWindow(h, GW_OWNER), main_) << "modal over the main window";
    ark.Tryk(IDCANCEL);
    ASSERT_TRUE(ark.Lukket());
    ASSERT_TRUE(Karv::Idle(main_));
    Luk(k);
}

TEST_F(InstallSheetProgramTest, TheVersionDialogShowsTheProgramsVersion_TheErrorListItsFile)
{
    MakeDemo();
    Karv k;
    Start(k);

    PostMessageA(main_, WM_COMMAND, IDM_OM, 0);
    Box v = k.WaitBox(30000, "Version info for KARV-skema");
    ASSERT_TRUE(v.hwnd);
    ASSERT_TRUE(Karv::Idle(main_));
    SetForegroundWindow(v.hwnd);
    ASSERT_TRUE(Karv::WaitPainted(v.hwnd));
    GemWindowPng(v.hwnd, "karv_version_dialog");

    // The line "Version: <FileVersion of karv.exe>" is painted at x 84, one line under the
    // product line: drawn here the same way, the pixels agree.
    const VersionInfo info = LaesVersionInfo(KarvExe());
    ASSERT_FALSE(info.FilVersion.empty());
    const std::string linje = VersionLinje(info);
    HDC skaerm = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(skaerm);
    HGDIOBJ font = SelectObject(mem, GetStockObject(ANSI_FIXED_FONT));
    TEXTMETRICA tm{};
    GetTextMetricsA(mem, &tm);
    SIZE sz{};
    GetTextExtentPoint32A(mem, linje.c_str(), static_cast<int>(linje.size()), &sz);
    HBITMAP bmp = CreateCompatibleBitmap(skaerm, sz.cx, sz.cy);
    HGDIOBJ gl = SelectObject(mem, bmp);
    // Text pixels only: the background is the dialog's.
    const COLORREF tekstFarve = GetSysColor(COLOR_WINDOWTEXT);
    const auto tekstpunkter = [&] {
        std::vector<bool> v;
        for (int y = 0; y < sz.cy; ++y)
            for (int x = 0; x < sz.cx; ++x) v.push_back(GetPixel(mem, x, y) == tekstFarve);
        return v;
    };
    RECT alt{0, 0, sz.cx, sz.cy};
    FillRect(mem, &alt, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(mem, TRANSPARENT);
    SetTextColor(mem, tekstFarve);
    TextOutA(mem, 0, 0, linje.c_str(), static_cast<int>(linje.size()));
    const std::vector<bool> tegnet = tekstpunkter();
    // The screen is read until it shows the line: the program's painting reaches the display a
    // moment after its window has no part left to paint.
    POINT o{84, 10 + tm.tmHeight};
    ClientToScreen(v.hwnd, &o);
    std::vector<bool> vist;
    const bool ens = WaitUntil(
        [&] {
            BitBlt(mem, 0, 0, sz.cx, sz.cy, skaerm, o.x, o.y, SRCCOPY);
            vist = tekstpunkter();
            return vist == tegnet;
        },
        10000);
    SelectObject(mem, gl);
    SelectObject(mem, font);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, skaerm);
    EXPECT_GT(std::count(tegnet.begin(), tegnet.end(), true), 0);
    EXPECT_TRUE(ens) << linje << ": " << std::count(vist.begin(), vist.end(), true) << " text pixels on the screen, "
                     << std::count(tegnet.begin(), tegnet.end(), true) << " drawn";
    Karv::Answer(v, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(v.hwnd); }, 10000));

    // The error list: the lines of log\error.log, a long one in two.
    const std::string lang(90, 'x');
    SkrivFileBytes(data + "log\\error.log", "Fejl 1\r\n" + lang + "\r\nFejl 3\r\n");
    PostMessageA(main_, WM_COMMAND, IDM_FEJLLISTE, 0);
    Box liste = k.WaitBox(30000, "Fejl-Liste");
    ASSERT_TRUE(liste.hwnd);
    HWND lb = GetDlgItem(liste.hwnd, IDC_FEJLLISTE_LISTE);
    ASSERT_EQ(SendMessageA(lb, LB_GETCOUNT, 0, 0), 4);
    // Read as wide text: that is how the text crosses from the program to this process.
    const auto linjeTekst = [lb](int i) {
        wchar_t t[128] = {};
        SendMessageW(lb, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t));
        return std::string(t, t + wcslen(t));
    };
    EXPECT_EQ(linjeTekst(1), lang.substr(0, 79));
    EXPECT_EQ(linjeTekst(2), lang.substr(79));
    EXPECT_EQ(linjeTekst(3), "Fejl 3");
    Karv::Answer(liste, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(liste.hwnd); }, 10000));

    // Without the file: the message, and no list.
    DeleteFileA((data + "log\\error.log").c_str());
    PostMessageA(main_, WM_COMMAND, IDM_FEJLLISTE, 0);
    Box mangler = k.WaitBox(30000, "Fejl meddelelse");
    ASSERT_TRUE(mangler.hwnd);
    EXPECT_EQ(mangler.text, kFejllisteMangler);
    EXPECT_FALSE(k.FindTop("#32770", [](HWND w) { return Title(w) == "Fejl-Liste"; }));
    Karv::Answer(mangler, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(mangler.hwnd); }, 10000));
    ASSERT_TRUE(Karv::Idle(main_));
    EXPECT_FALSE(k.FindTop("#32770", [](HWND w) { return Title(w) == "Fejl-Liste"; }));
    Luk(k);
}

}  // namespace
