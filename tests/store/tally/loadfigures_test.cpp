// Every figure derived at load (the tallies, the budgets, the period sums and the computed
// columns) of the large generated school and of the demo school, against checksums taken once
// from the code before the rebuild was made faster: a faster rebuild must give the same bits.
#include <gtest/gtest.h>

#ifndef _WIN32

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../../support/datafolder_writer.h"
#include "exchange/importdriver.h"
#include "platform/clock.h"
#include "platform/system.h"
#include "store/budget.h"
#include "store/calcfields.h"
#include "store/eventnumbers.h"
#include "store/periodsums.h"
#include "tally_school.h"

namespace {

using namespace talfix;
namespace fs = std::filesystem;

// 64-bit FNV-1a over the bytes handed in.
struct Hash {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n)
    {
        const auto* b = static_cast<const uint8_t*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void Add(const T& v)
    {
        Bytes(&v, sizeof v);
    }
    template <class T>
    void Vec(const std::vector<T>& v)
    {
        Add(v.size());
        if (!v.empty()) Bytes(v.data(), v.size() * sizeof(T));
    }
};

struct Figur {
    const char* navn;
    uint64_t sum;
};

// Every figure of the loaded school, by group; records sampled with stride `hver` for the
// computed columns, whose codes may walk the week tables for every row.
std::vector<Figur> Figurer(uint32_t hver)
{
    std::vector<Figur> ud;
    auto vec = [&](const char* navn, const auto& v) {
        Hash h;
        h.Vec(v);
        ud.push_back({navn, h.h});
    };
    const Billede b = Tag();
    vec("MedTal", b.medTal);
    vec("MedTalUge lessons", b.ugeLekt);
    vec("MedTalUge hours", b.ugeTimer);
    vec("holidays", b.ferie);
    vec("working-time minutes", b.arbMin);
    vec("working time", b.arb);
    vec("activity lessons", b.aktiLekt);
    vec("activity hours", b.aktiTimer);
    vec("cancelled", b.aflyst);
    vec("subject lessons", b.skph);
    vec("room slots", b.loka);
    vec("room sums", b.lokaSum);
    vec("record sums", b.summer);
    vec("plan month", b.planMnd);
    {
        // By activity and day, whatever the table's layout.
        Hash h;
        const uint32_t dage = AktiDagAktiAntal ? uint32_t(AktiDagAntal / AktiDagAktiAntal) : 0;
        for (uint32_t a = 0; a < AktiDagAktiAntal; ++a)
            for (uint32_t d = 0; d < dage; ++d) h.Add(AktiDagElever(a, d));
        ud.push_back({"activity days", h.h});
    }
    {
        Hash h;
        for (const auto& [noegle, v] : b.plan) {
            h.Add(std::get<0>(noegle));
            h.Add(std::get<1>(noegle));
            h.Add(std::get<2>(noegle));
            h.Add(v.first);
            h.Add(v.second);
        }
        ud.push_back({"plan", h.h});
    }
    {
        Hash h;
        for (uint32_t a = 1; a < tally::Antal(&gTabData_akti); ++a) {
            h.Add(AktiBudgetHundrededele(a));
            h.Add(AktiBudgetTimer(a));
            h.Add(AktiForbrugtTimer(a));
            for (uint32_t skfa = 0; skfa < 4; ++skfa) {
                uint32_t sum = 0;
                h.Add(SumPlanAkkordBudget(a, skfa, &sum));
                h.Add(sum);
            }
        }
        ud.push_back({"budgets", h.h});
    }
    {
        Hash h;
        for (uint32_t a = 1; a < tally::Antal(&gTabData_anfo); ++a)
            for (int kol : {2, 10, 30})
                for (int kind = 1; kind <= 6; ++kind) {
                    float timer = -1.0f, poster = 0.0f;
                    int32_t lektioner = -1, primo = 0, afholdt = 0;
                    h.Add(SumAnfoPeriodeTimer('L', a, kol, &timer, &lektioner, kind));
                    h.Add(timer);
                    h.Add(lektioner);
                    SumTimePosterPeriode('L', a, kol, &poster, kind);
                    h.Add(poster);
                    h.Add(SumArbejdstidPeriode(a, 'L', kol, kind));
                    if (kind <= 2) {
                        AfspOmsorgSaldo(a, 'L', kol, &primo, &afholdt, kind);
                        h.Add(primo);
                        h.Add(afholdt);
                        BarnSygAfholdt(a, 'L', kol, &afholdt, kind);
                        h.Add(afholdt);
                    }
                }
        for (uint32_t l = 1; l < tally::Antal(&gTabData_loka); ++l) {
            h.Add(TaelLokaLektionerIalt('L', l));
            h.Add(TaelLektionerIPeriode('L', l, 4));
        }
        ud.push_back({"period sums", h.h});
    }
    const struct {
        char bogstav;
        const TabData* data;
    } arter[] = {{'K', &gTabData_akti}, {'M', &gTabData_anfo}, {'L', &gTabData_loka}};
    for (const auto& art : arter) {
        Hash h;
        for (uint32_t rec = 1; rec < tally::Antal(art.data); rec += hver)
            for (int kode = 203; kode <= 386; ++kode) {
                char tekst[256];
                std::memset(tekst, ' ', 254);
                tekst[254] = '\0';
                uint8_t farve = 16, baggrund = 0;
                void* font = nullptr;
                FormatCalcField(nullptr, kode, CalcFieldWidth(kode), rec, 0, 0, 0, 0.0f, tekst, &farve, &baggrund,
                                &font, art.bogstav);
                h.Bytes(tekst, std::strlen(tekst));
                h.Add(farve);
                h.Add(baggrund);
            }
        ud.push_back({art.bogstav == 'K' ? "activity columns" : art.bogstav == 'M' ? "staff columns" : "room columns",
                      h.h});
    }
    return ud;
}

// The figures against the table; on a difference every figure is printed as a table row.
void Sammenlign(const std::vector<Figur>& faktisk, const std::vector<Figur>& forventet, const char* skole)
{
    bool ens = faktisk.size() == forventet.size();
    for (size_t i = 0; ens && i < faktisk.size(); ++i)
        ens = std::strcmp(faktisk[i].navn, forventet[i].navn) == 0 && faktisk[i].sum == forventet[i].sum;
    if (ens) return;
    std::string tekst;
    for (size_t i = 0; i < faktisk.size(); ++i) {
        const bool afviger = i >= forventet.size() || faktisk[i].sum != forventet[i].sum;
        char linje[160];
        std::snprintf(linje, sizeof linje, "    {\"%s\", 0x%016llxull},%s\n", faktisk[i].navn,
                      static_cast<unsigned long long>(faktisk[i].sum), afviger ? "  // differs" : "");
        tekst += linje;
    }
    ADD_FAILURE() << skole << ": figures differ from before\n" << tekst;
}

// The generated school's figures are independent of the day; the demo school is made and
// loaded as on this day.
constexpr uint32_t kIdag = 20250115;

class LoadFiguresTest : public TallyTest {
protected:
    void SetUp() override
    {
        SetTodayForTest(kIdag);
        TallyTest::SetUp();
    }
    void TearDown() override
    {
        TallyTest::TearDown();
        SetTodayForTest(0);
    }

    // Loads the data folder with the load's rebuild of the derived data.
    static void Indlaes(const std::string& mappe, int insNr)
    {
        FreeMedTal();
        gDataSti = mappe;
        gIniFil = mappe + "ini/karv.ini";
        gInsNr = insNr;
        gVersion = 10000;
        ASSERT_EQ(SetPlanningPeriodFromSettings(), 0);
        ASSERT_EQ(LoadAllData(false), 0);
    }
};

// The checksums, taken once from the code before the rebuild was made faster.
const std::vector<Figur> kStorSkole = {
    {"MedTal", 0x69923e094de1b9bfull},
    {"MedTalUge lessons", 0xf3a265ce5ff056ebull},
    {"MedTalUge hours", 0xb07ef4c9ffedbfc4ull},
    {"holidays", 0x872cc0188487dab5ull},
    {"working-time minutes", 0x338e400b1e509d25ull},
    {"working time", 0x45acc8a14d19cd98ull},
    {"activity lessons", 0x702e00d96352cd4dull},
    {"activity hours", 0x9db0c9c2fb96b12dull},
    {"cancelled", 0x63e4aa2f6f1a32fcull},
    {"subject lessons", 0xd035f1cee00e37e3ull},
    {"room slots", 0x65dd0bcbbd9f4315ull},
    {"room sums", 0x1cd5c13eab399aecull},
    {"record sums", 0x857d21a8c67afbd0ull},
    {"plan month", 0x39add3ddc6810cc0ull},
    {"activity days", 0xa0ed04f65ef2d903ull},
    {"plan", 0x14650fb0739d0383ull},
    {"budgets", 0x44252fb994a5b5ecull},
    {"period sums", 0xe86facdbf14fa4adull},
    {"activity columns", 0x3dca43635da3cdb4ull},
    {"staff columns", 0x9d4ccd30a948ce6full},
    {"room columns", 0x2018c94ef1b80c07ull},
};

const std::vector<Figur> kStorSkoleEgenPlan = {
    {"MedTal", 0x69923e094de1b9bfull},
    {"MedTalUge lessons", 0xf3a265ce5ff056ebull},
    {"MedTalUge hours", 0xb07ef4c9ffedbfc4ull},
    {"holidays", 0x872cc0188487dab5ull},
    {"working-time minutes", 0x338e400b1e509d25ull},
    {"working time", 0x45acc8a14d19cd98ull},
    {"activity lessons", 0x702e00d96352cd4dull},
    {"activity hours", 0x9db0c9c2fb96b12dull},
    {"cancelled", 0x63e4aa2f6f1a32fcull},
    {"subject lessons", 0xd035f1cee00e37e3ull},
    {"room slots", 0x65dd0bcbbd9f4315ull},
    {"room sums", 0x1cd5c13eab399aecull},
    {"record sums", 0x857d21a8c67afbd0ull},
    {"plan month", 0x39add3ddc6810cc0ull},
    {"activity days", 0xa0ed04f65ef2d903ull},
    {"plan", 0x912eca8b6422623bull},
    {"budgets", 0x44252fb994a5b5ecull},
    {"period sums", 0xe86facdbf14fa4adull},
    {"activity columns", 0x3dca43635da3cdb4ull},
    {"staff columns", 0x9d4ccd30a948ce6full},
    {"room columns", 0x2018c94ef1b80c07ull},
};

// The demo school has had its autumn plan group, with an hours row of week hours (since then in
// two weeks), since its plan figures and columns were last taken.
const std::vector<Figur> kDemoSkole = {
    {"MedTal", 0xdf3e695c02e4c8bcull},
    {"MedTalUge lessons", 0x4e92e2f817529896ull},
    {"MedTalUge hours", 0x91a5ee76dab1f36aull},
    {"holidays", 0xc0c7001dd2fec99full},
    {"working-time minutes", 0x7ff6eafcb8587c96ull},
    {"working time", 0x611e3465f9966494ull},
    {"activity lessons", 0xa24896f42ea8c7f6ull},
    {"activity hours", 0x59ddafcace1bfb37ull},
    {"cancelled", 0xfd6b204127211e4cull},
    {"subject lessons", 0x293d2e461299fcb7ull},
    {"room slots", 0x9faed2da17e960d2ull},
    {"room sums", 0xa4f9bf921bda928full},
    {"record sums", 0x78d0eee3e1cb69a3ull},
    {"plan month", 0xd52084da8946c81cull},
    {"activity days", 0xbea962c9adfcefa3ull},
    {"plan", 0x11de446a7b1a8a52ull},
    {"budgets", 0xba0aa10ea6b02e56ull},
    {"period sums", 0x485b48799b08af5dull},
    {"activity columns", 0xcad6659fedb4128dull},
    {"staff columns", 0x66a65ce6631abb0full},
    {"room columns", 0x6b8a407ac5dcff14ull},
};

TEST_F(LoadFiguresTest, TheGeneratedSchoolLoadsWithTheSameFigures)
{
    const std::string mappe = dir.File("stor/");
    const fixture::Valg v = fixture::StorSkole(1);
    fixture::SkrivDataMappe(mappe, v);
    ASSERT_NO_FATAL_FAILURE(Indlaes(mappe, v.insNr));
    Sammenlign(Figurer(37), kStorSkole, "generated school");

    // A live plan group of this installation: the events and postings reach the planning
    // tally as well.
    uint8_t* g = GetRec(&gTabData_ffpg, 1, &gTabDef_ffpg);
    ASSERT_NE(g, nullptr);
    g[gTabDef_ffpg.Felt[FindFieldByName(&gTabDef_ffpg, "Ejer")].Offset] = uint8_t(gInsNr);
    g[gTabDef_ffpg.Felt[gTabDef_ffpg.iStatus].Offset] = 0x40;
    GenindlaesData();
    Sammenlign(Figurer(37), kStorSkoleEgenPlan, "generated school with its own plan group");
    EXPECT_GT(PlanTal.Antal, 1000u);

    // The events worked out on one thread, and on several whatever the machine has: the same
    // figures (the rebuild books them in the same order).
    for (const unsigned traade : {1u, 3u}) {
        SCOPED_TRACE(traade);
        const unsigned foer = SetRebuildThreads(traade);
        GenindlaesData();
        SetRebuildThreads(foer);
        Sammenlign(Figurer(37), kStorSkoleEgenPlan, "generated school with its own plan group");
    }
}

TEST_F(LoadFiguresTest, TheDemoSchoolLoadsWithTheSameFigures)
{
    const std::string demo = (fs::path(ProgramPath()).parent_path().parent_path() / "tools" / "karvdemo").string();
    const std::string mappe = dir.File("demo/");
    ASSERT_EQ(std::system(("'" + demo + "' --idag " + std::to_string(kIdag) + " '" + mappe + "' >/dev/null").c_str()),
              0);
    ASSERT_NO_FATAL_FAILURE(Indlaes(mappe, 7));
    Sammenlign(Figurer(1), kDemoSkole, "demo school");
    EXPECT_GT(PlanTal.Antal, 0u);

    // A small school too when its events are worked out on several threads.
    const unsigned foer = SetRebuildThreads(3);
    GenindlaesData();
    SetRebuildThreads(foer);
    Sammenlign(Figurer(1), kDemoSkole, "demo school on three threads");
}

}  // namespace

#endif
