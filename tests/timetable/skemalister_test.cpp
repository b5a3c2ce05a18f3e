// The object and week lists of a schedule window without a window: which records are listed,
// the weeks of an object held to the planning period, the expansion by layers and where the
// axes land, on a small school of the rule fixture (period 1 August 2024 - 31 July 2025).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "timetable/markgrid.h"
#include "timetable/skemalister.h"
#include "timetable/skemavindue_fixture.h"

namespace {

using SkemaListerTest = SkemaVindueTest;

TEST_F(SkemaListerTest, OnlyOwnLiveRecordsOfTheWeekAndGroupsAreListed)
{
    const uint32_t uge = ColumnToWeek(10);
    const uint32_t en = Akti("1a"), to = Akti("2a");
    // Record 1 is the first record made after record 0: it is never listed.
    ASSERT_EQ(en, 1u);
    const uint32_t fremmed = Akti("3a", 0, 0, 1, 30), slettet = Akti("4a", 0, 0, 1, 110);
    const uint32_t senere = Akti("5a", ColumnToWeek(11)), gruppe2 = Akti("6a", 0, 0, 2), status29 = Akti("7a", 0, 0, 1, 29);
    const uint32_t ingenGruppe = Akti("8a", 0, 0, 0);
    // Weeks not worked out yet: the dates hold, from a Monday of week column 11 on.
    const uint32_t datoer = Akti("9a");
    SetField(T("akti"), datoer, {"StartUge", 0});
    SetField(T("akti"), datoer, {"SlutUge", 0});
    SetField(T("akti"), datoer, {"Fradato", WeekDayToDate(ColumnToWeek(11), 1)});
    SetField(T("akti"), datoer, {"Tildato", 0});

    struct Case {
        const char* hvad;
        uint32_t rec;
        uint32_t uge;
        uint8_t hosted;
        uint32_t maske;
        bool vist;
    };
    const Case cases[] = {
        {"record 0", 0, uge, 0, 0x7fffffff, false},
        {"record 1", en, uge, 0, 0x7fffffff, false},
        {"live record", to, uge, 0, 0x7fffffff, true},
        {"status 29", status29, uge, 0, 0x7fffffff, true},
        {"other installation's record", fremmed, uge, 0, 0x7fffffff, false},
        {"deleted record", slettet, uge, 0, 0x7fffffff, false},
        {"beyond the table", 99, uge, 0, 0x7fffffff, false},
        {"week before its StartUge", senere, uge, 0, 0x7fffffff, false},
        {"its first week", senere, ColumnToWeek(11), 0, 0x7fffffff, true},
        {"no week given", senere, 0, 0, 0x7fffffff, true},
        {"special window shows every week", senere, uge, 1, 0x7fffffff, true},
        {"group outside the mask", gruppe2, uge, 0, 1, false},
        {"group inside the mask", gruppe2, uge, 0, 2, true},
        {"no group, every group shown", ingenGruppe, uge, 0, 0x7fffffff, true},
        {"no group, one group shown", ingenGruppe, uge, 0, 1, false},
        {"no weeks: the week of its Fradato", datoer, uge, 0, 0x7fffffff, false},
        {"no weeks: inside its dates", datoer, ColumnToWeek(11), 0, 0x7fffffff, true},
    };
    for (const Case& c : cases) {
        ske.Hosted = c.hosted;
        ske.GruppeMaske = c.maske;
        EXPECT_EQ(VisObjekt(c.rec, &ske, c.uge), c.vist) << c.hvad;
    }
}

TEST_F(SkemaListerTest, TheEventsObjectsLimitAnAllObjectsWindow)
{
    const uint32_t uge = ColumnToWeek(10);
    Akti("x");
    const uint32_t a = Akti("1a"), b = Akti("2a");
    Employment("XX");
    const uint32_t anfo = Employment("AB");
    ske.EventObjekter = 1;
    // An event without activities, staff or rooms limits nothing.
    EXPECT_TRUE(VisObjekt(a, &ske, uge));
    AVSAdd('K', b, &AktuelAVS, 0, -1);
    EXPECT_FALSE(VisObjekt(a, &ske, uge));
    EXPECT_TRUE(VisObjekt(b, &ske, uge));
    // One-object windows are not limited.
    ske.AlleObjekter = 0;
    EXPECT_TRUE(VisObjekt(a, &ske, uge));
    // The auto-schedule pane shows only the records its flags of the kind mark.
    ske.EventObjekter = 0;
    ske.AlleObjekter = 1;
    ske.PaneMode = 'A';
    ske.AutoAkti.assign(size_t(b) + 1, 0);
    ske.AutoAkti[b] = 1;
    ske.AutoLoka.assign(size_t(b) + 1, 1);
    EXPECT_FALSE(VisObjekt(a, &ske, uge));
    EXPECT_TRUE(VisObjekt(b, &ske, uge));
    ske.AutoAkti.clear();
    EXPECT_FALSE(VisObjekt(b, &ske, uge));
    // A staff window of an event with activities only shows no one.
    Vindue('M', 1);
    ske.EventObjekter = 1;
    const Tabel t = T("anfo");
    SetField(t, anfo, {"StartUge", gFraUge});
    SetField(t, anfo, {"SlutUge", gTilUge});
    SetField(t, anfo, {"Gruppe", 1});
    EXPECT_FALSE(VisObjekt(anfo, &ske, uge));
    AVSAdd('M', anfo, &AktuelAVS, 0, -1);
    EXPECT_TRUE(VisObjekt(anfo, &ske, uge));
}

TEST_F(SkemaListerTest, TheObjectListIsSortedByNameAndFollowsTheCurrentRecord)
{
    Akti("x");
    const uint32_t c = Akti("3c"), a = Akti("1a"), b = Akti("2b");
    Akti("9z", ColumnToWeek(20));
    ske.Ens.pTabData->AktuelRec = b;
    ByggObjTab(&ske, ColumnToWeek(10));
    EXPECT_EQ(Objekter(), (V{a, b, c}));
    EXPECT_EQ(ske.Ens.ObjTab[0], 0u);
    EXPECT_EQ(ske.Ens.ObjTabAntal, 3u);
    EXPECT_EQ(ske.ObjektAkse.current, 2u);

    // Without a current record: the first entry in a focused window, else none.
    ske.Ens.pTabData->AktuelRec = 0;
    ByggObjTab(&ske, ColumnToWeek(10));
    EXPECT_EQ(ske.ObjektAkse.current, 0u);
    ske.Ens.Active = 1;
    ByggObjTab(&ske, ColumnToWeek(10));
    EXPECT_EQ(ske.ObjektAkse.current, 1u);

    // A group mask that shows nothing gives an empty list, and no current entry.
    ske.GruppeMaske = 4;
    ByggObjTab(&ske, ColumnToWeek(10));
    EXPECT_EQ(ske.ObjektAkse.count, 0u);
    EXPECT_EQ(ske.ObjektAkse.current, 0u);
    ASSERT_NE(ske.Ens.ObjTab, nullptr);
    EXPECT_EQ(ske.Ens.ObjTab[0], 0u);
}

TEST_F(SkemaListerTest, TheCourseListHoldsTheLiveActivitiesOfTheSameCourse)
{
    Akti("x");
    const Tabel t = T("akti");
    const uint32_t a = Akti("1a"), b = Akti("2b"), c = Akti("3c"), d = Akti("4d", 0, 0, 1, 30), e = Akti("5e");
    for (uint32_t r : {a, b, d}) SetField(t, r, {"uvfo_id", 7});
    SetField(t, e, {"uvfo_id", 8});
    // Without a list there is no current activity: nothing changes.
    EXPECT_EQ(ByggForloebObjTab(&ske), 0);
    EXPECT_EQ(ske.Ens.ObjTab, nullptr);

    ByggObjTab(&ske, 0);
    ske.ObjektAkse.current = FindInObjTab(ske.ObjektAkse.count, ske.Ens.ObjTab, b);
    EXPECT_EQ(ByggForloebObjTab(&ske), 1);
    EXPECT_EQ(Objekter(), (V{a, b}));
    // An activity of no course shows no course.
    ByggObjTab(&ske, 0);
    ske.ObjektAkse.current = FindInObjTab(ske.ObjektAkse.count, ske.Ens.ObjTab, c);
    EXPECT_EQ(ByggForloebObjTab(&ske), 1);
    EXPECT_EQ(Objekter(), V{});
}

TEST_F(SkemaListerTest, TheEditorPaneHasOneEntryOfRecordZero)
{
    EnkeltObjTab(&ske);
    EXPECT_EQ(ske.ObjektAkse.count, 1u);
    EXPECT_EQ(ske.ObjektAkse.current, 1u);
    EXPECT_EQ(ske.Ens.ObjTabAntal, 1u);
    EXPECT_EQ(Objekter(), V{0});
}

TEST_F(SkemaListerTest, ARecordStandsOncePerLayer)
{
    Akti("x");
    const uint32_t a = Akti("1a"), b = Akti("2b"), c = Akti("3c");
    ByggObjTab(&ske, 0);
    std::vector<int32_t> antal(20, 1);
    antal[b] = 3;
    antal[c] = 0;   // an object without events stands once
    LagAntal(antal);

    struct Case {
        uint32_t rec;
        int lag;
        uint32_t aktuel;
    };
    // Expanded: a, b/1, b/2, b/3, c.
    const Case cases[] = {{a, 1, 1}, {b, 1, 2}, {b, 3, 4}, {b, 5, 4}, {c, 2, 5}, {99, 1, 1}, {b, 0, 2}};
    for (const Case& k : cases) {
        ByggObjTab(&ske, 0);
        UdvidObjTabLag(&ske, k.rec, k.lag);
        EXPECT_EQ(Objekter(), (V{a, b, b, b, c}));
        EXPECT_EQ(Lag(), (std::vector<int32_t>{1, 1, 2, 3, 1}));
        EXPECT_EQ(ske.ObjektAkse.current, k.aktuel) << k.rec << " layer " << k.lag;
        EXPECT_EQ(ske.Ens.ObjTabAntal, 3u);
    }
    // With the layered view off every record stands once.
    ske.VisFlereLag = 0;
    ByggObjTab(&ske, 0);
    UdvidObjTabLag(&ske, b, 3);
    EXPECT_EQ(Objekter(), (V{a, b, c}));
    EXPECT_EQ(ske.ObjektAkse.current, 2u);
    // An empty list stays empty, without a current entry.
    ske.GruppeMaske = 0;
    ByggObjTab(&ske, 0);
    UdvidObjTabLag(&ske, b, 1);
    EXPECT_EQ(ske.ObjektAkse.count, 0u);
    EXPECT_EQ(ske.ObjektAkse.current, 0u);
}

TEST_F(SkemaListerTest, AnObjectsWeeksAreHeldToThePlanningPeriod)
{
    ASSERT_EQ(gAntalUger, 53);
    ske.AlleObjekter = 0;
    Akti("x");
    struct Case {
        const char* hvad;
        uint32_t fra, til;
        int aktuelKolonne;
        uint32_t foerste, antal, aktuel;
    };
    const Case cases[] = {
        {"inside", ColumnToWeek(5), ColumnToWeek(9), 7, 5, 5, 3},
        {"starts before, ends after the period", 202301, 202652, 7, 1, 53, 7},
        {"current week before its weeks", ColumnToWeek(5), ColumnToWeek(9), 2, 5, 5, 1},
        {"current week after its weeks", ColumnToWeek(5), ColumnToWeek(9), 30, 5, 5, 5},
        {"ends before it starts", ColumnToWeek(9), ColumnToWeek(5), 7, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const uint32_t r = Akti("1a", c.fra, c.til);
        gAktuelUgeKolonne = c.aktuelKolonne;
        ByggUgeTab(r, &ske);
        EXPECT_EQ(ske.UgeAkse.count, c.antal) << c.hvad;
        EXPECT_EQ(ske.UgeAkse.current, c.aktuel) << c.hvad;
        ASSERT_NE(ske.Ens.UgeTab, nullptr);
        EXPECT_EQ(ske.Ens.UgeTab[0], 0u);
        if (c.antal) {
            EXPECT_EQ(ske.Ens.UgeTab[1], c.foerste) << c.hvad;
            EXPECT_EQ(ske.Ens.UgeTab[c.antal], c.foerste + c.antal - 1) << c.hvad;
        }
    }
    // Record 0, all-objects windows and the editor pane show every week.
    const uint32_t kort = Akti("2a", ColumnToWeek(5), ColumnToWeek(9));
    gAktuelUgeKolonne = 30;
    ByggUgeTab(0, &ske);
    EXPECT_EQ(ske.UgeAkse.count, 53u);
    EXPECT_EQ(ske.UgeAkse.current, 30u);
    ske.PaneMode = 'B';
    ByggUgeTab(kort, &ske);
    EXPECT_EQ(ske.UgeAkse.count, 53u);
    ske.PaneMode = 'N';
    ske.AlleObjekter = 1;
    ByggUgeTab(kort, &ske);
    EXPECT_EQ(ske.UgeAkse.count, 53u);
}

TEST_F(SkemaListerTest, TheWeekListExpandsByLayersWithItsInverseMap)
{
    ske.AlleObjekter = 0;
    Akti("x");
    const uint32_t r = Akti("1a", ColumnToWeek(5), ColumnToWeek(8));
    std::vector<int32_t> antal(60, 1);
    antal[6] = 2;
    antal[7] = 3;
    LagAntal(antal);
    ByggUgeTab(r, &ske);
    UdvidUgeTabLag(&ske, 7, 2);
    EXPECT_EQ(Uger(), (V{5, 6, 6, 7, 7, 7, 8}));
    EXPECT_EQ(Lag(), (std::vector<int32_t>{1, 1, 2, 1, 2, 3, 1}));
    EXPECT_EQ(ske.UgeAkse.current, 5u);
    EXPECT_EQ(Invers(), (std::vector<int32_t>{1, 2, 4, 7}));
    // A week not listed: the first entry.
    ByggUgeTab(r, &ske);
    UdvidUgeTabLag(&ske, 30, 1);
    EXPECT_EQ(ske.UgeAkse.current, 1u);
    // Layered view off: one row per week, the map counts one each.
    ske.VisFlereLag = 0;
    ByggUgeTab(r, &ske);
    UdvidUgeTabLag(&ske, 7, 3);
    EXPECT_EQ(Uger(), (V{5, 6, 7, 8}));
    EXPECT_EQ(ske.UgeAkse.current, 3u);
    EXPECT_EQ(Invers(), (std::vector<int32_t>{1, 2, 3, 4}));
}

TEST_F(SkemaListerTest, AllWeeksGoToTheFirstMarkedWeekElseTheCurrentOne)
{
    ske.AlleObjekter = 0;
    ske.BlokTab = std::make_shared<std::vector<uint8_t>>(BlokTabBytes(gAntalUger), 0);
    std::vector<uint8_t>& grid = *ske.BlokTab;
    ske.BlokUger = gAntalUger;
    gAktuelUgeKolonne = 12;
    ske.UgeAkse.count = uint32_t(gAntalUger);

    int uge = -1;
    EXPECT_FALSE(FindMarkeretUge(&ske, &uge));
    NulstilUgeTab(&ske);
    EXPECT_EQ(ske.UgeAkse.count, 53u);
    EXPECT_EQ(Uger().back(), 53u);
    EXPECT_EQ(Lag(), std::vector<int32_t>(53, 1));
    EXPECT_EQ(Invers().back(), 53);
    EXPECT_EQ(ske.UgeAkse.current, 12u);
    EXPECT_EQ(ske.UgeAkse.first, 12u);

    grid[BlokIndex(31, 7, 48)] |= kBlokMarkeret;
    grid[BlokIndex(20, 5, 3)] |= kBlokValgt;   // selected but not marked
    EXPECT_TRUE(FindMarkeretUge(&ske, &uge));
    EXPECT_EQ(uge, 31);
    NulstilUgeTab(&ske);
    EXPECT_EQ(ske.UgeAkse.current, 31u);
    EXPECT_EQ(ske.UgeAkse.first, 31u);

    // A time-mode slot beyond the lessons of a day still counts.
    grid[BlokIndex(15, 1, 200)] |= kBlokMarkeret;
    EXPECT_TRUE(FindMarkeretUge(&ske, &uge));
    EXPECT_EQ(uge, 31);
    ske.TidsMode = 'T';
    EXPECT_TRUE(FindMarkeretUge(&ske, &uge));
    EXPECT_EQ(uge, 15);

    // The search stays inside a grid smaller than the axis, and a grid shorter than its week
    // count is not read.
    ske.BlokUger = 10;
    EXPECT_FALSE(FindMarkeretUge(&ske, &uge));
    ske.BlokUger = gAntalUger + 5;
    EXPECT_FALSE(FindMarkeretUge(&ske, &uge));

    // With the layered view on nothing changes.
    ske.VisFlereLag = 1;
    ske.UgeAkse.current = 3;
    NulstilUgeTab(&ske);
    EXPECT_EQ(ske.UgeAkse.current, 3u);
}

TEST_F(SkemaListerTest, AnActivitysWeeksAreShownFromItsFirstWhenTheyFit)
{
    ske.AlleObjekter = 0;
    Akti("x");
    const uint32_t kort = Akti("1a", ColumnToWeek(20), ColumnToWeek(24));
    const uint32_t lang = Akti("2a", ColumnToWeek(2), ColumnToWeek(40));
    const uint32_t foer = Akti("3a", 202301, ColumnToWeek(3));
    gAktuelUgeKolonne = 9;
    ByggUgeTab(0, &ske);
    ske.UgeAkse.visible = 10;
    ske.UgeAkse.first = 1;
    VisAktiUger(kort, &ske);
    EXPECT_EQ(ske.UgeAkse.first, 20u);
    VisAktiUger(lang, &ske);
    EXPECT_EQ(ske.UgeAkse.first, 20u);
    VisAktiUger(foer, &ske);
    EXPECT_EQ(ske.UgeAkse.first, 1u);
    VisAktiUger(0, &ske);
    EXPECT_EQ(ske.UgeAkse.first, 9u);
    // A layered list: the week's first row.
    std::vector<int32_t> antal(60, 2);
    LagAntal(antal);
    ByggUgeTab(0, &ske);
    UdvidUgeTabLag(&ske, 9, 1);
    VisAktiUger(kort, &ske);
    EXPECT_EQ(ske.UgeAkse.first, 39u);
}

}  // namespace
