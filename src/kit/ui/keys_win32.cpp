/*
 * Connects the portable key tables to Win32: it reads the modifier keys for a key message, plays a
 * key to a window, and runs the pop-up list of shortcuts. For the list, CreateShortCut passes the
 * caller's table to the window, WM_CREATE asks the owner which entries apply and sizes the pop-up
 * to them, and keys or the mouse move the current row. Finish then reports the choice to the owner
 * and destroys the window, which frees the state. The table is used in place, so it must outlive
 * the pop-up.
 */
#include "kit/ui/keys_win32.h"

#include <algorithm>
#include <string>
#include <vector>

#include "kit/grid.h"
#include "kit/ui/mainhandles.h"
#include "platform/messages.h"

namespace {

// The high bit means the key is down; the low bit is the toggle state and is masked off.
bool Down(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

// The popup's state, kept as its window data.
struct ShortCutStruct {
    HWND Hwnd;
    HWND Ejer;
    HWND Fokus;
    HDC Dc;
    int X, Y;
    // The widest key text, the widest description and the tallest text, in pixels, found while the
    // rows are collected.
    int BredTast, BredTekst, RaekkeHoejde;
    std::vector<int> Indgang;             // each row's entry in the table (0-based)
    std::vector<unsigned char> Aktiv;     // each row: the entry applies now
    int Antal, Aktuel, Forrige;           // rows listed, current and previous row (1-based)
    ShortCutTab* Tab;
};

// Lives on CreateShortCut's stack. That is enough because WM_CREATE runs inside CreateWindowExA
// and copies the fields.
struct ShortCutCreate {
    HWND Ejer;
    int X, Y;
    ShortCutTab* Tab;
};

// Null before WM_CREATE has stored the state and again after WM_DESTROY, so the handlers test it.
ShortCutStruct* State(HWND hwnd) { return reinterpret_cast<ShortCutStruct*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA)); }

void ShortCutPaintRows(ShortCutStruct* s, int first, int last)
{
    HDC dc = s->Dc;
    SetBkMode(dc, TRANSPARENT);
    // Keys start at 2 and descriptions at BredTast + 7, with 2 pixels left at the right. With
    // widths 60 and 120, a description runs from 67 to 187 in a row of 189.
    const int width = s->BredTast + s->BredTekst + 9;
    for (int i = first; i <= last && i <= s->Antal; ++i) {
        if (i < 1) continue;
        const KeyRec& k = s->Tab->Tast[s->Indgang[static_cast<size_t>(i - 1)]];
        const bool current = i == s->Aktuel;
        RECT rc{0, ShortCutRowTop(i, s->RaekkeHoejde), width, ShortCutRowBottom(i, s->RaekkeHoejde)};
        FillRect(dc, &rc, GetSysColorBrush(current ? COLOR_ACTIVECAPTION : COLOR_BTNFACE));
        const bool enabled = s->Aktiv[static_cast<size_t>(i - 1)] != 0;
        auto text = [&](int dx, int dy, COLORREF c) {
            SetTextColor(dc, c);
            TextOutA(dc, 2 + dx, rc.top + dy, k.TastTekst, static_cast<int>(lstrlenA(k.TastTekst)));
            if (k.Tekst) TextOutA(dc, s->BredTast + 7 + dx, rc.top + dy, k.Tekst, lstrlenA(k.Tekst));
        };
        if (enabled) {
            text(0, 0, GetSysColor(current ? COLOR_CAPTIONTEXT : COLOR_BTNTEXT));
        } else {
            // A light copy one pixel right and down gives disabled text its engraved look; it is
            // left out on the caption colour of the current row.
            if (!current) text(1, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
            text(0, 0, GetSysColor(COLOR_GRAYTEXT));
        }
    }
}

// Needs at least one row, since Aktuel - 1 indexes Indgang; Finish sees to that. The owner gets a
// pointer to the table's own entry, and Valgt is set before it is called.
void ShortCutSelect(ShortCutStruct* s)
{
    const int entry = s->Indgang[static_cast<size_t>(s->Aktuel - 1)];
    s->Tab->Valgt = static_cast<uint8_t>(entry);
    SendMessageA(s->Ejer, UM_SHORTCUT_KEY, 0, reinterpret_cast<LPARAM>(&s->Tab->Tast[entry]));
}

void Finish(HWND hwnd, ShortCutStruct* s, bool choose)
{
    choose = choose && s->Antal > 0;   // a list of nothing that applies has nothing to choose
    // Shrunk to size 0 so that the list is out of sight while the owner carries out the key; the
    // window itself has to last until ShortCutSelect has used its state.
    if (choose) SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageA(gHwndMain, UM_POPUP_CLOSE, 0, 0);
    if (choose) ShortCutSelect(s);
    // WM_DESTROY deletes s, so nothing may use it after this call.
    DestroyWindow(hwnd);
}

void MoveCurrent(HWND hwnd, ShortCutStruct* s, int row)
{
    // Keeps the row within the list: of 8 rows, 0 becomes 1 and 9 becomes 8. An empty list gives
    // 1, which is already current, so nothing is painted.
    row = std::max(1, std::min(row, s->Antal));
    if (row == s->Aktuel) return;
    s->Forrige = s->Aktuel;
    s->Aktuel = row;
    ShortCutPaintRows(s, s->Forrige, s->Forrige);
    ShortCutPaintRows(s, s->Aktuel, s->Aktuel);
    (void)hwnd;
}

}  // namespace

void DecodeKeyMsg(KeyRec* out, UINT message, WPARAM wParam, LPARAM lParam)
{
    DecodeKeyMsgWithState(out, message, wParam, lParam, Down(VK_SHIFT), Down(VK_CONTROL), Down(VK_MENU));
}

void ClearKeyboardState()
{
    // Zero for all 256 keys means up and not toggled, in the calling thread's key state.
    BYTE st[256] = {};
    SetKeyboardState(st);
}

void SimulateKey(int vk, HWND window, bool shift, bool ctrl, bool alt)
{
    BYTE st[256];
    SimulatedKeyboardState(st, shift, ctrl, alt);
    // Set before the message so that a receiver asking GetKeyState sees the wanted modifiers. The
    // message is sent, not posted, so it has been handled before the state is cleared.
    SetKeyboardState(st);
    SendMessageA(window, SimulatedKeyMessage(vk, alt), static_cast<WPARAM>(vk), 0);
    ClearKeyboardState();
}

LRESULT CreateShortCut(HINSTANCE instance, HWND owner, int x, int y, ShortCutTab* table)
{
    if (!table) return 0;
    ShortCutCreate cs{owner, x, y, table};
    // The position and size here are provisional; WM_CREATE moves the window to its real place
    // before it is shown.
    HWND popup = CreateWindowExA(0, "ShortCutWndClass", "", WS_POPUP | WS_BORDER, 100, 100, 300, 500, owner,
                                 nullptr, instance, &cs);
    if (!popup) return 0;
    ShowWindow(popup, SW_SHOW);
    SetWindowPos(popup, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // The main window learns of the pop-up here and of its end through UM_POPUP_CLOSE in Finish;
    // its answer is the result.
    return SendMessageA(gHwndMain, UM_POPUP_OPEN, 0, reinterpret_cast<LPARAM>(popup));
}

LRESULT CALLBACK ShortCutWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    ShortCutStruct* s = State(hwnd);
    switch (msg) {
    case WM_CREATE: {
        auto* cs = static_cast<ShortCutCreate*>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams);
        s = new ShortCutStruct{};
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(s));
        ++gShortCutAntal;   // a pop-up opened over the list comes back to it
        s->Hwnd = hwnd;
        s->Ejer = cs->Ejer;
        s->Fokus = GetFocus();
        s->X = cs->X;
        s->Y = cs->Y;
        s->Tab = cs->Tab;
        s->Dc = GetDC(hwnd);
        // Selected before measuring, and kept in the DC that also paints, so the measured widths
        // fit the drawn text.
        SelectObject(s->Dc, GetStockObject(DEFAULT_GUI_FONT));
        s->Aktuel = s->Forrige = 1;
        std::string entries;   // the window text: one line "key<TAB>description" per row
        for (int i = 0, n = ShortCutCount(s->Tab); i < n; ++i) {
            const KeyRec& k = s->Tab->Tast[i];
            // The owner is asked with a copy, so anything it writes to the key record stays out of
            // the table.
            KeyRec probe = k;
            const bool applies = SendMessageA(s->Ejer, UM_SHORTCUT_QUERY, 0, reinterpret_cast<LPARAM>(&probe)) != 0;
            // If entry 1 of 0, 1 and 2 does not apply, Indgang becomes 0, 2 and row 2 stands for
            // entry 2. With the other setting all three are listed and entry 1 is drawn grey.
            if (!applies && s->Tab->Rows == ShortCutRows::OnlyApplying) continue;
            s->Indgang.push_back(i);
            s->Aktiv.push_back(applies);
            entries += std::string(entries.empty() ? "" : "\n") + k.TastTekst + "\t" + (k.Tekst ? k.Tekst : "");
            SIZE a{}, b{};
            GetTextExtentPoint32A(s->Dc, k.TastTekst, lstrlenA(k.TastTekst), &a);
            if (k.Tekst) GetTextExtentPoint32A(s->Dc, k.Tekst, lstrlenA(k.Tekst), &b);
            s->BredTast = std::max<int>(s->BredTast, a.cx);
            s->BredTekst = std::max<int>(s->BredTekst, b.cx);
            s->RaekkeHoejde = std::max<int>(s->RaekkeHoejde, std::max(a.cy, b.cy));
        }
        s->Antal = static_cast<int>(s->Indgang.size());
        SetWindowTextA(hwnd, entries.c_str());
        // An empty list has measured nothing; 16 keeps the row height above 0 for placing the
        // window and finding rows.
        if (s->RaekkeHoejde == 0) s->RaekkeHoejde = 16;
        RECT work{};
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
        ShortCutPlace p = PlaceShortCut(s->X, s->Y, GetSystemMetrics(SM_CXBORDER), s->BredTast, s->BredTekst,
                                        s->RaekkeHoejde, s->Antal, work.right, work.bottom);
        MoveWindow(hwnd, p.X, p.Y, p.Width, p.Height, FALSE);
        SetFocus(hwnd);
        // With the capture, a click outside the list also arrives here and can close it.
        SetCapture(hwnd);
        return 0;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        if (s) ShortCutPaintRows(s, 1, s->Antal);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_KEYDOWN:
        if (!s) break;
        switch (wp) {
        case VK_RETURN: Finish(hwnd, s, true); return 0;
        case VK_ESCAPE: Finish(hwnd, s, false); return 0;
        case VK_UP:
        case VK_DOWN: {
            // The grid's key logic is borrowed through a temporary record in which all rows are
            // visible, so a key changes the current row without scrolling.
            GridScroll g{};
            g.count = g.visible = static_cast<uint32_t>(s->Antal);
            g.first = 1;
            g.current = static_cast<uint32_t>(s->Aktuel);
            g.previous = static_cast<uint32_t>(s->Forrige);
            if (GridKeySelectState(static_cast<unsigned>(wp), &g, Down(VK_CONTROL) ? -1 : 0, Down(VK_MENU) ? -1 : 0))
                MoveCurrent(hwnd, s, static_cast<int>(g.current));
            return 0;
        }
        default: return 0;
        }
    case WM_MOUSEMOVE:
        if (s) {
            RECT rc;
            GetClientRect(hwnd, &rc);
            // Captured mouse positions can lie left of or above the window, so the words are read
            // as signed: 0xFFFB is -5, not 65531.
            POINT pt{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
            if (PtInRect(&rc, pt)) MoveCurrent(hwnd, s, ShortCutRowAt(pt.y, s->RaekkeHoejde, s->Antal));
        }
        return 0;
    case WM_LBUTTONDOWN:
        if (s) {
            RECT rc;
            GetClientRect(hwnd, &rc);
            POINT pt{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
            // A click inside takes the current row, which mouse moves have kept under the pointer;
            // a click outside closes without a choice.
            Finish(hwnd, s, PtInRect(&rc, pt) != 0);
        }
        return 0;
    case WM_DESTROY:
        if (s) {
            if (s->Ejer) InvalidateRect(s->Ejer, nullptr, FALSE);
            ReleaseCapture();
            ReleaseDC(hwnd, s->Dc);
            delete s;
            --gShortCutAntal;
            // Cleared so that messages still to come during destruction find no state instead of
            // the deleted one.
            SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        }
        return 0;
    default:
        break;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}
