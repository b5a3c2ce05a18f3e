// The event window's size, place and layout.
//
// The window is as wide as its lists, its schedule pane and the frames want (its preferred
// width, at most what the screen offers), and as high as the screen's work area less 40 pixels
// at the top and 20 at the bottom. Inside, the lists stand at the left under their tab strip,
// the schedule pane at the right under the time modes' tab strip, the panel(s) of the event run
// across below them, and the buttons stand in one row at the bottom, from the right
// "A&nnuller", "An&vend", "&Ok", the check button and the time button, 70 x 25 pixels, 80
// pixels apart; the time line stands left of them.
#pragma once

#include "kit/arrange.h"
#include "timetable/brikind.h"

// The window is never laid out, nor sized, below this.
constexpr int kBrikIndMinBredde = 575;
constexpr int kBrikIndMinHoejde = 450;
// The preferred width asked for a screen of this width gives the largest width a drag may set.
constexpr int kBrikIndMaxBredde = 5000;
constexpr int kBrikIndKnapBredde = 70;
constexpr int kBrikIndKnapHoejde = 25;
constexpr int kBrikIndKnapAfstand = 80;

// The measures the layout works with.
struct BrikIndMaal {
    int rammeX = 4, rammeY = 4;     // the sizing frame on each side
    int titelHoejde = 19;           // the caption
    int vScroll = 16, hScroll = 16; // scroll bars (a switch button is vScroll x hScroll)
    int navnKolonne = 0;            // the lists' name column
    int listeLayout = 0;            // the widest column layout of activities, subjects, staff, rooms
    int switchKnapper = 0;          // the width of a list's switch buttons
    int prikBredde = 200;           // the schedule pane's width
    int fanerHoejde = 22;           // a tab strip
    int panelHoejde = 112;          // the panel of the event
    int panelTekstBredde = 0;       // a correction's panels: the widest text they show (0: half each)
    bool korrektion = false;
};

// The preferred width: the pane, the lists (name column, layout, switch buttons), both frames
// and 33 pixels, at most tilgaengelig.
int BrikIndPrefBredde(const BrikIndMaal& m, int tilgaengelig);

struct BrikIndPlads {
    int x, y, bredde, hoejde;
};
// Where the window opens (screen coordinates): over the work area less the frame at each side,
// 40 pixels from the top and 20 from the bottom; centred over the main window when it fits
// there, else at the main window's left edge when that is not negative, else centred in the
// work area with its width cut to it.
BrikIndPlads PlacerBrikInd(const KitRect& arbejdsOmraade, const KitRect& hovedVindue, int ramme, int prefBredde);
// After the time mode changed: the same top and height, centred within the work area and the
// main window, cut to the work area's width when wider.
BrikIndPlads CentrerBrikInd(const KitRect& vindue, const KitRect& arbejdsOmraade, const KitRect& hovedVindue);

// The children's rectangles (client coordinates) for a window of this outer size; false, with
// the rectangles of the previous layout kept, below 575 x 450.
bool BeregnBrikIndLayout(BrikIndStruct* b, const BrikIndMaal& m, int bredde, int hoejde);
// The switch button n (from 1) of the list area.
KitRect SwitchKnapRect(const BrikIndStruct* b, const BrikIndMaal& m, int n);

// WM_SIZING: width 575 ... maxBredde, height at least 450. kant: the window system's edge code.
void BegraensBrikIndStoerrelse(KitRect* rc, int kant, int maxBredde);
