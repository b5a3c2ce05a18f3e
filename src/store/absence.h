// Absence types and the hour rule.
//
// A staff member's part in an event carries a schedule role (skemarol). Through the role's
// local activity type (loty, or its central type eakt) the role has an activity-type code
// that tells teaching from sickness, time off, a care day, holiday, a public holiday or a
// child's sick day. Roles tied to an auxiliary activity (hjpakt) can also carry a code of
// the absence register: SpecielTab lists them. BegTimeRegel, the hour rule, decides how many
// minutes one lesson of a staff member's role in an event is worth and where that number
// came from.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/statescope.h"
#include "store/datospan.h"
#include "store/hours.h"
#include "store/pairindex.h"

// --- Activity-type code classes (exact comparison) -------------------------------------------

bool IsAfspadseringType(std::string_view kode);   // time off in lieu
bool IsOmsorgType(std::string_view kode);         // care day
bool IsBarn1SygType(std::string_view kode);       // child's first sick day
bool IsBarn2SygType(std::string_view kode);       // child's second sick day
bool IsSygdomType(std::string_view kode);         // sickness
bool IsFerieType(std::string_view kode);          // holiday
bool IsHelligdagType(std::string_view kode);      // public holiday

// --- Absence roles of auxiliary activities -----------------------------------------------------

struct SpecielRec {
    char Aktivitetstype[5];     // the auxiliary activity's local activity type code
    char Sls_aarsagskode[4];    // absence cause code of the matching absence type, or empty
    uint32_t akti;              // the auxiliary activity
    uint32_t anfo;              // employment of the hjpakt row
    int32_t Orden;              // position of the hjpakt row in the sorted walk
    uint32_t skemarol;          // the schedule role that carries the absence
    uint32_t Gyldig_fra;        // validity of the hjpakt row
    uint32_t Gyldig_til;
};

struct SpecielTilstand {
    // The entries in the order they were made (entry 1 of the lists is SpecielTab[0]).
    std::vector<SpecielRec> Tab;
    // Moves whenever the entries are built or freed (the roles' kept answers read it).
    uint64_t Udgave = 0;
};
extern SpecielTilstand gSpeciel;
using SpecielTabScope = FieldScope<gSpeciel, &SpecielTilstand::Tab>;
inline std::vector<SpecielRec>& SpecielTab = gSpeciel.Tab;

// Rebuilds SpecielTab from the hjpakt rows and the schedule roles, and writes the absence
// name of each role found into its Rolletype_tekst.
void BuildSpecielTab();
void FreeSpecielTab();

// --- Roles ---------------------------------------------------------------------------------------

// The activity-type code of a role: its local type's code, or the central type's when the
// local type names one. False (and "") when the role, its local type or the central type is
// missing or the role has no local type.
bool GetRolleAktivitetstype(uint32_t rolle, std::string* kode);
// Copies the role's code into kode (at most 4 characters and a terminator); leaves kode as it
// was when the role has none.
void CopyRolleAktivitetstype(uint32_t rolle, char kode[5]);
// The activity's Type and the code of its local (or central) activity type; either stays ""
// when missing.
void GetAktiTypeKode(uint32_t akti, std::string* type, std::string* kode);

bool RolleErAfspadsering(uint32_t rolle);
bool RolleErOmsorg(uint32_t rolle);
bool RolleErBarn1Syg(uint32_t rolle);
bool RolleErBarn2Syg(uint32_t rolle);
bool RolleErSygdom(uint32_t rolle);
bool RolleErAfspOmsorg(uint32_t rolle);
bool RolleTypeErE(uint32_t rolle);
bool RolleErAK(uint32_t rolle);
bool RolleErF(uint32_t rolle);
bool RolleErSF(uint32_t rolle);
bool RolleHarSpeciel505(uint32_t rolle);
bool RolleHarSpeciel500(uint32_t rolle);
bool RolleHarSpeciel520(uint32_t rolle);
bool RolleHarSpecielKode(uint32_t rolle);
// The answers of RolleErBarn1Syg, RolleErBarn2Syg, RolleErF, RolleErSF, RolleHarSpeciel500,
// RolleHarSpeciel520 and RolleHarSpecielKode in one call (every staff row of an event asks them).
struct RolleSvarene {
    bool barn1Syg, barn2Syg, f, sf, spec500, spec520, specKode;
};
RolleSvarene RolleSvar(uint32_t rolle);
// Every answer an event row asks of its role (those of RolleSvar, RolleErSygdom and the hour
// rule's) in one word, looked up once per row; RolleSvarAf and RolleOrdErSygdom read it.
uint32_t RolleSvarOrd(uint32_t rolle);
RolleSvarene RolleSvarAf(uint32_t ord);
bool RolleOrdErSygdom(uint32_t ord);

// The name of an absence: the absence-code list's name of the register code when it has one,
// else the name of the activity-type code's class, "ANDET" for anything else.
std::string FravaersNavn(std::string_view slsKode, std::string_view aktivitetstype);

// --- The hour rule -------------------------------------------------------------------------------

// The minutes one lesson of the role is worth (*minutter) and where they came from (*kode):
//  1 no employment, 2 no (or a placeholder) activity, 4 an 'E' role or one that makes no
//  postings, 5 time off or care day without activity (60), 6 nothing else applied (the
//  event's minutes, else 60), 7 education group, 8 subject for the education group, 9 the
//  activity's own norm, 11 teaching allocation, 12 the row's own norm, 13 AC rate, 14 any
//  positive result plus the employment terms' regulation, 15 an absence role (60), 16 the
//  row's own norm equal to the plan's. Code 3 (activities that differ) is set by the event
//  numbers.
void BegTimeRegel(uint32_t dato, uint32_t anfo, uint32_t rolle, float raekkeMinutnorm,
                  float begMinutter, uint32_t akti, uint32_t skfa, float* minutter, uint8_t* kode);
// The answers of the hour rule's look-ups that depend on one activity, one subject and
// education group, one activity and subject, or one employment alone, with the dates each
// answer holds for: the rows of an event share its date, and a rebuild of the tallies asks for
// the same activities and employments week after week, so each is looked up again only when a
// date falls outside the dates its answer holds for. Each answer is kept once for what it
// depends on (not once per activity and subject), so that what a rebuild reads stays small.
// Valid while the data stay as they are; Glem forgets them.
struct TimeRegelHusk {
    struct Akti {
        uint8_t kendt;            // bits: 1 activity norm, 4 education-group norm, 8 the record
        bool findes;              // the activity's record exists
        bool pladsholder;
        bool aktiNorm, plus, udNorm;
        uint32_t udgr;            // the activity's education group
        float aktiV, udV;
        DatoSpan aktiSpan, udSpan;
    };
    struct Fag {                  // a subject's norm for an education group
        bool kendt, norm;
        float v;
        DatoSpan span;
    };
    struct Sats {                 // an activity and subject's AC rate
        bool norm;
        float v;
    };
    struct Anfo {
        bool kendt;
        bool arafAc;              // the staff period's agreement takes the AC rate
        uint32_t ansk, araf;
        float regulering;         // the ansk's minute-norm regulation (0 without ansk)
        DatoSpan span;            // the dates of the staff period (or of the gap)
    };
    std::vector<Akti> akti;              // by activity
    ParIndeks fagIndeks;                 // fag's index by subject and education group
    std::vector<Fag> fag;
    ParIndeks satsIndeks;                // sats's index by activity and subject
    std::vector<Sats> sats;
    std::vector<Anfo> anfo;              // by employment
    void Glem()
    {
        akti.clear();
        fagIndeks.Ryd();
        fag.clear();
        satsIndeks.Ryd();
        sats.clear();
        anfo.clear();
    }
};
// BegTimeRegel with the answers kept in husk (null: none kept); the same results.
void BegTimeRegel(uint32_t dato, uint32_t anfo, uint32_t rolle, float raekkeMinutnorm, float begMinutter,
                  uint32_t akti, uint32_t skfa, float* minutter, uint8_t* kode, TimeRegelHusk* husk);
// The hour rule in two halves, for the staff and activity rows of one event: the answers of
// one activity and subject on the date, and of one staff row (employment, role, the row's own
// norm) on the date, each worked out once; BegTimeRegel of a staff row and an activity then
// only combines them. The same results as the call with all the arguments.
struct TimeRegelAkti {
    uint32_t akti, skfa;
    bool findes;              // the activity's record exists
    bool pladsholder;
    TimeRegelHusk* husk;      // where the AC rate is kept once asked (null: asked each time)
    uint8_t haleKode;         // 9, 8 or 7: the first of the activity's, the subject's and the
                              // education group's norms found; 0 none
    float haleMinutter;
};
struct TimeRegelAnfo {
    uint32_t anfo, rolle;
    float raekkeMinutnorm;
    uint32_t rolleSvar;       // the role's answers
    bool genererIkke;         // the role makes no postings
    bool arafAc;              // the staff period's agreement takes the AC rate
    float regulering;         // the terms' minute-norm regulation
    FagfordlBits fagfordl;    // which employment and activity pairs may have a distribution
};
void TimeRegelForAkti(uint32_t dato, uint32_t akti, uint32_t skfa, TimeRegelHusk* husk, TimeRegelAkti* ud);
void TimeRegelForAnfo(uint32_t dato, uint32_t anfo, uint32_t rolle, float raekkeMinutnorm, TimeRegelHusk* husk,
                      TimeRegelAnfo* ud);
// The same with the role's answer word (RolleSvarOrd) and FagfordlParBits() at hand: an event
// asks them once per row and once, not once per row and activity.
void TimeRegelForAnfo(uint32_t dato, uint32_t anfo, uint32_t rolle, float raekkeMinutnorm, uint32_t rolleOrd,
                      FagfordlBits fagfordl, TimeRegelHusk* husk, TimeRegelAnfo* ud);
void BegTimeRegel(uint32_t dato, const TimeRegelAnfo& anfo, const TimeRegelAkti& akti, float begMinutter,
                  float* minutter, uint8_t* kode);
// The same of one staff row against each of n activities: minutter[j] and kode[j] of akti[j].
void BegTimeRegel(uint32_t dato, const TimeRegelAnfo& anfo, const TimeRegelAkti* akti, size_t n, float begMinutter,
                  float* minutter, uint8_t* kode);
// minutter / 60 x faktor.
inline float MinutTilTimer(float minutter, float faktor) { return minutter / 60.0f * faktor; }
// The hours that lektionerTiendedele / 10 lessons of the employment on the activity and
// subject give through the hour rule, with the role proposed for the employment.
float BeregnRolleTimer(uint32_t anfo, uint32_t akti, uint32_t skfa, uint32_t dato,
                       uint32_t lektionerTiendedele, float minutnorm);
// Scales *vaerdi by the standard lesson length of the employment's agreement period on the
// date: faktor when the length equals minutter, else minutter / length x faktor; unchanged
// when there is no length.
void SkalerTilLektion(uint32_t anfo, float minutter, uint32_t dato, float faktor, float* vaerdi);

// True when the activity is one of the placeholder activities (ids 999999999, 999999998,
// 999999997).
bool AktiErPladsholder(uint32_t akti);
