// The data store's services to the code below it and beside it (platform/services.h): the
// store's own upkeep that its lower layers call, the tallies, and the computed columns.
#pragma once

#include <cstdint>

#include "platform/frontend.h"
#include "platform/services.h"

struct TabData;
struct TabDef;

// The upkeep that the record and file layers call. The standard record holds the store's own
// functions; a null field leaves the step out.
struct StoreServices {
    // Reorganises a table before a keyed lookup when its fReorg is set (RebuildTab); without
    // it the sort index is only rebuilt and sorted.
    void (*RebuildTab)(TabData* data, TabDef* def);
    // Makes the placeholder records of a new record 0 (called with the table's type letter).
    uint32_t (*CreatePlaceholderRecs)(char type);
    // Asked by the header readers of the table files: true when a converter of an older data
    // version rewrote the table's file.
    bool (*RunVersionConverters)(TabDef* def);
    // The counts of own unsent changes of events and postings that the companion files
    // record; null gives 0 and 0.
    void (*UsendteAendringer)(uint32_t* beg, uint32_t* post);
    // Builds the absence code table at the end of the load of all data.
    void (*InitSlsKoder)();
    // The standard-error side log (LOG\STDERR.LOG) that takes the store's low-level file and
    // memory errors; null sends them to the process's stderr.
    void (*StdErrLog)(const char* text);

    // What only the layers above the store know, installed by the kit (KitStoreServices) at
    // the program's start; the standard record leaves them null.
    // Tells the open work windows of a change of the data (the kit's window list); null tells
    // none and gives 0.
    intptr_t (*BroadcastWndMsg)(unsigned msg, uintptr_t wparam, intptr_t lparam, UiWnd except);
    // The open work window of a control id; null finds none.
    UiWnd (*FindWndById)(int id);
    // The switch-field column layouts: the characters of column n of layout sw of a slot, and
    // the active layout of a slot; null gives 0 for both.
    int (*SwtFieldChars)(char letter, int slot, int n, int sw);
    int (*SwtActiveSwitch)(int slot, char letter);

    static const StoreServices kStandard;
};

// What the tallies give the load, the chains, the hour rule and the event shares. The
// standard record holds the tallies' own functions.
struct TallyServices {
    // Whether an employment has staff tallies; null: an employment whose status is exactly 10
    // or 30 has.
    bool (*AnfoHarMedTal)(uint32_t anfo);
    // Allocates the staff tallies at load.
    void (*AllocMedTal)();
    // Gives every employment new zeroed staff tallies when BuildMedTal runs.
    void (*MedTalNy)();
    // Allocates the planning tally's month and week tables at load.
    void (*AllocPlanTalTabs)();
    // The planning tally's own minute-norm lookup (it tries its own lock); null: no norm is
    // found there.
    bool (*PlanTalMinutnorm)(float* norm, uint32_t anfo, uint32_t akti, uint32_t skfa);
    // The students of an activity on a day of the planning period (day 0 = gFraDato); null:
    // every activity has 0 students.
    uint32_t (*AktiDag)(uint32_t akti, uint32_t dag);

    static const TallyServices kStandard;
};

// The computed columns (codes 200 and up) as the layouts, the cell texts, the field texts and
// the sorts reach them. Null fields give caption "", width 0 and a blank text.
struct CalcFieldServices {
    const char* (*Caption)(int code);
    int (*Width)(int code);
    // The text of one computed column for one row into text (255 characters and a terminator,
    // preset to 254 blanks): ctx, code, width, rec, a, b, c, text.
    void (*Format)(void* ctx, int code, int width, uint32_t rec, int32_t a, int32_t b, int32_t c, char* text);
    // The same with the cell's looks: window, code, width, rec, a, b, c, f, text, colour and
    // background (in and out), font (out), letter. Without it the cell texts use Format.
    void (*FormatCell)(void* window, int code, int width, uint32_t rec, int32_t a, int32_t b, int32_t c, float f,
                       char* text, uint8_t* colour, uint8_t* background, void** font, char letter);

    static const CalcFieldServices kStandard;
};
