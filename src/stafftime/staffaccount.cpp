/*
 * Builds the hour account by summing monthly tally cells over the norm period and setting them
 * against plan and norm. Both entry points fetch date and period through Tag, and both branch on
 * gNormsystem, which decides which values count as hours worked and how the result is formed.
 * ComputeStaffAccountValues fills a grid of cells and stops early with whatever columns are ready;
 * SumStaffAccount accumulates into the caller's record and derives its figures from there.
 */
#include "stafftime/staffaccount.h"

#include "store/calcfields_rows.h"
#include "store/settingvalues.h"
#include "store/staffperiods.h"
#include "store/calcfields.h"
#include "store/catalogue.h"
#include "store/period.h"
#include "store/recfields.h"
#include "store/tablehandles.h"
#include "store/tally/medtal.h"
#include "store/tally/plantal.h"

namespace {

using calc::fAnfoMeda;

using F = MedTalFelt;

// The working-time values of one month: registered, special schedule, paid in, planned
// teaching (hours).
struct Arbejdstid {
    double Reg = 0, Saerlig = 0, Betalt = 0, Plan = 0;
    void Add(const MedTalArbejdstidCelle* c)
    {
        // A month without a cell counts as zero hours, so callers can pass a lookup result
        // straight in.
        if (!c) return;
        Reg += c->ArbBidrag;
        Saerlig += c->FravaerTimer;
        Betalt += c->ArbIndbetalt;
        Plan += c->PlanUndervisTimer;
    }
};

// The planning tally's four values (teaching, other hours, correction work, exams).
struct PlanTal4 {
    double p[4] = {};
    void Add(const PlanTalMndCelle& c)
    {
        // The order matters: one caller assigns the four slots to plan fields by index, the other
        // copies them to consecutive account figures.
        p[0] += c.RolleTimer;
        p[1] += c.Timer;
        p[2] += c.Rettearbejd;
        p[3] += c.Eksametid;
    }
};

// The current date, the employment's account period and its norm period.
struct Rammer {
    uint32_t Dato = 0;
    int H = 0;                // current month column
    uint32_t Start = 0, Slut = 0;
    int K1 = 0, K2 = 0;       // month columns of the norm period
    int32_t N = 0;            // norm, whole hours
};

Rammer Tag(uint32_t anfo)
{
    Rammer r;
    r.Dato = CurrentDate();
    // Dividing by 100 drops the day: 20240315 becomes 202403. The column can lie outside K1 ...
    // K2, which the month's plan values must allow for.
    r.H = MonthToColumn(r.Dato / 100);
    r.Start = StaffPeriodStart(r.Dato, anfo);
    r.Slut = StaffPeriodEnd(r.Dato, anfo);
    StaffNormPeriod(r.Dato, anfo, &r.K1, &r.K2, &r.N);
    return r;
}

uint32_t MedaOf(uint32_t anfo)
{
    const uint8_t* a = RecFra1(kAnfo, anfo);
    return a ? GetU32(a, fAnfoMeda) : 0;
}

// The planning tally of month columns k1 ... k2 and of the month column h alone, read under
// its lock (nothing here sends a message).
void LaesPlanTal(uint32_t anfo, int k1, int k2, int h, PlanTal4* sum, PlanTal4* mnd)
{
    // The lock is taken before the table pointer is tested and is held until return, so the table
    // is both checked and read under it.
    PlanTalLock laas;
    if (!PlanTalMndTab) return;
    for (int k = k1; k <= k2; ++k)
        if (k >= 1) sum->Add(PlanTalMndTab[PlanTalMndIndex(uint32_t(k), anfo)]);
    // The current month counts only inside the range; otherwise mnd stays zero. A caller that
    // wants just the sum passes h as 0 and a null mnd.
    if (mnd && h >= 1 && h >= k1 && h <= k2) mnd->Add(PlanTalMndTab[PlanTalMndIndex(uint32_t(h), anfo)]);
}

}  // namespace

int32_t AccountThousandths(double hours) { return int32_t(RoundDecimals(3, hours) * 1000.0); }

int32_t AccountShown(int32_t thousandths) { return RoundThousandths(thousandths); }

StaffAccountValues ComputeStaffAccountValues(uint32_t anfo)
{
    using V = StaffAccountValues;
    V v;
    const Rammer r = Tag(anfo);
    v.Maaned = int(r.Dato / 100 % 100);
    // Record 0 means no employment. The month is already set, so it is available even when nothing
    // else is.
    if (anfo == 0 || anfo >= RecAntal(kAnfo)) return v;
    v.Medarbejder = true;
    const uint8_t* a = RecOf(kAnfo, anfo);
    const uint8_t status = a ? RecStatusOf(kAnfo, a) : 0;
    // From here on the employment is known, so Medarbejder stays true although no column is filled
    // for another status or for missing cells.
    if ((status != 10 && status != 30) || !AnfoMedTal(anfo)) return v;

    const bool norm = gNormsystem != 0;
    const uint32_t meda = MedaOf(anfo);
    auto put = [&](int kol, int raekke, double timer, int farve = 16) {
        V::Celle& c = v.Felt[kol][raekke];
        c.Vist = true;
        c.Tusinde = AccountThousandths(timer);
        c.Farve = farve;
        v.KolonneVist[kol] = true;
    };
    // A column of rows (at most seven) and its total: the sum of the rows given.
    auto kolonne = [&](int kol, std::initializer_list<double> raekker, int sidsteFarve, bool sidsteSaerlig,
                       double total) {
        // Rows are placed by position from 0. An eighth entry would land on the total row and be
        // overwritten by the total.
        int i = 0;
        for (double x : raekker) {
            const bool sidste = sidsteSaerlig && i == int(raekker.size()) - 1;
            put(kol, i, x, sidste ? sidsteFarve : 16);
            ++i;
        }
        // The total comes from the caller because the account column's rows are not all addends:
        // there it is the result, not a sum.
        put(kol, V::kTotal, total);
    };

    // The current month, actual.
    MedTalCelle m{};
    // Works on a copy, so a month without a cell reads as zeros instead of needing a test at each
    // use.
    if (const MedTalCelle* c = MedTalCell(anfo, r.H)) m = *c;
    auto M = [&](int i) { return double(m.Tal[i]); };
    Arbejdstid w;
    w.Add(MedTalArbejdstidCelleFor(meda, r.H));
    if (norm) {
        kolonne(V::kMdAktuel, {M(F::UndervisTimer), w.Plan, w.Reg, w.Saerlig, M(F::AndreTimer)}, 16, false,
                M(F::UndervisTimer) + w.Plan + w.Reg + w.Saerlig + M(F::AndreTimer));
    } else {
        // Value 5 stands above value 4 here, and the other columns of this branch keep the same
        // swap so that rows line up. Value 6 is left out because it is not part of hours worked;
        // the account deducts it separately.
        const double rows[] = {M(0), M(1), M(2), M(3), M(5), M(4), M(7)};
        double t = 0;
        for (double x : rows) t += x;
        kolonne(V::kMdAktuel, {rows[0], rows[1], rows[2], rows[3], rows[4], rows[5], rows[6]}, 8, true, t);
    }

    // When the period reaches outside the planning period, only the current month's actual column
    // is given.
    if (r.Start < gFraDato || r.Slut > gTilDato) return v;

    const double B = norm ? 0.0 : double(BuftimBalance(anfo, r.Dato));
    const double J = norm ? 0.0 : double(SumNormJust(anfo, r.Start, r.Slut));
    // Without the norm system the norm is adjusted first: 1680 hours, an adjustment of -20 and a
    // buffer of 5 give 1665.
    const double NT = norm ? double(r.N) : J + double(r.N) + B;

    // Period sums, and the current month's plan values when it lies in the period.
    double S[F::Antal] = {};
    double P[F::Antal] = {};
    Arbejdstid sw;
    for (int k = r.K1; k <= r.K2; ++k) {
        const MedTalCelle* c = MedTalCell(anfo, k);
        if (c)
            for (int i = 0; i < F::Antal; ++i) S[i] += c->Tal[i];
        // P stays zero when the current month is outside the norm period or has no cell; the
        // month's differences then equal its actual hours.
        if (c && k == r.H)
            for (int i = F::UdplU; i <= F::UdplP; ++i) P[i] = c->Tal[i];
        sw.Add(MedTalArbejdstidCelleFor(meda, k));
    }
    bool planIkke = true;
    for (int i = F::UdplU; i <= F::UdplP; ++i)
        if (S[i] != 0) planIkke = false;
    // The planning tally is only a fallback, used when each plan field sums to exactly zero over
    // the period. P is cleared as well, so month and period take their plan from the same source.
    if (planIkke) {
        PlanTal4 sp, mp;
        LaesPlanTal(anfo, r.K1, r.K2, r.H, &sp, &mp);
        for (int i = F::UdplU; i <= F::UdplP; ++i) S[i] = P[i] = 0;
        S[F::UdplU] = sp.p[0], S[F::UdplA] = sp.p[1], S[F::UdplR] = sp.p[2], S[F::UdplE] = sp.p[3];
        P[F::UdplU] = mp.p[0], P[F::UdplA] = mp.p[1], P[F::UdplR] = mp.p[2], P[F::UdplE] = mp.p[3];
        // The flag needs a non-zero sum, so an employment without a plan in either source keeps it
        // false.
        v.PlanFraPlantal = S[F::UdplU] + S[F::UdplR] + S[F::UdplE] + S[F::UdplA] != 0;
    }
    const bool fraTal = v.PlanFraPlantal;

    // Differences of the period (D) and of the current month (d).
    double D[8], d[6];
    D[0] = S[0] + sw.Plan - S[F::UdplU];
    D[1] = S[1] - S[F::UdplR];
    D[2] = S[2] - S[F::UdplE];
    D[3] = S[3] - S[F::UdplF];
    D[4] = S[4] - S[F::UdplA];
    D[5] = S[5] - S[F::UdplP];
    D[6] = 0;
    D[7] = S[7];
    d[0] = M(0) + w.Plan - P[F::UdplU];
    d[1] = M(1) - P[F::UdplR];
    d[2] = M(2) - P[F::UdplE];
    d[3] = M(3) - P[F::UdplF];
    d[4] = M(4) - P[F::UdplA];
    d[5] = M(5) - P[F::UdplP];
    // The planning tally has no counterpart for values 3, 5 and 7, so their own differences are
    // dropped. Without the norm system 3 and 5 are compared together with 4: actual 10, 40 and 5
    // against 50 planned give D[4] = 5.
    if (fraTal) {
        D[3] = D[5] = D[7] = d[3] = d[5] = 0;
        if (!norm) {
            D[4] = S[3] + S[4] + S[5] - S[F::UdplA];
            d[4] = M(3) + M(4) + M(5) - P[F::UdplA];
        }
    }

    // Totals.
    double A, perPlan, perDiff, mdPlan, mdDiff, resultat;
    if (norm) {
        A = S[0] + sw.Plan + sw.Reg + sw.Saerlig + S[4];
        perPlan = S[F::UdplU] + S[F::UdplA];
        // Registered and special hours have no planned side, so they enter the difference in full.
        perDiff = D[0] + sw.Reg + sw.Saerlig + D[4];
        mdPlan = P[F::UdplU] + P[F::UdplA];
        mdDiff = d[0] + w.Reg + w.Saerlig + d[4];
        // Paid-in hours count toward the result but not toward A: 1470 worked, 30 paid in and a
        // norm of 1500 give 0.
        resultat = A + sw.Betalt - NT;
    } else {
        A = S[0] + S[1] + S[2] + S[3] + S[4] + S[5] + S[7];
        perPlan = mdPlan = 0;
        for (int i = F::UdplU; i <= F::UdplP; ++i) perPlan += S[i], mdPlan += P[i];
        perDiff = D[0] + D[1] + D[2] + D[3] + D[4] + D[5] + D[7];
        mdDiff = d[0] + d[1] + d[2] + d[3] + d[4] + d[5];
        // Value 6 is subtracted only here: A of 1700, value 6 of 20 and a norm of 1665 give 15.
        resultat = A - S[6] - NT;
    }

    // The period, actual.
    if (norm)
        kolonne(V::kPerAktuel, {S[0], sw.Plan, sw.Reg, sw.Saerlig, S[4]}, 16, false, A);
    else
        kolonne(V::kPerAktuel, {S[0], S[1], S[2], S[3], S[5], S[4], S[7]}, 8, true, A);

    // Plan and difference columns.
    if (perPlan > 0) {
        if (norm) {
            // The zeros keep teaching and other hours on the same rows as in the actual columns;
            // those three rows show 0 instead of being empty.
            kolonne(V::kMdPlan, {P[F::UdplU], 0, 0, 0, P[F::UdplA]}, 16, false, mdPlan);
            kolonne(V::kMdDiff, {d[0], 0, w.Reg, w.Saerlig, d[4]}, 16, false, mdDiff);
            kolonne(V::kPerPlan, {S[F::UdplU], 0, 0, 0, S[F::UdplA]}, 16, false, perPlan);
            kolonne(V::kPerDiff, {D[0], 0, sw.Reg, sw.Saerlig, D[4]}, 16, false, perDiff);
        } else {
            // Rows in the order of the labels; "Ferie m.m." and "Pæd.pulje" only for a plan
            // of plan postings, "Forventet" never.
            struct Kol {
                int kol;
                double r[6];
                double total;
            };
            const Kol kols[] = {
                {V::kMdPlan, {P[8], P[9], P[10], P[11], P[13], P[12]}, mdPlan},
                {V::kMdDiff, {d[0], d[1], d[2], d[3], d[5], d[4]}, mdDiff},
                {V::kPerPlan, {S[8], S[9], S[10], S[11], S[13], S[12]}, perPlan},
                {V::kPerDiff, {D[0], D[1], D[2], D[3], D[5], D[4]}, perDiff},
            };
            for (const Kol& k : kols) {
                for (int i = 0; i < 6; ++i)
                    if (!fraTal || (i != 3 && i != 4)) put(k.kol, i, k.r[i]);
                put(k.kol, V::kTotal, k.total);
            }
        }
    }

    // The account column.
    if (norm)
        kolonne(V::kKonto, {double(r.N), A, A - double(r.N), sw.Betalt}, 16, false, resultat);
    else
        kolonne(V::kKonto, {double(r.N), B, J, NT, A, S[6], A - S[6]}, 16, false, resultat);
    return v;
}

// Sum is added to, while Vaerdi is overwritten. The figures are worked out from Sum after the
// adding, so hours already in it flow into them; pass a cleared record for the account of one
// employment.
void SumStaffAccount(uint32_t anfo, StaffAccount* ud)
{
    if (!ud) return;
    Rammer r = Tag(anfo);
    uint32_t fra = r.Start, til = r.Slut;
    int k1 = r.K1, k2 = r.K2;
    // Dates and month columns must be replaced together: the dates are checked against the
    // planning period, the columns drive the summing.
    if (gAnfoSumPerAar) {
        fra = CurrentYearStart(0);
        til = CurrentYearEnd(0);
        k1 = MonthToColumn(fra / 100);
        k2 = MonthToColumn(til / 100);
    }
    if (fra < gFraDato || til > gTilDato || !AnfoMedTal(anfo)) return;

    const bool norm = gNormsystem != 0;
    const double B = norm ? 0.0 : double(BuftimBalance(anfo, r.Dato));
    const double NT = norm ? double(r.N) : double(SumNormJust(anfo, r.Start, r.Slut)) + double(r.N) + B;

    const uint32_t meda = MedaOf(anfo);
    Arbejdstid sw;
    for (int k = k1; k <= k2; ++k) {
        if (const MedTalCelle* c = MedTalCell(anfo, k)) {
            for (int i = 0; i <= F::ForventetTimer; ++i) ud->Sum[i] += c->Tal[i];
            // The plan fields between value 7 and these two are skipped; planned hours are read
            // from the planning tally below.
            ud->Sum[F::Barn1Syg] += c->Tal[F::Barn1Syg];
            ud->Sum[F::Barn2Syg] += c->Tal[F::Barn2Syg];
        }
        sw.Add(MedTalArbejdstidCelleFor(meda, k));
    }
    PlanTal4 sp;
    LaesPlanTal(anfo, k1, k2, 0, &sp, nullptr);

    auto S = [&](int i) { return double(ud->Sum[i]); };
    double A, ottende, niende;
    if (norm) {
        A = S(0) + sw.Plan + sw.Reg + sw.Saerlig + S(4);
        // These two figures change meaning with the system: paid-in hours are added to A, whereas
        // value 6 is deducted from it.
        ottende = sw.Betalt;
        niende = A + sw.Betalt;
    } else {
        A = S(0) + S(1) + S(2) + S(3) + S(4) + S(5) + S(7);
        ottende = S(6);
        niende = A - S(6);
    }
    // Each figure is rounded on its own from the unrounded hours, so shown figures need not add
    // up: 10.4 and 10.4 show as 10 and 10, their sum 20.8 as 21.
    auto hel = [](double x) { return AccountShown(AccountThousandths(x)); };
    int32_t* v = ud->Vaerdi;
    v[kKontoArbejdstid] = hel(sw.Reg);
    v[kKontoSaerligSkema] = hel(sw.Saerlig);
    v[kKontoIalt] = hel(A);
    v[kKontoNorm] = hel(double(r.N));
    v[kKontoSving] = hel(B);
    v[kKontoNormIalt] = hel(NT);
    v[kKontoLaest] = hel(A);
    v[kKontoIndUdb] = hel(ottende);
    v[kKontoLaestIalt] = hel(niende);
    v[kKontoResultat] = hel(niende - NT);
    // Fills four consecutive figures in PlanTal4's order, so those indexes must stay adjacent and
    // in that order.
    for (int i = 0; i < 4; ++i) v[kKontoUPlan + i] = hel(sp.p[i]);
}
