// Automatic placement of an enrolment group: many runs, each placing the activities in slots
// so that demand spreads evenly and then the students, the most demanding first, each by a
// bounded depth-first search for his best set of activities; the best run is kept. The same
// student search serves the fill-all command, and FyldLa fills one activity.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "students/tgops.h"
#include "students/tgplan.h"

// The random source of the simulation: a number 0 .. 32767. Default the runtime's, seeded
// once per program run; tests install a fixed one for the scope's lifetime.
using SimRandom = std::function<int()>;
class SimRandomScope {
public:
    explicit SimRandomScope(SimRandom r);
    ~SimRandomScope();
    SimRandomScope(const SimRandomScope&) = delete;
    SimRandomScope& operator=(const SimRandomScope&) = delete;

private:
    SimRandom prev_;
};
int SimRand();

// One way to place an activity's blocks: a row of slot cells (1 single, 2 first, 3 middle,
// 4 last; [0] unused).
using SimOption = std::vector<uint8_t>;
constexpr size_t kMaxSimOptions = 100;
constexpr long kMaxSimSteps = 100000;

// The slot groups a block may not leave ([0] unused).
std::vector<int> LaSlotGroups(const TgPlanModel& m);
// The placements of activity a's current blocks (their number and the length of the first)
// over slots not blocked for it, each block within one group; at most `maks`, in increasing
// order of the start slots.
std::vector<SimOption> LaSlotOptions(const TgPlanModel& m, uint32_t a, const std::vector<int>& groups,
                                     size_t maks = kMaxSimOptions);

// The progress of a simulation: the run just ended and the run count.
using SimProgress = std::function<void(long run, long runs)>;

// The command: the dialog, then the runs; false when it does not apply (a locked group) or
// was cancelled.
bool SimulerPlacering(TgPlanModel& m, TgPlanFelter& w, int mode, const SimProgress& progress = nullptr);
// The runs themselves, with the given count and placement mode: the best run's P1 and P2
// (the weight placed with wish priority 1 and 2) and those of the final placement on its
// activity layout, which starts from the same kept students and so gives the same.
struct SimResultat {
    uint32_t BestP1 = 0, BestP2 = 0, P1 = 0, P2 = 0;
};
SimResultat SimulerKoersler(TgPlanModel& m, long runs, int placeringsMode, const SimProgress& progress = nullptr);

// The steps, for the fill commands and the tests. SimReset puts the kept students of
// BeholdElever activities back from `kept`, the placements as they stood before the
// simulation (the current ones when null).
struct SimKept {
    std::vector<uint8_t> PlaceringGrid;
};
SimKept SimKeep(const TgPlanModel& m);
void SimReset(TgPlanModel& m, const SimKept* kept = nullptr);
void SimPrepareAktiviteter(TgPlanModel& m);
void SimPlaceElever(TgPlanModel& m, uint32_t& p1, uint32_t& p2, int placeringsMode);
// LoadSpread(load, free): the largest minus the smallest load(s) - free(s) over the slots.
long LoadSpread(const std::vector<long>& load, const std::vector<long>& fri);
// A run beats the best so far: more P1 + P2, or as much with more P1.
bool SimBetter(uint32_t p1, uint32_t p2, uint32_t bestP1, uint32_t bestP2);
// Fills activity laRec with wishing students up to its maximum (mode 2 places); whether a
// student qualified.
bool FyldLa(TgPlanModel& m, uint32_t laRec, int placeringsMode, int mode);

// Ctrl+F fills the current activity, Ctrl+Shift+F places every student again.
bool FyldElever(TgPlanModel& m, TgPlanFelter& w, const TgPlanCmd& c, uint8_t& refresh);
