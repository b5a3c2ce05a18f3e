// The title strip along the top of the object and schedule windows: its record, the layout
// of its parts (button, info field, bell-system selector, group selector) for a width, and
// the tooltip of the info field. The window is kit/ui/karvtb.h.
#pragma once

#include <cstdint>

#include "kit/drawctx.h"

constexpr int kKarvTBHoejde = 22;
constexpr int kKarvTBMinSelector = 23;   // the narrowest a selector is given (gap included)

struct KarvTBStruct {
    KitInstance hInst = nullptr;
    KitWnd Ejer = nullptr;
    KitWnd hwndGroup = nullptr, hwndRing = nullptr, hwndButton = nullptr, hwndInfo = nullptr;
    int Bredde = 0;
    int Hoejde = kKarvTBHoejde;
    char Art = 0;             // object kind letter of the group selector
    uint8_t StartGruppe = 0;  // the lowest group of the mask, 31 for all groups
    char RingMode = 0;        // 'G' group list, 'S' single list
    uint8_t RingValg = 0;     // the bell selector's starting entry
    KitDC hdc = nullptr;
    int ButtonState = 0;
    uint8_t HarButton = 0, HarGroup = 0, HarRing = 0, TopLinje = 0;
    // The widths the selectors' texts need (GroupNameWidth and RingeTabWidth), read when the
    // strip is made.
    int GroupNavnBredde = 0, RingeBredde = 0;
    // Layout results.
    int ButtonBredde = 0, GroupBredde = 0, RingBredde = 0, InfoBredde = 0;
    int ButtonX = 0, GroupX = 0, RingX = 0, InfoX = 0;
    int OensketInfoBredde = 0;
    const char* InfoTip = nullptr;   // the info field's current tooltip (not owned)
};

// Lays the parts out for the strip width Bredde: the info field takes what the others leave;
// when they do not fit, the info field shrinks to what the narrowest selectors leave, then
// the group selector, the bell selector and the button are dropped in that order; what is
// still too wide is taken from the selectors (the wider first, then half each, none below 23
// pixels). A selector of 10 pixels or less gets width 0 and no gap.
void KarvTBLayout(KarvTBStruct* tb);

// The lowest group of a group mask (31 when every group is in it, or none).
uint8_t KarvTBStartGruppe(uint32_t mask);

// The tooltip of the info field at x: only for the activity schedule windows (commands
// 40001, 40004, 40132, 40135) that are not hosted: the student counts of the start day
// (x 313-333), the end day (350-370) and the current day (380-400); null elsewhere.
const char* KarvTBInfoTip(intptr_t hosted, intptr_t cmd, int x);
