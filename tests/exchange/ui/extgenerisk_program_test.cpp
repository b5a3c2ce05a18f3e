// The generic schedule import in the real program: karv.exe on the export tests' school with
// the entry switched on; the command, the explanation, dialog 164 filled by keys, the two
// questions, the event saved in its week, the log shown; a file that is not there.
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "platform/profile.h"
#include "resources/karv_res.h"
#include "store/calendar.h"
#include "store/eventrows.h"
#include "store/events.h"
#include "store/loadsave.h"
#include "support/ui/karvprocess.h"
#include "school_program.h"

namespace {

class ExtSkemaProgram : public ExtImportProgram {
protected:
    ExtSkemaProgram() : ExtImportProgram({"extskemaimport", "ExtSkema", IDM_EXT_SKEMA_IMPORT, "ExtSkema-import"}) {}
};

TEST_F(ExtSkemaProgram, TheRowsArePlacedAfterBothQuestionsAndAMissingFileEndsTheRun)
{
    // 2024-09-03 is a Tuesday; the row is placed by clock time.
    const std::string fil = "' klasse;fag;lærer;lokale;dato;lektion;start;slut;std\r\n"
                            "1a;MA;ABC;101;20240903;0;1000;1045;1\r\n";
    std::FILE* f = std::fopen(dir.File("skema.txt").c_str(), "wb");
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
    Svar(k, "ExtSkema - Fejl", "ExtSkema filen ikke fundet.", IDOK);
    EXPECT_TRUE(Until([&] { return !IsWindow(dlg); }));
    ASSERT_TRUE(Karv::Idle(main));

    // the file: summary, Yes, Yes; the log is shown
    dlg = Dialog(k, main);
    ASSERT_TRUE(dlg);
    Type("skema.txt");
    Press(VK_RETURN);
    Svar(k, "ExtSkema - Import", "Der er undersøgt 1 skema begivenhed(er)\n", IDYES);
    Svar(k, "ExtSkema - Import", "ExtSkema-filen er nu klar til import.", IDYES);
    HWND vist = nullptr;
    EXPECT_TRUE(Until([&] {
        vist = FindWindowA("Notepad", nullptr);
        if (!vist) vist = FindWindowA(nullptr, "Extern Skema import log!");
        return vist != nullptr;
    }));
    if (vist) PostMessageA(vist, WM_CLOSE, 0, 0);
    EXPECT_NE(LaesAll(dir.File("log\\ExtSkema.log")).find("Indlæst i KARV"), std::string::npos);
    EXPECT_EQ(IniGetString("ExtSkema", "filnavn", "", gIniFil), "skema.txt");

    ASSERT_TRUE(Karv::Idle(main));
    EXPECT_EQ(Close(k, main, 60000), 0);

    // the saved week holds the imported event on Tuesday at 10:00
    ASSERT_EQ(LoadAllData(false), 0);
    int fundet = 0;
    TabData* uge = SkemabegUgeTabForKolonne(WeekToColumn(WeekOfDate(20240903)));
    SkeRec s;
    for (uint32_t r = 1; uge && LaesSkeRow(uge, r, &s); ++r)
        if ((s.Status & 0x240) == 0x240 && s.Dag == 2 && s.Lektion == 0 && s.Starttid == 1000 && s.Sluttid == 1045)
            ++fundet;
    EXPECT_GE(fundet, 1);
}

}  // namespace
