#include "students/sortrows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Rows by record number: a name and a number per record; column 1 the name (Danish order),
// column 2 the number right-aligned in four characters.
struct Liste {
    std::vector<std::string> navne;
    std::vector<int> tal;
};

bool Format(void*, int kolonne, int* bredde, bool* dansk)
{
    if (kolonne != 1 && kolonne != 2) return false;
    *bredde = kolonne == 1 ? 10 : 4;
    *dansk = kolonne == 1;
    return true;
}

std::string Celle(void* owner, int kolonne, uint32_t, uint32_t y, uint32_t)
{
    const Liste& l = *static_cast<Liste*>(owner);
    if (kolonne == 1) return l.navne[y];
    char buf[8];
    std::snprintf(buf, sizeof buf, "%4d", l.tal[y]);
    return buf;
}

TEST(SortRowsByColumns, DanishLettersNumbersAndDirection)
{
    Liste l{{"", "Åse", "Ærø", "Øst", "Bo", "Bo"}, {0, 1, 2, 3, 10, 9}};
    struct Case {
        std::vector<uint32_t> raekker;   // [0] unused
        int kolonner[4];
        int flags;
        std::vector<uint32_t> efter;
    } cases[] = {
        {{0, 1, 2, 3}, {1, 0, 0, 0}, 0, {0, 2, 3, 1}},
        {{0, 1, 2, 3}, {1, 0, 0, 0}, kSortFaldende, {0, 1, 3, 2}},
        {{0, 4, 1, 5}, {1, 2, 0, 0}, 0, {0, 5, 4, 1}},   // Bo 9 before Bo 10: numbers by value
        {{0, 4, 5, 3}, {2, 0, 0, 0}, 0, {0, 3, 5, 4}},
        {{0, 3}, {1, 0, 0, 0}, kSortFaldende, {0, 3}},    // one row stays
        {{0, 3, 1}, {0, 7, 0, 0}, 0, {0, 3, 1}},          // no known column: unchanged
    };
    for (Case& c : cases) {
        SortRowsByColumns(&l, Format, Celle, c.kolonner, 'Y', c.raekker.data(), uint32_t(c.raekker.size() - 1), 6,
                          c.flags);
        EXPECT_EQ(c.raekker, c.efter);
    }
}

}  // namespace
