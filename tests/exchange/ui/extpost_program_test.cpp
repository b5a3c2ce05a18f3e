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

class ExtPostProgram : public ExtImportProgram {
protected:
    ExtPostProgram() : ExtImportProgram({"extpostimport", "ExtPost", IDM_EXT_POST_IMPORT, "ExtPost-import"}) {}
};

TEST_F(ExtPostProgram, TheFileIsImportedAfterBothQuestionsAndAMissingFileEndsTheRun)
{
    const std::string fil = "KarvNr=5;Aar=2025;Maaned=2;AnsvarsNr=1\r\nABC;1a;20250203;2,5\r\nDEF;2b;20250204;1,25\r\n";
    std::FILE* f = std::fopen(dir.File("post.txt").c_str(), "wb");
    ASSERT_TRUE(f);
    std::fwrite(fil.data(), 1, fil.size(), f);
    std::fclose(f);

    Karv k;
    HWND main = Open(k);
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
    EXPECT_NE(LaesAll(dir.File("log\\ExtPost.log")).find("Indlæst i KARV"), std::string::npos);
    EXPECT_EQ(IniGetString("ExtPost", "filnavn", "", gIniFil), "post.txt");

    ASSERT_TRUE(Karv::Idle(main));
    EXPECT_EQ(Close(k, main, 60000), 0);

    // the saved month holds both postings, as new own postings
    ASSERT_EQ(LoadAllData(false), 0);
    int fundet = 0;
    TabData* feb = TimoakMndTabForDato(20250203);
    TimoakRec p;
    for (uint32_t r = 1; feb && LaesTimoakRow(feb, r, &p); ++r) {
        if (!(p.Status & kSyncIBrug) || p.id != 0) continue;
        if (p.Dato == 20250203 && p.Timer == 250) ++fundet;
        if (p.Dato == 20250204 && p.Timer == 125) ++fundet;
    }
    EXPECT_EQ(fundet, 2);
}

}  // namespace
