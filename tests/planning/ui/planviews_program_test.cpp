// The plan window's staff-task summary, correction work and the automatic timetabler's
// request in the real program on the demo school: Alt+F2 opens the plan window with "PlanOpg"
// beside it, which shows the current employment's figures in view M and follows the plan to
// another employment; R switches to the correction-work view, Enter on a period or week
// cell of a subject row opens "Rette arbejde", OK enters the total and the cell keeps the typed
// tasks; Shift+Ctrl+E with the plan window open writes data\as_exp.json for the plan group and
// shows the closing box. The pane of common subjects and students (40270) opens beside the plan
// window, follows its current activity and gives the plan's row the teacher of its row (M).
#include <windows.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "planning/planmodel.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "shell/startup.h"
#include "store/calendar.h"
#include "store/events.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/recfields.h"
#include "store/tabdata.h"
#include "store/tabfile.h"
#include "store/tablehandles.h"
#include "support/ui/karvprocess.h"
#include "support/ui/screenshot.h"
#include "support/ui/skemafind.h"
#include "support/ui/wait.h"

namespace {

HWND FindPlan(HWND main) { return KlasseVindue(main, "PlanWndClass"); }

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

// The demo school made ready for the pane of common subjects: "7b DA" ended the day before the
// plan groups begin, shares three students with "7a DA" and had Danish in the first week with
// a teacher that the plan's Danish row of "7a DA" does not have. The plan's Danish row of
// "7a DA" (blocks of two) wants ten lessons in the group's first week, which holds none of
// them, so the timetabler's request has a plan event; the activity has the planning period's
// weeks.
struct FaellesFag {
    uint32_t a = 0, b = 0, fag = 0, laerer = 0, uge = 0;
};

bool Levende(const Tabel& t, uint32_t r)
{
    const uint8_t* rec = RecFra1(t, r);
    return rec && RecStatusOf(t, rec) >= 10 && RecStatusOf(t, rec) <= 29;
}

FaellesFag GivFaellesFag(const std::string& data)
{
    FaellesFag f;
    gDataSti = data;
    SetupFilePaths();
    if (SetPlanningPeriodFromSettings() != 0) return f;
    for (const Tabel& t : {kAkti, kAnfo, kFfgrund, kFftaltab, kFagelv})
        if (LoadTab(t.def, t.data) != 0) return f;
    if (LoadSkemabeg() != 0) return f;
    const Felt navn{&gTabDef_akti, "Aktivitet"}, fra{&gTabDef_akti, "Fradato"}, til{&gTabDef_akti, "Tildato"};
    for (uint32_t r = 1; r < RecAntal(kAkti); ++r) {
        if (!Levende(kAkti, r)) continue;
        if (GetText(RecOf(kAkti, r), navn) == "7a DA") f.a = r;
        if (GetText(RecOf(kAkti, r), navn) == "7b DA") f.b = r;
    }
    uint32_t m1 = 0, m2 = 0, grund = 0;
    for (uint32_t r = 1; r < RecAntal(kFfgrund); ++r) {
        const auto* g = reinterpret_cast<const FfgrundRec*>(RecFra1(kFfgrund, r));
        if (g && g->ObjType == kRaekkeFag && g->Aktivitet == f.a && g->Dublet == 0) {
            f.fag = g->Skolefag;
            m1 = g->Medarbejder1;
            m2 = g->Medarbejder2;
            grund = r;
        }
    }
    for (uint32_t r = 1; r < RecAntal(kAnfo) && !f.laerer; ++r)
        if (Levende(kAnfo, r) && r != m1 && r != m2) f.laerer = r;
    TabData* uge1 = SkemabegUgeTabForKolonne(1);
    if (!f.a || !f.b || !f.fag || !f.laerer || !uge1) return FaellesFag{};
    uint8_t* a = RecOfW(kAkti, f.a);
    WrU32(a + kAkti.def->Felt[kAkti.def->iStartUge].Offset, ColumnToWeek(1));
    WrU32(a + kAkti.def->Felt[kAkti.def->iSlutUge].Offset, ColumnToWeek(gAntalUger));
    reinterpret_cast<FfgrundRec*>(RecOfW(kFfgrund, grund))->LektionsBlok = 2;
    // The request is made for the plan's week: the group's first one, where its cursor starts.
    FftaltabRec tal{};
    tal.Id = 990101;
    tal.ffgrund_id = grund;
    tal.PlanStatus = 0x04;
    tal.Uge = f.uge = ColumnToWeek(1);
    tal.Lektioner = 100;
    tal.Ejer = uint8_t(gInsNr);
    tal.Status = 10;
    const uint32_t nt = NewRec(kFftaltab.data, kFftaltab.def);
    std::memcpy(GetRec(kFftaltab.data, nt, kFftaltab.def), &tal, sizeof tal);
    uint8_t* b = RecOfW(kAkti, f.b);
    SetU32(b, fra, AddDays(gFraDato, -365));
    SetU32(b, til, AddDays(gFraDato, -1));
    const uint32_t n = NewRec(kFagelv.data, kFagelv.def);
    uint8_t* fe = GetRec(kFagelv.data, n, kFagelv.def);
    SetU32(fe, Felt{&gTabDef_fagelv, "akti1_id"}, f.a);
    SetU32(fe, Felt{&gTabDef_fagelv, "akti2_id"}, f.b);
    SetU32(fe, Felt{&gTabDef_fagelv, "Fælles_Elever"}, 3);
    fe[kFagelv.def->Felt[kFagelv.def->iStatus].Offset] = 10;
    uint32_t hoved = 0;
    for (int raekke = 0; raekke < 2; ++raekke) {
        SkeRec s{};
        s.id = 990001u + uint32_t(raekke);
        s.Status = kSyncIBrug | kSyncServer;
        s.akti_id = raekke == 0 ? f.b : 0;
        s.skfa_id = raekke == 0 ? f.fag : 0;
        s.anfo_id = raekke == 1 ? f.laerer : 0;
        s.Dag = 1;
        s.Lektion = 1;
        s.Starttid = 800;
        s.Sluttid = 845;
        s.Antal_std_lektioner = 1.0f;
        s.Ejer = uint8_t(gInsNr);
        s.Hvorfra = 'S';
        const uint32_t r = NewRec(uge1, &gSkeTabDef);
        if (raekke == 0) hoved = r;
        s.Forste = hoved;
        std::memcpy(GetRec(uge1, r, &gSkeTabDef), &s, sizeof s);
    }
    for (const Tabel& t : {kAkti, kFfgrund, kFftaltab, kFagelv}) {
        MarkAllDirty(t.def, t.data);
        if (SaveTab(t.def, t.data, nullptr) != 0) return FaellesFag{};
    }
    if (SaveSkemabeg() != 0) return FaellesFag{};
    FreeSkemabeg();
    FreeAllTabs();
    return f;
}

// The stored employments of the plan's Dublet-0 row of an activity and subject.
std::pair<uint32_t, uint32_t> GemtRaekke(const std::string& data, uint32_t akti, uint32_t fag)
{
    gDataSti = data;
    SetupFilePaths();
    std::pair<uint32_t, uint32_t> ud{0, 0};
    if (LoadTab(kFfgrund.def, kFfgrund.data) != 0) return ud;
    for (uint32_t r = 1; r < RecAntal(kFfgrund); ++r) {
        const auto* g = reinterpret_cast<const FfgrundRec*>(RecFra1(kFfgrund, r));
        if (g && g->ObjType == kRaekkeFag && g->Aktivitet == akti && g->Skolefag == fag && g->Dublet == 0)
            ud = {g->Medarbejder1, g->Medarbejder2};
    }
    FreeAllTabs();
    return ud;
}

class PlanViewsProgramTest : public ProgramTest {
protected:
    // The program with the plan window opened by its command; null when either is missing.
    HWND AabnPlan(Karv& k, HWND* main)
    {
        *main = Open(k, "", true);
        if (!*main) return nullptr;
        PostMessageA(*main, WM_COMMAND, IDM_PLAN_VINDUE, 0);
        HWND plan = Karv::WaitFor([&] { return FindPlan(*main); }, 60000);
        if (!plan) ADD_FAILURE() << LaesAll(data + "log\\karv.log");
        return plan && Karv::Idle(*main) ? plan : nullptr;
    }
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
    const FaellesFag ff = GivFaellesFag(data);
    ASSERT_TRUE(ff.a && ff.uge);
    Karv k;
    HWND main = Open(k, "", true);
    ASSERT_TRUE(main);
    // Alt+F2 as the user types it: the plan window with the staff-task summary beside it.
    SetForegroundWindow(main);
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == main; }, 10000));
    INPUT altF2[] = {KeyEvent(VK_MENU, false), KeyEvent(VK_F2, false), KeyEvent(VK_F2, true),
                     KeyEvent(VK_MENU, true)};
    ASSERT_EQ(SendInput(4, altF2, sizeof(INPUT)), 4u);
    HWND plan = Karv::WaitFor([&] { return FindPlan(main); }, 60000);
    ASSERT_TRUE(plan) << LaesAll(data + "log\\karv.log");
    HWND opg = Karv::WaitFor([&] { return KlasseVindue(main, "PlanMedOpgWndClass"); }, 30000);
    ASSERT_TRUE(opg);
    ASSERT_TRUE(Karv::Idle(main));
    RECT ro{};
    GetClientRect(opg, &ro);
    EXPECT_GT(ro.right, 100);
    EXPECT_GT(ro.bottom, 60);
    Karv::WaitPainted(opg);
    GemWindowPng(opg, "planmedopg_view_A");
    Key(main, plan, VK_NEXT);   // view M: the rows are employments
    Key(main, plan, VK_DOWN);
    Karv::WaitPainted(opg);
    GemWindowPng(opg, "planmedopg_view_M");
    auto ansat = [&] { return SendMessageA(opg, UM_GET_CUR_OBJECT, 0, 0); };
    const LRESULT foersteAnsat = ansat();
    std::printf("PlanOpg employment: %d\n", int(foersteAnsat));
    EXPECT_NE(foersteAnsat, 0);
    // It follows the plan down to another employment's rows.
    for (int i = 0; i < 30 && ansat() == foersteAnsat; ++i) Key(main, plan, VK_DOWN);
    EXPECT_NE(ansat(), foersteAnsat);
    EXPECT_NE(ansat(), 0);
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
            GemWindowPng(dlg, "rettearbejde_dialog");
        }
        Svar(k, main, dlg, IDCANCEL);
        sidste = VK_DOWN;
        Key(main, plan, sidste);
    }
    EXPECT_TRUE(fundet) << "no subject row took the correction work";
    Karv::WaitPainted(plan);
    GemWindowPng(plan, "planwnd_correction_entered");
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
    ASSERT_TRUE(b.hwnd) << LaesAll(data + "log\\karv.log");
    if (b.caption == "Medarbejder i andre plan grupper") {
        Karv::Answer(b, IDOK);
        b = k.WaitBox(60000, "Eksport afsluttet!");
    }
    EXPECT_EQ(b.caption, "Eksport afsluttet!") << b.text;
    EXPECT_EQ(b.text.find("Data for uge "), 0u) << b.text;
    EXPECT_NE(b.text.find("er nu eksporteret til"), std::string::npos) << b.text;
    GemWindowPng(b.hwnd, "zodurodiz_export_box");
    Karv::Answer(b, IDOK);
    ASSERT_TRUE(Karv::Idle(main));
    const std::string json = LaesAll(fil);
    EXPECT_NE(json.find("\"planbegivenheder\":["), std::string::npos) << json.substr(0, 400);
    // The Danish row's ten lessons, none of them placed yet, in the plan's week.
    EXPECT_NE(json.find("\"uger\":[{\"ugenr\":" + std::to_string(ff.uge) + ",\"lektioner\":10}]"), std::string::npos)
        << json.substr(0, 400);
    const size_t pb = json.find("\"planbegivenheder\"");
    std::printf("as_exp.json: %zu bytes; plan events: %s\n", json.size(),
                pb == std::string::npos ? "" : json.substr(pb, 300).c_str());
    EXPECT_EQ(Close(k, main), 0);
}

// The pane of common subjects and students opened by its command beside the plan window: it
// follows the plan's current activity, its own keys move its rows and M gives the plan the
// row's teacher; the command again closes it.
TEST_F(PlanViewsProgramTest, CommonSubjectsPaneFollowsThePlan)
{
    MakeInstalledDemo();
    const FaellesFag ff = GivFaellesFag(data);
    ASSERT_TRUE(ff.a && ff.b && ff.fag && ff.laerer);
    Karv k;
    HWND main = nullptr;
    HWND plan = AabnPlan(k, &main);
    ASSERT_TRUE(plan);
    ASSERT_EQ(SendMessageA(plan, UM_GET_TAB_TYPE, 0, 0), 'K');

    PostMessageA(main, WM_COMMAND, IDM_PLAN_FAELLES, 0);
    HWND fel = Karv::WaitFor([&] { return KlasseVindue(main, "PlanFelWndClass"); }, 30000);
    ASSERT_TRUE(fel);
    ASSERT_TRUE(Karv::Idle(main));
    // Beside the plan window, not over it.
    RECT rp{}, rf{};
    GetWindowRect(plan, &rp);
    GetWindowRect(fel, &rf);
    EXPECT_GE(rf.left, rp.right) << rf.left << " " << rp.right;
    EXPECT_GT(rf.right - rf.left, 150);
    auto felt = [&](WPARAM n) { return SendMessageA(fel, UM_GET_PLANFEL, n, 0); };
    auto cur = [&] { return SendMessageA(plan, UM_GET_CUR_OBJECT, 0, 0); };
    EXPECT_EQ(felt(0), cur());

    // It follows the plan's current activity down its rows, with the plan window active (the
    // focused pane keeps its own row).
    SendMessageA(plan, UM_ACTIVATE, 1, 0);
    ASSERT_TRUE(Karv::Idle(main));
    LRESULT foer = cur();
    bool skiftet = false;
    for (int i = 0; i < 30 && !skiftet; ++i) {
        Key(main, plan, VK_DOWN);
        skiftet = cur() != foer && cur() != 0;
    }
    ASSERT_TRUE(skiftet) << "the plan's current activity never changed";
    EXPECT_EQ(felt(0), cur());

    // On the Danish row of "7a DA" the pane lists "7b DA" with Danish and the teacher of its
    // lessons before the group.
    for (int i = 0; i < 30; ++i) Key(main, plan, VK_UP);   // to the first row
    for (int i = 0; i < 60 && cur() != LRESULT(ff.a); ++i) Key(main, plan, VK_DOWN);
    ASSERT_EQ(cur(), LRESULT(ff.a));
    Key(main, plan, VK_DOWN);   // from the activity's header to its first subject row
    ASSERT_EQ(cur(), LRESULT(ff.a));
    EXPECT_EQ(felt(0), LRESULT(ff.a));
    ASSERT_EQ(felt(1), 1);
    EXPECT_EQ(felt(2), 1);
    EXPECT_EQ(felt(3), LRESULT(ff.b));
    EXPECT_EQ(felt(4), LRESULT(ff.fag));
    EXPECT_EQ(felt(5), LRESULT(ff.laerer));
    Karv::WaitPainted(fel);
    GemWindowPng(fel, "planfel_pane");

    // M gives the plan's row the teacher.
    PostMessageA(fel, WM_KEYDOWN, 'M', 1);
    ASSERT_TRUE(Karv::Idle(main));

    // The command again closes it.
    PostMessageA(main, WM_COMMAND, IDM_PLAN_FAELLES, 0);
    ASSERT_TRUE(Karv::WaitFor([&] { return KlasseVindue(main, "PlanFelWndClass") ? nullptr : main; }, 30000));
    EXPECT_EQ(Close(k, main), 0);
    const auto [m1, m2] = GemtRaekke(data, ff.a, ff.fag);
    EXPECT_TRUE(m1 == ff.laerer || m2 == ff.laerer) << m1 << " " << m2;
}

}  // namespace
