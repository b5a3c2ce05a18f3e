// The student-plan exchange's work on generated enrolment groups: the requests of step 2 (new
// enrolments, activity dates) and step 3 (acceptances, rejections, deletions), and the import
// of a step-7 answer (the confirmations of the new enrolments, sections of the eight
// student-planning tables, the students' memberships, then the end of the exchange and the
// save). 120 groups of 20 activities and 60 students with two wishes each (14,400 wishes), and
// the doubled count of groups. The goal: the doubled groups take at most 2.2x as long.
//
// Each timed run starts from the same tables (put back untimed) and, for the import, the same
// answer file. The figures are the process's processor time: on a shared machine the wait for
// a processor (and the import's save's wait for the disk) varies far more than the work does.
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "store/importline.h"
#include "generated_school.h"
#include "platform/files.h"
#include "platform/frontend.h"
#include "store/events.h"
#include "store/postings.h"
#include "store/changes.h"
#include "store/reorg.h"
#include "store/snapshot.h"
#include "students/mvexport.h"
#include "students/mvimport.h"
#include "students/sttab.h"
#include "students/tgdata.h"

namespace {

constexpr int kGrupper = 120, kAktiviteter = 20, kElever = 60;
constexpr const char* kTabeller[] = {"tg", "pp", "la", "lap", "elev", "elti", "ev", "eb"};
constexpr uint32_t kFra = 20240801, kTil = 20250731;

std::string gMappe;
std::string gSvar;
int gSkala = 0;

uint32_t GruppeId(int g) { return uint32_t(100 + g); }
uint32_t LaId(int g, int a) { return uint32_t(100000 + g * 100 + a); }
uint32_t ElevId(int g, int e) { return uint32_t(500000 + g * 1000 + e); }
uint32_t EvId(int g, int e, int w) { return uint32_t(1000000 + (g * 1000 + e) * 2 + w); }

std::vector<TabelRef> Tabeller()
{
    std::vector<TabelRef> v;
    for (const char* t : kTabeller) {
        const StTab s = StTab::Af(t);
        v.push_back({s.data, s.def});
    }
    return v;
}

void Linjer(const char* tabel, const std::vector<std::string>& linjer)
{
    StTab t = StTab::Af(tabel);
    for (const std::string& l : linjer) TilfoejTabLinje(t.data, t.def, l.c_str(), 'C');
    RebuildTab(t.data, t.def);
}

std::string Elev(int g, int e)
{
    return std::to_string(ElevId(g, e)) + ";" + std::to_string(GruppeId(g)) + ";Elev " + std::to_string(e) +
           ";0101081234;8a;8;P;Vej " + std::to_string(e) + ";Byen";
}

// The groups of the scale in the tables, their wishes as the planning left them: the first
// wish of each student placed on its wished activity (an acceptance to send), the second
// placed on another activity for every other student (a new enrolment) and not placed for
// the rest (a rejection); every activity placed in one week slot of its group.
void Fyld(int skala)
{
    for (const char* t : kTabeller) {
        StTab s = StTab::Af(t);
        ResetTab(s.data, true, s.def);
    }
    const int grupper = kGrupper * skala;
    std::vector<std::string> tg, la, elev, elti, ev;
    for (int g = 0; g < grupper; ++g) {
        tg.push_back(std::to_string(GruppeId(g)) + ";Gruppe " + std::to_string(g) +
                     ";20240801;20240831;20240902;20250620;J;0;0;KarvSkema - 7");
        for (int a = 0; a < kAktiviteter; ++a)
            la.push_back(std::to_string(LaId(g, a)) + ";" + std::to_string(GruppeId(g)) + ";Aktivitet " +
                         std::to_string(a) + ";20240902;20250620;30");
        for (int e = 0; e < kElever; ++e) {
            elev.push_back(Elev(g, e));
            elti.push_back(std::to_string(ElevId(g, e)) + ";" + std::to_string(GruppeId(g)));
            for (int w = 0; w < 2; ++w)
                ev.push_back(std::to_string(EvId(g, e, w)) + ";" + std::to_string(GruppeId(g)) + ";" +
                             std::to_string(ElevId(g, e)) + ";" + std::to_string(LaId(g, (e + w) % kAktiviteter)) +
                             ";" + std::to_string(w + 1) + ";20240902;20250620;;");
        }
    }
    Linjer("tg", tg);
    TgDefaults();
    Linjer("la", la);
    Linjer("elev", elev);
    Linjer("elti", elti);
    Linjer("ev", ev);
    StTab tgT = StTab::Af("tg"), laT = StTab::Af("la"), evT = StTab::Af("ev"), pp = StTab::Af("pp");
    const int onske = evT.Felt("morvika_onske_la_id"), plac = evT.Felt("placerings_la_id");
    for (int g = 0; g < grupper; ++g) {
        const uint32_t gr = tgT.FindId(GruppeId(g));
        EnsureTgSlots(gr);
        const uint32_t slot = FindPpByWeek(gr, 20240909);
        for (int a = 0; a < kAktiviteter; ++a) AddLapRec(GruppeId(g), LaId(g, a), pp.U32(slot, 0), 1);
        for (int e = 0; e < kElever; ++e) {
            const uint32_t w0 = evT.FindId(EvId(g, e, 0)), w1 = evT.FindId(EvId(g, e, 1));
            const uint32_t a0 = laT.FindId(LaId(g, e % kAktiviteter)), a1 = laT.FindId(LaId(g, (e + 1) % kAktiviteter));
            evT.SetU32(w0, onske, a0);
            evT.SetU32(w0, plac, a0);
            evT.SetU32(w1, onske, a1);
            evT.SetU32(w1, plac, e % 2 ? laT.FindId(LaId(g, (e + 2) % kAktiviteter)) : 0);
        }
    }
    StTab lap = StTab::Af("lap");
    RebuildTab(lap.data, lap.def);
}

// The step-7 answer to the tables after the step-2 request: every new enrolment confirmed
// with the other side's id, then the groups, slots, activities and placements as they are,
// the students (one section per group, giving its memberships) and the wishes with their
// answers (the first accepted, a confirmed enrolment accepted, the rest rejected).
std::string Svar(int skala)
{
    const int grupper = kGrupper * skala;
    const auto nyId = [](int g, int e) { return EvId(g, e, 1) + 5000000; };
    std::string s = "@NyTilmelding\n";
    for (int g = 0; g < grupper; ++g)
        for (int e = 1; e < kElever; e += 2)
            s += std::to_string(nyId(g, e)) + ";OK;" + std::to_string(ElevId(g, e)) + ";" +
                 std::to_string(LaId(g, (e + 2) % kAktiviteter)) + ";x;y;z\n";
    for (const char* tabel : {"tg", "pp", "la", "lap"}) {
        s += std::string("@") + tabel + "\n";
        const StTab t = StTab::Af(tabel);
        for (uint32_t r = 1; r < t.Antal(); ++r)
            if (t.Levende(r)) s += FormatImportLinje(t.def, t.data, r) + "\n";
    }
    for (int g = 0; g < grupper; ++g) {
        s += "@elev\n";
        for (int e = 0; e < kElever; ++e) s += Elev(g, e) + "\n";
    }
    s += "@ev\n";
    for (int g = 0; g < grupper; ++g)
        for (int e = 0; e < kElever; ++e)
            for (int w = 0; w < 2; ++w) {
                const bool ny = w == 1 && e % 2;
                const int a = ny ? (e + 2) % kAktiviteter : (e + w) % kAktiviteter;
                s += std::to_string(ny ? nyId(g, e) : EvId(g, e, w)) + ";" + std::to_string(GruppeId(g)) + ";" +
                     std::to_string(ElevId(g, e)) + ";" + std::to_string(LaId(g, a)) + ";" + std::to_string(w + 1) +
                     ";20240902;20250620;" + (w == 0 || ny ? "J" : "N") + ";\n";
            }
    return s;
}

// No window: a box is answered OK and the wait dialog is not shown.
const FrontEnd kStille = {
    [](const char*, const char*, UiButtons, UiIcon) { return UiAnswer::Ok; },
    [](UiWnd, unsigned, uintptr_t, intptr_t) { return intptr_t(0); },
    [](UiWnd, unsigned, uintptr_t, intptr_t) { return true; },
    [](UiTarget) { return UiWnd(nullptr); },
    [](const char*) {},
    [](int) {},
    [] {},
    [] {},
};

bool Indlaes(int skala)
{
    if (gSkala == skala) return true;
    if (gMappe.empty()) {
        gMappe = (std::filesystem::temp_directory_path() / ("karv-mvexchange-bench-" + std::to_string(::getpid())))
                     .string() +
                 "/";
        for (const char* f : {"", "ini", "data", "log"}) CreateFolder(gMappe + f);
        gDataSti = gMappe;
        gIniFil = gMappe + "ini/karv.ini";
        gInsNr = 7;
        SetFrontEnd(&kStille);
        gCloseProgressPauseMs = 0;   // the pause lets a user see the wait dialog; nothing to see here
        for (TabReg* r = gTabRegister; r->Navn; ++r) ResetTab(r->pTabData, true, r->pTabDef);
        if (SetPlanningPeriod(kFra, kTil, kFra) != 0) return false;
        // Empty event and posting stores, so that the import's save writes them too.
        if (LoadSkemabeg() != 0 || LoadTimoak() != 0 || LoadUdplatim() != 0 || LoadHontim() != 0) return false;
    }
    Fyld(skala);
    {
        // The answer is made from the tables as the step-2 request leaves them.
        TabelSnapshot foer(Tabeller());
        gMvExchange = {0, 2, kFra, kTil};
        MorvikaRequestText();
        gSvar = Svar(skala);
        foer.SaetTilbage();
    }
    gSkala = skala;
    return true;
}

// The processor time of this process so far, in milliseconds.
double ProcessorMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Processor milliseconds of one request of the step (its text written, its rows marked); the tables
// are put back afterwards.
double EnForespoergsel(uint8_t trin)
{
    TabelSnapshot foer(Tabeller());
    gMvExchange = {0, trin, kFra, kTil};
    TomCache();
    const double t0 = ProcessorMs();
    const std::string tekst = MorvikaRequestText();
    const double ms = ProcessorMs() - t0;
    foer.SaetTilbage();
    return tekst.empty() ? -1.0 : ms;
}

// Processor milliseconds of one import of the step-7 answer after the step-2 request (-1 when it logged
// an error or did not end the exchange); the tables are put back afterwards.
double EnImport()
{
    TabelSnapshot foer(Tabeller());
    gMvExchange = {0, 2, kFra, kTil};
    MorvikaRequestText();
    gMvExchange.Trin = 7;
    gMvFileNr = 1;
    gAendringTal.MvFejl = 0;
    const std::string foresp = "@HentAlt\n20240801\n20250731\n";
    if (!SkrivWholeFile(gMappe + "data/mv_imp.dat", gSvar.data(), gSvar.size()) ||
        !SkrivWholeFile(gMappe + "data/mv_exp.dat", foresp.data(), foresp.size()))
        return -1.0;
    TomCache();
    const double t0 = ProcessorMs();
    MvImport();
    const double ms = ProcessorMs() - t0;
    const bool ok = gAendringTal.MvFejl == 0 && gMvExchange.Trin == 0;
    foer.SaetTilbage();
    return ok ? ms : -1.0;
}

// Five rounds of each scale in turn, each figure the best of three runs after one untimed run.
void Parvis(benchmark::State& state, const std::function<double()>& f)
{
    std::vector<double> skole, dobbelt, forhold;
    for (auto _ : state) {
        for (int runde = 0; runde < 5; ++runde) {
            double bedst[2] = {1e300, 1e300};
            for (int skala : {1, 2}) {
                if (!Indlaes(skala)) return state.SkipWithError("the groups could not be made");
                f();
                for (int i = 0; i < 3; ++i) {
                    const double ms = f();
                    if (ms < 0) return state.SkipWithError("the work was not done whole");
                    bedst[skala - 1] = std::min(bedst[skala - 1], ms);
                }
            }
            skole.push_back(bedst[0]);
            dobbelt.push_back(bedst[1]);
            forhold.push_back(bedst[1] / bedst[0]);
        }
    }
    state.counters["groups"] = kGrupper;
    state.counters["wishes"] = kGrupper * kElever * 2;
    ParvisTaellere(state, skole, dobbelt, forhold);
}

void BM_Step2RequestPaired(benchmark::State& state) { Parvis(state, [] { return EnForespoergsel(2); }); }
void BM_Step3RequestPaired(benchmark::State& state) { Parvis(state, [] { return EnForespoergsel(3); }); }
void BM_Step7AnswerImportPaired(benchmark::State& state) { Parvis(state, EnImport); }
BENCHMARK(BM_Step2RequestPaired)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Step3RequestPaired)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Step7AnswerImportPaired)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    if (!gMappe.empty()) std::filesystem::remove_all(gMappe, ec);
    return 0;
}
