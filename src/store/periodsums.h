// Period sums and absence balances: the hours and lessons of one employment, activity or room
// over a week, up to a day and slot, or over a whole account period, and the balances of time
// off, care days and children's sick days.
//
// Sums over events take the live rows of the week tables (0x40 set, 0x08 clear); sums over
// postings the live time postings; the balances read the staff tallies (MedTal).
//
// The schedule window whose time mode decides the slots of a period is not asked here: the
// caller passes its time mode letter ('L' lessons, 'D' days, 'T' five-minute slots; anything
// else counts as 'L').
//
// Units: lessons in thousandths (signed), hours as float hours, balances in thousandths until
// they are returned rounded to whole units.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "store/events.h"

struct TallyFamily;

// The bounds of a period (PeriodeGraenser).
struct PeriodeGraense {
    uint32_t Fra = 0;        // first date (yyyymmdd)
    uint32_t Til = 0;        // last date
    int FraKol = 0;          // their week columns (clamped to 1 ... gAntalUger)
    int TilKol = 0;
    int32_t SlotGraense = 0; // on the last day only slots up to this count; 0: every slot
    int32_t FoersteSlot = 0; // the mode's first visible slot (always counts on the last day)
};

// The period of a kind around week column ugeKol, cut to nedre ... oevre (oevre 0: no upper
// bound):
//   1 Monday ... Sunday of the column's week, every visible slot
//   2 nedre ... Sunday of the column's week, every visible slot
//   3 nedre ... the mode's current weekday of the column's week, up to the current slot
//   4, 7 nedre ... oevre, every visible slot
//   5 nedre ... Sunday of the week before the column, no slot limit
//   6 Monday of the column's week ... oevre, no slot limit
// Any other kind is taken as 4.
PeriodeGraense PeriodeGraenser(int kind, int ugeKol, uint32_t nedre, uint32_t oevre, char tidsMode);

// Whether an event row of week column ugeKol lies in the period: its date between Fra and Til
// and, on the last day, its slot within the limit or not past the first visible slot.
bool RaekkeIPeriode(const PeriodeGraense& p, const SkeRec& row, int ugeKol, char tidsMode);

// The slot of an event row in a time mode: its Lektion, or for a row placed by clock time the
// lesson (five-minute slot in 'T') that holds its Starttid in its bell system.
int32_t RaekkeSlot(const SkeRec& row, char tidsMode);

// The lesson (in 'T' the five-minute slot, 1-288) whose time range holds a start time in a
// bell system: the first lesson that ends after it (or is undefined); 1 when the bell system
// is missing. The timetable's own StartLektion service (store/services_timetable.h) answers instead
// when it is installed.
int32_t StartLektion(uint32_t risy, char tidsMode, uint32_t starttid);

// One role's share of an event: role record, lessons x 1000, hours.
struct RolleSum {
    uint32_t Rolle = 0;
    int32_t Lektioner1000 = 0;
    float Timer = 0.0f;
};

// Adds one event's share for an object: kind 'M' employment, 'K' activity, 'L' room. The event
// is the chain that row `raekke` of the week table (year index, week) belongs to. Outputs may
// be null; they are added to. alleElevLektioner: an activity's student lessons count for every
// activity row, not only those that count teachers.
void SumAnfoTimerIBeg(int uge, uint32_t raekke, char art, uint32_t objekt, int aarIndeks,
                      float* timer, int32_t* lektioner, int32_t* laererLektioner,
                      std::vector<RolleSum>* roller, bool alleElevLektioner);

// The hours and lessons of an employment over a period of the kind inside its account period
// on the column's current weekday (the calendar year with [global] anfosumperaar). False, with
// the outputs unchanged, when that period is not wholly inside the planning period or the
// employment does not exist; the outputs are set otherwise.
bool SumAnfoPeriodeTimer(char tidsMode, uint32_t anfo, int ugeKol, float* timer, int32_t* lektioner,
                         int kind);

// The hours and lessons of an activity: over the activity's Fradato ... Tildato cut by the
// period of the kind around the current week column. Kind 4 reads the monthly activity tally;
// other kinds walk the events. Outputs (set) may be null.
void SumAktiPeriodeTimer(float* postTimer, char tidsMode, uint32_t akti, float* eventTimer,
                         int32_t* laererLektioner, int32_t* elevLektioner, int kind);

// Thousandths of lessons of the employment's teaching rows in a week column (roles beginning
// with 'U', 'V', 'X' or being "AK"): 1000 for each row of no more than one lesson, else 1000 x
// its whole standard lessons. Set.
void SumAnfoUgeMinutter(int ugeKol, uint32_t anfo, int32_t* ud);

// The hours (minutes / 60) of the same rows over the three week columns ending at ugeKol;
// *ud is set only when they are not 0, and nothing is summed for columns 1 and 2.
void SumAnfoTreUgerTimer(uint32_t anfo, int ugeKol, float* ud);

// Both sums above for every employment in one walk of the week tables, for painters that show
// them on many rows at once. TreUgerTimer sets *ud (and answers true) only when the hours are
// not 0, as SumAnfoTreUgerTimer does.
struct AnfoUgeSummer {
    int UgeKol = -1;
    std::unordered_map<uint32_t, int32_t> Lektioner1000;
    std::unordered_map<uint32_t, uint32_t> TreUgerMinutter;
    int32_t Lektioner(uint32_t anfo) const;
    bool TreUgerTimer(uint32_t anfo, float* ud) const;
};
void SumAlleAnfoUgeSummer(int ugeKol, AnfoUgeSummer* ud);
// The same sums of a week column kept from the last walk until the data change as for the
// employment index below (a booking, InvalidatePeriodSums, the period, settings or table sizes
// it reads) or a row enters or leaves the three week tables: a repaint of many staff heads
// walks no week table while nothing changed.
const AnfoUgeSummer& AnfoUgeSummerFor(int ugeKol);
// How many walks AnfoUgeSummerFor has made (for tests and benchmarks).
uint64_t AnfoUgeSummerWalks();

// Adds to *timer the hours of the employment's live time postings dated in the period (as for
// SumAnfoPeriodeTimer): minute norm x Timer / 100 / 60 for the types 'F', 'H', 'P' and 'A',
// Timer / 100 for the others. Nothing when the account period is not in the planning period.
void SumTimePosterPeriode(char tidsMode, uint32_t anfo, int ugeKol, float* timer, int kind);

// The registered working time (Bidrag of live arbejdstid rows of the staff member) dated in
// the period, in whole hours (minutes / 60) x 1000; 0 when the period is refused.
int32_t SumArbejdstidPeriode(uint32_t anfo, char tidsMode, int ugeKol, int kind);

// The lessons of a room in the current week column's calendar year, cut by the period of the
// kind; kind 4 reads the room tally. A slot booked twice counts once. Whole lessons.
int32_t TaelLektionerIPeriode(char tidsMode, uint32_t loka, int kind);
int32_t TaelLokaLektionerIalt(char tidsMode, uint32_t loka);

// The opening balance in thousandths: Enheder x 10 of the employment's first live primotal
// row whose fee type (timetype of its hontity) is kode, and for "AA" dated dato; 0 for none.
int32_t HentPrimotal(uint32_t anfo, const char* kode, uint32_t dato);

// The opening and the taken of time off (kind 1) or care days (kind 2) over the employment's
// account period on the column's current weekday, in whole units; both 0 when that period is
// not inside the planning period.
void AfspOmsorgSaldo(uint32_t anfo, char tidsMode, int ugeKol, int32_t* primo, int32_t* afholdt,
                     int kind);

// Children's sick days taken (kind 1 first day, 2 second day) over the account period, whole
// units; 0 when the period is not inside the planning period.
void BarnSygAfholdt(uint32_t anfo, char tidsMode, int ugeKol, int32_t* afholdt, int kind);

// --- The employment index ---------------------------------------------------------------------
// SumAnfoPeriodeTimer, SumTimePosterPeriode and SumArbejdstidPeriode read an index of every
// employment's event shares, postings and working time that is built once from the tables and
// kept until the data change, so a list of many employments costs one pass over the tables.
// The index is dropped when events or postings are booked into or taken out of the tallies
// (every writer of events and postings goes through that upkeep), when the tallies are rebuilt
// (after every load and import), when the planning period, the settings it reads or the
// number of employments, activities, roles or working-time rows change, and when
// InvalidatePeriodSums is called: the windows call it on UM_DATA_CHANGED and UM_DATA_REBUILD,
// as master data such as roles and minute norms also change the sums.
void InvalidatePeriodSums();
// The invalidation as a family of the tally upkeep (registered with the others by
// RegisterTallyFamilies, store/tally/families.h).
extern const TallyFamily kPeriodSumFamilie;
// How many times the index has been built (for tests and benchmarks).
uint64_t PeriodSumIndexBuilds();
