// The event window's steps, keys, titles, Enter order and the editor's time, without a window:
// the children are fake handles whose messages the recorder keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "kit/services.h"
#include "kit/switchfield.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/statescope.h"
#include "shell/settings.h"
#include "store/avs.h"
#include "store/calcfields.h"
#include "store/calendar.h"
#include "store/events.h"
#include "store/fieldtext.h"
#include "store/period.h"
#include "store/predicates.h"
#include "store/recfields.h"
#include "store/rules_fixture.h"
#include "store/services_exchange.h"
#include "timetable/brikind.h"
#include "timetable/brikredig.h"
#include "timetable/brikvalg.h"
#include "timetable/difvalg.h"
#include "timetable/listevalg.h"
#include "timetable/markgrid.h"
#include "timetable/skema.h"

namespace {

// Windows virtual-key codes. Some tests below write further codes directly: 0x28 is Down, 0x26 is
// Up and 0x20 is Space.
constexpr int kEnter = 0x0D, kTab = 0x09, kF4 = 0x73;

// The flags are -1 when a key is held and 0 when it is not, so code that reads them has to test
// for non-zero and not for 1. The arguments run Ctrl, Shift, Alt although the record starts with
// Shift: Tast('A', true, true) is Ctrl+Shift+A. Alt also changes the message to kWmSysKeyDown, as
// Windows sends it for Alt combinations.
KeyRec Tast(int key, bool ctrl = false, bool shift = false, bool alt = false)
{
    return KeyRec{shift ? -1 : 0, ctrl ? -1 : 0, alt ? -1 : 0, alt ? int(kWmSysKeyDown) : int(kWmKeyDown), key, 0,
                  nullptr, nullptr};
}

// Handles passed to the fake DestroyWnd, in call order. It stands at namespace scope because the
// service lambda captures nothing. No window is really destroyed, so a test can go on using its
// BrikIndStruct after a close and count several closes in a row.
std::vector<UiWnd> gLukket;

// How the editor opens: time mode, registration kind, edit kind, criteria and table letters.
struct Aabning {
    // 'L' marks lessons, 'D' days and 'T' times. The tests fill this struct by position, as in
    // {'D', 'P'} for mode and registration kind, so a new or moved field silently shifts the
    // meaning of those lists.
    char mode = 'L';
    // 'S' is the ordinary event. The tables below also use 'O' for a care day, 'F' for a holiday
    // and 'P' for a special schedule.
    char regArt = 'S';
    // 'B' opens a new event and 'R' a correction of an existing one. The titles, the steps that
    // can be entered and what Esc brings back depend on it.
    char retArt = 'B';
    // In a correction the letters limit the steps: "KSML" leaves activity, subject, staff and room
    // enabled, while "M" leaves staff alone. The marking step of the event's own mode stays
    // enabled in both cases.
    const char* kriterier = "";
    // Selects the ending of a correction's title in the marking steps: K for the activity, M for
    // the staff member, L for the room.
    char tabel = 'K';
};

// The window code works on the globals AktuelAVS and OprindeligAVS besides its own struct, so the
// fixture has to look after both. The usual order in a test is to add records, put earlier choices
// into AktuelAVS, call Aabn, and then drive the window through Key, Vaelg, Marker or the BrikInd
// functions. Aabn does not empty AktuelAVS: a test that opens a second time and wants a fresh
// event calls FreeAVS first.
class BrikIndTest : public RulesTest {
protected:
    // Both events are freed before each test as well as after it, so that choices held in the
    // globals cannot reach the next test. The list of closed handles is global too and is emptied
    // here.
    void SetUp() override
    {
        RulesTest::SetUp();
        gLukket.clear();
        FreeAVS(&AktuelAVS);
        FreeAVS(&OprindeligAVS);
    }
    void TearDown() override
    {
        FreeAVS(&AktuelAVS);
        FreeAVS(&OprindeligAVS);
        RulesTest::TearDown();
    }

    // Opens the editor's state as the window does: a grid of the period's weeks and fake
    // handles for the window and its children.
    void Aabn(const Aabning& a = Aabning())
    {
        // Runs first so that the records have weeks and groups before the start calls further down
        // read them. A record added after Aabn lacks these values until Aabn runs again.
        ListeKlar();
        AktuelAVS.retArt = a.retArt;
        AktuelAVS.regArt = a.regArt;
        AktuelAVS.tidsMode = a.mode;
        // Taken after the kinds and the mode are set, so both events start out equal. Whatever a
        // test put into AktuelAVS beforehand becomes part of the original, which is what Esc and
        // "An&vend" in a correction go back to.
        CopyAVS(&OprindeligAVS, &AktuelAVS);
        // A new struct for each opening. Changes a test makes to b, such as a fake ui table or a
        // hand-set flag, are lost here and have to be made after Aabn.
        b = std::make_unique<BrikIndStruct>();
        b->hwnd = reinterpret_cast<UiWnd>(0x4000);
        // The handles are plain numbers that are compared and never followed. Each child gets its
        // own value, so a recorded message can be traced to the control it was sent to.
        for (int i = 0; i < kAntalKontroller; ++i) b->kontrol[i] = reinterpret_cast<UiWnd>(0x5000 + i);
        // All zero means that no slot is marked. The struct keeps a bare pointer into this vector,
        // so grid must not grow or be reassigned while b is in use; it is replaced here only
        // together with b.
        grid.assign(BlokTabBytes(gAntalUger), 0);
        b->BlokTab = grid.data();
        b->BlokUger = gAntalUger;
        b->tidsMode = a.mode;
        b->Kriterier = a.kriterier;
        b->tabelBogstav = a.tabel;
        // The value that closing puts back. It is read at the moment of opening, so a test that
        // cares about it sets gCheckElevSammenfald before Aabn.
        b->gemtCheckElev = gCheckElevSammenfald;
        BrikIndStartTid(b.get());
        BrikIndOpsaet(b.get());
        // Enters the first step of the Enter order. That order comes from return.ini when there is
        // one, so a test with an order of its own writes the file before it calls Aabn.
        BrikIndStartTrin(b.get());
    }
    // The activities, employments and rooms of the fixture as the loader leaves them: weeks
    // from their dates, group 1, activities with usable bell times.
    static void ListeKlar()
    {
        for (const char* navn : {"akti", "anfo", "loka"}) {
            const Tabel t = T(navn);
            const int gruppe = FindFieldByName(t.def, "Gruppe");
            // Record 0 is left out, since number 0 means "none" throughout these tests, as in
            // bemNr, risyNr and an empty list's current object. wRecCnt includes it, hence the
            // strict comparison.
            for (uint32_t r = 1; r < t.data->wRecCnt; ++r) {
                const uint8_t* rec = GetRec(t.data, r, t.def);
                // Gruppe is a bit mask: the value 1 is bit 0. It is written only where the field
                // is still 0, so the tests that give a record their own groups keep them.
                if (RdU32(rec + t.def->Felt[gruppe].Offset) == 0) SetField(t, r, {"Gruppe", 1});
                // Written whatever the record holds, so weeks that a test has set itself are
                // replaced by the whole period when Aabn runs.
                SetField(t, r, {"StartUge", gFraUge});
                SetField(t, r, {"SlutUge", gTilUge});
                // The second letter is 'k' in "akti" alone ("anfo" has 'n', "loka" has 'o'), so
                // just the activities get the flag.
                if (navn[1] == 'k') SetField(t, r, {"RisyOk", 1});
            }
        }
    }
    void Marker(int dag, int slot)
    {
        // The bit is set directly in the grid, in the column of the current week, and other bits
        // of the cell are kept. The window cannot notice such a write, so BrikIndMarkerAendret has
        // to follow; without it the enabled steps and tabs would still be those of the earlier
        // marking.
        grid[BlokIndex(gAktuelUgeKolonne, dag, slot)] |= kBlokMarkeret;
        BrikIndMarkerAendret(b.get());
    }
    // Executes the key. Tests that pass 0 in place of kKeyExecute only ask whether the key is
    // recognised: the answer is 1 or 0 and nothing changes.
    int Key(const KeyRec& k) { return BrikIndKey(b.get(), kKeyExecute, k); }
    // Chooses a record in its list as Space does.
    void Vaelg(int liste, uint32_t rec) { BrikIndChoose(b.get(), liste, rec, true); }
    // The titles sent to the window (the window's text message).
    std::vector<RecordedMsg> Titler() const
    {
        std::vector<RecordedMsg> t;
        // Child controls may receive text messages as well, so the result is narrowed to the
        // window's own handle.
        for (const RecordedMsg& m : rec.MessagesOf(12))
            if (m.wnd == b->hwnd) t.push_back(m);
        return t;
    }
    void ReturnIni(const std::string& tekst)
    {
        // A failed ASSERT in a helper leaves only the helper; the calling test goes on. The folder
        // has to exist before the file is written into it.
        ASSERT_TRUE(CreateFolder(dir_.File("ini")));
        SkrivFileBytes(dir_.File("ini/return.ini"), tekst);
    }

    UiRecorder rec;
    std::unique_ptr<BrikIndStruct> b;
    std::vector<uint8_t> grid;
    // Replaces the window services for as long as the fixture object lives. As the last member it
    // is destroyed first, before the grid, the window state and the recorder.
    ServiceScope<KitWindowServices> vinduer_{[](KitWindowServices& s) {
        s.DestroyWnd = [](UiWnd w) { gLukket.push_back(w); };
        s.BringWndToTop = nullptr;
    }};
};

std::vector<int> Orden(const BrikIndStruct& b)
{
    // Copies the link of each step and then puts the first step in front. Position 0 is therefore
    // where Enter starts, and position i + 1 is the step that follows step i, which gives 16
    // numbers for 15 steps.
    std::vector<int> v(b.naeste, b.naeste + kAntalTrin);
    v.insert(v.begin(), b.foersteTrin);
    return v;
}

// The special schedule's time of a weekday: the window's posting on that day of the current
// week, none on another day or outside the week.
TEST_F(BrikIndTest, TheTimePostingOfAWeekdayOfTheCurrentWeek)
{
    gAktuelUgeKolonne = 10;
    BrikIndStruct vindue;
    const uint32_t onsdag = WeekDayToDate(ColumnToWeek(10), 3);
    // The posting of the other week stands first on purpose: a lookup that compared only the
    // weekday would return '-' instead of '+'. Both postings lie on a Wednesday.
    vindue.tidsposter = {{'-', 0, 0, WeekDayToDate(ColumnToWeek(11), 3)}, {'+', 1200, 240, onsdag}};
    struct Case {
        // Days 0 and 8 lie outside the week on either side, and day 1 is a valid day without a
        // posting.
        int dag;
        bool fundet;
    } cases[] = {{3, true}, {1, false}, {0, false}, {8, false}};
    for (const Case& c : cases) {
        SkemaTidspost p;
        EXPECT_EQ(BrikIndDagsTidspost(&vindue, c.dag, &p), c.fundet) << c.dag;
        // Without a match p holds nothing to compare, so the remaining checks are left out.
        if (!c.fundet) continue;
        EXPECT_EQ(p.art, uint32_t('+'));
        EXPECT_EQ(p.slut, 1200u);
        EXPECT_EQ(p.minutter, 240u);
        EXPECT_EQ(p.dato, onsdag);
    }
    // Moving the current column one week on makes the same weekday find the other posting, which
    // shows that the date is worked out from gAktuelUgeKolonne at each call.
    gAktuelUgeKolonne = 11;
    SkemaTidspost p;
    EXPECT_TRUE(BrikIndDagsTidspost(&vindue, 3, &p));
    EXPECT_EQ(p.art, uint32_t('-'));
}

// The order is kept as one link per step. In the default order 0 leads to 1, 1 to 2 and so on up
// to 9, the Ok step; Ok leads to itself, 10 (apply) goes back to 6 (marking) and 11 (cancel) goes
// to 9. Texts without "lektion" give this order unchanged.
TEST_F(BrikIndTest, TheEnterOrderFromReturnIni)
{
    // The first entry is the first step, then the next of steps 0 ... 14 (-1: none).
    const std::vector<int> standard = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 6, 9, -1, -1, -1};
    // "lektion" stands for the three marking steps at once: with it first the list starts at 6, 6
    // leads to 7, 7 to 8, and only 8 leads on to the next name, 0. "hjpakt" is step 5. With akti
    // named twice, 0 leads to 1 and 1 back to 0, and the second naming does not change the link of
    // 0. In the last case 2 leads to 14, the remark, and 14 to 3. An accepted text gives steps 12
    // to 14 the link 9 where the default has -1.
    const struct {
        const char* navn;
        const char* fil;
        std::vector<int> orden;
    } tilfaelde[] = {
        {"no file", "", standard},
        {"without lektion", "akti\nskfa\nanfo\nloka\nhjpakt\n", standard},
        {"without risy: after the rooms", "akti\r\nskfa\r\nanfo\r\nloka\r\nhjpakt\r\nlektion\r\n",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 6, 9, 9, 9, 9}},
        {"marking first", "lektion\nakti\nskfa\nanfo\nloka\nhjpakt\n", {6, 1, 2, 3, 4, 5, 9, 7, 8, 0, 9, 6, 9, 9, 9, 9}},
        {"a step named twice keeps its first link", "akti\nskfa\nakti\nanfo\nloka\nrisy\nhjpakt\nlektion\n",
         {0, 1, 0, 3, 4, 5, 6, 7, 8, 9, 9, 6, 9, 9, 9, 9}},
        {"the remark and other lines", "; kommentar\nAKTI\nakti x\nskfa\nanfo\nbem\nloka\nrisy\nhjpakt\nlektion",
         {0, 1, 2, 14, 4, 5, 6, 7, 8, 9, 9, 6, 9, 9, 9, 3}},
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        BrikIndStruct s;
        LaesReturnText(&s, t.fil);
        EXPECT_EQ(Orden(s), t.orden);
    }
    // From the data folder's ini\return.ini; none there is the default order.
    BrikIndStruct s;
    // No ini folder has been made yet, so this reading takes the path without a file.
    ReadReturnIni(&s);
    EXPECT_EQ(Orden(s), standard);
    ReturnIni("lektion\nakti\nskfa\nanfo\nloka\nhjpakt\n");
    // The same struct is read a second time, which shows that a reading replaces the order already
    // in it.
    ReadReturnIni(&s);
    EXPECT_EQ(s.foersteTrin, kTrinLektioner);
}

// Each case opens the window afresh and turns the flags into text, so that a failure shows the
// whole pattern. In "111110100" the lists 0 to 4 are enabled, 5 (special list) is not, and of the
// marking steps just 6 (lessons) is.
TEST_F(BrikIndTest, EnabledStepsAndTabs)
{
    // The two types differ in their effect on the subject step: with the HOLD activity step 1
    // stays enabled, with the OVAK activity it is off. In both cases step 4 goes off, since the
    // bell system then follows the activity.
    const uint32_t hold = Activity("1a", "HOLD");
    const uint32_t ovak = Activity("*vagt", "OVAK");
    // aktiv of steps 0-8, then the mode tabs.
    const struct {
        const char* navn;
        Aabning aabning;
        uint32_t akti;
        bool markeret;
        // One character per step, so position 4 is the bell system and 8 the times. The days case
        // turns 4 off, because bell times matter only when lessons are marked.
        const char* aktiv;
        // Lessons, days and times from left to right. Days and times are offered together ("011")
        // until slots are marked or the event is a correction; then the own mode alone is left, as
        // in "001" for times.
        const char* faner;
    } tilfaelde[] = {
        {"new, lessons", {}, 0, false, "111110100", "100"},
        {"an activity of a class", {}, hold, false, "111100100", "100"},
        {"an activity of another type", {}, ovak, false, "101100100", "100"},
        {"days", {'D'}, 0, false, "111100011", "011"},
        {"times, slots marked", {'T'}, 0, true, "111100001", "001"},
        {"care day", {'L', 'O'}, 0, false, "001010100", "100"},
        {"holiday", {'L', 'F'}, 0, false, "101010100", "100"},
        {"special schedule without helpers", {'D', 'P'}, 0, false, "101000011", "011"},
        {"correction KSML", {'D', 'S', 'R', "KSML"}, 0, false, "111100010", "010"},
        {"correction of staff only", {'L', 'S', 'R', "M"}, 0, false, "001000100", "100"},
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        FreeAVS(&AktuelAVS);
        // Has to come before Aabn, which works out the flags from the chosen activities. The last
        // two arguments are the role and the minutes.
        if (t.akti) AVSAdd('K', t.akti, &AktuelAVS, 0, -1.0f);
        Aabn(t.aabning);
        // TidsModeInterval is indexed by mode, with 2 for times. Its first slot is used because a
        // mark has to lie in the slots of the window's own mode.
        if (t.markeret) Marker(2, TidsModeInterval[2].FoersteSlot);
        std::string aktiv, faner;
        for (int s = 0; s <= kTrinTider; ++s) aktiv += b->aktiv[s] ? '1' : '0';
        for (int i = 0; i < 3; ++i) faner += b->modeFane[i] ? '1' : '0';
        EXPECT_EQ(aktiv, t.aktiv);
        EXPECT_EQ(faner, t.faner);
    }
}

// CanEnterStep is checked from three sides here: chosen activities, marked slots and the criteria
// of a correction. Keys are sent as well as the function called, so that a step that is refused
// cannot be reached by a shortcut either.
TEST_F(BrikIndTest, StepsThatCanBeEntered)
{
    // With activities chosen the bell-system step cannot be entered.
    AVSAdd('K', Activity(), &AktuelAVS, 0, -1.0f);
    Aabn();
    EXPECT_FALSE(CanEnterStep(b.get(), kTrinRisy));
    EXPECT_TRUE(CanEnterStep(b.get(), kTrinAnfo));
    Key(Tast('R', false, false, true));
    EXPECT_NE(b->trin, kTrinRisy);

    // A new ordinary event may change its mode by the keyboard while nothing is marked ...
    EXPECT_TRUE(CanEnterStep(b.get(), kTrinDage));
    // ... but with slots marked only the own mode's tab can be chosen.
    Marker(1, 1);
    // Before the mark this step could be entered. A mark belongs to the slots of one mode, so from
    // now on a change of mode is closed.
    EXPECT_FALSE(CanEnterStep(b.get(), kTrinDage));
    EXPECT_FALSE(CanEnterStep(b.get(), kTrinTider));
    EXPECT_TRUE(CanEnterStep(b.get(), kTrinLektioner));

    // A correction with "KSML" never offers the bell-system step; only its own mode's tab.
    FreeAVS(&AktuelAVS);
    // Drops the messages of the first window. Its tab messages would otherwise be mixed with those
    // of the correction checked at the end.
    rec.Clear();
    Aabn({'L', 'S', 'R', "KSML", 'M'});
    EXPECT_FALSE(CanEnterStep(b.get(), kTrinRisy));
    EXPECT_FALSE(CanEnterStep(b.get(), kTrinDage));
    // Nine presses of Ctrl+Tab, one for each list and marking step, followed by twenty of Enter.
    // There are fifteen steps, so Enter has more than enough presses to come round to the
    // bell-system step if the order could lead there.
    for (int s = kTrinAkti; s <= kTrinTider; ++s) Key(Tast(kTab, true));
    for (int s = 0; s < 20; ++s) {
        Key(Tast(kEnter));
        EXPECT_NE(b->trin, kTrinRisy);
    }
    const auto msgs = rec.MessagesOf(UM_TAB_ENABLE);
    ASSERT_FALSE(msgs.empty());
    // The tabs of the lists use the same message, so only those sent to the mode tabs are looked
    // at. Their wparam is the tab number, and 0 is lessons.
    for (const RecordedMsg& m : msgs)
        if (m.wnd == b->kontrol[kKtlModeFaner]) {
            EXPECT_EQ(m.wparam, 0u) << "only the lesson tab is enabled";
        }
}

// New events and corrections differ for the steps without a text of their own: a new event keeps
// the title it has (nullptr in the table), while a correction gets an empty one.
TEST_F(BrikIndTest, EveryTitle)
{
    const char* ny[kAntalTrin] = {" Ny skemabegivenhed  -  [ Vælg aktivitet ]",
                                  " Ny skemabegivenhed  -  [ Vælg skolefag ]",
                                  " Ny skemabegivenhed  -  [ Vælg medarbejder ]",
                                  " Ny skemabegivenhed  -  [ Vælg lokale ]",
                                  " Ny skemabegivenhed  -  [ Vælg ringetid ]",
                                  nullptr,
                                  " Ny skemabegivenhed  -  [ Opmærk lektioner ]",
                                  " Ny skemabegivenhed  -  [ Opmærk dage ]",
                                  " Ny skemabegivenhed  -  [ Opmærk tider ]",
                                  " Ny skemabegivenhed  -  [ Godkend begivenhed og afslut ]",
                                  " Ny skemabegivenhed  -  [ Anvend begivenhed og fortsæt ]",
                                  " Ny skemabegivenhed  -  [ Fortryd ]",
                                  nullptr,
                                  nullptr,
                                  nullptr};
    const char* ret[kAntalTrin] = {" Ret skemabegivenhed  -  [ Ret aktivitet ]",
                                   " Ret skemabegivenhed  -  [ Ret skolefag ]",
                                   " Ret skemabegivenhed  -  [ Ret medarbejder ]",
                                   " Ret skemabegivenhed  -  [ Ret lokale ]",
                                   " Ret skemabegivenhed  -  [ Ret ringetid ]",
                                   "",
                                   " Ret skemabegivenhed  -  [ Opmærk blok der skal rettes ]",
                                   " Ret skemabegivenhed  -  [ Opmærk dage ]",
                                   " Ret skemabegivenhed  -  [ Opmærk tider ]",
                                   " Ret skemabegivenhed  -  [ Godkend rettelse og afslut ]",
                                   " Ret skemabegivenhed  -  [ Anvend rettelse og fortsæt ]",
                                   " Ret skemabegivenhed  -  [ Fortryd ]",
                                   "",
                                   "",
                                   ""};
    Aabn();
    EXPECT_EQ(b->titel, ny[0]);
    ASSERT_FALSE(Titler().empty());
    // The message carries a pointer into b->titel and not a copy. The recorded lparam can
    // therefore be compared with the address, and the string has to outlive the message.
    EXPECT_EQ(rec.MessagesOf(12).back().lparam, reinterpret_cast<intptr_t>(b->titel.c_str()));
    b->titel = "forrige";
    // BrikIndTitel returns the text without storing it in b->titel. If it did store it, step 5
    // would answer with the title of step 4 and not with "forrige".
    for (int s = 0; s < kAntalTrin; ++s) EXPECT_EQ(BrikIndTitel(b.get(), s), ny[s] ? ny[s] : "forrige") << s;

    const struct {
        char tabel;
        const char* endelse;
    } tabeller[] = {{'K', " - [ Oprindeligt aktivitet skema ]"},
                    {'M', " - [ Oprindeligt medarbejder skema ]"},
                    {'L', " - [ Oprindeligt lokale skema ]"}};
    for (const auto& t : tabeller) {
        FreeAVS(&AktuelAVS);
        Aabn({'L', 'S', 'R', "KSMLT", t.tabel});
        for (int s = 0; s < kAntalTrin; ++s) {
            // The ending is added for the steps 6 to 8 only, where the grid is marked. For
            // instance step 7 with table letter M gives the days title followed by the staff
            // ending.
            const std::string forventet = std::string(ret[s]) + (s >= kTrinLektioner && s <= kTrinTider ? t.endelse : "");
            EXPECT_EQ(BrikIndTitel(b.get(), s), forventet) << s;
        }
    }
}

// Follows a new event from the first list to the Ok button in the default order. There is one
// activity and one staff member but no subject and no room, so both the choosing of a row and the
// passing of empty lists are met on the way.
TEST_F(BrikIndTest, EnterWalksTheOrderAndChoosesTheCurrentRow)
{
    const uint32_t akti = Activity();
    Employment("AB");
    Aabn();
    EXPECT_EQ(b->trin, kTrinAkti);
    EXPECT_EQ(b->titel, " Ny skemabegivenhed  -  [ Vælg aktivitet ]");
    // Nothing is proposed: no row is current until Down. Enter chooses the activity; the subject
    // list of a class comes next.
    EXPECT_EQ(b->liste[FOCUS_AKTI].aktuel, 0);
    // Rows count from 1 and 0 means no current row. Down is therefore needed first; Enter alone
    // would have nothing to choose.
    Key(Tast(0x28));
    Key(Tast(kEnter));
    ASSERT_EQ(AktuelAVS.aktiTab, std::vector<uint32_t>{akti});
    EXPECT_TRUE(Maerke(b->obj, FOCUS_AKTI, akti) & kMaerkValgt);
    EXPECT_EQ(b->trin, kTrinSkfa);
    Key(Tast(kEnter));   // no subjects: on to the staff
    EXPECT_EQ(b->trin, kTrinAnfo);
    Key(Tast(0x28));
    Key(Tast(kEnter));
    EXPECT_EQ(AktuelAVS.anfoAntal(), 1);
    EXPECT_EQ(b->trin, kTrinLoka);
    Key(Tast(kEnter));   // no rooms; the bell system follows the activity: the marking step
    EXPECT_EQ(b->trin, kTrinLektioner);
    EXPECT_EQ(b->titel, " Ny skemabegivenhed  -  [ Opmærk lektioner ]");
    // Nothing marked: Enter stays and beeps.
    const int bip = rec.Beeps();
    // Leaving the marking step with an empty grid would lead to Ok with no time for the event, so
    // Enter is refused here and the step stays.
    Key(Tast(kEnter));
    EXPECT_EQ(b->trin, kTrinLektioner);
    EXPECT_EQ(rec.Beeps(), bip + 1);
    Marker(1, 2);
    // The link of step 6 is 7, but the day and time steps are disabled in lesson mode. Enter
    // follows the links past them until it meets an enabled step, which is 9, Ok.
    Key(Tast(kEnter));
    EXPECT_EQ(b->trin, kTrinOk);
}

// In this order the marking comes first, so the last list leads straight to Ok. An event without
// marks is sent back to the marking step instead, and the same key reaches Ok once a slot is
// marked.
TEST_F(BrikIndTest, EnterOnTheLastListWithNothingMarkedGoesToTheMarkingStep)
{
    ReturnIni("lektion\nakti\nskfa\nanfo\nloka\nhjpakt\n");
    Aabn();
    EXPECT_EQ(b->trin, kTrinLektioner) << "the first step of this order";
    BrikIndGoToStep(b.get(), kTrinRisy);
    Key(Tast(kEnter));   // next is the special list (disabled), then "&Ok"
    EXPECT_EQ(b->trin, kTrinLektioner);
    Marker(1, 1);
    BrikIndGoToStep(b.get(), kTrinRisy);
    Key(Tast(kEnter));
    EXPECT_EQ(b->trin, kTrinOk);
}

// Tab walks a ring of areas and not the lists one by one: list, marking, Ok, apply, cancel and
// back to the list. Shift runs the ring the other way. The time and check steps are outside the
// ring, and Tab leaves them where they are.
TEST_F(BrikIndTest, TabAndShiftTabFromEveryStep)
{
    const struct {
        int fra;
        bool shift;
        int til;
    } tilfaelde[] = {
        {kTrinAkti, false, kTrinLektioner}, {kTrinAnfo, false, kTrinLektioner}, {kTrinRisy, true, kTrinAnnuller},
        {kTrinLoka, true, kTrinAnnuller},   {kTrinLektioner, false, kTrinOk},  {kTrinLektioner, true, kTrinAnfo},
        {kTrinOk, false, kTrinAnvend},      {kTrinOk, true, kTrinLektioner},   {kTrinAnvend, false, kTrinAnnuller},
        {kTrinAnvend, true, kTrinOk},       {kTrinAnnuller, false, kTrinAnfo}, {kTrinAnnuller, true, kTrinAnvend},
        {kTrinTid, false, kTrinTid},        {kTrinCheck, true, kTrinCheck},
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(testing::Message() << t.fra << (t.shift ? " shift" : ""));
        Aabn();
        // Going to the staff list first makes it the one that has focus. The cases that return to
        // the lists, such as Tab from cancel or Shift+Tab from the marking, then expect kTrinAnfo
        // and not the first list.
        BrikIndGoToStep(b.get(), kTrinAnfo);   // the list in focus
        BrikIndGoToStep(b.get(), t.fra);
        ASSERT_EQ(b->trin, t.fra);
        Key(Tast(kTab, false, t.shift));
        EXPECT_EQ(b->trin, t.til);
    }
}

// Ctrl+Tab moves among the lists while a list has focus and among the three marking modes while a
// marking step has it. Steps that cannot be entered are jumped over in both directions.
TEST_F(BrikIndTest, CtrlTabCyclesTheListsAndTheModes)
{
    // A special schedule with a helper entry: every list may be entered but the subject and the
    // rooms, and the activities while there are helpers.
    Aabn({'D', 'P'});
    // A made-up row stands in for a helper entry. The list also has to be flagged as built, or the
    // rows would be made anew from the data and this one would be gone.
    b->liste[FOCUS_SPESKE].objTab = {1};
    b->obj.difValg[FOCUS_SPESKE].bygget = 1;   // shown with these rows
    // The step flags depend on the rows, so they have to be worked out again after the rows are
    // changed by hand.
    BeregnTrinFlag(b.get());
    BrikIndGoToStep(b.get(), kTrinSpeske);
    ASSERT_EQ(b->trin, kTrinSpeske);
    Key(Tast(kTab, true));
    EXPECT_EQ(b->trin, kTrinAnfo) << "activities, subjects pass over";

    // From the special list to the activities; back from the activities to the special list.
    FreeAVS(&AktuelAVS);
    Aabn({'L', 'P'});
    BrikIndGoToStep(b.get(), kTrinAkti);
    b->liste[FOCUS_SPESKE].objTab = {1};
    b->obj.difValg[FOCUS_SPESKE].bygget = 1;
    // Here the flags are set directly, which lets both the activities and the special list be
    // entered at the same time.
    b->aktiv[kTrinSpeske] = b->listeFane[kTrinSpeske] = 1;
    Key(Tast(kTab, true, true));
    EXPECT_EQ(b->trin, kTrinSpeske);
    // With the rows gone and the flags recalculated, the special step is closed. The activity step
    // is then opened by hand so that the way back from it can be tried.
    b->liste[FOCUS_SPESKE].objTab.clear();
    BeregnTrinFlag(b.get());
    b->aktiv[kTrinAkti] = b->listeFane[kTrinAkti] = 1;
    Key(Tast(kTab, true));
    EXPECT_EQ(b->trin, kTrinAkti);
    Key(Tast(kTab, true, true));
    EXPECT_EQ(b->trin, kTrinRisy) << "without helpers the special list is passed over";

    // The modes: days, times, days ... (lessons cannot be entered in day mode).
    FreeAVS(&AktuelAVS);
    Aabn({'D'});
    BrikIndGoToStep(b.get(), kTrinDage);
    Key(Tast(kTab, true));
    EXPECT_EQ(b->trin, kTrinTider);
    // Entering a marking step of another mode changes the window's mode as well; the step and
    // tidsMode stay together.
    EXPECT_EQ(b->tidsMode, 'T');
    Key(Tast(kTab, true));
    EXPECT_EQ(b->trin, kTrinLektioner) << "a new ordinary event may still switch while nothing is marked";
    Key(Tast(kTab, true, true));
    EXPECT_EQ(b->trin, kTrinTider);
}

// The letters of the three buttons move to the button's step and do not press it: after Alt+O the
// step is kTrinOk and nothing has been stored. 'S' is not recognised here because a new ordinary
// event has no entries in the special list, and 'X' belongs to no step.
TEST_F(BrikIndTest, EveryAltLetter)
{
    const struct {
        char bogstav;
        int trin;
    } tilfaelde[] = {{'A', kTrinAkti},  {'F', kTrinSkfa},        {'M', kTrinAnfo}, {'L', kTrinLoka},
                     {'R', kTrinRisy},  {'S', kTrinAkti},        {'E', kTrinLektioner}, {'D', kTrinDage},
                     {'T', kTrinTider}, {'O', kTrinOk},          {'V', kTrinAnvend}, {'N', kTrinAnnuller},
                     {'B', kTrinBem},   {'X', kTrinAkti}};
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.bogstav);
        FreeAVS(&AktuelAVS);
        Aabn();
        // Asking first and executing afterwards is the order of the real key handling. The first
        // call has to leave the step alone, or the answer itself would move the user.
        EXPECT_EQ(BrikIndKey(b.get(), 0, Tast(t.bogstav, false, false, true)), t.bogstav == 'S' || t.bogstav == 'X' ? 0 : 1);
        EXPECT_EQ(b->trin, kTrinAkti) << "probing changes nothing";
        Key(Tast(t.bogstav, false, false, true));
        EXPECT_EQ(b->trin, t.trin);
    }
    // Alt+B made an empty remark the event's remark.
    EXPECT_EQ(AktuelAVS.bemNr, 0u);
    FreeAVS(&AktuelAVS);
    Aabn();
    Key(Tast('B', false, false, true));
    EXPECT_NE(AktuelAVS.bemNr, 0u);

    // Alt+G presses the time button, but not in lesson mode.
    ServiceScope<BrikIndServices> tid([](BrikIndServices& s) { s.RetTid = [](BrikIndStruct*) { return false; }; });
    // Lesson mode shows no clock time to change, so the key is not recognised. After the window is
    // opened in day mode the time letters are.
    EXPECT_EQ(BrikIndKey(b.get(), 0, Tast('G', false, false, true)), 0);
    FreeAVS(&AktuelAVS);
    Aabn({'D'});
    EXPECT_EQ(BrikIndKey(b.get(), 0, Tast('I', false, false, true)), 1);
    rec.Clear();
    // The fake RetTid answers false, as for a dialog that was given up. The popup message is
    // expected all the same.
    Key(Tast('G', false, false, true));
    EXPECT_EQ(rec.MessagesOf(UM_POPUP_OPEN).size(), 1u) << "announced again after the dialog";
    // Alt+C toggles the overlap check.
    const uint8_t foer = gCheckElevSammenfald;
    Key(Tast('C', false, false, true));
    EXPECT_NE(gCheckElevSammenfald, foer);
}

// A pad key and the digit key above the letters have to give the same number: 0x61 becomes '1' and
// 0x69 becomes '9'. The code right after the digits, 0x6A, is passed through unchanged.
TEST_F(BrikIndTest, NumericPadDigitsAreDigits)
{
    for (int vk = 0x60; vk <= 0x69; ++vk) EXPECT_EQ(BrikIndTastKode(vk), '0' + vk - 0x60);
    EXPECT_EQ(BrikIndTastKode('5'), '5');
    EXPECT_EQ(BrikIndTastKode(0x6A), 0x6A);

    // Ctrl with pad digits collects a group number for the selector.
    int gruppe = -1;
    // The service lambda captures nothing, so it reaches the local variable through a static
    // pointer that is set before the service is used.
    static int* ud = nullptr;
    ud = &gruppe;
    ServiceScope<BrikIndServices> s([](BrikIndServices& r) { r.VaelgGruppe = [](BrikIndStruct*, int g) { *ud = g; }; });
    Aabn();
    // The digits are gathered while Ctrl is held, and the selector is called only when the key is
    // let go: 1 and then 2 give group 12. With a call per digit, a group of two digits could not
    // be typed.
    Key(Tast(0x61, true));
    Key(Tast(0x62, true));
    BrikIndCtrlSluppet(b.get());
    EXPECT_EQ(gruppe, 12);
    // Shift with a pad digit chooses a column layout of the list in focus.
    b->liste[b->fokusListe].switchAntal = 2;
    rec.Clear();
    Key(Tast(0x62, false, true));
    const auto valg = rec.MessagesOf(UM_SWT_SELECT);
    ASSERT_EQ(valg.size(), 1u);
    EXPECT_EQ(valg[0].wparam, uintptr_t(IDC_BRIKIND_SWITCH + 2));
}

// The keys of the in-place editors are recognised as soon as a row is current, but without a
// chosen activity they answer with a message box. Asking about a key never shows the box;
// executing it does.
TEST_F(BrikIndTest, KeysOfLaterEditorsAreRecognisedAndRefuseWithoutAnActivity)
{
    Activity();
    Employment();
    Aabn();
    Key(Tast(0x28));
    // Ctrl+P is asked about first and executed afterwards. The box count goes from 0 to 1 only at
    // the second call.
    const KeyRec ctrlP = Tast('P', true);
    EXPECT_EQ(BrikIndKey(b.get(), 0, ctrlP), 1);
    EXPECT_TRUE(rec.Boxes().empty());
    Key(ctrlP);
    ASSERT_EQ(rec.Boxes().size(), 1u);
    EXPECT_EQ(rec.Boxes()[0].caption, "OBS!");
    EXPECT_EQ(rec.Boxes()[0].text, "Der skal vælges en aktivitet før, der kan angives minutter.");
    BrikIndGoToStep(b.get(), kTrinAnfo);
    Key(Tast(0x28));
    EXPECT_EQ(BrikIndKey(b.get(), 0, Tast('M', true)), 1);
    EXPECT_EQ(BrikIndKey(b.get(), 0, Tast('O', true)), 1);
    EXPECT_EQ(BrikIndKey(b.get(), 0, Tast('A', true, true)), 1);
    EXPECT_EQ(BrikIndKey(b.get(), 0, Tast('G', true)), 1);
    Key(Tast('M', true));
    EXPECT_EQ(rec.Boxes().size(), 2u);
    BrikIndGoToStep(b.get(), kTrinLektioner);
    EXPECT_EQ(BrikIndKey(b.get(), 0, Tast('E', true)), 1);
    // In the marking step every other key goes to the pane.
    rec.Clear();
    // Space would choose a row in a list step. In the marking step it is sent on unchanged to the
    // schedule pane, which does the marking.
    Key(Tast(0x20));
    const auto til = rec.MessagesOf(kWmKeyDown);
    ASSERT_EQ(til.size(), 1u);
    EXPECT_EQ(til[0].wnd, b->kontrol[kKtlSkema]);
}

// StoreEvent answers true when its check has found something, and then *trin names the step to
// return to. The window stays open in that case. On false the event counts as stored: Ok closes
// the window and "An&vend" returns to the marking.
TEST_F(BrikIndTest, ButtonsStoreThroughTheServiceAndCloseTheWindow)
{
    static std::vector<int> kaldt;
    static bool tilbage = false;
    kaldt.clear();
    ServiceScope<BrikIndServices> s([](BrikIndServices& r) {
        r.StoreEvent = [](BrikIndStruct*, int kommando, int* trin) {
            kaldt.push_back(kommando);
            *trin = kTrinAkti;
            return tilbage;
        };
    });
    Aabn();
    Marker(1, 1);
    BrikIndGoToStep(b.get(), kTrinOk);
    tilbage = true;
    // Enter on a button's step presses that button, so the service receives kKnapOk just as if it
    // had been clicked.
    Key(Tast(kEnter));
    EXPECT_EQ(kaldt, std::vector<int>{kKnapOk});
    EXPECT_EQ(b->trin, kTrinAkti) << "the check sent the user back";
    EXPECT_TRUE(gLukket.empty());
    tilbage = false;
    BrikIndButton(b.get(), kKnapAnvend);
    EXPECT_EQ(b->trin, kTrinLektioner) << "An&vend goes on with the marking";
    BrikIndButton(b.get(), kKnapOk);
    EXPECT_EQ(gLukket, std::vector<UiWnd>{b->hwnd});
    // A&nnuller closes without storing; Ctrl+F4 and Shift+F4 close.
    gLukket.clear();
    BrikIndButton(b.get(), kKnapAnnuller);
    Key(Tast(kF4, true));
    Key(Tast(kF4, false, true));
    // One close from cancel and one from each of the two F4 keys. The three entries in kaldt come
    // from Ok, apply and Ok before them, so none of these closes has stored anything.
    EXPECT_EQ(gLukket.size(), 3u);
    EXPECT_EQ(kaldt.size(), 3u);

    // "An&vend" on a correction leaves the window showing the event as it was at opening.
    const uint32_t m1 = Employment("AA"), m2 = Employment("BB");
    FreeAVS(&AktuelAVS);
    AVSAdd('M', m1, &AktuelAVS, 0, -1.0f);
    Aabn({'L', 'S', 'R', "KSML"});
    Vaelg(FOCUS_ANFO, m2);
    ASSERT_EQ(AktuelAVS.anfoAntal(), 2);
    // The event has m1 from the opening and m2 added since. After the button only m1 is left,
    // which is the content of OprindeligAVS, and the window is still open.
    BrikIndButton(b.get(), kKnapAnvend);
    EXPECT_EQ(AktuelAVS.anfoTab, std::vector<uint32_t>{m1});
    EXPECT_EQ(b->trin, kTrinLektioner);
    EXPECT_EQ(gLukket.size(), 3u);
}

// Clock times are whole numbers of the form hours * 100 + minutes, so 730 is 07:30. Lengths are
// decimal hours: 7.4 is 7 hours 24 minutes and is shown as "7,40".
TEST_F(BrikIndTest, TheEditorsTimeAtOpening)
{
    gStartTid = 730;
    gSlutTid = 1500;
    gLektionerPrDag = 7.4f;
    Aabn({'D'});
    EXPECT_EQ(b->Starttid, 730u);
    EXPECT_EQ(b->Sluttid, 1500u);
    EXPECT_FLOAT_EQ(b->StdLekt, 7.4f);
    EXPECT_EQ(BeregnTidLinje(b.get()).tid, "07:30-15:00");
    EXPECT_EQ(BeregnTidLinje(b.get()).lekt, "7,40");

    // With the norm system: the first staff member's daily norm from the start, or from the end
    // of the day's '+' posting for the hours left.
    gNormsystem = 1;
    const uint32_t anfo = Employment();
    FreeAVS(&AktuelAVS);
    AVSAdd('M', anfo, &AktuelAVS, 0, -1.0f);
    Aabn({'D'});
    EXPECT_EQ(b->Starttid, 730u);
    EXPECT_EQ(b->Sluttid, 1454u);
    EXPECT_NEAR(b->StdLekt, 7.4f, 1e-4);
    static uint32_t dato = 0;
    // The date of the weekday that day mode treats as current. It is static so that the service
    // lambda can use it.
    dato = WeekDayToDate(ColumnToWeek(gAktuelUgeKolonne), TidsModeInterval[1].AktuelUgedag);
    ServiceScope<ExchangeServices> svar([](ExchangeServices& e) {
        e.TidspostCheck = [](char* s, uint32_t, uint32_t, uint32_t, TidspostSvar* p, int n) {
            *s = '0';
            // The fake writes two postings, so it first looks at whether the caller's array has
            // room for them.
            if (n > 1) {
                // The posting of the day before must not count. The other one ends at 10:00 after
                // 120 minutes, so the editor starts at 10:00 with 444 - 120 = 324 minutes left:
                // 5.4 hours, ending at 15:24.
                p[0] = TidspostSvar{'+', 900, 30, dato - 1};
                p[1] = TidspostSvar{'+', 1000, 120, dato};
            }
            return true;
        };
    });
    FreeAVS(&AktuelAVS);
    AVSAdd('M', anfo, &AktuelAVS, 0, -1.0f);
    Aabn({'D'});
    EXPECT_EQ(b->Starttid, 1000u);
    EXPECT_EQ(b->Sluttid, 1524u);
    EXPECT_NEAR(b->StdLekt, 5.4f, 1e-4);

    // A correction keeps the event's time; lesson mode shows no time.
    FreeAVS(&AktuelAVS);
    // These fields have to be in the event before Aabn, since the opening copies a correction's
    // time from it instead of proposing one.
    AktuelAVS.Starttid = 815;
    AktuelAVS.Sluttid = 900;
    AktuelAVS.Antal_std_lektioner = 1.999f;
    Aabn({'L', 'S', 'R', "KT"});
    EXPECT_EQ(b->Starttid, 815u);
    const TidLinjeTekst t = BeregnTidLinje(b.get());
    // Lesson mode leaves the clock text empty, yet the lesson count is still filled and the line
    // is still shown, because this correction has T among its criteria.
    EXPECT_EQ(t.tid, "");
    EXPECT_EQ(t.lekt, "2,00");
    EXPECT_TRUE(TidLinjeVises(b.get()));
}

// The two decimals come from rounding the whole number and not from treating the fraction on its
// own: 1.999 gives "2,00", where separate handling could end in "1,100" or "1,99".
TEST_F(BrikIndTest, LessonsShownRoundedAsAWholeAndHalvedForCode505)
{
    const struct {
        float lekt;
        const char* tekst;
    } tal[] = {{0.0f, "0,00"}, {1.999f, "2,00"}, {7.4f, "7,40"}, {0.045f, "0,05"}, {12.5f, "12,50"}};
    for (const auto& t : tal) EXPECT_EQ(LektTekst(t.lekt), t.tekst) << t.lekt;

    const uint32_t rolle = Role("SP", "505");
    // Ties the role to the code "505" through an entry of the special table. The staff member
    // below is chosen with that role, which is what brings the halving into play.
    SpecielTab.push_back(SpecielRec{"xx", "505", 1, 1, 1, rolle, 20240801, 20250731});
    const uint32_t anfo = Employment();
    gStartTid = 800;
    gSlutTid = 1600;
    gLektionerPrDag = 8.0f;
    AktuelAVS.regArt = 'P';
    AVSAdd('M', anfo, &AktuelAVS, rolle, -1.0f);
    Aabn({'D', 'P'});
    const TidLinjeTekst t = BeregnTidLinje(b.get());
    // Half of 8 lessons is 4. The end at 16:00 is kept and the start is moved, giving 12:00 and
    // not an end at 12:00.
    EXPECT_EQ(t.lekt, "4,00");
    EXPECT_EQ(t.tid, "12:00-16:00");
    // The time dialog's change stands.
    b->TidRettet = 1;
    b->StdLekt = 3.0f;
    EXPECT_EQ(BeregnTidLinje(b.get()).lekt, "3,00");
}

// Opening and closing have effects outside the window: the overlap setting, the pointer used by
// the computed columns, and messages to other windows. Closing has to undo the first two and send
// the messages, once each.
TEST_F(BrikIndTest, ClosingGivesTheCheckSettingBackAndTellsTheWindows)
{
    gCheckElevSammenfald = 1;
    Aabn();
    b->hwndKalder = reinterpret_cast<UiWnd>(0x7000);
    BrikIndButton(b.get(), kKnapCheck);
    EXPECT_EQ(gCheckElevSammenfald, 0);
    const auto tekst = rec.MessagesOf(UM_NYB_SETTEXT);
    ASSERT_FALSE(tekst.empty());
    // The button names what it will do next, so it reads "til" (on) now that the check has been
    // switched off. The message passes a pointer to the text, which has to be valid still when the
    // recorder is read.
    EXPECT_STREQ(reinterpret_cast<const char*>(tekst.back().lparam), "&Check til");
    EXPECT_EQ(gCalcFieldEditor.AktuelAVS, &AktuelAVS) << "the computed columns read the event while it is open";
    rec.Clear();
    // Closing clears the pointer to the event, puts back the setting of 1 saved at opening
    // although the button had changed it to 0, tells the calling window to rebuild, and empties
    // the event.
    FrigivBrikInd(b.get());
    EXPECT_EQ(gCalcFieldEditor.AktuelAVS, nullptr);
    EXPECT_EQ(gCheckElevSammenfald, 1);
    EXPECT_EQ(rec.MessagesOf(UM_POPUP_CLOSE).size(), 1u);
    const auto genopbyg = rec.MessagesOf(UM_DATA_REBUILD);
    ASSERT_EQ(genopbyg.size(), 1u);
    EXPECT_EQ(genopbyg[0].wnd, reinterpret_cast<UiWnd>(0x7000));
    EXPECT_EQ(AktuelAVS.aktiAntal(), 0);
}

// HuskBrikAVS holds the times a stored event had before the window changed them, together with the
// place of that event. Cancelling after a change of time has to write them back to the stored row.
TEST_F(BrikIndTest, TheRememberedBricksTimesAreWrittenBack)
{
    const uint32_t akti = Activity();
    const EventRef e = AddEvent(EventSpec{}, {Row{akti}});
    SkeRec r = EventRow(e, e.hoved);
    // First record, year index and week together point out the stored event. If one of them did
    // not match, the times would go to another row or to none.
    HuskBrikAVS.forsteRec = int32_t(e.hoved);
    HuskBrikAVS.aarIndeks = uint8_t(e.aarIndeks);
    HuskBrikAVS.uge = uint8_t(e.uge);
    HuskBrikAVS.Starttid = 1000;
    HuskBrikAVS.Sluttid = 1130;
    HuskBrikAVS.Antal_std_lektioner = 2.0f;
    Aabn();
    // Marks the time as changed in this window, the situation in which the remembered values
    // matter on cancel.
    b->TidRettet = 1;
    BrikIndButton(b.get(), kKnapAnnuller);
    // EventRow hands out a copy, so the row has to be read again to see what the cancel wrote.
    r = EventRow(e, e.hoved);
    const uint32_t start = r.Starttid, slut = r.Sluttid;
    const float lekt = r.Antal_std_lektioner;
    EXPECT_EQ(start, 1000u);
    EXPECT_EQ(slut, 1130u);
    EXPECT_FLOAT_EQ(lekt, 2.0f);
    // SetUp and TearDown free only the current and the original event, so this one is freed by the
    // test itself.
    FreeAVS(&HuskBrikAVS);
}

// Checks that the event's tables, the choice marks of the list and the messages to the panels stay
// in step when rows are chosen by Enter and by Space.
TEST_F(BrikIndTest, ChosenObjectsFollowTheEventAndTheRoleSwitchTellsTheWindow)
{
    const uint32_t a1 = Activity("1a"), a2 = Activity("2a");
    const uint32_t m1 = Employment("AA");
    gRolleForslag[kForslagAnfo] = Role("U");
    Aabn();
    Key(Tast(0x28));
    Key(Tast(kEnter));
    EXPECT_EQ(AktuelAVS.aktiTab, std::vector<uint32_t>{a1});
    // Enter on a second activity replaces the first; Space adds it.
    BrikIndGoToStep(b.get(), kTrinAkti);
    // The list still has the first activity as its current row, so Down moves to the second. Enter
    // then leaves {a2} alone in the event.
    Key(Tast(0x28));
    Key(Tast(kEnter));
    EXPECT_EQ(AktuelAVS.aktiTab, std::vector<uint32_t>{a2});
    BrikIndGoToStep(b.get(), kTrinAkti);
    // Up returns to the first activity and Space adds it beside the second. The list's own count
    // has to give the same 2 as the event.
    Key(Tast(0x26));
    Key(Tast(0x20));
    EXPECT_EQ(AktuelAVS.aktiAntal(), 2);
    EXPECT_EQ(b->obj.difValg[FOCUS_AKTI].valgtAntal, 2);
    // A staff member comes with its proposed role; the panel and the pane are told.
    BrikIndGoToStep(b.get(), kTrinAnfo);
    Key(Tast(0x28));
    rec.Clear();
    Key(Tast(0x20));
    ASSERT_EQ(AktuelAVS.anfoTab, std::vector<uint32_t>{m1});
    // The role was proposed through gRolleForslag before the window was opened. Choosing puts it
    // at the same index as the staff member: skemarolTab[0] belongs to anfoTab[0].
    EXPECT_EQ(AktuelAVS.skemarolTab[0], gRolleForslag[kForslagAnfo]);
    bool indhold = false;
    // Several controls are refreshed by one choice, so the messages are searched for the contents
    // panel and no exact number is expected.
    for (const RecordedMsg& m : rec.MessagesOf(UM_REFRESH)) indhold = indhold || m.wnd == b->kontrol[kKtlIndhold];
    EXPECT_TRUE(indhold);
    Key(Tast(0x20));
    EXPECT_EQ(AktuelAVS.anfoAntal(), 0);
}

TEST_F(BrikIndTest, WhatTheWindowPassesOn)
{
    const uint32_t a1 = Activity("1a"), a2 = Activity("2a");
    const uint32_t m1 = Employment("AA");
    Aabn();
    // A click moves to the list's step first and makes the row current; a double click chooses
    // the row, a second one releases it.
    BrikIndGoToStep(b.get(), kTrinLektioner);
    // The arguments are the row counted from 1, whether it is a double click, and the field of the
    // column that was hit; -1 stands for no particular column.
    BrikIndListeKlik(b.get(), 2, false, -1);
    EXPECT_EQ(b->trin, kTrinAkti);
    EXPECT_EQ(BrikIndAktuelObjekt(b.get()), a2);
    BrikIndListeKlik(b.get(), 2, true, -1);
    EXPECT_EQ(AktuelAVS.aktiTab, std::vector<uint32_t>{a2});
    BrikIndListeKlik(b.get(), 2, true, -1);
    EXPECT_EQ(AktuelAVS.aktiAntal(), 0);
    BrikIndListeKlik(b.get(), 9, false, -1);
    EXPECT_EQ(BrikIndAktuelObjekt(b.get()), a2) << "past the last row nothing changes";
    (void)a1;
    // The priority column explains itself, every other place shows the legend.
    EXPECT_STREQ(BrikIndListeTip(b.get(), PrioritetFeltId()), kBrikIndPrioritetTip);
    EXPECT_STREQ(BrikIndListeTip(b.get(), 1), kBrikIndLegende);
    // Tabs and buttons.
    BrikIndFaneKlik(b.get(), false, kTrinAnfo);
    EXPECT_EQ(b->trin, kTrinAnfo);
    BrikIndFaneKlik(b.get(), true, 0);
    EXPECT_EQ(b->trin, kTrinLektioner);
    const uint8_t check = gCheckElevSammenfald;
    BrikIndSwtSelect(b.get(), kKnapCheck, 0);
    EXPECT_NE(gCheckElevSammenfald, check);
    // 1951 answers the staff list's number only while the staff list is in focus.
    b->anfoVaerdi[m1] = 17;
    BrikIndGoToStep(b.get(), kTrinAkti);
    EXPECT_EQ(BrikIndAnfoVaerdi(b.get(), 1, m1), 0);
    BrikIndGoToStep(b.get(), kTrinAnfo);
    EXPECT_EQ(BrikIndAnfoVaerdi(b.get(), 1, m1), 17);
    // A first argument of 0 gives 0 even for a known staff member, and so does a record number
    // that is not in the table.
    EXPECT_EQ(BrikIndAnfoVaerdi(b.get(), 0, m1), 0);
    EXPECT_EQ(BrikIndAnfoVaerdi(b.get(), 1, 99999), 0);
    // Scrolling holds the first row inside the list.
    b->liste[FOCUS_ANFO].synlige = 1;
    BrikIndRul(b.get(), 7, 0);
    EXPECT_EQ(b->liste[FOCUS_ANFO].foerste, 1);
    BrikIndRul(b.get(), 0, 0);
    EXPECT_EQ(b->liste[FOCUS_ANFO].foerste, 1);
    // A key let go in a list step tells the pane the current row's object.
    Key(Tast(0x28));
    rec.Clear();
    // The message goes out when the key is released and not at each press, so holding an arrow key
    // down does not make the pane reload for every row passed. It carries the table letter and the
    // record number.
    BrikIndKeyUp(b.get(), 0x28);
    const auto objekt = rec.MessagesOf(UM_SET_OBJECT);
    ASSERT_EQ(objekt.size(), 1u);
    EXPECT_EQ(objekt[0].wparam, uintptr_t('M'));
    EXPECT_EQ(objekt[0].lparam, intptr_t(m1));
}

// The fake services write down their calls by name, which lets one list of texts show both which
// editor was opened and that no other was.
TEST_F(BrikIndTest, ColumnEditorsGroupsAndTheShortcutListOfTheList)
{
    static std::vector<std::string> kaldt;
    kaldt.clear();
    static ShortCutTab genveje{};
    ServiceScope<BrikIndServices> s([](BrikIndServices& r) {
        r.RedigerMinutter = [](BrikIndStruct*) { kaldt.push_back("minutter"); };
        r.RedigerRolle = [](BrikIndStruct*) { kaldt.push_back("rolle"); };
        r.RedigerPrioritet = [](BrikIndStruct*) { kaldt.push_back("prioritet"); };
        r.VaelgGruppe = [](BrikIndStruct*, int g) { kaldt.push_back("gruppe " + std::to_string(g)); };
    });
    Activity();
    Employment();
    Add("loka", {{"id", 950}});
    Aabn();

    // A double click on a column with an editor opens it and chooses nothing.
    const struct {
        int liste;
        int felt;
        // Which editor opens depends on the list as well as on the column: field 217 is a role in
        // the staff list but nothing special in the room list. With nullptr the double click is an
        // ordinary one and chooses the row.
        const char* editor;
    } kolonner[] = {{FOCUS_AKTI, PrioritetFeltId(), "prioritet"}, {FOCUS_ANFO, 218, "minutter"},
                    {FOCUS_ANFO, 217, "rolle"},                    {FOCUS_LOKA, 219, "rolle"},
                    {FOCUS_AKTI, 218, nullptr},                    {FOCUS_LOKA, 217, nullptr}};
    for (const auto& k : kolonner) {
        kaldt.clear();
        FreeAVS(&AktuelAVS);
        // The event has just been emptied behind the window's back. The lists have to be brought
        // in line with it, or the marks of the previous case would remain and the double click
        // would release the row.
        BrikIndListsFromAVS(b.get(), AktuelAVS);
        // The list number is used as the step number here. That works because the activity, staff
        // and room lists have the same numbers as their steps.
        BrikIndGoToStep(b.get(), k.liste);
        BrikIndListeKlik(b.get(), 1, true, k.felt);
        if (k.editor) {
            EXPECT_EQ(kaldt, std::vector<std::string>{k.editor}) << k.liste << " " << k.felt;
            EXPECT_EQ(AktuelAVS.aktiAntal() + AktuelAVS.anfoAntal() + AktuelAVS.lokaAntal(), 0);
        } else {
            EXPECT_TRUE(kaldt.empty()) << k.liste << " " << k.felt;
            EXPECT_EQ(AktuelAVS.aktiAntal() + AktuelAVS.anfoAntal() + AktuelAVS.lokaAntal(), 1) << "the row is chosen";
        }
    }

    // The group selector: the activities of registration kinds F, H, P and Y keep their group.
    const struct {
        char art;
        int liste;
        bool vises;
    } grupper[] = {{'S', FOCUS_AKTI, true}, {'F', FOCUS_AKTI, false}, {'H', FOCUS_AKTI, false},
                   {'P', FOCUS_AKTI, false}, {'Y', FOCUS_AKTI, false}, {'Y', FOCUS_ANFO, true}};
    for (const auto& g : grupper) {
        kaldt.clear();
        AktuelAVS.regArt = g.art;
        b->fokusListe = g.liste;
        // The group button passes on its own number, 4, and Ctrl+A asks for 31, which stands for
        // all groups. In the kinds that keep their group neither call reaches the service, but the
        // staff list of kind Y is not held back.
        BrikIndGruppeValg(b.get(), 4);
        Key(Tast('A', true));
        const std::vector<std::string> ventet =
            g.vises ? std::vector<std::string>{"gruppe 4", "gruppe 31"} : std::vector<std::string>{};
        EXPECT_EQ(kaldt, ventet) << g.art << " " << g.liste;
    }
    AktuelAVS.regArt = 'S';

    // A right click opens the keys of the activity, subject, staff and room lists only.
    for (int liste = 0; liste < kAntalDifValg; ++liste) {
        b->fokusListe = liste;
        const ShortCutTab* egne = BrikIndGenveje(b.get());
        EXPECT_EQ(egne != nullptr && ShortCutCount(egne) > 0, liste <= FOCUS_LOKA) << liste;
    }
    // The service now has an answer for whichever list it is asked about. The special and
    // bell-system lists still give none, so the limit lies in BrikIndGenveje and not in the
    // service.
    ServiceScope<DifValgServices> l([](DifValgServices& r) { r.Genveje = [](BrikIndStruct*, int) { return &genveje; }; });
    for (int liste = 0; liste < kAntalDifValg; ++liste) {
        b->fokusListe = liste;
        EXPECT_EQ(BrikIndGenveje(b.get()), liste <= FOCUS_LOKA ? &genveje : nullptr) << liste;
    }
}

// The message belongs to the empty special list and is shown once for each window, either on
// moving to the list or at the first paint with the list in focus.
TEST_F(BrikIndTest, TheEmptySpecialListsMessageOnceAfterPainting)
{
    Aabn();
    BrikIndTegnet(b.get());
    EXPECT_TRUE(rec.Boxes().empty()) << "another list in focus";
    // Moving to the step shows the message at once and records that it has been shown, so the two
    // paints that follow leave the count at 1.
    BrikIndGoToStep(b.get(), kTrinSpeske);
    ASSERT_EQ(rec.Boxes().size(), 1u);
    EXPECT_EQ(rec.Boxes()[0].caption, "Særlig skema oplysning");
    EXPECT_EQ(rec.Boxes()[0].icon, UiIcon::Info);
    BrikIndTegnet(b.get());
    BrikIndTegnet(b.get());
    EXPECT_EQ(rec.Boxes().size(), 1u) << "the paint after moving there shows it no second time";
    // A window that opens on the empty list shows it with its first paint, once.
    Aabn();
    // Focus is set directly instead of through BrikIndGoToStep, which would show the message
    // itself. The first paint is then the one that has to do it.
    b->fokusListe = FOCUS_SPESKE;
    rec.Clear();
    BrikIndTegnet(b.get());
    BrikIndTegnet(b.get());
    EXPECT_EQ(rec.Boxes().size(), 1u);
}

// The warning needs two things: a calling window, and an answer of 1 from it to UM_GET_TIMEFARVE.
// Each is missing in turn before both are there.
TEST_F(BrikIndTest, TheOverlapWarningWhenTheCallingWindowReportsIt)
{
    Aabn();
    BrikIndOverlapAdvarsel(b.get());
    EXPECT_TRUE(rec.Boxes().empty()) << "no calling window";
    b->hwndKalder = reinterpret_cast<UiWnd>(0x7000);
    BrikIndOverlapAdvarsel(b.get());
    EXPECT_TRUE(rec.Boxes().empty());
    rec.SetSendResult(UM_GET_TIMEFARVE, 1);
    BrikIndOverlapAdvarsel(b.get());
    ASSERT_EQ(rec.Boxes().size(), 1u);
    EXPECT_EQ(rec.Boxes()[0].caption, "OBS!!! - Elevsammenfald");
    EXPECT_EQ(rec.Boxes()[0].icon, UiIcon::Warning);
    // substr counts bytes, so the number 48 fits this literal only if each letter, the Danish one
    // included, takes a single byte, as in Windows-1252.
    EXPECT_EQ(rec.Boxes()[0].text.substr(0, 48), "Der er opmærket en blok, hvor der samtidig er el");
}

}  // namespace

// --- Choosing in the lists -----------------------------------------------------------------------

constexpr int kSpace = 0x20, kUp = 0x26, kDown = 0x28, kEsc = 0x1B, kIns = 0x2D, kDel = 0x2E;

// Kinds F, H, P and Y hold one activity, so a second choice takes the place of the first; S
// collects them. Kind Y uses Insert for the second choice, so that both keys are covered.
TEST_F(BrikIndTest, ASingleActivityListGivesTheEarlierActivityUpOnSpaceAndInsert)
{
    for (const char art : {'F', 'H', 'P', 'Y', 'S'}) {
        SCOPED_TRACE(art);
        FreeAVS(&AktuelAVS);
        const uint32_t a1 = Activity("1a"), a2 = Activity("2a");
        // 0x21 is bits 0 and 5. The value is not 0, so ListeKlar leaves it alone when the window
        // opens.
        for (const uint32_t a : {a1, a2}) SetField(T("akti"), a, {"Gruppe", 0x21});
        Aabning aab;
        aab.regArt = art;
        Aabn(aab);
        BrikIndGoToStep(b.get(), kTrinAkti);
        // The row is looked up because each round adds further activities and the position of a1
        // changes with them. The 1 is added because rows count from 1.
        b->liste[FOCUS_AKTI].aktuel = 1 + int(std::find(b->liste[0].objTab.begin(), b->liste[0].objTab.end(), a1) -
                                              b->liste[0].objTab.begin());
        Key(Tast(kSpace));
        Key(Tast(kDown));
        Key(Tast(art == 'Y' ? kIns : kSpace));
        if (art == 'S') EXPECT_EQ(AktuelAVS.aktiTab, (std::vector<uint32_t>{a1, a2}));
        else EXPECT_EQ(AktuelAVS.aktiTab, std::vector<uint32_t>{a2});
        EXPECT_EQ(b->obj.difValg[FOCUS_AKTI].valgtAntal, AktuelAVS.aktiAntal());
        // In the single-activity kinds the mark on the first one has to go together with its place
        // in the event; a mark left behind would show two rows as chosen.
        EXPECT_EQ((Maerke(b->obj, FOCUS_AKTI, a1) & kMaerkValgt) != 0, art == 'S');
    }
}

// Both activities point to the same bell system. It has to stay while either of them is chosen and
// go when the last one is released.
TEST_F(BrikIndTest, AnActivityInLessonModeBringsItsBellSystemAndTheLastReleasedTakesItAway)
{
    const uint32_t risy = Add("risy", {{"id", 7}, {"Anvendt", 1}});
    const uint32_t a1 = Activity("1a"), a2 = Activity("2a");
    SetField(T("akti"), a1, {"risy_id", risy});
    SetField(T("akti"), a2, {"risy_id", risy});
    Aabn();
    rec.Clear();
    Vaelg(FOCUS_AKTI, a1);
    EXPECT_EQ(AktuelAVS.risyNr, risy);
    EXPECT_TRUE(Maerke(b->obj, FOCUS_RISY, risy) & kMaerkValgt);
    EXPECT_EQ(b->obj.difValg[FOCUS_RISY].valgtAntal, 1);
    const auto ring = rec.MessagesOf(UM_RING_SELECT);
    ASSERT_FALSE(ring.empty());
    // The pane hears of the bell system by record number; the same message with 0 tells it that
    // there is none.
    EXPECT_EQ(ring.back().wparam, risy);
    Vaelg(FOCUS_AKTI, a2);
    // a2 still needs the bell system, so releasing a1 leaves it in place. The next release takes
    // the last activity and clears the number, the mark and the count together.
    BrikIndChoose(b.get(), FOCUS_AKTI, a1, false);
    EXPECT_EQ(AktuelAVS.risyNr, risy);
    BrikIndChoose(b.get(), FOCUS_AKTI, a2, false);
    EXPECT_EQ(AktuelAVS.risyNr, 0u);
    EXPECT_FALSE(Maerke(b->obj, FOCUS_RISY, risy) & kMaerkValgt);
    EXPECT_EQ(b->obj.difValg[FOCUS_RISY].valgtAntal, 0);
    EXPECT_EQ(rec.MessagesOf(UM_RING_SELECT).back().wparam, 0u);
}

// gNiveauFag has three settings: 0 lets a subject with a level be chosen without a word, 1 asks,
// and 2 refuses with a message. For 1 the answer decides, so Ok and Cancel each have a case.
TEST_F(BrikIndTest, ASubjectWithLevelByNiveaufag)
{
    const uint32_t akti = Activity("1a");
    const uint32_t niveau = Add("skfa", {{"id", 51}, {"Skolefag", "MA"}, {"Niveau", uint32_t('A')}});
    // '-' in Niveau means no level. Such a subject is allowed under each of the settings.
    const uint32_t uden = Add("skfa", {{"id", 52}, {"Skolefag", "DA"}, {"Niveau", uint32_t('-')}});
    (void)akti;
    const struct {
        int niveaufag;
        UiAnswer svar;
        bool valgt;
        const char* tekst;
    } tilfaelde[] = {
        {0, UiAnswer::Ok, true, nullptr},
        {1, UiAnswer::Ok, true, "Fag med niveau!\nVil du vælge faget med niveau?"},
        {1, UiAnswer::Cancel, false, "Fag med niveau!\nVil du vælge faget med niveau?"},
        {2, UiAnswer::Ok, false, "Fag med niveau kan ikke vælges!"},
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.niveaufag);
        gNiveauFag = t.niveaufag;
        FreeAVS(&AktuelAVS);
        Aabn();
        rec.Clear();
        // The answer has to be laid ready before the call, because the box is answered from inside
        // BrikIndChoiceAllowed.
        rec.Answer(t.svar);
        EXPECT_EQ(BrikIndChoiceAllowed(b.get(), FOCUS_SKFA, niveau), t.valgt);
        if (t.tekst) {
            ASSERT_EQ(rec.Boxes().size(), 1u);
            EXPECT_EQ(rec.Boxes()[0].caption, "Valg af fag.");
            EXPECT_EQ(rec.Boxes()[0].text, t.tekst);
        } else {
            EXPECT_TRUE(rec.Boxes().empty());
        }
        EXPECT_TRUE(BrikIndChoiceAllowed(b.get(), FOCUS_SKFA, uden));
    }
}

TEST_F(BrikIndTest, SharedStudentsRefuseAnActivityWhileTheCheckIsOn)
{
    const uint32_t a1 = Activity("1a"), a2 = Activity("2a"), a3 = Activity("3a");
    // The relation joins a1 and a2 for the school year; a3 is in no relation and serves as the
    // activity that remains allowed.
    Add("elvrel2", {{"akti1_id", a2}, {"akti2_id", a1}, {"Startdato", 20240801}, {"Slutdato", 20250731}});
    Aabn();
    Vaelg(FOCUS_AKTI, a1);
    gCheckElevSammenfald = 1;
    rec.Clear();
    EXPECT_FALSE(BrikIndChoiceAllowed(b.get(), FOCUS_AKTI, a2));
    ASSERT_EQ(rec.Boxes().size(), 1u);
    EXPECT_EQ(rec.Boxes()[0].caption, "Elevsammenfald på aktivitet.");
    EXPECT_EQ(rec.Boxes()[0].text, "Aktiviteten kan ikke vælges, da der er elevsammenfald med valgt(e) "
                                   "aktivitet(er)!\nVælg 'Check fra' for at gennemføre valget!");
    EXPECT_TRUE(BrikIndChoiceAllowed(b.get(), FOCUS_AKTI, a3));
    // The relation is unchanged and only the check is off, which is the way out that the message
    // box offers the user.
    gCheckElevSammenfald = 0;
    EXPECT_TRUE(BrikIndChoiceAllowed(b.get(), FOCUS_AKTI, a2));
    // Marked objects are refused silently; a busy one only when its role checks overlaps.
    rec.Clear();
    // The mark is set by hand on an activity that was allowed a moment ago. The refusal then comes
    // from the mark, and so does that of a1, which is already chosen; neither shows a box.
    b->obj.difValg[FOCUS_AKTI].maerker[a3] = kMaerkPeriode;
    EXPECT_FALSE(BrikIndChoiceAllowed(b.get(), FOCUS_AKTI, a3));
    EXPECT_FALSE(BrikIndChoiceAllowed(b.get(), FOCUS_AKTI, a1));
    EXPECT_TRUE(rec.Boxes().empty());
}

// Esc works as a switch in a correction: with staff chosen it releases them, and with none chosen
// it fetches those of the opening from OprindeligAVS.
TEST_F(BrikIndTest, EscTwiceInACorrectionsStaffListReleasesThenBringsTheOpeningStaffBack)
{
    const uint32_t akti = Activity("1a");
    const uint32_t m1 = Employment("AA"), m2 = Employment("BB"), m3 = Employment("CC");
    const uint32_t r1 = Role("U"), r2 = Role("X");
    // The proposed role differs from both r1 and r2. If the second Esc chose the staff anew
    // instead of copying the opening's data, the roles would come out as this one.
    gRolleForslag[kForslagAnfo] = gRolleForslag[kForslagXAnfo] = Role("P");
    AVSAdd('K', akti, &AktuelAVS, 0, -1.0f);
    AVSAdd('M', m1, &AktuelAVS, r1, 45.0f);
    AVSAdd('M', m2, &AktuelAVS, r2, 30.0f);
    Aabning aab;
    aab.retArt = 'R';
    Aabn(aab);
    BrikIndGoToStep(b.get(), kTrinAnfo);
    // Makes the current staff {m1, m2, m3}, so that the first Esc has to release more than the
    // event was opened with, and the second must not bring m3 back.
    Vaelg(FOCUS_ANFO, m3);
    Key(Tast(kEsc));
    EXPECT_EQ(AktuelAVS.anfoAntal(), 0);
    EXPECT_EQ(b->obj.difValg[FOCUS_ANFO].valgtAntal, 0);
    Key(Tast(kEsc));
    EXPECT_EQ(AktuelAVS.anfoTab, (std::vector<uint32_t>{m1, m2}));
    EXPECT_EQ(AktuelAVS.skemarolTab, (std::vector<uint32_t>{r1, r2}));
    EXPECT_EQ(AktuelAVS.minutTab, (std::vector<float>{45.0f, 30.0f}));
    EXPECT_TRUE(Maerke(b->obj, FOCUS_ANFO, m2) & kMaerkValgt);
    EXPECT_FALSE(Maerke(b->obj, FOCUS_ANFO, m3) & kMaerkValgt);
    EXPECT_EQ(b->obj.difValg[FOCUS_ANFO].valgtAntal, 2);
    // Nothing to release and the same staff as when opened: Esc releases them again.
    rec.Clear();
    Key(Tast(kEsc));
    EXPECT_EQ(AktuelAVS.anfoAntal(), 0);
    EXPECT_EQ(rec.Beeps(), 0);
}

// A new event has no staff from the opening, so with an empty choice Esc has nothing to do in
// either direction and says so with a beep.
TEST_F(BrikIndTest, EscWithNothingToReleaseOrBringBackBeeps)
{
    Employment("AA");
    Aabn();
    BrikIndGoToStep(b.get(), kTrinAnfo);
    rec.Clear();
    Key(Tast(kEsc));
    EXPECT_EQ(rec.Beeps(), 1);
}

// Rooms whose number starts with '*' are not taken by "choose all". The star room is chosen
// beforehand to show that the key also releases it: the result is {l1, l2} and not three rooms.
TEST_F(BrikIndTest, CtrlShiftAChoosesAllButStarRoomsAndCtrlShiftCReleasesThem)
{
    const uint32_t l1 = Add("loka", {{"id", 61}, {"Lokalenr", "101"}});
    const uint32_t stj = Add("loka", {{"id", 62}, {"Lokalenr", "*ude"}});
    const uint32_t l2 = Add("loka", {{"id", 63}, {"Lokalenr", "102"}});
    gRolleForslag[kForslagLoka] = Add("lokrolle", {{"id", 64}, {"Lokalerolle", uint32_t('A')}});
    Aabn();
    BrikIndGoToStep(b.get(), kTrinLoka);
    Vaelg(FOCUS_LOKA, stj);
    Key(Tast('A', true, true));
    EXPECT_EQ(AktuelAVS.lokaTab, (std::vector<uint32_t>{l1, l2}));
    // Each room gets the proposed role, at the same index as the room. A shorter role table would
    // shift the roles on to other rooms.
    EXPECT_EQ(AktuelAVS.lokrolleTab, (std::vector<uint32_t>{gRolleForslag[kForslagLoka], gRolleForslag[kForslagLoka]}));
    EXPECT_FALSE(Maerke(b->obj, FOCUS_LOKA, stj) & kMaerkValgt);
    EXPECT_EQ(b->obj.difValg[FOCUS_LOKA].valgtAntal, 2);
    Key(Tast('C', true, true));
    EXPECT_EQ(AktuelAVS.lokaAntal(), 0);
    EXPECT_EQ(b->obj.difValg[FOCUS_LOKA].valgtAntal, 0);
}

// The number for a staff member is how many live events they have together with the chosen
// activities. Events of another activity and deleted ones do not count.
TEST_F(BrikIndTest, TheStaffCountsOfTheChosenActivitiesAnswerTheComputedColumns)
{
    const uint32_t a1 = Activity("1a"), a2 = Activity("2a");
    SetField(T("akti"), a1, {"StartUge", ColumnToWeek(1)});
    SetField(T("akti"), a1, {"SlutUge", ColumnToWeek(gAntalUger)});
    const uint32_t m1 = Employment("AA"), m2 = Employment("BB");
    EventSpec e;
    // One event with two rows: the activity and m1 in the first, m2 without an activity in the
    // second. m2 counts for the activity too, since both rows belong to the same event.
    AddEvent(e, {{a1, m1}, {0, m2}});
    // e is reused, so this column also applies to the events added after it. In all m1 meets a1 in
    // two events, and m2 in one, as the other two have another activity or are deleted.
    e.kol = 2;
    AddEvent(e, {{a1, m1}});
    AddEvent(e, {{a2, m2}});                               // another activity
    // 0x08 is the bit for deleted; the rest of the status is as for a normal event.
    e.status = 0x48;
    AddEvent(e, {{a1, m2}});                               // deleted
    Aabn();
    BrikIndGoToStep(b.get(), kTrinAnfo);
    Vaelg(FOCUS_AKTI, a1);
    EXPECT_EQ(BrikIndAnfoVaerdi(b.get(), 1, intptr_t(m1)), 2);
    EXPECT_EQ(BrikIndAnfoVaerdi(b.get(), 1, intptr_t(m2)), 1);
    EXPECT_EQ(BrikIndAnfoVaerdi(b.get(), 0, intptr_t(m1)), 0);
}

// Shadowing is a property of the link between activity and subject in the skph table. The keys
// write it there at once and leave the event's own subject empty.
TEST_F(BrikIndTest, ShadowSubjectOnCtrlInsertAndOffOnCtrlDelete)
{
    const uint32_t akti = Activity("1a");
    const uint32_t skfa = Add("skfa", {{"id", 51}, {"Skolefag", "MA"}, {"Niveau", uint32_t('-')}});
    const uint32_t skph = Add("skph", {{"akti_id", akti}, {"skfa_id", skfa}});
    Aabn();
    Vaelg(FOCUS_AKTI, akti);
    BrikIndGoToStep(b.get(), kTrinSkfa);
    auto& liste = b->liste[FOCUS_SKFA];
    liste.aktuel = 1 + int(std::find(liste.objTab.begin(), liste.objTab.end(), skfa) - liste.objTab.begin());
    static const Felt fSkyg{&gTabDef_skph, "SkygFaget"};
    // Reads the record anew at each call, so the checks see what has been stored and not an
    // earlier value.
    auto skyg = [&]() { return GetU8(RecOf(T("skph"), skph), fSkyg); };
    Key(Tast(kIns, true));
    EXPECT_EQ(skyg(), 1);
    // The window keeps a mark per subject for drawing. It has to follow the stored field in both
    // directions.
    EXPECT_EQ(b->skfaMaerke[skfa], 1);
    EXPECT_EQ(AktuelAVS.skfaNr, 0u);
    Key(Tast(kDel, true));
    EXPECT_EQ(skyg(), 0);
    EXPECT_EQ(b->skfaMaerke[skfa], 0);
    // The shortcut list names the same keys.
    const ShortCutTab* g = BrikIndListGenveje(b.get(), FOCUS_SKFA);
    bool ins = false, del = false;
    // The table has no count; it ends at the first entry whose key text is null or empty.
    for (const KeyRec* k = g->Tast; k->TastTekst && *k->TastTekst; ++k) {
        if (k->Ctrl && k->Key == kIns) ins = std::string(k->Tekst) == "Skyg valgt fag.";
        if (k->Ctrl && k->Key == kDel) del = std::string(k->Tekst) == "Ophæv skygget valgt fag.";
    }
    EXPECT_TRUE(ins);
    EXPECT_TRUE(del);
}

// Typed letters are collected into a text that is matched against the sort column. A letter that
// makes the text match nothing starts a new text by itself, and if that fails as well the text is
// emptied.
TEST_F(BrikIndTest, TypeAheadFindsRowsAndRestartsAtAKeyThatMatchesNothing)
{
    Activity("ba");
    // The literal is split because a hex escape takes all the hex digits that follow: in
    // "\xC6bler" the b would become part of the number.
    Activity("\xC6" "bler");   // Æbler
    Activity("bx");
    Activity("ab");
    Aabn();
    BrikIndGoToStep(b.get(), kTrinAkti);
    auto aktuelNavn = [&]() {
        // Gives the current record's text in the column the list is sorted by, the same column
        // that typing searches.
        return std::string(FieldValueText(nullptr, &gTabDef_akti, &gTabData_akti, BrikIndSortFelt(b.get(), 0),
                                          BrikIndAktuelObjekt(b.get()), 0, 0, 0, true));
    };
    Key(Tast('B'));
    EXPECT_EQ(aktuelNavn().substr(0, 2), "ba");
    Key(Tast('X'));   // "BX"
    EXPECT_EQ(aktuelNavn().substr(0, 2), "bx");
    Key(Tast('A'));   // "BXA" matches nothing: "A" alone
    EXPECT_EQ(aktuelNavn().substr(0, 2), "ab");
    EXPECT_EQ(b->liste[FOCUS_AKTI].typeAhead, "A");
    Key(Tast(192));   // the key of Æ
    EXPECT_EQ(aktuelNavn().substr(0, 1), "\xC6");
    // A key that matches nothing at all clears the text and goes on to the list keys.
    EXPECT_EQ(BrikIndKey(b.get(), 0, Tast('Q')), 0);
    // The asking call above returns 0, so the key is free for the list's other shortcuts.
    // Executing it still has the effect of clearing the collected text.
    Key(Tast('Q'));
    EXPECT_EQ(b->liste[FOCUS_AKTI].typeAhead, "");
}

// The codes 189 to 222 are the keys that carry these characters on a Danish keyboard; 0 means that
// the key types nothing that can be searched for.
TEST(TypeAhead, KeysAndWindows1252CaseFolding)
{
    const struct {
        int vk;
        char tegn;
    } taster[] = {{189, '-'}, {190, '.'}, {191, '*'}, {192, '\xC6'}, {221, '\xC5'}, {222, '\xD8'},
                  {'A', 'A'}, {'7', '7'}, {0x20, 0},    {0x70, 0}};
    for (const auto& t : taster) EXPECT_EQ(TypeAheadTegn(t.vk), t.tegn) << t.vk;
    // Leading blanks in the row's text are skipped before the comparison, and the typed text may
    // be shorter than the row's but not longer.
    EXPECT_TRUE(BeginsWithFolded("  \xE6\xF8\xE5 x", "\xC6\xD8\xC5"));   // æøå against ÆØÅ
    EXPECT_TRUE(BeginsWithFolded("\xE9t\xE9", "\xC9T"));
    // These two codes lie 0x20 apart just like the pairs of capital and small letters around them,
    // so folding by that distance alone would make them equal.
    EXPECT_FALSE(BeginsWithFolded("\xF7", "\xD7"));   // ÷ and × are no letters
    EXPECT_FALSE(BeginsWithFolded("ab", "abc"));
    // These pairs do not have the distance of 0x20: 0x9A and 0x8A are 0x10 apart, and 0xFF goes
    // with 0x9F. They need a rule of their own.
    EXPECT_TRUE(BeginsWithFolded("\x9A\xFF", "\x8A\x9F"));   // š ÿ against Š Ÿ
}

// --- The in-place editors ------------------------------------------------------------------------

namespace {

// What the fake editors are given and answer.
struct FakeEditor {
    // Names ending in Ind are what the window handed to the editor, and those ending in Ud are
    // what the fake answers. A test assigns a fresh FakeEditor first, so values from an earlier
    // test cannot pass for new ones.
    int x = 0, y = 0;
    float talInd = 0, min = 0, max = 0, ekstra = 0;
    float talUd = 0;
    // prioInd starts at -1, a value the window does not hand over in these tests, so a 0 seen
    // afterwards shows that the editor was called.
    int kodeUd = 0, prioUd = 0, prioInd = -1;
    bool ok = true;
    std::string tekstInd, tekstUd;
    int raekkeUnderTiden = -1;
} gFake;

bool FakeTal(BrikIndStruct* b, InPlaceTalRec* r)
{
    gFake.x = r->X;
    gFake.y = r->Y;
    gFake.talInd = r->Vaerdi;
    gFake.min = r->Min;
    gFake.max = r->Max;
    gFake.ekstra = r->Ekstra;
    // Read during the call, because the window unselects the row only while the editor is open;
    // afterwards the row is back.
    gFake.raekkeUnderTiden = b->liste[FOCUS_ANFO].aktuel;
    // The answer is written even when ok is false. The window must therefore go by the return
    // value and not by a changed number.
    r->Vaerdi = gFake.talUd;
    return gFake.ok;
}
bool FakeKode(BrikIndStruct*, InPlaceKodeRec* r)
{
    r->Vaerdi = gFake.kodeUd;
    return gFake.ok;
}
bool FakePrio(BrikIndStruct*, InPlacePrioritetRec* r)
{
    gFake.x = r->X;
    gFake.prioInd = r->Vaerdi;
    r->Vaerdi = gFake.prioUd;
    return gFake.ok;
}
bool FakeTekst(BrikIndStruct*, InPlaceTekstRec* r)
{
    gFake.tekstInd = r->Tekst;
    // The text goes back through the caller's own buffer, which has to hold Max characters and the
    // closing zero. Longer answers are cut.
    std::snprintf(r->Tekst, size_t(r->Max) + 1, "%s", gFake.tekstUd.c_str());
    return gFake.ok;
}
// Filled by position: the last four entries are the number, code, priority and text editors. The
// first six are null, so a test using this table must not lead the window to them.
const BrikIndVindueFunk kFakeFunk = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                     FakeTal, FakeKode, FakePrio, FakeTekst};

}  // namespace

// Minutes given to a staff member who is not in the event are kept by the window and used when
// that member is chosen. For a chosen member they go into the event at once.
TEST_F(BrikIndTest, MinutesTypedForAStaffMemberNotChosenAreUsedWhenChosen)
{
    const uint32_t akti = Activity("1a");
    const uint32_t m1 = Employment("AA");
    Aabn();
    // Set after Aabn, which makes a new struct. The activity is chosen next because the minutes
    // editor refuses to open without one.
    b->ui = &kFakeFunk;
    Vaelg(FOCUS_AKTI, akti);
    BrikIndGoToStep(b.get(), kTrinAnfo);
    auto& liste = b->liste[FOCUS_ANFO];
    liste.aktuel = 1 + int(std::find(liste.objTab.begin(), liste.objTab.end(), m1) - liste.objTab.begin());
    gFake = FakeEditor();
    gFake.talUd = 45.0f;
    // 'n' turns the norm check off, which gives the wide limits 0 to 999.99 seen below.
    gCheckMinutNorm = 'n';
    Key(Tast('M', true));
    EXPECT_EQ(gFake.talInd, 0.0f);
    EXPECT_EQ(gFake.min, 0.0f);
    EXPECT_FLOAT_EQ(gFake.max, 999.99f);
    EXPECT_EQ(gFake.ekstra, 60.0f);
    EXPECT_EQ(gFake.raekkeUnderTiden, 0) << "the row is unselected while the editor is open";
    EXPECT_EQ(liste.aktuel, 1 + int(std::find(liste.objTab.begin(), liste.objTab.end(), m1) - liste.objTab.begin()));
    // Typing minutes does not choose the staff member; that takes the Space that follows, and the
    // 45 minutes come along with it.
    EXPECT_EQ(AktuelAVS.anfoAntal(), 0);
    Key(Tast(kSpace));
    ASSERT_EQ(AktuelAVS.anfoTab, std::vector<uint32_t>{m1});
    EXPECT_EQ(AktuelAVS.minutTab[0], 45.0f);
    // Chosen: a change goes into the event too; Cancel changes nothing.
    gFake.talUd = 30.0f;
    Key(Tast('M', true));
    EXPECT_EQ(gFake.talInd, 45.0f);
    EXPECT_EQ(AktuelAVS.minutTab[0], 30.0f);
    gFake.ok = false;
    // The editor leaves 10 in its record but answers false, so the event has to keep 30.
    gFake.talUd = 10.0f;
    Key(Tast('M', true));
    EXPECT_EQ(AktuelAVS.minutTab[0], 30.0f);
    // In day mode no minutes can be given.
    b->tidsMode = 'D';
    rec.Clear();
    gFake.ok = true;
    Key(Tast('M', true));
    ASSERT_EQ(rec.Boxes().size(), 1u);
    EXPECT_EQ(rec.Boxes()[0].caption, "Begivenhed ikke OK");
    EXPECT_EQ(rec.Boxes()[0].text, "Der kan ikke angives et minuttal, når der opmærkes dage.");
    EXPECT_EQ(AktuelAVS.minutTab[0], 30.0f);
}

// Each activity's group gives a range, and the limits are what satisfies all of them: the highest
// minimum and the lowest maximum. Here 40 to 60 and 45 to 55 give 45 to 55. The window is not
// opened, since the function reads the chosen activities from AktuelAVS.
TEST_F(BrikIndTest, MinuteLimitsFromTheEducationGroupsOfTheChosenActivities)
{
    const uint32_t u1 = Add("udgr", {{"id", 71}, {"Minimum_minutnorm", 40}, {"Maximum_minutnorm", 60}});
    const uint32_t u2 = Add("udgr", {{"id", 72}, {"Minimum_minutnorm", 45}, {"Maximum_minutnorm", 55}});
    const uint32_t a1 = Activity("1a"), a2 = Activity("2a");
    SetField(T("akti"), a1, {"udgr_id", u1});
    SetField(T("akti"), a2, {"udgr_id", u2});
    AVSAdd('K', a1, &AktuelAVS, 0, -1.0f);
    AVSAdd('K', a2, &AktuelAVS, 0, -1.0f);
    float lo = 0, hi = 0;
    gCheckMinutNorm = 'j';
    MinutGraenser(&lo, &hi);
    EXPECT_EQ(lo, 45.0f);
    EXPECT_EQ(hi, 55.0f);
    gCheckMinutNorm = 'n';
    MinutGraenser(&lo, &hi);
    EXPECT_EQ(lo, 0.0f);
    EXPECT_FLOAT_EQ(hi, 999.99f);
}

// The original priorities are kept in a table with one entry per activity record, made at the
// first change. An entry is written once, so that a second change does not replace the true
// original by an intermediate value.
TEST_F(BrikIndTest, APriorityChangedTwiceKeepsTheFirstValue)
{
    // The table is global and outlives a window, so it is freed before the test as well as after
    // it.
    FreeAktiPrioOrigTab();
    const uint32_t akti = Activity("1a");
    Aabn();
    b->ui = &kFakeFunk;
    Vaelg(FOCUS_AKTI, akti);
    BrikIndGoToStep(b.get(), kTrinAkti);
    b->liste[FOCUS_AKTI].aktuel = FindInObjTab(b->liste[FOCUS_AKTI], akti);
    gFake = FakeEditor();
    // The editor's 2 is stored as 255 and shown as 2 again on the next opening; 0 and 1 are the
    // same in both forms.
    gFake.prioUd = 2;
    Key(Tast('P', true));
    EXPECT_EQ(gFake.prioInd, 0);
    static const Felt fPrio{&gTabDef_akti, "Skema_prioritet"};
    EXPECT_EQ(GetU8(RecOf(T("akti"), akti), fPrio), 255);
    ASSERT_NE(AktiPrioOrigTab, nullptr);
    EXPECT_EQ(AktiPrioOrigTab[akti], 0);
    gFake.prioUd = 1;
    Key(Tast('P', true));
    EXPECT_EQ(gFake.prioInd, 2);
    EXPECT_EQ(GetU8(RecOf(T("akti"), akti), fPrio), 1);
    // Still the 0 from before the first change. The value found at the second change was 255, and
    // that one must not be recorded.
    EXPECT_EQ(AktiPrioOrigTab[akti], 0);
    for (uint32_t r = 0; r < AktiPrioOrigAntal; ++r)
        if (r != akti) {
            EXPECT_EQ(AktiPrioOrigTab[r], kPrioUaendret) << r;
        }
    FreeAktiPrioOrigTab();
}

// The editor has to be placed over the cell as it is seen, so the list's horizontal scroll offset
// is taken off the column's place.
TEST_F(BrikIndTest, TheEditorOpensOverTheCellShownWhenTheColumnsAreScrolled)
{
    SwtFreeAll();
    // Two columns for the staff list, with the minutes as the second. Its left edge is then the
    // width of the first, which gives an expected value that is not 0.
    SwtAddField(0, 15, 'M', SwtField{0, 2, 1, 0, 0, 10, 2, 0, 0, 0, nullptr});
    SwtAddField(0, 15, 'M', SwtField{0, 2, kKolonneMinutter, 0, 0, 6, 2, 0, 0, 0, nullptr});
    const uint32_t akti = Activity("1a");
    Employment("AA");
    Aabn();
    b->ui = &kFakeFunk;
    Vaelg(FOCUS_AKTI, akti);
    BrikIndGoToStep(b.get(), kTrinAnfo);
    auto& liste = b->liste[FOCUS_ANFO];
    liste.aktuel = 1;
    int x0 = 0, y0 = 0;
    ASSERT_TRUE(BrikIndCellePlads(b.get(), FOCUS_ANFO, kKolonneMinutter, &x0, &y0));
    EXPECT_EQ(x0, SwtFieldWidth('M', 15, 0, 0));
    EXPECT_GT(x0, 0);
    // With the list scrolled 25 to the left, the cell lies at x0 - 25. The first row gives y = 0.
    liste.hOffset = 25;
    gFake = FakeEditor();
    Key(Tast('M', true));
    EXPECT_EQ(gFake.x, x0 - 25);
    EXPECT_EQ(gFake.y, 0);
    // The layouts are global, so they are removed again for the tests that come after.
    SwtFreeAll();
}

// The text typed in the remark box goes to the event's remark record, an empty text takes the
// remark off the event, and ending the box without one brings back the remark the event was opened
// with.
TEST_F(BrikIndTest, TheRemarkBoxsTextAndEnd)
{
    const uint32_t bem = Add("bem", {{"id", 81}, {"Betegnelse", "gammel"}});
    AktuelAVS.bemNr = bem;
    Aabn();
    static const Felt fTekst{&gTabDef_bem, "Betegnelse"}, fAnvendt{&gTabDef_bem, "Anvendt"};
    const std::string lang(80, 'x');
    // Two blanks and 80 letters go in. The leading blanks are removed before the text is cut, so
    // 54 letters are stored and not 52.
    BrikIndBemTekst(b.get(), 0, ("  " + lang).c_str());
    EXPECT_EQ(std::string(GetText(RecOf(T("bem"), bem), fTekst)), lang.substr(0, 54));
    EXPECT_EQ(GetU32(RecOf(T("bem"), bem), fAnvendt), 1u);
    BrikIndBemTekst(b.get(), 0, "   ");
    EXPECT_EQ(AktuelAVS.bemNr, 0u);
    OprindeligAVS.bemNr = bem;
    // The event has no remark at this point, since the blank text above removed it. Ending then
    // takes the number from OprindeligAVS.
    BrikIndBemSlut(b.get(), 0);
    EXPECT_EQ(AktuelAVS.bemNr, bem);
}

// Pressing the button of the sort column turns the direction round, and another column sorts
// ascending by that one. The current row follows its record and not its position.
TEST_F(BrikIndTest, ASortButtonReversesOrChangesTheSortColumnAndKeepsTheCurrentObject)
{
    SwtFreeAll();
    const int navn = FindFieldByName(&gTabDef_akti, "Aktivitet");
    const int type = FindFieldByName(&gTabDef_akti, "Type");
    SwtAddField(0, 15, 'K', SwtField{0, 2, navn, 0, 0, 10, 2, 0, 0, 0, nullptr});
    SwtAddField(0, 15, 'K', SwtField{0, 2, type, 0, 0, 6, 2, 0, 0, 0, nullptr});
    // By name the order is a, b, c. By type it is HOLD, IVAK, OVAK, that is c, b, a. The two
    // columns therefore sort in opposite directions.
    const uint32_t a = Activity("a", "OVAK"), c = Activity("c", "HOLD"), bb = Activity("b", "IVAK");
    Aabn();
    BrikIndGoToStep(b.get(), kTrinAkti);
    DifValg& d = b->liste[FOCUS_AKTI];
    SortDifValg(b.get(), FOCUS_AKTI);
    d.aktuel = FindInObjTab(d, bb);
    ASSERT_EQ(d.objTab, (std::vector<uint32_t>{c, bb, a})) << "a layout starts sorted by its second column";
    BrikIndSwtSelect(b.get(), IDC_BRIKIND_KOLONNE + 0, 'd');   // by name
    EXPECT_EQ(d.objTab, (std::vector<uint32_t>{a, bb, c}));
    // 112 is the picture for ascending and 111 for descending; a column that is not the sort
    // column has 0.
    EXPECT_EQ(KolonneKnapBillede(d, 0), 112);
    EXPECT_EQ(KolonneKnapBillede(d, 1), 0);
    BrikIndSwtSelect(b.get(), IDC_BRIKIND_KOLONNE + 0, 'd');   // the sort column again: descending
    EXPECT_EQ(d.objTab, (std::vector<uint32_t>{c, bb, a}));
    EXPECT_EQ(KolonneKnapBillede(d, 0), 111);
    EXPECT_EQ(BrikIndAktuelObjekt(b.get()), bb);
    d.aktuel = FindInObjTab(d, a);
    BrikIndSwtSelect(b.get(), IDC_BRIKIND_KOLONNE + 1, 'd');   // by type, ascending
    // The order is the same as with names descending, so the rows alone cannot show that the
    // column has changed. The picture checked on the next line does.
    EXPECT_EQ(d.objTab, (std::vector<uint32_t>{c, bb, a}));
    EXPECT_EQ(KolonneKnapBillede(d, 1), 112);
    EXPECT_EQ(BrikIndAktuelObjekt(b.get()), a);
    // The layout has two columns, 0 and 1. A column that does not exist is refused.
    EXPECT_FALSE(BrikIndSorter(b.get(), 2));
    EXPECT_EQ(SortKnapTip("Aktivitet"), "Sorter efter Aktivitet");
    SwtFreeAll();
}

namespace {

// A group number is a bit position in Gruppe: 0x03 is groups 0 and 1, and 0x08 is group 3. Number
// 31 shows all records.
TEST_F(BrikIndTest, AGroupLimitsTheListInFocusAndKeepsItsCurrentObject)
{
    const uint32_t a = Activity("a"), c = Activity("c"), d3 = Activity("d");
    SetField(T("akti"), a, {"Gruppe", 0x03});   // groups 0 and 1
    SetField(T("akti"), c, {"Gruppe", 0x02});   // group 1
    SetField(T("akti"), d3, {"Gruppe", 0x08});  // group 3
    const uint32_t rum = Add("loka", {{"id", 950}, {"Gruppe", 0x01}});
    Aabn();
    BrikIndGoToStep(b.get(), kTrinAkti);
    DifValg& d = b->liste[FOCUS_AKTI];
    // Works on a sorted copy, since the order of the rows is not what is tested here.
    auto listet = [&] {
        std::vector<uint32_t> v = d.objTab;
        std::sort(v.begin(), v.end());
        return v;
    };
    ASSERT_EQ(listet(), (std::vector<uint32_t>{a, c, d3}));
    d.aktuel = FindInObjTab(d, c);
    struct Case {
        int gruppe;
        std::vector<uint32_t> listet;
        int64_t aktuel;    // the current row's object after (-1: the list's own proposal)
    };
    // The cases run one after another in the same window, so each starts from the row that the one
    // before it left. Only the first is sure to begin with c as the current object.
    const Case cases[] = {
        {1, {a, c}, c},         // the current object stays current
        {3, {d3}, -1},
        {0, {a}, -1},
        {31, {a, c, d3}, -1},   // all groups again
        {29, {}, 0},            // an empty group: no row
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.gruppe);
        EXPECT_TRUE(BrikIndVisGruppe(b.get(), k.gruppe));
        EXPECT_EQ(listet(), k.listet);
        if (k.aktuel >= 0) {
            EXPECT_EQ(BrikIndAktuelObjekt(b.get()), uint32_t(k.aktuel));
        }
    }
    // The choice holds over a rebuild of the list (a choice elsewhere rebuilds it).
    BrikIndVisGruppe(b.get(), 3);
    DifValgByg(b.get(), FOCUS_AKTI);
    EXPECT_EQ(listet(), (std::vector<uint32_t>{d3}));
    // A list's group is its own: the rooms still list all.
    BrikIndGoToStep(b.get(), kTrinLoka);
    DifValgByg(b.get(), FOCUS_LOKA);
    EXPECT_EQ(b->liste[FOCUS_LOKA].objTab, (std::vector<uint32_t>{rum}));
    // The subject and bell-system lists have no groups.
    BrikIndGoToStep(b.get(), kTrinSkfa);
    // False means that nothing has been done, which is the answer for a list without groups.
    EXPECT_FALSE(BrikIndVisGruppe(b.get(), 1));
}

// A button command while the remark editor is open ends the editor as with Enter and comes back
// when it has closed; the command itself does not run inside the editor's call.
TEST_F(BrikIndTest, AButtonWhileTheRemarkIsOpenEndsTheRemarkAndComesBackAfter)
{
    static std::vector<std::string> kaldt;
    static BrikIndStruct* aaben = nullptr;
    kaldt.clear();
    ServiceScope<BrikIndServices> s([](BrikIndServices& r) {
        r.StoreEvent = [](BrikIndStruct*, int kommando, int*) {
            kaldt.push_back("gem " + std::to_string(kommando));
            return true;
        };
        // The window leaves the waiting command in bemKommando before it calls this service. The
        // fake writes it down and clears it, as the closing editor would have to do before the
        // command comes back.
        r.LukBem = [](BrikIndStruct* x) {
            kaldt.push_back("luk " + std::to_string(x->bemKommando));
            x->bemKommando = 0;
        };
    });
    Aabn();
    aaben = b.get();
    for (int kommando : {kKnapOk, kKnapAnvend, kKnapAnnuller}) {
        SCOPED_TRACE(kommando);
        kaldt.clear();
        gLukket.clear();
        // Only the flag is set, so the window behaves as if the remark editor were open while no
        // editor really runs.
        b->bemAaben = true;
        BrikIndButton(b.get(), kommando);
        // A single entry shows both halves of the rule: the editor was asked to end with this
        // command waiting, and nothing was stored yet.
        EXPECT_EQ(kaldt, std::vector<std::string>{"luk " + std::to_string(kommando)});
        EXPECT_TRUE(gLukket.empty()) << "the window stays while the remark editor runs";
        b->bemAaben = false;
    }
    // With the remark closed the command runs.
    kaldt.clear();
    BrikIndButton(aaben, kKnapOk);
    // The flag is off, so the same button goes straight to StoreEvent. 13 is the number of
    // kKnapOk.
    EXPECT_EQ(kaldt, std::vector<std::string>{"gem 13"});
}

// The events of a calling window's visible-event list that a lesson of a date meets: by their own
// lesson, or, placed by clock time, by the lessons their times cover in their bell system.
TEST_F(BrikIndTest, TheCallingWindowsEventsAtALessonOfADate)
{
    const uint32_t akti = Activity("8a"), risy = Ringesystem();
    const int kol = gAktuelUgeKolonne;
    const uint32_t dato = WeekDayToDate(ColumnToWeek(kol), 3);
    struct Begivenhed {
        EventSpec form;
        bool vist;   // in the window's list
    };
    // Each event that should be left out differs from a fitting one in one respect, and the clock
    // times tell them apart: if 905 or 910 turned up in the answer, it would show which rule had
    // failed.
    const Begivenhed begivenheder[] = {
        {{kol, 3, 2, 900, 945}, true},                                  // lesson 2 by its lesson
        {{kol, 3, 0, 1000, 1145, 0.0f, 0, 0x40, 1, risy}, true},        // by its times: lessons 3-4
        {{kol, 4, 2, 900, 945}, true},                                  // another weekday
        {{kol, 3, 2, 905, 950, 0.0f, 0, 0x48}, true},                   // deleted (0x08)
        {{kol, 3, 2, 910, 955}, false},                                 // not in the window's list
        {{kol + 1, 3, 2, 900, 945}, true},                              // another week
    };
    SkeStruct s;
    // Entry 0 of the list is not an event, so a blank one is put in first and the real ones follow
    // from 1.
    s.lkSkeVisListe.poster.resize(1);
    for (const Begivenhed& b : begivenheder) {
        const EventRef ev = AddEvent(b.form, {{akti}});
        // Such an event is in the store but not in the list, which checks that the list is
        // searched and not the store.
        if (!b.vist) continue;
        SkeVisPost p;
        // A post does not hold the event itself but its place: year index, week and first record.
        p.aarIndeks = uint8_t(ev.aarIndeks);
        p.uge = uint8_t(ev.uge);
        p.forste = ev.hoved;
        s.lkSkeVisListe.poster.push_back(p);
    }
    // Reduces the answer to pairs of start and end, which are enough to recognise the events
    // above.
    auto tider = [&](int lektion) {
        std::vector<std::pair<uint32_t, uint32_t>> v;
        for (const KalderBegivenhed& k : SkemaLektionsBegivenheder(&s, dato, lektion)) v.emplace_back(k.starttid, k.sluttid);
        return v;
    };
    using V = std::vector<std::pair<uint32_t, uint32_t>>;
    EXPECT_EQ(tider(2), (V{{900, 945}}));
    EXPECT_EQ(tider(3), (V{{1000, 1145}}));
    EXPECT_EQ(tider(4), (V{{1000, 1145}}));
    // The event by clock time runs from 10:00 to 11:45 and covers lessons 3 and 4, so lesson 5 has
    // none. Lesson 0 gives none either, although that is the number stored in the event placed by
    // its times.
    EXPECT_EQ(tider(5), V{});
    EXPECT_EQ(tider(0), V{});
    EXPECT_TRUE(SkemaLektionsBegivenheder(nullptr, dato, 2).empty());
}

// The special list's rows are entries of the special table: typed keys find them by their
// activity type.
TEST_F(BrikIndTest, TypeAheadInTheSpecialListFindsTheActivityType)
{
    const SpecielTabScope gemt;
    // Emptied so that the three entries pushed next are numbers 1, 2 and 3, which the list's rows
    // and the expected values refer to.
    SpecielTab.clear();
    SpecielTab.push_back(SpecielRec{"FE", "", 1, 1, 1, 0, 20240801, 20250731});
    SpecielTab.push_back(SpecielRec{"SYG", "", 2, 1, 2, 0, 20240801, 20250731});
    SpecielTab.push_back(SpecielRec{"SO", "", 3, 1, 3, 0, 20240801, 20250731});
    Aabn();
    DifValg& d = b->liste[FOCUS_SPESKE];
    // The rows hold entry numbers counted from 1: 1 is "FE", 2 is "SYG" and 3 is "SO".
    d.objTab = {1, 2, 3};
    d.aktuel = 1;
    struct Case {
        char tegn;
        bool fundet;
        uint32_t aktuel;     // the current row's entry after
        const char* tekst;   // the typed text after
    };
    // 'S' finds entry 2 because "SYG" stands before "SO" in the list. The added 'O' makes "SO" and
    // moves on to entry 3.
    const Case cases[] = {
        {'S', true, 2, "S"},
        {'O', true, 3, "SO"},   // "SO": the third entry
        {'F', true, 1, "F"},    // "SOF" matches nothing: "F" alone
        {'Q', false, 1, ""},    // nothing at all: the text is cleared, the row stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tegn);
        // Asked and then executed with the same letter. If asking already added the letter, the
        // second call would search for "SS" and the first case would fail.
        EXPECT_EQ(BrikIndTypeAhead(b.get(), FOCUS_SPESKE, c.tegn, true), c.fundet) << "probe";
        EXPECT_EQ(BrikIndTypeAhead(b.get(), FOCUS_SPESKE, c.tegn, false), c.fundet);
        EXPECT_EQ(d.objTab[size_t(d.aktuel - 1)], c.aktuel);
        EXPECT_EQ(d.typeAhead, c.tekst);
    }
}

}  // namespace
