// Helpers of the kit's window tests: a canvas to draw on and read back, and a data folder
// whose ini folder holds the fonts and palette file the build made.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/files.h"

// A 32-bit top-down bitmap selected into a memory DC.
class Canvas {
public:
    Canvas(int width, int height, COLORREF fill = RGB(255, 255, 255)) : w_(width), h_(height)
    {
        dc_ = CreateCompatibleDC(nullptr);
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = width;
        bi.bmiHeader.biHeight = -height;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        bmp_ = CreateDIBSection(dc_, &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
        old_ = SelectObject(dc_, bmp_);
        Fill(fill);
    }
    ~Canvas()
    {
        SelectObject(dc_, old_);
        DeleteObject(bmp_);
        DeleteDC(dc_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return dc_; }
    int Width() const { return w_; }
    int Height() const { return h_; }
    void Fill(COLORREF c)
    {
        GdiFlush();
        const uint32_t v = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
        for (int i = 0; i < w_ * h_; ++i) bits_[i] = v;
    }
    COLORREF Pixel(int x, int y) const
    {
        GdiFlush();
        const uint32_t v = bits_[y * w_ + x];
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
    // Dark pixels (luminance below the middle) as '#', others as '.', one string per row.
    std::vector<std::string> Ink(int x0, int y0, int width, int height) const
    {
        std::vector<std::string> rows;
        for (int y = y0; y < y0 + height; ++y) {
            std::string r;
            for (int x = x0; x < x0 + width; ++x) {
                const COLORREF c = Pixel(x, y);
                r += (GetRValue(c) * 3 + GetGValue(c) * 6 + GetBValue(c)) < 1280 ? '#' : '.';
            }
            rows.push_back(r);
        }
        return rows;
    }
    const uint32_t* Bits() const
    {
        GdiFlush();
        return bits_;
    }

private:
    int w_, h_;
    HDC dc_;
    HBITMAP bmp_;
    HGDIOBJ old_;
    uint32_t* bits_ = nullptr;
};

// The folder where the build put the fonts and karv.pal for a data folder's ini folder.
inline std::string BuiltIniDir()
{
    const char* bin = std::getenv("KARV_BINARY_DIR");
    return std::string(bin ? bin : ".") + "/ini/";
}

inline std::string BuiltGlyphDump()
{
    const char* bin = std::getenv("KARV_BINARY_DIR");
    return std::string(bin ? bin : ".") + "/fonts/glyphs.txt";
}

// Copies the built ini files into dataDir's ini folder, leaving out the names given.
inline void CopyBuiltIni(const std::string& dataDir, const std::vector<std::string>& leaveOut = {})
{
    ASSERT_TRUE(CreateFolder(dataDir + "ini"));
    const std::vector<std::string> names = ListFolder(BuiltIniDir());
    ASSERT_FALSE(names.empty()) << "nothing in " << BuiltIniDir();
    for (const std::string& n : names) {
        bool skip = false;
        for (const std::string& l : leaveOut) skip = skip || l == n;
        if (!skip) {
            ASSERT_TRUE(CopyFileTo(BuiltIniDir() + n, dataDir + "ini\\" + n)) << n;
        }
    }
}
