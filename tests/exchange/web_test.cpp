/*
 * Checks the web client against a fake web: a test sets what a path answers, calls one client
 * function and then looks at its result, at the request the fake recorded, and at the log and
 * settings file. The answers live in the fixture's web, and the transport in front of it can be
 * told to fail at a chosen step or to hand a body over in pieces. Most tests walk a table of cases
 * in one fixture, so requests, log lines and settings build up from case to case unless the loop
 * clears them. Settings and lists such as gIniFil, gSlsKoder and gNyhedsAdresse are global, which
 * is why some tests set them again in each round.
 */
#include "exchange/web.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/profile.h"
#include "store/predicates.h"
#include "store/services_exchange.h"
#include "store/slskoder.h"
#include "web_fixture.h"

namespace {

// These paths carry no query: Answer and RequestsOf go by the path alone, while the recorded
// Target also holds what follows the question mark, such as ?skolenr=7.
const char kInfo[] = "/karvskema/serverkontakt.php";
const char kKoder[] = "/karvskema/slskoder.ini";
const char kNyhed[] = "/karvskema/newsdate.php";
const char kTidspost[] = "/bin/karv-tipo-slut-periode";
const char kUpload[] = "/cgi-bin/adm/karvdata.pl";

struct WebRequests : WebFixture {
    // The transport delivers what is set with web.Answer, and it counts the handles the client
    // opens, so a test can ask whether all were closed.
    FakeWebTransport net{web};
};

TEST_F(WebRequests, ConnectionInformationReadsTheFiveExactKeys)
{
    // The expected values stand in the order Server, Database, AutoServer, AutoBruger, AutoKode.
    // One known key is enough for true, and the fields without a key come back empty. Keys must
    // match exactly: "database " with a blank and "Database" with a capital are both unknown,
    // whereas the value " s " is trimmed to "s". Long values are cut: 70 characters become 64 for
    // the two servers, and 40 become 32 for the other three.
    struct Case {
        const char* name;
        int status;
        std::string body;
        bool result;
        ForbindelsesInfo want;
    } cases[] = {
        {"all five", 200, "vokaserver=voka.skole.dk\ndatabase=skoledb\nautoserver=auto.skole.dk\npelorin=ole\nvandrik=h3mmelig\n",
         true, {"voka.skole.dk", "skoledb", "auto.skole.dk", "ole", "h3mmelig"}},
        {"only the database clears the other four", 200, "database=kun", true, {"", "kun", "", "", ""}},
        {"a blank before '=' is another key", 200, "database =x\nvokaserver= s \n", true, {"s", "", "", "", ""}},
        {"values and the body trimmed of blanks, quotes and CR", 200,
         "\"\r\n  vokaserver=\"v.dk\"\r\ndatabase= db \r\n  pelorin=ole\r\n\"", true, {"v.dk", "db", "", "", ""}},
        {"cut to their fields", 200,
         "vokaserver=" + std::string(70, 'v') + "\ndatabase=" + std::string(40, 'd') + "\nautoserver=" +
             std::string(70, 'a') + "\npelorin=" + std::string(40, 'p') + "\nvandrik=" + std::string(40, 'k'),
         true,
         {std::string(64, 'v'), std::string(32, 'd'), std::string(64, 'a'), std::string(32, 'p'), std::string(32, 'k')}},
        {"unknown keys and lines without '=' only", 200, "hej\nDatabase=x\nserver=y", false, {}},
        {"another status than 200", 404, "database=x", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        web.Answer(kInfo, c.status, c.body);
        // Every field starts with old text, so one that the call leaves untouched shows up as a
        // difference. The failing cases expect empty fields too: a 404 also clears the caller's
        // struct.
        ForbindelsesInfo info{"gammel", "gammel", "gammel", "gammel", "gammel"};
        EXPECT_EQ(WebConnectInfoCheck(&info), c.result);
        EXPECT_EQ(info.Server, c.want.Server);
        EXPECT_EQ(info.Database, c.want.Database);
        EXPECT_EQ(info.AutoServer, c.want.AutoServer);
        EXPECT_EQ(info.AutoBruger, c.want.AutoBruger);
        EXPECT_EQ(info.AutoKode, c.want.AutoKode);
    }
    // Each case made a request of its own and the first stands for them all; at() throws if none
    // was recorded.
    const FakeWebRequest r = web.RequestsOf(kInfo).at(0);
    EXPECT_EQ(r.Target, "/karvskema/serverkontakt.php?skolenr=7");
    EXPECT_EQ(r.Agent, "Connect info");
    EXPECT_EQ(r.Host, "data.karv-skema.dk");
    EXPECT_EQ(r.Port, 443);
    EXPECT_TRUE(r.Secure);
    // The count covers all the cases above, so the 404 must have closed its handles as well.
    EXPECT_EQ(net.OpenHandles(), 0);
}

TEST_F(WebRequests, TheTimetablersPasswordStaysInMemory)
{
    web.Answer(kInfo, 200, "pelorin=ole\nvandrik=Hemm3ligt-42\n");
    ForbindelsesInfo info;
    ASSERT_TRUE(WebConnectInfoCheck(&info));
    EXPECT_EQ(info.AutoKode, "Hemm3ligt-42");
    // The password is handed to the log in clear text on purpose: the masking has to happen inside
    // the logging, once the client has read the password. The twelve characters come out as eight
    // stars, so the line doesn't show the length either.
    LogPrintf("** Info: logon %s %s\n", info.AutoBruger.c_str(), info.AutoKode.c_str());
    EXPECT_FALSE(Logged("Hemm3ligt-42"));
    EXPECT_TRUE(Logged("logon ole ********"));
    // Only the first part of the password is searched for, so a shortened copy in the settings
    // file would be found too.
    EXPECT_EQ(LaesFileBytes(gIniFil).find("Hemm3ligt"), std::string::npos);
}

TEST_F(WebRequests, TheCodeListReadsOneCodePerLineAndCountsOnlyA200WithCodes)
{
    // The code and the name end at a comma or a semicolon, whichever comes first. A line of one
    // character gives nothing, but "ab" is a code with an empty name. The eleven digits of the
    // third case are cut to 7 characters, and the sixty letters of its name to 49.
    struct Case {
        const char* name;
        int status;
        std::string body;
        bool result;
        std::vector<std::string> want;   // after "keep=" already in the list
    } cases[] = {
        {"comma and semicolon alike", 200, "710,AFSPADSERING\n500;FERIE\r\n", true,
         {"keep=", "710=AFSPADSERING", "500=FERIE"}},
        {"short lines skipped, further fields ignored", 200, "x\nab\n930,KURSUS,ekstra;mere\n", true,
         {"keep=", "ab=", "930=KURSUS"}},
        {"cut to the fields", 200, "12345678901," + std::string(60, 'n') + "\n", true,
         {"keep=", "1234567=" + std::string(49, 'n')}},
        {"a page of another status keeps the list", 404, "<html>Not found</html>\n", false, {"keep="}},
        {"a 200 without codes keeps the list", 200, "\n \n", false, {"keep="}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        web.Answer(kKoder, c.status, c.body);
        // The list starts with one entry, which shows that codes are added after what is there and
        // that a failed call neither clears nor changes the list.
        std::vector<SlsKode> koder(1);
        std::strcpy(koder[0].Kode, "keep");
        EXPECT_EQ(WebConnectSlsKoder(&koder), c.result);
        std::vector<std::string> got;
        for (const SlsKode& k : koder) got.push_back(std::string(k.Kode) + "=" + k.Navn);
        EXPECT_EQ(got, c.want);
    }
    EXPECT_EQ(web.RequestsOf(kKoder).at(0).Agent, "SLS Koder");
}

TEST_F(WebRequests, AnErrorPageLeavesTheBuiltInCodesAtLoad)
{
    web.Answer(kKoder, 404, "<html>Not found</html>\n");
    // The 404 makes the load fall back on the 21 codes built into the program; the code 710 at
    // index 18 shows that their order counts as well.
    InitSlsKoder();
    ASSERT_EQ(gSlsKoder.size(), 21u);
    EXPECT_STREQ(gSlsKoder[18].Kode, "710");
    // A single code from the server replaces the whole built-in list instead of being added to it.
    web.Answer(kKoder, 200, "999,NY\n");
    InitSlsKoder();
    ASSERT_EQ(gSlsKoder.size(), 1u);
    EXPECT_STREQ(gSlsKoder[0].Navn, "NY");
    // This load follows one that succeeded: the built-in codes must come back, and the "NY" of the
    // load before must be gone.
    web.Answer(kKoder, 404, "");
    InitSlsKoder();
    EXPECT_EQ(gSlsKoder.size(), 21u);
}

TEST_F(WebRequests, TimeRegistrationsFillAtMostTheCallersEntries)
{
    // The first line of an answer is the verdict and the others are date, time and minutes.
    // "20240301 1530 -45" becomes a '+' entry at 1530 with 45 minutes, the sign dropped; the time
    // -1 in "20240302 -1 30" makes a '-' entry with time 0. Entries without a line are expected
    // zeroed. On failure svar is the number 0, not the character '0', and the lines of a refused
    // answer are joined with a blank in the log.
    struct Case {
        const char* name;
        int status;
        const char* body;
        int max;
        char svar;
        std::vector<TidspostSvar> want;
        const char* logged;
    } cases[] = {
        {"plus and minus lines", 200, "0 ok\n20240301 1530 -45\n20240302 -1 30\n", 4, '0',
         {{'+', 1530, 45, 20240301}, {'-', 0, 30, 20240302}, {}, {}}, nullptr},
        {"more lines than entries", 200, "0\n20240301 900 10\n20240302 1000 20\n20240303 1100 30\n", 2, '0',
         {{'+', 900, 10, 20240301}, {'+', 1000, 20, 20240302}}, nullptr},
        {"an answer beginning with 1", 200, "1\nukendt medarbejder", 2, 0, {{}, {}},
         "** Fejl: WebConnectTidspostCheck(): Kunne ikke hente tidspost: 1 ukendt medarbejder"},
        {"another status", 500, "0\n20240301 900 10\n", 2, 0, {{}, {}},
         "** Fejl: WebConnectTidspostCheck(): Status 500 fra https://hub.tornel.dk/bin/karv-tipo-slut-periode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        web.Answer(kTidspost, c.status, c.body);
        // One entry more than the client is told of, and all filled with values that no case
        // expects, so both an entry left uncleared and a write past max are seen.
        std::vector<TidspostSvar> poster(c.max + 1, TidspostSvar{'?', 1, 1, 1});
        char svar = 'x';
        WebConnectTidspostCheck(&svar, 12, 20240301, 20240331, poster.data(), c.max);
        EXPECT_EQ(svar, c.svar);
        for (int i = 0; i < c.max; ++i) {
            EXPECT_EQ(poster[i].Art, c.want[i].Art) << i;
            EXPECT_EQ(poster[i].Tid, c.want[i].Tid) << i;
            EXPECT_EQ(poster[i].Minutter, c.want[i].Minutter) << i;
            EXPECT_EQ(poster[i].Dato, c.want[i].Dato) << i;
        }
        EXPECT_EQ(poster[c.max].Art, '?') << "the entry after the caller's array";
        if (c.logged) {
            EXPECT_TRUE(Logged(c.logged)) << Log();
        }
    }
    // The call's 12, 20240301 and 20240331 end up as meda_id, fradato and tildato; the school
    // number is not among the arguments.
    const FakeWebRequest r = web.RequestsOf(kTidspost).at(0);
    EXPECT_EQ(r.Target, "/bin/karv-tipo-slut-periode?skolenr=7&meda_id=12&fradato=20240301&tildato=20240331");
    EXPECT_EQ(r.Agent, "Check tidspost");
    EXPECT_EQ(r.Host, "hub.tornel.dk");
    // The store's question goes the same way.
    web.Answer(kTidspost, 200, "0\n20240301 1530 45\n");
    char svar = 0;
    TidspostSvar p[1];
    EXPECT_TRUE(Services<ExchangeServices>().TidspostCheck(&svar, 12, 1, 2, p, 1));
}

TEST_F(WebRequests, TheNewsDateIsLocalTimeAndKeepsTheNewsAddress)
{
    // The expected texts hold only in this zone: 1700000000 is 22:13:20 UTC on 14 November 2023,
    // which reads 23:13 one hour east. The seconds are dropped.
    FixedZone zone;
    web.Answer(kNyhed, 200, "1700000000 https://nyheder.karv-skema.dk/n1\r\n");
    EXPECT_EQ(WebNewsCheck(), "20231114 23:13");
    EXPECT_EQ(gNyhedsAdresse, "https://nyheder.karv-skema.dk/n1");
    // Read with an empty default, so the address must really stand in the settings file after the
    // check.
    EXPECT_EQ(IniGetString("kontakt", "newsdocurl", "", gIniFil), "https://data.karv-skema.dk/karvskema/newsdate.php");
    EXPECT_EQ(web.RequestsOf(kNyhed).at(0).Agent, "WinInet");
    struct Case {
        // Only a stored date before 20231114 23:13 makes the news newer: one minute less does, the
        // same minute does not. An empty stored date gives false, although it would sort before
        // every other text.
        const char* stored;
        bool newer;
    } cases[] = {{"20231114 23:12", true}, {"20231114 23:13", false}, {"20231115", false}, {"", false}};
    for (const Case& c : cases) EXPECT_EQ(NewsIsNewer(c.stored), c.newer) << c.stored;
    EXPECT_EQ(SaveNewsDate(), "20231114 23:13");
    EXPECT_EQ(IniGetString("tider", "nyheder", "", gIniFil), "20231114 23:13");
    // No answer: nothing is newer and nothing is stored.
    web.Answer(kNyhed, 404, "");
    // Any real news would be later than this date, so false can only come from the missing answer.
    EXPECT_FALSE(NewsIsNewer("20000101"));
    EXPECT_EQ(SaveNewsDate(), "");
    // The date stored earlier must survive a failed save; an empty one in its place would lose
    // what the user has already seen.
    EXPECT_EQ(IniGetString("tider", "nyheder", "", gIniFil), "20231114 23:13");
    // Status 200 is not enough: a body that doesn't begin with a time gives no date.
    web.Answer(kNyhed, 200, "ingen dato");
    EXPECT_EQ(WebNewsCheck(), "");
}

// The start opens the news page the service named when the settings' check found unseen news
// and news may be shown; nothing else opens.
TEST_F(WebRequests, TheStartOpensTheNewsPageOfUnseenNews)
{
    FixedZone zone;
    const struct {
        // Each closing case changes one thing from the first: the news is already seen, showing
        // news is turned off, or the address is not a web address. The last one is unseen news
        // that may be shown, and still nothing opens.
        const char* svar;
        const char* set;
        uint8_t visning;
        bool aabnet;
    } cases[] = {
        {"1700000000 https://nyheder.karv-skema.dk/n1\r\n", "20231114 23:12", 1, true},
        {"1700000000 https://nyheder.karv-skema.dk/n1\r\n", "20231114 23:13", 1, false},
        {"1700000000 https://nyheder.karv-skema.dk/n1\r\n", "20231114 23:12", 0, false},
        {"1700000000 file://c:/n1\r\n", "20231114 23:12", 1, false},
    };
    const uint8_t visning = gNyhedsVisning;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.svar + std::string(" ") + c.set);
        web.Answer(kNyhed, 200, c.svar);
        // Without this, the address of the round before could be opened and hide that this round's
        // check set none.
        gNyhedsAdresse.clear();
        // Must be set before gNyheder is worked out below: with 0 the && stops there, the service
        // isn't asked, and the address stays empty.
        gNyhedsVisning = c.visning;
        // As the settings decide it at start.
        gNyheder = gNyhedsVisning && Services<ExchangeServices>().NewsIsNewer(c.set);
        // The opened pages pile up over the cases, so each round compares with the count it began
        // with.
        const size_t foer = ui.WebPages().size();
        EXPECT_EQ(OpenNewsAtStart(), c.aabnet);
        const std::vector<std::string> sider = ui.WebPages();
        // Stops the test on a wrong count, because back() below needs a list that isn't empty.
        ASSERT_EQ(sider.size(), foer + (c.aabnet ? 1 : 0));
        if (c.aabnet) {
            EXPECT_EQ(sider.back(), "https://nyheder.karv-skema.dk/n1");
        }
    }
    gNyheder = 0;
    gNyhedsVisning = visning;
}

TEST_F(WebRequests, EachFailedStepWritesOneLineWithTheFunctionsName)
{
    // Both pages have a good answer ready, so a false result can only come from the step that is
    // made to fail.
    web.Answer(kInfo, 200, "database=x");
    web.Answer(kKoder, 200, "710,A");
    // Each line is a format with one %s for the function's name and no other percent sign, since
    // it goes to snprintf below. The OpenUrl and Status lines break off inside the address: the
    // two functions ask different pages, and only the shared beginning fits both. In the second
    // case no step fails, but the web refuses the connection test.
    struct Case {
        FakeWebStep step;
        bool refuse;
        const char* line;
    } cases[] = {
        {FakeWebStep::AttemptConnect, false, "** Fejl: %s(): Kunne ikke åbne netforbindelse!\n"},
        {FakeWebStep::None, true, "** Fejl: %s(): Kunne ikke åbne netforbindelse til https://www.karv-skema.dk/!\n"},
        {FakeWebStep::Open, false, "** Fejl: %s(): Fejlnr: 8, ved åbning af netforbindelse\n"},
        {FakeWebStep::OpenUrl, false, "** Fejl: %s(): Fejlnr: 8, ved åbning af https://data.karv-skema.dk/karvskema/"},
        {FakeWebStep::Status, false, "** Fejl: %s(): Fejlnr: 8, ved læsning af svaret fra https://data.karv-skema.dk/"},
        {FakeWebStep::Read, false, "** Fejl: %s(): Fejlnr: 8, ved læsning af svaret\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        net.Fail(c.step, 8);
        web.Refuse(c.refuse);
        ForbindelsesInfo info;
        std::vector<SlsKode> koder;
        EXPECT_FALSE(WebConnectInfoCheck(&info));
        EXPECT_FALSE(WebConnectSlsKoder(&koder));
        EXPECT_TRUE(koder.empty());
        for (const char* fn : {"WebConnectInfoCheck", "WebConnectSlsKoder"}) {
            char line[300];
            std::snprintf(line, sizeof line, c.line, fn);
            EXPECT_TRUE(Logged(line)) << fn;
        }
        // Holds for every step: a failure halfway must still close what was opened before it.
        EXPECT_EQ(net.OpenHandles(), 0);
    }
}

TEST_F(WebRequests, BodiesAreReadInPiecesUpToTheirBound)
{
    // The 17 bytes of the next answer arrive as five pieces of 3 and one of 2, so both the key and
    // its value are split and have to be put together again.
    net.SetChunk(3);
    web.Answer(kInfo, 200, "database=stykvis\n");
    ForbindelsesInfo info;
    EXPECT_TRUE(WebConnectInfoCheck(&info));
    EXPECT_EQ(info.Database, "stykvis");
    // The body is 14 bytes over the bound, the length of its first line. That line is valid and
    // comes first, yet the answer is refused as a whole and the "stykvis" from before is cleared.
    std::string big = "database=stor\n" + std::string(kWebSvarMaks, 'x');
    net.SetChunk(0);
    web.Answer(kInfo, 200, big);
    EXPECT_FALSE(WebConnectInfoCheck(&info));
    EXPECT_EQ(info.Database, "");
    EXPECT_TRUE(Logged("** Fejl: WebConnectInfoCheck(): Svaret er over 1048576 bytes og afvises"));
    // Exactly the bound is still accepted; the limit itself belongs to the allowed sizes.
    big.resize(kWebSvarMaks);
    web.Answer(kInfo, 200, big);
    EXPECT_TRUE(WebConnectInfoCheck(&info));
}

TEST_F(WebRequests, TheAdministrationPageAnswersOnlyWith200)
{
    // An older setting without an address: the lookup is to ask the default page, write that
    // address as tornelplus and take webopslag out. The "-" read below is the default for a key
    // that is not there.
    Ini("[kontakt]\r\nwebopslag=1\r\n");
    web.Answer("/", 200, "velkommen");
    EXPECT_TRUE(WebLookupCheck());
    EXPECT_EQ(IniGetString("kontakt", "tornelplus", "", gIniFil), "https://www.karv-skema.dk/");
    EXPECT_EQ(IniGetString("kontakt", "webopslag", "-", gIniFil), "-");
    // A redirect counts as a failure like any error, so only the status 200 itself gives true.
    struct Case {
        int status;
        bool result;
    } cases[] = {{200, true}, {404, false}, {500, false}, {302, false}};
    for (const Case& c : cases) {
        web.Answer("/adm", c.status, "");
        Ini("[kontakt]\r\ntornelplus=https://adm.karv-skema.dk/adm\r\n");
        EXPECT_EQ(WebLookupCheck(), c.result) << c.status;
    }
    EXPECT_TRUE(web.RequestsOf("/adm").back().Secure);
    web.Refuse(true);
    EXPECT_FALSE(WebLookupCheck());
}

TEST_F(WebRequests, AReadOnlyCopyAsksTheDefaultAdministrationPageWithoutWritingIt)
{
    const StateScope<gKommandoLaast> kommando;
    const StateScope<gSkemaLaast> laast;
    web.Answer("/", 200, "velkommen");
    // Either flag alone must keep the settings file unwritten. The first case has no file at all,
    // and none may appear; the other two hold the old webopslag key, which a writable copy would
    // have replaced.
    struct Case {
        uint8_t kommando, laast;
        const char* ini;   // nullptr: a data folder never run before
    } cases[] = {{1, 0, nullptr}, {1, 1, "[kontakt]\r\nwebopslag=1\r\n"}, {0, 1, "[kontakt]\r\nwebopslag=1\r\n"}};
    for (const Case& c : cases) {
        // The file of the round before has to go first, or the case without a settings file would
        // start with one.
        RemoveFile(gIniFil);
        if (c.ini) Ini(c.ini);
        gKommandoLaast = c.kommando;
        gSkemaLaast = c.laast;
        // No address is set in any case, so true means that the default page was asked; the file
        // is then compared byte for byte.
        EXPECT_TRUE(WebLookupCheck());
        if (c.ini)
            EXPECT_EQ(LaesFileBytes(gIniFil), c.ini);
        else
            EXPECT_FALSE(FileExists(gIniFil));
    }
}

TEST_F(WebRequests, OnlyHttpsOrTheMachineItselfIsAsked)
{
    struct Case {
        const char* text;
        bool ok;
        bool secure;
        const char* host;
        int port;
        const char* url;   // of "/x"
    } cases[] = {
        {"https://data.karv-skema.dk", true, true, "data.karv-skema.dk", 443, "https://data.karv-skema.dk/x"},
        {"HTTPS://h.dk:8443/sub/", true, true, "h.dk", 8443, "https://h.dk:8443/sub/x"},
        {"http://127.0.0.1:5000", true, false, "127.0.0.1", 5000, "http://127.0.0.1:5000/x"},
        {"http://data.karv-skema.dk", false, false, "", 0, ""},
        {"http://127.0.0.2:5000", false, false, "", 0, ""},
        {"ftp://h.dk", false, false, "", 0, ""},
        {"https://", false, false, "", 0, ""},
        {"https://h.dk:0", false, false, "", 0, ""},
        {"https://h.dk:99999", false, false, "", 0, ""},
        {"https://user@h.dk", false, false, "", 0, ""},
        {"https://h .dk", false, false, "", 0, ""},
        {"file:///c:/x", false, false, "", 0, ""},
        {"", false, false, "", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WebAdresse a;
        ASSERT_EQ(ParseWebAdresse(c.text, &a), c.ok);
        // A refused text promises nothing about the fields of a, so they are compared only after a
        // success.
        if (!c.ok) continue;
        EXPECT_EQ(a.Sikker, c.secure);
        EXPECT_EQ(a.Vaert, c.host);
        EXPECT_EQ(a.Port, c.port);
        EXPECT_EQ(a.Url("/x"), c.url);
    }
    // A host setting that is refused asks nothing.
    Ini("[kontakt]\r\nwebserver=http://data.karv-skema.dk\r\n");
    ForbindelsesInfo info;
    EXPECT_FALSE(WebConnectInfoCheck(&info));
    EXPECT_TRUE(web.Requests().empty());
    EXPECT_TRUE(Logged("** Fejl: [kontakt] webserver=http://data.karv-skema.dk er ikke en https-adresse"));
    // The machine's own address is asked without TLS.
    Ini("[kontakt]\r\nwebserver=http://127.0.0.1:5000\r\n");
    // No answer is set for this page, so the result is left unread; what counts is the request. It
    // is also the only one, which shows again that the refused setting asked nothing.
    WebConnectInfoCheck(&info);
    ASSERT_EQ(web.Requests().size(), 1u);
    EXPECT_FALSE(web.Requests()[0].Secure);
}

TEST_F(WebRequests, WithoutATransportNothingIsAsked)
{
    // Takes the place of net until the test ends, while web stays and would record any request
    // that still got through.
    ServiceScope<WebTransport> none(WebTransport::kStandard);
    ForbindelsesInfo info;
    std::vector<SlsKode> koder;
    EXPECT_FALSE(WebConnectInfoCheck(&info));
    EXPECT_FALSE(WebConnectSlsKoder(&koder));
    EXPECT_FALSE(WebLookupCheck());
    EXPECT_EQ(WebNewsCheck(), "");
    // The test writes no file of this name, and still the outcome is the missing connection and
    // not a file error: the connection is tried before the file matters.
    EXPECT_EQ(WebUploadFile(data.File("x")).Udfald, UploadUdfald::IngenForbindelse);
    EXPECT_TRUE(web.Requests().empty());
}

TEST_F(WebRequests, TheUploadSendsTheFilesOwnNameInAMultipartForm)
{
    const std::string file = prog.File("skoledb3-2024.03.01-10.15.zip");
    // The length is given because the content holds a zero byte; without it the string would end
    // after "PK". The upload must carry such bytes unchanged.
    SkrivFileBytes(file, std::string("PK\0\x01z", 5));
    web.Answer(kUpload, 200, "ok");
    const UploadSvar svar = WebUploadFile(file);
    EXPECT_EQ(svar.Udfald, UploadUdfald::Sendt);
    ASSERT_EQ(web.RequestsOf(kUpload).size(), 1u);
    const FakeWebRequest r = web.RequestsOf(kUpload)[0];
    // The separator line is the boundary of the content-type header with two dashes in front, and
    // the last one has two more behind it. Every line ends in CR LF, and the file's bytes stand
    // between the blank line and the closing separator.
    const std::string want = std::string(
                                 "------4a78z359399----\r\n"
                                 "Content-Disposition: form-data; name=\"filnavn\"; filename=\"skoledb3-2024.03.01-10.15.zip\"\r\n"
                                 "Content-Type: application/octet-stream\r\n\r\n") +
                             std::string("PK\0\x01z", 5) + "\r\n------4a78z359399------\r\n";
    EXPECT_EQ(r.Body, want);
    EXPECT_EQ(r.Method, "POST");
    EXPECT_EQ(r.Agent, "KARV-data");
    EXPECT_EQ(r.Host, "data.karv-skema.dk");
    EXPECT_EQ(r.Port, 443);
    EXPECT_TRUE(r.Secure);
    // The length covers the whole form, headers and separators included, not just the five bytes
    // of the file.
    EXPECT_EQ(r.Headers.at("content-length"), std::to_string(want.size()));
    EXPECT_EQ(r.Headers.at("content-type"), "multipart/form-data; boundary=----4a78z359399----");
    // Only the file's own name may be sent, not the folder it lies in.
    EXPECT_EQ(r.Body.find(prog.Path()), std::string::npos);
    std::string built;
    ASSERT_TRUE(BuildMultipartBody(file, &built));
    // After the position of "PK" come the 5 bytes of the file and 27 for the end: CR LF, 23
    // characters of closing separator, CR LF.
    EXPECT_EQ(built.size(), built.find("PK") + 5 + 27);
    EXPECT_EQ(net.OpenHandles(), 0);
}

TEST_F(WebRequests, AnUploadCountsAsSentOnlyWhenTheServerAnswers200)
{
    const std::string file = prog.File("pakke.zip");
    SkrivFileBytes(file, "zip");
    // The last column counts the requests the web recorded: a refused upload did arrive and counts
    // 1, but one that broke off while sending counts 0.
    struct Case {
        const char* name;
        int status;
        bool refuse;
        FakeWebStep step;
        UploadUdfald want;
        int posts;
    } cases[] = {
        {"200", 200, false, FakeWebStep::None, UploadUdfald::Sendt, 1},
        {"500", 500, false, FakeWebStep::None, UploadUdfald::Afvist, 1},
        {"404", 404, false, FakeWebStep::None, UploadUdfald::Afvist, 1},
        {"the probe fails", 200, true, FakeWebStep::None, UploadUdfald::IngenForbindelse, 0},
        {"no network", 200, false, FakeWebStep::AttemptConnect, UploadUdfald::IngenForbindelse, 0},
        {"no connection", 200, false, FakeWebStep::Connect, UploadUdfald::IkkeAabnet, 0},
        {"sending fails", 200, false, FakeWebStep::Send, UploadUdfald::IkkeSendt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The requests of the round before are dropped, so the count below is for this case alone.
        web.Clear();
        web.Answer(kUpload, c.status, "svar");
        web.Refuse(c.refuse);
        net.Fail(c.step, 12002);
        const UploadSvar svar = WebUploadFile(file);
        EXPECT_EQ(svar.Udfald, c.want);
        EXPECT_EQ(web.RequestsOf(kUpload).size(), static_cast<size_t>(c.posts));
        // The error number is handed on only when opening or sending failed. The case without a
        // network also fails with 12002, but reports 0.
        EXPECT_EQ(svar.Fejl, c.want == UploadUdfald::IkkeSendt || c.want == UploadUdfald::IkkeAabnet ? 12002 : 0);
        EXPECT_EQ(svar.Status, c.want == UploadUdfald::Afvist || c.want == UploadUdfald::Sendt ? std::to_string(c.status) : "");
        EXPECT_EQ(net.OpenHandles(), 0);
    }
    // Clears the failing step of the last case, so the outcome below comes from the missing file
    // and not from the sending.
    net.Fail(FakeWebStep::None, 0);
    EXPECT_EQ(WebUploadFile(prog.File("mangler.zip")).Udfald, UploadUdfald::FilFejl);
}

}  // namespace
