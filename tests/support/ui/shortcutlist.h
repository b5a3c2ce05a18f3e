// A window's shortcut list (the right button's pop-up) as the user sees it: every entry of the
// window's table is listed, and those whose command does not apply now are drawn greyed.
// Windows tests only; the list must be painted and on screen.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

// The entries by key text: true when offered, false when greyed.
std::map<std::string, bool> ShortCutOffered(HWND list);
// Of the given keys, those offered, in the order given ("missing <key>" for a key not listed).
std::vector<std::string> OfferedOf(const std::map<std::string, bool>& list, std::initializer_list<const char*> keys);
