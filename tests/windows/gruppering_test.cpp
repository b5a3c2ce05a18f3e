// The grouping window's portable rules on the small school of the rule fixture: toggling and
// un-archiving membership rows, the automatic row rule, the sorts, the size, the own-event
// counts and closing.
#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"
#include "platform/messages.h"
#include "shell/settings.h"
#include "store/calcfields.h"
#include "store/globals.h"
#include "store/rules_fixture.h"
#include "store/services_windows.h"
#include "support/recorder.h"
#include "windows/gruppering.h"

namespace {

class Gruppering : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        CreateFolder(dir_.File("ini"));
    }
    // The groups of a record's row, as a mask (byte n gives bit n).
    static uint32_t Maske(const GruppeMedlemTab& tab, uint32_t r)
    {
        uint32_t m = 0;
        for (int n = 0; n < kGroupCount; ++n)
            if (tab[r][size_t(n)] == 1) m |= 1u << n;
        return m;
    }
    static uint32_t Gruppe(const char* tabel, uint32_t r)
    {
        const Tabel t = T(tabel);
        return RdU32(GetRecGruppePtr(t.data, r, t.def));
    }
    uint32_t Room(const char* nr) { return Add("loka", {{"id", ++ids_}, {"Lokalenr", nr}}); }
};

TEST_F(Gruppering, ToggleAndUnarchive)
{
    const uint32_t anfo = Employment("AB");
    const uint32_t hold = Activity("1a", "HOLD");
    const uint32_t kursus = Activity("2b", "IVAK");
    SetField(T("akti"), kursus, {"uvfo_id", 77});
    const uint32_t lokale = Room("101");
    SetField(T("anfo"), anfo, {"Gruppe", 1});
    SetField(T("loka"), lokale, {"Gruppe", 1});
    SetField(T("akti"), hold, {"Gruppe", 0x207});
    SetField(T("akti"), kursus, {"Gruppe", 0x80000000});

    // kind, record, key ('S' Space on a column, 'I' Insert), column, the mask afterwards.
    const struct {
        char kind;
        uint32_t rec;
        char key;
        int column;
        uint32_t mask;
    } steps[] = {
        {'M', anfo, 'S', 8, 0x80},            // into group 7: out of group 0
        {'M', anfo, 'S', 32, 0x80000000},      // the archive: every group cleared
        {'M', anfo, 'I', 0, 1},               // Insert: back to group 0
        {'M', anfo, 'S', 8, 0x80},
        {'M', anfo, 'S', 1, 1},               // group 0: the row becomes group 0 alone
        {'M', anfo, 'S', 1, 1},               // a member of group 0 stays
        {'M', anfo, 'S', 8, 0x80},
        {'M', anfo, 'S', 8, 1},               // out of group 7 again: group 0
        {'L', lokale, 'S', 32, 0x80000000},
        {'L', lokale, 'S', 32, 1},            // Space on the archive again: group 0
        {'K', hold, 'S', 10, 0x7},            // "HOLD" out of group 9: groups 0, 1, 2
        {'K', hold, 'S', 12, 0x806},          // into group 11: out of group 0
        {'K', hold, 'S', 32, 0x80000000},
        {'K', hold, 'S', 32, 0x7},
        {'K', kursus, 'I', 0, 0x1b},          // un-archived: 0, 1, 3 (course) and 4
        {'K', kursus, 'I', 0, 0x1b},          // not archived: unchanged
        {'L', lokale, 'I', 0, 1},
    };
    GruppeMedlemTab tab[3];
    MembershipFromMasks('K', tab[0]);
    MembershipFromMasks('M', tab[1]);
    MembershipFromMasks('L', tab[2]);
    for (const auto& s : steps) {
        GruppeMedlemTab& t = tab[GroupKindIndex(s.kind)];
        const bool ok = s.key == 'S' ? GruppeToggle(s.kind, s.rec, s.column, &t, true)
                                     : GruppeArkivUd(s.kind, s.rec, &t, true);
        EXPECT_TRUE(ok) << s.kind << s.rec << s.key << s.column;
        EXPECT_EQ(Maske(t, s.rec), s.mask) << s.kind << s.rec << s.key << s.column;
        EXPECT_EQ(Gruppe(s.kind == 'K' ? "akti" : s.kind == 'M' ? "anfo" : "loka", s.rec), s.mask);
    }
}

TEST_F(Gruppering, RefusedToggles)
{
    const uint32_t hold = Activity("1a", "HOLD");
    const uint32_t anfo = Employment("AB");
    SetField(T("akti"), hold, {"Gruppe", 0x80000000});
    SetField(T("anfo"), anfo, {"Gruppe", 1});
    GruppeMedlemTab akti, staff;
    MembershipFromMasks('K', akti);
    MembershipFromMasks('M', staff);
    {
        UiRecorder ui;
        // The automatic columns of activities, in probe and execute state.
        for (int c = 1; c <= 6; ++c) {
            EXPECT_FALSE(GruppeToggle('K', hold, c, &akti, false));
            EXPECT_FALSE(GruppeToggle('K', hold, c, &akti, true));
        }
        EXPECT_TRUE(GruppeToggle('K', hold, 7, &akti, false));
        EXPECT_FALSE(GruppeToggle('M', 0, 8, &staff, true));
        EXPECT_FALSE(GruppeToggle('M', 9999, 8, &staff, true));
        EXPECT_TRUE(ui.Boxes().empty());
        EXPECT_EQ(Gruppe("akti", hold), 0x80000000u);
        // Insert still takes the activity out of the archive.
        EXPECT_TRUE(GruppeArkivUd('K', hold, &akti, true));
        EXPECT_EQ(Gruppe("akti", hold), 0x7u);
    }
    gSkemaLaast = 1;
    UiRecorder ui;
    EXPECT_FALSE(GruppeToggle('M', anfo, 8, &staff, false));
    EXPECT_TRUE(ui.Boxes().empty());
    EXPECT_FALSE(GruppeToggle('M', anfo, 8, &staff, true));
    EXPECT_FALSE(GruppeArkivUd('M', anfo, &staff, true));
    ASSERT_EQ(ui.Boxes().size(), 2u);
    EXPECT_EQ(ui.Boxes()[0].caption, "Gruppering");
    EXPECT_EQ(ui.Boxes()[0].text, "Der kan ikke grupperes i et låst skema");
    EXPECT_EQ(ui.Boxes()[0].icon, UiIcon::Warning);
    EXPECT_EQ(Gruppe("anfo", anfo), 1u);
    EXPECT_EQ(Maske(staff, anfo), 1u);
}

TEST(GrupperingRow, AutomaticRowRule)
{
    // Activity record 0 does not exist: only the group 0 and archive rules apply.
    const struct {
        uint32_t before, after;
    } cases[] = {
        {0x0, 0x1}, {0x40, 0x40}, {0x41, 0x40}, {0x80000000, 0x80000000}, {0x80000041, 0x80000000}, {0x6, 0x7},
    };
    for (const auto& c : cases) {
        std::array<uint8_t, kGroupCount> row{};
        for (int n = 0; n < kGroupCount; ++n) row[size_t(n)] = (c.before >> n) & 1u;
        GruppeAutoRaekke(0, row);
        uint32_t m = 0;
        for (int n = 0; n < kGroupCount; ++n) m |= uint32_t(row[size_t(n)]) << n;
        EXPECT_EQ(m, c.after) << std::hex << c.before;
    }
}

TEST_F(Gruppering, ListAndSorts)
{
    const Tabel t = T("akti");
    const uint32_t b = Activity("Bio");
    const uint32_t ae = Activity("Æble");
    const uint32_t stjerne = Activity("*Gammel");
    const uint32_t a = Activity("Aa");
    const uint32_t slettet = Activity("Dansk");
    SetRecStatus(slettet, t.def, t.data, 100);
    SetField(t, ae, {"Gruppe", 0x80000000});   // archived objects stay in the list
    const int navn = FindFieldByName(t.def, "Aktivitet");
    std::vector<uint32_t> list = GruppeObjektListe(t.def, t.data, navn);
    EXPECT_EQ(list, (std::vector<uint32_t>{0, a, b, ae, stjerne}));   // '*' sorts last
    EXPECT_EQ(GruppeObjektListe(t.def, t.data, navn, true), (std::vector<uint32_t>{0, stjerne, ae, b, a}));

    // Members of group 4 first, each part in Danish order with '*' last; twice the same.
    for (uint32_t r : {b, stjerne}) SetField(t, r, {"Gruppe", 0x10});
    GruppeMedlemTab tab;
    MembershipFromMasks('K', tab);
    for (int i = 0; i < 2; ++i) {
        GruppeSorterEfterGruppe(t.def, t.data, tab, 4, &list);
        EXPECT_EQ(list, (std::vector<uint32_t>{0, b, stjerne, a, ae}));
    }

    // Sort buttons: the same button reverses, another starts ascending, group sorts run upward.
    GruppeSortState s;
    EXPECT_TRUE(GruppeSortTryk(&s, 2, kGruppeFeltSort));
    EXPECT_FALSE(GruppeSortTryk(&s, 2, kGruppeFeltSort));
    EXPECT_TRUE(GruppeSortTryk(&s, 2, kGruppeFeltSort));
    EXPECT_TRUE(GruppeSortTryk(&s, 4, kGruppeGruppeSort));
    EXPECT_TRUE(GruppeSortTryk(&s, 4, kGruppeGruppeSort));
    EXPECT_TRUE(GruppeSortTryk(&s, 2, kGruppeFeltSort));
}

TEST(GrupperingSize, PreferredWidthAndHeight)
{
    EXPECT_EQ(GruppePrefWidth(20, 4, 16, 120, 2000), 640 + 8 + 16 + 120 + 37);
    EXPECT_EQ(GruppePrefWidth(20, 4, 16, 120, 700), 700);
    EXPECT_EQ(GruppePrefWidth(20, 4, 16, 120, 90), 150);
    EXPECT_EQ(GruppePrefHeight(10, 4, 18, 16, 2000), 120 + 8 + 18 + 16 + 43);
    EXPECT_EQ(GruppePrefHeight(100, 4, 18, 16, 500), 500);
    EXPECT_EQ(GruppePrefHeight(0, 4, 18, 16, 50), 100);
}

TEST_F(Gruppering, OwnEventCountsLiveWhileAWindowUsesThem)
{
    const uint32_t akti = Activity("1a");
    const uint32_t anfo = Employment("AB"), arkiv = Employment("CD");
    const uint32_t lokale = Room("101");
    SetField(T("anfo"), arkiv, {"Gruppe", 0x80000000});
    AddEvent({.kol = 2}, {{.akti = akti, .anfo = anfo}, {.loka = lokale}});
    AddEvent({.kol = 3}, {{.akti = akti, .anfo = anfo}, {.anfo = arkiv}});
    AddEvent({.kol = 4, .ejer = 2}, {{.akti = akti, .anfo = anfo}});   // another installation's
    AddEvent({.kol = 5, .status = 0}, {{.akti = akti, .anfo = anfo}});  // a free slot

    EgneBegivenhederBrug();
    ASSERT_NE(gEgneBegAnfo, nullptr);
    ASSERT_GT(gEgneBegAnfoAntal, anfo);
    EXPECT_EQ(gEgneBegAnfo[anfo], 2);
    EXPECT_EQ(gEgneBegAnfo[arkiv], 0);
    EXPECT_EQ(gEgneBegLoka[lokale], 1);

    // A second window; the first one closes: the counts stay. A rebuild counts again.
    EgneBegivenhederBrug();
    EgneBegivenhederSlip();
    ASSERT_NE(gEgneBegAnfo, nullptr);
    AddEvent({.kol = 6}, {{.akti = akti, .anfo = anfo}});
    EgneBegivenhederTael();
    EXPECT_EQ(gEgneBegAnfo[anfo], 3);
    EgneBegivenhederSlip();
    EXPECT_EQ(gEgneBegAnfo, nullptr);
    EXPECT_EQ(gEgneBegLoka, nullptr);
    EXPECT_EQ(gEgneBegAnfoAntal, 0u);
    EgneBegivenhederSlip();   // one release too many changes nothing
    EXPECT_EQ(gEgneBegAnfo, nullptr);
}

TEST_F(Gruppering, ClosingSavesOnlyAfterChanges)
{
    const uint32_t anfo = Employment("AB");
    SetField(T("anfo"), anfo, {"Gruppe", 0x80});
    const std::string ini = dir_.File("ini/grupper.ini"), bak = dir_.File("ini/grupper.bak");
    {
        UiRecorder ui;
        GruppeLuk(false, nullptr);
        EXPECT_EQ(FileSize(ini), -1);
        EXPECT_EQ(FileSize(bak), -1);
        EXPECT_TRUE(ui.MessagesOf(UM_DATA_REBUILD).empty());
        EXPECT_EQ(SettingInt("flag", "exportergrupper"), 0);
    }
    UiRecorder ui;
    GruppeLuk(true, nullptr);
    EXPECT_NE(LaesFileBytes(ini).find(",128,0"), std::string::npos);
    EXPECT_EQ(LaesFileBytes(bak), LaesFileBytes(ini));
    EXPECT_EQ(SettingInt("flag", "exportergrupper"), 1);
}

TEST_F(Gruppering, SavingMarksTheExportWhileTheWindowHoldsChanges)
{
    Employment("AB");
    ServiceScope<ObjectWindowServices> scope(InstallGroupServices);
    int aendret = 0;
    GruppeVindueRegistrer(&aendret);
    GemGrupper(false);
    EXPECT_EQ(SettingInt("flag", "exportergrupper"), 0);
    aendret = 1;
    GemGrupper(false);
    EXPECT_EQ(SettingInt("flag", "exportergrupper"), 1);
    GruppeVindueRegistrer(nullptr);
    EXPECT_FALSE(GruppeVindueAendret());
}

}  // namespace
