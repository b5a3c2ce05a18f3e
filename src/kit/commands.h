// The command registry: which menu commands (and toolbar buttons) the program can run, and
// which windows it can open.
//
// Every command the main window receives goes through here: a command with a handler runs it,
// a command without one does nothing, and the menu set-up greys every entry that is not
// available (no handler, or a condition that does not hold), so a window that is not in the
// program yet is never offered. A window's module registers each of its windows as one row
// (WindowRow: the command, the kind, the maker, the condition) from its registration file:
//   FloatingWindow(IDM_AKTI_UGE, CreateAktiUge)           // a floating work window
//   SingleWindow(IDM_STAMDATA, CreateStamWnd)             // a pop-up opened and closed in turn
//   DockedWindow(IDM_KALENDER, {CreateKal, KalHeight, KalWidth})  // docked in the screen layout
// RegisterWindowRows makes the maker and the command that opens it (shell/wndcmd.h). Rows are
// registered before the main window is created, whose menu set-up reads them.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/frontend.h"

// id: the command; lparam: the command message's lParam (for a command the main window runs
// on another window's behalf, the object kind letter); owner: the window that received it.
using CommandHandler = std::function<void(int id, intptr_t lparam, UiWnd owner)>;
// Whether a registered command can be offered now (read when the menu is set up).
using CommandCondition = std::function<bool()>;

// Registers (or replaces) the handler of a command, with a condition for offering it (none:
// always); an empty handler unregisters it.
void RegisterCommand(int id, CommandHandler handler, CommandCondition available = {});
// One handler for several commands (it tells them apart by id).
void RegisterCommands(std::initializer_list<int> ids, const CommandHandler& handler,
                      const CommandCondition& available = {});
void UnregisterCommand(int id);
bool HasCommandHandler(int id);
// A handler is registered and its condition holds.
bool CommandAvailable(int id);
// Runs the command's handler (whatever its condition says); false when it has none.
bool RunCommand(int id, intptr_t lparam, UiWnd owner);

// The maker of a floating work window: opens the window of command id with the mode, at x, y
// in the desktop window, offered w x h; the new window or null when it refuses.
using WindowOpener = std::function<UiWnd(int id, int mode, int x, int y, int w, int h)>;
void RegisterOpener(int id, WindowOpener opener);
bool HasOpener(int id);
const WindowOpener* FindOpener(int id);

// The maker of a single window (opened and closed in turn, announced as a pop-up): kind is
// the object kind letter (or 0).
using SingleWindowCreator = std::function<UiWnd(int id, char kind)>;
void RegisterSingleWindow(int id, SingleWindowCreator creator);
bool HasSingleWindow(int id);
const SingleWindowCreator* FindSingleWindow(int id);

// The content of a special window docked in the screen layout: made inside an element, its
// preferred height and width (limits applied), and an optional condition beyond the shell's
// own (for example "no such panel exists yet").
struct SpecialContent {
    std::function<UiWnd(UiWnd element, int id)> Create;
    std::function<int()> Height;
    std::function<int()> Width;
    std::function<bool()> Allowed;
};
void RegisterSpecialContent(int id, SpecialContent content);
bool HasSpecialContent(int id);
const SpecialContent* FindSpecialContent(int id);

// One window of a module: the command that opens it, its kind and maker, and when the command
// is offered besides the maker being connected (empty: always). A single window's command
// toggles it (opens, and closes it when open); the others open one more window.
enum class WindowKind : uint8_t {
    Floating,   // a work window on the desktop, cascaded from the last (Open)
    Docked,     // the content of a screen-layout element (Docked)
    Single,     // a pop-up opened and closed in turn (Single)
};
// When a command makes its window, besides its condition: one more each time, or an open one
// closed instead, or an open one left as it is.
enum class OpenRule : uint8_t { Always, Toggles, Once };
// The composed screens a window takes part in (its place there in WindowRow::SetPlace).
enum class WindowSet : uint8_t { None, StudentPlanning };
struct WindowRow {
    int Command = 0;
    WindowKind Kind = WindowKind::Floating;
    WindowOpener Open;
    SpecialContent Docked;
    SingleWindowCreator Single;
    // When the command is offered; a window is made only while it holds.
    CommandCondition Condition;
    OpenRule Rule = OpenRule::Always;
    int Beside = 0;                  // made only while this command's window is open
    bool OnTop = false;              // brought above the others when made
    bool FitsNewWindows = false;     // while it is open, a new window takes its preferred size
    bool ShowsCurrentEvent = false;  // docked, the front work window shows its current event in it
    WindowSet Set = WindowSet::None;
    int SetPlace = 0;
    bool Toggles() const { return Kind == WindowKind::Single; }
    bool HasMaker() const { return Open || Docked.Create || Single; }
    // The row with the rule, the set or the flag given.
    WindowRow Opens(OpenRule rule, int beside = 0) const;
    WindowRow InSet(WindowSet set, int place) const;
    WindowRow KeptOnTop() const;
    WindowRow FittingNewWindows() const;
    WindowRow ShowingCurrentEvent() const;
};
WindowRow FloatingWindow(int id, WindowOpener open, CommandCondition condition = {});
WindowRow DockedWindow(int id, SpecialContent content, CommandCondition condition = {});
WindowRow SingleWindow(int id, SingleWindowCreator creator);
using WindowRows = std::vector<WindowRow>;
// One floating row for each command of a window made for an object kind letter: the maker
// takes the kind, the command and the place (left, top, right, bottom), at least 150 by 100.
using KindWindowMaker = std::function<UiWnd(char kind, int id, int x, int y, int right, int bottom)>;
WindowRows FloatingKinds(std::initializer_list<std::pair<int, char>> kinds, const KindWindowMaker& make,
                         const CommandCondition& condition = {});
// Registers each row's maker (a maker registered before, a test's own, stays; a row without one
// waits for its module), its command, and the row itself (a row with a maker replaces one
// without).
void RegisterWindowRows(const WindowRows& rows);
// Keeps the row (RegisterWindowRows calls it).
void HuskWindowRow(const WindowRow& row);
// The registered row of a command; null when none.
const WindowRow* FindWindowRow(int id);
// The commands of the rows in a set, by their places.
std::vector<int> WindowsInSet(WindowSet set);
// The commands of the rows made only beside the window of cmd, in the order registered.
std::vector<int> WindowsBeside(int cmd);
// The commands of the rows with FitsNewWindows.
std::vector<int> WindowsFittingNew();

// Keeps the registry (commands, openers, single windows, special contents) as it was and puts
// it back when it ends; tests register what they need inside one. Starts from an empty
// registry when asked.
class CommandScope {
public:
    explicit CommandScope(bool startEmpty = false);
    ~CommandScope();
    CommandScope(const CommandScope&) = delete;
    CommandScope& operator=(const CommandScope&) = delete;

private:
    struct Saved;
    std::unique_ptr<Saved> saved_;
};
