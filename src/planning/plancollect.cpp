/*
 * Picks one employment's PlanTal entries within a span of dates, orders them by plan line and
 * totals planned and actual amounts around a cut-off day. CollectPlanRows gives entry numbers
 * sorted by PlanLinjeNoegle, OpfPoster turns them into amounts and OpfTotals adds these up.
 * OpfTotals relies on that order, since it closes a line when the activity, subject or kind
 * changes. PlanTalAnfoIndeks is an optional shortcut that reflects PlanTal as it was when built.
 */
#include "planning/plancollect.h"

#include <algorithm>

#include "store/calcfields_rows.h"
#include "store/felter.h"
#include "store/staffperiods.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/period.h"
#include "store/recfields.h"
#include "store/tablehandles.h"
#include "store/tally/plantal.h"

namespace {

using calc::fAktiNavn;
using felt::fSkfaNavn;

// Cuts or pads to exactly w characters so that keys compare field by field. Padding on the left
// makes "7" sort before "12".
void Tekst(std::string& k, std::string_view s, size_t w, bool venstre)
{
    const size_t n = std::min(s.size(), w);
    if (!venstre) k.append(w - n, ' ');
    k.append(s.substr(0, n));
    if (venstre) k.append(w - n, ' ');
}

char Kode(char art) { return art == 'R' ? '1' : art == 'E' ? '2' : '0'; }

double Planlagt(const PlanTalPost& p, bool lektioner)
{
    if (lektioner) return double(p.PlanLektioner / 10);
    return double(p.PlanRolleTimer) + p.PlanTimer + p.PlanEksametid + p.PlanRettearbejd;
}

double Faktisk(const PlanTalPost& p, bool lektioner)
{
    return lektioner ? double(RoundThousandths(p.Lektioner1000)) : double(p.Timer);
}

}  // namespace

std::string PlanLinjeNoegle(const PlanTalPost& post)
{
    const uint8_t* a = RecFra1(kAkti, post.akti_nr);
    // An entry without its activity gets 21 zero characters and sorts ahead of the real keys.
    if (!a) return std::string(21, '\0');
    std::string k;
    const uint8_t* f = post.skfa_nr ? RecFra1(kSkfa, post.skfa_nr) : nullptr;
    // Lines with a subject come before those without; "999999" fills the same six places as a
    // subject name. The lengths 1, 13, 6 and 1 make up the 21.
    k.push_back(f ? 'A' : 'B');
    Tekst(k, GetText(a, fAktiNavn), 13, true);
    if (f) Tekst(k, GetText(f, fSkfaNavn), 6, false);
    else k += "999999";
    k.push_back(Kode(post.Art));
    k.resize(21, '\0');
    return k;
}

PlanTalAnfoIndeks::PlanTalAnfoIndeks()
{
    const uint32_t n = PlanTal.PlanTab ? PlanTal.Antal : 0;
    uint32_t maks = 0;
    for (uint32_t i = 1; i <= n; ++i) maks = std::max(maks, PlanTal.PlanTab[i].anfo_nr);
    start_.assign(size_t(maks) + 2, 0);
    // Counting one place further on makes the running sum give each employment's start.
    // Employments 2, 1, 2 give start_ 0, 0, 1, 3 and poster_ 2, 1, 3, so employment 2 owns places
    // 1 and 2.
    for (uint32_t i = 1; i <= n; ++i) ++start_[PlanTal.PlanTab[i].anfo_nr + 1];
    for (size_t a = 1; a < start_.size(); ++a) start_[a] += start_[a - 1];
    poster_.resize(n);
    // A copy moves forward while filling, so start_ stays intact for the lookups.
    std::vector<uint32_t> naeste(start_.begin(), start_.end() - 1);
    for (uint32_t i = 1; i <= n; ++i) poster_[naeste[PlanTal.PlanTab[i].anfo_nr]++] = i;
}

const uint32_t* PlanTalAnfoIndeks::Foerste(uint32_t anfo) const
{
    return anfo + 1 < start_.size() ? poster_.data() + start_[anfo] : poster_.data();
}

const uint32_t* PlanTalAnfoIndeks::Sidste(uint32_t anfo) const
{
    // For a number past the table both ends are the same pointer, which makes an empty range.
    return anfo + 1 < start_.size() ? poster_.data() + start_[anfo + 1] : poster_.data();
}

std::vector<uint32_t> CollectPlanRows(uint32_t perDato, uint32_t anfo, uint32_t fra, uint32_t til,
                                      const PlanTalAnfoIndeks* indeks)
{
    std::vector<uint32_t> v;
    // A fra of 0 asks for the staff period around perDato, and til is then replaced too.
    if (fra == 0) {
        fra = StaffPeriodStart(perDato, anfo);
        til = StaffPeriodEnd(perDato, anfo);
    }
    uint32_t fraUge = 0, tilUge = 0;
    int fraDag = 0, tilDag = 0;
    DateToWeek(fra, &fraUge, &fraDag);
    DateToWeek(til, &tilUge, &tilDag);
    const int fraKol = WeekToColumn(fraUge), tilKol = WeekToColumn(tilUge);
    std::vector<std::pair<std::string, uint32_t>> noegler;
    auto tag = [&](uint32_t i) {
        const PlanTalPost& p = PlanTal.PlanTab[i];
        const int kol = int(p.UgeKol);
        if (p.anfo_nr != anfo || kol < fraKol || kol > tilKol) return;
        // Weekdays matter only in the two outer weeks, and both end days are included.
        if (kol == fraKol && p.Ugedag < fraDag) return;
        if (kol == tilKol && p.Ugedag > tilDag) return;
        noegler.emplace_back(PlanLinjeNoegle(p), i);
    };
    if (indeks) {
        // Entry numbers above the present Antal are skipped, in case the table has become shorter
        // since the index was built.
        for (const uint32_t* i = indeks->Foerste(anfo); i != indeks->Sidste(anfo); ++i)
            if (*i <= PlanTal.Antal) tag(*i);
    } else {
        for (uint32_t i = 1; i <= PlanTal.Antal && PlanTal.PlanTab; ++i) tag(i);
    }
    // Stable, so entries of one line keep their table order with or without the index.
    std::stable_sort(noegler.begin(), noegler.end(),
                     [](const auto& x, const auto& y) { return x.first.compare(y.first) < 0; });
    v.reserve(noegler.size());
    for (const auto& n : noegler) v.push_back(n.second);
    return v;
}

std::vector<OpfPost> OpfPoster(const std::vector<uint32_t>& entries, bool lektioner)
{
    std::vector<OpfPost> poster;
    poster.reserve(entries.size());
    for (const uint32_t e : entries) {
        if (e == 0 || e > PlanTal.Antal) continue;
        const PlanTalPost& p = PlanTal.PlanTab[e];
        poster.push_back({p.akti_nr, p.skfa_nr, p.UgeKol, p.Art, p.Ugedag, Planlagt(p, lektioner), Faktisk(p, lektioner)});
    }
    return poster;
}

OpfTotal OpfTotals(const std::vector<OpfPost>& poster, int perUgeKol, int perUgedag)
{
    OpfTotal t;
    double linjePlanEfter = 0, linjeFaktiskEfter = 0;
    const OpfPost* forrige = nullptr;
    const auto slutLinje = [&] {
        // Only a line's unused plan counts, and an overrun does not reduce another line's: 10
        // planned with 4 actual and 3 planned with 5 actual give 6, not 4.
        if (linjePlanEfter - linjeFaktiskEfter > 0) t.T5 += linjePlanEfter - linjeFaktiskEfter;
        linjePlanEfter = linjeFaktiskEfter = 0;
    };
    for (const OpfPost& p : poster) {
        if (forrige && (p.akti != forrige->akti || p.skfa != forrige->skfa || p.Art != forrige->Art)) slutLinje();
        forrige = &p;
        t.T1 += p.plan;
        // The cut-off day itself belongs to the part before.
        const bool foer = int(p.UgeKol) < perUgeKol || (int(p.UgeKol) == perUgeKol && p.Ugedag <= perUgedag);
        if (foer) {
            t.T2 += p.faktisk;
        } else {
            t.T3 += p.faktisk;
            t.T4 += p.plan;
            linjePlanEfter += p.plan;
            linjeFaktiskEfter += p.faktisk;
        }
    }
    // The last line has no successor to close it.
    slutLinje();
    return t;
}

OpfTotal OpfTotals(const std::vector<uint32_t>& entries, int perUgeKol, int perUgedag, bool lektioner)
{
    return OpfTotals(OpfPoster(entries, lektioner), perUgeKol, perUgedag);
}
