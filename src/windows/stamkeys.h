// The keys of the master-data window. StamTast decides what a key does in the window's state;
// the window (windows/ui/stamwnd.cpp) carries out the answer after the kit's common keys.
// StamTakesKey is the shortcut list's probe and StamGenveje the list itself.
#pragma once

#include <cstdint>

#include "kit/keys.h"

enum class StamGoer : uint8_t {
    Intet,        // the key does nothing
    Gruppe,       // Ctrl with a digit or A: the group keys of the title strip (GroupKeyEntry)
    GruppeSlip,   // Ctrl let go: the group typed with it held (GroupKeyRelease)
    Luk,          // Escape, Ctrl+F4: close the window
    Fokus,        // Tab, Shift+Tab: the next or previous pane takes the keys (Fokus)
    Zoom,         // F3: zoom or restore the window
    Genveje,      // the application key: the shortcut list, as a right click
    Raekke,       // a move: the focused pane's row Raekke becomes current
};

// What the keys read of the window: the pane with the keys (0 the master data, whose rows are
// the objects; 1-3 the counts, subjects and other installations) and its rows.
struct StamTastTilstand {
    int Fokus = 0;
    uint32_t Aktuel = 0;   // the focused pane's current row (1-based)
    uint32_t Antal = 0;    // its rows
    uint32_t Side = 1;     // the rows a page step passes
};

struct StamTastSvar {
    StamGoer Goer = StamGoer::Intet;
    int Fokus = 0;          // Fokus: the pane that takes the keys
    uint32_t Raekke = 0;    // Raekke: the new current row
};

// A key down (a typed key or one chosen in the shortcut list), or a key up (kWmKeyUp).
// Up, PgUp and with Ctrl or Alt Left step back; Down, PgDn and with Ctrl or Alt Right forward:
// Alt to the first or last row, Ctrl by a page less one, else by one. PgUp and PgDn without
// Ctrl or Alt do nothing in panes 1-3 (their object axis has one entry). Nothing moves in a
// pane without rows.
StamTastSvar StamTast(const KeyRec& k, const StamTastTilstand& t);

// Whether the master-data window takes a key (its shortcut probe; nothing moves): Tab with or
// without Shift, Up, Down, PgUp, PgDn in every form, Left and Right with Ctrl or Alt, Esc,
// Ctrl+F4, F3, the context-menu key and the group keys (Ctrl with a digit or A).
bool StamTakesKey(const KeyRec& k);
// The window's shortcut list for a kind ('K', 'M', 'L'): the keys of every kind, then the
// group keys (Ctrl+A with the kind's text, Ctrl with digits); each entry's key is one
// StamTakesKey takes.
ShortCutTab* StamGenveje(char art);
