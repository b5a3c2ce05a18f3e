// The planning model of one enrolment group: its slots, activities and students as numbered
// lists (positions from 1) with their inverses, and byte grids of which activity lies in which
// slots, which slots are blocked, which students wish and are placed on which activities,
// which activities are copies of one another and which clash in time. The planning commands
// and the simulation read and change only the model; SaveTgPlan writes it back by its dirty
// flags.
//
// Grid cells:
//   LaPlacering (activity x slot): 0 free; a block of n slots starting in s marks s ... s+n-1
//     as 1 when n = 1, else 2 (first), 3 (middle), 4 (last). A block is cut at the last slot.
//   LaBlokering (activity x slot), ElevBlokering (student x slot): 1 = blocked.
//   OnskeGrid (activity x student): the wish priority 1 or 2 (also set on the wished
//     activity's copies); 0 none.
//   PlaceringGrid (activity x student): 1 placed here, 2 placed on another of its family.
//   SammenfaldGrid (activity x student): 1 the activity he is placed on, 2 one that shares a
//     slot with it, 4 the same and also of its family.
//   DubletFamilie, LaSammenfald (activity x activity): same family; a common slot (an activity
//     with any placement cell clashes with itself).
#pragma once

#include <cstdint>
#include <vector>

struct TgPlanModel {
    uint32_t TgRec = 0;
    char Mode = 'U';   // 'U' slots are weeks, 'L' slots are day and lesson

    std::vector<uint32_t> SlotTab{0};   // pp records; [0] unused
    uint32_t SlotAntal = 0;
    std::vector<uint32_t> SlotNr;       // pp record -> slot position (0 for other rows)
    std::vector<uint32_t> LaTab{0};     // la records
    uint32_t LaAntal = 0;
    std::vector<uint32_t> LaNr;
    std::vector<uint32_t> ElevTab{0};   // elev records
    uint32_t ElevAntal = 0;
    std::vector<uint32_t> ElevNr;
    std::vector<uint32_t> LaVaegt;      // per activity position: uge_antal or lek_antal

    std::vector<uint8_t> LaPlacering, LaBlokering, ElevBlokering;
    std::vector<uint8_t> OnskeGrid, PlaceringGrid, SammenfaldGrid;
    std::vector<uint8_t> DubletFamilie, LaSammenfald;

    bool LapAendret = false, EvAendret = false, EbAendret = false;

    // Cells by positions (no bounds beyond the vectors' own).
    uint8_t& Plac(uint32_t a, uint32_t s) { return LaPlacering[a * (SlotAntal + 1) + s]; }
    uint8_t Plac(uint32_t a, uint32_t s) const { return LaPlacering[a * (SlotAntal + 1) + s]; }
    uint8_t& LaBlok(uint32_t a, uint32_t s) { return LaBlokering[a * (SlotAntal + 1) + s]; }
    uint8_t LaBlok(uint32_t a, uint32_t s) const { return LaBlokering[a * (SlotAntal + 1) + s]; }
    uint8_t& ElevBlok(uint32_t e, uint32_t s) { return ElevBlokering[e * (SlotAntal + 1) + s]; }
    uint8_t ElevBlok(uint32_t e, uint32_t s) const { return ElevBlokering[e * (SlotAntal + 1) + s]; }
    uint8_t& Onske(uint32_t a, uint32_t e) { return OnskeGrid[a * (ElevAntal + 1) + e]; }
    uint8_t Onske(uint32_t a, uint32_t e) const { return OnskeGrid[a * (ElevAntal + 1) + e]; }
    uint8_t& Placering(uint32_t a, uint32_t e) { return PlaceringGrid[a * (ElevAntal + 1) + e]; }
    uint8_t Placering(uint32_t a, uint32_t e) const { return PlaceringGrid[a * (ElevAntal + 1) + e]; }
    uint8_t& Sammenfald(uint32_t a, uint32_t e) { return SammenfaldGrid[a * (ElevAntal + 1) + e]; }
    uint8_t Sammenfald(uint32_t a, uint32_t e) const { return SammenfaldGrid[a * (ElevAntal + 1) + e]; }
    uint8_t& Familie(uint32_t a, uint32_t b) { return DubletFamilie[a * (LaAntal + 1) + b]; }
    uint8_t Familie(uint32_t a, uint32_t b) const { return DubletFamilie[a * (LaAntal + 1) + b]; }
    uint8_t& LaSf(uint32_t a, uint32_t b) { return LaSammenfald[a * (LaAntal + 1) + b]; }
    uint8_t LaSf(uint32_t a, uint32_t b) const { return LaSammenfald[a * (LaAntal + 1) + b]; }

    // Positions of records; 0 when the record is not in the model.
    uint32_t LaPos(uint32_t laRec) const { return laRec < LaNr.size() ? LaNr[laRec] : 0; }
    uint32_t ElevPos(uint32_t elevRec) const { return elevRec < ElevNr.size() ? ElevNr[elevRec] : 0; }
    uint32_t SlotPos(uint32_t ppRec) const { return ppRec < SlotNr.size() ? SlotNr[ppRec] : 0; }
};

// The builders, for the model's group (TgRec and Mode set by BygTgPlanModel).
void BuildElevTab(TgPlanModel& m);   // with ElevNr
void BuildLaTab(TgPlanModel& m);     // with LaNr
void ClearLaAktPrio(TgPlanModel& m);
void ClearElevAktPrio(TgPlanModel& m);
// The group's live slots sorted by week (week mode) or by day, then lesson.
void BuildSlotTab(TgPlanModel& m);   // with SlotNr
void BuildSlotNr(TgPlanModel& m);
// Counts the activities' valid placements (clearing those of archived activities), fills
// unset sizes and gives an active activity without placement its default blocks.
void ApplyLapRows(TgPlanModel& m);
void BuildLaPlacering(TgPlanModel& m);
void SetLaWeights(TgPlanModel& m);
void SumElevOnsker(TgPlanModel& m);
void BuildDubletFamilies(TgPlanModel& m);
void BuildLaSammenfald(TgPlanModel& m);
void BuildElevBlokering(TgPlanModel& m);
void BuildPlaceringGrid(TgPlanModel& m);
void BuildOnskeGrid(TgPlanModel& m);

// The whole model of a group, in the builders' order (the group's slots made first when it
// has none); the dirty flags are clear afterwards.
void BygTgPlanModel(TgPlanModel& m, uint32_t tgRec);
// Saves the group shown (its dirty parts), then builds the model of tgRec.
void TgPlanRebuild(TgPlanModel& m, uint32_t tgRec);

// Writes back what the dirty flags name, then saves tg, and clears the flags. The placements
// are consumed by the save: the model is built again afterwards.
void SaveTgPlan(uint32_t tgRec, TgPlanModel& m);
void SaveLapFromPlan(TgPlanModel& m);
void SaveEvFromPlan(TgPlanModel& m);
void SaveEbFromPlan(TgPlanModel& m);
// SaveTgPlan of the group shown, then every list and grid freed (the window closing).
void FreeTgPlanModel(TgPlanModel& m);

// Live activities of the group (only aktiv ones when it hides archived ones); live slots.
uint32_t CountTgLa(uint32_t tgRec);
uint32_t CountTgPp(uint32_t tgRec);
// 1 below min_elevantal, 2 below max_elevantal, 3 at max_elevantal, 4 above (the placed
// students: akt_prio_1 + akt_prio_2 + akt_prio_3).
int LaFyldning(uint32_t laRec);
uint32_t LaPlacerede(uint32_t laRec);

// Grid access by records (0 outside the model).
uint8_t TgPlanOnskePrio(const TgPlanModel& m, uint32_t laRec, uint32_t elevRec);
uint8_t TgPlanPlaceret(const TgPlanModel& m, uint32_t laRec, uint32_t elevRec);
uint8_t TgPlanOptaget(const TgPlanModel& m, uint32_t laRec, uint32_t elevRec);
// 0 free, 1/2/3 the priority of the activity the student is placed on in that slot (its
// position in *laPos), 4 the slot blocked for the student.
int ElevSlotState(const TgPlanModel& m, uint32_t slot, uint32_t elevRec, uint32_t* laPos = nullptr);
// The first member of the activity's family (in LaTab order) the student is placed on; 0 none.
uint32_t TgPlanFamiliePlacering(const TgPlanModel& m, uint32_t laRec, uint32_t elevRec);
// Blocks of an activity's placement row (cells 1 or 2) and the length of its first block.
uint32_t LaBlokAntal(const TgPlanModel& m, uint32_t a);
uint32_t LaBlokLaengde(const TgPlanModel& m, uint32_t a);

// Placing student e on activity a with priority p (1, 2 or 3 = without a wish) and removing
// him; both set EvAendret.
void TgPlanAddElev(TgPlanModel& m, uint32_t laRec, uint32_t elevRec, int p);
// The same by positions for a run of placements: the other members of a's family given (as
// LaFamilier lists them), and the clash marks set only with `marker` (a caller that leaves
// them sets them all afterwards).
void TgPlanAddElevPos(TgPlanModel& m, uint32_t a, uint32_t e, int p, const std::vector<uint32_t>& familie, bool marker);
// Per activity position the other members of its family, in position order ([0] empty).
std::vector<std::vector<uint32_t>> LaFamilier(const TgPlanModel& m);
void TgPlanRemoveElev(TgPlanModel& m, uint32_t elevRec, uint32_t laRec, int p);
void TgPlanRemoveAllElever(TgPlanModel& m, uint32_t laRec);
// Writes the priority into the activity's cell and those of its family; with keep a cell
// already set is left.
void TgPlanSetOnske(TgPlanModel& m, uint32_t laRec, uint32_t elevRec, uint8_t p, bool keep);
