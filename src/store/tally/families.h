// The tallies of this folder as families of the tally upkeep (store/tallies.h), and the
// installation of their services in the hooks of the load, the chains, the hour rule and the
// event shares.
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

// Registers the families (in the order their tables are allocated: staff, activity, subject,
// room, then the planning tally and the postings) and sets the hooks through which the load,
// the chains, the hour rule and the event shares reach these tallies.
void InstallTallyHooks();
