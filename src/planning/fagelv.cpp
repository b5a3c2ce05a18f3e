#include "planning/fagelv.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

#include "exchange/importline.h"
#include "store/datalock.h"
#include "store/recfields.h"
#include "store/reorg.h"
#include "store/tabdata.h"
#include "store/tablehandles.h"

namespace {

const Felt fAkplPers{&gTabDef_akpl, "pers_id"};
const Felt fAkplAkti{&gTabDef_akpl, "akti_id"};
const Felt fFagelvElever{&gTabDef_fagelv, "Fælles_Elever"};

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

    // The pair's record, found once and kept: the table holds only what this count added.
    std::unordered_map<uint64_t, uint32_t> parRec;
    char line[32];
    for (size_t p = 0; p + 1 < plac.size(); ++p) {
        for (size_t q = p + 1; q < plac.size() && plac[q].first == plac[p].first; ++q) {
            const uint32_t a = plac[p].second, b = plac[q].second;
            const uint64_t key = uint64_t(a) << 32 | b;
            auto it = parRec.find(key);
            if (it == parRec.end()) {
                std::snprintf(line, sizeof line, "%u;%u", a, b);
                const uint32_t r = TilfoejTabLinje(kFagelv.data, kFagelv.def, line, 'C');
                if (r == 0) continue;   // refused: adds nothing, the count goes on
                it = parRec.emplace(key, r).first;
            }
            uint8_t* rec = GetRec(kFagelv.data, it->second, kFagelv.def);
            SetU32(rec, fFagelvElever, GetU32(rec, fFagelvElever) + 1);
            MarkRecDirty(it->second, kFagelv.def, kFagelv.data);
        }
    }
    RebuildTab(kFagelv.data, kFagelv.def);
}

void RecalcFagelv()
{
    DataLock laas;
    ClearFagelvTab();
    CountFaellesElever();
}
