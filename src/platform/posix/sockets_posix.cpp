// The program's TCP sockets on POSIX.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/sockets.h"

namespace {

// Waits until the socket is ready for the events; 1 ready, 0 time-out, -1 failure.
int WaitFor(NetSock s, short events, int timeoutMs)
{
    pollfd p{static_cast<int>(s), events, 0};
    for (;;) {
        // Any negative timeout becomes -1, which waits without limit.
        const int n = ::poll(&p, 1, timeoutMs < 0 ? -1 : timeoutMs);
        // A signal that interrupts the wait is no failure of the socket, so the wait starts again.
        if (n < 0 && errno == EINTR) continue;
        // poll also wakes for an error or a hang-up. That counts as ready, and the caller's next
        // socket call finds out what happened.
        return n < 0 ? -1 : (n == 0 ? 0 : 1);
    }
}

}  // namespace

bool NetStartup() { return true; }
void NetCleanup() {}

bool NetResolve(const char* host, uint32_t* address, int* error)
{
    *error = 0;
    in_addr a{};
    // A numeric address needs no name lookup. inet_aton also takes short forms, so "127.1" gives
    // 127.0.0.1. The address is in network byte order, as NetConnect expects it.
    if (host && ::inet_aton(host, &a) != 0) {
        *address = a.s_addr;
        return true;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    // A null or empty host fails here without a lookup.
    const int rc = host && *host ? ::getaddrinfo(host, nullptr, &hints, &list) : EAI_NONAME;
    if (rc != 0 || !list) {
        *error = rc;
        return false;
    }
    *address = reinterpret_cast<const sockaddr_in*>(list->ai_addr)->sin_addr.s_addr;
    ::freeaddrinfo(list);
    return true;
}

NetSock NetOpen(int* error)
{
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    *error = s < 0 ? errno : 0;
    // A command and its line end go out as two sends: without this the second one waits for
    // the peer's delayed acknowledgement of the first, at every command.
    const int on = 1;
    if (s >= 0) ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return s < 0 ? kNoSock : s;
}

long NetConnect(NetSock s, uint32_t address, int port, int timeoutMs, int* error)
{
    *error = 0;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = address;
    const int fd = static_cast<int>(s);
    // The socket is non-blocking only during the connect, so that the time limit can apply. The
    // saved flags are put back on every path.
    const int flags = ::fcntl(fd, F_GETFL);
    ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    long result = 1;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        if (errno != EINPROGRESS) {
            *error = errno;
            result = kNetError;
        } else {
            // Writable means only that the attempt has finished; SO_ERROR then tells whether it
            // succeeded. On a time-out the socket stays open for the caller to close, and *error
            // stays 0.
            const int w = WaitFor(s, POLLOUT, timeoutMs);
            int soError = 0;
            socklen_t len = sizeof soError;
            if (w == 0) {
                result = kNetTimeout;
            } else if (w < 0 || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &len) != 0 || soError != 0) {
                *error = soError ? soError : errno;
                result = kNetError;
            }
        }
    }
    ::fcntl(fd, F_SETFL, flags);
    return result;
}

long NetSend(NetSock s, const void* data, size_t size, int timeoutMs)
{
    const int w = WaitFor(s, POLLOUT, timeoutMs);
    if (w == 0) return kNetTimeout;
    if (w < 0) return kNetError;
    for (;;) {
        // MSG_NOSIGNAL turns a vanished peer into an error instead of a SIGPIPE that could end the
        // process. MSG_DONTWAIT keeps send from blocking past the time limit. Fewer bytes than
        // size may be taken, so the caller must send the rest.
        const ssize_t n = ::send(static_cast<int>(s), data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && errno == EINTR) continue;
        // The socket was reported ready but took nothing after all; 0 tells the caller that no
        // byte has gone out.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return 0;
        return n < 0 ? kNetError : static_cast<long>(n);
    }
}

long NetRecv(NetSock s, void* buffer, size_t size, int timeoutMs)
{
    const int w = WaitFor(s, POLLIN, timeoutMs);
    if (w == 0) return kNetTimeout;
    if (w < 0) return kNetError;
    for (;;) {
        // A result of 0 for a non-empty buffer means that the peer has closed its side.
        const ssize_t n = ::recv(static_cast<int>(s), buffer, size, 0);
        if (n < 0 && errno == EINTR) continue;
        return n < 0 ? kNetError : static_cast<long>(n);
    }
}

void NetShutdown(NetSock s)
{
    // Ends both directions but keeps the descriptor, so its number cannot be reused until
    // NetClose.
    if (s != kNoSock) ::shutdown(static_cast<int>(s), SHUT_RDWR);
}

void NetClose(NetSock s)
{
    if (s != kNoSock) ::close(static_cast<int>(s));
}

int NetServicePort(const char* name, const char* protocol)
{
    servent result{};
    servent* found = nullptr;
    char buffer[1024];
    // The strings of result lie in buffer. An entry too large for it gives an error code, and the
    // port is then 0 as for an unknown service.
    if (::getservbyname_r(name, protocol, &result, buffer, sizeof buffer, &found) != 0 || !found) return 0;
    // s_port is in network byte order: port 25 reads as 6400 on a little-endian machine until
    // ntohs swaps it.
    return ntohs(static_cast<uint16_t>(found->s_port));
}

int NetLastError() { return errno; }

std::string NetErrorText(int error) { return std::strerror(error); }
