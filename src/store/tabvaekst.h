// How a full table grows.
#pragma once

#include <cstdint>

struct TabData;
struct TabDef;

// The records a table that lacks `mangler` records grows by: whole blocks of at least a quarter
// of what it holds, so that growing record by record costs time in proportion to the records;
// a week table of events grows by a sixteenth of what it holds (at least 64 records), so that an
// event inserted into a week loaded at its exact size does not add a block as large as the week.
// Growth changes only the room held: the records, their blocks and the files are the same.
uint32_t TabVaekst(const TabData* data, const TabDef* def, uint64_t mangler);
