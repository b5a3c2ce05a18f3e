// The kit's flat control, number editor, own edit boxes and title strip as real windows in a
// test owner that writes down what it is told; the re-send date and the four in-place editors
// driven from a second thread while they run modally, with screenshots of the editors over
// the cells of a work window (build/<preset>/screenshots/kit_inplace_*.png).
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kit/karvtb.h"
#include "kit/services.h"
#include "kit/ui/ctlrec.h"
#include "kit/ui/dummywnd.h"
#include "kit/ui/fonts.h"
#include "kit/ui/editbox.h"
#include "kit/ui/editdlg.h"
#include "kit/ui/karvtb.h"
#include "kit/ui/kit_ui_util.h"
#include "kit/ui/nybutton.h"
#include "kit/ui/tooltip.h"
#include "kit/ui/workwnd.h"
#include "kit/palette.h"
#include "kit/ui/glyphs.h"
#include "kit/ui/paint.h"
#include "kit/wndlist.h"
#include "platform/frontend.h"
#include "platform/messages.h"
#include "platform/statescope.h"
#include "resources/karv_res.h"
#include "store/period.h"
#include "store/rules_fixture.h"
#include "support/ui/screenshot.h"
#include "support/ui/testwnd.h"
#include "support/ui/modal.h"
#include "support/ui/wait.h"

namespace {

// The handle of the running test program itself, which is what GetModuleHandleA gives for null.
// The owner and the kit's controls are created with this one handle.
HINSTANCE Inst() { return GetModuleHandleA(nullptr); }

// ---- the owner and what it is told -----------------------------------------------------------

struct Told {
    // One message as a window procedure here received it. wp and lp are kept raw, so a pointer in
    // lp may be stale by the time a test reads the record; what must survive is copied into text.
    UINT msg;
    WPARAM wp;
    LPARAM lp;
    std::string text;   // the text of an edit box's end
};
// Grows in the order the messages arrive and is emptied by SetUp. A test that compares whole
// sequences clears it again just before the step it looks at.
std::vector<Told> gTold;
// When set, OwnerProc destroys the window that has the capture while it handles UM_EDIT_DONE.
// UM_EDIT_CANCEL is left alone even then.
bool gDestroyBoxOnDone = false;
HWND gActive = nullptr;   // the work window the owner, as their host, let become active last

// Decides which messages OwnerProc writes down and answers with 0 instead of handling them
// further. 1080 and 1081 are the numbers the flat control's test picks as its own click and double
// click messages; another test that chooses its own numbers must add them here or they go
// unrecorded.
bool Kept(UINT msg)
{
    switch (msg) {
    case UM_CHILD_CLICK: case UM_CHILD_DBLCLK: case UM_CHILD_PAINT: case UM_CHILD_MOUSEMOVE:
    case UM_CHILD_MOUSELEAVE: case UM_CHILD_HOVER: case UM_CHILD_CAPTURE: case WM_LBUTTONUP: case WM_RBUTTONDOWN:
    case UM_EDIT_DONE: case UM_EDIT_CANCEL: case 1080: case 1081:
        return true;
    default:
        return false;
    }
}

// Plays the host of the controls and of the work windows. Recorded messages are dealt with first
// and never reach the switch below, so a message that needs a real answer must stay out of Kept.
LRESULT CALLBACK OwnerProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    if (Kept(msg)) {
        Told t{msg, wp, lp, ""};
        // For the two end messages lp points to the box's text. It is copied at once because the
        // box is gone when the test reads the record.
        if (msg == UM_EDIT_DONE || msg == UM_EDIT_CANCEL) t.text = reinterpret_cast<const char*>(lp);
        gTold.push_back(t);
        // An owner may close the box itself while it reads the end.
        if (msg == UM_EDIT_DONE && gDestroyBoxOnDone) DestroyWindow(GetCapture());
        return 0;
    }
    switch (msg) {
    // A number that stands out, so the flat control's test can tell that the owner's own answer
    // came back through the control and not a plain 0.
    case WM_VSCROLL: return 77;
    case UM_CAN_ACTIVATE: return 1;
    case UM_WND_ACTIVATED: {
        HWND w = reinterpret_cast<HWND>(lp);
        // Makes sure that at most one work window stays active: the one remembered from before is
        // told to deactivate when another takes over. IsWindow guards against a remembered window
        // that has been destroyed since, and the comparison keeps a window from being deactivated
        // by its own second notice.
        if (gActive && gActive != w && IsWindow(gActive)) SendMessageA(gActive, UM_DEACTIVATE, 0, 0);
        gActive = w;
        return 0;
    }
    // Recorded here and not through Kept. The title strip's test finds the F3 that a group choice
    // sends to the main window this way.
    case WM_KEYDOWN:
        gTold.push_back({msg, wp, lp, ""});
        return 0;
    case WM_ERASEBKGND: {
        RECT r;
        GetClientRect(h, &r);
        // Filled with the dialog face colour, and 1 returned so that Windows does not erase again.
        FillRect(HDC(wp), &r, GetSysColorBrush(COLOR_3DFACE));
        return 1;
    }
    default: return DefWindowProcA(h, msg, wp, lp);
    }
}

// What the edit boxes told (their ends), leaving out the owner's own mouse messages.
std::vector<Told> Ends()
{
    std::vector<Told> v;
    for (const Told& t : gTold)
        if (t.msg == UM_EDIT_DONE || t.msg == UM_EDIT_CANCEL) v.push_back(t);
    return v;
}

// Just the message numbers in order of arrival, so that a test can compare a whole sequence in one
// expectation.
std::vector<UINT> ToldMessages()
{
    std::vector<UINT> v;
    for (const Told& t : gTold) v.push_back(t.msg);
    return v;
}

// ---- a front end whose main window is the owner and whose boxes are written down --------------

HWND gOwner = nullptr;
std::vector<std::string> gBoxes;   // "caption|text"
// Atomic because the driving thread polls it in WaitBoxCount while the dialog's thread raises it
// in FeAsk. The driving thread reads this count and leaves gBoxes to the test's own thread.
std::atomic<int> gBoxCount{0};

// Writes the box down and answers Ok at once, so nothing opens on the screen and the dialog that
// complained goes straight on. The text is stored before the count is raised; whoever sees the new
// count can rely on the entry being there.
UiAnswer FeAsk(const char* c, const char* t, UiButtons, UiIcon)
{
    gBoxes.push_back(std::string(c) + "|" + t);
    ++gBoxCount;
    return UiAnswer::Ok;
}
// A null window gives 0 without any send, which matters because FeWindow returns null for the
// targets it does not know.
intptr_t FeSend(UiWnd w, unsigned m, uintptr_t wp, intptr_t lp) { return w ? SendMessageA(HWND(w), m, wp, lp) : 0; }
bool FePost(UiWnd w, unsigned m, uintptr_t wp, intptr_t lp) { return PostMessageA(HWND(w), m, wp, lp); }
// Both the main window and the desktop are the test owner, so what the kit sends to either ends in
// OwnerProc.
UiWnd FeWindow(UiTarget t) { return t == UiTarget::Main || t == UiTarget::Desktop ? UiWnd(gOwner) : nullptr; }
void FeText(const char*) {}
void FeProgress(int) {}
void FeVoid() {}
// Filled by position, so the order must follow the members of FrontEnd. The last two entries share
// the function that does nothing.
const FrontEnd kFrontEnd = {FeAsk, FeSend, FePost, FeWindow, FeText, FeProgress, FeVoid, FeVoid};

// ---- fake selectors of the title strip -------------------------------------------------------

std::vector<Told> gSelectors;   // what the fake group ('G') and bell ('R') selectors were told

// Records what the strip forwards, which are messages from WM_USER up; the ordinary window
// messages go to the default procedure. The control id is the letter 'G' or 'R' and is stored as
// the text, so one list shows which selector heard what.
LRESULT CALLBACK SelectorProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg >= WM_USER) {
        gSelectors.push_back({msg, wp, lp, std::string(1, char(GetWindowLongPtrA(h, GWLP_ID)))});
        // The 5 stands for the chosen group; the strip's test expects to get the same number back
        // when it asks the strip.
        return msg == UM_GROUP_GET ? 5 : 0;
    }
    return DefWindowProcA(h, msg, wp, lp);
}

// Takes the place the strip hands it. The id 'G' is what SelectorProc and the test use to tell the
// two selectors apart, as both have the same window class.
HWND FakeGroup(HINSTANCE inst, HWND parent, int x, int y, int w, int h, char, int)
{
    return CreateWindowExA(0, "KitFakeSelector", "", WS_CHILD, x, y, w, h, parent, HMENU(INT_PTR('G')), inst, nullptr);
}
// The arguments come in another order than for the group selector: the width stands before x, and
// no y or height is given, so 3 and 18 are set here.
HWND FakeRing(char, int w, int x, HINSTANCE inst, HWND parent, int)
{
    return CreateWindowExA(0, "KitFakeSelector", "", WS_CHILD, x, 3, w, 18, parent, HMENU(INT_PTR('R')), inst, nullptr);
}
// This width and the one below must agree with the 60 and 40 that the strip's test puts into its
// own layout calculation.
int GroupWidth(char) { return 60; }
int RingWidth(char) { return 40; }
// Handed to the kit through RestoredCount. A value above 0 plays a restored screen layout, which
// keeps a group choice from arranging the windows.
int gRestored = 0;
int RestoredCount() { return gRestored; }

// A child's rectangle in the client coordinates of its parent, the same coordinates the strip's
// layout uses. Mapping two points at once moves both corners of the rectangle.
RECT ChildRect(HWND child)
{
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Keys sent to a window with Shift and Ctrl as given in the thread's keyboard state.
void KeyTo(HWND w, WPARAM vk, bool shift = false, bool ctrl = false)
{
    // The high bit, 0x80, marks a key as held down. The state belongs to the calling thread, so
    // this works for windows of the test's own thread. As the key is sent and not taken from a
    // message loop, no WM_CHAR follows; typed letters have to be sent as WM_CHAR separately.
    BYTE st[256] = {};
    if (shift) st[VK_SHIFT] = 0x80;
    if (ctrl) st[VK_CONTROL] = 0x80;
    SetKeyboardState(st);
    SendMessageA(w, WM_KEYDOWN, vk, 0);
    // Cleared again so that a held Shift or Ctrl does not leak into the next key.
    BYTE none[256] = {};
    SetKeyboardState(none);
}

// Puts plain text on the clipboard. It returns nothing because ASSERT_TRUE leaves the function
// with a bare return; a failure is recorded, but the calling test runs on.
void SetClipboardText(HWND owner, const char* text)
{
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    // Clipboard memory must be movable, and CF_TEXT needs the terminating zero, hence the extra
    // byte.
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, std::strlen(text) + 1);
    std::memcpy(GlobalLock(mem), text, std::strlen(text) + 1);
    GlobalUnlock(mem);
    // From here the system owns the memory, so it is not freed here.
    SetClipboardData(CF_TEXT, mem);
    CloseClipboard();
}

// Gives an empty string both when the clipboard cannot be opened and when it holds no text. The
// text is copied before the memory is unlocked, since the clipboard still owns it.
std::string ClipboardText(HWND owner)
{
    std::string s;
    if (!OpenClipboard(owner)) return s;
    if (HANDLE mem = GetClipboardData(CF_TEXT)) {
        s = static_cast<const char*>(GlobalLock(mem));
        GlobalUnlock(mem);
    }
    CloseClipboard();
    return s;
}

// Posted and not sent, so the driving thread returns at once while the dialog takes the command in
// its own message loop. That is why a driver that presses twice has to wait for the effect of the
// first press in between.
void Press(HWND dlg, int id) { PostMessageA(dlg, WM_COMMAND, WPARAM(id), 0); }

// Waits (on the driving thread) until a dialog has written down another box.
bool WaitBoxCount(int n)
{
    // n is the total since SetUp, not the number of new boxes: a second refusal in the same test
    // would be waited for with 2.
    return WaitUntil([&] { return gBoxCount >= n; }, 10000);
}

// A left click at a screen point from the driving thread (the dialog's thread takes it).
void RawClick(POINT p)
{
    // The input events carry no position and act where the cursor is, so the cursor is moved
    // first. Press and release go in one SendInput call, so that no other input can come between
    // them.
    SetCursorPos(p.x, p.y);
    INPUT in[2]{};
    in[0].type = in[1].type = INPUT_MOUSE;
    in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, in, sizeof(INPUT));
}

// Window classes, the owner and the tooltip are made once for the whole suite, while the
// recordings, the front end and the children of the owner are fresh for each test. The tests use
// the real cursor, focus, capture and clipboard, so they cannot run side by side on one desktop.
class KitEditors : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const UINT own = CS_OWNDC | CS_DBLCLKS;
        for (const auto& c : {std::make_pair("DummyWndClass", &DummyWndProc),
                              std::make_pair("EditIntWndClass", &EditIntWndProc),
                              std::make_pair("EditboxWndClass", &EditboxWndProc),
                              std::make_pair("EditboxIntWndClass", &EditboxIntWndProc),
                              std::make_pair("KarvTBWndClass", &KarvTBWndProc),
                              std::make_pair("TooltipWndClass", &TooltipWndProc)})
            ASSERT_TRUE(RegisterControl(c.first, c.second, own)) << c.first;
        // Registered without CS_DBLCLKS, so a quick second click on such a button arrives as a new
        // press and not as a double click.
        ASSERT_TRUE(RegisterControl("NyButtonWndClass", NyButtonWndProc, CS_OWNDC));
        ASSERT_TRUE(RegisterControl("KitEdOwner", OwnerProc, CS_DBLCLKS));
        ASSERT_TRUE(RegisterControl("KitFakeSelector", SelectorProc, 0));
        gOwner = CreateWindowExA(0, "KitEdOwner", "Redigering", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 30, 30, 760,
                                 520, nullptr, nullptr, Inst(), nullptr);
        ASSERT_NE(gOwner, nullptr);
        ShowWindow(gOwner, SW_SHOW);
        ASSERT_NE(CreateTooltip(gOwner, Inst()), nullptr);
    }
    static void TearDownTestSuite()
    {
        // The tooltip goes while the window it was created for still exists.
        DestroyTooltip();
        DestroyWindow(gOwner);
        gOwner = nullptr;
    }
    void SetUp() override
    {
        // The front end in force before is kept here and put back at the very end of TearDown.
        previous_ = SetFrontEnd(&kFrontEnd);
        SetPaletteFixedEntries(SystemPaletteColors());
        ASSERT_TRUE(ReadPaletteFile(BuiltIniDir() + "karv.pal"));
        LoadGlyphBitmaps();
        // These are globals and would otherwise carry one test's messages, boxes and switches into
        // the next.
        gTold.clear();
        gBoxes.clear();
        gBoxCount = 0;
        gSelectors.clear();
        gActive = nullptr;
        gDestroyBoxOnDone = false;
        gRestored = 0;
        SetForegroundWindow(gOwner);
        // Real clicks and capture need the owner in the foreground. Waiting for it here makes a
        // test stop at once with a clear cause instead of failing later on a click that went
        // elsewhere.
        ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == gOwner; }));
        // The resting place of the mouse, away from the controls under test. The tests move it
        // back to the same point when they want to leave a control.
        MouseTo(ScreenOf(gOwner, 740, 500));
    }
    void TearDown() override
    {
        // The order counts: capture and tip are let go first, the work windows are closed by the
        // kit, and what is left under the owner is destroyed. The queue is emptied while the
        // test's front end is still in force, so late messages do not meet the previous one.
        ReleaseCapture();
        HideTooltip();
        CloseAllWnd();
        while (HWND child = GetWindow(gOwner, GW_CHILD)) DestroyWindow(child);
        PumpMessages();
        SetFrontEnd(previous_);
    }
    const FrontEnd* previous_ = nullptr;
};

TEST_F(KitEditors, TheFlatControlTellsItsOwnerEverything)
{
    HWND d = CreateDummyButton(0, nullptr, gOwner, 10, 10, 100, 20, 0, 0);
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(IsWindowVisible(d));
    ShowWindow(d, SW_SHOW);
    // The position that is sent along, x 5 and y 6, which must come through to the owner
    // unchanged.
    const LPARAM at = MAKELPARAM(5, 6);
    struct Case {
        UINT sent;
        std::vector<UINT> told;
    } cases[] = {
        {WM_MOUSEMOVE, {UM_CHILD_CAPTURE, UM_CHILD_MOUSEMOVE}},
        {WM_LBUTTONDOWN, {UM_CHILD_CAPTURE, UM_CHILD_CLICK}},
        {WM_LBUTTONUP, {WM_LBUTTONUP}},
        {WM_LBUTTONDBLCLK, {UM_CHILD_DBLCLK}},
        {WM_RBUTTONDOWN, {UM_CHILD_CAPTURE, WM_RBUTTONDOWN}},
    };
    // The cases lean on each other and must stay in this order: the press takes the capture that
    // the release after it gives back.
    for (const Case& c : cases) {
        gTold.clear();
        SendMessageA(d, c.sent, MK_SHIFT, at);
        EXPECT_EQ(ToldMessages(), c.told) << c.sent;
        for (const Told& t : gTold) {
            EXPECT_EQ(t.wp, WPARAM(MK_SHIFT)) << c.sent;
            // The capture notice names the control in lp; the others pass on the mouse position.
            // The key state in wp is the same for both kinds.
            EXPECT_EQ(t.lp, t.msg == UM_CHILD_CAPTURE ? LPARAM(d) : at) << c.sent;
        }
        if (c.sent == WM_LBUTTONDOWN) {
            EXPECT_EQ(GetCapture(), d);
        }
        if (c.sent == WM_LBUTTONUP) {
            EXPECT_NE(GetCapture(), d);
        }
    }
    // Scrolling goes to the owner, whose answer comes back; painting is the owner's.
    EXPECT_EQ(SendMessageA(d, WM_VSCROLL, SB_LINEDOWN, 0), 77);
    gTold.clear();
    // RDW_UPDATENOW paints before the call returns, so the owner's notice is already recorded at
    // the next line.
    RedrawWindow(d, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_EQ(ToldMessages(), std::vector<UINT>{UM_CHILD_PAINT});
    EXPECT_EQ(gTold[0].lp, LPARAM(d));

    // Messages of its own choice.
    HWND own = CreateDummyButton(1080, nullptr, gOwner, 10, 40, 100, 20, 1081, 0);
    gTold.clear();
    SendMessageA(own, WM_LBUTTONDOWN, 0, 0);
    SendMessageA(own, WM_LBUTTONDBLCLK, 0, 0);
    // 1080 has taken the place of UM_CHILD_CLICK and 1081 that of UM_CHILD_DBLCLK. The capture
    // notice keeps its standard number and still comes before the click.
    EXPECT_EQ(ToldMessages(), (std::vector<UINT>{UM_CHILD_CAPTURE, 1080, 1081}));
    // Gives back the capture that the press above took.
    SendMessageA(own, WM_LBUTTONUP, 0, 0);
}

TEST_F(KitEditors, TheFlatControlsTooltip)
{
    HWND plain = CreateDummyButton(0, nullptr, gOwner, 10, 10, 100, 20, 0, 0);
    HWND tipped = CreateDummyButton(0, "Fladt felt", gOwner, 10, 60, 100, 20, 0, 0);
    ShowWindow(plain, SW_SHOW);
    ShowWindow(tipped, SW_SHOW);

    // Without a text no hover notices are asked for.
    MouseTo(ScreenOf(plain, 50, 10));
    // TME_QUERY starts no tracking; it fills the structure with what is being tracked at the
    // moment, which is how the absence of a hover request can be seen.
    TRACKMOUSEEVENT q{sizeof q, TME_QUERY, nullptr, 0};
    TrackMouseEvent(&q);
    EXPECT_FALSE(q.hwndTrack == plain && (q.dwFlags & TME_HOVER));

    // With one the rest shows it, leaving hides it; the owner hears both.
    gTold.clear();
    MouseTo(ScreenOf(tipped, 50, 10));
    ASSERT_TRUE(WaitUntil([] { return gTooltipVist && IsWindowVisible(gHwndTooltip); }));
    EXPECT_EQ(WindowText(gHwndTooltip), "Fladt felt");
    MouseTo(ScreenOf(gOwner, 740, 500));
    ASSERT_TRUE(WaitUntil([] { return !gTooltipVist; }));
    // The owner also hears mouse moves, and how many there are varies from run to run. The two
    // notices are therefore searched for and the sequence is not compared as a whole.
    const std::vector<UINT> told = ToldMessages();
    EXPECT_NE(std::find(told.begin(), told.end(), UINT(UM_CHILD_HOVER)), told.end());
    EXPECT_NE(std::find(told.begin(), told.end(), UINT(UM_CHILD_MOUSELEAVE)), told.end());

    // A new text; a tip at once; hidden on request.
    SendMessageA(plain, UM_CHILD_TOOLTIP, 0, LPARAM("Ny tekst"));
    // The same control that asked for no hover notices above now shows a tip after a rest, as it
    // has been given a text.
    MouseTo(ScreenOf(plain, 50, 10));
    ASSERT_TRUE(WaitUntil([] { return gTooltipVist != 0; }));
    EXPECT_EQ(WindowText(gHwndTooltip), "Ny tekst");
    SendMessageA(plain, UM_CHILD_HIDETIP, 0, 0);
    EXPECT_FALSE(gTooltipVist);
    // Checked straight after the send without any waiting, since this message shows the tip
    // without a rest of the mouse.
    SendMessageA(plain, UM_CHILD_SHOWTIP, 0, LPARAM("Straks"));
    EXPECT_TRUE(gTooltipVist);
    EXPECT_EQ(WindowText(gHwndTooltip), "Straks");
}

// The editor holds a whole number of hundredths: 12345 is shown as 123,45. The text has one place
// for the sign, five for the integer part, the comma and two decimals, nine characters in all.
TEST_F(KitEditors, TheNumberEditorTypesLikeACalculator)
{
    HWND e = CreateEditInt(12345, Inst(), gOwner, 3, 20, 20);
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(IsWindowVisible(e));
    RECT r;
    GetClientRect(e, &r);
    // Room for nine characters of 8 pixels, 72, and 22 pixels besides. The wide editor further
    // down has two characters more and is 16 pixels wider.
    EXPECT_EQ(r.right, 94);
    EXPECT_EQ(r.bottom, 11);
    EXPECT_EQ(WindowText(e), "   123,45");
    // A digit is pushed in at the right of the integer part and leaves the decimals alone: 123,45
    // becomes 1236,45, which is 123645 hundredths.
    KeyTo(e, '6');
    EXPECT_EQ(WindowText(e), "  1236,45");
    EXPECT_EQ(SendMessageA(e, UM_EDIT_GETVALUE, 0, 0), 123645);
    KeyTo(e, '7', false, true);   // with Ctrl held a key only repaints
    EXPECT_EQ(WindowText(e), "  1236,45");
    KeyTo(e, VK_NUMPAD7);
    KeyTo(e, '8');                // a sixth integer digit only beeps
    EXPECT_EQ(WindowText(e), " 12367,45");
    KeyTo(e, VK_OEM_COMMA);
    KeyTo(e, '9');
    KeyTo(e, VK_SUBTRACT);
    // The comma moves the caret to the first decimal, where 9 replaces the 4, so 12367,45 becomes
    // 12367,95. The minus key then turns the sign, wherever the caret stands.
    EXPECT_EQ(SendMessageA(e, UM_EDIT_GETVALUE, 0, 0), -1236795);

    // The caret's character is drawn with the colours swapped.
    ShowWindow(e, SW_SHOW);
    RedrawWindow(e, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Canvas c(94, 11);
    LaesBack(e, &c);
    EXPECT_EQ(c.Pixel(0, 5), GetSysColor(COLOR_WINDOW));
    // The caret has moved on to the second decimal, the character with index 8. Text begins at x
    // 6, so its cell is x 70 to 78, 8 by 11 or 88 pixels. More than 40 of them in the text colour
    // means a filled background, more than the strokes of a digit would give.
    EXPECT_GT(c.Count(6 + 8 * 8, 0, 6 + 8 * 9, 11, GetSysColor(COLOR_WINDOWTEXT)), 40);

    // A value wider than five places is shown whole and comes back unchanged.
    HWND wide = CreateEditInt(123456789, Inst(), gOwner, 0, 20, 40);
    EXPECT_EQ(WindowText(wide), " 1234567,89");
    GetClientRect(wide, &r);
    // Seven integer digits make the text eleven characters, two more than usual, and the window
    // grows by 2 * 8 pixels.
    EXPECT_EQ(r.right, 94 + 16);
    EXPECT_EQ(SendMessageA(wide, UM_EDIT_GETVALUE, 0, 0), 123456789);
    HWND minus = CreateEditInt(-5, Inst(), gOwner, 0, 20, 60);
    // The sign stands in the first place and not next to the digits, and at least one integer
    // digit is shown.
    EXPECT_EQ(WindowText(minus), "-    0,05");
    EXPECT_EQ(SendMessageA(minus, UM_EDIT_GETVALUE, 0, 0), -5);
}

TEST_F(KitEditors, TheTextBoxTypesPastesAndEnds)
{
    // The edit boxes are placed in screen coordinates, not in those of the owner.
    const POINT at = ScreenOf(gOwner, 30, 30);
    // Holds both things a paste must cut away: the characters ' < > that typing refuses, and a
    // second line.
    SetClipboardText(gOwner, "første'<>\r\nanden linje");
    HWND b = CreateEditbox(20, Inst(), gOwner, at.x, at.y, 200, 16, "abc", false);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(GetFocus(), b);
    // The capture is what lets the box notice clicks outside itself, which the last part of this
    // test depends on.
    EXPECT_EQ(GetCapture(), b);
    EXPECT_TRUE(GetWindowLongA(b, GWL_EXSTYLE) & WS_EX_TOPMOST);
    SendMessageA(b, WM_CHAR, 'x', 0);
    SendMessageA(b, WM_CHAR, '\'', 0);   // not accepted
    EXPECT_EQ(WindowText(b), "abcx");
    KeyTo(b, VK_INSERT, true);           // the first line, without what typing refuses
    EXPECT_EQ(WindowText(b), "abcxførste");
    // Home puts the caret at 0. A Left from there cannot move any further, and that is what ends
    // the box.
    KeyTo(b, VK_HOME);
    KeyTo(b, VK_LEFT);                   // at 0: the box ends towards the field on the left
    ASSERT_EQ(ToldMessages(), std::vector<UINT>{UM_EDIT_DONE});
    // The code is the virtual key itself, 37 for VK_LEFT and 39 for VK_RIGHT, so the owner can
    // tell which neighbouring field to go to. Enter gives 0.
    EXPECT_EQ(gTold[0].wp, 37u);
    EXPECT_EQ(gTold[0].text, "abcxførste");
    EXPECT_FALSE(IsWindow(b));
    EXPECT_NE(GetCapture(), b);

    // Right at the end; Ctrl+Insert copies the selection; Enter and Escape.
    struct Case {
        std::function<void(HWND)> keys;
        UINT told;
        WPARAM code;
    } cases[] = {
        {[](HWND w) { KeyTo(w, VK_RIGHT); }, UM_EDIT_DONE, 39},
        {[](HWND w) { KeyTo(w, VK_RETURN); }, UM_EDIT_DONE, 0},
        {[](HWND w) { KeyTo(w, VK_ESCAPE); }, UM_EDIT_CANCEL, 0},
    };
    // Each key closes the box, so every case needs a new one. The Right key ends it at the first
    // press because a new box starts with the caret behind its text.
    for (const Case& c : cases) {
        gTold.clear();
        HWND box = CreateEditbox(10, Inst(), gOwner, at.x, at.y, 200, 16, "ord", false);
        c.keys(box);
        ASSERT_EQ(gTold.size(), 1u) << c.code;
        EXPECT_EQ(gTold[0].msg, c.told);
        EXPECT_EQ(gTold[0].wp, c.code);
        EXPECT_FALSE(IsWindow(box));
    }
    // With true as the last argument the whole text starts out selected, so Ctrl+Insert copies all
    // of it without any selecting first.
    HWND copy = CreateEditbox(10, Inst(), gOwner, at.x, at.y, 200, 16, "kopi", true);
    KeyTo(copy, VK_INSERT, false, true);
    EXPECT_EQ(ClipboardText(gOwner), "kopi");
    char buffer[11] = {};
    // The message carries the buffer and no size, so the caller must provide enough room. The box
    // keeps running after it.
    SendMessageA(copy, UM_EDIT_GETTEXT, WPARAM(buffer), 0);
    EXPECT_STREQ(buffer, "kopi");
    DestroyWindow(copy);

    // Clicks outside on the owner's buttons end it (the first and the third here; the places
    // of all three are in the native tests); others are ignored. An owner that closes the box
    // itself while told is fine.
    gDestroyBoxOnDone = true;
    struct OwnerButton {
        // Distances from the box's top left corner, given in screen pixels. The first place ends
        // the box with code 1, the second cancels it with code 3.
        int dx, dy;
        UINT told;
        WPARAM code;
    } clicks[] = {{400, 40, UM_EDIT_DONE, 1}, {550, 40, UM_EDIT_CANCEL, 3}};
    // The first click ends with UM_EDIT_DONE, so the owner destroys the box from within the notice
    // and the box must cope with being gone on return. The second ends with UM_EDIT_CANCEL, where
    // the box has to close itself.
    for (const OwnerButton& c : clicks) {
        gTold.clear();
        HWND box = CreateEditbox(10, Inst(), gOwner, at.x, at.y, 200, 16, "klik", false);
        // A click reaches the box by its capture only while its thread has the system's input
        // (the display's answer to an earlier window may still be on its way).
        const auto fanger = [&] { return GetCapture() == box && GetForegroundWindow() == box; };
        ASSERT_TRUE(WaitUntil(fanger, 5000)) << "foreground " << GetForegroundWindow() << ", box " << box;
        Click({at.x + 300, at.y + 40});   // no button there
        ASSERT_TRUE(WaitUntil(fanger, 5000)) << "foreground " << GetForegroundWindow() << ", box " << box;
        // The clicks are real, so the owner may also have recorded mouse messages of its own. Ends
        // leaves them out, where the size of gTold would not be dependable.
        EXPECT_TRUE(Ends().empty());
        Click({at.x + c.dx, at.y + c.dy});
        ASSERT_EQ(Ends().size(), 1u) << c.dx << ": box " << IsWindow(box) << ", capture "
                                     << (GetCapture() == box) << ", active " << (GetActiveWindow() == box)
                                     << ", owner told " << ::testing::PrintToString(ToldMessages());
        EXPECT_EQ(Ends()[0].msg, c.told);
        EXPECT_EQ(Ends()[0].wp, c.code);
        EXPECT_FALSE(IsWindow(box));
    }
}

TEST_F(KitEditors, TheNumberBox)
{
    const POINT at = ScreenOf(gOwner, 30, 30);
    HWND n = CreateEditBoxInt(Inst(), gOwner, at.x, at.y, 80, 18, 2, 150, true);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(GetFocus(), n);
    // The amount comes as 150 with the sign as a separate argument. With two decimals it is shown
    // as 1,50 after three integer places and a place for the sign, and read back as -150.
    EXPECT_EQ(WindowText(n), "-  1,50");
    EXPECT_EQ(SendMessageA(n, UM_EDIT_GETVALUE, 0, 0), -150);
    // The decimal key moves to the first decimal, where 7 replaces the 5: 1,50 becomes 1,70.
    KeyTo(n, VK_DECIMAL);
    KeyTo(n, '7');
    KeyTo(n, '9', false, true);   // ignored with Ctrl
    EXPECT_EQ(WindowText(n), "-  1,70");
    KeyTo(n, VK_RETURN);
    ASSERT_EQ(gTold.size(), 1u);
    EXPECT_EQ(gTold[0].msg, UINT(UM_EDIT_DONE));
    EXPECT_EQ(gTold[0].text, "-  1,70");
    EXPECT_FALSE(IsWindow(n));

    // Without decimals: no comma, ',' ignored; a click outside ends it as Enter does.
    gTold.clear();
    HWND whole = CreateEditBoxInt(Inst(), gOwner, at.x, at.y, 80, 18, 0, 7, false);
    EXPECT_EQ(WindowText(whole), "   7");
    // With no decimals the comma does nothing, and the digits go on from the right: 7, then 71,
    // then 712, which fills the three places.
    for (WPARAM k : {WPARAM(VK_OEM_COMMA), WPARAM('1'), WPARAM('2')}) KeyTo(whole, k);
    EXPECT_EQ(WindowText(whole), " 712");
    Click({at.x + 200, at.y + 200});
    ASSERT_EQ(Ends().size(), 1u);
    EXPECT_EQ(Ends()[0].msg, UINT(UM_EDIT_DONE));
    // The same code as for Enter, so the owner cannot tell the two ways of ending apart.
    EXPECT_EQ(Ends()[0].wp, 0u);
    EXPECT_EQ(Ends()[0].text, " 712");
    EXPECT_FALSE(IsWindow(whole));

    gTold.clear();
    HWND esc = CreateEditBoxInt(Inst(), gOwner, at.x, at.y, 80, 18, 1, 5, false);
    KeyTo(esc, VK_ESCAPE);
    ASSERT_EQ(gTold.size(), 1u);
    EXPECT_EQ(gTold[0].msg, UINT(UM_EDIT_CANCEL));
    EXPECT_FALSE(IsWindow(esc));
}

// Settings for a strip with the two selectors switched on or off. The width of 420 asked for here
// is repeated in the layout calculation of the strip's test and must be changed in both places.
EnsTitleSettings StripSettings(bool group, bool ring)
{
    EnsTitleSettings s{};
    s.GroupMask = 2147483647u;
    s.Kind = 'K';
    s.BellMode = 'G';
    s.HasButton = 1;
    s.HasGroupSelector = group;
    s.HasBellSelector = ring;
    s.TopLine = 1;
    s.InfoWidth = 420;
    return s;
}

TEST_F(KitEditors, TheTitleStripOfAWorkWindow)
{
    TestWndServices services;
    // Must be set before the work windows are opened, because the strip and its selectors are
    // created through these functions while a window opens.
    ServiceScope<KitControlServices> strip([](KitControlServices& s) {
        s.CreateKarvTB = CreateKarvTBFor;
        s.KarvTBResize = KarvTBResize;
        s.CreateGroup = FakeGroup;
        s.GroupNameWidth = GroupWidth;
        s.CreateRing = FakeRing;
        s.RingeTabWidth = RingWidth;
    });
    ServiceScope<KitWindowServices> restored([](KitWindowServices& s) { s.RestoredWndCount = RestoredCount; });
    const EnsTitleSettings settings = StripSettings(true, true);
    HWND a = OpenTestWnd(gOwner, "Aktiviteter", IDM_AKTI_UGE, 10, 10, 640, 240, &settings);
    // Opened last, so it is the active one; the click on the first window's strip further down
    // depends on that.
    HWND b = OpenTestWnd(gOwner, "Aktiviteter 2", IDM_AKTI_ALLE_UGER, 60, 260, 640, 200, &settings);
    ASSERT_TRUE(a && b);
    PumpMessages();
    HWND tb = HWND(TestWndEns(a)->hwndTitle);
    ASSERT_NE(tb, nullptr);
    EXPECT_TRUE(IsWindowVisible(tb));

    // The parts stand where the layout puts them for the strip's width.
    RECT sr;
    GetClientRect(tb, &sr);
    // The expected places are worked out by the kit's own layout function from the same inputs the
    // strip got: its client width, the widths of the fake selectors and the 420 of the settings.
    // The test thus checks that the windows follow the layout, not that the layout itself is
    // right.
    KarvTBStruct lay;
    lay.Bredde = sr.right;
    lay.HarButton = lay.HarGroup = lay.HarRing = 1;
    lay.GroupNavnBredde = 60;
    lay.RingeBredde = 40;
    lay.OensketInfoBredde = 420;
    KarvTBLayout(&lay);
    HWND info = HWND(SendMessageA(tb, UM_TB_INFO_WND, 0, 0));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(SendMessageA(tb, UM_TB_INFO_WIDTH, 0, 0), lay.InfoBredde);
    EXPECT_EQ(ChildRect(info).left, lay.InfoX);
    EXPECT_EQ(ChildRect(info).right - ChildRect(info).left, lay.InfoBredde);
    HWND group = FindWindowExA(tb, nullptr, "KitFakeSelector", nullptr);
    ASSERT_NE(group, nullptr);
    HWND ring = FindWindowExA(tb, group, "KitFakeSelector", nullptr);
    // Both selectors have the same class and the search follows the order of the windows, so the
    // id decides which is which.
    if (GetWindowLongPtrA(group, GWLP_ID) != 'G') std::swap(group, ring);
    EXPECT_EQ(ChildRect(group).left, lay.GroupX);
    EXPECT_EQ(ChildRect(ring).left, lay.RingX);
    EXPECT_EQ(ChildRect(ring).right - ChildRect(ring).left, lay.RingBredde);

    // The owner paints the info field.
    RedrawWindow(info, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Canvas c(lay.InfoBredde, 11);
    LaesBack(info, &c);
    // The field is 11 pixels high, so this asks for more than five rows' worth of the face colour
    // and leaves room for whatever else is drawn.
    EXPECT_GT(c.Count(0, 0, lay.InfoBredde, 11, GetSysColor(COLOR_BTNFACE)), lay.InfoBredde * 5);

    // Clicking the info field of the inactive window activates it.
    ASSERT_TRUE(TestWndEns(b)->Active);
    ASSERT_FALSE(TestWndEns(a)->Active);
    // The first window reports its activation to the owner, and OwnerProc then deactivates the
    // second one. Both halves are checked.
    Click(ScreenOf(info, 5, 5));
    EXPECT_TRUE(TestWndEns(a)->Active);
    EXPECT_FALSE(TestWndEns(b)->Active);

    // The student-count tips of an activity schedule window, by the mouse's x.
    struct Tip {
        // Positions inside the info field; a null text means that no tip may show. Each such place
        // comes after one that has a tip, so the wait sees a tip go away and not merely one that
        // never came.
        int x;
        const char* text;
    } tips[] = {{320, "Antal elever på start dagen"}, {340, nullptr}, {360, "Antal elever på slut dagen"},
                {390, "Antal elever på aktuel dag"}, {200, nullptr}};
    for (const Tip& t : tips) {
        MouseTo(ScreenOf(info, t.x, 5));
        if (t.text) {
            ASSERT_TRUE(WaitUntil([] { return gTooltipVist != 0; })) << t.x;
            EXPECT_EQ(WindowText(gHwndTooltip), t.text);
        } else {
            ASSERT_TRUE(WaitUntil([] { return gTooltipVist == 0; })) << t.x;
        }
    }
    MouseTo(ScreenOf(gOwner, 740, 500));

    // The switch button flips its glyph between 13 and 14.
    HWND button = FindWindowExA(tb, nullptr, "NyButtonWndClass", nullptr);
    ASSERT_NE(button, nullptr);
    // The glyph number sits in the style from bit 12 upwards, so the masked value is shifted down
    // before it is compared.
    EXPECT_EQ((CtlRec<BWS>(button)->style & kNybGlyphMask) >> 12, 13u);
    Click(ScreenOf(button, 8, 7));
    EXPECT_EQ((CtlRec<BWS>(button)->style & kNybGlyphMask) >> 12, 14u);

    // The selectors' messages; a group choice arranges the windows (F3 to the main window)
    // unless a restored screen layout is in force.
    gSelectors.clear();
    gTold.clear();
    SendMessageA(tb, UM_TB_NEXT_RING, 10, 0);
    EXPECT_EQ(ForwardNextRing(tb, 1, 2), 1);
    EXPECT_EQ(ForwardNextRing(tb, 1, 1), 1);
    EXPECT_EQ(ForwardNextRing(tb, 0, 2), 0);
    SendMessageA(tb, UM_TB_PICK_GROUP, 4, 0);
    // From here a restored layout is in force. The group choice of 6 still reaches the selector
    // but sends no F3.
    gRestored = 2;
    SendMessageA(tb, UM_TB_PICK_GROUP, 6, 0);
    EXPECT_EQ(SendMessageA(tb, UM_GROUP_GET, 0, 0), 5);
    HWND selector = nullptr;
    // The strip writes the handle through the pointer in wp and does this itself: the selector
    // hears nothing, so the list below has no entry for it.
    SendMessageA(tb, UM_GET_GROUP_SELECTOR, WPARAM(&selector), 0);
    EXPECT_EQ(selector, group);
    std::string heard;
    for (const Told& t : gSelectors) heard += t.text + std::to_string(t.msg) + "," + std::to_string(t.wp) + " ";
    // Each entry is selector, message number, comma and wp. The ring message and the three
    // forwards leave two entries for 'R' between them, so not each of the four calls reaches the
    // selector. The last entry is the question for the group, which SelectorProc answered with 5.
    EXPECT_EQ(heard, "R1106,10 R1106,10 G2228,4 G2228,6 G3027,0 ");
    // One F3 for two group choices: the choice of 4 sent it, the choice of 6 did not.
    ASSERT_EQ(gTold.size(), 1u);
    EXPECT_EQ(gTold[0].msg, UINT(WM_KEYDOWN));
    EXPECT_EQ(gTold[0].wp, WPARAM(VK_F3));
    GemWindowPng(a, "kit_title_strip");
}

TEST_F(KitEditors, WithoutTheSelectorsTheStripHasNone)
{
    TestWndServices services;
    ServiceScope<KitControlServices> strip([](KitControlServices& s) {
        s.CreateKarvTB = CreateKarvTBFor;
        s.KarvTBResize = KarvTBResize;
    });
    // The settings still ask for both selectors. What is lacking is the functions that create
    // them, and the strip must manage without.
    const EnsTitleSettings settings = StripSettings(true, true);
    HWND a = OpenTestWnd(gOwner, "Aktiviteter", IDM_AKTI_UGE, 10, 10, 500, 200, &settings);
    HWND tb = HWND(TestWndEns(a)->hwndTitle);
    ASSERT_NE(tb, nullptr);
    EXPECT_EQ(FindWindowExA(tb, nullptr, "KitFakeSelector", nullptr), nullptr);
    RECT sr;
    GetClientRect(tb, &sr);
    // With no selectors to make room for, the info field gets the strip's width less 19 pixels.
    EXPECT_EQ(SendMessageA(tb, UM_TB_INFO_WIDTH, 0, 0), sr.right - 19);
}

TEST_F(KitEditors, TheResendDateAsksUntilTheDateFitsThePeriod)
{
    // The period the dialog checks against runs from 1 August 2023 to 31 July 2024.
    ASSERT_EQ(SetPlanningPeriod(20230801, 20240731, 20230801), 0);
    uint32_t date = 0;
    const INT_PTR ok = RunModal(
        gOwner, [&] { return INT_PTR(AskGensendDato(gOwner, &date)); },
        [](HWND dlg) {
            HWND field = GetDlgItem(dlg, IDC_GENSEND_DATO);
            // The day before the period begins, so the date is well formed and is refused for its
            // place alone.
            SetWindowTextA(field, "20230731");
            Press(dlg, IDOK);
            // The field may be changed only after the first date has been read and refused;
            // otherwise the second text could overwrite it and no box would appear.
            if (!WaitBoxCount(1)) return;
            // The first day of the period itself is accepted, so the lower limit is included.
            SetWindowTextA(field, "20230801");
            Press(dlg, IDOK);
        });
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(date, 20230801u);
    ASSERT_EQ(gBoxes.size(), 1u);
    EXPECT_EQ(gBoxes[0], "Fejl i dato|Startdato skal angives på formatet ÅÅÅÅMMDD (f.eks. 20020325).\n Og ligge inden "
                         "for skemaets periode. (20230801-20240731)");
    // Set back so that a cancelled dialog can be seen to leave the caller's date untouched.
    date = 0;
    EXPECT_EQ(RunModal(gOwner, [&] { return INT_PTR(AskGensendDato(gOwner, &date)); },
                       [](HWND dlg) { Press(dlg, IDCANCEL); }),
              0);
    EXPECT_EQ(date, 0u);
}

// The in-place editors over the cells of a work window, in the program's fonts.
class KitInPlaceEditors : public KitEditors {
protected:
    void SetUp() override
    {
        // The base comes first, since it makes the owner ready and the front end current. Data
        // folder, fonts and services must be in place before the work window opens, as it is drawn
        // and run with them.
        KitEditors::SetUp();
        CopyBuiltIni(data_.Path());
        gDataSti = data_.Path();
        LoadPrivateFonts();
        services_.emplace();
        work_ = OpenTestWnd(gOwner, "Celler", IDM_AKTI_UGE, 10, 10, 420, 300);
        ASSERT_NE(work_, nullptr);
        PumpMessages();
    }
    void TearDown() override
    {
        // The base closes the work window first, while the services and the fonts it uses are
        // still there. They are taken away afterwards, in the reverse order of SetUp.
        KitEditors::TearDown();
        services_.reset();
        UnloadPrivateFonts();
    }
    // The screen rectangle of a cell of the work window's grid.
    RECT Cell(uint32_t col, uint32_t row) const
    {
        const Ens* e = TestWndEns(work_);
        // Grid positions less the scroll offset give client coordinates. The end of a cell is its
        // last pixel, so 1 is added to get the outer edge a RECT expects.
        RECT r{GridCellStart(col, &e->MetricsX) - e->OffsetX, GridCellStart(row, &e->MetricsY) - e->OffsetY,
               GridCellEnd(col, &e->MetricsX) - e->OffsetX + 1, GridCellEnd(row, &e->MetricsY) - e->OffsetY + 1};
        MapWindowPoints(HWND(e->hwndGrid), nullptr, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    void Shot(const char* name) const
    {
        RECT r;
        GetWindowRect(work_, &r);
        // Takes the screen area and not the window's own contents, because the editor is a
        // separate window lying over the cells and would be missing otherwise.
        GemScreenAreaPng(r, name);
    }
    TempDir data_;
    StierScope dataSti_;
    // Optional so that the services can start after the base's SetUp and end after its TearDown,
    // instead of living as long as the fixture object.
    std::optional<TestWndServices> services_;
    HWND work_ = nullptr;
};

TEST_F(KitInPlaceEditors, TheTextEditor)
{
    const RECT cell = Cell(2, 3);
    // Max is 30 characters, and the buffer has one more for the terminating zero. The editor
    // writes its result back into this buffer.
    char text[31] = "Bemærk";
    HWND buttons[3];
    for (int i = 0; i < 3; ++i)
        buttons[i] = CreateWindowExA(0, "BUTTON", "Knap", WS_CHILD | WS_VISIBLE, 450 + 80 * i, 400, 70, 24, gOwner,
                                     nullptr, Inst(), nullptr);
    InPlaceTekstRec r;
    r.Max = 30;
    r.X = cell.left;
    r.Y = cell.top;
    r.Bredde = 140;
    r.Hoejde = 13;
    r.Tekst = text;
    r.MarkerAlt = 1;
    for (int i = 0; i < 3; ++i) r.Knapper[i] = buttons[i];
    // The same record is used for all three runs, so each one starts from the text the one before
    // left behind.
    const auto open = [&] { return EditInPlaceText(gOwner, &r); };

    std::string shown;
    DWORD start = 0, end = 0;
    EXPECT_EQ(RunModal(gOwner, open,
                       [&](HWND dlg) {
                           HWND edit = GetDlgItem(dlg, IDC_INPLACE_FELT);
                           shown = WindowText(edit);
                           SendMessageA(edit, EM_GETSEL, WPARAM(&start), LPARAM(&end));
                           Shot("kit_inplace_text");
                           SetWindowTextA(edit, "Ny bemærkning");
                           Press(dlg, IDOK);
                       }),
              IDOK);
    EXPECT_EQ(shown, "Bemærk");
    EXPECT_EQ(start, 0u);
    // All six characters of the text are selected from the start, as MarkerAlt asks for.
    EXPECT_EQ(end, 6u);
    EXPECT_STREQ(text, "Ny bemærkning");
    EXPECT_EQ(r.Resultat, 0);

    // Cancel leaves the text; the caller's second button ends it with OK and 14.
    EXPECT_EQ(RunModal(gOwner, open,
                       [&](HWND dlg) {
                           SetWindowTextA(GetDlgItem(dlg, IDC_INPLACE_FELT), "kasseret");
                           Press(dlg, IDCANCEL);
                       }),
              IDCANCEL);
    EXPECT_STREQ(text, "Ny bemærkning");
    RECT second;
    // GetWindowRect gives screen coordinates, which is what RawClick needs. The click has to be
    // real: the editor must discover by itself that it fell on one of the caller's buttons.
    GetWindowRect(buttons[1], &second);
    EXPECT_EQ(RunModal(gOwner, open,
                       [&](HWND dlg) {
                           SetWindowTextA(GetDlgItem(dlg, IDC_INPLACE_FELT), "knap to");
                           RawClick({second.left + 10, second.top + 10});
                       }),
              IDOK);
    EXPECT_STREQ(text, "knap to");
    // The text is taken over as with OK, and Resultat tells the caller which way it ended: 14 for
    // the second button here, 0 for a plain OK above.
    EXPECT_EQ(r.Resultat, 14);
}

TEST_F(KitInPlaceEditors, TheNumberEditor)
{
    const RECT cell = Cell(4, 5);
    InPlaceTalRec r;
    r.X = cell.left;
    r.Y = cell.top;
    r.Cifre = 3;
    r.Decimaler = 2;
    r.Vaerdi = 7.5f;
    // Min and Max bound the allowed range, and Ekstra is one more value that is accepted by
    // itself. The box checked below names all three.
    r.Min = 0;
    r.Max = 999.99f;
    r.Ekstra = 60;
    r.MarkerAlt = 1;
    r.VenstreMargen = 2;
    r.HoejreMargen = 2;
    const auto open = [&] { return EditInPlaceNumber(gOwner, &r); };
    std::string shown;
    EXPECT_EQ(RunModal(gOwner, open,
                       [&](HWND dlg) {
                           HWND edit = GetDlgItem(dlg, IDC_INPLACE_FELT);
                           shown = WindowText(edit);
                           Shot("kit_inplace_number");
                           SetWindowTextA(edit, "0");   // zero is not allowed here
                           Press(dlg, IDOK);
                           // The refused 0 leaves the editor open. The new text must wait until
                           // the box is written down, or it could replace the 0 before it was
                           // read.
                           if (!WaitBoxCount(1)) return;
                           SetWindowTextA(edit, "12,5");
                           Press(dlg, IDOK);
                       }),
              IDOK);
    // 7.5 is laid out with a place for the sign, three integer places, a comma and two decimals.
    EXPECT_EQ(shown, "   7,50");
    // The editor works out its size and writes it back into the record: margins of 2 on both
    // sides, five digits of 8 pixels and 8 more, 52 in all.
    EXPECT_EQ(r.Bredde, 2 + 5 * 8 + 8 + 2);
    EXPECT_EQ(r.Hoejde, 11);
    EXPECT_FLOAT_EQ(r.Vaerdi, 12.5f);
    ASSERT_EQ(gBoxes.size(), 1u);
    EXPECT_EQ(gBoxes[0], "Fejl i tal|Det indtastede tal skal ligge mellem   0.00 og 999.99 eller være lig  60.00");

    EXPECT_EQ(RunModal(gOwner, open,
                       [](HWND dlg) {
                           SetWindowTextA(GetDlgItem(dlg, IDC_INPLACE_FELT), "60");
                           Press(dlg, IDCANCEL);
                       }),
              IDCANCEL);
    // 60 would have been accepted, so it is the cancel alone that keeps the old value.
    EXPECT_FLOAT_EQ(r.Vaerdi, 12.5f);
    EXPECT_EQ(RunModal(gOwner, open,
                       [](HWND dlg) {
                           SetWindowTextA(GetDlgItem(dlg, IDC_INPLACE_FELT), "");
                           Press(dlg, IDOK);
                       }),
              IDOK);
    // An empty field is taken with OK and gives -1, although that lies below Min: the caller must
    // read -1 as no number.
    EXPECT_FLOAT_EQ(r.Vaerdi, -1);
}

TEST_F(KitInPlaceEditors, TheRoleAndPriorityLists)
{
    // The register ends with an entry without a name. The tables are reset first so that the roles
    // added below are the ones the list is built from.
    for (TabReg* t = gTabRegister; t->Navn; ++t) ResetTab(t->pTabData, true, t->pTabDef);
    const uint32_t u = Add("skemarol", {{"id", 1u}, {"Rolle", "U"}, {"Betegnelse", "Underviser"},
                                        {"Genererer_timeposter", uint32_t('J')}});
    const uint32_t v = Add("skemarol", {{"id", 2u}, {"Rolle", "VIK"}, {"Betegnelse", "Vikar"},
                                        {"Check_skemasammenfald", uint32_t('J')}});
    Add("skemarol", {{"id", 3u}, {"Rolle", "F"}, {"Betegnelse", "Fremmed"}}, 30);
    const RECT cell = Cell(3, 8);
    InPlaceKodeRec code;
    code.X = cell.left;
    code.Y = cell.top;
    // The value is what Add returned for the record, not the id field, and the editor hands back
    // its choice in the same form.
    code.Vaerdi = int(u);
    code.Art = 'M';
    int count = 0, current = -1;
    std::string second;
    EXPECT_EQ(RunModal(gOwner, [&] { return EditInPlaceCode(gOwner, &code); },
                       [&](HWND dlg) {
                           HWND combo = GetDlgItem(dlg, IDC_INPLACE_FELT);
                           count = int(SendMessageA(combo, CB_GETCOUNT, 0, 0));
                           current = int(SendMessageA(combo, CB_GETCURSEL, 0, 0));
                           char t[80] = {};
                           SendMessageA(combo, CB_GETLBTEXT, 1, LPARAM(t));
                           second = t;
                           // CB_SETCURSEL sends no change notice to the dialog, so the new value
                           // shows that the editor reads the selection when OK comes.
                           SendMessageA(combo, CB_SETCURSEL, 1, 0);
                           Shot("kit_inplace_role");
                           Press(dlg, IDOK);
                       }),
              IDOK);
    // Three roles were added and two are offered; the third is kept out of the list.
    EXPECT_EQ(count, 2);
    EXPECT_EQ(current, 0);
    // The list aligns its columns by padding code and name with blanks, which is why the expected
    // text has trailing ones.
    EXPECT_EQ(second, std::string("VIK    \xE3  Vikar          "));
    EXPECT_EQ(code.Vaerdi, int(v));
    EXPECT_EQ(RunModal(gOwner, [&] { return EditInPlaceCode(gOwner, &code); },
                       [](HWND dlg) {
                           SendMessageA(GetDlgItem(dlg, IDC_INPLACE_FELT), CB_SETCURSEL, 0, 0);
                           Press(dlg, IDCANCEL);
                       }),
              IDCANCEL);
    EXPECT_EQ(code.Vaerdi, int(v));

    InPlacePrioritetRec prio;
    prio.X = cell.left;
    prio.Y = cell.top;
    // For the priority the value is also the position in the list: 1 selects the entry at index 1,
    // and choosing index 2 gives 2.
    prio.Vaerdi = 1;
    std::vector<std::string> entries;
    EXPECT_EQ(RunModal(gOwner, [&] { return EditInPlacePriority(gOwner, &prio); },
                       [&](HWND dlg) {
                           HWND combo = GetDlgItem(dlg, IDC_INPLACE_FELT);
                           current = int(SendMessageA(combo, CB_GETCURSEL, 0, 0));
                           for (int i = 0; i < 3; ++i) {
                               char t[40] = {};
                               SendMessageA(combo, CB_GETLBTEXT, WPARAM(i), LPARAM(t));
                               entries.push_back(t);
                           }
                           SendMessageA(combo, CB_SETCURSEL, 2, 0);
                           Shot("kit_inplace_priority");
                           Press(dlg, IDOK);
                       }),
              IDOK);
    EXPECT_EQ(current, 1);
    EXPECT_EQ(entries, (std::vector<std::string>{" 0 - Ingen prioritet", " 1 - Prioriteret skema", " 2 - Vigende skema"}));
    EXPECT_EQ(prio.Vaerdi, 2);
    EXPECT_EQ(RunModal(gOwner, [&] { return EditInPlacePriority(gOwner, &prio); },
                       [](HWND dlg) { Press(dlg, IDCANCEL); }),
              IDCANCEL);
    EXPECT_EQ(prio.Vaerdi, 2);
    // The checks above are expectations that do not leave the test when they fail, so this second
    // reset is reached in that case too and the roles do not linger in the tables.
    for (TabReg* t = gTabRegister; t->Navn; ++t) ResetTab(t->pTabData, false, t->pTabDef);
}

}  // namespace
