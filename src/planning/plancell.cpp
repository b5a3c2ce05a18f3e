/*
 * Applies a typed text, Insert or Delete to one cell of the plan and answers with kPlanCelle
 * flags, and picks the editor a cell opens with and its start text. A leftKind of 0 leads to the
 * enter and clear functions for the row type and PlanMode; other kinds change the row's own fields
 * or remove an object. PlanCellCommit remembers the typed whole number in SidsteHeltal, which
 * PlanCellInsert uses again. A minute norm must be stored by SetPlanRowMinutnorm before
 * PlanCellCommit runs, since the commit recomputes hours from the stored norm and ignores the
 * text.
 */
#include "planning/plancell.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "planning/planfill.h"
#include "planning/planremove.h"
#include "planning/planrows.h"
#include "planning/plansums.h"
#include "planning/planutil.h"
#include "store/period.h"
#include "store/predicates.h"
#include "store/recfields.h"
#include "store/settingvalues.h"
#include "store/tabdata.h"
#include "store/tablehandles.h"

namespace {

const Felt fTifSkfa{&gTabDef_tif, "skfa_id"};
const Felt fTifStart{&gTabDef_tif, "Startdato"};
const Felt fTifSlut{&gTabDef_tif, "Slutdato"};
const Felt fTifAntal{&gTabDef_tif, "Opgaveantal"};
const Felt fTifMinutter{&gTabDef_tif, "Opgaveminutter"};
const Felt fAktiUdgr{&gTabDef_akti, "udgr_id"};
const Felt fUdgrMin{&gTabDef_udgr, "Minimum_minutnorm"};
const Felt fUdgrMax{&gTabDef_udgr, "Maximum_minutnorm"};

// Rows count from 1 up to and including ObjTabAntal, and 0 means no row. The functions below index
// GrundTab and ObjTypeTab without a further test, so this check has to come first.
bool Gyldig(const Plan* plan, uint32_t row)
{
    return plan && plan->GrundTab && row != 0 && row <= plan->Ens.ObjTabAntal;
}

// The limit counts the characters kept, not the blanks dropped. Removing inner blanks lets "1 000"
// be read as 1000, where atoi would otherwise stop at 1. A null text gives an empty string.
std::string UdenBlanke(const char* text)
{
    std::string s;
    for (const char* p = text ? text : ""; *p && s.size() < 50; ++p)
        if (*p != ' ' && *p != '\t') s += *p;
    return s;
}

// The row's own fields changed: its record marked changed and the row stored.
void GemRaekke(Plan* plan, uint32_t row)
{
    // A row with ffgrund 0 has no record to mark, but its fields still go to SavePlanRowFields.
    const uint32_t n = plan->GrundTab[row].ffgrund;
    if (uint8_t* p = n ? RecOfW(kFfgrund, n) : nullptr) {
        // A status of kPlanFremmed is left as it is. Otherwise bit 0x40 is set, bit 0x20 kept and
        // the rest dropped, so 0x21 becomes 0x60.
        uint8_t& s = p[offsetof(FfgrundRec, Status)];
        if (s != kPlanFremmed) s = uint8_t(0x40 | (s & 0x20));
    }
    SavePlanRowFields(row, plan);
}

bool BudBlokRaekke(uint32_t t) { return t == kRaekkeAktiHoved || t == kRaekkeFag || t == kRaekkeTimer; }

// "Bud" or "Blok" set to a whole number.
int SaetBudBlok(Plan* plan, uint32_t row, uint32_t leftKind, uint32_t v)
{
    PlanRaekke& r = plan->GrundTab[row];
    if (leftKind == kKolBud)
        r.Budget = v;
    else
        r.LektionsBlok = v;
    MarkInsStatusChanged();
    GemRaekke(plan, row);
    return kPlanCelleVaerdi;
}

// Gives a remembered value the form of a typed one, so 1.5 becomes "1.50" and can take the same
// way in through IndtastVaerdi.
std::string ToDecimaler(float v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", double(v));
    return buf;
}

// A value typed into value column kol: lessons, correction or exam time, or hours.
bool IndtastVaerdi(Plan* plan, uint32_t row, uint32_t kol, const std::string& tekst, int32_t heltal)
{
    const uint32_t t = plan->ObjTypeTab[row];
    if (t == kRaekkeFag) {
        // A subject row uses the whole number in normal mode and the text in the other modes, so a
        // caller has to supply both forms.
        if (plan->PlanMode == kPlanModeNormal) return EnterPlanLektioner(heltal, plan, row, kol);
        return EnterRetEksCell(kol, plan, tekst.c_str(), row);
    }
    if (t == kRaekkeTimer) return EnterPlanTimer(row, plan, kol, tekst.c_str());
    // Other row types take no value, and the callers turn this into kPlanCelleIntet.
    return false;
}

}  // namespace

int PlanCellCommit(Plan* plan, uint32_t row, uint32_t leftKind, uint32_t kol, const char* text)
{
    if (!Gyldig(plan, row)) return kPlanCelleIntet;
    const std::string tekst = UdenBlanke(text);
    const uint32_t t = plan->ObjTypeTab[row];
    // atoi gives 0 for an empty text, so committing an emptied box on "Bud" or "Blok" sets 0.
    const int32_t heltal = int32_t(std::atoi(tekst.c_str()));
    if (leftKind == kKolBud || leftKind == kKolBlok) {
        if (!BudBlokRaekke(t)) return kPlanCelleIntet;
        plan->SidsteHeltal = uint32_t(heltal);
        return SaetBudBlok(plan, row, leftKind, uint32_t(heltal));
    }
    if (leftKind == kKolM1 || leftKind == kKolM2) {
        if (!BudBlokRaekke(t)) return kPlanCelleIntet;
        // The text plays no part here: the hours are computed again from the norm already in the
        // row.
        RecalcPlanRowMinutnorm(plan, row);
        GemRaekke(plan, row);
        return kPlanCelleVaerdi;
    }
    if (leftKind) return kPlanCelleIntet;
    // Remembered before the entry is tried, so the number stays available to Insert even when the
    // cell refuses it.
    if (t == kRaekkeFag && plan->PlanMode == kPlanModeNormal) plan->SidsteHeltal = uint32_t(heltal);
    if (!IndtastVaerdi(plan, row, kol, tekst, heltal)) return kPlanCelleIntet;
    // The toggle runs only on a hidden row, so here it can only be meant to show it. The extra
    // flag asks for the rows to be rebuilt.
    if (IsPlanRowSkjult(row, plan)) {
        TogglePlanRowSkjult(row, plan);
        GemRaekke(plan, row);
        return kPlanCelleVaerdi | kPlanCelleRaekker;
    }
    return kPlanCelleVaerdi;
}

int PlanCellInsert(Plan* plan, uint32_t row, uint32_t leftKind, uint32_t kol)
{
    if (!Gyldig(plan, row)) return kPlanCelleIntet;
    const uint32_t t = plan->ObjTypeTab[row];
    if (leftKind == kKolBud || leftKind == kKolBlok) {
        // Insert is narrower than a commit here: hours rows take a typed "Bud" or "Blok" but not
        // the remembered one.
        if (t != kRaekkeAktiHoved && t != kRaekkeFag) return kPlanCelleIntet;
        return SaetBudBlok(plan, row, leftKind, plan->SidsteHeltal);
    }
    if (leftKind) return kPlanCelleIntet;
    // Both remembered values are handed over and IndtastVaerdi picks: SidsteHeltal for a subject
    // row in normal mode, the decimal text for the rest.
    const std::string tekst = ToDecimaler(plan->SidsteDecimaltal);
    return IndtastVaerdi(plan, row, kol, tekst, int32_t(plan->SidsteHeltal)) ? kPlanCelleVaerdi : kPlanCelleIntet;
}

int PlanCellDelete(Plan* plan, uint32_t row, uint32_t leftKind, uint32_t kol, bool ctrl)
{
    if (!Gyldig(plan, row)) return kPlanCelleIntet;
    PlanRaekke& r = plan->GrundTab[row];
    const uint32_t t = plan->ObjTypeTab[row];
    if (!leftKind) {
        bool ok = false;
        if (t == kRaekkeFag)
            ok = plan->PlanMode == kPlanModeNormal ? ClearPlanLektioner(row, plan, kol) : ClearRetEksCell(row, kol, plan);
        else if (t == kRaekkeTimer)
            ok = ClearPlanTimer(row, plan, kol);
        return ok ? kPlanCelleVaerdi : kPlanCelleIntet;
    }
    // Kind 'M' goes with an employment and 'K' with an activity. SidsteTast is reset even when
    // PlanRemoveObj then removes nothing.
    const auto fjern = [&](uint32_t kind, uint32_t objekt) {
        plan->SidsteTast = 0;
        return PlanRemoveObj(plan, kind, objekt, row) ? kPlanCelleVaerdi | kPlanCelleRaekker : kPlanCelleIntet;
    };
    switch (leftKind) {
    case kKolBud:
        if (t != kRaekkeAktiHoved && t != kRaekkeFag && t != kRaekkeAnfoHoved && t != kRaekkeOevrigHoved &&
            t != kRaekkeTimer)
            return kPlanCelleIntet;
        r.Budget = 0;
        // Runs after the budget is zeroed and before GemRaekke, so the row is stored as the
        // recalculation leaves it.
        CalcPlanRowBudgets(plan);
        MarkInsStatusChanged();
        GemRaekke(plan, row);
        return kPlanCelleVaerdi;
    case kKolBlok:
        if (t != kRaekkeFag) return kPlanCelleIntet;
        r.LektionsBlok = 0;
        MarkInsStatusChanged();
        GemRaekke(plan, row);
        return kPlanCelleVaerdi;
    case kKolM1:
    case kKolM2:
        if (t != kRaekkeFag) return kPlanCelleIntet;
        return fjern('M', leftKind == kKolM1 ? r.Medarbejder1 : r.Medarbejder2);
    case kKolNavn:
        break;
    default:
        return kPlanCelleIntet;
    }
    if (t == kRaekkeAktiHoved || t == kRaekkeOevrigHoved) return fjern('K', r.Aktivitet);
    if (t == kRaekkeFag) {
        // In the other views Delete on a subject row's name does nothing.
        if (plan->View != 'A') return kPlanCelleIntet;
        // The state before the toggle is kept so that a toggle without effect can be told from a
        // real change further down.
        const bool skjult = IsPlanRowSkjult(row, plan);
        bool fjernet = false;
        // Ctrl, or a row with Dublet above 0, asks for removal; a plain subject row is only hidden
        // or shown.
        if (ctrl || r.Dublet > 0)
            fjernet = RemoveDubletRow(plan, row) != 0;
        else
            TogglePlanRowSkjult(row, plan);
        // Returns before GemRaekke, because after a removal the index must not be used as if it
        // still stood for this row.
        if (fjernet) {
            MarkInsStatusChanged();
            return kPlanCelleVaerdi | kPlanCelleRaekker;
        }
        GemRaekke(plan, row);
        // Also reached when RemoveDubletRow refused: the hidden state is then the same as before
        // and the answer is that nothing changed.
        if (IsPlanRowSkjult(row, plan) == skjult) return kPlanCelleIntet;
        plan->SidsteTast = 0;
        MarkInsStatusChanged();
        return kPlanCelleVaerdi | kPlanCelleRaekker;
    }
    if (t == kRaekkeAnfoHoved || t == kRaekkeTimer) {
        int svar = kPlanCelleIntet;
        // In view M an hours row gives up its activity and a header row its employment. In view O
        // both give up the employment, and in other views svar stays kPlanCelleIntet.
        if (plan->View == 'M') svar = fjern(t == kRaekkeTimer ? 'K' : 'M', t == kRaekkeTimer ? r.Aktivitet : r.Medarbejder1);
        else if (plan->View == 'O') svar = fjern('M', r.Medarbejder1);
        if (svar == kPlanCelleIntet) return svar;
        // The postings of what is left come back as posted rows.
        AddTimoakToPlan(plan);
        // svar holds 1 and 2 after a removal, so the full answer is 7: values, rows and header
        // rows.
        return svar | kPlanCelleSumRaekker;
    }
    return kPlanCelleIntet;
}

int GetTifOpgaveNorm(uint32_t plangruppe, uint32_t skfa, float* antal, float* minutter)
{
    const uint8_t* gp = RecFra1(kFfpg, plangruppe);
    if (!gp) return 0;
    FfpgRec g;
    std::memcpy(&g, gp, sizeof g);
    const uint32_t n = RecAntal(kTif);
    for (uint32_t i = 1; i < n; ++i) {
        const uint8_t* t = RecFra1(kTif, i);
        // Only records with a status from 10 to 29 count, the same range BestSkemaAnfoForRow asks
        // of an employment.
        if (!t || RecStatusOf(kTif, t) < 10 || RecStatusOf(kTif, t) > 29 || GetU32(t, fTifSkfa) != skfa) continue;
        const uint32_t slut = GetU32(t, fTifSlut), start = GetU32(t, fTifStart);
        // An end date of 0 means no end. Both limits are inclusive, so a record that ends on
        // Fradato or starts on Tildato still meets the group.
        if ((slut != 0 && slut < g.Fradato) || start > g.Tildato) continue;
        const float a = GetF32(t, fTifAntal), m = GetF32(t, fTifMinutter);
        if (a > 0.0f && antal) *antal = a;
        if (m > 0.0f && minutter) *minutter = m;
        // The first match ends the search even when its amounts are 0. The outputs then keep what
        // they held, as they do when nothing is found, so the caller sets its defaults beforehand.
        return 1;
    }
    return 0;
}

uint32_t BestSkemaAnfoForRow(Plan* plan, uint32_t row)
{
    if (!Gyldig(plan, row)) return 0;
    CalcPlanSkemaAnfoTab(plan, plan->Plangruppe);
    // The table is checked after the computation, since that call is what fills it and it may not
    // reach this row.
    if (!plan->SkemaAnfoTab || row >= plan->SkemaAnfoAntal) return 0;
    const PlanSkemaAnfo& e = plan->SkemaAnfoTab[row];
    uint32_t bedst = 0, flest = 0;
    // Bounded by kSkemaAnfoMax as well as by Fundet, so a larger Fundet never leads past the
    // entries allowed.
    for (uint32_t c = 0; c < e.Fundet && c < uint32_t(kSkemaAnfoMax); ++c) {
        const uint8_t* a = RecFra1(kAnfo, e.Anfo[c]);
        const uint8_t s = a ? RecStatusOf(kAnfo, a) : 0;
        // Since flest starts at 0, an entry without lessons is passed over, and "<=" keeps the
        // earlier one on equal counts: 3, 5, 5 picks the second.
        if (s < 10 || s > 29 || IsAnfoArkiv(e.Anfo[c]) || e.Vaegtet[c] <= flest) continue;
        bedst = e.Anfo[c];
        flest = e.Vaegtet[c];
    }
    return bedst;
}

// ---- The editors ----------------------------------------------------------------------------

namespace {

bool StaffRaekke(uint32_t t) { return t == kRaekkeFag || t == kRaekkeFremmedFag; }

// Answers 0 for column 0, a column past KolAntal or a missing table, so callers can compare kinds
// without a range test of their own.
uint32_t KolKind(const Plan* plan, uint32_t kol)
{
    return plan->ObjTypeTabX && kol && kol <= plan->KolAntal ? plan->ObjTypeTabX[kol] : 0;
}

// The week cell of a whole-plan or week column, null for other columns.
const PlanUgeCelle* UgeCelle(const Plan* plan, uint32_t row, uint32_t kol)
{
    const PlanRaekke& r = plan->GrundTab[row];
    if (!r.TalTab) return nullptr;
    const uint32_t kind = KolKind(plan, kol);
    // Cell 0 of TalTab belongs to the whole-plan column; the week cells start at 1.
    if (kind == kKolHelePlan) return &r.TalTab[0];
    if (kind != kKolUge) return nullptr;
    // A window column is not an index into TalTab: its week is looked up first, and a week outside
    // 1..gAntalUger has no cell.
    const int k = WeekToColumn(plan->UgeTab[kol]);
    return k >= 1 && k <= gAntalUger ? &r.TalTab[k] : nullptr;
}

// PPeriode maps the window column to a period number from 1 to PeriodeAntal. Null is returned for
// a column of another kind or without such a period.
const PlanPerCelle* PerCelle(const Plan* plan, uint32_t row, uint32_t kol)
{
    const PlanRaekke& r = plan->GrundTab[row];
    if (!r.PerTab || KolKind(plan, kol) != kKolPeriode || !plan->PPeriode) return nullptr;
    const uint32_t p = plan->PPeriode[kol];
    return p && p <= plan->PeriodeAntal ? &r.PerTab[p] : nullptr;
}

// Hours are written in hundredths without a decimal point, so 1.5 gives "150". Rounding is needed
// because a float such as 0.29 times 100 lands just below 29 and would be cut to 28. Zero and
// negative values give an empty text.
std::string Hundrededele(float v)
{
    if (!(v > 0.0f)) return {};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%ld", std::lround(double(v) * 100.0));
    return buf;
}

// A zero gives an empty text, so the editor opens blank instead of with a "0" to delete.
std::string Heltal(long v)
{
    if (v == 0) return {};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%ld", v);
    return buf;
}

// The enter text of a value cell.
bool EnterTekst(const Plan* plan, uint32_t row, uint32_t kol, std::string* start)
{
    const PlanRaekke& r = plan->GrundTab[row];
    const uint32_t t = plan->ObjTypeTab[row];
    const PlanUgeCelle* c = UgeCelle(plan, row, kol);
    const PlanPerCelle* pc = PerCelle(plan, row, kol);
    if (t == kRaekkeTimer) {
        // The whole-plan column is tested first because UgeCelle returns a cell for it too, while
        // its hours are read from the row. At most one of c and pc is set, as each needs its own
        // column kind.
        const float v = KolKind(plan, kol) == kKolHelePlan ? r.Timer : c ? c->Timer : pc ? pc->Timer : 0.0f;
        *start = Hundrededele(v);
        return true;
    }
    if (t != kRaekkeFag) return false;
    switch (plan->PlanMode) {
    case kPlanModeNormal: {
        // Stored lesson counts are divided by 10 and a remainder is lost, so 125 starts the editor
        // with "12".
        long v = 0;
        if (KolKind(plan, kol) == kKolHelePlan)
            v = r.Lektioner / 10;
        else if (c)
            v = long(c->Lektioner / 10);
        else if (pc)
            v = pc->Lektioner / 10;
        *start = Heltal(v);
        return true;
    }
    case kPlanModeEks:
        // Without TimeMode the start text stays empty, but the answer is still true and the editor
        // opens.
        if (plan->TimeMode) *start = Hundrededele(pc ? pc->Eksametid : c ? c->Eksametid : 0.0f);
        return true;
    default: return false;   // correction work has its own dialog
    }
}

// The row whose fields hold a twin's values, and the slot of the minute norm there.
uint32_t NormKilde(const Plan* plan, uint32_t row, uint32_t* leftKind)
{
    // Only the first slot of a twin is redirected: its norm lives in the second slot of
    // KildeRaekke, so leftKind is changed along with the row returned. Callers must go on with the
    // changed leftKind. A second slot, or a row without a valid source, stays where it is.
    const uint32_t kilde = plan->GrundTab[row].KildeRaekke;
    if (kilde && kilde <= plan->Ens.ObjTabAntal && *leftKind == kKolM1) {
        *leftKind = kKolM2;
        return kilde;
    }
    return row;
}

}  // namespace

bool PlanEditStartText(const Plan* plan, uint32_t row, uint32_t leftKind, uint32_t kol, char key, std::string* start)
{
    start->clear();
    if (!Gyldig(plan, row)) return false;
    const PlanRaekke& r = plan->GrundTab[row];
    const uint32_t t = plan->ObjTypeTab[row];
    if (key == '\r') {
        // The kBudgetBeregnet bit is part of the stored budget and is masked away, or it would
        // show up in the number.
        if (leftKind == kKolBud) {
            *start = Heltal(long(r.Budget & ~kBudgetBeregnet));
            return true;
        }
        if (leftKind == kKolBlok) {
            *start = Heltal(long(r.LektionsBlok));
            return true;
        }
        if (leftKind) return false;   // the label and the employments open the selection list
        return EnterTekst(plan, row, kol, start);
    }
    if (leftKind) return false;
    const uint32_t kind = KolKind(plan, kol);
    if (key == '-') {
        if (plan->PlanMode != kPlanModeNormal) return false;
        *start = "-";
        return true;
    }
    if (key < '0' || key > '9') return false;
    const int d = key - '0';
    // In these cells a typed digit means whole units while the text counts hundredths, as in
    // Hundrededele: '7' gives "700". Elsewhere the digit stands for itself.
    const bool hundrede = (plan->PlanMode == kPlanModeNormal && t == kRaekkeTimer) ||
                          (plan->PlanMode == kPlanModeRet && (kind == kKolPeriode || kind == kKolUge)) ||
                          plan->PlanMode == kPlanModeEks;
    // In correction mode a digit opens nothing outside the period and week columns.
    if (plan->PlanMode == kPlanModeRet && !hundrede) return false;
    *start = hundrede ? std::to_string(d * 100) : std::string(1, key);
    return true;
}

PlanEditor ChoosePlanEditor(const Plan* plan, uint32_t row, uint32_t leftKind, uint32_t kol, const std::string& start)
{
    PlanEditor e;
    // A fresh PlanEditor has slags kPlanEditorIntet, so each early return of e before slags is set
    // means no editor.
    if (!Gyldig(plan, row)) return e;
    const uint32_t t = plan->ObjTypeTab[row];
    if (leftKind) {
        if (leftKind == kKolM1 || leftKind == kKolM2) {
            e.slags = kPlanEditorMinutnorm;
        } else if (leftKind == kKolBud || leftKind == kKolBlok) {
            e.slags = kPlanEditorTekst;
            // "Bud" and "Blok" take three characters, so a start text of "1234" is cut to "123".
            e.start = start.substr(0, 3);
        }
        return e;
    }
    const uint32_t kind = KolKind(plan, kol);
    if (kind < kKolHelePlan || kind > 37) return e;
    const bool staff = StaffRaekke(t);
    if (!staff && t != kRaekkeTimer) return e;
    // Set before the editor is chosen, so a filled start does not prove that an editor opens;
    // slags decides that. Subject rows in normal mode get three characters, the others four, which
    // leaves room for "1250".
    e.start = start.substr(0, staff && plan->PlanMode == kPlanModeNormal ? 3 : 4);
    if (t == kRaekkeTimer || plan->PlanMode == kPlanModeEks) {
        e.slags = kPlanEditorTal;
        e.decimaler = 2;
    } else if (plan->PlanMode == kPlanModeRet) {
        // In correction mode a kind that is neither period nor week and lies below 34 matches no
        // branch and keeps kPlanEditorIntet.
        if (kind == kKolPeriode || kind == kKolUge) {
            e.slags = kPlanEditorTal;
            e.decimaler = 2;
        } else if (kind >= 34) {
            e.slags = kPlanEditorTal;
        }
    } else {
        e.slags = kPlanEditorTekst;
    }
    return e;
}

float PlanRowMinutnorm(const Plan* plan, uint32_t row, uint32_t leftKind)
{
    if (!Gyldig(plan, row)) return -1.0f;
    // Has to run before the slot is chosen, because for a twin it turns "M1" into the source's
    // "M2".
    const uint32_t kilde = NormKilde(plan, row, &leftKind);
    const PlanRaekke& r = plan->GrundTab[kilde];
    return leftKind == kKolM2 ? r.Minutnorm2 : r.Minutnorm1;
}

void PlanMinutnormLimits(const Plan* plan, uint32_t row, float* min, float* max)
{
    *min = 0.0f;
    *max = 999.99f;
    // The wide limits are already in place, so leaving here, or for want of an education group,
    // still gives the caller usable values.
    if (gCheckMinutNorm != 'j' || !Gyldig(plan, row)) return;
    const uint8_t* a = RecFra1(kAkti, plan->GrundTab[row].Aktivitet);
    const uint8_t* u = a ? RecFra1(kUdgr, GetU32(a, fAktiUdgr)) : nullptr;
    if (!u) return;
    const uint32_t mn = GetU32(u, fUdgrMin), mx = GetU32(u, fUdgrMax);
    if (mn > 0) *min = float(mn);
    // A group without a maximum limits nothing (0 would refuse every norm).
    if (mx > 0) *max = float(mx);
}

bool SetPlanRowMinutnorm(Plan* plan, uint32_t row, uint32_t leftKind, float norm)
{
    if (!Gyldig(plan, row) || (leftKind != kKolM1 && leftKind != kKolM2)) return false;
    // A norm typed on a twin's "M1" is thereby written to the source row, the one place both rows
    // take it from.
    const uint32_t kilde = NormKilde(plan, row, &leftKind);
    PlanRaekke& r = plan->GrundTab[kilde];
    float& felt = leftKind == kKolM2 ? r.Minutnorm2 : r.Minutnorm1;
    // Equal values leave the plan untouched, and the false answer tells the caller that there is
    // nothing to recompute.
    if (felt == norm) return false;
    felt = norm;
    // The twin of the source's second employment shows it as its first.
    if (leftKind == kKolM2)
        for (uint32_t i = 1; i <= plan->Ens.ObjTabAntal; ++i)
            if (plan->GrundTab[i].KildeRaekke == kilde) plan->GrundTab[i].Minutnorm1 = norm;
    // The staff hours still rest on the old norm at this point; RecalcPlanRowMinutnorm brings them
    // up to date.
    return true;
}

void RecalcPlanRowMinutnorm(Plan* plan, uint32_t row)
{
    if (!Gyldig(plan, row)) return;
    // Starting from "M1" makes NormKilde lead a twin to its source, whose cells are the ones
    // computed again; other rows stay themselves.
    uint32_t slot = kKolM1;
    const uint32_t kilde = NormKilde(plan, row, &slot);
    PlanRaekke& r = plan->GrundTab[kilde];
    if (!r.TalTab) return;
    // The row leaves the sums while its old hours are still in the cells and returns with the new
    // ones. Changing the cells first would take out amounts that were never added. Both calls need
    // the same row and the same last argument.
    RemovePlanRowFromSums(plan, kilde, 3);
    // Covers the week cells from 1; cell 0 is not computed in this loop, and weeks without lessons
    // are skipped.
    for (int k = 1; k <= gAntalUger; ++k)
        if (r.TalTab[k].Lektioner) CalcPlanCellStaffHours(plan, kilde, uint32_t(k), r.TalTab[k].Lektioner);
    AddPlanRowBackToSums(plan, kilde, 3);
}
