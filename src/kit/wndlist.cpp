/*
 * Keeps the open work windows in a doubly linked list, the most recently raised at the front, and
 * runs the operations that reach all of them. Lookups walk from the front, while broadcasting and
 * closing walk a copy of the handles from the back, since a handler may unlink and delete nodes on
 * the way. The Ctrl+Tab cursor is a window handle, not a node pointer, so each step looks it up in
 * the list again. Calls into the window system go through optional service pointers that are
 * tested before use.
 */
#include "kit/wndlist.h"

#include <new>
#include <vector>

#include "kit/services.h"
#include "platform/messages.h"
#include "resources/karv_res.h"

WndListRec gWndListRec;

namespace {

WndNode* FindNode(UiWnd wnd)
{
    for (WndNode* n = gWndList.front; n; n = n->next)
        if (n->hwnd == wnd) return n;
    return nullptr;
}

void Unlink(WndNode* n)
{
    // A node with no neighbour on one side is that end of the list, so the list's own end pointer
    // moves instead of a neighbour's link.
    if (n->prev)
        n->prev->next = n->next;
    else
        gWndList.front = n->next;
    if (n->next)
        n->next->prev = n->prev;
    else
        gWndList.back = n->prev;
    n->prev = n->next = nullptr;
}

void LinkFront(WndNode* n)
{
    n->prev = nullptr;
    n->next = gWndList.front;
    if (gWndList.front) gWndList.front->prev = n;
    gWndList.front = n;
    // In an empty list the first node is both front and back.
    if (!gWndList.back) gWndList.back = n;
}

const KitWindowServices& Svc() { return Services<KitWindowServices>(); }

// Without the service every window has id 0, and FindWndById then finds nothing.
int CtrlId(UiWnd wnd) { return Svc().WndCtrlId ? Svc().WndCtrlId(wnd) : 0; }

void Destroy(UiWnd wnd)
{
    if (Svc().DestroyWnd) Svc().DestroyWnd(wnd);
}

// The listed windows from the back to the front.
std::vector<UiWnd> BackToFront()
{
    std::vector<UiWnd> v;
    for (WndNode* n = gWndList.back; n; n = n->prev) v.push_back(n->hwnd);
    return v;
}

}  // namespace

int AddWndList(UiWnd wnd)
{
    WndNode* n = new (std::nothrow) WndNode{wnd, 0, nullptr, nullptr};
    if (!n) return -1;
    LinkFront(n);
    return 0;
}

int RemoveWndList(UiWnd wnd)
{
    WndNode* n = FindNode(wnd);
    if (!n) return -1;
    Unlink(n);
    delete n;
    // SettleWndCycle sends to the cursor without looking it up in the list, so the cursor must not
    // outlive its window here.
    if (gWndCycleCursor == wnd) gWndCycleCursor = nullptr;
    return 0;
}

int RaiseWndList(UiWnd wnd)
{
    WndNode* n = FindNode(wnd);
    if (!n) return -1;
    if (n != gWndList.front) {
        Unlink(n);
        LinkFront(n);
    }
    return 0;
}

UiWnd TopWnd() { return gWndList.front ? gWndList.front->hwnd : nullptr; }
UiWnd BottomWnd() { return gWndList.back ? gWndList.back->hwnd : nullptr; }

UiWnd PrevWnd()
{
    WndNode* n = gWndCycleCursor ? FindNode(gWndCycleCursor) : nullptr;
    return n && n->prev ? n->prev->hwnd : nullptr;
}

UiWnd NextWnd()
{
    WndNode* n = gWndCycleCursor ? FindNode(gWndCycleCursor) : nullptr;
    return n && n->next ? n->next->hwnd : nullptr;
}

int CountWnd()
{
    int c = 0;
    for (WndNode* n = gWndList.front; n; n = n->next) ++c;
    return c;
}

UiWnd GetWndByIdx(int i)
{
    if (i < 0) return nullptr;
    // For i = 2 the test sees 2, 1 and 0, and the third window is returned.
    for (WndNode* n = gWndList.front; n; n = n->next)
        if (i-- == 0) return n->hwnd;
    return nullptr;
}

UiWnd FindWndById(int id)
{
    if (id == 0) return nullptr;
    for (WndNode* n = gWndList.front; n; n = n->next)
        if (CtrlId(n->hwnd) == id) return n->hwnd;
    return nullptr;
}

intptr_t BroadcastWndMsg(unsigned msg, uintptr_t wparam, intptr_t lparam, UiWnd except)
{
    intptr_t result = 0;
    // The layout's answer is the result only when no listed window gets the message; otherwise the
    // last window's answer replaces it.
    if (Svc().LayoutBroadcast) result = Svc().LayoutBroadcast(msg, wparam, lparam, except);
    // A window may destroy itself or others while it handles the message: walk a copy taken
    // before the first send and skip every window that has left the list meanwhile.
    for (UiWnd w : BackToFront()) {
        if (w == except || !FindNode(w)) continue;
        result = SendUiMessage(w, msg, wparam, lparam);
    }
    return result;
}

int CloseAllWnd()
{
    // The handles are gathered first; the second loop skips a window that left the list when
    // another one was destroyed.
    std::vector<UiWnd> doomed;
    for (UiWnd w : BackToFront())
        if (CtrlId(w) != IDM_PLAN_VINDUE) doomed.push_back(w);
    gClosingAllWnd = 1;
    for (UiWnd w : doomed)
        if (FindNode(w)) Destroy(w);
    gClosingAllWnd = 0;
    if (Svc().ResetRestoredLayouts) Svc().ResetRestoredLayouts();
    return 0;
}

void CloseAllWndRepaint()
{
    // CloseAllWnd spares the plan window, so it goes first, while gClosingAllWnd is not yet set by
    // that call.
    if (UiWnd plan = FindWndById(IDM_PLAN_VINDUE)) Destroy(plan);
    CloseAllWnd();
    if (Svc().LayoutBroadcastRefresh) Svc().LayoutBroadcastRefresh();
    UiWnd desk = UiWindow(UiTarget::Desktop);
    SendUiMessage(desk, UM_DESKTOP_RECALC);
    if (Svc().RepaintWnd && desk) Svc().RepaintWnd(desk);
}

UiWnd CycleWndStep(bool backwards)
{
    if (CountWnd() < 2) return nullptr;
    // With windows A, B, C and no cursor, a forward step goes from A to B; a backward step finds
    // nothing before A and wraps to C.
    if (!gWndCycleCursor || !FindNode(gWndCycleCursor)) gWndCycleCursor = TopWnd();
    SendUiMessage(gWndCycleCursor, UM_REPAINT_STATE, 0, 0);
    UiWnd next = backwards ? PrevWnd() : NextWnd();
    if (!next) next = backwards ? BottomWnd() : TopWnd();
    gWndCycleCursor = next;
    if (Svc().BringWndToTop) Svc().BringWndToTop(next);
    SendUiMessage(next, UM_REPAINT_STATE, 1, 0);
    return next;
}

void SettleWndCycle(UiWnd active)
{
    UiWnd w = gWndCycleCursor;
    if (!w) return;
    if (w == active) {
        SendUiMessage(w, UM_REACTIVATE, 0, 0);
        return;
    }
    SendUiMessage(w, UM_ACTIVATE, 0, 0);
    if (Svc().RepaintWnd)
        for (UiWnd v : BackToFront()) Svc().RepaintWnd(v);
    gWndCycleCursor = nullptr;
}
