/*
 * Writes settings and marker files, sets a flag and a service, and checks which optional menu
 * entries LaesMenuInitState() then reports. Each call reads the current state, so a change shows
 * in the next result.
 */
#include "shell/menusetup.h"

#include "maindesk.h"

namespace {

using MenuSetup = MainDesk;

TEST_F(MenuSetup, TheOptionalEntriesFollowTheFlagsAndFiles)
{
    // Any capitalisation of "ja" and the short "j" switch an entry on. The null case writes an
    // empty settings file, so a missing key counts as off.
    struct Case {
        const char* untis;
        bool on;
    } cases[] = {{"ja", true}, {"Ja", true}, {"j", true}, {"JA", true}, {"nej", false}, {"", false}, {nullptr, false}};
    for (const Case& c : cases) {
        SkrivFileBytes(gIniFil, c.untis ? std::string("[menu]\nuntis=") + c.untis + "\ngensendopd=" + c.untis + "\n" : "");
        const MenuInitState s = LaesMenuInitState();
        EXPECT_EQ(s.Untis, c.on) << (c.untis ? c.untis : "(none)");
        EXPECT_EQ(s.GensendOpd, c.on) << (c.untis ? c.untis : "(none)");
    }
    MenuInitState s = LaesMenuInitState();
    EXPECT_FALSE(s.Tornelplus);   // no web look-up connected
    EXPECT_FALSE(s.AutoskeLog);
    EXPECT_FALSE(s.AsImport);
    EXPECT_FALSE(s.ExtPostImport);
    EXPECT_FALSE(s.Plan);

    // An empty log is enough: the file's presence switches the entry on.
    SkrivFileBytes(dir.File("log/ZoduRodizIkkePlaceret.log"), "");
    SkrivFileBytes(dir.File("data/as_imp.json"), "{}");
    SkrivFileBytes(gIniFil, "[flag]\nextpostimport=ja\nextskemaimport=Ja\n");
    gPlanModul = 1;
    ServiceScope<ExchangeServices> web([](ExchangeServices& x) { x.WebLookupCheck = [] { return true; }; });
    s = LaesMenuInitState();
    EXPECT_TRUE(s.Tornelplus);
    EXPECT_TRUE(s.AutoskeLog);
    EXPECT_TRUE(s.AsImport);
    EXPECT_TRUE(s.ExtPostImport);
    EXPECT_TRUE(s.ExtSkemaImport);
    EXPECT_TRUE(s.Plan);
}

}  // namespace
