// The information panels' portable part: the status texts, the event panel's sizes and the
// layouts of its children, the event data panel's texts, the brick, build and correction
// panels' boxes and line counts, and the absence balance of the build panel.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/switchfield.h"
#include "platform/statescope.h"
#include "store/events.h"
#include "store/rules_fixture.h"
#include "store/tally/medtal.h"
#include "support/panel_fixture.h"
#include "timetable/begstatus.h"
#include "timetable/infopanels.h"

namespace {

// The base fixture supplies the store, and this class adds the delivered layouts, because the
// expected widths are sums of layout columns. Teardown runs in the reverse order, so the layouts
// go before the base fixture is taken down.
class InfoPanels : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        LoadDeliveredLayouts();
    }
    void TearDown() override
    {
        SwtFreeAll();
        RulesTest::TearDown();
    }
};

// Builds an event with the given number of rows in each table. The staff tables and the room
// tables are parallel, so each id gets its companion entries in the same step. The ids start at
// 100, 200 and 300 so that the tables cannot be mistaken for one another.
AVS Event(int akti, int staff, int rooms, int remarkLines)
{
    AVS a;
    for (int i = 0; i < akti; ++i) a.aktiTab.push_back(uint32_t(100 + i));
    for (int i = 0; i < staff; ++i) {
        a.anfoTab.push_back(uint32_t(200 + i));
        a.skemarolTab.push_back(0);
        a.beregnTab.push_back(0);
        a.hvorfraTab.push_back(0);
        a.minutTab.push_back(-1);
    }
    for (int i = 0; i < rooms; ++i) {
        a.lokaTab.push_back(uint32_t(300 + i));
        a.lokrolleTab.push_back(0);
    }
    for (int i = 0; i < remarkLines; ++i) a.bemLinjer.push_back("x");
    return a;
}

}  // namespace

TEST_F(InfoPanels, StatusCodesAndNames)
{
    // The rows pin the order of precedence. With owner 1, flags 0x40 alone give 2, adding 0x10
    // gives 3, adding 0x08 gives 90, and both together give 91. An error number of 61 becomes the
    // code itself, while 150 is not taken over and gives 0. Owner 2, or a set gSuperKarv, turns
    // the plain 2 into 80.
    struct Case {
        uint8_t flags, fejl, ejer;
        uint8_t superKarv;
        int code;
    } cases[] = {
        {0x58, 0, 1, 0, 91}, {0x48, 0, 1, 0, 90}, {0x40, 61, 1, 0, 61}, {0x40, 150, 1, 0, 0},
        {0x60, 0, 1, 0, 1},  {0x50, 0, 1, 0, 3},  {0x40, 0, 1, 0, 2},   {0x40, 0, 2, 0, 80},
        {0x40, 0, 1, 1, 80},
    };
    for (const Case& c : cases) {
        // A global input to the code, so it is set for each row and put back to 0 after the loop.
        // EXPECT does not leave the test on a failure, so the reset is still reached.
        gSuperKarv = c.superKarv;
        EXPECT_EQ(BegStatusCode(c.flags, c.fejl, c.ejer), c.code) << int(c.flags) << " " << int(c.fejl);
    }
    gSuperKarv = 0;
    // Names are exactly 24 characters: a longer text loses its tail, here the final d, and a
    // shorter one is padded with blanks.
    EXPECT_EQ(StatusName(91), " Slettet sendt begivenhe");
    EXPECT_EQ(StatusName(2), " Lokal begivenhed       ");
    // An error text is cut one shorter.
    EXPECT_EQ(StatusName(28), " Medarbejder er skemala ");
    // A code without a text still fills its 24 characters.
    EXPECT_EQ(StatusName(5), std::string(24, ' '));
    // StatusText gives the whole text, neither cut nor padded. A code it cannot find gives an
    // empty string, where StatusName gives blanks.
    EXPECT_EQ(StatusText('B', nullptr, 66), " Aktivitet på postering er ikke af type OVAK. ");
    EXPECT_EQ(StatusText('F', nullptr, 61), " Sletning i låst periode ");
    EXPECT_EQ(StatusText('X', kBegStatusTab, 99), "");
}

TEST_F(InfoPanels, EventPanelSizes)
{
    // The argument is an upper limit: the panel wants 127 pixels and takes less only when fewer
    // are offered.
    EXPECT_EQ(BegInfo2Height(1000), 127);
    EXPECT_EQ(BegInfo2Height(100), 100);
    EXPECT_EQ(BrikInfoHeight(1000), 138);
    // Kind 'H' stacks the two panels, so their heights add up to 267. Kind 'F' puts them side by
    // side, so the taller one decides, giving 140. The extra 2 is one pixel of edge on either
    // side.
    EXPECT_EQ(BegInfoHeight('H'), 127 + 138 + 2);
    EXPECT_EQ(BegInfoHeight('F'), 138 + 2);
    EXPECT_EQ(BegInfo2Width(1000), BegInfo2LabelWidth() + BegInfo2ValueWidth() + 14);
    EXPECT_EQ(BegInfo2ValueWidth(), SwtTotalWidth('X', 43, 4) + SwtTotalWidth('X', 43, 3) + SwtTotalWidth('X', 43, 2) + 16);
    const int b = BrikInfoWidth('F', 500, 48), e = BegInfo2Width(500);
    // Widths behave the opposite way to heights: side by side they add up, within the limit of
    // 500, and stacked the wider panel decides.
    EXPECT_EQ(BegInfoWidth('F'), std::min(b + e + 2, 500));
    EXPECT_EQ(BegInfoWidth('H'), std::max(BrikInfoWidth('H', 500, 48), e) + 2);
    EXPECT_LE(BegInfoWidth('F'), 500);
    // Stacked under the event data panel, the brick panel's labels line up with its labels.
    EXPECT_GE(BrikInfoLabelWidth('H'), BrikInfoLabelWidth('F'));
    EXPECT_EQ(BrikInfoLabelWidth('F'), 24);   // 3 characters of 8 pixels without a measurer
    EXPECT_EQ(BrikInfoLabelWidth('H'), 32);
}

TEST_F(InfoPanels, EventPanelChildrenGiveUpRoomBrickPanelFirst)
{
    // The widths both panels take when nothing limits them; the cases below are measured from
    // these.
    const int b = BrikInfoWidth('F', 1000, 48), e = BegInfo2Width(1000);
    // Each child area is the window less 2 pixels. In the second row b + e - 40 remain: the data
    // panel keeps e and the brick panel gets b - 40. In the third the brick panel has width 0 but
    // still a position, 1 + (e - 10). A 1x1 window would leave -1, which becomes 0. Stacked at
    // height 200, 198 remain, so the brick panel gets 198 - 127 = 71.
    struct Case {
        char arr;
        int w, h;
        PanelBox data, brik;
    } cases[] = {
        // Side by side with room to spare, narrower (the brick panel shrinks), narrower than the
        // event data panel alone (the brick panel is gone, the data panel shrinks), nothing.
        {'F', b + e + 50, 150, {1, 1, e, 148}, {e + 1, 1, b, 148}},
        {'F', b + e - 40 + 2, 150, {1, 1, e, 148}, {e + 1, 1, b - 40, 148}},
        {'F', e - 10 + 2, 150, {1, 1, e - 10, 148}, {e - 9, 1, 0, 148}},
        {'F', 1, 1, {1, 1, 0, 0}, {1, 1, 0, 0}},
        // Stacked: the brick panel gives height first.
        {'H', 300, 127 + 138 + 2, {1, 1, 298, 127}, {1, 128, 298, 138}},
        {'H', 300, 200, {1, 1, 298, 127}, {1, 128, 298, 71}},
        {'H', 300, 100, {1, 1, 298, 98}, {1, 99, 298, 0}},
    };
    for (const Case& c : cases) {
        const BegInfoLayout l = BegInfoLayOut(c.arr, c.w, c.h);
        EXPECT_EQ(l.data, c.data) << c.arr << " " << c.w << "x" << c.h;
        EXPECT_EQ(l.brik, c.brik) << c.arr << " " << c.w << "x" << c.h;
    }
}

TEST_F(InfoPanels, BrickPanelRowsAndShrinkingBoxes)
{
    const int lw = BrikInfoLabelWidth('F'), vw = BrikInfoValueWidth(48);
    const std::vector<BrikInfoRow> rows = BrikInfoLayOut(1000, 0, lw, vw);
    // Must stop the test on a mismatch, since the loop below indexes five rows.
    ASSERT_EQ(rows.size(), 5u);
    // A line is 11 pixels high, so each row starts at the previous start plus 11 per line plus 5:
    // 4 + 22 + 5 = 31, then 31 + 11 + 5 = 47, and so on.
    const int ys[5] = {4, 31, 47, 85, 112};   // K 2, S 1, M 3, L 2, B 2 lines, 5 apart
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(rows[size_t(i)].box.y, ys[i]);
        EXPECT_EQ(rows[size_t(i)].box.x, lw + 10);
        EXPECT_EQ(rows[size_t(i)].box.w, vw + 13);
        EXPECT_EQ(rows[size_t(i)].labelX, 3);
    }
    // Ties the layout to the height function: 112 + 22 + 4 = 138. A change to the rows must be
    // made in both.
    EXPECT_EQ(rows[4].box.y + rows[4].box.h + 4, BrikInfoHeight(1000));
    // A narrow panel cuts the value box and leaves the label column alone; when not even the
    // labels fit, the width stops at 0 instead of going negative.
    EXPECT_EQ(BrikInfoLayOut(lw + 9 + 50, 0, lw, vw)[0].box.w, 50);
    EXPECT_EQ(BrikInfoLayOut(5, 0, lw, vw)[0].box.w, 0);
    EXPECT_EQ(BrikInfoLines('M'), 3);
    EXPECT_EQ(BrikInfoLines('X'), 0);
}

TEST_F(InfoPanels, EventDataTexts)
{
    // The owner's name is looked up by number in these rows, so both the own institution and the
    // one in conflict need one.
    gInsNr = 1;
    Add("ins", {{"Karvnr", 1}, {"Navn", "Egen skole"}});
    Add("ins", {{"Karvnr", 7}, {"Navn", "Nabo skole"}});
    SkeRec r{};
    r.id = 4711;
    r.Status = 0x40;
    r.Ejer = 1;
    r.Lektion = 3;
    // Times are hours and minutes written as one number, so 950 is shown as 09:50. The time stamps
    // carry seconds too, which the texts drop.
    r.Starttid = 950;
    r.Sluttid = 1035;
    r.opdtid = 20241104081500.0;
    // The expected text is the first eight letters, so the reader has to stop by length and not
    // look for a terminating zero.
    std::memcpy(r.Aendret_af, "ABCDEFGHI", 9);   // fills its field without a terminator
    r.Aendret_tid = 20241105143000.0;

    // Each row changes one thing from the first. A missing end time blanks the start as well.
    // Owner 0xFE is read as signed, giving -2. A conflict number replaces the owner in both number
    // and name. Bit 0x1000 brings out who made the change, but the time of that change replaces
    // the update time only while gVisBytFlyt is set. Bit 0x02 blanks the owner's number and keeps
    // the name.
    struct Case {
        const char* what;
        uint32_t status;
        uint8_t ejer, konflikt;
        uint32_t slut;
        int visBytFlyt;
        std::string start, ejerTekst, navn, aendretAf, opd;
    } cases[] = {
        {"own event", 0x40, 1, 0, 1035, 1, "09:50", "1", "Egen skole", "", "20241104 08:15"},
        {"no end time", 0x40, 1, 0, 0, 1, "", "1", "Egen skole", "", "20241104 08:15"},
        {"owner -2", 0x40, 0xFE, 0, 1035, 1, "09:50", "-2", "TORNEL+", "", "20241104 08:15"},
        {"in conflict", 0x40, 1, 7, 1035, 1, "09:50", "7", "Nabo skole", "", "20241104 08:15"},
        {"changed outside", 0x1040, 1, 0, 1035, 1, "09:50", "1", "Egen skole", "ABCDEFGH", "20241105 14:30"},
        {"changed outside, not shown", 0x1040, 1, 0, 1035, 0, "09:50", "1", "Egen skole", "ABCDEFGH",
         "20241104 08:15"},
        {"status 0x02 hides the owner", 0x42, 1, 0, 1035, 1, "09:50", "", "Egen skole", "", "20241104 08:15"},
    };
    {
        const StateScope<gVisBytFlyt> visBytFlyt;
        for (const Case& c : cases) {
            r.Status = c.status;
            r.Ejer = c.ejer;
            r.Konflikt = c.konflikt;
            r.Sluttid = c.slut;
            gVisBytFlyt = c.visBytFlyt;
            // A fresh structure for each row, so no text can be left over from the row before.
            BegInfo2Data d;
            BegInfo2Fill(&d, &r, 20241104);
            const BegInfo2Texts t = BegInfo2Tekster(d);
            EXPECT_EQ(t.lektion, " 3") << c.what;
            EXPECT_EQ(t.start, c.start) << c.what;
            EXPECT_EQ(t.slut.empty(), c.slut == 0) << c.what;
            EXPECT_EQ(t.ejer, c.ejerTekst) << c.what;
            EXPECT_EQ(t.ejerNavn, c.navn) << c.what;
            EXPECT_EQ(t.aendretAf, c.aendretAf) << c.what;
            EXPECT_EQ(t.opd, c.opd) << c.what;
            EXPECT_EQ(t.id, "   4711") << c.what;
            EXPECT_EQ(t.dato, "04-11-2024") << c.what;
        }
    }
    // The last row left status 0x42 behind, which would hide the owner, so the record is set back
    // first.
    r.Status = 0x40;
    r.Ejer = 1;
    r.Konflikt = 0;
    BegInfo2Data d;
    BegInfo2Fill(&d, &r, 20241104);
    EXPECT_EQ(BegInfo2Tekster(d).status, "Status  :  02 Lokal begivenhed       ");
    // The structure still holds the event filled in above, so the empty texts show that a null
    // record clears it. Even the date goes, although one is passed.
    BegInfo2Fill(&d, nullptr, 20241104);
    const BegInfo2Texts tom = BegInfo2Tekster(d);
    EXPECT_EQ(tom.status, "");
    EXPECT_EQ(tom.id, "");
    EXPECT_EQ(tom.ejer, "");
    EXPECT_EQ(tom.dato, "");
}

TEST_F(InfoPanels, CorrectionPanelLineCountsAndHeights)
{
    // The expected counts for activities, S row, staff, rooms and remark. In the first row 10 + 3
    // + 2 = 15 is three over the limit, and the activities drop to 7. In the second 2 + 8 + 8 = 18
    // is six over, and staff and rooms drop to 5 each. A row whose letter is absent counts 0. The
    // remark is never shortened here, so the others fall to one line.
    struct Case {
        const char* what;
        AVS avs;
        const char* letters;
        int k, s, m, l, b;
    } cases[] = {
        {"cut to 12", Event(10, 3, 2, 0), "KML", 7, 0, 3, 2, 0},
        {"rooms and staff give", Event(2, 8, 8, 0), "KML", 2, 0, 5, 5, 0},
        {"no K", Event(10, 3, 2, 0), "ML", 0, 0, 3, 2, 0},
        {"at least one line and two remark lines", Event(0, 0, 0, 0), "KSMLB", 1, 1, 1, 1, 2},
        // A long remark: every row keeps a line, the total stays above 12.
        {"remark of 18 lines", Event(1, 1, 1, 18), "KSMLB", 1, 1, 1, 1, 18},
        {"remark of 54 lines", Event(3, 2, 4, 54), "KMLB", 1, 0, 1, 1, 54},
    };
    for (const Case& c : cases) {
        const std::string letters = c.letters;
        EXPECT_EQ(RetInfoLineCount(&c.avs, 'K', letters), c.k) << c.what;
        EXPECT_EQ(RetInfoLineCount(&c.avs, 'S', letters), c.s) << c.what;
        EXPECT_EQ(RetInfoLineCount(&c.avs, 'M', letters), c.m) << c.what;
        EXPECT_EQ(RetInfoLineCount(&c.avs, 'L', letters), c.l) << c.what;
        // The remark's count is asked for with '-', not with its letter 'B'.
        EXPECT_EQ(RetInfoLineCount(&c.avs, '-', letters), c.b) << c.what;
        EXPECT_EQ(RetInfoLineCount(&c.avs, 'U', letters), 0) << c.what;
        // Recomputes the height from the counts: the first row gives 7 * 11 + 29 = 106, plus 39
        // for the staff and 28 for the rooms, 173 in all. An absent row adds no gap either.
        int h = c.k ? c.k * 11 + 29 : 23;
        for (int n : {c.s, c.m, c.l, c.b})
            if (n) h += n * 11 + 6;
        EXPECT_EQ(RetInfoHeight(&c.avs, letters), h) << c.what;
        // The remark of 18 lines just fits, 295 + 4 = 299; the one of 54 lines would need 678 and
        // is held at 300.
        EXPECT_EQ(RetInfoPaneHeight(&c.avs, letters), std::min(h + 4, 300)) << c.what;
        EXPECT_LE(RetInfoPaneHeight(&c.avs, letters), 300) << c.what;
    }
    // Without an event the height is that of a panel with no rows, but the pane closes altogether.
    EXPECT_EQ(RetInfoHeight(nullptr, "KML"), 23);
    EXPECT_EQ(RetInfoPaneHeight(nullptr, "KML"), 0);
}

TEST_F(InfoPanels, CorrectionPanelLabelsMarksAndLayout)
{
    AVS opr = Event(1, 1, 1, 0);
    AVS ret = opr;
    EXPECT_FALSE(RetInfoChanged(2, ret, opr));
    // Only the staff table differs now, so row 2 counts as changed and row 0 does not.
    ret.anfoTab.push_back(999);
    EXPECT_TRUE(RetInfoChanged(2, ret, opr));
    EXPECT_FALSE(RetInfoChanged(0, ret, opr));
    EXPECT_EQ(RetInfoLabel(2, true, true), "Medarbejdere *");
    EXPECT_EQ(RetInfoLabel(2, false, true), "Med *");
    EXPECT_EQ(RetInfoLabel(4, true, false), "Bemærkning");
    ret.bemLinjer = {"ny"};
    EXPECT_TRUE(RetInfoChanged(4, ret, opr));

    const std::string letters = "KML";
    const int v = RetInfoValueWidth(letters), lang = RetInfoLabelWidth(letters), kort = RetInfoShortLabelWidth(letters);
    // The label column has room for the change mark whether or not it is shown, so the boxes don't
    // move when a row is changed.
    EXPECT_EQ(lang, 8 * 14 + 8);   // "Medarbejdere *"
    EXPECT_EQ(kort, 8 * 5 + 8);
    EXPECT_EQ(RetInfoLabelWidth("K"), 8 * 13 + 8);
    const int lines[5] = {2, 0, 1, 1, 0};
    // The narrowest width that still takes the long labels; one pixel less, tested below, switches
    // to the short ones.
    const RetInfoLayout wide = RetInfoLayOut(letters, lines, v + lang + 16);
    EXPECT_TRUE(wide.lang);
    EXPECT_EQ(wide.box[0], (PanelBox{lang + 11, 26, v + 13, 22}));
    // The S row has no lines and takes no space, so the staff row follows the activities directly:
    // 26 + 22 + 6 = 54.
    EXPECT_EQ(wide.box[2].y, 26 + 22 + 6);
    EXPECT_EQ(wide.box[3].y, 26 + 22 + 6 + 11 + 6);
    EXPECT_EQ(wide.box[1].h, 0);
    const RetInfoLayout narrow = RetInfoLayOut(letters, lines, v + lang + 15);
    EXPECT_FALSE(narrow.lang);
    EXPECT_EQ(narrow.box[0].x, kort + 11);
    EXPECT_EQ(RetInfoLayOut(letters, lines, kort + 16 + 30).box[0].w, 30);
    EXPECT_EQ(RetInfoLayOut(letters, lines, 10).box[0].w, 0);
    const int noK[5] = {0, 0, 1, 1, 0};
    // Without activities the staff row moves up to the place where they would have started.
    EXPECT_EQ(RetInfoLayOut("ML", noK, 500).box[2].y, 26);
    EXPECT_EQ(RetInfoPaneWidth(letters, 1000), v + lang + 31);
    // One pixel short of the long form, the pane falls back to the width for short labels instead
    // of using all that is offered. Only when that does not fit either is it cut to the limit.
    EXPECT_EQ(RetInfoPaneWidth(letters, v + lang + 30), v + kort + 31);
    EXPECT_EQ(RetInfoPaneWidth(letters, 40), 40);
}

TEST_F(InfoPanels, BuildPanelSecondRowGivesUpRemarkThenSubjectThenBellSystem)
{
    const BygInfoLayout full = BygInfoLayOut(2000, 'S');
    const int bem = full.box[kByBem].w, fag = full.box[kByFag].w, ring = full.box[kByRing].w;
    EXPECT_EQ(bem, 8 * 54);
    // The width at which the second row just fits; the cases take pixels away from here.
    const int bund = BygInfoBottomWidth(50);
    // The shortage is passed on only when a box is used up. With bem + 10 pixels missing, the
    // remark goes to 0 and the subject gives the last 10; with bem + fag + 10 missing, the bell
    // system gives them.
    struct Case {
        int width;
        int bem, fag, ring;
    } cases[] = {
        {bund, bem, fag, ring},
        {bund - 100, bem - 100, fag, ring},
        {bund - bem - 10, 0, fag - 10, ring},
        {bund - bem - fag - 10, 0, 0, ring - 10},
        {10, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const BygInfoLayout l = BygInfoLayOut(c.width, 'S');
        EXPECT_EQ(l.box[kByBem].w, c.bem) << c.width;
        EXPECT_EQ(l.box[kByFag].w, c.fag) << c.width;
        EXPECT_EQ(l.box[kByRing].w, c.ring) << c.width;
    }
    // The top row: the rooms give up width first, down to their first column.
    const BygInfoLayout smal = BygInfoLayOut(BygInfoTopWidth(50) - 1000, 'S');
    EXPECT_EQ(smal.box[kByLok].w, SwtFieldWidth('L', 50, 0, 0) + 13);
    // The staff box holds on to its first two columns even when 1000 pixels are missing.
    EXPECT_GE(smal.box[kByMed].w, SwtFieldWidth('M', 50, 0, 0) + SwtFieldWidth('M', 50, 1, 0) + 13);
    EXPECT_EQ(full.box[kByAkti].h, 55);
    EXPECT_EQ(full.box[kByFag].y, 78);
    // Kind 'P': no rooms, subject or bell system; the balance stands right of the staff.
    const BygInfoLayout p = BygInfoLayOut(2000, 'P');
    // A box that a kind does not use keeps its place in the table with width 0, so the indexes are
    // the same for both kinds.
    EXPECT_EQ(p.box[kByLok].w, 0);
    EXPECT_EQ(p.box[kByFag].w, 0);
    EXPECT_GT(p.box[kByBem].w, 0);
    EXPECT_GT(p.saldoX, p.box[kByMed].x + p.box[kByMed].w);
    EXPECT_LE(p.box[kByBem].x + p.box[kByBem].w, p.saldoX);
}

TEST_F(InfoPanels, BuildPanelHolidayBalance)
{
    const uint32_t meda = Add("meda", {{"id", 1}, {"Initialer", "AB"}});
    // The balance belongs to the employee, so the event's staff line has to lead on to the meda
    // row.
    const uint32_t anfo = Add("anfo", {{"id", 2}, {"meda_id", meda}});
    const uint32_t ferie = Add("skemarol", {{"id", 3}, {"Rolle", "F"}});
    const uint32_t undv = Add("skemarol", {{"id", 4}, {"Rolle", "U"}});
    const uint32_t dato = 20241104;
    const int aar = TallyFerieAar(dato);
    // The year is used as an index into the balances, so a negative one must end the test here.
    ASSERT_GE(aar, 0);
    // Amounts are thousandths of a day.
    MedTalFerieCelle c{};
    c.FerieOverfoert = 2500;   // 2.5 days: 3
    c.FerieOptjent = 12000;
    c.FeriePlanlagt = 4400;
    c.FerieAfholdt = 1000;
    c.FridageOptjent = 5000;
    c.FridagePlanlagt = 1000;
    c.FridageAfholdt = 2000;
    FerieCelleScope ferieTal(meda, aar, c);

    AVS a;
    a.anfoTab = {anfo};
    a.skemarolTab = {ferie};
    const BygInfoSaldo s = BygInfoSaldoFor(a, dato, 1);
    EXPECT_EQ(s.titel, "Ferie");
    ASSERT_EQ(s.linjer.size(), 6u);
    // The remainder is worked out from the rounded figures, 3 + 12 - 4 - 1 = 10, so the column
    // adds up as shown. From the raw amounts it would be 9.1, shown as 9.
    const std::pair<const char*, int> forventet[] = {{"Overført:", 3}, {"Optjent:", 12}, {"Planlagt:", 4},
                                                     {"Afholdt:", 1},  {"", 0},          {"Rest:", 10}};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(s.linjer[i].label, forventet[i].first);
        EXPECT_EQ(s.linjer[i].vaerdi, forventet[i].second) << i;
    }
    EXPECT_EQ(s.linjer[5].sideVaerdi, 5 - 2 - 1);
    // Only the start is compared, since the period that follows depends on the date.
    EXPECT_EQ(s.sideTitel.rfind("Særlig feriedag.  Periode: ", 0), 0u);

    // Two staff members, or a role without a balance: nothing.
    AVS to = a;
    // Both parallel tables grow together, so that the second staff member is complete and the
    // number of staff alone decides the outcome.
    to.anfoTab.push_back(anfo);
    to.skemarolTab.push_back(ferie);
    EXPECT_EQ(BygInfoSaldoFor(to, dato, 1).titel, "");
    // Back to the event with one staff member, so only the role differs from the one that gave a
    // balance.
    a.skemarolTab = {undv};
    EXPECT_EQ(BygInfoSaldoFor(a, dato, 1).titel, "");
}
