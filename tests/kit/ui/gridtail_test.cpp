// The shared own switch of the list windows (kit/ui/gridtail.h): which of the window's parts
// each message reaches, what it answers, and what goes on to the default handling.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/ui/gridtail.h"
#include "kit/ui/workproc.h"
#include "platform/messages.h"
#include "platform/testqueries.h"
#include "support/recorder.h"

namespace {

// The smallest record a tail can work on: it holds just the fields that the member pointers set in
// Hale refer to.
struct Liste {
    Ens ens{};
    int kommando = 4711;
    std::vector<KitWnd> sortKnapper;
};

std::string gSpor;   // what the window's parts were asked, in order
// A space separates the entries, so a message that wrongly reaches two parts gives "head corner"
// and fails the comparison with a single word.
void Spor(const std::string& s) { gSpor += (gSpor.empty() ? "" : " ") + s; }

constexpr UINT kProeveSpoergsmaal = UM_TEST_FIRST;

// Builds a tail whose parts only note their name in gSpor, or return a number that can be
// calculated from their arguments. Without medHjoerne the corner and row head parts stay unset,
// which is what sends UM_PAINT_ROWHEAD on to the default handling.
GridWndTail<Liste> Hale(bool medHjoerne)
{
    GridWndTail<Liste> t{};
    t.EnsField = &Liste::ens;
    t.Command = &Liste::kommando;
    t.Layouts = [](const Liste*) { return 3; };
    t.Closing = [](HWND, Liste*) { Spor("closing"); };
    t.Sized = [](Liste*) { Spor("sized"); };
    t.Scrolled = [](Liste*) { Spor("scrolled"); };
    t.Key = [](HWND, Liste*, const KeyRec& k) { Spor("key " + std::to_string(k.Key)); };
    t.Shortcuts = [](HWND, Liste*) { Spor("shortcuts"); };
    t.Clicked = [](HWND, Liste*) { Spor("clicked"); };
    t.TegnHead = [](Liste*) { Spor("head"); };
    t.TegnCells = [](Liste*) { Spor("cells"); };
    t.TegnTitle = [](Liste*) { Spor("title"); };
    t.Layout = [](HWND, Liste*, int n) { Spor("layout " + std::to_string(n)); };
    // UM_SWT_SELECT carries this number in lParam when a sort button sent it. The cases use 1 for
    // a sort button and 7 for a sender the tail does not know.
    t.SortId = 1;
    t.SortButtons = &Liste::sortKnapper;
    t.Sort = [](HWND, Liste*, int n) { Spor("sort " + std::to_string(n)); };
    // Width and height divide by different numbers, so a mix-up of the two shows: for 400 the
    // width adds 200 to the margin and the height adds 100.
    t.PrefWidth = [](const Liste*, int margen, int plads) { return margen + plads / 2; };
    t.PrefHeight = [](const Liste*, int margen, int plads) { return margen + plads / 4; };
    t.TestQuery = kProeveSpoergsmaal;
    t.TestAnswer = [](const Liste*, WPARAM wp) { return LRESULT(wp * 10); };
    if (medHjoerne) {
        t.TegnCorner = [](Liste*) { Spor("corner"); };
        t.TegnRowHead = [](Liste*) { Spor("rowhead"); };
    }
    return t;
}

const GridWndTail<Liste> kUdenHjoerne = Hale(false);
const GridWndTail<Liste> kMedHjoerne = Hale(true);

class GridTail : public ::testing::Test {
protected:
    void SetUp() override
    {
        gSpor.clear();
        // The switch for test queries is global to the program. Its old value is kept for
        // TearDown, and it is turned off so that the first table can show the query being passed
        // on.
        spoergsmaalFoer_ = TestQueriesAnswered();
        SetTestQueriesAnswered(false);
        wnd_ = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(wnd_, nullptr);
        // The tail tells the column header from the corner by window handle, so plain STATIC
        // windows are enough. The same two handles serve as sort buttons, where only their number
        // matters: button 2 does not exist.
        kolHoved_ = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, wnd_, nullptr, nullptr, nullptr);
        hjoerne_ = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, wnd_, nullptr, nullptr, nullptr);
        liste_.ens.hwndColHead = kolHoved_;
        liste_.ens.hwndCorner = hjoerne_;
        liste_.sortKnapper = {kolHoved_, hjoerne_};   // two buttons: 0 and 1
    }
    void TearDown() override
    {
        // TearDown also runs when SetUp stopped at its ASSERT, and then there is no window to
        // destroy.
        if (IsWindow(wnd_)) DestroyWindow(wnd_);
        SetTestQueriesAnswered(spoergsmaalFoer_);
    }
    // The tail's answer: taken or not, and the result.
    std::pair<bool, LRESULT> Send(const GridWndTail<Liste>& t, UINT msg, WPARAM wp, LPARAM lp)
    {
        // No case expects -99, so a message that is taken without an answer being set is noticed.
        LRESULT r = -99;
        const bool taken = GridWndMessage(t, wnd_, &liste_, msg, wp, lp, &r);
        return {taken, r};
    }

    UiRecorder ui_;
    bool spoergsmaalFoer_ = false;
    HWND wnd_ = nullptr, kolHoved_ = nullptr, hjoerne_ = nullptr;
    Liste liste_;
};

TEST_F(GridTail, EachMessageReachesItsPartOrGoesOn)
{
    struct Case {
        bool medHjoerne;
        UINT msg;
        WPARAM wp;
        LPARAM lp;   // for UM_PAINT_HEAD: 0 the column header, 1 the corner, 2 another pane
        bool taken;
        LRESULT result;
        const char* spor;
    } cases[] = {
        {false, UM_PAINT_HEAD, 0, 1, true, 0, "head"},   // without a corner any pane is the header
        {true, UM_PAINT_HEAD, 0, 0, true, 0, "head"},
        {true, UM_PAINT_HEAD, 0, 1, true, 0, "corner"},
        {true, UM_PAINT_HEAD, 0, 2, true, 0, ""},
        {false, UM_PAINT_CELLS, 0, 0, true, 0, "cells"},
        {false, UM_CHILD_PAINT, 0, 0, true, 0, "title"},
        {false, UM_PAINT_ROWHEAD, 0, 0, false, 0, ""},   // no row heads: the default handling
        {true, UM_PAINT_ROWHEAD, 0, 0, true, 0, "rowhead"},
        {false, UM_CLICK_ROWHEAD, 0, 0, false, 0, ""},
        {false, UM_SWT_SELECT, WPARAM(kSwitchButtonId + 2), 0, true, 0, "layout 2"},
        {false, UM_SWT_SELECT, 1, 1, true, 0, "sort 1"},
        {false, UM_SWT_SELECT, 2, 1, true, 0, ""},   // no such sort button
        {false, UM_SWT_SELECT, 0, 7, true, 0, ""},   // another sender's buttons
        {false, UM_PREF_WIDTH, 400, 0, true, gKitMetrics.cxVScroll + 2 * gKitMetrics.cxFrame + 200, ""},
        {false, UM_PREF_HEIGHT, 400, 0,
         true, gKitMetrics.cyCaption + gKitMetrics.cyHScroll + 2 * gKitMetrics.cyFrame + 100, ""},
        {false, UM_GET_WND_CMD, 0, 0, true, 4711, ""},
        {false, kProeveSpoergsmaal, 3, 0, false, 0, ""},   // test queries off
        {false, WM_RBUTTONDOWN, 0, 0, true, 0, "shortcuts"},
        {false, WM_KEYDOWN, 'A', 0, true, 0, "key 65"},
        {false, WM_MOUSEACTIVATE, 0, 0, false, 0, ""},
    };
    // One record and one window serve all the cases; only the trace is cleared between them.
    for (const Case& c : cases) {
        gSpor.clear();
        LPARAM lp = c.lp;
        // Turns the table's 0, 1 and 2 into real handles. The window itself plays the other pane,
        // being neither header nor corner.
        if (c.msg == UM_PAINT_HEAD) lp = c.lp == 0 ? LPARAM(kolHoved_) : c.lp == 1 ? LPARAM(hjoerne_) : LPARAM(wnd_);
        const auto [taken, result] = Send(c.medHjoerne ? kMedHjoerne : kUdenHjoerne, c.msg, c.wp, lp);
        EXPECT_EQ(taken, c.taken) << std::hex << c.msg << " " << c.wp;
        // The result means something only for a message that was taken; otherwise the default
        // handling gives the answer.
        if (taken) {
            EXPECT_EQ(result, c.result) << std::hex << c.msg << " " << c.wp;
        }
        EXPECT_EQ(gSpor, c.spor) << std::hex << c.msg << " " << c.wp;
    }

    // The same query as in the table, now answered: TestAnswer makes 3 * 10 = 30.
    SetTestQueriesAnswered(true);
    EXPECT_EQ(Send(kUdenHjoerne, kProeveSpoergsmaal, 3, 0), std::make_pair(true, LRESULT(30)));
}

TEST_F(GridTail, SizingKeepsTheSmallestSizeAndLaysOutAgain)
{
    // The proposed rectangle is 20 x 10, below the minimum both ways. WM_SIZING lets the handler
    // change it in place, and TRUE tells Windows that it did.
    RECT r{100, 100, 120, 110};
    EXPECT_EQ(Send(kUdenHjoerne, WM_SIZING, WMSZ_BOTTOMRIGHT, LPARAM(&r)), std::make_pair(true, LRESULT(TRUE)));
    EXPECT_EQ(r.right - r.left, kGridWndMinWidth);
    EXPECT_EQ(r.bottom - r.top, kGridWndMinHeight);
    EXPECT_EQ(gSpor, "sized");
}

// WM_DESTROY: the window's own closing first, then the main window is told and the record is
// given back and deleted.
TEST_F(GridTail, DestroyClosesTellsTheMainWindowAndDeletesTheRecord)
{
    // Static because the destructor of a local class and a lambda without captures cannot reach
    // the function's automatic variables.
    static bool sSlettet;
    struct Sporet : Liste {
        ~Sporet() { sSlettet = true; }
    };
    static const GridWndTail<Sporet> kHale = [] {
        GridWndTail<Sporet> t{};
        t.EnsField = &Sporet::ens;
        // The trace tells which came first: if the record were deleted before Closing ran, the
        // text would be "closing after delete".
        t.Closing = [](HWND, Sporet*) { Spor(sSlettet ? "closing after delete" : "closing"); };
        return t;
    }();
    sSlettet = false;
    // The tail takes over the record and deletes it on WM_DESTROY, so the test must neither delete
    // it nore touch it after the message.
    auto* rec = new Sporet;
    SetWindowLongPtrA(wnd_, GWLP_USERDATA, LONG_PTR(rec));
    LRESULT r = -1;
    // Called directly because Send only accepts tails for Liste, and the record must be deleted as
    // a Sporet for its destructor to run.
    EXPECT_TRUE(GridWndMessage(kHale, wnd_, rec, WM_DESTROY, 0, 0, &r));
    EXPECT_EQ(r, 0);
    EXPECT_EQ(gSpor, "closing");
    EXPECT_TRUE(sSlettet);
    // The window must not keep a pointer to the deleted record, since messages can still arrive
    // after WM_DESTROY.
    EXPECT_EQ(GetWindowLongPtrA(wnd_, GWLP_USERDATA), 0);
    const std::vector<RecordedMsg> lukker = ui_.MessagesOf(UM_FLOAT_WND_CLOSING);
    ASSERT_EQ(lukker.size(), 1u);
    EXPECT_EQ(lukker[0].lparam, intptr_t(wnd_));
}

}  // namespace
