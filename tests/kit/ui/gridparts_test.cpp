// The sort buttons of the list windows (kit/ui/gridparts.h): what a button is made with, and
// which picture the marks put on which button.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/ui/gridparts.h"
#include "platform/messages.h"
#include "platform/services.h"
#include "resources/karv_res.h"

namespace {

// What the button service was asked to make.
struct Gjort {
    // The fields are filled by position in LavProeveKnap and in the table ventet, so a change of
    // order here must be made in both.
    int id, value, x, y, w, h;
    HWND parent, notify;
    std::string tip, text;
};
// LavProeveKnap adds one record per request, in call order. SetUp empties the list, so the counts
// hold for one test alone.
std::vector<Gjort> gGjort;

// A button that keeps the last picture it was given.
LRESULT CALLBACK KnapProc(HWND h, UINT m, WPARAM wp, LPARAM lp)
{
    // The picture's number is kept as the window's user data, which is 0 in a new window, so 0
    // reads as no picture.
    if (m == UM_NYB_SETBITMAP && wp == 0x20) {
        SetWindowLongPtrA(h, GWLP_USERDATA, lp);
        return 0;
    }
    return DefWindowProcA(h, m, wp, lp);
}

// The request is noted before the window is made, so it counts even if Windows refuses to make the
// button. Both texts become std::string and must not be null.
HWND LavProeveKnap(uint32_t, int id, HINSTANCE inst, HWND parent, HWND notify, int value, int x, int y, int w, int h,
                   const char* tip, const char* text)
{
    gGjort.push_back({id, value, x, y, w, h, parent, notify, tip, text});
    return CreateWindowExA(0, "GridPartsKnap", text, WS_CHILD, x, y, w, h, parent, nullptr, inst, nullptr);
}

class SortKnapper : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = KnapProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "GridPartsKnap";
        // From the second test on the class already exists and the call fails. The result can be
        // ignored, as the class registered first has the same procedure.
        RegisterClassA(&wc);
        pane_ = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 300, 40, nullptr, nullptr, wc.hInstance, nullptr);
        ASSERT_NE(pane_, nullptr);
        gGjort.clear();
    }
    // The buttons are children of the pane and are destroyed with it.
    void TearDown() override { DestroyWindow(pane_); }

    HWND pane_ = nullptr;
};

TEST_F(SortKnapper, AButtonIsMadeWithItsTextHoverTextPlaceAndClickValues)
{
    ServiceScope<KitControlServices> knapper([](KitControlServices& k) { k.CreateNyButton = LavProeveKnap; });
    const HINSTANCE inst = GetModuleHandleA(nullptr);
    // Without a place the button lands at 0, 0 and is 10 wide; {5, 12, 40} gives x, y and width.
    // The height is the argument before the texts. The last argument replaces "Sorter efter " in
    // front of the hover text, and null texts count as empty.
    HWND sortKnap = LavSortKnap(inst, pane_, pane_, 103, 7, 16, "Navn", "Fornavn");
    HWND flyttet = LavSortKnap(inst, pane_, nullptr, 4, 2, 11, "A", "Vis arkiv øverst", {5, 12, 40}, "");
    HWND udenTekst = LavSortKnap(inst, pane_, pane_, 0, 1, 16, nullptr, nullptr);
    EXPECT_NE(sortKnap, nullptr);
    EXPECT_NE(flyttet, nullptr);
    EXPECT_NE(udenTekst, nullptr);
    ASSERT_EQ(gGjort.size(), 3u);
    const Gjort ventet[] = {{103, 7, 0, 0, 10, 16, pane_, pane_, "Sorter efter Fornavn", "Navn"},
                            {4, 2, 5, 12, 40, 11, pane_, nullptr, "Vis arkiv øverst", "A"},
                            {0, 1, 0, 0, 10, 16, pane_, pane_, "Sorter efter ", ""}};
    for (size_t i = 0; i < 3; ++i) {
        const Gjort& g = gGjort[i];
        const Gjort& v = ventet[i];
        EXPECT_EQ(g.id, v.id) << i;
        EXPECT_EQ(g.value, v.value) << i;
        EXPECT_EQ(std::vector<int>({g.x, g.y, g.w, g.h}), std::vector<int>({v.x, v.y, v.w, v.h})) << i;
        EXPECT_EQ(g.parent, v.parent) << i;
        EXPECT_EQ(g.notify, v.notify) << i;
        EXPECT_EQ(g.tip, v.tip) << i;
        EXPECT_EQ(g.text, v.text) << i;
    }

    // No pane, or no button service: no button, and the service is not asked.
    EXPECT_EQ(LavSortKnap(inst, nullptr, pane_, 1, 1, 16, "Navn", "Navn"), nullptr);
    ServiceScope<KitControlServices> ingen([](KitControlServices& k) { k.CreateNyButton = nullptr; });
    EXPECT_EQ(LavSortKnap(inst, pane_, pane_, 1, 1, 16, "Navn", "Navn"), nullptr);
    EXPECT_EQ(gGjort.size(), 3u);
}

TEST_F(SortKnapper, TheMarkIsTheDownTriangleAscendingTheUpOneDescendingAndNoneElsewhere)
{
    ServiceScope<KitControlServices> knapper([](KitControlServices& k) { k.CreateNyButton = LavProeveKnap; });
    std::vector<KitWnd> b;
    for (int i = 0; i < 3; ++i) b.push_back(LavSortKnap(GetModuleHandleA(nullptr), pane_, pane_, i, 1, 16, "x", "x"));
    const auto billeder = [&] {
        std::vector<LONG_PTR> v;
        for (KitWnd k : b) v.push_back(GetWindowLongPtrA(HWND(k), GWLP_USERDATA));
        return v;
    };
    using V = std::vector<LONG_PTR>;
    // trykket is an index into b; -1 and 3 fall outside it and mark nothing. The cases share the
    // same three buttons, so they also show that old marks go: {1, false} leaves a picture on
    // button 1, and {2, true} must set it back to 0.
    const struct {
        int trykket;
        bool stigende;
        V ventet;
    } tilfaelde[] = {
        {1, true, V{0, IDB_SORT_NED, 0}},  {1, false, V{0, IDB_SORT_OP, 0}}, {2, true, V{0, 0, IDB_SORT_NED}},
        {-1, true, V{0, 0, 0}},            {3, false, V{0, 0, 0}},
    };
    for (const auto& t : tilfaelde) {
        SaetSortMaerke(b, t.trykket, t.stigende);
        EXPECT_EQ(billeder(), t.ventet) << t.trykket << " " << t.stigende;
    }
    EXPECT_EQ(IDB_SORT_NED, 111);
    EXPECT_EQ(IDB_SORT_OP, 112);

    // One button alone: marked it shows the direction, unmarked nothing.
    SaetSortMaerke(b[0], true, false);
    // The last case left no marks, so this picture comes from the single-button call alone.
    EXPECT_EQ(billeder(), (V{IDB_SORT_OP, 0, 0}));
    SaetSortMaerke(b[0], false, true);
    EXPECT_EQ(billeder(), (V{0, 0, 0}));
}

}  // namespace
