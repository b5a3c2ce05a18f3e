// The requests to the maker's web service: the news date, the school's connection
// information, the absence codes, a staff member's time registrations at the administration
// system's hub, the administration page's probe and the upload of a support package. Every
// request is synchronous and short, goes through the transport (exchange/webtransport.h) and,
// when it fails, writes one line to the program log and gives no answer.
//
// The hosts are settings of section "kontakt", protected from server imports:
//   webserver  the maker's web server (news date, connection information, codes, upload)
//   websted    the maker's web site (the probe, and the administration page's first address)
//   hub        the administration system's hub (time registrations)
// (hjaelpside, the help page, is read by shell/webpage.h). A value is an https address
// ("https://host[:port][/path]"); an http address is taken only for the machine itself
// ("http://127.0.0.1:port"), and only then is a request made without TLS.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "exchange/webtransport.h"

struct SlsKode;
struct TidspostSvar;

// Whether a transport with every step is installed (without one no request is made).
bool WebTransportInstalled();

// An answer body above this many bytes is refused (and logged).
constexpr uint32_t kWebSvarMaks = 1024 * 1024;

// A web address the requests may use.
struct WebAdresse {
    bool Sikker = true;    // https
    std::string Vaert;     // host name or address
    int Port = 443;
    std::string Sti;       // path prefix without a closing '/' ("" for none)
    // The full address of a path on this host ("/karvskema/x" -> "https://host/karvskema/x").
    std::string Url(const std::string& path) const;
};
// Reads an address: https with any host, or http with the host 127.0.0.1; false otherwise.
bool ParseWebAdresse(const std::string& text, WebAdresse* out);
// The hosts of the settings (their defaults when unset); false (logged) when the value is
// not an address the requests may use.
bool WebServerAdresse(WebAdresse* out);
bool WebStedAdresse(WebAdresse* out);
bool HubAdresse(WebAdresse* out);

// The news page address, kept by the news check ("" while none is known).
extern std::string gNyhedsAdresse;

// The news date: GET "/karvskema/newsdate.php" on the web server; the answer's leading number
// (a Unix time) as local time "%Y%m%d %H:%M", or "" when there is no answer. Text from
// "http" on in the answer becomes the news page address (gNyhedsAdresse).
std::string WebNewsCheck();
// WebNewsCheck, and the date stored as [tider] nyheder when there is one; the date or "".
std::string SaveNewsDate();
// Whether the web's news date is later than the stored date text (compared lower-cased,
// byte by byte); false when either is missing.
bool NewsIsNewer(const char* dato);

// The school's connection information.
struct ForbindelsesInfo {
    std::string Server;       // vokaserver, at most 64 characters
    std::string Database;     // database, 32
    std::string AutoServer;   // autoserver, 64
    std::string AutoBruger;   // pelorin, 32
    std::string AutoKode;     // vandrik, 32; held in memory only and kept out of the log
};
// GET "/karvskema/serverkontakt.php?skolenr=N" on the web server: clears the five values and
// fills those the answer names; true when the answer named at least one.
bool WebConnectInfoCheck(ForbindelsesInfo* info);

// GET "/karvskema/slskoder.ini" on the web server: appends one code per line and gives true
// when a 200 answer gave at least one; otherwise false with the list as it was.
bool WebConnectSlsKoder(std::vector<SlsKode>* koder);

// The staff member's time registrations from..til at the hub: on a 200 answer beginning
// with '0', *svar becomes '0' and the lines after the first fill at most maxPoster entries
// (the rest of the array is zeroed); otherwise *svar is 0.
void WebConnectTidspostCheck(char* svar, uint32_t medaId, uint32_t fra, uint32_t til, TidspostSvar* poster,
                             int maxPoster);

// Whether the administration page ([kontakt] tornelplus, the web site's address when unset)
// answers 200.
bool WebLookupCheck();

// The result of an upload.
enum class UploadUdfald {
    Sendt,          // the web server answered 200
    IngenForbindelse,   // no network, or the web site did not answer the probe
    IkkeAabnet,     // the session, connection or request could not be opened
    IkkeSendt,      // sending failed (Fejl holds the system's number)
    Afvist,         // the web server answered another status (Status holds it)
    FilFejl,        // the file could not be read
};
struct UploadSvar {
    UploadUdfald Udfald = UploadUdfald::IngenForbindelse;
    int Fejl = 0;
    std::string Status;
};
// POST "/cgi-bin/adm/karvdata.pl" on the web server (port 443 unless its address names
// another) with the file as a multipart form.
UploadSvar WebUploadFile(const std::string& path);

// The multipart form of a file: the part "filnavn" with the file's own name (no folder) and
// its bytes. False when the file cannot be read.
bool BuildMultipartBody(const std::string& path, std::string* body);

// Reads the rest of an answer's body (at most kWebSvarMaks bytes). False, logged under the
// function's name, when a read fails or the body is too long.
bool InetReadAll(WebHandle request, const char* function, std::string* body);
