// The counts of own changes waiting for the server, and the lookups into the teaching
// allocation plan (fffagfordl) that the event editor's lists use.
#pragma once

#include <cstdint>
#include <vector>

#pragma pack(push, 1)
// The change counters (kept by CountExportChanges; the event and posting writers keep them up
// between recounts).
struct AendringTalRec {
    int32_t NyBeg;          // own event chains in use, new or changed, not exported
    int32_t SendtBeg;       // the same, already in the export file
    int32_t SletBeg;        // own event chains deleted locally, not in the export file
    int32_t SletSendtBeg;   // deleted locally and in the export file
    int32_t FejlBeg;        // own event chains in use with a server error
    int32_t NyPost;         // the same five counts for own hour postings
    int32_t SendtPost;
    int32_t SletPost;
    int32_t SletSendtPost;
    int32_t FejlPost;
    int32_t MvForsoeg;      // retry counter of the student-plan exchange
    uint8_t MvTilstand;     // a byte of the student-plan exchange
    int32_t MvFejl;         // errors of the current student-plan import
    int32_t PlanAendr;      // pending planning changes
};
#pragma pack(pop)
static_assert(sizeof(AendringTalRec) == 53, "AendringTalRec is packed");

extern AendringTalRec gAendringTal;

// Zeroes gAendringTal and recounts it from the week and month stores and the plan tables;
// then repaints the exchange-state pane (the exchange's AendringerVist service).
void CountExportChanges();
// Keeps the event counts of gAendringTal in step with one event chain without a recount: -1
// takes the head's present state out, +1 counts it in (a head that is not in use or not own
// counts nothing). TaelNyBegivenhed counts a new own chain of the status given.
void TaelBegivenhed(int aarIndeks, int uge, uint32_t hoved, int faktor);
void TaelNyBegivenhed(uint32_t status, uint8_t ejer);
// True when a plan row from 1 of ffpg, ffpgrel, ffpp, ffgrund, ffpertab or fftaltab is in
// use, owned by this installation and not in the export file.
bool PlanHasUnexported();
// The own unsent event changes (new, exported, deleted, deleted-exported) and the same for
// postings, as the companion files and the automatic save read them.
uint32_t UsendteBeg();
uint32_t UsendtePost();

// The teaching allocation plan: under gPlanMutex tried without waiting (0 / false when the
// planning module holds it). Among the rows of fffagfordl with an employment, the activity
// and the subject on a period holding the date, the one with the most Elevlektioner (the
// later row on a tie) gives the 1-based position of its employment in the 1-based list
// objTab[1..antal] (0 when absent); PlannedSkfaPos the same for the subject of the rows of
// that employment and activity.
int PlannedAnfoPos(const uint32_t* objTab, int antal, uint32_t skfa, uint32_t akti, uint32_t dato);
int PlannedSkfaPos(const uint32_t* objTab, int antal, uint32_t anfo, uint32_t akti, uint32_t dato);
bool IsPlannedAnfoAktiSkfa(uint32_t anfo, uint32_t skfa, uint32_t akti, uint32_t dato);
// In one walk of the plan: the employments planned on the activity and subject at the date
// (each one IsPlannedAnfoAktiSkfa holds for), and the subjects planned for the employment and
// activity. Empty when the plan is held elsewhere.
std::vector<uint32_t> PlannedAnfoFor(uint32_t skfa, uint32_t akti, uint32_t dato);
std::vector<uint32_t> PlannedSkfaFor(uint32_t anfo, uint32_t akti, uint32_t dato);
