// "Opdater data" before the plan reports: nothing is shown while the lock is free; while a
// worker holds it the dialog shows its text until the worker lets go, and no lock is kept.
// The dialog's template is read from the built program.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "planning/ui/planventdlg.h"
#include "resources/karv_res.h"
#include "support/ui/karvprocess.h"
#include "support/ui/screenshot.h"
#include "support/ui/wait.h"

namespace {

// A window's text read without a message to its thread (which is busy waiting).
std::string Tekst(HWND h)
{
    wchar_t w[256] = {};
    const int n = InternalGetWindowText(h, w, 256);
    char a[512] = {};
    WideCharToMultiByte(1252, 0, w, n, a, sizeof a - 1, nullptr, nullptr);
    return a;
}

// Whether the screen shows, inside the rectangle, dark pixels (text) or coloured ones (the
// bar's fill).
bool Viser(const RECT& r, bool farvet)
{
    const int b = r.right - r.left, h = r.bottom - r.top;
    if (b <= 0 || h <= 0) return false;
    HDC skaerm = GetDC(nullptr);
    HDC mdc = CreateCompatibleDC(skaerm);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = b;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(mdc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ gl = SelectObject(mdc, bmp);
    BitBlt(mdc, 0, 0, b, h, skaerm, r.left, r.top, SRCCOPY);
    bool moerk = false;
    const auto* px = static_cast<const uint8_t*>(bits);
    for (int i = 0; bits && i < b * h && !moerk; ++i) {
        const int bl = px[4 * i], g = px[4 * i + 1], rd = px[4 * i + 2];
        moerk = farvet ? std::max({bl, g, rd}) - std::min({bl, g, rd}) > 0x30 : bl < 0x40 && g < 0x40 && rd < 0x40;
    }
    SelectObject(mdc, gl);
    DeleteObject(bmp);
    DeleteDC(mdc);
    ReleaseDC(nullptr, skaerm);
    return moerk;
}

TEST(PlanUpdateWait, ShownOnlyWhileAWorkerHoldsTheLock)
{
    HMODULE res = LoadLibraryExA(KarvExe().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_TRUE(res) << KarvExe();
    RecursiveMutex m;
    EXPECT_FALSE(WaitPlanUpdateDialog(m, res)) << "a free lock needs no dialog";

    std::atomic<bool> holdt{false};
    HWND dlg = nullptr;
    std::string tekst;
    std::thread worker([&] {
        m.Lock();
        holdt = true;
        WaitUntil([&] { return (dlg = FindWindowA("#32770", "Opdater data")) != nullptr && IsWindowVisible(dlg); },
               60000);
        if (dlg) {
            HWND t = GetDlgItem(dlg, IDC_VENT_TEKST);
            RECT tr{}, br{};
            GetWindowRect(t, &tr);
            GetWindowRect(GetDlgItem(dlg, IDC_FREMDRIFT_BAR), &br);
            WaitUntil([&] { return !(tekst = Tekst(t)).empty() && Viser(tr, false) && Viser(br, true); }, 30000);
            RECT r;
            GetWindowRect(dlg, &r);
            GemScreenAreaPng(r, "opdater_data_dialog");
        }
        m.Unlock();
    });
    ASSERT_TRUE(WaitUntil([&] { return holdt.load(); }, 10000));
    const bool vist = WaitPlanUpdateDialog(m, res);
    worker.join();
    EXPECT_TRUE(vist);
    ASSERT_TRUE(dlg) << "no \"Opdater data\" dialog while the lock was held";
    EXPECT_EQ(tekst, "OPDATER PLAN DATA\n ET \xd8JEBLIK");
    EXPECT_FALSE(IsWindow(dlg)) << "the dialog stays after the lock was let go";
    ASSERT_TRUE(m.TryLock()) << "the lock is kept";
    m.Unlock();
    FreeLibrary(res);
}

}  // namespace
