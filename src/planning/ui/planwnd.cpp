/*
 * Runs the plan window from loading to saving. CreatePlan fills a plan in a progress dialog before
 * any window exists, then creates the window, and Opret and Nedlaeg set up and tear down what
 * belongs to it. Window messages reach Foerst and Egen, which pass keys, clicks and scrolling to
 * handlers that change the plan under gPlanMutex, the lock shared with the worker threads. Those
 * handlers get flags back, let go of the lock and then lay out, scroll, retitle and publish as the
 * flags ask. The Tegn functions paint the panes from the same plan.
 */
#include "planning/ui/planwnd.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "kit/keys.h"
#include "kit/palette.h"
#include "kit/switchfield.h"
#include "kit/ui/fonts.h"
#include "kit/ui/paint.h"
#include "kit/ui/workproc.h"
#include "kit/ui/workwnd.h"
#include "kit/wndlist.h"
#include "planning/planclickfold.h"
#include "planning/planload.h"
#include "planning/planrows.h"
#include "planning/plansteer.h"
#include "planning/plantext.h"
#include "planning/planremove.h"
#include "planning/planutil.h"
#include "planning/planwindow.h"
#include "planning/planworkers.h"
#include "planning/ui/plancellwnd.h"
#include "planning/ui/planvalgwnd.h"
#include "planning/ui/rettearbdlg.h"
#include "planning/ui/planwndbesked.h"
#include "platform/frontend.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "platform/threads.h"
#include "resources/karv_res.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/changes.h"
#include "store/period.h"
#include "store/services_planning.h"

namespace {

constexpr char kKlasse[] = "PlanWndClass";
// The program's main window the plan window lives in: its menu, and where the focus goes on.
HWND sHovedVindue = nullptr;
constexpr int kHovedHoejde = 40;   // caption strips: three text lines
constexpr int kKoer = 1161;        // a progress dialog's own start command

// ---- Progress dialogs ---------------------------------------------------------------------------

// What a progress dialog runs and with which texts.
struct Fremdrift {
    Plan* plan;
    int bar;                 // the progress bar's control id
    const char* caption;
    const char* tekst;
    bool gem;                // save, else load
    int resultat = 0;
    std::set<int> kinds;     // worker kinds asked for meanwhile
};

// ctx is the pair of dialog and Fremdrift made in FremdriftDlgProc. The step is sent, not posted,
// because the dialog's message loop stands still while the load or save runs.
void Trin(void* ctx)
{
    auto* f = static_cast<std::pair<HWND, Fremdrift*>*>(ctx);
    SendDlgItemMessageA(f->first, f->second->bar, PBM_STEPIT, 0, 0);
}

// Only notes the kind. KoerFremdrift runs the noted kinds after the dialog has ended, and because
// they are kept in a set, a kind asked for twice runs once and the kinds run in rising order.
void Husk(void* ctx, int kind, Plan*) { static_cast<std::pair<HWND, Fremdrift*>*>(ctx)->second->kinds.insert(kind); }

// Declared here because FremdriftDlgProc hands it on as a hook before its definition.
void PublishPosition(void*, Plan* plan);

INT_PTR CALLBACK FremdriftDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    // Null until WM_INITDIALOG has stored the pointer; a dialog gets some messages earlier than
    // that, so the start command tests it.
    auto* f = reinterpret_cast<Fremdrift*>(GetWindowLongPtrA(dlg, DWLP_USER));
    switch (msg) {
    case WM_INITDIALOG: {
        f = reinterpret_cast<Fremdrift*>(lp);
        SetWindowLongPtrA(dlg, DWLP_USER, LONG_PTR(f));
        RECT r;
        GetClientRect(dlg, &r);
        MoveWindow(GetDlgItem(dlg, IDC_VENT_TEKST), 10, 10, r.right - 20, 20, FALSE);
        MoveWindow(GetDlgItem(dlg, f->bar), 10, 30, r.right - 20, 20, FALSE);
        SetWindowTextA(dlg, f->caption);
        // Posted so that WM_INITDIALOG can return and the dialog come up before the long work
        // begins in the WM_COMMAND branch.
        PostMessageA(dlg, WM_COMMAND, kKoer, 0);
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wp) == IDCANCEL) {
            EndDialog(dlg, IDCANCEL);
            return TRUE;
        }
        if (LOWORD(wp) == kKoer && f) {
            SetDlgItemTextA(dlg, IDC_VENT_TEKST, f->tekst);
            SendDlgItemMessageA(dlg, f->bar, PBM_SETPOS, 10, 0);
            // The bar starts at 10 and moves 10 for each call of Trin, so with the control's
            // standard range of 0 to 100 it is full after nine steps; a further step starts it
            // over from the beginning.
            SendDlgItemMessageA(dlg, f->bar, PBM_SETSTEP, 10, 0);
            std::pair<HWND, Fremdrift*> ctx{dlg, f};
            PlanLoadHooks h;
            h.ctx = &ctx;
            h.Step = Trin;
            h.StartWorker = Husk;
            // PublishPosition ignores its first argument, so it does no harm that the pair is
            // passed here where other callers pass null or a window.
            h.Publish = [](void* c, Plan* p) { PublishPosition(c, p); };
            {
                // The window's own handlers and the workers take turns at the plan.
                MutexLock lock(gPlanMutex);
                if (f->gem)
                    SavePlanData(h, f->plan);
                else
                    f->resultat = LoadPlanData(f->plan, h);
            }
            SendDlgItemMessageA(dlg, f->bar, PBM_SETPOS, 100, 0);
            // IDOK is the one result KoerFremdrift takes as work carried out; it is given only
            // after the load or save has returned and the lock is free.
            EndDialog(dlg, IDOK);
            return TRUE;
        }
        break;
    default: break;
    }
    return FALSE;
}

// Runs a progress dialog; false when it was cancelled. The worker kinds it asked for follow.
bool KoerFremdrift(Fremdrift* f, bool laes)
{
    // The template must hold the control named in f->bar: Indlaes pairs IDC_VENT_PROGRESS with
    // IDD_VENT, and Gem pairs IDC_FREMDRIFT_BAR with IDD_FREMDRIFT. A dialog that cannot be
    // created returns something other than IDOK and so counts as a cancel.
    const INT_PTR r = DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(laes ? IDD_VENT : IDD_FREMDRIFT), nullptr,
                                      FremdriftDlgProc, LPARAM(f));
    if (r != IDOK) {
        LogPrintf("Plan: dialog %d ended with %d\n", laes ? IDD_VENT : IDD_FREMDRIFT, int(r));
        return false;
    }
    // By now FremdriftDlgProc has released gPlanMutex, so a kind that takes the lock does not run
    // inside the load or save that asked for it.
    for (int kind : f->kinds) RunPlanWorkerKind(kind, f->plan);
    return true;
}

// False leaves the plan without its loaded data; CreatePlan then frees it and opens no window.
bool Indlaes(Plan* plan)
{
    Fremdrift f{plan, IDC_VENT_PROGRESS, "Load data", "HENTER PLAN DATA - ET \xd8JEBLIK", false, 0, {}};
    return KoerFremdrift(&f, true);
}

// The lock is taken inside the dialog procedure, not here, so Nedlaeg can call this without
// holding it.
void Gem(Plan* plan)
{
    Fremdrift f{plan, IDC_FREMDRIFT_BAR, "Save data", "GEMMER PLAN DATA - ET \xd8JEBLIK", true, 0, {}};
    KoerFremdrift(&f, false);
}

// ---- Painting -----------------------------------------------------------------------------------

int RaekkeY(const Plan* p, uint32_t pos) { return GridCellStart(pos, &p->Ens.MetricsY) - p->Ens.OffsetY; }

// The background is filled even when the text is empty, so nothing of an earlier painting stays in
// the cell. bg and fg are colour numbers, not RGB values, and a null font means gFontGrid. The old
// font is selected back because the pane's DC is used again for the next cell.
void Celle(HDC dc, int x, int y, int w, int h, int bg, int fg, const std::string& tekst, UINT format, HFONT font)
{
    FillRectBrush(dc, x, y, x + w, y + h, gCellBrush[bg]);
    if (tekst.empty()) return;
    HGDIOBJ gl = SelectObject(dc, font ? font : gFontGrid);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, PalColor(uint8_t(fg)));
    RECT r{x + 2, y, x + w - 1, y + h};
    DrawTextA(dc, tekst.c_str(), int(tekst.size()), &r, format | DT_NOPREFIX);
    SelectObject(dc, gl);
}

void Linje(HDC dc, int x1, int y1, int x2, int y2) { DrawColorLine(PalColor(kPlanFarveLinje), dc, x1, y1, x2, y2); }

// A position on the screen becomes a row number in two steps: StyrY.ObjTab gives an index into
// Ens.ObjTab, and that entry is the row that indexes ObjTypeTab and GrundTab. Positions run from 1
// to StyrY.count, so do not mix them up with rows.
uint32_t RowAt(const Plan* p, uint32_t pos) { return p->Ens.ObjTab[p->StyrY.ObjTab[pos]]; }

// The rows of a pane, with the cell painter of a column.
template <class Cell>
void TegnPane(Plan* p, HWND pane, HDC dc, int pane_kind, Cell cell)
{
    if (!pane || !dc) return;
    RECT r;
    GetClientRect(pane, &r);
    FillRectBrush(dc, 0, 0, r.right, r.bottom, gCellBrush[kPlanFarveLys]);
    // Only the value pane scrolls sideways; the left and right panes keep their columns in place.
    const int off = pane_kind == kPlanRudeVaerdi ? p->Ens.OffsetX : 0;
    const uint32_t n = PlanPaneColumnCount(p, pane_kind);
    const int hoejde = int(p->Ens.MetricsY.CellSize) + 2;
    for (uint32_t pos = 1; pos <= p->StyrY.count; ++pos) {
        const int y = RaekkeY(p, pos);
        // Positions run downwards, so the first row under the pane ends the loop, while a row
        // above it is just skipped since later ones may show. With a row height of 13, a row at y
        // = -20 ends at -7 and is skipped, but one at y = -13 ends at 0 and is painted. The
        // columns are cut off the same way.
        if (y > r.bottom) break;
        if (y + hoejde < 0) continue;
        const uint32_t row = RowAt(p, pos);
        for (uint32_t c = 1; c <= n; ++c) {
            const int x = PlanColumnStartPixel(p, c, pane_kind) - off;
            const int w = GetPlanColumnWidth(c, p, pane_kind);
            if (x > r.right) break;
            if (x + w < 0) continue;
            cell(dc, x, y, w, hoejde, pos, row, c);
            Linje(dc, x + w, y, x + w, y + hoejde);
        }
        Linje(dc, 0, y + hoejde, r.right, y + hoejde);
    }
}

// Compares positions, not row numbers. A current position of 0 matches no row, since the painting
// starts at 1.
bool Aktuel(const Plan* p, uint32_t pos) { return pos == p->StyrY.current; }

void TegnLeft(Plan* p)
{
    TegnPane(p, HWND(p->Ens.hwndRowHead), PaneDc(p->Ens.dcRowHead), kPlanRudeVenstre,
              [&](HDC dc, int x, int y, int w, int h, uint32_t pos, uint32_t row, uint32_t c) {
                  const uint32_t kind = p->ObjTypeTabLX[c];
                  PlanFarver f = PlanLeftCellColours(p, kind, row);
                  // StyrLX.current tells which pane the cursor is in: a left column's number here,
                  // or 0 when it is in the value pane, where TegnValues marks the cell instead. An
                  // inactive window shows its cursor in the passive colours.
                  if (Aktuel(p, pos) && p->StyrLX.current == c)
                      f = {p->Ens.Active ? kPlanFarveAktuel : kPlanFarveAktuelPassiv,
                           p->Ens.Active ? kPlanFarveAktuelTekst : kPlanFarveAktuelPassivTekst};
                  std::string t;
                  bool fed = false;
                  if (kind == kKolNavn)
                      t = PlanRowLabel(p, row);
                  else if (kind == kKolFold) {
                      // Only sum rows and rows of type kRaekkeAnfoHoved get a fold mark, "-" when
                      // unfolded and "+" when folded; the cell stays blank for other rows.
                      const uint32_t type = p->ObjTypeTab[row];
                      if (ErSumRaekke(type) || type == kRaekkeAnfoHoved)
                          t = p->GrundTab[row].Udfoldet ? "-" : "+";
                  } else {
                      // The text is made to fit the column's field width in characters; 4 is used
                      // when the column has no field. The call also sets fed, which chooses the
                      // bold font below.
                      const SwtField* fld = GetPlanColumnField(c, p, kPlanRudeVenstre);
                      t = PlanLeftCellText(p, kind, row, fld ? fld->Chars : 4, &fed);
                  }
                  Celle(dc, x, y, w, h, f.baggrund, f.tekst, t, DT_LEFT | DT_BOTTOM | DT_SINGLELINE,
                        fed ? gFontGridBold : gFontGrid);
              });
}

void TegnValues(Plan* p)
{
    TegnPane(p, HWND(p->Ens.hwndGrid), PaneDc(p->Ens.dcGrid), kPlanRudeVaerdi,
              [&](HDC dc, int x, int y, int w, int h, uint32_t pos, uint32_t row, uint32_t c) {
                  // c is the column's place on the screen and k the column's own number; the
                  // colour, text and stripe functions take k, while the cursor in StyrX.current is
                  // compared with c.
                  const uint32_t k = p->StyrX.ObjTab[c];
                  PlanFarver f = PlanValueCellColours(p, k, row);
                  const bool aktuel = Aktuel(p, pos) && p->StyrLX.current == 0 && p->StyrX.current == c;
                  if (aktuel)
                      f = {p->Ens.Active ? kPlanFarveAktuel : kPlanFarveAktuelPassiv,
                           p->Ens.Active ? kPlanFarveAktuelTekst : kPlanFarveAktuelPassivTekst};
                  std::string t;
                  // Starts as the cell's text colour, after the cursor's colours have been put in,
                  // and FormatPlanWeekCell may replace it. The call must therefore stay below the
                  // test for the current cell.
                  int fg = f.tekst;
                  const int res = FormatPlanWeekCell(p, k, row, &t, &fg);
                  int stribe[5];
                  FillRectBrush(dc, x, y, x + w, y + h, gCellBrush[f.baggrund]);
                  // The current cell gets no stripes, so the cursor's colour fills it whole.
                  if (!aktuel && PlanWeekdayStripes(p, k, row, f.baggrund, stribe))
                      for (int d = 0; d < 5; ++d) {
                          // The last stripe takes what the division leaves over. For w = 43 each
                          // stripe is 43 / 5 = 8 wide, starting at 0, 8, 16, 24 and 32, and the
                          // last runs on to 43 and is 11 wide; otherwise a strip of plain
                          // background would show at the right edge.
                          const int sx = x + d * (w / 5), ex = d == 4 ? x + w : sx + w / 5;
                          FillRectBrush(dc, sx, y, ex, y + h, gCellBrush[stribe[d]]);
                      }
                  HFONT font = (res & kPlanSmalSkrift) ? ((res & kPlanFedSkrift) ? gFontSansBold : gFontSans)
                                                        : ((res & kPlanFedSkrift) ? gFontGridBold : gFontGrid);
                  // Drawn here and not through Celle, which would fill the background again and
                  // wipe out the stripes.
                  if (!t.empty()) {
                      HGDIOBJ gl = SelectObject(dc, font);
                      SetBkMode(dc, TRANSPARENT);
                      SetTextColor(dc, PalColor(uint8_t(fg)));
                      RECT r{x, y, x + w - 2, y + h};
                      DrawTextA(dc, t.c_str(), int(t.size()), &r, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX);
                      SelectObject(dc, gl);
                  }
              });
}

void TegnRight(Plan* p)
{
    TegnPane(p, HWND(p->Ens.hwndRightCol), PaneDc(p->Ens.dcRightCol), kPlanRudeHoejre,
              [&](HDC dc, int x, int y, int w, int h, uint32_t pos, uint32_t row, uint32_t c) {
                  const uint32_t kind = p->ObjTypeTabRX[c];
                  PlanFarver f = PlanRightCellColours(p, kind, row);
                  std::string t;
                  int fg = f.tekst;
                  const bool smal = FormatPlanSumCell(row, p, kind, &t, &fg);
                  // In the budget column the text keeps the colour PlanRightCellColours chose,
                  // whatever FormatPlanSumCell put in fg.
                  if (kind == kKolBudget) fg = f.tekst;
                  // The comma joins both assignments under the if, so fg follows the new colours.
                  // The whole current row is marked here, in the passive colours even when the
                  // window is active, because no single cell of this pane holds the cursor.
                  if (Aktuel(p, pos)) f = {kPlanFarveAktuelPassiv, kPlanFarveAktuelPassivTekst}, fg = f.tekst;
                  Celle(dc, x, y, w, h, f.baggrund, fg, t, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE,
                        smal ? gFontSans : gFontGrid);
              });
}

// A caption strip: each column's caption bottom-aligned and centred.
template <class Caption>
void TegnCaptions(Plan* p, HWND pane, HDC dc, int kind, int off, Caption caption)
{
    if (!pane || !dc) return;
    RECT r;
    GetClientRect(pane, &r);
    FillRectBrush(dc, 0, 0, r.right, r.bottom, gCellBrush[kPlanFarveLys]);
    const uint32_t n = PlanPaneColumnCount(p, kind);
    for (uint32_t c = 1; c <= n; ++c) {
        // off must be the offset TegnPane uses for the pane below, or captions and cells slide
        // apart: OffsetX for the value header and 0 for the two corners.
        const int x = PlanColumnStartPixel(p, c, kind) - off;
        const int w = GetPlanColumnWidth(c, p, kind);
        if (x > r.right) break;
        if (x + w < 0) continue;
        // Standard colours that the caption callback may overwrite; the value header does so for
        // period columns and the cursor, while both corners leave them alone.
        int bg = kPlanFarveLys, fg = kPlanFarveTekst;
        const std::string t = caption(c, &bg, &fg);
        const int linjer = PlanCaptionLines(t);
        FillRectBrush(dc, x, 0, x + w, r.bottom, gCellBrush[bg]);
        HGDIOBJ gl = SelectObject(dc, gFontGrid);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, PalColor(uint8_t(fg)));
        // DrawText aligns to the bottom only for single-line text, so the top is worked out from
        // the number of lines at 11 pixels each. In a strip 40 high, three lines start at 40 - 33
        // - 2 = 5 and one line at 27.
        RECT rc{x, r.bottom - 11 * linjer - 2, x + w, r.bottom};
        DrawTextA(dc, t.c_str(), int(t.size()), &rc, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
        SelectObject(dc, gl);
        Linje(dc, x + w, 0, x + w, r.bottom);
    }
}

// One message serves all three header strips, and the pane's handle picks the strip, its columns
// and its captions. A handle that matches none of them paints nothing.
void TegnHead(Plan* p, HWND pane)
{
    Ens& e = p->Ens;
    if (pane == HWND(e.hwndColHead))
        TegnCaptions(p, pane, PaneDc(e.dcColHead), kPlanRudeVaerdi, e.OffsetX, [&](uint32_t c, int* bg, int* fg) {
            const uint32_t k = p->StyrX.ObjTab[c];
            if (p->ObjTypeTabX[k] == kKolPeriode) *bg = kPlanFarvePeriode, *fg = kPlanFarveSpredt;
            // Comes after the period colours so that the cursor wins on a period column. It is
            // marked only while StyrLX.current is 0, the same rule as in TegnValues.
            if (c == p->StyrX.current && p->StyrLX.current == 0)
                *bg = e.Active ? kPlanFarveAktuel : kPlanFarveAktuelPassiv,
                *fg = e.Active ? kPlanFarveAktuelTekst : kPlanFarveAktuelPassivTekst;
            return PlanWeekColumnCaption(p, k);
        });
    else if (pane == HWND(e.hwndCorner))
        TegnCaptions(p, pane, PaneDc(e.dcCorner), kPlanRudeVenstre, 0, [&](uint32_t c, int*, int*) {
            return PlanLeftColumnCaption(p, p->ObjTypeTabLX[c]);
        });
    else if (pane == HWND(e.hwndRightCorner))
        TegnCaptions(p, pane, PaneDc(e.dcRightCorner), kPlanRudeHoejre, 0, [&](uint32_t c, int*, int*) {
            return PlanRightColumnCaption(p->ObjTypeTabRX[c]);
        });
}

void DrawPlanTitleStrip(Plan* p)
{
    Ens& e = p->Ens;
    HDC dc = PaneDc(e.dcTitle);
    if (!dc || !e.hwndTitle) return;
    RECT r;
    GetClientRect(HWND(e.hwndTitle), &r);
    FillRectBrush(dc, 0, 0, r.right, r.bottom, gCellBrush[kPlanFarveLys]);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, PalColor(kPlanFarveTekst));
    int x = 3;
    // Writes at x and moves x past the text plus 3 pixels, so the order of the calls is the order
    // from left to right.
    auto skriv = [&](const std::string& t, HFONT font, int bg) {
        HGDIOBJ gl = SelectObject(dc, font);
        SIZE s{};
        GetTextExtentPoint32A(dc, t.c_str(), int(t.size()), &s);
        FillRectBrush(dc, x, 0, x + s.cx, s.cy, gCellBrush[bg]);
        TextOutA(dc, x, 0, t.c_str(), int(t.size()));
        SelectObject(dc, gl);
        x += s.cx + 3;
    };
    skriv("Plan gruppe: ", gFontGridBold, kPlanFarveLys);
    bool fremmed = false;
    const std::string gruppe = PlanTitleGroupText(p, &fremmed);
    // Without a group text both the group and the period are left out, and the strip shows just
    // the first label.
    if (!gruppe.empty()) {
        skriv(gruppe, gFontGrid, fremmed ? kPlanFarvePeriode : kPlanFarveLys);
        skriv("Periode: ", gFontGridBold, kPlanFarveLys);
        skriv(PlanTitlePeriodText(p), gFontGrid, kPlanFarveLys);
    }
    if (p->View == 'M' && p->PlanMode == kPlanModeNormal) {
        const char* t = "Opg. periode";
        HGDIOBJ gl = SelectObject(dc, gFontGridBold);
        SIZE s{};
        GetTextExtentPoint32A(dc, t, int(std::strlen(t)), &s);
        // Right-aligned with 5 pixels to spare, and left out when it would run into the text
        // already written. In a strip 400 wide a text of 70 starts at 325 and is drawn only if x
        // is below 325.
        if (r.right - 5 - s.cx > x) TextOutA(dc, r.right - 5 - s.cx, 0, t, int(std::strlen(t)));
        SelectObject(dc, gl);
    }
}

// The set is made in Opret and deleted in Nedlaeg, which also clears the handle, so callers must
// be ready for null.
PlanWorkerSet* Workers(Plan* p) { return static_cast<PlanWorkerSet*>(p->TraadHandle); }

// A worker on its own thread; when it ends it posts the window its panes' repaint.
void StartWorker(HWND w, Plan* p, int kind)
{
    PlanWorkerSet* set = Workers(p);
    // With no set to keep a thread in, the kind is run directly and no repaint is posted.
    if (!set) {
        RunPlanWorkerKind(kind, p);
        return;
    }
    StartPlanThread(set, kind, p, [w] {
        // The messages must be posted: a send from a worker would wait for the window's thread,
        // and that thread may itself be waiting in WaitForWorkers for this worker to end. Only the
        // handle w is captured, not the plan.
        for (UINT m : {UM_PAINT_CELLS, UM_PAINT_ROWHEAD, UM_PAINT_RIGHTCOL}) PostMessageA(w, m, 0, 0);
    });
}

// The wait dialog of the window's end: shown while a worker still runs.
struct Vent {
    PlanWorkerSet* set;
};

// Works like FremdriftDlgProc: the pointer is stored at WM_INITDIALOG and the wait starts from a
// posted command, so the dialog can show first. The wait itself then runs inside that one message.
INT_PTR CALLBACK VentDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    auto* v = reinterpret_cast<Vent*>(GetWindowLongPtrA(dlg, DWLP_USER));
    switch (msg) {
    case WM_INITDIALOG: {
        v = reinterpret_cast<Vent*>(lp);
        SetWindowLongPtrA(dlg, DWLP_USER, LONG_PTR(v));
        RECT r;
        GetWindowRect(dlg, &r);
        // 40 pixels are added for a text control of two lines, 30 high, with the bar moved down to
        // 45.
        MoveWindow(dlg, r.left, r.top, r.right - r.left, r.bottom - r.top + 40, FALSE);
        GetClientRect(dlg, &r);
        MoveWindow(GetDlgItem(dlg, IDC_VENT_TEKST), 10, 10, r.right - 20, 30, FALSE);
        MoveWindow(GetDlgItem(dlg, IDC_FREMDRIFT_BAR), 10, 45, r.right - 20, 20, FALSE);
        SetWindowTextA(dlg, "Opdater data");
        PostMessageA(dlg, WM_COMMAND, kKoer, 0);
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wp) == kKoer && v) {
            SetDlgItemTextA(dlg, IDC_VENT_TEKST, "OPDATER PLAN DATA\n ET \xd8JEBLIK");
            SendDlgItemMessageA(dlg, IDC_FREMDRIFT_BAR, PBM_SETPOS, 10, 0);
            SendDlgItemMessageA(dlg, IDC_FREMDRIFT_BAR, PBM_SETSTEP, 10, 0);
            while (v->set->Busy()) {
                SendDlgItemMessageA(dlg, IDC_FREMDRIFT_BAR, PBM_STEPIT, 0, 0);
                // One step of the bar covers at most 14 x 50 = 700 ms, but the set is asked again
                // after each 50 ms, so the dialog closes soon after the last worker ends.
                for (int i = 0; i < 14 && v->set->Busy(); ++i) SleepMs(50);
            }
            SendDlgItemMessageA(dlg, IDC_FREMDRIFT_BAR, PBM_SETPOS, 100, 0);
            EndDialog(dlg, IDOK);
            return TRUE;
        }
        break;
    default: break;
    }
    return FALSE;
}

// Waits for every started worker, in the wait dialog while one still runs.
void WaitForWorkers(Plan* p)
{
    PlanWorkerSet* set = Workers(p);
    if (!set) return;
    if (set->Busy()) {
        LogPrintf("PlanWndProc() WM_DESTROY venter p\xe5 arbejderne\n");
        Vent v{set};
        DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_FREMDRIFT), nullptr, VentDlgProc, LPARAM(&v));
    }
    // Called even when the set was not busy or the dialog could not be shown, so the caller can
    // rely on all the workers being finished.
    set->WaitAll();
}

// The view position: the shared week column and weekday, the current objects, and the other
// windows told.
void PublishPosition(void*, Plan* p)
{
    uint32_t uge = 0;
    int dag = 3;
    PlanViewPosition(p, &uge, &dag);
    const int kol = WeekToColumn(uge);
    // A week outside the calendar's columns, 1 to gAntalUger, leaves the shared column as it was,
    // while the weekday is still set.
    if (kol >= 1 && kol <= gAntalUger) gAktuelUgeKolonne = kol;
    SetAktuelUgedag(dag);
    // A plan without a window is not announced. Its own handle goes with the message, so the
    // source can be told.
    if (p->hwnd) BroadcastWndMsg(UM_VIEW_SYNC, 0, intptr_t(p->hwnd), UiWnd(p->hwnd));
}

void SetPlanTitle(Plan* p, HWND w)
{
    // Rows may have gone since the cursor was set: with 9 rows a current position of 12 becomes 9,
    // and 0 becomes 1. With no rows the clamp must be skipped, since its lower limit 1 would lie
    // above its upper limit 0.
    if (p->StyrY.count) p->StyrY.current = std::clamp<uint32_t>(p->StyrY.current, 1, p->StyrY.count);
    const std::string t = PlanWindowTitle(p);
    std::strncpy(p->Ens.Caption, t.c_str(), sizeof p->Ens.Caption - 1);
    SyncPlanSwitchButtons(w, p);
    EnsDrawCaption(&p->Ens);
    DrawPlanTitleStrip(p);
    Gentegn(w);
    // Only the active window may move the shared current records; an inactive one is retitled too,
    // also from UM_VIEW_SYNC, and would otherwise overwrite what the active window chose.
    if (p->Ens.Active) {
        const uint32_t row = CurrentPlanRow(p);
        if (row) {
            const PlanRaekke& r = p->GrundTab[row];
            // A row without an activity leaves the previous choice standing, and the same goes for
            // anfo below.
            if (r.Aktivitet) gTabData_akti.AktuelRec = r.Aktivitet;
            // A kRaekkeFag row gives Medarbejder1 only in view 'A' and 0 in the others; all other
            // row types give Medarbejder1 in every view.
            const uint32_t anfo = p->ObjTypeTab[row] == kRaekkeFag ? (p->View == 'A' ? r.Medarbejder1 : 0)
                                                                   : r.Medarbejder1;
            if (anfo) gTabData_anfo.AktuelRec = anfo;
        }
    }
}

// Pane widths after the columns changed; the window is laid out again.
void Widths(Plan* p, HWND w, bool fit)
{
    // Both widths are stored in Ens before EnsSize is given it, so the new layout can use them.
    p->Ens.RowHeadWidth = PlanPaneWidth(p, kPlanRudeVenstre);
    p->Ens.RightColWidth = PlanPaneWidth(p, kPlanRudeHoejre);
    RECT r;
    GetClientRect(w, &r);
    EnsSize(&p->Ens, w, r.right - 1, r.bottom - 1, PlanSwitchButtonCount());
    if (fit) FitWndToClient(w);
}

void KeepCursorVisible(Plan* p)
{
    // Measures against the grid pane's size from the last layout, so when the columns have changed
    // it must be called after Widths, as the handlers here do.
    ScrollPlanColumnsIntoView(p, p->Ens.Pane[kPaneGrid].width);
    GridScrollToCurrent(&p->Ens.OffsetY, &p->StyrY, p->Ens.Pane[kPaneGrid].height, &p->Ens.MetricsY);
}

// ---- Keys ---------------------------------------------------------------------------------------

PlanKeyHooks Hooks(HWND w)
{
    // The hook functions capture nothing; the window travels in ctx and each one that needs it
    // casts it back.
    PlanKeyHooks h;
    h.ctx = w;
    h.Beep = [](void*) { MessageBeep(MB_OK); };
    // Closed once the key's handler has let go of gPlanMutex: the close waits for the workers,
    // and a worker may be waiting for that lock.
    h.Close = [](void* c) { PostMessageA(HWND(c), WM_CLOSE, 0, 0); };
    // Sent, so the save is finished before the key command goes on. The save then takes gPlanMutex
    // inside OnKey, which already holds it on the same thread, and this works only with a
    // recursive lock.
    h.Save = [](void* c, int lp) { SendMessageA(HWND(c), UM_PLAN_REFRESH, 0, lp); };
    h.AskSaveAll = [](void* c) {
        (void)c;
        // Cancel is the default button, and any answer but Ok means no.
        return AskUserDefault("Gem ALT p\xe5ny",
                   "Denne 'gem' vil medf\xf8re at ALT PLAN-data bliver gemt og ALT PLAN-data bliver exporteret til "
                   "VOKA.\nDette g\xf8r at PLAN-tabellerne i VOKA bliver slettet/t\xf8mte og lokal PLAN-data bliver "
                   "lagt ind p\xe5ny!\n\nEr du sikker p\xe5 du vil dette?",
                   UiButtons::OkCancel, UiIcon::Warning, UiAnswer::Cancel) == UiAnswer::Ok;
    };
    h.StartWorker = [](void* c, int kind, Plan* p) { StartWorker(HWND(c), p, kind); };
    h.Publish = PublishPosition;
    h.OpenEditor = [](void* c, Plan* p, const char* start) { OpenPlanCellEditor(HWND(c), p, start); };
    h.RetteArbejdeDlg = RetteArbejdeDialogBox;
    // Posted, so the main window carries out the command after the key's handler has returned and
    // released the lock.
    h.Command = [](void*, int id) { PostUiMessage(UiWindow(UiTarget::Main), WM_COMMAND, uintptr_t(id), 0); };
    h.OpenValg = [](void* c, Plan* p, bool adding) { OpenPlanValg(HWND(c), p, adding); };
    return h;
}

void OnKey(HWND w, Plan* p, UINT msg, WPARAM wp, LPARAM lp)
{
    // While a cell editor is open it gets every key message, and the plan's own keys and cursor
    // stay out of it until the editor ends.
    if (p->hwndEdit) {
        SendMessageA(HWND(p->hwndEdit), msg, wp, lp);
        return;
    }
    KeyRec k{};
    DecodeKeyMsgWithState(&k, msg, wp, lp, GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0,
                          GetKeyState(VK_MENU) < 0);
    // Ctrl+F4 is kept from the common keys so that it goes on to the plan's own key handling
    // below.
    if (!(k.Ctrl && wp == VK_F4) && EnsCommonKey(&p->Ens, w, msg, wp)) return;
    WaitPlanUpdatesForValg(p, msg, k);
    int flags = 0;
    {
        MutexLock lock(gPlanMutex);
        // Three outcomes: the gate moved the cursor itself and everything is repainted; the key is
        // a command and PlanKeyCommand gives the flags; or neither, in which case flags stays 0
        // and the title and position are left alone.
        const PlanGate g = PlanKeyGate(p, k, false);
        if (g == kPlanGateMoved) {
            flags = kPlanMaleAlt;
        } else if (g == kPlanGateCommand) {
            flags = PlanKeyCommand(p, k, false, Hooks(w));
            // A special answer, to be tested before flags is read as bits. The key is not the
            // plan's, so Windows gets it and none of the steps below run.
            if (flags == kPlanIkkeTast) {
                DefWindowProcA(w, msg, wp, lp);
                return;
            }
        }
    }
    // From here the lock is released. New widths come first, since the scrolling measures against
    // the laid-out panes, and the title and the message to other windows come last, when the
    // cursor is final.
    if (flags & kPlanTilpas) Widths(p, w, true);
    KeepCursorVisible(p);
    if (flags) {
        SetPlanTitle(p, w);
        PublishPosition(nullptr, p);
    }
}

// ---- The window ---------------------------------------------------------------------------------

void Opret(HWND w, Plan* p)
{
    sHovedVindue = GetAncestor(w, GA_ROOT);
    Ens& e = p->Ens;
    p->hwnd = w;
    // Owned through the untyped handle; Nedlaeg deletes it.
    p->TraadHandle = new PlanWorkerSet;
    e.hwndHost = GetParent(w);
    e.hInst = GetModuleHandleA(nullptr);
    e.HeaderHeight = kHovedHoejde;
    // The columns were built in CreatePlan before the window, so the widths are known already.
    // These fields of Ens are set before EnsCreateWindow, which is handed Ens to build the panes.
    e.RowHeadWidth = PlanPaneWidth(p, kPlanRudeVenstre);
    e.RightColWidth = PlanPaneWidth(p, kPlanRudeHoejre);
    e.ScrollFlags = kEnsHScroll | kEnsVScroll;
    EnsTitleSettings titel{};
    titel.GroupMask = 0x7fffffff;
    titel.Kind = 'K';
    titel.BellMode = 'S';
    EnsCreateParams cp{};
    cp.Title = &titel;
    cp.WithScrollBars = true;
    cp.StyrX = &p->StyrX;
    cp.StyrY = &p->StyrY;
    cp.StyrSide = &p->StyrZ;
    EnsCreateWindow(&e, w, &cp);
    gPlanVindueAabent = true;
    if (HMENU m = GetMenu(sHovedVindue)) EnableMenuItem(m, IDM_PLAN_CSV, MF_BYCOMMAND | MF_ENABLED);
    LogPrintf("PlanWndProc() WM_CREATE slut\n");
}

void Nedlaeg(HWND w, Plan* p)
{
    if (p->hwndEdit) OpenPlanCellEditor(w, p, nullptr);   // an open cell editor closes unused
    // The workers use the plan and their set, so they must end before the set is deleted, the data
    // saved and the plan freed. The lock is not held here, because a worker may need it to finish.
    WaitForWorkers(p);
    delete Workers(p);
    p->TraadHandle = nullptr;
    Gem(p);
    EnsOnDestroy(&p->Ens, w);
    // Cleared before the plan is freed, so messages that come after WM_DESTROY, such as
    // WM_NCDESTROY, find no pointer to freed memory.
    SetWindowLongPtrA(w, GWLP_USERDATA, 0);
    {
        // The open flag and the plan go under one hold of the lock, so another thread that takes
        // the lock never meets the flag still set with the plan already freed.
        MutexLock lock(gPlanMutex);
        gPlanVindueAabent = false;
        FreePlan(p);
    }
    if (HMENU m = GetMenu(sHovedVindue)) EnableMenuItem(m, IDM_PLAN_CSV, MF_BYCOMMAND | MF_GRAYED);
    LogPrintf("PlanWndProc() WM_DESTROY slut\n");
}

// What the other windows' messages and the shortcut lists ask of the window.
PlanWndSteps Skridt(HWND w)
{
    // Hands PlanWndMessage the same steps the handlers here use, and just the two hooks
    // StartWorker and Publish with the window as their ctx.
    PlanWndSteps s;
    s.Title = SetPlanTitle;
    s.Widths = Widths;
    s.Visible = KeepCursorVisible;
    s.Key = OnKey;
    s.hooks.ctx = w;
    s.hooks.StartWorker = [](void* c, int kind, Plan* p) { StartWorker(HWND(c), p, kind); };
    s.hooks.Publish = PublishPosition;
    return s;
}

// True means the message is dealt with and *svar is its result. Messages not named here are
// offered to PlanWndMessage, whose answer is passed on.
bool Foerst(HWND w, Plan* p, UINT msg, WPARAM wp, LPARAM lp, LRESULT* svar)
{
    switch (msg) {
    // The caller gets the window's own plan, not a copy, and it lasts no longer than the window.
    case UM_PLAN_GET: *svar = LRESULT(p); return true;
    case UM_PLAN_REFRESH:
        // Saved before the broadcast, so windows that rebuild on it find the new data.
        Gem(p);
        BroadcastWndMsg(UM_DATA_REBUILD, 0, 0, nullptr);
        *svar = 0;
        (void)lp;
        return true;
    case UM_VIEW_SYNC: {
        *svar = 0;
        // The active window leads and the others follow, so it ignores a plain sync; a nonzero wp
        // makes it follow as well.
        if (p->Ens.Active && wp == 0) return true;
        MutexLock lock(gPlanMutex);
        p->StyrLX.current = 0;
        const uint32_t uge = ColumnToWeek(gAktuelUgeKolonne);
        // Columns are matched by week number and only week columns count. If none has the week,
        // the column cursor is left alone.
        for (uint32_t k = 1; k <= p->KolAntal; ++k)
            if (p->ObjTypeTabX[k] == kKolUge && p->UgeTab[k] == uge) ResetPlanColumnCursor(p, k);
        if (p->View == 'A') SelectPlanRowOfObject(p, kRaekkeAktiHoved, 0, gTabData_akti.AktuelRec);
        if (p->View == 'M') SelectPlanRowOfObject(p, kRaekkeAnfoHoved, 0, gTabData_anfo.AktuelRec);
        KeepCursorVisible(p);
        // PublishPosition is deliberately not called: it would broadcast UM_VIEW_SYNC again in
        // answer to this one.
        SetPlanTitle(p, w);
        return true;
    }
    case UM_PLAN_MEMBERS_CHANGED:
    case UM_PLAN_GROUP_CHANGED: {
        // The plan-group window chose another of the chosen groups ([ffplan] ffplangruppe), or
        // memberships changed: the rows of new members come first.
        *svar = 0;
        {
            MutexLock lock(gPlanMutex);
            PlanLoadHooks h;
            h.ctx = w;
            h.StartWorker = [](void* c, int kind, Plan* pl) { StartWorker(HWND(c), pl, kind); };
            h.Publish = PublishPosition;
            // The current row is noted before the rows are rebuilt and given to ResetPlanRowCursor
            // afterwards, because its position on the screen may have changed.
            const uint32_t keep = CurrentPlanRow(p);
            if (msg == UM_PLAN_MEMBERS_CHANGED) RefreshPlanRowsAndLinks(p, h);
            else SelectRememberedPlanGruppe(p);
            RefreshPlanGruppe(p, h);
            ResetPlanRowCursor(p, keep);
        }
        FitWndToClient(w);
        SetPlanTitle(p, w);
        Gentegn(w);
        return true;
    }
    default: return PlanWndMessage(w, p, msg, wp, lp, Skridt(w), svar);
    }
}

// A scroll bar's message: the cursor and offset follow, the bar and the panes repaint.
void OnScroll(HWND w, Plan* p, bool horizontal, WPARAM wp)
{
    Ens& e = p->Ens;
    int flags = 0;
    {
        MutexLock lock(gPlanMutex);
        // The thumb position is the upper 16 bits of wp, read as signed, so 0xFFFF becomes -1 and
        // not 65535.
        flags = PlanScrollMessage(p, horizontal, LOWORD(wp), int(short(HIWORD(wp))), e.Pane[kPaneGrid].width,
                                  e.Pane[kPaneGrid].height);
    }
    if (flags) {
        HWND bar = HWND(horizontal ? e.hwndHScroll : e.hwndVScroll);
        // SB_CTL because the bars are windows of their own; the position is read from Ens, where
        // PlanScrollMessage has just updated it.
        if (bar) SetScrollPos(bar, SB_CTL, horizontal ? e.OffsetX : e.OffsetY, TRUE);
        Gentegn(w);
    }
}

// A click in the header, the corner, the row captions or the cells: the cursor moves there,
// a header click may fold; an inactive window is activated first.
void OnClick(HWND w, Plan* p, UINT msg, LPARAM lp)
{
    Ens& e = p->Ens;
    if (!e.Active) {
        EnsActivateOnClick(&e, w);
        return;
    }
    int fold = 0;
    {
        MutexLock lock(gPlanMutex);
        const int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
        if (msg == UM_CLICK_CELLS || msg == UM_CLICK_ROWHEAD) {
            // Adding the offset turns a pixel in the pane into one in the whole grid: a click at y
            // = 30 in a view scrolled by 130 looks up 160. A click below the last row leaves the
            // row cursor where it is.
            const uint32_t pos = GridCellAt(y + e.OffsetY, &e.MetricsY);
            if (pos >= 1 && pos <= p->StyrY.count) SelectPlanRow(p, pos);
        }
        if (msg == UM_CLICK_CELLS || msg == UM_CLICK_HEAD) {
            // Puts the cursor in the value pane. A header click moves just the column, since the
            // row was set above only for cells and row captions.
            p->StyrLX.current = 0;
            p->StyrX.current = PlanColumnAtPixel(p, x + e.OffsetX, kPlanRudeVaerdi);
            // The value header (the right corner sends the same message).
            if (msg == UM_CLICK_HEAD && GetCapture() == HWND(e.hwndColHead))
                fold = PlanClickFold(p, kPlanRudeVaerdi, true, p->StyrX.current, x);
        } else {
            const uint32_t c = PlanColumnAtPixel(p, x, kPlanRudeVenstre);
            // Column 1 does not become the cursor's column by a click, but it is still passed to
            // PlanClickFold, so a click there can fold.
            if (c >= 2) p->StyrLX.current = c;
            fold = PlanClickFold(p, kPlanRudeVenstre, msg == UM_CLICK_CORNER, c, x);
        }
    }
    if (fold & kPlanTilpas) Widths(p, w, true);
    KeepCursorVisible(p);
    SetPlanTitle(p, w);
    if (fold) PublishPosition(nullptr, p);
}

// A remove request: 1 when the object has no rows left in the plan's group (removed now, or
// none there), 0 when its rows stay (the removal was refused).
LRESULT OnValgRemove(HWND w, Plan* p, uint32_t kind, uint32_t objekt)
{
    int flags = 0;
    bool had = false;
    {
        MutexLock lock(gPlanMutex);
        // Must be asked before the removal. Flags of 0 can mean either that there was nothing to
        // remove or that the removal was refused, and had tells them apart: 0 with rows answers 0,
        // 0 without rows answers 1.
        had = PlanHasObjRows(p, kind, objekt);
        flags = PlanRemoveObjRequest(p, kind, objekt);
    }
    if (flags & kPlanTilpas) Widths(p, w, true);
    KeepCursorVisible(p);
    if (flags) SetPlanTitle(p, w);
    return flags || !had ? 1 : 0;
}

void OnEditEnded(HWND w, Plan* p, bool commit, unsigned endKey, const char* text)
{
    int flags = 0;
    {
        MutexLock lock(gPlanMutex);
        flags = PlanEditEnded(p, commit, endKey, text, Hooks(w));
    }
    // The keyboard goes back to the plan window, after the lock has been released because the
    // focus change sends messages.
    SetFocus(w);
    KeepCursorVisible(p);
    if (flags) {
        SetPlanTitle(p, w);
        PublishPosition(nullptr, p);
    }
}

LRESULT Egen(HWND w, Plan* p, UINT msg, WPARAM wp, LPARAM lp)
{
    Ens& e = p->Ens;
    switch (msg) {
    case WM_DESTROY: Nedlaeg(w, p); return 0;
    case WM_SIZE:
        // 0 is SIZE_RESTORED; no layout is made for a minimized or maximized window.
        if (wp == 0) {
            EnsSize(&e, w, LOWORD(lp) - 1, HIWORD(lp) - 1, PlanSwitchButtonCount());
            KeepCursorVisible(p);
        }
        return 0;
    case WM_KEYDOWN:
    // Returns 0 in every case because OnKey itself calls DefWindowProc for keys the plan does not
    // know.
    case WM_SYSKEYDOWN: OnKey(w, p, msg, wp, lp); return 0;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        // Work put off while Ctrl is held starts when the key is let go. The flag is cleared
        // first, so one release starts the worker once.
        if (wp == VK_CONTROL && gPlanSkiftVentende) {
            gPlanSkiftVentende = false;
            StartWorker(w, p, 4);
        }
        return 0;
    case WM_HSCROLL:
    case WM_VSCROLL: OnScroll(w, p, msg == WM_HSCROLL, wp); return 0;
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: EnsActivateOnClick(&e, w); return 0;
    case WM_SIZING:
        ClampSizingRect(reinterpret_cast<RECT*>(lp), 0x7fff, 0x7fff, int(wp), 400, 100);
        return TRUE;
    case UM_CLICK_HEAD:
    case UM_CLICK_CORNER:
    case UM_CLICK_ROWHEAD:
    case UM_CLICK_CELLS: OnClick(w, p, msg, lp); return 0;
    // The paint messages draw straight from the plan's tables, so each takes the lock; a worker
    // holding it delays the painting.
    case UM_PAINT_CELLS: {
        MutexLock lock(gPlanMutex);
        TegnValues(p);
        return 0;
    }
    case UM_PAINT_ROWHEAD: {
        MutexLock lock(gPlanMutex);
        TegnLeft(p);
        return 0;
    }
    case UM_PAINT_RIGHTCOL: {
        MutexLock lock(gPlanMutex);
        TegnRight(p);
        return 0;
    }
    case UM_PAINT_HEAD: {
        MutexLock lock(gPlanMutex);
        TegnHead(p, HWND(lp));
        return 0;
    }
    case UM_VALG_REMOVE: return OnValgRemove(w, p, uint32_t(wp), uint32_t(lp));
    case UM_GET_ANFO_VAERDI: {
        if (wp != 1) return 0;
        MutexLock lock(gPlanMutex);
        return LRESULT(SkemaLektionerForAnfo(p, CurrentPlanRow(p), uint32_t(lp)));
    }
    case UM_EDIT_DONE:
    case UM_EDIT_CANCEL:
        // lp carries a pointer to the editor's text, which must stay valid until OnEditEnded has
        // returned.
        OnEditEnded(w, p, msg == UM_EDIT_DONE, unsigned(wp), reinterpret_cast<const char*>(lp));
        return 0;
    case UM_CHILD_PAINT: DrawPlanTitleStrip(p); return 0;
    case UM_CHILD_CAPTURE: return 0;
    case UM_PREF_WIDTH: return PlanPrefWidth(p, int(wp), gKitMetrics.cxVScroll + 2 * gKitMetrics.cxFrame);
    case UM_PREF_HEIGHT:
        // To the rows' height are added the caption strips, the title strip, the window caption,
        // the horizontal scroll bar and the frame at top and bottom. CreatePlan adds the same
        // parts, so keep the two alike.
        return PlanPrefHeight(p, int(wp),
                              kHovedHoejde + kTitleStripHeight + gKitMetrics.cyCaption + gKitMetrics.cyHScroll +
                                  2 * gKitMetrics.cyFrame);
    case UM_GET_WND_KIND: return PlanWindowKind(p);
    case UM_GET_WND_CMD: return IDM_PLAN_VINDUE;
    default: break;
    }
    return DefWindowProcA(w, msg, wp, lp);
}

// Ties the general work window procedure to Plan. The main window is given by address, since Opret
// fills it in later.
const WorkWndShape<Plan> kForm{&Plan::Ens, Opret, Egen, Foerst, nullptr, &sHovedVindue};

LRESULT CALLBACK PlanWndProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return WorkWndProc(kForm, w, m, wp, lp); }

void RegistrerKlasse()
{
    static bool gjort = false;
    if (gjort) return;
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = PlanWndProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kKlasse;
    // Set only on success, so a failed registration is tried again for the next window.
    gjort = RegisterClassA(&wc) != 0;
}

void LukVindue(int id)
{
    // DestroyWindow sends WM_DESTROY before it returns, so for the plan window the waiting, saving
    // and freeing in Nedlaeg are over by then.
    if (UiWnd w = FindWndById(id)) DestroyWindow(HWND(w));
}

}  // namespace

HWND CreatePlan(HWND parent, int id, int x, int y, int right, int bottom)
{
    RegistrerKlasse();
    Plan* p = NewPlan();
    p->hwndParent = parent;
    p->VinduesId = uint32_t(id);
    LogMemoryUse("CreatePlan() start");
    InitPlanView(p);
    // These point into the plan itself, so a Plan must not be copied or moved once they are set.
    p->Ens.StyrX = &p->StyrX;
    p->Ens.StyrY = &p->StyrY;
    p->Ens.StyrSide = &p->StyrZ;
    p->Ens.MetricsX = GridMetrics{2, 40, 1, 2, 1};
    p->Ens.MetricsY = GridMetrics{2, 11, 1, 2, 1};
    BuildChosenPlanGrupper(p);
    SelectRememberedPlanGruppe(p);
    ResetPlanRowTables(p);
    if (!Indlaes(p)) {
        // No window owns the plan yet, so it is freed here; once the window exists, Nedlaeg does
        // it.
        FreePlan(p);
        return nullptr;
    }
    CountExportChanges();
    {
        MutexLock lock(gPlanMutex);
        BuildPlanLeftColumns(p);
        BuildPlanRightColumns(p);
        ResetPlanLeftCursor(p);
        ResetPlanRightCursor(p);
        // Positions start at 1, so a cursor still at 0 is put on the first column or row; an empty
        // axis keeps 0.
        if (p->StyrX.count && !p->StyrX.current) p->StyrX.current = 1;
        if (p->StyrY.count && !p->StyrY.current) p->StyrY.current = 1;
    }
    // At least 400 wide is asked for: x = 100 and right = 350 give 250, which becomes 400. The
    // height below has a floor of 100.
    const int w = PlanPrefWidth(p, std::max(400, right - x), GetSystemMetrics(SM_CXVSCROLL) + 2 * GetSystemMetrics(SM_CXFRAME));
    const int h = PlanPrefHeight(p, std::max(100, bottom - y),
                                 kHovedHoejde + kTitleStripHeight + GetSystemMetrics(SM_CYCAPTION) +
                                     GetSystemMetrics(SM_CYHSCROLL) + 2 * GetSystemMetrics(SM_CYFRAME));
    HWND wnd = CreateWorkWnd(kKlasse, "", 0, x, y, w, h, parent, id, p);
    if (wnd) SetPlanTitle(p, wnd);
    return wnd;
}

PlanningServices PlanningWindowServices()
{
    PlanningServices s = PlanningServices::kStandard;   // the import's recount stays
    s.RemoveDuplicatesFfpertab = RemoveDuplicatesFfpertab;
    s.RemoveDuplicatesFftaltab = RemoveDuplicatesFftaltab;
    s.ClosePlanWindows = [] {
        // LukVindue passes over an id with no open window. The plan window comes last, and
        // destroying it saves the plan.
        for (int id : {IDM_PLAN_PERIODER, IDM_PLAN_GRUPPE, IDM_TILDEL_PLAN_GRUPPE, IDM_PLAN_VINDUE}) LukVindue(id);
    };
    return s;
}
