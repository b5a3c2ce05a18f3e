// Shadowed subjects: a subject on an activity (a skph record) marked in the event editor's
// subject list is shadowed on this installation only. The marks live in skph.SkygFaget and
// between runs in ini\skph.ini: "<activity id>,<subject id>,<age>" per line, the age counting
// the ageing runs at which the relation was missing.
#pragma once

#include "store/services_windows.h"

// Sets every mark from the file: a line whose relation exists marks it and gets age 0; one
// whose relation is missing ages by one and is dropped at age 7. The file is rewritten unless
// the copy is read-only or the file was there but could not be read (then all marks stay 0).
void AgeSkphIni();
// Writes the marks of the run: lines of missing relations unchanged, one line per marked
// relation (age 0), unmarked ones dropped. The marks stay as they are. False when nothing was
// written (read-only copy, unreadable file, failed write).
bool SaveSkphIni();

void InstallSkphServices(ObjectWindowServices& s);
