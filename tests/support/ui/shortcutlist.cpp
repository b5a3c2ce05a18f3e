#include "support/ui/shortcutlist.h"

#include <algorithm>
#include <cstdint>

#include "support/ui/karvprocess.h"

// An offered row has text in the text colour (the caption text on the current row); a greyed
// one only the grey text and its light shadow.
std::map<std::string, bool> ShortCutOffered(HWND liste)
{
    std::vector<std::string> taster;
    const std::string t = Title(liste);
    for (size_t pos = 0; pos < t.size();) {
        const size_t nl = std::min(t.find('\n', pos), t.size());
        const std::string linje = t.substr(pos, nl - pos);
        taster.push_back(linje.substr(0, linje.find('\t')));
        pos = nl + 1;
    }
    std::map<std::string, bool> v;
    RECT kl{};
    GetClientRect(liste, &kl);
    const int b = kl.right, h = kl.bottom, antal = int(taster.size());
    if (antal == 0 || b <= 0 || h <= 4) return v;
    const int rh = (h - 4) / antal;
    POINT o{0, 0};
    ClientToScreen(liste, &o);
    HDC skaerm = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(skaerm);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = b;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(skaerm, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ gl = SelectObject(mem, bmp);
    BitBlt(mem, 0, 0, b, h, skaerm, o.x, o.y, SRCCOPY);
    GdiFlush();
    const auto* px = static_cast<const uint32_t*>(bits);
    const auto farve = [&](int x, int y) {
        const uint32_t p = px[size_t(y) * size_t(b) + size_t(x)];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    };
    for (int i = 0; i < antal; ++i) {
        const int top = 2 + i * rh;
        const bool aktuel = farve(b - 2, top + rh / 2) == GetSysColor(COLOR_ACTIVECAPTION);
        const COLORREF tekst = GetSysColor(aktuel ? COLOR_CAPTIONTEXT : COLOR_BTNTEXT);
        bool fundet = false;
        for (int y = top; y < top + rh && y < h && !fundet; ++y)
            for (int x = 0; x < b && !fundet; ++x) fundet = farve(x, y) == tekst;
        v[taster[size_t(i)]] = fundet;
    }
    SelectObject(mem, gl);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, skaerm);
    return v;
}

std::vector<std::string> OfferedOf(const std::map<std::string, bool>& list, std::initializer_list<const char*> keys)
{
    std::vector<std::string> v;
    for (const char* k : keys) {
        const auto it = list.find(k);
        if (it == list.end()) v.push_back(std::string("missing ") + k);
        else if (it->second) v.push_back(k);
    }
    return v;
}
