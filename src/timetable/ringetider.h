// Bell systems as the schedule windows offer them: which bell systems are in use, the tables
// of the bell-time selector (bell systems grouped by equal times over the visible lessons, or
// one by one), the most used bell system, and the selector's choice logic.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/statescope.h"
#include "store/textmeasure.h"


// The bell systems' state: the selector's tables, the most used bell system, and the device
// and widths the tables were measured with.
struct RingeRec {
    // The group tables: entry 0 is "Lektion" (lesson numbers without times, member 0); each
    // further entry holds the record number of a group's first bell system and the group's
    // text (its codes joined by "+", "+..." from the fifth on). TabAntal: the members of each
    // group.
    std::vector<int32_t> GruppeTab;
    std::vector<std::string> GruppeStrTab;
    std::vector<int32_t> TabAntal;
    // The single tables: "Lektion", then every bell system of status 10 in record order, as
    // "Ringesystem Betegnelse".
    std::vector<int32_t> SingleTab;
    std::vector<std::string> SingleStrTab;
    // The bell system that most events use (0 none).
    uint32_t MestBrugteRisy = 0;
    MeasureDC MaaleDC = nullptr;
    int GruppeBredde = 0;
    int SingleBredde = 0;
};
extern RingeRec gRinge;
using RingeScope = StateScope<gRinge, StateStart::Defaults>;

inline auto& RingeGruppeTab = gRinge.GruppeTab;
inline auto& RingeGruppeStrTab = gRinge.GruppeStrTab;
inline auto& RingeTabAntal = gRinge.TabAntal;
inline auto& RingeSingleTab = gRinge.SingleTab;
inline auto& RingeSingleStrTab = gRinge.SingleStrTab;
inline auto& gMestBrugteRisy = gRinge.MestBrugteRisy;

// Recomputes the bookkeeping of the risy and akti records: every bell system gets Anvendt 0,
// RingeGruppe 0 and RisyOk by whether it has a first start or end time; every activity gets
// RisyOk 1 when its bell system exists and has one, which marks that bell system Anvendt.
void RisyAnvendt();
// Rebuilds both tables (and RisyAnvendt) and measures their widths.
void AllokerRingeTab();
void FrigivRingeTab();
// The list width of 'G' (groups) or 'S' (single bell systems): the widest text plus 5 pixels;
// 0 for another letter.
int RingeTabWidth(char mode);
// The device context the texts are measured in: one with the kit's standard font, in which
// the selector's list draws them (null: the shared screen context).
void SetRingeMaaleDC(MeasureDC dc);
// Sets gMestBrugteRisy: the bell system of most live event rows of the planning period, the
// lower record number on a tie; 0 with fewer than two risy records or no events.
void FindMestBrugteRingetid();
// The text of a bell-time group (null outside the table).
const char* RingeGruppeTekst(uint32_t gruppe);

// A bell-system record number that may be used (1 up to the record count, exclusive).
bool GyldigRisy(uint32_t risy);

// --- The selector's choice ------------------------------------------------------------------

struct RingValg {
    char mode = 'G';          // 'G' groups, 'S' single bell systems
    int current = 0;          // 0-based entry
};
// The tables of a mode.
const std::vector<int32_t>& RingMedlemmer(char mode);
const std::vector<std::string>& RingTekster(char mode);
// The text of the current entry ("" outside the table).
std::string RingAktuelTekst(const RingValg& v);

// What the selector does after a message: repaint, and tell its parent these messages (at
// most UM_RING_CHOSEN and UM_RING_CLOSED, in order).
struct RingSvar {
    bool tegn = false;
    int antal = 0;
    struct {
        unsigned msg;
        uintptr_t wparam;
    } besked[2] = {};
    void Fortael(unsigned msg, uintptr_t wparam) { besked[antal++] = {msg, wparam}; }
};
// Its list reported an entry (0-based; outside the table nothing happens).
RingSvar RingOnChosen(RingValg* v, intptr_t index);
// UM_RING_SET: the first entry of a valid bell system that is not current.
RingSvar RingOnSet(RingValg* v, uintptr_t risy);
// UM_RING_NEXT: the next entry, after the last the first.
RingSvar RingOnNext(RingValg* v);
// UM_RING_SHOW: single mode shows the bell system; lparam 1 tells the parent.
RingSvar RingOnShow(RingValg* v, uintptr_t risy, intptr_t lparam);

// Where the group list opens (screen pixels): below the selector, one pixel in, moved left to
// stay inside the work area but not left of it, above the selector when it would pass the
// bottom.
struct RingRect {
    int left, top, right, bottom;
};
RingRect RingListePlacering(const RingRect& selector, int bredde, int hoejde, const RingRect& arbejdsomraade);
// The height of a list of n entries.
inline int RingListeHoejde(int n) { return n * 13 + 2; }
