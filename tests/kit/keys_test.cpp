/*
 * Checks the arithmetic and decoding behind shortcut keys, the shortcut popup and the empty
 * desktop without opening a window. Key state, screen sizes and font sizes are passed in as plain
 * values, so the expected numbers can be worked out by hand. Most results come back as return
 * values or through pointers, but the desktop area is left in the globals gMainKlient and
 * gDeskOmraade.
 */
#include "kit/keys.h"

#include <gtest/gtest.h>

#include "resources/karv_res.h"
#include "shell/desktop.h"

namespace {

TEST(Keys, DecodeRecordsKeyMessagesAndCopiesChosenShortcuts)
{
    KeyRec k;
    DecodeKeyMsgWithState(&k, kWmKeyDown, 0x74, 0x3F0001, true, false, true);
    // The modifier flags are -1 for held and 0 for not held, so code must not compare them with 1.
    EXPECT_EQ(k.Shift, -1);
    EXPECT_EQ(k.Ctrl, 0);
    EXPECT_EQ(k.Alt, -1);
    EXPECT_EQ(k.Message, 256);
    EXPECT_EQ(k.Key, 0x74);
    EXPECT_EQ(k.Param, 0x3F0001);

    // Alt+F6 simulated arrives as a system command and still decodes with Alt.
    DecodeKeyMsgWithState(&k, kWmSysCommand, 0x75, 0, false, false, true);
    EXPECT_EQ(k.Message, 274);
    EXPECT_EQ(k.Key, 0x75);
    EXPECT_EQ(k.Alt, -1);

    // The record travels by address in the last message parameter. All three modifiers are passed
    // as false, so the -1 in Ctrl can only come from the copied record.
    KeyRec chosen = {0, -1, 0, 256, 'G', 0, "Grupper", "Ctrl+G"};
    DecodeKeyMsgWithState(&k, UM_SHORTCUT_KEY, 0, reinterpret_cast<intptr_t>(&chosen), false, false, false);
    EXPECT_EQ(k.Ctrl, -1);
    EXPECT_EQ(k.Key, 'G');

    // A message that is no key must clear the record: the modifiers are passed as true here, yet
    // Shift, Message and Key end as 0 and nothing of the previous key remains.
    DecodeKeyMsgWithState(&k, 512 /* mouse move */, 1, 2, true, true, true);
    EXPECT_EQ(k.Shift, 0);
    EXPECT_EQ(k.Message, 0);
    EXPECT_EQ(k.Key, 0);
}

TEST(Keys, SimulatedKeysTakeTheMessageTheKeyboardWouldSend)
{
    struct Case {
        int vk;
        bool alt;
        unsigned msg;
    } cases[] = {
        {0x74, false, kWmKeyDown},      // F5
        {0x74, true, kWmSysKeyDown},    // Alt+F5
        {0x75, true, kWmSysCommand},    // Alt+F6
        {0x75, false, kWmKeyDown},      // F6
        {0x79, false, kWmSysKeyDown},   // F10
        {0x79, true, kWmSysKeyDown},    // Alt+F10
    };
    for (const Case& c : cases) EXPECT_EQ(SimulatedKeyMessage(c.vk, c.alt), c.msg) << c.vk << " " << c.alt;

    uint8_t st[256];
    SimulatedKeyboardState(st, true, true, false);
    // The high bit, 0x80, marks a key as held. Ctrl carries the low bit too, so a test for
    // equality with 0x80 would miss it.
    EXPECT_EQ(st[0x10], 0x80);
    EXPECT_EQ(st[0x11], 0x81);
    EXPECT_EQ(st[0x12], 0);
    int others = 0;
    // Counts the non-zero entries outside the three modifier keys; the array starts uninitialised,
    // so this also shows that all 256 bytes are written.
    for (int i = 0; i < 256; ++i) others += (i < 0x10 || i > 0x12) && st[i];
    EXPECT_EQ(others, 0);
}

TEST(Keys, ShortcutPopupOpensAwayFromTheWorkAreaEdges)
{
    // 2 * 3 + 60 + 200 + 9 = 275 wide, 4 * 16 + 2 * 3 + 4 = 74 high.
    ShortCutPlace p = PlaceShortCut(100, 100, 3, 60, 200, 16, 4, 1600, 1000);
    EXPECT_EQ(p.Width, 275);
    EXPECT_EQ(p.Height, 74);
    EXPECT_EQ(p.X, 100);
    EXPECT_EQ(p.Y, 100);
    // 1500 + 275 and 950 + 74 both pass the work area of 1600 by 1000, so the popup opens to the
    // left of and above the point.
    p = PlaceShortCut(1500, 950, 3, 60, 200, 16, 4, 1600, 1000);
    EXPECT_EQ(p.X, 1500 - 275);
    EXPECT_EQ(p.Y, 950 - 74);

    // Rows count from 1 and start 2 pixels down: row 2 covers 18 to 34. A point above or below the
    // rows is held to the first or last one.
    EXPECT_EQ(ShortCutRowAt(0, 16, 4), 1);
    EXPECT_EQ(ShortCutRowAt(31, 16, 4), 2);
    EXPECT_EQ(ShortCutRowAt(500, 16, 4), 4);
    EXPECT_EQ(ShortCutRowTop(2, 16), 18);
    EXPECT_EQ(ShortCutRowBottom(2, 16), 34);

    // The entry with no message, key or text ends the table and is not counted.
    KeyRec keys[] = {{0, 0, 0, 256, 'A', 0, "a", "A"}, {0, 0, 0, 256, 'B', 0, "b", "B"}, {0, 0, 0, 0, 0, 0, "", ""}};
    ShortCutTab tab = {0, keys};
    EXPECT_EQ(ShortCutCount(&tab), 2);
    EXPECT_EQ(ShortCutCount(nullptr), 0);
}

TEST(Desktop, AreaFollowsToolbarStatusBarAndLayoutSections)
{
    // The four section sizes in the last row act on right, bottom, left and top in that order. A
    // size of 200 moves the right side in by 199, from 797 to 598, and the negative one leaves the
    // top at 30.
    struct Case {
        const char* name;
        DesktopAreaInput in;
        KarvRect main, desk;
    } cases[] = {
        {"bare", {800, 600, false, 0, false, 0, {0, 0, 0, 0}}, {1, 1, 798, 598}, {2, 2, 797, 597}},
        {"bars", {800, 600, true, 26, true, 20, {0, 0, 0, 0}}, {1, 29, 798, 578}, {2, 30, 797, 577}},
        {"sections", {800, 600, true, 26, true, 20, {200, 150, 100, -5}}, {1, 29, 798, 578}, {101, 30, 598, 428}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalcDesktopAreaFrom(c.in);
        EXPECT_EQ(gMainKlient.left, c.main.left);
        EXPECT_EQ(gMainKlient.top, c.main.top);
        EXPECT_EQ(gMainKlient.right, c.main.right);
        EXPECT_EQ(gMainKlient.bottom, c.main.bottom);
        EXPECT_EQ(gDeskOmraade.left, c.desk.left);
        EXPECT_EQ(gDeskOmraade.top, c.desk.top);
        EXPECT_EQ(gDeskOmraade.right, c.desk.right);
        EXPECT_EQ(gDeskOmraade.bottom, c.desk.bottom);
    }
}

TEST(Desktop, EmptyDesktopWordsAreCentredOnTwoLines)
{
    // In both cases the height is three tenths of the smaller side, negated.
    EXPECT_EQ(DesktopFontHeight(1000, 500), -150);
    EXPECT_EQ(DesktopFontHeight(300, 700), -90);
    // gap = 100 * 6 / 100 = 6; y1 = (500 - 6 - 90 - 100) / 2 = 152.
    DesktopWords w = PlaceDesktopWords(1000, 500, 300, 100, 400, 90);
    // Each line is centred by itself: (1000 - 300) / 2 = 350 and (1000 - 400) / 2 = 300. The
    // second starts at 152 + 100 + 6 = 258.
    EXPECT_EQ(w.x1, 350);
    EXPECT_EQ(w.y1, 152);
    EXPECT_EQ(w.x2, 300);
    EXPECT_EQ(w.y2, 258);
}

}  // namespace

namespace {

TEST(Keys, MenuEntriesWithShortcutsNameTheirKeys)
{
    struct Case {
        int cmd;
        bool has;
        int vk;
        bool shift, ctrl, alt;
    } cases[] = {
        {IDM_TAST_F5, true, 0x74, false, false, false},       {IDM_TAST_CTRL_SHIFT_F5, true, 0x74, true, true, false},
        {IDM_TAST_ALT_F6, true, 0x75, false, false, true},    {IDM_TAST_CTRL_F9, true, 0x78, false, true, false},
        {IDM_MORVIKA, true, 0x7B, false, true, false},        {IDM_KONTAKT_SERVER, true, 0x7A, true, false, false},
        {IDM_PLAN_VINDUE, true, 0x71, false, false, true},    {IDM_AKTI_UGE, false, 0, false, false, false},
    };
    for (const Case& c : cases) {
        int vk = 0;
        bool s = false, ct = false, a = false;
        EXPECT_EQ(MenuShortcutKey(c.cmd, &vk, &s, &ct, &a), c.has) << c.cmd;
        // For an entry without a shortcut only the return value counts, so the outputs are not
        // compared.
        if (!c.has) continue;
        EXPECT_EQ(vk, c.vk) << c.cmd;
        EXPECT_EQ(s, c.shift) << c.cmd;
        EXPECT_EQ(ct, c.ctrl) << c.cmd;
        EXPECT_EQ(a, c.alt) << c.cmd;
    }
}

}  // namespace
