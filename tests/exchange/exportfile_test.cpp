// The export file: the school's file byte for byte, the edge cases of its sections, and what
// a failed write leaves.
#include <gtest/gtest.h>

#include "export_fixture.h"
#include "store/loadsave.h"

namespace {

TEST_F(ExportTest, TheSchoolLoadedFromItsFolderExportsTheGoldenFile)
{
    eksfix::SkrivFlag(gIniFil);
    eksfix::LavSkole();
    ASSERT_EQ(SaveAllData(false, false), 0);
    Toem();
    ASSERT_EQ(LoadAllData(false), 0);
    ASSERT_EQ(WriteExportFile(), 0) << ExportFileError();
    EXPECT_EQ(ReadFileBytes(ExpFil()), ReadFileBytes(TestDataDir() + "exchange/exp.dat"));
}

}  // namespace
