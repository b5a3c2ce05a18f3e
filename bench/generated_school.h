// The generated school of the scaling benchmarks: 1,500 activities, 300 staff, 200 rooms, 100
// subjects, 3,000 subject rows, 53 weeks of 1,500 events of three rows and 100,000 postings,
// every count times the scale; written once into a temporary folder and removed at the end.
#pragma once

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "../tests/support/datafolder_writer.h"
#include "loaded_data.h"
#include "shell/settings.h"
#include "store/globals.h"
#include "store/loadsave.h"
#include "store/period.h"

struct GenereretSkole {
    std::string mappe;
    int insNr = 0;
    uint32_t version = 0;

    // navn names the folder; ekstra adds record counts (per table, times the scale).
    GenereretSkole(const char* navn, int skala, const std::map<std::string, int>& ekstra = {})
    {
        mappe = (std::filesystem::temp_directory_path() /
                 (std::string(navn) + "-" + std::to_string(::getpid()) + "-" + std::to_string(skala)))
                    .string() +
                "/";
        fixture::Valg v;
        v.fradato = 20240801;
        v.tildato = 20250731;
        v.antal["akti"] = 1500 * skala + 1;
        v.antal["meda"] = 300 * skala + 1;
        v.antal["anfo"] = 300 * skala + 1;
        v.antal["loka"] = 200 * skala + 1;
        v.antal["skfa"] = 100 * skala + 1;
        v.antal["skph"] = 3000 * skala + 1;
        for (const auto& [tabel, antal] : ekstra) v.antal[tabel] = antal * skala + 1;
        v.begPrUge = 1500 * skala;
        v.posteringer = 100000 * skala;
        v.afsnitUdenforPerioden = false;
        v.seed = uint64_t(skala);
        fixture::SkrivDataMappe(mappe, v);
        insNr = v.insNr;
        version = v.version;
    }
    ~GenereretSkole()
    {
        std::error_code ec;
        std::filesystem::remove_all(mappe, ec);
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
