// The state record of a kit control kept in its window data: handed to the window at its
// creation, freed with the window. A record whose window could not be made is freed too.
#pragma once

#include <windows.h>

template <class R>
struct CtlCreate {
    R* rec;
    bool taken;
};

template <class R>
R* CtlRec(HWND wnd)
{
    return reinterpret_cast<R*>(GetWindowLongPtrA(wnd, GWLP_USERDATA));
}

// WM_NCCREATE: keeps the record given to CreateCtlWindow in the window data.
template <class R>
void CtlAttach(HWND wnd, LPARAM lp)
{
    auto* c = static_cast<CtlCreate<R>*>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams);
    if (!c) return;
    c->taken = true;
    SetWindowLongPtrA(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(c->rec));
}

// WM_NCDESTROY: frees the record.
template <class R>
void CtlFree(HWND wnd)
{
    delete CtlRec<R>(wnd);
    SetWindowLongPtrA(wnd, GWLP_USERDATA, 0);
}

// The messages every kit control answers alike: WM_PAINT paints the whole control in its own
// DC inside the paint pass, WM_ERASEBKGND does nothing (the paint covers everything) and
// WM_NCDESTROY frees the record. True when the message was one of them.
template <class R, class Paint>
bool CtlCommonMessage(HWND wnd, UINT msg, Paint paint, LRESULT* result)
{
    *result = 0;
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(wnd, &ps);
        paint();
        EndPaint(wnd, &ps);
        return true;
    }
    case WM_ERASEBKGND:
        *result = 1;
        return true;
    case WM_NCDESTROY:
        CtlFree<R>(wnd);
        return true;
    default:
        return false;
    }
}

// Asks for the mouse's hover and/or leave notices of the window (TME_HOVER, TME_LEAVE); a
// hover is told as soon as the mouse rests.
inline void TrackMouse(HWND wnd, DWORD flags)
{
    TRACKMOUSEEVENT t{};
    t.cbSize = sizeof t;
    t.dwFlags = flags;
    t.hwndTrack = wnd;
    t.dwHoverTime = 0;
    TrackMouseEvent(&t);
}

template <class R>
HWND CreateCtlWindow(R* rec, DWORD exStyle, const char* cls, const char* text, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE inst)
{
    CtlCreate<R> c{rec, false};
    HWND wnd = CreateWindowExA(exStyle, cls, text, style, x, y, width, height, parent, menu, inst, &c);
    if (!c.taken) delete rec;
    return wnd;
}
