// The program's one tooltip window and the main toolbar.
//
// Every own control shows its help text through ShowTooltip when the mouse rests on it and
// hides it with HideTooltip. The tooltip is a disabled pop-up owned by the main window, shown
// without activation; its record keeps the caller's text pointer (the caller keeps the text
// alive while it is shown).
#pragma once

#include <windows.h>

#include "kit/tooltip.h"

extern HWND gHwndTooltip;
extern HWND gHwndToolbar;

LRESULT CALLBACK TooltipWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);

// Creates the tooltip window ("TooltipWndClass") owned by the owner, keeps it in gHwndTooltip
// and clears gTooltipVist.
HWND CreateTooltip(HWND owner, HINSTANCE inst);
// Destroys the tooltip window when there is one.
void DestroyTooltip();
// Shows a text (nothing without a tooltip window, while one is shown, or for a missing or
// empty text). pos (screen coordinates) null means 17 pixels below the mouse; shift is the
// extra distance of a jump to the left.
void ShowTooltip(const char* text, const POINT* pos, int shift);
// Hides the tooltip; a shown one is also moved to 0, 0 with size 0 and gTooltipVist cleared.
void HideTooltip();

// The main toolbar: a visible child of the main window at its top, control id 1, tooltips on,
// the images of bitmap 120 (16 x 16), sized to the main window; its window class gets the
// system window colour as background. Keeps it in gHwndToolbar.
HWND CreateToolbar(HWND main, HINSTANCE inst);
// One enabled push button with an image and a command, and its tooltip text (kept unless the
// command has one).
void ToolbarAddButton(int image, int cmd, const char* tip);
void ToolbarAddSeparator();
// The main toolbar's buttons in their order: a separator, save data, a separator and the four
// arrangements of the windows (focus, cascade, horizontal, vertical).
void AddMainToolbarButtons();
// The toolbar's request for a tooltip text (WM_NOTIFY, TTN_NEEDTEXTA): the command's tip is
// copied into the request's text buffer; no tip, no text.
void ToolbarTipText(NMHDR* request);
