/*
 * Runs one timetable import from dialog to placed events. UntisImport checks the roles, picks the
 * dialog for the kind, opens the log and hands over to Koer. Koer reads and converts the rows,
 * matches them against the tables, asks about each group of problems and only then removes old
 * events and places the new ones. The change step runs under the data lock and is either kept with
 * an undo record or rolled back. The import method is shared through gImportMetode, which the
 * method dialog may set.
 */
#include "exchange/skemaimport.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "exchange/extfortryd.h"
#include "exchange/extmatch.h"
#include "exchange/extplace.h"
#include "exchange/extskema.h"
#include "kit/wndlist.h"
#include "platform/files.h"
#include "platform/frontend.h"
#include "platform/messages.h"
#include "platform/services.h"
#include "store/services_shell.h"
#include "store/calendar.h"
#include "store/changes.h"
#include "store/datalock.h"
#include "store/globals.h"
#include "store/rolleforslag.h"

// All pointers are null in this set; UntisImport and Koer test each one before the call and treat
// null like Cancel.
const SkemaImportDialoger SkemaImportDialoger::kStandard{};

namespace {

std::string F(const char* fmt, long v)
{
    char b[200];
    std::snprintf(b, sizeof b, fmt, v);
    return b;
}

// No is the preselected answer, and anything but Yes counts as No, so a question that is merely
// dismissed stops the import.
bool JaNej(const std::string& caption, const std::string& tekst, UiIcon icon)
{
    return AskUserDefault(caption.c_str(), tekst.c_str(), UiButtons::YesNo, icon, UiAnswer::No) == UiAnswer::Yes;
}

// The week flag has no influence: type 0 is handled as an interval whether it was chosen by week
// or by dates.
ImportArt ArtAf(uint32_t type, uint32_t)
{
    switch (type) {
    case 1: return ImportArt::Dato;
    case 2: return ImportArt::Cyklus;
    case 3: return ImportArt::Uge;
    default: return ImportArt::Interval;
    }
}

// Steps after the dialog; true when events were placed.
bool Koer(const ImportParam& prm, const std::string& kilde, const std::string& logSti, FILE* log)
{
    ExtRaekker rows;
    switch (prm.Type) {
    case 1: LaesExtSkemaDatoFil(prm.Mappe, prm.Filnavn, &rows, log); break;
    case 2: LaesTabulexSkemaFil(prm.Mappe, &rows, log); break;
    case 3: LaesLectioSkemaFil(prm.Mappe, &rows, log); break;
    // The reader gets the bare week number, 202415 giving 15, or 0 when the import is not by week.
    default: LaesUntisSkemaFil(prm.Mappe, prm.Ugevis ? prm.Uge % 100 : 0, &rows, log); break;
    }
    // Kinds other than the cycle file run with cycle 1, so a value left by an earlier run does not
    // carry over.
    if (prm.Type != 2) gImportCyklus = 1;
    // The questions before every kind name the conversion files; each kind applies them.
    KonverterRaekker(prm.Mappe, &rows, log);
    // Rows are numbered from 1 and element 0 is not counted, so a list of 41 elements holds 40
    // events. The empty case is tested first because size() - 1 would wrap around.
    const uint32_t n = uint32_t(rows.empty() ? 0 : rows.size() - 1);
    ImportSortTabs sort;
    // Built after the conversion, which may alter the rows that are sorted here.
    BuildImportSortTabs(rows, &sort);
    ImportObjTabs obj;
    BygImportObjTabs(&obj);
    uint32_t fra = prm.FraDato, til = prm.TilDato;
    // Without a typed interval the file by date sets its own: rows dated 20240815, 0 and 20240812
    // give 20240812 to 20240815. Rows without a date are skipped, as a 0 would otherwise become
    // the start.
    if (prm.Type == 1 && fra == 0) {
        for (uint32_t i = 1; i <= n; ++i) {
            const uint32_t d = rows[i].Dato;
            if (d == 0) continue;
            fra = fra == 0 ? d : std::min(fra, d);
            til = std::max(til, d);
        }
    }
    KarvSkema ks;
    ImportTaellere t;
    // Fills ks, which the later checks, the removal and the placing all read, so it has to come
    // before them.
    CheckImportRecs(&t, obj, rows, sort, &ks, fra, til, log);
    // The questions below send the user to the log while it is still open, so what is buffered
    // must be on disk first.
    if (log) std::fflush(log);
    if (t.NogenFejl()) {
        std::string s = F("Der er undersøgt %d begivenhed(er) \n", long(n));
        s += "og følgende mangler eller periodefejl er fundet : \n\n";
        s += "   Antal\n";
        s += "   begivenheder  Mangler \n";
        s += " ---------------------------------------------- \n";
        // Records not found and records found outside their period share one line: 2 missing and 3
        // outside show as 5.
        s += F("%15d\tAktivitet\n", long(t.ManglerAkti + t.UdenforAkti));
        s += F("%15d\tMedarbejder\n", long(t.ManglerMeda + t.UdenforMeda));
        s += F("%15d\tSkolefag\n", long(t.ManglerSkph));
        s += F("%15d\tLokale\n", long(t.ManglerLoka + t.UdenforLoka));
        s += F("%15d\tSkema begivenheder med periode fejl\n\n", long(t.UdenforPeriode));
        s += "Hvilke objekter det drejer sig om, kan ses i\n  " + logSti + "\n\n" + "Ønsker du at fortsætte !";
        if (!JaNej(kilde + " - Fejl", s, UiIcon::Info)) return false;
    }
    // Unlike the other findings this one leaves no choice: a single lesson outside the bell times
    // ends the run.
    if (const uint32_t r = CheckImportRingetid(ks, sort, rows, log)) {
        std::string s = F("Der er undersøgt %d begivenhed(er)\n", long(n));
        s += F("På %d begivenhed(er) er der angivet et lektionsnr.\n", long(r));
        s += "der ligger udenfor klassens ringetid.\n\n";
        s += "Hvilke objekter det drejer sig om, kan ses i\n" + logSti + "\n\n" + "Importen kan ikke fortsætte, pga. fejl !";
        ShowMessage((kilde + " - Fejl").c_str(), s.c_str(), UiIcon::Info);
        return false;
    }
    if (const uint32_t a = LogFlereAnfo(sort, log, rows, ks)) {
        std::string s = F("På %d medarbejdere er der fundet flere ansættelsesforhold\n", long(a));
        s += "der kan bruges. Karv vælger et tilfældig af dem.\nHvilket kan ses i:\n" + logSti + "\n\nØnsker du at fortsætte !";
        if (!JaNej(kilde + " - Import", s, UiIcon::Info)) return false;
    }
    if (const uint32_t f = LogFlereSkolefag(log, ks, rows, sort)) {
        std::string s = F("%d skolefag er fundet flere gange på samme klasse.\n", long(f));
        s += "Karv vælger et tilfældig af dem.\nHvilket kan ses i:\n" + logSti + "\n\nØnsker du at fortsætte !";
        if (!JaNej(kilde + " - Import", s, UiIcon::Info)) return false;
    }
    const ImportArt art = ArtAf(prm.Type, prm.Ugevis);
    // Overwriting is the starting value for every run. Type 0 never gets the method dialog, so it
    // keeps this value.
    gImportMetode = ImportMetode::Overskriv;
    bool metodeValgt = false;   // the warning about overwriting follows the user's choice only
    if (CheckSammenfald(art, rows, ks, fra, til, log)) {
        std::string s = "Der er fundet skema i Karv på en eller flere hold/medarbejder/lokale\n";
        s += "angivet i skemaimport-filen.\n\nHvilke kan ses i:\n  " + logSti + "\n\n";
        s += prm.Type == 0 ? "NB: HVIS DU FORTSÆTTER BLIVER DETTE SKEMA SLETTET !\n"
                           : "VÆLG EN METODE, HVORPÅ DU ØNSKER AT IMPORTERE SKEMAET!\n";
        s += "Ønsker du at fortsætte !";
        // Type 0 gets a plain yes or no, since its text already says that the found schedule is
        // deleted. The other kinds choose a method, and a cancelled dialog ends the run.
        if (prm.Type == 0) {
            if (!JaNej(kilde + " - Import", s, UiIcon::Info)) return false;
        } else {
            const auto metode = Services<SkemaImportDialoger>().Metode;
            if (!metode || !metode(s.c_str())) return false;
            metodeValgt = true;
        }
    }
    std::string s = prm.Type != 0 && metodeValgt && gImportMetode == ImportMetode::Overskriv
                        ? "OBS! - Du har valgt en metode, som overskriver skema i KARV!\nEr du sikker på, at det er det du vil?\n\n"
                        : kilde + "-filen er nu klar til import.\n";
    s += "Ønsker du at importere nu ?\n";
    // The last question. The returns up to here need no rollback, because the change record is
    // first made below.
    if (!JaNej(kilde + " - Import", s, UiIcon::Question)) return false;

    bool ok = false;
    {
        // The automatic save sees the tables before the run or after it, with its undo record.
        DataLock laas;
        // Declared before p, which works on it, so it is destroyed after p. The lock, declared
        // first of all, is held until both are gone.
        ImportAendringer aendringer;
        ImportPlacering p(aendringer, log);
        // Earlier imports are removed before anything is placed, so the placing meets the tables
        // without them. The pass over clashes follows for the file by date and the cycle file
        // only.
        SletGammelImport(&p, art, rows, ks, fra, til);
        if (prm.Type == 1 || prm.Type == 2) MarkerSammenfald(&p, art, rows, ks, fra, til);
        switch (prm.Type) {
        case 2: ok = PlaceTabulexSkema(&p, rows, ks, fra, til); break;
        case 3: ok = PlaceLectioSkema(&p, rows, ks, fra, til); break;
        default: ok = PlaceUntisSkema(&p, rows, ks, fra, til, prm.Type == 1); break;
        }
        // The file by date gives its interval through its rows: the undo names those dates.
        if (ok)
            GemImportFortryd(p, kilde, prm.FraTekst.empty() ? std::to_string(fra) : prm.FraTekst,
                             prm.TilTekst.empty() ? std::to_string(til) : prm.TilTekst);
        else
            p.RulTilbage();
    }
    // Tested outside the block, so the data lock is not held while the message box waits for an
    // answer.
    if (!ok) {
        if (log) std::fprintf(log, "Importen er ikke gennemført; skemaet er som før importen\n");
        ShowMessage((kilde + " - Fejl").c_str(),
                    "Importen kunne ikke gennemføres, og skemaet er som før importen.\n\nSe loggen for detaljer.",
                    UiIcon::Warning);
        return false;
    }
    // Only a completed run gets here: the changes are counted, and then the windows are told to
    // rebuild from the new tables.
    CountExportChanges();
    BroadcastWndMsg(UM_DATA_REBUILD, 0, 0, nullptr);
    SendToTarget(UiTarget::Main, UM_DATA_CHANGED);
    return true;
}

}  // namespace

bool UntisImport(uint32_t type, uint32_t ugevis)
{
    const std::string kilde = type == 2 ? "Extern" : type == 3 ? "Lectio" : "Untis";
    gImportKilde = kilde;
    // Tested before the dialog, so the user does not fill in parameters for a run that cannot
    // start.
    if (!AlleRollerSat()) {
        ShowMessage("Roller mangler", "Alle rolleforslag skal være sat for at kunne importere skema !\n\nDette gøres under System / Roller ",
                    UiIcon::Warning);
        return false;
    }
    ImportParam prm;
    prm.Type = type;
    prm.Ugevis = ugevis;
    const SkemaImportDialoger& d = Services<SkemaImportDialoger>();
    // Type 0 uses the week dialog when ugevis is set and otherwise shares the interval dialog with
    // type 3.
    bool (*dlg)(ImportParam*) = type == 1 ? d.ExtSkema : type == 2 ? d.TabulexImport : type == 0 && ugevis ? d.UntisUge : d.ExtImport;
    if (!dlg || !dlg(&prm)) return false;
    // The week dialog yields only a week, so the interval is derived from it as day 1 to day 5,
    // Monday to Friday.
    if (type == 0 && ugevis && prm.Uge) {
        prm.FraDato = WeekDayToDate(prm.Uge, 1);
        prm.TilDato = WeekDayToDate(prm.Uge, 5);
    }
    const std::string logSti = gDataSti + "log\\skemaimport.log";
    // Opened after the dialog's OK, so a cancelled dialog leaves the log of the previous run in
    // place; "w" then empties it.
    FILE* log = OpenFile(logSti, "w");
    if (!log) {
        ShowMessage((kilde + " - Fejl").c_str(), "Importen kan ikke fortsætte,\n da \\log\\skemaimport.log ikke kunne oprettes !",
                    UiIcon::Warning);
        return false;
    }
    const bool ok = Koer(prm, kilde, logSti, log);
    // Reset after every run, completed or not, so nothing in it reaches the next one.
    gImportSpring = ImportSpring{};
    // Closed before it is shown, so the viewer finds the last lines on disk. The log is shown for
    // stopped and failed runs too.
    std::fclose(log);
    if (const auto vis = Services<ShellServices>().ShowLogFile) vis((kilde + " import log!").c_str(), "skemaimport.log");
    return ok;
}
