#include "kit/arrange.h"

#include <cmath>
#include <cstdlib>

#include "kit/services.h"
#include "kit/wndlist.h"
#include "platform/messages.h"

KitArrangeRec gKitArrange;

namespace {

constexpr int kMinWndWidth = 150;
constexpr int kMinWndHeight = 100;
constexpr int kSnapDistance = 10;

// Asks the window its preferred size for the room offered and places it.
void OfferAndPlace(UiWnd w, int x, int y, int width, int height)
{
    int pw = int(SendUiMessage(w, UM_PREF_WIDTH, uintptr_t(width), 0));
    int ph = int(SendUiMessage(w, UM_PREF_HEIGHT, uintptr_t(height), 0));
    if (const auto place = Services<KitWindowServices>().PlaceWnd) place(w, x, y, pw, ph);
}

std::vector<UiWnd> BackToFront()
{
    std::vector<UiWnd> v;
    for (WndNode* n = gWndList.back; n; n = n->prev) v.push_back(n->hwnd);
    return v;
}

// Cell starts and sizes along one axis of `parts` cells over `room` pixels, the last cell
// (at the far end) first. Cells are room / parts long, the last one taking the remainder;
// when that is below `least` they are `least` long and overlap evenly.
struct Axis {
    int size, rest, overlap, overlapRest;
};
Axis SplitAxis(int room, int parts, int least)
{
    Axis a{0, 0, 0, 0};
    if (parts <= 0) return a;
    a.size = room / parts;
    a.rest = room % parts;
    if (room < parts * least) {
        a.size = least;
        a.rest = 0;
        // One cell alone only sticks out past the far side; there is nothing to overlap.
        if (parts > 1) {
            a.overlap = (parts * least - room) / (parts - 1);
            a.overlapRest = (parts * least - room) % (parts - 1);
        }
    }
    return a;
}

// Starts of the cells from the far end back to 0: the far cell starts at room - rest - size
// and is size + rest long; each further cell starts size - overlap earlier, the first of
// these steps overlapRest shorter.
std::vector<std::pair<int, int>> AxisCells(int room, int parts, const Axis& a)
{
    std::vector<std::pair<int, int>> v;
    int pos = room - a.rest - a.size;
    for (int i = 0; i < parts; ++i) {
        // On an area smaller than one cell the cells start at 0 and stick out at the far side.
        v.push_back({pos < 0 ? 0 : pos, i == 0 ? a.size + a.rest : a.size});
        int step = a.size - a.overlap - (i == 0 ? a.overlapRest : 0);
        pos -= step;
    }
    return v;
}

bool SnapTo(const std::vector<int>& edges, int* v)
{
    if (edges.empty()) return false;
    size_t i = 0;
    while (i < edges.size() && edges[i] < *v) ++i;
    if (i == edges.size()) i = edges.size() - 1;
    if (i > 0 && std::abs(*v - edges[i - 1]) < std::abs(edges[i] - *v)) --i;
    if (std::abs(*v - edges[i]) > kSnapDistance) return false;
    *v = edges[i];
    return true;
}

void BubbleSort(std::vector<int>& v)
{
    for (size_t n = v.size(); n > 1; --n)
        for (size_t i = 0; i + 1 < n; ++i)
            if (v[i] > v[i + 1]) std::swap(v[i], v[i + 1]);
}

}  // namespace

void WrapCascadePos(int* y, int* x, int left, int top, int right, int bottom)
{
    if (right - left + 1 < *x + kMinWndWidth || bottom - top + 1 < *y + kMinWndHeight) *x = *y = 0;
}

void CascadeWnds(int left, int top, int right, int bottom)
{
    int x = 0, y = 0;
    const int step = gKitMetrics.cyCaption + 3;
    for (UiWnd w : BackToFront()) {
        OfferAndPlace(w, x, y, right - left - x + 1, bottom - top - y + 1);
        x += step;
        y += step;
        WrapCascadePos(&y, &x, left, top, right, bottom);
    }
}

std::vector<TileCell> TileCells(int count, int width, int height, int columns, int rows,
                                int rowsFuller)
{
    std::vector<TileCell> cells;
    if (count <= 0 || columns <= 0 || rows <= 0) return cells;
    const int fuller = count - columns * rows;  // columns at the right with rowsFuller rows
    const Axis cx = SplitAxis(width, columns, kMinWndWidth);
    const Axis ry = SplitAxis(height, rows, kMinWndHeight);
    const Axis ryFull = SplitAxis(height, rowsFuller, kMinWndHeight);
    const auto colCells = AxisCells(width, columns, cx);
    const auto rowCells = AxisCells(height, rows, ry);
    const auto rowCellsFull = AxisCells(height, rowsFuller, ryFull);
    for (int c = 0; c < columns && int(cells.size()) < count; ++c) {
        const auto& rc = c < fuller ? rowCellsFull : rowCells;
        for (const auto& r : rc) {
            if (int(cells.size()) == count) break;
            cells.push_back({colCells[c].first, r.first, colCells[c].second, r.second});
        }
    }
    return cells;
}

void TileWnds(int left, int top, int right, int bottom, int columns, int rows, int rowsFuller)
{
    std::vector<UiWnd> wnds = BackToFront();
    std::vector<TileCell> cells = TileCells(int(wnds.size()), right - left + 1,
                                            bottom - top + 1, columns, rows, rowsFuller);
    for (size_t i = 0; i < cells.size(); ++i)
        OfferAndPlace(wnds[i], cells[i].x, cells[i].y, cells[i].width, cells[i].height);
}

void TileWndsHorizontal(int left, int top, int right, int bottom)
{
    int count = CountWnd();
    int n = int(std::sqrt(double(count)));
    if (n == 0) return;
    TileWnds(left, top, right, bottom, n, count / n, count / n + 1);
}

void TileWndsVertical(int left, int top, int right, int bottom)
{
    int count = CountWnd();
    int n = int(std::sqrt(double(count)));
    if (n == 0) return;
    TileWnds(left, top, right, bottom, count / n, n, n + 1);
}

void ClampSizingRect(KitRect* rc, int maxWidth, int maxHeight, int edge, int minWidth,
                     int minHeight)
{
    const bool leftSide = edge == 1 || edge == 4 || edge == 7;
    const bool topSide = edge == 3 || edge == 4 || edge == 5;
    const bool changesWidth = edge != 3 && edge != 6;
    const bool changesHeight = edge != 1 && edge != 2;
    auto setWidth = [&](int w) {
        if (leftSide)
            rc->left = rc->right - w;
        else
            rc->right = rc->left + w;
    };
    auto setHeight = [&](int h) {
        if (topSide)
            rc->top = rc->bottom - h;
        else
            rc->bottom = rc->top + h;
    };
    if (changesWidth && rc->right - rc->left > maxWidth) setWidth(maxWidth);
    if (changesHeight && rc->bottom - rc->top > maxHeight) setHeight(maxHeight);
    if (changesWidth && rc->right - rc->left < minWidth) setWidth(minWidth);
    if (changesHeight && rc->bottom - rc->top < minHeight) setHeight(minHeight);
}

void FreeSnapGrid()
{
    xGrid.clear();
    xGrid.shrink_to_fit();
    yGrid.clear();
    yGrid.shrink_to_fit();
}

void BuildSnapGrid(UiWnd host, UiWnd moving)
{
    FreeSnapGrid();
    auto add = [](UiWnd w) {
        KitRect r;
        const auto rect = Services<KitWindowServices>().WndScreenRect;
        if (!rect || !rect(w, &r)) return;
        xGrid.push_back(r.left);
        xGrid.push_back(r.right);
        yGrid.push_back(r.top);
        yGrid.push_back(r.bottom);
    };
    add(host);
    for (WndNode* n = gWndList.front; n; n = n->next)
        if (n->hwnd != moving) add(n->hwnd);
    BubbleSort(xGrid);
    BubbleSort(yGrid);
}

bool SnapToXGrid(int* x) { return SnapTo(xGrid, x); }
bool SnapToYGrid(int* y) { return SnapTo(yGrid, y); }

int ForwardSwtSelect(UiWnd target, uintptr_t wparam, intptr_t lparam, int enabled, int mode)
{
    if (!enabled) return 0;
    if (mode == kKeyExecute) SendUiMessage(target, UM_SWT_SELECT, wparam, lparam);
    return 1;
}

void CenterWindowPos(const KitRect& over, int w, int h, int* x, int* y)
{
    const int v = ((over.right - over.left) - w) / 2 + over.left + 4;
    *x = v >= 0 ? v / 8 * 8 : -((-v + 7) / 8) * 8;
    *y = over.top + ((over.bottom - over.top) - h) / 2;
}
