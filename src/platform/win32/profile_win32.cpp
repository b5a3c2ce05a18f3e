// INI profile files through the Windows profile functions.
#include <windows.h>

#include <cstring>

#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/profile.h"
#include "platform/text_fold.h"

namespace {

// The profile functions look for a bare name in the Windows folder: always pass a path.
std::string ProfilePath(const std::string& file)
{
    // Slashes are turned first, so that "data/a.ini" is seen to hold a folder; a bare "a.ini"
    // becomes ".\a.ini", in the current folder.
    std::string p = NativePath(file);
    if (p.find('\\') == std::string::npos) p = ".\\" + p;
    return p;
}

// Reads a multi-string answer, growing the buffer until it fits.
std::vector<std::string> LaesList(const char* section, const std::string& file)
{
    std::vector<char> buf(4096);
    for (;;) {
        // With a section, the null key asks for the names of its keys; without one, the names of
        // all sections are read. Both answers have the same form: strings that each end in a null,
        // with one more null after the last.
        DWORD n = section ? GetPrivateProfileStringA(section, nullptr, "", buf.data(),
                                                     static_cast<DWORD>(buf.size()), ProfilePath(file).c_str())
                          : GetPrivateProfileSectionNamesA(buf.data(), static_cast<DWORD>(buf.size()),
                                                           ProfilePath(file).c_str());
        // A list that was cut returns the buffer size less 2. With 4096 bytes that is 4094, and
        // 4094 + 2 is not below 4096, so the buffer grows to 16384 and the list is read again.
        if (n + 2 < buf.size()) {
            std::vector<std::string> out;
            // The empty string at the end of the list stops the loop, so an empty answer gives no
            // names.
            for (const char* p = buf.data(); *p; p += std::strlen(p) + 1) out.emplace_back(p);
            return out;
        }
        buf.resize(buf.size() * 4);
    }
}

}  // namespace

// Section and key must both be given: a null one makes Windows return a list of names, whose cut
// length differs from the one tested here.
std::string IniGetString(const char* section, const char* key, const char* def, const std::string& file)
{
    std::vector<char> buf(1024);
    for (;;) {
        DWORD n = GetPrivateProfileStringA(section, key, def ? def : "", buf.data(),
                                           static_cast<DWORD>(buf.size()), ProfilePath(file).c_str());
        // A single value that was cut returns the size less 1: 1023 for 1024 bytes, which fails
        // the test and leads to a retry with 4096. A value of exactly 1023 characters also takes
        // one more round.
        if (n + 1 < buf.size()) return std::string(buf.data(), n);
        buf.resize(buf.size() * 4);
    }
}

int IniGetInt(const char* section, const char* key, int def, const std::string& file)
{
    // Windows returns an unsigned number; the cast brings a negative default such as -1 back as
    // itself.
    return static_cast<int>(GetPrivateProfileIntA(section, key, def, ProfilePath(file).c_str()));
}

// A null value removes the key, and a null key removes the whole section.
bool IniWriteString(const char* section, const char* key, const char* value, const std::string& file)
{
    return WritePrivateProfileStringA(section, key, value, ProfilePath(file).c_str()) != 0;
}

std::vector<std::pair<std::string, std::string>> IniGetSection(const char* section, const std::string& file)
{
    std::vector<std::pair<std::string, std::string>> out;
    // Each value is a separate look-up by key name, so it is read by the same rules as a single
    // IniGetString.
    for (const std::string& k : LaesList(section, file)) out.emplace_back(k, IniGetString(section, k.c_str(), "", file));
    return out;
}

std::vector<std::string> IniGetSectionNames(const std::string& file) { return LaesList(nullptr, file); }

bool IniGetStruct(const char* section, const char* key, void* data, size_t size, const std::string& file)
{
    // The system function may write into the buffer before it finds the checksum wrong: a
    // copy keeps data unchanged then.
    std::vector<char> buf(size ? size : 1);
    // Fails when the key is missing, or when the stored size or checksum does not match, so size
    // must equal the one given to IniWriteStruct.
    if (!GetPrivateProfileStructA(section, key, buf.data(), static_cast<UINT>(size), ProfilePath(file).c_str()))
        return false;
    std::memcpy(data, buf.data(), size);
    return true;
}

bool IniWriteStruct(const char* section, const char* key, const void* data, size_t size, const std::string& file)
{
    // The const_cast is there because the system function takes a non-const pointer, though it
    // only reads the data.
    return WritePrivateProfileStructA(section, key, const_cast<void*>(data), static_cast<UINT>(size),
                                      ProfilePath(file).c_str()) != 0;
}
