// The status overviews' portable half: the classification of events and postings, the count
// table over the period, the filter keys with their refusals, titles and broadcasts, the
// readers' tests and the postings overview's month dates, on the small school of the rule
// fixture (installation 1, 1 August 2024 - 31 July 2025).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kit/grid.h"
#include "kit/wndlist.h"
#include "platform/messages.h"
#include "kit/keys.h"
#include "kit/maintitle.h"
#include "store/calendar.h"
#include "store/events.h"
#include "store/rules_fixture.h"
#include "support/recorder.h"
#include "timetable/statusfilter.h"
#include "windows/statusoverview.h"

namespace {

// The virtual-key code of the Delete key, which switches a filter off only from the row that is
// switched on.
constexpr int kDelete = 0x2E;

// Puts hand-made events and postings in the fixture's weeks and months and records what the code
// under test sends. One window is on the window list throughout each test, and the tests expect
// one UM_DATA_REBUILD for each filter change that takes effect.
class StatusOverview : public RulesTest {
protected:
    StatusFilterScope filter_;
    void SetUp() override
    {
        // The base fixture is set up before the window joins the list, and TearDown takes the
        // window off before the base is torn down, so the two nest.
        RulesTest::SetUp();
        AddWndList(vindue_);
    }
    void TearDown() override
    {
        RemoveWndList(vindue_);
        RulesTest::TearDown();
    }
    // An event of `rows` rows in a week column; its head's record number.
    static uint32_t Event(int kol, uint32_t status, uint8_t fejl = 0, int rows = 1, uint8_t ejer = 1,
                          uint32_t akti = 0, uint32_t anfo = 0, uint32_t loka = 0)
    {
        TabData* uge = SkemabegUgeTabForKolonne(kol);
        uint32_t hoved = 0;
        for (int i = 0; i < rows; ++i) {
            SkeRec r = {};
            r.Status = status;
            r.Ejer = ejer;
            r.Fejl = fejl;
            r.akti_id = akti;
            r.anfo_id = anfo;
            r.loka_id = loka;
            const uint32_t n = NewRec(uge, &gSkeTabDef);
            EXPECT_NE(n, 0u);
            // The first record created is the head. Its number is known only after NewRec, so
            // Forste is filled in afterwards. Each row, the head included, points at the head, so
            // the head is the row whose Forste is its own number. Only such a row is counted as an
            // event.
            if (i == 0) hoved = n;
            r.Forste = hoved;
            std::memcpy(GetRec(uge, n, &gSkeTabDef), &r, sizeof r);
        }
        return hoved;
    }
    // Adds one posting to a month column. ASSERT_NE leaves the function at once when it fails,
    // which is possible only because this function returns nothing. Event returns a number and has
    // to use EXPECT_NE.
    static void Posting(int kol, uint8_t status, uint8_t fejl = 0, uint8_t ejer = 1)
    {
        TimoakRec p = {};
        p.Status = status;
        p.Ejer = ejer;
        p.Fejl = fejl;
        // The month comes as year and month, and the date becomes the first of that month: column
        // 3 of the fixture's period is October 2024, so 202410 * 100 + 1 = 20241001.
        p.Dato = ColumnToMonth(kol) * 100 + 1;
        TabData* md = TimoakMndTabForKolonne(kol);
        const uint32_t n = NewRec(md, &gTimoakTabDef);
        ASSERT_NE(n, 0u);
        std::memcpy(GetRec(md, n, &gTimoakTabDef), &p, sizeof p);
    }
    // The kind is set before the call because it tells StatusBuildCounts whether to count events
    // by week or postings by month.
    static StatusCounts Counts(char kind)
    {
        StatusCounts c;
        c.kind = kind;
        StatusBuildCounts(&c);
        return c;
    }
    // The row of a code in the kind's table.
    static int Row(char kind, int code)
    {
        // Rows are numbered from 1, so the 0 returned for an unknown code is no row. The failure
        // is recorded, but the calling test goes on.
        for (int r = 1; r <= StatusRowCount(kind); ++r)
            if (StatusRowCode(kind, r) == code) return r;
        ADD_FAILURE() << "no row " << code << " in " << kind;
        return 0;
    }
    // A count table with one count of every code of the kind's table in column 1.
    static StatusCounts Full(char kind)
    {
        StatusCounts c;
        c.kind = kind;
        c.columns = 1;
        // Room for one column more than the table has, the size a built table gets for a period of
        // one month. The ones are written at the code's own index, so a test can empty a group by
        // clearing counts[code], as the refusal test does with code 2.
        c.counts.assign(2 * kStatusKoder, 0);
        for (int r = 1; r <= StatusRowCount(kind); ++r) c.counts[size_t(StatusRowCode(kind, r))] = 1;
        return c;
    }
    // Counts from the recorder's last Clear, so a test clears the recorder before the step it
    // wants to measure.
    size_t Rebuilds() const { return rec_.MessagesOf(UM_DATA_REBUILD).size(); }

    UiRecorder rec_;
    // No window is created. The handle is a plain number, used here only to be put on the window
    // list and taken off again.
    UiWnd vindue_ = reinterpret_cast<UiWnd>(0x6100);
};

// The table shows the order of the rules. Foreign, or the central edition, wins over deleted,
// deleted wins over an error, and an error wins over the local, sent and server states. The status
// bits combine: 0x58 is in use (0x40), sent (0x10) and deleted (0x08), which gives 91, while 0x48
// without the sent bit gives 90.
TEST_F(StatusOverview, EventsAndPostingsAreClassifiedByTheFirstRuleThatApplies)
{
    const struct {
        const char* navn;
        uint32_t status;
        uint8_t ejer, fejl, central;
        std::vector<int> begivenhed;   // the rows an event counts in
        // Events and postings differ only on errors. Error 12 puts an event in both 4 and 12 but a
        // posting in 12 alone. Error 150 leaves the event in 4 and the posting in no row.
        int post;                      // the row of a posting, 0 none
    } tilfaelde[] = {
        {"not in use", 0, 1, 12, 0, {}, 0},
        {"as on the server", 0x60, 1, 0, 0, {1}, 1},
        {"local", 0x40, 1, 0, 0, {2}, 2},
        {"sent", 0x50, 1, 0, 0, {3}, 3},
        {"error 12", 0x40, 1, 12, 0, {4, 12}, 12},
        {"error of 100 or more", 0x40, 1, 150, 0, {4}, 0},
        {"deleted", 0x48, 1, 0, 0, {90}, 90},
        {"deleted and sent", 0x58, 1, 0, 0, {91}, 91},
        {"deleted with an error", 0x48, 1, 12, 0, {90}, 90},
        {"foreign", 0x60, 2, 0, 0, {80}, 80},
        {"foreign and deleted", 0x48, 2, 0, 0, {80}, 80},
        {"central edition, own and erroneous", 0x40, 1, 12, 1, {80}, 80},
        {"central edition, deleted", 0x58, 1, 0, 1, {80}, 80},
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        // The central edition is a global and not an argument of the two functions, so it is set
        // for each case, also back to 0.
        gSuperKarv = t.central;
        int koder[2] = {};
        const int n = StatusEventCodes(t.status, t.ejer, t.fejl, koder);
        // Only the first n places are filled, so the comparison takes just those: n is 2 for error
        // 12 and 0 for a row not in use.
        EXPECT_EQ(std::vector<int>(koder, koder + n), t.begivenhed);
        EXPECT_EQ(StatusPostingCode(uint8_t(t.status), t.ejer, t.fejl), t.post);
    }
}

TEST_F(StatusOverview, CountsTakeHeadRowsByWeekAndPostingsByMonth)
{
    Event(2, 0x40, 12);          // row 4 of 'S', row 12 of 'F'
    Event(2, 0x60, 0, 5);        // a chain of five rows counts once
    Event(5, 0x60);
    Event(5, 0x40, 0, 1, 2);     // foreign
    Event(9, 0x60);
    Posting(3, 0x40, 12);        // only row 12 of 'B'
    Posting(3, 0x40, 200);       // not counted
    Posting(4, 0x50);
    Posting(4, 0x60, 0, 3);

    const StatusCounts s = Counts('S');
    EXPECT_EQ(s.columns, gAntalUger);
    // Columns are numbered from 1, so the table holds one column's worth of cells more than there
    // are weeks.
    EXPECT_EQ(s.counts.size(), size_t(gAntalUger + 1) * kStatusKoder);
    EXPECT_EQ(s.Count(2, 4), 1u);
    // The table of 'S' also carries the error codes shown in 'F'. The event with error 12 is
    // therefore counted under both 4 and 12, and the sum over all codes can exceed the number of
    // events.
    EXPECT_EQ(s.Count(2, 12), 1u);
    EXPECT_EQ(s.Count(2, 1), 1u);
    // The chain of five rows in week 2 counts once, and weeks 5 and 9 add one each: 3. The first
    // and last columns checked below are therefore 2 and 9.
    EXPECT_EQ(s.Total(1), 3u);
    EXPECT_EQ(s.Total(80), 1u);
    // Two events have the local status 0x40, but one has an error and the other is foreign, so row
    // 2 stays empty. A code without counts keeps 0 as both its first and last column.
    EXPECT_EQ(s.Total(2), 0u);
    EXPECT_EQ(s.firstColumn[1], 2);
    EXPECT_EQ(s.lastColumn[1], 9);
    EXPECT_EQ(s.firstColumn[80], 5);
    EXPECT_EQ(s.lastColumn[80], 5);
    EXPECT_EQ(s.firstColumn[2], 0);
    EXPECT_EQ(s.lastColumn[2], 0);

    const StatusCounts b = Counts('B');
    EXPECT_EQ(b.columns, gAntalMdr);
    EXPECT_EQ(b.Total(12), 1u);
    EXPECT_EQ(b.Total(4), 0u);
    EXPECT_EQ(b.Total(3), 1u);
    EXPECT_EQ(b.Total(80), 1u);
    EXPECT_EQ(b.Count(4, 3), 1u);
    EXPECT_EQ(b.firstColumn[12], 3);

    // In the central edition everything is 80.
    gSuperKarv = 1;
    // Five events, although they take up nine rows in the weeks.
    EXPECT_EQ(Counts('S').Total(80), 5u);
    EXPECT_EQ(Counts('B').Total(80), 4u);   // the posting with error 200 too
    EXPECT_EQ(Counts('S').Total(4) + Counts('S').Total(1) + Counts('B').Total(12), 0u);

    // A period of one month gives 'B' one column.
    ASSERT_EQ(SetPlanningPeriod(20241001, 20241031, 20241001), 0);
    EXPECT_EQ(Counts('B').columns, 1);
    EXPECT_EQ(Counts('B').counts.size(), size_t(2 * kStatusKoder));
}

TEST_F(StatusOverview, TheMarkerTellsOfCountsOutsideTheVisibleColumns)
{
    // The marker depends on the first and last column with counts, compared with the visible
    // range; the counts themselves are left empty. Code 1 spans columns 2 to 9: with 1-5 visible
    // more follows (':'), with 3-9 something comes before (';'), and with 3-5 both hold ('=').
    StatusCounts c;
    c.firstColumn[1] = 2, c.lastColumn[1] = 9;
    c.firstColumn[2] = 2, c.lastColumn[2] = 4;
    c.firstColumn[3] = 6, c.lastColumn[3] = 7;
    const struct {
        int code, fra, til;
        char marker;
    } tilfaelde[] = {
        {1, 1, 9, ' '}, {1, 1, 5, ':'}, {1, 3, 5, '='}, {1, 3, 9, ';'}, {2, 3, 9, ';'},
        {3, 1, 5, ':'}, {3, 6, 7, ' '}, {4, 1, 1, ' '},
    };
    // Code 4 is given no columns and must stay blank. Its 0 is below any visible column and would
    // otherwise read as a count to the left.
    for (const auto& t : tilfaelde)
        EXPECT_EQ(StatusMarker(c, t.code, t.fra, t.til), t.marker) << t.code << " " << t.fra << "-" << t.til;
}

TEST_F(StatusOverview, SwitchingOnSetsOneFieldTheMarkerAndTheTitle)
{
    const struct {
        char kind;
        int code;
        // The field that must hold the value; nullptr means gBegStatusFilter, which is compared by
        // name below. A foreign filter holds 100 and not its row code 80, while the state and
        // error filters hold the code itself.
        uint8_t* felt;
        int vaerdi;
        const char* titel;
    } tilfaelde[] = {
        {'S', 1, nullptr, 1, "KARV-skema - [ Viser kun ' Central begivenhed ' i skema+gantkort ]"},
        {'S', 3, nullptr, 3, "KARV-skema - [ Viser kun ' Sendt begivenhed ' i skema+gantkort ]"},
        {'S', 80, &gBegFremmedFilter, 100, "KARV-skema - [ Viser kun ' Fremmed begivenhed ' i skema+gantkort ]"},
        {'F', 12, &gBegFejlFilter, 12, "KARV-skema - [ Viser kun ' Ingen ret til aktivitet ' i skema+gantkort ]"},
        {'B', 2, &gPostStatusFilter, 2, "KARV-skema - [ Viser kun ' Lokal post ' i postering ]"},
        {'B', 80, &gPostFremmedFilter, 100, "KARV-skema - [ Viser kun ' Fremmed post ' i postering ]"},
        {'B', 66, &gPostFejlFilter, 66,
         "KARV-skema - [ Viser kun ' Aktivitet på postering er ikke af type OVAK. ' i postering ]"},
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(std::string(1, t.kind) + " " + std::to_string(t.code));
        // Only the recorder is cleared. The filter of the previous case is still on, so each later
        // case also shows that switching on replaces what was set before.
        rec_.Clear();
        const int row = Row(t.kind, t.code);
        const StatusFilterSvar svar = SetStatusFilter(t.kind, kVkInsert, row, Full(t.kind));
        EXPECT_EQ(svar.udfald, StatusFilterUdfald::Taendt);
        // Insert only switches the filter on. A key for opening a window is named by Enter alone.
        EXPECT_EQ(svar.tast, 0);
        EXPECT_EQ(*StatusRowMarker(t.kind), row);
        if (t.felt)
            EXPECT_EQ(*t.felt, t.vaerdi);
        else
            EXPECT_EQ(gBegStatusFilter, t.vaerdi);
        // Exactly one of the nine fields besides the marker is set.
        const int sat = !!gBegFremmedFilter + !!gBegFejlFilter + !!gBegStatusFilter + !!gPostFremmedFilter +
                        !!gPostFejlFilter + !!gPostStatusFilter;
        // The double negation turns each value into 0 or 1, so a filter of 100 or 12 counts as one
        // field.
        EXPECT_EQ(sat, 1);
        EXPECT_EQ(!!gTaendtRaekkeS + !!gTaendtRaekkeF + !!gTaendtRaekkeB, 1);
        EXPECT_EQ(gHovedTitel, t.titel);
        // Replacing a filter costs one rebuild, not one for the old filter and one for the new,
        // also when the change goes from events to postings.
        EXPECT_EQ(Rebuilds(), 1u);
        EXPECT_TRUE(rec_.Boxes().empty());
    }
}

TEST_F(StatusOverview, RefusalsChangeNothing)
{
    // A filter is on beforehand, so the loop can see that a refused key leaves its value, its
    // marker and the title as they were.
    SetStatusFilter('F', kVkInsert, Row('F', 62), Full('F'));
    StatusCounts tomS = Full('S');
    tomS.counts[2] = 0;
    const struct {
        char kind;
        int code;
        // nullptr means a table with a count for each code, so codes 4, 90 and 91 are refused for
        // what they are and not for being empty.
        const StatusCounts* counts;
        const char* tekst;
    } tilfaelde[] = {
        {'S', 2, &tomS, "Denne statusgruppe er tom, og kan derfor ikke tændes"},
        {'S', 4, nullptr, "Denne statusgruppe kan kun tændes i <ctrl> + F10"},
        {'S', 90, nullptr, "Denne statusgruppe kan der ikke søges efter"},
        {'S', 91, nullptr, "Denne statusgruppe kan der ikke søges efter"},
        {'B', 90, nullptr, "Denne statusgruppe kan der ikke søges efter"},
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(std::string(1, t.kind) + " " + std::to_string(t.code));
        rec_.Clear();
        const StatusCounts alle = Full(t.kind);
        for (int vk : {kVkInsert, kVkReturn}) {
            const StatusFilterSvar svar = SetStatusFilter(t.kind, vk, Row(t.kind, t.code), t.counts ? *t.counts : alle);
            EXPECT_EQ(svar.udfald, StatusFilterUdfald::Afvist);
            EXPECT_EQ(svar.tast, 0);
        }
        const auto boxes = rec_.Boxes();
        // One box from Insert and one from Enter. The test must stop here if there are fewer,
        // since the first is read below.
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[0].caption, "Søg status");
        EXPECT_EQ(boxes[0].text, t.tekst);
        EXPECT_EQ(boxes[0].icon, UiIcon::Warning);
        EXPECT_EQ(gBegFejlFilter, 62);
        EXPECT_EQ(gTaendtRaekkeF, Row('F', 62));
        EXPECT_EQ(gTaendtRaekkeS + gTaendtRaekkeB, 0);
        EXPECT_EQ(Rebuilds(), 0u);
        EXPECT_TRUE(rec_.MessagesOf(12).empty());   // the title stays
    }
}

TEST_F(StatusOverview, SwitchingOffClearsTheSetBothEventMarkersAndGivesTheOwnTitleBack)
{
    // The lock shows in the window's own title. It is set here and cleared further down, so both
    // forms of the title given back are checked.
    gSkemaLaast = 1;
    SetStatusFilter('F', kVkReturn, Row('F', 12), Full('F'));
    rec_.Clear();
    // Delete in 'S' does not end a filter of 'F' (no row of 'S' is on); neither does Delete on
    // another row of 'F'.
    EXPECT_EQ(SetStatusFilter('S', kDelete, 1, Full('S')).udfald, StatusFilterUdfald::Intet);
    EXPECT_EQ(SetStatusFilter('F', kDelete, Row('F', 13), Full('F')).udfald, StatusFilterUdfald::Intet);
    // Escape in 'B' leaves the events' filter and the title naming it.
    EXPECT_EQ(SetStatusFilter('B', kVkEscape, 1, Full('B')).udfald, StatusFilterUdfald::Intet);
    EXPECT_EQ(gBegFejlFilter, 12);
    EXPECT_EQ(Rebuilds(), 0u);
    EXPECT_TRUE(rec_.MessagesOf(12).empty());

    // Escape in 'S' ends it and clears the marker of 'F' too.
    EXPECT_EQ(SetStatusFilter('S', kVkEscape, 3, Full('S')).udfald, StatusFilterUdfald::Slukket);
    // 'S' and 'F' share the events' filter. Escape ends it from either kind and from any row, here
    // row 3 of 'S', while Delete must be pressed on the marked row of the kind that set it.
    EXPECT_FALSE(BegFilterTaendt());
    EXPECT_EQ(gTaendtRaekkeF, 0);
    EXPECT_EQ(gHovedTitel, "1 - KARV-skema [LÅST]");
    EXPECT_EQ(Rebuilds(), 1u);

    // Delete on the switched-on row of 'B'.
    SetStatusFilter('B', kVkInsert, Row('B', 3), Full('B'));
    rec_.Clear();
    gSkemaLaast = 0;
    EXPECT_EQ(SetStatusFilter('B', kDelete, Row('B', 3), Full('B')).udfald, StatusFilterUdfald::Slukket);
    EXPECT_FALSE(PostFilterTaendt());
    EXPECT_EQ(gTaendtRaekkeB, 0);
    EXPECT_EQ(gHovedTitel, "1 - KARV-skema");
    EXPECT_EQ(Rebuilds(), 1u);
}

TEST_F(StatusOverview, SwitchingOnInOneSetEndsTheOther)
{
    SetStatusFilter('S', kVkInsert, Row('S', 2), Full('S'));
    SetStatusFilter('B', kVkInsert, Row('B', 12), Full('B'));
    // Events ('S' and 'F') and postings ('B') are never filtered at the same time: switching on in
    // one set clears both the value and the marker of the other. The second half shows the same in
    // the opposite direction.
    EXPECT_FALSE(BegFilterTaendt());
    EXPECT_EQ(gTaendtRaekkeS, 0);
    EXPECT_EQ(gPostFejlFilter, 12);
    SetStatusFilter('F', kVkInsert, Row('F', 70), Full('F'));
    EXPECT_FALSE(PostFilterTaendt());
    EXPECT_EQ(gTaendtRaekkeB, 0);
    EXPECT_EQ(gBegFejlFilter, 70);
}

TEST_F(StatusOverview, EnterNamesTheWindowKeyOfTheCurrentWeeksFirstMatchingEvent)
{
    // A name beginning with a star keeps an activity or employment from being opened, so the
    // search goes on to the next object. With both starred, error 21 ends at the room, and error
    // 61, which has no room, gives nothing.
    const uint32_t akti = Activity("1a"), stjerneAkti = Activity("*pause");
    const uint32_t anfo = Employment("ABC"), stjerneAnfo = Employment("*VIK");
    const uint32_t loka = Add("loka", {{"id", ++ids_}, {"Lokalenr", "101"}});
    const int uge = gAktuelUgeKolonne;
    // The order of these events matters, since the search stops at the first one counted in the
    // code. The deleted event with error 12 belongs to 90 and is passed over, so code 12 finds the
    // event after it.
    Event(uge, 0x40, 0, 1, 2, akti);                          // foreign
    Event(uge, 0x48, 12, 1, 1, akti);                         // deleted
    Event(uge, 0x40, 12, 3, 1, akti, anfo, loka);             // error of the activity
    Event(uge, 0x40, 22, 1, 1, akti, anfo, loka);             // error of the employment
    Event(uge, 0x40, 33, 1, 1, 0, stjerneAnfo, loka);         // error of the room
    Event(uge, 0x40, 60, 1, 1, stjerneAkti, anfo, loka);      // no object's error: the first
    Event(uge, 0x40, 61, 1, 1, stjerneAkti, stjerneAnfo, 0);  // nothing to open
    Event(uge, 0x40, 21, 1, 1, stjerneAkti, stjerneAnfo, loka);
    Event(uge, 0x40, 22, 1, 1, 0, 0, 0);                      // a later 22 is not looked at
    Event(uge + 1, 0x40, 70, 1, 1, akti);                     // another week
    Event(uge, 0x60, 0, 1, 1, 0, anfo);
    Event(uge, 0x50, 0, 1, 1, akti);                          // sent rows are passed over

    const struct {
        // The set is 1 for the activity (F5), 2 for the employment (F6), 3 for the room (F7) and 0
        // for none. The error picks the object first: 22 gives the employment although the event
        // also has an activity. Error 60 points at no object, so the first that can be opened is
        // taken, and behind the starred activity that is the employment.
        int code, saet, tast;
    } tilfaelde[] = {
        {12, 1, kVkF5}, {22, 2, kVkF6}, {33, 3, kVkF7}, {60, 2, kVkF6}, {61, 0, 0}, {21, 3, kVkF7},
        {70, 0, 0},     {1, 2, kVkF6},  {3, 0, 0},      {80, 1, kVkF5}, {90, 0, 0},
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.code);
        EXPECT_EQ(StatusFindWindowSet(t.code), t.saet);
        // Codes 10 to 79 are the errors and have their rows in 'F'; the others used here are rows
        // of 'S'.
        const char kind = t.code >= 10 && t.code < 80 ? 'F' : 'S';
        const StatusFilterSvar svar = SetStatusFilter(kind, kVkReturn, Row(kind, t.code), Full(kind));
        // StatusFindWindowSet has already been checked for 90. The filter itself cannot be
        // switched on for it, so there is no key to compare.
        if (t.code == 90) continue;   // refused
        EXPECT_EQ(svar.udfald, StatusFilterUdfald::Taendt);
        EXPECT_EQ(svar.tast, t.tast);
        EXPECT_EQ(svar.ctrl, t.tast != 0);
    }
    const StatusFilterSvar b = SetStatusFilter('B', kVkReturn, Row('B', 2), Full('B'));
    // 'B' names F12 without Ctrl although this test has added no posting, so the key does not
    // depend on finding one.
    EXPECT_EQ(b.tast, kVkF12);
    EXPECT_FALSE(b.ctrl);
}

TEST_F(StatusOverview, OtherKeysOnlyRepaint)
{
    const struct {
        int vk;
        StatusFilterUdfald udfald;
    } tilfaelde[] = {
        {kVkLeft, StatusFilterUdfald::Kolonner}, {kVkRight, StatusFilterUdfald::Kolonner},
        {kVkUp, StatusFilterUdfald::Raekker},    {kVkDown, StatusFilterUdfald::Raekker},
        {kVkSpace, StatusFilterUdfald::Intet},   {kVkF5, StatusFilterUdfald::Intet},
    };
    for (const auto& t : tilfaelde) EXPECT_EQ(SetStatusFilter('S', t.vk, 1, Full('S')).udfald, t.udfald) << t.vk;
    EXPECT_FALSE(BegFilterTaendt());
    // The function sends nothing for these keys. Its outcome tells the caller whether the columns
    // or the rows are to be painted again.
    EXPECT_TRUE(rec_.Messages().empty());
}

TEST_F(StatusOverview, ReadersPassOnlyWhatTheFilterShows)
{
    // Rows: own central, own local, own sent, own with error 12, foreign central, deleted,
    // a suggestion (0x80) otherwise local, not in use.
    struct Rk {
        uint32_t status;
        uint8_t ejer, fejl;
    };
    // The digits of passer below follow this order, so the first digit belongs to the own central
    // row and the last to the row not in use.
    const Rk rows[] = {{0x60, 1, 0}, {0x40, 1, 0}, {0x50, 1, 0}, {0x40, 1, 12},
                       {0x60, 2, 0}, {0x48, 1, 0}, {0xC0, 1, 0}, {0, 1, 0}};
    const struct {
        const char* navn;
        uint8_t fremmed, fejl;
        int tilstand;
        // The state test looks at the status bits alone: "central" passes the foreign 0x60 row
        // too, and "local" passes the row with error 12. Deleted rows and rows not in use are held
        // back even with the filter off. Foreign and error 12 together pass nothing, because no
        // row meets both.
        const char* passer;   // per row
        bool forslag;         // the suggestion row when the state test lets it through
    } tilfaelde[] = {
        {"off", 0, 0, 0, "11111010", true},        {"central", 0, 0, 1, "10001000", true},
        {"local", 0, 0, 2, "01010010", true},      {"sent", 0, 0, 3, "00100000", true},
        {"foreign", 100, 0, 0, "00001000", false}, {"error 12", 0, 12, 0, "00010000", false},
        {"error 13", 0, 13, 0, "00000000", false}, {"foreign, error 12", 100, 12, 0, "00000000", false},
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        // The fields are set directly, because SetStatusFilter leaves just one of them on and
        // could not give the case with both foreign and error 12.
        gBegFremmedFilter = gPostFremmedFilter = t.fremmed;
        gBegFejlFilter = gPostFejlFilter = t.fejl;
        gBegStatusFilter = t.tilstand;
        gPostStatusFilter = uint8_t(t.tilstand);
        for (size_t i = 0; i < std::size(rows); ++i) {
            const Rk& r = rows[i];
            EXPECT_EQ(BegFilterPasses(r.status, r.ejer, r.fejl), t.passer[i] == '1') << i;
            EXPECT_EQ(PostFilterPasses(uint8_t(r.status), r.ejer, r.fejl), t.passer[i] == '1') << i;
            // With the fourth argument true, the suggestion passes under any state filter, also
            // "central" and "sent", which otherwise stop it. The foreign and error filters still
            // hold it back.
            if (r.status & 0x80)
                EXPECT_EQ(BegFilterPasses(r.status, r.ejer, r.fejl, true), t.forslag);
            else
                EXPECT_EQ(BegFilterPasses(r.status, r.ejer, r.fejl, true), t.passer[i] == '1') << i;
        }
    }
}

TEST_F(StatusOverview, PostingsOverviewDatesKeepTheDayWithinEachMonth)
{
    EXPECT_EQ(StatusKeptDay(20241031), 31);
    // 32 October does not exist, so the day falls back to 28, which every month has.
    EXPECT_EQ(StatusKeptDay(20241032), 28);
    // The day is cut to the month's length, 29 for February 2024 and 28 for February 2023, and day
    // 0 becomes the first. A month that does not exist gives 0 and no date.
    const struct {
        uint32_t month;
        int dag;
        uint32_t dato;
    } datoer[] = {
        {202402, 31, 20240229}, {202302, 31, 20230228}, {202403, 31, 20240331},
        {202411, 31, 20241130}, {202411, 0, 20241101},  {202413, 5, 0},
    };
    for (const auto& t : datoer) EXPECT_EQ(StatusMonthDate(t.month, t.dag), t.dato) << t.month;

    // Monday 5 August 2024 (week 32) to Sunday 27 July 2025 (week 30): month column 1 is August
    // 2024, 12 is July 2025.
    ASSERT_EQ(SetPlanningPeriod(20240805, 20250727, 20240805), 0);
    const struct {
        int kolonne, dag;
        uint32_t uge;
        int ugedag;
    } uger[] = {
        {1, 1, 202432, 1},    // 1 August lies before the period: its first week, Monday
        {1, 15, 202433, 4},   // Thursday 15 August
        {7, 31, 202509, 5},   // 28 February 2025, a Friday
        {12, 31, 202530, 7},  // 31 July lies after the period: its last week, Sunday
    };
    for (const auto& t : uger) {
        int kol = 0, ugedag = 0;
        // The day is first held within the month and the date then within the period. Column 7
        // with day 31 becomes 28 February 2025, a Friday in week 9.
        StatusMonthWeek(t.kolonne, t.dag, &kol, &ugedag);
        EXPECT_EQ(kol, WeekToColumn(t.uge)) << t.kolonne;
        EXPECT_EQ(ugedag, t.ugedag) << t.kolonne;
    }
    // The current column of 'B': the month of the current week's date on the current weekday.
    gAktuelUgeKolonne = WeekToColumn(202505);   // 27 January - 2 February 2025
    // This week spans two months, so the weekday decides the column: day 6 is Saturday 1 February
    // and day 5 is Friday 31 January. For 'S' the weekday does not matter, as its columns are the
    // weeks themselves.
    SetAktuelUgedag(6);
    EXPECT_EQ(StatusCurrentColumn('B'), MonthToColumn(202502));
    SetAktuelUgedag(5);
    EXPECT_EQ(StatusCurrentColumn('B'), MonthToColumn(202501));
    EXPECT_EQ(StatusCurrentColumn('S'), gAktuelUgeKolonne);
}

}  // namespace
