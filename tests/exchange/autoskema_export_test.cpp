// The automatic timetabler's request file: the whole file of a fixture week byte for byte,
// the plan events' selection and the abandonment on too many lessons, the other plan groups'
// question, the escaping of texts, and what a refusal or a failed write leaves.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <thread>
#include <vector>

#include "exchange/autoskema_export.h"
#include "autoskema_school.h"
#include "export_fixture.h"
#include "planning/planview.h"
#include "platform/messages.h"
#include "shell/startup.h"
#include "store/datalock.h"
#include "store/eventrows.h"
#include "timetable/skemakeys.h"

namespace {

using namespace asfix;
using talfix::Ny;

std::vector<uint32_t> gDialogSaa;   // the groups the dialog was shown
int gDialogSvar = 1;                // 1 OK with all, 0 cancel, 2 OK with none
bool gTabellerFri = false;          // another thread could take the data lock while it asked
bool Dialog(std::vector<uint32_t>* grupper)
{
    std::thread([] {
        gTabellerFri = gDataMutex.TryLock();
        if (gTabellerFri) gDataMutex.Unlock();
    }).join();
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
        u = LavUge();
        gPlanGruppe = u.g1;
    }
    std::string Fil() const { return LaesFileBytes(gAsExpFil); }
    bool Forslag() const
    {
        SkeRec s;
        return LaesSkeRow(SkemabegUgeTabForKolonne(WeekToColumn(kUge)), u.forslag, &s) && s.Status == 0x80;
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
    StierScope expFil_;
    StierScope ini_;
    SkemaTilstandScope tilstand_;
};

TEST_F(AutoSkemaExport, TheFixtureWeekGivesTheGoldenFile)
{
    IniWriteString("straffaktorer", "undervisning_i_lektion_7_eller_8", "5", gAutoskeIni);
    ASSERT_TRUE(ExportZoduRodiz());
    EXPECT_EQ(Fil(), LaesFileBytes(TestDataDir() + "exchange/as_exp.json"));
    EXPECT_EQ(gDialogSaa, std::vector<uint32_t>{u.g2});
    EXPECT_TRUE(gTabellerFri) << "the tables are not held while the dialog waits";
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
            ASSERT_TRUE(SkrivWholeFile(fil, "{}", 2));
            ASSERT_TRUE(SkrivWholeFile(fil + ".gz", "gz", 2));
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
    const std::string log = Log();
    const size_t linje = log.find("Planmodul skal være åbent for at kunne eksportere til zodurodiz");
    ASSERT_NE(linje, std::string::npos);
    EXPECT_NE(std::string("\r\n").find(log[linje + 63]), std::string::npos) << "a line of its own";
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
