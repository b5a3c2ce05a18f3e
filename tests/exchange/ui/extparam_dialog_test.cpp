// The schedule imports' parameter and method dialogs in this process, filled by keys: a week
// refused keeps the week dialog open with its box and the focus back on the week; the interval
// dialog's label and opening values per use; the method dialog's radio buttons and answers.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "exchange/extparam.h"
#include "exchange/ui/exportdlg.h"
#include "exchange/ui/extparamdlg.h"
#include "kit/commands.h"
#include "platform/files.h"
#include "resources/karv_res.h"
#include "shell/settings.h"
#include "store/period.h"
#include "store/rolleforslag.h"
#include "store/services_exchange.h"
#include "support/temp_dir.h"
#include "support/ui/modal.h"
#include "support/ui/screenshot.h"
#include "support/ui/wait.h"

namespace {

// Runs the import dialogs modally through RunModal, one callback opening the dialog and a second
// one driving it from another thread with real key input. No message box appears: the front end
// table that SetUp installs turns each question into an entry in gBoxes and answers it at once.
// That list is shared between the threads under gMu, while gBoxCount is the signal a driver polls
// without the lock. Outcomes are checked after RunModal returns, in the ImportParam, the import
// globals and the settings.
std::mutex gMu;
std::vector<std::string> gBoxes;   // "caption|text"
std::atomic<int> gBoxCount{0};

// The count is raised after the entry is stored, so a driver that sees gBoxCount reach 1 also
// finds the text in gBoxes. YesNo questions get Yes, other button sets get Ok.
UiAnswer FeAsk(const char* c, const char* t, UiButtons b, UiIcon)
{
    {
        std::lock_guard<std::mutex> l(gMu);
        gBoxes.push_back(std::string(c) + "|" + t);
    }
    ++gBoxCount;
    return b == UiButtons::YesNo ? UiAnswer::Yes : UiAnswer::Ok;
}
intptr_t FeSend(UiWnd, unsigned, uintptr_t, intptr_t) { return 0; }
bool FePost(UiWnd, unsigned, uintptr_t, intptr_t) { return false; }
UiWnd FeWindow(UiTarget) { return nullptr; }
void FeText(const char*) {}
void FeProgress(int) {}
void FeVoid() {}
// Filled by position, so the stubs must stand in the order of FrontEnd's members.
const FrontEnd kFrontEnd = {FeAsk, FeSend, FePost, FeWindow, FeText, FeProgress, FeVoid, FeVoid};

// Holds at most 511 bytes; a longer text comes back cut and would fail an equality check. The
// buffer starts zeroed, so a failed read gives an empty string.
std::string Tekst(HWND w)
{
    char buf[512] = {};
    GetWindowTextA(w, buf, sizeof buf);
    return buf;
}
std::string Felt(HWND dlg, int id) { return Tekst(GetDlgItem(dlg, id)); }

// Keys pressed in the dialog (it is brought to the front first).
void Taster(HWND dlg, const std::vector<WORD>& vks)
{
    // SendInput delivers to whatever window has the keyboard focus, not to dlg, so the dialog must
    // be in front first.
    SetForegroundWindow(dlg);
    std::vector<INPUT> in;
    for (WORD vk : vks) {
        INPUT ned{};
        ned.type = INPUT_KEYBOARD;
        ned.ki.wVk = vk;
        INPUT op = ned;
        op.ki.dwFlags = KEYEVENTF_KEYUP;
        in.push_back(ned);
        in.push_back(op);
    }
    // Each key is a down and up pair, and all go in one call so that other input cannot slip in
    // between them.
    SendInput(UINT(in.size()), in.data(), sizeof(INPUT));
}
// Works for digits because their virtual key codes equal their character codes: '2' is 0x32 in
// both. Lowercase letters would press other keys, as 'a' is 0x61, the code of VK_NUMPAD1.
std::vector<WORD> Cifre(const char* s)
{
    std::vector<WORD> v;
    for (; *s; ++s) v.push_back(WORD(*s));
    return v;
}

// The focused control of the dialog's thread, seen from the driving thread.
HWND Fokus(HWND dlg)
{
    GUITHREADINFO gi{};
    // GetGUIThreadInfo fails unless cbSize is set; gi is zeroed, so a failure reads as no focus.
    gi.cbSize = sizeof gi;
    GetGUIThreadInfo(GetWindowThreadProcessId(dlg, nullptr), &gi);
    return gi.hwndFocus;
}

// Replaces a field's text by keys: focus it, select all, type.
bool Skriv(HWND dlg, int id, const char* tekst)
{
    HWND felt = GetDlgItem(dlg, id);
    // Posted because the focus has to be moved by the dialog's own thread; TRUE says that the
    // first parameter is a window handle.
    PostMessageA(dlg, WM_NEXTDLGCTL, WPARAM(felt), TRUE);
    if (!WaitUntil([&] { return Fokus(dlg) == felt; }, 10000)) return false;
    // The old text is cleared by End and twelve backspaces, enough for an eight-digit date. A
    // field with more than twelve characters would keep its beginning, and the final wait would
    // time out and return false.
    std::vector<WORD> vks = {VK_END};
    for (int i = 0; i < 12; ++i) vks.push_back(VK_BACK);
    const auto c = Cifre(tekst);
    vks.insert(vks.end(), c.begin(), c.end());
    Taster(dlg, vks);
    return WaitUntil([&] { return Tekst(felt) == tekst; }, 10000);
}

class ExtParamDialogs : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "ExtParamEjer";
        RegisterClassA(&wc);
        ejer = CreateWindowExA(0, "ExtParamEjer", "Import", WS_OVERLAPPEDWINDOW, 30, 30, 600, 400, nullptr, nullptr,
                               wc.hInstance, nullptr);
        ShowWindow(ejer, SW_SHOW);
    }
    static void TearDownTestSuite() { DestroyWindow(ejer); }
    void SetUp() override
    {
        forrige = SetFrontEnd(&kFrontEnd);
        gIniFil = dir.File("karv.ini");
        gFraDato = 20170801;
        gTilDato = 20180731;
        for (const char* n : {"klasser.txt", "fag.txt", "lokaler.txt", "skema43.txt", "skema.txt", "skema.csv"})
            SkrivFileBytes(dir.File(n), "x");
        mappe = dir.Path();
        // The path without its last character is the form given to the dialogs and expected back
        // from the settings.
        mappe.pop_back();
        gBoxes.clear();
        gBoxCount = 0;
    }
    void TearDown() override
    {
        SetFrontEnd(forrige);
    }
    std::vector<std::string> Bokse()
    {
        std::lock_guard<std::mutex> l(gMu);
        return gBoxes;
    }

    static inline HWND ejer = nullptr;
    // Declared before the two scopes, so the folder is destroyed after them.
    TempDir dir;
    std::string mappe;
    SettingsScope settings_;
    PeriodeScope periode_;
    const FrontEnd* forrige = nullptr;
};

TEST_F(ExtParamDialogs, WeekDialogStaysOpenOnABadWeekAndEndsOnAGoodOne)
{
    gImportKilde = "Untis";
    ImportParam p;
    p.Type = kImportUntis;
    p.Ugevis = 1;
    std::string titel, fokusEfterFejl;
    const INT_PTR ud = RunModal(
        ejer, [&] { return INT_PTR(RunImportParamDialog(&p, ejer)); },
        [&](HWND dlg) {
            titel = Tekst(dlg);
            SetDlgItemTextA(dlg, IDC_EXTIMP_STI, mappe.c_str());
            // 2017 has 52 ISO weeks, so week 53 must be refused.
            if (!Skriv(dlg, IDC_EXTIMP_UGE, "201753")) return;
            Taster(dlg, {VK_RETURN});
            // Waiting for the box first ensures that the focus check sees the state after the
            // refusal, not the focus Skriv set itself.
            if (!WaitUntil([] { return gBoxCount >= 1; }, 10000)) return;
            HWND uge = GetDlgItem(dlg, IDC_EXTIMP_UGE);
            if (WaitUntil([&] { return Fokus(dlg) == uge; }, 10000)) fokusEfterFejl = "uge";
            if (!Skriv(dlg, IDC_EXTIMP_UGE, "201743")) return;
            Taster(dlg, {VK_RETURN});
        });
    EXPECT_EQ(titel, "UNTIS-Import");
    EXPECT_EQ(ud, 1);
    EXPECT_EQ(fokusEfterFejl, "uge");
    EXPECT_EQ(Bokse(), std::vector<std::string>{"Untis - Fejl|Ugenr er ikke valid."});
    // Week 43 of 2017 runs from Monday 23 October; the end date is the Friday, not the Sunday.
    EXPECT_EQ(p.FraDato, 20171023u);
    EXPECT_EQ(p.TilDato, 20171027u);
    // The week is remembered as typed, not as the dates derived from it.
    EXPECT_EQ(SettingText("untis", "ugenr"), "201743");
    EXPECT_EQ(SettingText("untis", "filnavn"), mappe);
}

TEST_F(ExtParamDialogs, IntervalDialogShowsItsUseAndTheRememberedValues)
{
    SkrivSettingText("untis", "filnavn", mappe.c_str());
    SkrivSettingText("untis", "fradato", "20171023");
    SkrivSettingText("untis", "tildato", "20171110");
    const struct {
        uint32_t kilde;
        const char* navn;
        const char* label;
        const char* fra;
        // The same stored dates serve all three sources. Only the Tabulex row turns them into
        // weeks: 20171023 lies in week 43 and 20171110 in week 45. Lectio opens with the dates
        // unchanged although its label asks for weeks.
        const char* til;
    } tilfaelde[] = {
        {kImportTabulex, "Extern", "Uge interval: (ÅÅÅÅUU)", "201743", "201745"},
        {kImportLectio, "Lectio", "Ugeinterval (ÅÅÅÅUU)", "20171023", "20171110"},
        {kImportUntis, "Untis", "Datointerval: (ÅÅÅÅMMDD)", "20171023", "20171110"},
    };
    for (const auto& c : tilfaelde) {
        SCOPED_TRACE(c.navn);
        gImportKilde = c.navn;
        ImportParam p;
        p.Type = c.kilde;
        std::string titel, label, sti, fra, til;
        const INT_PTR ud = RunModal(
            ejer, [&] { return INT_PTR(RunImportParamDialog(&p, ejer)); },
            [&](HWND dlg) {
                titel = Tekst(dlg);
                label = Felt(dlg, IDC_EXTIMP_FRA_LABEL);
                sti = Felt(dlg, IDC_EXTIMP_STI);
                fra = Felt(dlg, IDC_EXTIMP_FRA);
                til = Felt(dlg, IDC_EXTIMP_TIL);
                Taster(dlg, {VK_ESCAPE});
            });
        EXPECT_EQ(ud, 0);
        EXPECT_EQ(titel, "Extern-Import");
        EXPECT_EQ(label, c.label);
        EXPECT_EQ(sti, mappe);
        EXPECT_EQ(fra, c.fra);
        EXPECT_EQ(til, c.til);
    }
    EXPECT_TRUE(Bokse().empty());

    // Lectio weeks typed end the dialog with Monday to Friday
    gImportKilde = "Lectio";
    ImportParam p;
    p.Type = kImportLectio;
    const INT_PTR ud = RunModal(
        ejer, [&] { return INT_PTR(RunImportParamDialog(&p, ejer)); },
        [&](HWND dlg) {
            if (!Skriv(dlg, IDC_EXTIMP_FRA, "201750") || !Skriv(dlg, IDC_EXTIMP_TIL, "201802")) return;
            Taster(dlg, {VK_RETURN});
        });
    EXPECT_EQ(ud, 1);
    // Week 50 of 2017 starts on Monday 11 December, and week 2 of 2018 ends on Friday 12 January,
    // so the interval may cross the new year.
    EXPECT_EQ(p.FraDato, 20171211u);
    EXPECT_EQ(p.TilDato, 20180112u);
    EXPECT_EQ(SettingText("untis", "fradato"), "201750");
}

TEST_F(ExtParamDialogs, MethodDialogStartsOnOverwriteAndKeepsTheChoiceOnJa)
{
    const std::string tekst =
        "Der er fundet skema i Karv på en eller flere hold/medarbejder/lokale\nangivet i skemaimport-filen.\n\nHvilke "
        "kan ses i:\n  C:\\karv\\log\\skemaimport.log\n\nVÆLG EN METODE, HVORPÅ DU ØNSKER AT IMPORTERE "
        "SKEMAET!\nØnsker du at fortsætte !";
    // Set to something other than overwrite, so that the opening choice checked below cannot come
    // from the current method.
    gImportMetode = ImportMetode::Dobbelt;
    std::string titel, vist, billede;
    bool startOverskriv = false, fokusOverskriv = false;
    const INT_PTR ud = RunModal(
        ejer, [&] { return INT_PTR(RunImportMetodeDialog(tekst, ejer)); },
        [&](HWND dlg) {
            titel = Tekst(dlg);
            vist = Felt(dlg, IDC_EXTIMP_TEKST);
            startOverskriv = IsDlgButtonChecked(dlg, IDC_EXTIMP_OVERSKRIV) == BST_CHECKED;
            HWND overskriv = GetDlgItem(dlg, IDC_EXTIMP_OVERSKRIV);
            // The arrow keys act on the focused button, so the focus must have settled before they
            // are sent.
            fokusOverskriv = WaitUntil([&] { return Fokus(dlg) == overskriv; }, 10000);
            billede = GemWindowPng(dlg, "extern_skema_import");
            Taster(dlg, {VK_DOWN, VK_DOWN});
            // Enter is sent once the second arrow has taken effect, since it accepts the button
            // checked at that moment.
            if (!WaitUntil([&] { return IsDlgButtonChecked(dlg, IDC_EXTIMP_IGNORER) == BST_CHECKED; }, 10000)) return;
            Taster(dlg, {VK_RETURN});
        });
    EXPECT_EQ(ud, 1);
    EXPECT_EQ(titel, "Extern skema import");
    EXPECT_EQ(vist, tekst);
    EXPECT_TRUE(startOverskriv);
    EXPECT_TRUE(fokusOverskriv);
    EXPECT_FALSE(billede.empty());
    EXPECT_EQ(gImportMetode, ImportMetode::Ignorer);
    EXPECT_NE(gImportMetode, ImportMetode::Overskriv);
    EXPECT_NE(gImportMetode, ImportMetode::Dobbelt);

    // "Nej" keeps the methods as they were
    const INT_PTR nej = RunModal(
        ejer, [&] { return INT_PTR(RunImportMetodeDialog(tekst, ejer)); },
        [](HWND dlg) { PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0); });
    EXPECT_EQ(nej, 0);
    // Ignorer is left from the first run, so a changed value here would mean that cancelling had
    // written a method.
    EXPECT_EQ(gImportMetode, ImportMetode::Ignorer);
}

}  // namespace

namespace {

std::vector<uint32_t> gKoert;
void Koer(uint32_t ugevis, UiWnd) { gKoert.push_back(ugevis); }

// The menu commands and the main window's key start the import of their source; the front end
// answers Yes to the source's question.
TEST_F(ExtParamDialogs, CommandsAndTheKeyStartTheirSource)
{
    RegisterImportCommands();
    // Koer takes the place of the import run and notes its argument, so the commands are tested up
    // to the start of the import.
    UntisImportScope run(Koer);
    const struct {
        int id;
        const char* kilde;
        uint32_t type;
    } tilfaelde[] = {{IDM_IMPORT_TABULEX, "Extern", kImportTabulex}, {IDM_IMPORT_UNTIS, "Untis", kImportUntisDato}};
    const RolleForslagScope roller;
    for (uint32_t& r : gRolleForslag) r = 1;
    for (const auto& c : tilfaelde) {
        SCOPED_TRACE(c.kilde);
        gKoert.clear();
        gBoxes.clear();
        EXPECT_TRUE(RunCommand(c.id, 0, ejer));
        EXPECT_EQ(gImportKilde, c.kilde);
        EXPECT_EQ(gImportType, c.type);
        // The braces make a list of one element with the value 0, so this demands exactly one run,
        // with ugevis 0.
        EXPECT_EQ(gKoert, std::vector<uint32_t>{0});
    }
    gKoert.clear();
    ExchangeWindowServices().StartSkemaImport(3, ejer);
    EXPECT_EQ(gImportKilde, "Lectio");
    EXPECT_EQ(gKoert, std::vector<uint32_t>{0});
}

}  // namespace
