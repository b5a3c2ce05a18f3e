/*
 * Pins down the start log, the file with one text line per installation that says when a copy was
 * started and stopped. The tests go from the inside out: StartPart and StopPart build the text,
 * ParseStartLine reads it back, StartLogSetStart and StartLogSetStop edit a vector of lines, and
 * LogStart and LogStop do the same on the real file. The file tests find it through gProgSti, so
 * the fixture must set that global before StartLogPath is used.
 */
#include "shell/startlog.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/sharedfile.h"
#include "store/globals.h"
#include "support/recorder.h"
#include "support/temp_dir.h"

namespace {

class StartLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gProgSti = dir.Path();
        gVersion = 10305;
    }
    std::string Log() { return FileExists(StartLogPath()) ? LaesFileBytes(StartLogPath()) : "<none>"; }
    TempDir dir;
};

TEST(StartLine, StartAndStopPartsHaveTheirFixedForm)
{
    // The number is padded with a zero to two digits and the time is an hhmm integer, so 805
    // becomes 08:05. The next case pads version 305 with blanks to five places and turns time 5
    // into 00:05.
    EXPECT_EQ(StartPart(7, 99999, "user1", "PC1", 20240305, 805), "07,99999,user1,PC1,20240305,08:05,");
    EXPECT_EQ(StartPart(3, 305, "u", "p", 20240101, 5), "03,  305,u,p,20240101,00:05,");
    EXPECT_EQ(StopPart(20240305, 1542), "20240305,15:42;");
    // A name the 20-byte buffer cannot hold, or none at all, stands as "ikke fundet !".
    EXPECT_EQ(StartPart(1, 1, std::string(19, 'a'), "", 20240101, 0),
              "01,    1," + std::string(19, 'a') + ",ikke fundet !,20240101,00:00,");
    // Twenty characters need 21 bytes with the terminator, so the name is replaced, not cut.
    EXPECT_EQ(StartPart(1, 1, std::string(20, 'a'), "pc", 20240101, 0),
              "01,    1,ikke fundet !,pc,20240101,00:00,");
}

TEST(StartLine, ParseReadsEveryFieldAndCutsLongTextsToTheBuffers)
{
    StartLineFields f;
    // The result counts the fields read: six for a start part, eight once the stop date and time
    // follow.
    EXPECT_EQ(ParseStartLine("07,99999,user1,PC1,20240305,08:05,20240305,15:42;", f), 8);
    EXPECT_EQ(f.InsNr, 7);
    EXPECT_EQ(f.Version, 99999);
    EXPECT_EQ(f.Bruger, "user1");
    EXPECT_EQ(f.PcNavn, "PC1");
    EXPECT_EQ(f.StartDato, "20240305");
    EXPECT_EQ(f.StartTid, "08:05");
    EXPECT_EQ(f.StopDato, "20240305");
    EXPECT_EQ(f.StopTid, "15:42");
    EXPECT_EQ(ParseStartLine("07,10305,user1,PC1,20240305,08:05,", f), 6);
    EXPECT_EQ(ParseStartLine("Låsefil til KARV", f), 0);
    EXPECT_EQ(ParseStartLine("12,1,,PC1,", f), 2);   // an empty text field stops the reading

    // A lock file on a shared folder may hold anything: long fields never pass the buffers.
    std::string longName(5000, 'x');
    std::string line = "07,1," + longName + "," + longName + ",20240305,08:05,20240305," + longName + ";";
    char user[20], pc[20], sd[10], st[10], ed[10], et[10];
    int ins = 0, ver = 0;
    // Every text buffer goes in with its own size, and a cut field still counts, so the result
    // stays 8. Of 5000 characters 19 fit in char[20] and 9 in char[10], each with its terminator.
    EXPECT_EQ(ParseStartLine(line.c_str(), &ins, &ver, user, sizeof user, pc, sizeof pc, sd, sizeof sd,
                             st, sizeof st, ed, sizeof ed, et, sizeof et), 8);
    EXPECT_EQ(std::string(user), std::string(19, 'x'));
    EXPECT_EQ(std::string(pc), std::string(19, 'x'));
    EXPECT_EQ(std::string(sd), "20240305");
    EXPECT_EQ(std::string(et), std::string(9, 'x'));
}

TEST(StartLine, TextLinesSplitOnCrLfOnly)
{
    struct Case {
        const char* bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"a\nb\r\n", {"a\nb"}},
        // A lone CR goes; the byte after it is kept (nothing of the next text is lost).
        {"a\rb\r\n", {"ab"}},
        {"a\r", {"a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(SplitTextLines(c.bytes), c.lines);
    }
}

TEST(StartLine, StartAndStopChangeOnlyTheirInstallationsLine)
{
    std::vector<std::string> lines = {"03,1,a,b,20240101,08:00,20240101,09:00;", "07,99999,user1,PC1,20240305,08:05,",
                                      "12,1,c,d,20240101,08:00,"};
    std::vector<std::string> want = lines;
    // Installation 7 already has a line, so the stop part is appended to it and the third argument
    // goes unused. That argument matters when no line is found, as with 44 below.
    StartLogSetStop(lines, 7, "unused", "20240305,15:42;");
    want[1] = "07,99999,user1,PC1,20240305,08:05,20240305,15:42;";
    EXPECT_EQ(lines, want);

    StartLogSetStart(lines, 12, "12,2,e,f,20240306,07:00,");
    want[2] = "12,2,e,f,20240306,07:00,";
    EXPECT_EQ(lines, want);

    // An installation without a line gets one at the end: a fresh start line, or start and stop.
    StartLogSetStop(lines, 44, "44,1,u,p,20240306,10:00,", "20240306,10:00;");
    StartLogSetStart(lines, 45, "45,1,u,p,20240306,10:00,");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[3], "44,1,u,p,20240306,10:00,20240306,10:00;");
    EXPECT_EQ(lines[4], "45,1,u,p,20240306,10:00,");

    // A line without a leading number counts as installation 0; empty lines never match.
    std::vector<std::string> odd = {"", "xyz", "00,1,a,b,1,00:00,"};
    // "xyz" reads as 0 and comes first, so it is replaced and the real "00" line after it stays as
    // it was: one call changes one line.
    StartLogSetStart(odd, 0, "00,new,");
    EXPECT_EQ(odd[1], "00,new,");
    EXPECT_EQ(odd[2], "00,1,a,b,1,00:00,");
}

TEST_F(StartLogTest, FileIsRewrittenWithCrLfAndWithoutEmptyLines)
{
    LogStart(7);
    std::string first = Log();
    ASSERT_EQ(first.size() >= 2, true);
    EXPECT_EQ(first.substr(0, 9), "07,10305,");
    EXPECT_EQ(first.substr(first.size() - 3), ",\r\n");
    // The first CRLF is also the end of the file, so there is exactly one line.
    EXPECT_EQ(first.find("\r\n"), first.size() - 2);

    // The blank line in the middle must go, and the last line, which has no CRLF, must still be
    // found and completed.
    SkrivFileBytes(StartLogPath(), "03,1,a,b,20240101,08:00,\r\n\r\n07,1,u,p,20240101,08:00,");
    LogStop(7);
    std::string after = Log();
    EXPECT_EQ(after.substr(0, 28), "03,1,a,b,20240101,08:00,\r\n07");
    EXPECT_EQ(after.substr(after.size() - 3), ";\r\n");
    EXPECT_EQ(after.find("\r\n\r\n"), std::string::npos);

    // A stop without a start line: start and stop of the same moment.
    LogStop(9);
    std::vector<std::string> lines = SplitTextLines(Log());
    ASSERT_EQ(lines.size(), 3u);
    StartLineFields f;
    ASSERT_EQ(ParseStartLine(lines[2], f), 8);
    EXPECT_EQ(f.InsNr, 9);
    EXPECT_EQ(f.StartDato, f.StopDato);
    EXPECT_EQ(f.StartTid, f.StopTid);
}

TEST_F(StartLogTest, AHeldStartLogIsRetriedOrLeftAlone)
{
    SkrivFileBytes(StartLogPath(), "07,1,u,p,20240101,08:00,\r\n");
    // While this handle is open no other open of the file succeeds, so LogStop meets its retry
    // question.
    FILE* other = OpenFileNoSharing(StartLogPath());
    ASSERT_NE(other, nullptr);
    UiRecorder ui;
    ui.Answer(UiAnswer::Ok);       // retry once
    ui.Answer(UiAnswer::Cancel);   // then give up
    LogStop(7);
    // The handle must be closed before Log() reads the file again below.
    std::fclose(other);
    auto boxes = ui.Boxes();
    // One box for the first failed try and one for the retry; Cancel then ends the call with the
    // file unchanged.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, " Start.log ");
    EXPECT_EQ(boxes[0].text, " KARV-skema kunne ikke få tilgang til start.log, prøv igen om 5-10 sekunder !");
    EXPECT_EQ(boxes[0].buttons, UiButtons::OkCancel);
    EXPECT_EQ(Log(), "07,1,u,p,20240101,08:00,\r\n");
}

}  // namespace
