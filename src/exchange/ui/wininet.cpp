/*
 * Implements the WebTransport function table with WinINet calls. Handles pass through as WebHandle
 * and are cast back to HINTERNET, and Windows BOOL results become bool. A caller opens a session,
 * then either a URL directly or a connection and a request on it, and closes each handle itself.
 * After a failure LastError must be read before another system call replaces the code.
 */
#include "exchange/ui/wininet.h"

#include <windows.h>
#include <wininet.h>

namespace {

// Every request: no cookies, no authentication dialogs or stored logins, fetched anew and
// kept out of the cache. No flag that ignores a certificate's faults is ever given.
DWORD RequestFlags(bool secure)
{
    DWORD flags = INTERNET_FLAG_NO_COOKIES | INTERNET_FLAG_NO_AUTH | INTERNET_FLAG_NO_UI |
                  INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_RELOAD | INTERNET_FLAG_PRAGMA_NOCACHE;
    if (secure) flags |= INTERNET_FLAG_SECURE;
    return flags;
}

bool AttemptConnect() { return InternetAttemptConnect(0) == ERROR_SUCCESS; }

// The force flag makes WinINet really try to reach the host of the URL.
bool CheckConnection(const char* url) { return InternetCheckConnectionA(url, FLAG_ICC_FORCE_CONNECTION, 0) != FALSE; }

WebHandle Open(const char* agent) { return InternetOpenA(agent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0); }

WebHandle OpenUrl(WebHandle session, const char* url, bool secure)
{
    return InternetOpenUrlA(static_cast<HINTERNET>(session), url, nullptr, 0, RequestFlags(secure), 0);
}

WebHandle Connect(WebHandle session, const char* host, int port)
{
    return InternetConnectA(static_cast<HINTERNET>(session), host, static_cast<INTERNET_PORT>(port), nullptr, nullptr,
                            INTERNET_SERVICE_HTTP, 0, 0);
}

WebHandle OpenRequest(WebHandle connection, const char* verb, const char* path, bool secure)
{
    return HttpOpenRequestA(static_cast<HINTERNET>(connection), verb, path, nullptr, nullptr, nullptr,
                            RequestFlags(secure) | INTERNET_FLAG_KEEP_CONNECTION, 0);
}

bool SendRequest(WebHandle request, const char* headers, const void* body, uint32_t length)
{
    // A header length of -1 tells WinINet that the headers are a zero-terminated string. The const
    // is cast away only to fit the signature.
    return HttpSendRequestA(static_cast<HINTERNET>(request), headers, static_cast<DWORD>(-1), const_cast<void*>(body),
                            length) != FALSE;
}

bool QueryStatus(WebHandle request, char* text, uint32_t size)
{
    DWORD n = size;
    // Without the number flag the status arrives as text, such as "200".
    return HttpQueryInfoA(static_cast<HINTERNET>(request), HTTP_QUERY_STATUS_CODE, text, &n, nullptr) != FALSE;
}

bool QueryDataAvailable(WebHandle request, uint32_t* bytes)
{
    // Starts at 0, so the caller gets a defined count even when the call fails.
    DWORD n = 0;
    const bool ok = InternetQueryDataAvailable(static_cast<HINTERNET>(request), &n, 0, 0) != FALSE;
    *bytes = n;
    return ok;
}

bool ReadFile(WebHandle request, void* buffer, uint32_t size, uint32_t* read)
{
    DWORD n = 0;
    // Success with 0 bytes read marks the end of the answer.
    const bool ok = InternetReadFile(static_cast<HINTERNET>(request), buffer, size, &n) != FALSE;
    *read = n;
    return ok;
}

void CloseHandle(WebHandle handle) { InternetCloseHandle(static_cast<HINTERNET>(handle)); }

int LastError() { return static_cast<int>(GetLastError()); }

}  // namespace

// Filled by position, so the order must match the members of WebTransport. ReadFile and
// CloseHandle are also Win32 names; the member types select the functions above.
const WebTransport kWinInetTransport = {AttemptConnect, CheckConnection,    Open,     OpenUrl,     Connect,
                                        OpenRequest,    SendRequest,        QueryStatus, QueryDataAvailable,
                                        ReadFile,       CloseHandle,        LastError};
