/*
 * Finds the activities linked with the plan's current one through shared students and lists the
 * subjects they have in common. The state lives in FelWS: PlanFelFollow sets the letter and the
 * current activity, and BuildFelObjTab then clears the old result and builds a new one from them.
 * It gathers the linked activities, sifts them with IsPlanFelAkti, lets FillFelCnt add the common
 * subjects and finally writes the rows. The follow must therefore come before the build.
 */
#include "planning/planfel.h"

#include <algorithm>
#include <map>
#include <set>

#include "planning/plansums.h"
#include "planning/planutil.h"
#include "store/calcfields_rows.h"
#include "store/felter.h"
#include "store/predicates.h"
#include "store/recfields.h"
#include "store/tablehandles.h"

namespace {

using calc::fAktiTil;
const Felt fFfpgFra{&gTabDef_ffpg, "Fradato"};
const Felt fFagelvAkti1{&gTabDef_fagelv, "akti1_id"};
const Felt fFagelvAkti2{&gTabDef_fagelv, "akti2_id"};
using felt::fFagelvElever;
using calc::fSkphAkti;
using felt::fSkphSkfa;

// The plan's current group when the group selector has one, else 0.
uint32_t AktuelGruppe(const Plan* plan)
{
    return plan && plan->StyrZ.current >= 1 && plan->StyrZ.current <= plan->StyrZ.count ? plan->Plangruppe : 0;
}

// The employment with the largest weighted count of a row's schedule teachers (the first on
// ties; the count must not be 0).
uint32_t BedsteLaerer(const Plan* plan, uint32_t row)
{
    if (!row || !plan->SkemaAnfoTab || row >= plan->SkemaAnfoAntal) return 0;
    const PlanSkemaAnfo& e = plan->SkemaAnfoTab[row];
    uint32_t bedst = 0, vaegt = 0;
    // The strict comparison keeps the first of equals: counts 3, 5, 5 choose the second. The walk
    // stops at kSkemaAnfoMax even if Fundet is higher.
    for (uint32_t c = 0; c < e.Fundet && c < uint32_t(kSkemaAnfoMax); ++c)
        if (e.Vaegtet[c] > vaegt) vaegt = e.Vaegtet[c], bedst = e.Anfo[c];
    return bedst;
}

}  // namespace

bool PlanFelFollow(FelWS* ws, char bogstav, uint32_t aktuelAkti)
{
    ws->Bogstav = bogstav;
    if (bogstav != 'K') {
        // ForrigeAkti is left alone, so going from activity 7 to another letter and back to 7
        // reports no change.
        ws->AktuelAkti = 0;
        return false;
    }
    ws->AktuelAkti = aktuelAkti;
    const bool skiftet = aktuelAkti != ws->ForrigeAkti;
    ws->ForrigeAkti = aktuelAkti;
    return skiftet;
}

bool IsPlanFelAkti(const Plan* plan, const FelWS& ws, uint32_t i)
{
    if (i == 0 || i == ws.AktuelAkti || i >= RecAntal(kAkti) || ws.Bogstav != 'K') return false;
    const uint8_t* a = RecFra1(kAkti, i);
    if (!a || !IsOwnLiveStatus(RecStatusOf(kAkti, a)) || !IsAktiHold(i)) return false;
    const uint8_t* g = RecFra1(kFfpg, AktuelGruppe(plan));
    // An activity ending on the very day the group begins is not listed.
    return g && GetU32(a, fAktiTil) < GetU32(g, fFfpgFra);
}

void FillFelCnt(Plan* plan, FelWS* ws, const std::vector<uint32_t>& aktier)
{
    if (ws->Bogstav != 'K' || !plan) return;
    const uint32_t gruppe = plan->Plangruppe;
    // Must run before BedsteLaerer below, which reads the table computed here.
    CalcPlanSkemaAnfoTab(plan, gruppe);
    // The subjects of the listed activities, read from skph once.
    const std::set<uint32_t> listet(aktier.begin(), aktier.end());
    std::set<std::pair<uint32_t, uint32_t>> harFag;   // (activity, subject)
    // (An activity has a subject when its skph record is there, as FindSkph finds it.)
    for (uint32_t r = 1; r < RecAntal(kSkph); ++r)
        if (const uint8_t* p = RecFra1(kSkph, r); p && listet.count(GetU32(p, fSkphAkti)))
            harFag.emplace(GetU32(p, fSkphAkti), GetU32(p, fSkphSkfa));
    // The current activity's subjects in its plan order, each with its teacher.
    std::vector<std::pair<uint32_t, uint32_t>> fag;
    const uint32_t cur = ws->AktuelAkti;
    if (plan->PlanAktiTab && cur < plan->AktiAntal) {
        const PlanAktiPost& pa = plan->PlanAktiTab[cur];
        for (uint32_t k = 0; k < pa.Antal && pa.SkphTab; ++k) {
            const uint8_t* p = RecFra1(kSkph, pa.SkphTab[k]);
            if (!p) continue;
            const uint32_t s = GetU32(p, fSkphSkfa);
            // A subject without a staff row or a counted teacher stays in the list with employment
            // 0.
            fag.emplace_back(s, BedsteLaerer(plan, FindPlanSkfaRow(plan, gruppe, cur, s)));
        }
    }
    for (uint32_t i : aktier) {
        if (i == cur || i >= ws->FelCnt.size()) continue;
        // Adds to what is there, so the entries must be fresh, as BuildFelObjTab makes them. Fag
        // and the length of SkfaAnfoTab grow together.
        FelCntPost& c = ws->FelCnt[i];
        for (const auto& [s, anfo] : fag)
            if (harFag.count({i, s})) {
                c.SkfaAnfoTab.emplace_back(s, anfo);
                ++c.Fag;
            }
    }
}

void BuildFelObjTab(Plan* plan, FelWS* ws)
{
    ws->FelObjTab.clear();
    // One entry per activity record, all empty, so that activity numbers can index it directly.
    ws->FelCnt.assign(RecAntal(kAkti), FelCntPost{});
    const uint32_t cur = ws->AktuelAkti;
    if (RecAntal(kAkti) <= 1 || ws->Bogstav != 'K' || !cur) return;
    // The fagelv records linking each activity with the current one, in record order.
    std::map<uint32_t, std::vector<uint32_t>> links;
    for (uint32_t r = 0; r < RecAntal(kFagelv); ++r) {
        const uint8_t* p = RecOf(kFagelv, r);
        if (!p) continue;
        const uint32_t a1 = GetU32(p, fFagelvAkti1), a2 = GetU32(p, fFagelvAkti2);
        // The current activity may stand on either side of a record. If it stands on both, the
        // record is filed under the current activity itself, which IsPlanFelAkti refuses.
        if (a1 == cur) links[a2].push_back(r);
        else if (a2 == cur) links[a1].push_back(r);
    }
    std::vector<uint32_t> aktier;
    // The map runs in ascending activity number, which gives the pane its order.
    for (const auto& [i, recs] : links)
        if (IsPlanFelAkti(plan, *ws, i)) aktier.push_back(i);
    FillFelCnt(plan, ws, aktier);
    for (uint32_t i : aktier) {
        FelCntPost& c = ws->FelCnt[i];
        for (uint32_t r : links[i]) {
            const uint32_t elever = GetU32(RecOf(kFagelv, r), fFagelvElever);
            // Either a common subject or students is enough: two subjects and 0 students give two
            // rows, no subject and 4 students give one row with subject 0.
            if (c.Fag == 0 && elever == 0) continue;
            if (c.SkfaAnfoTab.empty())
                ws->FelObjTab.push_back({i, 0, 0});
            else
                for (const auto& [s, anfo] : c.SkfaAnfoTab) ws->FelObjTab.push_back({i, s, anfo});
            c.Elever = elever;
        }
    }
}
