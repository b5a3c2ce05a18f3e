#include "platform/statescope.h"
#include "students/mvkontakt.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fakes/fakeprogram.h"
#include "platform/files.h"
#include "platform/sharedfile.h"
#include "store/globals.h"
#include "store/settingkeys.h"
#include "store/settingvalues.h"
#include "support/temp_dir.h"

namespace {

// The texts the hooks saw, for one test at a time.
std::vector<std::string> gStatus;
int gLogins = 0;
int gRolleDialoger = 0;
// What the role dialog answers, counted from 0: with two roles, 1 picks MEDA:2. A negative value
// makes the hook return false, as when the user cancels.
int gRolleSvar = 1;

class MvKontaktTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gDataSti = data.Path();
        for (const char* f : {"ini", "data", "log"}) CreateFolder(data.File(f));
        gIniFil = data.File("ini/karv.ini");
        // The version is part of the program's file name, so it must match the mv4711.exe copied
        // below.
        gVersion = 4711;
        SkrivSettingText("kontakt", "mvmappe", kontakt.Path().c_str());
        SkrivSettingText("kontakt", "mvdatabase", "test");
        SkrivSettingText("kontakt", "mvbruger", "Anne Berg");
        const std::string prog = kontakt.File("mv4711.exe");
        // A failed copy ends SetUp, and gtest then skips the test body instead of reporting
        // misleading run failures.
        ASSERT_TRUE(CopyFileTo(FakeProgramPath("mv"), prog));
        std::filesystem::permissions(NativePath(prog), std::filesystem::perms::owner_all);
        SkrivFileBytes(data.File("data/mv_exp.dat"), "@HentAlt\n20240801\n20250731\n");
        SkrivFileBytes(kontakt.File("svar.txt"), "@HentAlt\n");
        gStatus.clear();
        gLogins = gRolleDialoger = 0;
        gRolleSvar = 1;
        hooks.Status = [](const char* t) { gStatus.push_back(t); };
        hooks.Login = [](MorvikaSession* s) {
            ++gLogins;
            // The blank and the quotes make this a hard case for the argument quoting, and "hemme"
            // is the word the first test searches for in the status texts.
            s->Password = "hemme \"lig\"";
            return true;
        };
        hooks.RolleDialog = [](MorvikaSession* s) {
            ++gRolleDialoger;
            s->ValgtRolle = gRolleSvar;
            return gRolleSvar >= 0;
        };
        InitMorvikaSession(&s);
    }
    void Plan(const std::string& tekst) { SkrivFileBytes(kontakt.File("mv_plan.txt"), tekst); }
    // One entry per program call, its arguments joined by '|'. The log grows over the runs of a
    // test; no log file, meaning no call yet, gives an empty list.
    std::vector<std::string> Kald() const
    {
        std::vector<std::string> v;
        std::string t;
        if (!LaesWholeFile(kontakt.File("mv_args.txt"), t)) return v;
        for (size_t pos = 0; pos < t.size();) {
            const size_t nl = t.find('\n', pos);
            v.push_back(t.substr(pos, nl - pos));
            pos = nl + 1;
        }
        return v;
    }
    bool Har(const std::string& tekst) const
    {
        for (const std::string& s : gStatus)
            if (s == tekst) return true;
        return false;
    }

    // All members are constructed before SetUp changes the global paths and settings, and
    // destroyed in reverse order: dataSti_ first, indstillinger last, after both temp folders.
    SettingsScope indstillinger;
    TempDir data;
    TempDir kontakt;   // a folder apart from the data
    MvKontaktHooks hooks;
    MorvikaSession s;

private:
    StierScope dataSti_;
};

TEST_F(MvKontaktTest, ARunLogsOnChoosesTheRoleOnceAndHandsOverTheRequest)
{
    Plan("roller=2\nsvar=svar.txt\n");
    EXPECT_TRUE(MorvikaThread(&s, hooks));
    EXPECT_TRUE(Har("Logger på morvika som Anne Berg..."));
    EXPECT_TRUE(Har("Vælg rolle i dialogen..."));
    EXPECT_TRUE(Har("Sætter rolle \"MEDA:2\"..."));
    EXPECT_TRUE(Har("Udveksler data med morvika..."));
    EXPECT_EQ(gStatus.back(), "Dataudveksling gennemført");
    const auto kald = Kald();
    // An ASSERT, because the entries are indexed right after.
    ASSERT_EQ(kald.size(), 3u);
    // Blanks and quotes in user and password reach the program as one argument each.
    EXPECT_EQ(kald[0], "Logon|" + data.Path() + "log/morvika.tmp|Anne Berg|hemme \"lig\"|test");
    EXPECT_EQ(kald[1], "RolleValg|TOKEN-1|MEDA:2|test");
    EXPECT_EQ(kald[2], "BehandlExpFil|TOKEN-1|" + data.Path() + "data\\mv_exp.dat|test");
    // The live token leaves the disk once read; the password is not kept.
    EXPECT_FALSE(FileExists(data.File("log/morvika.tmp")));
    EXPECT_TRUE(s.Password.empty());
    for (const std::string& t : gStatus) EXPECT_EQ(t.find("hemme"), std::string::npos) << t;

    // A second run keeps the session and the role: no dialog, no logon.
    RemoveFile(data.File("data/mv_imp.dat"));
    // The answer of the first run had to be removed, or this run would stop with "Der skal
    // importeres først!". The request file is still there, and with the token kept only
    // BehandlExpFil is called again: 3 + 1 = 4 calls.
    EXPECT_TRUE(MorvikaThread(&s, hooks));
    EXPECT_EQ(gLogins, 1);
    EXPECT_EQ(gRolleDialoger, 1);
    EXPECT_EQ(Kald().size(), 4u);
}

TEST_F(MvKontaktTest, EachFailureEndsTheRunWithItsText)
{
    struct Case {
        const char* plan;
        const char* filer;   // 'e' no request, 'i' an answer waiting, 'p' no program
        int rolleSvar;
        const char* status;
        // Whether the session still holds its token after the failure. Failures from the role
        // choice onwards keep it; a failed logon, including a token without roles, leaves none.
        bool tokenBagefter;
    } cases[] = {
        {"roller=1\n", "e", 1, "Der skal eksporteres først!", false},
        {"roller=1\n", "i", 1, "Der skal importeres først!", false},
        {"roller=1\n", "p", 1, "Kontaktprogram (mv4711.exe) mangler!", false},
        {"logonexit=1\n", "", 1, "Morvika-login fejlede", false},
        {"roller=0\n", "", 1, "Morvika-login fejlede", false},   // a token but no role
        {"roller=2\n", "", -1, "Morvika-kontakt afbrudt", true},
        {"roller=1\nrolleexit=2\n", "", 1, "Rollevalg fejlede!", true},
        {"roller=1\nexit=3\nsvar=svar.txt\n", "", 1, "Dataudveksling fejlede!", true},
        {"roller=1\n", "", 1, "Dataudveksling fejlede!", true},   // exit 0 without an answer
    };
    for (const Case& c : cases) {
        // Each case starts from a waiting request and no answer, whatever the case before left
        // behind; the letter in filer then breaks one of these conditions.
        SkrivFileBytes(data.File("data/mv_exp.dat"), "@HentAlt\n");
        RemoveFile(data.File("data/mv_imp.dat"));
        const std::string f = c.filer;
        if (f == "e") RemoveFile(data.File("data/mv_exp.dat"));
        if (f == "i") SkrivFileBytes(data.File("data/mv_imp.dat"), "@HentAlt\n");
        // The data folder exists but holds no program. The setting is put back at the end of the
        // loop for the next case.
        if (f == "p") SkrivSettingText("kontakt", "mvmappe", data.Path().c_str());
        Plan(c.plan);
        // Drops the token of the case before; with it the run would skip the logon that some cases
        // need to see fail.
        InitMorvikaSession(&s);
        gStatus.clear();
        gRolleSvar = c.rolleSvar;
        EXPECT_FALSE(MorvikaThread(&s, hooks)) << c.plan;
        ASSERT_FALSE(gStatus.empty()) << c.plan;
        EXPECT_EQ(gStatus.back(), c.status) << c.plan;
        EXPECT_EQ(!s.Token.empty(), c.tokenBagefter) << c.plan;
        EXPECT_TRUE(f == "e" || FileExists(data.File("data/mv_exp.dat"))) << c.plan;   // kept to be sent again
        SkrivSettingText("kontakt", "mvmappe", kontakt.Path().c_str());
    }
}

TEST_F(MvKontaktTest, AStalledProgramIsEndedAfterTheAnswerTime)
{
    // The answer time counts from the program's start; it must leave room for the program to
    // start and write its output on a busy machine, since that output is checked below.
    SkrivSettingInt("kontakt", "mvsvartid", 5);
    Plan("roller=1\nstall=1\noutput=600\n");
    EXPECT_FALSE(MorvikaThread(&s, hooks));
    EXPECT_EQ(gStatus.back(), "Dataudveksling fejlede!");
    // Long output is shown a block at a time, each cut to the status line.
    bool lang = false;
    // The length limit alone would also pass if the output were never shown, so one text must be
    // exactly 127 x's, a block that filled the status line.
    for (const std::string& t : gStatus) {
        EXPECT_LE(t.size(), 127u);
        lang = lang || t == std::string(127, 'x');
    }
    EXPECT_TRUE(lang);
}

// The session file's lines: the token of line 1 and the roles of the lines after it, read as
// the file streams past, lines longer than the reader's blocks among them.
TEST_F(MvKontaktTest, TheSessionFileGivesItsTokenAndRoles)
{
    // Long enough to force every cut. The id keeps 32 characters, "MEDA:" plus 27 x's. The order
    // of cut and trim differs: the token is cut first, so two blanks and 37 t's fill its 39
    // characters and 37 remain, while a role text is trimmed first and still gets its full 64.
    const std::string lang(70000, 'x');
    struct Case {
        const char* hvad;
        std::string fil;
        std::string token;
        std::vector<std::pair<std::string, std::string>> roller;
    } cases[] = {
        {"lines with carriage returns; the text trimmed", "TOKEN-1\r\nMEDA:1; Lærer \"x\" \r\nMEDA:2;Leder\r\n",
         "TOKEN-1", {{"MEDA:1", "Lærer \"x"}, {"MEDA:2", "Leder"}}},
        {"the last line without its line end", "T\nMEDA:7;Sidst", "T", {{"MEDA:7", "Sidst"}}},
        {"other lines, lines without ';' and short lines are passed over",
         "T\nmeda:1;a\nMEDA:2\nMEDA\n\nX;MEDA:3;b\nMEDA:;\n", "T", {{"MEDA:", ""}}},
        {"an empty first line is the token line", "\nMEDA:1;a\n", "", {{"MEDA:1", "a"}}},
        {"the token cut to 39 characters, then trimmed", "  " + std::string(37, 't') + "uvw\nMEDA:1;a\n",
         std::string(37, 't'), {{"MEDA:1", "a"}}},
        {"the id cut to 32 and the text to 64, after the trim", "T\nMEDA:" + lang + ";  " + lang + "  \r\n", "T",
         {{"MEDA:" + lang.substr(0, 27), lang.substr(0, 64)}}},
        {"a text trimmed to less than 64 characters", "T\nMEDA:1;ab" + std::string(lang.size(), ' ') + "\n", "T",
         {{"MEDA:1", "ab"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hvad);
        SkrivFileBytes(data.File("log/morvika.tmp"), c.fil);
        // The same session is used for all cases without a new init, so reading must replace the
        // token and roles of the case before, not add to them.
        EXPECT_TRUE(ReadMvSession(&s, hooks, data.File("log/morvika.tmp")));
        EXPECT_EQ(s.Token, c.token);
        std::vector<std::pair<std::string, std::string>> roller;
        for (size_t i = 0; i < s.Roller.size(); ++i) roller.emplace_back(s.Roller.Id(i), s.Roller.Tekst(i));
        EXPECT_EQ(roller, c.roller);
        EXPECT_FALSE(FileExists(data.File("log/morvika.tmp")));
    }
}

// Quoting and splitting must be each other's inverse for every non-empty argument. The hard ones
// are a backslash before a quote and one at the end of an argument with a blank, where it would
// otherwise escape the closing quote.
TEST(CommandLineTest, ArgumentsComeBackAsTheyWereQuoted)
{
    const std::vector<std::string> args = {
        "C:\\Program Files\\KARV\\mv4711.exe", "Logon", "a b", "\"", "x\\\"y", "slut\\", "mellem rum\\", "\ttab", "ren"};
    std::string cl;
    // The blank after the last argument must not produce an extra one.
    for (const std::string& a : args) cl += QuoteArgument(a) + " ";
    EXPECT_EQ(SplitCommandLine(cl), args);
    EXPECT_EQ(QuoteArgument("C:\\Program Files\\x"), "\"C:\\Program Files\\x\"");
    // Quotes are added only where needed. An empty argument gets none either, so it vanishes from
    // the command line and the arguments after it move up one place.
    EXPECT_EQ(QuoteArgument("ren"), "ren");
    EXPECT_EQ(QuoteArgument(""), "");
    EXPECT_EQ(SplitCommandLine("a  b"), (std::vector<std::string>{"a", "b"}));   // an empty one stays out
}

}  // namespace
