#include "stafftime/ui/medopgwnd.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <new>

#include "kit/drawctx.h"
#include "kit/grid.h"
#include "kit/palette.h"
#include "kit/switchfield.h"
#include "kit/ui/cellpaint.h"
#include "kit/ui/fonts.h"
#include "kit/ui/paint.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "shell/commands.h"
#include "shell/settings.h"
#include "stafftime/staffaccount.h"
#include "store/catalogue.h"

namespace {

using V = StaffAccountValues;

constexpr int kSlotTop = 51;   // the switch-field slot of the top strip

struct MedOpgWs {
    HWND Wnd = nullptr;
    HWND Host = nullptr;
    int Cmd = 0;
    bool Aktiv = false;
    V Vaerdier;
    uint32_t Anfo = 0;
};

MedOpgWs* Ws(HWND w) { return reinterpret_cast<MedOpgWs*>(GetWindowLongPtrA(w, GWLP_USERDATA)); }

// Text sizes in the grid font (one of the program's private fonts).
HFONT Font() { return gFontGrid ? gFontGrid : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

int TekstBredde(const char* t)
{
    HDC dc = GetDC(nullptr);
    HGDIOBJ gl = SelectObject(dc, Font());
    SIZE s{};
    GetTextExtentPoint32A(dc, t, int(strlen(t)), &s);
    SelectObject(dc, gl);
    ReleaseDC(nullptr, dc);
    return s.cx;
}
int TekstHoejde()
{
    HDC dc = GetDC(nullptr);
    HGDIOBJ gl = SelectObject(dc, Font());
    SIZE s{};
    GetTextExtentPoint32A(dc, "Dummy", 5, &s);
    SelectObject(dc, gl);
    ReleaseDC(nullptr, dc);
    return s.cy;
}
int Bredest(std::initializer_list<const char*> t)
{
    int b = 0;
    for (const char* s : t) b = std::max(b, TekstBredde(s));
    return b;
}

const char* const kAftaleRaekker[7] = {"Undervis.", "Rettearb.", "Eksamen", "Ferie m.m.", "Pæd.pulje", "Øv. tim.",
                                       "Forventet"};
const char* const kNormRaekker[7] = {"Undervist til dato", "Planlagt undervis.", "Tidsreg.", "Særligt skema",
                                     "Øvrig timer", "", ""};
const char* const kAftaleKonto[7] = {"Norm", "Sving", "Just.", "Norm ialt", "Læst", "Udb.", "Læst ialt"};
const char* const kNormKonto[7] = {"Norm", "Registreret", "Afvigelse", "Indbetalt", "", "", ""};
const char* const kMaaneder[12] = {"Jan", "Feb", "Mar", "Apr", "Maj", "Juni", "Juli", "Aug", "Sep", "Okt", "Nov", "Dec"};

int LabelBredde()
{
    return gNormsystem ? Bredest({"Undervist til dato", "Planlagt undervis.", "Tidsreg.", "Særligt skema", "Øvrig timer"})
                       : Bredest({"Undervis.", "Rettearb.", "Eksamen", "Ferie m.m."});
}
int NormLabelBredde()
{
    return gNormsystem ? Bredest({"Indbetalt", "Norm ialt", "Registreret", "Udbetalt"})
                       : Bredest({"Faktisk", "Norm ialt", "Overtid", "Undertid"});
}
int Bredde() { return LabelBredde() + NormLabelBredde() + 308; }
int Hoejde() { return 9 * TekstHoejde() + 16; }

// The layout's coordinates.
struct Layout {
    int th, x[10], y[5], dy;
};
Layout Beregn()
{
    Layout l{};
    l.th = TekstHoejde();
    const int lw = LabelBredde(), nw = NormLabelBredde();
    l.x[0] = 2;
    for (int i = 0; i <= 6; ++i) l.x[1 + i] = lw + 5 + 43 * i;
    l.x[8] = nw + l.x[7] + 3;
    l.x[9] = l.x[8] + 43;
    l.y[0] = 2;
    l.y[1] = 14;
    l.y[2] = l.th + 15;
    l.y[3] = 7 * l.th + l.y[2] + 1;
    l.y[4] = l.th + l.y[3] + 1;
    l.dy = l.th < 12 ? 0 : (l.th - 10) / 2;
    return l;
}

// The value area of a column: left and right edge.
void KolonneKant(const Layout& l, int kol, int* v, int* h)
{
    if (kol == V::kKonto) {
        *v = l.x[8];
        *h = l.x[9];
    } else {
        *v = l.x[1 + kol];
        *h = l.x[2 + kol];
    }
}

void Tekst(HDC dc, int x, int y, const char* t, COLORREF farve)
{
    SetTextColor(dc, farve);
    TextOutA(dc, x, y, t, int(strlen(t)));
}

void Maal(MedOpgWs* w, HDC dc)
{
    RECT rc;
    GetClientRect(w->Wnd, &rc);
    const Layout l = Beregn();
    const V& v = w->Vaerdier;
    // Background, frame and the value areas.
    FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge3D(1, dc, 0, 0, rc.right - 1, rc.bottom - 1);
    for (int kol = 0; kol < V::kKolonner; ++kol) {
        int a, b;
        KolonneKant(l, kol, &a, &b);
        const bool plan = kol == V::kMdPlan || kol == V::kMdDiff || kol == V::kPerPlan || kol == V::kPerDiff;
        const int pal = plan && v.PlanFraPlantal ? 39 : 0;
        HBRUSH br = CreateSolidBrush(PalColor(pal));
        RECT r{a + 1, l.y[2] + 1, b, l.y[4]};
        FillRect(dc, &r, br);
        DeleteObject(br);
    }
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DDKSHADOW));
    HGDIOBJ gp = SelectObject(dc, pen);
    auto linje = [&](int x1, int y1, int x2, int y2) {
        MoveToEx(dc, x1, y1, nullptr);
        LineTo(dc, x2, y2);
    };
    for (int i = 0; i < 5; ++i) linje(l.x[0], l.y[i], l.x[9] + 1, l.y[i]);
    linje(l.x[0], l.y[0], l.x[0], l.y[4]);
    linje(l.x[9], l.y[0], l.x[9], l.y[4]);
    for (int i = 1; i <= 7; ++i) linje(l.x[i], l.y[1], l.x[i], l.y[4]);
    linje(l.x[8], l.y[2], l.x[8], l.y[4]);
    SelectObject(dc, gp);
    DeleteObject(pen);

    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ gf = SelectObject(dc, Font());
    const COLORREF sort = PalColor(16);
    // Captions.
    const int y1 = l.y[1] + 1;
    if (v.Maaned >= 1 && v.Maaned <= 12) Tekst(dc, l.x[1] + 2, y1, kMaaneder[v.Maaned - 1], sort);
    Tekst(dc, l.x[2] + 2, y1, "Plan", sort);
    Tekst(dc, l.x[3] + 2, y1, "Diff.", sort);
    Tekst(dc, l.x[4] + 2, y1, TekstBredde("Periode") < 43 ? "Periode" : "Per.", sort);
    Tekst(dc, l.x[5] + 2, y1, "Plan", sort);
    Tekst(dc, l.x[6] + 2, y1, "Diff.", sort);
    Tekst(dc, l.x[7] + 2, y1, "Regnskab", sort);
    // Row labels.
    const char* const* venstre = gNormsystem ? kNormRaekker : kAftaleRaekker;
    const char* const* konto = gNormsystem ? kNormKonto : kAftaleKonto;
    for (int r = 0; r < 8; ++r) {
        const int y = l.y[2] + r * l.th + l.dy + (r == 7 ? 1 : 0);
        Tekst(dc, l.x[0] + 2, y, r == 7 ? "Ialt" : venstre[r], sort);
        Tekst(dc, l.x[7] + 2, y, r == 7 ? "Resultat" : konto[r], sort);
    }
    // Values, right-aligned in their column.
    for (int kol = 0; kol < V::kKolonner; ++kol) {
        int a, b;
        KolonneKant(l, kol, &a, &b);
        for (int r = 0; r < V::kRaekker; ++r) {
            const V::Celle& c = v.At(kol, r);
            if (!c.Vist) continue;
            char t[16];
            std::snprintf(t, sizeof t, "%*d", 5, int(AccountShown(c.Tusinde)));
            const int y = l.y[2] + r * l.th + l.dy + (r == 7 ? 1 : 0);
            Tekst(dc, b - 2 - TekstBredde(t), y, t, PalColor(c.Farve));
        }
    }
    SelectObject(dc, gf);
    // The top strip: the employment's row in the layout of slot 51, switch 0, right-aligned.
    if (v.Medarbejder) {
        const int x = std::max(0, int(rc.right) - SwtTotalWidth('M', kSlotTop, 0));
        DrawCtx ctx{dc, 16, 0};
        const GridMetrics linje{0, uint32_t(l.y[1] - l.y[0] - 1), 1, 1, 0};
        SwtCellArgs a;
        a.letter = 'M';
        a.window = w->Wnd;
        SwtDrawRowBox(&ctx, x, l.y[0] + 1, &linje, 0, kSlotTop, 0, 'M', &gTabDef_anfo, &gTabData_anfo, w->Anfo, a, 0);
    }
}

void Opdater(MedOpgWs* w)
{
    w->Anfo = gTabData_anfo.AktuelRec;
    w->Vaerdier = ComputeStaffAccountValues(w->Anfo);
    InvalidateRect(w->Wnd, nullptr, FALSE);
}

}  // namespace

int MedOpgClampWidth(int available) { return std::min(available, Bredde() + 4); }
int MedOpgClampHeight(int available) { return std::min(available, Hoejde() + 4); }

LRESULT CALLBACK MedOpgWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    MedOpgWs* w = Ws(wnd);
    switch (msg) {
    case WM_CREATE: {
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lp);
        w = static_cast<MedOpgWs*>(cs->lpCreateParams);
        w->Wnd = wnd;
        SetWindowLongPtrA(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(w));
        // The host is asked twice; the second answer counts.
        SendMessageA(w->Host, UM_CAN_ACTIVATE, 0, LPARAM(wnd));
        w->Aktiv = SendMessageA(w->Host, UM_CAN_ACTIVATE, 0, LPARAM(wnd)) != 0;
        if (w->Aktiv) SendMessageA(w->Host, UM_WND_ACTIVATED, 1, LPARAM(wnd));
        Opdater(w);
        return 0;
    }
    case WM_DESTROY:
        SetWindowLongPtrA(wnd, GWLP_USERDATA, 0);
        delete w;
        return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(wnd, &ps);
        if (w) Maal(w, dc);
        EndPaint(wnd, &ps);
        return 0;
    }
    case WM_SIZE:
        InvalidateRect(wnd, nullptr, FALSE);
        return 0;
    case WM_SETFOCUS:
        if (HWND top = GetAncestor(wnd, GA_ROOT)) SetFocus(top);
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (wp == VK_F4 && GetKeyState(VK_CONTROL) < 0 && w) SendMessageA(w->Host, UM_CLOSE_WND, 0, 0);
        return 0;
    case UM_VIEW_SYNC:
        // An active window published the position itself.
        if (w && !(w->Aktiv && wp == 0)) Opdater(w);
        return 0;
    case UM_DATA_REBUILD:
        if (w) Opdater(w);
        return 0;
    case UM_ACTIVATE:
    case UM_ACTIVATE_QUIET:
        if (w && !w->Aktiv) {
            w->Aktiv = true;
            if (msg == UM_ACTIVATE) SendMessageA(w->Host, UM_WND_ACTIVATED, wp, LPARAM(wnd));
        }
        return 0;
    case UM_DEACTIVATE:
        if (w) {
            w->Aktiv = false;
            SendMessageA(w->Host, UM_WND_DEACTIVATED, 0, LPARAM(wnd));
        }
        return 0;
    case UM_GET_WND_CMD: return w ? w->Cmd : 0;
    case UM_GET_CUR_OBJECT: return w ? LRESULT(w->Anfo) : 0;
    case UM_MEDOPG_GET_VALUE: {
        // The whole hours shown in column wp, row lp; INT_MIN for an empty cell.
        if (!w || wp >= WPARAM(V::kKolonner) || lp < 0 || lp >= V::kRaekker) return INT_MIN;
        const V::Celle& c = w->Vaerdier.At(int(wp), int(lp));
        return c.Vist ? LRESULT(AccountShown(c.Tusinde)) : LRESULT(INT_MIN);
    }
    case UM_MEDOPG_GET_FLAGS:
        // 1 a valid employment (the top strip shows), 2 the plan from the planning tally.
        return w ? (w->Vaerdier.Medarbejder ? 1 : 0) | (w->Vaerdier.PlanFraPlantal ? 2 : 0) : 0;
    }
    return DefWindowProcA(wnd, msg, wp, lp);
}

HWND CreateMedOpg(HWND host, int cmd, int left, int top, int right, int bottom)
{
    auto* w = new (std::nothrow) MedOpgWs;
    if (!w) return nullptr;
    w->Host = host;
    w->Cmd = cmd;
    const int bw = MedOpgClampWidth(right - left + 1), bh = MedOpgClampHeight(bottom - top + 1);
    HWND wnd = CreateWindowExA(0, "MedOpgWndClass", "", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_VISIBLE, left,
                               top, bw, bh, host, HMENU(intptr_t(cmd)), GetModuleHandleA(nullptr), w);
    if (!wnd) delete w;
    return wnd;
}

void RegisterMedOpgCommands()
{
    if (HasSpecialContent(IDM_MEDOPG)) return;
    RegisterSpecialContent(IDM_MEDOPG, SpecialContent{[](UiWnd element, int cmd) -> UiWnd {
                                                          HWND e = static_cast<HWND>(element);
                                                          RECT r;
                                                          GetClientRect(e, &r);
                                                          return CreateMedOpg(e, cmd, 0, 0, r.right, r.bottom);
                                                      },
                                                      [] { return MedOpgClampHeight(800); },
                                                      [] { return MedOpgClampWidth(800); }, nullptr});
}
