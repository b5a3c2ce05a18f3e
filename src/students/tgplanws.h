// The planning window's state and the decisions that need no window: the group list, the
// displayed activity rows and their sorting, the texts and colours of the activity, slot and
// group columns, the preferred sizes, the neighbour row after archiving and the block move.
// The window (students/ui) decodes a message, calls these and paints by what they return.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/ens.h"
#include "kit/grid.h"
#include "students/tgops.h"
#include "students/tgplan.h"

// The window slot of the student-planning windows' switch-field layouts.
constexpr int kTgPlanSwtSlot = 'K';

// The last active student window.
enum : uint8_t {
    kElevVinduePlan = 1,
    kElevVindueHold = 2,
    kElevVindueOversigt = 3,
    kElevVindueOnsker = 4,
};
// Sort direction byte.
constexpr uint8_t kTgSortStigende = 0;
constexpr uint8_t kTgSortFaldende = 2;

// One letter of the window's layouts: how many layouts it has and the active one.
struct TgPlanBogstav {
    char Bogstav = 0;
    int Antal = 0;
    int Aktiv = 0;
};

struct TgPlanWS {
    ::Ens Ens{};                    // the kit's part, first
    GridScroll StyrX{};             // slot columns (ObjTab: the model's SlotTab)
    GridScroll StyrY{};             // displayed activity rows (ObjTab: LaRaekker)
    GridScroll StyrZ{};             // group list (ObjTab: TgTab)
    TgPlanBogstav Kolonner{'K'};    // activity columns
    TgPlanBogstav Hoved{'L'};       // slot header: 'L' week mode, 'M' lesson mode
    TgPlanBogstav Info{'P'};        // info line: 'P' week mode, 'O' lesson mode
    std::vector<uint32_t> TgTab{0};       // live groups by id; [0] unused
    std::vector<uint32_t> LaRaekker{0};   // activity records in display order
    std::vector<uint32_t> ElevKopi{0};    // the group's students, in the overview's order
    uint32_t VistTg = 0;                  // group position shown (0 none yet)
    TgPlanModel Model;
    TgPlanFelter Felter;                  // marked and remembered activity, simulation settings
    uint8_t SidsteElevVindue = kElevVinduePlan;
    std::vector<KitWnd> SortKnapper;      // one per activity column
    int SortKnap = 0;                     // index of the pressed sort button
    bool SortTrykket = false;
    uint8_t SortRetning = kTgSortStigende;
    bool SimKoerer = false;               // a simulation runs: its progress is in the title
    long SimKoersel = 0, SimAntal = 0, SimBedste = 0;
    unsigned SidstePil = kVkRight;        // last arrow direction (Right or Down)

    uint32_t AktuelTg() const { return StyrZ.current ? TgTab[StyrZ.current] : 0; }
    uint32_t AktuelLa() const { return StyrY.current && StyrY.current < LaRaekker.size() ? LaRaekker[StyrY.current] : 0; }
    uint32_t AktuelSlot() const { return StyrX.current; }
    // The axes' object tables pointed at the lists (after any of them changed size).
    void ForbindAkser();
};

// The shared current records of the student planning (the tables' current records).
uint32_t& AktuelTgRec();
uint32_t& AktuelLaRec();
uint32_t& AktuelPpRec();
uint32_t& AktuelElevRec();
// Set while the five student-planning windows are being opened and laid out: the wishes window
// then publishes nothing to the others.
bool& MorvikaLaegerUd();

// The group list: every live group ascending by id; the current group is gAktuelTg's position,
// else the first, which then becomes gAktuelTg. The student copy is taken from its ElevTab.
void BuildTgTab(TgPlanWS& w);
// Saves the group shown, builds the group list, the layout letters, the group's model and the
// sorted rows; the axes' previous positions follow the current ones.
void TgPlanRebuild(TgPlanWS& w);
// The rows sorted: archived activities last, then the sort buttons' field, then the name;
// reversed when descending. The current row follows gAktuelLa while the planning or the
// activity-students window was last active, else it is the first row.
void SortLaRaekker(TgPlanWS& w);

// A field the window knows: sort-button text, tooltip after "Sorter efter ", width in
// characters and whether it is text (sorted in the Danish order).
struct TgPlanKolonne {
    int Id;
    const char* Kort;
    const char* Lang;
    int Bredde;
    bool Tekst;
};
// The field's description; null for an unknown id.
const TgPlanKolonne* FindTgPlanKolonne(int id);
// A sort button pressed in a student-planning window (its SortKnap, SortTrykket and
// SortRetning): the pressed one again reverses the direction, another becomes the pressed one,
// ascending.
template <class W>
void TrykSortKnap(W& w, int index)
{
    if (w.SortTrykket && index == w.SortKnap) {
        w.SortRetning = w.SortRetning == kTgSortStigende ? kTgSortFaldende : kTgSortStigende;
    } else {
        w.SortKnap = index;
        w.SortTrykket = true;
        w.SortRetning = kTgSortStigende;
    }
}
// A row sort's column format (students/sortrows.h) by a window's column table: the field's
// width and whether it sorts as text.
template <const TgPlanKolonne* (*Find)(int)>
bool TgPlanSortFormat(void*, int kolonne, int* bredde, bool* dansk)
{
    const TgPlanKolonne* k = Find(kolonne);
    if (!k) return false;
    *bredde = k->Bredde;
    *dansk = k->Tekst;
    return true;
}
// The text of field felt for slot position x, activity record y and group record z (the
// fields read the one they need); empty for an unknown id.
std::string LaColText(const TgPlanWS& w, int felt, uint32_t x, uint32_t y, uint32_t z);
// The colour code of an activity field; 0 for the default.
int LaColFarve(const TgPlanWS& w, int felt, uint32_t laRec);
// A number in the kit's highlight digits (each digit as its value + 33), zero-padded to n.
std::string HighlightDigits(uint32_t v, int n);

// Colours of the grid and the rows: the cell background, the bar and the highlight of the
// current row (0: not highlighted).
int TgPlanCelleFarve(bool blokeret, bool aktuel, bool fokus, uint8_t sidsteVindue);
int TgPlanBarFarve(bool aktuel, uint8_t sidsteVindue);
int TgPlanRaekkeFarve(bool aktuel, bool fokus, uint8_t sidsteVindue);

// What a placement cell draws, in pixels: x from the cell's left edge, y upwards from the
// row's bottom. No bar when BarX1 <= BarX0.
struct TgPlanCelleTegning {
    int BarX0 = 0, BarX1 = 0, BarY0 = 0, BarY1 = 0;
    bool MarkVenstre = false, MarkHoejre = false;   // end marks 4 pixels inside the edges
    bool LukLinje = false, BeholdLinje = false;     // lines y 9-11 and y 1-3
};
TgPlanCelleTegning TgPlanCelle(uint8_t vaerdi, int bredde, bool pladsLaas, bool lukForNye, bool behold);

// Preferred sizes: margins are the kit's frame and scroll bars.
int TgPlanPrefWidthFor(int kolonneBredde, int slotCelle, uint32_t slotAntal, int margins, int offered);
int TgPlanPrefHeightFor(uint32_t laAntal, int margins, int offered);
int TgPlanSlotCelle(const TgPlanWS& w);
int TgPlanPrefWidth(const TgPlanWS& w, int margins, int offered);
int TgPlanPrefHeight(const TgPlanWS& w, int margins, int offered);

// The activity that is current after archiving or un-archiving the one of row r (n rows;
// arkiveret tells the archived state now, false for a deleted activity); 0 none.
uint32_t NaboLa(const uint32_t* raekker, uint32_t n, uint32_t r, const std::function<bool(uint32_t)>& arkiveret);
uint32_t NaboLa(const TgPlanWS& w);

// Moves the block of activity position a that holds slot s0 towards s1, as far as free cells
// allow, keeping its length. Returns the moved block's first and last slot, or {0, 0} when
// nothing would move; with udfoer false nothing changes. Sets LapAendret when it moves.
struct TgBlokFlyt {
    uint32_t Foerste = 0, Sidste = 0;
};
TgBlokFlyt FlytBlok(TgPlanModel& m, uint32_t a, uint32_t s0, uint32_t s1, bool udfoer);

// A sort button pressed (index into the activity columns, felt its field id): the pressed one
// again toggles the direction, another becomes pressed and ascending. The current activity
// keeps its row through the new sort.
void TgPlanSortKnap(TgPlanWS& w, int index, int felt);
// The caption and, while a simulation runs, its progress text for the title strip.
std::string TgPlanTitel(const TgPlanWS& w);
std::string TgPlanSimTekst(const TgPlanWS& w);
// The top of each of the slot header's four lines (drawn with layouts 0 to 3).
constexpr int kTgPlanHovedLinjer[4] = {0, 15, 28, 41};
// Following the other student windows (UM_VIEW_SYNC): the current slot from gAktuelPp and,
// while the planning or the activity-students window was last active, the current row from
// gAktuelLa. The refresh bits of the axes that changed (2 slot axis, 4 activity axis).
uint8_t TgPlanFoelg(TgPlanWS& w);
// Publishes the current group, activity and slot (a focused repaint).
void TgPlanPubliser(const TgPlanWS& w);

// The state of a planning window being opened: without a live group the test data are loaded
// and, when there is still none, the warning is shown and there is no state. Otherwise the
// lock bytes, slots and placements are refreshed, the defaults filled, the rows start sorted
// by name from the first activity and the model is built.
std::unique_ptr<TgPlanWS> AabnTgPlanWS();
// The same into a fresh state the window owns (a record that begins with the state); false
// when there is no group.
bool AabnTgPlanWS(TgPlanWS& w);
