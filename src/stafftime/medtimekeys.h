// The keys of the staff-hours window: what a key does in the window's state. MedTimeTast
// decides; the window (stafftime/ui/medtimewnd.cpp) carries out the answer. The kit's common
// keys and the type-ahead search through the employments come first, in the window.
#pragma once

#include <cstdint>

#include "kit/keys.h"

enum class MedTimeGoer : uint8_t {
    Intet,        // the key does nothing
    Luk,          // Escape, Ctrl+F4: close the window (a docked one leaves its element)
    Gruppe,       // Ctrl with another key: the group keys of the title strip (GroupKeyEntry)
    GruppeSlip,   // Ctrl let go: the group typed with it held (GroupKeyRelease)
    Objekt,       // PgUp, PgDn: the previous or next employment (Trin)
    Maaned,       // Left, Right: the previous or next month (Trin)
    Linie,        // Up, Down: the previous or next line (Trin)
    Layout,       // a digit: the line layout of that number (SwtObjKey)
    Genveje,      // the application key: the shortcut list
    Systemmenu,   // Alt+'-': the window's system menu
};

struct MedTimeTastSvar {
    bool Gaelder = false;   // the key applies (the shortcut list's probe)
    MedTimeGoer Goer = MedTimeGoer::Intet;
    int Trin = 0;           // -1 back, 1 forward
};

// One key message (KeyRec::Message: a key down, kWmKeyUp or kWmSysChar) in a window docked or
// floating. A docked window has no group selector: the group keys do not apply there.
MedTimeTastSvar MedTimeTast(const KeyRec& k, bool docked);

// The window's shortcut list; every entry applies in a floating window.
ShortCutTab* MedTimeGenveje();
