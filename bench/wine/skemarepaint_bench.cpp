// Under Wine: one repaint of the visible all-staff week list (its corner, column heads, row
// heads and cells, each painted through the window's own paint messages) in the real program,
// on the generated school of the scaling benchmarks and on it doubled. The window shows the
// same number of columns on both, so a repaint that walks only what is seen takes about as
// long on both. Prints the figures and leaves a picture of each window in the build folder's
// screenshots; run by hand:
//   scripts/wine-run.sh build/win64/bench/wine/skemarepaint_bench.exe
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "store/catalogue.h"
#include "store/dictionary.h"
#include "resources/karv_res.h"
#include "support/datafolder_writer.h"
#include "support/ui/karvprocess.h"
#include "wine_bench.h"
#include "support/ui/screenshot.h"
#include "support/ui/skemavinduer.h"

namespace {

// Milliseconds of one repaint in all and of each area: the best and the median of 41.
struct Figur {
    double bedst[4] = {}, median[4] = {};
    int bredde = 0;
};
const char* const kDel[4] = {"all", "heads", "row heads", "cells"};

// The panes of a schedule window by their place: the cells (largest), the row heads (left of
// the cells), the column heads (above them).
struct Ruder {
    HWND celler = nullptr, raekker = nullptr, hoved = nullptr;
};
Ruder FindRuder(HWND w)
{
    Ruder r;
    r.celler = Celler(w);
    RECT c;
    GetWindowRect(r.celler, &c);
    for (HWND h = GetWindow(w, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        RECT b;
        GetWindowRect(h, &b);
        if (h == r.celler || !IsWindowVisible(h)) continue;
        if (b.right <= c.left + 2 && b.top < c.bottom && b.bottom > c.top) r.raekker = h;
        if (b.bottom <= c.top + 2 && b.left < c.right && b.right > c.left + (c.right - c.left) / 2) r.hoved = h;
    }
    return r;
}

// The generated staff and employments own and live over the whole period and in no group:
// every employment is a column of the week list.
void AlleAnsatte(const fixture::Skrevet& s, const std::string& data, const fixture::Valg& v)
{
    for (TabDef* def : {&gTabDef_meda, &gTabDef_anfo}) {
        const std::string navn = def == &gTabDef_meda ? "meda" : "anfo";
        std::string recs = s.records.at(navn);
        const size_t str = size_t(def->RecSize);
        const int fra = FindFieldByName(def, "Fradato"), til = FindFieldByName(def, "Tildato");
        for (size_t r = 1; r * str < recs.size(); ++r) {
            uint8_t* rec = reinterpret_cast<uint8_t*>(&recs[r * str]);
            rec[def->Felt[def->iStatus].Offset] = 10;
            if (fra >= 0) fixture::PutU32(rec + def->Felt[fra].Offset, v.fradato);
            if (til >= 0) fixture::PutU32(rec + def->Felt[til].Offset, v.tildato);
            if (def->iStartUge) fixture::PutU32(rec + def->Felt[def->iStartUge].Offset, fixture::IsoUge(v.fradato));
            if (def->iSlutUge) fixture::PutU32(rec + def->Felt[def->iSlutUge].Offset, fixture::IsoUge(v.tildato));
            if (def->iGruppe) fixture::PutU32(rec + def->Felt[def->iGruppe].Offset, 0);
        }
        fixture::Skrevet ny;
        fixture::SkrivFil(data, "data/" + navn + ".DAT", s.filer.at("data/" + navn + ".DAT").substr(0, 22) + recs, ny);
    }
}

bool Maal(int skala, Figur* f)
{
    TempDir dir;
    const std::string data = dir.Path() + "data\\", prog = dir.Path() + "prog\\";
    const fixture::Valg v = fixture::StorSkole(skala);
    AlleAnsatte(fixture::SkrivDataMappe(data, v), data, v);
    CreateDirectoryA(prog.c_str(), nullptr);
    CopyInstallationFiles(data);
    Karv k;
    if (!k.Start(ProgramArgs(data, prog))) return false;
    HWND main = k.WaitMain(120000);
    if (!main || !k.WaitLoaded(main)) return false;
    ShowWindow(main, SW_MAXIMIZE);
    PostMessageA(main, WM_COMMAND, WPARAM(IDM_MEDA_UGE), 0);
    HWND w = VentVindue(main, IDM_MEDA_UGE);
    if (!w || !Karv::WaitPainted(w)) return false;
    const Ruder r = FindRuder(w);
    if (!r.celler || !r.raekker || !r.hoved) return false;
    RECT c;
    GetClientRect(r.celler, &c);
    const auto ms = [](std::chrono::steady_clock::time_point t0) {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    };
    std::vector<double> tider[4];
    const auto maling = [&] {
        const auto t0 = std::chrono::steady_clock::now();
        Spoerg(w, UM_PAINT_HEAD, 0, LPARAM(r.hoved));
        const double hoved = ms(t0);
        const auto t1 = std::chrono::steady_clock::now();
        Spoerg(w, UM_PAINT_ROWHEAD, 0, LPARAM(r.raekker));
        const double raekker = ms(t1);
        const auto t2 = std::chrono::steady_clock::now();
        Spoerg(w, UM_PAINT_CELLS, 0, LPARAM(r.celler));
        const double celler = ms(t2);
        tider[0].push_back(ms(t0));
        tider[1].push_back(hoved);
        tider[2].push_back(raekker);
        tider[3].push_back(celler);
    };
    maling();
    for (auto& t : tider) t.clear();
    for (int i = 0; i < 41; ++i) maling();
    for (int i = 0; i < 4; ++i) {
        std::sort(tider[i].begin(), tider[i].end());
        f->bedst[i] = tider[i].front();
        f->median[i] = tider[i][tider[i].size() / 2];
    }
    f->bredde = int(c.right);
    GemWindowPng(w, "skemarepaint_" + std::to_string(skala));
    LukUdenAtGemme(k, main);
    return true;
}

}  // namespace

int main()
{
    Figur f[3];
    for (int skala : {1, 2})
        if (!Maal(skala, &f[skala])) {
            std::printf("skemarepaint: the school of scale %d could not be shown\n", skala);
            return 1;
        }
    std::printf("repaint of the visible all-staff week list (cells pane %d px wide), ms\n", f[1].bredde);
    for (int i = 0; i < 4; ++i)
        std::printf("  %-9s school best %6.2f median %6.2f | doubled best %6.2f median %6.2f | ratio of medians %.2f, of bests %.2f\n",
                    kDel[i], f[1].bedst[i], f[1].median[i], f[2].bedst[i], f[2].median[i], f[2].median[i] / f[1].median[i],
                    f[2].bedst[i] / f[1].bedst[i]);
    return 0;
}
