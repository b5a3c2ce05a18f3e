// The status bar of the main window: the text pane on the left and the small panes on the
// right (installation number, read-only state, date, server connection, exchange state,
// restore errors, news, student-plan state), each explaining itself in the text pane while
// the mouse is over it and showing a tooltip when it rests. The same text pane class is the
// status strip at the bottom of work windows. What needs no window is shell/statusbar.h.
//
// Each small pane keeps as its window text the text it shows.
#pragma once

#include <windows.h>

#include <cstdint>

extern HWND gHwndInsnr, gHwndLaas, gHwndDato, gHwndForbindelse, gHwndInsStatus, gHwndGenFejlLog, gHwndNews,
    gHwndMvStatus, gHwndMvKontakt;

// The text pane (keeps at most 519 characters; UM_TIP_SETTEXT gives it a tooltip text that
// the caller keeps alive, UM_PANE_COLOURS the palette colours of its text) and the small panes.
LRESULT CALLBACK StatusBarWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK StatusPaneWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);

// A shown text pane at 0, 0 with size 0 x 0 as a child of the parent; the font (none: the
// system's GUI font) and the text (none: empty).
HWND CreateStatusBarWnd(HFONT font, const char* text, HWND parent, int id);
// The status strip of a work window: a text pane with the default font and no text.
HWND CreateStatusStrip(HWND parent, int id);

// Creates the text pane (with gTitelTekst and the help texts of the main menu's pop-ups), the
// server strip (exchange/ui/serverwnd.h) and the panes in their order: read-only state, installation number, date, exchange state,
// connection, (with the student-plan module its pane), restore errors, news.
void CreateMainStatusBar(HWND main);
// Places the panes along the bottom of the main window (nothing while the text pane is hidden).
void LayoutStatusBar();
// Every pane of the main status bar is painted again (from any thread: it only invalidates).
void InvalidateStatusPanes();
// The help text of a highlighted menu entry in the text pane (the menu-selection message's
// wparam and lparam); the closed menu puts gTitelTekst back.
void StatusMenuHelp(uintptr_t wparam, intptr_t lparam);
// The news were seen: no unseen news, the news date stored, the pane repainted and the
// status bar laid out again without it.
void MarkNewsSeen(HWND pane);
// The exchange-state pane and the student-plan pane paint themselves again (from any thread)
// after the change counts or the student-plan state changed.
void RepaintInsStatusPane();
void RepaintMvStatusPane();
