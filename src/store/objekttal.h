// The counts of in-use event rows and postings by the object they name (activity, employment,
// room), split into the own installation's live rows, its deleted rows not yet sent, and
// other installations' rows: what a list of every object of a kind shows per row.
//
// The counts are kept, not counted per look-up. The event rows are counted per week table and
// a week is counted again only when its change count moved (WeekTabChangeCountOf,
// store/tabchanges.h); the postings are counted by the index of posted hours
// (store/postindex.h), which follows every row written through the store. A look-up then
// costs the weeks changed since the last one and a copy of the counts.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

// The counts of one kind, indexed by record number.
struct ObjektTal {
    std::vector<uint32_t> egne;        // own installation's rows, not deleted
    std::vector<uint32_t> egneSlettet; // own installation's rows deleted, not yet sent
    std::vector<uint32_t> fremmede;    // other installations' rows
};

// The class of a row in use for the own installation `egen`: 0 own, 1 own deleted,
// 2 other installation's; -1 for a row not in use (a free slot).
int ObjektTalKlasse(uint8_t ejer, uint8_t flag, uint8_t egen);

// The in-use rows of the period's week tables (SkemabegUgeTabForKolonne 1 .. gAntalUger) by
// the object of kind art ('K' activities, 'M' employments, 'L' rooms) they name, for record
// numbers 1 .. n - 1 (each vector gets n entries; a reference of 0 or n and above is not
// counted).
void BegTalPrObjekt(char art, uint32_t n, ObjektTal& ud);
// The same over the period's month tables of postings (TimoakMndTabForKolonne 1 ..
// gAntalMdr); art 'K' or 'M' (any other: every count 0).
void PostTalPrObjekt(char art, uint32_t n, ObjektTal& ud);

// Whether the kept event counts of every week looked up equal a fresh reading of its rows.
bool BegTalStemmer();

// The count of changes of every kept sum (ObjektTalSum::Laeg and Nulstil, any instance): a
// result built from the counts is still true while it has not moved and the week tables have
// not changed (the event counts follow the weeks at their next look-up).
uint64_t ObjektTalSumAendringer();

// The kept counts of one kind: dense by record number below kObjektTalTaet, in a map above
// (a reference far past the table must not grow the vectors).
struct ObjektTalSum {
    static constexpr uint32_t kObjektTalTaet = 1u << 20;
    std::vector<uint32_t> tal[3];
    std::vector<std::pair<uint32_t, std::array<uint32_t, 3>>> spredt;  // sorted by reference

    // Counts rows of class klasse naming ref in (fortegn above 0) or out (below 0).
    void Laeg(uint32_t ref, int klasse, int64_t fortegn);
    // The counts of records 1 .. n - 1 into ud (n entries each).
    void Kopier(uint32_t n, ObjektTal& ud) const;
    void Nulstil();
    bool operator==(const ObjektTalSum& o) const;
};
