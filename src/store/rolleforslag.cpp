/*
 * Keeps the proposed role for each situation in gRolleForslag and picks one when staff or a room
 * is added to an event. LoadDefaultRoller fills the array from the settings file and
 * SaveDefaultRoller replaces it and writes it back; both go through RolleForslagTab, whose
 * positions are also the array's indexes. The file holds role ids while memory holds record
 * numbers, so loading looks each id up and saving reads it from the record. The proposal functions
 * only read the array, except for auxiliary activities, whose role comes from SpecielTab.
 */
#include "store/rolleforslag.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/profile.h"
#include "store/settingvalues.h"
#include "store/absence.h"
#include "store/avs.h"
#include "store/catalogue.h"
#include "store/dictionary.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/predicates.h"
#include "store/recfields.h"
#include "store/sort.h"
#include "store/tablehandles.h"

// The order must follow the kForslag indexes, since position i here describes gRolleForslag[i].
// The second column is the key in the settings file; changing one loses the value users have
// saved.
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

const Tabel& TabelFor(char art) { return art == 'L' ? kLokrolle : kSkemarol; }

}  // namespace

std::string RollerIniFil() { return gDataSti + "ini\\Roller.ini"; }

void LoadDefaultRoller()
{
    const std::string fil = RollerIniFil();
    for (int i = 0; i < kAntalRolleForslag; ++i) {
        const RolleForslagRec& e = RolleForslagTab[i];
        const std::string tekst = IniGetString(kSektion, e.Noegle, "0", fil);
        // Text that is not a number gives 0 and so counts as no choice.
        const uint32_t id = uint32_t(std::strtoul(tekst.c_str(), nullptr, 10));
        uint32_t rec = 0;
        if (id != 0) {
            const Tabel& t = TabelFor(e.Art);
            uint8_t key[4];
            WrU32(key, id);
            rec = FindRecByKey(t.def, t.data, key, 0);
        } else if (i == kForslagFer || i == kForslagSfer) {
            // Relies on the table order: "*ovak" (4) has been loaded by the time "fer" (11) and
            // "sfer" (12) are reached. An id that is set but unknown does not fall back and leaves
            // 0.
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
            // The null value removes the key instead of writing an empty one.
            IniWriteString(kSektion, RolleForslagTab[i].Noegle, nullptr, fil);
            continue;
        }
        const uint8_t* rec = RecFra1(TabelFor(RolleForslagTab[i].Art), valg[i]);
        // A record that cannot be read leaves the key in the file as it was.
        if (!rec) continue;
        char tekst[16];
        std::snprintf(tekst, sizeof tekst, "%" PRIu32, RdU32(rec));
        IniWriteString(kSektion, RolleForslagTab[i].Noegle, tekst, fil);
    }
    // The fallback is set in memory only and not written, so these two keep following "*ovak" when
    // it is changed later.
    for (int i : {kForslagFer, kForslagSfer})
        if (valg[i] == 0) gRolleForslag[i] = gRolleForslag[kForslagStjOvak];
}

bool AlleRollerSat()
{
    if (gSuperKarv) return true;
    for (uint32_t r : gRolleForslag)
        if (r == 0) return false;
    return true;
}

uint32_t RolleForslag(char kind, uint32_t rec, const AVS* avs)
{
    if (kind == 'L') return LokaRolleForslag(rec);
    if (kind == 'M') return AnfoRolleForslag(rec, avs, avs ? avs->anfoAntal() : 0);
    return 0;
}

uint32_t LokaRolleForslag(uint32_t loka)
{
    return gRolleForslag[IsLokaStar(loka) ? kForslagStjLoka : kForslagLoka];
}

// The tests run from the most specific to the most general, so their order matters: special staff
// records outrank the event, the event's regArt outranks piece rate, and the first activity
// decides only after that. Without an event just the head count is used: extra 0 gives the
// ordinary role, 2 the one for extra staff.
uint32_t AnfoRolleForslag(uint32_t anfo, const AVS* avs, int extra)
{
    if (IsMedaStar(anfo) || IsMedaHash(anfo)) return gRolleForslag[kForslagStjAnfo];
    if (!avs) return gRolleForslag[extra == 0 ? kForslagAnfo : kForslagXAnfo];
    switch (avs->regArt) {
    case 'A': return gRolleForslag[kForslagAfsp];
    case 'F': return gRolleForslag[kForslagFer];
    case 'H': return gRolleForslag[kForslagSfer];
    case 'O': return gRolleForslag[kForslagOms];
    case 'Y': return gRolleForslag[kForslagSyg];
    // An event without activities passes 0, which matches entries of any activity.
    case 'P': return HjpaktRolle(anfo, avs->aktiTab.empty() ? 0 : avs->aktiTab[0]);
    default: break;
    }
    if (AVSAkkord(*avs, anfo)) return gRolleForslag[kForslagAkko];
    if (avs->aktiTab.empty() || IsAktiStar(avs->aktiTab[0])) return gRolleForslag[kForslagStjOvak];
    if (IsAktiOvak(avs->aktiTab[0]))
        return gRolleForslag[avs->tidsMode == 'D' ? kForslagDag : kForslagOvak];
    return gRolleForslag[extra == 0 ? kForslagAnfo : kForslagXAnfo];
}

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
        // The length is bounded by the field size, as a type that fills the field need not end in
        // a zero byte.
        const std::string type(s.Aktivitetstype, strnlen(s.Aktivitetstype, sizeof s.Aktivitetstype));
        if (std::find(typer.begin(), typer.end(), type) == typer.end()) typer.push_back(type);
    }
    return int(typer.size());
}
