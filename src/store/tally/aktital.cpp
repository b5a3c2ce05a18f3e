/*
 * Holds three heap tables indexed by activity record number and the lookups into them.
 * BuildAktiTal drops the old tables, allocates zeroed ones and fills only the student counts per
 * day; the month cells and the cancelled counts stay zero until events and postings are booked, so
 * it has to run before booking starts. The lookups check against sizes stored beside the pointers,
 * and so answer null or 0 while nothing is built. SumAktiTalPeriode reads the month cells back for
 * a chosen span of columns.
 */
#include "store/tally/aktital.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "store/settingvalues.h"
#include "store/budget.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/period.h"
#include "store/tally/tallyutil.h"

AktiTalCelle* AktiTalTab = nullptr;
uint32_t AktiTalAktiAntal = 0;
uint16_t* AktiDagTab = nullptr;
size_t AktiDagAntal = 0;
uint32_t AktiDagAktiAntal = 0;
int32_t* AktiAflystTab = nullptr;
uint32_t AktiAflystAktiAntal = 0;
int32_t AktiAflystIalt = 0;

namespace {

const tally::TabFelt fAkplAkti{&gTabDef_akpl, "akti_id"};
const tally::TabFelt fAkplStart{&gTabDef_akpl, "Startdato"};
const tally::TabFelt fAkplSlut{&gTabDef_akpl, "Slutdato"};
// Days of AktiDagTab per activity.
size_t gAktiDagDage = 0;

}  // namespace

// Column gAntalMdr is itself valid, since the table has gAntalMdr + 1 columns. With 100 activity
// records, activity 7 in column 3 is cell 3 x 100 + 7 = 307.
AktiTalCelle* AktiTalCell(uint32_t akti, int mndKol)
{
    if (!AktiTalTab || akti >= AktiTalAktiAntal || mndKol < 0 || mndKol > gAntalMdr) return nullptr;
    return AktiTalTab + size_t(mndKol) * AktiTalAktiAntal + akti;
}

uint32_t AktiDagElever(uint32_t akti, uint32_t dag)
{
    if (!AktiDagTab || akti >= AktiDagAktiAntal || dag >= gAktiDagDage) return 0;
    return AktiDagTab[size_t(dag) * AktiDagAktiAntal + akti];
}

void BogforAktiAflyst(uint32_t akti, int faktor)
{
    if (!AktiAflystTab || akti >= AktiAflystAktiAntal) return;
    if (faktor > 0) {
        ++AktiAflystTab[akti];
        ++AktiAflystIalt;
    } else if (AktiAflystTab[akti] > 0) {
        // The total goes down only together with an activity's own count, so it stays the sum of
        // the counts; a removal without a matching booking changes neither.
        --AktiAflystTab[akti];
        if (AktiAflystIalt > 0) --AktiAflystIalt;
    }
}

// The sizes are cleared with the pointers, so that lookups between this and the next build find
// nothing instead of reaching into freed memory.
void FreeAktiTal()
{
    TabFree(AktiTalTab);
    TabFree(AktiDagTab);
    TabFree(AktiAflystTab);
    AktiTalTab = nullptr;
    AktiDagTab = nullptr;
    AktiAflystTab = nullptr;
    AktiTalAktiAntal = 0;
    AktiDagAntal = 0;
    AktiDagAktiAntal = 0;
    gAktiDagDage = 0;
    AktiAflystAktiAntal = 0;
}

void BuildAktiTal()
{
    FreeAktiTal();
    const uint32_t nAkti = tally::Antal(&gTabData_akti);
    AktiTalAktiAntal = nAkti;
    AktiTalTab = tally::AllokerTab<AktiTalCelle>((size_t(gAntalMdr) + 1) * nAkti, "AktiTalTab != NULL");
    // Both end dates belong to the period, hence the + 1: 1 to 31 January are 30 days apart but
    // need 31 rows.
    const size_t bredde = size_t(DaysBetween(gFraDato, gTilDato)) + 1;
    AktiDagAktiAntal = nAkti + 1;
    gAktiDagDage = bredde;
    AktiDagAntal = bredde * AktiDagAktiAntal;
    AktiDagTab = tally::AllokerTab<uint16_t>(AktiDagAntal, "AktiDagTab != NULL");
    AktiAflystAktiAntal = nAkti + 1;
    AktiAflystTab = tally::AllokerTab<int32_t>(AktiAflystAktiAntal, "AktiAflystTab != NULL");
    AktiAflystIalt = 0;

    // Students count whatever the status of their row; only the activity must exist. Each row
    // adds one from its first day and takes it back after its last; a walk through the days then
    // sums them up, day by day (a count stops at UINT16_MAX, as counting one by one would).
    std::vector<std::vector<std::pair<uint32_t, int32_t>>> skift;   // by day: (activity, +1 / -1)
    const uint32_t n = tally::Antal(&gTabData_akpl);
    for (uint32_t r = 1; r < n; ++r) {
        const uint8_t* p = GetRec(&gTabData_akpl, r, &gTabDef_akpl);
        if (!p) continue;
        const uint32_t akti = tally::U32(p, fAkplAkti);
        if (!tally::Rec(&gTabData_akti, &gTabDef_akti, akti)) continue;
        const uint32_t start = tally::U32(p, fAkplStart);
        const uint32_t slut = tally::U32(p, fAkplSlut);
        // Dates are yyyymmdd numbers, so plain comparison orders them. A row that misses the
        // period entirely is dropped here; one that overlaps it is cut to the period below.
        if (start > gTilDato || slut < gFraDato) continue;
        const uint32_t fra = std::max(start, gFraDato);
        const uint32_t til = std::min(slut, gTilDato);
        // After the cut, til < fra catches a row whose end lies before its start.
        if (!IsValidDate(fra) || !IsValidDate(til) || til < fra) continue;
        const size_t d0 = DaysBetween(gFraDato, fra);
        const size_t d1 = DaysBetween(gFraDato, til);
        if (d0 >= bredde) continue;
        if (skift.empty()) skift.resize(bredde + 1);
        skift[d0].push_back({akti, 1});
        // The -1 belongs to the day after the last one, which is why skift has bredde + 1 slots.
        // With 31 days, a row covering days 4 to 30 puts +1 in slot 4 and -1 in slot 31, which the
        // walk below never reaches.
        skift[std::min(d1, bredde - 1) + 1].push_back({akti, -1});
    }
    if (skift.empty()) return;
    // The running counts carry over from day to day and are not capped themselves, only the stored
    // copy is: 65540 students are stored as 65535, and when 10 leave the next day gets the correct
    // 65530.
    std::vector<int64_t> antal(AktiDagAktiAntal, 0);
    for (size_t d = 0; d < bredde; ++d) {
        for (const auto& [akti, t] : skift[d]) antal[akti] += t;
        uint16_t* dag = AktiDagTab + d * AktiDagAktiAntal;
        for (uint32_t a = 0; a < AktiDagAktiAntal; ++a)
            if (antal[a] != 0) dag[a] = uint16_t(std::min<int64_t>(antal[a], UINT16_MAX));
    }
}

// Any of the result pointers may be null. The calendar-year setting takes precedence: the budget
// period is not looked up while it is on.
void SumAktiTalPeriode(uint32_t akti, float* postTimer, float* eventTimer, int32_t* laererLektioner,
                       int32_t* elevLektioner)
{
    int fra = 0, til = gAntalMdr;
    uint32_t aar = 0;
    uint32_t bFra = 0, bTil = 0;
    if (gAktiSumPerAar) {
        aar = CurrentDate() / 10000;
        fra = 1;
    } else if (FindBudgetPeriod(akti, &bFra, &bTil)) {
        fra = MonthToColumn(bFra / 100);
        til = MonthToColumn(bTil / 100);
    }
    float post = 0.0f, event = 0.0f;
    int32_t laerer = 0, elev = 0;
    for (int c = fra; c <= til; ++c) {
        // aar is 0 unless summing by year, so the other modes skip no column here. Column months
        // are yyyymm: 202408 / 100 gives 2024.
        if (aar != 0 && ColumnToMonth(c) / 100 != aar) continue;
        const AktiTalCelle* celle = AktiTalCell(akti, c);
        // A column outside the table, or a table not yet built, adds nothing, so the sums then
        // come out as 0.
        if (!celle) continue;
        post += celle->PostTimer;
        event += celle->EventTimer;
        laerer += celle->LaererLektioner;
        elev += celle->ElevLektioner;
    }
    if (postTimer) *postTimer = post;
    if (eventTimer) *eventTimer = event;
    if (laererLektioner) *laererLektioner = laerer;
    if (elevLektioner) *elevLektioner = elev;
}
