#include "kit/ui/mainhandles.h"

HINSTANCE gHinstance = nullptr;
HWND gHwndMain = nullptr;
HWND gHwndDesktop = nullptr;
HWND gHwndStatusText = nullptr;
HWND gHwndServer = nullptr;
