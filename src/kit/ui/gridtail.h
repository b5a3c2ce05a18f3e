// The own switch that list windows of one kind share: a grid with its column layouts as switch
// buttons below it, sort buttons in its header, keys that a portable table answers, a shortcut
// list on the right button and preferred sizes from the kit's margins.
//
// The window gives a GridWndTail of its record and puts GridWndOwn<R, &tail> in its
// WorkWndShape as the own switch:
//   WM_DESTROY      Closing, then EnsOnDestroy, EnsReleaseWindow, the record given back and deleted
//   WM_SIZE         (restored) EnsSize with Layouts switch buttons and the scroll bars kept, then Sized; 0
//   WM_SIZING       ClampSizingRect to 150 x 120 at the least, then Sized; TRUE
//   WM_KEYDOWN, WM_SYSKEYDOWN   EnsCommonKey, else the decoded key to Key; 0
//   WM_HSCROLL, WM_VSCROLL      EnsScroll; when the view moved, Scrolled and a repaint; 0
//   WM_MBUTTONDOWN  EnsActivateOnClick; WM_RBUTTONDOWN the same, then Shortcuts; 0
//   UM_CLICK_HEAD, UM_CLICK_CELLS (and UM_CLICK_ROWHEAD where TegnRowHead is given)
//                   EnsClickCell on the Ens's axes; Clicked when the current cell moved; 0
//   UM_PAINT_HEAD   TegnHead, or with TegnCorner given: TegnHead for the column header,
//                   TegnCorner for the corner pane; UM_PAINT_ROWHEAD, UM_PAINT_CELLS,
//                   UM_CHILD_PAINT: TegnRowHead, TegnCells, TegnTitle; 0
//   UM_SWT_SELECT   a layout button (lparam 0, wparam kSwitchButtonId + n) to Layout(n); a sort
//                   button (lparam SortId, wparam one of SortButtons) to Sort; 0
//   UM_PREF_WIDTH, UM_PREF_HEIGHT   PrefWidth / PrefHeight with the kit's margins and wparam
//   UM_GET_WND_CMD  the record's Command
//   TestQuery       TestAnswer(wparam) while the program answers test queries
// Everything else, and a message whose callback is null, goes to DefWindowProcA.
#pragma once

#include <windows.h>

#include <algorithm>
#include <vector>

#include "kit/arrange.h"
#include "kit/ens.h"
#include "kit/ensaxes.h"
#include "kit/keys.h"
#include "kit/ui/wndhelp.h"
#include "kit/ui/workproc.h"
#include "kit/ui/workwnd.h"
#include "platform/messages.h"
#include "platform/testqueries.h"

template <class R>
struct GridWndTail {
    Ens R::*EnsField;
    int R::*Command;
    // The column layouts, one switch button each (at least one is laid out).
    int (*Layouts)(const R*);
    // Before the kit's part of WM_DESTROY (null: nothing).
    void (*Closing)(HWND, R*);
    // After WM_SIZE and WM_SIZING, and after a scroll moved the view (null: nothing).
    void (*Sized)(R*);
    void (*Scrolled)(R*);
    void (*Key)(HWND, R*, const KeyRec&);
    void (*Shortcuts)(HWND, R*);
    void (*Clicked)(HWND, R*);
    void (*TegnHead)(R*);
    void (*TegnCorner)(R*);
    void (*TegnRowHead)(R*);
    void (*TegnCells)(R*);
    void (*TegnTitle)(R*);
    void (*Layout)(HWND, R*, int);
    // The sort buttons: their lparam, the record's list of them and what a press does.
    LPARAM SortId;
    std::vector<KitWnd> R::*SortButtons;
    void (*Sort)(HWND, R*, int);
    // The preferred sizes for the room given, with the kit's margins of a width and a height.
    int (*PrefWidth)(const R*, int margin, int room);
    int (*PrefHeight)(const R*, int margin, int room);
    // The program tests' query of the window's state (0: none).
    UINT TestQuery;
    LRESULT (*TestAnswer)(const R*, WPARAM);
};

// The smallest size WM_SIZING gives such a window.
constexpr int kGridWndMinWidth = 150;
constexpr int kGridWndMinHeight = 120;

// The tail's answer to a message: true when taken, *result the answer.
template <class R>
bool GridWndMessage(const GridWndTail<R>& t, HWND w, R* v, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result)
{
    Ens* e = &(v->*t.EnsField);
    *result = 0;
    const auto paint = [](void (*f)(R*), R* rec) {
        if (f) f(rec);
        return f != nullptr;
    };
    if (t.TestQuery && msg == t.TestQuery) {
        if (!TestQueriesAnswered() || !t.TestAnswer) return false;
        *result = t.TestAnswer(v, wp);
        return true;
    }
    switch (msg) {
    case WM_DESTROY:
        if (t.Closing) t.Closing(w, v);
        WorkWndRelease(e, w, v);
        return true;
    case WM_SIZE:
        if (wp == SIZE_RESTORED) {
            EnsSize(e, w, LOWORD(lp) - 1, HIWORD(lp) - 1, std::max(1, t.Layouts(v)));
            EnsSyncScrollBars(e, kEnsHScroll | kEnsVScroll, EnsBarRange::Keep);
        }
        if (t.Sized) t.Sized(v);
        return true;
    case WM_SIZING:
        ClampSizingRect(reinterpret_cast<RECT*>(lp), 0x7fff, 0x7fff, int(wp), kGridWndMinWidth, kGridWndMinHeight);
        if (t.Sized) t.Sized(v);
        *result = TRUE;
        return true;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        if (EnsCommonKey(e, w, msg, wp)) return true;
        KeyRec k{};
        DecodeKeyMsgWithState(&k, msg, wp, lp, GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0,
                              msg == WM_SYSKEYDOWN || GetKeyState(VK_MENU) < 0);
        if (t.Key) t.Key(w, v, k);
        return true;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (EnsScroll(msg, e, wp)) {
            if (t.Scrolled) t.Scrolled(v);
            Gentegn(w);
        }
        return true;
    case WM_MBUTTONDOWN: EnsActivateOnClick(e, w); return true;
    case WM_RBUTTONDOWN:
        EnsActivateOnClick(e, w);
        if (t.Shortcuts) t.Shortcuts(w, v);
        return true;
    case UM_CLICK_ROWHEAD:
        if (!t.TegnRowHead) return false;
        [[fallthrough]];
    case UM_CLICK_HEAD:
    case UM_CLICK_CELLS:
        if (EnsClickCell(e, w, msg, lp, e->StyrX, e->StyrY) && t.Clicked) t.Clicked(w, v);
        return true;
    case UM_PAINT_HEAD:
        if (!t.TegnCorner) return paint(t.TegnHead, v);
        if (HWND(lp) == HWND(e->hwndColHead)) paint(t.TegnHead, v);
        else if (HWND(lp) == HWND(e->hwndCorner)) t.TegnCorner(v);
        return true;
    case UM_PAINT_ROWHEAD: return paint(t.TegnRowHead, v);
    case UM_PAINT_CELLS: return paint(t.TegnCells, v);
    case UM_CHILD_PAINT: return paint(t.TegnTitle, v);
    case UM_SWT_SELECT:
        if (lp == 0 && wp >= WPARAM(kSwitchButtonId)) {
            if (t.Layout) t.Layout(w, v, int(wp) - kSwitchButtonId);
        } else if (t.Sort && t.SortButtons && lp == t.SortId && wp < (v->*t.SortButtons).size()) {
            t.Sort(w, v, int(wp));
        }
        return true;
    case UM_PREF_WIDTH:
        if (!t.PrefWidth) return false;
        *result = t.PrefWidth(v, gKitMetrics.cxVScroll + 2 * gKitMetrics.cxFrame, int(wp));
        return true;
    case UM_PREF_HEIGHT:
        if (!t.PrefHeight) return false;
        *result = t.PrefHeight(v, gKitMetrics.cyCaption + gKitMetrics.cyHScroll + 2 * gKitMetrics.cyFrame, int(wp));
        return true;
    case UM_GET_WND_CMD:
        if (!t.Command) return false;
        *result = v->*t.Command;
        return true;
    default: return false;
    }
}

// The own switch of a WorkWndShape (kit/ui/workproc.h) made of a tail.
template <class R, const GridWndTail<R>* T>
LRESULT GridWndOwn(HWND w, R* v, UINT msg, WPARAM wp, LPARAM lp)
{
    LRESULT result = 0;
    if (GridWndMessage(*T, w, v, msg, wp, lp, &result)) return result;
    return DefWindowProcA(w, msg, wp, lp);
}
