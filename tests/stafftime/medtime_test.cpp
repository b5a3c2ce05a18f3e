#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "stafftime/medtime.h"

namespace {

std::string Cp1252(std::initializer_list<int> bytes)
{
    std::string s;
    for (int b : bytes) s += char(b);
    return s;
}

TEST(MedTimeSortKeyText, RewritesOnlyStarDigitsAndDanishLetters)
{
    struct Case {
        int in, out;
    } cases[] = {
        {'*', 255}, {'0', 238}, {'9', 247}, {0xE6, '{'}, {0xF8, '|'}, {0xE5, '}'}, {0xC6, '['}, {0xD8, '\\'},
        {0xC5, ']'}, {146, 146}, {145, 145}, {155, 155}, {134, 134}, {143, 143}, {157, 157}, {'Z', 'Z'}, {'a', 'a'},
    };
    for (const Case& c : cases) {
        char t = char(c.in);
        MedTimeSortKeyText(&t, 1);
        EXPECT_EQ(uint8_t(t), uint8_t(c.out)) << c.in;
    }
}

TEST(MedTimeSortKey, WeekAsANumberThenSubjectThenDanishOrder)
{
    const std::string zebra = "Zebra", aeroe = Cp1252({0xC6, 'r', 0xF8}), oester = Cp1252({0xD8, 's', 't', 'e', 'r'}),
                      aalborg = Cp1252({0xC5, 'l', 'b', 'o', 'r', 'g'}), kvote = Cp1252({'Z', 146});
    std::vector<std::pair<MedTimeSortKey, std::string>> linier = {
        {MakeMedTimeSortKey(10, true, "Ab", "Da"), "uge 10"},
        {MakeMedTimeSortKey(2, false, "Ab", ""), "uge 2 uden fag"},
        {MakeMedTimeSortKey(2, true, aalborg, "Da"), "Alborg"},
        {MakeMedTimeSortKey(2, true, oester, "Da"), "Oster"},
        {MakeMedTimeSortKey(2, true, kvote, "Da"), "Z'"},
        {MakeMedTimeSortKey(2, true, aeroe, "Da"), "Aero"},
        {MakeMedTimeSortKey(2, true, zebra, "Da"), "Zebra"},
        {MakeMedTimeSortKey(2, true, "1a", "Da"), "1a"},
    };
    std::stable_sort(linier.begin(), linier.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string orden;
    for (const auto& l : linier) orden += l.second + ";";
    // ’ (146) sorts as itself, after the letters; digits after every letter.
    EXPECT_EQ(orden, "Zebra;Z';Aero;Oster;Alborg;1a;uge 2 uden fag;uge 10;");
}

}  // namespace
