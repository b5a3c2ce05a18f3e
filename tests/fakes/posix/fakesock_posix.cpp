// The fakes' sockets on POSIX.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "fakes/fakesock.h"

namespace fakesock {

namespace {

// The loopback address at the port, both in network byte order: 8080 (0x1F90) is stored as the
// bytes 1F 90.
sockaddr_in Local(int port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

}  // namespace

Sock Listen(int wantedPort, int* port)
{
    int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) return kNone;
    // Lets a port be bound again while old connections on it linger in TIME_WAIT, which a listener
    // closed and reopened on the same port needs.
    int on = 1;
    ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in a = Local(wantedPort);
    socklen_t len = sizeof a;
    // Stops at the first call that fails, with one close for them all. getsockname then puts the
    // real port in a, which matters when 0 was asked for.
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(s, 16) != 0 ||
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
        ::close(s);
        return kNone;
    }
    *port = ntohs(a.sin_port);
    return s;
}

bool Readable(Sock s, int waitMs)
{
    pollfd p{static_cast<int>(s), POLLIN, 0};
    // A hang-up or error also counts as readable, so the next Recv reports it. A time-out and a
    // failed poll both give false.
    return ::poll(&p, 1, waitMs) > 0;
}

Sock Accept(Sock listener, int waitMs)
{
    // Waiting here first keeps accept4 from blocking without limit when nobody connects.
    if (!Readable(listener, waitMs)) return kNone;
    int c = ::accept4(static_cast<int>(listener), nullptr, nullptr, SOCK_CLOEXEC);
    return c < 0 ? kNone : c;
}

Sock Connect(int port)
{
    int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) return kNone;
    sockaddr_in a = Local(port);
    if (::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(s);
        return kNone;
    }
    return s;
}

long Pending(Sock s)
{
    int n = 0;
    return ::ioctl(static_cast<int>(s), FIONREAD, &n) == 0 ? n : -1;
}

// Blocks when nothing has come, so wait with Readable first.
long Recv(Sock s, void* buffer, size_t size) { return static_cast<long>(::recv(static_cast<int>(s), buffer, size, 0)); }

bool SendAll(Sock s, const void* data, size_t size)
{
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        // send may take only part, hence the loop. MSG_NOSIGNAL turns a closed peer into an error;
        // without it SIGPIPE would end the process.
        const ssize_t n = ::send(static_cast<int>(s), p, size, MSG_NOSIGNAL);
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// The descriptor stays open, so Close is still needed.
void Shutdown(Sock s)
{
    if (s != kNone) ::shutdown(static_cast<int>(s), SHUT_RDWR);
}

void Close(Sock s)
{
    if (s != kNone) ::close(static_cast<int>(s));
}

}  // namespace fakesock
