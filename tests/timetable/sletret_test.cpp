// Deleting and editing events from a schedule window without a window: Delete and Ctrl+Delete
// on the event at the cursor, the delete, edit and sickness markings and their criteria
// proposals, the deletion of the marked events, and the events of a cancelled activity; on a
// small school of the rule fixture (the current week is week 40 of 2024).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../support/recorder.h"
#include "../support/taelling.h"
#include "kit/keys.h"
#include "platform/messages.h"
#include "platform/services.h"
#include "shell/settings.h"
#include "store/avs.h"
#include "store/calendar.h"
#include "store/period.h"
#include "store/rolleforslag.h"
#include "store/rules_fixture.h"
#include "store/services_timetable.h"
#include "timetable/begslet.h"
#include "timetable/finddlg.h"
#include "timetable/kriterier.h"
#include "timetable/opmaerk.h"
#include "timetable/skema.h"
#include "timetable/skemaavs.h"
#include "timetable/skemafarve.h"
#include "timetable/skemakeys.h"
#include "timetable/skemalaeg.h"
#include "timetable/skemalister.h"
#include "timetable/skemavindue.h"
#include "timetable/skemavis.h"
#include "timetable/sletret.h"
#include "timetable/tidsmode.h"

namespace {

// An arbitrary non-null value that no window creation returned; the tests need a handle in the
// schedule struct but no real window behind it.
UiWnd const kHwnd = reinterpret_cast<UiWnd>(0x5160);

// Builds a key press the way the handlers read it: a held modifier is -1, a released one 0, and
// the remaining fields stay zero through the braces. Tast('S', false, true) is Ctrl+S.
KeyRec Tast(int vk, bool shift = false, bool ctrl = false)
{
    KeyRec k{};
    k.Shift = shift ? -1 : 0;
    k.Ctrl = ctrl ? -1 : 0;
    k.Key = vk;
    return k;
}
// The Windows virtual key code of the Delete key.
constexpr int kDelete = 0x2E;

// What the criteria dialog was given, and its answer.
struct Dialog {
    // Counts calls, cancelled ones included, so a test can tell "asked and cancelled" from "not
    // asked".
    int antal = 0;
    char handling = 0, fremmed = 0, preview = 0;
    std::string forslag;
    // Starts at 1 so that a 0 found afterwards can only have been read from the window while the
    // dialog ran.
    uint8_t aktivUnder = 1;
    const char* svar = "KS";   // null: Cancel
};
Dialog gDialog;
SkeStruct* gAktueltVindue = nullptr;

// Fixture for these tests. The usual order is Beg for the events, Vindue for the window, Cursor
// for the position, then the key handler; afterwards the rows are read back with EventRow, Alle or
// Levende.
class SletRetTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        // The three event buffers are globals that outlive a single test; emptied here and in
        // TearDown, they keep one test's cut or original event out of the next.
        FreeAVS(&AktuelAVS);
        FreeAVS(&OprindeligAVS);
        FreeAVS(&HuskBrikAVS);
        SetTidsModes({1, 8, 1, 3, 1, 5}, {1, 1, 1, 3, 1, 5}, {1, 288, 97, 3, 1, 5});
        gSuperKarv = 0;
        gSkemaLaast = 0;
        gInsNr = 1;
        // A non-zero proposal in each role slot gets Ctrl+R past its "Roller mangler" refusal; the
        // test of that refusal sets them back to 0.
        std::fill(std::begin(gRolleForslag), std::end(gRolleForslag), 1u);
        kol_ = gAktuelUgeKolonne;
        // The 8 has to agree with the factor 8 in Cursor, which counts eight lesson columns to a
        // day.
        risy_ = Ringesystem(8);
        rolle_ = Role("U");
        gDialog = Dialog{};
    }
    void TearDown() override
    {
        // The lists are released by hand while the struct still exists; s_ itself goes later, with
        // the fixture object. The service scopes are members too, so they are still in place here.
        if (s_) FrigivSkemaLister(s_.get());
        gAktueltVindue = nullptr;
        FreeAVS(&AktuelAVS);
        FreeAVS(&OprindeligAVS);
        FreeAVS(&HuskBrikAVS);
        gSkemaLaast = 0;
        RulesTest::TearDown();
    }

    // Adds a room and returns what Add gives for it. Dates are whole numbers of the form yyyymmdd;
    // a til before the current week makes a room whose period has run out, and a number starting
    // with * makes a placeholder.
    uint32_t Loka(const char* nr = "1", uint32_t til = 20250731)
    {
        return Add("loka", {{"id", ++ids_}, {"Lokalenr", nr}, {"Fradato", 20240801}, {"Tildato", til}});
    }
    // A dot schedule of all objects of a kind in the current week, lesson mode, its visible-event
    // list built; the cursor on the object's row at a weekday and lesson.
    SkeStruct* Vindue(char art, std::vector<uint32_t> objekter)
    {
        // A test may open several windows in turn. The previous window's lists must be released
        // before the assignment below destroys the struct that holds them.
        if (s_) FrigivSkemaLister(s_.get());
        s_ = std::make_unique<SkeStruct>();
        SkeStruct* s = s_.get();
        gAktueltVindue = s;
        // The kind letter picks the table the ids in objekter belong to: K for akti, M for anfo,
        // anything else for loka.
        const char* navn = art == 'K' ? "akti" : art == 'M' ? "anfo" : "loka";
        s->hwnd = kHwnd;
        s->Ens.TabType = art;
        s->Ens.pTabDef = T(navn).def;
        s->Ens.pTabData = T(navn).data;
        s->Ens.Active = 1;
        s->AlleObjekter = 1;
        s->Layout = 'V';
        s->PaneMode = 'N';
        s->TidsMode = 'L';
        s->ModeIndex = 0;
        s->AktuelRingetid = risy_;
        // Objects are counted from 1: slot 0 stays zero from calloc, and the ids are copied in
        // from slot 1. That is why there is one element more than there are objects, and why
        // current = 1 below is the first object.
        s->Ens.ObjTab = static_cast<uint32_t*>(std::calloc(objekter.size() + 1, sizeof(uint32_t)));
        std::copy(objekter.begin(), objekter.end(), s->Ens.ObjTab + 1);
        s->Ens.ObjTabAntal = uint32_t(objekter.size());
        s->ObjektAkse.count = uint32_t(objekter.size());
        s->ObjektAkse.current = 1;
        s->Ens.UgeTab = static_cast<uint32_t*>(std::calloc(size_t(gAntalUger) + 1, sizeof(uint32_t)));
        // Maps each week column to itself, so the week axis can use kol_ directly as its position.
        for (int k = 0; k <= gAntalUger; ++k) s->Ens.UgeTab[k] = uint32_t(k);
        s->UgeAkse.count = uint32_t(gAntalUger);
        s->UgeAkse.current = uint32_t(kol_);
        // Comes after both axes have their count and current. StyrX and StyrY, which Cursor writes
        // through, are not set by hand in this function.
        SaetSkemaAkser(s);
        // The list shows the events that exist at this moment, so a test adds its events before it
        // calls Vindue. The returned pointer is valid until the next call.
        Byg();
        return s;
    }
    // Builds the visible-event list for the current week; kol_ is a column and has to be turned
    // into a week first.
    void Byg() { AllokerUgeVisListe(s_.get(), ColumnToWeek(kol_)); }
    // Puts the cursor on a lesson column and an object row, both counted from 1. Tuesday lesson 3
    // is (2 - 1) * 8 + 3 = column 11, and Wednesday lesson 2 is column 18.
    void Cursor(int dag, int lektion, uint32_t raekke = 1)
    {
        s_->Ens.StyrX->current = uint32_t((dag - 1) * 8 + lektion);
        s_->Ens.StyrY->current = raekke;
    }
    // The date of a weekday in the current week. Dato(7) is its last day, so a lock date set to it
    // covers the whole week.
    uint32_t Dato(int dag) const { return WeekDayToDate(ColumnToWeek(kol_), dag); }

    // A lesson event (bell system, lesson) or a day event at a weekday.
    EventRef Beg(std::vector<Row> rows, int dag, int lektion, uint32_t status = 0x40, uint8_t ejer = 1,
                 bool ringesystem = true)
    {
        EventSpec e;
        e.kol = kol_;
        e.dag = uint8_t(dag);
        e.lektion = uint8_t(lektion);
        // The clock times follow from the lesson: lesson 3 runs from 1000 to 1045, lesson 1 from
        // 800 to 845. Lesson 0 stands for a day event, from 800 to 1500.
        e.start = lektion ? uint32_t(700 + 100 * lektion) : 800;
        e.slut = lektion ? uint32_t(745 + 100 * lektion) : 1500;
        e.std = 1.0f;
        e.status = status;
        e.ejer = ejer;
        // A day event belongs to no bell system and gets 0; callers pass lesson 0 and ringesystem
        // false together.
        e.risy = ringesystem ? risy_ : 0;
        const EventRef r = AddEvent(e, rows);
        // Books the new event in the tallies with +1 once its rows are stored. Deleting takes it
        // out again, so without the booking the later ExpectTaellingStemmer would not have a
        // matching start.
        OpdaterSkemaBegTal(r.aarIndeks, r.uge, r.hoved, 1);
        CountExportChanges();
        return r;
    }
    // Changes the error code and status straight in the stored head row, by reading the whole row,
    // altering two fields and writing it back. This gives a test a state that Beg has no parameter
    // for.
    static void SaetFejl(const EventRef& e, uint8_t fejl, uint32_t status)
    {
        TabData* t = SkemabegUgeTabFor(e.aarIndeks, e.uge);
        SkeRec h;
        LaesSkeRow(t, e.hoved, &h);
        h.Fejl = fejl;
        h.Status = status;
        SkrivSkeRow(t, e.hoved, h);
        CountExportChanges();
    }
    // Every row of the current week table, freed ones included.
    std::vector<SkeRec> Alle() const
    {
        std::vector<SkeRec> ud;
        const TabData* t = SkemabegUgeTabForKolonne(kol_);
        SkeRec r;
        for (uint32_t i = 1; t && LaesSkeRow(t, i, &r); ++i) ud.push_back(r);
        return ud;
    }
    // The live rows (status 0x40 without 0x08).
    std::vector<SkeRec> Levende() const
    {
        // Counts rows, not events: an event with two employments gives two entries.
        std::vector<SkeRec> ud;
        // The mask looks at two bits together. 0x40 and 0x60 both give 0x40 and pass; a server
        // event marked deleted, 0x68, gives 0x48 and a freed row gives 0, so both are left out.
        for (const SkeRec& r : Alle())
            if ((r.Status & 0x48) == 0x40) ud.push_back(r);
        return ud;
    }
    // The texts of the message boxes in the order they were recorded. Comparing with a vector of
    // one text checks in one go that there was exactly one box and what it said.
    static std::vector<std::string> Tekster(const UiRecorder& ui)
    {
        std::vector<std::string> v;
        for (const auto& b : ui.Boxes()) v.push_back(b.text);
        return v;
    }

    // Owns the struct; the lists inside it need FrigivSkemaLister before the struct is replaced or
    // destroyed.
    std::unique_ptr<SkeStruct> s_;
    int kol_ = 0;
    uint32_t risy_ = 0, rolle_ = 0;
    // The window's list builders, its cell lookups and the dialog's stand-in.
    ServiceScope<SkemaServices> vis_{[](SkemaServices& x) {
        SkemaVisServices(x);
        AVSSkemaServices(x);
    }};
    // Replaces the criteria dialog for the fixture's lifetime: it notes what it was given, then
    // answers from gDialog.svar.
    ServiceScope<SletRetServices> dialog_{[](SletRetServices& x) {
        x.KriterieDialog = [](RSDS* r) {
            ++gDialog.antal;
            gDialog.handling = r->handling;
            gDialog.fremmed = r->fremmedDefault;
            gDialog.preview = r->preview;
            // The proposal is noted before the answer is copied into the same record below.
            gDialog.forslag = r->bogstaver;
            // Read from inside the call, since the handler makes the window active again before it
            // returns.
            if (gAktueltVindue) gDialog.aktivUnder = gAktueltVindue->Ens.Active;
            // A null answer is Cancel: the record is left as it was and the caller gets false.
            if (!gDialog.svar) return false;
            FindKopierBogstaver(r, gDialog.svar);
            return true;
        };
    }};
};

// ---- Delete and Ctrl+Delete ---------------------------------------------------------------------

TEST_F(SletRetTest, DeleteRefusesInReadOnlySchedulesAndOnSentEventsInExecuteModeOnly)
{
    // Each case runs the query stage first, which must return 0 without a box, and then the
    // execute stage, which returns 0 again but shows the reason. A box at the query stage would
    // confront the user before the key is carried out.
    const uint32_t akti = Activity();
    struct Case {
        const char* navn;
        uint8_t superKarv, laast;
        uint32_t status;
        const char* tekst;
    };
    const Case cases[] = {
        {"central edition", 1, 0, 0x40, "Der kan ikke slettes skema i et SuperKarvSkema"},
        {"read-only copy", 0, 1, 0x40, "Der kan ikke slettes skema i et låst skema"},
        {"sent event", 0, 0, 0x50, "En brik der er sendt kan ikke slettes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.navn);
        Beg({{akti, 0, 0, -1.0f, 0, 0}}, 2, 3, c.status);
        Vindue('K', {akti});
        Cursor(2, 3);
        // The flags are raised after the event and the window have been built, so they affect only
        // the key handler under test.
        gSuperKarv = c.superKarv;
        gSkemaLaast = c.laast;
        // The snapshot includes freed rows, so a row that was freed or added would show as well as
        // a changed one.
        const auto foer = Alle();
        UiRecorder ui;
        EXPECT_EQ(SletBrik(s_.get(), Tast(kDelete), kSkemaTastSpoerg), 0);
        EXPECT_TRUE(ui.Boxes().empty());
        EXPECT_EQ(SletBrik(s_.get(), Tast(kDelete), kSkemaTastUdfoer), 0);
        EXPECT_EQ(Tekster(ui), std::vector<std::string>{c.tekst});
        const auto efter = Alle();
        ASSERT_EQ(efter.size(), foer.size());
        EXPECT_EQ(std::memcmp(efter.data(), foer.data(), foer.size() * sizeof(SkeRec)), 0) << "nothing deleted";
        gSuperKarv = gSkemaLaast = 0;
        // Dropping the rows and loading again clears this case's event away; otherwise the next
        // case would add a second one on Tuesday lesson 3.
        FreeSkemabeg();
        ASSERT_EQ(LoadSkemabeg(), 0);
    }
}

TEST_F(SletRetTest, DeleteOnAnEmptyCellPassesOnAndDeleteCutsTheEventWithItsId)
{
    const uint32_t akti = Activity();
    const EventRef e = Beg({{akti, 0, 0, -1.0f, 0, 0}}, 2, 3);
    // Noted before the deletion, because the local event's row is freed by it and the id can then
    // be found only in the cut buffer.
    const uint32_t id = EventRow(e, e.hoved).id;
    Vindue('K', {akti});
    UiRecorder ui;
    // Tuesday lesson 5 is empty. The answer is 1 as for a real deletion, so the row count on the
    // next lines is what tells the two apart.
    Cursor(2, 5);
    EXPECT_EQ(SletBrik(s_.get(), Tast(kDelete), kSkemaTastUdfoer), 1) << "the second stage steps on";
    EXPECT_EQ(Levende().size(), 1u);
    Cursor(2, 3);
    EXPECT_EQ(SletBrik(s_.get(), Tast(kDelete), kSkemaTastSpoerg), 1);
    EXPECT_EQ(Levende().size(), 1u) << "a query deletes nothing";
    EXPECT_EQ(SletBrik(s_.get(), Tast(kDelete), kSkemaTastUdfoer), 1);
    EXPECT_TRUE(Levende().empty());
    EXPECT_EQ(HuskBrikAVS.begId, id) << "the cut carries the id to the first paste";
    EXPECT_EQ(HuskBrikAVS.aktiTab, std::vector<uint32_t>{akti});
    EXPECT_TRUE(ui.Boxes().empty());
    ExpectTaellingStemmer();
}

TEST_F(SletRetTest, DeleteInTheLockedPeriodAsksUnlessTheServerAlreadyRefusedTheEvent)
{
    const uint32_t akti = Activity();
    // The lock runs to the last day of the current week, so the event on Tuesday lies inside it.
    gLaasDato = Dato(7);
    struct Case {
        uint8_t fejl;
        uint32_t status;
        bool spurgt;
    };
    // An event without an error code brings the question. The codes < and = on a server event
    // (0x64 contains 0x20) skip it, and the deletion goes straight through.
    const Case cases[] = {{0, 0x40, true}, {'<', 0x64, false}, {'=', 0x64, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.fejl));
        const EventRef e = Beg({{akti, 0, 0, -1.0f, 0, 0}}, 2, 3);
        SaetFejl(e, c.fejl, c.status);
        Vindue('K', {akti});
        Cursor(2, 3);
        UiRecorder ui;
        // Cancel is queued in the cases without a question too. Should the question appear there
        // after all, it would be cancelled and svar would be 0 instead of 1.
        ui.Answer(UiAnswer::Cancel);
        const int svar = SletBrik(s_.get(), Tast(kDelete), kSkemaTastUdfoer);
        if (c.spurgt) {
            ASSERT_EQ(ui.Boxes().size(), 1u);
            EXPECT_EQ(ui.Boxes()[0].text, "Vil du arbejde i LÅST periode?");
            EXPECT_EQ(svar, 0);
            // The unary plus hands the macro a value instead of a reference to the row's field; a
            // byte field is then also printed as a number and not as a character.
            EXPECT_EQ(+EventRow(e, e.hoved).Status, c.status) << "Cancel deletes nothing";
        } else {
            EXPECT_TRUE(ui.Boxes().empty()) << "no question about the locked period";
            EXPECT_EQ(svar, 1);
        }
        FreeSkemabeg();
        ASSERT_EQ(LoadSkemabeg(), 0);
        // The change counts are a global record and would otherwise carry this case's deletion
        // into the next one.
        std::memset(&gAendringTal, 0, sizeof gAendringTal);
    }
}

TEST_F(SletRetTest, CtrlDeleteWritesTheEventAgainWithoutTheWindowsObject)
{
    // The window shows one employment, so Ctrl+Delete takes that employment out of the event. What
    // is left decides the result: with enough real objects the old event is deleted and a shorter
    // one written, otherwise it is only deleted.
    const uint32_t akti = Activity();
    const uint32_t anfo = Employment(), anfo2 = Employment("DEF");
    const uint32_t loka = Loka();
    const uint32_t stjerne = Loka("*X");
    struct Case {
        const char* navn;
        std::vector<Row> rows;
        uint32_t status;
        std::vector<uint32_t> anfoEfter;   // the employments of the written event; empty: none written
        // 0 marks the case where nothing is written again; the checks below branch on it.
        uint32_t lokaEfter;
    };
    // In the last case the employment is the one real object, since the starred room does not
    // count. The case before it has an activity as well, makes two, and is written again.
    const Case cases[] = {
        {"activity, two staff and a room", {{akti, anfo, rolle_, -1.0f, loka, 0}, {0, anfo2, rolle_, -1.0f, 0, 0}},
         0x40, {anfo2}, loka},
        {"a server event", {{akti, anfo, rolle_, -1.0f, loka, 0}}, 0x60, {}, loka},
        // One activity, one employment and a starred room: two real objects, so the event is
        // written again (without the employment).
        {"starred room", {{akti, anfo, rolle_, -1.0f, stjerne, 0}}, 0x40, {}, stjerne},
        {"only the staff member", {{0, anfo, rolle_, -1.0f, stjerne, 0}}, 0x40, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.navn);
        const EventRef e = Beg(c.rows, 3, 2, c.status);
        Vindue('M', {anfo});
        Cursor(3, 2);
        UiRecorder ui;
        EXPECT_EQ(SletBrik(s_.get(), Tast(kDelete, false, true), kSkemaTastUdfoer), 1);
        EXPECT_TRUE(ui.Boxes().empty());
        const auto levende = Levende();
        if (c.lokaEfter == 0) {
            EXPECT_TRUE(levende.empty()) << "one real object: only deleted";
        } else {
            ASSERT_FALSE(levende.empty());
            // The old event is freed or marked deleted by now, so the first live row is the head
            // of the newly written one.
            const SkeRec& h = levende[0];
            EXPECT_EQ(+h.id, 0u) << "written as a new event";
            EXPECT_EQ(+h.Ejer, 1);
            // The bits below 0x20 must be clear, among them 0x10 for sent and 0x08 for deleted;
            // the new event does not take such marks over from the old one.
            EXPECT_EQ(+h.Status & 0x1fu, 0u);
            EXPECT_EQ(+h.Dag, 3);
            EXPECT_EQ(+h.Lektion, 2);
            // A row holds 0 where it has no employment or room, so the ids are gathered across the
            // event's rows. The vector loka hides the room id of the same name from here on.
            std::vector<uint32_t> anfoEfter, loka;
            for (const SkeRec& r : levende) {
                if (r.anfo_id) anfoEfter.push_back(r.anfo_id);
                if (r.loka_id) loka.push_back(r.loka_id);
            }
            EXPECT_EQ(anfoEfter, c.anfoEfter);
            EXPECT_EQ(loka, std::vector<uint32_t>{c.lokaEfter});
            EXPECT_EQ(ui.MessagesOf(UM_DATA_CHANGED).size(), 1u);
        }
        if (c.status & 0x20) {
            // 0x60 with 0x08 added is 0x68. A server event's rows stay in the table with that
            // mark, whereas a local event's rows are freed.
            EXPECT_EQ(+EventRow(e, e.hoved).Status, 0x68u) << "the server's rows marked deleted";
        }
        ExpectTaellingStemmer();
        FreeSkemabeg();
        ASSERT_EQ(LoadSkemabeg(), 0);
        std::memset(&gAendringTal, 0, sizeof gAendringTal);
    }
}

TEST_F(SletRetTest, CtrlDeleteKeepsTheEventExactlyWhenTheShortenedOneWouldFail)
{
    const uint32_t akti = Activity();
    const uint32_t anfo = Employment();
    // The room's period ended before this week: the shortened event fails its period check.
    const uint32_t loka = Loka("1", 20240901);
    // A server event, whose deletion would show as 0x68 in the rows. Since they must come out byte
    // for byte the same, any deletion done on the way has to be undone completely.
    const EventRef e = Beg({{akti, anfo, rolle_, -1.0f, loka, 0}}, 3, 2, 0x60);
    const auto foer = Alle();
    const AendringTalRec talFoer = gAendringTal;
    Vindue('M', {anfo});
    Cursor(3, 2);
    UiRecorder ui;
    // Called directly with the cursor's column and row, because the result wanted here is whether
    // the object was removed, which the key handler's number does not tell.
    EXPECT_FALSE(SletObjektFraBrik(s_.get(), s_->Ens.StyrX->current, s_->Ens.StyrY->current));
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].caption, "Indsættelse");
    EXPECT_EQ(ui.Boxes()[0].text, PeriodeTekst(kPeriodeLoka));
    const auto efter = Alle();
    ASSERT_EQ(efter.size(), foer.size());
    EXPECT_EQ(std::memcmp(efter.data(), foer.data(), foer.size() * sizeof(SkeRec)), 0) << "rows as they were";
    // Neither a deletion nor a new event may remain in the change counts, even though the handler
    // tried to replace one by the other.
    EXPECT_EQ(gAendringTal.SletBeg, talFoer.SletBeg);
    EXPECT_EQ(gAendringTal.NyBeg, talFoer.NyBeg);
    ExpectTaellingStemmer();
    // Booked once again: deleting it now takes it out of the tallies without going below.
    EXPECT_TRUE(SletBegivenhed(e.aarIndeks, e.uge, e.hoved));
}

TEST_F(SletRetTest, RealObjectsLeaveOutStarredPlaceholders)
{
    const uint32_t akti = Activity(), stjerneAkti = Activity("*pl");
    const uint32_t anfo = Employment(), stjerneAnfo = Employment("*NN");
    const uint32_t loka = Loka(), stjerne = Loka("*X");
    AVS avs;
    // Of the five objects, *pl, *NN and *X start with a star and do not count, which leaves 2;
    // adding the ordinary room gives 3.
    avs.aktiTab = {akti, stjerneAkti};
    avs.anfoTab = {anfo, stjerneAnfo};
    avs.lokaTab = {stjerne};
    EXPECT_EQ(AntalEgentligeObjekter(avs), 2);
    avs.lokaTab.push_back(loka);
    EXPECT_EQ(AntalEgentligeObjekter(avs), 3);
}

// ---- Marking for deletion and deleting the marked events ---------------------------------------------

TEST_F(SletRetTest, CtrlSProposesTheCriteriaOfTheCursorsEventAndStartsTheDeleteMarking)
{
    const uint32_t akti = Activity();
    Beg({{akti, 0, 0, -1.0f, 0, 0}}, 2, 3);
    // Owner 2 makes this a foreign event. It lies on Thursday, so the cursor's weekday alone
    // selects which event the proposal is based on.
    Beg({{akti, 0, 0, -1.0f, 0, 0}}, 4, 3, 0x60, 2);
    struct Case {
        const char* navn;
        int dag;
        const char* svar;
        const char* forslag;
        char fremmed, preview, tilstand;
    };
    // An own and a foreign event differ in one letter, E against F, and in the dialog's fremmed
    // value. Without an event the proposal is just E and there is no preview. Cancel must leave
    // the window in state V.
    const Case cases[] = {
        {"own event", 2, "KS", "KSMLREB", 0, 1, 'S'},
        {"foreign event", 4, "F", "KSMLRFB", 1, 1, 'S'},
        {"no event", 5, "E", "E", 0, 0, 'S'},
        {"cancelled", 2, nullptr, "KSMLREB", 0, 1, 'V'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.navn);
        // A fresh window for each case, so that the state, criteria and title set by the previous
        // case are gone.
        Vindue('K', {akti});
        Cursor(c.dag, 3);
        gDialog = Dialog{};
        gDialog.svar = c.svar;
        UiRecorder ui;
        EXPECT_EQ(SletBegivenheder(s_.get(), Tast('S', false, true), kSkemaTastSpoerg), 1);
        EXPECT_EQ(gDialog.antal, 0) << "a query opens nothing";
        EXPECT_EQ(s_->Tilstand, 'V');
        EXPECT_EQ(SletBegivenheder(s_.get(), Tast('S', false, true), kSkemaTastUdfoer), 1);
        EXPECT_EQ(gDialog.antal, 1);
        EXPECT_EQ(gDialog.handling, 'S');
        EXPECT_EQ(gDialog.forslag, c.forslag);
        EXPECT_EQ(gDialog.fremmed, c.fremmed);
        EXPECT_EQ(gDialog.preview, c.preview);
        EXPECT_EQ(gDialog.aktivUnder, 0) << "inactive while the dialog runs";
        EXPECT_EQ(s_->Ens.Active, 1);
        EXPECT_EQ(s_->Tilstand, c.tilstand);
        if (c.svar) {
            EXPECT_STREQ(s_->Kriterier, c.svar);
            EXPECT_STREQ(s_->Ens.Caption, kTitelSletMarkering);
        }
        EXPECT_TRUE(ui.Boxes().empty());
    }
    // Back in view state the window's own title returns.
    gDialog = Dialog{};
    Vindue('K', {akti});
    Cursor(2, 3);
    ASSERT_EQ(SletBegivenheder(s_.get(), Tast('S', false, true), kSkemaTastUdfoer), 1);
    ASSERT_STREQ(s_->Ens.Caption, kTitelSletMarkering);
    // The state is set by hand, and the title does not follow by itself: GenopretSkemaTitel has to
    // be called after the change.
    s_->Tilstand = 'V';
    GenopretSkemaTitel(s_.get());
    EXPECT_STREQ(s_->Ens.Caption, SkemaCaption(s_.get()));
    // Without Ctrl the letter is the second stage's.
    EXPECT_EQ(SletBegivenheder(s_.get(), Tast('S'), kSkemaTastUdfoer), 1);
    EXPECT_EQ(SletBegivenheder(s_.get(), Tast('S'), kSkemaTastSpoerg), 0);
}

TEST_F(SletRetTest, CtrlSRefusals)
{
    const uint32_t akti = Activity(), akti2 = Activity("2b");
    // This event is sent, and the cursor stands on it in the first two cases as well. They still
    // give their own texts, so the checks on the schedule come before the check on the event.
    Beg({{akti, 0, 0, -1.0f, 0, 0}}, 2, 3, 0x50);
    struct Case {
        const char* navn;
        uint8_t superKarv, laast;
        uint32_t objekt;
        const char* tekst;
    };
    const Case cases[] = {
        {"central edition", 1, 0, akti, "Der kan ikke slettes begivenheder i et SuperKarvSkema"},
        {"read-only copy", 0, 1, akti, "Der kan ikke slettes begivenheder i et låst skema"},
        {"no events", 0, 0, akti2, "Der er ingen begivenheder at slette i dette skema"},
        {"sent event", 0, 0, akti, "Man kan ikke slette begivenhedder, der er sendt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.navn);
        Vindue('K', {c.objekt});
        // Takes out whatever entries the builder left, so the window's list is truly empty when
        // the key comes.
        if (c.objekt == akti2) s_->lkSkeVisListe = SkeVisListe{};
        Cursor(2, 3);
        gSuperKarv = c.superKarv;
        gSkemaLaast = c.laast;
        UiRecorder ui;
        EXPECT_EQ(SletBegivenheder(s_.get(), Tast('S', false, true), kSkemaTastUdfoer), 0);
        EXPECT_EQ(Tekster(ui), std::vector<std::string>{c.tekst});
        EXPECT_EQ(gDialog.antal, 0);
        EXPECT_EQ(s_->Tilstand, 'V');
        gSuperKarv = gSkemaLaast = 0;
    }
}

TEST_F(SletRetTest, TheMarkedEventsAreDeletedAndTheCandidatesStay)
{
    const uint32_t akti = Activity();
    const EventRef a = Beg({{akti, 0, 0, -1.0f, 0, 0}}, 1, 1);
    const EventRef b = Beg({{akti, 0, 0, -1.0f, 0, 0}}, 2, 1, 0x60);
    const EventRef c = Beg({{akti, 0, 0, -1.0f, 0, 0}}, 3, 1);
    Vindue('K', {akti});
    // A reference into the window's list, so the marks read after SletMarkerede are the ones it
    // left there.
    auto& poster = s_->lkSkeVisListe.poster;
    // Three events give four entries, because entry 0 is not used for an event; the checks below
    // therefore start at 1.
    ASSERT_EQ(poster.size(), 4u);
    for (auto& p : poster) {
        p.mark = p.forste == c.hoved ? kListeKandidat : kListeMarkeret;
        p.flag = kListeValgt;
    }
    // Two events are marked and one is a candidate, and the count is 1: the marked ones are not
    // included.
    EXPECT_EQ(AntalViste(s_.get()), 1);
    SletMarkerede(s_.get());
    // A deleted event loses both its mark and its selection, while the candidate keeps both and
    // can still be marked afterwards.
    for (size_t i = 1; i < poster.size(); ++i) {
        const bool marked = poster[i].forste != c.hoved;
        EXPECT_EQ(poster[i].mark, marked ? 0 : kListeKandidat);
        EXPECT_EQ(poster[i].flag & kListeValgt, marked ? 0 : kListeValgt);
    }
    EXPECT_EQ(+EventRow(a, a.hoved).Status, 0u) << "a local event is freed";
    EXPECT_EQ(+EventRow(b, b.hoved).Status, 0x68u) << "a server event is marked deleted";
    EXPECT_EQ(+EventRow(c, c.hoved).Status, 0x40u);
    ExpectTaellingStemmer();
}

// ---- Marking for editing and sickness -------------------------------------------------------------

TEST_F(SletRetTest, CtrlRRefusesWithoutAnOwnUnsentEventAtTheCursor)
{
    const uint32_t akti = Activity();
    const uint32_t anfo = Employment();
    Beg({{akti, anfo, rolle_, -1.0f, 0, 0}}, 1, 1, 0x60, 2);          // foreign lesson event
    Beg({{akti, anfo, rolle_, -1.0f, 0, 0}}, 2, 0, 0x60, 2, false);   // foreign day event
    Beg({{akti, anfo, rolle_, -1.0f, 0, 0}}, 3, 1, 0x50);             // sent
    struct Case {
        const char* navn;
        int dag, lektion;
        int tast;
        char art;
        const char* tekst;
    };
    // The day event has no lesson but lasts from 800 to 1500, so the cursor on Tuesday lesson 1
    // finds it. It gets a text of its own, not the one for foreign lesson events.
    const Case cases[] = {
        {"no event", 5, 1, 'R', 'K', "Der kan kun rettes/flyttes med udgangspunkt i en begivenhed"},
        {"foreign lesson event", 1, 1, 'R', 'K', "Kun egne begivenheder kan rettes"},
        {"foreign day event", 2, 1, 'R', 'K', "Man kan ikke rette dagskema"},
        {"sent event", 3, 1, 'R', 'K', "Man kan ikke rette begivenhedder der er sendt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.navn);
        Vindue(c.art, {akti});
        Cursor(c.dag, c.lektion);
        UiRecorder ui;
        // As with Delete, the query stage refuses silently and the execute stage gives the reason;
        // neither may change the state or open the dialog.
        EXPECT_EQ(RetBegivenheder(s_.get(), Tast(c.tast, false, true), kSkemaTastSpoerg), 0);
        EXPECT_TRUE(ui.Boxes().empty());
        EXPECT_EQ(RetBegivenheder(s_.get(), Tast(c.tast, false, true), kSkemaTastUdfoer), 0);
        EXPECT_EQ(Tekster(ui), std::vector<std::string>{c.tekst});
        EXPECT_EQ(s_->Tilstand, 'V');
        EXPECT_EQ(gDialog.antal, 0);
    }
    // Roles missing comes first.
    std::fill(std::begin(gRolleForslag), std::end(gRolleForslag), 0u);
    UiRecorder ui;
    // The window is still the last case's, with the cursor on the sent event. The single box is
    // nevertheless the one about roles, which shows the order of the checks.
    EXPECT_EQ(RetBegivenheder(s_.get(), Tast('R', false, true), kSkemaTastUdfoer), 0);
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].caption, "Roller mangler");
}

TEST_F(SletRetTest, CtrlRProposesByTheEventsLessonAndRole)
{
    const uint32_t akti = Activity();
    const uint32_t anfo = Employment();
    const uint32_t omsorg = Role("O", "O");
    Beg({{akti, anfo, rolle_, -1.0f, 0, 0}}, 1, 2);                // lesson event
    Beg({{akti, anfo, rolle_, -1.0f, 0, 0}}, 2, 0, 0x40, 1, false);   // without lesson
    Beg({{akti, anfo, omsorg, -1.0f, 0, 0}}, 3, 2);                // care role on a lesson
    Beg({{akti, anfo, omsorg, -1.0f, 0, 0}}, 4, 0, 0x40, 1, false);   // care role on a day event
    struct Case {
        const char* navn;
        int dag;
        UiAnswer svar;       // to the wrong-role question
        int dialoger;
        const char* forslag;
        const char* kriterier;
        char tilstand;
    };
    // An event without a lesson adds T to the proposal. A care role on a lesson, once confirmed,
    // drops R and adds O. On a day event the care role opens no dialog, and MEBT is set as the
    // criteria directly.
    const Case cases[] = {
        {"lesson event", 1, UiAnswer::Ok, 1, "KMLRSEB", "KS", 'R'},
        {"without lesson", 2, UiAnswer::Ok, 1, "KMLRSEBT", "KS", 'R'},
        {"wrong role confirmed", 3, UiAnswer::Yes, 1, "KMLSEBO", "KS", 'R'},
        {"wrong role declined", 3, UiAnswer::No, 0, "", "", 'V'},
        {"care role day event", 4, UiAnswer::Ok, 0, "", "MEBT", 'R'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.navn);
        Vindue('K', {akti});
        Cursor(c.dag, 2);
        gDialog = Dialog{};
        UiRecorder ui;
        // Needed only for the cases on Wednesday, where the wrong role is asked about; in the
        // others the queued answer stays unused.
        ui.Answer(c.svar);
        // Declining the question also returns 1: the key counts as handled even though no marking
        // starts.
        EXPECT_EQ(RetBegivenheder(s_.get(), Tast('R', false, true), kSkemaTastUdfoer), 1);
        EXPECT_EQ(gDialog.antal, c.dialoger);
        if (c.dialoger) {
            EXPECT_EQ(gDialog.handling, 'R');
            EXPECT_EQ(gDialog.forslag, c.forslag);
        }
        EXPECT_EQ(s_->Tilstand, c.tilstand);
        EXPECT_STREQ(s_->Kriterier, c.kriterier);
        if (c.tilstand == 'R') {
            EXPECT_STREQ(s_->Ens.Caption, kTitelRetMarkering);
            EXPECT_EQ(s_->Sygdom, 0);
            // The event at the cursor has been taken over as the original one; its weekday shows
            // that it is the right event and not one from an earlier case.
            EXPECT_EQ(OprindeligAVS.Dag, c.dag);
        }
        EXPECT_EQ(ui.Boxes().size(), c.dag == 3 ? 1u : 0u) << "only the wrong role on a lesson asks";
    }
}

TEST_F(SletRetTest, CtrlYMarksForSicknessInAStaffWindowWhenTheAutomaticRegistrationMayBeUsed)
{
    const uint32_t akti = Activity();
    const uint32_t anfo = Employment(), anfo2 = Employment("DEF");
    // Added by hand instead of through Role, to set Check_skemasammenfald to N, which makes the
    // role one that does not occupy.
    const uint32_t ikkeOptager = Add("skemarol", {{"id", ++ids_}, {"Rolle", "N"}, {"Check_skemasammenfald", uint32_t('N')}});
    const uint32_t syg = Role("S", "11sy");
    Beg({{akti, anfo, rolle_, -1.0f, 0, 0}}, 1, 2);
    Beg({{akti, anfo, rolle_, -1.0f, 0, 0}, {0, anfo2, rolle_, -1.0f, 0, 0}}, 2, 2);
    Beg({{akti, anfo, ikkeOptager, -1.0f, 0, 0}}, 3, 2);
    Beg({{akti, anfo, syg, -1.0f, 0, 0}}, 4, 2);
    struct Case {
        const char* navn;
        char art;
        int dag;
        bool shift;
        int svar;
        const char* tekst;
        const char* kriterier;
    };
    // Shift widens the criteria from MRE to MLSRE. The activity window has its cursor on the same
    // event as the two successful cases, so that refusal comes from the kind of window alone.
    const Case cases[] = {
        {"sickness", 'M', 1, false, 1, nullptr, "MRE"},
        {"sickness with Shift", 'M', 1, true, 1, nullptr, "MLSRE"},
        {"activity window", 'K', 1, false, 0, "Der kan kun registreres sygdom i et medarbejderskema", ""},
        {"two staff", 'M', 2, false, 0,
         "Den automatiske sygdomsfunktion kan kun benyttes, når der er tilknyttet netop 1 medarbejder. Benyt derfor "
         "ret funktionen",
         ""},
        {"role that does not occupy", 'M', 3, false, 0,
         "Den automatiske sygdomsfunktion kan kun benyttes, når medarbejderen er tilknyttet med en rolle der optager. "
         "Benyt derfor ret funktionen",
         ""},
        {"already sick", 'M', 4, false, 0,
         "Den automatiske sygdomsfunktion kan ikke benyttes, når medarbejderen allerede er registreret som syg. "
         "Benyt derfor ret funktionen",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.navn);
        Vindue(c.art, {c.art == 'M' ? anfo : akti});
        Cursor(c.dag, 2);
        UiRecorder ui;
        EXPECT_EQ(RetBegivenheder(s_.get(), Tast('Y', c.shift, true), kSkemaTastUdfoer), c.svar);
        EXPECT_EQ(gDialog.antal, 0) << "no criteria dialog";
        if (c.tekst) {
            EXPECT_EQ(Tekster(ui), std::vector<std::string>{c.tekst});
        } else {
            EXPECT_TRUE(ui.Boxes().empty());
        }
        // Sickness uses the same state R as editing; the Sygdom field and the title are what set
        // it apart.
        EXPECT_EQ(s_->Tilstand, c.svar ? 'R' : 'V');
        EXPECT_EQ(s_->Sygdom, c.svar ? 1 : 0);
        EXPECT_STREQ(s_->Kriterier, c.kriterier);
        if (c.svar) {
            EXPECT_STREQ(s_->Ens.Caption, kTitelSygdomMarkering);
        }
    }
}

TEST_F(SletRetTest, TheMarksOfOneListGoToTheSameEventsOfAnother)
{
    const uint32_t akti = Activity();
    const uint32_t anfo = Employment();
    const EventRef a = Beg({{akti, anfo, rolle_, -1.0f, 0, 0}}, 1, 1);
    const EventRef b = Beg({{akti, anfo, rolle_, -1.0f, 0, 0}}, 2, 1);
    Beg({{akti, anfo, rolle_, -1.0f, 0, 0}}, 3, 1);
    SkeStruct kilde;
    kilde.Ens.TabType = 'K';
    // Four entries for three events, with entry 0 left unused as in a list the window builds
    // itself.
    kilde.lkSkeVisListe.poster.resize(4);
    // The third reference names head row 999, which no event here has. The event on Wednesday is
    // in turn missing from the source, so both kinds of mismatch are covered.
    const EventRef refs[3] = {a, b, {a.aarIndeks, a.uge, 999}};
    const uint8_t marks[3] = {kListeMarkeret, kListeKandidat, kListeMarkeret};
    for (int i = 0; i < 3; ++i) {
        SkeVisPost& p = kilde.lkSkeVisListe.poster[size_t(i) + 1];
        p.aarIndeks = uint8_t(refs[i].aarIndeks);
        p.uge = uint8_t(refs[i].uge);
        p.forste = refs[i].hoved;
        p.mark = marks[i];
        // Gives the entries layers 2, 3 and 4, so that the layer shows which source entry a mark
        // came from.
        p.lag = uint8_t(i + 2);
    }
    Vindue('M', {anfo});
    AllokerSkeVisListe(s_.get(), &kilde);
    for (size_t i = 1; i < s_->lkSkeVisListe.poster.size(); ++i) {
        const SkeVisPost& p = s_->lkSkeVisListe.poster[i];
        // Events are matched by their head row: the first gets the mark, the second becomes a
        // candidate, and Wednesday's event ends with 0.
        const int m = p.forste == a.hoved ? kListeMarkeret : p.forste == b.hoved ? kListeKandidat : 0;
        EXPECT_EQ(p.mark, m);
        if (m) {
            EXPECT_EQ(p.lag, p.forste == a.hoved ? 2 : 3);
        }
    }
    EXPECT_EQ(s_->KildeTabType, 'K');
}

TEST_F(SletRetTest, AnEventOnASlotOfATimeColourOtherThan0_3Or27KeepsItsMark)
{
    const uint32_t akti = Activity();
    const uint32_t anfo = Employment();
    const EventRef a = Beg({{akti, anfo, rolle_, -1.0f, 0, 0}}, 1, 2);
    struct Tilfaelde {
        int lektion;
        uint8_t farve;
        bool taget;
    } const tilfaelde[] = {
        {2, 0, true},    {2, 3, true},    {2, 27, true},   {2, kTidAkti, false}, {2, kTidAnfo, false},
        {2, kTidLoka, false}, {2, kTidSpecielSkema, false}, {1, kTidAkti, true}, {3, kTidAnfo, true},
    };
    for (const Tilfaelde& c : tilfaelde) {
        SkeStruct kilde;
        kilde.lkSkeVisListe.poster.resize(2);
        SkeVisPost& k = kilde.lkSkeVisListe.poster[1];
        k.aarIndeks = uint8_t(a.aarIndeks);
        k.uge = uint8_t(a.uge);
        k.forste = a.hoved;
        k.mark = kListeMarkeret;
        k.lag = 2;
        SkeStruct* s = Vindue('M', {anfo});
        s->TidsMode = 'L';
        AllokerSlotTab(&s->FarveTimeTab, gAntalUger, 'L');
        // The cell of the current week, Monday and the case's lesson. The colour is written after
        // the window is built and before the marks are carried over, which is when it has to be in
        // place.
        uint8_t* celle = SlotCelle(s->FarveTimeTab, uint32_t(kol_), 1, c.lektion);
        ASSERT_NE(celle, nullptr);
        *celle = c.farve;
        AllokerSkeVisListe(s, &kilde);
        // Without this count the test would pass even if the event were missing from the list and
        // its mark never compared.
        int fundet = 0;
        for (size_t i = 1; i < s->lkSkeVisListe.poster.size(); ++i) {
            const SkeVisPost& p = s->lkSkeVisListe.poster[i];
            if (p.forste != a.hoved) continue;
            ++fundet;
            EXPECT_EQ(p.mark == kListeMarkeret, c.taget) << "lesson " << c.lektion << " colour " << int(c.farve);
        }
        EXPECT_EQ(fundet, 1);
    }
}

// ---- A cancelled activity ---------------------------------------------------------------------------

TEST_F(SletRetTest, ACancelledActivitysEventsAreDeletedOrWrittenAgainWithoutItOutsideTheLockedWeeks)
{
    const uint32_t akti = Activity(), andet = Activity("2b");
    const uint32_t anfo = Employment();
    // The other activity is already busy on Thursday lesson 1: that event cannot be rewritten.
    Beg({{andet, 0, 0, -1.0f, 0, 0}}, 4, 1);
    const EventRef alene = Beg({{akti, anfo, rolle_, -1.0f, 0, 0}}, 1, 1);
    // A server event with two activities. Taking akti out leaves andet and the employment, so a
    // new event is written and the old one gets 0x68.
    const EventRef delt = Beg({{akti, 0, 0, -1.0f, 0, 0}, {andet, anfo, rolle_, -1.0f, 0, 0}}, 2, 1, 0x60);
    // Without akti only andet would be left, and andet already has the event added first on
    // Thursday lesson 1. The rewrite therefore collides.
    const EventRef optaget = Beg({{akti, 0, 0, -1.0f, 0, 0}, {andet, 0, 0, -1.0f, 0, 0}}, 4, 1);
    const SkeRec optagetFoer = EventRow(optaget, optaget.hoved);
    // A locked week: the week before the current one.
    EventSpec laast;
    // Built with an EventSpec directly because Beg places events in the current week; the booking
    // in the tallies has to be done here as well.
    laast.kol = kol_ - 1;
    laast.dag = 1;
    laast.lektion = 1;
    laast.risy = risy_;
    const EventRef iLaast = AddEvent(laast, {{akti, 0, 0, -1.0f, 0, 0}});
    OpdaterSkemaBegTal(iLaast.aarIndeks, iLaast.uge, iLaast.hoved, 1);
    // The lock ends on the last day of the previous week, so that week is closed and the current
    // one stays open.
    gLaasDato = WeekDayToDate(ColumnToWeek(kol_ - 1), 7);
    gLaasUge = ColumnToWeek(kol_ - 1);
    CountExportChanges();

    // False because one event could not be rewritten; the others are handled all the same, as the
    // checks below show.
    EXPECT_FALSE(SletAktiBegivenheder(akti));
    EXPECT_EQ(+EventRow(alene, alene.hoved).Status, 0u) << "only the cancelled activity: deleted";
    EXPECT_EQ(+EventRow(delt, delt.hoved).Status, 0x68u) << "the server's event marked deleted";
    EXPECT_EQ(+EventRow(iLaast, iLaast.hoved).Status, 0x40u) << "the locked week keeps its event";
    const SkeRec o = EventRow(optaget, optaget.hoved);
    EXPECT_EQ(std::memcmp(&o, &optagetFoer, sizeof o), 0) << "a rewrite that fails keeps the event";
    // The shared event stands again without the activity, as a new own event.
    int nye = 0;
    // Id 0 singles out what was written during the call. One row is expected, with andet and the
    // employment together, on the same day, lesson and start time as the old event.
    for (const SkeRec& r : Levende())
        if (r.id == 0) {
            ++nye;
            EXPECT_EQ(+r.akti_id, andet);
            EXPECT_EQ(+r.anfo_id, anfo);
            EXPECT_EQ(+r.Dag, 2);
            EXPECT_EQ(+r.Lektion, 1);
            EXPECT_EQ(+r.Starttid, 800u);
        }
    EXPECT_EQ(nye, 1);
    ExpectTaellingStemmer();
}

// ---- The keys ------------------------------------------------------------------------------------

TEST_F(SletRetTest, TheStandardKeysReachDeletingAndEditing)
{
    // Connects the standard handlers to the key dispatcher for this test, which goes through
    // SkemaKeyCommand instead of calling the handlers directly.
    ServiceScope<SkemaTastServices> taster(SkemaTastServices::kStandard);
    const uint32_t akti = Activity();
    Beg({{akti, 0, 0, -1.0f, 0, 0}}, 2, 3);
    Vindue('K', {akti});
    Cursor(2, 3);
    EXPECT_EQ(SkemaKeyCommand(kSkemaTastUdfoer, Tast('S', false, true), s_.get()), 1);
    EXPECT_EQ(s_->Tilstand, 'S');
    // The criteria dialog's rebuild built the window's lists again: a fresh window for each key.
    Vindue('K', {akti});
    Cursor(2, 3);
    EXPECT_EQ(SkemaKeyCommand(kSkemaTastUdfoer, Tast('R', false, true), s_.get()), 1);
    EXPECT_EQ(s_->Tilstand, 'R');
    Vindue('K', {akti});
    Cursor(2, 3);
    // Delete comes last because it removes the event that the two markings before it needed at the
    // cursor.
    EXPECT_EQ(SkemaKeyCommand(kSkemaTastUdfoer, Tast(kDelete), s_.get()), 1);
    EXPECT_TRUE(Levende().empty());
}

}  // namespace
