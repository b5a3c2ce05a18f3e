// The element layout of a saved screen set-up. Run natively (the POSIX profile) and under Wine
// (the Windows profile functions): both must write and read the same text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kit/layout_fixture.h"
#include "kit/layoutfile.h"
#include "platform/messages.h"
#include "platform/profile.h"
#include "resources/karv_res.h"
#include "support/temp_dir.h"

using namespace layout_test;

namespace {

// Saves the screen tables to a temporary ini file, reads them back, and checks both the exact hex
// text and the resulting tables. The tables are global, so each round trip is judged by comparing
// SkrmFromTables snapshots taken before and after. A set-up number picks the ini section: 2 gives
// skrm2. The refusal test damages one stored key at a time and expects that key's name back, with
// the tables left as they were.
struct LayoutFileTest : LayoutTest {
    TempDir dir;
    // Must stay declared after dir: members are initialised in declaration order, and this path
    // comes from dir.
    std::string ini = dir.File("skrm.ini");

    // Elements on two edges: one in each of two bands on the right, two at the bottom.
    void ToKanter()
    {
        SaetBaand(kKantHoejre, 0, 160, {700}, 300, 150);
        SaetBaand(kKantHoejre, 1, 120, {700}, 100, 110);
        SaetBaand(kKantBund, 0, 124, {300, 414}, 400, 120);
        std::strcpy(Element(kKantHoejre, 0, 0).Titel, "H U S K  ! ! !");
        std::strcpy(Element(kKantBund, 0, 1).Titel, "Opgørelse");
        // The command ids matter on load, where they are sent on to get the hosted windows created
        // again.
        Element(kKantHoejre, 0, 0).KommandoId = IDM_HUSK_KANT;
        Element(kKantHoejre, 1, 0).KommandoId = IDM_BEGIVENHED_KANT;
        Element(kKantBund, 0, 0).KommandoId = IDM_MEDOPG;
        Element(kKantBund, 0, 1).KommandoId = IDM_MEDTIME_BUND;
    }
};

TEST_F(LayoutFileTest, AnEdgeRecordIsWrittenAsHexWithItsChecksum)
{
    SaetBaand(kKantHoejre, 0, 100, {700});
    // Zero lengths on the other edges keep their records zero, so the checksum depends on the
    // right edge alone.
    for (LayoutEdge& k : gLayoutEdge) k.Laengde = 0;
    gLayoutEdge[kKantHoejre].Laengde = 700;
    ASSERT_TRUE(SaveElementLayout(2, ini));
    // 700 = BC 02, one band; the three empty edges are zeros; BC + 02 + 01 = BF.
    EXPECT_EQ(IniGetString("skrm2", "array", "", ini), "BC02000001000000" + std::string(48, '0') + "BF");
    const std::string sek = IniGetString("skrm2", "section", "", ini);
    // Two checksum digits plus 320 data digits: 160 bytes, or eight band records of 20 bytes, two
    // for each of four edges.
    ASSERT_EQ(sek.size(), 322u);
    // Band 0 of edge 0: edge 0, band 0, thickness 100, a handle written as 0, one element.
    EXPECT_EQ(sek.substr(0, 40), "0000000000000000640000000000000001000000");
    EXPECT_EQ(IniGetString("skrm2", "element31", "", ini), std::string(1052, '0'));
}

TEST_F(LayoutFileTest, ASavedLayoutLoadsBackIntoEqualTables)
{
    ToKanter();
    const SkrmLayout foer = SkrmFromTables();
    ASSERT_TRUE(SaveElementLayout(4, ini));

    // Empties the tables first; otherwise the comparison below would pass even if loading did
    // nothing.
    LayoutBroadcastRefresh();
    ASSERT_EQ(gLayoutEdge[kKantHoejre].AntalBaand, 0);
    rec.Clear();
    // The reply stands for the created window's handle and must turn up in hwndVindue.
    rec.SetSendResult(UM_CREATE_IN_ELEMENT, 0x4711);
    ASSERT_TRUE(LoadElementLayout(4, ini));
    const SkrmLayout efter = SkrmFromTables();
    // A byte comparison also covers the caption bytes after the terminator, so the snapshots must
    // fill those the same way each time.
    EXPECT_EQ(std::memcmp(&foer, &efter, sizeof foer), 0);
    // The windows were made anew, the hosted ones by the main window from the command ids.
    const auto skabt = rec.MessagesOf(UM_CREATE_IN_ELEMENT);
    // One element in each of the two right bands and two at the bottom make four requests.
    ASSERT_EQ(skabt.size(), 4u);
    EXPECT_EQ(skabt[0].wparam, 40176u);
    EXPECT_EQ(skabt[0].lparam, intptr_t(Element(kKantHoejre, 0, 0).hwnd));
    EXPECT_EQ(Element(kKantBund, 0, 0).hwndVindue, reinterpret_cast<KitWnd>(0x4711));
    EXPECT_TRUE(gDividere.count(Sektion(kKantBund, 0).hwndDivider));
    EXPECT_STREQ(Element(kKantBund, 0, 1).Titel, "Opgørelse");
    EXPECT_FALSE(rec.MessagesOf(UM_DESKTOP_RECALC).empty());
}

TEST_F(LayoutFileTest, ADamagedSetUpIsRefusedAndNothingChanges)
{
    ToKanter();
    ASSERT_TRUE(SaveElementLayout(3, ini));
    SkrmLayout god = SkrmFromTables();
    const std::string array = IniGetString("skrm3", "array", "", ini);
    const std::string section = IniGetString("skrm3", "section", "", ini);
    const std::string element00 = IniGetString("skrm3", "element00", "", ini);

    struct Case {
        const char* hvad;
        void (*skade)(SkrmLayout& l);   // null: the text is damaged instead
        const char* key;
        std::string tekst;
        const char* want;
    };
    std::string forkertSum = section;
    // Changes only the last checksum digit, and to a different one whatever it was, so the data
    // itself stays intact.
    forkertSum.back() = forkertSum.back() == '0' ? '1' : '0';
    const Case cases[] = {
        {"a wrong checksum", nullptr, "section", forkertSum, "section"},
        {"a value cut short", nullptr, "element00", element00.substr(0, 300), "element00"},
        {"a missing key", nullptr, "element31", "", "element31"},
        {"a band count of 3", [](SkrmLayout& l) { l.Kanter[1].AntalBaand = 3; }, "array", "", "array"},
        {"a band count below 0", [](SkrmLayout& l) { l.Kanter[2].AntalBaand = -1; }, "array", "", "array"},
        {"an element count of 6", [](SkrmLayout& l) { l.Sektioner[0].AntalElementer = 6; }, "section", "", "section"},
        {"a band record in another slot", [](SkrmLayout& l) { l.Sektioner[2].Kant = 0; }, "section", "", "section"},
        {"a negative thickness", [](SkrmLayout& l) { l.Sektioner[1].Tykkelse = -4; }, "section", "", "section"},
        {"an element in another position", [](SkrmLayout& l) { l.Elementer[0][0].Pos = 1; }, "element00", "", "element00"},
        {"a caption without its end", [](SkrmLayout& l) { std::memset(l.Elementer[2][0].Titel, 'x', 50); }, "element10", "", "element10"},
        {"a negative own length", [](SkrmLayout& l) { l.Elementer[1][0].EgenLaengde = -1; }, "element01", "", "element01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hvad);
        // These writes restore three keys only. Others, such as element31 or element10, come back
        // through the save that ends each pass, which relies on the refused load having left the
        // tables alone.
        ASSERT_TRUE(IniWriteString("skrm3", "array", array.c_str(), ini));
        ASSERT_TRUE(IniWriteString("skrm3", "section", section.c_str(), ini));
        ASSERT_TRUE(IniWriteString("skrm3", "element00", element00.c_str(), ini));
        if (c.skade) {
            SkrmLayout l = god;
            c.skade(l);
            // Writing the struct again gives the damaged data a matching checksum, so the refusal
            // has to come from the check on the field's value.
            ASSERT_TRUE(IniWriteStruct("skrm3", "array", l.Kanter, sizeof l.Kanter, ini));
            ASSERT_TRUE(IniWriteStruct("skrm3", "section", l.Sektioner, sizeof l.Sektioner, ini));
            // Slot s is edge s / 2, band s % 2: slot 2 becomes element10. Slots 0 to 2 are the
            // ones the cases alter.
            for (int s = 0; s < 3; ++s) {
                const std::string key = "element" + std::to_string(s / 2) + std::to_string(s % 2);
                ASSERT_TRUE(IniWriteStruct("skrm3", key.c_str(), l.Elementer[s], sizeof l.Elementer[s], ini));
            }
        } else {
            // A null text removes the key, which is how the missing-key case is made.
            ASSERT_TRUE(IniWriteString("skrm3", c.key, c.tekst.empty() ? nullptr : c.tekst.c_str(), ini));
        }
        SkrmLayout l;
        std::string key;
        EXPECT_FALSE(LaesElementLayout(3, ini, &l, &key));
        EXPECT_EQ(key, c.want);
        // Taken after LaesElementLayout has run, so the comparison judges LoadElementLayout alone.
        const SkrmLayout foer = SkrmFromTables();
        const int vinduer = gNaeste;
        EXPECT_FALSE(LoadElementLayout(3, ini));
        const SkrmLayout efter = SkrmFromTables();
        EXPECT_EQ(std::memcmp(&foer, &efter, sizeof foer), 0);
        EXPECT_EQ(gNaeste, vinduer);
        // The next case starts from the whole set-up again.
        ASSERT_TRUE(SaveElementLayout(3, ini));
    }
}

}  // namespace
