// Deleting one event chain of a week table the way the server exchange needs it: rows the
// server already has are marked deleted (0x08) and go out with the next export, every other
// row is freed at once; the tallies and the counts of pending changes follow.
#pragma once

#include <cstdint>

// Deletes the chain whose first row is forste in the week table (aarIndeks, uge). Nothing
// happens to a chain that is absent, already deleted (0x08) or in the export file (0x10). A
// chain whose deletion the server refused (0x04 with error 61, 63, 64 or 65) only gets the
// refusal cleared and stays. Otherwise the chain is taken out of the tallies (a proposal that
// was never booked takes nothing out), this installation's rows the server has are marked
// deleted, the others freed, and the pending-change counts keep in step with a recount (never
// below 0). The exchange-state pane is repainted either way. True when rows were deleted or
// marked.
bool SletBegivenhed(int aarIndeks, int uge, uint32_t forste);
