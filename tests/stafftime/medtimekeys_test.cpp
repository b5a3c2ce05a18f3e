/*
 * Checks how one key record and the docked flag map to a step of the staff-hours window, without
 * opening a window. The first test feeds a table of key messages to MedTimeTast and compares the
 * whole answer: whether the key applies, what it moves or does, and by how much. The second passes
 * the entries of the shortcut list through the same function, so the list and the key handling
 * cannot drift apart.
 */
#include <gtest/gtest.h>

#include "kit/grid.h"
#include "stafftime/medtimekeys.h"

namespace {

// Every key of the staff-hours window in both of its states, floating (with the group
// selector) and docked.
TEST(MedTimeKeys, KeyAndStateGiveTheWindowsStep)
{
    using G = MedTimeGoer;
    constexpr unsigned kDown = kWmKeyDown, kUp = kWmKeyUp, kChar = kWmSysChar;
    // The fields up to docked are input, the rest the expected answer. trin is -1 or 1 for object,
    // month and line steps and 0 otherwise; a key that does not apply expects Intet and 0.
    struct Case {
        unsigned msg;
        int key;
        bool ctrl, alt, docked;
        bool gaelder;
        G goer;
        int trin;
    };
    // Modifiers decide between rows with the same key: floating, Left alone expects Maaned with
    // -1, Left with Ctrl expects Gruppe with 0. Ctrl+F4 still expects Luk, so closing must win
    // over the group rule.
    const Case cases[] = {
        {kDown, kVkPageUp, false, false, false, true, G::Objekt, -1},
        {kDown, kVkPageDown, false, false, true, true, G::Objekt, 1},
        {kDown, kVkLeft, false, false, false, true, G::Maaned, -1},
        {kDown, kVkRight, false, false, true, true, G::Maaned, 1},
        {kDown, kVkRight, true, true, false, true, G::Maaned, 1},   // Ctrl+Alt is no Ctrl key
        {kDown, kVkUp, false, false, false, true, G::Linie, -1},
        {kDown, kVkDown, false, false, false, true, G::Linie, 1},
        {kDown, kVkEscape, false, false, true, true, G::Luk, 0},
        {kDown, kVkF4, true, false, false, true, G::Luk, 0},
        {kDown, kVkF4, true, false, true, true, G::Luk, 0},
        {kDown, kVkF4, false, false, false, false, G::Intet, 0},
        {kDown, 'A', true, false, false, true, G::Gruppe, 0},
        {kDown, '4', true, false, false, true, G::Gruppe, 0},
        {kDown, kVkLeft, true, false, false, true, G::Gruppe, 0},   // any Ctrl key is a group key
        {kDown, 'A', true, false, true, false, G::Intet, 0},        // docked: no group selector
        {kDown, kVkApps, false, false, false, true, G::Genveje, 0},
        {kDown, '0', false, false, false, true, G::Layout, 0},
        {kDown, '3', false, false, true, true, G::Layout, 0},
        {kDown, 'Q', false, false, false, false, G::Intet, 0},
        {kDown, kVkReturn, false, false, false, false, G::Intet, 0},
        {kUp, kVkControl, false, false, false, true, G::GruppeSlip, 0},
        {kUp, kVkControl, false, false, true, false, G::Intet, 0},
        {kUp, kVkUp, false, false, false, false, G::Intet, 0},
        {kChar, '-', false, true, false, true, G::Systemmenu, 0},
        {kChar, 'x', false, true, false, false, G::Intet, 0},
    };
    for (const Case& c : cases) {
        KeyRec k{};
        k.Message = int(c.msg);
        k.Key = c.key;
        // A held modifier is stored as -1, not 1.
        k.Ctrl = c.ctrl ? -1 : 0;
        k.Alt = c.alt ? -1 : 0;
        const MedTimeTastSvar svar = MedTimeTast(k, c.docked);
        SCOPED_TRACE(::testing::Message() << "msg " << c.msg << " key " << c.key << " ctrl " << c.ctrl << " alt "
                                          << c.alt << " docked " << c.docked);
        EXPECT_EQ(svar.Gaelder, c.gaelder);
        EXPECT_EQ(svar.Goer, c.goer);
        EXPECT_EQ(svar.Trin, c.trin);
    }
}

// The shortcut list offers only keys that apply in a floating window.
TEST(MedTimeKeys, EveryShortcutEntryApplies)
{
    const ShortCutTab* tab = MedTimeGenveje();
    // The fixed count keeps the loop from passing on an empty list; a changed list needs a new
    // number here.
    ASSERT_EQ(ShortCutCount(tab), 6);
    for (int i = 0; i < ShortCutCount(tab); ++i) {
        const MedTimeTastSvar svar = MedTimeTast(tab->Tast[i], false);
        EXPECT_TRUE(svar.Gaelder) << tab->Tast[i].TastTekst;
        EXPECT_NE(svar.Goer, MedTimeGoer::Intet) << tab->Tast[i].TastTekst;
    }
}

}  // namespace
