// The keys of a selection window. ValgTast decides what a key does; the window
// (windows/ui/valgwnd.cpp) carries out the answer with the choosing functions of windows/valg.h.
// The type-ahead search through the rows takes a key without Ctrl before the decisions below
// (ValgTastSvar::TypeAhead); Ctrl+F4 and Ctrl with a digit come before it.
#pragma once

#include <cstdint>

#include "kit/keys.h"

enum class ValgGoer : uint8_t {
    Intet,        // the key does nothing
    CtrlCiffer,   // Ctrl with a digit: the digit is kept for the group chosen when Ctrl is let go
    Afslut,       // Enter, Escape, Ctrl+F4: the closing messages (ValgKeyCommand), then closed
    Skift,        // Space: the current record chosen or withdrawn (ValgToggle)
    Vaelg,        // Insert: chosen (ValgChoose)
    Fravaelg,     // Delete: withdrawn (ValgUnchoose)
    Genveje,      // the application key: the shortcut list
    Naviger,      // arrows, PgUp, PgDn: the current row moves (GridKeyNavigate)
    Layout,       // a digit or A: the row layout, or all groups (SwtObjKey)
    Fortael,      // Up or Down let go: the owner is told the current record
    Gruppe,       // Ctrl let go: the group of the digits typed with it held
    Systemmenu,   // Alt+'-': the window's system menu
};

struct ValgTastSvar {
    ValgGoer Goer = ValgGoer::Intet;
    unsigned Tast = 0;        // the key, numpad digits, minus and decimal as their main keys
    bool TypeAhead = false;   // the type-ahead search takes the key first
};

// One key message (KeyRec::Message: a key down, kWmKeyUp or kWmSysChar) with its modifiers.
ValgTastSvar ValgTast(const KeyRec& k);
