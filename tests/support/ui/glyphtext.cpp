/*
 * Reads text from a canvas by comparing pixels with character pictures. LoadGlyphFont fills the
 * pictures and the cell size from the build's list, and LaesGlyphLines slides a cell of that size
 * over the rectangle, asking Matches about each wanted code. CopyWindowPixels can fill the canvas
 * from the screen first.
 */
#include "support/ui/glyphtext.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

std::vector<std::string> Split(const std::string& s, char sep)
{
    std::vector<std::string> out;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, sep)) out.push_back(part);
    return out;
}

bool Matches(const Canvas& c, const uint32_t* bits, int x0, int y0, uint32_t paper,
             const std::vector<std::string>& rows)
{
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x) {
            // The top byte of a pixel word carries no colour, so it is masked off here and in
            // paper.
            const uint32_t p = bits[size_t(y0 + int(y)) * size_t(c.Width()) + size_t(x0) + x] & 0xFFFFFF;
            if ((p != paper) != (rows[y][x] == '#')) return false;
        }
    return true;
}

}  // namespace

GlyphFont LoadGlyphFont(const std::string& face)
{
    GlyphFont f;
    const char* bin = std::getenv("KARV_BINARY_DIR");
    std::ifstream in(std::string(bin ? bin : ".") + "/fonts/glyphs.txt");
    std::string line;
    bool ours = false;
    while (std::getline(in, line)) {
        if (line.rfind("font|", 0) == 0) {
            const auto w = Split(line, '|');
            // Lines after a font line belong to that face until the next font line, so this flag
            // decides whether they are read.
            ours = w.size() > 4 && w[1] == face;
            if (ours) {
                f.Face = face;
                f.Width = std::atoi(w[3].c_str());
                f.Height = std::atoi(w[4].c_str());
            }
        } else if (ours && line.size() > 5) {
            const auto w = Split(line, ' ');
            // The second field is the code in hexadecimal, so 41 is stored under 65; the third
            // holds the picture's rows, parted by '/'.
            if (w.size() >= 3) f.Glyphs[int(std::strtol(w[1].c_str(), nullptr, 16))] = Split(w[2], '/');
        }
    }
    return f;
}

std::vector<GlyphLine> LaesGlyphLines(const Canvas& c, const RECT& r, const GlyphFont& f, const std::string& codes)
{
    std::vector<GlyphLine> lines;
    // A face that was not found has size 0, and with a width of 0 a match would never move x on.
    if (f.Width <= 0 || f.Height <= 0) return lines;
    if (r.left < 0 || r.top < 0 || r.right > c.Width() || r.bottom > c.Height()) return lines;
    const uint32_t* bits = c.Bits();
    const uint32_t paper = bits[size_t(r.top) * size_t(c.Width()) + size_t(r.left)] & 0xFFFFFF;
    for (int y = r.top; y + f.Height <= r.bottom; ++y) {
        GlyphLine line{y, ""};
        for (int x = r.left; x + f.Width <= r.right;) {
            char found = 0;
            // The first code that matches wins, so the order of codes decides between characters
            // with equal pictures.
            for (char ch : codes) {
                auto g = f.Glyphs.find(int(static_cast<unsigned char>(ch)));
                if (g != f.Glyphs.end() && Matches(c, bits, x, y, paper, g->second)) {
                    found = ch;
                    break;
                }
            }
            if (found) {
                line.Text += found;
                x += f.Width;
            } else {
                // One pixel at a time, so characters need not start at a multiple of the cell
                // width.
                ++x;
            }
        }
        if (!line.Text.empty()) {
            lines.push_back(line);
            // With the loop's own step this passes the whole cell: a line at row 10 with height 8
            // continues the search at row 18.
            y += f.Height - 1;
        }
    }
    return lines;
}

void CopyWindowPixels(HWND w, Canvas* c)
{
    RECT rc;
    GetWindowRect(w, &rc);
    HDC screen = GetDC(nullptr);
    // The copy is as large as the canvas, not the window, and comes from the screen, so anything
    // covering the window is copied too.
    c->CopyFrom(screen, rc.left, rc.top);
    ReleaseDC(nullptr, screen);
}
