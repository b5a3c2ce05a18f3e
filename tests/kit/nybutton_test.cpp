#include <gtest/gtest.h>

#include <string>

#include "kit/nybutton.h"
#include "platform/messages.h"
#include "resources/karv_res.h"

namespace {

constexpr unsigned kEnter = 0x0D, kSpace = 0x20, kTab = 0x09;

// The mouse and keys a user gives a button, one letter each:
//   d left button down (over the button), u up over it, o up outside,
//   l the mouse leaves, b the mouse comes back with the left button held,
//   E / e Enter down / up, S / s Space down / up.
// The answer lists what the notify window heard: P pressed, R released, C click.
std::string Heard(BWS* b, const std::string& events)
{
    std::string heard;
    bool capture = false, handled = false;
    for (char ev : events) {
        unsigned e = 0;
        switch (ev) {
        case 'd': e = NybLButtonDown(b); break;
        case 'u': e = NybLButtonUp(b, true); break;
        case 'o': e = NybLButtonUp(b, false); break;
        case 'l': e = NybMouseLeave(b); break;
        case 'b': e = NybMouseMove(b, true, true, capture); break;
        case 'E': e = NybKeyDown(b, kEnter, &handled); break;
        case 'e': e = NybKeyUp(b, kEnter, &handled); break;
        case 'S': e = NybKeyDown(b, kSpace, &handled); break;
        case 's': e = NybKeyUp(b, kSpace, &handled); break;
        }
        if (e & kNybTakeCapture) capture = true;
        if (e & kNybReleaseCapture) capture = false;
        if (e & kNybSendPressed) heard += 'P';
        if (e & kNybSendClick) heard += "RC";
    }
    return heard;
}

BWS Button(int32_t focus = 0, int32_t disabled = 0)
{
    BWS b;
    b.id = 201;
    b.width = 60;
    b.height = 20;
    b.focus = focus;
    b.disabled = disabled;
    return b;
}

TEST(NyButton, PressHoldLeaveReturnAndRelease)
{
    struct Case {
        const char* events;
        int32_t focus, disabled;
        const char* heard;
    } cases[] = {
        {"du", 0, 0, "PRC"},       // a click
        {"dlo", 0, 0, "P"},        // the press ends outside: pressed only
        {"dlbu", 0, 0, "PRC"},     // left and came back before the release: still a click
        {"dlblbu", 0, 0, "PRC"},
        {"du", 0, 1, ""},          // disabled: nothing
        {"dlbu", 1, 1, ""},
        {"EeSs", 0, 0, ""},        // Enter and Space need the focus frame
        {"Ee", 1, 0, "PRC"},
        {"Ss", 1, 0, "PRC"},
        {"Ee", 1, 1, ""},
        {"du", 1, 0, "PRC"},       // the mouse works with or without the frame
        {"u", 0, 0, ""},           // a release without a press on the button
    };
    for (const Case& c : cases) {
        BWS b = Button(c.focus, c.disabled);
        EXPECT_EQ(Heard(&b, c.events), c.heard) << c.events << " focus " << c.focus << " disabled " << c.disabled;
        EXPECT_EQ(b.holding, 0) << c.events;
        EXPECT_EQ(b.drawnPressed, 0) << c.events;
    }
}

TEST(NyButton, TheLookAndTheCaptureWhileHeld)
{
    BWS b = Button();
    unsigned e = NybLButtonDown(&b);
    EXPECT_EQ(e & (kNybRepaint | kNybTrackLeave | kNybHideTip), unsigned(kNybRepaint | kNybTrackLeave | kNybHideTip));
    EXPECT_EQ(b.drawnPressed, 1);
    e = NybMouseLeave(&b);   // takes the capture so that the release is still seen, looks up
    EXPECT_EQ(e & (kNybTakeCapture | kNybRepaint), unsigned(kNybTakeCapture | kNybRepaint));
    EXPECT_EQ(b.drawnPressed, 0);
    EXPECT_EQ(NybMouseMove(&b, false, true, true) & kNybRepaint, 0u);   // still outside
    e = NybMouseMove(&b, true, true, true);   // back: lets the capture go, looks pressed again
    EXPECT_EQ(e & (kNybReleaseCapture | kNybRepaint), unsigned(kNybReleaseCapture | kNybRepaint));
    EXPECT_EQ(b.drawnPressed, 1);
    EXPECT_EQ(NybHover(&b), unsigned(kNybNone));   // no tooltip while pressed
    EXPECT_EQ(NybLButtonUp(&b, true) & kNybReleaseCapture, unsigned(kNybReleaseCapture));
    EXPECT_EQ(NybHover(&b), unsigned(kNybShowTip));
    bool handled = true;
    EXPECT_EQ(NybKeyDown(&b, kTab, &handled), unsigned(kNybNone));
    EXPECT_FALSE(handled);   // other keys go to the default handling
}

TEST(NyButton, MessagesRepaintOnlyWhenTheyChangeSomething)
{
    struct Case {
        unsigned msg;
        uintptr_t wp;
        bool repaint;
        intptr_t result;
    } cases[] = {
        {UM_NYB_ENABLE, 0, false, 0},  {UM_NYB_DISABLE, 0, true, 0},   {UM_NYB_DISABLE, 0, false, 0},
        {UM_NYB_ENABLE, 0, true, 0},   {UM_NYB_HASFOCUS, 0, false, 0}, {UM_NYB_SETFOCUS, 0, true, 0},
        {UM_NYB_SETFOCUS, 0, false, 0}, {UM_NYB_HASFOCUS, 0, false, 1}, {UM_NYB_KILLFOCUS, 0, true, 0},
        {UM_NYB_HILITE, 0, true, 0},   {UM_NYB_HILITE, 0, false, 0},   {UM_NYB_UNHILITE, 0, true, 0},
        {UM_NYB_SETGLYPH, 0x3000, true, 0}, {UM_NYB_SETGLYPH, 0x3fff, false, 0}, {UM_ER_SKEMA, 0, false, 1},
    };
    BWS b = Button();
    b.style = kNybGlyph117 | 0x2000;
    for (const Case& c : cases) {
        intptr_t result = -1;
        bool repaint = !c.repaint;
        ASSERT_TRUE(NybMessage(&b, c.msg, c.wp, 0, &result, &repaint)) << c.msg;
        EXPECT_EQ(repaint, c.repaint) << c.msg;
        EXPECT_EQ(result, c.result) << c.msg;
    }
    EXPECT_EQ(b.style, uint32_t(kNybGlyph117 | 0x3000));

    // A new text replaces the alignment bits only.
    b.style = kNybTextRight | kNybTextTop | kNybBitmapRight;
    intptr_t result = 0;
    bool repaint = false;
    ASSERT_TRUE(NybMessage(&b, UM_NYB_SETTEXT, kNybTextLeft | 0x40, intptr_t("Ny tekst"), &result, &repaint));
    EXPECT_TRUE(repaint);
    EXPECT_EQ(b.txt, "Ny tekst");
    EXPECT_EQ(b.style, uint32_t(kNybTextLeft | kNybTextTop | kNybBitmapRight));
    EXPECT_FALSE(NybMessage(&b, UM_NYB_SETBITMAP, 0, 0, &result, &repaint));
}

TEST(NyButton, CreationStyleAndSize)
{
    EXPECT_EQ(NybCreateStyle(0, 200), uint32_t(kNybBitmapLeft));
    EXPECT_EQ(NybCreateStyle(kNybBitmapRight, 200), uint32_t(kNybBitmapRight));
    EXPECT_EQ(NybCreateStyle(kNybTextLeft, kNybDefaultId), uint32_t(kNybTextLeft));   // the default button
    int w = 40, h = 30;
    NybCreateSize(kNybGlyph117 | 0x2000, &w, &h);
    EXPECT_EQ(w * 100 + h, 1614);
    NybCreateSize(kNybGlyph115, &w, &h);
    EXPECT_EQ(w * 100 + h, 1212);
    w = 40, h = 30;
    NybCreateSize(kNybBitmapLeft, &w, &h);
    EXPECT_EQ(w * 100 + h, 4030);
}

TEST(NyButton, PaintPlans)
{
    // The default button: a double edge on colour 30, pressed or not.
    BWS def = Button();
    def.id = kNybDefaultId;
    NybPaintPlan p = NybPlan(&def);
    EXPECT_EQ(p.background, 30);
    ASSERT_EQ(p.edgeCount, 2);
    EXPECT_EQ(p.edges[0].style * 10 + p.edges[0].inset, 170);
    EXPECT_EQ(p.edges[1].style * 10 + p.edges[1].inset, 172);
    EXPECT_EQ(std::to_string(p.textLeft) + "," + std::to_string(p.textTop) + "-" + std::to_string(p.textRight) +
                  "," + std::to_string(p.textBottom),
              "4,1-54,18");
    def.drawnPressed = 1;
    p = NybPlan(&def);
    EXPECT_EQ(p.edges[0].style * 10 + p.edges[0].inset, 180);
    EXPECT_EQ(p.edges[1].style * 10 + p.edges[1].inset, 182);
    EXPECT_EQ(std::to_string(p.textLeft) + "," + std::to_string(p.textTop) + "-" + std::to_string(p.textRight) +
                  "," + std::to_string(p.textBottom),
              "6,3-56,20");

    // A button with id 13 and a bitmap flag is an ordinary button.
    BWS b = Button();
    b.id = kNybDefaultId;
    b.style = kNybBitmapLeft;
    p = NybPlan(&b);
    EXPECT_EQ(p.background, 0);
    EXPECT_EQ(p.edgeCount, 1);

    // Highlighted: colour 2, the edges 2 and 1, the text one pixel further.
    b.highlighted = 1;
    p = NybPlan(&b);
    EXPECT_EQ(p.background, 2);
    ASSERT_EQ(p.edgeCount, 2);
    EXPECT_EQ(p.edges[0].style * 10 + p.edges[0].inset, 20);
    EXPECT_EQ(p.edges[1].style * 10 + p.edges[1].inset, 11);
    EXPECT_EQ(p.textOffset, 1);
    b.disabled = 1;
    p = NybPlan(&b);
    EXPECT_EQ(p.textOffset, 0);
    EXPECT_TRUE(p.embossed);

    // Glyph buttons draw their glyph in the state's row and nothing else.
    BWS g = Button();
    g.style = kNybGlyph115 | 0x5000;
    struct {
        int32_t disabled, pressed, state;
    } states[] = {{0, 0, 2}, {0, 1, 1}, {1, 0, 0}};
    for (const auto& s : states) {
        g.disabled = s.disabled;
        g.drawnPressed = s.pressed;
        p = NybPlan(&g);
        EXPECT_EQ(p.glyphStrip, IDB_GLYPHS12);
        EXPECT_EQ(p.glyph, 5);
        EXPECT_EQ(p.glyphState, s.state);
        EXPECT_FALSE(p.bitmap);
    }

    // The focus frame, moved in when pressed.
    BWS f = Button(1);
    p = NybPlan(&f);
    ASSERT_TRUE(p.focusFrame);
    EXPECT_EQ(p.frameLeft * 1000 + p.frameRight, 2056);
    EXPECT_EQ(p.frameTop * 1000 + p.frameBottom, 2016);
    f.drawnPressed = 1;
    p = NybPlan(&f);
    EXPECT_EQ(p.frameLeft * 1000 + p.frameRight, 4058);
    EXPECT_EQ(p.frameTop * 1000 + p.frameBottom, 4018);
}

TEST(NyButton, BitmapPlacement)
{
    static const int kBits = 0;
    struct Case {
        uint32_t style;
        int w, h, bw, bh;
        int32_t pressed;
        int x, y, cutW, cutH, textLeft, textRight;
    } cases[] = {
        // left, 2 from the edge; the text area's left grows by the width + 3
        {kNybBitmapLeft, 60, 20, 9, 8, 0, 2, 6, 9, 8, 16, 54},
        // right, 4 from the right edge; the text area's right shrinks
        {kNybBitmapRight, 60, 20, 9, 8, 0, 47, 6, 9, 8, 4, 42},
        // pressed: one right and one down
        {kNybBitmapRight, 60, 20, 9, 8, 1, 48, 7, 9, 8, 6, 44},
        // less than 5 pixels lower than the button: at the top; cut to height - 4
        {kNybBitmapLeft, 60, 12, 9, 10, 0, 2, 0, 9, 8, 16, 54},
        // too wide for the right: cut to width - 4 and drawn at the left
        {kNybBitmapRight, 20, 20, 30, 8, 0, 2, 6, 16, 8, 23, 14},
    };
    for (const Case& c : cases) {
        BWS b = Button();
        b.style = c.style;
        b.width = c.w;
        b.height = c.h;
        b.bitmap = &kBits;
        b.bitmapWidth = c.bw;
        b.bitmapHeight = c.bh;
        b.drawnPressed = c.pressed;
        const NybPaintPlan p = NybPlan(&b);
        ASSERT_TRUE(p.bitmap);
        EXPECT_EQ(p.bitmapX, c.x) << c.style << " " << c.w;
        EXPECT_EQ(p.bitmapY, c.y) << c.style << " " << c.w;
        EXPECT_EQ(p.bitmapW, c.cutW);
        EXPECT_EQ(p.bitmapH, c.cutH);
        EXPECT_EQ(p.textLeft, c.textLeft);
        EXPECT_EQ(p.textRight, c.textRight);
    }
}

}  // namespace
