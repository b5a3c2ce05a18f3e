// The planning window's keys: which command a key press is, whether it applies now (mode 1,
// nothing changes and nothing is shown) and carrying it out (mode 2), and what the window
// does afterwards. The shortcut list shows the table's entries whose test applies.
#pragma once

#include <cstdint>

#include "kit/keys.h"
#include "students/simulering.h"
#include "students/tgplanws.h"

// What the window does after a command that applied.
enum class TgPlanEfter : uint8_t {
    Intet,       // nothing more
    Male,        // repaint by the refresh bits
    Genopbyg,    // TgPlanRebuild, then repaint
    Fuld,        // rebuild, gAktuelTg := the shown group and the screen laid out again
    Lukket,      // the test data changed: the window closes
    Zoom,        // toggle between the saved rectangle and the full size
    Layout,      // select the activity-column layout in Layout
    Genvej,      // open the shortcut list
    Luk,         // close the window
};

struct TgPlanSvar {
    bool Gaelder = false;
    uint8_t Refresh = 0;   // 1 all, 2 slot axis, 4 activity axis
    TgPlanEfter Efter = TgPlanEfter::Intet;
    int Layout = 0;        // 1-based, for TgPlanEfter::Layout
};

// The command of a key press in mode 1 or 2; progress reports a running simulation.
TgPlanSvar TgPlanKommando(TgPlanWS& w, int mode, const KeyRec& k, const SimProgress& progress = nullptr);
// A shortcut entry's test: the command in mode 1.
bool TgPlanQueryCmd(const KeyRec& entry, TgPlanWS& w);
// Moves the block under the cursor with Shift+Left or Shift+Right (Ctrl by a page, Alt to the
// end), refusing a place-locked activity and a locked group. In mode 1 the cursor is put back.
bool FlytPlacering(TgPlanWS& w, int mode, unsigned vk, int ctrl, int alt);

// The shortcut list of the planning window (ends with an entry without key text); it lists
// only the entries that apply.
ShortCutTab* TgPlanGenveje();
