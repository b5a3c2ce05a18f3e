// The order of subject-on-team lists: activity, subject, level; unknown subjects first.
#include "planning/plansort.h"

#include "planning/planmodel.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "store/recfields.h"
#include "store/tablehandles.h"
#include "store/tally/tally_fixture.h"

namespace {

using talfix::Ny;

class PlanSort : public talfix::TallyTest {};

TEST_F(PlanSort, SubjectOnTeamByActivitySubjectAndLevel)
{
    const auto akti = [](const char* n) { return Ny(gTabDef_akti, gTabData_akti, {{"Aktivitet", n}}, 10); };
    const auto skfa = [](const char* f, const char* niv) {
        return Ny(gTabDef_skfa, gTabData_skfa, {{"Skolefag", f}, {"Niveau", niv}}, 10);
    };
    const auto skph = [](uint32_t a, uint32_t f) {
        return Ny(gTabDef_skph, gTabData_skph, {{"akti_id", a}, {"skfa_id", f}}, 10);
    };
    const uint32_t a3b = akti("3b"), a1a = akti("1a"), aAe = akti("\xc6gir"), aAa = akti("\xc5" "en"), az = akti("zz");
    const uint32_t maB = skfa("MA", "B"), maA = skfa("MA", "A"), da = skfa("DA", "A"), fys = skfa("FYS", "A");
    const uint32_t p1 = skph(a3b, maB), p2 = skph(a3b, maA), p3 = skph(a1a, fys), p4 = skph(a3b, da),
                   p5 = skph(aAe, da), p6 = skph(aAa, da), p7 = skph(az, da), p8 = skph(a1a, 999);

    std::vector<uint32_t> v = {p1, p2, p3, p4, p5, p6, p7, p8};
    SortSkphObjTab(v.data(), v.size());
    // The subject code right of the activity: DA before MA; the level last; the unknown
    // subject first; Å and Æ after the letters A-z by their code-page values.
    EXPECT_EQ(v, (std::vector<uint32_t>{p8, p3, p4, p2, p1, p7, p6, p5}));

    std::vector<uint32_t> en = {p1};
    SortSkphObjTab(en.data(), en.size());
    EXPECT_EQ(en, std::vector<uint32_t>{p1});
}

}  // namespace

namespace {

using talfix::Saet;

// A plan of rows given by type, group, activity, subject, employment and hidden flag.
struct RaekkeDef {
    uint32_t type, ffpg, akti, skfa, anfo, skjult, dublet;
};

class PlanRowSort : public talfix::TallyTest {
protected:
    void TearDown() override
    {
        FreePlan(plan);
        talfix::TallyTest::TearDown();
    }
    void Byg(char view, std::initializer_list<RaekkeDef> defs)
    {
        plan = NewPlan();
        plan->View = view;
        for (const RaekkeDef& d : defs) {
            const uint32_t i = AppendPlanRaekke(plan, d.type);
            PlanRaekke& r = plan->GrundTab[i];
            r.ffpg_id = d.ffpg;
            r.Aktivitet = d.akti;
            r.Skolefag = d.skfa;
            r.Medarbejder1 = d.anfo;
            r.Skjult = d.skjult;
            r.Dublet = uint8_t(d.dublet);
        }
    }
    std::vector<uint32_t> Orden() const
    {
        return std::vector<uint32_t>(plan->Ens.ObjTab + 1, plan->Ens.ObjTab + 1 + plan->Ens.ObjTabAntal);
    }
    static uint32_t Fag(const char* navn)
    {
        return Ny(gTabDef_skfa, gTabData_skfa, {{"Skolefag", navn}, {"Niveau", "A"}}, 10);
    }
    static uint32_t Ansat(const char* init, const char* loebenr)
    {
        const uint32_t a = Medarbejder(init);
        Saet(gTabDef_anfo, GetRec(&gTabData_anfo, a, &gTabDef_anfo), {"Løbenummer", loebenr});
        return a;
    }
    Plan* plan = nullptr;
};

TEST_F(PlanRowSort, ViewAOrdersHeadersSubjectsHiddenAndForeignRows)
{
    const uint32_t fys = Aktivitet("1a fys"), ma = Aktivitet("1a ma");
    const uint32_t mat = Fag("MAT"), da = Fag("DA");
    Byg('A', {
                 {kRaekkeFremmedFag, 1, fys, da, 0, 0, 0},   // 1: foreign, after every own row
                 {kRaekkeFag, 2, fys, da, 0, 0, 0},          // 2: a later plan group
                 {kRaekkeFag, 1, fys, mat, 0, 0, 0},         // 3: three letters
                 {kRaekkeFag, 1, fys, da, 0, 1, 0},          // 4: hidden
                 {kRaekkeFag, 1, fys, da, 0, 0, 1},          // 5: second duplicate
                 {kRaekkeFag, 1, fys, da, 0, 0, 0},          // 6
                 {kRaekkeAktiHoved, 1, fys, 0, 0, 0, 0},     // 7: header first
                 {kRaekkeAktiHoved, 1, ma, 0, 0, 0, 0},      // 8: next activity
             });
    SortPlanRows(plan);
    EXPECT_EQ(Orden(), (std::vector<uint32_t>{7, 6, 5, 3, 4, 8, 2, 1}));
}

TEST_F(PlanRowSort, EmploymentNumbersAndDanishLetters)
{
    const uint32_t a10 = Ansat("KL", "10"), a2 = Ansat("KL", "2");
    const uint32_t aa = Aktivitet("\xc5rgang"), ae = Aktivitet("\xc6" "ble"), oe = Aktivitet("\xd8kologi"),
                   z = Aktivitet("zoo"), b = Aktivitet("Bio");
    // View M: numbers left-aligned, 10 first; the sum row before the value rows.
    Byg('M', {
                 {kRaekkeTimer, 3, z, 0, a2, 0, 0},
                 {kRaekkeTimer, 3, z, 0, a10, 1, 0},
                 {kRaekkeTimer, 3, z, 0, a10, 0, 0},
                 {kRaekkeAnfoHoved, 3, 0, 0, a10, 0, 0},
             });
    SortPlanRows(plan);
    EXPECT_EQ(Orden(), (std::vector<uint32_t>{4, 3, 2, 1}));
    FreePlan(plan);
    // View O: numbers right-aligned, 2 first; activities A-z, then Å, Æ, Ø.
    Byg('O', {
                 {kRaekkeTimer, 3, oe, 0, a2, 0, 0},
                 {kRaekkeTimer, 3, ae, 0, a2, 0, 0},
                 {kRaekkeTimer, 3, aa, 0, a2, 0, 0},
                 {kRaekkeTimer, 3, z, 0, a10, 0, 0},
                 {kRaekkeTimer, 3, z, 0, a2, 0, 0},
                 {kRaekkeOevrigHoved, 3, z, 0, 0, 0, 0},
                 {kRaekkeTimer, 3, b, 0, a2, 0, 0},
             });
    SortPlanRows(plan);
    EXPECT_EQ(Orden(), (std::vector<uint32_t>{7, 6, 5, 4, 3, 2, 1}));
    // Another view letter leaves the order.
    plan->View = 'R';
    std::reverse(plan->Ens.ObjTab + 1, plan->Ens.ObjTab + 8);
    SortPlanRows(plan);
    EXPECT_EQ(Orden(), (std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 7}));
}

// A large plan (the sort's merge path): rows whose keys agree in their first bytes (one
// employment) are ordered by the activity further on, and rows with equal keys keep their order.
TEST_F(PlanRowSort, LongKeysDecideLateAndEqualKeysKeepTheirOrder)
{
    const uint32_t a = Ansat("KL", "10");
    std::vector<uint32_t> akti;
    for (int i = 0; i < 20; ++i) {
        char navn[16];
        // Alike in their first eight letters: the keys differ from their 26th byte on.
        std::snprintf(navn, sizeof navn, "samlet h%c%c", char('a' + (i * 7) % 20), char('a' + i % 3));
        akti.push_back(Aktivitet(navn));
    }
    plan = NewPlan();
    plan->View = 'M';
    // Each activity twice, the two rows apart.
    for (int gang = 0; gang < 2; ++gang)
        for (int i = 19; i >= 0; --i) {
            const uint32_t row = AppendPlanRaekke(plan, kRaekkeTimer);
            plan->GrundTab[row].ffpg_id = 3;
            plan->GrundTab[row].Aktivitet = akti[size_t(i)];
            plan->GrundTab[row].Medarbejder1 = a;
        }
    SortPlanRows(plan);
    const std::vector<uint32_t> orden = Orden();
    ASSERT_EQ(orden.size(), 40u);
    auto navn = [&](uint32_t row) {
        return std::string(GetText(RecFra1(kAkti, plan->GrundTab[row].Aktivitet), Felt{&gTabDef_akti, "Aktivitet"}));
    };
    for (size_t i = 1; i < orden.size(); ++i) {
        const std::string foer = navn(orden[i - 1]), efter = navn(orden[i]);
        EXPECT_LE(foer, efter) << i;
        if (foer == efter) {
            EXPECT_LT(orden[i - 1], orden[i]) << i;   // the earlier row first
        }
    }
}

TEST(PlanPeriodSort, ByFirstWeek)
{
    PlanPeriode p[4] = {};
    p[1].Frauge = 202502;
    p[2].Frauge = 202433;
    p[3].Frauge = 202445;
    uint32_t liste[] = {1, 2, 3};
    SortPeriodeTab(p, liste, 3);
    EXPECT_EQ(std::vector<uint32_t>(liste, liste + 3), (std::vector<uint32_t>{2, 3, 1}));
}

}  // namespace
