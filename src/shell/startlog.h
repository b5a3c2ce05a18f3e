// START.LOG in the program folder: one line per installation number telling who started it
// last, when, and when that run ended.
//
//   07,10305,user1,PC1,20240305,08:05,20240305,15:42;
//
// The start part "%02d,%5d,%s,%s,%d,%02d:%02d," is written at start (LogStart), the stop
// part "%d,%02d:%02d;" is appended at the end (LogStop). Lines end in CR LF. The file is
// opened without sharing from the read to the rewrite, so stations that start and stop at
// the same moment never interleave.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The local time as hour * 100 + minute.
unsigned ClockHHMM();

// The start part for an installation: number, version, user, computer, date (yyyymmdd) and
// time (hhmm). A user or computer name that is empty or 20 characters or longer is written
// as "ikke fundet !".
std::string StartPart(int insNr, int version, const std::string& user, const std::string& pc,
                      uint32_t date, unsigned hhmm);
// The start part of this station now (FormatStartLine in a buffer of at least 80 characters).
std::string FormatStartLine(int insNr, int version);
void FormatStartLine(char* buf, int insNr, int version);
// The stop part for a date and time.
std::string StopPart(uint32_t date, unsigned hhmm);

// The fields of a start line. Texts longer than the caller's buffers are cut.
struct StartLineFields {
    int InsNr = 0;
    int Version = 0;
    std::string Bruger, PcNavn, StartDato, StartTid, StopDato, StopTid;
};
// Splits a start line ("%d,%d,%[^,],%[^,],%[^,],%[^,],%[^,],%[^;];"); the number of fields
// read (0-8) as sscanf would count them.
int ParseStartLine(const std::string& line, StartLineFields& out);
// The same into fixed buffers (each text cut to its size, always terminated).
int ParseStartLine(const char* line, int* insNr, int* version, char* user, size_t userSize,
                   char* pc, size_t pcSize, char* startDate, size_t startDateSize, char* startTime,
                   size_t startTimeSize, char* stopDate, size_t stopDateSize, char* stopTime,
                   size_t stopTimeSize);

// The lines of a text read whole: CR LF ends a line (a final CR LF gives no empty last line),
// two CR LF in a row give an empty line, a lone LF is an ordinary character and a lone CR is
// dropped.
std::vector<std::string> SplitTextLines(const std::string& bytes);
// Reads an open file from its start into lines; the count (0 for an empty file).
int ReadTextLines(FILE* fp, std::vector<std::string>& lines);
// Rewrites an open file from its start: every non-empty line and CR LF; the file is cut after
// the last line.
bool WriteTextLines(FILE* fp, const std::vector<std::string>& lines);

// Opens START.LOG (program folder) without sharing, creating it when missing. While another
// station holds it the user is asked to retry (OK) or give up (Cancel: null).
FILE* OpenStartLog();
// The path of START.LOG.
std::string StartLogPath();

// Writes a fresh start line for the installation (replacing its line, or appended).
void LogStart(int insNr);
// Appends the stop part to the installation's line (a fresh start and stop line when it has
// none).
void LogStop(int insNr);
// The same on a list of lines (the file work of LogStart/LogStop without the file).
void StartLogSetStart(std::vector<std::string>& lines, int insNr, const std::string& startPart);
void StartLogSetStop(std::vector<std::string>& lines, int insNr, const std::string& startPart,
                     const std::string& stopPart);
