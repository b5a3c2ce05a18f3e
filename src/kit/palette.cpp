/*
 * Fills the shared colour table in two steps and describes 3-D edges as data.
 * SetPaletteFixedEntries blacks out the whole table before it sets the system and fixed colours,
 * so it has to run before ReadPaletteFile, which lays the file's colours over them. The reader and
 * SkrivPaletteFile use one map from file entry to table index, which keeps the two directions in
 * step. The edge functions touch no shared state: they turn a style number into a width and a list
 * of outline colours.
 */
#include "kit/palette.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "platform/files.h"
#include "platform/frontend.h"
#include "store/settingkeys.h"

PaletteRec gPaletteRec;

namespace {

// Palette index set by each file entry 0..31 (-1: the file cannot set it; 18 is the window
// background and has its own condition).
constexpr int kFileEntryIndex[32] = {
    3,  6,  9,  12, 15, 18, 21, 24, 27,   // entries 0-8: the object colours 3n
    4,  5,  7,  8,  10, 11, 13, 14,       // entries 9-16: text colours
    -1, 0,  -1, -1,                       // 17, 18 (window background), 19, 20
    33, 36, 32, 20, 22, 39, 45, 46, 47, 48, 42,   // entries 21-31
};

bool FileWindowColourAllowed()
{
    return !gIsPaletteDisplay && SettingText("farver", "temafarver") == "nej";
}

}  // namespace

void SetPaletteFixedEntries(const PalSystemColors& sys)
{
    // Of the entries set below, the palette file can replace just index 0 (through entry 18).
    // Index 30 starts with the same window colour, but no file entry maps to it, so it keeps the
    // system's.
    std::memset(gPalColorTab, 0, sizeof gPalColorTab);
    gPalColorTab[0] = sys.Window;
    gPalColorTab[1] = sys.ActiveCaption;
    gPalColorTab[2] = sys.InactiveCaption;
    gPalColorTab[16] = sys.ButtonText;
    gPalColorTab[17] = sys.CaptionText;
    gPalColorTab[19] = sys.InactiveCaptionText;
    gPalColorTab[30] = sys.Window;
    gPalColorTab[31] = sys.WindowText;
    gPalColorTab[50] = KarvRgb(79, 98, 40);
    gPalColorTab[51] = KarvRgb(196, 215, 155);
    gPalColorTab[52] = KarvRgb(219, 227, 202);
    gPalColorTab[53] = KarvRgb(240, 240, 240);
    gPalColorTab[54] = KarvRgb(242, 220, 219);
    gPalColorTab[55] = KarvRgb(218, 150, 148);
    gPalColorTab[56] = KarvRgb(99, 37, 35);
    gPalColorTab[57] = KarvRgb(255, 120, 120);
    gPalColorTab[58] = KarvRgb(250, 230, 230);
}

uint32_t PalColor(int index)
{
    if (index < 0 || index >= kPalCount) return 0;
    return gPalColorTab[index];
}

int PalFileEntryIndex(int entry)
{
    if (entry < 0 || entry >= 32) return -1;
    return kFileEntryIndex[entry];
}

bool ReadPaletteFile(const std::string& path)
{
    FILE* f = OpenFile(path, "r");
    if (!f) return false;
    char line[30];
    // The word has to stand in the first 29 characters, since fgets takes no more at a time. An
    // empty file ends up here too.
    if (!std::fgets(line, sizeof line, f) || !std::strstr(line, "Palette")) {
        std::fclose(f);
        ShowMessageF("Fejl", UiIcon::Info, "Filen '%s' er ikke af den forventede type.", path.c_str());
        return false;
    }
    const bool windowFromFile = FileWindowColourAllowed();
    while (std::fgets(line, sizeof line, f)) {
        if (std::strchr(line, '/') || std::strstr(line, "no.")) continue;
        // Testing the very first character also drops indented lines and negative entry numbers,
        // which sscanf would accept.
        if (!std::isdigit(static_cast<unsigned char>(line[0]))) continue;
        int entry = 0, r = 0, g = 0, b = 0;
        // "21 (10,20,30)" converts four numbers: entry 21 goes to index 33 with the colour
        // 0x001E140A.
        if (std::sscanf(line, " %d (%d,%d,%d)", &entry, &r, &g, &b) != 4) continue;
        if (r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255) continue;
        const int index = PalFileEntryIndex(entry);
        if (index < 0) continue;
        if (entry == 18 && !windowFromFile) continue;
        gPalColorTab[index] = KarvRgb(r, g, b);
    }
    std::fclose(f);
    return true;
}

bool SkrivPaletteFile(const std::string& path, const uint32_t colours[kPalCount])
{
    std::string text = "Palette KARV-skema\r\n";
    char line[40];
    for (int entry = 0; entry < 32; ++entry) {
        const int index = PalFileEntryIndex(entry);
        if (index < 0) continue;
        const uint32_t c = colours[index];
        // The longest line, "31 (255,255,255)" with its line end, has 18 characters, so it fits
        // this buffer and is read back in one piece.
        std::snprintf(line, sizeof line, "%d (%d,%d,%d)\r\n", entry, KarvRed(c), KarvGreen(c), KarvBlue(c));
        text += line;
    }
    return SkrivWholeFile(path, text.data(), text.size());
}

int EdgeWidth(int style)
{
    // Style 0x211 loses the soft bit and becomes 17, so its width is 2. The widths must equal the
    // counts EdgeOutlines returns.
    switch (style & ~kEdgeSoft) {
    case 1:
    case 2:
        return 1;
    case 4:
    case 8:
    case 17:
    case 18:
        return 2;
    case 20:
    case 24:
        return 4;
    default:
        return 0;
    }
}

int EdgeOutlines(int style, EdgeOutline out[4])
{
    using C = EdgeColor;
    // Soft exchanges the top-left colours of the outer and inner outline within a pair; the
    // bottom-right colours stay.
    const bool soft = (style & kEdgeSoft) != 0;
    // The raised and sunken pairs of outlines that styles 17, 18, 20 and 24 are made of.
    const EdgeOutline raised[2] = {{soft ? C::Light : C::Highlight, C::DarkShadow},
                                   {soft ? C::Highlight : C::Light, C::Shadow}};
    const EdgeOutline sunken[2] = {{soft ? C::Shadow : C::DarkShadow, C::Highlight},
                                   {soft ? C::DarkShadow : C::Shadow, C::Light}};
    const EdgeOutline up = {C::Highlight, C::Shadow};
    const EdgeOutline down = {C::Shadow, C::Highlight};
    // As many elements of out are written as the number returned; the rest keep their old
    // contents.
    switch (style & ~kEdgeSoft) {
    case 1: out[0] = up; return 1;
    case 2: out[0] = down; return 1;
    case 4: out[0] = up; out[1] = down; return 2;
    case 8: out[0] = down; out[1] = up; return 2;
    case 17: out[0] = raised[0]; out[1] = raised[1]; return 2;
    case 18: out[0] = sunken[0]; out[1] = sunken[1]; return 2;
    case 20:
        out[0] = raised[0]; out[1] = raised[1]; out[2] = sunken[0]; out[3] = sunken[1];
        return 4;
    case 24:
        out[0] = sunken[0]; out[1] = sunken[1]; out[2] = raised[0]; out[3] = raised[1];
        return 4;
    default:
        return 0;
    }
}
