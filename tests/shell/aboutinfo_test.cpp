// What the error list and the version dialog show, and the message box of the last system error.
#include "shell/aboutinfo.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/sidstefejl.h"
#include "support/recorder.h"
#include "support/temp_dir.h"

namespace {

// An empty file counts as read and gives no lines, while a missing one gives false and leaves the
// list empty. Blank lines inside the text stay as entries, a final newline adds none, and a last
// line without one still counts.
TEST(Fejlliste, LinesOfAtMost79CharactersInFileOrder)
{
    TempDir dir;
    // 85 characters must come out as two lines of 79 and 6. Exactly 79 is the edge: it must give
    // one line, with no empty remainder after it.
    const std::string lang(85, 'x'), fuld(79, 'y');
    struct Case {
        std::string indhold;
        std::vector<std::string> linjer;
    };
    const Case cases[] = {
        {"", {}},
        {"en\r\nto\n\ntre", {"en", "to", "", "tre"}},
        {lang + "\r\nslut\r\n", {lang.substr(0, 79), lang.substr(79), "slut"}},
        {fuld + "\r\n" + fuld + "\n", {fuld, fuld}},
    };
    for (const Case& c : cases) {
        SkrivFileBytes(dir.File("error.log"), c.indhold);
        std::vector<std::string> linjer;
        EXPECT_TRUE(LaesFejlliste(dir.File("error.log"), linjer));
        EXPECT_EQ(linjer, c.linjer);
    }
    std::vector<std::string> ingen;
    EXPECT_FALSE(LaesFejlliste(dir.File("mangler.log"), ingen));
    EXPECT_TRUE(ingen.empty());
}

TEST(VersionDialog, SizedByItsWidestLine)
{
    VersionInfo v;
    v.Firma = "Firma";
    v.Produkt = "KARV-skema";
    v.FilVersion = "1.00.00";
    v.Rettigheder = std::string(200, 'r');
    // A fixed 7 units per character stands in for a font, so the widths can be worked out: 200
    // characters give 1400, and 20 more make 1420.
    const auto bredde = [](const std::string& s) { return int(s.size()) * 7; };
    VersionDlgMaal m = VersionDlgSize(v, bredde, 13, 18, 23);
    EXPECT_EQ(m.Bredde, 200 * 7 + 20);
    EXPECT_EQ(m.Hoejde, 18 + 3 * 13 + 23 + 114);
    v.Rettigheder = "r";
    m = VersionDlgSize(v, bredde, 13, 18, 23);
    // Once the rights line is short the support line is the widest, and it counts with 84 extra
    // that the rights line does not get.
    EXPECT_EQ(m.Bredde, 84 + bredde(kSupportLinje) + 20);
    v.SpecialVersion = std::string(100, 's');
    m = VersionDlgSize(v, bredde, 13, 18, 23);
    // The label counts too: 17 + 100 characters give 819, and 84 + 20 bring it to 923.
    EXPECT_EQ(m.Bredde, 84 + bredde("Special Version: " + v.SpecialVersion) + 20);
    // A program file without a version resource shows empty values.
    const VersionInfo tom = LaesVersionInfo(TempDir().File("intet.exe"));
    EXPECT_EQ(tom.Produkt + tom.FilVersion + tom.SpecialVersion + tom.Firma, "");
}

TEST(VisSidsteFejl, TheTextWithTheErrorCodeOrTheSystemsDescription)
{
    UiRecorder ui;
    ui.Answer(UiAnswer::Cancel);
    EXPECT_EQ(VisSidsteFejl("Filen kunne ikke skrives", UiButtons::OkCancel, UiIcon::Warning), UiAnswer::Cancel);
    EXPECT_EQ(VisSidsteFejl(nullptr, UiButtons::Ok, UiIcon::Error), UiAnswer::Ok);
    const auto boxes = ui.Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, "Fejl");
    // rfind from position 0 matches at the very start only, so this tests the prefix and leaves
    // open the code, which depends on the system.
    EXPECT_EQ(boxes[0].text.rfind("Filen kunne ikke skrives\nFejlkode: ", 0), 0u) << boxes[0].text;
    EXPECT_EQ(boxes[0].icon, UiIcon::Warning);
    EXPECT_EQ(boxes[1].text.rfind("Fejlede på kode: ", 0), 0u) << boxes[1].text;
    EXPECT_NE(boxes[1].text.find(", "), std::string::npos);
}

}  // namespace
