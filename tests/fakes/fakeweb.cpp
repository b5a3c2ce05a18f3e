/*
 * Gives tests scripted web answers and keeps a record of what was asked, either over a loopback
 * HTTP server or inside the process through a table of transport functions. Both roads build a
 * FakeWebRequest and meet in FakeWeb::Take, which records it, looks up the script and blocks while
 * the target is held. The server runs an accept loop on one thread and one worker per connection,
 * so the script is guarded by its own mutex and waits share one condition variable. The in-process
 * form keeps its state in file globals that FakeWebTransport resets, so one such scope can be in
 * force at a time.
 */
#include "fakes/fakeweb.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace {

// The cast to unsigned char matters: tolower is undefined for a negative char, such as a Latin-1
// letter where char is signed.
std::string Lower(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Blanks and tabs go at both ends, a carriage return only at the end. A string of blanks gives an
// empty one, since both loops stop when a meets b.
std::string Trim(const std::string& s)
{
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
    return s.substr(a, b - a);
}

// "Name: value\r\n" lines into the map (names in lower case).
void LaesHeaders(const std::string& text, std::map<std::string, std::string>* out)
{
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        // The last line may lack its line end; it then runs to the end of the text, and start
        // passes the size, which ends the loop.
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        const size_t colon = line.find(':');
        if (colon != std::string::npos) (*out)[Lower(Trim(line.substr(0, colon)))] = Trim(line.substr(colon + 1));
        start = end + 2;
    }
}

const char* Reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

}  // namespace

// ---- the script ---------------------------------------------------------------------------------------

void FakeWeb::Answer(const std::string& target, int status, const std::string& body)
{
    std::lock_guard<std::mutex> lock(mu_);
    // Leaves the Hold flag as it was, so a target held before it is scripted stays held.
    Scripted& s = answers_[target];
    s.Status = status;
    s.Body = body;
}

void FakeWeb::Hold(const std::string& target)
{
    std::lock_guard<std::mutex> lock(mu_);
    // Creates the entry when there is none; it then answers with the defaults of Scripted, a 404,
    // once released.
    answers_[target].Hold = true;
}

void FakeWeb::Release()
{
    std::lock_guard<std::mutex> lock(mu_);
    for (auto& a : answers_) a.second.Hold = false;
    // Waiters in Take watch this counter and not the Hold flag, so one that wakes late gets
    // through even if the target has been held again meanwhile.
    ++released_;
    cv_.notify_all();
}

void FakeWeb::Refuse(bool refuse)
{
    std::lock_guard<std::mutex> lock(mu_);
    refuse_ = refuse;
}

bool FakeWeb::Refusing() const
{
    std::lock_guard<std::mutex> lock(mu_);
    return refuse_;
}

std::vector<FakeWebRequest> FakeWeb::Requests() const
{
    std::lock_guard<std::mutex> lock(mu_);
    return requests_;
}

std::vector<FakeWebRequest> FakeWeb::RequestsOf(const std::string& path) const
{
    std::vector<FakeWebRequest> out;
    // Works on the copy Requests returns, so the lock is not held while comparing paths.
    for (const FakeWebRequest& r : Requests())
        if (r.Path() == path) out.push_back(r);
    return out;
}

bool FakeWeb::WaitForRequest(const std::string& path, int waitMs) const
{
    std::unique_lock<std::mutex> lock(mu_);
    // The condition is tested before waiting, so a request already on record returns true at once.
    // To wait for a new one, call Clear before causing it.
    return cv_.wait_for(lock, std::chrono::milliseconds(waitMs), [&] {
        return std::any_of(requests_.begin(), requests_.end(), [&](const FakeWebRequest& r) { return r.Path() == path; });
    });
}

void FakeWeb::Clear()
{
    std::lock_guard<std::mutex> lock(mu_);
    requests_.clear();
}

// The caller must hold mu_; taking it here would deadlock, as the mutex is not recursive. "/a?x=1"
// is looked up whole first and then as "/a".
FakeWeb::Scripted FakeWeb::Find(const std::string& target) const
{
    auto it = answers_.find(target);
    if (it == answers_.end()) it = answers_.find(target.substr(0, target.find('?')));
    return it == answers_.end() ? Scripted{} : it->second;
}

void FakeWeb::Take(const FakeWebRequest& r, int* status, std::string* body)
{
    std::unique_lock<std::mutex> lock(mu_);
    // Recorded and announced before any wait, so WaitForRequest can see a request that is still
    // held back.
    requests_.push_back(r);
    cv_.notify_all();
    // A copy taken on arrival: an Answer given while the request is held does not change what it
    // gets.
    Scripted s = Find(r.Target);
    if (s.Hold) {
        const uint64_t seen = released_;
        // Waiting gives up mu_, which lets Release and other requests in.
        cv_.wait(lock, [&] { return released_ != seen; });
    }
    *status = s.Status;
    *body = s.Body;
}

// ---- the HTTP service -----------------------------------------------------------------------------

FakeWebService::FakeWebService(FakeWeb& web) : web_(web)
{
    // Port 0 lets the system choose, and port_ keeps the choice for the service's lifetime. The
    // thread starts last because Loop uses these members at once.
    listener_ = fakesock::Listen(0, &port_);
    listening_ = listener_ != fakesock::kNone;
    if (listening_) loop_ = std::thread([this] { Loop(); });
}

// The order matters. stop_ ends the loop and the reads, and Release frees workers blocked in Take.
// The loop is joined before the workers, since it is what adds to workers_ and replaces listener_.
FakeWebService::~FakeWebService()
{
    {
        std::lock_guard<std::mutex> lock(mu_);
        stop_ = true;
    }
    web_.Release();
    if (loop_.joinable()) loop_.join();
    for (std::thread& t : workers_) t.join();
    fakesock::Close(listener_);
}

std::string FakeWebService::Address() const { return "http://127.0.0.1:" + std::to_string(port_); }

int FakeWebService::Connections() const
{
    std::lock_guard<std::mutex> lock(mu_);
    return connections_;
}

// Each round checks for stop, brings the listener into line with Refusing, then waits at most 50
// ms for a connection. That wait bounds how long a stop or a change of Refuse goes unnoticed while
// listening.
void FakeWebService::Loop()
{
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(mu_);
            if (stop_) return;
        }
        // Refusing: nobody listens at the port, so a connection is refused at once.
        if (web_.Refusing() && listener_ != fakesock::kNone) {
            fakesock::Close(listener_);
            listener_ = fakesock::kNone;
        } else if (!web_.Refusing() && listener_ == fakesock::kNone) {
            int port = 0;
            // Reopens the port first chosen, so an address already handed out works again after a
            // refusal. If it fails, the next round tries again.
            listener_ = fakesock::Listen(port_, &port);
        }
        listening_ = listener_ != fakesock::kNone;
        if (listener_ == fakesock::kNone) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            continue;
        }
        const fakesock::Sock c = fakesock::Accept(listener_, 50);
        if (c == fakesock::kNone) continue;
        // Held while the worker is added, so the connection count and the list change together.
        std::lock_guard<std::mutex> lock(mu_);
        ++connections_;
        workers_.emplace_back([this, c] { Serve(c); });
    }
}

// Handles one request on its own thread: reads the head, then as much body as Content-Length says,
// asks the script and closes the connection.
void FakeWebService::Serve(fakesock::Sock c)
{
    auto stopped = [this] {
        std::lock_guard<std::mutex> lock(mu_);
        return stop_;
    };
    std::string in;
    char buf[8192];
    // Reads until `need` holds; false when the client closes or the service stops first.
    auto readUntil = [&](const std::function<bool()>& need) {
        while (!need()) {
            if (stopped()) return false;
            // Short waits instead of a blocking read let the worker notice a stop within about 50
            // ms.
            if (!fakesock::Readable(c, 50)) continue;
            const long n = fakesock::Recv(c, buf, sizeof buf);
            if (n <= 0) return false;
            in.append(buf, static_cast<size_t>(n));
        }
        return true;
    };
    // A probe that connects and closes without sending ends here, so it is counted as a connection
    // but not recorded as a request.
    if (!readUntil([&] { return in.find("\r\n\r\n") != std::string::npos; })) {
        fakesock::Close(c);
        return;
    }
    const size_t headEnd = in.find("\r\n\r\n");
    const size_t firstEnd = in.find("\r\n");
    const std::string first = in.substr(0, firstEnd);
    FakeWebRequest r;
    // For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, giving the method "GET" and the 6
    // characters "/a?b=1" as target.
    const size_t sp1 = first.find(' ');
    const size_t sp2 = first.find(' ', sp1 + 1);
    r.Method = first.substr(0, sp1);
    r.Target = first.substr(sp1 + 1, sp2 - sp1 - 1);
    LaesHeaders(in.substr(firstEnd + 2, headEnd - firstEnd - 2), &r.Headers);
    r.Agent = r.Headers.count("user-agent") ? r.Headers["user-agent"] : "";
    const std::string host = r.Headers.count("host") ? r.Headers["host"] : "";
    r.Host = host.substr(0, host.find(':'));
    r.Port = port_;
    // No Content-Length means no body.
    const size_t length = r.Headers.count("content-length") ? std::strtoul(r.Headers["content-length"].c_str(), nullptr, 10) : 0;
    // Part or all of the body may have come with the head; the test runs before any read, so a
    // complete request does not wait for more. The 4 is the blank line's "\r\n\r\n".
    if (!readUntil([&] { return in.size() >= headEnd + 4 + length; })) {
        fakesock::Close(c);
        return;
    }
    r.Body = in.substr(headEnd + 4, length);
    int status = 404;
    std::string body;
    web_.Take(r, &status, &body);
    // The length is counted from the body itself, and the connection is announced as closing
    // because one request is served on each.
    std::string out = "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) +
                      "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
                      "\r\nConnection: close\r\n\r\n" + body;
    fakesock::SendAll(c, out.data(), out.size());
    fakesock::Close(c);
}

// ---- the transport in the process ----------------------------------------------------------------

namespace {

// One type stands behind the three kinds of handle. Sessions and connections carry what their
// requests inherit; a request carries its answer and pos, the count of body bytes already read.
struct FakeHandle {
    enum Kind { Session, Connection, Request } kind;
    std::string agent;
    std::string host;
    int port = 0;
    FakeWebRequest req;
    int status = 0;
    std::string body;
    size_t pos = 0;
};

FakeWeb* gWeb = nullptr;
FakeWebStep gFailStep = FakeWebStep::None;
int gFailError = 0;
uint32_t gChunk = 0;
std::atomic<int> gOpen{0};
// Kept per thread, so a failure on one thread does not overwrite the error another is about to ask
// for.
thread_local int gLastError = 0;

// Sets the error and reports failure when this step is the chosen one. The choice stays in force,
// so repeated calls fail too.
bool Fails(FakeWebStep step)
{
    if (gFailStep != step) return false;
    gLastError = gFailError;
    return true;
}

// Counts each handle made; CloseHandle counts it down. Callers test Fails first, so a failed open
// leaves no handle to close.
FakeHandle* New(FakeHandle::Kind kind)
{
    ++gOpen;
    return new FakeHandle{kind, {}, {}, 0, {}, 0, {}, 0};
}

FakeHandle* H(WebHandle h) { return static_cast<FakeHandle*>(h); }

// "scheme://host[:port]/target" into its parts.
void SplitUrl(const std::string& url, FakeWebRequest* r)
{
    const size_t scheme = url.find("://");
    const size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
    const size_t slash = url.find_first_of("/?", hostStart);
    std::string hostPort = url.substr(hostStart, slash == std::string::npos ? std::string::npos : slash - hostStart);
    r->Target = slash == std::string::npos ? "/" : url.substr(slash);
    if (!r->Target.empty() && r->Target[0] == '?') r->Target = "/" + r->Target;
    const bool https = Lower(url.substr(0, hostStart)) == "https://";
    r->Port = https ? 443 : 80;
    const size_t colon = hostPort.rfind(':');
    if (colon != std::string::npos) {
        r->Port = std::atoi(hostPort.c_str() + colon + 1);
        hostPort.resize(colon);
    }
    r->Host = hostPort;
}

bool AttemptConnect() { return !Fails(FakeWebStep::AttemptConnect); }

// The address is ignored; only the script's Refuse decides.
bool CheckConnection(const char*)
{
    if (!gWeb->Refusing()) return true;
    gLastError = 12029;   // the connection was refused
    return false;
}

WebHandle Open(const char* agent)
{
    if (Fails(FakeWebStep::Open)) return nullptr;
    FakeHandle* h = New(FakeHandle::Session);
    h->agent = agent;
    return h;
}

WebHandle OpenUrl(WebHandle session, const char* url, bool secure)
{
    if (Fails(FakeWebStep::OpenUrl)) return nullptr;
    FakeHandle* h = New(FakeHandle::Request);
    h->req.Method = "GET";
    h->req.Agent = H(session)->agent;
    h->req.Secure = secure;
    SplitUrl(url, &h->req);
    // Opening an address sends the request at once, so this blocks while the target is held and
    // the answer is ready when the handle returns.
    gWeb->Take(h->req, &h->status, &h->body);
    return h;
}

WebHandle Connect(WebHandle session, const char* host, int port)
{
    if (Fails(FakeWebStep::Connect)) return nullptr;
    FakeHandle* h = New(FakeHandle::Connection);
    h->agent = H(session)->agent;
    h->host = host;
    h->port = port;
    return h;
}

// Copies what it needs from the connection. Nothing is recorded until SendRequest.
WebHandle OpenRequest(WebHandle connection, const char* verb, const char* path, bool secure)
{
    if (Fails(FakeWebStep::OpenRequest)) return nullptr;
    FakeHandle* h = New(FakeHandle::Request);
    h->req.Method = verb;
    h->req.Target = path;
    h->req.Agent = H(connection)->agent;
    h->req.Host = H(connection)->host;
    h->req.Port = H(connection)->port;
    h->req.Secure = secure;
    return h;
}

bool SendRequest(WebHandle request, const char* headers, const void* body, uint32_t length)
{
    if (Fails(FakeWebStep::Send)) return false;
    FakeHandle* h = H(request);
    LaesHeaders(headers ? headers : "", &h->req.Headers);
    h->req.Body.assign(static_cast<const char*>(body), length);
    gWeb->Take(h->req, &h->status, &h->body);
    return true;
}

bool QueryStatus(WebHandle request, char* text, uint32_t size)
{
    if (Fails(FakeWebStep::Status)) return false;
    std::snprintf(text, size, "%d", H(request)->status);
    return true;
}

bool QueryDataAvailable(WebHandle request, uint32_t* bytes)
{
    if (Fails(FakeWebStep::Read)) return false;
    FakeHandle* h = H(request);
    // What is left, capped by gChunk: 5 bytes in chunks of 2 are reported as 2, 2, 1 and then 0,
    // provided each is read in between. Only ReadFile moves pos.
    const size_t left = h->body.size() - h->pos;
    *bytes = static_cast<uint32_t>(gChunk ? std::min<size_t>(left, gChunk) : left);
    return true;
}

bool ReadFile(WebHandle request, void* buffer, uint32_t size, uint32_t* read)
{
    if (Fails(FakeWebStep::Read)) return false;
    FakeHandle* h = H(request);
    // Limited to what is left, so pos cannot pass the end; at the end the call succeeds with 0
    // bytes.
    size_t n = std::min<size_t>(size, h->body.size() - h->pos);
    if (gChunk) n = std::min<size_t>(n, gChunk);
    std::memcpy(buffer, h->body.data() + h->pos, n);
    h->pos += n;
    *read = static_cast<uint32_t>(n);
    return true;
}

void CloseHandle(WebHandle handle)
{
    if (!handle) return;
    --gOpen;
    delete H(handle);
}

int LastError() { return gLastError; }

// Filled by position, so the order must match the members of WebTransport.
const WebTransport kFake = {AttemptConnect, CheckConnection, Open,     OpenUrl,        Connect,     OpenRequest,
                            SendRequest,    QueryStatus,     QueryDataAvailable, ReadFile, CloseHandle, LastError};

}  // namespace

FakeWebTransport::FakeWebTransport(FakeWeb& web)
{
    // State left by an earlier scope is cleared before the table is installed, so the first call
    // already meets a clean script.
    gWeb = &web;
    gFailStep = FakeWebStep::None;
    gFailError = 0;
    gChunk = 0;
    gOpen = 0;
    scope_ = std::make_unique<ServiceScope<WebTransport>>(kFake);
}

FakeWebTransport::~FakeWebTransport()
{
    // The table is taken out first, as its functions use gWeb.
    scope_.reset();
    gWeb = nullptr;
}

// Lasts until the next call; FakeWebStep::None turns failing off.
void FakeWebTransport::Fail(FakeWebStep step, int error)
{
    gFailStep = step;
    gFailError = error;
}

void FakeWebTransport::SetChunk(uint32_t bytes) { gChunk = bytes; }

int FakeWebTransport::OpenHandles() const { return gOpen; }
