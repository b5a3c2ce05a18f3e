// The server import file data\imp.dat: its status line, the dispatch of its sections to their
// readers, the readers of ordinary table sections, whole plan tables and the staff priorities,
// and the steps after the last section (reorganisation, the save that also removes the
// exchange files in one commit, the derived data).
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "store/importline.h"

// The longest line; a longer one is one bad line (logged with its number, none of it read).
constexpr size_t kImportLinjeMaks = 2559;

// The failing lines of one kind that the log shows in full; the rest are counted.
constexpr unsigned long kFejlLinjerLogges = 20;

// Reads the import file line by line: each line trimmed at both ends of characters up to 32
// and of '"'. filNavn names the file in the log's entries.
class ImportLaeser {
public:
    explicit ImportLaeser(FILE* f, FILE* log, const char* filNavn = "data\\imp.dat") : f_(f), log_(log), navn_(filNavn) {}
    // Logs how many failing lines of each kind were counted and not logged.
    ~ImportLaeser();
    ImportLaeser(const ImportLaeser&) = delete;
    ImportLaeser& operator=(const ImportLaeser&) = delete;
    // The next line into linje; false at the end of the file.
    bool Naeste(std::string& linje);
    unsigned long LinjeNr() const { return nr_; }
    // The line read last as it stood in the file (not trimmed, without its '\n').
    const std::string& Raa() const { return raa_; }
    FILE* Log() const { return log_; }
    // Writes "<file>, linje <n>:" for the line read last, before a log entry about it (the
    // entries of the line parser carry a line number of their own).
    void LogSted() const;
    // Whether a failing line of a kind is to be logged: true for the first kFejlLinjerLogges of
    // the kind (with a log), then false, the line only counted. A kind is a text of the
    // program's own (a section or table name and a cause), never one taken from the file, so
    // that a damaged file of any size writes a log of bounded size.
    bool LogFejlLinje(const std::string& art);

private:
    FILE* f_;
    FILE* log_;
    const char* navn_;
    unsigned long nr_ = 0;
    std::string raa_;
    std::vector<std::pair<std::string, unsigned long>> fejlArter_;   // failing lines by kind
};

// Trims a line at both ends of characters up to 32 and of '"'.
std::string TrimImportLinje(const std::string& s);

// Years, weeks, months and record numbers named by an import file are checked here before
// they index anything: the week table (skemabeg) or month table (timoak, udplatim, hontim) of
// a calendar year and week or month, null when it lies outside the loaded stores; a row
// number only when it names a record (1 to below the table's count).
enum class ImportLager { Skemabeg, Timoak, Udplatim, Hontim };
TabData* ImportLagerTab(ImportLager lager, int64_t aar, int64_t nr);
bool ImportRaekkeFindes(const TabData* tab, int64_t raekke);

// What the last import file held besides its data, for the driver.
struct ImportMarkerRec {
    // The server sends the complete data (a restore): set by a good status line with the
    // letter 'G'; the driver clears it before the status line is read and reads it.
    bool Gendannelse = false;
    // An andretskema section (own events changed by others) was read in this import: set by
    // its reader, cleared when LaesImportFil begins; the driver then shows the report of the
    // changes.
    bool AndretSkemaLaest = false;
};
extern ImportMarkerRec gImportMarker;
inline bool& gGendannelse = gImportMarker.Gendannelse;

// Reads the status line into st (zeroed first): 0, or -1 with fewer than four fields. A valid
// line's dates must be real dates (0 allowed for the period), else it is refused like a short
// one (-2). A missing or 0 import time becomes the time given. A good line with the letter 'G'
// sets gGendannelse.
int LaesImportStatus(const std::string& linje, ImportStatus* st, uint32_t nu);

// A section reader: reads the lines of its section from the reader and returns the line that
// ended it ("" at the end of the file), or "!FEJL" to make the import fail. marker is '@' or
// '#'.
using ImportAfsnitLaeser = std::string (*)(ImportLaeser& laeser, const std::string& navn, char marker,
                                           ImportStatus* st);
// The readers of the named sections (fremmed, primotal, minusakti, extprogske, forandringske,
// forandringtim, skemabeg, timoak, udplatim, hontim, genfejl, inifil, message, andretskema, the
// plan-table receipts ffpg- ... fftaltab+, B-, B+, S-, S+, logfil) are set by the modules that
// read them; a named section without a reader is logged and its lines are skipped. Null
// removes a reader. False for a name that is not one of them.
bool SaetImportAfsnitLaeser(const char* navn, ImportAfsnitLaeser laeser);
// The reader of a named section (null without one, or for a name that is not one of them).
ImportAfsnitLaeser ImportAfsnitLaeserFor(const char* navn);

// A section of a registry table: its lines through ImportTabLinje with the letter (comma flag
// on); error blocks ("** Fejl" ... "**") are copied to the log; failing lines are logged
// (except in arbejdstid). Returns the line that ended the section.
std::string LaesTabAfsnit(ImportLaeser& laeser, char bogstav, TabDef* def, TabData* data, ImportStatus* st);
// A whole plan table (ffpg, ffpgrel, ffpp, ffgrund, ffpertab, fftaltab): with '@' the table is
// replaced (for ffpg the plan windows are closed first), with '#' foreign rows are added.
std::string LaesPlanTabAfsnit(ImportLaeser& laeser, const std::string& navn, char marker);
// The staff priorities: always replaced, lines with 'P' ('@') or 'F' ('#').
std::string LaesMedaskepriorAfsnit(ImportLaeser& laeser, char marker);

// The result of reading the sections of an import file.
struct ImportLaesning {
    bool Fejl = false;          // "!FEJL" in the file or from a reader
    bool StatusOk = false;      // the status line had its fields
    int UkendteAfsnit = 0;      // sections with an unknown name
    bool FremmedLaest = false;  // a fremmed section was read
    ImportStatus Status = {};
};

// Reads the status line and the sections of an open import file (no end steps, no settings
// written); unknown sections are logged with code 1 and their running number.
ImportLaesning LaesImportAfsnit(FILE* fil, FILE* log, uint32_t nu);

// Rebuilds the dated student-overlap pairs (elvrel2, status 10) from the placements: every two
// placements of one person on different activities with overlapping dates give a pair of the
// lower and the higher activity id, the later start and the earlier end.
void BygElvrel2();
// Frees the events and hour postings of other installations (rows in use whose owner is not
// this installation get status 0).
void FjernFremmedeBegivenhederOgPosteringer();
// Clears the export flags of [flag] (with the import's commit when a transaction is open);
// this installation's staff priorities marked deleted are cleared when exportermedaskeprior is
// set (the key then stays).
void NulstilEksportFlag();

// The import as one transaction: begun before its first change (a restore's wipe included),
// then committed by one save (GemImport, which LaesImportFil calls) or rolled back.
//
// BegyndImport copies every table, week and month table with what the stores keep beside
// them, and the change counts; false when memory runs out (nothing may then be changed). A
// second call while one is open joins it (true). RulImportTilbage puts all of it back, drops
// the files and steps waiting for the commit and ends the transaction. AfslutImport ends it
// keeping the tables as they are, writes the settings waiting that GemImport has not written
// and runs the steps waiting for the commit, in order (the files waiting are left as they
// are: only GemImport removes them).
bool BegyndImport();
bool ImportAaben();
void RulImportTilbage();
void AfslutImport();
// The commit: one save of all data (SaveDataWithProgress) that also removes the files waiting
// for the commit and the files given (relative to the data folder) and writes the settings
// waiting (the main settings file's new version), all put in place together through the
// save's journal; then AfslutImport. 0, or not 0 when the save or a removal
// failed: then no file is changed and the transaction is rolled back (RulImportTilbage).
int GemImport(bool dialog, const std::vector<std::string>& fjern);
// Work that must wait for the commit (settings read anew after the import wrote them): kept
// in order while a transaction is open and dropped by a rollback; run at once
// when none is open.
void VedImportCommit(std::function<void()> trin);
// A setting the import writes ([sektion] noegle = vaerdi in the main settings): written by the
// commit together with the data and dropped by a rollback; at once when no transaction is open.
void ImportSkrivIndstilling(const std::string& sektion, const std::string& noegle, const std::string& vaerdi);
// A file (relative to the data folder) removed by the commit together with the save (at once
// when no transaction is open). Written again by the save, the new file stays.
void ImportFjernVedCommit(const std::string& rel);
// A restore's wipe inside the transaction (begun here when none is open): every table, week
// and month table emptied as SletLokaleData empties them, their files removed by the commit.
// False when the transaction could not begin (nothing changed).
bool ImportSletLokaleData();

// An andretskema section was read in this import (ImportMarkerRec).
inline bool& gAndretSkemaLaest = gImportMarker.AndretSkemaLaest;

// Reads data\imp.dat of the data folder, logging to LOG\IMPORT.LOG: 1 when it was read (also
// when it is missing or empty, or its status line is bad), 0 when it failed ("!FEJL", or the
// save): then every table is as at the beginning of the import's transaction (begun here when
// the caller has not, joined when it has) and data\imp.dat stays for a retry. A file that was
// read is committed (GemImport, which ends the transaction). When there is nothing to read
// (the file missing or empty, the log not to be opened) a transaction the caller began stays
// open for the caller to end or roll back.
int LaesImportFil(bool dialog);
