// A fake of the maker's web service, in two forms over one script:
//
//   FakeWeb            the script (an answer per address: status, body, held back or not) and
//                      the record of every request received;
//   FakeWebService     a plain-HTTP server on 127.0.0.1 at a port the system picks, answering
//                      from a FakeWeb (the real internet library talks to it under Wine);
//   FakeWebTransport   a WebTransport (exchange/webtransport.h) answering from a FakeWeb in the
//                      process, for the native tests; it can also fail any single step.
//
// A fake central server for the server protocol goes beside it on the same listener
// (fakes/fakesock.h).
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "exchange/webtransport.h"
#include "fakes/fakesock.h"

struct FakeWebRequest {
    std::string Method;    // "GET", "POST"
    std::string Target;    // path and query as sent ("/karvskema/serverkontakt.php?skolenr=7")
    std::string Agent;     // the agent name (User-Agent)
    std::map<std::string, std::string> Headers;   // names in lower case
    std::string Body;
    bool Secure = false;   // asked over TLS (the fake transport only)
    std::string Host;      // host as asked
    int Port = 0;
    std::string Path() const { return Target.substr(0, Target.find('?')); }
};

class FakeWeb {
public:
    // The answer to a target: an exact path and query first, else the path alone; unscripted
    // targets answer 404.
    void Answer(const std::string& target, int status, const std::string& body);
    // Answers to the target wait until Release (a request held back, as a slow server holds it).
    void Hold(const std::string& target);
    void Release();
    // Every connection is refused (the transport's probe fails, the service stops listening).
    void Refuse(bool refuse);
    bool Refusing() const;

    std::vector<FakeWebRequest> Requests() const;
    // Requests of a path, in order.
    std::vector<FakeWebRequest> RequestsOf(const std::string& path) const;
    // Waits until a request of the path has arrived (and, when held, waits there); false when
    // none came within waitMs.
    bool WaitForRequest(const std::string& path, int waitMs) const;
    void Clear();

    // Used by the two forms: records a request and gives its answer (waiting while it is held).
    void Take(const FakeWebRequest& r, int* status, std::string* body);

private:
    struct Scripted {
        int Status = 404;
        std::string Body = "Not found";
        bool Hold = false;
    };
    Scripted Find(const std::string& target) const;

    mutable std::mutex mu_;
    mutable std::condition_variable cv_;
    std::map<std::string, Scripted> answers_;
    std::vector<FakeWebRequest> requests_;
    bool refuse_ = false;
    uint64_t released_ = 0;   // Release calls so far
};

class FakeWebService {
public:
    explicit FakeWebService(FakeWeb& web);
    ~FakeWebService();
    FakeWebService(const FakeWebService&) = delete;
    FakeWebService& operator=(const FakeWebService&) = delete;

    bool Running() const { return listening_ || web_.Refusing(); }
    // Whether the port takes connections now (Refuse takes effect within a moment).
    bool Listening() const { return listening_; }
    int Port() const { return port_; }
    // "http://127.0.0.1:port" for the [kontakt] host settings.
    std::string Address() const;
    // Connections accepted so far (a probe connects and sends nothing).
    int Connections() const;

private:
    void Loop();
    void Serve(fakesock::Sock c);

    FakeWeb& web_;
    fakesock::Sock listener_ = fakesock::kNone;
    std::atomic<bool> listening_{false};
    int port_ = 0;
    bool stop_ = false;
    mutable std::mutex mu_;
    int connections_ = 0;
    std::vector<std::thread> workers_;
    std::thread loop_;
};

// The steps of the transport that FakeWebTransport can make fail.
enum class FakeWebStep { None, AttemptConnect, Open, OpenUrl, Connect, OpenRequest, Send, Status, Read };

// Installs a transport that answers from the FakeWeb for the scope's lifetime.
class FakeWebTransport {
public:
    explicit FakeWebTransport(FakeWeb& web);
    ~FakeWebTransport();
    FakeWebTransport(const FakeWebTransport&) = delete;
    FakeWebTransport& operator=(const FakeWebTransport&) = delete;

    // The step fails with the system error number.
    void Fail(FakeWebStep step, int error);
    // Bytes QueryDataAvailable reports at a time (the body then takes several reads).
    void SetChunk(uint32_t bytes);
    // Handles open now (all must be closed after a request).
    int OpenHandles() const;

private:
    std::unique_ptr<ServiceScope<WebTransport>> scope_;
};
