// Deletion lists: counts and row states over events and postings, the toggle with its
// refusals, the group after taking a mark back, old objects and the period positions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "kit/arrange.h"
#include "kit/switchfield.h"
#include "kit/wndlist.h"
#include "platform/messages.h"
#include "shell/menucmds.h"
#include "support/recorder.h"
#include "store/rules_fixture.h"
#include "windows/slet.h"

namespace {

// Drives the deletion lists through free functions over a SletListe. The caller sets the kind
// letter in art; SletBuildObjTab then fills ObjTab with the record numbers to show, and
// SletBuildRowState fills the counts and states, which are indexed by record number and not by
// row. The sort functions reorder ObjTab, while SletObject takes a 1-based row of it and toggles
// the mark on the record behind. The fixture's helpers write records, events and postings straight
// into the tables, so a list shows them once it is built afterwards.
class Slet : public RulesTest {
protected:
    static uint8_t Status(const char* tabel, uint32_t r)
    {
        const Tabel t = T(tabel);
        return GetRecStatus(t.data, r, t.def);
    }
    static uint32_t Gruppe(const char* tabel, uint32_t r)
    {
        const Tabel t = T(tabel);
        return RdU32(GetRecGruppePtr(t.data, r, t.def));
    }
    // Returns the record number, which the list vectors and the Event and Post helpers take, not
    // the id. The default end date is the last day of the planning period, so an activity counts
    // as old only when a test passes an earlier date.
    uint32_t Akti(const char* navn, uint8_t status = 10, uint32_t til = 20250731)
    {
        return Add("akti", {{"id", ++ids_}, {"Aktivitet", navn}, {"Fradato", 20230101u}, {"Tildato", til}},
                   status);
    }
    // Owner 1 is counted as own data and owner 2 as foreign. Flag 0x40 is an event in use, 0x48
    // the same event deleted but not yet sent, and 0x00 a free slot that counts as nothing.
    static void Event(uint32_t akti, uint8_t ejer, uint32_t flag)
    {
        EventSpec e;
        e.ejer = ejer;
        e.status = flag;
        Row r;
        r.akti = akti;
        AddEvent(e, {r});
    }
    // Uses the same owner and flag values as Event. A failing ASSERT here returns from the helper
    // alone; the calling test goes on and fails later on its counts.
    static void Post(uint32_t akti, uint8_t ejer, uint8_t flag)
    {
        TabData* md = TimoakMndTabForKolonne(2);
        const uint32_t nr = NewRec(md, &gTimoakTabDef);
        ASSERT_NE(nr, 0u);
        TimoakRec p = {};
        p.Status = flag;
        p.akti_id = akti;
        p.Ejer = ejer;
        p.Dato = 20240905;
        ASSERT_TRUE(SkrivTimoakRow(md, nr, p));
    }
    // Shared by all the tables a test adds to, so an activity and a room never get the same id
    // within one test.
    uint32_t ids_ = 0;
};

// Fixes which state wins when several apply. Own data outranks the deletion mark, and an own event
// or posting blocks even when it is itself deleted, as long as it is not sent. Foreign data is
// counted but leaves the object deletable.
TEST_F(Slet, CountsAndRowStates)
{
    const uint32_t fremmed = Akti("Fremmed");          // only other installations' data
    const uint32_t slettetEgen = Akti("SlettetEgen");  // own event deleted, not sent
    const uint32_t markeretEgen = Akti("MarkEgen", 31);
    const uint32_t sendt = Akti("Sendt", 32);
    const uint32_t markeret = Akti("Mark", 31);
    const uint32_t fri = Akti("Fri");                  // an own free slot only
    const uint32_t egenPost = Akti("EgenPost");
    Event(fremmed, 2, 0x40);
    Post(fremmed, 2, 0x40);
    Event(slettetEgen, 1, 0x48);
    Event(markeretEgen, 1, 0x40);
    Event(fri, 1, 0x00);
    Post(egenPost, 1, 0x48);
    // The counters are sized by the table, so a reference past its end has to be skipped rather
    // than counted.
    Event(999, 1, 0x40);                              // not a record of the table

    SletListe l;
    l.art = 'K';
    SletBuildObjTab(l);
    SletBuildRowState(l);
    struct Case {
        uint32_t rec;
        // sendt is kept apart from tilstand: of these records only the one in status 32 has it
        // set, while status 31 gives kSletMarkeret with sendt at 0.
        uint8_t tilstand, sendt;
        uint32_t begEgne, begSlettet, begFremmede, postEgne, postSlettet, postFremmede;
    } cases[] = {
        {fremmed, kSletKan, 0, 0, 0, 1, 0, 0, 1},
        {slettetEgen, kSletEgne, 0, 0, 1, 0, 0, 0, 0},
        {markeretEgen, kSletEgne, 0, 1, 0, 0, 0, 0, 0},
        {sendt, kSletSendt, 1, 0, 0, 0, 0, 0, 0},
        {markeret, kSletMarkeret, 0, 0, 0, 0, 0, 0, 0},
        {fri, kSletKan, 0, 0, 0, 0, 0, 0, 0},
        {egenPost, kSletEgne, 0, 0, 0, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rec);
        EXPECT_EQ(l.RaekkeTilstand[c.rec].tilstand, c.tilstand);
        EXPECT_EQ(l.RaekkeTilstand[c.rec].sendt, c.sendt);
        EXPECT_EQ(l.BegEgne[c.rec], c.begEgne);
        EXPECT_EQ(l.BegEgneSlettet[c.rec], c.begSlettet);
        EXPECT_EQ(l.BegFremmede[c.rec], c.begFremmede);
        EXPECT_EQ(l.PostEgne[c.rec], c.postEgne);
        EXPECT_EQ(l.PostEgneSlettet[c.rec], c.postSlettet);
        EXPECT_EQ(l.PostFremmede[c.rec], c.postFremmede);
    }
    // Rooms count no postings.
    const uint32_t lokale = Add("loka", {{"id", ++ids_}, {"Lokalenr", "A1"}});
    // The row states are built here without SletBuildObjTab, so they must come from the table
    // itself. The posting vector still gets one slot per record, which lets callers index it for
    // any kind.
    SletListe rum;
    rum.art = 'L';
    SletBuildRowState(rum);
    EXPECT_EQ(rum.PostFremmede.size(), RecAntal(T("loka")));
    EXPECT_EQ(rum.RaekkeTilstand[lokale].tilstand, kSletKan);
}

TEST_F(Slet, ListsLiveAndMarkedObjectsOnly)
{
    SletListe l;
    l.art = 'K';
    SletBuildObjTab(l);
    EXPECT_TRUE(l.ObjTab.empty());
    EXPECT_EQ(SletCountListed(T("akti")), 0u);
    // The statuses sit on the edges of the listed ranges: 10 and 29, 31 and 39 are in, while 1, 30
    // and 40 are out. A list taking all of 10 to 39 would wrongly show E.
    const uint32_t a = Akti("A", 10), b = Akti("B", 29), c = Akti("C", 31), d = Akti("D", 39);
    Akti("E", 30);
    Akti("F", 40);
    Akti("G", 1);
    // Rebuilding into the same list must replace the earlier empty result.
    SletBuildObjTab(l);
    EXPECT_EQ(l.ObjTab.Vis(), (std::vector<uint32_t>{a, b, c, d}));
    EXPECT_EQ(SletCountListed(T("akti")), 4u);
}

TEST_F(Slet, ListFollowsTheStoredSortField)
{
    const uint32_t a = Akti("Alf", 10, 20250731), b = Akti("Bio", 10, 20240101), c = Akti("Cel", 10, 20250101);
    const uint32_t d = Akti("Dan", 10, 20240101);
    const int til = FindFieldByName(&gTabDef_akti, "Tildato");
    SwtField kolonne{};
    kolonne.FieldId = til;
    kolonne.Chars = 8;
    // The column has to exist in the slot for this kind before it is named as the sort field;
    // SletBuildObjTab then picks the choice up by itself, with no sort call.
    SwtAddField(0, kSletObjektSlot, 'K', kolonne);
    SwtSetSortField(kSletObjektSlot, 'K', til);
    SletListe l;
    l.art = 'K';
    SletBuildObjTab(l);
    EXPECT_EQ(l.ObjTab.Vis(), (std::vector<uint32_t>{b, d, c, a}));   // equal dates by name
    struct Case {
        int felt;
        bool faldende;
        // Descending reverses the ties too: Bio and Dan share 20240101, so they come as Dan, Bio.
        // Field 0 sorts by name.
        std::vector<uint32_t> orden;
    } cases[] = {
        {til, true, {a, c, d, b}},
        {0, false, {a, b, c, d}},
        {0, true, {d, c, b, a}},
    };
    for (const Case& k : cases) {
        SletSortByField(l, k.felt, k.faldende);
        EXPECT_EQ(l.ObjTab.Vis(), k.orden) << k.felt << " " << k.faldende;
    }
    // The columns belong to the slot and not to the list, so they would outlive this test if they
    // were not freed.
    SwtFreeAll();
}

// The kept orders, counts and row states follow records added, renamed, re-dated, marked and
// deleted, and equal a list built with nothing kept; while nothing changes, lists share them.
TEST_F(Slet, KeptListFollowsChangesAndEqualsAFreshList)
{
    const int til = FindFieldByName(&gTabDef_akti, "Tildato");
    const int navnFelt = FindFieldByName(&gTabDef_akti, "Aktivitet");
    SwtField kolonne{};
    kolonne.FieldId = til;
    kolonne.Chars = 8;
    SwtAddField(0, kSletObjektSlot, 'K', kolonne);
    SwtSetSortField(kSletObjektSlot, 'K', til);
    // Bio and Cel share an end date and two records are named Alf, so both the date sort and the
    // name sort have ties that must come out the same from kept and fresh data.
    const uint32_t bio = Akti("Bio", 10, 20240101), alf = Akti("Alf"), cel = Akti("Cel", 10, 20240101);
    Akti("Dan");
    Akti("Alf");   // the same name twice
    Event(cel, 1, 0x40);

    // What a list shows: the stored sort, the name and field sorts both ways, the count and
    // state sorts, the counts and the states of its records.
    struct Vist {
        std::vector<std::vector<uint32_t>> ordener;
        std::vector<uint32_t> tal;
        std::vector<int> tilstande;
    };
    auto vis = [&](char art) {
        Vist v;
        SletListe l;
        l.art = art;
        SletBuildObjTab(l);
        SletBuildRowState(l);
        v.ordener.push_back(l.ObjTab.Vis());
        for (int felt : {0, til, navnFelt})
            for (bool faldende : {false, true}) {
                // Each sort works on its own copy, so it starts from the built order and not from
                // the result of the sort before.
                SletListe k = l;
                SletSortByField(k, felt, faldende);
                v.ordener.push_back(k.ObjTab.Vis());
            }
        // 0 sorts by own events, 6 by period position and 7 by name alone.
        for (int n : {0, 6, 7}) {
            SletListe k = l;
            SletSortByCount(k, n);
            v.ordener.push_back(k.ObjTab.Vis());
        }
        SletListe k = l;
        SletSortByState(k, 1);
        v.ordener.push_back(k.ObjTab.Vis());
        for (uint32_t rec : l.ObjTab) {
            v.tal.push_back(l.BegEgne[rec]);
            v.tilstande.push_back(l.RaekkeTilstand[rec].tilstand);
        }
        return v;
    };
    // The order matters: the first look uses whatever is kept, SletForget then drops it, and the
    // second look is built from the tables. It also leaves fresh kept data behind, so the next
    // step tests one change against an up-to-date starting point.
    auto sammenlign = [&](const char* trin, char art = 'K') {
        SCOPED_TRACE(trin);
        const Vist gemt = vis(art);
        SletForget();
        const Vist frisk = vis(art);
        EXPECT_EQ(gemt.ordener, frisk.ordener);
        EXPECT_EQ(gemt.tal, frisk.tal);
        EXPECT_EQ(gemt.tilstande, frisk.tilstande);
        return frisk;
    };
    // A field written in place, marked for saving as the store's writers do.
    auto skriv = [&](const char* tabel, uint32_t r, const FV& v) {
        SetField(T(tabel), r, v);
        MarkRecDirty(r, T(tabel).def, T(tabel).data);
    };

    Vist v = sammenlign("first");
    EXPECT_EQ(v.ordener[0].front(), bio);   // the earliest date first, equal dates by name
    // Nothing has changed since the comparison above, so both lists must hold the same storage and
    // not merely equal values.
    SletListe a, b;
    a.art = b.art = 'K';
    SletBuildObjTab(a);
    SletBuildRowState(a);
    SletBuildObjTab(b);
    SletBuildRowState(b);
    EXPECT_TRUE(a.ObjTab.Deler(b.ObjTab));
    EXPECT_TRUE(a.BegEgne.Deler(b.BegEgne));
    EXPECT_TRUE(a.RaekkeTilstand.Deler(b.RaekkeTilstand));

    const uint32_t ny = Akti("Bjørn", 10, 20240101);
    v = sammenlign("added");
    EXPECT_NE(std::find(v.ordener[0].begin(), v.ordener[0].end(), ny), v.ordener[0].end());
    skriv("akti", alf, {"Aktivitet", "Øko"});
    sammenlign("renamed");
    skriv("akti", bio, {"Tildato", 20250731u});
    sammenlign("dated");
    // A marked record stays in the list, since 31 is a listed status. The event goes to another
    // record, so the counts must follow as well as the states.
    SetRecStatus(cel, T("akti").def, T("akti").data, 31);
    Event(bio, 1, 0x40);
    sammenlign("marked, an event added");
    ClearRec(ny, T("akti").def, T("akti").data);
    v = sammenlign("deleted");
    EXPECT_EQ(std::find(v.ordener[0].begin(), v.ordener[0].end(), ny), v.ordener[0].end());

    // A list made before a change keeps its records when sorted after it.
    SletListe foer;
    foer.art = 'K';
    SletBuildObjTab(foer);
    const std::vector<uint32_t> poster = foer.ObjTab.Vis();
    // The name order is now newer than the list. Sorting must pick the list's own records out of
    // it; taking it over whole would slip in a record for which this list has no counts or state.
    const uint32_t aeble = Akti("Æble");
    SletSortByField(foer, navnFelt, true);
    EXPECT_EQ(foer.ObjTab.size(), poster.size());
    EXPECT_EQ(std::find(foer.ObjTab.begin(), foer.ObjTab.end(), aeble), foer.ObjTab.end());

    // An employment is listed by its staff member's initials.
    const uint32_t x = Employment("XYZ"), y = Employment("ABC");
    v = sammenlign("employments", 'M');
    EXPECT_EQ(v.ordener[0], (std::vector<uint32_t>{y, x}));
    const int medaFelt = FindFieldByName(&gTabDef_anfo, "meda_id");
    // The change is made in the staff table while the list is over employments, so kept orders
    // must also watch the table the name comes from. The employment's meda_id serves as the staff
    // record number. ABC becomes ZZZ and moves from before XYZ to after it.
    skriv("meda", RdU32(RecOf(T("anfo"), y) + gTabDef_anfo.Felt[medaFelt].Offset), {"Initialer", "ZZZ"});
    v = sammenlign("initials changed", 'M');
    EXPECT_EQ(v.ordener[0], (std::vector<uint32_t>{x, y}));
    SwtFreeAll();
}

TEST_F(Slet, ToggleMarksTakesBackAndRefuses)
{
    UiRecorder rec;
    // Made-up handles: they are registered and compared, and the recorder catches the messages
    // sent to them.
    const UiWnd self = reinterpret_cast<UiWnd>(0x501), anden = reinterpret_cast<UiWnd>(0x502);
    ASSERT_EQ(AddWndList(anden), 0);
    ASSERT_EQ(AddWndList(self), 0);
    const uint32_t levende = Akti("Levende"), tyve = Akti("Tyve", 20), sendt = Akti("Sendt", 32),
                   egen = Akti("Egen");
    Event(egen, 1, 0x40);
    SletListe l;
    l.art = 'K';
    SletBuildObjTab(l);
    SletBuildRowState(l);
    // Turns a record number into the 1-based row SletObject expects; 0 means the record is not
    // listed.
    auto raekke = [&](uint32_t r) {
        for (size_t i = 0; i < l.ObjTab.size(); ++i)
            if (l.ObjTab[i] == r) return int(i + 1);
        return 0;
    };
    const std::string egneTekst =
        "Kan ikke slettes - idet der findes egne poster og/eller egne begivenheder på objektet";
    const std::string sendtTekst = "Kan ikke slettes - idet objektet allerede er sendt til sletning";

    // The "Sendt" column does nothing.
    EXPECT_FALSE(SletObject(l, raekke(levende), 2, self));
    EXPECT_EQ(Status("akti", levende), 10);
    // A live object in status 20 keeps its status, also on a second press.
    EXPECT_FALSE(SletObject(l, raekke(tyve), 1, self));
    EXPECT_FALSE(SletObject(l, raekke(tyve), 1, self));
    EXPECT_EQ(Status("akti", tyve), 20);
    EXPECT_EQ(l.RaekkeTilstand[tyve].tilstand, kSletKan);
    EXPECT_TRUE(rec.Boxes().empty());

    // Refusals change nothing.
    EXPECT_FALSE(SletObject(l, raekke(sendt), 1, self));
    EXPECT_FALSE(SletObject(l, raekke(egen), 1, self));
    EXPECT_EQ(Status("akti", sendt), 32);
    EXPECT_EQ(Status("akti", egen), 10);
    ASSERT_EQ(rec.Boxes().size(), 2u);
    EXPECT_EQ(rec.Boxes()[0].text, sendtTekst);
    EXPECT_EQ(rec.Boxes()[1].text, egneTekst);
    for (const RecordedBox& b : rec.Boxes()) {
        EXPECT_EQ(b.caption, "Sletning");
        EXPECT_EQ(b.icon, UiIcon::Warning);
    }
    EXPECT_TRUE(rec.MessagesOf(UM_DATA_REBUILD).empty());

    // Mark and take back; the other windows are told, this one is not.
    EXPECT_TRUE(SletObject(l, raekke(levende), 1, self));
    EXPECT_EQ(Status("akti", levende), 31);
    EXPECT_EQ(Gruppe("akti", levende), 1u);
    EXPECT_EQ(l.RaekkeTilstand[levende].tilstand, kSletMarkeret);
    // The rebuild message goes to the other registered window with lparam 3. The window passed as
    // self gets none, so the caller has to refresh its own list.
    auto rebuilds = rec.MessagesOf(UM_DATA_REBUILD);
    ASSERT_EQ(rebuilds.size(), 1u);
    EXPECT_EQ(rebuilds[0].wnd, anden);
    EXPECT_EQ(rebuilds[0].lparam, 3);
    // The same press on the same row takes the mark back, because SletObject also updated the row
    // state. It sends a second rebuild, hence two in all below.
    EXPECT_TRUE(SletObject(l, raekke(levende), 1, self));
    EXPECT_EQ(Status("akti", levende), 10);
    EXPECT_EQ(l.RaekkeTilstand[levende].tilstand, kSletKan);
    EXPECT_EQ(rec.MessagesOf(UM_DATA_REBUILD).size(), 2u);

    // The central edition and a read-only copy refuse before anything else.
    struct Case {
        uint8_t superKarv, laast;
        const char* tekst;
    } cases[] = {
        {1, 0, "Der kan ikke slettes rettigheder i et SuperKarvSkema"},
        {0, 1, "Der kan ikke slettes rettigheder i et låst skema"},
    };
    // The row used is live and was toggled a moment ago, so the refusal can come from the flags
    // alone. Both flags are set in each round, which keeps the first case from leaking into the
    // second.
    for (const Case& c : cases) {
        rec.Clear();
        gSuperKarv = c.superKarv;
        gSkemaLaast = c.laast;
        EXPECT_FALSE(SletObject(l, raekke(levende), 1, self));
        EXPECT_EQ(Status("akti", levende), 10);
        ASSERT_EQ(rec.Boxes().size(), 1u);
        EXPECT_EQ(rec.Boxes()[0].text, c.tekst);
        EXPECT_EQ(rec.Boxes()[0].caption, "Sletning");
    }
    RemoveWndList(self);
    RemoveWndList(anden);
}

TEST_F(Slet, GroupAfterTakingBack)
{
    struct Case {
        const char* navn;
        const char* type;
        uint32_t uvfo;
        // A nonzero uvfo_id adds 8 to the group of the type: HOLD 6 becomes 14, OVAK 32 becomes 40
        // and no type 1 becomes 9. A name starting with a star overrides both and gives
        // 0x80000000.
        uint32_t gruppe;
    } cases[] = {
        {"Hold", "HOLD", 7, 14},     {"Hold", "HOLD", 0, 6},      {"Ivak", "IVAK", 0, 18},
        {"Ovak", "OVAK", 0, 32},     {"Ovak", "OVAK", 7, 40},     {"Andet", "", 0, 1},
        {"Andet", "", 7, 9},         {"*Stjerne", "HOLD", 7, 0x80000000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.navn) + "/" + c.type);
        const uint32_t a = Add("akti", {{"id", ++ids_}, {"Aktivitet", c.navn}, {"Type", c.type},
                                        {"uvfo_id", c.uvfo}}, 31);
        SletUnmarkObject('K', a);
        EXPECT_EQ(Status("akti", a), 10);
        EXPECT_EQ(Gruppe("akti", a), c.gruppe);
    }
    // Rooms know two groups here: the star rule applies to Lokalenr as well, and an ordinary room
    // gets 1.
    const uint32_t stjerne = Add("loka", {{"id", ++ids_}, {"Lokalenr", "*X"}}, 31);
    const uint32_t rum = Add("loka", {{"id", ++ids_}, {"Lokalenr", "B2"}}, 31);
    SletUnmarkObject('L', stjerne);
    SletUnmarkObject('L', rum);
    EXPECT_EQ(Gruppe("loka", stjerne), 0x80000000u);
    EXPECT_EQ(Gruppe("loka", rum), 1u);
    // A record that does not exist is ignored.
    SletUnmarkObject('L', 500);
    SletMarkObject('L', 500);
}

TEST_F(Slet, OldObjectsAreCountedExactlyAsMarked)
{
    UiRecorder rec;
    const uint32_t gammel = Akti("Gammel", 10, 20240731);
    const uint32_t sidsteDag = Akti("Grænse", 10, 20240801);   // ends on the period's first day
    const uint32_t gammel20 = Akti("Gammel20", 20, 20240101);  // not live in status 10
    const uint32_t ny = Akti("Ny", 10, 20250101);
    // Old means ending before 20240801, the first day of the period, so 20240731 counts and
    // 20240801 does not. An unknown kind letter gives 0.
    EXPECT_EQ(CountOldObjects('K'), 1);
    EXPECT_EQ(CountOldObjects('X'), 0);
    DeleteOldObjects('K');
    EXPECT_EQ(Status("akti", gammel), 31);
    EXPECT_EQ(Status("akti", sidsteDag), 10);
    EXPECT_EQ(Status("akti", gammel20), 20);
    EXPECT_EQ(Status("akti", ny), 10);
    // Marked records no longer count as old, so a second run would find nothing.
    EXPECT_EQ(CountOldObjects('K'), 0);
}

TEST_F(Slet, MenuCommandAsksWithTheCountsItMarks)
{
    ServiceScope<ObjectWindowServices> slet(InstallSletServices);
    const uint32_t gammel = Akti("Gammel", 10, 20240731);
    Akti("Gammel20", 20, 20240101);
    const uint32_t anfo = Add("anfo", {{"id", ++ids_}, {"Fradato", 20230101u}, {"Tildato", 20240601u}});
    // Cancel comes first because it must leave both records in status 10; the OK round then sees
    // the same counts and the same question. Gammel20 ends early too but is in status 20, so the
    // text says 1 activity.
    for (UiAnswer svar : {UiAnswer::Cancel, UiAnswer::Ok}) {
        UiRecorder rec;
        rec.Answer(svar);
        DeleteOldObjectsCommand();
        ASSERT_EQ(rec.Boxes().size(), 1u);
        EXPECT_EQ(rec.Boxes()[0].text,
                  "Skal de 1 aktiviteter og de 1 medarbejdere der ligger før skemaperioden slettes ?");
        const uint8_t ventet = svar == UiAnswer::Ok ? 31 : 10;
        EXPECT_EQ(Status("akti", gammel), ventet);
        EXPECT_EQ(Status("anfo", anfo), ventet);
    }
}

TEST_F(Slet, CountAndStateSortsFallBackToTheName)
{
    const uint32_t oe = Akti("Øko"), b = Akti("Bio"), z = Akti("Zoo"), a = Akti("Alf"), m = Akti("Mat", 31);
    const uint32_t s = Akti("Sendt", 32), g = Akti("Gammel", 10, 20240101);
    Event(oe, 2, 0x40);
    Event(oe, 2, 0x40);
    Event(b, 2, 0x40);
    Event(a, 1, 0x40);
    SletListe l;
    l.art = 'K';
    SletBuildObjTab(l);
    SletBuildRowState(l);
    struct Case {
        // The sorts run one after another on the same list, so each must give its full order
        // whatever the previous one left. For 6, Gammel has position 100 and the rest 110, so the
        // rest fall back to name.
        int n;
        std::vector<uint32_t> orden;
    } cases[] = {
        {2, {a, g, m, s, z, b, oe}},      // BegFremmede: 0s by name, then 1, then 2
        {0, {b, g, m, s, z, oe, a}},      // BegEgne
        {6, {g, a, b, m, s, z, oe}},      // period position: before the period first
        {7, {a, b, g, m, s, z, oe}},      // name only; Ø after Z
    };
    for (const Case& c : cases) {
        SletSortByCount(l, c.n);
        EXPECT_EQ(l.ObjTab.Vis(), c.orden) << c.n;
    }
    // Sorting on 1 puts marked and sent objects first, then the deletable ones, and last Alf,
    // which is blocked by its own event. Sorting on 2 looks at the sent flag alone, so Sendt leads
    // and the rest follow by name.
    SletSortByState(l, 1);
    EXPECT_EQ(l.ObjTab.Vis(), (std::vector<uint32_t>{m, s, b, g, z, oe, a}));
    SletSortByState(l, 2);
    EXPECT_EQ(l.ObjTab.Vis(), (std::vector<uint32_t>{s, a, b, g, m, z, oe}));
}

TEST_F(Slet, PreferredSizes)
{
    const KitMetricsScope metrics;
    // Fixed metrics make the expected heights and widths below plain sums.
    gKitMetrics = {4, 4, 18, 16, 16};
    // Only record 0: the minimum height.
    EXPECT_EQ(SletPrefHeight(T("akti"), 10000), 100);
    for (int i = 0; i < 20; ++i) Akti("A");
    Akti("Udgået", 30);
    // 12 for each of the 20 listed rows plus 63 around them gives 303. The record in status 30
    // adds no row. The height is then cut to the space available: 303 just fits, while 200 wins
    // over it.
    const int hoejde = 12 * 20 + 2 * 4 + 16 + 18 + 21;
    EXPECT_EQ(SletPrefHeight(T("akti"), 10000), hoejde);
    EXPECT_EQ(SletPrefHeight(T("akti"), hoejde), hoejde);
    EXPECT_EQ(SletPrefHeight(T("akti"), 200), 200);
    struct Case {
        int tilstand, raadighed, hoved, bredde;
    } cases[] = {
        {20, 10000, 300, 300 + 16 + 2 * (4 + 20) + 7},
        {20, 300, 300, 300},   // reaches the available width
        {10, 10000, 0, 150},   // at least 150
    };
    for (const Case& c : cases) EXPECT_EQ(ClampListWidth(c.tilstand, c.raadighed, c.hoved), c.bredde);
}

TEST_F(Slet, PeriodPositions)
{
    // The planning period is 20240801 ... 20250731.
    struct Case {
        // The period's first and last days count as inside: an end on 20250731 still gives 110,
        // one day later gives 120. The last case ends before it starts and gets 200, although its
        // end also lies before the period, so that check comes ahead of the 100 rule.
        uint32_t fra, til;
        int pos;
    } cases[] = {
        {20230801, 20240731, 100}, {20230801, 20241231, 110}, {20230801, 20250731, 110},
        {20230801, 20250801, 120}, {20240801, 20250731, 150}, {20241001, 20251231, 160},
        {20250801, 20260731, 190}, {20250101, 20240101, 200},
    };
    for (const Case& c : cases) EXPECT_EQ(SletPeriodePosition(c.fra, c.til), c.pos) << c.fra << "-" << c.til;
    const uint32_t a = Akti("A", 10, 20240731);
    EXPECT_EQ(SletObjektPeriodePosition('K', a), 100);
    // A record number outside the table gets the same position as a reversed date range, which
    // sorts it last.
    EXPECT_EQ(SletObjektPeriodePosition('K', 999), 200);
}

} // namespace
