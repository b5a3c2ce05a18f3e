// The event window's selection lists without a window: what each list holds, its proposed
// current row, the marks of the event's state and the mark grid, and the row colours, on a small
// school of the rule fixture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "kit/switchfield.h"
#include "shell/settings.h"
#include "store/absence.h"
#include "store/avs.h"
#include "store/calendar.h"
#include "store/predicates.h"
#include "store/rules_fixture.h"
#include "timetable/brikind.h"
#include "timetable/difvalg.h"
#include "timetable/markgrid.h"
#include "timetable/periodetjek.h"

namespace {

// Fixture for the list cases. The builders return record numbers, which are also what a list's
// rows hold, so expected rows can be written as those numbers. A case adds its records, fills
// AktuelAVS, calls Aabn to build the lists, and then, where it tests busy or period marks, marks
// slots and calls MarkerOptagne.
class DifValgTest : public RulesTest {
protected:
    // The event being edited and its original are globals, so both are emptied before each case;
    // rows left by an earlier case would otherwise change lists and marks. The week is read after
    // the base set-up.
    void SetUp() override
    {
        RulesTest::SetUp();
        FreeAVS(&AktuelAVS);
        FreeAVS(&OprindeligAVS);
        uge_ = ColumnToWeek(gAktuelUgeKolonne);
    }
    void TearDown() override
    {
        FreeAVS(&AktuelAVS);
        FreeAVS(&OprindeligAVS);
        RulesTest::TearDown();
    }

    // Records as the loader leaves them: the weeks of the whole period, a group.
    uint32_t Akti(const char* navn, uint32_t gruppe = 1, const char* type = "HOLD")
    {
        const uint32_t r = Activity(navn, type);
        Klar(T("akti"), r, gruppe);
        SetField(T("akti"), r, {"RisyOk", 1});
        return r;
    }
    uint32_t Anfo(const char* initialer, uint32_t gruppe = 1)
    {
        const uint32_t r = Employment(initialer);
        Klar(T("anfo"), r, gruppe);
        return r;
    }
    uint32_t Loka(const char* nr, uint32_t gruppe = 1)
    {
        const uint32_t r = Add("loka", {{"id", ++ids_}, {"Lokalenr", nr}, {"Fradato", 20240801}, {"Tildato", 20250731}});
        Klar(T("loka"), r, gruppe);
        return r;
    }
    uint32_t Skfa(const char* navn, const char* niveau = "-")
    {
        return Add("skfa", {{"id", ++ids_}, {"Skolefag", navn}, {"Niveau", niveau}});
    }
    // Links a subject to an activity. With skyg 1 the subject is a shadow subject on that
    // activity, which the subject list shows as mark 1 in skfaMaerke.
    void Skph(uint32_t akti, uint32_t skfa, int skyg = 0)
    {
        Add("skph", {{"akti_id", akti}, {"skfa_id", skfa}, {"SkygFaget", skyg}});
    }
    uint32_t LokRolle(char check)
    {
        // The cast through uint8_t keeps a char with its high bit set from being sign-extended
        // into a large field value. 'J' makes the role check for overlaps, 'N' does not.
        return Add("lokrolle", {{"id", ++ids_}, {"Lokalerolle", "L"}, {"Check_sammenfald", uint32_t(uint8_t(check))}});
    }
    uint32_t SkemaRolle(char check)
    {
        return Add("skemarol", {{"id", ++ids_}, {"Rolle", "X"}, {"Check_skemasammenfald", uint32_t(uint8_t(check))}});
    }
    // A bell system in use with the lessons given (hhmm pairs).
    uint32_t Risy(std::initializer_list<std::pair<uint32_t, uint32_t>> lektioner, uint32_t gruppe = 0)
    {
        const Tabel t = T("risy");
        const uint32_t r = Add("risy", {{"id", ++ids_}, {"Anvendt", 1}, {"RingeGruppe", gruppe}});
        uint8_t* rec = GetRec(t.data, r, t.def);
        const int start = t.def->Felt[FindFieldByName(t.def, "Starttid")].Offset;
        const int slut = t.def->Felt[FindFieldByName(t.def, "Sluttid")].Offset;
        int i = 0;
        for (const auto& [s, e] : lektioner) {
            // Starttid and Sluttid are arrays of 4-byte values, one per lesson, so the pair at
            // index i becomes lesson i + 1: in {{800, 845}, {900, 945}} the second pair is lesson
            // 2. The caller must keep the list within the field's length.
            WrU32(rec + start + 4 * i, s);
            WrU32(rec + slut + 4 * i, e);
            ++i;
        }
        return r;
    }

    // The editor's state without a window, on the current week's mark grid.
    void Aabn(char mode = 'L')
    {
        b = std::make_unique<BrikIndStruct>();
        // A made-up handle that is not null; no window stands behind it.
        b->hwnd = reinterpret_cast<UiWnd>(0x4000);
        // The fixture owns the grid and the struct only points into it, so the pointer is taken
        // again after each assign. Zeroing also removes the marks of an earlier round in the same
        // case.
        grid.assign(BlokTabBytes(gAntalUger), 0);
        b->BlokTab = grid.data();
        b->BlokUger = gAntalUger;
        b->tidsMode = mode;
        b->modeIndex = TidsModeTilIndex(mode);
        b->aktuelUge = uge_;
        InitBrikIndObjekter(&b->obj);
        // The lists must be enabled before the loop below, because a disabled list keeps its old
        // rows instead of being built.
        std::fill(std::begin(b->aktiv), std::end(b->aktiv), uint8_t(1));
        for (int l = 0; l < kAntalDifValg; ++l) DifValgByg(b.get(), l);
    }
    // Sets the mark bit for a day and slot in the current week's column. Marks add up until the
    // grid is cleared; day 3 is Wednesday.
    void Marker(int dag, int slot) { grid[BlokIndex(gAktuelUgeKolonne, dag, slot)] |= kBlokMarkeret; }
    std::vector<uint32_t> Raekker(int l) const { return b->liste[l].objTab; }
    uint8_t M(int l, uint32_t rec) const { return Maerke(b->obj, l, rec); }

    std::unique_ptr<BrikIndStruct> b;
    std::vector<uint8_t> grid;
    uint32_t uge_ = 0;

private:
    // The group decides whether a record is inside the lists' group choice, and the weeks from
    // gFraUge to gTilUge keep it from being dropped for its period.
    void Klar(const Tabel& t, uint32_t r, uint32_t gruppe)
    {
        SetField(t, r, {"Gruppe", gruppe});
        SetField(t, r, {"StartUge", gFraUge});
        SetField(t, r, {"SlutUge", gTilUge});
    }
};

using V = std::vector<uint32_t>;

// Each record differs from a listed one in a single way where possible, so a wrong row points at
// the filter that let it through.
TEST_F(DifValgTest, WhatTheActivityStaffRoomAndBellListsHold)
{
    // With group 1 chosen in all three tables, the records made with group 2 are outside the
    // choice and get in only through their name prefix.
    gTabData_akti.GruppeValg = 1;
    gTabData_anfo.GruppeValg = 1;
    gTabData_loka.GruppeValg = 1;
    const uint32_t a1 = Akti("1a"), ude = Akti("2a", 2), stjerne = Akti("*fri", 2), plus = Akti("+x");
    const uint32_t uden = Akti("3a");
    SetField(T("akti"), uden, {"RisyOk", 0});
    const uint32_t senere = Akti("4a");
    // Starts one week after the current one, so it is outside the list although the rest of the
    // record is in order.
    SetField(T("akti"), senere, {"StartUge", uge_ + 1});
    const uint32_t slettet = Akti("5a");
    SetRecStatus(slettet, &gTabDef_akti, &gTabData_akti, 0);
    const uint32_t m1 = Anfo("AB"), mUde = Anfo("CD", 2), mStjerne = Anfo("*VI", 2), mHash = Anfo("#XX", 2);
    const uint32_t l1 = Loka("101"), lUde = Loka("102", 2), lStjerne = Loka("*ude", 2);
    const uint32_t r1 = Risy({{800, 845}}), rUbrugt = Risy({{800, 845}});
    SetField(T("risy"), rUbrugt, {"Anvendt", 0});
    Aabn();
    // Without a subject an activity outside the group is listed only when its name begins
    // with '*'; '+' activities, those without usable bell times, of later weeks or not live never.
    EXPECT_EQ(Raekker(FOCUS_AKTI), (V{a1, stjerne}));
    // For staff both '*' and '#' bring in a record from outside the group.
    EXPECT_EQ(Raekker(FOCUS_ANFO), (V{m1, mStjerne, mHash}));
    EXPECT_EQ(Raekker(FOCUS_LOKA), (V{l1, lStjerne}));
    EXPECT_EQ(Raekker(FOCUS_RISY), (V{r1}));
    (void)ude, (void)plus, (void)mUde, (void)lUde;

    // With a subject: only the subject's activities, and never outside the group.
    const uint32_t fag = Skfa("MA");
    Skph(a1, fag);
    // The star activity gets the subject too, so its absence below can only come from its group:
    // the '*' exemption does not hold once a subject is chosen.
    Skph(stjerne, fag);
    AktuelAVS.skfaNr = fag;
    DifValgByg(b.get(), FOCUS_AKTI);
    EXPECT_EQ(Raekker(FOCUS_AKTI), (V{a1}));

    // Registration kinds with a single activity list the special group 0x20 and choose one.
    AktuelAVS.skfaNr = 0;
    AktuelAVS.regArt = 'F';
    const uint32_t ferie = Akti("Ferie", 0x20);
    // The mark table was sized before this activity existed. It is indexed by record number, so it
    // needs ferie + 1 entries before the list is rebuilt.
    b->obj.difValg[FOCUS_AKTI].maerker.resize(ferie + 1);
    DifValgByg(b.get(), FOCUS_AKTI);
    // The group 1 activity a1 drops out, while the star activity still gets in by its name.
    EXPECT_EQ(Raekker(FOCUS_AKTI), (V{stjerne, ferie}));
    EXPECT_EQ(b->liste[FOCUS_AKTI].maxValgt, 1);
    EXPECT_EQ(b->liste[FOCUS_ANFO].maxValgt, 1000);
    EXPECT_EQ(b->liste[FOCUS_SKFA].maxValgt, 1);
}

// With activities chosen, the list is the intersection of their subjects: a1 has MA and DA, a2 has
// MA and EN, so both together leave only MA.
TEST_F(DifValgTest, TheSubjectListHoldsTheSubjectsOfEveryChosenActivity)
{
    const uint32_t a1 = Akti("1a"), a2 = Akti("2a");
    const uint32_t ma = Skfa("MA"), da = Skfa("DA"), en = Skfa("EN", "A"), ubrugt = Skfa("TY");
    Skph(a1, ma);
    Skph(a2, ma, 1);
    Skph(a1, da);
    Skph(a2, en);
    (void)ubrugt;
    Aabn();
    // None chosen: every subject on some activity.
    EXPECT_EQ(Raekker(FOCUS_SKFA), (V{ma, da, en}));
    // Current rows count from 1, so 0 means that no row is proposed.
    EXPECT_EQ(b->liste[FOCUS_SKFA].aktuel, 0);
    AktuelAVS.aktiTab = {a1, a2};
    DifValgByg(b.get(), FOCUS_SKFA);
    EXPECT_EQ(Raekker(FOCUS_SKFA), (V{ma}));
    EXPECT_EQ(b->skfaMaerke[ma], 1) << "a shadow subject on a chosen activity";
    EXPECT_EQ(b->liste[FOCUS_SKFA].aktuel, 1) << "with activities chosen the first row is proposed";
    // The same activity chosen twice still needs only that activity.
    AktuelAVS.aktiTab = {a2, a2};
    DifValgByg(b.get(), FOCUS_SKFA);
    EXPECT_EQ(Raekker(FOCUS_SKFA), (V{ma, en}));
    // Level subjects are marked when niveaufag is on.
    gNiveauFag = 1;
    // EN was made with level "A" and the others with "-", so EN is the level subject here.
    DifValgByg(b.get(), FOCUS_SKFA);
    EXPECT_EQ(b->skfaMaerke[en], 1);
}

// Rows are entry numbers, here 1 for KURS and 2 for MOED. An entry is left out when its type is
// already listed, its employment is not in the event, its validity has not begun or its activity
// number is beyond the table.
TEST_F(DifValgTest, TheSpecialListHasOneRowPerActivityType)
{
    const uint32_t m1 = Anfo("AB"), m2 = Anfo("CD");
    const uint32_t h1 = Akti("Kursus"), h2 = Akti("Møde"), h3 = Akti("Kursus2");
    const uint32_t dato = CurrentDate();
    auto entry = [&](const char* type, uint32_t akti, uint32_t anfo, uint32_t fra = 20240801) {
        SpecielRec s{};
        // At most 4 bytes are copied into a zeroed record, so "SYG" is followed by a zero byte
        // while "KURS" fills all four.
        std::memcpy(s.Aktivitetstype, type, std::min<size_t>(std::strlen(type), 4));
        s.akti = akti;
        s.anfo = anfo;
        s.Gyldig_fra = fra;
        s.Gyldig_til = 20250731;
        SpecielTab.push_back(s);
    };
    entry("KURS", h1, m1);
    entry("MOED", h2, m1);
    entry("KURS", h3, m1);                  // the same type again
    entry("SYG", h1, m2);                   // another employment, not in the event
    // Dates are yyyymmdd numbers, so adding 1 gives a value later than today even at the end of a
    // month, where it is not a real date.
    entry("FRI", h1, m1, dato + 1);         // not valid yet
    entry("BAD", 99999, m1);                // an activity beyond its table
    AktuelAVS.anfoTab = {m1};
    // The role and minute tables run parallel to anfoTab and need one entry for each employment.
    AktuelAVS.skemarolTab = {0};
    AktuelAVS.minutTab = {-1.0f};
    // h2 belongs to the MOED entry, which is why row 2 becomes current below.
    AktuelAVS.aktiTab = {h2};
    Aabn();
    EXPECT_EQ(Raekker(FOCUS_SPESKE), (V{1, 2}));
    // The entry of the event's activity becomes current and chosen.
    EXPECT_EQ(b->liste[FOCUS_SPESKE].aktuel, 2);
    EXPECT_TRUE(M(FOCUS_SPESKE, 2) & kMaerkValgt);
    // Sorted by the activity type, descending.
    SortSpecielListe(b.get(), 203, true);
    // MOED sorts after KURS, so descending order puts entry 2 first.
    EXPECT_EQ(Raekker(FOCUS_SPESKE), (V{2, 1}));
}

// The proposal comes from the event's own object where there is one, and otherwise from the alrel
// link between a room and an activity, followed in either direction.
TEST_F(DifValgTest, ProposedCurrentRows)
{
    const uint32_t a1 = Akti("1a"), a2 = Akti("2a");
    const uint32_t l1 = Loka("101"), l2 = Loka("102");
    Add("alrel", {{"akti_id", a2}, {"loka_id", l2}});
    AktuelAVS.aktiTab = {a1};
    AktuelAVS.lokaTab = {l2};
    AktuelAVS.lokrolleTab = {0};
    Aabn();
    // The kind's first object in the event wins; activities follow the single room's relation.
    EXPECT_EQ(b->liste[FOCUS_AKTI].aktuel, 1);
    EXPECT_EQ(b->liste[FOCUS_LOKA].aktuel, 2);
    // With no activity left in the event, its single room l2 leads through alrel to a2, which is
    // row 2.
    AktuelAVS.aktiTab.clear();
    DifValgByg(b.get(), FOCUS_AKTI);
    EXPECT_EQ(b->liste[FOCUS_AKTI].aktuel, 2);
    EXPECT_EQ(b->liste[FOCUS_AKTI].forrige, 2);
    // Rooms with one activity: its alrel room.
    AktuelAVS.aktiTab = {a2};
    AktuelAVS.lokaTab.clear();
    AktuelAVS.lokrolleTab.clear();
    DifValgByg(b.get(), FOCUS_LOKA);
    EXPECT_EQ(b->liste[FOCUS_LOKA].aktuel, 2);
    (void)l1;
    // '/' asks for the event's first activity; a kind letter that is not known gives 0.
    EXPECT_EQ(AVSFirstObject('/'), a2);
    EXPECT_EQ(AVSFirstObject('X'), 0u);
}

// The second activity is added while the list is disabled, so the first rebuild must leave the old
// row alone and the second, after enabling, must pick up both.
TEST_F(DifValgTest, ADisabledListKeepsItsRows)
{
    const uint32_t a1 = Akti("1a");
    Aabn();
    b->fokusListe = FOCUS_AKTI;
    b->aktiv[FOCUS_AKTI] = 0;
    const uint32_t a2 = Akti("2a");
    b->obj.difValg[FOCUS_AKTI].maerker.resize(a2 + 1);
    BuildDifValg(b.get(), 0);
    EXPECT_EQ(Raekker(FOCUS_AKTI), (V{a1}));
    b->aktiv[FOCUS_AKTI] = 1;
    BuildDifValg(b.get(), 0);
    EXPECT_EQ(Raekker(FOCUS_AKTI), (V{a1, a2}));
}

// m1 has an entry in SpecielTab for the event's activity and stays unmarked, m2 has none and gets
// kMaerkHjpakt, and m3 has none either but is already chosen.
TEST_F(DifValgTest, KindPMarksStaffNotLinkedToTheHelperActivity)
{
    const uint32_t m1 = Anfo("AB"), m2 = Anfo("CD"), m3 = Anfo("EF");
    const uint32_t h = Akti("Kursus");
    SpecielRec s{};
    std::memcpy(s.Aktivitetstype, "KURS", 4);
    s.akti = h;
    s.anfo = m1;
    // Gyldig_fra stays 0 from the initialisation, so the entry has no later start that could
    // exclude it.
    s.Gyldig_til = 20250731;
    SpecielTab.push_back(s);
    s.anfo = 99999;   // an employment beyond its table writes nothing
    SpecielTab.push_back(s);
    AktuelAVS.regArt = 'P';
    AktuelAVS.aktiTab = {h};
    AktuelAVS.anfoTab = {m3};
    AktuelAVS.skemarolTab = {0};
    AktuelAVS.minutTab = {-1.0f};
    Aabn();
    MarkerOptagne(b.get());
    EXPECT_EQ(M(FOCUS_ANFO, m1) & kMaerkHjpakt, 0);
    EXPECT_EQ(M(FOCUS_ANFO, m2) & kMaerkHjpakt, kMaerkHjpakt);
    EXPECT_EQ(M(FOCUS_ANFO, m3), kMaerkValgt) << "a chosen employment is not marked";
    AktuelAVS.regArt = 'S';
    MarkerOptagne(b.get());
    // Running the marking again under another kind must also remove the mark set before; old marks
    // may not pile up.
    EXPECT_EQ(M(FOCUS_ANFO, m2), 0);
}

// One event of the current week on Wednesday 10:00-10:45 with an activity, a staff member and a
// room, and the editor's grid marked where the case says.
TEST_F(DifValgTest, BusyMarksMeetTheMarkedTimes)
{
    // Slot 3 in lesson mode means 10:00-10:45, the time of the event, and slot 2 means 9:00-9:45.
    // The cases below rest on this.
    const uint32_t risy = Risy({{800, 845}, {900, 945}, {1000, 1045}, {1100, 1145}});
    const uint32_t a1 = Akti("1a"), aStjerne = Akti("*fri"), aOvak = Akti("OV", 1, "OVAK");
    const uint32_t m1 = Anfo("AB"), mFri = Anfo("CD");
    const uint32_t l1 = Loka("101"), lFri = Loka("102");
    const uint32_t rolJ = SkemaRolle('J'), rolN = SkemaRolle('N'), lrJ = LokRolle('J'), lrN = LokRolle('N');
    const EventSpec e{gAktuelUgeKolonne, 3, 3, 1000, 1045};
    // The first row has roles that check, the second a star activity with roles that do not, and
    // the third an OVAK activity alone. Only the first row's objects can become busy.
    AddEvent(e, {{a1, m1, rolJ, -1.0f, l1, lrJ}, {aStjerne, mFri, rolN, -1.0f, lFri, lrN}, {aOvak, 0, 0, -1.0f, 0, 0}});
    // A row naming records beyond their tables, and a deleted event, change nothing.
    AddEvent(e, {{99999, 99999, rolJ, -1.0f, 99999, lrJ}});
    EventSpec slettet = e;
    slettet.status = 0x48;
    const uint32_t a2 = Akti("2a");
    AddEvent(slettet, {{a2, 0, 0, -1.0f, 0, 0}});

    // Times meet only when they truly overlap. The lesson before ends 9:45: with 15 minutes it
    // reaches 10:00, which only touches the event, and with 16 it reaches 10:01. Time slots are
    // five minutes and count from 1, so 10 * 12 + 8 + 1 is 10:40-10:45.
    const struct {
        const char* navn;
        char mode;
        int dag, slot;
        int interval;
        uint32_t starttid, sluttid;   // the editor's time (day mode)
        bool optaget;
    } tilfaelde[] = {
        {"the same lesson", 'L', 3, 3, 0, 0, 0, true},
        {"the lesson before", 'L', 3, 2, 0, 0, 0, false},
        {"the lesson before, a tolerance of 15 minutes", 'L', 3, 2, 15, 0, 0, false},
        {"the lesson before, a tolerance of 16 minutes", 'L', 3, 2, 16, 0, 0, true},
        {"another day", 'L', 4, 3, 0, 0, 0, false},
        {"day mode, the day's time meets it", 'D', 3, 1, 0, 1030, 1130, true},
        {"day mode, ends before", 'D', 3, 1, 0, 800, 1000, false},
        {"time mode, 10:40-10:45", 'T', 3, 10 * 12 + 8 + 1, 0, 0, 0, true},
        {"time mode, 10:45-10:50", 'T', 3, 10 * 12 + 9 + 1, 0, 0, 0, false},
        {"time mode, 10:45-10:50 with 1 minute", 'T', 3, 10 * 12 + 9 + 1, 1, 0, 0, true},
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        // Each round starts from an empty event and a new grid, so nothing marked or chosen in one
        // case reaches the next.
        FreeAVS(&AktuelAVS);
        AktuelAVS.risyNr = risy;
        gSammenfaldsInterval = t.interval;
        Aabn(t.mode);
        // In day mode the marked slot only picks the day; the time compared is Starttid to
        // Sluttid. They are set after Aabn, which makes a new struct.
        b->Starttid = t.starttid;
        b->Sluttid = t.sluttid;
        TidsModeInterval[2].FoersteSlot = 1;
        // 24 hours of 12 five-minute slots give 288.
        TidsModeInterval[2].SidsteSlot = 288;
        Marker(t.dag, t.slot);
        MarkerOptagne(b.get());
        const uint8_t forventet = t.optaget ? kMaerkOptaget : 0;
        EXPECT_EQ(M(FOCUS_AKTI, a1) & kMaerkOptaget, forventet);
        EXPECT_EQ(M(FOCUS_ANFO, m1) & kMaerkOptaget, forventet);
        EXPECT_EQ(M(FOCUS_LOKA, l1) & kMaerkOptaget, forventet);
        // Star and OVAK activities, and objects whose role in the event does not check, never.
        EXPECT_EQ(M(FOCUS_AKTI, aStjerne) & kMaerkOptaget, 0);
        EXPECT_EQ(M(FOCUS_AKTI, aOvak) & kMaerkOptaget, 0);
        EXPECT_EQ(M(FOCUS_ANFO, mFri) & kMaerkOptaget, 0);
        EXPECT_EQ(M(FOCUS_LOKA, lFri) & kMaerkOptaget, 0);
        // a2 occurs only in the deleted event.
        EXPECT_EQ(M(FOCUS_AKTI, a2) & kMaerkOptaget, 0);
    }
}

// With risyNr 0 there is no table that turns lesson 3 into a time, so the times come from the
// KalderLektion hook, and they are then compared with the stored events.
TEST_F(DifValgTest, LessonModeWithoutABellSystemAsksTheCallingWindow)
{
    const uint32_t a1 = Akti("1a");
    AddEvent(EventSpec{gAktuelUgeKolonne, 3, 3, 1000, 1045}, {{a1, 0, 0, -1.0f, 0, 0}});
    Aabn('L');
    Marker(3, 3);
    MarkerOptagne(b.get());
    EXPECT_EQ(M(FOCUS_AKTI, a1) & kMaerkOptaget, 0) << "without the hook nothing is busy";
    // Static, so the lambda can count without a capture. It is set to 0 separately because the
    // initialiser runs only once, even if the test is repeated in one process.
    static int kald = 0;
    kald = 0;
    ServiceScope<OptagetServices> s([](OptagetServices& o) {
        o.KalderLektion = [](UiWnd, uint32_t dato, int lektion) {
            ++kald;
            return WeekDayOfDate(dato) == 3 && lektion == 3 ? std::vector<KalderBegivenhed>{{1000, 1045}}
                                                           : std::vector<KalderBegivenhed>{};
        };
    });
    MarkerOptagne(b.get());
    EXPECT_EQ(M(FOCUS_AKTI, a1) & kMaerkOptaget, kMaerkOptaget);
    // One marked lesson gives one question to the hook.
    EXPECT_EQ(kald, 1);
}

// The event is loaded from the store and its own time is marked. Without the exception for the
// event under edit, its activity, staff and room would all collide with themselves.
TEST_F(DifValgTest, AStoredEventBeingEditedIsNotBusyWithItself)
{
    const uint32_t risy = Risy({{800, 845}, {900, 945}});
    const uint32_t a1 = Akti("1a"), m1 = Anfo("AB"), l1 = Loka("101");
    const uint32_t rol = SkemaRolle('J'), lr = LokRolle('J');
    const EventRef e = AddEvent(EventSpec{gAktuelUgeKolonne, 2, 2, 900, 945}, {{a1, m1, rol, -1.0f, l1, lr}});
    ASSERT_TRUE(HentAVS(&AktuelAVS, e.aarIndeks, e.uge, e.hoved, 0));
    AktuelAVS.retArt = 'R';
    AktuelAVS.risyNr = risy;
    // The copy is taken after retArt and risyNr are set, so the original and the current event
    // start out equal.
    CopyAVS(&OprindeligAVS, &AktuelAVS);
    Aabn('L');
    Marker(2, 2);
    MarkerOptagne(b.get());
    EXPECT_EQ(M(FOCUS_AKTI, a1) & kMaerkOptaget, 0);
    EXPECT_EQ(M(FOCUS_ANFO, m1) & kMaerkOptaget, 0);
    EXPECT_EQ(M(FOCUS_LOKA, l1) & kMaerkOptaget, 0);
    // The same event seen as a new one is busy.
    AktuelAVS.retArt = 'B';
    MarkerOptagne(b.get());
    EXPECT_EQ(M(FOCUS_ANFO, m1) & kMaerkOptaget, kMaerkOptaget);
}

// TegneMaerke removes only the busy bit for a role with 'N' and leaves the chosen bit. The marks
// are set by hand to test the drawing step apart from MarkerOptagne.
TEST_F(DifValgTest, ARoleThatDoesNotCheckIsNeverDrawnBusy)
{
    const uint32_t m1 = Anfo("AB"), l1 = Loka("101");
    Aabn();
    b->obj.difValg[FOCUS_ANFO].maerker[m1] = kMaerkOptaget | kMaerkValgt;
    b->obj.difValg[FOCUS_LOKA].maerker[l1] = kMaerkOptaget;
    const struct {
        char rolle;
        uint8_t anfo, loka;
    } tilfaelde[] = {
        {0, kMaerkOptaget | kMaerkValgt, kMaerkOptaget},   // no role: checks
        {'J', kMaerkOptaget | kMaerkValgt, kMaerkOptaget},
        {'N', kMaerkValgt, 0},
    };
    for (const auto& t : tilfaelde) {
        // Role 0 stands for an object without a role, which is drawn busy like one whose role
        // checks.
        b->obj.anfoRolle[m1] = t.rolle ? SkemaRolle(t.rolle) : 0;
        b->obj.lokaRolle[l1] = t.rolle ? LokRolle(t.rolle) : 0;
        EXPECT_EQ(TegneMaerke(b.get(), FOCUS_ANFO, m1), t.anfo) << t.rolle;
        EXPECT_EQ(TegneMaerke(b.get(), FOCUS_LOKA, l1), t.loka) << t.rolle;
    }
}

TEST_F(DifValgTest, BellKindPeriodAndSchoolDayMarks)
{
    // r1 and r3 share ring group 1 and r2 is in group 2. What counts is the group, so r3 must stay
    // unmarked when r1 is the event's bell system.
    const uint32_t r1 = Risy({{800, 845}}, 1), r2 = Risy({{800, 845}}, 2), r3 = Risy({{800, 845}}, 1);
    const uint32_t ubrugt = Risy({{800, 845}}, 1);
    SetField(T("risy"), ubrugt, {"Anvendt", 0});
    const uint32_t a1 = Akti("1a"), a2 = Akti("2a"), aOvak = Akti("OV", 1, "OVAK"), aKort = Akti("Kort");
    SetField(T("akti"), a1, {"risy_id", r1});
    SetField(T("akti"), a2, {"risy_id", r2});
    SetField(T("akti"), aOvak, {"risy_id", ubrugt});
    const uint32_t dato = WeekDayToDate(uge_, 3);
    // The activity ends the day before the marked Wednesday, which puts it outside its period on
    // that day.
    SetField(T("akti"), aKort, {"Tildato", dato - 1});
    const uint32_t m1 = Anfo("AB");
    // A school calendar whose only day is the Tuesday of the week.
    uint32_t u = 0;
    int ugedag = 0;
    DateToWeek(dato, &u, &ugedag);
    const Tabel kd = T("kaldag");
    const uint32_t dage = Add("kaldag", {});
    // Uge holds one byte per week, at index week number - 1, with one bit per day from Monday in
    // bit 0; 0x02 is therefore Tuesday. The week has the form yyyyww, so u % 100 is the week and u
    // / 100 the year.
    GetRec(kd.data, dage, kd.def)[kd.def->Felt[FindFieldByName(kd.def, "Uge")].Offset + u % 100 - 1] = 0x02;
    const uint32_t rel = Add("kdagrel", {{"Kaldag", dage}});
    // The calendar is reached in steps: the activity's skka_id, then kaldagrel, then the kdagrel
    // row that names the week bytes.
    const uint32_t skka = Add("skka", {{"id", ++ids_}, {"StartAr", u / 100}, {"AntalAr", 1}, {"kaldagrel", rel}});
    SetField(T("akti"), a2, {"skka_id", skka});

    // Staff chosen, no activity, lessons marked: bell systems of another group, and activities
    // whose bell system is of another group.
    AktuelAVS.risyNr = r1;
    AktuelAVS.anfoTab = {m1};
    AktuelAVS.skemarolTab = {0};
    AktuelAVS.minutTab = {-1.0f};
    Aabn('L');
    Marker(3, 1);
    MarkerOptagne(b.get());
    EXPECT_EQ(M(FOCUS_RISY, r2) & kMaerkRisy, kMaerkRisy);
    EXPECT_EQ(M(FOCUS_RISY, r3) & kMaerkRisy, 0);
    EXPECT_EQ(M(FOCUS_AKTI, a2) & kMaerkRisy, kMaerkRisy);
    EXPECT_EQ(M(FOCUS_AKTI, a1) & kMaerkRisy, 0);
    // Outside the period, bell system not in use, no school day on the marked Wednesday.
    EXPECT_EQ(M(FOCUS_AKTI, aKort) & kMaerkPeriode, kMaerkPeriode);
    EXPECT_EQ(M(FOCUS_AKTI, a1) & kMaerkPeriode, 0);
    EXPECT_EQ(M(FOCUS_AKTI, aOvak) & kMaerkRisyMangler, kMaerkRisyMangler);
    EXPECT_EQ(M(FOCUS_AKTI, a2) & kMaerkSkoledag, kMaerkSkoledag);
    EXPECT_EQ(M(FOCUS_AKTI, a1) & kMaerkSkoledag, 0) << "no calendar";
    // With an activity chosen: every activity of another bell system, and the other kind.
    AktuelAVS.aktiTab = {a1};
    MarkerOptagne(b.get());
    EXPECT_EQ(M(FOCUS_AKTI, a2) & kMaerkRisy, kMaerkRisy);
    // The chosen a1 is of type HOLD and aOvak of type OVAK, so they are of different kinds; a2 is
    // HOLD like a1.
    EXPECT_EQ(M(FOCUS_AKTI, aOvak) & kMaerkType, kMaerkType);
    EXPECT_EQ(M(FOCUS_AKTI, a2) & kMaerkType, 0);
    EXPECT_EQ(M(FOCUS_RISY, r2) & kMaerkRisy, 0) << "with an activity the bell list is not marked";
    // The Tuesday is a school day.
    std::fill(grid.begin(), grid.end(), 0);
    Marker(2, 1);
    MarkerOptagne(b.get());
    EXPECT_EQ(M(FOCUS_AKTI, a2) & kMaerkSkoledag, 0);
}

// a1 has two modules with a gap from 2 March to 31 March, and its subject is valid only in
// January. 15 March falls in the gap and 15 April in the second module but after the subject
// period. An activity with no such rows has no limit.
TEST_F(DifValgTest, PeriodChecksAndSchoolDays)
{
    const uint32_t a1 = Akti("1a"), a2 = Akti("2a");
    const uint32_t fag = Skfa("MA");
    Add("amm", {{"id", ++ids_}, {"akti_id", a1}, {"Startdato", 20250101}, {"Slutdato", 20250301}});
    Add("amm", {{"id", ++ids_}, {"akti_id", a1}, {"Startdato", 20250401}, {"Slutdato", 20250601}});
    Add("sphp", {{"id", ++ids_}, {"akti_id", a1}, {"skfa_id", fag}, {"Startdato", 20250101}, {"Slutdato", 20250131}});
    const struct {
        uint32_t dato, akti, skfa;
        bool akt, rel;
    } tilfaelde[] = {
        {20250415, a1, fag, true, false},
        {20250315, a1, fag, false, false},
        {20250115, a1, fag, true, true},
        {20250315, a2, fag, true, true},   // no modules, no subject period
        {20250315, a1, 0, false, true},
        {20250315, a1, 99999, false, true},
    };
    for (const auto& t : tilfaelde) {
        EXPECT_EQ(AktiPeriodeOK(t.dato, t.akti), t.akt) << t.dato << " " << t.akti;
        EXPECT_EQ(RelationPeriodeOK(t.dato, t.akti, t.skfa), t.rel) << t.dato << " " << t.skfa;
        // The result is 0 only when both the activity and the subject relation hold on the date.
        EXPECT_EQ(PeriodeFejl(t.dato, t.akti, t.skfa), t.akt && t.rel ? 0 : 1);
    }
    // A calendar of 2020: the Friday of week 53 (1 January 2021) is marked, 2021 is outside.
    const Tabel kd = T("kaldag");
    const uint32_t dage = Add("kaldag", {});
    // Index 52 is week 53 and 0x10 is bit 4, Friday. 1 January 2021 belongs to week 53 of 2020, so
    // it is looked up in the 2020 calendar; the day before is a Thursday in the same week and its
    // bit is clear.
    GetRec(kd.data, dage, kd.def)[kd.def->Felt[FindFieldByName(kd.def, "Uge")].Offset + 52] = 0x10;
    const uint32_t rel = Add("kdagrel", {{"Kaldag", dage}});
    const uint32_t skka = Add("skka", {{"id", ++ids_}, {"StartAr", 2020}, {"AntalAr", 1}, {"kaldagrel", rel}});
    EXPECT_NE(DagMarkeret(20210101, skka), 0);
    EXPECT_EQ(DagMarkeret(20201231, skka), 0);
    EXPECT_EQ(DagMarkeret(20210108, skka), 0);
    // A calendar number beyond the table counts as no mark.
    EXPECT_EQ(DagMarkeret(20210101, 99999), 0);
}

TEST_F(DifValgTest, TheOverlapToleranceIsMinutes)
{
    EXPECT_EQ(HHMMPlusMinutter(10, 1055), 1105u);
    // The hour is not wrapped at midnight: 23:55 plus 10 minutes is 2405, which still compares as
    // later than 2355.
    EXPECT_EQ(HHMMPlusMinutter(10, 2355), 2405u);
    const struct {
        int interval;
        uint32_t start, slut;
        bool moedes;
    } tilfaelde[] = {
        {0, 1045, 1130, false},   // starts as the interval ends
        {0, 1044, 1130, true},
        {10, 1054, 1130, true},   // 10:54 < 10:45 + 10 minutes
        {10, 1055, 1130, false},
        {0, 900, 1000, false},    // ends as it starts
        {5, 900, 956, true},      // 9:56 + 5 > 10:00
    };
    for (const auto& t : tilfaelde) {
        gSammenfaldsInterval = t.interval;
        // The tolerance is added to the end of whichever interval comes first, and the comparison
        // is strict: an end of 9:56 plus 5 is 10:01 and meets 10:00, while a start of 10:55 does
        // not meet 10:45 plus 10.
        EXPECT_EQ(TidSammenfald(t.start, t.slut, 1000, 1045), t.moedes) << t.interval << " " << t.start;
    }
}

// Each employment stands for one state: m1 for none, m2 for an allocation of the subject, m3 for a
// qualification. The colours are looked up in a basis built for one list at a time.
TEST_F(DifValgTest, RowColoursOfTheStaffAndActivityLists)
{
    const uint32_t a1 = Akti("1a"), a2 = Akti("2a"), a3 = Akti("3a");
    const uint32_t fag = Skfa("MA");
    const uint32_t m1 = Anfo("AB"), m2 = Anfo("CD"), m3 = Anfo("EF");
    const uint32_t dato = AVSReferenceDato(AktuelAVS);
    // m2 has a teaching allocation of the subject on a1; m3's staff member is qualified.
    const uint32_t ff = Add("fagfordl", {{"id", ++ids_}, {"skfa_id", fag}, {"anfo_id", m2}, {"akti_id", a1},
                                         {"Fradato", 20240801}, {"Tildato", 20250731}});
    // The subject record must point at its first allocation row; adding the row alone does not set
    // this field.
    SetField(T("skfa"), fag, {"forste_fagfordl", ff});
    const uint8_t* m3rec = GetRec(T("anfo").data, m3, T("anfo").def);
    // The qualification belongs to the staff member, not to the employment, so the staff member's
    // number is read from the employment record.
    const uint32_t meda3 = RdU32(m3rec + T("anfo").def->Felt[FindFieldByName(T("anfo").def, "meda_id")].Offset);
    Add("unko", {{"id", ++ids_}, {"meda_id", meda3}, {"skfa_id", fag}, {"Gyldig_fra", 20240801}, {"Haves_Kompetence", uint32_t('J')}});
    Add("elvrel2", {{"akti1_id", a2}, {"akti2_id", a1}, {"Startdato", 20240801}, {"Slutdato", 20250731}});
    AktuelAVS.aktiTab = {a1};
    AktuelAVS.skfaNr = fag;
    Aabn();
    EXPECT_TRUE(MedaHarKompetence(m3, fag, dato));
    DifValgFarveGrundlag g;
    ByggFarveGrundlag(b.get(), FOCUS_ANFO, &g);
    EXPECT_EQ(TilstandsFarve(g, m1), kFarveAlm);
    EXPECT_EQ(TilstandsFarve(g, m2), kFarveFagfordelt);
    EXPECT_EQ(TilstandsFarve(g, m3), kFarveKompetent);
    EXPECT_EQ(TilstandsFarve(g, 99999), kFarveAlm);
    ByggFarveGrundlag(b.get(), FOCUS_AKTI, &g);
    EXPECT_EQ(TilstandsFarve(g, a2), kFarveElevDeling);
    EXPECT_EQ(TilstandsFarve(g, a3), kFarveAlm);
    EXPECT_TRUE(DelerElever(a2, 0, 0));
    EXPECT_FALSE(DelerElever(a2, 20250801, 20250901)) << "outside the relation's period";
    EXPECT_FALSE(DelerElever(a3, 0, 0));

    // The key pane shows the state colour over the current colour; the column pane takes 1 in
    // its own step and the state colour plus 2 in another.
    ByggFarveGrundlag(b.get(), FOCUS_ANFO, &g);
    DifValg& d = b->liste[FOCUS_ANFO];
    d.aktuel = FindInObjTab(d, m2);
    const int r2 = d.aktuel, r1 = FindInObjTab(d, m1), r3 = FindInObjTab(d, m3);
    b->trin = kTrinAnfo;
    EXPECT_EQ(DifValgRaekkeFarver(b.get(), g, FOCUS_ANFO, r2).noegle, kFarveFagfordelt);
    EXPECT_EQ(DifValgRaekkeFarver(b.get(), g, FOCUS_ANFO, r2).kolonne, kFarveAktuel);
    EXPECT_EQ(DifValgRaekkeFarver(b.get(), g, FOCUS_ANFO, r3).kolonne, kFarveKompetent);
    b->trin = kTrinAkti;
    // In another step the column pane shows the allocation colour shifted by 2, even though the
    // row is current.
    EXPECT_EQ(DifValgRaekkeFarver(b.get(), g, FOCUS_ANFO, r2).kolonne, kFarveFagfordelt + 2);
    d.aktuel = r1;
    // m1 has no state colour to show, so both panes fall back to the current-row colour, here the
    // variant for a list outside its own step.
    EXPECT_EQ(DifValgRaekkeFarver(b.get(), g, FOCUS_ANFO, r1).noegle, kFarveAktuelAndet);
    EXPECT_EQ(DifValgRaekkeFarver(b.get(), g, FOCUS_ANFO, r1).kolonne, kFarveAktuelAndet);
    b->trin = kTrinAnfo;
    EXPECT_EQ(DifValgRaekkeFarver(b.get(), g, FOCUS_ANFO, r1).noegle, kFarveAktuel);
}

TEST_F(DifValgTest, GridMetricsAndColumnButtonPictures)
{
    Aabn();
    const DifValgGitter alm = InitDifValgGitter(b.get(), FOCUS_ANFO);
    EXPECT_EQ(alm.raekkeHoejde, 11);
    EXPECT_EQ(alm.raekkeGab, 1);
    EXPECT_EQ(alm.raekkeLead, 0);
    const DifValgGitter sp = InitDifValgGitter(b.get(), FOCUS_SPESKE);
    EXPECT_EQ(sp.raekkeLead, 3);
    EXPECT_EQ(sp.raekkeTrail, 3);
    DifValg& d = b->liste[FOCUS_ANFO];
    ASSERT_FALSE(d.sortKolonne.empty());
    // Sort column and direction are kept per view and indexed by d.sw, so the entry that is in use
    // has to be changed.
    d.sortKolonne[size_t(d.sw)] = 2;
    d.faldende[size_t(d.sw)] = 0;
    // Only the button of the sorted column has a picture: 112 for ascending and 111 for
    // descending. The others give 0.
    EXPECT_EQ(KolonneKnapBillede(d, 2), 112);
    EXPECT_EQ(KolonneKnapBillede(d, 1), 0);
    d.faldende[size_t(d.sw)] = 1;
    EXPECT_EQ(KolonneKnapBillede(d, 2), 111);
}

}  // namespace
