/*
 * Orders the lists behind the plan: skph records, plan rows and periods. Records and rows are
 * sorted by byte keys put together from parts of fixed width, so that comparing bytes amounts to
 * comparing field by field. SortPlanRows chooses one of three key layouts by the plan's view, and
 * all three go through SorterRaekker, which moves the entries of Ens.ObjTab and leaves the rows
 * themselves in place. The sorts are stable, so equal entries keep the order they came in.
 */
#include "planning/plansort.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "store/calcfields_rows.h"
#include "store/catalogue.h"
#include "store/felter.h"
#include "store/fieldtext.h"
#include "store/format.h"
#include "store/recfields.h"
#include "planning/planmodel.h"
#include "store/tablehandles.h"

namespace {

using felt::fSkphSkfa;
using calc::fSkfaNiveau;

// The text cut or blank-filled to exactly w characters.
void Bredde(std::string& key, const char* tekst, int w)
{
    const size_t n = std::min(std::strlen(tekst), size_t(std::max(w, 0)));
    key.append(tekst, n);
    key.append(size_t(std::max(w, 0)) - n, ' ');
}

}  // namespace

void SortSkphObjTab(uint32_t* recs, size_t count)
{
    if (!recs || count < 2) return;
    const int w0 = FieldDispWidth(&gTabDef_skph, 0, true);
    const int w1 = FieldDispWidth(&gTabDef_skph, 1, true);
    // Two text fields and one level byte. Every key gets exactly this length, which the memcmp
    // below relies on.
    const size_t size = size_t(1 + std::max(w0, 0) + std::max(w1, 0));
    std::vector<std::string> keys(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* skph = RecFra1(kSkph, recs[i]);
        const uint8_t* skfa = skph ? RecFra1(kSkfa, GetU32(skph, fSkphSkfa)) : nullptr;
        std::string& k = keys[i];
        if (!skfa) {
            // A record without its skph or subject record gets zero bytes and so comes before keys
            // with text or blanks.
            k.assign(size, '\0');
            continue;
        }
        Bredde(k, FieldValueText(nullptr, &gTabDef_skph, &gTabData_skph, 0, recs[i], 0, 0, 0, true), w0);
        Bredde(k, FieldValueText(nullptr, &gTabDef_skph, &gTabData_skph, 1, recs[i], 0, 0, 0, true), w1);
        // memcmp compares unsigned bytes, so level 200 sorts after 100 even where char is signed.
        k.push_back(char(GetU8(skfa, fSkfaNiveau)));
    }
    std::vector<size_t> orden(count);
    for (size_t i = 0; i < count; ++i) orden[i] = i;
    std::stable_sort(orden.begin(), orden.end(), [&](size_t a, size_t b) {
        return std::memcmp(keys[a].data(), keys[b].data(), size) < 0;
    });
    // Gathered in a second list, since writing straight into recs would overwrite numbers still to
    // be read.
    std::vector<uint32_t> ud(count);
    for (size_t i = 0; i < count; ++i) ud[i] = recs[orden[i]];
    std::copy(ud.begin(), ud.end(), recs);
}

namespace {

const Felt fSortAktiNavn{&gTabDef_akti, "Aktivitet"};
const Felt fSortSkfaNavn{&gTabDef_skfa, "Skolefag"};
using calc::fAnfoMeda;
using calc::fAnfoLoebenr;
using calc::fMedaInit;

// Texts of one plan row for its key (views of the records' texts).
struct RaekkeTekster {
    std::string_view akti, skfa, init, loebenr;
    char niveau = '\0';
};

RaekkeTekster Tekster(const PlanRaekke& r)
{
    // A record that is not found leaves its texts empty and the level 0; SortTekst then turns the
    // empty text into blanks.
    RaekkeTekster t;
    if (const uint8_t* a = RecFra1(kAkti, r.Aktivitet)) t.akti = GetText(a, fSortAktiNavn);
    if (const uint8_t* f = RecFra1(kSkfa, r.Skolefag)) {
        t.skfa = GetText(f, fSortSkfaNavn);
        t.niveau = char(GetU8(f, fSkfaNiveau));
    }
    if (const uint8_t* an = RecFra1(kAnfo, r.Medarbejder1)) {
        t.loebenr = GetText(an, fAnfoLoebenr);
        if (const uint8_t* m = RecFra1(kMeda, GetU32(an, fAnfoMeda))) t.init = GetText(m, fMedaInit);
    }
    return t;
}

// A text in exactly w characters: cut, and blank-filled on the right (venstre) or the left.
void SortTekst(std::string& key, std::string_view s, size_t w, bool venstre)
{
    // In width 6 "DAN" becomes "DAN" and three blanks, or three blanks and "DAN". Filling on the
    // left puts "9" before "10", which filling on the right would not.
    const size_t n = std::min(s.size(), w);
    if (!venstre) key.append(w - n, ' ');
    key.append(s.data(), n);
    if (venstre) key.append(w - n, ' ');
}

// A number zero-filled to w digits (the low digits when it is longer).
void Tal(std::string& key, uint32_t v, size_t w)
{
    if (w == 0) return;
    char s[16];
    size_t n = 0;
    // Digits are taken from the low end and written out reversed: 42 in width 6 gives 000042, 1234
    // in width 3 gives 234. The loop runs at least once, so 0 gets a digit, and a 32-bit number
    // has at most ten, which fit in s.
    do {
        s[n++] = char('0' + v % 10);
        v /= 10;
    } while (v && n < w);
    key.append(w - n, '0');
    while (n) key.push_back(s[--n]);
}

void Ciffer(std::string& key, bool v) { key.push_back(v ? '1' : '0'); }

// One entry of a row sort: its key's first 24 bytes as three numbers (big-endian, zero-filled),
// so that most comparisons look at nothing else, and where the whole key lies.
constexpr uint32_t kSortHoved = 3;
struct SortPost {
    uint64_t hoved[kSortHoved];
    uint32_t off, len;
    uint32_t entry;
};

// Sorts Ens.ObjTab by the key of the row each entry names (an entry that names no row has the
// empty key), as std::string keys compare; equal keys keep their order. The keys lie in one
// buffer and the sort moves small entries, so that a large plan's sort stays in the caches.
template <class Noegle>
void SorterRaekker(Plan* plan, Noegle noegle)
{
    const uint32_t n = plan->Ens.ObjTabAntal;
    if (!plan->Ens.ObjTab || !plan->GrundTab || n < 2) return;
    std::string buf;
    buf.reserve(size_t(n) * 48);
    // The extra place at the end holds the total length, so that off[row + 1] - off[row] is the
    // key length for the last row too.
    std::vector<uint32_t> off(size_t(n) + 2, 0);
    for (uint32_t i = 1; i <= n; ++i) {
        off[i] = uint32_t(buf.size());
        noegle(buf, plan->GrundTab[i], plan->ObjTypeTab[i]);
    }
    off[n + 1] = uint32_t(buf.size());
    uint32_t* tab = plan->Ens.ObjTab + 1;
    std::vector<SortPost> poster(n);
    for (uint32_t i = 0; i < n; ++i) {
        SortPost& p = poster[i];
        p.entry = tab[i];
        // An entry outside 1..n gets length 0 and so sorts first.
        const uint32_t row = tab[i] >= 1 && tab[i] <= n ? tab[i] : 0;
        p.off = row ? off[row] : 0;
        p.len = row ? off[row + 1] - off[row] : 0;
        // The first byte lands highest, so comparing the numbers gives byte order. "AB" becomes
        // 0x4142 followed by six zero bytes.
        for (uint32_t h = 0; h < kSortHoved; ++h) {
            p.hoved[h] = 0;
            for (uint32_t b = 8 * h; b < 8 * h + 8; ++b)
                p.hoved[h] = p.hoved[h] << 8 | (b < p.len ? uint8_t(buf[p.off + b]) : 0u);
        }
    }
    const char* data = buf.data();
    constexpr uint32_t kHovedBytes = 8 * kSortHoved;
    std::stable_sort(poster.begin(), poster.end(), [data](const SortPost& a, const SortPost& b) {
        for (uint32_t h = 0; h < kSortHoved; ++h)
            if (a.hoved[h] != b.hoved[h]) return a.hoved[h] < b.hoved[h];
        // Equal heads leave the bytes after the first 24 to decide. Keys of 24 bytes or fewer have
        // no rest.
        const uint32_t la = a.len > kHovedBytes ? a.len - kHovedBytes : 0;
        const uint32_t lb = b.len > kHovedBytes ? b.len - kHovedBytes : 0;
        const uint32_t m = std::min(la, lb);
        if (m) {
            const int c = std::memcmp(data + a.off + kHovedBytes, data + b.off + kHovedBytes, m);
            if (c) return c < 0;
        }
        // Reached when no byte differs. The zero fill hides the difference between a short key and
        // one with real zero bytes, so the shorter goes first.
        return a.len < b.len;
    });
    for (uint32_t i = 0; i < n; ++i) tab[i] = poster[i].entry;
}

}  // namespace

void SortPlanRowsA(Plan* plan)
{
    SorterRaekker(plan, [](std::string& k, const PlanRaekke& r, uint32_t type) {
        const RaekkeTekster t = Tekster(r);
        // Types from 20 up go to the end of the whole list, before group or activity is
        // considered.
        Ciffer(k, type >= 20);
        Tal(k, r.ffpg_id, 6);
        SortTekst(k, t.akti, 13, true);
        Tal(k, type, 3);
        // Up to here the key fills exactly the 24 head bytes (1 + 6 + 13 + 3 + 1), so subject,
        // level and Dublet are compared through the buffer.
        Ciffer(k, r.Skjult != 0);
        SortTekst(k, t.skfa, 6, false);
        k.push_back(t.niveau);
        Tal(k, r.Dublet, 3);
    });
}

void SortPlanRowsM(Plan* plan)
{
    SorterRaekker(plan, [](std::string& k, const PlanRaekke& r, uint32_t type) {
        const RaekkeTekster t = Tekster(r);
        SortTekst(k, t.init, 5, true);
        SortTekst(k, t.loebenr, 4, true);
        // The test is turned round, so rows with IngenTal set come before the others of the same
        // employment, while hidden rows come after the visible ones.
        Ciffer(k, r.IngenTal == 0);
        Ciffer(k, r.Skjult != 0);
        SortTekst(k, t.skfa, 6, false);
        SortTekst(k, t.akti, 13, true);
        Tal(k, type, 3);
        Tal(k, r.ffpg_id, 6);
    });
}

void SortPlanRowsO(Plan* plan)
{
    SorterRaekker(plan, [](std::string& k, const PlanRaekke& r, uint32_t type) {
        const RaekkeTekster t = Tekster(r);
        SortTekst(k, t.akti, 13, true);
        Ciffer(k, r.IngenTal == 0);
        Ciffer(k, r.Skjult != 0);
        SortTekst(k, t.init, 5, true);
        // Filled on the left here, unlike in SortPlanRowsM, so shorter numbers come before longer
        // ones.
        SortTekst(k, t.loebenr, 4, false);
        SortTekst(k, t.skfa, 6, true);
        Tal(k, type, 3);
    });
}

void SortPlanRows(Plan* plan)
{
    if (!plan) return;
    switch (plan->View) {
    case 'A': SortPlanRowsA(plan); break;
    case 'M': SortPlanRowsM(plan); break;
    case 'O': SortPlanRowsO(plan); break;
    // Another view keeps the order the entries have.
    default: break;
    }
}

void SortPeriodeTab(const PlanPeriode* periods, uint32_t* list, size_t count)
{
    if (!periods || !list || count < 2) return;
    // The list holds indexes into periods and is reordered by start week; periods is not changed.
    // The indexes are used unchecked, so the caller must pass valid ones.
    std::stable_sort(list, list + count,
                     [&](uint32_t a, uint32_t b) { return periods[a].Frauge < periods[b].Frauge; });
}
