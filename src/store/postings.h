// Writers of hour postings and of the activity-employment relation (aakrel), which records
// every pair of activity and employment that has postings.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "store/events.h"

// One posting in its month table.
struct PostRef {
    TabData* tab;
    uint32_t nr;
};

// Adds one hour posting to the month table of its date (nothing for a date outside the
// planning period; a null reference then). The type letters 'e', 'r' and 'u' are kept; 'A'
// and 'a' become 'P'/'p', 'B'/'b', 'H'/'h' or 'F'/'f' by the activity's activity type; other
// letters are kept. With bogfoer the posting is booked into the tallies.
PostRef TilfoejTimePost(uint32_t akti, char type, uint8_t ejer, uint32_t id, uint8_t status,
                        uint8_t planStatus, uint32_t anfo, uint32_t dato, int32_t timer100,
                        uint32_t tid, bool bogfoer);
// A plan-hour posting (udplatim) with status 0x60 in the month table of its date; id and Dato
// stay 0 (the month and the day place it). A date outside the planning period adds nothing.
PostRef TilfoejUdplatimPost(uint32_t dato, char type, uint32_t akti, uint32_t planakt, uint32_t anfo,
                            uint32_t skfa, int32_t timer100);
// A fee-unit posting (hontim) with status 0x60 in the month table of its date; id stays 0.
PostRef TilfoejHontimPost(uint32_t dato, uint32_t hontity, uint32_t anfo, int32_t enheder100);
// An opening balance (primotal) with status 96 at the end of its table; its number, 0 when the
// table cannot grow.
uint32_t TilfoejPrimotal(uint32_t hontity, uint32_t anfo, uint32_t dato, int32_t enheder100);
// The hours (hundredths) of the live postings of the pair in the months where the activity's,
// the employment's and the planning period's dates overlap; 0 when either record is missing.
int32_t SumTimePostTimer(uint32_t akti, uint32_t anfo);
// Sets the status of every aakrel row of the pair; true when there was one.
bool SaetAakrelStatus(uint8_t status, uint32_t akti, uint32_t anfo);
// SaetAakrelStatus, or a new row for the pair.
void TilfoejAakrel(uint8_t status, uint32_t anfo, uint32_t akti);
// TilfoejAakrel for many pairs (employment, activity) in one walk of aakrel: the rows of a
// pair already there get the status, the other pairs a row each (SorterAakrelNaarFuld after
// each). False when a row could not be added.
bool TilfoejAakrelPar(uint8_t status, std::vector<std::pair<uint32_t, uint32_t>> par);
// Clears repeated pairs and pairs of unknown records, and packs the rows.
void SorterAakrel();
// SorterAakrel when aakrel holds more than 65000 minus one block of rows.
void SorterAakrelNaarFuld();
