// The refresh of a schedule window without a window: which event list is built for which
// position, how the object and week lists and their layers follow the current position, and
// what the title strip is told. The event-list builders and the layer counts are fakes that
// record their calls.
#include <gtest/gtest.h>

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
        gemtKolonne_ = gAktuelUgeKolonne;
        gAktuelUgeKolonne = 10;
        ske.Ens.hwndTitle = reinterpret_cast<KitWnd>(0x7100);
    }
    void TearDown() override
    {
        gAktuelUgeKolonne = gemtKolonne_;
        SkemaVindueTest::TearDown();
    }
    ServiceScope<SkemaServices> scope_{FakeLister()};
    UiRecorder rec_;
    int gemtKolonne_ = 0;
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
