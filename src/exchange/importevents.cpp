// The event and posting sections of the server import file: events described by tag lines
// (skemabeg, extprogske, forandringske, andretskema with its report) and the postings
// (minusakti, timoak, forandringtim, udplatim, hontim, primotal).
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "exchange/importsektioner.h"
#include "platform/files.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/eventcreate.h"
#include "store/eventrows.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/postings.h"
#include "store/recfields.h"
#include "store/reorg.h"
#include "store/tabdata.h"
#include "store/tablehandles.h"
#include "store/avs.h"
#include "timetable/ringetider.h"
#include "store/tabchanges.h"

namespace {

// The longest value an event section reads; a line with a longer one is not read.
constexpr size_t kVaerdiMaks = 511;

// Such a line ends the section being read. The section readers return it instead of using it,
// since it already belongs to the next section.
bool ErSektionsLinje(const std::string& l) { return !l.empty() && (l[0] == '@' || l[0] == '#'); }

std::string Trim(const std::string& s)
{
    // Control characters and tabs go along with blanks. The cast to uint8_t matters for bytes
    // above 127, as in Danish letters, which a signed char would make negative and so cut away. A
    // text of blanks alone gives an empty string.
    size_t a = 0, b = s.size();
    while (a < b && uint8_t(s[a]) <= 32) ++a;
    while (b > a && uint8_t(s[b - 1]) <= 32) --b;
    return s.substr(a, b - a);
}

// A bad line of a section: logged with its place, not read.
void LogLinje(ImportLaeser& laeser, const std::string& navn, const std::string& linje, const char* hvad)
{
    // The section and the reason together are what LogFejlLinje is asked about; when it says no,
    // nothing is written. At most 80 bytes of the line are quoted.
    if (!laeser.LogFejlLinje(navn + ": " + hvad)) return;
    laeser.LogSted();
    std::fprintf(laeser.Log(), "Linjen i afsnittet %s er ikke læst (%s): %.80s\n", navn.c_str(), hvad, linje.c_str());
}

// Times are written as hhmm numbers: 1259 and 2400 pass, while 1260 fails on its minutes and 2401
// on the upper bound.
bool ErTid(int64_t hhmm) { return hhmm >= 0 && hhmm <= 2400 && hhmm % 100 < 60; }

// The comparison is made in 64 bits before the value is narrowed, so a negative or oversized
// number cannot wrap round to a valid date.
bool IPerioden(int64_t dato) { return dato >= int64_t(gFraDato) && dato <= int64_t(gTilDato) && IsValidDate(uint32_t(dato)); }

// ---- the event description of a section ---------------------------------------------------

// How a section resolves what its tag lines name.
struct BegRegler {
    bool springNul;          // values beginning with '0' are skipped
    bool pladsholder;        // an activity or subject not found is the placeholder (else none)
    bool mestBrugteRisy;     // a bell system not found is the most used one (else none)
    bool bem;                // B lines make the remark (else it stays empty)
    bool x;                  // X lines set the status of the events made next
    bool aendret;            // event values carry the changed-by text and the change time
};
// The four event sections share one parser and differ in these switches, given in the order of the
// fields above. An activity not found becomes record 0 under kSkemabeg and the placeholder under
// the other three. X lines count under kSkemabeg and kForandringske.
constexpr BegRegler kSkemabeg{true, false, false, true, true, true};
constexpr BegRegler kExtprogske{false, true, true, false, false, false};
constexpr BegRegler kForandringske{true, true, true, true, true, true};
constexpr BegRegler kAndretskema{true, true, true, true, false, true};

// One event of an event line.
struct BegVaerdi {
    // The fields stand in the order of the comma-separated values in the file, from the id to the
    // change time. The last two are filled when the section's rules have aendret set.
    uint32_t id = 0;
    uint32_t start = 0, slut = 0;
    uint8_t lektion = 0;
    float stdLektioner = 0.0f;
    double opdtid = 0.0;
    std::string aendretAf;
    double aendretTid = 0.0;
};

// The description a section keeps: tag lines change parts of it, event lines make events.
class BegBeskrivelse {
public:
    explicit BegBeskrivelse(const BegRegler& regler) : regler_(regler) {}

    AVS avs;
    uint32_t dato = 0;
    bool iPeriode = false;
    uint8_t aarIndeks = 0, uge = 0;
    uint32_t status = 0x60;

    // A tag line (A, B, D, F, L, M, R, U, X); false for any other line.
    bool Tag(const std::string& l)
    {
        if (l.empty()) return false;
        const char tag = l[0];
        if (!std::strchr("ABDFLMRUX", tag)) return false;
        // Clearing comes before the length test below, so a tag line replaces its group instead of
        // adding to it, and a bare letter such as "A" leaves the group cleared. D and X are not in
        // this switch: a bare "D" keeps the date and a bare "X" keeps the status.
        switch (tag) {
        case 'A': ClearAVSKind('K', &avs); break;
        case 'B': ClearAVSKind('-', &avs); break;
        case 'L': ClearAVSKind('L', &avs); break;
        case 'M': ClearAVSKind('M', &avs); break;
        case 'R': ClearAVSKind('R', &avs); break;
        case 'U': ClearAVSKind('U', &avs); break;
        case 'F': avs.Ejer = 0; break;
        default: break;
        }
        if (l.size() < 2) return true;
        const std::vector<std::string> v = ImportVaerdier(l.substr(1), ";");
        switch (tag) {
        case 'A':
            // An activity that is not found still takes a place in the list, as the placeholder or
            // as 0 depending on the rules. Empty values, and skipped ones beginning with '0', take
            // none.
            for (const std::string& s : v)
                if (!Tom(s) && !Spring(s)) avs.aktiTab.push_back(Find(gTabDef_akti, gTabData_akti, s, regler_.pladsholder));
            break;
        case 'B':
            if (regler_.bem && !v.empty()) avs.bemNr = TilfoejBem(v[0].c_str());
            break;
        case 'D': SaetDato(v.empty() ? 0 : ImportHeltal(v[0])); break;
        case 'F': {
            const int64_t ejer = v.empty() ? 0 : ImportHeltal(v[0]);
            // An owner that does not fit a byte becomes 0 instead of being cut down to some other
            // installation's number.
            avs.Ejer = ejer >= 0 && ejer <= 255 ? uint8_t(ejer) : 0;
            break;
        }
        case 'L':
            for (const std::string& s : v) {
                if (Tom(s) || Spring(s)) continue;
                // A value is "room" or "room,role". The two lists are read by the same index, so a
                // role is pushed for every room, 0 when none is given. The value is known not to
                // be blank here, so e[0] exists.
                const std::vector<std::string> e = ImportVaerdier(s, ",");
                avs.lokaTab.push_back(Find(gTabDef_loka, gTabData_loka, e[0], true));
                avs.lokrolleTab.push_back(e.size() > 1 ? FindImportId(&gTabDef_lokrolle, &gTabData_lokrolle, Trim(e[1])) : 0);
            }
            break;
        case 'M':
            for (const std::string& s : v) {
                if (Tom(s) || Spring(s)) continue;
                // A value is "employment,role,minutes" with the last two optional. All five lists
                // must grow together, since entry i of each describes the same employment.
                const std::vector<std::string> e = ImportVaerdier(s, ",");
                avs.anfoTab.push_back(Find(gTabDef_anfo, gTabData_anfo, e[0], true));
                avs.skemarolTab.push_back(e.size() > 1 ? FindImportId(&gTabDef_skemarol, &gTabData_skemarol, Trim(e[1])) : 0);
                const std::string minut = e.size() > 2 ? Trim(e[2]) : "";
                // -1 keeps a missing number of minutes apart from a given 0.
                avs.minutTab.push_back(minut.empty() ? -1.0f : float(ImportTalAf(minut)));
                avs.beregnTab.push_back(0.0f);
                avs.hvorfraTab.push_back(0);
            }
            break;
        case 'R':
            if (!v.empty() && !Tom(v[0]) && !Spring(v[0])) {
                avs.risyNr = FindImportId(&gTabDef_risy, &gTabData_risy, Trim(v[0]));
                if (!avs.risyNr && regler_.mestBrugteRisy) avs.risyNr = MestBrugteRisy();
            }
            break;
        case 'U':
            if (!v.empty() && !Tom(v[0]) && !Spring(v[0])) avs.skfaNr = Find(gTabDef_skfa, gTabData_skfa, v[0], regler_.pladsholder);
            break;
        case 'X':
            // "X1" gives 0x40 and "X0" gives 0x60. The status then holds for the following event
            // lines until another X line changes it.
            if (regler_.x) status = !v.empty() && ImportHeltal(v[0]) != 0 ? 0x40 : 0x60;
            break;
        default: break;
        }
        return true;
    }

    // The event values of an event line (each ';' value one event); false when one of them
    // holds an impossible time or lesson.
    bool Vaerdier(const std::string& l, std::vector<BegVaerdi>* ud) const
    {
        ud->clear();
        if (l.size() < 2) return true;
        for (const std::string& s : ImportVaerdier(l.substr(1), ";")) {
            const std::vector<std::string> e = ImportVaerdier(s, ",");
            // Values missing at the end count as 0, so "123,800,845,1" is a whole event: id 123,
            // from 0800 to 0845, lesson 1, with no standard lessons and no update time.
            auto tal = [&](size_t i) { return i < e.size() ? ImportHeltal(e[i]) : 0; };
            BegVaerdi b;
            const int64_t id = tal(0), start = tal(1), slut = tal(2), lektion = tal(3);
            // The ranges are tested on the 64-bit numbers, before the casts below could cut them
            // down. One bad value gives up the whole line; ud may then hold the events before it,
            // which LaesBegAfsnit does not use.
            if (id < 0 || id > 0xFFFFFFFFll || !ErTid(start) || !ErTid(slut) || lektion < 0 || lektion > 48) return false;
            b.id = uint32_t(id);
            b.start = uint32_t(start);
            b.slut = uint32_t(slut);
            b.lektion = uint8_t(lektion);
            b.stdLektioner = e.size() > 4 ? float(ImportTalAf(e[4])) : 0.0f;
            b.opdtid = e.size() > 5 ? ImportTalAf(e[5]) : 0.0;
            if (regler_.aendret) {
                if (e.size() > 6) b.aendretAf = Trim(e[6]);
                b.aendretTid = e.size() > 7 ? ImportTalAf(e[7]) : 0.0;
            }
            // Infinity and NaN are refused here, so they do not get as far as the event rows.
            if (!std::isfinite(b.stdLektioner) || !std::isfinite(b.opdtid) || !std::isfinite(b.aendretTid)) return false;
            ud->push_back(b);
        }
        return true;
    }

    // The event's own values into the description.
    void Saet(const BegVaerdi& b)
    {
        // Must run before Opret, which takes these four from avs, while the id and the change
        // details go to it as arguments of their own.
        avs.Starttid = b.start;
        avs.Sluttid = b.slut;
        avs.Lektion = b.lektion;
        avs.Antal_std_lektioner = b.stdLektioner;
    }

    // One of its activities, rooms or employments belongs to this installation.
    bool RoererEgetObjekt() const
    {
        // Record 0, which stands for a reference not found, and numbers past the table are passed
        // over. A description whose references all failed to resolve therefore does not count as
        // this installation's.
        auto eget = [](const std::vector<uint32_t>& recs, TabDef& def, TabData& data) {
            for (uint32_t r : recs) {
                if (r == 0 || r >= data.wRecCnt || !data.pbTab) continue;
                const uint8_t st = GetRecStatus(&data, r, &def);
                if (st == kStatusOwn || st == kStatusOwn + 200) return true;
            }
            return false;
        };
        return eget(avs.aktiTab, gTabDef_akti, gTabData_akti) || eget(avs.lokaTab, gTabDef_loka, gTabData_loka) ||
               eget(avs.anfoTab, gTabDef_anfo, gTabData_anfo);
    }

    int Opret(const BegVaerdi& b, uint32_t st, bool tally) const
    {
        // Sections without changed-by values pass a null name and the time 0.0. The week comes
        // from the last D line, so callers test iPeriode or UgeTab first.
        return OpretSkemaBeg(avs, b.id, aarIndeks, uge, st, tally, regler_.aendret ? b.aendretAf.c_str() : nullptr,
                             b.opdtid, regler_.aendret ? b.aendretTid : 0.0);
    }

    // The test is needed because a date outside the period leaves aarIndeks and uge as the former
    // date set them; without it the wrong week's table would be returned.
    TabData* UgeTab() const { return iPeriode ? SkemabegUgeTabFor(aarIndeks, uge) : nullptr; }

private:
    static bool Tom(const std::string& s) { return Trim(s).empty(); }
    // Callers test Tom first, so there is a first character to look at. A value such as "0" or
    // "0123" is skipped when the section's rules say so.
    bool Spring(const std::string& s) const { return regler_.springNul && Trim(s)[0] == '0'; }

    static uint32_t Find(TabDef& def, TabData& data, const std::string& id, bool pladsholder)
    {
        const uint32_t r = FindImportId(&def, &data, Trim(id));
        return r || !pladsholder ? r : EnsurePlaceholderRec(&data, &def);
    }

    uint32_t MestBrugteRisy()
    {
        // Worked out when an R line first needs it and then kept for the rest of the section, so
        // many unknown bell systems cost one search.
        if (!mestBrugteFundet_) {
            FindMestBrugteRingetid();
            mestBrugte_ = gMestBrugteRisy;
            mestBrugteFundet_ = true;
        }
        return mestBrugte_;
    }

    void SaetDato(int64_t d)
    {
        // A date outside the period clears iPeriode, and the event lines after it are then passed
        // over until a usable D line comes.
        dato = d >= 0 && d <= 0xFFFFFFFFll ? uint32_t(d) : 0;
        iPeriode = IPerioden(d);
        if (!iPeriode) return;
        uint32_t aaruge = 0;
        int dag = 0;
        DateToWeek(dato, &aaruge, &dag);
        // The week number is yyyyww: 202415 with a first year of 2023 gives year index 1 and week
        // 15. The ISO-style week year can differ from the date's own year near New Year, so the
        // index is checked although the date itself lies in the period.
        const int64_t indeks = int64_t(aaruge / 100) - int64_t(gFoersteAar);
        if (aaruge == 0 || indeks < 0 || indeks >= kMaxPeriodeAar) {
            iPeriode = false;
            return;
        }
        aarIndeks = uint8_t(indeks);
        uge = uint8_t(aaruge % 100);
        avs.aarIndeks = aarIndeks;
        avs.uge = uge;
        avs.Dag = uint8_t(dag);
    }

    // Held by reference, so the rules must outlive the description; the section readers pass the
    // constants above.
    const BegRegler& regler_;
    bool mestBrugteFundet_ = false;
    uint32_t mestBrugte_ = 0;
};

// A line with a value longer than an event section reads.
bool ForLangVaerdi(const std::string& l)
{
    // Measured between semicolons, so a long line of short values passes. A piece of 511 bytes is
    // accepted and one of 512 is not; the tag letter counts as part of the first piece.
    size_t start = 0;
    for (;;) {
        const size_t slut = l.find(';', start);
        if ((slut == std::string::npos ? l.size() : slut) - start > kVaerdiMaks) return true;
        if (slut == std::string::npos) return false;
        start = slut + 1;
    }
}

// Reads an event section: tag lines into the description, event lines (T, '+', '-') to linje
// with their values; other lines are passed over. linje returns false to end the section with
// "!FEJL".
template <class F>
std::string LaesBegAfsnit(ImportLaeser& laeser, const std::string& navn, BegBeskrivelse& b, F linje)
{
    std::string l;
    std::vector<BegVaerdi> vaerdier;
    while (laeser.Naeste(l)) {
        // Gives back the next section's line, an empty string at the end of the file's lines, or
        // "!FEJL" when linje refuses.
        if (ErSektionsLinje(l)) return l;
        if (l.empty()) continue;
        if (ForLangVaerdi(l)) {
            LogLinje(laeser, navn, l, "en værdi er længere end 511 tegn");
            continue;
        }
        // Tag is called for its effect as well as its answer: a tag line is taken into the
        // description here and needs nothing more. What remains must begin with T, '+' or '-'; the
        // section decides which of them it uses.
        if (b.Tag(l) || !std::strchr("T+-", l[0])) continue;
        if (!b.Vaerdier(l, &vaerdier)) {
            LogLinje(laeser, navn, l, "ugyldig tid eller lektion");
            continue;
        }
        if (!linje(l[0], vaerdier)) return "!FEJL";
    }
    return "";
}

// Frees the rows of the first chain in use whose head carries the id, in the week table: every
// row of the chain that carries the id gets status 0.
void SletBegivenhedMedId(TabData* uge, uint32_t id)
{
    SkeRec s;
    for (uint32_t r = 1; LaesSkeRow(uge, r, &s); ++r) {
        // A chain is a run of neighbouring rows whose Forste is the row number of the head: head 5
        // with rows 5, 6 and 7 has Forste 5 in all three. A row that is not a head, or is not in
        // use, cannot start a match.
        if (s.Forste != r || !(s.Status & kSyncIBrug) || s.id != id) continue;
        for (uint32_t i = r; LaesSkeRow(uge, i, &s) && s.Forste == r; ++i)
            if (s.id == id) {
                s.Status = 0;
                SkrivSkeRow(uge, i, s);
            }
        // Stops after one chain. The inner loop has also overwritten s.
        return;
    }
}

// ---- the report of own events changed by others ---------------------------------------------

constexpr int64_t kAndretLogMaks = 1024000;

std::string Fmt(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string Fmt(const char* fmt, ...)
{
    char buf[512];
    va_list ap;
    va_start(ap, fmt);
    // vsnprintf returns the length the text would have had, which may exceed the buffer; the
    // smaller of that and 511 is what was really written.
    const int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    return n < 0 ? std::string() : std::string(buf, std::min<size_t>(size_t(n), sizeof buf - 1));
}

std::string Initialer(uint32_t anfo)
{
    static const Felt fMeda{&gTabDef_anfo, "meda_id"}, fIni{&gTabDef_meda, "Initialer"};
    // Goes from the employment to its person and then to the initials. A missing record at either
    // step gives "Ingen", the word AndretRaekker compares with.
    const uint8_t* a = RecFra1(kAnfo, anfo);
    const uint8_t* m = a ? RecFra1(kMeda, GetU32(a, fMeda)) : nullptr;
    return m ? std::string(GetText(m, fIni)) : "Ingen";
}

std::string Lokalenr(uint32_t loka)
{
    static const Felt fNr{&gTabDef_loka, "Lokalenr"};
    const uint8_t* l = RecFra1(kLoka, loka);
    return l ? std::string(GetText(l, fNr)) : "Intet";
}

// The report's lines of one replaced event.
std::string AndretRaekker(const AVS& gammel, uint32_t gammelDato, const BegBeskrivelse& ny, const BegVaerdi& b)
{
    // The widths are passed as arguments and must match the heading in LaesAndretSkemaAfsnit. A
    // lesson takes 4 places and 6 blanks, which make up the heading's 10.
    std::string s = Fmt("%-*s%-*u%*u%*s%-*u%*u%*s", 12, b.aendretAf.c_str(), 10, unsigned(gammelDato), 4,
                        unsigned(gammel.Lektion), 6, " ", 10, unsigned(ny.dato), 4, unsigned(b.lektion), 6, " ");
    // The longest of the four lists sets the number of lines. The loop runs at least once, so an
    // event with no people or rooms still gets its line with the change time.
    const size_t n = std::max({gammel.anfoTab.size(), ny.avs.anfoTab.size(), gammel.lokaTab.size(), ny.avs.lokaTab.size()});
    auto navn = [](const std::vector<uint32_t>& v, size_t i, std::string (*f)(uint32_t), const char* mangler) {
        return i < v.size() ? f(v[i]) : std::string(mangler);
    };
    for (size_t i = 0; i < std::max<size_t>(n, 1); ++i) {
        std::string gm = navn(gammel.anfoTab, i, Initialer, "Ingen"), nm = navn(ny.avs.anfoTab, i, Initialer, "Ingen");
        std::string gl = navn(gammel.lokaTab, i, Lokalenr, "Intet"), nl = navn(ny.avs.lokaTab, i, Lokalenr, "Intet");
        // When neither side has an entry, both cells are left blank. When one side has, the word
        // stays, so that "AB" against "Ingen" shows an employment that was taken off.
        if (gm == "Ingen" && nm == "Ingen") gm = nm = "";
        if (gl == "Intet" && nl == "Intet") gl = nl = "";
        if (i == 0) {
            const double t = b.aendretTid;
            // The change time is a number of the form yyyymmddhhmmss. 20240315143025 divided by
            // 1000000 gives the date 20240315; the remainder 143025 divided by 100 gives 1430, and
            // the seconds are dropped.
            const unsigned dato = unsigned(t / 1000000.0);
            const unsigned tid = unsigned(std::fmod(t, 1000000.0) / 100.0);
            s += Fmt("%-*s%-*s%-*s%-*s%u %u", 12, gm.c_str(), 12, nm.c_str(), 14, gl.c_str(), 14, nl.c_str(), dato, tid);
        } else {
            s += "\n";
            s += Fmt("\t\t\t\t\t\t    %-*s%-*s%-*s%-*s", 12, gm.c_str(), 12, nm.c_str(), 14, gl.c_str(), 14, nl.c_str());
        }
    }
    return s + "\n";
}

// The first row in use that carries the id, in the week columns of the period in order.
bool FindRaekkeMedId(uint32_t id, int* kol, SkeRec* fundet)
{
    // The row found need not be the head of its chain; the caller goes on from its Forste. A week
    // without a table in memory is passed over.
    for (int k = 1; k <= gAntalUger; ++k) {
        const TabData* uge = SkemabegUgeTabForKolonne(k);
        if (!uge || !uge->pbTab) continue;
        SkeRec s;
        for (uint32_t r = 1; LaesSkeRow(uge, r, &s); ++r)
            if ((s.Status & kSyncIBrug) && s.id == id) {
                *kol = k;
                *fundet = s;
                return true;
            }
    }
    return false;
}

// ---- postings -------------------------------------------------------------------------------

// A posting section's reference: a value beginning with '0' (or none) is no record.
uint32_t PostReference(TabDef& def, TabData& data, const std::string& v)
{
    // Unlike the event sections, a posting section never makes a placeholder here: what is not
    // found becomes 0, and the caller decides whether a posting may go without it.
    const std::string s = Trim(v);
    if (s.empty() || s[0] == '0') return 0;
    return FindImportId(&def, &data, s);
}

// The number of a posting value, bounded to 32 bits (0 outside).
int32_t Tal32(const std::string& s)
{
    const int64_t v = ImportHeltal(s);
    // ImportHeltal gives the outermost 64-bit values on overflow, so a number far too long also
    // falls outside and becomes 0 instead of wrapping.
    return v >= INT32_MIN && v <= INT32_MAX ? int32_t(v) : 0;
}

uint32_t Dato(const std::string& s)
{
    // The range is tested before the cast, so a longer number cannot be cut down to something that
    // looks like a date. 0 stands for no usable date.
    const int64_t v = ImportHeltal(s);
    return v > 0 && v <= 0xFFFFFFFFll && IsValidDate(uint32_t(v)) ? uint32_t(v) : 0;
}

// Reads the lines of a posting section up to the next section line.
template <class F>
std::string HverLinje(ImportLaeser& laeser, F f)
{
    std::string l;
    while (laeser.Naeste(l)) {
        if (ErSektionsLinje(l)) return l;
        // Empty lines are held back because the callbacks read l[0] and take the rest with
        // substr(1).
        if (!l.empty()) f(l);
    }
    return "";
}

// Empties a table: every record zeroed, the count 0.
void Toem(TabData* data, size_t recSize)
{
    MarkWeekTabsChanged();
    // Clears the whole allocation and not just the counted rows, so no old bytes lie beyond the
    // count when rows are added again. The memory itself is kept.
    if (data->pbTab && data->AllocAntal) std::memset(data->pbTab, 0, size_t(data->AllocAntal) * recSize);
    data->wRecCnt = 0;
    data->FoersteLedig = 0;
    data->SortAntal = 0;
    std::memset(data->KatAntal, 0, sizeof data->KatAntal);
}

}  // namespace

std::vector<std::string> ImportVaerdier(const std::string& linje, const char* skilletegn)
{
    // Any character of skilletegn separates. Empty values are kept so that positions hold: "a,,b"
    // gives three values and "a," gives two, the last one empty. An empty text gives no values at
    // all, so callers test the size before they index.
    std::vector<std::string> v;
    if (linje.empty()) return v;
    size_t start = 0;
    for (;;) {
        const size_t slut = linje.find_first_of(skilletegn, start);
        v.push_back(linje.substr(start, slut == std::string::npos ? std::string::npos : slut - start));
        if (slut == std::string::npos) return v;
        start = slut + 1;
    }
}

int64_t ImportHeltal(const std::string& s)
{
    const char* p = s.c_str();
    while (*p == ' ' || *p == '\t') ++p;
    if (*p == '+') ++p;
    errno = 0;
    // Reading stops at the first character that is not a digit, so "12abc" gives 12 and a text
    // without digits gives 0. An overflow becomes the nearest 64-bit limit, which the callers'
    // range tests then refuse.
    const long long v = std::strtoll(p, nullptr, 10);
    return errno == ERANGE ? (v < 0 ? INT64_MIN : INT64_MAX) : v;
}

std::string LaesSkemaBegAfsnit(ImportLaeser& laeser, const std::string& navn, char, ImportStatus*)
{
    BegBeskrivelse b(kSkemabeg);
    return LaesBegAfsnit(laeser, navn, b, [&](char tag, const std::vector<BegVaerdi>& vaerdier) {
        if (tag != 'T' || !b.iPeriode) return true;
        for (const BegVaerdi& v : vaerdier) {
            b.Saet(v);
            // An event is wanted when this installation owns it or when it uses one of its
            // activities, rooms or employments. Saet has no part in this test, but must come
            // before Opret.
            if (b.avs.Ejer != uint8_t(gInsNr) && !b.RoererEgetObjekt()) continue;
            // A failed creation ends the section with "!FEJL" here; the other event sections do
            // not look at the result.
            if (b.Opret(v, b.status, false) != kOpretOk) return false;
        }
        return true;
    });
}

std::string LaesExtprogskeAfsnit(ImportLaeser& laeser, const std::string& navn, char, ImportStatus*)
{
    BegBeskrivelse b(kExtprogske);
    return LaesBegAfsnit(laeser, navn, b, [&](char tag, const std::vector<BegVaerdi>& vaerdier) {
        if (tag != '+' || !b.iPeriode) return true;
        // The owner is set to this installation whatever an F line said. This is also the one
        // section that passes true for tally, with a fixed status of 0x40.
        b.avs.Ejer = uint8_t(gInsNr);
        if (!b.RoererEgetObjekt()) return true;
        for (const BegVaerdi& v : vaerdier) {
            b.Saet(v);
            b.Opret(v, 0x40, true);
        }
        return true;
    });
}

std::string LaesForandringskeAfsnit(ImportLaeser& laeser, const std::string& navn, char, ImportStatus*)
{
    BegBeskrivelse b(kForandringske);
    return LaesBegAfsnit(laeser, navn, b, [&](char tag, const std::vector<BegVaerdi>& vaerdier) {
        TabData* uge = b.UgeTab();
        // Events owned by this installation are left alone, as the section carries changes made by
        // others. UgeTab is null for a date outside the period, so that case ends here too.
        if ((tag != '+' && tag != '-') || !uge || b.avs.Ejer == uint8_t(gInsNr)) return true;
        for (const BegVaerdi& v : vaerdier) {
            // The old rows go first for both signs, so '+' with a known id replaces the event. One
            // that no longer touches anything of this installation is removed and not made again.
            SletBegivenhedMedId(uge, v.id);
            if (tag == '-' || !b.RoererEgetObjekt()) continue;
            b.Saet(v);
            b.Opret(v, b.status, false);
        }
        return true;
    });
}

std::string LaesAndretSkemaAfsnit(ImportLaeser& laeser, const std::string& navn, char, ImportStatus*)
{
    // Set even when no event in the section matches; the driver shows the report's log after the
    // import when this is true.
    gAndretSkemaLaest = true;
    std::string rapport = "Ændrede skemabegivenheder!\n\n";
    rapport += Fmt("%-*s%-*s%-*s%-*s%-*s%-*s%-*s%-*s%-*s%s", 12, "Ændret af", 10, "Fra", 10, "Lektion", 10, "Til", 10,
                   "Lektion", 12, "Fra Meda", 12, "Til Meda", 14, "Fra lokale", 14, "Til lokale", "Ændret tid\n");
    BegBeskrivelse b(kAndretskema);
    const std::string slut = LaesBegAfsnit(laeser, navn, b, [&](char tag, const std::vector<BegVaerdi>& vaerdier) {
        if (tag != 'T' || !b.iPeriode) return true;
        for (const BegVaerdi& v : vaerdier) {
            int kol = 0;
            SkeRec fundet;
            // An id that is not found in the period's weeks is skipped: this section changes known
            // events and adds none.
            if (!FindRaekkeMedId(v.id, &kol, &fundet)) continue;
            const int aarIndeks = ColumnYearIndex(kol), ugeNr = ColumnWeekNo(kol);
            AVS gammel;
            // The old event must be read, and its report lines made, before its rows are freed
            // below. If it cannot be read, it stays as it is.
            if (!HentAVS(&gammel, aarIndeks, ugeNr, fundet.Forste, 0)) continue;
            b.Saet(v);
            rapport += AndretRaekker(gammel, WeekDayToDate(ColumnToWeek(kol), fundet.Dag), b, v);
            TabData* uge = SkemabegUgeTabForKolonne(kol);
            SkeRec s;
            // Walks the chain from its head and frees the rows with this id. Rows of the same
            // chain with another id stay.
            for (uint32_t r = fundet.Forste; LaesSkeRow(uge, r, &s) && s.Forste == fundet.Forste; ++r)
                if (s.id == v.id) {
                    s.Status = 0;
                    SkrivSkeRow(uge, r, s);
                }
            const uint8_t ejer = b.avs.Ejer;
            // The new event keeps the old one's owner and status, the latter with 0x1000 added.
            // fundet is a copy taken before the rows were freed, so its status is still the old
            // one. The description's own owner is put back afterwards, because the same F line
            // also covers the events that follow.
            b.avs.Ejer = fundet.Ejer;
            b.Opret(v, fundet.Status | 0x1000, false);
            b.avs.Ejer = ejer;
        }
        return true;
    });
    rapport += "\n" + std::string(78, '*') + "\n";
    // The report of what the import changed is written once the import is committed, before
    // the earlier reports (the newest 1,024,000 bytes of them).
    VedImportCommit([rapport] {
        // Works on its own copy of the report, since it may run after this function has returned.
        // The limit applies to the earlier text, whose end holds the oldest reports; the new
        // report comes on top of it uncut.
        const std::string sti = gDataSti + "log/AndretSkema.log";
        std::string gammelt;
        if (LaesWholeFile(sti, gammelt) && int64_t(gammelt.size()) > kAndretLogMaks)
            gammelt.resize(size_t(kAndretLogMaks));
        const std::string alt = rapport + gammelt;
        CreateFolder(gDataSti + "log");
        SkrivWholeFile(sti, alt.data(), alt.size());
    });
    return slut;
}

std::string LaesMinusaktiAfsnit(ImportLaeser& laeser, const std::string&, char, ImportStatus*)
{
    static const Felt fSlettet{&gTabDef_akti, "Slettet_i_VOKA"};
    return HverLinje(laeser, [&](const std::string& l) {
        // The whole line is the id, with no tag letter. The activity stays in its table with the
        // flag set, so record numbers that point to it still hold.
        const uint32_t r = PostReference(gTabDef_akti, gTabData_akti, l);
        if (!r) return;
        SetU8(GetRec(&gTabData_akti, r, &gTabDef_akti), fSlettet, 1);
        MarkRecDirty(r, &gTabDef_akti, &gTabData_akti);
    });
}

std::string LaesTimoakAfsnit(ImportLaeser& laeser, const std::string&, char marker, ImportStatus* st)
{
    // A, M and F lines set these, and they hold for the T lines that follow until they are
    // replaced. A reference that is not found sets 0 and does not keep the former record.
    uint32_t akti = 0, anfo = 0;
    uint8_t ejer = 0;
    const uint32_t tid = st ? st->Tid : 0;
    const std::string slut = HverLinje(laeser, [&](const std::string& l) {
        const std::string rest = l.substr(1);
        switch (l[0]) {
        case 'A': akti = PostReference(gTabDef_akti, gTabData_akti, rest); break;
        case 'M': anfo = PostReference(gTabDef_anfo, gTabData_anfo, rest); break;
        case 'F': ejer = uint8_t(std::clamp<int64_t>(ImportHeltal(rest), 0, 255)); break;
        case 'T': {
            const std::vector<std::string> v = ImportVaerdier(rest, ",");
            if (v.size() < 4) return;
            // The type is the first character that is not blank, or a blank when the value is
            // empty.
            const char type = Trim(v[0]).empty() ? ' ' : Trim(v[0])[0];
            const int64_t id = ImportHeltal(v[1]);
            const uint32_t dato = Dato(v[2]);
            if (id < 0 || id > 0xFFFFFFFFll || !IPerioden(dato)) return;
            TilfoejTimePost(akti, type, ejer, uint32_t(id), 0x60, 0, anfo, dato, Tal32(v[3]), tid, false);
            // The posting above is added even when a reference is 0, but a relation needs both
            // ends. Its kind is 10 in a section marked '@' and 30 otherwise.
            if (akti && anfo) {
                TilfoejAakrel(marker == '@' ? 10 : 30, anfo, akti);
                SorterAakrelNaarFuld();
            }
            break;
        }
        default: break;
        }
    });
    // Called once after the last line; during the reading SorterAakrelNaarFuld is called after
    // each new relation instead.
    SorterAakrel();
    return slut;
}

std::string LaesForandringtimAfsnit(ImportLaeser& laeser, const std::string&, char, ImportStatus* st)
{
    uint32_t akti = 0, anfo = 0;
    uint8_t ejer = 0;
    const uint32_t tid = st ? st->Tid : 0;
    // An id not found is the placeholder; a value beginning with '0' keeps the current record,
    // or gives the placeholder when there is none.
    auto ref = [](TabDef& def, TabData& data, const std::string& v, uint32_t nu) {
        const std::string s = Trim(v);
        if (!s.empty() && s[0] == '0') return nu ? nu : EnsurePlaceholderRec(&data, &def);
        const uint32_t r = FindImportId(&def, &data, s);
        return r ? r : EnsurePlaceholderRec(&data, &def);
    };
    const std::string slut = HverLinje(laeser, [&](const std::string& l) {
        const std::string rest = l.substr(1);
        switch (l[0]) {
        case 'A': akti = ref(gTabDef_akti, gTabData_akti, rest, akti); return;
        case 'M': anfo = ref(gTabDef_anfo, gTabData_anfo, rest, anfo); return;
        case 'F': ejer = uint8_t(std::clamp<int64_t>(ImportHeltal(rest), 0, 255)); return;
        case '+':
        case '-': break;
        default: return;
        }
        // Changes to postings owned by this installation are passed over. Tag lines have returned
        // from the switch already, so a later F line can still change the owner.
        if (ejer == uint8_t(gInsNr)) return;
        const std::vector<std::string> v = ImportVaerdier(rest, ",");
        // '+' needs id, date and amount; '-' needs id and date.
        if (v.size() < (l[0] == '+' ? 3u : 2u)) return;
        const int64_t id = ImportHeltal(v[0]);
        const uint32_t dato = Dato(v[1]);
        if (id < 0 || id > 0xFFFFFFFFll || !IPerioden(dato)) return;
        if (l[0] == '+') {
            if (!akti || !anfo) return;
            TilfoejTimePost(akti, 'A', ejer, uint32_t(id), 0x60, 0, anfo, dato, Tal32(v[2]), tid, false);
            TilfoejAakrel(30, anfo, akti);
            SorterAakrelNaarFuld();
            return;
        }
        // The removal looks in the month of the given date alone and frees the first row in use
        // with the id. It needs neither activity nor employment, and a month without a table
        // leaves the loop at once.
        TabData* md = TimoakMndTabForDato(dato);
        TimoakRec p;
        for (uint32_t r = 1; md && LaesTimoakRow(md, r, &p); ++r)
            if (p.id == uint32_t(id) && (p.Status & kSyncIBrug)) {
                p.Status = 0;
                SkrivTimoakRow(md, r, p);
                break;
            }
    });
    SorterAakrel();
    return slut;
}

std::string LaesUdplatimAfsnit(ImportLaeser& laeser, const std::string&, char, ImportStatus*)
{
    uint32_t akti = 0, anfo = 0, planakt = 0, skfa = 0;
    return HverLinje(laeser, [&](const std::string& l) {
        const std::string rest = l.substr(1);
        switch (l[0]) {
        case 'A': akti = PostReference(gTabDef_akti, gTabData_akti, rest); break;
        case 'M': anfo = PostReference(gTabDef_anfo, gTabData_anfo, rest); break;
        case 'P': planakt = PostReference(gTabDef_akti, gTabData_akti, rest); break;
        case 'U': skfa = PostReference(gTabDef_skfa, gTabData_skfa, rest); break;
        case 'T': {
            // Both ',' and ';' separate here, while the timoak section splits on ',' alone. The
            // order is type, date, amount.
            const std::vector<std::string> v = ImportVaerdier(rest, ",;");
            if (v.size() < 3) return;
            const std::string type = Trim(v[0]);
            const uint32_t dato = Dato(v[1]);
            if (IPerioden(dato))
                TilfoejUdplatimPost(dato, type.empty() ? ' ' : type[0], akti, planakt, anfo, skfa, Tal32(v[2]));
            break;
        }
        default: break;
        }
    });
}

std::string LaesHontimAfsnit(ImportLaeser& laeser, const std::string&, char, ImportStatus*)
{
    // The section replaces the whole store: every month is emptied before the first line is read,
    // so a section without lines leaves the months empty.
    for (auto& aar : HontimMndTab)
        for (TabData& md : aar) Toem(&md, sizeof(HontimRec));
    uint32_t anfo = 0;
    return HverLinje(laeser, [&](const std::string& l) {
        const std::string rest = l.substr(1);
        if (l[0] == 'M') {
            anfo = PostReference(gTabDef_anfo, gTabData_anfo, rest);
        } else if (l[0] == 'T') {
            const std::vector<std::string> v = ImportVaerdier(rest, ",;");
            if (v.size() < 3) return;
            const uint32_t hontity = PostReference(gTabDef_hontity, gTabData_hontity, v[0]);
            const uint32_t dato = Dato(v[1]);
            // The type and the employment may be 0 here; the date alone decides whether the
            // posting is added.
            if (IPerioden(dato)) TilfoejHontimPost(dato, hontity, anfo, Tal32(v[2]));
        }
    });
}

std::string LaesPrimotalAfsnit(ImportLaeser& laeser, const std::string&, char, ImportStatus*)
{
    // Emptied first, because the section holds the full contents and not changes to them.
    Toem(&gTabData_primotal, size_t(gTabDef_primotal.RecSize));
    return HverLinje(laeser, [&](const std::string& l) {
        // Lines have no tag letter and nothing carries over between them: a line gives the type,
        // the employment, the date and the amount.
        const std::vector<std::string> v = ImportVaerdier(l, ",;");
        if (v.size() < 4) return;
        const uint32_t hontity = PostReference(gTabDef_hontity, gTabData_hontity, v[0]);
        const uint32_t anfo = PostReference(gTabDef_anfo, gTabData_anfo, v[1]);
        const uint32_t dato = Dato(v[2]);
        // All three must be usable, or the line is dropped. The date may lie outside the planning
        // period, as it is not tested with IPerioden.
        if (hontity && anfo && dato) TilfoejPrimotal(hontity, anfo, dato, Tal32(v[3]));
    });
}
