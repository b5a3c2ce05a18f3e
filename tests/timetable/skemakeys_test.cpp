// The schedule window's keys without a window: which command a key reaches, which key applies,
// how the shown days and slots move, Esc's order, the messages the second stage sends, the
// auto-schedule mode and the windows' shortcut lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "kit/services.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "shell/settings.h"
#include "store/avs.h"
#include "store/events.h"
#include "store/period.h"
#include "support/recorder.h"
#include "timetable/skemakeys.h"
#include "timetable/skemalister.h"
#include "timetable/skemavindue.h"
#include "timetable/skemavindue_fixture.h"
#include "timetable/statusfilter.h"

namespace {

// Windows virtual-key code of the Delete key. It goes through Tast and Ctrl like the kVk codes.
constexpr int kDel = 0x2E;

// Builds the key record that both key stages take. Held modifiers are -1 and released ones 0. Alt
// also changes the message from kWmKeyDown to kWmSysKeyDown, as Windows reports a key pressed
// together with Alt, so a test needs no other step to make an Alt key look real.
KeyRec Tast(int key, bool shift = false, bool ctrl = false, bool alt = false, int param = 0)
{
    return KeyRec{shift ? -1 : 0, ctrl ? -1 : 0, alt ? -1 : 0, int(alt ? kWmSysKeyDown : kWmKeyDown), key, param,
                  nullptr, nullptr};
}
KeyRec Ctrl(int key) { return Tast(key, false, true); }

// One broadcast as the hook in the fixture saw it. selvMed is true when no window was excepted,
// meaning that the sending window receives the message too. The lparam is not kept.
struct Udsendt {
    unsigned msg;
    uintptr_t wparam;
    bool selvMed;
};
// Filled by the LayoutBroadcast hook and emptied in SetUp. Tests that press several keys clear it
// themselves before the press they want to look at.
std::vector<Udsendt> gUdsendt;
std::vector<std::string> gKald;   // the commands the key services were called for

// Made-up handles that are compared and not used as real windows. They differ from one another so
// that Til can tell the window itself, its title bar and its host apart as receivers.
UiWnd const kVindue = reinterpret_cast<UiWnd>(0x5150);
UiWnd const kTitel = reinterpret_cast<UiWnd>(0x5151);
UiWnd const kVaert = reinterpret_cast<UiWnd>(0x5152);

// Fixture for the key tests. What a key does can be read in two places: messages to a single
// window and message boxes are in rec_, broadcasts are in gUdsendt. A test that expects silence
// has to look at the one where the message would have landed.
class SkemaTastTest : public SkemaVindueTest {
protected:
    StatusFilterScope filter_;
    void SetUp() override
    {
        SkemaVindueTest::SetUp();
        SetTidsModes({1, 8, 3, 3, 1, 5}, {1, 1, 1, 3, 1, 5}, {97, 192, 121, 3, 1, 5});
        gAktuelUgeKolonne = 10;
        gUdsendt.clear();
        gKald.clear();
        ske.hwnd = kVindue;
        ske.Ens.hwndTitle = static_cast<KitWnd>(kTitel);
        ske.Ens.hwndHost = static_cast<KitWnd>(kVaert);
        ske.Layout = 'V';
    }
    // Three activities in week 10 in the all-objects window, the axes assigned.
    void Lister()
    {
        // The row "x" is made first but is not one of the three activities listed. The Ctrl+U test
        // makes the same rows and gets just the other three from Objekter().
        Akti("x");
        Akti("1a");
        const uint32_t b = Akti("2b");
        Akti("3c");
        // The current record is chosen before the object table is built, and the axes are assigned
        // last, when both tables exist. The Ctrl+U test, which does not use this helper, keeps the
        // same order.
        ske.Ens.pTabData->AktuelRec = b;
        ByggUgeTab(0, &ske);
        ByggObjTab(&ske, ColumnToWeek(10));
        SaetSkemaAkser(&ske);
    }
    // Picks out the messages of one kind that went to one window, in the order they were recorded.
    // Without the window test, a message sent to the wrong receiver would still be counted.
    std::vector<RecordedMsg> Til(UiWnd w, unsigned msg) const
    {
        std::vector<RecordedMsg> ud;
        for (const RecordedMsg& m : rec_.MessagesOf(msg))
            if (m.wnd == w) ud.push_back(m);
        return ud;
    }
    // Reduces the broadcasts to their message numbers, so that a test can compare the whole
    // sequence at once, including its order and the absence of extra messages.
    std::vector<unsigned> Udsendelser() const
    {
        std::vector<unsigned> v;
        for (const Udsendt& u : gUdsendt) v.push_back(u.msg);
        return v;
    }
    // Runs a key through both stages as the window does; the result of the first.
    char Tryk(KeyRec k, int* rebuild = nullptr, int* flag = nullptr)
    {
        // The first stage carries out the key's command and decides whether the second stage runs.
        // Only the answer 1 lets the key through to SkemaKeyDown.
        const char svar = SkemaKeyCommand(kSkemaTastUdfoer, k, &ske);
        int r = 0, f = 0;
        // k is this function's own copy, so changes SkemaKeyDown makes to the record are lost to
        // the caller. A test that must see them, such as the one checking that Ctrl is cleared,
        // calls the two stages itself. When the stage is skipped, rebuild and flag come back as 0.
        if (svar == 1) SkemaKeyDown(&k, &ske, &r, &f);
        if (rebuild) *rebuild = r;
        if (flag) *flag = f;
        return svar;
    }

    UiRecorder rec_;
    // As a member it is installed while the fixture is constructed, before SetUp runs. Broadcasts
    // from the base class's setup are therefore captured too, and the clear in SetUp drops them.
    ServiceScope<KitWindowServices> udsendelse_{[](KitWindowServices& k) {
        // The lambda has no capture, so it writes to the global gUdsendt instead of to a member. A
        // null except is recorded as selvMed.
        k.LayoutBroadcast = [](unsigned msg, uintptr_t wp, intptr_t, UiWnd except) -> intptr_t {
            gUdsendt.push_back({msg, wp, except == nullptr});
            return 0;
        };
    }};
};

// Key services that record which command each key reached and answer `svar`.
template <int svar>
SkemaTastServices Optagende()
{
    // Services not assigned below keep their default value. Because svar is a template parameter,
    // the lambdas can use it without capturing it.
    SkemaTastServices t{};
    t.Skemalaeg = [](SkeStruct*, const KeyRec&, int) -> char {
        gKald.push_back("Skemalaeg");
        return char(svar);
    };
    t.RetBegivenheder = [](SkeStruct*, const KeyRec&, int) {
        gKald.push_back("Ret");
        return svar;
    };
    t.SletBegivenheder = [](SkeStruct*, const KeyRec&, int) {
        gKald.push_back("SletBeg");
        return svar;
    };
    t.SletBrik = [](SkeStruct*, const KeyRec&, int) {
        gKald.push_back("SletBrik");
        return svar;
    };
    t.IndsaetCheck = [](SkeStruct*, const KeyRec&, int) {
        gKald.push_back("IndsaetCheck");
        return svar;
    };
    t.Husk = [](SkeStruct*, const KeyRec&, int) {
        gKald.push_back("Husk");
        return svar;
    };
    t.Opmaerk1 = [](SkeStruct*, int) {
        gKald.push_back("Opmaerk1");
        // This service answers with a bool, so every svar other than 0 becomes true here.
        return svar != 0;
    };
    return t;
}

// Asks with kSkemaTastSpoerg, which shows that a mere query also goes through the command's
// service. The service itself must therefore tell asking from doing.
TEST_F(SkemaTastTest, EachKeyReachesItsCommand)
{
    Lister();
    ServiceScope<SkemaTastServices> scope(Optagende<1>());
    struct Case {
        KeyRec k;
        const char* kommando;
    };
    // The Y rows show how modifiers are weighed: Shift+Y goes to Skemalaeg, Ctrl+Y to Ret, and
    // with both held Ctrl decides, so it is Ret again. Both plus keys, the numeric one and the one
    // on the main keyboard, lead to Husk.
    const Case cases[] = {
        {Tast(kVkReturn), "Skemalaeg"},      {Ctrl('D'), "Skemalaeg"},     {Ctrl('F'), "Skemalaeg"},
        {Ctrl('M'), "Skemalaeg"},            {Ctrl('P'), "Skemalaeg"},     {Ctrl('T'), "Skemalaeg"},
        {Ctrl('X'), "Skemalaeg"},            {Tast('Y', true), "Skemalaeg"}, {Ctrl('Y'), "Ret"},
        {Tast('Y', true, true), "Ret"},      {Ctrl('R'), "Ret"},           {Ctrl('S'), "SletBeg"},
        {Tast(kDel), "SletBrik"},            {Tast(kVkInsert), "IndsaetCheck"}, {Ctrl('V'), "IndsaetCheck"},
        {Tast(kVkAdd), "Husk"},              {Tast(kVkOemPlus), "Husk"},   {Tast(kVkSpace), "Opmaerk1"},
    };
    for (const Case& c : cases) {
        gKald.clear();
        EXPECT_EQ(SkemaKeyCommand(kSkemaTastSpoerg, c.k, &ske), 1) << c.kommando << " " << c.k.Key;
        // Exactly one call is required, so a key that also reached a second command fails here.
        // Stopping the test also protects the access to gKald[0] below.
        ASSERT_EQ(gKald.size(), 1u) << c.k.Key;
        EXPECT_EQ(gKald[0], c.kommando) << c.k.Key;
    }
}

TEST_F(SkemaTastTest, CommandsNotThereDoNotApplyButPassTheKeyOn)
{
    Lister();
    // An empty set of services stands for commands that are not there. A query then answers 0, so
    // the shortcut counts as not applicable, while carrying out answers 1 and hands the key to the
    // second stage. The tests of the second stage build on that 1.
    ServiceScope<SkemaTastServices> scope(SkemaTastServices{});
    for (int key : {int('R'), int('S'), kDel, int(kVkInsert), int('V'), int(kVkAdd), int(kVkReturn)}) {
        EXPECT_EQ(SkemaKeyCommand(kSkemaTastSpoerg, Ctrl(key), &ske), 0) << key;
        EXPECT_EQ(SkemaKeyCommand(kSkemaTastUdfoer, Ctrl(key), &ske), 1) << key;
    }
}

TEST_F(SkemaTastTest, CtrlEndAndHomeMoveTheShownDaysWhileThereIsRoom)
{
    Lister();
    struct Case {
        uint8_t foerste, sidste;
        int key;
        bool ctrl;
        int svar;
        uint8_t nyFoerste, nySidste;
    };
    // The shown days move as a block within 1 to 7. End turns 1-5 into 2-6, but 3-7 already
    // touches day 7 and is refused with 0 and no change. Home turns 2-6 into 1-5 and is refused
    // from 1-5. Without Ctrl, End does not move the days.
    const Case cases[] = {
        {1, 5, int(kVkEnd), true, 1, 2, 6},   {3, 7, int(kVkEnd), true, 0, 3, 7},
        {2, 6, int(kVkHome), true, 1, 1, 5}, {1, 5, int(kVkHome), true, 0, 1, 5},
        {1, 5, int(kVkEnd), false, 0, 1, 5},
    };
    for (const Case& c : cases) {
        for (int m = 0; m < 3; ++m) {
            // The position of the letter in "LDT" is the mode's index in TidsModeInterval, so
            // TidsMode and ModeIndex must be set together. The day keys are expected to behave
            // alike in the three modes.
            ske.TidsMode = "LDT"[m];
            ske.ModeIndex = uint8_t(m);
            TidsModeInterval[m].FoersteUgedag = c.foerste;
            TidsModeInterval[m].SidsteUgedag = c.sidste;
            const KeyRec k = Tast(c.key, false, c.ctrl);
            EXPECT_EQ(SkemaKeyCommand(kSkemaTastSpoerg, k, &ske), c.svar) << c.key << " " << ske.TidsMode;
            EXPECT_EQ(TidsModeInterval[m].FoersteUgedag, c.foerste);   // a query moves nothing
            int rebuild = 0, flag = 0;
            EXPECT_EQ(Tryk(k, &rebuild, &flag), c.svar);
            EXPECT_EQ(TidsModeInterval[m].FoersteUgedag, c.nyFoerste) << c.key << " " << ske.TidsMode;
            EXPECT_EQ(TidsModeInterval[m].SidsteUgedag, c.nySidste);
            if (c.svar) {
                EXPECT_EQ(rebuild, 1);
                // Tested as a mask, so other bits may be set as well, unlike the tests that
                // compare flag with an exact value.
                EXPECT_EQ(flag & kSkemaTegnAlt, kSkemaTegnAlt);
                // The slot axis must already match the moved interval when the key has been
                // handled, not just after a later rebuild.
                EXPECT_EQ(ske.SlotAkse.count, SkemaSynligeUnits(ske.TidsMode));
            }
        }
    }
}

TEST_F(SkemaTastTest, CtrlPageKeysMoveTheVisibleSlots)
{
    Lister();
    struct Case {
        char mode;
        int foerste, sidste;
        int key;
        int svar;
        int nyFoerste, nySidste;
    };
    // Lesson mode moves by 1 and time mode by 3, and the last step is shortened at the edge so
    // that the number of shown slots stays the same. From 190-286 a full step would give 289, past
    // 288, so both ends move by 2 to 192-288. From 3-98 upwards the first slot would become 0, so
    // both ends move by 2 to 1-96. A range already at the edge is refused with 0, and so is day
    // mode with its single slot.
    const Case cases[] = {
        {'L', 1, 8, int(kVkPageDown), 1, 2, 9},       {'L', 2, 9, int(kVkPageUp), 1, 1, 8},
        {'L', 1, 8, int(kVkPageUp), 0, 1, 8},         {'L', 41, 48, int(kVkPageDown), 0, 41, 48},
        {'T', 97, 192, int(kVkPageDown), 1, 100, 195}, {'T', 190, 286, int(kVkPageDown), 1, 192, 288},
        {'T', 192, 285, int(kVkPageDown), 1, 195, 288}, {'T', 193, 288, int(kVkPageDown), 0, 193, 288},
        {'T', 97, 192, int(kVkPageUp), 1, 94, 189},   {'T', 4, 99, int(kVkPageUp), 1, 1, 96},
        {'T', 3, 98, int(kVkPageUp), 1, 1, 96},       {'T', 2, 97, int(kVkPageUp), 1, 1, 96},
        {'T', 1, 96, int(kVkPageUp), 0, 1, 96},       {'D', 1, 1, int(kVkPageDown), 0, 1, 1},
    };
    for (const Case& c : cases) {
        const int m = TidsModeIndex(c.mode);
        ske.TidsMode = c.mode;
        ske.ModeIndex = uint8_t(m);
        TidsModeInterval[m].FoersteSlot = c.foerste;
        TidsModeInterval[m].SidsteSlot = c.sidste;
        // The current slot starts on the first shown one, so a move down leaves it behind: with
        // 97-192 moved to 100-195, slot 97 is no longer shown.
        TidsModeInterval[m].AktuelSlot = c.foerste;
        const KeyRec k = Ctrl(c.key);
        const std::string navn = c.mode + std::to_string(c.foerste) + "-" + std::to_string(c.sidste) + " " +
                                 std::to_string(c.key);
        EXPECT_EQ(SkemaKeyCommand(kSkemaTastSpoerg, k, &ske), c.svar) << navn;
        EXPECT_EQ(Tryk(k), c.svar) << navn;
        EXPECT_EQ(TidsModeInterval[m].FoersteSlot, c.nyFoerste) << navn;
        EXPECT_EQ(TidsModeInterval[m].SidsteSlot, c.nySidste) << navn;
        // The key has to pull the current slot along into the new range, otherwise the cursor
        // would stand on a slot that is not shown.
        EXPECT_GE(TidsModeInterval[m].AktuelSlot, TidsModeInterval[m].FoersteSlot);
        EXPECT_LE(TidsModeInterval[m].AktuelSlot, TidsModeInterval[m].SidsteSlot);
    }
}

TEST_F(SkemaTastTest, ShiftArrowTheStartCheckRefusesMovesNothingAndLeavesNoAnchor)
{
    Lister();
    ServiceScope<SkemaTastServices> scope([](SkemaTastServices& t) {
        // This service is asked before a Shift+arrow selection starts. Answering false here
        // refuses the start.
        t.Opmaerk = [](SkeStruct*, UiWnd, int) { return false; };
    });
    // Both anchors begin with a value other than 0, so that the zeros expected below prove they
    // were cleared and not just left untouched.
    ske.TraekAnker[0] = ske.TraekAnker[1] = 2;
    // With visible equal to count both axes are wholly in view, so the arrow can move one cell
    // without scrolling.
    ske.Ens.StyrX->visible = ske.Ens.StyrX->count;
    ske.Ens.StyrY->visible = ske.Ens.StyrY->count;
    const uint32_t x = ske.Ens.StyrX->current, y = ske.Ens.StyrY->current;
    for (int key : {int(kVkRight), int(kVkDown)}) {
        // The answer 0 keeps the key from the second stage, so the cursor cannot move even though
        // the anchor has been dropped.
        EXPECT_EQ(Tryk(Tast(key, true)), 0) << key;
        EXPECT_EQ(ske.Ens.StyrX->current, x);
        EXPECT_EQ(ske.Ens.StyrY->current, y);
        EXPECT_EQ(ske.TraekAnker[0], 0);
        EXPECT_EQ(ske.TraekAnker[1], 0);
    }
    // Without Shift the arrow moves and the anchor goes.
    ske.TraekAnker[0] = 2;
    int flag = 0;
    EXPECT_EQ(Tryk(Tast(kVkRight), nullptr, &flag), 1);
    EXPECT_EQ(ske.Ens.StyrX->current, x + 1);
    EXPECT_EQ(ske.TraekAnker[0], 0);
    // An exact comparison: moving one column asks for the columns to be redrawn and nothing more.
    EXPECT_EQ(flag, kSkemaTegnKolonner);
}

// Esc: scripted answers of the mark-up's undo (grids, then the list marks alone).
std::vector<bool> gToggle, gListeToggle;
// Hands out the scripted answers one at a time, from the front. An empty list answers false,
// meaning that nothing was undone, so a case may leave out answers it does not depend on.
bool Naeste(std::vector<bool>& v)
{
    if (v.empty()) return false;
    const bool b = v.front();
    v.erase(v.begin());
    return b;
}

TEST_F(SkemaTastTest, EscDoesTheFirstStepThatChangesSomething)
{
    Lister();
    ServiceScope<SkemaTastServices> scope([](SkemaTastServices& t) {
        // Only mode 1 takes an answer from the script. A call with another mode gets false and
        // leaves the script untouched, so it cannot shift the answers meant for Esc.
        t.ToggleMarks = [](SkeStruct*, int mode) { return mode == 1 && Naeste(gToggle); };
        t.ToggleListMarks = [](SkeStruct*, int mode) { return mode == 1 && Naeste(gListeToggle); };
    });
    struct Case {
        const char* navn;
        // Tilstand is 'V' for viewing, while 'R' and 'S' are states Esc can leave for 'V'. Pane
        // 'B' is the event editor's pane and 'N' a window that is not in it.
        char tilstand, pane;
        std::vector<bool> toggle, listeToggle;
        uint8_t lag;
        bool filter;
        // expected
        char nyTilstand;
        uint8_t nyLag;
        bool filterEfter;
        int rebuild;
        size_t marksChanged;   // messages 1126 to the host
    };
    // One Esc does one step. When viewing, the order is the stroke, the layered view, then the
    // status filter: with lag 1 and the filter on, the first Esc gives lag 0 and keeps the filter,
    // and the next one ends it. In 'R' and 'S' the order is the marks, the list marks, then back
    // to 'V', with layers and filter left as they were. In pane 'B' none of the later steps is
    // taken, so the state and the filter stay.
    const Case cases[] = {
        {"view: stroke undone first", 'V', 'N', {true}, {}, 1, true, 'V', 1, true, 0, 0},
        {"view: then the layered view", 'V', 'N', {false}, {}, 1, true, 'V', 0, true, 1, 0},
        {"view: then the status filter", 'V', 'N', {false}, {}, 0, true, 'V', 0, false, 0, 0},
        {"view: nothing left", 'V', 'N', {false}, {}, 0, false, 'V', 0, false, 0, 0},
        {"R: marks removed", 'R', 'N', {true}, {}, 1, false, 'R', 1, false, 0, 0},
        {"R: flagged list marks removed", 'R', 'N', {false}, {true}, 0, false, 'R', 0, false, 0, 0},
        {"R: nothing left, back to view", 'R', 'N', {false}, {false}, 1, false, 'V', 1, false, 1, 0},
        {"S: nothing left, back to view", 'S', 'N', {false}, {false}, 0, true, 'V', 0, true, 1, 0},
        {"pane S: stays", 'S', 'B', {false}, {false}, 0, false, 'S', 0, false, 0, 0},
        {"pane R: the host told", 'R', 'B', {true}, {}, 0, false, 'R', 0, false, 0, 1},
        {"pane view: the host told", 'V', 'B', {true}, {}, 0, false, 'V', 0, false, 0, 1},
        {"pane view: no status filter", 'V', 'B', {false}, {}, 0, true, 'V', 0, true, 0, 0},
    };
    for (const Case& c : cases) {
        rec_.Clear();
        ske.Tilstand = c.tilstand;
        ske.PaneMode = c.pane;
        ske.VisFlereLag = c.lag;
        // Set anew for each case, since Esc must drop the anchor whichever step it takes, even
        // when nothing is left to undo.
        ske.TraekAnker[0] = 3;
        gBegStatusFilter = c.filter ? 2 : 0;
        gToggle = c.toggle;
        gListeToggle = c.listeToggle;
        int rebuild = 0, flag = 0;
        // Esc answers 1 and asks for a full redraw in all these cases, also when it found nothing
        // to change. Whether something happened shows in the state, not in the answer.
        EXPECT_EQ(Tryk(Tast(kVkEscape), &rebuild, &flag), 1) << c.navn;
        EXPECT_EQ(ske.Tilstand, c.nyTilstand) << c.navn;
        EXPECT_EQ(ske.VisFlereLag, c.nyLag) << c.navn;
        EXPECT_EQ(BegFilterTaendt(), c.filterEfter) << c.navn;
        EXPECT_EQ(rebuild, c.rebuild) << c.navn;
        EXPECT_EQ(flag, kSkemaTegnAlt) << c.navn;
        EXPECT_EQ(ske.TraekAnker[0], 0) << c.navn;
        EXPECT_EQ(Til(kVaert, UM_MARKS_CHANGED).size(), c.marksChanged) << c.navn;
    }
}

TEST_F(SkemaTastTest, EscEndingTheStatusFilterTakesBackTheSavedGroups)
{
    Lister();
    ServiceScope<SkemaTastServices> scope(SkemaTastServices{});
    // The saved mask holds the single bit 4. It comes back as a mask in GruppeMaske, but the
    // broadcast carries the group's number: 1u << 4 leads to wparam 4, not 16.
    gGemtGruppeMaske = 1u << 4;
    gBegStatusFilter = 2;
    ske.Hosted = 0;
    Tryk(Tast(kVkEscape));
    EXPECT_EQ(ske.GruppeMaske, 1u << 4);
    // The order counts: the rebuild goes out before the group selection. The assertion also makes
    // sure there is a second entry to read below.
    ASSERT_EQ(Udsendelser(), (std::vector<unsigned>{UM_DATA_REBUILD, UM_GROUP_SELECT}));
    EXPECT_EQ(gUdsendt[1].wparam, 4u);
    EXPECT_TRUE(gUdsendt[1].selvMed);

    // A hosted window only repaints.
    gUdsendt.clear();
    gBegStatusFilter = 2;
    ske.Hosted = 1;
    // A mask unlike the saved one, so that taking the saved groups back in a hosted window would
    // be noticed.
    ske.GruppeMaske = 0x7fffffff;
    Tryk(Tast(kVkEscape));
    EXPECT_EQ(ske.GruppeMaske, 0x7fffffffu);
    EXPECT_EQ(Udsendelser(), (std::vector<unsigned>{UM_DATA_REBUILD}));
}

TEST_F(SkemaTastTest, SecondStageSendsItsMessages)
{
    Lister();
    // Static so that the lambda without captures can reach it. It keeps its contents between runs
    // in the same process, hence the clear.
    static std::vector<std::string> simuleret;
    simuleret.clear();
    ServiceScope<SkemaTastServices> scope([](SkemaTastServices& t) {
        // Drops the other services, so the first stage has no command for Delete or Insert and
        // answers 1, which brings the key to the second stage under test.
        t = SkemaTastServices{};
        t.SimulerTast = [](int vk, bool shift, bool ctrl, bool alt) {
            simuleret.push_back(std::to_string(vk) + (shift ? "S" : "") + (ctrl ? "C" : "") + (alt ? "A" : ""));
        };
    });
    const UiWnd hoved = UiRecorder::Handle(UiTarget::Main);
    struct Case {
        const char* navn;
        KeyRec k;
        char layout;
        unsigned skridt;        // UM_KEY_SCROLL's wparam to the window, 0 none
        bool dataChanged;       // UM_DATA_CHANGED to the main window
        std::vector<unsigned> udsendt;
    };
    // 39 and 40 are the Windows codes for the Right and Down arrows: after Delete or a paste the
    // cursor goes to the next cell, to the right in a dot schedule and down in a week list. Delete
    // also reports changed data, whereas Insert and Ctrl+V just step. Insert with Ctrl or Alt is
    // the reverse: it reports changed data but does not step.
    const Case cases[] = {
        {"Delete in a dot schedule", Tast(kDel), 'V', 39, true, {UM_DATA_REBUILD}},
        {"Delete in a week list", Tast(kDel), 'L', 40, true, {UM_DATA_REBUILD}},
        {"Ctrl+Delete", Ctrl(kDel), 'L', 40, true, {UM_DATA_REBUILD}},
        {"Insert", Tast(kVkInsert), 'V', 39, false, {}},
        {"Ctrl+V", Ctrl('V'), 'L', 40, false, {}},
        {"plain V", Tast('V'), 'L', 0, false, {}},
        {"Ctrl+Insert", Ctrl(kVkInsert), 'L', 0, true, {UM_DATA_REBUILD}},
        {"Alt+Insert", Tast(kVkInsert, false, false, true), 'L', 0, true, {UM_DATA_REBUILD}},
        {"Ctrl+Z", Ctrl('Z'), 'L', 0, false, {UM_REPAINT_STATE}},
        {"plain Z", Tast('Z'), 'L', 0, false, {}},
    };
    for (const Case& c : cases) {
        rec_.Clear();
        gUdsendt.clear();
        ske.Layout = c.layout;
        // The stages are called directly on this copy instead of through Tryk, because the check
        // of k.Ctrl below needs the record as the second stage left it.
        KeyRec k = c.k;
        EXPECT_EQ(SkemaKeyCommand(kSkemaTastUdfoer, k, &ske), 1) << c.navn;
        int rebuild = 0, flag = 0;
        SkemaKeyDown(&k, &ske, &rebuild, &flag);
        const auto skridt = Til(kVindue, UM_KEY_SCROLL);
        if (c.skridt) {
            ASSERT_EQ(skridt.size(), 1u) << c.navn;
            EXPECT_EQ(skridt[0].wparam, c.skridt) << c.navn;
            EXPECT_EQ(k.Ctrl, 0) << c.navn;   // the step to the next cell goes without Ctrl
        } else {
            EXPECT_TRUE(skridt.empty()) << c.navn;
        }
        EXPECT_EQ(Til(hoved, UM_DATA_CHANGED).size(), c.dataChanged ? 1u : 0u) << c.navn;
        EXPECT_EQ(Udsendelser(), c.udsendt) << c.navn;
        for (const Udsendt& u : gUdsendt)
            if (u.msg == UM_REPAINT_STATE) {
                // The window where Ctrl+Z was pressed must repaint as well, so it may not be
                // excepted from the broadcast.
                EXPECT_TRUE(u.selvMed);
            }
    }

    // Ctrl+Z toggles the display of bricks teachers changed.
    gVisBytFlyt = 0;
    // The table above has already toggled the value once with its Ctrl+Z case, which is why it is
    // set to 0 before these two presses.
    Tryk(Ctrl('Z'));
    EXPECT_EQ(gVisBytFlyt, 1);
    Tryk(Ctrl('Z'));
    EXPECT_EQ(gVisBytFlyt, 0);

    // F2 and F4 go to the main window with their modifiers.
    Tryk(Tast(kVkF2, true));
    Tryk(Tast(kVkF4));
    // The whole list is compared, so it also proves that none of the keys pressed earlier in the
    // test was passed on this way. Shift+F2 becomes "113S" and plain F4 becomes "115".
    EXPECT_EQ(simuleret, (std::vector<std::string>{std::to_string(kVkF2) + "S", std::to_string(kVkF4)}));
}

TEST_F(SkemaTastTest, DeleteWithOneCandidateLeftSendsEscInstead)
{
    Lister();
    ServiceScope<SkemaTastServices> scope(SkemaTastServices{});
    // Three posts, of which just the middle one is given a mark. In this situation Delete must not
    // run its usual course: the window gets an Esc key press, and neither the step to the next
    // cell nor a broadcast follows.
    ske.lkSkeVisListe.poster.assign(3, SkeVisPost{});
    ske.lkSkeVisListe.poster[1].mark = 27;
    Tryk(Tast(kDel));
    const auto esc = Til(kVindue, kWmKeyDown);
    ASSERT_EQ(esc.size(), 1u);
    EXPECT_EQ(esc[0].wparam, uintptr_t(kVkEscape));
    EXPECT_TRUE(Til(kVindue, UM_KEY_SCROLL).empty());
    EXPECT_TRUE(gUdsendt.empty());
}

TEST_F(SkemaTastTest, CtrlIStepsTheBellSystemUnlessTheWindowHoldsItsOwn)
{
    Lister();
    struct Case {
        const char* navn;
        char tabel, mode;
        uint8_t alle;
        bool aktiviteter, ctrl;
        int svar;
    };
    // The current event's activities block the key in lesson mode but not in time mode, so the
    // same list gives 0 with 'L' and 1 with 'T'. For an activity window it matters whether it
    // shows all activities: 1 if it does, 0 for a single one.
    const Case cases[] = {
        {"staff, lesson mode", 'M', 'L', 1, false, true, 1},
        {"activities in the event being built", 'M', 'L', 1, true, true, 0},
        {"activities in time mode", 'M', 'T', 1, true, true, 1},
        {"one activity", 'K', 'L', 0, false, true, 0},
        {"all activities", 'K', 'L', 1, false, true, 1},
        {"without Ctrl", 'M', 'L', 1, false, false, 0},
    };
    for (const Case& c : cases) {
        rec_.Clear();
        ske.Ens.TabType = c.tabel;
        ske.TidsMode = c.mode;
        ske.AlleObjekter = c.alle;
        // AktuelAVS is shared by the cases, so it is emptied each time. Otherwise the activity
        // added in one case would still block the key in a later one.
        FreeAVS(&AktuelAVS);
        if (c.aktiviteter) AVSAdd('K', 2, &AktuelAVS, 0, -1);
        const KeyRec k = Tast('I', false, c.ctrl);
        EXPECT_EQ(SkemaKeyCommand(kSkemaTastSpoerg, k, &ske), c.svar) << c.navn;
        // The query must give its answer without sending anything. The messages checked below come
        // from the second call.
        EXPECT_TRUE(rec_.Messages().empty()) << c.navn;
        // Here the first stage does the work itself: the messages are expected without
        // SkemaKeyDown being called.
        EXPECT_EQ(SkemaKeyCommand(kSkemaTastUdfoer, k, &ske), c.svar) << c.navn;
        const auto ring = Til(kTitel, UM_TB_NEXT_RING);
        EXPECT_EQ(ring.size(), size_t(c.svar)) << c.navn;
        if (!ring.empty()) {
            // The wparam is the current week column, which SetUp set to 10.
            EXPECT_EQ(ring[0].wparam, 10u);
        }
        EXPECT_EQ(Til(kVindue, UM_RING_CLOSED).size(), size_t(c.svar)) << c.navn;
    }
}

TEST_F(SkemaTastTest, CtrlLSwitchesTheLayeredViewWhenACellHoldsLayers)
{
    Lister();
    struct Case {
        uint8_t lag;
        int lagMaks;
        char tilstand;
        uint8_t nyLag;
        int svar;
    };
    // With LagMaks 2 the view switches on and off. With LagMaks 1 no cell has a second layer: the
    // key still answers 1 and rebuilds, but the view stays off. In state 'R' the key does not
    // apply, and nothing is rebuilt.
    const Case cases[] = {{0, 2, 'V', 1, 1}, {1, 2, 'V', 0, 1}, {0, 1, 'V', 0, 1}, {0, 2, 'R', 0, 0}};
    for (const Case& c : cases) {
        ske.VisFlereLag = c.lag;
        ske.LagMaks = c.lagMaks;
        ske.Tilstand = c.tilstand;
        int rebuild = 0;
        EXPECT_EQ(Tryk(Ctrl('L'), &rebuild), c.svar);
        EXPECT_EQ(ske.VisFlereLag, c.nyLag);
        // The expected answer doubles as the expected rebuild, since the two go together in each
        // case.
        EXPECT_EQ(rebuild, c.svar);
    }
}

TEST_F(SkemaTastTest, CtrlOShowsTheAutomaticTimetablersWeek)
{
    Lister();
    const UiWnd hoved = UiRecorder::Handle(UiTarget::Main);
    // Nothing was sent and no week holds proposals.
    ske.VinduesId = IDM_AKTI_PRIK_UGE;
    Tryk(Ctrl('O'));
    // With no week to show, the user gets a message box and the window stays in its ordinary mode.
    ASSERT_EQ(rec_.Boxes().size(), 1u);
    EXPECT_EQ(rec_.Boxes()[0].caption, "Auto Skema mode");
    EXPECT_EQ(rec_.Boxes()[0].text, "Der er ikke nogen skemabrikker fra zodurodiz at vise!");
    EXPECT_EQ(rec_.Boxes()[0].icon, UiIcon::Info);
    EXPECT_EQ(ske.PaneMode, 'N');

    // The dot schedule of all activities switches itself, and back.
    gZoduRodizUge = ColumnToWeek(12);
    // The caption is set to a known text because the mode appends its suffix to it and must later
    // remove exactly that suffix.
    std::snprintf(ske.Ens.Caption, sizeof ske.Ens.Caption, "%s", "Prikskema alle aktiviteter");
    ske.Tilstand = 'R';
    int rebuild = 0, flag = 0;
    Tryk(Ctrl('O'), &rebuild, &flag);
    // Switching the mode on also moves to the week of the proposals, from column 10 to 12, and
    // changes state 'R' back to 'V'.
    EXPECT_EQ(gAktuelUgeKolonne, 12);
    EXPECT_STREQ(ske.Ens.Caption, "Prikskema alle aktiviteter - [Auto skema mode]");
    EXPECT_EQ(ske.PaneMode, 'A');
    EXPECT_STREQ(ske.Kriterier, "KSMLREB");
    EXPECT_EQ(ske.Tilstand, 'V');
    EXPECT_EQ(rebuild, 1);
    EXPECT_EQ(flag, kSkemaTegnAlt);
    Tryk(Ctrl('O'));
    EXPECT_STREQ(ske.Ens.Caption, "Prikskema alle aktiviteter");
    EXPECT_EQ(ske.PaneMode, 'N');
    // This window could switch itself, so the main window must not have been asked to open another
    // one.
    EXPECT_TRUE(rec_.MessagesOf(UM_SHOW_ZODURODIZ).empty());

    // Any other window asks the main window to open that one.
    ske.VinduesId = IDM_AKTI_UGE;
    Tryk(Ctrl('O'));
    EXPECT_EQ(ske.PaneMode, 'N');
    const auto vis = Til(hoved, UM_SHOW_ZODURODIZ);
    ASSERT_EQ(vis.size(), 1u);
    // Posted and not sent, so the key is finished here before the main window handles the request.
    EXPECT_TRUE(vis[0].posted);

    // The event editor's pane does not take it: it is not offered, and pressed it leaves the
    // pane's state, criteria and week alone, shows no box and asks for no window.
    ske.PaneMode = 'B';
    ske.Tilstand = 'R';
    std::snprintf(ske.Kriterier, sizeof ske.Kriterier, "%s", "KT");
    gAktuelUgeKolonne = 3;
    EXPECT_EQ(SkemaKeyCommand(kSkemaTastSpoerg, Ctrl('O'), &ske), 0);
    rebuild = flag = 0;
    EXPECT_EQ(Tryk(Ctrl('O'), &rebuild, &flag), 0);
    EXPECT_EQ(ske.PaneMode, 'B');
    EXPECT_EQ(ske.Tilstand, 'R');
    EXPECT_STREQ(ske.Kriterier, "KT");
    EXPECT_EQ(gAktuelUgeKolonne, 3);
    EXPECT_EQ(rebuild, 0);
    // rec_ is not cleared in this test, so the one box is from the first press and the one request
    // from the IDM_AKTI_UGE window. A larger number would mean that the pane had added its own.
    EXPECT_EQ(rec_.Boxes().size(), 1u);
    EXPECT_EQ(Til(hoved, UM_SHOW_ZODURODIZ).size(), 1u);
}

TEST_F(SkemaTastTest, TheAutomaticTimetablersWeekIsTheFirstWithAProposal)
{
    Lister();
    EXPECT_EQ(ZoduRodizUge(), 0);
    // The variable holds a week, whereas ZoduRodizUge() returns its column, so week
    // ColumnToWeek(7) comes back as 7. Once it is 0 again, the answer has to be found among the
    // events.
    gZoduRodizUge = ColumnToWeek(7);
    EXPECT_EQ(ZoduRodizUge(), 7);
    gZoduRodizUge = 0;
    // A deleted row with the bit, an event without it, then a locked proposal in column 9, an
    // approved one in 5, and one as the import makes it (0x40 clear) in 2.
    auto tilfoej = [](int kol, uint32_t status) {
        EventSpec e;
        e.kol = kol;
        e.status = status;
        AddEvent(e, {Row{}});
    };
    // Columns 3 and 4 come before most of the proposals added later, so if the deleted row or the
    // event without the bit counted, they would also spoil the expected 9 and 5.
    tilfoej(3, 0x80 | kSyncSlettet);
    tilfoej(4, 0x40);
    EXPECT_EQ(ZoduRodizUge(), 0);
    // The proposals are added in columns 9, 5 and 2, and the answer follows down each time. The
    // lowest column wins, not the event added first.
    tilfoej(9, 0x40 | 0x100);
    EXPECT_EQ(ZoduRodizUge(), 9);
    tilfoej(5, 0x40 | 0x80);
    EXPECT_EQ(ZoduRodizUge(), 5);
    tilfoej(2, 0x80);
    EXPECT_EQ(ZoduRodizUge(), 2);
}

TEST_F(SkemaTastTest, CtrlUShowsTheCourseOfTheCurrentActivityAndBack)
{
    Akti("x");
    const uint32_t a = Akti("1a"), b = Akti("2b"), c = Akti("3c");
    const Tabel t = T("akti");
    SetField(t, a, {"uvfo_id", 7});
    // Activities a and c share course 7 while b is alone in course 8. That gives one current
    // activity with companions and one without.
    SetField(t, c, {"uvfo_id", 7});
    SetField(t, b, {"uvfo_id", 8});
    ske.Ens.pTabData->AktuelRec = a;
    ByggUgeTab(0, &ske);
    ByggObjTab(&ske, ColumnToWeek(10));
    SaetSkemaAkser(&ske);
    ASSERT_EQ(Objekter(), (V{a, b, c}));
    const UiWnd hoved = UiRecorder::Handle(UiTarget::Main);

    // The key applies only where the activity has a course with others.
    EXPECT_EQ(SkemaKeyCommand(kSkemaTastSpoerg, Ctrl('U'), &ske), 1);
    int flag = 0;
    Tryk(Ctrl('U'), nullptr, &flag);
    EXPECT_EQ(ske.ForloebVisning, 1);
    EXPECT_EQ(Objekter(), (V{a, c}));
    EXPECT_EQ(flag, kSkemaTegnAlt);
    auto til = Til(kTitel, UM_GROUP_NAMES_CHANGED);
    ASSERT_EQ(til.size(), 1u);
    // While a course is shown the title gets 0 in place of a group mask. Going back sends the
    // window's real mask again.
    EXPECT_EQ(til[0].wparam, 0u);
    // 85 is the character code of 'U', the key that caused the change.
    EXPECT_EQ(til[0].lparam, 85);
    EXPECT_EQ(Til(hoved, kWmKeyDown).size(), 1u);   // F3: arrange

    // Forgets the messages of the first press, so that the count of one below belongs to the
    // second.
    rec_.Clear();
    Tryk(Ctrl('U'));
    EXPECT_EQ(ske.ForloebVisning, 0);
    EXPECT_EQ(Objekter(), (V{a, b, c}));
    til = Til(kTitel, UM_GROUP_NAMES_CHANGED);
    ASSERT_EQ(til.size(), 1u);
    EXPECT_EQ(til[0].wparam, ske.GruppeMaske);

    // Not in the week list, and not for an activity alone in its course.
    ske.Layout = 'L';
    rec_.Clear();
    Tryk(Ctrl('U'));
    EXPECT_EQ(ske.ForloebVisning, 0);
    ske.Ens.pTabData->AktuelRec = b;
    // b is the second of a, b and c, and the axis counts from 1. The axis position and AktuelRec
    // are changed together so that both point at the same activity.
    ske.ObjektAkse.current = 2;
    EXPECT_EQ(SkemaKeyCommand(kSkemaTastSpoerg, Ctrl('U'), &ske), 0);
}

TEST_F(SkemaTastTest, TheEditorPaneLeavesTheRegistrationKeysToItsEditor)
{
    Lister();
    // The services would answer 1 if they were asked. An answer of 0 with gKald empty therefore
    // shows that the pane stops these keys before any command is reached.
    ServiceScope<SkemaTastServices> scope(Optagende<1>());
    ske.PaneMode = 'B';
    for (KeyRec k : {Tast(kVkReturn), Ctrl('D'), Ctrl('T'), Tast('Y', true)}) {
        EXPECT_EQ(SkemaKeyCommand(kSkemaTastUdfoer, k, &ske), 0) << k.Key;
        EXPECT_TRUE(gKald.empty()) << k.Key;
    }
}

// ---- the shortcut lists ----

std::vector<std::string> Liste(const SkeStruct* s)
{
    std::vector<std::string> v;
    const ShortCutTab* t = SkemaGenveje(s);
    // Key text and description are joined by one space. The double space in expectations such as
    // "<Alt>  + <t>" belongs to the key text itself.
    for (int i = 0; i < ShortCutCount(t); ++i) v.push_back(std::string(t->Tast[i].TastTekst) + " " + t->Tast[i].Tekst);
    return v;
}
// Looks for the whole entry, so texts in the tables below must match character for character. That
// matters most for those expected to be absent, since a misspelt text is absent as well.
bool Har(const std::vector<std::string>& v, const std::string& e)
{
    return std::find(v.begin(), v.end(), e) != v.end();
}

TEST_F(SkemaTastTest, EachWindowListsItsOwnShortcuts)
{
    struct Case {
        char tabel, layout;
        uint8_t alle;
        char pane, mode;
        size_t antal;
        const char* foerste;
        std::vector<std::string> med, uden;
    };
    // PageUp is worded after what the window shows: the previous week when it shows all objects,
    // the previous activity when it shows one. In pane 'B' the list shrinks to six entries
    // whichever table it is, and the space bar's text follows the time mode: 5 minutes for 'T',
    // one day for 'D', one lesson for 'L'.
    const Case cases[] = {
        {'K', 'V', 1, 'N', 'L', 33, "<F2> Stamoplysning.",
         {"<Ctrl> + <o> Skift mellem zodurodiz- og alm. skemamode.", "<Ctrl> + <f> Find fejl begivenhed.",
          "<PageUp> Gå til forrige uge.", "<Alt>  + <t> Skift til tidsmode."},
         {"<Escape> Annuller opmærkning.", "<PageUp> Gå til forrige aktivitet."}},
        {'K', 'L', 0, 'N', 'L', 31, "<F2> Stamoplysning.",
         {"<Escape> Annuller opmærkning.", "<PageUp> Gå til forrige aktivitet.", "<Mellemrum> Opmærk 1 lektion."},
         {"<Ctrl> + <o> Skift mellem zodurodiz- og alm. skemamode.", "<Alt>  + <t> Skift til tidsmode."}},
        {'M', 'V', 1, 'N', 'L', 39, "<F2> Stamoplysning.",
         {"<Shift> + <F2> Medarbejder timeseddel.", "<Ctrl> + <y> Registrerer sygdom.",
          "<Alt>  + <Shift> + <+> Husk aktuel uge for alle medarbejdere."},
         {"<Ctrl> + <e> Vis liste med elever på aktiviteten."}},
        {'L', 'L', 1, 'N', 'L', 30, "<F2> Stamoplysning.",
         {"<Ctrl> + <a> Skift gruppe til 'Alle lokaler'.", "<Ctrl> + <Delete> Slet aktuel lokale fra brikken."},
         {"<Ctrl> + <x> Start skemalægning af særlig skema på medarbejder."}},
        {'K', 'V', 0, 'B', 'T', 6, "<Shift> + <Piltast> Start blok opmærkning.",
         {"<Mellemrum> Opmærk 5 min.", "<Enter> Fortsæt retur ruten."},
         {"<Mellemrum> Opmærk 1 dag.", "<F2> Stamoplysning."}},
        {'M', 'V', 0, 'B', 'D', 6, "<Shift> + <Piltast> Start blok opmærkning.", {"<Mellemrum> Opmærk 1 dag."},
         {"<Mellemrum> Opmærk 5 min."}},
        {'L', 'V', 0, 'B', 'L', 6, "<Mellemrum> Opmærk 1 lektion.", {"<Ctrl> + <F4> Luk vindue."}, {}},
    };
    for (const Case& c : cases) {
        // A fresh structure without tables or axes is enough, because the list is chosen from the
        // five fields set here.
        SkeStruct s;
        s.Ens.TabType = c.tabel;
        s.Layout = c.layout;
        s.AlleObjekter = c.alle;
        s.PaneMode = c.pane;
        s.TidsMode = c.mode;
        const auto v = Liste(&s);
        // A short label for failure messages: the first case reads "KV*NL" and the second "KL1NL",
        // with * for all objects and 1 for a single one.
        const std::string navn = std::string(1, c.tabel) + c.layout + (c.alle ? "*" : "1") + c.pane + c.mode;
        EXPECT_EQ(v.size(), c.antal) << navn;
        ASSERT_FALSE(v.empty()) << navn;
        EXPECT_EQ(v[0], c.foerste) << navn;
        for (const auto& e : c.med) EXPECT_TRUE(Har(v, e)) << navn << ": " << e;
        for (const auto& e : c.uden) EXPECT_FALSE(Har(v, e)) << navn << ": " << e;
    }
    // Every entry is listed by some window, and each entry keeps its key texts.
    EXPECT_EQ(kSkemaGenvejAntal, 68);
    // The table size is fixed at 68 just above, so a new entry means changing that number as well
    // as antal for the windows that list it.
    for (int i = 0; i < kSkemaGenvejAntal; ++i) {
        EXPECT_NE(kSkemaGenveje[i].vinduer, 0) << i;
        EXPECT_NE(std::strlen(kSkemaGenveje[i].tast.TastTekst), 0u) << i;
    }
}

TEST_F(SkemaTastTest, TheShortcutListAsksTheKeysWithoutActing)
{
    Lister();
    ServiceScope<SkemaTastServices> scope(SkemaTastServices{});
    ske.Ens.TabType = 'K';
    ske.Layout = 'V';
    ske.AlleObjekter = 1;
    TidsModeInterval[0].FoersteUgedag = 1;
    TidsModeInterval[0].SidsteUgedag = 7;
    const ShortCutTab* t = SkemaGenveje(&ske);
    // Finds an entry by its key text and asks the first stage about the key record stored in the
    // list itself, which also tests that the record fits the text. -1 means that the window does
    // not list the key, as opposed to 0, listed but not applicable now.
    auto svar = [&](const char* tast) {
        for (int i = 0; i < ShortCutCount(t); ++i)
            if (std::strcmp(t->Tast[i].TastTekst, tast) == 0)
                return int(SkemaKeyCommand(kSkemaTastSpoerg, t->Tast[i], &ske));
        return -1;
    };
    // All seven days shown: neither day key applies.
    EXPECT_EQ(svar("<Ctrl> + <End>"), 0);
    EXPECT_EQ(svar("<Ctrl> + <Home>"), 0);
    // Agrees with the page key test for slots 1 to 8: there are later slots to move to but no
    // earlier ones.
    EXPECT_EQ(svar("<Ctrl> + <PageDown>"), 1);
    EXPECT_EQ(svar("<Ctrl> + <PageUp>"), 0);
    EXPECT_EQ(svar("<Ctrl> + <h>"), 1);
    EXPECT_EQ(svar("<Ctrl> + <l>"), 1);
    TidsModeInterval[0].FoersteUgedag = 2;
    TidsModeInterval[0].SidsteUgedag = 6;
    // Days 2 to 6 leave one free day at either end, so both keys apply: End could go to 3-7 and
    // Home to 1-5.
    EXPECT_EQ(svar("<Ctrl> + <End>"), 1);
    EXPECT_EQ(svar("<Ctrl> + <Home>"), 1);
    // Asking changed nothing and sent nothing.
    EXPECT_EQ(TidsModeInterval[0].FoersteUgedag, 2);
    EXPECT_TRUE(rec_.Messages().empty());
}

}  // namespace
