/*
 * Runs a table of key messages through ValgTast, one fresh KeyRec per row, and compares the step,
 * the key code and the type-ahead flag it returns with the expected values.
 */
#include <gtest/gtest.h>

#include "kit/grid.h"
#include "windows/valgkeys.h"

namespace {

// Every key of a selection window, with and without Ctrl, and the keys it reads when let go.
TEST(ValgKeys, KeyGivesTheWindowsStep)
{
    using G = ValgGoer;
    constexpr unsigned kDown = kWmKeyDown, kUp = kWmKeyUp, kChar = kWmSysChar;
    // The first three fields are the input put into the KeyRec; the last three are the answer
    // expected for it.
    struct Case {
        unsigned msg;
        int key;
        bool ctrl;
        G goer;
        unsigned tast;
        bool typeAhead;
    };
    // The type-ahead flag is expected only for a key-down without Ctrl. The message decides how a
    // number is read: 97 is numpad 1 in a key-down, but in a kWmSysChar row it is the character
    // 'a' and must come back as 97, not as '1'.
    const Case cases[] = {
        {kDown, kVkReturn, false, G::Afslut, unsigned(kVkReturn), true},
        {kDown, kVkEscape, false, G::Afslut, unsigned(kVkEscape), true},
        {kDown, kVkEscape, true, G::Afslut, unsigned(kVkEscape), false},
        {kDown, kVkF4, true, G::Afslut, unsigned(kVkF4), false},   // before the type-ahead
        {kDown, kVkF4, false, G::Intet, unsigned(kVkF4), true},
        {kDown, '5', true, G::CtrlCiffer, '5', false},
        {kDown, kVkNumpad0 + 7, true, G::CtrlCiffer, '7', false},   // numpad digits as digits
        {kDown, kVkSpace, false, G::Skift, unsigned(kVkSpace), true},
        {kDown, kVkInsert, false, G::Vaelg, unsigned(kVkInsert), true},
        {kDown, kVkDelete, true, G::Fravaelg, unsigned(kVkDelete), false},
        {kDown, kVkApps, false, G::Genveje, unsigned(kVkApps), true},
        {kDown, kVkUp, false, G::Naviger, unsigned(kVkUp), true},
        {kDown, kVkPageDown, true, G::Naviger, unsigned(kVkPageDown), false},
        {kDown, kVkLeft, false, G::Naviger, unsigned(kVkLeft), true},
        {kDown, '3', false, G::Layout, '3', true},
        {kDown, kVkNumpad0 + 2, false, G::Layout, '2', true},
        {kDown, 'A', false, G::Layout, 'A', true},
        {kDown, 'A', true, G::Layout, 'A', false},
        {kDown, 'B', false, G::Intet, 'B', true},
        {kDown, kVkSubtract, false, G::Intet, unsigned(kVkOemMinus), true},
        {kDown, kVkDecimal, false, G::Intet, unsigned(kVkOemComma), true},
        {kUp, kVkUp, false, G::Fortael, unsigned(kVkUp), false},
        {kUp, kVkDown, false, G::Fortael, unsigned(kVkDown), false},
        {kUp, kVkControl, false, G::Gruppe, unsigned(kVkControl), false},
        {kUp, kVkSpace, false, G::Intet, unsigned(kVkSpace), false},
        {kChar, '-', false, G::Systemmenu, '-', false},
        {kChar, 'a', false, G::Intet, 'a', false},
    };
    for (const Case& c : cases) {
        // Value-initialised for each row, so nothing carries over from the row before.
        KeyRec k{};
        k.Message = int(c.msg);
        k.Key = c.key;
        k.Ctrl = c.ctrl ? -1 : 0;
        const ValgTastSvar svar = ValgTast(k);
        // All rows fail at the same source lines, so the trace identifies the row; the key prints
        // as a number, '5' as 53.
        SCOPED_TRACE(::testing::Message() << "msg " << c.msg << " key " << c.key << " ctrl " << c.ctrl);
        // EXPECT rather than ASSERT, so one wrong field hides neither the other two nor the later
        // rows.
        EXPECT_EQ(svar.Goer, c.goer);
        EXPECT_EQ(svar.Tast, c.tast);
        EXPECT_EQ(svar.TypeAhead, c.typeAhead);
    }
}

}  // namespace
