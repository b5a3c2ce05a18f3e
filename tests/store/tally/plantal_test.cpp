// The planning tally: entries from plan rows, events and postings, the indexed lookups against
// a plain scan of the list, the month and week sums, and the lock that is never held while the
// plan window is told to refresh.
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>
#include <vector>

#include "kit/services.h"
#include "kit/wndlist.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "tally_fixture.h"

namespace {

using namespace talfix;

// Holds one plan group spanning the school year and the helpers that hang plan rows and week rows
// under it. Tests write the records first and then call PlanTalFromFftaltab to turn them into
// entries.
class PlanTalTest : public TallyTest {
protected:
    // The base set-up has to come first, because the group is a record in the tables it prepares.
    void SetUp() override
    {
        TallyTest::SetUp();
        gruppe = Ny(gTabDef_ffpg, gTabData_ffpg, {{"Fradato", 20240801u}, {"Tildato", 20250731u}, {"Ejer", 5}}, 0x40);
    }
    // One plan row with up to two staff members, 0 meaning none. Minutnorm1 goes with the first
    // and Minutnorm2 with the second.
    uint32_t Grund(uint32_t akti, uint32_t skfa, uint32_t med1, uint32_t med2, uint32_t obj, float norm1 = 45.0f,
                   float norm2 = 50.0f, uint8_t status = 0x40)
    {
        return Ny(gTabDef_ffgrund, gTabData_ffgrund,
                  {{"ffpg_id", gruppe}, {"Aktivitet", akti}, {"Skolefag", skfa}, {"Medarbejder1", med1},
                   {"Medarbejder2", med2}, {"ObjType", obj}, {"Minutnorm1", norm1}, {"Minutnorm2", norm2}},
                  status);
    }
    // One week row under a plan row, with the week written as year and week number, 202441.
    // Lessons, hours, marking and exam time are separate amounts, and each that is set can give
    // its own entry.
    static uint32_t Uge(uint32_t grund, uint32_t uge, uint32_t lekt, float timer = 0, float ret = 0, float eks = 0,
                        uint8_t status = 0x40)
    {
        return Ny(gTabDef_fftaltab, gTabData_fftaltab,
                  {{"ffgrund_id", grund}, {"Uge", uge}, {"Lektioner", lekt}, {"Timer", timer},
                   {"Rettearbejd", ret}, {"Eksametid", eks}},
                  status);
    }
    // The list counts from 1 and Antal is the last entry in use. The copy counts from 0, so p[0]
    // is PlanTab[1].
    static std::vector<PlanTalPost> Poster()
    {
        std::vector<PlanTalPost> v;
        for (uint32_t i = 1; i <= PlanTal.Antal; ++i) v.push_back(PlanTal.PlanTab[i]);
        return v;
    }
    uint32_t gruppe = 0;
};

TEST_F(PlanTalTest, PlanRowsGiveOneEntryPerStaffMemberAndKindOfWork)
{
    const uint32_t akti = Aktivitet("HOLD1");
    const uint32_t a1 = Medarbejder("ONE"), a2 = Medarbejder("TWO");
    const uint32_t skfa = Ny(gTabDef_skfa, gTabData_skfa, {{"Skolefag", "MA"}}, 10);
    Uge(Grund(akti, skfa, a1, 0, 2), 202440, 0);                 // nothing planned: no entry
    Uge(Grund(akti, skfa, a1, a2, 2), 202441, 30);               // two teachers
    // Type 23 with hours, marking and exam time but no lessons: one week row that gives three
    // entries, 'A', 'R' and 'E'.
    Uge(Grund(akti, skfa, a1, 0, 23), 202442, 0, 2.5f, 1.0f, 0.5f);
    Uge(Grund(akti, skfa, a1, 0, 5), 202443, 10);                // kind of plan row not counted
    // The status of the plan row does not stop its week row from being counted, whereas 0x48 on
    // the week row itself does.
    Uge(Grund(akti, skfa, a1, 0, 2, 45, 50, 0x48), 202444, 10);  // plan row deleted locally (still read)
    Uge(Grund(akti, skfa, a1, 0, 2), 202445, 10, 0, 0, 0, 0x48); // week row deleted locally
    PlanTalFromFftaltab();
    const auto p = Poster();
    // Two for the two teachers, three for the kinds of work and one for the deleted plan row.
    // Fatal, since the checks below index into the copy.
    ASSERT_EQ(p.size(), 6u);
    const uint32_t kol41 = uint32_t(WeekToColumn(202441));
    EXPECT_EQ(p[0].Art, 'U');
    EXPECT_EQ(p[0].anfo_nr, a1);
    EXPECT_EQ(p[0].Minutnorm, 45.0f);
    EXPECT_EQ(p[0].PlanLektioner, 30u);
    EXPECT_EQ(p[0].UgeKol, kol41);
    EXPECT_EQ(p[0].MndKol, uint32_t(MonthToColumn(202410)));
    EXPECT_EQ(p[0].Ugedag, 3);
    // Kilde tells where an entry came from: 0 is a plan row, 1 an event and 2 a posting.
    EXPECT_EQ(p[0].Kilde, 0);
    EXPECT_EQ(p[1].Art, 'U');
    EXPECT_EQ(p[1].anfo_nr, a2);
    EXPECT_EQ(p[1].Minutnorm, 50.0f);
    EXPECT_EQ(p[2].Art, 'A');
    // The plan row names a subject, but its 'A' entry is stored without one.
    EXPECT_EQ(p[2].skfa_nr, 0u);
    EXPECT_EQ(p[2].PlanTimer, 2.5f);
    EXPECT_EQ(p[3].Art, 'R');
    EXPECT_EQ(p[3].PlanRettearbejd, 1.0f);
    EXPECT_EQ(p[4].Art, 'E');
    EXPECT_EQ(p[4].PlanEksametid, 0.5f);
    EXPECT_EQ(p[5].UgeKol, uint32_t(WeekToColumn(202444)));
}

TEST_F(PlanTalTest, ASecondWeekRowOfThePlanRowOverwritesThePlannedValues)
{
    const uint32_t akti = Aktivitet("HOLD1");
    const uint32_t a1 = Medarbejder("ONE");
    const uint32_t g = Grund(akti, 0, a1, 0, 2);
    Uge(g, 202441, 20);
    // Same plan row and same week as the line before: the result must be 30 in one entry, not 50
    // and not two entries.
    Uge(g, 202441, 30);
    PlanTalFromFftaltab();
    ASSERT_EQ(PlanTal.Antal, 1u);
    EXPECT_EQ(PlanTal.PlanTab[1].PlanLektioner, 30u);
}

TEST_F(PlanTalTest, EventHoursLandInTheMatchingPlanEntryAndPostingsByKind)
{
    const uint32_t akti = Aktivitet("HOLD1");
    const uint32_t a1 = Medarbejder("ONE");
    Uge(Grund(akti, 7, a1, 0, 2), 202441, 20);
    PlanTalFromFftaltab();
    const uint32_t kol = uint32_t(WeekToColumn(202441));
    // Matched on activity, employment, subject and week. The weekday is 2 here and 3 in the plan
    // entry, which must not prevent the match.
    AddPlanTalEvent(akti, a1, 7, 3, kol, 2, -1.0f, 1.5f, 2000);
    ASSERT_EQ(PlanTal.Antal, 1u);
    // Event hours and lessons have fields of their own beside the planned ones; lessons are in
    // thousandths, so 2000 is two lessons.
    EXPECT_EQ(PlanTal.PlanTab[1].Timer, 1.5f);
    EXPECT_EQ(PlanTal.PlanTab[1].Lektioner1000, 2000);
    AddPlanTalEvent(akti, a1, 7, 3, kol, 2, -1.0f, 0.0f, 0);    // nothing to add
    EXPECT_EQ(PlanTal.Antal, 1u);

    AddPlanTalPost(akti, a1, 3, kol, 4, 'k', 0.0f);             // no hours
    AddPlanTalPost(akti, a1, 3, 0, 4, 'k', 1.0f);               // week before the period
    // Week columns run from 1 to gAntalUger; one past the end is dropped just like column 0.
    AddPlanTalPost(akti, a1, 3, uint32_t(gAntalUger) + 1, 4, 'k', 1.0f);
    EXPECT_EQ(PlanTal.Antal, 1u);
    // 'k' is teaching: it finds the plan entry ('U', same activity, employment and week).
    AddPlanTalPost(akti, a1, 3, kol, 4, 'k', 1.0f);
    EXPECT_EQ(PlanTal.Antal, 1u);
    EXPECT_EQ(PlanTal.PlanTab[1].Timer, 2.5f);
    const struct {
        char type, art;
    } arter[] = {{'e', 'E'}, {'r', 'R'}, {'a', 'A'}, {'F', 'A'}};
    // 'e', 'r' and 'a' each append an entry, so the newest one is the one to look at. 'F' is also
    // kind 'A' and joins the entry 'a' just made, which is still the last.
    for (const auto& a : arter) {
        AddPlanTalPost(akti, a1, 3, kol, 4, a.type, 1.0f);
        EXPECT_EQ(PlanTal.PlanTab[PlanTal.Antal].Art, a.art) << a.type;
        EXPECT_EQ(PlanTal.PlanTab[PlanTal.Antal].Kilde, 2);
        // -1 stands for no minute norm, as a posting brings none with it.
        EXPECT_EQ(PlanTal.PlanTab[PlanTal.Antal].Minutnorm, -1.0f);
    }
    const uint32_t antal = PlanTal.Antal;
    AddPlanTalPost(akti, a1, 3, kol, 5, 'u', 0.5f);              // 'u' is 'U' as well
    EXPECT_EQ(PlanTal.Antal, antal);
}

// The indexed lookups give the same list as scanning it from entry 1 for the first match.
TEST_F(PlanTalTest, IndexedLookupsMatchAPlainScanOfTheList)
{
    // The rules in their simplest form: walk the list in the order it was built and add to the
    // first match, or append. The tally must give the same order and the same sums however it
    // finds its entries.
    struct Model {
        std::vector<PlanTalPost> p;
        // Matches on subject but not on Art, so an event without a subject can land in an entry
        // made by a posting, even one of kind 'R' or 'E'.
        void Event(uint32_t akti, uint32_t anfo, uint32_t skfa, uint32_t uge, float t, int32_t l)
        {
            if (t == 0.0f && l == 0) return;
            for (PlanTalPost& x : p)
                if (x.akti_nr == akti && x.UgeKol == uge && x.skfa_nr == skfa && x.anfo_nr == anfo) {
                    x.Timer += t;
                    x.Lektioner1000 += l;
                    return;
                }
            PlanTalPost n = {};
            n.akti_nr = akti, n.anfo_nr = anfo, n.skfa_nr = skfa, n.UgeKol = uge, n.Art = 'U', n.Kilde = 1;
            n.Timer = t, n.Lektioner1000 = l;
            p.push_back(n);
        }
        // Matches on Art but not on subject. With a different key from Event's, a posting may fit
        // several event entries, and then the earliest must win.
        void Post(uint32_t akti, uint32_t anfo, uint32_t uge, char art, float t)
        {
            for (PlanTalPost& x : p)
                if (x.akti_nr == akti && x.anfo_nr == anfo && x.UgeKol == uge && x.Art == art) {
                    x.Timer += t;
                    return;
                }
            PlanTalPost n = {};
            n.akti_nr = akti, n.anfo_nr = anfo, n.UgeKol = uge, n.Art = art, n.Kilde = 2, n.Timer = t;
            p.push_back(n);
        }
    } model;
    // A fixed seed, so a failure comes back at the same entry on the next run.
    std::mt19937 rnd(20241015);
    auto r = [&](int n) { return uint32_t(rnd() % uint32_t(n)); };
    const char typer[] = "ekruaA";
    for (int i = 0; i < 20000; ++i) {
        // Small ranges on purpose: 4 * 4 * 3 * 5 = 240 event keys against 20000 calls, so repeats
        // and entries fitting both kinds of lookup are frequent. Number 0 is drawn as well.
        const uint32_t akti = r(4), anfo = r(4), skfa = r(3), uge = 1 + r(5);
        if (r(2)) {
            // Quarter hours add up exactly in a float, which allows the sums to be compared with
            // EXPECT_EQ. Zero hours with zero lessons also occurs and must add nothing.
            const float t = float(r(4)) * 0.25f;
            const int32_t l = int32_t(r(3)) * 1000;
            AddPlanTalEvent(akti, anfo, skfa, 1, uge, 1, -1.0f, t, l);
            model.Event(akti, anfo, skfa, uge, t, l);
        } else {
            const char type = typer[r(6)];
            const char art = type == 'e' ? 'E' : type == 'k' || type == 'u' ? 'U' : type == 'r' ? 'R' : 'A';
            AddPlanTalPost(akti, anfo, 1, uge, 1, type, 0.5f);
            model.Post(akti, anfo, uge, art, 0.5f);
        }
    }
    ASSERT_EQ(PlanTal.Antal, model.p.size());
    for (uint32_t i = 1; i <= PlanTal.Antal; ++i) {
        const PlanTalPost& a = PlanTal.PlanTab[i];
        const PlanTalPost& b = model.p[i - 1];
        // Stops at the first entry that differs, because one entry too many or too few shifts
        // those after it.
        ASSERT_TRUE(a.akti_nr == b.akti_nr && a.anfo_nr == b.anfo_nr && a.skfa_nr == b.skfa_nr &&
                    a.UgeKol == b.UgeKol && a.Art == b.Art && a.Kilde == b.Kilde)
            << "entry " << i;
        EXPECT_EQ(a.Timer, b.Timer) << "entry " << i;
        EXPECT_EQ(a.Lektioner1000, b.Lektioner1000) << "entry " << i;
    }
}

TEST_F(PlanTalTest, MonthAndWeekSumsOnlyTakeColumnsOfThePeriod)
{
    const uint32_t akti = Aktivitet("HOLD1");
    const uint32_t a1 = Medarbejder("ONE"), a2 = Medarbejder("TWO");
    Uge(Grund(akti, 4, a1, 0, 2), 202441, 20, 2.0f, 1.0f);
    Uge(Grund(akti, 4, a1, 0, 2), 202442, 15);
    Uge(Grund(akti, 4, a2, 0, 14), 202441, 0, 3.0f);
    // Week 202540 lies past the period but still becomes a plan row with 9 hours, so the sums have
    // to leave it out themselves.
    Uge(Grund(akti, 4, a1, 0, 2), 202540, 10, 9.0f);     // after the period
    PlanTalFromFftaltab();
    AllocPlanTalTabs();
    BuildPlanTalMndTab();
    const uint32_t okt = uint32_t(MonthToColumn(202410));
    const PlanTalMndCelle& c1 = PlanTalMndTab[PlanTalMndIndex(okt, a1)];
    EXPECT_EQ(c1.Timer, 2.0f);
    EXPECT_EQ(c1.Rettearbejd, 1.0f);
    EXPECT_EQ(PlanTalMndTab[PlanTalMndIndex(okt, a2)].Timer, 3.0f);
    // Index 0 is the answer for a month or employment out of range, so it means no cell and must
    // not be added to.
    EXPECT_EQ(PlanTalMndIndex(uint32_t(gAntalMdr) + 1, a1), 0u);
    EXPECT_EQ(PlanTalMndIndex(okt, tally::Antal(&gTabData_anfo)), 0u);
    // Adds up the whole table, cell 0 included, so hours put there for want of a proper cell would
    // be seen. What remains is 2 + 3.
    float sum = 0;
    for (uint32_t i = 0; i < PlanTalMndAnfoAntal * uint32_t(gAntalMdr + 1); ++i) sum += PlanTalMndTab[i].Timer;
    EXPECT_EQ(sum, 5.0f);   // the 9 hours after the period are never summed

    // Sums planned lessons for one activity and subject over the staff: 20 and 15. The second
    // teacher's row has hours but no lessons, and the 10 lessons after the period must not turn up
    // in any column.
    SumPlanTalUge(akti, 4);
    EXPECT_EQ(PlanTalUgeTab[WeekToColumn(202441)], 20);
    EXPECT_EQ(PlanTalUgeTab[WeekToColumn(202442)], 15);
    int32_t ialt = 0;
    for (int k = 0; k <= gAntalUger; ++k) ialt += PlanTalUgeTab[k];
    EXPECT_EQ(ialt, 35);
}

// A front end that records, for every message sent, whether another thread could take the
// planning tally's lock at that moment.
struct LaasProbe {
    static inline const FrontEnd* under = nullptr;
    static inline std::vector<bool> fri;
    static intptr_t Send(UiWnd w, unsigned m, uintptr_t wp, intptr_t lp)
    {
        bool kunne = false;
        // The attempt is made from another thread, as the sending thread may be the very one
        // holding the lock. The join makes the result ready to read.
        std::thread t([&] {
            kunne = gPlanTalMutex.TryLock();
            if (kunne) gPlanTalMutex.Unlock();
        });
        t.join();
        fri.push_back(kunne);
        // Passes the message on to the front end that was there before, so the test can still read
        // it from the usual record.
        return under->send(w, m, wp, lp);
    }
};

TEST_F(PlanTalTest, AnEmptyListAsksThePlanWindowToRefreshOnlyAfterTheLockIsReleased)
{
    // Just a value to recognise the window by, never used as a pointer to anything. It is static
    // so that the lambda below can use it without a capture.
    static UiWnd plan = reinterpret_cast<UiWnd>(intptr_t(0x4711));
    ServiceScope<KitWindowServices> vinduer(
        [](KitWindowServices& s) { s.WndCtrlId = [](UiWnd w) { return w == plan ? IDM_PLAN_VINDUE : 0; }; });
    ASSERT_EQ(AddWndList(plan), 0);
    // A copy with only send replaced. The old front end must be stored before the new one is set,
    // or Send would end up forwarding to itself.
    FrontEnd probe = *CurrentFrontEnd();
    LaasProbe::under = CurrentFrontEnd();
    LaasProbe::fri.clear();
    probe.send = LaasProbe::Send;
    SetFrontEnd(&probe);

    const uint32_t a1 = Medarbejder("ONE");
    AddPlanTalPost(Aktivitet("HOLD1"), a1, 2, 3, 1, 'a', 1.0f);   // the list has been in use
    AllocPlanTalTabs();
    FreePlanTab();
    // A leftover figure in the table, to show that summing an empty list clears the old sums as
    // well.
    PlanTalMndTab[PlanTalMndIndex(2, a1)].Timer = 7.0f;
    {
        // An outer lock around both sums: neither call may send its refresh when it finishes,
        // because the lock is still held here.
        PlanTalLock ydre;
        SumPlanTalMnd(a1);
        BuildPlanTalMndTab();
        EXPECT_TRUE(ui.MessagesOf(UM_PLAN_REFRESH).empty()) << "sent while the lock is held";
    }
    const auto sendt = ui.MessagesOf(UM_PLAN_REFRESH);
    // Two sums of an empty list under one lock lead to a single message, sent when the outer lock
    // is let go.
    ASSERT_EQ(sendt.size(), 1u);
    EXPECT_EQ(sendt[0].wnd, plan);
    EXPECT_EQ(sendt[0].wparam, 0u);
    EXPECT_EQ(sendt[0].lparam, 0);
    ASSERT_EQ(LaasProbe::fri.size(), 1u);
    EXPECT_TRUE(LaasProbe::fri[0]);
    EXPECT_EQ(PlanTalMndTab[PlanTalMndIndex(2, a1)].Timer, 0.0f);

    // The probe is a local variable, so the former front end has to be back in place before the
    // test returns.
    SetFrontEnd(LaasProbe::under);
    RemoveWndList(plan);
}

TEST_F(PlanTalTest, MinuteNormComesFromAPlanRowAndIsOnlyTriedUnderTheLock)
{
    const uint32_t akti = Aktivitet("HOLD1");
    const uint32_t a1 = Medarbejder("ONE");
    const uint32_t kol = uint32_t(WeekToColumn(202441));
    float norm = 0;
    EXPECT_FALSE(PlanTalMinutnorm(&norm, a1, akti, 3));          // empty list
    AddPlanTalEvent(akti, a1, 3, 1, kol, 1, 40.0f, 1.0f, 0);
    EXPECT_FALSE(PlanTalMinutnorm(&norm, a1, akti, 3));          // only an event entry
    // The norm is written even though the result is false: the caller gets the event's 40 but is
    // told that it does not come from a plan row.
    EXPECT_EQ(norm, 40.0f);
    // The plan row is in week 42 and the event in week 41. The lookup takes no week, so the plan
    // row's 48 is to be preferred to the event's 40.
    Uge(Grund(akti, 3, a1, 0, 2, 48.0f), 202442, 10);
    PlanTalFromFftaltab();
    AddPlanTalEvent(akti, a1, 3, 1, kol, 1, 40.0f, 1.0f, 0);
    EXPECT_TRUE(PlanTalMinutnorm(&norm, a1, akti, 3));
    EXPECT_EQ(norm, 48.0f);
    // With gPlanMinutnorm at 0 the lookup answers false even though a plan row would match.
    gPlanMinutnorm = 0;
    EXPECT_FALSE(PlanTalMinutnorm(&norm, a1, akti, 3));
    gPlanMinutnorm = 1;
    // Two flags steer the helper thread: holdt tells that it has the lock, slip tells it to let
    // go.
    std::atomic<bool> holdt{false}, slip{false};
    std::thread t([&] {
        PlanTalLock laas;
        holdt = true;
        while (!slip) std::this_thread::yield();
    });
    while (!holdt) std::this_thread::yield();
    // Must give up at once and not wait. The lock is released only after this call, so a lookup
    // that waited for it would hang the test.
    EXPECT_FALSE(PlanTalMinutnorm(&norm, a1, akti, 3));
    slip = true;
    // After the join the helper's lock object is gone, so the last lookup is certain not to meet
    // it.
    t.join();
    EXPECT_TRUE(PlanTalMinutnorm(&norm, a1, akti, 3));
}

}  // namespace
