/*
 * Makes the program's fonts available and takes them away again. Font files are registered with
 * Windows first, then the font handles are created by face name, and last a screen DC is opened to
 * measure the GUI font. The flags in gPrivateFontAdded link the two ends: loading sets them and
 * unloading removes only what they mark. Until loading has run, and again after unloading, the two
 * accessor functions fall back to the stock GUI font.
 */
#include "kit/ui/fonts.h"

#include "kit/ui/workwnd.h"
#include "platform/files.h"
#include "platform/log.h"
#include "store/globals.h"

// The row order matters: gPrivateFontAdded runs parallel to it and kElv indexes it. Face only
// serves the log messages here; the MakeFont calls spell the face names out themselves.
const PrivateFontFile gPrivateFontFiles[kPrivateFontCount] = {
    {"Elv11x11.ttf", "Elv11x11", false},
    {"Krv9x6.ttf", "Krv9x6", true},
    {"Krv11x8Txt.ttf", "Krv11x8Txt", false},
    {"Krv11x8Tgn.ttf", "Krv11x8Tgn", false},
    {"Blk14x12.ttf", "Blk14x12", false},
    {"Blk11x14.ttf", "Blk11x14", false},
    {"BS11x3.ttf", "KarvFont BS11x3", false},
};
bool gPrivateFontAdded[kPrivateFontCount];

HFONT gFontGrid, gFontGridBold, gFontGridVertical, gFontSans, gFontSansBold, gFontTegn, gFontBrik14,
    gFontBrik11, gFontElv, gFontBS, gFontStandard, gFontGui, gFontVertical270;
HDC gScreenDC;
int gTextHeight, gTextAvgWidth, gTextRowHeight;

namespace {

// The font the screen DC came with, put back before the DC is released.
HGDIOBJ gScreenOldFont;

// A positive height is the cell height, and width 0 lets Windows choose the width from the font's
// proportions. The angle is in tenths of a degree, so 900 is a quarter turn.
HFONT MakeFont(int height, int width, int angle, int weight, DWORD quality, const char* face)
{
    return CreateFontA(height, width, angle, angle, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, quality, DEFAULT_PITCH | FF_DONTCARE, face);
}

// Takes the handle by reference to null it, so a repeated call does nothing.
void DeleteFontHandle(HFONT& f)
{
    if (f) DeleteObject(f);
    f = nullptr;
}

constexpr int kElv = 0;

}  // namespace

HFONT KitStandardFont() { return gFontGui ? gFontGui : HFONT(GetStockObject(DEFAULT_GUI_FONT)); }

HFONT KitTextFont() { return gFontGrid ? gFontGrid : KitStandardFont(); }

std::string PrivateFontPath(int index)
{
    // No separator is put before "ini", so gDataSti has to end in one.
    return NativePath(gDataSti + "ini\\" + gPrivateFontFiles[index].File);
}

void LoadPrivateFonts()
{
    for (int i = 0; i < kPrivateFontCount; ++i) {
        const PrivateFontFile& f = gPrivateFontFiles[i];
        const std::string path = PrivateFontPath(i);
        gPrivateFontAdded[i] = false;
        if (!FileExists(path)) {
            LogPrintf("** Info: Skriftfilen %s findes ikke - skriften '%s' erstattes af systemets", path.c_str(),
                      f.Face);
            continue;
        }
        // The return value is the number of fonts added; 0 means failure.
        const int added = f.ForAllPrograms ? AddFontResourceA(path.c_str())
                                           : AddFontResourceExA(path.c_str(), FR_PRIVATE, nullptr);
        if (added > 0)
            gPrivateFontAdded[i] = true;
        else
            LogPrintf("** Fejl: Skriftfilen %s kunne ikke indlæses - skriften '%s' erstattes af systemets",
                      path.c_str(), f.Face);
    }

    gFontGrid = MakeFont(11, 8, 0, FW_NORMAL, DRAFT_QUALITY, "Krv11x8Txt");
    gFontGridBold = MakeFont(11, 0, 0, FW_SEMIBOLD, DRAFT_QUALITY, "Krv11x8Txt");
    gFontGridVertical = MakeFont(11, 8, 900, FW_NORMAL, DEFAULT_QUALITY, "Krv11x8Txt");
    gFontSans = MakeFont(12, 5, 0, FW_NORMAL, DRAFT_QUALITY, "Microsoft Sans Serif");
    gFontSansBold = MakeFont(12, 5, 0, FW_SEMIBOLD, DRAFT_QUALITY, "Microsoft Sans Serif");
    gFontTegn = MakeFont(11, 0, 0, FW_NORMAL, DRAFT_QUALITY, "Krv11x8Tgn");
    gFontBrik14 = MakeFont(14, 0, 0, FW_NORMAL, DEFAULT_QUALITY, "Blk14x12");
    gFontBrik11 = MakeFont(11, 0, 0, FW_NORMAL, DEFAULT_QUALITY, "Blk11x14");
    // Without its file this font stays null instead of getting a substitute face, so users must
    // test it.
    gFontElv = gPrivateFontAdded[kElv] ? MakeFont(11, 11, 0, FW_NORMAL, DRAFT_QUALITY, "Elv11x11") : nullptr;
    gFontBS = MakeFont(11, 0, 0, FW_NORMAL, DEFAULT_QUALITY, "KarvFont BS11x3");
    gFontStandard = gFontGrid;
    gFontGui = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    gEnsGridFont = gFontGrid;
    gEnsFooterFont = gFontGridBold;

    gScreenDC = GetDC(nullptr);
    gScreenOldFont = SelectObject(gScreenDC, gFontGui);
    TEXTMETRICA tm;
    GetTextMetricsA(gScreenDC, &tm);
    gTextHeight = tm.tmHeight;
    gTextAvgWidth = tm.tmAveCharWidth;
    // Rounds up to an even number with at least one spare pixel: 13 gives 14, 14 gives 16.
    gTextRowHeight = gTextHeight + ((gTextHeight & 1) ? 1 : 2);
    // Has to follow the measuring, since its height is gTextHeight.
    gFontVertical270 = MakeFont(gTextHeight, 5, 2700, FW_NORMAL, DEFAULT_QUALITY, "Arial");
}

void UnloadPrivateFonts()
{
    if (gScreenDC) {
        SelectObject(gScreenDC, gScreenOldFont);
        ReleaseDC(nullptr, gScreenDC);
        gScreenDC = nullptr;
    }
    gFontStandard = nullptr;
    gFontGui = nullptr;   // a stock object: never deleted
    gEnsGridFont = nullptr;
    gEnsFooterFont = nullptr;
    // gFontStandard is left out because it is the same handle as gFontGrid, which would otherwise
    // be deleted twice.
    for (HFONT* f : {&gFontGrid, &gFontGridBold, &gFontGridVertical, &gFontSans, &gFontSansBold, &gFontTegn,
                     &gFontBrik14, &gFontBrik11, &gFontElv, &gFontBS, &gFontVertical270})
        DeleteFontHandle(*f);
    for (int i = 0; i < kPrivateFontCount; ++i) {
        if (!gPrivateFontAdded[i]) continue;
        const std::string path = PrivateFontPath(i);
        // Removal must use the same call and flags as the adding did, or Windows does not find the
        // font.
        if (gPrivateFontFiles[i].ForAllPrograms)
            RemoveFontResourceA(path.c_str());
        else
            RemoveFontResourceExA(path.c_str(), FR_PRIVATE, nullptr);
        gPrivateFontAdded[i] = false;
    }
}
