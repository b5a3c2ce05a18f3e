/*
 * Makes the program's web requests through the installed WebTransport and turns the answers into
 * values. Addresses come from the [kontakt] settings and must parse before anything is sent; then
 * the network and a probe address are tried. Get carries the reading requests from there, and its
 * callers test the status and parse the body themselves. The upload builds its own POST but shares
 * the probe, the handle class and InetReadAll. Failures come back as result values, and
 * gNyhedsAdresse keeps the address last found in a news answer.
 */
#include "exchange/web.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/helpers.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "platform/log.h"
#include "store/settingkeys.h"
#include "store/predicates.h"
#include "store/slskoder.h"

const WebTransport WebTransport::kStandard = {};

// The code below calls these pointers without testing them one by one, so a request must pass this
// check first.
bool WebTransportInstalled()
{
    const WebTransport& t = Services<WebTransport>();
    return t.AttemptConnect && t.CheckConnection && t.Open && t.OpenUrl && t.Connect && t.OpenRequest &&
           t.SendRequest && t.QueryStatus && t.QueryDataAvailable && t.ReadFile && t.CloseHandle && t.LastError;
}

namespace {

const char kIngenNet[] = "Kunne ikke åbne netforbindelse!";
const char kIngenNetTil[] = "Kunne ikke åbne netforbindelse til ";
// Used bare in the Content-Type header; in the body it gets "--" in front, and the closing one
// "--" behind as well.
const char kBoundary[] = "----4a78z359399----";

const WebTransport& T() { return Services<WebTransport>(); }

// A handle of the transport, closed when it goes.
class Handle {
public:
    Handle() = default;
    explicit Handle(WebHandle h) : h_(h) {}
    ~Handle()
    {
        if (h_) T().CloseHandle(h_);
    }
    // A copy would close the same handle a second time.
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    WebHandle get() const { return h_; }
    explicit operator bool() const { return h_ != nullptr; }

private:
    WebHandle h_ = nullptr;
};

bool StartsWithNoCase(const std::string& s, const char* prefix)
{
    // The prefix must be written in lower case, since only the characters of s are lowered before
    // comparing.
    const size_t n = std::strlen(prefix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// Leading and trailing bytes up to 32 and double quotes removed.
std::string Trimmed(std::string s)
{
    // TrimField is given a writable, zero-terminated buffer and returns a pointer to the trimmed
    // text. The copy made from it ends at the first zero byte, so text after an embedded zero is
    // lost.
    s.push_back('\0');
    const char* t = TrimField(&s[0]);
    return std::string(t);
}

// Splits at line feeds and gives at least one line, even for an empty text: "a\n" becomes "a" and
// "". A carriage return stays at the end of its line, so callers trim.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t lf = text.find('\n', start);
        if (lf == std::string::npos) lf = text.size();
        out.push_back(text.substr(start, lf - start));
        start = lf + 1;
    }
    return out;
}

// A text as one log line may show it: line breaks and control characters as blanks, cut.
std::string ForLog(const std::string& text)
{
    std::string out = text.substr(0, 500);
    // The cast matters: where char is signed, letters above 127 are negative and would be blanked
    // too.
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 32) c = ' ';
    return out;
}

// Steps 1 and 2 of every request: the network, then the probe of a host.
bool NetOgProbe(const char* fn, const std::string& probe)
{
    if (!T().AttemptConnect()) {
        LogPrintf("** Fejl: %s(): %s\n", fn, kIngenNet);
        return false;
    }
    if (!T().CheckConnection(probe.c_str())) {
        LogPrintf("** Fejl: %s(): %s%s!\n", fn, kIngenNetTil, probe.c_str());
        return false;
    }
    return true;
}

// Alt reads until the answer ends; EnGang takes one read of what is available at first, which
// suits short answers.
enum class Laesning { Alt, EnGang };

// The common GET: the network, the probe, the session and the address; then the status,
// and on "200" the body. True when the request was answered (any status; *status holds it);
// the body is read only for "200" (false when that read fails).
bool Get(const char* fn, const char* agent, const std::string& probe, const std::string& url, bool secure,
         Laesning laes, std::string* status, std::string* body)
{
    // Cleared first, so every early return leaves both texts empty.
    status->clear();
    body->clear();
    // Asked before T() is used, because NetOgProbe already calls through the table.
    if (!WebTransportInstalled() || !NetOgProbe(fn, probe)) return false;
    Handle session(T().Open(agent));
    if (!session) {
        LogPrintf("** Fejl: %s(): Fejlnr: %d, ved åbning af netforbindelse\n", fn, T().LastError());
        return false;
    }
    // Declared after the session, so it is destroyed, and its handle closed, before the session's.
    Handle request(T().OpenUrl(session.get(), url.c_str(), secure));
    if (!request) {
        LogPrintf("** Fejl: %s(): Fejlnr: %d, ved åbning af %s\n", fn, T().LastError(), url.c_str());
        return false;
    }
    // The query gets one byte less than the zeroed array, which keeps the text terminated.
    char code[32] = {};
    if (!T().QueryStatus(request.get(), code, sizeof code - 1)) {
        LogPrintf("** Fejl: %s(): Fejlnr: %d, ved læsning af svaret fra %s\n", fn, T().LastError(), url.c_str());
        return false;
    }
    *status = code;
    if (*status != "200") {
        LogPrintf("** Fejl: %s(): Status %s fra %s\n", fn, ForLog(*status).c_str(), url.c_str());
        // True with an empty body: callers must compare the status with "200" before they use the
        // answer.
        return true;
    }
    if (laes == Laesning::Alt) return InetReadAll(request.get(), fn, body);
    uint32_t n = 0;
    if (!T().QueryDataAvailable(request.get(), &n)) {
        LogPrintf("** Fejl: %s(): Fejlnr: %d, ved læsning af svaret fra %s\n", fn, T().LastError(), url.c_str());
        return false;
    }
    // Tested before the buffer is allocated, so an answer cannot make it larger than the limit.
    if (n > kWebSvarMaks) {
        LogPrintf("** Fejl: %s(): Svaret er over %u bytes og afvises\n", fn, kWebSvarMaks);
        return false;
    }
    std::string buf(n, '\0');
    uint32_t got = 0;
    // With nothing available the read is skipped, and the result is true with an empty body.
    if (n > 0 && !T().ReadFile(request.get(), &buf[0], n, &got)) {
        LogPrintf("** Fejl: %s(): Fejlnr: %d, ved læsning af svaret fra %s\n", fn, T().LastError(), url.c_str());
        return false;
    }
    // Never takes more than the buffer holds, even if the transport reports a larger count.
    body->assign(buf, 0, std::min(got, n));
    return true;
}

int SkoleNr() { return IniGetInt("global", "skolenr", 0, gIniFil); }

bool AdresseAf(const char* key, WebAdresse* out)
{
    const std::string v = SettingText("kontakt", key);
    if (ParseWebAdresse(v, out)) return true;
    // The value goes through ForLog, so a control character in the setting cannot break the log
    // line.
    LogPrintf("** Fejl: [kontakt] %s=%s er ikke en https-adresse; der spørges ikke\n", key, ForLog(v).c_str());
    return false;
}

// The web site's address, which the probes use.
bool Probe(std::string* url)
{
    WebAdresse sted;
    if (!WebStedAdresse(&sted)) return false;
    *url = sted.Url("/");
    return true;
}

void Cut(std::string* s, size_t n)
{
    if (s->size() > n) s->resize(n);
}

// Copies at most size - 1 bytes into a zeroed field, so it stays terminated: 10 characters into 8
// bytes leave 7. The size must be at least 1, or the subtraction wraps.
void CopyCut(char* field, size_t size, const std::string& value)
{
    std::memset(field, 0, size);
    std::memcpy(field, value.data(), std::min(value.size(), size - 1));
}

}  // namespace

// ---- addresses ------------------------------------------------------------------------------------

std::string WebAdresse::Url(const std::string& path) const
{
    // The port is written only when it differs from the scheme's own. With Sikker set, Port 8443,
    // Sti "/a" and path "/b" the result ends in ":8443/a/b"; with 443 it ends in "/a/b". The path
    // must begin with a slash, since Sti has none at its end.
    std::string url = Sikker ? "https://" : "http://";
    url += Vaert;
    if (Port != (Sikker ? 443 : 80)) url += ":" + std::to_string(Port);
    return url + Sti + path;
}

bool ParseWebAdresse(const std::string& text, WebAdresse* out)
{
    // Built in a local, so *out is untouched when the text is refused. The https branch keeps the
    // defaults of WebAdresse for Sikker and Port; http sets its own.
    WebAdresse a;
    size_t start = 0;
    if (StartsWithNoCase(text, "https://")) {
        start = 8;
    } else if (StartsWithNoCase(text, "http://")) {
        a.Sikker = false;
        a.Port = 80;
        start = 7;
    } else {
        return false;
    }
    // Blanks, control characters and DEL are refused anywhere in the text, so none can reach a
    // request. Bytes above 127 pass because of the unsigned cast.
    for (char c : text)
        if (static_cast<unsigned char>(c) <= 32 || c == 127) return false;
    // The host part ends at the first slash, question mark or hash; without one it is the whole
    // remainder.
    const size_t slash = text.find_first_of("/?#", start);
    std::string hostPort = text.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    std::string rest = slash == std::string::npos ? "" : text.substr(slash);
    // In "a@b" the host is b and a is login data, so the form is refused rather than having its
    // first part read as the host.
    if (hostPort.find('@') != std::string::npos) return false;
    const size_t colon = hostPort.rfind(':');
    if (colon != std::string::npos) {
        const std::string port = hostPort.substr(colon + 1);
        // At most five digits, so atoi cannot overflow; 99999 still gets this far and falls at the
        // range check below.
        if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) return false;
        a.Port = std::atoi(port.c_str());
        if (a.Port < 1 || a.Port > 65535) return false;
        hostPort.resize(colon);
    }
    if (hostPort.empty()) return false;
    // Unencrypted http is accepted for this one literal address only; even "localhost" is refused.
    if (!a.Sikker && hostPort != "127.0.0.1") return false;
    // A query or fragment directly after the host is refused. Trailing slashes are then dropped,
    // so "/a//" becomes "/a" and "/" becomes empty, as Url() needs.
    if (!rest.empty() && rest[0] != '/') return false;
    while (!rest.empty() && rest.back() == '/') rest.pop_back();
    a.Vaert = hostPort;
    a.Sti = rest;
    *out = a;
    return true;
}

bool WebServerAdresse(WebAdresse* out) { return AdresseAf("webserver", out); }
bool WebStedAdresse(WebAdresse* out) { return AdresseAf("websted", out); }
bool HubAdresse(WebAdresse* out) { return AdresseAf("hub", out); }

// ---- reading ----------------------------------------------------------------------------------------

bool InetReadAll(WebHandle request, const char* function, std::string* body)
{
    // Reads block by block until a read gives 0 bytes. On failure the body is emptied, so a caller
    // never sees part of an answer.
    body->clear();
    uint32_t n = 0;
    if (!T().QueryDataAvailable(request, &n)) {
        LogPrintf("** Fejl: %s(): Fejlnr: %d, ved læsning af svaret\n", function, T().LastError());
        return false;
    }
    // The block is the available amount, held between 8192 and one over the limit: 0 available
    // gives 8192, 20000 gives 20000 if the limit allows it. The size is fixed for the whole loop.
    const uint32_t size = std::min<uint32_t>(std::max<uint32_t>(n, 8192), kWebSvarMaks + 1);
    std::string buf(size, '\0');
    for (;;) {
        uint32_t got = 0;
        if (!T().ReadFile(request, &buf[0], size, &got)) {
            LogPrintf("** Fejl: %s(): Fejlnr: %d, ved læsning af svaret\n", function, T().LastError());
            body->clear();
            return false;
        }
        if (got == 0) return true;
        got = std::min(got, size);
        // Tested before appending, so the body never exceeds the limit; an answer of exactly that
        // length is accepted.
        if (body->size() + got > kWebSvarMaks) {
            LogPrintf("** Fejl: %s(): Svaret er over %u bytes og afvises\n", function, kWebSvarMaks);
            body->clear();
            return false;
        }
        body->append(buf, 0, got);
    }
}

// ---- news --------------------------------------------------------------------------------------------

std::string gNyhedsAdresse;

// Gives the news time as local "YYYYMMDD hh:mm", or an empty text on any failure. The body must
// start with a number, apart from blanks, and may hold an address after it.
std::string WebNewsCheck()
{
    WebAdresse server;
    std::string probe;
    if (!WebServerAdresse(&server) || !Probe(&probe)) return "";
    const std::string url = server.Url("/karvskema/newsdate.php");
    // Stored before the request, so the setting is written even when the server does not answer.
    SkrivSettingText("kontakt", "newsdocurl", url.c_str());
    std::string status, body;
    if (!Get("WebNewsCheck", "WinInet", probe, url, server.Sikker, Laesning::EnGang, &status, &body) ||
        status != "200")
        return "";
    body = std::string(body.c_str());   // the text ends at a zero byte
    const size_t http = body.find("http");
    // Takes everything from the first "http" to the end of the text. Without one the earlier
    // address stays.
    if (http != std::string::npos) gNyhedsAdresse = Trimmed(body.substr(http));
    const char* p = body.c_str();
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
    char* end = nullptr;
    const long long t = std::strtoll(p, &end, 10);
    // strtoll leaves end at p when it finds no digits, which separates a missing number from a
    // real 0.
    if (end == p) {
        LogPrintf("** Fejl: WebNewsCheck(): Svaret holder ingen dato: %s\n", ForLog(body).c_str());
        return "";
    }
    const LocalTime lt = LocalTimeOf(static_cast<int64_t>(t));
    char text[32];
    // Fixed widths with leading zeros make the texts sort in time order, which NewsIsNewer relies
    // on: 9:07 is written "09:07" and so sorts before "10:00".
    std::snprintf(text, sizeof text, "%04d%02d%02d %02d:%02d", lt.year, lt.month, lt.day, lt.hour, lt.minute);
    return text;
}

std::string SaveNewsDate()
{
    std::string dato = WebNewsCheck();
    // After a failed check the stored date is left as it was.
    if (!dato.empty()) SkrivSettingText("tider", "nyheder", dato.c_str());
    return dato;
}

bool NewsIsNewer(const char* dato)
{
    // Without a stored date the answer is false, and no request is made.
    if (!dato || !*dato) return false;
    std::string web = WebNewsCheck();
    if (web.empty()) return false;
    std::string gemt = dato;
    for (char& c : gemt) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : web) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Text order equals time order only if dato has the format WebNewsCheck writes. Equal minutes
    // do not count as newer.
    return gemt < web;
}

// ---- connection information ---------------------------------------------------------------------

bool WebConnectInfoCheck(ForbindelsesInfo* info)
{
    *info = ForbindelsesInfo{};
    WebAdresse server;
    std::string probe;
    if (!WebServerAdresse(&server) || !Probe(&probe)) return false;
    char query[64];
    // The query is part of the path given to Url(), so the server's own Sti comes in front of it.
    std::snprintf(query, sizeof query, "%s?skolenr=%i", "/karvskema/serverkontakt.php", SkoleNr());
    std::string status, body;
    if (!Get("WebConnectInfoCheck", "Connect info", probe, server.Url(query), server.Sikker, Laesning::Alt, &status,
             &body) ||
        status != "200")
        return false;
    // Becomes true at the first known key, so an answer of unknown lines only gives false with
    // info still blank.
    bool kendt = false;
    for (const std::string& line : Lines(Trimmed(body))) {
        // Splits at the first "=", so a value may contain more of them. The value is trimmed but
        // the key is not: a blank before the "=" makes the key unknown.
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq);
        std::string value = Trimmed(line.substr(eq + 1));
        std::string* target = nullptr;
        // The length limit for names and codes; the two server keys raise it to 64.
        size_t max = 32;
        if (key == "vokaserver") {
            target = &info->Server;
            max = 64;
        } else if (key == "database") {
            target = &info->Database;
        } else if (key == "autoserver") {
            target = &info->AutoServer;
            max = 64;
        } else if (key == "pelorin") {
            target = &info->AutoBruger;
        } else if (key == "vandrik") {
            target = &info->AutoKode;
        } else {
            continue;
        }
        // Longer values are cut, not refused. When a key comes twice, the later line wins.
        Cut(&value, max);
        *target = value;
        kendt = true;
    }
    // Registered with the log before the caller gets the value and could write it there.
    LogAddSecret(info->AutoKode);
    return kendt;
}

// ---- absence codes ----------------------------------------------------------------------------------

bool WebConnectSlsKoder(std::vector<SlsKode>* koder)
{
    WebAdresse server;
    std::string probe;
    if (!WebServerAdresse(&server) || !Probe(&probe)) return false;
    const std::string url = server.Url("/karvskema/slskoder.ini");
    std::string status, body;
    if (!Get("WebConnectSlsKoder", "SLS Koder", probe, url, server.Sikker, Laesning::Alt, &status, &body) ||
        status != "200")
        return false;
    // Collected apart, so the caller's list is unchanged unless the whole answer has been read and
    // holds a code.
    std::vector<SlsKode> nye;
    for (const std::string& raw : Lines(Trimmed(body))) {
        const std::string line = Trimmed(raw);
        if (line.size() < 2) continue;
        SlsKode k{};
        // Comma and semicolon both separate: "12;abc,x" gives Kode "12" and Navn "abc", and the
        // rest is ignored. A line without a separator is all code, with an empty Navn.
        const size_t sep = line.find_first_of(",;");
        CopyCut(k.Kode, sizeof k.Kode, line.substr(0, sep));
        if (sep != std::string::npos) {
            const size_t next = line.find_first_of(",;", sep + 1);
            CopyCut(k.Navn, sizeof k.Navn, line.substr(sep + 1, next == std::string::npos ? std::string::npos : next - sep - 1));
        }
        nye.push_back(k);
    }
    if (nye.empty()) {
        LogPrintf("** Fejl: WebConnectSlsKoder(): Svaret fra %s holder ingen koder\n", url.c_str());
        return false;
    }
    // Added after the entries already there; duplicates are not looked for.
    koder->insert(koder->end(), nye.begin(), nye.end());
    return true;
}

// ---- time registrations -----------------------------------------------------------------------------

void WebConnectTidspostCheck(char* svar, uint32_t medaId, uint32_t fra, uint32_t til, TidspostSvar* poster,
                             int maxPoster)
{
    *svar = 0;
    // Cleared before anything can fail, so unused places are blank in every outcome. A null poster
    // is allowed and skips the entries.
    for (int i = 0; poster && i < maxPoster; ++i) poster[i] = TidspostSvar{};
    WebAdresse hub;
    if (!HubAdresse(&hub)) return;
    char query[160];
    std::snprintf(query, sizeof query, "/bin/karv-tipo-slut-periode?skolenr=%i&meda_id=%i&fradato=%i&tildato=%i",
                  SkoleNr(), static_cast<int>(medaId), static_cast<int>(fra), static_cast<int>(til));
    std::string status, body;
    // The hub is probed at its own root, not through the web site's address as the other requests
    // are.
    if (!Get("WebConnectTidspostCheck", "Check tidspost", hub.Url("/"), hub.Url(query), hub.Sikker, Laesning::Alt,
             &status, &body) ||
        status != "200")
        return;
    body = Trimmed(body);
    // An accepted answer begins with '0'. Otherwise *svar keeps the zero byte set at the start,
    // which tells the caller that nothing was fetched.
    if (body.empty() || body[0] != '0') {
        LogPrintf("** Fejl: WebConnectTidspostCheck(): Kunne ikke hente tidspost: %s\n", ForLog(body).c_str());
        return;
    }
    *svar = '0';
    const std::vector<std::string> lines = Lines(body);
    int n = 0;
    for (size_t i = 1; i < lines.size() && poster && n < maxPoster; ++i) {
        const std::string line = Trimmed(lines[i]);
        if (line.empty()) continue;
        char a[64] = {}, b[64] = {}, c[64] = {};
        // Each width leaves room for the zero in its 64 bytes. A missing column stays empty and is
        // converted to 0.
        std::sscanf(line.c_str(), "%63s %63s %63s", a, b, c);
        TidspostSvar& p = poster[n++];
        p.Dato = static_cast<uint32_t>(std::strtoul(a, nullptr, 10));
        // The second column is either a dash or a time: "- 45" gives Art '-', Tid 0 and Minutter
        // 45, while "815 -30" gives Art '+', Tid 815 and Minutter 30, since the sign is dropped.
        if (b[0] == '-') {
            p.Art = '-';
        } else {
            p.Art = '+';
            p.Tid = static_cast<uint32_t>(std::strtoul(b, nullptr, 10));
        }
        p.Minutter = static_cast<int32_t>(std::labs(std::strtol(c, nullptr, 10)));
    }
    // The extra 1 is the answer-code line: with maxPoster 10, eleven lines fit and twelve give the
    // notice.
    if (n == maxPoster && lines.size() > static_cast<size_t>(maxPoster) + 1)
        LogPrintf("** Info: WebConnectTidspostCheck(): kun de første %d tidsposter bruges\n", maxPoster);
}

// ---- the administration page --------------------------------------------------------------------

bool WebLookupCheck()
{
    std::string adresse = SettingText("kontakt", "tornelplus").substr(0, 500);
    std::string probe;
    if (!Probe(&probe)) return false;
    if (adresse.empty()) {
        // With no address set, the web site's own root is looked up.
        adresse = probe;
        // A read-only copy changes no file: it asks the default address without keeping it.
        if (!gKommandoLaast && !gSkemaLaast) {
            SkrivSettingText("kontakt", "tornelplus", adresse.c_str());
            DeleteSetting("kontakt", "webopslag");
        }
    }
    WebAdresse side;
    // Parsed to refuse a bad address and to learn whether it is https; the request itself uses the
    // text as it stands.
    if (!ParseWebAdresse(adresse, &side)) {
        LogPrintf("** Fejl: WebLookupCheck(): [kontakt] tornelplus=%s er ikke en https-adresse\n",
                  ForLog(adresse).c_str());
        return false;
    }
    std::string status, body;
    // The page content is not used, so one read is enough. A failed read still counts as no
    // answer.
    if (!Get("WebLookupCheck", "WinInet", probe, adresse, side.Sikker, Laesning::EnGang, &status, &body)) return false;
    return status == "200";
}

// ---- upload -----------------------------------------------------------------------------------------

bool BuildMultipartBody(const std::string& path, std::string* body)
{
    std::string bytes;
    if (!LaesWholeFile(path, bytes)) return false;
    std::string b = std::string("--") + kBoundary + "\r\n";
    // Only the file's base name is sent, not its folder.
    b += "Content-Disposition: form-data; name=\"filnavn\"; filename=\"" + BaseName(path) + "\"\r\n";
    b += "Content-Type: application/octet-stream\r\n\r\n";
    b += bytes;
    // The line break before the closing boundary belongs to the boundary, not to the file, so the
    // file's bytes arrive unchanged.
    b += std::string("\r\n--") + kBoundary + "--\r\n";
    // Swapped in when complete; if the file cannot be read, *body keeps its old contents.
    body->swap(b);
    return true;
}

UploadSvar WebUploadFile(const std::string& path)
{
    UploadSvar svar;
    WebAdresse server;
    std::string probe;
    // A failure here returns the result with its default values, before the file has been read.
    if (!WebTransportInstalled() || !WebServerAdresse(&server) || !Probe(&probe) || !NetOgProbe("WebUploadFile", probe))
        return svar;
    std::string body;
    if (!BuildMultipartBody(path, &body)) {
        LogPrintf("** Fejl: WebUploadFile(): Filen %s kunne ikke læses\n", path.c_str());
        svar.Udfald = UploadUdfald::FilFejl;
        return svar;
    }
    // OpenRequest takes a path without a host, so the server's Sti is put in front here instead of
    // by Url().
    const std::string sti = server.Sti + "/cgi-bin/adm/karvdata.pl";
    // Set ahead of the three opening steps, so a failure in any of them returns this outcome.
    svar.Udfald = UploadUdfald::IkkeAabnet;
    Handle session(T().Open("KARV-data"));
    // Each step runs only if the one before gave a handle, so one test of request covers all
    // three.
    Handle forbindelse(session ? T().Connect(session.get(), server.Vaert.c_str(), server.Port) : nullptr);
    Handle request(forbindelse ? T().OpenRequest(forbindelse.get(), "POST", sti.c_str(), server.Sikker) : nullptr);
    if (!request) {
        // Read before logging and before the handles close, as either could replace the error
        // code.
        svar.Fejl = T().LastError();
        LogPrintf("** Fejl: WebUploadFile(): Fejlnr: %d, ved åbning af %s\n", svar.Fejl, server.Url(sti).c_str());
        return svar;
    }
    char headers[200];
    // The length covers the whole multipart body with its boundaries and part headers, not just
    // the file.
    std::snprintf(headers, sizeof headers,
                  "Content-Length: %i\r\nContent-Type: multipart/form-data; boundary=%s\r\n",
                  static_cast<int>(body.size()), kBoundary);
    if (!T().SendRequest(request.get(), headers, body.data(), static_cast<uint32_t>(body.size()))) {
        svar.Udfald = UploadUdfald::IkkeSendt;
        svar.Fejl = T().LastError();
        LogPrintf("** Fejl: WebUploadFile(): Fejlnr: %d, ved afsendelse til %s\n", svar.Fejl, server.Url(sti).c_str());
        return svar;
    }
    char code[32] = {};
    if (!T().QueryStatus(request.get(), code, sizeof code - 1)) {
        svar.Udfald = UploadUdfald::IkkeSendt;
        svar.Fejl = T().LastError();
        LogPrintf("** Fejl: WebUploadFile(): Fejlnr: %d, ved læsning af svaret fra %s\n", svar.Fejl,
                  server.Url(sti).c_str());
        return svar;
    }
    svar.Status = code;
    std::string svartekst;
    // The result is ignored: the outcome rests on the status alone, and a failed read is just
    // logged.
    InetReadAll(request.get(), "WebUploadFile", &svartekst);
    if (svar.Status != "200") {
        svar.Udfald = UploadUdfald::Afvist;
        LogPrintf("** Fejl: WebUploadFile(): Status %s fra %s\n", ForLog(svar.Status).c_str(), server.Url(sti).c_str());
        return svar;
    }
    // Reached only with status "200", after the whole body went out.
    svar.Udfald = UploadUdfald::Sendt;
    LogPrintf("** Info: WebUploadFile(): %s er sendt (%u bytes)\n", BaseName(path).c_str(),
              static_cast<unsigned>(body.size()));
    return svar;
}
