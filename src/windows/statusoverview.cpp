/*
 * Counts events by week and postings by month under their status codes, and lets one code row act
 * as a filter for the windows. StatusBuildCounts must run before SetStatusFilter, which refuses a
 * row whose total is 0. Switching a row on or off changes the global filter fields, the row
 * markers, the main title and the broadcast together, so that they agree. The last functions
 * translate between the month columns of the postings overview and the week columns the rest of
 * the program moves by.
 */
#include "windows/statusoverview.h"

#include <algorithm>
#include <cstddef>

#include "kit/grid.h"
#include "kit/wndlist.h"
#include "platform/frontend.h"
#include "platform/messages.h"
#include "kit/keys.h"
#include "kit/maintitle.h"
#include "store/settingvalues.h"
#include "store/calendar.h"
#include "store/dictionary.h"
#include "store/events.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/predicates.h"
#include "store/tabdata.h"
#include "timetable/statusfilter.h"

namespace {

constexpr int kTastDelete = 0x2E;
constexpr const char* kSoegStatus = "Søg status";

// Every letter other than 'S' and 'F' is taken as postings, so an unknown kind has to be turned
// away before this is asked.
bool Haendelse(char kind) { return kind == 'S' || kind == 'F'; }

}  // namespace

const KodeTekst* StatusKodeTekstTab(char kind)
{
    switch (kind) {
    case 'S': return kBegStatusTab;
    case 'F': return kBegFejlTab;
    case 'B': return kPostStatusTab;
    default: return nullptr;
    }
}

int StatusRowCount(char kind)
{
    const KodeTekst* t = StatusKodeTekstTab(kind);
    int n = 0;
    if (t)
        while (t[n].kode != 0) ++n;
    return n;
}

int StatusRowCode(char kind, int row)
{
    // An unknown kind has 0 rows, so this test also keeps the null table from being indexed below.
    if (row < 1 || row > StatusRowCount(kind)) return 0;
    return StatusKodeTekstTab(kind)[row - 1].kode;
}

const char* StatusCaption(char kind)
{
    switch (kind) {
    case 'S': return " Statusoversigt begivenheder";
    case 'F': return " Fejloversigt skemabegivenheder";
    case 'B': return " Statusoversigt posteringer";
    default: return "";
    }
}

int StatusEventCodes(uint32_t status, uint8_t ejer, uint8_t fejl, int koder[2])
{
    if (status == 0) return 0;
    // The in-use test reads all 32 bits, the flags only the lowest byte. An own, error-free row
    // with status 0x100 is therefore in use with no flags and counts as 2.
    const uint8_t flags = uint8_t(status);
    // Ownership comes first: a foreign row counts as 80 even when it is deleted or has an error.
    if (int(ejer) != gInsNr || gSuperKarv) {
        koder[0] = 80;
        return 1;
    }
    if (flags & 0x08) {
        koder[0] = (flags & 0x10) ? 91 : 90;
        return 1;
    }
    // Error 23 counts under both 4 and 23, while error 120 counts under 4 alone and leaves
    // koder[1] unset, so callers must read only as many codes as are returned.
    if (fejl) {
        koder[0] = 4;
        if (fejl < kStatusKoder) {
            koder[1] = fejl;
            return 2;
        }
        return 1;
    }
    koder[0] = (flags & 0x20) ? 1 : (flags & 0x10) ? 3 : 2;
    return 1;
}

int StatusPostingCode(uint8_t status, uint8_t ejer, uint8_t fejl)
{
    if (status == 0) return 0;
    if (int(ejer) != gInsNr || gSuperKarv) return 80;
    if (status & 0x08) return (status & 0x10) ? 91 : 90;
    // There is no collecting row for errors here: error 23 gives 23, and error 120 gives 0 and is
    // left out of the table.
    if (fejl) return fejl < kStatusKoder ? fejl : 0;
    return (status & 0x20) ? 1 : (status & 0x10) ? 3 : 2;
}

uint32_t StatusCounts::Count(int column, int code) const
{
    if (column < 0 || column > columns || code < 1 || code >= kStatusKoder) return 0;
    // Column 2, code 80 is element 280. The size test covers a table that has not been built yet,
    // whose vector is empty.
    const size_t i = size_t(column) * kStatusKoder + size_t(code);
    return i < counts.size() ? counts[i] : 0;
}

void StatusCountEvents(StatusCounts* c, int column, const TabData* week)
{
    // Column 0 is refused because StatusBuildCounts derives the totals itself. The counts are
    // added to what is there, so the table must be sized and zeroed first, and counting a week
    // twice would double it.
    if (!c || !week || !week->pbTab || column < 1 || column > c->columns) return;
    uint32_t* kol = c->counts.data() + size_t(column) * kStatusKoder;
    for (uint32_t n = 1; n < week->wRecCnt; ++n) {
        const uint8_t* r = week->pbTab + size_t(n) * sizeof(SkeRec);
        // Only a row whose Forste is its own number is a head row, so an event spread over several
        // rows is counted once.
        if (RdU32(r + offsetof(SkeRec, Forste)) != n) continue;
        int koder[2];
        const int k = StatusEventCodes(RdU32(r + offsetof(SkeRec, Status)), r[offsetof(SkeRec, Ejer)],
                                       r[offsetof(SkeRec, Fejl)], koder);
        for (int i = 0; i < k; ++i) ++kol[koder[i]];
    }
}

void StatusCountPostings(StatusCounts* c, int column, const TabData* month)
{
    if (!c || !month || !month->pbTab || column < 1 || column > c->columns) return;
    uint32_t* kol = c->counts.data() + size_t(column) * kStatusKoder;
    for (uint32_t n = 1; n < month->wRecCnt; ++n) {
        // Postings have no head rows to look for; each record from 1 is classified by itself.
        const uint8_t* r = month->pbTab + size_t(n) * sizeof(TimoakRec);
        const int k = StatusPostingCode(r[offsetof(TimoakRec, Status)], r[offsetof(TimoakRec, Ejer)],
                                        r[offsetof(TimoakRec, Fejl)]);
        if (k) ++kol[k];
    }
}

void StatusBuildCounts(StatusCounts* c)
{
    if (!c) return;
    // A negative count is raised to 0, as it would otherwise turn into a huge size in the assign
    // below.
    c->columns = std::max(0, Haendelse(c->kind) ? gAntalUger : gAntalMdr);
    c->counts.assign(size_t(c->columns + 1) * kStatusKoder, 0);
    for (int k = 1; k <= c->columns; ++k) {
        // A column whose table is null simply stays at zero, since the counting functions return
        // at once on null.
        if (Haendelse(c->kind))
            StatusCountEvents(c, k, SkemabegUgeTabForKolonne(k));
        else
            StatusCountPostings(c, k, TimoakMndTabForKolonne(k));
    }
    std::fill(std::begin(c->firstColumn), std::end(c->firstColumn), 0);
    std::fill(std::begin(c->lastColumn), std::end(c->lastColumn), 0);
    // The columns run upwards, so the last write leaves the highest column in lastColumn, while
    // firstColumn is set only as long as it is 0. A code with counts in columns 3 and 7 gets first
    // 3, last 7 and the sum of both in column 0.
    for (int k = 1; k <= c->columns; ++k) {
        const uint32_t* kol = c->counts.data() + size_t(k) * kStatusKoder;
        for (int kode = 1; kode < kStatusKoder; ++kode) {
            if (!kol[kode]) continue;
            c->counts[size_t(kode)] += kol[kode];
            c->lastColumn[kode] = k;
            if (!c->firstColumn[kode]) c->firstColumn[kode] = k;
        }
    }
}

char StatusMarker(const StatusCounts& c, int code, int firstVisible, int lastVisible)
{
    if (code < 1 || code >= kStatusKoder || !c.firstColumn[code]) return ' ';
    // With columns 5 to 10 visible, a code counted from 3 to 12 gives '=', from 6 to 12 ':', from
    // 3 to 8 ';' and from 6 to 8 a blank.
    const bool venstre = c.firstColumn[code] < firstVisible;
    if (c.lastColumn[code] > lastVisible) return venstre ? '=' : ':';
    return venstre ? ';' : ' ';
}

std::string StatusFilterTitle(char kind, const char* text)
{
    return std::string("KARV-skema - [ Viser kun '") + (text ? text : "") +
           (kind == 'B' ? "' i postering ]" : "' i skema+gantkort ]");
}

uint8_t* StatusRowMarker(char kind)
{
    switch (kind) {
    case 'S': return &gTaendtRaekkeS;
    case 'F': return &gTaendtRaekkeF;
    case 'B': return &gTaendtRaekkeB;
    default: return nullptr;
    }
}

namespace {

void RydAlle()
{
    // Both sets are cleared, so a row switched on in one overview replaces a filter set from
    // another and at most one marker is left on.
    gBegFremmedFilter = gBegFejlFilter = 0;
    gBegStatusFilter = 0;
    gPostFremmedFilter = gPostFejlFilter = gPostStatusFilter = 0;
    gTaendtRaekkeS = gTaendtRaekkeF = gTaendtRaekkeB = 0;
}

// Steps of switching a row on; false (with the warning shown) when it is refused.
bool Taend(char kind, int row, int kode, uint32_t total)
{
    // The empty row is tested first, so a code 90 row without counts is refused as empty and not
    // as unsearchable.
    const char* afslag = total == 0                   ? "Denne statusgruppe er tom, og kan derfor ikke tændes"
                         : kode == 4                  ? "Denne statusgruppe kan kun tændes i <ctrl> + F10"
                         : kode == 90 || kode == 91   ? "Denne statusgruppe kan der ikke søges efter"
                                                      : nullptr;
    if (afslag) {
        ShowMessage(kSoegStatus, afslag, UiIcon::Warning);
        return false;
    }
    // Nothing is cleared until every refusal is past, so a refused row leaves the earlier filter
    // working.
    RydAlle();
    uint8_t& fremmed = Haendelse(kind) ? gBegFremmedFilter : gPostFremmedFilter;
    uint8_t& fejl = Haendelse(kind) ? gBegFejlFilter : gPostFejlFilter;
    // Exactly one field of the kind's set is filled: codes 1 to 3 go to the status field, 80 puts
    // 100 in the foreign field, and the rest go to the error field as they are.
    if (kode >= 1 && kode <= 3) {
        if (Haendelse(kind))
            gBegStatusFilter = kode;
        else
            gPostStatusFilter = uint8_t(kode);
    } else if (kode == 80) {
        fremmed = 100;
    } else {
        // The cast loses nothing: Total gives 0 for codes outside 1 to 99, and a total of 0 has
        // already been refused.
        fejl = uint8_t(kode);
    }
    *StatusRowMarker(kind) = uint8_t(row);
    SetMainTitle(StatusFilterTitle(kind, StatusKodeTekstTab(kind)[row - 1].tekst));
    // Every window rebuilds under the filter, also when a detached overview switched it, so
    // that the title never names a filter the windows do not show.
    BroadcastWndMsg(UM_DATA_REBUILD, 0, 0, nullptr);
    return true;
}

// Switching off; false when the kind's set was not on (a filter of the other set and the
// title that names it stay).
bool Sluk(char kind)
{
    if (Haendelse(kind)) {
        // Returning here avoids a needless rebuild and keeps the title when it names a postings
        // filter.
        if (!BegFilterTaendt() && !gTaendtRaekkeS && !gTaendtRaekkeF) return false;
        gBegFremmedFilter = gBegFejlFilter = 0;
        gBegStatusFilter = 0;
        // 'S' and 'F' share the set: neither keeps its marker once it is off.
        gTaendtRaekkeS = gTaendtRaekkeF = 0;
    } else {
        if (!PostFilterTaendt() && !gTaendtRaekkeB) return false;
        gPostFremmedFilter = gPostFejlFilter = gPostStatusFilter = 0;
        gTaendtRaekkeB = 0;
    }
    RestoreMainTitle();
    BroadcastWndMsg(UM_DATA_REBUILD, 0, 0, nullptr);
    return true;
}

}  // namespace

StatusFilterSvar SetStatusFilter(char kind, int vk, int row, const StatusCounts& counts)
{
    StatusFilterSvar svar;
    // Past this line StatusRowMarker and StatusKodeTekstTab are not null for the kind.
    if (!StatusKodeTekstTab(kind)) return svar;
    switch (vk) {
    case kVkLeft:
    case kVkRight: svar.udfald = StatusFilterUdfald::Kolonner; return svar;
    case kVkUp:
    case kVkDown: svar.udfald = StatusFilterUdfald::Raekker; return svar;
    case kVkEscape:
        if (Sluk(kind)) svar.udfald = StatusFilterUdfald::Slukket;
        return svar;
    case kTastDelete:
        // The marker is 0 when no row is on, so without the lower bound a current row of 0 would
        // match it.
        if (row >= 1 && row == *StatusRowMarker(kind) && Sluk(kind)) svar.udfald = StatusFilterUdfald::Slukket;
        return svar;
    case kVkReturn:
    case kVkInsert: break;
    default: return svar;
    }
    // A row outside the table gives code 0 and ends as Intet, without a warning box.
    const int kode = StatusRowCode(kind, row);
    if (!kode) return svar;
    if (!Taend(kind, row, kode, counts.Total(kode))) {
        svar.udfald = StatusFilterUdfald::Afvist;
        return svar;
    }
    svar.udfald = StatusFilterUdfald::Taendt;
    if (vk != kVkReturn) return svar;
    if (kind == 'B') {
        svar.tast = kVkF12;
        return svar;
    }
    // Indexed by the object kind from StatusFindWindowSet: 2, staff, gives Ctrl+F6. With 0 no key
    // is simulated, but the filter stays on.
    static const int kTaster[4] = {0, kVkF5, kVkF6, kVkF7};
    svar.tast = kTaster[StatusFindWindowSet(kode)];
    svar.ctrl = svar.tast != 0;
    return svar;
}

int StatusFindWindowSet(int code)
{
    if (code == 90 || code == 91) return 0;
    const TabData* uge = SkemabegUgeTabForKolonne(gAktuelUgeKolonne);
    if (!uge || !uge->pbTab) return 0;
    for (uint32_t n = 1; n < uge->wRecCnt; ++n) {
        const uint8_t* r = uge->pbTab + size_t(n) * sizeof(SkeRec);
        const uint32_t status = RdU32(r + offsetof(SkeRec, Status));
        // Besides continuation and unused rows, this passes over rows with flag 0x08 or 0x10, the
        // deleted and the sent ones.
        if (RdU32(r + offsetof(SkeRec, Forste)) != n || status == 0 || (status & 0x18)) continue;
        const int kode = BegStatusCode(uint8_t(status), r[offsetof(SkeRec, Fejl)], r[offsetof(SkeRec, Ejer)]);
        if (kode == 90 || kode == 91 || kode != code) continue;
        const uint32_t akti = RdU32(r + offsetof(SkeRec, akti_id));
        const uint32_t anfo = RdU32(r + offsetof(SkeRec, anfo_id));
        const uint32_t loka = RdU32(r + offsetof(SkeRec, loka_id));
        // A reference counts only when it is set and is not a star record.
        const bool a = akti && !IsAktiStar(akti), m = anfo && !IsMedaStar(anfo), l = loka && !IsLokaStar(loka);
        // The range of an error code picks the object kind it prefers, if the row has such an
        // object. Code 23 on a row with an activity and a staff member gives 2; without the staff
        // member it falls through to the activity and gives 1. The first matching row decides,
        // even when the answer is 0.
        if (code >= 10 && code <= 17 && a) return 1;
        if (((code >= 20 && code <= 25) || (code >= 27 && code <= 29)) && m) return 2;
        if (((code >= 30 && code <= 35) || code == 39) && l) return 3;
        return a ? 1 : m ? 2 : l ? 3 : 0;
    }
    return 0;
}

int StatusKeptDay(uint32_t date)
{
    const int dag = int(date % 100);
    // 20240315 gives 15. A day of 0 passes through and is raised to 1 in StatusMonthDate.
    return dag > 31 ? 28 : dag;
}

uint32_t StatusMonthDate(uint32_t month, int keptDay)
{
    const uint32_t sidste = LastDayOfMonth(month);
    if (!sidste) return 0;
    // Day 31 in 202402 becomes 20240229. The caller's kept day is not changed, so moving on to
    // March gives the 31st again.
    const uint32_t dag = uint32_t(std::clamp(keptDay, 1, int(sidste % 100)));
    return month * 100 + dag;
}

namespace {

uint32_t AktuelDato()
{
    return WeekDayToDate(ColumnToWeek(gAktuelUgeKolonne), TidsModeInterval[0].AktuelUgedag);
}

}  // namespace

int StatusCurrentColumn(char kind)
{
    if (Haendelse(kind)) return std::max(1, gAktuelUgeKolonne);
    // Dividing by 100 turns yyyymmdd into yyyymm. The result is checked against the period,
    // because the current week's date can lie in a month without a column.
    const int k = MonthToColumn(AktuelDato() / 100);
    return k >= 1 && k <= gAntalMdr ? k : 1;
}

void StatusMonthWeek(int monthColumn, int keptDay, int* weekColumn, int* weekday)
{
    uint32_t uge = 0;
    int dag = 0;
    DateToWeek(StatusMonthDate(ColumnToMonth(monthColumn), keptDay), &uge, &dag);
    // A month at the edge of the period can have days outside its weeks, so the week is limited
    // before it is turned into a column. The weekday moves along with it, to the end nearest the
    // date asked for.
    if (uge < gFraUge) {
        uge = gFraUge;
        dag = 1;
    } else if (uge > gTilUge) {
        uge = gTilUge;
        dag = 7;
    }
    if (weekColumn) *weekColumn = WeekToColumn(uge);
    if (weekday) *weekday = dag;
}
