// The export command (F11): its checks, dialog 110 "Eksport til server", the export file and
// the question whether to contact the server; the undo of export marks, the deletion of an
// export file that will not be sent, and the version check that discards an export written by
// an older program version.
#pragma once

#include <cstdio>
#include <string>

#include "exchange/exportfile.h"

// The command: every refusal and question has the caption "Eksport".
void DoExport();

// Dialog 110: the choices it opens with (hentstam "ja" ticks "ALLE stamdata" and locks it),
// and what OK does with the five boxes (a changed "Automatisk import" is kept as [kontakt]
// autoimport). Cancel leaves the record.
struct ExportDialogStart {
    ExportValg Valg;
    bool AlleStamdataLaast;
};
ExportDialogStart ExportDialogInit();
void ExportDialogOk(ExportValg* valg, const ExportValg& boxes);
void ExportDialogCancel();

// Deletes data\exp.dat and, once it is gone, undoes its marks and recounts the changes; false
// (nothing undone) when the file cannot be deleted.
bool DeleteExportFile();
// Undoes the marks of an export file that will not be sent: deletion requests 32 and 132 go
// back to 31 and 131, and every plan record, event row and hour posting in use loses 0x10.
void ResetExportMarks();

// 1 when no stale export file waits (and in the central edition), 0 when one was discarded. A
// packed export file is read where it lies: a current one stays packed, a stale one is
// unpacked and discarded.
int CheckExportVersion();
// The program version in an export file's header line ("%*c;%*c;%*d;%d"); 0 when it cannot be
// read.
int ReadExportVersion(FILE* f);
int LaesExportVersionText(const std::string& headLine);

// The trace lines of the export (LOG\STDERR.LOG while gTrace is on).
void ExportTrace(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
