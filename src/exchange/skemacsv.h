// The schedule CSV export (menu "Exporter Skema"): the events of a date range as one line per
// event row, for other programs. Dialog 165 asks for the file and the dates and remembers them
// in section [ExpSkema] of the main settings file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The dialog's four values.
struct ExpSkemaValg {
    std::string Sti;       // folder of the file
    std::string Filnavn;   // file name
    uint32_t Fra = 0;      // first and last date (yyyymmdd); 0 = empty
    uint32_t Til = 0;
};

// The values the dialog opens with: [ExpSkema] startdato, slutdato, path, filnavn; an empty
// path shows the program folder without its closing separator.
ExpSkemaValg LaesExpSkemaSettings();
// A date as its field shows it: "" for 0.
std::string ExpSkemaDateText(uint32_t date);
// The control that gets the focus when the dialog opens: the folder when it is empty, else
// the file name when that is empty, else the first date.
int ExpSkemaFocus(const ExpSkemaValg& v);
// The file chosen in the save dialog, as folder (without its closing separator) and name.
void ExpSkemaSplitChosen(const std::string& path, std::string* folder, std::string* name);
// OK of the dialog with the four texts of its fields: 0 when all are given and both dates are
// valid (the values in *valg and written to the settings); otherwise the first failing check
// is shown (caption "Export Skema - Fejl") and its control's id is the result.
int ExpSkemaOk(const std::string& sti, const std::string& filnavn, const std::string& fra, const std::string& til,
               ExpSkemaValg* valg);

// The lines of the events from fra to til in their written order: one per event row, sorted
// by the staff initials, the date and the lesson (rows of equal keys keep the order in which
// they were collected: week by week, event by event, row by row).
std::vector<std::string> SkemaCsvLines(uint32_t fra, uint32_t til);
// Writes the file of the values; the number of lines, or -1 (after the error box) when the
// file cannot be created or written.
int SkrivSkemaCsv(const ExpSkemaValg& v);
// The menu command: the dialog, the file and the closing box.
void ExportSkema();
