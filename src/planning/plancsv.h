// Plan.csv: the open plan window written as a tab-separated file for a spreadsheet (menu
// command 40290). A title with the current plan group and its dates, a caption line of the
// columns the window shows (left pane less its first column, the value columns scrolled into
// view, the right pane), and one line per row of the plan that the current view writes,
// folded or not. Every cell is a quoted text; a quote inside a text is doubled. Lines end in
// CR LF in every build, the text is Windows-1252 as the program holds it.
#pragma once

#include <cstdint>
#include <string>

struct Plan;

// A text as one quoted CSV cell: "..." with every '"' inside doubled.
std::string CsvFelt(const std::string& tekst);

// The title block: "Plan gruppe: <name>" (another installation's group "<owner>-<name>"),
// "Periode: <from>-<to>" and an empty line; "" when the plan has no current group.
std::string PlanCsvTitle(const Plan* plan);
// The caption line, the last right caption without a tab behind it, then CR LF.
std::string PlanCsvHeadLine(const Plan* plan);
// Every row line in the plan's row order, each cell followed by a tab, then CR LF.
std::string PlanCsvRows(const Plan* plan);
// Whether the current view writes the row (a GrundTab index).
bool PlanCsvRowWanted(uint32_t row, const Plan* plan);
// The label texts of a row's name cell; "" when a record they need is missing.
std::string PlanCsvAktiLabel(uint32_t row, const Plan* plan);
std::string PlanCsvAnfoLabel(uint32_t row, const Plan* plan);
std::string PlanCsvSkfaLabel(uint32_t row, const Plan* plan);

// The whole file's text.
std::string PlanCsvText(const Plan* plan);
// The export's file: asked once per program run (PlanCsvAskFile); a cancelled question gives
// "<data folder>log\Plan.csv".
std::string PlanCsvFileName();
std::string PlanCsvAskFile();
// Forgets the file asked for (a new program run, for tests).
void ResetPlanCsvFileName();
// Writes the plan's file anew; on failure shows "Filen %s kunne ikke skrives" and gives false.
bool SkrivPlanCsv(const Plan* plan, const std::string& path);
// The menu command: the open plan window's plan into the export file. Nothing without a plan
// window, its rows or their order.
void ExportPlanCsv();
