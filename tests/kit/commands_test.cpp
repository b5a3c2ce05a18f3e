/*
 * Checks the registry that ties command numbers to handlers and window rows. A handler is
 * registered under a number, RunCommand passes it the number, the parameter and the owner window,
 * and the return value tells whether there was one. The registry is shared by the whole program,
 * so each test first opens a CommandScope, which restores the former content when it ends; given
 * true, it also starts empty.
 */
#include "kit/commands.h"

#include <gtest/gtest.h>

#include <vector>

#include "resources/karv_res.h"

namespace {

// One handler call as received; the comparison lets a test check a whole list of calls, order
// included.
struct Call {
    int id;
    intptr_t lparam;
    UiWnd owner;
    bool operator==(const Call& o) const { return id == o.id && lparam == o.lparam && owner == o.owner; }
};

// Makes a recognisable window value out of a number. It is only compared, so no real window is
// needed.
UiWnd W(intptr_t n) { return reinterpret_cast<UiWnd>(n); }

TEST(Commands, ARegisteredCommandRunsAndAnUnregisteredOneDoesNothing)
{
    CommandScope scope(true);
    std::vector<Call> calls;
    const auto record = [&](int id, intptr_t lp, UiWnd owner) { calls.push_back({id, lp, owner}); };
    RegisterCommands({IDM_AKTI_UGE, IDM_MEDA_UGE}, record);
    RegisterCommand(IDM_GEM_DATA, record);

    EXPECT_TRUE(HasCommandHandler(IDM_MEDA_UGE));
    EXPECT_FALSE(HasCommandHandler(IDM_LOKA_UGE));
    EXPECT_TRUE(RunCommand(IDM_MEDA_UGE, 'M', W(7)));
    EXPECT_TRUE(RunCommand(IDM_GEM_DATA, 0, W(8)));
    EXPECT_FALSE(RunCommand(IDM_LOKA_UGE, 'L', W(7)));
    EXPECT_EQ(calls, (std::vector<Call>{{IDM_MEDA_UGE, 'M', W(7)}, {IDM_GEM_DATA, 0, W(8)}}));

    // Unregistering, also with an empty handler, takes the command away.
    UnregisterCommand(IDM_AKTI_UGE);
    RegisterCommand(IDM_MEDA_UGE, nullptr);
    EXPECT_FALSE(HasCommandHandler(IDM_AKTI_UGE));
    EXPECT_FALSE(HasCommandHandler(IDM_MEDA_UGE));
    EXPECT_FALSE(RunCommand(IDM_AKTI_UGE, 0, nullptr));
    EXPECT_EQ(calls.size(), 2u);
}

TEST(Commands, AScopePutsTheRegistryBackAsItWas)
{
    CommandScope outer(true);
    int runs = 0;
    RegisterCommand(IDM_GEM_DATA, [&](int, intptr_t, UiWnd) { ++runs; });
    {
        CommandScope inner;
        EXPECT_TRUE(HasCommandHandler(IDM_GEM_DATA));   // a scope starts from what is there
        UnregisterCommand(IDM_GEM_DATA);
        RegisterCommand(IDM_AKTI_UGE, [](int, intptr_t, UiWnd) {});
    }
    EXPECT_TRUE(HasCommandHandler(IDM_GEM_DATA));
    EXPECT_FALSE(HasCommandHandler(IDM_AKTI_UGE));
    {
        CommandScope empty(true);
        EXPECT_FALSE(HasCommandHandler(IDM_GEM_DATA));
    }
    EXPECT_TRUE(RunCommand(IDM_GEM_DATA, 0, nullptr));
    EXPECT_EQ(runs, 1);
}

TEST(Commands, AHandlerMayUnregisterItselfWhileItRuns)
{
    CommandScope scope(true);
    int runs = 0;
    // The handler removes its own entry while it is being called, so RunCommand must keep the
    // function alive until it returns. The second run finds nothing and runs stays at 1.
    RegisterCommand(IDM_IMPORT_LOG, [&](int id, intptr_t, UiWnd) {
        ++runs;
        UnregisterCommand(id);
    });
    EXPECT_TRUE(RunCommand(IDM_IMPORT_LOG, 0, nullptr));
    EXPECT_FALSE(RunCommand(IDM_IMPORT_LOG, 0, nullptr));
    EXPECT_EQ(runs, 1);
}

}  // namespace

namespace {

// Without a maker, Open stays empty and the row is a mere placeholder. The maker itself returns no
// window, as these tests only look rows up.
WindowRow Row(int id, bool maker, OpenRule rule = OpenRule::Always)
{
    WindowRow r;
    r.Command = id;
    if (maker) r.Open = [](int, int, int, int, int, int) { return UiWnd{}; };
    return r.Opens(rule);
}

// What the shell reads of the rows: a row with a maker is kept over a placeholder without one
// whichever comes first, the sets by their places, the companions in the order registered.
TEST(Commands, TheWindowRowsAnswerByCommandSetAndCompanion)
{
    CommandScope scope(true);
    HuskWindowRow(Row(1, false, OpenRule::Once));
    ASSERT_NE(FindWindowRow(1), nullptr);
    EXPECT_EQ(FindWindowRow(1)->Rule, OpenRule::Once);
    HuskWindowRow(Row(1, true, OpenRule::Toggles));
    HuskWindowRow(Row(1, false, OpenRule::Always));
    EXPECT_EQ(FindWindowRow(1)->Rule, OpenRule::Toggles);
    EXPECT_EQ(FindWindowRow(2), nullptr);

    // Registered as 4, 3, 2 with places 2, 0, 1, so the set reads 3, 2, 4 while the companions of
    // window 1 keep the order 4, 2. Row 3 names no companion, and asking for those beside 0 must
    // not find it.
    HuskWindowRow(Row(4, true).InSet(WindowSet::StudentPlanning, 2).Opens(OpenRule::Once, 1));
    HuskWindowRow(Row(3, true).InSet(WindowSet::StudentPlanning, 0).FittingNewWindows());
    HuskWindowRow(Row(2, true).InSet(WindowSet::StudentPlanning, 1).Opens(OpenRule::Once, 1));
    EXPECT_EQ(WindowsInSet(WindowSet::StudentPlanning), (std::vector<int>{3, 2, 4}));
    EXPECT_TRUE(WindowsInSet(WindowSet::None).empty());
    EXPECT_EQ(WindowsBeside(1), (std::vector<int>{4, 2}));
    EXPECT_TRUE(WindowsBeside(0).empty());
    EXPECT_EQ(WindowsFittingNew(), std::vector<int>{3});
    {
        // An empty scope hides the window rows as well as the handlers, and they are back once it
        // ends.
        CommandScope empty(true);
        EXPECT_EQ(FindWindowRow(1), nullptr);
    }
    EXPECT_NE(FindWindowRow(3), nullptr);
}

}  // namespace
