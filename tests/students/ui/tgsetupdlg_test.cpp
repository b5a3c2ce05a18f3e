// The set-up dialogs of student planning in this process, driven from a second thread: the
// group set-up refuses too few weeks with its text and the count field selected, keeps each
// mode's marks across switches and writes back only on OK; the activity dialog refuses a count
// that is no multiple of the block size; the simulation dialog gives run count and method.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/messages.h"
#include "resources/karv_res.h"
#include "store/period.h"
#include "students/ui/tgsetupdlg.h"
#include "support/recorder.h"
#include "support/ui/modal.h"
#include "support/ui/screenshot.h"
#include "support/ui/wait.h"

namespace {

// Window procedure of the owner window. It answers the slot-count message with 8, the number the
// tests expect in the limit texts "Max 8 uger" and "Max 8"; every other message gets the default
// handling.
LRESULT CALLBACK EjerProc(HWND w, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == UM_TGPLAN_SLOTCOUNT) return 8;
    return DefWindowProcA(w, msg, wp, lp);
}

std::string Tekst(HWND w)
{
    char buf[512] = {};
    // The window belongs to this process, so the text is fetched by a message that waits for the
    // window's thread. Text beyond 511 characters is cut, and a failed call leaves the zeroed
    // buffer, so the result is empty.
    GetWindowTextA(w, buf, sizeof buf);
    return buf;
}
std::string Felt(HWND dlg, int id) { return Tekst(GetDlgItem(dlg, id)); }

// Whether the field's whole text is selected.
bool HeleValgt(HWND dlg, int id)
{
    DWORD fra = 0, til = 0;
    SendDlgItemMessageA(dlg, id, EM_GETSEL, WPARAM(&fra), LPARAM(&til));
    // The test til > 0 keeps an empty field, where start, end and length are all 0, from counting
    // as selected.
    return fra == 0 && til == DWORD(GetWindowTextLengthA(GetDlgItem(dlg, id))) && til > 0;
}

HWND Fokus(HWND dlg)
{
    // GetFocus would only see the calling thread's own focus, so the dialog's thread is asked
    // instead. The call fails unless cbSize is set, and the result is then null.
    GUITHREADINFO gi{};
    gi.cbSize = sizeof gi;
    GetGUIThreadInfo(GetWindowThreadProcessId(dlg, nullptr), &gi);
    return gi.hwndFocus;
}

// The click is posted, not sent: a sent click on OK would hold the driving thread until the
// message box it raises is closed. The caller must therefore wait for the effect before reading
// the dialog.
void Klik(HWND dlg, int id) { PostMessageA(GetDlgItem(dlg, id), BM_CLICK, 0, 0); }
bool Krydset(HWND dlg, int id) { return SendDlgItemMessageA(dlg, id, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// The ids of the ticked boxes of the layout shown.
std::vector<int> Krydsede(HWND dlg)
{
    std::vector<int> v;
    // The ids are walked in ascending order, so the result can be compared directly with a sorted
    // list. An id without a control in the current layout is skipped.
    for (int id = IDC_TG_MARK; id < IDC_TG_UGER; ++id)
        if (GetDlgItem(dlg, id) && Krydset(dlg, id)) v.push_back(id);
    return v;
}

class TgSetupDialogs : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = EjerProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "TgPlanEjer";
        RegisterClassA(&wc);
        ejer = CreateWindowExA(0, "TgPlanEjer", "Elevplan", WS_OVERLAPPEDWINDOW, 30, 30, 600, 400, nullptr, nullptr,
                               wc.hInstance, nullptr);
        ShowWindow(ejer, SW_SHOW);
    }
    static void TearDownTestSuite() { DestroyWindow(ejer); }
    void SetUp() override
    {
        // The period must be set before the marks are sized, since their length comes from
        // gAntalUger. A failure here ends SetUp and the test body is not run.
        ASSERT_EQ(SetPlanningPeriod(20240801, 20250731, 20240801), 0);
        TidsModeInterval[0] = {1, 4, 1, 1, 1, 2};   // Monday and Tuesday, four lessons
        // Ten weeks of the group's period from column 6, five of them used; lessons 1-2 of Monday.
        rec.UgeMarks.assign(size_t(gAntalUger) + 2, -1);
        // Columns 6 to 15 belong to the group and the odd ones, 7, 9, 11, 13 and 15, get a 1 for
        // marked. The even ones get 0, and columns outside stay at -1.
        for (int k = 6; k < 16; ++k) rec.UgeMarks[size_t(k)] = k % 2;
        // Two days laid end to end: a lesson's index is day * kLekPerDag + lesson, both from 0, so
        // Tuesday starts at kLekPerDag.
        rec.LekMarks.assign(2 * kLekPerDag, 0);
        rec.LekMarks[0] = rec.LekMarks[1] = 1;
        // UgeAntal is 6 against five marked weeks, which makes OK fail in week mode; LekAntal 2
        // agrees with the two marked lessons.
        rec.Min = 1, rec.Max = 26, rec.UgeAntal = 6, rec.UgeDel = 1, rec.LekAntal = 2, rec.LekDel = 2;
    }

    // One owner window serves the whole suite, while rec is built afresh for each test.
    static inline HWND ejer = nullptr;
    PeriodeScope periode_;
    TgSetupRec rec;
};

TEST_F(TgSetupDialogs, GroupSetUpRefusesTooFewWeeksAndKeepsEachModesMarks)
{
    UiRecorder ui;
    const TgSetupRec foer = rec;
    std::string titel, maks, uger, lektioner, fokus;
    std::vector<int> ugeKryds, ugeIgen, lekKryds, lekIgen;
    // The driver only fills the locals; the checks come after the dialog has closed. A wait that
    // times out returns early and leaves later locals empty, so the expectations on them fail.
    const INT_PTR ud = RunModal(
        ejer, [&] { return INT_PTR(RunTgSetupDialog(ejer, rec)); },
        [&](HWND dlg) {
            titel = Tekst(dlg);
            maks = Felt(dlg, IDC_SETUP_MAKS);
            ugeKryds = Krydsede(dlg);
            uger = GemWindowPng(dlg, "tg_opsaet_uger");
            Klik(dlg, IDOK);
            if (!WaitUntil([&] { return ui.Boxes().size() == 1; }, 10000)) return;
            // The box can be recorded before the dialog has moved the focus, so focus and
            // selection are waited for as well. On a timeout fokus stays empty.
            if (WaitUntil([&] { return Fokus(dlg) == GetDlgItem(dlg, IDC_TG_ANTAL) && HeleValgt(dlg, IDC_TG_ANTAL); },
                          10000))
                fokus = "603";
            Klik(dlg, IDC_TG_LEKTIONER);
            // The changed caption is the sign that the posted switch has been handled; reading the
            // boxes earlier could give the old layout.
            if (!WaitUntil([&] { return Tekst(dlg) == "Opsætning af lektioner"; }, 10000)) return;
            lekKryds = Krydsede(dlg);
            Klik(dlg, IDC_TG_MARK + kLekPerDag);       // Tuesday, lesson 1
            Klik(dlg, IDC_TG_MARK + kLekPerDag + 1);   // and 2
            // Posted clicks are handled in order, so once the second box is ticked the first click
            // has been handled too.
            if (!WaitUntil([&] { return Krydset(dlg, IDC_TG_MARK + kLekPerDag + 1); }, 10000)) return;
            lektioner = GemWindowPng(dlg, "tg_opsaet_lektioner");
            Klik(dlg, IDC_TG_UGER);
            if (!WaitUntil([&] { return Tekst(dlg) == "Opsætning af uger"; }, 10000)) return;
            ugeIgen = Krydsede(dlg);
            Klik(dlg, IDC_TG_LEKTIONER);
            if (!WaitUntil([&] { return Tekst(dlg) == "Opsætning af lektioner"; }, 10000)) return;
            lekIgen = Krydsede(dlg);
            PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0);
        });
    EXPECT_EQ(ud, 0);
    EXPECT_EQ(titel, "Opsætning af uger");
    EXPECT_EQ(maks, "Max 8 uger");
    // Week boxes count from 0 and columns from 1: marked column 7 is box 6, and column 15 is box
    // 14.
    EXPECT_EQ(ugeKryds, (std::vector<int>{IDC_TG_MARK + 6, IDC_TG_MARK + 8, IDC_TG_MARK + 10, IDC_TG_MARK + 12,
                                          IDC_TG_MARK + 14}));
    EXPECT_EQ(ugeIgen, ugeKryds);
    EXPECT_EQ(lekKryds, (std::vector<int>{IDC_TG_MARK, IDC_TG_MARK + 1}));
    // Monday's two lessons come from the record and Tuesday's two from the clicks, which survived
    // the switch to weeks and back.
    EXPECT_EQ(lekIgen, (std::vector<int>{IDC_TG_MARK, IDC_TG_MARK + 1, IDC_TG_MARK + kLekPerDag,
                                         IDC_TG_MARK + kLekPerDag + 1}));
    EXPECT_EQ(fokus, "603");
    const auto bokse = ui.Boxes();
    // The assertion stops the test before bokse[0] is read from an empty list.
    ASSERT_EQ(bokse.size(), 1u);
    EXPECT_EQ(bokse[0].caption, "Fejl markering");
    EXPECT_EQ(bokse[0].text,
              "Du har kun markeret 5 uger, hvor der skal markeres mindst 6 uger.\nEllers ret antal uger til mindst 5 "
              "uger.");
    // Cancel wrote nothing back.
    EXPECT_EQ(rec.UgeMarks, foer.UgeMarks);
    EXPECT_EQ(rec.LekMarks, foer.LekMarks);
    // The dialog was showing lessons when it was cancelled, yet the record keeps week mode.
    EXPECT_EQ(rec.UgeMode, 1);
    EXPECT_FALSE(uger.empty());
    EXPECT_FALSE(lektioner.empty());
}

TEST_F(TgSetupDialogs, GroupSetUpWritesTheChosenModeBackOnOk)
{
    UiRecorder ui;
    const TgSetupRec foer = rec;
    const INT_PTR ud = RunModal(
        ejer, [&] { return INT_PTR(RunTgSetupDialog(ejer, rec)); },
        [&](HWND dlg) {
            Klik(dlg, IDC_TG_LEKTIONER);
            if (!WaitUntil([&] { return Tekst(dlg) == "Opsætning af lektioner"; }, 10000)) return;
            Klik(dlg, IDC_TG_MARK + kLekPerDag);
            Klik(dlg, IDC_TG_MARK + kLekPerDag + 1);
            if (!WaitUntil([&] { return Krydset(dlg, IDC_TG_MARK + kLekPerDag + 1); }, 10000)) return;
            // Four lessons are now ticked, two on each day, so the count is set to 4 to agree. The
            // texts are set synchronously and are in place before the posted OK is handled.
            SetDlgItemTextA(dlg, IDC_TG_ANTAL, "4");
            SetDlgItemTextA(dlg, IDC_TG_MAX, "30");
            Klik(dlg, IDOK);
        });
    EXPECT_EQ(ud, 1);
    // Five marked weeks against a count of 6 raise no box here, because OK is given in lesson
    // mode.
    EXPECT_TRUE(ui.Boxes().empty());
    EXPECT_EQ(rec.UgeMode, 0);
    EXPECT_EQ(rec.LekAntal, 4u);
    EXPECT_EQ(rec.LekDel, 2u);
    EXPECT_EQ(rec.Max, 30u);
    std::vector<int32_t> lek = foer.LekMarks;
    lek[kLekPerDag] = lek[kLekPerDag + 1] = 1;
    EXPECT_EQ(rec.LekMarks, lek);
    EXPECT_EQ(rec.UgeMarks, foer.UgeMarks);
    EXPECT_EQ(rec.UgeAntal, 6u);
}

TEST_F(TgSetupDialogs, ActivityDialogRefusesACountOutsideWholeBlocks)
{
    UiRecorder ui;
    LaEditRec la;
    // 6 weeks in blocks of 4 leave 2 over, so the first OK is refused; the block size 3 entered
    // later divides 6 evenly and is accepted.
    la.Min = 1, la.Max = 5, la.Antal = 6, la.Blok = 4, la.Aktiv = 1;
    std::string gruppe, maks, fokus;
    const INT_PTR ud = RunModal(
        ejer, [&] { return INT_PTR(RunLaEditDialog(ejer, la, true)); },
        [&](HWND dlg) {
            gruppe = Felt(dlg, IDC_LA_GRUPPE);
            maks = Felt(dlg, IDC_SETUP_MAKS);
            Klik(dlg, IDOK);
            if (!WaitUntil([&] { return ui.Boxes().size() == 1; }, 10000)) return;
            if (WaitUntil([&] { return Fokus(dlg) == GetDlgItem(dlg, IDC_LA_BLOK) && HeleValgt(dlg, IDC_LA_BLOK); },
                          10000))
                fokus = "1152";
            SetDlgItemTextA(dlg, IDC_LA_BLOK, "3");
            Klik(dlg, IDC_LA_LUK);
            if (!WaitUntil([&] { return Krydset(dlg, IDC_LA_LUK); }, 10000)) return;
            Klik(dlg, IDOK);
        });
    EXPECT_EQ(ud, 1);
    EXPECT_EQ(gruppe, "Værdier for holdstørrelser + antal uger");
    EXPECT_EQ(maks, "Max 8");
    EXPECT_EQ(fokus, "1152");
    const auto bokse = ui.Boxes();
    ASSERT_EQ(bokse.size(), 1u);
    EXPECT_EQ(bokse[0].caption, "Fejl i blok størrelse");
    EXPECT_EQ(bokse[0].text, "Uge antal er ikke delelig med blok størrelse.\n");
    EXPECT_EQ(la.Antal, 6u);
    EXPECT_EQ(la.Blok, 3u);
    EXPECT_EQ(la.Luk, 1);
    EXPECT_EQ(la.Aktiv, 1);
}

TEST_F(TgSetupDialogs, SimulationDialogGivesRunCountAndMethod)
{
    UiRecorder ui;
    // Method 2 shows as the IDC_SIM_BEGGE button checked, and choosing IDC_SIM_KUN1 gives method
    // 1.
    long antal = 100;
    int mode = 2;
    std::string vist;
    bool begge = false;
    INT_PTR ud = RunModal(
        ejer, [&] { return INT_PTR(RunSimuleringDialog(ejer, antal, mode)); },
        [&](HWND dlg) {
            vist = Felt(dlg, IDC_SIM_ANTAL);
            begge = Krydset(dlg, IDC_SIM_BEGGE);
            SetDlgItemTextA(dlg, IDC_SIM_ANTAL, "25");
            Klik(dlg, IDC_SIM_KUN1);
            if (!WaitUntil([&] { return Krydset(dlg, IDC_SIM_KUN1); }, 10000)) return;
            Klik(dlg, IDOK);
        });
    EXPECT_EQ(ud, 1);
    EXPECT_EQ(vist, "100");
    EXPECT_TRUE(begge);
    EXPECT_EQ(antal, 25);
    EXPECT_EQ(mode, 1);
    // The second run starts from the 25 and 1 that the first wrote back. Its text is no number,
    // but Cancel must leave both values as they were.
    ud = RunModal(
        ejer, [&] { return INT_PTR(RunSimuleringDialog(ejer, antal, mode)); },
        [&](HWND dlg) {
            SetDlgItemTextA(dlg, IDC_SIM_ANTAL, "abc");
            PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0);
        });
    EXPECT_EQ(ud, 0);
    EXPECT_EQ(antal, 25);
    EXPECT_EQ(mode, 1);
}

}  // namespace
