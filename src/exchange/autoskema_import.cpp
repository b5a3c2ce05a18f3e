/*
 * Takes the automatic timetabler's answer, data/as_imp.json, into the schedule as proposals. The
 * path runs from bytes to a bounds check, a JSON tree, a Svar with ids turned into record numbers,
 * and then the tables. The Svar is complete before the first table change, and creation runs under
 * a lock with a snapshot to fall back on, so a refused file or a failed creation leaves the
 * schedule as it was. ImpZoduRodiz drives the steps, tells the user the outcome, writes the log of
 * unplaced lessons and removes request and answer after success.
 */
#include "exchange/autoskema_import.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

#include "exchange/servercontact.h"
#include "kit/commands.h"
#include "kit/wndlist.h"
#include "platform/files.h"
#include "platform/frontend.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "store/services_shell.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/datalock.h"
#include "store/eventcreate.h"
#include "store/eventnumbers.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/recfields.h"
#include "store/snapshot.h"
#include "store/sort.h"
#include "store/tablehandles.h"
#include "store/avs.h"
#include "store/rolleforslag.h"

using nlohmann::json;

// OpretForslag creates its events through this pointer. Whatever is put here must return kOpretOk
// on success, since any other value makes json_behandl_input roll back the whole import.
ZoduRodizOpretFn gZoduRodizOpret = OpretSkemaBeg;

namespace {

// The message box shows just this general text; the exact place and reason go to the log.
const char kUgyldigTekst[] = "Importfilen indeholder ugyldige data. Kontakt KARV support for hjælp";
const char kUgyldigTitel[] = "Fejl i input-data!";

const Felt kAktiNavn{&gTabDef_akti, "Aktivitet"};
// Leads from an employment to the staff record whose initials the log of unplaced lessons prints.
const Felt kAnfoMeda{&gTabDef_anfo, "meda_id"};
const Felt kMedaInitialer{&gTabDef_meda, "Initialer"};
const Felt kSkfaKode{&gTabDef_skfa, "Skolefag"};
const Felt kSkfaNavn{&gTabDef_skfa, "Betegnelse"};

std::string AsImpSti() { return gDataSti + "data/as_imp.json"; }
std::string AsExpSti() { return gDataSti + "data/as_exp.json"; }

// --- Text -------------------------------------------------------------------------------------

// Unicode of the Windows-1252 bytes 0x80-0x9f (0: not assigned; kept as the control code).
const uint16_t k1252Hoej[32] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

// Decides how the answer is read: text that passes is parsed as it is, other text is taken as
// Windows-1252. Danish letters in Windows-1252 seldom pass by chance: in "læs" (6C E6 73) the E6
// announces three bytes, but 73 is no continuation byte.
bool GyldigUtf8(const std::string& s)
{
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const size_t n = s.size();
    for (size_t i = 0; i < n;) {
        const unsigned c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t len;
        uint32_t cp;
        // Leads C0 and C1 are left out because they could only spell characters below 0x80 in two
        // bytes, and leads above F4 because they would exceed U+10FFFF.
        if (c >= 0xC2 && c <= 0xDF) len = 2, cp = c & 0x1F;
        else if (c >= 0xE0 && c <= 0xEF) len = 3, cp = c & 0x0F;
        else if (c >= 0xF0 && c <= 0xF4) len = 4, cp = c & 0x07;
        else return false;
        // Must come before the loop below, which reads len - 1 bytes ahead.
        if (i + len > n) return false;
        for (size_t k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // Refuses longer spellings than needed, surrogate halves and values above U+10FFFF. E0 80
        // 80, for example, has the right shape but yields 0, which belongs in one byte. Two-byte
        // forms need no check, as a lead from C2 upwards gives at least 0x80.
        if ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        i += len;
    }
    return true;
}

// Three bytes are the longest form written, which is enough because the highest value in k1252Hoej
// is 0x2122. The euro sign, 0x20AC, becomes E2 82 AC. A code point above 0xFFFF would need a
// fourth branch.
void TilfoejUtf8(std::string* ud, uint32_t cp)
{
    if (cp < 0x80) {
        ud->push_back(char(cp));
    } else if (cp < 0x800) {
        ud->push_back(char(0xC0 | (cp >> 6)));
        ud->push_back(char(0x80 | (cp & 0x3F)));
    } else {
        ud->push_back(char(0xE0 | (cp >> 12)));
        ud->push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        ud->push_back(char(0x80 | (cp & 0x3F)));
    }
}

std::string Cp1252TilUtf8(const std::string& s)
{
    std::string ud;
    ud.reserve(s.size() + s.size() / 8);
    for (unsigned char c : s) {
        uint32_t cp = c;
        // An unassigned byte such as 0x81 keeps its own value as a control code; Utf8Til1252 turns
        // it back into the same byte.
        if (c >= 0x80 && c <= 0x9F && k1252Hoej[c - 0x80]) cp = k1252Hoej[c - 0x80];
        TilfoejUtf8(&ud, cp);
    }
    return ud;
}

// A UTF-8 string (as the parser keeps it) in Windows-1252.
std::string Utf8Til1252(const std::string& s)
{
    std::string ud;
    ud.reserve(s.size());
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    for (size_t i = 0; i < s.size();) {
        const unsigned c = p[i];
        uint32_t cp = c;
        size_t len = 1;
        if (c >= 0xF0) len = 4, cp = c & 0x07;
        else if (c >= 0xE0) len = 3, cp = c & 0x0F;
        else if (c >= 0xC0) len = 2, cp = c & 0x1F;
        // The bound on i + k keeps a sequence cut off at the end of the string from being read
        // past it.
        for (size_t k = 1; k < len && i + k < s.size(); ++k) cp = (cp << 6) | (p[i + k] & 0x3F);
        i += len;
        // These code points have the same number in both sets. From 0x80 to 0x9F that holds just
        // for the unassigned places: U+0081 passes, while U+0085 does not, because byte 0x85 means
        // U+2026.
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF) || (cp >= 0x80 && cp <= 0x9F && !k1252Hoej[cp - 0x80])) {
            ud.push_back(char(cp));
            continue;
        }
        // Stays '?' when the character has no place in Windows-1252. The zeros in the table cannot
        // match here, since code point 0 was handled above.
        char b = '?';
        for (int k = 0; k < 32; ++k)
            if (k1252Hoej[k] == cp) b = char(0x80 + k);
        ud.push_back(b);
    }
    return ud;
}

// The nesting, the length of every string and the size, read from the bytes before parsing;
// an empty text when they are within the bounds.
std::string TjekGraenser(const std::string& b)
{
    // The cast gives both sides the same signed type for the comparison.
    if (int64_t(b.size()) > kZoduRodizMaxBytes) return "filen er større end " + std::to_string(kZoduRodizMaxBytes) + " byte";
    // Counts open brackets only to bound the depth. Whether '[' is closed by ']' and not by '}' is
    // left to the parser.
    int dybde = 0;
    bool iTekst = false, escape = false;
    size_t tekstStart = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const char c = b[i];
        if (iTekst) {
            // The byte after a backslash is skipped, so an escaped quote does not end the string,
            // and in a pair of backslashes the second does not escape what follows.
            if (escape) escape = false;
            else if (c == '\\') escape = true;
            else if (c == '"') {
                iTekst = false;
                if (i - tekstStart > kZoduRodizMaxTekst)
                    return "en tekst ved byte " + std::to_string(tekstStart) + " er længere end " +
                           std::to_string(kZoduRodizMaxTekst) + " byte";
            }
            continue;
        }
        if (c == '"') {
            iTekst = true;
            tekstStart = i;
        } else if (c == '[' || c == '{') {
            if (++dybde > kZoduRodizMaxDybde)
                return "mere end " + std::to_string(kZoduRodizMaxDybde) + " niveauer ved byte " + std::to_string(i);
        } else if (c == ']' || c == '}') {
            --dybde;
        }
    }
    // A string that is never closed does not reach the check at the closing quote, so its length
    // is measured here.
    if (iTekst && b.size() - tekstStart > kZoduRodizMaxTekst)
        return "en tekst ved byte " + std::to_string(tekstStart) + " er længere end " +
               std::to_string(kZoduRodizMaxTekst) + " byte";
    return {};
}

// --- Reading the tree -------------------------------------------------------------------------

// A value's text for the log (Windows-1252, cut).
std::string VaerdiTekst(const json& v)
{
    // The replace handler keeps dump from throwing on bytes that are not UTF-8, so logging a value
    // cannot break off the import.
    std::string t = v.is_string() ? Utf8Til1252(v.get_ref<const std::string&>())
                                  : Utf8Til1252(v.dump(-1, ' ', false, json::error_handler_t::replace));
    // Cut after the conversion to one byte per character, so no character is split.
    if (t.size() > 200) t = t.substr(0, 200) + "...";
    return t;
}

void LogUkendt(const std::string& navn, const json& v)
{
    LogPrintf("** Fejl: json_behandl_input(): Ukendt (ubehandlet) værdi: %s = %s ", Utf8Til1252(navn).c_str(),
              VaerdiTekst(v).c_str());
}

// A whole number of 32 bits, not negative; false with the reason.
bool Tal32(const json& v, uint32_t* ud, std::string* grund)
{
    if (v.is_number_unsigned()) {
        const uint64_t u = v.get<uint64_t>();
        if (u > 0xFFFFFFFFull) return *grund = "tallet " + std::to_string(u) + " er større end 32 bit", false;
        *ud = uint32_t(u);
        return true;
    }
    if (v.is_number_integer()) return *grund = "tallet " + std::to_string(v.get<int64_t>()) + " er negativt", false;
    const double d = v.get<double>();
    if (!std::isfinite(d) || d != std::floor(d)) return *grund = "tallet " + VaerdiTekst(v) + " er ikke helt", false;
    if (d < 0) return *grund = "tallet " + VaerdiTekst(v) + " er negativt", false;
    // Needed before the cast, because converting a double outside the range of uint32_t is
    // undefined.
    if (d > 4294967295.0) return *grund = "tallet " + VaerdiTekst(v) + " er større end 32 bit", false;
    *ud = uint32_t(d);
    return true;
}

// Times are written as hour times 100 plus minute: 815 passes as 8 and 15, 860 fails on its 60
// minutes. 2400 is let through as the end of the day, though 2401 is not.
bool ErTid(uint32_t t) { return t == 2400 || (t / 100 < 24 && t % 100 < 60); }

uint32_t FindId(TabDef& def, TabData& data, uint32_t id)
{
    // Record numbers start at 1, so a table that is not loaded or has fewer than two records has
    // nothing to search and gives 0.
    if (!data.pbTab || data.wRecCnt < 2) return 0;
    uint8_t key[4];
    WrU32(key, id);
    return FindRecByKey(&def, &data, key, 0);
}

// A placed event as read: record numbers, its week table and its times.
struct PlaceretBeg {
    // Members absent from the answer keep these zeros; dato alone is required. aarIndeks counts
    // from gFoersteAar, and uge is the week within that year.
    uint8_t aarIndeks = 0, uge = 0, dag = 0, lektion = 0;
    uint32_t start = 0, slut = 0, risy = 0, skfa = 0;
    std::vector<uint32_t> akti, anfo, loka;
};

// Holds the whole answer before a table is touched, so an error in the last entry still refuses
// the file with nothing created.
struct Svar {
    std::vector<PlaceretBeg> beg;
    std::vector<IkkePlaceretPost> ikke;   // one per unplaced entry, in order
};

// Turns the tree into a Svar. A member of unknown name or type is in general logged and passed
// over, whereas a known number out of its range stops the reading with false. The error text must
// outlive the reader, which keeps just a pointer to it.
class Laeser {
public:
    explicit Laeser(std::string* fejl) : fejl_(fejl) {}

    bool Laes(const json& tree, Svar* s)
    {
        if (!tree.is_object()) return Fejl("as_imp.json", "dokumentet er ikke et objekt");
        // The arrays are noted here and read after the loop, so the result does not depend on
        // where skema_fundet stands among the members.
        const json* beg = nullptr;
        const json* ikke = nullptr;
        bool fundet = true;
        for (const auto& [navn, v] : tree.items()) {
            if (navn == "skema_fundet") {
                // true or "true" is yes, any other value no.
                fundet = (v.is_boolean() && v.get<bool>()) || (v.is_string() && v.get_ref<const std::string&>() == "true");
                if (!v.is_boolean() && !v.is_string()) LogUkendt(navn, v);
            } else if (navn == "skemabegivenheder" && v.is_array()) {
                beg = &v;
            } else if (navn == "ikke_placerede_planbegivenheder" && v.is_array()) {
                ikke = &v;
            } else if (navn == "fejlmeddelelser" && v.is_array()) {
                for (const json& m : v)
                    if (!m.is_string()) LogUkendt(navn, m);
            } else {
                LogUkendt(navn, v);
            }
        }
        // Without a found schedule the placed events are ignored, but the unplaced ones below are
        // still read. An answer with no skema_fundet counts as found.
        if (fundet && beg) {
            size_t i = 0;
            for (const json& e : *beg) {
                // The index also advances for entries that are skipped, so the place in an error
                // text matches the position in the file.
                sted_ = "skemabegivenheder[" + std::to_string(i++) + "]";
                if (!e.is_object()) {
                    LogUkendt("skemabegivenheder", e);
                    continue;
                }
                PlaceretBeg b;
                if (!LaesBeg(e, &b)) return false;
                s->beg.push_back(std::move(b));
            }
        }
        if (ikke) {
            size_t i = 0;
            for (const json& e : *ikke) {
                sted_ = "ikke_placerede_planbegivenheder[" + std::to_string(i++) + "]";
                if (!e.is_object()) {
                    LogUkendt("ikke_placerede_planbegivenheder", e);
                    continue;
                }
                IkkePlaceretPost p;
                if (!LaesIkke(e, &p)) return false;
                s->ikke.push_back(std::move(p));
            }
        }
        return true;
    }

private:
    std::string* fejl_;
    std::string sted_;

    // Returns false so that callers can pass it straight on. Inside an entry the text becomes, for
    // example, "skemabegivenheder[3].dato: mangler"; before the first entry sted_ is empty and the
    // member stands alone.
    bool Fejl(const std::string& medlem, const std::string& grund)
    {
        if (fejl_) *fejl_ = (sted_.empty() ? medlem : sted_ + "." + medlem) + ": " + grund;
        return false;
    }
    bool Tal(const std::string& medlem, const json& v, uint32_t* ud)
    {
        std::string grund;
        return Tal32(v, ud, &grund) || Fejl(medlem, grund);
    }
    // The ids of an array of numbers found in a table.
    bool Ider(const std::string& medlem, const json& v, TabDef& def, TabData& data, std::vector<uint32_t>* ud)
    {
        for (const json& e : v) {
            uint32_t id;
            if (!e.is_number()) {
                LogUkendt(medlem, e);
                continue;
            }
            // A number that does not fit refuses the whole file, while an element that is no
            // number was merely logged and skipped above.
            if (!Tal(medlem, e, &id)) return false;
            ud->push_back(FindId(def, data, id));
        }
        return true;
    }
    // The employments of an array of objects with anfo_id.
    bool Undervisere(const json& v, std::vector<uint32_t>* ud)
    {
        for (const json& e : v) {
            if (!e.is_object()) {
                LogUkendt("undervisere", e);
                continue;
            }
            for (const auto& [navn, x] : e.items()) {
                uint32_t id;
                if (navn != "anfo_id" || !x.is_number()) {
                    // meda_id is an expected companion of anfo_id and is passed over without a log
                    // line.
                    if (navn != "meda_id") LogUkendt(navn, x);
                    continue;
                }
                if (!Tal("undervisere.anfo_id", x, &id)) return false;
                ud->push_back(FindId(gTabDef_anfo, gTabData_anfo, id));
            }
        }
        return true;
    }

    // Members may come in any order, so the date is kept aside and turned into year index, week
    // and day once all are read.
    bool LaesBeg(const json& e, PlaceretBeg* b)
    {
        uint32_t dato = 0;
        bool harDato = false;
        for (const auto& [navn, v] : e.items()) {
            uint32_t t = 0;
            if (navn == "skemabeg_id" && v.is_number()) {
                continue;   // the request's id, not used
            }
            if (v.is_number() && (navn == "dato" || navn == "lektion" || navn == "start" || navn == "slut" ||
                                  navn == "risy_id" || navn == "skfa_id")) {
                if (!Tal(navn, v, &t)) return false;
                if (navn == "dato") {
                    dato = t;
                    harDato = true;
                } else if (navn == "lektion") {
                    // The limit also ensures that the value fits the uint8_t it is stored in.
                    if (t > 48) return Fejl(navn, "lektion " + std::to_string(t) + " er over 48");
                    b->lektion = uint8_t(t);
                } else if (navn == "start" || navn == "slut") {
                    if (!ErTid(t)) return Fejl(navn, std::to_string(t) + " er ikke et klokkeslæt (ttmm)");
                    (navn == "start" ? b->start : b->slut) = t;
                } else if (navn == "risy_id") {
                    b->risy = FindId(gTabDef_risy, gTabData_risy, t);
                } else if (navn == "skfa_id") {
                    b->skfa = FindId(gTabDef_skfa, gTabData_skfa, t);
                }
            } else if (navn == "akti" && v.is_array()) {
                if (!Ider(navn, v, gTabDef_akti, gTabData_akti, &b->akti)) return false;
            } else if (navn == "loka" && v.is_array()) {
                if (!Ider(navn, v, gTabDef_loka, gTabData_loka, &b->loka)) return false;
            } else if (navn == "undervisere" && v.is_array()) {
                if (!Undervisere(v, &b->anfo)) return false;
            } else {
                LogUkendt(navn, v);
            }
        }
        if (!harDato) return Fejl("dato", "mangler");
        uint32_t uge = 0;
        int dag = 0;
        // uge stays 0 for an invalid date, so the next check refuses that case together with a
        // failed week conversion.
        if (IsValidDate(dato)) DateToWeek(dato, &uge, &dag);
        if (!uge || dag < 1 || dag > 7) return Fejl("dato", std::to_string(dato) + " er ikke en gyldig dato");
        // The week's year is tested as well as the date, because an ISO week around New Year can
        // belong to the neighbouring year. The test against gFoersteAar must precede the
        // subtraction, which is unsigned and would wrap.
        if (dato < gFraDato || dato > gTilDato || WeekToColumn(uge) < 1 || uge / 100 < gFoersteAar ||
            uge / 100 - gFoersteAar >= uint32_t(gAntalAar))
            return Fejl("dato", std::to_string(dato) + " er uden for planlægningsperioden");
        // With gFoersteAar 2023, week 202437 gives year index 1 and week 37. OpretForslag puts the
        // same week number together again from these two.
        b->aarIndeks = uint8_t(uge / 100 - gFoersteAar);
        b->uge = uint8_t(uge % 100);
        b->dag = uint8_t(dag);
        return true;
    }

    // Unlike LaesBeg, this passes over unknown members without logging them. The record has room
    // for one week number and one lesson count, so a later element of uger overwrites an earlier
    // one.
    bool LaesIkke(const json& e, IkkePlaceretPost* p)
    {
        for (const auto& [navn, v] : e.items()) {
            uint32_t t = 0;
            if ((navn == "akti_id" || navn == "skfa_id") && v.is_number()) {
                if (!Tal(navn, v, &t)) return false;
                if (navn == "akti_id") p->akti.push_back(FindId(gTabDef_akti, gTabData_akti, t));
                else p->skfa = FindId(gTabDef_skfa, gTabData_skfa, t);
            } else if (navn == "undervisere" && v.is_array()) {
                if (!Undervisere(v, &p->anfo)) return false;
            } else if (navn == "uger" && v.is_array()) {
                for (const json& u : v) {
                    if (!u.is_object()) continue;
                    for (const auto& [n2, x] : u.items()) {
                        if ((n2 != "ugenr" && n2 != "lektioner") || !x.is_number()) continue;
                        if (!Tal("uger." + n2, x, &t)) return false;
                        (n2 == "ugenr" ? p->ugenr : p->lektioner) = t;
                    }
                }
            }
        }
        return true;
    }
};

// Appends one proposal; kOpretOk or the creation's failure.
int OpretForslag(const PlaceretBeg& b)
{
    AVS avs;
    avs.Ejer = uint8_t(gInsNr);
    avs.Antal_std_lektioner = 1.0f;
    avs.aarIndeks = b.aarIndeks;
    avs.uge = b.uge;
    avs.Dag = b.dag;
    avs.Lektion = b.lektion;
    avs.Starttid = b.start;
    avs.Sluttid = b.slut;
    avs.risyNr = b.risy;
    avs.skfaNr = b.skfa;
    avs.aktiTab = b.akti;
    for (uint32_t a : b.anfo) {
        avs.anfoTab.push_back(a);
        avs.skemarolTab.push_back(0);
        avs.minutTab.push_back(-1.0f);
        avs.beregnTab.push_back(0.0f);
        avs.hvorfraTab.push_back(0);
    }
    // The roles are found in a second pass because RolleForslag is given the whole event: all
    // employments must be in anfoTab before the first is judged, and the activities and subject
    // are set by then too.
    for (size_t i = 0; i < avs.anfoTab.size(); ++i) avs.skemarolTab[i] = RolleForslag('M', avs.anfoTab[i], &avs);
    for (uint32_t l : b.loka) {
        // The room is entered before its role is asked for, so RolleForslag sees it in the event.
        avs.lokaTab.push_back(l);
        avs.lokrolleTab.push_back(RolleForslag('L', l, &avs));
    }
    // A proposal is not in use, so it is not booked: its numbers are computed here for the
    // day it would take when approved.
    BeregnAVSTal(WeekDayToDate((gFoersteAar + b.aarIndeks) * 100u + b.uge, b.dag), &avs, 1.0f);
    return gZoduRodizOpret(avs, 0, b.aarIndeks, b.uge, 0x80, false, nullptr, 0.0, 0.0);
}

// The returned pointer belongs to buf and holds until buf is next changed. Two texts used in the
// same call therefore need two buffers, as b1 and b2 in SkrivIkkePlaceretLog. A record that is not
// found gives an empty text.
const char* TekstAf(const Tabel& t, uint32_t r, const Felt& f, std::string* buf)
{
    const uint8_t* rec = RecFra1(t, r);
    *buf = rec ? std::string(GetText(rec, f)) : std::string();
    return buf->c_str();
}

}  // namespace

std::string ZoduRodizLogSti() { return gDataSti + "log/ZoduRodizIkkePlaceret.log"; }

bool LaesZoduRodizTekst(const std::string& bytes, json* tree, std::string* fejl)
{
    // The bounds come first, so an oversized or too deeply nested text never reaches the parser.
    std::string grund = TjekGraenser(bytes);
    if (grund.empty()) {
        // Left empty when the bytes are already UTF-8, which the parse below takes as the sign to
        // use them directly without a copy.
        const std::string utf8 = GyldigUtf8(bytes) ? std::string() : Cp1252TilUtf8(bytes);
        try {
            *tree = json::parse(utf8.empty() ? bytes : utf8);
        } catch (const json::exception& e) {
            grund = std::string("ikke gyldig JSON: ") + e.what();
        }
    }
    if (grund.empty() && !tree->is_object()) grund = "dokumentet er ikke et objekt";
    if (!grund.empty()) {
        *tree = json();
        if (fejl) *fejl = "as_imp.json: " + grund;
        return false;
    }
    return true;
}

// Returns -1 when the answer is refused in reading, -2 when the snapshot or a creation fails, and
// otherwise the number of events counted. In both failures the tables are as before; ImpZoduRodiz
// chooses its message by the difference.
int json_behandl_input(const json& tree, int* antal, std::vector<IkkePlaceretPost>* liste, std::string* fejl)
{
    Svar s;
    if (antal) *antal = 0;
    if (liste) liste->clear();
    if (!Laeser(fejl).Laes(tree, &s)) return -1;

    int oprettet = 0;
    if (!s.beg.empty()) {
        // Taken before the snapshot and held until the last creation or the rollback, so both work
        // on the same state. It is released before the caller shows any message box.
        DataLock laas;
        TabelSnapshot foer;
        if (!foer.Ok()) {
            if (fejl) *fejl = "as_imp.json: der er ikke hukommelse nok";
            return -2;
        }
        for (size_t i = 0; i < s.beg.size(); ++i) {
            if (OpretForslag(s.beg[i]) != kOpretOk) {
                // One failure undoes the events already created in this run as well: the import is
                // all or nothing.
                foer.SaetTilbage();
                if (fejl) *fejl = "skemabegivenheder[" + std::to_string(i) + "]: kunne ikke oprettes";
                return -2;
            }
            // An event with both times 0 is created but not counted, so the result can be lower
            // than the number of new events.
            oprettet += (s.beg[i].start || s.beg[i].slut) ? 1 : 0;
        }
        LogPrintf("      %d skemabegivenheder er indlæst\n", oprettet);
    }

    std::vector<IkkePlaceretPost> poster;
    for (IkkePlaceretPost& p : s.ikke) {
        // Joins neighbouring entries with the same activities and subject into one post with a
        // count. Entries A, A, B, A give A twice, B once and A once, since only the latest post is
        // compared. Employments and lesson count are those of the first entry joined.
        if (!poster.empty() && poster.back().akti == p.akti && poster.back().skfa == p.skfa) {
            ++poster.back().antal;
            continue;
        }
        p.antal = 1;
        poster.push_back(std::move(p));
    }
    LogPrintf("      %d skemabegivenheder der ikke kunne placeres\n", int(poster.size()));
    // The number of joined posts, not of lessons; each post carries its own lesson count in antal.
    if (antal) *antal = int(poster.size());
    if (liste) *liste = std::move(poster);
    return oprettet;
}

// Starts the log afresh, so it must run before SkrivZoduRodizFejl, which appends to the same file.
// False when the file cannot be opened, written in full or closed.
bool SkrivIkkePlaceretLog(const std::vector<IkkePlaceretPost>& liste, int antal)
{
    CreateFolder(FolderOf(ZoduRodizLogSti()));
    FILE* f = OpenFile(ZoduRodizLogSti(), "wb");
    if (!f) return false;
    std::string t = "Planlagte skemabegivenheder, som ikke kunne placeres!\n\n";
    std::string b1, b2;
    // Bounded by the list as well as by antal, so too high a count cannot read past the end.
    for (int i = 0; i < antal && size_t(i) < liste.size(); ++i) {
        const IkkePlaceretPost& p = liste[size_t(i)];
        // Set once the line has a part, so that "; " stands between parts but not first when the
        // activity or subject is missing.
        bool foer = false;
        if (!p.akti.empty()) {
            t += "Aktivitet: ";
            for (size_t k = 0; k < p.akti.size(); ++k) t += (k ? ", " : "") + std::string(TekstAf(kAkti, p.akti[k], kAktiNavn, &b1));
            foer = true;
        }
        if (p.skfa) {
            if (foer) t += "; ";
            char linje[200];
            // A subject text too long for the buffer is cut here, not overrun.
            std::snprintf(linje, sizeof linje, "Skolefag: %s - %s", TekstAf(kSkfa, p.skfa, kSkfaKode, &b1),
                          TekstAf(kSkfa, p.skfa, kSkfaNavn, &b2));
            t += linje;
            foer = true;
        }
        if (!p.anfo.empty()) {
            if (foer) t += "; ";
            t += "Underviser: ";
            for (size_t k = 0; k < p.anfo.size(); ++k) {
                const uint8_t* a = RecFra1(kAnfo, p.anfo[k]);
                t += (k ? ", " : "") + std::string(TekstAf(kMeda, a ? GetU32(a, kAnfoMeda) : 0, kMedaInitialer, &b1));
            }
        }
        char slut[100];
        std::snprintf(slut, sizeof slut, ";  Antal ikke placerede: %d ud af %u.\n", p.antal, unsigned(p.lektioner));
        t += slut;
    }
    const bool ok = std::fwrite(t.data(), 1, t.size(), f) == t.size();
    // fclose stands first so that the file is closed even when the write fell short, and an error
    // in the final flush also counts.
    return std::fclose(f) == 0 && ok;
}

// True only when skema_fundet is plainly false or "false". This is narrower than the reader's
// test: another text, such as "nej", keeps the events out there but gives no error log here. A
// true result does not depend on there being messages.
bool SkrivZoduRodizFejl(const json& tree)
{
    bool falsk = false;
    const json* meddelelser = nullptr;
    if (tree.is_object()) {
        const auto s = tree.find("skema_fundet");
        if (s != tree.end())
            falsk = (s->is_boolean() && !s->get<bool>()) || (s->is_string() && s->get_ref<const std::string&>() == "false");
        const auto m = tree.find("fejlmeddelelser");
        if (m != tree.end() && m->is_array()) meddelelser = &*m;
    }
    if (!falsk) return false;
    CreateFolder(FolderOf(ZoduRodizLogSti()));
    FILE* f = OpenFile(ZoduRodizLogSti(), "ab");
    if (!f) return falsk;
    if (meddelelser && !meddelelser->empty()) {
        std::string t = "\nFejlmeddelelser!\n\n";
        for (const json& m : *meddelelser)
            if (m.is_string()) t += Utf8Til1252(m.get_ref<const std::string&>()) + "\n";
        std::fwrite(t.data(), 1, t.size(), f);
    }
    std::fclose(f);
    return falsk;
}

void ImpZoduRodiz()
{
    LogPrintf("   ImpZoduRodiz(): Starter import\n");
    // Removed at the start so that the log shown afterwards, which SkrivZoduRodizFejl may only
    // append to, holds nothing from an earlier import.
    RemoveFile(ZoduRodizLogSti());
    // Called on each way out, after failure too, so the status is reset and the windows are told
    // to rebuild.
    const auto slut = [] {
        ServerStatus(false, "");
        BroadcastWndMsg(UM_DATA_REBUILD, 0, 0, nullptr);
    };
    const std::string sti = AsImpSti();
    std::string bytes;
    const int64_t stoerrelse = FileSize(sti);
    // The size is known before reading, so a file over the limit is not loaded. It passes this
    // test and gets its own reason further down.
    if (stoerrelse < 0 || (stoerrelse <= kZoduRodizMaxBytes && !LaesWholeFile(sti, bytes))) {
        char tekst[600];
        std::snprintf(tekst, sizeof tekst, "Kunne ikke åbne importfilen %s.", sti.c_str());
        ShowMessage("Fejl ved filåbning!", tekst, UiIcon::Error);
        LogPrintf("   ImpZoduRodiz(): %s\n", tekst);
        slut();
        return;
    }
    json tree;
    std::string fejl;
    int antal = 0;
    std::vector<IkkePlaceretPost> liste;
    // Stays -1 when the file is too large or not valid JSON, which leads to the same message as
    // invalid data.
    int oprettet = -1;
    if (stoerrelse > kZoduRodizMaxBytes)
        fejl = "as_imp.json: filen er større end " + std::to_string(kZoduRodizMaxBytes) + " byte";
    else if (LaesZoduRodizTekst(bytes, &tree, &fejl))
        oprettet = json_behandl_input(tree, &antal, &liste, &fejl);
    if (oprettet < 0) {
        LogPrintf("** FEJL: %s\n", fejl.c_str());
        if (oprettet == -2) {
            ShowMessage("Fejl ved import!", "Skemabegivenhederne kunne ikke oprettes. Intet er indlæst.", UiIcon::Error);
        } else {
            ShowMessage(kUgyldigTitel, kUgyldigTekst, UiIcon::Error);
            LogPrintf("** FEJL: %s\n", kUgyldigTekst);
        }
        slut();
        return;
    }
    ShowMessage("Import afsluttet!", "Importfil er nu indlæst", UiIcon::Info);
    LogPrintf("   %s\n", "Importfil er nu indlæst");

    if (oprettet > 0) PostToTarget(UiTarget::Main, UM_SHOW_ZODURODIZ, 0, 0);

    const auto& shell = Services<ShellServices>();
    bool log = false;
    // Both writers are tried: an answer can have unplaced lessons and error messages at once, and
    // the order keeps the first text from being overwritten.
    if (antal > 0 && SkrivIkkePlaceretLog(liste, antal)) log = true;
    if (SkrivZoduRodizFejl(tree)) log = true;
    if (log) {
        if (shell.EnableMenuCommand) shell.EnableMenuCommand(IDM_AUTOSKE_LOG, true);
        if (shell.ShowLogFile) shell.ShowLogFile("Auto Skema import log!", "ZoduRodizIkkePlaceret.log");
    }
    // Reached only after a successful import. After a failure both files stay, so the import can
    // be tried again.
    RemoveFile(AsExpSti());
    RemoveFile(sti);
    if (shell.EnableMenuCommand) shell.EnableMenuCommand(IDM_IMPORT_ZODURODIZ, false);
    slut();
}

// The condition is tied to the answer file itself, so it turns false once ImpZoduRodiz has removed
// that file.
void RegisterZoduRodizImport()
{
    RegisterCommand(
        IDM_IMPORT_ZODURODIZ, [](int, intptr_t, UiWnd) { ImpZoduRodiz(); }, [] { return FileExists(AsImpSti()); });
}
