/*
 * Turns the thousandths kept per employment in the plan into whole hours for display. The planned
 * column is filled first and stands alone when the plan reaches outside the planning period;
 * otherwise the read column, the differences and the norm period's account follow. Sums and
 * differences are formed before rounding.
 */
#include "planning/planmedopg.h"

#include <cmath>

#include "store/staffperiods.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/recfields.h"
#include "store/tablehandles.h"

namespace {

// Thousandths to whole hours.
int32_t Timer(double tusinder) { return RoundThousandths(int32_t(std::llround(tusinder))) ; }

}  // namespace

PlanMedOpgTal PlanMedOpgFigures(const Plan* plan, uint32_t anfo)
{
    PlanMedOpgTal t;
    if (!plan || !plan->PlanAnfoTab || anfo == 0 || anfo >= plan->AnfoAntal || anfo >= RecAntal(kAnfo)) return t;
    const uint8_t* a = RecFra1(kAnfo, anfo);
    const PlanAnfoPost& e = plan->PlanAnfoTab[anfo];
    if (!a || !e.PlanMedTal || !e.MedTal || !e.PlanOpgMedTal) return t;
    const uint8_t status = RecStatusOf(kAnfo, a);
    if (status != 10 && status != 30) return t;
    const float* m = e.PlanMedTal;
    t.Plan = true;
    const double plan4[4] = {m[8], m[9], m[10], m[12]};
    for (int i = 0; i < 4; ++i) t.PlanKol[i] = Timer(plan4[i]);
    // Rounded from the raw sum, so the total can differ from the sum of the rounded lines above
    // it.
    t.PlanKol[5] = Timer(plan4[0] + plan4[1] + plan4[2] + plan4[3]);
    if (plan->Fradato < gFraDato || plan->Tildato > gTilDato) return t;

    t.Laest = true;
    const double laest4[4] = {m[0], m[1], m[2], double(m[3]) + m[4] + m[5]};
    // m[7] counts in the total only; it has no line of its own.
    const double laestIalt = laest4[0] + laest4[1] + laest4[2] + laest4[3] + m[7];
    for (int i = 0; i < 4; ++i) {
        t.LaestKol[i] = Timer(laest4[i]);
        t.DiffKol[i] = Timer(laest4[i] - plan4[i]);
    }
    t.LaestKol[5] = Timer(laestIalt);
    t.DiffKol[5] = Timer(laestIalt - (plan4[0] + plan4[1] + plan4[2] + plan4[3]));

    // The norm period's account, as the over/under total is made.
    const float* n = e.MedTal;
    const float* o = e.PlanOpgMedTal;
    double laest = e.Arbejdstid;
    for (int f : {0, 1, 2, 3, 4, 5, 7}) laest += n[f];
    t.Regnskab[0] = Timer(e.NormMaal);
    t.Regnskab[1] = Timer(laest);
    t.Regnskab[2] = Timer(double(o[8]) + o[9] + o[10] + o[12]);
    t.Regnskab[3] = Timer(n[6]);
    t.Regnskab[4] = Timer(laest - n[6]);
    t.Regnskab[5] = Timer(e.OverUnder);
    return t;
}
