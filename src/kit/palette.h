// The program palette: 60 colours by index, the palette file ini\karv.pal that sets most of
// them, and the reader and writer of that file.
//
// Colours are 0x00BBGGRR values, the layout of a Windows COLORREF (KarvRgb builds one), so the
// window code hands them to GDI unchanged. The Win32 side (kit/ui/paint.h) makes the logical
// palette and the brushes from this table.
#pragma once

#include <cstdint>
#include <string>

constexpr int kPalCount = 60;

constexpr uint32_t KarvRgb(int r, int g, int b)
{
    return static_cast<uint32_t>(r & 0xFF) | (static_cast<uint32_t>(g & 0xFF) << 8) |
           (static_cast<uint32_t>(b & 0xFF) << 16);
}
constexpr int KarvRed(uint32_t c) { return static_cast<int>(c & 0xFF); }
constexpr int KarvGreen(uint32_t c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int KarvBlue(uint32_t c) { return static_cast<int>((c >> 16) & 0xFF); }

struct PaletteRec {
    // The colour of every palette index; entries that nothing sets stay black.
    uint32_t ColorTab[kPalCount];
    // True when the screen shows at most 8 bits per pixel (set by the window side before the
    // palette file is read; the file's window background is then never used).
    bool IsPaletteDisplay = false;
};
extern PaletteRec gPaletteRec;
inline auto& gPalColorTab = gPaletteRec.ColorTab;
// Keeps the colours of the table while it lives and puts them back when it ends (a test that
// sets colours).
class PaletteScope {
public:
    PaletteScope()
    {
        for (int i = 0; i < kPalCount; ++i) saved_[i] = gPalColorTab[i];
    }
    ~PaletteScope()
    {
        for (int i = 0; i < kPalCount; ++i) gPalColorTab[i] = saved_[i];
    }
    PaletteScope(const PaletteScope&) = delete;
    PaletteScope& operator=(const PaletteScope&) = delete;

private:
    uint32_t saved_[kPalCount];
};
inline bool& gIsPaletteDisplay = gPaletteRec.IsPaletteDisplay;

// The system colours that some palette entries follow.
struct PalSystemColors {
    uint32_t Window;                 // index 0 (unless the file sets it) and 30
    uint32_t ActiveCaption;          // index 1
    uint32_t InactiveCaption;        // index 2
    uint32_t ButtonText;             // index 16
    uint32_t CaptionText;            // index 17
    uint32_t InactiveCaptionText;    // index 19
    uint32_t WindowText;             // index 31
};

// Clears the table to black and sets the fixed entries: the system colours and 50-58.
void SetPaletteFixedEntries(const PalSystemColors& sys);

// The colour of index 0..59; 0 (black) for any other index.
uint32_t PalColor(int index);

// The palette index that an entry of the palette file sets, or -1 for an entry the file
// cannot set (17, 19, 20, 32 and up, negative numbers). Entry 18 gives 0.
int PalFileEntryIndex(int entry);

// Reads a palette file into gPalColorTab. The first line must contain "Palette"; otherwise
// the box "Filen '%s' er ikke af den forventede type." is shown and nothing is read. Every
// further line (lines are read in pieces of at most 29 characters) that holds no '/', no
// "no.", begins with a digit and reads as "%d (%d,%d,%d)" sets the index of that entry;
// other lines are skipped, and so is a line whose colour parts lie outside 0-255. Entry 18
// (the window background, index 0) counts only when [farver] temafarver is "nej" and the
// screen is not a palette display. A missing file changes nothing. True when the file was
// read.
bool ReadPaletteFile(const std::string& path);

// Writes a palette file that ReadPaletteFile reads back into the same colours: the header
// line, then one line "n (r,g,b)" per entry the file can set, with the colour of that
// entry's index in colours (entry 18 from index 0). False when the file cannot be written.
bool SkrivPaletteFile(const std::string& path, const uint32_t colours[kPalCount]);

// ---- 3-D edges ---------------------------------------------------------------------------
//
// An edge style draws nested rectangle outlines one pixel apart, the outer first; each
// outline has a colour for its top-left corner line and one for its bottom-right corner
// line. Styles: 1, 2 (one outline), 4, 8, 17, 18 (two), 20, 24 (four); bit 0x200 is the soft
// variant of 17, 18, 20 and 24, which exchanges some light and shadow colours.

// The system colours of the edges.
enum class EdgeColor : uint8_t {
    Highlight,    // 3-D highlight
    Light,        // 3-D light
    Shadow,       // button shadow
    DarkShadow,   // 3-D dark shadow
};

struct EdgeOutline {
    EdgeColor TopLeft;
    EdgeColor BottomRight;
};

constexpr int kEdgeSoft = 0x200;

// The width in pixels of a style: 1 for 1 and 2, 2 for 4, 8, 17 and 18, 4 for 20 and 24,
// 0 for any other (the soft bit does not change the width).
int EdgeWidth(int style);
// The outlines of a style, outer first, into out; gives their number (EdgeWidth).
int EdgeOutlines(int style, EdgeOutline out[4]);
