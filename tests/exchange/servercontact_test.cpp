// The contact cycles against the fake central server: an export's way out and its answer's
// way back over four cycles, the steps a cycle leaves out when the server or this folder
// already holds their result, the logon and its refusals, the timetabler's and the central
// edition's cycles, and what a silent, broken or lying server comes to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "exchange/gzipfile.h"
#include "platform/files.h"
#include "resources/karv_res.h"
#include "servercontact_fixture.h"
#include "platform/log.h"
#include "store/services_shell.h"
#include "shell/settings.h"

namespace {

using Texts = std::vector<std::string>;

// The lambda installed as EnableMenuCommand in the timetabler's test captures nothing, so it
// reaches that test's local vector through this pointer. It is dereferenced unchecked, so it must
// be set before a cycle can enable a menu command.
std::vector<std::pair<int, bool>>* gMenu = nullptr;

bool Har(const Texts& t, const std::string& s) { return std::find(t.begin(), t.end(), s) != t.end(); }

// Whether the lines hold these in this order (others may come between).
bool IRaekkefoelge(const Texts& lines, const Texts& want)
{
    // Index of the next wanted line, so one line satisfies at most one entry and a repeated entry
    // needs a repeated line. With lines {a, x, b} and want {a, b} it goes 1, 1, 2 and the result
    // is true; with want {b, a} it stops at 1. An empty want holds for any lines.
    size_t i = 0;
    for (const std::string& l : lines)
        if (i < want.size() && l == want[i]) ++i;
    return i == want.size();
}

// The prefix followed by a time "HH:MM".
bool Tidstekst(const std::string& t, const std::string& prefix)
{
    // The exact length is checked first: it rules out trailing text and makes tid[2] below a valid
    // index.
    if (t.size() != prefix.size() + 5 || t.compare(0, prefix.size(), prefix) != 0) return false;
    const std::string tid = t.substr(prefix.size());
    int h = -1, m = -1;
    // The conversions alone would accept "9:05 ", since %2d also takes one digit; there tid[2] is
    // '0' and not the colon, so it is refused. "24:00" fails on the hour's range.
    return std::sscanf(tid.c_str(), "%2d:%2d", &h, &m) == 2 && tid[2] == ':' && h >= 0 && h < 24 && m >= 0 && m < 60;
}

// Packs through two files in the test's folder because GzipFile works on paths. The packed file is
// removed again, the plain pak.tmp stays.
std::string Pak(const std::string& bytes, const TempDir& dir)
{
    const std::string plain = dir.File("pak.tmp"), packed = plain + ".gz";
    SkrivFileBytes(plain, bytes);
    // EXPECT and not ASSERT, because a fatal assertion needs a function returning void.
    EXPECT_EQ(GzipFile(plain.c_str(), packed.c_str()), 0);
    std::string out = LaesFileBytes(packed);
    RemoveFile(packed);
    return out;
}

class ServerContact : public ContactTest {};

// Calls ContactThread directly on the test's thread, one call for each tick of the timer. A
// positive result is the wait in milliseconds before the next cycle; -1 comes once there is
// nothing left to wait for.
TEST_F(ServerContact, AnExportIsSentAndQueuedAndItsAnswerFetchedOverFourCycles)
{
    const std::string svar = "O;0;0;0;0;0;N;0;0\n@S+\n";
    Eksport();
    // Kept from before the first cycle, which takes the file away; the fourth cycle must bring
    // back the same bytes.
    const std::string eksport = LaesFileBytes(ExpFil());
    FakeRunnerPlan plan;
    plan.Fixture = svar;
    Fake().SetRunner(plan);
    // The queue command answers 90 seconds, and each later status takes one state from the list:
    // 10 is shown as waiting, 20 as running. When the list is used up the server has no job any
    // more and the answer lies ready.
    Fake().SetJobScript(90, {10, 20});
    // One answer for all the cycles: a second logon would show as a second question at the end of
    // the test.
    ui.AnswerLogon(kBruger, kKode);

    // 1: logon, pack, upload, unpack, queue: the timer waits the queue's 90 seconds.
    EXPECT_EQ(ContactThread(&k), 90000);
    Texts t = Tekster();
    ASSERT_GE(t.size(), 5u);
    EXPECT_EQ(Texts(t.begin(), t.begin() + 4),
              (Texts{"Kontakter server...", "Logger ind...", "Undersøger status...", "Sender eksportfil..."}));
    EXPECT_TRUE(Tidstekst(t.back(), "Job sat i kø; færdigt ")) << t.back();
    // Each entry is the user name the question was opened with. It is empty here because no name
    // has been stored yet; the successful logon then writes it to the settings.
    EXPECT_EQ(ui.LogonQuestions(), Texts{""});
    EXPECT_EQ(IniGetString("kontakt", "bruger", "", gIniFil), kBruger);
    EXPECT_TRUE(k.MainLoggedOn);
    // While the job is under way only the packed copy of the export lies here.
    EXPECT_FALSE(FileExists(ExpFil()));
    EXPECT_TRUE(FileExists(ExpFil() + ".gz"));
    EXPECT_EQ(Fake().Uploads("job/skoleind5.gz"), 1);
    EXPECT_EQ(Fake().Queued(), 1);
    const Texts foerste = Linjer();
    ASSERT_FALSE(foerste.empty());
    // Only the start is compared, since the rest of the line carries the scrambled password, which
    // depends on the server's challenge.
    EXPECT_EQ(foerste[0].compare(0, 5, "auth "), 0);
    // The upload itself is missing from this list because its line also carries the file's size;
    // the Uploads count above covers it.
    EXPECT_TRUE(IRaekkefoelge(foerste, {"stat ins", "stat sched", "unzip job/skoleind5", "queue"})) << ::testing::PrintToString(foerste);

    // 2 and 3: the job waits, then runs; the timer asks again after at most 30 seconds.
    const long anden = ContactThread(&k);
    EXPECT_GT(anden, 0);
    // The job still has most of its 90 seconds left, but the wait between two questions is capped
    // at 30.
    EXPECT_LE(anden, 30000);
    t = Tekster();
    ASSERT_FALSE(t.empty());
    EXPECT_TRUE(Tidstekst(t.back(), "Job venter; færdigt ")) << t.back();
    ContactThread(&k);
    t = Tekster();
    ASSERT_FALSE(t.empty());
    EXPECT_TRUE(Tidstekst(t.back(), "Job afvikles; færdigt ")) << t.back();

    // 4: no job queued any more: the answer is fetched, deleted on the server, unpacked and
    // announced; the export file is there again for the import.
    Fake().ClearLines();
    EXPECT_EQ(ContactThread(&k), -1);
    t = Tekster();
    EXPECT_TRUE(Har(t, "Henter importfil..."));
    EXPECT_EQ(t.back(), "Importfil modtaget");
    EXPECT_EQ(LaesFileBytes(Data("imp.dat")), svar);
    EXPECT_FALSE(FileExists(Data("imp.dat.gz")));
    EXPECT_EQ(LaesFileBytes(ExpFil()), eksport);
    EXPECT_EQ(ImportBeskeder(), 1u);
    // The order matters: the answer may be deleted on the server only after it has been sent, and
    // "done" comes last, when it has also been unpacked here.
    EXPECT_TRUE(IRaekkefoelge(Linjer(), {"stat ins", "send job/skoleud5.gz", "del job/skoleud5.gz", "done"}))
        << ::testing::PrintToString(Linjer());
    EXPECT_FALSE(Fake().HasFile("job/skoleud5.gz"));

    // One end message for each of the four cycles.
    EXPECT_EQ(Slut().size(), 4u);
    EXPECT_EQ(Fake().Connections(), 1) << "the logon holds over the cycles";
    EXPECT_EQ(ui.LogonQuestions().size(), 1u);

    // The next cycle leaves the waiting answer alone.
    Fake().ClearLines();
    EXPECT_EQ(ContactThread(&k), -1);
    // The imp.dat not yet imported stops the cycle after its first question, so nothing is sent or
    // fetched over it. It is still announced once more, which makes the count 2.
    EXPECT_EQ(Linjer(), Texts{"stat ins"});
    EXPECT_EQ(ImportBeskeder(), 2u);
}

// A cycle with nothing queued, from what the server and this folder already hold.
TEST_F(ServerContact, StepsWhoseResultIsAlreadyThereAreLeftOut)
{
    const std::string svar = "O;0;0;0;0;0;N;0;0\n";
    const std::string pakket = Pak(svar, dir);
    std::string brudt = pakket;   // its check sum spoilt
    // A gzip file ends in four bytes of CRC and four of length, so the sixth byte from the end
    // lies inside the CRC. The XOR with a value other than zero always changes it, while the size
    // stays the same, so a comparison of sizes still finds the file whole.
    brudt[brudt.size() - 6] = char(brudt[brudt.size() - 6] ^ 0x5a);
    struct Case {
        const char* hvad;
        // Puts the files in place on the server and in the folder; it captures by reference and
        // runs inside the loop, once the fake has been renewed.
        std::function<void()> forud;
        Texts sendt;        // the lines after "stat ins", in order
        Texts ikke;         // lines that must not come
        // Whether the unpacked imp.dat lies here after the cycle.
        bool importfil;
        // Null leaves the last text unchecked; the text after queueing, for one, ends in a time of
        // day.
        const char* sidsteTekst;
    };
    const std::vector<Case> cases = {
        {"the packed answer already lies here whole: no download, but deleted on the server and done",
         [&] {
             Fake().PutFile("job/skoleud5.gz", pakket);
             // The same bytes as on the server, so the size from "stat file" agrees with the local
             // file and the download can be left out.
             SkrivFileBytes(dir.File("data/imp.dat.gz"), pakket);
         },
         {"stat file job/skoleud5.gz", "del job/skoleud5.gz", "done"}, {"send job/skoleud5.gz"}, true,
         "Importfil modtaget"},
        {"only the plain answer on the server: it is packed there and fetched",
         [&] { Fake().PutFile("job/skoleud5", svar); },
         {"stat file job/skoleud5", "zip job/skoleud5", "send job/skoleud5.gz", "del job/skoleud5.gz", "done"},
         {}, true, "Importfil modtaget"},
        {"a local packed answer that does not unpack: no done, the packed file stays",
         [&] {
             Fake().PutFile("job/skoleud5.gz", brudt);
             // Spoilt alike on both sides: the sizes agree, the download is skipped and the fault
             // first shows when the file is unpacked. The server's copy is deleted before that, so
             // the local packed file is the one left.
             SkrivFileBytes(dir.File("data/imp.dat.gz"), brudt);
         },
         {"del job/skoleud5.gz"}, {"done", "send job/skoleud5.gz"}, false, "Udpakning af importfil fejlede"},
        {"the packed export of the same size already on the server: unpacked and queued, not sent",
         [&] {
             Eksport();
             // Packed from the same export as the cycle would pack, so the sizes agree. A failing
             // ASSERT in a lambda leaves only the lambda, not the test.
             ASSERT_EQ(GzipFile(ExpFil().c_str(), (ExpFil() + ".gz").c_str()), 0);
             Fake().PutFile("job/skoleind5.gz", LaesFileBytes(ExpFil() + ".gz"));
         },
         {"stat sched", "unzip job/skoleind5", "queue"}, {"recv job/skoleind5.gz"}, false, nullptr},
        {"the unpacked export already on the server: only queued",
         [&] {
             Eksport();
             Fake().PutFile("job/skoleind5", "K;J;5;10000\n");
         },
         {"stat sched", "stat file job/skoleind5", "queue"}, {"unzip job/skoleind5"}, false, nullptr},
        {"nothing anywhere: no upload and no text after the check of the runner",
         [] {}, {"stat sched"}, {"queue", "unzip job/skoleind5"}, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hvad);
        // The cases share one folder, and a file left by the case before would itself make the
        // cycle leave steps out.
        for (const char* f : {"imp.dat", "imp.dat.gz", "exp.dat", "exp.dat.gz"}) RemoveFile(Data(f));
        NyFake();
        Fake().SetJobScript(30, {10});
        // Must come after NyFake, since it puts its files on the fake that the cycle will talk to.
        c.forud();
        ResetLogonResult();
        ui.AnswerLogon(kBruger, kKode);
        Fake().ClearLines();
        // The result is dropped on purpose: the texts read after the cycle must be its own.
        Tekster();
        ContactThread(&k);
        const Texts l = Linjer();
        EXPECT_TRUE(IRaekkefoelge(l, c.sendt)) << ::testing::PrintToString(l);
        for (const std::string& ikke : c.ikke) EXPECT_FALSE(Har(l, ikke)) << ikke;
        EXPECT_EQ(FileExists(Data("imp.dat")), c.importfil);
        const Texts t = Tekster();
        ASSERT_FALSE(t.empty());
        if (c.sidsteTekst) {
            EXPECT_EQ(t.back(), c.sidsteTekst);
        }
        // Picks out the case whose unpacking failed; there the packed file must survive.
        if (!c.importfil && c.sidsteTekst) {
            EXPECT_TRUE(FileExists(Data("imp.dat.gz")));
        }
    }
}

// The wait follows the seconds in the queue's answer within limits: 90 gives 90000 ms, 100000 is
// cut to one hour, 3600000 ms, and 0 is raised to 1000 ms so the timer does not run without a
// pause.
TEST_F(ServerContact, TheQueuesSecondsAreClampedAndAnAnswerWithoutThemIsAskedAgainSoon)
{
    struct Case {
        long sekunder;
        long delay;
    };
    for (const Case c : {Case{90, 90000}, Case{100000, 3600000}, Case{0, 1000}}) {
        SCOPED_TRACE(c.sekunder);
        NyFake();
        ResetLogonResult();
        // The round before left its packed copy behind; each round is to start from a fresh export
        // alone.
        RemoveFile(ExpFil() + ".gz");
        Eksport();
        Fake().SetJobScript(c.sekunder, {});
        ui.AnswerLogon(kBruger, kKode);
        EXPECT_EQ(ContactThread(&k), c.delay);
    }
}

TEST_F(ServerContact, TheJobStatusAddsTheJobsAheadAndWaitsAtMostThirtySeconds)
{
    Eksport();
    Fake().SetJobScript(40, {10, 10});
    ui.AnswerLogon(kBruger, kKode);
    EXPECT_EQ(ContactThread(&k), 40000);
    // Two jobs of other installations, 100 and 50 seconds. With the own job's 40 the wait is far
    // above the cap, so the result is exactly 30000.
    FakeJob a;
    a.InsNr = 7;
    a.Seconds = 100;
    FakeJob b;
    b.InsNr = 9;
    b.Seconds = 50;
    Fake().AddOtherJob(a);
    Fake().AddOtherJob(b);
    Tekster();
    EXPECT_EQ(ContactThread(&k), 30000);
    const Texts t = Tekster();
    ASSERT_FALSE(t.empty());
    EXPECT_TRUE(Tidstekst(t.back(), "Job venter; færdigt ")) << t.back();
    EXPECT_TRUE(IRaekkefoelge(Linjer(), {"stat ins", "stat sched", "stat queue"}));

    // The runner stopped: the job waits without a time.
    Fake().SetSchedRunning(false);
    // Without a runner no finishing time can be given, but the result stays positive so that the
    // timer goes on asking.
    EXPECT_GT(ContactThread(&k), 0);
    EXPECT_EQ(Tekster().back(), "Job venter; afvikler kører ikke");
}

// Lines left unread after the limit would be taken for the reply to the next command. The cycle
// therefore gives up the connection and reports the status check as failed.
TEST_F(ServerContact, AnEndlessQueueListingEndsTheConnectionInsteadOfAnsweringTheNextCommand)
{
    Eksport();
    Fake().SetJobScript(40, {10, 10, 10});
    ui.AnswerLogon(kBruger, kKode);
    ContactThread(&k);
    // Five more than the client is willing to read, besides the own job.
    for (int i = 0; i < kQueueListMaxLines + 5; ++i) {
        FakeJob j;
        // Gives the numbers 10 to 89, so none of these jobs can pass for installation 5's own.
        j.InsNr = 10 + i % 80;
        j.Seconds = 1;
        Fake().AddOtherJob(j);
    }
    Tekster();
    // The failure does not stop the timer: it comes again after 30 seconds, and since the logon is
    // gone that cycle has to log on anew.
    EXPECT_EQ(ContactThread(&k), 30000);
    EXPECT_EQ(Tekster().back(), "Statuscheck fejlede");
    EXPECT_FALSE(k.MainLoggedOn);
}

TEST_F(ServerContact, TheLogonAsksAgainAfterARefusalAndACancelStopsTheTimersCyclesFromAsking)
{
    // Refused: the server's line is shown, the question comes again, with the name typed.
    Fake().Inject(FakeFault::RefuseLogon, "auth");
    ui.AnswerLogon(kBruger, "forkert");
    ui.AnswerLogon(kBruger, kKode);
    EXPECT_EQ(EnsureLogon(&k), kLogonOk);
    // The second question is opened with the name typed at the first, so only the password has to
    // be typed again.
    EXPECT_EQ(ui.LogonQuestions(), (Texts{"", kBruger}));
    const Texts t = Tekster();
    ASSERT_GE(t.size(), 5u);
    // The first two texts are those of the contact and the logon, so the server's own line is the
    // third.
    EXPECT_EQ(t[2][0], '-') << "the server's refusal: " << t[2];
    EXPECT_EQ(t.back(), "Logger ind...");
    EXPECT_EQ(Linjer("auth ").size(), 2u);
    EXPECT_EQ(k.Main.InsNr, 5);
    EXPECT_EQ(k.Main.Edition, 'I');
    // Logged off so that the second half has to ask again; with the logon still held, EnsureLogon
    // would have no question to put.
    ServerLogoff(&k);

    // Cancelled: "Logon afbrudt"; the timer's next cycles do not ask until a contact is asked for.
    ResetLogonResult();
    ui.CancelLogon();
    EXPECT_EQ(EnsureLogon(&k), kLogonAfbrudt);
    EXPECT_EQ(Tekster().back(), "Logon afbrudt");
    EXPECT_EQ(ContactThread(&k), -1);
    // Two questions from the first half and the cancelled one; the cycle run after the cancel has
    // added none.
    EXPECT_EQ(ui.LogonQuestions().size(), 3u);
    ui.AnswerLogon(kBruger, kKode);
    // A contact asked for by the user lifts the block that the cancel left. It runs on its own
    // thread, so the test waits for Running to fall before it looks at the result.
    EXPECT_TRUE(OnServerContact(&k, 0));
    ASSERT_TRUE(Inden([&] { return !k.Running.load(); }));
    EXPECT_EQ(ui.LogonQuestions().size(), 4u);
    EXPECT_TRUE(k.MainLoggedOn);
}

TEST_F(ServerContact, AnInstallationWithoutNumberIsToldSoAfterTheLogon)
{
    // The logon itself succeeds, but without a number no job can be asked about, so the cycle ends
    // before "stat ins".
    gInsNr = 0;
    ui.AnswerLogon(kBruger, kKode);
    EXPECT_EQ(ContactThread(&k), -1);
    EXPECT_EQ(Tekster().back(), "Ikke karvbruger");
    EXPECT_TRUE(Linjer("stat ins").empty());
    // A first logon cancelled leaves the number unknown as well.
    ServerLogoff(&k);
    // The number is cleared in the record while the global one is set, because the cycle goes by
    // the record and a logon that never came through does not fill it.
    k.Main.InsNr = 0;
    gInsNr = 5;
    ResetLogonResult();
    // No answer has been given to the question this time, which counts as a cancel.
    EXPECT_EQ(ContactThread(&k), -1);
    const Texts t = Tekster();
    EXPECT_EQ(Texts(t.end() - 2, t.end()), (Texts{"Logon afbrudt", "Ikke karvbruger"}));
}

TEST_F(ServerContact, NamesWithABlankOrControlCharacterNeverReachTheServer)
{
    // A user name typed with a blank: told, and asked again.
    ui.AnswerLogon("lær er", kKode);
    ui.AnswerLogon(kBruger, kKode);
    EXPECT_EQ(EnsureLogon(&k), kLogonOk);
    const Texts t = Tekster();
    EXPECT_EQ(t.front(), "FEJL: brugernavnet indeholder ugyldige tegn");
    // The first name was stopped before anything was sent, so only the second reached the server.
    EXPECT_EQ(Linjer("auth ").size(), 1u);
    EXPECT_EQ(IniGetString("kontakt", "bruger", "", gIniFil), kBruger);
    ServerLogoff(&k);

    // A database name with a tab: no question, no connection.
    for (const char* db : {"sko le", "sko\tle"}) {
        Indstil("database", db);
        ResetLogonResult();
        // Both counts run on through the test, so they are noted before each try and must be
        // unchanged after it.
        const size_t spurgt = ui.LogonQuestions().size();
        const int forbindelser = Fake().Connections();
        EXPECT_EQ(EnsureLogon(&k), kLogonAfvist);
        EXPECT_EQ(Tekster().back(), "FEJL: databasenavnet indeholder ugyldige tegn");
        EXPECT_EQ(ui.LogonQuestions().size(), spurgt);
        EXPECT_EQ(Fake().Connections(), forbindelser);
    }
}

TEST_F(ServerContact, TheStripStartsOneCycleAtATimeAndOnlyWithAServerAndADatabase)
{
    struct Case {
        const char* server;
        const char* database;
        const char* tekst;
    };
    for (const Case c : {Case{"", "skole", "FEJL: servernavn kendes ikke"}, Case{"127.0.0.1", "", "FEJL: databasenavn kendes ikke"}}) {
        // A record of its own, with one of the two names empty: the timer must refuse before it
        // starts a thread and put the reason in Status.
        ServerKontakt s;
        std::snprintf(s.Main.Server, sizeof s.Main.Server, "%s", c.server);
        std::snprintf(s.Main.Database, sizeof s.Main.Database, "%s", c.database);
        EXPECT_FALSE(OnServerTimer(&s, 0));
        EXPECT_STREQ(s.Status, c.tekst);
    }

    // A stalled server holds the cycle; a second request starts nothing meanwhile.
    Fake().Inject(FakeFault::Stall, "stat ins");
    ui.AnswerLogon(kBruger, kKode);
    ASSERT_TRUE(OnServerTimer(&k, 0));
    // The second request means something only while the first cycle hangs, so the test waits until
    // the server has received the line it stalls on.
    ASSERT_TRUE(Fake().WaitForLine("stat ins", 1, 10000));
    EXPECT_FALSE(OnServerTimer(&k, 0));
    EXPECT_TRUE(k.Running);

    // A logoff ends the stalled cycle and waits for it; its end is then old news.
    OnServerLogoff(&k, nullptr);
    EXPECT_FALSE(k.Running);
    EXPECT_FALSE(k.MainLoggedOn);
    EXPECT_STREQ(k.Status, "Logon afbrudt");
    // The logoff has waited for the thread, so the end message is already posted and can be
    // counted at once.
    const std::vector<RecordedMsg> slut = ui.MessagesOf(UM_CONTACT_DONE);
    ASSERT_EQ(slut.size(), 1u);
    EXPECT_EQ(slut[0].lparam, -1);
    EXPECT_EQ(OnContactDone(&k, slut[0].wparam, slut[0].lparam), 0);
}

TEST_F(ServerContact, ASilentServerEndsTheCycleWithinTheTimeOutAndTheNextCycleLogsOnAgain)
{
    // The reply time-out in seconds; it keeps the stalled call below short.
    Indstil("svartid", "1");
    ui.AnswerLogon(kBruger, kKode);
    // Logged on beforehand, so that the stall hits the cycle's first question and not the logon.
    ASSERT_EQ(EnsureLogon(&k), kLogonOk);
    Fake().Inject(FakeFault::Stall, "stat ins");
    Tekster();
    EXPECT_EQ(ContactThread(&k), -1);
    EXPECT_EQ(Tekster().back(), "Fejl: Forbindelse tabt...");
    EXPECT_FALSE(k.MainLoggedOn);
    EXPECT_EQ(OnContactDone(&k, k.Generation, -1), 0);
    EXPECT_STREQ(k.Status, "Kontakt gennemført") << "the last text was busy";
    Fake().Release();

    // The lost connection took the logon with it, so the password is asked for again; that makes
    // the second connection counted below.
    ui.AnswerLogon(kBruger, kKode);
    ContactThread(&k);
    EXPECT_TRUE(k.MainLoggedOn);
    EXPECT_EQ(Fake().Connections(), 2);
}

TEST_F(ServerContact, GarbageAWrongSizeOrABarePlusNeverCountsAsSuccess)
{
    const std::string pakket = Pak("O;0;0;0;0;0;N;0;0\n", dir);
    struct Case {
        FakeFault fejl;
        const char* naar;
        long n;
        // Chooses the half of the cycle under test: with an answer on the server it downloads,
        // without one it sends the export and queues it.
        bool svarPaaServer;
    };
    const Case cases[] = {
        {FakeFault::Garbage, "queue", 0, false}, {FakeFault::BarePlus, "queue", 0, false},
        {FakeFault::WrongSize, "send", 10, true}, {FakeFault::NoSize, "send", 0, true},
        {FakeFault::DropAfterOut, "send", 20, true},
    };
    // A download that waits for bytes that never come ends after a second.
    Indstil("svartid", "1");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.naar) + " " + std::to_string(int(c.fejl)));
        for (const char* f : {"imp.dat", "imp.dat.gz", "exp.dat.gz"}) RemoveFile(Data(f));
        NyFake();
        ResetLogonResult();
        Eksport();
        if (c.svarPaaServer) Fake().PutFile("job/skoleud5.gz", pakket);
        Fake().SetJobScript(90, {10});
        ui.AnswerLogon(kBruger, kKode);
        Fake().Inject(c.fejl, c.naar, c.n);
        Tekster();
        // The messages add up over the cases, so only the difference to this count says something
        // about one case.
        const size_t importer = ImportBeskeder();
        const long delay = ContactThread(&k);
        const Texts t = Tekster();
        // No positive wait may come back, since that would mean the cycle believed its job was
        // queued.
        EXPECT_LE(delay, 0);
        EXPECT_EQ(ImportBeskeder(), importer);
        EXPECT_FALSE(FileExists(Data("imp.dat")));
        EXPECT_FALSE(FileExists(Data("imp.dat.gz"))) << "a broken download is deleted";
        for (const std::string& x : t) EXPECT_EQ(x.find("Job sat i kø"), std::string::npos) << x;
        EXPECT_FALSE(Har(Linjer(), "done"));
        if (c.svarPaaServer) {
            EXPECT_TRUE(Fake().HasFile("job/skoleud5.gz")) << "not deleted before it arrived";
        }
    }
}

TEST_F(ServerContact, NoLogOrFileHoldsThePasswordItsScrambledFormOrTheLogonLine)
{
    // Tracing is on, so the log is searched at its fullest.
    gTrace = 1;
    Eksport();
    Fake().SetJobScript(30, {});
    ui.AnswerLogon(kBruger, kKode);
    ContactThread(&k);
    ASSERT_EQ(Linjer("auth ").size(), 1u);
    // The fake saw the line as it was sent, which gives the test the exact scrambled text to
    // search for.
    const std::string auth = Linjer("auth ")[0];
    char type = 0, ed = 0;
    char bruger[40] = {}, scrambled[300] = {}, db[40] = {};
    int ins = 0;
    // Each width is one below its buffer, leaving room for the terminator. All six fields must be
    // read, since an empty scrambled text would be "found" in any file.
    ASSERT_EQ(std::sscanf(auth.c_str(), "auth %c %39s %299s %39s %c %d", &type, bruger, scrambled, db, &ed, &ins), 6);
    // While held, the password is written as stars wherever it is logged.
    LogPrintf("kode %s\n", kKode);
    ServerLogoff(&k);
    // Every byte is checked, as a zero in the first place alone would leave the rest readable.
    for (char c : k.Main.Password) EXPECT_EQ(c, 0);
    for (char c : k.Auto.Password) EXPECT_EQ(c, 0);
    // Closed so that everything written is on disk before the files are read.
    LogClose(0);
    for (const std::string& f : {dir.File("karv.log"), dir.File("log/STDERR.LOG"), gIniFil}) {
        if (!FileExists(f)) continue;
        const std::string b = LaesFileBytes(f);
        EXPECT_EQ(b.find(kKode), std::string::npos) << f;
        EXPECT_EQ(b.find(scrambled), std::string::npos) << f;
        EXPECT_EQ(b.find("auth "), std::string::npos) << f;
    }
    // Shows that the log was written at all, without which the searches above would prove nothing.
    EXPECT_NE(LaesFileBytes(dir.File("karv.log")).find("kode ********"), std::string::npos);
    ASSERT_EQ(LogOpen(dir.File("karv.log")), 0);
}

TEST_F(ServerContact, TheCentralEditionFetchesItsVersionsFileElseTheOlderOneAndLogsOffEachTime)
{
    gSuperKarv = 1;
    // The file's name carries the version without its last two digits: 10250 gives the 102 in
    // skole_super_5_102.
    IniWriteString("global", "version", "10250", gIniFil);
    const std::string data = "O;0;0;0;0;0;G;0;0\n";
    struct Case {
        const char* hvad;
        std::function<void()> forud;
        Texts sendt;
    };
    const Case cases[] = {
        {"the file of this version", [&] { Fake().PutFile("fre/skole_super_5_102.gz", Pak(data, dir)); },
         {"auth u lærer", "send fre/skole_super_5_102.gz", "quit"}},
        {"only the older plain file: packed on the server and fetched",
         [&] { Fake().PutFile("fre/skolesuper5", data); },
         {"stat file fre/skolesuper5", "zip fre/skolesuper5", "send fre/skolesuper5.gz", "quit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hvad);
        NyFake();
        RemoveFile(Data("imp.dat"));
        c.forud();
        Fake().ClearLines();
        ui.AnswerLogon(kBruger, kKode);
        EXPECT_EQ(SuperContactThread(&k), -1);
        Texts l = Linjer();
        // Cuts the logon line to its first 12 bytes, "auth u " and the five letters of the name,
        // so that it can be compared without the scrambled password.
        for (std::string& x : l)
            if (x.compare(0, 5, "auth ") == 0) x = x.substr(0, 12);
        EXPECT_TRUE(IRaekkefoelge(l, c.sendt)) << ::testing::PrintToString(l);
        // The line must end in " S 5", the central edition's letter and the number; that the match
        // starts four from the end says just that.
        EXPECT_EQ(Linjer("auth ")[0].find(" S 5"), Linjer("auth ")[0].size() - 4);
        EXPECT_EQ(LaesFileBytes(Data("imp.dat")), data);
        EXPECT_EQ(Tekster().back(), "Importfil modtaget");
        EXPECT_FALSE(k.MainLoggedOn);
    }
    EXPECT_EQ(ui.LogonQuestions().size(), 2u) << "every contact asks for the password";
    // Unlike the answer to an installation's own job, the fetched file is left on the server.
    EXPECT_TRUE(Linjer("del ").empty());
}

TEST_F(ServerContact, TheTimetablersCycleSharesTheMainConnectionReportsItsJobAndFetchesItsAnswer)
{
    const std::string json = "{\"skema\":[]}";
    // One state, 10: the job waits for one question and is finished at the next.
    Fake().SetAutoScript(json, {10});
    SkrivFileBytes(dir.File("data/as_exp.json"), "{}");
    std::vector<std::pair<int, bool>> menu;
    ServiceScope<ShellServices> shell([&](ShellServices& s) {
        s.EnableMenuCommand = [](int id, bool on) { gMenu->push_back({id, on}); };
    });
    // Set before the first cycle, since the lambda above writes through it.
    gMenu = &menu;
    ui.AnswerLogon(kBruger, kKode);

    // Shift+F11: the timetabler's request, sent and queued.
    EXPECT_EQ(AutoContactThread(&k), 30000);
    EXPECT_TRUE(k.AutoDelt);
    EXPECT_TRUE(k.AutoJobInProgress);
    EXPECT_EQ(Tekster().back(), "Zodurodizjob sat i kø");
    // The request has a name of its own on the server, apart from the export's skoleind5.gz, so
    // the two jobs do not overwrite each other.
    EXPECT_EQ(Fake().Uploads("job/skoleautoind5.gz"), 1);
    EXPECT_EQ(Linjer("queue autojob").size(), 1u);
    EXPECT_EQ(Fake().Connections(), 1);

    // It waits; then its answer comes and the menu's import is offered.
    EXPECT_EQ(AutoContactThread(&k), 30000);
    EXPECT_EQ(Tekster().back(), "Zodurodizjob venter");
    // The script is used up, so this cycle fetches the answer and returns -1: the timetabler has
    // nothing more to wait for.
    EXPECT_EQ(AutoContactThread(&k), -1);
    EXPECT_FALSE(k.AutoJobInProgress);
    EXPECT_EQ(Tekster().back(), "Zodurodiz modtaget");
    EXPECT_EQ(LaesFileBytes(dir.File("data/as_imp.json")), json);
    EXPECT_EQ(Linjer("done autojob").size(), 1u);
    ASSERT_FALSE(menu.empty());
    // The command may be enabled more than once, but no call may switch it off or touch another
    // command.
    for (const auto& m : menu) EXPECT_EQ(m, (std::pair<int, bool>{IDM_IMPORT_ZODURODIZ, true}));

    // A shared logon holds the password once: the timetabler's record has none.
    for (char c : k.Auto.Password) EXPECT_EQ(c, 0);
    gMenu = nullptr;
}

}  // namespace
