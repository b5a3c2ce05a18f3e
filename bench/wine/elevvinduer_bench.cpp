// Under Wine: the five student-planning windows of the real program on the demo school with a
// generated enrolment group (bench/generated_studentgroup.h: week mode, loose seats, placed by
// one simulation run) of 300 students and on one twice as large (600 students on twice the
// activities). Measured, each on a fresh copy of its data folder, with the groups alternating:
//   - opening: the command of Ctrl+F12 posted to the main window, until all five windows are
//     shown, the program is idle and every one of them is painted;
//   - placing: Ctrl+Shift+F in the planning window (every student placed again), until the
//     program is idle and the five windows are painted anew;
//   - repaint: the five windows invalidated after that placement, until every one is painted.
// Per stage the median of the rounds and the median of the paired ratios (the doubled group's
// figure over the group's in the same round) are printed, with the machine's load. Run by hand:
//   scripts/wine-run.sh build/win64/bench/wine/elevvinduer_bench.exe [rounds]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../generated_studentgroup.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "shell/standardservices.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/settingvalues.h"
#include "students/studentservices.h"
#include "support/ui/karvprocess.h"
#include "wine_bench.h"
#include "support/ui/skemafind.h"

namespace {

constexpr int kElever = 300;
constexpr const char* kKlasser[5] = {"MorVikaWndClass", "ElevHoldWndClass", "ElevOnskWndClass", "ElevStatWndClass",
                                     "ElevVinWndClass"};
const char* const kTrin[3] = {"opening", "placing", "repaint"};

// The demo school with the generated group of that many students in place of its own groups,
// in a data folder (a Windows path ending in '\\').
bool SkrivSkole(const std::string& data, int elever)
{
    CreateDirectoryA(data.c_str(), nullptr);
    if (RunToEnd("\"" + BuildDir() + "tools\\karvdemo.exe\" \"" + data + "\\\"") != 0) return false;
    CopyInstallationFiles(data);
    gDataSti = data;
    gIniFil = data + "ini\\karv.ini";
    gInsNr = 7;
    if (SetPlanningPeriodFromSettings() != 0) {
        std::printf("the planning period of %s cannot be read\n", gIniFil.c_str());
        return false;
    }
    // The school year of the demo's week group.
    StTab tg = StTab::Af("tg");
    const int lest = LoadTab(tg.def, tg.data);
    if (lest == 0) RebuildTab(tg.data, tg.def);
    if (lest != 0 || !tg.FindId(20)) {
        std::printf("the demo's week group cannot be read from %s (%d)\n", TabFilePath(tg.def).c_str(), lest);
        return false;
    }
    Form form;
    form.elever = elever;
    form.fra = tg.U32(tg.FindId(20), tg.Felt("fradato"));
    form.til = tg.U32(tg.FindId(20), tg.Felt("tildato"));
    form.holder = EgenTgHolder();
    Placer(Lav(form));
    for (const char* navn : {"tg", "pp", "la", "lap", "elev", "elti", "ev", "eb"}) {
        StTab t = StTab::Af(navn);
        MarkAllDirty(t.def, t.data);
        if (SaveTab(t.def, t.data, nullptr) != 0) {
            std::printf("%s cannot be written\n", TabFilePath(t.def).c_str());
            return false;
        }
    }
    return true;
}

// No window inside w waits to be painted.
BOOL CALLBACK UmaletBarn(HWND c, LPARAM lp)
{
    if (IsWindowVisible(c) && GetUpdateRect(c, nullptr, FALSE)) *reinterpret_cast<bool*>(lp) = false;
    return TRUE;
}
bool Malet(HWND w)
{
    bool alle = GetUpdateRect(w, nullptr, FALSE) == 0;
    EnumChildWindows(w, UmaletBarn, reinterpret_cast<LPARAM>(&alle));
    return alle;
}

// The five windows, all shown; empty when one is missing.
std::vector<HWND> Fem(HWND main)
{
    std::vector<HWND> v;
    for (const char* k : kKlasser) {
        HWND h = KlasseVindue(main, k);
        if (!h) return {};
        v.push_back(h);
    }
    return v;
}

bool AlleMalet(HWND main)
{
    const std::vector<HWND> v = Fem(main);
    if (v.empty()) return false;
    for (HWND h : v)
        if (!Malet(h)) return false;
    return true;
}

double Ms(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// What a window answers the program tests (the planning window's rows and slots, the status
// window's fulfilled placements); -2 when it does not answer.
long Spoerg(HWND w, UINT msg, WPARAM hvad)
{
    DWORD_PTR svar = 0;
    if (!SendMessageTimeoutA(w, msg, hvad, 0, SMTO_NORMAL, 30000, &svar)) return -2;
    return long(LONG_PTR(svar));
}

// One round on a fresh copy of the data folder: the three stages in milliseconds; with vis, what
// the windows show is printed.
bool Maal(const std::string& skabelon, double ms[3], bool vis)
{
    TempDir dir;
    const std::string data = dir.Path() + "data\\", prog = dir.Path() + "prog\\";
    if (!CopyTree(skabelon, data)) return false;
    CreateDirectoryA(prog.c_str(), nullptr);
    Karv k;
    if (!k.Start(ProgramArgs(data, prog))) return false;
    HWND main = k.WaitMain(120000);
    if (!main || !k.WaitLoaded(main)) return false;
    ShowWindow(main, SW_MAXIMIZE);
    if (!Karv::Idle(main)) return false;

    auto t0 = std::chrono::steady_clock::now();
    PostMessageA(main, WM_COMMAND, IDM_MORVIKA, 0);
    bool ok = WaitUntil([&] { return !Fem(main).empty(); }, 120000) && Karv::Idle(main) &&
              WaitUntil([&] { return AlleMalet(main); }, 60000);
    ms[0] = Ms(t0);

    HWND plan = KlasseVindue(main, kKlasser[0]), stat = KlasseVindue(main, kKlasser[3]);
    const long opfyldt = stat ? Spoerg(stat, UM_GET_ELEVVINDUE, 6) : -1;
    if (vis && plan)
        std::printf("  the planning window: %ld activity rows, %ld slots; fulfilled placements %ld", Spoerg(plan, UM_GET_TGPLAN, 0),
                    Spoerg(plan, UM_GET_TGPLAN, 1), opfyldt);
    ok = ok && plan && ToForeground(main);
    if (ok) {
        SendMessageA(plan, UM_ACTIVATE, 0, 0);
        ok = Karv::Idle(main);
    }
    t0 = std::chrono::steady_clock::now();
    if (ok) TastInput('F', true, false, true);
    ok = ok && Karv::Idle(main) && WaitUntil([&] { return AlleMalet(main); }, 60000);
    ms[1] = Ms(t0);
    if (vis) std::printf(", after placing %ld\n", stat ? Spoerg(stat, UM_GET_ELEVVINDUE, 6) : -1);

    t0 = std::chrono::steady_clock::now();
    for (HWND h : Fem(main)) RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_FRAME);
    ok = ok && WaitUntil([&] { return AlleMalet(main); }, 60000);
    ms[2] = Ms(t0);

    LukUdenAtGemme(k, main);
    return ok;
}

// The machine's load average of the last minute, read from the host through Wine's drive Z:.
std::string Load()
{
    char t[64] = "";
    if (std::FILE* f = std::fopen("Z:\\proc\\loadavg", "r")) {
        if (std::fscanf(f, "%63s", t) != 1) t[0] = '\0';
        std::fclose(f);
    }
    return t[0] ? t : "unknown";
}

}  // namespace

int main(int argc, char** argv)
{
    // The enrolment groups are written through the student planning as the program does.
    const StandardServices standard;
    const int runder = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    TempDir skabeloner;
    const std::string skabelon[2] = {skabeloner.Path() + "lille\\", skabeloner.Path() + "stor\\"};
    for (int i = 0; i < 2; ++i)
        if (!SkrivSkole(skabelon[i], kElever << i)) {
            std::printf("student windows: the data folder of %d students could not be written\n", kElever << i);
            return 1;
        }
    std::vector<double> tal[2][3], forhold[3];
    const std::string loadFoer = Load();
    // One round of each first, not counted: the program's files are then read from memory.
    for (int runde = -1; runde < runder; ++runde) {
        double ms[2][3] = {};
        for (int i = 0; i < 2; ++i)
            if (!Maal(skabelon[i], ms[i], runde < 0)) {
                std::printf("student windows: the round on %d students did not finish\n", kElever << i);
                return 1;
            }
        if (runde < 0) continue;
        for (int t = 0; t < 3; ++t) {
            for (int i = 0; i < 2; ++i) tal[i][t].push_back(ms[i][t]);
            forhold[t].push_back(ms[1][t] / ms[0][t]);
        }
    }
    std::printf("the five student-planning windows, ms (%d rounds; %d and %d students; load %s before, %s after)\n",
                runder, kElever, 2 * kElever, loadFoer.c_str(), Load().c_str());
    for (int t = 0; t < 3; ++t)
        std::printf("  %-8s %d: median %8.0f best %8.0f | %d: median %8.0f best %8.0f | paired ratio %.2f\n", kTrin[t],
                    kElever, Median(tal[0][t]), *std::min_element(tal[0][t].begin(), tal[0][t].end()), 2 * kElever,
                    Median(tal[1][t]), *std::min_element(tal[1][t].begin(), tal[1][t].end()), Median(forhold[t]));
    return 0;
}
