#include "students/mvkontakt.h"

#include <cstdio>

#include "exchange/importfile.h"
#include "platform/files.h"
#include "platform/sharedfile.h"
#include "platform/system.h"
#include "store/globals.h"
#include "store/settingkeys.h"
#include "students/mvimport.h"

namespace {

// The line goes to the hook only: the window that shows it owns the text.
void SaetStatus(const MvKontaktHooks& h, const std::string& tekst)
{
    if (h.Status) h.Status(TrimImportLinje(tekst.substr(0, 511)).substr(0, 127).c_str());
}

std::string Folder()
{
    std::string f = SettingText("kontakt", "mvmappe");
    if (f.empty()) return gProgSti;
    if (f.back() != '\\' && f.back() != '/') f += '\\';
    return f;
}

std::string ProgramNavn() { return "mv" + std::to_string(gVersion) + ".exe"; }

// The session file as the contact program is given it: the data folder, then "log/morvika.tmp"
// with a forward slash.
std::string SessionSti() { return gDataSti + "log/morvika.tmp"; }

}  // namespace

void InitMorvikaSession(MorvikaSession* s)
{
    *s = MorvikaSession{};
    const std::string db = SettingText("kontakt", "mvdatabase");
    s->Database = db == "test" || db == "kursus" ? db : "drift";
    s->User = SettingText("kontakt", "mvbruger").substr(0, 63);
}

std::string MorvikaProgram() { return Folder() + ProgramNavn(); }

std::string MorvikaCommandLine(const char* cmd, const std::string& a1, const std::string& a2, const std::string& a3,
                               const std::string& database)
{
    return QuoteArgument(MorvikaProgram()) + " " + QuoteArgument(cmd) + " " + QuoteArgument(a1) + " " +
           QuoteArgument(a2) + " " + QuoteArgument(a3) + " " + QuoteArgument(database);
}

int RunMorvikaCmd(MorvikaSession* s, const MvKontaktHooks& h, const char* cmd, const std::string& a1,
                  const std::string& a2, const std::string& a3)
{
    int sek = SettingInt("kontakt", "mvsvartid");
    if (sek <= 0) sek = 600;
    int kode = 0;
    const ProgramRun run = RunPipedProgram(
        MorvikaCommandLine(cmd, a1, a2, a3, s->Database), sek * 1000,
        [&](const std::string& blok) { SaetStatus(h, blok); }, &kode, h.Stop);
    if (run == ProgramRun::NotStarted) {
        SaetStatus(h, SystemErrorText(LastSystemError()));
        return -1;
    }
    if (run == ProgramRun::TimedOut) {
        SaetStatus(h, "Dataudveksling fejlede!");
        return -2;
    }
    return kode;
}

bool ReadMvSession(MorvikaSession* s, const MvKontaktHooks& h, const std::string& sti)
{
    s->Roller.clear();
    s->Token.clear();
    std::string tekst;
    if (!LaesWholeFile(sti, tekst)) {
        SaetStatus(h, sti + ": " + SystemErrorText(LastSystemError()));
        return false;
    }
    RemoveFile(sti);
    size_t pos = 0;
    bool foerste = true;
    while (pos < tekst.size()) {
        size_t nl = tekst.find('\n', pos);
        if (nl == std::string::npos) nl = tekst.size();
        const std::string l = tekst.substr(pos, nl - pos);
        pos = nl + 1;
        if (foerste) {
            s->Token = TrimImportLinje(l.substr(0, 39));
            foerste = false;
            continue;
        }
        const size_t semi = l.find(';');
        if (l.compare(0, 5, "MEDA:") != 0 || semi == std::string::npos) continue;
        s->Roller.push_back({l.substr(0, semi).substr(0, 32), TrimImportLinje(l.substr(semi + 1)).substr(0, 64)});
    }
    if (s->Roller.empty()) {
        s->Token.clear();
        SaetStatus(h, "Morvika-login fejlede");
        return false;
    }
    return true;
}

bool MorvikaCheckReady(MorvikaSession*, const MvKontaktHooks& h)
{
    if (!FileExists(gDataSti + "data\\mv_exp.dat")) {
        SaetStatus(h, "Der skal eksporteres først!");
        return false;
    }
    if (MvSvarVenter()) {
        SaetStatus(h, "Der skal importeres først!");
        return false;
    }
    if (!FileExists(MorvikaProgram())) {
        SaetStatus(h, "Kontaktprogram (" + ProgramNavn() + ") mangler!");
        return false;
    }
    if (!SystemLibraryFound("mscoree.dll")) {
        SaetStatus(h, ".net runtime mangler!");
        return false;
    }
    return true;
}

bool MorvikaLogon(MorvikaSession* s, const MvKontaktHooks& h)
{
    if (!s->Token.empty()) return true;
    if (!h.Login || !h.Login(s)) return false;
    SaetStatus(h, "Logger på morvika som " + s->User + "...");
    CreateFolder(gDataSti + "log");
    const int kode = RunMorvikaCmd(s, h, "Logon", SessionSti(), s->User, s->Password);
    // The password lives only for the command that needs it.
    s->Password.assign(s->Password.size(), '\0');
    s->Password.clear();
    if (kode == -1 || kode == -2) return false;
    if (kode != 0) {
        SaetStatus(h, "Morvika-login fejlede");
        return false;
    }
    return ReadMvSession(s, h, SessionSti());
}

bool MorvikaRolleValg(MorvikaSession* s, const MvKontaktHooks& h)
{
    if (s->ValgtRolle >= 0 && s->ValgtRolle < int(s->Roller.size())) return true;
    if (s->Roller.size() == 1) {
        s->ValgtRolle = 0;
    } else {
        SaetStatus(h, "Vælg rolle i dialogen...");
        if (!h.RolleDialog || !h.RolleDialog(s) || s->ValgtRolle < 0 || s->ValgtRolle >= int(s->Roller.size())) {
            s->ValgtRolle = -1;
            SaetStatus(h, "Morvika-kontakt afbrudt");
            return false;
        }
    }
    const std::string id = s->Roller[size_t(s->ValgtRolle)].Id;
    SaetStatus(h, "Sætter rolle \"" + id + "\"...");
    if (RunMorvikaCmd(s, h, "RolleValg", s->Token, id, "") != 0) {
        s->ValgtRolle = -1;
        SaetStatus(h, "Rollevalg fejlede!");
        return false;
    }
    return true;
}

bool MorvikaThread(MorvikaSession* s, const MvKontaktHooks& h)
{
    if (!MorvikaCheckReady(s, h) || !MorvikaLogon(s, h) || !MorvikaRolleValg(s, h)) return false;
    SaetStatus(h, "Udveksler data med morvika...");
    const int kode = RunMorvikaCmd(s, h, "BehandlExpFil", s->Token, gDataSti + "data\\mv_exp.dat", "");
    // Success needs the answer too: without it the request stays to be sent again. Whatever
    // stands in the answer's place goes to the import, which reads it or says why not.
    if (kode == 0 && MvSvarVenter()) {
        SaetStatus(h, "Dataudveksling gennemført");
        return true;
    }
    SaetStatus(h, "Dataudveksling fejlede!");
    return false;
}
