/*
 * Turns a set of measures into the event window's place on the screen and the rectangles of its
 * children. BrikIndPrefBredde gives the width that PlacerBrikInd takes when the window opens, and
 * CentrerBrikInd works from the window's present rectangle instead. BeregnBrikIndLayout lays out
 * from the bottom up, since the lists and the pane get the height that the buttons and the panel
 * leave. It writes into the BrikIndStruct, and SwitchKnapRect reads those rectangles, so it needs
 * a layout that has succeeded.
 */
#include "timetable/brikindlayout.h"

#include <algorithm>
#include <climits>

namespace {

constexpr int kKant = 4;       // the margin at the window's sides and between the parts
constexpr int kMellem = 8;     // between the lists and the pane
constexpr int kMinPane = 200;  // the pane gives way to the lists down to this width

// A negative width or height gives an empty rectangle, not an inverted one, so the layout may
// subtract freely.
KitRect Rect(int x, int y, int w, int h) { return KitRect{x, y, x + std::max(w, 0), y + std::max(h, 0)}; }
int Bredde(const KitRect& r) { return r.right - r.left; }

}  // namespace

int BrikIndPrefBredde(const BrikIndMaal& m, int tilgaengelig)
{
    // With a scroll bar of 16, BeregnBrikIndLayout takes 32 of the 33 pixels for margins and
    // scroll bar, so at this width the pane gets prikBredde + 1.
    const int oensket = m.prikBredde + m.listeLayout + m.navnKolonne + m.switchKnapper + 2 * m.rammeX + 33;
    return std::min(oensket, tilgaengelig);
}

BrikIndPlads PlacerBrikInd(const KitRect& arbejdsOmraade, const KitRect& hovedVindue, int ramme, int prefBredde)
{
    const int venstre = arbejdsOmraade.left + ramme, hoejre = arbejdsOmraade.right - ramme;
    BrikIndPlads p{};
    p.y = arbejdsOmraade.top + 40;
    p.hoejde = arbejdsOmraade.bottom - 20 - p.y;
    p.bredde = prefBredde;
    const int hovedBredde = Bredde(hovedVindue);
    // Example: a main window from 100 to 1100 and a width of 700 give x = 100 + 300 / 2 = 250.
    if (prefBredde <= hovedBredde) {
        p.x = hovedVindue.left + (hovedBredde - prefBredde) / 2;
    } else if (hovedVindue.left >= 0) {
        p.x = hovedVindue.left;
    } else {
        // Only this branch cuts the width. A work area from 0 to 1920 with a frame of 4 leaves
        // 1912, so a width of 1200 opens at 4 + 712 / 2 = 360.
        p.bredde = std::min(prefBredde, hoejre - venstre);
        p.x = venstre + (hoejre - venstre - p.bredde) / 2;
    }
    return p;
}

BrikIndPlads CentrerBrikInd(const KitRect& vindue, const KitRect& arbejdsOmraade, const KitRect& hovedVindue)
{
    KitRect inden{std::max(arbejdsOmraade.left, hovedVindue.left), arbejdsOmraade.top,
                  std::min(arbejdsOmraade.right, hovedVindue.right), arbejdsOmraade.bottom};
    // The main window lies wholly outside the work area's width, so there is no common strip to
    // centre in.
    if (inden.right <= inden.left) inden = arbejdsOmraade;
    BrikIndPlads p{};
    p.y = vindue.top;
    p.hoejde = vindue.bottom - vindue.top;
    p.bredde = std::min(Bredde(vindue), Bredde(arbejdsOmraade));
    p.x = inden.left + (Bredde(inden) - p.bredde) / 2;
    // A window wider than the common strip can pass the screen's edge. Work area 0 to 1920, main
    // window 1400 to 2200, width 700: 1400 - 90 = 1310, held back to 1220.
    p.x = std::clamp(p.x, arbejdsOmraade.left, std::max(arbejdsOmraade.right - p.bredde, arbejdsOmraade.left));
    return p;
}

bool BeregnBrikIndLayout(BrikIndStruct* b, const BrikIndMaal& m, int bredde, int hoejde)
{
    // Must come before anything is written to b, as the previous layout has to survive a refusal.
    if (bredde < kBrikIndMinBredde || hoejde < kBrikIndMinHoejde) return false;
    const int cw = bredde - 2 * m.rammeX;
    const int ch = hoejde - 2 * m.rammeY - m.titelHoejde;
    // Children that get no place below, such as the original's panel outside a correction, stay
    // empty.
    for (KitRect& r : b->rect) r = KitRect{0, 0, 0, 0};

    // The buttons and the time line at the bottom.
    const int knapY = ch - kKant - kBrikIndKnapHoejde;
    const int annullerX = cw - kKant - kBrikIndKnapBredde;
    // In the order of knapKtl. With cw = 792 the x values are 558, 638, 718, 398 and 478.
    const int knapX[] = {annullerX - 2 * kBrikIndKnapAfstand, annullerX - kBrikIndKnapAfstand, annullerX,
                         annullerX - 4 * kBrikIndKnapAfstand, annullerX - 3 * kBrikIndKnapAfstand};
    const int knapKtl[] = {kKtlOk, kKtlAnvend, kKtlAnnuller, kKtlTid, kKtlCheck};
    for (int i = 0; i < 5; ++i)
        b->rect[knapKtl[i]] = Rect(knapX[i], knapY, kBrikIndKnapBredde, kBrikIndKnapHoejde);
    b->tidLinje = KitRect{kKant, knapY, std::max(knapX[3] - kMellem, kKant), knapY + kBrikIndKnapHoejde};

    // The panel(s) of the event across the window.
    const int panelBund = knapY - kKant;
    const int panelTop = panelBund - m.panelHoejde;
    b->panelOmraade = KitRect{kKant, panelTop, cw - kKant, panelBund};
    if (m.korrektion) {
        const int halv = (cw - 3 * kKant) / 2;
        // The widest text narrows both panels alike, but never beyond half the window each.
        const int w = m.panelTekstBredde > 0 ? std::min(m.panelTekstBredde, halv) : halv;
        b->rect[kKtlOprindeligt] = Rect(kKant, panelTop, w, m.panelHoejde);
        b->rect[kKtlIndhold] = Rect(2 * kKant + w, panelTop, w, m.panelHoejde);
    } else {
        b->rect[kKtlIndhold] = Rect(kKant, panelTop, cw - 2 * kKant, m.panelHoejde);
    }

    // The lists at the left, the pane at the right; the pane gives way down to 200 pixels, then
    // the lists.
    const int top = kKant, bund = panelTop - kKant;
    const int rum = cw - (kKant + m.vScroll + kMellem + kKant);
    int liste = m.navnKolonne + m.listeLayout + m.switchKnapper;
    int pane = rum - liste;
    // Example: rum = 535 and lists of 482 leave 53, so the pane takes 200 and the lists shrink to
    // 335. A pane that wants less than 200 is only kept at its own prikBredde.
    if (pane < m.prikBredde && pane < kMinPane) {
        pane = std::min(m.prikBredde, kMinPane);
        liste = rum - pane;
    }
    const int listeFuld = liste + m.vScroll;
    b->listeOmraade = KitRect{kKant, top, kKant + listeFuld, bund};
    b->rect[kKtlListeFaner] = Rect(kKant, top, listeFuld, m.fanerHoejde);
    const int hovedY = top + m.fanerHoejde;
    b->rect[kKtlListeHoved] = Rect(kKant + m.switchKnapper, hovedY, listeFuld - m.switchKnapper, m.hScroll);
    const int listeY = hovedY + m.hScroll;
    // The sideways scroll bar is taken off here, so that it ends exactly at bund.
    const int listeH = bund - listeY - m.hScroll;
    b->rect[kKtlListe1] = Rect(kKant, listeY, liste, listeH);
    b->rect[kKtlVScroll] = Rect(kKant + liste, listeY, m.vScroll, listeH);
    b->rect[kKtlHScroll] = Rect(kKant, listeY + listeH, liste, m.hScroll);

    const int paneX = kKant + listeFuld + kMellem;
    b->skemaOmraade = KitRect{paneX, top, paneX + pane, bund};
    b->rect[kKtlModeFaner] = Rect(paneX, top, pane, m.fanerHoejde);
    b->rect[kKtlSkema] = Rect(paneX, top + m.fanerHoejde, pane, bund - top - m.fanerHoejde);
    return true;
}

KitRect SwitchKnapRect(const BrikIndStruct* b, const BrikIndMaal& m, int n)
{
    const int y = b->rect[kKtlListeHoved].top;
    // The buttons fill the gap left of the list header: n = 1 starts at the area's left edge, n =
    // 2 one vScroll further on.
    return Rect(b->listeOmraade.left + (n - 1) * m.vScroll, y, m.vScroll, m.hScroll);
}

void BegraensBrikIndStoerrelse(KitRect* rc, int kant, int maxBredde)
{
    // The upper limit is raised to the minimum width, so the two limits cannot cross; the height
    // has no upper limit.
    ClampSizingRect(rc, std::max(maxBredde, kBrikIndMinBredde), INT_MAX, kant, kBrikIndMinBredde, kBrikIndMinHoejde);
}
