#include "planning/fagelv.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "store/datalock.h"
#include "store/felter.h"
#include "store/importline.h"
#include "store/recfields.h"
#include "store/reorg.h"
#include "store/tabdata.h"
#include "store/tablehandles.h"

namespace {

const Felt fAkplPers{&gTabDef_akpl, "pers_id"};
const Felt fAkplAkti{&gTabDef_akpl, "akti_id"};
using felt::fFagelvElever;

bool LivePlacering(uint8_t status) { return IsOwnLiveStatus(status) || IsForeignLiveStatus(status); }

}  // namespace

void ClearFagelvTab()
{
    DataLock laas;
    TabData* d = kFagelv.data;
    if (d->pbTab && d->AllocAntal > 0)
        std::memset(d->pbTab, 0, size_t(d->AllocAntal) * size_t(kFagelv.def->RecSize));
    d->wRecCnt = 0;
    d->FoersteLedig = 0;
    d->SortAntal = 0;
    d->fReorg = 0;
    std::memset(d->KatAntal, 0, sizeof d->KatAntal);
    std::memset(d->KatSpaend, 0, sizeof d->KatSpaend);
    d->AktuelRec = 0;
    MarkAllDirty(kFagelv.def, d);
}

void CountFaellesElever()
{
    DataLock laas;
    // The live placements as (person, activity), sorted so that one person's placements lie
    // together in activity order.
    std::vector<std::pair<uint32_t, uint32_t>> plac;
    const uint32_t n = RecAntal(kAkpl);
    plac.reserve(n);
    for (uint32_t r = 1; r < n; ++r) {
        const uint8_t* p = RecFra1(kAkpl, r);
        if (p && LivePlacering(RecStatusOf(kAkpl, p))) plac.emplace_back(GetU32(p, fAkplPers), GetU32(p, fAkplAkti));
    }
    std::sort(plac.begin(), plac.end());

    // Every pair of one person's placements, sorted: a run of equal pairs is one record whose
    // count is the run's length.
    std::vector<uint64_t> par;
    for (size_t p = 0; p + 1 < plac.size(); ++p)
        for (size_t q = p + 1; q < plac.size() && plac[q].first == plac[p].first; ++q)
            par.push_back(uint64_t(plac[p].second) << 32 | plac[q].second);
    std::sort(par.begin(), par.end());
    size_t antal = 0;
    for (size_t i = 0; i < par.size(); ++i) antal += i == 0 || par[i] != par[i - 1];
    // The table grows once for all of them, not block by block.
    TabData* d = kFagelv.data;
    const size_t har = d->pbTab ? d->AllocAntal : 0, blok = size_t(std::max(kFagelv.def->BlokRecs, 1));
    const size_t behov = size_t(d->wRecCnt ? d->wRecCnt : 1) + antal + 1;
    if (antal && har < behov) AddTabBlock(d, kFagelv.def, uint32_t((behov - har + blok - 1) / blok * blok));

    char line[32];
    for (size_t i = 0; i < par.size();) {
        size_t j = i;
        while (j < par.size() && par[j] == par[i]) ++j;
        std::snprintf(line, sizeof line, "%u;%u", uint32_t(par[i] >> 32), uint32_t(par[i]));
        // A line the parser refuses adds nothing and the count goes on.
        if (const uint32_t r = TilfoejTabLinje(d, kFagelv.def, line, 'C')) {
            SetU32(GetRec(d, r, kFagelv.def), fFagelvElever, uint32_t(j - i));
            MarkRecDirty(r, kFagelv.def, d);
        }
        i = j;
    }
    RebuildTab(kFagelv.data, kFagelv.def);
}

void RecalcFagelv()
{
    DataLock laas;
    ClearFagelvTab();
    CountFaellesElever();
}
