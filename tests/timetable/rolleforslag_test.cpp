#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/messages.h"
#include "platform/profile.h"
#include "store/rules_fixture.h"
#include "timetable/avs.h"
#include "timetable/rolleforslag.h"

namespace {

class RolleForslagTest : public RulesTest {
protected:
    // A proposal for every situation: role records 1 ... 13 and room roles 1, 2.
    void AlleForslag()
    {
        for (int i = 0; i < kAntalRolleForslag; ++i)
            gRolleForslag[i] = RolleForslagTab[i].Art == 'L' ? Add("lokrolle", {{"id", uint32_t(500 + i)}})
                                                             : Add("skemarol", {{"id", uint32_t(500 + i)}});
    }
};

TEST_F(RolleForslagTest, TheTableEndsWithSlut)
{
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
    avs.regArt = ' ';
    avs.aktiTab = {ovak};
    EXPECT_EQ(RolleForslag('M', anfo, &avs), gRolleForslag[kForslagOvak]);
    avs.tidsMode = 'D';
    EXPECT_EQ(RolleForslag('M', anfo, &avs), gRolleForslag[kForslagDag]);
    avs.aktiTab = {stjerne};
    EXPECT_EQ(RolleForslag('M', anfo, &avs), gRolleForslag[kForslagStjOvak]);
    avs.aktiTab.clear();
    EXPECT_EQ(RolleForslag('M', anfo, &avs), gRolleForslag[kForslagStjOvak]);

    // Special schedule: the role of the absence entry valid on the date pane's date.
    UiRecorder ui;
    ui.SetSendResult(UM_GET_DATE, 20241002);
    avs.regArt = 'P';
    avs.aktiTab = {hold};
    EXPECT_EQ(RolleForslag('M', anfo, &avs), 0u);
    SpecielTab.push_back(SpecielRec{"X", "", hold, anfo, 1, 4242, 20240901, 20241031});
    EXPECT_EQ(RolleForslag('M', anfo, &avs), 4242u);
    ui.SetSendResult(UM_GET_DATE, 20241101);
    EXPECT_EQ(RolleForslag('M', anfo, &avs), 0u);

    const uint32_t rum = Add("loka", {{"id", 1}, {"Lokalenr", "A"}}), stjRum = Add("loka", {{"id", 2}, {"Lokalenr", "*B"}});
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
    gSuperKarv = 1;
    EXPECT_TRUE(AlleRollerSat());
    gSuperKarv = 0;

    // Choosing none empties the proposal for this run; the file keeps its value.
    uint32_t valg[kAntalRolleForslag];
    std::copy(std::begin(gRolleForslag), std::end(gRolleForslag), valg);
    valg[kForslagAnfo] = 0;
    valg[kForslagAkko] = gRolleForslag[kForslagXAnfo];
    SaveDefaultRoller(valg);
    EXPECT_EQ(gRolleForslag[kForslagAnfo], 0u);
    EXPECT_EQ(IniGetString("Default Roller", "anfo", "", fil), "600");
    EXPECT_EQ(IniGetString("Default Roller", "akko", "", fil), "601");
    LoadDefaultRoller();
    EXPECT_NE(gRolleForslag[kForslagAnfo], 0u);
}

}  // namespace
