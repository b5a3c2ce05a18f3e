#include "students/ui/mvkontaktwnd.h"

#include <atomic>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/frontend.h"
#include "platform/messages.h"
#include "platform/testqueries.h"
#include "platform/threads.h"
#include "resources/karv_res.h"
#include "store/settingkeys.h"
#include "students/mvexport.h"
#include "students/mvkontakt.h"

namespace {

const char kMvkontaktwndKlasse[] = "WC_Morvika_Kontakt";

struct KontaktData {
    MorvikaSession s;               // the worker's while a run is under way
    std::string tekst;              // the status line shown; only the window's thread writes it
    std::thread worker;
    std::atomic<bool> stop{false};
    std::atomic<bool> slut{true};   // the worker has returned (or none was started)
    bool koerer = false;            // a run is under way (until UM_CONTACT_DONE)
    // The worker's latest status line, waiting for the window's thread (UM_MV_STATUS).
    std::mutex postLaas;
    std::string nyTekst;
    bool harNy = false;
};

HWND gKontakt = nullptr;
KontaktData* gKontaktData = nullptr;   // the window's data from its creation to its end
PaneMouseFn gMus = nullptr;

KontaktData* Data(HWND wnd) { return reinterpret_cast<KontaktData*>(GetWindowLongPtrA(wnd, GWLP_USERDATA)); }
HWND Hoved() { return static_cast<HWND>(UiWindow(UiTarget::Main)); }

// A call the worker has run on the user-interface thread: 1 run, 2 refused (closing).
struct UiKald {
    const std::function<void()>* fn;
    int tilstand;
};
bool PaaUi(const std::function<void()>& fn)
{
    UiKald k{&fn, 0};
    SendMessageA(gKontakt, UM_MV_ON_UI, 0, reinterpret_cast<LPARAM>(&k));
    return k.tilstand == 1;
}

// ---- dialog 154: user and password -------------------------------------------------------

void OkNaarUdfyldt(HWND dlg)
{
    const bool begge = GetWindowTextLengthA(GetDlgItem(dlg, IDC_MV_BRUGER)) > 0 &&
                       GetWindowTextLengthA(GetDlgItem(dlg, IDC_MV_KODE)) > 0;
    EnableWindow(GetDlgItem(dlg, IDOK), begge);
}

INT_PTR CALLBACK MorvikaLoginDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    auto* s = reinterpret_cast<MorvikaSession*>(GetWindowLongPtrA(dlg, DWLP_USER));
    switch (msg) {
    case WM_INITDIALOG: {
        SetWindowLongPtrA(dlg, DWLP_USER, lp);
        s = reinterpret_cast<MorvikaSession*>(lp);
        SetWindowTextA(dlg, ("Morvika-login (" + s->Database + ")").c_str());
        SetDlgItemTextA(dlg, IDC_MV_BRUGER, s->User.c_str());
        SendDlgItemMessageA(dlg, IDC_MV_BRUGER, EM_LIMITTEXT, 63, 0);
        SendDlgItemMessageA(dlg, IDC_MV_KODE, EM_LIMITTEXT, 63, 0);
        SetFocus(GetDlgItem(dlg, s->User.empty() ? IDC_MV_BRUGER : IDC_MV_KODE));
        return FALSE;
    }
    case WM_COMMAND:
        if (HIWORD(wp) == EN_CHANGE) OkNaarUdfyldt(dlg);
        if (LOWORD(wp) == IDOK) {
            char buf[64];
            GetDlgItemTextA(dlg, IDC_MV_BRUGER, buf, sizeof buf);
            s->User = buf;
            GetDlgItemTextA(dlg, IDC_MV_KODE, buf, sizeof buf);
            s->Password = buf;
            SecureZeroMemory(buf, sizeof buf);
            EndDialog(dlg, IDOK);
        } else if (LOWORD(wp) == IDCANCEL) {
            EndDialog(dlg, IDCANCEL);
        }
        return TRUE;
    default: return FALSE;
    }
}

// ---- dialog 155: the role ----------------------------------------------------------------

INT_PTR CALLBACK MorvikaRolleValgDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    auto* s = reinterpret_cast<MorvikaSession*>(GetWindowLongPtrA(dlg, DWLP_USER));
    switch (msg) {
    case WM_INITDIALOG:
        SetWindowLongPtrA(dlg, DWLP_USER, lp);
        s = reinterpret_cast<MorvikaSession*>(lp);
        for (size_t i = 0; i < s->Roller.size(); ++i)
            SendDlgItemMessageA(dlg, IDC_MV_ROLLER, LB_ADDSTRING, 0, LPARAM(s->Roller.Tekst(i).c_str()));
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wp) == IDC_MV_ROLLER && HIWORD(wp) == LBN_SELCHANGE)
            EnableWindow(GetDlgItem(dlg, IDOK), SendDlgItemMessageA(dlg, IDC_MV_ROLLER, LB_GETCURSEL, 0, 0) != LB_ERR);
        if (LOWORD(wp) == IDOK) {
            s->ValgtRolle = int(SendDlgItemMessageA(dlg, IDC_MV_ROLLER, LB_GETCURSEL, 0, 0));
            EndDialog(dlg, IDOK);
        } else if (LOWORD(wp) == IDCANCEL) {
            EndDialog(dlg, IDCANCEL);
        }
        return TRUE;
    default: return FALSE;
    }
}

// ---- dialogs 159 and 160 of the export ---------------------------------------------------

INT_PTR CALLBACK MorvikaOptDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM)
{
    switch (msg) {
    case WM_INITDIALOG:
        CheckRadioButton(dlg, IDC_MV_SERVER, IDC_MV_MORVIKA,
                         SettingInt("flag", "morvikaexport") == 1 ? IDC_MV_MORVIKA : IDC_MV_SERVER);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wp) == IDOK) {
            SkrivSettingText("flag", "morvikaexport", IsDlgButtonChecked(dlg, IDC_MV_MORVIKA) ? "1" : "0");
            EndDialog(dlg, IDOK);
        } else if (LOWORD(wp) == IDCANCEL) {
            EndDialog(dlg, IDCANCEL);
        }
        return TRUE;
    default: return FALSE;
    }
}

struct Datoer {
    uint32_t* fra;
    uint32_t* til;
};

INT_PTR CALLBACK MorvikaDatesDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    auto* d = reinterpret_cast<Datoer*>(GetWindowLongPtrA(dlg, DWLP_USER));
    switch (msg) {
    case WM_INITDIALOG:
        SetWindowLongPtrA(dlg, DWLP_USER, lp);
        d = reinterpret_cast<Datoer*>(lp);
        SetDlgItemTextA(dlg, IDC_MV_FRA, std::to_string(*d->fra).c_str());
        SetDlgItemTextA(dlg, IDC_MV_TIL, std::to_string(*d->til).c_str());
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wp) == IDOK) {
            char fra[32], til[32];
            GetDlgItemTextA(dlg, IDC_MV_FRA, fra, sizeof fra);
            GetDlgItemTextA(dlg, IDC_MV_TIL, til, sizeof til);
            const int fejl = MorvikaDatesCheck(fra, til, d->fra, d->til);
            if (fejl) SetFocus(GetDlgItem(dlg, fejl == 1 ? IDC_MV_FRA : IDC_MV_TIL));
            else EndDialog(dlg, IDOK);
        } else if (LOWORD(wp) == IDCANCEL) {
            EndDialog(dlg, IDCANCEL);
        }
        return TRUE;
    default: return FALSE;
    }
}

// ---- the worker's hooks ------------------------------------------------------------------

// A status line of the worker: left for the window's thread, which shows it when it takes
// UM_MV_STATUS (the lines keep their order with the worker's other posted messages).
void Status(const char* tekst)
{
    KontaktData* d = gKontaktData;
    if (!d) return;
    {
        std::lock_guard<std::mutex> laas(d->postLaas);
        d->nyTekst = tekst;
        d->harNy = true;
    }
    PostMessageA(gKontakt, UM_MV_STATUS, 0, 0);
}

// UM_MV_STATUS: the worker's latest line, when it has not been shown yet.
void TagStatus(HWND wnd, KontaktData* d)
{
    std::string tekst;
    {
        std::lock_guard<std::mutex> laas(d->postLaas);
        if (!d->harNy) return;
        tekst.swap(d->nyTekst);
        d->harNy = false;
    }
    SetWindowTextA(wnd, tekst.c_str());
}

bool Login(MorvikaSession* s)
{
    INT_PTR svar = IDCANCEL;
    PaaUi([&] {
        svar = DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_MV_LOGIN), Hoved(), MorvikaLoginDlgProc,
                               reinterpret_cast<LPARAM>(s));
    });
    return svar == IDOK;
}

bool RolleDialog(MorvikaSession* s)
{
    INT_PTR svar = IDCANCEL;
    PaaUi([&] {
        svar = DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_MV_ROLLE), Hoved(),
                               MorvikaRolleValgDlgProc, reinterpret_cast<LPARAM>(s));
    });
    return svar == IDOK;
}

void Worker(HWND wnd, KontaktData* d)
{
    // What the exchange keeps between calls goes with this scope, before the thread ends.
    const ThreadKeptScope kept;
    MvKontaktHooks h;
    h.Status = Status;
    h.Login = Login;
    h.RolleDialog = RolleDialog;
    h.Stop = &d->stop;
    const bool svar = MorvikaThread(&d->s, h);
    // The end of the run and its answer are posted after its status lines: the window's thread
    // shows the run's outcome, ends the run and then imports the answer, in that order.
    PostMessageA(wnd, UM_CONTACT_DONE, 0, 0);
    if (svar && !d->stop) PostToTarget(UiTarget::Main, UM_MV_IMPORT_ARRIVED);
    d->slut = true;
}

// Joins a worker that has returned or is about to; the user-interface thread answers its
// sent messages meanwhile.
void Afvent(KontaktData* d)
{
    while (!d->slut) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_SENDMESSAGE);
        MSG m;
        PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    if (d->worker.joinable()) d->worker.join();
}

void Tegn(HWND wnd, KontaktData* d)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(wnd, &ps);
    RECT rc;
    GetClientRect(wnd, &rc);
    FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
    rc.top += 2;
    DrawEdge(dc, &rc, BDR_SUNKENOUTER, BF_RECT);
    InflateRect(&rc, -4, 0);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    HGDIOBJ gammel = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    DrawTextA(dc, d->tekst.c_str(), -1, &rc, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    SelectObject(dc, gammel);
    EndPaint(wnd, &ps);
}

LRESULT CALLBACK MorvikaKontaktWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    KontaktData* d = Data(wnd);
    switch (msg) {
    case WM_CREATE:
        d = new KontaktData;
        InitMorvikaSession(&d->s);
        SetWindowLongPtrA(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(d));
        gKontakt = wnd;
        gKontaktData = d;
        return 0;
    case UM_MV_CONTACT:
        if (!d || d->koerer) return 0;
        Afvent(d);
        d->koerer = true;
        d->slut = false;
        d->worker = std::thread(Worker, wnd, d);
        return 0;
    case UM_CONTACT_DONE:
        if (d) d->koerer = false;
        return 0;
    case UM_MV_STATUS:
        if (d) TagStatus(wnd, d);
        return 0;
    case UM_GET_MV_KONTAKT:
        if (!TestQueriesAnswered()) return DefWindowProcA(wnd, msg, wp, lp);
        return d && d->koerer ? 1 : 0;
    case UM_MV_ON_UI: {
        auto* k = reinterpret_cast<UiKald*>(lp);
        if (!k) return 0;
        if (!d || d->stop) {
            k->tilstand = 2;
            return 0;
        }
        (*k->fn)();
        k->tilstand = 1;
        return 0;
    }
    case WM_SETTEXT:
        DefWindowProcA(wnd, msg, wp, lp);
        if (d && lp) {
            d->tekst = std::string(reinterpret_cast<const char*>(lp)).substr(0, 127);
            InvalidateRect(wnd, nullptr, TRUE);
        }
        return TRUE;
    case WM_MOUSEMOVE:
    case WM_MOUSEHOVER:
    case WM_MOUSELEAVE:
        if (gMus && gMus(wnd, msg)) return 0;
        return DefWindowProcA(wnd, msg, wp, lp);
    case WM_PAINT:
        if (d) Tegn(wnd, d);
        else DefWindowProcA(wnd, msg, wp, lp);
        return 0;
    case WM_DESTROY:
        if (d) {
            d->stop = true;
            Afvent(d);
            // Only a changed user is written: a run that logged on as the stored user (or not at
            // all, a read-only run among them) leaves the settings file as it was.
            if (d->s.User != SettingText("kontakt", "mvbruger"))
                SkrivSettingText("kontakt", "mvbruger", d->s.User.c_str());
            SetWindowLongPtrA(wnd, GWLP_USERDATA, 0);
            if (gKontaktData == d) gKontaktData = nullptr;
            delete d;
        }
        if (gKontakt == wnd) gKontakt = nullptr;
        return 0;
    default: return DefWindowProcA(wnd, msg, wp, lp);
    }
}

}  // namespace

HWND CreateMorvikaKontakt(HWND parent, PaneMouseFn mouse)
{
    gMus = mouse;
    static bool registreret = false;
    if (!registreret) {
        WNDCLASSA wc{};
        wc.style = CS_OWNDC;
        wc.lpfnWndProc = MorvikaKontaktWndProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = kMvkontaktwndKlasse;
        registreret = RegisterClassA(&wc) != 0;
    }
    return CreateWindowExA(0, kMvkontaktwndKlasse, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0, 0, parent, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

void MorvikaWindowServices(StudentPlanServices& s)
{
    s.MorvikaExportDialog = [] {
        return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_MV_VALG), Hoved(), MorvikaOptDlgProc, 0) ==
               IDOK;
    };
    s.MorvikaDatesDialog = [](uint32_t* fra, uint32_t* til) {
        Datoer d{fra, til};
        return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_MV_DATOER), Hoved(), MorvikaDatesDlgProc,
                               reinterpret_cast<LPARAM>(&d)) == IDOK;
    };
    // The import's texts; while a run is under way (one the import itself started) its own
    // lines keep the window.
    s.MvContactText = [](const char* tekst) {
        if (gKontakt && !(gKontaktData && gKontaktData->koerer)) SetWindowTextA(gKontakt, tekst);
    };
}
