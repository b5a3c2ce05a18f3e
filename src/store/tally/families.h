// The tallies of this folder as families of the tally upkeep (store/tallies.h). Their services
// to the load, the chains, the hour rule and the event shares are the standard TallyServices
// (store/services.h).
#pragma once

struct TallyFamily;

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
