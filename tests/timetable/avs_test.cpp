#include <gtest/gtest.h>

#include "store/rules_fixture.h"
#include "timetable/avs.h"

namespace {

class AvsTest : public RulesTest {};

TEST_F(AvsTest, DecodesAnEventChain)
{
    const uint32_t a = Activity("1a"), b = Activity("1b");
    const uint32_t anfo = Employment();
    const uint32_t rolle = Role("U");
    const uint32_t rum = Add("loka", {{"id", 5}, {"Lokalenr", "A"}});
    EventSpec e;
    e.kol = 10;
    e.dag = 2;
    e.lektion = 4;
    e.start = 1000;
    e.slut = 1045;
    e.std = 1.0f;
    e.skfa = 7;
    e.risy = Add("risy", {{"id", 300}, {"Ringesystem", "STD"}});
    AddEvent(e, {{a}});   // another event in the same week, before ours
    const EventRef ev = AddEvent(e, {{a, anfo, rolle, 45.0f, rum, 3}, {b}});
    AddEvent(e, {{b}});   // and one after it

    AVS avs;
    avs.regArt = 'Y';
    ASSERT_TRUE(HentAVS(&avs, ev.aarIndeks, ev.uge, ev.hoved, 1));
    EXPECT_EQ(avs.aktiTab, (std::vector<uint32_t>{a, b}));
    EXPECT_EQ(avs.anfoTab, (std::vector<uint32_t>{anfo}));
    EXPECT_EQ(avs.skemarolTab, (std::vector<uint32_t>{rolle}));
    EXPECT_EQ(avs.minutTab, (std::vector<float>{45.0f}));
    EXPECT_EQ(avs.lokaTab, (std::vector<uint32_t>{rum}));
    EXPECT_EQ(avs.lokrolleTab, (std::vector<uint32_t>{3}));
    EXPECT_EQ(avs.skfaNr, 7u);
    EXPECT_EQ(avs.Dag, 2);
    EXPECT_EQ(avs.Lektion, 4);
    EXPECT_EQ(avs.Starttid, 1000u);
    EXPECT_EQ(avs.tidsMode, 'L');
    EXPECT_EQ(avs.regArt, 'S');   // what it held before is gone
    EXPECT_EQ(avs.begId, EventRow(ev, ev.hoved).id);
    EXPECT_EQ(avs.forsteRec, int32_t(ev.hoved));

    AVS kopi;
    CopyAVS(&kopi, &avs);
    ClearAVSKind('M', &kopi);
    EXPECT_TRUE(kopi.anfoTab.empty() && kopi.skemarolTab.empty() && kopi.minutTab.empty());
    EXPECT_EQ(kopi.aktiTab.size(), 2u);
    FreeAVS(&kopi);
    EXPECT_TRUE(kopi.aktiTab.empty());
    EXPECT_EQ(kopi.Dag, 2);

    // No such row.
    EXPECT_FALSE(HentAVS(&avs, ev.aarIndeks, ev.uge, 999, 0));
    EXPECT_TRUE(avs.aktiTab.empty());
    EXPECT_FALSE(HentAVS(&avs, -1, 0, 1, 0));
}

TEST_F(AvsTest, PieceRateBySubjectOnActivityOrByAllocation)
{
    const uint32_t a = Activity("2a");
    const uint32_t anfo = Employment();
    const uint32_t skfa = Add("skfa", {{"id", 70}});
    AVS avs;
    avs.aktiTab = {a};
    avs.skfaNr = skfa;
    EXPECT_FALSE(AVSAkkord(avs, anfo));
    Add("skph", {{"akti_id", a}, {"skfa_id", skfa}, {"Akkord", uint32_t('J')}});
    EXPECT_TRUE(AVSAkkord(avs, anfo));

    gSkphAkkord = 0;
    EXPECT_FALSE(AVSAkkord(avs, anfo));
    const uint32_t dato = AVSReferenceDato(avs);
    const uint32_t ff = Add("fagfordl", {{"id", 71}, {"Fradato", dato}, {"Tildato", dato}, {"anfo_id", anfo},
                                         {"akti_id", a}, {"skfa_id", skfa}, {"Akkord", uint32_t('J')}});
    SetField(T("skfa"), skfa, {"forste_fagfordl", ff});
    EXPECT_TRUE(AVSAkkord(avs, anfo));
    avs.aktiTab.push_back(a);   // only for an event of one activity
    EXPECT_FALSE(AVSAkkord(avs, anfo));
}

}  // namespace
