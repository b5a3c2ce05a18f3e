#include <gtest/gtest.h>

#include "kit/grid.h"
#include "windows/stamkeys.h"

namespace {

// Every key of the master-data window: in the object pane (0) and a list pane (2), at a row
// in the middle, at the ends, and in a pane without rows.
TEST(StamKeys, KeyAndStateGiveTheWindowsStep)
{
    using G = StamGoer;
    struct Case {
        int key;
        bool shift, ctrl, alt;
        int fokus;
        uint32_t aktuel, antal, side;
        G goer;
        int nyFokus;
        uint32_t raekke;
    };
    const Case cases[] = {
        // group keys: Ctrl with a digit or A, not with Alt
        {'A', false, true, false, 0, 5, 20, 10, G::Gruppe, 0, 0},
        {'7', false, true, false, 2, 5, 20, 10, G::Gruppe, 0, 0},
        {'7', false, true, true, 0, 5, 20, 10, G::Intet, 0, 0},
        {'7', false, false, false, 0, 5, 20, 10, G::Intet, 0, 0},
        // closing, panes, zoom, shortcut list
        {kVkEscape, false, false, false, 0, 5, 20, 10, G::Luk, 0, 0},
        {kVkEscape, false, true, false, 0, 5, 20, 10, G::Luk, 0, 0},
        {kVkF4, false, true, false, 0, 5, 20, 10, G::Luk, 0, 0},
        {kVkF4, false, false, false, 0, 5, 20, 10, G::Intet, 0, 0},
        {kVkTab, false, false, false, 0, 5, 20, 10, G::Fokus, 1, 0},
        {kVkTab, false, false, false, 3, 5, 20, 10, G::Fokus, 0, 0},
        {kVkTab, true, false, false, 0, 5, 20, 10, G::Fokus, 3, 0},
        {kVkTab, true, false, false, 2, 5, 20, 10, G::Fokus, 1, 0},
        {kVkF3, false, false, false, 1, 5, 20, 10, G::Zoom, 0, 0},
        {kVkApps, false, false, false, 1, 5, 20, 10, G::Genveje, 0, 0},
        // moves in the object pane
        {kVkUp, false, false, false, 0, 5, 20, 10, G::Raekke, 0, 4},
        {kVkDown, false, false, false, 0, 5, 20, 10, G::Raekke, 0, 6},
        {kVkPageUp, false, false, false, 0, 5, 20, 10, G::Raekke, 0, 4},
        {kVkPageDown, false, false, false, 0, 20, 20, 10, G::Raekke, 0, 20},
        {kVkUp, false, false, false, 0, 1, 20, 10, G::Raekke, 0, 1},
        {kVkUp, false, true, false, 0, 15, 20, 10, G::Raekke, 0, 6},
        {kVkUp, false, true, false, 0, 5, 20, 10, G::Raekke, 0, 1},
        {kVkDown, false, true, false, 0, 5, 20, 10, G::Raekke, 0, 14},
        {kVkDown, false, true, false, 0, 15, 20, 10, G::Raekke, 0, 20},
        {kVkDown, false, false, true, 0, 5, 20, 10, G::Raekke, 0, 20},
        {kVkUp, false, false, true, 0, 5, 20, 10, G::Raekke, 0, 1},
        {kVkLeft, false, true, false, 0, 15, 20, 10, G::Raekke, 0, 6},
        {kVkRight, false, false, true, 0, 5, 20, 10, G::Raekke, 0, 20},
        {kVkLeft, false, false, false, 0, 5, 20, 10, G::Intet, 0, 0},
        {kVkRight, false, false, false, 0, 5, 20, 10, G::Intet, 0, 0},
        // a list pane: its object axis has one entry, so plain PgUp and PgDn do nothing
        {kVkPageDown, false, false, false, 2, 5, 20, 4, G::Intet, 0, 0},
        {kVkPageDown, false, true, false, 2, 5, 20, 4, G::Raekke, 0, 8},
        {kVkDown, false, false, false, 2, 5, 20, 4, G::Raekke, 0, 6},
        // a pane without rows
        {kVkDown, false, false, false, 3, 0, 0, 4, G::Intet, 0, 0},
        {kVkSpace, false, false, false, 0, 5, 20, 10, G::Intet, 0, 0},
        {kVkF2, false, false, false, 0, 5, 20, 10, G::Intet, 0, 0},
    };
    for (const Case& c : cases) {
        KeyRec k{};
        k.Message = int(kWmKeyDown);
        k.Key = c.key;
        k.Shift = c.shift ? -1 : 0;
        k.Ctrl = c.ctrl ? -1 : 0;
        k.Alt = c.alt ? -1 : 0;
        StamTastTilstand t;
        t.Fokus = c.fokus;
        t.Aktuel = c.aktuel;
        t.Antal = c.antal;
        t.Side = c.side;
        const StamTastSvar svar = StamTast(k, t);
        SCOPED_TRACE(::testing::Message() << "key " << c.key << " shift " << c.shift << " ctrl " << c.ctrl << " alt "
                                          << c.alt << " pane " << c.fokus << " row " << c.aktuel << "/" << c.antal);
        EXPECT_EQ(svar.Goer, c.goer);
        EXPECT_EQ(svar.Fokus, c.nyFokus);
        EXPECT_EQ(svar.Raekke, c.raekke);
    }
    // Letting go of Ctrl chooses the group typed; no other key acts when let go.
    KeyRec slip{};
    slip.Message = int(kWmKeyUp);
    slip.Key = kVkControl;
    EXPECT_EQ(StamTast(slip, {}).Goer, G::GruppeSlip);
    slip.Key = kVkDown;
    EXPECT_EQ(StamTast(slip, {0, 5, 20, 10}).Goer, G::Intet);

    // Each entry of the shortcut lists acts in the object pane, and the probe takes it.
    for (char art : {'K', 'M', 'L'}) {
        const ShortCutTab* tab = StamGenveje(art);
        for (int i = 0; i < ShortCutCount(tab); ++i) {
            const KeyRec& e = tab->Tast[i];
            EXPECT_NE(StamTast(e, {0, 5, 20, 10}).Goer, G::Intet) << art << " " << e.TastTekst;
            EXPECT_TRUE(StamTakesKey(e)) << art << " " << e.TastTekst;
        }
    }
}

}  // namespace
