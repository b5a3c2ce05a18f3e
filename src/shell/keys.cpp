/*
 * Turns key messages into KeyRec records, chooses the message and modifier state for a simulated
 * key press, and does the row arithmetic of the shortcut list. All of it works on its arguments
 * alone and keeps no state between calls.
 */
#include "shell/keys.h"

#include <cstring>

void DecodeKeyMsgWithState(KeyRec* out, unsigned message, uintptr_t wParam, intptr_t lParam,
                           bool shift, bool ctrl, bool alt)
{
    // Cleared first, so a message that is not handled below leaves a record of zeros.
    std::memset(out, 0, sizeof *out);
    switch (message) {
    case kWmKeyDown:
    case kWmSysKeyDown:
    case kWmSysCommand:
        out->Shift = shift ? -1 : 0;
        out->Ctrl = ctrl ? -1 : 0;
        out->Alt = alt ? -1 : 0;
        out->Message = static_cast<int>(message);
        out->Key = static_cast<int>(wParam);
        out->Param = static_cast<int>(lParam);
        break;
    case UM_SHORTCUT_KEY:
        // lParam carries the address of a finished KeyRec, which must still exist during this
        // call; 0 leaves the record cleared.
        if (lParam) *out = *reinterpret_cast<const KeyRec*>(lParam);
        break;
    default:
        break;
    }
}

unsigned SimulatedKeyMessage(int vk, bool alt)
{
    if (alt) return vk == 0x75 ? kWmSysCommand : kWmSysKeyDown;
    // Windows reports F10 as a system key even without Alt.
    if (vk == 0x79) return kWmSysKeyDown;
    return kWmKeyDown;
}

void SimulatedKeyboardState(uint8_t state[256], bool shift, bool ctrl, bool alt)
{
    std::memset(state, 0, 256);
    if (shift) state[0x10] = 0x80;
    if (ctrl) state[0x11] = 0x81;
    if (alt) state[0x12] = 0x80;
}

int ShortCutCount(const ShortCutTab* tab)
{
    if (!tab || !tab->Tast) return 0;
    int n = 0;
    while (tab->Tast[n].TastTekst && tab->Tast[n].TastTekst[0]) ++n;
    return n;
}

ShortCutPlace PlaceShortCut(int x, int y, int frame, int widestKey, int widestText, int rowHeight,
                            int entries, int workRight, int workBottom)
{
    ShortCutPlace p;
    p.Width = 2 * frame + widestKey + widestText + 9;
    p.Height = entries * rowHeight + 2 * frame + 4;
    // A list that would cross the right edge opens to the left of x instead: width 155 at x 900
    // with workRight 1000 gives 745.
    p.X = x + p.Width > workRight ? x - p.Width : x;
    p.Y = y + p.Height > workBottom ? y - p.Height : y;
    return p;
}

int ShortCutRowAt(int y, int rowHeight, int visible)
{
    if (rowHeight <= 0) return 1;
    // Rows count from 1: with height 16, y 40 gives 40 / 16 + 1 = 3, which spans 34 to 50.
    int row = (y < 0 ? 0 : y) / rowHeight + 1;
    return row > visible ? visible : row;
}

int ShortCutRowTop(int i, int rowHeight) { return (i - 1) * rowHeight + 2; }
int ShortCutRowBottom(int i, int rowHeight) { return i * rowHeight + 2; }
