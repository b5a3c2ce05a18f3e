#include "platform/profile.h"

#include <cctype>
#include <cstdint>
#include <vector>

bool IniFlagIsOn(const std::string& value)
{
    return !value.empty() && std::tolower(static_cast<unsigned char>(value[0])) == 'j';
}

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string EncodeProfileStruct(const void* data, size_t size)
{
    static const char kHex[] = "0123456789ABCDEF";
    const auto* p = static_cast<const uint8_t*>(data);
    std::string out;
    out.reserve(size * 2 + 2);
    unsigned sum = 0;
    for (size_t i = 0; i < size; ++i) {
        out += kHex[p[i] >> 4];
        out += kHex[p[i] & 15];
        sum += p[i];
    }
    out += kHex[(sum >> 4) & 15];
    out += kHex[sum & 15];
    return out;
}

bool DecodeProfileStruct(const std::string& text, void* data, size_t size)
{
    if (text.size() != size * 2 + 2) return false;
    std::vector<uint8_t> bytes(size + 1);
    for (size_t i = 0; i <= size; ++i) {
        const int hi = HexDigit(text[2 * i]), lo = HexDigit(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        bytes[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    unsigned sum = 0;
    for (size_t i = 0; i < size; ++i) sum += bytes[i];
    if ((sum & 255) != bytes[size]) return false;
    auto* out = static_cast<uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) out[i] = bytes[i];
    return true;
}
