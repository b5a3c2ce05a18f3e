/*
 * Connects the tally tables to the general booking in tallies.cpp. Each family is a row of
 * function pointers, and the small functions here find the cell an event or posting belongs to and
 * add the amount given. Amounts from event rows arrive already multiplied by the factor, so
 * removal runs the same code as booking; the room tally and the cancelled count take the factor
 * itself instead. RegisterTallyFamilies puts the families in the list that allocation, build and
 * booking walk through, and must therefore run before the first recalculation.
 */
#include "store/tally/families.h"

#include <cstdlib>

#include "store/settingvalues.h"
#include "store/shares.h"
#include "store/catalogue.h"
#include "store/chains.h"
#include "store/eventnumbers.h"
#include "store/hours.h"
#include "store/loadsave.h"
#include "store/periodsums.h"
#include "store/services.h"
#include "store/tallies.h"
#include "store/tally/aktital.h"
#include "store/tally/medtal.h"
#include "store/tally/plantal.h"
#include "store/period.h"
#include "store/tally/skphloka.h"
#include "store/tally/tallyutil.h"

namespace {

// Runs as the family's Build and not its Alloker, because holiday entitlements and registered
// working time are taken from master data once the absence roles are ready.
void BygMedTalTabs()
{
    BuildMedTalFerieTab();
    BuildMedTalArbejdstidTab();
}

// The month and week cells belong to the employment (anfo), the working-time and holiday cells to
// the staff member (meda), so two employments of one person add to the same cells there. Each
// lookup may fail on its own, for instance when meda is 0 or a column is outside the table, and
// the others are still booked.
void BogforMedTal(const EventBooking& e, const StaffRowBooking& b)
{
    if (MedTalCelle* c = MedTalCell(b.anfo, e.MndKol)) {
        float* f = c->Tal;
        f[MedTalFelt::AfspAfholdt] += b.AfspAfholdt;
        f[MedTalFelt::OmsorgAfholdt] += b.OmsorgAfholdt;
        f[MedTalFelt::Barn1Syg] += b.Barn1Syg;
        f[MedTalFelt::Barn2Syg] += b.Barn2Syg;
        f[MedTalFelt::AndreTimer] += b.AndreTimer;
        f[MedTalFelt::FerieTimer] += b.FerieTimer;
        f[MedTalFelt::UndervisTimer] += b.UndervisTimer;
    }
    if (MedTalUgeCelle* c = MedTalUgeCell(b.anfo, e.UgeKol)) {
        c->Lektioner1000 += b.UgeLektioner;
        c->Timer += b.UgeTimer;
    }
    if (MedTalArbejdstidCelle* c = MedTalArbejdstidCelleFor(b.meda, e.MndKol)) {
        c->FravaerTimer += b.FravaerTimer;
        c->PlanUndervisTimer += b.PlanUndervisTimer;
        c->UndervistTimer += b.UndervistTimer;
    }
    // Most rows carry no holiday days: their holiday-year cell is not looked up.
    if (b.FeriePlanlagt == 0 && b.FerieAfholdt == 0 && b.FridagePlanlagt == 0 && b.FridageAfholdt == 0) return;
    // The holiday year is worked out from the event's date. The amounts are thousandths of a day,
    // so half a day adds 500, or -500 on removal.
    if (MedTalFerieCelle* c = MedTalFerieCelleFor(b.meda, TallyFerieAar(e.Dato))) {
        c->FeriePlanlagt += b.FeriePlanlagt;
        c->FerieAfholdt += b.FerieAfholdt;
        c->FridagePlanlagt += b.FridagePlanlagt;
        c->FridageAfholdt += b.FridageAfholdt;
    }
}

void BogforAktiTal(const EventBooking& e, const ActiRowBooking& b)
{
    if (AktiTalCelle* c = AktiTalCell(b.akti, e.MndKol)) {
        c->EventTimer += b.EventTimer;
        // The hours above count for the event whatever this flag says; the lesson amounts may only
        // be used when it is set.
        if (b.Lektioner) {
            c->LaererLektioner += b.LaererLektioner;
            c->ElevLektioner += b.ElevLektioner;
        }
    }
    // An event on a cancelled activity after the lock week counts in AktiAflystTab; it is
    // counted when booked and uncounted when removed, so that the count follows the live events.
    if (b.PaaAflyst) BogforAktiAflyst(b.akti, e.Faktor);
}

void BogforSkphTal(const EventBooking& e, const ActiRowBooking& b)
{
    if (!b.Lektioner || b.skph == 0) return;
    if (int32_t* v = SkphAkkCell(b.skph, e.UgeKol, e.Dag)) *v += b.SkphLektioner;
}

// The direction is given by Faktor alone and the size by the absolute value, so a negative l
// cannot reverse it: l = -1500 with Faktor -1 is passed on as 1500 and -1.
void BogforLokaTal(const EventBooking& e, uint32_t loka, int32_t l)
{
    BogforLoka(loka, e.AarIndeks, e.Uge, e.Dag, e.Lektion, e.Faktor, std::abs(l));
}

// All activity entries of the staff row go over in one call. Minutnorm is not multiplied by the
// factor, since it is a norm for new entries and not an amount to add.
void BogforPlanTal(const EventBooking& e, const StaffRowBooking& b)
{
    if (!e.PlanTalAktiv || b.PlanTal.empty()) return;
    AddPlanTalEvents(b.anfo, e.skfa, uint32_t(e.MndKol), uint32_t(e.UgeKol), e.Dag, b.Minutnorm, b.PlanTal.data(),
                     b.PlanTal.size());
}

void BogforUdplatimMedTal(int mndKol, const UdplatimRec& p) { UdplatimTilMedTal(mndKol, &p); }
void BogforHontimMedTal(int mndKol, const HontimRec& p) { HontimTilMedTal(mndKol, &p); }

// Before the first allocation an employment of status 10 or 30 counts as having cells.
bool HarMedTal(uint32_t anfo)
{
    // Once the cells are allocated they decide, so that the answer agrees with where BogforMedTal
    // can book.
    if (MedTalAllokeret()) return AnfoMedTal(anfo) != nullptr;
    const uint8_t* a = tally::Rec(&gTabData_anfo, &gTabDef_anfo, anfo);
    // A missing record gets status 0, which is neither of the two accepted values, so the answer
    // is false.
    const uint8_t st = a ? tally::StatusOf(&gTabDef_anfo, a) : 0;
    return st == kStatusOwn || st == kStatusForeign;
}

}  // namespace

// Name, Alloker, Build, BogforStaffRow, BogforActiRow, BogforRoomRow, BogforTimePost, BogforUdplatim, BogforHontim.
const TallyFamily kMedTalFamilie = {
    "medarbejdertal", AllocMedTalUge, BygMedTalTabs, BogforMedTal, nullptr, nullptr, nullptr, nullptr, nullptr,
};
// BuildAktiTal sits in the Alloker place because it allocates and counts the students in one go.
// Run any later in a recalculation, it would throw away month cells already booked.
const TallyFamily kAktiTalFamilie = {
    "aktivitetstal", BuildAktiTal, nullptr, nullptr, BogforAktiTal, nullptr, nullptr, nullptr, nullptr,
};
const TallyFamily kSkphTalFamilie = {
    "fagtal", AllokerSkphTalTab, nullptr, nullptr, BogforSkphTal, nullptr, nullptr, nullptr, nullptr,
};
const TallyFamily kLokaTalFamilie = {
    "lokaletal", AllokerLokaTalTab, nullptr, nullptr, nullptr, BogforLokaTal, nullptr, nullptr, nullptr,
};
// Has no Alloker: the recalculation does not zero this tally but takes the event hours out in the
// Build step, before the events add them again. Without that step they would be counted twice.
const TallyFamily kPlanTalFamilie = {
    "plantal", nullptr, ClearPlanTalEventHours, BogforPlanTal, nullptr, nullptr, nullptr, nullptr, nullptr,
};
// Allocates nothing of its own, so the tables its functions post to must be in place before
// postings are booked.
const TallyFamily kPosteringFamilie = {
    "posteringer", nullptr, nullptr, nullptr, nullptr, nullptr, BogforTimePostTal, BogforUdplatimMedTal, BogforHontimMedTal,
};

// Asks the processor to fetch, for writing, cells that the booking functions are about to change.
// No value is altered, so it affects speed only. The lookups must use the same keys as the booking
// functions, or the wrong memory is fetched.
void ForberedBegivenhedsTal(const EventBooking& e, const StaffRowBooking* staff, size_t nStaff,
                            const ActiRowBooking* acti, size_t nActi, const uint32_t* loka, size_t nLoka)
{
    for (size_t i = 0; i < nStaff; ++i) {
        if (MedTalCelle* c = MedTalCell(staff[i].anfo, e.MndKol)) __builtin_prefetch(c, 1);
        if (MedTalUgeCelle* c = MedTalUgeCell(staff[i].anfo, e.UgeKol)) __builtin_prefetch(c, 1);
        if (MedTalArbejdstidCelle* c = MedTalArbejdstidCelleFor(staff[i].meda, e.MndKol)) __builtin_prefetch(c, 1);
    }
    static const tally::TabFelt sumFelter[] = {
        {&gTabDef_akti, "AntalLererTimer"}, {&gTabDef_akti, "AntalLererLektioner"}, {&gTabDef_akti, "AntalElevLektioner"}};
    for (size_t j = 0; j < nActi; ++j) {
        if (AktiTalCelle* c = AktiTalCell(acti[j].akti, e.MndKol)) __builtin_prefetch(c, 1);
        // Record 0 is not booked, and a number past the record count or a table without records
        // would give an address outside the array. The address is then computed directly: record 5
        // starts 5 x RecSize bytes in.
        if (acti[j].akti == 0 || acti[j].akti >= gTabData_akti.wRecCnt || !gTabData_akti.pbTab) continue;
        const uint8_t* rec = gTabData_akti.pbTab + size_t(acti[j].akti) * size_t(gTabDef_akti.RecSize);
        for (const tally::TabFelt& f : sumFelter) __builtin_prefetch(rec + f.Off(), 1);
    }
    // Lesson 0 means the event is not placed on a lesson, and room rows are booked for lessons 1
    // to 48 only.
    if (e.Lektion < 1) return;
    for (size_t k = 0; k < nLoka; ++k) {
        if (uint8_t* c = LokaOptaltCell(loka[k], e.AarIndeks, e.Uge, e.Dag, e.Lektion)) __builtin_prefetch(c, 1);
        if (int32_t* c = LokaSumCell(loka[k], e.AarIndeks)) __builtin_prefetch(c, 1);
    }
}

// The entries are matched by position, so their order must follow the members of TallyServices.
// HarMedTal is what AnfoHarMedTal in tallies.cpp calls when these services are in use.
const TallyServices TallyServices::kStandard = {
    HarMedTal, ::AllocMedTal, ::AllocMedTal, ::AllocPlanTalTabs, ::PlanTalMinutnorm, AktiDagElever,
};

// The order here is the order of allocation, build and booking, after the activity record sums
// that already stand first in the list. A second call changes nothing, since RegisterTallyFamily
// skips a family it already has.
void RegisterTallyFamilies()
{
    for (const TallyFamily* f : {&kMedTalFamilie, &kAktiTalFamilie, &kSkphTalFamilie, &kLokaTalFamilie,
                                 &kPlanTalFamilie, &kPosteringFamilie, &kPeriodSumFamilie})
        RegisterTallyFamily(f);
}
