// Marking a new block in the real program on the demo school: in a one-activity dot schedule a
// double click marks the cursor cell and a drag over the cells marks the cells it passes, in
// lesson and time mode (pictures of both); an all-objects window refuses with its text. The
// window's mark-up grid is read from the program's memory at the address it answers.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/messages.h"
#include "resources/karv_res.h"
#include "support/ui/karvprocess.h"
#include "support/ui/screenshot.h"

namespace {

constexpr size_t kUgeBytes = 7 * 577;

struct Fund {
    DWORD pid;
    int id;
    HWND found;
};

BOOL CALLBACK FindChild(HWND h, LPARAM lp)
{
    auto* f = reinterpret_cast<Fund*>(lp);
    char cls[64] = {};
    GetClassNameA(h, cls, sizeof cls);
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    if (pid == f->pid && lstrcmpA(cls, "SkemaWndClass") == 0 && GetDlgCtrlID(h) == f->id && IsWindowVisible(h)) {
        f->found = h;
        return FALSE;
    }
    return TRUE;
}

HWND VentVindue(HWND main, int id)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(main, &pid);
    return Karv::WaitFor(
        [&] {
            Fund f{pid, id, nullptr};
            EnumChildWindows(main, FindChild, reinterpret_cast<LPARAM>(&f));
            return f.found;
        },
        20000);
}

LRESULT Spoerg(HWND w, UINT msg, WPARAM wp = 0, LPARAM lp = 0)
{
    DWORD_PTR r = 0;
    SendMessageTimeoutA(w, msg, wp, lp, SMTO_NORMAL, 20000, &r);
    return LRESULT(r);
}

// The largest flat pane of a schedule window: its cells.
HWND Celler(HWND w)
{
    HWND best = nullptr;
    long areal = 0;
    for (HWND c = GetWindow(w, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        char cls[64] = {};
        GetClassNameA(c, cls, sizeof cls);
        RECT r;
        GetClientRect(c, &r);
        if (lstrcmpA(cls, "DummyWndClass") == 0 && long(r.right) * r.bottom > areal) {
            areal = long(r.right) * r.bottom;
            best = c;
        }
    }
    return best;
}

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
    MakeDemo();
    CopyInstallationFiles(data);
    Karv k;
    ASSERT_TRUE(k.Start(Args()));
    HWND main = k.WaitMain();
    ASSERT_TRUE(main);
    ASSERT_TRUE(k.WaitLoaded(main));
    ShowWindow(main, SW_MAXIMIZE);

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
    ASSERT_TRUE(Karv::WaitFor([&] { return IsWindow(b.hwnd) ? nullptr : main; }, 20000));
    EXPECT_EQ(Markerede(alle), 0);
    PostMessageA(alle, UM_SWT_SELECT, 0, 8192);
    ASSERT_TRUE(Karv::WaitFor([&] { return IsWindow(alle) ? nullptr : main; }, 20000));

    // The one-activity dot schedule: weeks down, lessons across.
    PostMessageA(main, WM_COMMAND, WPARAM(IDM_AKTI_PRIK_EN), 0);
    HWND en = VentVindue(main, IDM_AKTI_PRIK_EN);
    ASSERT_TRUE(en);
    SetWindowPos(en, HWND_TOP, 0, 0, 900, 420, SWP_SHOWWINDOW);
    HWND celler = Celler(en);
    ASSERT_TRUE(celler);
    ASSERT_TRUE(Karv::WaitPainted(en));
    EXPECT_EQ(Markerede(en), 0);

    // Lesson mode: a double click on the first cell of a row of a week without events marks it,
    // and a drag along another row marks the cells it passes (cells an event or a holiday
    // holds are refused, so that count is a bound).
    RECT r;
    GetClientRect(celler, &r);
    DobbeltKlik(celler, 3, 170);
    const int efterKlik = Markerede(en);
    EXPECT_EQ(efterKlik, 1);
    Traek(celler, 3, r.right / 3, 50);
    EXPECT_GT(Markerede(en), efterKlik + 1) << "the drag marked a run of cells";
    ASSERT_TRUE(Karv::WaitPainted(en));
    SaveWindowPng(en, "opmaerk_lektion");

    // Time mode: five-minute cells; a drag along a row marks a run of them.
    Spoerg(en, UM_SET_TIDSMODE, 'T', 1);
    ASSERT_EQ(Spoerg(en, UM_GET_TIDSMODE), 'T');
    GetClientRect(celler, &r);
    const int foerT = Markerede(en);
    Traek(celler, r.right / 4, r.right / 2, 20);
    EXPECT_GT(Markerede(en), foerT + 1);
    ASSERT_TRUE(Karv::WaitPainted(en));
    SaveWindowPng(en, "opmaerk_tid");

    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(k.WaitExit(), 0);
}

}  // namespace
