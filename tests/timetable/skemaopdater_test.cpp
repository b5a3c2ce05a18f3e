// The refresh of a schedule window without a window: which event list is built for which
// position, how the object and week lists and their layers follow the current position, and
// what the title strip is told. The event-list builders and the layer counts are fakes that
// record their calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "support/recorder.h"
#include "timetable/skemaopdater.h"
#include "timetable/skemavindue_fixture.h"

namespace {

// What the fake builders were asked, in order.
std::vector<std::string> gKald;
// The layer counts the fake occupancy pass gives, by record or week column.
std::vector<int32_t> gLag;

SkemaServices FakeLister()
{
    SkemaServices svc = SkemaServices::kStandard;
    svc.AllokerUgeVisListe = [](SkeStruct*, uint32_t uge) { gKald.push_back("uge " + std::to_string(uge)); };
    svc.AllokerObjektVisListe = [](SkeStruct*, uint32_t objekt) {
        gKald.push_back("objekt " + std::to_string(objekt));
    };
    svc.AllokerSkphVisListe = [](SkeStruct*, uint32_t akti, uint32_t skfa) {
        gKald.push_back("fag " + std::to_string(akti) + " " + std::to_string(skfa));
    };
    svc.BeregnSkemaOptag = [](SkeStruct* s) {
        gKald.push_back("optag");
        s->Optag.lagAntal = gLag;
    };
    svc.OpdaterRingeTab = [](SkeStruct*) { gKald.push_back("ringetab"); };
    return svc;
}

class SkemaOpdaterTest : public SkemaVindueTest {
protected:
    void SetUp() override
    {
        SkemaVindueTest::SetUp();
        gKald.clear();
        gLag.assign(80, 1);
        gAktuelUgeKolonne = 10;
        ske.Ens.hwndTitle = reinterpret_cast<KitWnd>(0x7100);
    }
    ServiceScope<SkemaServices> scope_{FakeLister()};
    UiRecorder rec_;
};

TEST_F(SkemaOpdaterTest, AllObjectsFollowTheCurrentRecordAtItsLayer)
{
    Akti("x");
    const uint32_t a = Akti("1a"), b = Akti("2b"), c = Akti("3c");
    Akti("9z", ColumnToWeek(30));
    ske.Ens.pTabData->AktuelRec = a;
    ske.VisFlereLag = 1;
    gLag[b] = 3;

    OpdaterSkemaLister(&ske);
    // The week list of all weeks, the week's events at the current week column.
    EXPECT_EQ(ske.UgeAkse.count, 53u);
    EXPECT_EQ(ske.UgeAkse.current, 10u);
    EXPECT_EQ(gKald, (std::vector<std::string>{"uge " + std::to_string(ColumnToWeek(10)), "optag", "ringetab"}));
    EXPECT_EQ(Objekter(), (V{a, b, b, b, c}));
    EXPECT_EQ(ske.ObjektAkse.current, 1u);
    EXPECT_EQ(ske.Ens.ObjTabAntal, 3u);

    // The user moves to b's second layer and to week 12: the rebuild keeps both.
    ske.ObjektAkse.current = 3;
    ske.UgeAkse.current = 12;
    gKald.clear();
    OpdaterSkemaLister(&ske);
    EXPECT_EQ(gKald.front(), "uge " + std::to_string(ColumnToWeek(12)));
    EXPECT_EQ(ske.ObjektAkse.current, 3u);
    EXPECT_EQ(ske.LagTabNo[3], 2);

    // b loses its layers: the current entry becomes b's last (only) layer.
    gLag[b] = 1;
    OpdaterSkemaLister(&ske);
    EXPECT_EQ(Objekter(), (V{a, b, c}));
    EXPECT_EQ(ske.ObjektAkse.current, 2u);

    // The week of record 9z.
    ske.UgeAkse.current = 30;
    OpdaterSkemaLister(&ske);
    EXPECT_EQ(ske.Ens.ObjTabAntal, 4u);
}

TEST_F(SkemaOpdaterTest, TheCourseViewKeepsTheCourseOnARebuild)
{
    Akti("x");
    const Tabel t = T("akti");
    const uint32_t a = Akti("1a"), b = Akti("2b");
    Akti("3c");
    SetField(t, a, {"uvfo_id", 5});
    SetField(t, b, {"uvfo_id", 5});
    ske.Ens.pTabData->AktuelRec = b;
    OpdaterSkemaLister(&ske);
    EXPECT_EQ(ske.ObjektAkse.count, 3u);
    ske.ForloebVisning = 1;
    OpdaterSkemaLister(&ske);
    EXPECT_EQ(Objekter(), (V{a, b}));
    OpdaterSkemaLister(&ske);
    EXPECT_EQ(Objekter(), (V{a, b}));
}

TEST_F(SkemaOpdaterTest, OneObjectShowsItsWeeksWithTheirLayers)
{
    Akti("x");
    const uint32_t a = Akti("1a", ColumnToWeek(8), ColumnToWeek(14));
    ske.Ens.pTabData->AktuelRec = a;
    Vindue('K', 0);
    ske.VisFlereLag = 1;
    gLag[10] = 2;

    OpdaterSkemaLister(&ske);
    EXPECT_EQ(gKald, (std::vector<std::string>{"objekt " + std::to_string(a), "optag", "ringetab"}));
    EXPECT_EQ(Uger(), (V{8, 9, 10, 10, 11, 12, 13, 14}));
    EXPECT_EQ(ske.UgeAkse.current, 3u);
    // The second layer of week 10 stays current over a rebuild.
    ske.UgeAkse.current = 4;
    OpdaterSkemaLister(&ske);
    EXPECT_EQ(ske.UgeAkse.current, 4u);
    EXPECT_EQ(ske.LagTabNo[4], 2);

    // The auto-schedule pane first builds the reference week's events for its flags.
    ske.PaneMode = 'A';
    ske.AutoAkti.assign(a + 1, 1);
    gKald.clear();
    OpdaterSkemaLister(&ske);
    EXPECT_EQ(gKald, (std::vector<std::string>{"uge " + std::to_string(ColumnToWeek(10)), "objekt " + std::to_string(a),
                                               "optag"}));

    // The editor pane marking events to correct keeps its weeks as they are.
    ske.PaneMode = 'B';
    ske.Tilstand = 'R';
    const V foer = Uger();
    gKald.clear();
    OpdaterSkemaLister(&ske);
    EXPECT_EQ(gKald, (std::vector<std::string>{"objekt " + std::to_string(a)}));
    EXPECT_EQ(Uger(), foer);
}

TEST_F(SkemaOpdaterTest, TheEditorPaneOfSubjectsShowsTheSubjectsEvents)
{
    Vindue('U', 0);
    ske.PaneMode = 'B';
    EnkeltObjTab(&ske);
    AVSAdd('U', 7, &AktuelAVS, 0, -1);
    AVSAdd('K', 3, &AktuelAVS, 0, -1);
    OpdaterSkemaLister(&ske);
    AVSAdd('K', 4, &AktuelAVS, 0, -1);
    OpdaterSkemaLister(&ske);
    EXPECT_EQ(gKald, (std::vector<std::string>{"fag 3 7", "fag 0 7"}));
}

TEST_F(SkemaOpdaterTest, AnActivityWindowTellsItsTitleStripTheBellSystem)
{
    Akti("x");
    const uint32_t risy = Add("risy", {{"id", 500}, {"Anvendt", 1}});
    const uint32_t a = Akti("1a");
    SetField(T("akti"), a, {"risy_id", risy});
    ske.Ens.pTabData->AktuelRec = a;
    Vindue('K', 0);

    struct Case {
        char type;
        char tidsMode;
        char pane;
        bool fortalt;
    };
    const Case cases[] = {{'K', 'L', 'N', true}, {'K', 'D', 'N', true}, {'K', 'T', 'N', false},
                          {'K', 'L', 'A', false}, {'M', 'L', 'N', false}};
    for (const Case& c : cases) {
        FrigivSkemaLister(&ske);
        Vindue(c.type, 0);
        ske.TidsMode = c.tidsMode;
        ske.PaneMode = c.pane;
        ske.AktuelRingetid = 0;
        rec_.Clear();
        OpdaterSkemaLister(&ske);
        const auto sendt = rec_.MessagesOf(UM_RING_SHOW);
        ASSERT_EQ(sendt.size(), c.fortalt ? 1u : 0u) << c.type << c.tidsMode << c.pane;
        if (c.fortalt) {
            EXPECT_EQ(sendt[0].wnd, static_cast<UiWnd>(ske.Ens.hwndTitle));
            EXPECT_EQ(sendt[0].wparam, risy);
            EXPECT_EQ(ske.AktuelRingetid, risy);
        }
    }
}

}  // namespace

namespace {

// What the painters were asked, in order, and the paint flags they got.
std::vector<std::string> gTegnet;
int gTegnFlag = 0;
// The last range, page and position given to each scroll bar.
std::map<KitWnd, std::vector<int>> gScrollBar;
UiWnd const kPanel = reinterpret_cast<UiWnd>(0x7200);
UiWnd const kBrikInd = reinterpret_cast<UiWnd>(0x7300);

SkemaServices FakeVindue()
{
    SkemaServices svc = FakeLister();
    svc.BrikLayoutWidth = [](const SkeStruct*) { return 40; };
    svc.TegnHjoerne = [](SkeStruct*, int f) { gTegnet.push_back("hjoerne"), gTegnFlag = f; };
    svc.TegnHoved = [](SkeStruct*, int) { gTegnet.push_back("hoved"); };
    svc.TegnRaekker = [](SkeStruct*, int) { gTegnet.push_back("raekker"); };
    svc.TegnOmraade = [](SkeStruct*, int) { gTegnet.push_back("omraade"); };
    svc.SaetScrollBar = [](KitWnd bar, int range, int side, int pos) { gScrollBar[bar] = {range, side, pos}; };
    svc.BegInfoVindue = [] { return kPanel; };
    svc.BrikIndVindue = [] { return kBrikInd; };
    return svc;
}

class SkemaTegnTest : public SkemaOpdaterTest {
protected:
    void SetUp() override
    {
        SkemaOpdaterTest::SetUp();
        gTegnet.clear();
        gTegnFlag = 0;
        gScrollBar.clear();
        FreeAVS(&AktuelAVS);
        ske.hwnd = reinterpret_cast<UiWnd>(0x7000);
        ske.Tegn = 1;
        ske.Ens.Pane[kPaneGrid] = {0, 0, 400, 150};
        ske.Ens.MetricsX = {0, 40, 1, 0, 1};
        ske.Ens.MetricsY = {0, 14, 1, 0, 1};
    }
    void TearDown() override
    {
        FreeAVS(&AktuelAVS);
        SkemaOpdaterTest::TearDown();
    }
    // A week list of all objects: objects across, lessons down.
    void Ugeliste()
    {
        ske.Layout = 'L';
        ske.Ens.StyrX = &ske.ObjektAkse;
        ske.Ens.StyrY = &ske.SlotAkse;
        ske.Ens.StyrSide = &ske.UgeAkse;
        ske.SlotAkse.count = 7 * 10;
        ske.SlotAkse.current = 1;
    }
    ServiceScope<SkemaServices> vindue_{FakeVindue()};
};

TEST_F(SkemaTegnTest, PaintFlagsZeroDoNothing)
{
    Akti("x");
    Akti("1a");
    Ugeliste();
    EXPECT_EQ(OpdaterSkema(&ske, 1, 0), 0);
    EXPECT_TRUE(gKald.empty());
    EXPECT_TRUE(gTegnet.empty());
    EXPECT_EQ(ske.Ens.ObjTab, nullptr);
    OpdaterSkema(&ske, 1, kSkemaTegnKolonner);
    EXPECT_FALSE(gKald.empty());
    EXPECT_EQ(gTegnet, (std::vector<std::string>{"hjoerne", "hoved", "raekker", "omraade"}));
    EXPECT_EQ(gTegnFlag, kSkemaTegnKolonner);
    // Painting suspended: the lists are rebuilt, nothing is painted.
    gTegnet.clear();
    ske.Tegn = 0;
    OpdaterSkema(&ske, 1, kSkemaTegnAlt);
    EXPECT_TRUE(gTegnet.empty());
}

TEST_F(SkemaTegnTest, ARebuildKeepsTheViewInPlace)
{
    Akti("x");
    Akti("1a");
    const uint32_t b = Akti("2b");
    Akti("3c");
    Ugeliste();
    ske.Ens.hwndHScroll = reinterpret_cast<KitWnd>(0x7400);
    ske.Ens.Pane[kPaneGrid].width = 41;   // one column
    ske.Ens.pTabData->AktuelRec = b;
    OpdaterSkema(&ske, 1, kSkemaTegnAlt);
    ASSERT_EQ(ske.ObjektAkse.current, 2u);
    // Scrolled so that b stands first from the left.
    ske.ObjektAkse.first = 2;
    ske.Ens.OffsetX = 41;
    // A record sorted before b moves it one column right: the view moves with it.
    Akti("0a");
    OpdaterSkema(&ske, 1, kSkemaTegnAlt);
    EXPECT_EQ(ske.ObjektAkse.current, 3u);
    EXPECT_EQ(ske.ObjektAkse.first, 3u);
    EXPECT_EQ(ske.Ens.OffsetX, 82);
    // The horizontal bar spans the four columns of 41 pixels (the last without its gap).
    EXPECT_EQ(gScrollBar[ske.Ens.hwndHScroll], (std::vector<int>{163, 41, 82}));
    // Without a rebuild nothing moves.
    OpdaterSkema(&ske, 0, kSkemaTegnAlt);
    EXPECT_EQ(ske.Ens.OffsetX, 82);
    // A record gone from before b moves the view back with it, but not past the first column.
    SetRecStatus(2, ske.Ens.pTabDef, ske.Ens.pTabData, 110);
    OpdaterSkema(&ske, 1, kSkemaTegnAlt);
    EXPECT_EQ(ske.ObjektAkse.current, 2u);
    EXPECT_EQ(ske.ObjektAkse.first, 2u);
    EXPECT_EQ(ske.Ens.OffsetX, 41);
}

TEST_F(SkemaTegnTest, TheEditorPaneAnchorsItsRowsAtTheFirst)
{
    Vindue('K', 0);
    ske.Layout = 'V';
    ske.PaneMode = 'B';
    ske.Ens.StyrX = &ske.SlotAkse;
    ske.Ens.StyrY = &ske.UgeAkse;
    ske.SlotAkse.count = 70;
    ske.SlotAkse.current = 1;
    EnkeltObjTab(&ske);
    ske.UgeAkse.current = 5;
    // The rebuild puts the pane on the current week column (10): measured from row 1, the
    // first row moves by 9 rows of 15 pixels.
    OpdaterSkema(&ske, 1, kSkemaTegnAlt);
    EXPECT_EQ(ske.UgeAkse.current, 10u);
    EXPECT_EQ(ske.UgeAkse.first, 10u);
    EXPECT_EQ(ske.Ens.OffsetY, 135);
}

TEST_F(SkemaTegnTest, TheFocusedWindowSharesItsCursor)
{
    Akti("x");
    const uint32_t a = Akti("1a"), b = Akti("2b");
    Ugeliste();
    ske.Ens.pTabData->AktuelRec = a;
    OpdaterSkema(&ske, 1, kSkemaTegnAlt);
    // Not focused: nothing is shared.
    EXPECT_TRUE(rec_.MessagesOf(UM_SET_DATE).empty());
    EXPECT_TRUE(rec_.MessagesOf(UM_EVENT_PANEL_SHOW).empty());

    ske.Ens.Active = 1;
    ske.ObjektAkse.current = 2;
    ske.UgeAkse.current = 12;
    const int slots = TidsModeInterval[0].SidsteSlot - TidsModeInterval[0].FoersteSlot + 1;
    ske.SlotAkse.current = uint32_t(2 * slots + 3);   // Wednesday, the third visible lesson
    TegnSkema(&ske, kSkemaTegnRaekker);
    EXPECT_EQ(ske.Ens.pTabData->AktuelRec, b);
    EXPECT_EQ(gAktuelUgeKolonne, 12);
    EXPECT_EQ(TidsModeInterval[0].AktuelUgedag, 3);
    EXPECT_EQ(TidsModeInterval[0].AktuelSlot, TidsModeInterval[0].FoersteSlot + 2);
    EXPECT_EQ(TidsModeInterval[2].AktuelSlot, TidsModeInterval[2].FoersteSlot + 24) << "the lesson in five-minute slots";
    const auto dato = rec_.MessagesOf(UM_SET_DATE);
    ASSERT_EQ(dato.size(), 1u);
    EXPECT_EQ(uint32_t(dato[0].lparam), WeekDayToDate(ColumnToWeek(12), 3));
    const auto panel = rec_.MessagesOf(UM_EVENT_PANEL_SHOW);
    ASSERT_EQ(panel.size(), 1u);
    EXPECT_EQ(panel[0].wnd, kPanel);
    EXPECT_EQ(panel[0].lparam, reinterpret_cast<intptr_t>(ske.hwnd));
    // Each axis's previous entry is now its current one.
    EXPECT_EQ(ske.ObjektAkse.previous, 2u);
    EXPECT_EQ(ske.UgeAkse.previous, 12u);

    // The quiet cursor shares only the date.
    rec_.Clear();
    ske.StilleCursor = 1;
    ske.ObjektAkse.current = 1;
    TegnSkema(&ske, kSkemaTegnKolonner);
    EXPECT_EQ(ske.Ens.pTabData->AktuelRec, b);
    EXPECT_TRUE(rec_.MessagesOf(UM_EVENT_PANEL_SHOW).empty());
    EXPECT_EQ(rec_.MessagesOf(UM_SET_DATE).size(), 1u);
}

TEST_F(SkemaTegnTest, AnAbsenceBeingRegisteredRepaintsTheEditorsPanelOnAWeekChange)
{
    Akti("x");
    Akti("1a");
    Ugeliste();
    const uint32_t fri = Role("F"), alm = Role("U");
    OpdaterSkema(&ske, 1, kSkemaTegnAlt);
    struct Case {
        const char* hvad;
        char retArt, regArt;
        uint32_t rolle;
        uint32_t forrige, aktuel;
        bool fortalt;
    };
    const Case cases[] = {
        {"holiday, first paint", 'B', 'F', fri, 0, 10, true},
        {"holiday, new week", 'B', 'F', fri, 9, 10, true},
        {"holiday, same week", 'B', 'F', fri, 10, 10, false},
        {"ordinary registration", 'B', 'S', fri, 0, 10, false},
        {"ordinary role", 'B', 'F', alm, 0, 10, false},
        {"a correction", 'R', 'F', fri, 0, 10, false},
    };
    for (const Case& c : cases) {
        FreeAVS(&AktuelAVS);
        AktuelAVS.retArt = c.retArt;
        AktuelAVS.regArt = c.regArt;
        AVSAdd('M', 5, &AktuelAVS, c.rolle, -1);
        ske.UgeAkse.previous = c.forrige;
        ske.UgeAkse.current = c.aktuel;
        rec_.Clear();
        TegnSkema(&ske, kSkemaTegnAlt);
        const auto sendt = rec_.MessagesOf(UM_PANEL_REPAINT);
        ASSERT_EQ(sendt.size(), c.fortalt ? 1u : 0u) << c.hvad;
        if (c.fortalt) {
            EXPECT_EQ(sendt[0].wnd, kBrikInd);
        }
    }
    // Without staff nothing is told.
    FreeAVS(&AktuelAVS);
    AktuelAVS.retArt = 'B';
    AktuelAVS.regArt = 'F';
    rec_.Clear();
    ske.UgeAkse.previous = 0;
    TegnSkema(&ske, kSkemaTegnAlt);
    EXPECT_TRUE(rec_.MessagesOf(UM_PANEL_REPAINT).empty());
}

}  // namespace

namespace {

// One event shown on every day of one object: entry 1 of the visible-event list.
SkemaServices FakeCelle()
{
    SkemaServices svc = FakeVindue();
    svc.FindBegivenheder = [](SkeStruct*, std::vector<Begivenhed>& ud, uint32_t foerste, int*, uint8_t*) {
        Begivenhed b;
        b.post = foerste;
        b.lag = 1;
        b.foersteSlot = 1;
        b.sidsteSlot = 48;
        ud.push_back(b);
        return false;
    };
    svc.HentAVSForIndex = [](SkeStruct*, uint32_t post, AVS* avs) {
        FreeAVS(avs);
        AVSAdd('K', 900 + post, avs, 0, -1);
        return true;
    };
    return svc;
}

class SkemaCelleTest : public SkemaTegnTest {
protected:
    // Entry 1 of the visible-event list stands on every day of record rec.
    void VisPost(uint32_t rec, const EventRef& e, uint8_t mark)
    {
        SkeVisListe& l = ske.lkSkeVisListe;
        l.indeks.assign(size_t(rec + 1) * 8, 0);
        for (int dag = 1; dag <= 7; ++dag) l.indeks[size_t(rec) * 8 + size_t(dag)] = 1;
        l.poster.assign(2, SkeVisPost{});
        l.poster[1].aarIndeks = uint8_t(e.aarIndeks);
        l.poster[1].uge = uint8_t(e.uge);
        l.poster[1].forste = e.hoved;
        l.poster[1].mark = mark;
    }
    ServiceScope<SkemaServices> celle_{FakeCelle()};
};

TEST_F(SkemaCelleTest, TheFocusedViewReadsTheEventUnderTheCursor)
{
    Akti("x");
    const uint32_t a = Akti("1a"), b = Akti("2b");
    Ugeliste();
    ske.Ens.pTabData->AktuelRec = b;
    OpdaterSkema(&ske, 1, kSkemaTegnAlt);
    VisPost(b, AddEvent({}, {{b}}), 0);
    AVSAdd('K', a, &AktuelAVS, 0, -1);

    struct Case {
        const char* hvad;
        uint8_t aktiv;
        char tilstand;
        uint8_t stille;
        uint32_t objekt;   // position on the object axis
        std::vector<uint32_t> akti;
    };
    const Case cases[] = {
        {"not focused", 0, 'V', 0, 2, {a}},
        {"marking", 1, 'R', 0, 2, {a}},
        {"quiet cursor", 1, 'V', 1, 2, {a}},
        {"the event at the cursor", 1, 'V', 0, 2, {901}},
        {"no event at the cursor", 1, 'V', 0, 1, {}},
    };
    for (const Case& c : cases) {
        ske.Ens.Active = c.aktiv;
        ske.Tilstand = c.tilstand;
        ske.StilleCursor = c.stille;
        ske.ObjektAkse.current = c.objekt;
        OpdaterSkema(&ske, 0, kSkemaTegnKolonner);
        EXPECT_EQ(AktuelAVS.aktiTab, c.akti) << c.hvad;
    }
}

TEST_F(SkemaCelleTest, AnEventByClockTimeRepaintsEverything)
{
    Akti("x");
    const uint32_t b = Akti("2b");
    Ugeliste();
    ske.Ens.pTabData->AktuelRec = b;
    OpdaterSkema(&ske, 1, kSkemaTegnAlt);
    ske.Ens.Active = 1;
    EventSpec tid;
    tid.lektion = 0;
    tid.start = 815;
    EventSpec lektion;
    struct Case {
        const char* hvad;
        EventSpec e;
        uint8_t mark;
        int flag;
    };
    const Case cases[] = {
        {"by time, colour 3", tid, 3, kSkemaTegnAlt | kSkemaTegnRaekker},
        {"by time, colour 27", tid, 27, kSkemaTegnAlt | kSkemaTegnRaekker},
        {"by time, another colour", tid, 5, kSkemaTegnRaekker},
        {"by lesson", lektion, 27, kSkemaTegnRaekker},
    };
    for (const Case& c : cases) {
        VisPost(b, AddEvent(c.e, {{b}}), c.mark);
        gTegnFlag = 0;
        TegnSkema(&ske, kSkemaTegnRaekker);
        EXPECT_EQ(gTegnFlag, c.flag) << c.hvad;
    }
}

}  // namespace
