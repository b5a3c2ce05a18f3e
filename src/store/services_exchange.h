// The data exchange's services to the data store and the shell (platform/services.h): the
// import driver that ends the load of all data, the web requests, the repaint of the
// exchange-state pane, and what the main window's keys and menu commands use of it. The
// standard record is empty; a program installs what the exchange's portable code gives (the
// import driver, the web requests, the undo of export marks, the unpacking of a file) at its
// start (exchange/services.h). A null field is a service that is not there, and the caller
// does without it as said below.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/frontend.h"
#include "platform/services.h"

struct ExpSkemaValg;
struct ExtImportValg;
struct ExportValg;
struct SlsKode;
struct TidspostSvar;

struct ExchangeServices {
    // Applies a waiting server import file and rebuilds the derived data (dialog: the wait
    // dialog is shown); the last step of the load of all data.
    void (*IndlaesImport)(bool dialog);
    // Repaints the exchange-state pane of the status bar after the change counts changed.
    void (*AendringerVist)();
    // The news check of the web service: true when its news are newer than the stored date
    // text; null: no news are known.
    bool (*NewsIsNewer)(const char* dato);
    // The web look-up of the absence codes: appends one entry per code and answers true, or
    // answers false and leaves the list; null: no answer (the built-in codes are used).
    bool (*HentSlsKoder)(std::vector<SlsKode>* koder);
    // The time-posting check of the administration system: writes '0' to *svar and fills up
    // to maxPoster entries when it answers; null: no answer.
    bool (*TidspostCheck)(char* svar, uint32_t medaId, uint32_t fra, uint32_t til, TidspostSvar* poster,
                          int maxPoster);

    // The main window's share. The administration system's web page answers (its menu entry
    // is offered then); null: it does not.
    bool (*WebLookupCheck)() = nullptr;
    // Undoes the marks of an export file that will not be sent; null: the undo is not offered.
    void (*ResetExportMarks)() = nullptr;
    // The export to the server (F11).
    void (*DoExport)() = nullptr;
    // Unpacks a gzip file to another; false on failure (null: every unpacking fails).
    bool (*GunzipFile)(const char* from, const char* to) = nullptr;
    // Shows a text in the server strip.
    void (*ServerStripText)(const char* text) = nullptr;
    // The schedule import of a kind (3: the one of Ctrl+Alt+L), owned by a window.
    void (*StartSkemaImport)(int kind, UiWnd owner) = nullptr;
    // Undoes the last external import (Ctrl+Z).
    void (*UndoExtImport)() = nullptr;
    // The undo record of the last external import in the save of all data: written inside the
    // save's set (0, or the system error number), told when the set was committed, and
    // forgotten by a load (the file is the record then).
    int (*SkrivImportFortryd)() = nullptr;
    void (*ImportFortrydGemt)() = nullptr;
    void (*GlemImportFortryd)() = nullptr;
    // Stores the date of the news the user has seen.
    void (*SaveNewsDate)() = nullptr;

    // The exchange's own dialogs, which the Windows program installs: 110 "Eksport til server"
    // on the export's choices and 165 "Exporter Skema" on the schedule export's values; each
    // answers true for OK. Null: the command ends as if cancelled.
    bool (*ExportDialog)(ExportValg* valg) = nullptr;
    bool (*ExportSkemaDialog)(ExpSkemaValg* valg) = nullptr;
    // 164 "Extern import": the folder and file name of an external import (OK: the file is
    // there and its values are kept in the import's section).
    bool (*ExtImportDialog)(ExtImportValg* valg) = nullptr;
    // Dialog 181 "Medarbejder i andre plan grupper" on the other plan groups (ffpg record
    // numbers) the timetabler's request may take along: leaves the chosen ones and answers true
    // for OK. Null: the request is abandoned as if cancelled.
    bool (*AndrePlanGrupperDialog)(std::vector<uint32_t>* grupper) = nullptr;

    static const ExchangeServices kStandard;
};
