#include "support/ui/shortcutlist.h"

#include <algorithm>
#include <cstdint>

#include "support/ui/karvprocess.h"

namespace {

// The rows as the screen shows them now, by key text: true when offered. False when the screen
// does not show the list yet (a row without its background, or with neither text colour nor the
// grey text): with a window manager the list is put on screen a moment after it is shown, and
// until then the screen has what was there before.
bool LaesRows(HWND liste, const std::vector<std::string>& taster, std::map<std::string, bool>& v)
{
    v.clear();
    RECT kl{};
    GetClientRect(liste, &kl);
    const int b = kl.right, h = kl.bottom, antal = int(taster.size());
    if (antal == 0 || b <= 0 || h <= 4) return true;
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
    const auto findes = [&](int top, COLORREF c) {
        for (int y = top; y < top + rh && y < h; ++y)
            for (int x = 0; x < b; ++x)
                if (farve(x, y) == c) return true;
        return false;
    };
    bool paaSkaerm = true;
    for (int i = 0; i < antal; ++i) {
        const int top = 2 + i * rh;
        const COLORREF bag = farve(b - 2, top + rh / 2);
        const bool aktuel = bag == GetSysColor(COLOR_ACTIVECAPTION);
        const bool fundet = findes(top, GetSysColor(aktuel ? COLOR_CAPTIONTEXT : COLOR_BTNTEXT));
        if ((!aktuel && bag != GetSysColor(COLOR_BTNFACE)) || (!fundet && !findes(top, GetSysColor(COLOR_GRAYTEXT))))
            paaSkaerm = false;
        v[taster[size_t(i)]] = fundet;
    }
    SelectObject(mem, gl);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, skaerm);
    return paaSkaerm;
}

}  // namespace

// The list's window text holds a line "key<TAB>description" per entry listed.
std::vector<std::string> ShortCutKeys(HWND liste)
{
    std::vector<std::string> taster;
    const std::string t = Title(liste);
    for (size_t pos = 0; pos < t.size();) {
        const size_t nl = std::min(t.find('\n', pos), t.size());
        const std::string linje = t.substr(pos, nl - pos);
        taster.push_back(linje.substr(0, linje.find('\t')));
        pos = nl + 1;
    }
    return taster;
}

// An offered row has text in the text colour (the caption text on the current row); a greyed
// one only the grey text and its light shadow. Read once the screen shows the list (at most ten
// seconds).
std::map<std::string, bool> ShortCutOffered(HWND liste)
{
    const std::vector<std::string> taster = ShortCutKeys(liste);
    std::map<std::string, bool> v;
    WaitUntil([&] { return LaesRows(liste, taster, v); }, 10000);
    return v;
}

std::vector<std::string> ShortCutListed(HWND liste)
{
    const std::map<std::string, bool> tilbudt = ShortCutOffered(liste);
    std::vector<std::string> v = ShortCutKeys(liste);
    for (std::string& k : v)
        if (!tilbudt.at(k)) k = "[" + k + "]";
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
