// The timetable's services to the data store and the data exchange (platform/services.h).
// The timetable's windows and its bell-time tables give them; while a field is null the
// caller does without it as said below. The standard record is empty; a program installs the
// timetable's standard services at its start (timetable/services.h).
#pragma once

#include <cstdint>
#include <string>

#include "platform/frontend.h"
#include "platform/services.h"

struct TimetableServices {
    // Deletes an event chain (timetable/begslet.h: SletBegivenhed, the standard): nothing when
    // the head has 0x08 or 0x10; else the event is taken out of the tallies, own rows known to
    // the server are marked deleted (0x08), the others freed, the pending changes kept in step.
    // Null: nothing is deleted.
    bool (*SletBegivenhed)(int aarIndeks, int uge, uint32_t hoved);
    // Deletes every event of the activity inside its period after the lock date's week, or
    // re-creates it without the activity when it has others (timetable/sletret.h:
    // SletAktiBegivenheder, the standard). Null: nothing is deleted.
    void (*SletAktiBegivenheder)(uint32_t akti);
    // The lesson of a bell system that holds a start time; null: the store's own StartLektion.
    int32_t (*StartLektion)(uint32_t risy, char tidsMode, uint32_t starttid);
    // The text of a bell-time group (computed column 244); null: none.
    const char* (*RingeGruppeTekst)(uint32_t gruppe);
    // Rebuilds the bell-time tables from the live bell systems, and finds the bell system
    // used by most events; steps of the rebuild of the derived data (null: left out).
    void (*AllokerRingeTab)();
    void (*FindMestBrugteRingetid)();
    // The text of a code in the status-text tables: kind 'F' the server's event error codes,
    // 'B' the posting statuses and errors; "" when the table has no entry (null: no texts).
    std::string (*StatusText)(char kind, int code) = nullptr;
    // The event of entry n of a schedule window's list of shown events: the year index and
    // week of its week table and its first record. Null, or false: no event (the event panel
    // then shows none).
    bool (*SkemaVisBegivenhed)(UiWnd skema, uint32_t entry, int* aarIndeks, int* uge, uint32_t* rec);

    static const TimetableServices kStandard;
};
