// The real program on the export tests' school: its tables saved into a data folder of the
// test's own, with a program folder beside it and the settings a start reads.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "exchange/export_fixture.h"
#include "store/loadsave.h"
#include "platform/profile.h"
#include "support/ui/karvprocess.h"
#include "support/ui/screenshot.h"

class SkoleProgram : public ExportTest, public ProgramRun {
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
        const eksfix::Skole s = eksfix::LavSkole();
        AddToSchool(s);
        if (HasFatalFailure()) return;
        ASSERT_EQ(SaveAllData(false, false), 0);
        Toem();
    }
    // What a fixture adds to the school before it is saved.
    virtual void AddToSchool(const eksfix::Skole&) {}
};

// An external import run on the real program from outside: its menu entry switched on and
// dialog 164 opening on the test's folder; the command, the explanation, the dialog and the
// boxes that follow driven as a user would.
struct ExtImportKommando {
    const char* flag;       // key of section flag that adds the menu entry
    const char* sektion;    // section of dialog 164's folder and file name
    int kommando;           // the menu command
    const char* startTitel; // caption of the explanation box
};

class ExtImportProgram : public SkoleProgram {
protected:
    explicit ExtImportProgram(const ExtImportKommando& k) : k_(k) {}
    void SetUp() override
    {
        SkoleProgram::SetUp();
        IniWriteString("flag", k_.flag, "ja", gIniFil);
        IniWriteString(k_.sektion, "path", dir.Path().c_str(), gIniFil);
    }
    // Waits until a condition holds, for at most twenty seconds.
    static bool Until(const std::function<bool()>& f) { return WaitUntil(f, 20000); }
    // The command, OK to the explanation: dialog 164 with the focus in the empty file name.
    HWND Dialog(const Karv& k, HWND main) const
    {
        PostMessageA(main, WM_COMMAND, WPARAM(k_.kommando), 0);
        Box b = k.WaitBox(30000, k_.startTitel);
        if (!b.hwnd) return nullptr;
        Karv::Answer(b, IDOK);
        if (!Until([&] { return !IsWindow(b.hwnd); })) return nullptr;
        return k.WaitBox(30000, "Extern import").hwnd;
    }
    // The next box with the caption: its text begins as given; answered and gone (with a
    // screenshot of it first when named).
    static void Svar(const Karv& k, const char* caption, const std::string& start, int id, const char* billede = nullptr)
    {
        Box b = k.WaitBox(30000, caption);
        ASSERT_TRUE(b.hwnd) << start;
        EXPECT_EQ(b.text.substr(0, start.size()), start);
        if (billede) {
            RedrawWindow(b.hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
            EXPECT_FALSE(GemWindowPng(b.hwnd, billede).empty());
        }
        Karv::Answer(b, id);
        EXPECT_TRUE(Until([&] { return !IsWindow(b.hwnd); }));
    }

private:
    ExtImportKommando k_;
};
