// The title strip ("KarvTBWndClass"): a 22-pixel strip along the top of an object or schedule
// window holding, left to right, an optional switch button, an info field that the owner
// paints (UM_CHILD_PAINT, passed on unchanged), an optional bell-system selector and an
// optional group selector. It lays them out by kit/karvtb.h when its width changes, passes
// their notifications on to the owner and shows the info field's tooltips.
//
// The two selectors belong to other parts of the program and come through the kit's control
// services (KitControlServices: CreateGroup / GroupNameWidth, CreateRing / RingeTabWidth);
// without them the strip is laid out without them.
#pragma once

#include <windows.h>

#include <cstdint>

#include "kit/ui/workwnd.h"

LRESULT CALLBACK KarvTBWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);

// A hidden strip as a child of the owner at 0, 0, width x 22. groupMask 2147483647 is all
// groups; bellMode 'G' the group list, 'S' the single list.
HWND CreateKarvTB(uint32_t groupMask, HWND owner, HINSTANCE inst, char kind, char bellMode, bool hasButton,
                  bool hasGroup, bool topLine, bool hasBell, int infoWidth, int width);
// The same with a work window's title settings (the service's form).
HWND CreateKarvTBFor(const EnsTitleSettings* s, HWND owner, HINSTANCE inst, int width);
// Gives the strip the owner's client width at 0, 0.
void KarvTBResize(HWND strip, HWND owner);
// The key 'R' of the Gantt and staff-time windows: with the command enabled and state 2
// (execute) the bell selector steps to the next bell system. 1 when enabled, else 0.
int ForwardNextRing(HWND strip, int enabled, uint8_t state);

// The kit's own controls for the work windows: the flat panes, the own push button and the
// title strip, on top of the services given.
KitControlServices KitOwnControls(KitControlServices base);
