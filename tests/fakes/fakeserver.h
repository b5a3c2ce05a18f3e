// A fake central server for the program's server protocol (exchange/serverproto.h).
//
// It listens on 127.0.0.1 at a port the system picks, greets each connection with a
// challenge, checks "auth" against its accounts (unscrambling with the protocol's constants),
// and answers every command over a file store in a folder (names "job/..." and "fre/..."),
// a job queue whose seconds and states a test scripts, and a runner that turns an uploaded
// export into an answer: a fixture, or receipts generated from the export's lines. It keeps
// every line it received, and on request misbehaves in the ways a real network or server can.
//
// It runs in the test's process (FakeServer), or as the program fake_server for the real
// program's tests (fakes/server_main.cpp), controlled by the same script lines
// (FakeServer::Script).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <utility>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "fakes/fakesock.h"

// What the fake does wrong, once armed (FakeServer::Inject).
enum class FakeFault {
    None,
    DropAfterIn,      // closes the connection after N bytes received after the command's line
    DropAfterOut,     // closes the connection after N bytes of the command's reply and data were sent
    Stall,            // does not answer the command; the connection ends at Release or when the
                      // client closes it
    GreetingNoLt,     // the greeting carries no "<challenge>"
    Garbage,          // the next reply is bytes that are no reply line
    LongLine,         // the next reply is a '+' line of N characters
    BarePlus,         // the next reply is "+" alone
    WrongSize,        // the next "send" announces N more bytes than the file holds
    NoSize,           // the next "send" answers "+OK" without a size
    RefuseLogon,      // "auth" is refused whatever it carries
};

// One job of the queue.
struct FakeJob {
    int InsNr = 0;
    std::string Database;
    bool Auto = false;        // a timetabler job
    long Seconds = 60;        // expected run time
    int State = 10;           // 10 waits, anything else runs
    int StatsLeft = 0;        // "stat ins"/"stat autojob" answers before the runner ends it
};

// How the runner answers a job.
struct FakeRunnerPlan {
    std::string Fixture;                 // the answer's bytes; empty: receipts from the export
    bool Packed = false;                 // the answer is left packed (".gz") rather than plain
    long FirstServerId = 900000;         // server ids handed out to new events and postings
    // Errors for the n-th event addition of the export (1-based, in the order of its time
    // lines): the error code and the conflict value sent with it.
    std::map<int, int> ErrorAt;
    std::map<int, int> ConflictAt;
    // The times (hhmm) a lesson number of a lesson-mode event comes back with; a lesson not
    // named gives 8:00 + one hour per lesson, 45 minutes long.
    std::map<int, std::pair<int, int>> LessonTimes;
};

class FakeServer {
public:
    // The file store lives under root (created when missing).
    explicit FakeServer(const std::string& root);
    ~FakeServer();
    FakeServer(const FakeServer&) = delete;
    FakeServer& operator=(const FakeServer&) = delete;

    // Starts listening; false when no port could be had.
    bool Start();
    void Stop();
    int Port() const;

    // --- accounts and logon ---
    // An account: user, password, database; logon type and edition are taken as sent.
    void AddUser(const std::string& user, const std::string& password, const std::string& database);
    // The challenge of the next greetings (0: a fresh random one per connection).
    void SetChallenge(uint32_t challenge);
    // The greeting's text around the challenge: prefix + "<hex>".
    void SetGreeting(const std::string& prefix);

    // --- the job queue ---
    void SetSchedRunning(bool running);    // "stat sched"
    // Seconds "queue" announces for a new job, and the "stat ins" answers (each a state)
    // before the runner finishes the job: states.size() answers, then the answer file exists.
    void SetJobScript(long seconds, const std::vector<int>& states);
    // Jobs of other installations shown by "stat queue".
    void AddOtherJob(const FakeJob& job);
    void SetRunner(const FakeRunnerPlan& plan);
    // The timetabler job's answer (job/<db>autoud<n>): its bytes, and the "stat autojob"
    // states before it is there.
    void SetAutoScript(const std::string& answer, const std::vector<int>& states);

    // --- the file store ---
    std::string Root() const;
    std::string PathOf(const std::string& name) const;
    void PutFile(const std::string& name, const std::string& bytes);
    bool HasFile(const std::string& name) const;
    std::string FileBytes(const std::string& name) const;

    // --- faults ---
    // Arms a fault: for the next command whose line begins with `when` ("" any; the next
    // connection for the greeting faults); n as the fault says.
    void Inject(FakeFault fault, const std::string& when = "", long n = 0);
    // Ends a Stall.
    void Release();

    // --- the record ---
    // Every line received, in order, on every connection (as sent, without "\r\n").
    std::vector<std::string> Lines() const;
    // Lines beginning with the prefix.
    int CountLines(const std::string& prefix) const;
    // Uploads taken whole, per remote name; the bytes of the last one (kept after the runner
    // took the file); jobs queued so far (per "queue" accepted).
    int Uploads(const std::string& name) const;
    std::string Uploaded(const std::string& name) const;
    int Queued() const;
    // Answers the runner has written so far.
    int Answers() const;
    int Connections() const;
    // Waits until a line beginning with prefix has come (count-th such line); false after waitMs.
    bool WaitForLine(const std::string& prefix, int count, int waitMs) const;
    void ClearLines();

    // Control lines, one per line (the program form reads them from a file, SendFakeServerControl):
    //   user NAME PASSWORD DATABASE     challenge HEX      sched on|off
    //   job SECONDS STATE...            other INSNR SECONDS STATE
    //   fixture PATH                    receipts           error N CODE [CONFLICT]
    //   packed on|off                   autojob PATH STATE...
    //   fault NAME [WHEN [N]]           release
    // (fault names: drop-in, drop-out, stall, no-lt, garbage, long-line, bare-plus,
    // wrong-size, no-size, refuse-logon; WHEN "-" for any command)
    // False with *error set on a line it does not know.
    bool Script(const std::string& text, std::string* error);

    // The runner's answer to an export without a fixture: the status line with the export's
    // period, then a receipt for every event and posting addition and deletion and every plan
    // row (additions get the ids *nextId, *nextId + 1 ...; the plan's errors apply).
    static std::string Receipts(const std::string& exported, const FakeRunnerPlan& plan, long* nextId);

    // The password from an "auth" line's scrambled field and the challenge; false when the
    // field is no even-length hex text.
    static bool Unscramble(uint32_t challenge, const std::string& hex, std::string* password);

private:
    struct Impl;
    Impl* d_;
};
