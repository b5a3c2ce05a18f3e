// Small questions many windows and checks ask about records, the posting operations built on
// them, and the recalculation of all tallies.
//
// Every predicate takes a record number of its table; record 0 or a number that is no record
// gives false.
#pragma once

#include <cstdint>
#include <vector>

#include "store/postings.h"

bool IsLokaStar(uint32_t loka);    // Lokalenr begins with '*'
bool IsMedaStar(uint32_t anfo);    // the employment's staff member's Initialer begin with '*'
bool IsMedaHash(uint32_t anfo);    // ... with '#'
bool IsAktiStar(uint32_t akti);    // Aktivitet begins with '*'
bool IsAktiPlus(uint32_t akti);    // Aktivitet begins with '+'
bool IsAktiHold(uint32_t akti);    // Type is exactly "HOLD"
bool IsAktiOvak(uint32_t akti);    // Type is exactly "OVAK"
bool AktiHarUvfo(uint32_t akti);   // refers to a course
bool IsAktiNotLive(uint32_t akti); // status outside 10-29
bool IsAnfoNotLive(uint32_t anfo);
bool IsLokaNotLive(uint32_t loka);
bool IsAktiArkiv(uint32_t akti);   // Gruppe has bit 31 (the archive group)
bool IsAnfoArkiv(uint32_t anfo);
bool IsLokaArkiv(uint32_t loka);

// Whether events may be placed on the object: not on an activity whose name begins with
// '+'. With mode 2 a refusal is explained in a warning box.
bool CanScheduleOn(uint32_t rec, char kind, int mode);

// The first live hour posting of the date, activity and employment; {null, 0} when there is
// none, the month lies outside the period or an object is 0.
PostRef FindTimoakPost(uint32_t dato, uint32_t akti, uint32_t anfo);
// Adds an own 'A' posting of timer100 hundredths for the date, activity and employment when
// there is none yet (only inside the planning period and both objects' periods), counts it
// as new, registers the pair and tells the main window. True when a posting was added.
bool AddPostingIfMissing(uint32_t dato, uint32_t akti, uint32_t anfo, int32_t timer100,
                         uint8_t planStatus);
// The write of AddPostingIfMissing without its look-up, its aakrel row and its notices, for a
// caller that knows the posting is missing and the date inside both objects' periods and
// enters the pairs and tells the windows itself. False when the month table cannot grow.
bool AddNewPosting(uint32_t dato, uint32_t akti, uint32_t anfo, int32_t timer100, uint8_t planStatus);
// Deletes a posting (see the .cpp for the cases); false when nothing was deleted.
bool DeletePosting(PostRef post);

// The smallest 1-based position in objTab[1..antal] of an employment of the subject's
// teaching allocation for the activity on the date; 0 when none.
int FagfordlAnfoPos(const uint32_t* objTab, int antal, uint32_t skfa, uint32_t akti, uint32_t dato);
// Whether the subject's teaching allocation holds the employment and activity on the date.
bool HarFagfordl(uint32_t skfa, uint32_t dato, uint32_t anfo, uint32_t akti);
// Whether the employment's staff member has the competence for the subject on the date.
bool MedaHarKompetence(uint32_t anfo, uint32_t skfa, uint32_t dato);
// In one walk each: the staff members (meda) MedaHarKompetence holds for with the subject; the
// subjects it holds for with the employment's staff member; the employments of the subject's
// teaching allocation for the activity (those HarFagfordl holds for).
std::vector<uint32_t> KompetenteMeda(uint32_t skfa, uint32_t dato);
std::vector<uint32_t> AnfoKompetenceFag(uint32_t anfo, uint32_t dato);
std::vector<uint32_t> FagfordlAnfo(uint32_t skfa, uint32_t akti, uint32_t dato);
// The staff member (meda) of an employment, 0 when none.
uint32_t AnfoMeda(uint32_t anfo);
// Whether alrel (skfalokarel) holds the pair.
bool HasAktiLokaRel(uint32_t akti, uint32_t loka);
bool HasSkfaLokaRel(uint32_t skfa, uint32_t loka);
// The smallest 1-based position in objTab[1..antal] of an entry that the relation links to
// obj: kind 'L' rooms listed for an activity, 'K' activities listed for a room (alrel);
// kind 'L' rooms listed for a subject, 'U' subjects listed for a room (skfalokarel).
int AlrelFirstPos(const uint32_t* objTab, int antal, char kind, uint32_t obj);
int SkfaLokaRelFirstPos(const uint32_t* objTab, int antal, char kind, uint32_t obj);
// Students on the activity that day; 0 without the tally, for activity 0, or a date outside
// the planning period.
uint32_t AktiElevAntalDag(uint32_t akti, uint32_t dato);

// One answer entry of the time-posting check of the administration system.
struct TidspostSvar {
    int32_t Art;        // '+' a posting ending at Tid, '-' one not finished, 0 none
    uint32_t Tid;       // hhmm
    int32_t Minutter;   // minutes already posted
    uint32_t Dato;      // yyyymmdd
};
// The time postings of the employment's staff member in fra ... til, asked of the
// administration system through the exchange's TidspostCheck service (store/services_exchange.h);
// true when the answer begins with '0'.
bool AnfoTidspostCheck(TidspostSvar* poster, int maxPoster, uint32_t fra, uint32_t til, uint32_t anfo);

// Rebuilds every tally from the loaded events and postings.
void RecalcAllTally();
// Zeroes the lesson sums of every skph record and the lesson and hour sums of every activity.
void ClearSkphLektioner();
void ClearAktiLektioner();
