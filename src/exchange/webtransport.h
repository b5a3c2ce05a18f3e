// The web requests' road to the network (platform/services.h): one function per step of a
// request as the system's internet library takes it, so that the requests themselves
// (exchange/web.h) are portable. The Windows program installs the real one
// (exchange/ui/wininet.h); tests install a fake one. The standard record has none: while a
// field is null no request is made and every request gives no answer.
#pragma once

#include <cstdint>

#include "platform/services.h"

// An open session, connection or request of the transport.
using WebHandle = void*;

struct WebTransport {
    // Whether the machine may go on the network now.
    bool (*AttemptConnect)();
    // Whether a connection to the host of the address can be made now (it is made and closed).
    bool (*CheckConnection)(const char* url);
    // A session under the agent name with the system's own proxy settings; null on failure.
    WebHandle (*Open)(const char* agent);
    // A GET of the address, sent and its answer's head read. secure: only over TLS with a
    // certificate that holds; never cookies, authentication or a copy in the cache.
    WebHandle (*OpenUrl)(WebHandle session, const char* url, bool secure);
    // A connection to a host and port for requests.
    WebHandle (*Connect)(WebHandle session, const char* host, int port);
    // A request of a verb and path on the connection, the connection kept open; secure and
    // never cookies, authentication or cache as above.
    WebHandle (*OpenRequest)(WebHandle connection, const char* verb, const char* path, bool secure);
    // Sends a request with extra header lines (each ending "\r\n") and a body.
    bool (*SendRequest)(WebHandle request, const char* headers, const void* body, uint32_t length);
    // The answer's status code as text ("200").
    bool (*QueryStatus)(WebHandle request, char* text, uint32_t size);
    // The number of body bytes that can be read now without waiting (waits for the first).
    bool (*QueryDataAvailable)(WebHandle request, uint32_t* bytes);
    // Reads body bytes; *read 0 at the end of the body.
    bool (*ReadFile)(WebHandle request, void* buffer, uint32_t size, uint32_t* read);
    void (*CloseHandle)(WebHandle handle);
    // The system's number of the last failure of a step on this thread.
    int (*LastError)();

    static const WebTransport kStandard;
};
