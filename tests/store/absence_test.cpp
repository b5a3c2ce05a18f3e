#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "store/rules_fixture.h"

namespace {

constexpr uint32_t kDato = 20241002;

class HourRuleTest : public RulesTest {};

// The rule's result for one staff row.
struct Regel {
    float minutter;
    int kode;
};

Regel Regl(uint32_t anfo, uint32_t rolle, float raekkeNorm, float begMin, uint32_t akti, uint32_t skfa = 0)
{
    Regel r{-99.0f, -1};
    uint8_t k = 0;
    BegTimeRegel(kDato, anfo, rolle, raekkeNorm, begMin, akti, skfa, &r.minutter, &k);
    r.kode = k;
    return r;
}

// The plan entry that the planning tally answers with, for the cases that need one.
float gPlanNorm = -1.0f;
bool PlanNorm(float* norm, uint32_t, uint32_t, uint32_t)
{
    if (gPlanNorm < 0) return false;
    *norm = gPlanNorm;
    return true;
}

TEST_F(HourRuleTest, TableOfCases)
{
    const uint32_t anfo = Employment();
    const uint32_t anfoReg = Employment("REG");
    Terms(anfoReg, 5.0f);
    const uint32_t undervis = Role("U");
    const uint32_t omsorg = Role("OMS", "O1");
    const uint32_t ikkePost = Role("X", "", 'N');
    const uint32_t typ = Add("skemrtyp", {{"id", 900}, {"Rolletype", "Ekstra"}});
    const uint32_t eRolle = Role("E");
    SetField(T("skemarol"), eRolle, {"skemrtyp_id", typ});

    const uint32_t miak45 = Activity("2b");
    Miak(miak45, 45.0f);
    const uint32_t uden = Activity("3c");
    const uint32_t plus = Activity("+forv");
    const uint32_t pladsholder = Add("akti", {{"id", 999999998u}, {"Aktivitet", "<OMSORG>"}, {"Type", "OVAK"}});

    ServiceScope<TallyServices> plan([](TallyServices& s) { s.PlanTalMinutnorm = PlanNorm; });

    struct Case {
        const char* navn;
        uint32_t anfo, rolle;
        float raekkeNorm, begMin;
        uint32_t akti;
        float planNorm;
        Regel vent;
    };
    const Case cases[] = {
        {"miak norm", anfo, undervis, -1, 45, miak45, -1, {45, 9}},
        {"miak norm plus regulation", anfoReg, undervis, -1, 45, miak45, -1, {50, 14}},
        {"row norm equal to plan", anfo, undervis, 50, 45, miak45, 50, {50, 16}},
        {"row norm unlike plan", anfo, undervis, 50, 45, miak45, 48, {50, 12}},
        {"90-minute event without norm", anfo, undervis, -1, 90, uden, -1, {90, 6}},
        {"zero-length event", anfo, undervis, -1, 0, uden, -1, {60, 6}},
        {"care day without activity", anfo, omsorg, -1, 45, 0, -1, {60, 5}},
        {"care day on a placeholder activity", anfo, omsorg, -1, 45, pladsholder, -1, {60, 5}},
        {"care day on a real activity", anfo, omsorg, -1, 45, miak45, -1, {45, 9}},
        {"ordinary role without activity", anfo, undervis, -1, 45, 0, -1, {0, 2}},
        {"no employment", 0, undervis, -1, 45, miak45, -1, {0, 1}},
        {"role making no postings", anfo, ikkePost, -1, 45, miak45, -1, {0, 4}},
        {"role of an E type", anfo, eRolle, -1, 45, miak45, -1, {0, 4}},
        {"'+' activity", anfoReg, undervis, -1, 45, plus, -1, {0, 9}},
    };
    for (const Case& c : cases) {
        gPlanNorm = c.planNorm;
        const Regel r = Regl(c.anfo, c.rolle, c.raekkeNorm, c.begMin, c.akti);
        EXPECT_FLOAT_EQ(r.minutter, c.vent.minutter) << c.navn;
        EXPECT_EQ(r.kode, c.vent.kode) << c.navn;
    }
}

// The answers kept over the rows of an event are the answers asked afresh, whichever rows
// come in which order and however the date moves between them.
TEST_F(HourRuleTest, KeptAnswersAgreeWithAnswersAskedAfresh)
{
    const uint32_t anfo = Employment();
    const uint32_t anfoReg = Employment("REG");
    Terms(anfoReg, 5.0f);
    const uint32_t rolle = Role("U");
    const uint32_t udgr = Add("udgr", {{"id", 601}});
    const uint32_t fag = Add("skfa", {{"id", 602}, {"Skolefag", "FY"}});
    const uint32_t miak = Activity("2b");
    Miak(miak, 45.0f);
    const uint32_t gruppe = Activity("3c");
    SetField(T("akti"), gruppe, {"udgr_id", udgr});
    const uint32_t plus = Activity("+forv");
    const uint32_t mu = Add("minutud", {{"id", 603}, {"udgr_id", udgr}, {"Gyldig_fra", 20240801},
                                        {"Gyldig_til", 20250731}, {"Minutnorm", 40.0}});
    SetField(T("udgr"), udgr, {"forste_minutud", mu});
    const uint32_t mf = Add("minutfau", {{"id", 604}, {"skfa_id", fag}, {"udgr_id", udgr},
                                         {"Gyldig_fra", 20240801}, {"Gyldig_til", 20250731}, {"Minutnorm", 42.0}});
    SetField(T("skfa"), fag, {"forste_minutfau", mf});
    // An AC rate on one activity that the terms of the employment without regulation take, and
    // its subject-distribution norm on another (on the subject's and the employment's chains).
    const uint32_t ac = Activity("4d");
    const uint32_t fordelt = Activity("5e");
    SetField(T("akti"), ac, {"acsa_id", Add("acsa", {{"id", 605}, {"Minutnorm", 55.0}})});
    const uint32_t araf = Add("araf", {{"id", 606}, {"ac_minut_norm", uint32_t('J')}});
    Add("ansk", {{"id", 607}, {"anfo_id", anfo}, {"araf_id", araf}, {"Gyldig_fra", 20240801}, {"Gyldig_til", 20250731}});
    BuildStaffPeriods();
    const uint32_t ff = Add("fagfordl", {{"id", 608}, {"Fradato", 20240801}, {"Tildato", 20250731},
                                         {"anfo_id", anfo}, {"akti_id", fordelt}, {"skfa_id", fag},
                                         {"Lektionsenheder", -1.0}, {"Minutnorm", 47.0}});
    SetField(T("skfa"), fag, {"forste_fagfordl", ff});
    SetField(T("anfo"), anfo, {"forste_fagfordl", ff});

    // Every question asked afresh outside a rebuild, then with the answers kept inside one
    // (which also keeps which employment and activity pairs have a subject distribution).
    struct Spoergsmaal {
        uint32_t dato, akti, skfa, anfo;
    };
    std::vector<Spoergsmaal> alle;
    std::vector<Regel> friske;
    std::set<int> koder;
    // The second date lies after every norm's and the terms' validity, the fourth before it.
    for (uint32_t dato : {kDato, 20250815u, kDato, 20240715u, kDato})
        for (uint32_t akti : {miak, gruppe, plus, 0u, ac, fordelt, gruppe})
            for (uint32_t skfa : {0u, fag})
                for (uint32_t a : {anfo, anfoReg}) {
                    Regel frisk{-99.0f, -1};
                    uint8_t k = 0;
                    BegTimeRegel(dato, a, rolle, -1, 50, akti, skfa, &frisk.minutter, &k);
                    frisk.kode = k;
                    alle.push_back({dato, akti, skfa, a});
                    friske.push_back(frisk);
                    koder.insert(k);
                }
    {
        const TallyRebuildScope genopbygning;
        TimeRegelHusk husk;
        for (size_t i = 0; i < alle.size(); ++i) {
            const Spoergsmaal& q = alle[i];
            Regel husket{-99.0f, -1};
            uint8_t k = 0;
            BegTimeRegel(q.dato, q.anfo, rolle, -1, 50, q.akti, q.skfa, &husket.minutter, &k, &husk);
            EXPECT_EQ(friske[i].minutter, husket.minutter) << q.dato << " " << q.akti << " " << q.skfa << " " << q.anfo;
            EXPECT_EQ(friske[i].kode, k) << q.dato << " " << q.akti << " " << q.skfa << " " << q.anfo;
        }
    }
    // The cases reach the AC rate, the subject distribution, the activity's norm, the
    // subject's and the group's, the regulation and the event's own minutes.
    EXPECT_EQ(koder, (std::set<int>{2, 6, 7, 8, 9, 11, 13, 14}));
}

TEST_F(HourRuleTest, LookupOrderAllocationRateSubjectGroupAndAbsenceRole)
{
    const uint32_t anfo = Employment();
    const uint32_t rolle = Role("U");
    const uint32_t udgr = Add("udgr", {{"id", 501}});
    const uint32_t skfa = Add("skfa", {{"id", 502}, {"Skolefag", "MA"}});
    const uint32_t akti = Activity("4d");
    SetField(T("akti"), akti, {"udgr_id", udgr});
    Miak(akti, 45.0f);

    // Education group norm (7) comes after the activity's own norm (9), so take miak away.
    SetField(T("akti"), akti, {"forste_miak", 0u});
    const uint32_t mu = Add("minutud", {{"id", 503}, {"udgr_id", udgr}, {"Gyldig_fra", 20240801},
                                        {"Gyldig_til", 20250731}, {"Minutnorm", 40.0}});
    SetField(T("udgr"), udgr, {"forste_minutud", mu});
    EXPECT_EQ(Regl(anfo, rolle, -1, 45, akti, skfa).kode, 7);

    const uint32_t mf = Add("minutfau", {{"id", 504}, {"skfa_id", skfa}, {"udgr_id", udgr},
                                         {"Gyldig_fra", 20240801}, {"Gyldig_til", 20250731}, {"Minutnorm", 42.0}});
    SetField(T("skfa"), skfa, {"forste_minutfau", mf});
    Regel r = Regl(anfo, rolle, -1, 45, akti, skfa);
    EXPECT_EQ(r.kode, 8);
    EXPECT_FLOAT_EQ(r.minutter, 42);

    const uint32_t ff = Add("fagfordl", {{"id", 505}, {"Fradato", 20240801}, {"Tildato", 20250731},
                                         {"anfo_id", anfo}, {"akti_id", akti}, {"skfa_id", skfa},
                                         {"Lektionsenheder", -1.0}, {"Minutnorm", 47.0}});
    SetField(T("skfa"), skfa, {"forste_fagfordl", ff});
    r = Regl(anfo, rolle, -1, 45, akti, skfa);
    EXPECT_EQ(r.kode, 11);
    EXPECT_FLOAT_EQ(r.minutter, 47);

    // An AC rate needs a time agreement that uses it.
    const uint32_t acsa = Add("acsa", {{"id", 506}, {"Minutnorm", 55.0}});
    SetField(T("akti"), akti, {"acsa_id", acsa});
    const uint32_t araf = Add("araf", {{"id", 507}, {"ac_minut_norm", uint32_t('J')}});
    Add("ansk", {{"id", 508}, {"anfo_id", anfo}, {"araf_id", araf}, {"Gyldig_fra", 20240801}, {"Gyldig_til", 20250731}});
    BuildStaffPeriods();
    r = Regl(anfo, rolle, -1, 45, akti, skfa);
    EXPECT_EQ(r.kode, 13);
    EXPECT_FLOAT_EQ(r.minutter, 55);

    // A subject-on-activity settled by agreement ('A') gives no AC rate.
    Add("skph", {{"akti_id", akti}, {"skfa_id", skfa}, {"Afregningsform", uint32_t('A')}});
    EXPECT_EQ(Regl(anfo, rolle, -1, 45, akti, skfa).kode, 11);

    // With nothing to find, a role with an absence entry counts 60 minutes.
    const uint32_t tom = Activity("5e");
    SpecielTab.push_back(SpecielRec{"AF", "710", tom, anfo, 1, rolle, 20240801, 20250731});
    r = Regl(anfo, rolle, -1, 45, tom, 0);
    EXPECT_EQ(r.kode, 15);
    EXPECT_FLOAT_EQ(r.minutter, 60);
}

TEST_F(HourRuleTest, RoleHoursOfPlannedLessonsUseTheProposedRole)
{
    const uint32_t anfo = Employment();
    const uint32_t akti = Activity("6f");
    Miak(akti, 45.0f);
    const uint32_t holdRolle = Role("U");
    const uint32_t ingenPost = Role("N", "", 'N');
    gRolleForslag[kForslagAnfo] = holdRolle;
    gRolleForslag[kForslagStjOvak] = ingenPost;
    // 2.0 lessons of 45 minutes.
    EXPECT_FLOAT_EQ(BeregnRolleTimer(anfo, akti, 0, kDato, 20, -1.0f), 1.5f);
    // A given minute norm is the row's own norm.
    EXPECT_FLOAT_EQ(BeregnRolleTimer(anfo, akti, 0, kDato, 20, 30.0f), 1.0f);
    // A '*' activity gets the "*ovak" role, which makes no postings: no hours.
    const uint32_t stjerne = Activity("*x");
    Miak(stjerne, 45.0f);
    EXPECT_FLOAT_EQ(BeregnRolleTimer(anfo, stjerne, 0, kDato, 20, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(BeregnRolleTimer(0, akti, 0, kDato, 20, -1.0f), 0.0f);
}

TEST_F(HourRuleTest, LessonScalingByTheAgreementsStandardLesson)
{
    const uint32_t anfo = Employment();
    const uint32_t uden = Employment("UDN");
    Terms(anfo, 0.0f, 45);
    float v = 7.0f;
    SkalerTilLektion(anfo, 45.0f, kDato, 2.0f, &v);
    EXPECT_FLOAT_EQ(v, 2.0f);
    SkalerTilLektion(anfo, 90.0f, kDato, 1.0f, &v);
    EXPECT_FLOAT_EQ(v, 2.0f);
    v = 7.0f;
    SkalerTilLektion(uden, 90.0f, kDato, 1.0f, &v);
    EXPECT_FLOAT_EQ(v, 7.0f);
}

class AbsenceTest : public RulesTest {};

TEST_F(AbsenceTest, CodeClassesAreExactAndNamesFollowTheirOrder)
{
    EXPECT_TRUE(IsAfspadseringType("13af"));
    EXPECT_FALSE(IsAfspadseringType("13AF"));
    EXPECT_TRUE(IsOmsorgType("21om"));
    EXPECT_TRUE(IsSygdomType("19sd"));
    EXPECT_TRUE(IsFerieType("f2"));
    EXPECT_TRUE(IsHelligdagType("2s/h"));
    EXPECT_FALSE(IsFerieType("f5"));
    // Only the whole code: no prefix, no longer code that begins with one, no empty code.
    EXPECT_FALSE(IsSygdomType("19s"));
    EXPECT_FALSE(IsSygdomType("19sdx"));
    EXPECT_FALSE(IsOmsorgType(""));
    EXPECT_FALSE(IsOmsorgType(std::string_view("O\0", 2)));
    EXPECT_FALSE(IsFerieType("2ferie"));
    EXPECT_TRUE(IsOmsorgType("O"));

    EXPECT_EQ(FravaersNavn("", "f2"), "FERIE");
    EXPECT_EQ(FravaersNavn("", "f5"), "SØGNE/HELLIGDAG");
    EXPECT_EQ(FravaersNavn("", "BS2"), "BARNETS 2. SYGEDAG");
    EXPECT_EQ(FravaersNavn("", "zz"), "ANDET");
    EXPECT_EQ(FravaersNavn("530", "f2"), "FERIEFRIDAG");
    // An unknown register code falls back on the activity type.
    EXPECT_EQ(FravaersNavn("999", "AF"), "AFSPADSERING");
}

TEST_F(AbsenceTest, RolePredicates)
{
    const uint32_t ak = Role("ak");
    const uint32_t sf = Role("Sf");
    const uint32_t fer = Role("FE");
    const uint32_t syg = Role("S", "19gr");
    EXPECT_TRUE(RolleErAK(ak));
    EXPECT_TRUE(RolleErSF(sf));
    EXPECT_FALSE(RolleErF(sf));
    EXPECT_TRUE(RolleErF(fer));
    EXPECT_TRUE(RolleErSygdom(syg));
    EXPECT_FALSE(RolleErAK(0));

    // The central type's code wins over the local one's.
    const uint32_t eakt = Add("eakt", {{"id", 700}, {"Aktivitetstype", "BS1"}});
    const uint32_t loty = Add("loty", {{"id", 701}, {"Aktivitetstype", "11sy"}, {"eakt_id", eakt}});
    const uint32_t barn = Add("skemarol", {{"id", 702}, {"Rolle", "B"}, {"loty_id", loty}});
    std::string kode;
    EXPECT_TRUE(GetRolleAktivitetstype(barn, &kode));
    EXPECT_EQ(kode, "BS1");
    EXPECT_TRUE(RolleErBarn1Syg(barn));
    EXPECT_FALSE(RolleErSygdom(barn));

    // Register codes of the absence entries.
    const uint32_t r = Role("H");
    EXPECT_FALSE(RolleHarSpecielKode(r));
    SpecielTab.push_back(SpecielRec{"xx", "505", 1, 1, 1, r, 20240801, 20250731});
    EXPECT_TRUE(RolleHarSpeciel505(r));
    EXPECT_TRUE(RolleHarSpeciel500(r));
    EXPECT_FALSE(RolleHarSpeciel520(r));
    SpecielTab.push_back(SpecielRec{"xx", "710", 1, 1, 1, r, 20240801, 20250731});
    EXPECT_TRUE(RolleErAfspadsering(r));
    EXPECT_FALSE(RolleErAfspOmsorg(r));
}

TEST_F(AbsenceTest, AbsenceRolesOfAuxiliaryActivities)
{
    const uint32_t anfo = Employment();
    const uint32_t akti = Add("akti", {{"id", 800}, {"Aktivitet", "Hjælp"}, {"Fradato", 20240801}, {"Tildato", 20241231}});
    const uint32_t loty = Add("loty", {{"id", 801}, {"Aktivitetstype", "AF"}});
    const uint32_t frty = Add("frty", {{"id", 802}, {"loty_id", loty}, {"Sls_årsagskode", "710"}});
    const uint32_t rolle = Add("skemarol", {{"id", 803}, {"Rolle", "AF"}, {"frty_id", frty}});
    // A role of the same local type that checks overlaps and makes postings, without absence type.
    const uint32_t andenLoty = Add("loty", {{"id", 804}, {"Aktivitetstype", "O1"}});
    const uint32_t omsRolle = Add("skemarol", {{"id", 805}, {"Rolle", "OM"}, {"loty_id", andenLoty},
                                               {"Check_skemasammenfald", uint32_t('J')},
                                               {"Genererer_timeposter", uint32_t('J')}});
    Add("hjpakt", {{"id", 810}, {"anfo_id", anfo}, {"akti_id", akti}, {"Gyldig_fra", 20240901},
                   {"Gyldig_til", 20241130}, {"loty_id", loty}});
    // The same row once more: no second entry.
    Add("hjpakt", {{"id", 811}, {"anfo_id", anfo}, {"akti_id", akti}, {"Gyldig_fra", 20240901},
                   {"Gyldig_til", 20241130}, {"loty_id", loty}});
    // Wholly after the activity's period: no entry.
    Add("hjpakt", {{"id", 812}, {"anfo_id", anfo}, {"akti_id", akti}, {"Gyldig_fra", 20250101},
                   {"Gyldig_til", 20250301}, {"loty_id", loty}});
    // Found only by the second walk, through a role of its own local type.
    Add("hjpakt", {{"id", 813}, {"anfo_id", anfo}, {"akti_id", akti}, {"Gyldig_fra", 20241001},
                   {"Gyldig_til", 20241031}, {"loty_id", andenLoty}});

    BuildSpecielTab();
    ASSERT_EQ(SpecielTab.size(), 2u);
    EXPECT_EQ(SpecielTab[0].skemarol, rolle);
    EXPECT_STREQ(SpecielTab[0].Sls_aarsagskode, "710");
    EXPECT_STREQ(SpecielTab[0].Aktivitetstype, "AF");
    EXPECT_EQ(SpecielTab[1].skemarol, omsRolle);
    EXPECT_STREQ(SpecielTab[1].Sls_aarsagskode, "");

    const Felt tekst{&gTabDef_skemarol, "Rolletype_tekst"};
    EXPECT_EQ(GetText(RecOf(T("skemarol"), rolle), tekst), "AFSPADSERING");
    EXPECT_EQ(GetText(RecOf(T("skemarol"), omsRolle), tekst), "OMSORGSDAG");

    // A rebuild gives the same list, not a longer one.
    BuildSpecielTab();
    EXPECT_EQ(SpecielTab.size(), 2u);
}

}  // namespace
