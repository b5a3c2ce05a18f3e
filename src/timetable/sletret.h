// Deleting, editing and moving events from a schedule window, and registering sickness:
// Delete and Ctrl+Delete on the event at the cursor, Ctrl+S (mark events to delete), Ctrl+R
// (mark events to edit or move), Ctrl+Y and Ctrl+Shift+Y (sickness on a staff member's events),
// the deletion of the marked events, and the deletion of the events of a cancelled activity.
//
// Everything here is portable: questions and refusals go through the front end's message box,
// the criteria dialog and the window's flashing through SletRetServices.
#pragma once

#include <cstdint>

struct AVS;
struct KeyRec;
struct RSDS;
struct SkeStruct;

// The window titles of the three markings.
constexpr const char* kTitelSletMarkering = " Opmærkning af begivenheder der skal slettes";
constexpr const char* kTitelRetMarkering = " Opmærkning af begivenheder der skal rettes";
constexpr const char* kTitelSygdomMarkering = " Opmærkning af begivenheder der skal registreres som sygdom";

// Back in view state, a window whose title is still a marking's gets its own title again
// (every change of the window's state ends in OpdaterSkema, which calls this).
void GenopretSkemaTitel(SkeStruct* s);

// What deleting and editing take from the parts around them. Null fields: as said at each.
struct SletRetServices {
    // The criteria dialog of the record's purpose ('S' or 'R'), run modally: true on OK with
    // the chosen letters in the record. Null: OK with the proposed letters.
    bool (*KriterieDialog)(RSDS* r);
    // The window flashes its caption once. Null: not shown.
    void (*Blink)(SkeStruct* s);

    static const SletRetServices kStandard;
};

// Delete and Ctrl+Delete (mode 1 query: nothing shown, nothing changed; 2 execute). Non-zero:
// the key applies (query) or passes on to the key's second stage (execute).
int SletBrik(SkeStruct* s, const KeyRec& k, int mode);
// Ctrl+Delete: the event at the cell without the window's object. Only this installation's
// events; an event with one real object is only deleted. When the shortened event cannot be
// written the original stays exactly as it was and the failing check's text is shown.
bool SletObjektFraBrik(SkeStruct* s, uint32_t kolonne, uint32_t raekke);
// Writes the event again without the object of the cell, at the cell's weekday and slot (a
// lesson event takes that lesson's times from its bell system). False when a role proposal is
// missing, the cell has no object, or the period or busy check fails; *fejl (may be null) then
// gets the failing check's text ("" for the first two).
bool GenopretUdenObjekt(AVS* avs, SkeStruct* s, uint32_t kolonne, uint32_t raekke, const char** fejl = nullptr);
// Activities, employments and rooms of the event that are not starred placeholders.
int AntalEgentligeObjekter(const AVS& avs);

// Ctrl+S in view state: the delete marking starts from the event at the cursor (or from none).
int SletBegivenheder(SkeStruct* s, const KeyRec& k, int mode);
// Every marked entry (3) of the visible-event list is unmarked and its event deleted.
void SletMarkerede(SkeStruct* s);
// Enter in state 'S' after the question: SletMarkerede, the other windows rebuilt, the main
// window told, this window rebuilt; when no candidate is left the marking ends (Esc).
void SletOpmaerkede(SkeStruct* s);
// Entries of the visible-event list that are candidates of the marking, not marked (27).
int AntalViste(const SkeStruct* s);

// Ctrl+R, Ctrl+Y and Ctrl+Shift+Y in view state: the edit or sickness marking starts from the
// event at the cursor.
int RetBegivenheder(SkeStruct* s, const KeyRec& k, int mode);
// Whether the first staff role of the entry's event is a care-day or time-off role.
bool ForkertRolle(SkeStruct* s, uint32_t post);
// Whether the entry's event may take the automatic sickness registration: one employment, in
// a role that occupies and is not already a sickness role (mode 2 explains a refusal).
bool SygdomAuto(SkeStruct* s, uint32_t post, int mode);
// The status of the first row of the entry's event; 0 for an entry the list lacks.
uint32_t EventStatus(uint32_t post, const SkeStruct* s);
// The marks (3, 27) and layers of the source's visible-event list go to the entries of the
// same events in the target's list, except an event with a slot of a time colour other than
// 0, 3 and 27 in the target (it keeps its mark); the target remembers the source's table letter.
void AllokerSkeVisListe(SkeStruct* maal, const SkeStruct* kilde);

// The events of a cancelled activity in the planning period after the lock date's week are
// deleted; an event with other activities is written again without it. Always false.
bool SletAktiBegivenheder(uint32_t akti);
// Writes an event again without the activity, on its weekday of the week column, with the
// times of its lesson in its bell system. False when a role proposal, the bell system or the
// activity is missing, or the period or busy check fails; *fejl (may be null) the check's text.
bool GenopretUdenAkti(AVS* avs, uint32_t akti, int kolonne, const char** fejl = nullptr);
