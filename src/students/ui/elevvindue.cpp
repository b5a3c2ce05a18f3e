#include "students/ui/elevvindue.h"

#include <algorithm>
#include <cstdio>

#include "kit/arrange.h"
#include "kit/ensaxes.h"
#include "kit/switchfield.h"
#include "kit/ui/workwnd.h"
#include "kit/wndlist.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "store/services_students.h"

namespace {

constexpr int kKnapHoejde = 16;
constexpr int kPilOp = 111;   // the sort marks
constexpr int kPilNed = 112;

}  // namespace

void OpretElevVindue(Ens& e, HWND w, const char* caption, GridScroll* x, GridScroll* y, GridScroll* side,
                     int layouts, int aktiv)
{
    e.hwndHost = GetParent(w);
    e.hInst = HINSTANCE(GetWindowLongPtrA(w, GWLP_HINSTANCE));
    e.OwnCaption = 1;
    std::snprintf(e.Caption, sizeof e.Caption, "%s", caption);
    e.ScrollFlags = kEnsHScroll | kEnsVScroll;
    e.StyrX = x;
    e.StyrY = y;
    e.StyrSide = side;
    layouts = std::max(1, layouts);
    EnsReserveSwitches(&e, layouts);
    EnsTitleSettings titel{};
    titel.GroupMask = 0x7fffffff;
    titel.Kind = 'K';
    titel.BellMode = 'S';
    EnsCreateParams p{};
    p.Title = &titel;
    p.WithScrollBars = true;
    p.SwitchCount = e.hwndSwitchButtons ? layouts : 0;
    p.StyrX = x;
    p.StyrY = y;
    p.StyrSide = side;
    p.PressedSwitch = aktiv + 1;
    p.ClipHeadChildren = true;
    EnsCreateWindow(&e, w, &p);
}

HWND LavSortKnap(const Ens& e, HWND pane, HWND w, int index, const char* tekst, const char* lang)
{
    const auto lav = Services<KitControlServices>().CreateNyButton;
    if (!lav || !pane) return nullptr;
    const std::string tip = std::string("Sorter efter ") + (lang ? lang : "");
    return lav(0, index, HINSTANCE(e.hInst), pane, w, kElevSortKnapId, 0, 0, 10, kKnapHoejde, tip.c_str(),
               tekst ? tekst : "");
}

void SaetSortMaerke(const std::vector<KitWnd>& knapper, bool trykket, int knap, bool stigende)
{
    for (size_t i = 0; i < knapper.size(); ++i)
        SendMessageA(HWND(knapper[i]), UM_NYB_SETBITMAP, 0x20,
                     trykket && int(i) == knap ? (stigende ? kPilOp : kPilNed) : 0);
}

void HoldStatusOeverst(UINT msg)
{
    if (msg != UM_ACTIVATE && msg != UM_ACTIVATE_QUIET) return;
    if (UiWnd s = FindWndById(IDM_ELEV_STATUS))
        SetWindowPos(HWND(s), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

int ElevKnapKolonne(int knap) { return knap == 0 ? 0 : knap + 2; }

void LaegElevKnapper(const Ens& e, const std::vector<KitWnd>& knapper, const TgPlanBogstav& b)
{
    if (!e.hwndColHead) return;
    RECT pr;
    GetClientRect(HWND(e.hwndColHead), &pr);
    for (size_t i = 0; i < knapper.size(); ++i) {
        const int kol = ElevKnapKolonne(int(i));
        const int x = SwtFieldOffset(b.Bogstav, kTgPlanSwtSlot, b.Aktiv, kol) - e.OffsetX;
        int w = SwtFieldWidth(b.Bogstav, kTgPlanSwtSlot, kol, b.Aktiv);
        if (i == 0)
            for (int n = 1; n < 3 && n < SwtFieldCount(b.Bogstav, kTgPlanSwtSlot, b.Aktiv); ++n)
                w += SwtFieldWidth(b.Bogstav, kTgPlanSwtSlot, n, b.Aktiv);
        w = std::min(w, int(pr.right) - x);
        SetWindowPos(HWND(knapper[i]), HWND_TOP, x, 0, std::max(1, w), kKnapHoejde,
                     SWP_NOACTIVATE | (w > 0 ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    }
}

void LavElevKnapper(Ens& e, HWND w, std::vector<KitWnd>& knapper, const TgPlanBogstav& b,
                    const TgPlanKolonne* (*find)(int), bool trykket, int knap, bool stigende)
{
    for (KitWnd k : knapper) DestroyWindow(HWND(k));
    knapper.clear();
    const int n = SwtFieldCount(b.Bogstav, kTgPlanSwtSlot, b.Aktiv);
    for (int i = 0; ElevKnapKolonne(i) < n; ++i) {
        const TgPlanKolonne* k = find(SwtGetFieldId(b.Bogstav, kTgPlanSwtSlot, ElevKnapKolonne(i), b.Aktiv));
        if (HWND h = LavSortKnap(e, HWND(e.hwndColHead), w, i, k ? k->Kort : "", k ? k->Lang : ""))
            knapper.push_back(h);
    }
    SaetSortMaerke(knapper, trykket, knap, stigende);
    LaegElevKnapper(e, knapper, b);
}

void LaegElevVinduerUdIgen(HWND w, bool planGenopbyg)
{
    if (planGenopbyg)
        if (UiWnd plan = FindWndById(IDM_ELEVPLAN)) SendMessageA(HWND(plan), UM_TGPLAN_SAVE_REBUILD, 0, 0);
    const auto kommando = Services<StudentPlanServices>().MorvikaRelayoutCmd;
    if (HWND hoved = GetAncestor(w, GA_ROOT))
        PostMessageA(hoved, WM_COMMAND, WPARAM(kommando ? kommando() : IDM_MORVIKA), 0);
}

void VisElevGenveje(const TgPlanVaert& vaert, const Ens& e, HWND w, ShortCutTab* tab)
{
    if (!vaert.Genveje) return;
    POINT p;
    GetCursorPos(&p);
    vaert.Genveje(HINSTANCE(e.hInst), w, p.x, p.y, tab);
}

int ElevMargenBredde() { return GetSystemMetrics(SM_CXVSCROLL) + 2 * GetSystemMetrics(SM_CXFRAME); }

int ElevMargenHoejde()
{
    return GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYHSCROLL) + 2 * GetSystemMetrics(SM_CYFRAME);
}
