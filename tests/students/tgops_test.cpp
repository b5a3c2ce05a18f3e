/*
 * Runs the planning commands against a small group and checks the tables, the model and the
 * message boxes afterwards. A command takes the model m, the screen state w and a TgPlanCmd with
 * the activity, student, keys and mode; it returns whether it was accepted and may ask for a
 * refresh. Mode 1 only asks whether the command is possible, mode 2 carries it out. Tests that
 * write rows directly call Byg before relying on the model, and dialogs are replaced by functions
 * that answer at once.
 */
#include "students/tgops.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "students/mvexport.h"
#include "students/simulering.h"
#include "support/recorder.h"
#include "tgplan_fixture.h"

namespace {

// The bytes of the eight tables and the whole model, to show that nothing changed.
struct Billede {
    std::vector<std::vector<uint8_t>> tabeller;
    TgPlanModel m;
    TgPlanFelter w;

    static Billede Af(const TgPlanModel& m, const TgPlanFelter& w)
    {
        Billede b;
        for (const char* t : {"tg", "pp", "la", "lap", "elev", "elti", "ev", "eb"}) {
            const StTab tab = StTab::Af(t);
            // The copy is made from raw bytes starting at record 0 and covers every record up to
            // Antal, so a change in a row that is not live shows up as well.
            const uint8_t* p = tab.data->pbTab;
            b.tabeller.emplace_back(p, p + size_t(tab.Antal()) * tab.def->RecSize);
        }
        b.m = m;
        b.w = w;
        return b;
    }
    friend bool operator==(const Billede& x, const Billede& y)
    {
        // The members are compared one by one. A member added to TgPlanModel or TgPlanFelter must
        // be added here too, or a command could change it without a test noticing.
        const TgPlanModel &a = x.m, &b = y.m;
        return x.tabeller == y.tabeller && a.LaTab == b.LaTab && a.ElevTab == b.ElevTab && a.SlotTab == b.SlotTab &&
               a.LaPlacering == b.LaPlacering && a.LaBlokering == b.LaBlokering && a.ElevBlokering == b.ElevBlokering &&
               a.OnskeGrid == b.OnskeGrid && a.PlaceringGrid == b.PlaceringGrid &&
               a.SammenfaldGrid == b.SammenfaldGrid && a.DubletFamilie == b.DubletFamilie &&
               a.LaSammenfald == b.LaSammenfald && a.LapAendret == b.LapAendret && a.EvAendret == b.EvAendret &&
               a.EbAendret == b.EbAendret && x.w.MarkeretLa == y.w.MarkeretLa && x.w.HusketLa == y.w.HusketLa &&
               x.w.HuskedeElever == y.w.HuskedeElever;
    }
};

class TgOpsTest : public TgPlanTest {
protected:
    void SetUp() override
    {
        TgPlanTest::SetUp();
        Fixture();
    }
    void Fixture()
    {
        w = TgPlanFelter{};
        a = La(100, "A");
        b = La(101, "B");
        a2 = La(102, "A #2", 20240909);
        c = La(103, "C", 20240916);
        // kopi_id holds the id of the base, 100, and not its record number. Status 6 marks a copy
        // that has not been sent, which decides later whether archiving deletes it.
        Saet("la", a2, "kopi_id", 100);
        Saet("la", a2, "dubletnr", 2);
        Saet("la", a2, "MorVikaStatus", 6);
        ib = Elev(1, "Ib");
        bo = Elev(2, "Bo");
        ea = Elev(3, "Ea");
        ulf = Elev(4, "Ulf");
        // Onske returns the record of the wish, and placerings_la_id holds the record of the
        // activity. Ib is therefore placed on A from the start, while Bo, Ea and Ulf have wishes
        // but no place.
        Saet("ev", Onske(500, 1, 100, 1), "placerings_la_id", a);
        Onske(501, 2, 100, 2);
        Onske(502, 3, 103, 1);
        Onske(503, 4, 101, 1);
        // The model is built last, so that it holds the links and the placement set above.
        Byg();
    }
    TgPlanCmd Cmd(uint32_t la, uint32_t elev, bool ctrl, bool shift, int mode = 2, uint32_t slot = 0) const
    {
        TgPlanCmd k;
        k.La = la;
        k.Elev = elev;
        k.Ctrl = ctrl;
        k.Shift = shift;
        k.Mode = mode;
        k.Slot = slot;
        return k;
    }
    // The refresh answer is dropped here; tests that check it call the command directly with a
    // variable of their own.
    bool Koer(TgPlanOp op, const TgPlanCmd& k)
    {
        uint8_t refresh = 0;
        return op(m, w, k, refresh);
    }
    // Laast is set together with the particular lock, since nothing in these tests calls
    // SetTgLaast to derive it.
    void Laas(const char* felt)
    {
        Saet("tg", tg, felt, 1);
        Saet("tg", tg, "Laast", 1);
    }

    uint32_t a = 0, b = 0, a2 = 0, c = 0, ib = 0, bo = 0, ea = 0, ulf = 0;
    TgPlanFelter w;
};

struct NavngivetOp {
    const char* navn;
    TgPlanOp op;
};
// A new command must be entered here to be covered by the query test. RetLa and RetTg are missing
// from the list because RetCmd leads to them, depending on the keys.
const NavngivetOp kAlle[] = {
    {"PlacerElev", PlacerElev},
    {"HuskElever", HuskElever},
    {"IndsaetHuskedeElever", IndsaetHuskedeElever},
    {"MarkOnsker", MarkOnsker},
    {"UnmarkOnsker", UnmarkOnsker},
    {"OverfoerOnsker", OverfoerOnsker},
    {"TilbagefoerOnsker", TilbagefoerOnsker},
    {"OpretDublet", OpretDublet},
    {"ToggleSpaerPlads", ToggleSpaerPlads},
    {"ToggleBeholdElever", ToggleBeholdElever},
    {"TogglePladsLaas", TogglePladsLaas},
    {"ToggleLukForNyeElever", ToggleLukForNyeElever},
    {"ToggleArkiverLa", ToggleArkiverLa},
    {"SletElevPlaceringer", SletElevPlaceringer},
    {"RetCmd", RetCmd},
    {"ToggleVisArkiverede", ToggleVisArkiverede},
    {"FyldElever", FyldElever},
    {"TgPlanHentTg", TgPlanHentTg},
    {"NedlaegTestData", NedlaegTestData},
    {"IndlaesTestData", IndlaesTestData},
};

TEST_F(TgOpsTest, EveryCommandInQueryModeChangesNothingAndShowsNothing)
{
    UiRecorder ui;
    // A marked activity and a remembered student are put in place, so that commands which need
    // them do not stop at the first check with nothing to do.
    w.MarkeretLa = b;
    w.HusketLa = a;
    w.HuskedeElever = {ib};
    const std::vector<uint32_t> aktiviteter = {a, b, a2, c};
    const std::vector<uint32_t> elever = {ib, bo, ea};
    for (int laast = 0; laast < 2; ++laast) {
        if (laast) Laas("PlanlaegningsLaast");
        // The image is taken after the lock is set, since the lock itself changes the bytes of the
        // tg table.
        const Billede foer = Billede::Af(m, w);
        for (const NavngivetOp& op : kAlle)
            for (uint32_t la : aktiviteter)
                for (uint32_t elev : elever)
                    for (int taster = 0; taster < 4; ++taster) {
                        // The two low bits of taster are Ctrl and Shift, so the four values run
                        // through every combination. With 20 commands, four activities and three
                        // students that makes 960 queries for each lock state, compared one at a
                        // time so that a failure names its command.
                        Koer(op.op, Cmd(la, elev, taster & 1, taster & 2, 1, 1));
                        ASSERT_TRUE(Billede::Af(m, w) == foer) << op.navn << " " << la << " " << elev << " " << taster;
                    }
        // The simulation in query mode must say yes for the open group and no for the locked one.
        ASSERT_TRUE(SimulerPlacering(m, w, 1) != bool(laast));
        EXPECT_TRUE(Billede::Af(m, w) == foer);
    }
    EXPECT_TRUE(ui.Boxes().empty());
}

TEST_F(TgOpsTest, RefusalsShowTheirTextAndChangeNothing)
{
    struct Case {
        const char* navn;
        std::function<void()> forbered;
        TgPlanOp op;
        // The command is built by a function and not stored as a value, because the table is
        // filled before Fixture runs again for each case. The captured references then give the
        // record numbers of the current rows.
        std::function<TgPlanCmd()> cmd;
        const char* titel;
        const char* tekst;
    } cases[] = {
        {"voka", [&] { Laas("VokaLaast"); }, PlacerElev, [&] { return Cmd(a, bo, false, false); },
         "Kommando ikke udført", "Tilmeldingsgruppen er låst for redigering.\nElevtilmeldinger er overført til VOKA!"},
        {"export", [&] { Laas("ExportLaast"); }, MarkOnsker, [&] { return Cmd(a, 0, true, false); },
         "Elevønsker kan ikke markeres",
         "Tilmeldingsgruppen er låst for redigering.\nTilmeldingsgruppen er blevet eksporteret til MorVika!"},
        {"holder", [&] { Laas("PlanlaegningsLaast"); }, ToggleBeholdElever, [&] { return Cmd(a, 0, true, false); },
         "Kommando ikke udført",
         "Tilmeldingsgruppen skal hentes før redigering kan påbegyndes.\nHent tilmeldingsgruppen fra MorVika med "
         "<Ctrl + H> "},
        {"archived", [&] { Saet("la", c, "aktiv", 0); }, PlacerElev, [&] { return Cmd(c, ea, false, false); },
         "Kommando ikke udført", "Aktiviteten er arkiveret."},
        {"clash", [] {}, PlacerElev, [&] { return Cmd(b, ib, true, true); }, "Eleven optaget",
         "Eleven er optaget af anden læringsaktivitet.!"},
        {"full", [&] { Saet("la", c, "max_elevantal", 1), Saet("ev", Onske(504, 4, 103, 2), "placerings_la_id", c); },
         PlacerElev, [&] { return Cmd(c, ea, true, false); },
         "Eleven optaget",
         "Anvend <CTRL + SHIFT + SPACE> for at placere en elev på en aktivitet der har nået det maksimale antal "
         "elever.!"},
        {"no wish", [] {}, PlacerElev, [&] { return Cmd(c, bo, false, false); }, "Eleven optaget",
         "Anvend <CTRL + SPACE> for at placere en elev der ikke har ønsket læringsaktiviteten.!"},
        {"nobody to remember", [] {}, HuskElever, [&] { return Cmd(c, 0, false, false); },
         "Der er ingen elever på holdet", "Ingen elever på holdet.!"},
        {"nobody remembered", [] {}, IndsaetHuskedeElever, [&] { return Cmd(c, 0, false, false); },
         "Der er ikke hsuket elever fra et hold", "Ingen elever er husket.!"},
        {"remembered in the way", [&] { w.HusketLa = a, w.HuskedeElever = {ib}; }, IndsaetHuskedeElever,
         [&] { return Cmd(b, 0, false, false); }, "Ingen elever placeret",
         "1 eller flere af de huskede elever kan ikke placeres på denne aktivitet."},
        {"no wishes to mark", [&] { Saet("ev", Id("ev", 502), "prioritet", 3); }, MarkOnsker, [&] { return Cmd(c, 0, true, false); }, "Elevønsker kan ikke markeres",
         "Læringsaktiviteten har ingen elevønsker og kan derfor ikke markeres til overflytning."},
        {"copied", [] {}, MarkOnsker, [&] { return Cmd(a, 0, true, false); }, "Elevønsker kan ikke markeres",
         "Man kan ikke markere elevønsker til overflytning på en aktivitet der er dubleret.\nØnskes eleverne "
         "markeret, med henblik på overføring, skal dubletterne først arkiveres <Ctrl + A>"},
        {"nothing marked", [] {}, UnmarkOnsker, [&] { return Cmd(a, 0, false, false); }, "Ingen markering at ophæve",
         "Der er ikke markeret tilmeldinger for en aktivitet"},
        {"transfer unmarked", [] {}, OverfoerOnsker, [&] { return Cmd(b, 0, true, false); },
         "Elevønsker kan ikke overføres",
         "Der skal være markeret elevønsker for en læringsaktivitet før man kan overføre elevønsker.\nHusk først en "
         "læringsaktivitet med <CTRL>+<M>."},
        {"transfer to a copy", [&] { w.MarkeretLa = b; }, OverfoerOnsker, [&] { return Cmd(a2, 0, true, false); },
         "Elevønsker kan ikke overføres",
         "Man kan ikke overføre elever til en dublet. Overfør eleverne på den oprindelige aktivitet"},
        {"nothing to return", [] {}, TilbagefoerOnsker, [&] { return Cmd(c, 0, true, false); },
         "Elevønsker ikke tilbageført", "Der er ingen elever at tilbageføre."},
        {"kept students", [&] { Saet("la", a, "BeholdElever", 1); }, ToggleArkiverLa,
         [&] { return Cmd(a, 0, true, false); }, "Kommando ikke udført",
         "Denne aktivitet er låst (behold elever).\nHvis aktiviteten skal arkiveres skal aktiviteten låses op < CTRL "
         "+ B >"},
        {"no students", [] {}, SletElevPlaceringer, [&] { return Cmd(c, 0, true, false); }, "Kommando ikke udført",
         "Der er ingen elever der er accepteret på nogle af aktiviteterne."},
        {"only kept students", [&] { Saet("la", a, "BeholdElever", 1); }, SletElevPlaceringer,
         [&] { return Cmd(c, 0, true, true); }, "Kommando ikke udført",
         "Der er kun elever på de aktiviteter der er låst.\nHvis disse elever skal tages ud af aktiviteterne skal de "
         "låses op"},
        {"edit with students", [] {}, RetLa, [&] { return Cmd(a, 0, true, false); }, "Kommando ikke udført",
         "Eleverne skal tages af aktiviteten før den kan rettes."},
        {"set-up with students", [] {}, RetTg, [&] { return Cmd(c, 0, true, true); }, "Tilmeldingsgruppen kan ikke rettes",
         "Der må ikke være elever tilknytter aktiviteter hvis tilmeldingsgruppen skal rettes."},
        {"already open", [] {}, TgPlanHentTg, [&] { return Cmd(0, 0, true, false); }, "Tilmeldingsgruppen er åben",
         "Tilmeldingsgruppen er allerede åben for redigering.!"},
        {"last slot option", [&] { Saet("la", c, "uge_antal", 8); }, ToggleSpaerPlads,
         [&] { return Cmd(c, 0, false, false, 2, 3); }, "Plads ikke blokeret",
         "Der skal være mindst en placeringsmulighed."},
    };
    for (const Case& k : cases) {
        // Each case starts from emptied tables and fresh rows, so what one case prepares cannot
        // reach the next.
        Nulstil();
        Fixture();
        k.forbered();
        if (std::string(k.navn) == "last slot option") {
            // Eight weeks in one block fill the group: any blocked week leaves no placement.
            Saet("la", c, "uge_deletal", 8);
            StTab lap = StTab::Af("lap");
            // C's existing placement rows are removed, so that none made for its former week count
            // remain beside the new count of 8.
            for (uint32_t r = 1; r < lap.Antal(); ++r)
                if (lap.Levende(r) && U32("lap", r, "la_id") == c) ClearRec(r, lap.def, lap.data);
        }
        Byg();
        UiRecorder ui;
        // Preparation and rebuilding are finished before the image is taken and the recorder has
        // just been made, so any difference or box comes from the command itself.
        const Billede foer = Billede::Af(m, w);
        EXPECT_FALSE(Koer(k.op, k.cmd())) << k.navn;
        EXPECT_TRUE(Billede::Af(m, w) == foer) << k.navn;
        const auto bokse = ui.Boxes();
        // An ASSERT, because the lines below read the first box. It ends the whole test and not
        // just this case.
        ASSERT_EQ(bokse.size(), 1u) << k.navn;
        EXPECT_EQ(bokse[0].caption, k.titel) << k.navn;
        EXPECT_EQ(bokse[0].text, k.tekst) << k.navn;
    }
}

TEST_F(TgOpsTest, PlacingOverridesAndTheFamily)
{
    UiRecorder ui;
    Saet("la", c, "max_elevantal", 1);
    // The activity is filled by setting its counter, without a student behind it. With a maximum
    // of 1 that makes Ctrl alone fail and Ctrl+Shift succeed.
    Saet("la", c, "akt_prio_3", 1);   // full
    EXPECT_FALSE(Koer(PlacerElev, Cmd(c, ea, true, false)));
    EXPECT_TRUE(Koer(PlacerElev, Cmd(c, ea, true, true)));
    // TgPlanPlaceret gives 1 when the student is on the activity itself, 2 when he is on another
    // member of its family, as Ib is further down, and 0 when he is on neither.
    EXPECT_EQ(TgPlanPlaceret(m, c, ea), 1);
    EXPECT_EQ(U32("la", c, "akt_prio_1"), 1u);
    // Without a wish Ctrl places with priority 3.
    EXPECT_TRUE(Koer(PlacerElev, Cmd(b, bo, true, false)));
    EXPECT_EQ(U32("la", b, "akt_prio_3"), 1u);
    EXPECT_EQ(TgPlanOptaget(m, a, bo), 2);   // A shares slot 1 with B
    // Space on the copy removes Ib from the base of its family.
    EXPECT_EQ(TgPlanPlaceret(m, a2, ib), 2);
    uint8_t refresh = 0;
    // Ib sits on the base, yet the command is given on the copy. It counts as a removal because
    // the family is treated as one, and the refresh value is checked here by calling the command
    // directly.
    EXPECT_TRUE(PlacerElev(m, w, Cmd(a2, ib, false, false), refresh));
    EXPECT_EQ(refresh, 1);
    EXPECT_EQ(TgPlanPlaceret(m, a, ib), 0);
    EXPECT_EQ(LaPlacerede(a), 0u);
    // Remembered students go in with both overrides: beyond the maximum and without a wish.
    EXPECT_TRUE(Koer(HuskElever, Cmd(c, 0, false, false)));
    EXPECT_TRUE(Koer(IndsaetHuskedeElever, Cmd(a2, 0, false, false)));
    EXPECT_EQ(TgPlanPlaceret(m, a2, ea), 1);
    // The list is kept after the insertion, so the same students can be put in again elsewhere.
    EXPECT_EQ(w.HuskedeElever, std::vector<uint32_t>{ea});
    // The one box is the refusal at the start of the test; none of the overrides showed a message.
    EXPECT_TRUE(ui.Boxes().size() == 1u);
}

TEST_F(TgOpsTest, LockFlagsKeepTheirOrder)
{
    // The flags form a chain: Luk requires Behold, and Behold requires Plads. Setting one sets
    // those it requires, and clearing one clears those that require it, so from 1,1,1 Ctrl+B gives
    // 0,0,1 and Ctrl+P gives 0,0,0.
    struct Case {
        const char* navn;
        uint8_t foer[3];   // Luk, Behold, Plads on every activity
        bool kunEn;        // one activity lacks Behold before
        TgPlanOp op;
        bool shift;
        uint8_t efter[3];
    } cases[] = {
        {"Ctrl+L on none", {0, 0, 0}, false, ToggleLukForNyeElever, false, {1, 1, 1}},
        {"Ctrl+B clears L too", {1, 1, 1}, false, ToggleBeholdElever, false, {0, 0, 1}},
        {"Ctrl+B sets P", {0, 0, 0}, false, ToggleBeholdElever, false, {0, 1, 1}},
        {"Ctrl+P clears all", {1, 1, 1}, false, TogglePladsLaas, false, {0, 0, 0}},
        {"Ctrl+L clears only L", {1, 1, 1}, false, ToggleLukForNyeElever, false, {0, 1, 1}},
        {"Ctrl+Shift+B all have it", {1, 1, 1}, false, ToggleBeholdElever, true, {0, 0, 1}},
        {"Ctrl+Shift+B one lacks it", {0, 1, 1}, true, ToggleBeholdElever, true, {0, 1, 1}},
    };
    const char* felter[] = {"LukForNyeElever", "BeholdElever", "PladsLaas"};
    for (const Case& k : cases) {
        for (uint32_t la : {a, b, a2, c})
            for (int i = 0; i < 3; ++i) Saet("la", la, felter[i], k.foer[i]);
        // Plads is cleared on C along with Behold. Since one activity now lacks the flag,
        // Ctrl+Shift+B sets it everywhere instead of clearing it, and C must end at 0,1,1 like the
        // others.
        if (k.kunEn) Saet("la", c, "BeholdElever", 0), Saet("la", c, "PladsLaas", 0);
        EXPECT_TRUE(Koer(k.op, Cmd(a, 0, true, k.shift))) << k.navn;
        // With Shift the result is checked on all four activities, otherwise only on the one the
        // command was given for.
        for (uint32_t la : k.shift ? std::vector<uint32_t>{a, b, a2, c} : std::vector<uint32_t>{a})
            for (int i = 0; i < 3; ++i) EXPECT_EQ(Byte("la", la, felter[i]), k.efter[i]) << k.navn << " " << felter[i];
    }
}

TEST_F(TgOpsTest, ArchivingDeletesAnUnsentCopyAndArchivesTheRest)
{
    const uint32_t a3 = La(104, "A #3", 20240916);
    Saet("la", a3, "kopi_id", 100);
    Saet("la", a3, "dubletnr", 3);
    Saet("la", a3, "MorVikaStatus", 5);   // sent
    Byg();
    // Only live copies count against marking: the sent copy archived and the unsent one
    // deleted lift the refusal.
    EXPECT_FALSE(Koer(MarkOnsker, Cmd(a, 0, true, false, 1)));
    EXPECT_TRUE(Koer(ToggleArkiverLa, Cmd(a3, 0, true, false)));
    EXPECT_EQ(U32("la", a3, "aktiv"), 0u);
    EXPECT_TRUE(StTab::Af("la").Levende(a3));
    EXPECT_FALSE(Koer(MarkOnsker, Cmd(a, 0, true, false, 1)));
    EXPECT_TRUE(Koer(ToggleArkiverLa, Cmd(a2, 0, true, false)));
    // Status 6 makes the difference: this record is deleted, while the copy with status 5 stays
    // live with aktiv 0. The rebuild that follows takes the deleted copy out of the model before
    // marking is tried for real.
    EXPECT_FALSE(StTab::Af("la").Levende(a2));
    Byg();
    EXPECT_TRUE(Koer(MarkOnsker, Cmd(a, 0, true, false)));
    EXPECT_EQ(w.MarkeretLa, a);
    // The base: its students go, its flags are cleared, the record stays.
    Saet("la", a, "PladsLaas", 1);
    EXPECT_TRUE(Koer(ToggleArkiverLa, Cmd(a, 0, true, false)));
    EXPECT_EQ(U32("la", a, "aktiv"), 0u);
    EXPECT_EQ(Byte("la", a, "PladsLaas"), 0);
    EXPECT_EQ(TgPlanPlaceret(m, a, ib), 0);
    // The same command brings an archived activity back, so no separate one is needed to undo it.
    EXPECT_TRUE(Koer(ToggleArkiverLa, Cmd(a, 0, true, false)));
    EXPECT_EQ(U32("la", a, "aktiv"), 1u);
}

TEST_F(TgOpsTest, CopiesTakeTheFirstFreeNumber)
{
    uint8_t refresh = 0;
    EXPECT_TRUE(OpretDublet(m, w, Cmd(a2, 0, true, false), refresh));   // from a copy: a copy of its base
    EXPECT_EQ(refresh, 1);
    Byg();
    EXPECT_TRUE(Koer(OpretDublet, Cmd(a, 0, true, false)));
    Byg();
    const StTab la = StTab::Af("la");
    // Reads the live copies of 100 from the table on each call and sorts them by name, so the
    // comparison does not depend on which record a copy landed in.
    auto navne = [&] {
        std::vector<std::string> v;
        for (uint32_t r = 1; r < la.Antal(); ++r)
            if (la.Levende(r) && U32("la", r, "kopi_id") == 100) v.push_back(Tekst("la", r, "Navn"));
        std::sort(v.begin(), v.end());
        return v;
    };
    EXPECT_EQ(navne(), (std::vector<std::string>{"A #2", "A #3", "A #4"}));
    // The first copy made takes the start value of NewLaId, as no activity here has a higher id.
    // It is number 3 because \"A #2\" is already there.
    const uint32_t tre = la.FindId(2137483647u);
    EXPECT_EQ(U32("la", tre, "dubletnr"), 3u);
    EXPECT_EQ(Byte("la", tre, "MorVikaStatus"), 6);
    EXPECT_EQ(U32("la", tre, "max_elevantal"), U32("la", a, "max_elevantal"));
    EXPECT_EQ(U32("la", tre, "aktiv"), 1u);
    // The middle copy deleted: the next copy is #3 again, not a second #4.
    EXPECT_TRUE(Koer(ToggleArkiverLa, Cmd(tre, 0, true, false)));
    Byg();
    EXPECT_TRUE(Koer(OpretDublet, Cmd(a, 0, true, false)));
    EXPECT_EQ(navne(), (std::vector<std::string>{"A #2", "A #3", "A #4"}));
    // Numbers are used again but ids are not: the highest id left is 2137483648, so the new copy
    // gets the next one while it takes over number 3.
    EXPECT_EQ(U32("la", la.FindId(2137483649u), "dubletnr"), 3u);
    // Nine members at most.
    for (int i = 0; i < 5; ++i) {
        Byg();
        // Three copies exist before the loop, and five more make eight. Together with the base
        // that is nine members, so the next attempt is refused.
        EXPECT_TRUE(Koer(OpretDublet, Cmd(a, 0, true, false)));
    }
    Byg();
    UiRecorder ui;
    EXPECT_FALSE(Koer(OpretDublet, Cmd(a, 0, true, false)));
    EXPECT_EQ(navne().size(), 8u);
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].text, "Der kan højst oprettes 8 kopier af en læringsaktivitet.");
}

TEST_F(TgOpsTest, TransferredWishesComeBack)
{
    // Bo's wish on A moves to C; Ib is taken off A.
    TgPlanCmd mark = Cmd(a, 0, true, false);
    // Marking is refused while A has a live copy, so this has to come before MarkOnsker.
    Koer(ToggleArkiverLa, Cmd(a2, 0, true, false));   // the unsent copy goes
    Byg();
    ASSERT_TRUE(Koer(MarkOnsker, mark));
    ASSERT_TRUE(Koer(OverfoerOnsker, Cmd(c, 0, true, false)));
    EXPECT_EQ(w.MarkeretLa, 0u);
    // The base remembers where its wishes went, as a record number. The return is started from C
    // and finds A through this link.
    EXPECT_EQ(U32("la", a, "overfoer_til_la_id"), c);
    EXPECT_EQ(TgPlanPlaceret(m, a, ib), 0);
    // The model is read without a rebuild, so the transfer has to update the wishes in it as well
    // as in the tables. Priorities 1 and 2 follow the students to C.
    EXPECT_EQ(TgPlanOnskePrio(m, c, ib), 1);
    EXPECT_EQ(TgPlanOnskePrio(m, c, bo), 2);
    EXPECT_TRUE(m.EvAendret);
    ASSERT_TRUE(Koer(TilbagefoerOnsker, Cmd(c, 0, true, false)));
    EXPECT_EQ(U32("la", a, "overfoer_til_la_id"), 0u);
    EXPECT_EQ(TgPlanOnskePrio(m, a, ib), 1);
    EXPECT_EQ(TgPlanOnskePrio(m, a, bo), 2);
    EXPECT_EQ(TgPlanOnskePrio(m, c, ib), 0);
    // Ea's wish for C was her own and stays there; only the transferred wishes go back to A.
    EXPECT_EQ(TgPlanOnskePrio(m, c, ea), 1);
}

// The activity dialog's answer in the test below.
LaEditRec gSvar;
bool SvarRetLa(LaEditRec& rec, bool)
{
    // Antal and Blok are taken from the record passed in, so the answer leaves the week or lesson
    // count alone and changes just what the test has set in gSvar.
    gSvar.Antal = rec.Antal;
    gSvar.Blok = rec.Blok;
    rec = gSvar;
    return true;
}

TEST_F(TgOpsTest, ArchivingThroughTheEditDialogTakesTheStudentsOffEveryMember)
{
    // Ib moved to the copy; the base, without students, is archived through the dialog.
    Koer(PlacerElev, Cmd(a, ib, false, false));
    Koer(PlacerElev, Cmd(a2, ib, false, false));
    ASSERT_EQ(TgPlanPlaceret(m, a2, ib), 1);
    gSvar = LaEditRec{};
    gSvar.Min = 2;
    gSvar.Max = 9;
    gSvar.Aktiv = 0;
    TgPlanDialoger d;
    d.RetLa = SvarRetLa;
    TgPlanDialogScope scope(d);
    // The edit is allowed since the base itself has no students. Its answer reaches the copy too:
    // both get the maximum of 9 and aktiv 0, and Ib loses his place on the copy.
    ASSERT_TRUE(Koer(RetCmd, Cmd(a, 0, true, false)));
    for (uint32_t la : {a, a2}) {
        EXPECT_EQ(U32("la", la, "aktiv"), 0u);
        EXPECT_EQ(U32("la", la, "max_elevantal"), 9u);
        EXPECT_EQ(LaPlacerede(la), 0u);
    }
    EXPECT_EQ(TgPlanPlaceret(m, a2, ib), 0);
}

TEST_F(TgOpsTest, RemovingStudentsKeepsTheKeptOnesAndAsksFirstForAll)
{
    Koer(PlacerElev, Cmd(c, ea, false, false));
    Saet("la", a, "BeholdElever", 1);
    UiRecorder ui;
    ui.Answer(UiAnswer::Cancel);
    // The command returns true although the question was cancelled and nobody was removed, so the
    // result alone does not tell whether anything changed. The next call has no prepared answer
    // and goes through.
    EXPECT_TRUE(Koer(SletElevPlaceringer, Cmd(c, 0, true, true)));
    EXPECT_EQ(LaPlacerede(c), 1u);
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].caption, "Fjern alle elever ?");
    EXPECT_TRUE(Koer(SletElevPlaceringer, Cmd(c, 0, true, true)));
    EXPECT_EQ(LaPlacerede(c), 0u);
    EXPECT_EQ(LaPlacerede(a), 1u);
}

TEST_F(TgOpsTest, ClearingTestDataTakesTheLocalGroupsWithTheirStudents)
{
    const uint32_t lokal = Raekker("tg", {"5;Test;20240801;20240901;20240902;20241027;J;0;0;"});
    const uint32_t testElev = Raekker("elev", {"9;5;Tim;0101;a;b;c;d;e"});
    Raekker("elti", {"9;5", "1;5"});
    Raekker("la", {"900;5;Testfag;20240902;20241027;1"});
    UiRecorder ui;
    EXPECT_TRUE(Koer(NedlaegTestData, Cmd(0, 0, false, false)));
    EXPECT_FALSE(StTab::Af("tg").Levende(lokal));
    EXPECT_FALSE(StTab::Af("elev").Levende(testElev));
    EXPECT_TRUE(StTab::Af("elev").Levende(ib));
    EXPECT_EQ(Id("la", 900), 0u);
    EXPECT_NE(Id("la", 100), 0u);
    // Both rows added for group 5 are gone and the four of the other students remain. Ib was
    // linked to the local group as well and loses only that link, not his own record.
    EXPECT_EQ(Levende("elti"), 4u);
    EXPECT_TRUE(StTab::Af("tg").Levende(tg));
}

// The set-up dialog's answer: weeks 2, 3 and 5 of the group's period, count 2 in blocks of 1.
bool SvarRetTg(TgSetupRec& rec)
{
    int i = 0;
    // Marks below 0 are weeks outside the group's period and are left as they are. The counter i
    // therefore numbers the weeks within the period, whatever index they have, and marks the
    // second, third and fifth.
    for (size_t k = 1; k < rec.UgeMarks.size(); ++k)
        if (rec.UgeMarks[k] >= 0) {
            ++i;
            rec.UgeMarks[k] = i == 2 || i == 3 || i == 5 ? 1 : 0;
        }
    rec.UgeAntal = 2;
    rec.UgeDel = 1;
    rec.Max = 7;
    return true;
}

TEST_F(TgOpsTest, GroupSetUpRebuildsTheSlots)
{
    // The set-up is refused as long as a student is placed on an activity.
    Koer(PlacerElev, Cmd(a, ib, false, false));   // takes Ib off
    const TgSetupRec foer = TgSetupFraTabeller(tg);
    int markeret = 0, ledige = 0;
    for (size_t k = 1; k < foer.UgeMarks.size(); ++k) {
        markeret += foer.UgeMarks[k] == 1 ? 1 : 0;
        ledige += foer.UgeMarks[k] == 0 ? 1 : 0;
    }
    // A mark of 1 is a week with a slot and 0 a week in the period without one. The group starts
    // with slots in all eight weeks.
    EXPECT_EQ(markeret, 8);
    EXPECT_EQ(ledige, 0);
    TgPlanDialoger d;
    d.RetTg = SvarRetTg;
    TgPlanDialogScope scope(d);
    ASSERT_TRUE(Koer(RetCmd, Cmd(0, 0, true, true)));
    EXPECT_EQ(CountTgPp(tg), 3u);
    EXPECT_EQ(U32("la", c, "uge_antal"), 2u);
    EXPECT_EQ(U32("la", c, "max_elevantal"), 7u);
    // The old placements pointed at slots that have been replaced, so none of them is left after
    // the change.
    EXPECT_EQ(Levende("lap"), 0u);
    Byg();
    ASSERT_EQ(m.SlotAntal, 3u);
    // SlotTab counts from 1. The period starts in week 36, so the second, third and fifth weeks
    // are 37, 38 and 40, and the last of them is slot 3.
    EXPECT_EQ(U32("pp", m.SlotTab[1], "ugenr"), 202437u);
    EXPECT_EQ(U32("pp", m.SlotTab[3], "ugenr"), 202440u);
}

TEST_F(TgOpsTest, FetchingAHeldGroupWritesTheRequest)
{
    UiRecorder ui;
    // Without this lock the group counts as open, and the fetch would be refused with a message.
    Laas("PlanlaegningsLaast");
    ASSERT_TRUE(Koer(TgPlanHentTg, Cmd(0, 0, true, false)));
    EXPECT_EQ(gMvExchange.TgRec, tg);
    // An accepted fetch leaves its request in the global exchange record as well as in a file
    // under the data folder, so both are checked.
    EXPECT_EQ(gMvExchange.Trin, 4);
    EXPECT_EQ(gMvExchange.FraDato, 20240801u);
    EXPECT_TRUE(FileExists(gDataSti + "data\\mv_exp.dat"));
    gMvExchange = MvExchangeRec{};
}

}  // namespace
