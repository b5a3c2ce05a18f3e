// Shadowed subjects: ageing ini\skph.ini after a load and writing the run's marks back.
#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/statescope.h"
#include "store/rules_fixture.h"
#include "windows/skph.h"

namespace {

class SkphTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        CreateFolder(dir_.File("ini"));
        for (uint32_t id : {11u, 12u, 13u}) akti_.push_back(Add("akti", {{"id", id}, {"Type", "HOLD"}}));
        for (uint32_t id : {21u, 22u}) skfa_.push_back(Add("skfa", {{"id", id}, {"Skolefag", "fa"}}));
        ab_ = Add("skph", {{"akti_id", akti_[0]}, {"skfa_id", skfa_[0]}});
        bc_ = Add("skph", {{"akti_id", akti_[1]}, {"skfa_id", skfa_[1]}});
        cb_ = Add("skph", {{"akti_id", akti_[2]}, {"skfa_id", skfa_[1]}});
    }
    ReplaceFaultScope replaceFault_;
    std::string Fil() const { return LaesFileBytes(dir_.File("ini/skph.ini")); }
    void SetFil(const std::string& s) const { SkrivFileBytes(dir_.File("ini/skph.ini"), s); }
    static uint8_t Mark(uint32_t r)
    {
        const Tabel t = T("skph");
        return GetRec(t.data, r, t.def)[t.def->Felt[FindFieldByName(t.def, "SkygFaget")].Offset];
    }
    static void SetMark(uint32_t r, uint32_t v) { SetField(T("skph"), r, {"SkygFaget", v}); }
    std::vector<uint32_t> akti_, skfa_;
    uint32_t ab_ = 0, bc_ = 0, cb_ = 0;
};

TEST_F(SkphTest, AgeingMarksExistingAndAgesMissing)
{
    SetMark(cb_, 1);   // whatever the table brings is replaced
    SetFil("11,21,3\n"     // exists: age 0, marked
           "12,21,5\n"     // missing: age 6
           "13,21,6\n"     // missing: dropped
           "12,22,0\n"
           "12,22,2\n"     // a second line of one relation: also age 0
           "13,22\n"       // two fields: gone, logged
           "x\n");
    const std::string log = dir_.File("karv.log");
    ASSERT_EQ(LogOpen(log), 0);
    AgeSkphIni();
    LogClose(0);
    EXPECT_EQ(Fil(), "11,21,0\n12,21,6\n12,22,0\n12,22,0\n");
    EXPECT_EQ(Mark(ab_), 1);
    EXPECT_EQ(Mark(bc_), 1);
    EXPECT_EQ(Mark(cb_), 0);
    EXPECT_NE(LaesFileBytes(log).find("linje 6"), std::string::npos);
    EXPECT_NE(LaesFileBytes(log).find("13,22"), std::string::npos);

    // At the save the duplicate goes; the marks stay.
    EXPECT_TRUE(SaveSkphIni());
    EXPECT_EQ(Fil(), "11,21,0\n12,21,6\n12,22,0\n");
    EXPECT_EQ(Mark(ab_), 1);
    EXPECT_EQ(Mark(bc_), 1);
}

TEST_F(SkphTest, RoundTripAndTheRunsChanges)
{
    const std::string fil = "11,21,0\n012,22,0\n99,21,4\n";
    SetFil(fil);
    AgeSkphIni();
    EXPECT_EQ(Fil(), "11,21,0\n012,22,0\n99,21,5\n") << "texts kept as read";
    SetFil("11,21,0\r\n012,22,0\r\n99,21,5\r\n");
    AgeSkphIni();
    const std::string lf = "11,21,0\n012,22,0\n99,21,6\n";
    EXPECT_EQ(Fil(), lf);
    EXPECT_TRUE(SaveSkphIni());
    EXPECT_EQ(Fil(), lf) << "nothing changed";

    SetMark(bc_, 0);   // unmarked in the run
    SetMark(cb_, 1);   // marked in the run
    EXPECT_TRUE(SaveSkphIni());
    EXPECT_EQ(Fil(), "11,21,0\n99,21,6\n13,22,0\n");
    AgeSkphIni();
    EXPECT_EQ(Mark(cb_), 1);
    EXPECT_EQ(Mark(bc_), 0);
    EXPECT_EQ(Fil(), "11,21,0\n13,22,0\n") << "age 6 dropped at the seventh run";
}

TEST_F(SkphTest, MissingFileAndFailuresKeepWhatIsThere)
{
    AgeSkphIni();
    EXPECT_EQ(Mark(ab_), 0);
    SetMark(ab_, 1);
    EXPECT_TRUE(SaveSkphIni());
    EXPECT_EQ(Fil(), "11,21,0\n");

    SetMark(cb_, 1);
    gReplaceFaultHook = [](const std::string&) { return false; };
    EXPECT_FALSE(SaveSkphIni());
    gReplaceFaultHook = nullptr;
    EXPECT_EQ(Fil(), "11,21,0\n");

    // A read-only copy reads the marks and never rewrites the file.
    gSkemaLaast = 1;
    SetFil("11,21,0\n12,21,2\n");
    AgeSkphIni();
    EXPECT_EQ(Mark(ab_), 1);
    EXPECT_EQ(Mark(cb_), 0);
    SetMark(cb_, 1);
    EXPECT_FALSE(SaveSkphIni());
    EXPECT_EQ(Fil(), "11,21,0\n12,21,2\n");

    // A file that is there but cannot be read: no marks, never replaced.
    gSkemaLaast = 0;
    gOpenFaultHook = [](const std::string& p, const char*) { return p.find("skph") != std::string::npos ? 13 : 0; };
    AgeSkphIni();
    EXPECT_FALSE(SaveSkphIni());
    gOpenFaultHook = nullptr;
    EXPECT_EQ(Mark(ab_), 0);
    EXPECT_EQ(Fil(), "11,21,0\n12,21,2\n");
}

}  // namespace
