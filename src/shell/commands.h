// The command registry: which menu commands (and toolbar buttons) the program can run.
//
// Every command the main window receives goes through here: a command with a handler runs it,
// a command without one does nothing, and the menu set-up greys every entry without a
// handler, so a window that is not in the program yet is never offered. A window's module
// registers its commands when the window exists in the program, one line per command:
//   RegisterCommand(IDM_AKTI_UGE, OpenAktiUge);
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>

#include "platform/frontend.h"

// id: the command; lparam: the command message's lParam (for a command the main window runs
// on another window's behalf, the object kind letter); owner: the window that received it.
using CommandHandler = std::function<void(int id, intptr_t lparam, UiWnd owner)>;

// Registers (or replaces) the handler of a command; an empty handler unregisters it.
void RegisterCommand(int id, CommandHandler handler);
// One handler for several commands (it tells them apart by id).
void RegisterCommands(std::initializer_list<int> ids, const CommandHandler& handler);
void UnregisterCommand(int id);
bool HasCommandHandler(int id);
// Runs the command's handler; false when it has none.
bool RunCommand(int id, intptr_t lparam, UiWnd owner);

// Keeps the registry as it was and puts it back when it ends; tests register what they need
// inside one. Starts from an empty registry when asked.
class CommandScope {
public:
    explicit CommandScope(bool startEmpty = false);
    ~CommandScope();
    CommandScope(const CommandScope&) = delete;
    CommandScope& operator=(const CommandScope&) = delete;

private:
    std::map<int, CommandHandler> saved_;
};
