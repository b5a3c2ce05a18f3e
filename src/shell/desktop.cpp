/*
 * Computes rectangles and text positions in whole pixels from sizes the caller has measured.
 * CalcDesktopAreaFrom stores its result in gDesktopArea; the two functions for the empty desktop
 * only return theirs.
 */
#include "shell/desktop.h"

DesktopAreaRec gDesktopArea;

void CalcDesktopAreaFrom(const DesktopAreaInput& in)
{
    // Right and bottom are included, so a client width of 800 ends at pixel 799 and a one pixel
    // margin gives 798.
    KarvRect k{1, 1, in.clientWidth - 2, in.clientHeight - 2};
    if (in.toolbarVisible) k.top += in.toolbarHeight + 2;
    if (in.statusVisible) k.bottom -= in.statusHeight;
    gMainKlient = k;
    gDeskOmraade.left = in.section[2] > 0 ? k.left + in.section[2] : k.left + 1;
    gDeskOmraade.top = in.section[3] > 0 ? k.top + in.section[3] : k.top + 1;
    gDeskOmraade.right = in.section[0] > 0 ? k.right - in.section[0] : k.right - 1;
    gDeskOmraade.bottom = in.section[1] > 0 ? k.bottom - in.section[1] : k.bottom - 1;
}

int DesktopFontHeight(int clientWidth, int clientHeight)
{
    int side = clientWidth < clientHeight ? clientWidth : clientHeight;
    return -(side * 30 / 100);
}

DesktopWords PlaceDesktopWords(int clientWidth, int clientHeight, int w1, int h1, int w2, int h2)
{
    int gap = h1 * 6 / 100;
    DesktopWords d;
    // With height 600 and h1 = h2 = 180 the gap is 10, y1 is 115 and y2 is 305.
    d.y1 = (clientHeight - gap - h2 - h1) / 2;
    d.y2 = d.y1 + h1 + gap;
    d.x1 = (clientWidth - w1) / 2;
    d.x2 = (clientWidth - w2) / 2;
    return d;
}
