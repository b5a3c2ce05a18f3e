/*
 * Sums a group's planning model into totals and formats them as fixed-width lines. ElevStatTael
 * multiplies each active activity's counters by its weight, counts the students' blocked slots and
 * derives the ratios. ElevStatText only prints the result, and the size functions need no model.
 */
#include "students/elevstat.h"

#include <algorithm>
#include <cstdio>

#include "students/stfelter.h"

namespace {

template <class... A>
std::string Fmt(const char* f, A... a)
{
    char buf[128];
    std::snprintf(buf, sizeof buf, f, a...);
    return buf;
}

}  // namespace

ElevStatTal ElevStatTael(const TgPlanModel& m, uint32_t laRaekker)
{
    StFelter& f = StFelter::Get();
    ElevStatTal t;
    t.Lektion = m.Mode == 'L';
    t.S = long(m.SlotAntal);
    t.E = long(m.ElevAntal);
    t.Aktiviteter = long(laRaekker);
    for (uint32_t a = 1; a <= m.LaAntal; ++a) {
        const uint32_t la = m.LaTab[a];
        if (f.la.U32(la, f.laAktiv) != 1) continue;
        // An activity beyond the weight table weighs 0 and adds nothing to the sums.
        const long w = a < m.LaVaegt.size() ? long(m.LaVaegt[a]) : 0;
        t.T += w;
        t.F1 += w * long(f.la.U32(la, f.laAkt1));
        t.F2 += w * long(f.la.U32(la, f.laAkt2));
        t.P3 += w * long(f.la.U32(la, f.laAkt3));
        // Wishes are taken only where laDublet is 1, while the placements above count for every
        // active activity.
        if (f.la.U32(la, f.laDublet) == 1) {
            t.W1 += w * long(f.la.U32(la, f.laOnske1));
            t.W2 += w * long(f.la.U32(la, f.laOnske2));
        }
    }
    long blokeret = 0;
    for (uint32_t e = 1; e <= m.ElevAntal; ++e)
        for (uint32_t s = 1; s <= m.SlotAntal; ++s)
            if (m.ElevBlok(e, s) == 1) ++blokeret;
    t.Q = std::max(0L, t.E * t.S - blokeret);
    // Both ratios fall back to 0 instead of dividing by zero. With 10 slots, 50 students and T =
    // 25, R is 2.50 and K is 10 * 50 / 25 = 20.00.
    t.R = t.S > 0 ? double(t.T) / double(t.S) : 0.0;
    t.K = t.T > 0 ? double(t.S) * double(t.E) / double(t.T) : 0.0;
    return t;
}

std::vector<std::string> ElevStatText(const ElevStatTal& t)
{
    const bool l = t.Lektion;
    // The last line's second and third figures add up to Q: with Q = 100 and 80 placed it shows
    // 100, 80 and 20. The rest turns negative when more is placed than Q.
    return {
        l ? "Status (LektionsMode)" : "Status (UgeMode)",
        Fmt(l ? "Lektioner            : %5ld" : "Uger                 : %5ld", t.S),
        Fmt("Aktiviteter          : %5ld", t.Aktiviteter),
        Fmt(l ? "Aktivitslektioner    : %5ld" : "Aktivitsuger         : %5ld", t.T),
        Fmt(l ? "Aktiviteter pr. lek  : %5.2f" : "Aktiviteter pr. uge  : %5.2f", t.R),
        Fmt("Antal elever         : %5ld", t.E),
        Fmt("Gns. klassekvotient  : %5.2f", t.K),
        Fmt(l ? "Elev lektioner       : %5ld" : "Elev uger            : %5ld", t.Q),
        "                  Ønske Opfyldt",
        Fmt("1. prioritet      %5ld   %5ld", t.W1, t.F1),
        Fmt("2. prioritet      %5ld   %5ld", t.W2, t.F2),
        Fmt("1+2. prioritet    %5ld   %5ld", t.W1 + t.W2, t.F1 + t.F2),
        Fmt("Placeret (3)              %5ld", t.P3),
        Fmt("Resultat %5ld %5ld %5ld        ", t.Q, t.F1 + t.F2 + t.P3, t.Q - t.F1 - t.F2 - t.P3),
    };
}

std::vector<std::string> ElevStatText(const TgPlanModel& m, uint32_t laRaekker)
{
    return ElevStatText(ElevStatTael(m, laRaekker));
}

int ElevStatPrefWidth(int venstreMargen, int offered)
{
    // The sample line has 31 characters, so the wish is 8 * 31 + 20 = 268 plus twice the left
    // margin.
    const long linje = long(Fmt("1. prioritet      %5ld   %5ld", 1L, 3L).size());
    return int(std::max<long>(150, std::min<long>(8 * linje + 2L * venstreMargen + 20, offered)));
}

int ElevStatPrefHeight(int topMargen, int bundMargen, int offered)
{
    return int(std::max<long>(100, std::min<long>(long(topMargen) + 2L * bundMargen + 209, offered)));
}
