// A schedule window's record behind a real window: its status line made of the program's
// status strips, the pane texts as the cursor moves, the locked-period question and warning
// through the real message boxes, and the colour tables of the event editor's pane painted as
// the palette's cells.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "kit/grid.h"
#include "kit/palette.h"
#include "kit/switchfield.h"
#include "kit/ui/cellpaint_seam.h"
#include "kit/ui/paint.h"
#include "kit/ui/tooltip.h"
#include "kit/ui/workwnd.h"
#include "platform/messages.h"
#include "shell/ui/frontend_win32.h"
#include "shell/ui/mainwnd.h"
#include "shell/ui/statusbar.h"
#include "shell/ui/wndclasses.h"
#include "store/avs.h"
#include "store/rules_fixture.h"
#include "support/ui/karvprocess.h"
#include "support/ui/screenshot.h"
#include "support/ui/testwnd.h"
#include "support/ui/wait.h"
#include "timetable/skema.h"
#include "timetable/skemafarve.h"
#include "timetable/skemaopsaet.h"
#include "timetable/ui/skemastatbar.h"

namespace {

constexpr char kKlasse[] = "SkemaTestWndClass";
constexpr int kBredde = 640, kHoejde = 360;

SkeStruct* Rec(HWND h) { return reinterpret_cast<SkeStruct*>(GetWindowLongPtrA(h, GWLP_USERDATA)); }

void PlacerStatusLinje(SkeStruct* s)
{
    RECT r;
    GetClientRect(HWND(s->hwnd), &r);
    MoveWindow(HWND(s->Ens.hwndStatusLine), 0, r.bottom - kStatusLineHeight, r.right, kStatusLineHeight, TRUE);
    SkemaStatBarLayout(s);
}

// The cursor moves as a schedule window's keys move it: Left and Right along the X axis (the
// columns), Up and Down along the Y axis (the rows); the status panes then follow with the
// flag of the axis, and the previous position becomes the current one.
void Flyt(SkeStruct* s, WPARAM vk)
{
    const bool x = vk == VK_LEFT || vk == VK_RIGHT;
    GridScroll* a = x ? s->Ens.StyrX : s->Ens.StyrY;
    if (!a) return;
    if ((vk == VK_RIGHT || vk == VK_DOWN) && a->current < a->count) ++a->current;
    if ((vk == VK_LEFT || vk == VK_UP) && a->current > 1) --a->current;
    if (s->Ens.UgeTab && s->UgeAkse.current >= 1 && s->UgeAkse.current <= s->UgeAkse.count)
        gAktuelUgeKolonne = int(s->Ens.UgeTab[s->UgeAkse.current]);
    SkemaStatBar(s, x ? kSkemaTegnKolonner : kSkemaTegnRaekker);
    for (GridScroll* g : {&s->ObjektAkse, &s->UgeAkse, &s->SlotAkse}) g->previous = g->current;
}

// A dot schedule of the shown weeks as the event editor's pane shows it: a row per week, the
// mode's shown days across, a cell per visible lesson; a cell takes its day colour, else its
// slot colour, as a palette colour.
constexpr int kCelleB = 12, kCelleH = 14, kVenstre = 64, kTop = 22, kDagMellemrum = 4;
RECT CelleRect(const SkeStruct* s, int raekke, int dag, int slot)
{
    const TidsModeIntervalRec& m = TidsModeInterval[s->ModeIndex];
    const int v = m.SidsteSlot - m.FoersteSlot + 1;
    const int d = dag - m.FoersteUgedag;
    const int x = kVenstre + (d * v + slot - m.FoersteSlot) * kCelleB + d * kDagMellemrum;
    const int y = kTop + (raekke - 1) * (kCelleH + 1);
    return RECT{x, y, x + kCelleB - 1, y + kCelleH};
}

void TegnFarver(const SkeStruct* s, HDC dc)
{
    RECT alt;
    GetClientRect(HWND(s->hwnd), &alt);
    FillRect(dc, &alt, HBRUSH(GetStockObject(WHITE_BRUSH)));
    if (s->Layout != 'V' || !s->Ens.UgeTab) return;
    const TidsModeIntervalRec& m = TidsModeInterval[s->ModeIndex];
    SetBkMode(dc, TRANSPARENT);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    static const char* const kDage[] = {"", "Mandag", "Tirsdag", "Onsdag", "Torsdag", "Fredag", "Lørdag", "Søndag"};
    for (int d = m.FoersteUgedag; d <= m.SidsteUgedag; ++d) {
        const RECT r = CelleRect(s, 1, d, m.FoersteSlot);
        TextOutA(dc, r.left, 4, kDage[d], int(std::strlen(kDage[d])));
    }
    for (uint32_t i = 1; i <= s->UgeAkse.count; ++i) {
        const uint32_t kol = s->Ens.UgeTab[i];
        char tekst[16];
        std::snprintf(tekst, sizeof tekst, "Uge %02u", unsigned(ColumnToWeek(int(kol)) % 100));
        TextOutA(dc, 6, CelleRect(s, int(i), 1, 1).top, tekst, int(std::strlen(tekst)));
        for (int d = m.FoersteUgedag; d <= m.SidsteUgedag; ++d)
            for (int slot = m.FoersteSlot; slot <= m.SidsteSlot; ++slot) {
                uint8_t c = FarveDag(s->FarveDagTab, kol, d);
                if (c == 0) c = FarveSlot(s->FarveTimeTab, kol, d, slot);
                const RECT r = CelleRect(s, int(i), d, slot);
                FillRect(dc, &r, CellBrush(c));
                FrameRect(dc, &r, HBRUSH(GetStockObject(LTGRAY_BRUSH)));
            }
    }
}

LRESULT CALLBACK SkemaTestProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_NCCREATE)
        SetWindowLongPtrA(h, GWLP_USERDATA, LONG_PTR(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams));
    SkeStruct* s = Rec(h);
    if (!s) return DefWindowProcA(h, msg, wp, lp);
    switch (msg) {
    case WM_CREATE:
        s->hwnd = h;
        GenaktiverLaastAdvarsel();
        InitSkeLayout(s);
        SkemaMetrics(s);
        s->Ens.HasStatusLine = 1;
        s->Ens.hwndStatusLine = CreateStatusStrip(h, 0);
        CreateStatBar(s);
        PlacerStatusLinje(s);
        SkemaStatBar(s, kSkemaTegnAlt);
        return 0;
    case WM_SIZE:
        if (s->Ens.hwndStatusLine) PlacerStatusLinje(s);
        return 0;
    case WM_KEYDOWN: Flyt(s, wp); return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        TegnFarver(s, dc);
        EndPaint(h, &ps);
        return 0;
    }
    case WM_ERASEBKGND: return 1;
    case UM_WARN_LAAST: return WarnLaastPeriode(s, int(lp)) ? 1 : 0;
    case WM_DESTROY: DestroyStatBar(s); return 0;
    case WM_NCDESTROY: SetWindowLongPtrA(h, GWLP_USERDATA, 0); break;
    }
    return DefWindowProcA(h, msg, wp, lp);
}

struct Pane {
    HWND hwnd;
    int id;
    std::string tekst;
};

// The panes of the window's status line in their order along it.
std::vector<Pane> Panes(const SkeStruct* s)
{
    std::vector<Pane> p;
    for (UiWnd w : s->StatBar.hwndStatBar)
        if (w) p.push_back({HWND(w), GetDlgCtrlID(HWND(w)), Title(HWND(w))});
    return p;
}

// A message box of this thread's window, found and answered from a second thread while the box
// runs modally here; the thread gives up once the call it waits on has returned (faerdig).
struct Svar {
    std::string tekst;
    int standard = 0;   // the button Enter presses
    bool set = false;
    std::atomic<bool> faerdig{false};
};
std::thread Besvar(const char* titel, int knap, Svar* svar)
{
    return std::thread([titel, knap, svar] {
        HWND boks = nullptr;
        const auto fundet = [&] { return (boks = FindWindowA("#32770", titel)) != nullptr && IsWindowVisible(boks); };
        if (!WaitUntil([&] { return fundet() || svar->faerdig; }, 10000) || !boks) return;
        svar->set = true;
        svar->tekst = Title(GetDlgItem(boks, 0xFFFF));
        for (int id : {IDOK, IDCANCEL})
            if ((GetWindowLongA(GetDlgItem(boks, id), GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON) svar->standard = id;
        PostMessageA(boks, WM_COMMAND, WPARAM(knap), 0);
    });
}

class SkemaVindueTest : public RulesTest {
protected:
    static void SetUpTestSuite()
    {
        InstallWin32FrontEnd();
        gHinstance = GetModuleHandleA(nullptr);
        ASSERT_TRUE(RegisterWndClasses());
        ASSERT_TRUE(RegisterTestClass(kKlasse, SkemaTestProc, 0));
    }
    static void TearDownTestSuite()
    {
        UnregisterClassA(kKlasse, gHinstance);
        UnregisterWndClasses();
        SetFrontEnd(nullptr);
    }
    void SetUp() override
    {
        RulesTest::SetUp();
        const std::string mappe = gDataSti.back() == '\\' || gDataSti.back() == '/' ? gDataSti : gDataSti + "\\";
        CreateDirectoryA((mappe + "ini").c_str(), nullptr);
        ASSERT_TRUE(CopyInstallationFiles(mappe));
        SetPaletteFromSystemColours();
        ASSERT_TRUE(ReadPaletteFile(mappe + "ini\\karv.pal"));
        SwtFreeAll();
        LoadSwitchIni();
        TidsModeInterval[0] = {1, 8, 1, 3, 1, 5};
        tjenester_ = std::make_unique<ServiceScope<SkemaServices>>(SkemaStatBarServices);
        kontroller_ = std::make_unique<ServiceScope<KitControlServices>>(
            [](KitControlServices& k) { k.CreateStatusStrip = CreateStatusStrip; });
    }
    void TearDown() override
    {
        if (w) DestroyWindow(w);
        PumpMessages();
        s.reset();
        kontroller_.reset();
        tjenester_.reset();
        SwtFreeAll();
        RulesTest::TearDown();
    }

    // A schedule window of one object over the week columns given, as a week list: the weeks
    // across (X), the lessons down (Y), the one object on the third axis.
    HWND Aabn(char kind, uint32_t objekt, std::vector<uint32_t> kolonner)
    {
        const Tabel t = T(kind == 'K' ? "akti" : kind == 'M' ? "anfo" : "loka");
        s = std::make_unique<SkeStruct>();
        s->Ens.TabType = kind;
        s->Ens.pTabDef = t.def;
        s->Ens.pTabData = t.data;
        objekter_ = {0, objekt};
        s->Ens.ObjTab = objekter_.data();
        s->Ens.ObjTabAntal = 1;
        s->ObjektAkse.count = s->ObjektAkse.current = s->ObjektAkse.previous = 1;
        uger_ = {0};
        uger_.insert(uger_.end(), kolonner.begin(), kolonner.end());
        s->Ens.UgeTab = uger_.data();
        s->UgeAkse.count = uint32_t(kolonner.size());
        s->UgeAkse.current = s->UgeAkse.previous = 1;
        s->SlotAkse.count = 8;
        s->SlotAkse.current = s->SlotAkse.previous = 1;
        s->Ens.StyrX = &s->UgeAkse;
        s->Ens.StyrY = &s->SlotAkse;
        s->Ens.StyrSide = &s->ObjektAkse;
        gAktuelUgeKolonne = int(uger_[1]);
        // Shown without activation: the window system then has no focus to hand on when it goes.
        w = CreateWindowExA(WS_EX_NOACTIVATE, kKlasse, "Skema", WS_POPUP, 40, 40, kBredde, kHoejde, nullptr, nullptr,
                            gHinstance, s.get());
        if (w) ShowWindow(w, SW_SHOWNOACTIVATE);
        PumpMessages();
        return w;
    }
    // Marks every pane with a dash, so that a refreshed pane shows.
    void Streg()
    {
        for (const Pane& p : Panes(s.get())) SetWindowTextA(p.hwnd, "-");
    }
    std::vector<int> Opfrisket()
    {
        std::vector<int> n;
        const auto p = Panes(s.get());
        for (size_t i = 0; i < p.size(); ++i)
            if (p[i].tekst != "-") n.push_back(int(i));
        return n;
    }

    std::unique_ptr<SkeStruct> s;
    HWND w = nullptr;
    std::vector<uint32_t> objekter_, uger_;
    std::unique_ptr<ServiceScope<SkemaServices>> tjenester_;
    std::unique_ptr<ServiceScope<KitControlServices>> kontroller_;
};

TEST_F(SkemaVindueTest, StatusLinePanesOfEachTable)
{
    const uint32_t lokale = Add("loka", {{"id", ++ids_}, {"Lokalenr", "A12"}});
    const uint32_t anfo = Employment("KLM");
    const uint32_t akti = Activity("2b");
    const struct {
        char kind;
        uint32_t objekt;
        bool elevLektioner;
        std::vector<int> ids;
    } tilfaelde[] = {
        {'L', lokale, false, {1, 2, 3}},
        {'M', anfo, false, {1, 2, 3, 104}},
        {'K', akti, false, {1, 2, 3, 4}},
        {'K', akti, true, {1, 2, 3, 4, 5, 6}},
    };
    for (const auto& t : tilfaelde) {
        if (t.elevLektioner) SetField(T("akti"), akti, {"Elevlektioner", 20});
        ASSERT_TRUE(Aabn(t.kind, t.objekt, {10, 11}));
        std::vector<int> ids;
        for (const Pane& p : Panes(s.get())) {
            ids.push_back(p.id);
            EXPECT_EQ(GetParent(p.hwnd), HWND(s->Ens.hwndStatusLine));
            RECT r;
            GetClientRect(p.hwnd, &r);
            EXPECT_GT(r.right, 100) << "the panes share the line";
        }
        EXPECT_EQ(ids, t.ids) << t.kind;
        DestroyWindow(w);
        w = nullptr;
        PumpMessages();
    }
    ASSERT_TRUE(Aabn('L', lokale, {10, 11}));
    EXPECT_EQ(Panes(s.get())[0].tekst, "A12") << "pane 0 shows the room's number";
}

TEST_F(SkemaVindueTest, TheStaffWindowsFourthPaneExplainsItsNumbers)
{
    ASSERT_TRUE(Aabn('M', Employment("KLM"), {10, 11}));
    ASSERT_TRUE(CreateTooltip(w, gHinstance));
    const auto p = Panes(s.get());
    ASSERT_EQ(p.size(), 4u);
    SendMessageA(p[3].hwnd, WM_MOUSEHOVER, 0, 0);
    EXPECT_TRUE(IsWindowVisible(gHwndTooltip));
    EXPECT_EQ(Title(gHwndTooltip), kStatBarNormTip);
    HideTooltip();
    SendMessageA(p[2].hwnd, WM_MOUSEHOVER, 0, 0);
    EXPECT_FALSE(IsWindowVisible(gHwndTooltip)) << "the other panes have none";
    DestroyTooltip();
}

TEST_F(SkemaVindueTest, PaneTextsFollowTheCursor)
{
    // A room window over three weeks: one lesson in the first, none in the second, and the third
    // in the next calendar year.
    const uint32_t lokale = Add("loka", {{"id", ++ids_}, {"Lokalenr", "B7"}});
    const int k = WeekToColumn(202451), nytaar = WeekToColumn(202502);
    EventSpec e;
    e.kol = k;
    e.std = 1.0f;
    AddEvent(e, {{0, 0, 0, -1.0f, lokale, 0}});
    ASSERT_TRUE(Aabn('L', lokale, {uint32_t(k), uint32_t(k + 1), uint32_t(nytaar)}));
    s->Brik.slot = 0;   // a week list of one object over the weeks
    ASSERT_EQ(s->StatBar.Antal, 3);
    EXPECT_EQ(Panes(s.get())[1].tekst, "Uge - lek:    1");

    const struct {
        WPARAM vk;
        std::vector<int> panes;
        const char* pane1;
    } skridt[] = {
        {VK_RIGHT, {0, 1}, "Uge - lek:    0"},     // a column within the year
        {VK_DOWN, {1}, "Uge - lek:    0"},         // a row: only the week's sum
        {VK_RIGHT, {0, 1, 2}, "Uge - lek:    0"},  // into the next year: its sums too
        {VK_LEFT, {0, 1, 2}, "Uge - lek:    0"},
        {VK_LEFT, {0, 1}, "Uge - lek:    1"},
    };
    for (const auto& t : skridt) {
        Streg();
        SendMessageA(w, WM_KEYDOWN, t.vk, 0);
        EXPECT_EQ(Opfrisket(), t.panes) << "key " << t.vk << " to week " << s->UgeAkse.current;
        EXPECT_EQ(Panes(s.get())[1].tekst, t.pane1);
    }
    Streg();
    SkemaStatBar(s.get(), kSkemaTegnAlt);
    EXPECT_EQ(Opfrisket(), (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(GemWindowPng(w, "karv_schedule_status_line").empty());
}

TEST_F(SkemaVindueTest, LockedPeriodThroughTheRealBoxes)
{
    ASSERT_TRUE(Aabn('L', Add("loka", {{"id", ++ids_}, {"Lokalenr", "C1"}}), {10, 11}));
    const uint32_t dato = SkemaUgeDato(s.get(), 1);
    gLaasDato = dato;

    // The question: Cancel is the default and stops the caller; OK goes on.
    for (const auto& [knap, stop] : {std::pair{IDCANCEL, true}, {IDOK, false}}) {
        Svar svar;
        std::thread bruger = Besvar("Låst periode", knap, &svar);
        const bool r = AskLaastPeriode(s.get(), 1, 0);
        svar.faerdig = true;
        bruger.join();
        ASSERT_TRUE(svar.set) << "no box";
        EXPECT_EQ(svar.tekst, "Vil du arbejde i LÅST periode?");
        EXPECT_EQ(svar.standard, IDCANCEL);
        EXPECT_EQ(r, stop);
    }
    gLaasDato = dato - 1;
    EXPECT_FALSE(AskLaastPeriode(s.get(), 1, 0)) << "no box for the day after the lock date";

    // The warning, once for the window until it is re-armed.
    gLaasDato = dato;
    Svar svar;
    std::thread bruger = Besvar("Låst periode", IDOK, &svar);
    EXPECT_EQ(SendMessageA(w, UM_WARN_LAAST, 0, 1), 1);
    svar.faerdig = true;
    bruger.join();
    ASSERT_TRUE(svar.set);
    EXPECT_EQ(svar.tekst, "Bemærk at du nu er ved at markere op i en LÅST periode!");
    Svar ingen;
    bruger = Besvar("Låst periode", IDOK, &ingen);
    EXPECT_EQ(SendMessageA(w, UM_WARN_LAAST, 0, 0), 0) << "shown once";
    ingen.faerdig = true;
    bruger.join();
    EXPECT_FALSE(ingen.set);
    // A new window re-arms it.
    DestroyWindow(w);
    ASSERT_TRUE(Aabn('L', Add("loka", {{"id", ++ids_}, {"Lokalenr", "C2"}}), {10, 11}));
    Svar igen;
    bruger = Besvar("Låst periode", IDOK, &igen);
    EXPECT_EQ(SendMessageA(w, UM_WARN_LAAST, 0, 0), 1);
    igen.faerdig = true;
    bruger.join();
    EXPECT_TRUE(igen.set);
}

// The event editor's pane for an event being built of activity A, staff member S and room R
// over the last six weeks of the period: A's own lesson, S and R busy elsewhere, B (sharing
// students with A) busy alone and in A's lesson; A begins on a Wednesday, S's employment ends
// a week before the period, which ends on a Thursday.
TEST_F(SkemaVindueTest, TheEditorPanePaintsItsColourTables)
{
    const StateScope<gCheckElevSammenfald> gemtCheck;
    gCheckElevSammenfald = 1;

    const uint32_t risy = Ringesystem(8);
    const int k0 = gAntalUger - 5;
    const uint32_t aStart = WeekDayToDate(ColumnToWeek(k0 + 1), 3);
    const uint32_t a = Activity("A"), b = Activity("B"), c = Activity("C");
    SetField(T("akti"), a, {"Fradato", aStart});
    const uint32_t sAnfo = Employment("S");
    const uint32_t sSlut = WeekDayToDate(ColumnToWeek(gAntalUger - 1), 5);
    SetField(T("anfo"), sAnfo, {"Tildato", sSlut});
    const uint32_t rum = Add("loka", {{"id", ++ids_}, {"Lokalenr", "R"}, {"Fradato", 20240801}, {"Tildato", 20250731}});
    const uint32_t rolle = Add("skemarol", {{"id", ++ids_}, {"Rolle", "U"}, {"Check_skemasammenfald", uint32_t('J')}});
    const uint32_t lokrolle = Add("lokrolle", {{"id", ++ids_}, {"Lokalerolle", "R"}, {"Check_sammenfald", uint32_t('J')}});
    Add("elvrel2", {{"akti1_id", a}, {"akti2_id", b}});
    const auto beg = [&](const Row& r, int kol, int dag, int lektion) {
        EventSpec e;
        e.kol = kol;
        e.dag = uint8_t(dag);
        e.lektion = uint8_t(lektion);
        e.start = uint32_t(700 + 100 * lektion);
        e.slut = e.start + 45;
        AddEvent(e, {r});
    };
    beg({a, 0, 0, -1.0f, 0, 0}, k0 + 2, 1, 2);          // A itself: 12
    beg({c, sAnfo, rolle, -1.0f, 0, 0}, k0 + 2, 2, 3);  // S busy: 18
    beg({c, 0, 0, -1.0f, rum, lokrolle}, k0 + 3, 3, 4); // R busy: 24
    beg({b, 0, 0, -1.0f, 0, 0}, k0 + 3, 4, 5);          // B alone: 33
    beg({a, 0, 0, -1.0f, 0, 0}, k0 + 4, 1, 1);          // A and B together: 12 becomes 33
    beg({b, 0, 0, -1.0f, 0, 0}, k0 + 4, 1, 1);

    FreeAVS(&AktuelAVS);
    AktuelAVS.retArt = 'B';
    AktuelAVS.regArt = 'S';
    AktuelAVS.tidsMode = 'L';
    AktuelAVS.aktiTab = {a};
    AktuelAVS.anfoTab = {sAnfo};
    AktuelAVS.skemarolTab = {rolle};
    AktuelAVS.minutTab = {-1.0f};
    AktuelAVS.beregnTab = {0.0f};
    AktuelAVS.hvorfraTab = {0};
    AktuelAVS.lokaTab = {rum};
    AktuelAVS.lokrolleTab = {lokrolle};
    AktuelAVS.risyNr = risy;

    std::vector<uint32_t> uger;
    for (int k = k0; k <= gAntalUger; ++k) uger.push_back(uint32_t(k));
    ASSERT_TRUE(Aabn('K', a, uger));
    s->Layout = 'V';
    s->PaneMode = 'B';
    s->AktuelRingetid = risy;
    AllokerFarveDagTab(s.get());
    AllokerFarveTimeTab(s.get());
    SetWindowPos(w, nullptr, 0, 0, kVenstre + 5 * (8 * kCelleB + kDagMellemrum) + 16, kTop + 6 * (kCelleH + 1) + 40,
                 SWP_NOMOVE | SWP_NOZORDER);
    RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpMessages();

    const struct {
        int kol, dag, lektion;
        uint8_t farve;
    } celler[] = {
        {k0, 2, 1, 9},  {k0 + 1, 2, 4, 9}, {k0 + 1, 3, 4, 0},   // before A's period, from its first day
        {k0 + 2, 1, 2, 12}, {k0 + 2, 2, 3, 18}, {k0 + 3, 3, 4, 24}, {k0 + 3, 4, 5, 33}, {k0 + 4, 1, 1, 33},
        {gAntalUger, 1, 1, 15}, {gAntalUger, 4, 8, 15},        // after S's employment
        {gAntalUger, 5, 1, 6},                                 // after the period
    };
    HDC dc = GetDC(w);
    for (const auto& t : celler) {
        uint8_t farve = FarveDag(s->FarveDagTab, uint32_t(t.kol), t.dag);
        if (farve == 0) farve = FarveSlot(s->FarveTimeTab, uint32_t(t.kol), t.dag, t.lektion);
        EXPECT_EQ(int(farve), int(t.farve)) << "week column " << t.kol << " day " << t.dag << " lesson " << t.lektion;
        const RECT r = CelleRect(s.get(), t.kol - k0 + 1, t.dag, t.lektion);
        EXPECT_EQ(GetPixel(dc, (r.left + r.right) / 2, (r.top + r.bottom) / 2), COLORREF(PalColor(farve)))
            << "painted: week column " << t.kol << " day " << t.dag << " lesson " << t.lektion;
    }
    ReleaseDC(w, dc);
    EXPECT_FALSE(GemWindowPng(w, "karv_schedule_editor_pane_colours").empty());
    FreeAVS(&AktuelAVS);
}

}  // namespace
