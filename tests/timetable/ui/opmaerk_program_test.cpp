// Marking a new block in the real program on the demo school: in a one-activity dot schedule
// Shift+arrows mark a run from the cursor, Esc removes it, Space and a double click mark the
// cursor cell, and a drag over the cells marks the cells it passes, in lesson and time mode
// (pictures of both); an all-objects window refuses with its text. The window's mark-up grid is read from the program's memory at the address it answers.
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/messages.h"
#include "resources/karv_res.h"
#include "support/ui/karvprocess.h"
#include "support/ui/screenshot.h"
#include "support/ui/skemavinduer.h"

namespace {

constexpr size_t kUgeBytes = 7 * 577;

// The marked cells of the window's mark-up grid (0 when it has none).
int Markerede(HWND w)
{
    const auto adresse = uintptr_t(Spoerg(w, UM_GET_BLOKTAB));
    const auto uger = size_t(Spoerg(w, UM_GET_UGEANTAL));
    if (!adresse) return 0;
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    HANDLE p = OpenProcess(PROCESS_VM_READ, FALSE, pid);
    if (!p) return -1;
    std::vector<unsigned char> grid((uger + 1) * kUgeBytes);
    SIZE_T laest = 0;
    const bool ok = ReadProcessMemory(p, reinterpret_cast<LPCVOID>(adresse), grid.data(), grid.size(), &laest);
    CloseHandle(p);
    if (!ok) return -1;
    int n = 0;
    for (unsigned char c : grid) n += (c & 0x08) ? 1 : 0;
    return n;
}

// A double click at a point of the cells pane.
void DobbeltKlik(HWND celler, int x, int y)
{
    Spoerg(celler, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    Spoerg(celler, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    Spoerg(celler, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x, y));
    Spoerg(celler, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

// A drag with the left button from x0 to x1 along row y, a move every few pixels.
void Traek(HWND celler, int x0, int x1, int y)
{
    Spoerg(celler, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x0, y));
    for (int x = x0; x <= x1; x += 3) Spoerg(celler, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
    Spoerg(celler, WM_LBUTTONUP, 0, MAKELPARAM(x1, y));
}

class OpmaerkProgramTest : public ProgramTest {};

TEST_F(OpmaerkProgramTest, DoubleClicksAndDragsMarkABlockInAOneActivityWindow)
{
    MakeInstalledDemo();
    Karv k;
    HWND main = Open(k, "", true);
    ASSERT_TRUE(main);

    // An all-objects window in view state marks no new block.
    PostMessageA(main, WM_COMMAND, WPARAM(IDM_AKTI_PRIK_UGE), 0);
    HWND alle = VentVindue(main, IDM_AKTI_PRIK_UGE);
    ASSERT_TRUE(alle);
    HWND alleCeller = Celler(alle);
    ASSERT_TRUE(alleCeller);
    PostMessageA(alleCeller, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageA(alleCeller, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    PostMessageA(alleCeller, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
    const Box b = k.WaitBox(30000, "Opmærkning");
    ASSERT_TRUE(b.hwnd);
    EXPECT_EQ(b.text, "Der kan kun mærkes op til en ny blok, når skemaet viser 1 aktivitet i mange uger.\n"
                      "Alternativ, start skemaregistreringen ved at trykke <Enter>");
    Karv::Answer(b, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(b.hwnd); }, 20000));
    EXPECT_EQ(Markerede(alle), 0);
    PostMessageA(alle, UM_SWT_SELECT, 0, 8192);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(alle); }, 20000));

    // The one-activity dot schedule: weeks down, lessons across.
    PostMessageA(main, WM_COMMAND, WPARAM(IDM_AKTI_PRIK_EN), 0);
    HWND en = VentVindue(main, IDM_AKTI_PRIK_EN);
    ASSERT_TRUE(en);
    SetWindowPos(en, HWND_TOP, 0, 0, 900, 420, SWP_SHOWWINDOW);
    HWND celler = Celler(en);
    ASSERT_TRUE(celler);
    ASSERT_TRUE(Karv::WaitPainted(en));
    EXPECT_EQ(Markerede(en), 0);

    // Lesson mode, the keys: a click on the first cell of the row dragged below; with Shift held
    // Right twice marks that cell and the next two and Left takes the last back; after Shift is
    // let go Esc removes the stroke and Space marks the cursor's cell (the second).
    Spoerg(en, UM_ACTIVATE, 1, 0);
    ASSERT_TRUE(ToForeground(main)) << KeyTarget(main);
    Spoerg(celler, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 50));
    Spoerg(celler, WM_LBUTTONUP, 0, MAKELPARAM(3, 50));
    struct Trin {
        const char* navn;
        std::vector<std::pair<WORD, bool>> taster;   // key, let go
        int markerede;
    };
    const Trin trin[] = {
        {"Shift+Right", {{VK_SHIFT, false}, {VK_RIGHT, false}, {VK_RIGHT, true}}, 2},
        {"Shift+Right again", {{VK_RIGHT, false}, {VK_RIGHT, true}}, 3},
        {"Shift+Left", {{VK_LEFT, false}, {VK_LEFT, true}}, 2},
        {"Shift let go, Esc", {{VK_SHIFT, true}, {VK_ESCAPE, false}, {VK_ESCAPE, true}}, 0},
        {"Space", {{VK_SPACE, false}, {VK_SPACE, true}}, 1},
    };
    for (const Trin& t : trin) {
        SCOPED_TRACE(t.navn);
        std::vector<INPUT> in;
        for (const auto& [vk, op] : t.taster) {
            INPUT i{};
            i.type = INPUT_KEYBOARD;
            i.ki.wVk = vk;
            i.ki.dwFlags = (op ? KEYEVENTF_KEYUP : 0) | (vk == VK_LEFT || vk == VK_RIGHT ? KEYEVENTF_EXTENDEDKEY : 0);
            in.push_back(i);
        }
        SendInput(UINT(in.size()), in.data(), sizeof(INPUT));
        EXPECT_TRUE(WaitUntil([&] { return Markerede(en) == t.markerede; }, 15000))
            << Markerede(en) << " marked, " << k.WaitBox(0).text;
    }

    // A double click on the first cell marks it, and a drag along another row marks the cells
    // it passes (cells an event or a holiday holds are refused, so that count is a bound).
    RECT r;
    GetClientRect(celler, &r);
    const int foerKlik = Markerede(en);
    DobbeltKlik(celler, 3, 170);
    const int efterKlik = Markerede(en);
    EXPECT_EQ(efterKlik, foerKlik + 1);
    Traek(celler, 3, r.right / 3, 50);
    EXPECT_GT(Markerede(en), efterKlik + 1) << "the drag marked a run of cells";
    ASSERT_TRUE(Karv::WaitPainted(en));
    GemWindowPng(en, "opmaerk_lektion");

    // Time mode: five-minute cells; a drag along a row marks a run of them.
    Spoerg(en, UM_SET_TIDSMODE, 'T', 1);
    ASSERT_EQ(Spoerg(en, UM_GET_TIDSMODE), 'T');
    GetClientRect(celler, &r);
    const int foerT = Markerede(en);
    Traek(celler, r.right / 4, r.right / 2, 20);
    EXPECT_GT(Markerede(en), foerT + 1);
    ASSERT_TRUE(Karv::WaitPainted(en));
    GemWindowPng(en, "opmaerk_tid");

    EXPECT_EQ(Close(k, main), 0);
}

}  // namespace
