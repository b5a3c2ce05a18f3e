// INI profile files on POSIX, behaving as the Windows profile functions do.
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/profile.h"
#include "platform/profile_lines.h"
#include "platform/text_fold.h"

namespace {

// Held from the read of a file to the end of its rewrite, so two threads cannot each edit the same
// old lines and lose one edit. It is not recursive: a function that holds it must not call another
// that locks it. IniGetInt and the struct functions therefore lock only through IniGetString and
// IniWriteString.
std::mutex gIniMutex;

std::vector<std::string> LaesLines(const std::string& file)
{
    std::vector<std::string> lines;
    // A failed read can leave some lines behind. Dropping them makes an unreadable file look
    // empty, so a lookup falls back to its default.
    if (!IniReadLines(file, &lines)) lines.clear();
    return lines;
}

}  // namespace

std::string IniGetString(const char* section, const char* key, const char* def, const std::string& file)
{
    std::lock_guard<std::mutex> g(gIniMutex);
    std::vector<std::string> lines = LaesLines(file);
    size_t h, e;
    if (section && key && IniFindSection(lines, section, &h, &e)) {
        // The first matching key wins. A key that stands there without a value gives an empty
        // string, not def.
        for (size_t i = h + 1; i < e; ++i) {
            std::string k, v;
            if (IniSplitKey(lines[i], &k, &v) && EqualNoCase1252(k, key)) return IniUnquote(v);
        }
    }
    // Only the default loses its trailing spaces here; a value from the file was trimmed by
    // IniSplitKey.
    std::string d = def ? def : "";
    while (!d.empty() && d.back() == ' ') d.pop_back();
    return d;
}

int IniGetInt(const char* section, const char* key, int def, const std::string& file)
{
    std::string v = IniGetString(section, key, "", file);
    // A missing key and an empty value look the same here, and both give def. Text that does not
    // start with a number, such as "abc", gives 0.
    if (v.empty()) return def;
    const char* p = v.c_str();
    while (*p == ' ' || *p == '\t') ++p;
    bool neg = false;
    if (*p == '+' || *p == '-') neg = *p++ == '-';
    long long n = 0;
    while (*p >= '0' && *p <= '9') {
        n = n * 10 + (*p++ - '0');
        // Keeping the low 32 bits after each digit stops n from overflowing on a long run of
        // digits: 4294967297 becomes 1.
        if (n > 0xFFFFFFFFLL) n &= 0xFFFFFFFFLL;
    }
    return static_cast<int>(neg ? -n : n);
}

bool IniWriteString(const char* section, const char* key, const char* value, const std::string& file)
{
    if (!section) return false;
    std::lock_guard<std::mutex> g(gIniMutex);
    // The lines as they are read (each cut to the longest line), so a damaged file's long line
    // is never held whole; an edit writes them so.
    std::vector<std::string> lines = LaesLines(file);
    // An edit that changes nothing, such as deleting an absent key, succeeds without touching the
    // file.
    if (!IniEditLines(lines, section, key, value)) return true;
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    return SkrivWholeFile(file, text.data(), text.size());
}

std::vector<std::pair<std::string, std::string>> IniGetSection(const char* section, const std::string& file)
{
    std::lock_guard<std::mutex> g(gIniMutex);
    std::vector<std::pair<std::string, std::string>> out;
    std::vector<std::string> lines = LaesLines(file);
    size_t h, e;
    if (!IniFindSection(lines, section, &h, &e)) return out;
    for (size_t i = h + 1; i < e; ++i) {
        std::string k, v;
        if (!IniSplitKey(lines[i], &k, &v)) continue;
        bool dup = false;
        // The first of several equal keys is kept, which agrees with IniGetString: "Port=1"
        // followed by "port=2" gives only Port with 1.
        for (const auto& kv : out)
            if (EqualNoCase1252(kv.first, k)) dup = true;
        if (!dup) out.emplace_back(k, IniUnquote(v));
    }
    return out;
}

std::vector<std::string> IniGetSectionNames(const std::string& file)
{
    std::lock_guard<std::mutex> g(gIniMutex);
    std::vector<std::string> out;
    for (const auto& l : LaesLines(file)) {
        std::string name;
        if (IniIsSectionLine(l, &name)) out.push_back(name);
    }
    return out;
}

bool IniGetStruct(const char* section, const char* key, void* data, size_t size, const std::string& file)
{
    // A missing key arrives as empty text, which fails the decoder's length check.
    return DecodeProfileStruct(IniGetString(section, key, "", file), data, size);
}

bool IniWriteStruct(const char* section, const char* key, const void* data, size_t size, const std::string& file)
{
    // Null data goes on as a null value, which deletes the key.
    if (!data) return IniWriteString(section, key, nullptr, file);
    return IniWriteString(section, key, EncodeProfileStruct(data, size).c_str(), file);
}
