/*
 * Sums planned lessons and budgets, and tests an activity against its budget lock. The plan sums
 * walk the live ffgrund rows and their week rows in fftaltab, with kAkkordBudgetBit telling
 * piece-rate budgets from the others. For an activity, the budt rows in force on the date-pane
 * date are added up, with the activity's own figure as fallback, and CheckBudgetLock sets the
 * result against the tallied hours. That comparison is made in hundredths of an hour, so both
 * sides are brought to that unit first.
 */
#include "store/budget.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/frontend.h"
#include "store/staffperiods.h"
#include "store/catalogue.h"
#include "store/period.h"
#include "store/services_planning.h"
#include "store/settingvalues.h"
#include "store/tally/aktital.h"
#include "store/tally/tallyutil.h"

namespace {

using tally::TabFelt;

const TabFelt fGrundAkti{&gTabDef_ffgrund, "Aktivitet"};
const TabFelt fGrundFag{&gTabDef_ffgrund, "Skolefag"};
const TabFelt fGrundMed1{&gTabDef_ffgrund, "Medarbejder1"};
const TabFelt fGrundBudget{&gTabDef_ffgrund, "Budget"};
const TabFelt fTalGrund{&gTabDef_fftaltab, "ffgrund_id"};
const TabFelt fTalUge{&gTabDef_fftaltab, "Uge"};
const TabFelt fTalLekt{&gTabDef_fftaltab, "Lektioner"};
const TabFelt fBudtStart{&gTabDef_budt, "Startdato"};
const TabFelt fBudtSlut{&gTabDef_budt, "Slutdato"};
const TabFelt fBudtAkti{&gTabDef_budt, "akti_id"};
const TabFelt fBudtTimer{&gTabDef_budt, "Lærertimer"};
const TabFelt fBudgetAktiId{&gTabDef_akti, "id"};
const TabFelt fAktiBudgetTimer{&gTabDef_akti, "BudgetLererTimer"};
const TabFelt fRetId{&gTabDef_ret, "Id"};
const TabFelt fRetBudgetLaas{&gTabDef_ret, "Budget_lås"};

// A plan row or week row that counts: there, and not deleted locally.
const uint8_t* PlanRaekke(TabData* data, const TabDef* def, uint32_t r)
{
    const uint8_t* rec = tally::Rec(data, def, r);
    return rec && PlanStatusLive(tally::StatusOf(def, rec)) ? rec : nullptr;
}

// Calls f(record) for every live budget row of the activity whose period holds the date.
template <class F>
void ForBudgetRaekker(uint32_t akti, uint32_t dato, F f)
{
    const uint32_t n = tally::Antal(&gTabData_budt);
    for (uint32_t r = 1; r < n; ++r) {
        const uint8_t* b = tally::Rec(&gTabData_budt, &gTabDef_budt, r);
        if (!b) continue;
        const uint8_t st = tally::StatusOf(&gTabDef_budt, b);
        if (st < kStatusOwn || st > kStatusForeign || tally::U32(b, fBudtAkti) != akti) continue;
        // Both the start and the end date belong to the period.
        if (dato < tally::U32(b, fBudtStart) || dato > tally::U32(b, fBudtSlut)) continue;
        // f returns false to end the walk, as FindBudgetPeriod does at its first hit;
        // AktiBudgetHundrededele returns true to see every row.
        if (!f(b)) return;
    }
}

}  // namespace

// akti 0 takes all activities, but skfa is compared as it stands, so 0 matches only rows whose
// subject is 0.
bool SumPlanAkkordBudget(uint32_t akti, uint32_t skfa, uint32_t* sum)
{
    uint32_t s = 0;
    const uint32_t n = tally::Antal(&gTabData_ffgrund);
    for (uint32_t r = 1; r < n; ++r) {
        const uint8_t* g = PlanRaekke(&gTabData_ffgrund, &gTabDef_ffgrund, r);
        if (!g || tally::U32(g, fGrundFag) != skfa) continue;
        const uint32_t budget = tally::U32(g, fGrundBudget);
        if ((budget & kAkkordBudgetBit) == 0 || (akti != 0 && tally::U32(g, fGrundAkti) != akti)) continue;
        // The marker is part of the stored number and has to come off before adding:
        // kAkkordBudgetBit + 120 counts as 120.
        s += budget - kAkkordBudgetBit;
    }
    // The caller's variable is written only for a non-zero sum, so it must hold a sensible value
    // beforehand.
    if (s != 0 && sum) *sum = s;
    return s != 0;
}

bool SumPlanLektionerBudget(uint32_t akti, uint32_t skfa, uint32_t anfo, uint32_t* lektioner,
                            uint32_t* budget)
{
    uint32_t b = 0;
    // Without a budget pointer this scan is skipped, b stays 0 and the return value depends on the
    // lessons alone.
    if (budget) {
        const uint32_t n = tally::Antal(&gTabData_ffgrund);
        for (uint32_t r = 1; r < n; ++r) {
            const uint8_t* g = PlanRaekke(&gTabData_ffgrund, &gTabDef_ffgrund, r);
            if (!g || tally::U32(g, fGrundFag) != skfa) continue;
            const uint32_t v = tally::U32(g, fGrundBudget);
            if ((v & kAkkordBudgetBit) != 0) continue;
            if (akti != 0 && tally::U32(g, fGrundAkti) != akti) continue;
            if (anfo != 0 && tally::U32(g, fGrundMed1) != anfo) continue;
            b += v;
        }
    }
    const bool perAar = (akti != 0 && gAktiSumPerAar) || (anfo != 0 && gAnfoSumPerAar);
    // Dividing by 100 strips the week from the number: 202407 gives 2024. The week rows are
    // compared by year in the same way below.
    const uint32_t aar = ColumnToWeek(gAktuelUgeKolonne) / 100;
    uint32_t l = 0;
    const uint32_t nTal = tally::Antal(&gTabData_fftaltab);
    const uint32_t nGrund = tally::Antal(&gTabData_ffgrund);
    for (uint32_t t = 1; t < nTal; ++t) {
        const uint8_t* tal = PlanRaekke(&gTabData_fftaltab, &gTabDef_fftaltab, t);
        if (!tal || tally::U32(tal, fTalLekt) == 0) continue;
        const uint32_t grund = tally::U32(tal, fTalGrund);
        // The reference is checked against the row count before use. A week row whose plan row is
        // gone or deleted is left out, even if the week row itself is live.
        const uint8_t* g = grund < nGrund ? PlanRaekke(&gTabData_ffgrund, &gTabDef_ffgrund, grund) : nullptr;
        if (!g) continue;
        if (akti != 0 && tally::U32(g, fGrundAkti) != akti) continue;
        if (anfo != 0 && tally::U32(g, fGrundMed1) != anfo) continue;
        if (skfa != 0 && tally::U32(g, fGrundFag) != skfa) continue;
        if (perAar && tally::U32(tal, fTalUge) / 100 != aar) continue;
        // Each week row is rounded by itself before it is added, so the sum can differ from
        // rounding the total once.
        l += RoundTenths(tally::U32(tal, fTalLekt));
    }
    // Each result is written only when it is non-zero; otherwise the caller's value stands.
    if (lektioner && l != 0) *lektioner = l;
    if (budget && b != 0) *budget = b;
    return l + b != 0;
}

bool FindBudgetPeriod(uint32_t akti, uint32_t* fra, uint32_t* til)
{
    const uint32_t dato = GetDatePaneDate();
    bool fundet = false;
    ForBudgetRaekker(akti, dato, [&](const uint8_t* b) {
        if (fra) *fra = tally::U32(b, fBudtStart);
        if (til) *til = tally::U32(b, fBudtSlut);
        fundet = true;
        // The first matching row in table order decides, even when periods overlap. Without a
        // match fra and til are left untouched.
        return false;
    });
    return fundet;
}

int64_t AktiBudgetHundrededele(uint32_t akti)
{
    int64_t timer = 0;
    ForBudgetRaekker(akti, GetDatePaneDate(), [&](const uint8_t* b) {
        timer += tally::U32(b, fBudtTimer);
        return true;
    });
    // The budt rows hold whole hours, so 12 becomes 1200. The activity's own figure is returned
    // unscaled because it is already in hundredths; it is used when the sum is 0, also when rows
    // exist but hold no hours.
    if (timer != 0) return timer * 100;
    const uint8_t* a = tally::Rec(&gTabData_akti, &gTabDef_akti, akti);
    return a ? int64_t(tally::I32(a, fAktiBudgetTimer)) : 0;
}

// The division drops the fraction: 1250 hundredths give 12 hours.
int32_t AktiBudgetTimer(uint32_t akti) { return int32_t(AktiBudgetHundrededele(akti) / 100); }

int32_t AktiForbrugtTimer(uint32_t akti)
{
    float post = 0.0f, event = 0.0f;
    SumAktiTalPeriode(akti, &post, &event, nullptr, nullptr);
    // Adding and scaling in double before rounding keeps the hundredths: 10.25 and 2.5 hours give
    // 1275.
    return int32_t(std::llround((double(post) + double(event)) * 100.0));
}

// Returns 1 when the hours may stand and 0 when they break a lock. An unknown activity or one
// without a lock gives 1 before any hours are summed.
int CheckBudgetLock(uint32_t akti, int32_t timer100, bool silent)
{
    const uint8_t* a = tally::Rec(&gTabData_akti, &gTabDef_akti, akti);
    if (!a) return 1;
    const uint32_t id = tally::U32(a, fBudgetAktiId);
    bool laast = false;
    const uint32_t n = tally::Antal(&gTabData_ret);
    for (uint32_t r = 1; r < n && !laast; ++r) {
        const uint8_t* ret = tally::Rec(&gTabData_ret, &gTabDef_ret, r);
        // The row is matched on the activity's id field, not on its record number, and one row
        // with 'J' is enough to lock.
        laast = ret && tally::U32(ret, fRetId) == id && tally::Chr(ret, fRetBudgetLaas) == 'J';
    }
    if (!laast) return 1;
    const int64_t brugt = AktiForbrugtTimer(akti);
    const int64_t budget = AktiBudgetHundrededele(akti);
    const int64_t ialt = int64_t(timer100) + brugt;
    // Reaching the budget exactly is allowed. With a budget of 10000, 9800 used and 300 new, the
    // total is 10100 and the excess 100, shown as 1,00 hours.
    if (budget >= ialt) return 1;
    // A silent call gets the same verdict, without the message box.
    if (silent) return 0;
    const int64_t over = ialt - budget;
    char tekst[160];
    std::snprintf(tekst, sizeof tekst,
                  "Der er budgetlås på aktiviteten\nog budgettet er overskredet med %6ld,%02ld timer!",
                  long(over / 100), long(std::llabs(over % 100)));
    AskUser("Budget lås", tekst, UiButtons::Ok, UiIcon::Warning);
    return 0;
}
