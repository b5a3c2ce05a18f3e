// The program's fonts: the pixel fonts of the installation (TrueType files in the data
// folder's ini folder, added for this program at start-up and removed at the end) and the
// set of fonts made once and kept for the whole run, with the screen DC that measures text.
#pragma once

#include <windows.h>

#include <string>

// The font files of the ini folder. A file that is missing is skipped (the system then
// substitutes another face for its fonts); Krv9x6.ttf is added for all programs, the others
// for this program only.
struct PrivateFontFile {
    const char* File;
    const char* Face;
    bool ForAllPrograms;
};
constexpr int kPrivateFontCount = 7;
extern const PrivateFontFile gPrivateFontFiles[kPrivateFontCount];
// Whether each file was added (and so is removed at the end).
extern bool gPrivateFontAdded[kPrivateFontCount];

extern HFONT gFontGrid;          // "Krv11x8Txt" 11 x 8: panes and cells of the grid windows
extern HFONT gFontGridBold;      // the same, semibold: footer controls of grid windows
extern HFONT gFontGridVertical;  // the same turned 90 degrees: rotated column heads
extern HFONT gFontSans;          // "Microsoft Sans Serif" 12 x 5: schedule windows, printouts
extern HFONT gFontSansBold;
extern HFONT gFontTegn;          // "Krv11x8Tgn": symbol marks
extern HFONT gFontBrik14;        // "Blk14x12": bricks of the week lists
extern HFONT gFontBrik11;        // "Blk11x14": bricks of the dot schedules
extern HFONT gFontElv;           // "Elv11x11": marks of the relation grids; null without its file
extern HFONT gFontBS;            // "KarvFont BS11x3": narrow bricks
extern HFONT gFontStandard;      // the same font as gFontGrid: status panes
extern HFONT gFontGui;           // the system's default GUI font
extern HFONT gFontVertical270;   // "Arial" turned 270 degrees: vertical titles of layout elements

// The kit's standard font of its own controls (buttons, lists, tabs, tooltips): gFontGui, or
// the system's GUI font before the program fonts are made.
HFONT KitStandardFont();
// The 11 x 8 text font of the record lists: gFontGrid, or the system's GUI font before the
// program fonts are made.
HFONT KitTextFont();

// A screen DC with gFontGui selected, kept for the whole run; the text helpers measure in it.
extern HDC gScreenDC;
// Height and average character width of gFontGui; the row height is the height + 1 when it is
// odd, + 2 when it is even.
extern int gTextHeight;
extern int gTextAvgWidth;
extern int gTextRowHeight;

// Adds the font files found in the ini folder of the data folder (gDataSti), logging each
// one that is missing or cannot be added, then creates the program fonts, the screen DC and
// the text metrics. Called once at start-up, before the main window is created.
void LoadPrivateFonts();
// Restores the screen DC's font, deletes the program fonts and removes the added files.
void UnloadPrivateFonts();

// The path of a font file in the data folder.
std::string PrivateFontPath(int index);
