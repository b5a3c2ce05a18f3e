/*
 * Checks the validation of group and activity setup: each test feeds hand-built records or counts
 * to a check and compares the returned SetupFejl, whose message text, title and field id are
 * matched exactly. Two helpers build the mark arrays for weeks and lessons, and the lesson and
 * count tests run through tables of cases. A passing check is expected to give an empty text and
 * field 0.
 */
#include "students/tgsetup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Serves twice: its size sets how many days Lektioner lays out, and its names appear in the
// expected messages, so index 1 must stay Tirsdag.
const std::vector<std::string> kDage = {"Mandag", "Tirsdag", "Onsdag"};

// Builds one leading 0, then ude entries of -1, markeret entries of 1 and four trailing zeros.
// Uger(5) must be reported as 5 weeks, so the -1 entries may neither count nor subtract.
TgSetupRec Uger(int markeret, int ude = 2)
{
    TgSetupRec r;
    r.UgeMarks.assign(1, 0);
    for (int i = 0; i < ude; ++i) r.UgeMarks.push_back(-1);
    for (int i = 0; i < markeret; ++i) r.UgeMarks.push_back(1);
    for (int i = 0; i < 4; ++i) r.UgeMarks.push_back(0);
    return r;
}

// Lessons marked per day (from the first lesson).
TgSetupRec Lektioner(std::vector<int> perDag)
{
    TgSetupRec r;
    r.UgeMode = 0;
    r.LekMarks.assign(kDage.size() * kLekPerDag, 0);
    // Days lie one after another, kLekPerDag entries each: {2, 1, 0} sets indices 0, 1 and
    // kLekPerDag. perDag may not have more entries than kDage, nor a count above kLekPerDag, which
    // would spill into the next day.
    for (size_t d = 0; d < perDag.size(); ++d)
        for (int l = 0; l < perDag[d]; ++l) r.LekMarks[d * kLekPerDag + size_t(l)] = 1;
    return r;
}

TEST(TgSetupChecks, WeekMarks)
{
    const SetupFejl f = CheckWeekMarks(Uger(5), 6);
    EXPECT_EQ(f.Tekst, "Du har kun markeret 5 uger, hvor der skal markeres mindst 6 uger.\nEllers ret antal uger til "
                       "mindst 5 uger.");
    EXPECT_EQ(f.Titel, "Fejl markering");
    EXPECT_EQ(f.Felt, kTgFeltAntal);
    EXPECT_FALSE(CheckWeekMarks(Uger(5), 5).Fejl());
    // Two marks satisfy the requested 1, so only the record's own minimum of 3 can cause this
    // error.
    TgSetupRec faa = Uger(2);
    faa.MinUgeMarks = 3;
    EXPECT_EQ(CheckWeekMarks(faa, 1).Tekst, "Der er for få markeringer i uger, der skal mindst være 3 markeringer.");
}

TEST(TgSetupChecks, LessonMarksPerDay)
{
    struct Case {
        std::vector<int> perDag;
        uint32_t antal, blok;
        const char* tekst;
        const char* titel;
        int felt;
    } cases[] = {
        {{2, 1, 0}, 2, 2, "Der skal mindst markeres 2 lektioner per dag eller ingen.\nFejl markeringen er: Tirsdag",
         "Fejl markering", 0},
        {{2, 3, 0}, 4, 2,
         "Der er markeret et forkert antal lektioner i forhold til blok størelsen.\nFejl markeringen er: Tirsdag",
         "Fejl markering", 0},
        {{2, 2, 0}, 6, 2, "Lektionsantal skal være mindre end eller lig med antal opmærkede lektioner (4)\nog forskellig fra 0.\n",
         "Fejl i antal", kTgFeltAntal},
        {{2, 2, 0}, 0, 2, "Lektionsantal skal være mindre end eller lig med antal opmærkede lektioner (4)\nog forskellig fra 0.\n",
         "Fejl i antal", kTgFeltAntal},
        {{2, 4, 2}, 8, 2, "", "", 0},
        {{1, 0, 0}, 1, 0, "", "", 0},   // a block size of 0 is the count check's
    };
    for (const Case& c : cases) {
        const SetupFejl f = CheckLessonMarks(Lektioner(c.perDag), c.antal, c.blok, kDage);
        EXPECT_EQ(f.Tekst, c.tekst) << c.antal << "/" << c.blok;
        EXPECT_EQ(f.Titel, c.titel);
        EXPECT_EQ(f.Felt, c.felt);
    }
}

TEST(TgSetupChecks, CountsOfTheGroupAndOfAnActivity)
{
    // Each row goes through both checks, which can disagree: 9 with block 3 divides evenly and
    // passes for the group, but exceeds the activity's 8 slots. Likewise 0 passes only for the
    // group. The last row sits on the limits, min equal to max and 8 of 8 slots.
    struct Case {
        uint32_t min, max, antal, blok;
        bool uge;
        const char* gruppe;   // CheckSetupCounts
        int gruppeFelt;
        const char* aktivitet;   // CheckLaEdit with 8 slots
        int aktivitetFelt;
    } cases[] = {
        {5, 4, 2, 1, true, "Minimum elevantal skal være mindre end eller lig med maximum elevantal.\n", kTgFeltMax,
         "Minimum elevantal skal være mindre ned eller lig med maximum elevantal.\n", kLaFeltMin},
        {1, 4, 6, 4, true, "Uge antal er ikke delelig med blok størrelse.\n", kTgFeltBlok,
         "Uge antal er ikke delelig med blok størrelse.\n", kLaFeltBlok},
        {1, 4, 6, 4, false, "Lektionsantal er ikke delelig med blok størrelse.\n", kTgFeltBlok,
         "Lektionsantal er ikke delelig med blok størrelse.\n", kLaFeltBlok},
        {1, 4, 6, 0, true, "Blok størrelsen må ikke være 0 eller ingenting!\n", kTgFeltBlok,
         "Blok størrelsen må ikke være 0 eller ingenting!\n", kLaFeltBlok},
        {1, 4, 9, 3, true, "", 0,
         "Minimum ugeantal skal være mindre ned eller lig med maximum antal uger\nog forskellig fra 0.\n", kLaFeltAntal},
        {1, 4, 0, 3, false, "", 0,
         "Minimum lektionsantal skal være mindre ned eller lig med maximum antal lektioner\nog forskellig fra 0.\n",
         kLaFeltAntal},
        {4, 4, 8, 2, true, "", 0, "", 0},
    };
    for (const Case& c : cases) {
        const SetupFejl g = CheckSetupCounts(c.min, c.max, c.antal, c.blok, c.uge);
        EXPECT_EQ(g.Tekst, c.gruppe) << c.antal << "/" << c.blok;
        EXPECT_EQ(g.Felt, c.gruppeFelt);
        LaEditRec r;
        r.Min = c.min, r.Max = c.max, r.Antal = c.antal, r.Blok = c.blok;
        const SetupFejl a = CheckLaEdit(r, c.uge, 8);
        EXPECT_EQ(a.Tekst, c.aktivitet) << c.antal << "/" << c.blok;
        EXPECT_EQ(a.Felt, c.aktivitetFelt);
    }
}

}  // namespace
