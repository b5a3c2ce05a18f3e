// The tallies of this folder as families of the tally upkeep (store/tallies.h). Their services
// to the load, the chains, the hour rule and the event shares are the standard TallyServices
// (store/services.h).
#pragma once

#include <cstddef>
#include <cstdint>

struct TallyFamily;
struct EventBooking;
struct StaffRowBooking;
struct ActiRowBooking;

// Staff month and week cells, holiday years and working time (MedTal, MedTalUgeTab,
// MedTalFerieTab, MedTalArbejdstidTab).
extern const TallyFamily kMedTalFamilie;
// The activity tallies (AktiTalTab, AktiDagTab, AktiAflystTab).
extern const TallyFamily kAktiTalFamilie;
// The subject tally (skphAkkTab).
extern const TallyFamily kSkphTalFamilie;
// The room tallies (LokaOptalt, LokaSumTab).
extern const TallyFamily kLokaTalFamilie;
// The planning tally's share of events.
extern const TallyFamily kPlanTalFamilie;
// Time, plan-hour and fee-unit postings into the staff, activity and planning tallies.
extern const TallyFamily kPosteringFamilie;

// Registers the families with the tally upkeep (in the order their tables are allocated:
// staff, activity, subject, room, then the planning tally, the postings and the period sums'
// invalidation, store/periodsums.h). The load of all data does it; more calls change nothing.
void RegisterTallyFamilies();

// Readies the cells the families will add an event's rows into (the staff month and week
// cells, the activity's record sums and month cell, the room's cells), without reading them:
// a booking that knows its next events asks this a few events ahead.
void ForberedBegivenhedsTal(const EventBooking& e, const StaffRowBooking* staff, size_t nStaff,
                            const ActiRowBooking* acti, size_t nActi, const uint32_t* loka, size_t nLoka);
