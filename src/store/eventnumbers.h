// The numbers of one schedule event and its booking into the tallies.
//
// An event is a chain of SkeRec rows in one week table; each row carries one activity, one
// employment or one room and the number of the chain's head row in Forste. The event is
// turned into base rows (AnfoAktiGrund): per employment its role's activity type, minute norm,
// lessons, the minute norm the hour rule found and its hours; per activity its share of the
// event, its lessons and hours; per room its lessons. OpdaterSkemaBegTal books those numbers
// into every tally (factor +1) or takes them out again (factor -1); BeregnAVSTal computes the
// same rows for the event being edited.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct AVS;
struct SkeRec;

// One employment row of an event.
struct AnfoGrund {
    uint32_t anfo_nr;
    char Aktivitetstype[5];   // the role's activity type code
    uint32_t skemarol_nr;
    float Minutnorm;          // the event row's own minute norm, -1 when not set
    float Lektioner;
    float Beregn;             // the minute norm the hour rule found, summed by share
    float Timer;
    uint8_t Hvorfra;          // the hour rule's source code, 3 when the activities differ
    uint16_t Klasser;         // the classes of Aktivitetstype and the role's answers (bits; event numbers)
    uint32_t RolleSvar;       // the role's answers (RolleSvarOrd), looked up with the row
};

// One activity row of an event.
struct AktiGrund {
    uint32_t akti_nr;
    float Timer;              // hours of all staff rows except sickness roles
    float AnfoTimer;          // one staff member's hours (scratch)
    char Aktivitetstype[5];   // the activity's local or central type code
    char Type[11];            // the activity's Type
    float Andel;              // the activity's share of the event
    float Lektioner;
    uint8_t Kendetegn;        // bits: kAktiOvak, kAktiFerie, kAktiAflyst (read with the row)
};
// AktiGrund::Kendetegn: the Type is "OVAK"; the code is a holiday or public-holiday code; the
// activity is marked cancelled ('J' in Aflyst).
constexpr uint8_t kAktiOvak = 1, kAktiFerie = 2, kAktiAflyst = 4;

// One room row of an event.
struct LokaGrund {
    uint32_t loka_nr;
    uint32_t lokrolle_nr;
    float Lektioner;
};

// The working record of one event.
struct AnfoAktiGrundRec {
    uint32_t Dato = 0;           // yyyymmdd
    uint32_t AntalAkti = 0;      // rows with an activity, an employment, a room
    uint32_t AntalAnfo = 0;
    uint32_t AntalLoka = 0;
    uint32_t skfa_nr = 0;        // subject of the head row
    uint32_t AntalTaelles = 0;   // employment rows that count as teachers
    uint32_t AntalSyge = 0;      // employment rows whose role is a sickness role
    float StdLektioner = 0.0f;   // Antal_std_lektioner of the head row
    float Minutter = 0.0f;       // minutes from the head's Starttid to its Sluttid
    std::vector<AnfoGrund> AnfoGrundTab;
    std::vector<AktiGrund> AktiGrundTab;
    std::vector<LokaGrund> LokaGrundTab;
};

// The program's working record (the event upkeep and the recalculation of all tallies).
extern AnfoAktiGrundRec AnfoAktiGrund;

// Zeroes Dato through StdLektioner.
void NulstilAnfoAktiGrund(AnfoAktiGrundRec* rec);
// Empties the three tables and makes room for the counted rows (the fills then add them).
void AllokerAnfoAktiGrund(AnfoAktiGrundRec* rec);
// Clears the counts and frees the three tables.
void FrigivAnfoAktiGrund(AnfoAktiGrundRec* rec);

// Counts the rows of the event whose head is row `hoved` of the week table; sets Dato,
// Minutter, StdLektioner and skfa_nr. False (record cleared) when there is no such head or
// its weekday or lesson is impossible.
bool TaelBegRoller(int aarIndeks, int uge, uint32_t hoved, AnfoAktiGrundRec* rec);
// The same counts from an AVS.
void TaelAVSRoller(AnfoAktiGrundRec* rec, const AVS& avs, uint32_t dato, float stdLektioner);
// Fills the rows from the week table.
void FyldAnfoAktiGrund(int aarIndeks, int uge, uint32_t hoved, AnfoAktiGrundRec* rec);
// Fills employment and activity rows from an AVS (no lessons).
void FyldAnfoAktiGrundFraAVS(uint32_t dato, const AVS& avs, AnfoAktiGrundRec* rec);
// Applies the hour rule to every employment row.
void BeregnAnfoGrundTimer(AnfoAktiGrundRec* rec);
// For employment row i: AnfoTimer of every activity row = the hours of that activity's rule
// minutes and its share of the row's lessons.
void BeregnAnfoAktiTimer(AnfoAktiGrundRec* rec, size_t i);
// Writes Beregn and Hvorfra of the employment rows back into the chain's employment rows.
void SkrivSkemaBegBeregn(int aarIndeks, int uge, uint32_t hoved, const AnfoAktiGrundRec& rec);
// Copies Beregn and Hvorfra into the AVS's beregnTab and hvorfraTab.
void KopierAVSBeregn(AVS* avs, const AnfoAktiGrundRec& rec);

// Books the event with head row `hoved` into every tally (faktor +1) or removes it (-1).
// An event whose head is missing, not in use, or has an impossible weekday or lesson is
// passed over (the impossible row is reported in the program log).
void OpdaterSkemaBegTal(int aarIndeks, int uge, uint32_t hoved, int faktor);
// Books every event in use, week table by week table and head by head in order, as a rebuild
// of the tallies does (inside its TallyRebuildScope, holding the data lock and the planning
// tally's lock). A large school's events are worked out on several threads and booked on this
// one in the same order, with the same figures.
void BogforAlleBegivenheder();
// The threads BogforAlleBegivenheder works on: 0 (the default) the machine's cores (at most
// eight) when the school has enough event rows to pay for them, else one; a test sets it (and
// puts back the number returned, the one before).
unsigned SetRebuildThreads(unsigned n);
// Whether BogforAlleBegivenheder works this school's events out on helper threads (its own
// thread then only books, and is what the rebuild waits for).
bool GenopbygningMedHjaelpere();
// What the planning tally takes from one event (its hours and lessons per staff member and
// activity, or per staff member for an event without activity): add is called once per
// entry with the arguments of the planning tally's event entries. An event without staff adds
// nothing. Uses its own working record and changes no row, so a planning worker may run it.
using PlanTalEventAdd = void (*)(uint32_t akti, uint32_t anfo, uint32_t skfa, uint32_t mndKol,
                                 uint32_t ugeKol, int ugedag, float minutnorm, float timer,
                                 int32_t lektioner1000);
void EventPlanTalAdds(int aarIndeks, int uge, uint32_t hoved, int ugeKol, PlanTalEventAdd add);

// The numbers of the event being edited: computed minute norms and sources into the AVS.
void BeregnAVSTal(uint32_t dato, AVS* avs, float stdLektioner);

// Time-registration mode: [flag] normsystem on.
bool TidsregistreringsMode1();
