// The time dialog's fields and their coupling, its OK, and the time button's command around it
// with a scripted dialog and the record of the event window's schedule pane.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <numeric>
#include <string>

#include "kit/services.h"
#include "platform/messages.h"
#include "kit/keys.h"
#include "store/rules_fixture.h"
#include "store/avs.h"
#include "timetable/brikind.h"
#include "timetable/markgrid.h"
#include "timetable/rettid.h"
#include "timetable/skema.h"

namespace {

// The expected values are hhmm. Each row fits a number multiplied by ten at most twice, and only
// while it stays under 2400: "1" gives 100, "100" gives 1000, "95" stops at 950 and "24" at 240. A
// number over 2400 loses its last digit, so "2500" is 250. Text without digits gives 0.
TEST(RetTidFelter, TimesAndLessonsAsTyped)
{
    const struct {
        const char* tekst;
        uint32_t tid;
    } tider[] = {{"8", 800},     {"10", 1000},  {"95", 950}, {"2500", 250}, {"0875", 875}, {"960", 960},
                 {"08:30", 830}, {"", 0},       {"ab", 0},   {"100", 1000}, {"24", 240},  {"1", 100},
                 {"23", 2300},   {"2400", 2400}};
    for (const auto& t : tider) EXPECT_EQ(ParseTimeField(t.tekst), t.tid) << '"' << t.tekst << '"';
    EXPECT_NEAR(ParseStdLektField("7,4"), 7.4, 1e-9);
    EXPECT_NEAR(ParseStdLektField("1,2,5"), 12.5, 1e-9) << "the last comma is the point";
    // Two decimals are kept and what follows them is ignored, the unit letter included.
    EXPECT_NEAR(ParseStdLektField("2,333 t"), 2.33, 1e-9);
    EXPECT_EQ(ParseStdLektField("x"), 0.0);
}

// Runs the real RetTid against a hand-built editor and pane. Aabn must come first, since it makes
// both; Slot and Marker then place the cursor and the marks, and Koer plays the user. The dialog,
// the pane lookup and the event check are replaced through the service scopes at the end of the
// class.
class RetTidTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        FreeAVS(&AktuelAVS);
        FreeAVS(&OprindeligAVS);
        // The default day, 08:00 to 15:30, that the tests expect when nothing else supplies a
        // time. The remembered day times are zeroed below because a day-mode dialog confirmed in
        // one test would otherwise change the default end in the next.
        gStartTid = 800;
        gSlutTid = 1530;
        gRetTidDagStart = gRetTidDagSlut = 0;
        // The statics outlive a test, and an old gDialog may still refer to locals of the test
        // that set it. gTjekket is not reset here; a test that reads it must zero it first.
        gDialog = nullptr;
        gPane = nullptr;
    }
    void TearDown() override
    {
        FreeAVS(&AktuelAVS);
        FreeAVS(&OprindeligAVS);
        gRetTidDagStart = gRetTidDagSlut = 0;
        RulesTest::TearDown();
    }

    // The editor as the window opens it, its pane's record standing behind the pane handle.
    void Aabn(char mode, char retArt = 'B')
    {
        // The event's times are left as the caller set them, so a test of an existing event fills
        // in AktuelAVS before calling Aabn.
        AktuelAVS.retArt = retArt;
        AktuelAVS.regArt = 'S';
        AktuelAVS.tidsMode = mode;
        // Copied after the three fields above are set, so that the event and its original start
        // out alike.
        CopyAVS(&OprindeligAVS, &AktuelAVS);
        b = std::make_unique<BrikIndStruct>();
        b->hwnd = reinterpret_cast<UiWnd>(0x4000);
        // Made-up but distinct handles: Sendt tells the controls apart by them, and none names a
        // real window.
        for (int i = 0; i < kAntalKontroller; ++i) b->kontrol[i] = reinterpret_cast<UiWnd>(0x5000 + i);
        b->tidsMode = mode;
        // The pane: a dot schedule of one object in all weeks, the cursor in the current week
        // on the first shown day.
        pane = std::make_unique<SkeStruct>();
        pane->Layout = 'V';
        pane->AlleObjekter = 0;
        pane->PaneMode = 'B';
        pane->TidsMode = mode;
        uger_.assign(size_t(gAntalUger) + 1, 0);
        // Row k shows week k, so raekke_ serves both as the cursor's row and as the week index
        // into the mark table.
        std::iota(uger_.begin(), uger_.end(), 0u);
        pane->Ens.UgeTab = uger_.data();
        pane->UgeAkse.count = uint32_t(gAntalUger);
        pane->UgeAkse.current = uint32_t(raekke_);
        pane->Ens.StyrY = &pane->UgeAkse;
        pane->Ens.StyrX = &pane->SlotAkse;
        pane->BlokUger = gAntalUger;
        pane->BlokTab = std::make_shared<std::vector<uint8_t>>(BlokTabBytes(gAntalUger));
        // The day has to be set before Slot is called, because Slot reads it together with the
        // pane's time mode.
        dag_ = TidsModeInterval[TidsModeIndex(mode)].FoersteUgedag;
        Slot(TidsModeInterval[TidsModeIndex(mode)].FoersteSlot);
        gPane = pane.get();
        // The editor borrows the pane's mark table through a plain pointer. A mark set through one
        // is seen by the other, and the pane must stay alive as long as the editor uses the table.
        b->BlokTab = pane->BlokTab->data();
        b->BlokUger = pane->BlokUger;
        BrikIndStartTid(b.get());
        BrikIndOpsaet(b.get());
        BrikIndStartTrin(b.get());
    }
    // The cursor on a slot of its day.
    void Slot(int slot)
    {
        const TidsModeIntervalRec& m = TidsModeInterval[TidsModeIndex(pane->TidsMode)];
        // Positions count from 1. Day mode has one position per day and ignores the slot; the
        // other modes lay the days end to end, each SynligeSlots wide. The first slot of the first
        // shown day is therefore position 1, and two slots on the same day lie as far apart as
        // their numbers.
        pane->SlotAkse.current = pane->TidsMode == 'D' ? uint32_t(dag_ - m.FoersteUgedag + 1)
                                                       : uint32_t((dag_ - m.FoersteUgedag) * SynligeSlots(pane->TidsMode) +
                                                                  slot - m.FoersteSlot + 1);
    }
    void Marker(int foerste, int sidste) { MarkBlok(b->BlokTab, b->BlokUger, raekke_, dag_, foerste, sidste); }
    // Looks at the mark bit alone, so a slot that is only selected does not count as marked.
    bool Markeret(int slot) const { return b->BlokTab[BlokIndex(raekke_, dag_, slot)] & kBlokMarkeret; }
    // What the dialog showed when it opened, and a user who types into fields and presses OK.
    struct Bruger {
        std::string start, slut, lekt, titel;
        // Typed in this order, each field being left before the next is filled, so a later entry
        // meets the values the earlier one has already coupled.
        std::vector<std::pair<int, std::string>> taster;
        bool ok = true;
    };
    bool Koer(Bruger* u)
    {
        gDialog = [u](RetTidDlg* d) {
            // The texts are read before any typing, so the Bruger holds what RetTid itself put in
            // the dialog.
            u->start = d->felt[kRetTidStart];
            u->slut = d->felt[kRetTidSlut];
            u->lekt = d->felt[kRetTidStdLekt];
            u->titel = d->titel;
            for (const auto& [felt, tekst] : u->taster) {
                d->felt[felt] = tekst;
                RetTidFeltForladt(d, felt);
            }
            // With ok false RetTidOk is never called, which makes it a Cancel. A refusal by
            // RetTidOk also ends the scripted dialog with false, since nobody is there to correct
            // the field.
            return u->ok && RetTidOk(d, nullptr);
        };
        return RetTid(b.get());
    }
    size_t Sendt(unsigned msg, int ktl, uintptr_t wp) const
    {
        size_t n = 0;
        for (const RecordedMsg& m : rec.MessagesOf(msg)) n += m.wnd == b->kontrol[ktl] && m.wparam == wp;
        return n;
    }

    // Static because the service functions below capture nothing and can reach the test only
    // through these.
    static inline std::function<bool(RetTidDlg*)> gDialog;
    static inline SkeStruct* gPane = nullptr;
    static inline int gTjekket = 0;

    UiRecorder rec;
    std::unique_ptr<BrikIndStruct> b;
    std::unique_ptr<SkeStruct> pane;
    std::vector<uint32_t> uger_;
    int raekke_ = 5, dag_ = 1;
    ServiceScope<RetTidServices> tj_{[](RetTidServices& s) {
        s.KoerDialog = [](RetTidDlg* d) { return gDialog && gDialog(d); };
        s.Pane = [](UiWnd) { return gPane; };
        // Counts the calls and always reports success.
        s.CheckEvent = [](BrikIndStruct*, int*) { return ++gTjekket > 0; };
    }};
    ServiceScope<KitWindowServices> vinduer_{[](KitWindowServices& s) { s.BringWndToTop = nullptr; }};
};

// The coupling as a function of the working values: the field left, what it holds, and what
// the three fields and the working values become.
TEST_F(RetTidTest, LeavingAFieldCouplesTheOthers)
{
    Aabn('D');
    const struct {
        uint32_t start, slut;
        double lekt;
        int felt;
        const char* tekst;
        uint32_t nyStart, nySlut;
        const char *visStart, *visSlut, *visLekt;
        // The return value of RetTidFeltForladt: 5 in the rows where start and lessons change, 6
        // where end and lessons change, 0 where nothing does.
        int aendret;
    } cases[] = {
        // "8" in the start field: 08:00 and the lessons up to the end.
        {0, 1600, 16.0, kRetTidStart, "8", 800, 1600, "08:00", "16:00", "8,00", 5},
        // 7,4 standard lessons: the end is the start plus 7 hours 24 minutes.
        {800, 1600, 8.0, kRetTidStdLekt, "7,4", 800, 1524, "08:00", "15:24", "7,40", 6},
        {800, 1600, 8.0, kRetTidSlut, "2500", 800, 250, "08:00", "02:50", "5,17", 6},
        {800, 1600, 8.0, kRetTidSlut, "1215", 800, 1215, "08:00", "12:15", "4,25", 6},
        // The same time typed otherwise changes nothing, not even the text.
        {800, 1600, 8.0, kRetTidStart, "0800", 800, 1600, "0800", "16:00", "8,00", 0},
        {800, 1600, 8.0, kRetTidStdLekt, "8,001", 800, 1600, "08:00", "16:00", "8,001", 0},
        // Minutes of 60 or more are shown as read; OK refuses them.
        {800, 1600, 8.0, kRetTidStart, "0875", 875, 1600, "08:75", "16:00", "6,75", 5},
    };
    // Changes are measured against the working values, not the texts: the first case has start 0
    // behind a shown "08:00", and "8" counts as a change. Leaving a field refuses nothing. An end
    // of 02:50 against a start of 08:00 gives the plain distance, 5 hours 10 minutes or 5,17, and
    // 08:75 counts as 09:15, which leaves 6,75 up to 16:00.
    for (const auto& c : cases) {
        RetTidDlg d;
        RetTidInit(&d, b.get());
        d.start = c.start;
        d.slut = c.slut;
        d.stdLekt = c.lekt;
        d.felt[kRetTidStart] = "08:00";
        d.felt[kRetTidSlut] = "16:00";
        d.felt[kRetTidStdLekt] = "8,00";
        d.felt[c.felt] = c.tekst;
        EXPECT_EQ(RetTidFeltForladt(&d, c.felt), c.aendret) << c.tekst;
        EXPECT_EQ(d.start, c.nyStart) << c.tekst;
        EXPECT_EQ(d.slut, c.nySlut) << c.tekst;
        EXPECT_EQ(d.felt[kRetTidStart], c.visStart) << c.tekst;
        EXPECT_EQ(d.felt[kRetTidSlut], c.visSlut) << c.tekst;
        EXPECT_EQ(d.felt[kRetTidStdLekt], c.visLekt) << c.tekst;
    }
}

TEST_F(RetTidTest, OkTakesTheWorkingValuesOrKeepsTheDialogOpen)
{
    Aabn('D');
    b->Starttid = 800;
    b->Sluttid = 1520;
    b->StdLekt = 22.0f / 3.0f;   // 7.333...: shown and compared with two decimals
    RetTidDlg d;
    RetTidInit(&d, b.get());
    EXPECT_EQ(d.titel, "Ret dag");
    EXPECT_EQ(d.felt[kRetTidStdLekt], "7,33");
    b->TidRettet = 1;
    RetTidInit(&d, b.get());
    EXPECT_EQ(b->TidRettet, 0) << "opening clears the flag";
    // The field's 7,33 and the editor's 7.333 are equal at two decimals, so the rounding in the
    // text does not count as a correction.
    ASSERT_TRUE(RetTidOk(&d, nullptr));
    EXPECT_EQ(b->TidRettet, 0) << "OK without a change";
    EXPECT_TRUE(rec.Boxes().empty());

    // A field typed but not left is coupled by OK.
    RetTidInit(&d, b.get());
    d.felt[kRetTidSlut] = "1400";
    int aendret = 0;
    ASSERT_TRUE(RetTidOk(&d, &aendret));
    EXPECT_EQ(aendret, 6);
    EXPECT_EQ(b->TidRettet, 1);
    EXPECT_EQ(b->Sluttid, 1400u);
    EXPECT_FLOAT_EQ(b->StdLekt, 6.0f);

    // Refused: the box, the dialog stays open, the editor keeps its time.
    const struct {
        int felt;
        const char* tekst;
        const char* besked;
    } afvist[] = {
        {kRetTidSlut, "0700", kRetTidFejlTekst},    {kRetTidStart, "1400", kRetTidFejlTekst},
        {kRetTidStart, "0875", kRetTidMinutTekst},  {kRetTidSlut, "960", kRetTidMinutTekst},
        {kRetTidStdLekt, "0", kRetTidFejlTekst},
    };
    // The editor now stands at 08:00-14:00. A start of 14:00 is refused because the event would
    // have no length. 08:75 amounts to 09:15 and 9:60 to 10:00, both in order with the other time,
    // so only the minute check stops them.
    for (const auto& a : afvist) {
        rec.Clear();
        // Starts again from the editor's time, so one refused entry does not leak into the next,
        // and clears TidRettet, which must then stay 0.
        RetTidInit(&d, b.get());
        d.felt[a.felt] = a.tekst;
        EXPECT_FALSE(RetTidOk(&d, nullptr)) << a.tekst;
        const auto bokse = rec.Boxes();
        ASSERT_EQ(bokse.size(), 1u) << a.tekst;
        EXPECT_EQ(bokse[0].caption, "Fejl i tider");
        EXPECT_EQ(bokse[0].text, a.besked);
        EXPECT_EQ(bokse[0].icon, UiIcon::Warning);
        EXPECT_EQ(b->Starttid, 800u) << a.tekst;
        EXPECT_EQ(b->Sluttid, 1400u) << a.tekst;
        EXPECT_EQ(b->TidRettet, 0) << a.tekst;
    }
}

TEST_F(RetTidTest, ANewEventInTimeModeTakesTheMarkedRunAndIsMarkedToTheNewTime)
{
    Aabn('T');
    // Slots are five minutes and slot n begins (n - 1) * 5 minutes after midnight: 97 is 08:00 and
    // 100 is 08:15. The dialog is expected to open at 08:00, the start of the run and not of the
    // cursor's slot.
    Slot(100);
    Marker(97, 108);   // 08:00-09:00 through the cursor
    Bruger u;
    u.taster = {{kRetTidSlut, "10"}};
    ASSERT_TRUE(Koer(&u));
    EXPECT_EQ(u.titel, "Ret tid");
    EXPECT_EQ(u.start, "08:00");
    EXPECT_EQ(u.slut, "09:00");
    EXPECT_EQ(u.lekt, "1,00");
    EXPECT_EQ(b->Starttid, 800u);
    EXPECT_EQ(b->Sluttid, 1000u);
    EXPECT_FLOAT_EQ(b->StdLekt, 2.0f);
    EXPECT_EQ(b->TidRettet, 1);
    // The marks follow the new end: slot 120 ends at 120 * 5 = 600 minutes, 10:00, so 121 is the
    // first one outside.
    for (int s : {97, 108, 109, 120}) EXPECT_TRUE(Markeret(s)) << s;
    EXPECT_FALSE(Markeret(121));
    EXPECT_FALSE(Markeret(96));
    EXPECT_EQ(Sendt(UM_ACTIVATE, kKtlSkema, 0), 1u);
    EXPECT_GE(Sendt(UM_REFRESH, kKtlIndhold, 0), 1u);
    EXPECT_TRUE(b->besoegt[kTrinTider]) << "the window knows of the marks";
}

TEST_F(RetTidTest, WithoutARunTheCursorSlotRunsToTheDefaultEndWhichDayModeRemembers)
{
    Aabn('T');
    Slot(109);   // 09:00, nothing marked
    // An editor time that differs from the cursor's. A new event in time mode must not show it,
    // and Cancel must leave it standing.
    b->Starttid = 1000;
    b->Sluttid = 1100;
    Bruger u;
    u.ok = false;
    EXPECT_FALSE(Koer(&u));
    EXPECT_EQ(u.start, "09:00");
    EXPECT_EQ(u.slut, "15:30") << "[tider] sluttid";
    EXPECT_EQ(u.lekt, "6,50");
    // Cancel: the editor's time as it was, nothing marked.
    EXPECT_EQ(b->Starttid, 1000u);
    EXPECT_EQ(b->Sluttid, 1100u);
    EXPECT_FLOAT_EQ(b->StdLekt, 1.0f);
    EXPECT_FALSE(AnyMarked(2, b->BlokTab, b->BlokUger));
    EXPECT_EQ(Sendt(UM_ACTIVATE, kKtlSkema, 0), 1u);

    // A day-mode dialog keeps the editor's time and remembers what is confirmed.
    FreeAVS(&AktuelAVS);
    Aabn('D');
    Bruger dag;
    dag.taster = {{kRetTidSlut, "14"}};
    ASSERT_TRUE(Koer(&dag));
    EXPECT_EQ(dag.start, "08:00");
    EXPECT_EQ(dag.slut, "15:30");
    EXPECT_EQ(gRetTidDagSlut, 1400u);
    EXPECT_FALSE(AnyMarked(1, b->BlokTab, b->BlokUger)) << "day mode marks nothing";

    FreeAVS(&AktuelAVS);
    Aabn('T');
    // The same cursor as in the first dialog, but the end is now the 14:00 confirmed in day mode
    // instead of 15:30. OK without typing leaves TidRettet at 0 and still marks the run, up to
    // slot 168, which ends at 840 minutes.
    Slot(109);
    Bruger igen;
    ASSERT_TRUE(Koer(&igen));
    EXPECT_EQ(igen.slut, "14:00");
    EXPECT_EQ(b->TidRettet, 0);
    EXPECT_FLOAT_EQ(b->StdLekt, 5.0f) << "recomputed from start and end";
    EXPECT_TRUE(Markeret(109));
    EXPECT_TRUE(Markeret(168));
    EXPECT_FALSE(Markeret(169));
}

TEST_F(RetTidTest, ACorrectionKeepsItsTimeAndChecksAndADraggingPaneOpensNothing)
{
    // Set before Aabn, which copies the event to its original and opens the editor on it.
    AktuelAVS.Starttid = 1000;
    AktuelAVS.Sluttid = 1130;
    AktuelAVS.Antal_std_lektioner = 1.5f;
    Aabn('T', 'R');
    Slot(100);
    // A marked run through the cursor, as in the test of a new event, but here the dialog must
    // show the event's own 10:00-11:30 and not 08:00-08:20.
    Marker(97, 100);
    b->BlokTab[BlokIndex(raekke_, dag_, 98)] |= kBlokValgt;
    gTjekket = 0;
    Bruger u;
    u.taster = {{kRetTidStdLekt, "2"}};
    ASSERT_TRUE(Koer(&u));
    EXPECT_EQ(u.start, "10:00");
    EXPECT_EQ(u.slut, "11:30");
    // Two lessons from 10:00 move the end from 11:30 to 12:00.
    EXPECT_EQ(b->Sluttid, 1200u);
    EXPECT_EQ(b->trin, kTrinTider);
    EXPECT_EQ(gTjekket, 1);
    EXPECT_FALSE(Markeret(98)) << "the selected slot's mark is removed";
    EXPECT_TRUE(Markeret(97));
    EXPECT_TRUE(Markeret(99));
    EXPECT_EQ(Sendt(UM_SKEMA_EDIT_REMARK, kKtlSkema, 0), 1u);
    // The pane is given Down and then Up to redraw its cursor.
    std::vector<uintptr_t> taster;
    for (const RecordedMsg& m : rec.MessagesOf(kWmKeyDown))
        if (m.wnd == b->kontrol[kKtlSkema]) taster.push_back(m.wparam);
    EXPECT_EQ(taster, (std::vector<uintptr_t>{uintptr_t(kVkDown), uintptr_t(kVkUp)}));

    // Drops the first dialog's messages, so the count below belongs to the refused call alone.
    rec.Clear();
    pane->StregMode = 2;   // a stroke that unmarks
    bool aabnet = false;
    // Would confirm if it were run, so both the false result and the untouched flag show that the
    // dialog was never opened.
    gDialog = [&aabnet](RetTidDlg*) { return aabnet = true; };
    EXPECT_FALSE(RetTid(b.get()));
    EXPECT_FALSE(aabnet);
    EXPECT_EQ(Sendt(UM_REFRESH, kKtlIndhold, 0), 1u);
    EXPECT_EQ(b->Sluttid, 1200u);
}

}  // namespace
