// The automatic timetabler's answer read into proposals: the answers it may give, the
// documents it must refuse before creating anything, the log of unplaced entries, the text
// rule, a creation failing half-way, and the tallies after an import against a rebuild.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "exchange/autoskema_import.h"
#include "import_fixture.h"
#include "kit/commands.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "store/services_shell.h"
#include "store/eventcreate.h"
#include "store/loadsave.h"
#include "store/services_timetable.h"
#include "store/tally/tally_school.h"
#include "support/folder_snapshot.h"
#include "store/rolleforslag.h"

namespace {

// Filled in call order by the recorders in shell_: a menu id with its new state, and title|file
// name for a log shown. They are globals and outlive the fixture object, so SetUp has to empty
// them.
std::vector<std::pair<int, bool>> gMenu;
std::vector<std::string> gVistLog;

// Gives each test a fresh school and a request file already in place, so a test writes its answer
// with Svar, calls ImpZoduRodiz and then looks at the tables, the two files, the boxes and the
// recorded service calls. The table tests call TearDown and SetUp themselves between cases.
class ZoduRodizImport : public ImportSectionTest {
protected:
    void SetUp() override
    {
        ImportSectionTest::SetUp();
        s = eksfix::LavSkole();
        Indekser();
        // The answers name no roles, so the import has to take them from here; with one role in
        // every entry, skemarol_id and lokrolle_id of a proposal can be compared with s.rolle.
        std::fill(std::begin(gRolleForslag), std::end(gRolleForslag), s.rolle);
        gMenu.clear();
        gVistLog.clear();
        // The tests expect exactly one box, so whatever was recorded while the school was built
        // must be gone before the import runs.
        ui.Clear();
        // The request file has to exist beforehand, or the checks that success deletes it and a
        // refusal keeps it would prove nothing.
        SkrivWholeFile(ExpSti(), "{}\n", 3);
    }
    void TearDown() override
    {
        // The creator is a global pointer that CreationFailingHalfWayChangesNothing replaces; left
        // in place, the failing one would carry over into later tests.
        gZoduRodizOpret = OpretSkemaBeg;
        ImportSectionTest::TearDown();
    }
    std::string ImpSti() const { return dir.File("data/as_imp.json"); }
    std::string ExpSti() const { return dir.File("data/as_exp.json"); }
    // The result of the read is ignored: a log that was not written is expected to come back as
    // empty text, which is how the case tables express "none written".
    std::string IkkeLog() const
    {
        std::string t;
        LaesWholeFile(dir.File("log/ZoduRodizIkkePlaceret.log"), t);
        return t;
    }
    // The files of data\ after a save, but for the counter file that every save stamps.
    std::map<std::string, std::string> GemteFiler() const
    {
        // Saving first brings changes that exist only in memory into the snapshot. It is EXPECT
        // and not ASSERT because a fatal assertion cannot be used in a function that returns a
        // value.
        EXPECT_EQ(SaveAllData(false, false), 0);
        auto f = FolderSnapshot(dir.File("data"));
        f.erase("CntLokaleBeg.dat");
        return f;
    }
    // A failed ASSERT returns from this helper only; the calling test carries on without its
    // answer file.
    void Svar(const std::string& t) const { ASSERT_TRUE(SkrivWholeFile(ImpSti(), t.data(), t.size())); }

    // The proposals in the week tables: (column, row).
    static std::vector<std::pair<int, SkeRec>> Forslag()
    {
        // Rows come out by week column and then by row number, and the tests index the result in
        // that order. Counting starts at row 1 since 0 means no record, a week without a table is
        // skipped by the loop condition, and status 0x80 is what marks a proposal.
        std::vector<std::pair<int, SkeRec>> v;
        for (int k = 1; k <= gAntalUger; ++k) {
            const TabData* t = SkemabegUgeTabForKolonne(k);
            for (uint32_t r = 1; t && t->pbTab && r < t->wRecCnt; ++r) {
                const SkeRec x = LaesBeg(t, r);
                if (x.Status == 0x80) v.push_back({k, x});
            }
        }
        return v;
    }

    ServiceScope<ShellServices> shell_{[](ShellServices& x) {
        x.EnableMenuCommand = [](int id, bool on) { gMenu.push_back({id, on}); };
        x.ShowLogFile = [](const char* titel, const char* navn) { gVistLog.push_back(std::string(titel) + "|" + navn); };
    }};
    eksfix::Skole s{};

private:
    RolleForslagScope roller_;
};

// Two placed events (one of two activities, an unknown activity id, two rooms; one by time);
// the request's id is not read, so even a negative one passes.
const std::string kToBeg =
    R"("skemabegivenheder":[
{"skemabeg_id":-1,"dato":20240903,"lektion":2,"start":900,"slut":945,"risy_id":2,"skfa_id":55,"akti":[1001,7777],"undervisere":[{"anfo_id":3001,"meda_id":1}],"loka":[401,402]},
{"dato":20240905,"lektion":0,"start":1310,"slut":1400,"risy_id":2,"skfa_id":56,"akti":[1002],"undervisere":[],"loka":[]}])";

TEST_F(ZoduRodizImport, PlacedEventsBecomeProposalsAndTheFilesGo)
{
    Svar("{" + kToBeg + "}");
    ImpZoduRodiz();

    const auto f = Forslag();
    ASSERT_EQ(f.size(), 3u) << "the first event has two rows (two activities, two rooms), the second one";
    const int kol = Kol(20240903);
    EXPECT_EQ(f[0].first, kol);
    const SkeRec& a = f[0].second;
    EXPECT_EQ(+a.akti_id, s.a1);
    EXPECT_EQ(+a.anfo_id, s.m1);
    EXPECT_EQ(+a.skemarol_id, s.rolle);
    EXPECT_EQ(+a.loka_id, s.l1);
    EXPECT_EQ(+a.lokrolle_id, s.rolle);
    EXPECT_EQ(+a.skfa_id, s.ma);
    EXPECT_EQ(+a.risy_id, s.risy);
    // 3 September 2024 is a Tuesday and gives 2, so Monday counts as 1; the second event, on
    // Thursday the 5th, gives 4 below.
    EXPECT_EQ(+a.Dag, 2);
    EXPECT_EQ(+a.Lektion, 2);
    EXPECT_EQ(+a.Starttid, 900u);
    EXPECT_EQ(+a.Sluttid, 945u);
    EXPECT_EQ(+a.Ejer, 5);
    EXPECT_EQ(+a.id, 0u);
    EXPECT_FLOAT_EQ(+a.Antal_std_lektioner, 1.0f);
    const SkeRec& b = f[1].second;
    // Activity 7777 does not cost the event its second row: room 402 still has to be stored there.
    EXPECT_EQ(+b.akti_id, 0u) << "an unknown id gives record 0";
    EXPECT_EQ(+b.loka_id, s.l2);
    // Both rows carry the same Forste, which ties them together as one event; the deletion in the
    // tally test finds an event's first row by it.
    EXPECT_EQ(+b.Forste, +a.Forste);
    EXPECT_EQ(+f[2].second.Dag, 4);
    EXPECT_EQ(+f[2].second.akti_id, s.a2);

    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].caption, "Import afsluttet!");
    EXPECT_EQ(ui.Boxes()[0].text, "Importfil er nu indlæst");
    EXPECT_EQ(ui.MessagesOf(UM_SHOW_ZODURODIZ).size(), 1u);
    EXPECT_FALSE(FileExists(ImpSti()));
    EXPECT_FALSE(FileExists(ExpSti()));
    EXPECT_FALSE(FileExists(dir.File("log/ZoduRodizIkkePlaceret.log"))) << "no unplaced entries, no messages";
    EXPECT_TRUE(gVistLog.empty());
    // The whole list is compared, so this also shows that the menu item for the log of unplaced
    // entries was not switched on.
    EXPECT_EQ(gMenu, (std::vector<std::pair<int, bool>>{{IDM_IMPORT_ZODURODIZ, false}}));
    EXPECT_NE(Log().find("      2 skemabegivenheder er indlæst"), std::string::npos);
}

// What is read depends on skema_fundet. False, as a boolean or a string, drops the placed events
// and writes the messages; true or a missing member does the reverse. A value of another kind,
// here the number 1, drops both and is noted in the program log.
TEST_F(ZoduRodizImport, AnswersWithoutPlacementsOrWithUnknownMembers)
{
    struct Tilfaelde {
        const char* navn;
        std::string svar;
        size_t forslag;
        std::string log;        // the log of unplaced entries ("" none written)
        std::string programLog; // a text the program log holds
    };
    // The three entries for 1001 differ in teachers and weeks but give one line, "3 ud af 4": 3
    // counts the entries, and 4 is the lektioner of the first two, not the 1 or 5 of the third.
    // The entry for 1002 has no weeks, hence "1 ud af 0". The program log counts the resulting
    // lines, 2, not the four entries.
    const std::string ikke3 =
        R"("ikke_placerede_planbegivenheder":[
{"akti_id":1001,"skfa_id":55,"undervisere":[{"anfo_id":3001}],"uger":[{"ugenr":202436,"lektioner":4}]},
{"akti_id":1001,"skfa_id":55,"undervisere":[{"anfo_id":3001}],"uger":[{"ugenr":202436,"lektioner":4}]},
{"akti_id":1001,"skfa_id":55,"undervisere":[{"anfo_id":3001},{"anfo_id":3002}],"uger":[{"ugenr":202436,"lektioner":1},{"ugenr":202436,"lektioner":5}],"ekstra":1},
{"akti_id":1002,"undervisere":[]}])";
    const std::vector<Tilfaelde> tilfaelde = {
        {"not found, with messages", R"({"skema_fundet":false,)" + kToBeg + R"(,"fejlmeddelelser":["Ingen løsning","For få lokaler"]})", 0,
         "\nFejlmeddelelser!\n\nIngen l\xF8sning\nFor f\xE5 lokaler\n", ""},
        {"not found as a string", R"({"skema_fundet":"false","fejlmeddelelser":["x"]})", 0, "\nFejlmeddelelser!\n\nx\n", ""},
        {"found as a string", R"({"skema_fundet":"true",)" + kToBeg + R"(,"fejlmeddelelser":["x"]})", 3, "", ""},
        {"another kind counts as not found", R"({"skema_fundet":1,)" + kToBeg + R"(,"fejlmeddelelser":["x"]})", 0, "",
         "Ukendt (ubehandlet) værdi: skema_fundet = 1 "},
        {"missing: created, messages not written", "{" + kToBeg + R"(,"fejlmeddelelser":["x"]})", 3, "", ""},
        {"three unplaced in a row: one line",
         "{" + ikke3 + "}", 0,
         "Planlagte skemabegivenheder, som ikke kunne placeres!\n\n"
         "Aktivitet: 1a; Skolefag: MA - ; Underviser: ABC;  Antal ikke placerede: 3 ud af 4.\n"
         "Aktivitet: 2b;  Antal ikke placerede: 1 ud af 0.\n",
         "      2 skemabegivenheder der ikke kunne placeres"},
        {"unknown member logged, the rest read",
         R"({"skemabegivenheder":[{"dato":20240903,"lektion":1,"start":800,"slut":845,"farve":"blaa","akti":[1001],"lektion_ekstra":[1]}],"version":3})",
         1, "", "Ukendt (ubehandlet) værdi: farve = blaa "},
        {"a known member of another kind is unrecognised",
         R"({"skemabegivenheder":[{"dato":20240903,"lektion":"3","start":800,"slut":845}]})", 1, "",
         "Ukendt (ubehandlet) værdi: lektion = 3 "},
    };
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        // gtest makes one fixture object for the whole test, so each case rebuilds the school by
        // hand. TearDown goes first to undo the SetUp that gtest, or the previous case, has done.
        TearDown();
        SetUp();
        // The search further down starts at this length, so a line logged by an earlier case
        // cannot satisfy a later one.
        const size_t logFoer = Log().size();
        Svar(t.svar);
        ImpZoduRodiz();
        EXPECT_EQ(Forslag().size(), t.forslag);
        EXPECT_EQ(IkkeLog(), t.log);
        EXPECT_EQ(gVistLog.size(), t.log.empty() ? 0u : 1u);
        if (!t.log.empty()) {
            EXPECT_EQ(gVistLog[0], "Auto Skema import log!|ZoduRodizIkkePlaceret.log");
            // Searched for rather than compared as a whole list, because the import switches its
            // own command off through the same recorder.
            EXPECT_NE(std::find(gMenu.begin(), gMenu.end(), std::make_pair(int(IDM_AUTOSKE_LOG), true)), gMenu.end());
        }
        // An empty programLog is found at any valid position, so cases without an expected text
        // pass here.
        EXPECT_NE(Log().find(t.programLog, logFoer), std::string::npos) << Log().substr(logFoer);
        EXPECT_FALSE(FileExists(ImpSti()));
        // The proposals are shown only if there are some, whereas the answer file goes even when
        // it gave none.
        EXPECT_EQ(ui.MessagesOf(UM_SHOW_ZODURODIZ).size(), t.forslag ? 1u : 0u);
    }
}

TEST_F(ZoduRodizImport, InvalidAnswersCreateNothingAndKeepBothFiles)
{
    const std::string gyldig = "{" + kToBeg + "}";
    // 100,000 levels against a limit of 32: a reader that recursed once per level without checking
    // the depth could exhaust the stack here.
    std::string dyb = R"({"x":)";
    dyb += std::string(100000, '[') + std::string(100000, ']') + "}";
    // The fault sits in the second event, behind a valid one. An import that created events while
    // still checking would leave the first behind, and the expected messages name index [1],
    // counted from 0.
    const auto beg = [](const std::string& felter) {
        return R"({"skemabegivenheder":[{"dato":20240903,"lektion":1,"start":800,"slut":845},{)" + felter + "}]}";
    };
    struct Tilfaelde {
        const char* navn;
        std::string svar;
        std::string fejl;   // the "** FEJL:" line's start
    };
    // Some values sit just past a limit: lesson 49 against 48, and 4294967296, which is 2^32 and
    // one more than 32 bits hold. 975 fails as a time because 75 is no minute, and 20240231 would
    // be 31 February. Byte 20 for the long string is the offset of its opening quote: a brace, 17
    // bytes of quoted name, a colon and a bracket come before it.
    const std::vector<Tilfaelde> tilfaelde = {
        {"truncated", gyldig.substr(0, gyldig.size() / 2), "** FEJL: as_imp.json: ikke gyldig JSON"},
        {"trailing garbage", gyldig + " x", "** FEJL: as_imp.json: ikke gyldig JSON"},
        {"empty", "", "** FEJL: as_imp.json: ikke gyldig JSON"},
        {"not an object", "[1,2]", "** FEJL: as_imp.json: dokumentet er ikke et objekt"},
        {"deep nesting", dyb, "** FEJL: as_imp.json: mere end 32 niveauer"},
        {"long string", R"({"fejlmeddelelser":[")" + std::string(100000, 'a') + "\"]}",
         "** FEJL: as_imp.json: en tekst ved byte 20 "},
        {"date outside the period", beg(R"("dato":20260105)"),
         "** FEJL: skemabegivenheder[1].dato: 20260105 er uden for planl\xE6gningsperioden"},
        {"date not valid", beg(R"("dato":20240231)"), "** FEJL: skemabegivenheder[1].dato: 20240231 er ikke en gyldig dato"},
        {"date missing", beg(R"("lektion":1)"), "** FEJL: skemabegivenheder[1].dato: mangler"},
        {"lesson 49", beg(R"("dato":20240903,"lektion":49)"), "** FEJL: skemabegivenheder[1].lektion: lektion 49 er over 48"},
        {"fractional lesson", beg(R"("dato":20240903,"lektion":2.5)"), "** FEJL: skemabegivenheder[1].lektion: tallet 2.5"},
        {"date 1e20", beg(R"("dato":1e20)"), "** FEJL: skemabegivenheder[1].dato: tallet 1e+20 er st\xF8rre end 32 bit"},
        {"negative", beg(R"("dato":20240903,"risy_id":-2)"), "** FEJL: skemabegivenheder[1].risy_id: tallet -2 er negativt"},
        {"beyond 32 bits", beg(R"("dato":20240903,"akti":[4294967296])"), "** FEJL: skemabegivenheder[1].akti: tallet"},
        {"time not hhmm", beg(R"("dato":20240903,"start":975)"), "** FEJL: skemabegivenheder[1].start: 975 er ikke et klokkesl\xE6t"},
        {"staff id", beg(R"("dato":20240903,"undervisere":[{"anfo_id":0.5}])"),
         "** FEJL: skemabegivenheder[1].undervisere.anfo_id"},
        {"unplaced lessons", R"({"ikke_placerede_planbegivenheder":[{"uger":[{"ugenr":202436,"lektioner":-1}]}]})",
         "** FEJL: ikke_placerede_planbegivenheder[0].uger.lektioner"},
    };
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        TearDown();
        SetUp();
        Svar(t.svar);
        // Taken after Svar and before the import. Request and answer both lie in data\, so the
        // comparison covers their contents as well as the saved tables.
        const auto filer = GemteFiler();
        const std::string foer = Tabeller();
        const size_t logFoer = Log().size();
        ImpZoduRodiz();
        EXPECT_EQ(Tabeller(), foer);
        EXPECT_TRUE(GemteFiler() == filer) << "every file of data\\ as before, after a save";
        // Fatal, because Boxes()[0] below would read past the end if no box had been shown.
        ASSERT_EQ(ui.Boxes().size(), 1u);
        EXPECT_EQ(ui.Boxes()[0].caption, "Fejl i input-data!");
        EXPECT_EQ(ui.Boxes()[0].text, "Importfilen indeholder ugyldige data. Kontakt KARV support for hjælp");
        EXPECT_NE(Log().find(t.fejl, logFoer), std::string::npos) << Log().substr(logFoer);
        EXPECT_TRUE(FileExists(ImpSti()));
        EXPECT_TRUE(FileExists(ExpSti()));
        EXPECT_FALSE(FileExists(dir.File("log/ZoduRodizIkkePlaceret.log")));
        // The answer file is still there, so the import command must not be switched off.
        EXPECT_TRUE(gMenu.empty());
        EXPECT_TRUE(ui.MessagesOf(UM_SHOW_ZODURODIZ).empty());
    }
}

TEST_F(ZoduRodizImport, FileBeyondTheBoundIsRefusedUnread)
{
    // The text alone is 50 x 1,048,576 = 52,428,800 bytes. A string of 100,000 is already refused
    // for its length in the test above, so a message about the file's size shows that this check
    // comes before the parsing.
    std::string stor = R"({"fejlmeddelelser":[")" + std::string(50u << 20, 'a') + "\"]}";
    Svar(stor);
    stor.clear();
    ImpZoduRodiz();
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].caption, "Fejl i input-data!");
    EXPECT_NE(Log().find("** FEJL: as_imp.json: filen er st\xF8rre end"), std::string::npos);
    EXPECT_TRUE(FileExists(ImpSti()));
}

TEST_F(ZoduRodizImport, MissingAnswerIsReportedAndTheCommandFollowsTheFile)
{
    CommandScope cmds;
    RegisterZoduRodizImport();
    EXPECT_FALSE(CommandAvailable(IDM_IMPORT_ZODURODIZ));
    // RunCommand still reaches the handler although the command is unavailable, so the import
    // itself has to cope with a missing file.
    ASSERT_TRUE(RunCommand(IDM_IMPORT_ZODURODIZ, 0, nullptr));
    ASSERT_EQ(ui.Boxes().size(), 1u);
    // The literal is split because a hex escape takes every hex digit that follows, and the b of
    // "bning" would become part of \xE5.
    EXPECT_EQ(ui.Boxes()[0].caption, "Fejl ved fil\xE5" "bning!");
    EXPECT_EQ(ui.Boxes()[0].text, "Kunne ikke \xE5" "bne importfilen " + ImpSti() + ".");
    EXPECT_TRUE(FileExists(ExpSti()));
    // An empty object is enough: availability follows the presence of the file, not what it
    // contains.
    Svar("{}");
    EXPECT_TRUE(CommandAvailable(IDM_IMPORT_ZODURODIZ));
}

// Strings are Windows-1252 in the log whether the answer came as UTF-8 or as Windows-1252.
TEST_F(ZoduRodizImport, MessagesAreKeptInWindows1252)
{
    // In the first answer C3 A6 becomes E6, E2 82 AC (the euro sign) becomes 80, and the Chinese
    // character, which Windows-1252 lacks, becomes a question mark. The second is not valid UTF-8,
    // so its bytes are kept as they are, even 81, which has no character assigned in Windows-1252.
    const struct {
        std::string svar;
        std::string log;
    } tilfaelde[] = {
        {"{\"skema_fundet\":false,\"fejlmeddelelser\":[\"\xC3\xA6\xC3\xB8 \xE2\x82\xAC \xE4\xB8\xAD\"]}", "\xE6\xF8 \x80 ?\n"},
        {"{\"skema_fundet\":false,\"fejlmeddelelser\":[\"\xE6\xF8 \x80 \x81\"]}", "\xE6\xF8 \x80 \x81\n"},
    };
    for (const auto& t : tilfaelde) {
        TearDown();
        SetUp();
        Svar(t.svar);
        ImpZoduRodiz();
        EXPECT_EQ(IkkeLog(), "\nFejlmeddelelser!\n\n" + t.log);
    }
}

// A creation that fails half-way leaves every table as it was and both files in place.
int gOpretKald = 0;
// Fails on the third call only and passes the others to OpretSkemaBeg, so two events really have
// been created when the failure comes and there is something to undo.
int OpretFejlerTredje(const AVS& avs, uint32_t id, uint8_t aar, uint8_t uge, uint32_t status, bool tally,
                      const char* af, double opd, double aendret)
{
    if (++gOpretKald == 3) return kOpretIkkeVokset;
    return OpretSkemaBeg(avs, id, aar, uge, status, tally, af, opd, aendret);
}

TEST_F(ZoduRodizImport, CreationFailingHalfWayChangesNothing)
{
    std::string svar = R"({"skemabegivenheder":[)";
    // Four events, from 20240902 to 20240905, so that one is still waiting after the call that
    // fails.
    for (int i = 0; i < 4; ++i)
        svar += std::string(i ? "," : "") + R"({"dato":2024090)" + std::to_string(2 + i) +
                R"(,"lektion":1,"start":800,"slut":845,"akti":[1001],"undervisere":[{"anfo_id":3001}]})";
    svar += "]}";
    gOpretKald = 0;
    gZoduRodizOpret = OpretFejlerTredje;
    Svar(svar);
    const auto filer = GemteFiler();
    const std::string foer = Tabeller();
    ImpZoduRodiz();
    // A fourth call would succeed, so a count of 3 shows that the import stops at the first
    // failure.
    EXPECT_EQ(gOpretKald, 3);
    EXPECT_EQ(Tabeller(), foer);
    EXPECT_TRUE(GemteFiler() == filer) << "every file of data\\ as before, after a save";
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].caption, "Fejl ved import!");
    EXPECT_TRUE(FileExists(ImpSti()));
    EXPECT_TRUE(FileExists(ExpSti()));
    EXPECT_TRUE(gMenu.empty());
}

// Proposals are not booked: after an import, and after the proposals are deleted again, the
// tallies equal those rebuilt from the events.
TEST_F(ZoduRodizImport, TalliesAfterImportEqualARebuild)
{
    // Every tally family takes part, whatever the tests before this one left registered.
    struct Familier {
        // The member initialiser copies the list before the constructor body registers anything,
        // and the destructor puts it back even when an ASSERT leaves the test early.
        std::vector<const TallyFamily*> foer = TallyFamilies();
        Familier() { RegisterTallyFamilies(); }
        ~Familier() { TallyFamilies() = foer; }
    } familier;
    gNormsystem = 1;
    // Start from rebuilt tallies, so that any difference found after the import comes from the
    // import and not from how the school was set up.
    PlanTalFromFftaltab();
    RecalcAllTally();
    Svar("{" + kToBeg + "}");
    ImpZoduRodiz();
    ASSERT_EQ(Forslag().size(), 3u);
    // Taken before the rebuild that follows: this picture holds the tallies as the import left
    // them, the next one the same tallies computed from the events.
    const talfix::Billede efterImport = talfix::Tag();
    PlanTalFromFftaltab();
    RecalcAllTally();
    talfix::SammenlignTallies(efterImport, talfix::Tag());

    const auto slet = Services<TimetableServices>().SletBegivenhed;
    ASSERT_NE(slet, nullptr);
    for (int k = 1; k <= gAntalUger; ++k) {
        TabData* t = SkemabegUgeTabForKolonne(k);
        for (uint32_t r = 1; t && t->pbTab && r < t->wRecCnt; ++r) {
            const SkeRec x = LaesBeg(t, r);
            // Called for the first row of an event only, where Forste is the row itself. The event
            // of two rows must disappear with that one call, which the empty list below confirms.
            if (x.Status == 0x80 && x.Forste == r) slet(ColumnYearIndex(k), ColumnWeekNo(k), r);
        }
    }
    EXPECT_TRUE(Forslag().empty());
    const talfix::Billede efterSlet = talfix::Tag();
    PlanTalFromFftaltab();
    RecalcAllTally();
    talfix::SammenlignTallies(efterSlet, talfix::Tag());
}

}  // namespace
