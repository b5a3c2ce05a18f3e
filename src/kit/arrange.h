// Arranging the floating work windows on the desktop, limiting a dragged frame, the edges a
// dragged window snaps to, and the small return helpers of the windows' command keys.
//
// Arrangement asks every window its preferred size for the room it is offered
// (UM_PREF_WIDTH, UM_PREF_HEIGHT) and never forces a size on it. Window positions are
// relative to the desktop window's client origin. Moving a window and reading its frame are
// window-system work that comes through the kit's window services (kit/services.h).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/frontend.h"
#include "platform/statescope.h"

// A rectangle as the window system gives it: right and bottom are one past the last pixel.
struct KitRect {
    int32_t left, top, right, bottom;
};

// System sizes the kit works with, read once at start (kit/ui); the values here stand in
// for them where there is no window system.
struct KitSysMetrics {
    int cxFrame, cyFrame;  // sizing frame
    int cyCaption;         // caption height
    int cxVScroll;         // width of a vertical scroll bar
    int cyHScroll;         // height of a horizontal scroll bar
};

// The edges (screen coordinates, ascending) a dragged window snaps to.
struct SnapGrid {
    std::vector<int> X;
    std::vector<int> Y;
};

// What the arranging of windows keeps, one record (gKitArrange): the system sizes and the
// snap grid of the window being dragged. The program's names are references into it.
struct KitArrangeRec {
    KitSysMetrics Metrics = {4, 4, 19, 16, 16};
    SnapGrid Grid;
};
extern KitArrangeRec gKitArrange;
inline KitSysMetrics& gKitMetrics = gKitArrange.Metrics;
inline SnapGrid& gSnapGrid = gKitArrange.Grid;
// For tests: the sizes kept while the scope lives and put back as they were when it ends.
using KitMetricsScope = FieldScope<gKitArrange, &KitArrangeRec::Metrics>;

// Cascade: each window, from the least to the most recently active, one caption height + 3
// further right and down; the position starts again at 0,0 when a window of 150 x 100
// would no longer fit. The area is the desktop area (inclusive coordinates).
void CascadeWnds(int left, int top, int right, int bottom);
// Tiling with n = floor(sqrt(count)) columns of count / n (and count / n + 1) rows.
void TileWndsHorizontal(int left, int top, int right, int bottom);
// Tiling with count / n columns of n (and n + 1) rows.
void TileWndsVertical(int left, int top, int right, int bottom);
// The common tiling: columns, rows, and the rows of the fuller columns at the right.
void TileWnds(int left, int top, int right, int bottom, int columns, int rows, int rowsFuller);
// Resets the next cascade position to 0,0 when a 150 x 100 window no longer fits there.
void WrapCascadePos(int* y, int* x, int left, int top, int right, int bottom);

// One cell of a tiling: where a window is placed and the size it is offered.
struct TileCell {
    int x, y, width, height;
};
// The cells of a tiling of count windows over an area of width x height, in the order the
// windows fill them (the least recently active first): the rightmost column first, each
// column from the bottom up. Windows narrower than 150 or lower than 100 overlap instead.
std::vector<TileCell> TileCells(int count, int width, int height, int columns, int rows,
                                int rowsFuller);

// The WM_SIZING limits of most work windows. edge: left 1, right 2, top 3, top-left 4,
// top-right 5, bottom 6, bottom-left 7, bottom-right 8. A size beyond a maximum, then one
// below a minimum, is corrected by moving the dragged side.
void ClampSizingRect(KitRect* rc, int maxWidth, int maxHeight, int edge, int minWidth,
                     int minHeight);

// The snap grid's edges.
inline std::vector<int>& xGrid = gKitArrange.Grid.X;
inline std::vector<int>& yGrid = gKitArrange.Grid.Y;
// Rebuilds xGrid and yGrid from the host's frame and the frames of every listed window
// except the moving one.
void BuildSnapGrid(UiWnd host, UiWnd moving);
// Snaps the coordinate to the nearest edge (on a tie the larger) when it is at most 10
// pixels away; true when it snapped.
bool SnapToXGrid(int* x);
bool SnapToYGrid(int* y);
void FreeSnapGrid();

// Where a window of w x h is placed centred over the rectangle `over` (the screen when there
// is no window to centre over): x = ((over width - w) / 2 + over left + 4) rounded down to a
// multiple of 8, y = over top + (over height - h) / 2.
void CenterWindowPos(const KitRect& over, int w, int h, int* x, int* y);

// Command-key return helpers: in probe mode (any mode but 2) they only answer whether the
// key applies; in execute mode (2) they act. 1 = handled, 0 = not.
constexpr int kKeyExecute = 2;
int ForwardSwtSelect(UiWnd target, uintptr_t wparam, intptr_t lparam, int enabled, int mode);
