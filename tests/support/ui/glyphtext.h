// Text read back from pixels: the characters of one of the program's pixel fonts, as the
// build's glyph list (fonts/glyphs.txt) gives them, found where a whole character cell of the
// pixels matches a character's picture. Windows tests only.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "support/ui/canvas.h"

struct GlyphFont {
    std::string Face;
    int Width = 0, Height = 0;
    std::map<int, std::vector<std::string>> Glyphs;   // code -> rows of '#' (ink) and '.'
};

// The face's characters from the build's glyph list (KARV_BINARY_DIR/fonts/glyphs.txt);
// no glyphs when the list or the face is not there.
GlyphFont LoadGlyphFont(const std::string& face);

// A line of characters found at pixel row Y (the top of its cells).
struct GlyphLine {
    int Y;
    std::string Text;
};

// The lines of characters in the rectangle of the canvas, top to bottom, each read left to
// right. Ink is every pixel that differs from the rectangle's top-left pixel (the background);
// only the codes in `codes` are looked for, and a cell matches only when every one of its pixels
// is ink exactly where the picture has ink. Blank cells between characters are not reported.
std::vector<GlyphLine> LaesGlyphLines(const Canvas& c, const RECT& r, const GlyphFont& f, const std::string& codes);

// The pixels of a window as the screen shows them, in a canvas of its size.
void CopyWindowPixels(HWND w, Canvas* c);
