// The real program under test: karv.exe is started on a data folder, its windows are found
// by class name, its message boxes are read and answered from outside, and it is closed as
// a user would close it.
#include <windows.h>
#include <commctrl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/messages.h"
#include "resources/karv_res.h"
#include "kit/ui/kit_ui_util.h"
#include "support/temp_dir.h"
#include "support/ui/karvprocess.h"
#include "support/ui/screenshot.h"
#include "support/ui/wait.h"

namespace fs = std::filesystem;

namespace {

// Every file under a folder (relative name -> bytes), leaving out the given sub-folders.
std::map<std::string, std::string> Snapshot(const std::string& dir, const std::vector<std::string>& skip = {})
{
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (!e.is_regular_file()) continue;
        std::string rel = fs::relative(e.path(), dir).string();
        bool skipped = false;
        for (const std::string& s : skip) skipped = skipped || rel.rfind(s, 0) == 0;
        if (!skipped) out[rel] = LaesFileBytes(e.path().string());
    }
    return out;
}

// A pane of the main window's status bar, by its class.
HWND Pane(HWND main, const char* cls) { return FindWindowExA(main, nullptr, cls, nullptr); }

// Pixels of a colour in a window as it shows on the screen.
int ScreenPixels(HWND w, COLORREF c)
{
    RECT r;
    GetWindowRect(w, &r);
    Canvas canvas(r.right - r.left, r.bottom - r.top);
    HDC screen = GetDC(nullptr);
    canvas.CopyFrom(screen, r.left, r.top);
    ReleaseDC(nullptr, screen);
    return canvas.Count(0, 0, r.right - r.left, r.bottom - r.top, c);
}

// The status bar's text pane lies along the bottom of the main window's client area.
bool StatusBarAtBottom(HWND main, HWND text)
{
    RECT c, t;
    GetClientRect(main, &c);
    MapWindowPoints(main, nullptr, reinterpret_cast<POINT*>(&c), 2);
    GetWindowRect(text, &t);
    return t.bottom == c.bottom && t.left == c.left;
}

// Where the main window's client area and the status text pane lie on the screen, for a
// failure's message.
std::string PlacesOf(HWND main, HWND text)
{
    RECT c, t;
    GetClientRect(main, &c);
    MapWindowPoints(main, nullptr, reinterpret_cast<POINT*>(&c), 2);
    GetWindowRect(text, &t);
    char b[160];
    std::snprintf(b, sizeof b, "client (%ld,%ld)-(%ld,%ld), text pane (%ld,%ld)-(%ld,%ld)", c.left, c.top, c.right,
                  c.bottom, t.left, t.top, t.right, t.bottom);
    return b;
}

// The palette's error colour (entry 16 of the delivered karv.pal).
constexpr COLORREF kRoed = RGB(220, 0, 0);

TEST_F(ProgramTest, AnEmptyFolderEndsWithTheMissingSettingsMessage)
{
    Karv k;
    ASSERT_TRUE(k.Start(Args()));
    Box b = k.WaitBox();
    ASSERT_TRUE(b.hwnd);
    EXPECT_EQ(b.caption, "Fejl");
    EXPECT_EQ(b.text, "Filen " + data + "ini\\karv.ini - ikke fundet!");
    Karv::Answer(b, IDOK);
    EXPECT_EQ(k.WaitExit(), 1);
    EXPECT_TRUE(Exists(data + "data"));
    EXPECT_TRUE(Exists(data + "log"));
    EXPECT_FALSE(Exists(data + "ini\\karv.ini"));
    EXPECT_FALSE(Exists(prog + "START.LOG"));
}

TEST_F(ProgramTest, ARunLocksLoadsSavesAndReleases_ASecondRunIsReadOnly)
{
    MakeDemo();
    CopyBuiltIni(data);   // the delivered palette and fonts
    const auto tablesBefore = Snapshot(data + "data");
    const std::string lock = data + "INI\\KARV.LCK";

    Karv first;
    HWND main = Open(first);
    ASSERT_TRUE(main);
    EXPECT_EQ(Title(main), "7 - KARV-skema");
    EXPECT_TRUE(FindWindowExA(main, nullptr, "DesktopWndClass", nullptr));
    EXPECT_EQ(Title(Pane(main, "InsnrWndClass")), " 7");
    EXPECT_EQ(Title(Pane(main, "LaasWndClass")), "ÅBENT");
    EXPECT_EQ(ScreenPixels(Pane(main, "LaasWndClass"), kRoed), 0);
    const std::string log = LaesAll(data + "log\\karv.log");
    EXPECT_NE(log.find("Starter KARV ver "), std::string::npos);
    EXPECT_EQ(log.find("Starter KARV ver "), 20u);   // after the time stamp of the first line
    const std::string lockText = LaesAll(lock);
    EXPECT_EQ(lockText.substr(0, 9), "07,10000,");
    EXPECT_EQ(lockText.back(), ',');
    const std::string startLog = LaesAll(prog + "START.LOG");
    EXPECT_EQ(startLog, lockText + "\r\n");
    std::string shot = GemWindowPng(main, "karv_main_demo");
    EXPECT_FALSE(shot.empty());
    GemScreenPng("karv_screen_demo");

    // A second start on the same data: asked, and read-only on Yes; it changes no file.
    const auto before = Snapshot(data, {"log"});
    {
        Karv second;
        ASSERT_TRUE(second.Start(Args()));
        Box q = second.WaitBox();
        ASSERT_TRUE(q.hwnd);
        EXPECT_EQ(q.caption, "Fejl");
        EXPECT_EQ(q.text.rfind("Dataene tilhørende installation  7 er tilsyneladende allerede i brug.\n  Bruger:     \t", 0), 0u)
            << q.text;
        EXPECT_NE(q.text.find("\nHvis du fortsætter vil skemaet være låst!\nDer kan IKKE rettes i dataene!\nVil du fortsætte?"),
                  std::string::npos);
        Karv::Answer(q, IDYES);
        HWND m2 = second.WaitMain();
        ASSERT_TRUE(m2);
        EXPECT_EQ(Title(m2), "7 - KARV-skema [LÅST]");
        ASSERT_TRUE(second.WaitLoaded(m2));
        EXPECT_EQ(Close(second, m2), 0);
    }
    EXPECT_EQ(Snapshot(data, {"log"}), before);
    EXPECT_EQ(LaesAll(prog + "START.LOG"), startLog);

    // -L: read-only from the start, no question, the lock and the start log untouched.
    {
        Karv readOnly;
        ASSERT_TRUE(readOnly.Start(Args("-L")));
        HWND m3 = readOnly.WaitMain();
        ASSERT_TRUE(m3);
        EXPECT_EQ(Title(m3), "7 - KARV-skema [LÅST]");
        ASSERT_TRUE(readOnly.WaitLoaded(m3));
        Box none = readOnly.WaitBox(0);
        EXPECT_FALSE(none.hwnd) << none.text;
        HWND laas = Pane(m3, "LaasWndClass");
        EXPECT_EQ(Title(laas), "LÅST ");
        EXPECT_TRUE(WaitUntil([&] { return ScreenPixels(laas, kRoed) > 10; }, 10000));
        EXPECT_EQ(Close(readOnly, m3), 0);
    }
    EXPECT_EQ(Snapshot(data, {"log"}), before);
    EXPECT_EQ(LaesAll(prog + "START.LOG"), startLog);

    // Closing the first run saves, releases the lock and completes its line.
    ASSERT_TRUE(first.Running());
    EXPECT_EQ(Close(first, main), 0);
    EXPECT_FALSE(Exists(lock));
    const std::string stopped = LaesAll(prog + "START.LOG");
    EXPECT_EQ(stopped.rfind(lockText, 0), 0u);
    EXPECT_EQ(stopped.substr(stopped.size() - 3), ";\r\n");
    const std::string endLog = LaesAll(data + "log\\karv.log");
    const size_t closing = endLog.rfind("Lukker KARV (make ");
    ASSERT_NE(closing, std::string::npos);
    EXPECT_EQ(endLog.find_first_not_of("\r\n", endLog.find('\n', closing)), std::string::npos)
        << "the closing line is the log's last";

    // The data files load and save unchanged (the counter file holds the time of the save).
    auto tablesAfter = Snapshot(data + "data");
    for (const auto& [name, bytes] : tablesBefore) {
        if (name == "CntLokaleBeg.dat") continue;
        auto it = tablesAfter.find(name);
        ASSERT_NE(it, tablesAfter.end()) << name;
        EXPECT_TRUE(it->second == bytes) << name << " changed";
    }
}

TEST_F(ProgramTest, TheEndOfTheSessionSavesAndReleasesTheLock)
{
    MakeDemo();
    const auto tablesBefore = Snapshot(data + "data");
    Karv k;
    HWND main = Open(k);
    ASSERT_TRUE(main);
    ASSERT_TRUE(Exists(data + "ini\\karv.lck"));

    // "Se import log" shows log\import.log in the program's own viewer.
    SkrivFileBytes(data + "log\\import.log", "Import 1\r\nImport 2\r\n");
    PostMessageA(main, WM_COMMAND, IDM_IMPORT_LOG, 0);
    Box viewer = k.WaitBox();
    ASSERT_TRUE(viewer.hwnd);
    EXPECT_EQ(viewer.caption, "Import log information");
    EXPECT_EQ(SendMessageA(GetDlgItem(viewer.hwnd, IDC_LOGVIS_LISTE), LB_GETCOUNT, 0, 0), 2);
    Karv::Answer(viewer, IDCANCEL);
    for (int i = 0; i < 500 && IsWindow(viewer.hwnd); ++i) Sleep(20);
    EXPECT_FALSE(IsWindow(viewer.hwnd));

    DWORD_PTR result = 0;
    SendMessageTimeoutA(main, WM_ENDSESSION, TRUE, 0, SMTO_NORMAL, 30000, &result);
    EXPECT_FALSE(Exists(data + "ini\\karv.lck"));
    const std::string line = LaesAll(prog + "START.LOG");
    EXPECT_EQ(line.substr(line.size() - 3), ";\r\n");
    // Saved: the counter file carries the time of the save, the data files are as they were.
    EXPECT_NE(LaesAll(data + "data\\CntLokaleBeg.dat"), tablesBefore.at("CntLokaleBeg.dat"));
    for (const auto& [name, bytes] : tablesBefore) {
        if (name == "CntLokaleBeg.dat") continue;
        EXPECT_TRUE(LaesAll(data + "data\\" + name) == bytes) << name << " changed";
    }
}

TEST_F(ProgramTest, ADataFileOfAnotherRecordSizeStopsTheStartAndKeepsEveryFile)
{
    MakeDemo();
    std::string akti = LaesFileBytes(data + "data\\akti.DAT");
    ASSERT_GT(akti.size(), 22u);
    akti[18] = static_cast<char>(akti[18] + 1);   // the record size of the header
    SkrivFileBytes(data + "data\\akti.DAT", akti);
    const auto before = Snapshot(data + "data");

    Karv k;
    ASSERT_TRUE(k.Start(Args()));
    Box b = k.WaitBox();
    ASSERT_TRUE(b.hwnd);
    EXPECT_EQ(b.caption, "OBS! Data fejl");
    // The program's text, then the file and the cause on a line of their own.
    EXPECT_EQ(b.text, "Fejl i data filerne. Datastrukturen har en forkert størrelse.\nKontakt KARV-support!\n" + data +
                          "data\\akti.DAT: forkert recordstørrelse 403, skal være 402");
    Karv::Answer(b, IDOK);
    EXPECT_EQ(k.WaitExit(), 1);
    EXPECT_FALSE(Exists(data + "ini\\karv.lck"));
    EXPECT_EQ(Snapshot(data + "data"), before);
}

TEST_F(ProgramTest, TheSupportMenuAsksForTheDateOfTheResend)
{
    MakeDemo();
    const std::string ini = data + "ini\\karv.ini";
    const int fra = GetPrivateProfileIntA("global", "fradato", 0, ini.c_str());
    const int til = GetPrivateProfileIntA("global", "tildato", 0, ini.c_str());
    ASSERT_GT(fra, 20000000);
    Karv k;
    HWND main = Open(k);
    ASSERT_TRUE(main);
    const auto typeAndPress = [](HWND dlg, const std::string& text, int button) {
        SetDlgItemTextA(dlg, IDC_GENSEND_DATO, text.c_str());
        Karv::Answer(Box{dlg, "", ""}, button);
    };
    const auto waitGone = [](HWND h) {
        for (int i = 0; i < 500 && IsWindow(h); ++i) Sleep(20);
        return !IsWindow(h);
    };

    // Dialog 142 asks; the day before the period and a date that does not exist are refused
    // with the period named, and the question stays; "Fortryd" ends it with nothing re-sent.
    PostMessageA(main, WM_COMMAND, IDM_GENSEND_DATO, 0);
    Box dlg = k.WaitBox(30000, "Gensend");
    ASSERT_TRUE(dlg.hwnd);
    ASSERT_TRUE(GetDlgItem(dlg.hwnd, IDC_GENSEND_DATO));
    EXPECT_EQ(Title(FindWindowExA(dlg.hwnd, nullptr, "Static", nullptr)), "Angiv fradato for gensendelse (ÅÅÅÅMMDD):");
    EXPECT_EQ(Title(GetDlgItem(dlg.hwnd, IDCANCEL)), "Fortryd");
    GemWindowPng(dlg.hwnd, "karv_resend_date");
    const std::string period = "(" + std::to_string(fra) + "-" + std::to_string(til) + ")";
    for (const std::string& wrong : {std::to_string(fra - 70), std::to_string(fra / 10000) + "0231", std::string("1.8.2024")}) {
        typeAndPress(dlg.hwnd, wrong, IDOK);
        Box refused = k.WaitBox(30000, "Fejl i dato");
        ASSERT_TRUE(refused.hwnd) << wrong;
        EXPECT_EQ(refused.text, "Startdato skal angives på formatet ÅÅÅÅMMDD (f.eks. 20020325).\n Og ligge inden for "
                                "skemaets periode. " + period);
        Karv::Answer(refused, IDOK);
        EXPECT_TRUE(waitGone(refused.hwnd));
        EXPECT_TRUE(IsWindowVisible(dlg.hwnd));
    }
    typeAndPress(dlg.hwnd, std::to_string(fra), IDCANCEL);
    EXPECT_TRUE(waitGone(dlg.hwnd));
    ASSERT_TRUE(Karv::Idle(main));   // the command has returned
    Box none = k.WaitBox(0);
    EXPECT_FALSE(none.hwnd) << none.caption << ": " << none.text;

    // By change date: the demo's events carry no change time, so none is re-sent.
    PostMessageA(main, WM_COMMAND, IDM_GENSEND_TID, 0);
    dlg = k.WaitBox(30000, "Gensend");
    ASSERT_TRUE(dlg.hwnd);
    typeAndPress(dlg.hwnd, std::to_string(fra), IDOK);
    Box result = k.WaitBox(30000, "Ok");
    ASSERT_TRUE(result.hwnd);
    EXPECT_EQ(result.text, "Ingen skemabegivenheder blev rettet. !");
    Karv::Answer(result, IDOK);
    EXPECT_TRUE(waitGone(result.hwnd));

    // By event day from the first day of the period: every event of the demo's week lies
    // after it and is re-sent.
    PostMessageA(main, WM_COMMAND, IDM_GENSEND_DATO, 0);
    dlg = k.WaitBox(30000, "Gensend");
    ASSERT_TRUE(dlg.hwnd);
    typeAndPress(dlg.hwnd, std::to_string(fra), IDOK);
    result = k.WaitBox(30000, "Ok");
    ASSERT_TRUE(result.hwnd);
    EXPECT_EQ(result.text, "Skemaet er rettet til med 27 begivenheder, lav en eksport og kontakt serveren !");
    Karv::Answer(result, IDOK);
    EXPECT_TRUE(waitGone(result.hwnd));

    EXPECT_EQ(Close(k, main), 0);
}

TEST_F(ProgramTest, TheStatusBarsPanesExplainThemselves)
{
    MakeDemo();
    CopyBuiltIni(data);   // the delivered palette and fonts
    Karv k;
    HWND main = Open(k);
    ASSERT_TRUE(main);
    HWND text = Pane(main, "StatusBarWndClass"), dato = Pane(main, "DatoWndClass");
    ASSERT_TRUE(text && dato);
    const std::string resting = Title(text);
    EXPECT_EQ(resting.rfind("KARV-skema   Prog. sti: ", 0), 0u) << resting;
    const std::string shown = Title(dato);
    ASSERT_EQ(shown.size(), 10u) << shown;
    EXPECT_EQ(shown[2], '-');
    EXPECT_EQ(shown[5], '-');

    // Resting on the date pane: its status text in the text pane and its tooltip; away from it
    // the resting text is back. (Without a window manager the system gives up the maximised
    // state at some moment after the start: the window is restored first, so that the panes
    // stay where they are. The display's late answer to the start's maximising can maximise it
    // again after that restore; it is then restored once more.)
    ASSERT_TRUE(Karv::Restore(main));
    ASSERT_TRUE(WaitUntil(
        [&] {
            if (IsZoomed(main)) Karv::Restore(main);
            return !IsZoomed(main) && StatusBarAtBottom(main, text);
        },
        10000))
        << "zoomed " << IsZoomed(main) << ", " << PlacesOf(main, text);
    EXPECT_TRUE(HoverUntil(dato, [&] { return Title(text) == "Viser den dato KARV markøren står på."; })) << Title(text);
    std::string tip;
    EXPECT_TRUE(k.WaitFor(
        [&] {
            return k.FindTop("TooltipWndClass", [&](HWND h) {
                tip = Title(h);
                return tip == "KARV dato. Dobbeltklik for dagsdato (Ctrl+Shft+D).";
            });
        },
        10000))
        << tip;
    RECT bar;
    GetWindowRect(text, &bar);
    RECT mainRect;
    GetWindowRect(main, &mainRect);
    GemScreenAreaPng(RECT{mainRect.right - 560, bar.top - 30, mainRect.right, bar.bottom + 2}, "karv_statusbar_program");
    EXPECT_TRUE(HoverUntil(FindWindowExA(main, nullptr, "DesktopWndClass", nullptr), [&] { return Title(text) == resting; }))
        << Title(text);
    EXPECT_TRUE(WaitUntil([&] { return !k.FindTop("TooltipWndClass"); }, 10000));

    // Another date shown, then a double click shows today.
    PostMessageA(dato, UM_SET_DATE, 0, 20000101);
    EXPECT_TRUE(WaitUntil([&] { return Title(dato) == "01-01-2000"; }, 10000));
    SYSTEMTIME now{};
    GetLocalTime(&now);
    char today[16];
    std::snprintf(today, sizeof today, "%02d-%02d-%04d", now.wDay, now.wMonth, now.wYear);
    PostMessageA(dato, WM_LBUTTONDBLCLK, 0, MAKELPARAM(10, 10));
    EXPECT_TRUE(WaitUntil([&] { return Title(dato) == today; }, 10000)) << Title(dato);
    EXPECT_EQ(Close(k, main), 0);

    // The central edition says so, whatever else.
    ASSERT_TRUE(WritePrivateProfileStringA("global", "superkarv", "ja", (data + "ini\\karv.ini").c_str()));
    Karv super;
    HWND m2 = Open(super);
    ASSERT_TRUE(m2);
    EXPECT_EQ(Title(Pane(m2, "LaasWndClass")), "SUPER");
    EXPECT_EQ(ScreenPixels(Pane(m2, "LaasWndClass"), kRoed), 0);
    EXPECT_EQ(Close(super, m2), 0);
}

TEST_F(ProgramTest, TheToolbarsButtonsAndTheirTips)
{
    MakeDemo();
    Karv k;
    HWND main = Open(k);
    ASSERT_TRUE(main);
    HWND tb = FindWindowExA(main, nullptr, TOOLBARCLASSNAMEA, nullptr);
    ASSERT_TRUE(tb);
    EXPECT_EQ(GetDlgCtrlID(tb), 1);
    EXPECT_EQ(SendMessageA(tb, TB_BUTTONCOUNT, 0, 0), 7);
    const struct {
        int cmd, index;
    } buttons[] = {{IDM_GEM_DATA, 1}, {IDM_ARRANGER_FOKUS, 3}, {IDM_ARRANGER_KASKADE, 4}, {IDM_ARRANGER_HORISONTALT, 5}, {IDM_ARRANGER_VERTIKALT, 6}};
    for (const auto& b : buttons) EXPECT_EQ(SendMessageA(tb, TB_COMMANDTOINDEX, b.cmd, 0), b.index) << b.cmd;

    // The button's rectangle, asked for in the program's own memory.
    DWORD pid = 0;
    GetWindowThreadProcessId(main, &pid);
    HANDLE proc = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    ASSERT_TRUE(proc);
    void* remote = VirtualAllocEx(proc, nullptr, sizeof(RECT), MEM_COMMIT, PAGE_READWRITE);
    ASSERT_TRUE(remote);
    RECT item{};
    ASSERT_TRUE(SendMessageA(tb, TB_GETITEMRECT, 4, LPARAM(remote)));
    ASSERT_TRUE(ReadProcessMemory(proc, remote, &item, sizeof item, nullptr));
    VirtualFreeEx(proc, remote, 0, MEM_RELEASE);
    CloseHandle(proc);

    // Resting on the cascade button shows its tip. A toolbar's tips show only in the active
    // window, so the main window is brought to the front first; the move is sent again each
    // second in case the toolbar read it before it could show a tip.
    SetForegroundWindow(main);
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == main; }, 15000));
    POINT at{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    ClientToScreen(tb, &at);
    std::string tip;
    int poll = 0;
    HWND shown = k.WaitFor(
        [&]() -> HWND {
            if (poll++ % 50 == 0) {
                SetCursorPos(at.x, at.y);
                INPUT move{};
                move.type = INPUT_MOUSE;
                move.mi.dwFlags = MOUSEEVENTF_MOVE;
                SendInput(1, &move, sizeof move);
            }
            return k.FindTop(TOOLTIPS_CLASSA, [&](HWND h) {
                char t[128] = {};
                DWORD_PTR n = 0;
                SendMessageTimeoutA(h, WM_GETTEXT, sizeof t, LPARAM(t), SMTO_NORMAL, 2000, &n);
                tip = t;
                return tip == "Arranger i kaskade";
            });
        },
        20000);
    EXPECT_TRUE(shown) << tip;

    EXPECT_EQ(Close(k, main), 0);
}

// The roles dialog of the running program: its drop-down lists, each showing the proposal of
// ini\Roller.ini.
class RolesDialogTest : public ProgramTest {
protected:
    std::string Roller() const { return data + "ini\\Roller.ini"; }
    std::string Forslag(const char* noegle) const
    {
        char v[64] = {};
        GetPrivateProfileStringA("Default Roller", noegle, "<ingen>", v, sizeof v, Roller().c_str());
        return v;
    }
    static std::vector<HWND> Lister(HWND dlg)
    {
        std::vector<HWND> l;
        for (int i = 0; i < 15; ++i)
            if (HWND h = GetDlgItem(dlg, IDC_ROLLER_FORSLAG + i)) l.push_back(h);
        return l;
    }
    // The shown line (the window text of a drop-down list is its selected line).
    static std::string Vist(HWND combo)
    {
        char t[128] = {};
        SendMessageA(combo, WM_GETTEXT, sizeof t, reinterpret_cast<LPARAM>(t));
        return t;
    }
    static LRESULT Find(HWND combo, const std::string& linje)
    {
        return SendMessageA(combo, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(linje.c_str()));
    }
    // The installation's files the build delivers (fonts, palette), as an installed folder has.
    void InstallationsFiler() const { CopyInstallationFiles(data); }
    // Opens the dialog from the menu command.
    HWND Aabn(const Karv& k, HWND main) const
    {
        PostMessageA(main, WM_COMMAND, IDM_ROLLER, 0);
        return k.WaitBox(30000, "Valg af rolleforslag").hwnd;
    }
    static bool Luk(HWND dlg, int knap)
    {
        Karv::Answer(Box{dlg, "", ""}, knap);
        for (int i = 0; i < 500 && IsWindow(dlg); ++i) Sleep(20);
        return !IsWindow(dlg);
    }
};

TEST_F(RolesDialogTest, FifteenListsShowTheProposalsAndOkWritesTheChoice)
{
    MakeDemo();
    InstallationsFiler();
    const std::string underviser = Forslag("anfo");
    ASSERT_NE(underviser, "<ingen>");
    Karv k;
    HWND main = Open(k);
    ASSERT_TRUE(main);

    HWND dlg = Aabn(k, main);
    ASSERT_TRUE(dlg);
    std::vector<HWND> lister = Lister(dlg);
    ASSERT_EQ(lister.size(), 15u);
    for (HWND l : lister) EXPECT_GT(SendMessageA(l, CB_GETCURSEL, 0, 0), 0) << "every situation has a proposal";
    EXPECT_EQ(Vist(lister[0]).substr(0, 7), " U     ");
    EXPECT_EQ(Vist(lister[0]).size(), 52u);
    EXPECT_EQ(Vist(lister[13]).size(), 28u);
    EXPECT_EQ(Find(lister[0], std::string(52, ' ')), 0);
    EXPECT_EQ(Find(lister[13], std::string(28, ' ')), 0);
    EXPECT_FALSE(GemWindowPng(dlg, "karv_roles_dialog").empty());

    // The teaching role for the piece-rate situation: its id under "akko".
    const LRESULT u = SendMessageA(lister[10], CB_FINDSTRING, WPARAM(-1), reinterpret_cast<LPARAM>(" U     "));
    ASSERT_GT(u, 0);
    SendMessageA(lister[10], CB_SETCURSEL, WPARAM(u), 0);
    ASSERT_TRUE(Luk(dlg, IDOK));
    EXPECT_EQ(Forslag("akko"), underviser);

    // The blank line for "anfo": the key goes, also after a restart.
    dlg = Aabn(k, main);
    ASSERT_TRUE(dlg);
    SendMessageA(GetDlgItem(dlg, IDC_ROLLER_FORSLAG), CB_SETCURSEL, 0, 0);
    ASSERT_TRUE(Luk(dlg, IDOK));
    EXPECT_EQ(Forslag("anfo"), "<ingen>");
    ASSERT_EQ(Close(k, main), 0);

    Karv igen;
    main = Open(igen);
    ASSERT_TRUE(main);
    dlg = Aabn(igen, main);
    ASSERT_TRUE(dlg);
    EXPECT_EQ(SendMessageA(GetDlgItem(dlg, IDC_ROLLER_FORSLAG), CB_GETCURSEL, 0, 0), 0);
    EXPECT_GT(SendMessageA(GetDlgItem(dlg, IDC_ROLLER_FORSLAG + 10), CB_GETCURSEL, 0, 0), 0);
    // "Fortryd" changes nothing.
    const std::string foer = LaesAll(Roller());
    SendMessageA(GetDlgItem(dlg, IDC_ROLLER_FORSLAG + 1), CB_SETCURSEL, 0, 0);
    ASSERT_TRUE(Luk(dlg, IDCANCEL));
    EXPECT_EQ(LaesAll(Roller()), foer);
    EXPECT_EQ(Close(igen, main), 0);
}

TEST_F(RolesDialogTest, WithoutRolesTheUserIsToldAndNothingChanges)
{
    MakeDemo();
    ASSERT_TRUE(DeleteFileA((data + "data\\skemarol.DAT").c_str()));
    const std::string foer = LaesAll(Roller());
    Karv k;
    HWND main = Open(k);
    ASSERT_TRUE(main);
    PostMessageA(main, WM_COMMAND, IDM_ROLLER, 0);
    Box b = k.WaitBox(30000, "Advarsel");
    ASSERT_TRUE(b.hwnd);
    EXPECT_EQ(b.text, "Da systemet ikke kender nogle roller, kan forslagsroller ikke sættes\n"
                      "Der skal gennemføres en kontakt til VOKA først.");
    Karv::Answer(b, IDOK);
    EXPECT_FALSE(k.FindTop("#32770", [](HWND h) { return Title(h) == "Valg af rolleforslag"; }));
    EXPECT_EQ(Close(k, main), 0);
    EXPECT_EQ(LaesAll(Roller()), foer);
}

}  // namespace
