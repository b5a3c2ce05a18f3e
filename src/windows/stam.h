// The master-data window's portable half: the browsing list of one kind ('K' activities,
// 'M' employments, 'L' rooms), the item texts of the master-data lines and the title strip,
// and the three panes computed for the current object: the subjects with their lesson sums and
// budgets, the counts of lessons and hours per role, and the other installations holding a
// right on the object.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "windows/stamkeys.h"

// The label text of a label code; "" for a code without one.
const char* StamFieldLabel(int code);

// The text of item `item` of a master-data line for record `rec` of the kind, padded to
// `width` characters where the item's format pads; `farve` gets the palette colour (7, 8, 10
// for the name items, 16 otherwise). False when the item gives no text for the kind.
bool StamItemText(char art, uint32_t rec, int item, int width, std::string* tekst, int* farve);

// The title strip's own fields: 101 the kind's label, 102 the object's name. False for any
// other field (the caller formats it from the kind's table) and for 101 of a room.
bool StamHeaderCell(char art, uint32_t rec, int felt, std::string* tekst, int* farve);

// The view date: the current weekday in the current week column.
uint32_t StamViewDate();

// The browsing list: records 1 .. count - 1 of the kind's table in status 10-29 whose Gruppe
// shares a bit with `gruppeMaske`, ascending by the table's first field.
std::vector<uint32_t> StamBuildObjTab(char art, uint32_t gruppeMaske);

// One row of the subject pane.
struct StamSkfaSum {
    uint32_t skfa = 0;
    int32_t planLektioner = 0;   // whole lessons
    int32_t lektioner1000 = 0;   // lessons in thousandths
    uint8_t afvig = 0;           // staff: the allocation's period is not the summary period
    int32_t planlagt = 0;        // 1 when plan rows were added
};

// One role's tally (index = role record number).
struct StamRolleTal {
    uint32_t rolle = 0;
    int32_t lektioner1000 = 0;
    float timer = 0.0f;
};

// Rows of the counts pane: the totals, then role record numbers.
constexpr uint32_t kStamTotal1 = 0xFFFFFFFFu;
constexpr uint32_t kStamTotal2 = 0xFFFFFFFEu;

// The figures of one object.
struct StamPaneler {
    char art = 'K';
    uint32_t rec = 0;
    uint32_t fra = 0, til = 0;     // summary period
    int ugeFra = 0, ugeTil = 0;    // its week columns
    std::vector<StamSkfaSum> skfa;
    bool afvigelse = false;        // some row's allocation period differed
    std::vector<StamRolleTal> roller;
    std::vector<uint32_t> timer;   // counts pane rows
    std::vector<uint32_t> ins;     // ins record numbers
};

// The summary period and week range of the object (per kind: the activity's dates, the
// employment's account period, the room's calendar year of the view date).
void StamSummaryPeriod(StamPaneler& p);

// The subject pane with the role tallies. `tidsMode` places a room's event without a lesson
// by its start time; a slot outside the grid of that mode is not marked. A staff member's rows
// of each week come from the week's index of rows by employment (SkeRowsOfAnfo), so a page
// costs the member's own rows; with `alleRaekker` every row of every week is read instead
// (the same result).
void StamBuildSkfa(StamPaneler& p, char tidsMode, bool alleRaekker = false);
// Roles of one name (activities, staff) or one first letter (rooms) are added into the first.
void StamMergeRoles(std::vector<StamRolleTal>& roller);
void StamMergeRoomRoles(std::vector<StamRolleTal>& roller);
// Adds the planned lessons of the plan tally (activity or employment) over the week range,
// holding only the plan tally's lock.
void StamSumPlanLektioner(StamPaneler& p);
struct AVS;
// While it lives, the computed columns see an activity's panes' activity as the event content
// being edited (a temporary one, released at the end; the previous one put back). Nothing for
// the other kinds.
class StamAktiKontekst {
public:
    explicit StamAktiKontekst(const StamPaneler& p);
    ~StamAktiKontekst();
    StamAktiKontekst(const StamAktiKontekst&) = delete;
    StamAktiKontekst& operator=(const StamAktiKontekst&) = delete;

private:
    AVS* avs_ = nullptr;
    const AVS* forrige_;
};

// A subject-pane cell: a field id up to 200 of the skfa record, 254-257 computed here; another
// computed column through the computed columns' services with the skfa record, inside the
// activity's context.
std::string StamSkfaCell(const StamPaneler& p, size_t raekke, int felt, int width, int* farve);
// The subject pane sorted by a skfa field (up to 200) or computed column, descending when asked;
// the sort runs inside the activity's context.
void StamSortSkfa(StamPaneler& p, int felt, bool faldende);

// The counts pane: no rows when no role has lessons or hours.
void StamBuildTimer(StamPaneler& p);
// Its cells by column: 'Z' label, '[' lessons, '\\' hours.
std::string StamTimerCell(const StamPaneler& p, size_t raekke, char felt, int width, char tidsMode);

// The other installations holding a right on the object (this one's own never).
void StamBuildIns(StamPaneler& p);

// Subjects, counts, other installations, in that order.
void StamBuildPanes(StamPaneler& p, char tidsMode);


// The metrics the window's sizes are made of: the row pitch, the default GUI font's height and
// the system's frame, caption and scroll-bar sizes.
struct StamMaal {
    int r = 16;
    int f = 13;
    int cxVScroll = 16, cxFrame = 4, cyCaption = 18, cyFrame = 4;
};
// The preferred width: the subject pane (350 ... available) + the widest value and label
// columns + two scroll bars and frames + 12, at most the available width.
int StamPrefWidth(int tilRaadighed, int skfaBredde, int labelBredde, int vaerdiBredde, const StamMaal& m);
// The preferred height for `linjer` master-data lines (staff with the key figures), at most the
// available height; each multiple of r or f is limited to the available height first.
int StamPrefHeight(int tilRaadighed, int linjer, bool medarbejder, const StamMaal& m);

// Pane titles and the staff footnote.
std::string StamSkfaTitle(char art, uint32_t rec);
std::string StamInsTitle(char art);
std::string StamInsName(char art, uint32_t rec);
extern const char kStamFodnote[];
