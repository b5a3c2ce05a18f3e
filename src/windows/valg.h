// Selection windows without a window system: the list of a kind's live objects for a month,
// the prepared lists of students, choosing and withdrawing with the messages to the owner,
// the owner's messages, the sizes and the sorting of the rows.
//
// A selection window (ValgWndClass, windows/ui/valgwnd.h) lists either the live objects of
// one kind for a month (object mode) or a list its caller prepared (list mode). It never
// changes table data: it tells its owner what the user chose and withdrew.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/grid.h"
#include "platform/frontend.h"
#include "resources/karv_res.h"
#include "store/dictionary.h"
#include "store/tabdata.h"

struct KeyRec;
struct ShortCutTab;

// Layout slots of the rows, the header line and the mark column in object mode.
constexpr int kValgRowSlot = 46;
constexpr int kValgHeaderSlot = 16;
constexpr int kValgMarkSlot = 14;
// Slots of the student lists.
constexpr int kElevRowSlot = 48;
constexpr int kElevHeaderSlot = 105;          // the list's activity in the header line
constexpr int kElevSammenfaldHeaderSlot = 106; // first x second activity and the row count
constexpr int kValgUnsortedSlot = 107;         // rows of this slot are never sorted
// The window's control id as a child of its owner.
constexpr int kValgControlId = IDC_VALG_VINDUE;
// Mark bits: chosen, and the bits the owner sets on records that must not be chosen.
constexpr uint8_t kValgChosen = 0x01;
constexpr uint8_t kValgBlocked = 0x1E;
// The mark column's width when the layout file has no mark layout.
constexpr int kValgMarkFallbackWidth = 14;
// Rows are 11 pixels and a gap of 1.
constexpr int kValgRowHeight = 12;
// Group 5, the automatic group of the OVAK activities.
constexpr uint32_t kValgAktiGroupMask = 0x20;
constexpr int kValgAktiGroup = 5;

// A list prepared by a caller and handed to the window (list mode).
struct ValgListe {
    std::vector<uint32_t> recs;     // record numbers (from 1) of the kind's table, in row order
    std::vector<uint8_t> marks;     // empty, or a byte per record of the table: set = other colours
    std::vector<uint32_t> rowAkti;  // empty, or the activity of each row
    uint32_t akti = 0;              // the list's activity (header slot 105)
    uint32_t akti2 = 0;             // the second activity (header slot 106)
    int rowSlot = kElevRowSlot;
    int headerSlot = kElevHeaderSlot;
    char headerLetter = 'K';
    std::string caption;
};

// What to send when: the window's state that needs no window system.
struct ValgState {
    UiWnd self = nullptr;
    UiWnd owner = nullptr;
    char kind = 0;
    TabDef* def = nullptr;
    TabData* data = nullptr;
    bool listMode = false;
    std::unique_ptr<ValgListe> list;
    int maxValg = 0;          // 0 look only, 1 single choice, n at most n at a time
    int antalValgt = 0;       // chosen now (counted against maxValg)
    uint32_t gruppeMaske = 0;
    std::vector<uint8_t> marks;   // a byte per record of the kind's table
    std::vector<uint32_t> objTab; // [0] unused, rows 1..objAntal
    uint32_t current = 0;         // the current row, 0 none
    uint32_t month = 0;           // yyyymm of the list
    int rowSlot = kValgRowSlot;
    int headerSlot = kValgHeaderSlot;
    int sortColumn = -1;          // -1 not sorted by a button yet
    bool sortDescending = false;
    int cmd = 0;

    uint32_t ObjAntal() const { return objTab.empty() ? 0 : uint32_t(objTab.size() - 1); }
    // The record of the current row, 0 when there is none.
    uint32_t CurrentRec() const { return current && current <= ObjAntal() ? objTab[current] : 0; }
};

// The caption of a kind's window (" Valg af aktiviteter" ...).
const char* ValgCaption(char kind);

// Sets up the state of a new window: the kind's table, the group mask (the remembered
// selection of employments for 'M' and of rooms for 'L', else group 5), the mark array, the list (object mode:
// built for the month; list mode: taken over). False when the kind has no table.
bool ValgInit(ValgState* v, char kind, bool listMode, int maxValg, std::unique_ptr<ValgListe> list,
              uint32_t month, int cmd);

// The mark array as long as the kind's table now: grown with the table (new bytes 0), never
// shortened; a prepared list's marks likewise.
uint8_t* ValgMarks(ValgState* v);
// The mark byte of a record, 0 past the array.
uint8_t ValgMark(const ValgState& v, uint32_t rec);
// The list mark of a row's record (other colours), 0 without list marks.
uint8_t ValgListMark(const ValgState& v, uint32_t rec);

// Whether a record of the kind's table belongs in the object list of the month (0: any month)
// for the group mask. Activities: live, OVAK, not '*', the month between Fradato and Tildato,
// a shared group. Employments and rooms: live, the month, a shared group. Other kinds (subjects,
// bell systems): live.
bool ValgListed(char kind, const TabDef* def, const TabData* data, uint32_t rec, uint32_t month,
                uint32_t groupMask);
// Builds the object list for the month (object mode), sorts it by the sort settings and makes
// the row of the table's current object current (row 1 when absent and the list is not empty).
void ValgBuildObjectList(ValgState* v, uint32_t month);
// The month (yyyymm) of the shared view position: the current weekday in the week of gAktuelUge.
uint32_t ValgSharedMonth();

// Number of records with status 10-29; 0 for a table with fewer than 2 records.
uint32_t CountActiveRecs(const TabData* data, const TabDef* def);
// The grid metrics of a selection list: columns of 1 pixel, rows of 11 pixels and a gap of 1.
void InitValgLayout(GridMetrics* x, GridMetrics* y);

// The mark column's width: 0 without choices, else the width of its layout (slot 14 of the
// kind), 14 pixels when the layout file has none.
int ValgMarkWidth(const ValgState& v);
// Whether the mark column is drawn through its layout (else "X" chosen, "-" blocked).
bool ValgMarkLayout(const ValgState& v);

// Preferred sizes. markWidth and rowWidth are the layouts' widths (markWidth 0 without
// choices); vscroll and hscroll the scroll bars; frame and caption 0 without an own caption.
int ValgWndWidth(int available, int markWidth, int rowWidth, int vscroll, int frameWidth);
int ValgWndHeight(int available, uint32_t rows, int hscroll, int captionHeight, int frameHeight);

// Choosing. A record can be chosen when it is not record 0, no mark bit 0-4 is set, and fewer
// than the maximum are chosen or the maximum is 1.
bool ValgCanChoose(ValgState* v, uint32_t rec);
// Space, Insert and Delete on a record; the messages go to the owner. Nothing with maximum 0.
void ValgToggle(ValgState* v, uint32_t rec);
void ValgChoose(ValgState* v, uint32_t rec);
void ValgUnchoose(ValgState* v, uint32_t rec);
// Enter (13), Escape (27) and Ctrl+F4 (0x73 with ctrl): the closing messages. True when the
// window is to be destroyed; false for any other key.
bool ValgKeyCommand(ValgState* v, unsigned vk, bool ctrl, intptr_t keyLParam);

// The shortcut list of a selection window: the activities' list for 'K', the general one for
// other kinds. Whether an entry's key does something in the window now (the list's probe):
// Space, Insert and Delete where they choose or withdraw the current record, A (all groups)
// in object mode, Enter, Escape and Ctrl+F4 always.
ShortCutTab* ValgGenveje(char kind);
bool ValgShortcutApplies(ValgState* v, const KeyRec& key);

// The owner's messages UM_VALG_MARKS, UM_VALG_MONTH (the list for the month; the window then
// tells its title strip, scrolls and repaints), UM_VALG_SET_COUNT, UM_VALG_GET_CURRENT and
// UM_GROUP_SELECT (the group's mask, the list for the shared month). handled false for others.
intptr_t ValgOwnerMessage(ValgState* v, unsigned msg, uintptr_t wparam, intptr_t lparam, bool* handled);

// Sorts the rows by a column of the row layout (the field of that column); the same column
// again reverses the order. Lists with marks sort unmarked rows first; slot 107 is not
// sorted. The current row stays on its record.
void ValgSortByColumn(ValgState* v, int column, int layout);

// The students on an activity (" Elever på hold"): every person with a placement on it; those
// placed at the date unmarked, the others marked; unmarked first.
std::unique_ptr<ValgListe> ElevPaaHoldListe(uint32_t akti, uint32_t date);
// The students shared by two activities: a placement on a and one on b that overlap, and
// when the date is not 0 both hold it. The rows are in pers order with activity b each.
void BuildElevSammenfald(ValgListe* list, uint32_t a, uint32_t b, uint32_t date);
// The header of a shared-students list: slot 106, letter 'K', the two activities, the caption.
void ElevSammenfaldHeader(ValgListe* list, uint32_t first, uint32_t second);
// The list of OpenElevSammenfald: the students of activities other and akti.
std::unique_ptr<ValgListe> ElevSammenfaldValgListe(uint32_t akti, uint32_t other);
