/*
 * Checks which role gets proposed when staff or a room is put on an event, how the proposals
 * travel to and from the settings file, and how the dialog for choosing them formats its lines and
 * computes its sizes. The proposals sit in the shared array gRolleForslag, which runs parallel to
 * RolleForslagTab. One test fills it directly through AlleForslag and asks RolleForslag, another
 * goes through LoadDefaultRoller and SaveDefaultRoller and reads the array back. The dialog tests
 * need no window: they compare plain lines and numbers.
 */
#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/messages.h"
#include "platform/profile.h"
#include "store/avs.h"
#include "store/rolleforslag.h"
#include "store/rules_fixture.h"
#include "timetable/rolledlglinjer.h"

namespace {

class RolleForslagTest : public RulesTest {
protected:
    // A proposal for every situation: role records 1 ... 13 and room roles 1, 2.
    void AlleForslag()
    {
        // The array takes what Add returns, a record number in its own table, and not the id 500 +
        // i. Staff and room roles are numbered separately, so a staff proposal and a room proposal
        // can hold the same number; Art 'L' tells which table it belongs to.
        for (int i = 0; i < kAntalRolleForslag; ++i)
            gRolleForslag[i] = RolleForslagTab[i].Art == 'L' ? Add("lokrolle", {{"id", uint32_t(500 + i)}})
                                                             : Add("skemarol", {{"id", uint32_t(500 + i)}});
    }
};

TEST_F(RolleForslagTest, TheTableEndsWithSlut)
{
    // The table has one entry more than there are proposals, so index kAntalRolleForslag may be
    // read here but lies outside the valg array of the settings test.
    EXPECT_STREQ(RolleForslagTab[kAntalRolleForslag].Noegle, "Slut");
    EXPECT_STREQ(RolleForslagTab[kForslagSfer].Beskrivelse, "Særlige feriedage");
    EXPECT_EQ(RolleForslagTab[kForslagLoka].Art, 'L');
}

TEST_F(RolleForslagTest, StaffProposalRules)
{
    AlleForslag();
    const uint32_t hold = Activity("1a", "HOLD"), ovak = Activity("mø", "OVAK"), stjerne = Activity("*s");
    const uint32_t anfo = Employment(), vikar = Employment("*X"), hash = Employment("#2");
    AVS avs;
    avs.aktiTab = {hold};
    EXPECT_EQ(RolleForslag('M', anfo, &avs), gRolleForslag[kForslagAnfo]);
    // A filled anfoTab moves the answer from kForslagAnfo to kForslagXAnfo. The list stays filled
    // from here on, so the cases below also show that registration kind, activity and time mode
    // win over it.
    avs.anfoTab = {anfo};
    EXPECT_EQ(RolleForslag('M', anfo, &avs), gRolleForslag[kForslagXAnfo]);

    struct Case {
        char regArt;
        int vent;
    };
    for (const Case c : {Case{'A', kForslagAfsp}, Case{'F', kForslagFer}, Case{'H', kForslagSfer},
                         Case{'O', kForslagOms}, Case{'Y', kForslagSyg}}) {
        avs.regArt = c.regArt;
        EXPECT_EQ(RolleForslag('M', anfo, &avs), gRolleForslag[c.vent]) << c.regArt;
        // A '*' or '#' staff member whatever the registration kind.
        EXPECT_EQ(RolleForslag('M', vikar, &avs), gRolleForslag[kForslagStjAnfo]) << c.regArt;
        EXPECT_EQ(RolleForslag('M', hash, &avs), gRolleForslag[kForslagStjAnfo]) << c.regArt;
    }
    // The last case left 'Y' behind; it is blanked so that the activity decides.
    avs.regArt = ' ';
    avs.aktiTab = {ovak};
    EXPECT_EQ(RolleForslag('M', anfo, &avs), gRolleForslag[kForslagOvak]);
    // Day mode wins over the OVAK activity. It stays set for the rest of the test, so the next two
    // answers show that a starred activity, or no activity at all, wins over day mode in turn.
    avs.tidsMode = 'D';
    EXPECT_EQ(RolleForslag('M', anfo, &avs), gRolleForslag[kForslagDag]);
    avs.aktiTab = {stjerne};
    EXPECT_EQ(RolleForslag('M', anfo, &avs), gRolleForslag[kForslagStjOvak]);
    avs.aktiTab.clear();
    EXPECT_EQ(RolleForslag('M', anfo, &avs), gRolleForslag[kForslagStjOvak]);

    // Special schedule: the role of the absence entry valid on the date pane's date.
    UiRecorder ui;
    ui.SetSendResult(UM_GET_DATE, 20241002);
    // With kind 'P' the answer comes from SpecielTab and is returned as stored, here 4242, instead
    // of an entry of gRolleForslag. Without a matching row the result is 0, with no fallback to
    // the ordinary proposals. The row ends on 31 October, so 2 October finds it and 1 November
    // does not.
    avs.regArt = 'P';
    avs.aktiTab = {hold};
    EXPECT_EQ(RolleForslag('M', anfo, &avs), 0u);
    SpecielTab.push_back(SpecielRec{"X", "", hold, anfo, 1, 4242, 20240901, 20241031});
    EXPECT_EQ(RolleForslag('M', anfo, &avs), 4242u);
    ui.SetSendResult(UM_GET_DATE, 20241101);
    EXPECT_EQ(RolleForslag('M', anfo, &avs), 0u);

    const uint32_t rum = Add("loka", {{"id", 1}, {"Lokalenr", "A"}}), stjRum = Add("loka", {{"id", 2}, {"Lokalenr", "*B"}});
    // The event still has kind 'P' and day mode, and neither affects a room: the star in Lokalenr
    // makes the difference. An activity, kind 'K', has no proposal and gives 0.
    EXPECT_EQ(RolleForslag('L', rum, &avs), gRolleForslag[kForslagLoka]);
    EXPECT_EQ(RolleForslag('L', stjRum, &avs), gRolleForslag[kForslagStjLoka]);
    EXPECT_EQ(RolleForslag('K', hold, &avs), 0u);
}

TEST_F(RolleForslagTest, ProposalsFromTheSettingsFile)
{
    ASSERT_TRUE(CreateFolder(dir_.File("ini")));
    const std::string fil = RollerIniFil();
    for (int i = 0; i < kAntalRolleForslag; ++i) {
        if (i == kForslagFer || i == kForslagSfer) continue;
        // The file holds ids while gRolleForslag holds record numbers, so loading and saving must
        // translate. Entry i gets id 600 + i, which makes a value read back from the file easy to
        // trace to its entry.
        const uint32_t id = 600 + uint32_t(i);
        RolleForslagTab[i].Art == 'L' ? Add("lokrolle", {{"id", id}}) : Add("skemarol", {{"id", id}});
        IniWriteString("Default Roller", RolleForslagTab[i].Noegle, std::to_string(id).c_str(), fil);
    }
    LoadDefaultRoller();
    // "fer" and "sfer" are missing: both take the proposal of "*ovak".
    EXPECT_NE(gRolleForslag[kForslagStjOvak], 0u);
    EXPECT_EQ(gRolleForslag[kForslagFer], gRolleForslag[kForslagStjOvak]);
    EXPECT_EQ(gRolleForslag[kForslagSfer], gRolleForslag[kForslagStjOvak]);
    EXPECT_TRUE(AlleRollerSat());

    // An id that no longer exists gives no proposal.
    IniWriteString("Default Roller", "akko", "123456", fil);
    LoadDefaultRoller();
    EXPECT_EQ(gRolleForslag[kForslagAkko], 0u);
    EXPECT_FALSE(AlleRollerSat());
    // A nonzero gSuperKarv makes the check pass although a proposal is missing. It is a global, so
    // it is put back to 0 at once.
    gSuperKarv = 1;
    EXPECT_TRUE(AlleRollerSat());
    gSuperKarv = 0;

    // Choosing none empties the proposal, now and after a restart: the key goes.
    uint32_t valg[kAntalRolleForslag];
    // SaveDefaultRoller takes a complete array of record numbers in table order, so the test
    // starts from the current proposals and changes single entries.
    std::copy(std::begin(gRolleForslag), std::end(gRolleForslag), valg);
    valg[kForslagAnfo] = 0;
    valg[kForslagAkko] = gRolleForslag[kForslagXAnfo];
    SaveDefaultRoller(valg);
    EXPECT_EQ(gRolleForslag[kForslagAnfo], 0u);
    // The default comes back because the key itself is gone; a key kept with an empty value would
    // not give "ingen". The next line shows the id being written: kForslagXAnfo is entry 1, hence
    // 601.
    EXPECT_EQ(IniGetString("Default Roller", "anfo", "ingen", fil), "ingen");
    EXPECT_EQ(IniGetString("Default Roller", "akko", "", fil), "601");
    LoadDefaultRoller();
    EXPECT_EQ(gRolleForslag[kForslagAnfo], 0u);
    EXPECT_EQ(gRolleForslag[kForslagAkko], gRolleForslag[kForslagXAnfo]);

    // "fer" set, then cleared: it follows "*ovak" again, in this run and after a restart.
    const uint32_t ferie = Add("skemarol", {{"id", 700}});
    valg[kForslagFer] = ferie;
    SaveDefaultRoller(valg);
    EXPECT_EQ(IniGetString("Default Roller", "fer", "", fil), "700");
    // Zero for "fer" means follow "*ovak", unlike "anfo", where zero leaves the proposal empty.
    // The fallback must already be in place after saving, before anything is loaded again.
    valg[kForslagFer] = 0;
    SaveDefaultRoller(valg);
    EXPECT_EQ(gRolleForslag[kForslagFer], gRolleForslag[kForslagStjOvak]);
    LoadDefaultRoller();
    EXPECT_EQ(gRolleForslag[kForslagFer], gRolleForslag[kForslagStjOvak]);
}

TEST_F(RolleForslagTest, DialogLines)
{
    const uint32_t loty = Add("loty", {{"id", 20}, {"Aktivitetstype", "UV"}});
    // Builds one staff role; status 10 gets it listed, while 30 and 0 keep it out. Flags are
    // letters stored as numbers, cast through uint8_t so that the sign of char plays no part.
    auto rolle = [&](const char* kode, const char* navn, char gen, char check, uint8_t status = 10) {
        return Add("skemarol", {{"id", ++ids_}, {"Rolle", kode}, {"Betegnelse", navn}, {"Timetype", uint32_t('T')},
                                {"Genererer_timeposter", uint32_t(uint8_t(gen))},
                                {"Check_skemasammenfald", uint32_t(uint8_t(check))}, {"Afspadsering", uint32_t('N')},
                                {"loty_id", loty}},
                   status);
    };
    const uint32_t u = rolle("U", "Undervisning", 'J', 'J');
    const uint32_t fri = rolle("FRI", "Fri", 'N', 'N');
    const uint32_t ak = rolle("ak2", "Akkord", 'J', 'N');
    const uint32_t akCheck = rolle("AK", "Akkord tjek", 'N', 'J');
    rolle("GL", "Fremmed", 'J', 'J', 30);   // not live
    rolle("X", "Slettet", 'J', 'J', 0);
    const uint32_t udenFlag = Add("skemarol", {{"id", ++ids_}, {"Rolle", "Z"}, {"Betegnelse", "Tom"}});

    const std::vector<RolleDlgLinje> m = RolleDlgMedaLinjer();
    const std::vector<RolleDlgLinje> forventet = {
        {std::string(52, ' '), 0},
        {" U    " "  \xE1  " "Undervisning   " "    T" "    J" "    J" "    N" " UV  " " ", u},
        {" FRI  " "  \xE2  " "Fri            " "    T" "    N" "    N" "    N" " UV  " " ", fri},
        {" ak2  " "  \x93  " "Akkord         " "    T" "    N" "    J" "    N" " UV  " " ", ak},
        {" AK   " "  \x94  " "Akkord tjek    " "    T" "    J" "    N" "    N" " UV  " " ", akCheck},
        {" Z    " "  \xE2  " "Tom            " "     " "     " "     " "     " "     " " ", udenFlag},
    };
    ASSERT_EQ(m.size(), forventet.size());
    for (size_t i = 0; i < m.size(); ++i) {
        EXPECT_EQ(m[i].tekst, forventet[i].tekst) << i;
        EXPECT_EQ(m[i].tekst.size(), 52u) << i;
        EXPECT_EQ(m[i].rec, forventet[i].rec) << i;
    }
    EXPECT_EQ(RolleDlgLinjeFor(m, ak), 3);
    EXPECT_EQ(RolleDlgLinjeFor(m, 0), 0);
    EXPECT_EQ(RolleDlgLinjeFor(m, 9999), 0);

    const uint32_t type = Add("lokrotyp", {{"id", 30}, {"Rolletype", "K"}, {"Betegnelse", "Klasserum"}});
    auto lokrolle = [&](char kode, uint32_t t, char check, uint8_t status = 10) {
        return Add("lokrolle", {{"id", ++ids_}, {"Lokalerolle", uint32_t(uint8_t(kode))}, {"lokrotyp_id", t},
                                {"Check_sammenfald", uint32_t(uint8_t(check))}},
                   status);
    };
    const uint32_t k = lokrolle('K', type, 'J');
    const uint32_t d = lokrolle('D', type, 'N');
    // A room role whose type is missing is left out altogether, whereas the staff role without a
    // loty record above keeps its line with blanks.
    lokrolle('M', 4000, 'J');          // its type does not exist
    lokrolle('E', type, 'J', 31);      // not live
    const std::vector<RolleDlgLinje> l = RolleDlgLokaLinjer();
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].tekst, std::string(28, ' '));
    EXPECT_EQ(l[1].tekst, " K  \xE1  Klasserum          J ");
    EXPECT_EQ(l[2].tekst, " D  \xE0  Klasserum          N ");
    EXPECT_EQ(l[1].rec, k);
    EXPECT_EQ(l[2].rec, d);
    EXPECT_EQ(l[2].tekst.size(), 28u);
}

TEST_F(RolleForslagTest, DialogSizes)
{
    const RolleDlgMaal m{180, 13, 16, 4, 4, 19, 12, 3};
    const RolleDlgLayout l = BeregnRolleDlgLayout(m);
    EXPECT_EQ(l.labelKolonne, 183);
    // Eight pixels for each of the 52 or 28 characters that DialogLines checks: 416 + 28 = 444 for
    // staff and 224 + 28 = 252 for rooms. A change of line length must be followed here.
    EXPECT_EQ(l.medaBredde, 52 * 8 + 16 + 8 + 4);
    EXPECT_EQ(l.lokaBredde, 28 * 8 + 16 + 8 + 4);
    EXPECT_EQ(l.medaListe, 12 * 11 + 50);
    EXPECT_EQ(l.lokaListe, 3 * 11 + 50);
    EXPECT_EQ(l.bredde, 183 + 8 + l.medaBredde + 30);
    EXPECT_EQ(l.hoejde, 425 + 19 + 8 + 26);
    // Thirteen staff lists 24 pixels apart below a text line, the room lists from 346.
    EXPECT_EQ(l.comboY[0], 13 + 13);
    EXPECT_EQ(l.comboY[kForslagSfer], 13 + 13 + 12 * 24);
    EXPECT_EQ(l.comboY[kForslagLoka], 346 + 26);
    EXPECT_EQ(l.comboY[kForslagStjLoka], 346 + 26 + 24);
    // The buttons stay inside the dialog, below the last list.
    EXPECT_GT(l.knapY, l.comboY[kForslagStjLoka] + 20);
    EXPECT_LE(l.knapY + 23, l.hoejde - 19 - 8);
    EXPECT_LE(l.fortrydX + 75, l.bredde - 8);
    EXPECT_EQ(l.fortrydX - l.okX, 83);

    // The height is 11 per line plus 50 and stops growing at 18 lines: 18 x 11 + 50 = 248, and 40
    // lines give the same.
    struct Case {
        int linjer, hoejde;
    } cases[] = {{1, 61}, {18, 248}, {19, 248}, {40, 248}};
    for (const Case& c : cases) EXPECT_EQ(RolleDlgListeHoejde(c.linjer), c.hoejde) << c.linjer;
}

}  // namespace
