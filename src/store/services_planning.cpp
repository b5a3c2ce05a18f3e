/*
 * Answers plan-group questions straight from the record tables. Field positions are looked up by
 * name once and kept in function statics, then each call checks the record's status before it
 * reads the fields. Neither function takes gPlanMutex itself.
 */
#include "store/services_planning.h"

#include "store/dictionary.h"
#include "store/tabdata.h"
#include "store/tablehandles.h"

PlanLaaseRec gPlanLaase;

namespace {

// Positions of the fields in one table; -1 means not found, and the callers then answer false.
struct Felter {
    int fradato = -1;
    int tildato = -1;
    int ejer = -1;
};

Felter FindFelter(const TabDef* def)
{
    Felter f;
    f.fradato = FindFieldByName(def, "Fradato");
    f.tildato = FindFieldByName(def, "Tildato");
    f.ejer = FindFieldByName(def, "Ejer");
    return f;
}

// Record n from 1 with a non-zero status, or null.
const uint8_t* Existing(const TabData* data, const TabDef* def, uint32_t n)
{
    if (n == 0) return nullptr;
    const uint8_t* rec = GetRec(data, n, def);
    return rec && GetRecStatus(data, n, def) != 0 ? rec : nullptr;
}

}  // namespace

bool HasPlanGruppeForEjer(int ejer)
{
    // Filled on the first call and kept for the rest of the run, so the table definition must be
    // in place before that.
    static const Felter f = FindFelter(kFfpg.def);
    const TabDef* def = kFfpg.def;
    const TabData* data = kFfpg.data;
    if (f.ejer < 0) return false;
    for (uint32_t n = 1; n < data->wRecCnt; ++n) {
        const uint8_t* rec = GetRec(data, n, def);
        if (!rec || !PlanStatusLive(GetRecStatus(data, n, def))) continue;
        if (*FieldPtr(rec, def, f.ejer) == static_cast<uint8_t>(ejer)) return true;
    }
    return false;
}

bool AktiInPlanGruppePeriode(uint32_t plangruppe, uint32_t akti)
{
    // The fields are looked up once: the plan window and the reports ask per activity.
    static const Felter gf = FindFelter(kFfpg.def);
    static const Felter af = FindFelter(kAkti.def);
    if (gf.fradato < 0 || gf.tildato < 0 || af.fradato < 0 || af.tildato < 0) return false;
    const uint8_t* g = Existing(kFfpg.data, kFfpg.def, plangruppe);
    // Existing accepts any non-zero status, so a locally deleted group (0x48) passes it and is
    // stopped here.
    if (!g || !PlanStatusLive(GetRecStatus(kFfpg.data, plangruppe, kFfpg.def))) return false;
    const uint8_t* a = Existing(kAkti.data, kAkti.def, akti);
    if (!a) return false;
    const uint32_t gFra = RdU32(FieldPtr(g, kFfpg.def, gf.fradato));
    const uint32_t gTil = RdU32(FieldPtr(g, kFfpg.def, gf.tildato));
    const uint32_t aFra = RdU32(FieldPtr(a, kAkti.def, af.fradato));
    const uint32_t aTil = RdU32(FieldPtr(a, kAkti.def, af.tildato));
    // Both ends count: with a group of 100..110, an activity of 110..120 overlaps (110 <= 110, 120
    // >= 100), while one of 111..120 does not.
    return aFra <= gTil && aTil >= gFra;
}
