/*
 * Computes the geometry and state changes of a grid work window without drawing anything. The
 * client rectangle feeds the pane layout, hit zones translate into the edge numbers that the
 * sizing code understands, and minimised windows get a bar position from their slot. Type-ahead
 * keeps its typed characters in the Ens between keys and moves the current row on a match.
 * Activation keeps two flags in the Ens and exchanges messages with the host. The remaining
 * functions search or compare lists and count overlapping records.
 */
#include "kit/ens.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "kit/wndlist.h"
#include "platform/messages.h"
#include "store/fieldtext.h"
#include "store/period.h"
#include "store/textmeasure.h"

int EnsHitTest(const KitRect* rc, int x, int y, int captionHeight)
{
    const int w = rc->right - rc->left, h = rc->bottom - rc->top;
    // The sides are tested in the order right, bottom, left, top, and each test looks for its two
    // corners first. With w = 100 the right strip is x 96 to 99, and its lowest and topmost 10
    // pixels count as corners.
    if (x > w - 5) return y > h - 11 ? kZoneBottomRight : y < 10 ? kZoneTopRight : kZoneRight;
    if (y > h - 5) return x > w - 11 ? kZoneBottomRight : x < 10 ? kZoneBottomLeft : kZoneBottom;
    if (x < 4) return y > h - 11 ? kZoneBottomLeft : y < 10 ? kZoneTopLeft : kZoneLeft;
    if (y < 4) return x > w - 11 ? kZoneTopRight : x < 10 ? kZoneTopLeft : kZoneTop;
    return y < captionHeight + 3 ? kZoneCaption : kZoneInside;
}

int EnsZoneEdge(int zone)
{
    // The numbers are those WM_SIZING passes for the dragged edge, and EnsSizingRect tests for the
    // same ones.
    switch (zone) {
    case kZoneLeft: return 1;
    case kZoneRight: return 2;
    case kZoneTop: return 3;
    case kZoneTopLeft: return 4;
    case kZoneTopRight: return 5;
    case kZoneBottom: return 6;
    case kZoneBottomLeft: return 7;
    case kZoneBottomRight: return 8;
    default: return 0;
    }
}

EnsRect EnsClientArea(const Ens* e, int width, int height, bool withTitle)
{
    // Right and bottom are included, hence the - 1: 300 x 200 with a title strip gives 0, 22, 299,
    // 199 before any frame is taken off.
    EnsRect r{0, withTitle ? kTitleStripHeight : 0, width - 1, height - 1};
    if (e->OwnCaption) {
        r.left = gKitMetrics.cxFrame;
        r.right -= gKitMetrics.cxFrame;
        r.top += gKitMetrics.cyCaption + gKitMetrics.cyFrame;
        r.bottom -= gKitMetrics.cyFrame;
    }
    return r;
}

void EnsLayoutAreas(Ens* e)
{
    // Cleared first, so that the early return below leaves empty panes rather than those of an
    // earlier layout.
    for (EnsPane& p : e->Pane) p = EnsPane{0, 0, 0, 0};
    e->FooterHeight = 0;
    const EnsRect& c = e->rcClient;
    const int cw = c.right - c.left + 1, ch = c.bottom - c.top + 1;
    // The two flags act as factors of 0 or 1, so a window with both footer and status line needs
    // at least 86 rows.
    if (e->State == kEnsMinimized || cw < 80 ||
        ch < 16 * e->HasFooter + 20 * e->HasStatusLine + 50)
        return;
    const int L = c.left + 2, T = c.top + 2;
    const bool hasV = e->ScrollFlags & kEnsVScroll, hasH = e->ScrollFlags & kEnsHScroll;
    EnsPane* P = e->Pane;

    // Columns.
    P[kPaneRowHead].x = L;
    P[kPaneRowHead].width = e->RowHeadWidth;
    const int gridX = e->RowHeadWidth > 0 ? L + e->RowHeadWidth + e->Gap + 1 : L;
    // Set even without a scroll bar, because the right column and the grid are measured back from
    // this x.
    P[kPaneVScroll].x = c.right - 1;
    if (hasV) {
        P[kPaneVScroll].x -= gKitMetrics.cxVScroll;
        P[kPaneVScroll].width = gKitMetrics.cxVScroll;
    }
    const int rightX = P[kPaneVScroll].x - e->RightColWidth - 1;
    P[kPaneRightCol].x = rightX;
    P[kPaneRightCol].width = e->RightColWidth;
    // For c.left 0, c.right 299, row heads of 40, Gap 3 and neither scroll bar nor right column,
    // gridX is 46, rightX 297 and the grid 251 wide.
    int gridW = e->RightColWidth > 0 ? rightX - gridX - e->Gap - 1 : rightX - gridX;
    P[kPaneGrid].x = gridX;
    P[kPaneGrid].width = gridW < 0 ? 0 : gridW;

    // The horizontal scroll bar, right of the switch buttons.
    const int hx = e->SwitchReserve > e->RowHeadWidth ? L + e->SwitchReserve : gridX;
    int hw = rightX - hx - (e->RightColWidth > 0 ? e->Gap : 0);
    P[kPaneHScroll].x = hx;
    P[kPaneHScroll].width = hw < 0 ? 0 : hw;
    P[kPaneHScroll].height = hasH ? gKitMetrics.cyHScroll : 0;

    // Rows.
    const int bodyY = T + e->HeaderHeight + (e->HeaderHeight > 0 ? 1 : 0);
    // The 21 is the status strip of 20 plus one, as c.bottom is itself a row of the area.
    int hy = e->HasStatusLine ? c.bottom - 21 : c.bottom - 1;
    if (hasH) hy -= gKitMetrics.cyHScroll;
    // Without a horizontal bar hy still marks the lower limit of the body.
    P[kPaneHScroll].y = hy;
    int bodyH = hy - bodyY - 1;
    if (bodyH < 0) bodyH = 0;
    if (e->HasFooter) {
        e->FooterHeight = TextHeight("A") + 5;
        // A body no higher than the footer keeps its height, so the subtraction cannot make it
        // zero or negative.
        if (bodyH > e->FooterHeight) bodyH -= e->FooterHeight;
    }

    // The header panes copy x and width from the panes below them, so this must come after the
    // columns are settled.
    for (int i : {int(kPaneCorner), int(kPaneColHead), int(kPaneRightCorner)}) {
        P[i].y = T;
        P[i].height = e->HeaderHeight;
    }
    P[kPaneCorner].x = P[kPaneRowHead].x;
    P[kPaneCorner].width = P[kPaneRowHead].width;
    P[kPaneColHead].x = P[kPaneGrid].x;
    P[kPaneColHead].width = P[kPaneGrid].width;
    P[kPaneRightCorner].x = P[kPaneRightCol].x;
    P[kPaneRightCorner].width = P[kPaneRightCol].width;
    for (int i : {int(kPaneRowHead), int(kPaneGrid), int(kPaneRightCol), int(kPaneVScroll)}) {
        P[i].y = bodyY;
        P[i].height = bodyH;
    }
}

void EnsMovingRect(KitRect* rc, KitPoint cursor, KitPoint grab)
{
    const int w = rc->right - rc->left, h = rc->bottom - rc->top;
    // The grab offset is cursor minus top-left at the start of the move, so subtracting it keeps
    // the same point of the window under the cursor.
    rc->left = cursor.x - grab.x;
    rc->top = cursor.y - grab.y;
    rc->right = rc->left + w;
    rc->bottom = rc->top + h;
    int v = rc->left;
    // The left edge goes first; the right one is tried only when the left did not snap. Both cases
    // shift the whole rectangle, so the width stays w. The vertical part does the same with top
    // before bottom.
    if (SnapToXGrid(&v)) {
        rc->left = v;
        rc->right = v + w;
    } else {
        v = rc->right;
        if (SnapToXGrid(&v)) {
            rc->right = v;
            rc->left = v - w;
        }
    }
    v = rc->top;
    if (SnapToYGrid(&v)) {
        rc->top = v;
        rc->bottom = v + h;
    } else {
        v = rc->bottom;
        if (SnapToYGrid(&v)) {
            rc->bottom = v;
            rc->top = v - h;
        }
    }
}

void EnsSizingRect(KitRect* rc, int edge, int minWidth, int maxWidth, int minHeight,
                   int maxHeight, bool ctrl)
{
    const bool top = edge == 3 || edge == 4 || edge == 5;
    const bool bottom = edge == 6 || edge == 7 || edge == 8;
    const bool left = edge == 1 || edge == 4 || edge == 7;
    const bool right = edge == 2 || edge == 5 || edge == 8;
    if (ctrl) {
        int v;
        // Each edge is tried through the copy v and written back only when it snapped.
        if (top && SnapToYGrid(&(v = rc->top))) rc->top = v;
        if (bottom && SnapToYGrid(&(v = rc->bottom))) rc->bottom = v;
        if (left && SnapToXGrid(&(v = rc->left))) rc->left = v;
        if (right && SnapToXGrid(&(v = rc->right))) rc->right = v;
    }
    // The side opposite the dragged one stays in place. When only the top or bottom is dragged, a
    // width correction moves the right side.
    auto fitWidth = [&](int w) {
        if (left)
            rc->left = rc->right - w;
        else
            rc->right = rc->left + w;
    };
    auto fitHeight = [&](int h) {
        if (top)
            rc->top = rc->bottom - h;
        else
            rc->bottom = rc->top + h;
    };
    // The maximum is applied before the minimum, which is why the minimum wins: with limits 200
    // and 150, a width of 180 becomes 150 and then 200.
    if (rc->right - rc->left > maxWidth) fitWidth(maxWidth);
    if (rc->right - rc->left < minWidth) fitWidth(minWidth);
    if (rc->bottom - rc->top > maxHeight) fitHeight(maxHeight);
    if (rc->bottom - rc->top < minHeight) fitHeight(minHeight);
}

KitRect EnsMinimizedRect(int slot, int deskWidth, int deskHeight)
{
    const int w = 8 * gKitMetrics.cyCaption + 32;
    const int h = gKitMetrics.cyCaption + 2 * gKitMetrics.cyFrame;
    int x = 0, y = deskHeight - h;
    if (y < 0) y = 0;
    // With a bar of 192 x 28 on a desktop of 600 x 400, slots 1 to 3 stand at x 0, 192 and 384
    // with y 372, and slot 4 starts the next row at x 0, y 344. Rows that would pass the top edge
    // stay at y 0.
    for (int k = 2; k <= slot; ++k) {
        x += w;
        if (x + w > deskWidth) {
            x = 0;
            y -= h;
            if (y < 0) y = 0;
        }
    }
    return KitRect{x, y, x + w, y + h};
}

int FirstFreeMinSlot()
{
    const int count = CountWnd();
    if (count == 0) return 1;
    std::vector<uint8_t> taken(size_t(count), 0);
    for (int i = 0; i < count; ++i) {
        intptr_t slot = SendUiMessage(GetWndByIdx(i), UM_GET_MIN_SLOT, 0, 0);
        // Slots from count upwards need no mark, since the search below ends at count - 1. With
        // three windows, two of them holding 1 and 2, the answer is 3.
        if (slot > 0 && slot < count) taken[size_t(slot)] = 1;
    }
    for (int s = 1; s < count; ++s)
        if (!taken[size_t(s)]) return s;
    return count;
}

bool IsTypeAheadKey(unsigned vk)
{
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return true;
    switch (vk) {
    case 0xBD: case 0xBE: case 0xBF: case 0xC0: case 0xDD: case 0xDE: return true;
    default: return false;
    }
}

namespace {

char TypeAheadChar(unsigned vk)
{
    switch (vk) {
    case 0xBB: return '+';
    case 0xBD: return '-';
    case 0xBE: return '.';
    case 0xBF: return '*';
    case 0xC0: return '\xC6';  // Æ
    case 0xDD: return '\xC5';  // Å
    case 0xDE: return '\xD8';  // Ø
    default: return char(vk);
    }
}

}  // namespace

bool TypeAheadFind(const Ens* e, int len, uint32_t* pos)
{
    if (!e->ObjTab || !e->pTabDef || !e->pTabData) return false;
    for (uint32_t i = 1; i <= e->ObjTabAntal; ++i) {
        const char* text =
            FieldValueText(nullptr, e->pTabDef, e->pTabData, 1, e->ObjTab[i], 0, 0, 0, true);
        int k = 0;
        // Setting bit 0x20 folds case for the Danish letters too, as 0xC6 becomes 0xE6. The test
        // of text[k] stops at the end of a text shorter than the typed characters, which is then
        // no match.
        while (k < len && text[k] && (uint8_t(text[k]) | 0x20) == (uint8_t(e->TypeAhead[k]) | 0x20))
            ++k;
        if (k == len) {
            *pos = i;
            return true;
        }
    }
    return false;
}

uint32_t TypeAheadAddKey(Ens* e, unsigned vk)
{
    const char ch = TypeAheadChar(vk);
    size_t len = std::strlen(e->TypeAhead);
    // The second condition keeps room for the terminating zero whatever TypeAheadMax holds.
    if (len == e->TypeAheadMax || len >= kTypeAheadSize - 1) len = 0;
    e->TypeAhead[len++] = ch;
    e->TypeAhead[len] = 0;
    uint32_t pos = 0;
    if (TypeAheadFind(e, int(len), &pos)) return pos;
    // If "AB" matched but "ABC" does not, the search starts afresh with "C". For a single
    // character this would only repeat the search just made.
    if (len > 1) {
        e->TypeAhead[0] = ch;
        e->TypeAhead[1] = 0;
        if (TypeAheadFind(e, 1, &pos)) return pos;
    }
    return 0;
}

int EnsTypeAheadState(GridScroll* s, unsigned vk, Ens* e, bool ctrl, bool shift)
{
    // Other keys leave the typed characters as they are, so the search can continue after them.
    if (ctrl || shift || !IsTypeAheadKey(vk)) return 0;
    uint32_t pos = TypeAheadAddKey(e, vk);
    if (pos == 0) {
        e->TypeAhead[0] = 0;
        return 0;
    }
    s->current = pos;
    return 1;
}

bool EnsHostAllowsActivation(const Ens* e, UiWnd self)
{
    return SendUiMessage(e->hwndHost, UM_CAN_ACTIVATE, 0, intptr_t(self)) != 0;
}

bool EnsOnActivate(Ens* e, UiWnd self, uintptr_t wparam, bool quiet)
{
    // Set before the early return, so a window that is already active still gets its caption
    // marked, but the host is not told twice.
    e->CaptionActive = 1;
    if (e->Active) return false;
    e->Active = 1;
    if (!quiet) SendUiMessage(e->hwndHost, UM_WND_ACTIVATED, wparam, intptr_t(self));
    return e->State == kEnsMinimized;
}

void EnsOnDeactivate(Ens* e)
{
    e->Active = 0;
    e->CaptionActive = 0;
}

uint32_t FindInObjTab(uint32_t count, const uint32_t* tab, uint32_t rec)
{
    if (!tab) return 0;
    for (uint32_t i = 1; i <= count; ++i)
        if (tab[i] == rec) return i;
    return 0;
}

bool PtrInList(const void* p, int count, const void* const* list)
{
    // Null counts as listed, even when there is no list.
    if (!p) return true;
    for (int i = 0; list && i < count; ++i)
        if (list[i] == p) return true;
    return false;
}

bool SameIntTab(int countA, const int32_t* a, int countB, const int32_t* b)
{
    if (countA != countB) return false;
    for (int i = 0; i < countA; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

bool SameFloatTab(int countA, const float* a, int countB, const float* b)
{
    if (countA != countB) return false;
    // A NaN differs from itself, so arrays that hold one compare as different even when they are
    // copies.
    for (int i = 0; i < countA; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

int MaxActivePerWeek(const TabDef* def, const TabData* data, uint32_t mask)
{
    if (!def || !data || data->wRecCnt <= 1 || gAntalUger < 1) return 0;
    const int st = def->Felt[def->iStartUge].Offset, sl = def->Felt[def->iSlutUge].Offset;
    const int gr = def->Felt[def->iGruppe].Offset;
    // The weeks of the columns rise with the columns: each record is active over one run of
    // columns, added to a difference list in one pass over the records.
    std::vector<uint32_t> uger(static_cast<size_t>(gAntalUger));
    for (int col = 1; col <= gAntalUger; ++col) uger[size_t(col - 1)] = ColumnToWeek(col);
    // One element more than there are weeks, because a record active through the last column puts
    // its decrement just past the end.
    std::vector<int> forskel(uger.size() + 1, 0);
    for (uint32_t r = 1; r < data->wRecCnt; ++r) {
        if (!IsOwnLiveStatus(GetRecStatus(data, r, def))) continue;
        const uint8_t* rec = GetRec(data, r, def);
        if (!(RdU32(rec + gr) & mask)) continue;
        // The run is half open, from the first week not before the start to the first week after
        // the end. With weeks 10 to 13, a record for 11 to 12 adds one at index 1 and takes it off
        // at index 3.
        const auto fra = std::lower_bound(uger.begin(), uger.end(), RdU32(rec + st));
        const auto til = std::upper_bound(uger.begin(), uger.end(), RdU32(rec + sl));
        // Drops records that lie wholly outside the period or end before they start.
        if (fra >= til) continue;
        ++forskel[size_t(fra - uger.begin())];
        --forskel[size_t(til - uger.begin())];
    }
    int best = 0, n = 0;
    // The running sum n is the number of records active in column i.
    for (size_t i = 0; i < uger.size(); ++i) best = std::max(best, n += forskel[i]);
    return best;
}
