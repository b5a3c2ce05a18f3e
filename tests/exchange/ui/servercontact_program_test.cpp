// The server contact in the real program: karv.exe on the export tests' school, a fake central
// server in this process. F11 writes the export, dialog "Server-logon" is answered from
// outside, the strip's timer runs the cycles (send and queue, the job's status, a lost
// connection that asks for the logon again, the answer fetched and announced), the main
// window's import applies the answer to the saved tables, and a program ended during a
// stalled contact still ends.
#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/export_fixture.h"
#include "exchange/synced_rows.h"
#include "fakes/fakeserver.h"
#include "platform/profile.h"
#include "store/loadsave.h"
#include "support/ui/karvprocess.h"
#include "support/ui/screenshot.h"

#include "school_program.h"

namespace {

bool Starts(const std::string& t, const std::string& prefix) { return t.compare(0, prefix.size(), prefix) == 0; }

// The strip's texts as they change, read from outside until stopped.
class StripTexts {
public:
    explicit StripTexts(HWND strip) : strip_(strip), thread_([this] { Run(); }) {}
    ~StripTexts() { Stop(); }
    void Stop()
    {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        const std::string t = Title(strip_);
        std::lock_guard<std::mutex> g(mu_);
        if (seen_.empty() || seen_.back() != t) seen_.push_back(t);
    }
    std::vector<std::string> Seen()
    {
        std::lock_guard<std::mutex> g(mu_);
        return seen_;
    }
    std::string Now() const { return Title(strip_); }

private:
    void Run()
    {
        while (!stop_) {
            const std::string t = Title(strip_);
            {
                std::lock_guard<std::mutex> g(mu_);
                if (seen_.empty() || seen_.back() != t) seen_.push_back(t);
            }
            // Waits for the strip's next change or this reader's end, whichever comes first.
            WaitUntil([&] { return stop_ || Title(strip_) != t; }, 1000);
        }
    }
    HWND strip_;
    std::atomic<bool> stop_{false};
    std::mutex mu_;
    std::vector<std::string> seen_;
    std::thread thread_;
};

class ContactProgram : public SkoleProgram {
protected:
    void SetUp() override
    {
        SkoleProgram::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(fake.Start());
        fake.AddUser("anna", "hemmelig", "skole");
        fake.SetSchedRunning(true);
        fake.SetRunner(FakeRunnerPlan{});
        const char* kontakt[][2] = {{"server", "127.0.0.1"}, {"database", "skole"}, {"webserver", "http://127.0.0.1:9"}};
        for (const auto& kv : kontakt) IniWriteString("kontakt", kv[0], kv[1], gIniFil);
        IniWriteString("kontakt", "serverport", std::to_string(fake.Port()).c_str(), gIniFil);
    }
    void TearDown() override
    {
        fake.Release();
        fake.Stop();
        ExportTest::TearDown();
    }
    // F11, every box of dialog 110 ticked, OK, and OK to the contact question.
    static void Export(const Karv& k, HWND main)
    {
        PostMessageA(main, WM_KEYDOWN, VK_F11, 1);
        HWND dlg = k.WaitBox(30000, "Eksport til server").hwnd;
        ASSERT_TRUE(dlg);
        for (int id : {IDC_EKSPORT_SKEMA, IDC_EKSPORT_POSTERINGER, IDC_EKSPORT_ALLE_STAMDATA, IDC_EKSPORT_AUTOIMPORT})
            SendMessageA(GetDlgItem(dlg, id), BM_SETCHECK, BST_CHECKED, 0);
        Karv::Answer(Box{dlg, "", ""}, IDOK);
        Box b = k.WaitBox(30000, "Eksport");
        ASSERT_TRUE(b.hwnd);
        EXPECT_EQ(b.text, "Eksportfil oprettet. Skal serveren kontaktes?");
        Karv::Answer(b, IDOK);
    }
    // Dialog "Server-logon" answered with the password (and the user name when given).
    static void Logon(HWND dlg, const char* user, const char* password)
    {
        if (user) SetDlgItemTextA(dlg, IDC_LOGON_BRUGER, user);
        SetDlgItemTextA(dlg, IDC_LOGON_PASSWORD, password);
        Karv::Answer(Box{dlg, "", ""}, IDOK);
    }

    FakeServer fake{dir.File("server")};
};

TEST_F(ContactProgram, AnExportTravelsToTheServerAndItsAnswerComesBackByTheStripsTimerAndIsApplied)
{
    // The job waits through two status questions; the first one's queue listing breaks off.
    fake.SetJobScript(2, {10, 10});
    fake.Inject(FakeFault::DropAfterOut, "stat queue", 14);
    // The school as saved: its rows in use, some waiting for their server ids.
    ASSERT_EQ(LoadAllData(false), 0);
    const Raekker foer = Optael();
    ASSERT_GT(foer.udenId, 0);
    Toem();
    Karv k;
    HWND main = Open(k);
    ASSERT_TRUE(main);
    HWND strip = FindWindowExA(main, nullptr, "WCServer", nullptr);
    ASSERT_TRUE(strip);
    StripTexts texts(strip);
    Export(k, main);

    // The first logon: the user field empty and focused, the password masked, 31 characters.
    HWND dlg = k.WaitBox(30000, "Server-logon").hwnd;
    ASSERT_TRUE(dlg);
    EXPECT_EQ(DlgItemText(dlg, IDC_LOGON_BRUGER), "");
    EXPECT_TRUE(GetWindowLongA(GetDlgItem(dlg, IDC_LOGON_PASSWORD), GWL_STYLE) & ES_PASSWORD);
    EXPECT_EQ(SendMessageA(GetDlgItem(dlg, IDC_LOGON_PASSWORD), EM_GETLIMITTEXT, 0, 0), 31);
    EXPECT_TRUE(WaitUntil([&] { return FocusId(dlg) == IDC_LOGON_BRUGER; }, 30000));
    Logon(dlg, "anna", "hemmelig");
    ASSERT_TRUE(WaitUntil([&] { return Starts(texts.Now(), "Job sat i kø; færdigt "); }, 30000)) << texts.Now();

    // The connection broke while the queue was listed: the next cycle asks again, the name
    // remembered and the password to be typed; the strip still shows the job's status.
    dlg = k.WaitBox(30000, "Server-logon").hwnd;
    ASSERT_TRUE(dlg);
    EXPECT_EQ(DlgItemText(dlg, IDC_LOGON_BRUGER), "anna");
    EXPECT_TRUE(WaitUntil([&] { return FocusId(dlg) == IDC_LOGON_PASSWORD; }, 30000));
    EXPECT_TRUE(Starts(texts.Now(), "Job venter; færdigt ")) << texts.Now();
    RECT r;
    GetWindowRect(main, &r);
    RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    RedrawWindow(dlg, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_FALSE(GemScreenAreaPng(r, "karv_server_strip_logon").empty());
    Logon(dlg, nullptr, "hemmelig");

    // The job is done: the answer is fetched, deleted on the server, unpacked and announced;
    // the main window's import applies it and removes the exchange files.
    const auto udveksling = [&] {
        for (const char* f : {"exp.dat", "exp.dat.gz", "imp.dat", "imp.dat.gz"})
            if (Exists(dir.File(std::string("data\\") + f))) return true;
        return false;
    };
    ASSERT_TRUE(WaitUntil([&] { return texts.Now() == "Importfil indlæst" && !udveksling(); }, 60000)) << texts.Now();
    EXPECT_EQ(fake.CountLines("done"), 1);
    texts.Stop();
    std::vector<std::string> seen;
    for (const std::string& t : texts.Seen())
        for (const char* p : {"Job sat i kø; færdigt ", "Job venter; færdigt ", "Importfil indlæst"})
            if (Starts(t, p) && (seen.empty() || seen.back() != p)) seen.push_back(p);
    EXPECT_EQ(seen, (std::vector<std::string>{"Job sat i kø; færdigt ", "Job venter; færdigt ", "Importfil indlæst"}));
    EXPECT_EQ(fake.Uploads("job/skoleind5.gz"), 1);
    EXPECT_EQ(fake.Queued(), 1);
    EXPECT_EQ(fake.CountLines("done"), 1);
    EXPECT_FALSE(fake.HasFile("job/skoleud5.gz"));
    EXPECT_EQ(fake.CountLines("auth u anna "), 2);

    // A contact asked for by the user (Shift+F11) meets a silent server; the program still
    // ends, and saves.
    const int statIns = fake.CountLines("stat ins");
    fake.Inject(FakeFault::Stall, "stat ins");
    PostMessageA(main, WM_COMMAND, IDM_KONTAKT_SERVER, 0);
    ASSERT_TRUE(fake.WaitForLine("stat ins", statIns + 1, 30000));
    EXPECT_EQ(Close(k, main), 0);
    // Nothing the program wrote holds the password.
    for (const char* f : {"karv.log", "log\\karv.log", "LOG\\STDERR.LOG", "ini\\karv.ini"}) {
        const std::string p = dir.File(f);
        if (Exists(p)) {
            EXPECT_EQ(LaesFileBytes(p).find("hemmelig"), std::string::npos) << f;
        }
    }

    // What the program saved: every exported event and posting settled with its server id,
    // none doubled or lost.
    ASSERT_EQ(LoadAllData(false), 0);
    const Raekker efter = Optael();
    EXPECT_EQ(efter.iBrug, foer.iBrug);
    EXPECT_EQ(efter.venter, 0);
    EXPECT_EQ(efter.udenId, 1) << "only the school's event with nothing to send has no server id";
}

}  // namespace
