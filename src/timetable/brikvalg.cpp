#include "timetable/brikvalg.h"

#include <algorithm>

#include "kit/arrange.h"
#include "kit/grid.h"
#include "kit/switchfield.h"
#include "platform/messages.h"
#include "store/catalogue.h"
#include "store/recfields.h"
#include "store/tabdata.h"
#include "timetable/avs.h"
#include "timetable/listevalg.h"
#include "timetable/rolleforslag.h"

const DifValgServices DifValgServices::kStandard = {BrikValgByg, BrikIndChooseCurrent, BrikIndListKey, BrikIndChooseAll,
                                                    BrikValgRaekkeObjekt, BrikIndListGenveje};

namespace {

// The table of a list (none for the special-schedule list).
Tabel ListeTabel(int l)
{
    switch (l) {
    case FOCUS_AKTI: return {&gTabDef_akti, &gTabData_akti};
    case FOCUS_SKFA: return {&gTabDef_skfa, &gTabData_skfa};
    case FOCUS_ANFO: return {&gTabDef_anfo, &gTabData_anfo};
    case FOCUS_LOKA: return {&gTabDef_loka, &gTabData_loka};
    case FOCUS_RISY: return {&gTabDef_risy, &gTabData_risy};
    default: return {nullptr, nullptr};
    }
}

// The first object of a kind in AktuelAVS (0 none).
uint32_t ForsteObjekt(char kind)
{
    const AVS& a = AktuelAVS;
    switch (kind) {
    case 'K': return a.aktiTab.empty() ? 0 : a.aktiTab[0];
    case 'M': return a.anfoTab.empty() ? 0 : a.anfoTab[0];
    case 'L': return a.lokaTab.empty() ? 0 : a.lokaTab[0];
    case 'U': return a.skfaNr;
    case 'R': return a.risyNr;
    default: return 0;
    }
}

}  // namespace

void BrikValgByg(BrikIndStruct* b, int l)
{
    BrikIndListe& liste = b->liste[l];
    liste.objTab.clear();
    const Tabel t = ListeTabel(l);
    const char kind = DifValgBogstav(l);
    if (t.def && t.data && t.data->pbTab) {
        for (uint32_t r = 1; r < t.data->wRecCnt; ++r) {
            const uint8_t status = GetRecStatus(t.data, r, t.def);
            if (status >= 10 && status <= 29) liste.objTab.push_back(r);
        }
    }
    liste.switchAntal = std::max(SwtCountSwitches(15, kind), 1);
    liste.sw = std::min(SwtActiveSwitch(15, kind), liste.switchAntal - 1);
    const uint32_t foerste = ForsteObjekt(kind);
    const auto it = std::find(liste.objTab.begin(), liste.objTab.end(), foerste);
    liste.aktuel = foerste && it != liste.objTab.end() ? int(it - liste.objTab.begin()) + 1 : liste.objTab.empty() ? 0 : 1;
    liste.foerste = 1;
    BrikIndFlytAktuel(b, l, liste.aktuel);
    b->obj.difValg[l].bygget = 1;
    BrikIndListsFromAVS(b, AktuelAVS);
}

uint32_t BrikValgRaekkeObjekt(const BrikIndStruct* b, int l, int raekke)
{
    if (l < 0 || l >= kAntalDifValg) return 0;
    const BrikIndListe& liste = b->liste[l];
    return raekke >= 1 && raekke <= int(liste.objTab.size()) ? liste.objTab[size_t(raekke - 1)] : 0;
}
