// The checks of the event window's event before it is stored, and the look-ahead over the
// events a correction is to change.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/messages.h"
#include "platform/services.h"
#include "store/settingvalues.h"
#include "store/catalogue.h"
#include "store/eventrows.h"
#include "store/events.h"
#include "store/fieldtext.h"
#include "store/format.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/recfields.h"
#include "store/tabdata.h"
#include "store/tablehandles.h"
#include "store/tally/tallyutil.h"
#include "store/avs.h"
#include "timetable/brikind.h"
#include "timetable/markgrid.h"
#include "timetable/opmaerk.h"
#include "timetable/ringetider.h"
#include "timetable/skema.h"
#include "timetable/skemafarve.h"
#include "timetable/storeevent.h"
#include "timetable/storeintern.h"
#include "timetable/tidslektion.h"

// The standard record brings no pane lists; StoreEventPaneServices puts them in. Where EventListe
// is not set the list of events is empty, and where SammeDag is not set FindKonflikt searches the
// week table itself.
const StoreEventServices StoreEventServices::kStandard = {nullptr, nullptr, SenesteSlutPaaDag, nullptr};

namespace {

const tally::TabFelt fCheckeventAktiUdgr{&gTabDef_akti, "udgr_id"};
const tally::TabFelt fCheckeventUdgrMin{&gTabDef_udgr, "Minimum_minutnorm"};
const tally::TabFelt fCheckeventUdgrMax{&gTabDef_udgr, "Maximum_minutnorm"};
const tally::TabFelt fRolOptager{&gTabDef_skemarol, "Check_skemasammenfald"};
const tally::TabFelt fLokrolleOptager{&gTabDef_lokrolle, "Check_sammenfald"};

const char kIkkeOk[] = "Begivenhed ikke OK";

// Always answers false, so that a check can show its message, name the step to go to and fail in
// one return. trin may be null.
bool Fejl(const char* tekst, int trinVal, int* trin)
{
    ShowMessage(kIkkeOk, tekst, UiIcon::Warning);
    if (trin) *trin = trinVal;
    return false;
}

// The letters choose what counts in a correction: 'K' activities, 'S' subject, 'M' staff, 'L'
// rooms, as Matcher reads them, and 'T' the time.
bool HarBogstav(const BrikIndStruct* b, char c) { return b->Kriterier.find(c) != std::string::npos; }

// No remark and a remark without text both give an empty string, so callers need not tell them
// apart.
std::string BemTekst(uint32_t bem)
{
    if (bem == 0) return "";
    const char* t = GetBemText(bem);
    return t ? t : "";
}

// Check 3: the correction changed nothing.
bool Uaendret(const BrikIndStruct* b)
{
    const AVS& a = AktuelAVS;
    const AVS& o = OprindeligAVS;
    // Roles and minutes count as changes too, even when the same staff and rooms are chosen.
    if (a.aktiTab != o.aktiTab || a.skfaNr != o.skfaNr || a.anfoTab != o.anfoTab || a.skemarolTab != o.skemarolTab ||
        a.minutTab != o.minutTab || a.lokaTab != o.lokaTab || a.lokrolleTab != o.lokrolleTab)
        return false;
    if (b->StdLekt != o.Antal_std_lektioner || b->Starttid != o.Starttid || b->Sluttid != o.Sluttid) return false;
    // Remarks are compared by text and not by number, so another remark record with the same
    // wording is no change.
    const std::string ta = BemTekst(a.bemNr), to = BemTekst(o.bemNr);
    const char* la = ta.c_str();
    const char* lo = to.c_str();
    return !CompareKeyStrings(&la, 1, &lo, 1);
}

bool RolleOptager(const tally::TabFelt& felt, const TabData* data, const TabDef* def, uint32_t rolle)
{
    // A role without a record occupies nobody.
    const uint8_t* r = tally::Rec(data, def, rolle);
    return r && tally::Chr(r, felt) == 'J';
}

}  // namespace

// --- Shared with the storing ------------------------------------------------------------------

namespace storeintern {

// Asks the pane for its table on each call, so the answer follows the pane's present state.
// Without a table, or with a negative row, the day has no colour (0).
uint8_t DagFarve(const BrikIndStruct* b, int row, int dag)
{
    const auto* t = reinterpret_cast<const SkemaFarveTab*>(SendUiMessage(b->kontrol[kKtlSkema], UM_GET_FARVEDAGTAB));
    return t && row >= 0 ? FarveDag(*t, uint32_t(row), dag) : 0;
}

// The same for a single slot; KoerEventChecks looks for the colour '!' here.
uint8_t TimeFarve(const BrikIndStruct* b, int row, int dag, int slot)
{
    const auto* t = reinterpret_cast<const SkemaFarveTab*>(SendUiMessage(b->kontrol[kKtlSkema], UM_GET_FARVETIMETAB));
    return t && row >= 0 ? FarveSlot(*t, uint32_t(row), dag, slot) : 0;
}

// An event without a bell system of its own uses the most used one.
uint32_t BrugtRisy() { return AktuelAVS.risyNr ? AktuelAVS.risyNr : gMestBrugteRisy; }

// Each of the three fields is a row of 48 four-byte values, so lesson 3 is read 8 bytes in. An
// output may be null when it is not wanted. On false the outputs are untouched, so the caller must
// set them beforehand.
bool RisyLektion(uint32_t risy, int lektion, uint32_t* start, uint32_t* slut, float* std)
{
    static const tally::TabFelt fStart{&gTabDef_risy, "Starttid"};
    static const tally::TabFelt fSlut{&gTabDef_risy, "Sluttid"};
    static const tally::TabFelt fStd{&gTabDef_risy, "Antal_std_lektioner"};
    const uint8_t* r = tally::Rec(&gTabData_risy, &gTabDef_risy, risy);
    if (!r || lektion < 1 || lektion > 48) return false;
    const size_t i = size_t(lektion - 1);
    if (start) *start = RdU32(r + fStart.Off() + 4 * i);
    if (slut) *slut = RdU32(r + fSlut.Off() + 4 * i);
    if (std) *std = RdF32(r + fStd.Off() + 4 * i);
    return true;
}

// Finds the column of a week in the planning period, counted from 1; 0 means that the week lies
// outside it.
int KolonneFor(int aarIndeks, int uge)
{
    for (int k = 1; k <= gAntalUger; ++k)
        if (ColumnYearIndex(k) == aarIndeks && ColumnWeekNo(k) == uge) return k;
    return 0;
}

bool LaesHoved(const SkemaListePost& p, SkeRec* h)
{
    const TabData* t = SkemabegUgeTabFor(p.aarIndeks, p.uge);
    // An event's head row is the one whose Forste is its own number; other rows are refused.
    return t && LaesSkeRow(t, p.hoved, h) && h->Forste == p.hoved;
}

// Compares an event with the original, but only in the parts whose letters are set. With none of
// the four letters every event matches. Staff match only when their roles and minutes are the same
// as well.
bool Matcher(const BrikIndStruct* b, const AVS& k)
{
    const AVS& o = OprindeligAVS;
    if (HarBogstav(b, 'K') && k.aktiTab != o.aktiTab) return false;
    if (HarBogstav(b, 'S') && k.skfaNr != o.skfaNr) return false;
    if (HarBogstav(b, 'M') && (k.anfoTab != o.anfoTab || k.skemarolTab != o.skemarolTab || k.minutTab != o.minutTab))
        return false;
    if (HarBogstav(b, 'L') && (k.lokaTab != o.lokaTab || k.lokrolleTab != o.lokrolleTab)) return false;
    return true;
}

// Finds out whether a listed event is one that the correction is to change. Each failed test
// returns k with ok still unset, and hoved is filled in only on success, so callers must look at
// ok first.
Kandidat FindKandidat(const BrikIndStruct* b, const SkemaListePost& p)
{
    Kandidat k;
    SkeRec h;
    if (!b->BlokTab || !LaesHoved(p, &h)) return k;
    int lektion = h.Lektion;
    // Without a lesson number or a bell system the lesson is derived from the clock times, and the
    // first one found gives the cell to look up.
    if (lektion == 0 || h.risy_id == 0) {
        int32_t foerste = 0, sidste = 0;
        TidTilLektionerRisy(h.risy_id, b->kontrol[kKtlSkema], h.Starttid, h.Sluttid, &foerste, &sidste);
        lektion = foerste;
    }
    if (lektion <= 0) lektion = 1;
    int row = KolonneFor(p.aarIndeks, p.uge);
    // Undoes the numbering of ListePost: column 5 with underRaekke 3 is row 7. The values 0 and 1
    // mean the column's own row.
    if (p.underRaekke >= 2) row += p.underRaekke - 1;
    if (row < 1 || row > b->BlokUger) return k;
    // Only the institution's own events count, with at least one of the two top status bits set
    // and not deleted.
    if (h.Ejer != uint8_t(gInsNr) || !(h.Status & 0xC0) || (h.Status & kSyncSlettet)) return k;
    if (h.Dag < 1 || h.Dag > 7 || lektion > kBlokDagBytes) return k;
    // The event must lie in a marked cell. The range tests above have to come first, since they
    // keep the index inside the grid.
    if (!(b->BlokTab[BlokIndex(row, h.Dag, lektion)] & kBlokMarkeret)) return k;
    // The event's objects are fetched only once its place and status have passed.
    if (!HentAVS(&k.avs, p.aarIndeks, p.uge, p.hoved, 0) || !Matcher(b, k.avs)) return k;
    k.hoved = h;
    k.ok = true;
    return k;
}

Konflikt FindKonflikt(BrikIndStruct* b, const SkemaListePost& p, const SkeRec& h)
{
    // The window's times apply when time is a criterion or has been edited; otherwise the event
    // keeps its own times and is tested with those.
    const bool editorTid = HarBogstav(b, 'T') || b->TidRettet;
    const uint32_t start = editorTid ? b->Starttid : h.Starttid;
    const uint32_t slut = editorTid ? b->Sluttid : h.Sluttid;
    std::vector<SkemaListePost> andre;
    if (const auto f = Services<StoreEventServices>().SammeDag) {
        andre = f(b, p);
    } else if (const TabData* t = SkemabegUgeTabFor(p.aarIndeks, p.uge)) {
        SkeRec r;
        // Without a service the whole week table is read: head rows in use, not deleted, on the
        // same day, and not the event itself.
        for (uint32_t n = 1; n < t->wRecCnt; ++n)
            if (LaesSkeRow(t, n, &r) && r.Forste == n && (r.Status & kSyncIBrug) && !(r.Status & kSyncSlettet) &&
                r.Dag == h.Dag && n != p.hoved)
                andre.push_back({p.aarIndeks, p.uge, n, 0});
    }
    for (const SkemaListePost& a : andre) {
        // A list from the service may hold the event itself, which must not conflict with itself.
        if (a.aarIndeks == p.aarIndeks && a.uge == p.uge && a.hoved == p.hoved) continue;
        SkeRec r;
        // Two events overlap when each begins before the other ends. The limits of the corrected
        // event pass through PlusSammenfald first.
        if (!LaesHoved(a, &r) || !(r.Sluttid > PlusSammenfald(start) && r.Starttid < PlusSammenfald(slut))) continue;
        AVS anden;
        if (!HentAVS(&anden, a.aarIndeks, a.uge, a.hoved, 0)) continue;
        // The objects come from the window's event, as the corrected event is to have them, and
        // not from the stored one. A shared staff member or a shared room is enough.
        if (!AnfoSammenfald(AktuelAVS, anden) && !LokaSammenfald(AktuelAVS, anden)) continue;
        // The first conflict ends the search, so the user is asked at most once for each event.
        // Yes breaks off the whole correction; No, the default, only skips this event.
        const UiAnswer svar = AskUserDefault(kIkkeOk,
                                             "Den/de ændrede begivenhed'er skaber konflikt med nogle andre "
                                             "skemabrikker!\nVil du afbryde rettelsen?",
                                             UiButtons::YesNo, UiIcon::Warning, UiAnswer::No);
        return svar == UiAnswer::Yes ? Konflikt::Afbryd : Konflikt::Spring;
    }
    return Konflikt::Ingen;
}

std::vector<SkemaListePost> EventListe(BrikIndStruct* b)
{
    const auto f = Services<StoreEventServices>().EventListe;
    // Without a service the list is empty, and CheckEvent then has no events to look through.
    return f ? f(b) : std::vector<SkemaListePost>{};
}

}  // namespace storeintern

// --- The event window's pane as the source of the event list -----------------------------------

namespace {

const SkeStruct* PaneSke(BrikIndStruct* b)
{
    return reinterpret_cast<const SkeStruct*>(SendUiMessage(b->kontrol[kKtlSkema], UM_GET_SKESTRUCT));
}

SkemaListePost ListePost(const SkeStruct* s, const SkeVisPost& p)
{
    const int kol = storeintern::KolonneFor(p.aarIndeks, p.uge);
    const int raekke = BlokRaekke(s, p);
    // An event drawn below its week's own row gets its place within the week: column 5 and row 7
    // give 3. On the week's own row, or outside the period, it is 0. The cap at 255 keeps it
    // within a byte.
    const uint8_t under = kol > 0 && raekke > kol ? uint8_t(std::min(raekke - kol + 1, 255)) : 0;
    return {p.aarIndeks, p.uge, p.forste, under};
}

// Leaves out underRaekke, so that an event shown in several rows counts as one.
bool SammePost(const SkemaListePost& a, const SkemaListePost& b)
{
    return a.aarIndeks == b.aarIndeks && a.uge == b.uge && a.hoved == b.hoved;
}

// Each event of the pane's list once, in list order; keep decides which.
template <class F>
std::vector<SkemaListePost> PaneListe(BrikIndStruct* b, F keep)
{
    std::vector<SkemaListePost> ud;
    const SkeStruct* s = PaneSke(b);
    // A pane that answers with no schedule gives an empty list.
    if (!s) return ud;
    // The entries are numbered from 1 to Antal() inclusive.
    for (uint32_t n = 1; n <= s->lkSkeVisListe.Antal(); ++n) {
        const SkeVisPost& p = s->lkSkeVisListe.poster[n];
        if (!p.forste) continue;
        const SkemaListePost post = ListePost(s, p);
        if (!keep(post)) continue;
        // The first entry of an event is the one kept, and with it that entry's underRaekke.
        if (std::none_of(ud.begin(), ud.end(), [&](const SkemaListePost& u) { return SammePost(u, post); }))
            ud.push_back(post);
    }
    return ud;
}

}  // namespace

std::vector<SkemaListePost> PaneEventListe(BrikIndStruct* b)
{
    return PaneListe(b, [](const SkemaListePost&) { return true; });
}

std::vector<SkemaListePost> PaneSammeDag(BrikIndStruct* b, const SkemaListePost& post)
{
    SkeRec h;
    // Without a readable head row the day is unknown, and the list is empty.
    if (!storeintern::LaesHoved(post, &h)) return {};
    const uint8_t dag = h.Dag;
    // The cheap comparisons come before LaesHoved, so head rows are read only for other events of
    // the same week.
    return PaneListe(b, [&](const SkemaListePost& p) {
        SkeRec r;
        return p.aarIndeks == post.aarIndeks && p.uge == post.uge && !SammePost(p, post) && storeintern::LaesHoved(p, &r) &&
               r.Dag == dag;
    });
}

// Replaces two entries of the record and leaves the others as they are. With the pane as source,
// conflicts are sought among the events it lists and no longer in the whole week table.
void StoreEventPaneServices(StoreEventServices& s)
{
    s.EventListe = PaneEventListe;
    s.SammeDag = PaneSammeDag;
}

using namespace storeintern;

// --- The checks ---------------------------------------------------------------------------------

bool AnfoSammenfald(const AVS& a, const AVS& b)
{
    // The same person in both events is a conflict only when both roles occupy the person. A
    // person without an entry in the role table is looked up with role 0.
    for (size_t i = 0; i < a.anfoTab.size(); ++i)
        for (size_t j = 0; j < b.anfoTab.size(); ++j)
            if (a.anfoTab[i] == b.anfoTab[j] &&
                RolleOptager(fRolOptager, &gTabData_skemarol, &gTabDef_skemarol, i < a.skemarolTab.size() ? a.skemarolTab[i] : 0) &&
                RolleOptager(fRolOptager, &gTabData_skemarol, &gTabDef_skemarol, j < b.skemarolTab.size() ? b.skemarolTab[j] : 0))
                return true;
    return false;
}

bool LokaSammenfald(const AVS& a, const AVS& b)
{
    // The same rule for rooms, with the room roles and their own field.
    for (size_t i = 0; i < a.lokaTab.size(); ++i)
        for (size_t j = 0; j < b.lokaTab.size(); ++j)
            if (a.lokaTab[i] == b.lokaTab[j] &&
                RolleOptager(fLokrolleOptager, &gTabData_lokrolle, &gTabDef_lokrolle,
                             i < a.lokrolleTab.size() ? a.lokrolleTab[i] : 0) &&
                RolleOptager(fLokrolleOptager, &gTabData_lokrolle, &gTabDef_lokrolle,
                             j < b.lokrolleTab.size() ? b.lokrolleTab[j] : 0))
                return true;
    return false;
}

bool AnfoOptager(const AVS& avs, uint32_t anfo)
{
    // With anfo = 0 the question is whether the event occupies anyone at all.
    for (size_t i = 0; i < avs.anfoTab.size(); ++i)
        if ((anfo == 0 || avs.anfoTab[i] == anfo) &&
            RolleOptager(fRolOptager, &gTabData_skemarol, &gTabDef_skemarol, i < avs.skemarolTab.size() ? avs.skemarolTab[i] : 0))
            return true;
    return false;
}

bool IkkeOvak(uint32_t akti)
{
    static const Felt fType{&gTabDef_akti, "Type"};
    const uint8_t* r = RecFra1(kAkti, akti);
    // An activity without a record counts as not being of the type, so the answer is then true.
    return !r || GetText(r, fType) != "OVAK";
}

// Answers with a code that KoerEventChecks turns into a message and a step: 0 for no objection, 1
// for minutes outside the limits, 2 for minutes without an activity.
int StaffMinuteCheck(const AVS& avs)
{
    int resultat = 0;
    if (gCheckMinutNorm == 'j') {
        float hoejst = 0.0f, lavest = 0.0f;
        for (float m : avs.minutTab) {
            // Negative entries, which mean no minutes, and entries of exactly 60 are not held
            // against the limits.
            if (m < 0.0f || m == 60.0f) continue;
            if (m > hoejst) hoejst = m;
            if (lavest == 0.0f || m < lavest) lavest = m;
        }
        if (hoejst > 0.0f && lavest > 0.0f) {
            uint32_t stoersteMin = 0, mindsteMax = 0;
            for (uint32_t akti : avs.aktiTab) {
                const uint8_t* a = tally::Rec(&gTabData_akti, &gTabDef_akti, akti);
                const uint8_t* u = a ? tally::Rec(&gTabData_udgr, &gTabDef_udgr, tally::U32(a, fCheckeventAktiUdgr)) : nullptr;
                if (!u) continue;
                const uint32_t mn = tally::U32(u, fCheckeventUdgrMin), mx = tally::U32(u, fCheckeventUdgrMax);
                if (mn > stoersteMin) stoersteMin = mn;
                if (mindsteMax == 0 || mx < mindsteMax) mindsteMax = mx;
            }
            if (float(mindsteMax) < float(stoersteMin) || float(stoersteMin) > lavest || hoejst > float(mindsteMax))
                resultat = 1;
        }
    }
    // Applies even when the norm check is off, and its answer replaces a 1 from above. Here 0 and
    // 60 count as minutes too; only negative entries pass.
    if (avs.aktiTab.empty() && (avs.regArt == 'S')) {
        for (float m : avs.minutTab)
            if (m >= 0.0f) return 2;
    }
    return resultat;
}

// Runs the checks in a fixed order and stops at the first that fails, with trin set to the step
// where the user can mend it. It is more than a test: it may drop an empty remark, sets the
// event's owner and can take marks out of the grid.
bool KoerEventChecks(BrikIndStruct* b, int* trin)
{
    AVS& a = AktuelAVS;
    // An empty remark is dropped.
    if (a.bemNr != 0 && BemTekst(a.bemNr).empty()) {
        if (a.bemNr < gTabData_bem.wRecCnt) ClearRec(a.bemNr, &gTabDef_bem, &gTabData_bem);
        // The number is cleared along with the record, so that the event does not point at an
        // emptied remark.
        a.bemNr = 0;
        a.bemLinjer.clear();
    }
    // A bell system in lesson mode.
    if (b->tidsMode == 'L' && a.risyNr == 0 && !HarBogstav(b, 'T'))
        return Fejl("Der skal tilknyttes en ringetid til en begivenhed", kTrinRisy, trin);
    // A correction must change something.
    if (a.retArt == 'R' && Uaendret(b)) {
        ShowMessage(kIkkeOk, "Der er ikke rettet noget i begivenheden", UiIcon::Warning);
        BrikIndMarkerAendret(b);
        // VaelgFoersteTrin writes its choice into the window. The choice is read into trin, and
        // step and list focus are then put back, so this check only suggests a step and does not
        // move the window.
        const int gammel = b->trin, liste = b->fokusListe;
        VaelgFoersteTrin(b);
        if (trin) *trin = b->trin;
        b->trin = gammel;
        b->fokusListe = b->obj.fokusListe = liste;
        return false;
    }
    // The staff members' minutes.
    switch (StaffMinuteCheck(a)) {
    case 1: return Fejl("Der er indtastet et minuttal på en medarbejder, som ikke er gyldigt.", kTrinAnfo, trin);
    case 2: return Fejl("Der er sat minutter på en medarbejder og ikke valgt nogen aktivitet.", kTrinAkti, trin);
    default: break;
    }
    // The objects.
    if (a.aktiTab.empty()) {
        // Without activities the event still needs staff or a room, and it may not have a subject.
        if (a.lokaTab.empty() && a.anfoTab.empty())
            return Fejl("Der skal tilknyttes aktivitet, lærer eller lokale til en begivenhed", kTrinAkti, trin);
        if (a.skfaNr != 0) return Fejl("Der kan ikke tilknyttes et fag uden at tilknytte en aktivitet", kTrinAkti, trin);
    }
    // Something marked.
    if (NoneMarked(b->BlokTab, b->BlokUger, b->modeIndex))
        return Fejl(a.retArt == 'R' ? "Opmærk de begivenheder, som skal rettes!"
                                    : "Der skal opmærkes en blok før, der kan oprettes nye begivenheder",
                    b->modeTrin, trin);
    // The lessons marked have times.
    a.Ejer = uint8_t(gInsNr);
    // Fetched once, as all marked lessons are measured against the same bell system.
    const uint32_t risy = BrugtRisy();
    const int spd = SlotsPrDag(b->tidsMode);
    int mangler = 0;
    for (int row = 1; row <= b->BlokUger; ++row)
        for (int dag = 1; dag <= 7; ++dag) {
            // A coloured day is exempt from the test for lesson times, but slots coloured '!' lose
            // their marks there too.
            const uint8_t farve = DagFarve(b, row, dag);
            for (int slot = 1; slot <= spd; ++slot) {
                // A reference into the window's own grid, so a mark removed below is gone for the
                // storing as well.
                uint8_t& byte = b->BlokTab[BlokIndex(row, dag, slot)];
                // Must come before the next test, so that a slot which has just lost its mark is
                // not reported as lacking times.
                if ((byte & kBlokMarkeret) && TimeFarve(b, row, dag, slot) == '!') byte &= uint8_t(~kBlokMarkeret);
                if (farve != 0 || b->tidsMode != 'L' || HarBogstav(b, 'T') || !(byte & kBlokMarkeret)) continue;
                // Stays 0 when the bell system or the lesson is not found, which then counts as a
                // lesson without times.
                uint32_t slut = 0;
                RisyLektion(risy, slot, nullptr, &slut, nullptr);
                // Overwritten at each hit, so the message names the last such lesson found and not
                // the first.
                if (slut == 0) mangler = slot;
            }
        }
    if (mangler) {
        char tekst[96];
        std::snprintf(tekst, sizeof tekst, "Der mangler tider for lektion %ld i ringetidssystemet", long(mangler));
        return Fejl(tekst, b->modeTrin, trin);
    }
    return true;
}

bool CheckEvent(BrikIndStruct* b, int* trin)
{
    if (!KoerEventChecks(b, trin)) return false;
    // A new event needs only the checks above; the search through stored events is for
    // corrections.
    if (AktuelAVS.retArt != 'R') return true;
    bool resultat = false;
    const bool tidSkifter = (b->tidsMode == 'D' || b->tidsMode == 'T' || HarBogstav(b, 'T')) && b->TidRettet;
    for (const SkemaListePost& p : EventListe(b)) {
        const Kandidat k = FindKandidat(b, p);
        // Listed events that are unmarked or do not match the original are passed over without a
        // message.
        if (!k.ok) continue;
        const Konflikt c = FindKonflikt(b, p, k.hoved);
        // The user's Yes stops the search at once, whatever the events before it gave.
        if (c == Konflikt::Afbryd) return false;
        // A skipped event adds nothing to the result, and the search goes on with the next.
        if (c == Konflikt::Spring) continue;
        if (tidSkifter) resultat = true;
    }
    return resultat;
}
