/*
 * Answers two questions about the planning groups in table "ffpg": whether an owner has a live
 * group, and whether an activity's dates overlap a group's period. Both functions look up tables
 * and fields by name on each call, and a table, field or record that is not found gives the answer
 * false. The shared gPlanMutex and gPlanVindueAabent are also defined here.
 */
#include "store/services_planning.h"

#include "store/dictionary.h"
#include "store/tabdata.h"

RecursiveMutex gPlanMutex;
std::atomic<bool> gPlanVindueAabent{false};

namespace {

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
    TabDef* def;
    TabData* data;
    if (FindTabByName("ffpg", &def, &data) != 0 || !data) return false;
    Felter f = FindFelter(def);
    if (f.ejer < 0) return false;
    // Records count from 1 and wRecCnt is one past the last.
    for (uint32_t n = 1; n < data->wRecCnt; ++n) {
        const uint8_t* rec = GetRec(data, n, def);
        if (!rec || !PlanStatusLive(GetRecStatus(data, n, def))) continue;
        // The owner is compared as one byte, so 257 would match a stored 1.
        if (*FieldPtr(rec, def, f.ejer) == static_cast<uint8_t>(ejer)) return true;
    }
    return false;
}

bool AktiInPlanGruppePeriode(uint32_t plangruppe, uint32_t akti)
{
    TabDef* gDef;
    TabData* gData;
    TabDef* aDef;
    TabData* aData;
    if (FindTabByName("ffpg", &gDef, &gData) != 0 || FindTabByName("akti", &aDef, &aData) != 0) return false;
    const uint8_t* g = Existing(gData, gDef, plangruppe);
    if (!g || !PlanStatusLive(GetRecStatus(gData, plangruppe, gDef))) return false;
    const uint8_t* a = Existing(aData, aDef, akti);
    if (!a) return false;
    Felter gf = FindFelter(gDef);
    Felter af = FindFelter(aDef);
    if (gf.fradato < 0 || gf.tildato < 0 || af.fradato < 0 || af.tildato < 0) return false;
    uint32_t gFra = RdU32(FieldPtr(g, gDef, gf.fradato));
    uint32_t gTil = RdU32(FieldPtr(g, gDef, gf.tildato));
    uint32_t aFra = RdU32(FieldPtr(a, aDef, af.fradato));
    uint32_t aTil = RdU32(FieldPtr(a, aDef, af.tildato));
    // Both ends are inclusive: an activity from 20 to 30 overlaps a group from 10 to 20, one from
    // 21 to 30 does not.
    return aFra <= gTil && aTil >= gFra;
}
