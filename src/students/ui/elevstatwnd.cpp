/*
 * Shows figures counted from the planning model as lines of text under its own caption. No result
 * is stored: painting and the test query both count afresh through Tal, so a sync from another
 * window needs nothing but a redraw. Foerst answers the sync and the close message, Egen takes
 * sizing, keys, clicks and painting and passes what is left to DefWindowProcA. The record is made
 * in CreateElevStat and given up through WorkWndRelease when the window is destroyed.
 */
#include "students/ui/elevstatwnd.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "kit/arrange.h"
#include "kit/ui/cellpaint.h"
#include "kit/ui/fonts.h"
#include "kit/ui/paint.h"
#include "kit/ui/wndhelp.h"
#include "kit/ui/workproc.h"
#include "kit/ui/workwnd.h"
#include "kit/wndlist.h"
#include "platform/messages.h"
#include "platform/testqueries.h"
#include "resources/karv_res.h"
#include "students/elevstat.h"
#include "students/tgplanws.h"
#include "students/ui/elevvindue.h"

namespace {

constexpr char kElevstatwndKlasse[] = "ElevStatWndClass";
constexpr int kLinjeHoejde = 15;   // a label box of 14 and a background line

HWND sElevstatwndHovedVindue = nullptr;

struct ElevStatVindue {
    ::Ens Ens{};
    // Borrowed from ElevPlanTilstand and shared with the planning window; it is not released here.
    TgPlanWS* Plan = nullptr;
    HWND hwnd = nullptr;
    int Kommando = 0;   // the command that made it
};

ElevStatTal Tal(const ElevStatVindue* v)
{
    // One entry of LaRaekker is not counted as a row, so a size of 13 gives 12. The vector must
    // hold at least that entry. Without a plan the figures are those of an empty ElevStatTal.
    return v->Plan ? ElevStatTael(v->Plan->Model, uint32_t(v->Plan->LaRaekker.size() - 1)) : ElevStatTal{};
}

// The figures as labels on filled boxes, the title's box across the window.
void TegnTal(ElevStatVindue* v)
{
    Ens& e = v->Ens;
    HDC dc = static_cast<HDC>(e.dcGrid.hdc);
    if (!dc || !e.hwndGrid) return;
    RECT pr;
    GetClientRect(HWND(e.hwndGrid), &pr);
    // The whole pane is cleared first, since a new text can be shorter than the one it replaces.
    Fyld(dc, 0, 0, pr.right, pr.bottom, 0);
    const std::vector<std::string> linjer = ElevStatText(Tal(v));
    // The pane's context is kept in the Ens and used again, so the old font is put back at the
    // end.
    HGDIOBJ gl = SelectObject(dc, gFontGrid);
    int y = 0;
    for (size_t i = 0; i < linjer.size(); ++i, y += kLinjeHoejde) {
        // Line i starts at 15 * i. The title's box stops one short of the next line, from 0 to 14,
        // which leaves a background line before the label at 15.
        if (i == 0) FyldCelle(dc, 0, y, pr.right, y + kLinjeHoejde - 1, 1);
        DrawLabelText(&e.dcGrid, 2, y + 1, uint8_t(i == 0 ? 1 : 36), uint8_t(i == 0 ? 17 : 16), linjer[i].c_str(), 2,
                      2);
    }
    SelectObject(dc, gl);
}

void Opret(HWND w, ElevStatVindue* v)
{
    sElevstatwndHovedVindue = GetAncestor(w, GA_ROOT);
    Ens& e = v->Ens;
    v->hwnd = w;
    e.hwndHost = GetParent(w);
    e.hInst = HINSTANCE(GetWindowLongPtrA(w, GWLP_HINSTANCE));
    e.OwnCaption = 1;
    std::snprintf(e.Caption, sizeof e.Caption, "%s", " Status vindue");
    // No header and no row heads: the figures take all the room under the caption. The fields are
    // filled in before EnsCreateWindow, which is given this same Ens.
    e.HeaderHeight = 0;
    e.RowHeadWidth = 0;
    e.MetricsX = GridMetrics{0, 8, 1, 0, 1};
    // The same step as TegnTal uses between its lines.
    e.MetricsY = GridMetrics{0, uint32_t(kLinjeHoejde), 1, 0, 1};
    EnsCreateParams p{};
    EnsCreateWindow(&e, w, &p);
}

int VenstreMargen() { return gKitMetrics.cxFrame; }

bool Foerst(HWND w, ElevStatVindue* v, UINT msg, WPARAM wp, LPARAM, LRESULT* svar)
{
    switch (msg) {
    case UM_VIEW_SYNC:
        *svar = 0;
        // An active window leaves out the redraw for wp 0 but not for other values. The message
        // counts as answered either way.
        if (!(v->Ens.Active && wp == 0)) Gentegn(w);
        return true;
    case UM_MORVIKA_CLOSE:
        DestroyWindow(w);
        *svar = 0;
        return true;
    default: return false;
    }
}

LRESULT Egen(HWND w, ElevStatVindue* v, UINT msg, WPARAM wp, LPARAM lp)
{
    Ens& e = v->Ens;
    switch (msg) {
    // The record is given up here, so v must not be used after this call.
    case WM_DESTROY: WorkWndRelease(&e, w, v); return 0;
    case WM_SIZE:
        // The panes are laid out again for SIZE_RESTORED alone. The client size comes packed in lp
        // and is cut by 1 each way: 300 by 200 gives 299 by 199.
        if (wp == SIZE_RESTORED) EnsSize(&e, w, LOWORD(lp) - 1, HIWORD(lp) - 1, 1);
        Gentegn(w);
        return 0;
    case WM_SIZING:
        // 0x7fff stands where the other calls give the room at hand, so the limits while dragging
        // do not depend on the host's size.
        ClampSizingRect(reinterpret_cast<RECT*>(lp), ElevStatPrefWidth(VenstreMargen(), 0x7fff),
                        ElevStatPrefHeight(gKitMetrics.cyCaption, gKitMetrics.cyFrame, 0x7fff), int(wp), 150, 120);
        return TRUE;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // Ctrl+F4 closes the window; GetKeyState is negative while the key is held down. It is
        // tested before the common keys, so they never see it.
        if (wp == VK_F4 && GetKeyState(VK_CONTROL) < 0) {
            CloseChildWnd(w, HWND(e.hwndHost), EnsHosted(&e), 1, 2);
            return 0;
        }
        if (!EnsCommonKey(&e, w, msg, wp)) Gentegn(w);
        return 0;
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: EnsActivateOnClick(&e, w); return 0;
    case UM_PAINT_CELLS: TegnTal(v); return 0;
    case UM_PREF_WIDTH: return ElevStatPrefWidth(VenstreMargen(), int(wp));
    case UM_PREF_HEIGHT: return ElevStatPrefHeight(gKitMetrics.cyCaption, gKitMetrics.cyFrame, int(wp));
    case UM_GET_WND_CMD: return v->Kommando;
    case UM_GET_ELEVVINDUE:
        // When test queries are not answered, the message goes on to DefWindowProcA as if unknown
        // here.
        if (!TestQueriesAnswered()) break;
        if (wp == 5) return Tal(v).Q;
        if (wp == 6) {
            const ElevStatTal t = Tal(v);
            return t.F1 + t.F2 + t.P3;
        }
        return -1;
    default: break;
    }
    return DefWindowProcA(w, msg, wp, lp);
}

const WorkWndShape<ElevStatVindue> kElevstatwndForm{&ElevStatVindue::Ens, Opret, Egen, Foerst, nullptr, &sElevstatwndHovedVindue};

}  // namespace

LRESULT CALLBACK ElevStatWndProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return WorkWndProc(kElevstatwndForm, w, m, wp, lp); }

HWND CreateElevStat(HWND parent, int id, int x, int y, int right, int bottom)
{
    TgPlanWS* ws = ElevPlanTilstand();
    // Tested before anything is allocated, so there is nothing to free when no window is made.
    if (!ws) return nullptr;
    auto* v = new ElevStatVindue;
    v->Plan = ws;
    v->Kommando = id;
    // The room offered is counted from the window's corner: x = 50 and right = 450 give 400.
    const int b = ElevStatPrefWidth(GetSystemMetrics(SM_CXFRAME), right - x);
    const int h = ElevStatPrefHeight(GetSystemMetrics(SM_CYCAPTION), GetSystemMetrics(SM_CYFRAME), bottom - y);
    HWND w = CreateWorkWnd(kElevstatwndKlasse, "", 0, x, y, b, h, parent, id, v);
    // It stays above the other windows of the desktop, the student windows' and the others'.
    KeepWndOnTop(w);
    return w;
}
