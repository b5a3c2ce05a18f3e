// The screen layout's tables, sizes, fitting, adding, removing, compacting, resizing and
// activation. Placing and dragging are in layout_place.cpp.
#include "kit/layout.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "kit/layout_impl.h"
#include "platform/messages.h"

// Keeps the tables of docked elements and bands consistent and works out how long and thick each
// is. Adding picks a band, shrinks its neighbours, creates the windows and then takes back
// whatever the desktop lacks; removing closes the gap in the table, drops an empty band and refits
// the rest. Records are addressed by edge, band and position, so they move in the table whenever
// something before them comes or goes, and window data and dividers must follow. Changes run under
// a nesting counter that holds back compaction until the outermost one ends. Row lengths depend on
// the column thicknesses, so columns must be settled before rows are fitted.
LayoutRec gLayout;

// Every field is null here, so with this set the tables and sizes still work but no window is
// created, moved or destroyed.
const LayoutWindowServices LayoutWindowServices::kStandard = {};

namespace layout_detail {

int& gTravl = gLayout.Travl;
unsigned& gVenterKompakt = gLayout.VenterKompakt;

// Changes nest: LayoutAddElement may call LayoutRemoveElement, and each holds its own guard. Only
// the count reaching zero means the tables are at rest.
Arbejde::Arbejde() { ++gTravl; }
Arbejde::~Arbejde()
{
    if (--gTravl != 0) return;
    // Compactions asked for while the tables were in change run now, one edge at a time.
    while (gVenterKompakt) {
        int kant = 0;
        while (!(gVenterKompakt & (1u << kant))) ++kant;
        // The bit is cleared before the call, because LayoutCompactEdge holds a guard of its own
        // whose end comes through here again; a bit still set would start the same edge over.
        gVenterKompakt &= ~(1u << kant);
        LayoutCompactEdge(kant);
    }
}

const LayoutWindowServices& Svc() { return Services<LayoutWindowServices>(); }

void Destroy(KitWnd& w)
{
    // The handle is forgotten first: the window's own end then sees it is no longer listed.
    const KitWnd gammel = w;
    // Clearing goes through the reference, so the field in the table is emptied, not just a copy.
    // A second call on the same field then does nothing.
    w = nullptr;
    if (gammel && Svc().DestroyWnd) Svc().DestroyWnd(gammel);
}

KitWnd NewDivider(int kant, int baand, int pos, int slags)
{
    return Svc().CreateDivider ? Svc().CreateDivider(kant, baand, pos, slags) : nullptr;
}

int Antal(int kant, int baand) { return Sektion(kant, baand).AntalElementer; }
int AntalBaand(int kant) { return gLayoutEdge[kant].AntalBaand; }

int Tvaers(int kant)
{
    const LayoutArea& a = gLayoutKlient;
    return ErSoejle(kant) ? a.right - a.left + 1 : a.bottom - a.top + 1;
}

int DeskMin(int kant) { return ErSoejle(kant) ? kDeskMinBredde : kDeskMinHoejde; }

// Takes up to `excess` from the band, down to kBaandMindst; gives what is still to take.
int TagFra(int kant, int baand, int excess)
{
    // A band that does not exist gives nothing and the excess passes on unchanged, so callers can
    // name bands without checking the count.
    if (excess <= 0 || baand >= AntalBaand(kant)) return excess;
    LayoutSection& s = Sektion(kant, baand);
    // With an excess of 30 and a band 40 thick, 22 is taken, the band ends at 18 and 8 is returned
    // for the next band.
    const int give = std::min(excess, s.Tykkelse - kBaandMindst);
    if (give <= 0) return excess;
    s.Tykkelse -= give;
    return excess - give;
}

// Puts the record at a new place in the table: the window's data follow it, and its divider
// is made again for the new place.
void Flyt(LayoutElement& til, const LayoutElement& fra, int kant, int baand, int pos)
{
    const KitWnd gammelDivider = fra.hwndDivider;
    // The target's previous content is overwritten without destroying any window. The caller must
    // already have moved or destroyed what stood there, and must overwrite or clear the source
    // afterwards, since it still holds the same handles.
    til = fra;
    til.Kant = kant;
    til.Baand = baand;
    til.Pos = pos;
    // The window's data is a pointer to its record; without this it would go on pointing at the
    // old slot, which soon holds another element or none.
    if (til.hwnd && Svc().SetElementData) Svc().SetElementData(til.hwnd, &til);
    KitWnd d = gammelDivider;
    // A divider carries its edge, band and position from its creation, so it is replaced and not
    // carried along.
    Destroy(d);
    til.hwndDivider = NewDivider(kant, baand, pos, kDividerElement);
}

void Ryd(LayoutElement& e) { e = LayoutElement{}; }

void NyBaandDivider(int kant, int baand)
{
    // Needs the section's other fields in place already, as only the divider handle is set here;
    // an existing divider is destroyed first.
    LayoutSection& s = Sektion(kant, baand);
    Destroy(s.hwndDivider);
    s.hwndDivider = NewDivider(kant, baand, 0, kDividerBaand);
}

// Takes element pos out of its band without touching its own windows (its divider goes):
// the elements behind it move up; a band left empty goes, band 1 moving into band 0 when band
// 0 went. True when the band went.
bool TagUd(int kant, int baand, int pos)
{
    LayoutSection& s = Sektion(kant, baand);
    const int n = s.AntalElementer;
    Destroy(Element(kant, baand, pos).hwndDivider);
    // Runs upwards so that each source is read before it is overwritten. Removing position 1 of 4
    // moves 2 to 1 and 3 to 2, and then slot 3 is cleared.
    for (int i = pos + 1; i < n; ++i) Flyt(Element(kant, baand, i - 1), Element(kant, baand, i), kant, baand, i - 1);
    Ryd(Element(kant, baand, n - 1));
    s.AntalElementer = n - 1;
    if (n > 1) return false;

    Destroy(s.hwndDivider);
    s = LayoutSection{};
    // The band count is lowered only at the end, so 2 here still includes the band that just went.
    if (baand == 0 && AntalBaand(kant) == 2) {
        LayoutSection& s1 = Sektion(kant, 1);
        for (int i = 0; i < s1.AntalElementer; ++i) {
            Flyt(Element(kant, 0, i), Element(kant, 1, i), kant, 0, i);
            Ryd(Element(kant, 1, i));
        }
        // Destroyed before the section is copied, so the copy carries a null handle and
        // NyBaandDivider has no old divider to destroy a second time.
        Destroy(s1.hwndDivider);
        s = s1;
        s.Baand = 0;
        s1 = LayoutSection{};
        NyBaandDivider(kant, 0);
    }
    --gLayoutEdge[kant].AntalBaand;
    return true;
}

// Puts a record into a band at position pos (the elements from there move back one).
LayoutElement& SaetInd(const LayoutElement& rec, int kant, int baand, int pos)
{
    LayoutSection& s = Sektion(kant, baand);
    const int n = s.AntalElementer;
    pos = std::clamp(pos, 0, n);
    // Runs from the back so that no record is overwritten before it has moved. The band must hold
    // fewer than five elements, or the last one would land in the next band's slots.
    for (int i = n; i > pos; --i) Flyt(Element(kant, baand, i), Element(kant, baand, i - 1), kant, baand, i);
    LayoutElement& til = Element(kant, baand, pos);
    LayoutElement kopi = rec;
    // The caller's copy may still name a divider that TagUd destroyed; Flyt would otherwise
    // destroy that handle again.
    kopi.hwndDivider = nullptr;
    Flyt(til, kopi, kant, baand, pos);
    s.AntalElementer = n + 1;
    return til;
}

// A new band of the edge: at the outside (the band there moves inwards) or inside.
void NytBaand(int kant, bool ydre, int tykkelse)
{
    // An inside band takes the first free index, so the edge must have fewer than two bands when
    // this is called.
    const int baand = ydre ? 0 : AntalBaand(kant);
    if (ydre && AntalBaand(kant) == 1) {
        LayoutSection& s0 = Sektion(kant, 0);
        LayoutSection& s1 = Sektion(kant, 1);
        for (int i = 0; i < s0.AntalElementer; ++i) {
            Flyt(Element(kant, 1, i), Element(kant, 0, i), kant, 1, i);
            Ryd(Element(kant, 0, i));
        }
        s1 = s0;
        s1.Baand = 1;
        // The copied handle still belongs to band 0. Left in place, it would be destroyed by
        // NyBaandDivider and then once more through s0.
        s1.hwndDivider = nullptr;
        NyBaandDivider(kant, 1);
        Destroy(s0.hwndDivider);
    }
    LayoutSection& s = Sektion(kant, baand);
    // The band starts without elements; the caller has to put one in, since a counted band is
    // expected to hold at least one.
    s = LayoutSection{};
    s.Kant = kant;
    s.Baand = baand;
    s.Tykkelse = tykkelse;
    ++gLayoutEdge[kant].AntalBaand;
    gLayoutEdge[kant].Laengde = LayoutEdgeLength(kant);
    NyBaandDivider(kant, baand);
}

void DeskRecalc()
{
    SendToTarget(UiTarget::Desktop, UM_DESKTOP_RECALC);
    LayoutRecalcAll();
}

void Repaint(KitWnd w)
{
    if (w && Svc().RepaintWnd) Svc().RepaintWnd(w);
}

}  // namespace layout_detail

using namespace layout_detail;

// Strictly above the font height: 13 gives 14, while 14 gives 16.
int LayoutCaptionSize(int fontHeight) { return fontHeight + ((fontHeight & 1) ? 1 : 2); }

int LayoutSectionSize(int kant)
{
    int size = 0;
    // Each band brings its own divider, so bands of 100 and 60 take 164 pixels.
    for (int b = 0; b < AntalBaand(kant); ++b) size += Sektion(kant, b).Tykkelse + kDividerTykkelse;
    return size;
}

int LayoutEdgeLength(int kant)
{
    const LayoutArea& a = gLayoutKlient;
    // Both borders belong to the area, hence the 1: top 1 and bottom 598 give a column of 598
    // pixels.
    if (ErSoejle(kant)) return a.bottom - a.top + 1;
    return a.right - a.left + 1 - LayoutSectionSize(kKantHoejre) - LayoutSectionSize(kKantVenstre);
}

int LayoutOccupied(int kant, int baand, int i, int j)
{
    // An empty range must give 0; the sum below would end at -2.
    if (j < i) return 0;
    int sum = 0;
    // Lengths of 100 and 80 occupy 182, as the divider added after the last element is taken off
    // again.
    for (int k = i; k <= j; ++k) sum += Element(kant, baand, k).Laengde + kDividerTykkelse;
    return sum - kDividerTykkelse;
}

// With a caption size of 16, an own length of 200 gives 221.
int LayoutNatural(const LayoutElement& e) { return e.EgenLaengde + gLayoutCaption + 5; }

int LayoutNaturalRun(int kant, int baand, int i, int j)
{
    if (j < i) return 0;
    int sum = 0;
    for (int k = i; k <= j; ++k) sum += LayoutNatural(Element(kant, baand, k)) + kDividerTykkelse;
    return sum - kDividerTykkelse;
}

int LayoutNeededThickness(int kant, int baand)
{
    int most = 0;
    // An empty band gives 4, the bare frame allowance.
    for (int k = 0; k < Antal(kant, baand); ++k) most = std::max(most, Element(kant, baand, k).EgenTykkelse);
    return most + 4;
}

void LayoutFitBand(int kant, int baand, int first, int last, int d, int minLen)
{
    if (first > last) return;
    if (minLen < 0) minLen = gLayoutCaption + 5;
    // Positive means room to spare, negative a shortage. Lengths of 100 and 221 occupy 323, so
    // fitting them into 400 leaves 77; if both have a natural length of 221, the first grows to
    // 177.
    int diff = d - LayoutOccupied(kant, baand, first, last);
    const int n = Antal(kant, baand);
    if (diff > 0) {
        const bool frem = last == n - 1;
        for (int i = 0; i <= last - first && diff > 0; ++i) {
            LayoutElement& e = Element(kant, baand, frem ? first + i : last - i);
            // An element already longer than its natural length gives a negative value and is left
            // as it is, not cut back.
            const int g = std::min(diff, LayoutNatural(e) - e.Laengde);
            if (g <= 0) continue;
            e.Laengde += g;
            diff -= g;
        }
    } else if (diff < 0) {
        int mangler = -diff;
        const bool frem = first != 0;
        for (int i = 0; i <= last - first && mangler > 0; ++i) {
            LayoutElement& e = Element(kant, baand, frem ? first + i : last - i);
            // When all are down to minLen the rest of the shortage stays, so the range can still
            // be longer than d.
            const int t = std::min(mangler, e.Laengde - minLen);
            if (t <= 0) continue;
            e.Laengde -= t;
            mangler -= t;
        }
    }
}

void LayoutFitEdge(int kant)
{
    // Stores the new length as well as using it; the adding, removing and resizing code reads the
    // stored value.
    const int E = gLayoutEdge[kant].Laengde = LayoutEdgeLength(kant);
    for (int b = 0; b < AntalBaand(kant); ++b) LayoutFitBand(kant, b, 0, Antal(kant, b) - 1, E);
}

int LayoutChooseBand(int kant, int thickness, int length)
{
    const int nb = AntalBaand(kant);
    const int E = gLayoutEdge[kant].Laengde = LayoutEdgeLength(kant);
    // Full bands are ruled out here, so whichever band is chosen has a free slot for the new
    // element.
    auto brugbar = [&](int b) { return b < nb && Antal(kant, b) >= 1 && Antal(kant, b) <= 4; };
    auto t = [&](int b) { return Sektion(kant, b).Tykkelse; };
    auto optaget = [&](int b) { return LayoutOccupied(kant, b, 0, Antal(kant, b) - 1); };
    auto fri = [&](int b) { return E - optaget(b); };
    // The best of the usable bands that pass, by a comparison under which band 1 wins a tie.
    auto bedst = [&](auto passer, auto foretraek) {
        int best = -1;
        for (int b = 0; b < nb; ++b)
            if (brugbar(b) && passer(b) && (best < 0 || foretraek(b, best))) best = b;
        return best;
    };
    // First choice is a band both thick enough and with free length, the thinnest such one, so
    // that a thin window does not use up a thick band.
    int b = bedst([&](int x) { return t(x) >= thickness && fri(x) >= length; },
                  [&](int x, int y) { return t(x) <= t(y); });
    if (b >= 0) return b;
    // Next comes a band with free length that must grow thicker; the thickest needs to grow least.
    b = bedst([&](int x) { return fri(x) >= length; }, [&](int x, int y) { return t(x) >= t(y); });
    if (b >= 0) return b;
    const int opp = ModsatKant(kant);
    // A new band is opened only while the desktop keeps its minimum; otherwise the element is
    // squeezed into a band without enough free length.
    if (nb < 2 && Tvaers(kant) - (LayoutSectionSize(kant) + LayoutSectionSize(opp) + thickness) >= DeskMin(kant))
        return nb;
    // Among bands thick enough but short of length, the least occupied one has the least to
    // shrink.
    b = bedst([&](int x) { return t(x) >= thickness; }, [&](int x, int y) { return optaget(x) <= optaget(y); });
    if (b >= 0) return b;
    b = bedst([](int) { return true; }, [&](int x, int y) { return t(x) >= t(y); });
    if (b >= 0) return b;
    // An edge with at most one band, and no usable one, gets a new band even at the desktop's
    // cost; LayoutKeepDesktopMin then takes the room back.
    if (nb <= 1) return nb;
    return -1;
}

void LayoutKeepDesktopMin(int kant, int baand, bool redraw)
{
    const int opp = ModsatKant(kant);
    // A band of 600 alone across a width of 798 needs 602 + 250, which is 54 too much.
    int excess = LayoutSectionSize(kant) + LayoutSectionSize(opp) + DeskMin(kant) - Tvaers(kant);
    if (excess <= 0) return;
    // The band that took the element gives last, so the new window keeps its thickness as long as
    // the others have some to spare. Whatever cannot be taken from any of them stays as excess.
    if (baand == 1) excess = TagFra(kant, 0, excess);
    if (!ErSoejle(kant) || baand == 1) excess = TagFra(opp, 1, excess);
    excess = TagFra(opp, 0, excess);
    TagFra(kant, baand, excess);
    if (redraw) LayoutMoveEdge(opp);
}

void LayoutRecalc()
{
    const LayoutArea& a = gLayoutKlient;
    int excess = LayoutSectionSize(kKantTop) + LayoutSectionSize(kKantBund) + kDeskMinHoejde - (a.bottom - a.top + 1);
    // Inner bands give before outer ones, and the bottom edge before the top; each call passes on
    // what is still to take.
    for (auto [k, b] : {std::pair{kKantBund, 1}, {kKantTop, 1}, {kKantBund, 0}, {kKantTop, 0}})
        excess = TagFra(k, b, excess);
    excess = LayoutSectionSize(kKantVenstre) + LayoutSectionSize(kKantHoejre) + kDeskMinBredde - (a.right - a.left + 1);
    for (auto [k, b] : {std::pair{kKantHoejre, 1}, {kKantVenstre, 1}, {kKantHoejre, 0}, {kKantVenstre, 0}})
        excess = TagFra(k, b, excess);
    // Comes last because the rows' lengths are computed from the column thicknesses just changed.
    for (int k = 0; k < kLayoutKanter; ++k) LayoutFitEdge(k);
}

UiWnd LayoutAddElement(int h, int w, int kant, bool redraw, const char* titel, int kommandoId)
{
    if (kant < 0 || kant >= kLayoutKanter) return nullptr;
    Arbejde arbejde;
    const bool raekke = !ErSoejle(kant);
    // For a column the window's width becomes the thickness and its height the length; for a row
    // it is the other way round. A window 300 high and 200 wide on the right edge needs 204 across
    // and, with a caption of 16, 321 along.
    const int tyk = (raekke ? h : w) + 4;
    const int len = (raekke ? w : h) + gLayoutCaption + 5;
    const int baand = LayoutChooseBand(kant, tyk, len);
    if (baand < 0) return nullptr;
    // A returned index equal to the band count asks for a new band, which is opened on the inside.
    if (baand == AntalBaand(kant)) NytBaand(kant, false, tyk);
    const int E = gLayoutEdge[kant].Laengde;
    LayoutSection& s = Sektion(kant, baand);
    const int k = s.AntalElementer;

    LayoutElement& e = Element(kant, baand, k);
    e = LayoutElement{};
    // The record was just zeroed and at most 49 bytes are copied, so a longer caption is cut and
    // still ends in a zero.
    std::strncpy(e.Titel, titel ? titel : "", sizeof e.Titel - 1);
    e.KommandoId = kommandoId;
    e.Kant = kant;
    e.Baand = baand;
    e.Pos = k;
    e.EgenLaengde = raekke ? w : h;
    e.EgenTykkelse = raekke ? h : w;
    e.dc.TextIdx = e.dc.BkIdx = kDrawCtxUnset;

    // The new element is not counted yet, so this fits only the ones already there into what its
    // wanted length leaves.
    LayoutFitBand(kant, baand, 0, k - 1, E - len);
    e.Laengde = k <= 1 ? std::min(len, E) : std::min(len, E - LayoutOccupied(kant, baand, 0, k - 1) - 2);
    if (s.Tykkelse < tyk) s.Tykkelse = tyk;
    LayoutKeepDesktopMin(kant, baand, redraw);
    // A thicker column shortens both rows, so they must be fitted again; a row's thickness does
    // not change the columns' lengths.
    if (!raekke) {
        LayoutFitEdge(kKantBund);
        LayoutFitEdge(kKantTop);
        if (redraw) {
            LayoutMoveEdge(kKantBund);
            LayoutMoveEdge(kKantTop);
        }
    }

    if (Svc().CreateElementWnd) e.hwnd = Svc().CreateElementWnd(&e);
    e.hwndDivider = NewDivider(kant, baand, k, kDividerElement);
    if (Svc().CreateCaptionButtons) Svc().CreateCaptionButtons(&e);
    // Counted only after the windows have been created, so a table walk during their creation does
    // not meet a half-made record. It must be counted before the check below, because the removal
    // lowers the count.
    s.AntalElementer = k + 1;
    if (!e.hwnd) {
        // The window system made no window: the element goes again.
        LayoutRemoveElement(&e);
        return nullptr;
    }
    if (redraw) DeskRecalc();
    return e.hwnd;
}

void LayoutRemoveElement(LayoutElement* rec)
{
    if (!rec || rec->Kant < 0 || rec->Kant >= kLayoutKanter) return;
    Arbejde arbejde;
    // Copied out first: TagUd clears the slot or fills it with the next element. For the same
    // reason the caller's pointer no longer means the removed element afterwards.
    const int kant = rec->Kant, baand = rec->Baand;
    Destroy(rec->hwnd);   // the hosted window and the caption buttons are its children
    rec->hwndVindue = rec->hwndLuk = rec->hwndStr = nullptr;
    if (TagUd(kant, baand, rec->Pos)) {
        DeskRecalc();
        return;
    }
    // The remaining elements grow into the freed length, each up to its natural length.
    LayoutFitBand(kant, baand, 0, Antal(kant, baand) - 1, gLayoutEdge[kant].Laengde);
    LayoutSection& s = Sektion(kant, baand);
    const int need = LayoutNeededThickness(kant, baand);
    // The band only gets thinner here. That changes the desktop's area, so everything is placed
    // again; otherwise moving this edge is enough.
    if (need < s.Tykkelse) {
        s.Tykkelse = need;
        DeskRecalc();
        return;
    }
    LayoutMoveEdge(kant);
}

void LayoutCompactEdge(int kant)
{
    if (kant < 0 || kant >= kLayoutKanter) return;
    // Compacting moves records, which would pull them away from under a change that still holds
    // positions or pointers.
    if (gTravl) {
        gVenterKompakt |= 1u << kant;
        return;
    }
    if (AntalBaand(kant) != 2) return;
    Arbejde arbejde;
    const int E = gLayoutEdge[kant].Laengde;
    // Measured once, before anything moves. Several elements may each pass this test, and the
    // fitting below then shares the length between them.
    const int fri0 = E - LayoutOccupied(kant, 0, 0, Antal(kant, 0) - 1);
    bool flyttet = false;
    for (int k = 0; k < Antal(kant, 1) && Antal(kant, 0) < kLayoutElementerPrBaand;) {
        // A copy, because TagUd overwrites the slot. The index is not advanced after a move, since
        // the next element has come up to k.
        LayoutElement rec = Element(kant, 1, k);
        if (rec.Laengde > fri0) {
            ++k;
            continue;
        }
        const bool baandVaek = Antal(kant, 1) == 1;
        TagUd(kant, 1, k);
        SaetInd(rec, kant, 0, Antal(kant, 0));
        flyttet = true;
        if (baandVaek) break;
    }
    if (!flyttet) return;
    for (int b = 0; b < AntalBaand(kant); ++b) LayoutFitBand(kant, b, 0, Antal(kant, b) - 1, E);
    LayoutSection& s0 = Sektion(kant, 0);
    // The moved windows may be thicker than band 0 was; it grows to hold them and never shrinks
    // here.
    s0.Tykkelse = std::max(s0.Tykkelse, LayoutNeededThickness(kant, 0));
    LayoutKeepDesktopMin(kant, 0, true);
    DeskRecalc();
}

void LayoutToggleSize(LayoutElement* rec)
{
    if (!rec) return;
    Arbejde arbejde;
    const int kant = rec->Kant, baand = rec->Baand, k = rec->Pos;
    const int n = Antal(kant, baand);
    const int E = gLayoutEdge[kant].Laengde;
    // With one element, or when all have their natural length with room left, there is nothing to
    // enlarge at the others' expense.
    if (n < 2 || LayoutNaturalRun(kant, baand, 0, n - 1) < E) return;
    // Along the edge only one of the two coordinates changes, so the difference of the sums is the
    // element's shift for rows and columns alike.
    const int foer = LayoutElementBox(kant, baand, k).x + LayoutElementBox(kant, baand, k).y;
    const int stor = rec->EgenLaengde + 15;
    // Enlarges only if the element is below its large size and the others can still keep 17 pixels
    // each. With three elements on an edge of 598 the limit is 564; otherwise the sizes are evened
    // out.
    if (rec->Laengde < stor && rec->Laengde < E - 17 * n + 17) {
        if (k == 0) {
            rec->Laengde = stor;
            LayoutFitBand(kant, baand, 1, n - 1, E - stor - 2);
            // Any shortage still left is taken from the last element backwards, so the enlarged
            // first one gives way last.
            LayoutFitBand(kant, baand, 0, n - 1, E);
        } else if (k == n - 1) {
            LayoutFitBand(kant, baand, 0, n - 2, E - stor - 2);
            // The last element takes all that the others leave, less the divider in front of it.
            rec->Laengde = E - LayoutOccupied(kant, baand, 0, n - 2) - 2;
        } else {
            int mangler = stor - rec->Laengde;
            auto tag = [&](int i) {
                LayoutElement& e = Element(kant, baand, i);
                // Elements behind the enlarged one give first, then those in front, the nearest
                // first on either side, each down to 14 pixels.
                const int t = std::min(mangler, e.Laengde - 14);
                if (t > 0) {
                    e.Laengde -= t;
                    mangler -= t;
                }
            };
            for (int i = k + 1; i < n && mangler > 0; ++i) tag(i);
            for (int i = k - 1; i >= 0 && mangler > 0; --i) tag(i);
            // The 4 is the two dividers on either side of the element.
            rec->Laengde = E - LayoutOccupied(kant, baand, 0, k - 1) - LayoutOccupied(kant, baand, k + 1, n - 1) - 4;
        }
    } else {
        // Equal shares after the dividers: three elements on 598 get 594 / 3 - 1 = 197 each.
        const int lige = (E - 2 * n + 2) / n - 1;
        for (int i = 0; i < n; ++i) {
            LayoutElement& e = Element(kant, baand, i);
            e.Laengde = std::min(lige, e.EgenLaengde + 15);
        }
        // What rounding and small windows leave over goes to the first elements that want more.
        // Three shares of 197 plus two dividers occupy 595, so 3 pixels remain.
        int fri = E - LayoutOccupied(kant, baand, 0, n - 1);
        for (int i = 0; i < n && fri > 0; ++i) {
            LayoutElement& e = Element(kant, baand, i);
            const int g = std::min(fri, e.EgenLaengde + 15 - e.Laengde);
            if (g <= 0) continue;
            e.Laengde += g;
            fri -= g;
        }
    }
    LayoutMoveEdge(kant);
    // The element may have shifted along the edge; the cursor is moved by the same amount so that
    // it stays over the same part of it.
    const int efter = LayoutElementBox(kant, baand, k).x + LayoutElementBox(kant, baand, k).y;
    if (efter != foer && Svc().MoveCursorBy) {
        if (ErSoejle(kant)) Svc().MoveCursorBy(0, efter - foer);
        else Svc().MoveCursorBy(efter - foer, 0);
    }
}

namespace {

LayoutElement* AktivtElement()
{
    // Takes the first record flagged active, and looks only at counted bands and positions, so
    // leftovers in unused slots do not matter.
    for (int kant = 0; kant < kLayoutKanter; ++kant)
        for (int b = 0; b < AntalBaand(kant); ++b)
            for (int k = 0; k < Antal(kant, b); ++k)
                if (Element(kant, b, k).Aktiv) return &Element(kant, b, k);
    return nullptr;
}

bool Aktiver(LayoutElement& fra, LayoutElement& til)
{
    // An element that hosts no window cannot be activated; the move then fails and no further
    // neighbour is tried.
    if (&fra == &til || !til.hwndVindue) return false;
    SendUiMessage(til.hwndVindue, UM_ACTIVATE, 1);
    return true;
}

int ElementerIKant(int kant)
{
    int n = 0;
    for (int b = 0; b < AntalBaand(kant); ++b) n += Antal(kant, b);
    return n;
}

std::vector<LayoutElement*> AlleElementer()
{
    // The pointers are valid only until a record is moved or removed. Callers that change the
    // layout collect window handles first and look the records up again.
    std::vector<LayoutElement*> v;
    for (int kant = 0; kant < kLayoutKanter; ++kant)
        for (int b = 0; b < AntalBaand(kant); ++b)
            for (int k = 0; k < Antal(kant, b); ++k) v.push_back(&Element(kant, b, k));
    return v;
}

}  // namespace

bool LayoutActivateSection(int kant)
{
    if (kant < 0 || kant >= kLayoutKanter || AntalBaand(kant) == 0) return false;
    // The highest counted band is the innermost one. An element without a hosted window gives
    // false too.
    const LayoutElement& e = Element(kant, AntalBaand(kant) - 1, 0);
    if (!e.hwndVindue) return false;
    SendUiMessage(e.hwndVindue, UM_ACTIVATE, 1);
    return true;
}

bool LayoutActivateNext()
{
    LayoutElement* a = AktivtElement();
    if (!a || ElementerIKant(a->Kant) < 2) return false;
    const int kant = a->Kant, b = a->Baand;
    // The order is band 0 from first to last, then band 1, then back to the start of band 0.
    if (a->Pos + 1 < Antal(kant, b)) return Aktiver(*a, Element(kant, b, a->Pos + 1));
    if (b == 0 && AntalBaand(kant) == 2) return Aktiver(*a, Element(kant, 1, 0));
    return Aktiver(*a, Element(kant, 0, 0));
}

bool LayoutActivatePrev()
{
    LayoutElement* a = AktivtElement();
    if (!a || ElementerIKant(a->Kant) < 2) return false;
    const int kant = a->Kant, b = a->Baand;
    if (a->Pos > 0) return Aktiver(*a, Element(kant, b, a->Pos - 1));
    // From the start of band 1 it goes back to band 0; from the start of band 0 it wraps to the
    // end of the innermost band, which is band 0 itself when there is only one.
    const int til = b == 1 ? 0 : AntalBaand(kant) - 1;
    return Aktiver(*a, Element(kant, til, Antal(kant, til) - 1));
}

intptr_t LayoutBroadcast(unsigned msg, uintptr_t wparam, intptr_t lparam, UiWnd except)
{
    // Handles are gathered before anything is sent, since a receiver may change the tables while
    // it answers. With no receiver the answer is 0.
    std::vector<KitWnd> vinduer;
    for (LayoutElement* e : AlleElementer())
        if (e->hwndVindue && e->hwndVindue != except) vinduer.push_back(e->hwndVindue);
    intptr_t svar = 0;
    for (KitWnd w : vinduer) svar = SendUiMessage(w, msg, wparam, lparam);
    return svar;
}

void LayoutBroadcastRefresh()
{
    {
        // The block ends the guard before the main window is told, so waiting compactions have run
        // by then.
        Arbejde arbejde;
        std::vector<KitWnd> vinduer;
        // Each removal shifts the records behind it, so the handle is what identifies an element;
        // one that has already gone is no longer found and is skipped.
        for (LayoutElement* e : AlleElementer()) vinduer.push_back(e->hwnd);
        intptr_t svar;
        for (KitWnd w : vinduer)
            if (LayoutElement* e = LayoutElementOf(w)) LayoutElementMessage(e, UM_LAYOUT_REBUILT, 0, 0, &svar);
        // Records without a window (none was made) go too.
        while (!AlleElementer().empty()) LayoutRemoveElement(AlleElementer().front());
        // Clears the stored edge lengths as well, which removing the elements leaves standing.
        for (LayoutEdge& e : gLayoutEdge) e = LayoutEdge{};
    }
    SendToTarget(UiTarget::Main, UM_LAYOUT_REBUILT);
}

void LayoutCloseByKey(int kommandoId)
{
    {
        // Removals are made one by one while compaction is held back, so elements do not change
        // bands between two closings.
        Arbejde arbejde;
        std::vector<KitWnd> vinduer;
        for (LayoutElement* e : AlleElementer())
            if (e->KommandoId == kommandoId) vinduer.push_back(e->hwnd);
        intptr_t svar;
        for (KitWnd w : vinduer)
            if (LayoutElement* e = LayoutElementOf(w)) LayoutElementMessage(e, UM_CLOSE_WND, 0, 0, &svar);
        for (int kant = 0; kant < kLayoutKanter; ++kant)
            if (ElementerIKant(kant) == 0) gLayoutEdge[kant] = LayoutEdge{};
    }
    SendToTarget(UiTarget::Main, UM_LAYOUT_REBUILT);
}

LayoutElement* LayoutElementOf(UiWnd element)
{
    if (!element) return nullptr;
    for (LayoutElement* e : AlleElementer())
        if (e->hwnd == element) return e;
    return nullptr;
}

LayoutElement* LayoutElementHosting(UiWnd hosted)
{
    if (!hosted) return nullptr;
    for (LayoutElement* e : AlleElementer())
        if (e->hwndVindue == hosted) return e;
    return nullptr;
}

void LayoutReset()
{
    // The work area, the caption size and the count of running changes are kept. Windows still
    // open would lose their records, as none is destroyed here.
    for (LayoutEdge& e : gLayoutEdge) e = LayoutEdge{};
    for (LayoutSection& s : gLayoutSection) s = LayoutSection{};
    for (LayoutElement& e : gLayoutElement) e = LayoutElement{};
    gVenterKompakt = 0;
}

bool LayoutElementMessage(LayoutElement* rec, unsigned msg, uintptr_t wparam, intptr_t lparam, intptr_t* result)
{
    *result = 0;
    switch (msg) {
    case UM_ELEMENT_SET_WND:
        // The hosted window arrives in lparam; until then the element stands empty and cannot be
        // activated.
        rec->hwndVindue = static_cast<KitWnd>(reinterpret_cast<void*>(lparam));
        LayoutRecalcAll();
        return true;
    case UM_WND_ACTIVATED:
        SendToTarget(UiTarget::Main, UM_LAYOUT_WND_ACTIVE, uintptr_t(rec->Kant), lparam);
        // Only this record is flagged. The flag on the formerly active element goes when that one
        // receives UM_WND_DEACTIVATED.
        rec->Aktiv = 1;
        Repaint(rec->hwnd);
        return true;
    case UM_CAN_ACTIVATE:
        *result = SendToTarget(UiTarget::Main, UM_MOUSEWHEEL_FWD);
        return true;
    case UM_WND_DEACTIVATED:
        rec->Aktiv = 0;
        Repaint(rec->hwnd);
        return true;
    case UM_ELEMENT_CAN_ACTIVATE:
    case UM_TOGGLE_BRIKIND:
    case UM_TOGGLE_BRIKIND_ELEMENT:
    case UM_TOGGLE_BRIKIND_D:
    case UM_TOGGLE_BRIKIND_T:
        *result = SendToTarget(UiTarget::Main, msg, wparam, lparam);
        return true;
    case UM_GET_WND_CMD:
    case UM_EVENT_PANEL_SHOW:
        *result = rec->hwndVindue ? SendUiMessage(rec->hwndVindue, msg, wparam, lparam) : 0;
        return true;
    case UM_CLOSE_WND:
    case UM_LAYOUT_REBUILT: {
        // Read before the removal, which clears or reuses the record. By the time the main window
        // is told, the element is already gone from the tables.
        const KitWnd vindue = rec->hwndVindue;
        LayoutRemoveElement(rec);
        if (msg == UM_CLOSE_WND) SendToTarget(UiTarget::Main, UM_LAYOUT_WND_CLOSING, 0, intptr_t(vindue));
        return true;
    }
    case UM_SWT_SELECT:
        if (wparam == kElementLukKnap) {
            const KitWnd vindue = rec->hwndVindue;
            // Saved because compaction follows the removal. It comes after the main window's
            // notice, so that the notice is handled before other elements change bands.
            const int kant = rec->Kant;
            LayoutRemoveElement(rec);
            SendToTarget(UiTarget::Main, UM_LAYOUT_WND_CLOSING, 0, intptr_t(vindue));
            LayoutCompactEdge(kant);
            return true;
        }
        if (wparam == kElementStrKnap) {
            LayoutToggleSize(rec);
            return true;
        }
        return false;
    case UM_ELEMENT_REFIT: {
        // Only columns are refitted to a preferred width; for rows and empty elements the message
        // counts as handled without any change.
        if (!ErSoejle(rec->Kant) || !rec->hwndVindue) return true;
        rec->EgenTykkelse = int(SendUiMessage(rec->hwndVindue, UM_PREF_WIDTH, 2147483647));
        LayoutSection& s = Sektion(rec->Kant, rec->Baand);
        const int need = LayoutNeededThickness(rec->Kant, rec->Baand);
        // The band follows the new width only when it can become thinner; a wider wish is stored
        // but does not thicken the band here.
        if (s.Tykkelse > need) {
            s.Tykkelse = need;
            DeskRecalc();
        } else {
            LayoutMoveEdge(rec->Kant);
        }
        return true;
    }
    default:
        return false;
    }
}
