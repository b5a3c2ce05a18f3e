/*
 * Keeps the default roles and picks the one to propose for a staff member or a room. Roller.ini
 * stores role ids while gRolleForslag holds record numbers, so LoadDefaultRoller and
 * SaveDefaultRoller translate between the two. RolleForslag and its helpers read gRolleForslag and
 * therefore need it loaded first; help activities instead take their role from SpecielTab by date.
 * The dialog's lines and geometry are also made here, and the choices it passes back are record
 * numbers like those in the lines.
 */
#include "timetable/rolleforslag.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/profile.h"
#include "store/settingvalues.h"
#include "store/absence.h"
#include "store/catalogue.h"
#include "store/dictionary.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/predicates.h"
#include "store/recfields.h"
#include "store/sort.h"
#include "store/tablehandles.h"
#include "timetable/avs.h"

// The position of an entry is its index in gRolleForslag, so the order must match the kForslag
// constants. Art selects the role table and Noegle is the key in the ini file. The loops stop
// before the closing "Slut" entry.
const RolleForslagRec RolleForslagTab[kAntalRolleForslag + 1] = {
    {'A', "anfo", "Medarbejder på hold"},
    {'A', "xanfo", "Ekstra medarbejder på hold"},
    {'A', "*anfo", "*Medarbejder"},
    {'A', "ovak", "Medarbejder på øvrig aktivitet"},
    {'A', "*ovak", "Medarbejder på *aktivitet"},
    {'A', "dag", "Medarbejder i dagskema på øvrig aktivitet"},
    {'A', "oms", "Omsorgs rolle"},
    {'A', "afsp", "Afspadserings rolle"},
    {'A', "syg", "Sygdoms rolle"},
    {'A', "vikar", "Vikar rolle"},
    {'A', "akko", "Akkord rolle"},
    {'A', "fer", "Ferie rolle"},
    {'A', "sfer", "Særlige feriedage"},
    {'L', "loka", "Lokale"},
    {'L', "*loka", "*Lokale"},
    {'\0', "Slut", "Slut"},
};

RolleForslagValgRec gRolleForslagValg;

namespace {

constexpr const char* kSektion = "Default Roller";

const Felt fRolRolle{&gTabDef_skemarol, "Rolle"};
const Felt fRolBetegnelse{&gTabDef_skemarol, "Betegnelse"};
const Felt fRolTimetype{&gTabDef_skemarol, "Timetype"};
const Felt fRolCheck{&gTabDef_skemarol, "Check_skemasammenfald"};
const Felt fRolGenererer{&gTabDef_skemarol, "Genererer_timeposter"};
const Felt fRolAfspadsering{&gTabDef_skemarol, "Afspadsering"};
const Felt fLokrolleRolle{&gTabDef_lokrolle, "Lokalerolle"};
const Felt fLokrolleType{&gTabDef_lokrolle, "lokrotyp_id"};
const Felt fLokrolleCheck{&gTabDef_lokrolle, "Check_sammenfald"};
const Felt fLokrotypBetegnelse{&gTabDef_lokrotyp, "Betegnelse"};

// Every letter but 'L' means the staff roles.
const Tabel& TabelFor(char art) { return art == 'L' ? kLokrolle : kSkemarol; }

// A one-letter flag of a line: a blank for an unset (zero) byte, so that it never ends the text.
char Flag(const uint8_t* rec, const Felt& f)
{
    const char c = GetChar(rec, f);
    return c ? c : ' ';
}

}  // namespace

const char* RollerIniFil()
{
    // The string is rebuilt at each call, so the pointer holds only until the next call on the
    // same thread; load and save copy it at once. "ini" is appended directly, so gDataSti must end
    // with a separator itself.
    static thread_local std::string fil;
    fil = gDataSti + "ini\\Roller.ini";
    return fil.c_str();
}

void LoadDefaultRoller()
{
    const std::string fil = RollerIniFil();
    for (int i = 0; i < kAntalRolleForslag; ++i) {
        const RolleForslagRec& e = RolleForslagTab[i];
        const std::string tekst = IniGetString(kSektion, e.Noegle, "0", fil);
        // A missing key reads as "0", and text that does not start with a number also gives id 0:
        // no role chosen.
        const uint32_t id = uint32_t(std::strtoul(tekst.c_str(), nullptr, 10));
        uint32_t rec = 0;
        if (id != 0) {
            const Tabel& t = TabelFor(e.Art);
            // The id is written into a four-byte key because the table is searched by key bytes;
            // the answer is the record number to keep in memory.
            uint8_t key[4];
            WrU32(key, id);
            rec = FindRecByKey(t.def, t.data, key, 0);
        } else if (i == kForslagFer || i == kForslagSfer) {
            // The two holiday roles fall back to the role for "*ovak" only when no id is stored.
            // This needs "*ovak" to stand earlier in the table, so that its value is already
            // loaded.
            rec = gRolleForslag[kForslagStjOvak];
        }
        gRolleForslag[i] = rec;
    }
}

void SaveDefaultRoller(const uint32_t valg[kAntalRolleForslag])
{
    const std::string fil = RollerIniFil();
    for (int i = 0; i < kAntalRolleForslag; ++i) {
        gRolleForslag[i] = valg[i];
        if (valg[i] == 0) {
            IniWriteString(kSektion, RolleForslagTab[i].Noegle, nullptr, fil);
            continue;
        }
        const uint8_t* rec = RecFra1(TabelFor(RolleForslagTab[i].Art), valg[i]);
        if (!rec) continue;
        char tekst[16];
        // The id is the record's first four bytes. It is stored instead of the record number,
        // which is only a position in the table.
        std::snprintf(tekst, sizeof tekst, "%" PRIu32, RdU32(rec));
        IniWriteString(kSektion, RolleForslagTab[i].Noegle, tekst, fil);
    }
    // The fallback comes after the loop, when the new "*ovak" choice is in place. It is set in
    // memory only; the file does not name it, so a later load derives it afresh and follows a
    // changed "*ovak".
    for (int i : {kForslagFer, kForslagSfer})
        if (valg[i] == 0) gRolleForslag[i] = gRolleForslag[kForslagStjOvak];
}

std::vector<RolleDlgLinje> RolleDlgMedaLinjer()
{
    std::vector<RolleDlgLinje> linjer{{std::string(52, ' '), 0}};
    for (uint32_t r = 1; r < RecAntal(kSkemarol); ++r) {
        const uint8_t* rec = RecOf(kSkemarol, r);
        if (!rec || !IsOwnLiveStatus(RecStatusOf(kSkemarol, rec))) continue;
        const std::string rolle(GetText(rec, fRolRolle));
        const bool ak = rolle.size() >= 2 && (rolle[0] == 'A' || rolle[0] == 'a') && (rolle[1] == 'K' || rolle[1] == 'k');
        unsigned char glyf = ak ? kRolleGlyfAkkord
                                : GetChar(rec, fRolGenererer) == 'J' ? kRolleGlyfPoster : kRolleGlyfIngenPoster;
        if (GetChar(rec, fRolCheck) == 'J') ++glyf;
        // The field widths are minimums, so a longer text pushes the columns after it to the
        // right; snprintf cuts the line at 63 characters.
        char tekst[64];
        std::snprintf(tekst, sizeof tekst, " %-5s  %c  %-15s    %c    %c    %c    %c %-4s ", rolle.c_str(), char(glyf),
                      std::string(GetText(rec, fRolBetegnelse)).c_str(), Flag(rec, fRolTimetype),
                      Flag(rec, fRolCheck), Flag(rec, fRolGenererer), Flag(rec, fRolAfspadsering),
                      RolleAktivitetstype(r).c_str());
        linjer.push_back({tekst, r});
    }
    return linjer;
}

std::vector<RolleDlgLinje> RolleDlgLokaLinjer()
{
    // 28 is the width of a formatted room line, matching the 28 characters the layout uses for
    // these combo boxes.
    std::vector<RolleDlgLinje> linjer{{std::string(28, ' '), 0}};
    for (uint32_t r = 1; r < RecAntal(kLokrolle); ++r) {
        const uint8_t* rec = RecOf(kLokrolle, r);
        if (!rec || !IsOwnLiveStatus(RecStatusOf(kLokrolle, rec))) continue;
        const uint8_t* type = RecFra1(kLokrotyp, GetU32(rec, fLokrolleType));
        if (!type) continue;
        const unsigned char glyf = GetChar(rec, fLokrolleCheck) == 'J' ? kRolleGlyfPoster + 1 : kRolleGlyfPoster;
        char tekst[40];
        std::snprintf(tekst, sizeof tekst, " %c  %c  %-15s    %c ", Flag(rec, fLokrolleRolle), char(glyf),
                      std::string(GetText(type, fLokrotypBetegnelse)).c_str(), Flag(rec, fLokrolleCheck));
        linjer.push_back({tekst, r});
    }
    return linjer;
}

int RolleDlgLinjeFor(const std::vector<RolleDlgLinje>& linjer, uint32_t rec)
{
    if (rec == 0) return 0;
    // The search starts after the blank line, whose record 0 stands for no role.
    for (size_t i = 1; i < linjer.size(); ++i)
        if (linjer[i].rec == rec) return int(i);
    return 0;
}

bool AlleRollerSat()
{
    // With gSuperKarv set, the roles count as complete whatever is missing.
    if (gSuperKarv) return true;
    for (uint32_t r : gRolleForslag)
        if (r == 0) return false;
    return true;
}

uint32_t RolleForslag(char kind, uint32_t rec, const AVS* avs)
{
    if (kind == 'L') return LokaRolleForslag(rec);
    // The number of staff already on the event is passed as extra, so the first gets the ordinary
    // role and later ones the extra role. Without an event it is 0.
    if (kind == 'M') return AnfoRolleForslag(rec, avs, avs ? avs->anfoAntal() : 0);
    return 0;
}

uint32_t LokaRolleForslag(uint32_t loka)
{
    return gRolleForslag[IsLokaStar(loka) ? kForslagStjLoka : kForslagLoka];
}

uint32_t AnfoRolleForslag(uint32_t anfo, const AVS* avs, int extra)
{
    // The order of the tests is the priority. A star or hash staff member gets the "*anfo" role
    // before the event is looked at, the registration kind comes before piece-rate, and the
    // activity decides last.
    if (IsMedaStar(anfo) || IsMedaHash(anfo)) return gRolleForslag[kForslagStjAnfo];
    if (!avs) return gRolleForslag[extra == 0 ? kForslagAnfo : kForslagXAnfo];
    switch (avs->regArt) {
    case 'A': return gRolleForslag[kForslagAfsp];
    case 'F': return gRolleForslag[kForslagFer];
    case 'H': return gRolleForslag[kForslagSfer];
    case 'O': return gRolleForslag[kForslagOms];
    case 'Y': return gRolleForslag[kForslagSyg];
    // The answer is returned as it is, so 0 means that no help activity applies; there is no fall
    // back to a default role. An event without activities passes 0, which matches any activity.
    case 'P': return HjpaktRolle(anfo, avs->aktiTab.empty() ? 0 : avs->aktiTab[0]);
    default: break;
    }
    if (AVSAkkord(*avs, anfo)) return gRolleForslag[kForslagAkko];
    // The test for an empty list must stay first, as both this line and the next read the first
    // activity.
    if (avs->aktiTab.empty() || IsAktiStar(avs->aktiTab[0])) return gRolleForslag[kForslagStjOvak];
    if (IsAktiOvak(avs->aktiTab[0]))
        return gRolleForslag[avs->tidsMode == 'D' ? kForslagDag : kForslagOvak];
    return gRolleForslag[extra == 0 ? kForslagAnfo : kForslagXAnfo];
}

// A staff line of 52 characters with a scroll bar of 17 and frames of 3 gives 416 + 17 + 6 + 4 =
// 443 pixels.
int RolleDlgComboBredde(int tegn, const RolleDlgMaal& m) { return tegn * 8 + m.scrollBredde + 2 * m.rammeBredde + 4; }

int RolleDlgListeHoejde(int linjer) { return linjer < 19 ? 11 * linjer + 50 : 248; }

RolleDlgLayout BeregnRolleDlgLayout(const RolleDlgMaal& m)
{
    RolleDlgLayout l{};
    l.labelKolonne = m.labelBredde + 3;
    l.comboX = l.labelKolonne + 10;
    l.medaBredde = RolleDlgComboBredde(52, m);
    l.medaListe = RolleDlgListeHoejde(m.medaLinjer);
    l.lokaBredde = RolleDlgComboBredde(28, m);
    l.lokaListe = RolleDlgListeHoejde(m.lokaLinjer);
    // The staff boxes set the dialog's width, so medaBredde must be calculated before this.
    l.bredde = l.labelKolonne + 2 * m.rammeBredde + l.medaBredde + 30;
    l.hoejde = 425 + m.titelHoejde + 2 * m.rammeHoejde + 2 * m.tekstHoejde;
    l.overskriftY[0] = 13;
    l.overskriftY[1] = 346 + m.tekstHoejde;
    for (int i = 0; i < kForslagLoka; ++i) l.comboY[i] = 13 + m.tekstHoejde + 24 * i;
    // The room boxes count from 0 again under their own heading: with a text height of 13 the
    // heading is at 359 and the first box at 372.
    for (int i = kForslagLoka; i < kAntalRolleForslag; ++i)
        l.comboY[i] = 346 + 2 * m.tekstHoejde + 24 * (i - kForslagLoka);
    const int klientBredde = l.bredde - 2 * m.rammeBredde;
    const int klientHoejde = l.hoejde - m.titelHoejde - 2 * m.rammeHoejde;
    l.knapY = klientHoejde - 23 - 8;
    l.fortrydX = klientBredde - 75 - 10;
    // Placed from the right: in a client width of 600 "Fortryd" starts at 515 and "Ok" at 432, 8
    // pixels between them.
    l.okX = l.fortrydX - 75 - 8;
    l.hjaelpY = l.knapY + (23 - m.tekstHoejde) / 2;
    return l;
}

// The validity is judged by the date pane's date, with both end dates included. The loop does not
// stop at a match, so the last matching row of SpecielTab wins; without one the answer is 0.
uint32_t HjpaktRolle(uint32_t anfo, uint32_t akti)
{
    const uint32_t dato = GetDatePaneDate();
    uint32_t rolle = 0;
    for (const SpecielRec& s : SpecielTab)
        if (s.anfo == anfo && (akti == 0 || s.akti == akti) && s.Gyldig_fra <= dato && dato <= s.Gyldig_til)
            rolle = s.skemarol;
    return rolle;
}

int AntalHjaelpeAkti(uint32_t anfo, uint32_t akti)
{
    const uint32_t dato = GetDatePaneDate();
    std::vector<std::string> typer;
    for (const SpecielRec& s : SpecielTab) {
        if (s.anfo != anfo || (akti != 0 && s.akti != akti) || dato < s.Gyldig_fra || dato > s.Gyldig_til) continue;
        // The length is limited to the field's size because a type that fills the field need not
        // end in a zero.
        const std::string type(s.Aktivitetstype, strnlen(s.Aktivitetstype, sizeof s.Aktivitetstype));
        // Each type counts once: matching rows with types A, B and A give 2.
        if (std::find(typer.begin(), typer.end(), type) == typer.end()) typer.push_back(type);
    }
    return int(typer.size());
}
