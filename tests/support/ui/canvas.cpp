/*
 * Keeps a bitmap whose pixels both GDI and plain memory reads can reach: drawing goes through the
 * memory DC, reading through bits_. GDI may hold drawing back in a batch, so the public readers
 * flush it before they touch the memory. At does not flush, which lets Count and Ink flush once
 * for a whole rectangle.
 */
#include "support/ui/canvas.h"

Canvas::Canvas(int width, int height, COLORREF fill) : w_(width), h_(height)
{
    dc_ = CreateCompatibleDC(nullptr);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;   // top-down
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    bmp_ = width > 0 && height > 0
               ? CreateDIBSection(dc_, &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0)
               : nullptr;
    if (!bmp_) bits_ = nullptr;
    // The DC's first bitmap is kept because the destructor must select it again before the
    // canvas's own can be deleted.
    old_ = bmp_ ? SelectObject(dc_, bmp_) : nullptr;
    Fill(fill);
}

Canvas::~Canvas()
{
    if (old_) SelectObject(dc_, old_);
    if (bmp_) DeleteObject(bmp_);
    DeleteDC(dc_);
}

void Canvas::Fill(COLORREF c)
{
    if (!bits_) return;
    GdiFlush();
    // A COLORREF has red in its low byte, a pixel word has blue there: RGB(255, 0, 0) is 0x0000FF
    // and is stored as 0xFF0000.
    const uint32_t v = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    for (int i = 0; i < w_ * h_; ++i) bits_[i] = v;
}

void Canvas::CopyFrom(HDC src, int x, int y)
{
    if (bits_) BitBlt(dc_, 0, 0, w_, h_, src, x, y, SRCCOPY);
}

COLORREF Canvas::At(int x, int y) const
{
    // Nothing is clipped here: x and y must lie inside the canvas and the bitmap must exist.
    const uint32_t v = bits_[y * w_ + x];
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

COLORREF Canvas::Pixel(int x, int y) const
{
    GdiFlush();
    return At(x, y);
}

int Canvas::Count(int left, int top, int right, int bottom, COLORREF c) const
{
    GdiFlush();
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) n += At(x, y) == c;
    return n;
}

int Canvas::Differing(int left, int top, int right, int bottom, COLORREF c) const
{
    return (right - left) * (bottom - top) - Count(left, top, right, bottom, c);
}

std::vector<std::string> Canvas::Ink(int x0, int y0, int width, int height) const
{
    GdiFlush();
    std::vector<std::string> rows;
    for (int y = y0; y < y0 + height; ++y) {
        std::string r;
        for (int x = x0; x < x0 + width; ++x) {
            const COLORREF c = At(x, y);
            // The weights add up to 10, so white gives 2550 and 1280 is about half: grey 127 gives
            // 1270 and is '#', grey 128 gives 1280 and is '.'.
            r += (GetRValue(c) * 3 + GetGValue(c) * 6 + GetBValue(c)) < 1280 ? '#' : '.';
        }
        rows.push_back(r);
    }
    return rows;
}

const uint32_t* Canvas::Bits() const
{
    GdiFlush();
    return bits_;
}
