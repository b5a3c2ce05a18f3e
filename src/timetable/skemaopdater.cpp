/*
 * Refreshes a schedule window in two stages: the lists are brought up to date, then the view is
 * scrolled and painted. OpdaterSkemaLister notes week, object and layer from the old lists,
 * rebuilds, and hands those values to the layer expansion so that the cursor finds its entry
 * again. OpdaterSkema adds view holding and the reading of the event under the cursor into
 * AktuelAVS, and ends in TegnSkema. TegnSkema passes a focused window's position on to
 * program-wide state and other windows before painting. An axis's previous entry has to survive
 * until painting is done.
 */
#include "timetable/skemaopdater.h"

#include <algorithm>

#include "kit/grid.h"
#include "platform/messages.h"
#include "store/absence.h"
#include "store/calendar.h"
#include "store/eventrows.h"
#include "store/period.h"
#include "store/avs.h"
#include "timetable/skemafarve.h"
#include "timetable/skemalister.h"
#include "timetable/sletret.h"
#include "timetable/skemaopsaet.h"
#include "timetable/tidsmode.h"

namespace {

// The entry at a 1-based position of a list of count entries, 0 outside it.
uint32_t Entry(const uint32_t* liste, uint32_t count, uint32_t pos)
{
    return liste && pos >= 1 && pos <= count ? liste[pos] : 0;
}

// The layer of the expanded entry at a position, 1 without one.
int LagVed(const SkeStruct* s, uint32_t pos)
{
    // LagTabNo describes whichever list was expanded: the object list in an all-objects window,
    // the week list otherwise. The position passed in must come from that same axis.
    return pos >= 1 && pos < s->LagTabNo.size() && s->LagTabNo[pos] >= 1 ? s->LagTabNo[pos] : 1;
}

uint32_t SkemaopdaterAktuelObjekt(const SkeStruct* s)
{
    return Entry(s->Ens.ObjTab, s->ObjektAkse.count, s->ObjektAkse.current);
}

}  // namespace

void OpdaterSkemaLister(SkeStruct* s)
{
    const SkemaServices& svc = Services<SkemaServices>();
    Ens& e = s->Ens;
    // The old position is read before anything is rebuilt, because the builders replace the lists
    // and their axes.
    uint32_t refKolonne = Entry(e.UgeTab, s->UgeAkse.count, s->UgeAkse.current);
    if (refKolonne == 0) refKolonne = uint32_t(gAktuelUgeKolonne);
    const uint32_t refUge = ColumnToWeek(int(refKolonne));
    uint32_t refRec = SkemaopdaterAktuelObjekt(s);
    // Without an object list there is no entry to keep, so the table's current record is the one
    // to find again after the build.
    if (!e.ObjTab && e.pTabData) refRec = e.pTabData->AktuelRec;

    if (s->AlleObjekter) {
        const int lag = LagVed(s, s->ObjektAkse.current);
        if (!e.UgeTab) ByggUgeTab(0, s);
        if (svc.AllokerUgeVisListe) svc.AllokerUgeVisListe(s, refUge);
        // In the course view the ordinary list is the fallback for when no course list can be
        // built.
        if (!s->ForloebVisning || !ByggForloebObjTab(s)) ByggObjTab(s, refUge);
        // The layer counts have to be ready before the expansion, which reads them to repeat the
        // objects. A cursor at layer 3 of an object that now has 2 layers ends at layer 2.
        if (svc.BeregnSkemaOptag) svc.BeregnSkemaOptag(s);
        UdvidObjTabLag(s, refRec, lag);
    } else {
        if (s->PaneMode == 'A' && svc.AllokerUgeVisListe) svc.AllokerUgeVisListe(s, refUge);
        const int lag = LagVed(s, s->UgeAkse.current);
        if (!e.ObjTab) ByggObjTab(s, refUge);
        if (s->PaneMode == 'B' && e.TabType == 'U' && !AktuelAVS.aktiTab.empty()) {
            // The activity is passed on when the event holds exactly one; with two or more, 0 goes
            // in its place.
            const uint32_t akti = AktuelAVS.aktiTab.size() == 1 ? AktuelAVS.aktiTab[0] : 0;
            if (svc.AllokerSkphVisListe) svc.AllokerSkphVisListe(s, akti, AktuelAVS.skfaNr);
        } else {
            const uint32_t objekt = SkemaopdaterAktuelObjekt(s);
            if (svc.AllokerObjektVisListe) svc.AllokerObjektVisListe(s, objekt);
            // With Tilstand 'R' in a pane other than 'N', the week list and its layers stay as
            // they were.
            if (s->PaneMode == 'N' || s->Tilstand != 'R') {
                ByggUgeTab(objekt, s);
                if (svc.BeregnSkemaOptag) svc.BeregnSkemaOptag(s);
                UdvidUgeTabLag(s, int(refKolonne), lag);
            }
        }
    }

    // Runs after the lists, since the activity is looked up at the current entry of the finished
    // object list.
    if (e.TabType == 'K' && s->PaneMode == 'N' && s->TidsMode != 'T') {
        s->AktuelRingetid = AktiRisy(SkemaopdaterAktuelObjekt(s));
        if (e.hwndTitle) SendUiMessage(e.hwndTitle, UM_RING_SHOW, s->AktuelRingetid, 0);
        if (svc.OpdaterRingeTab) svc.OpdaterRingeTab(s);
    }
}

namespace {

uint32_t AktuelKolonne(const SkeStruct* s)
{
    return Entry(s->Ens.UgeTab, s->UgeAkse.count, s->UgeAkse.current);
}

// Keeps the view in place over a rebuild: when the current entry moved from gammel, the first
// visible entry and the pixel offset move with it (not back past the first entry).
void HoldVisning(GridScroll* akse, uint32_t gammel, int* offset, int pitch)
{
    const uint32_t ny = akse->current;
    // A backward move that would bring the first entry to 0 or below leaves the view alone: with
    // first 3, a move from 8 to 5 is skipped. From 8 to 10 with pitch 15, first becomes 5 and the
    // offset grows by 30.
    if (ny == gammel || (ny < gammel && gammel - ny >= akse->first)) return;
    const int d = int(ny) - int(gammel);
    akse->first = uint32_t(std::max(1, int(akse->first) + d));
    *offset = std::max(0, *offset + pitch * d);
}

void SaetScrollBar(const SkemaServices& svc, KitWnd bar, const GridScroll* akse, const GridMetrics* m, int side,
                   int offset)
{
    if (!svc.SaetScrollBar || !bar || !akse) return;
    svc.SaetScrollBar(bar, GridCellEnd(akse->count, m) + 1, side, offset);
}

bool ErFravaersRolle(uint32_t rolle)
{
    return RolleHarSpeciel500(rolle) || RolleErF(rolle) || RolleHarSpeciel520(rolle) || RolleErSF(rolle);
}

}  // namespace

int OpdaterSkema(SkeStruct* s, int rebuild, int flag)
{
    // Flags 0 end the call even when rebuild is set, so a rebuild needs at least one paint flag
    // with it.
    if (flag == 0) return 0;
    GenopretSkemaTitel(s);
    const SkemaServices& svc = Services<SkemaServices>();
    Ens& e = s->Ens;
    // Taken before the rebuild as the starting point for HoldVisning; an axis at 0 counts as entry
    // 1.
    const uint32_t gammelX = e.StyrX && e.StyrX->current ? e.StyrX->current : 1;
    const uint32_t gammelY = e.StyrY && e.StyrY->current ? e.StyrY->current : 1;
    if (rebuild) {
        OpdaterSkemaLister(s);
        AllokerFarveDagTab(s);
        AllokerFarveTimeTab(s);
        if (s->Layout == 'L' && s->PaneMode != 'B') {
            const int bredde = svc.BrikLayoutWidth ? svc.BrikLayoutWidth(s) : BrikLayoutWidthStd(s);
            // The pitch is the brick width plus the gap of 1. The rows below use 15 for the same
            // reason: 14 pixels and a gap of 1.
            if (e.StyrX) HoldVisning(e.StyrX, gammelX, &e.OffsetX, bredde + 1);
        } else if (e.StyrY) {
            HoldVisning(e.StyrY, s->PaneMode == 'B' ? 1 : gammelY, &e.OffsetY, 15);
        }
    }
    if (e.Active && !s->StilleCursor && s->Tilstand == 'V' && (s->PaneMode == 'N' || s->PaneMode == 'A')) {
        uint8_t foerste = 0;
        const uint32_t post = e.StyrX && e.StyrY ? FindCelleBegivenhed(s, e.StyrX->current, e.StyrY->current, &foerste) : 0;
        // An empty cell, a missing hook or a failed read clears AktuelAVS, so it does not keep the
        // event of an earlier cell.
        if (!post || !svc.HentAVSForIndex || !svc.HentAVSForIndex(s, post, &AktuelAVS)) FreeAVS(&AktuelAVS);
    }
    if (s->EventObjekter || s->FagFremhaev) {
        // The objects shown can depend on the event just read into AktuelAVS, so the lists are
        // built again after that read. The full-paint flag then replaces the caller's flags.
        if (s->EventObjekter) OpdaterSkemaLister(s);
        if (s->FagFremhaev && svc.MarkerSammeFag) svc.MarkerSammeFag(s);
        flag = kSkemaTegnAlt;
    }
    const EnsPane& gitter = e.Pane[kPaneGrid];
    // Scrolling follows the last list change and precedes the scroll bars, which are given the
    // offsets it may have altered.
    if (e.StyrX && GridScrollToCurrent(&e.OffsetX, e.StyrX, gitter.width, &e.MetricsX)) flag |= kSkemaXScrollet;
    if (e.StyrY && GridScrollToCurrent(&e.OffsetY, e.StyrY, gitter.height, &e.MetricsY)) flag |= kSkemaYScrollet;
    SaetScrollBar(svc, e.hwndHScroll, e.StyrX, &e.MetricsX, gitter.width, e.OffsetX);
    SaetScrollBar(svc, e.hwndVScroll, e.StyrY, &e.MetricsY, gitter.height, e.OffsetY);
    TegnSkema(s, flag);
    return 0;
}

void TegnSkema(SkeStruct* s, int flag)
{
    const SkemaServices& svc = Services<SkemaServices>();
    Ens& e = s->Ens;
    TidsModeIntervalRec& m = TidsModeInterval[s->ModeIndex <= 2 ? s->ModeIndex : 0];
    // Must be compared before the next line overwrites the stored slot; otherwise the unit table
    // would not be renewed in time mode.
    const bool nyFoersteSlot = m.FoersteSlot != s->GemtFoersteSlot;
    s->GemtFoersteSlot = m.FoersteSlot;
    s->GemtSidsteSlot = m.SidsteSlot;
    s->GemtFoersteDag = m.FoersteUgedag;
    s->GemtSidsteDag = m.SidsteUgedag;
    s->GemtAktuelUgedag = m.AktuelUgedag;

    const uint32_t kolonne = AktuelKolonne(s);
    if (e.Active) {
        const uint32_t unit = s->SlotAkse.current;
        if (unit != 0) {
            SetAktuelUgedag(UnitToDay(s->TidsMode, unit));
            SetAktuelSlot(s->TidsMode, UnitToSlot(s->TidsMode, unit, m.AktuelSlot));
        }
        if (s->TidsMode == 'T' && nyFoersteSlot && svc.AllokerUnitTab) svc.AllokerUnitTab(s);
        if (!s->StilleCursor && (s->PaneMode == 'N' || s->PaneMode == 'A')) {
            uint8_t foerste = 0;
            const uint32_t post = e.StyrX && e.StyrY ? FindCelleBegivenhed(s, e.StyrX->current, e.StyrY->current, &foerste) : 0;
            const uint32_t objekt = SkemaopdaterAktuelObjekt(s);
            if (objekt != 0 && e.pTabData) e.pTabData->AktuelRec = objekt;
            if (kolonne != 0) gAktuelUgeKolonne = int(kolonne);
            if (UiWnd panel = svc.BegInfoVindue ? svc.BegInfoVindue() : nullptr)
                SendUiMessage(panel, UM_EVENT_PANEL_SHOW, post, reinterpret_cast<intptr_t>(s->hwnd));
            if (post != 0 && post <= s->lkSkeVisListe.Antal()) {
                const SkeVisPost& p = s->lkSkeVisListe.poster[post];
                SkeRec r{};
                // For these two marks, an event with a start time but no lesson number forces a
                // full paint. The row is read just when the mark fits.
                if ((p.mark == 3 || p.mark == 27) && LaesSkeRow(SkemabegUgeTabFor(p.aarIndeks, p.uge), p.forste, &r) &&
                    r.Lektion == 0 && r.Starttid != 0)
                    flag |= kSkemaTegnAlt;
            }
        }
        if (kolonne != 0)
            SendToTarget(UiTarget::DatePane, UM_SET_DATE, 0,
                         intptr_t(WeekDayToDate(ColumnToWeek(int(kolonne)), m.AktuelUgedag)));
    }
    if (e.OwnCaption && svc.TegnCaption) svc.TegnCaption(s);

    const uint32_t forrige = Entry(e.UgeTab, s->UgeAkse.count, s->UgeAkse.previous);
    const bool ny = AktuelAVS.retArt == 'B' && AktuelAVS.regArt != 'S' && AktuelAVS.regArt != ' ';
    // A missing previous position counts as a week change, and the event's first role alone
    // decides whether it is an absence.
    if (ny && !AktuelAVS.anfoTab.empty() && (s->UgeAkse.previous == 0 || kolonne != forrige) &&
        !AktuelAVS.skemarolTab.empty() && ErFravaersRolle(AktuelAVS.skemarolTab[0])) {
        if (UiWnd brikInd = svc.BrikIndVindue ? svc.BrikIndVindue() : nullptr) SendUiMessage(brikInd, UM_PANEL_REPAINT);
    }

    // Tegn governs the painting alone; the shared position above and the axes below are updated
    // either way.
    if (s->Tegn) {
        if (svc.TegnHjoerne) svc.TegnHjoerne(s, flag);
        if (svc.TegnHoved) svc.TegnHoved(s, flag);
        if (svc.TegnRaekker) svc.TegnRaekker(s, flag);
        if (svc.TegnOmraade) svc.TegnOmraade(s, flag);
        if (e.HasStatusLine) SkemaStatBar(s, flag);
    }
    // Has to come last: the week-change test above and the year test behind SkemaStatBar compare
    // previous with current, and would see no move if this ran earlier.
    for (GridScroll* a : {&s->ObjektAkse, &s->UgeAkse, &s->SlotAkse}) a->previous = a->current;
}
