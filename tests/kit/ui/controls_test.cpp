// The kit's own controls as real windows in a test owner: the drop-down list with keys and
// the mouse, own buttons pressed with the mouse and with keys, glyph and bitmap buttons, the
// tab strip's colours read back, the record list's scroll bar, the single cell's tooltip, the
// program's tooltip, the main toolbar arranging windows, and a sheet of them all for a person
// to look at (build/<preset>/screenshots/kit_controls_sheet.png).
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "kit/arrange.h"
#include "kit/services.h"
#include "kit/switchfield.h"
#include "kit/palette.h"
#include "kit/ui/cellpaint_seam.h"
#include "kit/ui/ctlrec.h"
#include "kit/ui/fonts.h"
#include "kit/ui/glyphs.h"
#include "kit/ui/kit_ui_util.h"
#include "kit/ui/listbox.h"
#include "kit/ui/liste.h"
#include "kit/ui/nybutton.h"
#include "kit/ui/paint.h"
#include "kit/ui/tabstrip.h"
#include "kit/ui/tooltip.h"
#include "kit/ui/workwnd.h"
#include "kit/wndlist.h"
#include "platform/frontend.h"
#include "platform/messages.h"
#include "platform/services.h"
#include "resources/karv_res.h"
#include "store/catalogue.h"
#include "store/dictionary.h"
#include "store/tabdata.h"
#include "support/ui/screenshot.h"
#include "support/ui/testwnd.h"
#include "support/ui/wait.h"

namespace {

HINSTANCE Inst() { return GetModuleHandleA(nullptr); }

// ---- what the owner hears --------------------------------------------------------------------

struct Heard {
    UINT msg;
    WPARAM wp;
    LPARAM lp;
};
std::vector<Heard> gHeard;
std::vector<int> gCommands;
HWND gDesk = nullptr;

bool Watched(UINT msg, LPARAM lp)
{
    return msg == UM_LB_CHOSEN || msg == UM_NYB_PRESSED || msg == UM_NYB_RELEASED || msg == UM_SWT_SELECT ||
           msg == UM_TAB_CLICKED || (msg == WM_KEYDOWN && lp == 66);
}

// "P201,7 R201,7 C201,7": pressed, released and click with wparam and lparam; "L1" a choice.
std::string HeardText()
{
    std::string s;
    for (const Heard& h : gHeard) {
        if (!s.empty()) s += ' ';
        switch (h.msg) {
        case UM_LB_CHOSEN: s += "L" + std::to_string(intptr_t(h.wp)); break;
        case UM_NYB_PRESSED: s += "P" + std::to_string(h.wp) + "," + std::to_string(h.lp); break;
        case UM_NYB_RELEASED: s += "R" + std::to_string(h.wp) + "," + std::to_string(h.lp); break;
        case UM_SWT_SELECT: s += "C" + std::to_string(h.wp) + "," + std::to_string(h.lp); break;
        case UM_TAB_CLICKED: s += "T" + std::to_string(h.wp); break;
        default: s += "K" + std::to_string(h.wp); break;
        }
    }
    return s;
}

LRESULT CALLBACK OwnerProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    if (Watched(msg, lp)) {
        gHeard.push_back({msg, wp, lp});
        return 0;
    }
    switch (msg) {
    case WM_ERASEBKGND: {
        RECT r;
        GetClientRect(h, &r);
        FillRect(HDC(wp), &r, CellBrush(0));
        return 1;
    }
    case WM_NOTIFY:
        if (reinterpret_cast<NMHDR*>(lp)->code == TTN_NEEDTEXTA) {
            ToolbarTipText(reinterpret_cast<NMHDR*>(lp));
            return 0;
        }
        break;
    case WM_COMMAND: {
        const int cmd = LOWORD(wp);
        gCommands.push_back(cmd);
        RECT d{};
        if (gDesk) GetClientRect(gDesk, &d);
        if (cmd == IDM_ARRANGER_KASKADE) CascadeWnds(0, 0, d.right - 1, d.bottom - 1);
        if (cmd == IDM_ARRANGER_HORISONTALT) TileWndsHorizontal(0, 0, d.right - 1, d.bottom - 1);
        return 0;
    }
    }
    return DefWindowProcA(h, msg, wp, lp);
}

// A stand-in work window: listed in the open-window list, 200 x 120 when it may be.
LRESULT CALLBACK WorkProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_CREATE: AddWndList(h); return 0;
    case WM_DESTROY: RemoveWndList(h); return 0;
    case UM_PREF_WIDTH: return LRESULT(wp) < 200 ? LRESULT(wp) : 200;
    case UM_PREF_HEIGHT: return LRESULT(wp) < 120 ? LRESULT(wp) : 120;
    }
    return DefWindowProcA(h, msg, wp, lp);
}

UiAnswer FeAsk(const char*, const char*, UiButtons, UiIcon) { return UiAnswer::Ok; }
intptr_t FeSend(UiWnd w, unsigned m, uintptr_t wp, intptr_t lp) { return w ? SendMessageA(HWND(w), m, wp, lp) : 0; }
bool FePost(UiWnd w, unsigned m, uintptr_t wp, intptr_t lp) { return PostMessageA(HWND(w), m, wp, lp); }
UiWnd FeWindow(UiTarget t) { return t == UiTarget::Desktop ? UiWnd(gDesk) : nullptr; }
void FeNothing(const char*) {}
void FeProgress(int) {}
void FeVoid() {}
const FrontEnd kFrontEnd = {FeAsk, FeSend, FePost, FeWindow, FeNothing, FeProgress, FeVoid, FeVoid};

class KitControls : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        INITCOMMONCONTROLSEX icc{sizeof icc, ICC_BAR_CLASSES};
        InitCommonControlsEx(&icc);
        const UINT own = CS_OWNDC | CS_DBLCLKS;
        for (const auto& c : {std::make_pair("ListBoxWndClass", &ListBoxWndProc),
                              std::make_pair("TabWndClass", &TabWndProc), std::make_pair("ListeWndClass", &ListeWndProc),
                              std::make_pair("SoloWndClass", &SoloWndProc),
                              std::make_pair("TooltipWndClass", &TooltipWndProc)})
            ASSERT_TRUE(RegisterControl(c.first, c.second, own)) << c.first;
        ASSERT_TRUE(RegisterControl("NyButtonWndClass", NyButtonWndProc, CS_OWNDC));
        ASSERT_TRUE(RegisterControl("KitCtlOwner", OwnerProc, CS_DBLCLKS));
        ASSERT_TRUE(RegisterControl("KitCtlWork", WorkProc, 0));
        // One owner for every test: the system takes its time over each top-level window.
        sOwner = CreateWindowExA(0, "KitCtlOwner", "Kontroller", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 30, 30, 720,
                                 480, nullptr, nullptr, Inst(), nullptr);
        ASSERT_NE(sOwner, nullptr);
        ShowWindow(sOwner, SW_SHOW);
        ASSERT_NE(CreateTooltip(sOwner, Inst()), nullptr);
    }
    static void TearDownTestSuite()
    {
        DestroyTooltip();
        DestroyWindow(sOwner);
        sOwner = nullptr;
    }

    void SetUp() override
    {
        SetPaletteFixedEntries(SystemPaletteColors());
        ASSERT_TRUE(ReadPaletteFile(BuiltIniDir() + "karv.pal"));
        LoadGlyphBitmaps();
        gHeard.clear();
        gCommands.clear();
        owner_ = sOwner;
        ASSERT_NE(owner_, nullptr);
        SetForegroundWindow(owner_);
        RedrawWindow(owner_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == owner_; }));
        Park();
    }
    void TearDown() override
    {
        ReleaseCapture();
        HideTooltip();
        while (HWND child = GetWindow(owner_, GW_CHILD)) DestroyWindow(child);
        PumpMessages();
        gHwndToolbar = nullptr;
        gDesk = nullptr;
        FreeToolbarTips();
        FreeCellPaintBrushes();
    }
    // The mouse rests on an empty part of the owner.
    void Park() { MouseTo(ScreenOf(owner_, 690, 440)); }

    static HWND sOwner;
    HWND owner_ = nullptr;
};
HWND KitControls::sOwner = nullptr;

const char* const kBells[] = {"Lektion", "Ring A", "Ring B", "Ring C", "Ring D",
                              "Ring E",  "Ring F", "Ring G", "Ring H", "Ring I"};

TEST_F(KitControls, TheDropDownListsKeysClicksEscAndFocus)
{
    HWND list = CreateListBox(owner_, Inst(), true);
    ASSERT_NE(list, nullptr);
    for (const char* t : kBells) SendMessageA(list, UM_LB_ADDSTRING, 0, LPARAM(t));
    LBWS* lb = CtlRec<LBWS>(list);
    const int height = 5 * kLbRowHeight + 2;
    // The owner shows the list and gives it the capture (and the focus for the keys; the
    // clicks need none).
    auto open = [&](bool withFocus) {
        const POINT p = ScreenOf(owner_, 20, 20);
        SetWindowPos(list, HWND_TOP, p.x, p.y, 120, height, SWP_SHOWWINDOW | (withFocus ? 0 : SWP_NOACTIVATE));
        if (withFocus) SetFocus(list);
        SetCapture(list);
        if (withFocus) {
            ASSERT_TRUE(WaitUntil([&] { return GetFocus() == list; }));
        }
    };

    open(true);
    SendMessageA(list, UM_LB_SETCUR, 1, 0);
    EXPECT_EQ(lb->current, 1u);
    Key(VK_UP);   // Up on row 1 changes nothing
    EXPECT_EQ(lb->current, 1u);
    EXPECT_EQ(lb->offset, 0);
    for (int i = 0; i < 9; ++i) Key(VK_DOWN);
    EXPECT_EQ(lb->current, 10u);
    EXPECT_GT(lb->offset, 0);   // scrolled so that the last row shows
    EXPECT_LE(LbRowTop(lb, 10) + kLbRowHeight - 1, height - 2);
    Key(VK_DOWN);   // Down on the last row changes nothing
    EXPECT_EQ(lb->current, 10u);

    // The current row is drawn in the highlight colour.
    Canvas c(120, height);
    LaesBack(list, &c);
    EXPECT_EQ(c.Pixel(60, LbRowTop(lb, 10) + 1), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(c.Pixel(60, LbRowTop(lb, 9) + 1), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(c.Pixel(0, 20), GetSysColor(COLOR_3DDKSHADOW));

    // Deleting the current row leaves none: Enter reports -1, hides and lets the mouse go.
    SendMessageA(list, UM_LB_DELETESTRING, 10, 0);
    EXPECT_EQ(lb->current, 0u);
    Key(VK_RETURN);
    EXPECT_EQ(HeardText(), "L-1");
    EXPECT_FALSE(IsWindowVisible(list));
    EXPECT_NE(GetCapture(), list);

    // A click on a row picks it.
    gHeard.clear();
    SendMessageA(list, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), 0);
    open(false);
    MouseTo(ScreenOf(list, 40, kLbRowHeight + 6));
    ASSERT_TRUE(WaitUntil([&] { return lb->current == 2; }));
    Click(ScreenOf(list, 40, kLbRowHeight + 6));
    EXPECT_EQ(HeardText(), "L1");
    EXPECT_FALSE(IsWindowVisible(list));
    EXPECT_NE(GetCapture(), list);

    // Esc, a click elsewhere and the loss of the focus hide it without a choice.
    gHeard.clear();
    Park();
    open(true);
    Key(VK_ESCAPE);
    EXPECT_FALSE(IsWindowVisible(list));
    open(false);
    Click(ScreenOf(owner_, 400, 300));
    EXPECT_FALSE(IsWindowVisible(list));
    EXPECT_NE(GetCapture(), list);
    open(true);
    SetFocus(owner_);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(list); }));
    EXPECT_EQ(HeardText(), "");
    DestroyWindow(list);
}

TEST_F(KitControls, OwnButtonsPressedWithTheMouseAndWithKeys)
{
    HWND b = CreateNyButton(0, 201, Inst(), owner_, owner_, 7, 20, 20, 80, 22, "Gem alt", "&Gem");
    HWND off = CreateNyButton(0, 202, Inst(), owner_, owner_, 8, 120, 20, 80, 22, "", "Slet");
    ASSERT_NE(b, nullptr);
    ASSERT_NE(off, nullptr);
    ShowWindow(b, SW_SHOW);
    ShowWindow(off, SW_SHOW);
    SendMessageA(off, UM_NYB_DISABLE, 0, 0);
    BWS* s = CtlRec<BWS>(b);
    const POINT on = ScreenOf(b, 40, 11), away = ScreenOf(owner_, 400, 300);

    // A click.
    MouseTo(on);
    Button(true);
    ASSERT_TRUE(WaitUntil([&] { return s->drawnPressed == 1; }));
    Button(false);
    ASSERT_TRUE(WaitUntil([&] { return gHeard.size() == 3; }));
    EXPECT_EQ(HeardText(), "P201,7 R201,7 C201,7");

    // Pressed, out, released outside: pressed only.
    gHeard.clear();
    Button(true);
    ASSERT_TRUE(WaitUntil([&] { return s->holding == 1; }));
    MouseTo(away);
    ASSERT_TRUE(WaitUntil([&] { return GetCapture() == b && s->drawnPressed == 0; }));
    Button(false);
    ASSERT_TRUE(WaitUntil([&] { return s->holding == 0; }));
    EXPECT_EQ(HeardText(), "P201,7");
    EXPECT_NE(GetCapture(), b);

    // Pressed, out and back before the release: still a click.
    gHeard.clear();
    MouseTo(on);
    Button(true);
    ASSERT_TRUE(WaitUntil([&] { return s->holding == 1; }));
    MouseTo(away);
    ASSERT_TRUE(WaitUntil([&] { return GetCapture() == b; }));
    MouseTo(on);
    ASSERT_TRUE(WaitUntil([&] { return s->drawnPressed == 1; }));
    Button(false);
    ASSERT_TRUE(WaitUntil([&] { return gHeard.size() == 3; }));
    EXPECT_EQ(HeardText(), "P201,7 R201,7 C201,7");

    // The disabled button ignores the mouse.
    gHeard.clear();
    Click(ScreenOf(off, 40, 11));
    EXPECT_EQ(HeardText(), "");

    // Enter and Space act only with the focus frame.
    SetFocus(b);
    ASSERT_TRUE(WaitUntil([&] { return GetFocus() == b; }));
    Key(VK_RETURN);
    Key(VK_SPACE);
    EXPECT_EQ(HeardText(), "");
    SendMessageA(b, UM_NYB_SETFOCUS, 0, 0);
    EXPECT_EQ(SendMessageA(b, UM_NYB_HASFOCUS, 0, 0), 1);
    Key(VK_RETURN);
    Key(VK_SPACE);
    EXPECT_EQ(HeardText(), "P201,7 R201,7 C201,7 P201,7 R201,7 C201,7");
    gHeard.clear();
    SendMessageA(b, UM_NYB_DISABLE, 0, 0);
    Key(VK_RETURN);
    EXPECT_EQ(HeardText(), "");
    EXPECT_EQ(SendMessageA(b, UM_ER_SKEMA, 0, 0), 1);

    // The focus frame: every second pixel in the dark shadow colour from (2, 2).
    SendMessageA(b, UM_NYB_ENABLE, 0, 0);
    Canvas c(80, 22);
    LaesBack(b, &c);
    const COLORREF dark = GetSysColor(COLOR_3DDKSHADOW);
    EXPECT_EQ(c.Pixel(2, 2), dark);
    EXPECT_EQ(c.Pixel(4, 2), dark);
    EXPECT_NE(c.Pixel(3, 2), dark);
    EXPECT_EQ(c.Pixel(76, 18), dark);
}

TEST_F(KitControls, GlyphButtonsAndASortBitmap)
{
    HWND close = CreateNyButton(kNybGlyph117 | 0x2000, 0x2000, Inst(), owner_, owner_, 0x2000, 20, 20, 40, 40, "", "");
    HWND small = CreateNyButton(kNybGlyph115 | 0x3000, 5, Inst(), owner_, owner_, 0, 60, 20, 40, 40, "", "");
    HWND sort = CreateNyButton(0, 300, Inst(), owner_, owner_, 0, 100, 20, 90, 18, "Sorter", "Navn");
    for (HWND h : {close, small, sort}) ShowWindow(h, SW_SHOW);
    SendMessageA(sort, UM_NYB_SETBITMAP, kNybBitmapRight, IDB_SORT_NED);
    UpdateWindow(owner_);

    // Glyph buttons have the cell's size and show the cell.
    struct {
        HWND wnd;
        const GlyphStrip* strip;
        int glyph, w, h;
    } glyphs[] = {{close, &gGlyphStrip117, 2, 16, 14}, {small, &gGlyphStrip115, 3, 12, 12}};
    for (const auto& g : glyphs) {
        RECT r;
        GetClientRect(g.wnd, &r);
        EXPECT_EQ(r.right * 100 + r.bottom, g.w * 100 + g.h);
        Canvas shown(g.w, g.h), drawn(g.w, g.h);
        LaesBack(g.wnd, &shown);
        DrawGlyph(drawn.dc(), g.strip, g.glyph, 2);
        EXPECT_EQ(shown.Ink(0, 0, g.w, g.h), drawn.Ink(0, 0, g.w, g.h)) << g.glyph;
        EXPECT_EQ(shown.Pixel(g.w / 2, g.h / 2), drawn.Pixel(g.w / 2, g.h / 2));
    }

    // The sort arrow sits 4 pixels from the right edge, centred.
    BWS* s = CtlRec<BWS>(sort);
    EXPECT_EQ(s->bitmapWidth * 100 + s->bitmapHeight, 908);
    EXPECT_TRUE(s->style & kNybBitmapRight);
    const NybPaintPlan p = NybPlan(s);
    EXPECT_EQ(p.bitmapX, 90 - 4 - 9);
    Canvas shown(90, 18), drawn(90, 18);
    LaesBack(sort, &shown);
    DrawGlyph2(drawn.dc(), s->bitmap, s->bitmapSize, p.bitmapX, p.bitmapY, p.bitmapW, p.bitmapH);
    for (int y = p.bitmapY; y < p.bitmapY + p.bitmapH; ++y)
        for (int x = p.bitmapX; x < p.bitmapX + p.bitmapW; ++x) EXPECT_EQ(shown.Pixel(x, y), drawn.Pixel(x, y));

    // A click on the glyph button reaches its notify window with its id and value.
    Click(ScreenOf(close, 8, 7));
    EXPECT_EQ(HeardText(), "P8192,8192 R8192,8192 C8192,8192");
}

TEST_F(KitControls, TheTabStripsColoursClicksAndDisabledTabs)
{
    const char* const texts[] = {"&Aktiviteter", "&Fag", "&Medarbejdere", "&Lokaler", "&Ringetider"};
    HWND tab = CreateTabWnd(5, Inst(), owner_, owner_, 10, 100, 500, 22, texts);
    ASSERT_NE(tab, nullptr);
    ShowWindow(tab, SW_SHOW);
    UpdateWindow(tab);
    TabWS* t = CtlRec<TabWS>(tab);
    ASSERT_EQ(t->count, 5);
    Canvas c(500, 22);
    LaesBack(tab, &c);

    // Tabs 0-3 in palette colours 7, 13, 8 and 10; the fifth in the button-text colour.
    const int colours[] = {7, 13, 8, 10};
    for (int i = 0; i < 5; ++i) {
        const int l = t->positions[size_t(i)] + 3, r = t->positions[size_t(i) + 1] - 3;
        for (int k = 0; k < 4; ++k) {
            const int n = c.Count(l, 2, r, 20, PalColor(colours[k]));
            if (k == i)
                EXPECT_GT(n, 10) << "tab " << i;
            else
                EXPECT_EQ(n, 0) << "tab " << i << " colour " << colours[k];
        }
        if (i == 4) {
            EXPECT_GT(c.Count(l, 2, r, 20, GetSysColor(COLOR_BTNTEXT)), 10);
        }
    }
    // The selected tab (0) is open at the bottom; the others stand on the bottom line.
    const int mid0 = (t->positions[0] + t->positions[1]) / 2, mid1 = (t->positions[1] + t->positions[2]) / 2;
    EXPECT_EQ(c.Pixel(mid0, 21), PalColor(0));
    EXPECT_EQ(c.Pixel(mid1, 21), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(c.Pixel(mid1, 2), GetSysColor(COLOR_BTNHIGHLIGHT));

    // A click selects and tells; a disabled tab is embossed and ignores clicks.
    Click(ScreenOf(tab, mid1 + t->positions[2] - t->positions[1], 12));
    EXPECT_EQ(HeardText(), "T2");
    EXPECT_EQ(SendMessageA(tab, UM_TAB_GETCUR, 0, 0), 2);
    SendMessageA(tab, UM_TAB_DISABLE, 3, 0);
    EXPECT_EQ(SendMessageA(tab, UM_TAB_ISENABLED, 3, 0), 0);
    const int l3 = t->positions[3], r3 = t->positions[4];
    Click(ScreenOf(tab, (l3 + r3) / 2, 12));
    EXPECT_EQ(HeardText(), "T2");
    EXPECT_EQ(SendMessageA(tab, UM_TAB_GETCUR, 0, 0), 2);
    LaesBack(tab, &c);
    EXPECT_GT(c.Count(l3 + 5, 3, r3 - 3, 20, GetSysColor(COLOR_BTNHIGHLIGHT)), 5);
    EXPECT_GT(c.Count(l3 + 5, 3, r3 - 3, 20, GetSysColor(COLOR_BTNSHADOW)), 5);

    // Disabling the selected tab leaves none; selecting a disabled or missing tab selects none.
    SendMessageA(tab, UM_TAB_DISABLE, 2, 0);
    EXPECT_EQ(SendMessageA(tab, UM_TAB_GETCUR, 0, 0), 5);
    SendMessageA(tab, UM_TAB_SELECT, 1, 0);
    EXPECT_EQ(SendMessageA(tab, UM_TAB_GETCUR, 0, 0), 1);
    SendMessageA(tab, UM_TAB_SELECT, 3, 0);
    EXPECT_EQ(SendMessageA(tab, UM_TAB_GETCUR, 0, 0), 5);
    SendMessageA(tab, UM_TAB_SELECT, 9, 0);
    EXPECT_EQ(SendMessageA(tab, UM_TAB_GETCUR, 0, 0), 5);
}

TEST_F(KitControls, ARecordListGetsItsScrollBarAtTheRepaintAfterItGrows)
{
    HWND panel = CreateWindowExA(0, "KitCtlOwner", "", WS_CHILD | WS_VISIBLE, 10, 10, 300, 200, owner_, nullptr,
                                 Inst(), nullptr);
    std::vector<std::string> lines = {"Husk nøgler", "Ekskursion", "Bus kl. 8"};
    ListeRows rows;
    rows.lines = &lines;
    HWND list = CreateListe(panel, rows, 4, 5, 5, 160, '-', 48);
    ASSERT_NE(list, nullptr);
    ShowWindow(list, SW_SHOW);
    UpdateWindow(list);
    RECT r;
    GetClientRect(list, &r);
    EXPECT_EQ(r.bottom, 44);
    EXPECT_EQ(FindWindowExA(list, nullptr, "SCROLLBAR", nullptr), nullptr);

    lines.insert(lines.end(), {"Linje 4", "Linje 5", "Linje 6"});
    EXPECT_EQ(FindWindowExA(list, nullptr, "SCROLLBAR", nullptr), nullptr);   // not before the repaint
    InvalidateRect(list, nullptr, FALSE);
    UpdateWindow(list);
    HWND bar = FindWindowExA(list, nullptr, "SCROLLBAR", nullptr);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(IsWindowVisible(bar));
    GetWindowRect(bar, &r);
    EXPECT_EQ(r.right - r.left, kListeScrollBarWidth);

    // Scrolled down a page, then shrunk: the bar goes at the next repaint, back at the top.
    SendMessageA(list, WM_VSCROLL, SB_PAGEDOWN, LPARAM(bar));
    EXPECT_EQ(CtlRec<LISTEWS>(list)->offset, 22);
    lines.resize(2);
    InvalidateRect(list, nullptr, FALSE);
    UpdateWindow(list);
    EXPECT_EQ(FindWindowExA(list, nullptr, "SCROLLBAR", nullptr), nullptr);
    EXPECT_EQ(CtlRec<LISTEWS>(list)->offset, 0);

    // The lines are drawn in colour 16 on colour 0; a double click is Alt to the panel's host.
    Canvas c(160, 44);
    LaesBack(list, &c);
    EXPECT_GT(c.Count(0, 0, 160, 11, PalColor(16)), 10);
    EXPECT_EQ(c.Count(0, 22, 160, 44, PalColor(0)), 160 * 22);
    SendMessageA(list, WM_LBUTTONDBLCLK, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(HeardText(), "K18");

    SendMessageA(list, UM_LISTE_ROWS, 0, 2);
    GetClientRect(list, &r);
    EXPECT_EQ(r.bottom, 22);
}

TEST_F(KitControls, TheTooltipsSizePlaceAndOneAtATime)
{
    HDC dc = GetDC(owner_);
    HGDIOBJ old = SelectObject(dc, KitStandardFont());
    SIZE longest{}, other{}, tid{};
    GetTextExtentPoint32A(dc, "Medarbejdere og lokaler", 23, &longest);
    GetTextExtentPoint32A(dc, "Andet", 5, &other);
    GetTextExtentPoint32A(dc, "Tid", 3, &tid);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(owner_, dc);

    // Three lines with the longest in the middle: three lines high, as wide as that line.
    RECT o;
    GetWindowRect(owner_, &o);
    const char* text = "Akt\nMedarbejdere og lokaler\nLok";
    POINT at{o.left + 50, o.top + 60};
    ShowTooltip(text, &at, 0);
    EXPECT_EQ(gTooltipVist, 1);
    EXPECT_TRUE(IsWindowVisible(gHwndTooltip));
    RECT r;
    GetWindowRect(gHwndTooltip, &r);
    EXPECT_EQ(r.left, at.x);
    EXPECT_EQ(r.top, at.y);
    EXPECT_EQ(r.right - r.left, longest.cx + 5);
    EXPECT_EQ(r.bottom - r.top, 3 * tm.tmHeight + 5);
    EXPECT_NE(GetForegroundWindow(), gHwndTooltip);

    // A second tip while one shows changes nothing until it is hidden.
    ShowTooltip("Andet", &at, 0);
    RECT same;
    GetWindowRect(gHwndTooltip, &same);
    EXPECT_TRUE(EqualRect(&r, &same));
    HideTooltip();
    EXPECT_EQ(gTooltipVist, 0);
    EXPECT_FALSE(IsWindowVisible(gHwndTooltip));
    GetWindowRect(gHwndTooltip, &r);
    EXPECT_EQ(r.right - r.left, 0);
    HideTooltip();   // nothing shown: only hidden
    EXPECT_FALSE(IsWindowVisible(gHwndTooltip));

    // Near the owner's right edge it jumps left; near its bottom it jumps up.
    at = POINT{o.right - 10, o.bottom - 10};
    ShowTooltip("Andet", &at, 7);
    GetWindowRect(gHwndTooltip, &r);
    EXPECT_EQ(r.left, at.x - (other.cx + 7 + 5));
    EXPECT_EQ(r.top, at.y - (tm.tmHeight + 22));
    HideTooltip();
    ShowTooltip("", &at, 0);
    EXPECT_EQ(gTooltipVist, 0);

    // Resting on a button or a cell shows its tip 17 pixels under the mouse; leaving hides it.
    HWND b = CreateNyButton(0, 201, Inst(), owner_, owner_, 0, 20, 20, 80, 22, "Gem alt", "Gem");
    HWND cell = CreateSolo(owner_, 0, 20, 60, 120, nullptr, "08:00 - 09:30", 50, "Tid");
    ShowWindow(b, SW_SHOW);
    ShowWindow(cell, SW_SHOW);
    const POINT onButton = ScreenOf(b, 30, 10);
    MouseTo(onButton);
    ASSERT_TRUE(WaitUntil([] { return gTooltipVist == 1; }));
    GetWindowRect(gHwndTooltip, &r);
    EXPECT_EQ(r.top, onButton.y + 17);
    Park();
    ASSERT_TRUE(WaitUntil([] { return gTooltipVist == 0; }));
    MouseTo(ScreenOf(cell, 30, 5));
    ASSERT_TRUE(WaitUntil([] { return gTooltipVist == 1; }));
    GetWindowRect(gHwndTooltip, &r);
    EXPECT_EQ(r.right - r.left, tid.cx + 5);
    Park();
    ASSERT_TRUE(WaitUntil([] { return gTooltipVist == 0; }));
}

TEST_F(KitControls, TheToolbarsTipsAndButtonsArrangeTheWindows)
{
    SetFrontEnd(&kFrontEnd);
    LaesKitMetrics();
    ServiceScope<KitWindowServices> windows(WorkWndServices());
    ASSERT_NE(CreateToolbar(owner_, Inst()), nullptr);
    AddMainToolbarButtons();
    SendMessageA(gHwndToolbar, TB_AUTOSIZE, 0, 0);
    EXPECT_EQ(GetDlgCtrlID(gHwndToolbar), 1);
    EXPECT_EQ(SendMessageA(gHwndToolbar, TB_BUTTONCOUNT, 0, 0), 7);
    EXPECT_EQ(SendMessageA(gHwndToolbar, TB_COMMANDTOINDEX, IDM_ARRANGER_KASKADE, 0), 4);

    RECT tb, oc;
    GetClientRect(gHwndToolbar, &tb);
    GetClientRect(owner_, &oc);
    gDesk = CreateWindowExA(0, "KitCtlOwner", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, tb.bottom + 2, oc.right,
                            oc.bottom - tb.bottom - 2, owner_, nullptr, Inst(), nullptr);
    HWND works[3];
    for (int i = 0; i < 3; ++i) {
        works[i] = CreateWindowExA(0, "KitCtlWork", "Vindue", WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME,
                                   300 - 40 * i, 40 + 30 * i, 150, 100, gDesk, nullptr, Inst(), nullptr);
        ASSERT_NE(works[i], nullptr);
    }

    // Every button shows its image of the strip, the save and focus images too.
    UpdateWindow(gHwndToolbar);
    Canvas shot(tb.right, tb.bottom);
    LaesBack(gHwndToolbar, &shot);
    for (int i : {1, 3, 4, 5, 6}) {
        RECT b;
        SendMessageA(gHwndToolbar, TB_GETITEMRECT, i, LPARAM(&b));
        EXPECT_GT(shot.Count(b.left + 3, b.top + 3, b.right - 3, b.bottom - 3, RGB(0, 0, 0)), 8) << i;
    }
    // The tip of the cascade button comes from the toolbar's list.
    RECT item;
    SendMessageA(gHwndToolbar, TB_GETITEMRECT, 4, LPARAM(&item));
    MouseTo(ScreenOf(gHwndToolbar, (item.left + item.right) / 2, (item.top + item.bottom) / 2));
    HWND tips = HWND(SendMessageA(gHwndToolbar, TB_GETTOOLTIPS, 0, 0));
    ASSERT_NE(tips, nullptr);
    std::string tip;
    EXPECT_TRUE(WaitUntil([&] {
        char t[80] = {};
        if (IsWindowVisible(tips)) GetWindowTextA(tips, t, sizeof t);
        tip = t;
        return tip == "Arranger i kaskade";
    })) << tip;

    // Its click cascades the windows from the least recently active one.
    Click(ScreenOf(gHwndToolbar, (item.left + item.right) / 2, (item.top + item.bottom) / 2));
    ASSERT_EQ(gCommands, std::vector<int>{IDM_ARRANGER_KASKADE});
    const int step = GetSystemMetrics(SM_CYCAPTION) + 3;
    for (int i = 0; i < 3; ++i) {
        RECT w;
        GetWindowRect(works[i], &w);
        MapWindowPoints(nullptr, gDesk, reinterpret_cast<POINT*>(&w), 2);
        EXPECT_EQ(w.left, step * i) << i;
        EXPECT_EQ(w.top, step * i) << i;
        EXPECT_EQ(w.right - w.left, 200) << i;
    }
    for (HWND w : works) DestroyWindow(w);
    SetFrontEnd(nullptr);
}

TEST_F(KitControls, AWorkWindowsCaptionAndSwitchButtonsAreOwnButtons)
{
    InstallTestWndClasses();
    TestWndServices services;
    ServiceScope<KitControlServices> ownButtons([](KitControlServices& k) { k.CreateNyButton = CreateNyButton; });
    RECT oc;
    GetClientRect(owner_, &oc);
    HWND desk = CreateWindowExA(0, "KitCtlOwner", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, oc.right,
                                oc.bottom, owner_, nullptr, Inst(), nullptr);
    HWND w = OpenTestWnd(desk, "Aktiviteter", IDM_AKTI_UGE, 20, 20);
    ASSERT_NE(w, nullptr);
    Ens* e = TestWndEns(w);

    // Close, maximise and minimise: 16 x 14 glyph buttons of the caption.
    const struct {
        KitWnd wnd;
        uint32_t glyph;
    } caption[] = {{e->hwndClose, 2}, {e->hwndMaxi, 4}, {e->hwndMini, 1}};
    char cls[32];
    for (const auto& c : caption) {
        ASSERT_NE(c.wnd, nullptr);
        GetClassNameA(HWND(c.wnd), cls, sizeof cls);
        EXPECT_STREQ(cls, "NyButtonWndClass");
        RECT r;
        GetClientRect(HWND(c.wnd), &r);
        EXPECT_EQ(r.right * 100 + r.bottom, 1614);
        EXPECT_EQ((CtlRec<BWS>(HWND(c.wnd))->style & kNybGlyphMask) >> 12, c.glyph);
    }
    // The switch buttons "1" and "2" below the grid; the second one switches the layout.
    for (int i = 0; i < kTestWndSwitches; ++i) {
        HWND b = HWND(e->hwndSwitchButtons[i]);
        ASSERT_NE(b, nullptr);
        GetClassNameA(b, cls, sizeof cls);
        EXPECT_STREQ(cls, "NyButtonWndClass");
        EXPECT_EQ(CtlRec<BWS>(b)->txt, std::to_string(i + 1));
    }
    Click(ScreenOf(HWND(e->hwndSwitchButtons[1]), 4, 4));
    EXPECT_EQ(TestWndOf(w)->layout, 2);
    Click(ScreenOf(HWND(e->hwndClose), 8, 7));
    EXPECT_FALSE(IsWindow(w));
}

// Every control in its states in one window, for a person to look at: text buttons (normal,
// pressed, highlighted, disabled, with the focus frame, the default button), glyph buttons in
// their three states, sort heads, the tab strip, an activity list, a staff list with minutes,
// hours and origin letters, a remark list, a single cell, an open drop-down list and a tip.
TEST_F(KitControls, ASheetOfTheControls)
{
    SwtFreeAll();
    int section = 0;
    const char* src = std::getenv("KARV_SOURCE_DIR");
    ASSERT_EQ(SwtReadLayoutFile(std::string(src ? src : ".") + "/src/resources/ini/KarvSwt.ini", &section), 0);
    InitTabRecord0(&gTabData_akti, &gTabDef_akti);
    std::vector<uint32_t> akti;
    for (const char* name : {"Fys 2.a", "Mat 1.b", "Eng 3.c", "Bio 1.a", "Kemi 2.b"}) {
        const uint32_t r = NewRec(&gTabData_akti, &gTabDef_akti);
        const int f = FindFieldByName(&gTabDef_akti, "Aktivitet");
        std::strcpy(reinterpret_cast<char*>(GetRec(&gTabData_akti, r, &gTabDef_akti) + gTabDef_akti.Felt[f].Offset),
                    name);
        SetRecStatus(r, &gTabDef_akti, &gTabData_akti, 10);
        akti.push_back(r);
    }

    auto button = [&](uint32_t style, int id, int x, int y, int w, int h, const char* text) {
        HWND b = CreateNyButton(style, id, Inst(), owner_, owner_, 0, x, y, w, h, "", text);
        ShowWindow(b, SW_SHOW);
        return b;
    };
    const char* const states[] = {"Normal", "Trykket", "Fremhævet", "Deaktiveret", "Fokus", "OK"};
    for (int i = 0; i < 6; ++i) {
        HWND b = button(0, i == 5 ? kNybDefaultId : 100 + i, 10 + i * 92, 10, 86, 24, states[i]);
        if (i == 1) CtlRec<BWS>(b)->drawnPressed = 1;
        if (i == 2) SendMessageA(b, UM_NYB_HILITE, 0, 0);
        if (i == 3) SendMessageA(b, UM_NYB_DISABLE, 0, 0);
        if (i == 4) SendMessageA(b, UM_NYB_SETFOCUS, 0, 0);
    }
    for (int state = 0; state < 3; ++state)
        for (int g = 0; g < 8; ++g) {
            HWND big = button(kNybGlyph117 | uint32_t(g << 12), 0, 10 + g * 20, 44 + state * 18, 0, 0, "");
            HWND small = button(kNybGlyph115 | uint32_t(g << 12), 0, 180 + g * 16, 44 + state * 18, 0, 0, "");
            for (HWND h : {big, small}) {
                if (state == 1) CtlRec<BWS>(h)->drawnPressed = 1;
                if (state == 2) SendMessageA(h, UM_NYB_DISABLE, 0, 0);
            }
        }
    SendMessageA(button(0, 300, 320, 44, 90, 18, "Navn"), UM_NYB_SETBITMAP, kNybBitmapRight, IDB_SORT_NED);
    SendMessageA(button(0, 301, 414, 44, 90, 18, "Dato"), UM_NYB_SETBITMAP, 0, IDB_SORT_OP);

    const char* const tabs[] = {"&Aktiviteter", "&Fag", "&Medarbejdere", "&Lokaler", "&Ringetider"};
    HWND tab = CreateTabWnd(5, Inst(), owner_, owner_, 10, 110, 560, 22, tabs);
    ShowWindow(tab, SW_SHOW);
    SendMessageA(tab, UM_TAB_SELECT, 1, 0);
    SendMessageA(tab, UM_TAB_DISABLE, 4, 0);

    HWND panel = CreateWindowExA(0, "KitCtlOwner", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 10, 140, 460, 140, owner_, nullptr,
                                 Inst(), nullptr);
    ListeRows activities;
    activities.recs = &akti;
    ShowWindow(CreateListe(panel, activities, 4, 4, 4, 250, 'K', 48), SW_SHOW);
    const std::vector<uint32_t> staff = {0, 0, 0};
    const std::vector<float> beregn = {1.5f, 2.25f, 0.75f}, minutes = {-1.0f, 45.0f, -1.0f};
    const std::vector<uint8_t> origins = {1, 3, 2};
    ListeRows staffRows;
    staffRows.recs = &staff;
    staffRows.beregn = &beregn;
    staffRows.minutes = &minutes;
    staffRows.origins = &origins;
    ShowWindow(CreateMedaListe(panel, staffRows, 3, 4, 56, SwtTotalWidth('M', 48, 0) + 60, 48), SW_SHOW);
    const std::vector<std::string> remark = {"Husk nøgler til fysik", "Bus kl. 8"};
    ListeRows remarkRows;
    remarkRows.lines = &remark;
    ShowWindow(CreateListe(panel, remarkRows, 2, 4, 96, 250, '-', 48), SW_SHOW);
    ShowWindow(CreateSolo(panel, 0, 4, 122, 120, nullptr, "08:00 - 09:30", 48, "Tid"), SW_SHOW);

    HWND list = CreateListBox(owner_, Inst(), true);
    for (const char* t : kBells) SendMessageA(list, UM_LB_ADDSTRING, 0, LPARAM(t));
    SendMessageA(list, UM_LB_SETCUR, 3, 0);
    const POINT lp = ScreenOf(owner_, 500, 150);
    SetWindowPos(list, HWND_TOP, lp.x, lp.y, 110, 6 * kLbRowHeight + 2, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    const POINT tp = ScreenOf(owner_, 300, 300);
    ShowTooltip("Akt\nMedarbejdere og lokaler\nLok", &tp, 0);
    RedrawWindow(owner_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RedrawWindow(gHwndTooltip, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    PumpMessages();

    const std::string path = GemWindowPng(owner_, "kit_controls_sheet");
    EXPECT_FALSE(path.empty());
    EXPECT_GT(FileSize(path), 5000);

    HideTooltip();
    DestroyWindow(list);
    ResetTab(&gTabData_akti, false, &gTabDef_akti);
    SwtFreeAll();
}

}  // namespace
