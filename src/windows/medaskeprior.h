// Priorities of a staff member's working time: per employment, weekday (1 Monday .. 5 Friday)
// and five-minute slot from 08:00 to 16:00 a priority -3..3, kept in the table medaskeprior
// (one own record per covered time range). The portable half of the priority window: the
// slots' times, the record that covers a cell, its cell class, storing and deleting over a
// marked block.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

constexpr int kPriorDage = 5;
constexpr int kPriorSlots = 96;
constexpr uint32_t kPriorStart = 800;   // hhmm of slot 1

// The times (hhmm) of slot 1..96: slot 1 is 800-805, slot 12 855-900, slot 96 1555-1600.
uint32_t PriorSlotStart(int slot);
uint32_t PriorSlotSlut(int slot);

// The window's employments (1-based, entry 0 is 0): every live employment (status 10..29)
// not in the archive, by staff member (meda_id) and then id.
std::vector<uint32_t> MedaSkePriorListe();
// The header line of an employment: the staff member's initials, the employment's number and
// the member's name, "%s  %s  %s"; "" for 0 or a record beyond the table.
std::string MedaSkePriorHoved(uint32_t anfo);

// The first live own record (in use, not deleted, Ejer this installation) of the employment
// and weekday whose Starttid..Sluttid covers the slot; 0 when there is none.
uint32_t FindMedaSkePrior(uint32_t anfo, int dag, int slot);
// The cell class of a cell: 50 (priority 3) .. 56 (priority -3) for a covering record, 0 none.
int MedaSkePriorKlasse(uint32_t anfo, int dag, int slot);

// The classes of every cell of an employment's grid ([weekday - 1][slot - 1]), as
// MedaSkePriorKlasse gives them, in one pass over the table (for painting).
using PriorKlasser = std::array<std::array<uint8_t, kPriorSlots>, kPriorDage>;
PriorKlasser MedaSkePriorKlasser(uint32_t anfo);

// A marked block of cells (weekdays and slots, both included).
struct PriorBlok {
    int dag1 = 0, slot1 = 0, dag2 = 0, slot2 = 0;
};

// Stores priority p on every cell of the block for the employment. A record that covers more
// than the cell is split, so that the rest of its range keeps its priority. A cell for which no
// record can be had is skipped, logged, and the user told once. A read-only copy changes
// nothing (the user is told). When a record was written, [flag] exportermedaskeprior is set.
// The number of cells written.
int SaveMedaSkePrior(uint32_t anfo, const PriorBlok& blok, int32_t p);
// Clears the priority of every cell of the block (own live records only; a longer record
// keeps the rest of its range). Read-only copies refuse as above. The number of cells cleared.
int DeleteMedaSkePrior(uint32_t anfo, const PriorBlok& blok);
