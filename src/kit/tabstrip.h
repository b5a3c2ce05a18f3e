// The kit's tab strip: a row of tabs with texts, one of them selected, each enabled or
// disabled. The record, the positions of the tabs, the hit test, the messages that select,
// enable and disable, and the text colour of a tab are here; the window (kit/ui/tabstrip.h)
// measures, paints and talks to the system.
#pragma once

#include <cstdint>
#include <vector>

#include "kit/drawctx.h"

struct TabWS {
    KitInstance instance = nullptr;
    KitWnd notify = nullptr;              // receives UM_TAB_CLICKED
    KitWnd parent = nullptr;
    int32_t x = 0, y = 0;                 // position at creation
    int32_t width = 0, height = 0;        // client size
    uint32_t selected = 0;                // 0-based; count = none
    std::vector<const char*> texts;       // one per tab; the texts belong to the creator
    std::vector<int32_t> enabled;         // 1 = the tab can be selected
    std::vector<int32_t> positions;       // left x of each tab, then the right end of the last
    int32_t count = 0;
    DrawCtx dc{};
};

// Fills texts, enabled (all 1), selected (0) and positions: the first tab starts at 0 and
// each is as wide as its text plus 14 (textWidths[i] is text i measured in the strip's font).
void TabInit(TabWS* t, int count, const char* const* texts, const int* textWidths);

// The tab a left click at x, y hits: none (-1) above y 2 or without tabs; else the first tab
// whose next position + 2 lies beyond x, or the last tab when none does.
int TabHitTest(const TabWS* t, int x, int y);

bool TabExists(const TabWS* t, uintptr_t tab);
bool TabIsEnabled(const TabWS* t, uintptr_t tab);
// UM_TAB_SELECT: the tab when it exists and is enabled, otherwise none.
void TabSelect(TabWS* t, uintptr_t tab);
// UM_TAB_ENABLE / UM_TAB_DISABLE: true when the tab changed (then the strip repaints). A
// disabled selected tab leaves none selected.
bool TabEnable(TabWS* t, uintptr_t tab);
bool TabDisable(TabWS* t, uintptr_t tab);

// The text colour of an enabled tab: a palette index for the first four tabs whose text (in
// lower case, without '&') holds their word ("akti" 7, "fag" 13, "meda" 8, "loka" 10), else
// kTabButtonText (the system's button-text colour).
constexpr int kTabButtonText = -1;
int TabTextColour(int tab, const char* text);
