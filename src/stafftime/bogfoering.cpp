/*
 * Builds the tables behind a posting screen: the objects to choose from, the related records of
 * the chosen object, and its shown postings, linked into one chain per related record and month.
 * The tables are built in that order, since the chosen object decides the related rows and the
 * list. Readers walk the chains to find the hours, flags and owner of the current day. Edits test
 * locks, rights and periods first, then change the postings and rebuild the month column touched.
 * The tables count from 1 with an unused element 0, so position 0 means nothing chosen.
 */
#include "stafftime/bogfoering.h"

#include <algorithm>
#include <cstdio>

#include "kit/wndlist.h"
#include "platform/frontend.h"
#include "platform/messages.h"
#include "store/settingvalues.h"
#include "store/staffperiods.h"
#include "store/budget.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/datalock.h"
#include "store/eventrows.h"
#include "store/events.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/postindex.h"
#include "store/predicates.h"
#include "store/sort.h"
#include "store/tablehandles.h"
#include "timetable/statusfilter.h"

// The hours last typed, remembered or removed. MndStorePost stores this value and does nothing
// when it is 0; all models share it, so hours taken in one can be stored through another.
int32_t gHuskTimer = 0;

namespace {

const Felt fRelStatus{&gTabDef_aakrel, "Status"};
const Felt fRelAkti{&gTabDef_aakrel, "akti_id"};
const Felt fRelAnfo{&gTabDef_aakrel, "anfo_id"};

const char kFilterTekst[] = "Der kan ikke posteres timer sålænge der vises en begrændset status !";
const char kIkkeOvakTekst[] = "Den pågældende aktivitet er ikke af type OVAK !";

// A field number of 0 or below reads as 0, which the date helpers pass on as no date.
uint32_t FeltU32(const Tabel& t, const uint8_t* rec, int felt)
{
    return felt > 0 ? RdU32(rec + t.def->Felt[felt].Offset) : 0;
}

uint32_t FraDatoAf(const Tabel& t, const uint8_t* rec)
{
    return FeltU32(t, rec, FindFieldByName(t.def, "Fradato"));
}
// 0 means an open end: callers must test for it before comparing, as any date is greater than 0.
uint32_t TilDatoAf(const Tabel& t, const uint8_t* rec)
{
    return FeltU32(t, rec, FindFieldByName(t.def, "Tildato"));
}

// A record's own period as dates: StartUge/StartDag to SlutUge/SlutDag; a week not worked out
// yet falls back on the record's dates, an open end on no bound.
void EgenPeriode(const Tabel& t, const uint8_t* rec, uint32_t* fra, uint32_t* til)
{
    const TabDef* d = t.def;
    const uint32_t su = d->iStartUge ? RdU32(rec + d->Felt[d->iStartUge].Offset) : 0;
    const uint32_t eu = d->iSlutUge ? RdU32(rec + d->Felt[d->iSlutUge].Offset) : 0;
    int sd = d->iStartDag ? rec[d->Felt[d->iStartDag].Offset] : 0;
    int ed = d->iSlutDag ? rec[d->Felt[d->iSlutDag].Offset] : 0;
    // A day outside 1 to 7 widens the period to the whole week: the start goes to day 1, the end
    // to day 7.
    if (sd < 1 || sd > 7) sd = 1;
    if (ed < 1 || ed > 7) ed = 7;
    *fra = su ? WeekDayToDate(su, sd) : FraDatoAf(t, rec);
    *til = eu ? WeekDayToDate(eu, ed) : TilDatoAf(t, rec);
    // The highest yyyymmdd date stands in for an open end, so that IEgenPeriode needs only one
    // range test.
    if (*til == 0) *til = 99991231;
}

bool IEgenPeriode(const Tabel& t, uint32_t nr, uint32_t dato)
{
    const uint8_t* rec = RecFra1(t, nr);
    if (!rec) return false;
    uint32_t fra = 0, til = 0;
    EgenPeriode(t, rec, &fra, &til);
    return dato >= fra && dato <= til;
}

// Tests the record's Fradato and Tildato alone, without the weeks that IEgenPeriode prefers;
// BogCommitEdit asks for both tests to hold.
bool IDatoer(const Tabel& t, uint32_t nr, uint32_t dato)
{
    const uint8_t* rec = RecFra1(t, nr);
    if (!rec) return false;
    const uint32_t til = TilDatoAf(t, rec);
    return dato >= FraDatoAf(t, rec) && (til == 0 || dato <= til);
}

// Dates are yyyymmdd numbers, so plain comparison follows the calendar; both ends count as inside.
bool IPerioden(const BogModel& m) { return m.Pos.Dato >= m.Pos.FraDato && m.Pos.Dato <= m.Pos.TilDato; }

bool ErEgen(const TimoakRec& p) { return p.Ejer == uint8_t(gInsNr); }

// The table is found by the column, not by Md: Md is the month without its year, and a period may
// hold the same month twice.
TabData* MdTab(const BogVisEntry& e) { return TimoakMndTabForKolonne(int(e.Kol)); }

// Reads the posting afresh from its month table, as the list keeps only row numbers. Entry 0 ends
// the chains and is refused, like numbers past the end.
bool LaesEntry(const BogModel& m, uint32_t i, TimoakRec* p)
{
    if (i == 0 || i > m.VisAntal()) return false;
    const BogVisEntry& e = m.VisListe[i];
    return e.Md >= 1 && e.Md <= 12 && LaesTimoakRow(MdTab(e), e.Nr, p);
}

// A related record that cannot be read gives 0, which ManglerRet does not take as a missing right.
uint32_t RelStatusAf(const BogModel& m)
{
    const Tabel sub = BogSubTabel(m.Kind);
    const uint8_t* rec = RecFra1(sub, m.Pos.Sub);
    return rec ? RecStatusOf(sub, rec) : 0;
}

// The related record is known only through other installations' postings.
bool ManglerRet(const BogModel& m, int mode)
{
    if (RelStatusAf(m) != 30) return false;
    // Modes other than kBogDo only ask whether the action is possible, so the answer comes without
    // a message; the checks below keep the same rule.
    if (mode == kBogDo)
        ShowMessage("Manglende rettighed",
                    m.Kind == 'M' ? "Den pågældende aktivitet har du ikke ret til, den findes kun i dit skema som "
                                    "følge af en eller flere fremmede poster !"
                                  : "Den pågældende medarbejder har du ikke ret til, medarbejderen findes kun i dit "
                                    "skema som følge af en eller flere fremmede poster !",
                    UiIcon::Warning);
    return true;
}

// With either filter on, the list may lack a posting that is on the day, and MndDayHours would
// take the day for empty; edits are therefore refused. gPostFremmedFilter does not count here.
bool FilterPaa(int mode)
{
    if (!gPostStatusFilter && !gPostFejlFilter) return false;
    if (mode == kBogDo) ShowMessage("Fejl", kFilterTekst, UiIcon::Warning);
    return true;
}

// Inside the planning period and both records' own periods.
bool DatoGyldig(const BogModel& m)
{
    return IPerioden(m) && IEgenPeriode(kAkti, BogAkti(m), m.Pos.Dato) && IEgenPeriode(kAnfo, BogAnfo(m), m.Pos.Dato);
}

// True means barred. gSuperKarv is tested first, so its text is the one shown when both conditions
// hold.
bool SpaerretKopi(int mode, const char* superTekst, const char* laastTekst, const char* caption)
{
    const char* t = gSuperKarv ? superTekst : gSkemaLaast ? laastTekst : nullptr;
    if (!t) return false;
    if (mode == kBogDo) ShowMessage(caption, t, UiIcon::Warning);
    return true;
}

// The chain entries of the current cell on the current day, in chain order.
// The shown entries of the current cell's chain on a day of the position's month.
std::vector<uint32_t> EntriesPaaDag(const BogModel& m, uint32_t dato)
{
    std::vector<uint32_t> v;
    if (dato < m.Pos.FraDato || dato > m.Pos.TilDato) return v;
    // The column follows from the date itself: 20240315 looks in the column of 202403 for day 15.
    const BogCelle* c = BogCelleAt(m, m.Pos.Sub, BogMdKolonne(dato / 100));
    const uint32_t dag = dato % 100;
    uint32_t vagt = 0;
    // vagt limits the number of steps, so a chain that ran in a circle would still end.
    for (uint32_t i = c ? c->Foerste : 0; i && i <= m.VisAntal() && vagt++ <= m.VisAntal(); i = m.VisListe[i].Next) {
        TimoakRec p;
        if (LaesEntry(m, i, &p) && p.Maaneddag == dag) v.push_back(i);
    }
    return v;
}

std::vector<uint32_t> DagensEntries(const BogModel& m)
{
    return IPerioden(m) ? EntriesPaaDag(m, m.Pos.Dato) : std::vector<uint32_t>{};
}

// Names the row by table and row number for DeletePosting. The entry number is not tested here, so
// it must come from a chain or from LaesEntry's range.
PostRef RefAf(const BogModel& m, uint32_t i)
{
    return {MdTab(m.VisListe[i]), m.VisListe[i].Nr};
}

}   // namespace

// Kind decides which side of the relation is the object: with 'M' the object lies in kAnfo and the
// related records in kAkti, otherwise the reverse. BogAkti and BogAnfo must follow the same
// choice.
Tabel BogObjTabel(char kind) { return kind == 'M' ? kAnfo : kAkti; }
Tabel BogSubTabel(char kind) { return kind == 'M' ? kAkti : kAnfo; }
uint32_t BogAkti(const BogModel& m) { return m.Kind == 'M' ? m.Pos.Sub : m.Pos.Obj; }
uint32_t BogAnfo(const BogModel& m) { return m.Kind == 'M' ? m.Pos.Obj : m.Pos.Sub; }

// Counts months from gFraMd, which is column 1: with gFraMd 202408, month 202501 gives 24301 -
// 24296 + 1 = 6. Months outside the period give numbers below 1 or above gAntalMdr, so callers
// must test or clamp the result.
int BogMdKolonne(uint32_t mdr)
{
    const int a = int(mdr / 100) * 12 + int(mdr % 100);
    const int f = int(gFraMd / 100) * 12 + int(gFraMd % 100);
    return a - f + 1;
}

// Keeps the day when the month changes, cut to what the month has: 20240331 moved to 202404
// becomes 20240430, and day 0 becomes 1.
uint32_t BogKlipDag(uint32_t dato, uint32_t mdr)
{
    uint32_t dag = dato % 100;
    const uint32_t n = DaysInMonth(mdr);
    if (dag > n) dag = n;
    if (dag < 1) dag = 1;
    return mdr * 100 + dag;
}

void BogBuildObjTab(BogModel& m)
{
    const Tabel t = BogObjTabel(m.Kind);
    const int gruppe = t.def->iGruppe;
    m.ObjTab.assign(1, 0);
    const uint32_t n = RecAntal(t);
    for (uint32_t r = 1; r < n; ++r) {
        // Hours can only be posted on OVAK activities (BogEditCheck refuses others), so no others
        // are offered as objects.
        if (m.Kind == 'K' && !IsAktiOvak(r)) continue;
        const uint8_t* rec = RecOf(t, r);
        if (!rec) continue;
        const uint8_t st = RecStatusOf(t, rec);
        if (st < 10 || st > 29) continue;
        // One bit in common with GrpMask is enough; a record without group bits is left out, while
        // a table without a group field is not limited.
        if (gruppe > 0 && !(RdU32(rec + t.def->Felt[gruppe].Offset) & m.GrpMask)) continue;
        // Compared by whole months, so one valid day is enough: a record starting 20240331 is
        // offered in 202403.
        const uint32_t fra = FraDatoAf(t, rec) / 100, til = TilDatoAf(t, rec) / 100;
        if (m.Pos.Mdr < fra || (til != 0 && m.Pos.Mdr > til)) continue;
        m.ObjTab.push_back(r);
    }
    const int felt[] = {1};
    if (m.AntalObj() > 1) SortRecsByFields(t.data, t.def, nullptr, m.ObjTab.data(), uint32_t(m.AntalObj()), felt, 1, 0, 0);
}

// Keeps the chosen object if it is still offered, else takes the first. An empty table gives
// object 0, for which the builders that follow make empty tables.
void BogRebuildObjTab(BogModel& m)
{
    BogBuildObjTab(m);
    const auto it = std::find(m.ObjTab.begin() + 1, m.ObjTab.end(), m.Pos.Obj);
    if (m.Pos.Obj && it != m.ObjTab.end()) {
        m.AktObj = int(it - m.ObjTab.begin());
    } else if (m.AntalObj() > 0) {
        m.AktObj = 1;
        m.Pos.Obj = m.ObjTab[1];
    } else {
        m.AktObj = 0;
        m.Pos.Obj = 0;
    }
}

// SubObjTab is the shown table and may be sorted afterwards. SubObjTab3 holds the same records in
// relation order, so that SubObjTab2 (1 for a relation of status 10) still fits it index by index;
// BogMarkRelated reads that pair.
void BogBuildSubObjTab(BogModel& m)
{
    m.SubObjTab.assign(1, 0);
    m.SubObjTab3.assign(1, 0);
    m.SubObjTab2.assign(1, 0);
    const uint32_t n = RecAntal(kAakrel);
    const uint32_t subAntal = RecAntal(BogSubTabel(m.Kind));
    // Record 0 is counted but not used, so a count of 1 means there are no relations.
    if (n <= 1 || m.Pos.Obj == 0) return;
    for (uint32_t r = 1; r < n; ++r) {
        const uint8_t* rec = RecOf(kAakrel, r);
        if (!rec) continue;
        const uint32_t akti = GetU32(rec, fRelAkti), anfo = GetU32(rec, fRelAnfo);
        const uint32_t obj = m.Kind == 'M' ? anfo : akti, sub = m.Kind == 'M' ? akti : anfo;
        if (obj != m.Pos.Obj || sub >= subAntal) continue;
        m.SubObjTab.push_back(sub);
        m.SubObjTab3.push_back(sub);
        m.SubObjTab2.push_back(GetU8(rec, fRelStatus) == 10 ? 1 : 0);
    }
}

void BogRebuildSubObjTab(BogModel& m)
{
    BogBuildSubObjTab(m);
    // With SortFelt below 0 the rows stay in the order of the relation table; otherwise field 1
    // decides between equal values.
    if (m.SortFelt >= 0 && m.AntalSub() > 0) {
        const Tabel t = BogSubTabel(m.Kind);
        const int felter[] = {m.SortFelt, 1};
        SortRecsByFields(t.data, t.def, nullptr, m.SubObjTab.data(), uint32_t(m.AntalSub()), felter, 2,
                         m.SortOp ? 0 : kSortReverse, 0);
    }
    const auto it = std::find(m.SubObjTab.begin() + 1, m.SubObjTab.end(), m.Pos.Sub);
    if (m.Pos.Sub && it != m.SubObjTab.end()) {
        m.AktSub = int(it - m.SubObjTab.begin());
    } else if (m.AntalSub() > 0) {
        m.AktSub = 1;
        m.Pos.Sub = m.SubObjTab[1];
    } else {
        // Only the row number is cleared. Pos.Sub keeps its record, and a later rebuild chooses it
        // again if it is back in the table.
        m.AktSub = 0;
    }
}

// A month outside the period puts the choice in column 1 without changing Pos.Mdr; 0 is used only
// when there are no months.
void BogBuildMdrTab(BogModel& m)
{
    const int kol = BogMdKolonne(m.Pos.Mdr);
    m.AktKol = kol >= 1 && kol <= gAntalMdr ? kol : (gAntalMdr > 0 ? 1 : 0);
}

// The cells lie row by row, one row per related record number: with 12 months, record 3 in column
// 5 is cell 3 * 12 + 4 = 40. Null is given for a column outside the period or a record past the
// built table.
const BogCelle* BogCelleAt(const BogModel& m, uint32_t sub, int kol)
{
    if (kol < 1 || kol > gAntalMdr) return nullptr;
    const size_t i = size_t(sub) * size_t(gAntalMdr) + size_t(kol - 1);
    return i < m.CelleTab.size() ? &m.CelleTab[i] : nullptr;
}

namespace {

// A shown entry with its place in its cell's chain: each chain stays in day order; on a day the
// own postings come first (the one met last first), then the foreign ones in the order met.
// The entries are gathered with that key and linked once sorted, so a cell with many postings
// costs no walks along its chain.
struct Led {
    uint32_t celle;
    uint8_t dag;
    // 0 for own and 1 for foreign, so that ascending order puts the own postings first.
    uint8_t fremmed;
    int64_t orden;     // own: the later met first; foreign: in the order met
    uint32_t entry;
};

// The object's month columns (the whole period when its record cannot be read).
void ObjektKolonner(const BogModel& m, int* foerste, int* sidste)
{
    *foerste = 1;
    *sidste = gAntalMdr;
    if (const uint8_t* o = RecFra1(BogObjTabel(m.Kind), m.Pos.Obj)) {
        const uint32_t fra = FraDatoAf(BogObjTabel(m.Kind), o), til = TilDatoAf(BogObjTabel(m.Kind), o);
        // The dates can only narrow the range. An object wholly outside the period gets foerste
        // above sidste, and no column is then scanned.
        if (fra) *foerste = std::max(*foerste, BogMdKolonne(fra / 100));
        if (til) *sidste = std::min(*sidste, BogMdKolonne(til / 100));
    }
}

// The shown postings of one month column, appended to liste (their entry numbers follow on
// from nr), their hours added to the cells' sums and their chain keys to led.
void ScanKolonne(const BogModel& m, int kol, uint32_t subAntal, uint32_t nr, std::vector<BogVisEntry>& liste,
                 std::vector<BogCelle>& celler, std::vector<Led>& led)
{
    TabData* md = TimoakMndTabForKolonne(kol);
    if (!md) return;
    const uint32_t maaned = ColumnToMonth(kol) % 100;
    auto tag = [&](uint32_t r, const TimoakRec& p) {
        // A row that can be read need not be a posting: deleted and unused rows are told apart by
        // their status flags, as in MndRemovePosts.
        if (!(p.Status & kSyncIBrug) || (p.Status & kSyncSlettet)) return;
        if (!PostFilterPasses(p.Status, p.Ejer, p.Fejl)) return;
        const uint32_t obj = m.Kind == 'M' ? p.anfo_id : p.akti_id;
        const uint32_t rel = m.Kind == 'M' ? p.akti_id : p.anfo_id;
        // The limit on rel keeps the cell number below inside celler, which is sized from the same
        // subAntal.
        if (obj != m.Pos.Obj || rel >= subAntal) return;
        // Next starts at 0 and is set by Kaed once all entries are gathered.
        liste.push_back(BogVisEntry{maaned, r, 0, uint32_t(kol), rel});
        const uint32_t celle = rel * uint32_t(gAntalMdr) + uint32_t(kol - 1);
        // Own and foreign postings count alike, but only those the filters let through, so the
        // sums change with the filters.
        celler[celle].Sum += p.Timer;
        const bool egen = ErEgen(p);
        // The negative number turns the order round for own postings: own entries 5 and 8 of one
        // day get -5 and -8, so 8 comes first, while foreign entries 6 and 7 keep their order.
        led.push_back(Led{celle, p.Maaneddag, uint8_t(egen ? 0 : 1), egen ? -int64_t(nr) : int64_t(nr), nr});
        ++nr;
    };
    TimoakRec p;
    if (m.Kind == 'M') {
        // An employment's rows come from the posting index, in row order: the month's other
        // employments' postings are not read.
        for (uint32_t r : PostIndexRaekker(md, m.Pos.Obj))
            if (LaesTimoakRow(md, r, &p)) tag(r, p);
        return;
    }
    // For an activity the whole month table is read; the first row that cannot be read ends the
    // scan.
    for (uint32_t r = 1; LaesTimoakRow(md, r, &p); ++r) tag(r, p);
}

// Links the gathered entries into their cells' chains (the cells' first entries start empty).
void Kaed(std::vector<Led>& led, std::vector<BogVisEntry>& liste, std::vector<BogCelle>& celler)
{
    std::sort(led.begin(), led.end(), [](const Led& a, const Led& b) {
        if (a.celle != b.celle) return a.celle < b.celle;
        if (a.dag != b.dag) return a.dag < b.dag;
        if (a.fremmed != b.fremmed) return a.fremmed < b.fremmed;
        return a.orden < b.orden;
    });
    // Going backwards, each entry is put in front of its cell's chain, so no tail has to be found.
    // For sorted entries 4, 7, 9 of one cell, 9 gets Next 0, 7 points to 9, 4 points to 7, and
    // Foerste ends as 4.
    for (size_t i = led.size(); i-- > 0;) {
        uint32_t& foerst = celler[led[i].celle].Foerste;
        liste[led[i].entry].Next = foerst;
        foerst = led[i].entry;
    }
}

}   // namespace

void BogBuildVisListe(BogModel& m)
{
    const Tabel sub = BogSubTabel(m.Kind);
    const uint32_t subAntal = RecAntal(sub);
    // Rows are addressed by related record number, not by place in SubObjTab, so sorting the shown
    // rows leaves the cells valid.
    m.CelleTab.assign(size_t(subAntal + 1) * size_t(std::max(gAntalMdr, 0)), BogCelle{0, 0});
    m.VisListe.assign(1, BogVisEntry{});
    // These fields tell what the list was built for; other functions compare them before they
    // reuse it. They are set before the early return, so the empty list of object 0 counts as
    // built too.
    m.VisObj = m.Pos.Obj;
    m.VisSubAntal = subAntal;
    m.VisGyldig = true;
    if (m.Pos.Obj == 0 || gAntalMdr < 1) return;
    int foerste = 1, sidste = gAntalMdr;
    ObjektKolonner(m, &foerste, &sidste);
    std::vector<Led> led;
    // The list's size is the number its next entry will get, since element 0 is unused.
    for (int kol = foerste; kol <= sidste; ++kol)
        ScanKolonne(m, kol, subAntal, uint32_t(m.VisListe.size()), m.VisListe, m.CelleTab, led);
    Kaed(led, m.VisListe, m.CelleTab);
}

// Reads one month again and puts it into the list in place of the old run, so that an edit does
// not cost a scan of every month. It relies on the other months being unchanged.
void BogBuildVisKolonne(BogModel& m, int kol)
{
    const uint32_t subAntal = RecAntal(BogSubTabel(m.Kind));
    int foerste = 1, sidste = gAntalMdr;
    ObjektKolonner(m, &foerste, &sidste);
    // The splice holds only for a list built for this object and table size, and for a column
    // within the object's months; otherwise everything is built anew.
    if (!m.VisGyldig || m.VisObj != m.Pos.Obj || m.VisSubAntal != subAntal || m.Pos.Obj == 0 || kol < foerste ||
        kol > sidste) {
        BogBuildVisListe(m);
        return;
    }
    // The column's entries are one run of the list (the months are scanned in order).
    const uint32_t antal = m.VisAntal();
    // The old run goes from a up to, but not including, b. They are equal when the column had no
    // postings, and a is then the place where the new ones belong.
    uint32_t a = 1;
    while (a <= antal && int(m.VisListe[a].Kol) < kol) ++a;
    uint32_t b = a;
    while (b <= antal && int(m.VisListe[b].Kol) == kol) ++b;
    // Only the cells of shown entries hold a sum or a chain: the column's old entries name the
    // cells to clear, and each later cell's chain starts at one of the later entries.
    const size_t mdr = size_t(gAntalMdr);
    const auto celle = [&](const BogVisEntry& e) -> BogCelle& {
        return m.CelleTab[size_t(e.Rel) * mdr + size_t(e.Kol - 1)];
    };
    // Must come before the scan, which adds to Sum, and before Kaed, which expects empty chains.
    for (uint32_t i = a; i < b; ++i) celle(m.VisListe[i]) = BogCelle{0, 0};
    std::vector<BogVisEntry> ny;
    std::vector<Led> led;
    // The scan writes the cells of this column only: the later columns' cells still name their
    // chains' first entries by the old places below.
    ScanKolonne(m, kol, subAntal, a, ny, m.CelleTab, led);
    // How far the later entries move: an old run of 3 and a new one of 5 give 2, so entry 10
    // becomes 12.
    const int64_t skift = int64_t(ny.size()) - int64_t(b - a);
    // The column's run is replaced in place; the later entries' chains, and the later columns'
    // chains' starts, move with them; the earlier columns' entries stay as they are.
    std::vector<BogVisEntry>& liste = m.VisListe;
    const auto flyt = [&](uint32_t i) {
        // A chain stays within one column, so the Next of a later entry names another later entry
        // and moves equally far; 0 ends the chain and must stay 0.
        if (liste[i].Next) liste[i].Next = uint32_t(int64_t(liste[i].Next) + skift);
        // Walked upwards with a shift of 1, a cell starting at 8 would become 9, and entry 9 of
        // the same cell would then match and push it to 10.
        if (BogCelle& c = celle(liste[i]); c.Foerste == i) c.Foerste = uint32_t(int64_t(i) + skift);
    };
    // Against the shift, so that a start already moved never meets an entry still to be seen.
    if (skift > 0)
        for (uint32_t i = antal + 1; i-- > b;) flyt(i);
    else if (skift < 0)
        for (uint32_t i = b; i <= antal; ++i) flyt(i);
    // The list is changed only now, as the moves above use the old places; Kaed comes last because
    // it writes through the new ones.
    liste.erase(liste.begin() + a, liste.begin() + b);
    liste.insert(liste.begin() + a, ny.begin(), ny.end());
    Kaed(led, liste, m.CelleTab);
}

void BogRebuildAll(BogModel& m)
{
    BogRebuildObjTab(m);
    BogRebuildSubObjTab(m);
    BogBuildMdrTab(m);
    BogBuildVisListe(m);
}

void BogRebuildAfterEdit(BogModel& m)
{
    BogRebuildObjTab(m);
    BogRebuildSubObjTab(m);
    BogBuildMdrTab(m);
    // MndStorePost and MndRemovePosts rebuild the edited column themselves, so a list that still
    // fits the object and the table is kept. With a filter on it is built again regardless.
    if (!m.VisGyldig || m.VisObj != m.Pos.Obj || m.VisSubAntal != RecAntal(BogSubTabel(m.Kind)) ||
        gPostStatusFilter || gPostFejlFilter || gPostFremmedFilter)
        BogBuildVisListe(m);
}

namespace {
// Columns outside the period are cut off, so callers may pass BogMdKolonne's result untested; an
// empty range gives 0.
int32_t SumKolonner(const BogModel& m, uint32_t sub, int fra, int til)
{
    int32_t s = 0;
    for (int k = std::max(fra, 1); k <= std::min(til, gAntalMdr); ++k)
        if (const BogCelle* c = BogCelleAt(m, sub, k)) s += c->Sum;
    return s;
}
}   // namespace

int32_t BogHeaderTotal(const BogModel& m)
{
    if (m.AktSub < 1) return 0;
    int fra = 1, til = gAntalMdr;
    if (m.Kind == 'M') {
        int32_t norm = 0;
        StaffNormPeriod(m.Pos.Dato, m.Pos.Obj, &fra, &til, &norm);
    }
    // Without a usable norm period, or with gAnfoSumPerAar set, the total covers the calendar year
    // of the position: for 20250315 the months 202501 to 202512, as far as the period has them.
    if (fra < 1 || til < fra || gAnfoSumPerAar) {
        const uint32_t aar = m.Pos.Dato / 10000;
        fra = BogMdKolonne(aar * 100 + 1);
        til = BogMdKolonne(aar * 100 + 12);
    }
    return SumKolonner(m, m.SubObjTab[size_t(m.AktSub)], fra, til);
}

int32_t BogRowTotal(const BogModel& m, int row)
{
    if (row < 1 || row > m.AntalSub()) return 0;
    const uint32_t sub = m.SubObjTab[size_t(row)];
    uint32_t fra = 0, til = 0;
    // A related record with a budget period is summed over those months only, so the total can
    // differ from the sum of the row's cells.
    if (m.Kind == 'M' && FindBudgetPeriod(sub, &fra, &til))
        return SumKolonner(m, sub, BogMdKolonne(fra / 100), BogMdKolonne(til / 100));
    return SumKolonner(m, sub, 1, gAntalMdr);
}

// Copies what is shown, for BogAendret to compare before and after a change. Celler is filled row
// by row with gAntalMdr values each, and BogAendret counts back from that layout.
BogBillede BogTagBillede(const BogModel& m)
{
    BogBillede b;
    b.ObjTab = m.ObjTab;
    b.SubObjTab = m.SubObjTab;
    b.AktObj = m.AktObj;
    b.AktSub = m.AktSub;
    b.AktKol = m.AktKol;
    b.Obj = m.Pos.Obj;
    b.Mdr = m.Pos.Mdr;
    const int antal = std::max(0, gAntalMdr);
    for (int r = 1; r <= m.AntalSub(); ++r) {
        for (int k = 1; k <= antal; ++k) {
            const BogCelle* c = BogCelleAt(m, m.SubObjTab[size_t(r)], k);
            // A missing cell is stored as 0 rather than skipped, or the later values would move to
            // wrong rows and columns.
            b.Celler.push_back(c ? c->Sum : 0);
        }
        b.Raekker.push_back(BogRowTotal(m, r));
    }
    b.Hoved = BogHeaderTotal(m);
    return b;
}

BogOmraade BogAendret(const BogBillede& foer, const BogBillede& efter)
{
    BogOmraade o;
    // Cells can be compared one by one only when both pictures have the same rows, choice and
    // month; any difference there counts as a change of everything.
    o.Alt = foer.ObjTab != efter.ObjTab || foer.SubObjTab != efter.SubObjTab || foer.AktObj != efter.AktObj ||
            foer.AktSub != efter.AktSub || foer.AktKol != efter.AktKol || foer.Obj != efter.Obj ||
            foer.Mdr != efter.Mdr || foer.Celler.size() != efter.Celler.size();
    if (o.Alt) return o;
    o.Hoved = foer.Hoved != efter.Hoved;
    const int antal = std::max(0, gAntalMdr);
    for (size_t i = 0; i < foer.Celler.size(); ++i) {
        if (foer.Celler[i] == efter.Celler[i]) continue;
        // With 12 months, index 27 is row 27 / 12 + 1 = 3 and column 27 % 12 + 1 = 4. gAntalMdr
        // must be the same as when the pictures were taken.
        const int r = int(i) / antal + 1, k = int(i) % antal + 1;
        o.Celler.emplace_back(r, k);
        // Cells come row by row, so a look at the last row added prevents duplicates; a column can
        // return in any later row and needs the search.
        if (o.Raekker.empty() || o.Raekker.back() != r) o.Raekker.push_back(r);
        if (std::find(o.Kolonner.begin(), o.Kolonner.end(), k) == o.Kolonner.end()) o.Kolonner.push_back(k);
    }
    // A row total can change while its cells do not, for instance when the budget period is
    // another; such rows are added here.
    for (size_t i = 0; i < foer.Raekker.size(); ++i)
        if (foer.Raekker[i] != efter.Raekker[i] &&
            std::find(o.Raekker.begin(), o.Raekker.end(), int(i) + 1) == o.Raekker.end())
            o.Raekker.push_back(int(i) + 1);
    std::sort(o.Raekker.begin(), o.Raekker.end());
    std::sort(o.Kolonner.begin(), o.Kolonner.end());
    return o;
}

void BogGaaTilKolonne(BogModel& m, int kol)
{
    if (kol < 1 || kol > gAntalMdr) return;
    m.AktKol = kol;
    // Set before the rebuilds, because the object table holds only objects valid in Pos.Mdr. The
    // move can therefore also change the chosen object.
    m.Pos.Mdr = ColumnToMonth(kol);
    m.Pos.Dato = BogKlipDag(m.Pos.Dato, m.Pos.Mdr);
    BogRebuildObjTab(m);
    BogRebuildSubObjTab(m);
    // The list covers every month of the object, so it holds after a move while the object,
    // the related table and the filters are the same.
    const bool holder = m.VisGyldig && m.VisObj == m.Pos.Obj && m.VisSubAntal == RecAntal(BogSubTabel(m.Kind)) &&
                        !gPostStatusFilter && !gPostFejlFilter && !gPostFremmedFilter;
    if (!holder) BogBuildVisListe(m);
}

// idx is a place in ObjTab, not a record number; a place outside the table changes nothing.
void BogGaaTilObjekt(BogModel& m, int idx)
{
    if (idx < 1 || idx > m.AntalObj()) return;
    m.AktObj = idx;
    m.Pos.Obj = m.ObjTab[size_t(idx)];
    BogRebuildSubObjTab(m);
    BogBuildMdrTab(m);
    BogBuildVisListe(m);
}

void BogGaaTilSub(BogModel& m, int idx)
{
    if (idx < 1 || idx > m.AntalSub()) return;
    m.AktSub = idx;
    m.Pos.Sub = m.SubObjTab[size_t(idx)];
    BogBuildVisListe(m);
}

// Takes over the shared position but leaves the tables and the chosen rows alone, so they must be
// rebuilt before AktObj and AktSub fit it.
void BogTakeViewPos(BogModel& m)
{
    const Tabel obj = BogObjTabel(m.Kind), sub = BogSubTabel(m.Kind);
    m.Pos.Obj = obj.data ? obj.data->AktuelRec : 0;
    m.Pos.Sub = sub.data ? sub.data->AktuelRec : 0;
    m.Pos.Dato = CurrentDate();
    m.Pos.Mdr = m.Pos.Dato / 100;
    m.Pos.FraDato = gFraDato;
    m.Pos.TilDato = gTilDato;
}

bool BogPublishPos(BogModel& m, bool active, bool syncLocked)
{
    // Only the active view may write the shared position, and not while synchronising is locked;
    // false tells that nothing was written.
    if (!active || syncLocked) return false;
    const Tabel obj = BogObjTabel(m.Kind), sub = BogSubTabel(m.Kind);
    if (m.AktObj > 0 && obj.data) obj.data->AktuelRec = m.ObjTab[size_t(m.AktObj)];
    if (m.AktSub > 0 && sub.data) sub.data->AktuelRec = m.SubObjTab[size_t(m.AktSub)];
    // Clamped to the shared period, not to the copies in Pos. The clamp requires that gFraDato is
    // not after gTilDato.
    m.Pos.Dato = std::clamp(m.Pos.Dato, gFraDato, gTilDato);
    SetCurrentDate(m.Pos.Dato);
    return true;
}

bool BogFindPosted(BogModel& m)
{
    const int n = m.AntalObj();
    if (n < 1) return false;
    const int start = std::max(m.AktObj, 1);
    for (int k = 0; k < n; ++k) {
        // Starts at the current object and wraps round: with 5 objects and start 4 the order is 4,
        // 5, 1, 2, 3.
        const int idx = (start - 1 + k) % n + 1;
        m.AktObj = idx;
        m.Pos.Obj = m.ObjTab[size_t(idx)];
        BogRebuildSubObjTab(m);
        BogBuildVisListe(m);
        TimoakRec p;
        // Entry 1 comes from the earliest month with a shown posting, as the columns are scanned
        // in order; within the month it follows row order, not day order.
        if (m.VisAntal() > 0 && LaesEntry(m, 1, &p)) {
            const uint32_t rel = m.Kind == 'M' ? p.akti_id : p.anfo_id;
            const auto it = std::find(m.SubObjTab.begin() + 1, m.SubObjTab.end(), rel);
            if (it != m.SubObjTab.end()) {
                m.AktSub = int(it - m.SubObjTab.begin());
                m.Pos.Sub = rel;
            }
            return true;
        }
    }
    // Without a hit the model still ends on an object, the last one, with its tables and list
    // built.
    m.AktObj = n;
    m.Pos.Obj = m.ObjTab[size_t(n)];
    BogRebuildSubObjTab(m);
    BogBuildVisListe(m);
    return false;
}

// marks is indexed by record number: 2 for a record with a relation of status 10, 1 for other
// related records. Records beyond its size are skipped.
int BogMarkRelated(const BogModel& m, std::vector<uint8_t>& marks)
{
    int antal = 0;
    for (int i = 1; i <= m.AntalSub(); ++i) {
        const uint32_t rec = m.SubObjTab[size_t(i)];
        if (rec >= marks.size()) continue;
        bool egne = false;
        // SubObjTab may be sorted, so its index does not fit SubObjTab2; the record is looked up
        // in SubObjTab3 instead.
        for (size_t j = 1; j < m.SubObjTab3.size(); ++j) egne = egne || (m.SubObjTab3[j] == rec && m.SubObjTab2[j]);
        if (egne) {
            marks[rec] = 2;
        } else {
            // Counted only when the mark becomes 1 here, so a record related twice counts once.
            if (marks[rec] != 1) ++antal;
            marks[rec] = 1;
        }
    }
    return antal;
}

void BogValgAdd(BogModel& m, uint32_t rec)
{
    if (m.Pos.Obj == 0 || rec == 0) return;
    if (std::find(m.SubObjTab.begin() + 1, m.SubObjTab.end(), rec) != m.SubObjTab.end()) return;
    {
        DataLock laas;
        // Mind the order of the arguments: TilfoejAakrel takes the kAnfo record before the kAkti
        // one, while SaetAakrelStatus in BogValgRemove takes them the other way round.
        if (m.Kind == 'M')
            TilfoejAakrel(20, m.Pos.Obj, rec);
        else
            TilfoejAakrel(20, rec, m.Pos.Obj);
        SorterAakrel();
    }
    BogRebuildSubObjTab(m);
}

void BogValgRemove(BogModel& m, uint32_t rec)
{
    if (m.Pos.Obj == 0 || rec == 0) return;
    {
        DataLock laas;
        if (m.Kind == 'M')
            SaetAakrelStatus(0, rec, m.Pos.Obj);
        else
            SaetAakrelStatus(0, m.Pos.Obj, rec);
        SorterAakrel();
    }
    BogRebuildSubObjTab(m);
}

// The front of the chain is an own posting whenever the day has one, as own postings are linked
// before foreign ones. An empty day gives a null table.
PostRef MndDayPost(const BogModel& m)
{
    const std::vector<uint32_t> v = DagensEntries(m);
    if (v.empty()) return {nullptr, 0};
    return RefAf(m, v.front());
}

bool MndPostOnDay(const BogModel& m, uint32_t dato, TimoakRec* p)
{
    const std::vector<uint32_t> v = EntriesPaaDag(m, dato);
    return !v.empty() && LaesEntry(m, v.front(), p);
}

// The first readable posting with a status decides, even when its hours are 0, so 0 does not prove
// that the day has no postings.
int32_t MndDayHours(const BogModel& m)
{
    TimoakRec p;
    for (uint32_t i : DagensEntries(m))
        if (LaesEntry(m, i, &p) && p.Status != 0) return p.Timer;
    return 0;
}

uint8_t MndDayFlags(const BogModel& m)
{
    TimoakRec p;
    const std::vector<uint32_t> v = DagensEntries(m);
    return !v.empty() && LaesEntry(m, v.front(), &p) ? p.Status : 0;
}

// Owner of the same front posting that MndDayFlags describes; 0 when the day has none.
uint8_t MndDayOwner(const BogModel& m)
{
    TimoakRec p;
    const std::vector<uint32_t> v = DagensEntries(m);
    return !v.empty() && LaesEntry(m, v.front(), &p) ? p.Ejer : 0;
}

// Adds a shift to a base number: 1 for the current cell with focus, 2 without, 0 for other cells.
// The first test that fits wins: in a 'K' view, a day outside the object's period has base 9, and
// one outside only the related record's has 15.
int MndCellClass(const BogModel& m, uint32_t dato, bool current, bool focused)
{
    const int skift = current ? (focused ? 1 : 2) : 0;
    if (dato < m.Pos.FraDato || dato > m.Pos.TilDato) return 6 + skift;
    const auto klasse = [&](char kind) { return (kind == 'K' ? 9 : 15) + skift; };
    const char andenKind = m.Kind == 'K' ? 'M' : 'K';
    if (m.Pos.Obj && !IEgenPeriode(BogObjTabel(m.Kind), m.Pos.Obj, dato)) return klasse(m.Kind);
    if (m.Pos.Sub && !IEgenPeriode(BogSubTabel(m.Kind), m.Pos.Sub, dato)) return klasse(andenKind);
    // A holiday shows only on cells that are not current; the current cell gets the same number as
    // on an ordinary day.
    if (HolidayCode(dato) != 0) return current ? skift : 6;
    return skift;
}

// True means go on. A date on or before gLaasDato needs the user's consent, so a mere query gets
// false there; Cancel is the default answer.
bool AskLockedPeriod(uint32_t dato, int mode)
{
    if (dato > gLaasDato) return true;
    if (mode != kBogDo) return false;
    return AskUserDefault("Låst periode", "Vil du arbejde i LÅST periode?", UiButtons::OkCancel, UiIcon::Warning,
                          UiAnswer::Cancel) == UiAnswer::Ok;
}

BogEnter BogEditCheck(const BogModel& m, int mode)
{
    const bool gor = mode == kBogDo;
    if (!CheckBudgetLock(BogAkti(m), 0, !gor)) return BogEnter::Refused;
    if (SpaerretKopi(mode, "Der kan ikke rettes / oprettes poster i et SuperKarvSkema",
                     "Der kan ikke rettes / oprettes poster i et låst skema", "Postering"))
        return BogEnter::Refused;
    if (!AskLockedPeriod(m.Pos.Dato, mode)) return BogEnter::Refused;
    if (FilterPaa(mode)) return BogEnter::Refused;
    if (ManglerRet(m, mode)) return BogEnter::Refused;
    if (!IsAktiOvak(BogAkti(m))) {
        if (gor) ShowMessage("Uventet aktivitetstype", kIkkeOvakTekst, UiIcon::Warning);
        return BogEnter::Refused;
    }
    if (!DatoGyldig(m)) {
        if (!gor) return BogEnter::Refused;
        UiBeep();
        // The beep is the whole answer here, hence Handled instead of Refused.
        return BogEnter::Handled;
    }
    const uint8_t flag = MndDayFlags(m), ejer = MndDayOwner(m);
    // Tested before the foreign owner, so a sent posting gets this text whoever owns it. Owner 0
    // is what an empty day gives.
    if ((flag & kSyncEksport) && ejer > 0) {
        if (gor) ShowMessage("Fejl", "Der kan ikke rettes i en postering der er sendt !", UiIcon::Warning);
        return BogEnter::Refused;
    }
    if (ejer > 0 && ejer != uint8_t(gInsNr)) {
        if (gor) ShowMessage("Fejl", "Der kan ikke rettes i en fremmed postering !", UiIcon::Warning);
        return BogEnter::Refused;
    }
    return BogEnter::OpenEditor;
}

void BogCommitEdit(BogModel& m, int32_t value)
{
    if (value == 0) {
        if (MndDayHours(m) != 0) MndRemovePosts(m);
        // MndRemovePosts has just put the removed hours here; cleared, so that a following
        // MndStorePost does not store them again.
        gHuskTimer = 0;
        return;
    }
    // The day's posting is replaced only when the new one will be stored: the one to go is
    // the first of the day, and no other posting with hours may stay on the day.
    const std::vector<uint32_t> dag = DagensEntries(m);
    const bool fjern = MndDayHours(m) != 0;
    int32_t gammel = 0;
    TimoakRec p;
    for (size_t k = 0; k < dag.size(); ++k) {
        if (!LaesEntry(m, dag[k], &p)) continue;
        // With fjern set, the first entry is the posting to be replaced; any other with hours
        // would remain beside the new one, so it stops the edit.
        if (k == 0 && fjern) {
            gammel = p.Timer;
            if (ErEgen(p) && (p.Status & kSyncEksport) && !(p.Status & kSyncServer)) {
                ShowMessage("Fejl", "Du kan ikke slette en postering der er sendt !", UiIcon::Warning);
                return;
            }
        } else if (p.Timer != 0) {
            UiBeep();
            return;
        }
    }
    // Only the difference is tested against the budget: replacing 500 by 700 asks for 200.
    if (!CheckBudgetLock(BogAkti(m), value - gammel)) return;
    if (FilterPaa(kBogDo) || ManglerRet(m, kBogDo)) return;
    // The last test before the removal: a refusal after it would leave the day without its old
    // posting.
    if (!DatoGyldig(m) || !IDatoer(kAkti, BogAkti(m), m.Pos.Dato) || !IDatoer(kAnfo, BogAnfo(m), m.Pos.Dato)) {
        UiBeep();
        return;
    }
    if (fjern) MndRemovePosts(m);
    // Must follow the removal, which overwrites gHuskTimer with the old hours.
    gHuskTimer = value;
    MndStorePost(m);
}

bool MndInsertPost(BogModel& m, int mode)
{
    if (SpaerretKopi(mode, "Der kan ikke indsættes poster i et SuperKarvSkema",
                     "Der kan ikke indsættes poster i et låst skema", "Indsæt post"))
        return false;
    if (!IsAktiOvak(BogAkti(m))) {
        if (mode == kBogDo) ShowMessage("Uventet aktivitetstype", kIkkeOvakTekst, UiIcon::Warning);
        return false;
    }
    if (!AskLockedPeriod(m.Pos.Dato, mode)) return false;
    // True tells that the checks here passed, not that a posting was stored: MndStorePost makes
    // further tests and can still refuse.
    if (mode == kBogDo) MndStorePost(m);
    return true;
}

bool MndDeletePost(BogModel& m, int mode)
{
    if (SpaerretKopi(mode, "Der kan ikke slettes poster i et SuperKarvSkema",
                     "Der kan ikke slettes poster i et låst skema", "Sletning"))
        return false;
    if (!AskLockedPeriod(m.Pos.Dato, mode)) return false;
    if (mode == kBogDo) MndRemovePosts(m);
    return true;
}

bool MndRememberHours(const BogModel& m, int mode)
{
    if (mode == kBogDo) {
        const int32_t t = MndDayHours(m);
        // An empty day leaves the remembered hours alone, so they survive a call on a day without
        // hours.
        if (t != 0) gHuskTimer = t;
    }
    return true;
}

bool BogRememberHours(const BogModel& m, int mode)
{
    return m.MndFokus && MndRememberHours(m, mode);
}

void MndStorePost(BogModel& m)
{
    if (gHuskTimer == 0) return;
    const uint32_t akti = BogAkti(m), anfo = BogAnfo(m);
    if (!CheckBudgetLock(akti, gHuskTimer)) return;
    if (FilterPaa(kBogDo) || ManglerRet(m, kBogDo)) return;
    // A day that already has hours is refused, so a replacement must remove the old posting first,
    // as BogCommitEdit does.
    if (!DatoGyldig(m) || MndDayHours(m) != 0) {
        UiBeep();
        return;
    }
    {
        DataLock laas;
        AddPostingIfMissing(m.Pos.Dato, akti, anfo, gHuskTimer, 2);
        SorterAakrel();
    }
    BogBuildVisKolonne(m, BogMdKolonne(m.Pos.Dato / 100));
    BroadcastWndMsg(UM_DATA_REBUILD, 0, 0, nullptr);
}

void MndRemovePosts(BogModel& m)
{
    // The day's postings in chain order; the walk ends at the first deletion, and also at a
    // refusal, so that a refused own posting never lets a foreign one go in its place.
    TimoakRec p;
    for (uint32_t i : DagensEntries(m)) {
        if (!LaesEntry(m, i, &p)) continue;
        // Remembering the hours lets a deletion followed by MndInsertPost on another day move them
        // there.
        gHuskTimer = p.Timer;
        if (!(p.Status & kSyncIBrug) || (p.Status & kSyncSlettet)) continue;
        DeletePosting(RefAf(m, i));
        break;
    }
    BogBuildVisKolonne(m, BogMdKolonne(m.Pos.Dato / 100));
}

bool BogVinduerTilbudt() { return gVinduerPost != 0; }
