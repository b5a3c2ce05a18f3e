#include "planning/plancell.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "planning/planfill.h"
#include "planning/planremove.h"
#include "planning/planrows.h"
#include "planning/plansums.h"
#include "planning/planutil.h"
#include "store/predicates.h"
#include "store/recfields.h"
#include "store/tabdata.h"
#include "store/tablehandles.h"

namespace {

const Felt fTifSkfa{&gTabDef_tif, "skfa_id"};
const Felt fTifStart{&gTabDef_tif, "Startdato"};
const Felt fTifSlut{&gTabDef_tif, "Slutdato"};
const Felt fTifAntal{&gTabDef_tif, "Opgaveantal"};
const Felt fTifMinutter{&gTabDef_tif, "Opgaveminutter"};

bool Gyldig(const Plan* plan, uint32_t row)
{
    return plan && plan->GrundTab && row != 0 && row <= plan->Ens.ObjTabAntal;
}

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
    const uint32_t n = plan->GrundTab[row].ffgrund;
    if (uint8_t* p = n ? RecOfW(kFfgrund, n) : nullptr) {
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
        if (plan->PlanMode == kPlanModeNormal) return EnterPlanLektioner(heltal, plan, row, kol);
        return EnterRetEksCell(kol, plan, tekst.c_str(), row);
    }
    if (t == kRaekkeTimer) return EnterPlanTimer(row, plan, kol, tekst.c_str());
    return false;
}

}  // namespace

int PlanCellCommit(Plan* plan, uint32_t row, uint32_t leftKind, uint32_t kol, const char* text)
{
    if (!Gyldig(plan, row)) return kPlanCelleIntet;
    const std::string tekst = UdenBlanke(text);
    const uint32_t t = plan->ObjTypeTab[row];
    const int32_t heltal = int32_t(std::atoi(tekst.c_str()));
    if (leftKind == kKolBud || leftKind == kKolBlok) {
        if (!BudBlokRaekke(t)) return kPlanCelleIntet;
        plan->SidsteHeltal = uint32_t(heltal);
        return SaetBudBlok(plan, row, leftKind, uint32_t(heltal));
    }
    if (leftKind) return kPlanCelleIntet;
    if (t == kRaekkeFag && plan->PlanMode == kPlanModeNormal) plan->SidsteHeltal = uint32_t(heltal);
    if (!IndtastVaerdi(plan, row, kol, tekst, heltal)) return kPlanCelleIntet;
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
        if (t != kRaekkeAktiHoved && t != kRaekkeFag) return kPlanCelleIntet;
        return SaetBudBlok(plan, row, leftKind, plan->SidsteHeltal);
    }
    if (leftKind) return kPlanCelleIntet;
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
        if (plan->View != 'A') return kPlanCelleIntet;
        const bool skjult = IsPlanRowSkjult(row, plan);
        bool fjernet = false;
        if (ctrl || r.Dublet > 0)
            fjernet = RemoveDubletRow(plan, row) != 0;
        else
            TogglePlanRowSkjult(row, plan);
        if (fjernet) {
            MarkInsStatusChanged();
            return kPlanCelleVaerdi | kPlanCelleRaekker;
        }
        GemRaekke(plan, row);
        if (IsPlanRowSkjult(row, plan) == skjult) return kPlanCelleIntet;
        plan->SidsteTast = 0;
        MarkInsStatusChanged();
        return kPlanCelleVaerdi | kPlanCelleRaekker;
    }
    if (t == kRaekkeAnfoHoved || t == kRaekkeTimer) {
        if (plan->View == 'M') return fjern(t == kRaekkeTimer ? 'K' : 'M', t == kRaekkeTimer ? r.Aktivitet : r.Medarbejder1);
        if (plan->View == 'O') return fjern('M', r.Medarbejder1);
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
        if (!t || RecStatusOf(kTif, t) < 10 || RecStatusOf(kTif, t) > 29 || GetU32(t, fTifSkfa) != skfa) continue;
        const uint32_t slut = GetU32(t, fTifSlut), start = GetU32(t, fTifStart);
        if ((slut != 0 && slut < g.Fradato) || start > g.Tildato) continue;
        const float a = GetF32(t, fTifAntal), m = GetF32(t, fTifMinutter);
        if (a > 0.0f && antal) *antal = a;
        if (m > 0.0f && minutter) *minutter = m;
        return 1;
    }
    return 0;
}

uint32_t BestSkemaAnfoForRow(Plan* plan, uint32_t row)
{
    if (!Gyldig(plan, row)) return 0;
    CalcPlanSkemaAnfoTab(plan, plan->Plangruppe);
    if (!plan->SkemaAnfoTab || row >= plan->SkemaAnfoAntal) return 0;
    const PlanSkemaAnfo& e = plan->SkemaAnfoTab[row];
    uint32_t bedst = 0, flest = 0;
    for (uint32_t c = 0; c < e.Fundet && c < uint32_t(kSkemaAnfoMax); ++c) {
        const uint8_t* a = RecFra1(kAnfo, e.Anfo[c]);
        const uint8_t s = a ? RecStatusOf(kAnfo, a) : 0;
        if (s < 10 || s > 29 || IsAnfoArkiv(e.Anfo[c]) || e.Vaegtet[c] <= flest) continue;
        bedst = e.Anfo[c];
        flest = e.Vaegtet[c];
    }
    return bedst;
}
