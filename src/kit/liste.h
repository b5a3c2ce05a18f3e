// The record list and the single cell of the information panels: the records and the
// arithmetic of visible rows, scrolling and the scroll bar. The windows (kit/ui/liste.h)
// paint the rows with the switch-field painters.
//
// A list is bound to its panel's arrays (the panel keeps them, the list reads them at every
// paint), so it always shows their current content; rows are 11 pixels high.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/drawctx.h"
#include "store/dictionary.h"
#include "store/tabdata.h"

constexpr int kListeRowHeight = 11;
constexpr int kListeScrollBarWidth = 13;

// The panel's arrays a list shows. A remark list ('-') shows lines; the others show record
// numbers with their roles, and a staff list also the computed hours, the minutes (-1: none)
// and the origin letters. The row count is the size of recs (lines for a remark list).
struct ListeRows {
    const std::vector<uint32_t>* recs = nullptr;
    const std::vector<uint32_t>* roles = nullptr;
    const std::vector<float>* beregn = nullptr;
    const std::vector<float>* minutes = nullptr;
    const std::vector<uint8_t>* origins = nullptr;
    const std::vector<std::string>* lines = nullptr;
};

struct LISTEWS {
    const TabDef* def = nullptr;       // the table of the kind letter (none for '-')
    TabData* data = nullptr;
    KitInstance instance = nullptr;
    char kind = 0;                     // the table's letter, '-' for remark lines
    KitWnd parent = nullptr;
    KitWnd scrollBar = nullptr;
    int32_t visibleRows = 0;
    ListeRows rows;
    uint8_t staff = 0;                 // 1 for a staff list
    int slot = 0;                      // switch-field window slot
    int totalWidth = 0;                // the layout's width (switch 0)
    int32_t x = 0, y = 0, width = 0, height = 0;
    int32_t offset = 0;                // scroll offset in pixels
    DrawCtx dc{};
};

uint32_t ListeRowCount(const LISTEWS* l);
// UM_LISTE_ROWS: the visible rows and the height (rows x 11).
void ListeSetVisibleRows(LISTEWS* l, int32_t rows);

// What a paint does about the scroll bar: a list whose rows do not all fit gets one (its
// offset going back to 0 when the rows from the offset on would all fit), a list whose rows
// fit loses it and its offset.
enum class ListeBar { Keep, Create, Destroy };
ListeBar ListeCheckScrollBar(LISTEWS* l);

// A scroll-bar code with the thumb position: the new offset. Line up to the row boundary
// above, line down to the next boundary while rows remain below, page up by the height (down
// to 0), page down by the height up to the last full page, thumb codes take pos.
int32_t ListeScrollOffset(const LISTEWS* l, int code, int pos);

// The rows (0-based) a paint draws: first to last inclusive, the ones inside the view.
void ListeVisibleRange(const LISTEWS* l, int32_t* first, int32_t* last);

// The value shown beside a staff row and its colour: the minutes (colour 8) when they are 0
// or more, else the computed hours (colour 16).
struct ListeStaffValue {
    float value;
    uint8_t colour;
};
ListeStaffValue ListeStaffValueOf(const LISTEWS* l, uint32_t row);
// The origin letter of a staff row: origin byte + 64 ('A' for 1).
char ListeOriginLetter(const LISTEWS* l, uint32_t row);

// The single cell: the record (or null) it shows in its slot, or its text.
struct SOLOWS {
    const TabDef* def = nullptr;
    TabData* data = nullptr;
    KitInstance instance = nullptr;
    char kind = 0;                     // 0: a text cell
    KitWnd parent = nullptr;
    const uint32_t* rec = nullptr;     // the creator's record number
    int slot = 0;
    int32_t x = 0, y = 0, width = 0, height = 0;
    const char* tooltip = nullptr;     // the caller's text
    std::string text;                  // own copy
    DrawCtx dc{};
};
// True when the cell draws its record (it has a kind and a record pointer), false when it
// draws its text.
bool SoloShowsRecord(const SOLOWS* s);
