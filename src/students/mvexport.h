// The student-plan exchange in steps: each step writes the request data\mv_exp.dat, the
// contact program hands it over and leaves the answer in data\mv_imp.dat, and the answer's
// import moves the exchange on (MorvikaExchange) until everything is fetched back.
//
// Steps: 1 copies of activities, 2 new enrolments and changed activity dates, 3 acceptances,
// rejections and deletions, 7 fetch all (the export path); 4 ask for the groups, 5 claim the
// chosen group, 6 fetch it (the fetch path); 0 no exchange under way.
#pragma once

#include <cstdint>
#include <string>

#include "platform/statescope.h"

struct MvExchangeRec {
    uint32_t TgRec;      // the chosen group's record (0 on the export path)
    uint8_t Trin;        // the step, 0..7
    uint32_t FraDato;    // the groups taken into account: overlapping these dates
    uint32_t TilDato;
};
extern MvExchangeRec gMvExchange;

// For tests: no exchange under way (the record zeroed) while the scope lives, and the state
// before put back when it ends.
using MvExchangeScope = StateScope<gMvExchange, StateStart::Defaults>;

// The most requests of one export (gAendringTal.MvForsoeg counts them).
constexpr int kMvMaksForsoeg = 15;

// Each section writer appends its lines to *ud and marks the rows it wrote (writing), or with
// ud null only counts them (counting: nothing is written or marked, except that an unplaced
// wish that would be rejected and has a local id from 2000000001 is deleted in both modes).
// The number of value lines.
uint32_t MvKopierAktivitet(std::string* ud);
uint32_t MvNyTilmelding(std::string* ud);
uint32_t MvRedigerAktivitet(std::string* ud);
uint32_t MvAccepterTilmelding(std::string* ud);
uint32_t MvAfvisTilmelding(std::string* ud);
uint32_t MvSletTilmelding(std::string* ud);

// The request of the current step, as the file holds it (the writers in writing mode).
std::string MorvikaRequestText();
// Writes data\mv_exp.dat whole for the current step, then sends UM_MV_CONTACT to the contact
// window and repaints the student-plan pane; false (nothing sent) when it could not be
// written.
bool WriteMorvikaRequest();
// Counts one attempt, passes over empty steps and writes the request (or, past the limit,
// warns and writes nothing).
void MorvikaRetry();
// Moves the exchange on after an answer was applied.
void MorvikaExchange();

// Today minus 90 days to today plus 300, within the planning period.
void DefaultExportDates(MvExchangeRec* rec);
// The export path: saves the planning window's model, writes the INI files, asks for the
// dates and sends the first request.
void StartMorvikaExport();
// The fetch path of one group: claims it when needed and fetches it.
void StartMorvikaHent(uint32_t tgRec);
// Undoes the marks of a request that was never answered (its file deleted by the caller).
void ResetMorvikaExport();

// Placements in line with the acceptances: a wish without a wished activity is deleted, an
// accepted one is placed on it, any other loses its placement (groups with an id above 10).
void SyncEvPlacering(uint32_t tgRec);
void SyncAllEvPlacering();

// The chosen group's lock holder: nobody, this installation; the take-over question (true OK).
bool TgHolderEmpty();
bool TgHolderIsOwn();
bool AskOvertagTg();

// The dates dialog's check: 0 when both texts are valid dates (then within the planning
// period in *fra and *til), else 1 for the from date and 2 for the to date (the user told).
int MorvikaDatesCheck(const char* fraTekst, const char* tilTekst, uint32_t* fra, uint32_t* til);
