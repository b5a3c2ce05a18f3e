// The window that assigns activities and employments to plan groups (command 40269, from the
// plan-group window's Ctrl+T or F5): objects as rows, this installation's groups as columns,
// a mark where the object is a member.
#pragma once

#include <windows.h>

HWND CreateTildelPlanGruppe(HWND parent, int x, int y, int id);
