// Case folding of Windows-1252 text, as Windows compares file, section and key names.
#pragma once

#include <string>

unsigned char FoldCase1252(unsigned char c);
bool EqualNoCase1252(const std::string& a, const std::string& b);
