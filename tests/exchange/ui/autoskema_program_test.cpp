// The automatic timetabler's answer in the real program: karv.exe on the export tests' school
// with a request and an answer waiting in data\. The menu's import makes the proposals, shows
// the log of unplaced entries and removes both files; the proposals are saved with the data.
// (The menu's states are read in the program's own process: autoskema_menu_test.cpp.)
#include <windows.h>

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "resources/karv_res.h"
#include "school_program.h"
#include "store/eventrows.h"
#include "store/loadsave.h"
#include "support/ui/karvprocess.h"
#include "support/ui/screenshot.h"

namespace {

struct TitelSoegning {
    const std::string* tekst;
    HWND fundet;
};

BOOL CALLBACK FindTitel(HWND h, LPARAM lp)
{
    auto* c = reinterpret_cast<TitelSoegning*>(lp);
    if (IsWindowVisible(h) && Title(h).find(*c->tekst) != std::string::npos) {
        c->fundet = h;
        return FALSE;
    }
    return TRUE;
}

// A visible top-level window of any process whose title holds the text (a log opens in the
// system's text viewer, else in the program's own log window).
HWND VinduMedTitel(const std::string& tekst)
{
    TitelSoegning s{&tekst, nullptr};
    EnumWindows(FindTitel, reinterpret_cast<LPARAM>(&s));
    return s.fundet;
}

using AutoskemaProgram = SkoleProgram;

TEST_F(AutoskemaProgram, TheMenusImportMakesProposalsAndLogsTheUnplacedEntries)
{
    const std::string exp = "{}\n";
    const std::string imp =
        R"({"skema_fundet":true,"skemabegivenheder":[
{"skemabeg_id":1,"dato":20240903,"lektion":2,"start":900,"slut":945,"risy_id":2,"skfa_id":55,"akti":[1001],"undervisere":[{"anfo_id":3001,"meda_id":1}],"loka":[401]},
{"skemabeg_id":2,"dato":20240904,"lektion":3,"start":1000,"slut":1045,"risy_id":2,"skfa_id":56,"akti":[1002],"undervisere":[],"loka":[402]}],
"ikke_placerede_planbegivenheder":[
{"akti_id":1001,"skfa_id":55,"undervisere":[{"anfo_id":3001}],"uger":[{"ugenr":202436,"lektioner":3}]},
{"akti_id":1001,"skfa_id":55,"undervisere":[{"anfo_id":3001}],"uger":[{"ugenr":202436,"lektioner":3}]}],
"fejlmeddelelser":[]})";
    ASSERT_TRUE(SkrivWholeFile(dir.File("data\\as_exp.json"), exp.data(), exp.size()));
    ASSERT_TRUE(SkrivWholeFile(dir.File("data\\as_imp.json"), imp.data(), imp.size()));

    Karv k;
    ASSERT_TRUE(k.Start(Args()));
    HWND main = k.WaitMain();
    ASSERT_TRUE(main);
    ASSERT_TRUE(Karv::Idle(main));

    PostMessageA(main, WM_COMMAND, IDM_IMPORT_ZODURODIZ, 0);
    Box b = k.WaitBox(60000, "Import afsluttet!");
    ASSERT_TRUE(b.hwnd);
    EXPECT_EQ(b.text, "Importfil er nu indlæst");
    Karv::Answer(b, IDOK);

    HWND log = Karv::WaitFor([] { return VinduMedTitel("ZoduRodizIkkePlaceret"); }, 60000);
    if (!log) log = Karv::WaitFor([] { return VinduMedTitel("Auto Skema import log!"); }, 1000);
    ASSERT_TRUE(log);
    EXPECT_FALSE(GemWindowPng(log, "karv_autoskema_import_log").empty());
    PostMessageA(log, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(log); }, 30000));
    ASSERT_TRUE(Karv::Idle(main));

    EXPECT_TRUE(WaitUntil([&] { return !Exists(dir.File("data\\as_imp.json")); }, 30000));
    EXPECT_FALSE(Exists(dir.File("data\\as_exp.json")));
    EXPECT_EQ(LaesFileBytes(dir.File("log\\ZoduRodizIkkePlaceret.log")),
              "Planlagte skemabegivenheder, som ikke kunne placeres!\n\n"
              "Aktivitet: 1a; Skolefag: MA - ; Underviser: ABC;  Antal ikke placerede: 2 ud af 3.\n");
    EXPECT_EQ(Close(k, main, 60000), 0);

    // The proposals were saved: status 0x80, this installation's, one standard lesson.
    ASSERT_EQ(LoadAllData(false), 0);
    int forslag = 0;
    HverUgeTabel([&](TabData* t, uint32_t) {
        for (uint32_t r = 1; r < t->wRecCnt; ++r) {
            const SkeRec s = LaesBeg(t, r);
            if (s.Status != 0x80) continue;
            ++forslag;
            EXPECT_EQ(+s.Ejer, 5);
            EXPECT_FLOAT_EQ(+s.Antal_std_lektioner, 1.0f);
        }
    });
    EXPECT_EQ(forslag, 2);
}

}  // namespace
