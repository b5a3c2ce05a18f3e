// Large inputs read into a small generated school, at 100 and 200 MB: the time of each read
// (wall clock, the process's processor time, and of that the time in the program itself), the
// memory it took (input_memory.h: the peak resident size during the read less the resident size
// before it) and the ratio of a doubling.
// Each measurement runs in a process of its own; a round measures 100 MB and then 200 MB, and
// the ratios are taken pair by pair, so a change of the machine's load between rounds does not
// enter a ratio. Goals: a doubling at most 2.2 times the time, and at most 4 times the input in
// memory at 200 MB.
//
//   large_input_bench [--benchmark_filter=NAME]   every input (or the named), 3 rounds
//                                                 (KARV_BENCH_ROUNDS=N for N)
//   large_input_bench --maal INPUT MB             one read; prints "wall cpu bytes user"
//
// Inputs:
//   import   data\imp.dat: one activity line the import takes, repeated (the whole import:
//            reading, reorganisation, save)
//   svar     the student-plan answer data\mv_imp.dat: one group and one `la` row repeated (the
//            whole import of the answer)
//   uge      a week file of the timetable import: one line naming an activity, a staff member,
//            a subject on the activity and a room of the school (records named as import_rows.h
//            names them), repeated; read, converted, sorted, matched and checked (every step
//            before the first question)
//   extpost  the external postings file: lines of 20 activities on dates of their periods and
//            20 staff members, one line in four outside the planning period; read, checked,
//            matched and logged up to the question
//   session  the contact program's session file: the token and one role line repeated
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "exchange/extimport.h"
#include "exchange/extmatch.h"
#include "exchange/extplace.h"
#include "exchange/extpost.h"
#include "exchange/extskema.h"
#include "exchange/importfile.h"
#include "import_rows.h"
#include "input_memory.h"
#include "platform/files.h"
#include "platform/services.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/dictionary.h"
#include "store/globals.h"
#include "store/importline.h"
#include "store/period.h"
#include "store/recfields.h"
#include "store/services_exchange.h"
#include "store/tabdata.h"
#include "store/tablehandles.h"
#include "students/mvimport.h"
#include "students/mvkontakt.h"
#include "students/sttab.h"

namespace {

using namespace inputmaal;

const Felt fAktiNavn{&gTabDef_akti, "Aktivitet"};
const Felt fAktiFra{&gTabDef_akti, "Fradato"};
const Felt fAktiTil{&gTabDef_akti, "Tildato"};
const Felt fAnfoMeda{&gTabDef_anfo, "meda_id"};
const Felt fMedaInit{&gTabDef_meda, "Initialer"};
const Felt fLokaNr{&gTabDef_loka, "Lokalenr"};
const Felt fSkphAkti{&gTabDef_skph, "akti_id"};
const Felt fSkphSkfa{&gTabDef_skph, "skfa_id"};
const Felt fSkfaFag{&gTabDef_skfa, "Skolefag"};

bool Levende(const Tabel& t, uint32_t r)
{
    const uint8_t* rec = RecOf(t, r);
    return rec && RecStatusOf(t, rec) >= 10 && RecStatusOf(t, rec) <= 29;
}

// The live records of a table, at most n.
std::vector<uint32_t> LevendeRecs(const Tabel& t, size_t n)
{
    std::vector<uint32_t> v;
    for (uint32_t r = 1; r < RecAntal(t) && v.size() < n; ++r)
        if (Levende(t, r)) v.push_back(r);
    return v;
}

std::string Tekst(const Tabel& t, uint32_t r, const Felt& f)
{
    const uint8_t* rec = RecFra1(t, r);
    return rec ? std::string(GetText(rec, f)) : std::string();
}

std::string Initialer(uint32_t anfo) { return Tekst(kMeda, GetU32(RecOf(kAnfo, anfo), fAnfoMeda), fMedaInit); }

// The import line of the first live activity whose line the import takes.
std::string AktiLinje()
{
    TabDef* def;
    TabData* data;
    FindTabByName("akti", &def, &data);
    for (uint32_t r : LevendeRecs(kAkti, 1000)) {
        const std::string linje = FormatImportLinje(def, data, r);
        if (const uint32_t ny = TilfoejTabLinje(data, def, linje.c_str(), 'C')) {
            ClearRec(ny, def, data);
            TrimFreeTail(def, data);
            GlemImportNoegler();
            return linje;
        }
    }
    std::fprintf(stderr, "no activity line is taken by the import\n");
    std::exit(2);
}

// The dates of the planning period.
std::vector<uint32_t> Datoer()
{
    std::vector<uint32_t> v;
    for (uint32_t d = gFraDato; d && d <= gTilDato; d = NextDay(d)) v.push_back(d);
    return v;
}

// The week-file import's steps before its first question, as the run takes them.
void UgeImport(const std::string& mappe, FILE* log)
{
    ExtRaekker rows;
    LaesUntisSkemaFil(mappe, 0, &rows, log);
    KonverterRaekker(mappe, &rows, log);
    ImportSortTabs sort;
    BuildImportSortTabs(rows, &sort);
    ImportObjTabs obj;
    BygImportObjTabs(&obj);
    KarvSkema ks;
    ImportTaellere t;
    CheckImportRecs(&t, obj, rows, sort, &ks, gFraDato, gTilDato, log);
    CheckImportRingetid(ks, sort, rows, log);
    LogFlereAnfo(sort, log, rows, ks);
    LogFlereSkolefag(log, ks, rows, sort);
    CheckSammenfald(ImportArt::Interval, rows, ks, gFraDato, gTilDato, log);
    benchmark::DoNotOptimize(t);
}

std::string gExtPostSti;
bool ExtPostDialog(ExtImportValg* v)
{
    v->Sti = gExtPostSti;
    v->Filnavn = "extpost.txt";
    return true;
}

// One read of one input at one size, in this process; "wall cpu bytes" to standard output.
int EnMaaling(const std::string& input, size_t mb)
{
    const size_t bytes = mb * 1024 * 1024;
    Skole skole("karv-large");
    std::function<void()> laes;
    FILE* log = std::tmpfile();
    std::string sti;
    CreateFolder(skole.mappe + "log");
    if (input == "import") {
        const std::string linje = AktiLinje() + "\n";
        skole.Skriv("data/imp.dat", Gentag("X;0;0;0\n@akti\n", [&](size_t) { return linje; }, bytes));
        laes = [] {
            if (LaesImportFil(false) != 1) std::fprintf(stderr, "the import failed\n");
        };
    } else if (input == "svar") {
        skole.Skriv("data/mv_imp.dat",
                    Gentag("@tg\n20;A;20240801;20240901;20240902;20250627;J;0;0;KarvSkema - 7\n@la\n",
                           [](size_t) { return std::string("110;20;Dansk;20240902;20241220;8\n"); }, bytes));
        laes = [] { MvImport(); };
    } else if (input == "uge") {
        {
            // The school's records named apart and matchable over the period (its rows unused).
            ExtRaekker navngivne;
            importbench::ByggRaekker(1, navngivne);
        }
        const uint8_t* p = RecOf(kSkph, LevendeRecs(kSkph, 1).at(0));
        const std::string linje = "1," + Tekst(kAkti, GetU32(p, fSkphAkti), fAktiNavn) + "," +
                                  Initialer(LevendeRecs(kAnfo, 1).at(0)) + "," +
                                  Tekst(kSkfa, GetU32(p, fSkphSkfa), fSkfaFag) + "," +
                                  Tekst(kLoka, LevendeRecs(kLoka, 1).at(0), fLokaNr) + ",1,1\r\n";
        CreateFolder(skole.mappe + "untis");
        sti = skole.mappe + "untis/";
        const std::string tekst = Gentag("", [&](size_t) { return linje; }, bytes);
        SkrivWholeFile(UntisSkemaSti(sti, 0), tekst.data(), tekst.size());
        laes = [&] { UgeImport(sti, log); };
    } else if (input == "extpost") {
        // Each activity's lines fall in its own period; one line in four lies outside the
        // planning period (a log line each).
        std::vector<std::string> akti, init;
        std::vector<std::vector<uint32_t>> datoer;
        const std::vector<uint32_t> periode = Datoer();
        for (uint32_t r : LevendeRecs(kAkti, 1000)) {
            const uint8_t* a = RecOf(kAkti, r);
            std::vector<uint32_t> d;
            for (uint32_t dato : periode)
                if (dato >= GetU32(a, fAktiFra) && dato <= GetU32(a, fAktiTil)) d.push_back(dato);
            if (d.empty()) continue;
            akti.push_back(Tekst(kAkti, r, fAktiNavn));
            datoer.push_back(std::move(d));
            if (akti.size() == 20) break;
        }
        for (uint32_t r : LevendeRecs(kAnfo, 20)) init.push_back(Initialer(r));
        gExtPostSti = skole.mappe;
        skole.Skriv("extpost.txt", Gentag("KarvNr=" + std::to_string(gInsNr) + ";AnsvarsNr=1\r\n", [&](size_t i) {
            const size_t a = (i / init.size()) % akti.size();
            const uint32_t dato = i % 4 == 3 ? 20990101u : datoer[a][(i / 400) % datoer[a].size()];
            return init[i % init.size()] + ";" + akti[a] + ";" + std::to_string(dato) + ";1,5\r\n";
        }, bytes));
        laes = [] {
            const ServiceScope<ExchangeServices> dialog([](ExchangeServices& x) { x.ExtImportDialog = ExtPostDialog; });
            ExtPostImport(nullptr);
        };
    } else if (input == "session") {
        sti = skole.Skriv("log/morvika.tmp",
                          Gentag("TOKEN-1\r\n", [](size_t i) { return "MEDA:" + std::to_string(i % 100000) + ";Lærer ved skolen\r\n"; },
                                 bytes));
        laes = [&] {
            MorvikaSession s;
            if (!ReadMvSession(&s, MvKontaktHooks{}, sti)) std::fprintf(stderr, "the session was refused\n");
            benchmark::DoNotOptimize(s);
        };
    } else {
        std::fprintf(stderr, "unknown input %s\n", input.c_str());
        return 2;
    }
    const Maaling m = Maal(laes);
    std::printf("%.4f %.4f %zu %.4f\n", m.sekunder, m.cpu, m.bytes, m.bruger);
    std::fflush(stdout);
    std::fclose(log);
    return 0;
}

std::string gProgram;

bool KoerMaaling(const std::string& input, int mb, Maaling* m)
{
    const std::string cmd = "'" + gProgram + "' --maal " + input + " " + std::to_string(mb) + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return false;
    const bool ok = std::fscanf(p, "%lf %lf %zu %lf", &m->sekunder, &m->cpu, &m->bytes, &m->bruger) == 4;
    return pclose(p) == 0 && ok;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double Belastning()
{
    double l = 0;
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &l) != 1) l = 0;
        std::fclose(f);
    }
    return l;
}

void BM_Fordobling(benchmark::State& state, const char* input)
{
    const char* env = std::getenv("KARV_BENCH_ROUNDS");
    const int runder = std::max(1, env ? std::atoi(env) : 3);
    std::vector<double> s100, s200, c100, c200, forhold, cpuForhold, brugerForhold, mem200;
    const double loadFoer = Belastning();
    for (auto _ : state) {
        for (int r = 0; r < runder; ++r) {
            Maaling a, b;
            if (!KoerMaaling(input, 100, &a) || !KoerMaaling(input, 200, &b))
                return state.SkipWithError("a measurement failed");
            s100.push_back(a.sekunder);
            s200.push_back(b.sekunder);
            c100.push_back(a.cpu);
            c200.push_back(b.cpu);
            forhold.push_back(b.sekunder / a.sekunder);
            cpuForhold.push_back(b.cpu / a.cpu);
            brugerForhold.push_back(b.bruger / a.bruger);
            mem200.push_back(double(b.bytes) / (1024.0 * 1024.0));
        }
    }
    state.counters["s_100"] = *std::min_element(s100.begin(), s100.end());
    state.counters["s_200"] = *std::min_element(s200.begin(), s200.end());
    state.counters["cpu_100"] = *std::min_element(c100.begin(), c100.end());
    state.counters["cpu_200"] = *std::min_element(c200.begin(), c200.end());
    state.counters["ratio"] = Median(forhold);
    state.counters["cpu_ratio"] = Median(cpuForhold);
    state.counters["user_ratio"] = Median(brugerForhold);
    state.counters["MB_200"] = *std::max_element(mem200.begin(), mem200.end());
    state.counters["x_input"] = *std::max_element(mem200.begin(), mem200.end()) / 200.0;
    state.counters["load"] = (loadFoer + Belastning()) / 2;
}
BENCHMARK_CAPTURE(BM_Fordobling, import, "import")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_Fordobling, svar, "svar")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_Fordobling, uge, "uge")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_Fordobling, extpost, "extpost")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_Fordobling, session, "session")->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--maal") == 0) return EnMaaling(argv[2], std::strtoul(argv[3], nullptr, 10));
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    gProgram = n > 0 ? std::string(buf, size_t(n)) : std::string(argv[0]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
