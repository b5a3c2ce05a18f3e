/*
 * Turns one key message into an answer without touching any state. Releases and system characters
 * are settled first, then the two Ctrl combinations on their own, and what is left goes through
 * the switch with the numpad keys already folded into their main keys.
 */
#include "windows/valgkeys.h"

#include "kit/grid.h"

namespace {

// Numpad digits, minus and the decimal key count as their keys.
unsigned HovedTast(unsigned vk)
{
    // kVkNumpad0 + 7 becomes '7', so the digit tests in ValgTast need only one range for both key
    // blocks.
    if (vk >= unsigned(kVkNumpad0) && vk <= unsigned(kVkNumpad9)) return '0' + (vk - unsigned(kVkNumpad0));
    if (vk == unsigned(kVkSubtract)) return unsigned(kVkOemMinus);
    if (vk == unsigned(kVkDecimal)) return unsigned(kVkOemComma);
    return vk;
}

}  // namespace

ValgTastSvar ValgTast(const KeyRec& k)
{
    const unsigned raa = unsigned(k.Key);
    if (unsigned(k.Message) == kWmKeyUp) {
        if (raa == kVkUp || raa == kVkDown) return {ValgGoer::Fortael, raa};
        if (raa == unsigned(kVkControl)) return {ValgGoer::Gruppe, raa};
        return {ValgGoer::Intet, raa};
    }
    if (unsigned(k.Message) == kWmSysChar) return {raa == '-' ? ValgGoer::Systemmenu : ValgGoer::Intet, raa};
    const bool ctrl = k.Ctrl != 0;
    if (ctrl && raa == unsigned(kVkF4)) return {ValgGoer::Afslut, raa};
    const unsigned vk = HovedTast(raa);
    if (ctrl && vk >= '0' && vk <= '9') return {ValgGoer::CtrlCiffer, vk};
    // TypeAhead is set even where Goer stays Intet, so a plain letter still reaches the search;
    // Ctrl+A gives Layout but skips it.
    ValgTastSvar svar{ValgGoer::Intet, vk, !ctrl};
    switch (vk) {
    case kVkReturn:
    case kVkEscape: svar.Goer = ValgGoer::Afslut; break;
    case kVkSpace: svar.Goer = ValgGoer::Skift; break;
    case kVkInsert: svar.Goer = ValgGoer::Vaelg; break;
    case kVkDelete: svar.Goer = ValgGoer::Fravaelg; break;
    case kVkApps: svar.Goer = ValgGoer::Genveje; break;
    case kVkLeft:
    case kVkRight:
    case kVkUp:
    case kVkDown:
    case kVkPageUp:
    case kVkPageDown: svar.Goer = ValgGoer::Naviger; break;
    default:
        if ((vk >= '0' && vk <= '9') || vk == 'A') svar.Goer = ValgGoer::Layout;
        break;
    }
    return svar;
}
