/*
 * Tests how a starting copy claims the lock file, what it asks when another copy holds it, and
 * when it deletes it again. The fixture points the program's global paths at a temporary folder,
 * so the lock, ini file and start log are real files there. The tests share state through globals
 * such as gLaasEjet and gSkemaLaast, which are cleared before and after each test. The last test
 * runs a table of start situations through DecideStartLock and compares result, message box, files
 * and globals.
 */
#include "shell/lockfile.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/files.h"
#include "shell/settings.h"
#include "shell/startlog.h"
#include "store/globals.h"
#include "support/recorder.h"
#include "support/temp_dir.h"

namespace {

// Comma-separated start part of a lock: installation, version, user, PC name, date and time. The
// last four reappear in fullQuestion below.
const char kOtherLock[] = "07,10305,anna,PC-ANNA,20240305,08:05,";

class LockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gProgSti = dir.Path();
        gDataSti = dir.Path();
        CreateFolder(dir.File("ini"));
        gIniFil = dir.File("ini/karv.ini");
        // Appended without a separator, so the folder path must already end in one.
        gLaasFil = gDataSti + "ini\\karv.lck";
        SkrivFileBytes(gIniFil, "[global]\r\ninsnr=7\r\n");
        gInsNr = 7;
        gVersion = 10305;
        Reset();
    }
    void TearDown() override { Reset(); }
    // Also run between table rows: a row ending in Laast leaves gSkemaLaast set, which would make
    // the next row start as read-only.
    void Reset()
    {
        gSkemaLaast = 0;
        gSuperKarv = 0;
        gLaasEjet = false;
        gStartLinjeSkrevet = false;
    }
    // The marker keeps a missing file apart from an empty one, which the "empty lock" row depends
    // on.
    std::string Read(const std::string& p) { return FileExists(p) ? LaesFileBytes(p) : "<none>"; }
    std::string Lock() { return Read(dir.File("ini/karv.lck")); }
    std::string StartLog() { return Read(StartLogPath()); }
    TempDir dir;
};

TEST_F(LockTest, OnlyOneOfTwoCopiesTakesTheLockAndOnlyItDeletesIt)
{
    EXPECT_EQ(CreateLockFile(7), 0);
    const std::string mine = Lock();
    EXPECT_EQ(mine.substr(0, 9), "07,10305,");
    EXPECT_EQ(mine.back(), ',');   // the start part, no line end
    EXPECT_TRUE(gLaasEjet);

    // The second copy finds the file and leaves it as it is, also at its end.
    gLaasEjet = false;
    EXPECT_EQ(CreateLockFile(8), -1);
    EXPECT_FALSE(gLaasEjet);
    // With gLaasEjet false the call must leave the file alone.
    DeleteLockFile();
    EXPECT_EQ(Lock(), mine);

    // A lock replaced by another copy meanwhile is not deleted by the first.
    gLaasEjet = true;
    RemoveFile(gLaasFil);
    // Cleared so that ownership has to come from the next CreateLockFile.
    gLaasEjet = false;
    ASSERT_EQ(CreateLockFile(7), 0);
    // gLaasEjet is still true here, so the flag alone cannot justify deleting: the file's content
    // now belongs to someone else.
    SkrivFileBytes(dir.File("ini/karv.lck"), kOtherLock);
    DeleteLockFile();
    EXPECT_EQ(Lock(), kOtherLock);

    RemoveFile(gLaasFil);
    ASSERT_EQ(CreateLockFile(7), 0);
    DeleteLockFile();
    EXPECT_EQ(Lock(), "<none>");
}

TEST_F(LockTest, ALockThatCannotBeCreatedEndsTheStart)
{
    // SetUp makes no such folder, so creation fails although no lock exists.
    gLaasFil = gDataSti + "mangler\\karv.lck";
    UiRecorder ui;
    EXPECT_EQ(DecideStartLock(), StartLaasResultat::Fejl);
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].caption, "Fejl");
    // rfind with position 0 tests for a prefix; the error number after it is left open.
    EXPECT_EQ(ui.Boxes()[0].text.rfind("KARV kunne ikke oprette låsefil !\n  Errno : ", 0), 0u);
    EXPECT_EQ(StartLog(), "<none>");
}

TEST_F(LockTest, StartDecision)
{
    const std::string fullQuestion =
        "Dataene tilhørende installation  7 er tilsyneladende allerede i brug.\n"
        "  Bruger:     \tanna\n  PC-navn:    \tPC-ANNA\n  Startdato:  \t20240305\n  Starttid:   \t08:05\n"
        "\nHvis du fortsætter vil skemaet være låst!\nDer kan IKKE rettes i dataene!\nVil du fortsætte?";
    // Used when the lock's text yields no user, PC or time, as with an old or empty lock.
    const std::string shortQuestion =
        "Dataene tilhørende installation  7 er tilsyneladende allerede i brug.\n"
        "\nHvis du fortsætter vil skemaet være låst!\nDer kan IKKE rettes i dataene!\nVil du fortsætte?";
    struct Case {
        const char* name;
        const char* lock;        // null: no lock file
        const char* startlaas;   // null: key missing
        bool readOnly, superKarv;
        // Two rows answer No yet expect Skriv, which shows that no question decided them.
        UiAnswer answer;
        StartLaasResultat result;
        const std::string* question;   // null: no box
        bool lineWritten;
        // Differs from lineWritten: with "startlås=nej" the start is logged, but the lock still
        // belongs to the other copy.
        bool lockOwned;
    } cases[] = {
        {"free", nullptr, nullptr, false, false, UiAnswer::Yes, StartLaasResultat::Skriv, nullptr, true, true},
        {"in use, yes", kOtherLock, nullptr, false, false, UiAnswer::Yes, StartLaasResultat::Laast, &fullQuestion, false, false},
        {"in use, no", kOtherLock, "ja", false, false, UiAnswer::No, StartLaasResultat::Stop, &fullQuestion, false, false},
        {"old lock text", "Låsefil til KARV", nullptr, false, false, UiAnswer::Yes, StartLaasResultat::Laast, &shortQuestion, false, false},
        {"empty lock", "", nullptr, false, false, UiAnswer::Yes, StartLaasResultat::Laast, &shortQuestion, false, false},
        {"startlås Ja", kOtherLock, "Ja", false, false, UiAnswer::No, StartLaasResultat::Stop, &fullQuestion, false, false},
        {"startlås nej", kOtherLock, "nej", false, false, UiAnswer::No, StartLaasResultat::Skriv, nullptr, true, false},
        {"central edition", kOtherLock, nullptr, false, true, UiAnswer::No, StartLaasResultat::Skriv, nullptr, true, false},
        {"read-only", kOtherLock, nullptr, true, false, UiAnswer::No, StartLaasResultat::Laast, nullptr, false, false},
        {"read-only, free", nullptr, nullptr, true, false, UiAnswer::No, StartLaasResultat::Laast, nullptr, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        // A foreign lock survives DeleteLockFile, so the previous row's file must go first.
        RemoveFile(gLaasFil);
        RemoveFile(StartLogPath());
        // Rewritten whole for each row; "Ja" adds the line "startlås=Ja" under [global], null adds
        // nothing.
        SkrivFileBytes(gIniFil, std::string("[global]\r\ninsnr=7\r\n") +
                                    (c.startlaas ? std::string("startlås=") + c.startlaas + "\r\n" : ""));
        if (c.lock) SkrivFileBytes(dir.File("ini/karv.lck"), c.lock);
        gSkemaLaast = c.readOnly;
        gSuperKarv = c.superKarv;
        UiRecorder ui;
        ui.Answer(c.answer);

        EXPECT_EQ(DecideStartLock(), c.result);
        auto boxes = ui.Boxes();
        if (c.question) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].caption, "Fejl");
            EXPECT_EQ(boxes[0].text, *c.question);
            EXPECT_EQ(boxes[0].buttons, UiButtons::YesNo);
            EXPECT_EQ(boxes[0].icon, UiIcon::Error);
        } else {
            EXPECT_TRUE(boxes.empty());
        }
        EXPECT_EQ(gStartLinjeSkrevet, c.lineWritten);
        EXPECT_EQ(StartLog() != "<none>", c.lineWritten);
        EXPECT_EQ(gLaasEjet, c.lockOwned);
        // Holds both for rows that begin read-only and for "in use, yes", where the flag goes from
        // 0 to set during the decision.
        EXPECT_EQ(gSkemaLaast != 0, c.result == StartLaasResultat::Laast);
        // Another copy's lock is never changed, whatever the answer.
        if (c.lock) {
            EXPECT_EQ(Lock(), c.lock);
        }
        // Applies to "read-only, free": a read-only start must not create a lock.
        if (!c.lock && !c.lockOwned) {
            EXPECT_EQ(Lock(), "<none>");
        }
        DeleteLockFile();
        if (c.lock) {
            EXPECT_EQ(Lock(), c.lock);
        }
    }
}

}  // namespace
