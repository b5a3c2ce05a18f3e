// INI profile files with the semantics of the Windows profile functions: sections and keys
// compare without regard to case, values are trimmed and lose one pair of enclosing quotes,
// a missing key gives the default, writing a null value deletes the key and writing a null
// key deletes the section. Files are Windows-1252 bytes, lines end in CR LF.
#pragma once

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
// Every key=value line of a section, in file order.
std::vector<std::pair<std::string, std::string>> IniGetSection(const char* section,
                                                               const std::string& file);
std::vector<std::string> IniGetSectionNames(const std::string& file);

// A flag is on when its first letter compares with "ja" without regard to case.
bool IniFlagIsOn(const std::string& value);
