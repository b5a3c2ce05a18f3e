/*
 * Runs the export command from its first checks to the question of contacting the server, and
 * takes an export back when it is declined or outdated. DoExport passes a row of tests, lets the
 * dialog fill gExportValg and then has the file written. Taking back goes through
 * DeleteExportFile, which removes exp.dat and then clears the export marks in the tables, so that
 * marks are not undone while the file is still there.
 */
#include "exchange/exportcmd.h"

#include <cstdarg>
#include <string>

#include "exchange/exportparts.h"
#include "exchange/gzipfile.h"
#include "platform/files.h"
#include "platform/frontend.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "platform/profile.h"
#include "store/services_shell.h"
#include "store/changes.h"
#include "store/datalock.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/services_exchange.h"
#include "store/services_planning.h"
#include "store/services_windows.h"
#include "store/settingkeys.h"
#include "store/sidelogs.h"
#include "store/tabchanges.h"

namespace {

constexpr const char* kEksport = "Eksport";

std::string DataFil(const char* navn) { return gDataSti + "data\\" + navn; }

void Besked(const char* tekst) { ShowMessage(kEksport, tekst, UiIcon::Info); }

bool Spoerg(const char* tekst)
{
    return AskUser(kEksport, tekst, UiButtons::OkCancel, UiIcon::Question) == UiAnswer::Ok;
}

// The server strip starts a contact; without a strip in the program the request is logged.
void KontaktServer()
{
    if (UiWnd server = UiWindow(UiTarget::Server)) {
        SendUiMessage(server, UM_SERVER_CONTACT, 0, 0);
        return;
    }
    LogPrintf("** Info: Eksport: programmet har ingen serverforbindelse; serveren kontaktes ikke nu\n");
}

// The trace's closing line, on every way out of the command.
struct SlutSpor {
    ~SlutSpor() { ExportTrace("\nSlut  Export --------------------------------------------------\n\n"); }
};

bool HentstamJa() { return IniGetString("global", "hentstam", "", gIniFil) == "ja"; }

// In these tables the status is a set of bits, so the export mark can be cleared by itself; kAnfo,
// kAkti and kLoka are handled by status value instead.
const Tabel kPlanTabeller[] = {
    {&gTabDef_ffpg, &gTabData_ffpg},         {&gTabDef_ffpgrel, &gTabData_ffpgrel},
    {&gTabDef_ffpp, &gTabData_ffpp},         {&gTabDef_ffgrund, &gTabData_ffgrund},
    {&gTabDef_ffpertab, &gTabData_ffpertab}, {&gTabDef_fftaltab, &gTabData_fftaltab},
};

// The export in a file of the data folder is discarded: its file goes, its marks are undone.
void KasserEksport(int version)
{
    // A file that could not be removed gives no message here. Version 0, meaning that no version
    // could be read, is discarded without the box.
    if (!DeleteExportFile()) return;
    if (version > 0)
        ShowMessage("FEJL Gammel eksportfil",
                    "Der var lavet en eksport med en gammel version og denne er blevet slettet. Lav en ny eksport "
                    "inden du kontakter igen!",
                    UiIcon::Warning);
}

}  // namespace

void ExportTrace(const char* fmt, ...)
{
    if (!gTrace) return;
    char tekst[1024];
    va_list ap;
    va_start(ap, fmt);
    // Longer text is cut to 1023 characters and the terminating zero.
    std::vsnprintf(tekst, sizeof tekst, fmt, ap);
    va_end(ap);
    LogStdErrText(tekst);
}

void DoExport()
{
    ExportTrace("\nStart Export --------------------------------------------------\n\n");
    // Declared before the first test, so its destructor writes the closing line on each return
    // below.
    SlutSpor slut;
    ExportTrace("Tjek-KarvNr\n");
    if (gInsNr < 1 || gInsNr > 99)
        return Besked("Der kan ikke eksporteres, idet installationsnummeret ikke er korrekt.");
    ExportTrace("Tjek-LastSkema\n");
    if (gSkemaLaast) return Besked("Der kan ikke eksporteres fra et låst skema.");
    // Runs before the test for an existing export, so an outdated exp.dat that is removed here
    // does not stop the new one.
    CheckExportVersion();
    const std::string imp = DataFil("imp.dat"), impPakket = DataFil("imp.dat.gz");
    ExportTrace("Tjek-szimp+szzipimp %s,%s\n", imp.c_str(), impPakket.c_str());
    if (FileExists(imp) || FileExists(impPakket))
        return Besked("Datakataloget indeholder en importfil, hvorfor der ikke\nkan eksporteres.\n\nIndlæs først "
                      "importfilen og vælg derefter eksport igen.");
    const std::string exp = DataFil("exp.dat"), expPakket = DataFil("exp.dat.gz");
    ExportTrace("Tjek-szexp+szzipexp %s,%s\n", exp.c_str(), expPakket.c_str());
    if (FileExists(exp) || FileExists(expPakket)) {
        // Declining here leaves the existing export and its marks alone, unlike declining after a
        // new export further down.
        if (Spoerg("Der er allerede oprettet en eksportfil.\nSkal serveren kontaktes?")) KontaktServer();
        return;
    }
    ExportTrace("ExportDialog\n");
    const auto dialog = Services<ExchangeServices>().ExportDialog;
    // Without a registered dialog the command ends silently, just as when the dialog returns
    // false.
    if (!dialog || !dialog(&gExportValg)) return;
    ExportTrace("GemGruppeValg\n");
    if (const auto gem = Services<ObjectWindowServices>().GemGrupper) gem(false);
    ExportTrace("Export\n");
    if (WriteExportFile() != 0) {
        const std::string tekst =
            "Eksportfilen kunne ikke skrives, og der er ikke eksporteret noget.\n\n" + ExportFileError();
        ShowMessage(kEksport, tekst.c_str(), UiIcon::Warning);
        return;
    }
    ExportTrace("Send Kontakt Timer\n");
    // Declining discards the export just made: the file is deleted and the marks are taken back,
    // so the same changes can go into a later export.
    if (Spoerg("Eksportfil oprettet. Skal serveren kontaktes?")) KontaktServer();
    else DeleteExportFile();
}

ExportDialogStart ExportDialogInit()
{
    ExportTrace("ExportDialog - Init - ");
    ExportDialogStart s{};
    s.Valg.Skema = 1;
    s.Valg.Posteringer = 1;
    const auto nat = Services<ShellServices>().CheckNightJobData;
    // Without a registered service the box starts unticked.
    s.Valg.FremmedSkema = nat && nat(false) ? 1 : 0;
    // One setting both ticks the box for all master data and locks it.
    s.AlleStamdataLaast = HentstamJa();
    s.Valg.AlleStamdata = s.AlleStamdataLaast ? 1 : 0;
    s.Valg.AutoImport = gAutoImport ? 1 : 0;
    ExportTrace("Done\n");
    return s;
}

void ExportDialogOk(ExportValg* valg, const ExportValg& boxes)
{
    ExportTrace("ExportDialog - IDOK - Init - ");
    *valg = boxes;
    // Both sides are reduced to true or false first, so 1 against another nonzero value is no
    // change and the setting is not written.
    if ((valg->AutoImport != 0) != (gAutoImport != 0)) {
        gAutoImport = valg->AutoImport ? 1 : 0;
        SkrivSettingFlag("kontakt", "autoimport", gAutoImport != 0);
    }
    ExportTrace("Done\n");
}

void ExportDialogCancel()
{
    ExportTrace("ExportDialog - IDCANCEL - Init - ");
    ExportTrace("Done\n");
}

bool DeleteExportFile()
{
    const std::string exp = DataFil("exp.dat");
    // The file goes first: if it cannot be removed, the marks stay, since they still describe what
    // it holds. The changes are counted last because the count should see the cleared marks.
    if (!RemoveFile(exp)) {
        LogPrintf("** Fejl: Eksportfilen %s kunne ikke slettes; dens markeringer bliver\n", exp.c_str());
        return false;
    }
    ResetExportMarks();
    CountExportChanges();
    return true;
}

void ResetExportMarks()
{
    // Both locks are held until the function returns, so the whole reset happens under them.
    MutexLock plan(gPlanMutex);
    DataLock laas;
    // The loops begin at record 1, and the record count is an exclusive bound.
    for (const Tabel& t : {kAnfo, kAkti, kLoka})
        for (uint32_t r = 1; r < RecAntal(t); ++r) {
            const uint8_t st = GetRecStatus(t.data, r, t.def);
            // The sent state exists in two forms, 100 apart, and each steps back by one: with S as
            // the sent value, S becomes S-1 and S+100 becomes S+99.
            if (st == kStatusForeignDelSent || st == kStatusForeignDelSent + 100)
                SetRecStatus(r, t.def, t.data, uint8_t(st - 1));
        }
    for (const Tabel& t : kPlanTabeller)
        for (uint32_t r = 1; r < RecAntal(t); ++r) {
            const uint8_t st = GetRecStatus(t.data, r, t.def);
            // Only records in use are touched, and just the export bit is cleared; the other
            // status bits keep their values.
            if ((st & kSyncIBrug) && (st & kSyncEksport)) SetRecStatus(r, t.def, t.data, uint8_t(st & ~kSyncEksport));
        }
    HverUgeTabel([&](TabData* t, uint32_t) {
        // Called once for each week table, even when no record in it carries the mark.
        MarkWeekTabsChanged();
        for (uint32_t r = 1; r < t->wRecCnt; ++r) {
            uint8_t* status = t->pbTab + size_t(r) * sizeof(SkeRec) + offsetof(SkeRec, Status);
            if ((status[0] & kSyncIBrug) && (status[0] & kSyncEksport)) {
                // The byte is changed directly in the table's memory rather than through
                // SetRecStatus, so the record has to be reported as dirty here.
                status[0] = uint8_t(status[0] & ~kSyncEksport);
                MarkRecDirty(r, &gSkeTabDef, t);
            }
        }
    });
    // The month tables get the same treatment, with the status at its own offset in TimoakRec.
    HverMaanedTabel([&](TabData* t, uint32_t) {
        for (uint32_t r = 1; r < t->wRecCnt; ++r) {
            uint8_t* status = t->pbTab + size_t(r) * sizeof(TimoakRec) + offsetof(TimoakRec, Status);
            if ((*status & kSyncIBrug) && (*status & kSyncEksport)) {
                *status = uint8_t(*status & ~kSyncEksport);
                MarkRecDirty(r, &gTimoakTabDef, t);
            }
        }
    });
}

int LaesExportVersionText(const std::string& headLine)
{
    int version = 0;
    // The starred fields are skipped and not counted, so success is exactly 1. A line such as
    // "A;B;12;9000" gives 9000; a line that ends before the fourth field gives 0.
    if (std::sscanf(headLine.c_str(), "%*c;%*c;%*d;%d", &version) != 1) return 0;
    return version;
}

int ReadExportVersion(FILE* f)
{
    if (!f) return 0;
    char linje[2560];
    if (!std::fgets(linje, sizeof linje, f)) return 0;
    return LaesExportVersionText(linje);
}

// Returns 0 when an outdated export was found and its removal tried, otherwise 1. With a current
// version of 10000, a file of 9000 or one without a readable version (0) is outdated, while 10000
// and above stay.
int CheckExportVersion()
{
    if (gSuperKarv) return 1;
    const int gaeldende = IniGetInt("global", "version", 10000, gIniFil);
    const std::string exp = DataFil("exp.dat"), pakket = DataFil("exp.dat.gz");
    if (FileExists(pakket)) {
        // A packed export that may already be on its way stays packed while it is current.
        std::string hoved;
        // A first line that cannot be read counts as version 0, which sends the package on to be
        // unpacked.
        const int version = LaesGzipFirstLine(pakket, &hoved) ? LaesExportVersionText(hoved) : 0;
        if (version >= gaeldende) return 1;
        // The package is unpacked to exp.dat because the check and removal below work on that
        // name. If unpacking fails, nothing is discarded.
        if (GunzipFile(exp.c_str(), pakket.c_str()) != 0) {
            LogPrintf("** Fejl: Den gamle eksportfil %s kunne ikke pakkes ud\n", pakket.c_str());
            return 1;
        }
    }
    FILE* f = OpenFile(exp, "rb");
    if (!f) return 1;
    const int version = ReadExportVersion(f);
    // Closed before the file is discarded, since Windows normally refuses to delete a file that is
    // held open.
    std::fclose(f);
    if (version >= gaeldende) return 1;
    LogPrintf("** Info: Eksportfilen er fra version %d og slettes (denne version: %d)\n", version, gaeldende);
    KasserEksport(version);
    return 0;
}
