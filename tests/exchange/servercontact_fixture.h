// The fixture of the contact-cycle tests: the import tests' school and data folder, a fake central
// server in this process, the strip's state answered by the recorder as the strip would (its
// status texts kept in order, the calls for the user-interface thread run at once), and the
// settings that point the program at the fake.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "exchange/servercontact.h"
#include "import_fixture.h"
#include "fakes/fakeserver.h"
#include "platform/messages.h"
#include "platform/profile.h"
#include "support/recorder.h"

class ContactTest : public ImportSectionTest {
protected:
    void SetUp() override
    {
        ImportSectionTest::SetUp();
        Indstil("server", "127.0.0.1");
        Indstil("database", "skole");
        NyFake();
        ResetLogonResult();
        InitServerKontakt(&k);
        ui.OnSend([this](const RecordedMsg& m) -> intptr_t {
            if (m.msg == UM_SERVER_STATUS) {
                std::lock_guard<std::mutex> g(mu);
                OnServerStatus(&k, m.wparam != 0, reinterpret_cast<const char*>(m.lparam));
                status.push_back(k.Status);
            } else if (m.msg == UM_SERVER_ON_UI) {
                OnServerOnUi(&k, m.lparam);
            }
            return 0;
        });
    }
    void TearDown() override
    {
        Fake().Release();
        CloseServerKontakt(&k, nullptr);
        ui.OnSend(nullptr);
        Fake().Stop();
        ImportSectionTest::TearDown();
    }

    // A fresh fake server (empty store and queue, one account) in place of the last one; the
    // strip's logon to the last one is let go.
    void NyFake()
    {
        if (fake_) {
            fake_->Release();
            ServerLogoff(&k);
            fake_->Stop();
        }
        fake_ = std::make_unique<FakeServer>(dir.File("server" + std::to_string(++fakes_)));
        ASSERT_TRUE(fake_->Start());
        fake_->AddUser(kBruger, kKode, "skole");
        fake_->SetSchedRunning(true);
        Indstil("serverport", std::to_string(fake_->Port()));
    }
    FakeServer& Fake() const { return *fake_; }

    void Indstil(const char* key, const std::string& value) const
    {
        IniWriteString("kontakt", key, value.c_str(), gIniFil);
    }
    // The status texts shown so far (and forgotten).
    std::vector<std::string> Tekster()
    {
        std::lock_guard<std::mutex> g(mu);
        std::vector<std::string> t;
        t.swap(status);
        return t;
    }
    std::string Data(const char* navn) const { return dir.File(std::string("data/") + navn); }
    // The delays of the cycles ended so far, in order.
    std::vector<intptr_t> Slut() const
    {
        std::vector<intptr_t> v;
        for (const RecordedMsg& m : ui.MessagesOf(UM_CONTACT_DONE)) v.push_back(m.lparam);
        return v;
    }
    size_t ImportBeskeder() const
    {
        size_t n = 0;
        for (const RecordedMsg& m : ui.MessagesOf(UM_IMPORT_ARRIVED)) n += m.wnd == UiRecorder::Handle(UiTarget::Main);
        return n;
    }
    // The lines the fake received that begin with the prefix.
    std::vector<std::string> Linjer(const std::string& prefix = "") const
    {
        std::vector<std::string> v;
        for (const std::string& l : Fake().Lines())
            if (l.compare(0, prefix.size(), prefix) == 0) v.push_back(l);
        return v;
    }
    // An export file of this program's version.
    void Eksport(const std::string& data = "@S+\nN20240806,32,1,1,0\n") const
    {
        SkrivFileBytes(ExpFil(), "K;J;5;10000;20240801;20250731;0;0;0;0;0;0\n" + data);
    }
    // Waits at most ten seconds for a condition (the cycle runs on its own thread).
    static bool Inden(const std::function<bool()>& f)
    {
        const auto slut = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!f()) {
            if (std::chrono::steady_clock::now() > slut) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    static constexpr const char* kBruger = "lærer";
    static constexpr const char* kKode = "hemmelig1";

    std::unique_ptr<FakeServer> fake_;
    int fakes_ = 0;
    ServerKontakt k;
    std::mutex mu;
    std::vector<std::string> status;
};
