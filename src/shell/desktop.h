// The geometry of the main window's work area and the desktop window inside it, and the
// layout of the empty desktop's two words.
#pragma once

// A rectangle with right and bottom included.
struct KarvRect {
    int left, top, right, bottom;
};

// The main window's work area and the desktop rectangle (main-window client coordinates).
struct DesktopAreaRec {
    KarvRect MainKlient;
    KarvRect DeskOmraade;
};
extern DesktopAreaRec gDesktopArea;
inline KarvRect& gMainKlient = gDesktopArea.MainKlient;
inline KarvRect& gDeskOmraade = gDesktopArea.DeskOmraade;

// What the desktop area is computed from.
struct DesktopAreaInput {
    int clientWidth, clientHeight;   // the main window's client size
    bool toolbarVisible;
    int toolbarHeight;               // client height of the toolbar
    bool statusVisible;
    int statusHeight;                // client height of the status text pane
    int section[4];                  // thickness of the layout sections: right, bottom, left, top
};

// Sets gMainKlient and gDeskOmraade.
void CalcDesktopAreaFrom(const DesktopAreaInput& in);

// The empty desktop: "KARV" over "skema", each centred, in a font whose character height is
// 30 % of the smaller client side (given negative, as a character height).
int DesktopFontHeight(int clientWidth, int clientHeight);
struct DesktopWords {
    int x1, y1, x2, y2;
};
DesktopWords PlaceDesktopWords(int clientWidth, int clientHeight, int w1, int h1, int w2, int h2);
