// What a module's ui/register.cpp gives the shell: its window classes (registered at the start,
// before the main window) and the rows of its windows (kit/commands.h: the command, the maker,
// the condition, the open rule, the set), with the function registering its other commands.
// A window is one statement of its module, its class and its row together, for example a
// companion made once and only beside its host, fourth in the host's composed screen:
//   m.Add({"XxxWndClass", XxxWndProc},
//         FloatingWindow(IDM_XXX, maker).Opens(OpenRule::Once, IDM_HOST).InSet(WindowSet::Host, 4));
// The shell's start reads every module's rows from its one list (shell/ui/modules.h).
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "kit/commands.h"
#include "resources/karv_res.h"

// How a class is registered.
enum class WndClassKind : uint8_t {
    Main,       // own DC, double clicks, icon, menu MAIN
    Desktop,    // double clicks
    Child,      // own DC, double clicks, the program background
    Child2,     // own DC, no double clicks
    Pane,       // own DC, double clicks, arrow cursor (status bar panes)
    PaneEnkel,  // own DC, arrow cursor, no double clicks
};

struct WndClassRow {
    const char* Navn = nullptr;
    WNDPROC Proc = nullptr;
    WndClassKind Slags = WndClassKind::Child;
    int Cursor = IDC_KARV_NORMAL;   // cursor resource; 0: the arrow
    int Baggrund = 0;               // system colour + 1, or 0 for the program background
};

struct ModuleWindows {
    std::vector<WndClassRow> Klasser;
    WindowRows Vinduer;
    void (*Kommandoer)() = nullptr;   // registers the module's other commands (and older rows)

    // A window: its class and its row.
    ModuleWindows& Add(const WndClassRow& klasse, const WindowRow& vindue)
    {
        Klasser.push_back(klasse);
        Vinduer.push_back(vindue);
        return *this;
    }
    // A window class with the rows of the commands that make its windows.
    ModuleWindows& Add(const WndClassRow& klasse, const WindowRows& vinduer)
    {
        Klasser.push_back(klasse);
        Vinduer.insert(Vinduer.end(), vinduer.begin(), vinduer.end());
        return *this;
    }
    // A class whose windows no command of its own makes (a pane, a control, a docked panel's).
    ModuleWindows& Add(const WndClassRow& klasse)
    {
        Klasser.push_back(klasse);
        return *this;
    }
    // Rows whose windows' classes stand beside them.
    ModuleWindows& Add(const WindowRows& vinduer)
    {
        Vinduer.insert(Vinduer.end(), vinduer.begin(), vinduer.end());
        return *this;
    }
};
using ModuleWindowsFn = ModuleWindows (*)();
