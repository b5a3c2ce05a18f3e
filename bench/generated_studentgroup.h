// A generated enrolment group for the student-planning benchmarks: id 20 in week mode over the
// school year 2024/25, 40 activities (every fifth base with a copy, every eighth fixed in place)
// with blocks of one or two weeks, and the given number of students wishing four to eight
// activities each (the first half with priority 1, the rest 2); capacities follow the demand.
// The tables are emptied first; a fixed seed makes every build the same.
#pragma once

#include <random>
#include <set>
#include <string>
#include <vector>

#include "store/importline.h"
#include "store/reorg.h"
#include "store/tabdata.h"
#include "students/sttab.h"

namespace {

constexpr int kAktiviteter = 40;
constexpr int kBaseElever = 300;
constexpr unsigned kSeed = 4711;

void Linjer(const char* tabel, const std::vector<std::string>& linjer)
{
    StTab t = StTab::Af(tabel);
    for (const std::string& l : linjer) TilfoejTabLinje(t.data, t.def, l.c_str(), 'C');
    RebuildTab(t.data, t.def);
}

void SaetFelt(const char* tabel, uint32_t r, const char* felt, uint32_t v)
{
    StTab t = StTab::Af(tabel);
    const int f = t.Felt(felt);
    if (t.def->Felt[f].Bredde == 1) t.SetByte(r, f, uint8_t(v));
    else t.SetU32(r, f, v);
}

struct Gruppe {
    uint32_t tg = 0;
    std::vector<std::vector<uint32_t>> onsker;   // per student id: wished activity ids
};

Gruppe Lav(int elever)
{
    for (const char* t : {"tg", "pp", "la", "lap", "elev", "elti", "ev", "eb"}) {
        StTab tab = StTab::Af(t);
        ResetTab(tab.data, true, tab.def);
    }
    std::mt19937 rng(kSeed);
    auto tal = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    Gruppe g;
    Linjer("tg", {"20;Gen;20240801;20240901;20240902;20250606;J;0;0;"});
    g.tg = StTab::Af("tg").FindId(20);
    SaetFelt("tg", g.tg, "UgeLektionsGruppe", 'U');
    SaetFelt("tg", g.tg, "min_elevtal", 1);
    std::vector<std::string> la;
    std::vector<uint32_t> baser;
    for (int i = 0; la.size() < size_t(kAktiviteter); ++i) {
        const uint32_t id = 100 + uint32_t(i);
        la.push_back(std::to_string(id) + ";20;A" + std::to_string(i) + ";20240902;20250606;10");
        baser.push_back(id);
        if (i % 5 == 0) la.push_back(std::to_string(500 + i) + ";20;A" + std::to_string(i) + " #2;20240902;20250606;10");
    }
    Linjer("la", la);
    const StTab laTab = StTab::Af("la");
    const double efterspurgt = double(elever) * 6.0 / double(baser.size());
    for (uint32_t r = 1; r < laTab.Antal(); ++r) {
        if (!laTab.Levende(r)) continue;
        const uint32_t id = laTab.U32(r, 0), blok = uint32_t(tal(1, 2)), antal = blok * uint32_t(tal(1, 3));
        SaetFelt("la", r, "uge_antal", antal);
        SaetFelt("la", r, "uge_deletal", blok);
        SaetFelt("la", r, "aktiv", 1);
        SaetFelt("la", r, "max_elevantal", uint32_t(efterspurgt * (id >= 500 ? 0.5 : 1.1)) + 1);
        if (id >= 500) {
            SaetFelt("la", r, "kopi_id", id - 400);
            SaetFelt("la", r, "dubletnr", 2);
        }
        if (id % 8 == 0) SaetFelt("la", r, "PladsLaas", 1);
    }
    std::vector<std::string> elev, elti, ev;
    g.onsker.assign(size_t(elever) + 1, {});
    uint32_t evId = 10000;
    for (int e = 1; e <= elever; ++e) {
        elev.push_back(std::to_string(e) + ";20;E" + std::to_string(e) + ";0101;a;b;c;d;e");
        elti.push_back(std::to_string(e) + ";20");
        std::set<uint32_t> valgt;
        const int n = tal(4, 8);
        while (int(valgt.size()) < n) valgt.insert(baser[size_t(tal(0, int(baser.size()) - 1))]);
        int k = 0;
        for (uint32_t id : valgt) {
            ev.push_back(std::to_string(evId++) + ";20;" + std::to_string(e) + ";" + std::to_string(id) + ";" +
                         (k++ < n / 2 ? "1" : "2") + ";20240902;20250606;;");
            g.onsker[size_t(e)].push_back(id);
        }
    }
    Linjer("elev", elev);
    Linjer("elti", elti);
    Linjer("ev", ev);
    return g;
}

}  // namespace
