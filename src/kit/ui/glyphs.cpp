/*
 * Reads packed bitmaps straight from the resources and draws parts of them in the current system
 * colours. The small helpers hide the difference between the two header kinds, so the size,
 * colour-table and offset functions work on both. Drawing a glyph takes a temporary copy of the
 * whole bitmap, changes its colour table, sends the wanted rectangle to the DC and frees the copy.
 * The resource itself thus keeps its stored colours, and a change of system colours shows at the
 * next drawing.
 */
#include "kit/ui/glyphs.h"

#include <cstdlib>
#include <cstring>

#include "kit/palette.h"
#include "resources/karv_res.h"

GlyphStrip gGlyphStrip117;
GlyphStrip gGlyphStrip115;

namespace {

// Both header kinds begin with a DWORD holding their own size, so this field can be read before
// the kind is known; 12 means the core header.
bool IsCoreHeader(const void* header)
{
    return static_cast<const BITMAPCOREHEADER*>(header)->bcSize == sizeof(BITMAPCOREHEADER);
}

int BitsPerPixel(const void* header)
{
    return IsCoreHeader(header) ? static_cast<const BITMAPCOREHEADER*>(header)->bcBitCount
                                : static_cast<const BITMAPINFOHEADER*>(header)->biBitCount;
}

// Core bitmaps store three bytes per colour; the others add a fourth, reserved byte.
size_t ColourEntrySize(const void* header) { return IsCoreHeader(header) ? 3 : 4; }

// The stored height: negative for a top-down bitmap.
int StoredHeight(const void* header)
{
    return IsCoreHeader(header) ? static_cast<const BITMAPCOREHEADER*>(header)->bcHeight
                                : static_cast<const BITMAPINFOHEADER*>(header)->biHeight;
}

}  // namespace

// The pointer refers to the module's own resource memory: it is not freed, and it holds only while
// the module stays loaded.
const void* LoadBitmapRes(LPCSTR name, HINSTANCE inst)
{
    HRSRC res = FindResourceA(inst, name, reinterpret_cast<LPCSTR>(RT_BITMAP));
    if (!res) return nullptr;
    HGLOBAL mem = LoadResource(inst, res);
    return mem ? LockResource(mem) : nullptr;
}

DWORD BitmapResSize(LPCSTR name, HINSTANCE inst)
{
    HRSRC res = FindResourceA(inst, name, reinterpret_cast<LPCSTR>(RT_BITMAP));
    return res ? SizeofResource(inst, res) : 0;
}

void LoadGlyphBitmaps(HINSTANCE inst)
{
    if (!inst) inst = GetModuleHandleA(nullptr);
    const LPCSTR b16 = MAKEINTRESOURCEA(IDB_GLYPHS16), b12 = MAKEINTRESOURCEA(IDB_GLYPHS12);
    gGlyphStrip117 = {LoadBitmapRes(b16, inst), BitmapResSize(b16, inst), 16, 14};
    gGlyphStrip115 = {LoadBitmapRes(b12, inst), BitmapResSize(b12, inst), 12, 12};
}

int DibWidth(const void* header)
{
    return IsCoreHeader(header) ? static_cast<const BITMAPCOREHEADER*>(header)->bcWidth
                                : static_cast<const BITMAPINFOHEADER*>(header)->biWidth;
}

int DibHeight(const void* header)
{
    const int h = StoredHeight(header);
    return h < 0 ? -h : h;
}

int DibColorCount(const void* header)
{
    if (!IsCoreHeader(header)) {
        const DWORD used = static_cast<const BITMAPINFOHEADER*>(header)->biClrUsed;
        // A stated count wins over the bit depth, so a 4-bit bitmap may have fewer than 16
        // entries.
        if (used) return static_cast<int>(used);
    }
    switch (BitsPerPixel(header)) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

// The masks count only for the 40-byte header, as larger headers hold them inside. A plain 4-bit
// bitmap with a full table gives 40 + 16 * 4 = 104, or 12 + 16 * 3 = 60 with a core header.
size_t DibBitsOffset(const void* header)
{
    const size_t headerSize = *static_cast<const DWORD*>(header);
    size_t masks = 0;
    if (!IsCoreHeader(header) && headerSize == sizeof(BITMAPINFOHEADER) &&
        static_cast<const BITMAPINFOHEADER*>(header)->biCompression == BI_BITFIELDS)
        masks = 3 * sizeof(DWORD);
    return headerSize + masks + DibColorCount(header) * ColourEntrySize(header);
}

void SetDibColor(COLORREF colour, int index, void* bitmap)
{
    // Indexes outside the table are ignored, so bitmaps without a table, or with a short one, can
    // be recoloured without overwriting pixels.
    if (index < 0 || index >= DibColorCount(bitmap)) return;
    BYTE* entry = static_cast<BYTE*>(bitmap) + *static_cast<DWORD*>(bitmap) + index * ColourEntrySize(bitmap);
    entry[0] = GetBValue(colour);
    entry[1] = GetGValue(colour);
    entry[2] = GetRValue(colour);
}

// Writes into the bitmap it is given, so callers pass a writable copy, not the locked resource.
void RecolourGlyphDib(void* bitmap)
{
    SetDibColor(GetSysColor(COLOR_3DDKSHADOW), 0, bitmap);
    SetDibColor(PalColor(0), 7, bitmap);
    SetDibColor(GetSysColor(COLOR_BTNSHADOW), 8, bitmap);
    SetDibColor(GetSysColor(COLOR_BTNHIGHLIGHT), 15, bitmap);
}

void TegnDibPart(HDC dc, const void* bitmap, int destX, int destY, int x, int y, int width, int height)
{
    if (!bitmap || width <= 0 || height <= 0) return;
    const int total = DibHeight(bitmap);
    // The source rectangle is given by its lower-left corner counted from the bottom row,
    // for bottom-up and top-down bitmaps alike.
    const int ySrc = total - y - height;
    // Start scan 0 and all total lines are passed, because the pointer is to the complete pixel
    // data and the source rectangle does the selecting.
    SetDIBitsToDevice(dc, destX, destY, width, height, x, ySrc, 0, total,
                      static_cast<const BYTE*>(bitmap) + DibBitsOffset(bitmap),
                      static_cast<const BITMAPINFO*>(bitmap), DIB_RGB_COLORS);
}

// With 16 x 14 cells, column 3 and row 1 take the rectangle starting at 48, 14. An unloaded strip
// or a failed allocation draws nothing.
void DrawGlyph(HDC dc, const GlyphStrip* strip, int column, int row)
{
    if (!strip || !strip->Dib || !strip->Size) return;
    void* copy = std::malloc(strip->Size);
    if (!copy) return;
    std::memcpy(copy, strip->Dib, strip->Size);
    RecolourGlyphDib(copy);
    TegnDibPart(dc, copy, 0, 0, column * strip->CellWidth, row * strip->CellHeight, strip->CellWidth,
                strip->CellHeight);
    std::free(copy);
}

void DrawGlyph2(HDC dc, const void* bitmap, DWORD size, int x, int y, int width, int height)
{
    if (!bitmap || !size) return;
    void* copy = std::malloc(size);
    if (!copy) return;
    std::memcpy(copy, bitmap, size);
    RecolourGlyphDib(copy);
    // Limits the request to the bitmap's size, so a larger width or height neither stretches nor
    // repeats the picture.
    if (width > DibWidth(copy)) width = DibWidth(copy);
    if (height > DibHeight(copy)) height = DibHeight(copy);
    TegnDibPart(dc, copy, x, y, 0, 0, width, height);
    std::free(copy);
}
