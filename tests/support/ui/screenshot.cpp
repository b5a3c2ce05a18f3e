/*
 * Copies a rectangle of the screen into a canvas, encodes the pixels as a PNG in memory and writes
 * that to a file. The Gem functions choose the rectangle and hold the screen's device context
 * around Capture, which returns an empty path when the size is not positive, the canvas is not
 * usable or the write fails. EncodePng touches neither screen nor disk.
 */
#include "support/ui/screenshot.h"

#include <zlib.h>

#include <cstdlib>
#include <cstdio>
#include <vector>

#include "platform/files.h"
#include "support/ui/canvas.h"

namespace {

void PutU32(std::string& s, uint32_t v)
{
    // PNG integers have the highest byte first: 0x01020304 is appended as 01 02 03 04.
    for (int i = 3; i >= 0; --i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void Chunk(std::string& png, const char* type, const std::string& data)
{
    PutU32(png, static_cast<uint32_t>(data.size()));
    // The CRC covers type and data but not the length, so these two are joined first.
    std::string body(type, 4);
    body += data;
    png += body;
    PutU32(png, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                            static_cast<uInt>(body.size()))));
}

std::string ShotFolder()
{
    const char* bin = std::getenv("KARV_BINARY_DIR");
    std::string dir = std::string(bin ? bin : ".") + "/screenshots/";
    CreateFolder(dir);
    return dir;
}

std::string Capture(HDC src, int x, int y, int w, int h, const std::string& name)
{
    if (w <= 0 || h <= 0) return "";
    Canvas shot(w, h);
    if (!shot.Ok()) return "";
    shot.CopyFrom(src, x, y);
    const std::string png = EncodePng(reinterpret_cast<const unsigned char*>(shot.Bits()), w, h);
    std::string path = ShotFolder() + name + ".png";
    if (!SkrivWholeFile(path, png.data(), png.size())) path.clear();
    return path;
}

}  // namespace

std::string EncodePng(const unsigned char* bgra, int width, int height)
{
    std::string raw;
    // A row takes one filter byte plus three bytes per pixel: 2 by 2 pixels need 2 * (1 + 6) = 14
    // bytes.
    raw.reserve(static_cast<size_t>(height) * (1 + static_cast<size_t>(width) * 3));
    for (int y = 0; y < height; ++y) {
        raw += '\0';   // no filter
        const unsigned char* row = bgra + static_cast<size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            raw += static_cast<char>(row[x * 4 + 2]);
            raw += static_cast<char>(row[x * 4 + 1]);
            raw += static_cast<char>(row[x * 4 + 0]);
        }
    }
    // zlen goes in as the buffer's capacity and comes back as the compressed length, so IDAT takes
    // zlen bytes, not z.size().
    uLongf zlen = compressBound(static_cast<uLong>(raw.size()));
    std::vector<Bytef> z(zlen);
    compress2(z.data(), &zlen, reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()), 6);

    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string ihdr;
    PutU32(ihdr, static_cast<uint32_t>(width));
    PutU32(ihdr, static_cast<uint32_t>(height));
    ihdr += static_cast<char>(8);   // bit depth
    ihdr += static_cast<char>(2);   // colour type RGB
    ihdr += std::string(3, '\0');   // compression, filter, interlace
    Chunk(png, "IHDR", ihdr);
    Chunk(png, "IDAT", std::string(reinterpret_cast<char*>(z.data()), zlen));
    Chunk(png, "IEND", "");
    return png;
}

std::string GemWindowPng(HWND hwnd, const std::string& name)
{
    RECT rc;
    if (!GetWindowRect(hwnd, &rc)) return "";
    // Pending painting is done first because the pixels come from the screen; a window lying on
    // top is still captured.
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    HDC screen = GetDC(nullptr);
    std::string p = Capture(screen, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, name);
    ReleaseDC(nullptr, screen);
    return p;
}

std::string GemScreenAreaPng(const RECT& area, const std::string& name)
{
    HDC screen = GetDC(nullptr);
    std::string p = Capture(screen, area.left, area.top, area.right - area.left, area.bottom - area.top, name);
    ReleaseDC(nullptr, screen);
    return p;
}

std::string GemScreenPng(const std::string& name)
{
    HDC screen = GetDC(nullptr);
    // The virtual screen's origin is negative when a monitor sits left of or above the primary
    // one.
    std::string p = Capture(screen, GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                            GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN), name);
    ReleaseDC(nullptr, screen);
    return p;
}
