#include "students/ui/elevholdwnd.h"

#include "kit/ui/workproc.h"
#include "resources/karv_res.h"
#include "students/elevhold.h"
#include "students/ui/elevlistewnd.h"

namespace {

constexpr char kKlasse[] = "ElevHoldWndClass";

HWND sHovedVindue = nullptr;

using ElevHoldVindue = ElevListeVindue<ElevHoldWS>;

int Bredde(const ElevHoldVindue* v) { return SwtTotalWidth(v->Kolonner.Bogstav, kTgPlanSwtSlot, v->Kolonner.Aktiv); }

extern const ElevListeForm<ElevHoldVindue> kListe;

const ElevListeForm<ElevHoldVindue> kListe{
    " Aktivitet vindue", FindElevHoldKolonne, false, kElevVindueHold, false,
    [](ElevHoldVindue& v, int mode, const KeyRec& k) { return ElevHoldKommando(v, mode, k); }, ElevHoldGenveje,
    [](ElevHoldVindue& v, int index, int felt) { ElevHoldSortKnap(v, index, felt); },
    elevliste::TilpasPar<ElevHoldVindue, &kListe>, elevliste::TegnParTitel<ElevHoldVindue, &kListe>,
    [](ElevHoldVindue* v) { ElevHoldFoelg(*v); }, [](HWND, ElevHoldVindue* v) { ElevHoldFoelg(*v); },
    [](const ElevHoldVindue& v) { return v.StyrFast.count != 0; },
    [](const ElevHoldVindue& v) { ElevHoldPubliser(v); },
    [](const ElevHoldVindue& v, int felt, uint32_t elev, uint32_t la) { return ElevHoldColText(v, felt, elev, la); },
    Bredde, nullptr, &sHovedVindue,
    [](ElevHoldVindue& v) {
        ElevHoldLaAkse(v);
        ElevHoldRaekker(v);
    },
    [](const ElevHoldVindue& v, int margen, int plads) { return ElevHoldPrefWidth(v, margen, plads); },
    [](const ElevHoldVindue& v, int margen, int plads) { return ElevHoldPrefHeight(v, margen, plads); }};

const GridWndTail<ElevHoldVindue> kHale = elevliste::ParHale<ElevHoldVindue, &kListe>(0, nullptr);

const WorkWndShape<ElevHoldVindue> kForm{&ElevHoldVindue::Ens, elevliste::OpretPar<ElevHoldVindue, &kListe>,
                                         GridWndOwn<ElevHoldVindue, &kHale>,
                                         elevliste::Foerst<ElevHoldVindue, &kListe>,
                                         StatusOeverstEfter<ElevHoldVindue>, &sHovedVindue};

}  // namespace

LRESULT CALLBACK ElevHoldWndProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return WorkWndProc(kForm, w, m, wp, lp); }

HWND CreateElevHold(HWND parent, int id, int x, int y, int right, int bottom, const TgPlanVaert& vaert)
{
    return elevliste::CreatePar<ElevHoldVindue, &kListe>(kKlasse, parent, id, x, y, right, bottom, vaert);
}
