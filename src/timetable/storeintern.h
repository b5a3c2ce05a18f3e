// What the checks and the storing of the event window's event share (timetable/storeevent.h).
#pragma once

#include <cstdint>
#include <vector>

#include "store/avs.h"
#include "store/events.h"
#include "timetable/storeevent.h"

namespace storeintern {

// The pane's day colour of a week row and day, and its time colour of a slot (0 without the
// tables).
uint8_t DagFarve(const BrikIndStruct* b, int row, int dag);
uint8_t TimeFarve(const BrikIndStruct* b, int row, int dag, int slot);
// The bell system of the checks: the event's, else the most used one.
uint32_t BrugtRisy();
// The start, end and standard lessons of a lesson of a bell system; false without them.
bool RisyLektion(uint32_t risy, int lektion, uint32_t* start, uint32_t* slut, float* std);
// The week column of a year index and week number; 0 when the period has none.
int KolonneFor(int aarIndeks, int uge);
// The head row of an entry; false when it is not a chain's head.
bool LaesHoved(const SkemaListePost& p, SkeRec* h);

// A marked, own, live event of the pane's list that matches the original event.
struct Kandidat {
    bool ok = false;
    SkeRec hoved{};
    AVS avs;
};
Kandidat FindKandidat(const BrikIndStruct* b, const SkemaListePost& p);

enum class Konflikt { Ingen, Spring, Afbryd };
// The other events of the candidate's object and day that overlap its time and share an
// occupying staff member or room with AktuelAVS: the user is asked whether to stop.
Konflikt FindKonflikt(BrikIndStruct* b, const SkemaListePost& p, const SkeRec& h);

std::vector<SkemaListePost> EventListe(BrikIndStruct* b);

}  // namespace storeintern
