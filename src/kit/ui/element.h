// The windows of the screen layout (kit/layout.h): the element frame ("ElementWndClass") with
// its caption bar and caption buttons, and the dividers between bands and between elements
// ("VerDivideWndClass" moves sideways, "HorDivideWndClass" up and down). All are children of
// the main window. Dividers and elements are dragged in the system's move loop with the
// cursor confined to where they may go.
#pragma once

#include <windows.h>

#include "kit/layout.h"

LRESULT CALLBACK ElementWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK VerDivideWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK HorDivideWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);

// A divider window with its DivideStruct (vertical: band dividers of the columns and
// element dividers of the rows). A failed allocation ends the program.
HWND CreateDivider(int kant, int baand, int pos, int slags);

// The window system's services to the layout (creating, placing and destroying its
// windows), for a scope of LayoutWindowServices that the program keeps for its run. Also
// sets the caption size from the program's user-interface font.
LayoutWindowServices ElementWndServices();
