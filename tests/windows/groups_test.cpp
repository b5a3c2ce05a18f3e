// Groups: the names file, the membership and selection files, the automatic rules, which
// groups may be chosen, the membership tables and the names dialog's OK, on the small school
// of the rule fixture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "kit/wndlist.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/log.h"
#include "platform/statescope.h"
#include "store/rules_fixture.h"
#include "store/avs.h"
#include "windows/groups.h"

namespace {

// Fixture for the tests that need records and an ini folder. The helpers write masks and files
// straight to storage, so a test can start from a state that the group rules themselves would not
// produce.
class Groups : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        CreateFolder(dir_.File("ini"));
        // Both globals outlive a test. One test below runs through several regArt values, and
        // these would otherwise decide which groups the next test finds selectable.
        AktuelAVS.regArt = ' ';
        gGroupNamesChanged = false;
    }
    void TearDown() override
    {
        AktuelAVS.regArt = ' ';
        RulesTest::TearDown();
    }
    ReplaceFaultScope replaceFault_;
    std::string Ini(const char* navn) const { return dir_.File(std::string("ini/") + navn); }
    std::string Read(const char* navn) const { return LaesFileBytes(Ini(navn)); }
    void Write(const char* navn, const std::string& tekst) const { SkrivFileBytes(Ini(navn), tekst); }
    // Reads the record's stored 32-bit group field, where bit n means group n and bit 31 the
    // archive. Checks through it see what was really stored, not just what a function returned.
    static uint32_t Mask(const char* tabel, uint32_t r)
    {
        const Tabel t = T(tabel);
        return RdU32(GetRecGruppePtr(t.data, r, t.def));
    }
    static void SetMask(const char* tabel, uint32_t r, uint32_t m) { SetField(T(tabel), r, {"Gruppe", m}); }
    // The id is the first four bytes of a record. Lines in grupper.ini name objects by this id,
    // not by record number, so the tests need it to build their files.
    static uint32_t Id(const char* tabel, uint32_t r)
    {
        const Tabel t = T(tabel);
        return RdU32(GetRec(t.data, r, t.def));
    }
    uint32_t Room(const char* nr) { return Add("loka", {{"id", ++ids_}, {"Lokalenr", nr}}); }
    // Logs what fn writes to the program log.
    template <class Fn>
    std::string Logged(Fn fn)
    {
        const std::string log = dir_.File("karv.log");
        EXPECT_EQ(LogOpen(log), 0);
        fn();
        // The log is closed before it is read back, so the returned text covers everything fn
        // wrote.
        LogClose(0);
        return LaesFileBytes(log);
    }
};

// The two functions differ on group 0 and on empty masks. 0x207 holds groups 0, 1, 2 and 9:
// FirstGroupOfMask passes over group 0 and gives 1, GroupOfMask takes the lowest bit and gives 0.
// With no group bit set the first falls back to 0 and the second to 31. The full mask 0x7fffffff
// is special to the first, which gives 31.
TEST(GroupMasks, GroupNumbersOfMasks)
{
    const struct {
        uint32_t mask;
        int first, lowest;
    } cases[] = {
        {0x7fffffff, 31, 0}, {0, 0, 31}, {1, 0, 0}, {0x207, 1, 0}, {0x200, 9, 9}, {0x80000000, 0, 31}, {1u << 30, 30, 30},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FirstGroupOfMask(c.mask), c.first) << std::hex << c.mask;
        EXPECT_EQ(GroupOfMask(c.mask), c.lowest) << std::hex << c.mask;
    }
    // As a selection, 31 means all groups, so it gives bits 0 to 30 and leaves out bit 31, which
    // marks archived objects.
    EXPECT_EQ(GroupSelectionMask(31), 0x7fffffffu);
    EXPECT_EQ(GroupSelectionMask(9), 0x200u);
}

// The list normally opens at left + 1 and top + 18. At left 950 it would end at 951 + 120 = 1071,
// past 1000, so it moves to 1000 - 120 = 880. At top 700 it would end at 718 + 145 = 863, past
// 768, so it opens upward at 700 - 145 - 1 = 554.
TEST(GroupMasks, ListOpensInsideTheWorkArea)
{
    const struct {
        int left, top;
        GroupListRect want;
    } cases[] = {
        {100, 100, {101, 118, 120, 145}},   // below, one pixel in
        {950, 100, {880, 118, 120, 145}},   // ends at the right edge
        {-50, 100, {0, 118, 120, 145}},     // never left of the work area
        {100, 700, {101, 554, 120, 145}},   // upward near the bottom
    };
    for (const auto& c : cases) {
        const GroupListRect r = GroupListPlacement(c.left, c.top, 120, 0, 1000, 768);
        EXPECT_EQ(r.left, c.want.left) << c.left << "," << c.top;
        EXPECT_EQ(r.top, c.want.top) << c.left << "," << c.top;
        EXPECT_EQ(r.width, 120);
        EXPECT_EQ(r.height, 145);
    }
}

TEST_F(Groups, MissingNamesFileIsWrittenWithDefaults)
{
    LoadGroupNames();
    const std::string tekst = Read("group.ini");
    // One heading and 32 lines for each of the three kinds: 1 + 3 * 32 = 97. Activities are
    // written with the letter A although the code asks for them as K, and group 31 has the letter
    // A in place of its number.
    EXPECT_EQ(std::count(tekst.begin(), tekst.end(), '\n'), 97);
    EXPECT_EQ(tekst.find("[Group Names]\nA,0, 0 : Ikke i gruppe\nA,1, 1 : Alle hold\n"), 0u);
    EXPECT_NE(tekst.find("A,5, 5 : Øvrige aktiviteter\n"), std::string::npos);
    EXPECT_NE(tekst.find("A,6, 6 : Ikke navngivet\nA,7, 7 : Ikke navngivet\n"), std::string::npos);
    EXPECT_NE(tekst.find("A,A,Alle Aktiviteter\nM,0, 0 : Ikke i gruppe\n"), std::string::npos);
    EXPECT_NE(tekst.find("L,30, 30 : Ikke navngivet\nL,A,Alle Lokaler\n"), std::string::npos);
    EXPECT_STREQ(GroupName('M', 31), "Alle Medarbejdere");
    EXPECT_STREQ(GroupNameText('K', 7), "Ikke navngivet");
    EXPECT_STREQ(GroupNameText('K', 31), nullptr);   // no colon
    // An unknown kind or a group above 31 gives null, unlike a known group without a name, which
    // gives an empty string.
    EXPECT_EQ(GroupName('X', 1), nullptr);
    EXPECT_EQ(GroupName('K', 32), nullptr);
}

TEST_F(Groups, NamesFileRoundTripsAndOddLinesAreReadAsTheyStand)
{
    LoadGroupNames();
    const std::string standard = Read("group.ini");
    // The first load wrote the defaults; this one parses them, so the save must reproduce the same
    // bytes from what was read.
    LoadGroupNames();
    ASSERT_TRUE(SaveGroupNames());
    EXPECT_EQ(Read("group.ini"), standard);

    // A comma ends the text; CR LF and a last line without an end lose nothing of the text;
    // an old default of group 3 is repaired and the file written again; bad lines are logged.
    Write("group.ini",
          "[Group Names]\r\nA,3, 3 : AMU-hold\r\nA,6, 6 : Fysik,kemi\r\nM,40, 40 : x\nX,1,y\nL,2\nL,7, 7 : Sal");
    const std::string log = Logged([] { LoadGroupNames(); });
    EXPECT_STREQ(GroupName('K', 3), " 3 : UVFO-hold");
    EXPECT_STREQ(GroupName('K', 6), " 6 : Fysik");
    EXPECT_STREQ(GroupName('L', 7), " 7 : Sal");
    // A group the file does not mention becomes empty and does not get its default back, while the
    // name for all activities is there without a line of its own.
    EXPECT_STREQ(GroupName('M', 1), "");
    EXPECT_STREQ(GroupName('K', 31), "Alle Aktiviteter");
    EXPECT_NE(Read("group.ini").find("A,3, 3 : UVFO-hold\n"), std::string::npos);
    for (const char* l : {"group.ini linje 4", "group.ini linje 5", "group.ini linje 6"})
        EXPECT_NE(log.find(l), std::string::npos) << l << "\n" << log;
}

TEST_F(Groups, AutomaticRules)
{
    const uint32_t hold = Activity("1a", "HOLD");
    SetMask("akti", hold, 1u << 9);
    // A team gets groups 0, 1 and 2 beside the group chosen by hand: 0x200 | 0x7 = 0x207. A
    // uvfo_id then adds group 3, giving 0x20f, and a repeated call must change nothing.
    EXPECT_EQ(AutoGruppe('K', hold, false, true), 0x207u);
    SetField(T("akti"), hold, {"uvfo_id", 77});
    EXPECT_EQ(AutoGruppe('K', hold, false, true), 0x20fu);
    EXPECT_EQ(AutoGruppe('K', hold, false, true), 0x20fu);
    EXPECT_EQ(Mask("akti", hold), 0x20fu);

    const struct {
        const char* navn;
        const char* type;
        uint32_t foer;
        bool force, star;
        uint32_t efter;
    } akti[] = {
        {"iv", "IVAK", 0x3f, false, true, 0x13},
        {"ov", "OVAK", 0x100, false, true, 0x121},
        {"an", "ANDET", 0x105, false, true, 0x105},         // other types keep the low bits
        {"*st", "HOLD", 0x100, false, true, 0x80000000},    // a star object is archived
        {"*st", "HOLD", 0x100, false, false, 0x107},
        {"ar", "HOLD", 0x80000000, false, true, 0x80000000},
        {"ar", "HOLD", 0x80000000, true, true, 0x80000007},
    };
    // For the known types the automatic bits are worked out anew, not just added: IVAK turns 0x3f
    // into 0x13, so groups 2, 3 and 5 go. An archived activity is left alone unless forced, and
    // then it gets its automatic groups while the archive bit stays.
    for (const auto& c : akti) {
        const uint32_t r = Activity(c.navn, c.type);
        SetMask("akti", r, c.foer);
        EXPECT_EQ(AutoGruppe('K', r, c.force, c.star), c.efter) << c.navn << " " << c.type;
    }
    const uint32_t slettet = Add("akti", {{"id", ++ids_}, {"Type", "HOLD"}}, 110);
    EXPECT_EQ(AutoGruppe('K', slettet, true, true), 0u);
    EXPECT_EQ(Mask("akti", slettet), 0u);

    const uint32_t sal = Room("*Sal"), lok = Room("12"), gruppe = Room("13");
    // Rooms have group 0 only as a fallback. One that is already in group 4 keeps 0x10 and does
    // not get bit 0 as well.
    SetMask("loka", gruppe, 0x10);
    EXPECT_EQ(AutoGruppe('L', sal, false, false), 1u);
    EXPECT_EQ(AutoGruppe('L', sal, false, true), 0x80000000u);
    EXPECT_EQ(AutoGruppe('L', sal, true, true), 1u);   // forced: group 0 after all
    EXPECT_EQ(AutoGruppe('L', lok, false, true), 1u);
    EXPECT_EQ(AutoGruppe('L', gruppe, false, true), 0x10u);
    const uint32_t ans = Employment("*XY");
    EXPECT_EQ(AutoGruppe('M', ans, false, true), 0x80000000u);
    EXPECT_EQ(AutoGruppe('M', 999, false, true), 0u);

    // The central edition archives what ended before the planning period.
    gSuperKarv = 1;
    const uint32_t gammel = Activity("g", "HOLD");
    // The star argument is false in the calls that follow, so the archive bit can come only from
    // the end date.
    SetField(T("akti"), gammel, {"Tildato", 20240101});
    EXPECT_EQ(AutoGruppe('K', gammel, false, false), 0x80000000u);
    const uint32_t gammelAnfo = Employment("GA");
    SetField(T("anfo"), gammelAnfo, {"Tildato", 20240101});
    EXPECT_EQ(AutoGruppe('M', gammelAnfo, false, false), 0x80000000u);
    EXPECT_EQ(AutoGruppe('M', ans, true, false), 0x80000000u);   // kept as it was
}

TEST_F(Groups, MembershipsAreReadRepairedAndSelectionsRemembered)
{
    const uint32_t a = Activity("1a", "HOLD"), b = Activity("2b", "HOLD");
    const uint32_t sal = Room("Sal"), ans = Employment("AB");
    const uint32_t slettet = Add("akti", {{"id", ++ids_}, {"Type", "HOLD"}}, 30);
    // Each line holds kind and id, mask, and age. A is read like K. The mask 2147483647 is the
    // selection for all groups and no valid membership, so it is logged and the object gets just
    // its automatic groups. The mask x cannot be read and is logged by line number.
    Write("grupper.ini", "A" + std::to_string(Id("akti", a)) + ",64,0\n" +              //
                             "K" + std::to_string(Id("akti", b)) + ",2147483647,0\n" +   //
                             "L" + std::to_string(Id("loka", sal)) + ",2147483647,0\n" + //
                             "M" + std::to_string(Id("anfo", ans)) + ",x,0\n" +          //
                             "K" + std::to_string(Id("akti", slettet)) + ",512,2\n");
    Write("huskgrp.ini", "K512\nM2147483647\nQ1\nL2\n");
    const std::string log = Logged([] { HentGrupper(); });
    EXPECT_EQ(Mask("akti", a), 0x47u);   // group 6 and the automatic groups of a team
    EXPECT_EQ(Mask("akti", b), 0x07u);
    EXPECT_EQ(Mask("loka", sal), 1u);
    EXPECT_EQ(Mask("anfo", ans), 1u);
    EXPECT_EQ(Mask("akti", slettet), 0u);   // not live: unchanged
    EXPECT_EQ(T("akti").data->GruppeValg, 512u);
    EXPECT_EQ(T("anfo").data->GruppeValg, 0x7fffffffu);
    EXPECT_EQ(T("loka").data->GruppeValg, 2u);
    EXPECT_NE(log.find("HentGruppeValg: Obj= K, RecNo= " + std::to_string(b) + ", Gruppeværdi=2147483647"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("HentGruppeValg: Obj= L, RecNo= " + std::to_string(sal)), std::string::npos);
    EXPECT_NE(log.find("grupper.ini linje 4"), std::string::npos) << log;
    EXPECT_NE(log.find("huskgrp.ini linje 3"), std::string::npos) << log;

    // Without the selection file every kind shows all groups.
    RemoveFile(Ini("huskgrp.ini"));
    HentGruppeValg();
    EXPECT_EQ(T("akti").data->GruppeValg, 0x7fffffffu);
}

TEST_F(Groups, StarSettingsFollowTheFlagRule)
{
    const uint32_t sal = Room("*Sal");
    const struct {
        const char* value;
        uint32_t mask;
    } cases[] = {{"ja", 0x80000000}, {"Ja", 0x80000000}, {"nej", 1}};
    for (const auto& c : cases) {
        // Cleared for each value, so that an archive bit from the round before cannot decide the
        // result. With no membership file written here, the mask comes from the automatic rule
        // alone.
        SetMask("loka", sal, 0);
        ASSERT_TRUE(SkrivSettingText("global", "autostjerneloka", c.value));
        HentGrupper();
        EXPECT_EQ(Mask("loka", sal), c.mask) << c.value;
    }
}

TEST_F(Groups, SavingAgesMissingObjectsAndAppendsNewOnes)
{
    const uint32_t a = Activity("1a", "HOLD"), sal = Room("Sal"), ans = Employment("AB");
    SetMask("akti", a, 0x47);
    SetMask("loka", sal, 1);
    SetMask("anfo", ans, 0x80);
    Add("akti", {{"id", 900}, {"Type", "HOLD"}}, 110);   // deleted: never appended
    T("akti").data->GruppeValg = 64;
    T("anfo").data->GruppeValg = 0x7fffffff;
    T("loka").data->GruppeValg = 1;
    // These lines match no live object. K555 and the deleted 900 age by one per save, and A900 is
    // written back as K900. The line "x" is dropped at the first save, while "K?,3,1" is kept
    // untouched.
    Write("grupper.ini", "K555,8,0\nx\nK?,3,1\nA900,5,0\n");
    const std::string ida = std::to_string(Id("akti", a));
    const std::string nye = "M" + std::to_string(Id("anfo", ans)) + ",128,0\nK" + ida + ",71,0\nL" +
                            std::to_string(Id("loka", sal)) + ",1,0\n";
    // Ages 1 to 6 are still written; the seventh save, below, removes both aged lines. The masks
    // appear in decimal: 0x47 is 71 and 0x80 is 128.
    for (int gang = 1; gang <= 6; ++gang) {
        ASSERT_TRUE(GemGrupper(false));
        const std::string alder = std::to_string(gang);
        EXPECT_EQ(Read("grupper.ini"), "K555,8," + alder + "\nK?,3,1\nK900,5," + alder + "\n" + nye) << gang;
        EXPECT_EQ(SettingInt("flag", "exportergrupper"), 0);
    }
    UiRecorder ui;
    // The argument true brings up the wait text and sets the export flag, which the six saves with
    // false left at 0.
    ASSERT_TRUE(GemGrupper(true));
    EXPECT_EQ(ui.WaitTexts(), std::vector<std::string>{"GEMMER GRUPPER - ET ØJEBLIK"});
    EXPECT_EQ(Read("grupper.ini"), "K?,3,1\n" + nye);
    EXPECT_EQ(SettingInt("flag", "exportergrupper"), 1);
    EXPECT_EQ(Read("huskgrp.ini"), "K64\nM2147483647\nL1\n");

    // Nothing changed: the files come back byte for byte.
    const std::string medlem = Read("grupper.ini"), valg = Read("huskgrp.ini");
    HentGrupper();
    ASSERT_TRUE(GemGrupper(false));
    EXPECT_EQ(Read("grupper.ini"), medlem);
    EXPECT_EQ(Read("huskgrp.ini"), valg);
}

TEST_F(Groups, FailedOrReadOnlySavesLeaveTheFiles)
{
    const uint32_t a = Activity("1a", "HOLD");
    SetMask("akti", a, 0x47);
    Write("grupper.ini", "K555,8,0\n");
    Write("huskgrp.ini", "K1\nM1\nL1\n");
    // Makes the replacing of a file fail, so the test can see that the old contents survive and
    // that a failed first save leaves no group.ini.
    gReplaceFaultHook = [](const std::string&) { return false; };
    const std::string log = Logged([] { EXPECT_FALSE(GemGrupper(false)); });
    EXPECT_EQ(Read("grupper.ini"), "K555,8,0\n");
    EXPECT_EQ(Read("huskgrp.ini"), "K1\nM1\nL1\n");
    EXPECT_NE(log.find("** Fejl: grupper.ini"), std::string::npos) << log;
    EXPECT_FALSE(SaveGroupNames());
    EXPECT_FALSE(FileExists(Ini("group.ini")));
    // Removed before the second half, so that the refusals there come from the locked schedule and
    // not from the hook.
    gReplaceFaultHook = nullptr;

    gSkemaLaast = 1;
    EXPECT_FALSE(GemGrupper(false));
    LoadGroupNames();   // defaults, but nothing written
    EXPECT_FALSE(FileExists(Ini("group.ini")));
    EXPECT_EQ(Read("grupper.ini"), "K555,8,0\n");
    EXPECT_STREQ(GroupName('K', 2), " 2 : Hold (ex. AMU/IV)");
}

TEST_F(Groups, WhichGroupsMayBeChosen)
{
    const uint32_t a = Activity("1a", "HOLD"), sal = Room("Sal");
    SetMask("akti", a, 0x207);
    SetMask("loka", sal, 0x10);
    // Group 12 has only this deleted member, so it must count as empty in the table below.
    Add("akti", {{"id", ++ids_}, {"Type", "HOLD"}, {"Gruppe", 1u << 12}}, 110);   // deleted member
    const struct {
        char kind;
        int group;
        char regArt;
        bool ok;
    } cases[] = {
        {'K', 9, ' ', true},  {'K', 8, ' ', false}, {'K', 12, ' ', false}, {'K', 31, ' ', true},
        {'K', 31, 'F', false}, {'K', 9, 'P', false}, {'L', 4, 'F', true},  {'L', 0, ' ', false},
        {'M', 31, ' ', true}, {'X', 31, ' ', false}, {'K', 32, ' ', false},
    };
    // regArt can close groups that have members: K9 is open with a blank but refused with P, and
    // the choice of all activities is refused with F. Room group 4 stays open with F.
    for (const auto& c : cases) {
        AktuelAVS.regArt = c.regArt;
        EXPECT_EQ(GroupHasMembers(c.kind, c.group), c.ok) << c.kind << c.group << c.regArt;
    }
}

TEST_F(Groups, ObjectWindowsFollowTheSelectionOfTheirKind)
{
    UiRecorder ui;
    const UiWnd strip = reinterpret_cast<UiWnd>(0x77);
    const struct {
        char kind;
        int group;
        const char* tabel;
        uint32_t mask;
    } cases[] = {{'K', 9, "akti", 0x200}, {'M', 31, "anfo", 0x7fffffff}, {'L', 0, "loka", 1}};
    for (const auto& c : cases) {
        // Starts from a selection that none of the cases choose, so an unchanged value cannot
        // pass.
        T(c.tabel).data->GruppeValg = 0x4;
        OnObjectGroupSelect(c.kind, c.group, strip);
        EXPECT_EQ(T(c.tabel).data->GruppeValg, c.mask) << c.kind;
        EXPECT_EQ(GroupSelection(c.kind), c.mask);
        EXPECT_EQ(FirstGroupOfMask(GroupSelection(c.kind)), c.group);
    }
    OnObjectGroupNamesChanged(strip);
    const auto besked = ui.MessagesOf(UM_GROUP_NAMES_CHANGED);
    // One message for each of the three selections, with the group as wparam, and one from the
    // names change, with wparam 0.
    ASSERT_EQ(besked.size(), 4u);
    EXPECT_EQ(besked[0].wnd, strip);
    EXPECT_EQ(besked[0].wparam, 9u);
    EXPECT_EQ(besked[3].wparam, 0u);
    // An object is shown when its mask and the selection share a bit. The archive bit lies outside
    // 0x7fffffff, so archived objects drop out even when all groups are selected.
    EXPECT_TRUE(InGroupSelection(0x207, 0x200));
    EXPECT_FALSE(InGroupSelection(0x207, 0x100));
    EXPECT_FALSE(InGroupSelection(0x80000000, 0x7fffffff));   // archived: in no selection
    EXPECT_FALSE(InGroupSelection(0, 0x7fffffff));
}

TEST_F(Groups, MembershipTablesRefillAndStoreChangedMasks)
{
    const uint32_t a = Activity("1a", "HOLD"), b = Activity("2b", "HOLD");
    SetMask("akti", a, 0x80000001);
    SetMask("akti", b, 0x4);
    GruppeMedlemTab tab(size_t(b) + 1);
    tab[b][5] = 1;   // stale: a refill takes the records' masks
    MembershipFromMasks('K', tab);
    ASSERT_GE(tab.size(), size_t(b) + 1);
    EXPECT_EQ(tab[a][0], 1);
    EXPECT_EQ(tab[a][31], 1);
    EXPECT_EQ(tab[b][2], 1);
    EXPECT_EQ(tab[b][5], 0);

    const Tabel t = T("akti");
    // Clears the changed marks, one per block of records. SetMask above has already written to
    // these records, so without this the last check would prove nothing about MasksFromMembership.
    std::memset(t.data->pfSave, 0, size_t(t.data->AllocAntal / uint32_t(t.def->BlokRecs) + 1));
    tab[b][2] = 0;
    tab[b][7] = 1;
    // The row is emptied and given the same two groups again, so record a must come out with its
    // old mask.
    tab[a] = {};
    tab[a][0] = 1;
    tab[a][31] = 1;
    tab[a][5] = 0;
    MasksFromMembership('K', tab);
    // Only bit 7 is stored: the tables are written as they stand, without adding the automatic
    // groups of a team.
    EXPECT_EQ(Mask("akti", b), 0x80u);
    EXPECT_EQ(Mask("akti", a), 0x80000001u);
    EXPECT_TRUE(IsBlockDirty(t.data, t.def, b / uint32_t(t.def->BlokRecs)));
}

TEST_F(Groups, NamesDialogRefusesACommaAndStoresTheNames)
{
    LoadGroupNames();
    const std::string foer = Read("group.ini");
    GroupNamesDlgState s;
    GroupNamesDlgInit(&s);
    EXPECT_STREQ(s.Work[0][3], "UVFO-hold");
    // Field ids are the group number plus 9, so 14 is group 5 and 15 is group 6. Groups 1 to 5 are
    // locked for activities but open for staff.
    EXPECT_FALSE(GroupNamesFieldEnabled(&s, 14));
    EXPECT_TRUE(GroupNamesFieldEnabled(&s, 15));
    std::string felter[30];
    for (int g = 1; g <= 30; ++g) felter[g - 1] = s.Work[0][g];

    // A comma under staff, typed before the user went back to activities.
    s.Kind = 1;
    GroupNamesTakeField(&s, 16, "Lærere, ude");
    EXPECT_TRUE(GroupNamesFieldEnabled(&s, 14));
    s.Kind = 0;
    UiRecorder ui;
    // OK checks all kinds, not just the one on screen. It returns the id of the offending field,
    // 16 for group 7, and switches Kind to staff so that the field can be shown. Nothing is stored
    // for any kind.
    EXPECT_EQ(GroupNamesDlgOk(&s, felter), 16);
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].caption, "Gruppenavne");
    EXPECT_NE(ui.Boxes()[0].text.find("7:"), std::string::npos) << ui.Boxes()[0].text;
    EXPECT_EQ(s.Kind, 1);
    EXPECT_EQ(Read("group.ini"), foer);
    EXPECT_STREQ(GroupName('M', 7), " 7 : Ikke navngivet");

    for (int g = 1; g <= 30; ++g) felter[g - 1] = s.Work[1][g];
    // The fields are now those of staff, as Kind is 1, and index g - 1 holds group g. Leading
    // blanks are cut from group 7, and the emptied group 10 falls back to the standard name.
    felter[6] = "  Lærere";
    felter[9] = "";
    const UiWnd vindue = reinterpret_cast<UiWnd>(0x4321);
    // The window must be in the list while OK runs, as that is how the message about new names
    // reaches it. The handle is made up, so it is taken out again straight after.
    AddWndList(vindue);
    EXPECT_EQ(GroupNamesDlgOk(&s, felter), 0);
    RemoveWndList(vindue);
    const auto besked = ui.MessagesOf(UM_GROUP_NAMES_CHANGED);
    ASSERT_EQ(besked.size(), 1u);
    EXPECT_EQ(besked[0].wnd, vindue);
    EXPECT_EQ(besked[0].wparam, 0u);
    EXPECT_STREQ(GroupName('M', 7), " 7 : Lærere");
    EXPECT_STREQ(GroupName('M', 10), " 10 : Ikke navngivet");
    EXPECT_STREQ(GroupName('K', 3), " 3 : UVFO-hold");
    EXPECT_NE(Read("group.ini").find("M,7, 7 : Lærere\n"), std::string::npos);
    EXPECT_EQ(SettingInt("flag", "exportergrupper"), 1);
}

}  // namespace
