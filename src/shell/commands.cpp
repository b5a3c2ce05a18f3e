/*
 * Keeps a single map from command id to handler, which registration, lookup and running share
 * through Registry(). RegisterCommand turns an empty handler into a removal, so an id it puts in
 * the map can be called. CommandScope copies the map and puts the copy back when it ends.
 */
#include "shell/commands.h"

#include <utility>

namespace {

std::map<int, CommandHandler>& Registry()
{
    // Built on the first call, so code that registers during static initialisation finds a ready
    // map.
    static std::map<int, CommandHandler> registry;
    return registry;
}

}  // namespace

void RegisterCommand(int id, CommandHandler handler)
{
    if (!handler) {
        UnregisterCommand(id);
        return;
    }
    Registry()[id] = std::move(handler);
}

void RegisterCommands(std::initializer_list<int> ids, const CommandHandler& handler)
{
    for (int id : ids) RegisterCommand(id, handler);
}

void UnregisterCommand(int id) { Registry().erase(id); }

bool HasCommandHandler(int id) { return Registry().count(id) != 0; }

bool RunCommand(int id, intptr_t lparam, UiWnd owner)
{
    auto it = Registry().find(id);
    if (it == Registry().end()) return false;
    // A copy: the handler may register or unregister commands, its own among them.
    CommandHandler handler = it->second;
    handler(id, lparam, owner);
    return true;
}

CommandScope::CommandScope(bool startEmpty) : saved_(Registry())
{
    if (startEmpty) Registry().clear();
}

CommandScope::~CommandScope() { Registry() = std::move(saved_); }
