/*
 * Runs the external version checker through RunCheckVersion and judges it by its answer, the log
 * and the files that the checker leaves behind. InstallChecker copies a fake program under the
 * name CheckVersion.exe and writes a plan file into the data folder, which steers how the fake
 * ends. The fake reports there with files of its own, for its arguments and for having finished.
 * The fixture therefore has to set the folders and open the log before a test runs anything.
 */
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "fakes/fakeprogram.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "platform/log.h"
#include "shell/settings.h"
#include "shell/update.h"
#include "store/globals.h"
#include "support/temp_dir.h"

namespace {

// The version checker is the fake one, copied into the program folder.
class CheckVersion : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved before the assignments below, so that TearDown can put these three back for the
        // tests that follow.
        saved_ = {gIniFil, gVersion, gVersionstjekMaksMs};
        gProgSti = prog.Path();
        gDataSti = data.Path();
        gIniFil = data.File("ini/karv.ini");
        gVersion = 10305;
        CreateFolder(data.File("ini"));
        CreateFolder(data.File("log"));
        SkrivFileBytes(gIniFil, "[flag]\r\ncheckversion=1\r\n");
        ASSERT_EQ(LogOpen(data.File("log/karv.log")), 0);
    }
    void TearDown() override
    {
        // The log lies in the data folder, so it is closed while that folder still exists; the
        // members are destroyed only after TearDown.
        LogClose(0);
        gIniFil = saved_.ini;
        gVersion = saved_.version;
        gVersionstjekMaksMs = saved_.wait;
    }
    void InstallChecker(const std::string& plan)
    {
        // A failed ASSERT leaves this helper only; the calling test goes on and fails in its own
        // checks.
        ASSERT_TRUE(CopyFileTo(FakeProgramPath("checkversion"), prog.File("CheckVersion.exe")));
#ifndef _WIN32
        chmod(prog.File("CheckVersion.exe").c_str(), 0755);
#endif
        SkrivFileBytes(data.File("checkversion_plan.txt"), plan);
    }
    std::string Log() const { return LaesFileBytes(data.File("log/karv.log")); }
    // Waits for a file the checker writes; false when it is not there within ms.
    bool WaitForFile(const std::string& path, int ms = 20000) const
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        // The file is looked for before the clock, so one that is already there gives true
        // whatever the limit.
        while (!FileExists(path)) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

    TempDir prog, data;

private:
    StierScope stier_;
    struct Saved {
        std::string ini;
        uint32_t version;
        int wait;
    } saved_;
};

std::string WithoutSep(std::string s)
{
    // Drops the last character unseen, so the string must not be empty. The folder paths end in a
    // separator, which the command line is expected to leave out.
    s.pop_back();
    return s;
}

TEST_F(CheckVersion, TheExitCodeTellsAndTheCommandLineNamesBothFolders)
{
    // Any exit code but 0 means a newer version; 7 shows that the answer is not tied to 1.
    struct Case {
        const char* plan;
        bool newer;
    } cases[] = {{"exit 0", false}, {"exit 1", true}, {"exit 7", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plan);
        InstallChecker(c.plan);
        EXPECT_EQ(RunCheckVersion(), c.newer);
    }
    // SetUp wrote checkversion=1, so getting the default back shows that the run removed the key.
    EXPECT_EQ(IniGetString("flag", "checkversion", "-", gIniFil), "-");
    std::string want = "-p" + WithoutSep(prog.Path()) + "\n-d" + WithoutSep(data.Path()) + "\n-v10305\n";
    const std::string args = LaesFileBytes(data.File("checkversion_args.txt"));
    // The fake lists its arguments one per line and then its descriptors after "fds:", so the text
    // is cut there.
    EXPECT_EQ(args.substr(0, args.find("fds:")), want);
    EXPECT_NE(Log().find("** Info: Versionstjek gav 7"), std::string::npos);
}

TEST_F(CheckVersion, WithoutTheCheckerTheAnswerIsNewerAndNothingStarts)
{
    EXPECT_TRUE(RunCheckVersion());
    EXPECT_FALSE(FileExists(data.File("checkversion_args.txt")));
    EXPECT_NE(Log().find("** Info: Versionstjek springes over: " + prog.Path() + "CheckVersion.exe findes ikke"),
              std::string::npos);
}

TEST_F(CheckVersion, AcheckerThatDoesNotEndInTimeCountsAsNoAnswerAndRunsOn)
{
    InstallChecker("wait");
    // Short enough to run out while the fake waits for its stop file.
    gVersionstjekMaksMs = 300;
    EXPECT_FALSE(RunCheckVersion());
    EXPECT_NE(Log().find("svarede ikke inden for 300 ms; der regnes med intet svar"), std::string::npos);
    // It was left running, not stopped: told to stop, it ends by itself.
    ASSERT_TRUE(WaitForFile(data.File("checkversion_args.txt")));
    EXPECT_FALSE(FileExists(data.File("checkversion_done.txt")));
    SkrivFileBytes(data.File("checkversion_stop.txt"), "");
    // Waiting for the finish also keeps the process from outliving the test and its folder.
    EXPECT_TRUE(WaitForFile(data.File("checkversion_done.txt")));
}

TEST_F(CheckVersion, TheCheckerGetsNoneOfTheProgramsHandles)
{
    // An open file of the program, as the log is while it runs.
    FILE* open = std::fopen(NativePath(data.File("aaben.txt")).c_str(), "wb");
    ASSERT_NE(open, nullptr);
    InstallChecker("exit 0");
    RunCheckVersion();
    std::fclose(open);
    const std::string args = LaesFileBytes(data.File("checkversion_args.txt"));
#ifdef _WIN32
    EXPECT_NE(args.find("fds:"), std::string::npos);   // only POSIX lists its descriptors
#else
    // A line break straight after the colon means that the list of inherited descriptors is empty.
    EXPECT_NE(args.find("fds:\n"), std::string::npos) << args;
#endif
}

}  // namespace
