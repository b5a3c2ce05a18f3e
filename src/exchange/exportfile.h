// The server export file data\exp.dat: this installation's changes in one pass over the
// tables, each record marked as exported while it is written.
//
// The file is Windows-1252 text with a line feed alone at the end of every line: a header
// line, then sections opened by lines beginning with '@'. Numbers are written with a decimal
// point whatever the process's locale. Texts that end up inside a line (remarks, group names,
// plan-group names) never break it: their control characters, and the separator of the line
// they stand in, are written as blanks, and each such change is logged.
//
// The file is written beside its place and put there only when every byte is written and
// flushed. When anything fails on the way, every mark the export set is put back, the
// deleted staff priorities stay, [global] hentstam stays as it was, and no file is left.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/statescope.h"

struct TabDef;
struct TabData;

// What the export sends and fetches (dialog 110): one byte each, 0 or 1.
struct ExportValg {
    uint8_t Skema;          // send the events
    uint8_t Posteringer;    // send the hour postings
    uint8_t FremmedSkema;   // fetch the schedule of the other installations
    uint8_t AlleStamdata;   // fetch all master data
    uint8_t AutoImport;     // load the answer at once
};
// The export's state: the choice, and why the last export failed ("" when it did not).
struct ExportTilstand {
    ExportValg Valg = {};
    std::string Fejl;
};
extern ExportTilstand gExportTilstand;
using ExportValgScope = FieldScope<gExportTilstand, &ExportTilstand::Valg>;
inline ExportValg& gExportValg = gExportTilstand.Valg;

// The export file being written: the lines so far, the file beside its place, and what the
// export changed in the tables, so that a failed export can put everything back.
class ExportFil {
public:
    ExportFil() = default;
    ExportFil(const ExportFil&) = delete;
    ExportFil& operator=(const ExportFil&) = delete;

    // Opens the file beside path; false (with the cause noted) when it cannot be created.
    bool Open(const std::string& path);
    // One line: the formatted text and a line feed.
    void Linje(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    void Linje(std::string_view text);
    // Writes what is left, flushes and puts the file in place; false (with the cause noted)
    // when any write failed.
    bool Commit();
    const std::string& Fejl() const { return fejl_; }

    // Notes the status, error and conflict of a record before the export changes them (the
    // definition tells the layout: events, hour postings or a dictionary table).
    void Husk(const TabDef* def, TabData* data, uint32_t rec);
    // A record to clear from its table once the file is in place.
    void RydEfter(TabDef* def, TabData* data, uint32_t rec);
    // Puts back every noted record, newest first.
    void Tilbage();
    // Clears the records noted for clearing.
    void Ryd();

private:
    void Skriv();
    struct Foer {
        const TabDef* def;
        TabData* data;
        uint32_t rec;
        uint32_t status;
        uint8_t fejl;
        uint8_t konflikt;
    };
    struct Rydning {
        TabDef* def;
        TabData* data;
        uint32_t rec;
    };
    SafeWriter ud_;
    std::string buf_;
    std::string sti_;
    std::string fejl_;
    std::deque<Foer> foer_;
    std::vector<Rydning> ryd_;
};

// Writes data\exp.dat from scratch from gExportValg; 0, or -1 when the file cannot be created
// or written (ExportFileError tells the file and the cause; nothing is marked then). Ends
// with CountExportChanges and the broadcast of UM_DATA_REBUILD.
int WriteExportFile();
// "<file>: <cause>" of the last failed WriteExportFile, "" after a good one.
const std::string& ExportFileError();

// The header line. For the normal edition true when the server knows none of this
// installation's events and postings; the central edition writes its one line and gives
// true.
bool WriteExportHeader(ExportFil& f, bool central);
// The sections, in the order of the file.
void WriteExportRetslet(ExportFil& f);
void WriteExportEventDeletions(ExportFil& f);
void WriteExportEvents(ExportFil& f);
void WriteExportPostingDeletions(ExportFil& f);
void WriteExportPostings(ExportFil& f);
void WriteExportGrupper(ExportFil& f);
void SkrivExportAlrel(ExportFil& f);
void SkrivExportSkfaLokaRel(ExportFil& f);
void SkrivExportMedaSkePrior(ExportFil& f);
void SkrivExportAktiPrioritet(ExportFil& f);
// The plan sections; serverKender: the header found data known to the server.
void SkrivExportPlan(ExportFil& f, bool serverKender);

// A text as a line may hold it: control characters and the separator become blanks; a
// changed text is logged with what it is.
std::string ExportText(std::string_view text, char separator, const char* what);
// A number with the given decimals and a decimal point, as "%.*f" in the "C" locale.
std::string PointNumber(double value, int decimals, int width = 0);
