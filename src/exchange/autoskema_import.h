// The automatic timetabler's answer (data/as_imp.json): the events it placed become proposals
// (status 0x80, not yet in use, not booked in the tallies) in the exported week, the plan
// events it could not place and its error messages go to log\ZoduRodizIkkePlaceret.log.
//
// The whole answer is read and checked before anything is created: a file beyond the size or
// nesting bounds, a document that is not one JSON object, or a value that cannot be used (a
// date that is not valid or outside the planning period, a lesson above 48, a time that is not
// hhmm, a number negative, fractional or beyond 32 bits) refuses the import with the box of
// invalid data and a "** FEJL:" line naming the entry and member; nothing is created and both
// files stay for another try. Creation itself is all or nothing.
//
// Text: a file that is valid UTF-8 is read as UTF-8, any other as Windows-1252; the strings
// are kept (and logged) in Windows-1252, a character it lacks becoming '?'.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

struct AVS;

// Bounds of the answer file.
constexpr int64_t kZoduRodizMaxBytes = 16 * 1024 * 1024;   // the whole file
constexpr int kZoduRodizMaxDybde = 32;                     // nesting of arrays and objects
constexpr size_t kZoduRodizMaxTekst = 64 * 1024;           // one string (in the file's bytes)

// A plan event that was not placed (record numbers; 0 where an id matched nothing), with the
// number of such entries in a row for the same activities and subject.
struct IkkePlaceretPost {
    std::vector<uint32_t> akti;
    std::vector<uint32_t> anfo;
    uint32_t skfa = 0;
    uint32_t ugenr = 0;
    uint32_t lektioner = 0;
    int antal = 1;
};

// The answer's bytes into a tree: the bounds above checked, then parsed as one JSON object
// (nothing may follow it). False with the reason in fejl.
bool LaesZoduRodizTekst(const std::string& bytes, nlohmann::json* tree, std::string* fejl);

// The placed events of the tree become proposals and its unplaced plan events are collected
// into liste (antal: its entries); the number of events created. Nothing is created when a
// value cannot be used: -1 with "entry.member: reason" in fejl. Unrecognised members are
// logged and passed over. A failing creation puts every table back: -2.
int json_behandl_input(const nlohmann::json& tree, int* antal, std::vector<IkkePlaceretPost>* liste,
                       std::string* fejl = nullptr);

// Writes log\ZoduRodizIkkePlaceret.log anew with the unplaced entries; false when it cannot.
bool SkrivIkkePlaceretLog(const std::vector<IkkePlaceretPost>& liste, int antal);
// Appends the timetabler's error messages to the log when it found no timetable; true then.
bool SkrivZoduRodizFejl(const nlohmann::json& tree);

// The menu command: reads data/as_imp.json, creates the proposals, writes and shows the log,
// removes both exchange files and greys the command.
void ImpZoduRodiz();
// Registers the import command and the log command's offer with the command registry.
void RegisterZoduRodizImport();

// The path of the log of unplaced entries.
std::string ZoduRodizLogSti();

// How one proposal is created (tests put a failing one in its place); the standard is
// OpretSkemaBeg.
using ZoduRodizOpretFn = int (*)(const AVS& avs, uint32_t id, uint8_t aarIndeks, uint8_t uge, uint32_t status,
                                 bool tally, const char* aendretAf, double opdtid, double aendretTid);
extern ZoduRodizOpretFn gZoduRodizOpret;
