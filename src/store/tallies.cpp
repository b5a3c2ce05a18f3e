#include "store/tallies.h"

#include <algorithm>
#include <atomic>

#include "store/staffperiods.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/recfields.h"
#include "store/services.h"
#include "store/services_planning.h"
#include "store/settingvalues.h"
#include "store/tabchanges.h"
#include "store/tablehandles.h"

namespace {

const Felt fAktiLererTimer{&gTabDef_akti, "AntalLererTimer"};
const Felt fAktiLererLektioner{&gTabDef_akti, "AntalLererLektioner"};
const Felt fAktiElevLektioner{&gTabDef_akti, "AntalElevLektioner"};
const Felt fSkphLektioner{&gTabDef_skph, "AntalLektioner"};
const Felt fAnfoStatus{&gTabDef_anfo, "Status"};

// Adds to a 32-bit counter of a record modulo 2^32, so that adding and taking away the same
// amount always restores it.
// The field's offset is read once and the addition made in place (every activity row of every
// event comes here).
inline void AddU32(uint8_t* rec, const Felt& f, int32_t v)
{
    uint8_t* p = rec + f.Offset();
    WrU32(p, RdU32(p) + uint32_t(v));
}

// Record n to add into. A rebuild writes the rows in place, and the end of its scope marks
// the two tables written (MarkTabRowsChanged); otherwise through the writable RecOfW.
uint8_t* SumRec(const Tabel& t, uint32_t n)
{
    if (TallyRebuildNumber() == 0) return RecOfW(t, n);
    return RecOf(t, n) ? t.data->pbTab + size_t(n) * size_t(t.def->RecSize) : nullptr;
}

// The running sums in the activity and subject-on-activity records.
void BogforActiRecordSums(const EventBooking&, const ActiRowBooking& b)
{
    uint8_t* a = SumRec(kAkti, b.akti);
    if (!a || b.akti == 0) return;
    AddU32(a, fAktiLererTimer, b.LaererTimer1000);
    if (!b.Lektioner) return;
    AddU32(a, fAktiLererLektioner, b.LaererLektioner);
    AddU32(a, fAktiElevLektioner, b.ElevLektioner);
    if (uint8_t* s = b.skph ? SumRec(kSkph, b.skph) : nullptr) AddU32(s, fSkphLektioner, b.SkphLektioner);
}

const TallyFamily kAktiRecordSums = {
    "aktivitetssummer", nullptr, nullptr, nullptr, BogforActiRecordSums, nullptr, nullptr, nullptr, nullptr,
};

// The rebuild running on this thread: its number and its answers (0: none).
thread_local uint64_t tGenopbygning = 0;
thread_local int tScopeDybde = 0;
thread_local bool tPlanTalAktiv = false;
thread_local uint32_t tIDag = 0;
thread_local int tPlanLaas = 0;
std::atomic<uint64_t> gNaesteGenopbygning{0};

bool PlanTalAktivNu() { return !gSuperKarv && HasPlanGruppeForEjer(gInsNr); }

}  // namespace

TallyRebuildScope::TallyRebuildScope()
{
    if (tScopeDybde++ != 0) return;
    tPlanTalAktiv = PlanTalAktivNu();
    tIDag = Today();
    perioder_ = std::make_unique<StaffPeriodsHold>();
    tGenopbygning = ++gNaesteGenopbygning;
}

TallyRebuildScope::~TallyRebuildScope()
{
    if (--tScopeDybde != 0) return;
    tGenopbygning = 0;
    perioder_.reset();
    // The running sums were written in place (SumRec).
    MarkTabRowsChanged(kAkti.def);
    MarkTabRowsChanged(kSkph.def);
}

uint64_t TallyRebuildNumber() { return tGenopbygning; }

TallyRebuildShare TallyRebuildShareNu(bool planLaasHoldt)
{
    TallyRebuildShare del;
    del.Nummer = tGenopbygning;
    del.PlanTalAktiv = tPlanTalAktiv;
    del.IDag = tIDag;
    del.Perioder = StaffPeriodsInUse();
    del.PlanLaasHoldt = planLaasHoldt;
    return del;
}

TallyRebuildHelperScope::TallyRebuildHelperScope(const TallyRebuildShare& del)
    : nummer_(tGenopbygning), planTalAktiv_(tPlanTalAktiv), iDag_(tIDag), planLaas_(tPlanLaas),
      perioder_(std::make_unique<StaffPeriodsHold>(del.Perioder))
{
    tGenopbygning = del.Nummer;
    tPlanTalAktiv = del.PlanTalAktiv;
    tIDag = del.IDag;
    tPlanLaas = del.PlanLaasHoldt ? 1 : 2;
}

TallyRebuildHelperScope::~TallyRebuildHelperScope()
{
    perioder_.reset();
    tGenopbygning = nummer_;
    tPlanTalAktiv = planTalAktiv_;
    tIDag = iDag_;
    tPlanLaas = planLaas_;
}

int TallyRebuildPlanLaas() { return tPlanLaas; }

bool PlanTalAktiv() { return tGenopbygning ? tPlanTalAktiv : PlanTalAktivNu(); }

uint32_t TallyToday() { return tGenopbygning ? tIDag : Today(); }

std::vector<const TallyFamily*>& TallyFamilies()
{
    static std::vector<const TallyFamily*> families = {&kAktiRecordSums};
    return families;
}

void RegisterTallyFamily(const TallyFamily* family)
{
    auto& fs = TallyFamilies();
    if (family && std::find(fs.begin(), fs.end(), family) == fs.end()) fs.push_back(family);
}

void UnregisterTallyFamily(const TallyFamily* family)
{
    auto& fs = TallyFamilies();
    fs.erase(std::remove(fs.begin(), fs.end(), family), fs.end());
}

bool AnfoHarMedTal(uint32_t anfo)
{
    if (const auto har = Services<TallyServices>().AnfoHarMedTal) return har(anfo);
    const uint8_t* a = RecFra1(kAnfo, anfo);
    if (!a) return false;
    const uint8_t st = GetU8(a, fAnfoStatus);
    return st == 10 || st == 30;
}

void AllokerTallies()
{
    for (const TallyFamily* f : TallyFamilies())
        if (f->Alloker) f->Alloker();
}

void BygTallies()
{
    for (const TallyFamily* f : TallyFamilies())
        if (f->Build) f->Build();
}

void BogforTimePost(const TimoakRec* post, int faktor)
{
    if (!post) return;
    for (const TallyFamily* f : TallyFamilies())
        if (f->BogforTimePost) f->BogforTimePost(*post, faktor);
}

void BogforUdplatim(int mndKol, const UdplatimRec& post)
{
    for (const TallyFamily* f : TallyFamilies())
        if (f->BogforUdplatim) f->BogforUdplatim(mndKol, post);
}

void BogforHontim(int mndKol, const HontimRec& post)
{
    for (const TallyFamily* f : TallyFamilies())
        if (f->BogforHontim) f->BogforHontim(mndKol, post);
}

