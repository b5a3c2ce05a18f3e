// The external postings import in the real program: karv.exe on the export tests' school
// with the entry switched on; the command, the explanation, dialog 164 filled by keys, the
// two questions, the postings saved, the log shown; a file that is not there.
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "platform/profile.h"
#include "resources/karv_res.h"
#include "store/eventrows.h"
#include "store/loadsave.h"
#include "support/ui/karvprocess.h"
#include "support/ui/screenshot.h"
#include "school_program.h"

namespace {

bool Until(const std::function<bool()>& f)
{
    return Karv::WaitFor([&]() -> HWND { return f() ? GetDesktopWindow() : nullptr; }, 20000) != nullptr;
}

class ExtPostProgram : public SkoleProgram {
protected:
    void SetUp() override
    {
        SkoleProgram::SetUp();
        IniWriteString("flag", "extpostimport", "ja", gIniFil);
        IniWriteString("ExtPost", "path", dir.Path().c_str(), gIniFil);
    }
    HWND Start(Karv& k) const
    {
        if (!k.Start(ProgramArgs(data, prog))) return nullptr;
        HWND main = k.WaitMain();
        return main && k.WaitLoaded(main) ? main : nullptr;
    }
    // The command, OK to the explanation: dialog 164 with the focus in the empty file name.
    static HWND Dialog(const Karv& k, HWND main)
    {
        PostMessageA(main, WM_COMMAND, IDM_EXT_POST_IMPORT, 0);
        Box b = k.WaitBox(30000, "ExtPost-import");
        if (!b.hwnd) return nullptr;
        Karv::Answer(b, IDOK);
        if (!Until([&] { return !IsWindow(b.hwnd); })) return nullptr;
        return k.WaitBox(30000, "Extern import").hwnd;
    }
    static void Svar(const Karv& k, const char* caption, const std::string& start, int id, const char* billede = nullptr)
    {
        Box b = k.WaitBox(30000, caption);
        ASSERT_TRUE(b.hwnd) << start;
        EXPECT_EQ(b.text.substr(0, start.size()), start);
        if (billede) {
            RedrawWindow(b.hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
            EXPECT_FALSE(SaveWindowPng(b.hwnd, billede).empty());
        }
        Karv::Answer(b, id);
        EXPECT_TRUE(Until([&] { return !IsWindow(b.hwnd); }));
    }
};

TEST_F(ExtPostProgram, TheFileIsImportedAfterBothQuestionsAndAMissingFileEndsTheRun)
{
    const std::string fil = "KarvNr=5;Aar=2025;Maaned=2;AnsvarsNr=1\r\nABC;1a;20250203;2,5\r\nDEF;2b;20250204;1,25\r\n";
    std::FILE* f = std::fopen(dir.File("post.txt").c_str(), "wb");
    ASSERT_TRUE(f);
    std::fwrite(fil.data(), 1, fil.size(), f);
    std::fclose(f);

    Karv k;
    HWND main = Start(k);
    ASSERT_TRUE(main);

    // a name that is not there: the box, and the run ends
    HWND dlg = Dialog(k, main);
    ASSERT_TRUE(dlg);
    Type("mangler.txt");
    Press(VK_RETURN);
    Svar(k, "ExtPost - Fejl", "ExtPost filen ikke fundet.", IDOK);
    EXPECT_TRUE(Until([&] { return !IsWindow(dlg); }));
    ASSERT_TRUE(Karv::Idle(main));

    // the file: summary, Yes, Yes; the log is shown
    dlg = Dialog(k, main);
    ASSERT_TRUE(dlg);
    Type("post.txt");
    Press(VK_RETURN);
    Svar(k, "ExtPost - Import", "Der er undersøgt 2 postering(er)\nDer er konstateret 0 mangler/periodefejl\n", IDYES,
         "extpost_oversigt");
    Svar(k, "ExtPost - Import", "ExtPost-filen er nu klar til import.", IDYES);
    HWND vist = nullptr;
    EXPECT_TRUE(Until([&] {
        vist = FindWindowA("Notepad", nullptr);
        if (!vist) vist = FindWindowA(nullptr, "Extern post import log!");
        return vist != nullptr;
    }));
    if (vist) PostMessageA(vist, WM_CLOSE, 0, 0);
    EXPECT_NE(ReadAll(dir.File("log\\ExtPost.log")).find("Indlæst i KARV"), std::string::npos);
    EXPECT_EQ(IniGetString("ExtPost", "filnavn", "", gIniFil), "post.txt");

    ASSERT_TRUE(Karv::Idle(main));
    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(k.WaitExit(60000), 0);

    // the saved month holds both postings, as new own postings
    ASSERT_EQ(LoadAllData(false), 0);
    int fundet = 0;
    TabData* feb = TimoakMndTabForDato(20250203);
    TimoakRec p;
    for (uint32_t r = 1; feb && ReadTimoakRow(feb, r, &p); ++r) {
        if (!(p.Status & kSyncIBrug) || p.id != 0) continue;
        if (p.Dato == 20250203 && p.Timer == 250) ++fundet;
        if (p.Dato == 20250204 && p.Timer == 125) ++fundet;
    }
    EXPECT_EQ(fundet, 2);
}

}  // namespace
