/*
 * Turns strokes, double-clicks and messages on a schedule window into marks, kept as bits in the
 * slot grid BlokTab or as mark codes on the entries of lkSkeVisListe. Opmaerk decides whether
 * marking is allowed and sets the anchor, BestemStregMode fixes whether the stroke marks or
 * erases, and UdvidBlok sends the cells entering or leaving the dragged rectangle to MarkBlok,
 * which picks grid or list. PotTab runs beside the grid, byte for byte, and takes marks that are
 * given up or only possible. The projection methods carry list marks into a grid, also between two
 * windows.
 */
#include "timetable/opmaerk.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "kit/grid.h"
#include "platform/messages.h"
#include "store/settingvalues.h"
#include "store/eventrows.h"
#include "store/events.h"
#include "store/period.h"
#include "store/avs.h"
#include "timetable/markgrid.h"
#include "timetable/skemafarve.h"
#include "timetable/sletret.h"
#include "timetable/skemaopdater.h"
#include "timetable/statusfilter.h"
#include "timetable/storeintern.h"
#include "timetable/tidslektion.h"

namespace {

constexpr const char* kCaption = "Opmærkning";

bool ErPane(const SkeStruct* s) { return s->PaneMode == 'B'; }
bool ErAuto(const SkeStruct* s) { return s->PaneMode == 'A'; }
// True when strokes act on list entries instead of grid cells. BestemStregMode and MarkBlok both
// branch on it and must agree, or the stroke's direction would be read from one store and its
// marks written to the other.
bool MarkererBegivenheder(const SkeStruct* s)
{
    return s->Tilstand == 'R' || s->Tilstand == 'S' || (s->Tilstand == 'V' && ErAuto(s));
}

// Axis positions count from 1, so two zeros mean that no stroke is under way.
bool AnkerSat(const SkeStruct* s) { return s->TraekAnker[0] != 0 || s->TraekAnker[1] != 0; }
// Also forgets the direction, so that the next stroke decides it anew from its own first cell.
void RydAnker(SkeStruct* s)
{
    std::fill(std::begin(s->TraekAnker), std::end(s->TraekAnker), 0);
    s->StregMode = 0;
}

uint8_t* Blok(SkeStruct* s) { return s->BlokTab && !s->BlokTab->empty() ? s->BlokTab->data() : nullptr; }
// The smaller of the real size and the size BlokUger calls for, so loops over the grid stay inside
// the vector even if the two differ.
size_t BlokBytes(const SkeStruct* s) { return s->BlokTab ? std::min(s->BlokTab->size(), BlokTabBytes(s->BlokUger)) : 0; }

const char* ObjektOrd(char art, bool flertal)
{
    switch (art) {
    case 'M': return flertal ? "medarbejdere" : "medarbejder";
    case 'L': return flertal ? "lokaler" : "lokale";
    default: return flertal ? "aktiviteter" : "aktivitet";
    }
}

// The record of the object the window shows at its current position; 0 for none.
uint32_t VistObjekt(const SkeStruct* s)
{
    if (!s->Ens.ObjTab || s->ObjektAkse.count == 0) return 0;
    // A current position of 0 gives the first object and one past the end the last; ObjTab is read
    // from index 1.
    const uint32_t pos = std::clamp<uint32_t>(s->ObjektAkse.current, 1, s->ObjektAkse.count);
    return s->Ens.ObjTab[pos];
}

// A grid cell: its week row, weekday and slot, from the window's axes. False outside them.
struct GitterCelle {
    int raekke = 0;
    int dag = 0;
    int slot = 0;
};
bool CelleAf(const SkeStruct* s, int kolonne, int raekke, GitterCelle* c)
{
    if (kolonne < 1 || raekke < 1) return false;
    // Layout 'V' swaps the axes: there the column is the time unit and the row the position,
    // otherwise the reverse. Column 3, row 5 is thus unit 3 at position 5 in 'V', and unit 5 at
    // position 3 in the other layouts.
    const bool prik = s->Layout == 'V';
    const uint32_t unit = uint32_t(prik ? kolonne : raekke);
    const uint32_t pos = uint32_t(prik ? raekke : kolonne);
    // With all objects shown the position axis does not stand for weeks, so the week row comes
    // from AktuelUgeKolonne; otherwise UgeTab translates the position.
    if (s->AlleObjekter) {
        c->raekke = AktuelUgeKolonne(s);
    } else {
        if (!s->Ens.UgeTab || pos > s->UgeAkse.count) return false;
        c->raekke = int(s->Ens.UgeTab[pos]);
    }
    c->dag = UnitToDay(s->TidsMode, unit);
    const TidsModeIntervalRec& m = TidsModeInterval[TidsModeIndex(s->TidsMode)];
    c->slot = s->TidsMode == 'D' ? std::max(m.FoersteSlot, 1) : UnitToSlot(s->TidsMode, unit, m.AktuelSlot);
    // Callers index the grid with these numbers through BlokIndex, which checks nothing, so this
    // test is what keeps them inside a grid of BlokUger + 1 blocks.
    return c->raekke >= 0 && c->raekke <= s->BlokUger && c->dag >= 1 && c->dag <= 7 && c->slot >= 1 &&
           c->slot <= kBlokDagBytes;
}

bool LukketCelle(const SkeStruct* s, const GitterCelle& c)
{
    // A slot code of 0 or 58 leaves the decision to the day's code; any other slot code closes the
    // cell at once.
    const uint8_t tid = FarveSlot(s->FarveTimeTab, uint32_t(c.raekke), c.dag, c.slot);
    if (tid >= 1 && tid != 58) return true;
    const uint8_t dag = FarveDag(s->FarveDagTab, uint32_t(c.raekke), c.dag);
    return dag == 6 || dag == 9 || dag == 15 || dag == 21;
}

// The code an entry shows when it is not marked: a proposal of the automatic timetabler 39, a
// locked one 57, any other 27.
uint8_t UmarkeretKode(const SkeVisPost& p)
{
    SkeRec r{};
    const TabData* uge = SkemabegUgeTabForKolonne(storeintern::KolonneFor(p.aarIndeks, p.uge));
    if (!uge || !uge->pbTab || !LaesSkeRow(uge, p.forste, &r)) return kListeKandidat;
    // The mask takes in bits 0x40, 0x80 and 0x100, and only 0x80 alone counts as a proposal.
    // Status 0x180 fails here and becomes a locked proposal on the next line; 0xC0 fails both and
    // ends as a plain candidate. An entry whose row can't be read is a candidate too.
    if ((r.Status & 0x1c0) == 0x80) return kListeForslag;
    if (r.Status & 0x100) return kListeLaastForslag;
    return kListeKandidat;
}
bool ErUmarkeret(uint8_t mark) { return mark == kListeKandidat || mark == kListeForslag || mark == kListeLaastForslag; }

SkeVisPost* Post(SkeStruct* s, uint32_t post)
{
    auto& v = s->lkSkeVisListe.poster;
    // Entry numbers start at 1 and element 0 is never handed out, so a search result of 0 gives
    // null here.
    return post >= 1 && post < v.size() ? &v[post] : nullptr;
}
bool SammeBegivenhed(const SkeVisPost& a, const SkeVisPost& b)
{
    // One event can have several list entries; they match on year index, week and first row,
    // whatever their layer or mark.
    return a.aarIndeks == b.aarIndeks && a.uge == b.uge && a.forste == b.forste;
}

// The grid cells of an event of a list entry: its week row, day and run of slots.
struct BegCeller {
    int raekke = 0, dag = 0, foerste = 0, sidste = 0;
};
bool BegivenhedsCeller(const SkeStruct* w, const SkeStruct* l, const SkeVisPost& p, const AVS& avs, BegCeller* c)
{
    // The row is worked out with the week table and layers of l, the window that owns the list,
    // but must fit the grid of w, the window that receives the marks. The two may be the same
    // window.
    const int raekke = BlokRaekke(l, p);
    if (raekke <= 0) return false;
    if (raekke > w->BlokUger || avs.Dag < 1 || avs.Dag > 7) return false;
    c->raekke = raekke;
    c->dag = avs.Dag;
    if (w->TidsMode == 'D') {
        c->foerste = c->sidste = std::max(TidsModeInterval[1].FoersteSlot, 1);
    } else if (avs.Lektion && avs.risyNr && w->TidsMode != 'T') {
        // An event with a lesson number and a bell system takes that single slot outside time
        // mode; the others have their start and end times converted below.
        c->foerste = c->sidste = avs.Lektion;
    } else {
        int32_t f = 0, s = 0;
        TidTilLektionerRisy(avs.Starttid, avs.Sluttid, &f, avs.risyNr, &s, w->TidsMode == 'T' ? 'T' : 'L');
        c->foerste = f ? f : 1;
        c->sidste = s ? s : 1;
    }
    c->foerste = std::clamp(c->foerste, 1, kBlokDagBytes);
    // The lower bound is the first slot, so the run holds at least one slot even when the end
    // converts to an earlier slot than the start: 6 and 4 become 6 and 6.
    c->sidste = std::clamp(c->sidste, c->foerste, kBlokDagBytes);
    return true;
}

void TegnMarker(SkeStruct* s, int flag)
{
    if (s->hwnd) OpdaterSkema(s, 0, flag);
}

}  // namespace

// ---- The grids ----

int BlokRaekke(const SkeStruct* l, const SkeVisPost& p)
{
    int raekke = storeintern::KolonneFor(p.aarIndeks, p.uge);
    if (raekke <= 0) return 0;
    // The table is used only where it has a positive entry for the column; otherwise the planning
    // period's own column stands.
    if (!l->InversInternUgeTab.empty() && size_t(raekke) < l->InversInternUgeTab.size() &&
        l->InversInternUgeTab[size_t(raekke)] > 0)
        raekke = l->InversInternUgeTab[size_t(raekke)];
    // Further layers lie in the rows after the first: row 5 in layer 3 gives row 7.
    if (l->VisFlereLag && p.lag > 1) raekke += p.lag - 1;
    return raekke;
}

void AllokerBlokTab(SkeStruct* s)
{
    // An existing grid keeps its size and its BlokUger, since other holders of the shared pointer
    // may be using it. Code that tests a row against BlokUger or writes to PotTab must call this
    // first.
    if (!s->BlokTab) {
        s->BlokUger = std::max({int(s->UgeAkse.count), gAntalUger, 0});
        s->BlokTab = std::make_shared<std::vector<uint8_t>>(BlokTabBytes(s->BlokUger), uint8_t(0));
    }
    // A PotTab that is too short is zeroed as a whole, so its earlier marks are lost here, while
    // the resize calls in VendGitter and ToggleMarks keep them.
    if (s->PotTab.size() < BlokTabBytes(s->BlokUger)) s->PotTab.assign(BlokTabBytes(s->BlokUger), 0);
}

bool ToggleListMarks(SkeStruct* s, int mode)
{
    bool vendt = false;
    auto& v = s->lkSkeVisListe.poster;
    for (size_t i = 1; i < v.size(); ++i) {
        SkeVisPost& p = v[i];
        if (mode != 1) {
            // The code before marking isn't stored, so UmarkeretKode derives it again from the
            // event's row.
            if (p.mark == kListeMarkeret) p.mark = UmarkeretKode(p);
            p.flag = uint8_t(p.flag & ~kListeValgt);
            continue;
        }
        // Entries of the stroke flip and leave it, and marked entries outside it are selected. A
        // second call in mode 1 therefore unmarks what the first one selected. A selected entry
        // with a code that is neither marked nor markable is left as it is.
        if (p.flag & kListeValgt) {
            if (p.mark == kListeMarkeret) p.mark = UmarkeretKode(p);
            else if (ErUmarkeret(p.mark)) p.mark = kListeMarkeret;
            else continue;
            p.flag = uint8_t(p.flag & ~kListeValgt);
            vendt = true;
        } else if (p.mark == kListeMarkeret) {
            p.flag |= kListeValgt;
        }
    }
    // Only mode 1 reports whether an entry flipped; the other modes answer true even for an empty
    // list.
    return mode != 1 || vendt;
}

void ClearListMarks(SkeStruct* s)
{
    for (SkeVisPost& p : s->lkSkeVisListe.poster) {
        // kListeUmarkeret also bars the entry from strokes, since MarkBegivenhed refuses it,
        // unlike the candidate codes that ToggleListMarks puts back.
        p.mark = kListeUmarkeret;
        p.flag = uint8_t(p.flag & ~kListeValgt);
    }
}

void ClearListStroke(SkeStruct* s)
{
    for (SkeVisPost& p : s->lkSkeVisListe.poster) p.flag = uint8_t(p.flag & ~kListeValgt);
}

namespace {

// Esc on the grid; fjernKunMark: a stroke cell only loses its mark (ClearMarks).
bool VendGitter(SkeStruct* s, bool fjernKunMark)
{
    uint8_t* b = Blok(s);
    if (!b) return false;
    const size_t n = BlokBytes(s);
    const bool r = s->Tilstand == 'R';
    // Growing PotTab to the grid's size first lets the loop use one index for both.
    if (r && s->PotTab.size() < n) s->PotTab.resize(n, 0);
    bool vendt = false;
    for (size_t i = 0; i < n; ++i) {
        uint8_t& c = b[i];
        if (c & kBlokValgt) {
            const bool varMarkeret = c & kBlokMarkeret;
            c = uint8_t(c & ~kBlokValgt);
            if (fjernKunMark) {
                c = uint8_t(c & ~kBlokMarkeret);
                // Here the slot is given up altogether, so its possible mark goes as well.
                if (r) s->PotTab[i] = uint8_t(s->PotTab[i] & ~kBlokMarkeret);
            } else {
                c ^= kBlokMarkeret;
                // In state 'R' a mark that is toggled off stays behind in PotTab as a possible
                // slot.
                if (r && varMarkeret) s->PotTab[i] |= kBlokMarkeret;
            }
            vendt = true;
        } else if (c & kBlokMarkeret) {
            // A mark outside the stroke is only selected now, so it takes one more call to remove
            // it.
            c |= kBlokValgt;
        }
    }
    return vendt;
}

}  // namespace

bool ToggleMarks(SkeStruct* s, int mode)
{
    if (mode == 1) {
        // Both results are fetched before they are combined; calling the two inside the || would
        // skip the list whenever the grid had changed.
        const bool gitter = VendGitter(s, false);
        const bool liste = ToggleListMarks(s, 1);
        return gitter || liste;
    }
    if (uint8_t* b = Blok(s)) {
        const size_t n = BlokBytes(s);
        // In state 'R' the marks move to PotTab instead of vanishing; in the other states the
        // whole byte is cleared, stroke bits included.
        if (s->Tilstand == 'R') {
            if (s->PotTab.size() < n) s->PotTab.resize(n, 0);
            for (size_t i = 0; i < n; ++i)
                if (b[i] & kBlokMarkeret) {
                    b[i] = uint8_t(b[i] & ~kBlokMarkeret);
                    s->PotTab[i] |= kBlokMarkeret;
                }
        } else {
            std::fill(b, b + n, uint8_t(0));
        }
    }
    ToggleListMarks(s, 2);
    return true;
}

bool ClearMarks(SkeStruct* s)
{
    // Only the grid half differs from ToggleMarks in mode 1: its stroke cells end unmarked
    // whatever they were, while list entries still flip.
    const bool gitter = VendGitter(s, true);
    const bool liste = ToggleListMarks(s, 1);
    return gitter || liste;
}

void ClearStrokeBits(SkeStruct* s)
{
    // The marks themselves stay, so what the last stroke marked becomes an ordinary mark that a
    // new stroke won't take back.
    if (uint8_t* b = Blok(s))
        for (size_t i = 0, n = BlokBytes(s); i < n; ++i) b[i] = uint8_t(b[i] & ~kBlokValgt);
}

void ClearPotMarks(SkeStruct* s)
{
    for (uint8_t& c : s->PotTab) c = uint8_t(c & ~kBlokMarkeret);
}

bool ClearBlokOgPot(SkeStruct* s, bool ogsaaPot)
{
    // The answer speaks for the grid alone; marks found only in PotTab don't make it true.
    bool nogen = false;
    if (uint8_t* b = Blok(s))
        for (size_t i = 0, n = BlokBytes(s); i < n; ++i) {
            if (!(b[i] & kBlokMarkeret)) continue;
            nogen = true;
            b[i] = uint8_t(b[i] & ~kBlokMarkeret);
            if (i < s->PotTab.size()) s->PotTab[i] = uint8_t(s->PotTab[i] & ~kBlokMarkeret);
        }
    if (ogsaaPot) ClearPotMarks(s);
    return nogen;
}

// ---- Strokes ----

bool Opmaerk(SkeStruct* s, UiWnd, int mode)
{
    char tekst[256];
    // Mode 2 is the real attempt and explains a refusal; other modes refuse silently, so they can
    // be used to ask.
    auto afvis = [mode](const char* t) {
        if (mode == 2) ShowMessage(kCaption, t, UiIcon::Warning);
        return false;
    };
    const bool vis = s->Tilstand == 'V';
    const bool sr = s->Tilstand == 'S' || s->Tilstand == 'R';
    if (gSuperKarv) return afvis("Der kan ikke mærkes op i et SuperKarvSkema");
    if (gSkemaLaast) return afvis("Der kan ikke mærkes op i et låst skema");
    if (s->AlleObjekter && vis && !ErAuto(s)) {
        std::snprintf(tekst, sizeof tekst,
                      "Der kan kun mærkes op til en ny blok, når skemaet viser 1 %s i mange uger.\n"
                      "Alternativ, start skemaregistreringen ved at trykke <Enter>",
                      ObjektOrd(s->Ens.TabType, false));
        return afvis(tekst);
    }
    if (s->VisFlereLag && vis)
        return afvis("Der kan kun mærkes op til en ny blok, når skemaet vises i 1 lag.\n"
                     "Fjern 'Vis flere lag', tast <Ctrl>+<l>.");
    if (BegFilterTaendt() && vis)
        return afvis("Der kan ikke mærkes op til en ny blok, når skemaet viser en begrænset mængde begivenheder.\n"
                     "Luk denne dialog og annuller fejlstatus ved at trykke på Esc tasten.");
    const bool lektion = s->TidsMode != 'D' && s->TidsMode != 'T';
    if (lektion && vis && s->AktuelRingetid == 0)
        return afvis(ErPane(s) ? "Der kan kun mærkes op til en ny blok, når skemaet vises i en ringetid.\n"
                                 "Vælg en ringetid eller en aktivitet før opmærkning."
                               : "Der kan kun mærkes op til en ny blok, når skemaet vises i en ringetid.\n"
                                 "Vælg en ringetid før opmærkning.\n"
                                 "Eller start skemaregistreringen ved at trykke <Enter>");
    if (VistObjekt(s) == 0) {
        std::snprintf(tekst, sizeof tekst, "Der kan kun mærkes op til en ny blok, når der er %s i ugen.",
                      ObjektOrd(s->Ens.TabType, true));
        return afvis(tekst);
    }
    if (s->Ens.TabType == 'K' && lektion && !sr && !ErPane(s) && s->AktuelRingetid == 0 &&
        AktiRisy(VistObjekt(s)) == 0)
        return afvis("Der kan kun mærkes op til en ny blok, når der er tilknyttet en ringetid til aktiviteten.");
    if (ErPane(s) && lektion && !sr && s->AktuelRingetid == 0)
        return afvis("Der kan kun mærkes op til en ny blok, når der er valgt en ringetid.\n"
                     "Vælg en aktivitet eller en ringetid først.");
    // A stroke under way keeps its anchor, since UdvidBlok calculates from it at every move. All
    // refusals above are still tested each time.
    if (AnkerSat(s)) return true;
    if (mode != 2) return false;
    // Bits of the previous stroke must go first, or MarkCelle would take its cells for part of the
    // new one and unmark or restore them.
    ClearStrokeBits(s);
    RydAnker(s);
    s->TraekAnker[0] = s->Ens.StyrX ? int(s->Ens.StyrX->current) : 0;
    s->TraekAnker[1] = s->Ens.StyrY ? int(s->Ens.StyrY->current) : 0;
    return true;
}

void BestemStregMode(SkeStruct* s, int kolonne, int raekke)
{
    // The direction is settled once per stroke. Later cells may differ from the first one, and the
    // stroke's own marks would otherwise turn it round.
    if (s->StregMode != 0) return;
    // An event in the cell decides by its own mark: 2 erases when it is marked, 1 marks when it
    // isn't. The list's old stroke flags are dropped here, just before the new stroke sets its
    // own.
    if (const uint32_t post = FindCelleBegivenhed(s, uint32_t(kolonne), uint32_t(raekke), nullptr)) {
        if (const SkeVisPost* p = Post(s, post)) {
            ClearListStroke(s);
            s->StregMode = p->mark == kListeMarkeret ? 2 : 1;
            return;
        }
    }
    // An empty cell in a window that marks events has no mark of its own, so any mark in the list
    // or the grid makes the stroke an erasing one.
    if (MarkererBegivenheder(s)) {
        bool nogen = false;
        for (const SkeVisPost& p : s->lkSkeVisListe.poster) nogen = nogen || p.mark == kListeMarkeret;
        if (const uint8_t* b = Blok(s))
            for (size_t i = 0, n = BlokBytes(s); i < n && !nogen; ++i) nogen = b[i] & kBlokMarkeret;
        s->StregMode = nogen ? 2 : 1;
        return;
    }
    GitterCelle c;
    const uint8_t* b = Blok(s);
    const bool markeret = b && CelleAf(s, kolonne, raekke, &c) && (b[BlokIndex(c.raekke, c.dag, c.slot)] & kBlokMarkeret);
    s->StregMode = markeret ? 2 : 1;
}

bool MarkCelle(SkeStruct* s, int kolonne, int raekke)
{
    GitterCelle c;
    uint8_t* b = Blok(s);
    if (!b || !CelleAf(s, kolonne, raekke, &c) || LukketCelle(s, c)) return false;
    uint8_t& v = b[BlokIndex(c.raekke, c.dag, c.slot)];
    const uint8_t foer = v;
    const bool markeret = v & kBlokMarkeret, valgt = v & kBlokValgt;
    // Each call steps a cell into the stroke or back out of it, without being told which. Erasing
    // takes 0x08 to 0x02 and back to 0x08; marking takes 0 to 0x0A and back to 0. A cell marked
    // before a marking stroke, 0x08, passes through unchanged. UdvidBlok must therefore call once
    // per crossing.
    if (s->StregMode == 2) {
        if (markeret) v = uint8_t((v & ~kBlokMarkeret) | kBlokValgt);
        else if (valgt) v = uint8_t((v | kBlokMarkeret) & ~kBlokValgt);
    } else {
        if (markeret && valgt) v = uint8_t(v & ~(kBlokMarkeret | kBlokValgt));
        else if (!markeret) v |= kBlokMarkeret | kBlokValgt;
    }
    return v != foer;
}

bool MarkBegivenhed(SkeStruct* s, int kolonne, int raekke, int kind)
{
    const uint32_t post = FindCelleBegivenhed(s, uint32_t(kolonne), uint32_t(raekke), nullptr);
    const SkeVisPost* fundet = Post(s, post);
    if (!fundet || fundet->mark == kListeUmarkeret) return false;
    const SkeVisPost noegle = *fundet;
    // Proposals can be marked only in the automatic timetabler's pane and outside state 'S';
    // elsewhere a stroke takes plain candidates alone.
    const bool forslag = ErAuto(s) && s->Tilstand != 'S';
    bool aendret = false;
    // All entries of the event change together, so its pieces never show different marks after a
    // stroke.
    for (size_t i = 1; i < s->lkSkeVisListe.poster.size(); ++i) {
        SkeVisPost& p = s->lkSkeVisListe.poster[i];
        if (!SammeBegivenhed(p, noegle)) continue;
        const bool valgt = p.flag & kListeValgt;
        if (s->StregMode == 2) {
            // Kind 4 means that the stroke enters the cell and kind 3 that it leaves it. On
            // leaving, only entries carrying the stroke flag are restored.
            if (kind == 4 && p.mark == kListeMarkeret) {
                p.mark = UmarkeretKode(p);
                p.flag |= kListeValgt;
                aendret = true;
            } else if (kind == 3 && ErUmarkeret(p.mark) && valgt) {
                p.mark = kListeMarkeret;
                p.flag = uint8_t(p.flag & ~kListeValgt);
                aendret = true;
            }
        } else if (kind == 4) {
            const bool kandidat =
                p.mark == kListeKandidat || (forslag && (p.mark == kListeForslag || p.mark == kListeLaastForslag));
            if (kandidat) {
                p.mark = kListeMarkeret;
                p.flag |= kListeValgt;
                aendret = true;
            } else if (p.mark == kListeMarkeret && !valgt) {
                // An entry marked earlier joins the stroke without changing its mark, and counts
                // as changed.
                p.flag |= kListeValgt;
                aendret = true;
            }
        } else if (kind == 3 && p.mark == kListeMarkeret && valgt) {
            p.mark = UmarkeretKode(p);
            p.flag = uint8_t(p.flag & ~kListeValgt);
            aendret = true;
        }
    }
    // In state 'R' the editor's pane keeps grid and list in step: the new marks go into its own
    // grid, and the partner's list takes over the same codes.
    if (aendret && ErPane(s) && s->Tilstand == 'R') {
        ProjicerPartnerMarker(s, s);
        if (s->BlokPartner) KopierListeMarker(s, s->BlokPartner);
    }
    return aendret;
}

bool MarkBlok(SkeStruct* s, int kolonne, int raekke, int kind)
{
    // MarkCelle gives up without a grid, so it must exist before the first cell is handled.
    AllokerBlokTab(s);
    bool aendret = false;
    if (MarkererBegivenheder(s)) aendret = MarkBegivenhed(s, kolonne, raekke, kind);
    else if (!s->AlleObjekter) aendret = MarkCelle(s, kolonne, raekke);
    if (aendret && s->hwnd) {
        GitterCelle c;
        const int uge = !s->AlleObjekter && CelleAf(s, kolonne, raekke, &c) ? c.raekke : 0;
        // The week row goes along with the message; 0 stands for a window showing all objects or a
        // cell outside the axes.
        PostUiMessage(s->hwnd, UM_WARN_LAAST, 0, uge);
    }
    return aendret;
}

bool UdvidBlok(SkeStruct* s)
{
    const int c0 = s->TraekAnker[0], r0 = s->TraekAnker[1];
    if (!c0 || !r0 || !s->Ens.StyrX || !s->Ens.StyrY) return false;
    const int c1 = s->TraekAnker[2], r1 = s->TraekAnker[3];
    // The last extent is zero until the stroke's first call, and then every cell of the rectangle
    // counts as new.
    const bool gammel = c1 && r1;
    const int c2 = int(s->Ens.StyrX->current), r2 = int(s->Ens.StyrY->current);
    // Must run before any cell is marked, while the anchor cell still shows its state from before
    // the stroke.
    BestemStregMode(s, c0, r0);
    auto i = [](int v, int a, int b) { return v >= std::min(a, b) && v <= std::max(a, b); };
    // The bounds span the old and the new rectangle, so cells that were left are visited too. With
    // anchor column 2, last column 5 and cursor column 3, the loop runs over 2-5: columns 4 and 5
    // are left with kind 3, and 2 and 3 are untouched.
    const int cLav = std::min({c0, c2, gammel ? c1 : c0}), cHoej = std::max({c0, c2, gammel ? c1 : c0});
    const int rLav = std::min({r0, r2, gammel ? r1 : r0}), rHoej = std::max({r0, r2, gammel ? r1 : r0});
    bool aendret = false;
    for (int c = cLav; c <= cHoej; ++c)
        for (int r = rLav; r <= rHoej; ++r) {
            const bool ny = i(c, c0, c2) && i(r, r0, r2);
            const bool gl = gammel && i(c, c0, c1) && i(r, r0, r1);
            // MarkBlok stands first in the || so that it runs for every cell, even after a change
            // has been noted.
            if (ny && !gl) aendret = MarkBlok(s, c, r, 4) || aendret;
            else if (gl && !ny) aendret = MarkBlok(s, c, r, 3) || aendret;
        }
    s->TraekAnker[2] = c2;
    s->TraekAnker[3] = r2;
    if (ErPane(s) && s->Ens.hwndHost) SendUiMessage(s->Ens.hwndHost, UM_MARKS_CHANGED);
    return aendret;
}

bool SkemaCursorCelle(const SkeStruct* s, int* raekke, int* dag, int* slot)
{
    GitterCelle c;
    if (!s->Ens.StyrX || !s->Ens.StyrY || !CelleAf(s, int(s->Ens.StyrX->current), int(s->Ens.StyrY->current), &c))
        return false;
    *raekke = c.raekke;
    *dag = c.dag;
    *slot = c.slot;
    return true;
}

bool Opmaerk1(SkeStruct* s, int mode)
{
    if (s->Ens.State == kEnsMinimized || !s->Ens.StyrX || !s->Ens.StyrY) return false;
    if (!Opmaerk(s, nullptr, mode)) return false;
    // Other modes only ask whether marking is possible and change nothing.
    if (mode != 2) return true;
    const int c = int(s->Ens.StyrX->current), r = int(s->Ens.StyrY->current);
    BestemStregMode(s, c, r);
    MarkBlok(s, c, r, 4);
    // The single cell is a complete stroke, so the anchor must not linger, or the next Opmaerk
    // would carry on from it.
    RydAnker(s);
    return true;
}

void TraekMark(SkeStruct* s, int x, int y)
{
    GridScroll* X = s->Ens.StyrX;
    GridScroll* Y = s->Ens.StyrY;
    if (!X || !Y || X->count == 0 || Y->count == 0) return;
    // A pointer outside the cells is held to the nearest edge cell, so the drag goes on there.
    const uint32_t c = std::clamp<uint32_t>(GridCellAt(x + s->Ens.OffsetX, &s->Ens.MetricsX), 1, X->count);
    const uint32_t r = std::clamp<uint32_t>(GridCellAt(y + s->Ens.OffsetY, &s->Ens.MetricsY), 1, Y->count);
    if (c == X->current && r == Y->current) return;
    const uint32_t x0 = X->current, y0 = Y->current;
    X->current = c;
    Y->current = r;
    if (!s->TraekAfvist) {
        if (s->StregMode == 0) {
            // No cell taken yet: the stroke starts at the clicked cell (the click left it as the
            // anchor and last extent, which would keep it out of the stroke).
            X->current = s->TraekAnker[0] ? uint32_t(s->TraekAnker[0]) : x0;
            Y->current = s->TraekAnker[1] ? uint32_t(s->TraekAnker[1]) : y0;
            RydAnker(s);
        }
        if (Opmaerk(s, nullptr, 2)) {
            UdvidBlok(s);
        } else {
            RydAnker(s);
            // After a refusal the cursor still follows the mouse, but Opmaerk isn't called again
            // while this is set, so its message doesn't return at every move.
            s->TraekAfvist = 1;
        }
        X->current = c;
        Y->current = r;
    }
    int flag = kSkemaTegnMarker;
    if (c != x0) flag |= kSkemaTegnKolonner;
    if (r != y0) flag |= kSkemaTegnRaekker;
    TegnMarker(s, flag);
}

// ---- The event editor's pane ----

void ProjicerPartnerMarker(SkeStruct* w, SkeStruct* l)
{
    const auto hent = Services<SkemaServices>().HentAVSForIndex;
    if (!hent) return;
    for (uint32_t post = 1; post <= l->lkSkeVisListe.Antal(); ++post) {
        const SkeVisPost p = l->lkSkeVisListe.poster[post];
        // Only marked entries and plain candidates are projected; proposals and entries that can't
        // be marked leave the grid alone.
        if (p.mark != kListeMarkeret && p.mark != kListeKandidat) continue;
        AVS avs;
        if (!hent(l, post, &avs)) break;
        // Must come before BegivenhedsCeller, which tests the row against w->BlokUger, and before
        // the writes to both tables.
        AllokerBlokTab(w);
        BegCeller c;
        if (!BegivenhedsCeller(w, l, p, avs, &c)) continue;
        uint8_t* b = Blok(w);
        for (int slot = c.foerste; slot <= c.sidste; ++slot) {
            const size_t i = BlokIndex(c.raekke, c.dag, slot);
            if (p.mark == kListeMarkeret) {
                // A slot already marked keeps its own stroke bit. The entry's flag goes into the
                // byte unchanged, so the list's flag bits and the grid's bits depend on each
                // other.
                if (!(b[i] & kBlokMarkeret)) b[i] |= uint8_t(kBlokMarkeret | p.flag);
            } else {
                // A candidate's slots become possible ones and lose any mark they had in the grid.
                w->PotTab[i] |= kBlokMarkeret;
                if (b[i] & kBlokMarkeret) b[i] = uint8_t(b[i] & ~(kBlokMarkeret | p.flag));
            }
        }
    }
}

void KopierListeMarker(SkeStruct* fra, SkeStruct* til)
{
    for (SkeVisPost& t : til->lkSkeVisListe.poster)
        for (size_t i = 1; i < fra->lkSkeVisListe.poster.size(); ++i) {
            const SkeVisPost& f = fra->lkSkeVisListe.poster[i];
            // The first matching entry gives its mark and flag; entries without a match keep their
            // own.
            if (!SammeBegivenhed(f, t)) continue;
            t.mark = f.mark;
            t.flag = f.flag;
            break;
        }
}

void MarkerCursorBrik(SkeStruct* s)
{
    const auto hent = Services<SkemaServices>().HentAVSForIndex;
    if (!hent || !s->Ens.StyrX || !s->Ens.StyrY) return;
    const uint32_t post = FindCelleBegivenhed(s, s->Ens.StyrX->current, s->Ens.StyrY->current, nullptr);
    const SkeVisPost* p = Post(s, post);
    AVS avs;
    if (!p || !hent(s, post, &avs)) return;
    AllokerBlokTab(s);
    BegCeller c;
    if (!BegivenhedsCeller(s, s, *p, avs, &c)) return;
    uint8_t* b = Blok(s);
    for (int slot = c.foerste; slot <= c.sidste; ++slot) {
        const size_t i = BlokIndex(c.raekke, c.dag, slot);
        // A marked event only has its marked slots taken into the stroke; any other event has its
        // slots emptied in both tables.
        if (p->mark == kListeMarkeret) {
            if (b[i] & kBlokMarkeret) b[i] |= kBlokValgt;
        } else {
            b[i] = uint8_t(b[i] & ~kBlokMarkeret);
            s->PotTab[i] = uint8_t(s->PotTab[i] & ~kBlokMarkeret);
        }
    }
}

bool OpmaerkBesked(SkeStruct* s, unsigned msg, uintptr_t wparam, intptr_t lparam, intptr_t* svar)
{
    intptr_t r = 0;
    switch (msg) {
    case UM_DBLCLK_CELLS:
        r = Opmaerk1(s, 2) ? 1 : 0;
        if (r && ErPane(s) && s->Ens.hwndHost) SendUiMessage(s->Ens.hwndHost, UM_MARKS_CHANGED);
        TegnMarker(s, kSkemaTegnRaekker | kSkemaTegnMarker);
        break;
    case UM_SKEMA_EDIT_REMARK: {
        SkeStruct* w = lparam ? reinterpret_cast<SkeStruct*>(lparam) : s;
        if (wparam != 0 && w != s) {
            // The pane takes this window's marking: object, criteria and event marks, and
            // refreshes its grids from its own list.
            MarkeringsObjekt(w) = MarkeringsObjekt(s);
            std::memcpy(w->Kriterier, s->Kriterier, sizeof w->Kriterier);
            // A pane that shows its object already re-applies its time mode and its criteria
            // letters (its own messages), so that its axes are those of the object it took over
            // and its list, built by those criteria, holds the entries the marks are copied to.
            if (w->hwnd && w->Ens.ObjTab && w->Ens.UgeTab) {
                // Set only around the two messages, which are sent and not posted, so they are
                // handled before it is cleared.
                w->Synkroniserer = 1;
                SendUiMessage(w->hwnd, UM_SET_TIDSMODE, uintptr_t(uint8_t(w->TidsMode)), 0);
                SendUiMessage(w->hwnd, UM_SET_KRITERIER, 0, reinterpret_cast<intptr_t>(w->Kriterier));
                w->Synkroniserer = 0;
            }
            // The list marks must be copied first, because the projection reads them from the
            // pane's own list.
            KopierListeMarker(s, w);
            ProjicerPartnerMarker(w, w);
        } else {
            ProjicerPartnerMarker(w, s);
        }
        TegnMarker(w, kSkemaTegnAlt);
        break;
    }
    case UM_PARTNER_VISLISTE:
        if (lparam) {
            // The window asking takes this one's marks, and its bell system when it has none.
            SkeStruct* maal = reinterpret_cast<SkeStruct*>(lparam);
            if (maal->partner && !maal->AktuelRingetid) maal->AktuelRingetid = s->AktuelRingetid;
            AllokerSkeVisListe(maal, s);
        } else if (s->BlokPartner) {
            AllokerSkeVisListe(s, s->BlokPartner);
        }
        break;
    case UM_CLEAR_BLOK:
        if (s->Tilstand == 'R' && ClearBlokOgPot(s, wparam != 0)) TegnMarker(s, kSkemaTegnAlt);
        break;
    default: return false;
    }
    if (svar) *svar = r;
    return true;
}
