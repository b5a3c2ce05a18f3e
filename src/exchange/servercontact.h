// The contact cycles with the central server and the state of the server strip without its
// window.
//
// A cycle is one conversation on a worker thread: it logs on when needed, asks for the state
// of this installation's job and does the one step that state calls for (report the finishing
// time, fetch and unpack the answer, or pack, send and queue the export). Three kinds exist:
// the normal cycle, the central edition's (which fetches a prepared data file) and the
// automatic timetabler's. Every step reports a status text to the strip (UM_SERVER_STATUS);
// the cycle ends by posting UM_CONTACT_DONE with the poll delay, and the strip arms its
// one-shot timer with it on its own thread.
//
// What must happen on the user-interface thread (the logon question, the export's version
// check, the menu) is handed to the strip with UM_SERVER_ON_UI (RunOnUiThread). A logoff or
// the end of the strip ends a running cycle (its waiting socket call returns at once) and
// waits for it.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "exchange/serverproto.h"

// Results of EnsureLogon and ServerLogon.
constexpr int kLogonOk = 1;
constexpr int kLogonAfbrudt = 0;   // the user cancelled the logon question
constexpr int kLogonAfvist = -1;   // the settings hold a database name that cannot be sent

constexpr size_t kServerStatusMax = 64;
// The delay a "queue" answer may ask for, and what a job-status cycle waits at most.
constexpr long kQueueDelayMaxSec = 3600;
constexpr long kJobStatusDelayMaxSec = 30;
// The queue listing is read up to this many lines; a longer one ends the connection.
constexpr int kQueueListMaxLines = 1000;
// The strip's one-shot timer.
constexpr uintptr_t kKontaktTimerId = 1;

enum class CycleKind { Normal, Super, Auto };

// The strip's state apart from its window: the two logon records and their connections, the
// status text, the flags and the running cycle.
struct ServerKontakt {
    ServerLogonRec Main{};
    ServerLogonRec Auto{};   // the automatic timetabler's server
    ServerConn MainConn;
    ServerConn AutoEgen;     // the timetabler server's own connection (unused while shared)
    std::atomic<bool> AutoDelt{false};   // the timetabler server is the main one: one connection

    char Status[kServerStatusMax + 1] = {};
    bool Busy = false;       // the busy flag of the last status text

    std::atomic<bool> MainLoggedOn{false};
    std::atomic<bool> AutoLoggedOn{false};
    std::atomic<bool> AutoJobInProgress{false};
    bool AutoJobRequested = false;

    // The running cycle: its thread, whether it still works, and whether it is being ended.
    std::thread Thread;
    std::atomic<bool> Running{false};
    std::atomic<bool> Stopping{false};
    uintptr_t Generation = 0;   // counts the cycles started; UM_CONTACT_DONE carries it
};

// The connection of the automatic timetabler: the main one while shared.
ServerConn& AutoConn(ServerKontakt* s);

// Reads server and database of [kontakt] into the main logon record (the strip's creation).
void InitServerKontakt(ServerKontakt* s);

// --- the strip's messages (user-interface thread) ------------------------------------------

// UM_SERVER_STATUS: keeps at most 64 characters of the text and the busy flag.
void OnServerStatus(ServerKontakt* s, bool busy, const char* text);
// WM_TIMER (timer id 0: asked directly; the caller kills a real timer first): starts the
// cycle the state calls for; true when one started.
bool OnServerTimer(ServerKontakt* s, intptr_t request);
// UM_SERVER_CONTACT: the logon may be asked for again, then a cycle as WM_TIMER (0, request).
bool OnServerContact(ServerKontakt* s, intptr_t request);
// UM_CONTACT_DONE (wparam the cycle's generation, lparam its delay): the ended cycle is let
// go; an ended timetabler request starts a normal cycle; the status text of the outcome. The
// delay to arm the timer with (0: none, also for a cycle that a logoff already ended).
long OnContactDone(ServerKontakt* s, uintptr_t generation, long delay);
// UM_SERVER_LOGOFF: ends a running cycle and waits for it (pump handles what the cycle sends
// meanwhile), logs off both connections and clears the passwords; "Logon afbrudt".
void OnServerLogoff(ServerKontakt* s, void (*pump)());
// UM_SERVER_ON_UI: runs the call unless the strip is ending the cycle.
void OnServerOnUi(ServerKontakt* s, intptr_t call);
// The end of the strip: as a logoff, without a status text.
void CloseServerKontakt(ServerKontakt* s, void (*pump)());

// Ends a running cycle and waits until its thread has returned.
void StopContactCycle(ServerKontakt* s, void (*pump)());

// --- the cycles (worker thread) ------------------------------------------------------------

// The remembered logon result: kLogonOk, or the result of the last logon that did not succeed
// (no cycle asks again until a contact is requested: ResetLogonResult).
int LogonResult();
void ResetLogonResult();

int EnsureLogon(ServerKontakt* s);
int ServerLogon(ServerKontakt* s);
void AutoServerLogon(ServerKontakt* s);
void ServerLogoff(ServerKontakt* s);
void AutoServerLogoff(ServerKontakt* s);

// One cycle each; posts UM_CONTACT_DONE with the generation and the delay and returns the
// delay (ms; above 0: the timer is armed with it).
long ContactThread(ServerKontakt* s);
long SuperContactThread(ServerKontakt* s);
long AutoContactThread(ServerKontakt* s);

long ShowJobStatus(ServerKontakt* s);
long ShowAutoJobStatus(ServerKontakt* s);
// 0 when nothing went wrong (an answer may or may not have come), else the failed step's result.
int FetchImportFile(ServerKontakt* s);
int FetchAutoScheduleFile(ServerKontakt* s);
// The delay after queueing (ms), or -1.
long SendExportFile(ServerKontakt* s);
long SendAutoScheduleFile(ServerKontakt* s);

// The job files on the server: "job/<database><stem><installation>" ("ind", "ud", "autoind",
// "autoud"); the central edition's file of this version and its older name.
std::string ServerJobName(const ServerLogonRec& logon, const char* stem);
std::string SuperFileName(const ServerLogonRec& logon, int version);
std::string SuperOldFileName(const ServerLogonRec& logon);

// Shows a status text in the strip (from any thread).
void ServerStatus(bool busy, const char* text);
// Runs the call on the user-interface thread through the strip (here when no strip answers);
// false when the strip refused it because the cycle is being ended.
bool RunOnUiThread(const std::function<void()>& call);
