#include "stafftime/medtime.h"

#include <tuple>

void MedTimeSortKeyText(char* text, size_t len)
{
    if (!text) return;
    for (size_t i = 0; i < len; ++i) {
        const uint8_t c = static_cast<uint8_t>(text[i]);
        uint8_t n = c;
        if (c == '*') n = 255;
        else if (c >= '0' && c <= '9') n = uint8_t(238 + (c - '0'));
        else if (c == 0xE6) n = '{';   // æ
        else if (c == 0xF8) n = '|';   // ø
        else if (c == 0xE5) n = '}';   // å
        else if (c == 0xC6) n = '[';   // Æ
        else if (c == 0xD8) n = '\\';  // Ø
        else if (c == 0xC5) n = ']';   // Å
        text[i] = char(n);
    }
}

MedTimeSortKey MakeMedTimeSortKey(int ugeKol, bool medFag, const std::string& aktivitet, const std::string& fag)
{
    MedTimeSortKey k;
    k.UgeKol = ugeKol;
    k.MedFag = medFag;
    k.Tekst = aktivitet + fag;
    MedTimeSortKeyText(k.Tekst.data(), k.Tekst.size());
    return k;
}

bool operator<(const MedTimeSortKey& a, const MedTimeSortKey& b)
{
    // Bytes compare unsigned: std::string's own order may use signed char.
    auto bytes = [](const std::string& s) {
        return std::basic_string<unsigned char>(reinterpret_cast<const unsigned char*>(s.data()), s.size());
    };
    return std::make_tuple(a.UgeKol, !a.MedFag, bytes(a.Tekst)) < std::make_tuple(b.UgeKol, !b.MedFag, bytes(b.Tekst));
}
