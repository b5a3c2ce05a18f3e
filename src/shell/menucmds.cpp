/*
 * Connects the main menu's command ids with their actions and, for many of them, with a condition
 * that tells whether the entry is offered. RegisterMainMenuCommands is the entry point and
 * registers the groups one after another. Entries that stand for a key press it on the main window
 * and take their condition from MainKeyConnected. Commands that delete or undo data check their
 * refusals first, then ask the user, and act only on OK. Service slots are looked up when an
 * action or condition runs, not at registration, so a slot filled later still counts.
 */
#include "shell/menucmds.h"

#include <cstdio>
#include <string>

#include "exchange/outstanding.h"
#include "kit/commands.h"
#include "kit/keys.h"
#include "kit/services.h"
#include "kit/wndlist.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "shell/mainkeys.h"
#include "store/services_shell.h"
#include "shell/settings.h"
#include "shell/webpage.h"
#include "shell/wndcmd.h"
#include "store/changes.h"
#include "store/globals.h"
#include "store/services_exchange.h"
#include "store/services_students.h"
#include "store/services_windows.h"
#include "store/support_ops.h"
#include "students/studentservices.h"

namespace {

const ExchangeServices& MenucmdsExchange() { return Services<ExchangeServices>(); }
const KitWindowServices& MenucmdsKit() { return Services<KitWindowServices>(); }
const ObjectWindowServices& Objects() { return Services<ObjectWindowServices>(); }
const ShellServices& Shell() { return Services<ShellServices>(); }
const StudentPlanServices& MenucmdsStudents() { return Services<StudentPlanServices>(); }

// No separator is added after gDataSti, so it must end with one: "exp.dat" becomes gDataSti
// followed by data\exp.dat.
std::string DataFile(const char* name) { return gDataSti + "data\\" + name; }

void MenucmdsWarning(const char* caption, const char* text) { ShowMessage(caption, text, UiIcon::Warning); }

// Only an explicit OK counts as consent; a different answer from the box leaves the data alone.
bool Confirmed(const char* caption, const char* text)
{
    return AskUser(caption, text, UiButtons::OkCancel, UiIcon::Warning) == UiAnswer::Ok;
}

// Menu windows no module makes yet (the student planning's, two table viewers, the plan's
// staff tasks): their commands wait, not offered, for a module's row with the maker.
const int kPendingWindows[] = {IDM_DV_MVSH, IDM_DV_FFPP};

void RegisterWindowCommands()
{
    WindowRows rows;
    for (int id : kPendingWindows) rows.push_back(FloatingWindow(id, {}));
    rows.push_back(DockedWindow(IDM_PLAN_MEDOPG, {}));
    RegisterWindowRows(rows);
    RegisterCommands({IDM_STAM_AKTI, IDM_STAM_MEDA, IDM_STAM_LOKA},
                     [](int cmd, intptr_t, UiWnd) { MasterDataCommand(cmd); },
                     [] { return HasSingleWindow(IDM_STAMDATA); });
    // The action gets the layout number back from the command id, not from n: IDM_SKAERM_LAYOUT +
    // 3 restores layout 3. The nine ids right after IDM_SKAERM_LAYOUT must therefore stay reserved
    // for layouts.
    for (int n = 1; n <= 9; ++n)
        RegisterCommand(
            IDM_SKAERM_LAYOUT + n,
            [](int cmd, intptr_t, UiWnd) { MenucmdsKit().RestoreScreenLayout(cmd - IDM_SKAERM_LAYOUT); },
            [] { return MenucmdsKit().RestoreScreenLayout != nullptr; });
}

// The entries that press their key on the main window, offered while the key opens something.
void RegisterKeyCommands()
{
    for (int id : MenuShortcutCommands()) {
        int vk = 0;
        bool s = false, c = false, a = false;
        MenuShortcutKey(id, &vk, &s, &c, &a);
        // The key and its modifiers are captured by value, because both functions run long after
        // this loop's variables are gone. The lparam comes from the command at run time and can
        // carry the object kind for F2.
        RegisterCommand(
            id, [vk, s, c, a](int, intptr_t lparam, UiWnd) { PressMainKey(vk, s, c, a, lparam); },
            [vk, s, c, a] { return MainKeyConnected(vk, s, c, a); });
    }
}

void RegisterPageCommands()
{
    RegisterCommands({IDM_HJAELP_INDHOLD, IDM_HJAELP}, [](int, intptr_t, UiWnd) { OpenHelpPage(); });
    RegisterCommand(
        IDM_NYHEDER,
        [](int, intptr_t, UiWnd) {
            // The order of the conditions matters: the news date is saved only after the page has
            // been opened, and only while gNyheder is set.
            if (OpenWebPage(gNyhedsAdresse) && gNyheder && MenucmdsExchange().SaveNewsDate) MenucmdsExchange().SaveNewsDate();
        },
        [] { return !gNyhedsAdresse.empty(); });
    // Offered while the web look-up can tell whether the page answers (the menu set-up greys
    // it when it does not).
    RegisterCommand(
        IDM_TORNELPLUS,
        [](int, intptr_t, UiWnd) { OpenWebPage(SettingText("kontakt", "tornelplus").substr(0, 260)); },
        [] { return MenucmdsExchange().WebLookupCheck != nullptr; });
}

}  // namespace

void SupportCommand(int id)
{
    // The switch only asks. A case that breaks reaches the single call at the end, while a
    // declined question or an unknown id returns before it. A new support command needs a case
    // here as well as its registration.
    switch (id) {
    case IDM_REETABLER_LAAST_PERIODE:
        if (!Confirmed("Låst periode", "Vil du reetablere låst periode ?")) return;
        break;
    case IDM_REETABLER_FRAVAERS_SLETNINGER:
        if (!Confirmed("Fravær", "Vil du reetablere sletninger med fraværsregistreringer ?")) return;
        break;
    case IDM_SLET_EGEN_KONFLIKT:
        if (!Confirmed("Egen konflikt", "Vil du slette begivenheder og posteringer hvor du har konflikt med dig selv ?"))
            return;
        break;
    case IDM_KOMPRIMER_BEG_POST:
        // Outstanding events or postings rule out the compression altogether, so this is tested
        // before the user is asked anything.
        if (HarUdestaaende()) {
            MenucmdsWarning("Fejl", "Du kan ikke komprimere når du har udestående begivenheder eller posteringer !");
            return;
        }
        if (!Confirmed("Komprimering", "Vil du komprimere begivenheder og posteringer ?")) return;
        break;
    case IDM_GENDAN_AAKREL:
        if (!Confirmed("Gendan anfo/akti", "Vil du gendanne alle medarbejder/aktivitets relationerne?\nBemærk at kun "
                                           "de relationer der findes timer på vil blive gendannet !"))
            return;
        break;
    case IDM_SLET_FEJL72:
        if (!Confirmed("Delete fejl", "Vil du slette begivenheder med fejl 72 (Delete fejl i Oracle)?")) return;
        break;
    case IDM_SLET_FEJL62:
        if (!Confirmed("Ikke ejer", "Vil du slette begivenheder, som ikke ejes af inst. (Fejl 62)?")) return;
        break;
    default: return;
    }
    KoerSupportKommando(id);
}

namespace {

// The undo of an export file that was not sent: refused once it is packed for the server or
// an answer has come; otherwise asked (Cancel the default), then the file is deleted and its
// marks undone.
bool UndoExportFile(const char* question, const char* sentFile, const char* answerPacked, const char* answer,
                    const char* exportFile)
{
    const char* caption = "Fortryd eksport";
    // The packed export is tested first, so its message wins when an answer file is there too. An
    // answer counts in either form, packed or unpacked, since both mean that it still waits to be
    // loaded.
    if (FileExists(DataFile(sentFile))) {
        MenucmdsWarning(caption, "Eksporten er sendt til serveren og kan ikke fortrydes. Kontakt istedet serveren !");
        return false;
    }
    if (FileExists(DataFile(answerPacked)) || FileExists(DataFile(answer))) {
        MenucmdsWarning(caption, "Import filen er modtaget, men ikke indlæst. Istedet indlæs import filen (Ctrl + F11) !");
        return false;
    }
    if (AskUserDefault(caption, question, UiButtons::OkCancel, UiIcon::Warning, UiAnswer::Cancel) != UiAnswer::Ok)
        return false;
    // A file that cannot be deleted ends the undo here, so the callers leave the export marks as
    // they are. True means that the file is gone and the caller must now reset the marks.
    if (!RemoveFile(DataFile(exportFile))) {
        MenucmdsWarning(caption, "Eksportfilen kunne ikke slettes. Eksporten er ikke fortrudt.");
        return false;
    }
    return true;
}

}  // namespace

void UndoExport()
{
    // Tested before the file is touched: if the reset were found missing only afterwards, the
    // export file would be deleted while its marks remained.
    if (!MenucmdsExchange().ResetExportMarks) return NotConnected(IDM_FORTRYD_EKSPORT);
    if (!UndoExportFile("Ønsker du at fortryde eksport ?", "exp.dat.gz", "imp.dat.gz", "imp.dat", "exp.dat")) return;
    // The recount follows the reset so that it sees the marks as they now are, and the windows are
    // told to rebuild after both.
    MenucmdsExchange().ResetExportMarks();
    CountExportChanges();
    BroadcastWndMsg(UM_DATA_REBUILD, 0, 0, nullptr);
    ShowMessage("Fortryd eksport", "Eksporten er nu annulleret !", UiIcon::Info);
}

void UndoStudentPlanExport()
{
    if (!MenucmdsStudents().ResetMorvikaExport) return NotConnected(IDM_FORTRYD_ELEV_EKSPORT);
    if (!UndoExportFile("Ønsker du at fortryde elev eksport ?", "mv_exp.dat.gz", "mv_imp.dat.gz", "mv_imp.dat",
                        "mv_exp.dat"))
        return;
    MenucmdsStudents().ResetMorvikaExport();
    if (MenucmdsStudents().MvStatusRepaint) MenucmdsStudents().MvStatusRepaint();
    ShowMessage("Fortryd eksport", "Morvika eksporten er nu annulleret !", UiIcon::Info);
}

void DeleteOldObjectsCommand()
{
    if (gSkemaLaast) return MenucmdsWarning("Sletning", "Der kan ikke slettes i et låst skema");
    if (gSuperKarv) return MenucmdsWarning("Sletning", "Der kan ikke slettes i et SuperKarv-skema");
    if (!Objects().CountOldObjects || !Objects().DeleteOldObjects) return NotConnected(IDM_SLET_GAMLE);
    const long a = Objects().CountOldObjects('K'), m = Objects().CountOldObjects('M');
    // Only two zero counts end the command here. With 3 activities and 0 employees the question is
    // still asked, showing both numbers, and an OK runs both deletions.
    if (a == 0 && m == 0) {
        ShowMessage("Sletning", "Der er ingen objekter som ligger før skemaperioden", UiIcon::Info);
        return;
    }
    char text[200];
    std::snprintf(text, sizeof text,
                  "Skal de %ld aktiviteter og de %ld medarbejdere der ligger før skemaperioden slettes ?", a, m);
    if (AskUser("Sletning", text, UiButtons::OkCancel, UiIcon::Question) != UiAnswer::Ok) return;
    Objects().DeleteOldObjects('K');
    Objects().DeleteOldObjects('M');
    // Runs after both deletions, so it works on the objects that remain.
    GendanAakrel();
}

void OwnLayoutCommand(int id)
{
    // The lock is tested before the dialog's slot. That is why the registration offers these
    // entries in a locked schedule even without the dialog: the warning needs nothing else. The
    // default case serves the delete entry.
    if (gSkemaLaast) {
        switch (id) {
        case IDM_EGET_VINDUE_TILFOEJ:
            return MenucmdsWarning("Opret vindue", "Der kan ikke oprettes egne vinduer i et låst skema");
        case IDM_EGET_VINDUE_OMDOEB:
            return MenucmdsWarning("Rediger vindue", "Der kan ikke redigeres i egne vinduer i et låst skema");
        default: return MenucmdsWarning("Slet vindue", "Der kan ikke slettes i egne vinduer i et låst skema");
        }
    }
    if (!MenucmdsKit().ScreenLayoutDialog) return NotConnected(id);
    MenucmdsKit().ScreenLayoutDialog(id);
}

void MasterDataCommand(int id)
{
    // An open master-data window is closed, whichever of the three entries was chosen, and the
    // front work window becomes active. With none open, the entry picks the kind: IDM_STAM_MEDA
    // opens the window with 'M'.
    if (UiWnd stam = FindWndById(IDM_STAMDATA)) {
        if (MenucmdsKit().DestroyWnd) MenucmdsKit().DestroyWnd(stam);
        SendUiMessage(TopWnd(), UM_ACTIVATE, 1);
        return;
    }
    ToggleSingleWindow(IDM_STAMDATA, id == IDM_STAM_AKTI ? 'K' : id == IDM_STAM_MEDA ? 'M' : 'L');
}

bool GensendBlockedByExport()
{
    // One export file, packed or not, is enough to block. The message is shown here, so a caller
    // that gets true only has to stop.
    if (!FileExists(DataFile("exp.dat")) && !FileExists(DataFile("exp.dat.gz"))) return false;
    ShowMessage("Fejl", "Der er oprettet en eksportfil, denne skal afvikles eller fortrydes før gensend kan køres!",
                UiIcon::Info);
    return true;
}

void RegisterMainMenuCommands()
{
    RegisterWindowCommands();
    RegisterKeyCommands();
    RegisterPageCommands();
    RegisterCommands({IDM_ARRANGER_FOKUS, IDM_ARRANGER_KASKADE, IDM_ARRANGER_HORISONTALT, IDM_ARRANGER_VERTIKALT},
                     [](int id, intptr_t, UiWnd) { ArrangeWindows(id); });
    RegisterCommands({IDM_REETABLER_LAAST_PERIODE, IDM_REETABLER_FRAVAERS_SLETNINGER, IDM_SLET_EGEN_KONFLIKT,
                      IDM_SLET_FEJL62, IDM_SLET_FEJL72, IDM_KOMPRIMER_BEG_POST, IDM_GENDAN_AAKREL},
                     [](int id, intptr_t, UiWnd) { SupportCommand(id); });
    // The condition looks at the same slot that UndoExport tests, so the entry is offered only
    // when the marks can be reset.
    RegisterCommand(
        IDM_FORTRYD_EKSPORT, [](int, intptr_t, UiWnd) { UndoExport(); },
        [] { return MenucmdsExchange().ResetExportMarks != nullptr; });
    RegisterCommand(
        IDM_FORTRYD_ELEV_EKSPORT, [](int, intptr_t, UiWnd) { UndoStudentPlanExport(); },
        [] { return gMorvikaModul && MenucmdsStudents().ResetMorvikaExport; });
    // The refusals of a read-only copy and the central edition need nothing else.
    RegisterCommand(
        IDM_SLET_GAMLE, [](int, intptr_t, UiWnd) { DeleteOldObjectsCommand(); },
        [] { return gSkemaLaast || gSuperKarv || (Objects().CountOldObjects && Objects().DeleteOldObjects); });
    // The logs of the automatic timetabler's import and of swapped and moved events.
    RegisterCommands(
        {IDM_AUTOSKE_LOG, IDM_BYTFLYT_LOG},
        [](int id, intptr_t, UiWnd) {
            // Only two ids are registered with this action, so the else branch stands for
            // IDM_BYTFLYT_LOG.
            if (id == IDM_AUTOSKE_LOG) Shell().ShowLogFile("Autoske log", "ZoduRodizIkkePlaceret.log");
            else Shell().ShowLogFile("Byt/flyt log", "AndretSkema.log");
        },
        [] { return Shell().ShowLogFile != nullptr; });
    RegisterCommands({IDM_EGET_VINDUE_TILFOEJ, IDM_EGET_VINDUE_OMDOEB, IDM_EGET_VINDUE_SLET},
                     [](int id, intptr_t, UiWnd) { OwnLayoutCommand(id); },
                     [] { return gSkemaLaast || MenucmdsKit().ScreenLayoutDialog; });
}
