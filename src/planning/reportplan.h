// The plan of one employment as a PDF document "KARV plan for medarbejder" (menu command
// 40278): every activity, subject and kind of work planned for the employment within a
// period with its lessons and hours, the totals and an hours summary against its norm. Every
// line but the totals and the summary is also appended to kladdeplan.csv (tab-separated, CR LF,
// texts in quotes with inner quotes doubled).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "planning/reportframe.h"
#include "store/tally/plantal.h"

// The tally entries of the employments, copied in one pass under PlanTalLock: the reports
// print from these copies and hold no lock meanwhile. Indexed like anfo.
std::vector<std::vector<PlanTalPost>> CollectPlanReportEntries(const std::vector<uint32_t>& anfo);

// The document of one employment from its entries; 0 when it was made (its path in pdf), 1 on
// a PDF failure. Appends to the open CSV file when csv is not null.
int PrintPlanForMedarbejder(uint32_t anfo, uint32_t fra, uint32_t til, const std::vector<PlanTalPost>& poster,
                            std::FILE* csv, std::string* pdf = nullptr);

// The default period of the dialog: the plan window's current plan group's dates, else the
// current date's year.
void UdskrivPlanDefaultPeriod(uint32_t* fra, uint32_t* til);
// The dialog's period check: the control to correct (1170 the from date, 1168 the to date:
// not a valid date, or before the from date), 0 when both are valid.
int CheckPlanDates(uint32_t fraDato, uint32_t tilDato);
// What OK of the dialog does before printing: the CSV path (asked the first time in a run)
// with its file deleted, so the run starts a new file.
std::string UdskrivPlanStartCsv();
// The documents of the chosen employments, in list order, one block each in the CSV file.
// The paths of the documents made.
std::vector<std::string> UdskrivPlanDocuments(const PlanPrintParam& p);
