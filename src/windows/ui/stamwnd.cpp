#include "windows/ui/stamwnd.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "kit/switchfield.h"
#include "kit/ui/fonts.h"
#include "kit/ui/paint.h"
#include "kit/ui/workwnd.h"
#include "kit/wndlist.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "shell/commands.h"
#include "shell/ui/mainwnd.h"
#include "store/format.h"
#include "store/period.h"
#include "store/tabdata.h"
#include "windows/groups.h"
#include "windows/slet.h"
#include "windows/stam.h"

namespace {

constexpr const char kKlasse[] = "StamWndClass";
constexpr int kR = 16;             // row pitch
constexpr int kLabelBredde = 160;  // label column of the master-data pane
constexpr int kVenstreBredde = 430;
constexpr int kHoejreBredde = 380;
constexpr int kBredde = kVenstreBredde + 12 + kHoejreBredde + 16;
constexpr uint8_t kTekst = 16;
constexpr uint8_t kBgAktiv = 1;
constexpr uint8_t kBgPassiv = 2;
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

// The label column: the widest first column of the layouts with a value column (a line of one
// column spans both).
int LabelBredde(char art)
{
    int b = 0;
    for (int sw = 0; sw < SwtCountSwitches(kStamSlot, art); ++sw)
        if (SwtFieldCount(art, kStamSlot, sw) > 1) b = std::max(b, SwtFieldWidth(art, kStamSlot, 0, sw));
    return b > 0 ? b : kLabelBredde;
}

// The computed columns of the subject pane after the subject's name.
constexpr int kSkfaKolonner[] = {1, 254, 255, 256, 257};
constexpr int kSkfaBredder[] = {100, 70, 70, 70, 70};
const char* const kSkfaOverskrift[] = {"Fag", "Elever på fag", "Lektioner", "Budget", "Difference"};

struct StamWs {
    Ens Ens{};
    char Art = 'K';
    uint32_t Gruppe = 0;
    std::vector<uint32_t> Objekter;
    uint32_t Aktuel = 0;              // 1-based row of the browsing list
    StamPaneler P;
    int Fokus = kStam;
    uint32_t Raekke[4] = {0, 1, 1, 1};   // current rows of panes 1-3
    int SorterKolonne = 0;            // index into kSkfaKolonner, -1 none
    bool Faldende = false;
    int Kommando = IDM_STAMDATA;
    HWND hwnd = nullptr;
};

StamWs* Rec(HWND h) { return reinterpret_cast<StamWs*>(GetWindowLongPtrA(h, GWLP_USERDATA)); }
HDC D(const DrawCtx& c) { return static_cast<HDC>(c.hdc); }
HWND H(KitWnd w) { return static_cast<HWND>(w); }

const char* Titel(char art)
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

void Gentegn(HWND w) { RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN); }

// Panes 1-3 built for the current object; their rows back to the first.
void BygPaneler(StamWs* s)
{
    s->P = StamPaneler{};
    s->P.art = s->Art;
    s->P.rec = Objekt(s);
    if (s->P.rec) StamBuildPanes(s->P, 'L');
    if (s->SorterKolonne >= 0) StamSortSkfa(s->P, kSkfaKolonner[s->SorterKolonne], s->Faldende);
    for (int p = kTimer; p <= kIns; ++p) s->Raekke[p] = Antal(s, p) ? 1 : 0;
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

void Fyld(HDC dc, int l, int t, int r, int b, COLORREF c)
{
    RECT rc{l, t, r, b};
    HBRUSH br = CreateSolidBrush(c);
    FillRect(dc, &rc, br);
    DeleteObject(br);
}

void Markering(HDC dc, const StamWs* s, int pane, int x, int y, int r)
{
    if (s->Fokus != pane) return;
    RECT rc{x, y, r, y + kR};
    FillRect(dc, &rc, gCellBrush[s->Ens.Active ? kBgAktiv : kBgPassiv]);
}

int TegnStam(HDC dc, const StamWs* s, int y0)
{
    const uint32_t rec = Objekt(s);
    const int label = LabelBredde(s->Art);
    int y = y0;
    for (const Linje& l : Linjer(s->Art)) {
        int x = 0;
        for (int i = 0; i < 3 && l.item[i]; ++i) {
            std::string t;
            int farve = kTekst;
            // A single item with a label of its own spans both columns.
            const int hoejre = i == 0 && !l.item[1] ? kVenstreBredde : i == 0 ? label : kVenstreBredde;
            if (rec && StamItemText(s->Art, rec, l.item[i], l.bredde[i], &t, &farve))
                Tekst(dc, x, y, std::max(hoejre, x + 8), t, farve);
            x = i == 0 ? label : x + 8 * l.bredde[i] + 6;
        }
        DrawColorLine(GetSysColor(COLOR_3DSHADOW), dc, 0, y + kR - 1, kVenstreBredde, y + kR - 1);
        y += kR;
    }
    DrawColorLine(GetSysColor(COLOR_3DSHADOW), dc, label, y0, label, y);
    return y;
}

int TegnNoegletal(HDC dc, const StamWs* s, int y0)
{
    const uint32_t rec = Objekt(s);
    const int w = kVenstreBredde;
    Fyld(dc, 0, y0, w, y0 + kR, GetSysColor(COLOR_BTNFACE));
    Fyld(dc, 0, y0 + kR, w, y0 + 4 * kR, kNoegletalFarve);
    for (int i = 1; i <= 4; ++i) DrawColorLine(GetSysColor(COLOR_3DSHADOW), dc, 0, y0 + i * kR - 1, w, y0 + i * kR - 1);
    for (int x : {175, 303, w - 1}) DrawColorLine(GetSysColor(COLOR_3DSHADOW), dc, x, y0, x, y0 + 4 * kR);
    Tekst(dc, 0, y0, 175, "NØGLETAL:", kTekst);
    std::string t;
    if (rec && StamItemText('M', rec, 37, 0, &t, nullptr)) Tekst(dc, 176, y0, w, t, kTekst);
    static const int kRaekker[3][3] = {{45, 46, 47}, {48, 49, 50}, {53, 54, 55}};
    static const int kX[3] = {0, 176, 304};
    const int kSlut[3] = {170, 298, w - 6};
    for (int r = 0; r < 3; ++r) {
        const int y = y0 + (r + 1) * kR;
        for (int c = 0; c < 3; ++c) {
            Tekst(dc, kX[c], y, kSlut[c], StamFieldLabel(kRaekker[r][c]), kTekst);
            if (rec && StamItemText('M', rec, kRaekker[r][c], 4, &t, nullptr))
                Tekst(dc, kX[c], y, kSlut[c] + 2, t, kTekst, DT_RIGHT);
        }
    }
    return y0 + 4 * kR;
}

int TegnTimer(HDC dc, const StamWs* s, int y0, int bund)
{
    Fyld(dc, 0, y0, kVenstreBredde, y0 + kR, GetSysColor(COLOR_BTNFACE));
    Tekst(dc, 0, y0, 200, "OPTÆLLINGER:", kTekst);
    Tekst(dc, 200, y0, 310, "Lektioner", kTekst, DT_RIGHT);
    Tekst(dc, 310, y0, kVenstreBredde, "Arbejdstimer", kTekst, DT_RIGHT);
    int y = y0 + kR;
    for (uint32_t r = 1; r <= s->P.timer.size() && y < bund; ++r, y += kR) {
        if (r == s->Raekke[kTimer]) Markering(dc, s, kTimer, 0, y, kVenstreBredde);
        Tekst(dc, 0, y, 200, StamTimerCell(s->P, r, 'Z', 0, 'L'), kTekst);
        Tekst(dc, 200, y, 310, StamTimerCell(s->P, r, '[', 5, 'L'), kTekst, DT_RIGHT);
        Tekst(dc, 310, y, kVenstreBredde, StamTimerCell(s->P, r, '\\', 5, 'L'), kTekst, DT_RIGHT);
    }
    return y;
}

int TegnSkfa(HDC dc, const StamWs* s, int x0, int y0)
{
    const uint32_t rec = Objekt(s);
    int y = y0;
    if (s->Art == 'M') {
        std::string t;
        if (rec) StamItemText('M', rec, 37, 0, &t, nullptr);
        Tekst(dc, x0, y, x0 + kHoejreBredde, std::string(StamFieldLabel(8)) + " " + t, kTekst);
        y += kR;
    }
    Tekst(dc, x0, y, x0 + kHoejreBredde, rec ? StamSkfaTitle(s->Art, rec) : std::string(), kTekst);
    y += kR;
    int x = x0;
    for (size_t c = 0; c < std::size(kSkfaKolonner); ++c) {
        Fyld(dc, x, y, x + kSkfaBredder[c] - 1, y + kR, GetSysColor(COLOR_BTNFACE));
        std::string o = kSkfaOverskrift[c];
        if (int(c) == s->SorterKolonne) o += s->Faldende ? " v" : " ^";
        Tekst(dc, x, y, x + kSkfaBredder[c], o, kTekst);
        x += kSkfaBredder[c];
    }
    y += kR;
    const int bund = y + 12 * kR;
    for (uint32_t r = 1; r <= s->P.skfa.size() && y < bund; ++r, y += kR) {
        if (r == s->Raekke[kSkfa]) Markering(dc, s, kSkfa, x0, y, x);
        int cx = x0;
        for (size_t c = 0; c < std::size(kSkfaKolonner); ++c) {
            int farve = kTekst;
            const std::string t = StamSkfaCell(s->P, r, kSkfaKolonner[c], 4, &farve);
            Tekst(dc, cx, y, cx + kSkfaBredder[c], t, farve, c ? DT_RIGHT : DT_LEFT);
            cx += kSkfaBredder[c];
        }
    }
    y = std::max(y, bund);
    if (s->Art == 'M') {
        Tekst(dc, x0, y + 2, x0 + kHoejreBredde + 60, kStamFodnote, kTekst);
        y += kR + 5;
    }
    return y;
}

int TegnIns(HDC dc, const StamWs* s, int x0, int y0, int bund)
{
    const uint32_t rec = Objekt(s);
    Tekst(dc, x0, y0, x0 + kHoejreBredde, StamInsTitle(s->Art) + (rec ? StamInsName(s->Art, rec) : std::string()),
          kTekst);
    int y = y0 + kR;
    Fyld(dc, x0, y, x0 + kHoejreBredde, y + kR, GetSysColor(COLOR_BTNFACE));
    Tekst(dc, x0, y, x0 + 80, "Karvnr", kTekst);
    Tekst(dc, x0 + 80, y, x0 + kHoejreBredde, "Navn", kTekst);
    y += kR;
    TabDef* def = nullptr;
    TabData* data = nullptr;
    FindTabByName("ins", &def, &data);
    for (uint32_t r = 1; r <= s->P.ins.size() && y < bund && def; ++r, y += kR) {
        if (r == s->Raekke[kIns]) Markering(dc, s, kIns, x0, y, x0 + kHoejreBredde);
        Tekst(dc, x0, y, x0 + 80, FieldToText(def, data, s->P.ins[r - 1], 0), kTekst);
        Tekst(dc, x0 + 80, y, x0 + kHoejreBredde, FieldToText(def, data, s->P.ins[r - 1], 1), kTekst);
    }
    return y;
}

void TegnAlt(StamWs* s)
{
    const Ens& e = s->Ens;
    HDC dc = D(e.dcGrid);
    if (!dc || !e.hwndGrid) return;
    RECT pr;
    GetClientRect(H(e.hwndGrid), &pr);
    // Drawn off screen, then copied in one go.
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bmp = CreateCompatibleBitmap(dc, std::max(1L, pr.right), std::max(1L, pr.bottom));
    HGDIOBJ gammelBmp = SelectObject(mem, bmp);
    HGDIOBJ gammelFont = SelectObject(mem, gFontStandard);
    FillRect(mem, &pr, gCellBrush[0] ? gCellBrush[0] : GetSysColorBrush(COLOR_WINDOW));
    // The title-strip line.
    const uint32_t rec = Objekt(s);
    Fyld(mem, 0, 0, pr.right, kR + 4, GetSysColor(COLOR_BTNFACE));
    std::string t1, t2;
    int f1 = kTekst, f2 = kTekst;
    if (rec) {
        StamHeaderCell(s->Art, rec, 101, &t1, &f1);
        StamHeaderCell(s->Art, rec, 102, &t2, &f2);
    }
    Tekst(mem, 4, 2, 120, t1, f1);
    Tekst(mem, 120, 2, pr.right, t2, f2);
    const int y0 = kR + 8;
    // Left column: master data (the current line marked while focused), key figures, counts.
    if (s->Fokus == kStam) {
        RECT rc{0, y0, kVenstreBredde, y0 + kR * int(Linjer(s->Art).size())};
        FrameRect(mem, &rc, gCellBrush[s->Ens.Active ? kBgAktiv : kBgPassiv]);
    }
    int y = TegnStam(mem, s, y0) + kR;
    if (s->Art == 'M') y = TegnNoegletal(mem, s, y) + kR + 5;
    TegnTimer(mem, s, y, pr.bottom);
    // Right column: subjects, then the other installations.
    const int x0 = kVenstreBredde + 12;
    const int yIns = TegnSkfa(mem, s, x0, y0) + 4;
    TegnIns(mem, s, x0, yIns, pr.bottom);
    BitBlt(dc, 0, 0, pr.right, pr.bottom, mem, 0, 0, SRCCOPY);
    SelectObject(mem, gammelFont);
    SelectObject(mem, gammelBmp);
    DeleteObject(bmp);
    DeleteDC(mem);
}

void Luk(HWND w)
{
    DestroyWindow(w);
    if (UiWnd top = TopWnd()) SendMessageA(static_cast<HWND>(top), UM_ACTIVATE, 1, 0);
}

// Up/Down and their forms on the focused pane's rows.
bool Flyt(HWND w, StamWs* s, WPARAM vk, bool ctrl, bool alt)
{
    const uint32_t n = Antal(s, s->Fokus);
    if (n == 0) return false;
    uint32_t cur = s->Fokus == kStam ? s->Aktuel : s->Raekke[s->Fokus];
    const uint32_t side = 10;
    const bool tilbage = vk == VK_UP || vk == VK_PRIOR || ((ctrl || alt) && vk == VK_LEFT);
    const bool frem = vk == VK_DOWN || vk == VK_NEXT || ((ctrl || alt) && vk == VK_RIGHT);
    if (!tilbage && !frem) return false;
    if (alt) cur = tilbage ? 1 : n;
    else if (ctrl) cur = tilbage ? (cur > side ? cur - side : 1) : std::min(n, cur + side);
    else if (s->Fokus != kStam && (vk == VK_PRIOR || vk == VK_NEXT)) return true;   // one object: nothing
    else cur = tilbage ? (cur > 1 ? cur - 1 : 1) : std::min(n, cur + 1);
    if (s->Fokus == kStam) {
        SkiftObjekt(w, s, cur);
    } else {
        s->Raekke[s->Fokus] = cur;
        Gentegn(w);
    }
    return true;
}

void OnKey(HWND w, StamWs* s, UINT msg, WPARAM vk)
{
    if (EnsCommonKey(&s->Ens, w, msg, vk)) return;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0, alt = msg == WM_SYSKEYDOWN || GetKeyState(VK_MENU) < 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    switch (vk) {
    case VK_ESCAPE: Luk(w); return;
    case VK_TAB:
        s->Fokus = (s->Fokus + (shift ? 3 : 1)) % 4;
        Gentegn(w);
        return;
    case VK_F3: {
        static RECT gemt;
        ToggleZoomWnd(&gemt, w, 0);
        return;
    }
    default: Flyt(w, s, vk, ctrl, alt); return;
    }
}

// A click on a subject-pane header sorts; elsewhere the pane under the pointer takes the focus.
void OnClick(HWND w, StamWs* s, LPARAM lp)
{
    Ens& e = s->Ens;
    if (!e.Active) {
        if (EnsHostAllowsActivation(&e, w)) SendMessageA(w, UM_ACTIVATE, 1, 0);
        return;
    }
    const int x = short(LOWORD(lp)), y = short(HIWORD(lp));
    const int x0 = kVenstreBredde + 12;
    const int y0 = kR + 8;
    if (x < kVenstreBredde) {
        s->Fokus = y < y0 + kR * int(Linjer(s->Art).size()) ? kStam : kTimer;
    } else if (x >= x0) {
        const int hoved = y0 + (s->Art == 'M' ? 2 : 1) * kR;
        if (y >= hoved && y < hoved + kR) {
            int cx = x0;
            for (size_t c = 0; c < std::size(kSkfaKolonner); cx += kSkfaBredder[c], ++c)
                if (x >= cx && x < cx + kSkfaBredder[c]) SendMessageA(w, UM_SWT_SELECT, WPARAM(c), 1);
            return;
        }
        s->Fokus = y < hoved + 13 * kR ? kSkfa : kIns;
        if (s->Fokus == kSkfa && y > hoved + kR) {
            const uint32_t r = uint32_t((y - hoved - kR) / kR + 1);
            if (r <= Antal(s, kSkfa)) s->Raekke[kSkfa] = r;
        }
    }
    Gentegn(w);
}

void Sorter(HWND w, StamWs* s, int kolonne)
{
    if (kolonne < 0 || kolonne >= int(std::size(kSkfaKolonner))) return;
    const uint32_t fag = s->Raekke[kSkfa] ? s->P.skfa[s->Raekke[kSkfa] - 1].skfa : 0;
    s->Faldende = kolonne == s->SorterKolonne ? !s->Faldende : false;
    s->SorterKolonne = kolonne;
    StamSortSkfa(s->P, kSkfaKolonner[kolonne], s->Faldende);
    for (size_t i = 0; i < s->P.skfa.size(); ++i)
        if (s->P.skfa[i].skfa == fag) s->Raekke[kSkfa] = uint32_t(i + 1);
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
            Gentegn(w);
            return;
        }
}

// wparam 0 the focused pane, 1 the current object, 2 the subject rows, 3 the focused pane's
// current row, 4 the kind, 5 the subject of the subject pane's current row, 6 the count rows,
// 7 the listed objects.
LRESULT OnGetState(const StamWs* s, WPARAM wp)
{
    switch (wp) {
    case 0: return s->Fokus;
    case 1: return LRESULT(Objekt(s));
    case 2: return LRESULT(s->P.skfa.size());
    case 3: return LRESULT(s->Fokus == kStam ? s->Aktuel : s->Raekke[s->Fokus]);
    case 4: return s->Art;
    case 5: return s->Raekke[kSkfa] ? LRESULT(s->P.skfa[s->Raekke[kSkfa] - 1].skfa) : 0;
    case 6: return LRESULT(s->P.timer.size());
    case 7: return LRESULT(s->Objekter.size());
    default: return -1;
    }
}

int Hoejde(char art, int tilRaadighed);

void OnCreate(HWND w, StamWs* s)
{
    Ens& e = s->Ens;
    SetWindowLongPtrA(w, GWLP_USERDATA, LONG_PTR(s));
    s->hwnd = w;
    e.hwndHost = GetParent(w);
    e.OwnCaption = 1;
    std::snprintf(e.Caption, sizeof e.Caption, "%s", Titel(s->Art));
    e.TabType = s->Art;
    e.ScrollFlags = 0;
    e.MetricsX = GridMetrics{0, uint32_t(kBredde), 1, 0, 1};
    e.MetricsY = GridMetrics{0, uint32_t(Hoejde(s->Art, 0x7fffffff)), 1, 0, 1};
    s->Gruppe = GroupSelection(s->Art);
    s->Objekter = StamBuildObjTab(s->Art, s->Gruppe);
    const Tabel t = SletTabel(s->Art);
    s->Aktuel = s->Objekter.empty() ? 0 : 1;
    for (size_t i = 0; t.data && i < s->Objekter.size(); ++i)
        if (s->Objekter[i] == t.data->AktuelRec) s->Aktuel = uint32_t(i + 1);
    s->SorterKolonne = -1;
    BygPaneler(s);
    EnsCreateParams p{};
    EnsCreateWindow(&e, w, &p);
}

void OnDestroy(HWND w, StamWs* s)
{
    EnsOnDestroy(&s->Ens, w);
    if (s->Ens.hdc) ReleaseDC(w, static_cast<HDC>(s->Ens.hdc));
    SetWindowLongPtrA(w, GWLP_USERDATA, 0);
    delete s;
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
    const int b = std::min<int>(kBredde + 2 * GetSystemMetrics(SM_CXFRAME) + 8, rc.right - rc.left);
    const int h = Hoejde(kind, rc.bottom - rc.top);
    const int x = std::max<int>(0, (rc.right - rc.left - b) / 2);
    HWND w = CreateWindowExA(0, kKlasse, nullptr, WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, x, 0, b, h, host,
                             HMENU(INT_PTR(cmd)), GetModuleHandleA(nullptr), s);
    if (!w) delete s;
    return w;
}

LRESULT CALLBACK StamWndProc(HWND w, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_CREATE) {
        OnCreate(w, static_cast<StamWs*>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams));
        return 0;
    }
    StamWs* s = Rec(w);
    if (!s) return DefWindowProcA(w, msg, wp, lp);
    Ens& e = s->Ens;
    LRESULT svar = 0;
    if (msg >= WM_USER && msg != UM_VIEW_SYNC && EnsCommonMessage(&e, w, msg, wp, lp, &svar)) return svar;
    // A double click on the caption leaves this window as it is.
    if (msg != WM_LBUTTONDBLCLK && EnsCommonWindowMessage(&e, w, msg, wp, lp, gHwndMain, &svar)) return svar;
    switch (msg) {
    case WM_DESTROY: OnDestroy(w, s); return 0;
    case WM_SIZE:
        if (wp == SIZE_RESTORED) {
            EnsSize(&e, w, LOWORD(lp) - 1, HIWORD(lp) - 1, 0);
            Gentegn(w);
        }
        return 0;
    case WM_SIZING:
        ClampSizingRect(reinterpret_cast<RECT*>(lp), kBredde + 40, Hoejde(s->Art, 0x7fffffff), int(wp), 150, 100);
        return TRUE;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: OnKey(w, s, msg, wp); return 0;
    case WM_MBUTTONDOWN:
    case WM_RBUTTONDOWN: EnsActivateOnClick(&e, w); return 0;
    case UM_CLICK_CELLS: OnClick(w, s, lp); return 0;
    case UM_PAINT_CELLS: TegnAlt(s); return 0;
    case UM_VIEW_SYNC: OnViewSync(w, s, wp); return 0;
    case UM_DATA_REBUILD:
    case UM_IMPORT_DONE:
        BygPaneler(s);
        Gentegn(w);
        return 0;
    case UM_SWT_SELECT:
        if (lp == 1) Sorter(w, s, int(wp));
        else if (lp == 0x2000) Luk(w);
        return 0;
    case UM_GET_TAB_TYPE: return uint8_t(s->Art);
    case UM_GET_WND_KIND: return 'f';
    case UM_GET_WND_CMD: return s->Kommando;
    case UM_GET_STAM_STATE: return OnGetState(s, wp);
    default: break;
    }
    return DefWindowProcA(w, msg, wp, lp);
}

void RegisterStamCommands()
{
    if (HasSingleWindow(IDM_STAMDATA)) return;   // a test's own stays
    RegisterSingleWindow(IDM_STAMDATA, [](int id, char kind) -> UiWnd {
        return CreateStamWnd(kind, gHwndDesktop, id);
    });
}
