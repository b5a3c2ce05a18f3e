// The grouping windows ("GruppeWndClass"): every live activity, staff member or room down the
// left against its 32 group columns (groups 0 to 30 and the archive); Space or a double click
// puts the object into the cursor's group or takes it out, Insert takes it out of the archive.
//
// The list, toggling, un-archiving, the sorts, the own-event counts and what closing does are
// portable (windows/gruppering.h); the window paints them and answers UM_GET_WND_KIND (104)
// and UM_GET_WND_CMD.
#pragma once

#include "kit/commands.h"

#include <windows.h>

LRESULT CALLBACK GruppeWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);

// A grouping window of the table type ('K', 'M', 'L') opened by the command, as a child of the
// desktop at left, top, sized to fit the rectangle; null for another letter.
HWND CreateGruppe(char type, int cmd, int left, int top, int right, int bottom);

// The rows of the three opening commands (40024 'K', 40025 'M', 40026 'L').
WindowRows GruppeRows();
