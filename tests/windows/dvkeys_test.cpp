#include <gtest/gtest.h>

#include "windows/dvkeys.h"

namespace {

// Every key of the table viewer: rows 1-50 with rows 11-30 visible, 400 pixels of 1000 shown.
TEST(DvKeys, KeyAndStateGiveTheMove)
{
    using G = DvGoer;
    struct Case {
        int key;
        bool ctrl, alt;
        uint32_t current;
        int offset;
        G goer;
        uint32_t raekke;
        int nyOffset;
    };
    const Case cases[] = {
        {kVkDown, false, false, 15, 0, G::Raekke, 16, 0},
        {kVkUp, false, false, 15, 0, G::Raekke, 14, 0},
        {kVkUp, false, false, 1, 0, G::Intet, 0, 0},      // at the top: nothing
        {kVkDown, false, false, 50, 0, G::Intet, 0, 0},   // at the bottom
        {kVkPageDown, false, false, 15, 0, G::Raekke, 16, 0},
        {kVkPageUp, true, false, 15, 0, G::Intet, 0, 0},   // Ctrl+PgUp is not the viewer's
        {kVkDown, true, false, 15, 0, G::Raekke, 30, 0},   // Ctrl: to the last visible row
        {kVkUp, true, false, 15, 0, G::Raekke, 11, 0},     // ... the first visible row
        {kVkDown, false, true, 15, 0, G::Raekke, 50, 0},   // Alt: to the last row
        {kVkUp, false, true, 15, 0, G::Raekke, 1, 0},
        {kVkDown, false, false, 0, 0, G::Raekke, 11, 0},   // none current: the first visible
        {kVkRight, false, false, 15, 0, G::Vandret, 15, 10},
        {kVkLeft, false, false, 15, 5, G::Vandret, 15, 0},
        {kVkRight, true, false, 15, 100, G::Vandret, 15, 499},
        {kVkRight, true, false, 15, 500, G::Vandret, 15, 600},   // not past the end
        {kVkLeft, true, false, 15, 500, G::Vandret, 15, 101},
        {kVkRight, false, true, 15, 0, G::Vandret, 15, 600},
        {kVkLeft, false, true, 15, 300, G::Vandret, 15, 0},
        {kVkReturn, false, false, 15, 0, G::Intet, 0, 0},
        {'A', false, false, 15, 0, G::Intet, 0, 0},
    };
    for (const Case& c : cases) {
        KeyRec k{};
        k.Message = int(kWmKeyDown);
        k.Key = c.key;
        k.Ctrl = c.ctrl ? -1 : 0;
        k.Alt = c.alt ? -1 : 0;
        DvTastTilstand t;
        t.Raekker.count = 50;
        t.Raekker.first = 11;
        t.Raekker.visible = 20;
        t.Raekker.current = c.current;
        t.OffsetX = c.offset;
        t.Bredde = 1000;
        t.Synlig = 400;
        const DvTastSvar svar = DvTast(k, t);
        SCOPED_TRACE(::testing::Message() << "key " << c.key << " ctrl " << c.ctrl << " alt " << c.alt << " row "
                                          << c.current << " offset " << c.offset);
        EXPECT_EQ(svar.Goer, c.goer);
        EXPECT_EQ(svar.Raekke, c.raekke);
        EXPECT_EQ(svar.OffsetX, c.nyOffset);
    }
    // A viewer narrower than its window does not scroll.
    KeyRec k{};
    k.Key = kVkRight;
    DvTastTilstand smal;
    smal.Bredde = 300;
    smal.Synlig = 400;
    EXPECT_EQ(DvTast(k, smal).OffsetX, 0);
}

}  // namespace
