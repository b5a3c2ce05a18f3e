// A generated enrolment group for the student-planning benchmarks: id 20 over a school year
// (2024/25 unless other dates are given), in week mode (a slot per week) or in lesson mode (a
// week of five days with eight lessons, two lessons a block group). Its base activities come
// one per five students (at least twelve) unless a number is given; every fifth base has a
// copy with the same size, every eighth activity is fixed in place, and each activity runs in
// one to three blocks of one or two slots (its weight, the weeks or the lessons, is their
// total) and is blocked in three slots at random; every tenth student is blocked in two slots.
// Each student wishes four to eight activities, the first half drawn with priority 1, the rest
// 2. The seats follow the demand: a family (a base and its copy) has `kapacitet` seats for each
// student expected to wish it, its copy a third of them. The tables are emptied first; a fixed
// seed makes every build the same.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "store/importline.h"
#include "store/reorg.h"
#include "store/tabdata.h"
#include "store/tabfile.h"
#include "students/simulering.h"
#include "students/sttab.h"
#include "students/tgdata.h"
#include "students/tgplan.h"

namespace {

constexpr int kBaseElever = 300;
constexpr unsigned kSeed = 4711;

struct Form {
    char mode = 'U';           // 'U' week slots, 'L' day and lesson slots
    int elever = kBaseElever;
    int aktiviteter = 0;       // base activities; 0: one per five students, at least twelve
    double kapacitet = 1.6;    // seats of a family per student expected to wish it
    uint32_t fra = 20240902, til = 20250606;   // the teaching period
    std::string holder;        // the installation that holds the group ("" none)
};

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

// Each activity blocked in three slots and every tenth student in two, at random, written as
// the stored blockings (lap rows marked blokering, eb rows).
void Blokeringer(const Gruppe& g, std::mt19937& rng)
{
    TgPlanModel m;
    BygTgPlanModel(m, g.tg);
    auto slot = [&] { return uint32_t(std::uniform_int_distribution<int>(1, int(m.SlotAntal))(rng)); };
    StTab pp = StTab::Af("pp"), la = StTab::Af("la"), lap = StTab::Af("lap"), eb = StTab::Af("eb"),
          elev = StTab::Af("elev"), tg = StTab::Af("tg");
    const uint32_t tgId = tg.U32(g.tg, 0);
    for (uint32_t a = 1; a <= m.LaAntal; ++a)
        for (int i = 0; i < 3; ++i) {
            const uint32_t r = AddLapRec(tgId, la.U32(m.LaTab[a], 0), pp.U32(m.SlotTab[slot()], 0), 1);
            if (r) lap.SetByte(r, lap.Felt("blokering"), 1);
        }
    std::set<std::pair<uint32_t, uint32_t>> lagt;
    for (uint32_t e = 1; e <= m.ElevAntal; e += 10)
        for (int i = 0; i < 2; ++i) {
            const uint32_t s = slot();
            if (!lagt.insert({e, s}).second) continue;
            char linje[96];
            std::snprintf(linje, sizeof linje, "%u;%u;%u;%u;1", GetFreeRec(eb.def, eb.data), tgId,
                          elev.U32(m.ElevTab[e], 0), pp.U32(m.SlotTab[s], 0));
            TilfoejTabLinje(eb.data, eb.def, linje, 'L');
        }
    RebuildTab(lap.data, lap.def);
    RebuildTab(eb.data, eb.def);
}

Gruppe Lav(const Form& form)
{
    for (const char* t : {"tg", "pp", "la", "lap", "elev", "elti", "ev", "eb"}) {
        StTab tab = StTab::Af(t);
        ResetTab(tab.data, true, tab.def);
    }
    std::mt19937 rng(kSeed);
    auto tal = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const std::string fra = std::to_string(form.fra), til = std::to_string(form.til);
    const uint32_t tilmeld = form.fra - form.fra % 10000 + 801;
    Gruppe g;
    Linjer("tg", {"20;Gen;" + std::to_string(tilmeld) + ";" + std::to_string(tilmeld + 100) + ";" + fra + ";" + til +
                      ";J;0;0;" + form.holder});
    g.tg = StTab::Af("tg").FindId(20);
    const bool uge = form.mode != 'L';
    SaetFelt("tg", g.tg, "UgeLektionsGruppe", uint32_t(form.mode));
    SaetFelt("tg", g.tg, "min_elevtal", 1);
    SaetFelt("tg", g.tg, "lek_deletal", 2);
    if (!uge) {
        std::vector<std::string> pp;
        for (int dag = 0; dag < 5; ++dag)
            for (int lek = 1; lek <= 8; ++lek)
                pp.push_back(std::to_string(dag * 8 + lek) + ";20;0;" + std::to_string(dag) + ";" + std::to_string(lek));
        Linjer("pp", pp);
    }
    const int baser = form.aktiviteter > 0 ? form.aktiviteter : std::max(12, form.elever / 5);
    std::vector<std::string> la;
    std::vector<uint32_t> baseIds;
    for (int i = 0; i < baser; ++i) {
        const uint32_t id = 100000 + uint32_t(i);
        la.push_back(std::to_string(id) + ";20;A" + std::to_string(i) + ";" + fra + ";" + til + ";10");
        baseIds.push_back(id);
        if (i % 5 == 0) la.push_back(std::to_string(id + 500000) + ";20;A" + std::to_string(i) + " #2;" + fra + ";" + til + ";10");
    }
    Linjer("la", la);
    const StTab laTab = StTab::Af("la");
    const double efterspurgt = double(form.elever) * 6.0 / double(baser);
    for (uint32_t id : baseIds) {
        const uint32_t r = laTab.FindId(id), kopi = laTab.FindId(id + 500000);
        const uint32_t blok = uint32_t(tal(1, 2)), antal = blok * uint32_t(tal(1, 3));
        const double saeder = efterspurgt * form.kapacitet;
        for (uint32_t x : {r, kopi}) {
            if (!x) continue;
            SaetFelt("la", x, uge ? "uge_antal" : "lek_antal", antal);
            SaetFelt("la", x, uge ? "uge_deletal" : "lek_deletal", blok);
            SaetFelt("la", x, "aktiv", 1);
            SaetFelt("la", x, "max_elevantal", uint32_t(kopi ? (x == kopi ? saeder / 3 : saeder * 2 / 3) : saeder) + 1);
            if (laTab.U32(x, 0) % 8 == 0) SaetFelt("la", x, "PladsLaas", 1);
        }
        if (kopi) {
            SaetFelt("la", kopi, "kopi_id", id);
            SaetFelt("la", kopi, "dubletnr", 2);
        }
    }
    std::vector<std::string> elev, elti, ev;
    g.onsker.assign(size_t(form.elever) + 1, {});
    uint32_t evId = 10000;
    for (int e = 1; e <= form.elever; ++e) {
        elev.push_back(std::to_string(e) + ";20;E" + std::to_string(e) + ";0101;a;b;c;d;e");
        elti.push_back(std::to_string(e) + ";20");
        std::vector<uint32_t> valgt;
        const int n = std::min(tal(4, 8), baser);
        while (int(valgt.size()) < n) {
            const uint32_t id = baseIds[size_t(tal(0, baser - 1))];
            if (std::find(valgt.begin(), valgt.end(), id) == valgt.end()) valgt.push_back(id);
        }
        int k = 0;
        for (uint32_t id : valgt) {
            ev.push_back(std::to_string(evId++) + ";20;" + std::to_string(e) + ";" + std::to_string(id) + ";" +
                         (k++ < n / 2 ? "1" : "2") + ";" + fra + ";" + til + ";;");
            g.onsker[size_t(e)].push_back(id);
        }
    }
    Linjer("elev", elev);
    Linjer("elti", elti);
    Linjer("ev", ev);
    Blokeringer(g, rng);
    return g;
}

// The week-mode group of the given number of students on 40 base activities.
inline Gruppe Lav(int elever)
{
    Form f;
    f.elever = elever;
    f.aktiviteter = 40;
    return Lav(f);
}

// The group's activities and students placed by one simulation run, and saved.
inline void Placer(const Gruppe& g)
{
    TgPlanModel m;
    BygTgPlanModel(m, g.tg);
    std::mt19937 rng(kSeed + 3);
    SimRandomScope kilde([&] { return int(rng() & 0x7fff); });
    SimulerKoersler(m, 1, 2);
    SaveTgPlan(g.tg, m);
    FreeTgPlanModel(m);
}

}  // namespace
