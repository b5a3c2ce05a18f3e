/*
 * Carries out choosing and releasing objects in the event window's lists, and the keys, sorting,
 * grouping and type-ahead that go with it. A choice lives in three places that must agree: the
 * mark bits and the chosen count in b->obj.difValg, and the event AktuelAVS. BrikIndChoose changes
 * all three, and the checked, keyboard and restoring functions go through it. Proposals and staff
 * counts are then derived from the event. Most callers finish with Opdater, once the whole change
 * is made. Rows and the current row are kept apart from the marks, in b->liste, and are numbered
 * from 1.
 */
#include "timetable/listevalg.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>

#include "kit/grid.h"
#include "platform/messages.h"
#include "store/calcfields_rows.h"
#include "store/felter.h"
#include "store/settingvalues.h"
#include "store/absence.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/dictionary.h"
#include "store/eventnumbers.h"
#include "store/eventrows.h"
#include "store/fieldtext.h"
#include "store/format.h"
#include "store/period.h"
#include "store/predicates.h"
#include "store/recfields.h"
#include "store/sort.h"
#include "store/tabdata.h"
#include "kit/switchfield.h"
#include "store/tablehandles.h"
#include "timetable/difvalg.h"
#include "timetable/markgrid.h"
#include "store/rolleforslag.h"

namespace {


using felt::fAktiStartUge;
using felt::fAktiSlutUge;
using calc::fSkfaNiveau;
using felt::fSkphSkyg;

UiWnd Pane(const BrikIndStruct* b) { return b->kontrol[kKtlSkema]; }

DifValgMaerker& Liste(BrikIndStruct* b, int l) { return b->obj.difValg[l]; }

bool Valgt(const BrikIndStruct* b, int l, uint32_t rec) { return (Maerke(b->obj, l, rec) & kMaerkValgt) != 0; }

// Sets or clears the mark bit alone. The chosen count and the event are left as they are, so the
// caller must bring them into step. Record 0 stands for no object and is ignored, like numbers
// past the table.
void SaetValgt(BrikIndStruct* b, int l, uint32_t rec, bool til)
{
    std::vector<uint8_t>& m = Liste(b, l).maerker;
    if (rec == 0 || rec >= m.size()) return;
    m[rec] = uint8_t(til ? m[rec] | kMaerkValgt : m[rec] & ~kMaerkValgt);
}

// The chosen objects of a list, in record order.
std::vector<uint32_t> ValgteAf(const BrikIndStruct* b, int l)
{
    // The result is a list of its own, so callers can release objects while they loop over it.
    std::vector<uint32_t> ud;
    const std::vector<uint8_t>& m = b->obj.difValg[l].maerker;
    for (uint32_t r = 1; r < m.size(); ++r)
        if (m[r] & kMaerkValgt) ud.push_back(r);
    return ud;
}

// Special entries are numbered from 1: number 1 is SpecielTab[0], and 0 or a number past the end
// gives null.
const SpecielRec* Speciel(uint32_t nr) { return nr >= 1 && nr <= SpecielTab.size() ? &SpecielTab[nr - 1] : nullptr; }

// An object whose name, initials or room number begins with '*'.
bool StjerneObjekt(int l, uint32_t rec)
{
    switch (l) {
    case FOCUS_AKTI: return IsAktiStar(rec);
    case FOCUS_ANFO: return IsMedaStar(rec);
    case FOCUS_LOKA: return IsLokaStar(rec);
    default: return false;
    }
}

// What the lists keep, one record: while Ctrl+Shift+A or Ctrl+Shift+C works through a list
// (gMasseValg), the proposals, the role switch and the staff counts wait for the end of the
// list; and the four lists' shortcut tables, each with the entry last chosen (defined below
// the key tables).
struct ListeValgTilstand;
extern ListeValgTilstand gListeValg;
extern bool& gMasseValg;

bool AktiRegArtEn(char art) { return art == 'F' || art == 'H' || art == 'P' || art == 'Y'; }

// The number of chosen objects and the maximum allow one more, or the list holds one.
bool PladsTil(const BrikIndStruct* b, int l)
{
    // With a maximum of 1 there is room even when one is chosen, because the earlier choice is
    // given up afterwards. With a maximum of 1000 and 1000 chosen there is none.
    const int maks = DifValgMaks(b, l);
    return b->obj.difValg[l].valgtAntal < maks || maks == 1;
}

// A list that holds one object gives the earlier choice up before another is chosen (the
// subject, bell-system and special lists do so inside BrikIndChoose).
void FrigivEnkelt(BrikIndStruct* b, int l, uint32_t undtagen)
{
    if (DifValgMaks(b, l) != 1 || l != FOCUS_AKTI) return;
    for (uint32_t r : ValgteAf(b, l))
        if (r != undtagen) BrikIndChoose(b, l, r, false);
}

// BrikIndChoose does not call this itself. Its callers do so after their last change, so a run of
// choices needs it only once.
void Opdater(BrikIndStruct* b) { OpdaterRoller(&b->obj, BrikIndKorrektion()); }

void SaetSkygge(BrikIndStruct* b, uint32_t skfa, bool til)
{
    // The shading is kept twice: in the window's own table and in the record that links the
    // subject with each activity of the event. Activities without such a record are passed over.
    if (skfa < b->skfaMaerke.size()) b->skfaMaerke[skfa] = til ? 1 : 0;
    for (uint32_t akti : AktuelAVS.aktiTab) {
        const uint32_t r = FindRelRec(kSkph.data, akti, skfa, kSkph.def);
        if (uint8_t* rec = r ? RecOfW(kSkph, r) : nullptr) {
            SetU8(rec, fSkphSkyg, til ? 1 : 0);
            MarkRecDirty(r, kSkph.def, kSkph.data);
        }
    }
}

uint32_t RaekkeObjekt(const BrikIndStruct* b, int l, int raekke)
{
    // Row 3 reads index 2. The answer 0 means no object, which also covers an empty list and a
    // current row of 0.
    const BrikIndListe& liste = b->liste[l];
    return raekke >= 1 && raekke <= int(liste.objTab.size()) ? liste.objTab[size_t(raekke - 1)] : 0;
}

// Esc: the kind's objects are released, or else those of the event as opened come back.
bool Esc(BrikIndStruct* b, int l, bool udfoer)
{
    // With udfoer false nothing changes and the answer only tells whether Esc has something to do.
    // The special list is judged by its chosen count and has no objects to bring back, so there
    // Esc can only release.
    const char kind = DifValgBogstav(l);
    const bool harNu = l == FOCUS_SPESKE ? b->obj.difValg[l].valgtAntal > 0 : AVSKindCount(kind, &AktuelAVS) > 0;
    const bool harOprindeligt = l != FOCUS_SPESKE && AVSKindCount(kind, &OprindeligAVS) > 0;
    if (!udfoer) return harNu || harOprindeligt;
    if (harNu) {
        // The bell system goes together with the activities, and it is released first, while the
        // event still holds its number.
        if (l == FOCUS_AKTI && AktuelAVS.risyNr) BrikIndChoose(b, FOCUS_RISY, AktuelAVS.risyNr, false);
        DifValgClearKind(&b->obj, kind);
        if (l == FOCUS_ANFO) {
            // BrikIndProposals passes over staff whose role is marked as fixed, so these flags
            // must be cleared before it runs, or the old roles would stay.
            std::fill(b->obj.anfoRolleFast.begin(), b->obj.anfoRolleFast.end(), 0);
            std::fill(b->obj.anfoMinutFast.begin(), b->obj.anfoMinutFast.end(), 0);
        }
        BrikIndProposals(b);
        Opdater(b);
        return true;
    }
    if (harOprindeligt) {
        BrikIndRestoreKind(b, l);
        return true;
    }
    return false;
}

// After the current row of list l moved: without scrolling only the rows that showed the
// current row and the new current row are repainted, otherwise the whole list.
void TegnFlytning(BrikIndStruct* b, int l, int foerFoerste, int foerAktuel)
{
    // The caller must save foerste and aktuel before the move and pass them in. A changed first
    // row means that the list scrolled and each visible row has moved.
    DifValg& d = b->liste[l];
    const auto tegn = b->ui ? b->ui->TegnRaekke : nullptr;
    if (!tegn || d.foerste != foerFoerste) {
        SendUiMessage(b->hwnd, UM_LISTS_REPAINT);
        return;
    }
    // Both the row last painted as current and the row left now lose their highlight. They can
    // differ when the current row was moved without this function.
    for (int r : {d.forrige, foerAktuel})
        if (r >= 1 && r != d.aktuel) tegn(b, r);
    tegn(b, d.aktuel);
    d.forrige = d.aktuel;
}

}  // namespace

void BrikIndFlytAktuel(BrikIndStruct* b, int l, int til)
{
    // The target is held within 1 and the number of rows, so callers may pass values such as
    // aktuel - 1 or a whole page beyond the end. An empty list is left alone.
    DifValg& d = b->liste[l];
    if (d.objTab.empty()) return;
    d.aktuel = std::clamp(til, 1, int(d.objTab.size()));
    DifValgVisAktuel(&d);
}

int DifValgMaks(const BrikIndStruct* b, int l)
{
    // A list that has its kind set brings its own maximum. The values below serve lists that are
    // not set up yet, where activities are limited to one for the registration kinds F, H, P and
    // Y.
    if (b->liste[l].kind) return b->liste[l].maxValgt;
    switch (l) {
    case FOCUS_AKTI: return AktiRegArtEn(AktuelAVS.regArt) ? 1 : 1000;
    case FOCUS_ANFO:
    case FOCUS_LOKA: return 1000;
    default: return 1;
    }
}

bool BrikIndChoiceAllowed(BrikIndStruct* b, int l, uint32_t rec)
{
    // The tests on marks come first and those that open a dialog last, so the user is not asked
    // about an object that is refused anyway. Because of the dialogs this must be called only when
    // a choice is really being made, not while probing a key.
    const uint8_t m = Maerke(b->obj, l, rec);
    if (m & (kMaerkPeriode | kMaerkRisy | kMaerkRisyMangler | kMaerkType | kMaerkHjpakt)) return false;
    const char kind = DifValgBogstav(l);
    // Being occupied does not refuse an object by itself; RolleCheckerSammenfald must also say
    // that the overlap counts for it.
    if ((m & kMaerkOptaget) && RolleCheckerSammenfald(kind, b->obj, rec)) return false;
    if (m & kMaerkValgt) return false;
    if (l == FOCUS_AKTI && gCheckElevSammenfald) {
        // The marked dates narrow the test; they are only read when students are shared at all.
        bool deler = DelerElever(rec, 0, 0);
        if (deler) {
            uint32_t fra = 0, til = 0;
            MarkeretDatoInterval(b->BlokTab, b->BlokUger, b->modeIndex, &fra, &til);
            deler = DelerElever(rec, fra, til);
        }
        if (deler) {
            ShowMessage(kElevSammenfaldTitel, kElevSammenfaldTekst, UiIcon::Info);
            return false;
        }
    }
    if (l == FOCUS_SKFA) {
        const uint8_t* s = RecFra1(kSkfa, rec);
        // Subjects with '-' in this field pass without a question. For the others gNiveauFag
        // decides: 1 lets the user answer, 2 refuses with a message, and other values allow the
        // choice.
        if (s && GetChar(s, fSkfaNiveau) != '-') {
            if (gNiveauFag == 1)
                return AskUser(kNiveauTitel, kNiveauSpoerg, UiButtons::OkCancel, UiIcon::Question) == UiAnswer::Ok;
            if (gNiveauFag == 2) {
                ShowMessage(kNiveauTitel, kNiveauAfvist, UiIcon::Info);
                return false;
            }
        }
    }
    return true;
}

void BrikIndChoose(BrikIndStruct* b, int l, uint32_t rec, bool vaelg)
{
    // No permission or maximum is tested here, so callers that act for the user must ask first.
    // Restoring an event relies on this: its original objects come back even when their marks
    // would refuse them.
    if (l < 0 || l >= kAntalDifValg || rec == 0) return;
    DifValgMaerker& d = Liste(b, l);
    if (rec >= d.maerker.size()) return;
    AVS& a = AktuelAVS;
    const char kind = DifValgBogstav(l);
    if (vaelg) {
        // The former single choice gives way.
        if (l == FOCUS_AKTI) {
            // The event's bell system can be another one after the activity is added, so its mark
            // is dropped now and set again below from a.risyNr.
            for (uint32_t r : ValgteAf(b, FOCUS_RISY)) SaetValgt(b, FOCUS_RISY, r, false);
            Liste(b, FOCUS_RISY).valgtAntal = 0;
        } else if (l == FOCUS_SKFA || l == FOCUS_RISY) {
            for (uint32_t r : ValgteAf(b, l)) SaetValgt(b, l, r, false);
        } else if (l == FOCUS_SPESKE) {
            // A special entry brought its activity into the event, so giving up the entry takes
            // that activity out again, together with its mark in the activity list.
            for (uint32_t r : ValgteAf(b, l)) {
                SaetValgt(b, l, r, false);
                if (const SpecielRec* s = Speciel(r)) {
                    AVSRemove('K', s->akti, &a);
                    SaetValgt(b, FOCUS_AKTI, s->akti, false);
                }
            }
        }
        // Lists with a single choice have just released the earlier one without counting down, so
        // their count is set to 1 instead of being raised.
        d.valgtAntal = (l == FOCUS_SKFA || l == FOCUS_RISY || l == FOCUS_SPESKE) ? 1 : d.valgtAntal + 1;
        SaetValgt(b, l, rec, true);
        switch (l) {
        // The role and minutes are read from b->obj at this moment. A caller that wants particular
        // values must store them there before choosing the object.
        case FOCUS_ANFO: AVSAdd('M', rec, &a, AnfoRolle(b->obj, rec), AnfoMinut(b->obj, rec)); break;
        case FOCUS_LOKA: AVSAdd('L', rec, &a, LokaRolle(b->obj, rec), -1.0f); break;
        case FOCUS_SPESKE:
            if (const SpecielRec* s = Speciel(rec)) {
                AVSAdd('K', s->akti, &a, 0, -1.0f);
                SaetValgt(b, FOCUS_AKTI, s->akti, true);
                // The staff already in the event all take the special entry's role, both in the
                // list's table and in the event. The other lists are then rebuilt from the event;
                // BrikIndListsFromAVS leaves the special list alone, so the mark just set
                // survives.
                for (uint32_t anfo : a.anfoTab) {
                    if (anfo < b->obj.anfoRolle.size()) b->obj.anfoRolle[anfo] = s->skemarol;
                    AVSSetRolle('M', anfo, &a, s->skemarol);
                }
                BrikIndListsFromAVS(b, a);
            }
            break;
        default:
            // Working through a list the activities after the first are put in as they are;
            // the numbers are recomputed once at the end.
            if (gMasseValg && l == FOCUS_AKTI && !a.aktiTab.empty()) a.aktiTab.push_back(rec);
            else AVSAdd(kind, rec, &a, 0, -1.0f);
            break;
        }
        if (l == FOCUS_AKTI) {
            // Read after the activity went in, so the mark and the schedule pane follow the
            // event's present bell system, or none when the number is 0.
            if (a.risyNr) {
                SaetValgt(b, FOCUS_RISY, a.risyNr, true);
                Liste(b, FOCUS_RISY).valgtAntal = 1;
            }
            SendUiMessage(Pane(b), UM_RING_SELECT, a.risyNr);
        }
        if ((l == FOCUS_AKTI || l == FOCUS_SKFA) && !gMasseValg) SkiftTilForslagsroller(&b->obj);
        if (l == FOCUS_RISY) SendUiMessage(Pane(b), UM_RING_SELECT, rec);
    } else {
        SaetValgt(b, l, rec, false);
        if (d.valgtAntal > 0) --d.valgtAntal;
        if (l == FOCUS_SPESKE) {
            if (const SpecielRec* s = Speciel(rec)) {
                AVSRemove('K', s->akti, &a);
                SaetValgt(b, FOCUS_AKTI, s->akti, false);
            }
        } else if (gMasseValg && l == FOCUS_AKTI && a.aktiTab.size() > 1) {
            // Searches from the end and erases the last match. The step with next and base turns
            // the reverse position into a forward one for the same element: with 5, 8, 9 and rec
            // 8, it stands on 8, next on 5, and base gives 8 again. The last remaining activity
            // takes the AVSRemove path instead.
            const auto it = std::find(a.aktiTab.rbegin(), a.aktiTab.rend(), rec);
            if (it != a.aktiTab.rend()) a.aktiTab.erase(std::next(it).base());
        } else {
            AVSRemove(kind, rec, &a);
        }
        // An event without activities keeps no bell system. The mark is cleared first, while
        // a.risyNr still names the record.
        if (l == FOCUS_AKTI && a.aktiTab.empty()) {
            if (a.risyNr) SaetValgt(b, FOCUS_RISY, a.risyNr, false);
            Liste(b, FOCUS_RISY).valgtAntal = 0;
            AVSRemove('R', a.risyNr, &a);
            SendUiMessage(Pane(b), UM_RING_SELECT, 0);
        }
        if ((l == FOCUS_AKTI || l == FOCUS_SKFA || l == FOCUS_ANFO) && !gMasseValg) SkiftTilForslagsroller(&b->obj);
        if (l == FOCUS_RISY) SendUiMessage(Pane(b), UM_RING_SELECT, 0);
    }
    // The activity count is taken from the event, because a choice in the special list adds or
    // removes an activity without counting it in that list.
    Liste(b, FOCUS_AKTI).valgtAntal = a.aktiAntal();
    // BrikIndChooseAll makes up for what is skipped from here on when its loop has ended.
    if (gMasseValg) return;
    BrikIndProposals(b);
    if (l == FOCUS_AKTI && !a.aktiTab.empty()) BrikIndStaffCounts(b);
}

bool BrikIndChooseChecked(BrikIndStruct* b, int l, uint32_t rec)
{
    // Each test comes before the first change, so a refused object leaves the earlier choice
    // standing. An object that is already chosen is refused too. The caller still has to run
    // Opdater.
    if (rec == 0 || !BrikIndChoiceAllowed(b, l, rec) || !PladsTil(b, l)) return false;
    FrigivEnkelt(b, l, rec);
    BrikIndChoose(b, l, rec, true);
    return true;
}

bool BrikIndChooseCurrent(BrikIndStruct* b)
{
    // The answer is false only when the current object was refused, after a beep. Having nothing
    // to choose counts as success: another step, an empty list, an object already chosen or
    // several chosen.
    const int l = b->fokusListe;
    if (b->trin != l || l < 0 || l >= kAntalDifValg) return true;
    const uint32_t rec = RaekkeObjekt(b, l, b->liste[l].aktuel);
    if (rec == 0) return true;
    // The special list's choice is released before the test below, so its current entry is put in
    // afresh and its role is given to the staff again.
    if (l == FOCUS_SPESKE)
        for (uint32_t r : ValgteAf(b, l)) BrikIndChoose(b, l, r, false);
    const DifValgMaerker& d = b->obj.difValg[l];
    if (Valgt(b, l, rec) || d.valgtAntal > 1) return true;
    if (!BrikIndChoiceAllowed(b, l, rec) || !PladsTil(b, l)) {
        UiBeep();
        return false;
    }
    // A single earlier choice gives way, unless the calling window registers sickness (then
    // staff are added); a list that holds one object always gives way.
    if (d.valgtAntal == 1 && (!b->Sygdom || DifValgMaks(b, l) == 1))
        for (uint32_t r : ValgteAf(b, l)) BrikIndChoose(b, l, r, false);
    BrikIndChoose(b, l, rec, true);
    Opdater(b);
    return true;
}

void BrikIndChooseAll(BrikIndStruct* b, bool alle)
{
    const int l = b->fokusListe;
    if (l < 0 || l >= kAntalDifValg) return;
    // The loop runs over a copy of the rows, so it does not depend on the list staying unchanged
    // while objects are chosen.
    const std::vector<uint32_t> rows = b->liste[l].objTab;
    gMasseValg = true;
    for (uint32_t rec : rows) {
        // Objects marked with '*' are released even when everything is to be chosen. With alle
        // false this branch releases each chosen row.
        if (!alle || StjerneObjekt(l, rec)) {
            // Here an earlier choice does not give way: in a list with a maximum of 1 the present
            // choice stays, and if there is none the first permitted row is taken and the rest are
            // passed over.
            if (Valgt(b, l, rec)) BrikIndChoose(b, l, rec, false);
        } else if (!Valgt(b, l, rec) && b->obj.difValg[l].valgtAntal < DifValgMaks(b, l) &&
                   BrikIndChoiceAllowed(b, l, rec)) {
            BrikIndChoose(b, l, rec, true);
        }
    }
    gMasseValg = false;
    // While gMasseValg was set, most activities were put straight into or taken straight out of
    // aktiTab, so the event's numbers are computed here. Roles and proposals follow, as they build
    // on the finished event.
    if (l == FOCUS_AKTI) BeregnAVSTal(AVSReferenceDato(AktuelAVS), &AktuelAVS, 0.0f);
    if (l == FOCUS_AKTI || l == FOCUS_ANFO) SkiftTilForslagsroller(&b->obj);
    BrikIndProposals(b);
    if (l == FOCUS_AKTI) BrikIndStaffCounts(b);
    Opdater(b);
}

int BrikIndListKey(BrikIndStruct* b, const KeyRec& k, int mode)
{
    // Returns 1 when the key belongs to the list and 0 when it does not. In modes other than
    // kKeyExecute the function only answers and changes nothing, so each branch must test udfoer
    // before acting.
    const bool udfoer = mode == kKeyExecute;
    const int l = b->fokusListe;
    if (l < 0 || l >= kAntalDifValg || k.Alt) return 0;
    BrikIndListe& liste = b->liste[l];

    // Type-ahead.
    if (!k.Ctrl) {
        // A character that matches no row falls through to the keys below. Shift is not looked at,
        // so a letter searches with or without it.
        const char tegn = TypeAheadTegn(k.Key);
        if (tegn && BrikIndTypeAhead(b, l, tegn, !udfoer)) return 1;
    }

    const uint32_t rec = RaekkeObjekt(b, l, liste.aktuel);
    // A key that cannot act is still the list's own: it beeps when executed and is reported as
    // taken.
    auto afvis = [&]() {
        if (udfoer) UiBeep();
        return 1;
    };
    switch (k.Key) {
    case kVkSpace:
        if (k.Ctrl) return 0;
        // An entry of the special list gives its role to the event's staff, so Space is refused
        // there while the event has none.
        if (rec == 0 || (l == FOCUS_SPESKE && AktuelAVS.anfoTab.empty())) return afvis();
        if (!udfoer) return 1;
        if (Valgt(b, l, rec)) {
            BrikIndChoose(b, l, rec, false);
        } else if (!BrikIndChooseChecked(b, l, rec)) {
            UiBeep();
            return 1;
        }
        Opdater(b);
        return 1;
    case kVkInsert:
        if (rec == 0) return afvis();
        if (k.Ctrl) {
            if (l != FOCUS_SKFA) return 0;
            if (udfoer) SaetSkygge(b, rec, true);
            return 1;
        }
        if (!udfoer) return 1;
        // Ins only chooses and Del only releases, so a row already in the wanted state gives a
        // beep; Space is the key that switches between the two.
        if (Valgt(b, l, rec) || !BrikIndChooseChecked(b, l, rec)) return afvis();
        Opdater(b);
        return 1;
    case kVkDelete:
        if (rec == 0) return afvis();
        if (k.Ctrl) {
            if (l != FOCUS_SKFA) return 0;
            if (udfoer) SaetSkygge(b, rec, false);
            return 1;
        }
        if (!udfoer) return 1;
        if (!Valgt(b, l, rec)) return afvis();
        BrikIndChoose(b, l, rec, false);
        Opdater(b);
        return 1;
    case kVkUp:
    case kVkDown:
    case kVkPageUp:
    case kVkPageDown:
    case kVkHome:
    case kVkEnd: {
        if (k.Ctrl) return 0;
        if (liste.objTab.empty()) return afvis();
        if (!udfoer) return 1;
        // A page is one row less than is visible, so one row stays in sight. With 10 visible rows,
        // Page Down goes from row 12 to 21, or to 15 in a list of 15 rows.
        const int side = std::max(liste.synlige - 1, 1);
        const int n = int(liste.objTab.size());
        int til = liste.aktuel;
        switch (k.Key) {
        case kVkUp: --til; break;
        case kVkDown: ++til; break;
        case kVkPageUp: til -= side; break;
        case kVkPageDown: til += side; break;
        case kVkHome: til = 1; break;
        default: til = n; break;
        }
        // A move that would end on the same row, such as Up on row 1, is turned down with a beep.
        if (std::clamp(til, 1, n) == liste.aktuel) return afvis();
        const int foerFoerste = liste.foerste, foerAktuel = liste.aktuel;
        BrikIndFlytAktuel(b, l, til);
        TegnFlytning(b, l, foerFoerste, foerAktuel);
        // In the special list the choice follows the current row, so moving there also chooses the
        // new entry, and BrikIndChoose gives up the former one.
        if (l == FOCUS_SPESKE) {
            const uint32_t ny = RaekkeObjekt(b, l, liste.aktuel);
            if (ny && !Valgt(b, l, ny)) {
                BrikIndChoose(b, l, ny, true);
                Opdater(b);
            }
        }
        return 1;
    }
    case kVkEscape:
        if (k.Ctrl) return 0;
        if (!Esc(b, l, false)) return afvis();
        if (udfoer) Esc(b, l, true);
        return 1;
    default: return 0;
    }
}

void BrikIndListsFromAVS(BrikIndStruct* b, const AVS& avs)
{
    // Marks and counts are rebuilt from the event, which itself is not changed. The special list
    // is passed over because its choice is an entry of its own table and cannot be read from the
    // event.
    for (int l = 0; l < kAntalDifValg; ++l) {
        if (l == FOCUS_SPESKE) continue;
        DifValgMaerker& d = Liste(b, l);
        for (uint8_t& m : d.maerker) m = uint8_t(m & ~kMaerkValgt);
        d.valgtAntal = 0;
    }
    // Sets the mark only. The counts are taken from the event further down, so they also include
    // objects that lie outside a list's table.
    auto saet = [b](int l, uint32_t rec) {
        DifValgMaerker& d = Liste(b, l);
        if (rec == 0 || rec >= d.maerker.size()) return;
        d.maerker[rec] |= kMaerkValgt;
    };
    for (uint32_t r : avs.aktiTab) saet(FOCUS_AKTI, r);
    for (uint32_t r : avs.anfoTab) saet(FOCUS_ANFO, r);
    for (uint32_t r : avs.lokaTab) saet(FOCUS_LOKA, r);
    saet(FOCUS_SKFA, avs.skfaNr);
    saet(FOCUS_RISY, avs.risyNr);
    Liste(b, FOCUS_AKTI).valgtAntal = avs.aktiAntal();
    Liste(b, FOCUS_ANFO).valgtAntal = avs.anfoAntal();
    Liste(b, FOCUS_LOKA).valgtAntal = avs.lokaAntal();
    Liste(b, FOCUS_SKFA).valgtAntal = avs.skfaNr ? 1 : 0;
    Liste(b, FOCUS_RISY).valgtAntal = avs.risyNr ? 1 : 0;
    BrikIndObjekter& o = b->obj;
    // Roles and minutes belong to the staff member at the same place in anfoTab; missing places
    // give role 0 and minutes -1. With staff 7 and 9 and the single role 3, member 7 gets 3 and
    // member 9 gets 0.
    for (size_t i = 0; i < avs.anfoTab.size(); ++i) {
        const uint32_t anfo = avs.anfoTab[i];
        if (anfo >= o.anfoRolle.size()) continue;
        o.anfoRolle[anfo] = i < avs.skemarolTab.size() ? avs.skemarolTab[i] : 0;
        o.anfoMinut[anfo] = i < avs.minutTab.size() ? avs.minutTab[i] : -1.0f;
    }
    for (size_t i = 0; i < avs.lokaTab.size(); ++i)
        if (avs.lokaTab[i] < o.lokaRolle.size()) o.lokaRolle[avs.lokaTab[i]] = i < avs.lokrolleTab.size() ? avs.lokrolleTab[i] : 0;
}

void BrikIndRestoreKind(BrikIndStruct* b, int l)
{
    const char kind = DifValgBogstav(l);
    // Without originals of this kind the function leaves the present objects in place instead of
    // clearing them.
    if (l == FOCUS_SPESKE || AVSKindCount(kind, &OprindeligAVS) == 0) return;
    if (AVSKindCount(kind, &AktuelAVS) > 0) DifValgClearKind(&b->obj, kind);
    const AVS& o = OprindeligAVS;
    switch (l) {
    case FOCUS_ANFO:
        // Role and minutes must be stored just before each choice, not for all staff beforehand:
        // BrikIndChoose ends in BrikIndProposals, which overwrites the roles of staff that are not
        // chosen yet.
        for (size_t i = 0; i < o.anfoTab.size(); ++i) {
            const uint32_t anfo = o.anfoTab[i];
            if (anfo >= b->obj.anfoRolle.size()) continue;
            b->obj.anfoRolle[anfo] = i < o.skemarolTab.size() ? o.skemarolTab[i] : 0;
            b->obj.anfoMinut[anfo] = i < o.minutTab.size() ? o.minutTab[i] : -1.0f;
            BrikIndChoose(b, l, anfo, true);
        }
        break;
    case FOCUS_LOKA:
        for (size_t i = 0; i < o.lokaTab.size(); ++i) {
            const uint32_t loka = o.lokaTab[i];
            if (loka >= b->obj.lokaRolle.size()) continue;
            b->obj.lokaRolle[loka] = i < o.lokrolleTab.size() ? o.lokrolleTab[i] : 0;
            BrikIndChoose(b, l, loka, true);
        }
        break;
    case FOCUS_AKTI:
        for (uint32_t akti : o.aktiTab) BrikIndChoose(b, l, akti, true);
        break;
    case FOCUS_SKFA: BrikIndChoose(b, l, o.skfaNr, true); break;
    case FOCUS_RISY: BrikIndChoose(b, l, o.risyNr, true); break;
    default: break;
    }
    // The staff's roles as opened are kept where they were not the proposals.
    if (l == FOCUS_ANFO) BrikIndRolesFromEvent(b);
    Opdater(b);
}

void BrikIndProposals(BrikIndStruct* b)
{
    // Only objects that are not chosen get a new role. Chosen ones keep the role they have in the
    // event, and staff flagged in anfoRolleFast keep the one that was set for them.
    BrikIndObjekter& o = b->obj;
    const AVS& a = AktuelAVS;
    const uint32_t vikar = gRolleForslag[kForslagVikar];
    // For the special schedule: the role of the helper activity at the special list's current
    // row, or else that of the event's first staff member.
    uint32_t hjpaktRolle = 0;
    if (a.regArt == 'P') {
        const SpecielRec* s = Speciel(RaekkeObjekt(b, FOCUS_SPESKE, b->liste[FOCUS_SPESKE].aktuel));
        hjpaktRolle = s ? s->skemarol : a.skemarolTab.empty() ? 0 : a.skemarolTab[0];
    }
    for (uint32_t anfo = 1; anfo < o.anfoRolle.size(); ++anfo) {
        if (Valgt(b, FOCUS_ANFO, anfo) || o.anfoRolleFast[anfo]) continue;
        if (b->Sygdom && !IsMedaStar(anfo)) o.anfoRolle[anfo] = vikar;
        else if (a.regArt == 'P') o.anfoRolle[anfo] = hjpaktRolle;
        else o.anfoRolle[anfo] = AnfoRolleForslag(anfo, &a, a.anfoAntal());
    }
    // During sickness registration the first run settles the roles: with each flag set, later runs
    // leave them alone until Esc in the staff list clears the flags.
    if (b->Sygdom) std::fill(o.anfoRolleFast.begin(), o.anfoRolleFast.end(), 1);
    for (uint32_t loka = 1; loka < o.lokaRolle.size(); ++loka)
        if (!Valgt(b, FOCUS_LOKA, loka)) o.lokaRolle[loka] = LokaRolleForslag(loka);
}

void BrikIndRolesFromEvent(BrikIndStruct* b)
{
    const AVS& a = AktuelAVS;
    BrikIndObjekter& o = b->obj;
    if (a.anfoTab.empty()) return;
    auto fast = [&](uint32_t anfo) {
        if (anfo < o.anfoRolleFast.size()) o.anfoRolleFast[anfo] = 1;
    };
    auto rolle = [&](size_t i) { return i < a.skemarolTab.size() ? a.skemarolTab[i] : 0u; };
    // A lone staff member is compared with the proposal for an event that has no staff yet. Only a
    // differing role is fixed, so that later proposals do not replace it.
    if (a.anfoTab.size() == 1) {
        if (rolle(0) != AnfoRolleForslag(a.anfoTab[0], &a, 0)) fast(a.anfoTab[0]);
        return;
    }
    // With several staff the roles count as proposed when each is either the first member's or a
    // further member's proposal, and exactly one has the former where the two differ. If the
    // proposals are 2 and 5 for everybody, the roles 2, 5, 5 stay open, while 2, 2, 5 or 5, 5, 5
    // make all of them fixed.
    bool foreslaaet = true;
    int almindelige = 0, forskellige = 0;
    for (size_t i = 0; i < a.anfoTab.size(); ++i) {
        const uint32_t alm = AnfoRolleForslag(a.anfoTab[i], &a, 0);
        const uint32_t ekstra = AnfoRolleForslag(a.anfoTab[i], &a, 1);
        if (rolle(i) != alm && rolle(i) != ekstra) foreslaaet = false;
        if (alm != ekstra) {
            ++forskellige;
            if (rolle(i) == alm) ++almindelige;
        }
    }
    if (foreslaaet && (forskellige == 0 || almindelige == 1)) return;
    for (uint32_t anfo : a.anfoTab) fast(anfo);
}

void BrikIndStaffCounts(BrikIndStruct* b)
{
    // The counts are cleared before the early return, so an event without activities leaves zeros
    // and not the figures of an earlier choice.
    std::fill(b->anfoVaerdi.begin(), b->anfoVaerdi.end(), 0);
    const AVS& a = AktuelAVS;
    if (a.aktiTab.empty()) return;
    // Per week of the planning period: every chain that holds a chosen activity of that week
    // counts once per such activity; each of its live employment rows adds that many. One pass
    // over the week's rows reads them in place.
    struct Uger {
        uint32_t akti, fra, til;
    };
    std::vector<Uger> valgte;
    for (uint32_t akti : a.aktiTab)
        if (const uint8_t* r = RecFra1(kAkti, akti))
            valgte.push_back({akti, GetU32(r, fAktiStartUge), GetU32(r, fAktiSlutUge)});
    std::vector<uint8_t> iUgen(RecAntal(kAkti), 0);   // chosen activities of the week (times chosen)
    std::vector<uint32_t> kaeder;                      // per chain head: what each of its rows adds
    std::vector<std::pair<uint32_t, uint32_t>> anfoRaekker;   // (chain head, employment)
    for (int kol = 1; kol <= gAntalUger; ++kol) {
        const uint32_t uge = ColumnToWeek(kol);
        bool nogen = false;
        std::fill(iUgen.begin(), iUgen.end(), 0);
        for (const Uger& u : valgte)
            if (uge >= u.fra && uge <= u.til && u.akti < iUgen.size()) {
                ++iUgen[u.akti];
                nogen = true;
            }
        // Weeks in which none of the chosen activities runs are skipped before their table is
        // fetched.
        if (!nogen) continue;
        TabData* t = SkemabegUgeTabForDato(WeekDayToDate(uge, 1));
        if (!t || !t->pbTab) continue;
        const uint32_t n = t->wRecCnt;
        kaeder.assign(n, 0);
        anfoRaekker.clear();
        for (uint32_t r = 1; r < n; ++r) {
            const uint8_t* p = GetRec(t, r, &gSkeTabDef);
            if (!p) continue;
            const uint32_t status = RdU32(p + offsetof(SkeRec, Status));
            const uint32_t forste = RdU32(p + offsetof(SkeRec, Forste));
            // The head's row number is used as an index into kaeder, so rows that point outside
            // the week's table must be left out here.
            if ((status & 0xff) == 0 || (status & 0x08) || forste >= n) continue;
            const uint32_t akti = RdU32(p + offsetof(SkeRec, akti_id));
            // If a chain holds two chosen activities, its head collects 2, and a staff member with
            // one row in that chain gets 2 for the week.
            if (akti < iUgen.size()) kaeder[forste] += iUgen[akti];
            const uint32_t anfo = RdU32(p + offsetof(SkeRec, anfo_id));
            if (anfo != 0 && anfo < b->anfoVaerdi.size()) anfoRaekker.emplace_back(forste, anfo);
        }
        // Added in a second step because a staff row can come before an activity row of the same
        // chain; only now are the chain totals complete.
        for (const auto& [forste, anfo] : anfoRaekker) b->anfoVaerdi[anfo] += int32_t(kaeder[forste]);
    }
}

// --- Type-ahead --------------------------------------------------------------------------------

char TypeAheadTegn(int vk)
{
    // The key code alone decides, whatever Shift is. The Danish letters are given as their bytes
    // in code page 1252, the form BeginsWithFolded compares.
    switch (vk) {
    case 189: return '-';
    case 190: return '.';
    case 191: return '*';
    case 192: return char(0xC6);   // Æ
    case 221: return char(0xC5);   // Å
    case 222: return char(0xD8);   // Ø
    default: break;
    }
    // For digits and letters the virtual key code equals the character, so letters come out as
    // capitals.
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return char(vk);
    return 0;
}

bool BeginsWithFolded(const char* text, const std::string& prefix)
{
    if (!text) return false;
    while (*text == ' ') ++text;
    // Leading blanks are skipped in the text but not in the prefix, and an empty prefix fits any
    // text. The casts keep bytes above 127, such as Æ, from becoming negative before they are
    // folded.
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (text[i] == 0) return false;
        if (UpperCase1252(uint8_t(text[i])) != UpperCase1252(uint8_t(prefix[i]))) return false;
    }
    return true;
}

int BrikIndSortFelt(const BrikIndStruct* b, int l)
{
    const DifValg& d = b->liste[l];
    const char kind = DifValgBogstav(l);
    // The sort field is sought in steps: the column picked for the current switch, then the field
    // saved with the kind's layouts if this layout shows it, and last the first column. A list
    // without columns uses field 1.
    if (SwtFieldCount(kind, 15, d.sw) <= 0) return 1;
    if (size_t(d.sw) < d.sortKolonne.size())
        if (const int felt = SwtGetFieldId(kind, 15, d.sortKolonne[size_t(d.sw)], d.sw)) return felt;
    const int felt = SwtGetSortField(15, kind);
    // The saved field is looked up as a column and turned back into a field; only when the same
    // field returns does the layout really contain it.
    if (SwtGetFieldId(kind, 15, SwtFindFieldIndex(kind, 15, felt, d.sw), d.sw) == felt) return felt;
    return SwtGetFieldId(kind, 15, 0, d.sw);
}

std::string SortKnapTip(const std::string& overskrift) { return "Sorter efter " + overskrift; }

bool BrikIndSorter(BrikIndStruct* b, int kolonne)
{
    const int l = b->fokusListe;
    if (l < 0 || l >= kAntalDifValg) return false;
    DifValg& d = b->liste[l];
    const size_t sw = size_t(std::max(d.sw, 0));
    if (kolonne < 0 || kolonne >= std::max(d.kolonneAntal, SwtFieldCount(d.kind, 15, d.sw))) return false;
    // Each switch position remembers its own column and direction. New places start as column 0,
    // rising, so a first click on column 0 turns the order to falling.
    if (d.sortKolonne.size() <= sw) d.sortKolonne.resize(sw + 1, 0);
    if (d.faldende.size() <= sw) d.faldende.resize(sw + 1, 0);
    if (d.sortKolonne[sw] == kolonne) {
        d.faldende[sw] = d.faldende[sw] ? 0 : 1;
    } else {
        d.sortKolonne[sw] = uint8_t(kolonne);
        d.faldende[sw] = 0;
    }
    // The sort field is kept with the kind's layouts, so the next filling sorts by it too.
    SwtSetSortField(15, d.kind, SwtGetFieldId(d.kind, 15, kolonne, d.sw));
    // Sorting gives the objects new row numbers, so the current object is remembered by its record
    // and found again afterwards.
    const uint32_t aktuel = RaekkeObjekt(b, l, d.aktuel);
    SortDifValg(b, l);
    d.aktuel = FindInObjTab(d, aktuel);
    DifValgVisAktuel(&d);
    SendUiMessage(b->hwnd, UM_LISTS_REPAINT);
    return true;
}

bool BrikIndVisGruppe(BrikIndStruct* b, int gruppe)
{
    const int l = b->fokusListe;
    if (l != FOCUS_AKTI && l != FOCUS_ANFO && l != FOCUS_LOKA) return false;
    DifValg& d = b->liste[l];
    // One bit per group: group 3 gives the mask 8. A number below 0 or from 31 up shows all
    // groups.
    d.egenGruppeMaske = gruppe < 0 || gruppe >= 31 ? 0x7FFFFFFFu : 1u << gruppe;
    const uint32_t aktuel = RaekkeObjekt(b, l, d.aktuel);
    if (const auto byg = Services<DifValgServices>().Byg) byg(b, l);
    // If the current object is no longer in the list, the row left by the rebuilding stands.
    if (aktuel)
        if (const int r = FindInObjTab(d, aktuel)) d.aktuel = r;
    d.forrige = d.aktuel;
    d.typeAhead.clear();
    DifValgVisAktuel(&d);
    SendUiMessage(b->hwnd, UM_LISTS_REPAINT);
    return true;
}

bool BrikIndTypeAhead(BrikIndStruct* b, int l, char tegn, bool probe)
{
    BrikIndListe& liste = b->liste[l];
    TabDef* def = nullptr;
    TabData* data = nullptr;
    const bool speciel = l == FOCUS_SPESKE;
    if (!speciel && (FindTabByType(DifValgBogstav(l), &def, &data) != 0 || !def || !data)) return false;
    const int felt = speciel ? 0 : BrikIndSortFelt(b, l);
    // The special list's rows are entries of the special table, found by their activity type.
    auto raekkeTekst = [&](uint32_t rec) -> std::string {
        // The text compared is that of the field the list is sorted by, so typing searches the
        // column that gives the rows their order.
        if (!speciel) {
            const char* t = FieldValueText(nullptr, def, data, felt, rec, 0, 0, 0, true);
            return t ? t : "";
        }
        if (rec < 1 || rec > SpecielTab.size()) return "";
        const char* type = SpecielTab[rec - 1].Aktivitetstype;
        // The type may fill its field without a closing zero, so the length is limited to the
        // field's width.
        return std::string(type, strnlen(type, sizeof(SpecielRec::Aktivitetstype)));
    };
    auto find = [&](const std::string& tekst) {
        for (size_t i = 0; i < liste.objTab.size(); ++i)
            if (BeginsWithFolded(raekkeTekst(liste.objTab[i]).c_str(), tekst)) return int(i) + 1;
        return 0;
    };
    // A search text that has reached its full length is dropped, and the new character begins
    // another.
    std::string tekst = liste.typeAhead.size() >= kTypeAheadMax ? std::string() : liste.typeAhead;
    tekst += tegn;
    int raekke = find(tekst);
    // If the longer text fits no row, the new character is tried alone: after "AB", typing C looks
    // for "ABC" and then for "C".
    if (raekke == 0 && tekst.size() > 1) {
        tekst = std::string(1, tegn);
        raekke = find(tekst);
    }
    // A probe stops here, before the stored search text or the current row is touched.
    if (probe) return raekke != 0;
    if (raekke == 0) {
        liste.typeAhead.clear();
        return false;
    }
    liste.typeAhead = tekst;
    BrikIndFlytAktuel(b, l, raekke);
    return true;
}

// --- Shortcut lists ----------------------------------------------------------------------------------

namespace {

#define KARV_TAST(shift, ctrl, key, tekst, tast) {shift, ctrl, 0, int(kWmKeyDown), key, 0, tekst, tast}
#define KARV_FAELLES                                                                         \
    KARV_TAST(0, 0, kVkSpace, "Vælg eller fravælg", "Mellemrum"),                             \
        KARV_TAST(0, 0, kVkInsert, "Vælg", "Ins"), KARV_TAST(0, 0, kVkDelete, "Fravælg", "Del"), \
        KARV_TAST(0, 0, kVkEscape, "Fravælg alle / hent oprindelige", "Esc")

// No length goes with these tables, so the entry of zeros must stay last. They only list the keys:
// BrikIndListKey handles Space, Ins, Del and Esc, and returns 0 for Ctrl with a letter.
const KeyRec gAktiTaster[] = {
    KARV_FAELLES,
    KARV_TAST(1, 1, 'A', "Vælg alle", "Ctrl+Shift+A"),
    KARV_TAST(1, 1, 'C', "Fravælg alle", "Ctrl+Shift+C"),
    KARV_TAST(0, 1, 'P', "Ret prioritet", "Ctrl+P"),
    {0, 0, 0, 0, 0, 0, nullptr, ""},
};
const KeyRec gSkfaTaster[] = {
    KARV_FAELLES,
    KARV_TAST(0, 1, kVkInsert, "Skyg valgt fag.", "Ctrl+Ins"),
    KARV_TAST(0, 1, kVkDelete, "Ophæv skygget valgt fag.", "Ctrl+Del"),
    {0, 0, 0, 0, 0, 0, nullptr, ""},
};
const KeyRec gAnfoTaster[] = {
    KARV_FAELLES,
    KARV_TAST(1, 1, 'A', "Vælg alle", "Ctrl+Shift+A"),
    KARV_TAST(1, 1, 'C', "Fravælg alle", "Ctrl+Shift+C"),
    KARV_TAST(0, 1, 'M', "Ret minutter", "Ctrl+M"),
    KARV_TAST(0, 1, 'O', "Ret rolle", "Ctrl+O"),
    {0, 0, 0, 0, 0, 0, nullptr, ""},
};
const KeyRec gLokaTaster[] = {
    KARV_FAELLES,
    KARV_TAST(1, 1, 'A', "Vælg alle", "Ctrl+Shift+A"),
    KARV_TAST(1, 1, 'C', "Fravælg alle", "Ctrl+Shift+C"),
    KARV_TAST(0, 1, 'R', "Ret lokalerolle", "Ctrl+R"),
    {0, 0, 0, 0, 0, 0, nullptr, ""},
};
#undef KARV_FAELLES
#undef KARV_TAST

struct ListeValgTilstand {
    bool MasseValg = false;
    // BrikIndListGenveje uses the list number directly as index, so the tables must stand in the
    // order of list numbers 0 to 3.
    ShortCutTab Genveje[4] = {{0, gAktiTaster}, {0, gSkfaTaster}, {0, gAnfoTaster}, {0, gLokaTaster}};
};
ListeValgTilstand gListeValg;
// A reference to the member, so the functions above can use the flag before the struct is defined.
bool& gMasseValg = gListeValg.MasseValg;

}  // namespace

// The tables are shared by all windows, so the entry last chosen in one is also that of the next.
// Lists from number 4 up have no shortcuts and give null.
ShortCutTab* BrikIndListGenveje(BrikIndStruct*, int l) { return l >= 0 && l < 4 ? &gListeValg.Genveje[l] : nullptr; }
