// The find dialogs of a schedule window: which properties other events must share with the
// event at the cursor to be marked for the same correction (action 'R') or deletion ('S'),
// and for a deletion whose events (own, foreign, all). This is their portable part: the
// parameter record, the rows and their line counts, the sizes and the placement, and the
// criteria letters built from the choices. The dialogs are timetable/ui/finddlg.h.
#pragma once

#include <cstdint>
#include <string>

#include "kit/drawctx.h"
#include "platform/frontend.h"
#include "resources/karv_res.h"
#include "store/avs.h"

// The rows of a find dialog, in order.
enum FindRaekke { kFrAkti, kFrFag, kFrMed, kFrLok, kFrBem, kFrTid, kFrAntal };

// The parameter record of a find dialog: made by the command that opens it, which reads the
// chosen letters from it afterwards.
struct RSDS {
    UiWnd skemaVindue = nullptr;      // the schedule window whose command opened the dialog
    UiWnd dlg = nullptr;              // set when the dialog is built
    DrawCtx dc{};
    char objektArt = 0;               // 'K', 'M' or 'L': the schedule window's table
    char bogstaver[20] = {};          // criteria letters, zero-terminated
    uint32_t linjer[kFrAntal] = {};   // line counts of the rows; 0: the row is absent
    UiWnd raekker[kFrAntal] = {};     // the list or cell of each row
    char handling = 'R';              // 'R' correct, 'S' delete
    char fremmedDefault = 0;          // delete: 1 preselects "&Fremmede"
    char preview = 1;                 // 1: the rows of the event at the cursor are shown
};

// The ids of the rows' check boxes (in row order) and of the delete dialog's owner choices.
constexpr int kFindBoksId[kFrAntal] = {IDC_FIND_AKTI, IDC_FIND_FAG, IDC_FIND_MED,
                                       IDC_FIND_LOK,  IDC_FIND_BEM, IDC_FIND_TID};
extern const char* const kFindBoksTekst[kFrAntal];   // "A&ktiviteter" ... "&Tid"
constexpr int kFindGruppeId = IDC_FIND_GRUPPE;
constexpr int kFindEgneId = IDC_FIND_EGNE, kFindFremmedeId = IDC_FIND_FREMMEDE, kFindAlleId = IDC_FIND_ALLE;
constexpr const char* kFindRetTitel = " Find begivenheder der skal rettes";
constexpr const char* kFindSletTitel = " Find begivenheder der skal slettes";
constexpr const char* kFindAfvistTitel = "Afgrænsning ikke OK";

// Copies the schedule window's criteria letters into the record, cut to its field.
void FindKopierBogstaver(RSDS* r, const char* letters);

// The line counts of the rows from the event (with preview; without, all 0), the total cut to
// 20 lines with every shown row keeping one, and the client height: the delete dialog at
// least 112 high.
int FindDlgHeight(RSDS* r, const AVS& avs);
int FindLabelWidth(const RSDS& r);
int FindValueWidth(const RSDS& r);
int FindDlgWidth(const RSDS& r);
// The row's check box is absent: the edit dialog's own object kind.
bool FindBoksMangler(const RSDS& r, int raekke);
// The fixed label in place of the own kind's box ("Aktivitet", "Medarbejdere", "Lokaler").
const char* FindFastLabel(char objektArt);

// A row's place: the running top of each shown row, its list and its check box.
struct FindRowPlace {
    int y = 0;
    int listX = 0, listY = 0, listW = 0, listH = 0;
    int boxX = 0, boxY = 0, boxW = 0, boxH = 0;
};
FindRowPlace FindRowPlaceOf(const RSDS& r, int raekke);

// The placement of the dialog (outer width and height w, h) by the schedule window s, inside
// the work area: below it, to its right, to its left, else at the bottom of the work area.
struct FindRect {
    int left, top, right, bottom;
};
struct FindPlaceMetrics {
    int sizeFrameW, sizeFrameH;   // sizing frame
    int hScrollH, vScrollW;       // scroll bars
    int headerOffset;             // header height + sizing-frame height + caption height + 23
};
void FindDlgPlace(int w, int h, const FindRect& work, const FindRect& s, const FindPlaceMetrics& m, int* left,
                  int* top);

// The letters of the edit dialog from its boxes (checked[row]; the own kind always counts):
// K S M L B T in that order, then R and E, then O when the previous letters held it.
std::string FindRetBogstaver(char objektArt, const bool checked[kFrAntal], const std::string& forrige);
// The letters of the delete dialog: K S M L B T for the checked boxes, then E, F or A for the
// owner choice (the id of the checked radio button).
std::string FindSletBogstaver(const bool checked[kFrAntal], int ejerValg);
// The edit dialog's OK: some property besides the own kind is chosen; else the refusal text.
bool FindRetOk(char objektArt, const std::string& letters);
std::string FindRetAfvisning(char objektArt);

// "Auto skema": the radio buttons in order and the choice OK gives.
constexpr int kAutoSkemaValg[4] = {IDC_AUTO_GODKEND, IDC_AUTO_LAAS, IDC_AUTO_AABEN, IDC_AUTO_SLET};
// The first checked in the order above; IDOK (1) when none is.
int AutoSkemaResultat(const bool checked[4]);
