/*
 * Shows one employment's priorities as a grid of weekdays by time slots, and stores or deletes the
 * priority of a marked block. CreateMedaSkePrior fills the MspRec and hands it to the window;
 * messages come in through MedaSkePriorWndProc, go to MedaSkePriorEgen and fall through to
 * OnEgenBesked. Keys and clicks move the axes, the anchor and the block in that record and then
 * ask for a repaint, which reads the record and fetches the classes afresh. Enter opens a popup
 * whose choice comes back as WM_COMMAND. OnDestroy deletes the record, so nothing may touch it
 * afterwards.
 */
#include "windows/ui/medaskepriorwnd.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <vector>

#include "kit/commands.h"
#include "kit/keys.h"
#include "kit/ui/keys_win32.h"
#include "kit/ui/mainhandles.h"
#include "kit/ui/paint.h"
#include "kit/ui/wndhelp.h"
#include "kit/ui/workproc.h"
#include "kit/ui/workwnd.h"
#include "kit/wndlist.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "store/catalogue.h"
#include "store/changes.h"
#include "windows/medaskeprior.h"

namespace {

constexpr int kMedaskepriorwndWndKind = 536;
constexpr int kLabelBredde = 80;
constexpr int kHovedHoejde = 30;
constexpr int kMenuId = 1000;   // popup item of priority p: kMenuId + 3 + p
constexpr uint8_t kMedaskepriorwndBgNormal = 0;
constexpr uint8_t kMedaskepriorwndTekst = 16;
constexpr uint8_t kMedaskepriorwndLinje = 21;

// The state of one window. The axes count from 1, and entry 0 of Liste is skipped by every search.
// Ens and Ansatte keep raw pointers into Liste, so the vector must not grow or be replaced while
// the window lives.
struct MspRec {
    Ens Ens{};
    int Kommando = 0;
    std::vector<uint32_t> Liste;
    GridScroll Dage{}, Slots{}, Ansatte{};
    // The fixed corner of a block; AnkerDag 0 means there is none. A plain click sets an anchor
    // without marking anything, so an anchor does not imply a block.
    uint32_t AnkerDag = 0, AnkerSlot = 0;
    // dag1 0 means nothing is marked. The corners stay in the order they were made, so dag1 may be
    // greater than dag2; readers must sort them.
    PriorBlok Blok{};
    HWND hwnd = nullptr;
};

// The bounds test also covers an empty list, which gives 0; callers take 0 as no employment.
uint32_t Ansat(const MspRec* m) { return m->Ansatte.current < m->Liste.size() ? m->Liste[m->Ansatte.current] : 0; }
bool Markeret(const MspRec* m) { return m->Blok.dag1 != 0; }

// Sorts the corners before comparing, so a block dragged up or to the left works too: days 4 to 2
// hold day 3. The minmax results refer to the fields of Blok, which outlive the call.
bool IBlok(const MspRec* m, uint32_t d, uint32_t s)
{
    if (!Markeret(m)) return false;
    const auto [d1, d2] = std::minmax(m->Blok.dag1, m->Blok.dag2);
    const auto [s1, s2] = std::minmax(m->Blok.slot1, m->Blok.slot2);
    return int(d) >= d1 && int(d) <= d2 && int(s) >= s1 && int(s) <= s2;
}

void TegnCeller(MspRec* m)
{
    Ens& e = m->Ens;
    HDC dc = PaneDc(e.dcGrid);
    if (!dc || !e.hwndGrid) return;
    RECT pr;
    GetClientRect(e.hwndGrid, &pr);
    PaintRect(dc, 0, 0, pr.right, pr.bottom, gCellBrush[kMedaskepriorwndBgNormal]);
    // Fetched on every paint, so a repaint is all it takes to show a stored or deleted priority.
    // The table counts from 0 and the axes from 1, hence the d - 1 and s - 1 below.
    const PriorKlasser k = MedaSkePriorKlasser(Ansat(m));
    // Starts at the slot under the scroll offset, but not below 1, since s - 1 is used as an
    // index.
    for (uint32_t s = std::max<uint32_t>(1, GridCellAt(e.OffsetY, &e.MetricsY)); s <= uint32_t(kPriorSlots); ++s) {
        const int y = GridCellStart(s, &e.MetricsY) - e.OffsetY;
        if (y > pr.bottom) break;
        for (uint32_t d = 1; d <= uint32_t(kPriorDage); ++d) {
            const int x = GridCellStart(d, &e.MetricsX) - e.OffsetX;
            const uint8_t klasse = k[d - 1][s - 1];
            const bool cursor = d == m->Dage.current && s == m->Slots.current;
            // The mark wins over the class: brush 1 in the active window, 2 in an inactive one.
            const uint8_t bg = cursor || IBlok(m, d, s) ? (e.Active ? 1 : 2) : klasse;
            PaintRect(dc, x, y, x + int(e.MetricsX.CellSize), y + int(e.MetricsY.CellSize),
                      gCellBrush[bg] ? gCellBrush[bg] : gCellBrush[kMedaskepriorwndBgNormal]);
            // A marked cell would hide its own priority, so the part from x + 60 is painted over
            // in the class colour; with the cell size of 80 that leaves a strip of 20 pixels.
            if (klasse && (cursor || IBlok(m, d, s)))
                PaintRect(dc, x + 60, y, x + int(e.MetricsX.CellSize), y + int(e.MetricsY.CellSize), gCellBrush[klasse]);
        }
    }
}

// The time labels: every third slot a line and its start time.
void TegnTider(MspRec* m)
{
    Ens& e = m->Ens;
    HDC dc = PaneDc(e.dcRowHead);
    if (!dc || !e.hwndRowHead) return;
    RECT pr;
    GetClientRect(e.hwndRowHead, &pr);
    PaintRectSys(dc, 0, 0, pr.right, pr.bottom, COLOR_BTNFACE);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, PalColor(kMedaskepriorwndTekst));
    for (int s = 3; s <= kPriorSlots; s += 3) {
        const int y = GridCellStart(uint32_t(s), &e.MetricsY) - e.OffsetY;
        if (y > pr.bottom) break;
        // The time is a number of the form hhmm, so 1015 is split into 10 and 15 and shown as
        // 10:15.
        const uint32_t t = PriorSlotStart(s);
        char b[16];
        std::snprintf(b, sizeof b, "%02u:%02u", unsigned(t / 100), unsigned(t % 100));
        DrawColorLine(PalColor(kMedaskepriorwndLinje), dc, 0, y + 5, pr.right, y + 5);
        // The text box ends at the height of the line, y + 5, and the text is aligned to its
        // bottom, so the label stands on its line.
        RECT rc{4, y - 6, pr.right, y + 5};
        DrawTextA(dc, b, -1, &rc, DT_LEFT | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX);
    }
}

// The weekday heads, and over the labels the employment's header line.
void TegnHoved(MspRec* m, bool dage)
{
    Ens& e = m->Ens;
    const DrawCtx& ctx = dage ? e.dcColHead : e.dcCorner;
    HWND pane = HWND(dage ? e.hwndColHead : e.hwndCorner);
    HDC dc = PaneDc(ctx);
    if (!dc || !pane) return;
    RECT pr;
    GetClientRect(pane, &pr);
    PaintRectSys(dc, 0, 0, pr.right, pr.bottom, COLOR_BTNFACE);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, PalColor(kMedaskepriorwndTekst));
    // The corner pane gets its background only. The weekday names and the header line both belong
    // to the column-head pane, names in the lower half and header line in the upper.
    if (!dage) return;
    static const char* const kDage[] = {"Mandag ", "Tirsdag", "Onsdag ", "Torsdag", "Fredag "};
    for (uint32_t d = 1; d <= uint32_t(kPriorDage); ++d) {
        const int x = GridCellStart(d, &e.MetricsX) - e.OffsetX;
        RECT rc{x, pr.bottom / 2, x + int(e.MetricsX.CellSize), pr.bottom};
        DrawTextA(dc, kDage[d - 1], -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    const std::string hoved = MedaSkePriorHoved(Ansat(m));
    // Unlike the weekday names, this line ignores OffsetX and so stays in place when the grid
    // scrolls sideways.
    RECT rc{2, 0, pr.right, pr.bottom / 2};
    DrawTextA(dc, hoved.c_str(), -1, &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void Rul(MspRec* m)
{
    // The window has a vertical scroll bar only.
    EnsSyncScrollBars(&m->Ens, kEnsHScroll | kEnsVScroll, EnsBarRange::Keep);
}

void Opdater(HWND w, MspRec* m)
{
    // The scroll bars are synchronised first, so that the repaint works from the offsets they end
    // with.
    Rul(m);
    Gentegn(w);
}

// Leaves the anchor alone; a caller that wants the next block to start afresh must zero the anchor
// as well.
void Ryd(MspRec* m) { m->Blok = PriorBlok{}; }

// The block from the anchor to the current cell.
void Udvid(MspRec* m)
{
    // Without an anchor the current cell becomes one, which gives a block of a single cell. With
    // the anchor at day 2, slot 10 and the current cell at day 4, slot 7 the block is {2, 10, 4,
    // 7}, unsorted.
    if (!m->AnkerDag) {
        m->AnkerDag = m->Dage.current;
        m->AnkerSlot = m->Slots.current;
    }
    m->Blok = PriorBlok{int(m->AnkerDag), int(m->AnkerSlot), int(m->Dage.current), int(m->Slots.current)};
}

// The priority popup: one item per priority from 3 down to -3 with its picture ("Fjern
// proritering" without one); the choice comes back as WM_COMMAND kMenuId + 3 + p.
void VisMenu(HWND w, MspRec* m)
{
    HMENU menu = CreatePopupMenu();
    if (!menu) return;
    static const struct {
        int p;
        int billede;
        const char* tekst;
    } kValg[] = {{3, IDB_PRIOR_P3, "prioritet 3"},   {2, IDB_PRIOR_P2, "prioritet 2"},   {1, IDB_PRIOR_P1, "prioritet 1"},
                 {0, 0, "Fjern proritering"},        {-1, IDB_PRIOR_M1, "prioritet -1"}, {-2, IDB_PRIOR_M2, "prioritet -2"},
                 {-3, IDB_PRIOR_M3, "prioritet -3"}};
    // A menu does not own the bitmaps set through MIIM_BITMAP, so they are collected here and
    // deleted after the menu.
    std::vector<HBITMAP> billeder;
    for (const auto& v : kValg) {
        // The offset of 3 keeps the ids from going below kMenuId: priority 3 is 1006, 0 is 1003
        // and -3 is 1000.
        AppendMenuA(menu, MF_STRING, UINT_PTR(kMenuId + 3 + v.p), v.tekst);
        HBITMAP b = v.billede ? LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(v.billede)) : nullptr;
        // An item whose picture is missing or fails to load keeps its text and can still be
        // chosen.
        if (!b) continue;
        billeder.push_back(b);
        MENUITEMINFOA mi{};
        mi.cbSize = sizeof mi;
        mi.fMask = MIIM_BITMAP;
        mi.hbmpItem = b;
        SetMenuItemInfoA(menu, UINT(kMenuId + 3 + v.p), FALSE, &mi);
    }
    const Ens& e = m->Ens;
    // The upper left corner of the block, whichever way it was marked. Taking off the offsets
    // gives pane coordinates, and ClientToScreen turns them into the screen coordinates
    // TrackPopupMenu wants.
    POINT p{GridCellStart(uint32_t(std::min(m->Blok.dag1, m->Blok.dag2)), &e.MetricsX) - e.OffsetX,
            GridCellStart(uint32_t(std::min(m->Blok.slot1, m->Blok.slot2)), &e.MetricsY) - e.OffsetY};
    ClientToScreen(e.hwndGrid, &p);
    // The Enter that asked for the popup has left its character in the queue; the menu loop
    // would take it as the choice of no item and close at once.
    MSG tegn;
    // Looks before removing, so a character other than Enter stays in the queue.
    while (PeekMessageA(&tegn, nullptr, WM_CHAR, WM_CHAR, PM_NOREMOVE) && tegn.wParam == '\r')
        PeekMessageA(&tegn, nullptr, WM_CHAR, WM_CHAR, PM_REMOVE);
    // The popup stays open only while its owner's top window is the foreground window, and the
    // menu loop ends properly only when a message follows it.
    HWND top = GetAncestor(w, GA_ROOT);
    SetForegroundWindow(top);
    TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN, p.x, p.y, 0, w, nullptr);
    PostMessageA(top, WM_NULL, 0, 0);
    DestroyMenu(menu);
    for (HBITMAP b : billeder) DeleteObject(b);
}

// Carries out the popup's choice, where 0 deletes and other values are stored, then drops block
// and anchor so that the next marking starts afresh.
void OnValg(HWND w, MspRec* m, int p)
{
    if (!Ansat(m) || !Markeret(m)) return;
    if (p == 0) DeleteMedaSkePrior(Ansat(m), m->Blok);
    else SaveMedaSkePrior(Ansat(m), m->Blok, p);
    Ryd(m);
    m->AnkerDag = m->AnkerSlot = 0;
    Gentegn(w);
}

// With udfoer false this only tells whether the key applies and changes nothing; UM_SHORTCUT_QUERY
// relies on that. Each case must therefore test udfoer before it acts.
bool OnTast(HWND w, MspRec* m, int vk, bool shift, bool udfoer)
{
    GridScroll* akse = nullptr;
    switch (vk) {
    case VK_PRIOR:
    case VK_NEXT:
        if (!udfoer) return true;
        if (vk == VK_PRIOR && m->Ansatte.current > 1) --m->Ansatte.current;
        if (vk == VK_NEXT && m->Ansatte.current < m->Ansatte.count) ++m->Ansatte.current;
        // Makes the new employment the table's current record, the same one that UM_VIEW_SYNC
        // looks up.
        if (m->Ens.pTabData && Ansat(m)) m->Ens.pTabData->AktuelRec = Ansat(m);
        Ryd(m);
        Gentegn(w);
        return true;
    case VK_LEFT:
    case VK_RIGHT: akse = &m->Dage; break;
    case VK_UP:
    case VK_DOWN: akse = &m->Slots; break;
    case VK_SPACE:
        if (!udfoer) return true;
        if (Markeret(m)) {
            Ryd(m);
            m->AnkerDag = m->AnkerSlot = 0;
        } else {
            // An earlier click may have left an anchor elsewhere; zeroing it makes Udvid mark just
            // the current cell.
            m->AnkerDag = 0;
            Udvid(m);
        }
        Gentegn(w);
        return true;
    case VK_RETURN:
        // Without an employment or a block there is nothing to give a priority, so the key is
        // reported as not used.
        if (!Ansat(m) || !Markeret(m)) return false;
        if (udfoer) VisMenu(w, m);
        return true;
    case VK_DELETE:
        if (!udfoer) return true;
        // With nothing marked, Delete applies to the current cell as a block of one.
        if (!Markeret(m)) m->Blok = PriorBlok{int(m->Dage.current), int(m->Slots.current), int(m->Dage.current), int(m->Slots.current)};
        DeleteMedaSkePrior(Ansat(m), m->Blok);
        Ryd(m);
        m->AnkerDag = m->AnkerSlot = 0;
        Gentegn(w);
        return true;
    case VK_ESCAPE:
        // Destroying the window runs OnDestroy, which deletes m, so the function must return
        // without using it again.
        if (udfoer) DestroyWindow(w);
        return true;
    default: return false;
    }
    if (!udfoer) return true;
    // The cell before the move is kept, because the first Shift+arrow must anchor there and not
    // where the cursor lands.
    const uint32_t dag = m->Dage.current, slot = m->Slots.current;
    GridKeyNavigate(unsigned(vk), akse, 0, 0, false, false);
    if (shift) {
        if (!m->AnkerDag) {
            m->AnkerDag = dag;
            m->AnkerSlot = slot;
        }
        Udvid(m);
    } else {
        Ryd(m);
        m->AnkerDag = m->AnkerSlot = 0;
    }
    Opdater(w, m);
    return true;
}

void OnClick(HWND w, MspRec* m, UINT msg, LPARAM lp, bool traek)
{
    Ens& e = m->Ens;
    if (!e.Active) {
        // The click that activates the window marks nothing, and a drag does not activate it.
        if (!traek && EnsHostAllowsActivation(&e, w)) SendMessageA(w, UM_ACTIVATE, 1, 0);
        return;
    }
    // The casts to short keep negative coordinates negative: 0xFFFB becomes -5 and not 65531.
    const int x = short(LOWORD(lp)), y = short(HIWORD(lp));
    // A click in the row heads names no day and one in the column heads no slot, so that axis
    // keeps its current cell. The clamp holds the other values within the grid.
    if (msg != UM_CLICK_ROWHEAD)
        m->Dage.current = std::clamp<uint32_t>(GridCellAt(x + e.OffsetX, &e.MetricsX), 1, uint32_t(kPriorDage));
    if (msg != UM_CLICK_HEAD)
        m->Slots.current = std::clamp<uint32_t>(GridCellAt(y + e.OffsetY, &e.MetricsY), 1, uint32_t(kPriorSlots));
    // A drag extends the block from the anchor; a click removes the block and only sets a new
    // anchor.
    if (traek) {
        Udvid(m);
    } else {
        Ryd(m);
        m->AnkerDag = m->Dage.current;
        m->AnkerSlot = m->Slots.current;
    }
    Gentegn(w);
}

void OnCreate(HWND w, MspRec* m)
{
    Ens& e = m->Ens;
    m->hwnd = w;
    e.hwndHost = GetParent(w);
    e.OwnCaption = 1;
    e.TabType = 'M';
    std::snprintf(e.Caption, sizeof e.Caption, "%s", " Prioritering af medarbejders arbejdstid. ");
    e.RowHeadWidth = kLabelBredde;
    e.HeaderHeight = kHovedHoejde;
    e.ScrollFlags = kEnsVScroll;
    e.MetricsX = GridMetrics{2, 80, 1, 2, 1};
    e.MetricsY = GridMetrics{2, 5, 1, 2, 1};
    m->Dage.count = kPriorDage;
    m->Dage.current = 1;
    m->Slots.count = kPriorSlots;
    m->Slots.current = 1;
    EnsCreateParams p{};
    p.WithScrollBars = true;
    p.StyrX = &m->Dage;
    p.StyrY = &m->Slots;
    p.StyrSide = &m->Ansatte;
    // Comes after the sizes, metrics and axes are filled in, since it gets them through e and p.
    EnsCreateWindow(&e, w, &p);
    Rul(m);
}

void OnDestroy(HWND w, MspRec* m)
{
    EnsOnDestroy(&m->Ens, w);
    CountExportChanges();
    EnsReleaseWindow(&m->Ens, w);
    // Cleared before the delete, so that messages after WM_DESTROY, such as WM_NCDESTROY, find no
    // pointer to the freed record here.
    SetWindowLongPtrA(w, GWLP_USERDATA, 0);
    delete m;
}

int Bredde(int tilraadighed)
{
    const int b = 5 * 81 + gKitMetrics.cxVScroll + 2 * gKitMetrics.cxFrame + kLabelBredde + 5;
    // At least 270, even when less is available: 200 gives 270, while 400 is taken as it stands.
    return std::max(kLabelBredde + 190, std::min(b, tilraadighed));
}
int MedaskepriorwndHoejde(int tilraadighed)
{
    const int h = 96 * 6 + gKitMetrics.cyHScroll + 2 * gKitMetrics.cyFrame + gKitMetrics.cyCaption + 27 + kHovedHoejde;
    return h < tilraadighed ? std::max(270, h) : tilraadighed;
}

LRESULT OnEgenBesked(HWND w, MspRec* m, UINT msg, WPARAM wp, LPARAM lp)
{
    Ens& e = m->Ens;
    switch (msg) {
    case UM_CLICK_HEAD:
    case UM_CLICK_ROWHEAD:
    case UM_CLICK_CELLS: OnClick(w, m, msg, lp, false); return 0;
    case UM_CHILD_MOUSEMOVE:
        // Moving the mouse marks only with the left button down and an anchor set.
        if ((wp & MK_LBUTTON) && m->AnkerDag) OnClick(w, m, UM_CLICK_CELLS, lp, true);
        return 0;
    case UM_DBLCLK_CELLS: OnTast(w, m, VK_SPACE, false, true); return 0;
    case UM_PAINT_HEAD: TegnHoved(m, HWND(lp) == e.hwndColHead); return 0;
    case UM_PAINT_ROWHEAD: TegnTider(m); return 0;
    case UM_PAINT_CELLS: TegnCeller(m); return 0;
    case UM_VIEW_SYNC:
        // If the current record is not in the list, the window keeps the employment it shows.
        if (e.pTabData)
            for (uint32_t i = 1; i < m->Liste.size(); ++i)
                if (m->Liste[i] == e.pTabData->AktuelRec) m->Ansatte.current = i;
        Gentegn(w);
        return 0;
    case UM_PREF_WIDTH: return Bredde(int(wp));
    case UM_PREF_HEIGHT: return MedaskepriorwndHoejde(int(wp));
    case UM_SHORTCUT_QUERY: return OnTast(w, m, int(wp), false, false) ? 1 : 0;
    case UM_SHORTCUT_KEY:
        if (lp) OnTast(w, m, reinterpret_cast<const KeyRec*>(lp)->Key, reinterpret_cast<const KeyRec*>(lp)->Shift != 0, true);
        return 0;
    case UM_GET_WND_KIND: return kMedaskepriorwndWndKind;
    case UM_GET_WND_CMD: return m->Kommando;
    case UM_GET_CUR_OBJECT: return LRESULT(Ansat(m));
    default: return DefWindowProcA(w, msg, wp, lp);
    }
}

}  // namespace

HWND CreateMedaSkePrior(int cmd, int left, int top, int right, int bottom)
{
    auto* m = new (std::nothrow) MspRec{};
    if (!m) return nullptr;
    m->Kommando = cmd;
    m->Ens.pTabDef = &gTabDef_anfo;
    m->Ens.pTabData = &gTabData_anfo;
    m->Liste = MedaSkePriorListe();
    m->Ens.ObjTab = m->Liste.data();
    // Entry 0 is not counted, so a list of 12 entries has 11 employments.
    m->Ens.ObjTabAntal = uint32_t(m->Liste.size() - 1);
    m->Ansatte.count = m->Ens.ObjTabAntal;
    m->Ansatte.ObjTab = m->Liste.data();
    m->Ansatte.current = m->Ansatte.count ? 1 : 0;
    // The window opens on the table's current record if it is listed, otherwise on the first
    // employment.
    for (uint32_t i = 1; i < m->Liste.size(); ++i)
        if (m->Liste[i] == gTabData_anfo.AktuelRec) m->Ansatte.current = i;
    return CreateWorkWnd("MedaSkePriorWndClass", nullptr, 0, left, top, Bredde(right - left), MedaskepriorwndHoejde(bottom - top),
                         gHwndDesktop, cmd, m);
}

namespace {

LRESULT MedaSkePriorEgen(HWND w, MspRec* m, UINT msg, WPARAM wp, LPARAM lp)
{
    Ens& e = m->Ens;
    switch (msg) {
    case WM_DESTROY: OnDestroy(w, m); return 0;
    case WM_COMMAND:
        // Turns the id back into a priority: 1006 - 1000 - 3 is 3, and 1000 gives -3.
        if (LOWORD(wp) >= kMenuId && LOWORD(wp) <= kMenuId + 6) OnValg(w, m, int(LOWORD(wp)) - kMenuId - 3);
        return 0;
    case WM_SIZE:
        if (wp == SIZE_RESTORED) {
            EnsSize(&e, w, LOWORD(lp) - 1, HIWORD(lp) - 1, 0);
            Opdater(w, m);
        }
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // The keys common to the kit's windows go first; OnTast sees only what they leave.
        if (EnsCommonKey(&e, w, msg, wp)) return 0;
        OnTast(w, m, int(wp), GetKeyState(VK_SHIFT) < 0, true);
        return 0;
    default: break;
    }
    return OnEgenBesked(w, m, msg, wp, lp);
}

const WorkWndShape<MspRec> kMedaskepriorwndForm =
    WorkWndShape<MspRec>{&MspRec::Ens, OnCreate, MedaSkePriorEgen, nullptr, nullptr, &gHwndMain}
        .WithScroll(kWorkWndVScroll);

}  // namespace

LRESULT CALLBACK MedaSkePriorWndProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) { return WorkWndProc(kMedaskepriorwndForm, w, msg, wp, lp); }

WindowRows MedaSkePriorRows()
{
    return WindowRows({FloatingWindow(IDM_MEDA_PRIORITET, [](int id, int, int x, int y, int right, int bottom) -> UiWnd {
        // Widens a small rectangle to at least 270 each way: x 100 and right 200 give a right edge
        // of 370.
        return CreateMedaSkePrior(id, x, y, std::max(x + 270, right), std::max(y + 270, bottom));
    })});
}
