/*
 * Turns one key and the focused pane's state into an answer and keeps the shortcut lists of the
 * three kinds. StamTast moves nothing itself: it works from the copied state and leaves acting on
 * the answer to its caller. StamTakesKey answers without any state, so its cases must follow those
 * of StamTast and the listed keys when a key is added.
 */
#include "windows/stamkeys.h"

#include <algorithm>
#include <array>

#include "kit/grid.h"
#include "kit/groupkey.h"

StamTastSvar StamTast(const KeyRec& k, const StamTastTilstand& t)
{
    const bool shift = k.Shift != 0, ctrl = k.Ctrl != 0, alt = k.Alt != 0;
    const int vk = k.Key;
    if (unsigned(k.Message) == kWmKeyUp) return {vk == kVkControl ? StamGoer::GruppeSlip : StamGoer::Intet};
    // Tested before the row count, so the group keys also answer in a pane without rows.
    if (ctrl && !alt && (vk == 'A' || (vk >= '0' && vk <= '9'))) return {StamGoer::Gruppe};
    switch (vk) {
    case kVkEscape: return {StamGoer::Luk};
    case kVkF4: return {ctrl ? StamGoer::Luk : StamGoer::Intet};
    // Adding 3 modulo 4 steps back without going negative: from pane 0, Shift+Tab gives 3.
    case kVkTab: return {StamGoer::Fokus, (t.Fokus + (shift ? 3 : 1)) % 4};
    case kVkF3: return {StamGoer::Zoom};
    case kVkApps: return {StamGoer::Genveje};
    default: break;
    }
    const uint32_t n = t.Antal;
    if (n == 0) return {};
    const bool tilbage = vk == kVkUp || vk == kVkPageUp || ((ctrl || alt) && vk == kVkLeft);
    const bool frem = vk == kVkDown || vk == kVkPageDown || ((ctrl || alt) && vk == kVkRight);
    if (!tilbage && !frem) return {};
    const uint32_t cur = t.Aktuel, side = t.Side;
    uint32_t ny;
    // Alt is tested before Ctrl, so with both held the move goes to the first or last row. The
    // Ctrl step keeps one row in common: with 100 rows, row 25 and a page of 10, it gives 16 or
    // 34. Comparing cur with side first keeps the unsigned subtraction from wrapping.
    if (alt) ny = tilbage ? 1 : n;
    else if (ctrl) ny = tilbage ? (cur > side ? cur - side + 1 : 1) : std::min(n, cur + side - 1);
    else if (t.Fokus != 0 && (vk == kVkPageUp || vk == kVkPageDown)) return {};
    else ny = tilbage ? (cur > 1 ? cur - 1 : 1) : std::min(n, cur + 1);
    return {StamGoer::Raekke, 0, ny};
}

bool StamTakesKey(const KeyRec& k)
{
    const bool ctrl = k.Ctrl != 0, alt = k.Alt != 0;
    if (ctrl && !alt && (k.Key == 'A' || (k.Key >= '0' && k.Key <= '9'))) return true;   // group keys
    switch (k.Key) {
    case kVkTab: return !ctrl && !alt;
    case kVkUp:
    case kVkDown:
    case kVkPageUp:
    case kVkPageDown: return true;
    case kVkLeft:
    case kVkRight: return ctrl || alt;
    case kVkEscape:
    case kVkF3:
    case kVkApps: return !ctrl && !alt;
    case kVkF4: return ctrl && !alt;
    default: return false;
    }
}

namespace {

// The key's name comes before its description here, while KeyRec takes them in the opposite order.
constexpr KeyRec Tast(int shift, int ctrl, int alt, int key, const char* tast, const char* tekst)
{
    return KeyRec{shift, ctrl, alt, int(kWmKeyDown), key, 0, tekst, tast};
}

// The keys every kind lists, then the group keys with the kind's text.
constexpr std::array<KeyRec, 16> StamTaster(char art)
{
    return {{
        Tast(0, 0, 0, kVkTab, "<Tab>", "Gå til næste felt."),
        Tast(-1, 0, 0, kVkTab, "<Shift> + <Tab>", "Gå til forrige felt."),
        Tast(0, 0, 0, kVkUp, "<Pil op>", "Gå til forrige linie."),
        Tast(0, 0, 0, kVkDown, "<Pil ned>", "Gå til næste linie."),
        Tast(0, 0, 0, kVkPageUp, "<PageUp>", "Gå til forrige objekt."),
        Tast(0, 0, 0, kVkPageDown, "<PageDown>", "Gå til næste objekt."),
        Tast(0, -1, 0, kVkUp, "<Ctrl> + <Pil op>", "Gå en side tilbage."),
        Tast(0, -1, 0, kVkDown, "<Ctrl> + <Pil ned>", "Gå en side frem."),
        Tast(0, 0, -1, kVkUp, "<Alt> + <Pil op>", "Gå til første linie."),
        Tast(0, 0, -1, kVkDown, "<Alt> + <Pil ned>", "Gå til sidste linie."),
        Tast(0, 0, 0, kVkF3, "<F3>", "Maksimer / gendan aktuelt vindue."),
        Tast(0, 0, 0, kVkEscape, "<Esc>", "Luk vinduet."),
        Tast(0, -1, 0, kVkF4, "<Ctrl> + <F4>", "Luk fokus vindue."),
        GroupKeyAllLine(art),
        GroupKeyDigitsLine(),
        KeyRec{0, 0, 0, 0, 0, 0, nullptr, ""},
    }};
}

// The arrays must live as long as gStamGenveje, which keeps bare pointers into them.
const std::array<KeyRec, 16> gStamTasterK = StamTaster('K');
const std::array<KeyRec, 16> gStamTasterM = StamTaster('M');
const std::array<KeyRec, 16> gStamTasterL = StamTaster('L');
// The three kinds' tables, each with the entry last chosen.
struct StamGenvejeTab {
    ShortCutTab K{0, gStamTasterK.data()};
    ShortCutTab M{0, gStamTasterM.data()};
    ShortCutTab L{0, gStamTasterL.data()};
};
StamGenvejeTab gStamGenveje;

}  // namespace

ShortCutTab* StamGenveje(char art)
{
    // Any letter other than 'M' and 'L' gets the 'K' table, so the result is never null.
    return art == 'M' ? &gStamGenveje.M : art == 'L' ? &gStamGenveje.L : &gStamGenveje.K;
}

