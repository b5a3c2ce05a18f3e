// The decoded view of one schedule event (AVS): its activities, its staff with their roles,
// minutes and computed hours, its rooms with their room roles, and the single values of the
// event (subject, remark, bell system, day, lesson, times). The event editor builds and edits
// one; the data store decodes stored events into one to recompute their numbers.
//
// An AVS owns its lists; the parallel lists of a kind always have the count of the kind's
// main list (aktiAntal, anfoAntal, lokaAntal), and the remark lines their own count. A copy
// never shares a list with its source.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/statescope.h"

struct AVS {
    std::vector<uint32_t> aktiTab;       // akti record numbers
    std::vector<uint32_t> anfoTab;       // anfo record numbers, with the parallel lists:
    std::vector<uint32_t> skemarolTab;   //   schedule role of each staff member
    std::vector<float> beregnTab;        //   computed minute norm of each staff member
    std::vector<uint8_t> hvorfraTab;     //   where that number came from (hour-rule code)
    std::vector<float> minutTab;         //   minutes given for each staff member, -1 none
    std::vector<uint32_t> lokaTab;       // loka record numbers, with the parallel list:
    std::vector<uint32_t> lokrolleTab;   //   room role of each room
    uint32_t skfaNr = 0;                 // subject, 0 none
    uint32_t bemNr = 0;                  // remark record, 0 none
    std::vector<std::string> bemLinjer;  // the remark's lines
    uint32_t risyNr = 0;                 // bell system, 0 none
    uint8_t Ejer = 0;                    // owning installation
    char tidsMode = ' ';                 // 'L' lessons, 'D' days, 'T' five-minute slots
    char visFlag = ' ';                  // 'V' view
    char paneFlag = ' ';                 // 'B' while the editor's own pane shows the event
    // Registration kind: 'S' or blank ordinary, 'F' holiday, 'H' special holidays, 'O' care
    // day, 'A' time off in lieu, 'P' special schedule, 'Y' sickness.
    char regArt = ' ';
    char retArt = ' ';                   // 'B' new, 'R' correction, 'V' view
    uint8_t modeIndex = 0;               // 0 'L', 1 'D', 2 'T'
    uint32_t begId = 0;                  // the stored event's id, 0 for a new event
    int32_t forsteRec = 0;               // the chain's first record in its week table
    uint8_t aarIndeks = 0;               // year index and week number of that week table
    uint8_t uge = 0;
    uint8_t Dag = 0;                     // weekday 1-7
    uint32_t Dato = 0;                   // yyyymmdd of an imported lesson; only the importers
                                         // set and compare it, CopyAVS copies it
    uint8_t Lektion = 0;                 // 1-48, 0 for an event placed by time
    uint32_t Starttid = 0;               // hhmm
    uint32_t Sluttid = 0;
    float Antal_std_lektioner = 0.0f;

    int32_t aktiAntal() const { return int32_t(aktiTab.size()); }
    int32_t anfoAntal() const { return int32_t(anfoTab.size()); }
    int32_t lokaAntal() const { return int32_t(lokaTab.size()); }
    int32_t bemAntal() const { return int32_t(bemLinjer.size()); }
};

// Empties every list and the remark lines, zeroes the subject, remark, bell system, owner,
// event id and chain fields, sets the five letter fields to blanks and modeIndex to 0; the
// day, date, lesson, times and standard lessons keep their values. Null is ignored; a fresh
// or already freed AVS may be freed again.
void FreeAVS(AVS* avs);
// Makes target an independent copy of source (every list and line, and every single value);
// the source is unchanged. Null on either side does nothing.
void CopyAVS(AVS* target, const AVS* source);
// Empties one kind: '-' remark, 'K' activities, 'L' rooms with their roles, 'M' staff with
// roles, minutes, computed values and origins, 'R' bell system, 'S' event id, 'U' subject;
// other letters and null do nothing.
void ClearAVSKind(char kind, AVS* avs);

// Replaces one kind of the target by a copy of that kind of the source: the letters of
// ClearAVSKind, and 'F' the owner. A null source only clears the target's kind.
void CopyAVSKind(AVS* target, const AVS* source, char kind);

// The program-wide views: the event being built, corrected or looked at; its state when the
// editor opened; the remembered brick; the remembered day or week (HuskUgeAntal records,
// emptied by FreeAVSTab) with its week flag (0 a day, 1 a week).
struct AVSTilstand {
    AVS Aktuel;
    AVS Oprindelig;
    AVS HuskBrik;
    std::vector<AVS> HuskUge;
    int HuskUgeFlag = 0;
};
extern AVSTilstand gAVSTilstand;
using AVSTilstandScope = StateScope<gAVSTilstand, StateStart::Defaults>;
inline AVS& AktuelAVS = gAVSTilstand.Aktuel;
inline AVS& OprindeligAVS = gAVSTilstand.Oprindelig;
inline AVS& HuskBrikAVS = gAVSTilstand.HuskBrik;
inline std::vector<AVS>& HuskUgeAVS = gAVSTilstand.HuskUge;
inline int32_t HuskUgeAntal() { return int32_t(HuskUgeAVS.size()); }
inline int& HuskUgeFlag = gAVSTilstand.HuskUgeFlag;
// Frees each remembered day or week record and the array (the count becomes 0).
void FreeAVSTab();
// Frees all four program-wide views (at exit, with the tallies).
void FreeEventViews();

// Splits a remark text into the lines of an AVS (what they held is replaced): the line width n
// is the first column of the remark layout (letter '-', layout slot 48), the line count the
// display width of the remark text (54) divided by n, at least 2. Full lines of n characters
// are filled in turn, the rest goes into the next free line and text beyond the last line is
// dropped. Without such a column (n 0) one line holds the whole text.
void DelBemaerkning(std::vector<std::string>* linjer, const char* tekst);
// The same with the line width given.
void DelBemaerkning(std::vector<std::string>* linjer, const char* tekst, int bredde);

// The Status word of row rec of the week table of a year index and week number; 0 when there
// is no such row. SaetBegStatus stores a new one; nothing when there is no such row.
uint32_t HentBegStatus(int uge, int aarIndeks, uint32_t rec);
void SaetBegStatus(int uge, int aarIndeks, uint32_t rec, uint32_t status);

// The bell system of an activity when it names an existing bell-system record, else 0 (also
// for no activity).
uint32_t AktiRisy(uint32_t akti);

// --- Editing by kind letter ------------------------------------------------------------------
// 'K' activities, 'M' staff employments (with role, minutes, computed hours, origin), 'L' rooms
// (with room role), 'U' subject, 'R' bell system, '-' remark, 'S' the stored event. Every
// change recomputes the event's numbers at the reference date (BeregnAVSTal).

// Adds an object; record 0 does nothing at all. Lists grow by one entry (an object added
// twice stands twice); 'U', 'R', '-' replace the single value. The first activity of an
// event in lesson mode brings its bell system (0 when it has none). role: 'M' and 'L' only;
// minutes: 'M' only (-1 none).
void AVSAdd(char kind, uint32_t rec, AVS* avs, uint32_t role, float minutes);
// 0-based index of the last entry of the kind's list holding the record; 0 when none does,
// for an empty list and for other kinds.
int AVSFindIndex(char kind, const AVS* avs, uint32_t rec);
// Takes an object out: the last entry holding the record leaves the list (its parallel
// entries with it); a record the list does not hold changes nothing. 'U', 'R', '-', 'S' set
// their value to 0.
void AVSRemove(char kind, uint32_t rec, AVS* avs);
// The role of the object's entry ('M' schedule role, 'L' room role); nothing for an absent
// record or another kind.
void AVSSetRolle(char kind, uint32_t rec, AVS* avs, uint32_t role);
// The minutes of the employment's entry; nothing for an absent employment.
void AVSSetMinut(uint32_t rec, AVS* avs, float minutes);
// 'K', 'M', 'L' the list's count; 'U', 'R' 1 when set; '/' 1; others 0.
int AVSKindCount(char kind, const AVS* avs);

// The activity-type text of a schedule role: the central type's (eakt) when its local type
// names an existing one, else the local type's (loty); "" when the role or its local type is
// missing.
std::string RolleAktivitetstype(uint32_t role);
// The role has a local type with a non-empty activity-type text.
bool RolleHarAktivitetstype(uint32_t role);

// Fills the AVS from the event chain that starts at record rec of the week table of a year
// index and week number (what it held is emptied first): the rows from rec on whose chain
// head is rec. The lists take each row's activity, employment (role, minutes, computed value,
// origin) and room; subject, remark, day, lesson, times and standard lessons are the last
// row's. Bell system, owner and chain position are the head's, its id only with copyId set.
// The time mode and registration kind: 'L'/'S' with a bell system, else by the head's staff
// role: time off 'T'/'A', care day 'T'/'O', the standing proposal for staff on another
// activity 'T'/'S', a role code beginning with 'F' 'D'/'F', sickness 'D'/'Y', "SF" 'T'/'H',
// any other 'T'/'S'; an absence whose first activity and employment have auxiliary-activity
// types on the date-pane date becomes 'P'. The remark text is split by DelBemaerkning.
// False, with the AVS left empty, when there is no such chain, or when a row's day or lesson
// is impossible: such an event is reported in the program log and never used to index
// anything.
bool HentAVS(AVS* avs, int aarIndeks, int uge, uint32_t rec, int copyId);
// The reference date of an AVS: the current weekday of its time mode in the week of the
// current week column.
uint32_t AVSReferenceDato(const AVS& avs);

// The piece-rate (Akkord) tests of an event: by the skph row of its first activity and its
// subject, or by the subject's teaching allocation for one employment on the reference date;
// AVSAkkord chooses by [global] skphakkord.
bool SkphAkkord(const AVS& avs);
bool FagfordlAkkord(const AVS& avs, uint32_t anfo);
bool AVSAkkord(const AVS& avs, uint32_t anfo);

// The weekday and lesson of a stored event row can be used as indexes: weekday 1-7, lesson
// 0-48 (0: placed by time).
bool SkeDagLektionOk(uint8_t dag, uint8_t lektion);
