// The fake central server as a program of its own: it tells its port, carries out the control
// lines of a file handed to it whole, keeps the lines it received in a file and ends on request.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "exchange/serverproto.h"
#include "fakes/fakeprogram.h"
#include "platform/files.h"
#include "platform/sharedfile.h"
#include "support/temp_dir.h"

namespace {

// Waits until cond holds; false when it still does not after ms.
bool WaitFor(const std::function<bool()>& cond, int ms = 20000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!cond()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

ServerLogonRec Logon()
{
    ServerLogonRec r{};
    std::snprintf(r.Bruger, sizeof r.Bruger, "anna");
    std::snprintf(r.Password, sizeof r.Password, "hemmelig");
    std::snprintf(r.Database, sizeof r.Database, "skole");
    r.LogonType = 'u';
    r.Edition = 'I';
    r.InsNr = 3;
    return r;
}

}  // namespace

TEST(FakeServerProgram, ServesByItsControlFileAndStopsOnRequest)
{
    TempDir root;
    const std::string portFile = root.File("port.txt");
    const std::string command = "\"" + FakeProgramPath("server") + "\" \"" + root.File("store") + "\" \"" + portFile + "\"";
    ASSERT_TRUE(CreateFolder(root.File("store")));
    ASSERT_TRUE(StartProgram(command, false));
    // The file is moved into place whole, but the mover may still hold it open for a moment
    // (Windows then refuses another open), so wait until it reads.
    int port = 0;
    ASSERT_TRUE(WaitFor([&] {
        std::string text;
        port = LaesWholeFile(portFile, text) ? std::atoi(text.c_str()) : 0;
        return port > 0;
    }));

    // Both lines are in force together once the fake has taken its control file.
    ASSERT_TRUE(SendFakeServerControl(root.File("store"), "user anna hemmelig skole\nsched off\n"));
    ServerConn c;
    c.Port = port;
    c.TimeoutMs = 5000;
    ASSERT_NE(SockConnect(c, "127.0.0.1"), kNoSock);
    ASSERT_EQ(SockAuth(c, Logon()), 0);
    EXPECT_EQ(SockCommand(c, "stat sched"), 1);
    SockQuit(c);
    ASSERT_TRUE(WaitFor([&] {
        std::string lines;
        return LaesWholeFile(root.File("store/lines.txt"), lines) && lines.find("stat sched\nquit\n") != std::string::npos;
    }));

    SkrivFileBytes(root.File("store/stop"), "");
    EXPECT_TRUE(WaitFor([&] { return SockConnect(c, "127.0.0.1") == kNoSock; }));
}
