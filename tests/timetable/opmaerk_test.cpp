// Marking in a schedule window without a window: the start check and its texts, strokes of
// new-block cells by Shift+arrows, Space and drags, Esc's undo, the marking of shown events and
// the copy of a window's event marks into the grids of the event editor's pane.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "shell/settings.h"
#include "store/period.h"
#include "store/rules_fixture.h"
#include "support/recorder.h"
#include "store/avs.h"
#include "timetable/markgrid.h"
#include "timetable/opmaerk.h"
#include "timetable/skemabesked.h"
#include "timetable/skemavindue.h"
#include "timetable/skemafarve.h"
#include "timetable/statusfilter.h"

namespace {

// The events the stand-in finds in a cell: each visible-event entry of the cell chain with its
// slots (a Begivenhed per entry given in gCelle).
std::vector<Begivenhed> gCelle;
bool StandIn(SkeStruct*, std::vector<Begivenhed>& ud, uint32_t, int* lag, uint8_t*)
{
    ud = gCelle;
    *lag = 1;
    return false;
}
// Entry n's event: Monday lesson n of bell system 1; entry 4's event is gone.
bool StandInAVS(SkeStruct*, uint32_t post, AVS* avs)
{
    FreeAVS(avs);
    if (post == 4) return false;
    avs->Dag = 1;
    avs->Lektion = uint8_t(post);
    avs->risyNr = 1;
    return true;
}

// A one-activity dot schedule: lessons 1-8 of Monday to Friday across (units 1-40), weeks 9, 10
// and 11 down; the cursor at unit 1 of week 10.
class OpmaerkTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        SetTidsModes({1, 8, 3, 3, 1, 5}, {1, 1, 1, 3, 1, 5}, {97, 192, 121, 3, 1, 5});
        s.Ens.TabType = 'K';
        s.AlleObjekter = 0;
        s.Layout = 'V';
        s.TidsMode = 'L';
        s.PaneMode = 'N';
        s.Tilstand = 'V';
        s.AktuelRingetid = 1;
        s.Ens.ObjTab = objTab_;
        Akse(s.ObjektAkse, 1, 1);
        s.Ens.UgeTab = ugeTab_;
        Akse(s.UgeAkse, 3, 2);
        Akse(s.SlotAkse, 40, 1);
        s.Ens.StyrX = &s.SlotAkse;
        s.Ens.StyrY = &s.UgeAkse;
        s.Ens.MetricsX = {0, 10, 1, 0, 0};
        s.Ens.MetricsY = {0, 10, 1, 0, 0};
        AllokerBlokTab(&s);
    }
    void TearDown() override
    {
        s.Ens.ObjTab = nullptr;
        s.Ens.UgeTab = nullptr;
        RulesTest::TearDown();
    }

    static void Akse(GridScroll& a, uint32_t antal, uint32_t aktuel)
    {
        a = GridScroll{};
        a.count = a.visible = antal;
        a.first = 1;
        a.current = aktuel;
    }
    // The byte of unit u (1-40) in the week row shown at row position r (1-3).
    uint8_t Celle(int u, int r = 2) const
    {
        return (*s.BlokTab)[BlokIndex(int(ugeTab_[r]), (u - 1) / 8 + 1, (u - 1) % 8 + 1)];
    }
    // The marked units of week row position r.
    std::vector<int> Markerede(int r = 2) const
    {
        std::vector<int> v;
        for (int u = 1; u <= 40; ++u)
            if (Celle(u, r) & kBlokMarkeret) v.push_back(u);
        return v;
    }
    // Shift+Left or Shift+Right as the keys drive it: the start check, the move, the extension.
    bool ShiftPil(int trin)
    {
        if (!Opmaerk(&s, nullptr, 2)) return false;
        s.SlotAkse.current = uint32_t(int(s.SlotAkse.current) + trin);
        UdvidBlok(&s);
        return true;
    }
    void SlipShift()
    {
        std::fill(std::begin(s.TraekAnker), std::end(s.TraekAnker), 0);
        s.StregMode = 0;
    }
    void Space(uint32_t u)
    {
        s.SlotAkse.current = u;
        Opmaerk1(&s, 2);
    }

    SkeStruct s;
    UiRecorder ui;
    uint32_t objTab_[2] = {0, 5};
    uint32_t ugeTab_[4] = {0, 9, 10, 11};
};

TEST_F(OpmaerkTest, TheGridHasABlockBeyondTheWeeks)
{
    const int n = std::max(gAntalUger, 3);
    EXPECT_EQ(s.BlokUger, n);
    ASSERT_EQ(s.BlokTab->size(), size_t(n + 1) * 4039);
    ASSERT_EQ(s.PotTab.size(), size_t(n + 1) * 4039);
    // Block n, Sunday, slot 577 is the last byte.
    EXPECT_EQ(BlokIndex(n, 7, 577), s.BlokTab->size() - 1);
    (*s.BlokTab)[BlokIndex(n, 2, 4)] = kBlokMarkeret;
    EXPECT_TRUE(AnyMarked(0, s.BlokTab->data(), n));
    // A second allocation keeps the grid.
    const auto grid = s.BlokTab;
    AllokerBlokTab(&s);
    EXPECT_EQ(s.BlokTab, grid);
}

TEST_F(OpmaerkTest, ShiftArrowsExtendAndShrinkTheStroke)
{
    struct Trin {
        int pil;
        std::vector<int> markeret;
    };
    const Trin trin[] = {
        {+1, {1, 2}},     // the anchor and the cell entered
        {+1, {1, 2, 3}},
        {-1, {1, 2}},     // the cell left is taken back
        {-1, {1}},
    };
    for (const Trin& t : trin) {
        ASSERT_TRUE(ShiftPil(t.pil));
        EXPECT_EQ(Markerede(), t.markeret) << "cursor " << s.SlotAkse.current;
    }
    EXPECT_EQ(s.StregMode, 1);
    // Other week rows are untouched.
    EXPECT_TRUE(Markerede(1).empty());
    EXPECT_TRUE(ui.Boxes().empty());
    // After a click the stroke runs from the clicked cell, which it takes.
    SlipShift();
    ToggleMarks(&s, 2);
    SkemaKlik(&s, kOmraadeCeller, 75, 15);   // unit 8, week row 2
    EXPECT_TRUE(Opmaerk(&s, nullptr, 1)) << "the click's anchor is a running stroke";
    ShiftPil(+1);
    EXPECT_EQ(Markerede(), (std::vector<int>{8, 9}));
}

TEST_F(OpmaerkTest, AStrokeFromAMarkedCellUnmarks)
{
    Space(2);
    Space(3);
    Space(4);
    EXPECT_EQ(Markerede(), (std::vector<int>{2, 3, 4}));
    s.SlotAkse.current = 3;
    ShiftPil(+1);
    ShiftPil(+1);
    EXPECT_EQ(s.StregMode, 2);
    EXPECT_EQ(Markerede(), (std::vector<int>{2}));
    ShiftPil(-1);   // cell 5 was never marked: leaving it changes nothing
    EXPECT_EQ(Markerede(), (std::vector<int>{2}));
    ShiftPil(-1);   // cell 4 left the stroke: its mark comes back
    EXPECT_EQ(Markerede(), (std::vector<int>{2, 4}));
}

TEST_F(OpmaerkTest, AStrokeSkipsClosedDaysAndSlots)
{
    AllokerDagTab(&s.FarveDagTab, s.BlokUger);
    AllokerSlotTab(&s.FarveTimeTab, s.BlokUger, 'L');
    struct Case {
        bool dag;
        uint8_t farve;
        bool springes;
    };
    const Case cases[] = {
        {true, 6, true}, {true, 9, true}, {true, 15, true}, {true, 21, true}, {true, 5, false},
        {false, 1, true}, {false, 12, true}, {false, 58, false}, {false, 0, false},
    };
    for (const Case& c : cases) {
        ToggleMarks(&s, 2);
        SlipShift();
        std::fill(s.FarveDagTab.bytes.begin(), s.FarveDagTab.bytes.end(), 0);
        std::fill(s.FarveTimeTab.bytes.begin(), s.FarveTimeTab.bytes.end(), 0);
        // Tuesday (units 9-16), or its lesson 1 (unit 9), of week 10.
        if (c.dag) *DagCelle(s.FarveDagTab, 10, 2) = c.farve;
        else *SlotCelle(s.FarveTimeTab, 10, 2, 1) = c.farve;
        s.SlotAkse.current = 7;
        ShiftPil(+3);
        const std::vector<int> vent = c.springes ? (c.dag ? std::vector<int>{7, 8} : std::vector<int>{7, 8, 10})
                                                 : std::vector<int>{7, 8, 9, 10};
        EXPECT_EQ(Markerede(), vent) << (c.dag ? "day " : "slot ") << int(c.farve);
    }
}

TEST_F(OpmaerkTest, EscUndoesTheLastStrokeThenTheRest)
{
    Space(1);
    s.SlotAkse.current = 5;
    ShiftPil(+1);
    SlipShift();
    EXPECT_EQ(Markerede(), (std::vector<int>{1, 5, 6}));
    EXPECT_TRUE(ToggleMarks(&s, 1));
    EXPECT_EQ(Markerede(), (std::vector<int>{1}));
    EXPECT_TRUE(ToggleMarks(&s, 1));
    EXPECT_TRUE(Markerede().empty());
    EXPECT_FALSE(ToggleMarks(&s, 1)) << "nothing left to undo";
}

TEST_F(OpmaerkTest, TheStartCheckRefusesWithItsTexts)
{
    struct Case {
        const char* navn;
        void (*saet)(SkeStruct*);
        const char* tekst;
    };
    const Case cases[] = {
        {"SuperKarv", [](SkeStruct*) { gSuperKarv = 1; }, "Der kan ikke mærkes op i et SuperKarvSkema"},
        {"låst", [](SkeStruct*) { gSkemaLaast = 1; }, "Der kan ikke mærkes op i et låst skema"},
        {"alle", [](SkeStruct* x) { x->AlleObjekter = 1; x->Ens.TabType = 'M'; },
         "Der kan kun mærkes op til en ny blok, når skemaet viser 1 medarbejder i mange uger.\n"
         "Alternativ, start skemaregistreringen ved at trykke <Enter>"},
        {"lag", [](SkeStruct* x) { x->VisFlereLag = 1; },
         "Der kan kun mærkes op til en ny blok, når skemaet vises i 1 lag.\nFjern 'Vis flere lag', tast <Ctrl>+<l>."},
        {"filter", [](SkeStruct*) { gBegStatusFilter = 2; },
         "Der kan ikke mærkes op til en ny blok, når skemaet viser en begrænset mængde begivenheder.\n"
         "Luk denne dialog og annuller fejlstatus ved at trykke på Esc tasten."},
        {"ringetid", [](SkeStruct* x) { x->AktuelRingetid = 0; },
         "Der kan kun mærkes op til en ny blok, når skemaet vises i en ringetid.\nVælg en ringetid før opmærkning.\n"
         "Eller start skemaregistreringen ved at trykke <Enter>"},
        {"objekt", [](SkeStruct* x) { x->Ens.TabType = 'L'; x->ObjektAkse.count = 0; },
         "Der kan kun mærkes op til en ny blok, når der er lokaler i ugen."},
        {"aktiviteten", [](SkeStruct* x) { x->Tilstand = 'B'; x->AktuelRingetid = 0; },
         "Der kan kun mærkes op til en ny blok, når der er tilknyttet en ringetid til aktiviteten."},
        {"pane", [](SkeStruct* x) { x->Tilstand = 'B'; x->PaneMode = 'B'; x->AktuelRingetid = 0; },
         "Der kan kun mærkes op til en ny blok, når der er valgt en ringetid.\nVælg en aktivitet eller en ringetid først."},
    };
    for (const Case& c : cases) {
        const auto tilbage = [&] {
            s.AlleObjekter = 0;
            s.Ens.TabType = 'K';
            s.VisFlereLag = 0;
            s.AktuelRingetid = 1;
            s.ObjektAkse.count = 1;
            s.Tilstand = 'V';
            s.PaneMode = 'N';
            gSuperKarv = gSkemaLaast = 0;
            gBegStatusFilter = 0;
        };
        c.saet(&s);
        ui.Clear();
        const uint32_t foer = s.SlotAkse.current;
        EXPECT_FALSE(Opmaerk(&s, nullptr, 1)) << c.navn;
        EXPECT_TRUE(ui.Boxes().empty()) << c.navn << ": the query shows nothing";
        EXPECT_FALSE(ShiftPil(+1)) << c.navn;
        ASSERT_EQ(ui.Boxes().size(), 1u) << c.navn;
        EXPECT_EQ(ui.Boxes()[0].caption, "Opmærkning");
        EXPECT_EQ(ui.Boxes()[0].text, c.tekst);
        EXPECT_EQ(ui.Boxes()[0].icon, UiIcon::Warning);
        EXPECT_EQ(s.SlotAkse.current, foer) << c.navn;
        EXPECT_EQ(s.TraekAnker[0], 0) << c.navn << ": no anchor";
        EXPECT_TRUE(Markerede().empty()) << c.navn;
        tilbage();
    }
    // An activity without a bell system in a window without one, and the pane outside lesson
    // mode, may mark.
    s.Tilstand = 'B';
    s.PaneMode = 'B';
    s.TidsMode = 'T';
    s.AktuelRingetid = 0;
    EXPECT_TRUE(Opmaerk(&s, nullptr, 2));
    // Query mode: true only while a stroke runs.
    s.TidsMode = 'L';
    s.Tilstand = 'V';
    s.PaneMode = 'N';
    s.AktuelRingetid = 1;
    SlipShift();
    EXPECT_FALSE(Opmaerk(&s, nullptr, 1));
    ShiftPil(+1);
    EXPECT_TRUE(Opmaerk(&s, nullptr, 1));
}

TEST_F(OpmaerkTest, ADragTakesTheClickedCellFirstThenExtends)
{
    // Click on unit 3 of week row 2 (pixels: 10 a cell), then drag right.
    SkemaKlik(&s, kOmraadeCeller, 25, 15);
    ASSERT_EQ(s.SlotAkse.current, 3u);
    TraekMark(&s, 25, 15);   // still unit 3: nothing
    EXPECT_TRUE(Markerede().empty());
    TraekMark(&s, 45, 15);   // unit 5: the clicked cell is taken
    EXPECT_EQ(Markerede(), (std::vector<int>{3}));
    EXPECT_EQ(s.SlotAkse.current, 5u);
    TraekMark(&s, 55, 15);   // unit 6: the stroke reaches the mouse
    EXPECT_EQ(Markerede(), (std::vector<int>{3, 4, 5, 6}));
    TraekMark(&s, 35, 15);
    EXPECT_EQ(Markerede(), (std::vector<int>{3, 4}));
    // A refused drag asks once.
    SlipShift();
    s.TraekAfvist = 0;
    s.VisFlereLag = 1;
    TraekMark(&s, 75, 15);
    TraekMark(&s, 85, 15);
    EXPECT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(Markerede(), (std::vector<int>{3, 4}));
}

TEST_F(OpmaerkTest, AllObjectsWindowsMarkNoNewBlock)
{
    s.AlleObjekter = 1;
    s.Tilstand = 'B';
    EXPECT_FALSE(MarkBlok(&s, 3, 2, 4));
    EXPECT_FALSE(AnyMarked(0, s.BlokTab->data(), s.BlokUger));
}

// ---- Events ----

class OpmaerkBegTest : public OpmaerkTest {
protected:
    void SetUp() override
    {
        OpmaerkTest::SetUp();
        // Entries 1 and 2 are the same event (week 10's row 7), shown at Monday lessons 1-2; entry
        // 3 another event at Monday lesson 3.
        s.lkSkeVisListe.indeks.assign(8 * 12, 0);
        s.lkSkeVisListe.indeks[10 * 8 + 1] = 1;
        s.lkSkeVisListe.poster.assign(4, SkeVisPost{});
        for (uint32_t i = 1; i <= 3; ++i) {
            s.lkSkeVisListe.poster[i].aarIndeks = uint8_t(ColumnYearIndex(10));
            s.lkSkeVisListe.poster[i].uge = uint8_t(ColumnWeekNo(10));
            s.lkSkeVisListe.poster[i].forste = i == 3 ? 8 : 7;
            s.lkSkeVisListe.poster[i].mark = kListeKandidat;
        }
        Begivenhed a, b;
        a.post = 1;
        a.foersteSlot = 1;
        a.sidsteSlot = 2;
        b.post = 3;
        b.foersteSlot = 3;
        b.sidsteSlot = 3;
        gCelle = {a, b};
        s.Tilstand = 'S';
    }
    std::vector<int> Marks() const
    {
        std::vector<int> v;
        for (size_t i = 1; i < s.lkSkeVisListe.poster.size(); ++i) v.push_back(s.lkSkeVisListe.poster[i].mark);
        return v;
    }
    ServiceScope<SkemaServices> scope_{[](SkemaServices& x) {
        x.FindBegivenheder = StandIn;
        x.HentAVSForIndex = StandInAVS;
    }};
};

TEST_F(OpmaerkBegTest, AStrokeMarksEveryEntryOfTheEventAndEscTakesItBack)
{
    // Entry 3 is marked before the stroke.
    s.lkSkeVisListe.poster[3].mark = kListeMarkeret;
    s.SlotAkse.current = 1;
    ShiftPil(+1);   // lessons 1-2: the first event, entries 1 and 2
    EXPECT_EQ(Marks(), (std::vector<int>{3, 3, 3}));
    ShiftPil(+1);   // lesson 3: the event already marked joins the stroke
    EXPECT_EQ(Marks(), (std::vector<int>{3, 3, 3}));
    EXPECT_TRUE(s.lkSkeVisListe.poster[3].flag & kListeValgt);
    SlipShift();
    EXPECT_TRUE(ToggleMarks(&s, 1));
    EXPECT_EQ(Marks(), (std::vector<int>{27, 27, 27})) << "the stroke and the event it passed";
    EXPECT_FALSE(ToggleMarks(&s, 1));
    EXPECT_TRUE(Markerede().empty()) << "events are marked in the list, not the grid";
}

TEST_F(OpmaerkBegTest, AStrokeFromAMarkedEventUnmarksAndLeavingRestores)
{
    for (auto& p : s.lkSkeVisListe.poster) p.mark = kListeMarkeret;
    s.lkSkeVisListe.poster[0].mark = 0;
    s.SlotAkse.current = 3;
    ShiftPil(-1);   // from lesson 3 (marked) to lesson 2
    EXPECT_EQ(s.StregMode, 2);
    EXPECT_EQ(Marks(), (std::vector<int>{27, 27, 27}));
    ShiftPil(+1);   // lesson 2 left the stroke
    EXPECT_EQ(Marks(), (std::vector<int>{3, 3, 27}));
    // An entry with mark 0 is not part of the marking.
    s.lkSkeVisListe.poster[1].mark = s.lkSkeVisListe.poster[2].mark = 0;
    SlipShift();
    EXPECT_FALSE(MarkBegivenhed(&s, 1, 2, 4));
}

TEST_F(OpmaerkBegTest, TheModeTwoClearAndTheEditMarkingGrids)
{
    s.Tilstand = 'R';
    (*s.BlokTab)[BlokIndex(10, 1, 4)] = kBlokMarkeret;
    EXPECT_TRUE(ToggleMarks(&s, 2));
    EXPECT_EQ((*s.BlokTab)[BlokIndex(10, 1, 4)], 0);
    EXPECT_EQ(s.PotTab[BlokIndex(10, 1, 4)], kBlokMarkeret) << "in edit marking a cleared slot moves to PotTab";
    (*s.BlokTab)[BlokIndex(10, 1, 5)] = kBlokMarkeret;
    EXPECT_TRUE(ClearBlokOgPot(&s, false));
    EXPECT_EQ(s.PotTab[BlokIndex(10, 1, 4)], kBlokMarkeret);
    EXPECT_FALSE(ClearBlokOgPot(&s, true));
    EXPECT_EQ(s.PotTab[BlokIndex(10, 1, 4)], 0);
    // Esc in the editor: a stroke cell only loses its mark and its PotTab mark.
    (*s.BlokTab)[BlokIndex(10, 1, 6)] = kBlokValgt;
    s.PotTab[BlokIndex(10, 1, 6)] = kBlokMarkeret;
    EXPECT_TRUE(ClearMarks(&s));
    EXPECT_EQ((*s.BlokTab)[BlokIndex(10, 1, 6)], 0);
    EXPECT_EQ(s.PotTab[BlokIndex(10, 1, 6)], 0);
}

TEST_F(OpmaerkBegTest, ThePartnersEventMarksAreProjectedIntoThePaneGrids)
{
    // Entries: 1 marked (lesson 1), 2 a candidate (lesson 2), 3 marked (lesson 3) with the
    // stroke bit; the pane's grid already marks lesson 2.
    s.lkSkeVisListe.poster[1].mark = kListeMarkeret;
    s.lkSkeVisListe.poster[3].mark = kListeMarkeret;
    s.lkSkeVisListe.poster[3].flag = kListeValgt;
    SkeStruct pane;
    pane.TidsMode = 'L';
    AllokerBlokTab(&pane);
    const int r = 10;
    (*pane.BlokTab)[BlokIndex(r, 1, 2)] = kBlokMarkeret;
    ProjicerPartnerMarker(&pane, &s);
    EXPECT_EQ((*pane.BlokTab)[BlokIndex(r, 1, 1)], kBlokMarkeret);
    EXPECT_EQ((*pane.BlokTab)[BlokIndex(r, 1, 2)], 0) << "a candidate unmarks";
    EXPECT_EQ(pane.PotTab[BlokIndex(r, 1, 2)], kBlokMarkeret);
    EXPECT_EQ((*pane.BlokTab)[BlokIndex(r, 1, 3)], kBlokMarkeret | kBlokValgt);
    // The walk stops at the first entry whose event is gone (4): entry 5 is left out.
    s.lkSkeVisListe.poster.push_back(s.lkSkeVisListe.poster[1]);
    s.lkSkeVisListe.poster.push_back(s.lkSkeVisListe.poster[1]);
    ProjicerPartnerMarker(&pane, &s);
    EXPECT_EQ((*pane.BlokTab)[BlokIndex(r, 1, 5)], 0);
    // A candidate of a week beyond the pane's grid is left alone.
    pane.BlokUger = 5;
    s.lkSkeVisListe.poster.resize(4);
    s.lkSkeVisListe.poster[2].mark = kListeMarkeret;
    ProjicerPartnerMarker(&pane, &s);
    EXPECT_EQ((*pane.BlokTab)[BlokIndex(r, 1, 2)], 0);
}

}  // namespace

namespace {

// The window's marking messages as its procedure hands them on.
TEST_F(OpmaerkBegTest, TheMarkingMessages)
{
    const KitSysMetrics m{};
    s.hwnd = reinterpret_cast<UiWnd>(0x5150);
    intptr_t svar = 0;
    // A double click: a one-cell stroke at the cursor; the locked-week warning is posted for the
    // cell's week row.
    s.Tilstand = 'V';
    s.SlotAkse.current = 12;
    ASSERT_TRUE(SkemaBesked(&s, UM_DBLCLK_CELLS, 0, 0, m, &svar));
    EXPECT_EQ(svar, 1);
    EXPECT_EQ(Markerede(), (std::vector<int>{12}));
    EXPECT_EQ(s.TraekAnker[0], 0) << "a one-cell stroke ends at once";
    const auto advarsler = ui.MessagesOf(UM_WARN_LAAST);
    ASSERT_EQ(advarsler.size(), 1u);
    EXPECT_TRUE(advarsler[0].posted);
    EXPECT_EQ(advarsler[0].lparam, 10);
    // Edit marking: the list's marks projected into the grids, then both grids cleared.
    s.Tilstand = 'R';
    s.lkSkeVisListe.poster[3].mark = kListeMarkeret;
    ASSERT_TRUE(SkemaBesked(&s, UM_SKEMA_EDIT_REMARK, 0, 0, m, &svar));
    EXPECT_EQ(Markerede(), (std::vector<int>{3, 12}));
    EXPECT_EQ(s.PotTab[BlokIndex(10, 1, 1)], kBlokMarkeret) << "candidates go to PotTab";
    ASSERT_TRUE(SkemaBesked(&s, UM_CLEAR_BLOK, 1, 0, m, &svar));
    EXPECT_TRUE(Markerede().empty());
    EXPECT_EQ(s.PotTab[BlokIndex(10, 1, 1)], 0);
    // Clearing the marks (the event editor after storing) takes the list's marks too.
    s.lkSkeVisListe.poster[2].mark = kListeMarkeret;
    (*s.BlokTab)[BlokIndex(10, 1, 7)] = kBlokMarkeret;
    ASSERT_TRUE(SkemaBesked(&s, UM_CLEAR_MARKS, 0, 0, m, &svar));
    EXPECT_TRUE(Markerede().empty());
    EXPECT_EQ(s.lkSkeVisListe.poster[2].mark, kListeKandidat);
    s.lkSkeVisListe.poster[3].mark = kListeMarkeret;
    // The pane takes its partner's event marks.
    SkeStruct pane;
    pane.lkSkeVisListe.poster = s.lkSkeVisListe.poster;
    for (auto& p : pane.lkSkeVisListe.poster) p.mark = 0;
    pane.BlokPartner = &s;
    ASSERT_TRUE(SkemaBesked(&pane, UM_PARTNER_VISLISTE, 0, 0, m, &svar));
    EXPECT_EQ(pane.lkSkeVisListe.poster[3].mark, kListeMarkeret);
    EXPECT_EQ(pane.lkSkeVisListe.poster[1].mark, kListeKandidat);
    s.hwnd = nullptr;
}

}  // namespace
