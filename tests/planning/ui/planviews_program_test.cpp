// The plan window's staff-task summary, correction work and the automatic timetabler's
// request in the real program on the demo school: "PlanOpg" opens beside the plan window and
// shows the current employment's figures in view M; R switches to the correction-work view, Enter on a period or week
// cell of a subject row opens "Rette arbejde", OK enters the total and the cell keeps the typed
// tasks; Shift+Ctrl+E with the plan window open writes data\as_exp.json for the plan group and
// shows the closing box.
#include <windows.h>

#include <cstddef>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "planning/planmodel.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "support/ui/karvprocess.h"
#include "support/ui/screenshot.h"
#include "support/ui/wait.h"

namespace {

BOOL CALLBACK FindPlanProc(HWND h, LPARAM lp)
{
    char cls[32] = "";
    GetClassNameA(h, cls, sizeof cls);
    if (std::string(cls) == "PlanWndClass") {
        *reinterpret_cast<HWND*>(lp) = h;
        return FALSE;
    }
    return TRUE;
}

struct Soeg {
    const char* cls;
    HWND found;
};

BOOL CALLBACK FindChildProc(HWND h, LPARAM lp)
{
    auto* s = reinterpret_cast<Soeg*>(lp);
    char cls[64] = "";
    GetClassNameA(h, cls, sizeof cls);
    if (std::string(cls) == s->cls && IsWindowVisible(h)) {
        s->found = h;
        return FALSE;
    }
    return TRUE;
}

HWND FindChild(HWND main, const char* cls)
{
    Soeg s{cls, nullptr};
    EnumChildWindows(main, FindChildProc, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

HWND FindPlan(HWND main)
{
    HWND found = nullptr;
    EnumChildWindows(main, FindPlanProc, reinterpret_cast<LPARAM>(&found));
    return found;
}

// The plan's mode and caption, read from the program's Plan record.
bool Mode(HWND plan, uint8_t* mode, std::string* caption, uint32_t* cursor = nullptr)
{
    DWORD_PTR adr = 0;
    if (!SendMessageTimeoutA(plan, UM_PLAN_GET, 0, 0, SMTO_NORMAL, 10000, &adr) || !adr) return false;
    DWORD pid = 0;
    GetWindowThreadProcessId(plan, &pid);
    HANDLE proc = OpenProcess(PROCESS_VM_READ, FALSE, pid);
    if (!proc) return false;
    const char* b = reinterpret_cast<const char*>(adr);
    char c[sizeof(Ens::Caption)] = "";
    GridScroll x{}, y{};
    SIZE_T n1 = 0, n2 = 0, n3 = 0, n4 = 0;
    const bool ok = ReadProcessMemory(proc, b + offsetof(Plan, PlanMode), mode, 1, &n1) &&
                    ReadProcessMemory(proc, b + offsetof(Plan, Ens) + offsetof(Ens, Caption), c, sizeof c, &n2) &&
                    ReadProcessMemory(proc, b + offsetof(Plan, StyrX), &x, sizeof x, &n3) &&
                    ReadProcessMemory(proc, b + offsetof(Plan, StyrY), &y, sizeof y, &n4);
    if (cursor) *cursor = y.current << 16 | x.current;
    CloseHandle(proc);
    c[sizeof c - 1] = '\0';
    *caption = c;
    return ok;
}

void SetText(HWND dlg, int id, const char* text)
{
    SendMessageA(GetDlgItem(dlg, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

class PlanViewsProgramTest : public ProgramTest {
protected:
    void Key(HWND main, HWND plan, WPARAM vk)
    {
        PostMessageA(plan, WM_KEYDOWN, vk, 1);
        ASSERT_TRUE(Karv::Idle(main));
    }
    // Enter on the plan window: the dialog it opened, else null. A key that opens a modal
    // dialog keeps the sent message from returning, so an answer means no dialog.
    HWND Enter(const Karv& k, HWND main, HWND plan)
    {
        DWORD_PTR r = 0;
        if (SendMessageTimeoutA(plan, WM_KEYDOWN, VK_RETURN, 1, SMTO_NORMAL, 3000, &r)) {
            EXPECT_TRUE(Karv::Idle(main));
            return nullptr;
        }
        return Karv::WaitFor([&] { return Dialog(k); }, 30000);
    }
    // "Rette arbejde" when it is open.
    HWND Dialog(const Karv& k) const
    {
        return k.FindTop("#32770", [](HWND h) { return Title(h) == "Rette arbejde"; });
    }
    void Svar(const Karv& k, HWND main, HWND dlg, int id)
    {
        Karv::Answer(Box{dlg, "", ""}, id);
        ASSERT_TRUE(Karv::WaitFor([&] { return Dialog(k) ? nullptr : main; }, 30000));
        ASSERT_TRUE(Karv::Idle(main));
    }
};

TEST_F(PlanViewsProgramTest, CorrectionWorkDialogAndTheTimetablersRequest)
{
    MakeInstalledDemo();
    Karv k;
    HWND main = Open(k, "", true);
    ASSERT_TRUE(main);
    PostMessageA(main, WM_COMMAND, IDM_PLAN_VINDUE, 0);
    HWND plan = Karv::WaitFor([&] { return FindPlan(main); }, 60000);
    ASSERT_TRUE(plan) << ReadAll(data + "log\\karv.log");
    ASSERT_TRUE(Karv::Idle(main));

    // The staff-task summary beside it, following the current employment.
    PostMessageA(main, WM_COMMAND, IDM_PLAN_MEDOPG, 0);
    HWND opg = Karv::WaitFor([&] { return FindChild(main, "PlanMedOpgWndClass"); }, 30000);
    ASSERT_TRUE(opg);
    ASSERT_TRUE(Karv::Idle(main));
    RECT ro{};
    GetClientRect(opg, &ro);
    EXPECT_GT(ro.right, 100);
    EXPECT_GT(ro.bottom, 60);
    Karv::WaitPainted(opg);
    SaveWindowPng(opg, "planmedopg_view_A");
    Key(main, plan, VK_NEXT);   // view M: the rows are employments
    Key(main, plan, VK_DOWN);
    Karv::WaitPainted(opg);
    SaveWindowPng(opg, "planmedopg_view_M");
    std::printf("PlanOpg employment: %d\n", int(SendMessageA(opg, UM_GET_CUR_OBJECT, 0, 0)));
    Key(main, plan, VK_PRIOR);

    Key(main, plan, 'R');
    uint8_t mode = 0;
    std::string caption;
    ASSERT_TRUE(Mode(plan, &mode, &caption));
    EXPECT_EQ(mode, kPlanModeRet);
    EXPECT_EQ(caption, "Planl\xe6gning - KARV - Rettearbejde");

    // Enter on the first rows until a period or week cell of a subject row keeps what OK
    // entered: 7 tasks of 20 minutes. After a change the cursor moves on by the last arrow
    // key, so the test steps back before it opens the cell again.
    bool fundet = false;
    WPARAM sidste = 0;
    for (int forsoeg = 0; forsoeg < 20 && !fundet; ++forsoeg) {
        HWND dlg = Enter(k, main, plan);
        if (!dlg) {
            sidste = forsoeg < 2 ? VK_RIGHT : VK_DOWN;   // from the whole-plan column on
            Key(main, plan, sidste);
            continue;
        }
        SetText(dlg, IDC_RA_ELEVER, "30");
        SetText(dlg, IDC_RA_OPGAVER, "7");
        SetText(dlg, IDC_RA_MINUTTER, "20");
        uint32_t foer = 0, efter = 0;
        ASSERT_TRUE(Mode(plan, &mode, &caption, &foer));
        Svar(k, main, dlg, IDOK);
        ASSERT_TRUE(Mode(plan, &mode, &caption, &efter));
        if (efter == foer) {   // nothing entered: a row without correction work
            sidste = VK_DOWN;
            Key(main, plan, sidste);
            continue;
        }
        Key(main, plan, sidste == VK_RIGHT ? VK_LEFT : VK_UP);
        dlg = Enter(k, main, plan);
        ASSERT_TRUE(dlg);
        if (DlgItemText(dlg, IDC_RA_OPGAVER) == "7" && DlgItemText(dlg, IDC_RA_MINUTTER) == "20") {
            fundet = true;
            EXPECT_EQ(DlgItemText(dlg, IDC_RA_ELEVTID), "0,00");
            SaveWindowPng(dlg, "rettearbejde_dialog");
        }
        Svar(k, main, dlg, IDCANCEL);
        sidste = VK_DOWN;
        Key(main, plan, sidste);
    }
    EXPECT_TRUE(fundet) << "no subject row took the correction work";
    Karv::WaitPainted(plan);
    SaveWindowPng(plan, "planwnd_correction_entered");
    Key(main, plan, VK_ESCAPE);

    const std::string fil = data + "data\\as_exp.json";
    ASSERT_FALSE(Exists(fil));
    // Shift and Ctrl held on the keyboard while E reaches the plan window.
    SetForegroundWindow(main);
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == main; }, 10000));
    INPUT ned[] = {KeyEvent(VK_SHIFT, false), KeyEvent(VK_CONTROL, false)};
    ASSERT_EQ(SendInput(2, ned, sizeof(INPUT)), 2u);
    ASSERT_TRUE(Karv::Idle(main));
    DWORD_PTR svar = 0;
    ASSERT_TRUE(SendMessageTimeoutA(plan, WM_KEYDOWN, 'E', 1, SMTO_NORMAL, 30000, &svar));
    INPUT op[] = {KeyEvent(VK_CONTROL, true), KeyEvent(VK_SHIFT, true)};
    ASSERT_EQ(SendInput(2, op, sizeof(INPUT)), 2u);
    Box b = k.WaitBox(60000);
    ASSERT_TRUE(b.hwnd) << ReadAll(data + "log\\karv.log");
    if (b.caption == "Medarbejder i andre plan grupper") {
        Karv::Answer(b, IDOK);
        b = k.WaitBox(60000, "Eksport afsluttet!");
    }
    EXPECT_EQ(b.caption, "Eksport afsluttet!") << b.text;
    EXPECT_EQ(b.text.find("Data for uge "), 0u) << b.text;
    EXPECT_NE(b.text.find("er nu eksporteret til"), std::string::npos) << b.text;
    SaveWindowPng(b.hwnd, "zodurodiz_export_box");
    Karv::Answer(b, IDOK);
    ASSERT_TRUE(Karv::Idle(main));
    const std::string json = ReadAll(fil);
    EXPECT_NE(json.find("\"planbegivenheder\":["), std::string::npos) << json.substr(0, 400);
    const size_t pb = json.find("\"planbegivenheder\"");
    std::printf("as_exp.json: %zu bytes; plan events: %s\n", json.size(),
                pb == std::string::npos ? "" : json.substr(pb, 300).c_str());
    EXPECT_EQ(Close(k, main), 0);
}

}  // namespace
