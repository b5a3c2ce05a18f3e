/*
 * Speaks a request and reply protocol over one socket, line by line, with raw file bytes in
 * between. SockConnect opens the socket and keeps the number from the greeting, which SockAuth
 * then uses to seed the password scramble, so it has to run first. Commands pass through
 * SockCommand, which pairs SockWriteLine with SockReadLine; file transfers add SockSendN or
 * SockRecvN after it. Line reads and byte reads share the record's receive buffer, so neither
 * loses bytes the other fetched. Failures that leave the stream at an unknown place end in
 * SockDrop, while SockReplyText keeps the explanation.
 */
#include "exchange/serverproto.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdarg>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/files.h"
#include "store/settingkeys.h"

namespace {

// Receives are waited for in slices, so SockInterrupt is seen within one slice even where
// shutting a socket down does not wake a waiting call.
constexpr int kSliceMs = 200;
// Bytes of an over-long reply line read and dropped before the stream counts as broken.
constexpr size_t kMaxDroppedLine = 64 * 1024;
// The wait for the reply to "quit", whose text is not used.
constexpr int kQuitWaitMs = 2000;

void SetText(ServerConn& c, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void SetText(ServerConn& c, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(c.SockReplyText, sizeof c.SockReplyText, fmt, ap);
    va_end(ap);
}

// Overwrites memory that held a secret, in a way the compiler keeps.
void Wipe(void* p, size_t n)
{
    volatile unsigned char* v = static_cast<volatile unsigned char*>(p);
    while (n--) *v++ = 0;
}

int TimeoutOf(const ServerConn& c) { return c.TimeoutMs > 0 ? c.TimeoutMs : ServerReplyTimeoutMs(); }

void TimedOut(ServerConn& c)
{
    // Rounds up to whole seconds, so 1500 ms is shown as 2, and 200 ms as 1 rather than 0.
    SetText(c, "-ERR intet svar fra serveren i %d sek.", (TimeoutOf(c) + 999) / 1000);
    SockDrop(c);
}

void Broken(ServerConn& c)
{
    SetText(c, "-ERR forbindelsen til serveren er afbrudt");
    SockDrop(c);
}

// One receive within the record's time-out: the count, kNetClosed, kNetError or kNetTimeout.
long RecvSome(ServerConn& c, void* buffer, size_t size, int timeoutMs)
{
    // A fixed end point, so that the slices together stay within timeoutMs: with 500 ms they are
    // about 200, 200 and 100.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const NetSock s = c.Sock.load();
        if (s == kNoSock || c.Interrupted) return kNetError;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
        if (left <= 0) return kNetTimeout;
        const long n = NetRecv(s, buffer, size, static_cast<int>(std::min<long long>(left, kSliceMs)));
        // An empty slice goes round again. Once the flag is set, even bytes that did arrive are
        // reported as an error, so an interrupted call cannot look like a success.
        if (n != kNetTimeout) return c.Interrupted ? kNetError : n;
    }
}

// Up to size bytes: those a line read left in the record's buffer, else one receive.
long TakeSome(ServerConn& c, void* buffer, size_t size, int timeoutMs)
{
    if (c.RecvPos == c.RecvEnd) return RecvSome(c, buffer, size, timeoutMs);
    if (c.Sock.load() == kNoSock || c.Interrupted) return kNetError;
    const size_t n = std::min(size, c.RecvEnd - c.RecvPos);
    std::memcpy(buffer, c.RecvBuf + c.RecvPos, n);
    c.RecvPos += n;
    return static_cast<long>(n);
}

// The transport result of a failed receive, made known: a time-out or a broken stream closes
// the connection.
void ReceiveFailed(ServerConn& c, long n)
{
    if (n == kNetTimeout) TimedOut(c);
    else Broken(c);
}

bool IsHex(char ch) { return std::isxdigit(static_cast<unsigned char>(ch)) != 0; }

// The challenge of a greeting: '<' followed by a hexadecimal number (blanks before it are
// allowed, as "%lx" allows them); its lowest 32 bits.
bool GreetingChallenge(const char* line, uint32_t* challenge)
{
    const char* p = std::strchr(line, '<');
    if (!p) return false;
    ++p;
    while (*p == ' ' || *p == '\t') ++p;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && IsHex(p[2])) p += 2;
    if (!IsHex(*p)) return false;
    uint32_t v = 0;
    // Digits shift in from the right and overflow drops the highest ones: "<1f>" gives 31, and
    // "<123456789>" gives 0x23456789. The loop stops at the first other character, so no closing
    // '>' is demanded.
    for (; IsHex(*p); ++p) v = v * 16 + static_cast<uint32_t>(std::isdigit(static_cast<unsigned char>(*p)) ? *p - '0' : (std::tolower(static_cast<unsigned char>(*p)) - 'a' + 10));
    *challenge = v;
    return true;
}

// The size of a "+OK <size>" reply; false when no number follows.
bool ReplySize(const char* line, uint64_t* size)
{
    if (std::strncmp(line, "+OK", 3) != 0) return false;
    const char* p = line + 3;
    if (*p != ' ' && *p != '\t') return false;
    while (*p == ' ' || *p == '\t') ++p;
    if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
    uint64_t v = 0;
    for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
        if (v > (UINT64_MAX - 9) / 10) return false;
        v = v * 10 + static_cast<uint64_t>(*p - '0');
    }
    // The number must end at a blank or at the end of the line, so "+OK 12x" is refused rather
    // than read as 12.
    if (*p != '\0' && *p != ' ' && *p != '\t') return false;
    *size = v;
    return true;
}

}  // namespace

int ServerPort()
{
    const int setting = SettingInt("kontakt", "serverport");
    if (setting > 0 && setting < 65536) return setting;
    const int service = NetServicePort("karv", "tcp");
    return service > 0 ? service : kServerDefaultPort;
}

int ServerReplyTimeoutMs()
{
    int sec = SettingInt("kontakt", "svartid");
    if (sec <= 0) sec = kServerDefaultTimeoutSec;
    // Clamped while still in seconds, which keeps the product at 3,600,000 or less and so within
    // an int; a setting of 5000 gives 3600 seconds.
    return std::min(sec, kServerMaxTimeoutSec) * 1000;
}

// --- the scramble ----------------------------------------------------------------------------

void SeedScramble(ScrambleGen* gen, uint32_t challenge) { gen->State = challenge; }

uint32_t NextScramble(ScrambleGen* gen)
{
    // Unsigned 32-bit arithmetic wraps by definition, which supplies the mod 2^32. From state 0
    // the first step gives 1013904223, or 0x3C6EF35F.
    gen->State = gen->State * kScrambleMultiplier + kScrambleAddend;
    return gen->State;
}

void FillKeyStream(ScrambleGen* gen, uint8_t* out, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        // Each call begins with a fresh step, so unused bytes of a state are not carried over:
        // filling 6 bytes and then 2 differs from filling 8 at once. State 0x3C6EF35F yields 5f,
        // f3, 6e, 3c.
        if (i % 4 == 0) NextScramble(gen);
        out[i] = static_cast<uint8_t>(gen->State >> (8 * (i % 4)));
    }
}

bool ScramblePassword(ScrambleGen* gen, const char* password, char* out, size_t outSize)
{
    static const char kDigits[] = "0123456789abcdef";
    if (outSize) out[0] = '\0';
    const size_t len = password ? std::strlen(password) : 0;
    // Rounds up to a multiple of 4: length 4 stays 4, length 5 gives (4 & ~3) + 4 = 8. Length 0 is
    // handled apart, because len - 1 would wrap.
    const size_t padded = len ? ((len - 1) & ~static_cast<size_t>(3)) + 4 : 0;
    // Length 124 needs 248 digits and passes; 125 pads to 128, needs 256 digits and is refused.
    // The test comes before the copy, so plain and key cannot overflow.
    if (2 * padded >= kSockReplySize || 2 * padded + 1 > outSize) return false;
    uint8_t plain[kSockReplySize] = {};
    uint8_t key[kSockReplySize] = {};
    if (len) std::memcpy(plain, password, len);
    FillKeyStream(gen, key, padded);
    for (size_t i = 0; i < padded; ++i) {
        const uint8_t b = static_cast<uint8_t>(plain[i] ^ key[i]);
        out[2 * i] = kDigits[b >> 4];
        out[2 * i + 1] = kDigits[b & 15];
    }
    out[2 * padded] = '\0';
    Wipe(plain, sizeof plain);
    Wipe(key, sizeof key);
    return true;
}

// --- lines and bytes ---------------------------------------------------------------------------

long SockSendN(ServerConn& c, const void* data, size_t size)
{
    const char* p = static_cast<const char*>(data);
    size_t sent = 0;
    // One deadline covers the whole buffer, however many partial sends it takes.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutOf(c));
    while (sent < size) {
        const NetSock s = c.Sock.load();
        if (s == kNoSock || c.Interrupted) break;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
        if (left <= 0) {
            TimedOut(c);
            break;
        }
        const long n = NetSend(s, p + sent, size - sent, static_cast<int>(std::min<long long>(left, kSliceMs)));
        if (n == kNetError) break;
        if (n > 0) sent += static_cast<size_t>(n);
    }
    return static_cast<long>(sent);
}

long SockRecvN(ServerConn& c, void* buffer, size_t size)
{
    std::memset(buffer, 0, size);
    char* p = static_cast<char*>(buffer);
    size_t got = 0;
    while (got < size) {
        // Each receive gets a fresh time-out, so a slow transfer goes on as long as some bytes
        // arrive within each one.
        const long n = TakeSome(c, p + got, size - got, TimeoutOf(c));
        if (n <= 0) {
            ReceiveFailed(c, n);
            break;
        }
        got += static_cast<size_t>(n);
    }
    return static_cast<long>(got);
}

int SockWriteLine(ServerConn& c, const char* text)
{
    // A line break inside the text would end the command early and turn the rest into a second
    // one. The refusal leaves the connection open, since nothing was sent.
    if (std::strpbrk(text, "\r\n")) {
        SetText(c, "-ERR ugyldig kommandolinje");
        return -1;
    }
    const size_t len = std::strlen(text);
    if (SockSendN(c, text, len) != static_cast<long>(len) || SockSendN(c, "\r\n", 2) != 2) {
        // After a time-out the socket is already gone and its text must stay; otherwise part of a
        // line may be out, so the connection is closed here.
        if (c.Sock.load() != kNoSock) Broken(c);
        return -1;
    }
    return 0;
}

int SockReadLine(ServerConn& c, size_t size, char* buffer)
{
    std::memset(buffer, 0, size);
    size_t stored = 0, dropped = 0;
    const int timeout = TimeoutOf(c);
    for (bool end = false; !end;) {
        if (c.RecvPos == c.RecvEnd || c.Interrupted) {
            const long n = c.Interrupted ? kNetError : RecvSome(c, c.RecvBuf, sizeof c.RecvBuf, timeout);
            if (n <= 0) {
                // A line the connection ended before its line feed is no reply: cut short, "+OK 12"
                // of "+OK 1234" would read as a different answer.
                std::memset(buffer, 0, size);
                // Must follow the clearing above: callers pass SockReplyText as the buffer, and
                // this call writes its explanation there.
                ReceiveFailed(c, n);
                return -1;
            }
            c.RecvPos = 0;
            c.RecvEnd = static_cast<size_t>(n);
        }
        // The bytes up to the line feed; those after it stay for the next read.
        const char* from = c.RecvBuf + c.RecvPos;
        const char* lf = static_cast<const char*>(std::memchr(from, '\n', c.RecvEnd - c.RecvPos));
        const size_t take = lf ? static_cast<size_t>(lf - from) : c.RecvEnd - c.RecvPos;
        c.RecvPos += take + (lf ? 1 : 0);
        end = lf != nullptr;
        // Leaves room for the terminator: with size 256, a line of 300 characters stores 255 and
        // counts 45 as dropped. Reading still goes on to the line feed, so that the next read
        // begins at a new line.
        const size_t keep = std::min(take, size > stored + 1 ? size - 1 - stored : 0);
        std::memcpy(buffer + stored, from, keep);
        stored += keep;
        dropped += take - keep;
        if (dropped > kMaxDroppedLine) {
            std::memset(buffer, 0, size);
            Broken(c);
            return -1;
        }
    }
    while (stored > 0 && static_cast<unsigned char>(buffer[stored - 1]) <= 32) buffer[--stored] = '\0';
    return stored >= 2 ? 0 : -1;
}

bool ResolveHost(const char* server, uint32_t* address, int* error) { return NetResolve(server, address, error); }

// --- the commands ------------------------------------------------------------------------------

NetSock SockConnect(ServerConn& c, const char* server)
{
    SockDrop(c);
    c.Interrupted = false;
    c.SockReplyText[0] = '\0';
    if (!NetStartup()) {
        SetText(c, "WSAStartup() fejlede.\n");
        return kNoSock;
    }
    // Set at once, so that SockDrop on a later failure balances NetStartup with one NetCleanup.
    c.NetStarted = true;
    uint32_t address = 0;
    int error = 0;
    if (!ResolveHost(server, &address, &error)) {
        SetText(c, "%s: værten findes ikke (h_errno=%d)\n", server, error);
        SockDrop(c);
        return kNoSock;
    }
    const NetSock s = NetOpen(&error);
    if (s == kNoSock) {
        SetText(c, "socket: %s", NetErrorText(error).c_str());
        SockDrop(c);
        return kNoSock;
    }
    {
        // The socket is published before the connect, so SockInterrupt can shut it down during
        // that wait. The lock ends with this block, because SockDrop below takes the same mutex,
        // which is not recursive.
        std::lock_guard<std::mutex> lock(c.Guard);
        c.Sock = s;
    }
    const int port = c.Port > 0 ? c.Port : ServerPort();
    const long r = NetConnect(s, address, port, TimeoutOf(c), &error);
    if (r != 1) {
        if (r == kNetTimeout) SetText(c, "connect: intet svar fra %s i %d sek.", server, (TimeoutOf(c) + 999) / 1000);
        else SetText(c, "connect: %s", NetErrorText(error).c_str());
        SockDrop(c);
        return kNoSock;
    }
    uint32_t challenge = 0;
    if (SockReadLine(c, sizeof c.SockReplyText, c.SockReplyText) != 0 ||
        !GreetingChallenge(c.SockReplyText, &challenge)) {
        SockDrop(c);
        return kNoSock;
    }
    c.Challenge = challenge;
    // The challenge goes no further than the record: no status text shows the greeting.
    std::memset(c.SockReplyText, 0, sizeof c.SockReplyText);
    return s;
}

bool SockFieldOk(const char* text)
{
    for (const char* p = text; *p; ++p)
        if (static_cast<unsigned char>(*p) <= 32 || *p == 127) return false;
    return true;
}

int SockAuth(ServerConn& c, const ServerLogonRec& logon)
{
    if (!SockFieldOk(logon.Bruger) || !SockFieldOk(logon.Database) ||
        static_cast<unsigned char>(logon.LogonType) <= 32 || static_cast<unsigned char>(logon.Edition) <= 32) {
        SetText(c, "Brugernavn eller database indeholder mellemrum eller styretegn");
        return -1;
    }
    // Seeded anew for each attempt, so a second logon on the same connection repeats the keystream
    // rather than continuing it.
    SeedScramble(&c.Gen, c.Challenge);
    char scrambled[kSockReplySize];
    if (!ScramblePassword(&c.Gen, logon.Password, scrambled, sizeof scrambled)) {
        SetText(c, "-ERR password er for langt");
        return -1;
    }
    // Room for at most 248 digits, two names of up to 32 characters and the fixed parts, so
    // snprintf does not cut the line.
    char line[2 * kSockReplySize + 128];
    std::snprintf(line, sizeof line, "auth %c %s %s %s %c %d", logon.LogonType, logon.Bruger, scrambled,
                  logon.Database, logon.Edition, static_cast<int>(logon.InsNr));
    const int r = SockCommand(c, line);
    Wipe(line, sizeof line);
    Wipe(scrambled, sizeof scrambled);
    return r;
}

int SockCommand(ServerConn& c, const char* command)
{
    if (c.Sock.load() == kNoSock) {
        SetText(c, "-ERR ingen forbindelse til serveren");
        return -1;
    }
    if (SockWriteLine(c, command) != 0) return -1;
    if (SockReadLine(c, sizeof c.SockReplyText, c.SockReplyText) != 0) return -1;
    return c.SockReplyText[0] == '+' ? 0 : 1;
}

int SockCommandArg(ServerConn& c, const char* argument, const char* word)
{
    const std::string line = std::string(word) + " " + argument;
    return SockCommand(c, line.c_str());
}

int SockStatFile(ServerConn& c, StatRecord* stat, const char* remote)
{
    std::memset(stat, 0, sizeof *stat);
    const int r = SockCommandArg(c, remote, "stat file");
    if (r != 0) return r;
    // Parsed into a local record first, so a reply with, say, three of the five numbers leaves
    // *stat zeroed. The word skipped by %*s does not add to the count of 5.
    StatRecord s{};
    if (std::sscanf(c.SockReplyText, "+OK %*s %ld %ld %ld %ld %ld", &s.Mode, &s.Size, &s.ATime, &s.MTime, &s.CTime) != 5 ||
        s.Size < 0)
        return -1;   // a '+' without the file's facts says nothing about the file
    *stat = s;
    return 0;
}

int SockPutFile(ServerConn& c, const char* local, const char* remote)
{
    const int64_t size = FileSize(local);
    FILE* f = size >= 0 && size <= INT32_MAX ? OpenFile(local, "rb") : nullptr;
    if (!f) {
        SetText(c, "-ERR %s: %s", local, std::strerror(size < 0 ? ENOENT : (errno ? errno : EFBIG)));
        return -1;
    }
    char line[1100];
    std::snprintf(line, sizeof line, "recv %s %d", remote, static_cast<int>(size));
    if (SockCommand(c, line) != 0) {
        std::fclose(f);
        return -1;
    }
    char block[1024];
    int64_t sent = 0;
    bool whole = false;
    for (;;) {
        const size_t n = std::fread(block, 1, sizeof block, f);
        if (n > 0) {
            if (SockSendN(c, block, n) != static_cast<long>(n)) break;
            sent += static_cast<int64_t>(n);
        }
        // A short read means end of file or an error. A file of exactly 2048 bytes takes a third
        // read, which returns 0 and sets the end flag.
        if (n < sizeof block) {
            whole = std::feof(f) && !std::ferror(f);
            break;
        }
    }
    std::fclose(f);
    if (!whole || sent != size) {
        // The server waits for bytes that will not come, or took more than announced.
        SetText(c, "-ERR overf°rsel af fil fejlede");
        SockDrop(c);
        return -1;
    }
    // This second reply, after the bytes, decides the result; the first merely allowed the
    // sending.
    if (SockReadLine(c, sizeof c.SockReplyText, c.SockReplyText) != 0) return -1;
    return c.SockReplyText[0] == '+' ? 0 : -1;
}

int SockGetFile(ServerConn& c, const char* remote, const char* local)
{
    FILE* f = OpenFile(local, "wb");
    if (!f) {
        SetText(c, "-ERR %s: %s", local, std::strerror(errno));
        return -1;
    }
    if (SockCommandArg(c, remote, "send") != 0) {
        std::fclose(f);
        return -1;
    }
    uint64_t size = 0;
    if (!ReplySize(c.SockReplyText, &size) || size > kServerMaxDownload) {
        // Bytes of unknown count may follow: the stream cannot be used again.
        if (ReplySize(c.SockReplyText, &size))
            SetText(c, "-ERR filen %s er for stor (%" PRIu64 " byte)", remote, size);
        else
            SetText(c, "-ERR ingen filstørrelse fra serveren for %s", remote);
        std::fclose(f);
        RemoveFile(local);
        SockDrop(c);
        return -1;
    }
    char block[1024];
    uint64_t got = 0;
    bool ok = true;
    while (got < size) {
        // Asks for no more than the announced size, as what follows belongs to the next reply:
        // 2500 bytes come as 1024, 1024 and 452.
        const size_t want = static_cast<size_t>(std::min<uint64_t>(sizeof block, size - got));
        const long n = SockRecvN(c, block, want);
        if (n > 0 && std::fwrite(block, 1, static_cast<size_t>(n), f) != static_cast<size_t>(n)) {
            SetText(c, "-ERR %s: %s", local, std::strerror(errno));
            ok = false;
            break;
        }
        if (n != static_cast<long>(want)) {
            ok = false;
            break;
        }
        got += want;
    }
    // fclose runs in either case and can report a write that was still buffered; the ok test keeps
    // the text of an earlier error.
    if (std::fclose(f) != 0 && ok) {
        SetText(c, "-ERR %s: %s", local, std::strerror(errno));
        ok = false;
    }
    // After a local write error the remaining file bytes would be read as replies, so the
    // connection cannot go on.
    if (!ok) SockDrop(c);
    return ok ? 0 : -1;
}

void SockQuit(ServerConn& c)
{
    if (c.Sock.load() != kNoSock && !c.Interrupted) {
        // The reply to "quit" says nothing: the last reply stays the text to show.
        char kept[kSockReplySize];
        std::memcpy(kept, c.SockReplyText, sizeof kept);
        const int timeout = c.TimeoutMs;
        // A time-out of 60000 ms becomes 2000, while 500 stays 500. The field is put back
        // afterwards, so a 0 there still means the setting.
        c.TimeoutMs = std::min(TimeoutOf(c), kQuitWaitMs);
        char reply[kSockReplySize];
        if (SockWriteLine(c, "quit") == 0) SockReadLine(c, sizeof reply, reply);
        c.TimeoutMs = timeout;
        std::memcpy(c.SockReplyText, kept, sizeof kept);
    }
    SockDrop(c);
}

void SockInterrupt(ServerConn& c)
{
    // Under the lock SockDrop cannot close the socket between the load and the shutdown, when the
    // system might already have given its number to another connection.
    std::lock_guard<std::mutex> lock(c.Guard);
    c.Interrupted = true;
    NetShutdown(c.Sock.load());
}

void SockDrop(ServerConn& c)
{
    std::lock_guard<std::mutex> lock(c.Guard);
    const NetSock s = c.Sock.exchange(kNoSock);
    NetClose(s);
    c.RecvPos = c.RecvEnd = 0;
    if (c.NetStarted) {
        c.NetStarted = false;
        NetCleanup();
    }
}
