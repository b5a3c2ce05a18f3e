#include "fakes/fakeserver.h"

struct FakeServer::Impl {
    std::string Root;
};

FakeServer::FakeServer(const std::string& root) : d_(new Impl) { d_->Root = root; }
FakeServer::~FakeServer() { delete d_; }
bool FakeServer::Start() { return false; }
void FakeServer::Stop() {}
int FakeServer::Port() const { return 0; }
void FakeServer::AddUser(const std::string&, const std::string&, const std::string&) {}
void FakeServer::SetChallenge(uint32_t) {}
void FakeServer::SetGreeting(const std::string&) {}
void FakeServer::SetSchedRunning(bool) {}
void FakeServer::SetJobScript(long, const std::vector<int>&) {}
void FakeServer::AddOtherJob(const FakeJob&) {}
void FakeServer::SetRunner(const FakeRunnerPlan&) {}
void FakeServer::SetAutoScript(const std::string&, const std::vector<int>&) {}
std::string FakeServer::Root() const { return d_->Root; }
std::string FakeServer::PathOf(const std::string& name) const { return d_->Root + "/" + name; }
void FakeServer::PutFile(const std::string&, const std::string&) {}
bool FakeServer::HasFile(const std::string&) const { return false; }
std::string FakeServer::FileBytes(const std::string&) const { return ""; }
void FakeServer::Inject(FakeFault, const std::string&, long) {}
void FakeServer::Release() {}
std::vector<std::string> FakeServer::Lines() const { return {}; }
int FakeServer::CountLines(const std::string&) const { return 0; }
int FakeServer::Uploads(const std::string&) const { return 0; }
int FakeServer::Queued() const { return 0; }
int FakeServer::Connections() const { return 0; }
bool FakeServer::WaitForLine(const std::string&, int, int) const { return false; }
void FakeServer::ClearLines() {}
bool FakeServer::Script(const std::string&, std::string*) { return false; }
bool FakeServer::Unscramble(uint32_t, const std::string&, std::string*) { return false; }
