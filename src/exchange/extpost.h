// The external postings import (menu "Ekstern post import"): hour postings that another
// system wrote into a text file, one line per staff member, activity, date and hours, matched
// against the activities and employments, reported, and after two questions added as new own
// postings. Everything it finds goes to log\ExtPost.log.
//
// The file: lines of at most 511 characters, each trimmed at both ends (bytes up to 32 and
// '"') and stripped of every blank inside; "'" begins a comment; the top line begins with
// "karvnr=" in any case ("KarvNr=99;Aar=2025;Maaned=2;AnsvarsNr=999"); every other line is
// "initials;activity;yyyymmdd;hours" with a decimal comma or point.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/extkoersel.h"
#include "platform/frontend.h"
#include "store/snapshot.h"

constexpr size_t kExtPostMaxLinje = 511;   // longer lines are refused
constexpr size_t kExtPostMaxTekst = 24;    // initials and activity names

// One posting of the file, held compactly: its texts and its employments are numbers of the
// file's lists (each text and each list of employments is held once, however many postings
// carry it), so the postings of a large file take about the room of its lines.
struct ExtPostering {
    uint32_t Akti = 0;              // activity name as in the file (ExtPostFil::Navn)
    uint32_t Init = 0;              // staff initials as in the file (ExtPostFil::Navn)
    uint32_t Dato = 0;              // yyyymmdd
    int32_t Timer100 = 0;           // hours in hundredths
    int Linje = 0;                  // line number in the file (1-based)
    // The match: activity record (0 = none) and the employments (ExtPostFil::Anfo), the first
    // one used.
    uint32_t AktiRec = 0;
    uint32_t AnfoListe = 0;
};

struct ExtPostFil {
    bool HarTop = false;            // a top line was found
    bool HarNr = false, HarAar = false, HarMaaned = false;
    long KarvNr = 0, Aar = 0, Maaned = 0;
    std::vector<ExtPostering> Poster;
    int LinjeFejl = 0;              // lines refused: a number that does not fit, a text too long
    // The texts of the postings, each once (0 the empty text), and the employments the match
    // found, each list once (0 the empty list).
    std::vector<std::string> Navne{std::string()};
    std::vector<std::vector<uint32_t>> AnfoLister{std::vector<uint32_t>()};
    const std::string& Navn(uint32_t nr) const { return Navne[nr]; }
    const std::vector<uint32_t>& Anfo(const ExtPostering& p) const { return AnfoLister[p.AnfoListe]; }
    // The employment a matched posting is booked on; 0 when none was found.
    uint32_t ForsteAnfo(const ExtPostering& p) const { return p.AnfoListe ? AnfoLister[p.AnfoListe][0] : 0; }
};

// The counts of the match; Fejl() is their sum with the refused lines, at most the postings.
struct ExtPostTal {
    int Poster = 0;
    int PeriodeFejl = 0, ManglerAkti = 0, AktiPeriodeFejl = 0, ManglerMeda = 0, MedaPeriodeFejl = 0;
    int Sammenfald = 0, FlereAnfo = 0, LinjeFejl = 0;
    int Fejl() const;
    int Indlaeses() const { return Poster - Fejl(); }
};

// The import's log, written to log\ExtPost.log of the data folder: once Aabn has opened the
// file, each text added goes straight to it (a large file's log is never held); before that
// (and in a log never opened) the texts are kept in Tekst.
struct ExtPostLog {
    std::string Sti;
    std::string Tekst;
    ExtPostLog() = default;
    ~ExtPostLog();
    ExtPostLog(const ExtPostLog&) = delete;
    ExtPostLog& operator=(const ExtPostLog&) = delete;
    void Add(std::string_view s);
    // Creates the file at Sti (emptied) with what Tekst holds; false when it cannot be made.
    bool Aabn();
    // Writes out what was added: an open file is flushed, else Tekst is written to Sti.
    bool Skriv() const;

private:
    FILE* fil_ = nullptr;
};

// Reads the file's bytes; lines refused are counted and logged with their line numbers.
ExtPostFil ExtPostLaesFil(std::string_view data, ExtPostLog& log);
// The same from the file at sti, read as it streams past; false when it cannot be read.
bool ExtPostLaesFil(const std::string& sti, ExtPostFil* fil, ExtPostLog& log);
// The import period: the top line's month when it gives a year or a month, else the planning
// period.
void ExtPostPeriode(const ExtPostFil& fil, uint32_t* fra, uint32_t* til);
// Whether the top line fits this installation and the planning period; a box says why not.
bool ExtPostCheckHeader(const ExtPostFil& fil, UiWnd parent);
// Matches the postings against the live activities and employments and finds the postings
// already there; fills each posting's match and logs what does not fit.
ExtPostTal ExtPostMatch(ExtPostFil& fil, uint32_t fra, uint32_t til, ExtPostLog& log);
// Adds the matched postings as new own postings and their pairs to aakrel, all or none: the
// number added, or -1 when a posting could not be added (every table is then as before, and
// a box and a log line say so).
int ExtPostIndlaes(ExtPostFil& fil, ExtPostLog& log);
// The tables ExtPostIndlaes writes for the file: the month tables of its matched postings'
// dates and aakrel (it copies them, and only them, to put back on a failure).
std::vector<TabelRef> ExtPostTabeller(const ExtPostFil& fil);

// The summary question's text and the log's result block.
std::string ExtPostOversigt(const ExtPostTal& t, const std::string& logSti);
std::string ExtPostResultat(const ExtPostTal& t, bool indlaest);

// Command 40201: the explanation, then ExtPostImport.
void ExtPostImportStart(UiWnd parent);
// The import: dialog, log, reading, checks, match, the two questions, the import.
void ExtPostImport(UiWnd parent);

// For tests: the n-th posting added (1-based) fails as if its month table could not grow;
// 0 for none.
inline int& gExtPostFejlVedPost = gExtImport.ExtPostFejlVedPost;
