/*
 * Drives the window in which a timetable event is built or corrected. The event itself lives in
 * the shared AktuelAVS, while BrikIndStruct holds the window's steps, lists, marks and times.
 * BrikIndOpsaet must come first, because BrikIndStartTrin chooses the first step from the lists
 * and flags it prepares; FrigivBrikInd ends the session. In between, tabs, clicks and buttons
 * change step through BrikIndGoToStep, which leaves the old step, shows the new one and then
 * renews the flags, title and time button. Lists and editors are reached through service tables,
 * whose entries are tested before they are called.
 */
#include "timetable/brikind.h"
#include "store/calcfields_rows.h"
#include "store/tablehandles.h"
#include "timetable/storeevent.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "store/importline.h"
#include "kit/grid.h"
#include "kit/services.h"
#include "kit/switchfield.h"
#include "kit/wndlist.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "store/settingvalues.h"
#include "store/staffperiods.h"
#include "store/absence.h"
#include "store/calcfields.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/dictionary.h"
#include "store/eventrows.h"
#include "store/globals.h"
#include "store/hours.h"
#include "store/period.h"
#include "store/predicates.h"
#include "store/recfields.h"
#include "store/tally/plantal.h"
#include "store/avs.h"
#include "timetable/brikredig.h"
#include "timetable/listevalg.h"
#include "timetable/markgrid.h"
#include "store/rolleforslag.h"
#include "timetable/skema.h"

// The values are positional, so their order must follow the struct. An entry may be null because
// its callers test it: without StoreEvent, for instance, Gem only beeps and the window stays open.
const BrikIndServices BrikIndServices::kStandard = {nullptr,          nullptr,    EditStaffMinutes, EditRole,
                                                    EditActivityPriority, EditRemark, nullptr, nullptr,
                                                    nullptr,          nullptr};

namespace {

using calc::fAktiType;

// The window system's message that sets a window's text (lparam the text).
constexpr unsigned kWmSetText = 12;

// These range tests depend on the order of the step constants. A list step's number is also its
// list number, and the three marking steps follow each other as lessons, days and times, so a step
// can be worked out by adding a mode index.
bool ErMarkering(int trin) { return trin >= kTrinLektioner && trin <= kTrinTider; }
bool ErListe(int trin) { return trin >= kTrinAkti && trin <= kTrinSpeske; }
bool ErKnap(int trin) { return trin >= kTrinOk && trin <= kTrinCheck; }
// These three values of regArt are treated alike: such an event may change time mode while nothing
// is marked, and it gets the proposed roles when the mode changes.
bool OrdinaerArt(char art) { return art == 'S' || art == ' ' || art == 0; }
bool HarBogstav(const std::string& s, char c) { return s.find(c) != std::string::npos; }

const BrikIndServices& Dele() { return Services<BrikIndServices>(); }
const DifValgServices& Lister() { return Services<DifValgServices>(); }

// The activity's type is "HOLD" or "IVAK".
bool AktiTypeHoldIvak(uint32_t akti)
{
    const uint8_t* a = RecFra1(kAkti, akti);
    if (!a) return false;
    const std::string_view t = GetText(a, fAktiType);
    return t == "HOLD" || t == "IVAK";
}

// The child that shows the focus of a step.
UiWnd TrinVindue(const BrikIndStruct* b, int trin)
{
    if (ErListe(trin)) return b->kontrol[kKtlListe1];
    if (ErMarkering(trin)) return b->kontrol[kKtlSkema];
    switch (trin) {
    case kTrinOk: return b->kontrol[kKtlOk];
    case kTrinAnvend: return b->kontrol[kKtlAnvend];
    case kTrinAnnuller: return b->kontrol[kKtlAnnuller];
    case kTrinTid: return b->kontrol[kKtlTid];
    case kTrinCheck: return b->kontrol[kKtlCheck];
    default: return b->kontrol[kKtlBem];
    }
}

UiWnd Pane(const BrikIndStruct* b) { return b->kontrol[kKtlSkema]; }

void Repaint(UiWnd w) { SendUiMessage(w, UM_REFRESH); }

// Tells the pane which object to show: the current row's object of the list in focus, or in a
// correction the calling window's table letter and current object.
void FortaelPane(BrikIndStruct* b)
{
    if (BrikIndKorrektion()) {
        const auto obj = SendUiMessage(b->hwndKalder, UM_GET_CUR_OBJECT);
        SendUiMessage(Pane(b), UM_SET_OBJECT, uintptr_t(uint8_t(b->tabelBogstav)), obj);
        return;
    }
    // Without a current row the object is 0, and the pane is still told so that it does not keep
    // the previous one.
    const uint32_t obj = BrikIndAktuelObjekt(b);
    SendUiMessage(Pane(b), UM_SET_OBJECT, uintptr_t(uint8_t(BrikIndListKind(b))), intptr_t(obj));
    // The planned hours per week of the activity and subject the row stands for.
    const AVS& a = AktuelAVS;
    // Both the activity and the subject are needed for the sum. From the subject list that works
    // only with exactly one activity, as several would leave it open which one to pair with the
    // row.
    if (obj && b->fokusListe == FOCUS_AKTI && a.skfaNr) SumPlanTalUge(obj, a.skfaNr);
    else if (obj && b->fokusListe == FOCUS_SKFA && a.aktiAntal() == 1) SumPlanTalUge(a.aktiTab[0], obj);
}

// The next step of the Enter order; an unset next counts as "&Ok".
int Naeste(const BrikIndStruct* b, int trin)
{
    const int n = b->naeste[trin];
    return n < 0 || n >= kAntalTrin ? kTrinOk : n;
}

// A step the walks of the Enter order stop at: enabled and without content, or in a correction
// with content but not visited.
bool Aaben(const BrikIndStruct* b, int trin)
{
    return b->aktiv[trin] && (!b->harIndhold[trin] || (BrikIndKorrektion() && !b->besoegt[trin]));
}

// The first list of the Enter order that the test accepts; -1 when none.
template <class Test>
int FoersteListeIOrden(const BrikIndStruct* b, Test test)
{
    int trin = b->foersteTrin;
    // The order is read from a file and may run in a ring, so the walk is cut off after twice the
    // number of steps.
    for (int i = 0; i < 2 * kAntalTrin && trin >= 0; ++i) {
        if (ErListe(trin) && test(trin)) return trin;
        trin = Naeste(b, trin);
    }
    // Lists that the Enter order never reaches are tried here in their numeric order.
    for (int l = 0; l < kAntalDifValg; ++l)
        if (test(l)) return l;
    return -1;
}

// Nothing is hidden by the call itself: the list window is repainted after b->trin has moved to
// another step.
void SkjulListe(BrikIndStruct* b) { Repaint(b->kontrol[kKtlListe1]); }

// The list in focus becomes l: its switch buttons, a list not filled yet is filled, repaint.
void SkiftFokusListe(BrikIndStruct* b, int l)
{
    if (l == b->fokusListe) return;
    if (b->ui && b->ui->VisSwitchKnapper) b->ui->VisSwitchKnapper(b, b->fokusListe, false);
    b->fokusListe = l;
    // The list in focus is held twice, here and in obj; every change must set both.
    b->obj.fokusListe = l;
    BuildDifValg(b, b->obj.difValg[l].bygget);
    if (b->ui && b->ui->VisSwitchKnapper) b->ui->VisSwitchKnapper(b, l, true);
    Repaint(b->kontrol[kKtlListe1]);
}

// The current row of the list in focus is made visible.
void VisAktuelRaekke(BrikIndStruct* b)
{
    BrikIndListe& l = b->liste[b->fokusListe];
    // Rows count from 1, and 0 means that no row is current.
    if (l.aktuel < 1) return;
    const int synlige = std::max(l.synlige, 1);
    if (l.aktuel < l.foerste) l.foerste = l.aktuel;
    // Scrolls just far enough to make the row the last visible one: with 10 visible rows from row
    // 1, current row 15 gives first row 6, so rows 6 to 15 show.
    if (l.aktuel >= l.foerste + synlige) l.foerste = l.aktuel - synlige + 1;
    Repaint(b->kontrol[kKtlListe1]);
}

// The time button: hidden when the mode has just become lesson mode, shown in a correction
// with 'T' while it stays so, shown with its text in the other modes.
void OpdaterTidKnap(BrikIndStruct* b, char forrigeMode)
{
    if (b->tidsMode == 'L') {
        // forrigeMode is the mode before the step change. Coming from day or time mode the button
        // is hidden even in a correction with 'T'; a later step change within lesson mode shows it
        // again.
        if (forrigeMode != 'L') b->tidKnapVist = false;
        else if (BrikIndKorrektion() && HarBogstav(b->Kriterier, 'T')) b->tidKnapVist = true;
    } else {
        b->tidKnapVist = true;
        SendUiMessage(b->kontrol[kKtlTid], UM_NYB_SETTEXT, 0, reinterpret_cast<intptr_t>(TidKnapTekst(b)));
        SendUiMessage(b->kontrol[kKtlTid], UM_NYB_SETTIP, 0, reinterpret_cast<intptr_t>(TidKnapTip(b)));
    }
    if (b->ui && b->ui->PlacerTidKnap) b->ui->PlacerTidKnap(b);
}

// Rounds to whole hundredths, so 7.4 becomes 740; BrikIndStartTid divides by 100 again to get a
// value with two decimals.
uint32_t LektionerPrDagTid(float lekt) { return uint32_t(lekt * 100.0f + 0.5f); }

}  // namespace

// --- Lists ----------------------------------------------------------------------------------------

char DifValgBogstav(int l)
{
    static const char kBogstaver[kAntalDifValg] = {'K', 'U', 'M', 'L', 'R', '/'};
    return l >= 0 && l < kAntalDifValg ? kBogstaver[l] : 0;
}

// The list of helper activities has '/' as its own letter, but its rows are activities, so others
// are told 'K'.
char BrikIndListKind(const BrikIndStruct* b)
{
    return b->fokusListe == FOCUS_SPESKE ? 'K' : DifValgBogstav(b->fokusListe);
}

// The result is 0 when there is no current row or no list service, which callers take as no
// object.
uint32_t BrikIndAktuelObjekt(const BrikIndStruct* b)
{
    const BrikIndListe& l = b->liste[b->fokusListe];
    if (!Lister().RaekkeObjekt || l.aktuel < 1) return 0;
    return Lister().RaekkeObjekt(b, b->fokusListe, l.aktuel);
}

ShortCutTab* BrikIndGenveje(BrikIndStruct* b)
{
    // Only the lists up to FOCUS_LOKA have shortcuts; the others answer null.
    if (b->fokusListe > FOCUS_LOKA || !Lister().Genveje) return nullptr;
    return Lister().Genveje(b, b->fokusListe);
}

// --- Set-up and end -------------------------------------------------------------------------------

bool BrikIndKorrektion() { return AktuelAVS.retArt == 'R'; }

// Any letter other than 'D' and 'T' counts as lesson mode.
int TidsModeTilIndex(char mode) { return mode == 'D' ? 1 : mode == 'T' ? 2 : 0; }
char IndexTilTidsMode(int index) { return index == 1 ? 'D' : index == 2 ? 'T' : 'L'; }
int ModeTrinFor(char mode) { return kTrinLektioner + TidsModeTilIndex(mode); }

// Sets the start, end and standard lessons the window opens with. A correction and the lesson and
// time modes take them from the event. Day mode starts from the general day and, with a norm
// system and a staff member, replaces it by that person's daily norm, possibly shortened by a time
// entry on the same date. Only the first staff member counts.
void BrikIndStartTid(BrikIndStruct* b)
{
    const AVS& a = AktuelAVS;
    if (BrikIndKorrektion()) {
        b->Starttid = a.Starttid;
        b->Sluttid = a.Sluttid;
        b->StdLekt = a.Antal_std_lektioner;
    } else if (b->tidsMode == 'D') {
        b->Starttid = uint32_t(std::max(gStartTid, 0));
        b->Sluttid = uint32_t(std::max(gSlutTid, 0));
        b->StdLekt = float(LektionerPrDagTid(gLektionerPrDag)) / 100.0f;
        if (gNormsystem != 0 && a.anfoAntal() > 0) {
            const uint32_t anfo = a.anfoTab[0];
            const uint32_t dato = WeekDayToDate(ColumnToWeek(gAktuelUgeKolonne), TidsModeInterval[1].AktuelUgedag);
            // The norm is in thousandths of an hour: 7400 becomes 7.4 hours.
            float timer = float(DailyNorm(anfo, dato)) / 1000.0f;
            b->Sluttid = HHMMAddHours(b->Starttid, &timer);
            b->StdLekt = timer;
            // Room for seven entries per week and one week more: 4 weeks give 35. The count is at
            // least one week, so the vector is never empty.
            std::vector<TidspostSvar> poster(size_t(std::max(gAntalUger, 1)) * 7 + 7);
            if (AnfoTidspostCheck(poster.data(), int(poster.size()), gFraDato, gTilDato, anfo)) {
                for (const TidspostSvar& p : poster)
                    if (p.Art != 0) b->tidsposter.push_back({uint32_t(p.Art), p.Tid, uint32_t(p.Minutter), p.Dato});
                // Only the first '+' entry on the date decides. If it leaves hours over, the day
                // starts at the entry's time and lasts for the remainder; if not, the day found
                // from the norm stands.
                for (const TidspostSvar& p : poster) {
                    if (p.Art != '+' || p.Dato != dato) continue;
                    float rest = HoursLessMinutes(float(p.Minutter), timer);
                    if (rest > 0.0f) {
                        b->Starttid = p.Tid;
                        b->Sluttid = HHMMAddHours(b->Starttid, &rest);
                        b->StdLekt = rest;
                    }
                    break;
                }
            }
        }
    } else {
        b->Starttid = a.Starttid;
        b->Sluttid = a.Sluttid;
        b->StdLekt = a.Antal_std_lektioner;
    }
    // BeregnTidLinje goes back to these saved values on each call until the user has changed the
    // times.
    b->gemtStarttid = b->Starttid;
    b->gemtSluttid = b->Sluttid;
    b->gemtStdLekt = b->StdLekt;
}

// Builds the window's working state from AktuelAVS. The order matters: the object tables must
// exist before roles are put into them, and the event's own staff, rooms and roles must be in
// place before the lists, the proposals and the staff counts are worked out.
void BrikIndOpsaet(BrikIndStruct* b)
{
    gDelRegistrering = false;
    InitBrikIndObjekter(&b->obj);
    b->obj.fokusListe = b->fokusListe;
    // The role operations tell the pane, the panels and the step machine.
    b->obj.vindue.pane = b->kontrol[kKtlSkema];
    b->obj.vindue.indhold = b->kontrol[kKtlIndhold];
    b->obj.vindue.oprindeligt = b->kontrol[kKtlOprindeligt];
    b->obj.vindue.ctx = b;
    // The computed columns of the lists read the event being built.
    gCalcFieldEditor.AktuelAVS = &AktuelAVS;
    // The role operations know only a plain context pointer, so this function gets the window's
    // struct back from it and renews everything that depends on the event.
    b->obj.vindue.opdaterTrin = [](void* ctx) {
        auto* self = static_cast<BrikIndStruct*>(ctx);
        MarkerOptagne(self);
        BeregnTrinFlag(self);
        SetBrikIndTitle(self);
        SendUiMessage(self->hwnd, UM_LISTS_REPAINT);
    };
    // One value per employment, indexed by employment number like anfoRolle, which must therefore
    // have its size by now.
    b->anfoVaerdi.assign(b->obj.anfoRolle.size(), 0);
    b->aktuelUge = ColumnToWeek(gAktuelUgeKolonne);
    const AVS& a = AktuelAVS;
    BrikIndObjekter& o = b->obj;

    // The staff and rooms of the event keep their roles and minutes as proposals; whether
    // those roles count as proposed decides which are set by hand.
    BrikIndListsFromAVS(b, a);
    BrikIndRolesFromEvent(b);

    // With the sickness flag and one staff member, that member is on sick leave.
    if (b->Sygdom && a.anfoAntal() == 1) {
        const uint32_t syg = gRolleForslag[kForslagSyg];
        // The role table is guarded by its size, while the event itself gets the role in any case.
        if (a.anfoTab[0] < o.anfoRolle.size()) o.anfoRolle[a.anfoTab[0]] = syg;
        AVSSetRolle('M', a.anfoTab[0], &AktuelAVS, syg);
    }

    // The lists with their chosen marks, the proposals of every other employment and room, and
    // the staff counts of the activities.
    for (int l = 0; l < kAntalDifValg; ++l) {
        b->liste[l] = DifValg{};
        if (Lister().Byg) Lister().Byg(b, l);
    }
    // A list is filled again when it is first shown, from the event as it is then (the subjects
    // of the activities chosen meanwhile, the proposals they give); BrikIndStartTrin keeps the
    // list in focus as it is.
    for (DifValgMaerker& d : o.difValg) d.bygget = 0;
    MarkerOptagne(b);
    BrikIndProposals(b);
    BrikIndStaffCounts(b);
}

// Brings the window to its first step. ReadReturnIni must run before VaelgFoersteTrin, which
// follows the order it loads, and the mode must be set before the flags, which differ between
// lesson, day and time mode.
void BrikIndStartTrin(BrikIndStruct* b)
{
    ReadReturnIni(b);
    b->modeTrin = ModeTrinFor(b->tidsMode);
    b->modeIndex = TidsModeTilIndex(b->tidsMode);
    AktuelAVS.tidsMode = b->tidsMode;
    AktuelAVS.modeIndex = uint8_t(b->modeIndex);
    std::fill(std::begin(b->besoegt), std::end(b->besoegt), uint8_t(0));
    BeregnTrinFlag(b);
    VaelgFoersteTrin(b);
    b->obj.fokusListe = b->fokusListe;
    b->obj.difValg[b->fokusListe].bygget = 1;
    SendTidsMode(b, b->tidsMode);
    // The flags are worked out a second time because the first run selected the tab of the old
    // list, before VaelgFoersteTrin had chosen the one in focus.
    BeregnTrinFlag(b);
    SetBrikIndTitle(b);
    b->tidKnapVist = b->tidsMode == 'D' || HarBogstav(b->Kriterier, 'T');
    if (ErMarkering(b->trin)) {
        FortaelPane(b);
        SendUiMessage(Pane(b), UM_ACTIVATE, 0);
    } else if (ErKnap(b->trin)) {
        SendUiMessage(TrinVindue(b, b->trin), UM_NYB_SETFOCUS);
    } else {
        FortaelPane(b);
    }
}

// Puts the remembered times back into the first row of the event. The row is read again so that
// only the three time fields change, and a row no longer in use (Status 0) is left alone. The
// cancel button and FrigivBrikInd may both call it; a second run writes the same values.
void GenskabHuskBrikTider()
{
    const AVS& h = HuskBrikAVS;
    if (h.forsteRec <= 0) return;
    TabData* uge = SkemabegUgeTabFor(h.aarIndeks, h.uge);
    SkeRec r{};
    if (!uge || !LaesSkeRow(uge, uint32_t(h.forsteRec), &r) || r.Status == 0) return;
    r.Starttid = h.Starttid;
    r.Sluttid = h.Sluttid;
    r.Antal_std_lektioner = h.Antal_std_lektioner;
    SkrivSkeRow(uge, uint32_t(h.forsteRec), r);
}

// The stored times are restored before the calling window is told to rebuild, so that it reads the
// old times and not the changed ones.
void FrigivBrikInd(BrikIndStruct* b)
{
    if (b->TidRettet) GenskabHuskBrikTider();
    // The check button switches a global setting, so the value from before the window is put back.
    gCheckElevSammenfald = b->gemtCheckElev;
    FreeAVS(&AktuelAVS);
    // The computed columns must not go on reading the event once it has been emptied.
    gCalcFieldEditor.AktuelAVS = nullptr;
    for (BrikIndListe& l : b->liste) l = BrikIndListe{};
    SendToTarget(UiTarget::Main, UM_POPUP_CLOSE);
    if (b->hwndKalder) SendUiMessage(b->hwndKalder, UM_DATA_REBUILD);
    b->obj = BrikIndObjekter{};
    b->anfoVaerdi.clear();
}

// --- The Enter order ----------------------------------------------------------------------------

void LaesReturnText(BrikIndStruct* b, const std::string& tekst)
{
    // A line counts by how it begins, so "aktivitet" is read as "akti"; case matters and other
    // lines are skipped. The sequence of the lines gives the order: "anfo" followed by "akti"
    // makes anfo the first step and akti its successor.
    static const struct {
        const char* navn;
        int trin;
    } kNavne[] = {{"akti", kTrinAkti},      {"skfa", kTrinSkfa},   {"anfo", kTrinAnfo},
                  {"loka", kTrinLoka},      {"risy", kTrinRisy},   {"lektion", kTrinLektioner},
                  {"bem", kTrinBem},        {"hjpakt", kTrinSpeske}};
    int8_t naeste[kAntalTrin];
    std::fill(std::begin(naeste), std::end(naeste), kIntetTrin);
    int foerste = -1, forrige = -1;
    // Lines of at most 511 characters: a longer one is read as several.
    size_t pos = 0;
    while (pos < tekst.size()) {
        size_t slut = tekst.find('\n', pos);
        if (slut == std::string::npos) slut = tekst.size();
        if (slut - pos > 511) slut = pos + 511;
        const std::string linje = tekst.substr(pos, slut - pos);
        pos = slut < tekst.size() && tekst[slut] == '\n' ? slut + 1 : slut;
        int c = -1;
        for (const auto& n : kNavne)
            if (linje.compare(0, std::strlen(n.navn), n.navn) == 0) c = n.trin;
        if (c < 0) continue;
        // Each step keeps the first successor it gets. With akti, skfa, akti, anfo the order
        // becomes akti to skfa and back to akti; the link from akti to anfo is dropped. Such a
        // ring is why the walks over the order have a limit.
        if (foerste < 0) foerste = c;
        else if (naeste[forrige] == kIntetTrin && c != forrige) naeste[forrige] = int8_t(c);
        forrige = c;
    }
    // The last step named leads to "&Ok", unless it already has a successor.
    if (forrige >= 0 && naeste[forrige] == kIntetTrin) naeste[forrige] = kTrinOk;
    // The file is used only if the five lists named here and the lesson step all have a successor.
    // "risy" and "bem" may be missing.
    const bool godkendt = foerste >= 0 && naeste[kTrinAkti] >= 0 && naeste[kTrinSkfa] >= 0 &&
                          naeste[kTrinAnfo] >= 0 && naeste[kTrinLoka] >= 0 && naeste[kTrinSpeske] >= 0 &&
                          naeste[kTrinLektioner] >= 0;
    if (godkendt) {
        // The single "lektion" of the file becomes three steps. Times must take over the successor
        // before the lesson step is relinked: lektion followed by bem turns into lessons, days,
        // times, bem.
        naeste[kTrinTider] = naeste[kTrinLektioner];
        naeste[kTrinLektioner] = kTrinDage;
        naeste[kTrinDage] = kTrinTider;
        naeste[kTrinAnvend] = kTrinLektioner;
        // A missing "risy" is put in right after the rooms: loka to lektion becomes loka, risy,
        // lektion. Its successor is copied before the one of loka is overwritten.
        if (naeste[kTrinRisy] == kIntetTrin) {
            naeste[kTrinRisy] = naeste[kTrinLoka];
            naeste[kTrinLoka] = kTrinRisy;
        }
        for (int8_t& n : naeste)
            if (n == kIntetTrin) n = kTrinOk;
        std::copy(std::begin(naeste), std::end(naeste), b->naeste);
        b->foersteTrin = foerste;
        return;
    }
    // The built-in order: every step from the activities up to "&Ok" leads to the next number.
    std::fill(std::begin(b->naeste), std::end(b->naeste), kIntetTrin);
    for (int t = kTrinAkti; t < kTrinOk; ++t) b->naeste[t] = int8_t(t + 1);
    b->naeste[kTrinOk] = kTrinOk;
    b->naeste[kTrinAnvend] = kTrinLektioner;
    b->naeste[kTrinAnnuller] = kTrinOk;
    b->foersteTrin = kTrinAkti;
}

void ReadReturnIni(BrikIndStruct* b)
{
    std::string tekst;
    // A file that cannot be read counts as empty, and LaesReturnText then falls back to the
    // built-in order.
    if (!LaesWholeFile(gDataSti + "ini\\return.ini", tekst)) tekst.clear();
    LaesReturnText(b, tekst);
}

// --- The step machine ---------------------------------------------------------------------------

bool BrikIndMarkeret(const BrikIndStruct* b) { return AnyMarked(b->modeIndex, b->BlokTab, b->BlokUger); }

// The tabs mirror the enabled flags, so this must run once those are final; BeregnTrinFlag calls
// it last. CanEnterStep reads listeFane afterwards.
void OpdaterListeFaner(BrikIndStruct* b)
{
    UiWnd faner = b->kontrol[kKtlListeFaner];
    for (int l = 0; l < kAntalDifValg; ++l) {
        b->listeFane[l] = b->aktiv[l];
        SendUiMessage(faner, b->aktiv[l] ? UM_TAB_ENABLE : UM_TAB_DISABLE, uintptr_t(l));
    }
    SendUiMessage(faner, UM_TAB_SELECT, uintptr_t(b->fokusListe));
}

void OpdaterModeFaner(BrikIndStruct* b)
{
    UiWnd faner = b->kontrol[kKtlModeFaner];
    // Once something is marked, or in a correction, only the tab of the mode in use stays enabled;
    // the marks have to be removed before a new event can change mode.
    const bool kunEgen = BrikIndMarkeret(b) || BrikIndKorrektion();
    for (int i = 0; i < 3; ++i) {
        const int trin = kTrinLektioner + i;
        b->modeFane[i] = kunEgen ? trin == b->modeTrin : b->aktiv[trin] != 0;
        SendUiMessage(faner, b->modeFane[i] ? UM_TAB_ENABLE : UM_TAB_DISABLE, uintptr_t(i));
    }
    if (ErMarkering(b->modeTrin)) SendUiMessage(faner, UM_TAB_SELECT, uintptr_t(b->modeTrin - kTrinLektioner));
}

// Works out which steps are enabled and which have content, from the event, the mode and the kind
// of registration. Everything starts enabled and the later rules only switch steps off, so their
// order among themselves matters little; the subject step, which is set from the activity's type,
// has to come before them.
void BeregnTrinFlag(BrikIndStruct* b)
{
    const AVS& a = AktuelAVS;
    uint8_t* aktiv = b->aktiv;
    std::fill(aktiv, aktiv + kAntalTrin, uint8_t(1));
    if (a.aktiAntal() > 0) {
        aktiv[kTrinRisy] = 0;
        aktiv[kTrinSkfa] = AktiTypeHoldIvak(a.aktiTab[0]);
    }
    if (b->tidsMode == 'D' || b->tidsMode == 'T') {
        aktiv[kTrinRisy] = 0;
        aktiv[kTrinLektioner] = 0;
    } else {
        aktiv[kTrinDage] = aktiv[kTrinTider] = 0;
    }
    // For regArt 'P' the helper list, if it has rows, takes the place of the activity list; if it
    // is empty, the activity list stays and the helper list is disabled.
    const bool hjaelpere = !b->liste[FOCUS_SPESKE].objTab.empty();
    switch (a.regArt) {
    case 'O':
    case 'A': aktiv[kTrinAkti] = aktiv[kTrinSkfa] = aktiv[kTrinLoka] = 0; break;
    case 'F':
    case 'H':
    case 'Y': aktiv[kTrinSkfa] = aktiv[kTrinLoka] = 0; break;
    case 'P':
        aktiv[kTrinSkfa] = aktiv[kTrinLoka] = 0;
        if (hjaelpere) aktiv[kTrinAkti] = 0;
        break;
    default: break;
    }
    if (a.regArt != 'P' || !hjaelpere) aktiv[kTrinSpeske] = 0;
    if (BrikIndKorrektion()) {
        aktiv[kTrinRisy] = 0;
        static const struct {
            int trin;
            char bogstav;
        } kKriterier[] = {{kTrinAkti, 'K'}, {kTrinSkfa, 'S'}, {kTrinAnfo, 'M'}, {kTrinLoka, 'L'}};
        // In a correction only the lists named in Kriterier stay open: "ML" leaves staff and
        // rooms. The subject has the letter 'S' here, though its list letter is 'U'.
        for (const auto& k : kKriterier)
            if (!HarBogstav(b->Kriterier, k.bogstav)) aktiv[k.trin] = 0;
    }

    const bool markeret = BrikIndMarkeret(b);
    // The helper list and the buttons never count as having content, so a walk that reaches an
    // enabled button stops there.
    std::fill(b->harIndhold, b->harIndhold + kAntalTrin, uint8_t(0));
    b->harIndhold[kTrinAkti] = a.aktiAntal() > 0;
    b->harIndhold[kTrinSkfa] = a.skfaNr != 0;
    b->harIndhold[kTrinAnfo] = a.anfoAntal() > 0;
    b->harIndhold[kTrinLoka] = a.lokaAntal() > 0;
    b->harIndhold[kTrinRisy] = a.risyNr != 0;
    for (int t = kTrinLektioner; t <= kTrinTider; ++t) b->harIndhold[t] = markeret;
    b->harIndhold[kTrinBem] = a.bemNr != 0;

    // The mode tabs read the enabled flags first, and only then are the steps without a tab
    // switched off.
    OpdaterModeFaner(b);
    for (int i = 0; i < 3; ++i)
        if (!b->modeFane[i]) aktiv[kTrinLektioner + i] = 0;
    OpdaterListeFaner(b);
}

// After a change of marks only the marking steps count as visited, and only while something is
// marked. In a correction the Enter order therefore stops at the other enabled steps again.
void BesoegtFraMarker(BrikIndStruct* b)
{
    std::fill(std::begin(b->besoegt), std::end(b->besoegt), uint8_t(0));
    if (BrikIndMarkeret(b))
        for (int t = kTrinLektioner; t <= kTrinTider; ++t) b->besoegt[t] = 1;
}

// The repaints come last so that the content panel and the list draw the renewed state.
void BrikIndMarkerAendret(BrikIndStruct* b)
{
    MarkerOptagne(b);
    BesoegtFraMarker(b);
    BeregnTrinFlag(b);
    SetBrikIndTitle(b);
    Repaint(b->kontrol[kKtlIndhold]);
    Repaint(b->kontrol[kKtlListe1]);
}

// Follows the Enter order to the first open step and ends at "&Ok" when there is none. The list in
// focus is chosen as well, because one list shows even when the step is a marking or a button.
void VaelgFoersteTrin(BrikIndStruct* b)
{
    int fundet = -1;
    int trin = b->foersteTrin;
    for (int i = 0; i < 2 * kAntalTrin && trin >= 0; ++i) {
        if (Aaben(b, trin)) {
            fundet = trin;
            break;
        }
        trin = Naeste(b, trin);
    }
    if (fundet < 0) fundet = kTrinOk;
    // The order may stop at any of the three marking steps, but only the one of the current mode
    // can be used.
    if (ErMarkering(fundet)) fundet = b->modeTrin;
    b->trin = fundet;
    int liste = fundet;
    // Preferred is an enabled list that still lacks content, then any enabled list, and at last
    // the activities.
    if (!ErListe(liste)) liste = FoersteListeIOrden(b, [b](int l) { return b->aktiv[l] && !b->harIndhold[l]; });
    if (liste < 0) liste = FoersteListeIOrden(b, [b](int l) { return b->aktiv[l] != 0; });
    b->fokusListe = liste < 0 ? FOCUS_AKTI : liste;
    b->obj.fokusListe = b->fokusListe;
}

bool CanEnterStep(const BrikIndStruct* b, int trin)
{
    if (trin < 0 || trin >= kAntalTrin) return false;
    if (ErListe(trin)) return b->listeFane[trin] && b->aktiv[trin];
    if (ErMarkering(trin)) {
        if (b->modeFane[trin - kTrinLektioner] && b->aktiv[trin]) return true;
        // The tabs of the other modes are off in BeregnTrinFlag, yet an ordinary new event without
        // marks may still change mode.
        return !BrikIndKorrektion() && OrdinaerArt(AktuelAVS.regArt) && !BrikIndMarkeret(b);
    }
    return true;
}

// Sets only the mode index and tells the pane. tidsMode, modeTrin and the event's own copy are the
// caller's task, as in ApplyTimeMode; other letters are ignored.
void SendTidsMode(BrikIndStruct* b, char mode)
{
    if (mode != 'L' && mode != 'D' && mode != 'T') return;
    b->modeIndex = TidsModeTilIndex(mode);
    SendUiMessage(Pane(b), UM_SET_TIDSMODE, uintptr_t(uint8_t(mode)));
}

// The mode is held in the window and in AktuelAVS, as a letter, an index and a step. All of them
// are changed here together, since the pane, the flags and the saved event read different ones.
void ApplyTimeMode(BrikIndStruct* b, int modeTrin)
{
    if (!ErMarkering(modeTrin)) return;
    b->modeTrin = modeTrin;
    const char mode = IndexTilTidsMode(modeTrin - kTrinLektioner);
    b->tidsMode = mode;
    AktuelAVS.tidsMode = mode;
    AktuelAVS.modeIndex = uint8_t(TidsModeTilIndex(mode));
    SendTidsMode(b, mode);
    // BrikIndGoToStep sets b->trin before it calls this, so the pane is activated when the change
    // came from entering a marking step.
    if (ErMarkering(b->trin)) {
        FortaelPane(b);
        SendUiMessage(Pane(b), UM_ACTIVATE, 0);
    }
    if (b->ui && b->ui->Centrer) b->ui->Centrer(b);
    if (!BrikIndKorrektion() && OrdinaerArt(AktuelAVS.regArt)) SkiftTilForslagsroller(&b->obj);
}

// The central step change. The old step is finished first, while b->trin still names it, then the
// new one is shown, and the flags, title and time button are renewed last, when step and mode are
// final.
void BrikIndGoToStep(BrikIndStruct* b, int ny)
{
    if (ny < 0 || ny >= kAntalTrin || ny == b->trin) return;
    // CanEnterStep is asked only for a change of time mode; list and button steps are entered
    // without this test.
    if (ErMarkering(ny) && ny != b->modeTrin && !CanEnterStep(b, ny)) return;
    const int gammel = b->trin;
    // Kept from before ApplyTimeMode changes it, because OpdaterTidKnap needs to know whether the
    // mode has just become lesson mode.
    const char forrigeMode = b->tidsMode;
    b->besoegt[gammel] = 1;

    // A subject that stands as the current row without being chosen leaves the event.
    if (gammel == kTrinSkfa && b->fokusListe == FOCUS_SKFA) {
        const uint32_t skfa = BrikIndAktuelObjekt(b);
        if (skfa && !(Maerke(b->obj, FOCUS_SKFA, skfa) & kMaerkValgt) && AktuelAVS.skfaNr == skfa)
            AVSRemove('U', skfa, &AktuelAVS);
    }
    if (ErKnap(gammel)) SendUiMessage(TrinVindue(b, gammel), UM_NYB_KILLFOCUS);
    const bool fraMarkering = ErMarkering(gammel);
    const bool fraListe = ErListe(gammel);

    b->trin = ny;
    if (ErMarkering(ny)) {
        if (ny == b->modeTrin) {
            FortaelPane(b);
            SendUiMessage(Pane(b), UM_ACTIVATE, 0);
        } else {
            ApplyTimeMode(b, ny);
        }
        if (fraListe) SkjulListe(b);
    } else if (ErListe(ny)) {
        if (ny == b->fokusListe) {
            VisAktuelRaekke(b);
        } else {
            SkiftFokusListe(b, ny);
            // The flag keeps BrikIndTegnet from giving the same message again.
            if (ny == kTrinSpeske && b->liste[FOCUS_SPESKE].objTab.empty()) {
                ShowNoHelperActivities();
                b->hjpaktBeskedVist = true;
            }
        }
        FortaelPane(b);
        if (fraMarkering) SendUiMessage(Pane(b), UM_DEACTIVATE);
    } else {
        if (fraMarkering) SendUiMessage(Pane(b), UM_DEACTIVATE);
        if (fraListe) SkjulListe(b);
        if (ny == kTrinBem) {
            // A correction gets a new, empty remark so that the original's record is not edited.
            // Its number then differs from the one in OprindeligAVS, and that is how the cancel
            // button knows which record to clear.
            if (AktuelAVS.bemNr == 0 || BrikIndKorrektion()) AktuelAVS.bemNr = TilfoejBem("");
            if (Dele().RedigerBem) Dele().RedigerBem(b);
        } else {
            SendUiMessage(TrinVindue(b, ny), UM_NYB_SETFOCUS);
            FortaelPane(b);
            if (BrikIndKorrektion()) SendUiMessage(Pane(b), UM_PARTNER_VISLISTE, 0, 0);
            if (b->bemAaben && Dele().LukBem) Dele().LukBem(b);
        }
    }
    BeregnTrinFlag(b);
    SetBrikIndTitle(b);
    OpdaterTidKnap(b, forrigeMode);
}

std::string BrikIndTitel(const BrikIndStruct* b, int trin)
{
    // Both tables are indexed by step number and must follow the order of the step constants.
    // Where the entry is null, a new event keeps its title and a correction gets an empty one.
    static const char* const kNy[kAntalTrin] = {
        "Vælg aktivitet", "Vælg skolefag", "Vælg medarbejder", "Vælg lokale", "Vælg ringetid", nullptr,
        "Opmærk lektioner", "Opmærk dage", "Opmærk tider", "Godkend begivenhed og afslut",
        "Anvend begivenhed og fortsæt", "Fortryd", nullptr, nullptr, nullptr};
    static const char* const kRet[kAntalTrin] = {
        "Ret aktivitet", "Ret skolefag", "Ret medarbejder", "Ret lokale", "Ret ringetid", nullptr,
        "Opmærk blok der skal rettes", "Opmærk dage", "Opmærk tider", "Godkend rettelse og afslut",
        "Anvend rettelse og fortsæt", "Fortryd", nullptr, nullptr, nullptr};
    if (trin < 0 || trin >= kAntalTrin) return b->titel;
    const bool ret = BrikIndKorrektion();
    const char* tekst = ret ? kRet[trin] : kNy[trin];
    if (!tekst) return ret ? std::string() : b->titel;
    std::string titel = std::string(ret ? " Ret" : " Ny") + " skemabegivenhed  -  [ " + tekst + " ]";
    if (ret && ErMarkering(trin)) {
        switch (b->tabelBogstav) {
        case 'K': titel += " - [ Oprindeligt aktivitet skema ]"; break;
        case 'M': titel += " - [ Oprindeligt medarbejder skema ]"; break;
        case 'L': titel += " - [ Oprindeligt lokale skema ]"; break;
        default: break;
        }
    }
    return titel;
}

void SetBrikIndTitle(BrikIndStruct* b)
{
    // The title is stored in the struct first, so the pointer sent with the message refers to text
    // that stays in place.
    b->titel = BrikIndTitel(b, b->trin);
    SendUiMessage(b->hwnd, kWmSetText, 0, reinterpret_cast<intptr_t>(b->titel.c_str()));
}

// --- Buttons --------------------------------------------------------------------------------------

const char* TidKnapTekst(const BrikIndStruct* b)
{
    if (b->tidsMode == 'D') return "Ret da&g";
    if (b->tidsMode == 'L' || b->tidsMode == 'T') return "Ret t&id";
    return "Ret std lekt";
}

const char* TidKnapTip(const BrikIndStruct* b)
{
    if (b->tidsMode == 'D') return "Ret dag og standard lektion";
    if (b->tidsMode == 'L' || b->tidsMode == 'T') return "Ret tiden på begivenhed";
    return "Ret std. lektion på begivenhed";
}

// The text names what the next press does: while the check is on, the button offers to switch it
// off.
const char* CheckKnapTekst() { return gCheckElevSammenfald ? "&Check fra" : "&Check til"; }
const char* CheckKnapTip()
{
    return gCheckElevSammenfald ? "Slå check af skemasammenfald for elever fra"
                                : "Slå check af skemasammenfald for elever til";
}

void ShowNoHelperActivities()
{
    ShowMessage("Særlig skema oplysning",
                "Der er ingen hjælpeaktiviteter tilknyttet de valgte medarbejdere.\nFå tilknyttet de nødvendige "
                "hjælpeaktiviteter i voka, før du kan skemalægge særlig skema",
                UiIcon::Info);
}

void BrikIndTegnet(BrikIndStruct* b)
{
    if (b->hjpaktBeskedVist || b->fokusListe != FOCUS_SPESKE || !b->liste[FOCUS_SPESKE].objTab.empty()) return;
    // Set before the message is shown, so that a repaint while it is open does not bring it up
    // again.
    b->hjpaktBeskedVist = true;
    ShowNoHelperActivities();
}

namespace {

void LukBemMedEnter(BrikIndStruct* b)
{
    if (b->bemAaben && Dele().LukBem) Dele().LukBem(b);
}

// A button command while the remark editor is open: the editor runs inside this window's own
// call, so it is ended as with Enter and hands the command back once it has closed (the
// command then runs with the remark taken).
bool GivetTilBem(BrikIndStruct* b, int kommando)
{
    if (!b->bemAaben || !Dele().LukBem) return false;
    b->bemKommando = kommando;
    Dele().LukBem(b);
    return true;
}

void LukVindue(BrikIndStruct* b)
{
    if (const auto luk = Services<KitWindowServices>().DestroyWnd) luk(b->hwnd);
}

// "&Ok" and "An&vend": the event is checked and stored; false when nothing could be stored
// (the window then stays where it is).
bool Gem(BrikIndStruct* b, int kommando, bool* tilbage, int* trin)
{
    // The return value says whether StoreEvent could be called at all; its own answer goes into
    // *tilbage, where true sends the user back to step *trin.
    if (!Dele().StoreEvent) {
        UiBeep();
        return false;
    }
    *tilbage = Dele().StoreEvent(b, kommando, trin);
    return true;
}

}  // namespace

// Carries out the commands of the buttons. Those that store or cancel are first handed to an open
// remark editor.
void BrikIndButton(BrikIndStruct* b, int kommando)
{
    if ((kommando == kKnapOk || kommando == kKnapAnvend || kommando == kKnapAnnuller) && GivetTilBem(b, kommando))
        return;
    switch (kommando) {
    case kKnapOk: {
        // Entering the button step first finishes the old one, so a subject that was only the
        // current row is taken out of the event before it is stored.
        BrikIndGoToStep(b, kTrinOk);
        LukBemMedEnter(b);
        bool tilbage = false;
        int trin = b->trin;
        if (!Gem(b, kommando, &tilbage, &trin)) return;
        if (tilbage) BrikIndGoToStep(b, trin);
        else LukVindue(b);
        return;
    }
    case kKnapAnvend: {
        BrikIndGoToStep(b, kTrinAnvend);
        LukBemMedEnter(b);
        bool tilbage = false;
        int trin = b->trin;
        if (!Gem(b, kommando, &tilbage, &trin)) return;
        if (tilbage) {
            BrikIndGoToStep(b, trin);
            return;
        }
        if (BrikIndKorrektion()) {
            // The target comes first: the event being edited goes back to the original's values
            // once the correction is stored, ready for the next block.
            CopyAVS(&AktuelAVS, &OprindeligAVS);
            Repaint(b->kontrol[kKtlIndhold]);
        }
        BrikIndGoToStep(b, b->modeTrin);
        return;
    }
    case kKnapAnnuller:
        // Clears only a remark that this window made: with original 5 and current 9, record 9 is
        // cleared and the event gets 5 back. Without the comparison the original's remark would be
        // lost on cancel.
        if (AktuelAVS.bemNr != OprindeligAVS.bemNr && AktuelAVS.bemNr != 0 &&
            AktuelAVS.bemNr < gTabData_bem.wRecCnt) {
            ClearRec(AktuelAVS.bemNr, &gTabDef_bem, &gTabData_bem);
        }
        AktuelAVS.bemNr = OprindeligAVS.bemNr;
        LukBemMedEnter(b);
        if (b->TidRettet) GenskabHuskBrikTider();
        LukVindue(b);
        return;
    case kKnapTid: {
        // A second press while the dialog runs would open it again, so it is ignored.
        if (b->tidDialogKoerer) return;
        // Only a button step has its focus on a button; it is taken away during the dialog and
        // given back afterwards.
        UiWnd fokus = ErKnap(b->trin) ? TrinVindue(b, b->trin) : nullptr;
        SendUiMessage(fokus, UM_NYB_KILLFOCUS);
        if (Dele().RetTid) {
            b->tidDialogKoerer = true;
            const bool aendret = Dele().RetTid(b);
            b->tidDialogKoerer = false;
            if (aendret) {
                if (b->ui && b->ui->TegnTidLinje) b->ui->TegnTidLinje(b);
                BroadcastWndMsg(UM_DATA_REBUILD, 0, 0, nullptr);
            }
        }
        SendUiMessage(fokus, UM_NYB_SETFOCUS);
        SendToTarget(UiTarget::Main, UM_POPUP_OPEN, 0, reinterpret_cast<intptr_t>(b->hwnd));
        if (const auto top = Services<KitWindowServices>().BringWndToTop) top(b->hwnd);
        return;
    }
    case kKnapCheck:
        // The setting is global; FrigivBrikInd puts the earlier value back when the window ends.
        gCheckElevSammenfald = !gCheckElevSammenfald;
        SendUiMessage(b->kontrol[kKtlCheck], UM_NYB_SETTEXT, 0, reinterpret_cast<intptr_t>(CheckKnapTekst()));
        SendUiMessage(b->kontrol[kKtlCheck], UM_NYB_SETTIP, 0, reinterpret_cast<intptr_t>(CheckKnapTip()));
        FortaelPane(b);
        SendUiMessage(b->hwnd, UM_LISTS_REPAINT);
        return;
    default: return;
    }
}

// --- What the window passes on -------------------------------------------------------------------

const char* const kBrikIndLegende =
    "' ': Blank = Kan vælges\n X : Valgt\n ÷ : Optaget\n U : Udenfor objektets periode\n R : Ikke samme ringetid\n"
    " M : Ringetider mangler\n S : Skoledage mangler\n T : Objektets type er ikke den samme, som den valgte\n"
    " H : Mangler hjælpeaktivitet tilknyttet\n E : Ukendt betingelse (Error) - Kontakt support";
const char* const kBrikIndPrioritetTip =
    "Prioritering på skema for aktivitet.\n\n0 = Ingen prioritet\n1 = Prioriteret skema\n2 = Vigende skema";

void BrikIndKeyUp(BrikIndStruct* b, int vk)
{
    if (vk == kVkControl) BrikIndCtrlSluppet(b);
    // When a key is released the pane is brought up to date: a marking step passes the key on, a
    // list step sends the row that is current by then.
    if (b->trin == b->modeTrin) SendUiMessage(Pane(b), kWmKeyUp, uintptr_t(vk));
    else if (ErListe(b->trin)) FortaelPane(b);
    // In a list step the list keys repaint the rows they moved from and to themselves.
    if (vk >= int(kVkLeft) && vk <= int(kVkDown) && !ErListe(b->trin)) Repaint(b->kontrol[kKtlListe1]);
}

int PrioritetFeltId() { return FindFieldByName(&gTabDef_akti, "Skema_prioritet"); }

void BrikIndListeKlik(BrikIndStruct* b, int raekke, bool dobbelt, int feltId)
{
    // The list can be visible while a marking or button step is active, so a click first makes the
    // list the current step. That change stands even if the click hits no row.
    if (b->trin != b->fokusListe) BrikIndGoToStep(b, b->fokusListe);
    BrikIndListe& l = b->liste[b->fokusListe];
    if (raekke < 1 || raekke > int(l.objTab.size())) return;
    l.aktuel = raekke;
    VisAktuelRaekke(b);
    FortaelPane(b);
    if (!dobbelt) return;
    // The columns with an editor of their own: the activities' priority, the staff members'
    // minutes and the roles of staff and rooms.
    void (*rediger)(BrikIndStruct*) = nullptr;
    bool egen = false;
    // A negative feltId never counts as the priority column, whatever the lookup by name returns.
    if (b->fokusListe == FOCUS_AKTI && feltId >= 0 && feltId == PrioritetFeltId()) {
        egen = true;
        rediger = Dele().RedigerPrioritet;
    } else if (b->fokusListe == FOCUS_ANFO && feltId == kKolonneMinutter) {
        egen = true;
        rediger = Dele().RedigerMinutter;
    } else if ((b->fokusListe == FOCUS_ANFO && feltId == kKolonneSkemarolle) ||
               (b->fokusListe == FOCUS_LOKA && feltId == kKolonneLokalerolle)) {
        egen = true;
        rediger = Dele().RedigerRolle;
    }
    // A column with its own editor never chooses the row, not even when that editor is missing.
    if (egen) {
        if (rediger) rediger(b);
        return;
    }
    // Any other column chooses or releases the row, as Space does.
    const KeyRec mellemrum{0, 0, 0, int(kWmKeyDown), kVkSpace, 0, nullptr, nullptr};
    // The double click is passed on as a press of Space, so choosing by mouse and by keyboard
    // takes the same path.
    if (Lister().Tast) Lister().Tast(b, mellemrum, kKeyExecute);
    Repaint(b->kontrol[kKtlListe1]);
}

const char* BrikIndListeTip(const BrikIndStruct* b, int feltId)
{
    if (b->fokusListe == FOCUS_AKTI && feltId >= 0 && feltId == PrioritetFeltId()) return kBrikIndPrioritetTip;
    return kBrikIndLegende;
}

void BrikIndRul(BrikIndStruct* b, int kode, int pos)
{
    BrikIndListe& l = b->liste[b->fokusListe];
    const int synlige = std::max(l.synlige, 1);
    // The last first row that still fills the list: 30 rows with 10 visible give 21. With fewer
    // rows than places it is 1, which also keeps the range for clamp valid.
    const int sidste = std::max(int(l.objTab.size()) - synlige + 1, 1);
    int foerste = l.foerste;
    switch (kode) {
    case 0: --foerste; break;                // line up
    case 1: ++foerste; break;                // line down
    case 2: foerste -= synlige; break;       // page up
    case 3: foerste += synlige; break;       // page down
    case 4:                                  // thumb position
    // Scroll positions count from 0 and rows from 1. Scrolling leaves the current row unchanged.
    case 5: foerste = pos + 1; break;        // thumb track
    case 6: foerste = 1; break;              // top
    case 7: foerste = sidste; break;         // bottom
    default: return;
    }
    l.foerste = std::clamp(foerste, 1, sidste);
    Repaint(b->kontrol[kKtlListe1]);
}

void BrikIndFaneKlik(BrikIndStruct* b, bool modeFaner, int fane)
{
    if (modeFaner) {
        if (fane >= 0 && fane < 3) BrikIndGoToStep(b, kTrinLektioner + fane);
    } else if (fane >= 0 && fane < kAntalDifValg) {
        BrikIndGoToStep(b, fane);
    }
}

void BrikIndSwtSelect(BrikIndStruct* b, uintptr_t wp, intptr_t lp)
{
    // A column button (or lparam 'd') sorts by its column.
    const int kolonne = int(wp) - IDC_BRIKIND_KOLONNE;
    if (lp == 'd' || (lp == 0 && kolonne >= 0 && kolonne < kMaksKolonneKnapper)) {
        BrikIndSorter(b, kolonne);
        return;
    }
    if (lp != 0) return;
    const int id = int(wp);
    if (id >= kKnapOk && id <= kKnapCheck) {
        BrikIndButton(b, id);
        return;
    }
    BrikIndListe& l = b->liste[b->fokusListe];
    const int n = id - IDC_BRIKIND_SWITCH;
    // Switch buttons count from 1 and sw from 0, so the third button gives 2. A press on the
    // active switch changes nothing.
    if (n < 1 || n > l.switchAntal || n - 1 == l.sw) return;
    l.sw = n - 1;
    l.kolonneAntal = SwtFieldCount(DifValgBogstav(b->fokusListe), 15, l.sw);
    // The other switch has its own columns, so a sideways offset from the old ones no longer fits.
    l.hOffset = 0;
    SwtSetActiveSwitch(15, DifValgBogstav(b->fokusListe), l.sw);
    Repaint(b->kontrol[kKtlListe1]);
}

intptr_t BrikIndAnfoVaerdi(const BrikIndStruct* b, uintptr_t wp, intptr_t lp)
{
    // Answers only for the staff list and a number within the table; everything else gives 0.
    if (wp != 1 || b->fokusListe != FOCUS_ANFO || lp < 0 || size_t(lp) >= b->anfoVaerdi.size()) return 0;
    return b->anfoVaerdi[size_t(lp)];
}

void BrikIndOverlapAdvarsel(BrikIndStruct* b)
{
    // The warning needs a calling window that answers UM_GET_TIMEFARVE with something other than
    // 0.
    if (!b->hwndKalder || SendUiMessage(b->hwndKalder, UM_GET_TIMEFARVE) == 0) return;
    ShowMessage("OBS!!! - Elevsammenfald",
                "Der er opmærket en blok, hvor der samtidig er elevsammenfald (lysegrøn farve).\nKontroller "
                "opmærkningen ved at klikke på knappen 'Check fra' / 'Check til'.\n\nSkemaet vil blive slettet "
                "automatisk, hvor der er sammenfald, hvis 'check elevsammenfald' er til!",
                UiIcon::Warning);
}

// --- Time line ----------------------------------------------------------------------------------

std::string LektTekst(float lekt)
{
    // The sign is handled apart from the digits because whole lessons of 0 would lose it: -0.5
    // gives 50 hundredths and the text "-0,50".
    const long hundrededele = std::lround(double(std::fabs(lekt)) * 100.0);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%ld,%02ld", lekt < 0 ? "-" : "", hundrededele / 100, hundrededele % 100);
    return buf;
}

bool TidLinjeVises(const BrikIndStruct* b)
{
    if (b->tidsMode != 'L') return true;
    return BrikIndKorrektion() && HarBogstav(b->Kriterier, 'T');
}

TidLinjeTekst BeregnTidLinje(BrikIndStruct* b)
{
    // Until the user changes the times they are derived afresh from the saved ones, so repeated
    // calls do not halve the lessons again. With the special role, 2 saved lessons become 1, and
    // the start moves on by that 1 while the end stays.
    if (!b->TidRettet) {
        b->Starttid = b->gemtStarttid;
        b->Sluttid = b->gemtSluttid;
        b->StdLekt = b->gemtStdLekt;
        const AVS& a = AktuelAVS;
        if (a.regArt == 'P' && !a.skemarolTab.empty() && RolleHarSpeciel505(a.skemarolTab[0])) {
            float halv = b->gemtStdLekt / 2.0f;
            b->StdLekt = halv;
            b->Starttid = HHMMAddHours(b->gemtStarttid, &halv);
        }
    }
    TidLinjeTekst t;
    // Lesson mode and a new event in time mode show only the lessons, without a clock time.
    const bool udenTid = b->tidsMode == 'L' || (b->tidsMode == 'T' && !BrikIndKorrektion());
    if (!udenTid) {
        char buf[32];
        // Times are numbers of the form hhmm: 815 is split into 8 and 15 and shown as 08:15.
        std::snprintf(buf, sizeof buf, "%02u:%02u-%02u:%02u", b->Starttid / 100 % 100, b->Starttid % 100,
                      b->Sluttid / 100 % 100, b->Sluttid % 100);
        t.tid = buf;
    }
    t.lekt = LektTekst(b->StdLekt);
    return t;
}

// Finds the first time entry on a weekday (1 to 7) of the current week column. The entries come
// from BrikIndStartTid, which collects them only in day mode. On false, *ud is left as it was.
bool BrikIndDagsTidspost(const BrikIndStruct* b, int dag, SkemaTidspost* ud)
{
    if (!b || dag < 1 || dag > 7 || gAktuelUgeKolonne < 1) return false;
    const uint32_t dato = WeekDayToDate(ColumnToWeek(gAktuelUgeKolonne), dag);
    for (const BrikIndStruct::Tidspost& p : b->tidsposter)
        if (p.dato == dato) {
            *ud = {p.art, p.slut, p.minutter, p.dato};
            return true;
        }
    return false;
}
