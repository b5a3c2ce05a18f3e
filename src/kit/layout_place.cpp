// Where the screen layout's windows go, how far a divider may move and what its move does,
// and the drop zones and the drop of a dragged element.
#include <algorithm>

#include "kit/layout.h"
#include "kit/layout_impl.h"
#include "platform/messages.h"

using namespace layout_detail;

namespace {

// A band that does not exist counts as thickness 0, so the position formulas below can add both
// bands without asking how many the edge has.
int T(int kant, int baand) { return baand < AntalBaand(kant) ? Sektion(kant, baand).Tykkelse : 0; }

// Where the elements of a band start across the edge.
int BaandStart(int kant, int baand)
{
    // Right and bottom are inclusive, hence the + 1: with right = 799, t0 = 100 and t1 = 50, band
    // 0 covers 700 to 799 and band 1 starts at 648. The two pixels between them, 698 and 699,
    // belong to band 0's divider. Any change here must be matched in DividerTvaers.
    const LayoutArea& a = gLayoutKlient;
    const int t0 = T(kant, 0), t1 = T(kant, 1);
    switch (kant) {
    case kKantHoejre: return baand == 0 ? a.right - t0 + 1 : a.right - t1 - t0 - 1;
    case kKantBund: return baand == 0 ? a.bottom - t0 + 1 : a.bottom - t1 - t0 - 1;
    case kKantVenstre: return baand == 0 ? a.left : a.left + t0 + 2;
    default: return baand == 0 ? a.top : a.top + t0 + 2;
    }
}

// Where the band's divider lies across the edge.
int DividerTvaers(int kant, int baand)
{
    // The divider lies on the inner side of its band, towards the desktop. With right = 799, t0 =
    // 100 and t1 = 50 the dividers start at 698 and 646; with left = 0 and the same bands they
    // start at 100 and 152.
    const LayoutArea& a = gLayoutKlient;
    const int t0 = T(kant, 0), t1 = T(kant, 1);
    switch (kant) {
    case kKantHoejre: return baand == 0 ? a.right - t0 - 1 : a.right - t1 - t0 - 3;
    case kKantBund: return baand == 0 ? a.bottom - t0 - 1 : a.bottom - t1 - t0 - 3;
    case kKantVenstre: return baand == 0 ? a.left + t0 : a.left + t0 + t1 + 2;
    default: return baand == 0 ? a.top + t0 : a.top + t0 + t1 + 2;
    }
}

int LangsStart(int kant)
{
    // Columns run from the top of the work area, while rows begin after the left columns, so a
    // change of the left bands' thickness also shifts the rows.
    return ErSoejle(kant) ? gLayoutKlient.top : gLayoutKlient.left + LayoutSectionSize(kKantVenstre);
}

// The extra 2 is the divider ahead of the element; the first element has none and starts at 0.
int Forskydning(int kant, int baand, int pos) { return pos == 0 ? 0 : LayoutOccupied(kant, baand, 0, pos - 1) + 2; }

// The length an element is shown with: the last element of a band takes the rest of the edge.
int VistLaengde(int kant, int baand, int pos)
{
    // Only the shown length is stretched or cut, the stored Laengde stays. On an edge of 600 a
    // last element at offset 402 is shown 198 long whatever it has stored, and 0 when those before
    // it already fill the edge.
    if (pos == Antal(kant, baand) - 1) return std::max(0, gLayoutEdge[kant].Laengde - Forskydning(kant, baand, pos));
    return Element(kant, baand, pos).Laengde;
}

// Turns along and across into x and y: in a column the length runs down the screen, in a row it
// runs to the right.
LayoutBox Boks(int kant, int langs, int tvaers, int laengde, int tykkelse)
{
    if (ErSoejle(kant)) return {tvaers, langs, tykkelse, laengde};
    return {langs, tvaers, laengde, tykkelse};
}

void Placer(KitWnd w, const LayoutBox& b)
{
    // A null handle or a missing service is skipped, so an edge can be placed before all its
    // windows exist. Negative sizes, which a very small work area can give, become 0.
    if (w && Svc().PlaceWnd) Svc().PlaceWnd(w, b.x, b.y, std::max(0, b.w), std::max(0, b.h));
}

// How short an element divider's move may make an element.
int MindsteLaengde(int kant) { return gLayoutCaption + (ErSoejle(kant) ? 5 : 2); }

}  // namespace

LayoutBox LayoutBandDividerBox(int kant, int baand)
{
    return Boks(kant, LangsStart(kant), DividerTvaers(kant, baand), gLayoutEdge[kant].Laengde, kDividerTykkelse);
}

LayoutBox LayoutElementBox(int kant, int baand, int pos)
{
    return Boks(kant, LangsStart(kant) + Forskydning(kant, baand, pos), BaandStart(kant, baand),
                VistLaengde(kant, baand, pos), T(kant, baand));
}

LayoutBox LayoutElementDividerBox(int kant, int baand, int pos)
{
    // The first element has nothing ahead of it to be divided from; the empty box gives any
    // divider window it has no size.
    if (pos == 0) return {0, 0, 0, 0};
    return Boks(kant, LangsStart(kant) + Forskydning(kant, baand, pos) - kDividerTykkelse, BaandStart(kant, baand),
                kDividerTykkelse, T(kant, baand));
}

// The box is relative to the element's own corner, unlike the element boxes. It starts 3 past the
// caption and ends 2 before the element's end.
LayoutBox LayoutHostedBox(const LayoutElement& e, int length, int thickness)
{
    const int c = gLayoutCaption;
    // Below these sizes the hosted window is given no room at all. Past the test at least 14
    // remain along the edge, since length - c - 5 is then 14 or more.
    if (length <= c + 18 || thickness <= 16) return {0, 0, 0, 0};
    const int tvaers = std::min(thickness - 4, e.EgenTykkelse);
    if (ErSoejle(e.Kant)) {
        // In a column the window is held to the right side with a margin of 2: thickness 100 and
        // own thickness 60 give x = 38 and width 60. When 4 or less is left over it starts at 2
        // and is cut to thickness - 4.
        const int x = thickness - e.EgenTykkelse > 4 ? thickness - e.EgenTykkelse - 2 : 2;
        return {x, c + 3, tvaers, length - c - 5};
    }
    return {c + 3, 2, length - c - 5, tvaers};
}

LayoutBox LayoutCloseButtonBox(int kant, int thickness)
{
    // p centres the button in the caption. A column has its caption across the top and the button
    // at the right end; a row has it down the left side and the button at the top.
    const int p = (gLayoutCaption - kKnapStr) / 2;
    if (ErSoejle(kant)) return {thickness - p - 14, p + 2, kKnapStr, kKnapStr};
    return {p + 2, p + 2, kKnapStr, kKnapStr};
}

LayoutBox LayoutSizeButtonBox(int kant, int thickness)
{
    const int p = (gLayoutCaption - kKnapStr) / 2;
    // In a band thinner than 31 the size button shrinks to nothing and only the close button
    // shows. Its place is 13 further along the caption than the close button's: to the left in a
    // column, below in a row.
    const int s = thickness >= 31 ? kKnapStr : 0;
    if (ErSoejle(kant)) return {thickness - p - 27, p + 2, s, s};
    return {p + 2, p + 15, s, s};
}

// Goes by the stored length, so a last element stretched over the rest of the edge keeps the glyph
// of its own length.
int LayoutSizeGlyph(const LayoutElement& e) { return e.Laengde == e.EgenLaengde + 15 ? 3 : 4; }

void LayoutMoveEdge(int kant)
{
    Arbejde arbejde;
    // Must come first: the band dividers' boxes and the last element's shown length are worked out
    // from this value.
    gLayoutEdge[kant].Laengde = LayoutEdgeLength(kant);
    for (int b = 0; b < AntalBaand(kant); ++b) {
        Placer(Sektion(kant, b).hwndDivider, LayoutBandDividerBox(kant, b));
        const int t = T(kant, b);
        for (int k = 0; k < Antal(kant, b); ++k) {
            LayoutElement& e = Element(kant, b, k);
            const LayoutBox box = LayoutElementBox(kant, b, k);
            Placer(e.hwnd, box);
            Placer(e.hwndDivider, LayoutElementDividerBox(kant, b, k));
            // The hosted window follows the shown length from the box, not e.Laengde, which
            // differs for the last element of a band.
            Placer(e.hwndVindue, LayoutHostedBox(e, ErSoejle(kant) ? box.h : box.w, t));
            Placer(e.hwndLuk, LayoutCloseButtonBox(kant, t));
            Placer(e.hwndStr, LayoutSizeButtonBox(kant, t));
            if (e.hwndStr && Svc().SetGlyph) Svc().SetGlyph(e.hwndStr, LayoutSizeGlyph(e));
        }
    }
}

void LayoutRecalcAll()
{
    // This outer hold covers all four edges, so the holds inside LayoutMoveEdge do not let a
    // compaction run between two of them.
    Arbejde arbejde;
    // Columns first: the rows lie between them.
    for (int kant : {kKantHoejre, kKantVenstre, kKantBund, kKantTop}) LayoutMoveEdge(kant);
}

// Gives how far the divider may go towards lower (minus) and higher (plus) coordinates. Both stay
// 0 for an unknown edge or band and for an element divider that has nothing to move.
void LayoutDividerRange(const DivideStruct& d, int* minus, int* plus)
{
    *minus = *plus = 0;
    const int kant = d.Kant, baand = d.Baand;
    if (kant < 0 || kant >= kLayoutKanter || baand >= AntalBaand(kant)) return;
    if (d.Slags == kDividerBaand) {
        const int t = T(kant, baand);
        // A band grows no further than its elements need, nor into the desktop's minimum. With 800
        // across, a minimum of 200, 150 used on this edge and 100 on the opposite one, at most 350
        // is free.
        const int vokse = std::max(0, std::min(LayoutNeededThickness(kant, baand) - t,
                                               Tvaers(kant) - DeskMin(kant) - LayoutSectionSize(kant) -
                                                   LayoutSectionSize(ModsatKant(kant))));
        const int skrumpe = std::max(0, t - gLayoutCaption - (ErSoejle(kant) ? 2 : 5));
        // The band grows inwards: towards lower coordinates on the right and bottom edges.
        const bool indadMinus = kant == kKantHoejre || kant == kKantBund;
        *minus = indadMinus ? vokse : skrumpe;
        *plus = indadMinus ? skrumpe : vokse;
        return;
    }
    const int n = Antal(kant, baand), k = d.Pos;
    // When the edge has room for every element's natural length there is nothing to trade between
    // them, so the divider stays put.
    if (k <= 0 || k >= n || gLayoutEdge[kant].Laengde >= LayoutNaturalRun(kant, baand, 0, n - 1)) return;
    const int mindst = MindsteLaengde(kant);
    // What one side gives up the other must be able to take. If the elements before the divider
    // can shrink 40 and grow 10, and those behind can shrink 25 and grow 60, minus is min(40, 60)
    // = 40 and plus is min(25, 10) = 10.
    int forSkrumpe = 0, forVokse = 0, bagSkrumpe = 0, bagVokse = 0;
    for (int i = 0; i < n; ++i) {
        const LayoutElement& e = Element(kant, baand, i);
        const int skrumpe = std::max(0, e.Laengde - mindst), vokse = std::max(0, LayoutNatural(e) - e.Laengde);
        (i < k ? forSkrumpe : bagSkrumpe) += skrumpe;
        (i < k ? forVokse : bagVokse) += vokse;
    }
    *minus = std::min(forSkrumpe, bagVokse);
    *plus = std::min(bagSkrumpe, forVokse);
}

// Delta is expected to lie within the range from LayoutDividerRange; it is not limited to that
// range here.
void LayoutDividerMoved(const DivideStruct& d, int delta)
{
    const int kant = d.Kant, baand = d.Baand;
    if (delta == 0 || kant < 0 || kant >= kLayoutKanter || baand >= AntalBaand(kant)) return;
    Arbejde arbejde;
    if (d.Slags == kDividerBaand) {
        LayoutSection& s = Sektion(kant, baand);
        const bool indadMinus = kant == kKantHoejre || kant == kKantBund;
        // On the right and bottom edges a move to lower coordinates widens the band: delta -10
        // makes it 10 thicker.
        s.Tykkelse = std::max(0, s.Tykkelse + (indadMinus ? -delta : delta));
        // Thicker or thinner columns change the length left for the rows, so the rows are fitted
        // again before the desktop and the edges are placed.
        if (ErSoejle(kant)) {
            LayoutFitEdge(kKantBund);
            LayoutFitEdge(kKantTop);
        }
        DeskRecalc();
        return;
    }
    const int n = Antal(kant, baand), k = d.Pos;
    if (k <= 0 || k >= n) return;
    const int mindst = MindsteLaengde(kant);
    // The two sides trade length and their sum stays: 200 and 300 with delta 30 become 230 and
    // 270.
    const int foran = LayoutOccupied(kant, baand, 0, k - 1), bagved = LayoutOccupied(kant, baand, k, n - 1);
    LayoutFitBand(kant, baand, 0, k - 1, foran + delta, mindst);
    LayoutFitBand(kant, baand, k, n - 1, bagved - delta, mindst);
    // No thickness has changed, so the desktop's area stands and moving this one edge is enough.
    LayoutMoveEdge(kant);
}

// Fills in how deep each drop zone reaches, counted inwards from the edge; LayoutDropAt adds the
// widths up in index order. Zones that would lead to nothing new, or to a band too many, keep
// width 0.
void LayoutDropWidths(int kant, const LayoutElement& rec, int w[5])
{
    std::fill(w, w + 5, 0);
    const int nb = AntalBaand(kant);
    const bool egen = rec.Kant == kant;
    // True when the element is the only one in band b of this edge. That band would vanish with
    // it, so a new band right beside it would change nothing.
    auto alene = [&](int b) { return egen && rec.Baand == b && Antal(kant, b) == 1; };
    if (nb == 0) {
        w[kZoneNyYdre] = 20;
    } else if (nb == 1) {
        const int t = T(kant, 0);
        if (alene(0)) {
            w[kZoneBaand0] = t + 2;
        } else {
            // The three widths add up to t + 9 in both cases: 20 + 73 + 16 = 109 for t = 100, and
            // 7 + 16 + 16 = 39 for t = 30. A thin band gets a narrower outer zone so that some of
            // the band itself can still be hit.
            w[kZoneNyYdre] = t >= 35 ? 20 : 7;
            w[kZoneBaand0] = t >= 35 ? t - 27 : t - 14;
            w[kZoneNyIndre] = 16;
        }
    } else {
        const int t0 = T(kant, 0), t1 = T(kant, 1);
        if (alene(0)) {
            w[kZoneBaand0] = t0 + 2;
            w[kZoneBaand1] = t1 - 7;
            w[kZoneNyIndre] = 16;
        } else if (alene(1)) {
            // Zones for a new outer band and for band 0 share t0 + 2: 20 + 32 = 52 for t0 = 50, 7
            // + 15 = 22 for t0 = 20.
            const bool bred = t0 + 2 >= 28;
            w[kZoneNyYdre] = bred ? 20 : 7;
            w[kZoneBaand0] = bred ? t0 - 18 : t0 - 5;
            w[kZoneBaand1] = t1 + 2;
        } else {
            w[kZoneBaand0] = t0 + 2;
            w[kZoneBaand1] = t1 + 2;
        }
    }
    // The subtractions above go below 0 for very thin bands, and a negative width would pull the
    // following zones back over earlier ones.
    for (int i = 0; i < 5; ++i) w[i] = std::max(0, w[i]);
}

namespace {

// The insertion position under a point along a band.
int PosUnder(int kant, int baand, int langs)
{
    const int n = Antal(kant, baand);
    auto start = [&](int k) { return LangsStart(kant) + Forskydning(kant, baand, k); };
    // With a single element its middle decides between before it (0) and after it (1).
    if (n == 1) return langs > start(0) + VistLaengde(kant, baand, 0) / 2 ? 1 : 0;
    int foer = 0;
    for (int k = 0; k < n; ++k)
        if (start(k) + VistLaengde(kant, baand, k) - 1 < langs) ++foer;
    // Counts the elements that end before the point. The result stops at n - 1, so a point past
    // the end of three elements gives 2.
    return std::min(foer, n - 1);
}

}  // namespace

LayoutDropTarget LayoutDropAt(const LayoutElement& rec, int x, int y)
{
    const LayoutArea& a = gLayoutKlient;
    for (int kant = 0; kant < kLayoutKanter; ++kant) {
        const int langs = ErSoejle(kant) ? y : x;
        const int fra = LangsStart(kant);
        // Rows end where the right columns begin, just as LangsStart begins them after the left
        // ones.
        const int til = ErSoejle(kant) ? a.bottom : a.right - LayoutSectionSize(kKantHoejre);
        if (langs < fra || langs > til) continue;
        int dybde;
        switch (kant) {
        case kKantHoejre: dybde = a.right - x; break;
        case kKantBund: dybde = a.bottom - y; break;
        case kKantVenstre: dybde = x - a.left; break;
        default: dybde = y - a.top; break;
        }
        // The point lies beyond this edge, outside the work area.
        if (dybde < 0) continue;
        int w[5];
        LayoutDropWidths(kant, rec, w);
        for (int z = 0, acc = 0; z < 5; acc += w[z++]) {
            // A depth exactly on a boundary belongs to the next zone, and a zone of width 0 can
            // never be hit.
            if (dybde >= acc + w[z]) continue;
            LayoutDropTarget t{kant, z, 0, false};
            if (z == kZoneBaand0 || z == kZoneBaand1) {
                const int b = z == kZoneBaand0 ? 0 : 1;
                t.Pos = PosUnder(kant, b, langs);
                // A full band still accepts its own element, since that only changes the order and
                // adds nothing.
                t.Fuld = Antal(kant, b) >= kLayoutElementerPrBaand && !(rec.Kant == kant && rec.Baand == b);
            }
            return t;
        }
    }
    // Edge -1 means no target; LayoutDrop then only puts the windows back in place.
    return LayoutDropTarget{-1, 0, 0, false};
}

LayoutBox LayoutDragBox(const LayoutElement& rec)
{
    LayoutBox b = LayoutElementBox(rec.Kant, rec.Baand, rec.Pos);
    // The drag frame is no larger than the element's own size, so a last element stretched over
    // the edge is not dragged at full length. The 4 is the margin of 2 on either side of the
    // hosted window.
    const int tyk = rec.EgenTykkelse + 4, lang = LayoutNatural(rec);
    if (ErSoejle(rec.Kant)) {
        b.w = std::min(b.w, tyk);
        b.h = std::min(b.h, lang);
    } else {
        b.w = std::min(b.w, lang);
        b.h = std::min(b.h, tyk);
    }
    return b;
}

void LayoutDrop(LayoutElement* rec, const LayoutDropTarget& t)
{
    {
        // The hold ends with this block, so a compaction that was put off runs before the final
        // LayoutRecalcAll.
        Arbejde arbejde;
        const bool bandZone = t.Zone == kZoneBaand0 || t.Zone == kZoneBaand1;
        if (!rec || t.Kant < 0 || t.Kant >= kLayoutKanter || t.Fuld) {
            LayoutRecalcAll();
            return;
        }
        // Place and contents are taken down before TagUd changes the tables; rec is not read after
        // that call.
        const int kant0 = rec->Kant, baand0 = rec->Baand, pos0 = rec->Pos;
        int baand = t.Zone == kZoneBaand0 ? 0 : 1;
        if (bandZone && baand >= AntalBaand(t.Kant)) {
            LayoutRecalcAll();
            return;
        }
        LayoutElement flyt = *rec;
        flyt.Laengde = LayoutNatural(flyt);
        // Going between a column and a row swaps length and thickness: an element 200 long and 80
        // thick becomes 80 long and 200 thick, with Laengde 97.
        if (ErSoejle(kant0) != ErSoejle(t.Kant)) {
            std::swap(flyt.EgenLaengde, flyt.EgenTykkelse);
            flyt.Laengde = flyt.EgenLaengde + 17;
        }
        if (bandZone && t.Kant == kant0 && baand == baand0) {
            // Only a new order within the band.
            rec->Laengde = flyt.Laengde;
            const int n = Antal(kant0, baand0);
            // With the element taken out, n - 1 is the last place left, so position 1 in a band of
            // one becomes 0 and nothing moves.
            const int p = std::min(t.Pos, n - 1);
            if (p != pos0) {
                LayoutElement kopi = *rec;
                TagUd(kant0, baand0, pos0);
                SaetInd(kopi, kant0, baand0, p);
            }
        } else if (bandZone) {
            // Tested before TagUd, so a refused drop leaves the element where it was.
            if (Antal(t.Kant, baand) >= kLayoutElementerPrBaand) {
                LayoutRecalcAll();
                return;
            }
            const bool vaek = TagUd(kant0, baand0, pos0);
            // Band 1 of the same edge has become band 0 when band 0 went.
            if (vaek && t.Kant == kant0 && baand0 == 0 && baand == 1) baand = 0;
            SaetInd(flyt, t.Kant, baand, t.Pos);
        } else {
            // A new band: the element's own band goes first when it was alone there.
            const bool egetBaandVaek = t.Kant == kant0 && Antal(kant0, baand0) == 1;
            // A band that goes with the element makes room: on an edge with two bands, moving an
            // element that was alone in one counts as 2 - 1 = 1, and the new band fits.
            if (AntalBaand(t.Kant) - (egetBaandVaek ? 1 : 0) >= kLayoutBaandPrKant) {
                LayoutRecalcAll();
                return;
            }
            TagUd(kant0, baand0, pos0);
            NytBaand(t.Kant, t.Zone == kZoneNyYdre, flyt.EgenTykkelse + 2);
            // An outer band goes in as band 0, an inner one as the last; the count is read after
            // NytBaand and so includes the new band.
            SaetInd(flyt, t.Kant, t.Zone == kZoneNyYdre ? 0 : AntalBaand(t.Kant) - 1, 0);
        }
        // Both the old and the new edge have changed, and column widths also set the rows' length,
        // so every edge is fitted.
        for (int k = 0; k < kLayoutKanter; ++k) LayoutFitEdge(k);
        SendToTarget(UiTarget::Desktop, UM_DESKTOP_RECALC);
    }
    LayoutRecalcAll();
}
