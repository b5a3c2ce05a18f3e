// The automatic timetabler's request file: the whole file of a fixture week byte for byte,
// the plan events' selection and the abandonment on too many lessons, the other plan groups'
// question, the escaping of texts, and what a refusal or a failed write leaves.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "exchange/autoskema_export.h"
#include "export_fixture.h"
#include "planning/planview.h"
#include "platform/messages.h"
#include "shell/startup.h"
#include "store/eventrows.h"
#include "timetable/skemakeys.h"

namespace {

constexpr uint32_t kUge = 202522;   // Monday 26 May 2025; Ascension Day on the Thursday

using talfix::Ny;

struct Uge {
    uint32_t a1, a2, a9;                  // employments (a9 another installation's)
    uint32_t k1, k2, ov, ph, k3, k4;      // activities
    uint32_t l1, l2, l3, la;              // rooms (la archived)
    uint32_t s1, s2;                      // subjects
    uint32_t r1, r2, r3;                  // bell systems
    uint32_t g1, g2;                      // plan groups
    uint32_t p1, p2, p3;                  // plan rows
    uint32_t forslag;                     // the first row of the week's open proposal
};

// Lesson l (from 1) of a bell system.
void Lektion(uint32_t risy, int l, uint32_t start, uint32_t slut, float std)
{
    uint8_t* r = GetRec(&gTabData_risy, risy, &gTabDef_risy);
    WrU32(r + talfix::Felt(gTabDef_risy, "Starttid").Offset + 4 * (l - 1), start);
    WrU32(r + talfix::Felt(gTabDef_risy, "Sluttid").Offset + 4 * (l - 1), slut);
    WrF32(r + talfix::Felt(gTabDef_risy, "Antal_std_lektioner").Offset + 4 * (l - 1), std);
}

SkeRec Row(uint32_t akti, uint32_t anfo, uint32_t loka, uint8_t ejer = 5)
{
    SkeRec r;
    std::memset(&r, 0, sizeof r);
    r.akti_id = akti;
    r.anfo_id = anfo;
    r.loka_id = loka;
    r.Ejer = ejer;
    return r;
}

uint32_t Event(std::vector<SkeRec> rows, uint32_t status, uint32_t id, uint8_t dag, uint8_t lektion, uint32_t skfa,
               uint32_t risy)
{
    const int kol = WeekToColumn(kUge);
    TabData* uge = SkemabegUgeTabForKolonne(kol);
    uint32_t hoved = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        SkeRec r = rows[i];
        r.id = i == 0 ? id : 0;
        r.Status = status;
        r.Dag = dag;
        r.Lektion = lektion;
        r.skfa_id = skfa;
        r.risy_id = risy;
        if (lektion == 0) {
            r.Starttid = 815;
            r.Sluttid = 900;
        }
        const uint32_t n = NewRec(uge, &gSkeTabDef);
        if (i == 0) hoved = n;
        r.Forste = hoved;
        std::memcpy(GetRec(uge, n, &gSkeTabDef), &r, sizeof r);
    }
    return hoved;
}

uint32_t PlanRaekke(uint32_t pg, uint32_t akti, uint32_t skfa, uint32_t m1, uint32_t m2, uint32_t blok, uint32_t sum)
{
    return Ny(gTabDef_ffgrund, gTabData_ffgrund,
              {{"ffpg_id", pg}, {"Aktivitet", akti}, {"Skolefag", skfa}, {"Medarbejder1", m1}, {"Medarbejder2", m2},
               {"LektionsBlok", blok}, {"SumLektioner", sum}, {"Ejer", 5}},
              0x40);
}

void UgeLektioner(uint32_t grund, uint32_t tiendedele, uint32_t uge = kUge)
{
    Ny(gTabDef_fftaltab, gTabData_fftaltab, {{"ffgrund_id", grund}, {"Uge", uge}, {"Lektioner", tiendedele}}, 0x40);
}

Uge LavUge()
{
    Uge u{};
    auto meda = [](uint32_t id, const char* ini) {
        return Ny(gTabDef_meda, gTabData_meda, {{"id", id}, {"Initialer", ini}}, 10);
    };
    auto anfo = [](uint32_t id, uint32_t m, uint8_t status) {
        return Ny(gTabDef_anfo, gTabData_anfo,
                  {{"id", id}, {"meda_id", m}, {"Fradato", 20240801u}, {"Tildato", 20250731u}}, status);
    };
    u.a1 = anfo(3001, meda(901, "AAA"), 10);
    u.a2 = anfo(3002, meda(902, "BBB"), 10);
    u.a9 = anfo(3009, meda(909, "ZZZ"), 31);
    auto risy = [](uint32_t id, const char* navn) {
        return Ny(gTabDef_risy, gTabData_risy, {{"id", id}, {"Ringesystem", navn}}, 10);
    };
    u.r1 = risy(21, "Norm");
    u.r2 = risy(22, "Lang");
    u.r3 = risy(23, "Ekst");
    Lektion(u.r1, 1, 800, 845, 1.0f);
    Lektion(u.r1, 2, 845, 930, 1.0f);
    Lektion(u.r2, 1, 800, 910, 1.5f);
    Lektion(u.r3, 1, 800, 900, 1.0f);
    auto akti = [](uint32_t id, const char* navn, const char* type, uint32_t risy) {
        return Ny(gTabDef_akti, gTabData_akti,
                  {{"id", id}, {"Aktivitet", navn}, {"Type", type}, {"Fradato", 20240801u}, {"Tildato", 20250731u},
                   {"StartUge", 202432u}, {"SlutUge", 202531u}, {"risy_id", risy}},
                  10);
    };
    u.k1 = akti(1001, "1\"a", "KLAS", u.r1);
    u.k2 = akti(1002, "Fy\tsik", "HOLD", u.r2);
    u.ov = akti(1003, "Ovak", "OVAK", u.r1);
    u.ph = akti(999999999, "Pladsholder", "", u.r3);
    u.k3 = akti(1004, "3c", "KLAS", u.r1);
    u.k4 = akti(1005, "Ubrugt", "KLAS", u.r3);
    auto loka = [](uint32_t id, uint32_t gruppe, uint32_t pladser) {
        return Ny(gTabDef_loka, gTabData_loka,
                  {{"id", id}, {"Gruppe", gruppe}, {"Fradato", 20240801u}, {"Tildato", 20250731u},
                   {"Undervisningspladser", pladser}},
                  10);
    };
    u.l1 = loka(401, 1, 28);
    u.l2 = loka(402, 1, 30);
    u.l3 = loka(403, 1, 24);
    u.la = loka(409, 0x80000000u, 20);
    u.s1 = Ny(gTabDef_skfa, gTabData_skfa, {{"id", 55u}, {"Skolefag", "MA"}, {"Betegnelse", "Matematik"}}, 10);
    u.s2 = Ny(gTabDef_skfa, gTabData_skfa, {{"id", 56u}, {"Skolefag", "FY"}, {"Betegnelse", "Fysik"}}, 10);

    // Three rooms and two staff; another installation's "OVAK" event without and with one of
    // this installation's rooms; an event placed by clock time; a proposal; a deleted event.
    Event({Row(u.k1, u.a1, u.l1), Row(0, u.a2, u.l2), Row(0, 0, u.l3)}, 0x60, 5001, 1, 2, u.s1, u.r1);
    Event({Row(u.ov, u.a9, 0, 6)}, 0x60, 5002, 2, 1, 0, u.r2);
    Event({Row(u.ov, u.a9, 0, 6), Row(0, 0, u.l2, 6)}, 0x60, 5003, 3, 3, 0, u.r1);
    Event({Row(u.k2, u.a2, 0)}, 0x40, 0, 5, 0, u.s2, u.r2);
    u.forslag = Event({Row(u.k1, u.a1, u.l1)}, 0x80, 0, 2, 5, u.s1, u.r1);
    Event({Row(u.k4, u.a1, u.l1)}, 0x68, 5006, 4, 1, u.s1, u.r3);

    // Students: one all year, one from the Tuesday, one who left before the week.
    auto pers = [](uint32_t id) { return Ny(gTabDef_pers, gTabData_pers, {{"id", id}}, 10); };
    const uint32_t p1 = pers(7001), p2 = pers(7002), p3 = pers(7003);
    auto akpl = [](uint32_t p, uint32_t a, uint32_t fra, uint32_t til) {
        Ny(gTabDef_akpl, gTabData_akpl, {{"pers_id", p}, {"akti_id", a}, {"Startdato", fra}, {"Slutdato", til}}, 10);
    };
    akpl(p1, u.k1, 20240801, 20250731);
    akpl(p2, u.k1, 20250527, 20250731);
    akpl(p3, u.k2, 20240801, 20250525);

    // Plan: the window's group with a row still short of lessons and a row whose week holds
    // all of them; another group sharing an employment.
    auto pg = [](uint32_t id, const char* navn) {
        return Ny(gTabDef_ffpg, gTabData_ffpg,
                  {{"id", id}, {"Navn", navn}, {"Fradato", 20240801u}, {"Tildato", 20250731u}, {"Ejer", 5}}, 0x40);
    };
    u.g1 = pg(81, "Hovedplan");
    u.g2 = pg(82, "Andre");
    u.p1 = PlanRaekke(u.g1, u.k1, u.s1, u.a1, u.a2, 0, 400);
    UgeLektioner(u.p1, 40);
    u.p2 = PlanRaekke(u.g1, u.k2, u.s2, u.a2, 0, 1, 200);
    UgeLektioner(u.p2, 10);
    u.p3 = PlanRaekke(u.g2, u.k3, u.s1, u.a2, 0, 3, 100);
    UgeLektioner(u.p3, 20);

    // Staff priorities: two adjacent periods of one weekday and priority, one of a day of its
    // own, a deleted one and one of an employment the plan does not name.
    auto prior = [](uint32_t anfo, int dag, uint32_t fra, uint32_t til, int prio, uint8_t status) {
        Ny(gTabDef_medaskeprior, gTabData_medaskeprior,
           {{"anfo_id", anfo}, {"Ugedag", dag}, {"Starttid", fra}, {"Sluttid", til}, {"prioritet", prio},
            {"Fradato", 20240801u}, {"Tildato", 20250731u}, {"Ejer", 5}},
           status);
    };
    prior(u.a2, 1, 900, 1000, 1, 0x40);
    prior(u.a1, 2, 1000, 1200, 2, 0x40);
    prior(u.a1, 4, 1300, 1400, -1, 0x40);
    prior(u.a1, 2, 800, 1000, 2, 0x40);
    prior(u.a2, 3, 800, 900, 1, 0x48);
    prior(u.a9, 1, 800, 900, 1, 0x40);

    // Room relations of activities (one to an archived room, one of an activity not sent); no
    // subject-room relation.
    auto alrel = [](uint32_t a, uint32_t l) {
        Ny(gTabDef_alrel, gTabData_alrel, {{"akti_id", a}, {"loka_id", l}}, 10);
    };
    alrel(u.k2, u.l3);
    alrel(u.k1, u.l1);
    alrel(u.k1, u.la);
    alrel(u.k4, u.l1);
    return u;
}

std::vector<uint32_t> gDialogSaa;   // the groups the dialog was shown
int gDialogSvar = 1;                // 1 OK with all, 0 cancel, 2 OK with none
bool Dialog(std::vector<uint32_t>* grupper)
{
    gDialogSaa = *grupper;
    if (gDialogSvar == 2) grupper->clear();
    return gDialogSvar != 0;
}

uint32_t gPlanGruppe = 0;

class AutoSkemaExport : public ExportTest {
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        gAsExpFil = dir.File("data/as_exp.json");
        gAutoskeIni = dir.File("autoske.ini");
        gAktuelUgeKolonne = WeekToColumn(kUge);
        gDialogSvar = 1;
        gDialogSaa.clear();
        gZoduRodizUge = 0;
        u = LavUge();
        gPlanGruppe = u.g1;
    }
    void TearDown() override
    {
        gAsExpFil = expFil_;
        gAutoskeIni = ini_;
        gZoduRodizUge = zoduUge_;
        ExportTest::TearDown();
    }
    std::string Fil() const { return ReadFileBytes(gAsExpFil); }
    bool Forslag() const
    {
        SkeRec s;
        return ReadSkeRow(SkemabegUgeTabForKolonne(WeekToColumn(kUge)), u.forslag, &s) && s.Status == 0x80;
    }
    size_t Kontakter() const
    {
        size_t n = 0;
        for (const RecordedMsg& m : ui.MessagesOf(UM_SERVER_CONTACT))
            if (m.wnd == UiRecorder::Handle(UiTarget::Server) && m.lparam == 1) ++n;
        return n;
    }

    Uge u{};
    ServiceScope<ExchangeServices> dialog_{[](ExchangeServices& x) { x.AndrePlanGrupperDialog = Dialog; }};
    ServiceScope<PlanViewServices> plan_{[](PlanViewServices& p) { p.OpenPlanGroup = [] { return gPlanGruppe; }; }};

private:
    std::string expFil_ = gAsExpFil, ini_ = gAutoskeIni;
    uint32_t zoduUge_ = gZoduRodizUge;
};

TEST_F(AutoSkemaExport, TheFixtureWeekGivesTheGoldenFile)
{
    IniWriteString("straffaktorer", "undervisning_i_lektion_7_eller_8", "5", gAutoskeIni);
    ASSERT_TRUE(ExportZoduRodiz());
    EXPECT_EQ(Fil(), ReadFileBytes(TestDataDir() + "exchange/as_exp.json"));
    EXPECT_EQ(gDialogSaa, std::vector<uint32_t>{u.g2});
    EXPECT_EQ(IniGetString("straffaktorer", "undervisning_i_lektion_7_eller_8", "-", gAutoskeIni), "-");
    // The closing box, the contact asked of the server strip, the week kept, the proposal gone.
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].caption, "Eksport afsluttet!");
    EXPECT_EQ(ui.Boxes()[0].text, "Data for uge 202522 er nu eksporteret til " + gAsExpFil + ".");
    EXPECT_EQ(Kontakter(), 1u);
    EXPECT_EQ(gZoduRodizUge, kUge);
    EXPECT_FALSE(Forslag());
    EXPECT_NE(Log().find("   Eksporterer til zoduRodiz for perioden 20250526 til 20250601 ("), std::string::npos);
}

// What the plan events hold for a row's lessons against its block size and what the week's
// schedule already holds. Each case changes plan row p1 (4 lessons wanted, 1 scheduled).
TEST_F(AutoSkemaExport, PlanLessonsAgainstBlocksAndSchedule)
{
    struct Case {
        const char* hvad;
        uint32_t tiendedele, blok;
        bool abandon;
        const char* uger;   // p1's weeks as written; null: no plan event of p1
    } cases[] = {
        {"seven lessons with blocks of one abandon", 80, 1, true, nullptr},
        {"all lessons already in the schedule", 10, 0, false, nullptr},
        {"five lessons with blocks of one pass", 60, 1, false, "\"uger\":[{\"ugenr\":202522,\"lektioner\":5}]}"},
        {"ten lessons with the default blocks of two pass", 110, 0, false,
         "\"uger\":[{\"ugenr\":202522,\"lektioner\":10}]}"},
    };
    const Felt fLekt{&gTabDef_fftaltab, "Lektioner"}, fBlok{&gTabDef_ffgrund, "LektionsBlok"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hvad);
        ui.Clear();
        RemoveFile(gAsExpFil);
        SetU32(GetRec(&gTabData_fftaltab, 1, &gTabDef_fftaltab), fLekt, c.tiendedele);
        SetU32(GetRec(&gTabData_ffgrund, u.p1, &gTabDef_ffgrund), fBlok, c.blok);
        EXPECT_EQ(ExportZoduRodiz(), !c.abandon);
        EXPECT_EQ(FileExists(gAsExpFil), !c.abandon);
        if (c.abandon) {
            ASSERT_EQ(ui.Boxes().size(), 1u);
            EXPECT_EQ(ui.Boxes()[0].caption, "Kan ikke placere lektioner!");
            EXPECT_EQ(ui.Boxes()[0].text,
                      "Antal af lektioner (7) med pågældende lektionsblok-størrelse (1), kan ikke placeres på en uge, "
                      "med en blok pr. dag.\r\n\r\nAktivitet: 1\"a Skolefag:MA - Matematik\r\n\r\nTilpas og lav "
                      "derefter eksporten på ny.");
            EXPECT_TRUE(Forslag());
            EXPECT_EQ(Kontakter(), 0u);
            continue;
        }
        const std::string f = Fil();
        const size_t p1 = f.find("{\"akti_id\":1001,\"skfa_id\":55,");
        EXPECT_EQ(p1 != std::string::npos && p1 < f.find("\"aktiviteter\""), c.uger != nullptr);
        if (c.uger) {
            EXPECT_NE(f.find(c.uger, p1), std::string::npos);
        }
        // The proposal went with the first export; the later ones find none.
        EXPECT_FALSE(Forslag());
    }
}

// The other plan groups: which are asked about, and what the answer does.
TEST_F(AutoSkemaExport, OtherPlanGroupsAreAskedAbout)
{
    const Uge& s = u;
    // A group whose row shares no employment, and one sharing one but without lessons that week.
    const uint32_t g3 = Ny(gTabDef_ffpg, gTabData_ffpg, {{"id", 83u}, {"Navn", "Aaa"}, {"Ejer", 5}}, 0x40);
    UgeLektioner(PlanRaekke(g3, s.k4, s.s1, s.a9, 0, 0, 10), 10);
    const uint32_t g4 = Ny(gTabDef_ffpg, gTabData_ffpg, {{"id", 84u}, {"Navn", "Bbb"}, {"Ejer", 5}}, 0x40);
    UgeLektioner(PlanRaekke(g4, s.k4, s.s1, s.a1, 0, 0, 10), 10, 202523);
    const uint32_t g5 = Ny(gTabDef_ffpg, gTabData_ffpg, {{"id", 85u}, {"Navn", "Aab"}, {"Ejer", 5}}, 0x40);
    UgeLektioner(PlanRaekke(g5, s.k4, s.s2, 0, s.a1, 0, 10), 10);
    ZoduRodizEksport e;
    ForberedZoduRodiz(&e, kUge, gAutoskeIni);
    e.Plangruppe = s.g1;
    EXPECT_EQ(FindAndrePlanGrupper(e), (std::vector<uint32_t>{g5, s.g2}));
    e.Plangruppe = g3;
    EXPECT_TRUE(FindAndrePlanGrupper(e).empty());

    // Cancel abandons the export and leaves everything; OK without a group leaves its rows out.
    gDialogSvar = 0;
    const std::string foer = Tabeller();
    EXPECT_FALSE(ExportZoduRodiz());
    EXPECT_FALSE(FileExists(gAsExpFil));
    EXPECT_TRUE(ui.Boxes().empty());
    EXPECT_EQ(Tabeller(), foer);
    EXPECT_EQ(Kontakter(), 0u);
    gDialogSvar = 2;
    ASSERT_TRUE(ExportZoduRodiz());
    EXPECT_EQ(Fil().find("\"akti_id\":1004,"), std::string::npos);
    EXPECT_NE(Fil().find("\"akti_id\":1001,\"skfa_id\":55,"), std::string::npos);
}

// The refusals before anything is built and a file that cannot be written: a box, no request
// file, no contact, the proposal kept.
TEST_F(AutoSkemaExport, RefusalsAndWriteFailuresLeaveNoFile)
{
    enum Fejl { Ingen, Mappe, Erstat };
    struct Case {
        const char* hvad;
        bool plan, gz;
        Fejl fejl;
        const char* titel;
    } cases[] = {
        {"no plan window", false, false, Ingen, "Planmodul ikke åbent!"},
        {"an earlier request still with the server", true, true, Ingen, "ZoduRodiz Eksport!"},
        {"the file cannot be created", true, false, Mappe, "Fejl"},
        {"the file cannot be put in place", true, false, Erstat, "Fejl"},
    };
    const std::string fil = gAsExpFil;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hvad);
        ui.Clear();
        if (c.gz) {
            ASSERT_TRUE(WriteWholeFile(fil, "{}", 2));
            ASSERT_TRUE(WriteWholeFile(fil + ".gz", "gz", 2));
        }
        ServiceScope<PlanViewServices> plan([&](PlanViewServices& p) {
            if (!c.plan) p = PlanViewServices{};
        });
        gAsExpFil = c.fejl == Mappe ? dir.File("mangler/as_exp.json") : fil;
        if (c.fejl == Erstat) gReplaceFaultHook = [](const std::string&) { return false; };
        EXPECT_FALSE(ExportZoduRodiz());
        gReplaceFaultHook = nullptr;
        ASSERT_EQ(ui.Boxes().size(), 1u);
        EXPECT_EQ(ui.Boxes()[0].caption, c.titel);
        if (c.fejl != Ingen) {
            EXPECT_EQ(ui.Boxes()[0].text.rfind("Filen " + gAsExpFil + " kunne ikke skrives:\n", 0), 0u);
            EXPECT_FALSE(FileExists(gAsExpFil));
        }
        gAsExpFil = fil;
        if (c.gz) {
            EXPECT_EQ(Fil(), "{}");
            RemoveFile(fil);
            RemoveFile(fil + ".gz");
        }
        EXPECT_FALSE(FileExists(fil));
        EXPECT_EQ(ListFolder(dir.File("data")), std::vector<std::string>{}) << "nothing left beside it";
        EXPECT_TRUE(Forslag());
        EXPECT_EQ(Kontakter(), 0u);
        EXPECT_EQ(gZoduRodizUge, 0u);
    }
    EXPECT_NE(Log().find("Planmodul skal være åbent for at kunne eksportere til zodurodiz\n"), std::string::npos);
}

TEST(AutoSkemaJson, TextsAreEscaped)
{
    const struct {
        const char* ind;
        const char* ud;
    } cases[] = {
        {"", ""},
        {"Fys \"A\"", "Fys \\\"A\\\""},
        {"a\\b", "a\\\\b"},
        {"tab\there", "tab\\u0009here"},
        {"\x01\x1f\r\n", "\\u0001\\u001F\\u000D\\u000A"},
        {"\xe6\xf8\xe5 \x7f", "\xe6\xf8\xe5 \x7f"},   // Windows-1252 bytes stay as they are
    };
    for (const auto& c : cases) EXPECT_EQ(JsonTekst(c.ind), c.ud) << c.ind;
}

}  // namespace
