/*
 * Matches the texts of imported rows to the planning records, and counts and logs what does not
 * fit. BygImportObjTabs turns activities, employments, rooms and subjects on team into sorted
 * keys, and BuildImportSortTabs puts the row numbers into four orders; CheckImportRecs needs both
 * and fills a KarvSkema with the records found for each row. The bell time check and the two logs
 * of multiple matches read that KarvSkema, so they come after it. Row 0 is a blank slot, so rows
 * run from 1.
 */
#include "exchange/extmatch.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <numeric>
#include <string>
#include <string_view>
#include <unordered_map>

#include "planning/plansort.h"
#include "platform/helpers.h"
#include "store/calcfields_rows.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/felter.h"
#include "store/format.h"
#include "store/period.h"
#include "store/recfields.h"
#include "store/tablehandles.h"

namespace {

using calc::fAktiNavn;
using calc::fAktiFra;
using calc::fAktiTil;
const Felt fAktiRisy{&gTabDef_akti, "risy_id"};
using calc::fAnfoMeda;
using calc::fAnfoLoebenr;
using calc::fAnfoFra;
using calc::fAnfoTil;
using felt::fAnfoGruppe;
using calc::fMedaInit;
const Felt fLokaNr{&gTabDef_loka, "Lokalenr"};
using calc::fLokaFra;
using calc::fLokaTil;
using calc::fSkphAkti;
using felt::fSkphSkfa;
using calc::fSkfaFag;
using calc::fSkfaNiveau;
using calc::fSkfaBeteg;
const Felt fRisyStart{&gTabDef_risy, "Starttid"};

bool Levende(const Tabel& t, const uint8_t* rec)
{
    const uint8_t s = RecStatusOf(t, rec);
    return s >= 10 && s <= 29;
}

// The live records of a table in record order.
std::vector<uint32_t> LevendeRecs(const Tabel& t)
{
    std::vector<uint32_t> v;
    const uint32_t n = RecAntal(t);
    if (n < 2) return v;
    for (uint32_t r = 1; r < n; ++r)
        if (const uint8_t* rec = RecOf(t, r); rec && Levende(t, rec)) v.push_back(r);
    return v;
}

// A name as its comparison key: the first w characters, zero-filled, in Danish sort order.
void NavnNoegle(char* ud, std::string_view navn, size_t w)
{
    std::memset(ud, 0, w);
    size_t n = std::min(navn.size(), w);
    // The name ends at a zero byte even inside the view; bytes after it would otherwise enter the
    // key and make equal names differ.
    if (const void* nul = std::memchr(navn.data(), 0, n)) n = size_t(static_cast<const char*>(nul) - navn.data());
    std::memcpy(ud, navn.data(), n);
    DanishSortChars(ud, w);
}

std::string_view Tekst(const Tabel& t, uint32_t r, const Felt& f)
{
    const uint8_t* rec = RecFra1(t, r);
    return rec ? GetText(rec, f) : std::string_view();
}

std::string_view Initialer(uint32_t anfo)
{
    const uint8_t* a = RecFra1(kAnfo, anfo);
    return a ? Tekst(kMeda, GetU32(a, fAnfoMeda), fMedaInit) : std::string_view();
}

// Sorts the list's records by their names' keys, equal keys by record number.
void ByggListe(ImportObjListe* l, const std::vector<uint32_t>& recs, size_t w,
               std::string_view (*navn)(uint32_t))
{
    // The keys lie end to end, w bytes for each record, so entry i starts at i * w. The stable
    // sort leaves equal names in the order of recs, which LevendeRecs gives by rising record
    // number.
    std::vector<char> keys(recs.size() * w);
    for (size_t i = 0; i < recs.size(); ++i) NavnNoegle(&keys[i * w], navn(recs[i]), w);
    std::vector<size_t> orden(recs.size());
    std::iota(orden.begin(), orden.end(), size_t(0));
    std::stable_sort(orden.begin(), orden.end(),
                     [&](size_t a, size_t b) { return std::memcmp(&keys[a * w], &keys[b * w], w) < 0; });
    l->keySize = w;
    l->recs.resize(recs.size());
    l->keys.resize(keys.size());
    for (size_t i = 0; i < orden.size(); ++i) {
        l->recs[i] = recs[orden[i]];
        std::memcpy(&l->keys[i * w], &keys[orden[i] * w], w);
    }
}

// Two subject keys of a skph record: "%-20s/%s " and "%-20s/%s%c" over 27 characters.
void FagNoegle(char* ud, const char* format, std::string_view klasse, std::string_view fag, char niveau, bool lang)
{
    char buf[160];
    const std::string k(klasse), f(fag);
    // A level of zero ends the text right after the subject. With level A the subject DANSK gives
    // a long key ending in /DANSKA, which a row with the subject DANSKA matches; the short key
    // ends in a blank instead and serves the row subject DANSK.
    if (lang) std::snprintf(buf, sizeof buf, format, k.c_str(), f.c_str(), niveau);
    else std::snprintf(buf, sizeof buf, format, k.c_str(), f.c_str());
    NavnNoegle(ud, buf, kImportFagNoegle);
}

// Keys and positions move together, so pos[i] still tells which entry of the skph list key i came
// from. The stable sort keeps equal keys in list order, which decides the subject that comes first
// for a row.
void SorterFagNoegler(std::vector<char>* keys, std::vector<uint32_t>* pos)
{
    const size_t w = kImportFagNoegle, n = pos->size();
    std::vector<size_t> orden(n);
    std::iota(orden.begin(), orden.end(), size_t(0));
    std::stable_sort(orden.begin(), orden.end(),
                     [&](size_t a, size_t b) { return std::memcmp(&(*keys)[a * w], &(*keys)[b * w], w) < 0; });
    std::vector<char> k2(keys->size());
    std::vector<uint32_t> p2(n);
    for (size_t i = 0; i < n; ++i) {
        std::memcpy(&k2[i * w], &(*keys)[orden[i] * w], w);
        p2[i] = (*pos)[orden[i]];
    }
    *keys = std::move(k2);
    *pos = std::move(p2);
}

// The first position of a key in a sorted key array; n when none.
size_t FindNoegle(const std::vector<char>& keys, size_t w, size_t n, const char* key)
{
    // Halves the range until lo is the first key not below the one sought. In A, B, B, C a search
    // for B goes hi = 2, hi = 1, lo = 1 and gives 1, the first B, so callers can step forward
    // through the equal keys.
    size_t lo = 0, hi = n;
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        if (std::memcmp(&keys[mid * w], key, w) < 0) lo = mid + 1;
        else hi = mid;
    }
    return lo < n && std::memcmp(&keys[lo * w], key, w) == 0 ? lo : n;
}

// Whether a record's period holds first ... last (a Tildato of 0 sets no end).
bool Daekker(uint32_t fra, uint32_t tilRec, uint32_t foerste, uint32_t sidste)
{
    // The whole span must lie inside the record's period: a record valid 10 to 20 does not cover
    // 12 to 25, as 20 is below 25.
    return fra <= foerste && (tilRec == 0 || tilRec >= sidste);
}
// One shared day is enough here: a record valid 10 to 20 does meet 12 to 25. Activities are tested
// this way, rooms and employments with Daekker.
bool Rammer(uint32_t fra, uint32_t tilRec, uint32_t foerste, uint32_t sidste)
{
    return !(fra > sidste || (tilRec != 0 && tilRec < foerste));
}

// Log lines of one check: each name once per run of equal names, never an empty one.
class LogLinje {
public:
    LogLinje(FILE* log, const char* forstavelse) : log_(log), pre_(forstavelse) {}
    void Skriv(const std::string& navn)
    {
        // Compares with the last name written, so callers must go through their rows sorted by
        // that name. They count before they call, so a skipped name still raises the counter.
        if (navn.empty() || navn == sidst_) return;
        sidst_ = navn;
        if (log_) std::fprintf(log_, "%s%s\n", pre_, navn.c_str());
    }

private:
    FILE* log_;
    const char* pre_;
    std::string sidst_;
};

// A key holds 27 characters: 20 for the class, the slash, 5 for the subject and one for the blank
// or level. Five is therefore the longest subject that leaves room for the last character.
bool KortFag(const char* fag) { return std::strlen(fag) <= 5; }

}  // namespace

size_t ImportObjListe::Find(const char* navn) const
{
    char k[kExtTekstSlot];
    NavnNoegle(k, navn, keySize);
    return FindNoegle(keys, keySize, recs.size(), k);
}

// False past the end of the list, which lets FindImportAnfo step forward without a bound of its
// own.
bool ImportObjListe::KeyEqual(size_t pos, const char* navn) const
{
    if (pos >= recs.size()) return false;
    char k[kExtTekstSlot];
    NavnNoegle(k, navn, keySize);
    return std::memcmp(&keys[pos * keySize], k, keySize) == 0;
}

void BygImportObjTabs(ImportObjTabs* t)
{
    *t = ImportObjTabs{};
    ByggListe(&t->akti, LevendeRecs(kAkti), kImportAktiBredde,
              [](uint32_t r) { return Tekst(kAkti, r, fAktiNavn); });
    ByggListe(&t->anfo, LevendeRecs(kAnfo), kImportInitBredde, Initialer);
    ByggListe(&t->loka, LevendeRecs(kLoka), kImportLokaBredde,
              [](uint32_t r) { return Tekst(kLoka, r, fLokaNr); });
    t->skfa = LevendeRecs(kSkfa);
    t->skph = LevendeRecs(kSkph);
    // Must happen before the keys are made: the position arrays index this list, and moving its
    // entries afterwards would pair keys with the wrong records.
    SortSkphObjTab(t->skph.data(), t->skph.size());

    const size_t w = kImportFagNoegle, n = t->skph.size();
    t->skphKortKeys.assign(n * w, 0);
    t->skphLangKeys.assign(n * w, 0);
    t->skphKortPos.resize(n);
    t->skphLangPos.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const uint8_t* skph = RecOf(kSkph, t->skph[i]);
        const uint32_t skfa = GetU32(skph, fSkphSkfa);
        const std::string_view akti = Tekst(kAkti, GetU32(skph, fSkphAkti), fAktiNavn);
        const std::string_view fag = Tekst(kSkfa, skfa, fSkfaFag);
        const uint8_t* fagRec = RecFra1(kSkfa, skfa);
        const char niveau = fagRec ? GetChar(fagRec, fSkfaNiveau) : '\0';
        FagNoegle(&t->skphKortKeys[i * w], "%-20s/%s ", akti, fag, 0, false);
        FagNoegle(&t->skphLangKeys[i * w], "%-20s/%s%c", akti, fag, niveau, true);
        t->skphKortPos[i] = t->skphLangPos[i] = uint32_t(i);
    }
    SorterFagNoegler(&t->skphKortKeys, &t->skphKortPos);
    SorterFagNoegler(&t->skphLangKeys, &t->skphLangPos);
}

namespace {

// Sorts the row numbers 1..n by their keys, equal keys in row order: each row belongs to a
// group (gruppe[i], 0-based; entry 0 unused) whose key is noegler[group], so each key is made
// once however many rows share it. Keys compare as their bytes after DanishSortChars, zero-filled
// to the longest; the rows are then counted into their keys' places.
std::vector<uint32_t> SorterRaekker(const std::vector<uint32_t>& gruppe, const std::vector<std::string>& noegler)
{
    const size_t n = gruppe.empty() ? 0 : gruppe.size() - 1, g = noegler.size();
    size_t w = 1;
    for (const std::string& k : noegler) w = std::max(w, k.size());
    std::vector<char> keys(g * w, 0);
    for (size_t i = 0; i < g; ++i) {
        std::memcpy(&keys[i * w], noegler[i].data(), noegler[i].size());
        DanishSortChars(&keys[i * w], w);
    }
    std::vector<uint32_t> orden(g);
    std::iota(orden.begin(), orden.end(), 0u);
    // An unstable sort will do, as groups with equal keys get the same rank below and the counting
    // puts their rows in order.
    std::sort(orden.begin(), orden.end(),
              [&](uint32_t x, uint32_t y) { return std::memcmp(&keys[x * w], &keys[y * w], w) < 0; });
    std::vector<uint32_t> rang(g);
    uint32_t r = 0;
    for (size_t i = 0; i < g; ++i) {
        // The rank rises only where the key changes. Texts that differ but have the same key after
        // DanishSortChars thus share a rank, and their rows mix in file order.
        if (i > 0 && std::memcmp(&keys[orden[i] * w], &keys[orden[i - 1] * w], w) != 0) ++r;
        rang[orden[i]] = r;
    }
    std::vector<uint32_t> start(size_t(r) + 2, 0);
    // Counts each rank one place up, so that the sums below turn start[k] into the first place of
    // rank k. Rows 1 to 4 with ranks 1, 0, 1, 0 give 0, 2, 2, then 0, 2, 4, and the result is 2,
    // 4, 1, 3.
    for (size_t i = 1; i <= n; ++i) ++start[rang[gruppe[i]] + 1];
    for (size_t k = 1; k < start.size(); ++k) start[k] += start[k - 1];
    std::vector<uint32_t> recs(n);
    for (size_t i = 1; i <= n; ++i) recs[start[rang[gruppe[i]]]++] = uint32_t(i);
    return recs;
}

// The groups of the rows by one text of theirs, each group's key the text.
std::vector<uint32_t> GrupperEfterTekst(const ExtRaekker& rows, ExtTekst (*tekst)(const UntisSkemaRec&),
                                        std::vector<std::string>* noegler)
{
    std::vector<uint32_t> gruppe(rows.size(), 0), afTekst(rows.Tekster.Antal(), UINT32_MAX);
    for (size_t i = 1; i < rows.size(); ++i) {
        const ExtTekst t = tekst(rows[i]);
        uint32_t& g = afTekst[t.Nr];
        if (g == UINT32_MAX) {
            g = uint32_t(noegler->size());
            noegler->emplace_back(rows.Tekst(t));
        }
        gruppe[i] = g;
    }
    return gruppe;
}

// A key of numbers hashed by its bytes (the keys have no padding).
struct BytesHash {
    template <class K>
    size_t operator()(const K& k) const
    {
        return std::hash<std::string_view>()(std::string_view(reinterpret_cast<const char*>(&k), sizeof k));
    }
};

// The groups of the rows by a key of numbers (noegle), each group's key text made by tekst
// from its first row.
template <class Noegle, class Tekst>
std::vector<uint32_t> GrupperEfter(const ExtRaekker& rows, Noegle noegle, Tekst tekst, std::vector<std::string>* noegler)
{
    using K = decltype(noegle(UntisSkemaRec{}));
    std::vector<uint32_t> gruppe(rows.size(), 0);
    std::unordered_map<K, uint32_t, BytesHash> nr;
    for (size_t i = 1; i < rows.size(); ++i) {
        const UntisSkemaRec r = rows[i];
        // The number offered is the index the new key text will get, so that text has to be added
        // at once when the key is new.
        const auto [it, ny] = nr.emplace(noegle(r), uint32_t(noegler->size()));
        if (ny) noegler->push_back(tekst(rows, r));
        gruppe[i] = it->second;
    }
    return gruppe;
}

// "%-20s/%s" of class and subject, with a blank after a subject of at most 5 characters.
std::string FagRaekkeTekst(const ExtRaekker& rows, const UntisSkemaRec& r)
{
    char buf[2 * kExtTekstSlot + 32];
    // The same layout as the formats given to FagNoegle; change one without the other and rows no
    // longer find their subjects.
    std::snprintf(buf, sizeof buf, KortFag(rows.Tekst(r.Fag)) ? "%-20s/%s " : "%-20s/%s", rows.Tekst(r.Klasse), rows.Tekst(r.Fag));
    return buf;
}

// Holds nothing but 32-bit numbers because BytesHash reads its raw bytes; a smaller member could
// bring padding, and equal keys might then hash differently.
struct KlasseDagLektion {
    uint32_t klasse, dag, lektion;
    bool operator==(const KlasseDagLektion& o) const { return klasse == o.klasse && dag == o.dag && lektion == o.lektion; }
};
struct KlasseFag {
    uint32_t klasse, fag;
    bool operator==(const KlasseFag& o) const { return klasse == o.klasse && fag == o.fag; }
};

}  // namespace

// Rows with the same key keep file order. The date is in none of the keys, so rows of one class,
// day and lesson on different dates follow each other as the file has them.
void BuildImportSortTabs(const ExtRaekker& rows, ImportSortTabs* t)
{
    *t = ImportSortTabs{};
    if (rows.size() < 2) return;
    {
        std::vector<std::string> noegler;
        const std::vector<uint32_t> g = GrupperEfter(
            rows, [](const UntisSkemaRec& r) { return KlasseDagLektion{r.Klasse.Nr, r.Dag, r.Lektion}; },
            [](const ExtRaekker& rows, const UntisSkemaRec& r) {
                char buf[2 * kExtTekstSlot + 32];
                // Two digits each make text order equal number order up to 99: day 2, lesson 10
                // gives 0210, which comes after 0203.
                std::snprintf(buf, sizeof buf, "%-20s%02u%02u", rows.Tekst(r.Klasse), r.Dag, r.Lektion);
                return std::string(buf);
            },
            &noegler);
        t->klasse = SorterRaekker(g, noegler);
    }
    {
        std::vector<std::string> noegler;
        t->anfo = SorterRaekker(GrupperEfterTekst(rows, [](const UntisSkemaRec& r) { return r.Initialer; }, &noegler), noegler);
    }
    {
        std::vector<std::string> noegler;
        const std::vector<uint32_t> g = GrupperEfter(
            rows, [](const UntisSkemaRec& r) { return KlasseFag{r.Klasse.Nr, r.Fag.Nr}; }, FagRaekkeTekst, &noegler);
        t->skph = SorterRaekker(g, noegler);
    }
    {
        std::vector<std::string> noegler;
        t->loka = SorterRaekker(GrupperEfterTekst(rows, [](const UntisSkemaRec& r) { return r.Lokale; }, &noegler), noegler);
    }
}

// pos must be the name's first entry, as Find gives it, since the walk only goes forward and stops
// at the first other name. Employments that do not cover all of fra to til are dropped; the number
// left is returned, and the log names the first of them as the one used.
uint32_t FindImportAnfo(const ImportObjTabs& obj, const char* initialer, std::vector<uint32_t>* anfo, uint32_t fra,
                        uint32_t til, size_t pos)
{
    anfo->clear();
    for (size_t p = pos; obj.anfo.KeyEqual(p, initialer); ++p) {
        const uint8_t* a = RecOf(kAnfo, obj.anfo.recs[p]);
        if (a && Daekker(GetU32(a, fAnfoFra), GetU32(a, fAnfoTil), fra, til)) anfo->push_back(obj.anfo.recs[p]);
    }
    if (anfo->size() > 1) {
        std::stable_sort(anfo->begin(), anfo->end(), [](uint32_t x, uint32_t y) {
            // Compared as text, so 10 comes before 9.
            return std::string(Tekst(kAnfo, x, fAnfoLoebenr)) < std::string(Tekst(kAnfo, y, fAnfoLoebenr));
        });
        const auto arkiv = [](uint32_t r) { return (GetU32(RecOf(kAnfo, r), fAnfoGruppe) & 0x80000000u) != 0; };
        // An employment with the high bit set gives up the first place to the nearest one without
        // it. It is a swap: of X, Y, Z with only Z free of the bit, the order becomes Z, Y, X. If
        // all have the bit, nothing moves.
        if (arkiv((*anfo)[0]))
            for (size_t i = 1; i < anfo->size(); ++i)
                if (!arkiv((*anfo)[i])) {
                    std::swap((*anfo)[0], (*anfo)[i]);
                    break;
                }
    }
    return uint32_t(anfo->size());
}

uint32_t KarvSkema::NyListe(ImportRecListe recs)
{
    if (recs.empty()) return 0;
    // recs must not point into lister_, because the insertion can move that storage.
    lister_.insert(lister_.end(), recs.begin(), recs.end());
    start_.push_back(uint32_t(lister_.size()));
    // A list lies between two neighbouring offsets. The new one ends at the last offset and starts
    // at the one before, whose index is size() - 2.
    return uint32_t(start_.size() - 2);
}

void KarvSkema::Nulstil(size_t n)
{
    *this = KarvSkema{};
    raekker_.assign(n, Raekke{});
}

void KarvSkema::Saet(size_t i, const KarvSkemaRec& k)
{
    // The lists may be views into this one's own lists: they are copied before it grows.
    const std::vector<uint32_t> anfo(k.anfo_id.begin(), k.anfo_id.end()), skph(k.skph_id.begin(), k.skph_id.end());
    const uint32_t a = NyListe({anfo.data(), anfo.size()});
    const uint32_t f = NyListe({skph.data(), skph.size()});
    // The row gets a group of its own, so rows that shared its former group keep their matches.
    grupper_.push_back(Gruppe{k.loka, a, f, k.Dag});
    raekker_.at(i) = Raekke{k.akti, k.Dato, uint32_t(grupper_.size() - 1)};
}

// Joins the row's own fields with those of its group and returns them by value. The two lists are
// views into this object and hold only until it is changed.
KarvSkemaRec KarvSkema::operator[](size_t i) const
{
    const Raekke& r = raekker_[i];
    const Gruppe& g = grupper_[r.gruppe];
    KarvSkemaRec k;
    k.akti = r.akti;
    k.anfo_id = Liste(g.anfo);
    k.skph_id = Liste(g.skph);
    k.loka = g.loka;
    k.Dato = r.Dato;
    k.Dag = g.Dag;
    // A day of 0 is replaced by the weekday of the row's date.
    if (k.Dag == 0) {
        int wd = 0;
        DateToWeek(k.Dato, nullptr, &wd);
        k.Dag = uint32_t(wd);
    }
    return k;
}

// obj must be built beforehand, and sort must come from the same rows. The counters are added to,
// not reset. When there are no live activities, employments or rooms at all, rows are not counted
// as missing them.
void CheckImportRecs(ImportTaellere* tael, const ImportObjTabs& obj, const ExtRaekker& rows,
                     const ImportSortTabs& sort, KarvSkema* ks, uint32_t fra, uint32_t til, FILE* log)
{
    *ks = KarvSkema{};
    if (rows.empty()) {
        ks->raekker_.assign(1, KarvSkema::Raekke{});
        return;
    }
    // Row 0 has group 0, which matches nothing.
    const size_t n = rows.size() - 1;
    ks->raekker_.assign(n + 1, KarvSkema::Raekke{});

    // The look-ups depend only on a row's texts: each is made once per text (per class and
    // subject for the subjects on team), in file order, and the passes in the orders of the
    // checks (which count, log and carry dates from row to row) read only these results.
    constexpr uint32_t kIngen = UINT32_MAX, kUberegnet = UINT32_MAX - 1;
    enum : uint8_t { kIkkeSet, kMangler, kUdenfor, kFundet };
    const size_t tekster = rows.Tekster.Antal();
    std::vector<uint32_t> aktiPos(tekster, kUberegnet), lokaRec(tekster, 0), anfoListe(tekster, 0);
    std::vector<uint8_t> lokaRes(tekster, kIkkeSet), anfoRes(tekster, kIkkeSet);
    std::vector<bool> lokaSet(tekster, false), anfoSet(tekster, false);
    std::unordered_map<uint64_t, uint32_t> skphListe;   // by class and subject
    struct GruppeNoegle {
        uint32_t klasse, initialer, fag, lokale, dag;
        bool operator==(const GruppeNoegle& o) const
        {
            return klasse == o.klasse && initialer == o.initialer && fag == o.fag && lokale == o.lokale && dag == o.dag;
        }
    };
    std::unordered_map<GruppeNoegle, uint32_t, BytesHash> grupper;
    const size_t w = kImportFagNoegle, antalSkph = obj.skph.size();
    std::vector<uint32_t> liste;
    for (size_t i = 1; i <= n; ++i) {
        const UntisSkemaRec r = rows[i];
        // Date and lesson are not in the key, so rows that differ only there share one group and
        // its matches. The number given is the next place in grupper_, which holds because each
        // new group is pushed once at the end of this loop body.
        const auto [gruppe, nyGruppe] = grupper.emplace(
            GruppeNoegle{r.Klasse.Nr, r.Initialer.Nr, r.Fag.Nr, r.Lokale.Nr, r.Dag}, uint32_t(ks->grupper_.size()));
        ks->raekker_[i].gruppe = gruppe->second;
        if (!nyGruppe) continue;
        KarvSkema::Gruppe g{0, 0, 0, r.Dag};
        if (aktiPos[r.Klasse.Nr] == kUberegnet) {
            aktiPos[r.Klasse.Nr] = kIngen;
            if (!obj.akti.recs.empty()) {
                const size_t pos = obj.akti.Find(rows.Tekst(r.Klasse));
                if (pos < obj.akti.recs.size()) aktiPos[r.Klasse.Nr] = uint32_t(pos);
            }
        }
        if (!obj.loka.recs.empty() && !lokaSet[r.Lokale.Nr]) {
            lokaSet[r.Lokale.Nr] = true;
            const size_t pos = obj.loka.Find(rows.Tekst(r.Lokale));
            if (pos == obj.loka.recs.size()) {
                lokaRes[r.Lokale.Nr] = kMangler;
            } else {
                const uint8_t* l = RecOf(kLoka, obj.loka.recs[pos]);
                // The room must be valid through all of fra to til, not just on the row's date.
                // Otherwise lokaRec stays 0 and the row carries no room.
                if (Daekker(GetU32(l, fLokaFra), GetU32(l, fLokaTil), fra, til)) {
                    lokaRes[r.Lokale.Nr] = kFundet;
                    lokaRec[r.Lokale.Nr] = obj.loka.recs[pos];
                } else {
                    lokaRes[r.Lokale.Nr] = kUdenfor;
                }
            }
        }
        g.loka = lokaRec[r.Lokale.Nr];
        if (!obj.anfo.recs.empty() && !anfoSet[r.Initialer.Nr]) {
            anfoSet[r.Initialer.Nr] = true;
            const size_t pos = obj.anfo.Find(rows.Tekst(r.Initialer));
            if (pos == obj.anfo.recs.size()) {
                anfoRes[r.Initialer.Nr] = kMangler;
            } else {
                anfoRes[r.Initialer.Nr] = FindImportAnfo(obj, rows.Tekst(r.Initialer), &liste, fra, til, pos) ? kFundet : kUdenfor;
                anfoListe[r.Initialer.Nr] = ks->NyListe({liste.data(), liste.size()});
            }
        }
        g.anfo = anfoListe[r.Initialer.Nr];
        // Subjects on team: every live record whose key equals the row's, in list order.
        const auto [fag, ny] = skphListe.emplace(uint64_t(r.Klasse.Nr) << 32 | r.Fag.Nr, 0);
        if (ny) {
            char key[kImportFagNoegle];
            // The row's subject picks the key set: up to 5 characters goes to the keys ending in a
            // blank, a longer one to those ending in the level.
            const bool kort = KortFag(rows.Tekst(r.Fag));
            NavnNoegle(key, FagRaekkeTekst(rows, r), w);
            const std::vector<char>& keys = kort ? obj.skphKortKeys : obj.skphLangKeys;
            const std::vector<uint32_t>& posTab = kort ? obj.skphKortPos : obj.skphLangPos;
            liste.clear();
            for (size_t p = FindNoegle(keys, w, antalSkph, key); p < antalSkph && std::memcmp(&keys[p * w], key, w) == 0; ++p)
                liste.push_back(obj.skph[posTab[p]]);
            fag->second = ks->NyListe({liste.data(), liste.size()});
        }
        g.skph = fag->second;
        ks->grupper_.push_back(g);
    }

    // Activities, by class, day and lesson; a row without a date takes the first date the
    // check found.
    {
        uint32_t d1 = fra, d2 = til;
        LogLinje mangler(log, "Klasse mangler : "), udenfor(log, "Udenfor klasses periode : ");
        const auto periodeFejl = [&](uint32_t x, uint32_t y) {
            ++tael->UdenforPeriode;
            if (log) std::fprintf(log, "Skema udenfor KARV periode : %u - %u\n", x, y);
        };
        for (uint32_t i : sort.klasse) {
            const UntisSkemaRec r = rows[i];
            if (r.Dato) {
                // Tested before d1 and d2 are set, so a date that does not exist is not carried on
                // to later rows.
                if (!IsValidDate(r.Dato)) {
                    periodeFejl(r.Dato, r.Dato);
                    continue;
                }
                // Both stay set for the rows that follow: an undated row after a dated one is
                // judged by that date, no longer by fra to til.
                d1 = d2 = r.Dato;
            }
            if (gFraDato > d1 || gTilDato < d2) {
                periodeFejl(d1, d2);
                continue;
            }
            if (obj.akti.recs.empty()) continue;
            if (aktiPos[r.Klasse.Nr] == kIngen) {
                ++tael->ManglerAkti;
                mangler.Skriv(rows.Tekst(r.Klasse));
                continue;
            }
            uint32_t foerste = r.Dato, sidste = r.Dato;
            if (!r.Dato) {
                if (r.Dag == 0 || r.Dag > kExtMaksCyklusDag) {
                    periodeFejl(d1, d2);
                    continue;
                }
                // The span starts at the cycle day's date from d1 and ends on its weekday in the
                // week of d2; a 0 from either is counted as outside the period.
                foerste = CyklusDato(d1, r.Dag);
                sidste = WeekDayToDate(WeekOfDate(d2), int(CyklusDag(r.Dag)));
                if (foerste == 0 || sidste == 0) {
                    periodeFejl(d1, d2);
                    continue;
                }
            }
            const uint32_t rec = obj.akti.recs[aktiPos[r.Klasse.Nr]];
            const uint8_t* a = RecOf(kAkti, rec);
            if (!Rammer(GetU32(a, fAktiFra), GetU32(a, fAktiTil), foerste, sidste)) {
                ++tael->UdenforAkti;
                udenfor.Skriv(rows.Tekst(r.Klasse));
                continue;
            }
            // Only rows that passed every test above get an activity. The subject check below and
            // CheckImportRingetid skip rows where it is 0.
            ks->raekker_[i].akti = rec;
            if (!r.Dato) ks->raekker_[i].Dato = foerste;
        }
    }

    // Rooms, staff and subjects: counted and logged in their orders.
    {
        LogLinje mangler(log, "Lokale mangler : "), udenfor(log, "Udenfor lokalets periode : ");
        for (uint32_t i : sort.loka) {
            const ExtTekst t = rows[i].Lokale;
            if (lokaRes[t.Nr] == kMangler) {
                ++tael->ManglerLoka;
                mangler.Skriv(rows.Tekst(t));
            } else if (lokaRes[t.Nr] == kUdenfor) {
                ++tael->UdenforLoka;
                udenfor.Skriv(rows.Tekst(t));
            }
        }
    }
    {
        LogLinje mangler(log, "Medarbejder/Ansættelsesforhold mangler : "),
            udenfor(log, "Udenfor medarbejderens/ansættelsesforholdets periode : ");
        for (uint32_t i : sort.anfo) {
            const ExtTekst t = rows[i].Initialer;
            if (anfoRes[t.Nr] == kMangler) {
                ++tael->ManglerMeda;
                mangler.Skriv(rows.Tekst(t));
            } else if (anfoRes[t.Nr] == kUdenfor) {
                ++tael->UdenforMeda;
                udenfor.Skriv(rows.Tekst(t));
            }
        }
    }
    {
        LogLinje mangler(log, "Skolefag på Hold mangler : ");
        for (uint32_t i : sort.skph)
            if (ks->grupper_[ks->raekker_[i].gruppe].skph == 0 && ks->raekker_[i].akti) {
                ++tael->ManglerSkph;
                const UntisSkemaRec r = rows[i];
                mangler.Skriv(std::string(rows.Tekst(r.Klasse)) + "/" + rows.Tekst(r.Fag));
            }
    }

    // Dates from the file go in last, for rows refused above too; such a row is known by its
    // activity of 0, not by a missing date. Undated rows keep the date worked out above.
    for (size_t i = 1; i <= n; ++i)
        if (const uint32_t dato = rows[i].Dato) ks->raekker_[i].Dato = dato;
}

// Counts every row with an activity but no start time for its lesson, while the log gets one line
// per run of a class, with the first such lesson.
uint32_t CheckImportRingetid(const KarvSkema& ks, const ImportSortTabs& sort, const ExtRaekker& rows, FILE* log)
{
    uint32_t antal = 0;
    std::string sidst;
    bool skrevet = false;
    for (uint32_t i : sort.klasse) {
        const KarvSkemaRec& k = ks[i];
        if (!k.akti) continue;
        const uint8_t* a = RecOf(kAkti, k.akti);
        const uint8_t* risy = a ? RecFra1(kRisy, GetU32(a, fAktiRisy)) : nullptr;
        const uint32_t lek = rows[i].Lektion;
        // The range test has to stand before the read, which goes 4 * (lek - 1) bytes into the
        // start times: lesson 3 reads at 8. Lesson 0 or a start time of 0 counts as missing.
        if (risy && lek >= 1 && lek <= kImportMaksLektion && RdU32(risy + fRisyStart.Offset() + 4 * (lek - 1)) != 0)
            continue;
        ++antal;
        // skrevet lets the first line through even when the class text is empty, as sidst starts
        // out empty too.
        if (!skrevet || sidst != rows.Tekst(rows[i].Klasse)) {
            skrevet = true;
            sidst = rows.Tekst(rows[i].Klasse);
            if (log) std::fprintf(log, "Ringetid på klasse mangler : %s - %u\n", rows.Tekst(rows[i].Klasse), lek);
        }
    }
    return antal;
}

// Counts names, not rows: the order by initials puts equal ones side by side, and only the first
// is taken. FindImportAnfo has already put the employment to use at the front of the list.
uint32_t LogFlereAnfo(const ImportSortTabs& sort, FILE* log, const ExtRaekker& rows, const KarvSkema& ks)
{
    uint32_t antal = 0;
    std::string sidst;
    for (uint32_t i : sort.anfo) {
        if (ks[i].anfo_id.size() <= 1 || sidst == rows.Tekst(rows[i].Initialer)) continue;
        sidst = rows.Tekst(rows[i].Initialer);
        ++antal;
        if (log)
            std::fprintf(log, "Flere ansættelsesforhold er fundet - følgende bruges : %s - %s\n", rows.Tekst(rows[i].Initialer),
                         std::string(Tekst(kAnfo, ks[i].anfo_id[0], fAnfoLoebenr)).c_str());
    }
    return antal;
}

// Counts pairs of class and subject rather than rows, relying on the order in sort.skph. The entry
// named is the first in the row's list.
uint32_t LogFlereSkolefag(FILE* log, const KarvSkema& ks, const ExtRaekker& rows, const ImportSortTabs& sort)
{
    uint32_t antal = 0;
    std::string sidst;
    for (uint32_t i : sort.skph) {
        if (ks[i].skph_id.size() <= 1) continue;
        const std::string tekst = std::string(rows.Tekst(rows[i].Klasse)) + "/" + rows.Tekst(rows[i].Fag);
        if (sidst == tekst) continue;
        sidst = tekst;
        ++antal;
        if (!log) continue;
        const uint8_t* skph = RecOf(kSkph, ks[i].skph_id[0]);
        const uint8_t* skfa = skph ? RecFra1(kSkfa, GetU32(skph, fSkphSkfa)) : nullptr;
        const char niveau = skfa ? GetChar(skfa, fSkfaNiveau) : ' ';
        const std::string beteg = skfa ? std::string(GetText(skfa, fSkfaBeteg)) : std::string();
        // A level of zero is printed as a blank, since %c would otherwise put a zero byte in the
        // log.
        std::fprintf(log, "Flere skolefag er fundet på aktivitet: %s - følgende bruges : %s - %c,%s\n",
                     rows.Tekst(rows[i].Klasse), rows.Tekst(rows[i].Fag), niveau ? niveau : ' ', beteg.c_str());
    }
    return antal;
}
