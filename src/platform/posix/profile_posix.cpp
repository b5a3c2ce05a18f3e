// INI profile files on POSIX, behaving as the Windows profile functions do.
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/profile.h"
#include "platform/text_fold.h"

namespace {

struct Line {
    std::string text;       // the line as stored, without its end
};

std::string Trim(const std::string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return s.substr(b, e - b);
}

std::vector<Line> ReadLines(const std::string& file)
{
    std::vector<Line> lines;
    std::string bytes;
    if (!ReadWholeFile(file, bytes)) return lines;
    size_t i = 0;
    while (i < bytes.size()) {
        size_t j = bytes.find('\n', i);
        if (j == std::string::npos) j = bytes.size();
        std::string l = bytes.substr(i, j - i);
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lines.push_back({l});
        i = j + 1;
    }
    return lines;
}

// What a line says: the text before a zero byte, as the Windows functions read it (a zero
// byte in a file is damage; the line itself is kept as it is when the file is written).
std::string Text(const std::string& line) { return Trim(std::string(line.c_str())); }

bool IsSectionLine(const std::string& line, std::string* name)
{
    std::string t = Text(line);
    if (t.size() < 2 || t[0] != '[') return false;
    size_t close = t.find(']');
    if (close == std::string::npos) return false;
    if (name) *name = Trim(t.substr(1, close - 1));
    return true;
}

// Splits "key = value"; false for lines that hold no key.
bool SplitKey(const std::string& line, std::string* key, std::string* value)
{
    std::string t = Text(line);
    if (t.empty() || t[0] == ';') return false;
    size_t eq = t.find('=');
    if (eq == std::string::npos) {
        *key = t;
        value->clear();
        return true;
    }
    *key = Trim(t.substr(0, eq));
    *value = Trim(t.substr(eq + 1));
    return true;
}

std::string Unquote(const std::string& v)
{
    if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0]) return v.substr(1, v.size() - 2);
    return v;
}

// Index range [begin, end) of the lines of a section's body; begin = header line index.
bool FindSection(const std::vector<Line>& lines, const char* section, size_t* header, size_t* end)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string name;
        if (IsSectionLine(lines[i].text, &name) && EqualNoCase1252(name, section)) {
            size_t j = i + 1;
            while (j < lines.size() && !IsSectionLine(lines[j].text, nullptr)) ++j;
            *header = i;
            *end = j;
            return true;
        }
    }
    return false;
}

bool WriteLines(const std::string& file, const std::vector<Line>& lines)
{
    std::string out;
    for (const auto& l : lines) {
        out += l.text;
        out += "\r\n";
    }
    return WriteWholeFile(file, out.data(), out.size());
}

std::mutex gIniMutex;

}  // namespace

std::string IniGetString(const char* section, const char* key, const char* def, const std::string& file)
{
    std::lock_guard<std::mutex> g(gIniMutex);
    std::vector<Line> lines = ReadLines(file);
    size_t h, e;
    if (section && key && FindSection(lines, section, &h, &e)) {
        for (size_t i = h + 1; i < e; ++i) {
            std::string k, v;
            if (SplitKey(lines[i].text, &k, &v) && EqualNoCase1252(k, key)) return Unquote(v);
        }
    }
    std::string d = def ? def : "";
    while (!d.empty() && d.back() == ' ') d.pop_back();
    return d;
}

int IniGetInt(const char* section, const char* key, int def, const std::string& file)
{
    std::string v = IniGetString(section, key, "", file);
    if (v.empty()) return def;
    const char* p = v.c_str();
    while (*p == ' ' || *p == '\t') ++p;
    bool neg = false;
    if (*p == '+' || *p == '-') neg = *p++ == '-';
    long long n = 0;
    while (*p >= '0' && *p <= '9') {
        n = n * 10 + (*p++ - '0');
        if (n > 0xFFFFFFFFLL) n &= 0xFFFFFFFFLL;
    }
    return static_cast<int>(neg ? -n : n);
}

bool IniWriteString(const char* section, const char* key, const char* value, const std::string& file)
{
    if (!section) return false;
    std::lock_guard<std::mutex> g(gIniMutex);
    std::vector<Line> lines = ReadLines(file);
    size_t h, e;
    bool has = FindSection(lines, section, &h, &e);
    if (!key) {
        if (has) lines.erase(lines.begin() + static_cast<long>(h), lines.begin() + static_cast<long>(e));
        return has ? WriteLines(file, lines) : true;
    }
    if (has) {
        for (size_t i = h + 1; i < e; ++i) {
            std::string k, v;
            if (SplitKey(lines[i].text, &k, &v) && EqualNoCase1252(k, key)) {
                if (value)
                    lines[i].text = std::string(key) + "=" + value;
                else
                    lines.erase(lines.begin() + static_cast<long>(i));
                return WriteLines(file, lines);
            }
        }
        if (!value) return true;
        // New keys go after the section's last non-empty line.
        size_t at = e;
        while (at > h + 1 && Trim(lines[at - 1].text).empty()) --at;
        lines.insert(lines.begin() + static_cast<long>(at), Line{std::string(key) + "=" + value});
        return WriteLines(file, lines);
    }
    if (!value) return true;
    lines.push_back({std::string("[") + section + "]"});
    lines.push_back({std::string(key) + "=" + value});
    return WriteLines(file, lines);
}

std::vector<std::pair<std::string, std::string>> IniGetSection(const char* section, const std::string& file)
{
    std::lock_guard<std::mutex> g(gIniMutex);
    std::vector<std::pair<std::string, std::string>> out;
    std::vector<Line> lines = ReadLines(file);
    size_t h, e;
    if (!FindSection(lines, section, &h, &e)) return out;
    for (size_t i = h + 1; i < e; ++i) {
        std::string k, v;
        if (!SplitKey(lines[i].text, &k, &v)) continue;
        bool dup = false;
        for (const auto& kv : out)
            if (EqualNoCase1252(kv.first, k)) dup = true;
        if (!dup) out.emplace_back(k, Unquote(v));
    }
    return out;
}

std::vector<std::string> IniGetSectionNames(const std::string& file)
{
    std::lock_guard<std::mutex> g(gIniMutex);
    std::vector<std::string> out;
    for (const auto& l : ReadLines(file)) {
        std::string name;
        if (IsSectionLine(l.text, &name)) out.push_back(name);
    }
    return out;
}

bool IniGetStruct(const char* section, const char* key, void* data, size_t size, const std::string& file)
{
    return DecodeProfileStruct(IniGetString(section, key, "", file), data, size);
}

bool IniWriteStruct(const char* section, const char* key, const void* data, size_t size, const std::string& file)
{
    if (!data) return IniWriteString(section, key, nullptr, file);
    return IniWriteString(section, key, EncodeProfileStruct(data, size).c_str(), file);
}
