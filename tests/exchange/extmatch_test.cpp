// Matching rows of external timetable files to the school: activities, employments, rooms and
// subjects on team, the period checks with their counters and log lines, bell times, and the
// choice among several employments or subjects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

#include "exchange/extmatch.h"
#include "store/format.h"
#include "support/temp_dir.h"
#include "store/tally/tally_fixture.h"

namespace {

using talfix::Ny;

// One row of a timetable file as plain text and numbers. A row is placed either by dag, a day
// number counted from the start of the interval, or by dato; 0 means not given.
struct Rk {
    const char* klasse;
    const char* init;
    const char* fag;
    const char* lokale;
    uint32_t dag, lektion, dato;
};

ExtRaekker Raekker(const std::vector<Rk>& v)
{
    // Rows are numbered from 1 and place 0 stays empty, so v[0] becomes row 1 and its result is
    // found in ks[1].
    ExtRaekker rows(v.size() + 1);
    for (size_t i = 0; i < v.size(); ++i) {
        UntisSkemaRec r{};
        // The record holds a number for each text, not the text itself; rows.Tekst turns it back.
        r.Klasse = rows.Nr(v[i].klasse);
        r.Initialer = rows.Nr(v[i].init);
        r.Fag = rows.Nr(v[i].fag);
        r.Lokale = rows.Nr(v[i].lokale);
        r.Dag = v[i].dag;
        r.Lektion = v[i].lektion;
        r.Dato = v[i].dato;
        rows.Saet(i + 1, r);
    }
    return rows;
}

// Sets up a school with near misses on purpose: two equal activities, a deleted one, periods that
// miss the test interval, and employments and subjects with more than one candidate. Match then
// runs the whole matching and leaves its results in the members.
class ExtMatch : public talfix::TallyTest {
protected:
    void SetUp() override
    {
        TallyTest::SetUp();
        risy = Ny(gTabDef_risy, gTabData_risy, {{"id", 1u}}, 10);
        uint8_t* r = GetRec(&gTabData_risy, risy, &gTabDef_risy);
        const int start = FindFieldByName(&gTabDef_risy, "Starttid");
        // Start times for lessons 1 to 8, stored from index 0. Lesson 9 and up therefore have no
        // bell time.
        for (int l = 0; l < 8; ++l) WrU32(r + gTabDef_risy.Felt[start].Offset + 4 * l, uint32_t(800 + 100 * l));

        const auto akti = [&](const char* navn, uint32_t fra, uint32_t til, uint8_t status) {
            return Ny(gTabDef_akti, gTabData_akti,
                      {{"Aktivitet", navn}, {"Fradato", fra}, {"Tildato", til}, {"risy_id", risy}}, status);
        };
        // a3b and a3bIgen are alike in name and period, so a test that expects a3b checks that the
        // first record wins.
        a3b = akti("3b", 20240801, 20250731, 10);
        a3bIgen = akti("3b", 20240801, 20250731, 10);
        akti("3c", 20240801, 20250731, 31);
        // This period ends on 31 August, before the interval of Match begins on 2 September, so
        // the name is found but the activity is outside its period.
        aKort = akti("Kort", 20240801, 20240831, 10);
        // Has no risy_id and so no bell times, which makes even lesson 1 a missing bell time for
        // this activity.
        aUdenRisy = Ny(gTabDef_akti, gTabData_akti, {{"Aktivitet", "Fri"}, {"Fradato", 20240801u}, {"Tildato", 20250731u}}, 10);

        const auto anfo = [](uint32_t meda, const char* nr, uint32_t fra, uint32_t til, uint32_t gruppe) {
            return Ny(gTabDef_anfo, gTabData_anfo,
                      {{"meda_id", meda}, {"Løbenummer", nr}, {"Fradato", fra}, {"Tildato", til}, {"Gruppe", gruppe}}, 10);
        };
        const auto meda = [](const char* ini) { return Ny(gTabDef_meda, gTabData_meda, {{"Initialer", ini}}, 10); };
        const uint32_t abc = meda("ABC"), def = meda("DEF"), ghi = meda("GHI");
        // Number 2 is created before number 1, so the expected order abc1, abc2 shows that the
        // employments are ordered by their number and not by when they were added.
        abc2 = anfo(abc, "2", 20240801, 20250731, 0);
        abc1 = anfo(abc, "1", 20240801, 20250731, 0);
        // The top bit in Gruppe marks the employment that has to give way: def2 comes before def1
        // in spite of its higher number.
        def1 = anfo(def, "1", 20240801, 20250731, 0x80000000u);
        def2 = anfo(def, "2", 20240801, 20250731, 0);
        // Starts on 1 October, after the interval, so the initials are known but no employment can
        // be used. Room 102 below is the same case for rooms.
        anfo(ghi, "1", 20241001, 20250731, 0);

        l101 = Ny(gTabDef_loka, gTabData_loka, {{"Lokalenr", "101"}, {"Fradato", 20240801u}, {"Tildato", 20250731u}}, 10);
        Ny(gTabDef_loka, gTabData_loka, {{"Lokalenr", "102"}, {"Fradato", 20241001u}, {"Tildato", 20250731u}}, 10);

        const auto skfa = [](const char* fag, const char* niv, const char* bet) {
            return Ny(gTabDef_skfa, gTabData_skfa, {{"Skolefag", fag}, {"Niveau", niv}, {"Betegnelse", bet}}, 10);
        };
        // MA exists at two levels and FYSIK at B alone. That gives one subject text with two
        // matches, and a FYSIKA that has the right code but no such level.
        const uint32_t maB = skfa("MA", "B", "Matematik B"), maA = skfa("MA", "A", "Matematik A"),
                       fysB = skfa("FYSIK", "B", "Fysik B");
        const auto skph = [](uint32_t a, uint32_t f) {
            return Ny(gTabDef_skph, gTabData_skph, {{"akti_id", a}, {"skfa_id", f}}, 10);
        };
        // Level B is added before level A, so the expected order with A first cannot come from the
        // order of the records.
        p3bMaB = skph(a3b, maB);
        p3bMaA = skph(a3b, maA);
        p3bFys = skph(a3b, fysB);
    }

    // Matches the rows over the interval Monday 2 - Friday 6 September 2024.
    void Match(const std::vector<Rk>& v, uint32_t fra = 20240902, uint32_t til = 20240906)
    {
        rows = Raekker(v);
        // A test may call Match several times, so the counters start from zero for each call.
        tael = ImportTaellere{};
        // The lookup tables are rebuilt from the store on each call, so a record changed between
        // two calls is seen by the next.
        BygImportObjTabs(&obj);
        // The matching walks the rows in these sorted orders, so they must be built after the rows
        // and before CheckImportRecs.
        BuildImportSortTabs(rows, &sort);
        FILE* f = OpenTempFile();
        CheckImportRecs(&tael, obj, rows, sort, &ks, fra, til, f);
        log = Tekst(f);
    }
    // Reads the file from its start and closes it, so f must not be used afterwards and a new log
    // needs a new temporary file.
    static std::string Tekst(FILE* f)
    {
        std::string s;
        std::rewind(f);
        // c is an int so that EOF stays distinct from a byte with the value 255.
        for (int c; (c = std::fgetc(f)) != EOF;) s += char(c);
        std::fclose(f);
        return s;
    }

    uint32_t risy = 0, a3b = 0, a3bIgen = 0, aKort = 0, aUdenRisy = 0, abc1 = 0, abc2 = 0, def1 = 0, def2 = 0,
             l101 = 0, p3bMaA = 0, p3bMaB = 0, p3bFys = 0;
    // Rows, sort orders and results are kept after Match because the checks for bell times and
    // several choices take them as input.
    ExtRaekker rows;
    ImportObjTabs obj;
    ImportSortTabs sort;
    KarvSkema ks;
    ImportTaellere tael;
    std::string log;
};

using Ids = std::vector<uint32_t>;

TEST_F(ExtMatch, OneRowAgainstTheSchool)
{
    struct Case {
        const char* hvad;
        Rk rk;
        bool akti, loka;
        Ids anfo, skph;
        // The counters are given by position. The fourth is ManglerSkph, and the fifth to eighth
        // are the outside-the-period counts for activity, employment, room and planning period;
        // values left out are 0.
        ImportTaellere t;
        const char* log;
    } cases[] = {
        {"everything found; MA matches every level, the first equal activity wins",
         {"3b", "ABC", "MA", "101", 1, 1, 0}, true, true, {abc1, abc2}, {p3bMaA, p3bMaB}, {}, ""},
        {"an archived first employment gives way", {"3b", "DEF", "FYSIKB", "101", 1, 1, 0}, true, true,
         {def2, def1}, {p3bFys}, {}, ""},
        {"a six-letter subject needs code and level", {"3b", "ABC", "FYSIKA", "101", 1, 1, 0}, true, true,
         {abc1, abc2}, {}, {0, 0, 0, 1}, "Skolefag på Hold mangler : 3b/FYSIKA\n"},
        {"a short subject is a code", {"3b", "ABC", "MAA", "101", 1, 1, 0}, true, true, {abc1, abc2}, {},
         {0, 0, 0, 1}, "Skolefag på Hold mangler : 3b/MAA\n"},
        {"an empty row fails every match and logs nothing", {"", "", "", "", 0, 0, 0}, false, false, {}, {},
         {1, 1, 1, 0}, ""},
        {"missing names", {"9z", "XYZ", "MA", "999", 1, 1, 0}, false, false, {}, {}, {1, 1, 1, 0},
         "Klasse mangler : 9z\nLokale mangler : 999\nMedarbejder/Ansættelsesforhold mangler : XYZ\n"},
        {"a deleted activity is not there", {"3c", "ABC", "MA", "101", 1, 1, 0}, false, true, {abc1, abc2}, {},
         {1, 0, 0, 0}, "Klasse mangler : 3c\n"},
        {"employment only partly over the interval", {"3b", "GHI", "MA", "101", 1, 1, 0}, true, true, {},
         {p3bMaA, p3bMaB}, {0, 0, 0, 0, 0, 1, 0, 0},
         "Udenfor medarbejderens/ansættelsesforholdets periode : GHI\n"},
        {"room outside the interval", {"3b", "ABC", "MA", "102", 1, 1, 0}, true, false, {abc1, abc2},
         {p3bMaA, p3bMaB}, {0, 0, 0, 0, 0, 0, 1, 0}, "Udenfor lokalets periode : 102\n"},
        {"activity outside its period", {"Kort", "ABC", "MA", "101", 1, 1, 0}, false, true, {abc1, abc2}, {},
         {0, 0, 0, 0, 1, 0, 0, 0}, "Udenfor klasses periode : Kort\n"},
        {"a row outside the planning period is not matched to an activity, its room is",
         {"3b", "ABC", "MA", "101", 0, 1, 20250901}, false, true, {abc1, abc2}, {p3bMaA, p3bMaB},
         {0, 0, 0, 0, 0, 0, 0, 1}, "Skema udenfor KARV periode : 20250901 - 20250901\n"},
        {"a date that is no date", {"3b", "ABC", "MA", "101", 0, 1, 20241399}, false, true, {abc1, abc2},
         {p3bMaA, p3bMaB}, {0, 0, 0, 0, 0, 0, 0, 1}, "Skema udenfor KARV periode : 20241399 - 20241399\n"},
        {"no day and no date", {"3b", "ABC", "MA", "101", 0, 1, 0}, false, true, {abc1, abc2}, {p3bMaA, p3bMaB},
         {0, 0, 0, 0, 0, 0, 0, 1}, "Skema udenfor KARV periode : 20240902 - 20240906\n"},
        {"a day number past any cycle", {"3b", "ABC", "MA", "101", 300, 1, 0}, false, true, {abc1, abc2},
         {p3bMaA, p3bMaB}, {0, 0, 0, 0, 0, 0, 0, 1}, "Skema udenfor KARV periode : 20240902 - 20240906\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hvad);
        Match({c.rk});
        const KarvSkemaRec& k = ks[1];
        // The row must get a3b itself, not its twin a3bIgen, and 0 when no activity was matched.
        EXPECT_EQ(k.akti, c.akti ? a3b : 0u);
        EXPECT_EQ(k.loka, c.loka ? l101 : 0u);
        // The order of the ids counts as well as their presence, since the first one is the choice
        // that the log names as used.
        EXPECT_EQ(k.anfo_id, c.anfo);
        EXPECT_EQ(k.skph_id, c.skph);
        EXPECT_EQ(tael.ManglerAkti, c.t.ManglerAkti);
        EXPECT_EQ(tael.ManglerMeda, c.t.ManglerMeda);
        EXPECT_EQ(tael.ManglerLoka, c.t.ManglerLoka);
        EXPECT_EQ(tael.ManglerSkph, c.t.ManglerSkph);
        EXPECT_EQ(tael.UdenforAkti, c.t.UdenforAkti);
        EXPECT_EQ(tael.UdenforMeda, c.t.UdenforMeda);
        EXPECT_EQ(tael.UdenforLoka, c.t.UdenforLoka);
        EXPECT_EQ(tael.UdenforPeriode, c.t.UdenforPeriode);
        // The whole log is compared, so a surplus line fails the case just as a missing one does.
        EXPECT_EQ(log, c.log);
    }
}

TEST_F(ExtMatch, DatesDaysAndTheOrderOfRows)
{
    // A cycle day 7 from Monday 2 September is Tuesday of the next week; the day of a dated
    // row is its weekday.
    Match({{"3b", "ABC", "MA", "101", 7, 2, 0}}, 20240902, 20240913);
    EXPECT_EQ(ks[1].akti, a3b);
    // The cycle counts weekdays only: days 1 to 5 are 2 to 6 September, day 6 is Monday 9 and day
    // 7 is Tuesday 10. Dag below keeps the cycle number 7 and is not turned into a weekday.
    EXPECT_EQ(ks[1].Dato, 20240910u);
    EXPECT_EQ(ks[1].Dag, 7u);
    Match({{"3b", "ABC", "MA", "101", 0, 2, 20240904}});
    EXPECT_EQ(ks[1].Dato, 20240904u);
    // 4 September 2024 is a Wednesday, so the day 0 of the row is replaced by 3.
    EXPECT_EQ(ks[1].Dag, 3u);

    // A row without a date after a dated row of its class (class order: day 0 first) is tested
    // with that row's date.
    Match({{"3b", "ABC", "MA", "101", 1, 1, 0}, {"3b", "ABC", "MA", "101", 0, 1, 20250901}});
    // The dated row has day 0 and comes first in class order. The other row would be Monday 2
    // September by its own day, inside the period, but takes over 20250901 and is counted too.
    EXPECT_EQ(tael.UdenforPeriode, 2u);
    // The same line appears twice: this message is written for every row, unlike the one for
    // missing names below.
    EXPECT_EQ(log, "Skema udenfor KARV periode : 20250901 - 20250901\n"
                   "Skema udenfor KARV periode : 20250901 - 20250901\n");

    // A missing name is logged once per run of equal names, every row counted.
    Match({{"9z", "", "", "", 1, 1, 0}, {"8y", "", "", "", 1, 1, 0}, {"9z", "", "", "", 2, 1, 0}});
    // All three rows count, but class order puts the two 9z rows next to each other after 8y, so
    // their name is logged once.
    EXPECT_EQ(tael.ManglerAkti, 3u);
    EXPECT_EQ(log, "Klasse mangler : 8y\nKlasse mangler : 9z\n");

    // Without live activities the activity step counts nothing.
    for (uint32_t r = 1; r < gTabData_akti.wRecCnt; ++r)
        GetRec(&gTabData_akti, r, &gTabDef_akti)[gTabDef_akti.Felt[gTabDef_akti.iStatus].Offset] = 31;
    // This new Match rebuilds the lookup tables, which is what makes the status 31 set above take
    // effect.
    Match({{"3b", "ABC", "MA", "101", 1, 1, 0}});
    EXPECT_EQ(ks[1].akti, 0u);
    // With no activities to match against, the row gets 0 but is not reported as missing, and its
    // subject is not looked for either.
    EXPECT_EQ(tael.ManglerAkti, 0u);
    EXPECT_EQ(tael.ManglerSkph, 0u);
}

TEST_F(ExtMatch, BellTimesAndSeveralChoices)
{
    // The lessons 0, 9, 49 and the largest 32-bit number lie outside the eight with bell times and
    // must be counted as missing. The 9z row has no activity and the lesson 0, to show that
    // unmatched rows are left out of the check.
    Match({{"3b", "ABC", "MA", "101", 1, 1, 0},
           {"3b", "ABC", "MA", "101", 1, 0, 0},
           {"3b", "ABC", "MA", "101", 1, 9, 0},
           {"3b", "ABC", "MA", "101", 1, 49, 0},
           {"3b", "ABC", "MA", "101", 2, 4294967295u, 0},
           {"Fri", "DEF", "FYSIKB", "101", 1, 1, 0},
           {"9z", "ABC", "MA", "101", 1, 0, 0}});
    FILE* f = OpenTempFile();
    // The five are four rows of 3b, with lessons 0, 9, 49 and 4294967295, and the row of Fri. The
    // log names a class once, with its first faulty lesson in class order, which for 3b is lesson
    // 0 on day 1.
    EXPECT_EQ(CheckImportRingetid(ks, sort, rows, f), 5u);
    EXPECT_EQ(Tekst(f), "Ringetid på klasse mangler : 3b - 0\nRingetid på klasse mangler : Fri - 1\n");

    f = OpenTempFile();
    // ABC stands on six rows but is reported once, so the result counts initials and not rows. The
    // number logged is that of the first match: 1 for ABC, and 2 for DEF, whose number 1 gives
    // way.
    EXPECT_EQ(LogFlereAnfo(sort, f, rows, ks), 2u);
    EXPECT_EQ(Tekst(f), "Flere ansættelsesforhold er fundet - følgende bruges : ABC - 1\n"
                        "Flere ansættelsesforhold er fundet - følgende bruges : DEF - 2\n");
    f = OpenTempFile();
    // Only 3b with MA has two subjects to choose from; FYSIKB is not a subject of Fri, and 9z has
    // no activity. Level A is used because it comes first.
    EXPECT_EQ(LogFlereSkolefag(f, ks, rows, sort), 1u);
    EXPECT_EQ(Tekst(f), "Flere skolefag er fundet på aktivitet: 3b - følgende bruges : MA - A,Matematik A\n");
}

// The four orders of the rows against their rule: each row's key text, zero-filled to the
// longest, compared after DanishSortChars, equal keys in row order. Rows share texts, days and
// lessons in every combination, with Danish letters, names past the 20 places of the padding,
// days of three digits and an empty row among them.
TEST(ImportSortTabsTest, TheOrdersFollowTheKeysWithEqualKeysInRowOrder)
{
    // Pairs that are easy to mix up: upper and lower case, Å against AA, and a name with and
    // without a trailing space, which become equal once padded to 20 places.
    const char* klasser[] = {"3b", "3B", "Æ1", "Ø1", "Å1", "AA1", "", "3b ", "Klassen med det lange navn", "Klassen med det lange"};
    const char* fag[] = {"MA", "MAA", "FYSIKB", "", "Æble", "MA "};
    const char* navne[] = {"ABC", "abc", "Øs", "", "ABCD"};
    ExtRaekker rows(1);
    // A fixed start value makes the 400 rows the same in every run, so a failure can be repeated.
    uint32_t x = 7;
    const auto tal = [&x](uint32_t m) {
        x = x * 1103515245u + 12345u;
        // The low bits of such a generator repeat after short cycles, so they are shifted out
        // before the remainder is taken.
        return (x >> 8) % m;
    };
    for (int i = 0; i < 400; ++i) {
        UntisSkemaRec r{};
        r.Klasse = rows.Nr(klasser[tal(std::size(klasser))]);
        r.Fag = rows.Nr(fag[tal(std::size(fag))]);
        r.Initialer = rows.Nr(navne[tal(std::size(navne))]);
        r.Lokale = rows.Nr(navne[tal(std::size(navne))]);
        // About one row in four gets a day from 100 to 102. %02u sets a least width and prints all
        // three digits, so these keys are longer than the others.
        r.Dag = tal(4) == 0 ? 100 + tal(3) : tal(6);
        r.Lektion = tal(12);
        rows.push_back(r);
    }
    ImportSortTabs sort;
    BuildImportSortTabs(rows, &sort);

    // Works out the expected order the slow and plain way: one key text per row, then a stable
    // sort of the row numbers. The result can be compared directly with a table from
    // BuildImportSortTabs.
    const auto orden = [&](const std::function<std::string(const UntisSkemaRec&)>& noegle) {
        std::vector<std::string> k(rows.size());
        size_t w = 1;
        // Builds the keys and finds the longest in one pass. The width starts at 1, so it is never
        // 0 even if every key is empty.
        for (size_t i = 1; i < rows.size(); ++i) w = std::max(w, (k[i] = noegle(rows[i])).size());
        for (std::string& s : k) {
            s.resize(w, '\0');
            // Rewrites the characters in place so that a plain byte comparison gives Danish order;
            // the string comparison treats the bytes as unsigned.
            DanishSortChars(s.data(), w);
        }
        std::vector<uint32_t> v(rows.size() - 1);
        // Row numbers start at 1, which leaves the empty place 0 out of the order.
        std::iota(v.begin(), v.end(), 1u);
        // The stable sort keeps rows with equal keys in rising row number, which is the rule for
        // ties.
        std::stable_sort(v.begin(), v.end(), [&](uint32_t a, uint32_t b) { return k[a] < k[b]; });
        return v;
    };
    // A null b chooses the format with two numbers, otherwise the one with two texts; the format
    // string passed in must fit that choice.
    const auto fmt = [](const char* f, const char* a, const char* b, uint32_t c = 0, uint32_t d = 0) {
        char buf[200];
        if (b) std::snprintf(buf, sizeof buf, f, a, b);
        else std::snprintf(buf, sizeof buf, f, a, c, d);
        return std::string(buf);
    };
    // Class 3b on day 1, lesson 2 gives 3b, 18 spaces and 0102. Within a class the rows thus run
    // by day and then lesson, with day 0 first.
    EXPECT_EQ(sort.klasse, orden([&](const UntisSkemaRec& r) {
                  return fmt("%-20s%02u%02u", rows.Tekst(r.Klasse), nullptr, r.Dag, r.Lektion);
              }));
    EXPECT_EQ(sort.anfo, orden([&](const UntisSkemaRec& r) { return std::string(rows.Tekst(r.Initialer)); }));
    // A subject of up to five letters gets a space after it, so MA ends in a space where a sixth
    // letter would stand, while FYSIKB keeps its level letter there.
    EXPECT_EQ(sort.skph, orden([&](const UntisSkemaRec& r) {
                  const char* f = rows.Tekst(r.Fag);
                  return fmt(std::strlen(f) <= 5 ? "%-20s/%s " : "%-20s/%s", rows.Tekst(r.Klasse), f);
              }));
    EXPECT_EQ(sort.loka, orden([&](const UntisSkemaRec& r) { return std::string(rows.Tekst(r.Lokale)); }));
}

}  // namespace
