/*
 * Measures and places tooltips by plain arithmetic and keeps the toolbar's tip texts in a global
 * linked list. Adding and copying both go through ToolbarTip, so a command's first text stays
 * until FreeToolbarTips empties the list.
 */
#include "kit/tooltip.h"

#include <algorithm>
#include <cstring>

TooltipRec gTooltip;

TipLines TooltipLines(const char* text)
{
    TipLines t;
    if (!text) return t;
    const char* start = text;
    for (;;) {
        const char* end = std::strchr(start, '\n');
        const size_t len = end ? size_t(end - start) : std::strlen(start);
        // The strict comparison keeps the first of equally long lines; "" counts as one line.
        if (t.count == 0 || len > t.longest.size()) t.longest.assign(start, len);
        ++t.count;
        if (!end) break;
        start = end + 1;
    }
    return t;
}

TipPlace TooltipPlace(int32_t x, int32_t y, int32_t textWidth, int32_t textHeight, int32_t shift,
                      const TipBounds& bounds)
{
    // At x 790 with width 60, shift 10 and right bound 800, 855 passes the bound and x becomes
    // 715.
    if (x + textWidth + 5 > bounds.right) x -= textWidth + shift + 5;
    x = std::max(x, bounds.left);
    if (y + textHeight + 5 > bounds.bottom) y -= textHeight + 22;
    return TipPlace{x, y, textWidth + 5, textHeight + 5};
}

void ToolbarAddTip(int cmd, const char* text)
{
    if (ToolbarTip(cmd)) return;
    // Only the pointer is kept, so the text must outlive the node.
    gToolbarTips = new ToolbarTipNode{cmd, text, gToolbarTips};
}

const char* ToolbarTip(int cmd)
{
    for (const ToolbarTipNode* t = gToolbarTips; t; t = t->next)
        if (t->cmd == cmd) return t->text;
    return nullptr;
}

bool ToolbarTipCopy(int cmd, char* buffer, size_t size)
{
    const char* text = ToolbarTip(cmd);
    if (!text || !buffer || size == 0) return false;
    const size_t n = std::min(std::strlen(text), size - 1);
    std::memcpy(buffer, text, n);
    buffer[n] = '\0';
    return true;
}

void FreeToolbarTips()
{
    while (gToolbarTips) {
        ToolbarTipNode* next = gToolbarTips->next;
        delete gToolbarTips;
        gToolbarTips = next;
    }
}
