// The client side of the central server's line protocol.
//
// The client sends one command line ("text\r\n"), the server answers with one reply line
// whose first character '+' means success; file contents travel as raw bytes between a
// command and its final reply. A connection starts with the server's greeting, which holds
// the challenge "<hex>" for the logon, and the logon sends the password scrambled with a
// keystream seeded by that challenge.
//
// Everything a connection needs is in its ServerConn record (socket, last reply line,
// challenge, generator, time-out), so several connections, and a client and a fake server,
// can live in one process. One record is used by one thread at a time; SockInterrupt may be
// called from another thread to end a call that waits.
//
// Results of the calls: 0 success; 1 the server refused (its line is in SockReplyText); -1 a
// transport error or a local refusal (an explanatory text is in SockReplyText). A receive
// that waits longer than the record's time-out is a transport error and closes the socket, as
// does every failure after which the stream's position is unknown; Sock is then kNoSock.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>

#include "platform/sockets.h"

// The scrambling generator's constants, shared with the server: state := state * multiplier
// + addend (mod 2^32).
constexpr uint32_t kScrambleMultiplier = 1664525u;
constexpr uint32_t kScrambleAddend = 1013904223u;

// The reply buffer and the buffer of the queue listing's lines (bytes, with the terminator).
constexpr size_t kSockReplySize = 256;
constexpr size_t kQueueLineSize = 260;
// The bytes taken from the socket in one receive while reading reply lines.
constexpr size_t kSockRecvBufSize = 4096;
// Passwords longer than this cannot be scrambled (twice the padded length must stay below
// the reply buffer's 256).
constexpr size_t kScrambleMaxPassword = 124;

// The port when neither the setting [kontakt] serverport nor the services entry names one.
constexpr int kServerDefaultPort = 960;
// The receive time-out when [kontakt] svartid (seconds) names none; values are clamped to
// 1..kServerMaxTimeoutSec.
constexpr int kServerDefaultTimeoutSec = 60;
constexpr int kServerMaxTimeoutSec = 3600;
// Downloads announced above this size are refused before a byte is written.
constexpr uint64_t kServerMaxDownload = 256ull * 1024 * 1024;

// The keystream generator.
struct ScrambleGen {
    uint32_t State = 0;
};

// The logon data of one connection.
struct ServerLogonRec {
    char Server[65];       // address: dotted IPv4 or host name
    char Bruger[33];       // user name
    char Password[33];     // held in memory only
    char Database[33];
    char LogonType;        // 'u' or 'o'
    char Edition;          // 'S' central edition, 'I' an installation
    int8_t InsNr;          // installation number
};

// What "stat file" tells of a file on the server (times in seconds since 1970).
struct StatRecord {
    long Mode;
    long Size;
    long ATime;
    long MTime;
    long CTime;
};

// One connection to a server.
struct ServerConn {
    std::atomic<NetSock> Sock{kNoSock};
    std::atomic<bool> Interrupted{false};      // SockInterrupt was called (cleared by SockConnect)
    std::mutex Guard;                           // closing against SockInterrupt
    char SockReplyText[kSockReplySize] = {};   // the last reply line, or the last local error
    uint32_t Challenge = 0;                     // from the last greeting
    ScrambleGen Gen;
    // The receive time-out; 0: [kontakt] svartid, taken by SockConnect.
    int TimeoutMs = 0;
    // The port to connect to; 0: ServerPort(), taken by SockConnect.
    int Port = 0;
    bool NetStarted = false;   // SockConnect started the socket library
    // Received and not yet taken: a reply line is read in blocks, and what came after its line
    // feed (the next line, a file's first bytes) waits here for the next read. Emptied when
    // the socket is dropped.
    char RecvBuf[kSockRecvBufSize];
    size_t RecvPos = 0;
    size_t RecvEnd = 0;
};

// The port of the central server: [kontakt] serverport when above 0, else the services
// entry "karv"/"tcp", else kServerDefaultPort.
int ServerPort();
// The receive time-out from [kontakt] svartid in milliseconds.
int ServerReplyTimeoutMs();

// --- the scramble ----------------------------------------------------------------------------

void SeedScramble(ScrambleGen* gen, uint32_t challenge);
// One step of the generator; the new state.
uint32_t NextScramble(ScrambleGen* gen);
// n keystream bytes: before byte i with i a multiple of 4 the generator steps; byte i is byte
// i mod 4 of the state, least significant first.
void FillKeyStream(ScrambleGen* gen, uint8_t* out, size_t n);
// The password zero-padded to a multiple of 4, XORed with the keystream and written as
// lower-case hex digits into out (zero-terminated; out holds kSockReplySize bytes). False,
// with out empty, when the password is longer than kScrambleMaxPassword.
bool ScramblePassword(ScrambleGen* gen, const char* password, char* out, size_t outSize);

// --- lines and bytes ---------------------------------------------------------------------------

// Sends all of the buffer (continuing after partial sends); the count sent.
long SockSendN(ServerConn& c, const void* data, size_t size);
// Receives exactly size bytes unless the connection ends, fails or times out; the count
// received (the buffer is cleared first). Bytes a line read took beyond its line feed come first.
long SockRecvN(ServerConn& c, void* buffer, size_t size);
// Sends the text and then "\r\n"; 0 when both went out whole, -1 otherwise. A text holding a
// line feed or carriage return is refused before anything is sent.
int SockWriteLine(ServerConn& c, const char* text);
// Reads one line into buffer (size bytes with the terminator): up to the line feed, the rest
// of a longer line is read and dropped; trailing characters with codes 0..32 are cut. 0 when
// at least two characters remain, -1 otherwise ("+" alone, an empty line, a failed read, a
// line the connection ended before its line feed).
int SockReadLine(ServerConn& c, size_t size, char* buffer);
// The IPv4 address of a server name (dotted, or the first of a look-up); false when unknown.
bool ResolveHost(const char* server, uint32_t* address, int* error);

// --- the commands ------------------------------------------------------------------------------

// Connects and reads the greeting's challenge; the socket, or kNoSock (c.Sock kNoSock).
NetSock SockConnect(ServerConn& c, const char* server);
// Logs on with the record's data: 0 logged on, 1 refused, -1 transport error, a password that
// cannot be scrambled, or a user or database name that cannot be sent (a blank or a control
// character in it).
int SockAuth(ServerConn& c, const ServerLogonRec& logon);
// Sends a command line and reads the reply into SockReplyText.
int SockCommand(ServerConn& c, const char* command);
// SockCommand of "word argument".
int SockCommandArg(ServerConn& c, const char* argument, const char* word);
// "stat file name": on 0 the record is filled; otherwise it stays zeroed.
int SockStatFile(ServerConn& c, StatRecord* stat, const char* remote);
// Uploads a local file as the remote name: 0 when the server confirmed it, else -1.
int SockPutFile(ServerConn& c, const char* local, const char* remote);
// Downloads the remote file to the local path: 0 when all announced bytes were written, else
// -1. A partly written file is left for the caller, except after a reply without a readable
// size or with a size above kServerMaxDownload, where the file is deleted and the connection
// closed.
int SockGetFile(ServerConn& c, const char* remote, const char* local);
// Sends "quit", reads one line, closes the socket; c.Sock becomes kNoSock.
void SockQuit(ServerConn& c);
// From another thread: ends the connection's waiting call at once (its result is a transport
// error); the owner still calls SockQuit or closes.
void SockInterrupt(ServerConn& c);
// Closes the socket without a word (after a transport failure); c.Sock becomes kNoSock.
void SockDrop(ServerConn& c);

// Whether a user or database name can stand as one field of a command line (no blank or
// control character).
bool SockFieldOk(const char* text);
