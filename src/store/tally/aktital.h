// The activity tallies: lessons and hours per activity and month column (AktiTalTab), the
// number of students on each activity on each day of the planning period (AktiDagTab), and
// the number of events booked on activities while they are cancelled (AktiAflystTab).
//
// Units: lessons in thousandths (signed), hours as float hours.
#pragma once

#include <cstddef>
#include <cstdint>

struct AktiTalCelle {
    int32_t ElevLektioner;     // student lessons x 1000 of the activity's events in the month
    int32_t LaererLektioner;   // teacher lessons x 1000
    float EventTimer;          // hours of the activity's events
    float PostTimer;           // hours of time postings on the activity
};

// (gAntalMdr + 1) x (activity records) cells; the cells of one month lie together, since the
// events are booked in date order: activity a, month column c at c x (activity records) + a.
extern AktiTalCelle* AktiTalTab;
extern uint32_t AktiTalAktiAntal;
// The cell of an activity and month column 0 ... gAntalMdr; null outside.
AktiTalCelle* AktiTalCell(uint32_t akti, int mndKol);

// One count per activity and day: (days + 1) x (activity records + 1) counts, days =
// DaysBetween(gFraDato, gTilDato). The counts of one day lie together, since the events of a
// week ask for its days' counts of many activities: the count of activity a on day d
// (0 = gFraDato) is at d x (activity records + 1) + a. Null before the first build.
extern uint16_t* AktiDagTab;
extern size_t AktiDagAntal;        // counts in AktiDagTab
extern uint32_t AktiDagAktiAntal;  // activities per day (activity records + 1)
// The count of an activity on day d (0 = gFraDato); 0 outside the table or before the build.
uint32_t AktiDagElever(uint32_t akti, uint32_t dag);

// Per activity record (+ 1) the events booked on it while cancelled, and their total.
extern int32_t* AktiAflystTab;
extern uint32_t AktiAflystAktiAntal;
extern int32_t AktiAflystIalt;
// Counts one event booked (faktor +1) or removed (-1) on a cancelled activity; a count never
// goes below 0.
void BogforAktiAflyst(uint32_t akti, int faktor);

// Frees the three tables and allocates them zeroed; then counts the students of every akpl
// row whose activity exists, over the days its Startdato ... Slutdato shares with the period.
void BuildAktiTal();
void FreeAktiTal();

// The whole-period sums of an activity (the monthly tally): posting hours, event hours,
// teacher and student lessons in thousandths, over the months of the current week column's
// calendar year when [global] aktisumperaar is on, else over the activity's budget period
// when one covers the date shown in the date pane, else over all month columns.
void SumAktiTalPeriode(uint32_t akti, float* postTimer, float* eventTimer, int32_t* laererLektioner,
                       int32_t* elevLektioner);
