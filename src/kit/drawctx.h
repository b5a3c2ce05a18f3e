// The drawing context of a self-drawn window or pane, and the window-system handle types
// that the kit's records hold.
//
// The handle types are the ones <windows.h> declares (HWND is `HWND__*` and so on), declared
// here without it, so that portable records can hold them and the Windows code uses them
// as HWND, HDC, HINSTANCE and HFONT without casts. Portable code treats them as opaque.
#pragma once

#include <cstdint>

struct HWND__;
struct HDC__;
struct HINSTANCE__;
struct HFONT__;

using KitWnd = HWND__*;
using KitDC = HDC__*;
using KitInstance = HINSTANCE__*;
using KitFont = HFONT__*;

// A device context with the palette indexes last set as its text and background colours;
// a colour is set on the context only when the index asked for differs. 0x63 (no index)
// means "not set yet".
struct DrawCtx {
    KitDC hdc;
    uint8_t TextIdx;
    uint8_t BkIdx;
};

constexpr uint8_t kDrawCtxUnset = 0x63;
