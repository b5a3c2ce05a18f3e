// The tallies kept from the events and postings.
//
// Every tally belongs to a family (the running sums in the activity records, the staff
// tallies, the activity, subject, room and planning tallies). The recalculation of all
// tallies and the event and posting upkeep reach every family through TallyFamilies(), in
// list order: a family fills in the functions for the input it takes and leaves the others
// null. The event upkeep computes what each event row adds (EventBooking, StaffRowBooking,
// ActiRowBooking, already multiplied by the factor) and hands it to each family, so +1
// followed by -1 restores every family that adds what it is given.
//
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "store/events.h"
#include "store/tally/plantal.h"

struct AnfoAktiGrundRec;
struct StaffPeriods;
class StaffPeriodsHold;

// One event being booked (factor +1) or removed (-1).
struct EventBooking {
    int Faktor;
    int AarIndeks;
    int Uge;
    uint32_t Hoved;         // head row in the week table
    uint32_t Dato;
    uint8_t Dag;            // 1-7 (checked)
    uint8_t Lektion;        // 0-48 (checked)
    int MndKol;             // month column of Dato
    int UgeKol;             // week column of Dato
    int FerieAar;           // holiday-year index of Dato
    uint32_t IDag;          // today
    int32_t L;              // the head's standard lessons x 1000 (rounded to 2 decimals first)
    bool PlanTalAktiv;      // not the central overview and a plan group belongs to us
    uint32_t skfa;          // the head's subject
    const AnfoAktiGrundRec* Grund;
};

// What one employment row of an event adds, already multiplied by the factor. Hours are
// float hours; holiday days are thousandths of a day.
struct StaffRowBooking {
    size_t Raekke;          // index in AnfoGrundTab
    uint32_t anfo;
    uint32_t meda;          // the employment's staff member (0 when missing)
    float H;                // the row's hours (not multiplied)
    float Minutnorm;        // the row's minute norm (the planning tally's new entries take it)
    // Staff month cell (MedTal).
    float AfspAfholdt, OmsorgAfholdt, Barn1Syg, Barn2Syg, AndreTimer, FerieTimer, UndervisTimer;
    // Staff week cell (MedTalUgeTab): lessons x 1000 and hours of ordinary teaching.
    int32_t UgeLektioner;
    float UgeTimer;
    // Working-time cell of the staff member (MedTalArbejdstidTab).
    float FravaerTimer, PlanUndervisTimer, UndervistTimer;
    // Holiday cell of the staff member (MedTalFerieTab).
    int32_t FeriePlanlagt, FerieAfholdt, FridagePlanlagt, FridageAfholdt;
    // What the planning tally gets: activity (0: the event has none), hours, lessons x 1000.
    using PlanTalAdd = PlanTalEventTal;
    std::vector<PlanTalAdd> PlanTal;
};

// What one activity row of an event adds, already multiplied by the factor.
struct ActiRowBooking {
    size_t Raekke;          // index in AktiGrundTab
    uint32_t akti;
    int32_t LaererTimer1000;   // hours x 1000: AntalLererTimer of the activity
    float EventTimer;          // hours: the activity's month cell
    bool Aflyst;               // booked on a cancelled activity after the lock week (only +1)
    bool PaaAflyst;            // the activity is cancelled and the week after the lock week (either factor)
    bool Lektioner;            // the lessons below count
    int32_t LaererLektioner;   // lessons x 1000 x teachers
    int32_t ElevLektioner;     // lessons x 1000
    uint32_t skph;             // the subject-on-activity record, 0 none
    int32_t SkphLektioner;     // lessons x 1000 for it and its week/day cell
};

// One family of tallies.
struct TallyFamily {
    const char* Navn;
    // Frees and allocates the family's tables zeroed (start of the recalculation).
    void (*Alloker)();
    // Builds what the family takes from master data, after the absence roles are built
    // (the holiday entitlements, the registered working time), or takes out what the
    // recalculation is about to add again (the planning tally's event and posting hours).
    void (*Build)();
    void (*BogforStaffRow)(const EventBooking&, const StaffRowBooking&);
    void (*BogforActiRow)(const EventBooking&, const ActiRowBooking&);
    // A room row of an event placed on a lesson (Lektion 1-48).
    void (*BogforRoomRow)(const EventBooking&, uint32_t loka, int32_t L);
    // A time posting booked (+1) or removed (-1).
    void (*BogforTimePost)(const TimoakRec&, int faktor);
    void (*BogforUdplatim)(int mndKol, const UdplatimRec&);
    void (*BogforHontim)(int mndKol, const HontimRec&);
};

// The families in booking order: the store's own first, then those registered.
std::vector<const TallyFamily*>& TallyFamilies();
// Adds a family at the end (once); takes it out again.
void RegisterTallyFamily(const TallyFamily* family);
void UnregisterTallyFamily(const TallyFamily* family);

// Whether an employment has staff tallies (its rows of an event are booked). The staff family
// answers through the AnfoHarMedTal service (store/services.h); without it an employment whose
// status is exactly 10 or 30 has.
bool AnfoHarMedTal(uint32_t anfo);

// Every family's allocation, and every family's build, in list order.
void AllokerTallies();
void BygTallies();
// Books one time posting into every family (faktor +1), or takes it out again (faktor -1);
// a null posting books nothing. A plan-hour posting or a fee-unit posting to every family.
void BogforTimePost(const TimoakRec* post, int faktor);
void BogforUdplatim(int mndKol, const UdplatimRec& post);
void BogforHontim(int mndKol, const HontimRec& post);

// The rebuild of every tally from the events and postings (RecalcAllTally) runs inside this
// scope: what stays the same through the whole rebuild is worked out once (whether the
// planning tally takes events and postings, each activity's type codes, the staff periods in
// use) instead of once per event or posting. Scopes nest; the outermost one counts.
class TallyRebuildScope {
public:
    TallyRebuildScope();
    ~TallyRebuildScope();
    TallyRebuildScope(const TallyRebuildScope&) = delete;
    TallyRebuildScope& operator=(const TallyRebuildScope&) = delete;

private:
    std::unique_ptr<StaffPeriodsHold> perioder_;
};
// Non-zero while a rebuild runs: a number of its own for each rebuild, so that what a
// bookkeeper keeps for one rebuild is never taken for the next.
uint64_t TallyRebuildNumber();
// Whether the planning tally takes the events and postings: not the central overview, and a
// live plan group of this installation (asked once per rebuild, else at every call).
bool PlanTalAktiv();
// Today's date: read once when a rebuild starts (every event of it is dated against the
// same day), else the clock's.
uint32_t TallyToday();

// What a rebuild hands the threads that work out its events side by side (eventnumbers.cpp):
// its number and answers, its staff periods, and whether its thread holds the planning locks
// (gPlanMutex, gPlanTalMutex) for them while they work.
struct TallyRebuildShare {
    uint64_t Nummer = 0;
    bool PlanTalAktiv = false;
    uint32_t IDag = 0;
    std::shared_ptr<const StaffPeriods> Perioder;
    bool PlanLaasHoldt = false;
};
// The share of the rebuild running on this thread (Nummer 0: none).
TallyRebuildShare TallyRebuildShareNu(bool planLaasHoldt);

// A thread working for a rebuild (the rebuild's own thread as well, while the events are worked
// out side by side): for the scope it answers as the rebuild's thread does, and the hour rule
// reads the planning tally's minute norms under the rebuild's locks (or finds none when the
// rebuild's thread could not take them) instead of trying the locks itself, so that every
// thread gets the same answer.
class TallyRebuildHelperScope {
public:
    explicit TallyRebuildHelperScope(const TallyRebuildShare& del);
    ~TallyRebuildHelperScope();
    TallyRebuildHelperScope(const TallyRebuildHelperScope&) = delete;
    TallyRebuildHelperScope& operator=(const TallyRebuildHelperScope&) = delete;

private:
    uint64_t nummer_;
    bool planTalAktiv_;
    uint32_t iDag_;
    int planLaas_;
    std::unique_ptr<StaffPeriodsHold> perioder_;
};

// The planning locks on this thread: 0 tried as usual, 1 held for it by its rebuild's thread,
// 2 not held (a minute norm of the planning tally is then not found).
int TallyRebuildPlanLaas();
