// The export's dialogs in the real program: karv.exe on the export tests' school, written to
// a data folder of its own; F11 with dialog 110 and the contact question, the undo of the
// export, and the schedule export with dialog 165 filled in by keys.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/export_fixture.h"
#include "platform/profile.h"
#include "store/loadsave.h"
#include "support/ui/karvprocess.h"
#include "support/ui/screenshot.h"
#include "school_program.h"

namespace {

bool Checked(HWND dlg, int id) { return SendMessageA(GetDlgItem(dlg, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }

bool Gone(HWND h)
{
    return WaitUntil([&] { return !IsWindow(h); }, 10000);
}

// The school's export file as the program writes it for a school without names of its own
// for its groups (no ini\group.ini): every group line carries the default name.
std::string MedStandardNavne(std::string fil)
{
    size_t p = fil.find("@grupper\n");
    if (p == std::string::npos) return fil;
    p += 9;
    while (p < fil.size() && fil[p] != '@') {
        const size_t navn = fil.find(',', p) + 1, slut = fil.find(',', navn);
        fil.replace(navn, slut - navn, "Ikke navngivet");
        p = fil.find('\n', p) + 1;
    }
    return fil;
}

// The window painted as it is now, for its screenshot.
std::string Billede(HWND h, const char* navn)
{
    RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    return GemWindowPng(h, navn);
}

class ExportProgram : public SkoleProgram {
protected:
    std::string Setting(const char* sek, const char* key) const { return IniGetString(sek, key, "<ingen>", gIniFil); }
    std::string Exp() const { return dir.File("data\\exp.dat"); }

    // F11 on the main window: dialog 110.
    HWND Eksport(const Karv& k, HWND main) const
    {
        PostMessageA(main, WM_KEYDOWN, VK_F11, 1);
        return k.WaitBox(30000, "Eksport til server").hwnd;
    }
    // The next box with the caption: its text, answered and gone.
    static void Boks(const Karv& k, const char* caption, const std::string& tekst, int svar)
    {
        Box b = k.WaitBox(30000, caption);
        ASSERT_TRUE(b.hwnd) << tekst;
        EXPECT_EQ(b.text, tekst);
        Karv::Answer(b, svar);
        EXPECT_TRUE(Gone(b.hwnd));
    }
    // The dialog's OK, then the answer to the contact question.
    static void OkOgSvar(const Karv& k, HWND dlg, int svar)
    {
        Karv::Answer(Box{dlg, "", ""}, IDOK);
        Boks(k, "Eksport", "Eksportfil oprettet. Skal serveren kontaktes?", svar);
    }
    // F11 with every box ticked, OK and OK: the export file is written.
    void EksportAlt(const Karv& k, HWND main) const
    {
        HWND dlg = Eksport(k, main);
        ASSERT_TRUE(dlg);
        SaetAlle(dlg);
        OkOgSvar(k, dlg, IDOK);
        ASSERT_TRUE(Karv::Idle(main));
    }
    static void SaetAlle(HWND dlg)
    {
        for (int id : {IDC_EKSPORT_SKEMA, IDC_EKSPORT_POSTERINGER, IDC_EKSPORT_FREMMED_SKEMA, IDC_EKSPORT_ALLE_STAMDATA,
                       IDC_EKSPORT_AUTOIMPORT})
            SendMessageA(GetDlgItem(dlg, id), BM_SETCHECK, BST_CHECKED, 0);
    }
};

// The foreign schedule is ticked while the night job's data wait: the last import with foreign
// data is before the night job's date, or before today.
TEST_F(ExportProgram, F11TicksTheForeignScheduleWhileTheNightJobsDataWait)
{
    const struct {
        const char* fremmedkontakt;
        const char* natjobtid;
        bool ticked;
    } tilfaelde[] = {{"29991231", "29991230", false}, {"29991231", "30000101", true}, {"20240101", "20230101", true}};
    for (const auto& c : tilfaelde) {
        IniWriteString("tider", "fremmedkontakt", c.fremmedkontakt, gIniFil);
        IniWriteString("global", "natjobtid", c.natjobtid, gIniFil);
        Karv k;
        HWND main = Open(k);
        ASSERT_TRUE(main);
        HWND dlg = Eksport(k, main);
        ASSERT_TRUE(dlg) << c.fremmedkontakt;
        EXPECT_EQ(Checked(dlg, IDC_EKSPORT_FREMMED_SKEMA), c.ticked) << c.fremmedkontakt << " " << c.natjobtid;
        Karv::Answer(Box{dlg, "", ""}, IDCANCEL);
        EXPECT_TRUE(Gone(dlg));
        EXPECT_GE(Close(k, main, 60000), 0);
    }
}

TEST_F(ExportProgram, F11WritesTheGoldenFileOnlyWhenTheServerIsToBeContactedAndTheUndoTakesItBack)
{
    // The foreign data are fetched and no night job has run since.
    IniWriteString("tider", "fremmedkontakt", "29991231", gIniFil);
    Karv k;
    HWND main = Open(k);
    ASSERT_TRUE(main);

    // The presets: both to send, no foreign schedule known to wait, every master record asked
    // for (ticked and locked), automatic import as set.
    HWND dlg = Eksport(k, main);
    ASSERT_TRUE(dlg);
    EXPECT_TRUE(Checked(dlg, IDC_EKSPORT_SKEMA));
    EXPECT_TRUE(Checked(dlg, IDC_EKSPORT_POSTERINGER));
    EXPECT_FALSE(Checked(dlg, IDC_EKSPORT_FREMMED_SKEMA));
    EXPECT_TRUE(Checked(dlg, IDC_EKSPORT_ALLE_STAMDATA));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg, IDC_EKSPORT_ALLE_STAMDATA)));
    EXPECT_TRUE(Checked(dlg, IDC_EKSPORT_AUTOIMPORT));
    EXPECT_FALSE(Billede(dlg, "karv_export_dialog").empty());

    // OK with automatic import cleared, then Cancel on the question: no file, the setting kept.
    SendMessageA(GetDlgItem(dlg, IDC_EKSPORT_AUTOIMPORT), BM_SETCHECK, BST_UNCHECKED, 0);
    OkOgSvar(k, dlg, IDCANCEL);
    ASSERT_TRUE(Karv::Idle(main));
    EXPECT_TRUE(WaitUntil([&] { return !Exists(Exp()); }, 10000));
    EXPECT_EQ(Setting("kontakt", "autoimport"), "nej");
    EXPECT_EQ(Setting("global", "hentstam"), "nej");

    // The presets read back: automatic import off, the master records no longer forced.
    dlg = Eksport(k, main);
    ASSERT_TRUE(dlg);
    EXPECT_FALSE(Checked(dlg, IDC_EKSPORT_AUTOIMPORT));
    EXPECT_FALSE(Checked(dlg, IDC_EKSPORT_ALLE_STAMDATA));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dlg, IDC_EKSPORT_ALLE_STAMDATA)));
    // "Fortryd" writes nothing.
    Karv::Answer(Box{dlg, "", ""}, IDCANCEL);
    EXPECT_TRUE(Gone(dlg));
    ASSERT_TRUE(Karv::Idle(main));
    EXPECT_FALSE(Exists(Exp()));

    // Every box ticked, OK, OK: the golden file (the cancelled export's marks were undone, so
    // everything goes out again).
    const std::string golden = MedStandardNavne(LaesFileBytes(TestDataDir() + "exchange/exp.dat"));
    EksportAlt(k, main);
    EXPECT_EQ(LaesAll(Exp()), golden);
    EXPECT_EQ(Setting("kontakt", "autoimport"), "ja");

    // A waiting export is only offered to the server.
    PostMessageA(main, WM_KEYDOWN, VK_F11, 1);
    Boks(k, "Eksport", "Der er allerede oprettet en eksportfil.\nSkal serveren kontaktes?", IDCANCEL);

    // The undo deletes it; the next export writes the same file again.
    PostMessageA(main, WM_COMMAND, IDM_FORTRYD_EKSPORT, 0);
    Boks(k, "Fortryd eksport", "Ønsker du at fortryde eksport ?", IDOK);
    Boks(k, "Fortryd eksport", "Eksporten er nu annulleret !", IDOK);
    EXPECT_FALSE(Exists(Exp()));
    EksportAlt(k, main);
    EXPECT_EQ(LaesAll(Exp()), golden);

    EXPECT_EQ(Close(k, main), 0);
}

TEST_F(ExportProgram, TheScheduleExportIsFilledInByKeysAndWritesTheGoldenCsv)
{
    Karv k;
    HWND main = Open(k);
    ASSERT_TRUE(main);

    // Nothing remembered: the program's folder is shown and the file name has the focus.
    PostMessageA(main, WM_COMMAND, IDM_EKSPORT_SKEMA, 0);
    HWND dlg = k.WaitBox(30000, "Exporter Skema").hwnd;
    ASSERT_TRUE(dlg);
    std::string progUden = prog.substr(0, prog.size() - 1);
    EXPECT_EQ(lstrcmpiA(DlgItemText(dlg, IDC_EXPSKEMA_STI).c_str(), progUden.c_str()), 0)
        << DlgItemText(dlg, IDC_EXPSKEMA_STI);
    EXPECT_EQ(DlgItemText(dlg, IDC_EXPSKEMA_FRA), "");
    SetForegroundWindow(dlg);
    ASSERT_TRUE(WaitUntil([&] { return FocusId(dlg) == IDC_EXPSKEMA_FILNAVN; }, 10000));

    // File name, Tab, first date, Tab, last date; the folder emptied: OK is refused and the
    // folder gets the focus.
    Type("skema.txt");
    Press(VK_TAB);
    Type("20240801");
    Press(VK_TAB);
    Type("20250731");
    ASSERT_TRUE(WaitUntil([&] { return DlgItemText(dlg, IDC_EXPSKEMA_TIL) == "20250731"; }, 10000));
    EXPECT_EQ(DlgItemText(dlg, IDC_EXPSKEMA_FILNAVN), "skema.txt");
    EXPECT_EQ(DlgItemText(dlg, IDC_EXPSKEMA_FRA), "20240801");
    SetDlgItemTextA(dlg, IDC_EXPSKEMA_STI, "");
    EXPECT_FALSE(Billede(dlg, "karv_export_skema_dialog").empty());
    Press(VK_RETURN);
    Boks(k, "Export Skema - Fejl", "Stien er ikke udfyldt! Det skal den!", IDOK);
    ASSERT_TRUE(WaitUntil([&] { return FocusId(dlg) == IDC_EXPSKEMA_STI; }, 10000));
    EXPECT_EQ(Setting("ExpSkema", "filnavn"), "<ingen>");

    // The folder typed in, Enter: the file, its count, and the four values remembered.
    const std::string ud = dir.File("ud");
    ASSERT_TRUE(CreateDirectoryA(ud.c_str(), nullptr));
    Type(ud);
    ASSERT_TRUE(WaitUntil([&] { return DlgItemText(dlg, IDC_EXPSKEMA_STI) == ud; }, 10000));
    Press(VK_RETURN);
    Boks(k, "Export Skema", "Export af skema er færdig.\nDer blev exporteret 10 skema begivenheder.", IDOK);
    EXPECT_FALSE(IsWindow(dlg));
    EXPECT_EQ(LaesAll(ud + "\\skema.txt"), LaesFileBytes(TestDataDir() + "exchange/skema.csv"));
    EXPECT_EQ(Setting("ExpSkema", "path"), ud);
    EXPECT_EQ(Setting("ExpSkema", "filnavn"), "skema.txt");
    EXPECT_EQ(Setting("ExpSkema", "startdato"), "20240801");
    EXPECT_EQ(Setting("ExpSkema", "slutdato"), "20250731");

    // Opened again: the remembered values, the focus on the first date; Cancel writes nothing.
    PostMessageA(main, WM_COMMAND, IDM_EKSPORT_SKEMA, 0);
    dlg = k.WaitBox(30000, "Exporter Skema").hwnd;
    ASSERT_TRUE(dlg);
    EXPECT_EQ(DlgItemText(dlg, IDC_EXPSKEMA_STI), ud);
    EXPECT_EQ(DlgItemText(dlg, IDC_EXPSKEMA_TIL), "20250731");
    EXPECT_TRUE(WaitUntil([&] { return FocusId(dlg) == IDC_EXPSKEMA_FRA; }, 10000));
    Karv::Answer(Box{dlg, "", ""}, IDCANCEL);
    EXPECT_TRUE(Gone(dlg));

    EXPECT_EQ(Close(k, main), 0);
}

}  // namespace
