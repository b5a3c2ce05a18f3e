/*
 * Holds one conversation at a time with the central server on a worker thread and keeps the
 * strip's flags in step with it. On the user-interface thread OnServerTimer picks the kind of
 * cycle and starts CycleThread. The cycle logs on through EnsureLogon, asks for the state of its
 * job, then waits, fetches or sends, and ends in CycleDone, whose posted message lets
 * OnContactDone join the thread and give the next delay. Both threads share ServerKontakt, so the
 * strip leaves the logon records alone while Running is set. FetchAnswer and SendJob serve the
 * normal and the timetabler's job alike and pick up where an earlier, broken cycle stopped.
 */
#include "exchange/servercontact.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "exchange/exportcmd.h"
#include "exchange/gzipfile.h"
#include "exchange/web.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/frontend.h"
#include "platform/messages.h"
#include "platform/profile.h"
#include "platform/services.h"
#include "platform/threads.h"
#include "resources/karv_res.h"
#include "platform/log.h"
#include "store/services_shell.h"
#include "store/settingvalues.h"
#include "store/globals.h"

namespace {

// Starts as kLogonOk, which here means that no logon has failed yet, not that anyone is logged on.
// Another value makes EnsureLogon give up at once until ResetLogonResult.
std::atomic<int> gLogonResultat{kLogonOk};

std::string DataFil(const char* navn) { return gDataSti + "data\\" + navn; }

// Copies a text into a fixed field, cut to the field.
template <size_t N>
void SaetFelt(char (&felt)[N], const std::string& tekst, size_t maks = N - 1)
{
    // The size counts the terminating zero, so at most maks characters are kept. The text goes
    // through "%s" because a percent sign in it must not be read as a format.
    std::snprintf(felt, std::min(N, maks + 1), "%s", tekst.c_str());
}

// Overwrites a secret so that no copy of it stays in memory.
void Slet(char* p, size_t n)
{
    // Writes through a volatile pointer may not be optimised away, as a plain memset of a buffer
    // about to go out of scope could be.
    volatile char* v = p;
    for (size_t i = 0; i < n; ++i) v[i] = 0;
}

// A password held in a logon record: kept out of the log while held, wiped when let go.
void HoldPassword(ServerLogonRec* r, const char* password)
{
    // The log is given the secret's text, so the old password must be taken out while the field
    // still holds it.
    if (r->Password[0]) LogRemoveSecret(r->Password);
    SaetFelt(r->Password, password);
    // Registered after the copy, so that the log knows the text as it was cut to the field.
    if (r->Password[0]) LogAddSecret(r->Password);
}

// Unregisters before wiping, for the same reason as in HoldPassword. A second call finds an empty
// field and leaves the log alone.
void ClearPassword(ServerLogonRec* r)
{
    if (r->Password[0]) LogRemoveSecret(r->Password);
    Slet(r->Password, sizeof r->Password);
}

void RepaintConnectionPane()
{
    if (const auto repaint = Services<ShellServices>().RepaintInstallPanes) repaint();
}

// A text with the finishing time: now and the seconds, as hours and minutes.
void StatusF(const char* fmt, long seconds)
{
    // At 14:50 with 900 seconds this gives "15:05". The format must hold exactly one %s for that
    // time.
    const LocalTime t = LocalTimeOf(int64_t(std::time(nullptr)) + seconds);
    char tid[16], tekst[kServerStatusMax + 1];
    std::snprintf(tid, sizeof tid, "%02d:%02d", t.hour, t.minute);
    std::snprintf(tekst, sizeof tekst, fmt, tid);
    ServerStatus(false, tekst);
}

// The reply line (or the local error) of a failed step.
void StatusReply(const ServerConn& c) { ServerStatus(false, c.SockReplyText); }

// A connection whose stream can no longer be trusted is closed, and the strip knows it is
// logged off (the next cycle logs on again).
void CheckLost(ServerKontakt* s)
{
    if (s->MainLoggedOn && s->MainConn.Sock.load() == kNoSock) {
        s->MainLoggedOn = false;
        // While shared, the timetabler's logon lives on the main connection and falls with it.
        if (s->AutoDelt) s->AutoLoggedOn = false;
        RepaintConnectionPane();
    }
    // With a connection of its own, the timetabler is judged by that socket alone; the main logon
    // may still stand.
    if (!s->AutoDelt && s->AutoLoggedOn && s->AutoEgen.Sock.load() == kNoSock) s->AutoLoggedOn = false;
}

// The drop must come first: CheckLost recognises a lost connection by its missing socket. The
// repaint here also covers the timetabler's own connection, for which CheckLost does not repaint.
void MarkLost(ServerKontakt* s, ServerConn& c)
{
    SockDrop(c);
    CheckLost(s);
    RepaintConnectionPane();
}

long Clamp(long v, long lo, long hi) { return v < lo ? lo : v > hi ? hi : v; }

// The files of one kind of job: the normal export and answer, or the timetabler's.
struct JobFiler {
    const char* UdStamme;     // the answer's stem on the server
    const char* IndStamme;    // the request's stem
    std::string Ind, IndGz;   // local request and its packed form
    std::string Ud, UdGz;     // local answer and its packed form
    const char* HenterTekst;
    const char* UdpakFejl;
    const char* PakFejl;
    const char* SenderTekst;
    const char* DoneCmd;
    const char* QueueCmd;
};

// The name imp.dat is also tested directly in ContactThread and OnContactDone and written by
// SuperContactThread; a change here must be made there too.
JobFiler NormaleFiler()
{
    return {"ud", "ind", DataFil("exp.dat"), DataFil("exp.dat.gz"), DataFil("imp.dat"), DataFil("imp.dat.gz"),
            "Henter importfil...", "Udpakning af importfil fejlede", "Pakning af eksportfil fejlede",
            "Sender eksportfil...", "done", "queue"};
}

// The same slots for the timetabler's job. AutoContactThread and OnContactDone test as_imp.json by
// its own path, so the names must stay alike.
JobFiler AutoFiler()
{
    return {"autoud", "autoind", gDataSti + "data/as_exp.json", gDataSti + "data/as_exp.json.gz",
            gDataSti + "data/as_imp.json", gDataSti + "data/as_imp.json.gz", "Henter zodurodizfil...",
            "Udpakning af zodurodizfil fejlede", "Pakning af zodurodizfil fejlede", "Sender zodurodizfil...",
            "done autojob", "queue autojob"};
}

// Fetches the answer of a job when it is there: asks the server to pack a plain answer,
// downloads the packed one unless the same size already lies here, deletes it on the server
// once it is here whole, and unpacks it ("done" only after a good unpacking).
int FetchAnswer(ServerConn& c, const ServerLogonRec& logon, const JobFiler& f)
{
    // An unpacked answer that still lies here is not overwritten. The result 0 only says that
    // nothing failed; the callers look for the file themselves.
    if (FileExists(f.Ud)) return 0;
    const std::string ud = ServerJobName(logon, f.UdStamme), udGz = ud + ".gz";
    StatRecord gz{};
    // A negative result is a failed call, 0 means the file is there, and a positive one that it is
    // not.
    int r = SockStatFile(c, &gz, udGz.c_str());
    if (r < 0) return StatusReply(c), r;
    bool gzPaaServer = r == 0;
    // Packing is asked for only when neither side has a packed answer. The second stat then fills
    // in the size that the download check below compares.
    if (!FileExists(f.UdGz) && !gzPaaServer) {
        StatRecord plain{};
        r = SockStatFile(c, &plain, ud.c_str());
        if (r < 0) return StatusReply(c), r;
        if (r == 0) {
            r = SockCommandArg(c, ud.c_str(), "zip");
            if (r != 0) return StatusReply(c), r;
            r = SockStatFile(c, &gz, udGz.c_str());
            if (r < 0) return StatusReply(c), r;
            gzPaaServer = r == 0;
        }
    }
    if (gzPaaServer) {
        // Equal sizes count as a complete download. With 1200 bytes on both sides, left by a cycle
        // whose "del" failed, only the delete is repeated; with 800 bytes here the file is fetched
        // again.
        if (!FileExists(f.UdGz) || FileSize(f.UdGz) != int64_t(gz.Size)) {
            ServerStatus(true, f.HenterTekst);
            if (SockGetFile(c, udGz.c_str(), f.UdGz.c_str()) != 0) {
                // A partial file must go, or a later cycle that finds no packed answer on the
                // server would try to unpack it.
                RemoveFile(f.UdGz);
                StatusReply(c);
                return -1;
            }
        }
        // The packed answer lies here whole: the server's copy goes, so that it is not taken
        // again.
        r = SockCommandArg(c, udGz.c_str(), "del");
        if (r != 0) return StatusReply(c), r;
    }
    // Also reached when the server has nothing: a packed answer left here by an earlier cycle is
    // still unpacked. With none here either, there is simply no answer yet.
    if (!FileExists(f.UdGz)) return 0;
    // The request goes back to its plain form: the import reads it beside the answer.
    if (FileExists(f.IndGz)) GunzipFile(f.Ind.c_str(), f.IndGz.c_str());
    const int u = GunzipFile(f.Ud.c_str(), f.UdGz.c_str());
    if (u != 0) {
        ServerStatus(false, f.UdpakFejl);
        return u;
    }
    // The answer is already in place, so the reply to this command does not change the result.
    SockCommand(c, f.DoneCmd);
    return 0;
}

// Packs, uploads and queues the request of a job, each step only when the server does not
// have its result yet. The delay the server's queue asks for is given by done (ms), or -1.
long SendJob(ServerConn& c, const ServerLogonRec& logon, const JobFiler& f,
             const std::function<long(ServerConn&)>& queued)
{
    const std::string ind = ServerJobName(logon, f.IndStamme), indGz = ind + ".gz";
    StatRecord plain{}, gz{};
    int r = SockStatFile(c, &plain, ind.c_str());
    if (r < 0) return StatusReply(c), -1;
    // A plain request on the server means that an earlier cycle got past "unzip"; only the
    // queueing remains.
    bool plainPaaServer = r == 0;
    if (!plainPaaServer) {
        r = SockStatFile(c, &gz, indGz.c_str());
        if (r < 0) return StatusReply(c), -1;
        bool gzPaaServer = r == 0;
        // The packing is the last operand, so it runs only when no packed request exists on either
        // side and there is a plain one to pack.
        if (!gzPaaServer && !FileExists(f.IndGz) && FileExists(f.Ind) &&
            GzipFile(f.Ind.c_str(), f.IndGz.c_str()) != 0) {
            ServerStatus(false, f.PakFejl);
            return -1;
        }
        // A packed request of another size on the server is replaced by the local one. Without a
        // local one, the server's copy is used as it is.
        if (FileExists(f.IndGz) && (!gzPaaServer || int64_t(gz.Size) != FileSize(f.IndGz))) {
            ServerStatus(true, f.SenderTekst);
            if (SockPutFile(c, f.IndGz.c_str(), indGz.c_str()) != 0) return StatusReply(c), -1;
            gzPaaServer = true;
        }
        if (gzPaaServer) {
            r = SockCommandArg(c, ind.c_str(), "unzip");
            if (r != 0) return StatusReply(c), -1;
            plainPaaServer = true;
        }
    }
    if (!plainPaaServer) return -1;   // nothing to send
    r = SockCommand(c, f.QueueCmd);
    if (r != 0) return StatusReply(c), -1;
    // The callback may read the queue command's reply from SockReplyText, so no other command may
    // come in between.
    return queued(c);
}

// The thread of one cycle: the cycle, then UM_CONTACT_DONE with its delay (none when the
// cycle was ended from outside).
void CycleThread(ServerKontakt* s, CycleKind kind)
{
    // What the cycle keeps between calls goes with this scope, before the thread ends.
    const ThreadKeptScope kept;
    // The cycle functions have already posted their delay through CycleDone, so the value is not
    // used further here.
    long delay = -1;
    switch (kind) {
    case CycleKind::Normal: delay = ContactThread(s); break;
    case CycleKind::Super: delay = SuperContactThread(s); break;
    case CycleKind::Auto: delay = AutoContactThread(s); break;
    }
    (void)delay;
}

// Lives on the stack of the thread that sends it; the strip gets only its address, so it is valid
// just until RunOnUiThread returns.
struct UiCall {
    const std::function<void()>* Fn;
    int State;   // 0 not delivered, 1 run, 2 refused
};

// Ends the cycle: the strip is told with the delay (none after a stop).
long CycleDone(ServerKontakt* s, long delay)
{
    // The flags are corrected before the message goes out, so that the strip finds them right when
    // it handles the end.
    CheckLost(s);
    if (s->Stopping) delay = -1;
    // Cleared before the post, because OnContactDone may start the next cycle at once and
    // OnServerTimer refuses while this is set.
    s->Running = false;
    PostToTarget(UiTarget::Server, UM_CONTACT_DONE, s->Generation, delay);
    return delay;
}

}  // namespace

ServerConn& AutoConn(ServerKontakt* s) { return s->AutoDelt ? s->MainConn : s->AutoEgen; }

void InitServerKontakt(ServerKontakt* s)
{
    // A missing setting becomes an empty field, which OnServerTimer reports instead of starting a
    // cycle. ServerLogon fills both fields anew.
    SaetFelt(s->Main.Server, IniGetString("kontakt", "server", "", gIniFil));
    SaetFelt(s->Main.Database, IniGetString("kontakt", "database", "", gIniFil));
}

std::string ServerJobName(const ServerLogonRec& logon, const char* stem)
{
    // Database "abc", stem "ud" and installation 7 give "job/abcud7".
    return std::string("job/") + logon.Database + stem + std::to_string(int(logon.InsNr));
}

std::string SuperFileName(const ServerLogonRec& logon, int version)
{
    // The version is divided as a whole number: 10000 to 10099 all give 100, so database "abc" and
    // installation 7 ask for "fre/abc_super_7_100.gz".
    return std::string("fre/") + logon.Database + "_super_" + std::to_string(int(logon.InsNr)) + "_" +
           std::to_string(version / 100) + ".gz";
}

std::string SuperOldFileName(const ServerLogonRec& logon)
{
    // For database "abc" and installation 7 this is "fre/abcsuper7". It is the plain file;
    // SuperContactThread has it packed and adds ".gz".
    return std::string("fre/") + logon.Database + "super" + std::to_string(int(logon.InsNr));
}

void ServerStatus(bool busy, const char* text)
{
    // Only the pointer travels, and callers pass local buffers. This relies on the send returning
    // after the strip has copied the text.
    SendToTarget(UiTarget::Server, UM_SERVER_STATUS, busy ? 1 : 0, reinterpret_cast<intptr_t>(text));
}

bool RunOnUiThread(const std::function<void()>& call)
{
    UiCall c{&call, 0};
    SendToTarget(UiTarget::Server, UM_SERVER_ON_UI, 0, reinterpret_cast<intptr_t>(&c));
    // State is still 0 when no strip took the message; the call then runs on the calling thread.
    if (c.State == 0) {
        call();
        return true;
    }
    return c.State == 1;
}

// ---- the strip's side ----------------------------------------------------------------------

void OnServerStatus(ServerKontakt* s, bool busy, const char* text)
{
    SaetFelt(s->Status, text ? text : "");
    s->Busy = busy;
}

void OnServerOnUi(ServerKontakt* s, intptr_t call)
{
    auto* c = reinterpret_cast<UiCall*>(call);
    if (!c) return;
    // Refused while stopping, so that no logon question opens while StopContactCycle is pumping
    // messages.
    if (s->Stopping) {
        c->State = 2;
        return;
    }
    (*c->Fn)();
    c->State = 1;
}

bool OnServerTimer(ServerKontakt* s, intptr_t request)
{
    // The request stays set across the polls of a timetabler job, so each timer starts an Auto
    // cycle again until OnContactDone clears it.
    if (!s->AutoJobRequested && request > 0) s->AutoJobRequested = true;
    // A running cycle owns the logon records (its logon writes them): they are read only once
    // it has ended.
    if (s->Running || s->Stopping) return false;
    if (!s->Main.Server[0]) {
        OnServerStatus(s, false, "FEJL: servernavn kendes ikke");
        return false;
    }
    if (!s->Main.Database[0]) {
        OnServerStatus(s, false, "FEJL: databasenavn kendes ikke");
        return false;
    }
    // Joining before the generation is raised ensures that the ended cycle has posted its message
    // with its own number.
    if (s->Thread.joinable()) s->Thread.join();
    // A timetabler request goes before the central edition's cycle and the normal one.
    const CycleKind kind = s->AutoJobRequested ? CycleKind::Auto : gSuperKarv ? CycleKind::Super : CycleKind::Normal;
    // Set here and not in the thread, so that a second timer message cannot start another cycle
    // before the thread gets going. The generation is raised first for the same reason: CycleDone
    // reads it.
    s->Running = true;
    ++s->Generation;
    s->Thread = std::thread(CycleThread, s, kind);
    return true;
}

bool OnServerContact(ServerKontakt* s, intptr_t request)
{
    ResetLogonResult();
    return OnServerTimer(s, request);
}

long OnContactDone(ServerKontakt* s, uintptr_t generation, long delay)
{
    // The end of a cycle that a logoff already waited for is old news.
    if (generation != s->Generation) return 0;
    // StopContactCycle may already have joined this same cycle, and then there is nothing to join.
    if (s->Thread.joinable()) s->Thread.join();
    // A timetabler cycle that wants another poll leaves AutoJobInProgress set, so the request
    // stands. Once it ends without a delay, the request is cleared and a normal cycle follows at
    // once.
    if (s->AutoJobRequested && !s->AutoJobInProgress) {
        s->AutoJobRequested = false;
        OnServerTimer(s, 0);
    }
    // A file still waiting decides the text, even if an earlier cycle brought it; the import file
    // goes before the timetabler's.
    if (FileExists(DataFil("imp.dat")))
        OnServerStatus(s, false, "Importfil modtaget");
    else if (FileExists(gDataSti + "data/as_imp.json"))
        OnServerStatus(s, false, "Zodurodiz modtaget");
    else if (s->Busy)
        OnServerStatus(s, true, "Kontakt gennemført");
    return delay > 0 ? delay : 0;
}

void StopContactCycle(ServerKontakt* s, void (*pump)())
{
    if (!s->Thread.joinable()) return;
    // Set before the interrupts: the logon loop then ends instead of trying again, and
    // OnServerTimer starts nothing while messages are pumped.
    s->Stopping = true;
    while (s->Running) {
        // Repeated in each round, because the cycle may go from an interrupted call into another
        // one.
        SockInterrupt(s->MainConn);
        SockInterrupt(s->AutoEgen);
        // The cycle may be waiting in SendToTarget for this thread. Without the pump it would not
        // get on, and Running would stay set.
        if (pump) pump();
        SleepMs(5);
    }
    s->Thread.join();
    // The interrupted connections are closed without a word.
    SockDrop(s->MainConn);
    // The connections are dropped only after the join, when the worker no longer uses them.
    SockDrop(s->AutoEgen);
    CheckLost(s);
    s->Stopping = false;
}

void OnServerLogoff(ServerKontakt* s, void (*pump)())
{
    CloseServerKontakt(s, pump);
    OnServerStatus(s, false, "Logon afbrudt");
}

void CloseServerKontakt(ServerKontakt* s, void (*pump)())
{
    StopContactCycle(s, pump);
    // Read beforehand, because ServerLogoff clears AutoDelt. While shared, it has already logged
    // off the timetabler too.
    const bool egen = !s->AutoDelt;
    ServerLogoff(s);
    if (egen) AutoServerLogoff(s);
}

// ---- logon ---------------------------------------------------------------------------------

int LogonResult() { return gLogonResultat; }
void ResetLogonResult() { gLogonResultat = kLogonOk; }

int EnsureLogon(ServerKontakt* s)
{
    if (gLogonResultat != kLogonOk) return gLogonResultat;
    const int r = ServerLogon(s);
    // The timetabler's logon does not affect the result, so the normal cycle works without it. It
    // is tried again at the next cycle while AutoLoggedOn is false.
    if (r == kLogonOk && s->MainLoggedOn) AutoServerLogon(s);
    gLogonResultat = r;
    return r;
}

int ServerLogon(ServerKontakt* s)
{
    if (s->MainLoggedOn) return kLogonOk;
    ServerLogonRec& m = s->Main;
    // A refused user name, a missing connection or a failed logon starts a new round with fresh
    // connection information and a new question. Success, a cancel, a stop or an unusable database
    // name ends the loop.
    for (;;) {
        if (s->Stopping) return kLogonAfbrudt;
        // The web's connection information first, the settings where it names no server.
        ForbindelsesInfo info;
        WebConnectInfoCheck(&info);
        SaetFelt(m.Server, info.Server);
        SaetFelt(m.Database, info.Database);
        SaetFelt(s->Auto.Server, info.AutoServer);
        SaetFelt(s->Auto.Bruger, info.AutoBruger);
        HoldPassword(&s->Auto, info.AutoKode.c_str());
        // HoldPassword has taken its copy, so the one in the string is wiped. An empty string has
        // size 0 and nothing is written.
        Slet(&info.AutoKode[0], info.AutoKode.size());
        if (!m.Server[0]) {
            SaetFelt(m.Server, IniGetString("kontakt", "server", "", gIniFil));
            SaetFelt(m.Database, IniGetString("kontakt", "database", "", gIniFil));
        }
        if (!SockFieldOk(m.Database)) {
            // A blank or control character would split the logon line and every job name.
            ServerStatus(false, "FEJL: databasenavnet indeholder ugyldige tegn");
            RepaintConnectionPane();
            // No new round here: the question asks for user and password only and could not change
            // the database name.
            return kLogonAfvist;
        }
        SaetFelt(m.Bruger, IniGetString("kontakt", "bruger", "", gIniFil));
        std::string type = IniGetString("kontakt", "logintype", "u", gIniFil);
        // The cast is needed because tolower is undefined for negative char values. "O" and "o"
        // choose 'o'; an empty or other setting gives 'u'.
        const char t = type.empty() ? 'u' : char(std::tolower(static_cast<unsigned char>(type[0])));
        m.LogonType = t == 'o' ? 'o' : 'u';

        // The question, on the user-interface thread.
        char bruger[kLogonFieldSize] = {}, kode[kLogonFieldSize] = {};
        SaetFelt(bruger, m.Bruger);
        // The password held from a previous round is offered again in the question.
        SaetFelt(kode, m.Password);
        bool ok = false;
        // The call writes to local variables by reference, which works because RunOnUiThread
        // returns only when it has run or been refused.
        if (!RunOnUiThread([&] { ok = AskLogon(bruger, kode); })) ok = false;
        if (!ok || s->Stopping) {
            Slet(kode, sizeof kode);
            ServerStatus(false, "Logon afbrudt");
            RepaintConnectionPane();
            return kLogonAfbrudt;
        }
        SaetFelt(m.Bruger, bruger);
        HoldPassword(&m, kode);
        Slet(kode, sizeof kode);
        if (!SockFieldOk(m.Bruger)) {
            ServerStatus(false, "FEJL: brugernavnet indeholder ugyldige tegn");
            RepaintConnectionPane();
            continue;
        }
        // Saved only after the check, so a name with invalid characters is not kept, but before
        // connecting, so that a failed attempt still remembers it.
        IniWriteString("kontakt", "bruger", m.Bruger, gIniFil);

        ServerStatus(true, "Kontakter server...");
        if (SockConnect(s->MainConn, m.Server) == kNoSock) {
            ServerStatus(false, "Ingen forbindelse til server");
            RepaintConnectionPane();
            continue;
        }
        ServerStatus(true, "Logger ind...");
        m.Edition = gSuperKarv ? 'S' : 'I';
        m.InsNr = int8_t(gInsNr);
        if (SockAuth(s->MainConn, m) == 0) {
            s->MainLoggedOn = true;
            RepaintConnectionPane();
            return kLogonOk;
        }
        // The reply is shown before the quit, while SockReplyText still belongs to the failed
        // logon.
        StatusReply(s->MainConn);
        SockQuit(s->MainConn);
        RepaintConnectionPane();
    }
}

void AutoServerLogon(ServerKontakt* s)
{
    if (gSuperKarv || s->AutoLoggedOn || !s->MainLoggedOn) return;
    ServerLogonRec& a = s->Auto;
    // The names are compared exactly, so a difference in case alone counts as two servers and
    // gives a separate connection.
    if (!a.Server[0] || std::strcmp(a.Server, s->Main.Server) == 0) {
        // One server: the main connection serves both; the password stays in the main record.
        ClearPassword(&a);
        a = s->Main;
        // Wiped directly and not with ClearPassword, which would also take the main password out
        // of the log's secrets while the main record still holds it. The timetabler's own old
        // password was unregistered before the copy.
        Slet(a.Password, sizeof a.Password);
        s->AutoDelt = true;
        s->AutoLoggedOn = true;
        return;
    }
    a.LogonType = 'u';
    a.Edition = 'I';
    a.InsNr = int8_t(gInsNr);
    // Without a database of its own, the timetabler uses the main one, which also goes into its
    // job names.
    if (!a.Database[0]) SaetFelt(a.Database, s->Main.Database);
    if (!SockFieldOk(a.Bruger) || !SockFieldOk(a.Database)) {
        ServerStatus(false, "FEJL: autobrugeren indeholder ugyldige tegn");
        return;
    }
    ServerStatus(true, "Kontakter server...");
    if (SockConnect(s->AutoEgen, a.Server) == kNoSock) {
        ServerStatus(false, "Ingen forbindelse til autoserver");
        return;
    }
    ServerStatus(true, "Logger ind...");
    if (SockAuth(s->AutoEgen, a) == 0) {
        s->AutoLoggedOn = true;
        return;
    }
    StatusReply(s->AutoEgen);
    SockQuit(s->AutoEgen);
}

void ServerLogoff(ServerKontakt* s)
{
    if (s->MainConn.Sock.load() != kNoSock) SockQuit(s->MainConn);
    s->MainLoggedOn = false;
    ClearPassword(&s->Main);
    // The timetabler had no connection of its own to quit, so its state is reset here together
    // with the main one.
    if (s->AutoDelt) {
        s->AutoDelt = false;
        s->AutoLoggedOn = false;
        ClearPassword(&s->Auto);
    }
    RepaintConnectionPane();
}

void AutoServerLogoff(ServerKontakt* s)
{
    if (!s->AutoDelt && s->AutoEgen.Sock.load() != kNoSock) SockQuit(s->AutoEgen);
    s->AutoLoggedOn = false;
    ClearPassword(&s->Auto);
}

// ---- the cycles ----------------------------------------------------------------------------

long ContactThread(ServerKontakt* s)
{
    long delay = -1;
    if (EnsureLogon(s) == kLogonOk && s->Main.InsNr > 0) {
        if (s->AutoLoggedOn) ServerStatus(true, "Undersøger status...");
        ServerConn& c = s->MainConn;
        // Negative means a lost connection, 0 that a job exists, and positive that there is none:
        // then an answer is fetched or, failing that, an export is sent.
        const int r = SockCommand(c, "stat ins");
        if (r < 0) {
            ServerStatus(true, "Fejl: Forbindelse tabt...");
            MarkLost(s, c);
        } else if (r == 0) {
            // ShowJobStatus reads the reply to "stat ins", so no command may come before it.
            delay = ShowJobStatus(s);
        } else if (FetchImportFile(s) == 0) {
            if (FileExists(DataFil("imp.dat"))) {
                ServerStatus(false, "Importfil modtaget");
                PostToTarget(UiTarget::Main, UM_IMPORT_ARRIVED);
            } else if (SockCommand(c, "stat sched") != 0) {
                ServerStatus(false, "Jobafvikler kører ikke");
            } else {
                int version = 1;
                // The export goes out only if the check really ran and gave something other than
                // 0; otherwise the delay stays -1 and no timer follows.
                if (RunOnUiThread([&] { version = CheckExportVersion(); }) && version != 0) delay = SendExportFile(s);
            }
        }
    }
    if (s->Main.InsNr == 0) ServerStatus(false, "Ikke karvbruger");
    return CycleDone(s, delay);
}

long ShowJobStatus(ServerKontakt* s)
{
    ServerConn& c = s->MainConn;
    long sek = 0, tilstand = 0;
    // The skipped fields do not count in the result, so below 1 means that the seconds are
    // missing. The reply must be read here, before "stat sched" replaces it.
    if (std::sscanf(c.SockReplyText, "+OK %*d %*d %*s %*d %*d %*d %*d %*d %*d %ld %ld", &sek, &tilstand) < 1)
        sek = 0;
    sek = Clamp(sek, 0, kQueueDelayMaxSec);
    const long vent = std::min(sek, kJobStatusDelayMaxSec) * 1000;
    int r = SockCommand(c, "stat sched");
    if (r != 0) {
        ServerStatus(false, r < 0 ? c.SockReplyText : "Job venter; afvikler kører ikke");
        return vent;
    }
    r = SockCommand(c, "stat queue");
    if (r != 0) {
        ServerStatus(false, "Statuscheck fejlede");
        return vent;
    }
    long total = sek, sidste = 0;
    char linje[kQueueLineSize];
    int antal = 0;
    while (SockReadLine(c, sizeof linje, linje) == 0) {
        if (++antal > kQueueListMaxLines) {
            // The rest of the listing would answer the next command: the connection ends.
            SockDrop(c);
            ServerStatus(false, "Statuscheck fejlede");
            return vent;
        }
        int ins = 0;
        long sk = 0, st = 0;
        if (std::sscanf(linje, "%*d %d %*s %*d %*d %*d %*d %*d %*d %ld %ld", &ins, &sk, &st) != 3) continue;
        sk = Clamp(sk, 0, kQueueDelayMaxSec);
        // The own job's seconds are already in the total, so only other installations' rows are
        // added. The cap is 24 times 3600, or 86400 seconds.
        if (ins != gInsNr) total = std::min(total + sk, 24L * kQueueDelayMaxSec);
        sidste = sk;
    }
    // Takes off half of the last row's time. With 600 seconds of its own and rows of 300 (another
    // installation) and 600 (its own), the total is 900, less 300 is 600: the text says ten
    // minutes from now, and the next poll comes after 30 seconds.
    if (total > sidste) total -= sidste / 2;
    if (total == 0) total = 30;
    StatusF(tilstand == 10 ? "Job venter; færdigt %s" : "Job afvikles; færdigt %s", total);
    return std::min(total, kJobStatusDelayMaxSec) * 1000;
}

int FetchImportFile(ServerKontakt* s) { return FetchAnswer(s->MainConn, s->Main, NormaleFiler()); }

long SendExportFile(ServerKontakt* s)
{
    return SendJob(s->MainConn, s->Main, NormaleFiler(), [](ServerConn& c) {
        long sek = 0;
        // An answer without its seconds is asked again after the job-status cycles' delay.
        if (std::sscanf(c.SockReplyText, "+OK %ld", &sek) != 1) sek = kJobStatusDelayMaxSec;
        // At least 1, because a delay of 0 would arm no timer: "+OK 0" gives 1000 ms.
        sek = Clamp(sek, 1, kQueueDelayMaxSec);
        StatusF("Job sat i kø; færdigt %s", sek);
        return sek * 1000;
    });
}

long SuperContactThread(ServerKontakt* s)
{
    if (EnsureLogon(s) == kLogonOk && s->Main.InsNr > 0) {
        ServerConn& c = s->MainConn;
        ServerStatus(true, "Henter importfil...");
        std::string navn = SuperFileName(s->Main, IniGetInt("global", "version", 10000, gIniFil));
        StatRecord st{};
        if (SockStatFile(c, &st, navn.c_str()) != 0) {
            const std::string gammel = SuperOldFileName(s->Main);
            // The result of the packing is not needed: if no packed file came of it, the download
            // below fails and reports it.
            if (SockStatFile(c, &st, gammel.c_str()) == 0) SockCommandArg(c, gammel.c_str(), "zip");
            navn = gammel + ".gz";
        }
        const std::string imp = DataFil("imp.dat"), impGz = DataFil("imp.dat.gz");
        if (SockGetFile(c, navn.c_str(), impGz.c_str()) != 0) {
            RemoveFile(impGz);
            ServerStatus(false, "Overførsel fejlede");
        } else if (GunzipFile(imp.c_str(), impGz.c_str()) != 0) {
            ServerStatus(false, "Udpakning fejlede");
        } else {
            ServerStatus(false, "Importfil modtaget");
            PostToTarget(UiTarget::Main, UM_IMPORT_ARRIVED);
        }
        // The central edition asks for the password at every contact.
        ServerLogoff(s);
    }
    // No delay, so the central edition does not poll; the next cycle needs a new request.
    return CycleDone(s, -1);
}

long AutoContactThread(ServerKontakt* s)
{
    long delay = -1;
    if (EnsureLogon(s) == kLogonOk && s->AutoLoggedOn) {
        s->AutoJobInProgress = true;
        if (s->MainLoggedOn) ServerStatus(true, "Undersøger status...");
        ServerConn& c = AutoConn(s);
        const int r = SockCommand(c, "stat autojob");
        if (r < 0) {
            ServerStatus(true, "Fejl: Forbindelse tabt...");
            MarkLost(s, c);
        } else if (r == 0) {
            delay = ShowAutoJobStatus(s);
        } else if (FetchAutoScheduleFile(s) == 0) {
            if (FileExists(gDataSti + "data/as_imp.json")) {
                ServerStatus(false, "Zodurodiz modtaget");
            } else if (SockCommand(c, "stat sched") != 0) {
                ServerStatus(false, "Jobafvikler kører ikke");
            } else {
                delay = SendAutoScheduleFile(s);
            }
        }
    }
    // Must be settled before CycleDone posts, since OnContactDone uses it to tell a finished
    // timetabler job from one still polled.
    if (delay < 0) s->AutoJobInProgress = false;
    return CycleDone(s, delay);
}

long ShowAutoJobStatus(ServerKontakt* s)
{
    ServerConn& c = AutoConn(s);
    long tilstand = 0;
    std::sscanf(c.SockReplyText, "+OK %*d %*d %*s %ld", &tilstand);
    const int r = SockCommand(c, "stat sched");
    if (r != 0)
        ServerStatus(false, r < 0 ? c.SockReplyText : "Zodurodizjob venter; afvikler kører ikke");
    else
        ServerStatus(false, tilstand == 10 ? "Zodurodizjob venter" : "Zodurodizjob afvikles");
    // The same 30 seconds whether or not the scheduler runs, so the polling goes on until the job
    // is gone or the connection fails.
    return 30000;
}

int FetchAutoScheduleFile(ServerKontakt* s)
{
    const JobFiler f = AutoFiler();
    if (FileExists(f.Ud)) return 0;
    const int r = FetchAnswer(AutoConn(s), s->Auto, f);
    // Tested whatever the fetch gave: the menu command is enabled as soon as a plain request lies
    // here. The menu belongs to the user-interface thread, hence the detour.
    if (FileExists(f.Ind)) {
        RunOnUiThread([] {
            if (const auto enable = Services<ShellServices>().EnableMenuCommand) enable(IDM_IMPORT_ZODURODIZ, true);
        });
    }
    return r;
}

long SendAutoScheduleFile(ServerKontakt* s)
{
    // The seconds in the queue reply are not read; the first poll comes after a fixed 30 seconds.
    return SendJob(AutoConn(s), s->Auto, AutoFiler(), [](ServerConn&) {
        ServerStatus(false, "Zodurodizjob sat i kø");
        return 30000L;
    });
}
