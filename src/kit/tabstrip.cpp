/*
 * Holds the state of a tab strip and answers questions about it without touching a window. TabInit
 * has to run first, since the hit test and the state changes read the vectors it sizes. TabSelect
 * and TabDisable share one convention: selected equal to count means that no tab is selected.
 */
#include "kit/tabstrip.h"

#include <string>

#include "platform/text_fold.h"

void TabInit(TabWS* t, int count, const char* const* texts, const int* textWidths)
{
    t->count = count;
    t->selected = 0;
    t->texts.assign(texts, texts + count);
    t->enabled.assign(size_t(count), 1);
    t->positions.assign(size_t(count) + 1, 0);
    // Text widths 30 and 40 give positions 0, 44 and 98; the extra last entry is the right end.
    for (int i = 0; i < count; ++i) t->positions[size_t(i) + 1] = t->positions[size_t(i)] + textWidths[i] + 14;
}

int TabHitTest(const TabWS* t, int x, int y)
{
    if (y < 2 || t->count <= 0) return -1;
    // With positions 0, 44 and 98, x 45 still hits tab 0 (46 > 45) and x 46 hits tab 1.
    for (int i = 0; i < t->count; ++i)
        if (t->positions[size_t(i) + 1] + 2 > x) return i;
    return t->count - 1;
}

bool TabExists(const TabWS* t, uintptr_t tab) { return tab < uintptr_t(t->count); }

bool TabIsEnabled(const TabWS* t, uintptr_t tab) { return TabExists(t, tab) && t->enabled[tab] != 0; }

void TabSelect(TabWS* t, uintptr_t tab) { t->selected = TabIsEnabled(t, tab) ? uint32_t(tab) : uint32_t(t->count); }

bool TabEnable(TabWS* t, uintptr_t tab)
{
    if (!TabExists(t, tab) || t->enabled[tab]) return false;
    t->enabled[tab] = 1;
    return true;
}

bool TabDisable(TabWS* t, uintptr_t tab)
{
    if (!TabIsEnabled(t, tab)) return false;
    t->enabled[tab] = 0;
    if (t->selected == tab) t->selected = uint32_t(t->count);
    return true;
}

int TabTextColour(int tab, const char* text)
{
    static const struct {
        const char* word;
        int colour;
    } kWords[4] = {{"akti", 7}, {"fag", 13}, {"meda", 8}, {"loka", 10}};
    if (tab < 0 || tab > 3 || !text) return kTabButtonText;
    std::string lower;
    // '&' is dropped first, so "F&ag" still matches "fag".
    for (const char* p = text; *p; ++p) {
        if (*p != '&') lower += char(FoldCase1252(static_cast<unsigned char>(*p)));
    }
    return lower.find(kWords[tab].word) != std::string::npos ? kWords[tab].colour : kTabButtonText;
}
