// The window side of the common work-window behaviour: creating the panes, scroll bars and
// caption buttons of an Ens window, laying them out, painting the own caption and frame,
// the frame's cursors, moving and sizing, the own minimise and maximise, the mouse wheel,
// scrolling, and the common private messages.
//
// A work window's procedure calls these from its own handlers; nothing here replaces or
// subclasses a window procedure. The usual shape:
//   creating: CreateWorkWnd with the window's record
//   WM_CREATE: fill the window's own Ens fields (EnsReserveSwitches for switch buttons), then
//   EnsCreateWindow
//   WM_DESTROY: EnsOnDestroy, the window's own closing, EnsReleaseWindow, free the record
//   after the current cells moved: EnsSyncScrollBars
//   WM_SIZE (wParam 0): EnsSize;  WM_PAINT: EnsDrawFrame;  WM_ERASEBKGND: 0
//   WM_HSCROLL/WM_VSCROLL: EnsScroll;  WM_MOUSEMOVE: EnsSetCursor;  WM_MOUSELEAVE: EnsArrowCursor
//   WM_LBUTTONDOWN: EnsNcButtonDown;  WM_LBUTTONDBLCLK: EnsCaptionDblClk
//   right/middle button: EnsActivateOnClick;  WM_MOVING: EnsMoving;  WM_SIZING: ClampSizingRect
//   every private message: EnsCommonMessage first
//   WM_PAINT, WM_ERASEBKGND, WM_SETFOCUS, the mouse on the frame and WM_MOVING all at once:
//   EnsCommonWindowMessage
//   a click in a plain grid's panes (UM_CLICK_HEAD, UM_CLICK_ROWHEAD, UM_CLICK_CELLS): EnsClickCell
#pragma once

#include <windows.h>

#include "kit/ens.h"
#include "kit/ensaxes.h"
#include "kit/services.h"
#include "platform/services.h"

// The settings a work window passes on to its title strip.
struct EnsTitleSettings {
    uint32_t GroupMask;      // 2147483647 = all groups
    char Kind;               // object kind letter of the group selector
    char BellMode;           // 'G' group list, 'S' single list
    uint8_t HasButton;
    uint8_t HasGroupSelector;
    uint8_t TopLine;
    uint8_t HasBellSelector;
    int InfoWidth;           // requested width of the info field
};

// The kit controls an Ens window is made of (platform/services.h). The modules of those
// controls install them when they register their classes; a missing one leaves its windows
// out (the panes, caption buttons, switch buttons, title strip or status strip are then simply
// not there).
struct KitControlServices {
    // The flat notifying pane (click, double-click and paint messages to its owner).
    HWND (*CreateDummyButton)(UINT clickMsg, const char* tooltip, HWND owner, int x, int y, int width, int height,
                              UINT dblClickMsg, UINT paintMsg);
    // The own push button (a click reaches the notify window as UM_SWT_SELECT id, value).
    HWND (*CreateNyButton)(uint32_t style, int id, HINSTANCE inst, HWND parent, HWND notify, int value, int x,
                           int y, int width, int height, const char* tooltip, const char* text);
    HWND (*CreateKarvTB)(const EnsTitleSettings* s, HWND owner, HINSTANCE inst, int width);
    void (*KarvTBResize)(HWND strip, HWND owner);
    HWND (*CreateStatusStrip)(HWND parent, int id);
    // The title strip's selectors: the group selector of an object kind ('K', 'L', 'M') at a
    // place, starting at a group (31 all), and the pixel width of the kind's widest group name;
    // the bell-system selector at x, 3 of a width on the group ('G') or single tables with an
    // entry current, and the pixel width of the widest entry of a mode.
    HWND (*CreateGroup)(HINSTANCE inst, HWND parent, int x, int y, int width, int height, char kind, int group);
    int (*GroupNameWidth)(char kind);
    HWND (*CreateRing)(char mode, int width, int x, HINSTANCE inst, HWND parent, int current);
    int (*RingeTabWidth)(char mode);
    // The desktop area (width and height used) that maximising offers; without it the client
    // area of the desktop window, or of the work window's parent.
    void (*DesktopArea)(RECT* area);

    static const KitControlServices kStandard;
};
// The width and height of that area.
void EnsDesktopAreaSize(HWND wnd, LONG* width, LONG* height);
// The grid font, its semibold footer form and the program palette, set by the font and
// palette modules; the stock GUI font and no palette stand in until then.
extern HFONT gEnsGridFont;
extern HFONT gEnsFooterFont;
extern HPALETTE gEnsPalette;

// Reads the system sizes into gKitMetrics.
void LaesKitMetrics();
// The window-system services of the open-window list and the arrangement (control ids,
// destroying, repainting, bringing to the top, placing, frame rectangles), for a scope of
// KitWindowServices (kit/services.h) that the program keeps for its run.
KitWindowServices WorkWndServices();

// Takes the window's DC into ctx, marks both cached colours as unset, selects the font and
// the program palette and realises it.
void InitWindowDC(HWND wnd, DrawCtx* ctx, HFONT font);

// What a work window gives EnsCreateWindow besides its Ens fields.
struct EnsCreateParams {
    int SwitchCount;                 // switch buttons below the grid (0-255)
    const EnsTitleSettings* Title;   // title strip, or null for none
    HFONT GridFont;                  // font of the grid and right-column panes (null: grid font)
    bool WithScrollBars;
    const char* HeadTooltip;         // hover text of the header panes
    GridScroll* StyrX;
    GridScroll* StyrY;
    GridScroll* StyrSide;
    int PressedSwitch;               // 1 + the switch button shown pressed in; 0 none
    uint8_t CentreAxes;              // kEnsHScroll / kEnsVScroll: the first view is centred on
                                     // that axis's current cell
    bool ClipHeadChildren;           // the header panes hold buttons that their painting leaves
};

// Creates a work window of a class as a clipping child of parent (WS_CHILD, WS_CLIPSIBLINGS,
// WS_CLIPCHILDREN and the extra styles), with id as its control id and rec as the creation
// parameter its WM_CREATE takes (kit/ui/workproc.h stores it); the record is deleted when the
// window could not be made. The instance is the program's unless one is given.
HWND CreateWorkChild(const char* cls, const char* title, DWORD extraStyle, int x, int y, int width, int height,
                     HWND parent, int id, void* rec, HINSTANCE inst = nullptr);
template <class Rec>
HWND CreateWorkWnd(const char* cls, const char* title, DWORD extraStyle, int x, int y, int width, int height,
                   HWND parent, int id, Rec* rec, HINSTANCE inst = nullptr)
{
    HWND wnd = CreateWorkChild(cls, title, extraStyle, x, y, width, height, parent, id, rec, inst);
    if (!wnd) delete rec;
    return wnd;
}

// The WM_CREATE sequence after the window has set its own fields (hwndHost, OwnCaption,
// Caption, the widths and heights, TabType, the tables, ScrollFlags, the metrics and the
// axes' counts and current cells): client area, window DC, pane layout, children, scroll
// state, activation through the host (a pop-up of the main window is active without asking,
// and tells the main window) and the entry in the open-window list; then the active
// switch button pressed in, the centred axes and the header panes' clipping.
void EnsCreateWindow(Ens* e, HWND wnd, const EnsCreateParams* p);
void EnsCreateChildren(Ens* e, HWND wnd, int switchCount, const EnsTitleSettings* title,
                       HFONT gridFont, bool withTitle, bool withScrollBars,
                       const char* headTooltip);
// A window hosted in a screen-layout element (not a floating window of the desktop): it is
// not in the open-window list.
bool EnsHosted(const Ens* e);
// WM_DESTROY, after the window's own closing: gives back the window DC that EnsCreateWindow
// took and frees the switch-button list (EnsReserveSwitches); both become null.
void EnsReleaseWindow(Ens* e, HWND wnd);
// WM_DESTROY: leaves the open-window list and, unless all windows are being closed,
// tells the main window (UM_FLOAT_WND_CLOSING); a hosted window does neither. A window kept
// on top loses its mark.
void EnsOnDestroy(Ens* e, HWND wnd);

// A child window kept above its siblings (the system's topmost mark holds for top-level
// windows only): whenever the kit brings a sibling to the top (BringWndToTop, a new window
// shown, a window placed, the zoom key), the window is raised above it again, not activated.
void KeepWndOnTop(HWND wnd);
// Raises the siblings of wnd that are kept on top above it, in their own order.
void RaiseKeptOnTop(HWND wnd);

// Lines up a grid's n column-header buttons along its column-header pane (when it has one):
// each as wide as its column of the slot's active layout, button n over the rest.
void LayoutHeaderButtons(Ens* e, HWND* buttons, int n, int slot);
// WM_SIZE with the new client width - 1 and height - 1.
void EnsSize(Ens* e, HWND wnd, int width1, int height1, int switchCount);
// WM_PAINT of the frame (with the own caption first); EnsDrawCaption alone repaints the caption.
void EnsDrawFrame(Ens* e);
void EnsDrawCaption(Ens* e);
// WM_HSCROLL / WM_VSCROLL: 8 when the horizontal offset changed, 16 the vertical, else 0.
int EnsScroll(UINT msg, Ens* e, WPARAM wp);

void EnsSetCursor(HWND wnd, LPARAM lp, Ens* e);
void EnsArrowCursor(HWND wnd);
void EnsNcButtonDown(HWND host, HWND wnd, KitPoint* grab, uint8_t active, uint8_t state,
                     LPARAM lp);
void EnsCaptionDblClk(LPARAM lp, HWND wnd, Ens* e);
void EnsActivateOnClick(Ens* e, HWND wnd);
void EnsMouseWheel(WPARAM wp, Ens* e, HWND wnd);
// WM_MOVING / WM_SIZING (screen rectangles); both snap only while Ctrl is held.
void EnsMoving(RECT* rc, Ens* e);
void EnsSizing(RECT* rc, int edge, int minWidth, int maxWidth, int minHeight, int maxHeight);
void EnsMaximize(Ens* e, HWND wnd);
// Minimise, or restore a minimised window.
void EnsMinimize(Ens* e, HWND wnd);
// Re-places every minimised window at its slot (after the desktop changed size).
void ArrangeMinimized();
// Type-ahead with the keyboard's Ctrl and Shift state.
int EnsTypeAhead(GridScroll* s, unsigned vk, Ens* e);
// GridKeySelect with the keyboard's Ctrl and Alt state; always false.
bool GridKeySelect(unsigned vk, GridScroll* s);

// Moves the pressed-in look among the first count switch buttons from button from to button
// to; an index outside 0 ... count - 1 (or a button not there) is skipped.
void EnsMoveSwitchHilite(Ens* e, int count, int from, int to);
// After the current cells moved: the named axes scroll to them (EnsScrollToCurrent), then each
// scroll bar there is takes the axis's offset, with its range and page set anew unless Keep.
void EnsSyncScrollBars(Ens* e, unsigned axes, EnsBarRange range);

HWND CreateScrollBar(HINSTANCE inst, int height, HWND parent, DWORD style, int x, int y,
                     int width);
// Range 0 ... range - 1, page and position in one call; the bar is disabled, not hidden,
// when the page covers the range.
void InitScrollBar(int range, int page, int position, HWND bar);

// Handles the common private messages of every work window (activation, repaint state,
// slot and state queries, the caption buttons, the forwarded wheel). True when handled;
// *result then holds the answer.
bool EnsCommonMessage(Ens* e, HWND wnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);

// Handles the window-system messages every work window answers alike: WM_PAINT (the frame),
// WM_ERASEBKGND, WM_SETFOCUS (the focus moves on to the focus window, the program's main
// window; null leaves it), the frame's cursors (WM_MOUSEMOVE, WM_MOUSELEAVE), the own caption
// and frame (WM_LBUTTONDOWN, WM_LBUTTONDBLCLK) and WM_MOVING. True when handled; *result then
// holds the answer. WM_NCLBUTTONDOWN activates the window and gives false, so that the click
// still reaches the default handling.
bool EnsCommonWindowMessage(Ens* e, HWND wnd, UINT msg, WPARAM wp, LPARAM lp, HWND focus, LRESULT* result);

// A docked panel: a window without an Ens that a layout element hosts and that only shows
// figures (no grid, caption, scroll bars or keys of its own). Its record holds one of these.
struct DockedPanel {
    HWND Host = nullptr;   // the layout element
    int Cmd = 0;           // the command that opened it
    bool Aktiv = false;
};
// WM_CREATE: asks the host whether the panel may become active and, when it may, tells the
// host that it is.
void DockedPanelCreate(DockedPanel* p, HWND wnd);
// The messages every docked panel answers alike: UM_ACTIVATE and UM_ACTIVATE_QUIET (the host
// told of the first, not of the quiet one), UM_DEACTIVATE (the host told), UM_GET_WND_CMD,
// WM_ERASEBKGND (1: the panel paints all of itself), WM_SETFOCUS (on to the top-level
// window) and the keys: Ctrl+F4 asks the host to close the panel, every other key is taken
// and does nothing. True when handled; *result then holds the answer.
bool DockedPanelMessage(DockedPanel* p, HWND wnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);

// A click in an inactive window activates it (where the host allows) and goes no further:
// true then; false for a click in the active window.
bool EnsClickActivates(Ens* e, HWND wnd);
// A click in the header (UM_CLICK_HEAD), the row heads (UM_CLICK_ROWHEAD) or the cells
// (UM_CLICK_CELLS), at pane coordinates lp: an inactive window is activated and the click goes
// no further (false); otherwise the clicked column (not on the row heads) and row (not on the
// header) become current where they are within the axes' counts, and true.
bool EnsClickCell(Ens* e, HWND wnd, UINT msg, LPARAM lp, GridScroll* cols, GridScroll* rows);

// The keys every work window takes (WM_KEYDOWN / WM_SYSKEYDOWN): Space while minimised
// restores it, Ctrl+F4 destroys it, Alt with the minus key opens its system menu. True when
// the key was taken.
bool EnsCommonKey(Ens* e, HWND wnd, UINT msg, WPARAM vk);

// WM_SIZING limits with a window rectangle.
void ClampSizingRect(RECT* rc, int maxWidth, int maxHeight, int edge, int minWidth,
                     int minHeight);
// Keeps the window's top-left corner and gives it its preferred size for the room from
// there to the desktop area's right and bottom.
void FitWndToClient(HWND wnd);
// Lets the window lay itself out for the whole desktop area, then FitWndToClient.
void FitWndResize(HWND wnd);
// Execute mode (2): back to the saved rectangle, or save it and fill the desktop area.
int ToggleZoomWnd(RECT* saved, HWND wnd, int mode);
int ClientToScreenX(int x, HWND wnd);
int ClientToScreenY(int y, HWND wnd);

// Command-key return helpers (mode 2 executes, other modes only probe).
int ForwardRButtonDown(HWND target, WPARAM wp, LPARAM lp, int mode);
// A hosted window asks its layout element to close it (UM_CLOSE_WND); another is destroyed.
int CloseChildWnd(HWND wnd, HWND host, int hosted, int enabled, int mode);
// Restores a minimised window and gives 0; otherwise 1 (the caller goes on with the key).
int EnsRestoreIfMinimized(Ens* e, HWND wnd);
