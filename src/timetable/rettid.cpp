/*
 * Lets the user edit the start, end and hours of an event and carries the result back to the event
 * record and the schedule pane. RetTid fills in a proposal from the marks at the pane's cursor,
 * runs the dialog through a replaceable service and then updates the marking. The dialog works on
 * its own copy of the values: leaving a field recalculates the dependent one, and the record gets
 * the new values only when RetTidOk accepts them. The last functions pass the pane's cursor on to
 * the marking code.
 */
#include "timetable/rettid.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/helpers.h"
#include "platform/frontend.h"
#include "platform/messages.h"
#include "kit/numtext.h"
#include "kit/keys.h"
#include "store/settingvalues.h"
#include "store/staffperiods.h"
#include "store/hours.h"
#include "store/avs.h"
#include "timetable/brikind.h"
#include "timetable/husk.h"
#include "timetable/markgrid.h"
#include "timetable/opmaerk.h"
#include "timetable/ringetider.h"
#include "timetable/skemafarve.h"
#include "timetable/tidslektion.h"

const RetTidServices RetTidServices::kStandard = {};

const char* const kRetTidFejlTekst =
    "Starttid skal være mindre end Sluttid og Sluttid må ikke være senere end 24:00.\n";
const char* const kRetTidMinutTekst = "Minuttallet i Starttid og Sluttid skal være mindre end 60.\n";

RetTidDag gRetTidDag;

namespace {

double To(double v) { return RoundDecimals(2, v); }
bool Forskellig(double a, double b) { return std::fabs(a - b) > 1e-6; }

double TimerMellem(uint32_t a, uint32_t b) { return double(MinToHours(float(HHMMDiffMinutes(a, b)))); }

// Takes over a typed start or end; the other time stays and the hours follow from the two. The
// result is a bit mask, one bit per field index, of the fields whose text was set.
int SaetTid(RetTidDlg* d, int felt, uint32_t tid)
{
    uint32_t& arbejde = felt == kRetTidStart ? d->start : d->slut;
    const double timer = TimerMellem(tid, felt == kRetTidStart ? d->slut : d->start);
    d->felt[kRetTidStdLekt] = StdLektText(timer);
    d->felt[felt] = TidText(int(tid));
    arbejde = tid;
    d->stdLekt = To(timer);
    return 1 << felt | 1 << kRetTidStdLekt;
}

// Typed hours keep the start and move the end. HHMMAddHours gets the address of a float copy, so
// lekt itself goes unaltered into the text and stdLekt.
int SaetStdLekt(RetTidDlg* d, double lekt)
{
    float timer = float(lekt);
    d->slut = HHMMAddHours(d->start, &timer);
    d->felt[kRetTidSlut] = TidText(int(d->slut));
    d->felt[kRetTidStdLekt] = StdLektText(lekt);
    d->stdLekt = lekt;
    return 1 << kRetTidSlut | 1 << kRetTidStdLekt;
}

// Tests the minutes only: 1060 fails, 2400 passes; the upper limit of the day is tested in
// RetTidOk.
bool GyldigTid(uint32_t tid) { return tid % 100 < 60; }

UiWnd PaneVindue(const BrikIndStruct* b) { return b->kontrol[kKtlSkema]; }

uint32_t Ringesystem() { return AktuelAVS.risyNr ? AktuelAVS.risyNr : gMestBrugteRisy; }

}  // namespace

uint32_t ParseTimeField(const std::string& tekst) { return ParseTimeText(tekst.c_str()); }

double ParseStdLektField(const std::string& tekst)
{
    // The conversions take a writable, zero-terminated buffer, hence the copy. Text without a
    // number gives 0 from strtod.
    std::vector<char> t(tekst.begin(), tekst.end());
    t.push_back('\0');
    KeepDecimal(CommaToDot(t.data()));
    return To(std::strtod(t.data(), nullptr));
}

void RetTidInit(RetTidDlg* d, BrikIndStruct* b)
{
    d->b = b;
    d->start = b->Starttid;
    d->slut = b->Sluttid;
    d->stdLekt = To(b->StdLekt);
    b->TidRettet = 0;
    d->felt[kRetTidStart] = TidText(int(d->start));
    d->felt[kRetTidSlut] = TidText(int(d->slut));
    d->felt[kRetTidStdLekt] = StdLektText(d->stdLekt);
    d->titel = b->tidsMode == 'T' ? "Ret tid" : "Ret dag";
}

// Compares the parsed text with the working value, so a field left without a change of value
// returns 0 and leaves the others alone. Times with impossible minutes are taken in here and
// refused by RetTidOk.
int RetTidFeltForladt(RetTidDlg* d, int felt)
{
    if (felt == kRetTidStart || felt == kRetTidSlut) {
        const uint32_t tid = ParseTimeField(d->felt[felt]);
        return tid != (felt == kRetTidStart ? d->start : d->slut) ? SaetTid(d, felt, tid) : 0;
    }
    if (felt != kRetTidStdLekt) return 0;
    const double lekt = ParseStdLektField(d->felt[felt]);
    return Forskellig(lekt, d->stdLekt) ? SaetStdLekt(d, lekt) : 0;
}

// OK can arrive before the edited field has been left, so a pending edit is applied first: the
// start if it differs, else the end, else the hours. The changed-field mask is handed out even
// when the times are then refused.
bool RetTidOk(RetTidDlg* d, int* aendrede)
{
    int felter = 0;
    if (ParseTimeField(d->felt[kRetTidStart]) != d->start)
        felter = RetTidFeltForladt(d, kRetTidStart);
    else if (ParseTimeField(d->felt[kRetTidSlut]) != d->slut)
        felter = RetTidFeltForladt(d, kRetTidSlut);
    else
        felter = RetTidFeltForladt(d, kRetTidStdLekt);
    if (aendrede) *aendrede = felter;
    // A time of 60 minutes or more is no clock time: nothing is taken over.
    if (!GyldigTid(d->start) || !GyldigTid(d->slut)) {
        ShowMessage("Fejl i tider", kRetTidMinutTekst, UiIcon::Warning);
        return false;
    }
    if (d->start >= d->slut || d->slut > 2400) {
        ShowMessage("Fejl i tider", kRetTidFejlTekst, UiIcon::Warning);
        return false;
    }
    BrikIndStruct* b = d->b;
    // Must come before the assignments below, which overwrite the old values it compares with. The
    // record's hours are rounded first, since the dialog holds two decimals: 1.333 against 1.33 is
    // no change.
    b->TidRettet = d->start != b->Starttid || d->slut != b->Sluttid || Forskellig(d->stdLekt, To(b->StdLekt));
    b->Starttid = d->start;
    b->Sluttid = d->slut;
    b->StdLekt = float(d->stdLekt);
    return true;
}

// --- The command -----------------------------------------------------------------------------------

uint32_t RetTidStandardSlut() { return gRetTidDagSlut ? gRetTidDagSlut : uint32_t(std::max(gSlutTid, 0)); }

// Returns true only when the dialog was accepted. Without a Pane service the record's own mode is
// used and no marks are read; without a KoerDialog service the call ends as a cancel.
bool RetTid(BrikIndStruct* b)
{
    const RetTidServices& tj = Services<RetTidServices>();
    UiWnd paneVindue = PaneVindue(b);
    const SkeStruct* pane = tj.Pane ? tj.Pane(paneVindue) : nullptr;
    UiWnd panel = b->kontrol[kKtlIndhold];
    // While a stroke is unmarking, no time is edited; the panel is only refreshed.
    if (pane && pane->StregMode == 2) {
        SendUiMessage(panel, UM_REFRESH);
        return false;
    }
    const char mode = pane ? pane->TidsMode : b->tidsMode;
    const bool korrektion = BrikIndKorrektion();
    // The pane's cursor: week row, weekday and slot.
    int raekke = 0, dag = 0, slot = 0;
    const bool cursor = pane && SkemaCursorCelle(pane, &raekke, &dag, &slot);

    // The time of a new event in lesson or time mode comes from the marks at the cursor.
    const uint32_t gemtStart = b->Starttid, gemtSlut = b->Sluttid;
    if (!korrektion && mode != 'D' && cursor) {
        const bool markeret = b->BlokTab && (b->BlokTab[BlokIndex(raekke, dag, slot)] & kBlokMarkeret);
        // A result of 0 means no marked run. With slots 3 to 5 marked and the cursor on 4, the
        // start comes from slot 3 and the end from slot 5.
        const int foerste = markeret ? FindMarkStart(slot, raekke, b->BlokTab, dag, slot) : 0;
        const int sidste = foerste ? FindMarkEnd(slot, raekke, b->BlokTab, dag, SlotsPrDag(mode)) : 0;
        if (foerste && sidste) {
            b->Starttid = LektionTilMinut(mode, Ringesystem(), foerste, 0);
            b->Sluttid = LektionTilMinut(mode, Ringesystem(), sidste, 1);
        } else {
            // Without a run, the proposal goes from the cursor's slot to the end last accepted in
            // day mode, or to gSlutTid when there is none.
            b->Starttid = LektionTilMinut(mode, Ringesystem(), slot, 0);
            b->Sluttid = RetTidStandardSlut();
        }
        b->StdLekt = float(TimerMellem(b->Starttid, b->Sluttid));
    }

    RetTidDlg d;
    RetTidInit(&d, b);
    if (!tj.KoerDialog || !tj.KoerDialog(&d)) {
        // The proposal above was written straight into the record, so a cancel has to put the
        // earlier times back.
        b->Starttid = gemtStart;
        b->Sluttid = gemtSlut;
        b->StdLekt = float(TimerMellem(gemtStart, gemtSlut));
        SendUiMessage(paneVindue, UM_ACTIVATE, 0);
        return false;
    }

    if (tj.HuskBrik) tj.HuskBrik(b);
    // RetTidOk stored the hours rounded to two decimals; when nothing was edited they are computed
    // again from the times.
    if (!b->TidRettet) b->StdLekt = float(TimerMellem(b->Starttid, b->Sluttid));
    if (mode == 'D') {
        gRetTidDagStart = b->Starttid;
        gRetTidDagSlut = b->Sluttid;
    }
    if (korrektion) {
        BrikIndGoToStep(b, kTrinTider);
        if (tj.MarkCursorEvent) tj.MarkCursorEvent(b);
        if (tj.CheckEvent) tj.CheckEvent(b, nullptr);
        // The old grid marks go first, because the message makes the pane project its event marks
        // into its grids.
        ClearMarks(b->BlokTab, b->BlokUger);
        SendUiMessage(paneVindue, UM_SKEMA_EDIT_REMARK, 0, 0);
        // Down and back Up: the pane redraws its cursor over the new marking.
        SendUiMessage(paneVindue, kWmKeyDown, uintptr_t(kVkDown), 0);
        SendUiMessage(paneVindue, kWmKeyDown, uintptr_t(kVkUp), 0);
        SendUiMessage(paneVindue, UM_REFRESH);
    } else if (cursor && b->BlokTab && mode != 'D') {
        // The accepted times may span other lessons than those marked, so they are converted back
        // to a lesson range. ToggleMarks must treat the existing marks before MarkBlok sets the
        // new range on the cursor's week row and day.
        const LektionsInterval l = TidTilLektioner(Ringesystem(), mode, b->Starttid, b->Sluttid);
        ToggleMarks(b->BlokTab, b->BlokUger, 1);
        MarkBlok(b->BlokTab, b->BlokUger, raekke, dag, l.foerste, l.sidste);
        BrikIndMarkerAendret(b);
        SendUiMessage(paneVindue, UM_REFRESH);
    }
    SendUiMessage(panel, UM_REFRESH);
    SendUiMessage(paneVindue, UM_ACTIVATE, 0);
    return true;
}

// --- The pane's cursor ------------------------------------------------------------------------------

namespace {

SkeStruct* CursorPane(BrikIndStruct* b)
{
    const auto pane = Services<RetTidServices>().Pane;
    SkeStruct* s = pane ? pane(PaneVindue(b)) : nullptr;
    // Both axes are required, since RetTidHuskBrik reads current from each; without them the
    // callers do nothing.
    return s && s->Ens.StyrX && s->Ens.StyrY ? s : nullptr;
}

}  // namespace

void RetTidHuskBrik(BrikIndStruct* b)
{
    if (SkeStruct* s = CursorPane(b)) HuskBrik(s->Ens.StyrX->current, s, s->Ens.StyrY->current, 0);
}

void RetTidMarkCursorEvent(BrikIndStruct* b)
{
    if (SkeStruct* s = CursorPane(b)) MarkerCursorBrik(s);
}
