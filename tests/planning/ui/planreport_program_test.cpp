// The "Udskriv" entries of the planning menu in the real program on the demo school: each
// dialog lists the employments; "KARV plan" asks for the kladdeplan.csv path the first time in
// a run (not the second); OK makes the PDF in the temporary folder and hands it to the viewer
// (a run with the test switch writes the file to the log instead of opening it).
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "resources/karv_res.h"
#include "support/ui/karvprocess.h"
#include "support/ui/screenshot.h"
#include "support/ui/wait.h"

namespace {

// The files the program's log says it opened, in order.
std::vector<std::string> Aabnet(const std::string& log)
{
    std::vector<std::string> v;
    const std::string kMaerke = "** Info: \xc5" "bner ";
    for (size_t p = log.find(kMaerke); p != std::string::npos; p = log.find(kMaerke, p + 1)) {
        const size_t b = p + kMaerke.size();
        size_t e = log.find_first_of("\r\n", b);
        if (e == std::string::npos) e = log.size();
        v.push_back(log.substr(b, e - b));
    }
    return v;
}

// The document's text by the host's pdftotext (Latin-1 as the program's CP1252), which the
// emulation layer starts as a host program on the file's host path; runs of blanks made one.
std::string PdfTekst(const std::string& pdf)
{
    using UnixNavn = char*(CDECL*)(const WCHAR*);
    const auto unixNavn = reinterpret_cast<UnixNavn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (!unixNavn) return "<not under the emulation layer>";
    const auto vert = [&](const std::string& sti) {
        wchar_t w[MAX_PATH] = {};
        MultiByteToWideChar(CP_ACP, 0, sti.c_str(), -1, w, MAX_PATH);
        char* u = unixNavn(w);
        std::string s = u ? u : "";
        if (u) HeapFree(GetProcessHeap(), 0, u);
        return s;
    };
    const std::string ud = pdf + ".txt";
    DeleteFileA(ud.c_str());
    PROCESS_INFORMATION pi{};
    if (!StartProcess("Z:\\usr\\bin\\pdftotext -layout -enc Latin1 \"" + vert(pdf) + "\" \"" + vert(ud) + "\"", pi))
        return "<pdftotext could not be started>";
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    // A host program's handle cannot be waited on: the text is whole when its last page's
    // form feed is written.
    std::string t;
    WaitUntil([&] { return !(t = LaesAll(ud)).empty() && t.back() == '\f'; }, 120000);
    std::string s;
    for (char c : t) {
        if (c == ' ' && !s.empty() && s.back() == ' ') continue;
        s += c;
    }
    return s;
}

class PlanReportProgramTest : public ProgramTest {};

TEST_F(PlanReportProgramTest, KarvPlanMakesThePdfAndAsksForTheCsvPathOnce)
{
    MakeInstalledDemo();
    Karv k;
    HWND main = Open(k, "", true);
    ASSERT_TRUE(main);
    const std::string log = data + "log\\karv.log";
    for (int run = 1; run <= 2; ++run) {
        PostMessageA(main, WM_COMMAND, IDM_UDSKRIV_PLAN, 0);
        const Box dlg = k.WaitBox(60000, "Udskriv KARV plan for medarbejder");
        ASSERT_TRUE(dlg.hwnd) << "run " << run;
        HWND liste = GetDlgItem(dlg.hwnd, IDC_UDSKRIV_ANFO);
        ASSERT_GT(SendMessageA(liste, LB_GETCOUNT, 0, 0), 0) << "no employment listed";
        if (run == 1) {
            // OK without a chosen employment is told and keeps the dialog.
            Karv::Answer(dlg, IDOK);
            const Box ingen = k.WaitBox(60000, "Udskriv");
            ASSERT_TRUE(ingen.hwnd) << "OK without a choice was not told";
            EXPECT_EQ(ingen.text, "V\xe6lg en eller flere medarbejdere i listen");
            Karv::Answer(ingen, IDOK);
            ASSERT_TRUE(Karv::WaitFor([&] { return IsWindow(ingen.hwnd) ? HWND{} : main; }, 60000));
            // A from date that is no date keeps the dialog too (the handler has run when the
            // sent command returns).
            SendMessageA(liste, LB_SETSEL, TRUE, 0);
            char fra[32] = {};
            GetDlgItemTextA(dlg.hwnd, IDC_UDSKRIV_FRA, fra, sizeof fra);
            SetDlgItemTextA(dlg.hwnd, IDC_UDSKRIV_FRA, "2024");
            SendMessageA(dlg.hwnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            EXPECT_TRUE(IsWindowVisible(dlg.hwnd)) << "a bad from date closed the dialog";
            SetDlgItemTextA(dlg.hwnd, IDC_UDSKRIV_FRA, fra);
        }
        SendMessageA(liste, LB_SETSEL, TRUE, 0);
        if (run == 1) {
            Karv::WaitPainted(dlg.hwnd);
            GemWindowPng(dlg.hwnd, "udskriv_plan_dialog");
        }
        Karv::Answer(dlg, IDOK);
        if (run == 1) {
            const Box gem = k.WaitBox(60000, "Gem kladdeplan csv fil");
            ASSERT_TRUE(gem.hwnd) << "the CSV path was not asked for";
            Karv::Answer(gem, IDCANCEL);
        }
        ASSERT_TRUE(Karv::WaitFor([&] { return Aabnet(LaesAll(log)).size() >= size_t(run) ? main : HWND{}; }, 120000))
            << "no report opened; the log:\n" << LaesAll(log);
        ASSERT_TRUE(Karv::Idle(main));
        // The second run asks no question.
        EXPECT_FALSE(k.FindTop("#32770", [](HWND h) { return Title(h) == "Gem kladdeplan csv fil"; }));
    }
    const std::vector<std::string> pdf = Aabnet(LaesAll(log));
    ASSERT_EQ(pdf.size(), 2u);
    const std::string indhold = LaesAll(pdf[1]);
    EXPECT_EQ(indhold.substr(0, 5), "%PDF-") << pdf[1];
    const std::string tekst = PdfTekst(pdf[1]);
    for (const char* s : {"KARV plan for medarbejder", "Periode: ", "Aktiviteter/", "planaktiviteter", "Arbejds-",
                          "Total:", "Opg\xf8relse", "Over-/undertimer i perioden", "KARV-plan", "Side 1 af 1", "TORNEL"})
        EXPECT_NE(tekst.find(s), std::string::npos) << s << "\n" << tekst;
    EXPECT_NE(pdf[1].find("KARV_"), std::string::npos);
    // Kept beside the screenshots.
    const char* bin = std::getenv("KARV_BINARY_DIR");
    CopyFileA(pdf[1].c_str(), (std::string(bin ? bin : ".") + "/screenshots/udskriv_plan.pdf").c_str(), FALSE);
    // The cancelled question gives the log folder's kladdeplan.csv, started anew by the second
    // run with its title line.
    const std::string csv = LaesAll(data + "log\\kladdeplan.csv");
    EXPECT_EQ(csv.substr(0, 29), "\"KARV plan for medarbejder\"\r\n") << csv.substr(0, 200);
    EXPECT_EQ(csv.find("\"KARV plan for medarbejder\"", 1), std::string::npos);
    EXPECT_EQ(Close(k, main), 0);
}

TEST_F(PlanReportProgramTest, TheFollowUpEntriesOpenTheirDialogsAndMakeTheirPdfs)
{
    MakeInstalledDemo();
    Karv k;
    HWND main = Open(k, "", true);
    ASSERT_TRUE(main);
    const std::string log = data + "log\\karv.log";
    const struct {
        int cmd;
        const char* caption;
        bool periode;   // the dialog has the period fields
        const char* shot;
        const char* titel;      // the document's title,
        const char* overskrift; // a heading
        const char* fod;        // and its footer name
    } kPunkter[] = {
        {IDM_UDSKRIV_PLANOPFOELGNING, "Udskriv KARV plan opf\xf8lgning", true, "udskriv_opfoelgning_dialog",
         "KARV planopf\xf8lgning for medarbejder (i ", "Plan Total", "KARV planopf\xf8lgning Side 1 af 1"},
        {IDM_UDSKRIV_PLANOPFOELGNING_PERIODE, "Udskriv KARV plan opf\xf8lgning", false,
         "udskriv_opfoelgning_opg_periode_dialog", "KARV planopf\xf8lgning for medarbejder (i ", "efter pr dato",
         "KARV planopf\xf8lgning Side 1 af 1"},
        {IDM_UDSKRIV_PLAN_NORM, "Udskriv KARV plan-/norm opf\xf8lgning for medarbejder", false, "udskriv_norm_dialog",
         "KARV plan-/normopf\xf8lgning for medarbejdere", "Resultat", "KARV plan-/norm opf\xf8lgning Side 1 af 1"},
    };
    size_t aabnet = 0;
    for (const auto& c : kPunkter) {
        PostMessageA(main, WM_COMMAND, WPARAM(c.cmd), 0);
        const Box dlg = k.WaitBox(60000, c.caption);
        ASSERT_TRUE(dlg.hwnd) << c.shot;
        EXPECT_EQ(GetDlgItem(dlg.hwnd, IDC_UDSKRIV_FRA) != nullptr, c.periode) << c.shot;
        HWND liste = GetDlgItem(dlg.hwnd, IDC_UDSKRIV_ANFO);
        ASSERT_GT(SendMessageA(liste, LB_GETCOUNT, 0, 0), 0) << c.shot;
        SendMessageA(liste, LB_SETSEL, TRUE, 0);
        Karv::WaitPainted(dlg.hwnd);
        GemWindowPng(dlg.hwnd, c.shot);
        Karv::Answer(dlg, IDOK);
        ++aabnet;
        ASSERT_TRUE(Karv::WaitFor([&] { return Aabnet(LaesAll(log)).size() >= aabnet ? main : HWND{}; }, 120000))
            << c.shot << ": no report opened; the log:\n" << LaesAll(log);
        const std::string pdf = Aabnet(LaesAll(log)).back();
        EXPECT_EQ(LaesAll(pdf).substr(0, 5), "%PDF-") << pdf;
        const std::string tekst = PdfTekst(pdf);
        for (const char* s : {c.titel, c.overskrift, c.fod, "QOR-TORNEL"})
            EXPECT_NE(tekst.find(s), std::string::npos) << c.shot << ": " << s << "\n" << tekst;
        const char* bin = std::getenv("KARV_BINARY_DIR");
        CopyFileA(pdf.c_str(), (std::string(bin ? bin : ".") + "/screenshots/" + c.shot + ".pdf").c_str(), FALSE);
        ASSERT_TRUE(Karv::Idle(main));
    }
    EXPECT_EQ(Close(k, main), 0);
}

TEST_F(PlanReportProgramTest, PlanToCsvWritesTheOpenPlanWindow)
{
    MakeInstalledDemo();
    Karv k;
    HWND main = Open(k, "", true);
    ASSERT_TRUE(main);
    PostMessageA(main, WM_COMMAND, IDM_PLAN_VINDUE, 0);
    ASSERT_TRUE(Karv::WaitFor(
        [&] {
            HWND found = nullptr;
            EnumChildWindows(
                main,
                [](HWND h, LPARAM lp) -> BOOL {
                    char cls[32] = "";
                    GetClassNameA(h, cls, sizeof cls);
                    if (std::string(cls) != "PlanWndClass") return TRUE;
                    *reinterpret_cast<HWND*>(lp) = h;
                    return FALSE;
                },
                reinterpret_cast<LPARAM>(&found));
            return found;
        },
        60000));
    ASSERT_TRUE(Karv::Idle(main));
    const std::string csv = data + "log\\Plan.csv";
    for (int run = 1; run <= 2; ++run) {
        DeleteFileA(csv.c_str());
        PostMessageA(main, WM_COMMAND, IDM_PLAN_CSV, 0);
        if (run == 1) {
            const Box gem = k.WaitBox(60000, "Gem plan csv fil");
            ASSERT_TRUE(gem.hwnd) << "the file was not asked for";
            Karv::Answer(gem, IDCANCEL);
        }
        ASSERT_TRUE(Karv::WaitFor([&] { return Exists(csv) ? main : HWND{}; }, 60000)) << "run " << run;
        ASSERT_TRUE(Karv::Idle(main));
        EXPECT_FALSE(k.FindTop("#32770", [](HWND h) { return Title(h) == "Gem plan csv fil"; }));
    }
    const std::string tekst = LaesAll(csv);
    EXPECT_EQ(tekst.substr(0, 13), "Plan gruppe: ") << tekst.substr(0, 300);
    // The title, the period and an empty line, then the caption line and the rows in quotes.
    const size_t hoved = tekst.find("\r\n\r\n");
    ASSERT_NE(hoved, std::string::npos) << tekst.substr(0, 300);
    EXPECT_NE(tekst.find("\r\nPeriode: "), std::string::npos);
    EXPECT_EQ(tekst.substr(hoved + 4, 1), "\"") << tekst.substr(0, 300);
    EXPECT_GT(std::count(tekst.begin(), tekst.end(), '\n'), 5) << tekst.substr(0, 300);
    const char* bin = std::getenv("KARV_BINARY_DIR");
    CopyFileA(csv.c_str(), (std::string(bin ? bin : ".") + "/screenshots/Plan.csv").c_str(), FALSE);
    EXPECT_EQ(Close(k, main), 0);
}

}  // namespace
