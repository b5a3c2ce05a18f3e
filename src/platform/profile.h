// INI profile files with the semantics of the Windows profile functions: sections and keys
// compare without regard to case, values are trimmed and lose one pair of enclosing quotes,
// a missing key gives the default, writing a null value deletes the key and writing a null
// key deletes the section. Files are Windows-1252 bytes, lines end in CR LF.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

std::string IniGetString(const char* section, const char* key, const char* def,
                         const std::string& file);
// A number as the Windows function reads it: leading digits, optional sign; default otherwise.
int IniGetInt(const char* section, const char* key, int def, const std::string& file);
// key == nullptr deletes the section, value == nullptr deletes the key.
bool IniWriteString(const char* section, const char* key, const char* value,
                    const std::string& file);
// One write of IniWriteString made on a profile file's text instead of the file (every line
// then ends in CR LF): false when the text does not change (a key or section to delete that is
// not there, or no section). Lets a caller put the new file in place together with others.
bool IniEditText(std::string& text, const char* section, const char* key, const char* value);
// Every key=value line of a section, in file order.
std::vector<std::pair<std::string, std::string>> IniGetSection(const char* section,
                                                               const std::string& file);
std::vector<std::string> IniGetSectionNames(const std::string& file);

// A flag is on when its first letter compares with "ja" without regard to case.
bool IniFlagIsOn(const std::string& value);

// Struct values, as the Windows profile functions store binary data: every byte as two
// upper-case hexadecimal digits in memory order, then two digits of the bytes' sum modulo 256.
std::string EncodeProfileStruct(const void* data, size_t size);
// Decodes a struct value of exactly size bytes (hex digits of either case); false when the
// length, a digit or the checksum does not match, and data is then unchanged.
bool DecodeProfileStruct(const std::string& text, void* data, size_t size);
// Reads a struct value of exactly size bytes; false when the key is missing or its value is
// damaged (wrong length or checksum), and data is then unchanged.
bool IniGetStruct(const char* section, const char* key, void* data, size_t size, const std::string& file);
bool IniWriteStruct(const char* section, const char* key, const void* data, size_t size,
                    const std::string& file);
