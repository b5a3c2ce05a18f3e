// The one shape of a work window's procedure.
//
// A work window is made with CreateWorkWnd (kit/ui/workwnd.h) and its record as the creation
// parameter; its window procedure is one line:
//   LRESULT CALLBACK AspWndProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return WorkWndProc(kShape, w, m, wp, lp); }
// WorkWndProc stores the record with the window at WM_CREATE and calls the shape's Create (or
// CreateOrFail).
// Every later message goes, in this order, to: the shape's First (what the window answers
// before the kit: its own use of a common message), the kit's common private messages
// (EnsCommonMessage, then AfterCommon), the kit's common window messages
// (EnsCommonWindowMessage, with the focus window; the shape may keep up to four of them for
// its own switch), then the cases the window opted into (below), and last the window's own
// switch Own, which ends in DefWindowProcA. Before WM_CREATE and after the window gave its
// record back (WndRec null) DefWindowProcA answers.
//
// Cases a window opts into with the shape's With... calls; a window that does not opt in gets
// the message in its own switch as before:
//   WithShortcuts(f)    WM_RBUTTONDOWN: EnsActivateOnClick, then f with the cursor's screen
//                       position (the window's shortcut list); 0. WithShortcuts(f, false): f alone,
//                       the window not activated (also in a window without an Ens).
//   WithScroll(bars, f) WM_HSCROLL (kWorkWndHScroll), WM_VSCROLL (kWorkWndVScroll): EnsScroll;
//                       when the view moved, f (null: nothing) and a repaint (Gentegn); 0
//   WithAltMinus(c)     WM_SYSCHAR: Alt+'-' opens the system menu (WM_SYSCOMMAND SC_KEYMENU with
//                       c); any other Alt character is taken with no answer; 0. Also in a
//                       window without an Ens, before its own switch.
//
// A docked panel (a record with a DockedPanel instead of an Ens, kit/ui/workwnd.h) has the
// same shape with EnsField null and PanelField set: after First the kit answers the panel's
// common messages (DockedPanelMessage), then Own. Its Create calls DockedPanelCreate.
//
// A work window with the system's caption and frame instead of the kit's (the calendar, the
// event window) has no Ens: its shape gives no EnsField, and after First its own switch answers
// every message.
#pragma once

#include <windows.h>

#include <algorithm>
#include <iterator>

#include "kit/ui/wndhelp.h"
#include "kit/ui/workwnd.h"

template <class R>
struct WorkWndShape {
    // The record's Ens (null: a docked panel, or a window with none, whose own switch answers
    // what the kit does not).
    Ens R::*EnsField;
    // WM_CREATE, with the record already stored (WndRec gives it).
    void (*Create)(HWND, R*);
    // The window's own switch; it answers what the kit left and ends in DefWindowProcA.
    LRESULT (*Own)(HWND, R*, UINT, WPARAM, LPARAM);
    // Messages answered before the kit's (null: none); true when taken, *result the answer.
    bool (*First)(HWND, R*, UINT, WPARAM, LPARAM, LRESULT*) = nullptr;
    // After the kit answered a common private message (null: nothing more).
    void (*AfterCommon)(HWND, R*, UINT) = nullptr;
    // Where WM_SETFOCUS sends the focus on (null: it stays).
    HWND* Focus = nullptr;
    // Common window messages the window answers in its own switch instead (0: none).
    UINT Keep[4] = {};
    // A docked panel's common part (with EnsField null).
    DockedPanel R::*PanelField = nullptr;
    // WM_CREATE of a window whose making can fail, in place of Create (null: Create), with the
    // creation's parameters; false ends the making (WM_CREATE answers -1, and the window's
    // WM_DESTROY, which finds the record stored, still comes).
    bool (*CreateOrFail)(HWND, R*, const CREATESTRUCTA*) = nullptr;
    // The opted-in cases (see the opening comment); null or 0: the window's own switch answers.
    void (*Shortcuts)(HWND, R*, POINT) = nullptr;
    bool ShortcutsActivate = true;
    unsigned ScrollBars = 0;
    void (*Scrolled)(R*) = nullptr;
    char AltMinus = 0;

    WorkWndShape WithShortcuts(void (*f)(HWND, R*, POINT), bool activate = true) const
    {
        WorkWndShape s = *this;
        s.Shortcuts = f;
        s.ShortcutsActivate = activate;
        return s;
    }
    WorkWndShape WithScroll(unsigned bars, void (*scrolled)(R*) = nullptr) const
    {
        WorkWndShape s = *this;
        s.ScrollBars = bars;
        s.Scrolled = scrolled;
        return s;
    }
    WorkWndShape WithAltMinus(char key) const
    {
        WorkWndShape s = *this;
        s.AltMinus = key;
        return s;
    }
};

// The scroll bars WithScroll answers.
constexpr unsigned kWorkWndHScroll = 1;
constexpr unsigned kWorkWndVScroll = 2;

// The kit's part of WM_DESTROY, after the window's own closing: the open-window list left
// (EnsOnDestroy), the window DC and the switch list given back (EnsReleaseWindow), the record
// taken from the window and deleted.
// Released, when given, runs after the switch list is given back and before the record leaves
// the window (a window that tells its owner it closed does so there).
template <class R>
void WorkWndRelease(Ens* e, HWND wnd, R* rec, void (*released)() = nullptr)
{
    EnsOnDestroy(e, wnd);
    EnsReleaseWindow(e, wnd);
    if (released) released();
    SetWindowLongPtrA(wnd, GWLP_USERDATA, 0);
    delete rec;
}

// The opted-in cases' answer: true when the shape took the message (the answer is 0).
template <class R>
bool WorkWndOptedCase(const WorkWndShape<R>& shape, Ens* e, HWND wnd, R* rec, UINT msg, WPARAM wp)
{
    switch (msg) {
    case WM_RBUTTONDOWN:
        if (!shape.Shortcuts || (shape.ShortcutsActivate && !e)) return false;
        if (shape.ShortcutsActivate) EnsActivateOnClick(e, wnd);
        {
            POINT p;
            GetCursorPos(&p);
            shape.Shortcuts(wnd, rec, p);
        }
        return true;
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (!e || !(shape.ScrollBars & (msg == WM_HSCROLL ? kWorkWndHScroll : kWorkWndVScroll))) return false;
        if (EnsScroll(msg, e, wp)) {
            if (shape.Scrolled) shape.Scrolled(rec);
            Gentegn(wnd);
        }
        return true;
    case WM_SYSCHAR:
        if (!shape.AltMinus) return false;
        if (wp == '-') SendMessageA(wnd, WM_SYSCOMMAND, SC_KEYMENU, shape.AltMinus);
        return true;
    default: return false;
    }
}

template <class R>
LRESULT WorkWndProc(const WorkWndShape<R>& shape, HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_CREATE) {
        const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lp);
        R* created = static_cast<R*>(cs->lpCreateParams);
        SetWindowLongPtrA(wnd, GWLP_USERDATA, LONG_PTR(created));
        if (shape.CreateOrFail) return shape.CreateOrFail(wnd, created, cs) ? 0 : -1;
        shape.Create(wnd, created);
        return 0;
    }
    R* rec = WndRec<R>(wnd);
    if (!rec) return DefWindowProcA(wnd, msg, wp, lp);
    LRESULT result = 0;
    if (shape.First && shape.First(wnd, rec, msg, wp, lp, &result)) return result;
    if (!shape.EnsField) {
        if (shape.PanelField && DockedPanelMessage(&(rec->*shape.PanelField), wnd, msg, wp, lp, &result)) return result;
        if (WorkWndOptedCase<R>(shape, nullptr, wnd, rec, msg, wp)) return 0;
        return shape.Own(wnd, rec, msg, wp, lp);
    }
    Ens* e = &(rec->*shape.EnsField);
    if (msg >= WM_USER) {
        if (EnsCommonMessage(e, wnd, msg, wp, lp, &result)) {
            if (shape.AfterCommon) shape.AfterCommon(wnd, rec, msg);
            return result;
        }
    } else if (std::find(std::begin(shape.Keep), std::end(shape.Keep), msg) == std::end(shape.Keep) &&
               EnsCommonWindowMessage(e, wnd, msg, wp, lp, shape.Focus ? *shape.Focus : nullptr, &result)) {
        return result;
    }
    if (WorkWndOptedCase<R>(shape, e, wnd, rec, msg, wp)) return 0;
    return shape.Own(wnd, rec, msg, wp, lp);
}
