/*
 * Shows one employment's timesheet lines for one month at a time, in a floating window or docked
 * inside a host. Window messages reach the handlers through the shape near the end: a key, click
 * or scroll moves the 0-based indexes of the model, and Opdater then scrolls, repaints and
 * publishes the new position. The grid axes are 1-based copies of the model, so SynkAkser has to
 * run after a model change and before scrolling. Moves and rebuilds are separate: Byg collects the
 * lines again after a change of date, group, layout or data. Messages coming from other windows
 * are applied without publishing, unless the data itself changed.
 */
#include "stafftime/ui/medtimewnd.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "kit/commands.h"
#include "kit/palette.h"
#include "kit/switchfield.h"
#include "kit/ui/cellpaint.h"
#include "kit/ui/keys_win32.h"
#include "kit/ui/mainhandles.h"
#include "kit/ui/paint.h"
#include "kit/ui/wndhelp.h"
#include "kit/ui/workproc.h"
#include "kit/ui/workwnd.h"
#include "kit/wndlist.h"
#include "platform/frontend.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "platform/testqueries.h"
#include "resources/karv_res.h"
#include "stafftime/medtime.h"
#include "stafftime/medtimekeys.h"
#include "store/staffperiods.h"
#include "store/catalogue.h"
#include "store/period.h"
#include "store/settingvalues.h"
#include "kit/groupkey.h"

namespace {

constexpr const char kMedtimewndKlasse[] = "MedTimeWndClass";
constexpr const char kTitel[] = " Medarbejder Timeseddel";
// Switch-field slots: the employment's row, the left part of a line, its figures.
constexpr int kSlotTitel = 56;
constexpr int kSlotVenstre = 57;
constexpr int kSlotTal = 58;
constexpr int kFeltArbTimer = 386;   // registered hours, shown only in norm-system mode
// The cell without the pixel row below it, which TegnLinier paints either as the week line or as
// plain background.
constexpr int kCelle = kMedTimeRowHeight - 1;
// Palette indexes: plain cell, current (focused, unfocused), the line under a week.
constexpr uint8_t kMedtimewndBgNormal = 0;
constexpr uint8_t kMedtimewndBgAktiv = 1;
constexpr uint8_t kMedtimewndBgPassiv = 2;
constexpr int kUgeStreg = 21;

// One record per window, made by CreateMedTime and given up in OnDestroy. The Sw members are
// switch indexes into the slot layouts, while M.LayoutMode is the wanted mode; in a docked window
// the two differ when slot 57 has too few switches for the mode.
struct MedTimeWs {
    Ens Ens{};
    MedTimeModel M;
    GridScroll Obj{}, Mdr{}, Lin{};
    // Element 0 is a filler. Obj.ObjTab and Ens.ObjTab point into this vector, so both must be set
    // again whenever it is refilled, as SynkAkser does.
    std::vector<uint32_t> Obj1;   // the employments 1-based, for the type-ahead search
    HWND hwnd = nullptr;
    int Kommando = 0;
    int Sw56 = 0, Sw57 = 0, Sw58 = 0;
    // Toggled by UM_SWT_SELECT with wp 0. While it is set, Opdater publishes nothing and
    // UM_VIEW_SYNC is ignored, so the window keeps its own position.
    bool Frossen = false;
    // Setting both to 0 makes the next Opdater that gets as far as publishing tell the others,
    // even if the position is the same as before.
    uint32_t SidstAnfo = 0;   // the employment and date last published
    uint32_t SidstDato = 0;
};

[[noreturn]] void MedtimewndStop(const char* betingelse) { LogAssertStop(betingelse, "MEDTIME"); }

// Both the width sums and TegnLinje use this test; if they differed, the preferred width would no
// longer fit the painted columns. A null field counts as hidden.
bool VisKolonne(const SwtField* f) { return f && (f->FieldId != kFeltArbTimer || gNormsystem); }

// The width of a line layout; the registered hours count only in norm-system mode.
int Bredde(int slot, int sw)
{
    int b = 0;
    for (int n = 0; n < SwtFieldCount('M', slot, sw); ++n)
        if (VisKolonne(SwtGetField('M', slot, n, sw))) b += SwtFieldWidth('M', slot, n, sw);
    return b;
}

// A mode without a switch of its own in slot 56 falls back to switch 0: with two switches, modes 0
// and 1 stand and mode 2 gives 0.
int Sw56For(int mode) { return mode < SwtCountSwitches(kSlotTitel, 'M') ? mode : 0; }
// At least 1, so that Layouts() - 1 stays a valid index for the callers that cap with it.
int Layouts() { return std::max(1, SwtCountSwitches(kSlotVenstre, 'M')); }
int LinjeBredde(const MedTimeWs* s) { return Bredde(kSlotVenstre, s->Sw57) + Bredde(kSlotTal, s->Sw58); }
int PrefBredde(const MedTimeWs* s, int til)
{
    // Callers that want the width without a limit of space pass 0x7fffffff as til.
    return MedTimeWidth(Bredde(kSlotTal, s->Sw58), Bredde(kSlotVenstre, s->Sw57), til, s->M.Docked);
}

// ---- axes and refresh ----------------------------------------------------------------------

void SynkAkser(MedTimeWs* s)
{
    // Copies the model's tables and indexes to the axes the kit reads. The model counts from 0 and
    // the axes from 1, so AktLinie 4 becomes current 5, and an index of -1 becomes 0.
    MedTimeModel& m = s->M;
    s->Obj1.assign(1, 0);
    s->Obj1.insert(s->Obj1.end(), m.ObjTab.begin(), m.ObjTab.end());
    s->Obj.count = uint32_t(m.ObjTab.size());
    s->Obj.current = uint32_t(m.AktObj + 1);
    s->Obj.ObjTab = s->Obj1.data();
    s->Ens.ObjTab = s->Obj1.data();
    s->Ens.ObjTabAntal = s->Obj.count;
    s->Mdr.count = uint32_t(m.MndTab.size());
    s->Mdr.current = uint32_t(m.AktMnd + 1);
    s->Lin.count = uint32_t(m.Linier.size());
    s->Lin.current = uint32_t(m.AktLinie + 1);
    // Horizontally the grid is a single cell as wide as the whole line; the maximum with 1 keeps
    // it from having no width.
    s->Ens.MetricsX = GridMetrics{0, uint32_t(std::max(1, LinjeBredde(s))), 1, 0, 0};
}

void Rul(MedTimeWs* s)
{
    Ens& e = s->Ens;
    // The axes come first, because the scroll offset and both bars below are computed from their
    // counts and current values.
    SynkAkser(s);
    GridScrollToCurrent(&e.OffsetY, &s->Lin, e.Pane[kPaneGrid].height, &e.MetricsY);
    e.OffsetX = 0;
    // The start of the cell after the last one is the height of all lines together, which is the
    // range the bar needs.
    if (e.hwndVScroll)
        InitScrollBar(GridCellStart(s->Lin.count + 1, &e.MetricsY), e.Pane[kPaneGrid].height, e.OffsetY,
                      e.hwndVScroll);
    // The horizontal bar moves through the months.
    if (e.hwndHScroll) InitScrollBar(int(std::max<uint32_t>(1, s->Mdr.count)), 1, std::max(0, s->M.AktMnd), e.hwndHScroll);
}

// After a change: scrolled into view, repainted, and the position published when active and
// not frozen.
void Opdater(MedTimeWs* s)
{
    Rul(s);
    Gentegn(s->hwnd);
    if (!s->Ens.Active || s->Frossen) return;
    // This call is made even when the position is unchanged; the test below holds back the
    // messages alone. A date of 0 does not pass for unchanged, so the view sync still goes out
    // then, but the date pane is not told.
    const uint32_t dato = MedTimePublish(s->M);
    // The others are told only when the position moved since it was last published.
    if (s->SidstAnfo == s->M.Anfo() && s->SidstDato == dato && dato) return;
    // Noted before the messages go out, so that an Opdater entered while they are being handled
    // finds this position already published.
    s->SidstAnfo = s->M.Anfo();
    s->SidstDato = dato;
    BroadcastWndMsg(UM_VIEW_SYNC, 0, 0, s->hwnd);
    if (dato) SendToTarget(UiTarget::DatePane, UM_SET_DATE, 0, intptr_t(dato));
}

void Byg(MedTimeWs* s)
{
    // Neither scrolls nor paints: callers follow it with Opdater, or with Rul and Gentegn when
    // nothing is to be published. The axes are renewed at once because the number of lines may
    // have changed.
    MedTimeRebuild(&s->M);
    SynkAkser(s);
}

// ---- painting ------------------------------------------------------------------------------

struct Overskrift {
    const char* tekst;
    int x;
};

// The header: the employment's row right-aligned in the slot-56 layout, the captions below.
void TegnHoved(MedTimeWs* s)
{
    const Ens& e = s->Ens;
    HDC dc = PaneDc(e.dcColHead);
    if (!dc || !e.hwndColHead) return;
    RECT pr;
    GetClientRect(e.hwndColHead, &pr);
    PaintRectSys(dc, 0, 0, pr.right, pr.bottom, COLOR_BTNFACE);
    DrawCtx ctx = e.dcColHead;
    if (const uint32_t anfo = s->M.Anfo()) {
        // In a pane 500 wide, a row of 380 starts at 120. A row wider than the pane starts at 0,
        // so it loses its right end and not its beginning.
        const int x = std::max(0, int(pr.right) - SwtTotalWidth('M', kSlotTitel, s->Sw56));
        const GridMetrics linje{0, uint32_t(kCelle), 1, 0, 0};
        SwtCellArgs a;
        a.letter = 'M';
        a.window = s->hwnd;
        SwtDrawRowBox(&ctx, x, 1, &linje, kMedtimewndBgNormal, kSlotTitel, s->Sw56, 'M', &gTabDef_anfo, &gTabData_anfo, anfo, a, 0);
    }
    // The x positions are fixed pixels and not taken from the slot layouts, so a changed field
    // width in slot 57 or 58 needs these tables changed too.
    static const Overskrift kMode0[] = {{"UgeNr ", 0},   {"Aktivitet   ", 57}, {"Fag   N Tekst     ", 159},
                                        {"Typ", 309},    {"Lektion", 339},     {"  Timer", 401},
                                        {"Arb.Timer", 463}};
    // The extra caption at 159 pushes all that follow it 129 pixels to the right of their place in
    // kMode0: "Typ" goes from 309 to 438, "Lektion" from 339 to 468.
    static const Overskrift kMode1[] = {{"UgeNr ", 0},        {"Aktivitet   ", 57}, {"Kort betegnelse", 159},
                                        {"Fag   N Tekst     ", 288}, {"Typ", 438},   {"Lektion", 468},
                                        {"  Timer", 530},     {"Arb.Timer", 592}};
    static const Overskrift kMode2[] = {{"UgeNr ", 0}, {"Lektion", 57}, {"  Timer", 119}, {"Arb.Timer", 181}};
    // Modes 2 and 3 share the short table, as does anything other than 0 and 1.
    const Overskrift* o = kMode2;
    size_t n = std::size(kMode2);
    if (s->M.LayoutMode == 0) o = kMode0, n = std::size(kMode0);
    else if (s->M.LayoutMode == 1) o = kMode1, n = std::size(kMode1);
    const int y = pr.bottom - kMedTimeRowHeight - 1;
    for (size_t i = 0; i < n; ++i) {
        if (i + 1 == n && !gNormsystem) break;   // "Arb.Timer" comes last
        DrawLabelText(&ctx, o[i].x, y, kMedtimewndBgNormal, 16, o[i].tekst, 2, 2);
    }
}

// Turns a figure into whole hundredths, 1.5 into 150. The product is rounded and not cut off,
// because 0.29 * 100.0 comes out just under 29 and would otherwise become 28.
int32_t Hundrededele(float v) { return int32_t(std::llround(RoundDecimals(2, v) * 100.0)); }

// One line: the identity through the slot-57 layout, then its figures through slot 58, each
// column with the values it reads.
int TegnLinje(MedTimeWs* s, DrawCtx* ctx, int y, size_t i, uint8_t bg)
{
    const MedTimeModel& m = s->M;
    const MedTimeLinie& l = m.Linier[i];
    // Modes from 2 up show the week on each line. The others show it on the first line of a week,
    // and not on the last line of the list: with weeks 35, 35, 36 and a closing line, the lines
    // show 35, nothing, 36, nothing.
    const bool ugeVises = m.LayoutMode >= 2 || !(i + 1 == m.Linier.size() || (i > 0 && m.Linier[i - 1].UgeKol == l.UgeKol));
    const GridMetrics raekke{0, uint32_t(kCelle), 1, 0, 0};
    int x = 0;
    for (int slot : {kSlotVenstre, kSlotTal}) {
        const int sw = slot == kSlotVenstre ? s->Sw57 : s->Sw58;
        for (int n = 0; n < SwtFieldCount('M', slot, sw); ++n) {
            const SwtField* f = SwtGetField('M', slot, n, sw);
            if (!VisKolonne(f)) continue;
            SwtCellArgs a;
            a.window = s->hwnd;
            a.letter = 'M';
            uint32_t rec = 0;
            // The field id decides which argument the cell gets; the rest keep their defaults. The
            // activity table goes to all cells, but the record stays 0 except for the two fields
            // that read it. Lessons and hours are passed as hundredths, while the registered hours
            // go as the unrounded float.
            switch (f->FieldId) {
            case 243: a.a = ugeVises ? l.UgeKol : 0; break;
            case 214: a.a = l.Art; break;
            case 266:
            case 275:
                rec = l.akti;
                a.b = l.Art;
                break;
            case 267: a.c = int32_t(l.skfa); break;
            case 268: a.c = Hundrededele(l.Lektioner); break;
            case 269: a.b = Hundrededele(l.Timer); break;
            case kFeltArbTimer: a.f = l.ArbTimer; break;
            default: break;
            }
            x = DrawCalcCell(ctx, x, y, bg, f, &gTabDef_akti, &gTabData_akti, rec, a, &raekke);
        }
    }
    return x;
}

void TegnLinier(MedTimeWs* s)
{
    const Ens& e = s->Ens;
    HDC dc = PaneDc(e.dcGrid);
    if (!dc || !e.hwndGrid) return;
    RECT pr;
    GetClientRect(e.hwndGrid, &pr);
    DrawCtx ctx = e.dcGrid;
    const MedTimeModel& m = s->M;
    // The lower and right edge of what the loop paints; the two fills at the end clear the rest of
    // the pane from them.
    int bund = 0, hoejre = 0;
    for (size_t i = 0; i < m.Linier.size(); ++i) {
        const int y = GridCellStart(uint32_t(i + 1), &e.MetricsY) - e.OffsetY;
        // Lines run downwards, so the first one below the pane ends the loop, while those scrolled
        // out above it are just skipped.
        if (y > pr.bottom) break;
        if (y + kMedTimeRowHeight < 0) continue;
        const bool aktuel = int(i) == m.AktLinie;
        const uint8_t bg = aktuel ? (e.Active ? kMedtimewndBgAktiv : kMedtimewndBgPassiv) : kMedtimewndBgNormal;
        // Must come before the separator, which is drawn as far as the widest line painted up to
        // now.
        hoejre = std::max(hoejre, TegnLinje(s, &ctx, y, i, bg));
        // A week ends where the next line has another week, or at the end of the list; the
        // short-circuit keeps the last line from reading past the vector.
        const bool ugeSlut = i + 1 == m.Linier.size() || m.Linier[i + 1].UgeKol != m.Linier[i].UgeKol;
        if (ugeSlut)
            DrawColorLine(PalColor(kUgeStreg), dc, 0, y + kCelle, hoejre, y + kCelle);
        else
            Fyld(dc, 0, y + kCelle, hoejre, y + kMedTimeRowHeight, kMedtimewndBgNormal);
        bund = y + kMedTimeRowHeight;
    }
    // With no lines both edges are 0: this fill then covers the whole pane and the next one has no
    // width.
    Fyld(dc, hoejre, 0, pr.right, pr.bottom, kMedtimewndBgNormal);
    Fyld(dc, 0, std::max(0, bund), hoejre, pr.bottom, kMedtimewndBgNormal);
}

// ---- moves ---------------------------------------------------------------------------------

void OnLayout(MedTimeWs* s, int n)
{
    if (n < 0 || n >= Layouts()) return;
    // Has to be measured before the switches change, since PrefBredde reads them; the comparison
    // below needs the old width.
    const int foer = PrefBredde(s, 0x7fffffff);
    s->Sw57 = s->Sw58 = n;
    s->Sw56 = Sw56For(n);
    s->M.LayoutMode = n;
    // A docked window has its layout fixed by mode, so its choice is not stored as the active
    // switch that the next floating window starts with.
    if (!s->M.Docked) {
        SwtSetActiveSwitch(kSlotVenstre, 'M', n);
        SwtSetActiveSwitch(kSlotTal, 'M', std::min(n, SwtCountSwitches(kSlotTal, 'M') - 1));
    }
    if (s->Ens.hwndSwitchButtons) {
        for (int i = 0; i < Layouts(); ++i)
            if (s->Ens.hwndSwitchButtons[i])
                SendMessageA(s->Ens.hwndSwitchButtons[i], i == n ? UM_NYB_HILITE : UM_NYB_UNHILITE, 0, 0);
    }
    const int ny = PrefBredde(s, 0x7fffffff);
    // The window is narrowed when the new layout needs less, but not widened when it needs more.
    // Position and height stay as they are.
    if (ny < foer) {
        RECT r;
        GetWindowRect(s->hwnd, &r);
        SetWindowPos(s->hwnd, nullptr, 0, 0, ny, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    Byg(s);
    Opdater(s);
    if (gHwndMain) SendMessageA(gHwndMain, WM_KEYDOWN, VK_F3, 0);
}

constexpr int kProbe = 1;
constexpr int kUdfoer = 2;

void Luk(MedTimeWs* s)
{
    // DestroyWindow sends WM_DESTROY before it returns, which runs OnDestroy on this record.
    // Nothing may use s after this call.
    if (s->M.Docked) CloseChildWnd(s->hwnd, s->Ens.hwndHost, 1, 1, 2);
    else DestroyWindow(s->hwnd);
}

// Carries out what MedTimeTast answered for key k.
void Udfoer(MedTimeWs* s, const KeyRec& k, const MedTimeTastSvar& svar)
{
    // The three moves set flyttet and share the Opdater at the end, so a step that moved nothing
    // causes no repaint. The other actions return directly, which for Luk is required because the
    // record may be gone.
    Ens& e = s->Ens;
    bool flyttet = false;
    switch (svar.Goer) {
    case MedTimeGoer::Intet: return;
    case MedTimeGoer::Luk: Luk(s); return;
    case MedTimeGoer::Gruppe:
        GroupKeyEntry(k.Key, e.TypeAhead, sizeof e.TypeAhead, e.hwndTitle, true, kGroupKeyExecute);
        return;
    case MedTimeGoer::GruppeSlip: GroupKeyRelease(e.TypeAhead, e.hwndTitle); return;
    case MedTimeGoer::Objekt: flyttet = MedTimeStepObject(&s->M, svar.Trin); break;
    case MedTimeGoer::Maaned: flyttet = MedTimeStepMonth(&s->M, svar.Trin); break;
    case MedTimeGoer::Linie: flyttet = MedTimeStepLine(&s->M, svar.Trin); break;
    case MedTimeGoer::Layout: SwtObjKey(k.Key, false, nullptr, s->hwnd, true, Layouts(), kUdfoer); return;
    case MedTimeGoer::Genveje: {
        RECT r;
        GetWindowRect(s->hwnd, &r);
        CreateShortCut(HINSTANCE(e.hInst), s->hwnd, r.left + 20, r.top + 20, MedTimeGenveje());
        return;
    }
    // SC_KEYMENU with a space opens the window's system menu, as Alt+Space does.
    case MedTimeGoer::Systemmenu: SendMessageA(s->hwnd, WM_SYSCOMMAND, SC_KEYMENU, ' '); return;
    }
    if (flyttet) Opdater(s);
}

// One key; mode kProbe answers whether it applies, kUdfoer carries it out.
bool MedTimeKeyCommand(MedTimeWs* s, const KeyRec& k, int mode)
{
    // The query and the execution share this one decision, so a key reported as applying is the
    // same one that is carried out. The answer is a local copy and can still be read after Udfoer
    // has closed the window.
    const MedTimeTastSvar svar = MedTimeTast(k, s->M.Docked);
    if (mode == kUdfoer) Udfoer(s, k, svar);
    return svar.Gaelder;
}

void OnKey(MedTimeWs* s, UINT msg, WPARAM vk, LPARAM lp)
{
    Ens& e = s->Ens;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    // The order matters: common keys first, then type-ahead, then the window's own commands.
    // Ctrl+F4 is kept from the common keys so that it reaches MedTimeTast, and other keys with
    // Ctrl skip the type-ahead.
    if (!(vk == VK_F4 && ctrl) && EnsCommonKey(&e, s->hwnd, msg, vk)) return;
    if (!ctrl && EnsTypeAhead(&s->Obj, unsigned(vk), &e) == 1) {
        // The search has moved the axis, not the model, so the difference is made up here: with
        // AktObj 2 and the axis at 8, ny is 7 and the model steps 5. Without it SynkAkser would
        // set the axis back.
        const int ny = int(s->Obj.current) - 1;
        if (ny != s->M.AktObj) MedTimeStepObject(&s->M, ny - s->M.AktObj);
        Opdater(s);
        return;
    }
    KeyRec k{};
    DecodeKeyMsg(&k, msg, vk, lp);
    MedTimeKeyCommand(s, k, kUdfoer);
}

// A key up or a system character: only their message and key count.
void OnTegnOgSlip(MedTimeWs* s, UINT msg, WPARAM vk)
{
    KeyRec k{};
    k.Message = int(msg);
    k.Key = int(vk);
    MedTimeKeyCommand(s, k, kUdfoer);
}

void OnClick(MedTimeWs* s, UINT msg, LPARAM lp)
{
    Ens& e = s->Ens;
    // A click that serves to activate the window is used up here and selects neither line nor
    // month.
    if (EnsClickActivates(&e, s->hwnd)) return;
    if (msg == UM_CLICK_CELLS || msg == UM_CLICK_ROWHEAD) {
        // The coordinate is read as signed, then shifted by the scroll offset into the list. Cell
        // 3 gives AktLinie 2; cell 0 or one past the last line leaves the current line alone.
        const uint32_t r = GridCellAt(short(HIWORD(lp)) + e.OffsetY, &e.MetricsY);
        if (r >= 1 && r <= s->M.Linier.size()) s->M.AktLinie = int(r) - 1;
    }
    if (msg == UM_CLICK_HEAD) {
        // The header's halves step back and forward through the months; the corner right of
        // it, above the scroll bar, steps forward.
        RECT hoved{}, hjoerne{};
        POINT p{};
        if (e.hwndColHead) GetClientRect(e.hwndColHead, &hoved);
        int trin = MedTimeHeadClickMonthStep(short(LOWORD(lp)), int(hoved.right));
        // The corner is a window of its own, so lp does not tell its place relative to the header;
        // the cursor's screen position is compared instead and overrides the step found above.
        if (e.hwndRightCorner && GetCursorPos(&p) && GetWindowRect(e.hwndRightCorner, &hjoerne) &&
            PtInRect(&hjoerne, p))
            trin = 1;
        if (trin) MedTimeStepMonth(&s->M, trin);
    }
    Opdater(s);
}

void OnHScroll(MedTimeWs* s, WPARAM wp)
{
    int trin = 0;
    switch (LOWORD(wp)) {
    case SB_LINELEFT:
    case SB_PAGELEFT: trin = -1; break;
    case SB_LINERIGHT:
    case SB_PAGERIGHT: trin = 1; break;
    case SB_THUMBPOSITION:
    // The bar's positions are month indexes, so the step is the distance from the current one:
    // thumb at 7 with month 4 current gives 3. A thumb resting on the current month gives 0 and
    // does nothing.
    case SB_THUMBTRACK: trin = int(HIWORD(wp)) - s->M.AktMnd; break;
    default: return;
    }
    if (trin && MedTimeStepMonth(&s->M, trin)) Opdater(s);
}

// ---- creation ------------------------------------------------------------------------------

void OnCreate(HWND w, MedTimeWs* s)
{
    Ens& e = s->Ens;
    MedTimeModel& m = s->M;
    s->hwnd = w;
    e.hwndHost = GetParent(w);
    e.OwnCaption = m.Docked ? 0 : 1;
    std::snprintf(e.Caption, sizeof e.Caption, "%s", kTitel);
    e.pTabDef = &gTabDef_anfo;
    e.pTabData = &gTabData_anfo;
    e.TabType = 'M';
    e.TypeAheadMax = uint8_t(std::min<int>(gTabDef_anfo.Felt[1].VisBredde, kTypeAheadSize - 1));
    e.RowHeadWidth = 0;
    e.HeaderHeight = kMedTimeHeaderHeight;
    e.ScrollFlags = kEnsHScroll | kEnsVScroll;
    e.MetricsY = GridMetrics{0, uint32_t(kCelle), 1, 0, 1};
    // The date must be in the model before Byg collects the lines for it.
    MedTimeTakeDate(&m);
    if (!m.Docked) {
        // No stored group choice means all 31 group bits. This also has to be settled before Byg.
        m.GrpMask = gTabData_anfo.GruppeValg ? gTabData_anfo.GruppeValg : 0x7fffffff;
        m.LayoutMode = s->Sw57;
    }
    // Fills the axes before the kit gets pointers to them in the creation parameters below.
    Byg(s);
    const int sider = m.Docked ? 0 : Layouts();
    EnsTitleSettings titel{};
    titel.GroupMask = m.GrpMask;
    titel.Kind = 'M';
    titel.BellMode = 'S';
    titel.HasGroupSelector = 1;
    // The room for the buttons must exist before EnsCreateWindow is asked for them. A docked
    // window has none and skips this.
    if (sider && !EnsReserveSwitches(&e, sider)) MedtimewndStop("MedTime->Ens.hwndSwitchButtons != NULL");
    EnsCreateParams p{};
    p.SwitchCount = sider;
    p.Title = m.Docked ? nullptr : &titel;
    p.WithScrollBars = true;
    p.StyrX = &s->Mdr;
    p.StyrY = &s->Lin;
    p.StyrSide = &s->Obj;
    p.PressedSwitch = s->Sw57 + 1;
    EnsCreateWindow(&e, w, &p);
    // Waits until now because it needs the pane height and the scroll bars that EnsCreateWindow
    // made.
    Rul(s);
}

void OnDestroy(HWND w, MedTimeWs* s) { WorkWndRelease(&s->Ens, w, s); }

LRESULT OnPosition(HWND w, MedTimeWs* s, UINT msg, WPARAM wp, LPARAM lp)
{
    const int mode = s->M.LayoutMode;
    switch (msg) {
    case WM_SIZE:
        // Minimizing is passed over, so panes and scroll offset are not recomputed for a window
        // without a client area.
        if (wp == SIZE_RESTORED || wp == SIZE_MAXIMIZED) {
            EnsSize(&s->Ens, w, LOWORD(lp) - 1, HIWORD(lp) - 1, s->M.Docked ? 0 : Layouts());
            Rul(s);
            Gentegn(w);
        }
        return 0;
    case WM_GETMINMAXINFO: {
        // Windows has filled in its own limits; they are replaced by the preferred width within
        // them and the height for 50 lines.
        auto* mm = reinterpret_cast<MINMAXINFO*>(lp);
        mm->ptMaxTrackSize.x = PrefBredde(s, mm->ptMaxTrackSize.x);
        mm->ptMaxTrackSize.y = MedTimeHeight(50, mm->ptMaxTrackSize.y, mode, s->M.Docked);
        return 0;
    }
    case WM_SIZING:
        // Corrects the rectangle while the user drags, with the height for 50 lines. The 150 and
        // 120 are the same least size MedTimeRows gives a floating window.
        ClampSizingRect(reinterpret_cast<RECT*>(lp), PrefBredde(s, 0x7fffffff),
                        MedTimeHeight(50, 0x7fffffff, mode, s->M.Docked), int(wp), 150, 120);
        return TRUE;
    default: return 0;
    }
}

// The test and tool queries: UM_MEDTIME_GET_LINE and UM_MEDTIME_GET_STATE.
LRESULT OnGetLine(const MedTimeWs* s, WPARAM wp, LPARAM lp)
{
    const MedTimeModel& m = s->M;
    // The count is answered first and ignores wp, so it works with an empty list too. Otherwise wp
    // is the 0-based line and lp the value, with figures in hundredths; an unknown line or value
    // gives -1.
    if (lp == 0) return LRESULT(m.Linier.size());
    if (wp >= m.Linier.size()) return -1;
    const MedTimeLinie& l = m.Linier[wp];
    switch (lp) {
    case 1: return l.UgeKol;
    case 2: return LRESULT(l.akti);
    case 3: return LRESULT(l.skfa);
    case 4: return uint8_t(l.Art);
    case 5: return Hundrededele(l.Lektioner);
    case 6: return Hundrededele(l.Timer);
    case 7: return Hundrededele(l.ArbTimer);
    default: return -1;
    }
}

LRESULT OnGetState(const MedTimeWs* s, WPARAM wp)
{
    const MedTimeModel& m = s->M;
    switch (wp) {
    case 0: return m.MndKol();
    case 1: return LRESULT(m.Dato);
    case 2: return m.LayoutMode;
    case 3: return m.AktLinie;
    case 4: return LRESULT(m.ObjTab.size());
    case 5: return s->Frossen ? 1 : 0;
    default: return -1;
    }
}

}  // namespace

HWND CreateMedTime(int cmd, bool docked, HWND host, int left, int top, int right, int bottom)
{
    auto* s = new (std::nothrow) MedTimeWs{};
    if (!s) MedtimewndStop("MedTime->Ens.ObjTab != NULL");
    s->Kommando = cmd;
    s->M.Docked = docked;
    if (docked) {
        // The docked layout follows the norm-system setting and not the stored switch. LayoutMode
        // keeps the wanted mode, while the slot switches are capped at the last one there is: with
        // three layouts, mode 3 paints with switch 2.
        s->M.LayoutMode = gNormsystem ? 3 : 2;
        s->Sw57 = s->Sw58 = std::min(s->M.LayoutMode, Layouts() - 1);
    } else {
        s->Sw57 = SwtActiveSwitch(kSlotVenstre, 'M');
        s->Sw58 = SwtActiveSwitch(kSlotTal, 'M');
        s->M.LayoutMode = s->Sw57;
    }
    s->Sw56 = Sw56For(s->Sw57);
    const int b = PrefBredde(s, right - left), h = MedTimeHeight(30, bottom - top, s->M.LayoutMode, docked);
    // The record travels with the window from here on and is released when WM_DESTROY arrives.
    return CreateWorkWnd(kMedtimewndKlasse, kTitel, docked ? WS_VISIBLE : 0, left, top, b, h, host, cmd, s);
}

namespace {

bool MedTimeFoerst(HWND, MedTimeWs* s, UINT msg, WPARAM wp, LPARAM lp, LRESULT* svar)
{
    if (msg == UM_SWT_SELECT && lp == 0) {
        // Value 0 is the freeze button; the others are button ids, so kSwitchButtonId + 2 asks for
        // layout 2. OnLayout ignores numbers out of range.
        if (wp == 0) s->Frossen = !s->Frossen;
        else OnLayout(s, int(wp) - kSwitchButtonId);
        *svar = 0;
        return true;
    }
    // Runs while the window still counts as inactive: it takes over the shared date before
    // becoming the one that publishes. Clearing the last position makes the following Opdater
    // announce it, and returning false lets the activation continue.
    if ((msg == UM_ACTIVATE || msg == UM_ACTIVATE_QUIET) && !s->Ens.Active) {
        s->SidstAnfo = s->SidstDato = 0;
        MedTimeTakeDate(&s->M);
        Byg(s);
    }
    return false;
}

void MedTimeEfterKit(HWND, MedTimeWs* s, UINT msg)
{
    // Repaints because the current line's colour depends on whether the window is active. Opdater
    // itself checks Active and Frossen before it publishes.
    if (msg == UM_ACTIVATE || msg == UM_ACTIVATE_QUIET || msg == UM_DEACTIVATE) Opdater(s);
}

LRESULT MedTimeEgen(HWND w, MedTimeWs* s, UINT msg, WPARAM wp, LPARAM lp)
{
    Ens& e = s->Ens;
    MedTimeModel& m = s->M;
    switch (msg) {
    case WM_DESTROY: OnDestroy(w, s); return 0;
    case WM_SIZE:
    case WM_GETMINMAXINFO:
    case WM_SIZING: return OnPosition(w, s, msg, wp, lp);
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: OnKey(s, msg, wp, lp); return 0;
    case WM_KEYUP:
    case WM_SYSCHAR: OnTegnOgSlip(s, msg, wp); return 0;
    case WM_HSCROLL: OnHScroll(s, wp); return 0;
    case WM_MBUTTONDOWN:
    case WM_RBUTTONDOWN: EnsActivateOnClick(&e, w); return 0;
    case UM_CLICK_HEAD:
    case UM_CLICK_ROWHEAD:
    case UM_CLICK_CELLS: OnClick(s, msg, lp); return 0;
    case UM_PAINT_HEAD:
        if (HWND(lp) == e.hwndColHead) TegnHoved(s);
        return 0;
    case UM_PAINT_CELLS: TegnLinier(s); return 0;
    case UM_CHILD_PAINT:
        // A repaint of the corner: the title row lives in the header pane.
        if (e.hwndColHead) InvalidateRect(e.hwndColHead, nullptr, FALSE);
        return 0;
    case UM_VIEW_SYNC:
        // An active window has published the position itself, so a plain sync (wp 0) is ignored;
        // another wp gets through unless the window is frozen.
        if ((e.Active && wp == 0) || s->Frossen) return 0;
        s->SidstAnfo = s->SidstDato = 0;
        MedTimeTakeDate(&m);
        Byg(s);
        // Rul and Gentegn are used in place of Opdater so that following another window's position
        // does not send out a new sync in reply.
        Rul(s);
        Gentegn(w);
        return 0;
    case UM_DATA_REBUILD:
    case UM_IMPORT_DONE:
        // Changed data may matter to the others at an unchanged position, so the memory is cleared
        // and an active window publishes again.
        s->SidstAnfo = s->SidstDato = 0;
        Byg(s);
        Opdater(s);
        return 0;
    case UM_GROUP_SELECT:
        // Group 31 stands for all groups; any other number selects its own bit, so 3 gives mask 8.
        // The mask is also stored in the shared table, from which the next floating window starts.
        m.GrpMask = wp == 31 ? 0x7fffffff : 1u << wp;
        gTabData_anfo.GruppeValg = m.GrpMask;
        Byg(s);
        Opdater(s);
        return 0;
    case UM_GROUP_NAMES_CHANGED:
        if (e.hwndTitle) SendMessageA(e.hwndTitle, msg, wp, lp);
        return 0;
    case UM_PREF_WIDTH: return PrefBredde(s, int(wp));
    case UM_PREF_HEIGHT: return MedTimeHeight(int(m.Linier.size()), int(wp), m.LayoutMode, m.Docked);
    case UM_GET_CUR_OBJECT: return LRESULT(m.Anfo());
    case UM_GET_TAB_TYPE: return 'M';
    case UM_GET_WND_CMD: return s->Kommando;
    case UM_SHORTCUT_QUERY: return lp ? MedTimeKeyCommand(s, *reinterpret_cast<const KeyRec*>(lp), kProbe) : 0;
    case UM_SHORTCUT_KEY:
        if (lp) MedTimeKeyCommand(s, *reinterpret_cast<const KeyRec*>(lp), kUdfoer);
        return 0;
    case WM_CONTEXTMENU: {
        POINT p;
        GetCursorPos(&p);
        CreateShortCut(HINSTANCE(e.hInst), w, p.x, p.y, MedTimeGenveje());
        return 0;
    }
    case UM_MEDTIME_GET_LINE:
        // When test queries are not answered, the message goes to DefWindowProcA like an unknown
        // one.
        if (!TestQueriesAnswered()) break;
        return OnGetLine(s, wp, lp);
    case UM_MEDTIME_GET_STATE:
        if (!TestQueriesAnswered()) break;
        return OnGetState(s, wp);
    default: break;
    }
    return DefWindowProcA(w, msg, wp, lp);
}

const WorkWndShape<MedTimeWs> kMedtimewndForm =
    WorkWndShape<MedTimeWs>{&MedTimeWs::Ens, OnCreate, MedTimeEgen, MedTimeFoerst, MedTimeEfterKit, &gHwndMain}
        .WithScroll(kWorkWndVScroll);

}  // namespace

LRESULT CALLBACK MedTimeWndProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) { return WorkWndProc(kMedtimewndForm, w, msg, wp, lp); }

WindowRows MedTimeRows()
{
    auto bredde = [] {
        // Asked without a window, so it repeats the layout choice of the docked branch in
        // CreateMedTime. The two must stay alike, or the space offered will not fit the layout
        // painted.
        const int sw = std::min(gNormsystem ? 3 : 2, Layouts() - 1);
        return MedTimeWidth(Bredde(kSlotTal, sw), Bredde(kSlotVenstre, sw), 0x7fffffff, true);
    };
    const auto tilbudt = [] { return gVinduerMedOpg != 0; };
    return WindowRows({
        FloatingWindow(IDM_MEDTIME,
                       [](int id, int, int x, int y, int right, int bottom) -> UiWnd {
                           // The space handed on is at least 150 by 120, even when the desktop
                           // leaves less to the right of or below x, y.
                           return CreateMedTime(id, false, gHwndDesktop, x, y, std::max(x + 150, right),
                                                std::max(y + 120, bottom));
                       },
                       tilbudt)
            .Opens(OpenRule::Toggles),
        DockedWindow(IDM_MEDTIME_BUND,
                     SpecialContent{[](UiWnd element, int cmd) -> UiWnd {
                                        HWND el = static_cast<HWND>(element);
                                        RECT r;
                                        GetClientRect(el, &r);
                                        return CreateMedTime(cmd, true, el, 0, 0, r.right, r.bottom);
                                    },
                                    [] { return MedTimeHeight(50, 0x7fffffff, 2, true); }, bredde, nullptr},
                     tilbudt),
    });
}
