// The lines of profile text as the Windows profile functions read them, shared by the POSIX
// profile functions and IniEditText (platform/profile.h).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The longest line the profile functions read: a longer line is cut there (the rest of it is
// not read and a write of the file drops it), so a damaged file costs no more memory than
// its size. IniLongLines gives the numbers (from 1) of a file's lines that are longer, for the
// caller's log.
constexpr size_t kIniLinjeMaks = 65535;
std::vector<size_t> IniLongLines(const std::string& file);

// The lines of a file's bytes without their ends (LF or CR LF), each cut to kIniLinjeMaks.
std::vector<std::string> IniSplitLines(const std::string& bytes);
// The same lines read from the file in pieces, so a long line is never held whole; false when
// the file cannot be read. longLines, when given, gets the numbers of the lines that were cut.
bool IniReadLines(const std::string& file, std::vector<std::string>* lines, std::vector<size_t>* longLines = nullptr);
// "[name]" (trimmed, the text before a zero byte); name may be null.
bool IniIsSectionLine(const std::string& line, std::string* name);
// Splits "key = value"; false for lines that hold no key (empty, or a ';' comment).
bool IniSplitKey(const std::string& line, std::string* key, std::string* value);
// The value without one pair of enclosing quotes.
std::string IniUnquote(const std::string& value);
// IniEditText's edit of a file's lines: false when nothing changed.
bool IniEditLines(std::vector<std::string>& lines, const char* section, const char* key, const char* value);
// The header line and the end (exclusive) of a section's body; false when it is not there.
bool IniFindSection(const std::vector<std::string>& lines, const char* section, size_t* header, size_t* end);
