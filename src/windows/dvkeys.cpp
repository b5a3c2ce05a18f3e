/*
 * Turns a key press and a snapshot of the viewer's position into an answer; nothing is changed
 * here, the caller applies the result.
 */
#include "windows/dvkeys.h"

#include <algorithm>

DvTastSvar DvTast(const KeyRec& k, const DvTastTilstand& t)
{
    const unsigned vk = unsigned(k.Key);
    const bool ctrl = k.Ctrl != 0, alt = k.Alt != 0;
    switch (vk) {
    case kVkUp:
    case kVkDown:
    case kVkPageUp:
    case kVkPageDown: {
        GridScroll s = t.Raekker;
        GridKeySelectState(vk, &s, ctrl ? -1 : 0, alt ? -1 : 0);
        if (s.current == t.Raekker.current) return {};
        return {DvGoer::Raekke, s.current, t.OffsetX};
    }
    case kVkLeft:
    case kVkRight: {
        int off = t.OffsetX;
        const int trin = ctrl ? std::max(1, t.Synlig - 1) : kDvTrin;
        if (alt) off = vk == kVkLeft ? 0 : t.Bredde;
        else off += vk == kVkLeft ? -trin : trin;
        // Alt+Right starts from the full width and relies on this clamp: width 500 with 200
        // visible ends at 300.
        return {DvGoer::Vandret, t.Raekker.current, std::clamp(off, 0, std::max(0, t.Bredde - t.Synlig))};
    }
    default: return {};
    }
}
