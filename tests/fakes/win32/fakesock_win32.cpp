// The fakes' sockets through Winsock.
#include <winsock2.h>
#include <ws2tcpip.h>

#include "fakes/fakesock.h"

namespace fakesock {

namespace {

// Winsock is started once for the process.
bool Started()
{
    // A function-local static is set up once even when threads race, and a failed start is
    // remembered, so later calls fail too.
    static const bool ok = [] {
        WSADATA d;
        return WSAStartup(MAKEWORD(2, 2), &d) == 0;
    }();
    return ok;
}

// The loopback address at the port, both turned into network byte order as Winsock expects.
sockaddr_in Local(int port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<u_short>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// Sock is signed and SOCKET unsigned; the cast turns kNone (-1) into INVALID_SOCKET.
SOCKET S(Sock s) { return static_cast<SOCKET>(s); }

}  // namespace

Sock Listen(int wantedPort, int* port)
{
    // Socket calls fail until Winsock is started, so the functions that create a socket from
    // nothing check this first.
    if (!Started()) return kNone;
    SOCKET s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET) return kNone;
    sockaddr_in a = Local(wantedPort);
    int len = sizeof a;
    // Any failure in the chain closes the socket once. When port 0 was asked for, getsockname
    // supplies the one the system picked.
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(s, 16) != 0 ||
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
        ::closesocket(s);
        return kNone;
    }
    *port = ntohs(a.sin_port);
    return static_cast<Sock>(s);
}

bool Readable(Sock s, int waitMs)
{
    fd_set set;
    FD_ZERO(&set);
    FD_SET(S(s), &set);
    // Splits milliseconds into seconds and microseconds: 1500 gives 1 and 500000, 50 gives 0 and
    // 50000.
    timeval tv{waitMs / 1000, (waitMs % 1000) * 1000};
    // Winsock ignores the first argument. A time-out (0) and an error (-1) both give false; a
    // closed connection counts as readable.
    return ::select(0, &set, nullptr, nullptr, &tv) > 0;
}

Sock Accept(Sock listener, int waitMs)
{
    // Without this wait, accept would block until somebody connects.
    if (!Readable(listener, waitMs)) return kNone;
    SOCKET c = ::accept(S(listener), nullptr, nullptr);
    return c == INVALID_SOCKET ? kNone : static_cast<Sock>(c);
}

Sock Connect(int port)
{
    if (!Started()) return kNone;
    SOCKET s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET) return kNone;
    sockaddr_in a = Local(port);
    if (::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::closesocket(s);
        return kNone;
    }
    return static_cast<Sock>(s);
}

long Pending(Sock s)
{
    u_long n = 0;
    // Asks for the count without taking any bytes out.
    return ::ioctlsocket(S(s), FIONREAD, &n) == 0 ? static_cast<long>(n) : -1;
}

long Recv(Sock s, void* buffer, size_t size)
{
    // Gives 0 when the peer has closed, and SOCKET_ERROR is -1, so the result fits the header's
    // contract unchanged. Blocks when nothing has come.
    return ::recv(S(s), static_cast<char*>(buffer), static_cast<int>(size), 0);
}

bool SendAll(Sock s, const void* data, size_t size)
{
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        // One call may take fewer bytes than offered, so the loop goes on from where it stopped.
        const int n = ::send(S(s), p, static_cast<int>(size), 0);
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

void Shutdown(Sock s)
{
    // Ends the traffic but keeps the handle, which Close must still give back.
    if (s != kNone) ::shutdown(S(s), SD_BOTH);
}

void Close(Sock s)
{
    if (s != kNone) ::closesocket(S(s));
}

}  // namespace fakesock
