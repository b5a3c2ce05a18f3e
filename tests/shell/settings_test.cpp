/*
 * Tests the settings layer from the ini file up to the global switches. One group checks the
 * catalogue in gSettingKeys, where a key has a section, a form and a default. Another writes small
 * ini files, runs ReadSettings and compares the globals, including the keys that it moves, deletes
 * or limits. The last group checks which keys are protected and that secret values stay out of the
 * log. The globals keep their values between reads, so a test must set the ones that ReadSettings
 * takes as input before calling it.
 */
#include "shell/settings.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/profile.h"
#include "store/globals.h"
#include "store/services_exchange.h"
#include "support/temp_dir.h"

namespace {

// Gives each test its own ini file in a temporary folder. The switches are process-wide, so those
// that would affect a later test are put back by hand.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gIniFil = dir.File("ini/karv.ini");
        // The folder has to exist before a test can write the ini file into it.
        CreateFolder(dir.File("ini"));
        gKommandoLaast = 0;
        gNyhedsVisning = 1;
    }
    void TearDown() override
    {
        gKommandoLaast = 0;
        gSkemaLaast = 0;
        gSuperKarv = 0;
        // Secrets known to the log would otherwise still be masked in the output of later tests.
        LogClearSecrets();
    }
    // Replaces the whole file with the given bytes, so no key from an earlier case is left behind.
    void SkrivIniTekst(const std::string& text) { SkrivFileBytes(gIniFil, text); }
    std::string Get(const char* section, const char* key) { return IniGetString(section, key, "<none>", gIniFil); }
    TempDir dir;
};

// ---- The key catalogue ---------------------------------------------------------------------

TEST_F(SettingsTest, EveryCatalogueKeyGivesItsDefaultAndReadsBackWhatIsWritten)
{
    // Runs over the catalogue itself, so a newly added key is tested without any change here.
    for (size_t i = 0; i < gSettingKeyCount; ++i) {
        const SettingKey& k = gSettingKeys[i];
        SCOPED_TRACE(std::string(k.Sektion) + "/" + k.Noegle);
        // A key may have no default at all. The null pointer must not reach std::string, and such
        // a key is expected to read as empty text.
        const std::string def = k.Standard ? k.Standard : "";
        // The default must come back in two situations: when there is no file, and when the file
        // has other keys but not this one.
        for (const char* other : {"", "[global]\r\nandet=1\r\n[flag]\r\nandet=2\r\n"}) {
            if (*other)
                SkrivIniTekst(other);
            else
                RemoveFile(gIniFil);
            EXPECT_EQ(SettingText(k.Sektion, k.Noegle), def);
            if (k.Form == SettingForm::Int || k.Form == SettingForm::Date) {
                // atoi gives 0 for an empty default, so a number key without a default is expected
                // to read as 0.
                EXPECT_EQ(SettingInt(k.Sektion, k.Noegle), std::atoi(def.c_str()));
            }
            if (k.Form == SettingForm::Flag) {
                EXPECT_EQ(SettingFlag(k.Sektion, k.Noegle), IniFlagIsOn(def));
            }
        }
        switch (k.Form) {
        case SettingForm::Flag:
            for (bool on : {true, false}) {
                ASSERT_TRUE(SkrivSettingFlag(k.Sektion, k.Noegle, on));
                EXPECT_EQ(SettingFlag(k.Sektion, k.Noegle), on);
                // Flags are stored as words, whatever spelling the file had before.
                EXPECT_EQ(SettingText(k.Sektion, k.Noegle), on ? "ja" : "nej");
            }
            break;
        case SettingForm::Int:
        case SettingForm::Date:
            // 20240229 serves both forms: it is a large integer and also a real leap day written
            // as yyyymmdd.
            ASSERT_TRUE(SkrivSettingInt(k.Sektion, k.Noegle, 20240229));
            EXPECT_EQ(SettingInt(k.Sektion, k.Noegle), 20240229);
            // The sign must survive being written as text and read back.
            ASSERT_TRUE(SkrivSettingInt(k.Sektion, k.Noegle, -3));
            EXPECT_EQ(SettingInt(k.Sektion, k.Noegle), -3);
            break;
        case SettingForm::Text:
        case SettingForm::Any:
            // The text has a letter outside ASCII, a comma and spaces, which must all come back
            // unchanged.
            ASSERT_TRUE(SkrivSettingText(k.Sektion, k.Noegle, "Åbent hus, kl. 8"));
            EXPECT_EQ(SettingText(k.Sektion, k.Noegle), "Åbent hus, kl. 8");
            break;
        }
        // After the delete the default must show again, which proves that the key is gone and not
        // just emptied.
        ASSERT_TRUE(DeleteSetting(k.Sektion, k.Noegle));
        EXPECT_EQ(SettingText(k.Sektion, k.Noegle), def);
    }
}

// Only the first letter counts, in either case, so "jep" is on while "yes" and "1" are off. An
// empty value is off even for a flag whose default is on, because the default is for missing keys
// only.
TEST_F(SettingsTest, FlagsCompareTheirFirstLetterWithJa)
{
    struct Case {
        const char* value;
        bool on;
    } cases[] = {{"ja", true}, {"Ja", true}, {"JA", true}, {"j", true}, {"jep", true},
                 {"nej", false}, {"", false}, {"yes", false}, {" ", false}, {"1", false}};
    for (size_t i = 0; i < gSettingKeyCount; ++i) {
        const SettingKey& k = gSettingKeys[i];
        if (k.Form != SettingForm::Flag) continue;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(k.Noegle) + "=" + c.value);
            SkrivIniTekst(std::string("[") + k.Sektion + "]\r\n" + k.Noegle + "=" + c.value + "\r\n");
            EXPECT_EQ(SettingFlag(k.Sektion, k.Noegle), c.on);
        }
    }
}

TEST_F(SettingsTest, KeysAndSectionsCompareWithoutRegardToCase)
{
    // Both flags are on by default. If the differing case stopped a match, they would read as on
    // and the two checks below would fail.
    SkrivIniTekst("[GLOBAL]\r\nSTARTlås=nej\r\nSpringgant=nej\r\n");
    EXPECT_FALSE(SettingFlag("global", "startlås"));
    EXPECT_FALSE(SettingFlag("global", "SpringGant"));
    ASSERT_NE(FindSettingKey("Global", "INSNR"), nullptr);
    EXPECT_EQ(FindSettingKey("global", "ingen"), nullptr);
    EXPECT_FALSE(SettingFlag("global", "ingen"));   // unknown keys read as off / 0 / ""
    EXPECT_EQ(SettingInt("global", "ingen"), 0);
}

// Without the key the lock is on, but a key with nothing after the equals sign turns it off.
TEST_F(SettingsTest, StartLockIsAFlagLikeEveryOther)
{
    struct Case {
        const char* file;
        bool on;
    } cases[] = {{"", true}, {"[global]\r\nstartlås=ja\r\n", true}, {"[global]\r\nstartlås=Ja\r\n", true},
                 {"[global]\r\nstartlås=nej\r\n", false}, {"[global]\r\nstartlås=\r\n", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        SkrivIniTekst(c.file);
        EXPECT_EQ(StartLaasIsOn(), c.on);
    }
}

// ---- ReadSettings --------------------------------------------------------------------------

struct Binding {
    const char* section;
    const char* key;
    std::function<double()> get;
    // The value expected when the key is missing from the file.
    double def;
    // Must lead to something other than the default, or the test could not tell whether the key
    // was read.
    const char* value;
    double expected;
};

// A new switch belongs in this list, since both its default and its independence from the other
// switches are tested from here.
std::vector<Binding> Bindings()
{
    // Some rows convert the text: "650" is in hundredths and gives 6.5 lessons, "halvår" gives 0,
    // and checkminutnorm is kept as the character j or n, compared here by its character code.
    return {
        {"global", "insnr", [] { return gInsNr; }, 0, "7", 7},
        {"global", "version", [] { return gVersion; }, 99999, "10305", 10305},
        {"global", "nyversion", [] { return gNyVersion; }, 0, "10400", 10400},
        {"global", "trace", [] { return gTrace; }, 0, "Ja", 1},
        {"global", "SpringGant", [] { return gSpringGant; }, 1, "nej", 0},
        {"global", "aktisumperaar", [] { return gAktiSumPerAar; }, 0, "ja", 1},
        {"global", "anfosumperaar", [] { return gAnfoSumPerAar; }, 0, "j", 1},
        {"global", "tælaktibooking", [] { return gTaelAktiBooking; }, 1, "nej", 0},
        {"global", "tælmedabooking", [] { return gTaelMedaBooking; }, 1, "nej", 0},
        {"global", "tælstjerneakti", [] { return gTaelStjerneAkti; }, 1, "nej", 0},
        {"global", "tælstjernemeda", [] { return gTaelStjerneMeda; }, 1, "NEJ", 0},
        {"global", "skphakkord", [] { return gSkphAkkord; }, 1, "nej", 0},
        {"global", "skemalåst", [] { return gSkemaLaast; }, 0, "ja", 1},
        {"global", "niveaufag", [] { return gNiveauFag; }, 0, "3", 3},
        {"global", "kalender", [] { return gKalender; }, 0, "ja", 1},
        {"global", "logok", [] { return gLogOk; }, 1, "nej", 0},
        {"global", "checkelevsammenfald", [] { return gCheckElevSammenfald; }, 1, "nej", 0},
        {"global", "sammenfaldsinterval", [] { return gSammenfaldsInterval; }, 0, "15", 15},
        {"global", "checkminutnorm", [] { return gCheckMinutNorm; }, 'j', "Nej", 'n'},
        {"global", "autogem", [] { return gAutoGem; }, 1, "nej", 0},
        {"kontakt", "autoimport", [] { return gAutoImport; }, 1, "nej", 0},
        {"farver", "fremmedarkivfarve", [] { return gFremmedArkivFarve; }, 1, "nej", 0},
        {"farver", "markerhellig", [] { return gMarkerHellig; }, 1, "nej", 0},
        {"flag", "morvikaprio", [] { return gMorvikaPrio; }, 2, "5", 5},
        {"flag", "planminutnorm", [] { return gPlanMinutnorm; }, 1, "0", 0},
        {"flag", "normsystem", [] { return gNormsystem; }, 0, "1", 1},
        {"flag", "visbytflyt", [] { return gVisBytFlyt; }, 1, "0", 0},
        {"flag", "tastlog", [] { return gTastLog; }, 0, "1", 1},
        {"flag", "checkkarvnews", [] { return gNyhedsVisning; }, 1, "nej", 0},
        {"tider", "starttid", [] { return gStartTid; }, 800, "745", 745},
        {"tider", "sluttid", [] { return gSlutTid; }, 1600, "1530", 1530},
        {"tider", "lektionerprdag", [] { return gLektionerPrDag; }, 7.4, "650", 6.5},
        {"tider", "standardlektion", [] { return gStandardLektion; }, 0, "ja", 1},
        {"tider", "standardlektionslengde", [] { return gStandardLektionsLaengde; }, 0, "45", 45},
        {"tider", "opgPeriodeStartMåned", [] { return gOpgPeriodeStartMaaned; }, 1, "8", 8},
        {"tider", "opgPeriodeLængde", [] { return gOpgPeriodeHelaar; }, 1, "halvår", 0},
        {"tider", "opgPeriodeNorm", [] { return gOpgPeriodeNorm; }, 1924, "1680", 1680},
        {"vinduer", "medopg", [] { return gVinduerMedOpg; }, 1, "nej", 0},
        {"vinduer", "post", [] { return gVinduerPost; }, 1, "nej", 0},
        {"morvika", "mv_filnummer", [] { return gMvFileNr; }, 1, "7", 7},
        {"morvika", "mv_maxnummer", [] { return gMvMaxNummer; }, 20, "30", 30},
    };
}

// A float holding 7.4 differs from the double 7.4 by about 0.0000001. The tolerance absorbs that
// and still separates whole numbers and hundredths.
bool Near(double a, double b) { return std::fabs(a - b) < 1e-5; }

TEST_F(SettingsTest, ReadSettingsFillsEverySwitchFromItsOwnKey)
{
    const std::vector<Binding> all = Bindings();
    // No file: every default.
    RemoveFile(gIniFil);
    // Without a file nothing can override the defaults, so this is the base state for the
    // comparisons that follow.
    ReadSettings();
    for (const Binding& b : all) EXPECT_TRUE(Near(b.get(), b.def)) << b.key << " = " << b.get();

    // Each key alone: its switch takes the value and no other switch moves (the star
    // bookings follow their booking flag when they are missing themselves).
    for (const Binding& b : all) {
        SCOPED_TRACE(std::string(b.section) + "/" + b.key + "=" + b.value);
        // A row that sets checkkarvnews to nej leaves this switch at 0, so it is put back before
        // each read.
        gNyhedsVisning = 1;
        SkrivIniTekst(std::string("[") + b.section + "]\r\n" + b.key + "=" + b.value + "\r\n");
        // The other globals still hold values from the previous row. ReadSettings must therefore
        // write the default for a missing key and not just skip it.
        ReadSettings();
        EXPECT_TRUE(Near(b.get(), b.expected)) << "got " << b.get();
        for (const Binding& o : all) {
            if (&o == &b) continue;
            // Copied to std::string because == on two char pointers would compare addresses, not
            // text.
            std::string k = b.key, ok = o.key;
            // The dependence goes one way: tælaktibooking=nej also turns tælstjerneakti off, but a
            // star key alone leaves its booking flag at the default.
            if ((k == "tælaktibooking" && ok == "tælstjerneakti") || (k == "tælmedabooking" && ok == "tælstjernemeda"))
                EXPECT_TRUE(Near(o.get(), b.expected)) << ok << " follows " << k;
            else
                EXPECT_TRUE(Near(o.get(), o.def)) << ok << " moved to " << o.get();
        }
    }
}

TEST_F(SettingsTest, TraceIsOnForJaAndJOnly)
{
    struct Case {
        const char* value;
        bool on;
    } cases[] = {{"Ja", true}, {"j", true}, {"ja", true}, {"", false}, {"yes", false}, {"nej", false}};
    for (const Case& c : cases) {
        SkrivIniTekst(std::string("[global]\r\ntrace=") + c.value + "\r\n");
        ReadSettings();
        EXPECT_EQ(gTrace != 0, c.on) << c.value;
    }
}

// Only "halvår" exactly makes the account period half a year; any other value is a full year.
TEST_F(SettingsTest, AccountPeriodLengthIsHalfAYearOnlyForTheExactWord)
{
    // Case matters here, unlike for the flags, so "Halvår" with a capital counts as a full year.
    struct Case {
        const char* value;
        uint8_t helaar;
    } cases[] = {{"halvår", 0}, {"Halvår", 1}, {"HALVÅR", 1}, {"helår", 1}, {"6", 1}};
    for (const Case& c : cases) {
        SkrivIniTekst(std::string("[tider]\r\nopgPeriodeLængde=") + c.value + "\r\n");
        ReadSettings();
        EXPECT_EQ(gOpgPeriodeHelaar, c.helaar) << c.value;
    }
}

// The file holds hundredths of a lesson, and both limits are allowed: 100 gives 1.0 and 2400 gives
// 24.0. 99 would be 0.99 and 2500 would be 25, so both fall back to 7.4.
TEST_F(SettingsTest, LessonsPerDayOutsideOneToTwentyFourBecomeSevenPointFour)
{
    struct Case {
        const char* value;
        float lessons;
    } cases[] = {{"0", 7.4f}, {"2500", 7.4f}, {"99", 7.4f}, {"100", 1.0f}, {"2400", 24.0f}, {"-300", 7.4f}};
    for (const Case& c : cases) {
        SkrivIniTekst(std::string("[tider]\r\nlektionerprdag=") + c.value + "\r\n");
        ReadSettings();
        EXPECT_FLOAT_EQ(gLektionerPrDag, c.lessons) << c.value;
    }
}

// 20070924 is both the default and the lowest date. A missing key, an empty value and the earlier
// 20061231 all end there, while a later date is kept as it stands.
TEST_F(SettingsTest, NewsDateBelowTheFirstNewsIsRaised)
{
    struct Case {
        const char* file;
        const char* dato;
    } cases[] = {{"", "20070924"},
                 {"[tider]\r\nnyheder=\r\n", "20070924"},
                 {"[tider]\r\nnyheder=20061231\r\n", "20070924"},
                 {"[tider]\r\nnyheder=20240105\r\n", "20240105"}};
    for (const Case& c : cases) {
        SkrivIniTekst(c.file);
        ReadSettings();
        EXPECT_EQ(gNyhedsDato, c.dato) << c.file;
    }
}

TEST_F(SettingsTest, UnseenNewsNeedTheNewsSwitchAndANewerWebDate)
{
    // Static, so that the lambda below can write to it without a capture.
    static std::string asked;
    {
        // The fake check is installed only for this inner block. The last part of the test needs
        // it gone again.
        ServiceScope<ExchangeServices> nyheder([](ExchangeServices& s) {
            s.NewsIsNewer = [](const char* dato) {
                asked = dato;
                // Dates written as yyyymmdd sort as text in calendar order, so 20240105 counts as
                // older than the faked web date 20240301.
                return std::string(dato) < "20240301";
            };
        });
        SkrivIniTekst("[tider]\r\nnyheder=20240105\r\n");
        ReadSettings();
        EXPECT_EQ(asked, "20240105");
        EXPECT_EQ(gNyheder, 1);

        // The same old date as before, so only the switch can be what keeps the news away.
        SkrivIniTekst("[tider]\r\nnyheder=20240105\r\n[flag]\r\ncheckkarvnews=nej\r\n");
        gNyhedsVisning = 1;
        ReadSettings();
        EXPECT_EQ(gNyhedsVisning, 0);
        EXPECT_EQ(gNyheder, 0);
    }

    // No news check installed: no news.
    gNyhedsVisning = 1;
    SkrivIniTekst("");
    ReadSettings();
    EXPECT_EQ(gNyheder, 0);
}

// The old key wins over a new one already in the file: tælbooking=nej replaces tælaktibooking=ja.
// The old names are then removed, so the move cannot repeat at the next start and undo a later
// choice.
TEST_F(SettingsTest, OldBookingKeysMoveToTheirNewNames)
{
    SkrivIniTekst("[global]\r\ntælbooking=nej\r\ntælstjerne=ja\r\ntælaktibooking=ja\r\n");
    ReadSettings();
    EXPECT_EQ(gTaelAktiBooking, 0);
    EXPECT_EQ(gTaelStjerneAkti, 1);
    EXPECT_EQ(Get("global", "tælaktibooking"), "nej");
    EXPECT_EQ(Get("global", "tælstjerneakti"), "ja");
    EXPECT_EQ(Get("global", "tælbooking"), "<none>");
    EXPECT_EQ(Get("global", "tælstjerne"), "<none>");

    // An empty old key is not moved (and stays).
    SkrivIniTekst("[global]\r\ntælbooking=\r\ntælaktibooking=nej\r\n");
    ReadSettings();
    // Had the empty value been moved, it would have overwritten the nej here.
    EXPECT_EQ(Get("global", "tælaktibooking"), "nej");
    EXPECT_EQ(Get("global", "tælbooking"), "");
}

TEST_F(SettingsTest, StartUpDeletesItsOneRunKeys)
{
    // Puts keys to be deleted beside keys to be kept in the same sections, so removing a whole
    // section would be noticed.
    SkrivIniTekst("[global]\r\nff_plan=1\r\ninsnr=3\r\n[kontakt]\r\nnewsurl=http://x\r\nserver=s\r\n"
             "[morvika]\r\nmv_filnummer=4\r\nmv_maxnummer=9\r\nandet=1\r\n");
    ReadSettings();
    EXPECT_EQ(Get("global", "ff_plan"), "<none>");
    EXPECT_EQ(Get("kontakt", "newsurl"), "<none>");
    EXPECT_EQ(Get("kontakt", "server"), "s");
    // Both numbers must be read before the section is trimmed, or the 9 from the file would be
    // lost.
    EXPECT_EQ(gMvFileNr, 4);
    EXPECT_EQ(gMvMaxNummer, 9);
    // The student-plan section keeps only its file number, also before the run ends.
    auto morvika = IniGetSection("morvika", gIniFil);
    ASSERT_EQ(morvika.size(), 1u);
    EXPECT_EQ(morvika[0].first, "mv_filnummer");
    EXPECT_EQ(morvika[0].second, "4");

    gMvFileNr = 5;
    // The file has no visbytflyt and its default is 1, so finding 0 afterwards proves that the
    // exit step wrote it.
    gVisBytFlyt = 0;
    WriteExitSettings();
    morvika = IniGetSection("morvika", gIniFil);
    ASSERT_EQ(morvika.size(), 1u);
    EXPECT_EQ(morvika[0].second, "5");
    EXPECT_EQ(Get("flag", "visbytflyt"), "0");
}

// A locked copy must not write the number it read at the start. It read 4, and writing that on
// exit would undo the 6 stored by the other copy in the meantime.
TEST_F(SettingsTest, AReadOnlyStartLeavesTheFileNumberToTheWritingCopy)
{
    SkrivIniTekst("[morvika]\r\nmv_filnummer=4\r\nmv_maxnummer=9\r\n");
    gKommandoLaast = 1;
    ReadSettings();
    EXPECT_EQ(gSkemaLaast, 1);
    // Meanwhile the writing copy moves the number on.
    IniWriteString("morvika", "mv_filnummer", "6", gIniFil);
    WriteExitSettings();
    EXPECT_EQ(Get("morvika", "mv_filnummer"), "6");
    // The locked start does not trim the section either, so mv_maxnummer is still in the file.
    EXPECT_EQ(Get("morvika", "mv_maxnummer"), "9");
}

// Either gKommandoLaast or skemalåst is enough to lock. superkarv=ja overrides both, so the result
// is unlocked, and it also turns gPlanModul off.
TEST_F(SettingsTest, ReadOnlyAndEditionSwitches)
{
    struct Case {
        uint8_t kommando;
        const char* file;
        int laast, super, plan;
    } cases[] = {
        {0, "", 0, 0, 1},
        {1, "", 1, 0, 1},
        {0, "[global]\r\nskemalåst=Ja\r\n", 1, 0, 1},
        {1, "[global]\r\nsuperkarv=ja\r\n", 0, 1, 0},
        {0, "[global]\r\nsuperkarv=ja\r\nskemalåst=ja\r\n", 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // An input to ReadSettings, so it has to be set before the call.
        gKommandoLaast = c.kommando;
        SkrivIniTekst(c.file);
        ReadSettings();
        EXPECT_EQ(gSkemaLaast, c.laast);
        EXPECT_EQ(gSuperKarv, c.super);
        EXPECT_EQ(gPlanModul, c.plan);
    }
}

// The numbers are compared in whole hundreds: 10305 and 10399 both give 103, so there is nothing
// newer, while 10400 gives 104. A missing offer, stored as 0, and an older one do not count.
TEST_F(SettingsTest, NewerVersionIgnoresTheLastTwoDigits)
{
    struct Case {
        const char* file;
        int nyere;
    } cases[] = {{"[global]\r\nversion=10305\r\nnyversion=10399\r\n", 0},
                 {"[global]\r\nversion=10305\r\nnyversion=10400\r\n", 1},
                 {"[global]\r\nversion=10305\r\nnyversion=0\r\n", 0},
                 {"[global]\r\nversion=10305\r\nnyversion=10200\r\n", 0}};
    for (const Case& c : cases) {
        SkrivIniTekst(c.file);
        ReadSettings();
        EXPECT_EQ(gNyVersionNyere, c.nyere) << c.file;
    }
}

// 100 is the first number above the range and 99 the last one inside it. A number outside is
// dropped to 0 and not cut to the nearest limit.
TEST_F(SettingsTest, AnInstallationNumberOutsideOneToNinetyNineReadsAsNone)
{
    for (const char* v : {"100", "-1", "256"}) {
        SkrivIniTekst(std::string("[global]\r\ninsnr=") + v + "\r\n");
        ReadSettings();
        EXPECT_EQ(gInsNr, 0) << v;
    }
    SkrivIniTekst("[global]\r\ninsnr=99\r\n");
    ReadSettings();
    EXPECT_EQ(gInsNr, 99);
}

// ---- Protected and secret keys ----------------------------------------------------------------

TEST(SettingKeyGuardTest, ProtectedKeysAreTheUsersOwn)
{
    // Section and key are judged together, without regard to case: insnr is protected in global
    // but not in flag, and server in kontakt but not in global. The check needs only the two
    // names, so these tests use no fixture and no file.
    struct Case {
        const char* section;
        const char* key;
        bool isProtected;
    } cases[] = {
        {"global", "insnr", true},      {"GLOBAL", "InsNr", true},       {"kontakt", "server", true},
        {"kontakt", "database", true},  {"kontakt", "supportserver", true}, {"global", "skolenr", true},
        {"flag", "koropd", true},       {"kontakt", "tornelplus", true}, {"kontakt", "newsdocurl", true},
        {"kontakt", "password", true},  {"global", "version", false},    {"global", "nyversion", false},
        {"kontakt", "bruger", false},   {"tider", "nyheder", false},     {"flag", "insnr", false},
        {"global", "server", false},    {"morvika", "mv_maxnummer", false},
        {"opdatering", "versionstjek", true}, {"Opdatering", "opdateringsmappe", true},
        {"kontakt", "webserver", true}, {"kontakt", "websted", true}, {"Kontakt", "HUB", true},
        {"kontakt", "hjaelpside", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsProtectedSettingKey(c.section, c.key), c.isProtected) << c.section << "/" << c.key;
}

// The name of the key decides, not its value. The mask has a fixed length, so a nine-letter value
// gives eight stars and its length does not show.
TEST(SettingKeyGuardTest, SecretKeysAreMaskedForTheLog)
{
    for (const char* k : {"password", "Password", "serverpassword", "kodeord", "adgangskode", "pwd", "vandrik"})
        EXPECT_EQ(SettingValueForLog("kontakt", k, "Hemmelig1"), "********") << k;
    // No key of the program's own is taken for a secret.
    for (size_t i = 0; i < gSettingKeyCount; ++i)
        EXPECT_FALSE(IsSecretSettingKey(gSettingKeys[i].Sektion, gSettingKeys[i].Noegle)) << gSettingKeys[i].Noegle;
    // Being protected and being secret are separate rules: server and database are protected, yet
    // their values may be logged.
    for (const char* k : {"bruger", "server", "database"}) {
        EXPECT_FALSE(IsSecretSettingKey("kontakt", k)) << k;
        EXPECT_EQ(SettingValueForLog("kontakt", k, "synlig"), "synlig");
    }
}

// Covers two ways a password could get into the log: printed as a setting under its key name, and
// put straight into a message with no key to judge by.
TEST_F(SettingsTest, APasswordInTheSettingsNeverReachesTheLog)
{
    const std::string secret = "S0mmer!2024";
    SkrivIniTekst("[kontakt]\r\nserver=skole.example\r\nbruger=anna\r\nPassword=" + secret +
             "\r\n[global]\r\ninsnr=7\r\ntrace=ja\r\n");
    std::string log = dir.File("karv.log");
    // Keeps the reserve log inside the temporary folder as well. The name is put back by hand
    // below, since TearDown does not do it.
    gLogReserveFil = dir.File("$$tornel$$.log");
    ASSERT_EQ(LogOpen(log), 0);
    ReadSettings();
    // Code that logs the settings or the logon data.
    for (const auto& kv : IniGetSection("kontakt", gIniFil))
        LogPrintf("** Info: %s=%s\n", kv.first.c_str(), SettingValueForLog("kontakt", kv.first.c_str(), kv.second).c_str());
    // Passes the raw password on purpose. The log has to recognise the value itself and replace it
    // inside the sentence.
    LogPrintf("** Fejl: logon som %s med %s afvist\n", "anna", secret.c_str());
    // Closed before the file is read, so that the text checked is the complete log.
    LogClose(0);
    gLogReserveFil = "$$tornel$$.log";

    std::string text = LaesFileBytes(log);
    // The failure message prints the log, which shows where the value slipped through.
    EXPECT_EQ(text.find(secret), std::string::npos) << text;
    // The key keeps the spelling it has in the file, and only the value is masked.
    EXPECT_NE(text.find("Password=********"), std::string::npos);
    EXPECT_NE(text.find("logon som anna med ******** afvist"), std::string::npos);
    EXPECT_NE(text.find("bruger=anna"), std::string::npos);
    // The file itself keeps its form.
    EXPECT_EQ(IniGetString("kontakt", "password", "", gIniFil), secret);
}

}  // namespace
