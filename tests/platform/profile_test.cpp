// The same cases run natively against our reader and under Wine against the real
// Windows profile functions, so both sides are held to one behaviour.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/profile.h"
#include "platform/profile_lines.h"
#include "support/temp_dir.h"

namespace {
const char kIni[] =
    "; comment line\r\n"
    "[Global]\r\n"
    "insnr=7\r\n"
    "  fradato =  20240801  \r\n"
    "navn=\"Skolen \"\r\n"
    "tom=\r\n"
    "negativ=-12abc\r\n"
    "\r\n"
    "[tider]\r\n"
    "start=0800\r\n";
}

TEST(Profile, ReadsWithWindowsSemantics)
{
    TempDir dir;
    std::string ini = dir.File("karv.ini");
    SkrivFileBytes(ini, kIni);
    struct Case { const char* section; const char* key; const char* def; const char* want; };
    const Case cases[] = {
        {"global", "INSNR", "x", "7"},          // section and key ignore case
        {"GLOBAL", "fradato", "", "20240801"},  // blanks around key and value go
        {"global", "navn", "", "Skolen "},      // one pair of quotes goes, inner blank stays
        {"global", "tom", "dflt", ""},          // an empty value is a value
        {"global", "mangler", "dflt  ", "dflt"},// missing key: default without trailing blanks
        {"ingen", "insnr", "d", "d"},           // missing section
        {"Tider", "start", "", "0800"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(IniGetString(c.section, c.key, c.def, ini), c.want);
    }
    EXPECT_EQ(IniGetInt("global", "insnr", 0, ini), 7);
    EXPECT_EQ(IniGetInt("global", "negativ", 0, ini), -12);
    EXPECT_EQ(IniGetInt("global", "tom", 5, ini), 5);
    EXPECT_EQ(IniGetInt("global", "mangler", 99, ini), 99);
    EXPECT_EQ(IniGetString("global", "x", "d", dir.File("none.ini")), "d");
}

TEST(Profile, WritesDeletesAndListsSections)
{
    TempDir dir;
    std::string ini = dir.File("ny.ini");
    ASSERT_TRUE(IniWriteString("global", "insnr", "3", ini));   // creates the file
    ASSERT_TRUE(IniWriteString("global", "lasdato", "20250101", ini));
    ASSERT_TRUE(IniWriteString("flag", "autogem", "ja", ini));
    ASSERT_TRUE(IniWriteString("GLOBAL", "INSNR", "4", ini));   // replaces, ignoring case
    EXPECT_EQ(IniGetString("global", "insnr", "", ini), "4");
    EXPECT_EQ(IniGetString("flag", "autogem", "", ini), "ja");

    auto sec = IniGetSection("global", ini);
    ASSERT_EQ(sec.size(), 2u);
    EXPECT_EQ(sec[1].first, "lasdato");
    EXPECT_EQ(sec[1].second, "20250101");

    ASSERT_TRUE(IniWriteString("global", "lasdato", nullptr, ini));   // delete a key
    EXPECT_EQ(IniGetString("global", "lasdato", "gone", ini), "gone");
    ASSERT_TRUE(IniWriteString("flag", nullptr, nullptr, ini));       // delete a section
    auto names = IniGetSectionNames(ini);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0], "global");
}

// Edits made on a file's text (to be put in place with other files) read back as the same
// writes made on the file.
TEST(Profile, EditedTextReadsAsTheSameWritesOnTheFile)
{
    TempDir dir;
    const std::string skrevet = dir.File("skrevet.ini"), redigeret = dir.File("redigeret.ini");
    SkrivFileBytes(skrevet, kIni);
    std::string tekst = kIni;
    struct Case { const char* section; const char* key; const char* value; bool changes; };
    const Case cases[] = {
        {"GLOBAL", "InsNr", "9", true},       // replaces, ignoring case
        {"global", "lasdato", "20250101", true},
        {"tider", "start", nullptr, true},    // deletes a key
        {"ny", "k", "v", true},               // a new section at the end
        {"global", "mangler", nullptr, false},
        {"ingen", nullptr, nullptr, false},
        {"ny", nullptr, nullptr, true},       // deletes a section
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + (c.key ? c.key : "-"));
        ASSERT_TRUE(IniWriteString(c.section, c.key, c.value, skrevet));
        EXPECT_EQ(IniEditText(tekst, c.section, c.key, c.value), c.changes);
    }
    SkrivFileBytes(redigeret, tekst);
    for (const char* key : {"insnr", "lasdato", "fradato", "navn", "tom", "start", "k"})
        for (const char* section : {"global", "tider", "ny"})
            EXPECT_EQ(IniGetString(section, key, "-", redigeret), IniGetString(section, key, "-", skrevet))
                << section << "/" << key;
    EXPECT_EQ(IniGetSectionNames(redigeret), IniGetSectionNames(skrevet));
}

TEST(Profile, FlagsCompareTheFirstLetterWithJa)
{
    for (const char* on : {"ja", "Ja", "JA", "j", "jep"}) EXPECT_TRUE(IniFlagIsOn(on)) << on;
    for (const char* off : {"nej", "", "n", " ja", "yes"}) EXPECT_FALSE(IniFlagIsOn(off)) << off;
}

TEST(Profile, StructValuesAreHexWithAChecksum)
{
    TempDir dir;
    std::string ini = dir.File("skrm.ini");
    // An edge record: length 700, two bands.
    const unsigned char kant[8] = {0xBC, 0x02, 0, 0, 2, 0, 0, 0};
    ASSERT_TRUE(IniWriteStruct("skrm1", "kant", kant, sizeof kant, ini));
    EXPECT_EQ(IniGetString("skrm1", "kant", "", ini), "BC02000002000000C0");
    EXPECT_EQ(EncodeProfileStruct(kant, sizeof kant), "BC02000002000000C0");
    const unsigned char ff[2] = {0xFF, 0xFF};   // the sum wraps at 256
    ASSERT_TRUE(IniWriteStruct("skrm1", "ff", ff, sizeof ff, ini));
    EXPECT_EQ(IniGetString("skrm1", "ff", "", ini), "FFFFFE");

    struct Case { const char* value; bool reads; };
    const Case cases[] = {
        {"BC02000002000000C0", true},
        {"bc02000002000000c0", true},     // digits of either case
        {"BC02000002000000C1", false},    // wrong checksum
        {"BC020000020000C0", false},      // a byte short
        {"BC0200000200000000C0", false},  // a byte too many
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ASSERT_TRUE(IniWriteString("skrm1", "test", c.value, ini));
        unsigned char got[8];
        std::memset(got, 0x5A, sizeof got);
        EXPECT_EQ(IniGetStruct("skrm1", "test", got, sizeof got, ini), c.reads);
        if (c.reads) EXPECT_EQ(std::memcmp(got, kant, sizeof got), 0);
        else for (unsigned char b : got) EXPECT_EQ(b, 0x5A);   // a damaged value changes nothing
    }
    unsigned char got[8] = {};
    EXPECT_FALSE(IniGetStruct("skrm1", "mangler", got, sizeof got, ini));
    EXPECT_FALSE(IniGetStruct("skrm9", "kant", got, sizeof got, ini));
}

// The lines read from a file in pieces are those its whole text splits into, wherever a
// piece ends: within a long line, between a line's '\r' and its '\n', at the file's end.
TEST(Profile, LinesReadInPiecesAreTheLinesOfTheWholeText)
{
    const size_t m = kIniLinjeMaks, stykke = 65536;
    const std::string lang(m, 'x');
    const std::string tekster[] = {
        "",
        "a",
        "a\r",
        "a\n\nb\r\n\r\n",
        "a\r\r\nb",
        lang + "\r\n" + lang + "y\r\n" + lang + "\ry\n" + lang.substr(1) + "\r\r\n",
        std::string(stykke - 1, 'z') + "\r\n" + "efter",
        std::string(stykke - 2, 'z') + "\r\n\n",
        "k=" + std::string(3 * stykke + 17, 'v') + "\r\n[s]\r\nn=1",
        std::string(stykke, '\n') + lang + "\r",
    };
    TempDir dir;
    const std::string fil = dir.File("p.ini");
    for (const std::string& t : tekster) {
        SkrivFileBytes(fil, t);
        std::vector<std::string> linjer;
        std::vector<size_t> lange;
        ASSERT_TRUE(IniReadLines(fil, &linjer, &lange));
        EXPECT_EQ(linjer, IniSplitLines(t)) << t.size();
        // A line is long when it has more than the longest line's bytes before its end.
        std::vector<size_t> forventet;
        size_t nr = 0;
        for (size_t i = 0; i < t.size();) {
            size_t j = t.find('\n', i);
            if (j == std::string::npos) j = t.size();
            ++nr;
            if (j - i - (j > i && t[j - 1] == '\r' ? 1 : 0) > m) forventet.push_back(nr);
            i = j + 1;
        }
        EXPECT_EQ(lange, forventet) << t.size();
    }
    std::vector<std::string> linjer{"gammel"};
    EXPECT_FALSE(IniReadLines(dir.File("mangler.ini"), &linjer));
    EXPECT_TRUE(linjer.empty());
}

// A line far longer than a profile line may be does not hide the lines after it; it is named
// for the log, and the native reader keeps no more of it than the longest line.
TEST(Profile, AnOverLongLineIsNamedAndCut)
{
    TempDir dir;
    const std::string ini = dir.File("karv.ini");
    const std::string lang(10 * 1024 * 1024, 'x');
    SkrivFileBytes(ini, "[global]\r\nlang=" + lang + "\r\ninsnr=7\r\n[tider]\r\n" + lang + "\r\nstart=0800\r\n");
    EXPECT_EQ(IniLongLines(ini), (std::vector<size_t>{2, 5}));
    EXPECT_EQ(IniGetInt("global", "insnr", 0, ini), 7);
    EXPECT_EQ(IniGetString("tider", "start", "", ini), "0800");
#ifndef _WIN32
    EXPECT_EQ(IniGetString("global", "lang", "", ini), lang.substr(0, kIniLinjeMaks - 5));
#endif
    SkrivFileBytes(ini, "[global]\r\ninsnr=7\r\n" + std::string(kIniLinjeMaks, 'y') + "\n");
    EXPECT_TRUE(IniLongLines(ini).empty());
}
