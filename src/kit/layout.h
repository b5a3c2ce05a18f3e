// The screen layout: work windows docked along the four edges of the main window's work area.
//
// Each docked window sits in an element (a small self-drawn frame with a caption bar and two
// caption buttons). Elements stand in bands along an edge, at most two bands an edge and five
// elements a band; 2-pixel dividers lie between bands and between elements. The desktop window
// takes what the bands leave free. The whole state is three fixed tables, saved and restored
// byte for byte by the saved screen layouts (kit/layoutfile.h).
//
// Edges: 0 right, 1 bottom, 2 left, 3 top. The right and left edges are columns (the full
// height of the work area), the bottom and top edges rows (between the two columns). Band 0
// is the outermost; elements are numbered from the top (columns) or the left (rows).
//
// Everything here is geometry and table keeping; the windows themselves (creating, moving,
// destroying them, the cursor) come through LayoutWindowServices, which the element module
// (kit/ui/element.h) installs. Messages go through the front end.
#pragma once

#include <cstdint>

#include "kit/drawctx.h"
#include "platform/frontend.h"
#include "platform/services.h"

constexpr int kLayoutKanter = 4;
constexpr int kLayoutBaandPrKant = 2;
constexpr int kLayoutElementerPrBaand = 5;
constexpr int kLayoutSektioner = kLayoutKanter * kLayoutBaandPrKant;            // 8
constexpr int kLayoutElementer = kLayoutSektioner * kLayoutElementerPrBaand;    // 40

enum LayoutKant { kKantHoejre = 0, kKantBund = 1, kKantVenstre = 2, kKantTop = 3 };

constexpr int kDividerTykkelse = 2;
constexpr int kDeskMinBredde = 250;   // the desktop keeps this width between the columns ...
constexpr int kDeskMinHoejde = 180;   // ... and this height between the rows
constexpr int kBaandMindst = 18;      // no band is shrunk below this to make room
constexpr int kKnapStr = 12;          // caption buttons are 12 x 12

// Caption button ids (the element receives UM_SWT_SELECT with them) and their styles: glyph
// 2 (close) and 3 (enlarge) of the 12 x 12 strip.
constexpr int kElementLukKnap = 1;
constexpr int kElementStrKnap = 2;
constexpr uint32_t kElementLukStil = 0x2200;
constexpr uint32_t kElementStrStil = 0x3200;

struct LayoutEdge {
    int32_t Laengde;      // length of the edge in pixels
    int32_t AntalBaand;   // 0..2
};

struct LayoutSection {
    int32_t Kant;
    int32_t Baand;
    int32_t Tykkelse;          // thickness in pixels
    KitWnd hwndDivider;        // the band divider on the band's inner side
    int32_t AntalElementer;    // 0..5
};

struct LayoutElement {
    KitWnd hwnd;               // the element window (this record is its window data)
    int32_t Kant, Baand, Pos;
    KitWnd hwndVindue;         // the hosted work window
    KitWnd hwndLuk;            // close button
    KitWnd hwndStr;            // enlarge / restore button
    uint8_t Aktiv;             // 1 while the hosted window is the active work window
    int32_t KommandoId;        // the menu command that opens the hosted window
    int32_t Laengde;           // length along the band, caption included
    int32_t EgenLaengde;       // the hosted window's own (natural) length along the band ...
    int32_t EgenTykkelse;      // ... and thickness across it
    KitWnd hwndDivider;        // the element divider in front of the element
    char Titel[50];            // caption, zero-terminated
    DrawCtx dc;
};

enum { kDividerBaand = 1, kDividerElement = 2 };

// The window data of a divider window.
struct DivideStruct {
    int32_t Slags;   // kDividerBaand or kDividerElement
    int32_t Kant;
    int32_t Baand;
    int32_t Pos;     // for an element divider: the element it stands in front of
    DrawCtx dc;
};

// The work area the layout lies in (main-window client coordinates, right and bottom
// included); the main window's area computation sets it.
struct LayoutArea {
    int left, top, right, bottom;
};

// The screen layout: its tables, its work area and caption size, and its work in progress.
struct LayoutRec {
    LayoutEdge Edge[kLayoutKanter];
    LayoutSection Section[kLayoutSektioner];
    LayoutElement Element[kLayoutElementer];
    LayoutArea Klient{1, 1, 798, 598};
    // The caption size: the height of the program's user-interface font rounded up to the
    // next even number (LayoutCaptionSize); the element module sets it when it starts.
    int Caption = 16;
    // Changes in progress (layout_detail::Arbejde), and the edges whose compaction waits
    // for them to end (one bit per edge).
    int Travl = 0;
    unsigned VenterKompakt = 0;
};
extern LayoutRec gLayout;
inline auto& gLayoutEdge = gLayout.Edge;
inline auto& gLayoutSection = gLayout.Section;
inline auto& gLayoutElement = gLayout.Element;
inline LayoutArea& gLayoutKlient = gLayout.Klient;
inline int& gLayoutCaption = gLayout.Caption;
int LayoutCaptionSize(int fontHeight);

inline LayoutSection& Sektion(int kant, int baand) { return gLayoutSection[kant * kLayoutBaandPrKant + baand]; }
inline LayoutElement& Element(int kant, int baand, int pos)
{
    return gLayoutElement[(kant * kLayoutBaandPrKant + baand) * kLayoutElementerPrBaand + pos];
}
inline bool ErSoejle(int kant) { return kant == kKantHoejre || kant == kKantVenstre; }
inline int ModsatKant(int kant) { return (kant + 2) % kLayoutKanter; }

// What only the window system can do for the layout. A null field does nothing (and a
// creation gives no window).
struct LayoutWindowServices {
    // The element window of a record (the record becomes its window data), hidden until placed.
    KitWnd (*CreateElementWnd)(LayoutElement* rec);
    // The element window's data moves with its record to another place in the table.
    void (*SetElementData)(KitWnd wnd, LayoutElement* rec);
    // A divider window with its DivideStruct (CreateDivider).
    KitWnd (*CreateDivider)(int kant, int baand, int pos, int slags);
    // The two caption buttons of an element (children of the element, notifying it).
    void (*CreateCaptionButtons)(LayoutElement* rec);
    void (*DestroyWnd)(KitWnd wnd);
    // Moves a window (its parent's client coordinates), repaints it and brings it to the top.
    void (*PlaceWnd)(KitWnd wnd, int x, int y, int width, int height);
    void (*RepaintWnd)(KitWnd wnd);
    // The enlarge/restore button's glyph.
    void (*SetGlyph)(KitWnd button, int glyph);
    // Moves the mouse cursor by this much.
    void (*MoveCursorBy)(int dx, int dy);

    static const LayoutWindowServices kStandard;
};

// ---- sizes
// The thicknesses of the edge's bands plus 2 per band (its dividers).
int LayoutSectionSize(int kant);
// Computes the edge's length from the work area (a row loses both columns' sizes).
int LayoutEdgeLength(int kant);
// The sum of (length + 2) over elements i..j of a band, less 2; 0 for none.
int LayoutOccupied(int kant, int baand, int i, int j);
// Own length + caption size + 5.
int LayoutNatural(const LayoutElement& e);
// The natural lengths of elements i..j plus 2 for each gap.
int LayoutNaturalRun(int kant, int baand, int i, int j);
// The largest own thickness of the band's elements + 4.
int LayoutNeededThickness(int kant, int baand);

// ---- fitting
// Fits elements first..last of a band into length d: spare room is handed out, each element
// growing at most to its natural length (first to last when last is the band's last element,
// else backwards); a shortage is taken, each shrinking at most to minLen (first to last when
// first is not 0, else backwards). minLen < 0: caption size + 5.
void LayoutFitBand(int kant, int baand, int first, int last, int d, int minLen = -1);
// Recomputes the edge's length and fits each of its bands into it.
void LayoutFitEdge(int kant);
// The band a new element goes into (the six-step choice): 0 or 1, the band count for a new
// band, or -1 when none fits.
int LayoutChooseBand(int kant, int thickness, int length);
// Takes the excess over the desktop's minimum from the bands after a band of the edge was
// added or grew (baand: the band that took the element), each down to 18 pixels; with
// redraw the opposite edge is moved at once.
void LayoutKeepDesktopMin(int kant, int baand, bool redraw);
// Fits the bands and elements to the current work area.
void LayoutRecalc();

// ---- windows
// Adds an element for a window of own height h and width w to the edge; the element window,
// or none when there is no room. The caller creates the hosted window inside it and hands it
// over with UM_ELEMENT_SET_WND.
UiWnd LayoutAddElement(int h, int w, int kant, bool redraw, const char* titel, int kommandoId);
// Moves every band divider, element, element divider, hosted window and caption button of
// the edge (of all edges) to its place.
void LayoutMoveEdge(int kant);
void LayoutRecalcAll();
// Removes an element: its divider and window (with the hosted window) are destroyed, a band
// left empty goes (band 1 becoming band 0 when band 0 went), and the edge is moved.
void LayoutRemoveElement(LayoutElement* rec);
// Moves band-1 elements that fit into band 0's free length there; the edge is moved when
// anything moved. While the layout is placing windows the compaction waits until it is done.
void LayoutCompactEdge(int kant);
// The enlarge/restore button.
void LayoutToggleSize(LayoutElement* rec);

// ---- where things are (x, y, width, height; element children relative to the element)
struct LayoutBox {
    int x, y, w, h;
};
LayoutBox LayoutBandDividerBox(int kant, int baand);
LayoutBox LayoutElementBox(int kant, int baand, int pos);
LayoutBox LayoutElementDividerBox(int kant, int baand, int pos);
// The hosted window inside an element of this length and band thickness.
LayoutBox LayoutHostedBox(const LayoutElement& e, int length, int thickness);
LayoutBox LayoutCloseButtonBox(int kant, int thickness);
LayoutBox LayoutSizeButtonBox(int kant, int thickness);
// 3 when the element's length is its own length + 15, else 4.
int LayoutSizeGlyph(const LayoutElement& e);

// ---- dividers
// How far a divider may move towards the lower coordinates (minus, as a positive number) and
// towards the higher ones (plus).
void LayoutDividerRange(const DivideStruct& d, int* minus, int* plus);
// The end of a divider's move by delta pixels (positive: right or down).
void LayoutDividerMoved(const DivideStruct& d, int delta);

// ---- dragging an element
enum LayoutDropZone { kZoneNyYdre = 0, kZoneBaand0 = 1, kZoneNyMellem = 2, kZoneBaand1 = 3, kZoneNyIndre = 4 };
struct LayoutDropTarget {
    int Kant;     // -1: outside every zone
    int Zone;     // LayoutDropZone
    int Pos;      // insertion position in a band zone
    bool Fuld;    // a band of 5 elements (other than the dragged element's own)
};
// The widths of the five sub-strips of an edge, from the edge inwards, while rec is dragged.
void LayoutDropWidths(int kant, const LayoutElement& rec, int widths[5]);
// The zone under a point (main-window client coordinates).
LayoutDropTarget LayoutDropAt(const LayoutElement& rec, int x, int y);
// The drop of a dragged element; all edges are moved afterwards whatever the result.
void LayoutDrop(LayoutElement* rec, const LayoutDropTarget& t);
// The drag rectangle: the element's box limited to its natural size (columns: own thickness
// + 4 wide, natural length high; rows the other way round).
LayoutBox LayoutDragBox(const LayoutElement& rec);

// ---- activation
// Activates (UM_ACTIVATE, wparam 1) the hosted window of element 0 of the edge's innermost
// band; false when the edge has no band.
bool LayoutActivateSection(int kant);
// The next / previous element of the edge holding the active element (across its two
// bands, wrapping); false when there is nothing to move to.
bool LayoutActivateNext();
bool LayoutActivatePrev();

// ---- the whole layout
// Sends the message to every hosted window except `except`; the last answer.
intptr_t LayoutBroadcast(unsigned msg, uintptr_t wparam, intptr_t lparam, UiWnd except);
// Empties the layout: every element removes itself on UM_LAYOUT_REBUILT, then the main
// window is told.
void LayoutBroadcastRefresh();
// Sends the close request to every element whose hosted window has this command id, resets
// edges left without elements and tells the main window UM_LAYOUT_REBUILT.
void LayoutCloseByKey(int kommandoId);
// The record of an element window, or of the element hosting a window; null when none.
LayoutElement* LayoutElementOf(UiWnd element);
LayoutElement* LayoutElementHosting(UiWnd hosted);
// Clears the tables without touching any window (start, tests).
void LayoutReset();

// The element window's messages that are no window-system work (the element module's
// procedure calls it first); true when handled, *result then holds the answer.
bool LayoutElementMessage(LayoutElement* rec, unsigned msg, uintptr_t wparam, intptr_t lparam, intptr_t* result);
