// A window's shortcut list (the right button's pop-up) as the user sees it: the entries it lists
// (every entry of the window's table, or only those that apply), those whose command does not
// apply now drawn greyed. Windows tests only; the list must be painted and on screen.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

// The key texts of the entries listed, in the list's order.
std::vector<std::string> ShortCutKeys(HWND list);
// The entries by key text: true when offered, false when greyed.
std::map<std::string, bool> ShortCutOffered(HWND list);
// The key texts of the entries listed, in the list's order, a greyed one in brackets: "[<F3>]".
std::vector<std::string> ShortCutListed(HWND list);
// Of the given keys, those offered, in the order given ("missing <key>" for a key not listed).
std::vector<std::string> OfferedOf(const std::map<std::string, bool>& list, std::initializer_list<const char*> keys);
