// The start of a schedule import from another timetabling program: the source chosen, the
// questions before the run, and the rules of the parameter dialogs (folder and week or
// interval, kept in section "untis" of the settings) and of the method dialog. The run itself
// is UntisImport of skemaimport.h (a test installs its own); the dialogs are a service the Windows layer installs.
#pragma once

#include <cstdint>
#include <string>

#include "exchange/extkoersel.h"
#include "exchange/extplace.h"
#include "exchange/skemaimport.h"
#include "platform/frontend.h"

// Kinds of source: 0 Untis by week or by date interval, 1 Untis by date, 2 Tabulex, 3 Lectio.
constexpr uint32_t kImportUntis = 0, kImportUntisDato = 1, kImportTabulex = 2, kImportLectio = 3;

inline uint32_t& gImportType = gExtImport.Type;   // kind of the run

// The source name followed by the suffix, e.g. ImportCaption(" - Fejl").
std::string ImportCaption(const char* suffix);

// The run after the entry's questions (UntisImportFn, exchange/extimport.h). A scope installs
// one and puts the previous back (tests record the call).
class UntisImportScope {
public:
    explicit UntisImportScope(UntisImportFn fn);
    ~UntisImportScope();
    UntisImportScope(const UntisImportScope&) = delete;
    UntisImportScope& operator=(const UntisImportScope&) = delete;

private:
    UntisImportFn prev_;
};
// The run: the one the scope installed, else UntisImport (skemaimport.h) of gImportType.
void KoerUntisImport(uint32_t ugevis, UiWnd parent);

// The entry of a run of kind 0 (Untis), 2 (Tabulex) or 3 (Lectio).
void StartSkemaImport(uint32_t kind, UiWnd parent);

// The parameter dialogs. Which one a run shows follows from kind and week-wise flag.
enum class ImportDlg { UntisUge, UntisInterval, Lectio, Tabulex };
ImportDlg ImportDlgAf(uint32_t kind, uint32_t ugevis);

// The texts the fields open with: the folder of key filnavn (else the program folder without
// its trailing separator); the week dialog's week from key ugenr; the others' from and to from
// keys fradato and tildato, for Tabulex each date shown as its week.
struct ImportFelter {
    std::string Sti, Uge, Fra, Til;
};
ImportFelter ImportDlgStart(ImportDlg dlg);
// The label above the from field of dialog "Extern-Import".
const char* ImportFraLabel(ImportDlg dlg);

// OK pressed with the fields' texts. Returns 0 when nothing happens (a field empty), 1 (OK)
// when the parameters are set and the keys written, 2 (Cancel) when the user ended the dialog
// from a question, else the control that gets the focus while the dialog stays open after its
// box.
constexpr int kImportDlgIngenting = 0, kImportDlgOk = 1, kImportDlgAnnuller = 2;
int ImportDlgOk(ImportDlg dlg, const ImportFelter& felter, ImportParam* p);

// The method dialog: the control that has the focus at the start, and its answer: "Ja" (1)
// keeps the radio buttons' states as the methods and gives OK; "Nej" (2) gives Cancel.
int ImportMetodeStart();
int ImportMetodeSvar(int knap, bool overskriv, bool dobbelt, bool ignorer);

// A week yyyyww whose week part lies in 1 to the year's ISO weeks.
bool ImportUgeGyldig(uint32_t uge);

