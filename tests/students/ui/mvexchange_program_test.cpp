// The student-plan exchange in the real program on the demo school, with the fake contact
// program in a contact folder of its own: F11 with the student-plan choice and the dates,
// the logon answered from outside, a run without an answer that keeps the request, Shift+E
// that sends it again and carries the exchange through every step, the answers imported and
// stored, and after a restart the contact window's texts for the mouse, a new request from
// the stored states whose stalled run is ended after the answer time, and 40195 undoing it.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/profile.h"
#include "store/globals.h"
#include "store/settingvalues.h"
#include "store/loadsave.h"
#include "store/period.h"
#include "students/sttab.h"
#include "students/tgdata.h"
#include "support/ui/karvprocess.h"
#include "support/ui/screenshot.h"
#include "support/ui/shortcutlist.h"
#include "support/ui/wait.h"

namespace {

bool Starts(const std::string& t, const std::string& prefix) { return t.compare(0, prefix.size(), prefix) == 0; }

class MvExchangeProgram : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        MakeInstalledDemo();
        if (HasFatalFailure()) return;
        // A contact folder with a blank in its name, the fake as the program of version 10000.
        kontakt = dir.Path() + "mv kontakt\\";
        ASSERT_TRUE(CreateDirectoryA(kontakt.c_str(), nullptr));
        ASSERT_TRUE(CopyFileA((BuildDir() + "tests\\fake_mv.exe").c_str(), (kontakt + "mv10000.exe").c_str(), FALSE));
        const std::string ini = data + "ini\\karv.ini";
        ASSERT_TRUE(IniWriteString("kontakt", "mvmappe", kontakt.c_str(), ini));
        ASSERT_TRUE(IniWriteString("kontakt", "mvbruger", "Anne Berg", ini));
        fra = std::to_string(IniGetInt("global", "fradato", 0, ini));
        const std::string aar = fra.substr(0, 4);
        // The answers of the export's steps: the copy and the enrolment get the other side's
        // ids, the acceptance and the rejection are confirmed, and the fetch of everything
        // brings a new student with a wish and the wishes' answers.
        const std::string periode = ";" + aar + "0901;" + aar + "1220;";
        Fil("svar1.txt", "@KopierAktivitet\n5001;Kemi #2;a;b;c;d;OK\n");
        Fil("svar2.txt", "@NyTilmelding\n3102;OK;502;1002;x;y;z\n");
        Fil("svar3.txt", "@AccepterTilmelding\n3001;OK\n3102;OK\n@AfvisTilmelding\n3003;OK\n");
        Fil("svar7.txt", "@elev\n"
                         "501;20;Asta Bang;0101081234;8a;8;P;Skolevej 1;Byen\n"
                         "502;20;Bertil Dahl;0202082345;8a;8;D;Skolevej 2;Byen\n"
                         "503;20;Cecilie Ebbesen;0303083456;8b;8;P;Skolevej 3;Byen\n"
                         "506;20;Frida Holm;0606085678;8b;8;P;Skolevej 6;Byen\n"
                         "@ev\n"
                         "3001;20;501;1001;1" + periode + "J;\n"
                         "3102;20;502;1002;1" + periode + "J;\n"
                         "3003;20;503;1002;2" + periode + "N;\n"
                         "3020;20;506;1001;1" + periode + ";\n");
    }
    void Fil(const std::string& navn, const std::string& tekst) const { SkrivFileBytes(kontakt + navn, tekst); }
    // The contact program's calls so far, one line each.
    std::vector<std::string> Kald() const
    {
        std::vector<std::string> v;
        const std::string t = Exists(kontakt + "mv_args.txt") ? LaesFileBytes(kontakt + "mv_args.txt") : "";
        for (size_t pos = 0; pos < t.size();) {
            const size_t nl = t.find('\n', pos);
            v.push_back(t.substr(pos, nl - pos));
            pos = nl + 1;
        }
        return v;
    }
    int Kald(const std::string& kommando) const
    {
        int n = 0;
        for (const std::string& l : Kald()) n += Starts(l, kommando + "|") ? 1 : 0;
        return n;
    }
    static HWND Kontakt(HWND main) { return FindWindowExA(main, nullptr, "WC_Morvika_Kontakt", nullptr); }
    // A dialog of the program with this control.
    static HWND Dialog(const Karv& k, int id)
    {
        return Karv::WaitFor([&] { return k.FindTop("#32770", [&](HWND h) { return GetDlgItem(h, id) != nullptr; }); },
                             30000);
    }
    static bool Gone(HWND h) { return WaitUntil([&] { return !IsWindow(h); }, 30000); }
    // F11, the student-plan choice in dialog 159 and OK in dialog 160 with its preset dates.
    void Eksport(const Karv& k, HWND main, bool valgtFoer)
    {
        PostMessageA(main, WM_KEYDOWN, VK_F11, 1);
        HWND valg = Dialog(k, IDC_MV_MORVIKA);
        ASSERT_TRUE(valg);
        EXPECT_EQ(Title(valg), "Server kontakt");
        EXPECT_EQ(IsDlgButtonChecked(valg, IDC_MV_MORVIKA) == BST_CHECKED, valgtFoer);
        SendDlgItemMessageA(valg, IDC_MV_SERVER, BM_SETCHECK, BST_UNCHECKED, 0);
        SendDlgItemMessageA(valg, IDC_MV_MORVIKA, BM_SETCHECK, BST_CHECKED, 0);
        Karv::Answer({valg, "", ""}, IDOK);
        ASSERT_TRUE(Gone(valg));
        HWND datoer = Dialog(k, IDC_MV_FRA);
        ASSERT_TRUE(datoer);
        EXPECT_EQ(Title(datoer), "Hent alle tilmeldingsgrupper");
        EXPECT_EQ(DlgItemText(datoer, IDC_MV_FRA).size(), 8u);
        EXPECT_EQ(DlgItemText(datoer, IDC_MV_TIL).size(), 8u);
        Karv::Answer({datoer, "", ""}, IDOK);
        ASSERT_TRUE(Gone(datoer));
    }
    // Dialog 154: the stored user shown, OK enabled once the password is typed, OK.
    static void Logon(const Karv& k, const char* billede = nullptr)
    {
        HWND login = Dialog(k, IDC_MV_KODE);
        ASSERT_TRUE(login);
        EXPECT_EQ(Title(login), "Morvika-login (drift)");
        EXPECT_EQ(DlgItemText(login, IDC_MV_BRUGER), "Anne Berg");
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(login, IDOK)));
        SetDlgItemTextA(login, IDC_MV_KODE, "hemme lig");
        EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(GetDlgItem(login, IDOK)) != FALSE; }, 10000));
        if (billede) {
            RedrawWindow(login, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
            EXPECT_FALSE(GemWindowPng(login, billede).empty());
        }
        Karv::Answer({login, "", ""}, IDOK);
        EXPECT_TRUE(Gone(login));
    }
    // Dialog 155 with the fake's two roles: OK enabled once an entry is chosen, the second
    // chosen.
    static void Rolle(const Karv& k)
    {
        HWND dlg = Dialog(k, IDC_MV_ROLLER);
        ASSERT_TRUE(dlg);
        EXPECT_EQ(Title(dlg), "Morvika-login - Rollevalg");
        HWND liste = GetDlgItem(dlg, IDC_MV_ROLLER);
        ASSERT_EQ(SendMessageA(liste, LB_GETCOUNT, 0, 0), 2);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg, IDOK)));
        SendMessageA(liste, LB_SETCURSEL, 1, 0);
        SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(IDC_MV_ROLLER, LBN_SELCHANGE), reinterpret_cast<LPARAM>(liste));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dlg, IDOK)));
        Karv::Answer({dlg, "", ""}, IDOK);
        EXPECT_TRUE(Gone(dlg));
    }
    static bool Tekst(HWND kontakt, const std::string& tekst)
    {
        return WaitUntil([&] { return Title(kontakt) == tekst; }, 60000);
    }
    // Shift+E typed on the main window.
    static void ShiftE(HWND main)
    {
        SetForegroundWindow(main);
        ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == main; }, 10000));
        ASSERT_TRUE(Karv::Idle(main));
        INPUT taster[] = {KeyEvent(VK_SHIFT, false), KeyEvent('E', false), KeyEvent('E', true), KeyEvent(VK_SHIFT, true)};
        ASSERT_EQ(SendInput(4, taster, sizeof(INPUT)), 4u);
        ASSERT_TRUE(Karv::Idle(main));
    }
    // The saved tables loaded in this process.
    void Indlaes()
    {
        gDataSti = data;
        gIniFil = data + "ini\\karv.ini";
        gInsNr = 7;
        gVersion = 10000;
        ASSERT_EQ(SetPlanningPeriodFromSettings(), 0);
        ASSERT_EQ(LoadAllData(false), 0);
    }

    std::string kontakt, fra;
};

TEST_F(MvExchangeProgram, F11ToTheStoredAnswerThroughEveryStepAndAnUndoAfterARestart)
{
    Karv k;
    HWND main = Open(k);
    ASSERT_TRUE(main);
    HWND kontaktVindue = Kontakt(main);
    ASSERT_TRUE(kontaktVindue);

    // A contact program that ends well but leaves no answer: the run fails and the request
    // stays.
    Fil("mv_plan.txt", "roller=2\n");
    Eksport(k, main, false);
    Logon(k, "karv_mv_login_dialog");
    Rolle(k);
    ASSERT_TRUE(Tekst(kontaktVindue, "Dataudveksling fejlede!")) << Title(kontaktVindue);
    EXPECT_EQ(LaesAll(data + "data\\mv_exp.dat"), "@KopierAktivitet\n1001\n");
    const std::vector<std::string> kald = Kald();
    ASSERT_EQ(kald.size(), 3u);
    EXPECT_EQ(kald[0], "Logon|" + data + "log/morvika.tmp|Anne Berg|hemme lig|drift");
    EXPECT_EQ(kald[1], "RolleValg|TOKEN-1|MEDA:2|drift");
    EXPECT_EQ(kald[2], "BehandlExpFil|TOKEN-1|" + data + "data\\mv_exp.dat|drift");
    EXPECT_FALSE(Exists(data + "log\\morvika.tmp"));

    // Shift+E sends the waiting request again on the same session and role; each answer moves the
    // exchange on: copies, enrolments, acceptances, everything fetched.
    Fil("mv_plan.txt", "roller=2\nsvar@KopierAktivitet=svar1.txt\nsvar@NyTilmelding=svar2.txt\n"
                       "svar@AccepterTilmelding=svar3.txt\nsvar@HentAlt=svar7.txt\n");
    ShiftE(main);
    ASSERT_TRUE(WaitUntil([&] { return Kald("BehandlExpFil") == 5 && !Exists(data + "data\\mv_exp.dat"); }, 120000))
        << Kald("BehandlExpFil");
    ASSERT_TRUE(Tekst(kontaktVindue, "Importfil indlæst")) << Title(kontaktVindue);
    EXPECT_EQ(Kald("Logon"), 1);
    EXPECT_EQ(Kald("RolleValg"), 1);
    ASSERT_TRUE(Karv::Idle(main));
    EXPECT_TRUE(Karv::WaitPainted(main));
    EXPECT_FALSE(GemWindowPng(main, "karv_mv_exchange_done").empty());
    // Each answer and request kept under its number (from the first, 1), the log beside them.
    for (int n = 1; n <= 4; ++n) {
        EXPECT_TRUE(Exists(data + "data\\mv_imp.dat_" + std::to_string(n) + ".txt")) << n;
        EXPECT_TRUE(Exists(data + "data\\mv_exp.dat_" + std::to_string(n) + ".txt")) << n;
    }
    EXPECT_EQ(LaesAll(data + "data\\mv_exp.dat_4.txt").rfind("@HentAlt\n", 0), 0u);
    EXPECT_TRUE(Exists(data + "log\\MV_IMPORT.LOG"));

    PostMessageA(main, WM_COMMAND, IDM_GEM_DATA, 0);
    ASSERT_TRUE(Karv::Idle(main));
    EXPECT_EQ(Close(k, main), 0);

    // What was stored.
    Indlaes();
    const StTab la = StTab::Af("la"), ev = StTab::Af("ev"), elev = StTab::Af("elev"), tg = StTab::Af("tg");
    const uint32_t kopi = la.FindId(5001);
    ASSERT_NE(kopi, 0u);
    EXPECT_EQ(la.Tekst(kopi, la.Felt("Navn")), "Kemi #2");
    EXPECT_EQ(la.Byte(kopi, la.Felt("MorVikaStatus")), 5);
    EXPECT_EQ(la.U32(kopi, la.Felt("kopi_id")), 1001u);
    EXPECT_EQ(la.FindId(2137483647u), 0u);
    const int status = ev.Felt("MorVikaStatus"), plac = ev.Felt("placerings_la_id");
    const uint32_t ny = ev.FindId(3102);
    ASSERT_NE(ny, 0u);
    EXPECT_EQ(ev.FindId(3002), 0u);
    // The enrolment confirmed, then its acceptance sent with the others.
    EXPECT_EQ(ev.Byte(ny, status), 3);
    EXPECT_EQ(ev.Byte(ev.FindId(3001), status), 3);
    EXPECT_EQ(ev.Byte(ev.FindId(3003), status), 4);
    // Placements follow the acceptances fetched last.
    EXPECT_EQ(ev.U32(ev.FindId(3001), plac), la.FindId(1001));
    EXPECT_EQ(ev.U32(ny, plac), la.FindId(1002));
    EXPECT_EQ(ev.U32(ev.FindId(3003), plac), 0u);
    ASSERT_NE(elev.FindId(506), 0u);
    EXPECT_EQ(elev.Tekst(elev.FindId(506), elev.Felt("Elevnavn")), "Frida Holm");
    EXPECT_EQ(CountTgElever(tg.FindId(20)), 4u);

    // After a restart the next export has neither the copy nor the enrolment to send: its
    // first request is the activities' dates. The session is new: logon and role are asked
    // again.
    // The contact program stalls: it is ended after the answer time.
    ASSERT_TRUE(IniWriteString("kontakt", "mvsvartid", "5", data + "ini\\karv.ini"));
    Karv k2;
    HWND main2 = Open(k2);
    ASSERT_TRUE(main2);
    HWND kontakt2 = Kontakt(main2);
    ASSERT_TRUE(kontakt2);

    // The mouse resting on the contact window: its text in the text pane and its tooltip;
    // away from it the resting text, the program's title line, is back. (The window is
    // restored first, so that the panes stay where they are. The mouse starts on the work
    // area: left by an earlier test on the status bar, it would rest on a pane, whose notice
    // of the mouse leaving can come after the contact window's text.)
    ASSERT_TRUE(Karv::Restore(main2));
    ASSERT_TRUE(Karv::Idle(main2));
    HWND tekstPane = FindWindowExA(main2, nullptr, "StatusBarWndClass", nullptr);
    ASSERT_TRUE(tekstPane);
    HWND arbejde = FindWindowExA(main2, nullptr, "DesktopWndClass", nullptr);
    ASSERT_TRUE(arbejde);
    const std::string hvile = "KARV-skema   Prog. sti: " + prog + "   Data sti: " + data;
    ASSERT_TRUE(HoverUntil(arbejde, [&] { return Title(tekstPane) == hvile; })) << Title(tekstPane);
    EXPECT_TRUE(HoverUntil(kontakt2, [&] {
        return Title(tekstPane) == "Viser morvika kontakt forløbet (til serveren) i form af beskeder.";
    })) << Title(tekstPane);
    EXPECT_TRUE(k2.WaitFor(
        [&] { return k2.FindTop("TooltipWndClass", [](HWND h) { return Title(h) == "Status for morvika-kontakt"; }); },
        10000));
    EXPECT_TRUE(HoverUntil(arbejde, [&] { return Title(tekstPane) == hvile; })) << Title(tekstPane);
    EXPECT_TRUE(WaitUntil([&] { return !k2.FindTop("TooltipWndClass"); }, 10000));

    Fil("mv_plan.txt", "roller=2\nstall=1\n");
    Eksport(k2, main2, true);
    Logon(k2);
    Rolle(k2);
    ASSERT_TRUE(Tekst(kontakt2, "Udveksler data med morvika...")) << Title(kontakt2);
    RECT bar, hoved;
    GetWindowRect(tekstPane, &bar);
    GetWindowRect(main2, &hoved);
    EXPECT_FALSE(GemScreenAreaPng(RECT{hoved.right - 700, bar.top - 4, hoved.right, bar.bottom + 2},
                                   "karv_mv_statusbar_during_run")
                     .empty());
    ASSERT_TRUE(Tekst(kontakt2, "Dataudveksling fejlede!")) << Title(kontakt2);
    EXPECT_EQ(LaesAll(data + "data\\mv_exp.dat").rfind("@RedigerAktivitet\n1001;", 0), 0u)
        << LaesAll(data + "data\\mv_exp.dat");
    EXPECT_EQ(Kald("Logon"), 2);
    EXPECT_EQ(Kald("RolleValg"), 2);

    // 40195 undoes the waiting request; Shift+E then has nothing to send.
    PostMessageA(main2, WM_COMMAND, IDM_FORTRYD_ELEV_EKSPORT, 0);
    Box spm = k2.WaitBox(30000, "Fortryd eksport");
    ASSERT_TRUE(spm.hwnd);
    EXPECT_EQ(spm.text, "Ønsker du at fortryde elev eksport ?");
    Karv::Answer(spm, IDOK);
    ASSERT_TRUE(Gone(spm.hwnd));
    Box info = k2.WaitBox(30000, "Fortryd eksport");
    ASSERT_TRUE(info.hwnd);
    EXPECT_EQ(info.text, "Morvika eksporten er nu annulleret !");
    Karv::Answer(info, IDOK);
    ASSERT_TRUE(Gone(info.hwnd));
    EXPECT_FALSE(Exists(data + "data\\mv_exp.dat"));
    ShiftE(main2);
    EXPECT_TRUE(Tekst(kontakt2, "Der skal eksporteres først!")) << Title(kontakt2);
    EXPECT_EQ(Close(k2, main2), 0);
}

// The other side refuses the copy every time: once the request has gone out fifteen times the
// exchange stops with its warning, a box without an owner window (the program's windows wait
// for it all the same), and nothing more is sent.
TEST_F(MvExchangeProgram, AnExchangeThatNeverMovesOnStopsWithABoxWithoutAnOwner)
{
    Fil("afvist.txt", "@KopierAktivitet\n5001;Kemi #2;a;b;c;d;FEJL\n");
    Fil("mv_plan.txt", "roller=2\nsvar@KopierAktivitet=afvist.txt\n");
    Karv k;
    HWND main = Open(k);
    ASSERT_TRUE(main);
    Eksport(k, main, false);
    Logon(k);
    Rolle(k);
    const Box b = k.WaitBox(300000, "Fejl ved export til Morvika");
    ASSERT_TRUE(b.hwnd) << Kald("BehandlExpFil");
    EXPECT_EQ(b.text, "Der er konstateret fejl ved kontakt til Morvika.\nSend data til support og kontakt KARV support.");
    EXPECT_EQ(GetWindow(b.hwnd, GW_OWNER), nullptr);
    EXPECT_FALSE(IsWindowEnabled(main));
    EXPECT_EQ(Kald("BehandlExpFil"), 15);
    EXPECT_FALSE(Exists(data + "data\\mv_exp.dat"));
    Karv::Answer(b, IDOK);
    ASSERT_TRUE(Gone(b.hwnd));
    EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(main) != FALSE; }, 10000));
    ASSERT_TRUE(Karv::Idle(main));
    EXPECT_EQ(Kald("BehandlExpFil"), 15);
    EXPECT_EQ(Close(k, main), 0);
}

// Run after run, the contact window's line ends as the contact program's exit code says:
// "Importfil indlæst" once the answer of a run that ended with 0 is imported, "Dataudveksling
// fejlede!" after 1, 2 or 3; the worker's lines, the end of the run and the import's texts
// come to the window in that order. An import that moves the exchange on starts the next run,
// whose outcome the line keeps.
TEST_F(MvExchangeProgram, TheStatusLineShowsTheOutcomeOfEveryRun)
{
    Karv k;
    HWND main = Open(k);
    ASSERT_TRUE(main);
    HWND kontaktVindue = Kontakt(main);
    ASSERT_TRUE(kontaktVindue);
    const auto koerer = [&] {
        DWORD_PTR svar = 1;
        SendMessageTimeoutA(kontaktVindue, UM_GET_MV_KONTAKT, 0, 0, SMTO_NORMAL, 10000, &svar);
        return svar != 0;
    };
    // An answer without rows (an empty file is no answer and is refused).
    Fil("tomt.txt", "\n");
    struct Case {
        int exit;
        const char* tekst;
    } cases[] = {{0, "Importfil indlæst"},
                 {1, "Dataudveksling fejlede!"},
                 {2, "Dataudveksling fejlede!"},
                 {3, "Dataudveksling fejlede!"}};
    bool loggetPaa = false;
    constexpr int kRunder = 3;
    for (int runde = 1; runde <= kRunder; ++runde)
        for (const Case& c : cases) {
            SCOPED_TRACE("round " + std::to_string(runde) + ", exit code " + std::to_string(c.exit));
            SkrivFileBytes(data + "data\\mv_exp.dat", "@HentAlt\n");
            Fil("mv_plan.txt", "roller=1\nexit=" + std::to_string(c.exit) + "\n" + (c.exit == 0 ? "svar=tomt.txt\n" : ""));
            ASSERT_TRUE(SendMessageTimeoutA(kontaktVindue, UM_MV_CONTACT, 0, 0, SMTO_NORMAL, 10000, nullptr));
            if (!loggetPaa) {
                Logon(k);
                loggetPaa = true;
            }
            ASSERT_TRUE(WaitUntil([&] { return !koerer() && Title(kontaktVindue) == c.tekst; }, 60000))
                << "'" << Title(kontaktVindue) << "'";
            EXPECT_FALSE(Exists(data + "data\\mv_imp.dat"));
            EXPECT_EQ(Exists(data + "data\\mv_exp.dat"), c.exit != 0);
        }
    EXPECT_EQ(Kald("BehandlExpFil"), 4 * kRunder);

    // The copy is confirmed; the next step's request, which its import sends at once, is
    // refused: the line ends with that run's outcome.
    Fil("mv_plan.txt", "roller=1\nsvar@KopierAktivitet=svar1.txt\nexit@KopierAktivitet=0\nexit=3\n");
    Eksport(k, main, false);
    ASSERT_TRUE(WaitUntil([&] { return Kald("BehandlExpFil") == 4 * kRunder + 2 && !koerer(); }, 60000))
        << Kald("BehandlExpFil");
    EXPECT_TRUE(Tekst(kontaktVindue, "Dataudveksling fejlede!")) << Title(kontaktVindue);
    const std::string anmodning = LaesAll(data + "data\\mv_exp.dat");
    EXPECT_FALSE(anmodning.empty());
    EXPECT_NE(anmodning.rfind("@KopierAktivitet\n", 0), 0u) << anmodning;
    EXPECT_EQ(Kald("Logon"), 1);
    EXPECT_EQ(Close(k, main), 0);
}

// A group held by another installation (here: the groups of installation 7 opened by
// installation 8) is closed for planning: its changing commands are refused with the lock's
// box and left out of the shortcut list, which lists the fetch, and Ctrl+H writes the fetch
// request and starts the contact program.
TEST_F(MvExchangeProgram, CtrlHFetchesAForeignGroupWhoseChangesAreRefused)
{
    ASSERT_TRUE(IniWriteString("global", "insnr", "8", data + "ini\\karv.ini"));
    Fil("mv_plan.txt", "roller=2\n");
    Karv k;
    HWND main = Open(k);
    ASSERT_TRUE(main);
    HWND kontaktVindue = Kontakt(main);
    ASSERT_TRUE(kontaktVindue);
    PostMessageA(main, WM_COMMAND, IDM_ELEVPLAN, 0);
    const auto findPlan = [main] {
        HWND fundet = nullptr;
        EnumChildWindows(
            main,
            [](HWND h, LPARAM lp) -> BOOL {
                char cls[32] = "";
                GetClassNameA(h, cls, sizeof cls);
                if (std::string(cls) != "MorVikaWndClass") return TRUE;
                *reinterpret_cast<HWND*>(lp) = h;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&fundet));
        return fundet;
    };
    HWND plan = Karv::WaitFor(findPlan, 60000);
    ASSERT_TRUE(plan);
    SendMessageA(plan, UM_ACTIVATE, 0, 0);
    ASSERT_TRUE(Karv::Idle(main));
    const auto ctrl = [&](WORD vk) {
        SetForegroundWindow(main);
        ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == main; }, 10000));
        INPUT taster[] = {KeyEvent(VK_CONTROL, false), KeyEvent(vk, false), KeyEvent(vk, true), KeyEvent(VK_CONTROL, true)};
        ASSERT_EQ(SendInput(4, taster, sizeof(INPUT)), 4u);
        ASSERT_TRUE(Karv::Idle(main));
    };

    PostMessageA(plan, WM_RBUTTONDOWN, 0, 0);
    HWND liste = Karv::WaitFor([&] { return k.FindTop("ShortCutWndClass"); }, 15000);
    ASSERT_TRUE(liste);
    EXPECT_TRUE(Karv::WaitPainted(liste));
    // Only what applies in the locked group is listed: the fetch, the test data, the view of
    // archived activities, the students remembered, the next group and the zoom.
    EXPECT_EQ(ShortCutListed(liste), (std::vector<std::string>{"<Ctrl + H>", "<Ctrl + I>", "<Ctrl + N>", "<Ctrl + V>",
                                                               "<Alt>  + <+>", "<PageDown>", "<F3>"}));
    PostMessageA(liste, WM_KEYDOWN, VK_ESCAPE, 0);
    ASSERT_TRUE(Gone(liste));

    ctrl('B');
    const Box b = k.WaitBox(15000);
    ASSERT_TRUE(b.hwnd);
    EXPECT_EQ(b.caption, "Kommando ikke udført");
    EXPECT_EQ(b.text, "Tilmeldingsgruppen skal hentes før redigering kan påbegyndes.\nHent tilmeldingsgruppen fra "
                      "MorVika med <Ctrl + H> ");
    Karv::Answer(b, IDOK);
    ASSERT_TRUE(Gone(b.hwnd));
    EXPECT_FALSE(Exists(data + "data\\mv_exp.dat"));

    // Ctrl+H: the request fetches the groups of the group's enrolment period; the contact
    // program is started (logon, role, the request handed over).
    ctrl('H');
    Logon(k);
    Rolle(k);
    ASSERT_TRUE(Tekst(kontaktVindue, "Dataudveksling fejlede!")) << Title(kontaktVindue);
    EXPECT_EQ(LaesAll(data + "data\\mv_exp.dat").rfind("@HentAlleTilmeldingsgrupper\n", 0), 0u)
        << LaesAll(data + "data\\mv_exp.dat");
    EXPECT_EQ(Kald("BehandlExpFil"), 1);
    EXPECT_EQ(Close(k, main), 0);
}

}  // namespace
