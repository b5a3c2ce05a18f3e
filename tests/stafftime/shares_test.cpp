#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/avs.h"
#include "store/rules_fixture.h"

namespace {

std::vector<uint16_t> gElever;
uint32_t Elever(uint32_t akti, uint32_t dag)
{
    const size_t i = size_t(akti) * (DaysBetween(gFraDato, gTilDato) + 1) + dag;
    return i < gElever.size() ? gElever[i] : 0;
}

constexpr int kKol = 10;                  // the week of 30 September 2024
constexpr uint32_t kOnsdag = 20241002;    // its Wednesday

class SharesTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        gElever.assign(size_t(DaysBetween(gFraDato, gTilDato) + 1) * 40, 0);
    }
    void Elev(uint32_t akti, uint16_t n, uint32_t dato = kOnsdag)
    {
        gElever[size_t(akti) * (DaysBetween(gFraDato, gTilDato) + 1) + DaysBetween(gFraDato, dato)] = n;
    }
    // An event of activity rows on the Wednesday; the shares of its activities.
    std::vector<double> Shares(const std::vector<uint32_t>& aktier, uint32_t* main = nullptr, uint32_t row = 0)
    {
        EventSpec e;
        e.kol = kKol;
        std::vector<Row> rows;
        for (uint32_t a : aktier) rows.push_back(Row{a});
        const EventRef ev = AddEvent(e, rows);
        const uint32_t r = ev.hoved + row;
        double rest = -1;
        const uint32_t m = MainActivityOfGroup(r, kKol, &rest);
        if (main) *main = m;
        const uint32_t total = EventGroupDayValue(r, kKol);
        const int n = EventGroupSize(r, kKol);
        std::vector<double> v;
        for (uint32_t a : aktier) v.push_back(EventShare(n, kKol, a, total, m, total ? rest : 0, 3));
        // The shares read in one pass are the same, activity by activity.
        const auto samlet = EventActivityShares(r, kKol);
        EXPECT_EQ(samlet.size(), aktier.size());
        for (size_t i = 0; i < samlet.size() && i < aktier.size(); ++i) {
            EXPECT_EQ(samlet[i].first, aktier[i]) << i;
            EXPECT_DOUBLE_EQ(samlet[i].second, v[i]) << i;
        }
        // The event read once gives the same size, total, main activity and shares, bit for bit.
        EventGroup g;
        EXPECT_TRUE(LaesEventGroup(r, kKol, &g));
        EXPECT_EQ(g.Antal, n);
        EXPECT_EQ(g.Total, total);
        EXPECT_EQ(g.Main, m);
        for (size_t i = 0; i < aktier.size(); ++i) EXPECT_EQ(g.Share(aktier[i], 3), v[i]) << i;
        return v;
    }
    ServiceScope<TallyServices> elever_{[](TallyServices& s) { s.AktiDag = Elever; }};
};

TEST_F(SharesTest, SharesByStudentsWithTheRemainderToTheLargest)
{
    const uint32_t a = Activity("a"), b = Activity("b"), c = Activity("c");
    Elev(a, 10);
    Elev(b, 30);
    uint32_t main = 0;
    std::vector<double> s = Shares({a, b}, &main);
    EXPECT_DOUBLE_EQ(s[0], 0.25);
    EXPECT_DOUBLE_EQ(s[1], 0.75);
    EXPECT_EQ(main, b);

    Elev(b, 10);
    Elev(c, 10);
    s = Shares({a, b, c}, &main);
    EXPECT_NEAR(s[0] + s[1] + s[2], 1.0, 1e-12);
    EXPECT_NEAR(s[0], 1.0 / 3, 1e-12);
    EXPECT_EQ(main, c);   // the last of equals

    // 3 + 3 + 1 students: 3/7 + 3/7 + 1/7 miss nothing to two decimals; 1 + 1 + 1 of 3 with
    // the remainder rounded: the main activity gets what is missing.
    double rest = -1;
    RemainingShare(&rest, 0.33 * 3);
    EXPECT_NEAR(rest, 0.01, 1e-12);
    RemainingShare(&rest, 1.0);
    EXPECT_EQ(rest, 0.0);
}

TEST_F(SharesTest, WithoutStudentsEveryActivityGetsAnEqualShare)
{
    const uint32_t a = Activity("a"), b = Activity("b"), c = Activity("c"), d = Activity("d");
    uint32_t main = 99;
    const std::vector<double> s = Shares({a, b, c, d}, &main);
    for (double x : s) EXPECT_DOUBLE_EQ(x, 0.25);
    EXPECT_EQ(main, 0u);
    EXPECT_DOUBLE_EQ(EventShare(0, kKol, a, 0, 0, 0, 3), 1.0);
}

TEST_F(SharesTest, PlusActivitiesTakeNoPart)
{
    const uint32_t a = Activity("a"), plus = Activity("+forv");
    Elev(a, 10);
    Elev(plus, 90);
    uint32_t main = 0;
    const std::vector<double> s = Shares({a, plus}, &main);
    EXPECT_EQ(main, a);
    EXPECT_DOUBLE_EQ(s[0], 1.0);
    EXPECT_DOUBLE_EQ(s[1], 0.0);
}

// More activities than an event read once keeps values for: the later ones are asked again
// and get the same shares, also one named twice, and a '+' activity among them none.
TEST_F(SharesTest, AnEventOfManyActivitiesReadOnceGivesTheSameShares)
{
    std::vector<uint32_t> aktier;
    for (int i = 0; i < EventGroup::kVaerdier + 4; ++i) {
        aktier.push_back(Activity((std::string(i == 17 ? "+" : "") + "a" + std::to_string(i)).c_str()));
        Elev(aktier.back(), uint16_t(1 + i % 5));
    }
    aktier.push_back(aktier[18]);
    uint32_t main = 0;
    const std::vector<double> s = Shares(aktier, &main, 5);
    EXPECT_EQ(main, aktier[19]);   // the last of the most students
    EXPECT_EQ(s[17], 0.0);
    EXPECT_EQ(s[18], s.back());
    double sum = 0;
    for (double x : s) sum += x;
    EXPECT_NEAR(sum, 1.0, 1e-9);

    EventGroup g;
    EXPECT_FALSE(LaesEventGroup(9999, kKol, &g));
    EXPECT_EQ(g.Antal, 0);
    EXPECT_EQ(g.Share(aktier[0], 3), 1.0);
}

TEST_F(SharesTest, AnyRowOfTheEventGivesTheHeadsAnswer)
{
    const uint32_t a = Activity("a"), b = Activity("b");
    Elev(a, 10);
    Elev(b, 30);
    uint32_t main = 0;
    const std::vector<double> s = Shares({a, b}, &main, 1);
    EXPECT_DOUBLE_EQ(s[1], 0.75);
    EXPECT_EQ(main, b);
}

// Students are counted only on days of the planning period: a week column reaching past the
// period's last day has no counts there, and the first day counts as day 0.
TEST_F(SharesTest, DaysOutsideThePeriodHaveNoStudents)
{
    const uint32_t a = Activity("a");
    Elev(a, 7, 20240801);
    Elev(a, 5, 20240804);   // as far after the first day as the Monday before it lies before
    EXPECT_EQ(AktiDayValue(a, 1, 4), 7u);   // Thursday 1 August 2024
    EXPECT_EQ(AktiDayValue(a, 1, 1), 0u);   // Monday 29 July 2024, before the period
    EXPECT_EQ(AktiDayValue(a, 1, 9), 0u);
    EXPECT_EQ(AktiDayValue(0, 1, 4), 0u);
    {
        ServiceScope<TallyServices> ingen([](TallyServices& s) { s.AktiDag = nullptr; });
        EXPECT_EQ(AktiDayValue(a, 1, 4), 0u);
    }

    AVS avs;
    avs.aktiTab = {a};
    avs.Dag = 4;
    EXPECT_EQ(AVSDayValue(1, avs), 7u);
    double rest = -1;
    EXPECT_EQ(MainActivityOfAVS(1, avs, &rest), a);
    EXPECT_EQ(rest, 0.0);
}

}  // namespace
