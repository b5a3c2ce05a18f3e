#include "students/mvkontakt.h"

#include <algorithm>
#include <cstdint>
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

bool Trimmes(char c) { return uint8_t(c) <= 32 || c == '"'; }

// The lines of a session file as its bytes stream past (lines end at '\n'). Line 1 gives the
// token: its first 39 characters, trimmed. A later line that begins with "MEDA:" and holds a
// ';' gives a role: the id is the line up to the first ';' cut to 32 characters, the text the
// rest trimmed at both ends and cut to 64. Of each line only those characters are kept.
class SessionLinjer {
public:
    explicit SessionLinjer(MorvikaSession* s) : s_(s) {}
    void Laes(std::string_view bytes)
    {
        for (const char c : bytes) {
            if (c == '\n') {
                LinjeSlut();
                continue;
            }
            ++laengde_;
            if (foerste_) {
                if (start_.size() < 39) start_ += c;
            } else if (laengde_ <= 5) {
                start_ += c;
            } else if (!semikolon_) {
                if (c == ';') semikolon_ = true;
                else if (start_.size() < 32) start_ += c;
            } else if (!Trimmes(c) || startet_) {
                // The text from its first character that is not trimmed away; what follows its
                // last such character is trimmed away at the end of the line.
                startet_ = true;
                if (tekst_.size() < 64) tekst_ += c;
                ++tekstLgd_;
                if (!Trimmes(c)) beholdt_ = std::min<size_t>(tekstLgd_, 64);
            }
        }
    }
    // The end of the bytes: a last line without its line end is a line when it has characters.
    void Slut()
    {
        if (laengde_ > 0) LinjeSlut();
    }

private:
    void LinjeSlut()
    {
        if (foerste_) {
            s_->Token = TrimImportLinje(start_);
            foerste_ = false;
        } else if (semikolon_ && start_.compare(0, 5, "MEDA:") == 0) {
            s_->Roller.Tilfoej(start_, std::string_view(tekst_).substr(0, beholdt_));
        }
        Nulstil();
    }
    void Nulstil()
    {
        laengde_ = tekstLgd_ = beholdt_ = 0;
        semikolon_ = startet_ = false;
        start_.clear();
        tekst_.clear();
    }
    MorvikaSession* s_;
    bool foerste_ = true;
    size_t laengde_ = 0;    // characters of the line so far
    std::string start_;     // the token's characters, or "MEDA:" and the id
    bool semikolon_ = false, startet_ = false;
    std::string tekst_;     // the text's first 64 characters from its first one kept
    size_t tekstLgd_ = 0;   // the text's characters so far from its first one kept
    size_t beholdt_ = 0;    // of tekst_, the characters up to the last one not trimmed away
};

}  // namespace

void MvRoller::clear()
{
    tekster_.clear();
    tekster_.shrink_to_fit();
    plads_.clear();
    plads_.shrink_to_fit();
}

void MvRoller::Tilfoej(std::string_view id, std::string_view tekst)
{
    id = id.substr(0, 32);
    tekst = tekst.substr(0, 64);
    plads_.push_back(uint64_t(tekster_.size()) << 16 | uint64_t(id.size()) << 8 | uint64_t(tekst.size()));
    tekster_.append(id);
    tekster_.append(tekst);
}

std::string MvRoller::Id(size_t i) const
{
    const uint64_t p = plads_.at(i);
    return tekster_.substr(size_t(p >> 16), size_t(p >> 8 & 0xFF));
}

std::string MvRoller::Tekst(size_t i) const
{
    const uint64_t p = plads_.at(i);
    return tekster_.substr(size_t(p >> 16) + size_t(p >> 8 & 0xFF), size_t(p & 0xFF));
}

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
    FILE* f = OpenFile(sti, "rb");
    if (!f) {
        SaetStatus(h, sti + ": " + SystemErrorText(LastSystemError()));
        return false;
    }
    SessionLinjer linjer(s);
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) linjer.Laes(std::string_view(buf, n));
    const bool fejl = std::ferror(f) != 0;
    const int fejlNr = fejl ? LastSystemError() : 0;
    std::fclose(f);
    if (fejl) {
        s->Roller.clear();
        s->Token.clear();
        SaetStatus(h, sti + ": " + SystemErrorText(fejlNr));
        return false;
    }
    linjer.Slut();
    RemoveFile(sti);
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
    const std::string id = s->Roller.Id(size_t(s->ValgtRolle));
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
