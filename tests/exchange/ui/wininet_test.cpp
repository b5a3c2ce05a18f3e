// The web requests over the system's internet library, against the fake web service on
// 127.0.0.1, and the support command's dialog.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "exchange/support.h"
#include "exchange/ui/supportdlg.h"
#include "exchange/ui/wininet.h"
#include "exchange/web.h"
#include "exchange/web_fixture.h"
#include "kit/commands.h"
#include "resources/karv_res.h"
#include "store/globals.h"
#include "store/slskoder.h"
#include "support/ui/screenshot.h"
#include "support/ui/wait.h"

namespace {

const char kInfo[] = "/karvskema/serverkontakt.php";
const char kKoder[] = "/karvskema/slskoder.ini";
const char kUpload[] = "/cgi-bin/adm/karvdata.pl";

// Sends the requests through kWinInetTransport to a service that plays the script in web. Members
// are destroyed in reverse order, so net ends before service, and both end before the base class's
// web that the service was built on.
struct WinInet : WebFixture {
    void SetUp() override
    {
        WebFixture::SetUp();
        ASSERT_TRUE(service.Running());
        const std::string a = service.Address();
        // Webserver, websted and hub all lead to the one fake service. The server name differs
        // from the one in the scripted answer, so the test can tell which was taken.
        Ini("[global]\r\nskolenr=7\r\n[kontakt]\r\nwebserver=" + a + "\r\nwebsted=" + a + "\r\nhub=" + a +
            "\r\ndatabase=skoledb\r\nserver=srv1.skole.dk\r\n");
    }
    FakeWebService service{web};
    ServiceScope<WebTransport> net{kWinInetTransport};
};

TEST_F(WinInet, RequestsReachTheServiceAndReadItsAnswers)
{
    // The connection information a logon takes.
    web.Answer(std::string(kInfo) + "?skolenr=7", 200,
               "vokaserver=voka.skole.dk\r\ndatabase=skoledb\r\nautoserver=auto\r\npelorin=ole\r\nvandrik=h3m\r\n");
    ForbindelsesInfo info;
    ASSERT_TRUE(WebConnectInfoCheck(&info)) << Log();
    EXPECT_EQ(info.Server, "voka.skole.dk");
    EXPECT_EQ(info.Database, "skoledb");
    EXPECT_EQ(info.AutoServer, "auto");
    EXPECT_EQ(info.AutoBruger, "ole");
    EXPECT_EQ(info.AutoKode, "h3m");
    const FakeWebRequest r = web.RequestsOf(kInfo).at(0);
    EXPECT_EQ(r.Method, "GET");
    EXPECT_EQ(r.Agent, "Connect info");
    EXPECT_EQ(r.Headers.count("cookie"), 0u);

    // The code list read at load, a body bigger than one read.
    std::string koder;
    // Codes run from 100 to 499 at 21 characters or more a line, so the body passes 9000 bytes.
    // Entry 399 is the last line, 100 + 399 = 499, and would be missing or cut if reading stopped
    // early.
    for (int i = 0; i < 400; ++i) koder += std::to_string(100 + i) + ";Fravær nummer " + std::to_string(i) + "\r\n";
    web.Answer(kKoder, 200, koder);
    InitSlsKoder();
    ASSERT_EQ(gSlsKoder.size(), 400u);
    EXPECT_STREQ(gSlsKoder[399].Kode, "499");
    EXPECT_STREQ(gSlsKoder[399].Navn, "Fravær nummer 399");
    web.Answer(kKoder, 404, "<html>ikke her</html>");
    InitSlsKoder();
    EXPECT_EQ(gSlsKoder.size(), 21u);

    // An upload arrives whole, as a multipart form with the file's own name.
    std::string bytes;
    // Since 7 is odd, the low byte of i * 7 takes all 256 values before it repeats, so zero bytes
    // and line ends are in the file too.
    for (int i = 0; i < 70000; ++i) bytes += static_cast<char>(i * 7);
    const std::string file = data.File("skoledbsrv13-2024.03.01-10.15.zip");
    SkrivFileBytes(file, bytes);
    web.Answer(kUpload, 200, "ok");
    EXPECT_EQ(WebUploadFile(file).Udfald, UploadUdfald::Sendt) << Log();
    const FakeWebRequest u = web.RequestsOf(kUpload).at(0);
    EXPECT_EQ(u.Method, "POST");
    EXPECT_EQ(u.Agent, "KARV-data");
    std::string want;
    ASSERT_TRUE(BuildMultipartBody(file, &want));
    // The expected body comes from BuildMultipartBody itself, so this checks the transport and not
    // the form's layout. The size is compared first for a readable failure, and EXPECT_TRUE keeps
    // the 70000 raw bytes out of the message.
    EXPECT_EQ(u.Body.size(), want.size());
    EXPECT_TRUE(u.Body == want);
    EXPECT_EQ(u.Headers.at("content-type"), "multipart/form-data; boundary=----4a78z359399----");

    // A service that does not answer: no answer, one log line.
    web.Refuse(true);
    // A request sent before the service has stopped listening could still be answered.
    ASSERT_TRUE(WaitUntil([&] { return !service.Listening(); }));
    EXPECT_FALSE(WebConnectInfoCheck(&info));
    EXPECT_TRUE(Logged("** Fejl: WebConnectInfoCheck(): Kunne ikke åbne netforbindelse til ")) << Log();
}

struct SupportCommand : WinInet {
    void SetUp() override
    {
        WinInet::SetUp();
        SkrivFileBytes(prog.File("karv.exe"), "MZ program");
        SkrivFileBytes(data.File("data/akti.dat"), "aktiviteter");
        RegisterSupportCommand();
    }
    // Runs IDM_SEND_TIL_SUPPORT; meanwhile, while the service holds the upload, reads the dialog (and takes
    // its picture).
    void Run(bool hold)
    {
        if (hold) web.Hold(kUpload);
        std::thread watcher([&] {
            if (!hold || !web.WaitForRequest(kUpload, 30000)) return;
            HWND dlg = FindWindowA("#32770", "Send data til support...");
            if (dlg) {
                dialogVisible = IsWindowVisible(dlg) != FALSE;
                // The dialog's thread is held in the upload: its text is read without a message.
                wchar_t wide[200] = {};
                // GetWindowText would send WM_GETTEXT to the dialog's thread, which goes on only
                // after the Release() below, so the two threads would wait for each other.
                InternalGetWindowText(GetDlgItem(dlg, IDC_VENT_TEKST), wide, 200);
                char text[200] = {};
                WideCharToMultiByte(1252, 0, wide, -1, text, sizeof text, nullptr, nullptr);
                dialogText = text;
                screenshot = GemScreenPng("support_dialog_127");
            }
            // Outside the if, so a dialog that is not found fails the test's checks and does not
            // leave the command held.
            web.Release();
        });
        EXPECT_TRUE(RunCommand(IDM_SEND_TIL_SUPPORT, 0, nullptr));
        // dialogText and screenshot are plain strings written by the watcher; the test may read
        // them only after this join.
        watcher.join();
    }
    CommandScope commands;
    TempDir temp;
    // Declared after temp, whose path it takes, and so destroyed before that folder's object.
    TempFolderScope tempScope{temp.Path()};
    std::atomic<bool> dialogVisible{false};
    std::string dialogText, screenshot;
};

TEST_F(SupportCommand, ShowsTheDialogWhileSendingThenTheClosingBox)
{
    web.Answer(kUpload, 200, "ok");
    Run(true);
    EXPECT_TRUE(dialogVisible);
    EXPECT_EQ(dialogText, "Sender data til support. Vent...");
    EXPECT_FALSE(screenshot.empty());
    const std::vector<RecordedBox> boxes = ui.Boxes();
    ASSERT_FALSE(boxes.empty()) << Log();
    EXPECT_EQ(boxes.back().caption, "Information");
    EXPECT_EQ(boxes.back().text, "Data'ene er nu sendt til KARV-support!");
    EXPECT_EQ(web.RequestsOf(kUpload).size(), 1u);
    EXPECT_TRUE(FindEntries(temp.Path() + "*.*").empty());
    EXPECT_EQ(FindWindowA("#32770", "Send data til support..."), nullptr);
    // Offered only while a transport can send it.
    EXPECT_TRUE(CommandAvailable(IDM_SEND_TIL_SUPPORT));
    // Takes the place of the fixture's net until the test ends; with this transport the command is
    // not offered.
    ServiceScope<WebTransport> none(WebTransport::kStandard);
    EXPECT_FALSE(CommandAvailable(IDM_SEND_TIL_SUPPORT));
}

TEST_F(SupportCommand, ARefusingServiceGivesTheWarning)
{
    web.Refuse(true);
    ASSERT_TRUE(WaitUntil([&] { return !service.Listening(); }));
    // No request reaches a service that refuses, so a watcher would wait its full thirty seconds
    // for nothing.
    Run(false);
    const std::vector<RecordedBox> boxes = ui.Boxes();
    ASSERT_FALSE(boxes.empty()) << Log();
    EXPECT_EQ(boxes.back().icon, UiIcon::Warning);
    EXPECT_EQ(boxes.back().text.find("Data'ene kunne ikke sendes til KARV-support!\n"), 0u);
    EXPECT_EQ(std::count_if(boxes.begin(), boxes.end(), [](const RecordedBox& b) { return b.caption == "Information"; }),
              0);
}

}  // namespace
