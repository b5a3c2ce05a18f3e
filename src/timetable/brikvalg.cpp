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
#include "timetable/difvalg.h"
#include "timetable/rolleforslag.h"

const DifValgServices DifValgServices::kStandard = {DifValgByg, BrikValgVaelgAktuel, BrikValgTast, nullptr,
                                                    BrikValgRaekkeObjekt, nullptr};

namespace {

bool Valgt(const BrikIndStruct* b, int l, uint32_t rec) { return (Maerke(b->obj, l, rec) & kMaerkValgt) != 0; }

void Flyt(BrikIndStruct* b, int l, int til)
{
    BrikIndListe& liste = b->liste[l];
    const int antal = int(liste.objTab.size());
    if (antal == 0) return;
    liste.aktuel = std::clamp(til, 1, antal);
    const int synlige = std::max(liste.synlige, 1);
    if (liste.aktuel < liste.foerste) liste.foerste = liste.aktuel;
    if (liste.aktuel >= liste.foerste + synlige) liste.foerste = liste.aktuel - synlige + 1;
}

}  // namespace

void BrikValgMarkerFraAVS(BrikIndStruct* b)
{
    const AVS& a = AktuelAVS;
    for (int l = 0; l < kAntalDifValg; ++l) {
        DifValgMaerker& d = b->obj.difValg[l];
        for (uint8_t& m : d.maerker) m = uint8_t(m & ~kMaerkValgt);
        d.valgtAntal = 0;
    }
    auto saet = [b](int l, uint32_t rec) {
        DifValgMaerker& d = b->obj.difValg[l];
        if (rec == 0 || rec >= d.maerker.size()) return;
        d.maerker[rec] |= kMaerkValgt;
        ++d.valgtAntal;
    };
    for (uint32_t r : a.aktiTab) saet(FOCUS_AKTI, r);
    for (uint32_t r : a.anfoTab) saet(FOCUS_ANFO, r);
    for (uint32_t r : a.lokaTab) saet(FOCUS_LOKA, r);
    saet(FOCUS_SKFA, a.skfaNr);
    saet(FOCUS_RISY, a.risyNr);
}

uint32_t BrikValgRaekkeObjekt(const BrikIndStruct* b, int l, int raekke)
{
    if (l < 0 || l >= kAntalDifValg) return 0;
    const BrikIndListe& liste = b->liste[l];
    return raekke >= 1 && raekke <= int(liste.objTab.size()) ? liste.objTab[size_t(raekke - 1)] : 0;
}

void BrikValgSaet(BrikIndStruct* b, int l, uint32_t rec, bool vaelg)
{
    const char kind = DifValgBogstav(l);
    if (rec == 0 || kind == '/') return;
    if (vaelg) {
        const uint32_t rolle = RolleForslag(kind, rec, &AktuelAVS);
        if (kind == 'M' && rec < b->obj.anfoRolle.size() && !b->obj.anfoRolleFast[rec]) b->obj.anfoRolle[rec] = rolle;
        if (kind == 'L' && rec < b->obj.lokaRolle.size()) b->obj.lokaRolle[rec] = rolle;
        AVSAdd(kind, rec, &AktuelAVS, rolle, kind == 'M' ? AnfoMinut(b->obj, rec) : -1.0f);
    } else {
        AVSRemove(kind, rec, &AktuelAVS);
    }
    BrikValgMarkerFraAVS(b);
    OpdaterRoller(&b->obj, kind == 'K' || kind == 'U' || BrikIndKorrektion());
}

bool BrikValgVaelgAktuel(BrikIndStruct* b)
{
    const int l = b->fokusListe;
    const uint32_t rec = BrikValgRaekkeObjekt(b, l, b->liste[l].aktuel);
    if (rec == 0) return true;
    const DifValgMaerker& d = b->obj.difValg[l];
    if (Valgt(b, l, rec) || d.valgtAntal > 1) return true;
    if (!b->Sygdom && d.valgtAntal == 1) {
        const std::vector<uint8_t>& m = d.maerker;
        for (uint32_t r = 1; r < m.size(); ++r)
            if (m[r] & kMaerkValgt) {
                BrikValgSaet(b, l, r, false);
                break;
            }
    }
    BrikValgSaet(b, l, rec, true);
    return true;
}

int BrikValgTast(BrikIndStruct* b, const KeyRec& k, int mode)
{
    if (k.Ctrl || k.Alt) return 0;
    const int l = b->fokusListe;
    BrikIndListe& liste = b->liste[l];
    const int side = std::max(liste.synlige - 1, 1);
    switch (k.Key) {
    case kVkUp:
    case kVkDown:
    case kVkPageUp:
    case kVkPageDown:
        if (mode != kKeyExecute) return 1;
        if (liste.objTab.empty()) {
            UiBeep();
            return 1;
        }
        Flyt(b, l,
             liste.aktuel + (k.Key == kVkUp ? -1 : k.Key == kVkDown ? 1 : k.Key == kVkPageUp ? -side : side));
        return 1;
    case kVkSpace: {
        if (mode != kKeyExecute) return 1;
        const uint32_t rec = BrikValgRaekkeObjekt(b, l, liste.aktuel);
        if (rec == 0 || l == FOCUS_SPESKE) {
            UiBeep();
            return 1;
        }
        BrikValgSaet(b, l, rec, !Valgt(b, l, rec));
        return 1;
    }
    default: return 0;
    }
}
