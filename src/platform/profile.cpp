/*
 * Breaks INI text into lines, finds and edits sections and keys in them, and converts binary
 * blocks to hexadecimal text with a checksum. IniSplitLines and IniReadLines build the same list
 * from memory or from a file. IniFindSection gives a section's bounds in that list, and
 * IniSplitKey reads the lines between them. IniEditLines changes the list in place, and
 * IniEditText joins it again. Nothing here takes a lock or writes a file; that is left to the
 * caller.
 */
#include "platform/profile.h"

#include "platform/files.h"
#include "platform/profile_lines.h"
#include "platform/text_fold.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

bool IniFlagIsOn(const std::string& value)
{
    return !value.empty() && std::tolower(static_cast<unsigned char>(value[0])) == 'j';
}

namespace {

std::string Trim(const std::string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return s.substr(b, e - b);
}

// What a line says: the text before a zero byte, as the Windows functions read it (a zero
// byte in a file is damage; the line itself is kept as it is when the file is written).
std::string Text(const std::string& line) { return Trim(std::string(line.c_str())); }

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
    // Only the low byte of the sum is written: the bytes FF and 02 add up to 101 hexadecimal, so
    // the text is "FF0201". No bytes at all give "00".
    out += kHex[(sum >> 4) & 15];
    out += kHex[sum & 15];
    return out;
}

bool DecodeProfileStruct(const std::string& text, void* data, size_t size)
{
    if (text.size() != size * 2 + 2) return false;
    // The extra place takes the checksum, which the same loop decodes as the last pair of digits.
    // Decoding into a buffer keeps data untouched until everything has been checked.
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

std::vector<std::string> IniSplitLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    size_t i = 0;
    while (i < bytes.size()) {
        size_t j = bytes.find('\n', i);
        // A last line without '\n' still counts, while a final '\n' adds no empty line: "a\nb\n"
        // gives two lines.
        if (j == std::string::npos) j = bytes.size();
        std::string l = bytes.substr(i, std::min(j - i, kIniLinjeMaks));
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lines.push_back(l);
        i = j + 1;
    }
    return lines;
}

bool IniIsSectionLine(const std::string& line, std::string* name)
{
    std::string t = Text(line);
    if (t.size() < 2 || t[0] != '[') return false;
    // The first ']' ends the name and whatever follows is ignored, so "[a] b]" is section a.
    size_t close = t.find(']');
    if (close == std::string::npos) return false;
    if (name) *name = Trim(t.substr(1, close - 1));
    return true;
}

bool IniSplitKey(const std::string& line, std::string* key, std::string* value)
{
    std::string t = Text(line);
    if (t.empty() || t[0] == ';') return false;
    // The first '=' divides the line, so "a=b=c" gives key a with the value "b=c".
    size_t eq = t.find('=');
    // A line without '=' is a key with an empty value. A section header would pass as one too, so
    // callers give only lines from inside a section.
    if (eq == std::string::npos) {
        *key = t;
        value->clear();
        return true;
    }
    *key = Trim(t.substr(0, eq));
    *value = Trim(t.substr(eq + 1));
    return true;
}

std::string IniUnquote(const std::string& v)
{
    // The length check keeps a lone quote from being taken for a pair. Both ends must be the same
    // kind of quote.
    if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0]) return v.substr(1, v.size() - 2);
    return v;
}

bool IniFindSection(const std::vector<std::string>& lines, const char* section, size_t* header, size_t* end)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string name;
        // The first section of a name wins; a later one with the same name is not reached. Its
        // body ends at the next header or at the end of the lines.
        if (IniIsSectionLine(lines[i], &name) && EqualNoCase1252(name, section)) {
            size_t j = i + 1;
            while (j < lines.size() && !IniIsSectionLine(lines[j], nullptr)) ++j;
            *header = i;
            *end = j;
            return true;
        }
    }
    return false;
}

bool IniEditText(std::string& text, const char* section, const char* key, const char* value)
{
    std::vector<std::string> lines = IniSplitLines(text);
    if (!IniEditLines(lines, section, key, value)) return false;
    text.clear();
    for (const std::string& l : lines) text += l + "\r\n";
    return true;
}

bool IniEditLines(std::vector<std::string>& lines, const char* section, const char* key, const char* value)
{
    if (!section) return false;
    size_t h, e;
    // h and e are set only when has is true.
    const bool has = IniFindSection(lines, section, &h, &e);
    bool changed = false;
    if (!key) {
        // Removes the header and everything up to the next header, comments and blank lines
        // included.
        if (has) lines.erase(lines.begin() + static_cast<long>(h), lines.begin() + static_cast<long>(e));
        changed = has;
    } else if (has) {
        size_t i = h + 1;
        std::string k, v;
        while (i < e && !(IniSplitKey(lines[i], &k, &v) && EqualNoCase1252(k, key))) ++i;
        if (i < e) {
            // The whole line is replaced, so the caller's spelling of the key takes over and the
            // spacing goes: "port = 1" written with Port and 2 becomes "Port=2". This counts as a
            // change even if the value was the same.
            if (value)
                lines[i] = std::string(key) + "=" + value;
            else
                lines.erase(lines.begin() + static_cast<long>(i));
            changed = true;
        } else if (value) {
            // New keys go after the section's last non-empty line.
            size_t at = e;
            while (at > h + 1 && Trim(lines[at - 1]).empty()) --at;
            // Blank lines before the next header stay there: with "[a]", "x=1", a blank line and
            // "[b]", the new key goes in at index 2, right after "x=1".
            lines.insert(lines.begin() + static_cast<long>(at), std::string(key) + "=" + value);
            changed = true;
        }
    } else if (value) {
        // A missing section is created at the end of the lines. A delete in a missing section does
        // not get here and changes nothing.
        lines.push_back(std::string("[") + section + "]");
        lines.push_back(std::string(key) + "=" + value);
        changed = true;
    }
    return changed;
}

bool IniReadLines(const std::string& file, std::vector<std::string>* lines, std::vector<size_t>* longLines)
{
    lines->clear();
    if (longLines) longLines->clear();
    FILE* f = OpenFile(file, "rb");
    if (!f) return false;
    // A line keeps its first kIniLinjeMaks bytes and counts the rest, as IniSplitLines cuts it;
    // its end is a '\n', or the end of the file after at least one byte.
    std::string line;
    // Counts the dropped bytes too, since line itself never shows that it was cut.
    size_t length = 0;
    // Set once the current line has a byte, so a final '\n' does not add an empty line at the end
    // of the file.
    bool open = false;
    const auto end = [&] {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The clear that follows the move is needed, because a moved-from string has unspecified
        // contents.
        lines->push_back(std::move(line));
        line.clear();
        // The '\r' of a line end is no part of its length.
        if (longLines && length > kIniLinjeMaks) longLines->push_back(lines->size());
        length = 0;
        open = false;
    };
    char buf[65536];
    bool crBefore = false;   // the last byte taken was '\r' (it ends the line when '\n' follows)
    bool ok = true;
    for (;;) {
        const size_t n = std::fread(buf, 1, sizeof buf, f);
        for (size_t i = 0; i < n;) {
            const char* nl = static_cast<const char*>(std::memchr(buf + i, '\n', n - i));
            const size_t stop = nl ? size_t(nl - buf) : n;
            // When '\n' is the first byte of a block there is nothing to append, and crBefore
            // still tells of the block before. A CR LF split between two reads is thus recognised.
            if (stop > i) {
                open = true;
                // With 65530 bytes held and 100 more coming, only 5 are kept, while length grows
                // by all 100.
                const size_t room = kIniLinjeMaks - std::min(line.size(), kIniLinjeMaks);
                line.append(buf + i, std::min(room, stop - i));
                length += stop - i;
                crBefore = buf[stop - 1] == '\r';
            }
            if (!nl) break;
            // Without this, a line of exactly 65535 bytes ending in CR LF would count 65536 and be
            // listed as too long.
            if (crBefore) --length;
            crBefore = false;
            end();
            i = stop + 1;
        }
        // A short read means the end of the file or an error, and ferror tells which. After an
        // error the lines read so far stay in the list, and the result is false.
        if (n < sizeof buf) {
            ok = !std::ferror(f);
            break;
        }
    }
    // The last line may lack its '\n' and is completed here.
    if (open) {
        if (crBefore) --length;
        end();
    }
    std::fclose(f);
    return ok;
}

std::vector<size_t> IniLongLines(const std::string& file)
{
    std::vector<std::string> lines;
    std::vector<size_t> lange;
    IniReadLines(file, &lines, &lange);
    return lange;
}
