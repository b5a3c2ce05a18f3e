#include "timetable/ui/skemawnd.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "kit/palette.h"
#include "kit/switchfield.h"
#include "kit/ui/workwnd.h"
#include "kit/wndlist.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "shell/commands.h"
#include "shell/log.h"
#include "shell/settings.h"
#include "shell/ui/mainwnd.h"
#include "store/catalogue.h"
#include "store/fieldtext.h"
#include "store/period.h"
#include "timetable/avs.h"
#include "timetable/skemabesked.h"
#include "timetable/skemalister.h"
#include "timetable/skemaopdater.h"
#include "timetable/skemaopsaet.h"
#include "timetable/statusfilter.h"
#include "timetable/ui/skemastatbar.h"

namespace {

constexpr const char kKlasse[] = "SkemaWndClass";

// The group mask saved while the event status filter shows all groups.
uint32_t gGemtGruppeMaske = 0x7fffffff;
// The bell system remembered for lesson mode.
uint32_t gHusketRingetid = 0;

[[noreturn]] void Stop(const char* betingelse)
{
    LogPrintf("** Fejl: Assertion failed: %s, file SKEMA\n", betingelse);
    std::abort();
}

HWND H(void* w) { return static_cast<HWND>(w); }

// ---- the portable decisions the window needs --------------------------------------------

const char* SkemaCaption(const SkeStruct* s)
{
    const char k = s->Ens.TabType;
    if (s->Layout == 'V') {
        switch (k) {
        case 'K': return s->AlleObjekter ? " Prikskema alle aktiviteter" : " Prikskema en aktivitet";
        case 'M': return s->AlleObjekter ? " Prikskema alle medarbejdere" : " Prikskema en medarbejder";
        default: return s->AlleObjekter ? " Prikskema alle lokaler" : " Prikskema et lokale";
        }
    }
    if (s->AlleObjekter) {
        const bool aktuelle = s->AktuelleObjekter != 0;
        switch (k) {
        case 'K': return aktuelle ? " Aktuelle aktiviteter i en uge" : " Alle aktiviteter i en uge";
        case 'M': return aktuelle ? " Aktuelle medarbejdere i en uge" : " Alle medarbejdere i en uge";
        default: return aktuelle ? " Aktuelle lokaler i en uge" : " Alle lokaler i en uge";
        }
    }
    switch (k) {
    case 'K': return " En aktivitetet i alle uger";
    case 'M': return " En medarbejder i alle uger";
    default: return " Et lokale i alle uge";
    }
}

void VaelgSkemaLayout(SkeStruct* s)
{
    struct Valg {
        int brik, h0, h1, h2;
    };
    Valg v{};
    const bool tid = s->TidsMode == 'T';
    if (s->Layout == 'V') {
        if (s->Hosted) v = {5, 24, 25, 26};
        else if (s->PaneMode == 'B') v = {tid ? 7 : 4, 29, 28, 30};
        else if (s->AlleObjekter) v = {tid ? 7 : 3, 22, 21, 23};
        else v = {tid ? 7 : 3, 19, 18, 20};
    } else if (s->Hosted) {
        v = {2, 11, 12, 13};
    } else if (s->AlleObjekter) {
        v = {1, 5, 6, 7};
    } else {
        v = {0, 2, 3, 4};
    }
    const char k = s->Ens.TabType;
    s->Brik.slot = uint8_t(v.brik);
    s->Brik.aktiv = uint8_t(SwtBrikActiveSwitch(v.brik, k));
    s->Brik.antal = uint8_t(std::max(1, SwtBrikCountSwitches(v.brik, k)));
    const int hoved[3] = {v.h0, v.h1, v.h2};
    for (int i = 0; i < 3; ++i) {
        s->Hoved[i].slot = uint8_t(hoved[i]);
        s->Hoved[i].aktiv = uint8_t(SwtActiveSwitch(hoved[i], k));
        s->Hoved[i].antal = uint8_t(SwtCountSwitches(hoved[i], k));
    }
}

// The unit of the time axis for the mode's current weekday and slot.
uint32_t AktuelUnit(char mode)
{
    const TidsModeIntervalRec& m = TidsModeInterval[TidsModeIndex(mode)];
    const int dag = std::clamp(int(m.AktuelUgedag), int(m.FoersteUgedag), int(std::max(m.FoersteUgedag, m.SidsteUgedag)));
    if (mode == 'D') return uint32_t(dag - m.FoersteUgedag + 1);
    const int v = SynligeSlots(mode);
    const int slot = std::clamp(int(m.AktuelSlot), int(m.FoersteSlot), int(m.FoersteSlot) + v - 1);
    return uint32_t((dag - m.FoersteUgedag) * v + (slot - m.FoersteSlot) + 1);
}

void SaetSkemaAkser(SkeStruct* s)
{
    Ens& e = s->Ens;
    GridScroll* raekke = s->AlleObjekter ? &s->ObjektAkse : &s->UgeAkse;
    GridScroll* anden = s->AlleObjekter ? &s->UgeAkse : &s->ObjektAkse;
    if (s->Layout == 'V') {
        e.StyrX = &s->SlotAkse;
        e.StyrY = raekke;
    } else {
        e.StyrY = &s->SlotAkse;
        e.StyrX = raekke;
    }
    e.StyrSide = anden;
    const char m = s->TidsMode;
    s->SlotAkse.count = uint32_t(m == 'D' ? SkemaVisteDage(m) : SynligeSlots(m) * SkemaVisteDage(m));
    s->SlotAkse.current = std::min(AktuelUnit(m), s->SlotAkse.count);
    anden->visible = 1;
}

// The group number of a Ctrl+digits entry: digits only, below 31; -1 for none.
int GroupKeyEntry(const char* buf)
{
    if (!buf || !*buf) return -1;
    int n = 0;
    for (const char* c = buf; *c; ++c) {
        if (*c < '0' || *c > '9') return -1;
        n = n * 10 + (*c - '0');
        if (n >= 31) return -1;
    }
    return n;
}

void ClearDragAnchor(SkeStruct* s)
{
    std::fill(std::begin(s->TraekAnker), std::end(s->TraekAnker), 0);
    s->StregMode = 0;
}

void SkiftTidsMode(SkeStruct* s, char mode)
{
    s->TidsMode = mode;
    s->ModeIndex = uint8_t(TidsModeIndex(mode));
    AktuelAVS.tidsMode = mode;
    AktuelAVS.modeIndex = s->ModeIndex;
    VaelgSkemaLayout(s);
    SkemaMetrics(s);
    SaetSkemaAkser(s);
    if (mode == 'T') {
        if (const auto f = Services<SkemaServices>().AllokerUnitTab) f(s);
    } else {
        s->UnitTab.clear();
    }
    ClearDragAnchor(s);
    s->Ens.RowHeadWidth = s->Layout == 'V' ? 13 + SwtTotalWidth(s->Ens.TabType, s->Hoved[1].slot, s->Hoved[1].aktiv) : 13;
    if (mode == 'T') s->AktuelRingetid = 0;
    else if (mode == 'L') s->AktuelRingetid = gHusketRingetid;
    if (s->Ens.hwndTitle && mode != 'D') SendUiMessage(s->Ens.hwndTitle, UM_RING_SET, s->AktuelRingetid, 0);
}

// ---- window helpers ---------------------------------------------------------------------

SkeStruct* Rec(HWND h) { return reinterpret_cast<SkeStruct*>(GetWindowLongPtrA(h, GWLP_USERDATA)); }

uint32_t ObjektVed(const SkeStruct* s, uint32_t pos)
{
    return s->Ens.ObjTab && pos >= 1 && pos <= s->ObjektAkse.count ? s->Ens.ObjTab[pos] : 0;
}
uint32_t UgeVed(const SkeStruct* s, uint32_t pos)
{
    return s->Ens.UgeTab && pos >= 1 && pos <= s->UgeAkse.count ? s->Ens.UgeTab[pos] : 0;
}

// Every window of the screen layouts and of the open-window list, or all but this one.
void Broadcast(const SkeStruct* s, unsigned msg, bool medSelv, uintptr_t wp = 0)
{
    BroadcastWndMsg(msg, wp, 0, medSelv ? nullptr : s->hwnd);
}

// Whether the shared view position (the current week column and the table's current record)
// is what the window shows: an all-objects window by its week, a one-object window by its
// object and its weeks.
bool ViserAktuelPosition(const SkeStruct* s)
{
    if (s->AlleObjekter) return UgeVed(s, s->UgeAkse.current) == uint32_t(gAktuelUgeKolonne);
    const uint32_t rec = s->Ens.pTabData ? s->Ens.pTabData->AktuelRec : 0;
    if (ObjektVed(s, s->ObjektAkse.current) != rec) return false;
    for (uint32_t i = 1; i <= s->UgeAkse.count; ++i)
        if (UgeVed(s, i) == uint32_t(gAktuelUgeKolonne)) return true;
    return false;
}

// The window returns to the shared view position: its marks go, view state, the lists are
// built anew from the shared position.
void GenopbygFraPosition(SkeStruct* s)
{
    if (s->lkSkeVisListe.poster.size() > 1)
        for (SkeVisPost& p : s->lkSkeVisListe.poster) p.flag = 0;
    if (s->BlokTab) std::fill(s->BlokTab->begin(), s->BlokTab->end(), uint8_t(0));
    std::fill(s->PotTab.begin(), s->PotTab.end(), uint8_t(0));
    s->Tilstand = 'V';
    FrigivSkemaLister(s);
}

// The current object and week row from the shared position, in a window that already shows it.
void TagAktuelPosition(SkeStruct* s)
{
    const uint32_t rec = s->Ens.pTabData ? s->Ens.pTabData->AktuelRec : 0;
    if (const uint32_t pos = FindInObjTab(s->ObjektAkse.count, s->Ens.ObjTab, rec)) s->ObjektAkse.current = pos;
    for (uint32_t i = s->UgeAkse.count; i >= 1; --i)
        if (UgeVed(s, i) == uint32_t(gAktuelUgeKolonne)) {
            s->UgeAkse.current = i;
            break;
        }
}

// The layout's preferred size for the room from the window's top-left corner.
void SaetStoerrelse(SkeStruct* s, int* bredde, int* hoejde, int rumB, int rumH)
{
    *bredde = SkemaPrefWidth(s, rumB, s->Hosted ? 2 : 0, gKitMetrics);
    *hoejde = SkemaPrefHeight(s, rumH, gKitMetrics);
}

// ---- creation and destruction -------------------------------------------------------------

EnsTitleSettings TitelFor(const SkeStruct* s)
{
    EnsTitleSettings t{};
    t.GroupMask = s->GruppeMaske;
    t.Kind = s->Ens.TabType;
    t.BellMode = 'S';
    t.HasGroupSelector = s->PaneMode == 'B' ? 0 : 1;
    t.HasBellSelector = 1;
    t.InfoWidth = 0;
    return t;
}

void OnCreate(HWND hwnd, SkeStruct* s)
{
    Ens& e = s->Ens;
    // 1
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, LONG_PTR(s));
    s->LagMaks = 1;
    e.hwndHost = GetParent(hwnd);
    e.hInst = HINSTANCE(GetWindowLongPtrA(hwnd, GWLP_HINSTANCE));
    s->Tegn = 0;
    GenaktiverLaastAdvarsel();
    s->hwnd = hwnd;
    // 2: floating windows outside the editor paint their own caption and keep a status line
    // (a staff window only with the staff columns on).
    const bool flydende = !s->Hosted && s->PaneMode != 'B';
    e.OwnCaption = flydende ? 1 : 0;
    std::snprintf(e.Caption, sizeof e.Caption, "%s", SkemaCaption(s));
    SetWindowTextA(hwnd, e.Caption);
    e.HasStatusLine = flydende && s->Tilstand == 'V' && (e.TabType != 'M' || gVinduerMedOpg) ? 1 : 0;
    // 3
    std::memset(e.TypeAhead, 0, sizeof e.TypeAhead);
    e.TypeAheadMax = e.pTabDef ? uint8_t(std::min<int>(e.pTabDef->Felt[1].VisBredde, kTypeAheadSize - 1)) : 0;
    // 4
    VaelgSkemaLayout(s);
    s->FeltBreddeSum = 0;
    for (int n = 0; n < 3; ++n) s->FeltBreddeSum += SwtFieldWidth(e.TabType, s->Hoved[2].slot, n, s->Hoved[2].aktiv);
    if (e.TabType == 'M') s->FeltBreddeSum += SwtFieldWidth(e.TabType, s->Hoved[2].slot, 3, s->Hoved[2].aktiv);
    e.SwitchReserve = s->Brik.antal * gKitMetrics.cxVScroll + 4;
    // 5
    if (s->Hosted) s->GruppeMaske = 0x7fffffff;
    if (BegFilterTaendt()) {
        gGemtGruppeMaske = s->GruppeMaske;
        s->GruppeMaske = 0x7fffffff;
    }
    // 6
    InitSkeLayout(s);
    SkemaMetrics(s);
    RECT rc;
    GetClientRect(hwnd, &rc);
    e.rcClient = EnsClientArea(&e, rc.right, rc.bottom, true);
    e.HeaderHeight = PrikHovedHoejde(s);
    e.hdc = GetDC(hwnd);
    e.ScrollFlags = kEnsHScroll | kEnsVScroll;
    e.Gap = 1;
    e.RowHeadWidth = s->Layout == 'V' ? 13 + SwtTotalWidth(e.TabType, s->Hoved[1].slot, s->Hoved[1].aktiv) : 13;
    EnsLayoutAreas(&e);
    // 7
    e.hwndSwitchButtons = static_cast<KitWnd*>(std::calloc(size_t(s->Brik.antal) + 1, sizeof(KitWnd)));
    if (!e.hwndSwitchButtons) Stop("SkeStruct->Ens.hwndSwitchButtons != NULL");
    const EnsTitleSettings titel = TitelFor(s);
    EnsCreateChildren(&e, hwnd, s->Brik.antal, &titel, nullptr, true, true, nullptr);
    if (s->Brik.antal > 0 && s->Brik.aktiv < s->Brik.antal && e.hwndSwitchButtons[s->Brik.aktiv])
        SendMessageA(H(e.hwndSwitchButtons[s->Brik.aktiv]), UM_NYB_HILITE, 0, 0);
    // 8: one flag per bell-system record plus one
    s->RingeTab.assign(size_t(gTabData_risy.wRecCnt) + 1, 0);
    // 9
    SkiftTidsMode(s, s->TidsMode);
    // 12
    if (s->PaneMode == 'B') {
        EnkeltObjTab(s);
        ByggUgeTab(0, s);
    }
    // 13
    if (e.hwndTitle) SendMessageA(H(e.hwndTitle), UM_RING_SHOW, s->AktuelRingetid, 0);
    gHusketRingetid = 0;
    if (const auto f = Services<SkemaServices>().OpdaterRingeTab) f(s);
    // 14
    if (s->Tilstand != 'V') {
        s->ObjektAkse.own2 = 1;   // does not follow the shared view position
        e.Active = 0;
    } else {
        e.Active = EnsHostAllowsActivation(&e, hwnd) ? 1 : 0;
    }
    e.CaptionActive = e.Active;
    // 15
    if (flydende && s->Tilstand == 'V') AddWndList(hwnd);
    if (e.Active) SendMessageA(H(e.hwndHost), UM_WND_ACTIVATED, 1, LPARAM(hwnd));
    // 16
    OpdaterSkema(s, 1, kSkemaTegnAlt);
    if (e.HasStatusLine) {
        CreateStatBar(s);
        SkemaStatBarLayout(s);
    }
    // 17
    char tekst[64];
    std::snprintf(tekst, sizeof tekst, "WM_CREATE SkemaWndProc (hwnd: %x)", unsigned(uintptr_t(hwnd)));
    LogMemoryUse(tekst);
}

void OnDestroy(HWND hwnd, SkeStruct* s)
{
    Ens& e = s->Ens;
    s->Tegn = 0;
    if (!s->Hosted && s->PaneMode != 'B') EnsOnDestroy(&e, hwnd);
    if (s->partner && IsWindow(H(s->partner))) {
        if (auto* p = reinterpret_cast<SkeStruct*>(SendMessageA(H(s->partner), UM_GET_SKESTRUCT, 0, 0))) {
            p->BlokUger = 0;
            p->BlokTab.reset();
        }
    }
    s->BlokTab.reset();
    std::free(e.hwndSwitchButtons);
    e.hwndSwitchButtons = nullptr;
    FrigivSkemaLister(s);
    DestroyStatBar(s);
    if (e.hdc) ReleaseDC(hwnd, static_cast<HDC>(e.hdc));
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    delete s;
    char tekst[64];
    std::snprintf(tekst, sizeof tekst, "WM_DESTROY SkemaWndProc (hwnd: %x)", unsigned(uintptr_t(hwnd)));
    LogPrintf("%s\n", tekst);
}

// ---- activation and following -------------------------------------------------------------

bool FoelgerIkke(const SkeStruct* s) { return s->ObjektAkse.own2 != 0; }

void OnActivate(HWND hwnd, SkeStruct* s, WPARAM wp, bool quiet)
{
    Ens& e = s->Ens;
    if (e.Active) {
        e.CaptionActive = 1;
        return;
    }
    if (!gLaastAdvarselVist) ClearDragAnchor(s);
    if (EnsOnActivate(&e, hwnd, wp, quiet)) EnsMaximize(&e, hwnd);
    if (s->RydMarkeringer) {
        s->RydMarkeringer = 0;
        GenopbygFraPosition(s);
    }
    bool fuld = false;
    if (s->PaneMode == 'N') {
        if (!ViserAktuelPosition(s)) {
            GenopbygFraPosition(s);
            fuld = true;
        } else {
            TagAktuelPosition(s);
        }
    }
    fuld = fuld || s->TypeFlag;
    OpdaterSkema(s, fuld || s->AktuelleObjekter, fuld ? kSkemaTegnAlt : kSkemaTegnRaekker | kSkemaTegnKolonner);
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    if (s->TypeFlag || s->AktuelleObjekter) Broadcast(s, UM_VIEW_SYNC, false);
}

void OnViewSync(HWND hwnd, SkeStruct* s, WPARAM wp)
{
    Ens& e = s->Ens;
    if ((e.Active && wp == 0) || FoelgerIkke(s)) return;
    const char m = s->TidsMode;
    s->SlotAkse.current = std::min(AktuelUnit(m), s->SlotAkse.count);
    const TidsModeIntervalRec& r = TidsModeInterval[s->ModeIndex <= 2 ? s->ModeIndex : 0];
    const bool nytOmraade = r.FoersteSlot != s->GemtFoersteSlot || r.SidsteSlot != s->GemtSidsteSlot ||
                            r.FoersteUgedag != s->GemtFoersteDag || r.SidsteUgedag != s->GemtSidsteDag;
    bool genopbyg = s->AktuelleObjekter != 0;
    if (s->Hosted) {
        s->Tilstand = 'V';
        FrigivSkemaLister(s);
        genopbyg = true;
    } else if (!ViserAktuelPosition(s)) {
        GenopbygFraPosition(s);
        genopbyg = true;
    } else {
        TagAktuelPosition(s);
    }
    const bool fuld = genopbyg || nytOmraade || s->TypeFlag;
    OpdaterSkema(s, genopbyg, fuld ? kSkemaTegnAlt : kSkemaTegnRaekker | kSkemaTegnKolonner);
    if (fuld) RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

// ---- clicks -------------------------------------------------------------------------------

// The cell of an axis under a pixel of its pane; right of or below the last one, the last one.
uint32_t CelleVed(int pixel, int offset, const GridMetrics& m, uint32_t antal)
{
    if (antal == 0) return 0;
    const uint32_t c = GridCellAt(pixel + offset, &m);
    if (c == 0) return pixel + offset <= 0 ? 1 : antal;
    return std::min(c, antal);
}

void OnClick(HWND hwnd, SkeStruct* s, UINT omraade, LPARAM lp)
{
    Ens& e = s->Ens;
    ClearDragAnchor(s);
    s->TooltipTekst = nullptr;
    if (!e.Active) {
        const bool maa = s->PaneMode == 'N' ? SendToTarget(UiTarget::Main, UM_MAIN_CAN_ACTIVATE) != 0
                                            : SendMessageA(H(e.hwndHost), UM_CAN_ACTIVATE, 0, LPARAM(hwnd)) != 0;
        if (!maa) return;
        OnActivate(hwnd, s, 1, false);
    }
    const int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
    int flag = 0;
    if ((omraade == UM_CLICK_HEAD || omraade == UM_CLICK_CELLS) && e.StyrX) {
        const uint32_t c = CelleVed(x, e.OffsetX, e.MetricsX, e.StyrX->count);
        if (c != 0 && c != e.StyrX->current) {
            e.StyrX->current = c;
            flag |= kSkemaTegnKolonner;
        }
        s->TraekAnker[0] = s->TraekAnker[2] = int(c);
    }
    if ((omraade == UM_CLICK_ROWHEAD || omraade == UM_CLICK_CELLS) && e.StyrY) {
        const uint32_t r = CelleVed(y, e.OffsetY, e.MetricsY, e.StyrY->count);
        if (r != 0 && r != e.StyrY->current) {
            e.StyrY->current = r;
            flag |= kSkemaTegnRaekker;
        }
        s->TraekAnker[1] = s->TraekAnker[3] = int(r);
    }
    if (flag) {
        OpdaterSkema(s, 0, flag);
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
        Broadcast(s, UM_VIEW_SYNC, true);
    }
}

// ---- keys ---------------------------------------------------------------------------------

bool Holdt(int vk) { return GetKeyState(vk) < 0; }

LRESULT OnKeyDown(HWND hwnd, SkeStruct* s, UINT msg, WPARAM vk)
{
    Ens& e = s->Ens;
    if (EnsCommonKey(&e, hwnd, msg, vk)) return 0;
    if (vk == VK_CONTROL) std::memset(e.TypeAhead, 0, sizeof e.TypeAhead);
    const bool ctrl = Holdt(VK_CONTROL), alt = Holdt(VK_MENU) || msg == WM_SYSKEYDOWN;
    if (!alt && !ctrl && IsTypeAheadKey(unsigned(vk)) && EnsTypeAhead(&s->ObjektAkse, unsigned(vk), &e) == 1) {
        OpdaterSkema(s, 1, kSkemaTegnAlt);
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
        Broadcast(s, UM_VIEW_SYNC, false);
        return 0;
    }
    // Ctrl with digits gathers a group number, chosen when Ctrl is let go.
    if (ctrl && !alt && ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z'))) {
        const size_t n = std::strlen(e.TypeAhead);
        if (n + 1 < sizeof e.TypeAhead) e.TypeAhead[n] = char(vk);
        return 0;
    }
    GridScroll* akse = nullptr;
    switch (vk) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_HOME:
    case VK_END: akse = e.StyrX; break;
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT: akse = e.StyrY; break;
    default: break;
    }
    if (!akse) return DefWindowProcA(hwnd, msg, vk, 0);
    const uint32_t foer = akse->current;
    GridKeyNavigate(unsigned(vk), akse, ctrl ? -1 : 0, alt ? -1 : 0, false, false);
    if (akse->current == 0 && akse->count > 0) akse->current = 1;
    if (akse->current != foer) {
        const bool objekter = akse == &s->ObjektAkse || akse == &s->UgeAkse;
        OpdaterSkema(s, 0, akse == e.StyrX ? kSkemaTegnKolonner : kSkemaTegnRaekker);
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
        (void)objekter;
    }
    return 0;
}

void OnKeyUp(HWND hwnd, SkeStruct* s, WPARAM vk)
{
    Ens& e = s->Ens;
    switch (vk) {
    case VK_SHIFT: ClearDragAnchor(s); break;
    case VK_CONTROL: {
        const int gruppe = GroupKeyEntry(e.TypeAhead);
        if (gruppe >= 0 && e.hwndTitle) SendMessageA(H(e.hwndTitle), UM_TB_PICK_GROUP, WPARAM(gruppe), 0);
        std::memset(e.TypeAhead, 0, sizeof e.TypeAhead);
        break;
    }
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        if ((vk == VK_UP || vk == VK_DOWN) && s->Layout == 'V' && s->AlleObjekter)
            SendMessageA(hwnd, UM_PAINT_ROWHEAD, 0, LPARAM(e.hwndRowHead));
        Broadcast(s, UM_VIEW_SYNC, false);
        break;
    default: break;
    }
}

// ---- other messages -----------------------------------------------------------------------

void OnSetTidsMode(HWND hwnd, SkeStruct* s, char mode, bool aktiver)
{
    if (mode != 'L' && mode != 'D' && mode != 'T') return;
    if (aktiver) OnActivate(hwnd, s, 1, false);
    const bool skiftet = mode != s->TidsMode;
    if (mode != 'T') s->UnitTab.clear();
    SkiftTidsMode(s, mode);
    InitSkeLayout(s);
    s->Ens.HeaderHeight = PrikHovedHoejde(s);
    EnsLayoutAreas(&s->Ens);
    EnsSize(&s->Ens, hwnd, s->Ens.rcClient.right + (s->Ens.OwnCaption ? gKitMetrics.cxFrame : 0),
            s->Ens.rcClient.bottom + (s->Ens.OwnCaption ? gKitMetrics.cyFrame : 0), s->Brik.antal);
    OpdaterSkema(s, 1, kSkemaTegnAlt);
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    if (skiftet) {
        HWND vaert = GetParent(H(s->Ens.hwndHost));
        if (vaert) SendMessageA(vaert, WM_KEYDOWN, VK_F3, 0);
    }
}

void OnGroupSelect(HWND hwnd, SkeStruct* s, WPARAM gruppe)
{
    s->GruppeMaske = gruppe >= 31 ? 0x7fffffffu : 1u << gruppe;
    if (s->Ens.pTabData) s->Ens.pTabData->GruppeValg = s->GruppeMaske;
    FrigivSkemaLister(s);
    OpdaterSkema(s, 1, kSkemaTegnAlt);
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    if (s->Ens.hwndTitle) SendMessageA(H(s->Ens.hwndTitle), UM_GROUP_NAMES_CHANGED, gruppe, 0);
    Broadcast(s, UM_VIEW_SYNC, true);
}

void OnSwtSelect(HWND hwnd, SkeStruct* s, WPARAM wp, LPARAM lp)
{
    Ens& e = s->Ens;
    if (lp == 0 && wp == 0) {
        s->ObjektAkse.own2 = FoelgerIkke(s) ? 0 : 1;
        if (!FoelgerIkke(s) && !e.Active) {
            GenopbygFraPosition(s);
            s->SlotAkse.current = std::min(AktuelUnit(s->TidsMode), s->SlotAkse.count);
        }
        OpdaterSkema(s, 1, kSkemaTegnAlt);
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
        return;
    }
    if (lp == 0 && wp >= WPARAM(kSwitchButtonId)) {
        const int ny = int(wp) - kSwitchButtonId;
        if (ny == s->Brik.aktiv || ny >= s->Brik.antal) return;
        if (e.hwndSwitchButtons[s->Brik.aktiv]) SendMessageA(H(e.hwndSwitchButtons[s->Brik.aktiv]), UM_NYB_UNHILITE, 0, 0);
        if (e.hwndSwitchButtons[ny]) SendMessageA(H(e.hwndSwitchButtons[ny]), UM_NYB_HILITE, 0, 0);
        s->Brik.aktiv = uint8_t(ny);
        SwtBrikSetActiveSwitch(s->Brik.slot, e.TabType, ny);
        SkemaMetrics(s);
        SendToTarget(UiTarget::Main, WM_KEYDOWN, VK_F3, 0);
        OpdaterSkema(s, 0, kSkemaTegnAlt);
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
        return;
    }
    switch (lp) {
    case 4096: EnsMinimize(&e, hwnd); break;
    case 8192: DestroyWindow(hwnd); break;
    case 16384: EnsMaximize(&e, hwnd); break;
    default: break;
    }
}

void OnImportDone(HWND hwnd, SkeStruct* s)
{
    ResetStatusFilter();
    s->VisFlereLag = 0;
    s->Tilstand = 'V';
    std::memset(s->Ens.TypeAhead, 0, sizeof s->Ens.TypeAhead);
    ClearDragAnchor(s);
    GenopbygFraPosition(s);
    OpdaterSkema(s, 1, kSkemaTegnAlt);
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void OnPaintArea(SkeStruct* s, UINT msg, HWND pane)
{
    Ens& e = s->Ens;
    s->Tegn = 1;
    const SkemaServices& sv = Services<SkemaServices>();
    if (msg == UM_PAINT_HEAD) {
        if (pane == H(e.hwndCorner) && sv.TegnHjoerne) sv.TegnHjoerne(s, kSkemaTegnAlt);
        else if (pane == H(e.hwndColHead) && sv.TegnHoved) sv.TegnHoved(s, kSkemaTegnAlt);
        if (e.HasStatusLine) SkemaStatBar(s, kSkemaTegnAlt);
    } else if (msg == UM_PAINT_ROWHEAD) {
        if (sv.TegnRaekker) sv.TegnRaekker(s, kSkemaTegnAlt);
    } else if (sv.TegnOmraade) {
        sv.TegnOmraade(s, kSkemaTegnAlt);
    }
}

// The row-head tooltips of the dot schedules' floating windows.
const char* RaekkeTip(int felt)
{
    switch (felt) {
    case 223: return "Antal lag (Ctrl+L)";
    case 279:
    case 280: return "Begivenheder undenfor synlig visning";
    case 351: return "Undervisningsforløb (Morvika)";
    case 369: return "Antal undervisningslektioner for ugen";
    case 370: return "Antal undervisningstimer for 3 uger (3 ugers regel)";
    default: return nullptr;
    }
}

bool ErPrikVindue(const SkeStruct* s) { return s->VinduesId >= IDM_AKTI_PRIK_UGE && s->VinduesId <= IDM_LOKA_PRIK_EN; }

void OnChildMouseMove(SkeStruct* s, WPARAM wp, LPARAM lp)
{
    Ens& e = s->Ens;
    if ((wp & MK_LBUTTON) && e.Active) return;   // a marking stroke is the mark-up's
    if (!ErPrikVindue(s) || s->Hosted) return;
    const int felt = SwtFieldIdAtX(0, e.TabType, s->Hoved[1].slot, s->Hoved[1].aktiv, GET_X_LPARAM(lp));
    const char* tip = RaekkeTip(felt);
    if (tip == s->TooltipTekst) return;
    s->TooltipTekst = tip;
    SendMessageA(H(e.hwndRowHead), UM_CHILD_TOOLTIP, 0, LPARAM(tip));
    if (tip) {
        TRACKMOUSEEVENT t{sizeof t, TME_HOVER | TME_LEAVE, H(e.hwndRowHead), 0};
        TrackMouseEvent(&t);
    }
}

LRESULT OnWindowPosition(SkeStruct* s, UINT msg, WPARAM wp, LPARAM lp, HWND hwnd)
{
    Ens& e = s->Ens;
    switch (msg) {
    case WM_SIZE:
        if (wp == SIZE_RESTORED) {
            EnsSize(&e, hwnd, LOWORD(lp) - 1, HIWORD(lp) - 1, s->Brik.antal);
            if (e.HasStatusLine) SkemaStatBarLayout(s);
            OpdaterSkema(s, 0, kSkemaTegnAlt);
        }
        return 0;
    case WM_GETMINMAXINFO: {
        auto* mm = reinterpret_cast<MINMAXINFO*>(lp);
        int b = 0, h = 0;
        SaetStoerrelse(s, &b, &h, 0x7fffffff, 0x7fffffff);
        mm->ptMaxTrackSize.x = b;
        mm->ptMaxTrackSize.y = h;
        return 0;
    }
    case WM_SIZING: {
        int b = 0, h = 0;
        SaetStoerrelse(s, &b, &h, 0x7fffffff, 0x7fffffff);
        ClampSizingRect(reinterpret_cast<RECT*>(lp), b, h, int(wp), 150, 100);
        return TRUE;
    }
    default: return 0;
    }
}

}  // namespace

SkeStruct* SkemaOf(HWND wnd)
{
    char cls[32] = {};
    if (!wnd || !GetClassNameA(wnd, cls, sizeof cls) || std::strcmp(cls, kKlasse) != 0) return nullptr;
    return Rec(wnd);
}

HWND CreateSkema(char kind, HINSTANCE inst, HWND parent, HWND partner, int left, int top, int right, int bottom,
                 TabDef* def, TabData* data, char tidsMode, char layout, char paneMode, char regArt, char tilstand,
                 int hosted, int alle, int type, int id)
{
    // 1
    auto* s = new (std::nothrow) SkeStruct{};
    if (!s) Stop("SkeStruct != NULL");
    // 2
    s->TypeFlag = (type & 1) ? 1 : 0;
    s->AktuelleObjekter = (type & 2) ? 1 : 0;
    // 3
    s->Ens.hInst = inst;
    s->partner = partner;
    s->VinduesId = id;
    s->AlleObjekter = uint8_t(alle ? 1 : 0);
    s->Hosted = uint8_t(hosted ? 1 : 0);
    s->TidsMode = tidsMode;
    s->Layout = layout;
    s->PaneMode = paneMode;
    s->Ens.TabType = kind;
    s->Tilstand = tilstand;
    s->RegArt = regArt;
    s->ModeIndex = uint8_t(TidsModeIndex(tidsMode));
    // 4
    if (!def || !data) FindTabByType(kind, &def, &data);
    s->Ens.pTabDef = def;
    s->Ens.pTabData = data;
    s->GruppeMaske = data && data->GruppeValg ? data->GruppeValg : 0x7fffffff;
    // 5
    VaelgSkemaLayout(s);
    InitSkeLayout(s);
    SkemaMetrics(s);
    SaetSkemaAkser(s);
    s->Ens.HasStatusLine = !hosted && paneMode != 'B' ? 1 : 0;
    s->Ens.RowHeadWidth = layout == 'V' ? 13 + SwtTotalWidth(kind, s->Hoved[1].slot, s->Hoved[1].aktiv) : 13;
    // 6
    int bredde = 0, hoejde = 0;
    SaetStoerrelse(s, &bredde, &hoejde, right - left, bottom - top);
    // 7
    HWND wnd = CreateWindowExA(0, kKlasse, nullptr, WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, left, top, bredde,
                               hoejde, parent, HMENU(INT_PTR(id)), inst, s);
    if (!wnd && !Rec(wnd)) delete s;
    return wnd;
}

LRESULT CALLBACK SkemaWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_CREATE) {
        OnCreate(hwnd, static_cast<SkeStruct*>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams));
        return 0;
    }
    SkeStruct* s = Rec(hwnd);
    if (!s) return DefWindowProcA(hwnd, msg, wp, lp);
    Ens& e = s->Ens;
    intptr_t svar = 0;
    if (msg >= WM_USER && SkemaBesked(s, msg, wp, lp, gKitMetrics, &svar)) return svar;
    switch (msg) {
    case WM_DESTROY: OnDestroy(hwnd, s); return 0;
    case WM_SIZE:
    case WM_GETMINMAXINFO:
    case WM_SIZING: return OnWindowPosition(s, msg, wp, lp, hwnd);
    case WM_SETFOCUS: SetFocus(gHwndMain); return 0;
    case WM_PAINT: EnsDrawFrame(&e); return 0;
    case WM_ERASEBKGND: return 0;
    case WM_SHOWWINDOW:
        if (wp) Broadcast(s, UM_VIEW_SYNC, true);
        break;
    case WM_NCLBUTTONDOWN: EnsActivateOnClick(&e, hwnd); break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: return OnKeyDown(hwnd, s, msg, wp);
    case WM_KEYUP: OnKeyUp(hwnd, s, wp); return 0;
    case WM_SYSCHAR:
        if (wp == '-') SendMessageA(hwnd, WM_SYSCOMMAND, SC_KEYMENU, '-');
        return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (const int f = EnsScroll(msg, &e, wp)) {
            TegnSkema(s, f);
            RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
        }
        return 0;
    case WM_MOUSEMOVE: EnsSetCursor(hwnd, lp, &e); return 0;
    case WM_MOUSELEAVE: EnsArrowCursor(hwnd); return 0;
    case WM_LBUTTONDOWN: EnsNcButtonDown(H(e.hwndHost), hwnd, &e.Grab, e.Active, e.State, lp); return 0;
    case WM_LBUTTONUP: Broadcast(s, UM_VIEW_SYNC, true); return 0;
    case WM_LBUTTONDBLCLK: EnsCaptionDblClk(lp, hwnd, &e); return 0;
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: EnsActivateOnClick(&e, hwnd); return 0;
    case WM_MOVING: EnsMoving(reinterpret_cast<RECT*>(lp), &e); return TRUE;

    case UM_ACTIVATE:
    case UM_ACTIVATE_QUIET: OnActivate(hwnd, s, wp, msg == UM_ACTIVATE_QUIET); return 0;
    case UM_DEACTIVATE:
        EnsOnDeactivate(&e);
        if (s->Hosted) SendMessageA(H(e.hwndHost), UM_WND_DEACTIVATED, 0, LPARAM(hwnd));
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_FRAME);
        return 0;
    case UM_REACTIVATE:
        e.Active = e.CaptionActive = 1;
        if (e.State == kEnsMinimized) EnsMaximize(&e, hwnd);
        return 0;
    case UM_VIEW_SYNC: OnViewSync(hwnd, s, wp); return 0;
    case UM_CLICK_HEAD:
    case UM_CLICK_ROWHEAD:
    case UM_CLICK_CELLS: OnClick(hwnd, s, msg, lp); return 0;
    case UM_PAINT_HEAD:
    case UM_PAINT_ROWHEAD:
    case UM_PAINT_CELLS: OnPaintArea(s, msg, HWND(lp)); return 0;
    case UM_CHILD_CAPTURE: return lp;
    case UM_CHILD_MOUSEMOVE: OnChildMouseMove(s, wp, lp); return 0;
    case UM_CHILD_MOUSELEAVE: SendMessageA(H(e.hwndRowHead), UM_CHILD_HIDETIP, 0, 0); return 0;
    case UM_CHILD_HOVER:
        if (s->TooltipTekst) SendMessageA(H(e.hwndRowHead), UM_CHILD_SHOWTIP, 0, LPARAM(s->TooltipTekst));
        return 0;
    case UM_CHILD_TOOLTIP:
        SendMessageA(H(e.hwndRowHead), UM_CHILD_HIDETIP, 0, 0);
        s->TooltipTekst = reinterpret_cast<const char*>(lp);
        return 0;
    case UM_REFRESH_OFF: s->Tegn = 0; return 0;
    case UM_REFRESH_ON:
        s->Tegn = 1;
        OpdaterSkema(s, 0, kSkemaTegnAlt);
        return 0;
    case UM_MOUSEWHEEL_FWD: EnsMouseWheel(wp, &e, hwnd); return 0;
    case UM_REPAINT_STATE: {
        const uint8_t gemt = e.Active;
        e.Active = wp ? 1 : 0;
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
        e.Active = gemt;
        e.CaptionActive = wp ? 1 : 0;
        if (e.OwnCaption) EnsDrawCaption(&e);
        return 0;
    }
    case UM_DATA_REBUILD:
    case UM_REFRESH:
        OpdaterSkema(s, 1, kSkemaTegnAlt);
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
        return 0;
    case UM_GET_CUR_OBJECT:
        return s->Tilstand == 'R' ? LRESULT(MarkeringsObjekt(s)) : LRESULT(ObjektVed(s, s->ObjektAkse.current));
    case UM_GET_TAB_TYPE: return LRESULT(uint8_t(e.TabType));
    case UM_GET_WND_CMD: return s->VinduesId;
    case UM_GET_HOSTED: return s->Hosted;
    case UM_GET_WND_STATE: return e.State;
    case UM_GET_WND_KIND: return s->Layout == 'V' ? 107 : 108;
    case UM_GET_TIDSMODE: return LRESULT(uint8_t(s->TidsMode));
    case UM_GET_SKEMA_MODE: return LRESULT(uint8_t(s->PaneMode));
    case UM_GET_SKESTRUCT: return LRESULT(s);
    case UM_GET_BLOKTAB: return s->BlokTab ? LRESULT(s->BlokTab->data()) : 0;
    case UM_GET_KRITERIER: return LRESULT(s->Kriterier);
    case UM_GET_SYGDOM: return s->Sygdom;
    case UM_GET_UGEANTAL: return std::max(s->BlokUger, gAntalUger);
    case UM_ER_SKEMA: return 1;
    case UM_GET_HEADER_HEIGHT: return e.HeaderHeight;
    case UM_SET_TIDSMODE: OnSetTidsMode(hwnd, s, char(wp), lp != 0); return 0;
    case UM_GROUP_SELECT: OnGroupSelect(hwnd, s, wp); return 0;
    case UM_GROUP_NAMES_CHANGED:
        if (e.hwndTitle) SendMessageA(H(e.hwndTitle), UM_GROUP_NAMES_CHANGED, 0, 0);
        return 0;
    case UM_SWT_SELECT: OnSwtSelect(hwnd, s, wp, lp); return 0;
    case UM_IMPORT_DONE: OnImportDone(hwnd, s); return 0;
    case UM_RING_CHOSEN:
        if (wp < gTabData_risy.wRecCnt + 1) {
            s->AktuelRingetid = uint32_t(wp);
            if (const auto f = Services<SkemaServices>().OpdaterRingeTab) f(s);
            OpdaterSkema(s, 1, kSkemaTegnAlt);
            RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
        }
        return 0;
    case UM_RING_SELECT:
        if (e.hwndTitle) SendMessageA(H(e.hwndTitle), UM_RING_SHOW, wp, 1);
        return 0;
    case UM_RING_CLOSED: gHusketRingetid = s->AktuelRingetid; return 0;
    default: break;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

// ---- registration ----------------------------------------------------------------------------

namespace {

struct SkemaKommando {
    int id;
    char kind;
    char layout;
    int alle;
};

const SkemaKommando kKommandoer[] = {
    {IDM_AKTI_UGE, 'K', 'L', 1},      {IDM_MEDA_UGE, 'M', 'L', 1},      {IDM_LOKA_UGE, 'L', 'L', 1},
    {IDM_AKTI_ALLE_UGER, 'K', 'L', 0}, {IDM_MEDA_ALLE_UGER, 'M', 'L', 0}, {IDM_LOKA_ALLE_UGER, 'L', 'L', 0},
    {IDM_AKTI_PRIK_UGE, 'K', 'V', 1}, {IDM_MEDA_PRIK_UGE, 'M', 'V', 1}, {IDM_LOKA_PRIK_UGE, 'L', 'V', 1},
    {IDM_AKTI_PRIK_EN, 'K', 'V', 0},  {IDM_MEDA_PRIK_EN, 'M', 'V', 0},  {IDM_LOKA_PRIK_EN, 'L', 'V', 0},
};

const struct {
    int id;
    char kind;
} kSaervinduer[] = {{IDM_AKTI_SKEMA, 'K'}, {IDM_MEDA_SKEMA, 'M'}, {IDM_LOKA_SKEMA, 'L'}};

int KlientB(HWND w)
{
    RECT r{};
    GetClientRect(w, &r);
    return r.right;
}
int KlientH(HWND w)
{
    RECT r{};
    GetClientRect(w, &r);
    return r.bottom;
}

// The preferred size of a hosted window of a kind, before it exists.
int HostetStoerrelse(char kind, bool bredde)
{
    SkeStruct s{};
    s.Ens.TabType = kind;
    FindTabByType(kind, &s.Ens.pTabDef, &s.Ens.pTabData);
    s.Hosted = 1;
    s.AlleObjekter = 1;
    s.Layout = 'L';
    s.TidsMode = 'L';
    s.GruppeMaske = 0x7fffffff;
    VaelgSkemaLayout(&s);
    InitSkeLayout(&s);
    SkemaMetrics(&s);
    return bredde ? SkemaPrefWidth(&s, 0x7fffffff, 2, gKitMetrics) : SkemaPrefHeight(&s, 0x7fffffff, gKitMetrics);
}

}  // namespace

bool SkemaVisBegivenhed(UiWnd skema, uint32_t entry, int* aarIndeks, int* uge, uint32_t* rec)
{
    const SkeStruct* s = SkemaOf(static_cast<HWND>(skema));
    if (!s || entry == 0 || entry > s->lkSkeVisListe.Antal()) return false;
    const SkeVisPost& p = s->lkSkeVisListe.poster[entry];
    *aarIndeks = p.aarIndeks;
    *uge = p.uge;
    *rec = p.forste;
    return true;
}

void RegisterSkemaCommands()
{
    for (const SkemaKommando& k : kKommandoer) {
        if (HasOpener(k.id)) continue;   // a test's own stays
        RegisterOpener(k.id, [k](int id, int mode, int x, int y, int w, int h) -> UiWnd {
            return CreateSkema(k.kind, GetModuleHandleA(nullptr), gHwndDesktop, nullptr, x, y, std::max(x + 150, w),
                               std::max(y + 100, h), nullptr, nullptr, 'L', k.layout, 'N', 'S', 'V', 0, k.alle, mode,
                               id);
        });
    }
    for (const auto& v : kSaervinduer) {
        if (HasSpecialContent(v.id)) continue;
        const char kind = v.kind;
        RegisterSpecialContent(v.id, SpecialContent{[kind](UiWnd element, int id) -> UiWnd {
                                                         HWND e = static_cast<HWND>(element);
                                                         HWND w = CreateSkema(kind, GetModuleHandleA(nullptr), e, nullptr,
                                                                              0, 0, KlientB(e), KlientH(e), nullptr,
                                                                              nullptr, 'L', 'L', 'N', 'S', 'V', 1, 1, 0, id);
                                                         if (w) {
                                                             MoveWindow(w, 0, 0, KlientB(e), KlientH(e), FALSE);
                                                             ShowWindow(w, SW_SHOWNA);
                                                         }
                                                         return w;
                                                     },
                                                     [kind] { return HostetStoerrelse(kind, false); },
                                                     [kind] { return HostetStoerrelse(kind, true); }, nullptr});
    }
}

// ---- plain painters ----------------------------------------------------------------------------

namespace {

void Fyld(HDC dc, int l, int t, int r, int b, COLORREF c)
{
    HBRUSH br = CreateSolidBrush(c);
    RECT rc{l, t, r, b};
    FillRect(dc, &rc, br);
    DeleteObject(br);
}

void Tekst(HDC dc, RECT r, const char* t, COLORREF farve, UINT just = DT_CENTER)
{
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, farve);
    DrawTextA(dc, t, -1, &r, just | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// The text of an entry of an axis: an object's name, a week's number, a unit's day or slot.
void AkseTekst(const SkeStruct* s, const GridScroll* akse, uint32_t n, char* buf, size_t lgd)
{
    buf[0] = '\0';
    if (akse == &s->ObjektAkse) {
        const uint32_t rec = ObjektVed(s, n);
        if (rec && s->Ens.pTabDef)
            std::snprintf(buf, lgd, "%s", FieldValueText(nullptr, s->Ens.pTabDef, s->Ens.pTabData, 1, rec, 0, 0, 0, true));
    } else if (akse == &s->UgeAkse) {
        const uint32_t uge = ColumnToWeek(int(UgeVed(s, n)));
        if (uge) std::snprintf(buf, lgd, "Uge %u", unsigned(uge % 100));
    } else if (n >= 1) {
        static const char* const kDage[] = {"", "Ma", "Ti", "On", "To", "Fr", "Lø", "Sø"};
        const int dag = UnitToDay(s->TidsMode, n);
        if (s->TidsMode == 'D') {
            std::snprintf(buf, lgd, "%s", kDage[std::clamp(dag, 1, 7)]);
        } else {
            const int32_t slot = UnitToSlot(s->TidsMode, n, 0);
            const TidsModeIntervalRec& m = TidsModeInterval[s->ModeIndex <= 2 ? s->ModeIndex : 0];
            if (slot == m.FoersteSlot) std::snprintf(buf, lgd, "%s", kDage[std::clamp(dag, 1, 7)]);
            else if (s->TidsMode == 'L') std::snprintf(buf, lgd, "%d", int(slot));
            else if ((slot - 1) % 12 == 0) std::snprintf(buf, lgd, "%d", int((slot - 1) / 12));
        }
    }
}

COLORREF Markoer(const SkeStruct* s) { return s->Ens.Active ? RGB(0, 0, 128) : RGB(160, 160, 160); }

void TegnCeller(SkeStruct* s, int)
{
    Ens& e = s->Ens;
    HDC dc = static_cast<HDC>(e.dcGrid.hdc);
    if (!dc || !e.StyrX || !e.StyrY) return;
    RECT pr;
    GetClientRect(H(e.hwndGrid), &pr);
    Fyld(dc, 0, 0, pr.right, pr.bottom, RGB(208, 208, 208));
    const uint32_t x0 = std::max<uint32_t>(1, GridCellAt(e.OffsetX, &e.MetricsX));
    const uint32_t y0 = std::max<uint32_t>(1, GridCellAt(e.OffsetY, &e.MetricsY));
    for (uint32_t r = y0; r <= e.StyrY->count; ++r) {
        const int t = GridCellStart(r, &e.MetricsY) - e.OffsetY;
        if (t > pr.bottom) break;
        const int b = GridCellEnd(r, &e.MetricsY) - e.OffsetY;
        for (uint32_t c = x0; c <= e.StyrX->count; ++c) {
            const int l = GridCellStart(c, &e.MetricsX) - e.OffsetX;
            if (l > pr.right) break;
            const int rr = GridCellEnd(c, &e.MetricsX) - e.OffsetX;
            const bool cur = r == e.StyrY->current && c == e.StyrX->current;
            Fyld(dc, l, t, rr, b, cur ? Markoer(s) : RGB(255, 255, 255));
        }
    }
}

void TegnAkseHoved(SkeStruct* s, HWND pane, HDC dc, const GridScroll* akse, bool kolonner)
{
    Ens& e = s->Ens;
    if (!dc || !pane || !akse) return;
    RECT pr;
    GetClientRect(pane, &pr);
    Fyld(dc, 0, 0, pr.right, pr.bottom, GetSysColor(COLOR_BTNFACE));
    const GridMetrics& m = kolonner ? e.MetricsX : e.MetricsY;
    const int off = kolonner ? e.OffsetX : e.OffsetY;
    char buf[96];
    for (uint32_t n = std::max<uint32_t>(1, GridCellAt(off, &m)); n <= akse->count; ++n) {
        const int a = GridCellStart(n, &m) - off, b = GridCellEnd(n, &m) - off;
        if (a > (kolonner ? pr.right : pr.bottom)) break;
        AkseTekst(s, akse, n, buf, sizeof buf);
        if (!buf[0]) continue;
        RECT r = kolonner ? RECT{a, 0, std::max(b, a + 24), pr.bottom} : RECT{2, a, pr.right, std::max(b, a + 11)};
        Tekst(dc, r, buf, n == akse->current ? RGB(200, 0, 0) : GetSysColor(COLOR_BTNTEXT),
              kolonner ? DT_LEFT : DT_LEFT);
    }
}

void TegnKolonneHoved(SkeStruct* s, int)
{
    TegnAkseHoved(s, H(s->Ens.hwndColHead), static_cast<HDC>(s->Ens.dcColHead.hdc), s->Ens.StyrX, true);
}

void TegnRaekkeHoved(SkeStruct* s, int)
{
    TegnAkseHoved(s, H(s->Ens.hwndRowHead), static_cast<HDC>(s->Ens.dcRowHead.hdc), s->Ens.StyrY, false);
}

void TegnHjoerne(SkeStruct* s, int)
{
    Ens& e = s->Ens;
    HDC dc = static_cast<HDC>(e.dcCorner.hdc);
    if (!dc || !e.hwndCorner) return;
    RECT pr;
    GetClientRect(H(e.hwndCorner), &pr);
    Fyld(dc, 0, 0, pr.right, pr.bottom, GetSysColor(COLOR_BTNFACE));
    char buf[96];
    AkseTekst(s, e.StyrSide, e.StyrSide ? e.StyrSide->current : 0, buf, sizeof buf);
    Tekst(dc, pr, buf, GetSysColor(COLOR_BTNTEXT));
}

void SaetBar(KitWnd bar, int range, int side, int position) { InitScrollBar(range, side, position, H(bar)); }

}  // namespace

void SkemaVinduesServices(SkemaServices& s)
{
    SkemaStatBarServices(s);
    s.SaetScrollBar = SaetBar;
    if (!s.TegnOmraade) s.TegnOmraade = TegnCeller;
    if (!s.TegnHoved) s.TegnHoved = TegnKolonneHoved;
    if (!s.TegnRaekker) s.TegnRaekker = TegnRaekkeHoved;
    if (!s.TegnHjoerne) s.TegnHjoerne = TegnHjoerne;
}
