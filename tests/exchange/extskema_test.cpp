// The readers of external timetable files: line and field rules, the columns of each kind of
// file, encodings, over-long lines and fields, bad numbers, the cycle days and the
// name-conversion files.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "exchange/extskema.h"
#include "platform/files.h"
#include "support/temp_dir.h"

namespace {

// The texts and numbers of a row, for comparing in one go.
struct Raekke {
    // The texts are held here as strings and not as numbers, so rows read into different
    // ExtRaekker objects can be compared by content.
    std::string klasse, init, fag, lokale;
    uint32_t dato = 0, uge = 0, dag = 0, lektion = 0, begNr = 0, start = 0, slut = 0;
    float std = 0.0f;
    // The float is compared exactly, which works because the only non-zero value expected in this
    // file is 1.5, and that has an exact binary form.
    bool operator==(const Raekke& o) const
    {
        return klasse == o.klasse && init == o.init && fag == o.fag && lokale == o.lokale && dato == o.dato &&
               uge == o.uge && dag == o.dag && lektion == o.lektion && begNr == o.begNr && start == o.start &&
               slut == o.slut && std == o.std;
    }
};

// Lets a failed EXPECT_EQ print the row in readable form. It must stay in the same namespace as
// Raekke, since gtest finds it by the type of its argument.
std::ostream& operator<<(std::ostream& os, const Raekke& r)
{
    return os << "{" << r.klasse << "|" << r.init << "|" << r.fag << "|" << r.lokale << "| dato " << r.dato
              << " uge " << r.uge << " dag " << r.dag << " lek " << r.lektion << " nr " << r.begNr << " " << r.start
              << "-" << r.slut << " std " << r.std << "}";
}

// A record holds numbers for its texts, and only the ExtRaekker that it belongs to can turn them
// into text. The result owns its strings, so it stays valid after rows is gone.
Raekke Af(const ExtRaekker& rows, const UntisSkemaRec& r)
{
    // The values are matched to Raekke's fields by position. Reordering the fields there without
    // changing this list would put numbers in the wrong places, mostly without a compile error.
    return {rows.Tekst(r.Klasse), rows.Tekst(r.Initialer), rows.Tekst(r.Fag), rows.Tekst(r.Lokale), r.Dato, r.Uge,
            r.Dag,                r.Lektion,               r.BegNr,           r.Starttid,           r.Sluttid, r.StdLektioner};
}

using Laeser = uint32_t (*)(std::string_view, ExtRaekker*, FILE*);

// Runs one reader on bytes in memory and returns its rows as comparable values, without the
// placeholder. When log is given, it receives what the reader wrote to its log file, replacing any
// earlier content.
std::vector<Raekke> Laes(Laeser l, const std::string& bytes, std::string* log = nullptr)
{
    ExtRaekker rows;
    FILE* f = OpenTempFile();
    const uint32_t n = l(bytes, &rows, f);
    EXPECT_EQ(rows.size(), size_t(n) + 1) << "row 0 is the placeholder";
    if (log) {
        log->clear();
        // The stream was just written to, and C requires a reposition before reading from it.
        // Without this the loop would not start at the first message.
        std::rewind(f);
        for (int c; (c = std::fgetc(f)) != EOF;) *log += char(c);
    }
    std::fclose(f);
    std::vector<Raekke> v;
    for (size_t i = 1; i < rows.size(); ++i) v.push_back(Af(rows, rows[i]));
    return v;
}

// Fields without a parameter stay 0, so comparing with such a row also checks that the reader left
// date, week, event number, times and standard lessons unset.
Raekke R(std::string k, std::string i, std::string f, std::string l, uint32_t dag, uint32_t lek)
{
    Raekke r;
    r.klasse = k, r.init = i, r.fag = f, r.lokale = l, r.dag = dag, r.lektion = lek;
    return r;
}

TEST(ExtSkema, WeekFileLinesAndFields)
{
    // The leading 1 of the line "1,3b,ABC,MA,101,2,3" appears nowhere in the expected row: this
    // reader does not store it, not even in begNr.
    const Raekke std3b = R("3b", "ABC", "MA", "101", 2, 3);
    struct Case {
        const char* hvad;
        // A std::string and not a char pointer, because one case has a zero byte inside. That case
        // gives its length, 25, explicitly: 19 characters of fields, the zero, ",9,9" and the line
        // feed. A wrong count would cut the line or read past the literal.
        std::string bytes;
        std::vector<Raekke> rows;
    } cases[] = {
        {"plain line with comma", "1,3b,ABC,MA,101,2,3\n", {std3b}},
        {"quoted fields and semicolons", "\"1\";\"3b\";\"ABC\";\"MA\";\"101\";\"2\";\"3\"\n", {std3b}},
        {"CR LF and no line end after the last line", "1,3b,ABC,MA,101,2,3\r\n1,3b,ABC,MA,101,2,3", {std3b, std3b}},
        {"blanks around fields", "  1 , 3b ,\tABC, MA ,101 , 2, 3  \n", {std3b}},
        {"an empty line is a row of nothing", "\n1,3b,ABC,MA,101,2,3\n\r\n", {Raekke{}, std3b, Raekke{}}},
        {"six fields give lesson 0", "7,3b,ABC,MA,101,3\n", {R("3b", "ABC", "MA", "101", 3, 0)}},
        {"trailing empty fields", "1,3b,ABC,,,2,3,,,\n", {R("3b", "ABC", "", "", 2, 3)}},
        {"fields after the seventh are ignored", "1,3b,ABC,MA,101,2,3,x,y\n", {std3b}},
        {"a separator first belongs to the first field", ",1,3b,ABC,MA,101,2,3\n", {std3b}},
        {"a letter where a number is expected reads 0", "1,3b,ABC,MA,101,x2,3a\n", {R("3b", "ABC", "MA", "101", 0, 3)}},
        {"a negative number reads 0, not a huge one", "1,3b,ABC,MA,101,-2,-1\n", {R("3b", "ABC", "MA", "101", 0, 0)}},
        {"a number too large for 32 bits stays the largest", "1,3b,ABC,MA,101,99999999999,3\n",
         {R("3b", "ABC", "MA", "101", 4294967295u, 3)}},
        {"Windows-1252 letters", "1,3\xe6,\xc5S\xd8,MA,K\xf8kken,2,3\n", {R("3\xe6", "\xc5S\xd8", "MA", "K\xf8kken", 2, 3)}},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" "1,3\xC3\xA6,\xC3\x85S\xC3\x98,MA,K\xC3\xB8kken,2,3\n",
         {R("3\xe6", "\xc5S\xd8", "MA", "K\xf8kken", 2, 3)}},
        {"UTF-8 without a byte-order mark", "1,3\xC3\xA6,\xC3\x85S\xC3\x98,MA,K\xC3\xB8kken,2,3\n",
         {R("3\xe6", "\xc5S\xd8", "MA", "K\xf8kken", 2, 3)}},
        {"a character Windows-1252 lacks", "1,3b,\xE2\x82\xAC\xE2\x88\x9E,MA,101,2,3\n", {R("3b", "\x80?", "MA", "101", 2, 3)}},
        {"a zero byte ends the line's text", std::string("1,3b,ABC,MA,101,2,3\0,9,9\n", 25), {std3b}},
        {"empty file", "", {}},
    };
    for (const Case& c : cases) {
        // The cases share one assertion, so the description is what tells which of them failed.
        SCOPED_TRACE(c.hvad);
        EXPECT_EQ(Laes(ReadUntisSkema, c.bytes), c.rows);
    }
}

TEST(ExtSkema, LongLineIsOneRowAndLongFieldsAreCut)
{
    // 600 characters break both limits at once: the whole line becomes 616 characters, above 511,
    // and the field is above 49. The fields MA, 101, 2 and 3 come after position 511, so the first
    // row comes out right only if the rest of the line is still read as part of it.
    const std::string lang(600, 'X');
    std::string log;
    const std::vector<Raekke> rows = Laes(ReadUntisSkema, "1,3b," + lang + ",MA,101,2,3\n2,3c,DEF,DA,102,1,1\n", &log);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], R("3b", std::string(49, 'X'), "MA", "101", 2, 3));
    EXPECT_EQ(rows[1], R("3c", "DEF", "DA", "102", 1, 1));
    EXPECT_NE(log.find("Linje 1 er længere end 511 tegn"), std::string::npos) << log;
    EXPECT_NE(log.find("Linje 1: feltet"), std::string::npos) << log;
    // The second line is within both limits and must give no message. This also shows that the
    // overlong line counts as one in the line numbers.
    EXPECT_EQ(log.find("Linje 2"), std::string::npos) << log;
}

TEST(ExtSkema, EachTextIsHeldOnceAndCopiesKeepTheirOwn)
{
    ExtRaekker rows;
    ReadUntisSkema("1,3a,ABC,MA,101,1,1\n2,3a,DEF,MA,102,1,2\n3,3b,ABC,DA,101,2,1\n", &rows, nullptr);
    ASSERT_EQ(rows.size(), 4u);
    // These compare the numbers of the texts, not the texts: equal text in two rows must give the
    // same number, and different text a different one.
    EXPECT_EQ(rows[1].Klasse, rows[2].Klasse);
    EXPECT_EQ(rows[1].Initialer, rows[3].Initialer);
    EXPECT_NE(rows[1].Klasse, rows[3].Klasse);
    ExtTekst nr;
    ASSERT_TRUE(rows.Tekster.Find("DEF", &nr));
    EXPECT_EQ(nr, rows[2].Initialer);
    EXPECT_FALSE(rows.Tekster.Find("GHI", &nr));
    EXPECT_EQ(rows.Nr(std::string(60, 'x')), rows.Nr(std::string(49, 'x')));   // cut as a row holds it
    // Number 0 and a number far beyond those in use both read as an empty text, so looking up such
    // a number is not an error.
    EXPECT_EQ(std::string(rows.Tekst(ExtTekst{0})), "");
    EXPECT_EQ(std::string(rows.Tekst(ExtTekst{9999})), "");

    // A copy holds its own texts: it reads the same after the original is read anew and gone.
    auto kopi = std::make_unique<ExtRaekker>(rows);
    // Created empty and then assigned, so that copy assignment is tested as well as the copy
    // construction above.
    ExtRaekker tildelt;
    tildelt = *kopi;
    ReadUntisSkema("9,9z,ZZZ,FY,999,5,8\n", &rows, nullptr);
    // With the original overwritten and the middle copy destroyed, tildelt can only pass the
    // checks below if it refers to neither of them.
    kopi.reset();
    ASSERT_EQ(tildelt.size(), 4u);
    EXPECT_STREQ(tildelt.Tekst(tildelt[3].Klasse), "3b");
    EXPECT_STREQ(tildelt.Tekst(tildelt[2].Initialer), "DEF");
    EXPECT_STREQ(tildelt.Tekst(tildelt[3].Fag), "DA");
    EXPECT_EQ(tildelt.Nr("3a"), tildelt[1].Klasse);
    EXPECT_STREQ(rows.Tekst(rows[1].Klasse), "9z");
    EXPECT_FALSE(rows.Tekster.Find("3a", &nr));   // a new read starts with no texts
}

TEST(ExtSkema, TheOtherKindsOfFile)
{
    Raekke dato = R("3b", "ABC", "MA", "101", 0, 3);
    dato.dato = 20240902;
    Raekke datoUden;
    datoUden.dato = 20240902;
    Raekke lectio = R("3b", "ABC", "MA", "101", 2, 3);
    lectio.begNr = 17, lectio.uge = 36, lectio.dato = 20240903;
    // The code 35 is padded to three digits and the suffix A is added, which gives 035A. The day
    // stays 7, the cycle day from the file, and is not reduced to a weekday.
    Raekke tab = R("3b", "ABC", "035A", "101", 7, 4);
    // The generic format has the subject before the initials, so "3b , M  A ,ABC" gives fag MA and
    // init ABC.
    Raekke gen = R("3b", "ABC", "MA", "101", 0, 0);
    gen.dato = 20240902, gen.start = 815, gen.slut = 900, gen.std = 1.5f;
    struct Case {
        const char* hvad;
        Laeser laeser;
        std::string bytes;
        std::vector<Raekke> rows;
        // Compared only for ReadTabulexSkema; in the other cases the value has no effect. It is
        // the number of five-day weeks needed for the highest day: day 7 needs 2 and day 3 needs
        // 1, while 9999 is disregarded and leaves 1.
        uint32_t cyklus;
    } cases[] = {
        {"by date: fields, blanks out of the subject, comments skipped", ReadExtSkemaDato,
         "'a comment\nABC,2024,9,2,3,M A,3b,101\n  'indented comment\n", {dato}, 1},
        {"by date: a separator first makes an empty first field", ReadExtSkemaDato, ",2024,9,2\n",
         {datoUden}, 1},
        {"by date: an empty line is a row", ReadExtSkemaDato, "\n", {Raekke{}}, 1},
        {"numbered events", ReadLectioSkema, "17,3b,ABC,MA,101,2,3,36,20240903\n", {lectio}, 1},
        {"cycle days: heading skipped, short code padded, suffix appended", ReadTabulexSkema,
         "[Skema]\nx,y,ABC,3b,z,101,7,4,a,b,35,A\n", {tab}, 2},
        {"cycle days: a five-letter code as it is, a suffix with '-' left off", ReadTabulexSkema,
         "x,y,ABC,3b,z,101,3,4,a,b,FYSIK,-\n", {R("3b", "ABC", "FYSIK", "101", 3, 4)}, 1},
        {"cycle days: an empty line is a row, a huge day number does not make the cycle", ReadTabulexSkema,
         "\nx,y,ABC,3b,z,101,9999,4\n", {Raekke{}, R("3b", "ABC", "", "101", 9999, 4)}, 1},
        {"generic: blanks vanish, time and standard lessons", ReadExtSkema, " 3b , M  A ,ABC, 101 ,20240902,0,815,900,1.5\n",
         {gen}, 1},
        {"generic: a separator first makes an empty first field", ReadExtSkema, ";MA\n", {R("", "", "MA", "", 0, 0)}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hvad);
        // A value that no case expects, so a reader that fails to set the global is caught, and
        // nothing carries over from the case before.
        gImportCyklus = 7;
        EXPECT_EQ(Laes(c.laeser, c.bytes), c.rows);
        if (c.laeser == ReadTabulexSkema) {
            EXPECT_EQ(gImportCyklus, c.cyklus);
        }
    }
}

TEST(ExtSkema, CycleDays)
{
    struct Case {
        // Cycle days count from 1 with five to a week. Day 8 is thus week 2, day 3, and from
        // Monday 20240902 that is 9 days on, 20240911. Day 0 gives 0 throughout. Day 265 is the
        // last day of week 53; day 266 still has a week and a day but no date.
        uint32_t n, uge, dag, dato;
    } cases[] = {
        {0, 0, 0, 0},          {1, 1, 1, 20240902}, {5, 1, 5, 20240906},   {6, 2, 1, 20240909},
        {7, 2, 2, 20240910},   {8, 2, 3, 20240911}, {10, 2, 5, 20240913}, {11, 3, 1, 20240916},
        {265, 53, 5, 20250905}, {266, 54, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(CyklusUge(c.n), c.uge);
        EXPECT_EQ(CyklusDag(c.n), c.dag);
        EXPECT_EQ(CyklusDato(20240902, c.n), c.dato);
    }
}

TEST(ExtSkema, NumberedEventWeeksAcrossNewYear)
{
    // Weeks 2024-50 to 2025-02: Monday 9 December 2024 to Friday 10 January 2025.
    struct Case {
        // The year is found from the period, since the week number alone does not give it. Week 1,
        // day 2 is 20241231 because ISO week 1 of 2025 begins on Monday 30 December. The date is 0
        // for a week outside the period, for week 53 when the year has only 52, for day 0 or 8,
        // and for a period that ends before it begins. 2020 does have a week 53.
        uint32_t fra, til, uge, dag, dato;
    } cases[] = {
        {20241209, 20250110, 51, 3, 20241218}, {20241209, 20250110, 1, 2, 20241231},
        {20241209, 20250110, 2, 5, 20250110},  {20241209, 20250110, 52, 1, 20241223},
        {20241209, 20250110, 10, 1, 0},        {20241209, 20250110, 53, 1, 0},
        {20241209, 20250110, 50, 0, 0},        {20241209, 20250110, 50, 8, 0},
        {20201221, 20210108, 53, 4, 20201231}, {20250110, 20241209, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.uge) + "/" + std::to_string(c.dag));
        EXPECT_EQ(LectioDato(c.fra, c.til, c.uge, c.dag), c.dato);
    }
}

TEST(ExtSkema, NameConversion)
{
    // The classes 3.b and 3b differ only by the dot, and the subjects ma and MA only by case, so a
    // loose comparison would rename too many rows.
    const std::string skema = "1,3.b,ABC,ma,K 1,1,1\n2,3.a,DEF,MA,K 2,1,2\n3,3b,GHI,fy,K 1,1,3\n";
    struct Case {
        const char* hvad;
        ExtNavn hvadNavn;
        std::string fil;
        // The chosen column of all three rows in file order, so rows that must stay unchanged are
        // checked too. With "3.a,3.b" followed by "3.b;4x", the first two rows both end as 4x.
        std::vector<std::string> efter;
    } cases[] = {
        {"a line renames every equal class", ExtNavn::Klasse, "3.b,3b\n", {"3b", "3.a", "3b"}},
        {"a line with one name renames nothing", ExtNavn::Klasse, "3.b\n3.a,\n", {"3.b", "3.a", "3b"}},
        {"a later line sees earlier names", ExtNavn::Klasse, "3.a,3.b\n3.b;4x\n", {"4x", "4x", "3b"}},
        {"names compare exactly", ExtNavn::Fag, "MA,MAT\n", {"ma", "MAT", "fy"}},
        {"rooms, quoted, with blanks inside", ExtNavn::Lokale, "\"K 1\",\"Fys 1\"\n", {"Fys 1", "K 2", "Fys 1"}},
        {"UTF-8 conversion file", ExtNavn::Klasse, "3.b,3\xC3\xA6\n", {"3\xe6", "3.a", "3b"}},
        {"teachers' initials", ExtNavn::Initialer, "ABC,AB\nGHI,GH\n", {"AB", "DEF", "GH"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hvad);
        // Conversion changes the rows in place, so each case must read the timetable afresh.
        ExtRaekker rows;
        ReadUntisSkema(skema, &rows, nullptr);
        KonverterNavne(c.fil, c.hvadNavn, &rows, nullptr);
        std::vector<std::string> efter;
        for (size_t i = 1; i < rows.size(); ++i)
            efter.push_back(c.hvadNavn == ExtNavn::Klasse      ? rows.Tekst(rows[i].Klasse)
                            : c.hvadNavn == ExtNavn::Fag       ? rows.Tekst(rows[i].Fag)
                            : c.hvadNavn == ExtNavn::Initialer ? rows.Tekst(rows[i].Initialer)
                                                               : rows.Tekst(rows[i].Lokale));
        EXPECT_EQ(efter, c.efter);
    }
}

TEST(ExtSkema, FilesOfAFolder)
{
    TempDir dir;
    // The last argument is the number of bytes without the terminating zero, and must be changed
    // along with the text. Files 43 and 3 are both present to show that number 3 picks its own
    // file.
    ASSERT_TRUE(SkrivWholeFile(dir.File("skema43.txt"), "1,3.b,ABC,MA,101,2,3\n", 21));
    ASSERT_TRUE(SkrivWholeFile(dir.File("skema3.txt"), "1,3c,ABC,MA,101,2,3\n", 20));
    ASSERT_TRUE(SkrivWholeFile(dir.File("klasser.txt"), "3.b,3b\n", 7));
    ASSERT_TRUE(SkrivWholeFile(dir.File("lokaler.txt"), "101,K1\n", 7));
    ASSERT_TRUE(SkrivWholeFile(dir.File("lærere.txt"), "ABC,AB\n", 7));
    ExtRaekker rows;
    EXPECT_EQ(UntisSkemaSti(dir.Path(), 3), JoinPath(dir.Path(), "skema3.txt"));
    EXPECT_EQ(LaesUntisSkemaFil(dir.Path(), 3, &rows, nullptr), 1u);
    EXPECT_STREQ(rows.Tekst(rows[1].Klasse), "3c");
    // Reads into the same object as before; the row from file 3 is replaced, not added to, so
    // rows[1] is now class 3.b.
    EXPECT_EQ(LaesUntisSkemaFil(dir.Path(), 43, &rows, nullptr), 1u);
    KonverterRaekker(dir.Path(), &rows, nullptr);   // fag.txt is missing: subjects stay
    EXPECT_STREQ(rows.Tekst(rows[1].Klasse), "3b");
    EXPECT_STREQ(rows.Tekst(rows[1].Lokale), "K1");
    EXPECT_STREQ(rows.Tekst(rows[1].Fag), "MA");
    EXPECT_STREQ(rows.Tekst(rows[1].Initialer), "AB");
    // A missing file gives no rows.
    EXPECT_EQ(LaesUntisSkemaFil(dir.Path(), 0, &rows, nullptr), 0u);
    // The converted row from the earlier read is gone too: a failed read leaves only the
    // placeholder, not old data.
    EXPECT_EQ(rows.size(), 1u);
    EXPECT_EQ(LaesTabulexSkemaFil(dir.Path(), &rows, nullptr), 0u);
    EXPECT_EQ(LaesExtSkemaFil(dir.Path(), "mangler.txt", &rows, nullptr), 0u);
}

}  // namespace
