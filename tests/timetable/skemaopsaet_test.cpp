// Setting up a schedule window: header heights, preferred sizes, the status panes and their
// refresh, and the questions before work in the locked period.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "store/rules_fixture.h"
#include "platform/statescope.h"
#include "timetable/skema.h"
#include "timetable/skemabesked.h"
#include "timetable/skemafarve.h"
#include "timetable/skemaopsaet.h"

namespace {

constexpr KitSysMetrics kM{4, 4, 19, 17, 17};  // frame x, y, caption, v-scroll width, h-scroll height

// Lesson mode shows lessons 1-8 on Monday to Friday, time mode 08:00-16:00, day mode one slot.
class SkemaOpsaetTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        SetTidsModes({1, 8, 1, 3, 1, 5}, {1, 1, 1, 3, 1, 5}, {97, 193, 97, 3, 1, 5});
        s = std::make_unique<SkeStruct>();
        InitSkeLayout(s.get());
        s->hwnd = reinterpret_cast<UiWnd>(0x7000);
    }
    void TearDown() override
    {
        s.reset();
        RulesTest::TearDown();
    }

    // An activity active in every week of the period.
    uint32_t HeleAaretAkti(uint32_t elev = 0)
    {
        return Add("akti", {{"id", ++ids_}, {"Aktivitet", "x"}, {"StartUge", ColumnToWeek(1)},
                            {"SlutUge", ColumnToWeek(gAntalUger)}, {"Gruppe", 1}, {"Elevlektioner", elev}});
    }

    std::unique_ptr<SkeStruct> s;
    LaastAdvarselScope advarsel_;
};

TEST_F(SkemaOpsaetTest, HeaderHeightsWithTheDefaults)
{
    const struct {
        char layout, mode;
        int hoejde;
    } tilfaelde[] = {{'V', 'T', 52}, {'V', 'L', 39}, {'V', 'D', 39}, {'L', 'L', 13}, {'L', 'D', 13}};
    for (const auto& t : tilfaelde) {
        s->Layout = t.layout;
        s->TidsMode = t.mode;
        EXPECT_EQ(PrikHovedHoejde(s.get()), t.hoejde) << t.layout << t.mode;
    }
}

TEST_F(SkemaOpsaetTest, WeekListHeightAtAndAroundItsMinimumAndTheRoomGiven)
{
    // Lesson mode: (11 x 8 + 3) x 5 + 17 + 2 x 4 + 40 + 19 = 539; a status line adds 20; a window
    // in a screen layout has no caption and frame (512).
    const struct {
        char mode;
        int h, special, status, hoejde;
    } tilfaelde[] = {
        {'L', 1000, 0, 0, 539}, {'L', 539, 0, 0, 539}, {'L', 538, 0, 0, 538}, {'L', 1000, 0, 1, 559},
        {'L', 1000, 1, 0, 512}, {'L', 300, 1, 1, 300},
        // Day mode with one slot: 14 x 5 + 84 = 154; time mode 97 slots: 1070 x 5 + 84.
        {'D', 1000, 0, 0, 154}, {'D', 154, 0, 0, 154}, {'T', 6000, 0, 0, 5434},
    };
    for (const auto& t : tilfaelde)
        EXPECT_EQ(SkemaWindowHeight(t.mode, t.h, t.special, t.status, kM), t.hoejde)
            << t.mode << " h " << t.h << " special " << t.special << " status " << t.status;

    // One lesson on one day: 14 + 84 = 98 is raised to 100, unless less room is offered.
    TidsModeInterval[0] = {1, 1, 1, 1, 1, 1};
    EXPECT_EQ(SkemaWindowHeight('L', 1000, 0, 0, kM), 100);
    EXPECT_EQ(SkemaWindowHeight('L', 99, 0, 0, kM), 100);
    EXPECT_EQ(SkemaWindowHeight('L', 98, 0, 0, kM), 98);
    EXPECT_EQ(SkemaWindowHeight('L', 50, 0, 0, kM), 50);
}

TEST_F(SkemaOpsaetTest, WeekListWidthCountsTheMostActiveObjectsOfAWeek)
{
    // Column width max(100 + 15, 80) = 115; the frame, scroll bar, row heads and 6 add 91.
    const Tabel akti = T("akti");
    for (int i = 0; i < 3; ++i) HeleAaretAkti();
    Add("akti", {{"id", ++ids_}, {"StartUge", ColumnToWeek(1)}, {"SlutUge", ColumnToWeek(gAntalUger)}, {"Gruppe", 2}});
    const auto bredde = [&](uint32_t maske, int e, int special, int alle) {
        return SkemaWindowWidth(100, 60, 80, akti.def, akti.data, maske, e, special, alle, kM);
    };
    EXPECT_EQ(bredde(1, 1000, 0, 1), 550) << "3 columns: 116 x 3 - 1 + 91 = 438, raised to 550";
    EXPECT_EQ(bredde(1, 400, 0, 1), 400) << "the room offered is reached";
    EXPECT_EQ(bredde(3, 1000, 0, 1), 554) << "4 columns in both groups: 463 + 91";
    EXPECT_EQ(bredde(3, 554, 0, 1), 554);
    EXPECT_EQ(bredde(3, 553, 0, 1), 553);
    EXPECT_EQ(bredde(1, 100000, 0, 0), 116 * gAntalUger - 1 + 91) << "one column per week";
    // A window in a screen layout: one column less the frame, 115 - 8 + 91 = 198; minimum 150.
    EXPECT_EQ(bredde(1, 1000, 1, 1), 198);
    EXPECT_EQ(bredde(1, 198, 2, 1), 198);
    EXPECT_EQ(bredde(1, 150, 1, 1), 150);
    EXPECT_EQ(SkemaWindowWidth(20, 0, 0, akti.def, akti.data, 1, 1000, 1, 1, kM), 150) << "35 - 8 + 31 = 58";
}

TEST_F(SkemaOpsaetTest, DotScheduleSizes)
{
    s->Layout = 'V';
    s->Ens.RowHeadWidth = 40;
    // Lesson mode: (12 x 8 + 1) x 5 - 1 = 484 cells, + 40 + 2 x 4 + 17 + 6.
    s->TidsMode = 'L';
    EXPECT_EQ(PrikSkemaWidth(s.get(), 1000, kM), 555);
    EXPECT_EQ(PrikSkemaWidth(s.get(), 555, kM), 555);
    EXPECT_EQ(PrikSkemaWidth(s.get(), 554, kM), 554);
    s->PaneMode = 'B';
    EXPECT_EQ(PrikSkemaWidth(s.get(), 1000, kM), 484 + 40 + 3 + 17 + 3) << "the event editor's pane";
    s->PaneMode = 'N';
    // Time mode by the grid metrics: (97 x 3 + 1) x 5 - 1.
    s->TidsMode = 'T';
    PrikSkemaMetricsStd(s.get());
    EXPECT_EQ(PrikSkemaWidth(s.get(), 5000, kM), 1459 + 71);
    // A narrow day: one lesson on one day is 12 cells + 71 = 83, raised to 150.
    s->TidsMode = 'L';
    TidsModeInterval[0] = {1, 1, 1, 1, 1, 1};
    EXPECT_EQ(PrikSkemaWidth(s.get(), 1000, kM), 150);
    EXPECT_EQ(PrikSkemaWidth(s.get(), 120, kM), 150);
    EXPECT_EQ(PrikSkemaWidth(s.get(), 83, kM), 83);
    EXPECT_EQ(PrikSkemaWidth(s.get(), 60, kM), 60);

    // Height: header 39 + caption 19 + scroll bar 17 + 15 a row + frame 8 + 27; at least 5 rows.
    GridScroll y{};
    s->Ens.StyrY = &y;
    const struct {
        uint32_t raekker;
        int status, h, hoejde;
    } tilfaelde[] = {{10, 0, 1000, 260}, {10, 1, 1000, 280}, {10, 0, 260, 260}, {10, 0, 259, 259},
                     {2, 0, 1000, 185},  {0, 0, 100000, 110 + 15 * gAntalUger}};
    for (const auto& t : tilfaelde) {
        y.count = t.raekker;
        s->Ens.HasStatusLine = uint8_t(t.status);
        EXPECT_EQ(PrikSkemaHeight(s.get(), t.h, kM), t.hoejde) << t.raekker << " rows, h " << t.h;
    }
    // All objects without an axis count: the most objects active in one week (here 6).
    for (int i = 0; i < 6; ++i) HeleAaretAkti();
    const Tabel akti = T("akti");
    s->Ens.pTabDef = akti.def;
    s->Ens.pTabData = akti.data;
    s->AlleObjekter = 1;
    s->GruppeMaske = 0x7fffffff;
    y.count = 0;
    s->Ens.HasStatusLine = 0;
    EXPECT_EQ(PrikSkemaHeight(s.get(), 1000, kM), 110 + 90);
}

TEST_F(SkemaOpsaetTest, GridMetricsOfBothLayouts)
{
    // The week list's columns are as wide as the installed brick width says.
    ServiceScope<SkemaServices> hooks([](SkemaServices& h) { h.BrikLayoutWidth = [](const SkeStruct*) { return 77; }; });
    const struct {
        char layout, mode;
        uint32_t xCelle, xGruppe, yCelle, yGruppe, yLead;
    } tilfaelde[] = {
        {'V', 'T', 3, 97, 14, 1, 0}, {'V', 'L', 12, 8, 14, 1, 0}, {'V', 'D', 12, 1, 14, 1, 0},
        {'L', 'L', 77, 1, 11, 8, 1}, {'L', 'T', 77, 1, 11, 97, 1},
    };
    for (const auto& t : tilfaelde) {
        s->Layout = t.layout;
        s->TidsMode = t.mode;
        SkemaMetrics(s.get());
        const GridMetrics& x = s->Ens.MetricsX;
        const GridMetrics& y = s->Ens.MetricsY;
        EXPECT_EQ(std::vector<uint32_t>({x.CellSize, x.PerGroup, y.CellSize, y.PerGroup, y.Lead}),
                  std::vector<uint32_t>({t.xCelle, t.xGruppe, t.yCelle, t.yGruppe, t.yLead}))
            << t.layout << t.mode;
    }
}

// The window side of the status line, recorded: the panes created with their ids, and every
// text set on them in order.
struct Panes {
    static inline std::map<uintptr_t, int> ids;
    static inline std::vector<std::pair<int, std::string>> tekster;  // pane index, text
    static inline std::vector<uintptr_t> lukket;
    static inline std::vector<std::pair<int, int>> farver;
    // Pane n is handle 0x9000 + n while the panes are created after a Nulstil.
    static void Nulstil()
    {
        ids.clear();
        tekster.clear();
        lukket.clear();
        farver.clear();
    }
};

class StatBarTest : public SkemaOpsaetTest {
protected:
    void SetUp() override
    {
        SkemaOpsaetTest::SetUp();
        Panes::Nulstil();
        hooks_ = std::make_unique<ServiceScope<SkemaServices>>([](SkemaServices& h) {
            h.OpretStatusPane = [](SkeStruct*, int id) {
                const uintptr_t p = 0x9000 + Panes::ids.size();
                Panes::ids[p] = id;
                return reinterpret_cast<UiWnd>(p);
            };
            h.LukStatusPane = [](UiWnd p) { Panes::lukket.push_back(reinterpret_cast<uintptr_t>(p)); };
            h.StatusPaneTekst = [](UiWnd p, const char* t, int farve, int baggrund) {
                Panes::tekster.emplace_back(int(reinterpret_cast<uintptr_t>(p) - 0x9000), t);
                Panes::farver.emplace_back(farve, baggrund);
            };
        });
    }
    void TearDown() override
    {
        hooks_.reset();
        SkemaOpsaetTest::TearDown();
    }
    void Vis(char kind)
    {
        const Tabel t = T(kind == 'K' ? "akti" : kind == 'M' ? "anfo" : "loka");
        s->Ens.TabType = kind;
        s->Ens.pTabDef = t.def;
        s->Ens.pTabData = t.data;
    }
    std::vector<int> Opfrisket()
    {
        std::vector<int> n;
        for (const auto& [pane, tekst] : Panes::tekster) n.push_back(pane);
        Panes::tekster.clear();
        return n;
    }
    std::unique_ptr<ServiceScope<SkemaServices>> hooks_;
};

TEST_F(StatBarTest, PaneCountIdsAndTheStaffTooltip)
{
    UiRecorder rec;
    const struct {
        char kind;
        bool elevLektioner;
        std::vector<int> ids;
    } tilfaelde[] = {
        {'L', false, {1, 2, 3}}, {'M', false, {1, 2, 3, 104}}, {'K', false, {1, 2, 3, 4}},
        {'K', true, {1, 2, 3, 4, 5, 6}}, {'U', false, {}},
    };
    for (const auto& t : tilfaelde) {
        if (t.elevLektioner) HeleAaretAkti(12);
        Panes::Nulstil();
        rec.Clear();
        Vis(t.kind);
        CreateStatBar(s.get());
        std::vector<int> ids;
        for (const auto& [p, id] : Panes::ids) ids.push_back(id);
        EXPECT_EQ(ids, t.ids) << t.kind;
        EXPECT_EQ(s->StatBar.Antal, int(t.ids.size()));
        const auto tips = rec.MessagesOf(UM_TIP_SETTEXT);
        if (t.kind == 'M') {
            ASSERT_EQ(tips.size(), 1u);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(tips[0].wnd), 0x9003u) << "pane 3 has the tip";
            EXPECT_STREQ(reinterpret_cast<const char*>(tips[0].lparam), kStatBarNormTip);
        } else {
            EXPECT_TRUE(tips.empty()) << t.kind;
        }
        DestroyStatBar(s.get());
        EXPECT_EQ(Panes::lukket.size(), t.ids.size());
        EXPECT_EQ(s->StatBar.Antal, 0);
    }
    // Highlighting the current subject without the event's objects: one pane.
    Vis('M');
    s->FagFremhaev = 1;
    CreateStatBar(s.get());
    EXPECT_EQ(s->StatBar.Antal, 1);
    s->EventObjekter = 1;
    CreateStatBar(s.get());
    EXPECT_EQ(s->StatBar.Antal, 4) << "the old panes are destroyed first";
    EXPECT_EQ(Panes::lukket.size(), 1u);
}

TEST_F(StatBarTest, PanesRefreshedByTheFlagsAndTheBrickLayout)
{
    HeleAaretAkti(12);
    Vis('K');
    CreateStatBar(s.get());
    ASSERT_EQ(s->StatBar.Antal, 6);
    // Two week columns of one calendar year; the cursor moved from the first to the second.
    const int k = WeekToColumn(202440);
    uint32_t uger[3] = {0, uint32_t(k), uint32_t(k + 1)};
    s->Ens.UgeTab = uger;
    s->UgeAkse.count = 2;
    s->UgeAkse.previous = 1;
    s->UgeAkse.current = 2;
    const struct {
        int brik, flag;
        uint8_t alle;
        std::vector<int> panes;
    } tilfaelde[] = {
        {0, kSkemaTegnAlt, 0, {0, 1, 2, 3, 4, 5}},
        {1, kSkemaTegnKolonner, 1, {0, 1, 2, 3, 4, 5}},
        {4, kSkemaTegnRaekker, 0, {0, 1, 2, 3, 4, 5}},
        {0, kSkemaTegnKolonner, 0, {0, 3, 4, 5, 1, 5}},
        {0, kSkemaTegnKolonner, 1, {0, 3, 4, 5, 2, 1, 5}},
        {3, kSkemaTegnRaekker, 0, {0, 3, 4, 5, 1, 5}},
        {3, kSkemaTegnKolonner, 0, {1, 5}},
        {1, kSkemaTegnRaekker, 0, {1, 5}},
        {0, kSkemaXScrollet | kSkemaYScrollet, 0, {}},
        {0, 0, 0, {}},
    };
    for (const auto& t : tilfaelde) {
        s->Brik.slot = uint8_t(t.brik);
        s->AlleObjekter = t.alle;
        Opfrisket();
        SkemaStatBar(s.get(), t.flag);
        EXPECT_EQ(Opfrisket(), t.panes) << "brick layout " << t.brik << " flag " << t.flag << " all " << int(t.alle);
    }
}

TEST_F(StatBarTest, AYearChangeRefreshesTheWeekSums)
{
    // Rooms always sum per calendar year; activities only with aktisumperaar on.
    uint32_t uger[3] = {0, uint32_t(WeekToColumn(202452)), uint32_t(WeekToColumn(202502))};
    s->Ens.UgeTab = uger;
    s->UgeAkse.count = 2;
    s->UgeAkse.previous = 1;
    s->UgeAkse.current = 2;
    s->Brik.slot = 0;
    const StateScope<gAktiSumPerAar> gemt;
    const struct {
        char kind;
        uint8_t aktiSumPerAar;
        bool pane2;
    } tilfaelde[] = {{'L', 0, true}, {'K', 0, false}, {'K', 1, true}};
    for (const auto& t : tilfaelde) {
        gAktiSumPerAar = t.aktiSumPerAar;
        Vis(t.kind);
        Panes::Nulstil();
        CreateStatBar(s.get());
        SkemaStatBar(s.get(), kSkemaTegnKolonner);
        const auto p = Opfrisket();
        EXPECT_EQ(std::count(p.begin(), p.end(), 2), t.pane2 ? 1 : 0) << t.kind << int(t.aktiSumPerAar);
    }
    // Within one year nothing changes for rooms.
    uger[1] = uint32_t(WeekToColumn(202502)) - 1;
    Vis('L');
    Panes::Nulstil();
    CreateStatBar(s.get());
    SkemaStatBar(s.get(), kSkemaTegnKolonner);
    const auto p = Opfrisket();
    EXPECT_EQ(std::count(p.begin(), p.end(), 2), 0);
}

TEST_F(SkemaOpsaetTest, LockedPeriodQuestionAndWarning)
{
    // The cursor on Wednesday 2 October 2024.
    uint32_t uge = 0;
    int dag = 0;
    DateToWeek(20241002, &uge, &dag);
    TidsModeInterval[0].AktuelUgedag = uint8_t(dag);
    uint32_t uger[2] = {0, uint32_t(WeekToColumn(uge))};
    s->Ens.UgeTab = uger;
    s->UgeAkse.count = 1;
    s->UgeAkse.current = 1;
    ASSERT_EQ(SkemaUgeDato(s.get(), 1), 20241002u);

    UiRecorder rec;
    gLaasDato = 20241002;
    rec.Answer(UiAnswer::Cancel);
    EXPECT_TRUE(AskLaastPeriode(s.get(), 1, 0)) << "Cancel stops the caller";
    rec.Answer(UiAnswer::Ok);
    EXPECT_FALSE(AskLaastPeriode(s.get(), 1, 0)) << "OK goes on";
    auto boxes = rec.Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, "Låst periode");
    EXPECT_EQ(boxes[0].text, "Vil du arbejde i LÅST periode?");
    EXPECT_EQ(boxes[0].buttons, UiButtons::OkCancel);
    EXPECT_EQ(boxes[0].icon, UiIcon::Warning);
    EXPECT_EQ(boxes[0].dflt, UiAnswer::Cancel);
    rec.Clear();
    EXPECT_TRUE(AskLaastPeriode(s.get(), 1, 1)) << "silent: refused without a box";
    EXPECT_TRUE(AskLaastPeriode(s.get(), 0, 1)) << "index 0 is the current week";
    gLaasDato = 20241001;
    EXPECT_FALSE(AskLaastPeriode(s.get(), 1, 0)) << "the day after the lock date is open";
    EXPECT_FALSE(AskLaastPeriode(s.get(), 1, 1));
    EXPECT_TRUE(rec.Boxes().empty());

    // The warning: once until re-armed, and never for an open day.
    gLaasDato = 20241002;
    GenaktiverLaastAdvarsel();
    EXPECT_TRUE(WarnLaastPeriode(s.get(), 1));
    EXPECT_FALSE(WarnLaastPeriode(s.get(), 1));
    boxes = rec.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Låst periode");
    EXPECT_EQ(boxes[0].text, "Bemærk at du nu er ved at markere op i en LÅST periode!");
    EXPECT_EQ(boxes[0].icon, UiIcon::Warning);
    GenaktiverLaastAdvarsel();
    gLaasDato = 20241001;
    EXPECT_FALSE(WarnLaastPeriode(s.get(), 1));
    gLaasDato = 20241002;
    EXPECT_TRUE(WarnLaastPeriode(s.get(), 1));
    EXPECT_EQ(rec.Boxes().size(), 2u);
}

// The messages the window procedure passes on: sizes, the warning, the tables, the overlap
// flag, and the event at the cursor sent to the event panel.
TEST_F(SkemaOpsaetTest, MessageAnswersWithoutAWindow)
{
    s->Layout = 'V';
    s->Ens.RowHeadWidth = 40;
    const auto svar = [&](unsigned msg, uintptr_t wp, intptr_t lp) {
        intptr_t r = -1;
        EXPECT_TRUE(SkemaBesked(s.get(), msg, wp, lp, kM, &r)) << msg;
        return r;
    };
    EXPECT_EQ(svar(UM_PREF_WIDTH, 1000, 0), 555);
    EXPECT_EQ(svar(UM_PREF_WIDTH, 300, 0), 300);
    EXPECT_EQ(svar(UM_PREF_HEIGHT, 100000, 0), 110 + 15 * gAntalUger);
    EXPECT_EQ(svar(UM_GET_FARVEDAGTAB, 0, 0), reinterpret_cast<intptr_t>(&s->FarveDagTab));
    EXPECT_EQ(svar(UM_GET_FARVETIMETAB, 0, 0), reinterpret_cast<intptr_t>(&s->FarveTimeTab));
    {
        const MarkeretElevSammenfaldScope gemt;
        gMarkeretElevSammenfald = 1;
        EXPECT_EQ(svar(UM_GET_TIMEFARVE, 0, 0), 1);
        gMarkeretElevSammenfald = 0;
        EXPECT_EQ(svar(UM_GET_TIMEFARVE, 0, 0), 0);
    }
    intptr_t r = 0;
    EXPECT_FALSE(SkemaBesked(s.get(), UM_SET_TIDSMODE, 0, 0, kM, &r)) << "left to the window";

    // The warning for the current week.
    UiRecorder rec;
    gLaasDato = 20250731;
    GenaktiverLaastAdvarsel();
    EXPECT_EQ(svar(UM_WARN_LAAST, 0, 0), 1);
    EXPECT_EQ(svar(UM_WARN_LAAST, 0, 0), 0);
    EXPECT_EQ(rec.Boxes().size(), 1u);

    // An all-objects week list of object 5: the event of entry 7 holds lessons 2-3 of Monday.
    s->Layout = 'L';
    s->AlleObjekter = 1;
    uint32_t objekter[2] = {0, 5};
    s->Ens.ObjTab = objekter;
    s->ObjektAkse.count = 1;
    s->ObjektAkse.current = 1;
    s->SlotAkse.count = 40;
    s->Ens.StyrX = &s->ObjektAkse;
    s->Ens.StyrY = &s->SlotAkse;
    s->lkSkeVisListe.indeks.assign(6 * 8, 0);
    s->lkSkeVisListe.indeks[5 * 8 + 1] = 7;
    s->lkSkeVisListe.poster.resize(8);
    ServiceScope<SkemaServices> hooks([](SkemaServices& h) {
        h.FindBegivenheder = [](SkeStruct*, std::vector<Begivenhed>& ud, uint32_t foerste, int* lag, uint8_t*) {
            Begivenhed b;
            b.post = foerste;
            b.foersteSlot = 2;
            b.sidsteSlot = 3;
            ud.push_back(b);
            *lag = 1;
            return false;
        };
        h.BegInfoVindue = [] { return reinterpret_cast<UiWnd>(0x8800); };
    });
    for (const auto& [slot, post] : {std::pair{1u, 0}, {2u, 7}, {3u, 7}, {4u, 0}}) {
        s->SlotAkse.current = slot;
        rec.Clear();
        svar(UM_SHOW_CURRENT_EVENT, 0, 0);
        const auto sendt = rec.MessagesOf(UM_EVENT_PANEL_SHOW);
        ASSERT_EQ(sendt.size(), 1u);
        EXPECT_EQ(sendt[0].wnd, reinterpret_cast<UiWnd>(0x8800));
        EXPECT_EQ(sendt[0].wparam, uintptr_t(post)) << "lesson " << slot;
        EXPECT_EQ(sendt[0].lparam, reinterpret_cast<intptr_t>(s->hwnd));
    }
}

}  // namespace
