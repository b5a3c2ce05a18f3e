#include "timetable/ui/skemawnd.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "kit/commands.h"
#include "kit/keys.h"
#include "kit/palette.h"
#include "kit/switchfield.h"
#include "kit/ui/keys_win32.h"
#include "kit/ui/mainhandles.h"
#include "kit/ui/wndhelp.h"
#include "kit/ui/workproc.h"
#include "kit/ui/workwnd.h"
#include "kit/wndlist.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "store/avs.h"
#include "store/catalogue.h"
#include "store/fieldtext.h"
#include "store/period.h"
#include "store/settingvalues.h"
#include "timetable/opmaerk.h"
#include "timetable/skemabesked.h"
#include "timetable/skemakeys.h"
#include "timetable/skemalister.h"
#include "timetable/skemaopdater.h"
#include "timetable/skemaopsaet.h"
#include "timetable/skemavindue.h"
#include "timetable/statusfilter.h"
#include "timetable/ui/skemaceller.h"
#include "timetable/ui/skemahoved.h"
#include "timetable/ui/skemastatbar.h"

namespace {

constexpr const char kKlasse[] = "SkemaWndClass";

[[noreturn]] void Stop(const char* betingelse) { LogAssertStop(betingelse, "SKEMA"); }

bool Holdt(int vk) { return GetKeyState(vk) < 0; }

// Every window of the screen layouts and of the open-window list, or all but this one.
void Broadcast(const SkeStruct* s, unsigned msg, bool medSelv, uintptr_t wp = 0)
{
    BroadcastWndMsg(msg, wp, 0, medSelv ? nullptr : s->hwnd);
}

// What a refresh with the flags repaints, taken before it (it makes the cursor's previous
// position its current one); a rebuild repaints everything.
struct Delvis {
    SkemaTegnUdsnit udsnit;
    SkemaHovedUdsnit hoved;
    int ox, oy;
    Delvis(const SkeStruct* s, int rebuild, int flag)
        : udsnit(rebuild ? SkemaTegnUdsnit{} : SkemaTegnDele(s, flag)),
          hoved(rebuild ? SkemaHovedUdsnit{} : SkemaHovedDele(s, flag)), ox(s->Ens.OffsetX), oy(s->Ens.OffsetY)
    {
    }
    // Invalidates only the parts repainted while the view stayed in place, else the window.
    void Gentegn(HWND hwnd, SkeStruct* s) const
    {
        if (s->Ens.OffsetX != ox || s->Ens.OffsetY != oy || !InvaliderSkemaDele(s, udsnit, hoved)) ::Gentegn(hwnd);
    }
};

// Carries out a decision: the refresh, then the announcement of the new position.
void Udfoer(HWND hwnd, SkeStruct* s, const SkemaHandling& h)
{
    const Delvis delvis(s, h.rebuild, h.flag);
    UdfoerSkemaHandling(s, h);
    if (h.flag) delvis.Gentegn(hwnd, s);
}

// The layout's preferred size for the room from the window's top-left corner.
void SaetStoerrelse(const SkeStruct* s, int* bredde, int* hoejde, int rumB, int rumH)
{
    *bredde = SkemaPrefWidth(s, rumB, s->Hosted ? 2 : 0, gKitMetrics);
    *hoejde = SkemaPrefHeight(s, rumH, gKitMetrics);
}

// A time-mode change, with the window side: the bell-time selector of the title strip and the
// header height.
// The time mode set (again); beholdRing: a lesson-mode window keeps the bell system it shows
// (the mode re-applied), instead of taking the one remembered last.
void SkiftMode(SkeStruct* s, char mode, bool beholdRing = false)
{
    const uint32_t vist = s->AktuelRingetid;
    int ring = SkiftTidsMode(s, mode);
    if (beholdRing && mode == 'L') {
        s->AktuelRingetid = vist;
        ring = int(vist);
    }
    if (s->Ens.hwndTitle && ring != kRingIntet) SendMessageA(HWND(s->Ens.hwndTitle), UM_RING_SET, WPARAM(ring), 0);
    s->Ens.HeaderHeight = PrikHovedHoejde(s);
}

void ClearDragAnchor(SkeStruct* s)
{
    std::fill(std::begin(s->TraekAnker), std::end(s->TraekAnker), 0);
    s->StregMode = 0;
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
    return t;
}

void OnCreate(HWND hwnd, SkeStruct* s)
{
    Ens& e = s->Ens;
    // The host and instance, painting held off (the kit stored the record).
    s->LagMaks = 1;
    e.hwndHost = GetParent(hwnd);
    e.hInst = HINSTANCE(GetWindowLongPtrA(hwnd, GWLP_HINSTANCE));
    s->Tegn = 0;
    GenaktiverLaastAdvarsel();
    s->hwnd = hwnd;
    // The caption and whether a status line is shown.
    e.OwnCaption = SkemaEgenCaption(s) ? 1 : 0;
    std::snprintf(e.Caption, sizeof e.Caption, "%s", SkemaCaption(s));
    SetWindowTextA(hwnd, e.Caption);
    e.HasStatusLine = s->Tilstand == 'V' && SkemaHarStatusLinje(s, gVinduerMedOpg != 0) ? 1 : 0;
    // The type-ahead buffer, as long as the key field is wide.
    std::memset(e.TypeAhead, 0, sizeof e.TypeAhead);
    e.TypeAheadMax = e.pTabDef ? uint8_t(std::min<int>(e.pTabDef->Felt[1].VisBredde, kTypeAheadSize - 1)) : 0;
    // The layout, the switch fields' width and the room of the row heads.
    VaelgSkemaLayout(s);
    s->FeltBreddeSum = 0;
    for (int n = 0; n < (e.TabType == 'M' ? 4 : 3); ++n)
        s->FeltBreddeSum += SwtFieldWidth(e.TabType, s->Hoved[2].slot, n, s->Hoved[2].aktiv);
    e.SwitchReserve = s->Brik.antal * gKitMetrics.cxVScroll + 4;  // before the layout; the list comes below
    e.RowHeadWidth = SkemaRowHeadWidth(s);
    // The group mask the window starts with.
    s->GruppeMaske = SkemaStartGruppeMaske(s);
    // The grid metrics and the client areas.
    SkemaMetrics(s);
    RECT rc;
    GetClientRect(hwnd, &rc);
    e.rcClient = EnsClientArea(&e, rc.right, rc.bottom, true);
    e.HeaderHeight = PrikHovedHoejde(s);
    e.hdc = GetDC(hwnd);
    e.ScrollFlags = kEnsHScroll | kEnsVScroll;
    e.Gap = 1;
    EnsLayoutAreas(&e);
    // The switch buttons, the title strip and the scroll bars.
    if (!EnsReserveSwitches(&e, s->Brik.antal)) Stop("SkeStruct->Ens.hwndSwitchButtons != NULL");
    const EnsTitleSettings titel = TitelFor(s);
    EnsCreateChildren(&e, hwnd, s->Brik.antal, &titel, nullptr, true, true, nullptr);
    EnsMoveSwitchHilite(&e, s->Brik.antal, -1, s->Brik.aktiv);
    // The bell-system flags: one per bell-system record plus one.
    s->RingeTab.assign(size_t(gTabData_risy.wRecCnt) + 1, 0);
    // The time mode the window opens in.
    SkiftMode(s, s->TidsMode);
    // The editor pane marking a new block shares its partner's mark-up grid.
    SkeStruct* partner =
        s->partner ? reinterpret_cast<SkeStruct*>(SendMessageA(HWND(s->partner), UM_GET_SKESTRUCT, 0, 0)) : nullptr;
    if (s->Tilstand == 'B' && partner) DelBlokTab(s, partner);
    // An editor pane opened without a schedule window behind it marks in a grid of its own.
    if (s->PaneMode == 'B' && !s->BlokTab) AllokerBlokTab(s);
    // A pane of a correction takes its partner's layers and tells the partner it edits.
    if ((s->Tilstand == 'R' || s->Tilstand == 'S') && partner) {
        s->VisFlereLag = uint8_t(SendMessageA(HWND(s->partner), UM_GET_LAG, 0, 0) ? 1 : 0);
        SendMessageA(HWND(s->partner), UM_SKEMA_EDIT_REMARK, 1, LPARAM(s));
        if (s->PaneMode == 'B' && s->Tilstand == 'R') SendMessageA(HWND(s->partner), UM_PARTNER_VISLISTE, 0, LPARAM(s));
    }
    // An editor pane lists its one object and builds its week table.
    if (s->PaneMode == 'B') {
        EnkeltObjTab(s);
        ByggUgeTab(0, s);
    }
    // The bell time shown in the title strip, and the bell table brought up to date.
    if (e.hwndTitle) SendMessageA(HWND(e.hwndTitle), UM_RING_SHOW, s->AktuelRingetid, 0);
    gHuskRingetid = 0;
    if (const auto f = Services<SkemaServices>().OpdaterRingeTab) f(s);
    // Only a viewing window can be active; the others start frozen.
    if (s->Tilstand != 'V') {
        s->Fastfrosset = 1;
        e.Active = 0;
    } else {
        e.Active = EnsHostAllowsActivation(&e, hwnd) ? 1 : 0;
    }
    e.CaptionActive = e.Active;
    // A viewing window with its own caption joins the window list; the host hears of the activation.
    if (SkemaEgenCaption(s) && s->Tilstand == 'V') AddWndList(hwnd);
    if (e.Active) SendMessageA(HWND(e.hwndHost), UM_WND_ACTIVATED, 1, LPARAM(hwnd));
    // The first build and paint, and the status bar.
    OpdaterSkema(s, 1, kSkemaTegnAlt);
    if (e.HasStatusLine) {
        CreateStatBar(s);
        SkemaStatBarLayout(s);
    }
    // The memory use after the window was made, in the log.
    char tekst[64];
    std::snprintf(tekst, sizeof tekst, "WM_CREATE SkemaWndProc (hwnd: %x)", unsigned(uintptr_t(hwnd)));
    LogMemoryUse(tekst);
}

void OnDestroy(HWND hwnd, SkeStruct* s)
{
    Ens& e = s->Ens;
    s->Tegn = 0;
    if (SkemaEgenCaption(s)) EnsOnDestroy(&e, hwnd);
    FrigivBlokTab(s);
    FrigivSkemaLister(s);
    DestroyStatBar(s);
    EnsReleaseWindow(&e, hwnd);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    delete s;
    LogPrintf("WM_DESTROY SkemaWndProc (hwnd: %x)\n", unsigned(uintptr_t(hwnd)));
}

// ---- activation, following, clicks --------------------------------------------------------

void OnActivate(HWND hwnd, SkeStruct* s, WPARAM wp, LPARAM lp, bool quiet)
{
    Ens& e = s->Ens;
    if (!SkemaAktiverStart(s, gLaastAdvarselVist)) return;
    if (s->PaneMode == 'B' && s->Tilstand == 'R' && s->partner) {
        SendMessageA(hwnd, UM_SET_KRITERIER, 0, LPARAM(s->Kriterier));
        SendMessageA(HWND(s->partner), UM_PARTNER_VISLISTE, 0, LPARAM(s));
    }
    if (!quiet) {
        SendMessageA(HWND(e.hwndHost), UM_WND_ACTIVATED, wp, lp ? lp : LPARAM(hwnd));
        if (e.State == kEnsMinimized) EnsMaximize(&e, hwnd);
    }
    SkemaHandling h = SkemaAktiverVisning(s);
    h.selvMed = false;
    Udfoer(hwnd, s, h);
}

// A click in an area: an inactive window asks first whether it may become active.
void OnClick(HWND hwnd, SkeStruct* s, int omraade, LPARAM lp)
{
    Ens& e = s->Ens;
    ClearDragAnchor(s);
    if (!e.Active) {
        const bool maa = s->PaneMode == 'N' ? SendToTarget(UiTarget::Main, UM_MAIN_CAN_ACTIVATE) != 0
                                            : SendMessageA(HWND(e.hwndHost), UM_CAN_ACTIVATE, 0, LPARAM(hwnd)) != 0;
        if (!maa) return;
        OnActivate(hwnd, s, 1, 0, false);
    }
    const SkemaHandling h = SkemaKlik(s, omraade, GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
    if (h.flag && omraade != kOmraadeHoved && s->Layout == 'V' && s->AlleObjekter)
        SendMessageA(hwnd, UM_PAINT_ROWHEAD, 0, LPARAM(e.hwndRowHead));
    Udfoer(hwnd, s, h);
}

// ---- keys ---------------------------------------------------------------------------------

// A key: type-ahead on the objects first (keys without a modifier); then the key's command,
// and what it passed on.
LRESULT OnKey(HWND hwnd, SkeStruct* s, KeyRec k)
{
    Ens& e = s->Ens;
    const bool blot = !k.Alt && !k.Ctrl && !k.Shift;
    if (blot && IsTypeAheadKey(unsigned(k.Key)) && SkemaTypeAhead(s, unsigned(k.Key), false, false) == 1) {
        OpdaterSkema(s, 1, kSkemaTegnAlt);
        Gentegn(hwnd);
        Broadcast(s, UM_VIEW_SYNC, false);
        return 0;
    }
    const char svar = SkemaKeyCommand(kSkemaTastUdfoer, k, s);
    if (svar != 1 || !IsWindow(hwnd) || WndRec<SkeStruct>(hwnd) != s) return svar;
    char caption[sizeof e.Caption];
    std::memcpy(caption, e.Caption, sizeof caption);
    int rebuild = 0, flag = 0;
    SkemaKeyDown(&k, s, &rebuild, &flag);
    if (std::memcmp(caption, e.Caption, sizeof caption) != 0) {
        SetWindowTextA(hwnd, e.Caption);
        if (e.OwnCaption) RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    }
    if (flag) {
        const Delvis delvis(s, rebuild, flag);
        OpdaterSkema(s, rebuild, flag);
        delvis.Gentegn(hwnd, s);
    }
    return svar;
}

LRESULT OnKeyDown(HWND hwnd, SkeStruct* s, UINT msg, WPARAM vk, LPARAM lp)
{
    Ens& e = s->Ens;
    if (EnsCommonKey(&e, hwnd, msg, vk)) return 0;
    if (vk == VK_CONTROL) std::memset(e.TypeAhead, 0, sizeof e.TypeAhead);
    KeyRec k{};
    DecodeKeyMsgWithState(&k, msg, vk, lp, Holdt(VK_SHIFT), Holdt(VK_CONTROL), Holdt(VK_MENU) || msg == WM_SYSKEYDOWN);
    return OnKey(hwnd, s, k);
}

// The shortcut list at the mouse.
void OnRButtonDown(HWND hwnd, SkeStruct* s)
{
    EnsActivateOnClick(&s->Ens, hwnd);
    POINT p;
    GetCursorPos(&p);
    CreateShortCut(static_cast<HINSTANCE>(s->Ens.hInst), hwnd, p.x, p.y, SkemaGenveje(s));
}

void OnKeyUp(HWND hwnd, SkeStruct* s, WPARAM vk)
{
    const SkemaTastOp op = SkemaKeyUp(s, unsigned(vk));
    if (op.gruppe >= 0 && s->Ens.hwndTitle) SendMessageA(HWND(s->Ens.hwndTitle), UM_TB_PICK_GROUP, WPARAM(op.gruppe), 0);
    if (op.raekkeHoveder) SendMessageA(hwnd, UM_PAINT_ROWHEAD, 0, LPARAM(s->Ens.hwndRowHead));
    if (op.broadcast) Broadcast(s, UM_VIEW_SYNC, false);
}

// ---- other messages -----------------------------------------------------------------------

void OnSetTidsMode(HWND hwnd, SkeStruct* s, char mode, bool aktiver)
{
    if (mode != 'L' && mode != 'D' && mode != 'T') return;
    if (aktiver) OnActivate(hwnd, s, 1, 0, false);
    const bool skiftet = mode != s->TidsMode;
    if (mode != 'T') s->UnitTab.clear();
    SkiftMode(s, mode, !skiftet);
    RECT rc;
    GetClientRect(hwnd, &rc);
    EnsSize(&s->Ens, hwnd, rc.right - 1, rc.bottom - 1, s->Brik.antal);
    OpdaterSkema(s, 1, kSkemaTegnAlt);
    Gentegn(hwnd);
    if (skiftet)
        if (HWND vaert = GetParent(HWND(s->Ens.hwndHost))) SendMessageA(vaert, WM_KEYDOWN, VK_F3, 0);
}

void OnSwtSelect(HWND hwnd, SkeStruct* s, WPARAM wp, LPARAM lp)
{
    // The caption buttons are the kit's (EnsCommonMessage); the switch buttons are the window's.
    if (lp != 0 || wp < WPARAM(kSwitchButtonId)) return;
    Ens& e = s->Ens;
    const int ny = int(wp) - kSwitchButtonId;
    if (ny == s->Brik.aktiv || ny >= s->Brik.antal) return;
    EnsMoveSwitchHilite(&e, s->Brik.antal, s->Brik.aktiv, ny);
    s->Brik.aktiv = uint8_t(ny);
    SwtBrikSetActiveSwitch(s->Brik.slot, e.TabType, ny);
    SkemaMetrics(s);
    SendToTarget(UiTarget::Main, WM_KEYDOWN, VK_F3, 0);
    OpdaterSkema(s, 0, kSkemaTegnAlt);
    Gentegn(hwnd);
}

void OnPaintArea(SkeStruct* s, UINT msg, HWND pane, const RECT* klip)
{
    Ens& e = s->Ens;
    s->Tegn = 1;
    const SkemaServices& sv = Services<SkemaServices>();
    const SkemaCelleKlip del(klip);
    if (msg == UM_PAINT_HEAD) {
        if (pane == HWND(e.hwndCorner) && sv.TegnHjoerne) sv.TegnHjoerne(s, kSkemaTegnAlt);
        else if (pane == HWND(e.hwndColHead) && sv.TegnHoved) sv.TegnHoved(s, kSkemaTegnAlt);
        if (e.HasStatusLine) SkemaStatBar(s, kSkemaTegnAlt);
    } else if (msg == UM_PAINT_ROWHEAD) {
        if (sv.TegnRaekker) sv.TegnRaekker(s, kSkemaTegnAlt);
    } else if (sv.TegnOmraade) {
        sv.TegnOmraade(s, kSkemaTegnAlt);
    }
}

// The title strip asks for its info field: painting is switched on, the field gets the
// window's description and the corner is painted with it.
void OnInfoPaint(SkeStruct* s, HWND felt)
{
    s->Tegn = 1;
    TegnSkemaInfo(s, felt);
    if (const auto hjoerne = Services<SkemaServices>().TegnHjoerne) hjoerne(s, kSkemaTegnAlt);
}

// The child pane the mouse last moved over (UM_CHILD_CAPTURE).
HWND gMusBarn = nullptr;

void OnChildMouseMove(SkeStruct* s, WPARAM wp, LPARAM lp)
{
    Ens& e = s->Ens;
    if ((wp & MK_LBUTTON) && e.Active) {
        // Dragging over the cells marks them.
        if (gMusBarn == HWND(e.hwndGrid) && e.StyrX && e.StyrY) {
            const uint32_t x = e.StyrX->current, y = e.StyrY->current;
            TraekMark(s, GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
            if (x != e.StyrX->current || y != e.StyrY->current) Gentegn(HWND(s->hwnd));
        }
        return;
    }
    const char* tip = SkemaRaekkeTip(s, GET_X_LPARAM(lp));
    if (tip == s->TooltipTekst) return;
    s->TooltipTekst = tip;
    SendMessageA(HWND(e.hwndRowHead), UM_CHILD_TOOLTIP, 0, LPARAM(tip));
    if (tip) {
        TRACKMOUSEEVENT t{sizeof t, TME_HOVER | TME_LEAVE, HWND(e.hwndRowHead), 0};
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
    return WndRec<SkeStruct>(wnd);
}

HWND CreateSkema(const SkemaOpret& p, HINSTANCE inst, HWND parent, HWND partner)
{
    // The window's record.
    auto* s = new (std::nothrow) SkeStruct{};
    if (!s) Stop("SkeStruct != NULL");
    // What the window shows, its axes, status line and row heads.
    s->Ens.hInst = inst;
    s->partner = partner;
    InitSkemaOpret(s, p);
    SaetSkemaAkser(s);
    s->Ens.HasStatusLine = SkemaHarStatusLinje(s, gVinduerMedOpg != 0) ? 1 : 0;
    s->Ens.RowHeadWidth = SkemaRowHeadWidth(s);
    // Its size.
    int bredde = 0, hoejde = 0;
    SaetStoerrelse(s, &bredde, &hoejde, p.right - p.left, p.bottom - p.top);
    // The window, made by the kit, which stores the record (and deletes it when no window came).
    return CreateWorkWnd(kKlasse, nullptr, 0, p.left, p.top, bredde, hoejde, parent, p.vinduesId, s, inst);
}

HWND CreateSkema(char kind, HINSTANCE inst, HWND parent, HWND partner, int left, int top, int right, int bottom,
                 TabDef* def, TabData* data, char tidsMode, char layout, char paneMode, char regArt, char tilstand,
                 int hosted, int alle, int type, int id)
{
    SkemaOpret p;
    p.art = kind;
    p.left = left;
    p.top = top;
    p.right = right;
    p.bottom = bottom;
    p.tidsMode = tidsMode;
    p.layout = layout;
    p.paneMode = paneMode;
    p.regArt = regArt;
    p.tilstand = tilstand;
    p.hosted = uint8_t(hosted ? 1 : 0);
    p.alleObjekter = uint8_t(alle ? 1 : 0);
    p.type = type;
    p.vinduesId = id;
    HWND w = CreateSkema(p, inst, parent, partner);
    // A table given apart from its letter (the event editor's subjects) replaces the looked-up one.
    if (w && def && data)
        if (SkeStruct* s = WndRec<SkeStruct>(w)) {
            s->Ens.pTabDef = def;
            s->Ens.pTabData = data;
            OpdaterSkema(s, 1, kSkemaTegnAlt);
        }
    return w;
}

namespace {

// The schedule window's own answers to messages the kit answers for other windows: its
// questions and repaint states (SkemaBesked) and its activation.
bool SkemaFoerst(HWND hwnd, SkeStruct* s, UINT msg, WPARAM wp, LPARAM lp, LRESULT* svar)
{
    if (msg < WM_USER) return false;
    intptr_t r = 0;
    if (SkemaBesked(s, msg, wp, lp, gKitMetrics, &r)) {
        *svar = r;
        return true;
    }
    Ens& e = s->Ens;
    switch (msg) {
    case UM_ACTIVATE:
    case UM_ACTIVATE_QUIET: OnActivate(hwnd, s, wp, lp, msg == UM_ACTIVATE_QUIET); break;
    case UM_REACTIVATE:
        e.Active = e.CaptionActive = 1;
        if (e.State == kEnsMinimized) EnsMaximize(&e, hwnd);
        break;
    default: return false;
    }
    *svar = 0;
    return true;
}

LRESULT SkemaEgen(HWND hwnd, SkeStruct* s, UINT msg, WPARAM wp, LPARAM lp)
{
    Ens& e = s->Ens;
    switch (msg) {
    case WM_DESTROY: OnDestroy(hwnd, s); return 0;
    case WM_SIZE:
    case WM_GETMINMAXINFO:
    case WM_SIZING: return OnWindowPosition(s, msg, wp, lp, hwnd);
    case WM_SHOWWINDOW:
        if (wp) Broadcast(s, UM_VIEW_SYNC, true);
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: return OnKeyDown(hwnd, s, msg, wp, lp);
    case WM_KEYUP: OnKeyUp(hwnd, s, wp); return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (const int f = EnsScroll(msg, &e, wp)) {
            TegnSkema(s, f);
            Gentegn(hwnd);
        }
        return 0;
    case WM_LBUTTONUP: Broadcast(s, UM_VIEW_SYNC, true); return 0;
    case WM_RBUTTONDOWN: OnRButtonDown(hwnd, s); return 0;
    case WM_MBUTTONDOWN: EnsActivateOnClick(&e, hwnd); return 0;

    case UM_CLICK_HEAD: OnClick(hwnd, s, kOmraadeHoved, lp); return 0;
    case UM_CLICK_ROWHEAD: OnClick(hwnd, s, kOmraadeRaekker, lp); return 0;
    case UM_CLICK_CELLS: OnClick(hwnd, s, kOmraadeCeller, lp); return 0;
    case UM_PAINT_HEAD:
    case UM_PAINT_ROWHEAD:
    case UM_PAINT_CELLS: OnPaintArea(s, msg, HWND(lp), reinterpret_cast<const RECT*>(wp)); return 0;
    case UM_CHILD_PAINT: OnInfoPaint(s, HWND(lp)); return 0;
    case UM_CHILD_CAPTURE:
        gMusBarn = HWND(lp);
        return lp;
    case UM_CHILD_MOUSEMOVE: OnChildMouseMove(s, wp, lp); return 0;
    case UM_CHILD_MOUSELEAVE: SendMessageA(HWND(e.hwndRowHead), UM_CHILD_HIDETIP, 0, 0); return 0;
    case UM_CHILD_HOVER:
        if (s->TooltipTekst) SendMessageA(HWND(e.hwndRowHead), UM_CHILD_SHOWTIP, 0, LPARAM(s->TooltipTekst));
        return 0;
    case UM_CHILD_TOOLTIP:
        SendMessageA(HWND(e.hwndRowHead), UM_CHILD_HIDETIP, 0, 0);
        s->TooltipTekst = reinterpret_cast<const char*>(lp);
        return 0;
    case UM_SET_TIDSMODE: OnSetTidsMode(hwnd, s, char(wp), lp != 0); return 0;
    case UM_SWT_SELECT: OnSwtSelect(hwnd, s, wp, lp); return 0;
    case UM_SHORTCUT_QUERY: return lp ? SkemaKeyCommand(kSkemaTastSpoerg, *reinterpret_cast<const KeyRec*>(lp), s) : 0;
    case UM_SHORTCUT_KEY: return lp ? OnKey(hwnd, s, *reinterpret_cast<const KeyRec*>(lp)) : 0;
    case UM_KEY_SCROLL: Udfoer(hwnd, s, SkemaKeyScroll(s, wp, Holdt(VK_CONTROL), Holdt(VK_MENU))); return 0;
    default: break;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

const WorkWndShape<SkeStruct> kSkemaForm =
    WorkWndShape<SkeStruct>{&SkeStruct::Ens, OnCreate, SkemaEgen, SkemaFoerst, nullptr, &gHwndMain}.WithAltMinus('-');

}  // namespace

LRESULT CALLBACK SkemaWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return WorkWndProc(kSkemaForm, hwnd, msg, wp, lp); }

// ---- registration ----------------------------------------------------------------------------

namespace {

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

// The preferred size of a hosted window, before it exists.
int HostetStoerrelse(const SkemaVariant& v, bool bredde)
{
    SkeStruct s{};
    InitSkemaOpret(&s, SkemaOpretFraVariant(v, 0));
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

WindowRows SkemaRows()
{
    WindowRows rows;
    for (const SkemaVariant& v : kSkemaVarianter) {
        if (!v.hosted) {
            rows.push_back(FloatingWindow(v.kommando, [v](int, int mode, int x, int y, int w, int h) -> UiWnd {
                SkemaOpret p = SkemaOpretFraVariant(v, mode);
                p.left = x;
                p.top = y;
                p.right = std::max(x + 150, w);
                p.bottom = std::max(y + 100, h);
                return CreateSkema(p, GetModuleHandleA(nullptr), gHwndDesktop, nullptr);
            }));
            continue;
        }
        rows.push_back(DockedWindow(v.kommando, SpecialContent{[v](UiWnd element, int) -> UiWnd {
                                                                   HWND e = static_cast<HWND>(element);
                                                                   SkemaOpret p = SkemaOpretFraVariant(v, 0);
                                                                   p.right = KlientB(e);
                                                                   p.bottom = KlientH(e);
                                                                   HWND w = CreateSkema(p, GetModuleHandleA(nullptr), e,
                                                                                        nullptr);
                                                                   if (w) {
                                                                       MoveWindow(w, 0, 0, KlientB(e), KlientH(e), FALSE);
                                                                       ShowWindow(w, SW_SHOWNA);
                                                                   }
                                                                   return w;
                                                               },
                                                               [v] { return HostetStoerrelse(v, false); },
                                                               [v] { return HostetStoerrelse(v, true); }, nullptr}));
    }
    return WindowRows(rows);
}

namespace {

void SaetBar(KitWnd bar, int range, int side, int position) { InitScrollBar(range, side, position, HWND(bar)); }

// The window text follows the record's title wherever it changed (a marking's title, the
// window's own put back at the marking's end).
void SkrivTitel(SkeStruct* s)
{
    HWND w = HWND(s->hwnd);
    if (!w || !IsWindow(w)) return;
    char nu[sizeof s->Ens.Caption] = {};
    GetWindowTextA(w, nu, sizeof nu);
    if (std::strcmp(nu, s->Ens.Caption) == 0) return;
    SetWindowTextA(w, s->Ens.Caption);
    if (s->Ens.OwnCaption) RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
}

}  // namespace

void SkemaVinduesServices(SkemaServices& s)
{
    SkemaStatBarServices(s);
    s.SaetScrollBar = SaetBar;
    if (!s.TegnOmraade) s.TegnOmraade = TegnSkemaCeller;
    if (!s.TegnHoved) s.TegnHoved = TegnSkemaHoved;
    if (!s.TegnRaekker) s.TegnRaekker = TegnSkemaRaekker;
    if (!s.TegnHjoerne) s.TegnHjoerne = TegnSkemaHjoerne;
    if (!s.TegnCaption) s.TegnCaption = SkrivTitel;
}

void SkemaTastVinduesServices(SkemaTastServices& t)
{
    t.SimulerTast = [](int vk, bool shift, bool ctrl, bool alt) { SimulateKey(vk, gHwndMain, shift, ctrl, alt); };
}
