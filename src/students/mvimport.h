// The student-plan answer data\mv_imp.dat: its exchange sections confirm or refuse what a
// request sent, the sections of the eight student-planning tables add or update rows through
// the server import's table-section reader, and a second pass builds the students' group
// memberships from the "elev" section. Errors go to LOG\MV_IMPORT.LOG; answer, request and
// log are kept under numbered names and the exchange moves on.
#pragma once

#include <cstdio>
#include <string>

#include "exchange/importfile.h"

// Whether an answer (plain or packed), or something else in its place, waits.
bool MvSvarVenter();
// The import; true when an answer was read. Nothing in a read-only copy or without an answer
// (a packed answer is unpacked first). An answer that is empty, no regular file, cannot be
// unpacked or opened, or a log that cannot be opened stays with the exchange's step: the error
// is counted and shown in the contact window, naming the file.
bool MvImport();
// The test import of ini\mv_imp_test.dat: its table sections and memberships only; no file
// moved and the exchange stays where it is.
void MvImportTest();

// Logs one error of the current import (the first preceded by the import's heading line).
void MvImportError(const std::string& tekst);
// A line beginning with "** Fejl": logs it and the lines up to and including the next one
// beginning with "**"; true then.
bool MvSkipErrorBlock(const std::string& linje, ImportLaeser& laeser);

// The exchange sections' readers: each reads up to the next line beginning with '@' or '#'
// (or the end) and returns that line ("" at the end).
std::string MvReadKopierAktivitet(ImportLaeser& laeser);
std::string MvReadNyTilmelding(ImportLaeser& laeser);
std::string MvReadSletTilmelding(ImportLaeser& laeser);
std::string MvReadTilmeldingSvar(ImportLaeser& laeser);

// The second pass over an answer: each "@elev" section gives the memberships (elti) of its
// lines, the first line's group losing its old ones first.
void MvImportElev(const std::string& sti, ImportStatus* st);
std::string MvReadElevSection(ImportLaeser& laeser, ImportStatus* st);

// "<file>_<n>.txt", an old file of that name deleted first.
bool MvNummereret(const std::string& sti, int n);
