// The run of the student-plan contact program: mv<version>.exe in its folder ([kontakt]
// mvmappe, else the program folder) is started once per command (Logon, RolleValg,
// BehandlExpFil) and what it prints is shown as the contact window's status. A run logs on
// when no session is held, chooses a role when none is chosen, hands over data\mv_exp.dat
// and, when the answer data\mv_imp.dat has come, tells the main window.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The roles of a session in file order: each role's id ("MEDA:..." up to the ';', at most 32
// characters) and text (at most 64 characters), held back to back in one text, so that a
// session file of many roles takes about the room of its lines.
class MvRoller {
public:
    size_t size() const { return plads_.size(); }
    bool empty() const { return plads_.empty(); }
    void clear();
    void Tilfoej(std::string_view id, std::string_view tekst);
    std::string Id(size_t i) const;
    std::string Tekst(size_t i) const;

private:
    std::string tekster_;
    std::vector<uint64_t> plads_;   // start in tekster_ << 16 | id length << 8 | text length
};

// The session a run works on. While a run is under way its worker alone uses it; the status
// line is no part of it: the contact window owns the text it shows.
struct MorvikaSession {
    std::string Database = "drift";   // "test", "kursus" or "drift"
    std::string Token;                // empty: not logged on
    std::string User;
    std::string Password;             // only while the logon command is built; never stored
    MvRoller Roller;
    int ValgtRolle = -1;
};

// What the contact window gives its worker: the status line (each line of the run, at most
// 127 characters, handed to the window's thread, which shows it), the login dialog (154: user
// and password into the session, false for Cancel), the role dialog (155: the chosen index
// into the session, false for Cancel) and the end of the run. Dialogs run on the
// user-interface thread for the worker.
struct MvKontaktHooks {
    void (*Status)(const char* tekst) = nullptr;
    bool (*Login)(MorvikaSession* s) = nullptr;
    bool (*RolleDialog)(MorvikaSession* s) = nullptr;
    // Set by the window while it is destroyed: a running command is ended.
    const std::atomic<bool>* Stop = nullptr;
};

// The session of a new contact window: the database and user from the settings.
void InitMorvikaSession(MorvikaSession* s);
// The contact program and its command line: the program path and every argument holding a
// blank, a tab or a quote quoted by the system's rules, nothing cut.
std::string MorvikaProgram();
std::string MorvikaCommandLine(const char* cmd, const std::string& a1, const std::string& a2, const std::string& a3,
                               const std::string& database);
// Runs one command: every block of output becomes the status; -1 when it could not be
// started (the system's text shown), -2 when it did not end within [kontakt] mvsvartid
// seconds (then ended), else its exit code.
int RunMorvikaCmd(MorvikaSession* s, const MvKontaktHooks& h, const char* cmd, const std::string& a1,
                  const std::string& a2, const std::string& a3);
// Reads the session file: the token and the roles; false (token and roles emptied) when it
// cannot be read or names no role. The file is read as it streams past, keeping of each line
// only what a token or a role keeps. It is deleted once read: it holds the live token.
bool ReadMvSession(MorvikaSession* s, const MvKontaktHooks& h, const std::string& sti);

bool MorvikaCheckReady(MorvikaSession* s, const MvKontaktHooks& h);
bool MorvikaLogon(MorvikaSession* s, const MvKontaktHooks& h);
bool MorvikaRolleValg(MorvikaSession* s, const MvKontaktHooks& h);
// The whole run on the worker thread; true when an answer arrived (the caller then, after
// ending the run, posts UM_MV_IMPORT_ARRIVED to the main window).
bool MorvikaThread(MorvikaSession* s, const MvKontaktHooks& h);
