// Under Wine: the start of the real program, from its process started to the main window
// shown, to the data loaded (the wait dialog gone) and to the program idle in its message loop,
// on the small demo school and on the large generated school of the scaling benchmarks. Each
// start is on a fresh copy of its data folder; the schools' starts alternate, and the best and
// the median of the rounds are printed. The wait dialog closes after a fixed pause
// (gCloseProgressPauseMs): the figures are printed with it and without it. Run by hand:
//   scripts/wine-run.sh build/win64/bench/wine/startup_bench.exe [rounds]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "store/loadsave.h"
#include "support/datafolder_writer.h"
#include "support/ui/karvprocess.h"
#include "wine_bench.h"

namespace {

// Milliseconds from the start to each stage.
struct Start {
    double hoved = 0, indlaest = 0, ledig = 0;
};

// Writes the school's data folder: the demo school (karvdemo), or the generated school of
// the given scale.
bool SkrivSkole(int skala, const std::string& data)
{
    CreateDirectoryA(data.c_str(), nullptr);
    if (skala == 0) {
        if (RunToEnd("\"" + BuildDir() + "tools\\karvdemo.exe\" \"" + data + "\\\"") != 0) return false;
    } else {
        fixture::SkrivDataMappe(data, fixture::StorSkole(skala));
    }
    CopyInstallationFiles(data);
    return true;
}

bool Maal(int skala, Start* s)
{
    TempDir dir;
    const std::string data = dir.Path() + "data\\", prog = dir.Path() + "prog\\";
    if (!SkrivSkole(skala, data)) return false;
    CreateDirectoryA(prog.c_str(), nullptr);
    const auto ms = [](std::chrono::steady_clock::time_point t0) {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    };
    Karv k;
    const auto t0 = std::chrono::steady_clock::now();
    if (!k.Start(ProgramArgs(data, prog))) return false;
    HWND main = k.WaitMain(120000);
    if (!main) return false;
    s->hoved = ms(t0);
    const auto dialog = [&] {
        return k.FindTop("#32770", [](HWND h) { return GetDlgItem(h, IDC_VENT_PROGRESS) != nullptr; });
    };
    HWND dlg = Karv::WaitFor(dialog, 60000);
    if (!dlg || !Karv::WaitFor([&] { return IsWindow(dlg) ? nullptr : main; }, 120000)) return false;
    s->indlaest = ms(t0);
    if (!Karv::Idle(main)) return false;
    s->ledig = ms(t0);
    LukUdenAtGemme(k, main);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    const int runder = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const char* const kNavn[2] = {"demo school", "generated school"};
    std::vector<Start> starter[2];
    // One start of each first, not counted: the program's files and the prefix are then read
    // from memory in every counted round.
    for (int runde = -1; runde < runder; ++runde)
        for (int i = 0; i < 2; ++i) {
            Start s;
            if (!Maal(i == 0 ? 0 : 1, &s)) {
                std::printf("startup: the %s did not start and load\n", kNavn[i]);
                return 1;
            }
            if (runde >= 0) starter[i].push_back(s);
        }
    const double pause = double(gCloseProgressPauseMs);
    double median[2][3] = {}, bedst[2][3] = {};
    for (int i = 0; i < 2; ++i) {
        std::vector<double> v[3];
        for (const Start& s : starter[i]) {
            v[0].push_back(s.hoved);
            v[1].push_back(s.indlaest);
            v[2].push_back(s.ledig);
        }
        for (int t = 0; t < 3; ++t) {
            median[i][t] = Median(v[t]);
            bedst[i][t] = *std::min_element(v[t].begin(), v[t].end());
        }
    }
    std::printf("start of the program, ms from the process started (%d rounds; the wait dialog's pause %.0f ms)\n",
                runder, pause);
    const char* const kTrin[3] = {"main window", "data loaded", "idle"};
    for (int t = 0; t < 3; ++t)
        std::printf("  %-11s demo best %7.0f median %7.0f | generated best %7.0f median %7.0f | ratio of medians %.2f\n",
                    kTrin[t], bedst[0][t], median[0][t], bedst[1][t], median[1][t], median[1][t] / median[0][t]);
    std::printf("  idle without the pause: demo %7.0f, generated %7.0f, ratio of medians %.2f\n",
                median[0][2] - pause, median[1][2] - pause, (median[1][2] - pause) / (median[0][2] - pause));
    return 0;
}
