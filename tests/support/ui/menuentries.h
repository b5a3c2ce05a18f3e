// The command entries of a menu tree as the window tests read them. Windows tests only.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct MenuEntry {
    UINT id;
    bool enabled;
    std::string text;
};

// Every command entry of a menu and its pop-ups, depth first (separators and pop-ups left out).
std::vector<MenuEntry> Entries(HMENU menu);
