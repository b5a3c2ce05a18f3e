// Switch-field column layouts: which columns a list or grid window shows, how wide they are
// and how they are framed.
//
// Each window kind owns a window slot (0-115); within a slot each object kind (a table's type
// letter: 'K' activities, 'M' employments, 'L' rooms, 'U' subjects ...) has one or more
// alternative layouts, numbered from 0 (the switch number) and chosen with the switch buttons
// or the digit keys. Eight brick slots (0-7) describe the fields printed inside schedule
// bricks. The layouts are read at start-up from the data folder's ini\KarvSwt.ini (the
// delivered layouts) and ini\LokalSwt.ini (the installation's own additions); the chosen
// switch of each slot and letter and the slots' sort fields are remembered in
// ini\ValgtSwt.ini.
//
// Column numbers n are 0-based. Every lookup gives 0 or null for a slot out of range, a
// missing layout or a column past the end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/frontend.h"
#include "store/dictionary.h"
#include "store/tabdata.h"

struct Ens;

constexpr int kSwtObjSlots = 116;   // window slots 0-115
constexpr int kSwtBrikSlots = 8;    // brick slots 0-7
constexpr int kSwtCharWidth = 8;    // pixels per character in window layouts and brick slots 0-6
constexpr int kSwtNarrowCharWidth = 3;  // pixels per character in brick slot 7
constexpr int kSwtBrikBarWidth = 14;    // extra pixels of brick slots 0-2 (the bar)

// One column of a layout.
struct SwtField {
    int LeadBorder;    // pixels; non-zero: a separator line at the column's left edge
    int LeftPad;       // pixels before the text
    int FieldId;       // 0-200: dictionary field of the window's table; above 200: computed column
    int SubOffset;     // bytes added to the field's position (one element of a repeated field)
    int Spare;         // read and kept, not used
    int Chars;         // text width in characters
    int RightPad;      // pixels after the text
    int RightBorder;   // pixels; non-zero: a separator line at the column's right edge
    char Flag;         // window layouts: 'S' staff summary column, 'I' (first column) summary
                       // layout; brick layouts: the table of the record ('K', 'L', 'M', 'U')
    int Row;           // brick layouts: the row of the event chain that supplies the record (1 = first)
    SwtField* Next;
};

// One layout of one object kind in one slot.
struct SwtEntry {
    char ObjType;      // object letter
    int SwitchNo;      // 0, 1, 2 ...: switch button i selects switch number i
    int Active;        // 1 for the selected layout of its letter in its slot
    int SortField;     // the slot's sort column for this letter (kept on the switch-0 entry)
    SwtField* Fields;
    SwtEntry* Next;
};

// The heads of the slot lists (null: no layouts). The lists own their entries.
struct SwtSlots {
    SwtEntry* Obj[kSwtObjSlots];
    SwtEntry* Brik[kSwtBrikSlots];
};
extern SwtSlots gSwtSlots;
inline auto& gSwtObjSlot = gSwtSlots.Obj;
inline auto& gSwtBrikSlot = gSwtSlots.Brik;

// --- Files -----------------------------------------------------------------------------------

// Reads ini\KarvSwt.ini, then ini\LokalSwt.ini, renames an old ini\Lokal.ini to
// ini\ValgtSwt.ini (only when that name is free), then reads ini\ValgtSwt.ini, all in the data
// folder (gDataSti). A missing file is skipped; a malformed line is logged and skipped. Gives 1.
int LoadSwitchIni();
// Writes ini\ValgtSwt.ini afresh: the selected switch numbers above 0 and the sort fields of
// the letters K, L, M, U. A file that cannot be written is skipped silently. Gives 1.
int SaveValgtSwt();

// Reads one layout file (KarvSwt.ini format) into the lists. The section in force at the
// start is *section (0 none, 1 window slots, 2 brick slots); it is left at the section the
// file ended in. Gives the number of lines skipped as malformed, -1 when the file is missing.
int SwtReadLayoutFile(const std::string& path, int* section);
// Reads one choices file (ValgtSwt.ini format); -1 when it is missing, else the lines skipped.
int SwtReadChoiceFile(const std::string& path);
// Writes every loaded layout in the layout-file format (window slots, then brick slots, each
// layout's columns in order). True when the file was written.
bool SwtWriteLayoutFile(const std::string& path);
// Frees every layout (start-up state).
void SwtFreeAll();

// Line readers of the sections. Each gives 1 when the line was taken (or left out on purpose)
// and 0 when it was malformed and skipped with a log line.
int SwtParseObjLine(const char* line);
int SwtParseBrikLine(const char* line);
int SwtParseObjSwitchNo(const char* line);
int SwtParseBrkSwitchNo(const char* line);
int SwtParseSortFelt(const char* line);

// Appends a copy of column (its Next ignored) to the layout (slot, letter, switch), creating
// the layout at the end of the slot's list when it does not exist. Slots out of range are
// ignored.
void SwtAddField(int sw, int slot, char letter, const SwtField& column);
void SwtBrikAddField(int sw, int slot, char letter, const SwtField& column);

// --- Lookups of window slots ----------------------------------------------------------------

// The first column of the layout of letter and switch in a slot list.
SwtField* SwtFindFields(char letter, SwtEntry* slotList, int sw);
SwtEntry* SwtFindEntry(int slot, char letter, int sw);
SwtEntry* SwtBrikFindEntry(int slot, char letter, int sw);
// Number of layouts of the letter in the slot.
int SwtCountSwitches(int slot, char letter);
// The switch number of the active layout (the last one marked), 0 when none is marked.
int SwtActiveSwitch(int slot, char letter);
// Marks the layout with that switch number active and every other layout of the letter not.
void SwtSetActiveSwitch(int slot, char letter, int sw);
// The sort column kept on the letter's switch-0 layout; setting is ignored without one.
int SwtGetSortField(int slot, char letter);
void SwtSetSortField(int slot, char letter, int field);
int SwtBrikCountSwitches(int slot, char letter);
int SwtBrikActiveSwitch(int slot, char letter);
void SwtBrikSetActiveSwitch(int slot, char letter, int sw);

int SwtFieldCount(char letter, int slot, int sw);
SwtField* SwtGetField(char letter, int slot, int n, int sw);
int SwtGetFieldId(char letter, int slot, int n, int sw);
// The number of the first column that shows the field; 0 when none does.
int SwtFindFieldIndex(char letter, int slot, int fieldId, int sw);
// LeadBorder + LeftPad + Chars x charWidth + RightPad + RightBorder; 0 for null.
int SwtFieldWidthPx(const SwtField* column, int charWidth);
int SwtFieldWidth(char letter, int slot, int n, int sw);
int SwtFieldChars(char letter, int slot, int n, int sw);
int SwtTotalWidth(char letter, int slot, int sw);
// The x of column n (the widths of the columns before it).
int SwtFieldOffset(char letter, int slot, int sw, int n);
// The places of a grid's n column-header buttons along a header strip of a width: button i
// at the widths of the columns before it and as wide as column i; button n, one past the
// columns, from there over the strip's full width (it fills the rest).
struct SwtHeaderPlace {
    int x, width;
};
std::vector<SwtHeaderPlace> SwtHeaderPlaces(char letter, int slot, int sw, int n, int stripWidth);
// Brick layouts: 3-pixel characters in slot 7, else 8; plus 14 for slots 0-2.
int SwtBrikTotalWidth(char letter, int sw, int brikSlot);
// Brick layouts with 8-pixel characters and no bar.
int SwtBrikFieldsWidth(char letter, int brikSlot, int sw);
// The 1-based number of the first column whose running sum of width + gap exceeds x; 0 past
// the end.
int SwtColumnAtX(int slot, char letter, int sw, int gap, int x);
// The sum of width + gap of the first count - 1 columns.
int SwtLastColumnX(int count, int slot, char letter, int sw, int gap);
// The FieldId of the column whose extent (from start, each column its width) strictly
// contains x; 0 when none.
int SwtFieldIdAtX(int start, char letter, int slot, int sw, int x);
// The layout's first column has the flag 'I'.
bool SwtIsSummaryLayout(char letter, int slot, int sw);
// The layout shows computed column 246, 323 or 324.
bool SwtHasAftaleField(char letter, int slot, int sw);

// The caption of a column: a computed column's caption, a plain field's name, for a reference
// field the caption of the referred table's field 1 (followed further); "" when the referred
// table is not registered or the field does not exist.
const char* DictFieldCaption(const TabDef* def, const TabData* data, const SwtField* column);
// DictFieldCaption of column n with the table of the letter; "" when it does not exist.
const char* SwtColumnCaption(int sw, int slot, int n, char letter);

// --- Switch selection by key ----------------------------------------------------------------

// Probe mode (mode other than 2): 1. Execute mode: 0 when not enabled or the key is '0';
// otherwise for a digit d not above count sends the window UM_SWT_SELECT (199 + d, 0); 1.
int SwtSelectByDigit(int key, UiWnd window, bool enabled, int count, int mode);
// The digit and letter hook of object windows: the group quick entry first when the window
// has a group selector (its type-ahead text collects the digits, Ctrl+A goes to its title
// strip: e is the window's work record), then the layout choice when layouts may be chosen;
// the last answer.
int SwtObjKey(int key, bool groupSelector, Ens* e, UiWnd window, bool layoutFlag, int layoutCount,
              int mode);
