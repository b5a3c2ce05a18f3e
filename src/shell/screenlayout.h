// Saved screen set-ups ("Egne vinduer"): the main window's placement, the floating work
// windows with their places and the whole screen layout (kit/layoutfile.h), saved under a
// name and a number 1-9 in section skrm<n> of ini\skrm.ini and brought back with
// Ctrl+Shift+1..9 or the numbered menu entries.
//
// A set-up is read and checked whole before anything on the screen changes: a damaged one is
// refused with a message and a line in the log.
#pragma once

#include <string>
#include <vector>

#include "kit/arrange.h"
#include "platform/frontend.h"
#include "platform/services.h"
#include "resources/karv_res.h"
#include "shell/koersel.h"

constexpr int kSkaermLayouts = 9;
constexpr int kMaxGendannedeVinduer = 25;
// A window whose row others are made beside (the student-planning window): saved first, made
// active after a restore.
bool HostWindow(int id);

// Floating windows opened by the last restore (reset when all windows are closed).
inline int& gRestoredWndCount = gKoersel.RestoredWndCount;
void ResetRestoredWndCount();

// What only the window system can do for the saved set-ups. A null field leaves its step out.
struct ScreenLayoutServices {
    void (*ScreenSize)(int* cx, int* cy);
    // The main window's outer rectangle on the screen.
    bool (*MainWndRect)(KitRect* r);
    // The main window maximised, or normal at the rectangle (screen coordinates).
    void (*PlaceMainWnd)(const KitRect& r, bool maximize);
    // The numbered set-up entries of the menu "Egne vinduer" (BuildEgneVinduerMenu,
    // RemoveEgneVinduerMenu).
    void (*BuildMenu)();
    void (*RemoveMenu)();

    static const ScreenLayoutServices kStandard;
};

// The set-ups that exist (a non-empty navn) and the free numbers, ascending.
std::vector<int> UsedScreenLayouts();
std::vector<int> FreeScreenLayouts();
std::string ScreenLayoutName(int n);
// "Ctrl+Shift+<n>", as the dialogs list the numbers.
std::string ShortcutText(int n);

// The numbered entries of the menu: id IDM_SKAERM_LAYOUT + n, text "&<n> . <name>".
struct EgneVinduerPunkt {
    int Id;
    std::string Tekst;
};
std::vector<EgneVinduerPunkt> EgneVinduerPunkter();

// The main window as it is brought back: maximised when it was (a negative left or top) and
// the screen has exactly the saved size, at 0,0 as large as the saved screen when it was
// maximised on another screen size, else at the saved rectangle.
struct MainPlacering {
    bool Maksimer;
    KitRect Rect;
};
MainPlacering PlaceMainFromSaved(const KitRect& saved, int savedCx, int savedCy, int cx, int cy);
// Whether a set-up saved on one screen size can come back on another (neither side larger).
bool ScreenFits(int savedCx, int savedCy, int cx, int cy);

// Saves the current screen as set-up n under the name: the main window, the floating windows
// (the student-planning window first, then the others from the least recently active) and the
// screen layout; the menu's numbered entries are made again.
void SaveScreenLayout(int n, const std::string& navn);
// Brings set-up n back (nothing when it does not exist): the floating windows are opened by
// their commands (OpenWindowByCmd). A set-up saved on a larger screen, or damaged, is refused
// with a message and nothing changes.
void RestoreScreenLayout(int n);

// The three dialogs' decisions. AddScreenMayOpen: false (after telling the user) when no
// floating window is open. The OK buttons: what the dialog does next.
enum class DlgSvar { Luk, TilNavn, Bliv };
bool AddScreenMayOpen();
DlgSvar AddScreenOk(int n, const std::string& navn);
DlgSvar RenameScreenOk(int n, const std::string& navn);
DlgSvar DeleteScreenOk(int n);
