// A canvas for the window tests: a 32-bit top-down bitmap selected into a memory DC, to draw
// on (or copy a window's pixels into) and read back pixel by pixel. Windows tests only.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

class Canvas {
public:
    Canvas(int width, int height, COLORREF fill = RGB(255, 255, 255));
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return dc_; }
    int Width() const { return w_; }
    int Height() const { return h_; }
    // False when the bitmap could not be made (nothing can be drawn then).
    bool Ok() const { return bits_ != nullptr; }

    void Fill(COLORREF c);
    // Copies the pixels of src from (x, y) on, as large as the canvas.
    void CopyFrom(HDC src, int x, int y);
    COLORREF Pixel(int x, int y) const;
    // Pixels of the rectangle (right and bottom exclusive) that have / do not have the colour.
    int Count(int left, int top, int right, int bottom, COLORREF c) const;
    int Differing(int left, int top, int right, int bottom, COLORREF c) const;
    // Dark pixels (luminance below the middle) as '#', others as '.', one string per row.
    std::vector<std::string> Ink(int x0, int y0, int width, int height) const;
    // The pixels as 32-bit BGRA words, row after row from the top.
    const uint32_t* Bits() const;

private:
    COLORREF At(int x, int y) const;   // without flushing GDI first

    int w_, h_;
    HDC dc_;
    HBITMAP bmp_;
    HGDIOBJ old_;
    uint32_t* bits_ = nullptr;
};
