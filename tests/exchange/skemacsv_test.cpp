// The schedule CSV export: the dialog's checks and focus, the lines of the school's events
// and their order, and the file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/skemacsv.h"
#include "export_fixture.h"
#include "resources/karv_res.h"
#include "store/globals.h"

namespace {

using Lines = std::vector<std::string>;

// What the fake dialog answers. VaelgFil is a plain function and captures nothing, so a test hands
// over its choice here and must set it before it calls ExportSkema().
ExpSkemaValg gDialogValg;
bool VaelgFil(ExpSkemaValg* v)
{
    *v = gDialogValg;
    return true;
}

// Swaps the real export dialog for VaelgFil as long as the test object lives, so ExportSkema()
// runs from the user's choice to the closing box with no window.
class SkemaCsv : public ExportTest {
protected:
    std::string Csv() const { return dir.File("ud/skema.txt"); }
    ServiceScope<ExchangeServices> dialog_{[](ExchangeServices& x) { x.ExportSkemaDialog = VaelgFil; }};
};

TEST_F(SkemaCsv, TheSchoolsEventsAreWrittenSortedAndCounted)
{
    eksfix::LavSkole();
    // The folder has to exist first: the export does not make it, and a missing one ends in the
    // warning that the last test expects.
    ASSERT_TRUE(CreateFolder(dir.File("ud")));
    gDialogValg = ExpSkemaValg{dir.File("ud"), "skema.txt", 20240801, 20250731};
    ExportSkema();
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].caption, "Export Skema");
    EXPECT_EQ(ui.Boxes()[0].text, "Export af skema er færdig.\nDer blev exporteret 10 skema begivenheder.");
    EXPECT_EQ(ui.Boxes()[0].icon, UiIcon::Info);
    // Compared byte for byte, so the order of the lines, the quoting and the line ends all count,
    // not just the fields.
    EXPECT_EQ(LaesFileBytes(Csv()), LaesFileBytes(TestDataDir() + "exchange/skema.csv"));
}

TEST_F(SkemaCsv, WhichEventsAndRowsMakeLines)
{
    const eksfix::Skole s = eksfix::LavSkole();
    // An event with three rooms and one teacher: the later rows show the first row's teacher
    // and activity.
    eksfix::Begivenhed(10, {eksfix::Raekke(s, s.a2, s.m3, 10.0f, s.l1), eksfix::Raekke(s, 0, 0, 0.0f, s.l2),
                            eksfix::Raekke(s, 0, 0, 0.0f, s.l9)},
                       0x40, 0, 3, 6, s.ma, s.risy, 0);
    // The field central goes into gSuperKarv before the lines are made. In the expected lines an
    // event placed by lesson has its lesson number and two zero times (6,0,0), while one placed by
    // time has lesson 0 and its times (0,815,900). A room name with a comma in it is quoted, as
    // "Fys, 2" is.
    struct Case {
        const char* hvad;
        uint32_t fra, til;
        uint8_t central;
        Lines linjer;
    } cases[] = {
        {"the three rooms of one event", 20241002, 20241002, 0,
         {"2b,MAA,GHI,101,20241002,6,0,0,0.000000", "2b,MAA,GHI,\"Fys, 2\",20241002,6,0,0,0.000000",
          "2b,MAA,GHI,999,20241002,6,0,0,0.000000"}},
        {"the first date after the last", 20241010, 20241002, 0, {}},
        {"a day without events", 20240807, 20240807, 0, {}},
        {"the week of the deleted event: only the one placed by time",
         {20240812}, 20240818, 0, {"Fys,DA,GHI,,20240814,0,815,900,1.000000"}},
        {"another installation's event only in the central edition", 20240902, 20240902, 1,
         {"2b,MAA,DEF,\"Fys, 2\",20240902,1,0,0,0.000000"}},
        {"another installation's event is not ours", 20240902, 20240902, 0, {}},
        {"dates far outside the period", 19990101, 20991231, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hvad);
        gSuperKarv = c.central;
        const Lines linjer = SkemaCsvLines(c.fra, c.til);
        // The widest range is checked by count only, and its empty list in the table is not used:
        // 13 is the ten that the first test counts plus the three room lines of the event added
        // above.
        if (c.fra == 19990101) EXPECT_EQ(linjer.size(), 13u);
        else EXPECT_EQ(linjer, c.linjer);
    }
    // A global outlives the test, so it is put back whatever case happens to stand last in the
    // table.
    gSuperKarv = 0;
}

TEST_F(SkemaCsv, TheDialogChecksItsFieldsInOrderAndKeepsThem)
{
    // The rows fix the order of the checks. All four fields are tested for being empty before a
    // date is tested for being correct: "2024" as first date passes unmentioned while the last
    // date is missing. With two bad dates the first is told. A lone space counts as empty, 30
    // February is refused, and so are seven digits or a trailing letter, but spaces around a good
    // date are accepted. The result is the control to focus, or 0 when all is well.
    struct Case {
        const char* sti;
        const char* navn;
        const char* fra;
        const char* til;
        int felt;
        const char* tekst;
    } cases[] = {
        {"", "", "", "", IDC_EXPSKEMA_STI, "Stien er ikke udfyldt! Det skal den!"},
        {"C:\\ud", " ", "x", "", IDC_EXPSKEMA_FILNAVN, "Filnavnet er ikke udfyldt! Det skal den!"},
        {"C:\\ud", "s.txt", "", "20250101", IDC_EXPSKEMA_FRA, "Fradato er ikke udfyldt! Det skal den!"},
        {"C:\\ud", "s.txt", "2024", "", IDC_EXPSKEMA_TIL, "Tildato er ikke udfyldt! Det skal den!"},
        {"C:\\ud", "s.txt", "20240230", "2025", IDC_EXPSKEMA_FRA, "Fradato er ikke korrekt!"},
        {"C:\\ud", "s.txt", "20240801", "2025010", IDC_EXPSKEMA_TIL, "Tildato er ikke korrekt!"},
        {"C:\\ud", "s.txt", "20240801", "20250101x", IDC_EXPSKEMA_TIL, "Tildato er ikke korrekt!"},
        {"C:\\ud", "s.txt", " 20240801", "20250101 ", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tekst ? c.tekst : "all given");
        ui.Clear();
        ExpSkemaValg v;
        EXPECT_EQ(ExpSkemaOk(c.sti, c.navn, c.fra, c.til, &v), c.felt);
        if (c.tekst) {
            ASSERT_EQ(ui.Boxes().size(), 1u);
            EXPECT_EQ(ui.Boxes()[0].caption, "Export Skema - Fejl");
            EXPECT_EQ(ui.Boxes()[0].text, c.tekst);
            // A refused dialog stores nothing, so the default "-" comes back. This holds only
            // while the accepted row stands last, because that one writes the settings.
            EXPECT_EQ(IniGetString("ExpSkema", "path", "-", gIniFil), "-");
        } else {
            EXPECT_TRUE(ui.Boxes().empty());
            EXPECT_EQ(v.Fra, 20240801u);
            EXPECT_EQ(v.Til, 20250101u);
        }
    }
    // The next dialog opens with what OK kept, the focus on the first date.
    const ExpSkemaValg igen = LaesExpSkemaSettings();
    EXPECT_EQ(igen.Sti, "C:\\ud");
    EXPECT_EQ(igen.Filnavn, "s.txt");
    EXPECT_EQ(ExpSkemaDateText(igen.Fra), "20240801");
    EXPECT_EQ(ExpSkemaDateText(igen.Til), "20250101");
    EXPECT_EQ(ExpSkemaFocus(igen), IDC_EXPSKEMA_FRA);
}

TEST_F(SkemaCsv, TheDialogOpensFromTheSettingsWithTheFocusOnTheFirstEmptyField)
{
    const StierScope stier;
    gProgSti = "C:\\Program\\KARV\\";
    ExpSkemaValg v = LaesExpSkemaSettings();
    EXPECT_EQ(v.Sti, "C:\\Program\\KARV") << "the program folder without its separator";
    // With no date kept, the date is shown as an empty text and not as a zero.
    EXPECT_EQ(ExpSkemaDateText(v.Fra), "");
    EXPECT_EQ(ExpSkemaDateText(v.Til), "");
    struct Case {
        const char* sti;
        const char* navn;
        int felt;
    } cases[] = {{"", "s.txt", IDC_EXPSKEMA_STI}, {"C:\\ud", "", IDC_EXPSKEMA_FILNAVN},
                 {"C:\\ud", "s.txt", IDC_EXPSKEMA_FRA}};
    // Both dates are 0 here, so a filled path and name send the focus to the first date. The test
    // above gets the same answer with the dates filled.
    for (const Case& c : cases) EXPECT_EQ(ExpSkemaFocus(ExpSkemaValg{c.sti, c.navn, 0, 0}), c.felt) << c.sti << c.navn;
    std::string mappe, navn;
    // The split is at the last separator, which belongs to neither part.
    ExpSkemaSplitChosen("C:\\Data\\Ud\\skema.txt", &mappe, &navn);
    EXPECT_EQ(mappe + "|" + navn, "C:\\Data\\Ud|skema.txt");
}

TEST_F(SkemaCsv, AFileThatCannotBeCreatedIsTold)
{
    eksfix::LavSkole();
    // This folder is never created, so opening the file fails and the box must name the full path.
    gDialogValg = ExpSkemaValg{dir.File("findes ikke"), "skema.txt", 20240801, 20250731};
    ExportSkema();
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].caption, "Export Skema - Fejl");
    EXPECT_EQ(ui.Boxes()[0].icon, UiIcon::Warning);
    EXPECT_EQ(ui.Boxes()[0].text, "Export af skema kan ikke fortsætte,\n da filen '" + dir.File("findes ikke") +
                                      "\\skema.txt' ikke kunne oprettes !");
}

}  // namespace
