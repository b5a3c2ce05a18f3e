#include "windows/ui/stamwnd.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "kit/arrange.h"
#include "kit/commands.h"
#include "kit/keys.h"
#include "kit/switchfield.h"
#include "kit/ui/fonts.h"
#include "kit/ui/gridparts.h"
#include "kit/ui/keys_win32.h"
#include "kit/ui/mainhandles.h"
#include "kit/ui/paint.h"
#include "kit/ui/wndhelp.h"
#include "kit/ui/workproc.h"
#include "kit/ui/workwnd.h"
#include "kit/wndlist.h"
#include "platform/messages.h"
#include "platform/testqueries.h"
#include "resources/karv_res.h"
#include "store/catalogue.h"
#include "store/format.h"
#include "store/period.h"
#include "store/tabdata.h"
#include "timetable/tidslektion.h"
#include "kit/groupkey.h"
#include "windows/groups.h"
#include "windows/slet.h"
#include "windows/stam.h"

namespace {

constexpr const char kStamwndKlasse[] = "StamWndClass";
constexpr int kR = 16;             // row pitch
constexpr int kLabelBredde = 160;  // label column of the master-data pane
constexpr int kVenstreBredde = 430;
constexpr uint8_t kStamwndTekst = 16;
constexpr uint8_t kStamwndBgAktiv = 1;
constexpr uint8_t kStamwndBgPassiv = 2;
constexpr COLORREF kNoegletalFarve = RGB(220, 190, 140);

// The panes: 0 master data, 1 counts, 2 subjects, 3 other installations, 4 key figures.
enum { kStam = 0, kTimer = 1, kSkfa = 2, kIns = 3, kNoegletal = 4 };

// One line of the master-data pane: up to three items with their widths in characters.
struct Linje {
    int item[3];
    int bredde[3];
};

// The lines of each kind's master-data pane when no layouts of slot 70 are loaded.
const std::vector<Linje>& IndbyggedeLinjer(char art)
{
    static const std::vector<Linje> k = {
        {{1, 2, 0}, {0, 20, 0}}, {{3, 4, 0}, {0, 20, 0}}, {{5, 6, 0}, {0, 30, 0}}, {{7, 8, 0}, {0, 10, 0}},
        {{9, 0, 0}, {20, 0, 0}}, {{10, 0, 0}, {20, 0, 0}}, {{11, 0, 0}, {20, 0, 0}}, {{15, 0, 0}, {20, 0, 0}},
        {{21, 22, 0}, {6, 6, 0}}, {{23, 0, 0}, {6, 0, 0}}, {{26, 0, 0}, {30, 0, 0}}, {{24, 0, 0}, {0, 0, 0}},
    };
    static const std::vector<Linje> m = {
        {{30, 31, 0}, {0, 12, 0}}, {{32, 33, 0}, {0, 30, 0}}, {{7, 8, 0}, {0, 10, 0}}, {{36, 37, 0}, {0, 10, 0}},
        {{9, 0, 0}, {12, 0, 0}},   {{11, 0, 0}, {20, 0, 0}},  {{38, 0, 0}, {8, 0, 0}}, {{44, 0, 0}, {10, 0, 0}},
        {{34, 0, 0}, {16, 0, 0}},  {{35, 0, 0}, {16, 0, 0}},  {{51, 0, 0}, {16, 0, 0}}, {{52, 0, 0}, {30, 0, 0}},
        {{24, 0, 0}, {0, 0, 0}},
    };
    static const std::vector<Linje> l = {
        {{60, 61, 0}, {0, 10, 0}}, {{3, 4, 0}, {0, 20, 0}}, {{7, 8, 0}, {0, 10, 0}}, {{62, 0, 0}, {10, 0, 0}},
        {{65, 66, 0}, {0, 30, 0}}, {{67, 68, 0}, {0, 30, 0}}, {{63, 0, 0}, {5, 0, 0}}, {{64, 0, 0}, {0, 0, 0}},
        {{69, 0, 0}, {0, 0, 0}},   {{70, 0, 0}, {0, 0, 0}},   {{11, 0, 0}, {10, 0, 0}}, {{24, 0, 0}, {0, 0, 0}},
    };
    return art == 'M' ? m : art == 'L' ? l : k;
}

constexpr int kStamSlot = 70;

// One line per layout of slot 70 (its columns' items and widths in characters).
std::vector<Linje> Linjer(char art)
{
    const int n = SwtCountSwitches(kStamSlot, art);
    if (n <= 0) return IndbyggedeLinjer(art);
    std::vector<Linje> v;
    for (int sw = 0; sw < n; ++sw) {
        Linje l{{0, 0, 0}, {0, 0, 0}};
        for (int c = 0; c < 3 && c < SwtFieldCount(art, kStamSlot, sw); ++c) {
            l.item[c] = SwtGetFieldId(art, kStamSlot, c, sw);
            l.bredde[c] = SwtFieldChars(art, kStamSlot, c, sw);
        }
        v.push_back(l);
    }
    return v;
}

// The window's layout slots: the title-strip line (68) and the columns of the counts (102),
// subjects (103) and other installations (104) panes.
constexpr int kTitelSlot = 68;
constexpr int kTimerSlot = 102;
constexpr int kSkfaSlot = 103;
constexpr int kInsSlot = 104;
constexpr int kStamwndKnapHoejde = 16;
// Rows of panes 1-3: lead 2, cell 11, trail 2, gap 1 (a pitch of kR).
constexpr GridMetrics kRaekkeMaal{2, 11, 1, 2, 1};
// The sorted column's picture: a triangle pointing down ascending, up descending.
// The button value of the subject pane's column buttons, which sort.
constexpr int kSorterKnap = 1;

// One column of a pane: its field id, pixel width and width in characters.
struct Kolonne {
    int felt;
    int bredde;
    int tegn;
};

// The pane's columns from the active layout of its slot, or a built-in set when the kind has
// none.
std::vector<Kolonne> Kolonner(char art, int pane)
{
    const int slot = pane == kTimer ? kTimerSlot : pane == kSkfa ? kSkfaSlot : kInsSlot;
    const int sw = std::max(0, SwtActiveSwitch(slot, art));
    std::vector<Kolonne> v;
    for (int c = 0; c < SwtFieldCount(art, slot, sw); ++c)
        v.push_back({SwtGetFieldId(art, slot, c, sw), SwtFieldWidth(art, slot, c, sw), SwtFieldChars(art, slot, c, sw)});
    if (!v.empty()) return v;
    switch (pane) {
    case kTimer: return {{'Z', 200, 24}, {'[', 90, 8}, {'\\', 110, 8}};
    case kSkfa: return {{1, 100, 6}, {254, 70, 4}, {255, 70, 4}, {256, 70, 4}, {257, 70, 4}};
    default: return {{0, 80, 6}, {1, 250, 30}};
    }
}

int SamletBredde(const std::vector<Kolonne>& v)
{
    int b = 0;
    for (const Kolonne& k : v) b += k.bredde;
    return b;
}

// The button caption of a column.
std::string Overskrift(int pane, int felt)
{
    if (pane == kTimer) return felt == 'Z' ? "OPTÆLLINGER:" : felt == '[' ? "Lektioner" : felt == '\\' ? "Arbejdstimer" : "";
    if (pane == kSkfa) {
        switch (felt) {
        case 254: return "Elever på fag";
        case 255: return "Lektioner";
        case 256: return "Budget";
        case 257: return "Difference";
        default: break;
        }
    }
    SwtField f{};
    f.FieldId = felt;
    const char* c = pane == kSkfa ? DictFieldCaption(&gTabDef_skfa, &gTabData_skfa, &f)
                                  : DictFieldCaption(&gTabDef_ins, &gTabData_ins, &f);
    return c ? c : "";
}

// Panes 1-3: the row axis, its pixel offset, the areas (in the grid pane's coordinates), the
// scroll bar and the column buttons with one filler.
struct Rude {
    GridScroll akse{};
    int offset = 0;
    RECT hoved{}, grid{};
    HWND rulle = nullptr;
    std::vector<HWND> knapper;
    HWND fyld = nullptr;
};

struct StamWs {
    Ens Ens{};
    char Art = 'K';
    uint32_t Gruppe = 0;
    std::vector<uint32_t> Objekter;
    uint32_t Aktuel = 0;              // 1-based row of the browsing list
    StamPaneler P;
    int Fokus = kStam;
    Rude Ruder[4];                    // panes 1-3 (0 unused)
    int SorterKolonne = -1;           // the subject pane's sorted column, -1 none
    bool Faldende = false;
    char TidsMode = 'L';
    int Kommando = IDM_STAMDATA;
    HWND hwnd = nullptr;
    // Pane 0's columns and the left column's width.
    int Label = kLabelBredde, Vaerdi = kVenstreBredde - kLabelBredde;
    int Venstre = kVenstreBredde;
    int F = 13;                       // the default GUI font's height
    RECT Zoom{};                      // the size before F3 zoomed the window
    RECT StamOmr{}, Noegle{};
};

const char* StamwndTitel(char art)
{
    switch (art) {
    case 'M': return " Stamoplysninger  -  Medarbejder";
    case 'L': return " Stamoplysninger  -  Lokale";
    default: return " Stamoplysninger  -  Aktivitet";
    }
}

uint32_t Objekt(const StamWs* s)
{
    return s->Aktuel >= 1 && s->Aktuel <= s->Objekter.size() ? s->Objekter[s->Aktuel - 1] : 0;
}

uint32_t Antal(const StamWs* s, int pane)
{
    switch (pane) {
    case kStam: return uint32_t(s->Objekter.size());
    case kTimer: return uint32_t(s->P.timer.size());
    case kSkfa: return uint32_t(s->P.skfa.size());
    case kIns: return uint32_t(s->P.ins.size());
    default: return 0;
    }
}

// Pane 0's label and value columns: the widest first and second columns over the slot-70
// layouts (a line of one column spans both).
void MaalStam(StamWs* s)
{
    int label = 0, vaerdi = 0;
    const int n = SwtCountSwitches(kStamSlot, s->Art);
    for (int sw = 0; sw < n; ++sw)
        if (SwtFieldCount(s->Art, kStamSlot, sw) > 1) {
            label = std::max(label, SwtFieldWidth(s->Art, kStamSlot, 0, sw));
            vaerdi = std::max(vaerdi, SwtFieldWidth(s->Art, kStamSlot, 1, sw));
        }
    s->Label = label > 0 ? label : kLabelBredde;
    s->Vaerdi = vaerdi > 0 ? vaerdi : kVenstreBredde - kLabelBredde;
    // Room for the key-figure box's three columns.
    s->Venstre = std::max(s->Label + s->Vaerdi, kVenstreBredde);
}

// The mode a room's events without a lesson are placed in: the host's, else that of the front
// work window other than this one (a schedule window in time mode gives its five-minute slots).
char TidsMode(const StamWs* s)
{
    const char m = GetTidsMode(s->Ens.hwndHost);
    if (m != 'L') return m;
    for (int i = 0; UiWnd w = GetWndByIdx(i); ++i)
        if (w != s->hwnd) return GetTidsMode(w);
    return m;
}

// The sorted subject column's button carries its direction.
void SaetSorteret(StamWs* s) { SaetSortMaerke(s->Ruder[kSkfa].knapper, s->SorterKolonne, !s->Faldende); }

// Panes 1-3 built for the current object; their rows back to the first. The subjects follow the
// stored sort field of their slot.
void BygPaneler(StamWs* s)
{
    s->P = StamPaneler{};
    s->P.art = s->Art;
    s->P.rec = Objekt(s);
    s->TidsMode = TidsMode(s);
    if (s->P.rec) StamBuildPanes(s->P, s->TidsMode);
    const std::vector<Kolonne> k = Kolonner(s->Art, kSkfa);
    if (s->SorterKolonne >= 0 && s->SorterKolonne < int(k.size()))
        StamSortSkfa(s->P, k[size_t(s->SorterKolonne)].felt, s->Faldende);
    for (int p = kTimer; p <= kIns; ++p) {
        Rude& r = s->Ruder[p];
        r.akse.count = Antal(s, p);
        r.akse.current = r.akse.count ? 1 : 0;
        r.offset = 0;
    }
}

int Hoejde(const Rude& r) { return std::max(0, int(r.grid.bottom - r.grid.top)); }

void SaetRulle(Rude& r)
{
    if (!r.rulle) return;
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL, 0, 0, 0, 0, 0};
    si.nMax = r.akse.count ? GridCellEnd(r.akse.count, &kRaekkeMaal) : 0;
    si.nPage = UINT(Hoejde(r));
    si.nPos = r.offset;
    SetScrollInfo(r.rulle, SB_CTL, &si, TRUE);
}

// The current row of a pane in view.
void Rul(Rude& r)
{
    GridScrollToCurrent(&r.offset, &r.akse, Hoejde(r), &kRaekkeMaal);
    SaetRulle(r);
}

// The kind's table follows the current object; the other windows are told.
void Publicer(StamWs* s)
{
    const Tabel t = SletTabel(s->Art);
    const uint32_t rec = Objekt(s);
    if (!t.data || !rec || t.data->AktuelRec == rec) return;
    t.data->AktuelRec = rec;
    BroadcastWndMsg(UM_VIEW_SYNC, 0, 3, s->hwnd);
}

void SkiftObjekt(HWND w, StamWs* s, uint32_t raekke)
{
    if (raekke == s->Aktuel) return;
    s->Aktuel = raekke;
    BygPaneler(s);
    for (int p = kTimer; p <= kIns; ++p) SaetRulle(s->Ruder[p]);
    Publicer(s);
    Gentegn(w);
}

void Tekst(HDC dc, int x, int y, int r, const std::string& t, int farve, UINT just = DT_LEFT)
{
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, PalColor(uint8_t(farve)));
    RECT rc{x + 2, y, r - 2, y + kR};
    DrawTextA(dc, t.c_str(), -1, &rc, just | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

int TegnStam(HDC dc, const StamWs* s, int x0, int y0)
{
    const uint32_t rec = Objekt(s);
    const int label = x0 + s->Label, hoejreKant = x0 + s->Venstre;
    int y = y0;
    for (const Linje& l : Linjer(s->Art)) {
        int x = x0;
        for (int i = 0; i < 3 && l.item[i]; ++i) {
            std::string t;
            int farve = kStamwndTekst;
            // A single item with a label of its own spans both columns.
            const int hoejre = i == 0 && l.item[1] ? label : hoejreKant;
            if (rec && StamItemText(s->Art, rec, l.item[i], l.bredde[i], &t, &farve))
                Tekst(dc, x, y, std::max(hoejre, x + 8), t, farve);
            x = i == 0 ? label : x + 8 * l.bredde[i] + 6;
        }
        DrawColorLine(GetSysColor(COLOR_3DDKSHADOW), dc, x0, y + kR - 1, hoejreKant, y + kR - 1);
        y += kR;
    }
    DrawColorLine(GetSysColor(COLOR_3DDKSHADOW), dc, label, y0, label, y);
    if (s->Fokus == kStam) {
        RECT rc{x0, y0, hoejreKant, y};
        FrameRect(dc, &rc, gCellBrush[s->Ens.Active ? kStamwndBgAktiv : kStamwndBgPassiv]);
    }
    return y;
}

void TegnNoegletal(HDC dc, const StamWs* s, const RECT& omr)
{
    const uint32_t rec = Objekt(s);
    const int x0 = omr.left, y0 = omr.top, w = omr.right - omr.left;
    FyldFarve(dc, x0, y0, x0 + w, y0 + kR, GetSysColor(COLOR_BTNFACE));
    FyldFarve(dc, x0, y0 + kR, x0 + w, y0 + 4 * kR, kNoegletalFarve);
    for (int i = 1; i <= 4; ++i)
        DrawColorLine(GetSysColor(COLOR_3DDKSHADOW), dc, x0, y0 + i * kR - 1, x0 + w, y0 + i * kR - 1);
    for (int x : {175, 303, w - 1}) DrawColorLine(GetSysColor(COLOR_3DDKSHADOW), dc, x0 + x, y0, x0 + x, y0 + 4 * kR);
    Tekst(dc, x0, y0, x0 + 175, "NØGLETAL:", kStamwndTekst);
    std::string t;
    if (rec && StamItemText('M', rec, 37, 0, &t, nullptr)) Tekst(dc, x0 + 176, y0, x0 + w, t, kStamwndTekst);
    static const int kRaekker[3][3] = {{45, 46, 47}, {48, 49, 50}, {53, 54, 55}};
    static const int kX[3] = {0, 176, 304};
    const int kSlut[3] = {170, 298, w - 6};
    for (int r = 0; r < 3; ++r) {
        const int y = y0 + (r + 1) * kR;
        for (int c = 0; c < 3; ++c) {
            Tekst(dc, x0 + kX[c], y, x0 + kSlut[c], StamFieldLabel(kRaekker[r][c]), kStamwndTekst);
            if (rec && StamItemText('M', rec, kRaekker[r][c], 4, &t, nullptr))
                Tekst(dc, x0 + kX[c], y, x0 + kSlut[c] + 2, t, kStamwndTekst, DT_RIGHT);
        }
    }
}

// A cell of pane 1-3 (row 1-based) with its colour.
std::string Celle(const StamWs* s, int pane, uint32_t raekke, const Kolonne& k, int* farve)
{
    *farve = kStamwndTekst;
    switch (pane) {
    case kTimer: return StamTimerCell(s->P, raekke, char(k.felt), k.tegn, s->TidsMode);
    case kSkfa: return StamSkfaCell(s->P, raekke, k.felt, k.tegn, farve);
    default:
        if (raekke < 1 || raekke > s->P.ins.size() || k.felt < 0 || k.felt >= gTabDef_ins.AntalFelter) return {};
        return FieldToText(&gTabDef_ins, &gTabData_ins, s->P.ins[raekke - 1], k.felt);
    }
}

// The visible rows of pane 1-3 inside its grid area; the current row marked while focused.
void TegnRude(HDC dc, const StamWs* s, int pane)
{
    const Rude& r = s->Ruder[pane];
    const std::vector<Kolonne> kol = Kolonner(s->Art, pane);
    SaveDC(dc);
    IntersectClipRect(dc, r.grid.left, r.grid.top, r.grid.right, r.grid.bottom);
    for (uint32_t n = 1; n <= r.akse.count; ++n) {
        const int y = r.grid.top + GridCellStart(n, &kRaekkeMaal) - kRaekkeMaal.Lead - r.offset;
        if (y >= r.grid.bottom) break;
        if (y + kR <= r.grid.top) continue;
        const bool total = pane == kTimer && n <= s->P.timer.size() && s->P.timer[n - 1] >= kStamTotal2;
        if (n == r.akse.current && s->Fokus == pane) {
            RECT rc{r.grid.left, y, r.grid.right, y + kR - 1};
            FillRect(dc, &rc, gCellBrush[s->Ens.Active ? kStamwndBgAktiv : kStamwndBgPassiv]);
        } else if (total) {
            FyldFarve(dc, r.grid.left, y, r.grid.right, y + kR - 1, GetSysColor(COLOR_BTNFACE));
        }
        int x = r.grid.left;
        for (size_t c = 0; c < kol.size(); ++c) {
            int farve = kStamwndTekst;
            const std::string t = Celle(s, pane, n, kol[c], &farve);
            const bool tal = pane == kTimer ? kol[c].felt != 'Z' : pane == kSkfa && kol[c].felt > 200;
            Tekst(dc, x, y, x + kol[c].bredde, t, farve, tal ? DT_RIGHT : DT_LEFT);
            x += kol[c].bredde;
        }
        DrawColorLine(GetSysColor(COLOR_3DSHADOW), dc, r.grid.left, y + kR - 1, r.grid.right, y + kR - 1);
    }
    RestoreDC(dc, -1);
    RECT rc = r.grid;
    InflateRect(&rc, 1, 1);
    FrameRect(dc, &rc, GetSysColorBrush(COLOR_3DSHADOW));
}

void TegnAlt(StamWs* s)
{
    const Ens& e = s->Ens;
    HDC dc = PaneDc(e.dcGrid);
    if (!dc || !e.hwndGrid) return;
    RECT pr;
    GetClientRect(e.hwndGrid, &pr);
    // Drawn off screen, then copied in one go.
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bmp = CreateCompatibleBitmap(dc, std::max(1L, pr.right), std::max(1L, pr.bottom));
    HGDIOBJ gammelBmp = SelectObject(mem, bmp);
    HGDIOBJ gammelFont = SelectObject(mem, gFontStandard);
    FillRect(mem, &pr, gCellBrush[0] ? gCellBrush[0] : GetSysColorBrush(COLOR_WINDOW));
    const uint32_t rec = Objekt(s);
    TegnStam(mem, s, s->StamOmr.left, s->StamOmr.top);
    if (s->Art == 'M') TegnNoegletal(mem, s, s->Noegle);
    // Pane 2's head: for staff the account period, then its title; pane 3's title.
    const Rude& skfa = s->Ruder[kSkfa];
    int y = skfa.hoved.top;
    if (s->Art == 'M') {
        std::string t;
        if (rec) StamItemText('M', rec, 37, 0, &t, nullptr);
        Tekst(mem, skfa.hoved.left, y, skfa.hoved.right, std::string(StamFieldLabel(8)) + " " + t, kStamwndTekst);
        y += kR;
    }
    Tekst(mem, skfa.hoved.left, y, skfa.hoved.right, rec ? StamSkfaTitle(s->Art, rec) : std::string(), kStamwndTekst);
    const Rude& ins = s->Ruder[kIns];
    Tekst(mem, ins.hoved.left, ins.hoved.top, ins.hoved.right,
          StamInsTitle(s->Art) + (rec ? StamInsName(s->Art, rec) : std::string()), kStamwndTekst);
    for (int p = kTimer; p <= kIns; ++p) TegnRude(mem, s, p);
    if (s->Art == 'M') {
        HGDIOBJ f = SelectObject(mem, GetStockObject(DEFAULT_GUI_FONT));
        Tekst(mem, skfa.grid.left, skfa.grid.bottom + 2, pr.right, kStamFodnote, kStamwndTekst);
        SelectObject(mem, f);
    }
    BitBlt(dc, 0, 0, pr.right, pr.bottom, mem, 0, 0, SRCCOPY);
    SelectObject(mem, gammelFont);
    SelectObject(mem, gammelBmp);
    DeleteObject(bmp);
    DeleteDC(mem);
}

// The title strip's field: the active slot-68 layout of the kind for the current object (101
// and 102 the window's own, other fields from the kind's table).
void TegnTitelLinje(StamWs* s, HWND felt)
{
    Ens& e = s->Ens;
    HDC dc = PaneDc(e.dcTitle);
    if (!dc || !felt) return;
    RECT r;
    GetClientRect(felt, &r);
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    const uint32_t rec = Objekt(s);
    if (!rec) return;
    const int sw = std::max(0, SwtActiveSwitch(kTitelSlot, s->Art));
    std::vector<Kolonne> kol;
    for (int c = 0; c < SwtFieldCount(s->Art, kTitelSlot, sw); ++c)
        kol.push_back({SwtGetFieldId(s->Art, kTitelSlot, c, sw), SwtFieldWidth(s->Art, kTitelSlot, c, sw), 0});
    if (kol.empty()) kol = {{101, 100, 12}, {102, 330, 40}};
    const Tabel t = SletTabel(s->Art);
    HGDIOBJ gammel = SelectObject(dc, gFontStandard);
    int x = 0;
    for (const Kolonne& k : kol) {
        std::string tekst;
        int farve = kStamwndTekst;
        if (!StamHeaderCell(s->Art, rec, k.felt, &tekst, &farve) && k.felt >= 0 && t.def && k.felt < t.def->AntalFelter)
            tekst = FieldToText(t.def, t.data, rec, k.felt);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, PalColor(uint8_t(farve)));
        RECT rc{x + 2, 0, x + k.bredde, r.bottom};
        DrawTextA(dc, tekst.c_str(), -1, &rc, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        x += k.bredde;
    }
    SelectObject(dc, gammel);
}

// The panes' areas in the grid pane (width w, height h) and their scroll bars and buttons in
// the window: the left column holds the master data, for staff the key figures, then the
// counts; the right column the subjects (for staff with the footnote below) and the other
// installations.
void Laeg(StamWs* s)
{
    const Ens& e = s->Ens;
    if (!e.hwndGrid) return;
    RECT pr;
    GetClientRect(e.hwndGrid, &pr);
    const POINT o{e.Pane[kPaneGrid].x, e.Pane[kPaneGrid].y};
    const int cxV = GetSystemMetrics(SM_CXVSCROLL), bund = pr.bottom - 2;
    const int f = s->F;
    const int x0 = 2;
    int y = 0;
    s->StamOmr = RECT{x0, y, x0 + s->Venstre, y + kR * int(Linjer(s->Art).size())};
    y = s->StamOmr.bottom + kR;
    if (s->Art == 'M') {
        s->Noegle = RECT{x0, y, x0 + s->Venstre, y + 4 * kR};
        y = s->Noegle.bottom + kR + 5;
    } else {
        s->Noegle = RECT{};
    }
    Rude& timer = s->Ruder[kTimer];
    timer.hoved = RECT{x0, y, x0 + s->Venstre, y + kStamwndKnapHoejde};
    timer.grid = RECT{x0, timer.hoved.bottom, x0 + s->Venstre, std::max(int(timer.hoved.bottom) + kR, bund)};
    const int xr = x0 + s->Venstre + cxV + 6, hoejre = std::max(xr + 100, int(pr.right) - 2 - cxV);
    Rude& skfa = s->Ruder[kSkfa];
    skfa.hoved = RECT{xr, 0, hoejre, (s->Art == 'M' ? 2 : 1) * kR + kStamwndKnapHoejde};
    // Room below for the footnote and the other installations' head and two rows.
    const int plads = bund - int(skfa.hoved.bottom) - (s->Art == 'M' ? kR + 5 : 4) - kR - kStamwndKnapHoejde - 2 * kR;
    skfa.grid = RECT{xr, skfa.hoved.bottom, hoejre, skfa.hoved.bottom + std::max(kR, std::min(25 * f + 2 * kR, plads))};
    y = skfa.grid.bottom + (s->Art == 'M' ? kR + 5 : 4);
    Rude& ins = s->Ruder[kIns];
    ins.hoved = RECT{xr, y, hoejre, y + kR + kStamwndKnapHoejde};
    ins.grid = RECT{xr, ins.hoved.bottom, hoejre, std::max(int(ins.hoved.bottom) + kR, bund)};
    for (int p = kTimer; p <= kIns; ++p) {
        Rude& r = s->Ruder[p];
        if (r.rulle)
            SetWindowPos(r.rulle, HWND_TOP, o.x + r.grid.right, o.y + r.grid.top, cxV, Hoejde(r), SWP_NOACTIVATE);
        // The column buttons at the bottom of the head, then the filler to the head's width.
        const std::vector<Kolonne> kol = Kolonner(s->Art, p);
        int x = r.hoved.left;
        for (size_t c = 0; c < r.knapper.size() && c < kol.size(); ++c) {
            SetWindowPos(r.knapper[c], HWND_TOP, o.x + x, o.y + r.hoved.bottom - kStamwndKnapHoejde, kol[c].bredde,
                         kStamwndKnapHoejde, SWP_NOACTIVATE | SWP_SHOWWINDOW);
            x += kol[c].bredde;
        }
        if (r.fyld)
            SetWindowPos(r.fyld, HWND_TOP, o.x + x, o.y + r.hoved.bottom - kStamwndKnapHoejde,
                         std::max(1, int(r.hoved.right + cxV) - x), kStamwndKnapHoejde,
                         SWP_NOACTIVATE | (x < r.hoved.right + cxV ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
        Rul(r);
    }
}

// The scroll bars and column buttons of panes 1-3; only the subject pane's buttons sort.
void LavRuder(StamWs* s, HWND w)
{
    const auto lav = Services<KitControlServices>().CreateNyButton;
    const HINSTANCE inst = HINSTANCE(GetWindowLongPtrA(w, GWLP_HINSTANCE));
    for (int p = kTimer; p <= kIns; ++p) {
        Rude& r = s->Ruder[p];
        r.rulle = CreateWindowExA(0, "SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 0, 0, 16, 16, w, nullptr, inst,
                                  nullptr);
        if (!lav) continue;
        const std::vector<Kolonne> kol = Kolonner(s->Art, p);
        for (size_t c = 0; c < kol.size(); ++c) {
            const std::string o = Overskrift(p, kol[c].felt);
            if (HWND b = p == kSkfa ? LavSortKnap(inst, w, w, int(c), kSorterKnap, kStamwndKnapHoejde, o.c_str(), o.c_str())
                                    : lav(0, int(c), inst, w, w, 0, 0, 0, 10, kStamwndKnapHoejde, nullptr, o.c_str()))
                r.knapper.push_back(b);
        }
        r.fyld = lav(0, 0, inst, w, w, 0, 0, 0, 10, kStamwndKnapHoejde, nullptr, "");
    }
    SaetSorteret(s);
}

void Luk(HWND w)
{
    DestroyWindow(w);
    if (UiWnd top = TopWnd()) SendMessageA(static_cast<HWND>(top), UM_ACTIVATE, 1, 0);
}

// What the keys read of the window: the focused pane, its current row, rows and page.
StamTastTilstand TastTilstand(const StamWs* s)
{
    StamTastTilstand t;
    t.Fokus = s->Fokus;
    t.Antal = Antal(s, s->Fokus);
    t.Aktuel = s->Fokus == kStam ? s->Aktuel : s->Ruder[s->Fokus].akse.current;
    t.Side = s->Fokus == kStam ? 10 : std::max(1u, uint32_t(Hoejde(s->Ruder[s->Fokus]) / kR));
    return t;
}

// A key with its modifiers, typed or chosen in the shortcut list, or a key let go.
void OnTast(HWND w, StamWs* s, const KeyRec& k)
{
    const StamTastSvar svar = StamTast(k, TastTilstand(s));
    switch (svar.Goer) {
    case StamGoer::Intet: return;
    case StamGoer::Gruppe:
        GroupKeyEntry(k.Key, s->Ens.TypeAhead, sizeof s->Ens.TypeAhead, s->Ens.hwndTitle, true, kGroupKeyExecute);
        return;
    case StamGoer::GruppeSlip: GroupKeyRelease(s->Ens.TypeAhead, s->Ens.hwndTitle); return;
    case StamGoer::Luk: Luk(w); return;
    case StamGoer::Fokus:
        s->Fokus = svar.Fokus;
        Gentegn(w);
        return;
    case StamGoer::Zoom: ToggleZoomWnd(&s->Zoom, w, kKeyExecute); return;
    case StamGoer::Genveje: ForwardRButtonDown(w, 0, 0, kKeyExecute); return;
    case StamGoer::Raekke:
        if (s->Fokus == kStam) {
            SkiftObjekt(w, s, svar.Raekke);
        } else {
            Rude& r = s->Ruder[s->Fokus];
            r.akse.current = svar.Raekke;
            Rul(r);
            Gentegn(w);
        }
        return;
    }
}

KeyRec Tast(UINT msg, WPARAM vk, bool shift, bool ctrl, bool alt)
{
    KeyRec k{};
    k.Message = int(msg);
    k.Key = int(vk);
    k.Shift = shift ? -1 : 0;
    k.Ctrl = ctrl ? -1 : 0;
    k.Alt = alt ? -1 : 0;
    return k;
}

void OnKey(HWND w, StamWs* s, UINT msg, WPARAM vk)
{
    if (EnsCommonKey(&s->Ens, w, msg, vk)) return;
    OnTast(w, s, Tast(msg, vk, GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0,
                      msg == WM_SYSKEYDOWN || GetKeyState(VK_MENU) < 0));
}

bool Inde(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// The pane under the pointer takes the focus; in panes 1-3 the row under it becomes current.
void OnClick(HWND w, StamWs* s, LPARAM lp)
{
    Ens& e = s->Ens;
    if (EnsClickActivates(&e, w)) return;
    const int x = short(LOWORD(lp)), y = short(HIWORD(lp));
    if (Inde(s->StamOmr, x, y)) s->Fokus = kStam;
    for (int p = kTimer; p <= kIns; ++p) {
        Rude& r = s->Ruder[p];
        if (!Inde(r.grid, x, y)) continue;
        s->Fokus = p;
        const uint32_t n = GridCellAt(y - r.grid.top + r.offset, &kRaekkeMaal);
        if (n >= 1 && n <= r.akse.count) r.akse.current = n;
    }
    Gentegn(w);
}

// A subject column's button: again the other way, another column ascending; its field is stored
// as the slot's sort field and the current subject stays current.
void Sorter(HWND w, StamWs* s, int kolonne)
{
    const std::vector<Kolonne> kol = Kolonner(s->Art, kSkfa);
    if (kolonne < 0 || kolonne >= int(kol.size())) return;
    Rude& r = s->Ruder[kSkfa];
    const uint32_t fag = r.akse.current && r.akse.current <= s->P.skfa.size() ? s->P.skfa[r.akse.current - 1].skfa : 0;
    s->Faldende = kolonne == s->SorterKolonne ? !s->Faldende : false;
    s->SorterKolonne = kolonne;
    SwtSetSortField(kSkfaSlot, s->Art, kol[size_t(kolonne)].felt);
    StamSortSkfa(s->P, kol[size_t(kolonne)].felt, s->Faldende);
    for (size_t i = 0; i < s->P.skfa.size(); ++i)
        if (s->P.skfa[i].skfa == fag) r.akse.current = uint32_t(i + 1);
    SaetSorteret(s);
    Rul(r);
    Gentegn(w);
}

// A scroll bar of panes 1-3.
void OnRul(HWND w, StamWs* s, WPARAM wp, HWND rulle)
{
    for (int p = kTimer; p <= kIns; ++p) {
        Rude& r = s->Ruder[p];
        if (r.rulle != rulle || !rulle) continue;
        const int total = r.akse.count ? GridCellEnd(r.akse.count, &kRaekkeMaal) + 1 : 0;
        if (GridScrollCode(total, Hoejde(r), wp, &r.offset, &kRaekkeMaal)) {
            SaetRulle(r);
            Gentegn(w);
        }
    }
}

// The wheel: two line steps of the focused pane's scroll bar.
void OnHjul(HWND w, StamWs* s, WPARAM wp)
{
    if (s->Fokus < kTimer || s->Fokus > kIns) return;
    const WPARAM kode = GET_WHEEL_DELTA_WPARAM(wp) < 0 ? SB_LINEDOWN : SB_LINEUP;
    for (int i = 0; i < 2; ++i) OnRul(w, s, kode, s->Ruder[s->Fokus].rulle);
}

// The title strip's group: the window's own mask (the table's choice stays), the browsing list
// built again; the current object stays when it is listed, else the first.
void OnGruppe(HWND w, StamWs* s, WPARAM g)
{
    const uint32_t foer = Objekt(s);
    s->Gruppe = g >= 31 ? 0x7fffffffu : 1u << g;
    s->Objekter = StamBuildObjTab(s->Art, s->Gruppe);
    s->Aktuel = s->Objekter.empty() ? 0 : 1;
    for (size_t i = 0; i < s->Objekter.size(); ++i)
        if (s->Objekter[i] == foer) s->Aktuel = uint32_t(i + 1);
    BygPaneler(s);
    for (int p = kTimer; p <= kIns; ++p) SaetRulle(s->Ruder[p]);
    Publicer(s);
    if (s->Ens.hwndTitle) SendMessageA(s->Ens.hwndTitle, UM_GROUP_NAMES_CHANGED, g, 0);
    Gentegn(w);
}

void OnViewSync(HWND w, StamWs* s, WPARAM wp)
{
    if (s->Ens.Active && wp == 0) return;
    const Tabel t = SletTabel(s->Art);
    if (!t.data) return;
    for (size_t i = 0; i < s->Objekter.size(); ++i)
        if (s->Objekter[i] == t.data->AktuelRec && i + 1 != s->Aktuel) {
            s->Aktuel = uint32_t(i + 1);
            BygPaneler(s);
            for (int p = kTimer; p <= kIns; ++p) SaetRulle(s->Ruder[p]);
            Gentegn(w);
            return;
        }
}

// wparam 0 the focused pane, 1 the current object, 2 the subject rows, 3 the focused pane's
// current row, 4 the kind, 5 the subject of the subject pane's current row, 6 the count rows,
// 7 the listed objects, 8 the time mode the room counts used, 9 the pixel offset of the
// focused pane (the subject pane's when pane 0 has the focus), 10 + p the top left corner of
// pane p's rows in the grid pane (MAKELRESULT(x, y)).
LRESULT OnGetState(const StamWs* s, WPARAM wp)
{
    if (wp >= 10 && wp <= 10 + kIns) {
        const RECT& r = wp == 10 ? s->StamOmr : s->Ruder[wp - 10].grid;
        return MAKELRESULT(r.left, r.top);
    }
    switch (wp) {
    case 0: return s->Fokus;
    case 1: return LRESULT(Objekt(s));
    case 2: return LRESULT(s->P.skfa.size());
    case 3: return LRESULT(s->Fokus == kStam ? s->Aktuel : s->Ruder[s->Fokus].akse.current);
    case 4: return s->Art;
    case 5: {
        const uint32_t r = s->Ruder[kSkfa].akse.current;
        return r && r <= s->P.skfa.size() ? LRESULT(s->P.skfa[r - 1].skfa) : 0;
    }
    case 6: return LRESULT(s->P.timer.size());
    case 7: return LRESULT(s->Objekter.size());
    case 8: return s->TidsMode;
    case 9: return LRESULT(s->Ruder[s->Fokus >= kTimer && s->Fokus <= kIns ? s->Fokus : kSkfa].offset);
    default: return -1;
    }
}

int Hoejde(char art, int tilRaadighed);
int StamwndBredde(char art, int tilRaadighed);
StamMaal Maal();

void OnCreate(HWND w, StamWs* s)
{
    Ens& e = s->Ens;
    s->hwnd = w;
    e.hwndHost = GetParent(w);
    e.OwnCaption = 1;
    std::snprintf(e.Caption, sizeof e.Caption, "%s", StamwndTitel(s->Art));
    e.TabType = s->Art;
    e.ScrollFlags = 0;
    e.MetricsX = GridMetrics{0, uint32_t(StamwndBredde(s->Art, 0x7fffffff)), 1, 0, 1};
    e.MetricsY = GridMetrics{0, uint32_t(Hoejde(s->Art, 0x7fffffff)), 1, 0, 1};
    s->F = Maal().f;
    MaalStam(s);
    s->Gruppe = GroupSelection(s->Art);
    s->Objekter = StamBuildObjTab(s->Art, s->Gruppe);
    const Tabel t = SletTabel(s->Art);
    s->Aktuel = s->Objekter.empty() ? 0 : 1;
    for (size_t i = 0; t.data && i < s->Objekter.size(); ++i)
        if (s->Objekter[i] == t.data->AktuelRec) s->Aktuel = uint32_t(i + 1);
    // The subjects' stored sort field is the sorted column when the layout has it.
    s->SorterKolonne = -1;
    const std::vector<Kolonne> kol = Kolonner(s->Art, kSkfa);
    for (size_t c = 0; c < kol.size(); ++c)
        if (kol[c].felt == SwtGetSortField(kSkfaSlot, s->Art) && SwtGetSortField(kSkfaSlot, s->Art) != 0)
            s->SorterKolonne = int(c);
    BygPaneler(s);
    EnsTitleSettings titel{};
    titel.GroupMask = s->Gruppe ? s->Gruppe : 0x7fffffff;
    titel.Kind = s->Art;
    titel.BellMode = 'S';
    titel.HasGroupSelector = 1;
    EnsCreateParams p{};
    p.Title = &titel;
    EnsCreateWindow(&e, w, &p);
    // Only the close button of the caption's buttons.
    for (KitWnd* b : {&e.hwndMaxi, &e.hwndMini})
        if (*b) {
            DestroyWindow(HWND(*b));
            *b = nullptr;
        }
    LavRuder(s, w);
    Laeg(s);
}

void OnDestroy(HWND w, StamWs* s)
{
    WorkWndRelease(&s->Ens, w, s);
    SendMessageA(gHwndMain, UM_POPUP_CLOSE, 0, LPARAM(w));
}

// The system's sizes and the default GUI font's height.
StamMaal Maal()
{
    StamMaal m;
    m.r = kR;
    m.cxVScroll = GetSystemMetrics(SM_CXVSCROLL);
    m.cxFrame = GetSystemMetrics(SM_CXFRAME);
    m.cyCaption = GetSystemMetrics(SM_CYCAPTION);
    m.cyFrame = GetSystemMetrics(SM_CYFRAME);
    HDC dc = GetDC(nullptr);
    HGDIOBJ gammel = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICA tm{};
    if (GetTextMetricsA(dc, &tm)) m.f = tm.tmHeight;
    SelectObject(dc, gammel);
    ReleaseDC(nullptr, dc);
    return m;
}

// The preferred width: pane 0's label column and the rest of the left column as its value
// column, and the subject pane's layout.
int StamwndBredde(char art, int tilRaadighed)
{
    StamWs maal;
    maal.Art = art;
    MaalStam(&maal);
    return std::max(150, StamPrefWidth(tilRaadighed, SamletBredde(Kolonner(art, kSkfa)) + GetSystemMetrics(SM_CXVSCROLL),
                                       maal.Label, maal.Venstre - maal.Label, Maal()));
}

int Hoejde(char art, int tilRaadighed)
{
    return std::max(100, StamPrefHeight(tilRaadighed, int(Linjer(art).size()), art == 'M', Maal()));
}

char ArtAfAktivt()
{
    UiWnd top = TopWnd();
    if (!top) return 'K';
    const LRESULT r = SendMessageA(static_cast<HWND>(top), UM_GET_TAB_TYPE, 0, 0);
    return r == 'K' || r == 'M' || r == 'L' ? char(r) : 'K';
}

}  // namespace

HWND CreateStamWnd(char kind, HWND host, int cmd)
{
    if (kind != 'K' && kind != 'M' && kind != 'L') kind = ArtAfAktivt();
    auto* s = new (std::nothrow) StamWs{};
    if (!s) return nullptr;
    s->Art = kind;
    s->Kommando = cmd;
    RECT rc{0, 0, 800, 600};
    if (host) GetClientRect(host, &rc);
    // The host's area less 3 pixels left and right, 40 at the top (the toolbar) and 20 at the
    // bottom (the status bar); centred when the preferred width fits.
    rc.left += 3;
    rc.right -= 3;
    rc.top += 40;
    rc.bottom = std::max<LONG>(rc.top + 1, rc.bottom - 20);
    const int omr = std::max<int>(150, rc.right - rc.left);
    const int pref = StamwndBredde(kind, 0x7fffffff);
    const int b = std::min(pref, omr);
    const int h = Hoejde(kind, rc.bottom - rc.top);
    const int x = pref <= omr ? int(rc.left) + (omr - b) / 2 : int(rc.left);
    return CreateWorkWnd(kStamwndKlasse, nullptr, 0, x, int(rc.top), b, h, host, cmd, s);
}

namespace {

bool StamFoerst(HWND w, StamWs* s, UINT msg, WPARAM wp, LPARAM, LRESULT* svar)
{
    if (msg != UM_MOUSEWHEEL_FWD) return false;
    OnHjul(w, s, wp);
    *svar = 0;
    return true;
}

LRESULT StamEgen(HWND w, StamWs* s, UINT msg, WPARAM wp, LPARAM lp)
{
    Ens& e = s->Ens;
    switch (msg) {
    case WM_DESTROY: OnDestroy(w, s); return 0;
    case WM_SIZE:
        if (wp == SIZE_RESTORED) {
            EnsSize(&e, w, LOWORD(lp) - 1, HIWORD(lp) - 1, 0);
            Laeg(s);
            Gentegn(w);
        }
        return 0;
    case WM_SIZING:
        ClampSizingRect(reinterpret_cast<RECT*>(lp), StamwndBredde(s->Art, 0x7fffffff), Hoejde(s->Art, 0x7fffffff), int(wp), 150,
                        100);
        return TRUE;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: OnKey(w, s, msg, wp); return 0;
    case WM_KEYUP: OnTast(w, s, Tast(msg, wp, false, false, false)); return 0;
    case WM_MBUTTONDOWN: EnsActivateOnClick(&e, w); return 0;
    case UM_SHORTCUT_KEY:
        if (const auto* k = reinterpret_cast<const KeyRec*>(lp))
            if (!GroupKeyChosen(k->Key, k->Ctrl != 0, k->Alt != 0, s->Ens.TypeAhead, sizeof s->Ens.TypeAhead,
                                s->Ens.hwndTitle))
                OnTast(w, s, Tast(UINT(kWmKeyDown), WPARAM(k->Key), k->Shift != 0, k->Ctrl != 0, k->Alt != 0));
        return 0;
    case UM_CLICK_CELLS: OnClick(w, s, lp); return 0;
    case WM_VSCROLL: OnRul(w, s, wp, HWND(lp)); return 0;
    case UM_CHILD_PAINT: TegnTitelLinje(s, HWND(lp)); return 0;
    case UM_PAINT_CELLS: TegnAlt(s); return 0;
    case UM_VIEW_SYNC: OnViewSync(w, s, wp); return 0;
    case UM_DATA_REBUILD:
    case UM_IMPORT_DONE:
        BygPaneler(s);
        Laeg(s);
        Gentegn(w);
        return 0;
    case UM_SWT_SELECT:
        if (lp == 1) Sorter(w, s, int(wp));
        else if (lp == 0x2000) Luk(w);
        return 0;
    case UM_GROUP_SELECT: OnGruppe(w, s, wp); return 0;
    case UM_GROUP_NAMES_CHANGED:
        if (e.hwndTitle) SendMessageA(e.hwndTitle, UM_GROUP_NAMES_CHANGED, 0, 0);
        Gentegn(w);
        return 0;
    case UM_GET_GROUP_SELECTOR:
        if (e.Active && e.hwndTitle) SendMessageA(e.hwndTitle, UM_GET_GROUP_SELECTOR, wp, 0);
        return 0;
    case UM_SHORTCUT_QUERY: return lp ? StamTakesKey(*reinterpret_cast<const KeyRec*>(lp)) : 0;
    case UM_GET_TAB_TYPE: return uint8_t(s->Art);
    case UM_PREF_WIDTH: return StamwndBredde(s->Art, int(wp));
    case UM_PREF_HEIGHT: return Hoejde(s->Art, int(wp));
    case UM_GET_WND_KIND: return 'f';
    case UM_GET_WND_CMD: return s->Kommando;
    case UM_GET_STAM_STATE:
        if (!TestQueriesAnswered()) break;
        return OnGetState(s, wp);
    default: break;
    }
    return DefWindowProcA(w, msg, wp, lp);
}

const WorkWndShape<StamWs> kStamwndForm =
    WorkWndShape<StamWs>{&StamWs::Ens, OnCreate, StamEgen, StamFoerst, nullptr, &gHwndMain, {WM_LBUTTONDBLCLK}}
        .WithShortcuts([](HWND w, StamWs* s, POINT p) {
            CreateShortCut(HINSTANCE(GetWindowLongPtrA(w, GWLP_HINSTANCE)), w, p.x, p.y, StamGenveje(s->Art));
        });

}  // namespace

LRESULT CALLBACK StamWndProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) { return WorkWndProc(kStamwndForm, w, msg, wp, lp); }

WindowRows StamRows()
{
    // A pop-up over the whole main window, not one of the desktop's work windows.
    return WindowRows({SingleWindow(IDM_STAMDATA, [](int id, char kind) -> UiWnd { return CreateStamWnd(kind, gHwndMain, id); })});
}
