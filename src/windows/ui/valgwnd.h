// The selection window "ValgWndClass": a small list from which the user chooses objects for its
// owner, in object mode (the live objects of a kind for a month) or list mode (a list its caller
// prepared: the students on an activity, the students shared by two). The rules are in
// windows/valg.h; the window decodes keys, clicks and the owner's messages and paints.
#pragma once

#include "kit/commands.h"

#include <windows.h>

#include <memory>
#include <vector>

#include "windows/valg.h"

LRESULT CALLBACK ValgWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
// A selection window in the rectangle (owner's client coordinates), as large as its preferred
// size allows. listMode takes the prepared list; object mode lists the shared month.
HWND CreateValg(bool listMode, HINSTANCE inst, HWND owner, char kind, int left, int top, int right, int bottom,
                int maxValg, std::unique_ptr<ValgListe> list, int cmd);
// The state of a selection window (null for another window).
ValgState* ValgStateOf(HWND wnd);
// The student lists opened from a schedule window: the students on an activity (owner: the
// main window, at the calling window's place) and the students shared by two activities.
HWND OpenElevPaaHold(uint32_t akti, HWND calling);
HWND OpenElevSammenfald(uint32_t akti, uint32_t other);
// The schedule's list of the students shared with related activities at a cell: students and
// their related activities in parallel (entry 0 unused), the first activity and the first related
// one; on the desktop below the parent's top. Rows are not sorted (slot 107).
HWND OpenSkemaElevSammenfald(HWND parent, const std::vector<uint32_t>& elever, const std::vector<uint32_t>& akti,
                             uint32_t first, uint32_t related);
// The rows of the window commands of the four object-mode selection windows.
WindowRows ValgRows();
