// The decoded event (store/avs.h) of an entry of a schedule window's visible-event list.
#pragma once

#include <cstdint>

#include "store/avs.h"

struct SkeStruct;
struct SkemaServices;

// HentAVS of entry post of the window's visible-event list; false for an entry it lacks.
bool HentAVSForIndex(uint32_t post, const SkeStruct* s, AVS* avs, int copyId);
// Gives the schedule windows HentAVSForIndex (with the event id copied).
void AVSSkemaServices(SkemaServices& s);
