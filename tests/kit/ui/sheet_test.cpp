// A sheet for a person to look at: every character of every private font (the codes with a
// mark of their own on a yellow ground), samples of text, bricks, panes and charts, the
// palette's cell and solid brushes, the edge styles, and the glyph strips and pane pictures.
// Written to <build>/screenshots/kit_fonts_sheet.png at twice the size.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "kit/palette.h"
#include "kit/ui/fonts.h"
#include "kit/ui/glyphs.h"
#include "kit/ui/kit_ui_util.h"
#include "kit/ui/paint.h"
#include "platform/files.h"
#include "platform/statescope.h"
#include "resources/karv_res.h"
#include "shell/settings.h"
#include "store/globals.h"
#include "support/temp_dir.h"
#include "support/ui/screenshot.h"

namespace {

// The kinds of the codes of each face, from the build's glyph list.
std::map<std::string, std::map<int, char>> GlyphKinds()
{
    // Maps each face name to a map from character code to the one-letter kind its line starts
    // with. If the glyph list cannot be opened, the loop never runs and the map comes back empty;
    // the lookups by face in the test then throw.
    std::map<std::string, std::map<int, char>> kinds;
    std::ifstream in(BuiltGlyphDump());
    std::string line, face;
    while (std::getline(in, line)) {
        if (line.rfind("font|", 0) == 0) {
            // The name runs from just after "font|" to the next bar: in "font|Krv9x6|..." the
            // second bar is at index 11, so 11 - 5 = 6 characters are taken. Every code line that
            // follows belongs to this face until the next font line.
            face = line.substr(5, line.find('|', 5) - 5);
        } else if (line.size() > 4) {
            // The kind is the first character and the code is the two hex digits at index 2, so a
            // line with L first and 41 there stores 'L' under 65. Digits that are not hex make
            // stoi throw.
            kinds[face][std::stoi(line.substr(2, 2), nullptr, 16)] = line[0];
        }
    }
    return kinds;
}

// Only the font is put back afterwards; the text colour and the transparent mode stay set in the
// DC. The transparent background is what lets a second call at the same place add marks over the
// first without wiping them out.
void Text(HDC dc, HFONT font, int x, int y, const std::string& s, COLORREF colour = RGB(0, 0, 0))
{
    HGDIOBJ old = SelectObject(dc, font);
    SetTextColor(dc, colour);
    SetBkMode(dc, TRANSPARENT);
    TextOutA(dc, x, y, s.data(), static_cast<int>(s.size()));
    SelectObject(dc, old);
}

// The face must be spelled as in the glyph list, because the test looks up the kinds by it with
// at(), which throws for an unknown name. The width and height set the cell size of the table, and
// the font handle is only borrowed.
struct SheetFont {
    const char* face;
    HFONT font;
    int w, h;
};

// Codes 32-255 in 14 rows of 16, each character in a cell of its own size plus a gap.
int TegnCharacterTable(HDC dc, const SheetFont& f, const std::map<int, char>& kinds, int x, int y)
{
    char label[64];
    std::snprintf(label, sizeof label, "%s  (%d x %d)", f.face, f.w, f.h);
    Text(dc, gFontGui, x, y, label);
    y += gTextHeight + 4;
    const int pw = f.w + 4, ph = f.h + 4;
    HBRUSH mark = CreateSolidBrush(RGB(255, 240, 150));
    HBRUSH cell = CreateSolidBrush(RGB(235, 235, 235));
    for (int code = 32; code < 256; ++code) {
        // Code 32 falls in column 0 of row 0 and code 255 in column 15 of row 13, which gives the
        // 14 rows counted in the return value.
        const int col = code % 16, row = code / 16 - 2;
        const int cx = x + col * pw, cy = y + row * ph;
        auto k = kinds.find(code);
        // A code missing from the list gets the same grey ground as one of kind 'L'; every other
        // kind is yellow.
        FillRectBrush(dc, cx, cy, cx + f.w + 1, cy + f.h + 1, k != kinds.end() && k->second != 'L' ? mark : cell);
        const char ch = static_cast<char>(code);
        HGDIOBJ old = SelectObject(dc, f.font);
        SetTextColor(dc, RGB(0, 0, 0));
        SetBkMode(dc, TRANSPARENT);
        TextOutA(dc, cx + 1, cy + 1, &ch, 1);
        SelectObject(dc, old);
    }
    DeleteObject(mark);
    DeleteObject(cell);
    // The y just below the table, from which the caller places what comes next.
    return y + 14 * ph;
}

TEST(KitSheet, FontsColoursAndPictures)
{
    TempDir data;
    const StierScope stier;
    const StateScope<gIniFil> ini;
    gDataSti = data.Path();
    // The ini path is joined without a separator, so the temporary path has to end in one.
    gIniFil = data.Path() + "ini\\karv.ini";
    CopyBuiltIni(data.Path());
    CreateProgramPalette();
    LoadGlyphBitmaps();
    LoadPrivateFonts();
    // Created by face name, so the private fonts must be loaded first, or GDI would quietly
    // substitute another face.
    HFONT small = CreateFontA(9, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, DRAFT_QUALITY, 0, "Krv9x6");

    const int W = 1360, H = 860;
    Canvas c(W, H, RGB(255, 255, 255));
    HDC dc = c.dc();
    SelectPalette(dc, gPalette, FALSE);
    RealizePalette(dc);
    Text(dc, gFontGui, 8, 6, "KARV-skema: skrifter, farver og billeder");

    // --- the character tables ---
    const auto kinds = GlyphKinds();
    const SheetFont row1[] = {{"Krv11x8Txt", gFontGrid, 8, 11},
                              {"Krv11x8Tgn", gFontTegn, 8, 11},
                              {"Elv11x11", gFontElv, 11, 11},
                              {"Krv9x6", small, 6, 9}};
    int x = 8, bottom = 0;
    for (const auto& f : row1) {
        // The tables differ in height, 14 * 15 = 210 pixels of cells for an 11-pixel font but 14 *
        // 13 = 182 for the 9-pixel one, so the tallest decides where the next row starts.
        bottom = std::max(bottom, TegnCharacterTable(dc, f, kinds.at(f.face), x, 28));
        x += 16 * (f.w + 4) + 24;
    }
    const SheetFont row2[] = {{"Blk14x12", gFontBrik14, 12, 14},
                              {"Blk11x14", gFontBrik11, 14, 11},
                              {"KarvFont BS11x3", gFontBS, 3, 11}};
    x = 8;
    // Fixed before the loop, because bottom grows while the tables of this row are drawn.
    const int top2 = bottom + 12;
    for (const auto& f : row2) {
        bottom = std::max(bottom, TegnCharacterTable(dc, f, kinds.at(f.face), x, top2));
        // The narrow face needs only 16 * 7 = 112 pixels for its cells, so a minimum of 130 leaves
        // more room for its label.
        x += std::max(16 * (f.w + 4), 130) + 24;
    }

    // --- samples, right of the brick tables ---
    int sx = x + 10, sy = top2;
    const std::string sample = "Skema uge 7: Ærø, Åbenrå, Østergade - æøå ÆØÅ 0123456789";
    Text(dc, gFontGrid, sx, sy, sample), sy += 14;
    Text(dc, gFontGridBold, sx, sy, sample), sy += 14;
    Text(dc, gFontElv, sx, sy, "Elv: " + sample.substr(0, 30)), sy += 14;
    Text(dc, small, sx, sy, sample), sy += 12;
    Text(dc, gFontSans, sx, sy, "Sans: " + sample), sy += 16;
    Text(dc, gFontTegn, sx, sy, "Uge \x23\x21\x23\x25 uge \x21\x29  roller: \x2B\x2C\x2D\x2E\x93\x94", PalColor(16));
    sy += 14;
    Text(dc, gFontGrid, sx, sy, "Roller i tekstskriften: \xE0\xE1\xE2\xE3\x93\x94  fold: \x82 \x83 \x84");
    Text(dc, gFontGrid, sx + 8 * 40, sy, "\x82", PalColor(16));   // the fold box with its marks drawn over it
    Text(dc, gFontGrid, sx + 8 * 40, sy, "\x83", PalColor(14));
    sy += 16;
    // Status panes: connection with and without the server, exchange state in its colours.
    Text(dc, gFontTegn, sx, sy, "\x33\x34", PalColor(16));
    Text(dc, gFontTegn, sx + 24, sy, "\x33\x34", PalColor(16));
    Text(dc, gFontTegn, sx + 24, sy, "\x35\x36", PalColor(14));
    int ex = sx + 56;
    for (int colour : {14, 20, 22}) {
        // The first pair is drawn in colour 16 and the second over it in the same two cells, in
        // the colour under test.
        Text(dc, gFontTegn, ex, sy, "\xB0\xB1", PalColor(16));
        Text(dc, gFontTegn, ex, sy, "\xB2\xBB", PalColor(colour));
        ex += 24;
    }
    Text(dc, gFontTegn, ex + 8, sy, "\x3B \x3A \x3D \x38 \x39 \x32 \x2F \x83\x84", PalColor(16));
    sy += 16;
    // A period chart line: a period with events in its middle weeks.
    Text(dc, gFontTegn, sx, sy, "\xC3\xC4\xC4\xCC\xCD\xCD\xB9\xC4\xC4\xB4  \xB3 \xBA", PalColor(7));
    sy += 18;
    // Bricks: a week-list brick downwards in its styles; dot-schedule bricks to the right.
    const struct {
        // Added to each base code to draw the same shape in another style. The largest sum, 60 +
        // 129 = 189, still fits in one byte.
        int add;
        int colour;
    } styles[] = {{0, 7}, {1, 7}, {2, 14}, {56, 7}, {57, 8}, {128, 7}, {129, 4}};
    int bx = sx;
    for (const auto& s : styles) {
        // A zero draws nothing but still moves down one 14-pixel cell, leaving gaps between runs
        // of four, one and two codes.
        const int codes[] = {52, 40, 40, 48, 0, 60, 0, 56, 44};
        int by = sy;
        for (int code : codes) {
            if (code) {
                const char ch = static_cast<char>(code + s.add);
                Text(dc, gFontBrik14, bx, by, std::string(1, ch), PalColor(s.colour));
            }
            by += 14;
        }
        bx += 16;
    }
    Text(dc, gFontBrik14, bx + 4, sy, "\x24\x4B\x54 \x21", PalColor(8));
    int hy = sy;
    for (const auto& s : styles) {
        std::string row;
        // The space is kept out of the shift: with 56 added, 32 would become 88 and print a
        // character in the gap.
        for (int code : {52, 40, 40, 48, 32, 60, 32, 56, 44}) row += static_cast<char>(code == 32 ? 32 : code + s.add);
        Text(dc, gFontBrik11, bx + 80, hy, row, PalColor(s.colour));
        std::string narrow;   // lesson units in the row's style, then the time-mode parts
        for (int code : {52, 40, 40, 40, 40, 48}) narrow += static_cast<char>(code + s.add);
        // Only the 60 takes the style's shift here; the other codes are used as they stand.
        for (int code : {32, 60 + s.add, 32, 35, 37, 37, 36, 32, 51, 38, 254, 52}) narrow += static_cast<char>(code);
        // Starts clear of the row beside it, which is nine characters of 14 pixels, plus a gap of
        // 10.
        Text(dc, gFontBS, bx + 80 + 9 * 14 + 10, hy, narrow, PalColor(s.colour));
        hy += 12;
    }

    // --- palette: cell brushes and solid brushes ---
    int py = bottom + 14;
    Text(dc, gFontGui, 8, py, "Paletten: cellepensler 0-59 og de faste pensler (nederst)");
    py += gTextHeight + 4;
    for (int i = 0; i < kPalCount; ++i) {
        // Twenty brushes to a row: number 45 lands in column 5 of row 2, at x = 158 and 48 pixels
        // below the first row.
        const int px = 8 + (i % 20) * 30, qy = py + (i / 20) * 24;
        FillRectBrush(dc, px, qy, px + 27, qy + 13, gCellBrush[i]);
        char n[8];
        std::snprintf(n, sizeof n, "%d", i);
        Text(dc, gFontGrid, px + 2, qy + 14, n);
    }
    // Leaves room for three rows, that is 60 entries; a larger palette would run into the solid
    // brushes.
    py += 3 * 24;
    int qx = 8;
    for (int i = 0; i < kPalCount; ++i) {
        // Entries without a solid brush take no space, so the number under each swatch, not its
        // position, tells which entry it is.
        if (!gSolidBrush[i]) continue;
        FillRectBrush(dc, qx, py, qx + 27, py + 13, gSolidBrush[i]);
        char n[8];
        std::snprintf(n, sizeof n, "%d", i);
        Text(dc, gFontGrid, qx + 2, py + 14, n);
        qx += 30;
    }

    // --- edges, strips and pictures, right of the palette ---
    int ey = bottom + 14;
    // The palette rows end before x = 8 + 20 * 30 = 608, so this column stays clear of them.
    int exx = 620;
    Text(dc, gFontGui, exx, ey, "Kanter 1 2 4 8 17 18 20 24, 0x211 0x212, bjælke");
    ey += gTextHeight + 4;
    FillRectBrush(dc, exx, ey, exx + 380, ey + 36, gCellBrush[53]);
    int kx = exx + 4;
    for (int style : {1, 2, 4, 8, 17, 18, 20, 24, 0x211, 0x212}) {
        DrawEdge3D(style, dc, kx, ey + 4, kx + 26, ey + 31);
        kx += 32;
    }
    DrawEdgeBar(dc, gCellBrush[3], kx, ey + 4, kx + 8, ey + 31);
    ey += 44;
    Text(dc, gFontGui, exx, ey, "Glyffer 117 og 115 (normal, trykket, deaktiveret) og billeder");
    ey += gTextHeight + 4;
    // Counts down so that state 2 is the top row, in the order the heading gives.
    for (int state = 2; state >= 0; --state) {
        for (int g = 0; g < 16; ++g) {
            // DrawGlyph is given no position, so the viewport origin is moved to place each glyph.
            // The second strip starts 52 pixels down, below three rows of 16.
            SetViewportOrgEx(dc, exx + g * 18, ey + (2 - state) * 16, nullptr);
            DrawGlyph(dc, &gGlyphStrip117, g, state);
            SetViewportOrgEx(dc, exx + g * 14, ey + 52 + (2 - state) * 14, nullptr);
            DrawGlyph(dc, &gGlyphStrip115, g, state);
        }
    }
    // Without this reset the pictures below would be shifted by the last glyph's offset.
    SetViewportOrgEx(dc, 0, 0, nullptr);
    ey += 52 + 3 * 14 + 6;
    HINSTANCE inst = GetModuleHandleA(nullptr);
    int ix = exx;
    for (int id : {IDB_SORT_NED, IDB_SORT_OP, IDB_NYHED, IDB_MORVIKA}) {
        const void* dib = LoadBitmapRes(MAKEINTRESOURCEA(id), inst);
        // A missing picture ends the test here, before a null pointer reaches the size calls and
        // the drawing.
        ASSERT_NE(dib, nullptr) << id;
        DrawGlyph2(dc, dib, BitmapResSize(MAKEINTRESOURCEA(id), inst), ix, ey, DibWidth(dib), DibHeight(dib));
        ix += DibWidth(dib) + 12;
    }

    // Twice the size, so that every pixel can be seen.
    const int W2 = W * 2, H2 = H * 2;
    std::vector<unsigned char> big(static_cast<size_t>(W2) * H2 * 4);
    const uint32_t* bits = c.Bits();
    for (int y = 0; y < H2; ++y)
        for (int x2 = 0; x2 < W2; ++x2) {
            // Halving both coordinates repeats each source pixel in a 2 by 2 block: (5, 3) fills x
            // 10-11 and y 6-7.
            const uint32_t v = bits[(y / 2) * W + x2 / 2];
            unsigned char* p = &big[(static_cast<size_t>(y) * W2 + x2) * 4];
            p[0] = v & 0xFF;
            p[1] = (v >> 8) & 0xFF;
            p[2] = (v >> 16) & 0xFF;
            // Set to opaque rather than copied, since ordinary GDI drawing does not maintain an
            // alpha value.
            p[3] = 255;
        }
    const std::string png = EncodePng(big.data(), W2, H2);
    // Without the variable the picture goes to a screenshots folder under the current directory.
    const char* bin = std::getenv("KARV_BINARY_DIR");
    const std::string dir = std::string(bin ? bin : ".") + "/screenshots/";
    ASSERT_TRUE(CreateFolder(dir));
    ASSERT_TRUE(SkrivWholeFile(dir + "kit_fonts_sheet.png", png.data(), png.size()));
    // Only a rough check that a picture of some substance was written; how it looks is left to the
    // person viewing it.
    EXPECT_GT(FileSize(dir + "kit_fonts_sheet.png"), 10000);

    // Deleted before the private fonts it was made from are unloaded.
    DeleteObject(small);
    UnloadPrivateFonts();
    DeletePalette();
}

}  // namespace
