// A work window for the window tests: a small grid built on Ens exactly as the program's work
// windows are, with stand-ins for the flat panes and the own push buttons (the same messages)
// where the program's own are not installed. Windows tests only.
#pragma once

#include <windows.h>

#include <utility>
#include <vector>

#include "kit/ens.h"
#include "kit/services.h"
#include "kit/ui/workwnd.h"
#include "platform/services.h"

constexpr int kTestWndRows = 30, kTestWndCols = 21, kTestWndSwitches = 2;
// The window kind the test windows answer to UM_GET_WND_KIND.
constexpr int kTestWndKind = 999;

struct TestWnd {
    Ens ens;
    GridScroll sx, sy;
    int natW, natH;  // preferred size for an unlimited room (420 x 300 when opened)
    int layout;      // last switch button pressed (1-based)
    const EnsTitleSettings* title;   // the title strip's settings, or none
};

// Registers the window classes once.
void InstallTestWndClasses();
// The window system's services and the stand-in panes and buttons, installed while it lives (a
// test suite makes it in SetUpTestSuite and ends it in TearDownTestSuite).
class TestWndServices {
public:
    TestWndServices();

private:
    ServiceScope<KitWindowServices> vinduer_;
    ServiceScope<KitControlServices> kontroller_;
};
// Registers a window class of the test program (arrow cursor, no background); false when it
// could not be registered.
bool RegisterTestClass(const char* name, WNDPROC proc, UINT style);
// The palette's fixed entries from the system colours, as the program sets them.
void SetPaletteFromSystemColours();
// Opens a test work window in the desktop window with the command id as its control id (its
// answer to UM_GET_WND_CMD), or in a screen-layout element (a hosted window, without a caption
// of its own); with a title strip when title settings are given (its info field shows "Info");
// a click in the strip activates it.
HWND OpenTestWnd(HWND desktop, const char* caption, int id, int x, int y, int w = 360, int h = 260,
                 const EnsTitleSettings* title = nullptr);
TestWnd* TestWndOf(HWND wnd);
Ens* TestWndEns(HWND wnd);
// The whole-program messages (UM_DATA_REBUILD, UM_VIEW_SYNC, UM_IMPORT_DONE) the test windows
// received, in order.
std::vector<std::pair<HWND, UINT>>& TestWndBroadcasts();
// Whether a stand-in push button shows the pressed-in look (UM_NYB_HILITE, UM_NYB_UNHILITE).
bool TestButtonHilited(HWND button);
