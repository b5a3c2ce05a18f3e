// What a window does after one of its keys has run, where that is an action every work window
// carries out alike: nothing, a repaint, the zoom (back and forth between the saved rectangle and
// the desktop area), another column layout, the shortcut list, closing. A window's portable key
// function gives it; kit/ui/gridparts.h carries it out.
#pragma once

#include <cstdint>

enum class WndEfter : uint8_t { Intet, Male, Zoom, Layout, Genvej, Luk };
