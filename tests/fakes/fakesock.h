// The few socket calls the fake peers need: a listener on 127.0.0.1, accepting with a
// time-out so a fake can stop, and plain reads and writes of a connection. (The program's own
// sockets are in src/platform; these serve only the fakes, never another host.)
#pragma once

#include <cstddef>
#include <cstdint>

namespace fakesock {

using Sock = intptr_t;
constexpr Sock kNone = -1;

// A socket listening on 127.0.0.1 at the port (0: one the system picks); *port is the port
// it listens on. kNone on failure.
Sock Listen(int wantedPort, int* port);
// The next connection, or kNone when none came within waitMs (or the listener failed).
Sock Accept(Sock listener, int waitMs);
// A connection to 127.0.0.1 at the port; kNone when it is refused.
Sock Connect(int port);
// Whether bytes (or the end) can be read within waitMs.
bool Readable(Sock s, int waitMs);
// The count of bytes received on the socket and not yet read (-1 on failure).
long Pending(Sock s);
// Reads what has come: the count, 0 at the end, -1 on failure.
long Recv(Sock s, void* buffer, size_t size);
bool SendAll(Sock s, const void* data, size_t size);
// Ends both directions: a wait for the socket to be readable returns at once.
void Shutdown(Sock s);
void Close(Sock s);

}  // namespace fakesock
