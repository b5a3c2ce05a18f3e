// The information panels' sizes, layouts and texts: the event panel with its event data panel
// and brick panel, the remembered-brick panel, the build panel of the event window (with the
// absence balance of its one staff member in registration kind 'P') and the correction
// panels. The windows (timetable/ui/infopanels.h) lay their children out and paint with these.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/liste.h"
#include "platform/frontend.h"
#include "store/avs.h"

struct SkeRec;

// A child's place in its panel's client area.
struct PanelBox {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PanelBox& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

constexpr int kInfoLinje = 11;           // pixels of a list line
constexpr int kBrikInfoSlot = 48;        // the event panel's brick panel
constexpr int kHuskInfoSlot = 49;        // the remembered-brick panel
constexpr int kBygInfoSlot = 50;         // the event window's build panel
constexpr int kBegInfo2Slot = 43;        // the event data panel's value boxes ('X')
constexpr int kInfoPanelMaks = 500;      // the largest preferred size of a docked panel

// The lists of a kind of the AVS as a panel's list shows them: 'K' activities, 'M' staff with
// roles, computed hours, minutes and origins, 'L' rooms with room roles, '-' remark lines.
// The list keeps the addresses of the AVS's vectors, so it follows their content.
ListeRows AVSListeRows(AVS& avs, char kind);

// --- The event data panel ----------------------------------------------------------------------
// The label column: the widest of "Ejer", "Dato", "Ring", "Tid" and "Std".
int BegInfo2LabelWidth();
// The value column: switches 4, 3 and 2 of slot 43 'X' + 16.
int BegInfo2ValueWidth();
// Label column + value column + 14, at most maks.
int BegInfo2Width(int maks);
// 127, at most maks.
int BegInfo2Height(int maks);

// The rows' tops: status, owner, date, time, bell system, standard lessons, update time.
constexpr int kBegInfo2Raekke[7] = {3, 21, 39, 57, 75, 93, 111};
constexpr int kBegInfo2RaekkeHoejde = 18;
// The value boxes of the event data panel.
enum BegInfo2Felt { kBiEjer, kBiAendret, kBiDato, kBiLektion, kBiStart, kBiSlut, kBiRing, kBiStd, kBiOpd,
                    kBiAntal };
// The value boxes' places for the label column width: widths from slot 43 (switches 7, 9, 6,
// 2, 3, 4) and slot 48 ('R', 'S', 'O').
std::vector<PanelBox> BegInfo2Boxes(int labelWidth);

// What the event data panel shows of an event: the fields of its first row and the date of
// the current weekday in the current week column.
struct BegInfo2Data {
    uint32_t id = 0;
    uint32_t Status = 0;
    uint8_t Ejer = 0, Fejl = 0, Konflikt = 0, Lektion = 0;
    uint32_t Starttid = 0, Sluttid = 0, risy_id = 0;
    float Antal_std_lektioner = 0.0f;
    double opdtid = 0.0;
    char Aendret_af[9] = {};
    double Aendret_tid = 0.0;
    uint32_t dato = 0;
};
// Copies the row's fields (texts within their widths); null clears everything.
void BegInfo2Fill(BegInfo2Data* d, const SkeRec* rec, uint32_t dato);

// The texts of the values (empty: the box is cleared):
struct BegInfo2Texts {
    std::string status;         // "Status  :  %02u" and the status name; empty without an event
    std::string ejer;           // the owner box: Konflikt, or Ejer when Status has no 0x02
    std::string ejerNavn;       // the owner box's tooltip: the ins record's Navn, "TORNEL+" for -2
    std::string aendretAf;      // only for an event changed outside (0x1000)
    std::string dato, lektion, start, slut, ring, std, opd;
    std::string id;             // "%7ld", empty for id 0
    bool opdFarvet = false;     // the update time is the change time, in the status colour
};
BegInfo2Texts BegInfo2Tekster(const BegInfo2Data& d);
// The owner's name of an owner code: "TORNEL+" for -2 (0xFE), else the Navn of the ins record
// with that number (empty when there is none).
std::string EjerNavn(uint8_t kode);
// yyyymmddhhmmss as "%ld %02ld:%02ld" (date, hours, minutes).
std::string TidsstempelTekst(double t);

// --- The event panel ----------------------------------------------------------------------
// An entry of a schedule window's shown events read into the panel's view (the schedule
// window's list through TimetableServices::SkemaVisBegivenhed) with its first row.
enum class BegInfoHentet {
    Ingen,          // no entry, or no event: the view is emptied, the data panel cleared
    Fundet,         // the view and the first row are read
    UdenRaekke,     // the view is read but its first row is missing: the data panel stays
};
BegInfoHentet BegInfoHentBegivenhed(UiWnd skema, uint32_t entry, AVS* view, SkeRec* first);
// 'F' the event data panel and the brick panel side by side; other letters stacked.
int BegInfoWidth(char arrangement);
int BegInfoHeight(char arrangement);
struct BegInfoLayout {
    PanelBox data, brik;
};
// The children in a client area w x h: the brick panel gives up room first.
BegInfoLayout BegInfoLayOut(char arrangement, int w, int h);

// Where a build or correction panel shows the remark, in its client area (w 0: no remark box):
// the record the panel answers to UM_GET_PANEL_RECORD begins with this, so the event window's
// remark editor opens over it.
struct InfoPanelPlace {
    PanelBox bem;
};

// --- The brick panel ----------------------------------------------------------------------
// The widest of "Akt", "Fag", "Med", "Lok"; for 'H' also "Dato", "Ejer", "Ring", "Tid".
int BrikInfoLabelWidth(char arrangement);
// The widest of the slot's 'K', 'U', 'L' and 'M' + 38.
int BrikInfoValueWidth(int slot);
int BrikInfoWidth(char arrangement, int maks, int slot);
// K 2, L 2, B 2, M 3, S 1, others 0.
int BrikInfoLines(char kind);
// 10 lines x 11 + 28 = 138, at most maks.
int BrikInfoHeight(int maks);
// The five rows in the order activities, subject, staff, rooms, remark.
constexpr char kBrikInfoKinds[5] = {'K', 'S', 'M', 'L', 'B'};
extern const char* const kBrikInfoLabels[5];   // "Akt", "Fag", "Med", "Lok", "Bem"
struct BrikInfoRow {
    PanelBox box;
    int labelX = 0, labelY = 0;
};
// The value boxes (never below 0 wide) for a panel width, border and label width.
std::vector<BrikInfoRow> BrikInfoLayOut(int panelWidth, int border, int labelWidth, int valueWidth);

// --- The build panel ------------------------------------------------------------------------
enum BygInfoFelt { kByAkti, kByFag, kByMed, kByLok, kByRing, kByBem, kByAntal };
extern const char* const kBygInfoLabels[kByAntal];  // "Akt", "Fag", "Med", "Lok", "Ring", "&Bemærkning"
constexpr int kBygInfoLinjer[kByAntal] = {5, 1, 5, 5, 1, 1};
int BygInfoTopWidth(int slot);
int BygInfoBottomWidth(int slot);
constexpr int kDefaultPanelWidth = 100;
struct BygInfoLayout {
    PanelBox box[kByAntal];   // w 0: not shown
    int labelX[kByAntal] = {};
    int saldoX = 0;           // kind 'P': where the balance starts
};
// The boxes for a panel width; kind 'P' shows activities, staff and the remark only.
BygInfoLayout BygInfoLayOut(int panelWidth, char regArt);
constexpr const char* kBygInfoBemTip = "Indsæt bemærkning? Tast <Alt + b> (Max 54 tegn)";

// The absence balance of the one staff member of a kind-'P' event: a titled column of labels
// and values, and beside it a second column with its own title.
struct SaldoLinje {
    std::string label;            // empty: a separating line
    int32_t vaerdi = 0;
    bool side = false;            // a value in the second column too
    int32_t sideVaerdi = 0;
};
struct BygInfoSaldo {
    std::string titel;            // empty: nothing to show
    std::string sideTitel;
    std::vector<SaldoLinje> linjer;
};
// dato: the date pane's date (holiday year); ugeKol: the current week column.
BygInfoSaldo BygInfoSaldoFor(const AVS& avs, uint32_t dato, int ugeKol);

// Cuts the activity, staff and room lines until the total (with the fixed lines of the other
// rows) is at most the limit: the activities give a line while they are at least as many as
// the larger of staff and rooms, else the larger of those (staff only when more than rooms).
// A row keeps at least one line: when the row the rule names has only one, the largest other
// row gives it, and when none can give, the total stays above the limit.
void SkaerLinjer(int* akti, int* staff, int* rooms, int fixed, int limit);

// --- The correction panels --------------------------------------------------------------------
// Lines of a kind ('K', 'S', 'M', 'L', '-'; 0 for others) for the criteria letters, after the
// total has been cut to 12 lines: rows the letters name keep at least one line.
int RetInfoLineCount(const AVS* avs, char kind, const std::string& letters);
int RetInfoHeight(const AVS* avs, const std::string& letters);
int RetInfoPaneHeight(const AVS* avs, const std::string& letters);
int RetInfoLabelWidth(const std::string& letters);
int RetInfoShortLabelWidth(const std::string& letters);
int RetInfoValueWidth(const std::string& letters);
int RetInfoPaneWidth(const std::string& letters, int available);
// The five kinds in order: the criteria letter and the list kind letter.
constexpr char kRetInfoLetters[5] = {'K', 'S', 'M', 'L', 'B'};
// The label of a row (0 ... 4), long or short, with " *" when it differs from the copy.
std::string RetInfoLabel(int row, bool lang, bool changed);
// Whether a row differs between the shown event and its creation copy.
bool RetInfoChanged(int row, const AVS& shown, const AVS& copy);
struct RetInfoLayout {
    bool lang = true;
    int labelColumn = 0;
    PanelBox box[5];          // h 0: the row is absent
};
RetInfoLayout RetInfoLayOut(const std::string& letters, const int lines[5], int panelWidth);
