/*
 * Draws and runs the main window's status bar: a text pane and a row of small panes, each a child
 * window. CreateMainStatusBar makes them and LayoutStatusBar places them. The panes here paint
 * through a device context held from WM_CREATE to WM_DESTROY, and the small ones share
 * StatusPaneWndProc, which branches on the kind in their record. The mouse over a pane and the
 * selection in a menu both write to the text pane, whose resting text is gTitelTekst. Counts,
 * flags and window handles are globals, so a change of state shows only when the pane is
 * repainted.
 */
#include "shell/ui/statusbar.h"

#include <shellapi.h>

#include <cstring>
#include <string>
#include <vector>

#include "exchange/ui/serverwnd.h"
#include "kit/keys.h"
#include "kit/palette.h"
#include "kit/ui/cellpaint_seam.h"
#include "kit/ui/ctlrec.h"
#include "kit/ui/fonts.h"
#include "kit/ui/glyphs.h"
#include "kit/ui/keys_win32.h"
#include "kit/ui/paint.h"
#include "kit/ui/tooltip.h"
#include "kit/wndlist.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "shell/statusbar.h"
#include "shell/ui/logview.h"
#include "shell/ui/mainwnd.h"
#include "shell/ui/menus.h"
#include "shell/webpage.h"
#include "store/calendar.h"
#include "store/changes.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/services_exchange.h"
#include "students/studentservices.h"
#include "students/ui/mvkontaktwnd.h"

// Null until the window is made. StatusPaneWndProc clears the handle of its own pane in
// WM_DESTROY, so a null test comes before each use.
HWND gHwndInsnr = nullptr, gHwndLaas = nullptr, gHwndDato = nullptr, gHwndForbindelse = nullptr,
     gHwndInsStatus = nullptr, gHwndGenFejlLog = nullptr, gHwndNews = nullptr, gHwndMvStatus = nullptr,
     gHwndMvKontakt = nullptr;

namespace {

// Without the terminator; buffers are one byte larger.
constexpr int kTekstMax = 519;
constexpr UINT_PTR kNyhedTimer = 10;
// In milliseconds: the news picture changes every two seconds.
constexpr UINT kNyhedInterval = 2000;
constexpr int kFastFontId = 104;   // a text pane of this id shows its tooltip in the fixed-pitch font

// ---- the text pane --------------------------------------------------------------------------

struct TextPaneRec {
    HWND wnd = nullptr;
    // Kept for the window's life, so the font selected in WM_CREATE stays selected.
    HDC dc = nullptr;
    HGDIOBJ oldFont = nullptr;
    HFONT font = nullptr;
    char text[kTekstMax + 1] = {};
    // Only the pointer is kept, so the sender of UM_TIP_SETTEXT must keep the string alive while
    // the pane may show it.
    const char* tip = nullptr;
    int colour = 16;       // palette index of the text (16: the button text colour)
    int background = 0;    // palette index of the inside
};

HFONT Or(HFONT f) { return f ? f : HFONT(GetStockObject(DEFAULT_GUI_FONT)); }

// The frame every pane but the icon pane draws: the background, a sunken edge, the inside.
void PaneFrame(HDC dc, int w, int h)
{
    FillRectBrush(dc, 0, 0, w - 1, h - 1, CellBrush(0));
    DrawEdge3D(2, dc, 1, 2, w - 1, h - 1);
    FillRectBrush(dc, 4, 3, w - 4, h - 2, CellBrush(0));
}

void ClientSize(HWND wnd, int* w, int* h)
{
    RECT r;
    GetClientRect(wnd, &r);
    *w = r.right;
    *h = r.bottom;
}

// The opaque mode makes a text wipe the cells behind it. Code that lays a second text over the
// first switches to TRANSPARENT after this call.
void DefaultColours(HDC dc)
{
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    SetBkColor(dc, PalColor(0));
    SetBkMode(dc, OPAQUE);
}

void TextPanePaint(TextPaneRec* t)
{
    int w, h;
    ClientSize(t->wnd, &w, &h);
    // A pane has size 0 until it is first laid out.
    if (w <= 0 || h <= 0) return;
    PaneFrame(t->dc, w, h);
    if (t->background != 0) FillRectBrush(t->dc, 4, 3, w - 4, h - 2, CellBrush(uint8_t(t->background)));
    // Must precede the colour test below, since it sets the colour that 16 leaves standing.
    DefaultColours(t->dc);
    if (t->colour != 16) SetTextColor(t->dc, PalColor(t->colour));
    SetBkMode(t->dc, TRANSPARENT);
    RECT r{4, 5, w - 4, h - 2};
    DrawTextA(t->dc, t->text, -1, &r, DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// Null becomes the empty text and a long text is cut: of 600 bytes strnlen counts 519, and the
// terminator lands in text[519], the last byte.
void SetPaneText(TextPaneRec* t, const char* text)
{
    const size_t n = text ? strnlen(text, kTekstMax) : 0;
    std::memcpy(t->text, text ? text : "", n);
    t->text[n] = '\0';
}

void OpenDataFolder(HWND wnd) { ShellExecuteA(wnd, "explore", gDataSti.c_str(), nullptr, nullptr, SW_SHOWNORMAL); }

void OpenNewsPage() { OpenWebPage(gNyhedsAdresse); }

// ---- the small panes ------------------------------------------------------------------------

struct PaneRec {
    StatusPane kind = kPaneTekst;
    HWND wnd = nullptr;
    HDC dc = nullptr;
    HGDIOBJ oldFont = nullptr;
    uint32_t dato = 0;                   // the date pane's date
    int frameWidth = 0, frameHeight = 0;  // the picture panes' frames
    std::vector<uint8_t> bitmap;          // their copy of the picture
    int frame = 0;
};

// The window class of each pane (registered with the program's classes).
struct PaneClass {
    const char* name;
    StatusPane kind;
};

const PaneClass kPaneClasses[] = {
    {"InsnrWndClass", kPaneInsnr},
    {"LaasWndClass", kPaneLaas},
    {"DatoWndClass", kPaneDato},
    {"ForbindelseWndClass", kPaneForbindelse},
    {"InsStatusWndClass", kPaneInsStatus},
    {"GenFejlLogStatusWndClass", kPaneGenFejlLog},
    {"NewsStatusWndClass", kPaneNyheder},
    {"MVStatusWndClass", kPaneMvStatus},
};

// Kinds outside the table, such as kPaneTekst and kPaneMvKontakt, give null.
const char* ClassOf(StatusPane kind)
{
    for (const PaneClass& c : kPaneClasses)
        if (c.kind == kind) return c.name;
    return nullptr;
}

// The connection and exchange panes draw their signs as characters of gFontTegn. PaneCreate
// selects the font once, so the paint code does not set it.
HFONT PaneFont(StatusPane kind)
{
    if (kind == kPaneForbindelse || kind == kPaneInsStatus) return Or(gFontTegn);
    return Or(gFontStandard);
}

// The shortcut list of the news pane: one entry, E "Fjern nyt vinduet".
KeyRec gNyhedTaster[] = {
    {0, 0, 0, int(kWmKeyDown), 'E', 0, "Fjern nyt vinduet", "E"},
    {0, 0, 0, 0, 0, 0, nullptr, ""},
};
ShortCutTab gNyhedGenveje{0, gNyhedTaster};

void TextAt(HDC dc, int x, int y, const std::string& text) { TextOutA(dc, x, y, text.c_str(), int(text.size())); }

void ShowPicture(PaneRec* p, int x, int y, int colourEntry)
{
    if (p->bitmap.empty()) return;
    // Gives one colour entry of the picture the panes' background colour. This is done on the
    // record's own copy, since resource memory is read-only.
    SetDibColor(PalColor(0), colourEntry, p->bitmap.data());
    // The frames lie side by side, so frame 1 of a picture with frames 26 wide starts at x = 26.
    TegnDibPart(p->dc, p->bitmap.data(), x, y, p->frame * p->frameWidth, 0, p->frameWidth, p->frameHeight);
}

// Draws the date in the inside of the frame and makes its holiday year current.
void ShowDate(PaneRec* p, uint32_t dato)
{
    p->dato = dato;
    const std::string t = DatoPaneTekst(dato);
    SetWindowTextA(p->wnd, t.c_str());
    int w, h;
    ClientSize(p->wnd, &w, &h);
    DefaultColours(p->dc);
    RECT r{4, 6, w - 4, h - 2};
    DrawTextA(p->dc, t.c_str(), int(t.size()), &r, DT_SINGLELINE | DT_NOPREFIX);
    // PanePaint comes through here as well, so a mere repaint of the date pane also sets the
    // holiday year from the pane's date.
    gAktuelFerieAar = HolidayYearIndex(dato);
}

void TegnConnection(PaneRec* p)
{
    HDC dc = p->dc;
    DefaultColours(dc);
    TextAt(dc, 4, 6, "\x33\x34");
    // Without a server window, or when it answers 0, a second pair of signs is laid over the first
    // in colour 14. SendMessageA waits for the answer, so the painting does too.
    if (!gHwndServer || SendMessageA(gHwndServer, UM_SERVER_LOGGED_ON, 0, 0) == 0) {
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, PalColor(14));
        TextAt(dc, 4, 6, "\x35\x36");
    }
}

void TegnExchangeState(PaneRec* p)
{
    HDC dc = p->dc;
    DefaultColours(dc);
    TextAt(dc, 4, 6, "\xB0\xB1");
    // The colour is worked out from the change counts and the export file at each painting.
    // kInsStatusUsynlig is tested for before PalColor is asked, and gives the system's button face
    // colour instead.
    const int c = InsStatusFarve(gAendringTal, EksportFilFindes());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, c == kInsStatusUsynlig ? GetSysColor(COLOR_BTNFACE) : COLORREF(PalColor(c)));
    TextAt(dc, 4, 6, "\xB2\xBB");
}

void PanePaint(PaneRec* p)
{
    int w, h;
    ClientSize(p->wnd, &w, &h);
    if (w <= 0 || h <= 0) return;
    HDC dc = p->dc;
    if (p->kind == kPaneGenFejlLog) {
        FillRectBrush(dc, 0, 0, w - 1, h - 1, CellBrush(0));
        // Loaded without LR_SHARED, so the icon belongs to this call and must be destroyed;
        // otherwise each repaint would leave one behind.
        if (HICON icon = HICON(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_GENDANNET), IMAGE_ICON, 16, 16, 0))) {
            DrawIconEx(dc, 4, 4, icon, 16, 16, 0, nullptr, DI_NORMAL);
            DestroyIcon(icon);
        }
        return;
    }
    PaneFrame(dc, w, h);
    DefaultColours(dc);
    switch (p->kind) {
    case kPaneInsnr: {
        const std::string t = InsnrTekst(gInsNr);
        SetWindowTextA(p->wnd, t.c_str());
        TextAt(dc, 5, 5, t);
        break;
    }
    case kPaneLaas: {
        const LaasVisning v = LaasTekst(gSuperKarv, gSkemaLaast);
        SetWindowTextA(p->wnd, v.tekst);
        if (v.roed) SetTextColor(dc, PalColor(14));
        TextAt(dc, 5, 5, v.tekst);
        break;
    }
    // Passes the stored date back in, so painting draws the date without changing it.
    case kPaneDato: ShowDate(p, p->dato); break;
    case kPaneForbindelse: TegnConnection(p); break;
    case kPaneInsStatus: TegnExchangeState(p); break;
    case kPaneNyheder: ShowPicture(p, 3, 6, 15); break;
    case kPaneMvStatus:
        // This frame follows the state and is chosen anew at each painting, while the news pane's
        // frame is flipped by its timer.
        p->frame = MvStatusFrame(gAendringTal.MvFejl, MvAnmodningFindes());
        ShowPicture(p, 3, 5, 7);
        break;
    default: break;
    }
}

// Paints before it returns, unlike the InvalidateRect calls further down, which leave the painting
// to a later message.
void Repaint(PaneRec* p) { RedrawWindow(p->wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }

void PaneDoubleClick(PaneRec* p)
{
    switch (p->kind) {
    case kPaneDato:
        SetToday();
        ShowDate(p, Today());
        // Sent after ShowDate has stored the date, so a window that answers by asking the pane
        // with UM_GET_DATE gets the new one.
        BroadcastWndMsg(UM_VIEW_SYNC, 0, 0, nullptr);
        break;
    case kPaneInsStatus: {
        const InsStatusTast k = InsStatusDobbeltklik(gAendringTal);
        // The double click works through the keyboard: F10 goes to the main window with the shift
        // and ctrl states chosen from the change counts.
        SimulateKey(VK_F10, gHwndMain, k.shift, k.ctrl, false);
        break;
    }
    case kPaneGenFejlLog:
        ShowLogDialog((gDataSti + "log\\genfejl.log").c_str(), "Begivenheder, som ikke blev gemt!");
        break;
    case kPaneNyheder:
        // Stops the flipping for good, as only PaneCreate starts this timer.
        KillTimer(p->wnd, kNyhedTimer);
        OpenNewsPage();
        MarkNewsSeen(p->wnd);
        break;
    case kPaneMvStatus:
        ShowLogDialog((gDataSti + "log\\MV_import.log").c_str(), "Morvika log information");
        break;
    default: break;
    }
}

void LoadPicture(PaneRec* p, int resource, int frameWidth, int frameHeight)
{
    HINSTANCE inst = GetModuleHandleA(nullptr);
    const void* dib = LoadBitmapRes(MAKEINTRESOURCEA(resource), inst);
    const DWORD size = BitmapResSize(MAKEINTRESOURCEA(resource), inst);
    p->frameWidth = frameWidth;
    p->frameHeight = frameHeight;
    // If the resource is not found the copy stays empty, and ShowPicture then draws nothing.
    if (dib && size) p->bitmap.assign(static_cast<const uint8_t*>(dib), static_cast<const uint8_t*>(dib) + size);
}

void PaneCreate(HWND wnd, PaneRec* p)
{
    p->wnd = wnd;
    p->dc = GetDC(wnd);
    p->oldFont = SelectObject(p->dc, PaneFont(p->kind));
    switch (p->kind) {
    case kPaneDato:
        p->dato = CurrentDate();
        // Only the date and the window text are set here; the drawing and the holiday year wait
        // for the first ShowDate.
        SetWindowTextA(wnd, DatoPaneTekst(p->dato).c_str());
        break;
    // The counts start at zero with the pane that shows them, so making the pane again clears
    // them.
    case kPaneInsStatus: std::memset(&gAendringTal, 0, sizeof gAendringTal); break;
    case kPaneNyheder:
        LoadPicture(p, IDB_NYHED, 26, 12);
        SetTimer(wnd, kNyhedTimer, kNyhedInterval, nullptr);
        break;
    case kPaneMvStatus: LoadPicture(p, IDB_MORVIKA, 16, 12); break;
    default: break;
    }
}

// Whether the text pane shows exactly this text.
bool TextPaneShows(const char* text)
{
    // The text pane cuts its text to kTekstMax bytes, so a longer text never compares equal.
    char shown[kTekstMax + 1] = {};
    GetWindowTextA(gHwndStatusText, shown, sizeof shown);
    return std::strcmp(shown, text) == 0;
}

// The mouse on a pane: its status text in the text pane, its tooltip when it rests, and the
// resting text back when it leaves. The system tells a leave when it next looks, which can be
// after the next pane has been entered: so every move puts the pane's text back if another
// pane's leave took it, and a leave puts the resting text back only over its own text.
bool PaneMouse(HWND wnd, UINT msg, StatusPane kind)
{
    // Null for a pane without a status text; the text pane is then left alone, but the tooltip
    // still works.
    const char* own = PaneStatusTekst(kind);
    switch (msg) {
    case WM_MOUSEMOVE:
        // Asked for at every move, because the system's tracking ends once it has reported a hover
        // or a leave.
        TrackMouse(wnd, TME_HOVER | TME_LEAVE);
        // The comparison also saves work: the text pane redraws at once on WM_SETTEXT, which would
        // otherwise happen at every move.
        if (own && gHwndStatusText && !TextPaneShows(own)) SetWindowTextA(gHwndStatusText, own);
        return true;
    case WM_MOUSEHOVER:
        ShowTooltip(PaneTooltip(kind), nullptr, 0);
        return true;
    case WM_MOUSELEAVE:
        if (own && gHwndStatusText && TextPaneShows(own)) SetWindowTextA(gHwndStatusText, gTitelTekst.c_str());
        HideTooltip();
        return true;
    default: return false;
    }
}

HWND CreatePane(StatusPane kind, HWND main)
{
    auto* p = new PaneRec;
    // Must be set before the window is made, since WM_CREATE already chooses font, picture and
    // timer by the kind.
    p->kind = kind;
    // Made with size 0; LayoutStatusBar gives the pane its place.
    HWND wnd = CreateCtlWindow(p, 0, ClassOf(kind), "", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, 0, main, nullptr,
                               GetModuleHandleA(nullptr));
    if (wnd) ShowWindow(wnd, SW_SHOW);
    return wnd;
}

// ---- the menu's help texts ------------------------------------------------------------------

// The pop-ups of the menu bar as the status bar was made, and the help text of each (10 x their
// position from 1).
struct MenuHelpPair {
    HMENU menu;
    UINT id;
};
constexpr int kMenuHelpPairs = 16;
MenuHelpPair MenuHelpTable[kMenuHelpPairs] = {};

void BygMenuHelpTable(HMENU bar)
{
    // Cleared first, so that handles from an earlier menu bar cannot match.
    for (MenuHelpPair& p : MenuHelpTable) p = {nullptr, 0};
    const int n = bar ? GetMenuItemCount(bar) : 0;
    // The handle is stored rather than looked up by position later, so a menu inserted afterwards
    // does not shift the others' texts. The third pop-up, i = 2, gets IDS_POPUP_HJAELP * 3.
    for (int i = 0; i < n && i < kMenuHelpPairs; ++i) MenuHelpTable[i] = {GetSubMenu(bar, i), UINT(IDS_POPUP_HJAELP * (i + 1))};
}

// The help text's id of a pop-up of the menu bar at a position: its own from the table; one
// put in later (the planning and student-plan menus) has its own text wherever it stands.
UINT MenuBarPopupHelp(HMENU bar, int position)
{
    HMENU sub = GetSubMenu(bar, position);
    // Must stop here, because unused rows of the table hold null as well and would compare equal.
    if (!sub) return 0;
    for (const MenuHelpPair& p : MenuHelpTable)
        if (p.menu == sub) return p.id;
    HMENU holder = nullptr;
    int at = 0;
    // These menus are recognised by an entry inside them, as their handles are not in the table.
    if (FindMenuItem(sub, &holder, &at, IDM_PLAN_GRUPPE)) return IDS_PLAN_HJAELP;
    if (FindMenuItem(sub, &holder, &at, IDM_MORVIKA)) return IDS_MORVIKA_HJAELP;
    return 0;
}

}  // namespace

LRESULT CALLBACK StatusBarWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_NCCREATE) CtlAttach<TextPaneRec>(wnd, lp);
    TextPaneRec* t = CtlRec<TextPaneRec>(wnd);
    if (!t) return DefWindowProcA(wnd, msg, wp, lp);
    LRESULT result = 0;
    // The messages common to such controls are handled first, with the painting passed in as a
    // function; true means that result is the final answer.
    if (CtlCommonMessage<TextPaneRec>(wnd, msg, [&] { TextPanePaint(t); }, &result)) return result;
    switch (msg) {
    case WM_CREATE:
        t->wnd = wnd;
        t->dc = GetDC(wnd);
        t->oldFont = SelectObject(t->dc, Or(t->font));
        // The first text comes with the creation data, not as WM_SETTEXT, so it is copied here.
        SetPaneText(t, reinterpret_cast<CREATESTRUCTA*>(lp)->lpszName);
        return 0;
    case WM_SETTEXT: {
        SetPaneText(t, reinterpret_cast<const char*>(lp));
        // The system gets the cut copy, so GetWindowText returns what the pane draws;
        // TextPaneShows relies on this.
        const LRESULT r = DefWindowProcA(wnd, msg, wp, reinterpret_cast<LPARAM>(t->text));
        // Drawn at once, so the text is seen even if the thread stays busy afterwards.
        RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return r;
    }
    case UM_TIP_SETTEXT:
        t->tip = reinterpret_cast<const char*>(lp);
        return 0;
    case UM_PANE_COLOURS:
        // Only stored: the colours show at the next painting, for instance after the next
        // WM_SETTEXT.
        t->colour = int(wp);
        t->background = int(lp);
        return 0;
    case WM_LBUTTONDBLCLK:
        OpenDataFolder(wnd);
        return 0;
    case WM_MOUSEMOVE:
        TrackMouse(wnd, TME_HOVER | TME_LEAVE);
        return 0;
    case WM_MOUSEHOVER:
        if (t->tip && *t->tip) {
            // The font is switched before the tooltip is shown and back after it is hidden. The
            // tooltip window is shared, so other panes would otherwise get the fixed-pitch font
            // too.
            if (GetDlgCtrlID(wnd) == kFastFontId && gHwndTooltip) SendMessageA(gHwndTooltip, UM_TIP_FIXEDFONT, 0, 0);
            ShowTooltip(t->tip, nullptr, 0);
        }
        return 0;
    case WM_MOUSELEAVE:
        HideTooltip();
        if (GetDlgCtrlID(wnd) == kFastFontId && gHwndTooltip) SendMessageA(gHwndTooltip, UM_TIP_NORMALFONT, 0, 0);
        return 0;
    case WM_DESTROY:
        HideTooltip();
        // The original font goes back before the context is released, so that the pane's font is
        // no longer selected in it.
        SelectObject(t->dc, t->oldFont);
        ReleaseDC(wnd, t->dc);
        t->dc = nullptr;
        // Other text panes use this procedure too, so the global is cleared only when its own
        // window ends.
        if (wnd == gHwndStatusText) gHwndStatusText = nullptr;
        return 0;
    default: break;
    }
    return DefWindowProcA(wnd, msg, wp, lp);
}

LRESULT CALLBACK StatusPaneWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_NCCREATE) CtlAttach<PaneRec>(wnd, lp);
    PaneRec* p = CtlRec<PaneRec>(wnd);
    if (!p) return DefWindowProcA(wnd, msg, wp, lp);
    LRESULT result = 0;
    if (CtlCommonMessage<PaneRec>(wnd, msg, [&] { PanePaint(p); }, &result)) return result;
    // Mouse moves, hovers and leaves end here for every kind; clicks go on to the switch.
    if (PaneMouse(wnd, msg, p->kind)) return 0;
    switch (msg) {
    case WM_CREATE:
        PaneCreate(wnd, p);
        return 0;
    case WM_LBUTTONDBLCLK:
        PaneDoubleClick(p);
        return 0;
    case WM_RBUTTONDOWN:
        if (p->kind == kPaneNyheder) {
            // The halves are signed: 0xFFFF must become -1, not 65535. The pane's own coordinates
            // are then turned into screen coordinates for the list.
            POINT at{short(LOWORD(lp)), short(HIWORD(lp))};
            ClientToScreen(wnd, &at);
            CreateShortCut(GetModuleHandleA(nullptr), wnd, at.x, at.y, &gNyhedGenveje);
        }
        return 0;
    case WM_TIMER:
        if (wp == kNyhedTimer) {
            // Flips between 0 and 1, as 1 - 0 = 1 and 1 - 1 = 0.
            p->frame = 1 - p->frame;
            Repaint(p);
        }
        return 0;
    case UM_SET_DATE:
        // The panes share this procedure, so a kind without a date leaves the message to the
        // system.
        if (p->kind != kPaneDato) break;
        ShowDate(p, uint32_t(lp));
        return 0;
    case UM_GET_DATE:
        if (p->kind != kPaneDato) break;
        return LRESULT(p->dato);
    case UM_IMPORT_DONE:
        if (p->kind == kPaneGenFejlLog && GenFejlLogExists()) Repaint(p);
        return 0;
    case UM_SHORTCUT_QUERY:
        return p->kind == kPaneNyheder ? 1 : 0;
    case UM_SHORTCUT_KEY: {
        KeyRec k;
        DecodeKeyMsg(&k, msg, wp, lp);
        // Marks the news as seen without opening the page, unlike the double click.
        if (p->kind == kPaneNyheder && k.Key == 'E') MarkNewsSeen(wnd);
        return 0;
    }
    case WM_DESTROY:
        HideTooltip();
        if (p->kind == kPaneNyheder) KillTimer(wnd, kNyhedTimer);
        SelectObject(p->dc, p->oldFont);
        ReleaseDC(wnd, p->dc);
        p->dc = nullptr;
        for (HWND* h : {&gHwndInsnr, &gHwndLaas, &gHwndDato, &gHwndForbindelse, &gHwndInsStatus, &gHwndGenFejlLog,
                        &gHwndNews, &gHwndMvStatus})
            if (*h == wnd) *h = nullptr;
        return 0;
    default: break;
    }
    return DefWindowProcA(wnd, msg, wp, lp);
}

// A null font gives the default GUI font and a null text the empty one. For a child window the
// menu argument is its control id, which the procedure later compares with kFastFontId. The window
// starts with size 0, so the caller must place it.
HWND CreateStatusBarWnd(HFONT font, const char* text, HWND parent, int id)
{
    auto* t = new TextPaneRec;
    t->font = font;
    HWND wnd = CreateCtlWindow(t, 0, "StatusBarWndClass", text ? text : "", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                               0, 0, 0, 0, parent, reinterpret_cast<HMENU>(INT_PTR(id)),
                               HINSTANCE(GetWindowLongPtrA(parent, GWLP_HINSTANCE)));
    // The style lacks WS_VISIBLE, and LayoutStatusBar does nothing while the text pane is hidden.
    if (wnd) ShowWindow(wnd, SW_SHOW);
    return wnd;
}

// For a parent that wants a plain text pane; LayoutStatusBar does not place it.
HWND CreateStatusStrip(HWND parent, int id)
{
    HWND wnd = CreateStatusBarWnd(nullptr, "", parent, id);
    if (wnd) UpdateWindow(wnd);
    return wnd;
}

void CreateMainStatusBar(HWND main)
{
    // Read from the bar as it stands now; menus put in later go through the searches in
    // MenuBarPopupHelp.
    BygMenuHelpTable(GetMenu(main));
    gHwndStatusText = CreateStatusBarWnd(nullptr, gTitelTekst.c_str(), main, 0);
    CreateServerWindow(main);
    gHwndLaas = CreatePane(kPaneLaas, main);
    gHwndInsnr = CreatePane(kPaneInsnr, main);
    gHwndDato = CreatePane(kPaneDato, main);
    gHwndInsStatus = CreatePane(kPaneInsStatus, main);
    gHwndForbindelse = CreatePane(kPaneForbindelse, main);
    // Without the module both handles stay null, and the layout skips them.
    if (gMorvikaModul) {
        gHwndMvStatus = CreatePane(kPaneMvStatus, main);
        // The contact pane gets PaneMouse as a callback, so its status text and tooltip behave
        // like those of the other panes.
        gHwndMvKontakt =
            CreateMorvikaKontakt(main, [](HWND wnd, UINT msg) { return PaneMouse(wnd, msg, kPaneMvKontakt); });
    }
    // This pane and the news pane are made whether or not there is anything to show; the flags
    // given to LayoutStatusPanes tell which are wanted.
    gHwndGenFejlLog = CreatePane(kPaneGenFejlLog, main);
    gHwndNews = CreatePane(kPaneNyheder, main);
}

void LayoutStatusBar()
{
    if (!gHwndMain || !gHwndStatusText || !IsWindowVisible(gHwndStatusText)) return;
    RECT rc;
    GetClientRect(gHwndMain, &rc);
    StatusSted steder[kStatusPaneAntal];
    LayoutStatusPanes(rc.right, rc.bottom, {GenFejlLogExists(), gMorvikaModul != 0, gNyheder != 0}, steder);
    // Windows and places are paired by index alone, so this order must match that of
    // LayoutStatusPanes: gHwndDato at index 6 gets steder[6].
    const HWND panes[kStatusPaneAntal] = {gHwndServer, gHwndForbindelse, gHwndInsStatus, gHwndGenFejlLog,
                                          gHwndMvKontakt, gHwndMvStatus, gHwndDato, gHwndLaas,
                                          gHwndInsnr, gHwndNews, gHwndStatusText};
    for (int i = 0; i < kStatusPaneAntal; ++i)
        if (panes[i]) MoveWindow(panes[i], steder[i].x, steder[i].y, steder[i].width, steder[i].height, TRUE);
}

void InvalidateStatusPanes()
{
    for (HWND pane : {gHwndStatusText, gHwndForbindelse, gHwndInsStatus, gHwndGenFejlLog, gHwndMvStatus, gHwndDato,
                      gHwndLaas, gHwndInsnr, gHwndNews})
        if (pane) InvalidateRect(pane, nullptr, TRUE);
}

void StatusMenuHelp(uintptr_t wparam, intptr_t lparam)
{
    if (!gHwndStatusText) return;
    const UINT flags = HIWORD(wparam), item = LOWORD(wparam);
    HMENU menu = reinterpret_cast<HMENU>(lparam);
    // Flags of 0xFFFF with no menu mean that the menu was closed, so the resting text returns.
    if (flags == 0xFFFF && !menu) {
        SetWindowTextA(gHwndStatusText, gTitelTekst.c_str());
        return;
    }
    // The low word means two things: for a pop-up it is the position in its menu, for a plain
    // entry the command id. Only pop-ups directly on the main menu bar have a help text; the
    // system menu and deeper pop-ups give 0.
    UINT id = 0;
    if (flags & MF_SYSMENU)
        id = 0;
    else if (flags & MF_POPUP)
        id = menu == GetMenu(gHwndMain) ? MenuBarPopupHelp(menu, int(item)) : 0;
    else
        id = item;
    char text[kTekstMax + 1] = {};
    // The command id is also the id of its help string. If there is none, the zero-filled buffer
    // stays empty and the pane is cleared.
    if (id) LoadStringA(GetModuleHandleA(nullptr), id, text, sizeof text);
    SetWindowTextA(gHwndStatusText, text);
}

void MarkNewsSeen(HWND pane)
{
    // Lowered before the WM_SIZE below, so that a layout run by that message already counts the
    // news as seen.
    gNyheder = 0;
    // The service may be unset; the flag then changes in memory only.
    if (const auto save = Services<ExchangeServices>().SaveNewsDate) save();
    if (pane) InvalidateRect(pane, nullptr, FALSE);
    if (gHwndMain) {
        RECT rc;
        GetClientRect(gHwndMain, &rc);
        // The client size is unchanged; the message only gives the main window occasion to lay out
        // its parts again.
        SendMessageA(gHwndMain, WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.right, rc.bottom));
    }
}

// Only marks the pane; the colour is worked out from the counts when the paint message arrives.
void RepaintInsStatusPane()
{
    if (gHwndInsStatus) InvalidateRect(gHwndInsStatus, nullptr, FALSE);
}

// Deferred in the same way, with the frame chosen at painting. Without the module the handle is
// null and nothing happens.
void RepaintMvStatusPane()
{
    if (gHwndMvStatus) InvalidateRect(gHwndMvStatus, nullptr, FALSE);
}
