// The program's TCP sockets on Windows (Winsock).
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>

#include <cstring>

#include "platform/sockets.h"
#include "platform/system.h"

namespace {

// Converts the portable socket type back to Winsock's own for the calls below.
SOCKET Raw(NetSock s) { return static_cast<SOCKET>(s); }

// Waits until the socket can be read (write: connected); 1 ready, 0 time-out, -1 failure.
int WaitFor(NetSock s, bool write, int timeoutMs)
{
    // Winsock reports a failed connection attempt in the third set, not in the write set; without
    // it a refused connect would look like a time-out.
    fd_set ready, failed;
    FD_ZERO(&ready);
    FD_ZERO(&failed);
    FD_SET(Raw(s), &ready);
    FD_SET(Raw(s), &failed);
    // 2500 ms becomes 2 seconds and 500000 microseconds. A negative time passes a null pointer
    // instead, which waits without limit.
    timeval tv{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    const int n = ::select(0, write ? nullptr : &ready, write ? &ready : nullptr, &failed, timeoutMs < 0 ? nullptr : &tv);
    if (n == SOCKET_ERROR) return -1;
    if (n == 0) return 0;
    // When select returns with only the failed set marked, the result is -1.
    return FD_ISSET(Raw(s), &ready) ? 1 : -1;
}

}  // namespace

// Has to succeed before the other socket calls; each success is paired with one NetCleanup.
bool NetStartup()
{
    WSADATA data;
    return ::WSAStartup(MAKEWORD(1, 1), &data) == 0;
}

void NetCleanup() { ::WSACleanup(); }

// Gives the IPv4 address in network byte order, as NetConnect expects it. Dotted addresses are
// converted directly; other names go through the resolver, where the first address found is taken.
bool NetResolve(const char* host, uint32_t* address, int* error)
{
    *error = 0;
    if (host && *host) {
        const unsigned long dotted = ::inet_addr(host);
        // The broadcast address has the same value as INADDR_NONE, so only its text tells it from
        // a failed conversion.
        if (dotted != INADDR_NONE || std::strcmp(host, "255.255.255.255") == 0) {
            *address = static_cast<uint32_t>(dotted);
            return true;
        }
        addrinfo hints{};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* list = nullptr;
        if (::getaddrinfo(host, nullptr, &hints, &list) == 0 && list) {
            *address = reinterpret_cast<const sockaddr_in*>(list->ai_addr)->sin_addr.s_addr;
            ::freeaddrinfo(list);
            return true;
        }
    }
    *error = ::WSAGetLastError();
    return false;
}

NetSock NetOpen(int* error)
{
    const SOCKET s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    *error = s == INVALID_SOCKET ? ::WSAGetLastError() : 0;
    // Keeps the socket out of child programs; one that inherited it, as StartProgram allows, would
    // hold the connection open after NetClose.
    if (s != INVALID_SOCKET) ::SetHandleInformation(reinterpret_cast<HANDLE>(s), HANDLE_FLAG_INHERIT, 0);
    // A command and its line end go out as two sends: without this the second one waits for
    // the peer's delayed acknowledgement of the first, at every command.
    const BOOL on = TRUE;
    if (s != INVALID_SOCKET) ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof on);
    return s == INVALID_SOCKET ? kNoSock : static_cast<NetSock>(s);
}

// Returns 1 when connected, otherwise kNetTimeout or kNetError. The socket is non-blocking only
// during the attempt, so that the wait can be limited, and is switched back on every path. It
// stays open after a failure, for the caller to close.
long NetConnect(NetSock s, uint32_t address, int port, int timeoutMs, int* error)
{
    *error = 0;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<u_short>(port));
    a.sin_addr.s_addr = address;
    u_long on = 1, off = 0;
    ::ioctlsocket(Raw(s), FIONBIO, &on);
    long result = 1;
    if (::connect(Raw(s), reinterpret_cast<sockaddr*>(&a), sizeof a) == SOCKET_ERROR) {
        const int e = ::WSAGetLastError();
        // WSAEWOULDBLOCK only says that the attempt is under way; any other code is final.
        if (e != WSAEWOULDBLOCK) {
            *error = e;
            result = kNetError;
        } else {
            const int w = WaitFor(s, true, timeoutMs);
            if (w == 0) {
                // The error number stays 0 here; the return value alone tells of the time-out.
                result = kNetTimeout;
            } else if (w < 0) {
                // The reason for a failed attempt is kept on the socket itself. If none is found
                // there, the connection is reported as refused.
                int soError = 0;
                int len = sizeof soError;
                ::getsockopt(Raw(s), SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&soError), &len);
                *error = soError ? soError : WSAECONNREFUSED;
                result = kNetError;
            }
        }
    }
    ::ioctlsocket(Raw(s), FIONBIO, &off);
    return result;
}

// The time limit covers the wait until the socket accepts data. The result is the number of bytes
// send took, which the caller should compare with size.
long NetSend(NetSock s, const void* data, size_t size, int timeoutMs)
{
    const int w = WaitFor(s, true, timeoutMs);
    if (w == 0) return kNetTimeout;
    if (w < 0) return kNetError;
    const int n = ::send(Raw(s), static_cast<const char*>(data), static_cast<int>(size), 0);
    return n == SOCKET_ERROR ? kNetError : static_cast<long>(n);
}

// Returns whatever has arrived, up to size, so one message may need several calls. For a nonzero
// size, 0 bytes means that the peer has closed its side.
long NetRecv(NetSock s, void* buffer, size_t size, int timeoutMs)
{
    const int w = WaitFor(s, false, timeoutMs);
    if (w == 0) return kNetTimeout;
    if (w < 0) return kNetError;
    const int n = ::recv(Raw(s), static_cast<char*>(buffer), static_cast<int>(size), 0);
    return n == SOCKET_ERROR ? kNetError : static_cast<long>(n);
}

// Ends traffic both ways but keeps the socket; NetClose must still release it.
void NetShutdown(NetSock s)
{
    if (s != kNoSock) ::shutdown(Raw(s), SD_BOTH);
}

void NetClose(NetSock s)
{
    if (s != kNoSock) ::closesocket(Raw(s));
}

int NetServicePort(const char* name, const char* protocol)
{
    const servent* found = ::getservbyname(name, protocol);
    // The table holds the port in network byte order: port 80 reads as 0x5000 on a little-endian
    // machine and ntohs makes it 80 again. An unknown service gives 0.
    return found ? ntohs(static_cast<u_short>(found->s_port)) : 0;
}

int NetLastError() { return ::WSAGetLastError(); }

// Winsock's codes have texts in the system message table, so the general lookup serves them too.
std::string NetErrorText(int error) { return SystemErrorText(error); }
