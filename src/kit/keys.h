// Decoded key presses, the keys that menu commands simulate, and the arithmetic of the
// shortcut popup (the list of a window's keys that the user can pick from).
#pragma once

#include <cstdint>
#include <vector>

#include "kit/grid.h"
#include "platform/messages.h"

// Key and other window-system messages as the window system numbers them.
enum : unsigned {
    kWmPaint = 0x000F,
    kWmKeyDown = 256,
    kWmKeyUp = 257,
    kWmSysKeyDown = 260,
    kWmSysKeyUp = 261,
    kWmSysChar = 262,
    kWmSysCommand = 274,
    kWmTimer = 0x0113,
    kWmLButtonDown = 0x0201,
};

// The system commands (wParam of kWmSysCommand; the window system uses the low four bits
// itself) that move between a program's windows: what Alt+F6 amounts to.
enum : unsigned {
    kScNextWindow = 0xF040,
    kScPrevWindow = 0xF050,
};

// Virtual keys as the window system numbers them (the arrows and page keys are the grid's,
// kit/grid.h).
enum : int {
    kVkTab = 0x09,
    kVkReturn = 0x0D,
    kVkShift = 0x10,
    kVkControl = 0x11,
    kVkMenu = 0x12,
    kVkEscape = 0x1B,
    kVkSpace = 0x20,
    kVkInsert = 0x2D,
    kVkDelete = 0x2E,
    kVkApps = 0x5D,
    kVkNumpad0 = 0x60,
    kVkNumpad9 = 0x69,
    kVkAdd = 0x6B,
    kVkSubtract = 0x6D,
    kVkDecimal = 0x6E,
    kVkDivide = 0x6F,
    kVkF1 = 0x70,
    kVkF2 = 0x71,
    kVkF3 = 0x72,
    kVkF4 = 0x73,
    kVkF5 = 0x74,
    kVkF6 = 0x75,
    kVkF7 = 0x76,
    kVkF8 = 0x77,
    kVkF9 = 0x78,
    kVkF10 = 0x79,
    kVkF11 = 0x7A,
    kVkF12 = 0x7B,
    kVkOemPlus = 0xBB,    // the '=' key
    kVkOemComma = 0xBC,
    kVkOemMinus = 0xBD,
};

// A decoded key press; all zero when the message was no key. Shift, Ctrl and Alt are -1
// while held, else 0. In a shortcut table Tekst is the description and TastTekst the key
// as the user reads it ("Ctrl+F4").
struct KeyRec {
    int Shift;
    int Ctrl;
    int Alt;
    int Message;
    int Key;
    int Param;
    const char* Tekst;
    const char* TastTekst;
};

// Decodes a message with the given modifier states: key downs and the system command of
// Alt+F6 record the modifiers, the message, wParam as the key and lParam; UM_SHORTCUT_KEY
// copies the record lParam points to; anything else leaves the record zero.
void DecodeKeyMsgWithState(KeyRec* out, unsigned message, uintptr_t wParam, intptr_t lParam,
                           bool shift, bool ctrl, bool alt);

// The message a simulated key is sent as: the system command for Alt+F6, a system key for
// Alt and for F10, a plain key down otherwise.
unsigned SimulatedKeyMessage(int vk, bool alt);
// The keyboard state a simulated key is sent with: all keys up except Shift (0x80), Ctrl
// (0x81) and Alt (0x80) as asked.
void SimulatedKeyboardState(uint8_t state[256], bool shift, bool ctrl, bool alt);

// The shortcut lists open now (a pop-up opened over one is stacked; the main window keeps
// pop-ups waiting while one is open).
extern int gShortCutAntal;

// Which entries the shortcut popup lists: every one, those that do not apply now greyed, or
// only those that apply.
enum class ShortCutRows : uint8_t { GreyNotApplying, OnlyApplying };

// A window's shortcut table: the popup writes the chosen entry (0-based, in the table) into
// Valgt; the entries end with one whose key text is empty (or null).
struct ShortCutTab {
    uint8_t Valgt;
    const KeyRec* Tast;
    ShortCutRows Rows = ShortCutRows::GreyNotApplying;
};
int ShortCutCount(const ShortCutTab* tab);

// The popup's place: width and height from the widest key text and description, opened
// to the left of x or above y when it would pass the work area's right or bottom edge.
struct ShortCutPlace {
    int X, Y, Width, Height;
};
ShortCutPlace PlaceShortCut(int x, int y, int frame, int widestKey, int widestText, int rowHeight,
                            int entries, int workRight, int workBottom);
// The 1-based row under a y position of the client area, at most `visible`.
int ShortCutRowAt(int y, int rowHeight, int visible);
// Top and bottom (exclusive) of row i (1-based).
int ShortCutRowTop(int i, int rowHeight);
int ShortCutRowBottom(int i, int rowHeight);

// The key a menu entry with a shortcut simulates on the main window: false for an entry
// without one.
bool MenuShortcutKey(int cmd, int* vk, bool* shift, bool* ctrl, bool* alt);
// Every command that presses a key, in the table's order.
std::vector<int> MenuShortcutCommands();
