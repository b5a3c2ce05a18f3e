// Fields of the registered tables that several files read by name, one Felt each, so the
// offset is looked up once for all of them. A file takes the ones it reads with a
// using-declaration (`using felt::fSkphSkfa;`); the fields the computed columns read are
// calc:: ones (store/calcfields_rows.h), taken the same way and not repeated here.
#pragma once

#include "store/recfields.h"
#include "store/tablehandles.h"

namespace felt {

inline const Felt fAktiSkka{&gTabDef_akti, "skka_id"};
inline const Felt fAktiSlutUge{&gTabDef_akti, "SlutUge"};
inline const Felt fAktiStartElever{&gTabDef_akti, "StartElever"};
inline const Felt fAktiStartUge{&gTabDef_akti, "StartUge"};
inline const Felt fAnfoGruppe{&gTabDef_anfo, "Gruppe"};
inline const Felt fElvAkti1{&gTabDef_elvrel2, "akti1_id"};
inline const Felt fElvAkti2{&gTabDef_elvrel2, "akti2_id"};
inline const Felt fElvSlut{&gTabDef_elvrel2, "Slutdato"};
inline const Felt fElvStart{&gTabDef_elvrel2, "Startdato"};
inline const Felt fFagelvElever{&gTabDef_fagelv, "Fælles_Elever"};
inline const Felt fLotyEakt{&gTabDef_loty, "eakt_id"};
inline const Felt fRolCheck{&gTabDef_skemarol, "Check_skemasammenfald"};
inline const Felt fRolLoty{&gTabDef_skemarol, "loty_id"};
inline const Felt fSkfaNavn{&gTabDef_skfa, "Skolefag"};
inline const Felt fSkphElevlekt{&gTabDef_skph, "Elevlektioner"};
inline const Felt fSkphOpgaver{&gTabDef_skph, "Antal_opgaver"};
inline const Felt fSkphSkfa{&gTabDef_skph, "skfa_id"};
inline const Felt fSkphSkyg{&gTabDef_skph, "SkygFaget"};

}  // namespace felt
