/*
 * Deletes, cuts and marks events in a schedule window, and takes one object or a cancelled
 * activity out of events. The key handlers start from the list entry under the cursor and check it
 * against the week table; in the asking mode (kSkemaTastSpoerg) they answer whether the key
 * applies without starting anything. Marking moves the window's Tilstand from 'V' to 'S' (delete)
 * or 'R' (edit), with the criteria letters deciding what gets marked. Shortening an event follows
 * a fixed order: read it, copy its chain, delete it, write the shorter event, and put the copy
 * back when that write is refused.
 */
#include "timetable/sletret.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "kit/keys.h"
#include "kit/wndlist.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "platform/services.h"
#include "store/absence.h"
#include "store/avs.h"
#include "store/calcfields_rows.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/changes.h"
#include "store/datalock.h"
#include "store/eventcreate.h"
#include "store/eventnumbers.h"
#include "store/eventrows.h"
#include "store/events.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/predicates.h"
#include "store/recfields.h"
#include "store/rolleforslag.h"
#include "store/services_exchange.h"
#include "store/services_timetable.h"
#include "store/settingvalues.h"
#include "store/tabchanges.h"
#include "store/tablehandles.h"
#include "timetable/finddlg.h"
#include "timetable/husk.h"
#include "timetable/kriterier.h"
#include "timetable/opmaerk.h"
#include "timetable/skema.h"
#include "timetable/skemafarve.h"
#include "timetable/skemakeys.h"
#include "timetable/skemalaeg.h"
#include "timetable/skemaopdater.h"
#include "timetable/skemaopsaet.h"
#include "timetable/skemavindue.h"
#include "timetable/storeintern.h"
#include "timetable/tidsmode.h"

// The hooks are empty by default, and KoerKriterieDialog tests each one before calling it: no
// Blink means no flashing, and no KriterieDialog counts as OK.
const SletRetServices SletRetServices::kStandard = {};

namespace {

constexpr char kSletning[] = "Sletning";
constexpr char kRettelse[] = "Rettelse";
constexpr char kIndsaettelse[] = "Indsættelse";
constexpr char kRollerManglerTekst[] =
    "Alle rolleforslag skal være sat for at kunne skemalægge !\n\nDette gøres under System / Roller ";

using calc::fAktiFra;
using calc::fAktiTil;
const Felt fRolOptager{&gTabDef_skemarol, "Check_skemasammenfald"};

const SletRetServices& Svc() { return Services<SletRetServices>(); }

// Callers pass false for vis while a key is only being asked about, so the refusal is returned
// silently and explained first when the key is carried out.
void Besked(bool vis, const char* caption, const char* tekst)
{
    if (vis) ShowMessage(caption, tekst, UiIcon::Warning);
}

// Entry numbers start at 1. Both 0 ("no event") and a number past the end give null, so the result
// of a cell lookup can be passed in unchecked. The pointer leads into the list's vector and must
// not be kept across a rebuild.
const SkeVisPost* Post(const SkeStruct* s, uint32_t post)
{
    const auto& p = s->lkSkeVisListe.poster;
    return post >= 1 && post < p.size() ? &p[post] : nullptr;
}

// The head row of an entry's event; false when it is not a live chain head.
bool Hoved(const SkeVisPost& p, SkeRec* h)
{
    const TabData* t = SkemabegUgeTabFor(p.aarIndeks, p.uge);
    // The week table may have changed since the list was built. Comparing Forste with the row's
    // own number rejects a row that has since become a later row of another chain.
    return t && LaesSkeRow(t, p.forste, h) && h->Status != 0 && h->Forste == p.forste;
}

uint32_t CellePost(SkeStruct* s, uint32_t kolonne, uint32_t raekke)
{
    return FindCelleBegivenhed(s, kolonne, raekke, nullptr);
}

uint32_t CursorPost(SkeStruct* s)
{
    if (!s->Ens.StyrX || !s->Ens.StyrY) return 0;
    return CellePost(s, s->Ens.StyrX->current, s->Ens.StyrY->current);
}

// The entry's event read into an AVS with its id.
bool LaesBegivenhed(const SkeVisPost& p, AVS* avs)
{
    // The id is stored in the AVS because GenopretUdenObjekt later finds the week column from
    // aarIndeks and uge alone.
    if (!HentAVS(avs, p.aarIndeks, p.uge, p.forste, 1)) return false;
    avs->aarIndeks = p.aarIndeks;
    avs->uge = p.uge;
    avs->forsteRec = int32_t(p.forste);
    return true;
}

// The week row of the window that shows the entry's week (0: the current one).
int UgeIndeks(const SkeStruct* s, const SkeVisPost& p)
{
    if (s->AlleObjekter || !s->Ens.UgeTab) return 0;
    // Weeks are compared as week columns. If UgeTab[3] holds the entry's column the result is 3; a
    // week the window does not show gives 0, the same as the current one.
    const int kolonne = storeintern::KolonneFor(p.aarIndeks, p.uge);
    for (uint32_t i = 1; i <= s->UgeAkse.count; ++i)
        if (int(s->Ens.UgeTab[i]) == kolonne) return int(i);
    return 0;
}

void VisAendringer()
{
    if (const auto vist = Services<ExchangeServices>().AendringerVist) vist();
}

bool Slet(int aarIndeks, int uge, uint32_t forste)
{
    // Without a deletion hook the answer is false, so callers treat the event as still standing.
    const auto slet = Services<TimetableServices>().SletBegivenhed;
    return slet && slet(aarIndeks, uge, forste);
}

// An event chain as it stands (its rows, the week table's free mark, the pending-change
// counts), so that a deletion whose replacement cannot be written is undone exactly.
struct KaedeKopi {
    TabData* tab = nullptr;
    int aarIndeks = 0, uge = 0;
    uint32_t forste = 0, foersteLedig = 0;
    std::vector<uint8_t> raekker;
    AendringTalRec tal{};
    // True when the event was in use and not marked deleted, that is, when restoring it must also
    // book it in the tallies again.
    bool booket = false;
};

// Must run before the deletion, since it reads the live rows and counts. With no week table or no
// live chain, raekker stays empty and GenskabKaede does nothing.
KaedeKopi GemKaede(int aarIndeks, int uge, uint32_t forste)
{
    KaedeKopi k;
    k.tab = SkemabegUgeTabFor(aarIndeks, uge);
    k.aarIndeks = aarIndeks;
    k.uge = uge;
    k.forste = forste;
    k.tal = gAendringTal;
    if (!k.tab) return k;
    k.foersteLedig = k.tab->FoersteLedig;
    SkeRec r;
    // A chain lies in consecutive rows that all carry its first row number. With forste 40, rows
    // 40-42 holding Forste 40 and row 43 holding 43, n becomes 3 and three rows are copied.
    uint32_t n = 0;
    while (LaesSkeRow(k.tab, forste + n, &r) && r.Status != 0 && r.Forste == forste) ++n;
    if (n && LaesSkeRow(k.tab, forste, &r)) k.booket = (r.Status & kSyncIBrug) && !(r.Status & kSyncSlettet);
    const uint8_t* fra = k.tab->pbTab + size_t(forste) * sizeof(SkeRec);
    k.raekker.assign(fra, fra + size_t(n) * sizeof(SkeRec));
    return k;
}

// Writes the bytes back to the same rows and sets the free mark and pending counts to their old
// absolute values. It must therefore follow the failed attempt directly: an event written in
// between could be overwritten and its count lost.
void GenskabKaede(const KaedeKopi& k)
{
    if (!k.tab || k.raekker.empty()) return;
    {
        DataLock laas;
        MarkWeekTabChanged(k.tab);
        std::memcpy(k.tab->pbTab + size_t(k.forste) * sizeof(SkeRec), k.raekker.data(), k.raekker.size());
        k.tab->FoersteLedig = k.foersteLedig;
        gAendringTal = k.tal;
        // Comes after the rows are back, because the tally is given only the chain's position and
        // not its content.
        if (k.booket) OpdaterSkemaBegTal(k.aarIndeks, k.uge, k.forste, 1);
    }
    // Called outside the block above, so the data lock is already released when the hook runs.
    VisAendringer();
}

// Writes a shortened event as a new one of this installation and tells the main window.
bool SkrivNy(const AVS& avs, int aarIndeks, int uge)
{
    if (OpretSkemaBeg(avs, 0, uint8_t(aarIndeks), uint8_t(uge), kSyncIBrug, true, nullptr, 0.0, 0.0) != kOpretOk)
        return false;
    // Counted only after the write has succeeded; a refused event leaves the pending counts alone
    // here.
    TaelNyBegivenhed(kSyncIBrug, avs.Ejer);
    VisAendringer();
    SendToTarget(UiTarget::Main, UM_DATA_CHANGED);
    return true;
}

// The period and busy checks of a shortened event at its day in a week column: "" when both
// pass, else the failing check's text.
const char* Tjek(AVS* avs, int kolonne)
{
    const uint32_t dato = WeekDayToDate(ColumnToWeek(kolonne), avs->Dag);
    if (const int kode = PeriodeCheck(*avs, dato)) return PeriodeTekst(kode);
    if (const int kode = OptagetCheck(avs, avs->Dag, avs->Starttid, avs->Sluttid, dato, 0)) return OptagetTekst(kode);
    // A pass is the null pointer, not an empty text; the caller tests the pointer.
    return nullptr;
}

void SaetTitel(SkeStruct* s, const char* titel)
{
    std::snprintf(s->Ens.Caption, sizeof s->Ens.Caption, "%s", titel);
    if (const auto tegn = Services<SkemaServices>().TegnCaption) tegn(s);
}

// The criteria dialog of a marking: the window is inactive while it runs and flashes before
// and after. OK: the chosen letters become the window's criteria and its title the marking's;
// Cancel: back to view state.
void KoerKriterieDialog(SkeStruct* s, RSDS* r, const char* titel)
{
    const SletRetServices& t = Svc();
    // The active flag is put back as it was after OK and Cancel alike. It is cleared before the
    // redraw, so the window is painted inactive behind the dialog.
    const uint8_t aktiv = s->Ens.Active;
    s->Ens.Active = 0;
    OpdaterSkema(s, 1, kSkemaTegnAlt);
    if (t.Blink) t.Blink(s);
    // Without a dialog the letters already in the record are used as they are.
    const bool ok = t.KriterieDialog ? t.KriterieDialog(r) : true;
    if (ok) {
        std::snprintf(s->Kriterier, sizeof s->Kriterier, "%s", r->bogstaver);
        SaetTitel(s, titel);
    } else {
        // On Cancel the window's criteria and title are left untouched; only the state set by the
        // caller is taken back.
        s->Tilstand = 'V';
    }
    s->Ens.Active = aktiv;
    if (t.Blink) t.Blink(s);
}

RSDS NytKriterieRecord(const SkeStruct* s, char formaal, bool fraBegivenhed, bool fremmed, const char* forslag)
{
    RSDS r;
    r.skemaVindue = s->hwnd;
    r.objektArt = s->Ens.TabType;
    r.handling = formaal;
    r.preview = fraBegivenhed ? 1 : 0;
    r.fremmedDefault = fremmed ? 1 : 0;
    // Comes last, because the search for letters is handed the record with the object kind and
    // purpose already filled in.
    FindKopierBogstaver(&r, forslag);
    return r;
}

// Gives a log text such as "dag 3 0800-0945" after the week for Dag 3, Starttid 800 and Sluttid
// 945. It returns buf, so the call can stand directly among the log arguments.
const char* BegivenhedsNavn(const AVS& avs, int kolonne, char* buf, size_t n)
{
    std::snprintf(buf, n, "uge %u dag %d %04u-%04u", unsigned(ColumnToWeek(kolonne)), int(avs.Dag),
                  unsigned(avs.Starttid), unsigned(avs.Sluttid));
    return buf;
}

}  // namespace

// Replaces the title only when it is one of the three marking titles, so any other title survives.
// Outside view state nothing happens, since a running marking still needs its title.
void GenopretSkemaTitel(SkeStruct* s)
{
    if (!s || s->Tilstand != 'V') return;
    for (const char* titel : {kTitelSletMarkering, kTitelRetMarkering, kTitelSygdomMarkering})
        if (std::strcmp(s->Ens.Caption, titel) == 0) {
            SaetTitel(s, SkemaCaption(s));
            return;
        }
}

// ---- Delete and Ctrl+Delete -------------------------------------------------------------------

int SletBrik(SkeStruct* s, const KeyRec& k, int mode)
{
    if (!s) return 0;
    const bool q = mode == kSkemaTastSpoerg;
    if (gSuperKarv || gSkemaLaast) {
        Besked(!q, kSletning,
               gSuperKarv ? "Der kan ikke slettes skema i et SuperKarvSkema" : "Der kan ikke slettes skema i et låst skema");
        return 0;
    }
    const SkeVisPost* p = Post(s, CursorPost(s));
    SkeRec h;
    // An empty cell, or an entry whose event is gone, counts as handled: 1, with nothing done.
    if (!p || !Hoved(*p, &h)) return 1;
    if (h.Status & kSyncEksport) {
        Besked(!q, kSletning, "En brik der er sendt kan ikke slettes");
        return 0;
    }
    const int uge = UgeIndeks(s, *p);
    const uint32_t kolonne = s->Ens.StyrX->current, raekke = s->Ens.StyrY->current;
    if (k.Ctrl) {
        if (AskLaastPeriode(s, uge, q ? 1 : 0)) return 0;
        if (!q) SletObjektFraBrik(s, kolonne, raekke);
        return 1;
    }
    // The server has already refused this event ('<', '='): its week is not asked about.
    if (h.Fejl != '<' && h.Fejl != '=' && AskLaastPeriode(s, uge, q ? 1 : 0)) return 0;
    if (q) return 1;
    // The brick is remembered with its id, so the first paste moves it.
    KlipBrik(s, kolonne, raekke);
    return 1;
}

// Works on this installation's own events only. True means the object is gone, either with the
// whole event or through a shorter one; false means that the event stands, after a restore if it
// had already been deleted.
bool SletObjektFraBrik(SkeStruct* s, uint32_t kolonne, uint32_t raekke)
{
    const SkeVisPost* p = s ? Post(s, CellePost(s, kolonne, raekke)) : nullptr;
    SkeRec h;
    if (!p || !Hoved(*p, &h) || h.Ejer != uint8_t(gInsNr)) return false;
    AVS avs;
    if (!LaesBegivenhed(*p, &avs)) return false;
    // Held by value, so that nothing after the deletion depends on a pointer into the list.
    const SkeVisPost post = *p;
    const KaedeKopi foer = GemKaede(post.aarIndeks, post.uge, post.forste);
    if (!Slet(post.aarIndeks, post.uge, post.forste)) return false;
    // With at most one real object nothing worth keeping would be left, so the deletion is the
    // whole result. One employee and a starred room count as 1.
    if (AntalEgentligeObjekter(avs) <= 1) return true;
    const char* fejl = "";
    if (GenopretUdenObjekt(&avs, s, kolonne, raekke, &fejl)) return true;
    // The shortened event cannot stand: the event stays as it was.
    GenskabKaede(foer);
    if (fejl && *fejl) ShowMessage(kIndsaettelse, fejl, UiIcon::Warning);
    return false;
}

// Expects the old event to be deleted already: it writes a new event, so the old one would
// otherwise stand beside it. The AVS is changed along the way, also when the result is false.
bool GenopretUdenObjekt(AVS* avs, SkeStruct* s, uint32_t kolonne, uint32_t raekke, const char** fejl)
{
    if (fejl) *fejl = "";
    if (!avs || !s || !AlleRollerSat()) return false;
    const uint32_t objekt = CelleObjektNr(kolonne, raekke, s);
    if (objekt == 0) return false;
    avs->Ejer = uint8_t(gInsNr);
    AVSRemove(s->Ens.TabType, objekt, avs);
    // A subject is not kept on an event that no longer has an activity.
    if (avs->aktiTab.empty()) avs->skfaNr = 0;
    // Day and lesson are read from the cell, along the axis that carries time: the columns in
    // layout 'V', otherwise the rows. A day outside 1-7 leaves the stored day in place.
    const uint32_t unit = s->Layout == 'V' ? kolonne : raekke;
    if (const int dag = UnitToDay(s->TidsMode, unit); dag >= 1 && dag <= 7) avs->Dag = uint8_t(dag);
    // In lesson mode the event takes the lesson of the cell and that lesson's times from its bell
    // system. If UnitToSlot gives 3, lesson 3 is looked up and number, times and length are set
    // together; if the lookup fails all four keep their old values.
    if (s->TidsMode == 'L' && avs->Lektion && avs->risyNr) {
        const int32_t lektion = UnitToSlot(s->TidsMode, unit, avs->Lektion);
        uint32_t start = 0, slut = 0;
        float std = 0.0f;
        if (lektion >= 1 && storeintern::RisyLektion(avs->risyNr, lektion, &start, &slut, &std)) {
            avs->Lektion = uint8_t(lektion);
            avs->Starttid = start;
            avs->Sluttid = slut;
            avs->Antal_std_lektioner = std;
        }
    }
    const int kol = storeintern::KolonneFor(avs->aarIndeks, avs->uge);
    if (const char* t = Tjek(avs, kol)) {
        if (fejl) *fejl = t;
        return false;
    }
    // If this write fails, *fejl is still "", so the caller restores the event without showing a
    // message.
    return SkrivNy(*avs, avs->aarIndeks, avs->uge);
}

// Zeros and starred objects do not count. Activities {12, 0}, one starred employee and one
// ordinary room give 2.
int AntalEgentligeObjekter(const AVS& avs)
{
    int n = 0;
    for (uint32_t a : avs.aktiTab) n += a && !IsAktiStar(a);
    for (uint32_t m : avs.anfoTab) n += m && !IsMedaStar(m);
    for (uint32_t l : avs.lokaTab) n += l && !IsLokaStar(l);
    return n;
}

// ---- Marking for deletion -------------------------------------------------------------------------

int SletBegivenheder(SkeStruct* s, const KeyRec& k, int mode)
{
    const bool q = mode == kSkemaTastSpoerg;
    if (!s) return 0;
    if (!k.Ctrl || k.Alt) return q ? 0 : 1;   // the plain letter is the second stage's
    if (s->Tilstand != 'V') return 0;
    if (gSuperKarv || gSkemaLaast) {
        Besked(!q, kSletning,
               gSuperKarv ? "Der kan ikke slettes begivenheder i et SuperKarvSkema"
                          : "Der kan ikke slettes begivenheder i et låst skema");
        return 0;
    }
    if (s->lkSkeVisListe.Antal() == 0) {
        Besked(!q, kSletning, "Der er ingen begivenheder at slette i dette skema");
        return 0;
    }
    if (!q) ToggleMarks(s, 2);
    // An event under the cursor is optional here. Without one the dialog opens with preview 0 and
    // its own suggested letters.
    const SkeVisPost* p = Post(s, CursorPost(s));
    SkeRec h;
    RSDS r;
    if (p && Hoved(*p, &h)) {
        if (h.Status & kSyncEksport) {
            Besked(!q, kSletning, "Man kan ikke slette begivenhedder, der er sendt");
            return 0;
        }
        if (q) return 1;
        // OprindeligAVS is what the marking compares other events with by the criteria letters;
        // AktuelAVS starts as a copy of it. Asking about the key returns before this and leaves
        // both alone.
        LaesBegivenhed(*p, &OprindeligAVS);
        CopyAVS(&AktuelAVS, &OprindeligAVS);
        const bool fremmed = h.Ejer != uint8_t(gInsNr);
        r = NytKriterieRecord(s, 'S', true, fremmed, fremmed ? kForslagSletFremmed : kForslagSletEgen);
    } else {
        if (q) return 1;
        r = NytKriterieRecord(s, 'S', false, false, kForslagSletIngen);
    }
    // Set before the dialog, so the redraw inside KoerKriterieDialog already sees the marking;
    // Cancel sets it back to 'V'.
    s->Tilstand = 'S';
    KoerKriterieDialog(s, &r, kTitelSletMarkering);
    return 1;
}

void SletMarkerede(SkeStruct* s)
{
    if (!s) return;
    // The list is read by index: a deletion does not change it, the rebuild after does.
    for (size_t i = 1; i < s->lkSkeVisListe.poster.size(); ++i) {
        SkeVisPost& p = s->lkSkeVisListe.poster[i];
        if (p.mark != kListeMarkeret) continue;
        // The mark and the chosen bit are cleared before the deletion and whatever its result; the
        // other flag bits are kept.
        p.mark = 0;
        p.flag = uint8_t(p.flag & ~kListeValgt);
        Slet(p.aarIndeks, p.uge, p.forste);
    }
}

void SletOpmaerkede(SkeStruct* s)
{
    if (!s) return;
    SletMarkerede(s);
    BroadcastWndMsg(UM_DATA_REBUILD, 0, 0, s->hwnd);
    SendToTarget(UiTarget::Main, UM_DATA_CHANGED);
    OpdaterSkema(s, 1, kSkemaTegnAlt);
    // Counted after the redraw, because the rebuild decides which candidates remain. When none do,
    // the window is sent an Escape key to leave the marking.
    if (AntalViste(s) == 0 && s->hwnd) SendUiMessage(s->hwnd, kWmKeyDown, kVkEscape, 0);
}

// Counts list entries, not events: an event with candidate entries in two cells counts twice.
// SletOpmaerkede only asks whether the number is 0.
int AntalViste(const SkeStruct* s)
{
    int n = 0;
    const auto& p = s->lkSkeVisListe.poster;
    for (size_t i = 1; i < p.size(); ++i) n += p[i].mark == kListeKandidat;
    return n;
}

// ---- Marking for editing and sickness ---------------------------------------------------------------

int RetBegivenheder(SkeStruct* s, const KeyRec& k, int mode)
{
    const bool q = mode == kSkemaTastSpoerg;
    if (!s) return 0;
    if (!k.Ctrl || k.Alt) return q ? 0 : 1;   // the plain letter is the second stage's
    if (s->Tilstand != 'V') return 0;
    // The same handler serves editing and sickness; the letter Y selects sickness, which shares
    // the checks down to the ownership test.
    const bool sygdom = k.Key == 'Y';
    if (!AlleRollerSat()) {
        Besked(!q, "Roller mangler", kRollerManglerTekst);
        return 0;
    }
    if (gSuperKarv || gSkemaLaast) {
        Besked(!q, kRettelse,
               gSuperKarv ? "Der kan ikke rettes begivenheder i et SuperKarvSkema"
                          : "Der kan ikke rettes begivenheder i et låst skema");
        return 0;
    }
    if (!q) ToggleMarks(s, 2);
    const uint32_t post = CursorPost(s);
    const SkeVisPost* p = Post(s, post);
    SkeRec h;
    AVS avs;
    if (!p || !Hoved(*p, &h) || !LaesBegivenhed(*p, &avs)) {
        Besked(!q, kRettelse, "Der kan kun rettes/flyttes med udgangspunkt i en begivenhed");
        return 0;
    }
    if (!q) {
        // Done only when the key is carried out, so asking about it cannot replace the event a
        // marking is based on.
        CopyAVS(&OprindeligAVS, &avs);
        CopyAVS(&AktuelAVS, &avs);
    }
    if ((h.Status & kSyncEksport) || h.Ejer != uint8_t(gInsNr)) {
        Besked(!q, kRettelse,
               (h.Status & kSyncEksport) ? "Man kan ikke rette begivenhedder der er sendt"
               : avs.risyNr              ? "Kun egne begivenheder kan rettes"
                                         : "Man kan ikke rette dagskema");
        return 0;
    }
    if (sygdom) {
        if (s->Ens.TabType != 'M') {
            Besked(!q, "Sygdomsregistrering", "Der kan kun registreres sygdom i et medarbejderskema");
            if (!q) s->Tilstand = 'V';
            return 0;
        }
        // SygdomAuto shows its own message, so a refusal simply ends here.
        if (!SygdomAuto(s, post, mode)) return 0;
        if (q) return 1;
        s->Tilstand = 'R';
        s->Sygdom = 1;
        MarkeringsObjekt(s) = s->Ens.pTabData ? s->Ens.pTabData->AktuelRec : 0;
        // Sickness asks for no criteria: the letters are fixed, and Shift chooses the other set.
        // State, object and letters must all be in place before the redraw, which marks the events
        // by them.
        std::snprintf(s->Kriterier, sizeof s->Kriterier, "%s", k.Shift ? kForslagSygdomShift : kForslagSygdom);
        SaetTitel(s, kTitelSygdomMarkering);
        OpdaterSkema(s, 1, kSkemaTegnAlt);
        return 1;
    }
    if (q) return 1;
    s->Tilstand = 'R';
    s->Sygdom = 0;
    MarkeringsObjekt(s) = s->Ens.pTabData ? s->Ens.pTabData->AktuelRec : 0;
    const char* forslag = avs.Lektion ? kForslagRetLektion : kForslagRetUdenLektion;
    // A care or time-off role splits three ways: a day event is marked at once by fixed letters, a
    // lesson event goes on to the dialog only after a Yes, and any other answer returns to view
    // state.
    if (ForkertRolle(s, post)) {
        if (avs.Lektion == 0) {
            // A care day or time off placed as a day event: marked by the fixed letters.
            std::snprintf(s->Kriterier, sizeof s->Kriterier, "%s", kForslagRetDagRolle);
            SaetTitel(s, kTitelRetMarkering);
            OpdaterSkema(s, 1, kSkemaTegnAlt);
            if (const auto blink = Svc().Blink) blink(s);
            return 1;
        }
        if (AskUserDefault(kRettelse,
                           "Der er påsat en forkert rolle på begivenheden.\nBegivenheder med rollen "
                           "omsorg/afspadsering bør være lavet som en dagsbegivenhed.\n\nVil du fortsat rette "
                           "begivenheden?",
                           UiButtons::YesNo, UiIcon::Warning, UiAnswer::No) != UiAnswer::Yes) {
            s->Tilstand = 'V';
            return 1;
        }
        forslag = kForslagRetForkertRolle;
    }
    RSDS r = NytKriterieRecord(s, 'R', true, false, forslag);
    KoerKriterieDialog(s, &r, kTitelRetMarkering);
    return 1;
}

// Looks at the first role only, and is also true for a day event, where such a role is accepted;
// the caller tells the two apart by Lektion. An event without roles gives false.
bool ForkertRolle(SkeStruct* s, uint32_t post)
{
    const SkeVisPost* p = s ? Post(s, post) : nullptr;
    AVS avs;
    if (!p || !LaesBegivenhed(*p, &avs) || avs.skemarolTab.empty()) return false;
    const uint32_t rolle = avs.skemarolTab[0];
    return RolleErOmsorg(rolle) || RolleErAfspadsering(rolle);
}

// Automatic sickness needs exactly one employee, a role that occupies, and no sickness registered
// already. It changes nothing, so it serves both the question and the execution.
bool SygdomAuto(SkeStruct* s, uint32_t post, int mode)
{
    const bool vis = mode == kSkemaTastUdfoer;
    const SkeVisPost* p = s ? Post(s, post) : nullptr;
    AVS avs;
    if (!p || !LaesBegivenhed(*p, &avs)) return false;
    if (avs.anfoAntal() != 1) {
        Besked(vis, "Sygdom",
               "Den automatiske sygdomsfunktion kan kun benyttes, når der er tilknyttet netop 1 medarbejder. "
               "Benyt derfor ret funktionen");
        return false;
    }
    const uint32_t rolle = avs.skemarolTab.empty() ? 0 : avs.skemarolTab[0];
    const uint8_t* r = RecFra1(kSkemarol, rolle);
    // Only an explicit 'N' refuses; when no role record is found this test passes.
    if (r && GetU8(r, fRolOptager) == 'N') {
        Besked(vis, "Sygdom",
               "Den automatiske sygdomsfunktion kan kun benyttes, når medarbejderen er tilknyttet med en rolle der "
               "optager. Benyt derfor ret funktionen");
        return false;
    }
    std::string kode;
    if (GetRolleAktivitetstype(rolle, &kode) && IsSygdomType(kode)) {
        Besked(vis, "Sygdom",
               "Den automatiske sygdomsfunktion kan ikke benyttes, når medarbejderen allerede er registreret som "
               "syg. Benyt derfor ret funktionen");
        return false;
    }
    return true;
}

// 0 means that there is no live event: Hoved rejects a head row with status 0, so no live event
// can give that value.
uint32_t EventStatus(uint32_t post, const SkeStruct* s)
{
    const SkeVisPost* p = s ? Post(s, post) : nullptr;
    SkeRec h;
    return p && Hoved(*p, &h) ? h.Status : 0;
}

// Carries marks from one window's list to another's. Target entries without a match keep their
// marks, and the source's object kind is noted even when nothing was marked.
void AllokerSkeVisListe(SkeStruct* maal, const SkeStruct* kilde)
{
    if (!maal || !kilde) return;
    struct Maerke {
        uint8_t aarIndeks, uge, mark, lag;
        uint32_t forste;
    };
    std::vector<Maerke> liste;
    for (const SkeVisPost& p : kilde->lkSkeVisListe.poster)
        if (p.forste && (p.mark == kListeMarkeret || p.mark == kListeKandidat))
            liste.push_back({p.aarIndeks, p.uge, p.mark, p.lag, p.forste});
    for (SkeVisPost& t : maal->lkSkeVisListe.poster)
        for (const Maerke& m : liste)
            if (t.forste == m.forste && t.aarIndeks == m.aarIndeks && t.uge == m.uge) {
                // An event lying on a coloured (busy) slot of the target keeps its own mark.
                SkeRec h;
                if (Hoved(t, &h) && SlotFarvet(maal, storeintern::KolonneFor(t.aarIndeks, t.uge), h)) break;
                t.mark = m.mark;
                t.lag = m.lag;
                break;
            }
    maal->KildeTabType = kilde->Ens.TabType;
}

// ---- A cancelled activity -------------------------------------------------------------------------

bool SletAktiBegivenheder(uint32_t akti)
{
    const uint8_t* a = RecFra1(kAkti, akti);
    if (!a) return false;
    // An end date of 0 means open-ended and gives tilUge 0, which switches off the upper limit
    // below.
    const uint32_t fraUge = WeekOfDate(GetU32(a, fAktiFra)), tilUge = GetU32(a, fAktiTil) ? WeekOfDate(GetU32(a, fAktiTil)) : 0;
    for (int kol = 1; kol <= gAntalUger; ++kol) {
        const uint32_t uge = ColumnToWeek(kol);
        // Weeks up to and including the locked week are left alone. An activity running
        // 202436-202440 with gLaasUge 202437 is removed from weeks 202438-202440.
        if (uge < fraUge || (tilUge && uge > tilUge) || uge <= gLaasUge) continue;
        TabData* tab = SkemabegUgeTabForKolonne(kol);
        if (!tab) continue;
        const int aar = ColumnYearIndex(kol), ugeNr = ColumnWeekNo(kol);
        // Shortened events are written while the rows are being walked. One that lands further
        // down is met again but skipped, because it no longer holds the activity.
        for (uint32_t j = 1; j < tab->wRecCnt; ++j) {
            SkeRec h;
            if (!LaesSkeRow(tab, j, &h) || h.Forste != j || !(h.Status & kSyncIBrug) || (h.Status & kSyncSlettet))
                continue;
            AVS avs;
            if (!HentAVS(&avs, aar, ugeNr, j, 0) || avs.aktiTab.empty()) continue;
            size_t antal = 0;
            // Counts repeats, so that it can be compared with the list's size. For activity 7, {7,
            // 9, 7} gives 2 of 3 and the event lives on with 9; {7, 7} gives 2 of 2 and it is
            // deleted outright.
            for (uint32_t x : avs.aktiTab) antal += x == akti;
            if (antal == 0) continue;
            avs.aarIndeks = uint8_t(aar);
            avs.uge = uint8_t(ugeNr);
            // A lesson event without its own bell system keeps the lesson grid of its activities.
            for (size_t i = 0; !avs.risyNr && avs.Lektion && i < avs.aktiTab.size(); ++i)
                avs.risyNr = AktiRisy(avs.aktiTab[i]);
            const KaedeKopi foer = GemKaede(aar, ugeNr, j);
            // The tallies' own booking lowers the count of events on cancelled activities.
            if (!Slet(aar, ugeNr, j)) continue;
            // The cancelled activity was the only one, so the event goes with it, whatever
            // employees and rooms it had.
            if (avs.aktiTab.size() == antal) continue;
            const char* fejl = "";
            if (GenopretUdenAkti(&avs, akti, kol, &fejl)) continue;
            GenskabKaede(foer);
            char navn[64];
            LogPrintf("Aflyst aktivitet %u: begivenheden %s beholdes, den kan ikke skrives uden aktiviteten (%s)",
                      unsigned(akti), BegivenhedsNavn(avs, kol, navn, sizeof navn), fejl && *fejl ? fejl : "-");
        }
    }
    return false;
}

// Like GenopretUdenObjekt it expects the old event to be deleted and changes the AVS even when it
// fails. Day and lesson stay as stored; only the times are looked up again in the bell system.
bool GenopretUdenAkti(AVS* avs, uint32_t akti, int kolonne, const char** fejl)
{
    if (fejl) *fejl = "";
    if (!avs || !akti || !avs->risyNr || !AlleRollerSat()) return false;
    avs->Ejer = uint8_t(gInsNr);
    while (std::find(avs->aktiTab.begin(), avs->aktiTab.end(), akti) != avs->aktiTab.end()) AVSRemove('K', akti, avs);
    if (avs->aktiTab.empty()) avs->skfaNr = 0;
    uint32_t start = 0, slut = 0;
    float std = 0.0f;
    // A lesson the bell system does not have ends here with an empty reason, which the log shows
    // as "-".
    if (!storeintern::RisyLektion(avs->risyNr, avs->Lektion, &start, &slut, &std)) return false;
    const uint32_t dato = WeekDayToDate(ColumnToWeek(kolonne), avs->Dag);
    if (const int kode = PeriodeCheck(*avs, dato)) {
        if (fejl) *fejl = PeriodeTekst(kode);
        return false;
    }
    // Tests the times just looked up rather than those in the AVS, which takes them over only once
    // both checks have passed.
    if (const int kode = OptagetCheck(avs, avs->Dag, start, slut, dato, 0)) {
        if (fejl) *fejl = OptagetTekst(kode);
        return false;
    }
    avs->Starttid = start;
    avs->Sluttid = slut;
    avs->Antal_std_lektioner = std;
    return SkrivNy(*avs, ColumnYearIndex(kolonne), ColumnWeekNo(kolonne));
}
