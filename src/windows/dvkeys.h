// The keys of the table viewer. DvTast decides what a key does; the window
// (windows/ui/dvwnd.cpp) carries out the answer after the kit's common keys.
#pragma once

#include <cstdint>

#include "kit/grid.h"
#include "kit/keys.h"

enum class DvGoer : uint8_t {
    Intet,     // the key does nothing
    Raekke,    // Up, Down, PgUp, PgDn moved the current row to Raekke: shown and told to the others
    Vandret,   // Left, Right: the rows scrolled sideways to OffsetX
};

// What the keys read of the viewer: its row axis (current row, first visible, visible count),
// the sideways offset, the rows' full width and the visible width.
struct DvTastTilstand {
    GridScroll Raekker{};
    int OffsetX = 0;
    int Bredde = 0;
    int Synlig = 0;
};

struct DvTastSvar {
    DvGoer Goer = DvGoer::Intet;
    uint32_t Raekke = 0;
    int OffsetX = 0;
};

constexpr int kDvTrin = 10;   // pixels of a Left or Right

// A key down with its Ctrl and Alt. Up, Down, PgUp and PgDn move the row as the grid's keys do
// (GridKeySelectState); Left and Right scroll by kDvTrin, with Ctrl by the visible width less
// one, with Alt to the start or the end, always within 0 ... width - visible.
DvTastSvar DvTast(const KeyRec& k, const DvTastTilstand& t);
