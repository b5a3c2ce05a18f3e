#include "kit/numtext.h"

#include <string>

#include <gtest/gtest.h>

namespace {

// Types a sequence of keys; the last key's answer.
TalTastSvar Type(TalTekst* t, std::initializer_list<unsigned> keys)
{
    TalTastSvar last = TalTastSvar::Ingen;
    for (unsigned k : keys) last = TalTekstTast(t, k);
    return last;
}

TEST(NumberText, TheEditorsTexts)
{
    struct Case {
        int64_t value;
        int places, decimals;
        const char* text;
    } cases[] = {
        {12345, 5, 2, "   123,45"}, {-5, 5, 2, "-    0,05"},   {0, 5, 2, "     0,00"},
        {-150, 3, 2, "-  1,50"},    {7, 3, 0, "   7"},         {5, 3, 1, "   0,5"},
        // More integer digits than places: the places grow, the value stays whole.
        {123456789, 5, 2, " 1234567,89"}, {-99999999, 3, 2, "-999999,99"}, {12345, 3, 0, " 12345"},
    };
    for (const Case& c : cases) {
        const TalTekst t = LavTalTekstAf(c.value, c.places, c.decimals);
        EXPECT_EQ(t.Tekst, c.text) << c.value;
        EXPECT_EQ(t.Caret, t.Heltal) << c.value;
        // Nothing typed: exactly the value given comes back.
        EXPECT_EQ(TalTekstVaerdi(t), c.value) << c.value;
    }
    EXPECT_EQ(TalTekstVaerdi(LavTalTekstAf(INT32_MIN, 5, 2)), INT32_MIN);
}

TEST(NumberText, TypingLikeACalculator)
{
    TalTekst t = LavTalTekstAf(12345, 5, 2);
    EXPECT_EQ(TalTekstTast(&t, '6'), TalTastSvar::Aendret);
    EXPECT_EQ(t.Tekst, "  1236,45");
    EXPECT_EQ(TalTekstVaerdi(t), 123645);
    // The keypad's digits count; the fifth place fills, a sixth digit only beeps.
    EXPECT_EQ(TalTekstTast(&t, kTastNumpad0 + 7), TalTastSvar::Aendret);
    EXPECT_EQ(t.Tekst, " 12367,45");
    EXPECT_EQ(TalTekstTast(&t, '8'), TalTastSvar::Bip);
    EXPECT_EQ(t.Tekst, " 12367,45");

    // From zero the lone zero goes; the comma (or point) jumps to the decimals, which are
    // overwritten left to right and stay on the last one.
    TalTekst z = LavTalTekstAf(0, 5, 2);
    Type(&z, {'0', '4', '2', kTastKomma, '7', '5', '9'});
    EXPECT_EQ(z.Tekst, "    42,79");
    EXPECT_EQ(z.Caret, 8);
    TalTekst p = LavTalTekstAf(0, 5, 2);
    Type(&p, {'3', kTastDecimal, '1'});
    EXPECT_EQ(p.Tekst, "     3,10");

    // Backspace in the decimals zeroes and walks back to the last integer place; there it
    // takes the last digit away and leaves a 0 in an empty integer part.
    Type(&z, {kTastBack, kTastBack});
    EXPECT_EQ(z.Tekst, "    42,00");
    EXPECT_EQ(z.Caret, 5);
    Type(&z, {kTastDelete, kTastBack});
    EXPECT_EQ(z.Tekst, "     0,00");
    EXPECT_EQ(TalTekstVaerdi(z), 0);

    // The minus keys turn the sign.
    TalTekst s = LavTalTekstAf(250, 5, 2);
    Type(&s, {kTastMinus});
    EXPECT_EQ(s.Tekst, "-    2,50");
    EXPECT_EQ(TalTekstVaerdi(s), -250);
    Type(&s, {kTastSubtract});
    EXPECT_EQ(TalTekstVaerdi(s), 250);
}

TEST(NumberText, TheBoxWithoutDecimalsAndGrownPlaces)
{
    TalTekst b = LavTalTekstAf(7, 3, 0);
    EXPECT_EQ(TalTekstTast(&b, kTastKomma), TalTastSvar::Ingen);
    Type(&b, {'1', '2'});
    EXPECT_EQ(b.Tekst, " 712");
    EXPECT_EQ(TalTekstTast(&b, '3'), TalTastSvar::Bip);

    // A grown integer part is full: typing beeps and never writes past the text.
    TalTekst g = LavTalTekstAf(123456789, 5, 2);
    EXPECT_EQ(TalTekstTast(&g, '1'), TalTastSvar::Bip);
    Type(&g, {kTastBack});
    EXPECT_EQ(g.Tekst, "  123456,89");
    EXPECT_EQ(g.Tekst.size(), 11u);
}

}  // namespace
