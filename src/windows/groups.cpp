/*
 * Keeps each object's groups as a bit mask in its record and carries those masks, the group names
 * and each kind's selection between memory and three ini files. HentGrupper takes the masks from
 * the file first and then lets AutoGruppe adjust them, so the tables must already hold their
 * records, which the lines are matched to by key. GemGrupper goes the other way, merging the
 * current masks into the old file text. The group window works on a byte table in between, filled
 * by MembershipFromMasks and folded back by MasksFromMembership. Names live in GroupNameTab, which
 * the loader, the names dialog and the export share.
 */
#include "windows/groups.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kit/wndlist.h"
#include "platform/files.h"
#include "platform/frontend.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "platform/profile_lines.h"
#include "store/avs.h"
#include "store/calcfields_rows.h"
#include "store/catalogue.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/recfields.h"
#include "store/services_windows.h"
#include "store/settingkeys.h"
#include "store/sort.h"
#include "store/tablehandles.h"
#include "windows/gruppering.h"

// Static storage starts zeroed, and LoadGroupNames relies on it: an empty entry 31 is what makes
// it fill in the all-groups text.
GroupNamesRec gGroupNames;

namespace {

const char kNavneFil[] = "ini\\group.ini";
const char kMedlemFil[] = "ini\\grupper.ini";
const char kValgFil[] = "ini\\huskgrp.ini";

// Index order is activities, staff, rooms, as in GroupNameTab and TabelAf. Activities are 'K' in
// the membership and selection files but 'A' in the names file, hence two letter tables.
const char kArtBogstav[3] = {'K', 'M', 'L'};
const char kNavneArt[3] = {'A', 'M', 'L'};
const char* const kAlleTekst[3] = {"Alle Aktiviteter", "Alle Medarbejdere", "Alle Lokaler"};
// The dialog keeps the fields of groups 1 to 5 disabled for activities, because AutoGruppe gives
// these groups a fixed meaning. Entry 3 also serves as the replacement text in LoadGroupNames.
const char* const kAktiStandard[6] = {" 0 : Ikke i gruppe", " 1 : Alle hold", " 2 : Hold (ex. AMU/IV)",
                                      " 3 : UVFO-hold", " 4 : IV-hold", " 5 : Øvrige aktiviteter"};

int (&gNavneBredde)[3] = gGroupNames.NavneBredde;

using calc::fAktiType;
using calc::fAktiUvfo;
using calc::fAktiTil;
using calc::fAktiNavn;
using calc::fAnfoTil;
using calc::fAnfoMeda;
using calc::fMedaInit;
const Felt fLokaNr{&gTabDef_loka, "Lokalenr"};

// Nothing is put between the two parts, so gDataSti must end with its own separator.
std::string GroupsSti(const char* navn) { return gDataSti + navn; }

// The table of a kind index.
const Tabel& TabelAf(int art)
{
    static const Tabel* const tabeller[3] = {&kAkti, &kAnfo, &kLoka};
    return *tabeller[art];
}

uint32_t Maske(const Tabel& t, const uint8_t* rec) { return RdU32(rec + t.def->Felt[t.def->iGruppe].Offset); }
// Changes the record in memory only. A caller that wants the block saved must also call
// MarkRecDirty, as MasksFromMembership does.
void SaetMaske(const Tabel& t, uint8_t* rec, uint32_t m) { WrU32(rec + t.def->Felt[t.def->iGruppe].Offset, m); }

// Cuts at 49 characters and always terminates. The two buffers must not overlap.
void KopierNavn(char* dst, const char* src)
{
    std::snprintf(dst, kGroupNameSize, "%s", src);
}

// A whole decimal number (optional sign) in text; false when text holds anything else.
bool LaesTal(const std::string& text, long long* v)
{
    if (text.empty()) return false;
    const char* s = text.c_str();
    char* slut = nullptr;
    // strtoll reports overflow only through errno and never clears it, so an old error would
    // otherwise reject a good number.
    errno = 0;
    *v = std::strtoll(s, &slut, 10);
    // The end pointer must have moved and reached the terminator: "12" passes, "12x" and "x" fail.
    // *v is written even when the result is false.
    return errno == 0 && slut != s && *slut == '\0';
}

// The file's lines; false when it cannot be read.
bool LaesLinjer(const std::string& sti, std::vector<std::string>* linjer)
{
    std::string bytes;
    if (!LaesWholeFile(sti, bytes)) return false;
    *linjer = IniSplitLines(bytes);
    return true;
}

bool SkrivFil(const std::string& sti, const std::string& tekst)
{
    if (SkrivWholeFile(sti, tekst.data(), tekst.size())) return true;
    LogPrintf("** Fejl: %s kunne ikke skrives\n", BaseName(sti).c_str());
    return false;
}

void LogLinje(const char* fil, size_t nr, const std::string& linje, const char* grund)
{
    // The number is 1-based, and the line is cut to 60 characters to keep the log readable.
    LogPrintf("** Fejl: %s linje %lu springes over (%s): %.60s\n", fil, static_cast<unsigned long>(nr), grund, linje.c_str());
}

// One membership line read: kind letter ('A' already made 'K'), key, mask, age.
struct MedlemLinje {
    // The key is wider than 32 bits so that both signed and unsigned spellings fit. The age counts
    // the saves in a row that did not find the object.
    char art;
    long long noegle;
    uint32_t maske;
    long long alder;
};

// Splits "<kind><key>,<mask>,<age>"; false when it does not read as that.
bool LaesMedlemLinje(const std::string& linje, MedlemLinje* m)
{
    // "A120,6,0" gives kind 'K', key 120, mask 6 (groups 1 and 2) and age 0. A further comma ends
    // up in the age text and makes the line fail. On false, *m may be partly filled and must not
    // be used.
    if (linje.size() < 2) return false;
    char art = linje[0];
    if (art == 'A') art = 'K';
    if (art != 'K' && art != 'M' && art != 'L') return false;
    const size_t k1 = linje.find(',', 1);
    if (k1 == std::string::npos) return false;
    const size_t k2 = linje.find(',', k1 + 1);
    if (k2 == std::string::npos) return false;
    long long maske = 0;
    if (!LaesTal(linje.substr(1, k1 - 1), &m->noegle) || !LaesTal(linje.substr(k1 + 1, k2 - k1 - 1), &maske) ||
        !LaesTal(linje.substr(k2 + 1), &m->alder))
        return false;
    // GemGrupper writes keys as signed numbers, so negative ones are accepted along with the full
    // unsigned range. FindObjekt reduces both to the same 32 bits: -1 and 4294967295 are one key.
    if (maske < 0 || maske > 0xffffffffLL || m->noegle < INT32_MIN || m->noegle > UINT32_MAX) return false;
    m->art = art;
    m->maske = uint32_t(maske);
    return true;
}

// The record of a key (status 1..99), 0 when none.
uint32_t FindObjekt(int art, long long noegle)
{
    const Tabel& t = TabelAf(art);
    // A table without row storage has nothing to search.
    if (!t.data->pbTab) return 0;
    uint8_t key[4];
    WrU32(key, uint32_t(noegle));
    return FindRecByKey(t.def, t.data, key, 0);
}

bool Stjerne(std::string_view tekst) { return !tekst.empty() && tekst[0] == '*'; }

bool MedaStjerne(const uint8_t* anfo)
{
    // An employment carries no star itself; it is read from the initials of the staff record it
    // refers to. Without such a record the answer is false.
    const uint8_t* m = RecFra1(kMeda, GetU32(anfo, fAnfoMeda));
    return m && Stjerne(GetText(m, fMedaInit));
}

// Staff and rooms: a live record's star rule, then group 0 when forced or in no group.
void PersonRumRegel(const Tabel& t, uint8_t* rec, bool force, bool stjerne, bool erStjerne)
{
    if (!IsOwnLiveStatus(RecStatusOf(t, rec))) return;
    // The order matters: a starred object gets the archive mask, which is not 0, so the next step
    // leaves it alone. With force that step still runs, and the object ends in group 0.
    if (stjerne && erStjerne) SaetMaske(t, rec, kArchiveGroup);
    if (force || Maske(t, rec) == 0) SaetMaske(t, rec, 1);
}

bool AktuelFP() { return AktuelAVS.regArt == 'P' || AktuelAVS.regArt == 'F'; }

}  // namespace

int GroupKindIndex(char kind)
{
    switch (kind) {
    case 'K':
    case 'A': return 0;
    case 'M': return 1;
    case 'L': return 2;
    default: return -1;
    }
}

// --- Names ----------------------------------------------------------------------------------

void DefaultGroupNames()
{
    // Group 7 of staff becomes " 7 : Ikke navngivet". The prefix length matters, since
    // GroupNamesDlgInit cuts it off by counting characters.
    for (int a = 0; a < 3; ++a) {
        for (int g = 0; g <= 30; ++g) {
            if (a == 0 && g <= 5)
                KopierNavn(GroupNameTab[a][g], kAktiStandard[g]);
            else if (g == 0)
                KopierNavn(GroupNameTab[a][g], " 0 : Ikke i gruppe");
            else
                std::snprintf(GroupNameTab[a][g], kGroupNameSize, " %i : Ikke navngivet", g);
        }
        KopierNavn(GroupNameTab[a][31], kAlleTekst[a]);
    }
    // The result is not needed: in a read-only copy the defaults still hold in memory.
    SaveGroupNames();
}

bool SaveGroupNames()
{
    if (gSkemaLaast) return false;
    std::string tekst = "[Group Names]\n";
    for (int a = 0; a < 3; ++a)
        for (int g = 0; g <= 31; ++g) {
            // Writes lines such as "A,3, 3 : UVFO-hold", with the blank in front of the number as
            // part of the text. Entry 31 has the letter A in place of a number, as in "M,A,Alle
            // Medarbejdere".
            tekst += kNavneArt[a];
            tekst += g == 31 ? std::string(",A,") : "," + std::to_string(g) + ",";
            tekst += std::string_view(GroupNameTab[a][g], strnlen(GroupNameTab[a][g], kGroupNameSize - 1));
            tekst += '\n';
        }
    return SkrivFil(GroupsSti(kNavneFil), tekst);
}

void LoadGroupNames()
{
    for (int a = 0; a < 3; ++a) {
        // Groups the file does not name end up empty instead of keeping an earlier text. Entry 31
        // is kept if it has one.
        for (int g = 0; g <= 30; ++g) GroupNameTab[a][g][0] = '\0';
        if (!GroupNameTab[a][31][0]) KopierNavn(GroupNameTab[a][31], kAlleTekst[a]);
    }
    std::vector<std::string> linjer;
    if (!LaesLinjer(GroupsSti(kNavneFil), &linjer)) {
        DefaultGroupNames();
        return;
    }
    bool repareret = false;
    for (size_t i = 0; i < linjer.size(); ++i) {
        const std::string& l = linjer[i];
        if (l.empty() || l[0] == '[') continue;
        const int a = l[0] == 'A' ? 0 : l[0] == 'M' ? 1 : l[0] == 'L' ? 2 : -1;
        const size_t k1 = l.find(',');
        const size_t k2 = k1 == std::string::npos ? k1 : l.find(',', k1 + 1);
        if (a < 0 || k2 == std::string::npos) {
            LogLinje(kNavneFil, i + 1, l, a < 0 ? "ukendt art" : "ingen tekst");
            continue;
        }
        const std::string nummer = l.substr(k1 + 1, k2 - k1 - 1);
        // Stays 31 when the number field starts with 'A', the mark of the all-groups text. Any
        // other field must be a number from 0 to 30.
        long long g = 31;
        if ((nummer.empty() || nummer[0] != 'A') && (!LaesTal(nummer, &g) || g < 0 || g > 30)) {
            LogLinje(kNavneFil, i + 1, l, "gruppenummer");
            continue;
        }
        std::string tekst = l.substr(k2 + 1);
        // The name ends at the next comma, which is why GroupNamesDlgOk refuses commas.
        tekst = tekst.substr(0, tekst.find(','));
        // A name of activity group 3 holding "AMU-hold" is replaced by the standard text, whatever
        // else it says.
        if (a == 0 && g == 3 && tekst.find("AMU-hold") != std::string::npos) {
            tekst = kAktiStandard[3];
            repareret = true;
        }
        KopierNavn(GroupNameTab[a][g], tekst.c_str());
    }
    // Saved after the loop because SaveGroupNames writes the whole table; saving earlier would
    // lose the names not yet read.
    if (repareret) SaveGroupNames();
}

const char* GroupName(char kind, int group)
{
    const int a = GroupKindIndex(kind);
    if (a < 0 || group < 0 || group > 31) return nullptr;
    return GroupNameTab[a][group];
}

const char* GroupNameText(char kind, int group)
{
    const char* navn = GroupName(kind, group);
    if (!navn) return nullptr;
    // " 12 : Kor" gives "Kor". The result points into GroupNameTab, so it changes when the names
    // do. The standard all-groups texts have no colon and give null.
    const char* kolon = std::strchr(navn, ':');
    if (!kolon) return nullptr;
    return kolon[1] == ' ' ? kolon + 2 : kolon + 1;
}

int GroupNameWidth(char kind)
{
    const int a = GroupKindIndex(kind);
    return a < 0 ? 0 : gNavneBredde[a];
}

void SetGroupNameWidth(char kind, int width)
{
    const int a = GroupKindIndex(kind);
    if (a >= 0) gNavneBredde[a] = width;
}

std::vector<std::string> GroupNamesForExport(char kind)
{
    std::vector<std::string> navne;
    if (GroupKindIndex(kind) < 0) return navne;
    for (int g = 1; g <= 30; ++g) {
        const char* t = GroupNameText(kind, g);
        // A missing text becomes an empty string, so that element g - 1 remains group g.
        navne.emplace_back(t ? t : "");
    }
    return navne;
}

// --- Masks ----------------------------------------------------------------------------------

bool GroupHasMembers(char kind, int group)
{
    const int a = GroupKindIndex(kind);
    if (a < 0 || group < 0 || group > 31) return false;
    // Tested before group 31, so for activities even all groups is refused while such an event is
    // being built.
    if (a == 0 && AktuelFP()) return false;
    if (group == 31) return true;
    const Tabel& t = TabelAf(a);
    // Record numbers start at 1 and RecAntal is one past the last. The archive bit is never tested
    // here, since group 31 has already returned.
    for (uint32_t r = 1; r < RecAntal(t); ++r) {
        const uint8_t* rec = GetRec(t.data, r, t.def);
        if (IsOwnLiveStatus(RecStatusOf(t, rec)) && (Maske(t, rec) & (1u << group))) return true;
    }
    return false;
}

// --- The automatic rules --------------------------------------------------------------------

uint32_t AutoGruppe(char kind, uint32_t nr, bool force, bool star)
{
    const int a = GroupKindIndex(kind);
    if (a < 0) return 0;
    const Tabel& t = TabelAf(a);
    uint8_t* rec = RecFra1(t, nr) ? RecOfW(t, nr) : nullptr;
    if (!rec) return 0;
    if (a == 0) {
        if (!IsOwnLiveStatus(RecStatusOf(t, rec))) return 0;
        if (gSuperKarv && GetU32(rec, fAktiTil) < gFraDato) SaetMaske(t, rec, kArchiveGroup);
        if (star && Stjerne(GetText(rec, fAktiNavn))) SaetMaske(t, rec, kArchiveGroup);
        uint32_t m = Maske(t, rec);
        // An archived activity stays archived unless forced; otherwise the type rule below would
        // put it back into groups.
        if (!force && m == kArchiveGroup) return m;
        const std::string_view type = GetText(rec, fAktiType);
        // HOLD gives groups 0, 1 and 2, IVAK 0, 1 and 4, OVAK 0 and 5. 0xff marks any other type,
        // whose low bits are left as they are.
        const uint32_t lav = type == "HOLD" ? 0x07u : type == "IVAK" ? 0x13u : type == "OVAK" ? 0x21u : 0xffu;
        // Groups 0 to 5 are replaced and the higher ones kept. An IVAK activity with mask 0x48
        // (groups 3 and 6) becomes 0x53 (0, 1, 4 and 6), and 0x5B if it has a course, because the
        // next step sets group 3 again.
        if (lav != 0xffu) m = (m & ~0x3fu) | lav;
        if (GetU32(rec, fAktiUvfo) != 0) m |= 1u << 3;
        SaetMaske(t, rec, m);
        return m;
    }
    // With gSuperKarv set, the end date alone decides for staff. The return skips the star and
    // group 0 rules, so an employment in no group stays in none.
    if (a == 1 && gSuperKarv) {
        if (GetU32(rec, fAnfoTil) < gFraDato) SaetMaske(t, rec, kArchiveGroup);
        return Maske(t, rec);
    }
    // The status test comes first, so no star is looked up for a record that is not live.
    const bool erStjerne = IsOwnLiveStatus(RecStatusOf(t, rec)) &&
                           (a == 1 ? MedaStjerne(rec) : Stjerne(GetText(rec, fLokaNr)));
    PersonRumRegel(t, rec, force, star, erStjerne);
    return Maske(t, rec);
}

// --- Reading and saving the memberships -----------------------------------------------------

void HentGruppeValg()
{
    std::vector<std::string> linjer;
    if (LaesLinjer(GroupsSti(kMedlemFil), &linjer)) {
        for (size_t i = 0; i < linjer.size(); ++i) {
            const std::string& l = linjer[i];
            if (l.size() <= 1) continue;
            MedlemLinje m;
            if (!LaesMedlemLinje(l, &m)) {
                LogLinje(kMedlemFil, i + 1, l, "ikke art, nøgle, maske, alder");
                continue;
            }
            const int a = GroupKindIndex(m.art);
            const Tabel& t = TabelAf(a);
            const uint32_t nr = FindObjekt(a, m.noegle);
            uint32_t maske = m.maske;
            // For activities the whole range with groups 6 to 30 set counts as all groups, because
            // AutoGruppe rewrites the low six bits: 0x7fffffff on an IVAK activity without a
            // course becomes 0x7fffffd3.
            if (maske == kAllGroups || (a == 0 && maske >= 0x7fffffc0u && maske <= kAllGroups)) {
                LogPrintf("HentGruppeValg: Obj= %c, RecNo= %u, Gruppeværdi=%u\n", m.art, nr, maske);
                // The bogus all-groups value goes; the automatic rules give the object its groups.
                if (uint8_t* rec = nr ? RecOfW(t, nr) : nullptr)
                    if (IsOwnLiveStatus(RecStatusOf(t, rec))) SaetMaske(t, rec, 0);
                maske = AutoGruppe(m.art, nr, true, true);
            }
            uint8_t* rec = nr ? RecOfW(t, nr) : nullptr;
            // Records that are not live keep the mask they have. If a key occurs twice, the later
            // line wins.
            if (rec && IsOwnLiveStatus(RecStatusOf(t, rec))) SaetMaske(t, rec, maske);
        }
    }
    if (!LaesLinjer(GroupsSti(kValgFil), &linjer)) {
        // Without a selection file every kind shows all groups, so no object in a group is hidden
        // by an old choice.
        for (int a = 0; a < 3; ++a) TabelAf(a).data->GruppeValg = kAllGroups;
        return;
    }
    for (size_t i = 0; i < linjer.size(); ++i) {
        const std::string& l = linjer[i];
        // Activities are 'K' in this file; 'A' is ruled out here because GroupKindIndex would
        // accept it. A kind without a valid line keeps its present selection.
        const int a = l.empty() || l[0] == 'A' ? -1 : GroupKindIndex(l[0]);
        long long v = 0;
        if (a < 0 || !LaesTal(l.substr(1), &v) || v < 0 || v > 0xffffffffLL) {
            LogLinje(kValgFil, i + 1, l, "ikke art og maske");
            continue;
        }
        TabelAf(a).data->GruppeValg = uint32_t(v);
    }
}

void HentGrupper()
{
    // Must come first: the rules work on the masks from the file, and reading afterwards would
    // overwrite their result.
    HentGruppeValg();
    // Star objects are archived per kind by the settings' flag rule (default on).
    const bool stjerne[3] = {SettingFlag("global", "autostjerneakti"), SettingFlag("global", "autostjerneanfo"),
                             SettingFlag("global", "autostjerneloka")};
    for (const int a : {1, 2, 0}) {
        const Tabel& t = TabelAf(a);
        for (uint32_t r = 1; r < RecAntal(t); ++r) AutoGruppe(kArtBogstav[a], r, false, stjerne[a]);
    }
}

bool GemGrupper(bool dialog)
{
    if (gSkemaLaast) return false;
    if (dialog) WaitDialogShow("GEMMER GRUPPER - ET ØJEBLIK");
    // One flag per record number, set when the old file names the object, so that the second pass
    // appends just the others.
    std::vector<uint8_t> fundet[3];
    for (int a = 0; a < 3; ++a) fundet[a].assign(RecAntal(TabelAf(a)), 0);
    std::string ud;
    bool tabt = false;
    char buf[64];
    std::vector<std::string> linjer;
    if (LaesLinjer(GroupsSti(kMedlemFil), &linjer)) {
        for (const std::string& l : linjer) {
            if (l.size() <= 1) continue;
            MedlemLinje m;
            if (!LaesMedlemLinje(l, &m)) {
                // A line this program cannot read is not its to drop.
                ud += l;
                ud += '\n';
                continue;
            }
            const int a = GroupKindIndex(m.art);
            const Tabel& t = TabelAf(a);
            if (const uint32_t nr = FindObjekt(a, m.noegle)) {
                // For an object that exists, the mask in memory replaces the one in the line and
                // the age starts again at 0.
                fundet[a][nr] = 1;
                const uint8_t* rec = GetRec(t.data, nr, t.def);
                std::snprintf(buf, sizeof buf, "%c%d,%u,0\n", m.art, RdI32(rec), Maske(t, rec));
            } else if (m.noegle == 0 || m.alder + 1 >= 7) {
                // An object not found keeps its line through six saves, with ages 1 to 6; at the
                // next one 6 + 1 reaches 7 and the line goes. This keeps the groups of an object
                // that is away for a while. A dropped line also asks for a new export, unless its
                // key is 0.
                tabt = tabt || m.noegle != 0;
                continue;
            } else {
                // The old mask is carried along unchanged, ready for the object's return.
                std::snprintf(buf, sizeof buf, "%c%d,%u,%lld\n", m.art, int32_t(m.noegle), m.maske, m.alder + 1);
            }
            ud += buf;
        }
    }
    // New objects: those the key lookup finds (status 1..99) and the file did not name.
    for (const int a : {1, 0, 2}) {
        const Tabel& t = TabelAf(a);
        for (uint32_t r = 1; r < RecAntal(t); ++r) {
            const uint8_t* rec = GetRec(t.data, r, t.def);
            const uint8_t s = RecStatusOf(t, rec);
            // A record outside status 1 to 99 would not be found by FindObjekt at the next save,
            // so its line would merely age.
            if (fundet[a][r] || s == 0 || s > 99 || RdU32(rec) == 0) continue;
            std::snprintf(buf, sizeof buf, "%c%d,%u,0\n", kArtBogstav[a], RdI32(rec), Maske(t, rec));
            ud += buf;
        }
    }
    bool ok = SkrivFil(GroupsSti(kMedlemFil), ud);
    std::snprintf(buf, sizeof buf, "K%u\nM%u\nL%u\n", kAkti.data->GruppeValg, kAnfo.data->GruppeValg,
                  kLoka.data->GruppeValg);
    // The write stands before "&& ok" so that the selection file is attempted even if the
    // memberships failed.
    ok = SkrivFil(GroupsSti(kValgFil), buf) && ok;
    const auto aendret = Services<ObjectWindowServices>().GroupingChanged;
    if (tabt || (aendret && aendret())) SkrivSettingText("flag", "exportergrupper", "1");
    return ok;
}

void InstallGroupServices(ObjectWindowServices& s)
{
    s.HentGrupper = HentGrupper;
    // The service returns nothing, so a failed save reached this way shows only in the log.
    s.GemGrupper = [](bool dialog) { GemGrupper(dialog); };
    s.GroupNames = GroupNamesForExport;
    s.GroupingChanged = GruppeVindueAendret;
}

// --- Membership tables ----------------------------------------------------------------------

void MembershipFromMasks(char kind, GruppeMedlemTab& tab)
{
    const int a = GroupKindIndex(kind);
    if (a < 0) return;
    const Tabel& t = TabelAf(a);
    // Grows but never shrinks; rows past the table's end are left untouched.
    if (tab.size() < RecAntal(t)) tab.resize(RecAntal(t), {});
    for (uint32_t r = 1; r < RecAntal(t); ++r) {
        const uint32_t m = Maske(t, GetRec(t.data, r, t.def));
        // Mask 0x80000002 sets bytes 1 and 31: group 1 and the archive.
        for (int n = 0; n < kGroupCount; ++n) tab[r][size_t(n)] = (m >> n) & 1u;
    }
}

void MasksFromMembership(char kind, const GruppeMedlemTab& tab)
{
    const int a = GroupKindIndex(kind);
    if (a < 0) return;
    const Tabel& t = TabelAf(a);
    // Records added after the rows were filled have no row, and keep their mask.
    const uint32_t antal = std::min<uint32_t>(RecAntal(t), uint32_t(tab.size()));
    for (uint32_t r = 1; r < antal; ++r) {
        uint32_t m = 0;
        for (int n = 0; n < kGroupCount; ++n)
            if (tab[r][size_t(n)] == 1) m |= 1u << n;
        uint8_t* rec = GetRec(t.data, r, t.def);
        // Skipping equal masks keeps unchanged blocks from being marked for saving.
        if (Maske(t, rec) == m) continue;
        SaetMaske(t, rec, m);
        MarkRecDirty(r, t.def, t.data);
    }
}

// --- Object windows -------------------------------------------------------------------------

uint32_t GroupSelection(char kind)
{
    const int a = GroupKindIndex(kind);
    return a < 0 ? kAllGroups : TabelAf(a).data->GruppeValg;
}

void SetGroupSelection(char kind, int group)
{
    const int a = GroupKindIndex(kind);
    if (a >= 0) TabelAf(a).data->GruppeValg = GroupSelectionMask(group);
}

void OnObjectGroupSelect(char kind, int group, UiWnd titleStrip)
{
    // The selection is stored even when there is no title strip to tell.
    SetGroupSelection(kind, group);
    if (titleStrip) SendUiMessage(titleStrip, UM_GROUP_NAMES_CHANGED, uintptr_t(group), 0);
}

void OnObjectGroupNamesChanged(UiWnd titleStrip)
{
    if (titleStrip) SendUiMessage(titleStrip, UM_GROUP_NAMES_CHANGED, 0, 0);
}

// --- The names dialog -------------------------------------------------------------------------

void GroupNamesDlgInit(GroupNamesDlgState* s)
{
    for (int a = 0; a < 3; ++a)
        for (int g = 0; g <= 30; ++g) {
            const char* navn = GroupNameTab[a][g];
            // " 7 : " is 5 characters long and " 12 : " is 6. A text no longer than its prefix
            // gives an empty name.
            const size_t praefiks = g <= 9 ? 5 : 6;
            KopierNavn(s->Work[a][g], std::strlen(navn) > praefiks ? navn + praefiks : "");
        }
    s->Kind = 0;
}

bool GroupNamesFieldEnabled(const GroupNamesDlgState* s, int fieldId)
{
    const int g = fieldId - kGroupNameFirstField + 1;
    return !(s->Kind == 0 && g >= 1 && g <= 5);
}

void GroupNamesTakeField(GroupNamesDlgState* s, int fieldId, const char* text)
{
    // Field 10 gives group 1 and field 39 group 30; other ids are ignored.
    const int g = fieldId - kGroupNameFirstField + 1;
    if (g < 1 || g > 30) return;
    char ny[kGroupNameSize];
    // Cut before comparing; otherwise a text over 49 characters would differ from its stored copy
    // each time and count as a change.
    KopierNavn(ny, text);
    if (std::strcmp(ny, s->Work[s->Kind][g]) != 0) gGroupNamesChanged = true;
    KopierNavn(s->Work[s->Kind][g], ny);
}

int GroupNamesDlgOk(GroupNamesDlgState* s, const std::string fields[kGroupCount - 2])
{
    // Every field is taken, the disabled ones included, so the caller must fill all 30. An empty
    // field becomes "Ikke navngivet".
    for (int g = 1; g <= 30; ++g)
        GroupNamesTakeField(s, g + kGroupNameFirstField - 1, fields[g - 1].empty() ? "Ikke navngivet" : fields[g - 1].c_str());
    static const char* const kArtNavn[3] = {"Aktiviteter", "Medarbejder", "Lokaler"};
    // All three kinds are checked before any name is stored, so a refusal leaves GroupNameTab as
    // it was. The working texts keep what was typed.
    for (int a = 0; a < 3; ++a)
        for (int g = 1; g <= 30; ++g) {
            if (!std::strchr(s->Work[a][g], ',')) continue;
            s->Kind = a;
            ShowMessageF("Gruppenavne", UiIcon::Warning,
                         "Gruppenavnet i feltet %d: under %s indeholder et komma.\n\nEt gruppenavn kan ikke "
                         "indeholde komma.",
                         g, kArtNavn[a]);
            return g + kGroupNameFirstField - 1;
        }
    for (int a = 0; a < 3; ++a)
        for (int g = 0; g <= 30; ++g) {
            // Leading blanks are dropped so that the prefix has the exact length GroupNamesDlgInit
            // cuts off. The prefix counts towards the 49 characters, leaving 44 for the name up to
            // group 9 and 43 from group 10.
            const char* t = s->Work[a][g];
            while (*t == ' ') ++t;
            std::snprintf(GroupNameTab[a][g], kGroupNameSize, " %i : %s", g, t);
        }
    // In a read-only copy the new names still apply in memory and are broadcast below, but neither
    // the file nor the export flag is written.
    if (!gSkemaLaast) {
        if (!SaveGroupNames())
            ShowMessage("Gruppenavne", "Gruppenavnene kunne ikke gemmes i ini\\group.ini.", UiIcon::Warning);
        if (gGroupNamesChanged) SkrivSettingText("flag", "exportergrupper", "1");
    }
    // Sent after the table is filled, so that windows reading it in response find the new names.
    BroadcastWndMsg(UM_GROUP_NAMES_CHANGED, 0, 0, nullptr);
    return 0;
}

// --- The selector's list --------------------------------------------------------------------

GroupListRect GroupListPlacement(int left, int top, int listWidth, int workLeft, int workRight, int workBottom)
{
    GroupListRect r{left + 1, top + 18, listWidth, 145};
    // The right edge is handled before the left, so a list wider than the work area starts at the
    // left edge and runs over on the right.
    if (r.left + r.width > workRight) r.left = workRight - r.width;
    if (r.left < workLeft) r.left = workLeft;
    // With top 500 and bottom 600 the list would span 518 to 663; moved up 164 it spans 354 to
    // 499, just above the selector. The upper edge of the work area is not considered.
    if (r.top + r.height > workBottom) r.top -= 164;
    return r;
}
