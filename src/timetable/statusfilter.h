// The status filter: while it is on, the schedule windows and Gantt charts show only the events
// (or the postings windows only the postings) of one status, and the main window's title says
// so. It is held in memory only and never saved. The status overviews switch it on and off;
// ResetStatusFilter ends it from anywhere else.
#pragma once

#include <cstdint>

#include "platform/statescope.h"

// The status filter's state, one record: the events' filter (100 = only what other
// installations own; a server error code; the state 1 central, 2 local, 3 sent; 0 = off), the
// postings' filter (the same three switches) and the row switched on in each status overview
// (1-based; 0 none): events ('S'), event errors ('F'), postings ('B').
struct StatusFilterRec {
    uint8_t BegFremmedFilter = 0;
    uint8_t BegFejlFilter = 0;
    int32_t BegStatusFilter = 0;
    uint8_t PostFremmedFilter = 0;
    uint8_t PostFejlFilter = 0;
    uint8_t PostStatusFilter = 0;
    uint8_t TaendtRaekkeS = 0;
    uint8_t TaendtRaekkeF = 0;
    uint8_t TaendtRaekkeB = 0;
};
extern StatusFilterRec gStatusFilter;

// The program's names of the record's fields.
inline uint8_t& gBegFremmedFilter = gStatusFilter.BegFremmedFilter;
inline uint8_t& gBegFejlFilter = gStatusFilter.BegFejlFilter;
inline int32_t& gBegStatusFilter = gStatusFilter.BegStatusFilter;
inline uint8_t& gPostFremmedFilter = gStatusFilter.PostFremmedFilter;
inline uint8_t& gPostFejlFilter = gStatusFilter.PostFejlFilter;
inline uint8_t& gPostStatusFilter = gStatusFilter.PostStatusFilter;
inline uint8_t& gTaendtRaekkeS = gStatusFilter.TaendtRaekkeS;
inline uint8_t& gTaendtRaekkeF = gStatusFilter.TaendtRaekkeF;
inline uint8_t& gTaendtRaekkeB = gStatusFilter.TaendtRaekkeB;

// For tests: the filter off (every field at its default) while the scope lives, and the state
// before put back when it ends.
using StatusFilterScope = StateScope<gStatusFilter, StateStart::Defaults>;

bool BegFilterTaendt();
bool PostFilterTaendt();

// The readers' tests: whether an event row (Status, Ejer, Fejl) passes the events' filter, a
// posting the postings' filter. A row not in use or deleted (Status 0 or flag 0x08) never
// passes. Each switch that is on must hold: foreign (Ejer is not this installation), the error
// code (Fejl equals it), the state (1 flag 0x20; 3 flag 0x10 without 0x20; 2 neither).
// forslagFri lets a row with flag 0x80 through the state test (the schedule's cell lookup).
bool BegFilterPasses(uint32_t status, uint8_t ejer, uint8_t fejl, bool forslagFri = false);
bool PostFilterPasses(uint8_t status, uint8_t ejer, uint8_t fejl);

// Ends a status filter: clears whichever set is on with its overview rows, gives the main window
// back the title the start gave it and tells every window to rebuild (UM_DATA_REBUILD). 1 when a
// filter was on; 0, with nothing changed, when none was.
int ResetStatusFilter();
