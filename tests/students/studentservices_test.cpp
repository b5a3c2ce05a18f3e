/*
 * Checks how MarkForeignTg sets the PlanlaegningsLaast byte of rows in the tg table: 0 when the
 * holder text equals EgenTgHolder() for the current gInsNr, otherwise 1. The fixture empties the
 * table before and after a test, and Add writes a row straight into the record bytes. The
 * remaining tests read the start value of gMorvikaModul and ask which settings keys are protected.
 */
#include "students/studentservices.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/statescope.h"
#include "store/dictionary.h"
#include "store/globals.h"
#include "store/settingkeys.h"
#include "store/tabdata.h"

namespace {

class TgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(FindTabByName("tg", &def, &data), 0);
        ResetTab(data, false, def);
        // Two fields are named Navn, and the second one in field order is the holder text. Without
        // a second one holder stays -1, and the ASSERT below stops the test before Add could use
        // it as an index.
        for (int i = 0, seen = 0; i < def->AntalFelter; ++i)
            if (std::strcmp(def->Felt[i].Navn, "Navn") == 0 && ++seen == 2) holder = i;
        laast = FindFieldByName(def, "PlanlaegningsLaast");
        ASSERT_GE(holder, 0);
        ASSERT_GE(laast, 0);
    }
    void TearDown() override
    {
        ResetTab(data, false, def);
    }
    uint32_t Add(const char* navn, const char* holderText, uint8_t status, uint8_t laastFoer)
    {
        uint32_t n = NewRec(data, def);
        uint8_t* rec = GetRec(data, n, def);
        // The group's own name, which may look like a holder text: it is not the one compared.
        std::strncpy(reinterpret_cast<char*>(rec + def->Felt[2].Offset), navn, def->Felt[2].Bredde - 1);
        std::strncpy(reinterpret_cast<char*>(FieldPtr(rec, def, holder)), holderText, def->Felt[holder].Bredde - 1);
        *FieldPtr(rec, def, laast) = laastFoer;
        *GetRecStatusPtr(data, n, def) = status;
        return n;
    }
    uint8_t Laast(uint32_t n) { return *FieldPtr(GetRec(data, n, def), def, laast); }

    TabDef* def = nullptr;
    TabData* data = nullptr;
    int holder = -1;
    int laast = -1;
    InsNrScope insNr_;
};

TEST_F(TgTest, GroupsHeldByOthersAreLockedForPlanning)
{
    gInsNr = 7;
    EXPECT_EQ(EgenTgHolder(), "KarvSkema - 7");
    struct Case {
        const char* holder;
        uint8_t foer;
        uint8_t efter;
    } cases[] = {
        {"KarvSkema - 7", 1, 0},     // ours: unlocked, also when it was locked
        {"KarvSkema - 17", 0, 1},
        {"KarvSkema - 07", 0, 1},
        {"karvskema - 7", 0, 1},     // exact bytes
        {"KarvSkema - 7 ", 0, 1},
        {"", 0, 1},                  // held by nobody
    };
    std::vector<uint32_t> recs;
    for (const Case& c : cases) recs.push_back(Add("KarvSkema - 7", c.holder, 10, c.foer));
    uint32_t fri = Add("", "", 0, 1);   // a free slot is passed over
    MarkForeignTg();
    for (size_t i = 0; i < recs.size(); ++i) EXPECT_EQ(Laast(recs[i]), cases[i].efter) << "'" << cases[i].holder << "'";
    EXPECT_EQ(Laast(fri), 1);

    // The same rows are marked again for another number: the row held by 7 goes from 0 to 1 and
    // the one held by 17 from 1 to 0.
    gInsNr = 17;
    MarkForeignTg();
    EXPECT_EQ(Laast(recs[0]), 1);
    EXPECT_EQ(Laast(recs[1]), 0);
}

TEST(StudentModuleTest, ModuleIsOffAtStart) { EXPECT_EQ(gMorvikaModul, 0); }

}  // namespace

namespace {

TEST(StudentModuleTest, ContactProgramFolderIsKeptFromServerImports)
{
    // Both kontakt keys are in the same section but get different answers, so the protection goes
    // by section and key together.
    EXPECT_TRUE(IsProtectedSettingKey("kontakt", "mvmappe"));
    EXPECT_FALSE(IsProtectedSettingKey("kontakt", "mvsvartid"));
    EXPECT_FALSE(IsProtectedSettingKey("flag", "morvikamodul"));
}

}  // namespace
