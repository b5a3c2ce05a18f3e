// The criteria of marking events by likeness to an event (the letters of a schedule window's
// criteria text, chosen in the criteria dialog): an event is marked only when it agrees with
// the reference event in everything the letters ask.
#pragma once

#include <cstdint>

struct AVS;

// What a criteria text asks, one flag per letter:
//   T start and end time, B remark, S subject, K activities, L rooms and room roles,
//   M staff with their schedule roles and minute norms, O schedule roles, F another
//   installation's event, R bell system, E this installation's event.
struct KriterieValg {
    bool tid = false, bemaerkning = false, fag = false, akti = false, lokaler = false;
    bool medarbejdere = false, roller = false, fremmed = false, ringesystem = false, egen = false;
};

// The letters of a criteria text (any other character is ignored); null gives none.
KriterieValg LaesKriterier(const char* tekst);

// True when avs agrees with the reference event ref in everything k asks; insNr is this
// installation's number (for F and E).
bool OpfylderKriterier(const KriterieValg& k, const AVS& ref, const AVS& avs, uint8_t insNr);

// The proposed letters of the markings: deleting from an own or a foreign event or from no
// event; editing a lesson event, an event without a lesson, an event whose wrong role the user
// confirmed, a care-day or time-off day event (no dialog); sickness with and without Shift.
constexpr const char* kForslagSletEgen = "KSMLREB";
constexpr const char* kForslagSletFremmed = "KSMLRFB";
constexpr const char* kForslagSletIngen = "E";
constexpr const char* kForslagRetLektion = "KMLRSEB";
constexpr const char* kForslagRetUdenLektion = "KMLRSEBT";
constexpr const char* kForslagRetForkertRolle = "KMLSEBO";
constexpr const char* kForslagRetDagRolle = "MEBT";
constexpr const char* kForslagSygdomShift = "MLSRE";
constexpr const char* kForslagSygdom = "MRE";
