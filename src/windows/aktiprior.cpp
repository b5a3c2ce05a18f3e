/*
 * Keeps a sorted list of activities with two mutually exclusive priority ticks and writes the
 * ticks back to the activity table. AspBuild filters and sorts the records, then loads the ticks,
 * so the other calls have no rows to work on before it has run. The list holds record numbers and
 * the ticks are indexed by record number, so a sort moves rows without disturbing the ticks. Both
 * the toggle and the save write through SkrivEn.
 */
#include "windows/aktiprior.h"

#include <algorithm>

#include "platform/frontend.h"
#include "store/calcfields_rows.h"
#include "store/settingvalues.h"
#include "store/catalogue.h"
#include "store/datalock.h"
#include "store/events.h"
#include "store/recfields.h"
#include "store/sort.h"
#include "store/tablehandles.h"
#include "windows/groups.h"
#include "windows/relgrid.h"

namespace {

using calc::fAktiNavn;
using calc::fAktiType;
const Felt fPrioritet{&gTabDef_akti, "Skema_prioritet"};

void Sorter(std::vector<uint32_t>& list, int field, int flags)
{
    if (list.size() < 2) return;
    // The sort takes a list whose entry 0 is unused, so a 0 is put in front for the call and
    // removed again afterwards.
    list.insert(list.begin(), 0);
    SortRecsByFields(kAkti.data, kAkti.def, nullptr, list.data(), uint32_t(list.size() - 1), &field, 1, flags, 0);
    list.erase(list.begin());
}

int NavnFelt() { return FindFieldByName(kAkti.def, "Aktivitet"); }

void SkrivEn(uint32_t akti, uint8_t ny)
{
    uint8_t* rec = RecOfW(kAkti, akti);
    if (!rec || GetU8(rec, fPrioritet) == ny) return;
    // The old value must be handed over before SetU8 overwrites it.
    HuskAktiPrioOrig(akti, GetU8(rec, fPrioritet));
    SetU8(rec, fPrioritet, ny);
    MarkRecDirty(akti, kAkti.def, kAkti.data);
}

}  // namespace

void AspBuild(AspState& s)
{
    s.list.clear();
    const uint32_t n = RecAntal(kAkti);
    for (uint32_t r = 1; r < n; ++r) {
        const uint8_t* rec = RecOf(kAkti, r);
        if (!rec || !RelListedStatus(RecStatusOf(kAkti, rec))) continue;
        if (GetText(rec, fAktiNavn).substr(0, 1) == "*" || GetText(rec, fAktiType) == "OVAK") continue;
        if (RdU32(rec + kAkti.def->Felt[kAkti.def->iGruppe].Offset) & kArchiveGroup) continue;
        s.list.push_back(r);
    }
    Sorter(s.list, NavnFelt(), 0);
    s.row = RelPosition(s.list, kAkti.data->AktuelRec);
    if (s.row == 0 && !s.list.empty()) s.row = 1;
    s.col = 1;
    AspLoadPrior(s);
}

void AspLoadPrior(AspState& s)
{
    // Covers the whole table, not just the list; unlisted records keep two clear ticks.
    s.ticks.assign(RecAntal(kAkti), {0, 0});
    for (uint32_t a : s.list) {
        const uint8_t* rec = RecOf(kAkti, a);
        if (!rec) continue;
        const uint8_t v = GetU8(rec, fPrioritet);
        s.ticks[a] = {uint8_t(v == kPrioriteret ? 1 : 0), uint8_t(v == kVigende ? 2 : 0)};
    }
}

uint8_t AspTickValue(const AspState& s, uint32_t akti)
{
    if (akti >= s.ticks.size()) return 0;
    if (s.ticks[akti][0]) return kPrioriteret;
    return s.ticks[akti][1] ? kVigende : 0;
}

void AspSavePrior(const AspState& s)
{
    DataLock lock;
    for (uint32_t a : s.list) SkrivEn(a, AspTickValue(s, a));
}

bool AspToggle(AspState& s, int mode)
{
    if (gSkemaLaast) {
        if (mode == kRelExecute) ShowMessage("Gruppering", "Der kan ikke grupperes i et låst skema", UiIcon::Warning);
        return false;
    }
    const uint32_t a = s.Akti();
    if (a == 0 || a >= s.ticks.size()) return false;
    if (mode == kRelProbe) return true;
    const int i = s.col == 2 ? 1 : 0;
    const bool var = s.ticks[a][size_t(i)] != 0;
    // Clearing both ticks first keeps them exclusive: with {1, 0} and column 2 current, the pair
    // becomes {0, 2} and 255 is stored; a second toggle gives {0, 0} and stores 0.
    s.ticks[a] = {0, 0};
    if (!var) s.ticks[a][size_t(i)] = uint8_t(i + 1);
    DataLock lock;
    SkrivEn(a, AspTickValue(s, a));
    return true;
}

void AspColumnSort(AspState& s, int field, bool ascending)
{
    // Remembered as a record number, because the sort changes which row it is on.
    const uint32_t aktuel = s.Akti();
    Sorter(s.list, field, ascending ? 0 : kSortReverse);
    s.row = RelPosition(s.list, aktuel);
}

void AspBaseSort(AspState& s, int col)
{
    Sorter(s.list, NavnFelt(), 0);
    const size_t i = col == 2 ? 1 : 0;
    // The partition must be stable to keep the order by name inside both parts.
    std::stable_partition(s.list.begin(), s.list.end(),
                          [&](uint32_t a) { return a < s.ticks.size() && s.ticks[a][i] != 0; });
    s.row = s.list.empty() ? 0 : 1;
    s.col = col == 2 ? 2 : 1;
}
