/*
 * Implements the panels that show an event's data and contents: the event panel with its two
 * parts, the build panel and the correction panel. A creation function fills a record and hands it
 * to the window, the window procedure finds it again for each message, and PanelDefault releases
 * the drawing context and the record as the window goes. Layout comes from portable functions; the
 * code here moves the children accordingly and paints labels and frames around them. The brick,
 * build and correction panels show an AVS owned by someone else, which must outlive them. The last
 * part offers the docked panels to the window system.
 */
#include "timetable/ui/infopanels.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "kit/commands.h"
#include "kit/liste.h"
#include "kit/palette.h"
#include "kit/ui/cellpaint_seam.h"
#include "kit/ui/dummywnd.h"
#include "kit/ui/fonts.h"
#include "kit/ui/liste.h"
#include "kit/ui/mainhandles.h"
#include "kit/ui/paint.h"
#include "kit/ui/workwnd.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "store/events.h"
#include "store/period.h"
#include "timetable/infopanels.h"

// Set when a docked panel has been created and cleared as it is destroyed. While it is set,
// InfoPanelRows reports that no further event panel can be made.
HWND gHwndBegInfo = nullptr;
HWND gHwndHuskBrik = nullptr;

namespace {

// --- Shared by the panels ---------------------------------------------------------------------

struct PanelState {
    // Filled in by Attach at WM_NCCREATE, so it is already valid when the procedures handle
    // WM_CREATE.
    HWND hwnd = nullptr;
    // Receives the activation, close and layout messages of the panel; it is tested for null
    // before being sent to.
    HWND host = nullptr;
    bool active = false;
    int id = 0;
};

// Casts without a check, so it is only for windows known to carry an R. RecOfClass is the way in
// for a handle from outside.
template <class R>
R* Rec(HWND wnd)
{
    return reinterpret_cast<R*>(GetWindowLongPtrA(wnd, GWLP_USERDATA));
}

// WM_NCCREATE keeps the record given as the creation parameter; WM_NCDESTROY frees it.
template <class R>
R* Attach(HWND wnd, UINT msg, LPARAM lp)
{
    if (msg == WM_NCCREATE) {
        auto* r = static_cast<R*>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams);
        if (r) r->state.hwnd = wnd;
        SetWindowLongPtrA(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(r));
    }
    return Rec<R>(wnd);
}

// From here the record belongs to the window. The window is made without WS_VISIBLE, so whoever
// asks for it must show it, and a right edge left of the left edge gives width 0 instead of a
// negative one.
template <class R>
HWND Create(R* r, const char* cls, HWND parent, int left, int top, int right, int bottom, HINSTANCE inst = nullptr)
{
    if (!inst) inst = HINSTANCE(GetWindowLongPtrA(parent, GWLP_HINSTANCE));
    HWND w = CreateWindowExA(0, cls, "", WS_CHILD | WS_CLIPSIBLINGS, left, top, std::max(right - left, 0),
                             std::max(bottom - top, 0), parent, nullptr, inst, r);
    if (!w) delete r;
    return w;
}

// The messages the panels answer alike: activation, the command id, the close key and the
// focus, which goes on to the main window. True when handled.
bool PanelMessage(PanelState& s, UINT msg, WPARAM wp, LPARAM, LRESULT* result)
{
    *result = 0;
    switch (msg) {
    case UM_ACTIVATE:
    case UM_ACTIVATE_QUIET:
        // A panel that is already active sends no second notice to its host. The quiet message
        // sets the same flag without telling the host at all.
        if (!s.active) {
            s.active = true;
            if (msg == UM_ACTIVATE && s.host) SendMessageA(s.host, UM_WND_ACTIVATED, wp, LPARAM(s.hwnd));
        }
        return true;
    case UM_DEACTIVATE:
        s.active = false;
        if (s.host) SendMessageA(s.host, UM_WND_DEACTIVATED, 0, LPARAM(s.hwnd));
        return true;
    case UM_REACTIVATE:
        s.active = true;
        return true;
    case UM_GET_WND_CMD:
        *result = s.id;
        return true;
    case WM_KEYDOWN:
        // GetKeyState is negative while the key is down, so this is Ctrl+F4. The panel does not
        // destroy itself but asks its host to close it.
        if (wp == VK_F4 && GetKeyState(VK_CONTROL) < 0 && s.host) SendMessageA(s.host, UM_CLOSE_WND, 0, LPARAM(s.hwnd));
        return true;
    case WM_SETFOCUS:
        if (gHwndMain && IsWindow(gHwndMain)) SetFocus(gHwndMain);
        return true;
    // Claims the background as erased, which avoids flicker; the paint functions clear the area
    // themselves.
    case WM_ERASEBKGND:
        *result = 1;
        return true;
    default:
        return false;
    }
}

// What is left to every panel: the drawing context goes with the window, the record after it;
// the shared messages; the rest to the default procedure.
template <class R>
LRESULT PanelDefault(HWND wnd, R* r, UINT msg, WPARAM wp, LPARAM lp)
{
    LRESULT res = 0;
    switch (msg) {
    case WM_DESTROY:
        // Done at WM_DESTROY, while the window still exists. Clearing the handle makes a later
        // draw call return at its test for a context.
        if (r->dc.hdc) ReleaseDC(wnd, r->dc.hdc);
        r->dc.hdc = nullptr;
        return 0;
    case WM_NCDESTROY:
        // WM_NCDESTROY is the last message a window gets. With the pointer set to 0, Attach gives
        // null for anything after it, and a procedure must not touch r once this call has
        // returned.
        delete r;
        SetWindowLongPtrA(wnd, GWLP_USERDATA, 0);
        return 0;
    default: return PanelMessage(r->state, msg, wp, lp, &res) ? res : DefWindowProcA(wnd, msg, wp, lp);
    }
}

COLORREF LabelColour() { return GetSysColor(COLOR_3DDKSHADOW); }

void Clear(HDC dc, int w, int h) { PaintRect(dc, 0, 0, w, h, CellBrush(0)); }

// A sunken one-pixel frame around a box.
void Sunken(HDC dc, const PanelBox& b)
{
    // A layout marks a part that is not shown with an empty box, which gets no frame.
    if (b.w <= 0 || b.h <= 0) return;
    // The frame lies outside the box, so the child in it does not cover it: x = 10 and w = 50 give
    // a frame from 9 to 61.
    RECT r{b.x - 1, b.y - 1, b.x + b.w + 1, b.y + b.h + 1};
    DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
}

// With prefix the text goes through DrawText, which turns "&" into an underlined letter; otherwise
// it is drawn as ordinary cell text.
void Label(DrawCtx* dc, int x, int y, const char* text, bool prefix = false)
{
    if (!prefix) {
        DrawCellText(y, dc, text, x, LabelColour());
        return;
    }
    SIZE s{0, 0};
    GetTextExtentPoint32A(dc->hdc, text, int(std::strlen(text)), &s);
    RECT r{x, y, x + s.cx + 2, y + s.cy};
    SetTextColor(dc->hdc, LabelColour());
    // SetTextColor goes past the draw context, so its text entry is put back to unset and not left
    // naming an earlier colour.
    dc->TextIdx = kDrawCtxUnset;
    const int mode = SetBkMode(dc->hdc, TRANSPARENT);
    DrawTextA(dc->hdc, text, -1, &r, DT_SINGLELINE);
    SetBkMode(dc->hdc, mode);
}

// A child that was not made is skipped, so layouts can run over all places without testing each
// one.
void Move(HWND w, const PanelBox& b)
{
    if (w) MoveWindow(w, b.x, b.y, std::max(b.w, 0), std::max(b.h, 0), TRUE);
}

void RepaintChildren(HWND wnd)
{
    // RDW_UPDATENOW paints before the call returns, so the new contents are on the screen when the
    // refresh message has been answered.
    RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// --- The event data panel ---------------------------------------------------------------------

struct BegInfo2Rec {
    PanelState state;
    DrawCtx dc{};
    int labelW = 0;
    std::vector<PanelBox> boxes;
    HWND box[kBiAntal] = {};
    BegInfo2Data data;
    BegInfo2Texts texts;
    // The tooltip is given a pointer to this text, so it is kept in the record and not in a local
    // variable.
    std::string ejerNavn;
};

// Paints one value straight into its child window, on request through UM_CHILD_PAINT. The box is
// cleared first, so an empty text or an index without a text leaves a blank box.
void TegnValue(BegInfo2Rec* r, int i)
{
    HWND ctl = r->box[i];
    if (!ctl) return;
    HDC dc = GetDC(ctl);
    RECT c;
    GetClientRect(ctl, &c);
    PaintRect(dc, 0, 0, c.right, c.bottom, CellBrush(0));
    const BegInfo2Texts& t = r->texts;
    const std::string* s = nullptr;
    COLORREF colour = PalColor(16);
    switch (i) {
    case kBiEjer: s = &t.ejer; break;
    case kBiAendret: s = &t.aendretAf; colour = PalColor(11); break;
    case kBiDato: s = &t.dato; break;
    case kBiLektion: s = &t.lektion; break;
    case kBiStart: s = &t.start; break;
    case kBiSlut: s = &t.slut; break;
    case kBiRing: s = &t.ring; break;
    case kBiStd: s = &t.std; break;
    // The colour changes only when the texts say so, unlike the changed-by value above, which has
    // its own colour throughout.
    case kBiOpd: s = &t.opd; if (t.opdFarvet) colour = PalColor(11); break;
    default: break;
    }
    if (s && !s->empty()) {
        HGDIOBJ f = SelectObject(dc, KitTextFont());
        // A new context with both entries unset, as this device context belongs to the child and
        // shares nothing with the panel's own.
        DrawCtx ctx{dc, kDrawCtxUnset, kDrawCtxUnset};
        DrawCellText(1, &ctx, s->c_str(), 2, colour);
        SelectObject(dc, f);
    }
    ReleaseDC(ctl, dc);
}

void TegnBegInfo2Frame(HWND wnd, BegInfo2Rec* r)
{
    HDC dc = r->dc.hdc;
    if (!dc) return;
    RECT c;
    GetClientRect(wnd, &c);
    Clear(dc, c.right, c.bottom);
    // Row 0 has no fixed label; it holds the status text drawn further down. The loop therefore
    // starts at 1.
    const char* labels[7] = {nullptr, "Ejer", "Dato", "Tid", "Ring", "Std", "Opd"};
    for (int i = 1; i < 7; ++i) Label(&r->dc, 3, kBegInfo2Raekke[i] + 3, labels[i]);
    // The second label of row 1 follows the owner box: a box at x = 40 with width 50 puts it at
    // 94.
    const PanelBox& ejer = r->boxes[kBiEjer];
    Label(&r->dc, ejer.x + ejer.w + 4, kBegInfo2Raekke[1] + 3, "Ændret");
    for (const PanelBox& b : r->boxes) Sunken(dc, b);
    if (!r->texts.status.empty()) Label(&r->dc, 3, 3, r->texts.status.c_str());
    if (!r->texts.id.empty()) {
        SIZE s{0, 0};
        GetTextExtentPoint32A(dc, r->texts.id.c_str(), int(r->texts.id.size()), &s);
        // Right-aligned, ending 5 pixels before the edge: with a client width of 200 and a text of
        // 40 it starts at 155 and ends at 195.
        DrawCellText(kBegInfo2Raekke[4] + 3, &r->dc, r->texts.id.c_str(), c.right - 5 - s.cx,
                     GetSysColor(COLOR_BTNSHADOW));
    }
}

// A null row means no event: the data are then filled with date 0 in place of the current date.
// The order matters, as the texts are made from the data and the tooltip from the texts.
void RefreshBegInfo2(HWND wnd, BegInfo2Rec* r, const SkeRec* rec)
{
    BegInfo2Fill(&r->data, rec, rec ? CurrentDate() : 0);
    r->texts = BegInfo2Tekster(r->data);
    r->ejerNavn = r->texts.ejerNavn;
    // Sent at each refresh because assigning the name may have moved its characters, which would
    // leave the tooltip with an old pointer. Without a name 0 is sent.
    SendMessageA(r->box[kBiEjer], UM_CHILD_TOOLTIP, 0, r->ejerNavn.empty() ? 0 : LPARAM(r->ejerNavn.c_str()));
    InvalidateRect(wnd, nullptr, FALSE);
    // The boxes are windows of their own, so invalidating the panel alone would not make them
    // repaint.
    for (HWND b : r->box) InvalidateRect(b, nullptr, FALSE);
}

// --- The brick panel ----------------------------------------------------------------------

struct BrikInfoRec {
    PanelState state;
    DrawCtx dc{};
    int slot = kBrikInfoSlot;
    // Borrowed from whoever creates the panel and not freed here. The subject cell is given the
    // address of a field in it, so it must stay in place while the panel lives.
    AVS* avs = nullptr;
    // 'I' is the brick inside an event panel and 'H' the one behind gHwndHuskBrik; the kind
    // decides which global is cleared on destruction.
    char kind = 'I', arr = 'F';
    int border = 0;
    HWND child[5] = {};
    std::vector<BrikInfoRow> rows;
};

void LayOutBrikInfo(HWND wnd, BrikInfoRec* r)
{
    RECT c;
    GetClientRect(wnd, &c);
    // Rows and children share one order, so the layout must give at least five rows, and row i
    // must belong to child i.
    r->rows = BrikInfoLayOut(c.right, r->border, BrikInfoLabelWidth(r->arr), BrikInfoValueWidth(r->slot));
    for (int i = 0; i < 5; ++i) Move(r->child[i], r->rows[size_t(i)].box);
}

void TegnBrikInfo(HWND wnd, BrikInfoRec* r)
{
    if (!r->dc.hdc) return;
    RECT c;
    GetClientRect(wnd, &c);
    Clear(r->dc.hdc, c.right, c.bottom);
    for (size_t i = 0; i < r->rows.size(); ++i) {
        Label(&r->dc, r->rows[i].labelX, r->rows[i].labelY, kBrikInfoLabels[i]);
        Sunken(r->dc.hdc, r->rows[i].box);
    }
    if (r->border) {
        RECT e{0, 0, c.right, c.bottom};
        // Border 1 is raised and any other value but 0 is sunken. It is drawn last, over the
        // cleared area.
        DrawEdge(r->dc.hdc, &e, r->border == 1 ? EDGE_RAISED : EDGE_SUNKEN, BF_RECT);
    }
}

// The children are made at 0,0 with a width of 10 only to exist; LayOutBrikInfo then gives them
// their places, and they are shown after that so they do not flash in the corner.
void CreateBrikChildren(HWND wnd, BrikInfoRec* r)
{
    AVS* a = r->avs;
    const int w = 10;
    const ListeRows akti = AVSListeRows(*a, 'K'), staff = AVSListeRows(*a, 'M'), rooms = AVSListeRows(*a, 'L'),
                    bem = AVSListeRows(*a, '-');
    r->child[0] = CreateListe(wnd, akti, BrikInfoLines('K'), 0, 0, w, 'K', r->slot);
    r->child[1] = CreateSolo(wnd, 'U', 0, 0, w, &a->skfaNr, nullptr, r->slot, nullptr);
    r->child[2] = CreateMedaListe(wnd, staff, BrikInfoLines('M'), 0, 0, w, r->slot);
    r->child[3] = CreateListe(wnd, rooms, BrikInfoLines('L'), 0, 0, w, 'L', r->slot);
    r->child[4] = CreateListe(wnd, bem, BrikInfoLines('B'), 0, 0, w, '-', r->slot);
    LayOutBrikInfo(wnd, r);
    for (HWND c : r->child)
        if (c) ShowWindow(c, SW_SHOWNA);
}

// --- The event panel ----------------------------------------------------------------------

struct BegInfoRec {
    PanelState state;
    DrawCtx dc{};
    HWND brik = nullptr, data = nullptr;
    // The panel's own copy of the event, filled by ShowEvent and read by the brick child through a
    // pointer. It is freed at WM_DESTROY.
    AVS avs;
    char arr = 'H';
    // Kept in the record because the data panel is sent its address.
    SkeRec first{};
};

void LayOutBegInfo(HWND wnd, BegInfoRec* r)
{
    RECT c;
    GetClientRect(wnd, &c);
    const BegInfoLayout l = BegInfoLayOut(r->arr, c.right, c.bottom);
    Move(r->data, l.data);
    Move(r->brik, l.brik);
}

void ShowEvent(BegInfoRec* r, WPARAM entry, LPARAM skema)
{
    // Three outcomes: a found event sends its row to the data panel, no event sends null so that
    // it empties, and an event without a row leaves the data panel as it is. The brick is
    // refreshed in all three, since it reads the panel's AVS.
    switch (BegInfoHentBegivenhed(reinterpret_cast<UiWnd>(skema), uint32_t(entry), &r->avs, &r->first)) {
    case BegInfoHentet::Fundet: SendMessageA(r->data, UM_INFO_REFRESH, 0, LPARAM(&r->first)); break;
    case BegInfoHentet::Ingen: SendMessageA(r->data, UM_INFO_REFRESH, 0, 0); break;
    case BegInfoHentet::UdenRaekke: break;
    }
    SendMessageA(r->brik, UM_INFO_REFRESH, 0, 0);
}

// --- The build panel ------------------------------------------------------------------------

struct BygInfoRec {
    InfoPanelPlace place;   // first: answered to UM_GET_PANEL_RECORD
    PanelState state;
    DrawCtx dc{};
    AVS* avs = nullptr;
    HWND child[kByAntal] = {};
    BygInfoLayout l;
    // Kept after painting so that BygInfoShownBalance can report what was last drawn.
    BygInfoSaldo saldo;
};

// The lines are joined with nothing between them: "ab" and "cd" become "abcd".
std::string BemTekst(const AVS& a)
{
    std::string s;
    for (const std::string& l : a.bemLinjer) s += l;
    return s;
}

void LayOutBygInfo(HWND wnd, BygInfoRec* r)
{
    RECT c;
    GetClientRect(wnd, &c);
    // The registration kind decides which parts there are, so this must run again when it changes,
    // not only when the size does.
    r->l = BygInfoLayOut(c.right, r->avs->regArt);
    for (int i = 0; i < kByAntal; ++i) {
        Move(r->child[i], r->l.box[i]);
        // A part without width is hidden; moving it alone would leave a visible window of no use
        // to the layout.
        if (r->child[i]) ShowWindow(r->child[i], r->l.box[i].w > 0 ? SW_SHOWNA : SW_HIDE);
    }
    // Keeps the record answered to UM_GET_PANEL_RECORD in step with where the remark now is.
    r->place.bem = r->l.box[kByBem];
}

// Draws from the layout made last, so LayOutBygInfo must have run since the last change. The
// balance is worked out at each painting, so it follows the date pane.
void TegnBygInfo(HWND wnd, BygInfoRec* r)
{
    HDC dc = r->dc.hdc;
    if (!dc) return;
    RECT c;
    GetClientRect(wnd, &c);
    Clear(dc, c.right, c.bottom);
    for (int i = 0; i < kByAntal; ++i) {
        if (r->l.box[i].w <= 0) continue;
        Label(&r->dc, r->l.labelX[i], r->l.box[i].y, kBygInfoLabels[i], i == kByBem);
        Sunken(dc, r->l.box[i]);
    }
    if (r->avs->regArt != 'P') return;
    const uint32_t dato = GetDatePaneDate();
    // A pane date of 0 means that none is chosen, and today's date is used.
    r->saldo = BygInfoSaldoFor(*r->avs, dato ? dato : CurrentDate(), gAktuelUgeKolonne);
    if (r->saldo.titel.empty()) return;
    // The balance: labels with right-aligned numbers, a second column beside them.
    const int x0 = r->l.saldoX;
    const bool ferie = r->saldo.titel == "Ferie";
    SIZE s{0, 0};
    // The column is measured on a sample with five digits, using the title as label except for
    // "Ferie", where "Planlagt" is measured instead.
    const std::string maal = ferie ? std::string("Planlagt:00000") : r->saldo.titel + ":00000";
    GetTextExtentPoint32A(dc, maal.c_str(), int(maal.size()), &s);
    // With x0 = 10 and a sample 80 wide, colW is 88: the first numbers end at 94, the dividing
    // line stands at 100, the second title starts at 106 and the second numbers end at 186.
    const int colW = s.cx + 8;
    Label(&r->dc, x0, 11, r->saldo.titel.c_str());
    Label(&r->dc, x0 + colW + 8, 11, r->saldo.sideTitel.c_str());
    DrawColorLine(PalColor(16), dc, x0 + colW + 2, 11, x0 + colW + 2, 11 + 7 * kInfoLinje);
    int y = 11 + kInfoLinje + 2;
    char buf[16];
    // Draws v so that it ends at x. It takes y by reference and thus follows the loop below down
    // the rows.
    auto number = [&](int x, int v) {
        std::snprintf(buf, sizeof buf, "%d", v);
        SIZE n{0, 0};
        GetTextExtentPoint32A(dc, buf, int(std::strlen(buf)), &n);
        DrawCellText(y, &r->dc, buf, x - n.cx, PalColor(16));
    };
    for (const SaldoLinje& l : r->saldo.linjer) {
        // An empty label stands for a rule above a sum; it takes 6 pixels and not a whole text
        // line.
        if (l.label.empty()) {
            DrawColorLine(PalColor(16), dc, x0, y + 4, x0 + colW, y + 4);
            y += 6;
            continue;
        }
        Label(&r->dc, x0, y, l.label.c_str());
        number(x0 + colW - 4, l.vaerdi);
        // Lines without a side value leave the second column blank instead of showing 0.
        if (l.side) number(x0 + 2 * colW, l.sideVaerdi);
        y += kInfoLinje;
    }
}

// The remark is a single cell with the joined text, not a list as in the other panels. The
// children need no showing here, since the layout shows those that have a width.
void CreateBygChildren(HWND wnd, BygInfoRec* r)
{
    AVS* a = r->avs;
    const ListeRows akti = AVSListeRows(*a, 'K'), staff = AVSListeRows(*a, 'M'), rooms = AVSListeRows(*a, 'L');
    r->child[kByAkti] = CreateListe(wnd, akti, kBygInfoLinjer[kByAkti], 0, 0, 10, 'K', kBygInfoSlot);
    r->child[kByFag] = CreateSolo(wnd, 'U', 0, 0, 10, &a->skfaNr, nullptr, kBygInfoSlot, nullptr);
    r->child[kByMed] = CreateMedaListe(wnd, staff, kBygInfoLinjer[kByMed], 0, 0, 10, kBygInfoSlot);
    r->child[kByLok] = CreateListe(wnd, rooms, kBygInfoLinjer[kByLok], 0, 0, 10, 'L', kBygInfoSlot);
    r->child[kByRing] = CreateSolo(wnd, 'R', 0, 0, 10, &a->risyNr, nullptr, kBygInfoSlot, nullptr);
    r->child[kByBem] = CreateSolo(wnd, 0, 0, 0, 10, nullptr, BemTekst(*a).c_str(), kBygInfoSlot, kBygInfoBemTip);
    LayOutBygInfo(wnd, r);
}

void RefreshBygInfo(HWND wnd, BygInfoRec* r)
{
    // The remark cell holds its own joined copy of the text, so a change in the AVS does not reach
    // it by itself. The text is renewed before the repaint below.
    if (SOLOWS* s = r->child[kByBem] ? reinterpret_cast<SOLOWS*>(GetWindowLongPtrA(r->child[kByBem], GWLP_USERDATA))
                                      : nullptr)
        s->text = BemTekst(*r->avs);
    LayOutBygInfo(wnd, r);
    RepaintChildren(wnd);
}

// --- The correction panels --------------------------------------------------------------------

struct RetInfoRec {
    InfoPanelPlace place;   // first: answered to UM_GET_PANEL_RECORD
    PanelState state;
    DrawCtx dc{};
    AVS* avs = nullptr;
    // The event as it was when the panel was made. Labels are marked by comparing the live AVS
    // with it, so it must not be updated along the way.
    AVS copy;
    std::string letters, caption;
    HWND child[5] = {};
    // The line counts the present layout was made with; TegnRetInfo compares them with fresh
    // counts to find out whether the panel must be laid out again.
    int lines[5] = {};
    char objektArt = 0;
    RetInfoLayout l;
    std::vector<std::string> shownLabels;
};

void CountRetLines(const RetInfoRec* r, int n[5])
{
    // The order must match child, lines and the layout's boxes, which all use the same index.
    const char kinds[5] = {'K', 'S', 'M', 'L', '-'};
    for (int i = 0; i < 5; ++i) n[i] = RetInfoLineCount(r->avs, kinds[i], r->letters);
}

void LayOutRetInfo(HWND wnd, RetInfoRec* r)
{
    RECT c;
    GetClientRect(wnd, &c);
    // Uses the stored line counts, so these must be renewed before the call.
    r->l = RetInfoLayOut(r->letters, r->lines, c.right);
    for (int i = 0; i < 5; ++i) Move(r->child[i], r->l.box[i]);
    r->place.bem = r->l.box[4];
}

// Painting also notices when the event has gained or lost lines. If so, children, host and layout
// are brought up to date first, and only then is anything drawn.
void TegnRetInfo(HWND wnd, RetInfoRec* r)
{
    HDC dc = r->dc.hdc;
    if (!dc) return;
    int n[5];
    CountRetLines(r, n);
    // Place 1, the subject, is a single cell, and its count is not compared. Staff going from 2
    // lines to 3 makes n[2] differ and starts a new layout.
    const bool changed = n[0] != r->lines[0] || n[2] != r->lines[2] || n[3] != r->lines[3] || n[4] != r->lines[4];
    if (changed) {
        // Stored before the host is told: its new layout may resize the panel, and the WM_SIZE
        // handler must then lay out with the new counts.
        std::copy(n, n + 5, r->lines);
        for (int i = 0; i < 5; ++i)
            if (r->child[i]) SendMessageA(r->child[i], UM_LISTE_ROWS, 0, r->lines[i]);
        if (r->state.host) SendMessageA(r->state.host, UM_RELAYOUT, 0, LPARAM(wnd));
        LayOutRetInfo(wnd, r);
    }
    // Read only now, because the host may have changed the panel's size just above.
    RECT c;
    GetClientRect(wnd, &c);
    Clear(dc, c.right, c.bottom);
    RECT e{0, 0, c.right, c.bottom};
    DrawEdge(dc, &e, EDGE_RAISED, BF_RECT);
    Label(&r->dc, 6, 3, r->caption.c_str());
    const bool rettet = r->caption.find("RETTET") != std::string::npos;
    bool first = true;
    r->shownLabels.clear();
    for (int i = 0; i < 5; ++i) {
        const PanelBox& b = r->l.box[i];
        // Parts that the letters leave out have no height and get no label, frame or dividing
        // line.
        if (b.h <= 0) continue;
        // The line stands 4 pixels above each shown part except the first, which follows the
        // caption.
        if (!first) DrawColorLine(GetSysColor(COLOR_BTNSHADOW), dc, 2, b.y - 4, c.right - 3, b.y - 4);
        first = false;
        std::string label = RetInfoLabel(i, r->l.lang, RetInfoChanged(i, *r->avs, r->copy));
        const bool mnemonic = i == 4 && rettet;
        // Stored before the "&" is added, so readers of the labels get the plain text.
        r->shownLabels.push_back(label);
        if (mnemonic) label = "&" + label;
        Label(&r->dc, 6, b.y, label.c_str(), mnemonic);
        Sunken(dc, b);
    }
}

// Only the parts with lines get a child; the others stay null, which the layout and row messages
// allow for. The counts are taken first because both the choice and the list heights rest on them.
void CreateRetChildren(HWND wnd, RetInfoRec* r)
{
    AVS* a = r->avs;
    CountRetLines(r, r->lines);
    const ListeRows akti = AVSListeRows(*a, 'K'), staff = AVSListeRows(*a, 'M'), rooms = AVSListeRows(*a, 'L'),
                    bem = AVSListeRows(*a, '-');
    if (r->lines[0]) r->child[0] = CreateListe(wnd, akti, r->lines[0], 0, 0, 10, 'K', kBrikInfoSlot);
    if (r->lines[1]) r->child[1] = CreateSolo(wnd, 'U', 0, 0, 10, &a->skfaNr, nullptr, kBrikInfoSlot, nullptr);
    if (r->lines[2]) r->child[2] = CreateMedaListe(wnd, staff, r->lines[2], 0, 0, 10, kBrikInfoSlot);
    if (r->lines[3]) r->child[3] = CreateListe(wnd, rooms, r->lines[3], 0, 0, 10, 'L', kBrikInfoSlot);
    if (r->lines[4]) r->child[4] = CreateListe(wnd, bem, r->lines[4], 0, 0, 10, '-', kBrikInfoSlot);
    LayOutRetInfo(wnd, r);
    for (HWND c : r->child)
        if (c) ShowWindow(c, SW_SHOWNA);
}

int ClientW(HWND w)
{
    RECT c;
    GetClientRect(w, &c);
    return c.right;
}

int ClientH(HWND w)
{
    RECT c;
    GetClientRect(w, &c);
    return c.bottom;
}

}  // namespace

// --- Window procedures ------------------------------------------------------------------------

LRESULT CALLBACK BegInfo2WndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // Null before WM_NCCREATE and after WM_NCDESTROY; such messages go to the default procedure.
    BegInfo2Rec* r = Attach<BegInfo2Rec>(wnd, msg, lp);
    if (!r) return DefWindowProcA(wnd, msg, wp, lp);
    switch (msg) {
    case WM_CREATE: {
        // The context is kept for the life of the window and used for all drawing of the frame;
        // PanelDefault gives it back at WM_DESTROY.
        InitWindowDC(wnd, &r->dc, KitStandardFont());
        r->labelW = BegInfo2LabelWidth();
        r->boxes = BegInfo2Boxes(r->labelW);
        for (int i = 0; i < kBiAntal; ++i) {
            const PanelBox& b = r->boxes[size_t(i)];
            // The boxes paint nothing themselves: each reports a click, a double click and a need
            // to paint with the three messages given here.
            r->box[i] = CreateDummyButton(UM_CHILD_CLICK, nullptr, wnd, b.x, b.y, b.w, b.h, UM_CHILD_DBLCLK,
                                          UM_CHILD_PAINT);
            if (r->box[i]) ShowWindow(r->box[i], SW_SHOWNA);
        }
        return 0;
    }
    case UM_INFO_REFRESH: RefreshBegInfo2(wnd, r, reinterpret_cast<const SkeRec*>(lp)); return 0;
    case UM_CHILD_PAINT:
        // A null lp draws all boxes; otherwise only the one whose handle was sent.
        for (int i = 0; i < kBiAntal; ++i)
            if (!lp || r->box[i] == HWND(lp)) TegnValue(r, i);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint is here to mark the area as painted; without it Windows would go on sending
        // WM_PAINT. The drawing itself uses the context in the record.
        BeginPaint(wnd, &ps);
        TegnBegInfo2Frame(wnd, r);
        EndPaint(wnd, &ps);
        return 0;
    }
    case UM_REPAINT_STATE:
    case WM_SIZE:
        TegnBegInfo2Frame(wnd, r);
        return 0;
    // Answered here with 0, ahead of the shared code, because this panel is a part of another and
    // has no command of its own.
    case UM_GET_WND_CMD: return 0;
    case WM_DESTROY:
        return PanelDefault(wnd, r, msg, wp, lp);
    default: return PanelDefault(wnd, r, msg, wp, lp);
    }
}

LRESULT CALLBACK BrikInfoWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    BrikInfoRec* r = Attach<BrikInfoRec>(wnd, msg, lp);
    if (!r) return DefWindowProcA(wnd, msg, wp, lp);
    switch (msg) {
    case WM_CREATE:
        InitWindowDC(wnd, &r->dc, KitStandardFont());
        CreateBrikChildren(wnd, r);
        return 0;
    case WM_SIZE: LayOutBrikInfo(wnd, r); return 0;
    case UM_INFO_REFRESH:
    case UM_REFRESH:
    case UM_REFRESH_ON:
        // The children look at the same AVS as before, so new contents need a repaint and no new
        // windows.
        RepaintChildren(wnd);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(wnd, &ps);
        TegnBrikInfo(wnd, r);
        EndPaint(wnd, &ps);
        return 0;
    }
    case UM_REPAINT_STATE: TegnBrikInfo(wnd, r); return 0;
    case UM_PREF_WIDTH: return BrikInfoWidth(r->arr, int(wp), r->slot);
    case UM_PREF_HEIGHT: return BrikInfoHeight(int(wp));
    case WM_DESTROY:
        // Compared with this window first, so destroying one brick does not clear the global of
        // another.
        if (r->kind == 'H' && gHwndHuskBrik == wnd) gHwndHuskBrik = nullptr;
        if (r->kind == 'I' && gHwndBegInfo == GetParent(wnd)) gHwndBegInfo = nullptr;
        return PanelDefault(wnd, r, msg, wp, lp);
    default: return PanelDefault(wnd, r, msg, wp, lp);
    }
}

LRESULT CALLBACK BegInfoWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    BegInfoRec* r = Attach<BegInfoRec>(wnd, msg, lp);
    if (!r) return DefWindowProcA(wnd, msg, wp, lp);
    switch (msg) {
    case WM_CREATE: {
        InitWindowDC(wnd, &r->dc, KitStandardFont());
        // The brick gets the address of the AVS in this record. The record lasts until
        // WM_NCDESTROY, which comes after the children are gone, so the address holds for as long
        // as the brick does.
        r->data = CreateBegInfo2(wnd, 0, 0, 10, 10);
        r->brik = CreateBrikInfo('I', wnd, 0, 0, 10, 10, &r->avs, r->arr, 0);
        LayOutBegInfo(wnd, r);
        for (HWND c : {r->data, r->brik})
            if (c) ShowWindow(c, SW_SHOWNA);
        // The host decides whether the new panel may become active. The flag is set here directly,
        // followed by the same notice that UM_ACTIVATE would send.
        if (r->state.host && SendMessageA(r->state.host, UM_CAN_ACTIVATE, 0, LPARAM(wnd))) {
            r->state.active = true;
            SendMessageA(r->state.host, UM_WND_ACTIVATED, 0, LPARAM(wnd));
        }
        return 0;
    }
    case WM_SIZE: LayOutBegInfo(wnd, r); return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(wnd, &ps);
        LayOutBegInfo(wnd, r);
        RECT c;
        GetClientRect(wnd, &c);
        // The background is not erased by the system: what lay below must not show between
        // the two panels.
        Clear(r->dc.hdc, c.right, c.bottom);
        DrawEdge(r->dc.hdc, &c, EDGE_RAISED, BF_RECT);
        EndPaint(wnd, &ps);
        return 0;
    }
    case UM_EVENT_PANEL_SHOW: ShowEvent(r, wp, lp); return 0;
    case UM_REFRESH_ON:
    case UM_REPAINT_STATE:
        RepaintChildren(wnd);
        return 0;
    // wp is the room offered: a panel that wants 300 and is offered 250 answers 250.
    case UM_PREF_WIDTH: return std::min(BegInfoWidth(r->arr), int(wp));
    case UM_PREF_HEIGHT: return std::min(BegInfoHeight(r->arr), int(wp));
    case WM_DESTROY:
        if (gHwndBegInfo == wnd) gHwndBegInfo = nullptr;
        FreeAVS(&r->avs);
        return PanelDefault(wnd, r, msg, wp, lp);
    default: return PanelDefault(wnd, r, msg, wp, lp);
    }
}

LRESULT CALLBACK BygInfoWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    BygInfoRec* r = Attach<BygInfoRec>(wnd, msg, lp);
    if (!r) return DefWindowProcA(wnd, msg, wp, lp);
    switch (msg) {
    case WM_CREATE:
        InitWindowDC(wnd, &r->dc, KitStandardFont());
        CreateBygChildren(wnd, r);
        return 0;
    case WM_SIZE: LayOutBygInfo(wnd, r); return 0;
    case UM_REFRESH:
    case UM_INFO_REFRESH:
        RefreshBygInfo(wnd, r);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(wnd, &ps);
        TegnBygInfo(wnd, r);
        EndPaint(wnd, &ps);
        return 0;
    }
    case UM_REPAINT_STATE: TegnBygInfo(wnd, r); return 0;
    // The address points into the record, so the host may use it only while the window exists.
    case UM_GET_PANEL_RECORD: return LRESULT(&r->place);
    case WM_DESTROY:
        return PanelDefault(wnd, r, msg, wp, lp);
    default: return PanelDefault(wnd, r, msg, wp, lp);
    }
}

LRESULT CALLBACK RetInfoWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    RetInfoRec* r = Attach<RetInfoRec>(wnd, msg, lp);
    if (!r) return DefWindowProcA(wnd, msg, wp, lp);
    switch (msg) {
    case WM_CREATE:
        InitWindowDC(wnd, &r->dc, KitStandardFont());
        CreateRetChildren(wnd, r);
        return 0;
    case WM_SIZE: LayOutRetInfo(wnd, r); return 0;
    case UM_REFRESH:
    case UM_REPAINT_STATE:
        // The panel is drawn before its children because drawing may find new line counts and move
        // them.
        TegnRetInfo(wnd, r);
        RepaintChildren(wnd);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(wnd, &ps);
        TegnRetInfo(wnd, r);
        EndPaint(wnd, &ps);
        return 0;
    }
    case UM_GET_PANEL_RECORD: return LRESULT(&r->place);
    case WM_DESTROY:
        // Only the snapshot is freed; the live AVS belongs to the caller.
        FreeAVS(&r->copy);
        return PanelDefault(wnd, r, msg, wp, lp);
    default: return PanelDefault(wnd, r, msg, wp, lp);
    }
}

// --- Creation ---------------------------------------------------------------------------------

HWND CreateBegInfo(HWND parent, int left, int top, int right, int bottom, char arrangement, int id)
{
    // The fields must be filled before Create, since WM_CREATE runs inside it and already uses the
    // host and the arrangement.
    auto* r = new BegInfoRec;
    r->state.host = parent;
    r->state.id = id;
    r->arr = arrangement;
    return Create(r, "BegInfoWndClass", parent, left, top, right, bottom);
}

HWND CreateBegInfo2(HWND host, int left, int top, int right, int bottom)
{
    auto* r = new BegInfo2Rec;
    r->state.host = host;
    return Create(r, "BegInfo2WndClass", host, left, top, right, bottom);
}

HWND CreateBrikInfo(char kind, HWND host, int left, int top, int right, int bottom, AVS* avs, char arrangement, int id)
{
    auto* r = new BrikInfoRec;
    r->state.host = host;
    r->state.id = id;
    r->kind = kind;
    // The slot is chosen from the kind before the window is made, as the children are created with
    // it and the value width is taken from it.
    r->slot = kind == 'H' ? kHuskInfoSlot : kBrikInfoSlot;
    r->avs = avs;
    r->arr = arrangement;
    return Create(r, "BrikInfoWndClass", host, left, top, right, bottom);
}

HWND CreateBygInfo(HWND host, HINSTANCE inst, int left, int top, int right, int bottom, AVS* avs)
{
    auto* r = new BygInfoRec;
    r->state.host = host;
    r->avs = avs;
    return Create(r, "BygInfoWndClass", host, left, top, right, bottom, inst);
}

HWND CreateRetInfo(const char* letters, AVS* avs, HINSTANCE inst, HWND host, int left, int top, int right, int bottom,
                   char objektArt, const char* caption)
{
    auto* r = new RetInfoRec;
    r->state.host = host;
    r->avs = avs;
    // Taken before the window exists, so the first painting already has something to compare with.
    CopyAVS(&r->copy, avs);
    // A null string is allowed and means no letters, and likewise no caption.
    r->letters = letters ? letters : "";
    r->caption = caption ? caption : "";
    r->objektArt = objektArt;
    return Create(r, "RetInfoWndClass", host, left, top, right, bottom, inst);
}

void* HuskBrikPanelWnd() { return gHwndHuskBrik; }

namespace {

template <class R>
R* RecOfClass(HWND wnd, const char* cls)
{
    char name[32] = {};
    // The class name is checked before the cast, because another window's user data would be read
    // as the wrong record. Null and foreign handles give null.
    if (!wnd || !GetClassNameA(wnd, name, sizeof name) || std::strcmp(name, cls) != 0) return nullptr;
    return Rec<R>(wnd);
}

}  // namespace

const BegInfo2Data* BegInfo2Shown(HWND wnd)
{
    const BegInfo2Rec* r = RecOfClass<BegInfo2Rec>(wnd, "BegInfo2WndClass");
    return r ? &r->data : nullptr;
}

// The labels are gathered during painting, so the list is empty until the panel has been drawn.
// The pointer is valid only as long as the window.
const std::vector<std::string>* RetInfoShownLabels(HWND wnd)
{
    const RetInfoRec* r = RecOfClass<RetInfoRec>(wnd, "RetInfoWndClass");
    return r ? &r->shownLabels : nullptr;
}

// Gives the balance of the last painting that worked one out; a painting for another registration
// kind than 'P' leaves the old one standing.
const BygInfoSaldo* BygInfoShownBalance(HWND wnd)
{
    const BygInfoRec* r = RecOfClass<BygInfoRec>(wnd, "BygInfoWndClass");
    return r ? &r->saldo : nullptr;
}

WindowRows InfoPanelRows()
{
    // Makes the content for one arrangement. The letter is captured by value, since the functions
    // are called long after this one has returned.
    auto begInfo = [](char arr) {
        return SpecialContent{[arr](UiWnd element, int id) -> UiWnd {
                                  HWND e = static_cast<HWND>(element);
                                  HWND w = CreateBegInfo(e, 0, 0, ClientW(e), ClientH(e), arr, id);
                                  if (w) {
                                      ShowWindow(w, SW_SHOWNA);
                                      // Set only when the window was made, so a failed attempt
                                      // does not block the next one.
                                      gHwndBegInfo = w;
                                  }
                                  return w;
                              },
                              [arr] { return BegInfoHeight(arr); }, [arr] { return BegInfoWidth(arr); },
                              [] { return gHwndBegInfo == nullptr; }};
    };
    // Both docked places use this content and the same global, so only one such panel can be open
    // at a time. It shows HuskBrikAVS directly and therefore needs no copy.
    auto husk = SpecialContent{[](UiWnd element, int id) -> UiWnd {
                                   HWND e = static_cast<HWND>(element);
                                   HWND w = CreateBrikInfo('H', e, 0, 0, ClientW(e), ClientH(e), &HuskBrikAVS, 'F', id);
                                   if (w) {
                                       ShowWindow(w, SW_SHOWNA);
                                       gHwndHuskBrik = w;
                                   }
                                   return w;
                               },
                               [] { return BrikInfoHeight(kInfoPanelMaks); },
                               [] { return BrikInfoWidth('F', kInfoPanelMaks, kHuskInfoSlot); },
                               [] { return gHwndHuskBrik == nullptr; }};
    // The two event rows differ in arrangement, 'H' and 'F', but share gHwndBegInfo: while one is
    // open the other reports that it cannot be made.
    return WindowRows({DockedWindow(IDM_BEGIVENHED_KANT, begInfo('H')).ShowingCurrentEvent(),
                       DockedWindow(IDM_BEGIVENHED_BUND, begInfo('F')).ShowingCurrentEvent(),
                       DockedWindow(IDM_HUSK_KANT, husk), DockedWindow(IDM_HUSK_BUND, husk)});
}
