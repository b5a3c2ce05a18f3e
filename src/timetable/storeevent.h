// Checking and storing the event of the event window.
//
// CheckEvent and StoreEvent test AktuelAVS and the slots marked in the window's schedule pane
// in one fixed order; a failed check shows a box "Begivenhed ikke OK" and names the step the
// window goes back to. StoreEvent then turns the marks into events: one per marked lesson, per
// run of marked five-minute slots or per marked day, or, for a correction, a new chain for
// every marked event that matches the event as it was when the window opened. A special
// schedule in day mode places one event per staff member and day; the days it cannot place
// are written to log\SaerligSkemaIkkePlaceret.log and shown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/frontend.h"
#include "timetable/skematilstand.h"

struct AVS;
struct BrikIndStruct;

// One entry of a schedule pane's event list: the week table and head row of an event chain
// and the sub-row it is shown on (0 or 1: the week's own row).
struct SkemaListePost {
    uint8_t aarIndeks = 0;
    uint8_t uge = 0;
    uint32_t hoved = 0;
    uint8_t underRaekke = 0;
};

// What checking and storing read of the schedule windows and the info panels. Null fields:
// as said at each.
struct StoreEventServices {
    // The entries of the pane's event list in list order. Null: no entries.
    std::vector<SkemaListePost> (*EventListe)(BrikIndStruct* b);
    // The other events of the entry's object and day. Null: every other live event on the
    // entry's weekday in its week table.
    std::vector<SkemaListePost> (*SammeDag)(BrikIndStruct* b, const SkemaListePost& post);
    // The end (hhmm) of the staff member's schedule on the date; 0 when none. Standard:
    // SenesteSlutPaaDag. Null: 0.
    uint32_t (*SkemaSlut)(uint32_t anfo, uint32_t dato);
    // The open remembered-brick panel, told to refresh after a store. Null or no window:
    // nothing is told.
    UiWnd (*HuskBrikPanel)();

    static const StoreEventServices kStandard;
};

// The staff-minute rule: 0 acceptable, 1 a minute value outside the allowed range, 2 minutes
// without an activity.
int StaffMinuteCheck(const AVS& avs);

// Checks 1-7 in order; false after the first failure, with its step in *trin.
bool KoerEventChecks(BrikIndStruct* b, int* trin);

// Checks 1-7 and, for a correction, the look-ahead over the pane's event list. True when the
// event is acceptable, and for a correction when a marked event matching the original stays
// and its time is to change. The step of a failure goes to *trin when trin is not null.
bool CheckEvent(BrikIndStruct* b, int* trin);

// Checks and stores for the command (13 "&Ok", 14 "An&vend"). True when the window must go back
// to the step written to *trin; false when it is done (also when the user chose to stop).
bool StoreEvent(BrikIndStruct* b, int kommando, int* trin);

// One day of a special schedule that could not be placed.
struct IkkePlaceret {
    uint32_t dato = 0;        // yyyymmdd
    uint32_t anfo = 0;        // employment record
    std::string tekst;        // why (at most 100 characters)
};

// Writes log\SaerligSkemaIkkePlaceret.log of the data folder; nothing when it cannot be created.
void LogSpecialNotPlaced(const std::vector<IkkePlaceret>& poster);

// The end (hhmm) of the latest live event of the employment on the date; 0 when none. Reads
// only the employment's rows of the week.
uint32_t SenesteSlutPaaDag(uint32_t anfo, uint32_t dato);

// The event list of the event window's schedule pane: each event of the pane's visible-event
// list once, in list order, with the sub-row of its mark-up grid row; the other events of an
// entry's week and weekday in that list (the pane shows one object).
std::vector<SkemaListePost> PaneEventListe(BrikIndStruct* b);
std::vector<SkemaListePost> PaneSammeDag(BrikIndStruct* b, const SkemaListePost& post);
// Installs both as EventListe and SammeDag.
void StoreEventPaneServices(StoreEventServices& s);

// Whether the two events share a staff member whose role occupies, respectively a room whose
// room role occupies.
bool AnfoSammenfald(const AVS& a, const AVS& b);
bool LokaSammenfald(const AVS& a, const AVS& b);
// Whether the event holds the employment (any, for 0) in a staff role that takes part in the
// collision checks.
bool AnfoOptager(const AVS& avs, uint32_t anfo);
// Whether the activity is teaching: its Type is not "OVAK" (also true for a missing record).
bool IkkeOvak(uint32_t akti);

// The partial-registration choice of the special schedule; cleared when the window opens and
// at the start of every store, so it holds for the store it was chosen in.
inline bool& gDelRegistrering = gSkemaTilstand.DelRegistrering;

// Fills the event window's StoreEvent.
struct BrikIndServices;
void StoreEventIndsaet(BrikIndServices& s);
