// Proves the display path: a real top-level window is created, painted and read back.
#include <windows.h>

#include <gtest/gtest.h>

namespace {
LRESULT CALLBACK RedWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        // BeginPaint also marks the area as painted; without it Windows would keep sending
        // WM_PAINT.
        HDC dc = BeginPaint(hwnd, &ps);
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        RECT rc;
        GetClientRect(hwnd, &rc);
        FillRect(dc, &rc, red);
        // The brush belongs to this function and would leak a GDI handle at every repaint if it
        // were kept.
        DeleteObject(red);
        EndPaint(hwnd, &ps);
        return 0;
    }
    if (msg == WM_USER + 7) return static_cast<LRESULT>(wp + lp);
    return DefWindowProcA(hwnd, msg, wp, lp);
}
}  // namespace

TEST(Window, OpensPaintsAndAnswersMessages)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = RedWndProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KarvProbeWndClass";
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    ASSERT_NE(RegisterClassA(&wc), 0);
    HWND hwnd = CreateWindowExA(0, "KarvProbeWndClass", "Prøve", WS_OVERLAPPEDWINDOW, 10, 10, 240, 160,
                                nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(hwnd, nullptr);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    // Sends WM_PAINT straight to RedWndProc, so the window is painted before GetPixel reads it
    // although the test runs no message loop.
    UpdateWindow(hwnd);
    EXPECT_TRUE(IsWindowVisible(hwnd));
    EXPECT_EQ(FindWindowA("KarvProbeWndClass", nullptr), hwnd);

    char title[32] = {};
    GetWindowTextA(hwnd, title, sizeof title);
    EXPECT_STREQ(title, "Prøve");
    // The window belongs to this thread, so SendMessageA calls RedWndProc directly and returns its
    // wp + lp, 40 + 2.
    EXPECT_EQ(SendMessageA(hwnd, WM_USER + 7, 40, 2), 42);

    RECT rc;
    GetClientRect(hwnd, &rc);
    EXPECT_GT(rc.right, 100);
    HDC dc = GetDC(hwnd);
    COLORREF c = GetPixel(dc, rc.right / 2, rc.bottom / 2);
    ReleaseDC(hwnd, dc);
    EXPECT_EQ(c, RGB(255, 0, 0));

    // The window has to go before its class, as UnregisterClassA fails while a window of the class
    // exists.
    DestroyWindow(hwnd);
    EXPECT_FALSE(IsWindow(hwnd));
    UnregisterClassA("KarvProbeWndClass", wc.hInstance);
}

#include "support/ui/screenshot.h"

TEST(Window, ScreenshotIsAPng)
{
    const unsigned char px[2 * 2 * 4] = {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0};
    std::string png = EncodePng(px, 2, 2);
    ASSERT_GT(png.size(), 40u);
    // A PNG signature starts with the byte 0x89, so the letters begin at offset 1.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_NE(GemScreenPng("platform_screen"), "");
}
