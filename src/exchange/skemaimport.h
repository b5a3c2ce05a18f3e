// The run of an external timetable import, from the parameter dialog of its source to the
// placed events: reading and matching the file, the questions about what is missing, bell
// times, several employments or subjects and clashes, the removal of earlier imports, the
// method pass, the placing, and the undo record of the run. Questions go through the front end;
// the parameter dialogs and the method dialog are services the Windows program installs.
#pragma once

#include <cstdint>
#include <string>

#include "exchange/extkoersel.h"

// The parameters of one run, filled by its dialog.
struct ImportParam {
    std::string Mappe;        // folder of the file
    std::string Filnavn;      // the file by date's name
    uint32_t FraDato = 0;     // the interval (yyyymmdd); for weeks Monday of the first and Friday of the last
    uint32_t TilDato = 0;
    uint32_t Uge = 0;         // yyyyww of the import by week
    uint32_t Type = 0;        // 0 by week or interval, 1 by date, 2 cycle file, 3 numbered events
    uint32_t Ugevis = 0;      // 1: by week
    std::string FraTekst, TilTekst;   // the interval as typed (the undo shows them)
};

struct SkemaImportDialoger {
    // Each ends with OK (true) or Cancel; null: the run does nothing.
    bool (*UntisUge)(ImportParam* p) = nullptr;       // by week
    bool (*ExtImport)(ImportParam* p) = nullptr;      // interval of dates, or of weeks for numbered events
    bool (*TabulexImport)(ImportParam* p) = nullptr;  // interval of weeks for the cycle file
    bool (*ExtSkema)(ImportParam* p) = nullptr;       // folder and file of the file by date
    // The method question with the clash text; sets gImportMetode on OK.
    bool (*Metode)(const char* tekst) = nullptr;
    static const SkemaImportDialoger kStandard;
};

// The name of the last source started ("Untis", "Extern", "Lectio").
inline std::string& gImportKilde = gExtImport.Kilde;

// One run of the kind (ImportParam::Type) and week flag. True when events were placed.
bool UntisImport(uint32_t type, uint32_t ugevis);
