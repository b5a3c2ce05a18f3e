/*
 * Decodes key messages into KeyRec records, works out how a simulated key is to be sent, and does
 * the arithmetic of the shortcut popup. For a menu command, MenuShortcutKey finds the key and
 * modifiers in a fixed table; SimulatedKeyMessage and SimulatedKeyboardState then give the message
 * and keyboard state for them. Apart from one global counter the functions keep no state.
 */
#include "kit/keys.h"

#include <cstring>

#include "resources/karv_res.h"

int gShortCutAntal = 0;

void DecodeKeyMsgWithState(KeyRec* out, unsigned message, uintptr_t wParam, intptr_t lParam,
                           bool shift, bool ctrl, bool alt)
{
    std::memset(out, 0, sizeof *out);
    switch (message) {
    case kWmKeyDown:
    case kWmSysKeyDown:
    case kWmSysCommand:
        // Held is -1, the negative form that GridKeySelectState and GridKeyNavigate test for, so
        // these fields can be passed to them as they are.
        out->Shift = shift ? -1 : 0;
        out->Ctrl = ctrl ? -1 : 0;
        out->Alt = alt ? -1 : 0;
        out->Message = static_cast<int>(message);
        out->Key = static_cast<int>(wParam);
        out->Param = static_cast<int>(lParam);
        break;
    case UM_SHORTCUT_KEY:
        // lParam must point to a live KeyRec during this call. The two text pointers are copied,
        // not the texts, which must outlive the record.
        if (lParam) *out = *reinterpret_cast<const KeyRec*>(lParam);
        break;
    default:
        break;
    }
}

unsigned SimulatedKeyMessage(int vk, bool alt)
{
    // Alt is tested before F10, and only F6 with Alt becomes a system command.
    if (alt) return vk == kVkF6 ? kWmSysCommand : kWmSysKeyDown;
    if (vk == kVkF10) return kWmSysKeyDown;
    return kWmKeyDown;
}

void SimulatedKeyboardState(uint8_t state[256], bool shift, bool ctrl, bool alt)
{
    std::memset(state, 0, 256);
    // The high bit marks a key as down; the other entries stay 0, which means up.
    if (shift) state[kVkShift] = 0x80;
    if (ctrl) state[kVkControl] = 0x81;
    if (alt) state[kVkMenu] = 0x80;
}

int ShortCutCount(const ShortCutTab* tab)
{
    if (!tab || !tab->Tast) return 0;
    // The table needs its end entry, since nothing else stops the count.
    int n = 0;
    while (tab->Tast[n].TastTekst && tab->Tast[n].TastTekst[0]) ++n;
    return n;
}

ShortCutPlace PlaceShortCut(int x, int y, int frame, int widestKey, int widestText, int rowHeight,
                            int entries, int workRight, int workBottom)
{
    ShortCutPlace p;
    p.Width = 2 * frame + widestKey + widestText + 9;
    // The 4 leaves 2 pixels above the rows, where ShortCutRowTop puts row 1, and 2 below the last.
    p.Height = entries * rowHeight + 2 * frame + 4;
    // At x 700 a popup 150 wide would pass a right edge of 800, so it opens at 550.
    p.X = x + p.Width > workRight ? x - p.Width : x;
    p.Y = y + p.Height > workBottom ? y - p.Height : y;
    return p;
}

int ShortCutRowAt(int y, int rowHeight, int visible)
{
    if (rowHeight <= 0) return 1;
    // A y above the client area counts as row 1, and one below the rows as the last visible row.
    int row = (y < 0 ? 0 : y) / rowHeight + 1;
    return row > visible ? visible : row;
}

int ShortCutRowTop(int i, int rowHeight) { return (i - 1) * rowHeight + 2; }
int ShortCutRowBottom(int i, int rowHeight) { return i * rowHeight + 2; }

namespace {
struct MenuKey {
    int Cmd;
    int Vk;
    bool Shift, Ctrl, Alt;
};
constexpr int kF2 = kVkF2, kF5 = kVkF5, kF6 = kVkF6, kF7 = kVkF7, kF8 = kVkF8, kF9 = kVkF9, kF11 = kVkF11,
              kF12 = kVkF12;
// Each command has one key here, and the order of the entries is the order MenuShortcutCommands
// returns.
const MenuKey kMenuKeys[] = {
    {IDM_TAST_F5, kF5, false, false, false},           {IDM_TAST_SHIFT_F5, kF5, true, false, false},
    {IDM_TAST_CTRL_F5, kF5, false, true, false},       {IDM_TAST_ALT_F5, kF5, false, false, true},
    {IDM_TAST_CTRL_SHIFT_F5, kF5, true, true, false},
    {IDM_TAST_F6, kF6, false, false, false},           {IDM_TAST_SHIFT_F6, kF6, true, false, false},
    {IDM_TAST_CTRL_F6, kF6, false, true, false},       {IDM_TAST_ALT_F6, kF6, false, false, true},
    {IDM_TAST_CTRL_SHIFT_F6, kF6, true, true, false},
    {IDM_TAST_F7, kF7, false, false, false},           {IDM_TAST_SHIFT_F7, kF7, true, false, false},
    {IDM_TAST_CTRL_F7, kF7, false, true, false},       {IDM_TAST_ALT_F7, kF7, false, false, true},
    {IDM_TAST_CTRL_SHIFT_F7, kF7, true, true, false},
    {IDM_TAST_F12, kF12, false, false, false},         {IDM_TAST_SHIFT_F12, kF12, true, false, false},
    {IDM_MORVIKA, kF12, false, true, false},
    {IDM_TAST_F9, kF9, false, false, false},           {IDM_TAST_SHIFT_F9, kF9, true, false, false},
    {IDM_TAST_CTRL_F9, kF9, false, true, false},
    {IDM_TAST_F8, kF8, false, false, false},           {IDM_TAST_SHIFT_F8, kF8, true, false, false},
    {IDM_TAST_CTRL_F8, kF8, false, true, false},       {IDM_TAST_ALT_F8, kF8, false, false, true},
    {IDM_EKSPORT, kF11, false, false, false},          {IDM_KONTAKT_SERVER, kF11, true, false, false},
    {IDM_INDLAES_IMPORT, kF11, false, true, false},
    {IDM_PLAN_GRUPPE, kF2, false, true, false},        {IDM_PLAN_VINDUE, kF2, false, false, true},
    {IDM_STAMDATA, kF2, false, false, false},
};
}  // namespace

bool MenuShortcutKey(int cmd, int* vk, bool* shift, bool* ctrl, bool* alt)
{
    for (const MenuKey& k : kMenuKeys) {
        // The results are written only on a match; for a command without a key the caller's
        // variables keep their values.
        if (k.Cmd != cmd) continue;
        *vk = k.Vk;
        *shift = k.Shift;
        *ctrl = k.Ctrl;
        *alt = k.Alt;
        return true;
    }
    return false;
}

std::vector<int> MenuShortcutCommands()
{
    std::vector<int> out;
    for (const MenuKey& k : kMenuKeys) out.push_back(k.Cmd);
    return out;
}
