// Remembering events of a schedule window and pasting them elsewhere: '+' remembers the brick
// at the cursor (HuskBrikAVS), Ctrl+'+' the day and Alt+'+' the week (HuskUgeAVS, with
// HuskUgeFlag); Insert and Ctrl+V paste the brick (the checks here, the paste in SkemaKeyDown),
// Ctrl+Insert and Alt+Insert the remembered day or week, after a trial run over all of it.
// Remembering never changes the tables; every paste is a new placement (skemalaeg.h).
//
// Portable: refusals and questions go through the front end's message box.
#pragma once

#include <cstdint>

#include "platform/frontend.h"
#include "kit/keys.h"

struct SkeStruct;
struct SkemaServices;

// The '+' command (mode 1 query, 2 execute): Ctrl the day at the cursor, Alt the week (with
// Shift in an all-objects window: of every shown object), neither the brick. 0 refused (the
// central edition, a read-only copy), 1 done or, in query mode, applies.
int Husk(SkeStruct* s, const KeyRec& k, int mode);
// Remembers the event shown at the cell in HuskBrikAVS, when there is one, it is approved (its
// first row has 0x40 or 0x20) and it is this installation's; medId 1 keeps the stored event's
// id (the cut, whose first paste moves the event), 0 leaves it 0 (a copy: each paste is a new
// event). The remembered-event panel is told to refresh. False when nothing was remembered.
bool HuskBrik(uint32_t kolonne, SkeStruct* s, uint32_t raekke, int medId);
// Remembers the events of the day (mode 1) or week (mode 2) at the cell into HuskUgeAVS: the
// cell's column (list layout) or row (dot layout) over every visible unit, or with alle (an
// all-objects window) every shown object. Each event once, in scan order; events of other
// installations are left out, a day keeps only the events of the cell's weekday. An event not
// approved empties the whole set and says so.
void HuskUge(uint32_t kolonne, uint32_t raekke, int mode, SkeStruct* s, bool alle);
// The cut: the event at the cell remembered with its id and deleted (SletBegivenhed). False
// when nothing was there to cut.
bool KlipBrik(SkeStruct* s, uint32_t kolonne, uint32_t raekke);

// The checks of Insert and Ctrl+V (messages only in execute mode): true = the paste goes ahead.
int IndsaetCheck(SkeStruct* s, const KeyRec& k, int mode);
// Inserts the remembered day or week at the cell: Ctrl onto the cell's weekday, otherwise each
// event on its own day; Shift+Alt in an all-objects window at each event's own object. A trial
// run counts what is outside the shown days and units and what would be refused, the user
// decides, then the events that fit are written. HuskUgeAVS is left as it was.
void IndsaetHuskede(SkeStruct* s, UiWnd ejer, uint32_t kolonne, uint32_t raekke, const KeyRec& k);

// The wparam of a Gantt window's request (UM_HUSK_UGE, UM_INDSAET_HUSKEDE): the table letter in
// the low byte and the key's modifiers (0x100 Shift, 0x200 Ctrl, 0x400 Alt); and the key record
// (its modifiers) a receiving window runs the request with.
uintptr_t HuskBeskedParam(char art, const KeyRec& k);
KeyRec HuskBeskedTast(uintptr_t wparam);
// Gives the schedule windows their answers to those requests (the week at the cursor, the
// paste at the cursor).
void HuskSkemaServices(SkemaServices& svc);
