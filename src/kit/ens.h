// The common state and behaviour of the grid work windows.
//
// Every grid work window keeps an Ens at the start of its state record (allocated zeroed in
// WM_CREATE, freed in WM_DESTROY). The Ens holds the window's panes and scroll bars, its own
// caption and frame, the table and rows it shows, its scroll state and its normal and
// minimised placement. The portable part here is the arithmetic and the message logic that
// needs no window system: hit zones, pane layout, frame dragging with snapping, the row of
// minimised windows, type-ahead search and small list helpers. The window side
// (kit/ui/workwnd.h) creates the children, paints, sizes and moves.
#pragma once

#include <cstdint>

#include "kit/arrange.h"
#include "kit/drawctx.h"
#include "kit/grid.h"
#include "platform/frontend.h"
#include "store/dictionary.h"
#include "store/tabdata.h"

struct KitPoint {
    int32_t x, y;
};

// Rectangles of the eight panes, in the order of Ens::Pane.
enum EnsPaneIndex {
    kPaneRowHead = 0,
    kPaneColHead = 1,
    kPaneGrid = 2,
    kPaneRightCol = 3,
    kPaneHScroll = 4,
    kPaneVScroll = 5,
    kPaneCorner = 6,
    kPaneRightCorner = 7,
    kPaneCount = 8,
};

struct EnsPane {
    int x, y, width, height;  // client coordinates
};

// A rectangle with right and bottom included.
struct EnsRect {
    int left, top, right, bottom;
};

// ScrollFlags bits.
constexpr uint8_t kEnsHScroll = 2;
constexpr uint8_t kEnsVScroll = 4;
// State values.
constexpr uint8_t kEnsNormal = 0;
constexpr uint8_t kEnsMinimized = 2;
// Height of the title strip below the caption.
constexpr int kTitleStripHeight = 22;
// Height of the status strip at the bottom of a window that has one.
constexpr int kStatusLineHeight = 20;
// Values (and ids) of the three caption buttons; the same numbers are their glyphs.
constexpr int kCaptionMinimize = 0x1000;
constexpr int kCaptionClose = 0x2000;
constexpr int kCaptionRestoreGlyph = 0x3000;
constexpr int kCaptionMaximize = 0x4000;
// Switch button i has id kSwitchButtonId + i.
constexpr int kSwitchButtonId = 200;
constexpr int kTypeAheadSize = 20;

struct Ens {
    KitWnd hwndHost;                 // desktop window or layout element: the activation queries go there
    KitInstance hInst;
    KitWnd hwndTitle;                // title strip, or none
    KitWnd hwndRowHead, hwndColHead, hwndGrid, hwndRightCol, hwndCorner, hwndRightCorner;
    KitWnd hwndHScroll, hwndVScroll;
    KitWnd* hwndSwitchButtons;       // one per column layout, allocated by the window
    KitDC hdc;                       // the window's own DC, taken once
    DrawCtx dcRowHead, dcColHead, dcGrid, dcRightCol, dcTitle, dcCorner, dcRightCorner;
    TabDef* pTabDef;                 // the table shown, or none
    TabData* pTabData;
    char TabType;                    // its type letter
    GridMetrics MetricsX, MetricsY;  // cell layout along the columns and the rows
    int OffsetX, OffsetY;            // scroll offsets of the grid in pixels
    EnsPane Pane[kPaneCount];
    int FooterHeight;                // 0 when there is no footer band
    EnsRect rcClient;                // inside the own frame and caption, below the title strip
    GridScroll* StyrX;               // columns
    GridScroll* StyrY;               // rows
    GridScroll* StyrSide;            // a third axis (pages)
    int Own1, Own2;                  // for the window's own use
    int Gap;                         // separator band between row heads and grid
    int Own3;
    int SwitchReserve;               // room left of the horizontal scroll bar for the switch buttons
    int HeaderHeight;                // column-header row
    int RowHeadWidth;
    int RightColWidth;               // 0 for none
    int TextColWidth;                // for the window's own use
    uint32_t* ObjTab;                // 1-based record numbers of the rows
    uint32_t ObjTabAntal;
    uint32_t* UgeTab;                // 1-based week columns, where the window has any
    uint8_t Active;                  // the active work window
    uint8_t CaptionActive;           // the caption is painted active
    uint8_t Flag1, Flag2;            // for the window's own use
    char TypeAhead[kTypeAheadSize];  // at most 19 characters
    uint8_t TypeAheadMax;            // length after which the buffer starts again
    uint8_t HasFooter;
    KitWnd hwndFooterLeft, hwndFooterRight;
    DrawCtx dcFooterLeft, dcFooterRight;
    uint8_t ScrollFlags;             // kEnsHScroll | kEnsVScroll
    uint8_t OwnCaption;              // paints its own caption and frame, with three caption buttons
    char Caption[100];
    KitWnd hwndClose, hwndMaxi, hwndMini;
    uint8_t State;                   // kEnsNormal or kEnsMinimized (there is no maximised state)
    KitPoint Grab;                   // cursor - window top-left when a move started
    int NormalX, NormalY, NormalWidth, NormalHeight;  // desktop client coordinates
    int MinSlot;                     // bottom slot while minimised (1, 2, ...), else 0
    uint8_t HasStatusLine;
    KitWnd hwndStatusLine;
};

// Hit zones of EnsHitTest.
enum EnsZone {
    kZoneInside = 0,
    kZoneCaption = 1,
    kZoneLeft = 2,
    kZoneRight = 3,
    kZoneTop = 4,
    kZoneBottom = 5,
    kZoneTopLeft = 6,
    kZoneTopRight = 7,
    kZoneBottomLeft = 8,
    kZoneBottomRight = 9,
};

// The zone of point x, y in a client area of rc (from 0,0): the 4-pixel frame with 10-pixel
// corners, the caption band, or inside.
int EnsHitTest(const KitRect* rc, int x, int y, int captionHeight);
// The sizing edge (left 1 ... bottom-right 8) of a frame zone, 0 for the others.
int EnsZoneEdge(int zone);

// Computes the pane rectangles and FooterHeight from rcClient; everything 0 while
// minimised or when the client area is too small.
void EnsLayoutAreas(Ens* e);
// The rcClient of a window with a client area of width x height (the WM_CREATE values;
// withTitle: below a title strip).
EnsRect EnsClientArea(const Ens* e, int width, int height, bool withTitle);

// WM_MOVING with Ctrl held: the rectangle (screen) follows the cursor, then its left or
// right edge snaps to xGrid and its top or bottom to yGrid, the opposite edge following.
void EnsMovingRect(KitRect* rc, KitPoint cursor, KitPoint grab);
// WM_SIZING: with Ctrl the dragged edges snap first; then the size is held between the
// limits (the minimum wins) by moving the dragged side.
void EnsSizingRect(KitRect* rc, int edge, int minWidth, int maxWidth, int minHeight,
                   int maxHeight, bool ctrl);

// The bar of a minimised window: W = 8 x caption height + 32, H = caption height + 2 x frame
// height; slot 1 at the bottom-left of a desktop of deskWidth x deskHeight, further slots to
// the right and in rows above when a row is full.
KitRect EnsMinimizedRect(int slot, int deskWidth, int deskHeight);
// The lowest bottom slot that no open window holds (asked with UM_GET_MIN_SLOT); 1 with no
// windows, the window count when all lower ones are taken.
int FirstFreeMinSlot();

// Type-ahead: the letters, digits and the keys 0xBD, 0xBE, 0xBF, 0xC0, 0xDD, 0xDE.
bool IsTypeAheadKey(unsigned vk);
// Adds the key's character to the buffer (starting again when it is full) and searches;
// when nothing matches a longer buffer, searches again with the character alone. Gives the
// 1-based ObjTab position of the first match, 0 for none.
uint32_t TypeAheadAddKey(Ens* e, unsigned vk);
// True when the second field of a row starts with the first len characters of the buffer,
// letters compared without regard to case; *pos the row's 1-based ObjTab position.
bool TypeAheadFind(const Ens* e, int len, uint32_t* pos);
// The portable body of EnsTypeAhead (which reads Ctrl and Shift from the keyboard): with
// neither held and a type-ahead key, a match becomes the axis's current row (1); no match
// empties the buffer (0).
int EnsTypeAheadState(GridScroll* s, unsigned vk, Ens* e, bool ctrl, bool shift);

// The common activation logic; the window side repaints afterwards.
// UM_ACTIVATE / UM_ACTIVATE_QUIET: gives true when the window was minimised and must be
// enlarged (EnsMaximize).
bool EnsOnActivate(Ens* e, UiWnd self, uintptr_t wparam, bool quiet);
void EnsOnDeactivate(Ens* e);
// Asks the host whether the window may become active (UM_CAN_ACTIVATE).
bool EnsHostAllowsActivation(const Ens* e, UiWnd self);

// 1-based position of rec in tab[1..count]; 0 when absent, for count 0 or without a list.
uint32_t FindInObjTab(uint32_t count, const uint32_t* tab, uint32_t rec);
// True when p is null or one of the count entries of list.
bool PtrInList(const void* p, int count, const void* const* list);
// True when both counts are equal and the arrays equal over that count.
bool SameIntTab(int countA, const int32_t* a, int countB, const int32_t* b);
bool SameFloatTab(int countA, const float* a, int countB, const float* b);
// The most own live records (status 10-29) of the table active in one week column of the
// planning period (StartUge <= week <= SlutUge) whose group mask shares a bit with mask.
int MaxActivePerWeek(const TabDef* def, const TabData* data, uint32_t mask);
