// The server protocol's client against a scripted peer (bytes as a server may send them) and
// against the fake central server.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "exchange/serverproto.h"
#include "fakes/fakeserver.h"
#include "fakes/fakesock.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "shell/settings.h"
#include "support/temp_dir.h"

namespace {

// A peer that takes one connection, sends its bytes and then keeps the connection open,
// reading, until the client closes it (or closes at once when told to).
class ScriptedPeer {
public:
    // The listener is opened before the thread starts, so Port() is valid as soon as the object
    // exists. The bytes go out without waiting for any command: all the replies may already lie at
    // the client before it asks.
    explicit ScriptedPeer(std::string bytes, bool closeAfter = false) : bytes_(std::move(bytes))
    {
        // Port 0 lets the system choose a free port, which comes back in port_.
        listener_ = fakesock::Listen(0, &port_);
        thread_ = std::thread([this, closeAfter] {
            // Accept waits only 50 ms at a time so that stop_ is noticed even when no client ever
            // connects; otherwise the destructor's join would hang.
            fakesock::Sock c = fakesock::kNone;
            while (!stop_ && c == fakesock::kNone) c = fakesock::Accept(listener_, 50);
            if (c == fakesock::kNone) return;
            fakesock::SendAll(c, bytes_.data(), bytes_.size());
            while (!closeAfter && !stop_) {
                // The same short wait as for Accept, so an idle client cannot keep the thread from
                // seeing stop_.
                if (!fakesock::Readable(c, 50)) continue;
                char b[512];
                const long n = fakesock::Recv(c, b, sizeof b);
                // Zero is the client's orderly close, a negative value an error; both end the
                // reading.
                if (n <= 0) break;
                received_.append(b, static_cast<size_t>(n));
            }
            fakesock::Close(c);
        });
    }
    // The thread uses the listener, so it is stopped and joined before the listener is closed.
    ~ScriptedPeer()
    {
        stop_ = true;
        thread_.join();
        fakesock::Close(listener_);
    }
    int Port() const { return port_; }
    // What the client sent (read once the peer's connection has ended).
    std::string Received()
    {
        // The join is what makes received_ readable here, since only the thread writes it and
        // without a lock.
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        // The destructor joins unconditionally, and joining a thread already joined throws; an
        // empty thread takes the old one's place.
        thread_ = std::thread([] {});
        return received_;
    }

private:
    std::string bytes_;
    fakesock::Sock listener_ = fakesock::kNone;
    int port_ = 0;
    // Written by the test's thread and read by the peer's, hence atomic.
    std::atomic<bool> stop_{false};
    std::string received_;
    std::thread thread_;
};

// A connection record aimed at a local port with a short time-out.
void Aim(ServerConn& c, int port, int timeoutMs = 2000)
{
    // The settings are bypassed, so a test depends neither on a karv.ini nor on the machine's
    // services.
    c.Port = port;
    c.TimeoutMs = timeoutMs;
}

// Starts from a zeroed record and copies with a bound. The number is 7, which is why the job files
// in the tests below end in 7.
ServerLogonRec Logon(const char* user, const char* password, const char* database)
{
    ServerLogonRec r{};
    std::snprintf(r.Server, sizeof r.Server, "127.0.0.1");
    std::snprintf(r.Bruger, sizeof r.Bruger, "%s", user);
    std::snprintf(r.Password, sizeof r.Password, "%s", password);
    std::snprintf(r.Database, sizeof r.Database, "%s", database);
    r.LogonType = 'u';
    r.Edition = 'I';
    r.InsNr = 7;
    return r;
}

// The keystream as the protocol defines it, computed here on its own.
std::string Scrambled(uint32_t challenge, const std::string& password)
{
    // Filled with zero bytes to a multiple of four, so the padding shows the bare keystream. An
    // empty password stays empty and gives no digits.
    std::string padded = password;
    while (padded.size() % 4) padded.push_back('\0');
    std::string out;
    // In 64 bits the product of a 32-bit state and the factor cannot overflow, so the remainder
    // below is exact.
    uint64_t state = challenge;
    char hex[3];
    for (size_t i = 0; i < padded.size(); ++i) {
        // One step for every four bytes, also before the first, and the state's lowest byte is
        // used first. Challenge 0 steps to 0x3c6ef35f, giving the key bytes 5f f3 6e 3c; "pw" is
        // 70 77 00 00, so the result is 2f846e3c.
        if (i % 4 == 0) state = (state * 1664525u + 1013904223u) % 4294967296u;
        // The cast to uint8_t keeps a character above 127 from being sign-extended, which would
        // print more than two digits.
        std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned>(static_cast<uint8_t>(padded[i]) ^ ((state >> (8 * (i % 4))) & 0xff)));
        out += hex;
    }
    return out;
}

// A fake server with one account, and a client logged on to it.
struct Session : ::testing::Test {
    TempDir store;
    // Members are built in the order they stand and destroyed in reverse: the store's folder has
    // to exist before the server takes its path and to outlast it.
    FakeServer server{store.Path()};
    ServerConn c;
    TempDir local;

    void SetUp() override
    {
        server.AddUser("anna", "hemmelig", "skole");
        ASSERT_TRUE(server.Start());
        Aim(c, server.Port());
        // A fatal failure in SetUp keeps the test's body from running on a connection that is not
        // there.
        ASSERT_NE(SockConnect(c, "127.0.0.1"), kNoSock) << c.SockReplyText;
        ASSERT_EQ(SockAuth(c, Logon("anna", "hemmelig", "skole")), 0) << c.SockReplyText;
    }
    // Runs also after the tests that have lost their connection, so SockQuit must cope with a
    // record already closed.
    void TearDown() override { SockQuit(c); }
};

}  // namespace

// Each result is held against a fixed text and against Scrambled(): the fixed text catches a
// mistake made in both computations, the second one shows the rule behind the digits.
TEST(ServerScramble, KnownAnswers)
{
    const struct {
        uint32_t challenge;
        const char* password;
        const char* hex;
    } cases[] = {
        {0, "", ""},
        {0, "pw", "2f846e3c"},
        {0x1a2b3c4d, "hemmelig", "20d441c362c83754"},   // exactly two steps
        {0xffffffff, "Kode1", "19e23159b8cc1730"},      // a step at byte 4, padded with zeros
        {0xdeadbeef, "æøå", "64274e6a"},                // bytes above 127
    };
    for (const auto& t : cases) {
        ScrambleGen gen;
        // Seeded anew for each password, since scrambling moves the generator on.
        SeedScramble(&gen, t.challenge);
        char out[kSockReplySize];
        ASSERT_TRUE(ScramblePassword(&gen, t.password, out, sizeof out)) << t.password;
        EXPECT_EQ(std::string(out), t.hex) << t.password;
        EXPECT_EQ(std::string(out), Scrambled(t.challenge, t.password)) << t.password;
    }
}

// Two digits for each padded character: 123 is filled up to 124, so both accepted lengths give 248
// digits. 125 would be filled up to 128 and need 256 digits and a terminator.
TEST(ServerScramble, TheLengthLimitIs124Characters)
{
    const struct {
        size_t length;
        bool ok;
    } cases[] = {{123, true}, {124, true}, {125, false}, {200, false}};
    for (const auto& t : cases) {
        const std::string password(t.length, 'k');
        ScrambleGen gen;
        SeedScramble(&gen, 0x5eed);
        char out[kSockReplySize];
        EXPECT_EQ(ScramblePassword(&gen, password.c_str(), out, sizeof out), t.ok) << t.length;
        if (t.ok) {
            EXPECT_EQ(std::strlen(out), 248u);
            EXPECT_EQ(std::string(out), Scrambled(0x5eed, password));
        } else {
            // After a refusal the buffer holds an empty string and not the beginning of a result.
            EXPECT_STREQ(out, "");
        }
    }
}

TEST(ServerLines, ReplyLinesAreCutTrimmedAndCounted)
{
    // 300 characters in all, longer than both of the buffer sizes it is tried with.
    const std::string longLine = "+" + std::string(299, 'a');
    const struct {
        std::string bytes;
        // The size includes the terminator: 256 leaves 255 characters of a long line, 260 leaves
        // 259.
        size_t size;
        // 0 is a usable line, whether it starts with '+' or '-'; -1 is no reply. A bare "+" gives
        // -1 although its text is still handed over.
        int result;
        std::string line;
    } cases[] = {
        {"+OK klar\r\n", 256, 0, "+OK klar"},
        {"+OK \t\x01\x1f \r\n", 256, 0, "+OK"},
        {"-ERR nej\n", 256, 0, "-ERR nej"},
        {"+\r\n", 256, -1, "+"},                          // a bare "+" is no reply
        {"\r\n", 256, -1, ""},
        {longLine + "\r\n", 256, 0, longLine.substr(0, 255)},
        {longLine + "\r\n", 260, 0, longLine.substr(0, 259)},
        {"+OK 12", 256, -1, ""},                          // cut short by the end of the connection
        {"", 256, -1, ""},                                 // closed without a word
    };
    for (const auto& t : cases) {
        // The peer closes after its bytes, so a line without an end is finished by the close and
        // not by the time-out.
        ScriptedPeer peer(t.bytes, true);
        ServerConn c;
        int error = 0;
        // Connected by the lower calls, because SockConnect would itself read the first line as
        // the greeting.
        const NetSock s = NetOpen(&error);
        ASSERT_NE(s, kNoSock);
        uint32_t a = 0;
        ASSERT_TRUE(NetResolve("127.0.0.1", &a, &error));
        ASSERT_EQ(NetConnect(s, a, peer.Port(), 2000, &error), 1);
        c.Sock = s;
        c.TimeoutMs = 2000;
        // Filled with 'x' so that a terminator not written, or text left over, shows in the
        // comparison.
        std::vector<char> buffer(t.size, 'x');
        EXPECT_EQ(SockReadLine(c, t.size, buffer.data()), t.result) << t.bytes;
        EXPECT_EQ(std::string(buffer.data()), t.line) << t.bytes;
        SockDrop(c);
    }
}

// The peer sends the greeting, a reply of 401 characters and a normal reply in one go. The first
// command keeps 255 characters; the other 146 must be read and thrown away, or the second command
// would get them as its answer.
TEST(ServerLines, TheRestOfAnOverlongLineDoesNotAnswerTheNextCommand)
{
    ScriptedPeer peer("+OK <1>\r\n+" + std::string(400, 'z') + "\r\n+OK kører\r\n");
    ServerConn c;
    Aim(c, peer.Port());
    ASSERT_NE(SockConnect(c, "127.0.0.1"), kNoSock);
    EXPECT_EQ(SockCommand(c, "stat queue"), 0);
    EXPECT_EQ(std::strlen(c.SockReplyText), 255u);
    EXPECT_EQ(SockCommand(c, "stat sched"), 0);
    EXPECT_STREQ(c.SockReplyText, "+OK kører");
}

// The client reads replies in blocks: wherever the peer's bytes are split between two
// receives, and with several lines and a file's bytes in one receive, each read takes exactly
// its own bytes, and the end of the connection after the last byte loses none of them.
TEST(ServerLines, RepliesSplitAtAnyByteOrSharingOneReceiveReadRight)
{
    // Two lines, five bytes of file data with a line break among them and no line end after, then
    // two more lines: a reader that takes too much or too little goes wrong at the next step.
    const std::string bytes = "+OK en\r\n+OK 5\r\nab\ncd+OK to\n-ERR tre\r\n";
    for (size_t split = 0; split < bytes.size(); ++split) {
        SCOPED_TRACE("split after " + std::to_string(split) + " bytes");
        int port = 0;
        // A listener of the test's own and no ScriptedPeer, since the moment of each send has to
        // be controlled here.
        const fakesock::Sock listener = fakesock::Listen(0, &port);
        ASSERT_NE(listener, fakesock::kNone);
        ServerConn c;
        int error = 0;
        const NetSock s = NetOpen(&error);
        ASSERT_NE(s, kNoSock);
        uint32_t a = 0;
        ASSERT_TRUE(NetResolve("127.0.0.1", &a, &error));
        // The system completes the connection while the peer only listens, so this can come before
        // Accept on the same thread.
        ASSERT_EQ(NetConnect(s, a, port, 2000, &error), 1);
        c.Sock = s;
        c.TimeoutMs = 2000;
        const fakesock::Sock peer = fakesock::Accept(listener, 2000);
        ASSERT_NE(peer, fakesock::kNone);
        // The second part goes out once the client has received the first (split 0: all at once).
        std::thread sender([&] {
            fakesock::SendAll(peer, bytes.data(), split);
            // An upper limit: if the client never empties its socket, the sender still goes on and
            // the join below cannot hang.
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            // Pending looks at the client's socket: the second part is held back while received
            // bytes still wait to be read there, so the two parts are not simply merged into one
            // receive.
            while (split > 0 && fakesock::Pending(static_cast<fakesock::Sock>(s)) != 0 && std::chrono::steady_clock::now() < end)
                std::this_thread::yield();
            fakesock::SendAll(peer, bytes.data() + split, bytes.size() - split);
            // Closed straight after the last byte, so the end of the connection may reach the
            // client together with lines it has not read yet.
            fakesock::Close(peer);
        });
        char line[kSockReplySize];
        EXPECT_EQ(SockReadLine(c, sizeof line, line), 0);
        EXPECT_STREQ(line, "+OK en");
        EXPECT_EQ(SockReadLine(c, sizeof line, line), 0);
        EXPECT_STREQ(line, "+OK 5");
        char file[6] = {};
        // Exactly the five bytes announced, the line break counted as data. The array is one
        // longer and zeroed, which makes the result a string.
        EXPECT_EQ(SockRecvN(c, file, 5), 5);
        EXPECT_STREQ(file, "ab\ncd");
        EXPECT_EQ(SockReadLine(c, sizeof line, line), 0);
        EXPECT_STREQ(line, "+OK to");
        EXPECT_EQ(SockReadLine(c, sizeof line, line), 0);
        EXPECT_STREQ(line, "-ERR tre");
        // Only when every byte has been used does a read report the end, and then it also closes
        // the record's socket.
        EXPECT_EQ(SockReadLine(c, sizeof line, line), -1) << "the connection has ended";
        EXPECT_EQ(c.Sock.load(), kNoSock);
        // The sender uses this round's variables by reference, so it must have ended before they
        // go.
        sender.join();
        fakesock::Close(listener);
    }
}

// Bytes already received wait no longer than the connection: after an interrupt or a drop the
// next read fails, and a new connection starts with none of them.
TEST(ServerLines, ReceivedBytesDoNotOutliveTheConnection)
{
    // The greeting and two lines, of which one is read: "+OK to" is what the interrupt must make
    // unreachable.
    ScriptedPeer first("+OK <1>\r\n+OK en\r\n+OK to\r\n");
    ServerConn c;
    Aim(c, first.Port());
    ASSERT_NE(SockConnect(c, "127.0.0.1"), kNoSock);
    char line[kSockReplySize];
    ASSERT_EQ(SockReadLine(c, sizeof line, line), 0);
    EXPECT_STREQ(line, "+OK en");
    SockInterrupt(c);
    // Fails although a whole line had been sent; the text handed back is emptied as well.
    EXPECT_EQ(SockReadLine(c, sizeof line, line), -1);
    EXPECT_STREQ(line, "");
    EXPECT_EQ(c.Sock.load(), kNoSock);

    ScriptedPeer second("+OK <2>\r\n+OK tre\r\n");
    Aim(c, second.Port());
    ASSERT_NE(SockConnect(c, "127.0.0.1"), kNoSock);
    // A leftover "+OK to" read as the greeting would have no challenge and fail the connect, so
    // the 2 shows that the new connection began with its own bytes.
    EXPECT_EQ(c.Challenge, 2u);
    ASSERT_EQ(SockReadLine(c, sizeof line, line), 0);
    EXPECT_STREQ(line, "+OK tre");
    SockDrop(c);
}

// With the break let through, one argument would become two commands, here a "del" and a "quit".
// Both the pair "\r\n" and a lone "\n" have to be refused.
TEST(ServerLines, ALineWithALineBreakInsideIsNotSent)
{
    ScriptedPeer peer("+OK <1>\r\n");
    ServerConn c;
    Aim(c, peer.Port());
    ASSERT_NE(SockConnect(c, "127.0.0.1"), kNoSock);
    EXPECT_EQ(SockCommandArg(c, "job/a\r\nquit", "del"), -1);
    EXPECT_EQ(SockCommandArg(c, "job/a\nquit", "del"), -1);
    // Dropped first, since Received() is meant for a connection that has ended.
    SockDrop(c);
    EXPECT_EQ(peer.Received(), "");
}

// The challenge is the hexadecimal number after '<', in either case of letters. The words before
// it do not matter, as "hej <0>" shows, and 0 is a valid challenge, so success is told by the
// socket and not by the number.
TEST(ServerConnect, TheGreetingMustCarryAChallenge)
{
    const struct {
        std::string greeting;
        bool ok;
        uint32_t challenge;
    } cases[] = {
        {"+OK karv <1a2b3c4d>\r\n", true, 0x1a2b3c4d},
        {"+OK <FFFFFFFF>\r\n", true, 0xffffffff},
        {"hej <0>\r\n", true, 0},
        {"+OK karv klar\r\n", false, 0},     // no '<'
        {"+OK karv <zz>\r\n", false, 0},     // '<' without a number
        {"+OK karv <\r\n", false, 0},
        {"+\r\n", false, 0},                 // no greeting line
        {"", false, 0},
    };
    for (const auto& t : cases) {
        ScriptedPeer peer(t.greeting, true);
        ServerConn c;
        Aim(c, peer.Port());
        const NetSock s = SockConnect(c, "127.0.0.1");
        EXPECT_EQ(s != kNoSock, t.ok) << t.greeting;
        // The result and the record must agree: after a refused greeting no open socket may stay
        // behind in the record.
        EXPECT_EQ(c.Sock.load() != kNoSock, t.ok) << t.greeting;
        if (t.ok) {
            EXPECT_EQ(c.Challenge, t.challenge) << t.greeting;
            EXPECT_STREQ(c.SockReplyText, "") << "the challenge is kept out of the texts shown";
        }
        // The length leaves out the bare "+" and the empty greeting, which have no text to show.
        // The others stay readable, so the user can see what answered.
        if (!t.ok && t.greeting.size() > 4) { EXPECT_NE(std::string(c.SockReplyText).find("karv"), std::string::npos); }
        SockDrop(c);
    }
}

TEST(ServerConnect, NoServerAndNoHostAreTransportErrors)
{
    int port = 0;
    // Opening and closing a listener yields a port number that is very likely free, so the connect
    // is refused.
    const fakesock::Sock l = fakesock::Listen(0, &port);
    fakesock::Close(l);   // nobody listens there now
    ServerConn c;
    Aim(c, port);
    EXPECT_EQ(SockConnect(c, "127.0.0.1"), kNoSock);
    // rfind with position 0 matches only at the start; the tests use it as "begins with".
    EXPECT_EQ(std::string(c.SockReplyText).rfind("connect: ", 0), 0u) << c.SockReplyText;

    EXPECT_EQ(SockConnect(c, ""), kNoSock);
    EXPECT_NE(std::string(c.SockReplyText).find("værten findes ikke"), std::string::npos);
    // A command without a connection returns -1 instead of trying to connect by itself.
    EXPECT_EQ(SockCommand(c, "stat sched"), -1);
}

TEST(ServerConnect, TheSilentServerTimesOut)
{
    // The connect itself succeeds, so it is the wait for the greeting that has to end, after 300
    // ms.
    ScriptedPeer peer("");   // connects, says nothing
    ServerConn c;
    Aim(c, peer.Port(), 300);
    EXPECT_EQ(SockConnect(c, "127.0.0.1"), kNoSock);
    EXPECT_NE(std::string(c.SockReplyText).find("intet svar"), std::string::npos) << c.SockReplyText;
}

// The three results: 0 logged on, 1 refused by the server, -1 not sent at all because a field
// holds a blank or a control character. The fields are separated by blanks only, so such a
// character would move the ones after it.
TEST(ServerLogon, TheAuthLineCarriesTheFieldsAndTheScrambledPassword)
{
    TempDir store;
    FakeServer server(store.Path());
    server.AddUser("anna", "hemmelig", "skole");
    server.AddUser("tom", "", "skole");
    // A fixed challenge makes the whole line predictable; it is the one in the known answers, so
    // "hemmelig" gives the same digits here.
    server.SetChallenge(0x1a2b3c4d);
    ASSERT_TRUE(server.Start());
    const struct {
        const char* user;
        const char* password;
        const char* database;
        int result;
        std::string line;   // the auth line the server got; "" none
    } cases[] = {
        {"anna", "hemmelig", "skole", 0, "auth u anna 20d441c362c83754 skole I 7"},
        {"anna", "forkert", "skole", 1, "auth u anna " + Scrambled(0x1a2b3c4d, "forkert") + " skole I 7"},
        {"tom", "", "skole", 0, "auth u tom  skole I 7"},   // empty password: two blanks
        {"an na", "hemmelig", "skole", -1, ""},              // a blank would shift the fields
        {"anna", "hemmelig", "sko\tle", -1, ""},
        {"anna\x01", "hemmelig", "skole", -1, ""},
    };
    for (const auto& t : cases) {
        ServerConn c;
        Aim(c, server.Port());
        ASSERT_NE(SockConnect(c, "127.0.0.1"), kNoSock);
        // Cleared after the connect, so that the first line recorded is the logon's, or the "quit"
        // if no logon was sent.
        server.ClearLines();
        EXPECT_EQ(SockAuth(c, Logon(t.user, t.password, t.database)), t.result) << t.user;
        if (t.result == 1) { EXPECT_EQ(std::string(c.SockReplyText).rfind("-ERR", 0), 0u); }
        SockQuit(c);
        const std::vector<std::string> lines = server.Lines();
        if (t.line.empty()) {
            // Only the farewell arrived: the refused fields never left the client.
            EXPECT_EQ(lines, std::vector<std::string>{"quit"}) << t.user;
        } else {
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines[0], t.line);
        }
    }
}

TEST(ServerLogon, ARefusedLogonKeepsTheServersLine)
{
    TempDir store;
    FakeServer server(store.Path());
    server.AddUser("anna", "hemmelig", "skole");
    server.Inject(FakeFault::RefuseLogon);
    ASSERT_TRUE(server.Start());
    ServerConn c;
    Aim(c, server.Port());
    ASSERT_NE(SockConnect(c, "127.0.0.1"), kNoSock);
    EXPECT_EQ(SockAuth(c, Logon("anna", "hemmelig", "skole")), 1);
    // The quit comes before the check on purpose: closing must not overwrite the server's reason,
    // which is still to be shown.
    SockQuit(c);
    EXPECT_STREQ(c.SockReplyText, "-ERR adgang nægtet for anna");
    EXPECT_EQ(c.Sock.load(), kNoSock);
}

TEST_F(Session, StatFileFillsTheRecordOnlyForAFileThatIsThere)
{
    server.PutFile("job/skoleud7.gz", std::string(1234, 'g'));
    StatRecord st;
    // Filled with a pattern so that the zeros expected for a missing file must have been written
    // by the call.
    std::memset(&st, 0x55, sizeof st);
    // Only the packed name exists, and the plain one must not be taken for it.
    EXPECT_EQ(SockStatFile(c, &st, "job/skoleud7"), 1);
    EXPECT_EQ(st.Size, 0);
    EXPECT_EQ(st.Mode, 0);
    EXPECT_EQ(st.MTime, 0);
    EXPECT_EQ(SockStatFile(c, &st, "job/skoleud7.gz"), 0);
    EXPECT_EQ(st.Size, 1234);
    EXPECT_GT(st.MTime, 0);
}

TEST_F(Session, UploadsAndDownloadsCarryTheBytesWhole)
{
    const struct {
        size_t size;
    } cases[] = {{0}, {1}, {1023}, {1024}, {1025}, {5000}};
    for (const auto& t : cases) {
        std::string bytes(t.size, '\0');
        // 7 is odd, so the pattern runs through all 256 byte values before it repeats; zeros and
        // line breaks are therefore among the data from 256 bytes up.
        for (size_t i = 0; i < t.size; ++i) bytes[i] = static_cast<char>(i * 7 + 3);
        SkrivFileBytes(local.File("ud.gz"), bytes);
        server.ClearLines();
        EXPECT_EQ(SockPutFile(c, local.File("ud.gz").c_str(), "job/skoleind7.gz"), 0) << c.SockReplyText;
        // The size is announced with the command, so the server knows how many bytes belong to the
        // file.
        EXPECT_EQ(server.Lines().at(0), "recv job/skoleind7.gz " + std::to_string(t.size));
        EXPECT_EQ(server.FileBytes("job/skoleind7.gz"), bytes);
        EXPECT_EQ(SockGetFile(c, "job/skoleind7.gz", local.File("ind.gz").c_str()), 0) << c.SockReplyText;
        EXPECT_EQ(LaesFileBytes(local.File("ind.gz")), bytes);
    }
    // The local file is missing: the call fails with its name in the text, and the last check of
    // the test shows that the server was not left waiting for data.
    EXPECT_EQ(SockPutFile(c, local.File("mangler").c_str(), "job/x"), -1);
    EXPECT_EQ(std::string(c.SockReplyText).rfind("-ERR " + local.File("mangler") + ": ", 0), 0u) << c.SockReplyText;
    EXPECT_EQ(SockGetFile(c, "job/findesikke", local.File("ind.gz").c_str()), -1);
    EXPECT_EQ(std::string(c.SockReplyText).rfind("-ERR", 0), 0u);
    EXPECT_EQ(SockCommand(c, "stat sched"), 0);   // the connection is still in step
}

// Each case arms one fault and runs one transfer. The columns tell what must be left afterwards:
// the local file or none, an open connection or a closed one.
TEST_F(Session, BrokenOrDubiousTransfersFail)
{
    const std::string bytes(3000, 'd');
    server.PutFile("job/skoleud7.gz", bytes);
    SkrivFileBytes(local.File("exp.gz"), bytes);
    const struct {
        const char* what;
        FakeFault fault;
        const char* when;
        long n;
        bool upload;
        bool localKept;   // the partial download is left for the caller
        bool closed;      // the stream's place is lost: the connection is closed
        bool waits;       // the server leaves the transfer unfinished: the time-out ends it
    } cases[] = {
        {"dropped after 0 data bytes", FakeFault::DropAfterOut, "send", 8, false, true, true, false},
        {"dropped inside the data", FakeFault::DropAfterOut, "send", 1500, false, true, true, false},
        {"one byte short", FakeFault::DropAfterOut, "send", 3000 + 8 - 1, false, true, true, false},
        {"announces more than it sends", FakeFault::WrongSize, "send", 10, false, true, true, true},
        {"'+' without a size", FakeFault::NoSize, "send", 0, false, false, true, false},
        {"above the download bound", FakeFault::WrongSize, "send", static_cast<long>(kServerMaxDownload), false, false, true, false},
        {"garbage instead of the size", FakeFault::Garbage, "send", 0, false, true, false, false},
        {"upload cut after 100 bytes", FakeFault::DropAfterIn, "recv", 100, true, true, true, false},
        {"upload not confirmed", FakeFault::DropAfterIn, "recv", 3000, true, true, true, false},
    };
    for (const auto& t : cases) {
        // Some faults end the connection and others do not, so a new logon is made only where the
        // case before needs it.
        if (c.Sock.load() == kNoSock) {
            ASSERT_NE(SockConnect(c, "127.0.0.1"), kNoSock);
            ASSERT_EQ(SockAuth(c, Logon("anna", "hemmelig", "skole")), 0);
        }
        // Every other transfer is answered, however long a busy machine takes to answer it: a
        // short time-out there would take a late answer for none.
        c.TimeoutMs = t.waits ? 500 : 20000;
        server.Inject(t.fault, t.when, t.n);
        // Removed first, so its existence afterwards tells about this transfer alone.
        RemoveFile(local.File("ind.gz"));
        if (t.upload) {
            EXPECT_EQ(SockPutFile(c, local.File("exp.gz").c_str(), "job/skoleind7.gz"), -1) << t.what;
            // Whatever the server kept of a cut upload, it must not be the whole file.
            EXPECT_NE(server.FileBytes("job/skoleind7.gz"), bytes) << t.what;
        } else {
            EXPECT_EQ(SockGetFile(c, "job/skoleud7.gz", local.File("ind.gz").c_str()), -1) << t.what;
            EXPECT_EQ(FileExists(local.File("ind.gz")), t.localKept) << t.what;
        }
        EXPECT_EQ(c.Sock.load() == kNoSock, t.closed) << t.what;
        // A caller that looks at the text and not at the result must not read success there
        // either.
        EXPECT_NE(c.SockReplyText[0], '+') << t.what;
    }
}

// A whole line not starting with '+' gives 1, the same as a refusal, while a bare "+" gives -1, no
// reply at all.
TEST_F(Session, RepliesThatAreNoAnswerNeverCountAsSuccess)
{
    const struct {
        FakeFault fault;
        long n;
        int result;
    } cases[] = {
        {FakeFault::Garbage, 0, 1},
        {FakeFault::BarePlus, 0, -1},
        {FakeFault::LongLine, 300, 0},
    };
    for (const auto& t : cases) {
        server.Inject(t.fault, "stat sched", t.n);
        EXPECT_EQ(SockCommand(c, "stat sched"), t.result);
        if (t.fault == FakeFault::LongLine) { EXPECT_EQ(std::strlen(c.SockReplyText), 255u); }
        if (t.result == -1) break;
    }
    // The reply line of the next command is its own.
    SockQuit(c);
    ASSERT_NE(SockConnect(c, "127.0.0.1"), kNoSock);
    ASSERT_EQ(SockAuth(c, Logon("anna", "hemmelig", "skole")), 0);
    // 300 characters do not fit the reply text; what is cut off must be gone before "stat sched"
    // reads its answer.
    server.Inject(FakeFault::LongLine, "stat queue", 300);
    EXPECT_EQ(SockCommand(c, "stat queue"), 0);
    EXPECT_EQ(SockCommand(c, "stat sched"), 0);
    EXPECT_STREQ(c.SockReplyText, "+OK jobafvikler kører");
}

TEST_F(Session, AStalledServerEndsTheCallWithinTheTimeOut)
{
    c.TimeoutMs = 300;
    server.Inject(FakeFault::Stall, "stat ins");
    EXPECT_EQ(SockCommand(c, "stat ins"), -1);
    EXPECT_NE(std::string(c.SockReplyText).find("intet svar fra serveren"), std::string::npos) << c.SockReplyText;
    // The socket is closed after a time-out, because a reply coming late would otherwise be read
    // as the answer to the next command.
    EXPECT_EQ(c.Sock.load(), kNoSock);
    // Lets the fake out of its stall before the fixture is taken down.
    server.Release();
}

TEST_F(Session, AnInterruptEndsAWaitingCallAtOnce)
{
    // Ten minutes, so that only the interrupt can end the call in reasonable time.
    c.TimeoutMs = 600000;
    server.Inject(FakeFault::Stall, "stat ins");
    std::thread t([&] {
        // Interrupts first when the server has the command, so the call is already under way and
        // not merely about to start.
        server.WaitForLine("stat ins", 1, 10000);
        SockInterrupt(c);
    });
    EXPECT_EQ(SockCommand(c, "stat ins"), -1);
    // The other thread must be finished with the record before this one closes it.
    t.join();
    SockQuit(c);
    EXPECT_EQ(c.Sock.load(), kNoSock);
    server.Release();
}

TEST_F(Session, TheJobQueueAnswersAsTheClientReadsIt)
{
    FakeJob other;
    // Another installation's job, queued before the one of installation 7, so the listing has to
    // show it first.
    other.InsNr = 12;
    other.Seconds = 100;
    other.State = 20;
    server.AddOtherJob(other);
    server.SetJobScript(90, {10, 20});
    server.PutFile("job/skoleind7", "K;J;7;10500;20240801;20250731;0;1;0;0;0;0\n@S+\nA1\nT20240903,36,19,815,900,1.00,0\n");
    EXPECT_EQ(SockCommand(c, "queue"), 0);
    long seconds = 0;
    EXPECT_EQ(std::sscanf(c.SockReplyText, "+OK %ld", &seconds), 1);
    EXPECT_EQ(seconds, 90);
    // Each "stat ins" uses up one state of the script, while "stat queue" only lists; the third
    // question below therefore finds no job.
    for (int want : {10, 20}) {
        ASSERT_EQ(SockCommand(c, "stat ins"), 0);
        long sec = 0, state = 0;
        // Fields read with %* are skipped and not counted, so 2 means that both the seconds and
        // the state were found.
        EXPECT_EQ(std::sscanf(c.SockReplyText, "+OK %*d %*d %*s %*d %*d %*d %*d %*d %*d %ld %ld", &sec, &state), 2);
        EXPECT_EQ(state, want);
        ASSERT_EQ(SockCommand(c, "stat queue"), 0);
        char line[kQueueLineSize];
        std::vector<int> installations;
        // The first reply only opens the listing; its lines follow until one holding a single ".".
        // They must be read to that end, or the next command would get one of them as its reply.
        while (SockReadLine(c, sizeof line, line) == 0 && std::strcmp(line, ".") != 0) {
            int ins = 0;
            long s = 0, st = 0;
            ASSERT_EQ(std::sscanf(line, "%*d %d %*s %*d %*d %*d %*d %*d %*d %ld %ld", &ins, &s, &st), 3) << line;
            installations.push_back(ins);
        }
        EXPECT_EQ(installations, (std::vector<int>{12, 7}));
    }
    // The finished job has swapped its files: the export is gone and the answer lies in its place.
    EXPECT_EQ(SockCommand(c, "stat ins"), 1);   // the job ran
    EXPECT_TRUE(server.HasFile("job/skoleud7"));
    EXPECT_FALSE(server.HasFile("job/skoleind7"));
    const std::string answer = server.FileBytes("job/skoleud7");
    // The dates come from the export's first line: 20240801 appears twice, then 20250731.
    EXPECT_EQ(answer.substr(0, answer.find('\n')), "O;20240801;20240801;20250731;0;0;N;0;0");
    // The export's T line for 20240903 comes back with the year 2024, the 36 and 19 unchanged and
    // the times 815 and 900.
    EXPECT_NE(answer.find("@S+\n2024,36,19,0,815,900,900000,"), std::string::npos) << answer;
    EXPECT_EQ(SockCommand(c, "done"), 0);
    EXPECT_FALSE(server.HasFile("job/skoleud7"));
    EXPECT_EQ(server.Queued(), 1);
}

TEST_F(Session, ZipUnzipAndDelWorkOnTheStore)
{
    server.PutFile("job/skoleud7", "svar\n");
    EXPECT_EQ(SockCommandArg(c, "job/skoleud7", "zip"), 0);
    EXPECT_TRUE(server.HasFile("job/skoleud7.gz"));
    EXPECT_EQ(SockCommandArg(c, "job/skoleud7", "unzip"), 0);
    EXPECT_EQ(server.FileBytes("job/skoleud7"), "svar\n");
    EXPECT_EQ(SockCommandArg(c, "job/skoleud7", "del"), 0);
    // The second delete finds nothing: the server refuses it with 1, and the connection goes on.
    EXPECT_EQ(SockCommandArg(c, "job/skoleud7", "del"), 1);
    // A path leading out of the store is refused by the server, not by the client, hence 1 and not
    // -1.
    EXPECT_EQ(SockCommandArg(c, "../udenfor", "del"), 1);
}

TEST(ServerSettings, PortAndTimeOutComeFromTheSettings)
{
    TempDir data;
    // Puts the global path back when the test ends, also after a failure.
    const StateScope<gIniFil> saved;
    gIniFil = data.File("karv.ini");
    const struct {
        // Null stands for a setting that is not there.
        const char* port;
        const char* seconds;
        int wantPort;   // 0: the services entry or the default
        int wantMs;
    } cases[] = {
        {nullptr, nullptr, 0, 60000},
        {"4711", "5", 4711, 5000},
        {"0", "0", 0, 60000},
        {"70000", "-3", 0, 60000},
        {"960", "999999", 960, 3600000},
    };
    // The machine may have a services entry for the name, so the expected port is looked up the
    // same way and not written as a fixed number.
    const int fallback = NetServicePort("karv", "tcp") > 0 ? NetServicePort("karv", "tcp") : kServerDefaultPort;
    for (const auto& t : cases) {
        IniWriteString("kontakt", "serverport", t.port, gIniFil);
        // Seconds in the settings, milliseconds in the result: 5 gives 5000, zero or less gives
        // the default 60000, and 999999 is cut to one hour.
        IniWriteString("kontakt", "svartid", t.seconds, gIniFil);
        // 0 and 70000 are no valid ports, so both fall back as if nothing had been set.
        EXPECT_EQ(ServerPort(), t.wantPort ? t.wantPort : fallback) << (t.port ? t.port : "-");
        EXPECT_EQ(ServerReplyTimeoutMs(), t.wantMs) << (t.seconds ? t.seconds : "-");
    }
    EXPECT_TRUE(IsProtectedSettingKey("kontakt", "serverport"));
}

TEST_F(Session, ATransferCutAtAnyByteNeverCountsAsDone)
{
    const std::string bytes = "en lille fil\nmed to linjer\n";
    server.PutFile("job/skoleud7.gz", bytes);
    SkrivFileBytes(local.File("exp.gz"), bytes);
    // The file has 27 bytes, so the reply is "+OK 27" and a line end, 8 bytes.
    const std::string reply = "+OK " + std::to_string(bytes.size()) + "\r\n";
    // Download: cut after each byte of the reply and the data; upload: after each data byte
    // and before the confirmation.
    for (const bool upload : {false, true}) {
        // A download sends 8 + 27 = 35 bytes and is cut after 0 to 34 of them, since 35 would be
        // complete. An upload is cut after 0 to 27: with 27 all the data has arrived, but the
        // confirmation is still missing.
        const long last = upload ? static_cast<long>(bytes.size()) : static_cast<long>(reply.size() + bytes.size()) - 1;
        for (long n = 0; n <= last; ++n) {
            if (c.Sock.load() == kNoSock) {
                ASSERT_NE(SockConnect(c, "127.0.0.1"), kNoSock);
                ASSERT_EQ(SockAuth(c, Logon("anna", "hemmelig", "skole")), 0);
            }
            server.Inject(upload ? FakeFault::DropAfterIn : FakeFault::DropAfterOut, upload ? "recv" : "send", n);
            if (upload) {
                EXPECT_EQ(SockPutFile(c, local.File("exp.gz").c_str(), "job/skoleind7.gz"), -1) << n;
                // Even with all its bytes received, an unconfirmed upload must not appear as a
                // file on the server.
                EXPECT_FALSE(server.HasFile("job/skoleind7.gz")) << n;
            } else {
                EXPECT_EQ(SockGetFile(c, "job/skoleud7.gz", local.File("ind.gz").c_str()), -1) << n;
            }
            // Each cut has to close the connection, so each round starts with a new logon.
            EXPECT_EQ(c.Sock.load(), kNoSock) << n;
        }
    }
    ASSERT_NE(SockConnect(c, "127.0.0.1"), kNoSock);
    ASSERT_EQ(SockAuth(c, Logon("anna", "hemmelig", "skole")), 0);
    EXPECT_EQ(SockPutFile(c, local.File("exp.gz").c_str(), "job/skoleind7.gz"), 0);
    // Of the many uploads tried, only the one that came through is counted.
    EXPECT_EQ(server.Uploads("job/skoleind7.gz"), 1);
    EXPECT_EQ(SockGetFile(c, "job/skoleud7.gz", local.File("ind.gz").c_str()), 0);
    EXPECT_EQ(LaesFileBytes(local.File("ind.gz")), bytes);
}

TEST_F(Session, TheTimetablerJobRunsThroughItsOwnCommands)
{
    server.SetAutoScript("{\"svar\": 1}\n", {10, 20});
    EXPECT_EQ(SockCommand(c, "queue autojob"), 1);   // nothing uploaded yet
    server.PutFile("job/skoleautoind7", "{}\n");
    EXPECT_EQ(SockCommand(c, "queue autojob"), 0);
    for (long want : {10L, 20L}) {
        ASSERT_EQ(SockCommand(c, "stat autojob"), 0);
        long state = 0;
        // The reply has fewer fields than that of "stat ins": the state follows directly after
        // three skipped ones.
        EXPECT_EQ(std::sscanf(c.SockReplyText, "+OK %*d %*d %*s %ld", &state), 1);
        EXPECT_EQ(state, want);
    }
    // The two kinds of job are kept apart: the timetabler's must not show up as an export job.
    EXPECT_EQ(SockCommand(c, "stat ins"), 1);   // no export job of this installation
    // Both states are used up, so the job is gone and its answer can be read under a name of its
    // own.
    EXPECT_EQ(SockCommand(c, "stat autojob"), 1);
    EXPECT_EQ(server.FileBytes("job/skoleautoud7"), "{\"svar\": 1}\n");
    // The client's receipt: the server removes the answer, so it is not fetched a second time.
    EXPECT_EQ(SockCommand(c, "done autojob"), 0);
    EXPECT_FALSE(server.HasFile("job/skoleautoud7"));
}
