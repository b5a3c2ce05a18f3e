// The planning tally's entries of one employment over a range, in line order, and their
// follow-up totals: what the plan printouts and the plan's over/under hours read.
//
// Both read PlanTal: the caller holds PlanTalLock (after gPlanMutex when it holds that too),
// so that no rebuild of the tally runs meanwhile.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PlanTalPost;

// The 21-byte line key of a tally entry: "A", the activity name in 13 (left-aligned), the
// subject in 6 (right-aligned) and the kind code (1 R, 2 E, 0 others) for an entry with a
// subject; "B", the name, "999999" and the code without one; 21 zero bytes when the activity
// is not there.
std::string PlanLinjeNoegle(const PlanTalPost& post);

// The tally's entry numbers by employment, made in one pass over the tally; true only while
// the tally does not change (the maker holds PlanTalLock for as long as it uses it).
class PlanTalAnfoIndeks {
public:
    PlanTalAnfoIndeks();
    // The entries of the employment, ascending; [first, last).
    const uint32_t* Foerste(uint32_t anfo) const;
    const uint32_t* Sidste(uint32_t anfo) const;

private:
    std::vector<uint32_t> start_;   // per employment: its first place in poster_
    std::vector<uint32_t> poster_;
};

// The entry numbers of the employment's tally entries in fra..til (by week column and
// weekday; without a from date the account period at the per date), sorted by line key.
// With an index only the employment's own entries are read.
std::vector<uint32_t> CollectPlanRows(uint32_t perDato, uint32_t anfo, uint32_t fra, uint32_t til,
                                      const PlanTalAnfoIndeks* indeks = nullptr);

// Follow-up totals: T1 plan total, T2 actual up to the per date, T3 actual after it, T4 plan
// after it, T5 the plan rest (per line, plan after minus actual after where positive).
struct OpfTotal {
    double T1 = 0, T2 = 0, T3 = 0, T4 = 0, T5 = 0;
};
OpfTotal OpfTotals(const std::vector<uint32_t>& entries, int perUgeKol, int perUgedag, bool lektioner);
// What OpfTotals reads of each entry, copied once: the totals of many per dates over the
// same entries then walk one small array instead of entries spread over the whole tally.
struct OpfPost {
    uint32_t akti, skfa, UgeKol;
    char Art;
    uint8_t Ugedag;
    double plan, faktisk;
};
std::vector<OpfPost> OpfPoster(const std::vector<uint32_t>& entries, bool lektioner);
OpfTotal OpfTotals(const std::vector<OpfPost>& poster, int perUgeKol, int perUgedag);
