// Computed columns: the columns of the layouts named by a code from 203 to 386 instead of a
// stored field. Each code has a caption, a default width and a text for one row, given by its
// row of the columns' table (store/calcfields_rows.h); the formatters live by family in
// calcfields_heads.cpp, calcfields_staff.cpp, calcfields_absence.cpp and calcfields_activity.cpp.
//
// What a column may ask beyond the tables comes through small records that the windows fill:
// the event being edited (CalcFieldEditor) and the grouping window's own-event counts; the
// bell-time group names and the staff hour account come through the timetable's and the staff
// time's services. The layouts, the cell texts and the field texts reach the columns through
// the standard CalcFieldServices (store/services.h). The window that draws the column is asked through the front end for
// its time mode (UM_GET_TIDSMODE) and for the per-employment number of the staff list
// (UM_GET_ANFO_VAERDI); a null window answers 'L' and 0.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/statescope.h"

struct AVS;

// Caption of a code; "" for codes without one and outside 203 ... 385.
const char* CalcFieldCaption(int code);
// Default width in characters; 0 for codes without one and outside 203 ... 385.
int CalcFieldWidth(int code);

// The text of one computed column for one row. text holds 256 bytes and is first filled with
// 254 blanks; colour and background come in from the caller and some codes change them; font
// (may be null) is set to gCalcSymbolFont by the codes that draw marks of the symbol font.
// letter: the list's object kind ('K' activities, 'M' employments, 'L' rooms).
void FormatCalcField(void* window, int code, int width, uint32_t rec, int32_t a, int32_t b, int32_t c,
                     float f, char* text, uint8_t* colour, uint8_t* background, void** font, char letter);

// The event editor's state that columns 218, 254-258, 357, 366, 367, 369 and 370 read: the event
// being built or edited (null while no editor is open).
struct CalcFieldEditor {
    const AVS* AktuelAVS = nullptr;
};

// What the computed columns read besides the tables, set by their callers.
struct CalcFieldInput {
    // The symbol font handle the codes hand out (the program sets it when it makes its fonts).
    void* SymbolFont = nullptr;
    CalcFieldEditor Editor;
    // The own-event counts of employments and rooms kept by the grouping window (column
    // 384): indexed by record number; null until built.
    const int32_t* EgneBegAnfo = nullptr;
    uint32_t EgneBegAnfoAntal = 0;
    const int32_t* EgneBegLoka = nullptr;
    uint32_t EgneBegLokaAntal = 0;
    // The text column 264 copies (the caller sets it before asking; a 32-bit value cannot
    // carry an address in every build).
    const char* Tekst = nullptr;
};
extern CalcFieldInput gCalcFieldInput;
using CalcFieldInputScope = StateScope<gCalcFieldInput>;
inline void*& gCalcSymbolFont = gCalcFieldInput.SymbolFont;
inline CalcFieldEditor& gCalcFieldEditor = gCalcFieldInput.Editor;
inline const int32_t*& gEgneBegAnfo = gCalcFieldInput.EgneBegAnfo;
inline uint32_t& gEgneBegAnfoAntal = gCalcFieldInput.EgneBegAnfoAntal;
inline const int32_t*& gEgneBegLoka = gCalcFieldInput.EgneBegLoka;
inline uint32_t& gEgneBegLokaAntal = gCalcFieldInput.EgneBegLokaAntal;
inline const char*& gCalcFieldTekst = gCalcFieldInput.Tekst;

// The staff hour account of an employment (the staff module's SumStaffAccount): 21 float sums
// in the order of the MedTal cell and the 14 account values (Arbejdstid, Særlig skema, Ialt,
// Norm, Sving, Norm ialt, Læst, Ind/Udb., Læst ialt, Resultat, U Plan, A Plan, R Plan, E Plan).
struct StaffAccount {
    float Sum[21] = {};
    int32_t Vaerdi[14] = {};
};
enum StaffAccountVaerdi {
    kKontoArbejdstid, kKontoSaerligSkema, kKontoIalt, kKontoNorm, kKontoSving, kKontoNormIalt, kKontoLaest,
    kKontoIndUdb, kKontoLaestIalt, kKontoResultat, kKontoUPlan, kKontoAPlan, kKontoRPlan, kKontoEPlan,
};
// The staff module gives it (its SumStaffAccount service, store/services_stafftime.h); without it
// the account columns are blank.
