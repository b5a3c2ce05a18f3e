// How a full table grows.
#pragma once

#include <cstdint>

struct TabData;
struct TabDef;

// The records a table that lacks `mangler` records grows by: whole blocks, except a week table
// of events, which grows by a sixteenth of what it holds (at least 64 records), so that an event
// inserted into a week loaded at its exact size does not add a block as large as the week.
uint32_t TabVaekst(const TabData* data, const TabDef* def, uint64_t mangler);
