// Helpers of the window tests: the canvas to draw on and read back, a data folder whose ini
// folder holds the fonts and palette file the build made, and mouse and key input that waits
// until it is taken.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/files.h"
#include "support/ui/canvas.h"
#include "support/ui/testwnd.h"
#include "support/ui/wait.h"

// The folder where the build put the fonts and karv.pal for a data folder's ini folder.
inline std::string BuiltIniDir()
{
    const char* bin = std::getenv("KARV_BINARY_DIR");
    return std::string(bin ? bin : ".") + "/ini/";
}

inline std::string BuiltGlyphDump()
{
    const char* bin = std::getenv("KARV_BINARY_DIR");
    return std::string(bin ? bin : ".") + "/fonts/glyphs.txt";
}

// Copies the built ini files into dataDir's ini folder, leaving out the names given.
inline void CopyBuiltIni(const std::string& dataDir, const std::vector<std::string>& leaveOut = {})
{
    ASSERT_TRUE(CreateFolder(dataDir + "ini"));
    const std::vector<std::string> names = ListFolder(BuiltIniDir());
    ASSERT_FALSE(names.empty()) << "nothing in " << BuiltIniDir();
    for (const std::string& n : names) {
        bool skip = false;
        for (const std::string& l : leaveOut) skip = skip || l == n;
        if (!skip) {
            ASSERT_TRUE(CopyFileTo(BuiltIniDir() + n, dataDir + "ini\\" + n)) << n;
        }
    }
}

// ---- input -----------------------------------------------------------------------------------

// A window's text (up to 599 characters).
inline std::string WindowText(HWND h)
{
    char t[600] = {};
    GetWindowTextA(h, t, sizeof t);
    return t;
}

inline POINT ScreenOf(HWND w, int x, int y)
{
    POINT p{x, y};
    ClientToScreen(w, &p);
    return p;
}

// The mouse to exactly that point, once the window under it has heard of the move.
inline void MouseTo(POINT p)
{
    SetCursorPos(p.x, p.y);
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = MOUSEEVENTF_MOVE;   // a move of nothing from there
    SendInputAndWait({in});
    WaitUntil([&] {
        POINT c;
        GetCursorPos(&c);
        return c.x == p.x && c.y == p.y && HIWORD(GetQueueStatus(QS_MOUSEMOVE)) == 0;
    });
}

// The left button down or up where the mouse is.
inline void Button(bool down)
{
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    SendInputAndWait({in});
}

inline void Click(POINT p)
{
    MouseTo(p);
    Button(true);
    Button(false);
}

inline void Key(WORD vk)
{
    SendKey(vk, false);
    SendKey(vk, true);
}

// The window's pixels as they are on the screen.
inline void LaesBack(HWND w, Canvas* c)
{
    HDC dc = GetDC(w);
    c->CopyFrom(dc, 0, 0);
    ReleaseDC(w, dc);
}

// A class of the test program; the class of an earlier test of the program is kept.
inline bool RegisterControl(const char* name, WNDPROC proc, UINT style)
{
    return RegisterTestClass(name, proc, style) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}
