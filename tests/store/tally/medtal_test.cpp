// The staff tallies: posting upkeep in its units, +1/-1 symmetry, and holiday and working-time
// cells that never take another staff member's or another period's figures.
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "store/staffperiods.h"
#include "store/calendar.h"
#include "store/tallies.h"
#include "store/tally/families.h"
#include "tally_fixture.h"

namespace {

using namespace talfix;

using Floats = std::map<int, float>;

// Returns a copy, and an employment or month without a cell reads as all zeros. A test that must
// tell a missing cell from an empty one has to ask MedTalCell itself.
std::array<float, MedTalFelt::Antal> Celle(uint32_t anfo, int mndKol)
{
    std::array<float, MedTalFelt::Antal> v{};
    if (const MedTalCelle* c = MedTalCell(anfo, mndKol))
        for (int i = 0; i < MedTalFelt::Antal; ++i) v[size_t(i)] = c->Tal[i];
    return v;
}

// Compares the whole cell, not just the floats named in the map: a float left out must be 0. A
// posting that lands in the wrong float therefore fails twice, once where it is missing and once
// where it ended up.
void ForventCelle(uint32_t anfo, int mndKol, const Floats& forventet, const std::string& hvad)
{
    const auto v = Celle(anfo, mndKol);
    for (int i = 0; i < MedTalFelt::Antal; ++i) {
        const auto it = forventet.find(i);
        EXPECT_NEAR(v[size_t(i)], it == forventet.end() ? 0.0f : it->second, 1e-5) << hvad << ", float " << i;
    }
}

class MedTalTest : public TallyTest {};

TEST_F(MedTalTest, TimePostingsAddHoursToTheFloatOfTheirType)
{
    // One posting per row. Where the norm applies, hours are timer100 / 100 * norm / 60, so 200
    // with norm 45 gives 2.00 * 0.75 = 1.5. The "+FORV" row has norm 45 too but keeps its full
    // 2.0, and so does 'k' with its 1.5.
    struct Tilfaelde {
        const char* navn;
        char type;
        // Hundredths of an hour: 125 is 1.25 hours.
        int32_t timer100;
        const char* aktiNavn;
        const char* typeKode;   // the activity's local activity type
        float norm;             // the activity's minute norm (-1: none)
        // Floats not listed here must stay 0. The time-off and care-day rows list two, as those
        // hours count both as taken and as other hours.
        Floats forventet;
        float postTimer;        // the activity's month cell
        int32_t laererTimer;    // akti.AntalLererTimer, thousandths
    };
    const Tilfaelde tilfaelde[] = {
        {"F weighted by norm 45", 'F', 200, "HOLD1", nullptr, 45.0f, {{MedTalFelt::FerieTimer, 1.5f}}, 1.5f, 1500},
        {"F on a + activity", 'F', 200, "+FORV", nullptr, 45.0f, {{MedTalFelt::ForventetTimer, 2.0f}}, 2.0f, 2000},
        {"A without a norm counts 60", 'A', 150, "HOLD1", nullptr, -1.0f, {{MedTalFelt::AndreTimer, 1.5f}}, 1.5f, 1500},
        {"P weighted", 'P', 300, "HOLD1", nullptr, 30.0f, {{MedTalFelt::PaedTimer, 1.5f}}, 1.5f, 1500},
        {"k teaching, norm ignored", 'k', 150, "HOLD1", nullptr, 45.0f, {{MedTalFelt::UndervisTimer, 1.5f}}, 1.5f, 1500},
        {"u teaching", 'u', 100, "HOLD1", nullptr, -1.0f, {{MedTalFelt::UndervisTimer, 1.0f}}, 1.0f, 1000},
        {"r correction", 'r', 125, "HOLD1", nullptr, -1.0f, {{MedTalFelt::RetteTimer, 1.25f}}, 1.25f, 1250},
        {"e exam", 'e', 50, "HOLD1", nullptr, -1.0f, {{MedTalFelt::EksamenTimer, 0.5f}}, 0.5f, 500},
        {"b other", 'b', 200, "HOLD1", nullptr, -1.0f, {{MedTalFelt::AndreTimer, 2.0f}}, 2.0f, 2000},
        {"p pedagogical", 'p', 200, "HOLD1", nullptr, -1.0f, {{MedTalFelt::PaedTimer, 2.0f}}, 2.0f, 2000},
        {"unknown letter adds nothing", 'x', 200, "HOLD1", nullptr, -1.0f, {}, 0.0f, 0},
        {"time-off type, weighted", 'A', 200, "AFSP", "AF", 45.0f,
         {{MedTalFelt::AfspAfholdt, 1.5f}, {MedTalFelt::AndreTimer, 1.5f}}, 1.5f, 1500},
        {"care-day type O", 'a', 200, "OMS", "O", -1.0f,
         {{MedTalFelt::OmsorgAfholdt, 2.0f}, {MedTalFelt::AndreTimer, 2.0f}}, 2.0f, 2000},
        {"care-day type O1 is not O", 'a', 200, "OMS", "O1", -1.0f, {{MedTalFelt::AndreTimer, 2.0f}}, 2.0f, 2000},
    };
    // The expected figures are totals and not differences, so nothing booked by an earlier row may
    // still be there when the next one starts.
    for (const Tilfaelde& t : tilfaelde) {
        Toem();
        const uint32_t anfo = Medarbejder("ABC");
        const uint32_t akti = Aktivitet(t.aktiNavn, t.typeKode, t.norm);
        // The tallies are set up once the employment and the activity exist, and before anything
        // is booked into them.
        AllocMedTalUge();
        BuildAktiTal();
        const TimoakRec p = Post(t.type, akti, anfo, 20241015, t.timer100);
        BogforTimePostTal(p, 1);
        const int kol = MonthToColumn(202410);
        ForventCelle(anfo, kol, t.forventet, t.navn);
        // Fatal, because the next check reads through the pointer.
        ASSERT_NE(AktiTalCell(akti, kol), nullptr);
        EXPECT_NEAR(AktiTalCell(akti, kol)->PostTimer, t.postTimer, 1e-5) << t.navn;
        // The same hours as in the month cell, kept on the activity record as whole thousandths:
        // 1.25 hours is 1250. The field is read unsigned, hence the cast before comparing.
        EXPECT_EQ(int32_t(U32(gTabDef_akti, gTabData_akti, akti, "AntalLererTimer")), t.laererTimer) << t.navn;
    }
}

TEST_F(MedTalTest, PostingsThatAreNotLiveOrLackARecordAddNothing)
{
    const uint32_t anfo = Medarbejder("ABC");
    const uint32_t akti = Aktivitet("HOLD1");
    AllocMedTalUge();
    BuildAktiTal();
    BogforTimePostTal(Post('k', akti, anfo, 20241015, 100, 0x48), 1);   // deleted locally
    BogforTimePostTal(Post('k', akti, anfo, 20241015, 100, 0x20), 1);   // not in use
    BogforTimePostTal(Post('k', 0, anfo, 20241015, 100), 1);
    BogforTimePostTal(Post('k', akti, 0, 20241015, 100), 1);
    // A number past the activity just created: it must be turned away by range, not only by being
    // 0.
    BogforTimePostTal(Post('k', akti + 7, anfo, 20241015, 100), 1);
    // A cell that does not exist would pass here as well; what is shown is that no hours were
    // booked in October.
    ForventCelle(anfo, MonthToColumn(202410), {}, "nothing booked");
    EXPECT_EQ(AktiTalCell(akti, MonthToColumn(202410))->PostTimer, 0.0f);
}

// The second argument of Medarbejder is the employment's status. 10 and 30 get tally cells, 20
// gets none, and booking on the latter must cope with the missing cell.
TEST_F(MedTalTest, OnlyEmploymentsOfStatus10Or30HaveCells)
{
    const uint32_t egen = Medarbejder("EGN", 10);
    const uint32_t fremmed = Medarbejder("FRM", 30);
    const uint32_t andet = Medarbejder("AND", 20);
    const uint32_t akti = Aktivitet("HOLD1");
    AllocMedTalUge();
    BuildAktiTal();
    EXPECT_NE(AnfoMedTal(egen), nullptr);
    EXPECT_NE(AnfoMedTal(fremmed), nullptr);
    EXPECT_EQ(AnfoMedTal(andet), nullptr);
    // The staff side and the activity side are booked independently: with no staff cell to write
    // to, the activity must still receive its 100 / 100 = 1.0 hour.
    BogforTimePostTal(Post('k', akti, andet, 20241015, 100), 1);
    EXPECT_EQ(MedTalCell(andet, MonthToColumn(202410)), nullptr);
    // The activity still gets the posting.
    EXPECT_NEAR(AktiTalCell(akti, MonthToColumn(202410))->PostTimer, 1.0f, 1e-6);
}

TEST_F(MedTalTest, FeeUnitAndPlanHourPostingsGoToTheirFloatInUnits)
{
    const uint32_t anfo = Medarbejder("ABC");
    AllocMedTalUge();
    struct Hon {
        const char* timetype;
        int32_t enheder;
        Floats forventet;
    };
    // Units are hundredths. For type O the sign chooses the float: -150 is 1.5 taken, stored as a
    // positive figure, 200 is 2.0 earned, and 0 touches neither. A9 counts one and a half times,
    // so 100 becomes 1.5, while AF and AA count as they stand.
    const Hon hon[] = {
        {"O", -150, {{MedTalFelt::OmsorgAfholdt, 1.5f}}},
        {"O", 0, {}},
        {"O", 200, {{MedTalFelt::OmsorgOptjent, 2.0f}}},
        {"A9", 100, {{MedTalFelt::AfspAfholdt, 1.5f}}},
        {"AF", 250, {{MedTalFelt::AfspAfholdt, 2.5f}}},
        {"AA", 300, {{MedTalFelt::AfspPrimo, 3.0f}}},
        {"31", 100, {{MedTalFelt::HonorarEnheder, 1.0f}}},
        {"3B", 100, {{MedTalFelt::HonorarEnheder, 1.0f}}},
        {"F", 100, {{MedTalFelt::HonorarEnheder, 1.0f}}},
        {"G", 100, {{MedTalFelt::HonorarEnheder, 1.0f}}},
        {"ZZ", 100, {}},
    };
    const int kol = MonthToColumn(202411);
    for (const Hon& h : hon) {
        // Starts the row from zeroed cells, since the expected values are those of a single
        // posting.
        AllocMedTalUge();
        HontimRec p = {};
        p.Status = 0x40;
        // A fee type of its own for each row; the posting carries just the record number, so the
        // code in timetype has to be found through it.
        p.hontity_id = Ny(gTabDef_hontity, gTabData_hontity, {{"timetype", h.timetype}}, 10);
        p.anfo_id = anfo;
        p.Dato = 20241105;
        p.Enheder = h.enheder;
        // The month column is handed in by the caller, so it must agree with the posting's date:
        // 20241105 lies in 202411.
        HontimTilMedTal(kol, &p);
        ForventCelle(anfo, kol, h.forventet, std::string("fee type ") + h.timetype);
    }
    struct Udpl {
        char type;
        int felt;
    };
    // Two pairs of letters share a float: 'k' with 'u', and 'f' with 'h'. The felt -1 marks a
    // letter that must add nothing.
    const Udpl udpl[] = {{'k', MedTalFelt::UdplU}, {'u', MedTalFelt::UdplU}, {'r', MedTalFelt::UdplR},
                         {'e', MedTalFelt::UdplE}, {'f', MedTalFelt::UdplF}, {'h', MedTalFelt::UdplF},
                         {'a', MedTalFelt::UdplA}, {'p', MedTalFelt::UdplP}, {'x', -1}};
    for (const Udpl& u : udpl) {
        AllocMedTalUge();
        UdplatimRec p = {};
        p.Status = 0x40;
        p.Type = u.type;
        p.anfo_id = anfo;
        p.Dato = 20241105;
        p.Timer = 175;
        UdplatimTilMedTal(kol, &p);
        Floats f;
        // 175 hundredths is 1.75 hours, with no norm applied. For -1 the map stays empty, which
        // requires the whole cell to be 0.
        if (u.felt >= 0) f[u.felt] = 1.75f;
        ForventCelle(anfo, kol, f, std::string("plan-hour type ") + u.type);
    }
}

TEST_F(MedTalTest, BookingAPostingAndTakingItOutRestoresEveryTally)
{
    uint32_t meda = 0;
    const uint32_t anfo = Medarbejder("ABC", 10, &meda);
    const uint32_t akti = Aktivitet("HOLD1", nullptr, 45.0f);
    const uint32_t afsp = Aktivitet("AFSP", "AF", 50.0f);
    const uint32_t ferie = Aktivitet("FERIE", "2fer");
    AllocMedTalUge();
    BuildAktiTal();
    BuildMedTalFerieTab();
    // Amounts that do not come out even: 2.33 hours at norm 45 is 1747.5 thousandths, and 0.01
    // hour is 7.5. If such halves were rounded differently for +1 and -1, a remainder would be
    // left in the integer totals. A negative posting and one in another month are included.
    const TimoakRec poster[] = {
        Post('F', akti, anfo, 20241015, 233), Post('A', afsp, anfo, 20241016, 175),
        Post('f', ferie, anfo, 20241017, 740), Post('k', akti, anfo, 20241018, -90),
        Post('P', akti, anfo, 20250301, 1),
    };
    // The whole set is booked before the first one is taken out, so the removals work on running
    // totals and not on a single amount.
    for (const TimoakRec& p : poster) BogforTimePostTal(p, 1);
    for (const TimoakRec& p : poster) BogforTimePostTal(p, -1);
    // Column 0 is looked at too, so figures that strayed outside the months of the period would
    // show up.
    for (int kol = 0; kol <= gAntalMdr; ++kol) {
        ForventCelle(anfo, kol, {}, "after +1 and -1");
        if (const AktiTalCelle* c = AktiTalCell(akti, kol)) {
            EXPECT_NEAR(c->PostTimer, 0.0f, 1e-5);
        }
    }
    // Exact, unlike the float cells: this total is an integer and must return to precisely 0.
    EXPECT_EQ(U32(gTabDef_akti, gTabData_akti, akti, "AntalLererTimer"), 0u);
    EXPECT_EQ(U32(gTabDef_akti, gTabData_akti, afsp, "AntalLererTimer"), 0u);
    const MedTalFerieCelle* c = MedTalFerieCelleFor(meda, TallyFerieAar(20241017));
    ASSERT_NE(c, nullptr);
    // Both the taken and the planned figure are checked, as the date of the run decides which of
    // them was used.
    EXPECT_EQ(c->FerieAfholdt, 0);
    EXPECT_EQ(c->FeriePlanlagt, 0);
}

TEST_F(MedTalTest, HolidayPostingCountsAWholeOrHalfDayAgainstTheDailyNorm)
{
    uint32_t meda = 0;
    const uint32_t anfo = Medarbejder("ABC", 10, &meda);
    const uint32_t ferie = Aktivitet("FERIE", "2fer");
    AllocMedTalUge();
    BuildAktiTal();
    BuildMedTalFerieTab();
    // The norm is in thousandths of an hour but postings are in hundredths, so norm / 20 is half a
    // day in posting units. With a norm of 7400, that is 370, or 3.70 hours, and 371 already
    // counts as a whole day.
    const int32_t norm = DailyNorm(anfo, 20241014);   // thousandths of an hour
    ASSERT_GT(norm, 0);
    // Just above half the norm is a whole day, exactly half is half a day.
    BogforTimePostTal(Post('f', ferie, anfo, 20241014, norm / 20 + 1), 1);
    BogforTimePostTal(Post('f', ferie, anfo, 20241015, norm / 20), 1);
    const MedTalFerieCelle* c = MedTalFerieCelleFor(meda, TallyFerieAar(20241014));
    ASSERT_NE(c, nullptr);
    // A date later than today counts as planned, otherwise as taken. The test makes the same
    // choice so that it holds whenever it is run.
    const bool planlagt = 20241014 > Today();
    // In thousandths of a day: 1000 for the whole day plus 500 for the half.
    EXPECT_EQ(planlagt ? c->FeriePlanlagt : c->FerieAfholdt, 1500);
    EXPECT_EQ(c->FridageAfholdt + c->FridagePlanlagt, 0);
}

TEST_F(MedTalTest, WorkingTimeOutsideThePeriodLandsNowhereAndNeverInANeighboursCells)
{
    uint32_t m1 = 0, m2 = 0;
    const uint32_t a1 = Medarbejder("ONE", 10, &m1);
    Medarbejder("TWO", 10, &m2);
    AllocMedTalUge();
    // Writes one working-time row. Minutter, Bidrag and Undervisning are minutes, Indbetalt is
    // hundredths; a status of 100 makes the row deleted.
    auto arb = [](uint32_t meda, uint32_t dato, uint32_t minutter, uint32_t bidrag, int32_t indbetalt,
                  uint32_t undervisning, uint8_t status = 10) {
        Ny(gTabDef_arbejdstid, gTabData_arbejdstid,
           {{"meda_id", meda}, {"Dato", dato}, {"Minutter", minutter}, {"Bidrag", bidrag},
            {"Indbetalt", uint32_t(indbetalt)}, {"Undervisning", undervisning}},
           status);
    };
    // TWO gets the rows just outside the period and ONE the rows in its last month. A month column
    // used without a range check could carry TWO's 600 minutes into a neighbouring cell, where the
    // sums below would reveal them.
    arb(m2, 20240715, 600, 600, 100, 600);    // month before the period
    arb(m2, 20250815, 600, 600, 100, 600);    // month after it
    arb(m1, 20250720, 90, 120, 250, 45);      // last month, staff member one
    arb(m1, 20250721, 30, 60, 50, 15);
    arb(m1, 20240805, 999, 999, 999, 999, 100);   // deleted row
    gNormsystem = 1;
    BuildMedTalArbejdstidTab();
    const int sidste = gAntalMdr;
    const MedTalArbejdstidCelle* c = MedTalArbejdstidCelleFor(m1, sidste);
    ASSERT_NE(c, nullptr);
    // Sums of ONE's two live rows: 90 + 30 stays in minutes, 120 + 60 and 45 + 15 are divided by
    // 60, and 250 + 50 by 100. The 999s of the deleted row must not appear.
    EXPECT_EQ(c->ArbMinutter, 120);
    EXPECT_NEAR(c->ArbBidrag, 3.0f, 1e-6);          // 180 minutes
    EXPECT_NEAR(c->ArbIndbetalt, 3.0f, 1e-6);       // 3,00
    EXPECT_NEAR(c->UndervistTimer, 1.0f, 1e-6);     // 60 minutes
    // Teaching is also added to the ordinary staff cell, which is why AllocMedTalUge has to run
    // before the working-time build.
    EXPECT_NEAR(MedTalCell(a1, sidste)->Tal[MedTalFelt::UndervisTimer], 1.0f, 1e-6);
    // Goes through the remaining cells, TWO's and number 0 included, since a misplaced row could
    // have landed in any of them.
    for (uint32_t m = 0; m < MedTalArbejdstidMedaAntal; ++m)
        for (int k = 1; k <= gAntalMdr; ++k) {
            if (m == m1 && k == sidste) continue;
            const MedTalArbejdstidCelle* x = MedTalArbejdstidCelleFor(m, k);
            ASSERT_NE(x, nullptr);
            EXPECT_EQ(x->ArbMinutter, 0) << "meda " << m << " month " << k;
            EXPECT_EQ(x->UndervistTimer, 0.0f) << "meda " << m << " month " << k;
        }
    // Columns outside 1 to gAntalMdr have no cell, so callers must be ready for a null pointer.
    EXPECT_EQ(MedTalArbejdstidCelleFor(m1, 0), nullptr);
    EXPECT_EQ(MedTalArbejdstidCelleFor(m1, gAntalMdr + 1), nullptr);
}

TEST_F(MedTalTest, HolidayEntitlementsGoToTheirHolidayYearOnly)
{
    uint32_t m1 = 0, m2 = 0;
    Medarbejder("ONE", 10, &m1);
    Medarbejder("TWO", 10, &m2);
    // Writes one entitlement row in hundredths of a day; the tally holds thousandths, so 250 must
    // come out as 2500.
    auto opg = [](uint32_t meda, uint32_t start, int32_t overfoert, int32_t optjent, int32_t fridage) {
        Ny(gTabDef_ferieopg, gTabData_ferieopg,
           {{"meda_id", meda}, {"StartDato", start}, {"OverførtFerie", uint32_t(overfoert)},
            {"OptjentFerie", uint32_t(optjent)}, {"OptjentFerieFridage", uint32_t(fridage)}},
           10);
    };
    // These belong to TWO, whose cells are expected to be empty in the sweep at the end, so an
    // entitlement clamped into the nearest holiday year would be caught.
    opg(m2, 20220501, 111, 222, 333);    // a holiday year wholly before the period
    opg(m2, 20260501, 111, 222, 333);    // one wholly after it
    opg(m1, 20240501, 250, 2500, 500);   // 2,5 transferred, 25 earned, 5 free days
    opg(m1, 20250501, 100, 0, 0);
    BuildMedTalFerieTab();
    // The cell is found from a date inside the holiday year: 20240901 falls in the year starting
    // 20240501, and 20250601 in the next.
    const MedTalFerieCelle* c = MedTalFerieCelleFor(m1, TallyFerieAar(20240901));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->FerieOverfoert, 2500);
    EXPECT_EQ(c->FerieOptjent, 25000);
    EXPECT_EQ(c->FridageOptjent, 5000);
    const MedTalFerieCelle* d = MedTalFerieCelleFor(m1, TallyFerieAar(20250601));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->FerieOverfoert, 1000);
    // -1 means the date lies in no holiday year of the tally; it is not an index.
    EXPECT_EQ(TallyFerieAar(20220601), -1);
    EXPECT_EQ(TallyFerieAar(20260601), -1);
    for (uint32_t m = 0; m < MedTalFerieMedaAntal; ++m)
        for (int y = 0; y <= gAntalFerieAar; ++y) {
            if (m == m1) continue;
            const MedTalFerieCelle* x = MedTalFerieCelleFor(m, y);
            ASSERT_NE(x, nullptr);
            EXPECT_EQ(x->FerieOverfoert + x->FerieOptjent + x->FridageOptjent, 0) << "meda " << m << " year " << y;
        }
}

}  // namespace
