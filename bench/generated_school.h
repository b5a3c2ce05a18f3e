// The generated school of the scaling benchmarks: 1,500 activities, 300 staff, 200 rooms, 100
// subjects, 3,000 subject rows, 53 weeks of 1,500 events of three rows and 100,000 postings,
// every count times the scale; written once into a temporary folder and removed at the end.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "../tests/support/datafolder_writer.h"
#include "loaded_data.h"
#include "shell/settings.h"
#include "store/catalogue.h"
#include "store/globals.h"
#include "store/loadsave.h"
#include "store/period.h"
#include "store/recfields.h"
#include "store/tablehandles.h"

struct GenereretSkole {
    std::string mappe;
    int insNr = 0;
    uint32_t version = 0;

    // navn names the folder; ekstra adds record counts (per table, times the scale).
    GenereretSkole(const char* navn, int skala, const std::map<std::string, int>& ekstra = {})
        : GenereretSkole(navn, MedEkstra(fixture::StorSkole(skala), ekstra, skala), skala)
    {
    }
    // The school v (e.g. fixture::StorSkoleKopier(2), the school twice over); nr numbers the
    // folder.
    GenereretSkole(const char* navn, const fixture::Valg& v, int nr)
    {
        mappe = (std::filesystem::temp_directory_path() /
                 (std::string(navn) + "-" + std::to_string(::getpid()) + "-" + std::to_string(nr)))
                    .string() +
                "/";
        fixture::SkrivDataMappe(mappe, v);
        insNr = v.insNr;
        version = v.version;
    }
    ~GenereretSkole()
    {
        std::error_code ec;
        std::filesystem::remove_all(mappe, ec);
    }
    static fixture::Valg MedEkstra(fixture::Valg v, const std::map<std::string, int>& ekstra, int skala)
    {
        for (const auto& [tabel, antal] : ekstra) v.antal[tabel] = antal * skala + 1;
        return v;
    }
    GenereretSkole(const GenereretSkole&) = delete;
    GenereretSkole& operator=(const GenereretSkole&) = delete;

    // Frees what was loaded before and loads this school; false when it could not be loaded.
    bool Indlaes() const
    {
        FreeLoadedData();
        gDataSti = mappe;
        gIniFil = mappe + "ini/karv.ini";
        gInsNr = insNr;
        gVersion = version;
        return SetPlanningPeriodFromSettings() == 0 && LoadAllData(false) == 0;
    }
};

// The machines this runs on are shared: the smallest of the repetitions is the figure to
// compare.
inline double Min(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

// Reads and writes a buffer larger than the processor's caches, so that the next run finds
// the school's rows in memory, not in a cache: the figures then compare the work, not how much
// of each school happened to fit in the cache.
inline void TomCache()
{
    static std::vector<uint8_t> fyld(256u << 20);
    for (size_t i = 0; i < fyld.size(); i += 64) fyld[i] = uint8_t(fyld[i] + 1);
    benchmark::DoNotOptimize(fyld.data());
}

// Milliseconds of the fastest of n runs of f, each run repeated `gange` times; with kold the
// caches are emptied before each run.
inline double Bedste(const std::function<void()>& f, int n, int gange, bool kold)
{
    double bedst = 1e300;
    for (int i = 0; i < n; ++i) {
        if (kold) TomCache();
        const auto t0 = std::chrono::steady_clock::now();
        for (int k = 0; k < gange; ++k) f();
        bedst = std::min(bedst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    return bedst;
}

// The counters of a paired measurement: the fastest round of each school, the median of the
// rounds' ratios and the ratio of the fastest rounds; also each school's median and slowest round.
inline void ParvisTaellere(benchmark::State& state, const std::vector<double>& skole,
                           const std::vector<double>& dobbelt, std::vector<double> forhold)
{
    std::sort(forhold.begin(), forhold.end());
    state.counters["school_ms_min"] = Min(skole);
    state.counters["doubled_ms_min"] = Min(dobbelt);
    state.counters["ratio_median"] = forhold[forhold.size() / 2];
    state.counters["ratio_of_mins"] = Min(dobbelt) / Min(skole);
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    state.counters["school_ms_median"] = median(skole);
    state.counters["doubled_ms_median"] = median(dobbelt);
    state.counters["school_ms_max"] = *std::max_element(skole.begin(), skole.end());
    state.counters["doubled_ms_max"] = *std::max_element(dobbelt.begin(), dobbelt.end());
}

// Measures f on the school (scale 1) and on the doubled school (scale 2), seven rounds of each,
// each figure the best of three runs after one untimed run. Each school is loaded once (a load
// and its rebuild cost more than the work measured); the rounds of the two schools then lie
// close together in time, and round i of one is paired with round i of the other. indlaes
// loads a scale.
inline void MaalParvis(benchmark::State& state, bool (*indlaes)(int), const std::function<void()>& f, int gange,
                       bool kold)
{
    constexpr int kRunder = 7;
    std::vector<double> skole, dobbelt, forhold;
    for (auto _ : state) {
        for (int skala : {1, 2}) {
            if (!indlaes(skala))
                return state.SkipWithError(skala == 1 ? "the school could not be loaded"
                                                      : "the doubled school could not be loaded");
            f();
            for (int runde = 0; runde < kRunder; ++runde)
                (skala == 1 ? skole : dobbelt).push_back(Bedste(f, 3, gange, kold));
        }
    }
    for (size_t i = 0; i < skole.size() && i < dobbelt.size(); ++i) forhold.push_back(dobbelt[i] / skole[i]);
    ParvisTaellere(state, skole, dobbelt, forhold);
}

// Bell system n rings the generated events' hours: eight lessons of 45 minutes from 08:00, the
// other 40 undefined.
inline void OtteLektioner(uint32_t n)
{
    static const Felt fStart{&gTabDef_risy, "Starttid"}, fSlut{&gTabDef_risy, "Sluttid"};
    if (uint8_t* r = RecOfW(kRisy, n))
        for (int l = 0; l < 48; ++l) {
            WrU32(r + fStart.Offset() + 4 * l, l < 8 ? uint32_t(800 + 100 * l) : 0);
            WrU32(r + fSlut.Offset() + 4 * l, l < 8 ? uint32_t(845 + 100 * l) : 0);
        }
}

// The loaded school's employments over the whole period (their derived weeks); with levende
// also own and live, so that every one is a column of an all-staff week.
inline void AnsatteHelePerioden(bool levende)
{
    for (uint32_t r = 1; r < gTabData_anfo.wRecCnt; ++r)
        if (uint8_t* rec = GetRec(&gTabData_anfo, r, &gTabDef_anfo)) {
            WrU32(rec + gTabDef_anfo.Felt[gTabDef_anfo.iStartUge].Offset, gFraUge);
            WrU32(rec + gTabDef_anfo.Felt[gTabDef_anfo.iSlutUge].Offset, gTilUge);
            if (levende) rec[gTabDef_anfo.Felt[gTabDef_anfo.iStatus].Offset] = 10;
        }
}
