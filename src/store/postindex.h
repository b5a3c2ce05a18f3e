// The index of posted hours: for every month table of hour postings, the hours and the count
// of its live postings (in use, not deleted) per activity and employment, and their count per
// date; beside it the rows of every employment (any status).
//
// The index is true for every table at every time: a change of one row goes through
// PostRaekkeAendring (SkrivTimoakRow and ClearRec do), and whatever changes rows in bulk
// (loading, freeing, compaction, a snapshot or an import put back) forgets the tables it touched; a
// forgotten table is built again from its rows at its next look-up. Tables outside the store
// (TimoakMndTab) are not indexed; their look-ups read the rows.
#pragma once

#include <cstdint>
#include <vector>

struct ObjektTal;
struct TabData;

struct PostTimerSum {
    int64_t timer = 0;   // hundredths
    uint32_t antal = 0;  // live postings
};

// The live postings of the pair in the month table.
PostTimerSum PostIndexSum(const TabData* md, uint32_t akti, uint32_t anfo);
// The count of live postings of the pair with the date in the month table.
uint32_t PostIndexAntalPaaDato(const TabData* md, uint32_t akti, uint32_t anfo, uint32_t dato);

// The rows of the month table that name the employment, ascending, whatever their status.
std::vector<uint32_t> PostIndexRaekker(const TabData* md, uint32_t anfo);

// The postings in use of the month tables by the object of kind art ('K' activity, 'M'
// employment) they name, per class (store/objekttal.h), for records 1 .. n - 1. Kept with the
// index as rows change; the months of the store not listed are forgotten.
void PostIndexObjektTal(const std::vector<const TabData*>& maaneder, char art, uint32_t n, ObjektTal& ud);

// Forgets one month table's index, or every one.
void PostIndexGlem(const TabData* md);
void PostIndexGlemAlle();

// Whether the index of every table built so far equals a fresh reading of its rows.
bool PostIndexStemmer();

// Keeps the index true across the change of row r of a month table: the row is counted out
// when this is made and counted in again as it is when this goes.
class PostRaekkeAendring {
public:
    PostRaekkeAendring(const TabData* md, uint32_t r);
    ~PostRaekkeAendring();
    PostRaekkeAendring(const PostRaekkeAendring&) = delete;
    PostRaekkeAendring& operator=(const PostRaekkeAendring&) = delete;

private:
    const TabData* md_;
    uint32_t r_;
    bool taelles_;
};
