// The schedule imports in the real program, one start: Untis by week through the menu command
// with its two questions and the week dialog (a wrong week, then the right one typed), the cycle file through its menu command with the
// method dialog's "ignore" chosen by keys after the summary of what is missing, and the numbered-event file through Ctrl+Alt+L
// followed by Ctrl+Z and "Ja". The saved weeks show what stayed.
#include <windows.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "platform/profile.h"
#include "resources/karv_res.h"
#include "store/calendar.h"
#include "store/eventrows.h"
#include "store/events.h"
#include "store/loadsave.h"
#include "store/tabdata.h"
#include "store/tally/tallyutil.h"
#include "support/ui/karvprocess.h"
#include "support/ui/skemafind.h"
#include "school_program.h"
#include "store/rolleforslag.h"

namespace {

constexpr int kMappe = 1113, kUge = 1121, kFra = 1049, kTil = 1050, kIgnorer = 1136;

class SkemaImportProgram : public ExtImportProgram {
protected:
    SkemaImportProgram() : ExtImportProgram({"extskemaimport", "ExtSkema", IDM_IMPORT_UNTIS, "Untis-import"}) {}
    void SetUp() override
    {
        ExtImportProgram::SetUp();
        // Bell times on the classes, mathematics on both, every role proposal set.
        ASSERT_EQ(LoadAllData(false), 0);
        uint32_t risy = 0;
        for (uint32_t i = 1; i < gTabData_risy.wRecCnt; ++i)
            if (tally::U32(GetRec(&gTabData_risy, i, &gTabDef_risy), tally::TabFelt{&gTabDef_risy, "id"}) == 2) risy = i;
        ASSERT_NE(risy, 0u);
        uint8_t* r = GetRec(&gTabData_risy, risy, &gTabDef_risy);
        const auto off = [](const char* f) { return gTabDef_risy.Felt[FindFieldByName(&gTabDef_risy, f)].Offset; };
        for (int l = 0; l < 8; ++l) {
            WrU32(r + off("Starttid") + 4 * l, uint32_t(800 + 100 * l));
            WrU32(r + off("Sluttid") + 4 * l, uint32_t(845 + 100 * l));
        }
        const tally::TabFelt navn{&gTabDef_akti, "Aktivitet"};
        uint32_t ma = 0;
        for (uint32_t s = 1; s < gTabData_skfa.wRecCnt; ++s)
            if (tally::Txt(GetRec(&gTabData_skfa, s, &gTabDef_skfa), tally::TabFelt{&gTabDef_skfa, "Skolefag"}) ==
                std::string("MA"))
                ma = s;
        ASSERT_NE(ma, 0u);
        for (uint32_t a = 1; a < gTabData_akti.wRecCnt; ++a) {
            const std::string n(tally::Txt(GetRec(&gTabData_akti, a, &gTabDef_akti), navn));
            if (n != "1a" && n != "2b") continue;
            talfix::Saet(gTabDef_akti, GetRec(&gTabData_akti, a, &gTabDef_akti), {"risy_id", risy});
            talfix::Ny(gTabDef_skph, gTabData_skph, {{"akti_id", a}, {"skfa_id", ma}}, 10);
        }
        // Changed in place: their files are written again.
        MarkAllDirty(&gTabDef_risy, &gTabData_risy);
        MarkAllDirty(&gTabDef_akti, &gTabData_akti);
        uint32_t roller[kAntalRolleForslag];
        for (int i = 0; i < kAntalRolleForslag; ++i) roller[i] = 1;
        SaveDefaultRoller(roller);
        ASSERT_EQ(SaveAllData(false, false), 0);
        Toem();
        IniWriteString("menu", "untis", "ja", gIniFil);
        mappe = dir.Path();
        while (!mappe.empty() && (mappe.back() == '\\' || mappe.back() == '/')) mappe.pop_back();
        // Class 1.a of the other program is 1a here.
        Skriv("klasser.txt", "1.a;1a\r\n");
        Skriv("lokaler.txt", "");
        Skriv("fag.txt", "");
        // Week 37: Monday lesson 2 of 1a, Wednesday lesson 4 of 2b.
        Skriv("skema37.txt", "1;1.a;ABC;MA;101;1;2\r\n2;2b;DEF;MA;101;3;4\r\n");
        // Week 36: Monday lesson 1 of 2b clashes with another installation's event; Wednesday
        // lesson 5 of 1a does not.
        Skriv("skema.csv", "x;x;DEF;2b;x;101;1;1;x;x;MA;\r\nx;x;ABC;1a;x;101;3;5;x;x;MA;\r\n");
        // Week 38: Tuesday lesson 3 of 1a.
        Skriv("skema.txt", "11;1a;ABC;MA;101;2;3;38;\r\n");
    }
    void Skriv(const char* navn, const std::string& tekst) const
    {
        std::FILE* f = std::fopen(dir.File(navn).c_str(), "wb");
        ASSERT_TRUE(f);
        std::fwrite(tekst.data(), 1, tekst.size(), f);
        std::fclose(f);
    }
    // The boxes and dialogs on the screen, as "caption: text", for a failure's message.
    static std::string Vist()
    {
        std::string v;
        EnumWindows(
            [](HWND h, LPARAM lp) -> BOOL {
                char c[256] = {}, t[1024] = {};
                GetClassNameA(h, c, sizeof c);
                if (!IsWindowVisible(h) || std::string(c) != "#32770") return TRUE;
                GetWindowTextA(h, c, sizeof c);
                GetDlgItemTextA(h, 0xFFFF, t, sizeof t);
                *reinterpret_cast<std::string*>(lp) += std::string("[") + c + ": " + t + "] ";
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&v));
        return v;
    }
    // The next box with the caption: its text begins as given; answered and gone.
    static void Svar(const Karv& k, const char* caption, const std::string& start, int id)
    {
        Box b = k.WaitBox(30000, caption);
        ASSERT_TRUE(b.hwnd) << start << " / shown: " << Vist();
        EXPECT_EQ(b.text.substr(0, start.size()), start);
        Karv::Answer(b, id);
        EXPECT_TRUE(Until([&] { return !IsWindow(b.hwnd); }));
    }
    // The dialog of the caption, its fields set, and OK.
    static void Udfyld(const Karv& k, const char* caption, std::initializer_list<std::pair<int, std::string>> felter)
    {
        Box d = k.WaitBox(30000, caption);
        ASSERT_TRUE(d.hwnd) << caption;
        for (const auto& [id, tekst] : felter) SetDlgItemTextA(d.hwnd, id, tekst.c_str());
        Karv::Answer(d, IDOK);
        EXPECT_TRUE(Until([&] { return !IsWindow(d.hwnd); })) << caption;
    }
    // The log shown after a run, closed.
    static void LukLog(const char* titel)
    {
        HWND vist = nullptr;
        EXPECT_TRUE(Until([&] {
            vist = FindWindowA("Notepad", nullptr);
            if (!vist) vist = FindWindowA(nullptr, titel);
            return vist != nullptr;
        })) << titel;
        if (vist) PostMessageA(vist, WM_CLOSE, 0, 0);
        Until([&] { return !IsWindow(vist); });
    }
    // The imported events of own making in the week, as "day/lesson".
    static std::vector<std::string> Importerede(uint32_t uge)
    {
        std::vector<std::string> v;
        TabData* t = SkemabegUgeTabForKolonne(WeekToColumn(uge));
        SkeRec s;
        for (uint32_t r = 1; t && LaesSkeRow(t, r, &s); ++r)
            if ((s.Status & 0x248) == 0x240 && s.Forste == r)
                v.push_back(std::to_string(s.Dag) + "/" + std::to_string(s.Lektion));
        return v;
    }

    std::string mappe;
};

TEST_F(SkemaImportProgram, ByWeekCycleFileWithIgnoreAndNumberedEventsUndone)
{
    Karv k;
    HWND main = Open(k);
    ASSERT_TRUE(main);

    // Untis by week: No to the file by date, Yes to by week, the week dialog, the last question.
    PostMessageA(main, WM_COMMAND, WPARAM(IDM_IMPORT_UNTIS), 0);
    Svar(k, "Untis-import", "Untis-skema kan importeres efter dato", IDNO);
    Svar(k, "Untis-import", "Untis-skema kan importeres ugevis", IDYES);
    // A week that is no week keeps the dialog open with its box and the focus back in the
    // week, where the right one is typed.
    {
        Box d = k.WaitBox(30000, "UNTIS-Import");
        ASSERT_TRUE(d.hwnd);
        SetDlgItemTextA(d.hwnd, kMappe, mappe.c_str());
        SetDlgItemTextA(d.hwnd, kUge, "202460");
        Karv::Answer(d, IDOK);
        Svar(k, "Untis - Fejl", "Ugenr er ikke valid.", IDOK);
        EXPECT_TRUE(IsWindow(d.hwnd));
        EXPECT_TRUE(Until([&] { return GetForegroundWindow() == d.hwnd; }));
        TastInput(VK_HOME);
        TastInput(VK_END, false, false, true);
        Type("202437");
        char uge[32] = {};
        EXPECT_TRUE(Until([&] { return GetDlgItemTextA(d.hwnd, kUge, uge, sizeof uge) && std::string(uge) == "202437"; }))
            << uge;
        Press(VK_RETURN);
        EXPECT_TRUE(Until([&] { return !IsWindow(d.hwnd); }));
    }
    Svar(k, "Untis - Import", "Untis-filen er nu klar til import.", IDYES);
    LukLog("Untis import log!");
    ASSERT_TRUE(Karv::Idle(main));

    // The cycle file: the explanation, the week interval, the clash with another installation's
    // event, "ignore" chosen by keys, the last question.
    PostMessageA(main, WM_COMMAND, WPARAM(IDM_IMPORT_TABULEX), 0);
    Svar(k, "Extern-import", "Tabulex-skema importeres", IDYES);
    Udfyld(k, "Extern-Import", {{kMappe, mappe}, {kFra, "202436"}, {kTil, "202436"}});
    // The file's subject codes are padded to five characters ("0MA"): missing, placed without.
    Svar(k, "Extern - Fejl", "Der er undersøgt 2 begivenhed(er) \n", IDYES);
    {
        Box d = k.WaitBox(30000, "Extern skema import");
        ASSERT_TRUE(d.hwnd) << Vist() << LaesAll(dir.File("log\\skemaimport.log"));
        EXPECT_TRUE(Until([&] { return GetForegroundWindow() == d.hwnd; }));
        TastInput(VK_DOWN);
        TastInput(VK_DOWN);
        EXPECT_TRUE(Until([&] { return IsDlgButtonChecked(d.hwnd, kIgnorer) == BST_CHECKED; }));
        Karv::Answer(d, IDOK);
        EXPECT_TRUE(Until([&] { return !IsWindow(d.hwnd); }));
    }
    Svar(k, "Extern - Import", "Extern-filen er nu klar til import.", IDYES);
    LukLog("Extern import log!");
    ASSERT_TRUE(Karv::Idle(main));
    EXPECT_NE(LaesAll(dir.File("log\\skemaimport.log")).find("Skema fundet på aktivitet : 2b"), std::string::npos);

    // The numbered events through Ctrl+Alt+L, then Ctrl+Z and "Ja".
    SetForegroundWindow(main);
    EXPECT_TRUE(Until([&] { return GetForegroundWindow() == main; }));
    TastInput('L', true, true);
    Svar(k, "Lectio-import", "Lectio-skema importeres", IDYES);
    Udfyld(k, "Extern-Import", {{kMappe, mappe}, {kFra, "202438"}, {kTil, "202438"}});
    Svar(k, "Lectio - Import", "Lectio-filen er nu klar til import.", IDYES);
    LukLog("Lectio import log!");
    ASSERT_TRUE(Karv::Idle(main));
    SetForegroundWindow(main);
    EXPECT_TRUE(Until([&] { return GetForegroundWindow() == main; }));
    TastInput('Z', true);
    Svar(k, "Lectio-import", "Vil du fortryde extern import af skemadata for perioden: 202438 - 202438?", IDYES);
    ASSERT_TRUE(Karv::Idle(main));

    EXPECT_EQ(Close(k, main, 60000), 0);

    // Week 37 holds the two rows; week 36 only the row without a clash; week 38 nothing.
    ASSERT_EQ(LoadAllData(false), 0);
    EXPECT_EQ(Importerede(202437), (std::vector<std::string>{"1/2", "3/4"}));
    EXPECT_EQ(Importerede(202436), (std::vector<std::string>{"3/5"}));
    EXPECT_EQ(Importerede(202438), (std::vector<std::string>{}));
}

}  // namespace
