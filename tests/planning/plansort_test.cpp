// The order of subject-on-team lists: activity, subject, level; unknown subjects first.
#include "planning/plansort.h"

#include <gtest/gtest.h>

#include <vector>

#include "store/tally/tally_fixture.h"

namespace {

using talfix::Ny;

class PlanSort : public talfix::TallyTest {};

TEST_F(PlanSort, SubjectOnTeamByActivitySubjectAndLevel)
{
    const auto akti = [](const char* n) { return Ny(gTabDef_akti, gTabData_akti, {{"Aktivitet", n}}, 10); };
    const auto skfa = [](const char* f, const char* niv) {
        return Ny(gTabDef_skfa, gTabData_skfa, {{"Skolefag", f}, {"Niveau", niv}}, 10);
    };
    const auto skph = [](uint32_t a, uint32_t f) {
        return Ny(gTabDef_skph, gTabData_skph, {{"akti_id", a}, {"skfa_id", f}}, 10);
    };
    const uint32_t a3b = akti("3b"), a1a = akti("1a"), aAe = akti("\xc6gir"), aAa = akti("\xc5" "en"), az = akti("zz");
    const uint32_t maB = skfa("MA", "B"), maA = skfa("MA", "A"), da = skfa("DA", "A"), fys = skfa("FYS", "A");
    const uint32_t p1 = skph(a3b, maB), p2 = skph(a3b, maA), p3 = skph(a1a, fys), p4 = skph(a3b, da),
                   p5 = skph(aAe, da), p6 = skph(aAa, da), p7 = skph(az, da), p8 = skph(a1a, 999);

    std::vector<uint32_t> v = {p1, p2, p3, p4, p5, p6, p7, p8};
    SortSkphObjTab(v.data(), v.size());
    // The subject code right of the activity: DA before MA; the level last; the unknown
    // subject first; Å and Æ after the letters A-z by their code-page values.
    EXPECT_EQ(v, (std::vector<uint32_t>{p8, p3, p4, p2, p1, p7, p6, p5}));

    std::vector<uint32_t> en = {p1};
    SortSkphObjTab(en.data(), en.size());
    EXPECT_EQ(en, std::vector<uint32_t>{p1});
}

}  // namespace
