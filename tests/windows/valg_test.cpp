// Selection lists: which objects a month lists, choosing and withdrawing with the messages the
// owner gets, the owner's messages, the sizes, and the students placed on and shared by
// activities.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/switchfield.h"
#include "platform/messages.h"
#include "kit/keys.h"
#include "store/rules_fixture.h"
#include "support/recorder.h"
#include "windows/valg.h"

namespace {

// Checks the selection list's state and rules without a real window: the tests call the list
// functions directly and compare the rows, marks, counts and messages that result. Activities,
// students and placements go into the fixture's tables first, then ValgInit builds the list from
// them into v_. Choosing and closing report to the owner through the UI recorder, and Sent reads
// those reports back. The owner's handle is a made-up number that serves to recognise its
// messages. Tests that open several windows in a loop replace v_ first and clear the recorder
// before the step under test.
UiWnd const kOwner = reinterpret_cast<UiWnd>(0x4711);

class Valg : public RulesTest {
protected:
    // The defaults describe a record the activity list accepts: type OVAK, status 10 and group
    // mask 0x20. A group's mask is 1 shifted by its number, so group 5 is 0x20 and group 3 is
    // 0x08.
    uint32_t Akti(const char* navn, uint32_t fra, uint32_t til, uint32_t gruppe = 0x20, const char* type = "OVAK",
                  uint8_t status = 10)
    {
        return Add("akti", {{"id", ++ids_}, {"Aktivitet", navn}, {"Type", type}, {"Fradato", fra}, {"Tildato", til},
                            {"Gruppe", gruppe}},
                   status);
    }
    uint32_t Pers(const char* navn) { return Add("pers", {{"id", ++ids_}, {"Efternavn", navn}}, 30); }
    // Status 30 is the default because the shared-students walk passes over a placement with
    // status 10.
    void Placer(uint32_t pers, uint32_t akti, uint32_t fra, uint32_t til, uint8_t status = 30)
    {
        Add("akpl", {{"pers_id", pers}, {"akti_id", akti}, {"Startdato", fra}, {"Slutdato", til}}, status);
    }
    // A window of n chosable activity records with the given maximum (object mode, any month).
    void Window(int maxValg)
    {
        // The number of records is fixed at four whatever the maximum, so a maximum of 3 leaves a
        // fourth to refuse. They are appended to recs_, so a test that opens several windows and
        // wants the newest records at index 0 must clear recs_ first.
        for (int i = 0; i < 4; ++i) recs_.push_back(Akti("A", 20240801, 20250731));
        ASSERT_TRUE(ValgInit(&v_, 'K', false, maxValg, nullptr, 202409, 0));
        // Sent keeps what went to kOwner, so without this line the message checks would compare
        // against an empty list.
        v_.owner = kOwner;
    }
    // The messages the owner got: "number:lparam".
    std::vector<std::string> Sent() const
    {
        // wparam is left out of the text, so these tests say nothing about it; they compare
        // message number, lparam and order.
        std::vector<std::string> out;
        for (const RecordedMsg& m : ui_.Messages())
            if (m.wnd == kOwner) out.push_back(std::to_string(m.msg) + ":" + std::to_string(m.lparam));
        return out;
    }
    static std::string M(unsigned msg, long lp) { return std::to_string(msg) + ":" + std::to_string(lp); }

    UiRecorder ui_;
    ValgState v_;
    // Record numbers as Add returned them, not the "id" field values. Marks and message lparams
    // use the same numbers.
    std::vector<uint32_t> recs_;
    // Counted up before use and shared by the tables, so the first id is 101 and no two records
    // made by the helpers share one.
    uint32_t ids_ = 100;
};

TEST_F(Valg, ObjectListTakesLiveOvakActivitiesOfTheMonthAndGroup)
{
    const uint32_t inMonth = Akti("Dansk", 20240801, 20250731);
    const uint32_t endsInMonth = Akti("Engelsk", 20240101, 20240930);
    Akti("Sluttet", 20240101, 20240831);               // ended the month before
    Akti("*Stjerne", 20240801, 20250731);              // '*' activity
    Akti("Hold", 20240801, 20250731, 0x20, "HOLD");    // no OVAK
    Akti("Gruppe 3", 20240801, 20250731, 0x08);        // another group
    Akti("Slettet", 20240801, 20250731, 0x20, "OVAK", 100);
    const uint32_t begins = Akti("Oktober", 20241001, 20250731);
    ASSERT_TRUE(ValgInit(&v_, 'K', false, 1, nullptr, 202409, 0));
    // Row 0 of objTab holds no object, so the comparison starts at the second element and the
    // first row is number 1. An activity belongs to the month if its period touches it: one ending
    // 30 September is in, one ending 31 August is out.
    EXPECT_EQ(std::vector<uint32_t>(v_.objTab.begin() + 1, v_.objTab.end()), (std::vector<uint32_t>{inMonth, endsInMonth}));
    EXPECT_EQ(v_.current, 1u);
    // The owner's month and the group message rebuild the list.
    bool handled = false;
    // October drops the activity that ended 30 September and takes in the one beginning 1 October.
    ValgOwnerMessage(&v_, UM_VALG_MONTH, 0, 202410, &handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(std::vector<uint32_t>(v_.objTab.begin() + 1, v_.objTab.end()), (std::vector<uint32_t>{inMonth, begins}));
    // The message carries a group number, which becomes a mask: 3 gives 1 << 3 = 0x08.
    ValgOwnerMessage(&v_, UM_GROUP_SELECT, 3, 0, &handled);
    EXPECT_EQ(v_.gruppeMaske, 0x08u);
    // The table's current object is the current row.
    T("akti").data->AktuelRec = begins;
    // Group 3 is still selected here, so this call shows two effects at once: the mask goes back
    // to 0x20, and the rebuilt list places itself on the table's current record instead of row 1.
    ValgOwnerMessage(&v_, UM_VALG_MONTH, 0, 202410, &handled);
    EXPECT_EQ(v_.gruppeMaske, 0x20u) << "the month message selects group 5 for activities";
    EXPECT_EQ(v_.CurrentRec(), begins);
    EXPECT_EQ(ValgOwnerMessage(&v_, UM_VALG_GET_CURRENT, 0, 0, &handled), intptr_t(begins));
}

TEST_F(Valg, RoomsStaffSubjectsAndBellSystems)
{
    const uint32_t sal = Add("loka", {{"id", ++ids_}, {"Lokalenr", "A1"}, {"Fradato", 20240801u}, {"Tildato", 20250731u},
                                      {"Gruppe", 0x04u}});
    // Its group matches, so the period that ended in 2023 is what keeps it out of the list for
    // October 2024.
    Add("loka", {{"id", ++ids_}, {"Lokalenr", "Gammel"}, {"Fradato", 20200101u}, {"Tildato", 20231231u}, {"Gruppe", 0x04u}});
    const uint32_t fag = Add("skfa", {{"id", ++ids_}});
    Add("skfa", {{"id", ++ids_}}, 100);
    const uint32_t ring = Add("risy", {{"id", ++ids_}}, 29);
    const struct {
        char kind;
        uint32_t remembered;  // the table's remembered selection (0: none)
        std::vector<uint32_t> want;
    } cases[] = {
        {'L', 0, {sal}},     // no remembered selection: every group
        {'L', 0x08, {}},     // another group remembered
        {'L', 0x04, {sal}},
        {'U', 0, {fag}},     // subjects and bell systems: every live record
        {'R', 0, {ring}},
    };
    for (const auto& c : cases) {
        // The remembered selection is a mask compared with the room's Gruppe: 0x08 misses the
        // room's 0x04, and 0 lets it through.
        if (c.kind == 'L') T("loka").data->GruppeValg = c.remembered;
        v_ = ValgState{};
        ASSERT_TRUE(ValgInit(&v_, c.kind, false, 1, nullptr, 202410, 0));
        EXPECT_EQ(std::vector<uint32_t>(v_.objTab.begin() + 1, v_.objTab.end()), c.want) << c.kind << c.remembered;
        EXPECT_STRNE(ValgCaption(c.kind), " ");
    }
    T("loka").data->GruppeValg = 0;
}

TEST_F(Valg, ChoosingSendsTheOwnerItsMessages)
{
    struct Step {
        char key;  // S space, I insert, D delete
        int rec;   // index into the records (-1: record 0)
    };
    struct Msg {
        unsigned msg;
        int rec;  // index into the records (-1: lparam 0)
    };
    // With a maximum of 1, a choice sends CLEAR with lparam 0 before ADD, even when nothing was
    // chosen yet. A refused step, such as a fourth choice of three or Insert on a chosen record,
    // sends nothing and leaves the count alone.
    const struct {
        const char* name;
        int maxValg;
        uint8_t blockFirst;
        std::vector<Step> steps;
        std::vector<Msg> sent;
        int count;
    } cases[] = {
        {"max 1 replaces", 1, 0, {{'S', 0}, {'S', 1}},
         {{UM_VALG_CLEAR, -1}, {UM_VALG_ADD, 0}, {UM_VALG_CLEAR, -1}, {UM_VALG_ADD, 1}}, 1},
        {"max 3 refuses a fourth", 3, 0, {{'S', 0}, {'S', 1}, {'S', 2}, {'S', 3}},
         {{UM_VALG_ADD, 0}, {UM_VALG_ADD, 1}, {UM_VALG_ADD, 2}}, 3},
        {"space withdraws", 3, 0, {{'S', 0}, {'S', 0}}, {{UM_VALG_ADD, 0}, {UM_VALG_REMOVE, 0}}, 0},
        {"blocked and record 0", 3, 0x04, {{'S', 0}, {'I', 0}, {'S', -1}, {'I', -1}}, {}, 0},
        {"insert twice, delete twice", 2, 0, {{'I', 1}, {'I', 1}, {'D', 1}, {'D', 1}},
         {{UM_VALG_ADD, 1}, {UM_VALG_REMOVE, 1}}, 0},
        {"look only", 0, 0, {{'S', 0}, {'I', 1}, {'D', 0}}, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        recs_.clear();
        v_ = ValgState{};
        Window(c.maxValg);
        ui_.Clear();
        // The mark array is indexed by record number, not by row. The bit must be set after
        // Window, since the record does not exist before.
        if (c.blockFirst) ValgMarks(&v_)[recs_[0]] |= c.blockFirst;
        const auto rec = [&](int i) { return i < 0 ? 0u : recs_[size_t(i)]; };
        for (const Step& s : c.steps) {
            if (s.key == 'S') ValgToggle(&v_, rec(s.rec));
            if (s.key == 'I') ValgChoose(&v_, rec(s.rec));
            if (s.key == 'D') ValgUnchoose(&v_, rec(s.rec));
        }
        EXPECT_EQ(v_.antalValgt, c.count);
        std::vector<std::string> want;
        // The expected messages are put together here because the record numbers are not known
        // until Window has added the records.
        for (const Msg& m : c.sent) want.push_back(M(m.msg, long(rec(m.rec))));
        EXPECT_EQ(Sent(), want);
    }
    // Maximum 3 with 3 chosen: Space on a chosen one still withdraws it.
    recs_.clear();
    v_ = ValgState{};
    Window(3);
    // This fills the list to its maximum. The limit must stop new choices without stopping a
    // withdrawal, or a full list could not be changed: the count goes from 3 to 2.
    for (int i = 0; i < 3; ++i) ValgToggle(&v_, recs_[size_t(i)]);
    ValgToggle(&v_, recs_[1]);
    EXPECT_EQ(v_.antalValgt, 2);
    EXPECT_EQ(ValgMark(v_, recs_[1]), 0);
}

TEST_F(Valg, ClosingKeys)
{
    const struct {
        const char* name;
        int maxValg;
        bool listMode;
        bool choose;
        unsigned vk;
        bool ctrl;
        std::vector<std::string> sent;
    } cases[] = {
        {"escape, nothing chosen", 3, false, false, 27, false, {M(UM_VALG_CLOSING, 77)}},
        {"escape, look only", 0, false, false, 27, false, {}},
        {"ctrl+F4 as escape", 3, false, false, 0x73, true, {M(UM_VALG_CLOSING, 77)}},
        {"enter in object mode", 3, false, false, 13, false, {M(UM_VALG_CLOSING, 77)}},
        {"enter in a student list", 0, true, false, 13, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        v_ = ValgState{};
        if (c.listMode) {
            ASSERT_TRUE(ValgInit(&v_, '!', true, c.maxValg, std::make_unique<ValgListe>(), 0, 0));
            // The owner is set here too, so that an empty result for the student list means
            // silence and not a missing receiver.
            v_.owner = kOwner;
        } else {
            Window(c.maxValg);
        }
        ui_.Clear();
        // The last argument comes back as the lparam of the closing message. The result is true
        // even where nothing is sent, as with a maximum of 0.
        EXPECT_TRUE(ValgKeyCommand(&v_, c.vk, c.ctrl, 77));
        EXPECT_EQ(Sent(), c.sent);
    }
    // Escape with choices withdraws them and names the current record.
    v_ = ValgState{};
    Window(3);
    // recs_ was not cleared, so these are records from the first window above. They can still be
    // chosen because they remain in the table.
    ValgChoose(&v_, recs_[1]);
    ValgChoose(&v_, recs_[2]);
    ui_.Clear();
    EXPECT_TRUE(ValgKeyCommand(&v_, 27, false, 5));
    // Two choices are withdrawn with one CLEAR, not two REMOVE messages, and it comes before
    // CLOSING. Unlike the CLEAR of a replacement, it names the current record.
    EXPECT_EQ(Sent(), (std::vector<std::string>{M(UM_VALG_CLEAR, long(v_.CurrentRec())), M(UM_VALG_CLOSING, 5)}));
    EXPECT_EQ(v_.antalValgt, 0);
    EXPECT_FALSE(ValgKeyCommand(&v_, 'X', false, 0));
}

TEST_F(Valg, OwnerMessagesAndTheMarkArrayFollowTheTable)
{
    Window(2);
    bool handled = false;
    // The result is the address of the mark bytes themselves, so the owner writes into the list's
    // own array.
    uint8_t* marks = reinterpret_cast<uint8_t*>(ValgOwnerMessage(&v_, UM_VALG_MARKS, 0, 0, &handled));
    ASSERT_TRUE(handled);
    marks[recs_[0]] = kValgChosen;
    // Writing a mark does not change the count, so the owner sends it separately. It is taken as
    // given: 2 here, although one mark is set. The withdrawal below then brings it to 1, which
    // makes room for the new record.
    ValgOwnerMessage(&v_, UM_VALG_SET_COUNT, 2, 0, &handled);
    EXPECT_FALSE(ValgCanChoose(&v_, recs_[1])) << "two already chosen";
    ValgToggle(&v_, recs_[0]);
    EXPECT_EQ(v_.antalValgt, 1);
    // A record added after the window opened has a mark byte of its own.
    const uint32_t ny = Akti("Ny", 20240801, 20250731);
    EXPECT_TRUE(ValgCanChoose(&v_, ny));
    ValgChoose(&v_, ny);
    EXPECT_EQ(ValgMark(v_, ny), kValgChosen);
    EXPECT_FALSE(ValgCanChoose(&v_, ny + 1000)) << "past the table";
    // handled is still true from the calls above, so this shows that an unknown message sets it to
    // false.
    ValgOwnerMessage(&v_, 9999, 0, 0, &handled);
    EXPECT_FALSE(handled);
}

TEST_F(Valg, ShortcutListOffersWhatTheKeysWouldDo)
{
    // kFull fills the list with records other than the current one, so that Space on the current
    // record would have to be a new choice.
    enum Setup { kNone, kCurrentChosen, kCurrentBlocked, kFull };
    const struct {
        const char* name;
        int maxValg;
        bool listMode;
        Setup setup;
        int key, ctrl;
        bool applies;
    } cases[] = {
        {"space chooses", 3, false, kNone, kVkSpace, 0, true},
        {"space withdraws", 3, false, kCurrentChosen, kVkSpace, 0, true},
        {"space on a blocked record", 3, false, kCurrentBlocked, kVkSpace, 0, false},
        {"space when full", 2, false, kFull, kVkSpace, 0, false},
        {"space with maximum 1 replaces", 1, false, kFull, kVkSpace, 0, true},
        {"space, look only", 0, false, kNone, kVkSpace, 0, false},
        {"insert chooses", 3, false, kNone, kVkInsert, 0, true},
        {"insert on a chosen record", 3, false, kCurrentChosen, kVkInsert, 0, false},
        {"delete withdraws", 3, false, kCurrentChosen, 0x2E, 0, true},
        {"delete, nothing chosen", 3, false, kNone, 0x2E, 0, false},
        {"all groups in object mode", 1, false, kNone, 'A', 0, true},
        {"all groups in a list", 0, true, kNone, 'A', 0, false},
        {"enter in a list", 0, true, kNone, kVkReturn, 0, true},
        {"escape", 0, true, kNone, kVkEscape, 0, true},
        {"ctrl+F4", 0, true, kNone, kVkF4, -1, true},
        {"ctrl+A", 1, false, kNone, 'A', -1, false},
        {"another key", 1, false, kNone, 'Q', 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        recs_.clear();
        v_ = ValgState{};
        if (c.listMode) {
            auto list = std::make_unique<ValgListe>();
            // The list needs one student, because an empty one would have no current record to
            // probe.
            list->recs.push_back(Pers("P"));
            ASSERT_TRUE(ValgInit(&v_, '!', true, c.maxValg, std::move(list), 0, 0));
        } else {
            Window(c.maxValg);
        }
        ASSERT_NE(v_.CurrentRec(), 0u);
        // Records from earlier cases are still in the table, so the current record is asked for
        // and not assumed to be in recs_.
        const uint32_t cur = v_.CurrentRec();
        if (c.setup == kCurrentChosen) ValgChoose(&v_, cur);
        if (c.setup == kCurrentBlocked) ValgMarks(&v_)[cur] |= 0x08;
        // Choices beyond the maximum are refused, so a maximum of 2 ends with two chosen. With a
        // maximum of 1 each choice replaces the one before.
        if (c.setup == kFull)
            for (uint32_t r : recs_)
                if (r != cur) ValgChoose(&v_, r);
        ui_.Clear();
        // Ctrl held is given as -1 and not held as 0; the cases for F4 and A depend on the
        // difference.
        const KeyRec k{0, c.ctrl, 0, int(kWmKeyDown), c.key, 0, nullptr, ""};
        EXPECT_EQ(ValgShortcutApplies(&v_, k), c.applies);
        EXPECT_TRUE(ui_.Messages().empty()) << "the probe sends nothing";
    }
    // Activities have their own list; the others share the general one. Every entry's key is
    // one the probe knows.
    EXPECT_NE(ValgGenveje('K'), ValgGenveje('M'));
    EXPECT_EQ(ValgGenveje('L'), ValgGenveje('M'));
    for (const char kind : {'K', 'M'}) {
        const ShortCutTab* tab = ValgGenveje(kind);
        ASSERT_EQ(ShortCutCount(tab), 7);
        v_ = ValgState{};
        recs_.clear();
        // Window opens an activity list for 'M' as well, so both shortcut tables are probed
        // against the same state. Nothing is chosen in it, which leaves Delete as the one of seven
        // entries that does not apply.
        Window(3);
        int offered = 0;
        for (int i = 0; i < ShortCutCount(tab); ++i) offered += ValgShortcutApplies(&v_, tab->Tast[i]) ? 1 : 0;
        EXPECT_EQ(offered, 6) << kind << ": all but Delete";
    }
}

TEST_F(Valg, MarkColumnFromItsLayout)
{
    // Layouts are shared between tests, so they are emptied first; one left behind would hide the
    // fallback width.
    SwtFreeAll();
    Window(0);
    EXPECT_EQ(ValgMarkWidth(v_), 0);
    EXPECT_FALSE(ValgMarkLayout(v_));
    // A look-only list has no mark column. Raising the maximum is enough to give it one, as the
    // width is worked out anew from the state at each call.
    v_.maxValg = 1;
    EXPECT_EQ(ValgMarkWidth(v_), kValgMarkFallbackWidth);
    EXPECT_FALSE(ValgMarkLayout(v_));
    SwtAddField(0, kValgMarkSlot, 'K', SwtField{0, 2, 250, 0, 0, 2, 2, 0, 0, 0, nullptr});
    EXPECT_TRUE(ValgMarkLayout(v_));
    EXPECT_EQ(ValgMarkWidth(v_), SwtTotalWidth('K', kValgMarkSlot, 0));
    EXPECT_NE(ValgMarkWidth(v_), kValgMarkFallbackWidth);
    v_.kind = 'M';   // another kind's layout is not this one's
    EXPECT_FALSE(ValgMarkLayout(v_));
    SwtFreeAll();
}

TEST_F(Valg, CountsAndSizes)
{
    EXPECT_EQ(CountActiveRecs(T("risy").data, T("risy").def), 0u) << "record 0 only";
    Add("risy", {{"id", 1u}}, 10);
    Add("risy", {{"id", 2u}}, 30);
    Add("risy", {{"id", 3u}}, 29);
    // Three records were added besides record 0, but a record's status decides whether it counts.
    EXPECT_EQ(CountActiveRecs(T("risy").data, T("risy").def), 2u);
    GridMetrics x{}, y{};
    InitValgLayout(&x, &y);
    EXPECT_EQ(x.CellSize + x.Lead + x.Trail + x.GroupGap, 1u);
    EXPECT_EQ(y.CellSize + y.GroupGap, 12u);
    // The expected widths fit mark + row + scroll bar + 3 + twice the frame: 20 + 200 + 16 + 3 =
    // 239, and 200 + 16 + 3 + 6 = 225. The result is at least 150 and is cut to the available
    // width, as in the third case.
    const struct {
        int avail, mark, row, vs, frame, want;
    } widths[] = {{1000, 20, 200, 16, 0, 239}, {1000, 0, 50, 16, 0, 150}, {200, 20, 400, 16, 3, 200}, {1000, 0, 200, 16, 3, 225}};
    for (const auto& w : widths) EXPECT_EQ(ValgWndWidth(w.avail, w.mark, w.row, w.vs, w.frame), w.want) << w.row;
    // At 12 pixels a row, twenty rows give 240 + 16 + 43 = 299; a caption of 20 and a frame of 3
    // on both sides make it 325. Two rows would give 83 but get 119, the height of five rows. The
    // available height is the upper limit.
    const struct {
        int avail;
        uint32_t rows;
        int hs, cap, frame, want;
    } heights[] = {{1000, 2, 16, 0, 0, 119}, {1000, 20, 16, 0, 0, 299}, {1000, 20, 16, 20, 3, 325}, {250, 20, 16, 0, 0, 250}};
    for (const auto& h : heights) EXPECT_EQ(ValgWndHeight(h.avail, h.rows, h.hs, h.cap, h.frame), h.want) << h.rows;
}

TEST_F(Valg, StudentsOnAnActivityUnmarkedWhenPlacedAtTheDate)
{
    const uint32_t akti = Akti("Hold", 20240801, 20250731);
    const uint32_t anden = Akti("Andet", 20240801, 20250731);
    const uint32_t nu = Pers("Nu"), foer = Pers("Foer"), begge = Pers("Begge"), ikke = Pers("Ikke");
    Placer(nu, akti, 20240801, 20241231);
    Placer(foer, akti, 20240801, 20240901);
    Placer(begge, akti, 20240801, 20240901);
    // The first placement ended 1 September, but this one covers 15 October. One placement
    // covering the date is enough to leave the student unmarked, and two placements still make one
    // row.
    Placer(begge, akti, 20241001, 20241231);
    Placer(ikke, anden, 20240801, 20241231);
    const auto l = ElevPaaHoldListe(akti, 20241015);
    ASSERT_EQ(l->recs.size(), 3u);
    EXPECT_EQ(l->marks[nu], 0);
    EXPECT_EQ(l->marks[begge], 0);
    EXPECT_EQ(l->marks[foer], 1);
    EXPECT_EQ(l->recs.back(), foer) << "unmarked first";
    EXPECT_EQ(l->caption, " Elever på hold");
    EXPECT_EQ(l->headerSlot, kElevHeaderSlot);
}

TEST_F(Valg, SharedStudentsWalkBothActivities)
{
    const uint32_t a = Akti("A", 20240801, 20250731), b = Akti("B", 20240801, 20250731);
    const uint32_t c = Akti("C", 20240801, 20250731);
    const uint32_t delt = Pers("Delt"), kunA = Pers("KunA"), adskilt = Pers("Adskilt"), andet = Pers("Andet");
    // Delt: A January-March and September-December, B October-November.
    Placer(delt, a, 20250101, 20250331);
    // The first period on A misses B's, so the overlap is found only if the walk goes on to this
    // one.
    Placer(delt, a, 20250901, 20251231);
    Placer(delt, b, 20251001, 20251130);
    Placer(kunA, a, 20250101, 20251231);
    Placer(adskilt, a, 20250101, 20250331);
    // Begins the day after the period on A ends, so the student was on both activities but never
    // at the same time.
    Placer(adskilt, b, 20250401, 20250630);
    Placer(andet, b, 20250101, 20251231);
    Placer(andet, c, 20250101, 20251231);
    Placer(andet, a, 20250101, 20251231, 10);  // not status 30
    // Date 0 asks for an overlap at any time. Another date must lie in both periods at once: 15
    // October is within September-December on A and October-November on B, while 15 December comes
    // after B has ended.
    const struct {
        uint32_t date;
        std::vector<uint32_t> want;
    } cases[] = {
        {0, {delt}},
        {20251015, {delt}},  // inside both periods
        {20250915, {}},      // inside A's second period only
        {20250215, {}},      // inside A's first period only
        {20251215, {}},
    };
    for (const auto& k : cases) {
        ValgListe l;
        BuildElevSammenfald(&l, a, b, k.date);
        EXPECT_EQ(l.recs, k.want) << k.date;
        // Each row carries the second activity passed in, here b, beside its student.
        EXPECT_EQ(l.rowAkti, std::vector<uint32_t>(k.want.size(), b)) << k.date;
    }
    // The arguments go in as b, a and are stored the other way round: the second becomes akti, the
    // first akti2.
    const auto l = ElevSammenfaldValgListe(b, a);
    EXPECT_EQ(l->recs, std::vector<uint32_t>{delt});
    EXPECT_EQ(l->akti, a);
    EXPECT_EQ(l->akti2, b);
    EXPECT_EQ(l->headerSlot, kElevSammenfaldHeaderSlot);
}

}  // namespace
