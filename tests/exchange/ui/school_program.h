// The real program on the export tests' school: its tables saved into a data folder of the
// test's own, with a program folder beside it and the settings a start reads.
#pragma once

#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "exchange/export_fixture.h"
#include "store/loadsave.h"
#include "support/ui/karvprocess.h"

class SkoleProgram : public ExportTest {
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        ASSERT_TRUE(Exists(KarvExe())) << KarvExe();
        data = dir.Path();
        prog = dir.File("prog\\");
        ASSERT_TRUE(CreateDirectoryA(prog.c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryA(dir.File("ini").c_str(), nullptr));
        gIniFil = dir.File("ini\\karv.ini");
        eksfix::SkrivProgramIni(gIniFil);
        eksfix::LavSkole();
        ASSERT_EQ(SaveAllData(false, false), 0);
        Toem();
    }

    std::string data, prog;
};
