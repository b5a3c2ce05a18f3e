// The master-data window's texts and panes: item texts per kind, the title-strip cells, the
// subject pane, the role counts and the other installations.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/grid.h"
#include "kit/keys.h"
#include "platform/system.h"
#include "shell/settings.h"
#include "store/avs.h"
#include "store/calcfields.h"
#include "store/eventrows.h"
#include "store/loadsave.h"
#include "store/rules_fixture.h"
#include "store/services_stafftime.h"
#include "store/tally/plantal.h"
#include "timetable/begslet.h"
#include "windows/stam.h"

namespace {

class Stam : public RulesTest {
protected:
    static void SetDouble(const char* tabel, uint32_t r, const char* felt, double v)
    {
        const Tabel t = T(tabel);
        uint8_t* p = GetRec(t.data, r, t.def) + t.def->Felt[FindFieldByName(t.def, felt)].Offset;
        std::memcpy(p, &v, sizeof v);
    }
    static std::string Item(char art, uint32_t rec, int item, int width = 0, int* farve = nullptr)
    {
        std::string s;
        EXPECT_TRUE(StamItemText(art, rec, item, width, &s, farve)) << art << " " << item;
        return s;
    }
    uint32_t Skfa(const char* navn) { return Add("skfa", {{"id", ++ids_}, {"Skolefag", navn}}); }
    uint32_t Skph(uint32_t akti, uint32_t skfa, uint32_t antal)
    {
        return Add("skph", {{"akti_id", akti}, {"skfa_id", skfa}, {"AntalLektioner", antal}});
    }
    uint32_t Room(const char* nr, bool medBygning = true)
    {
        const uint32_t b = medBygning ? Add("bygn", {{"id", ++ids_}, {"Bygningsnr", "B1"}, {"Gade", "Vej 1"}}) : 0;
        const uint32_t m = Add("meda", {{"id", ++ids_}, {"Initialer", "ANS"}});
        return Add("loka", {{"id", ++ids_}, {"Lokalenr", nr}, {"bygn_id", b}, {"meda_id", m},
                            {"Fradato", 20240801}, {"Tildato", 20250731}});
    }
    static std::string Cell(const StamPaneler& p, uint32_t skfa, int felt)
    {
        for (size_t i = 0; i < p.skfa.size(); ++i)
            if (p.skfa[i].skfa == skfa) return StamSkfaCell(p, i + 1, felt, 4, nullptr);
        return "(missing)";
    }
};

TEST_F(Stam, ItemTextsPerKind)
{
    const uint32_t akti = Activity("2b");
    SetField(T("akti"), akti, {"Kort_betegnelse", "Kort"});
    SetDouble("akti", akti, "opdtid", 20240315090500.0);
    const uint32_t ovak = Activity("OV", "OVAK");
    const uint32_t rum = Room("A12");
    SetField(T("loka"), rum, {"Længde", 7.5});
    SetField(T("loka"), rum, {"Bredde", 7.999});
    SetField(T("loka"), rum, {"Netto_areal", 42.4});
    const uint32_t anfo = Employment("KLM");
    SetField(T("meda"), 1, {"Navn", "Karl"});
    struct Case {
        char art;
        uint32_t rec;
        int item, width;
        const char* tekst;
        int farve;
    } cases[] = {
        {'K', akti, 1, 0, "Aktivitet:", 16},
        {'K', akti, 2, 4, "2b  ", 7},
        {'K', akti, 4, 0, "Kort", 7},
        {'K', akti, 8, 0, "20240801 - 20250731", 16},
        {'K', akti, 24, 0, "Sidst rettet: 20240315 09:05", 16},
        {'K', akti, 7, 0, "Periode:", 16},
        {'K', akti, 999, 3, "   ", 16},
        {'K', ovak, 1, 0, "Aktivitet:", 16},
        {'L', rum, 69, 0, "Længde:   7,50 m", 16},
        {'L', rum, 70, 0, "Bredde:   8,00 m", 16},
        {'L', rum, 61, 0, "A12", 10},
        {'L', rum, 62, 0, "Bygnings nr.: B1", 16},
        {'L', rum, 64, 0, "Areal: 42 m2", 16},
        {'L', rum, 66, 0, "Vej 1", 16},
        {'L', rum, 11, 0, "Ansvar: ANS", 16},
        {'M', anfo, 31, 0, "KLM - ", 8},
        {'M', anfo, 30, 0, "Initialer:", 16},
        {'M', anfo, 8, 0, "   20240801 - 20250731", 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.art) + " " + std::to_string(c.item));
        int farve = 0;
        EXPECT_EQ(Item(c.art, c.rec, c.item, c.width, &farve), c.tekst);
        EXPECT_EQ(farve, c.farve);
    }
    // An OVAK activity has no student lessons; a room without a building only its labels.
    std::string s;
    EXPECT_FALSE(StamItemText('K', ovak, 23, 0, &s, nullptr));
    EXPECT_TRUE(StamItemText('K', akti, 23, 0, &s, nullptr));
    const uint32_t udenBygning = Room("B7", false);
    for (int item : {4, 8, 11, 24, 61, 62, 69}) EXPECT_FALSE(StamItemText('L', udenBygning, item, 0, &s, nullptr));
    EXPECT_EQ(Item('L', udenBygning, 7), "Periode:");
    EXPECT_EQ(Item('L', udenBygning, 999, 2), "  ");
    EXPECT_FALSE(StamItemText('K', 999, 1, 0, &s, nullptr));
    EXPECT_STREQ(StamFieldLabel(49), "Afholdt:");
    EXPECT_STREQ(StamFieldLabel(54), "Afholdt:");
    EXPECT_STREQ(StamFieldLabel(1), "");
}

TEST_F(Stam, StaffKeyFiguresOutsideThePlanningPeriod)
{
    ServiceScope<StaffTimeServices> konto{[](StaffTimeServices& s) {
        s.SumStaffAccount = [](uint32_t, StaffAccount* k) {
            k->Vaerdi[kKontoNormIalt] = 1680;
            k->Vaerdi[kKontoLaestIalt] = 1700;
            k->Vaerdi[kKontoResultat] = 20;
        };
    }};
    const uint32_t inde = Employment("IN");
    Terms(inde, 0.0f);
    // The employment terms valid on the view date give the category and position code.
    Add("ansc", {{"id", ++ids_}, {"anfo_id", inde}, {"Personalekategori", "LÆR"}, {"Stillingskode", "1234"},
                 {"Gyldig_fra", 20240801}, {"Gyldig_til", 20250731}});
    EXPECT_EQ(Item('M', inde, 39), "Personalekategori: LÆR");
    EXPECT_EQ(Item('M', inde, 41), "Stillingskode: 1234");
    EXPECT_EQ(Item('M', inde, 45), "1680");
    EXPECT_EQ(Item('M', inde, 46), "1700");
    EXPECT_EQ(Item('M', inde, 47), "  20");
    // An account period of calendar years starts before the planning period.
    gOpgPeriodeStartMaaned = 1;
    BuildStaffPeriods();
    for (int item : {45, 46, 47}) EXPECT_EQ(Item('M', inde, item), "  --") << item;
}

TEST_F(Stam, TitleStripCells)
{
    const uint32_t akti = Activity("3c");
    const uint32_t anfo = Employment("XY");
    SetField(T("meda"), 1, {"Navn", "Xenia"});
    const uint32_t rum = Room("R2");
    struct Case {
        char art;
        uint32_t rec;
        int felt;
        bool ok;
        const char* tekst;
        int farve;
    } cases[] = {
        {'K', akti, 101, true, "Aktivitet:", 16},  {'M', anfo, 101, true, "Medarbejder:", 16},
        {'L', rum, 101, false, "", 0},             {'K', akti, 102, true, "3c", 7},
        {'M', anfo, 102, true, "XY - Xenia", 8},   {'L', rum, 102, true, "R2", 10},
        {'K', akti, 5, false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.art) + " " + std::to_string(c.felt));
        std::string s;
        int farve = 0;
        EXPECT_EQ(StamHeaderCell(c.art, c.rec, c.felt, &s, &farve), c.ok);
        if (c.ok) {
            EXPECT_EQ(s, c.tekst);
            EXPECT_EQ(farve, c.farve);
        }
    }
}

TEST_F(Stam, SubjectPaneAndRoleCounts)
{
    const uint32_t dansk = Skfa("DA"), matematik = Skfa("MA"), fysik = Skfa("FY");
    // Subjects on an activity without events are listed with their lessons.
    const uint32_t akti = Activity("1a");
    Skph(akti, dansk, 30000);   // thousandths of lessons
    Skph(akti, matematik, 12000);
    StamPaneler p;
    p.art = 'K';
    p.rec = akti;
    StamBuildPanes(p, 'L');
    ASSERT_EQ(p.skfa.size(), 2u);
    EXPECT_EQ(Cell(p, dansk, 255), "  30");
    EXPECT_EQ(Cell(p, matematik, 255), "  12");
    EXPECT_EQ(Cell(p, dansk, 254), "  0");
    EXPECT_TRUE(p.timer.empty());   // no role has anything

    // A staff member with two events of one subject shows 2; roles of one name are merged.
    const uint32_t anfo = Employment("TT");
    Terms(anfo, 0.0f);
    const uint32_t u1 = Role("U"), u2 = Role("U"), v = Role("V");
    EventSpec e;
    e.kol = 10;
    e.skfa = fysik;
    AddEvent(e, {{akti, anfo, u1}});
    e.dag = 4;
    AddEvent(e, {{akti, anfo, u2}});
    e.skfa = dansk;
    e.dag = 5;
    AddEvent(e, {{akti, anfo, v}});
    StamPaneler m;
    m.art = 'M';
    m.rec = anfo;
    StamBuildPanes(m, 'L');
    EXPECT_EQ(Cell(m, fysik, 255), "   2");
    EXPECT_EQ(Cell(m, dansk, 255), "   1");
    EXPECT_EQ(Cell(m, fysik, 254), "");
    ASSERT_GE(m.roller.size(), size_t(v) + 1);
    EXPECT_EQ(m.roller[u1].lektioner1000, 2000);
    EXPECT_EQ(m.roller[u2].lektioner1000, 0);
    EXPECT_EQ(m.roller[v].lektioner1000, 1000);
    // Counts pane: one total row for staff, then the roles with figures in role order.
    EXPECT_EQ(m.timer, (std::vector<uint32_t>{kStamTotal1, u1, v}));
    EXPECT_EQ(StamTimerCell(m, 1, 'Z', 0, 'L'), "Lærerlektioner:");
    EXPECT_EQ(StamTimerCell(m, 2, 'Z', 0, 'L'), "Skemarolle: U");
    EXPECT_EQ(StamTimerCell(m, 2, '[', 3, 'L'), "  2");

    // The activity's events add a subject only through its skph record; two total rows.
    StamBuildPanes(p, 'L');
    EXPECT_EQ(p.skfa.size(), 2u);
    ASSERT_GE(p.timer.size(), 2u);
    EXPECT_EQ(p.timer[0], kStamTotal1);
    EXPECT_EQ(p.timer[1], kStamTotal2);
    EXPECT_EQ(StamTimerCell(p, 1, 'Z', 0, 'L'), "Elevlektioner:");
    EXPECT_EQ(StamTimerCell(p, 2, 'Z', 0, 'L'), "Lærerlektioner:");
    EXPECT_EQ(StamTimerCell(p, 1, '\\', 3, 'L'), "  0");
    Skph(akti, fysik, 5000);
    StamBuildPanes(p, 'L');
    EXPECT_EQ(p.skfa.size(), 3u);

    // Sorting the pane by the lessons column, both ways.
    StamSortSkfa(p, 255, false);
    EXPECT_EQ(p.skfa.front().skfa, fysik);
    EXPECT_EQ(p.skfa.back().skfa, dansk);
    StamSortSkfa(p, 255, true);
    EXPECT_EQ(p.skfa.front().skfa, dansk);
}

// A staff page from the weeks' index of rows by employment equals the page read from every row
// of every week, also after rows changed between two pages (the index is then read afresh).
TEST_F(Stam, StaffPageFromTheIndexEqualsTheFullReading)
{
    const uint32_t dansk = Skfa("DA"), fysik = Skfa("FY");
    const uint32_t akti = Activity("1a"), akti2 = Activity("2b");
    const uint32_t a = Employment("AA"), b = Employment("BB");
    Terms(a, 0.0f);
    Terms(b, 0.0f);
    const uint32_t u = Role("U"), v = Role("V");
    EventSpec e;
    e.kol = 10;
    e.skfa = fysik;
    AddEvent(e, {{akti, a, u}, {akti, b, v}});       // both staff on one event
    e.dag = 4;
    AddEvent(e, {{akti2, b, u}, {akti2, a, v}});     // a on the event's second row
    e.kol = 12;
    e.skfa = dansk;
    AddEvent(e, {{akti, a, u}});
    e.status = 0x40 | 0x08;                          // deleted: not counted
    AddEvent(e, {{akti, a, u}});
    e.status = 0x40;
    e.kol = 14;
    const EventRef flyt = AddEvent(e, {{akti2, b, v}});

    auto side = [](uint32_t anfo, bool alle) {
        StamPaneler p;
        p.art = 'M';
        p.rec = anfo;
        StamBuildSkfa(p, 'L', alle);
        return p;
    };
    auto ens = [&](uint32_t anfo) {
        const StamPaneler i = side(anfo, false), f = side(anfo, true);
        ASSERT_EQ(i.skfa.size(), f.skfa.size()) << anfo;
        for (size_t k = 0; k < i.skfa.size(); ++k) {
            EXPECT_EQ(i.skfa[k].skfa, f.skfa[k].skfa) << anfo;
            EXPECT_EQ(i.skfa[k].lektioner1000, f.skfa[k].lektioner1000) << anfo;
            EXPECT_EQ(i.skfa[k].planLektioner, f.skfa[k].planLektioner) << anfo;
            EXPECT_EQ(i.skfa[k].afvig, f.skfa[k].afvig) << anfo;
        }
        ASSERT_EQ(i.roller.size(), f.roller.size());
        for (size_t k = 0; k < i.roller.size(); ++k) {
            EXPECT_EQ(i.roller[k].lektioner1000, f.roller[k].lektioner1000) << anfo << " " << k;
            EXPECT_EQ(i.roller[k].timer, f.roller[k].timer) << anfo << " " << k;
        }
        EXPECT_EQ(i.afvigelse, f.afvigelse) << anfo;
    };
    ens(a);
    ens(b);
    EXPECT_EQ(Cell(side(a, false), fysik, 255), "   2");
    EXPECT_EQ(Cell(side(a, false), dansk, 255), "   1");
    EXPECT_EQ(Cell(side(b, false), dansk, 255), "   1");

    // b's event moves to a: the next page of a finds it.
    TabData* uge = SkemabegUgeTabFor(flyt.aarIndeks, flyt.uge);
    SkeRec r;
    ASSERT_TRUE(LaesSkeRow(uge, flyt.hoved, &r));
    r.anfo_id = a;
    ASSERT_TRUE(SkrivSkeRow(uge, flyt.hoved, r));
    ens(a);
    ens(b);
    EXPECT_EQ(Cell(side(a, false), dansk, 255), "   2");
    EXPECT_EQ(Cell(side(b, false), dansk, 255), "(missing)");

    // The event, never sent, is deleted: its rows are wiped in the week's storage, and the
    // index of that week alone is read again.
    ASSERT_TRUE(SletBegivenhed(flyt.aarIndeks, flyt.uge, flyt.hoved));
    EXPECT_TRUE(SkeAnfoIndexAgrees());
    ens(a);
    ens(b);
    EXPECT_EQ(Cell(side(a, false), dansk, 255), "   1");
    EXPECT_TRUE(SkeAnfoIndexAgrees());
}

// A computed column beyond the pane's own: its text and the subject sort see the activity as
// the edited event's, and the previous context comes back afterwards.
TEST_F(Stam, OtherComputedColumnsSeeTheActivity)
{
    const uint32_t akti = Activity("2b");
    const uint32_t dansk = Skfa("DA"), engelsk = Skfa("EN");
    Skph(akti, dansk, 1000);
    Skph(akti, engelsk, 2000);
    ServiceScope<CalcFieldServices> kolonne([](CalcFieldServices& c) {
        c.Format = [](void*, int, int, uint32_t rec, int32_t, int32_t, int32_t, char* text) {
            const AVS* avs = gCalcFieldEditor.AktuelAVS;
            const uint32_t akti = avs && !avs->aktiTab.empty() ? avs->aktiTab[0] : 0u;
            std::snprintf(text, 255, "%u", akti * 10000u + 1000u - rec);
        };
    });
    AVS redigeret;
    gCalcFieldEditor.AktuelAVS = &redigeret;
    struct Case {
        char art;
        uint32_t rec;
        uint32_t set;   // the activity the column sees
    } cases[] = {{'K', akti, akti}, {'M', 0, 0}};
    for (const Case& c : cases) {
        StamPaneler p;
        p.art = 'K';
        p.rec = akti;
        StamBuildPanes(p, 'L');
        ASSERT_EQ(p.skfa.size(), 2u);
        p.art = c.art;
        p.rec = c.rec;
        EXPECT_EQ(Cell(p, dansk, 300), std::to_string(c.set * 10000 + 1000 - dansk)) << c.art;
        EXPECT_EQ(gCalcFieldEditor.AktuelAVS, &redigeret);
        StamSortSkfa(p, 300, false);
        EXPECT_EQ(p.skfa.front().skfa, std::max(dansk, engelsk)) << c.art;
        EXPECT_EQ(gCalcFieldEditor.AktuelAVS, &redigeret);
    }
    gCalcFieldEditor.AktuelAVS = nullptr;
}

TEST_F(Stam, RoomSlotsCountOnceInRolesTwiceInSubjects)
{
    const uint32_t fag = Skfa("KE");
    const uint32_t rum = Room("L1");
    const uint32_t rolle = Add("lokrolle", {{"id", ++ids_}, {"Lokalerolle", uint32_t('A')}});
    const uint32_t rolle2 = Add("lokrolle", {{"id", ++ids_}, {"Lokalerolle", uint32_t('A')}});
    const uint32_t risy = Ringesystem();
    EventSpec e;
    e.kol = 10;
    e.skfa = fag;
    e.lektion = 2;
    e.start = 900;
    e.slut = 945;
    e.std = 1.0f;
    e.risy = risy;
    AddEvent(e, {{0, 0, 0, -1, rum, rolle}});
    e.lektion = 0;   // placed by its start time: the same slot
    AddEvent(e, {{0, 0, 0, -1, rum, rolle2}});
    StamPaneler p;
    p.art = 'L';
    p.rec = rum;
    StamBuildPanes(p, 'L');
    EXPECT_EQ(Cell(p, fag, 255), "   2");
    // One slot: the roles (merged by first letter) count it once.
    ASSERT_GT(p.roller.size(), size_t(rolle2));
    EXPECT_EQ(p.roller[rolle].lektioner1000, 1000);
    EXPECT_EQ(p.roller[rolle2].lektioner1000, 0);
    EXPECT_EQ(p.timer.size(), 2u);
    EXPECT_EQ(StamTimerCell(p, 2, 'Z', 0, 'L'), "Skemarolle: A");
    EXPECT_EQ(StamTimerCell(p, 2, '\\', 2, 'L'), " 0");
    // Rooms show no plan budget.
    EXPECT_EQ(Cell(p, fag, 256), "   0");
    EXPECT_EQ(Cell(p, fag, 257), "   2");

    // A start time in time mode beyond the lesson grid is still counted in the subject and
    // never marks outside the grid.
    StamPaneler t;
    t.art = 'L';
    t.rec = rum;
    StamBuildPanes(t, 'T');
    EXPECT_EQ(Cell(t, fag, 255), "   2");
}

TEST_F(Stam, ActivitySumsPerYearKeepOneYear)
{
    const uint32_t fag = Skfa("EN");
    const uint32_t akti = Activity("4d");
    Skph(akti, fag, 0);
    const uint32_t anfo = Employment("YY");
    Terms(anfo, 0.0f);
    const uint32_t u = Role("U");
    EventSpec e;
    e.skfa = fag;
    e.kol = 10;   // autumn 2024
    AddEvent(e, {{akti, anfo, u}});
    e.kol = 30;   // 2025
    AddEvent(e, {{akti, anfo, u}});
    StamPaneler p;
    p.art = 'K';
    p.rec = akti;
    struct Case {
        uint8_t perAar;
        int32_t lek;
    } cases[] = {{0, 2000}, {1, 1000}};
    for (const Case& c : cases) {
        gAktiSumPerAar = c.perAar;
        StamBuildPanes(p, 'L');
        EXPECT_EQ(p.roller[u].lektioner1000, c.lek) << int(c.perAar);
    }
}

TEST_F(Stam, OtherInstallationsAndBrowsingList)
{
    const uint32_t a = Activity("Z9"), b = Activity("A1");
    const uint32_t c = Activity("M5");
    SetField(T("akti"), c, {"Gruppe", 4});
    SetField(T("akti"), a, {"Gruppe", 1});
    SetField(T("akti"), b, {"Gruppe", 1});
    Add("akti", {{"id", ++ids_}, {"Aktivitet", "Mark"}, {"Gruppe", 1}}, 31);
    EXPECT_EQ(StamBuildObjTab('K', 1), (std::vector<uint32_t>{b, a}));
    EXPECT_EQ(StamBuildObjTab('K', 5), (std::vector<uint32_t>{b, c, a}));

    const uint32_t id = RdU32(GetRec(T("akti").data, a, T("akti").def));
    const uint32_t ins3 = Add("ins", {{"Karvnr", 3}, {"Navn", "Tre"}});
    const uint32_t ins2 = Add("ins", {{"Karvnr", 2}, {"Navn", "To"}});
    Add("ins", {{"Karvnr", 1}, {"Navn", "Egen"}});
    Add("ret", {{"Karvnr", 3}, {"Art", uint32_t('H')}, {"Id", id}});
    Add("ret", {{"Karvnr", 2}, {"Art", uint32_t('H')}, {"Id", id}});
    Add("ret", {{"Karvnr", 1}, {"Art", uint32_t('H')}, {"Id", id}});   // this installation
    Add("ret", {{"Karvnr", 2}, {"Art", uint32_t('M')}, {"Id", id}});    // another kind
    StamPaneler p;
    p.art = 'K';
    p.rec = a;
    StamBuildIns(p);
    EXPECT_EQ(p.ins, (std::vector<uint32_t>{ins2, ins3}));
    EXPECT_EQ(StamInsTitle('K'), "Andre skemalæggere på aktivitet: ");
    EXPECT_EQ(StamInsName('K', a), "Z9");
}

TEST(StamKeys, TakenKeys)
{
    struct Case {
        int key, shift, ctrl, alt;
        bool taken;
    } cases[] = {
        {kVkTab, 0, 0, 0, true},       {kVkTab, -1, 0, 0, true},      {kVkTab, 0, -1, 0, false},
        {kVkUp, 0, 0, 0, true},        {kVkPageDown, 0, -1, 0, true}, {kVkDown, 0, 0, -1, true},
        {kVkLeft, 0, 0, 0, false},     {kVkRight, 0, 0, 0, false},    {kVkLeft, 0, -1, 0, true},
        {kVkRight, 0, 0, -1, true},    {kVkEscape, 0, 0, 0, true},    {kVkF4, 0, 0, 0, false},
        {kVkF4, 0, -1, 0, true},       {kVkF3, 0, 0, 0, true},        {0x5D, 0, 0, 0, true},
        {kVkSpace, 0, 0, 0, false},    {kVkF2, 0, 0, 0, false},       {'3', 0, -1, 0, true},
        {'A', 0, -1, 0, true},         {'3', 0, 0, 0, false},         {'3', 0, -1, -1, false},
    };
    for (const Case& c : cases) {
        KeyRec k{};
        k.Key = c.key;
        k.Shift = c.shift;
        k.Ctrl = c.ctrl;
        k.Alt = c.alt;
        EXPECT_EQ(StamTakesKey(k), c.taken) << c.key << " " << c.shift << c.ctrl << c.alt;
    }
    // Each kind's shortcut list offers only keys the window takes, each once, with a text, and
    // names the group keys: Ctrl+A with the kind's own text, Ctrl with digits.
    const struct {
        char art;
        const char* alle;
    } arter[] = {{'K', "Skift gruppe til 'Alle aktiviteter'."},
                 {'M', "Skift gruppe til 'Alle medarbejdere'."},
                 {'L', "Skift gruppe til 'Alle lokaler'."}};
    for (const auto& a : arter) {
        const ShortCutTab* tab = StamGenveje(a.art);
        ASSERT_GT(ShortCutCount(tab), 0);
        std::vector<std::string> gruppeLinjer;
        for (int i = 0; i < ShortCutCount(tab); ++i) {
            const KeyRec& k = tab->Tast[i];
            EXPECT_TRUE(StamTakesKey(k)) << a.art << k.TastTekst;
            EXPECT_TRUE(k.Tekst && k.Tekst[0]) << a.art << k.TastTekst;
            if (k.Ctrl && (k.Key == 'A' || (k.Key >= '0' && k.Key <= '9')))
                gruppeLinjer.push_back(std::string(k.TastTekst) + " " + k.Tekst);
            for (int j = 0; j < i; ++j)
                EXPECT_FALSE(tab->Tast[j].Key == k.Key && tab->Tast[j].Shift == k.Shift &&
                             tab->Tast[j].Ctrl == k.Ctrl && tab->Tast[j].Alt == k.Alt)
                    << a.art << k.TastTekst;
        }
        EXPECT_EQ(gruppeLinjer, (std::vector<std::string>{std::string("<Ctrl> + <a> ") + a.alle,
                                                          "<Ctrl> + <0-9> Skift til gruppen med det tastede nummer."}))
            << a.art;
    }
}

TEST(StamSizes, PreferredWidthAndHeight)
{
    const StamMaal m;   // r 16, f 13, scroll bar 16, frames 4, caption 18
    struct Bredde {
        int til, skfa, label, vaerdi, ud;
    } bredder[] = {
        {100000, 200, 130, 290, 350 + 290 + 130 + 40 + 12},   // the subject pane at least 350
        {100000, 500, 130, 290, 500 + 290 + 130 + 40 + 12},
        {600, 500, 130, 290, 600},                             // the available width
        {300, 500, 130, 290, 300},
    };
    for (const Bredde& b : bredder) EXPECT_EQ(StamPrefWidth(b.til, b.skfa, b.label, b.vaerdi, m), b.ud) << b.til;
    // The right column needs 6f + 6r + 25f + 20 = 519; the left 12f + max(220, 16 lines).
    struct Hoejde {
        int til, linjer;
        bool meda;
        int ud;
    } hoejder[] = {
        {100000, 10, false, 519 + 16 + 18 + 8 + 28},                 // 156 + 220 < 519
        {100000, 30, false, 156 + 480 + 16 + 18 + 8 + 28},           // the lines decide
        {100000, 20, true, 156 + 320 + 64 + 21 + 16 + 18 + 8 + 28},  // with the key figures
        {400, 30, false, 400},
    };
    for (const Hoejde& h : hoejder) EXPECT_EQ(StamPrefHeight(h.til, h.linjer, h.meda, m), h.ud) << h.linjer;
}

#ifndef _WIN32
// The demo school: the first class, teacher and room each show a subject with lessons.
TEST_F(Stam, DemoSchoolPanes)
{
    namespace fs = std::filesystem;
    const std::string demo = (fs::path(ProgramPath()).parent_path().parent_path() / "tools" / "karvdemo").string();
    const std::string mappe = dir_.File("demo");
    ASSERT_EQ(std::system(("'" + demo + "' '" + mappe + "' >/dev/null").c_str()), 0);
    gDataSti = mappe + "/";
    gIniFil = mappe + "/ini/karv.ini";
    gInsNr = 7;
    ASSERT_EQ(SetPlanningPeriodFromSettings(), 0);
    ASSERT_EQ(LoadAllData(false), 0);
    for (char art : {'K', 'M', 'L'}) {
        const std::vector<uint32_t> liste = StamBuildObjTab(art, 0xFFFFFFFFu);
        ASSERT_FALSE(liste.empty()) << art;
        StamPaneler p;
        p.art = art;
        p.rec = liste.front();
        StamBuildPanes(p, 'L');
        ASSERT_FALSE(p.skfa.empty()) << art;
        EXPECT_GT(p.skfa.front().lektioner1000, 0) << art;
        // The demo's events carry no roles: the counts pane has no rows.
        EXPECT_TRUE(p.timer.empty()) << art;
    }
    // Every staff member's subject pane is the same from the index as from every row.
    for (const uint32_t anfo : StamBuildObjTab('M', 0xFFFFFFFFu)) {
        StamPaneler i, f;
        i.art = f.art = 'M';
        i.rec = f.rec = anfo;
        StamBuildSkfa(i, 'L', false);
        StamBuildSkfa(f, 'L', true);
        ASSERT_EQ(i.skfa.size(), f.skfa.size()) << anfo;
        for (size_t k = 0; k < i.skfa.size(); ++k) {
            EXPECT_EQ(i.skfa[k].skfa, f.skfa[k].skfa) << anfo;
            EXPECT_EQ(i.skfa[k].lektioner1000, f.skfa[k].lektioner1000) << anfo;
        }
    }
}
#endif

} // namespace
