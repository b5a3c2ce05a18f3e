/*
 * Handles the keys of a schedule window in two stages. SkemaKeyCommand comes first: in query mode
 * it tells whether a key applies, in execute mode it does the step, such as moving an axis, and
 * answers 1 to let the key go on or 0 to end it. SkemaKeyDown then finishes the key from the state
 * left by the first stage and reports what to rebuild and redraw. Placing, marking, remembering
 * and deleting are reached through a table of functions, which may be absent. Both stages work on
 * the window's axes and state and on globals such as AktuelAVS and gAktuelUgeKolonne.
 */
#include "timetable/skemakeys.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "kit/arrange.h"
#include "kit/grid.h"
#include "kit/switchfield.h"
#include "kit/wndlist.h"
#include "platform/frontend.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "store/settingvalues.h"
#include "store/events.h"
#include "store/period.h"
#include "store/avs.h"
#include "timetable/husk.h"
#include "timetable/opmaerk.h"
#include "timetable/skemafarve.h"
#include "timetable/skemalaeg.h"
#include "timetable/skemalister.h"
#include "timetable/skemaopsaet.h"
#include "timetable/skemavindue.h"
#include "timetable/sletret.h"
#include "timetable/statusfilter.h"
#include "timetable/tidsmode.h"
#include "kit/groupkey.h"

namespace {

// The placement's, the mark-up's, the remembering's, the pasting's, the deleting's and the
// editing's functions.
SkemaTastServices StandardTaster()
{
    // SimulerTast and OpenElevPaaHold are not set here, which is why the code below tests a
    // function before it calls it.
    SkemaTastServices t{};
    t.Skemalaeg = Skemalaeg;
    t.SkemalaegAabn = SkemalaegAabnEditor;
    t.OpretSkemaBegICelle = OpretSkemaBegICelle;
    t.Opmaerk1 = Opmaerk1;
    t.Opmaerk = Opmaerk;
    t.UdvidBlok = UdvidBlok;
    t.ToggleMarks = ToggleMarks;
    t.ToggleListMarks = ToggleListMarks;
    t.SletBrik = SletBrik;
    t.SletBegivenheder = SletBegivenheder;
    t.RetBegivenheder = RetBegivenheder;
    t.SletMarkerede = SletOpmaerkede;
    t.Husk = Husk;
    t.IndsaetCheck = IndsaetCheck;
    return t;
}

}  // namespace

const SkemaTastServices SkemaTastServices::kStandard = StandardTaster();

namespace {

constexpr unsigned kWmClose = 0x0010;
constexpr unsigned kWmRButtonDown = 0x0204;

const SkemaTastServices& Tast() { return Services<SkemaTastServices>(); }

bool Ctrl(const KeyRec& k) { return k.Ctrl != 0; }
bool Shift(const KeyRec& k) { return k.Shift != 0; }
bool Alt(const KeyRec& k) { return k.Alt != 0; }

// PaneMode 'B' is the event editor's pane; 'N' is the normal view and 'A' the view AutoSkemaMode
// switches to.
bool ErPane(const SkeStruct* s) { return s->PaneMode == 'B'; }
// The event editor that hosts the pane; none for other windows.
UiWnd PaneVaert(const SkeStruct* s) { return ErPane(s) ? s->Ens.hwndHost : nullptr; }

// A command of another part: its answer, or, when it is not there, "passes on" in execute mode
// and "does not apply" in query mode.
template <class R>
int Kommando(R (*f)(SkeStruct*, const KeyRec&, int), SkeStruct* s, const KeyRec& k, int mode)
{
    if (f) return f(s, k, mode);
    return mode == kSkemaTastUdfoer ? 1 : 0;
}

// Returns a reference into the shared table, so a change of the visible range reaches every user
// of that entry, not this window alone. A mode index above 2 uses entry 0.
TidsModeIntervalRec& SkemakeysInterval(const SkeStruct* s) { return TidsModeInterval[s->ModeIndex <= 2 ? s->ModeIndex : 0]; }

// The slot axis after the visible range of the time mode changed.
void NyeSlots(SkeStruct* s)
{
    // The current slot and weekday are pulled into the moved range before the axis is set: with
    // slots 2-9 visible, a current slot of 1 becomes 2. The first bound must not exceed the last,
    // as std::clamp requires.
    TidsModeIntervalRec& m = SkemakeysInterval(s);
    m.AktuelSlot = std::clamp(m.AktuelSlot, m.FoersteSlot, m.SidsteSlot);
    m.AktuelUgedag = std::clamp(m.AktuelUgedag, m.FoersteUgedag, m.SidsteUgedag);
    s->SlotAkse.count = SkemaSynligeUnits(s->TidsMode);
    s->SlotAkse.current = SkemaAktuelUnit(s->TidsMode);
    // Forgets the earlier position, which belonged to the old range.
    s->SlotAkse.previous = 0;
    SkemaMetrics(s);
}

// Runs on Esc, on an arrow without Shift and when a marking is refused, so that an anchor does not
// outlive the marking it was set for.
void RydTraekAnker(SkeStruct* s)
{
    std::fill(std::begin(s->TraekAnker), std::end(s->TraekAnker), 0);
}

// Gives 0 in a window of another table and before the table data is there; callers pass that 0 on
// as "no activity".
uint32_t AktuelAkti(const SkeStruct* s)
{
    if (s->Ens.TabType != 'K' || !s->Ens.pTabData) return 0;
    return s->Ens.pTabData->AktuelRec;
}

// The position of the current object on the window's object axis.
uint32_t ObjektRaekke(const SkeStruct* s) { return s->AlleObjekter ? s->ObjektAkse.current : 1; }

// True only when the function is there and reports a change. Escape relies on this to decide
// whether the key is used up or the next step gets its turn.
bool MarkerFlippet(SkeStruct* s)
{
    const auto f = Tast().ToggleMarks;
    return f && f(s, 1);
}
bool ListeMarkerFlippet(SkeStruct* s)
{
    const auto f = Tast().ToggleListMarks;
    return f && f(s, 1);
}

void TilHovedvindue(int vk, const KeyRec& k)
{
    // SimulerTast carries the modifiers along; the plain message used in its absence carries only
    // the key.
    if (const auto f = Tast().SimulerTast) f(vk, Shift(k), Ctrl(k), Alt(k));
    else SendToTarget(UiTarget::Main, kWmKeyDown, uintptr_t(vk), 0);
}

// UM_KEY_SCROLL to the window itself: the next cell, 40 down the list, 39 across the dots.
void NaesteCelle(KeyRec* k, SkeStruct* s)
{
    // Changes the caller's record: after Ctrl+V or Ctrl+Delete, whoever reads it next no longer
    // sees Ctrl as held.
    k->Ctrl = 0;
    SendUiMessage(s->hwnd, UM_KEY_SCROLL, s->Layout == 'L' ? 40 : 39, 0);
}

// Ctrl+V: the remembered brick placed at the cursor cell, when one is remembered; the brick
// takes the placed object, day and times (and a cut brick's id goes with its first paste).
bool IndsaetHusketBrik(SkeStruct* s)
{
    const auto opret = Tast().OpretSkemaBegICelle;
    const AVS& husk = HuskBrikAVS;
    if (!opret || !s->Ens.StyrX || !s->Ens.StyrY) return false;
    // One kind of member is enough, so a brick with only a room can be pasted; all three lists
    // empty means that nothing is remembered.
    if (husk.aktiTab.empty() && husk.anfoTab.empty() && husk.lokaTab.empty()) return false;
    return opret(0, s->hwnd, &HuskBrikAVS, s, s->Ens.StyrX->current, s->Ens.StyrY->current);
}

// Ctrl+digits collect a group number, Ctrl+A chooses all groups (the title strip's selector).
bool GruppeTast(const KeyRec& k, SkeStruct* s, int mode)
{
    return GroupKeyEntry(k.Key, s->Ens.TypeAhead, sizeof s->Ens.TypeAhead, s->Ens.hwndTitle, s->PaneMode != 'B',
                         mode == kSkemaTastUdfoer ? kGroupKeyExecute : kGroupKeyProbe);
}

// The unmarked candidates of a marking in the visible-event list.
int Kandidater(const SkeStruct* s)
{
    // Entry 0 of the list is not an event, so the positions run from 1 up to and including Antal.
    int n = 0;
    for (uint32_t i = 1; i <= s->lkSkeVisListe.Antal(); ++i) {
        const SkeVisPost& p = s->lkSkeVisListe.poster[i];
        if (p.mark == kListeKandidat) ++n;
    }
    return n;
}

// Esc: the first step that changes something.
void Escape(SkeStruct* s, int* rebuild, int* flag)
{
    // One Esc undoes one layer, in this order: marks, the state 'R' or 'S', the layered view, the
    // status filter. Each step that changes something returns, so the next layer needs another
    // Esc.
    RydTraekAnker(s);
    *flag |= kSkemaTegnAlt;
    if (s->Tilstand == 'R' || s->Tilstand == 'S') {
        // The slot marks go first; the list marks are tried only when there were none. In state
        // 'S' with slot marks, the first Esc therefore removes the marks, and the state returns to
        // 'V' only on an Esc that finds no marks of either kind.
        if (MarkerFlippet(s) || ListeMarkerFlippet(s)) {
            if (ErPane(s)) SendUiMessage(s->Ens.hwndHost, UM_MARKS_CHANGED, 0, reinterpret_cast<intptr_t>(s->hwnd));
            return;
        }
        // A pane keeps its state, which belongs to the editor hosting it.
        if (!ErPane(s)) {
            s->Tilstand = 'V';
            *rebuild = 1;
        }
        return;
    }
    if (MarkerFlippet(s)) {
        if (ErPane(s)) SendUiMessage(s->Ens.hwndHost, UM_MARKS_CHANGED, 0, reinterpret_cast<intptr_t>(s->hwnd));
        return;
    }
    if (s->VisFlereLag) {
        s->VisFlereLag = 0;
        *rebuild = 1;
        return;
    }
    // Reached only when nothing else was left to undo. A filter that was not set ends the key
    // here, and a hosted window stops after the reset without touching the group selection.
    if (ErPane(s) || !ResetStatusFilter()) return;
    if (s->Hosted) return;
    if (gGemtGruppeMaske) s->GruppeMaske = gGemtGruppeMaske;
    BroadcastWndMsg(UM_GROUP_SELECT, uintptr_t(FirstGroupOfMask(s->GruppeMaske)), 0, nullptr);
}

// Ctrl+L: the layered view.
void LagVisning(SkeStruct* s, int* rebuild, int* flag)
{
    // The state returns to 'V' in both directions. The layers open only when some cell has more
    // than one, and the marks are cleared first; with LagMaks at 1 the key just rebuilds the
    // window.
    s->Tilstand = 'V';
    if (s->VisFlereLag) {
        s->VisFlereLag = 0;
    } else if (s->LagMaks > 1) {
        RydSkemaMarker(s);
        s->VisFlereLag = 1;
    }
    *rebuild = 1;
    *flag |= kSkemaTegnAlt;
}

// Ctrl+O: the automatic timetabler's proposals in the dot schedule of all activities.
void AutoSkemaMode(SkeStruct* s, int* rebuild, int* flag)
{
    // Switches between 'N' and 'A'. When no week has proposals, the user is told and the window
    // stays untouched.
    if (s->PaneMode == 'N') {
        const int kolonne = ZoduRodizUge();
        if (kolonne == 0) {
            ShowMessage("Auto Skema mode", "Der er ikke nogen skemabrikker fra zodurodiz at vise!", UiIcon::Info);
            return;
        }
        // The window must show the week that holds the proposals, so the week column and the week
        // table are moved before the mode changes.
        if (kolonne != gAktuelUgeKolonne) {
            gAktuelUgeKolonne = kolonne;
            ByggUgeTab(s->AlleObjekter ? 0 : AktuelAkti(s), s);
        }
        // Only the dot window of all activities can show the proposals itself; any other window
        // leaves it to the main window.
        if (s->VinduesId == IDM_AKTI_PRIK_UGE && s->AlleObjekter) {
            // The caption is saved before the suffix is added, since leaving the mode restores it
            // from GemtCaption.
            std::snprintf(s->GemtCaption, sizeof s->GemtCaption, "%s", s->Ens.Caption);
            const size_t n = std::strlen(s->Ens.Caption);
            // The limit is the room left after the caption and the terminating zero: a
            // 70-character caption in an 80-byte buffer would take 9 more characters.
            std::strncat(s->Ens.Caption, " - [Auto skema mode]", sizeof s->Ens.Caption - n - 1);
            s->PaneMode = 'A';
            std::snprintf(s->Kriterier, sizeof s->Kriterier, "%s", "KSMLREB");
        } else {
            PostToTarget(UiTarget::Main, UM_SHOW_ZODURODIZ, 0, 0);
        }
    } else if (s->PaneMode == 'A') {
        std::snprintf(s->Ens.Caption, sizeof s->Ens.Caption, "%s", s->GemtCaption);
        s->PaneMode = 'N';
    } else {
        return;
    }
    s->Tilstand = 'V';
    *rebuild = 1;
    *flag |= kSkemaTegnAlt;
}

// Ctrl+U: the activities of the current activity's course.
void ForloebVisning(SkeStruct* s, int* flag)
{
    if (s->ForloebVisning) {
        s->ForloebVisning = 0;
        if (s->Ens.hwndTitle) SendUiMessage(s->Ens.hwndTitle, UM_GROUP_NAMES_CHANGED, s->GruppeMaske, 0);
        ByggObjTab(s, ColumnToWeek(gAktuelUgeKolonne));
    } else {
        // When no course table can be built, the function leaves before the title, the mode and
        // the redraw flag are touched.
        if (!ByggForloebObjTab(s)) return;
        if (s->Ens.hwndTitle) SendUiMessage(s->Ens.hwndTitle, UM_GROUP_NAMES_CHANGED, 0, 85);
        s->ForloebVisning = 1;
    }
    *flag |= kSkemaTegnAlt;
    SendToTarget(UiTarget::Main, kWmKeyDown, kVkF3, 0);
}

// Ctrl+E: the students of the current activity, or the students who overlap at the cell.
void ElevListe(SkeStruct* s)
{
    const uint32_t akti = AktuelAkti(s);
    // A day colour hides 33 in CelleKode, so on a closed day this test fails and the ordinary
    // student list opens.
    if (gCheckElevSammenfald && CelleKode(s) == 33) {
        if (s->PaneMode != 'N') return;
        // The overlap list works on the activities of AktuelAVS, so it is emptied and given the
        // current activity alone. This overwrites the event being built, and is therefore done in
        // the normal view only.
        FreeAVS(&AktuelAVS);
        if (akti) AVSAdd('K', akti, &AktuelAVS, 0, -1);
        ElevSammenfaldListe(s, UiWindow(UiTarget::Desktop));
        return;
    }
    if (const auto f = Tast().OpenElevPaaHold) f(akti);
}

}  // namespace

// ---- first stage ----------------------------------------------------------------------------

int NaesteRing(int mode, const KeyRec& k, SkeStruct* s)
{
    // Needs Ctrl, and does not apply in lesson mode while AktuelAVS has activities, nor in a
    // window of a single activity. The query answer comes before any message is sent.
    if (!Ctrl(k)) return 0;
    const bool aktiviteter = !AktuelAVS.aktiTab.empty();
    if (s->TidsMode == 'L' && aktiviteter) return 0;
    if (s->Ens.TabType == 'K' && !s->AlleObjekter) return 0;
    if (mode != kSkemaTastUdfoer) return 1;
    if (s->Ens.hwndTitle) SendUiMessage(s->Ens.hwndTitle, UM_TB_NEXT_RING, 10, 0);
    SendUiMessage(s->hwnd, UM_RING_CLOSED, 0, 0);
    return 1;
}

int DageTast(int mode, const KeyRec& k, SkeStruct* s)
{
    if (!Ctrl(k)) return 0;
    TidsModeIntervalRec& m = SkemakeysInterval(s);
    const int skridt = k.Key == int(kVkEnd) ? 1 : -1;
    // Moves the visible weekdays by one and keeps their number: End takes 1-5 to 2-6 and then 3-7,
    // where it no longer applies; Home goes back until the first day is 1.
    if (skridt > 0 ? m.SidsteUgedag >= 7 : m.FoersteUgedag <= 1) return 0;
    if (mode != kSkemaTastUdfoer) return 1;
    m.FoersteUgedag = uint8_t(m.FoersteUgedag + skridt);
    m.SidsteUgedag = uint8_t(m.SidsteUgedag + skridt);
    NyeSlots(s);
    return 1;
}

int SideTast(int mode, const KeyRec& k, SkeStruct* s)
{
    const bool probe = mode != kSkemaTastUdfoer;
    // Without Ctrl the page axis moves to another object or week. With Ctrl the visible slots of
    // the day move instead, which day mode does not have.
    if (!Ctrl(k)) {
        GridScroll* z = s->Ens.StyrSide;
        return z && GridKeyNavigate(unsigned(k.Key), z, 0, Alt(k) ? -1 : 0, false, probe) ? 1 : 0;
    }
    if (s->TidsMode == 'D') return 0;
    TidsModeIntervalRec& m = SkemakeysInterval(s);
    const int dagsSlots = AntalSlots(1, s->TidsMode);
    const bool tid = s->TidsMode == 'T';
    if (k.Key == int(kVkPageDown)) {
        if (m.SidsteSlot >= dagsSlots) return 0;
        if (probe) return 1;
        int skridt = 1;
        // Time mode moves three slots at a time, less at the end of the day: with 288 slots and
        // 286 as the last visible one, 289 would be too far, so the step is 2. Both ends move
        // equally and the range keeps its length.
        if (tid) skridt = m.SidsteSlot + 3 < dagsSlots ? 3 : dagsSlots - m.SidsteSlot;
        m.FoersteSlot += skridt;
        m.SidsteSlot += skridt;
    } else {
        if (m.FoersteSlot <= 1) return 0;
        if (probe) return 1;
        int skridt = 1;
        // The same limit at the start of the day: from first slot 3 the step is 2, which lands on
        // slot 1.
        if (tid) skridt = m.FoersteSlot > 3 ? 3 : m.FoersteSlot - 1;
        m.FoersteSlot -= skridt;
        m.SidsteSlot -= skridt;
    }
    NyeSlots(s);
    return 1;
}

int PilTast(int mode, const KeyRec& k, SkeStruct* s)
{
    // The marking starts before the cursor moves, so it begins at the cell being left;
    // SkemaKeyDown extends the block after the move. A refused marking also stops the cursor.
    if (Shift(k)) {
        const auto start = Tast().Opmaerk;
        if (start && !start(s, PaneVaert(s), mode)) {
            RydTraekAnker(s);
            return 0;
        }
    } else {
        RydTraekAnker(s);
    }
    const bool vandret = k.Key == int(kVkLeft) || k.Key == int(kVkRight);
    GridScroll* akse = vandret ? s->Ens.StyrX : s->Ens.StyrY;
    if (!akse) return 0;
    // Bit 30 of a key message's parameter is set when the key was down already, that is, on
    // auto-repeat. It counts only for sideways moves in time mode.
    const bool gentaget = vandret && s->TidsMode == 'T' && (uint32_t(k.Param) & (1u << 30)) != 0;
    return GridKeyNavigate(unsigned(k.Key), akse, Ctrl(k) ? -1 : 0, Alt(k) ? -1 : 0, gentaget,
                           mode != kSkemaTastUdfoer)
               ? 1
               : 0;
}

char SkemaKeyCommand(int mode, const KeyRec& k, SkeStruct* s)
{
    // Must run before SkemaKeyDown, which looks at the positions and marks this stage has changed.
    // In execute mode an answer of 0 means that the key was dealt with here or does not apply.
    const SkemaTastServices& t = Tast();
    const bool udfoer = mode == kSkemaTastUdfoer;
    int svar = 1;
    switch (k.Key) {
    case kVkReturn:
    case 'D':
    case 'F':
    case 'M':
    case 'P':
    case 'T':
    case 'X': svar = ErPane(s) ? 0 : Kommando(t.Skemalaeg, s, k, mode); break;   // the pane's editor takes them
    case 'Y':
        // Shift+Y alone goes to the placement; Y with Ctrl, with or without Shift, goes to the
        // editing.
        if (ErPane(s)) svar = 0;
        else if (Shift(k) && !Ctrl(k)) svar = Kommando(t.Skemalaeg, s, k, mode);
        else svar = Kommando(t.RetBegivenheder, s, k, mode);
        break;
    case 'R': svar = Kommando(t.RetBegivenheder, s, k, mode); break;
    case 'S': svar = Kommando(t.SletBegivenheder, s, k, mode); break;
    case kVkDelete: svar = Kommando(t.SletBrik, s, k, mode); break;
    case kVkInsert:
    case 'V': svar = Kommando(t.IndsaetCheck, s, k, mode); break;
    case kVkAdd:
    case kVkOemPlus: svar = Kommando(t.Husk, s, k, mode); break;
    // Unlike the commands that go through Kommando, Space does not pass on when its function is
    // absent.
    case kVkSpace: svar = t.Opmaerk1 && t.Opmaerk1(s, mode) ? 1 : 0; break;
    case int(kVkLeft):
    case int(kVkUp):
    case int(kVkRight):
    case int(kVkDown): svar = PilTast(mode, k, s); break;
    case int(kVkPageUp):
    case int(kVkPageDown): svar = SideTast(mode, k, s); break;
    case int(kVkEnd):
    case int(kVkHome): svar = DageTast(mode, k, s); break;
    case 'I': svar = NaesteRing(mode, k, s); break;
    case 'L': svar = Ctrl(k) && s->Tilstand == 'V' ? 1 : 0; break;
    // The editor's pane is neither a normal nor an automatic timetabler's view: it does not
    // take Ctrl+O, so its marks and its state stay as they are.
    case 'O': svar = Ctrl(k) && ErPane(s) ? 0 : 1; break;
    // Applies only when the course of the current row has more than one activity.
    case 'U': svar = Ctrl(k) && s->Ens.TabType == 'K' && AntalSammeForloeb(s, ObjektRaekke(s)) > 1 ? 1 : 0; break;
    case 'A':
        svar = Ctrl(k) && GruppeTast(k, s, mode) ? 1 : 0;
        break;
    case 'H': svar = ForwardSwtSelect(s->hwnd, 0, 0, Ctrl(k), mode); break;
    case kVkF4:
        if (!Ctrl(k)) {
            svar = 1;   // plain F4 goes on to the main window
            break;
        }
        // A hosted pane is closed by its host. A window of its own gets a posted message, so it
        // closes after this key has been handled and not while s is still in use. The answer of 0
        // keeps the second stage from running on a closing window.
        if (udfoer) {
            if (s->Hosted) SendUiMessage(s->Ens.hwndHost, UM_CLOSE_WND, 0, reinterpret_cast<intptr_t>(s->hwnd));
            else PostUiMessage(s->hwnd, kWmClose, 0, 0);
        }
        svar = 0;
        if (!udfoer) svar = 1;
        break;
    case kVkApps:
        if (udfoer) SendUiMessage(s->hwnd, kWmRButtonDown, 0, 0);
        svar = udfoer ? 0 : 1;
        break;
    default:
        if (k.Key >= '0' && k.Key <= '9') {
            if (Shift(k)) svar = SwtSelectByDigit(k.Key, s->hwnd, s->Brik.antal > 1, s->Brik.antal, mode);
            else svar = Ctrl(k) && GruppeTast(k, s, mode) ? 1 : 0;
            // Ends the digit in this stage, so SkemaKeyDown does not clear TypeAhead and Ctrl+1
            // followed by Ctrl+2 can build up 12.
            if (udfoer) svar = 0;   // taken here
        }
        break;
    }
    return char(svar ? 1 : 0);
}

// ---- second stage ---------------------------------------------------------------------------

void SkemaKeyDown(KeyRec* k, SkeStruct* s, int* rebuild, int* flag)
{
    // rebuild and flag are only ever set here, never cleared, so the caller must give them their
    // starting values.
    const SkemaTastServices& t = Tast();
    Ens& e = s->Ens;
    // A key that gets this far ends a group number being typed.
    std::memset(e.TypeAhead, 0, sizeof e.TypeAhead);
    switch (k->Key) {
    case kVkEscape: Escape(s, rebuild, flag); break;
    case kVkSpace:
        if (s->TidsMode == 'T' || ((s->Tilstand == 'S' || s->Tilstand == 'R') && AktuelAVS.Lektion == 0))
            *flag |= kSkemaTegnMarker;
        else *flag |= kSkemaTegnRaekker;
        if (ErPane(s)) SendUiMessage(e.hwndHost, UM_MARKS_CHANGED, 0, reinterpret_cast<intptr_t>(s->hwnd));
        break;
    case int(kVkLeft):
    case int(kVkRight):
    case int(kVkUp):
    case int(kVkDown): {
        const bool vandret = k->Key == int(kVkLeft) || k->Key == int(kVkRight);
        GridScroll* akse = vandret ? e.StyrX : e.StyrY;
        // At the edge of an axis the cursor stays put, and nothing needs redrawing.
        if (!akse || akse->current == akse->previous) break;
        *flag |= vandret ? kSkemaTegnKolonner : kSkemaTegnRaekker;
        if (Shift(*k)) {
            if (t.UdvidBlok) t.UdvidBlok(s);
            if (s->Tilstand == 'S' || (s->Tilstand == 'R' && AktuelAVS.Lektion == 0)) *flag |= kSkemaTegnMarker;
        }
        // In a normal window of one object the current week follows the cursor along the week
        // axis. The index is held to the axis count, and a week entry of 0 changes nothing.
        if (!s->AlleObjekter && s->PaneMode == 'N' && akse == &s->UgeAkse && e.UgeTab) {
            const int kolonne = int(e.UgeTab[std::min(akse->current, s->UgeAkse.count)]);
            if (kolonne && kolonne != gAktuelUgeKolonne) {
                gAktuelUgeKolonne = kolonne;
                // A sideways move only changes the current week; an up or down move also rebuilds
                // the window, with the lists freed first when the object axis is empty.
                if (!vandret) {
                    if (s->ObjektAkse.count == 0) FrigivSkemaLister(s);
                    *rebuild = 1;
                }
            }
        }
        break;
    }
    case int(kVkPageUp):
    case int(kVkPageDown):
        // Layers, marks and state belong to the page being left, so they are dropped when the page
        // axis has moved. The rebuild below is asked for in either case, as Ctrl with these keys
        // moves the slots instead.
        if (e.StyrSide && e.StyrSide->current != e.StyrSide->previous) {
            s->VisFlereLag = 0;
            RydSkemaMarker(s);
            s->Tilstand = 'V';
        }
        *rebuild = 1;
        *flag |= kSkemaTegnAlt;
        break;
    case int(kVkEnd):
    case int(kVkHome):
    case 'R':
    case 'S':
        *rebuild = 1;
        *flag |= kSkemaTegnAlt;
        break;
    case 'L':
        if (Ctrl(*k)) LagVisning(s, rebuild, flag);
        break;
    case 'Z':
        if (!Ctrl(*k)) break;
        // The switch is global, so all windows are told to repaint, not this one alone.
        gVisBytFlyt = gVisBytFlyt ? 0 : 1;
        BroadcastWndMsg(UM_REPAINT_STATE, 0, 0, nullptr);
        break;
    case 'O':
        if (Ctrl(*k)) AutoSkemaMode(s, rebuild, flag);
        break;
    case 'U':
        if (Ctrl(*k) && s->PaneMode == 'N' && s->Layout == 'V' && s->AlleObjekter) ForloebVisning(s, flag);
        break;
    case 'E':
        if (Ctrl(*k) && e.TabType == 'K') ElevListe(s);
        break;
    case 'V':
    case kVkInsert:
        if (k->Key == 'V' && !Ctrl(*k)) break;
        // Ctrl or Alt with Insert pastes a remembered day or week, which can reach beyond the
        // current cell; the cursor therefore stays where it is.
        if (k->Key == kVkInsert && (Ctrl(*k) || Alt(*k))) {
            if (const auto f = Services<SkemaServices>().IndsaetHuskede) f(s, *k);
            BroadcastWndMsg(UM_DATA_REBUILD, 0, 0, nullptr);
            SendToTarget(UiTarget::Main, UM_DATA_CHANGED);
            break;
        }
        // The cursor moves on whether or not a brick was placed; the other windows are told to
        // rebuild only when one was.
        if (IndsaetHusketBrik(s)) BroadcastWndMsg(UM_DATA_REBUILD, 0, 0, s->hwnd);
        NaesteCelle(k, s);
        break;
    case kVkAdd:
    case kVkOemPlus:
        *rebuild = 1;
        *flag |= kSkemaTegnAlt;
        break;
    case kVkDelete:
        // With exactly one candidate left in the list, the key turns into an Esc and neither the
        // rebuild nor the step to the next cell happens. None, or two and more, go on below.
        if (Kandidater(s) == 1) {
            SendUiMessage(s->hwnd, kWmKeyDown, kVkEscape, 0);
            break;
        }
        BroadcastWndMsg(UM_DATA_REBUILD, 0, 0, s->hwnd);
        SendToTarget(UiTarget::Main, UM_DATA_CHANGED);
        if (s->StatBar.Antal > 0) *flag |= kSkemaTegnKolonner;
        NaesteCelle(k, s);
        break;
    case kVkReturn:
    case 'D':
    case 'F':
    case 'M':
    case 'P':
    case 'T':
    case 'X':
    case 'Y':
        // Enter works without modifiers; the letters need Ctrl or Shift. In state 'S' these keys
        // carry out the deletion of what is marked, otherwise they open the placement editor.
        if (k->Key != kVkReturn && !Ctrl(*k) && !Shift(*k)) break;
        if (s->Tilstand == 'S') {
            if (t.SletMarkerede) t.SletMarkerede(s);
        } else if (t.SkemalaegAabn) {
            t.SkemalaegAabn(s, *k);
        }
        break;
    case kVkF2:
    case kVkF4: TilHovedvindue(k->Key, *k); break;
    default: break;
    }
}

// ---- the automatic timetabler's week, the cell code ---------------------------------------------

int ZoduRodizUge()
{
    // The remembered week is used when it maps to a column of the period; otherwise the columns
    // are searched from the first, and the first one with a proposal wins. 0 means that there is
    // none.
    if (gZoduRodizUge) {
        const int k = WeekToColumn(gZoduRodizUge);
        if (k >= 1 && k <= gAntalUger) return k;
    }
    for (int k = 1; k <= gAntalUger; ++k) {
        const TabData* uge = SkemabegUgeTabForKolonne(k);
        if (!uge || !uge->pbTab) continue;
        for (uint32_t n = 1; n < uge->wRecCnt; ++n) {
            const uint8_t* p = GetRec(uge, n, &gSkeTabDef);
            if (!p) continue;
            SkeRec r;
            // Copied out of the byte table, since a record there need not be aligned for a SkeRec.
            std::memcpy(&r, p, sizeof r);
            // A proposal is not in use yet (0x40 clear): any row with the bits that is not deleted.
            if ((r.Status & 0x180) && !(r.Status & kSyncSlettet)) return k;
        }
    }
    return 0;
}

int CelleKode(SkeStruct* s)
{
    const Ens& e = s->Ens;
    if (!e.StyrX || !e.StyrY) return 0;
    const uint32_t unit = s->SlotAkse.current;
    // The slot axis may lie either way; the other axis gives the row of the colour tables.
    const uint32_t raekke = e.StyrX == &s->SlotAkse ? e.StyrY->current : e.StyrX->current;
    const int dag = UnitToDay(s->TidsMode, unit);
    int kode = 0;
    if (s->TidsMode != 'D' && !s->FarveTimeTab.bytes.empty())
        kode = FarveSlot(s->FarveTimeTab, raekke, dag, UnitToSlot(s->TidsMode, unit, 0));
    const int dagKode = s->FarveDagTab.bytes.empty() ? 0 : FarveDag(s->FarveDagTab, raekke, dag);
    // A day colour overrides the slot's: slot 12 on a day with 6 gives 6. The mark of the event
    // shown at the cell counts only when both colours are 0.
    if (dagKode > 0) kode = dagKode;
    if (kode == 0) {
        const uint32_t post = FindCelleBegivenhed(s, e.StyrX->current, e.StyrY->current, nullptr);
        if (post && post <= s->lkSkeVisListe.Antal()) kode = s->lkSkeVisListe.poster[post].mark;
    }
    return kode;
}
