// The real program under test, from outside: karv.exe started on a data folder, its windows
// found by class name, its message boxes read and answered, and the program closed as a user
// would close it. Windows tests only.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/messages.h"
#include "resources/karv_res.h"
#include "shell/startup.h"
#include "support/temp_dir.h"
#include "support/ui/canvas.h"
#include "support/ui/wait.h"

// The build folder as this (Windows) process sees it.
inline std::string BuildDir()
{
    const char* b = std::getenv("KARV_BINARY_DIR");
    std::string s = b ? b : ".";
    if (!s.empty() && s[0] == '/') s = "Z:" + s;
    for (char& c : s)
        if (c == '/') c = '\\';
    if (s.back() != '\\') s += '\\';
    return s;
}

inline std::string KarvExe() { return BuildDir() + "src\\karv.exe"; }

inline bool Exists(const std::string& p) { return GetFileAttributesA(p.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The bytes of a file, or "<none>" when it cannot be opened. Tests poll with it while the
// program saves, and a save replaces the file: a moment without it is no failure.
inline std::string LaesAll(const std::string& p)
{
    std::FILE* f = std::fopen(p.c_str(), "rb");
    if (!f) return "<none>";
    std::string out;
    char buf[65536];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) out.append(buf, n);
    std::fclose(f);
    return out;
}

// Starts a process. Under a busy emulation layer a start now and then fails for a moment
// (the executable still mapped by the process that just ended, the server slow to answer),
// so a failed start is tried again for up to 20 seconds before it counts; each failure is
// printed with its error code.
inline bool StartProcess(const std::string& cmd, PROCESS_INFORMATION& pi)
{
    const DWORD t0 = GetTickCount();
    for (;;) {
        STARTUPINFOA si{};
        si.cb = sizeof si;
        std::vector<char> c(cmd.begin(), cmd.end());
        c.push_back('\0');
        if (CreateProcessA(nullptr, c.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return true;
        const DWORD err = GetLastError();
        std::fprintf(stderr, "CreateProcess failed (error %lu): %s\n", static_cast<unsigned long>(err), cmd.c_str());
        if (GetTickCount() - t0 > 20000) return false;
        Sleep(250);
    }
}

// Runs a program to its end; its exit code, or -1.
inline int RunToEnd(const std::string& cmd)
{
    PROCESS_INFORMATION pi{};
    if (!StartProcess(cmd, pi)) return -1;
    WaitForSingleObject(pi.hProcess, 60000);
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return static_cast<int>(code);
}

// Copies the installation's files the build delivers (fonts, palette) into the ini folder of
// a data folder (a Windows path ending in '\\'), keeping files already there; false when the
// build has none.
inline bool CopyInstallationFiles(const std::string& dataDir)
{
    WIN32_FIND_DATAA f;
    HANDLE h = FindFirstFileA((BuildDir() + "ini\\*").c_str(), &f);
    if (h == INVALID_HANDLE_VALUE) return false;
    do {
        if (!(f.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            CopyFileA((BuildDir() + "ini\\" + f.cFileName).c_str(), (dataDir + "ini\\" + f.cFileName).c_str(), TRUE);
    } while (FindNextFileA(h, &f));
    FindClose(h);
    return true;
}

// Copies the files and folders under src into dst (both ending in '\\'; dst and its folders
// made as needed), replacing files there; false when one could not be copied.
inline bool CopyTree(const std::string& src, const std::string& dst)
{
    CreateDirectoryA(dst.c_str(), nullptr);
    WIN32_FIND_DATAA f;
    HANDLE h = FindFirstFileA((src + "*").c_str(), &f);
    if (h == INVALID_HANDLE_VALUE) return false;
    bool ok = true;
    do {
        const std::string name = f.cFileName;
        if (name == "." || name == "..") continue;
        if (f.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            ok = CopyTree(src + name + "\\", dst + name + "\\") && ok;
        else
            ok = CopyFileA((src + name).c_str(), (dst + name).c_str(), FALSE) && ok;
    } while (FindNextFileA(h, &f));
    FindClose(h);
    return ok;
}

// A window's whole text (a shortcut list's lines are longer than a caption).
inline std::string Title(HWND h)
{
    const int n = GetWindowTextLengthA(h);
    std::string t(size_t(n > 0 ? n : 0) + 1, '\0');
    const int lest = GetWindowTextA(h, t.data(), int(t.size()));
    t.resize(size_t(lest > 0 ? lest : 0));
    return t;
}

// The visible descendants of a window whose class and (id 0: any) control id match, in
// window order.
inline std::vector<HWND> ChildrenOfClass(HWND parent, const char* cls, int id = 0)
{
    struct Soeg {
        const char* cls;
        int id;
        std::vector<HWND> fund;
    } s{cls, id, {}};
    EnumChildWindows(
        parent,
        [](HWND h, LPARAM lp) -> BOOL {
            auto* s = reinterpret_cast<Soeg*>(lp);
            char c[64] = "";
            GetClassNameA(h, c, sizeof c);
            if (lstrcmpA(c, s->cls) == 0 && IsWindowVisible(h) && (s->id == 0 || GetDlgCtrlID(h) == s->id))
                s->fund.push_back(h);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&s));
    return s.fund;
}
inline HWND ChildOfClass(HWND parent, const char* cls, int id = 0)
{
    const std::vector<HWND> v = ChildrenOfClass(parent, cls, id);
    return v.empty() ? nullptr : v.front();
}

// The text of a dialog's control.
inline std::string DlgItemText(HWND dlg, int id)
{
    char t[1024] = {};
    GetDlgItemTextA(dlg, id, t, sizeof t);
    return t;
}

// The control of the dialog that has the keyboard's focus (seen from this process); 0 when the
// focus is elsewhere.
inline int FocusId(HWND dlg)
{
    GUITHREADINFO gi{};
    gi.cbSize = sizeof gi;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(dlg, nullptr), &gi) || !gi.hwndFocus) return 0;
    return GetParent(gi.hwndFocus) == dlg ? GetDlgCtrlID(gi.hwndFocus) : 0;
}

// Where keys from the keyboard go now, for a failure message: the foreground window and the
// active and focus windows of the thread of the program's window w (class names).
inline std::string KeyTarget(HWND w)
{
    const auto navn = [](HWND h) {
        if (!h) return std::string("none");
        char c[64] = "";
        GetClassNameA(h, c, sizeof c);
        DWORD pid = 0;
        GetWindowThreadProcessId(h, &pid);
        return std::string(c) + (pid == GetCurrentProcessId() ? " (this process)" : "");
    };
    GUITHREADINFO gi{};
    gi.cbSize = sizeof gi;
    GetGUIThreadInfo(GetWindowThreadProcessId(w, nullptr), &gi);
    return "foreground " + navn(GetForegroundWindow()) + ", active " + navn(gi.hwndActive) + ", focus " +
           navn(gi.hwndFocus);
}

// Keys from the keyboard: each character of a text as it is typed, or one key pressed and
// released; they go to the window that has the focus.
inline void Type(const std::string& text)
{
    std::vector<INPUT> in;
    for (unsigned char c : text) {
        wchar_t w = 0;
        MultiByteToWideChar(1252, 0, reinterpret_cast<const char*>(&c), 1, &w, 1);
        for (DWORD up : {DWORD(0), DWORD(KEYEVENTF_KEYUP)}) {
            INPUT i{};
            i.type = INPUT_KEYBOARD;
            i.ki.wScan = w;
            i.ki.dwFlags = KEYEVENTF_UNICODE | up;
            in.push_back(i);
        }
    }
    SendInput(UINT(in.size()), in.data(), sizeof(INPUT));
}

inline void Press(WORD vk)
{
    INPUT in[2] = {};
    for (int k = 0; k < 2; ++k) {
        in[k].type = INPUT_KEYBOARD;
        in[k].ki.wVk = vk;
        in[k].ki.dwFlags = k ? KEYEVENTF_KEYUP : 0;
    }
    SendInput(2, in, sizeof(INPUT));
}

// A message box seen from outside.
struct Box {
    HWND hwnd = nullptr;
    std::string caption, text;
};

class Karv {
public:
    ~Karv()
    {
        if (pi_.hProcess) {
            if (WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(pi_.hProcess, 99);
            CloseHandle(pi_.hProcess);
            CloseHandle(pi_.hThread);
        }
    }
    bool Start(const std::string& args)
    {
        return StartProcess("\"" + KarvExe() + "\" " + args + " " + kTestSwitch, pi_);
    }
    // A visible top-level window of this process with the class name. The waits ask this every
    // few milliseconds for seconds on end: the system picks the windows of the class (one call
    // to the window server under Wine), and only those are asked for their process, where a
    // walk over every window would ask each one for its class and process.
    HWND FindTop(const char* cls, const std::function<bool(HWND)>& also = nullptr) const
    {
        for (HWND h = FindWindowExA(nullptr, nullptr, cls, nullptr); h; h = FindWindowExA(nullptr, h, cls, nullptr)) {
            DWORD pid = 0;
            GetWindowThreadProcessId(h, &pid);
            if (pid == pi_.dwProcessId && IsWindowVisible(h) && (!also || also(h))) return h;
        }
        return nullptr;
    }
    HWND WaitMain(int ms = 30000) const { return WaitFor([&] { return FindTop("MainWndClass"); }, ms); }
    // The next message box (a dialog with a push button; the wait dialog has none), or the
    // next one with this caption.
    Box WaitBox(int ms = 30000, const std::string& caption = "") const
    {
        Box b;
        b.hwnd = WaitFor(
            [&] {
                return FindTop("#32770", [&](HWND h) {
                    if (!caption.empty() && Title(h) != caption) return false;
                    for (int id : {IDOK, IDYES, IDNO, IDCANCEL})
                        if (GetDlgItem(h, id)) return true;
                    return false;
                });
            },
            ms);
        if (b.hwnd) {
            char t[2048] = {};
            GetWindowTextA(b.hwnd, t, sizeof t);
            b.caption = t;
            GetDlgItemTextA(b.hwnd, 0xFFFF, t, sizeof t);
            b.text = t;
        }
        return b;
    }
    static void Answer(const Box& b, int id)
    {
        PostMessageA(b.hwnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(b.hwnd, id)));
    }
    // The exit code, or -1 when the program did not end in time.
    int WaitExit(int ms = 30000)
    {
        if (WaitForSingleObject(pi_.hProcess, static_cast<DWORD>(ms)) != WAIT_OBJECT_0) return -1;
        DWORD code = 0;
        GetExitCodeProcess(pi_.hProcess, &code);
        return static_cast<int>(code);
    }
    bool Running() const { return pi_.hProcess && WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT; }
    // The start has loaded the data and reached the message loop: the wait dialog (it stays at
    // least a second) has come and gone, and the main window answers a message.
    bool WaitLoaded(HWND main) const
    {
        const auto waitDialog = [&] {
            return FindTop("#32770", [](HWND h) { return GetDlgItem(h, IDC_VENT_PROGRESS) != nullptr; });
        };
        HWND dlg = WaitFor(waitDialog, 30000);
        if (!dlg) return false;
        if (!WaitFor([&] { return IsWindow(dlg) ? nullptr : main; }, 60000)) return false;
        return Idle(main);
    }
    // The main window restored from maximised as its system menu restores it: sent rather than
    // posted, so that it returns once the program has handled it (the window and its panes laid
    // out again), however long that takes on a busy machine; true when the window is then no
    // longer maximised. The display's late answer to the start's maximising can maximise the
    // window again just after it was restored (seen without a window manager): it is then
    // restored again, until it is found restored or the time is up.
    static bool Restore(HWND main, int ms = 10000)
    {
        const auto restore = [main] {
            return SendMessageTimeoutA(main, WM_SYSCOMMAND, SC_RESTORE, 0, SMTO_NORMAL, 30000, nullptr) != 0;
        };
        if (!restore()) return false;
        return WaitFor(
                   [&] {
                       if (IsZoomed(main)) restore();
                       return IsZoomed(main) ? HWND{} : main;
                   },
                   ms) != nullptr;
    }
    // The program has read every key typed or posted to it and answered every message before
    // this one. Sent messages are read before keys and posted messages, so a queued key would
    // otherwise be read after the caller's next message (a modifier then still held, or a posted
    // key handled after the caller looked for what it does).
    static bool Idle(HWND main)
    {
        return KeysRead(main) && SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_NORMAL, 30000, nullptr) != 0;
    }
    // Every key or posted message waiting in the queue of the window's thread has been read (a
    // window that does not answer UM_KEYS_PENDING counts as having none waiting).
    static bool KeysRead(HWND w, int ms = 30000)
    {
        return WaitFor([&] {
                   DWORD_PTR venter = 0;
                   if (!SendMessageTimeoutA(w, UM_KEYS_PENDING, 0, 0, SMTO_NORMAL, 1000, &venter)) return HWND{};
                   return venter ? HWND{} : w;
               },
                       ms) != nullptr;
    }
    // The window and every window inside it are painted anew and shown (for a screenshot or a
    // look at the screen): they are invalidated, the program has painted every one of them, and
    // what it drew has reached the screen. Under Wine a program draws into a buffer of its own
    // that goes to the display when its thread next waits for a message, a moment after the
    // window has nothing left to paint: the screen is read after each answer of the program
    // until two reads agree.
    static bool WaitPainted(HWND w)
    {
        RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_FRAME);
        const auto malet = [](HWND h) {
            bool alle = GetUpdateRect(h, nullptr, FALSE) == 0;
            EnumChildWindows(h, UmaletProc, reinterpret_cast<LPARAM>(&alle));
            return alle;
        };
        if (!WaitFor([&] { return malet(w) ? w : nullptr; }, 10000)) return false;
        std::vector<uint32_t> nu, forrige;
        return WaitUntil(
            [&] {
                if (SendMessageTimeoutA(w, WM_NULL, 0, 0, SMTO_NORMAL, 5000, nullptr) == 0) return false;
                forrige = std::move(nu);
                nu = SkaermAf(w);
                return !nu.empty() && nu == forrige && malet(w);
            },
            10000);
    }

private:
    // The window's pixels as the screen shows them now (empty when it has no area).
    static std::vector<uint32_t> SkaermAf(HWND w)
    {
        RECT r;
        if (!GetWindowRect(w, &r) || r.right <= r.left || r.bottom <= r.top) return {};
        Canvas c(r.right - r.left, r.bottom - r.top);
        if (!c.Ok()) return {};
        HDC skaerm = GetDC(nullptr);
        c.CopyFrom(skaerm, r.left, r.top);
        ReleaseDC(nullptr, skaerm);
        return std::vector<uint32_t>(c.Bits(), c.Bits() + size_t(c.Width()) * size_t(c.Height()));
    }
    // Clears *lp when the child window c is visible and waits to be painted.
    static BOOL CALLBACK UmaletProc(HWND c, LPARAM lp)
    {
        if (IsWindowVisible(c) && GetUpdateRect(c, nullptr, FALSE)) *reinterpret_cast<bool*>(lp) = false;
        return TRUE;
    }
public:
    // The window f finds, waited for with WaitUntil; null when f finds none in ms milliseconds.
    static HWND WaitFor(const std::function<HWND()>& f, int ms)
    {
        HWND h = nullptr;
        WaitUntil([&] { return (h = f()) != nullptr; }, ms);
        return h;
    }

private:
    PROCESS_INFORMATION pi_{};
};

// The program's top-level window w made the foreground window, and waited for until the program
// has taken the activation: w is the foreground window and the active window of its thread, the
// keyboard's focus is inside it, and the program has read every message before (its work windows
// then show their active state). Keys sent before that can reach the window the activation left,
// or arrive while the program still shows the change: a modifier sent with them is then read
// against the old state. False when that does not happen in ms milliseconds (KeyTarget says
// where the keys go).
inline bool ToForeground(HWND w, int ms = 15000)
{
    SetForegroundWindow(w);
    const DWORD traad = GetWindowThreadProcessId(w, nullptr);
    const bool aktiv = WaitUntil(
        [&] {
            GUITHREADINFO gi{};
            gi.cbSize = sizeof gi;
            return GetForegroundWindow() == w && GetGUIThreadInfo(traad, &gi) && gi.hwndActive == w && gi.hwndFocus &&
                   (gi.hwndFocus == w || IsChild(w, gi.hwndFocus));
        },
        ms);
    return aktiv && Karv::Idle(w);
}

// The cursor at a point, once the system has it there (put again until it is).
inline void CursorTo(POINT p)
{
    WaitUntil([&] {
        SetCursorPos(p.x, p.y);
        POINT c;
        GetCursorPos(&c);
        return c.x == p.x && c.y == p.y;
    });
}

// The mouse to the middle of a window (of any process), moved there as a user moves it, in
// small steps from beside it.
inline void MouseOver(HWND w)
{
    RECT r;
    GetWindowRect(w, &r);
    const POINT to{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    CursorTo({to.x - 3, to.y});
    for (int step = 1; step <= 3; ++step) {
        INPUT move{};
        move.type = INPUT_MOUSE;
        move.mi.dx = 1;
        move.mi.dwFlags = MOUSEEVENTF_MOVE;
        SendInput(1, &move, sizeof move);
        CursorTo({to.x - 3 + step, to.y});
    }
}

// Rests the pointer on the window until the condition holds, for at most ten seconds: the move
// is made again each second, since a busy system may drop the pointer's first arrival.
inline bool HoverUntil(HWND w, const std::function<bool()>& cond)
{
    for (int i = 0; i < 10; ++i) {
        MouseOver(w);
        if (WaitUntil(cond, 1000)) return true;
    }
    return false;
}

// The command line of a run on a data folder and a program folder (both ending in a
// separator): a backslash before a closing quote is doubled, so that it stays a backslash.
inline std::string ProgramArgs(const std::string& data, const std::string& prog, const std::string& extra = "")
{
    return "\"-D" + data + "\\\" \"-P" + prog + "\\\"" + (extra.empty() ? "" : " " + extra);
}

// A run of the real program on a data folder and a program folder (both ending in a
// separator), as every program test starts and ends one.
class ProgramRun {
public:
    std::string Args(const std::string& extra = "") const { return ProgramArgs(data, prog, extra); }
    // Starts the program on the folders (with extra switches) and waits until it has loaded the
    // data and reached its message loop, its main window maximized when asked: the main
    // window, or null with the stage that failed added as a test failure.
    HWND Open(Karv& k, const std::string& extra = "", bool maximize = false) const
    {
        if (!k.Start(Args(extra))) {
            ADD_FAILURE() << "the program did not start";
            return nullptr;
        }
        HWND main = k.WaitMain();
        if (!main) {
            ADD_FAILURE() << "no main window";
            return nullptr;
        }
        if (!k.WaitLoaded(main)) {
            ADD_FAILURE() << "the data were not loaded";
            return nullptr;
        }
        if (maximize) ShowWindow(main, SW_MAXIMIZE);
        return main;
    }
    // The main window closed as a user closes it: the program's exit code, or -1 when it did
    // not end in ms milliseconds.
    static int Close(Karv& k, HWND main, int ms = 30000)
    {
        PostMessageA(main, WM_CLOSE, 0, 0);
        return k.WaitExit(ms);
    }

    std::string data, prog;
};

// A data folder and a program folder of their own for each test, filled by the demo school.
class ProgramTest : public ::testing::Test, public ProgramRun {
protected:
    void SetUp() override
    {
        data = dir.Path() + "data folder\\";
        prog = dir.Path() + "prog\\";
        CreateDirectoryA(data.c_str(), nullptr);
        CreateDirectoryA(prog.c_str(), nullptr);
        ASSERT_TRUE(Exists(KarvExe())) << KarvExe();
    }
    // The demo school; with normsystem its staff's time kept by norm system. The demo tool
    // writes the same school every time (but the moment in its change counter), so it runs
    // once per test program and kind, and each test gets a copy of that school.
    void MakeDemo(bool normsystem = false)
    {
        static TempDir skoler;
        static bool lavet[2] = {false, false};
        const std::string skole = skoler.Path() + (normsystem ? "norm\\" : "demo\\");
        if (!lavet[normsystem]) {
            CreateDirectoryA(skole.c_str(), nullptr);
            ASSERT_EQ(RunToEnd("\"" + BuildDir() + "tools\\karvdemo.exe\" " + (normsystem ? "--normsystem " : "") + "\"" +
                               skole + "\\\""),
                      0);
            lavet[normsystem] = true;
        }
        // (The tool refuses a folder that has its settings already.)
        ASSERT_FALSE(Exists(data + "ini\\karv.ini")) << data;
        ASSERT_TRUE(CopyTree(skole, data)) << skole << " -> " << data;
    }
    // The demo school with the installation's files (fonts, palette, column layouts).
    void MakeInstalledDemo(bool normsystem = false)
    {
        MakeDemo(normsystem);
        CopyInstallationFiles(data);
    }
    TempDir dir;
};
