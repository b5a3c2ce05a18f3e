// The program's one tooltip and the main toolbar's tooltip texts: the portable half. The
// tooltip window itself and ShowTooltip / HideTooltip are in kit/ui/tooltip.h; the size and
// place of a tip, and the texts of the toolbar's buttons, are worked out here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The lines of a tip text (split at line feeds): their number and the longest (on equal
// lengths the first).
struct TipLines {
    int count = 0;
    std::string longest;
};
TipLines TooltipLines(const char* text);

// A rectangle of the window system (right and bottom one past the last pixel).
struct TipBounds {
    int32_t left, top, right, bottom;
};
// Where the tooltip goes and how large it is.
struct TipPlace {
    int32_t x, y, width, height;
};
// The tip of textWidth x textHeight wanted at x, y: size textWidth + 5 by textHeight + 5;
// when x + textWidth + 5 passes the right bound it jumps left by textWidth + shift + 5 (never
// left of the left bound); when y + textHeight + 5 passes the bottom bound it jumps up by
// textHeight + 22.
TipPlace TooltipPlace(int32_t x, int32_t y, int32_t textWidth, int32_t textHeight, int32_t shift,
                      const TipBounds& bounds);

// ---- the toolbar's tips ----------------------------------------------------------------------

// One tip of the main toolbar, newest first.
struct ToolbarTipNode {
    int cmd;
    const char* text;   // a constant text
    ToolbarTipNode* next;
};

struct TooltipRec {
    // 1 from the moment ShowTooltip places the tooltip until HideTooltip hides it.
    int Vist = 0;
    // The main toolbar's tips (owned: FreeToolbarTips frees them).
    ToolbarTipNode* ToolbarTips = nullptr;
};
extern TooltipRec gTooltip;
inline int& gTooltipVist = gTooltip.Vist;
inline ToolbarTipNode*& gToolbarTips = gTooltip.ToolbarTips;

// Adds the tip of a command unless the command has one.
void ToolbarAddTip(int cmd, const char* text);
// The tip of a command, null when it has none.
const char* ToolbarTip(int cmd);
// Copies the tip of a command into a buffer of size bytes (cut to fit, always terminated);
// without a tip the buffer is left as it is. True when a tip was copied.
bool ToolbarTipCopy(int cmd, char* buffer, size_t size);
void FreeToolbarTips();
