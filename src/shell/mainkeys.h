// The main window's keys. The program has no accelerator table, so every key press that no
// focused control takes reaches the main window: it runs the program-wide function keys
// itself (window sets, arrangement, export and import, saved layouts) and hands every other
// key to the active work window (the layout window, else the floating window, else the
// pop-up). The window procedure decodes a key message into a KeyRec and calls these.
#pragma once

#include <cstdint>

#include "kit/keys.h"

// The last key decoded by the main window.
extern KeyRec gMainKey;

// The keyboard's own state, which some rows ask instead of the decoded record: the modifiers
// held now and whether F6 is held down.
struct KeyboardState {
    bool Shift, Ctrl, Alt;
    bool F6Down;
};

// Taken: the main window answers 0; Default: the default window procedure handles the message.
enum class KeyAnswer { Taken, Default };

// WM_KEYDOWN, WM_SYSKEYDOWN and WM_SYSCOMMAND (the latter carries the simulated Alt+F6, and
// the system's move to another window while F6 is held; any other system command is left to
// the system): key is the decoded message, now the keyboard.
KeyAnswer OnMainKeyDown(const KeyRec& key, const KeyboardState& now);
KeyAnswer OnMainSysKeyDown(const KeyRec& key, const KeyboardState& now);
KeyAnswer OnMainSysCommand(const KeyRec& key, const KeyboardState& now);
// WM_KEYUP and WM_SYSKEYUP (msg one of them): a pending Ctrl+Tab cycle is settled by the
// release of Ctrl; without a cycle the key-up goes to the active window.
KeyAnswer OnMainKeyUp(unsigned msg, int vk, intptr_t lparam);
// WM_SYSCHAR: the minus goes to the floating window (its system menu), digits 0-4 are taken
// without a beep.
KeyAnswer OnMainSysChar(int ch, intptr_t lparam);
// WM_CANCELMODE: while F6 is held down, and the front work window is no Gantt window, F6's
// window set opens.
void OnMainCancelMode(const KeyboardState& now);

// A key pressed on the main window by a menu entry, with exactly these modifiers held; lparam
// as the key message's (a schedule window passes the object kind letter with F2).
void PressMainKey(int vk, bool shift, bool ctrl, bool alt, intptr_t lparam = 0);
// Whether the key a menu entry presses does something in the program as it is (its window is
// connected): the entries are offered only then.
bool MainKeyConnected(int vk, bool shift, bool ctrl, bool alt);
