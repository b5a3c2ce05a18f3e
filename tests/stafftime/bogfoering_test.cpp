#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "stafftime/bogfoering.h"
#include "stafftime/bogkeys.h"
#include "store/settingvalues.h"
#include "store/budget.h"
#include "store/tally/aktital.h"
#include "store/rules_fixture.h"
#include "timetable/statusfilter.h"

namespace {

constexpr uint32_t kDag = 20241002;   // a Wednesday in October 2024

struct Post {
    uint32_t dag;
    uint8_t ejer;
    int32_t timer;
    uint8_t status;
};

class BogTest : public RulesTest {
public:
    StatusFilterScope filter_;
    void SetUp() override
    {
        RulesTest::SetUp();
        gHuskTimer = 0;
        akti_ = Ovak("OVAK1");
        anfo_ = Employment("ABC");
        anfo2_ = Employment("DEF");
        SetField(T("anfo"), anfo_, {"Gruppe", 1});
        SetField(T("anfo"), anfo2_, {"Gruppe", 1});
        TilfoejAakrel(20, anfo_, akti_);
        TilfoejAakrel(20, anfo2_, akti_);
    }
    void TearDown() override
    {
        gHuskTimer = 0;
        RulesTest::TearDown();
    }
    uint32_t Ovak(const char* navn)
    {
        const uint32_t a = Activity(navn, "OVAK");
        SetField(T("akti"), a, {"Gruppe", 0x20});
        return a;
    }
    PostRef Posting(uint32_t dato, uint8_t ejer, int32_t timer, uint8_t status = 0x40, uint32_t anfo = 0,
                    uint32_t akti = 0)
    {
        return TilfoejTimePost(akti ? akti : akti_, 'A', ejer, 0, status, 0, anfo ? anfo : anfo_, dato, timer, 0,
                               bogfoer_);
    }
    // The 'K' view on the activity and the first employment, on the day.
    BogModel Model(char kind = 'K', uint32_t dato = kDag)
    {
        BogModel m;
        m.Kind = kind;
        m.Pos = BogPos{kind == 'K' ? akti_ : anfo_, kind == 'K' ? anfo_ : akti_, dato, dato / 100, gFraDato, gTilDato};
        BogRebuildAll(m);
        return m;
    }
    // Day and owner of each posting in the chain of the current cell.
    std::vector<std::pair<int, int>> Chain(const BogModel& m)
    {
        std::vector<std::pair<int, int>> v;
        const BogCelle* c = BogCelleAt(m, m.Pos.Sub, m.AktKol);
        for (uint32_t i = c ? c->Foerste : 0; i; i = m.VisListe[i].Next) {
            TimoakRec p;
            LaesTimoakRow(TimoakMndTabForKolonne(int(m.VisListe[i].Kol)), m.VisListe[i].Nr, &p);
            v.push_back({p.Maaneddag, int(p.Timer)});
        }
        return v;
    }
    uint8_t RelStatus(uint32_t anfo)
    {
        // The status of the pair's rows (0 when none is in use).
        const Tabel t = T("aakrel");
        const int ak = FindFieldByName(t.def, "akti_id"), an = FindFieldByName(t.def, "anfo_id");
        for (uint32_t r = 1; r < RecAntal(t); ++r) {
            const uint8_t* rec = GetRec(t.data, r, t.def);
            const uint8_t st = rec[t.def->Felt[t.def->iStatus].Offset];
            if (st && RdU32(rec + t.def->Felt[ak].Offset) == akti_ && RdU32(rec + t.def->Felt[an].Offset) == anfo)
                return st;
        }
        return 0;
    }
    std::vector<uint8_t> MonthBytes(uint32_t dato = kDag)
    {
        const TabData* md = TimoakMndTabForDato(dato);
        return std::vector<uint8_t>(md->pbTab, md->pbTab + size_t(md->wRecCnt) * size_t(gTimoakTabDef.RecSize));
    }
    uint32_t akti_ = 0, anfo_ = 0, anfo2_ = 0;
    bool bogfoer_ = false;   // book new postings into the tallies
};

TEST_F(BogTest, ChainListsOwnBeforeForeignAndTheLastOwnFirst)
{
    Posting(20241002, 2, 1);    // foreign, met first
    Posting(20241002, 1, 2);    // own
    Posting(20241001, 2, 3);
    Posting(20241002, 1, 4);    // own, met last: first of its day
    Posting(20241002, 3, 5);    // foreign, met last: last of its day
    const BogModel m = Model();
    const std::vector<std::pair<int, int>> want{{1, 3}, {2, 4}, {2, 2}, {2, 1}, {2, 5}};
    EXPECT_EQ(Chain(m), want);
    EXPECT_EQ(BogCelleAt(m, anfo_, m.AktKol)->Sum, 15);
    EXPECT_EQ(MndDayHours(m), 4);
    EXPECT_EQ(MndDayOwner(m), 1);
}

TEST_F(BogTest, PostingsOutsideTheViewOrTheFilterAreNeitherSummedNorListed)
{
    Posting(kDag, 1, 100);
    Posting(kDag, 1, 7, 0x40, RecAntal(T("anfo")));   // employment beyond the table
    Posting(kDag, 1, 9, 0x48);                         // deleted
    BogModel m = Model();
    EXPECT_EQ(m.VisAntal(), 1u);
    EXPECT_EQ(BogHeaderTotal(m), 100);

    // The state filter by flags 0x40 (new), 0x50 (sent), 0x60 and 0x70 (on the server).
    Posting(20241003, 1, 1000, 0x50);
    Posting(20241004, 1, 10000, 0x60);
    Posting(20241005, 1, 100000, 0x70);
    const struct { uint8_t filter; int32_t sum; } cases[] = {
        {0, 111100}, {1, 110000}, {2, 100}, {3, 1000},
    };
    for (const auto& c : cases) {
        gPostStatusFilter = c.filter;
        BogBuildVisListe(m);
        EXPECT_EQ(BogCelleAt(m, anfo_, m.AktKol)->Sum, c.sum) << int(c.filter);
    }
}

TEST_F(BogTest, MonthMovesClampTheDayAndDropObjectsNoLongerValid)
{
    const struct { uint32_t dato, mdr, want; } cases[] = {
        {20241031, 202411, 20241130}, {20250131, 202502, 20250228}, {20240131, 202402, 20240229},
        {20241015, 202411, 20241115},
    };
    for (const auto& c : cases) EXPECT_EQ(BogKlipDag(c.dato, c.mdr), c.want);

    const uint32_t kort = Ovak("AAA");   // sorts first, valid to October only
    SetField(T("akti"), kort, {"Tildato", 20241031});
    BogModel m = Model('K', 20241031);
    m.Pos.Obj = kort;
    BogRebuildAll(m);
    ASSERT_EQ(m.AntalObj(), 2);
    EXPECT_EQ(m.ObjTab[size_t(m.AktObj)], kort);
    BogGaaTilKolonne(m, m.AktKol + 1);
    EXPECT_EQ(m.Pos.Dato, 20241130u);
    ASSERT_EQ(m.AntalObj(), 1);
    EXPECT_EQ(m.Pos.Obj, akti_);
    EXPECT_EQ(m.AktObj, 1);
}

TEST_F(BogTest, FindPostedMarkRelatedAndTheAssignmentList)
{
    const uint32_t tom = Ovak("AAA");
    Posting(20250115, 1, 50, 0x40, anfo2_);
    TilfoejAakrel(10, anfo2_, akti_);
    gPostStatusFilter = 2;
    BogModel m = Model();
    m.Pos.Obj = tom;
    BogRebuildAll(m);
    ASSERT_EQ(m.Pos.Obj, tom);
    EXPECT_TRUE(BogFindPosted(m));
    EXPECT_EQ(m.Pos.Obj, akti_);
    EXPECT_EQ(m.Pos.Sub, anfo2_);   // the posting is in January of the next year

    std::vector<uint8_t> marks(RecAntal(T("anfo")), 0);
    EXPECT_EQ(BogMarkRelated(m, marks), 1);
    EXPECT_EQ(marks[anfo_], 1);
    EXPECT_EQ(marks[anfo2_], 2);

    const uint32_t ny = Employment("GHI");
    BogValgAdd(m, anfo_);   // shown already: nothing
    BogValgAdd(m, ny);
    EXPECT_EQ(RelStatus(ny), 20);
    EXPECT_EQ(m.AntalSub(), 3);
    TilfoejAakrel(20, ny, akti_);
    BogValgRemove(m, anfo_);
    EXPECT_EQ(RelStatus(anfo_), 0);
    EXPECT_EQ(m.AntalSub(), 2);

    BogModel ingen;   // no current object: no relation is made
    ingen.Pos.Obj = 0;
    BogValgAdd(ingen, anfo_);
    EXPECT_EQ(RelStatus(anfo_), 0);
}

TEST_F(BogTest, CellClasses)
{
    SetField(T("akti"), akti_, {"StartUge", 202441});   // from Monday 7 October
    SetField(T("anfo"), anfo_, {"SlutUge", 202450});    // to Sunday 15 December
    BogModel m = Model();
    const struct { uint32_t dato; bool cur, foc; int want; } cases[] = {
        {20240701, false, false, 6}, {20240701, true, true, 7}, {20240701, true, false, 8},
        {20241002, false, false, 9}, {20241002, true, true, 10},
        {20241220, false, false, 15}, {20241220, true, false, 17},
        {20241225, false, false, 15},   // the employment's period before the holiday
        {20241008, false, false, 0}, {20241008, true, true, 1}, {20241008, true, false, 2},
    };
    for (const auto& c : cases) EXPECT_EQ(MndCellClass(m, c.dato, c.cur, c.foc), c.want) << c.dato;
    // The activity's period keeps its class in the view by employment.
    BogModel mm = Model('M');
    EXPECT_EQ(MndCellClass(mm, 20241002, false, false), 9);
    SetField(T("akti"), akti_, {"StartUge", 0});
    SetField(T("anfo"), anfo_, {"SlutUge", 0});
    EXPECT_EQ(MndCellClass(m, 20241225, false, false), 6);   // Christmas Day
}

TEST_F(BogTest, EnterRefusalsShowTheirTextsAndProbesShowNothing)
{
    const uint32_t hold = Activity("HOLD1", "HOLD");
    SetField(T("akti"), hold, {"Gruppe", 0x20});
    TilfoejAakrel(20, anfo_, hold);
    struct Case {
        const char* navn;
        void (*setup)(BogTest&, BogModel&);
        const char* caption;
        const char* text;
    };
    const Case cases[] = {
        {"super", [](BogTest&, BogModel&) { gSuperKarv = 1; }, "Postering",
         "Der kan ikke rettes / oprettes poster i et SuperKarvSkema"},
        {"laast", [](BogTest&, BogModel&) { gSkemaLaast = 1; }, "Postering",
         "Der kan ikke rettes / oprettes poster i et låst skema"},
        {"filter", [](BogTest&, BogModel&) { gPostFejlFilter = 4; }, "Fejl",
         "Der kan ikke posteres timer sålænge der vises en begrændset status !"},
        {"rettighed", [](BogTest& t, BogModel&) { SetRecStatus(t.anfo_, &gTabDef_anfo, &gTabData_anfo, 30); },
         "Manglende rettighed",
         "Den pågældende medarbejder har du ikke ret til, medarbejderen findes kun i dit skema som følge af en "
         "eller flere fremmede poster !"},
        {"sendt", [](BogTest& t, BogModel& m) { t.Posting(kDag, 1, 5, 0x50); BogBuildVisListe(m); }, "Fejl",
         "Der kan ikke rettes i en postering der er sendt !"},
        {"fremmed", [](BogTest& t, BogModel& m) { t.Posting(kDag, 2, 5); BogBuildVisListe(m); }, "Fejl",
         "Der kan ikke rettes i en fremmed postering !"},
    };
    for (const Case& c : cases) {
        BogModel m = Model();
        c.setup(*this, m);
        UiRecorder rec;
        EXPECT_EQ(BogEditCheck(m, kBogProbe), BogEnter::Refused) << c.navn;
        EXPECT_TRUE(rec.Boxes().empty()) << c.navn;
        EXPECT_EQ(BogEditCheck(m, kBogDo), BogEnter::Refused) << c.navn;
        ASSERT_EQ(rec.Boxes().size(), 1u) << c.navn;
        EXPECT_EQ(rec.Boxes()[0].caption, c.caption) << c.navn;
        EXPECT_EQ(rec.Boxes()[0].text, c.text) << c.navn;
        gSuperKarv = gSkemaLaast = 0;
        gPostFejlFilter = 0;
        SetRecStatus(anfo_, &gTabDef_anfo, &gTabData_anfo, 10);
        FreeTimoak();
        ASSERT_EQ(LoadTimoak(), 0);
    }
    // The view by employment on a non-"OVAK" activity.
    BogModel m = Model('M');
    m.Pos.Sub = hold;
    BogRebuildAll(m);
    UiRecorder rec;
    EXPECT_EQ(BogEditCheck(m, kBogDo), BogEnter::Refused);
    ASSERT_EQ(rec.Boxes().size(), 1u);
    EXPECT_EQ(rec.Boxes()[0].caption, "Uventet aktivitetstype");
    EXPECT_EQ(rec.Boxes()[0].text, "Den pågældende aktivitet er ikke af type OVAK !");
    // Outside the activity's own period: a beep, the key handled.
    SetField(T("akti"), akti_, {"StartUge", 202450});
    BogModel u = Model();
    EXPECT_EQ(BogEditCheck(u, kBogDo), BogEnter::Handled);
    EXPECT_EQ(rec.Beeps(), 1);
    EXPECT_EQ(BogEditCheck(Model(), kBogProbe), BogEnter::Refused);
}

TEST_F(BogTest, LockedPeriodAsksAndCancelChangesNothing)
{
    gLaasDato = 20241031;
    Posting(kDag, 1, 300);
    BogModel m = Model();
    UiRecorder rec;
    EXPECT_EQ(BogEditCheck(m, kBogProbe), BogEnter::Refused);
    EXPECT_FALSE(MndDeletePost(m, kBogProbe));
    EXPECT_TRUE(rec.Boxes().empty());
    rec.Answer(UiAnswer::Cancel);
    const std::vector<uint8_t> foer = MonthBytes();
    EXPECT_FALSE(MndDeletePost(m, kBogDo));
    ASSERT_EQ(rec.Boxes().size(), 1u);
    EXPECT_EQ(rec.Boxes()[0].caption, "Låst periode");
    EXPECT_EQ(rec.Boxes()[0].text, "Vil du arbejde i LÅST periode?");
    EXPECT_EQ(rec.Boxes()[0].dflt, UiAnswer::Cancel);
    EXPECT_EQ(MonthBytes(), foer);
    rec.Answer(UiAnswer::Ok);
    EXPECT_EQ(BogEditCheck(m, kBogDo), BogEnter::OpenEditor);
}

TEST_F(BogTest, StoringReplacingAndDeletingThroughTheEditor)
{
    BogModel m = Model();
    UiRecorder rec;
    ASSERT_EQ(BogEditCheck(m, kBogDo), BogEnter::OpenEditor);
    BogCommitEdit(m, 250);
    EXPECT_EQ(MndDayHours(m), 250);
    EXPECT_EQ(RelStatus(anfo_), 10);
    EXPECT_EQ(gAendringTal.NyPost, 1u);
    BogCommitEdit(m, 450);
    EXPECT_EQ(MndDayHours(m), 450);
    EXPECT_EQ(m.VisAntal(), 1u);   // one live posting that day
    EXPECT_EQ(gAendringTal.NyPost, 1u);
    // A typed 0 deletes the own unsent posting and stores nothing; the relation falls to 20.
    BogCommitEdit(m, 0);
    EXPECT_EQ(MndDayHours(m), 0);
    EXPECT_EQ(m.VisAntal(), 0u);
    EXPECT_EQ(gHuskTimer, 0);
    EXPECT_EQ(RelStatus(anfo_), 20);
    EXPECT_TRUE(rec.Boxes().empty());
}

TEST_F(BogTest, InsertDeleteAndRemember)
{
    BogModel m = Model();
    UiRecorder rec;
    // Insert with nothing remembered does nothing.
    EXPECT_TRUE(MndInsertPost(m, kBogDo));
    EXPECT_EQ(m.VisAntal(), 0u);
    EXPECT_EQ(rec.Beeps(), 0);
    // Moving hours: Delete on one day, Insert on another.
    Posting(kDag, 1, 120);
    BogBuildVisListe(m);
    EXPECT_TRUE(MndRememberHours(m, kBogDo));
    EXPECT_EQ(gHuskTimer, 120);
    gHuskTimer = 0;
    EXPECT_TRUE(MndDeletePost(m, kBogDo));
    EXPECT_EQ(gHuskTimer, 120);
    EXPECT_EQ(RelStatus(anfo_), 20);
    m.Pos.Dato = 20241003;
    EXPECT_TRUE(MndInsertPost(m, kBogDo));
    EXPECT_EQ(MndDayHours(m), 120);
    EXPECT_EQ(RelStatus(anfo_), 10);
    // Insert on a day that has a posting beeps and adds nothing.
    EXPECT_TRUE(MndInsertPost(m, kBogDo));
    EXPECT_EQ(rec.Beeps(), 1);
    EXPECT_EQ(m.VisAntal(), 1u);
    // The last foreign posting of a pair gone: relation 30.
    Posting(20241010, 2, 80, 0x40, anfo2_);
    BogModel f = Model();
    BogGaaTilSub(f, 2);
    ASSERT_EQ(f.Pos.Sub, anfo2_);
    f.Pos.Dato = 20241010;
    EXPECT_TRUE(MndDeletePost(f, kBogDo));
    EXPECT_EQ(RelStatus(anfo2_), 30);
    // A posting known to the server stays as a deletion to send and is no longer counted.
    PostRef s = Posting(20241011, 1, 60, 0x60);
    m.Pos.Dato = 20241011;
    BogBuildVisListe(m);
    EXPECT_TRUE(MndDeletePost(m, kBogDo));
    TimoakRec p;
    ASSERT_TRUE(LaesTimoakRow(s.tab, s.nr, &p));
    EXPECT_EQ(p.Status, 0x68);
    EXPECT_EQ(MndDayHours(m), 0);
}

// A store or a deletion rebuilds only its month column of the shown list; the list and the
// sums are then those a full build makes, with postings in the months before and after.
TEST_F(BogTest, AChangedMonthIsRebuiltAsAFullBuildWouldMakeIt)
{
    struct Sted {
        uint32_t dato;
        uint8_t ejer;
        int32_t timer;
    };
    for (const Sted& p : {Sted{20240905, 1, 100}, Sted{20241002, 2, 50}, Sted{20241002, 1, 70},
                          Sted{20241105, 1, 30}, Sted{20241106, 2, 40}})
        Posting(p.dato, p.ejer, p.timer);
    // The other related row's cells, in the changed month and the months before and after,
    // stay as a full build makes them.
    for (const uint32_t dato : {20240906u, 20241002u, 20241107u, 20241121u}) Posting(dato, 1, 60, 0x40, anfo2_);
    BogModel m = Model();
    const auto samme = [&](const char* trin) {
        SCOPED_TRACE(trin);
        BogModel fuld = m;
        BogBuildVisListe(fuld);
        ASSERT_EQ(m.VisAntal(), fuld.VisAntal());
        for (uint32_t i = 1; i <= m.VisAntal(); ++i) {
            EXPECT_EQ(m.VisListe[i].Nr, fuld.VisListe[i].Nr) << i;
            EXPECT_EQ(m.VisListe[i].Kol, fuld.VisListe[i].Kol) << i;
            EXPECT_EQ(m.VisListe[i].Next, fuld.VisListe[i].Next) << i;
        }
        ASSERT_EQ(m.CelleTab.size(), fuld.CelleTab.size());
        for (size_t c = 0; c < m.CelleTab.size(); ++c) {
            EXPECT_EQ(m.CelleTab[c].Sum, fuld.CelleTab[c].Sum) << c;
            EXPECT_EQ(m.CelleTab[c].Foerste, fuld.CelleTab[c].Foerste) << c;
        }
    };
    const struct {
        const char* trin;
        uint32_t dato;
        bool gem;
    } trin[] = {{"stored in the middle month", 20241009, true}, {"the own one of a shared day deleted", 20241002, false},
                {"stored in the last month", 20241120, true},  {"stored in the first month", 20240910, true},
                {"deleted in the first month", 20240905, false}};
    for (const auto& t : trin) {
        m.Pos.Dato = t.dato;
        if (int(BogMdKolonne(t.dato / 100)) != m.AktKol) BogGaaTilKolonne(m, BogMdKolonne(t.dato / 100));
        gHuskTimer = 25;
        if (t.gem)
            MndStorePost(m);
        else
            MndRemovePosts(m);
        samme(t.trin);
        // What the window rebuilds after its own edit keeps that list.
        BogRebuildAfterEdit(m);
        samme((std::string(t.trin) + ", rebuilt after the edit").c_str());
    }
}

TEST_F(BogTest, RefusedEditsLeaveTheDayAsItWas)
{
    // A foreign posting left on the day after the own one would go: a beep, nothing changes.
    Posting(kDag, 1, 100);
    Posting(kDag, 2, 40);
    BogModel m = Model();
    UiRecorder rec;
    std::vector<uint8_t> foer = MonthBytes();
    const auto tal = gAendringTal;
    BogCommitEdit(m, 300);
    EXPECT_EQ(rec.Beeps(), 1);
    EXPECT_EQ(MonthBytes(), foer);
    EXPECT_EQ(std::memcmp(&tal, &gAendringTal, sizeof tal), 0);
    EXPECT_EQ(MndDayHours(m), 100);

    // The budget lock judges the day's new total: the hours so far without the old posting
    // plus the new value.
    const uint32_t id = RdU32(GetRec(&gTabData_akti, akti_, &gTabDef_akti) +
                              gTabDef_akti.Felt[FindFieldByName(&gTabDef_akti, "id")].Offset);
    Add("ret", {{"Id", id}, {"Budget_lås", uint32_t('J')}});
    SetField(T("akti"), akti_, {"BudgetLererTimer", 150});
    FreeTimoak();
    ASSERT_EQ(LoadTimoak(), 0);
    BuildAktiTal();
    bogfoer_ = true;
    Posting(kDag, 1, 100);
    BogBuildVisListe(m);
    foer = MonthBytes();
    BogCommitEdit(m, 300);
    ASSERT_EQ(rec.Boxes().size(), 1u);
    EXPECT_EQ(rec.Boxes()[0].caption, "Budget lås");
    EXPECT_EQ(MonthBytes(), foer);
    EXPECT_EQ(MndDayHours(m), 100);
    BogCommitEdit(m, 150);
    EXPECT_EQ(MndDayHours(m), 150);
    FreeAktiTal();
}

TEST_F(BogTest, ARefusedDeletionEndsTheWalk)
{
    Posting(kDag, 1, 100, 0x50);   // own and sent: refused
    Posting(kDag, 2, 40);          // foreign
    BogModel m = Model();
    UiRecorder rec;
    EXPECT_TRUE(MndDeletePost(m, kBogDo));
    ASSERT_EQ(rec.Boxes().size(), 1u);
    EXPECT_EQ(rec.Boxes()[0].text, "Du kan ikke slette en postering der er sendt !");
    EXPECT_EQ(m.VisAntal(), 2u);
    EXPECT_EQ(Chain(m).size(), 2u);
}

}   // namespace

namespace {

TEST_F(BogTest, OnlyAnActiveUnlockedWindowPublishesThePosition)
{
    const struct { bool active, locked, publishes; } cases[] = {
        {false, false, false}, {true, true, false}, {false, true, false}, {true, false, true},
    };
    for (const auto& c : cases) {
        SetCurrentDate(20241002);
        gTabData_akti.AktuelRec = gTabData_anfo.AktuelRec = 0;
        BogModel m = Model('K', 20241212);
        const int uge = gAktuelUgeKolonne;
        EXPECT_EQ(BogPublishPos(m, c.active, c.locked), c.publishes);
        EXPECT_EQ(gAktuelUgeKolonne != uge, c.publishes) << c.active << c.locked;
        EXPECT_EQ(gTabData_akti.AktuelRec, c.publishes ? akti_ : 0u);
        EXPECT_EQ(gTabData_anfo.AktuelRec, c.publishes ? anfo_ : 0u);
    }
    // Another window takes it.
    BogModel f;
    f.Kind = 'M';
    BogTakeViewPos(f);
    EXPECT_EQ(f.Pos.Obj, anfo_);
    EXPECT_EQ(f.Pos.Sub, akti_);
    EXPECT_EQ(f.Pos.Mdr, 202412u);
    // A date beyond the period is clamped when published.
    BogModel m = Model('K', 20250801);
    m.Pos.Dato = 20250815;
    EXPECT_TRUE(BogPublishPos(m, true, false));
    EXPECT_EQ(m.Pos.Dato, gTilDato);
}

TEST_F(BogTest, PlusRemembersOnlyADayWithHoursAndOnlyWithTheMonthWindowFocused)
{
    Posting(kDag, 1, 75);
    BogModel m = Model();
    gHuskTimer = 5;
    EXPECT_FALSE(BogRememberHours(m, kBogDo));
    EXPECT_EQ(gHuskTimer, 5);
    m.MndFokus = true;
    EXPECT_TRUE(BogRememberHours(m, kBogDo));
    EXPECT_EQ(gHuskTimer, 75);
    m.Pos.Dato = 20241003;   // no hours: kept
    EXPECT_TRUE(MndRememberHours(m, kBogDo));
    EXPECT_EQ(gHuskTimer, 75);
}

}   // namespace

namespace {

// The part of the window a change of postings repaints: the changed cells with their rows and
// month columns, the header only when the current row's total changed, all of it after a move.
TEST_F(BogTest, ARepaintCoversTheChangedCellsTheirTotalsAndNothingElse)
{
    BogModel m = Model();
    const auto raekke = [&](uint32_t anfo) {
        return int(std::find(m.SubObjTab.begin(), m.SubObjTab.end(), anfo) - m.SubObjTab.begin());
    };
    const int egen = raekke(anfo_), anden = raekke(anfo2_), kol = m.AktKol;
    ASSERT_EQ(m.Pos.Sub, anfo_);
    const int senereKol = BogMdKolonne(ColumnToMonth(kol + 2));
    const struct {
        const char* navn;
        void (*aendring)(BogTest&, BogModel&);
        std::vector<std::pair<int, int>> celler;
        bool hoved;
        bool alt;
    } kTilfaelde[] = {
        {"nothing", [](BogTest&, BogModel& m) { BogRebuildAll(m); }, {}, false, false},
        {"typed on the current day", [](BogTest&, BogModel& m) { BogCommitEdit(m, 250); }, {{egen, kol}}, true, false},
        {"changed on the current day", [](BogTest&, BogModel& m) { BogCommitEdit(m, 400); }, {{egen, kol}}, true, false},
        {"another row, a later month",
         [](BogTest& t, BogModel& m) {
             t.Posting(ColumnToMonth(BogMdKolonne(m.Pos.Mdr) + 2) * 100 + 3, 1, 125, 0x40, t.anfo2_);
             BogRebuildAll(m);
         },
         {{anden, senereKol}}, false, false},
        {"deleted", [](BogTest&, BogModel& m) { MndRemovePosts(m); }, {{egen, kol}}, true, false},
        {"another row made current", [](BogTest&, BogModel& m) { BogGaaTilSub(m, m.AktSub % m.AntalSub() + 1); }, {},
         false, true},
    };
    for (const auto& t : kTilfaelde) {
        SCOPED_TRACE(t.navn);
        const BogBillede foer = BogTagBillede(m);
        t.aendring(*this, m);
        const BogOmraade o = BogAendret(foer, BogTagBillede(m));
        EXPECT_EQ(o.Alt, t.alt);
        if (t.alt) continue;
        EXPECT_EQ(o.Celler, t.celler);
        EXPECT_EQ(o.Hoved, t.hoved);
        std::vector<int> raekker, kolonner;
        for (const auto& [r, k] : t.celler) {
            raekker.push_back(r);
            kolonner.push_back(k);
        }
        EXPECT_EQ(o.Raekker, raekker);
        EXPECT_EQ(o.Kolonner, kolonner);
    }
}

// The window's keys: the answer and what the window does, and the view moves only when done.
TEST_F(BogTest, KeysAnswerWithTheWindowsStepAndMoveTheViewOnlyWhenDone)
{
    Ovak("ZZZ");   // a second object for the page keys
    struct Case {
        int key;
        bool ctrl, mndFokus;
        bool gaelder;
        BogGoer goer;
    };
    const Case cases[] = {
        {'F', true, false, false, BogGoer::Intet},   // no filter: Ctrl+F does not apply
        {'H', true, false, true, BogGoer::Laas},
        {kVkF4, true, false, true, BogGoer::Luk},
        {'7', true, false, true, BogGoer::LayoutCtrl},
        {'7', false, false, false, BogGoer::Layout},
        {kVkEscape, false, false, true, BogGoer::Fortryd},
        {kVkTab, false, true, true, BogGoer::SkiftFokus},
        {kVkLeft, false, false, true, BogGoer::Opdater},
        {kVkDown, false, false, true, BogGoer::Opdater},
        {kVkDown, false, true, true, BogGoer::TilMnd},
        {kVkPageDown, false, true, true, BogGoer::Opdater},
        {kVkInsert, false, false, false, BogGoer::Intet},
        {kVkDelete, false, true, true, BogGoer::TilMnd},
        {kVkAdd, false, false, false, BogGoer::Intet},   // '+' only with the month window focused
        {kVkApps, false, false, true, BogGoer::Genveje},
        {'Q', false, false, false, BogGoer::Intet},
    };
    for (const Case& c : cases) {
        BogModel m = Model();
        m.MndFokus = c.mndFokus;
        KeyRec k{};
        k.Key = c.key;
        k.Ctrl = c.ctrl ? -1 : 0;
        const BogTastSvar probe = BogTast(m, k, kBogProbe);
        EXPECT_EQ(probe.Gaelder, c.gaelder) << c.key;
        EXPECT_EQ(probe.Goer, c.goer) << c.key;
        EXPECT_EQ(m.MndFokus, c.mndFokus) << c.key;
    }

    BogModel m = Model();
    const int kol = m.AktKol, obj = m.AktObj;
    KeyRec k{};
    k.Key = kVkRight;
    EXPECT_TRUE(BogTast(m, k, kBogProbe).Gaelder);
    EXPECT_EQ(m.AktKol, kol);
    BogTast(m, k, kBogDo);
    EXPECT_EQ(m.AktKol, kol + 1);
    k.Key = kVkPageDown;
    BogTast(m, k, kBogDo);
    EXPECT_EQ(m.AktObj, obj + 1);
    k.Key = kVkTab;
    BogTast(m, k, kBogDo);
    EXPECT_TRUE(m.MndFokus);

    // Enter: with the month window focused the editor's own checks answer; otherwise a
    // locked or overview program refuses.
    k.Key = kVkReturn;
    EXPECT_EQ(BogTast(m, k, kBogProbe).Gaelder, BogEditCheck(m, kBogProbe) == BogEnter::OpenEditor);
    m.MndFokus = false;
    EXPECT_TRUE(BogTast(m, k, kBogProbe).Gaelder);
    EXPECT_EQ(BogTast(m, k, kBogDo).Goer, BogGoer::Rediger);
    SettingsScope indstillinger;
    gSkemaLaast = 1;
    EXPECT_FALSE(BogTast(m, k, kBogProbe).Gaelder);
}

// Every key of the month window, with and without modifiers (they do not matter there).
TEST(MndKeys, KeyGivesTheMonthWindowsStep)
{
    using G = MndGoer;
    struct Case {
        int key;
        G goer;
        int trin;
    };
    const Case cases[] = {
        {kVkTab, G::SkiftFokus, 0}, {kVkReturn, G::Rediger, 0}, {kVkUp, G::Dag, -1},
        {kVkDown, G::Dag, 1},       {kVkLeft, G::Maaned, 0},     {kVkRight, G::Maaned, 0},
        {kVkPageUp, G::Side, 0},    {kVkPageDown, G::Side, 0},   {kVkInsert, G::Indsaet, 0},
        {kVkDelete, G::Slet, 0},    {kVkAdd, G::Husk, 0},        {kVkOemPlus, G::Husk, 0},
        {kVkApps, G::Genveje, 0},   {kVkEscape, G::Intet, 0},    {kVkSubtract, G::Intet, 0},
        {kVkF4, G::Intet, 0},       {'D', G::Intet, 0},          {'7', G::Intet, 0},
    };
    for (const Case& c : cases) {
        for (int mod = 0; mod < 8; ++mod) {
            KeyRec k{};
            k.Message = int(kWmKeyDown);
            k.Key = c.key;
            k.Shift = (mod & 1) ? -1 : 0;
            k.Ctrl = (mod & 2) ? -1 : 0;
            k.Alt = (mod & 4) ? -1 : 0;
            const MndTastSvar svar = MndTast(k);
            EXPECT_EQ(svar.Goer, c.goer) << "key " << c.key << " modifiers " << mod;
            EXPECT_EQ(svar.Trin, c.trin) << "key " << c.key << " modifiers " << mod;
        }
    }
}

// The month window's shortcut list: every entry but "go to today" is a key of the window
// (Ctrl+Shift+D is a key of the whole program, not of the window).
TEST(MndKeys, ShortcutEntriesAreTheWindowsKeys)
{
    const ShortCutTab* tab = MndGenveje();
    ASSERT_EQ(ShortCutCount(tab), 6);
    for (int i = 0; i < ShortCutCount(tab); ++i) {
        const KeyRec& k = tab->Tast[i];
        EXPECT_EQ(MndTast(k).Goer == MndGoer::Intet, k.Key == 'D') << k.TastTekst;
    }
}

}  // namespace
