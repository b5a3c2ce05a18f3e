/*
 * Puts a log file in front of the user, in Notepad where possible and otherwise in a modal dialog
 * with a list box. ShowLogFile builds the path and falls back to ShowLogDialog, which passes path
 * and title to the dialog by address. LogViewDlgProc then reads the file into the list while
 * measuring its widest line, and Layout sizes the dialog from that width.
 */
#include "shell/ui/logview.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/files.h"
#include "platform/sharedfile.h"
#include "resources/karv_res.h"
#include "platform/log.h"
#include "shell/ui/mainwnd.h"
#include "store/globals.h"

namespace {

// The record the dialog is created with: the full path and the title.
struct LogViewRec {
    char Sti[260];
    char Titel[260];
};

// The list gets the widest line plus both edges, but at least 200 pixels: with widest 600 and an
// edge of 2 it becomes 604.
void Layout(HWND dlg, int widest)
{
    HWND list = GetDlgItem(dlg, IDC_LOGVIS_LISTE);
    HWND luk = GetDlgItem(dlg, IDCANCEL);
    const int edge = GetSystemMetrics(SM_CXEDGE);
    int listWidth = std::max(widest + 2 * edge, 200);
    // Sent before the screen limit is applied, so the scroll extent still covers the longest line
    // when the dialog is narrowed.
    SendMessageA(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(listWidth), 0);
    RECT wr, cr, br;
    GetWindowRect(dlg, &wr);
    GetClientRect(dlg, &cr);
    GetWindowRect(luk, &br);
    int dlgWidth = listWidth + 2 * (GetSystemMetrics(SM_CXDLGFRAME) + edge) + 20 + GetSystemMetrics(SM_CXVSCROLL);
    const int screen = GetSystemMetrics(SM_CXSCREEN);
    if (dlgWidth > screen) {
        listWidth -= dlgWidth - screen;
        dlgWidth = screen;
    }
    const int height = wr.bottom - wr.top;
    // Centred on the screen.
    MoveWindow(dlg, (screen - dlgWidth) / 2, (GetSystemMetrics(SM_CYSCREEN) - height) / 2, dlgWidth, height, FALSE);
    // Read again because the move above changed the client area that the button and the list are
    // placed in.
    GetClientRect(dlg, &cr);
    const int bw = br.right - br.left, bh = br.bottom - br.top;
    MoveWindow(luk, cr.right - 10 - bw, cr.bottom - 10 - bh, bw, bh, FALSE);
    MoveWindow(list, 10, 10, cr.right - 20, cr.bottom - 30 - bh, FALSE);
    SetFocus(list);
}

}  // namespace

INT_PTR CALLBACK LogViewDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG: {
        // The record lies on ShowLogDialog's stack and stays valid because the dialog is modal.
        const auto* rec = reinterpret_cast<const LogViewRec*>(lp);
        SetWindowTextA(dlg, rec->Titel);
        HWND list = GetDlgItem(dlg, IDC_LOGVIS_LISTE);
        HFONT font = static_cast<HFONT>(GetStockObject(ANSI_FIXED_FONT));
        SendMessageA(list, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        HDC dc = GetDC(list);
        // WM_SETFONT affects the control's drawing, not this DC, so the font is selected here too,
        // or the widths would be measured in another font.
        HGDIOBJ old = SelectObject(dc, font);
        int widest = 0;
        // If the file can't be opened, the dialog still appears, with an empty list and the
        // minimum width.
        if (FILE* f = OpenFile(rec->Sti, "r")) {
            char line[512];
            while (std::fgets(line, sizeof line, f)) {
                size_t n = std::strlen(line);
                // Line ends are cut so they don't show in the list: "abc\r\n" takes n from 5 to 4
                // to 3. A line over 511 characters is split over several rows.
                if (n && line[n - 1] == '\n') line[--n] = '\0';
                if (n && line[n - 1] == '\r') line[--n] = '\0';
                SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
                SIZE sz{};
                GetTextExtentPoint32A(dc, line, static_cast<int>(n), &sz);
                widest = std::max<int>(widest, sz.cx);
            }
            std::fclose(f);
        }
        SelectObject(dc, old);
        ReleaseDC(list, dc);
        SendMessageA(list, LB_SETCURSEL, 0, 0);
        Layout(dlg, widest);
        // FALSE keeps the dialog manager from moving the focus that Layout gave to the list.
        return FALSE;
    }
    case WM_COMMAND:
        if (LOWORD(wp) == IDCANCEL) {
            EndDialog(dlg, 0);
            return TRUE;
        }
        return FALSE;
    case WM_CLOSE:
        EndDialog(dlg, 0);
        return TRUE;
    default:
        return FALSE;
    }
}

void ShowLogDialog(const char* path, const char* title)
{
    LogViewRec rec{};
    // Cuts the text at 259 characters and always terminates it.
    lstrcpynA(rec.Sti, path, sizeof rec.Sti);
    lstrcpynA(rec.Titel, title, sizeof rec.Titel);
    DialogBoxParamA(gHinstance, MAKEINTRESOURCEA(IDD_LOGVIS), gHwndMain, LogViewDlgProc, reinterpret_cast<LPARAM>(&rec));
}

void ShowLogFile(const char* title, const char* name)
{
    const std::string path = gDataSti + "log\\" + name;
    char windir[MAX_PATH] = {};
    GetWindowsDirectoryA(windir, MAX_PATH);
    const std::string notepad = std::string(windir) + "\\system32\\notepad.exe";
    // A missing Notepad and a failed start both end in the program's own viewer; the failure is
    // logged as well.
    if (FileExists(notepad)) {
        // The path is quoted, so that a data folder with blanks reaches Notepad whole.
        if (StartProgram("\"" + notepad + "\" \"" + path + "\"", false)) return;
        LogPrintf("** Fejl: Notepad kunne ikke startes for %s\n", path.c_str());
    }
    ShowLogDialog(path.c_str(), title);
}
