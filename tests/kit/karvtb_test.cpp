#include "kit/karvtb.h"

#include <string>

#include <gtest/gtest.h>

#include "resources/karv_res.h"

namespace {

struct Parts {
    int button, info, ring, group;   // widths as laid out
    int infoX, ringX, groupX;
};

Parts Layout(int width, bool button, bool group, bool ring, int info, int groupNames = 60, int bells = 40)
{
    KarvTBStruct tb;
    tb.Bredde = width;
    tb.HarButton = button;
    tb.HarGroup = group;
    tb.HarRing = ring;
    tb.OensketInfoBredde = info;
    tb.GroupNavnBredde = groupNames;
    tb.RingeBredde = bells;
    KarvTBLayout(&tb);
    return {tb.ButtonBredde, tb.InfoBredde, tb.RingBredde, tb.GroupBredde, tb.InfoX, tb.RingX, tb.GroupX};
}

TEST(TitleStrip, Layouts)
{
    struct Case {
        const char* what;
        int width;
        bool button, group, ring;
        int info;
        Parts expect;
    } cases[] = {
        // Room for everything: the info field takes the rest; each selector sits 10 pixels
        // after its neighbour and is its wanted width less that gap.
        {"wide", 600, true, true, true, 100, {19, 461, 40, 60, 19, 490, 540}},
        // 100 pixels, everything wanted, info 200: the info field shrinks to what the narrowest
        // selectors leave, then the wider selector and both give until each has 23 left.
        {"narrow", 100, true, true, true, 200, {19, 35, 13, 13, 19, 64, 87}},
        // Narrower than the button: only the info field, as wide as the strip.
        {"tiny", 10, true, true, true, 50, {0, 10, 0, 0, 0, 10, 10}},
        {"no parts", 10, false, false, false, 50, {0, 10, 0, 0, 0, 10, 10}},
        // Too narrow for the group selector: it goes first, the bell selector stays.
        {"no group", 50, true, true, true, 80, {19, 8, 13, 0, 19, 37, 50}},
        // Too narrow for either selector: the button stays.
        {"button only", 30, true, true, true, 80, {19, 11, 0, 0, 19, 30, 30}},
        // One selector: it gives what is too much, down to 23.
        {"ring only", 150, false, false, true, 140, {0, 127, 13, 0, 0, 137, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Parts p = Layout(c.width, c.button, c.group, c.ring, c.info);
        EXPECT_EQ(p.button, c.expect.button);
        EXPECT_EQ(p.info, c.expect.info);
        EXPECT_EQ(p.ring, c.expect.ring);
        EXPECT_EQ(p.group, c.expect.group);
        EXPECT_EQ(p.infoX, c.expect.infoX);
        EXPECT_EQ(p.ringX, c.expect.ringX);
        EXPECT_EQ(p.groupX, c.expect.groupX);
        // Nothing reaches past the strip.
        EXPECT_LE(p.groupX + p.group, c.width);
    }
    // Short names still get the narrowest selectors.
    const Parts minimal = Layout(400, false, true, true, 10, 0, 0);
    EXPECT_EQ(minimal.ring, 13);
    EXPECT_EQ(minimal.group, 13);
}

TEST(TitleStrip, TheWiderSelectorGivesFirst)
{
    // Selectors of 90 and 50 with the requested info field of 200 kept. 30 too wide: the
    // wider gives it all.
    Parts p = Layout(329, true, true, true, 200, 80, 40);
    EXPECT_EQ(p.info, 200);
    EXPECT_EQ(p.group, 60 - 10);
    EXPECT_EQ(p.ring, 50 - 10);
    // 60 too wide: the wider gives 40 to be as wide, then each gives 10.
    p = Layout(299, true, true, true, 200, 80, 40);
    EXPECT_EQ(p.info, 200);
    EXPECT_EQ(p.group, 40 - 10);
    EXPECT_EQ(p.ring, 40 - 10);
}

TEST(TitleStrip, StartGroupAndInfoTips)
{
    EXPECT_EQ(KarvTBStartGruppe(2147483647u), 31);
    EXPECT_EQ(KarvTBStartGruppe(0), 31);
    EXPECT_EQ(KarvTBStartGruppe(1u << 4 | 1u << 9), 4);

    struct Case {
        intptr_t hosted, cmd;
        int x;
        const char* tip;
    } cases[] = {
        {0, IDM_AKTI_UGE, 313, "Antal elever på start dagen"}, {0, IDM_AKTI_ALLE_UGER, 333, "Antal elever på start dagen"},
        {0, IDM_AKTI_PRIK_UGE, 350, "Antal elever på slut dagen"}, {0, IDM_AKTI_PRIK_EN, 400, "Antal elever på aktuel dag"},
        {0, IDM_AKTI_UGE, 340, nullptr}, {0, IDM_AKTI_UGE, 312, nullptr}, {0, IDM_AKTI_UGE, 401, nullptr},
        {1, IDM_AKTI_UGE, 320, nullptr}, {0, IDM_MEDA_UGE, 320, nullptr},
    };
    for (const Case& c : cases) {
        const char* tip = KarvTBInfoTip(c.hosted, c.cmd, c.x);
        EXPECT_EQ(tip ? std::string(tip) : "", c.tip ? std::string(c.tip) : "") << c.cmd << " " << c.x;
    }
}

}  // namespace
