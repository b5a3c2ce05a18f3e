// The find dialogs' portable part: rows and line counts from the event at the cursor, client
// sizes, placement by the schedule window, and the criteria letters from the choices.
#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "kit/switchfield.h"
#include "store/rules_fixture.h"
#include "support/panel_fixture.h"
#include "timetable/finddlg.h"
#include "timetable/infopanels.h"

namespace {

// Fixture for the find dialogs: loads the list layouts that the widths are measured from, and
// makes one activity of each type the line counts distinguish.
class FindDialog : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        LoadDeliveredLayouts();
        undv = Add("akti", {{"id", 1}, {"Type", "UNDV"}});
        hold = Add("akti", {{"id", 2}, {"Type", "HOLD"}});
    }
    void TearDown() override
    {
        // Releases what LoadDeliveredLayouts brought in, before the base fixture closes down.
        SwtFreeAll();
        RulesTest::TearDown();
    }
    // Builds an event by sizes alone. The record numbers 5 and 6 are repeated fillers, since these
    // tests only look at how many entries there are. Lektion 0 makes it an event placed by time,
    // which gives the dialog a time row.
    AVS Event(int akti, int staff, int rooms, int remark, uint8_t lektion = 2, char regArt = 'S')
    {
        AVS a;
        for (int i = 0; i < akti; ++i) a.aktiTab.push_back(undv);
        a.anfoTab.assign(size_t(staff), 5);
        a.lokaTab.assign(size_t(rooms), 6);
        a.bemLinjer.assign(size_t(remark), "x");
        a.Lektion = lektion;
        a.regArt = regArt;
        return a;
    }
    uint32_t undv = 0, hold = 0;
};

}  // namespace

TEST_F(FindDialog, LineCountsAndHeights)
{
    // Lines are listed as activity, subject, staff, rooms, remark, time. The first row takes 11
    // per line plus 13, each later row 11 per line plus 8, and 32 is added at the end; a row with
    // no lines takes nothing. One of each is 24 + 19 + 19 + 19 + 32 = 113, as an empty remark
    // still has one line. In the cut case 15 activities become 10, so that 10 + 6 + 3 + 1 = 20.
    struct Case {
        const char* what;
        AVS avs;
        char handling;
        int lines[kFrAntal];
        int height;
    } cases[] = {
        {"one of each", Event(1, 1, 1, 0), 'R', {1, 0, 1, 1, 1, 0}, 113},
        {"cut to 20", Event(15, 6, 3, 1), 'R', {10, 0, 6, 3, 1, 0}, 10 * 11 + 13 + 6 * 11 + 8 + 3 * 11 + 8 + 19 + 32},
        {"sickness by time", Event(1, 1, 2, 0, 0, 'Y'), 'R', {1, 0, 1, 0, 1, 1}, 24 + 19 + 19 + 19 + 32},
        {"ordinary by time", Event(1, 1, 2, 0, 0, 'S'), 'R', {1, 0, 1, 2, 1, 1}, 24 + 19 + 30 + 19 + 19 + 32},
        {"no activity: subject row", Event(0, 1, 1, 0), 'R', {1, 1, 1, 1, 1, 0}, 24 + 19 + 19 + 19 + 19 + 32},
        {"delete dialog at least 112", Event(1, 1, 1, 0), 'S', {1, 0, 1, 1, 1, 0}, 113},
        // A long remark: every row keeps a line and the dialog grows.
        {"remark of 18 lines", Event(1, 1, 1, 18), 'R', {1, 0, 1, 1, 18, 0}, 24 + 19 + 19 + 18 * 11 + 8 + 32},
        {"remark of 54 lines", Event(4, 3, 2, 54), 'R', {1, 0, 1, 1, 54, 0}, 24 + 19 + 19 + 54 * 11 + 8 + 32},
    };
    for (Case& c : cases) {
        RSDS r;
        r.handling = c.handling;
        // Must run before the lines are read, because the height calculation is also what fills
        // r.linjer.
        EXPECT_EQ(FindDlgHeight(&r, c.avs), c.height) << c.what;
        for (int i = 0; i < kFrAntal; ++i) EXPECT_EQ(int(r.linjer[i]), c.lines[i]) << c.what << " row " << i;
    }
    AVS holdEvent = Event(1, 1, 1, 0);
    // The same event with a HOLD activity gets a subject line, where the UNDV one above had none.
    holdEvent.aktiTab = {hold};
    RSDS r;
    FindDlgHeight(&r, holdEvent);
    EXPECT_EQ(r.linjer[kFrFag], 1u);
}

TEST_F(FindDialog, DeleteDialogWithoutAnEventIsOnlyTheOwnerChoice)
{
    RSDS r;
    r.handling = 'S';
    // Without a preview the event's contents have no influence: three activities and two staff
    // still give no lines and the smallest height.
    r.preview = 0;
    EXPECT_EQ(FindDlgHeight(&r, Event(3, 2, 1, 0)), 112);
    EXPECT_EQ(FindDlgWidth(r), 297);
    for (uint32_t n : r.linjer) EXPECT_EQ(n, 0u);
    // With no box ticked the letters consist of the owner choice alone.
    const bool ingen[kFrAntal] = {};
    EXPECT_EQ(FindSletBogstaver(ingen, kFindEgneId), "E");
    EXPECT_EQ(FindSletBogstaver(ingen, kFindFremmedeId), "F");
    EXPECT_EQ(FindSletBogstaver(ingen, kFindAlleId), "A");
}

TEST_F(FindDialog, WidthsAndRowPlaces)
{
    RSDS r;
    // Fills the line counts that the width and place functions below read from r.
    FindDlgHeight(&r, Event(1, 1, 1, 0));
    const int lw = FindLabelWidth(r), vw = FindValueWidth(r);
    // The longest label has 12 letters at 8 each, plus 8, which makes 104.
    EXPECT_EQ(lw, 8 * 12 + 8);   // "Medarbejdere"
    // The widest of the four lists decides, and the staff list needs 38 more than its columns.
    EXPECT_EQ(vw, std::max({SwtTotalWidth('K', 48, 0), SwtTotalWidth('M', 48, 0) + 38, SwtTotalWidth('L', 48, 0),
                            SwtTotalWidth('-', 48, 0)}));
    EXPECT_EQ(FindDlgWidth(r), lw + vw + 31);
    r.handling = 'S';
    EXPECT_EQ(FindDlgWidth(r), lw + vw + 225);
    const FindRowPlace staff = FindRowPlaceOf(r, kFrMed);
    // One activity line puts the staff row at 24. The subject row between them has no lines and
    // takes no space.
    EXPECT_EQ(staff.y, 5 + 11 + 8);
    EXPECT_EQ(staff.listX, lw + 24);
    EXPECT_EQ(staff.listY, staff.y + 6);
    EXPECT_EQ(staff.boxY, staff.y + 4);
    EXPECT_EQ(staff.boxW, lw + 12);
}

TEST_F(FindDialog, EditLetters)
{
    const bool alle[kFrAntal] = {true, true, true, true, true, true};
    const bool ingen[kFrAntal] = {};
    const bool bem[kFrAntal] = {false, false, false, false, true, false};
    // The result starts with the letter of the dialog's own kind, then come the ticked rows, then
    // R and E. An O is carried over from the earlier letters, but a K there is not: "KMRE" with
    // nothing ticked becomes "MRE". That is refused, since no property besides the kind itself is
    // left.
    struct Case {
        char kind;
        const bool* checked;
        const char* before;
        const char* letters;
        bool ok;
    } cases[] = {
        {'K', bem, "", "KBRE", true},
        {'K', ingen, "", "KRE", false},
        {'M', ingen, "KMRE", "MRE", false},
        {'M', alle, "KSMLBTREO", "KSMLBTREO", true},
        {'L', bem, "O", "LBREO", true},
    };
    for (const Case& c : cases) {
        const std::string s = FindRetBogstaver(c.kind, c.checked, c.before);
        EXPECT_EQ(s, c.letters) << c.kind;
        EXPECT_EQ(FindRetOk(c.kind, s), c.ok) << c.kind;
        if (c.kind == 'M') {
            EXPECT_NE(s.find('M'), std::string::npos);
        }
    }
    EXPECT_EQ(FindRetAfvisning('K'), "Der skal vælges mindst 1 fælles egenskab udover aktivitet");
    EXPECT_EQ(FindRetAfvisning('M'), "Der skal vælges mindst 1 fælles egenskab udover medarbejder");
    EXPECT_EQ(FindRetAfvisning('L'), "Der skal vælges mindst 1 fælles egenskab udover lokaler");
    // Staff are what the 'M' dialog searches by, so that row has no box to tick.
    EXPECT_TRUE(FindBoksMangler(RSDS{nullptr, nullptr, {}, 'M'}, kFrMed));
    EXPECT_EQ(std::string(FindFastLabel('K')), "Aktivitet");
    // The delete dialog's "&Tid" box counts as a property.
    const bool tid[kFrAntal] = {true, false, false, false, false, true};
    EXPECT_EQ(FindSletBogstaver(tid, kFindAlleId), "KTA");
}

TEST_F(FindDialog, WindowLettersAreCopiedWithinTheField)
{
    // 77 letters and an O are more than the field holds. The length check expects the field's size
    // less one, which leaves room for the terminator.
    const std::string lang(77, 'K');
    RSDS r;
    r.linjer[0] = 7;
    FindKopierBogstaver(&r, (lang + "O").c_str());
    EXPECT_EQ(std::strlen(r.bogstaver), sizeof r.bogstaver - 1);
    EXPECT_EQ(r.linjer[0], 7u) << "the fields behind the letters are untouched";
    // A short string after a long one must end at its own terminator, with no old letters behind
    // it.
    FindKopierBogstaver(&r, "KMO");
    EXPECT_STREQ(r.bogstaver, "KMO");
}

TEST_F(FindDialog, Placement)
{
    // Rectangles are left, top, right, bottom.
    const FindRect work{0, 40, 1000, 700};
    const FindPlaceMetrics m{4, 4, 16, 16, 60};
    // The places are tried in the order below, right, left, bottom. A dialog 300 high under a
    // window ending at 600 would pass 700, so it goes to the right at 478. With the window's edge
    // at 900 that becomes 878 + 200 = 1078, beyond 1000, so it goes left to 206. If the window
    // also starts at 100, left would be -94, and the dialog ends at the bottom, at 700 - 300 =
    // 400.
    struct Case {
        const char* what;
        int w, h;
        FindRect s;
        int left, top;
    } cases[] = {
        {"below, centred", 200, 100, {100, 100, 500, 400}, 100 + (400 - 200 + 1) / 2, 400 - 23 + 1},
        {"below, narrow window at its left", 300, 100, {100, 100, 300, 400}, 100, 378},
        {"below, at the work area's right", 300, 100, {800, 100, 900, 400}, 700, 378},
        {"right", 200, 300, {100, 100, 500, 600}, 500 - 22, 100 + 60 + 2},
        {"left", 200, 300, {400, 100, 900, 600}, 400 - 200 + 6, 162},
        {"bottom of the work area", 200, 300, {100, 100, 900, 600}, 100 + (800 - 200 + 1) / 2, 700 - 300},
        {"bottom, wider than everything", 1200, 300, {100, 100, 900, 600}, 0, 400},
    };
    for (const Case& c : cases) {
        // Start values that no case expects, so a result that was not written shows up.
        int left = -1, top = -1;
        FindDlgPlace(c.w, c.h, work, c.s, m, &left, &top);
        EXPECT_EQ(left, c.left) << c.what;
        EXPECT_EQ(top, c.top) << c.what;
    }
}

TEST_F(FindDialog, AutoScheduleChoice)
{
    const bool ingen[4] = {};
    const bool laas[4] = {false, true, false, false};
    // Two choices at once still give a single result number.
    const bool to[4] = {false, false, true, true};
    EXPECT_EQ(AutoSkemaResultat(ingen), 1);
    EXPECT_EQ(AutoSkemaResultat(laas), 1183);
    EXPECT_EQ(AutoSkemaResultat(to), 1184);
}
