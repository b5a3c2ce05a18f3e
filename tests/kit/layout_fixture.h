// The screen layout's tests: a fake window system and tables set up by hand.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <vector>

#include "kit/layout.h"
#include "resources/karv_res.h"
#include "support/recorder.h"

inline bool operator==(const LayoutBox& a, const LayoutBox& b)
{
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
// Lets a failed EXPECT_EQ print the box as readable numbers instead of raw bytes.
inline std::ostream& operator<<(std::ostream& o, const LayoutBox& b)
{
    return o << "{" << b.x << "," << b.y << "," << b.w << "," << b.h << "}";
}

namespace layout_test {

// A fake window system: handles from a counter, where each window was put last, the element
// windows' data and the dividers' records.
inline int gNaeste;
// Keeps only the last place of each window, so a test sees where a window ended and not how often
// it was moved.
inline std::map<KitWnd, LayoutBox> gPlaceret;
inline std::map<KitWnd, LayoutElement*> gData;
inline std::map<KitWnd, DivideStruct> gDividere;
inline std::vector<KitWnd> gOedelagt;

// The counter is raised before use, so the first handle is 0x10010 and none is null. Handles are
// distinct within a test; SetUp starts the count again.
inline KitWnd Ny() { return reinterpret_cast<KitWnd>(intptr_t(0x10000 + 16 * ++gNaeste)); }

// The recorder is declared before the window services, so it is built first and destroyed last.
struct LayoutTest : ::testing::Test {
    UiRecorder rec;
    ServiceScope<LayoutWindowServices> vinduer{[](LayoutWindowServices& s) {
        // Remembers which record a window points to. Records move within the tables when elements
        // are removed or dragged, and tests use this map to see that the window data moved along.
        s.CreateElementWnd = [](LayoutElement* r) {
            KitWnd w = Ny();
            gData[w] = r;
            return w;
        };
        s.SetElementData = [](KitWnd w, LayoutElement* r) { gData[w] = r; };
        // The parameters come as edge, band, position, kind, while DivideStruct starts with the
        // kind; keep the two orders apart.
        s.CreateDivider = [](int kant, int baand, int pos, int slags) {
            KitWnd w = Ny();
            gDividere[w] = DivideStruct{slags, kant, baand, pos, {}};
            return w;
        };
        s.CreateCaptionButtons = [](LayoutElement* r) {
            r->hwndLuk = Ny();
            r->hwndStr = Ny();
        };
        // The window loses its data and divider record, but its last place stays in gPlaceret, so
        // a box found there does not prove that the window still exists.
        s.DestroyWnd = [](KitWnd w) {
            gOedelagt.push_back(w);
            gData.erase(w);
            gDividere.erase(w);
        };
        s.PlaceWnd = [](KitWnd w, int x, int y, int cx, int cy) { gPlaceret[w] = LayoutBox{x, y, cx, cy}; };
    }};

    void SetUp() override
    {
        // The layout tables are globals that outlive a test, so they are emptied before the sizes
        // below are set.
        LayoutReset();
        gLayoutKlient = {1, 1, 1000, 700};
        gLayoutCaption = 16;
        gNaeste = 0;
        gPlaceret.clear();
        gData.clear();
        gDividere.clear();
        gOedelagt.clear();
    }
    void TearDown() override { LayoutReset(); }

    // Goes through the real insertion, with its choice of band and fitting of lengths. Height
    // comes before width.
    static UiWnd Tilfoej(int kant, int h, int w, int kommando = IDM_BEGIVENHED_KANT)
    {
        return LayoutAddElement(h, w, kant, false, "Aktuel", kommando);
    }
    // Band b of an edge set directly: its thickness and its elements' lengths (each with its own
    // length and thickness), with element windows, hosted windows and dividers.
    static void SaetBaand(int kant, int b, int tyk, const std::vector<int>& laengder, int egenLaengde = 100,
                          int egenTyk = 80)
    {
        LayoutSection& s = Sektion(kant, b);
        s = LayoutSection{kant, b, tyk, Ny(), int(laengder.size())};
        // The count only grows, so a test that wants fewer bands must call LayoutReset first.
        // Setting band 1 alone would still count two bands.
        gLayoutEdge[kant].AntalBaand = std::max(gLayoutEdge[kant].AntalBaand, b + 1);
        for (int k = 0; k < int(laengder.size()); ++k) {
            LayoutElement& e = Element(kant, b, k);
            e = LayoutElement{};
            e.Kant = kant;
            e.Baand = b;
            e.Pos = k;
            e.Laengde = laengder[k];
            e.EgenLaengde = egenLaengde;
            e.EgenTykkelse = egenTyk;
            e.dc.TextIdx = e.dc.BkIdx = kDrawCtxUnset;
            e.hwnd = Ny();
            e.hwndVindue = Ny();
            e.hwndDivider = Ny();
            gData[e.hwnd] = &e;
        }
        // All edges are measured again, because the thickness of the left and right bands shortens
        // the top and bottom edges.
        for (int k = 0; k < kLayoutKanter; ++k) gLayoutEdge[k].Laengde = LayoutEdgeLength(k);
    }
    static std::vector<int> Laengder(int kant, int b)
    {
        std::vector<int> v;
        for (int k = 0; k < Sektion(kant, b).AntalElementer; ++k) v.push_back(Element(kant, b, k).Laengde);
        return v;
    }
    std::vector<UiWnd> Modtagere(unsigned msg) const
    {
        std::vector<UiWnd> v;
        for (const RecordedMsg& m : rec.MessagesOf(msg)) v.push_back(m.wnd);
        return v;
    }
};

}  // namespace layout_test
