/*
 * Maps one key message to an action and a step, and changes nothing itself. Message kind is tested
 * first, then Ctrl, then the plain key, so a key taken by an earlier test never reaches the
 * switch.
 */
#include "stafftime/medtimekeys.h"

#include "kit/grid.h"
#include "kit/groupkey.h"

MedTimeTastSvar MedTimeTast(const KeyRec& k, bool docked)
{
    const unsigned vk = unsigned(k.Key);
    // A release is answered here in full, so letting go of an arrow key does not step a second
    // time.
    if (unsigned(k.Message) == kWmKeyUp) {
        if (vk == unsigned(kVkControl) && !docked) return {true, MedTimeGoer::GruppeSlip};
        return {};
    }
    if (unsigned(k.Message) == kWmSysChar) {
        if (vk == '-') return {true, MedTimeGoer::Systemmenu};
        return {};
    }
    // Ctrl with Alt goes on to the plain keys, because Windows reports AltGr as that pair. Ctrl+F4
    // is tested before docked, so it applies in both states.
    if (k.Ctrl && !k.Alt) {
        if (vk == unsigned(kVkF4)) return {true, MedTimeGoer::Luk};
        if (docked) return {};
        return {true, MedTimeGoer::Gruppe};
    }
    switch (vk) {
    case kVkPageUp:
    case kVkPageDown: return {true, MedTimeGoer::Objekt, vk == kVkPageUp ? -1 : 1};
    case kVkLeft:
    case kVkRight: return {true, MedTimeGoer::Maaned, vk == kVkLeft ? -1 : 1};
    case kVkUp:
    case kVkDown: return {true, MedTimeGoer::Linie, vk == kVkUp ? -1 : 1};
    case kVkEscape: return {true, MedTimeGoer::Luk};
    case kVkApps: return {true, MedTimeGoer::Genveje};
    default:
        // Trin stays 0, so the caller has to take the digit from the key message.
        if (vk >= '0' && vk <= '9') return {true, MedTimeGoer::Layout};
        return {};
    }
}

namespace {

const KeyRec gMedTimeTaster[] = {
    {0, 0, 0, int(kWmKeyDown), kVkPageUp, 0, "Forrige ansættelse.", "<Page Up>"},
    {0, 0, 0, int(kWmKeyDown), kVkPageDown, 0, "Næste ansættelse.", "<Page Down>"},
    {0, 0, 0, int(kWmKeyDown), kVkLeft, 0, "Forrige måned.", "<Venstre>"},
    {0, 0, 0, int(kWmKeyDown), kVkRight, 0, "Næste måned.", "<Højre>"},
    GroupKeyAllLine('M'),
    {0, 1, 0, int(kWmKeyDown), kVkF4, 0, "Luk fokus vindue.", "<Ctrl> + <F4>"},
    {0, 0, 0, 0, 0, 0, nullptr, ""},
};
ShortCutTab gMedTimeGenveje{0, gMedTimeTaster};

}  // namespace

ShortCutTab* MedTimeGenveje() { return &gMedTimeGenveje; }
