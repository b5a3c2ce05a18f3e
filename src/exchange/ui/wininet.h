// The web requests' transport over the system's internet library (WinINet): the system's
// proxy settings, TLS with the certificate checked for every https request (a certificate
// error is never passed over), no cookies, no authentication and nothing written to the cache.
#pragma once

#include "exchange/webtransport.h"

extern const WebTransport kWinInetTransport;
