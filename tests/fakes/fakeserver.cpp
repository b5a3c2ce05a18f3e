/*
 * Plays the job server over real sockets: an accept loop starts one worker thread per connection,
 * which sends a greeting with a challenge, reads command lines and answers each. A client must log
 * on before it can move files in and out of the store under Root, queue a job and ask for its
 * state; each question uses up one scripted state, and the one after the last makes the job's
 * answer. The test steers it all from its own thread, through setters, armed faults or the lines
 * given to Script. What the threads share lies in Impl under the lock Mu, which is released before
 * anything is sent to a client.
 */
#include "fakes/fakeserver.h"

#include <algorithm>
#include <cctype>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>
#include <sstream>

#include "exchange/gzipfile.h"
#include "exchange/serverproto.h"
#include "platform/files.h"

namespace {

// Keeps empty fields, unlike Words: "a;;b" gives "a", "" and "b". Even an empty text gives one
// empty field, so callers may use back() on the result.
std::vector<std::string> SplitExact(const std::string& s, char sep)
{
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t end = s.find(sep, start);
        out.push_back(s.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return out;
        start = end + 1;
    }
}

// Runs of blanks count as one and a blank line gives an empty list, so callers must check for that
// before they look at the first word.
std::vector<std::string> Words(const std::string& s)
{
    std::istringstream in(s);
    std::vector<std::string> out;
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// A text shorter than the prefix doesn't match, and an empty prefix matches everything; a fault
// armed with an empty prefix therefore hits whatever command comes next.
bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// A remote name the store takes: "job/..." or "fre/..." with plain components.
bool NameOk(const std::string& name)
{
    if (!StartsWith(name, "job/") && !StartsWith(name, "fre/")) return false;
    // Refuses names that would lead out of the two folders, such as "job/../x", and also "job/"
    // alone, whose last part is empty.
    for (const std::string& part : SplitExact(name, '/'))
        if (part.empty() || part == "." || part == "..") return false;
    // The bytes are compared unsigned, so those above 127 pass; as signed values they would be
    // negative and be refused as if they were control characters.
    for (unsigned char ch : name)
        if (ch <= 32 || ch == '\\' || ch == ':') return false;
    return true;
}

// The ISO year of a date in the week given (a week 1 in late December, a week 52/53 in early
// January).
int IsoYear(long date, int week)
{
    // The date is yyyymmdd: 20241230 in week 1 belongs to 2025, and 20210101 in week 53 to 2020.
    // Every other pair keeps the date's own year.
    const int year = static_cast<int>(date / 10000), month = static_cast<int>(date / 100 % 100);
    if (week >= 52 && month == 1) return year - 1;
    if (week == 1 && month == 12) return year + 1;
    return year;
}

// Writes a file of the store (no flush to disk: the fake's files need not outlive a crash).
bool SkrivBytes(const std::string& path, const std::string& bytes)
{
    FILE* f = OpenFile(path, "wb");
    if (!f) return false;
    // The file is closed whether or not the write succeeded, and a failing close counts as a
    // failed write, since buffered bytes may reach the file only then.
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

// A fault waiting for its command: When is the beginning of the line it waits for, and N is a
// number of bytes or characters whose meaning depends on the kind. A default one, with None,
// stands for no fault.
struct Armed {
    FakeFault Fault = FakeFault::None;
    std::string When;
    long N = 0;
};

}  // namespace

struct FakeServer::Impl {
    std::string Root;
    // Guards what the accept loop, the workers and the test's thread share. It is mutable because
    // the const questions, such as Lines and HasFile, have to lock it too.
    mutable std::mutex Mu;
    mutable std::condition_variable Cv;

    // An account with an empty Database may log on to any database.
    struct Account {
        std::string User, Password, Database;
    };
    std::vector<Account> Accounts;
    // Zero means that each connection draws a random challenge, so zero itself can't be set as a
    // fixed one.
    uint32_t Challenge = 0;
    std::string GreetingPrefix = "+OK karv-server klar ";
    bool Sched = true;
    long QueueSeconds = 60;
    // One state is used up by each question about the job; when none is left, the next question
    // runs the job.
    std::vector<int> States;
    std::vector<FakeJob> Others;
    std::vector<FakeJob> Jobs;   // this fake's own queue (jobs and timetabler jobs)
    FakeRunnerPlan Plan;
    std::string AutoAnswer;
    std::vector<int> AutoStates;
    std::vector<Armed> Faults;
    // A counter and not a flag: a stalled connection remembers the value it began with, so one
    // Release frees all that are waiting now and has no effect on a stall that begins later.
    uint64_t Released = 0;
    std::vector<std::string> Lines;
    std::map<std::string, int> UploadCount;
    // Kept apart from the files in the store, because running a job deletes its export; a test can
    // still see what was sent.
    std::map<std::string, std::string> UploadBytes;
    int QueuedCount = 0;
    int AnswerCount = 0;
    int ConnectionCount = 0;
    // Zero means that no id has been given out under the present plan; RunJob then begins at the
    // plan's first id.
    long NextServerId = 0;

    fakesock::Sock Listener = fakesock::kNone;
    int Port = 0;
    // Atomic, because the reading and accepting loops look at it without holding Mu.
    std::atomic<bool> Stop{false};
    std::thread Loop;
    std::vector<std::thread> Workers;
    std::vector<fakesock::Sock> Open;   // the connections being served (under Mu)
    std::mt19937 Random{std::random_device{}()};

    // One connection's state.
    struct Session {
        // A session belongs to its worker thread alone, so its fields need no lock.
        fakesock::Sock S = fakesock::kNone;
        std::string Buffer;     // received, not yet taken
        uint32_t Challenge = 0;
        bool LoggedOn = false;
        std::string Database;
        int InsNr = 0;
        // Both budgets are negative while there is no limit. A fault sets one, and it counts down
        // from there until the connection is dropped.
        long InBudget = -1;     // bytes still to receive before the connection is dropped
        long OutBudget = -1;    // bytes still to send
        bool Closed = false;
    };

    // Takes the first armed fault matching the line (or, for the greeting, any GreetingNoLt).
    Armed TakeFault(const std::string& line, bool greeting)
    {
        // The first match in the order of arming is taken and removed, so a fault strikes once; to
        // hit two commands it must be armed twice. A greeting fault is passed over when a command
        // is looked up, and the others when the greeting is.
        std::lock_guard<std::mutex> lock(Mu);
        for (auto it = Faults.begin(); it != Faults.end(); ++it) {
            const bool isGreeting = it->Fault == FakeFault::GreetingNoLt;
            if (greeting != isGreeting) continue;
            if (!greeting && !StartsWith(line, it->When)) continue;
            Armed a = *it;
            Faults.erase(it);
            return a;
        }
        return Armed{};
    }

    bool Send(Session& s, const std::string& bytes)
    {
        if (s.Closed) return false;
        // When the bytes exceed what may still go out, only the allowed part is sent: with 10 left
        // and 25 to send, the client gets 10 and then the end. An exact fit goes out whole, and
        // the next send closes the connection.
        if (s.OutBudget >= 0 && static_cast<long>(bytes.size()) > s.OutBudget) {
            fakesock::SendAll(s.S, bytes.data(), static_cast<size_t>(s.OutBudget));
            s.Closed = true;
            return false;
        }
        if (s.OutBudget >= 0) s.OutBudget -= static_cast<long>(bytes.size());
        if (!fakesock::SendAll(s.S, bytes.data(), bytes.size())) s.Closed = true;
        return !s.Closed;
    }

    bool SendLine(Session& s, const std::string& line) { return Send(s, line + "\r\n"); }

    // Receives more bytes into the buffer; false at the end of the connection or the stop.
    bool Fill(Session& s)
    {
        if (s.Closed) return false;
        // The allowed bytes have all been received. The next attempt to read is what ends the
        // connection, so what is already in the buffer can still be used.
        if (s.InBudget == 0) {
            s.Closed = true;
            return false;
        }
        while (!Stop) {
            // Waits half a second at most, so that a silent client can't keep the worker from
            // seeing Stop.
            if (!fakesock::Readable(s.S, 500)) continue;
            char b[4096];
            size_t want = sizeof b;
            // Never takes more than the budget has left, so the connection breaks at exactly the
            // byte the test asked for.
            if (s.InBudget >= 0) want = std::min<size_t>(want, static_cast<size_t>(s.InBudget));
            const long n = fakesock::Recv(s.S, b, want);
            if (n <= 0) break;
            if (s.InBudget >= 0) s.InBudget -= n;
            s.Buffer.append(b, static_cast<size_t>(n));
            return true;
        }
        s.Closed = true;
        return false;
    }

    bool LaesLine(Session& s, std::string* line)
    {
        // Hands over one line without its LF and a CR before it; the rest stays in the buffer for
        // the next call. A blank line is returned as an empty one with true, while a last line
        // without LF is lost when the connection ends.
        for (;;) {
            const size_t lf = s.Buffer.find('\n');
            if (lf != std::string::npos) {
                *line = s.Buffer.substr(0, lf);
                s.Buffer.erase(0, lf + 1);
                if (!line->empty() && line->back() == '\r') line->pop_back();
                return true;
            }
            if (!Fill(s)) return false;
        }
    }

    bool LaesBytes(Session& s, size_t n, std::string* out)
    {
        // Begins with what was received along with the command line, since a client may send the
        // line and the file's bytes together. What lies beyond n is left as the next command.
        while (s.Buffer.size() < n)
            if (!Fill(s)) return false;
        *out = s.Buffer.substr(0, n);
        s.Buffer.erase(0, n);
        return true;
    }

    std::string PathOf(const std::string& name) const { return JoinPath(Root, name); }

    bool Has(const std::string& name) const { return FileExists(PathOf(name)); }

    // The database "skole" and InsNr 3 give "job/skoleind3" for the kind "ind" and "job/skoleud3"
    // for "ud".
    std::string JobName(const Session& s, const char* kind) const
    {
        return "job/" + s.Database + kind + std::to_string(s.InsNr);
    }

    FakeJob* OwnJob(const Session& s, bool autoJob)
    {
        // There is at most one job for each InsNr, database and kind. The pointer leads into Jobs,
        // so it holds only while Mu is held and until an entry is added or removed.
        for (FakeJob& j : Jobs)
            if (j.InsNr == s.InsNr && j.Database == s.Database && j.Auto == autoJob) return &j;
        return nullptr;
    }

    // The runner: the job's export becomes the answer; the job leaves the queue.
    void RunJob(const FakeJob& job)
    {
        // Called with Mu held. The caller takes the job out of Jobs afterwards, because job refers
        // to an entry there.
        const std::string base = "job/" + job.Database;
        const std::string suffix = std::to_string(job.InsNr);
        if (job.Auto) {
            // A timetabler job doesn't look at its export: the answer is the text set beforehand.
            SkrivBytes(PathOf(base + "autoud" + suffix), AutoAnswer);
            RemoveFile(PathOf(base + "autoind" + suffix));
            RemoveFile(PathOf(base + "autoind" + suffix + ".gz"));
        } else {
            std::string exported;
            LaesWholeFile(PathOf(base + "ind" + suffix), exported);
            // The ids go on from job to job: if the first begins at 500 and hands out two, the
            // next begins at 502.
            if (NextServerId == 0) NextServerId = Plan.FirstServerId;
            // A fixture, when there is one, is the whole answer, whatever the export says;
            // otherwise receipts are made from the export.
            const std::string answer = Plan.Fixture.empty() ? FakeServer::Receipts(exported, Plan, &NextServerId) : Plan.Fixture;
            const std::string out = PathOf(base + "ud" + suffix);
            SkrivBytes(out, answer);
            if (Plan.Packed) GzipFile(out.c_str(), (out + ".gz").c_str());
            // The export goes in both its forms, so the same job can't be queued again without a
            // new upload.
            RemoveFile(PathOf(base + "ind" + suffix));
            RemoveFile(PathOf(base + "ind" + suffix + ".gz"));
        }
        ++AnswerCount;
    }

    // The whole conversation of one connection.
    void Serve(fakesock::Sock c);
    // One command; false when the connection is to end.
    bool Command(Session& s, const std::string& line);
};

void FakeServer::Impl::Serve(fakesock::Sock c)
{
    Session s;
    s.S = c;
    {
        std::lock_guard<std::mutex> lock(Mu);
        // Each connection keeps its own copy, so a challenge set later doesn't disturb a logon
        // under way.
        s.Challenge = Challenge ? Challenge : static_cast<uint32_t>(Random());
    }
    char hex[16];
    std::snprintf(hex, sizeof hex, "%08x", s.Challenge);
    // Must stand outside the locked blocks, because TakeFault takes Mu itself and the mutex can't
    // be locked twice by one thread.
    const Armed g = TakeFault("", true);
    std::string greeting;
    {
        std::lock_guard<std::mutex> lock(Mu);
        greeting = g.Fault == FakeFault::GreetingNoLt ? GreetingPrefix : GreetingPrefix + "<" + hex + ">";
    }
    if (SendLine(s, greeting)) {
        std::string line;
        while (!Stop && LaesLine(s, &line)) {
            {
                std::lock_guard<std::mutex> lock(Mu);
                // Noted before it is carried out: a test woken by WaitForLine knows that the line
                // has arrived, but not that it has been answered.
                Lines.push_back(line);
                Cv.notify_all();
            }
            if (!Command(s, line)) break;
        }
    }
    {
        // Stop shuts the open connections down under the lock: this one is closed only once
        // it is off the list.
        std::lock_guard<std::mutex> lock(Mu);
        Open.erase(std::remove(Open.begin(), Open.end(), c), Open.end());
    }
    fakesock::Close(c);
}

bool FakeServer::Impl::Command(Session& s, const std::string& line)
{
    // Some faults act in the switch below, others first in the command they concern: RefuseLogon
    // in auth, WrongSize and NoSize in send.
    const Armed fault = TakeFault(line, false);
    switch (fault.Fault) {
    // The two drop faults only set a budget; the command then runs as usual until the bytes are
    // used up. Bytes already in the buffer don't count, since only Fill draws on the budget.
    case FakeFault::DropAfterIn: s.InBudget = fault.N; break;
    case FakeFault::DropAfterOut: s.OutBudget = fault.N; break;
    // Says nothing until Release or Stop, or until the client has gone, and then ends the
    // connection.
    case FakeFault::Stall: {
        std::unique_lock<std::mutex> lock(Mu);
        const uint64_t released = Released;
        while (!Stop && Released == released) {
            // Wakes every 50 ms because a client that hangs up doesn't signal Cv. The lock is let
            // go during the look at the socket, so other connections can go on.
            Cv.wait_for(lock, std::chrono::milliseconds(50));
            lock.unlock();
            // Readable with nothing to receive means that the other end has closed. Bytes that do
            // arrive are thrown away, which costs nothing as this connection ends anyway.
            const bool gone = fakesock::Readable(s.S, 0) && [&] {
                char b[256];
                return fakesock::Recv(s.S, b, sizeof b) <= 0;
            }();
            lock.lock();
            if (gone) break;
        }
        return false;
    }
    // This and the next two answer in place of the command, which isn't carried out; the
    // connection stays open.
    case FakeFault::Garbage: return Send(s, std::string("\x07\xfe\x01 ~#?\x7f\r\n", 10));
    // N is the length without the line end, the plus included: 600 gives "+" and 599 x. Anything
    // below 2 counts as 2.
    case FakeFault::LongLine: return SendLine(s, "+" + std::string(static_cast<size_t>(std::max(fault.N, 2L) - 1), 'x'));
    case FakeFault::BarePlus: return SendLine(s, "+");
    default: break;
    }

    const std::vector<std::string> w = Words(line);
    const std::string cmd = w.empty() ? "" : w[0];
    if (cmd == "quit") {
        SendLine(s, "+OK farvel");
        return false;
    }
    if (cmd == "auth") {
        // "auth t user scrambled database edition insnr": single blanks, empty fields kept.
        const std::vector<std::string> f = SplitExact(line, ' ');
        // The seven fields count the word auth itself. An empty database shows as two blanks in a
        // row and still makes seven, which Words would have turned into six.
        if (f.size() != 7 || f[1].size() != 1 || f[5].size() != 1) return SendLine(s, "-ERR forkert auth-linje");
        std::string password;
        if (!FakeServer::Unscramble(s.Challenge, f[3], &password)) return SendLine(s, "-ERR forkert auth-linje");
        bool known = false;
        {
            // The password compared here is the one decoded with this connection's challenge, so a
            // line recorded from another connection normally doesn't fit.
            std::lock_guard<std::mutex> lock(Mu);
            for (const Account& a : Accounts)
                known = known || (a.User == f[2] && a.Password == password && (a.Database.empty() || a.Database == f[4]));
        }
        std::fill(password.begin(), password.end(), '\0');
        // A fault that refuses gives the same answer as a wrong password, and the client may try
        // again on the same connection.
        if (fault.Fault == FakeFault::RefuseLogon || !known) return SendLine(s, "-ERR adgang nægtet for " + f[2]);
        // From here on the database and InsNr of the logon decide which job files the session
        // works with; the later commands don't name them.
        s.LoggedOn = true;
        s.Database = f[4];
        s.InsNr = std::atoi(f[6].c_str());
        return SendLine(s, "+OK velkommen");
    }
    if (!s.LoggedOn) return SendLine(s, "-ERR ikke logget ind");

    // Held from here on, so every branch below must release it before it sends or receives. A slow
    // client would otherwise block all other connections and the test's own calls.
    std::unique_lock<std::mutex> lock(Mu);
    if (cmd == "stat" && w.size() == 3 && w[1] == "file") {
        const std::string& name = w[2];
        if (!NameOk(name) || !Has(name)) return lock.unlock(), SendLine(s, "-ERR " + name + " findes ikke");
        // The three times in the reply are all the present moment, not those of the file; only the
        // size is read from the store.
        const long t = static_cast<long>(std::time(nullptr));
        const std::string reply = "+OK " + name + " 33188 " + std::to_string(FileSize(PathOf(name))) + " " +
                                  std::to_string(t) + " " + std::to_string(t) + " " + std::to_string(t);
        lock.unlock();
        return SendLine(s, reply);
    }
    if (cmd == "recv" && w.size() == 3) {
        const std::string name = w[1];
        const long size = std::atol(w[2].c_str());
        // Receiving may take long or be broken off, so the lock isn't held meanwhile.
        lock.unlock();
        if (!NameOk(name) || size < 0) return SendLine(s, "-ERR ugyldigt filnavn");
        if (!SendLine(s, "+OK klar til " + name)) return false;
        std::string bytes;
        // A broken upload is dropped, also one cut right after its last byte.
        if (!LaesBytes(s, static_cast<size_t>(size), &bytes) || s.InBudget == 0) return false;
        const std::string path = PathOf(name);
        CreateFolder(FolderOf(path));
        if (!SkrivBytes(path, bytes)) return SendLine(s, "-ERR kan ikke gemme " + name);
        // Counted only when the file is whole and stored, so a broken upload doesn't show in
        // Uploads.
        lock.lock();
        ++UploadCount[name];
        UploadBytes[name] = bytes;
        lock.unlock();
        return SendLine(s, "+OK modtaget " + name);
    }
    if (cmd == "send" && w.size() == 2) {
        const std::string name = w[1];
        lock.unlock();
        std::string bytes;
        if (!NameOk(name) || !LaesWholeFile(PathOf(name), bytes)) return SendLine(s, "-ERR " + name + " findes ikke");
        // The reply names no size, and no bytes follow it.
        if (fault.Fault == FakeFault::NoSize) return SendLine(s, "+OK");
        // Only the number announced is changed by N: with -5, a file of 100 bytes is announced as
        // 95 and all 100 are still sent.
        const long announced = static_cast<long>(bytes.size()) + (fault.Fault == FakeFault::WrongSize ? fault.N : 0);
        return SendLine(s, "+OK " + std::to_string(announced)) && Send(s, bytes);
    }
    if ((cmd == "zip" || cmd == "unzip" || cmd == "del") && w.size() == 2) {
        const std::string name = w[1];
        if (!NameOk(name)) return lock.unlock(), SendLine(s, "-ERR ugyldigt filnavn");
        const std::string path = PathOf(name);
        // The client gives the plain name in both directions: "zip job/x" makes job/x.gz, and
        // "unzip job/x" reads job/x.gz and writes job/x.
        int r;
        if (cmd == "zip") r = Has(name) ? GzipFile(path.c_str(), (path + ".gz").c_str()) : -1;
        else if (cmd == "unzip") r = Has(name + ".gz") ? GunzipFile(path.c_str(), (path + ".gz").c_str()) : -1;
        else r = Has(name) && RemoveFile(path) ? 0 : -1;
        lock.unlock();
        return SendLine(s, r == 0 ? "+OK " + cmd + " " + name : "-ERR " + cmd + " " + name + " fejlede");
    }
    if (cmd == "queue" || (cmd == "stat" && w.size() == 2 && (w[1] == "ins" || w[1] == "autojob"))) {
        const bool autoJob = (cmd == "queue" && w.size() == 2 && w[1] == "autojob") || (cmd == "stat" && w[1] == "autojob");
        if (cmd == "queue") {
            // The plain export has to be there; one uploaded only as .gz must be unpacked with
            // unzip first.
            if (!Has(JobName(s, autoJob ? "autoind" : "ind"))) return lock.unlock(), SendLine(s, "-ERR intet job at sætte i kø");
            FakeJob* j = OwnJob(s, autoJob);
            // Queueing a job that is already waiting gives the same answer again, but it adds no
            // second one and doesn't raise the count of Queued.
            if (!j) {
                Jobs.push_back(FakeJob{});
                // Fetched after the push, because adding an entry may move the others.
                j = &Jobs.back();
                j->InsNr = s.InsNr;
                j->Database = s.Database;
                j->Auto = autoJob;
                j->Seconds = autoJob ? 30 : QueueSeconds;
                // With the states 10 and 20 the count begins at 2: the first stat answers 10, the
                // second 20, and the third runs the job and reports that none is queued. Without
                // states the first stat runs it.
                j->StatsLeft = static_cast<int>(autoJob ? AutoStates.size() : States.size());
                ++QueuedCount;
            }
            const std::string reply = autoJob ? "+OK sat i kø" : "+OK " + std::to_string(j->Seconds);
            lock.unlock();
            return SendLine(s, reply);
        }
        FakeJob* j = OwnJob(s, autoJob);
        if (j && j->StatsLeft == 0) {
            RunJob(*j);
            // The entry is found by its place in the list; j points at nothing of use afterwards
            // and is cleared, which leads to the answer below.
            Jobs.erase(Jobs.begin() + (j - Jobs.data()));
            j = nullptr;
        }
        if (!j) return lock.unlock(), SendLine(s, "-ERR intet job i kø");
        const std::vector<int>& states = autoJob ? AutoStates : States;
        // Counted from the end: with three states and two left, it is the one at index 1.
        const int state = states[states.size() - static_cast<size_t>(j->StatsLeft)];
        --j->StatsLeft;
        const std::string reply = autoJob ? "+OK 1 2 auto " + std::to_string(state)
                                          : "+OK 1 2 " + s.Database + " 0 0 0 0 0 0 " + std::to_string(j->Seconds) + " " +
                                                std::to_string(state);
        lock.unlock();
        return SendLine(s, reply);
    }
    if (cmd == "stat" && w.size() == 2 && w[1] == "sched") {
        const bool running = Sched;
        lock.unlock();
        return SendLine(s, running ? "+OK jobafvikler kører" : "-ERR jobafvikler kører ikke");
    }
    if (cmd == "stat" && w.size() == 2 && w[1] == "queue") {
        // The rows are collected under the lock and sent after it is released, so the list shows
        // one moment.
        std::vector<std::string> rows;
        long id = 1;
        auto row = [&](const FakeJob& j, int state) {
            // A missing database is written as "-", because an empty field would vanish between
            // the blanks and shift the others.
            rows.push_back(std::to_string(id++) + " " + std::to_string(j.InsNr) + " " + (j.Database.empty() ? "-" : j.Database) +
                           " 0 0 0 0 0 0 " + std::to_string(j.Seconds) + " " + std::to_string(state));
        };
        for (const FakeJob& j : Others) row(j, j.State);
        // Shows the state the next stat would answer, without using it up; a job with none left
        // shows 20. Timetabler jobs are left out.
        for (const FakeJob& j : Jobs)
            if (!j.Auto) row(j, States.empty() || j.StatsLeft == 0 ? 20 : States[States.size() - static_cast<size_t>(j.StatsLeft)]);
        lock.unlock();
        if (!SendLine(s, "+OK " + std::to_string(rows.size()) + " job")) return false;
        for (const std::string& r : rows)
            if (!SendLine(s, r)) return false;
        return SendLine(s, ".");
    }
    if (cmd == "done") {
        // Removes the answer in both forms and leaves the queue alone. It says OK even if there
        // was no answer.
        const bool autoJob = w.size() == 2 && w[1] == "autojob";
        const std::string name = JobName(s, autoJob ? "autoud" : "ud");
        RemoveFile(PathOf(name));
        RemoveFile(PathOf(name + ".gz"));
        lock.unlock();
        return SendLine(s, "+OK færdig");
    }
    // Also reached by a known command with the wrong number of words; the connection goes on.
    lock.unlock();
    return SendLine(s, "-ERR ukendt kommando");
}

// ---- the control interface -----------------------------------------------------------------------

FakeServer::FakeServer(const std::string& root) : d_(new Impl)
{
    d_->Root = root;
    // The two folders that NameOk accepts exist from the start; deeper ones are made when a file
    // is put there.
    CreateFolder(JoinPath(root, "job"));
    CreateFolder(JoinPath(root, "fre"));
}

FakeServer::~FakeServer()
{
    // All threads use d_, so they must have ended before it is deleted.
    Stop();
    delete d_;
}

bool FakeServer::Start()
{
    if (d_->Listener != fakesock::kNone) return true;
    // Port 0 lets the system choose a free one, and Port tells which after this call. Tests can
    // thus run side by side.
    d_->Listener = fakesock::Listen(0, &d_->Port);
    if (d_->Listener == fakesock::kNone) return false;
    // Cleared again, so a server that was stopped can be started anew.
    d_->Stop = false;
    d_->Loop = std::thread([this] {
        while (!d_->Stop) {
            const fakesock::Sock c = fakesock::Accept(d_->Listener, 500);
            if (c == fakesock::kNone) continue;
            // Looked at under the lock: a connection taken before Stop shuts the open ones down
            // is shut down with them, one taken after (Stop's own, which woke the wait) is closed.
            std::lock_guard<std::mutex> lock(d_->Mu);
            if (d_->Stop) {
                fakesock::Close(c);
                break;
            }
            ++d_->ConnectionCount;
            // Entered in the list before the worker begins, and under the lock, so Stop sees it
            // and Serve finds its entry when it takes it off.
            d_->Open.push_back(c);
            d_->Workers.emplace_back([this, c] { d_->Serve(c); });
        }
    });
    return true;
}

void FakeServer::Stop()
{
    // The flag comes first, so whatever wakes up finds it set. Then the waits are notified and the
    // sockets shut down, which ends reads that would otherwise go on waiting.
    d_->Stop = true;
    {
        std::lock_guard<std::mutex> lock(d_->Mu);
        d_->Cv.notify_all();
        // Only shut down here; each worker closes its own socket when it leaves Serve.
        for (fakesock::Sock c : d_->Open) fakesock::Shutdown(c);
    }
    if (d_->Loop.joinable()) {
        // A connection of its own wakes the accept loop's wait.
        const fakesock::Sock wake = fakesock::Connect(d_->Port);
        // The loop must end before the workers are joined, as it is the one that adds to Workers.
        // Mu is free by now, since the workers need it to finish.
        d_->Loop.join();
        fakesock::Close(wake);
    }
    for (std::thread& t : d_->Workers)
        if (t.joinable()) t.join();
    d_->Workers.clear();
    fakesock::Close(d_->Listener);
    d_->Listener = fakesock::kNone;
}

int FakeServer::Port() const { return d_->Port; }

void FakeServer::AddUser(const std::string& user, const std::string& password, const std::string& database)
{
    std::lock_guard<std::mutex> lock(d_->Mu);
    d_->Accounts.push_back({user, password, database});
}

// Works for connections made from now on; 0 goes back to random challenges.
void FakeServer::SetChallenge(uint32_t challenge)
{
    std::lock_guard<std::mutex> lock(d_->Mu);
    d_->Challenge = challenge;
}

void FakeServer::SetGreeting(const std::string& prefix)
{
    std::lock_guard<std::mutex> lock(d_->Mu);
    d_->GreetingPrefix = prefix;
}

void FakeServer::SetSchedRunning(bool running)
{
    std::lock_guard<std::mutex> lock(d_->Mu);
    d_->Sched = running;
}

// The seconds are copied into a job when it is queued, so one already waiting keeps its own.
void FakeServer::SetJobScript(long seconds, const std::vector<int>& states)
{
    std::lock_guard<std::mutex> lock(d_->Mu);
    d_->QueueSeconds = seconds;
    d_->States = states;
}

void FakeServer::AddOtherJob(const FakeJob& job)
{
    std::lock_guard<std::mutex> lock(d_->Mu);
    // These jobs only fill the queue list: no stat moves them on, and they stay as long as the
    // fake does.
    d_->Others.push_back(job);
}

void FakeServer::SetRunner(const FakeRunnerPlan& plan)
{
    std::lock_guard<std::mutex> lock(d_->Mu);
    d_->Plan = plan;
    // A new plan starts its receipts at its own first id again.
    d_->NextServerId = 0;
}

void FakeServer::SetAutoScript(const std::string& answer, const std::vector<int>& states)
{
    std::lock_guard<std::mutex> lock(d_->Mu);
    d_->AutoAnswer = answer;
    d_->AutoStates = states;
}

std::string FakeServer::Root() const { return d_->Root; }
std::string FakeServer::PathOf(const std::string& name) const { return d_->PathOf(name); }

void FakeServer::PutFile(const std::string& name, const std::string& bytes)
{
    std::lock_guard<std::mutex> lock(d_->Mu);
    CreateFolder(FolderOf(d_->PathOf(name)));
    // Goes straight into the store and doesn't count as an upload.
    SkrivBytes(d_->PathOf(name), bytes);
}

bool FakeServer::HasFile(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(d_->Mu);
    return d_->Has(name);
}

std::string FakeServer::FileBytes(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(d_->Mu);
    std::string bytes;
    LaesWholeFile(d_->PathOf(name), bytes);
    return bytes;
}

void FakeServer::Inject(FakeFault fault, const std::string& when, long n)
{
    std::lock_guard<std::mutex> lock(d_->Mu);
    // Faults wait in line: two with the same beginning hit the first and the second matching
    // command. For a greeting fault the beginning is not looked at.
    d_->Faults.push_back(Armed{fault, when, n});
}

void FakeServer::Release()
{
    std::lock_guard<std::mutex> lock(d_->Mu);
    // Ends the stalls waiting at this moment; called before a stall has begun, it does nothing for
    // it.
    ++d_->Released;
    d_->Cv.notify_all();
}

std::vector<std::string> FakeServer::Lines() const
{
    std::lock_guard<std::mutex> lock(d_->Mu);
    return d_->Lines;
}

int FakeServer::CountLines(const std::string& prefix) const
{
    std::lock_guard<std::mutex> lock(d_->Mu);
    return static_cast<int>(std::count_if(d_->Lines.begin(), d_->Lines.end(),
                                          [&](const std::string& l) { return StartsWith(l, prefix); }));
}

int FakeServer::Uploads(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(d_->Mu);
    const auto it = d_->UploadCount.find(name);
    return it == d_->UploadCount.end() ? 0 : it->second;
}

std::string FakeServer::Uploaded(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(d_->Mu);
    const auto it = d_->UploadBytes.find(name);
    return it == d_->UploadBytes.end() ? std::string() : it->second;
}

int FakeServer::Queued() const
{
    std::lock_guard<std::mutex> lock(d_->Mu);
    return d_->QueuedCount;
}

int FakeServer::Answers() const
{
    std::lock_guard<std::mutex> lock(d_->Mu);
    return d_->AnswerCount;
}

int FakeServer::Connections() const
{
    std::lock_guard<std::mutex> lock(d_->Mu);
    // Counts every connection accepted, also those that never log on.
    return d_->ConnectionCount;
}

bool FakeServer::WaitForLine(const std::string& prefix, int count, int waitMs) const
{
    std::unique_lock<std::mutex> lock(d_->Mu);
    // Lines received earlier count as well, so to wait for a new one, clear the lines first or ask
    // for a higher count. False means that the time ran out.
    return d_->Cv.wait_for(lock, std::chrono::milliseconds(waitMs), [&] {
        return std::count_if(d_->Lines.begin(), d_->Lines.end(), [&](const std::string& l) { return StartsWith(l, prefix); }) >=
               count;
    });
}

void FakeServer::ClearLines()
{
    std::lock_guard<std::mutex> lock(d_->Mu);
    d_->Lines.clear();
}

// Carries out one command per line and stops at the first it can't use, whose text goes to error.
// The lines before it have then taken effect, except changes to the runner's plan, which are put
// in place only at the end.
bool FakeServer::Script(const std::string& text, std::string* error)
{
    static const std::map<std::string, FakeFault> kFaults = {
        {"drop-in", FakeFault::DropAfterIn},     {"drop-out", FakeFault::DropAfterOut},
        {"stall", FakeFault::Stall},             {"no-lt", FakeFault::GreetingNoLt},
        {"garbage", FakeFault::Garbage},         {"long-line", FakeFault::LongLine},
        {"bare-plus", FakeFault::BarePlus},      {"wrong-size", FakeFault::WrongSize},
        {"no-size", FakeFault::NoSize},          {"refuse-logon", FakeFault::RefuseLogon},
    };
    auto states = [](const std::vector<std::string>& w, size_t from) {
        std::vector<int> out;
        for (size_t i = from; i < w.size(); ++i) out.push_back(std::atoi(w[i].c_str()));
        return out;
    };
    std::istringstream in(text);
    std::string line;
    FakeRunnerPlan plan;
    {
        std::lock_guard<std::mutex> lock(d_->Mu);
        // The lines work on a copy and the lock is let go at once, because the setters called
        // below take Mu themselves.
        plan = d_->Plan;
    }
    bool planChanged = false;
    while (std::getline(in, line)) {
        const std::vector<std::string> w = Words(line);
        if (w.empty() || w[0][0] == '#') continue;
        const std::string& k = w[0];
        std::string bytes;
        if (k == "user" && (w.size() == 3 || w.size() == 4)) {
            AddUser(w[1], w[2], w.size() == 4 ? w[3] : "");
        } else if (k == "challenge" && w.size() == 2) {
            // Read as hexadecimal, the same form in which the greeting shows it.
            SetChallenge(static_cast<uint32_t>(std::strtoul(w[1].c_str(), nullptr, 16)));
        } else if (k == "sched" && w.size() == 2) {
            SetSchedRunning(w[1] == "on");
        } else if (k == "job" && w.size() >= 2) {
            SetJobScript(std::atol(w[1].c_str()), states(w, 2));
        } else if (k == "other" && w.size() == 4) {
            FakeJob j;
            j.InsNr = std::atoi(w[1].c_str());
            j.Seconds = std::atol(w[2].c_str());
            j.State = std::atoi(w[3].c_str());
            AddOtherJob(j);
        } else if (k == "fixture" && w.size() == 2 && LaesWholeFile(w[1], bytes)) {
            // Reading the file is part of the condition above, so a fixture that can't be read is
            // reported like an unknown line.
            plan.Fixture = bytes;
            planChanged = true;
        } else if (k == "receipts" && w.size() == 1) {
            // An empty fixture is what makes RunJob write receipts.
            plan.Fixture.clear();
            planChanged = true;
        } else if (k == "packed" && w.size() == 2) {
            plan.Packed = w[1] == "on";
            planChanged = true;
        } else if (k == "error" && (w.size() == 3 || w.size() == 4)) {
            // "error 3 41 7" gives the third addition the error 41 with 7 as the conflict; without
            // the last number the conflict is reported as 0.
            plan.ErrorAt[std::atoi(w[1].c_str())] = std::atoi(w[2].c_str());
            if (w.size() == 4) plan.ConflictAt[std::atoi(w[1].c_str())] = std::atoi(w[3].c_str());
            planChanged = true;
        } else if (k == "autojob" && w.size() >= 2 && LaesWholeFile(w[1], bytes)) {
            SetAutoScript(bytes, states(w, 2));
        } else if (k == "fault" && w.size() >= 2 && w.size() <= 4 && kFaults.count(w[1])) {
            // A "-" stands for any command, which leaves room for the number behind it: "fault
            // drop-in - 100" drops the connection 100 bytes after whatever command comes next.
            Inject(kFaults.at(w[1]), w.size() >= 3 && w[2] != "-" ? w[2] : "", w.size() == 4 ? std::atol(w[3].c_str()) : 0);
        } else if (k == "release" && w.size() == 1) {
            Release();
        } else {
            if (error) *error = line;
            return false;
        }
    }
    // Done once and only when needed, since SetRunner starts the ids over; a script that merely
    // arms a fault leaves them running.
    if (planChanged) SetRunner(plan);
    return true;
}

// Goes through the export line by line and writes the receipt for each, in the same order and
// under the same section headings. Ids are taken from nextId, which the caller keeps for the next
// job.
std::string FakeServer::Receipts(const std::string& exported, const FakeRunnerPlan& plan, long* nextId)
{
    std::istringstream in(exported);
    std::string line, section, header;
    std::getline(in, header);
    const std::vector<std::string> h = SplitExact(header, ';');
    // The fifth and sixth fields of the first line are the period, with a wide one in their place
    // if they are missing. The start is written twice in the answer's first line.
    const std::string from = h.size() > 4 ? h[4] : "20000101", to = h.size() > 5 ? h[5] : "20991231";
    std::string answer = "O;" + from + ";" + from + ";" + to + ";0;0;N;0;0\n";
    const long now = static_cast<long>(std::time(nullptr));
    int addition = 0;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        // An empty section fails the test for "ff" first, so back() isn't called on an empty text.
        const bool planSection = StartsWith(section, "ff") && (section.back() == '-' || section.back() == '+');
        if (line[0] == '@') {
            section = line.substr(1);
            // Only headings of sections that get receipts are repeated; the lines of other
            // sections are read and give nothing.
            if (section == "S-" || section == "S+" || section == "B-" || section == "B+" ||
                (StartsWith(section, "ff") && (section.back() == '-' || section.back() == '+')))
                answer += line + "\n";
            continue;
        }
        if (planSection) {
            const std::vector<std::string> v = SplitExact(line, ';');
            // A removal repeats its second field: "a;17;c" becomes "17;0". An addition gets an id
            // in front of its last field: "a;b;c" with id 501 becomes "501;c;0".
            if (section.back() == '-') answer += (v.size() > 1 ? v[1] : "0") + ";0\n";
            else answer += std::to_string((*nextId)++) + ";" + v.back() + ";0\n";
            continue;
        }
        // Lines in the minus sections begin with their first field, while those in the plus
        // sections have a letter in front, which is skipped: "N20240304,10,2,3" starts with the
        // date 20240304.
        const bool minus = section == "S-" || section == "B-";
        const std::vector<std::string> v = SplitExact(line.substr(minus ? 0 : 1), ',');
        // A missing field counts as 0, so a short line still gets a receipt.
        auto num = [&](size_t i) { return i < v.size() ? std::atol(v[i].c_str()) : 0L; };
        if (minus) {
            if (v.size() > 2) answer += v[0] + "," + v[1] + "," + v[2] + ",0,0\n";
        } else if (section == "S+" && (line[0] == 'N' || line[0] == 'T')) {
            // Counts the N and T lines of S+ from 1 through the whole export; the numbers in
            // ErrorAt and ConflictAt refer to this count.
            ++addition;
            const long date = num(0);
            const int week = static_cast<int>(num(1));
            long start, end;
            if (line[0] == 'T') {
                // A T line brings its own start and end, whereas an N line names a lesson that has
                // to be turned into times.
                start = num(3);
                end = num(4);
            } else {
                const int lesson = static_cast<int>(num(3));
                const auto t = plan.LessonTimes.find(lesson);
                // A lesson the plan doesn't list lasts 45 minutes from a full hour: lesson 3 runs
                // from 1000 to 1045.
                start = t != plan.LessonTimes.end() ? t->second.first : (7 + lesson) * 100;
                end = t != plan.LessonTimes.end() ? t->second.second : (7 + lesson) * 100 + 45;
            }
            answer += std::to_string(IsoYear(date, week)) + "," + std::to_string(week) + "," + std::to_string(num(2));
            const auto e = plan.ErrorAt.find(addition);
            // With "N20240304,10,2,3" and id 501 the receipt is 2024,10,2,0,1000,1045,501 and the
            // present time. With error 41 and conflict 7 it is 2024,10,2,41,1000,1045,1,7, and no
            // id is used up.
            if (e != plan.ErrorAt.end()) {
                const auto k = plan.ConflictAt.find(addition);
                answer += "," + std::to_string(e->second) + "," + std::to_string(start) + "," + std::to_string(end) +
                          ",1," + std::to_string(k != plan.ConflictAt.end() ? k->second : 0) + "\n";
            } else {
                answer += ",0," + std::to_string(start) + "," + std::to_string(end) + "," + std::to_string((*nextId)++) +
                          "," + std::to_string(now) + ".0\n";
            }
        } else if (section == "B+" && line[0] == 'T') {
            // The year is simply that of the date: "T20240304,10,2" with id 502 gives
            // 2024,10,2,0,502. These lines don't count as additions for ErrorAt.
            answer += std::to_string(num(0) / 10000) + "," + std::to_string(num(1)) + "," + std::to_string(num(2)) +
                      ",0," + std::to_string((*nextId)++) + "\n";
        }
    }
    return answer;
}

bool FakeServer::Unscramble(uint32_t challenge, const std::string& hex, std::string* password)
{
    password->clear();
    // Two digits make one byte, so an odd number of digits can't be right; the bound keeps the
    // text within what the shared protocol header allows.
    if (hex.size() % 2 != 0 || hex.size() / 2 > kSockReplySize) return false;
    // The keystream, computed here on its own from the shared constants.
    std::vector<uint8_t> key(hex.size() / 2);
    uint32_t state = challenge;
    for (size_t i = 0; i < key.size(); ++i) {
        // One step of the generator gives four bytes, used from the lowest up: 0x11223344 gives
        // 44, 33, 22, 11. The arithmetic wraps at 32 bits.
        if (i % 4 == 0) state = state * kScrambleMultiplier + kScrambleAddend;
        key[i] = static_cast<uint8_t>(state >> (8 * (i % 4)));
    }
    for (size_t i = 0; i < key.size(); ++i) {
        unsigned v = 0;
        // sscanf is content with one digit and would read "4g" as 4, so the second character is
        // checked on its own.
        if (std::sscanf(hex.substr(2 * i, 2).c_str(), "%2x", &v) != 1 || !std::isxdigit(static_cast<unsigned char>(hex[2 * i + 1])))
            return false;
        // XOR with the same keystream undoes the scrambling. Zero bytes at the end are then taken
        // as padding and dropped, so the result compares equal to the plain password.
        password->push_back(static_cast<char>(v ^ key[i]));
    }
    while (!password->empty() && password->back() == '\0') password->pop_back();
    return true;
}
