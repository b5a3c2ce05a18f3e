// The event window's time button ("Ret t&id", "Ret da&g", command 17, Alt+G and Alt+I): the
// dialog in which the user types the start, end and standard lessons of the event, and what
// the window and its schedule pane do around it.
//
// The dialog keeps three working values while it is open and couples its fields: a changed
// time gives the standard lessons as the hours between start and end; changed standard lessons
// move the end to start plus that many hours. Everything here is portable; the dialog's window
// (timetable/ui/rettiddlg.h) passes each field it leaves and its buttons to the functions below
// and shows the texts they give.
#pragma once

#include <cstdint>
#include <string>

#include "platform/frontend.h"
#include "platform/services.h"

struct BrikIndStruct;
struct SkeStruct;

// The fields of the dialog, in the order of their controls.
enum : int {
    kRetTidStart = 0,     // "Starttid :", TT:MM
    kRetTidSlut = 1,      // "Sluttid :", TT:MM
    kRetTidStdLekt = 2,   // "Std. lekt. :", e.g. 7,4
    kRetTidFelter = 3,
};

// The dialog's state: its editor, the working values and the texts of the three fields.
struct RetTidDlg {
    BrikIndStruct* b = nullptr;
    uint32_t start = 0, slut = 0;   // hhmm
    double stdLekt = 0;             // two decimals
    std::string felt[kRetTidFelter];
    std::string titel;              // "Ret dag", in time mode "Ret tid"
};

// A time as typed: the digits read as hhmm ("8" 08:00, "10" 10:00, "95" 09:50, "2500" 02:50;
// no digits 0). Minutes of 60 or more are read as typed; the dialog refuses them at OK.
uint32_t ParseTimeField(const std::string& tekst);
// Standard lessons as typed: the last comma is the decimal point, other characters than digits
// and the point are dropped; rounded to two decimals.
double ParseStdLektField(const std::string& tekst);

// The dialog opens: the working values are the editor's time (standard lessons to two
// decimals), the time-changed flag is cleared, the fields and the caption are filled.
void RetTidInit(RetTidDlg* d, BrikIndStruct* b);
// The user left a field (its text in d->felt): the coupling of the fields. The answer has bit
// (1 << field) set for every field whose text was rewritten.
int RetTidFeltForladt(RetTidDlg* d, int felt);
// "OK": the fields read once more and coupled as when left, then checked. A time whose minutes
// are 60 or more, a start not before the end or an end after 24:00 gets a box "Fejl i tider"
// and the answer false (the dialog stays open). Otherwise the editor takes the working values,
// its time-changed flag telling whether they differ from what it had, and the answer is true.
// *aendrede (may be null) gets the rewritten fields as above.
bool RetTidOk(RetTidDlg* d, int* aendrede);

extern const char* const kRetTidFejlTekst;
extern const char* const kRetTidMinutTekst;

// --- The command -------------------------------------------------------------------------------

// What the command asks of the windows around it. Null fields are passed over as said.
struct RetTidServices {
    // Runs the dialog modally under the main window over the record; true for "OK". Null: the
    // dialog counts as cancelled.
    bool (*KoerDialog)(RetTidDlg* d);
    // The record of the event window's schedule pane (its window given); null: no pane.
    SkeStruct* (*Pane)(UiWnd paneWnd);
    // The brick under the pane's cursor becomes the remembered brick; null: nothing (the
    // pane's first form shows no events).
    void (*HuskBrik)(BrikIndStruct* b);
    // Marks the lessons of the event under the pane's cursor when it is a correction
    // candidate; null: nothing (as above).
    void (*MarkCursorEvent)(BrikIndStruct* b);
    // The event's checks with their warnings (the answer is not used); null: none.
    bool (*CheckEvent)(BrikIndStruct* b, int* trin);

    static const RetTidServices kStandard;
};

// Command 17: the time set first from the pane (a new event in lesson or time mode), the
// dialog, then the pane marked to the new time (a new event) or the corrected events checked
// (a correction). True when the dialog was confirmed.
bool RetTid(BrikIndStruct* b);
// The brick under the pane's cursor remembered (a copy), and the event under it marked (as
// RetTidServices::HuskBrik and MarkCursorEvent take them); nothing without a pane.
void RetTidHuskBrik(BrikIndStruct* b);
void RetTidMarkCursorEvent(BrikIndStruct* b);
// The end a new event in lesson or time mode gets when no run is marked at the cursor: the
// end last confirmed in day mode in this run of the program, else [tider] sluttid.
uint32_t RetTidStandardSlut();
// The start and end last confirmed in day mode (0 before the first).
struct RetTidDag {
    uint32_t Start = 0, Slut = 0;
};
extern RetTidDag gRetTidDag;
inline uint32_t& gRetTidDagStart = gRetTidDag.Start;
inline uint32_t& gRetTidDagSlut = gRetTidDag.Slut;
