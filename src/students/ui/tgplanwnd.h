// The student-planning window: one enrolment group as a grid of its learning activities
// (rows, with the activity columns of slot 75's 'K' layouts) over its time slots (columns,
// with the four header lines of the 'L' or 'M' layouts). The state and every decision are the
// portable TgPlanWS and TgPlanKommando (students/tgplanws.h, students/tgplankeys.h); this
// window decodes the messages, paints by what they answer and opens what they ask for.
#pragma once

#include <windows.h>

#include "kit/keys.h"

// What the window's host gives it: the shortcut list at a screen point over a table (null:
// the context key and the right button open nothing).
struct TgPlanVaert {
    LRESULT (*Genveje)(HINSTANCE inst, HWND owner, int x, int y, ShortCutTab* table) = nullptr;
};

// Opens the window (control id id, normally 40225) as a child of parent in the room x, y to
// right, bottom at its preferred size. None when there is no enrolment group (after the test
// data were tried and the warning shown).
HWND CreateTgPlan(HWND parent, int id, int x, int y, int right, int bottom, const TgPlanVaert& vaert);

LRESULT CALLBACK TgPlanWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
