/*
 * Exercises the log through real files in a temporary folder: trimming to kLogMaxBytes, opening
 * and closing, the fallback file, concurrent writers and masked secrets. A test either puts bytes
 * in place with SkrivFileBytes or logs through LogOpen, LogPrintf and LogClose, then reads the
 * file back; Lines, HasStamp and Text take it apart. The log's state is global (gLogFil,
 * gLogAabninger, gLogReserveFil and the registered secrets), so the LogTest fixture puts it back
 * after a test. Tests that log close the log before they read the file.
 */
#include "platform/log.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/files.h"
#include "support/temp_dir.h"

namespace {

// The trim cases build files "exactly at the limit" from 100-byte lines, so kLogMaxBytes has to be
// a multiple of 100. With another value LinesOf(kLimit / 100, 100) falls short of the limit and
// the one-byte-over cases no longer go over it.
constexpr size_t kLimit = static_cast<size_t>(kLogMaxBytes);

// Lines of the log without the '\r' that a text-mode write adds on Windows.
std::vector<std::string> Lines(const std::string& path)
{
    std::string bytes = LaesFileBytes(path);
    bytes.erase(std::remove(bytes.begin(), bytes.end(), '\r'), bytes.end());
    std::vector<std::string> out;
    std::istringstream in(bytes);
    // The final '\n' gives no extra entry, but a blank line before it does: "a\n\n" becomes "a"
    // and "". The line counts in the tests depend on this.
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// True when the line starts with the time stamp "dd-mm-yyyy hh:mm:ss ".
bool HasStamp(const std::string& l)
{
    // A '0' in the form stands for a digit of any value; the other characters, the closing blank
    // included, must match exactly. Ranges are not checked, so "99-99-0000 99:99:99 " passes too.
    const char* form = "00-00-0000 00:00:00 ";
    if (l.size() < 20) return false;
    for (size_t i = 0; i < 20; ++i) {
        bool digit = l[i] >= '0' && l[i] <= '9';
        if (form[i] == '0' ? !digit : l[i] != form[i]) return false;
    }
    return true;
}

// The line without its time stamp ("<no stamp>" when it has none).
std::string Text(const std::string& l) { return HasStamp(l) ? l.substr(20) : "<no stamp>"; }

// compare clamps the length to what s has, so an s shorter than head gives false instead of
// reading past its end.
bool StartsWith(const std::string& s, const std::string& head) { return s.compare(0, head.size(), head) == 0; }

// `count` lines of exactly `width` bytes each (the line end included), numbered.
std::string LinesOf(size_t count, size_t width, char fill = 'x')
{
    std::string out;
    for (size_t i = 0; i < count; ++i) {
        std::string l = std::to_string(i) + ":";
        // For i = 7 and width 100 this is "7:" and 97 fill bytes, 99 in all, and the '\n' makes
        // 100. A width too small for the number would cut it off.
        l.resize(width - 1, fill);
        out += l + "\n";
    }
    return out;
}

// Closes the log however often it was opened and restores the fallback name.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override { gLogReserveFil = dir.File("$$tornel$$.log"); }
    void TearDown() override
    {
        while (gLogFil) LogClose(0);
        // An ASSERT that fails ends the test body early but TearDown still runs, so the opens and
        // secrets left behind are undone here before the next test starts.
        gLogAabninger = 0;
        LogClearSecrets();
        gLogReserveFil = "$$tornel$$.log";
    }
    TempDir dir;
};

using LogTrimTest = LogTest;

struct TrimCase {
    const char* what;
    std::string content;
    std::string kept;   // the expected file afterwards
};

TEST_F(LogTrimTest, TailKeepsTheLastWholeLinesWithinTheLimit)
{
    const std::string full = LinesOf(kLimit / 100, 100);   // exactly the limit
    // 101 + (kLimit - 100) bytes, one over the limit: the cut falls after the first 'L', and the
    // other 99 with their '\n' have to go as well, as they are no longer a whole line.
    const std::string longFirst = std::string(100, 'L') + "\n" + LinesOf(kLimit / 100 - 1, 100);
    const std::string noBreaks(kLimit + 5, 'z');
    const std::string openEnd = LinesOf(kLimit / 100, 100) + "tail without end";
    std::vector<TrimCase> cases = {
        {"exactly the limit is left alone", full, full},
        {"one byte over, cut on a line start", "\n" + full, full},
        {"one byte over, cut inside the first line", longFirst, longFirst.substr(101)},
        {"far over", LinesOf(30000, 70), LinesOf(30000, 70).substr(30000 * 70 - (kLimit / 70) * 70)},
        {"no line end at all keeps the plain tail", noBreaks, noBreaks.substr(5)},
        {"an unfinished last line stays",
         openEnd, openEnd.substr(openEnd.find('\n', openEnd.size() - kLimit - 1) + 1)},
    };
    for (const TrimCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = dir.File("trim.log");
        SkrivFileBytes(path, c.content);
        EXPECT_EQ(TrimLogTail(path), 0);
        std::string got = LaesFileBytes(path);
        EXPECT_LE(got.size(), kLimit);
        // Compared as a bool, since a failing EXPECT_EQ would print both strings, each up to the
        // full limit in size.
        EXPECT_TRUE(got == c.kept) << "kept " << got.size() << " bytes, expected " << c.kept.size();
    }
}

TEST_F(LogTrimTest, HeadKeepsTheFirstWholeLinesWithinTheLimit)
{
    const std::string full = LinesOf(kLimit / 100, 100);
    const std::string over = full + "more\n";
    // The 'q' line starts 100 bytes before the limit and ends 51 past it, so none of it may stay.
    const std::string split = LinesOf(kLimit / 100 - 1, 100) + std::string(150, 'q') + "\n";
    std::vector<TrimCase> cases = {
        {"exactly the limit is left alone", full, full},
        {"the lines past the limit go", over, full},
        {"a line across the limit goes whole", split, LinesOf(kLimit / 100 - 1, 100)},
    };
    for (const TrimCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = dir.File("head.log");
        SkrivFileBytes(path, c.content);
        EXPECT_EQ(TrimFileHead(path), 0);
        EXPECT_TRUE(LaesFileBytes(path) == c.kept);
    }
}

TEST_F(LogTrimTest, MissingFileGivesNineAndCreatesNothing)
{
    EXPECT_EQ(TrimLogTail(dir.File("none.log")), 9);
    EXPECT_EQ(TrimFileHead(dir.File("none.log")), 9);
    EXPECT_FALSE(FileExists(dir.File("none.log")));
}

TEST_F(LogTest, OpenTrimsThenWritesStampedStartLines)
{
    std::string path = dir.File("karv.log");
    // One byte over the limit, so LogOpen has to trim: the leading '\n' goes and the kLimit / 100
    // old lines stay whole, which fixes where the new lines begin.
    SkrivFileBytes(path, "\n" + LinesOf(kLimit / 100, 100));
    ASSERT_EQ(LogOpen(path), 0);
    LogPrintf("** Fejl: noget gik galt %d\n", 42);
    ASSERT_EQ(LogClose(7), 7);
    EXPECT_EQ(gLogFil, nullptr);

    std::vector<std::string> lines = Lines(path);
    ASSERT_GE(lines.size(), kLimit / 100 + 6);
    EXPECT_EQ(lines[0], LinesOf(1, 100).substr(0, 99));   // the old lines start the file
    std::vector<std::string> fresh(lines.begin() + kLimit / 100, lines.end());
    // Makes the fixed indices below valid: 0 to 2 come from LogOpen, 3 from LogPrintf and 4 to 6
    // from LogClose.
    ASSERT_EQ(fresh.size(), 7u);
    EXPECT_TRUE(StartsWith(Text(fresh[0]), "Starter KARV ver " + ProgramVersionText() + " (make ")) << fresh[0];
    EXPECT_EQ(fresh[1], "");
    // "** Info: Hukommelsesforbrug = <n>kb (ialt <n>kb (<n> %)) - start"
    long egen = -1, pct = -1;
    long long ialt = -1;
    char rest[32] = {};
    // Four successful conversions mean the -1 start values were replaced before the range checks;
    // %31s leaves room for the end byte in rest[32].
    ASSERT_EQ(std::sscanf(Text(fresh[2]).c_str(), "** Info: Hukommelsesforbrug = %ldkb (ialt %lldkb (%ld %%)) - %31s", &egen,
                          &ialt, &pct, rest),
              4)
        << fresh[2];
    EXPECT_GE(egen, 0);
    EXPECT_GT(ialt, 0);
    EXPECT_TRUE(pct >= 0 && pct <= 100);
    EXPECT_STREQ(rest, "start");
    EXPECT_EQ(Text(fresh[3]), "** Fejl: noget gik galt 42");
    EXPECT_TRUE(StartsWith(Text(fresh[4]), "** Info: Hukommelsesforbrug = ")) << fresh[4];
    EXPECT_EQ(fresh[4].substr(fresh[4].size() - 9), " - lukker");
    EXPECT_TRUE(StartsWith(Text(fresh[5]), "Lukker KARV (make ")) << fresh[5];
    EXPECT_EQ(fresh[6], "");
}

TEST_F(LogTest, NestedOpensNeedAsManyCloses)
{
    std::string path = dir.File("karv.log");
    ASSERT_EQ(LogOpen(path), 0);
    SkrivFileBytes(dir.File("other.log"), "");
    ASSERT_EQ(LogOpen(dir.File("other.log")), 0);   // counted only: the first file stays
    EXPECT_EQ(gLogAabninger, 2);
    LogClose(0);
    LogPrintf("still open\n");
    LogClose(0);
    LogPrintf("after the last close\n");
    EXPECT_EQ(gLogFil, nullptr);
    EXPECT_EQ(LogClose(5), 5);   // nothing open: the value comes back, nothing happens

    std::string text = LaesFileBytes(path);
    EXPECT_NE(text.find("still open"), std::string::npos);
    EXPECT_EQ(text.find("after the last close"), std::string::npos);
    EXPECT_EQ(LaesFileBytes(dir.File("other.log")), "");
}

TEST_F(LogTest, FallbackTakesTheLinesUntilTheLogCanBeOpened)
{
    std::string path = dir.File("log/karv.log");   // the folder does not exist yet
    // The result is 0 for the fallback as well, so it does not tell which file was opened, and a
    // LogClose is owed either way.
    ASSERT_EQ(LogOpen(path), 0);
    LogPrintf("til reserven\n");
    LogClose(0);
    EXPECT_FALSE(FileExists(path));
    EXPECT_NE(LaesFileBytes(gLogReserveFil).find("til reserven"), std::string::npos);

    ASSERT_TRUE(CreateFolder(dir.File("log")));
    ASSERT_EQ(LogOpen(path), 0);
    LogClose(0);
    EXPECT_TRUE(FileExists(path));
    EXPECT_FALSE(FileExists(gLogReserveFil));

    gLogReserveFil = dir.File("nowhere/$$tornel$$.log");
    // With neither file openable the count stays at 0: a failed open needs no LogClose.
    EXPECT_EQ(LogOpen(dir.File("nowhere/karv.log")), 99);
    EXPECT_EQ(gLogAabninger, 0);
    LogPrintf("lost\n");   // no log: nothing happens
}

TEST_F(LogTest, LinesFromManyThreadsNeverMix)
{
    std::string path = dir.File("karv.log");
    ASSERT_EQ(LogOpen(path), 0);
    constexpr int kThreads = 8;
    constexpr int kLinesEach = 400;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop changes it while the threads run.
        threads.emplace_back([t] {
            for (int i = 0; i < kLinesEach; ++i) {
                // Lines of different lengths, some longer than a stdio buffer.
                std::string body(static_cast<size_t>((i * 37 + t * 11) % 5000), static_cast<char>('a' + t));
                LogPrintf("T%d #%d %s|\n", t, i, body.c_str());
            }
        });
    }
    for (auto& th : threads) th.join();
    LogClose(0);

    std::vector<int> seen(kThreads, 0);
    for (const std::string& l : Lines(path)) {
        // Passes over the start, memory and closing lines, which have no 'T' after the stamp.
        if (l.size() < 22 || l[20] != 'T') continue;
        ASSERT_TRUE(HasStamp(l)) << l.substr(0, 120);
        int t = -1, i = -1, used = 0;
        // %n is not counted in the result, hence 2; it stores how far the scan got, which is where
        // the body starts.
        ASSERT_EQ(std::sscanf(l.c_str() + 20, "T%d #%d %n", &t, &i, &used), 2) << l.substr(0, 120);
        ASSERT_TRUE(t >= 0 && t < kThreads) << l.substr(0, 120);
        // seen[t] is the next number due from thread t. Threads may interleave, but the lines of
        // one thread must keep their order.
        EXPECT_EQ(i, seen[t]) << "thread " << t << " lost or reordered a line";
        std::string body = std::string(static_cast<size_t>((i * 37 + t * 11) % 5000), static_cast<char>('a' + t)) + "|";
        EXPECT_EQ(l.substr(20 + static_cast<size_t>(used)), body) << "line of thread " << t << " is broken";
        ++seen[t];
    }
    // Catches what the loop cannot see: lines missing at a thread's end, or passed over because
    // their start was damaged.
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(seen[t], kLinesEach);
}

TEST_F(LogTest, RegisteredSecretsNeverReachTheLog)
{
    std::string path = dir.File("karv.log");
    ASSERT_EQ(LogOpen(path), 0);
    LogAddSecret("Hemmelig-42");
    // The first secret is the start of this one. Masking the shorter first would leave "-og-mere"
    // readable after the stars, so the longer match has to win.
    LogAddSecret("Hemmelig-42-og-mere");
    LogAddSecret("");
    LogPrintf("logon med %s og %s\n", "Hemmelig-42", "xHemmelig-42-og-mere");
    LogRemoveSecret("Hemmelig-42");
    LogRemoveSecret("Hemmelig-42-og-mere");
    LogPrintf("efter: %s\n", "Hemmelig-42");
    LogClose(0);
    std::vector<std::string> lines = Lines(path);
    auto it = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("logon med") != std::string::npos; });
    ASSERT_NE(it, lines.end());
    EXPECT_EQ(Text(*it), "logon med ******** og x********");
    EXPECT_NE(LaesFileBytes(path).find("efter: Hemmelig-42"), std::string::npos);
}

TEST(ProgramVersionTextTest, NeverEmpty) { EXPECT_FALSE(ProgramVersionText().empty()); }

}  // namespace
