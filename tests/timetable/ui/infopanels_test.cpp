// The information panels and the find dialogs as real windows: the event panel fed the
// schedule window's event message for fixture events, the correction panels' change marks,
// the build panel with a holiday balance, the find dialogs over a stand-in schedule window
// driven by clicks, and "Auto skema". Screenshots go to the build folder.
#include <windows.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/switchfield.h"
#include "kit/ui/cellpaint_seam.h"
#include "kit/ui/paint.h"
#include "platform/messages.h"
#include "platform/statescope.h"
#include "resources/karv_res.h"
#include "shell/ui/mainwnd.h"
#include "shell/ui/wndclasses.h"
#include "store/rules_fixture.h"
#include "store/services_timetable.h"
#include "store/tally/medtal.h"
#include "support/panel_fixture.h"
#include "support/recorder.h"
#include "support/ui/modal.h"
#include "support/ui/screenshot.h"
#include "support/ui/testwnd.h"
#include "support/ui/wait.h"
#include "timetable/ui/finddlg.h"
#include "timetable/ui/infopanels.h"

namespace {

// Returns null for an index at or past kPalCount instead of reading beyond gCellBrush.
// SetUpTestSuite installs it as the panels' brush source and TearDownTestSuite takes it away
// again.
HBRUSH PanelCellBrush(uint8_t index) { return index < kPalCount ? gCellBrush[index] : nullptr; }

// The host: answers that a window may become active and notes what it is told.
std::vector<UINT> gVaertFik;
// Noted messages still go on to DefWindowProcA; noting changes no answer. The order is kept, so a
// test can compare the whole list and thereby also prove that nothing else was reported.
LRESULT CALLBACK VaertProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == UM_CAN_ACTIVATE) return 1;
    if (msg == UM_WND_ACTIVATED || msg == UM_CLOSE_WND || msg == UM_RELAYOUT) gVaertFik.push_back(msg);
    return DefWindowProcA(wnd, msg, wp, lp);
}

// The stand-in schedule window: notes the criteria letters it is sent, answers its header height.
std::vector<std::string> gKriterier;
constexpr int kHovedHoejde = 30;
LRESULT CALLBACK SkemaProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == UM_SET_KRITERIER) {
        // The letters are copied into a string here, so the list does not depend on what the
        // sender does with its buffer after the send returns.
        gKriterier.emplace_back(reinterpret_cast<const char*>(lp));
        return 0;
    }
    if (msg == UM_GET_HEADER_HEIGHT) return kHovedHoejde;
    return DefWindowProcA(wnd, msg, wp, lp);
}

// The events the stand-in window shows: entry n is the (n-1)th.
std::vector<EventRef> gVist;
bool VistBegivenhed(UiWnd, uint32_t entry, int* aar, int* uge, uint32_t* rec)
{
    // Entries count from 1, so 0 means no event and gVist.size() is the last valid one. On false
    // the three out parameters are left untouched.
    if (entry == 0 || entry > gVist.size()) return false;
    *aar = gVist[entry - 1].aarIndeks;
    *uge = gVist[entry - 1].uge;
    *rec = gVist[entry - 1].hoved;
    return true;
}

HWND Child(HWND parent, const char* cls)
{
    return FindWindowExA(parent, nullptr, cls, nullptr);
}

// The child's outer rectangle in its parent's client coordinates. GetWindowRect answers in screen
// coordinates; a null source window tells MapWindowPoints so, and the RECT is passed as its two
// corner points.
RECT RectIn(HWND child)
{
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

::testing::AssertionResult Placed(HWND child, const PanelBox& b)
{
    const RECT r = RectIn(child);
    if (r.left == b.x && r.top == b.y && r.right - r.left == b.w && r.bottom - r.top == b.h)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "at " << r.left << "," << r.top << " " << r.right - r.left << "x"
                                         << r.bottom - r.top << ", expected " << b.x << "," << b.y << " " << b.w << "x"
                                         << b.h;
}

// Sent, not posted: the dialog has handled the click when this returns, so the next line of a test
// can look at its effect.
void Click(HWND dlg, int id) { SendMessageA(GetDlgItem(dlg, id), BM_CLICK, 0, 0); }
// A missing control also gives false, because a send to a null window answers 0. Where it matters
// that the control exists, test GetDlgItem separately.
bool Checked(HWND dlg, int id) { return SendMessageA(GetDlgItem(dlg, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }

class InfoPanelWindows : public RulesTest {
protected:
    static void SetUpTestSuite()
    {
        gHinstance = GetModuleHandleA(nullptr);
        CreateProgramPalette();
        gCellBrushSource = PanelCellBrush;
        ASSERT_TRUE(RegisterWndClasses());
        // The test classes are not unregistered in TearDownTestSuite, so when the suite is set up
        // again in the same process they are already there; that error counts as success.
        for (auto [navn, proc] : {std::make_pair("KarvInfoVaert", VaertProc), std::make_pair("KarvTestSkema", SkemaProc)})
            ASSERT_TRUE(RegisterTestClass(navn, proc, CS_OWNDC) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS);
    }
    static void TearDownTestSuite()
    {
        UnregisterWndClasses();
        gCellBrushSource = nullptr;
        DeletePalette();
    }
    void SetUp() override
    {
        // The base comes first because the Add calls below need its store. The three lists are
        // globals that outlive a test and must be emptied before the host is created, since it can
        // be told things from then on.
        RulesTest::SetUp();
        LoadDeliveredLayouts();
        gVaertFik.clear();
        gKriterier.clear();
        gVist.clear();
        vaert = CreateWindowExA(0, "KarvInfoVaert", "Panel", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, 30,
                                30, 900, 420, nullptr, nullptr, gHinstance, nullptr);
        ASSERT_TRUE(vaert);
        akti = Add("akti", {{"id", 11}, {"Aktivitet", "1a Dansk"}, {"Type", "UNDV"}});
        meda = Add("meda", {{"id", 12}, {"Initialer", "AB"}, {"Navn", "Anne Berg"}});
        // Links use the number Add returned, not the "id" field: the employment points at meda,
        // not at 12.
        anfo = Add("anfo", {{"id", 13}, {"meda_id", meda}});
        loka = Add("loka", {{"id", 14}, {"Lokalenr", "101"}});
    }
    void TearDown() override
    {
        // The host goes before the events are freed: correction panels a test leaves open hold
        // pointers to AktuelAVS and OprindeligAVS, and they are destroyed along with it. The check
        // covers a SetUp that stopped before the window existed.
        if (vaert) DestroyWindow(vaert);
        PumpMessages();
        FreeAVS(&AktuelAVS);
        FreeAVS(&OprindeligAVS);
        SwtFreeAll();
        RulesTest::TearDown();
    }
    // A top-level window without an owner, so TearDown does not reach it: the test that creates it
    // must destroy it.
    HWND Skemavindue(int x, int y, int w, int h)
    {
        return CreateWindowExA(0, "KarvTestSkema", "Skema", WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, y, w, h, nullptr,
                               nullptr, gHinstance, nullptr);
    }
    // Rebuilds the current event from nothing, so calls do not add up. The five staff tables are
    // parallel, one entry per staff member at the same index, and so are the two room tables; a
    // table grown alone would break the pairing. Lektion and regArt are set as well, so a test
    // wanting other values must assign them after this call.
    void AktuelHaendelse(int aktiviteter, int staff, int rooms)
    {
        FreeAVS(&AktuelAVS);
        for (int i = 0; i < aktiviteter; ++i) AktuelAVS.aktiTab.push_back(akti);
        for (int i = 0; i < staff; ++i) {
            AktuelAVS.anfoTab.push_back(anfo);
            AktuelAVS.skemarolTab.push_back(0);
            AktuelAVS.beregnTab.push_back(0);
            AktuelAVS.hvorfraTab.push_back(0);
            AktuelAVS.minutTab.push_back(-1);
        }
        for (int i = 0; i < rooms; ++i) {
            AktuelAVS.lokaTab.push_back(loka);
            AktuelAVS.lokrolleTab.push_back(0);
        }
        AktuelAVS.Lektion = 2;
        AktuelAVS.regArt = 'S';
    }

    HWND vaert = nullptr;
    uint32_t akti = 0, meda = 0, anfo = 0, loka = 0;
};

}  // namespace

// The panel is sent only an entry number. It reaches the event through the SkemaVisBegivenhed
// service, here VistBegivenhed, which looks it up in gVist; the order of the push_back calls
// therefore decides which case gets which event.
TEST_F(InfoPanelWindows, EventPanelShowsTheEventsItIsSent)
{
    ServiceScope<TimetableServices> skema([](TimetableServices& s) { s.SkemaVisBegivenhed = VistBegivenhed; });
    Add("ins", {{"Karvnr", 1}, {"Navn", "Egen skole"}});
    EventSpec uden;
    // Case 1 rests on this: without an end time the start text is expected empty too, while the
    // lesson is still shown.
    uden.slut = 0;
    gVist.push_back(AddEvent(uden, {{akti, 0}, {0, anfo}, {0, 0, 0, -1.0f, loka}}));
    EventSpec tornel;
    // 0xFE is 254, which as a signed byte is 254 - 256 = -2, the owner the second case names.
    tornel.ejer = 0xFE;
    gVist.push_back(AddEvent(tornel, {{akti}}));
    EventSpec udefra;
    udefra.status = 0x1040;
    const EventRef u = AddEvent(udefra, {{akti}});
    // The row is a local copy: it is changed here and has to be written back with SkrivSkeRow
    // before the panel can see the change. The 7 bytes are the six letters of SERVER and the
    // terminating zero.
    SkeRec row = EventRow(u, u.hoved);
    std::memcpy(row.Aendret_af, "SERVER", 7);
    // The digits run year, month, day, hour, minute, second: 20241105143000 is expected on the
    // panel as "20241105 14:30", without the seconds.
    row.Aendret_tid = 20241105143000.0;
    SkrivSkeRow(SkemabegUgeTabFor(u.aarIndeks, u.uge), u.hoved, row);
    gVist.push_back(u);

    HWND panel = CreateBegInfo(vaert, 0, 0, BegInfoWidth('F'), BegInfoHeight('F'), 'F', IDM_BEGIVENHED_BUND);
    ASSERT_TRUE(panel);
    ShowWindow(panel, SW_SHOW);
    EXPECT_EQ(gVaertFik, std::vector<UINT>{UM_WND_ACTIVATED}) << "the host agreed, so the panel became active";
    EXPECT_EQ(SendMessageA(panel, UM_GET_WND_CMD, 0, 0), IDM_BEGIVENHED_BUND);
    HWND data = Child(panel, "BegInfo2WndClass"), brik = Child(panel, "BrikInfoWndClass");
    ASSERT_TRUE(data && brik);

    struct Case {
        uint32_t entry;
        const char* what;
        std::function<void(const BegInfo2Texts&)> check;
    } cases[] = {
        {1, "no end time",
         [](const BegInfo2Texts& t) {
             EXPECT_EQ(t.lektion, " 2");
             EXPECT_EQ(t.start, "");
             EXPECT_EQ(t.slut, "");
             EXPECT_EQ(t.ejerNavn, "Egen skole");
         }},
        {2, "owner -2", [](const BegInfo2Texts& t) { EXPECT_EQ(t.ejerNavn, "TORNEL+"); }},
        {3, "changed outside",
         [](const BegInfo2Texts& t) {
             EXPECT_EQ(t.aendretAf, "SERVER");
             EXPECT_EQ(t.opd, "20241105 14:30");
         }},
        {0, "no event", [](const BegInfo2Texts& t) { EXPECT_EQ(t.status, ""); }},
    };
    {
        const StateScope<gVisBytFlyt> visBytFlyt;
        gVisBytFlyt = 1;
        // Entry 0 comes last on purpose of the check: the panel has shown three events by then, so
        // an empty status proves that the old contents were cleared.
        for (const Case& c : cases) {
            SendMessageA(panel, UM_EVENT_PANEL_SHOW, c.entry, LPARAM(vaert));
            PumpMessages();
            const BegInfo2Data* d = BegInfo2Shown(data);
            ASSERT_TRUE(d) << c.what;
            // The shown data exists even when there is no event; a zero id is what tells the two
            // apart.
            EXPECT_EQ(d->id != 0, c.entry != 0) << c.what;
            c.check(BegInfo2Tekster(*d));
            if (c.entry == 1) GemWindowPng(vaert, "info_event_panel_F");
        }
    }

    // The children for 'F', a narrow 'F' and 'H'.
    for (auto [arr, w, h] : {std::tuple{'F', BegInfoWidth('F'), BegInfoHeight('F')},
                             std::tuple{'F', BegInfoWidth('F') - 120, BegInfoHeight('F')},
                             std::tuple{'H', BegInfoWidth('H'), BegInfoHeight('H')}}) {
        HWND p = CreateBegInfo(vaert, 0, 0, w, h, arr, 0);
        ASSERT_TRUE(p);
        RECT c;
        GetClientRect(p, &c);
        // The expected boxes are worked out from the client area the window really got, not from w
        // and h, which are its outer size.
        const BegInfoLayout l = BegInfoLayOut(arr, c.right, c.bottom);
        EXPECT_TRUE(Placed(Child(p, "BegInfo2WndClass"), l.data)) << arr << " " << w;
        EXPECT_TRUE(Placed(Child(p, "BrikInfoWndClass"), l.brik)) << arr << " " << w;
        DestroyWindow(p);
    }
    DestroyWindow(panel);
}

TEST_F(InfoPanelWindows, CorrectionPanelsMarkWhatWasAdded)
{
    AktuelHaendelse(1, 1, 1);
    AktuelAVS.bemLinjer = {"Husk bøgerne"};
    AktuelAVS.retArt = 'R';
    // The copy must be taken before the event is changed below: it is the unchanged side of the
    // comparison. The panels are given the addresses of the two globals, so later changes reach
    // them with UM_REFRESH.
    CopyAVS(&OprindeligAVS, &AktuelAVS);
    const std::string letters = "KMLB";
    const int w = RetInfoPaneWidth(letters, 1000), h = RetInfoPaneHeight(&AktuelAVS, letters);
    // The numbers after the host are corners, not sizes. This panel spans 4 to 4 + w and the next
    // one 10 + w to 10 + 2 * w, so both are w wide with 6 pixels between them.
    HWND opr = CreateRetInfo(letters.c_str(), &OprindeligAVS, gHinstance, vaert, 4, 4, 4 + w, 4 + h, 'K',
                             "OPRINDELIGT INDHOLD");
    HWND ret = CreateRetInfo(letters.c_str(), &AktuelAVS, gHinstance, vaert, 10 + w, 4, 10 + 2 * w, 4 + h, 'K',
                             "INDHOLD RETTET TIL");
    ASSERT_TRUE(opr && ret);
    ShowWindow(opr, SW_SHOW);
    ShowWindow(ret, SW_SHOW);
    UpdateWindow(vaert);
    PumpMessages();
    const std::vector<std::string> uaendret = {"Aktiviteter", "Medarbejdere", "Lokaler", "Bemærkning"};
    EXPECT_EQ(*RetInfoShownLabels(ret), uaendret);

    // A staff member is added to the corrected event.
    const uint32_t meda2 = Add("meda", {{"id", 22}, {"Initialer", "CD"}});
    // One entry goes into each of the five staff tables, keeping them the same length as
    // AktuelHaendelse does.
    AktuelAVS.anfoTab.push_back(Add("anfo", {{"id", 23}, {"meda_id", meda2}}));
    AktuelAVS.skemarolTab.push_back(0);
    AktuelAVS.beregnTab.push_back(0);
    AktuelAVS.hvorfraTab.push_back(0);
    AktuelAVS.minutTab.push_back(-1);
    // Drops what the host was told while the panels were created and shown, so that the exact
    // comparison below sees only what the refreshes cause.
    gVaertFik.clear();
    SendMessageA(ret, UM_REFRESH, 0, 0);
    SendMessageA(opr, UM_REFRESH, 0, 0);
    PumpMessages();
    // Index 1 is the label for M, the second of the letters KMLB. Only the corrected panel gets
    // the mark; the original keeps its plain labels.
    EXPECT_EQ(RetInfoShownLabels(ret)->at(1), "Medarbejdere *");
    EXPECT_EQ(*RetInfoShownLabels(opr), uaendret);
    EXPECT_EQ(gVaertFik, std::vector<UINT>{UM_RELAYOUT}) << "the corrected panel grew a staff line";
    // The remark editor opens over the remark box.
    const auto* sted = reinterpret_cast<const InfoPanelPlace*>(SendMessageA(ret, UM_GET_PANEL_RECORD, 0, 0));
    ASSERT_TRUE(sted);
    EXPECT_GT(sted->bem.w, 0);
    EXPECT_EQ(sted->bem.h, 2 * kInfoLinje);
    GemWindowPng(vaert, "info_correction_panels");
}

TEST_F(InfoPanelWindows, BuildPanelShowsTheHolidayBalance)
{
    const uint32_t ferie = Add("skemarol", {{"id", 31}, {"Rolle", "F"}});
    // The balance is placed in the holiday year of today's date, so the test does not depend on
    // when it runs. A negative year would mean there is no cell to fill, hence the assertion.
    const uint32_t dato = CurrentDate();
    const int aar = TallyFerieAar(dato);
    ASSERT_GE(aar, 0);
    MedTalFerieCelle c{};
    c.FerieOverfoert = 2500;
    c.FerieOptjent = 25000;
    c.FeriePlanlagt = 5000;
    c.FerieAfholdt = 3000;
    c.FridageOptjent = 5000;
    FerieCelleScope ferieTal(meda, aar, c);

    AktuelHaendelse(1, 1, 0);
    // Both this role and regArt replace values AktuelHaendelse has just set, so they must follow
    // it. The balance belongs to meda, whom the event's only staff entry reaches through anfo.
    AktuelAVS.skemarolTab[0] = ferie;
    AktuelAVS.regArt = 'P';
    AktuelAVS.bemLinjer = {"Sommerferie"};
    HWND byg = CreateBygInfo(vaert, gHinstance, 0, 0, 740, 120, &AktuelAVS);
    ASSERT_TRUE(byg);
    ShowWindow(byg, SW_SHOW);
    UpdateWindow(byg);
    PumpMessages();
    const BygInfoSaldo* s = BygInfoShownBalance(byg);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->titel, "Ferie");
    ASSERT_FALSE(s->linjer.empty());
    EXPECT_EQ(s->linjer[0].vaerdi, 3);
    const auto* sted = reinterpret_cast<const InfoPanelPlace*>(SendMessageA(byg, UM_GET_PANEL_RECORD, 0, 0));
    ASSERT_TRUE(sted);
    EXPECT_EQ(sted->bem.y, 5 * kInfoLinje + 23);
    GemWindowPng(vaert, "info_build_panel_P");
    DestroyWindow(byg);
}

// Traces the letters from KSMLBREO. Staff off sends KLBREO, with S gone as well as M; rooms off
// sends KBREO; remark off sends KREO. The refused OK sends nothing, and remark on again sends
// KBREO, with B back in its old place and not at the end.
TEST_F(InfoPanelWindows, EditFindDialogRefusesAnEmptyChoiceAndSendsEveryChange)
{
    UiRecorder ui;
    AktuelHaendelse(1, 1, 1);
    HWND skema = Skemavindue(60, 60, 500, 300);
    RSDS r;
    r.skemaVindue = skema;
    r.objektArt = 'K';
    r.handling = 'R';
    FindKopierBogstaver(&r, "KSMLBREO");
    RECT client{};
    std::vector<int> ids;
    // RunFindDialog blocks until the dialog closes, so the second function works on it meanwhile.
    // Size and controls have to be collected there, because the window is gone when RunModal
    // returns.
    const INT_PTR res = RunModal(skema, [&] { return RunFindDialog(&r); }, [&](HWND dlg) {
        GetClientRect(dlg, &client);
        for (int id : {IDC_FIND_AKTI, IDC_FIND_FAG, IDC_FIND_MED, IDC_FIND_LOK, IDC_FIND_BEM, IDC_FIND_TID, IDOK, IDCANCEL})
            if (GetDlgItem(dlg, id)) ids.push_back(id);
        GemWindowPng(dlg, "find_edit_dialog");
        for (int id : {IDC_FIND_MED, IDC_FIND_LOK, IDC_FIND_BEM}) Click(dlg, id);
        Click(dlg, IDOK);   // refused: only the activities remain
        // The result of the wait is not checked here; the assertion on the number of boxes after
        // the dialog catches a box that never came.
        WaitUntil([&] { return ui.Boxes().size() == 1; });
        EXPECT_TRUE(IsWindowVisible(dlg));
        Click(dlg, IDC_FIND_BEM);
        Click(dlg, IDOK);
    });
    EXPECT_EQ(res, IDOK);
    EXPECT_EQ(client.bottom, 113);
    EXPECT_EQ(client.right, FindDlgWidth(r));
    EXPECT_EQ(ids, (std::vector<int>{IDC_FIND_MED, IDC_FIND_LOK, IDC_FIND_BEM, IDOK, IDCANCEL}));
    EXPECT_EQ(gKriterier, (std::vector<std::string>{"KLBREO", "KBREO", "KREO", "KBREO"}));
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].caption, "Afgrænsning ikke OK");
    EXPECT_EQ(ui.Boxes()[0].text, "Der skal vælges mindst 1 fælles egenskab udover aktivitet");
    EXPECT_STREQ(r.bogstaver, "KBREO");
    DestroyWindow(skema);
}

TEST_F(InfoPanelWindows, DeleteFindDialogOwnerChoicesAndTheTimeBox)
{
    HWND skema = Skemavindue(60, 60, 500, 300);
    // Without an event: only the owner choices.
    RSDS tom;
    // No event has been built in this test yet, so AktuelAVS is empty, and the dialog has no
    // activity box to offer.
    tom.skemaVindue = skema;
    tom.objektArt = 'M';
    tom.handling = 'S';
    tom.preview = 0;
    RECT client{};
    INT_PTR res = RunModal(skema, [&] { return RunFindDialog(&tom); }, [&](HWND dlg) {
        GetClientRect(dlg, &client);
        EXPECT_FALSE(GetDlgItem(dlg, IDC_FIND_AKTI));
        EXPECT_TRUE(Checked(dlg, IDC_FIND_EGNE));
        Click(dlg, IDC_FIND_ALLE);
        Click(dlg, IDC_FIND_ALLE);   // already chosen: nothing is sent
        EXPECT_TRUE(Checked(dlg, IDC_FIND_ALLE));
        EXPECT_FALSE(Checked(dlg, IDC_FIND_EGNE));
        GemWindowPng(dlg, "find_delete_dialog_empty");
        Click(dlg, IDOK);
    });
    EXPECT_EQ(res, IDOK);
    EXPECT_EQ(client.right, 297);
    EXPECT_EQ(client.bottom, 112);
    EXPECT_EQ(gKriterier, std::vector<std::string>{"A"});
    EXPECT_STREQ(tom.bogstaver, "A");

    // Another installation's event by time: "&Fremmede" first, and the time box counts.
    gKriterier.clear();
    AktuelHaendelse(1, 1, 1);
    // Lesson 0 with times 905 and 1130, 9.05 to 11.30, makes this an event by time. It has to come
    // after AktuelHaendelse, which sets lesson 2.
    AktuelAVS.Lektion = 0;
    AktuelAVS.Starttid = 905;
    AktuelAVS.Sluttid = 1130;
    RSDS r;
    r.skemaVindue = skema;
    r.objektArt = 'M';
    r.handling = 'S';
    r.fremmedDefault = 1;
    res = RunModal(skema, [&] { return RunFindDialog(&r); }, [&](HWND dlg) {
        EXPECT_TRUE(Checked(dlg, IDC_FIND_FREMMEDE));
        EXPECT_TRUE(Checked(dlg, IDC_FIND_TID));
        GemWindowPng(dlg, "find_delete_dialog");
        // Off and on again: the first click sends KMLBF, the second KMLBTF, with T returning
        // before F. Exactly two strings also show that opening the dialog and pressing OK send
        // none.
        Click(dlg, IDC_FIND_TID);
        Click(dlg, IDC_FIND_TID);
        Click(dlg, IDOK);
    });
    EXPECT_EQ(res, IDOK);
    EXPECT_EQ(gKriterier, (std::vector<std::string>{"KMLBF", "KMLBTF"}));
    EXPECT_STREQ(r.bogstaver, "KMLBTF");
    DestroyWindow(skema);
}

// OK returns the id of the chosen option, and with no click that is IDC_AUTO_GODKEND, the preset
// one. The last case chooses IDC_AUTO_SLET and then cancels: IDCANCEL must win over the choice.
TEST_F(InfoPanelWindows, AutoScheduleDialog)
{
    struct Case {
        int click;        // 0: none
        int button;
        INT_PTR result;
    } cases[] = {
        {0, IDOK, IDC_AUTO_GODKEND}, {IDC_AUTO_LAAS, IDOK, IDC_AUTO_LAAS}, {IDC_AUTO_AABEN, IDOK, IDC_AUTO_AABEN},
        {IDC_AUTO_SLET, IDOK, IDC_AUTO_SLET}, {IDC_AUTO_SLET, IDCANCEL, IDCANCEL},
    };
    for (const Case& c : cases) {
        std::string titel;
        const INT_PTR res = RunModal(vaert, [&] { return RunAutoSkema(vaert); }, [&](HWND dlg) {
            char buf[64] = {};
            GetWindowTextA(dlg, buf, sizeof buf);
            // Copied out while the dialog is open, and compared after it has closed.
            titel = buf;
            if (c.click) Click(dlg, c.click);
            Click(dlg, c.button);
        });
        EXPECT_EQ(titel, "Auto skema");
        EXPECT_EQ(res, c.result) << c.click;
    }
}
