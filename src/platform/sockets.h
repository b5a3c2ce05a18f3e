// TCP client sockets for portable code: Winsock on Windows, BSD sockets elsewhere.
//
// Every call that waits takes a time-out in milliseconds, so a silent peer never holds a
// thread for good; SockShutdown from another thread wakes a call that waits on the socket.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

using NetSock = intptr_t;
constexpr NetSock kNoSock = -1;

// What a receive or a connect came to.
constexpr long kNetClosed = 0;     // the peer closed the connection
constexpr long kNetError = -1;     // the call failed (NetLastError says why)
constexpr long kNetTimeout = -2;   // nothing arrived within the time-out

// Starts the socket library (Winsock 1.1 or later); counted, one NetCleanup per success.
bool NetStartup();
void NetCleanup();

// The IPv4 address of a host: a dotted address as written, else the first address of a
// name look-up, in network byte order. False with *error set (the library's last error code)
// when there is none.
bool NetResolve(const char* host, uint32_t* address, int* error);

// A new TCP stream socket; kNoSock with *error set when none can be made.
NetSock NetOpen(int* error);
// Connects to the address (network order) and port, waiting at most timeoutMs; 1 when
// connected, kNetError or kNetTimeout otherwise (*error set for kNetError).
long NetConnect(NetSock s, uint32_t address, int port, int timeoutMs, int* error);
// One send waiting at most timeoutMs for room: the count of bytes taken (possibly fewer than
// asked), kNetError or kNetTimeout.
long NetSend(NetSock s, const void* data, size_t size, int timeoutMs);
// One receive waiting at most timeoutMs: the count received, kNetClosed, kNetError or
// kNetTimeout.
long NetRecv(NetSock s, void* buffer, size_t size, int timeoutMs);
// Ends both directions of the connection; a receive waiting on it returns at once.
void NetShutdown(NetSock s);
void NetClose(NetSock s);

// The port of a service in the system's services database ("karv", "tcp"); 0 when the
// database has no such entry.
int NetServicePort(const char* name, const char* protocol);

// The library's last error code on this thread, and its text.
int NetLastError();
std::string NetErrorText(int error);
