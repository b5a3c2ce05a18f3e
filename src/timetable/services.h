// The timetable's services to the layers below it (store/services_timetable.h). The record the
// store holds at first is empty; a program installs the timetable's standard services at its
// start, for its run, with a TimetableStandardServices.
#pragma once

#include "store/services_timetable.h"

// Installs, for its lifetime, what the timetable's portable code gives by itself: the deletion
// of an event chain and of an activity's events.
struct TimetableStandardServices {
    TimetableStandardServices();

    ServiceScope<TimetableServices> timetable;
};

// Fills in what the timetable's own code gives besides: StatusText, the lesson of a start time,
// and the bell-time tables with their group texts and the most used bell system. The program
// installs these for the run (the bell tables then exist from the rebuild after the load on);
// the standard services leave them out, so that a load outside the program builds no bell
// tables.
void SkemaEgneServices(TimetableServices& s);
