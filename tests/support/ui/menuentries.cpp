/*
 * Flattens a menu tree into one list, walking each menu by position and descending into a pop-up
 * where it stands.
 */
#include "support/ui/menuentries.h"

namespace {

void CollectEntries(HMENU menu, std::vector<MenuEntry>* out)
{
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        if (HMENU sub = GetSubMenu(menu, i)) {
            CollectEntries(sub, out);
            continue;
        }
        const UINT id = GetMenuItemID(menu, i);
        // GetMenuItemID gives -1 when it has no id to return; separators normally carry id 0.
        if (id == 0 || id == UINT(-1)) continue;
        char text[128] = {};
        GetMenuStringA(menu, UINT(i), text, sizeof text, MF_BYPOSITION);
        const UINT state = GetMenuState(menu, UINT(i), MF_BYPOSITION);
        out->push_back({id, (state & (MF_GRAYED | MF_DISABLED)) == 0, text});
    }
}

}  // namespace

std::vector<MenuEntry> Entries(HMENU menu)
{
    std::vector<MenuEntry> v;
    CollectEntries(menu, &v);
    return v;
}
