/*
 * Tests the log writers, the trace file, the key names and the folder copy, mostly against real
 * files in a temporary folder. The fixture points gDataSti at that folder, and the writers put
 * their files in its log subfolder if there is one. The trace is a state shared by the calls:
 * OpenTrace starts it, TraceLine and TraceKey write only while it is open, and CloseTrace ends it.
 * The key names and key lines are plain functions and are tested from tables of cases.
 */
#include "store/sidelogs.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "platform/files.h"
#include "store/globals.h"
#include "support/temp_dir.h"

namespace {

// Lets the expected texts be written with "\n" alone, whether or not the file has carriage
// returns.
std::string WithoutCr(std::string s)
{
    s.erase(std::remove(s.begin(), s.end(), '\r'), s.end());
    return s;
}

class SideLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gDataSti = dir.Path();
    }
    void TearDown() override
    {
        // A test that stops at a failed ASSERT can leave the trace open, so it is closed here,
        // before dir is destroyed.
        CloseTrace();
    }
    TempDir dir;
    // Members are constructed before SetUp runs, so this scope already exists when gDataSti is
    // changed.
    StierScope stier;
};

TEST_F(SideLogTest, EachWriterAppendsToItsOwnLogInTheLogFolder)
{
    struct Case {
        void (*write)(const char*, ...);
        const char* file;
    } cases[] = {{LogStdErr, "STDERR.LOG"}, {LogImport, "IMPORT.LOG"}, {LogMvImport, "MV_IMPORT.LOG"}};

    // Without the folder nothing is written and nothing fails.
    for (const Case& c : cases) c.write("tabt %d\n", 1);
    EXPECT_TRUE(ListFolder(dir.Path()).empty());

    // The folder as start-up creates it, in lower case: the names still find it.
    ASSERT_TRUE(CreateFolder(dir.File("log")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        c.write("ERR-signal: %d, %s\n", 11, "SIGSEGV");
        // The writers add no line break of their own: this text and the next call end up on one
        // line, such as "uden linjeskift|IMPORT.LOG".
        c.write("%s", "uden linjeskift");
        c.write("|%s\n", c.file);
        EXPECT_EQ(WithoutCr(LaesFileBytes(dir.File(std::string("log/") + c.file))),
                  std::string("ERR-signal: 11, SIGSEGV\nuden linjeskift|") + c.file + "\n");
    }
}

TEST_F(SideLogTest, StdErrLogIsDeletedAndTakesTheStoresTexts)
{
    ASSERT_TRUE(CreateFolder(dir.File("LOG")));
    // The percent sign must reach the file as it is, so the text cannot be treated as a format.
    LogStdErrText("Fejl i fil 50%\n");
    EXPECT_EQ(WithoutCr(LaesFileBytes(dir.File("LOG/STDERR.LOG"))), "Fejl i fil 50%\n");
    DeleteStdErrLog();
    EXPECT_FALSE(FileExists(dir.File("LOG/STDERR.LOG")));
    DeleteStdErrLog();   // nothing there: no harm
}

TEST(VirtualKeyNameTest, NamesOfTheCodes)
{
    struct Case {
        int vk;
        const char* name;
    } cases[] = {
        {1, "Left mouse button"},  {4, "Middle mouse button on a three-button mouse"},
        {8, "BACKSPACE key"},      {13, "ENTER key"},
        {27, "ESC key"},           {32, "SPACEBAR"},
        {41, "SELECT key"},        {44, "PRINT SCREEN key"},
        {46, "DEL key"},           {47, "HELP key"},
        {65, "A"},                 {77, "M"},
        {90, "Z"},                 {91, "Left Windows key on a Microsoft Natural Keyboard"},
        {93, "Applications key on a Microsoft Natural Keyboard"},
        {96, "Numeric keypad 0 key"}, {105, "Numeric keypad 9 key"},
        {106, "Multiply key"},     {111, "Divide key"},
        {112, "F1 key"},           {116, "F5 key"},
        {135, "F24 key"},          {144, "NUM LOCK key"},
        {145, "SCROLL LOCK key"},  {160, "Left SHIFT"},
        {165, "Right ALT"},        {0, "0"},
        {42, "0"},                 {48, "0"},
        {97 + 'z', "0"},           {136, "0"},
        {255, "0"},                {-1, "0"},
    };
    // Codes without a name give the text "0". That goes for the digit key 48, for 97 + 'z' = 219
    // and for the negative -1.
    for (const Case& c : cases) EXPECT_STREQ(VirtualKeyName(c.vk), c.name) << c.vk;
    // A letter's name stays valid after the next call.
    const char* a = VirtualKeyName('A');
    // Would overwrite the "A" behind the pointer if the letters shared one buffer.
    VirtualKeyName('B');
    EXPECT_STREQ(a, "A");
}

TEST(TraceKeyTest, LinesNameTheHeldModifiersAndTheKey)
{
    // In a Windows key message bit 30 of lParam tells that the key was already down, which is how
    // a repeat is known from a first press.
    const long kRepeat = 1L << 30;
    // A modifier is -1 when held and 0 when not. Held ones are named in the order Shift, Ctrl,
    // Alt, and a modifier pressed alone gives an empty line text.
    struct Case {
        int shift, ctrl, alt, key;
        long param;
        const char* line;
    } cases[] = {
        {-1, 0, 0, 16, 0, ""},                       // Shift alone
        {0, -1, 0, 17, 0, ""},                       // Ctrl alone
        {0, 0, -1, 18, 0, ""},                       // Alt alone
        {-1, 0, 0, 'A', 0, "Tast: Shift + A"},
        {-1, -1, 0, 'A', 0, "Tast: Shift + Ctrl + A"},
        {0, -1, -1, 116, 0, "Tast: Ctrl + Alt + F5 key"},
        {-1, -1, -1, 116, 0, "Tast: Shift + Ctrl + Alt + F5 key"},
        {-1, 0, -1, 'X', 0, "Tast: Shift + Alt + X"},
        {0, 0, -1, 'X', 0, "Tast: Alt + X"},
        {0, 0, 0, 113, 0, "Tast: F2 key"},
        {0, 0, 0, 113, kRepeat, ""},                 // held down: only the first press
        {0, 0, 0, 42, 0, "Tast: 0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TraceKeyText(c.shift, c.ctrl, c.alt, c.key, c.param), c.line) << c.key;
}

TEST_F(SideLogTest, TraceFileHoldsTheHeadAndOneLinePerKey)
{
    std::string path = dir.File("Tast.log");
    // The old content must be gone afterwards: OpenTrace starts the file afresh and does not
    // append.
    SkrivFileBytes(path, "gammelt indhold\n");
    TraceLine("før åbning");   // no trace: nothing
    OpenTrace(path);
    ASSERT_TRUE(TraceIsOpen());
    TraceLine("Debug:  Start");
    // 0x100 is WM_KEYDOWN. An empty key text must write nothing, not even a blank line, as the
    // expected file content shows.
    TraceKey(-1, 0, 0, 0x100, 16, 0);    // Shift held alone
    TraceKey(-1, 0, 0, 0x100, 'A', 0);
    TraceKey(0, 0, 0, 0x100, 'A', 1L << 30);
    // Every line is on disk at once, before the trace is closed.
    EXPECT_EQ(WithoutCr(LaesFileBytes(path)), "// KARV-Trace !!!\n\nDebug:  Start\nTast: Shift + A\n");
    CloseTrace();
    EXPECT_FALSE(TraceIsOpen());
    TraceLine("efter lukning");
    EXPECT_EQ(WithoutCr(LaesFileBytes(path)), "// KARV-Trace !!!\n\nDebug:  Start\nTast: Shift + A\n");

    OpenTrace(dir.File("mangler/Tast.log"));   // no folder: no trace, no failure
    EXPECT_FALSE(TraceIsOpen());
}

TEST_F(SideLogTest, CopyDirTreeCopiesSubfoldersAndReplacesFiles)
{
    SkrivFileBytes(dir.File("data/akti.DAT"), "akti");
    SkrivFileBytes(dir.File("data/under/dybere/ske.dat"), "ske");
    SkrivFileBytes(dir.File("data/under/x.txt"), "x");
    // An empty folder has no file whose copying could create it in the target, so it needs a case
    // of its own.
    ASSERT_TRUE(CreateFolder(dir.File("data/tom")));
    SkrivFileBytes(dir.File("datakopi/akti.DAT"), "gammel");
    // Exists only in the target and must survive: the copy merges into the folder and does not
    // mirror the source.
    SkrivFileBytes(dir.File("datakopi/ekstra.txt"), "bliver");

    CopyDirTree(dir.File("data/"), dir.File("datakopi/"));
    EXPECT_EQ(LaesFileBytes(dir.File("datakopi/akti.DAT")), "akti");
    EXPECT_EQ(LaesFileBytes(dir.File("datakopi/under/dybere/ske.dat")), "ske");
    EXPECT_EQ(LaesFileBytes(dir.File("datakopi/under/x.txt")), "x");
    EXPECT_TRUE(FolderExists(dir.File("datakopi/tom")));
    EXPECT_EQ(LaesFileBytes(dir.File("datakopi/ekstra.txt")), "bliver");
    // The source is unchanged.
    EXPECT_EQ(LaesFileBytes(dir.File("data/akti.DAT")), "akti");
}

TEST_F(SideLogTest, CopyDirTreeIntoItselfStopsAtTheTarget)
{
    SkrivFileBytes(dir.File("data/a.txt"), "a");
    SkrivFileBytes(dir.File("data/sub/b.txt"), "b");
    // The target lies inside the source. A walk that entered kopi while filling it would make
    // data/kopi/kopi and go on downwards.
    CopyDirTree(dir.File("data/"), dir.File("data/kopi/"));
    EXPECT_EQ(LaesFileBytes(dir.File("data/kopi/a.txt")), "a");
    EXPECT_EQ(LaesFileBytes(dir.File("data/kopi/sub/b.txt")), "b");
    EXPECT_FALSE(FolderExists(dir.File("data/kopi/kopi")));
}

TEST_F(SideLogTest, CopyDirTreeOfAMissingFolderCopiesNothing)
{
    CopyDirTree(dir.File("mangler/"), dir.File("kopi/"));
    EXPECT_TRUE(ListFolder(dir.File("kopi/")).empty());
}

}  // namespace
