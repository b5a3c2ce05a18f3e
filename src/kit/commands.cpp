/*
 * Keeps the process's commands, window makers and window rows in one shared registry, reached
 * through Reg(). Registering with an empty callable erases the entry, so an id present in a map
 * can be run or opened. The Find functions return pointers into the registry itself, null for an
 * unknown id. Row modifiers work on copies; a row enters the registry through HuskWindowRow.
 * CommandScope saves and restores all the containers together.
 */
#include "kit/commands.h"

#include <algorithm>
#include <utility>

namespace {

struct Command {
    CommandHandler Handler;
    CommandCondition Available;
};

struct Registry {
    std::map<int, Command> Commands;
    std::map<int, WindowOpener> Openers;
    std::map<int, SingleWindowCreator> Singles;
    std::map<int, SpecialContent> Specials;
    std::vector<WindowRow> Rows;   // in the order registered
};

// Built on the first call, so a registration made during static initialization in another file
// finds it ready.
Registry& Reg()
{
    static Registry registry;
    return registry;
}

// Map nodes don't move, so the pointer survives other registrations; it dies when its id is erased
// or the whole registry is replaced.
template <class Map>
const typename Map::mapped_type* Find(const Map& map, int id)
{
    auto it = map.find(id);
    return it == map.end() ? nullptr : &it->second;
}

}  // namespace

void RegisterCommand(int id, CommandHandler handler, CommandCondition available)
{
    // RunCommand calls what it finds without testing it, and calling an empty std::function
    // throws, so an empty handler is never stored.
    if (!handler) {
        UnregisterCommand(id);
        return;
    }
    Reg().Commands[id] = Command{std::move(handler), std::move(available)};
}

void RegisterCommands(std::initializer_list<int> ids, const CommandHandler& handler,
                      const CommandCondition& available)
{
    for (int id : ids) RegisterCommand(id, handler, available);
}

void UnregisterCommand(int id) { Reg().Commands.erase(id); }

bool HasCommandHandler(int id) { return Reg().Commands.count(id) != 0; }

bool CommandAvailable(int id)
{
    const Command* c = Find(Reg().Commands, id);
    return c && (!c->Available || c->Available());
}

bool RunCommand(int id, intptr_t lparam, UiWnd owner)
{
    const Command* c = Find(Reg().Commands, id);
    if (!c) return false;
    // A copy: the handler may register or unregister commands, its own among them.
    CommandHandler handler = c->Handler;
    handler(id, lparam, owner);
    return true;
}

void RegisterOpener(int id, WindowOpener opener)
{
    if (opener) Reg().Openers[id] = std::move(opener);
    else Reg().Openers.erase(id);
}
bool HasOpener(int id) { return Reg().Openers.count(id) != 0; }
const WindowOpener* FindOpener(int id) { return Find(Reg().Openers, id); }

void RegisterSingleWindow(int id, SingleWindowCreator creator)
{
    if (creator) Reg().Singles[id] = std::move(creator);
    else Reg().Singles.erase(id);
}
bool HasSingleWindow(int id) { return Reg().Singles.count(id) != 0; }
const SingleWindowCreator* FindSingleWindow(int id) { return Find(Reg().Singles, id); }

void RegisterSpecialContent(int id, SpecialContent content)
{
    // Create alone decides: content without it erases the entry even when Height, Width or Allowed
    // is set.
    if (content.Create) Reg().Specials[id] = std::move(content);
    else Reg().Specials.erase(id);
}
bool HasSpecialContent(int id) { return Reg().Specials.count(id) != 0; }
const SpecialContent* FindSpecialContent(int id) { return Find(Reg().Specials, id); }

namespace {

// A copy of the row with what `set` changes.
template <class Set>
WindowRow Changed(const WindowRow& row, Set set)
{
    WindowRow r = row;
    set(r);
    return r;
}

}  // namespace

WindowRow WindowRow::Opens(OpenRule rule, int beside) const
{
    // Both fields are written, so a later Opens without beside resets Beside to 0.
    return Changed(*this, [&](WindowRow& r) {
        r.Rule = rule;
        r.Beside = beside;
    });
}

WindowRow WindowRow::InSet(WindowSet set, int place) const
{
    return Changed(*this, [&](WindowRow& r) {
        r.Set = set;
        r.SetPlace = place;
    });
}

WindowRow WindowRow::KeptOnTop() const { return Changed(*this, [](WindowRow& r) { r.OnTop = true; }); }
WindowRow WindowRow::FittingNewWindows() const { return Changed(*this, [](WindowRow& r) { r.FitsNewWindows = true; }); }
WindowRow WindowRow::ShowingCurrentEvent() const
{
    return Changed(*this, [](WindowRow& r) { r.ShowsCurrentEvent = true; });
}

void HuskWindowRow(const WindowRow& row)
{
    std::vector<WindowRow>& rows = Reg().Rows;
    auto it = std::find_if(rows.begin(), rows.end(), [&](const WindowRow& r) { return r.Command == row.Command; });
    // A replaced row keeps its position in the order; a row without a maker leaves one that has a
    // maker untouched.
    if (it == rows.end()) rows.push_back(row);
    else if (row.HasMaker() || !it->HasMaker()) *it = row;
}

// Points into a vector: registering a row for a new command may move the rows and invalidate it.
const WindowRow* FindWindowRow(int id)
{
    for (const WindowRow& r : Reg().Rows)
        if (r.Command == id) return &r;
    return nullptr;
}

std::vector<int> WindowsInSet(WindowSet set)
{
    std::vector<const WindowRow*> in;
    for (const WindowRow& r : Reg().Rows)
        if (set != WindowSet::None && r.Set == set) in.push_back(&r);
    // Stable, so equal places keep the registration order: commands 10, 11, 12 with places 2, 1, 1
    // give 11, 12, 10.
    std::stable_sort(in.begin(), in.end(), [](const WindowRow* a, const WindowRow* b) { return a->SetPlace < b->SetPlace; });
    std::vector<int> ids;
    for (const WindowRow* r : in) ids.push_back(r->Command);
    return ids;
}

std::vector<int> WindowsBeside(int cmd)
{
    std::vector<int> ids;
    // Beside is 0 for rows tied to no window, so cmd 0 must match nothing.
    for (const WindowRow& r : Reg().Rows)
        if (cmd && r.Beside == cmd) ids.push_back(r.Command);
    return ids;
}

std::vector<int> WindowsFittingNew()
{
    std::vector<int> ids;
    for (const WindowRow& r : Reg().Rows)
        if (r.FitsNewWindows) ids.push_back(r.Command);
    return ids;
}

struct CommandScope::Saved {
    Registry registry;
};

// The copy is taken before the registry is emptied. Nested scopes must end in reverse order, or an
// older state overwrites a newer one.
CommandScope::CommandScope(bool startEmpty) : saved_(std::make_unique<Saved>(Saved{Reg()}))
{
    if (startEmpty) Reg() = Registry{};
}

CommandScope::~CommandScope()
{
    Reg() = std::move(saved_->registry);
}
