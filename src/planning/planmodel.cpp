/*
 * Allocates, grows and frees the memory behind a plan window. Rows sit in three parallel arrays
 * that grow together, while their week and period cells are cut from a chain of slabs, so cell
 * pointers survive when the row array moves. The per-activity, per-employment and per-skph tables
 * are sized from the record counts at allocation and are freed by those same counts. A failed
 * allocation stops the program, so callers get no null to handle.
 */
#include "planning/planmodel.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/log.h"
#include "store/catalogue.h"
#include "store/period.h"
#include "store/tabdata.h"

namespace {

[[noreturn]] void Stop(const char* betingelse) { LogAssertStop(betingelse, "PLANMODEL"); }

template <class T>
T* Nul(size_t antal, const char* betingelse)
{
    // Asks for at least one element, since calloc may answer a zero-size request with null, which
    // would be taken for a failure.
    void* p = std::calloc(antal ? antal : 1, sizeof(T));
    if (!p) Stop(betingelse);
    return static_cast<T*>(p);
}

// Grows an array from `gammel` to `ny` entries, the new ones zeroed.
template <class T>
T* Udvid(T* p, size_t gammel, size_t ny)
{
    void* q = std::realloc(p, ny * sizeof(T));
    if (!q) Stop("ptab != NULL");
    T* t = static_cast<T*>(q);
    // realloc leaves the added part undefined, and the row code counts on zeroed entries.
    if (ny > gammel) std::memset(static_cast<void*>(t + gammel), 0, (ny - gammel) * sizeof(T));
    return t;
}

uint32_t Poster(const TabData& d) { return d.pbTab ? d.wRecCnt : 0; }

// A slab of row cell blocks: zeroed by calloc, cut front to back, chained to the one before.
struct CelleSlab {
    CelleSlab* forrige;
    size_t brugt, plads;   // bytes of the data
};
// The header is rounded up to a multiple of 64 bytes; as blocks are multiples of 64 too, each
// block starts at such an offset from the slab's start.
constexpr size_t kSlabHoved = (sizeof(CelleSlab) + 63) / 64 * 64;
// Rows per slab at first; each further slab holds twice as many as the one before, up to
// the last size (so a large plan takes few slabs and a small one little memory).
constexpr size_t kSlabFoersteRaekker = 16;
constexpr size_t kSlabMaxBytes = size_t(8) << 20;

// A zeroed block of `bytes` (a multiple of 64) from the plan's slabs.
void* SlabBlok(Plan* plan, size_t bytes)
{
    auto* s = static_cast<CelleSlab*>(plan->CelleBlokke);
    // When the current slab lacks room its remainder is left unused. Blocks are never handed back
    // singly, so the zeroes from calloc still hold for each new one.
    if (!s || s->plads - s->brugt < bytes) {
        size_t plads = s ? std::min(s->plads * 2, kSlabMaxBytes) : kSlabFoersteRaekker * bytes;
        // A block above the size cap still gets a slab that holds it.
        plads = std::max(plads, bytes);
        void* p = std::calloc(1, kSlabHoved + plads);
        if (!p) return nullptr;
        auto* ny = static_cast<CelleSlab*>(p);
        ny->forrige = s;
        ny->brugt = 0;
        ny->plads = plads;
        plan->CelleBlokke = ny;
        s = ny;
    }
    void* blok = reinterpret_cast<unsigned char*>(s) + kSlabHoved + s->brugt;
    s->brugt += bytes;
    return blok;
}

void FreeSlabs(Plan* plan)
{
    // The link must be read before the slab holding it is freed.
    auto* s = static_cast<CelleSlab*>(plan->CelleBlokke);
    while (s) {
        CelleSlab* f = s->forrige;
        std::free(s);
        s = f;
    }
    plan->CelleBlokke = nullptr;
}

}  // namespace

Plan* NewPlan()
{
    // The zeroed record gives null pointers and zero counts, which the growing and freeing
    // routines take as "nothing allocated yet".
    Plan* plan = Nul<Plan>(1, "Plan != NULL");
    plan->GrundStep = kPlanRaekkeStep;
    plan->View = 'A';
    plan->VinduesId = 40268;
    // These point into the record itself, so a Plan must not be copied or moved by value.
    plan->Ens.StyrX = &plan->StyrX;
    plan->Ens.StyrY = &plan->StyrY;
    return plan;
}

void FreePlan(Plan* plan)
{
    if (!plan) return;
    FreePlanRows(plan);
    FreePlanAktiAnfoTabs(plan);
    for (uint32_t** p : {&plan->ObjTypeTabX, &plan->ObjTypeTabLX, &plan->ObjTypeTabRX, &plan->PPeriode,
                         &plan->ObjTabX, &plan->UgeTab, &plan->PeriodeSortTab, &plan->StyrXRev, &plan->StyrYRev,
                         &plan->StyrY.ObjTab, &plan->StyrX.ObjTab, &plan->StyrZ.ObjTab, &plan->StyrLX.ObjTab,
                         &plan->StyrRX.ObjTab}) {
        std::free(*p);
        *p = nullptr;
    }
    std::free(plan->PeriodeTab);
    std::free(plan);
}

void GrowPlanObjTab(uint32_t needed, Plan* plan)
{
    if (!plan->GrundTab) {
        // Capacity is the highest row index; the arrays hold two entries more, for the unused
        // index 0 and a spare.
        const uint32_t kap = needed > plan->GrundKapacitet ? needed : plan->GrundKapacitet;
        plan->GrundKapacitet = kap;
        plan->Ens.ObjTab = Nul<uint32_t>(kap + 2, "Plan->Ens.ObjTab != NULL");
        plan->ObjTypeTab = Nul<uint32_t>(kap + 2, "Plan->ObjTypeTab != NULL");
        plan->GrundTab = Nul<PlanRaekke>(kap + 2, "Plan->GrundTab != NULL");
        return;
    }
    if (needed <= plan->GrundKapacitet) return;
    if (plan->GrundStep == 0) plan->GrundStep = kPlanRaekkeStep;
    // By the step, or by half once that is more: rows appended one at a time are copied a
    // bounded number of times each.
    uint32_t ny = plan->GrundKapacitet + std::max(plan->GrundStep, plan->GrundKapacitet / 2);
    if (ny < needed) ny = needed;
    // The old length includes the two extra entries, so zeroing starts just after them and no row
    // is wiped.
    const size_t gammel = size_t(plan->GrundKapacitet) + 2;
    plan->Ens.ObjTab = Udvid(plan->Ens.ObjTab, gammel, size_t(ny) + 2);
    plan->ObjTypeTab = Udvid(plan->ObjTypeTab, gammel, size_t(ny) + 2);
    plan->GrundTab = Udvid(plan->GrundTab, gammel, size_t(ny) + 2);
    plan->GrundKapacitet = ny;
}

void FreePlanRows(Plan* plan)
{
    // The rows' cell blocks (TalTab, holding PerTab) lie in the slabs.
    FreeSlabs(plan);
    std::free(plan->GrundTab);
    std::free(plan->Ens.ObjTab);
    std::free(plan->ObjTypeTab);
    plan->GrundTab = nullptr;
    plan->Ens.ObjTab = nullptr;
    plan->ObjTypeTab = nullptr;
    plan->Ens.ObjTabAntal = 0;
    plan->RaekkerAlloc = 0;
    plan->GrundKapacitet = 0;
    plan->GrundStep = kPlanRaekkeStep;
}

void FreePlanAktiAnfoTabs(Plan* plan)
{
    // The inner arrays go before the tables that point to them, by the counts stored at
    // allocation, since the record tables may have grown since then.
    if (plan->PlanAktiTab)
        for (uint32_t i = 0; i < plan->AktiAntal; ++i) std::free(plan->PlanAktiTab[i].SkphTab);
    if (plan->PlanAnfoTab)
        for (uint32_t i = 0; i < plan->AnfoAntal; ++i) {
            PlanAnfoPost& a = plan->PlanAnfoTab[i];
            std::free(a.SumTalTab);
            std::free(a.PlanOverUnderTimer);
            std::free(a.PlanMedTal);
            std::free(a.PlanOpgMedTal);
            std::free(a.MedTal);
        }
    std::free(plan->PlanAktiTab);
    std::free(plan->PlanAnfoTab);
    std::free(plan->PlanSkphTab);
    std::free(plan->AnfoSkfaKrydsTab);
    std::free(plan->AnfoSkfaListeTab);
    std::free(plan->SkemaAnfoTab);
    plan->PlanAktiTab = nullptr;
    plan->PlanAnfoTab = nullptr;
    plan->PlanSkphTab = nullptr;
    plan->AnfoSkfaKrydsTab = nullptr;
    plan->KrydsFag = plan->KrydsAnfo = 0;
    plan->AnfoSkfaListeTab = nullptr;
    plan->SkemaAnfoTab = nullptr;
    plan->SkemaAnfoAntal = 0;
    plan->AktiAntal = plan->AnfoAntal = plan->SkphAntal = 0;
}

void AllocPlanAktiAnfoTabs(Plan* plan)
{
    // Must come before the counts are overwritten, as freeing the old tables relies on the old
    // counts.
    FreePlanAktiAnfoTabs(plan);
    // Entries 0 .. record count: index 0 stands for no object.
    plan->AktiAntal = Poster(gTabData_akti) + 1;
    plan->AnfoAntal = Poster(gTabData_anfo) + 1;
    plan->SkphAntal = Poster(gTabData_skph) + 1;
    plan->PlanAktiTab = Nul<PlanAktiPost>(plan->AktiAntal, "Plan->PlanAktiTab != NULL");
    plan->PlanAnfoTab = Nul<PlanAnfoPost>(plan->AnfoAntal, "Plan->PlanAnfoTab != NULL");
    plan->PlanSkphTab = Nul<PlanSkphPost>(plan->SkphAntal, "Plan->PlanSkphTab != NULL");
    // Index 0 is the whole plan and the last cell a spare: 52 weeks give 54 cells. A negative week
    // count is taken as 0.
    const size_t uger = size_t(gAntalUger > 0 ? gAntalUger : 0) + 2;
    for (uint32_t i = 0; i < plan->AnfoAntal; ++i) {
        PlanAnfoPost& a = plan->PlanAnfoTab[i];
        a.SumTalTab = Nul<PlanUgeCelle>(uger, "Plan->PlanAnfoTab[Idx].SumTalTab != NULL");
        a.PlanOverUnderTimer = Nul<int32_t>(uger, "Plan->PlanAnfoTab[Idx].PlanOverUnderTimer != NULL");
        a.PlanMedTal = Nul<float>(kPlanMedTalAntal, "Plan->PlanAnfoTab[Idx].PlanMedTal != NULL");
        a.PlanOpgMedTal = Nul<float>(kPlanMedTalAntal, "Plan->PlanAnfoTab[Idx].PlanOpgMedTal != NULL");
        a.MedTal = Nul<float>(kPlanMedTalAntal, "Plan->PlanAnfoTab[Idx].MedTal != NULL");
    }
}

void ResetPlanRowTables(Plan* plan)
{
    FreePlanRows(plan);
    AllocPlanAktiAnfoTabs(plan);
}

uint32_t AppendFffagfordl(const FffagfordlRec& kilde)
{
    const uint32_t n = NewRec(&gTabData_fffagfordl, &gTabDef_fffagfordl);
    if (n == 0) return 0;
    uint8_t* rec = GetRec(&gTabData_fffagfordl, n, &gTabDef_fffagfordl);
    if (!rec) return 0;
    FffagfordlRec r = kilde;
    // The caller's Status is overridden in a copy, which leaves the source record untouched.
    r.Status = 64;
    std::memcpy(rec, &r, sizeof r);
    MarkRecDirty(n, &gTabDef_fffagfordl, &gTabData_fffagfordl);
    return n;
}

uint32_t AppendPlanRaekke(Plan* plan, uint32_t type)
{
    // Rows count from 1, so the new index is also the new row count.
    const uint32_t i = plan->Ens.ObjTabAntal + 1;
    GrowPlanObjTab(i, plan);
    // Taken only after the growth, which may move GrundTab; a row reference held across an append
    // can dangle for the same reason.
    PlanRaekke& r = plan->GrundTab[i];
    r = PlanRaekke{};
    // -1 means not set, which zeroing alone would not give.
    r.Minutnorm1 = -1.0f;
    r.Minutnorm2 = -1.0f;
    r.IngenTal = ErSumRaekke(type) ? 1u : 0u;
    // The week and period cells in one block, the period cells after the week cells (both
    // arrays of 4-byte fields); the block is the row's TalTab.
    static_assert(sizeof(PlanUgeCelle) % alignof(PlanPerCelle) == 0, "period cells aligned after the week cells");
    const size_t uger = size_t(gAntalUger > 0 ? gAntalUger : 0) + 2;
    // PerTab is indexed from 1 by period, so more periods than weeks must fit too. PeriodeAntal
    // has to be set before rows are appended: the block does not grow with it later.
    const size_t perioder = std::max(uger, size_t(plan->PeriodeAntal) + 1);
    // With 52 weeks and few periods this is 54 * 84 + 54 * 40 = 6696 bytes, rounded up to 6720;
    // the first slab then holds 16 such rows.
    const size_t bytes = (uger * sizeof(PlanUgeCelle) + perioder * sizeof(PlanPerCelle) + 63) / 64 * 64;
    void* blok = SlabBlok(plan, bytes);
    if (!blok) Stop("Plan->GrundTab[Plan->Ens.ObjTabAntal].TalTab != NULL");
    r.TalTab = static_cast<PlanUgeCelle*>(blok);
    r.PerTab = reinterpret_cast<PlanPerCelle*>(r.TalTab + uger);
    plan->ObjTypeTab[i] = type;
    plan->Ens.ObjTab[i] = i;
    plan->Ens.ObjTabAntal = i;
    plan->RaekkerAlloc = i;
    return i;
}
