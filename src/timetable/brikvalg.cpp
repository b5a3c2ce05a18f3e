/*
 * Binds the event window's lists to their standard functions. The record is filled by position, so
 * its order must follow the members of DifValgServices.
 */
#include "timetable/brikvalg.h"

#include "timetable/difvalg.h"
#include "timetable/listevalg.h"

const DifValgServices DifValgServices::kStandard = {DifValgByg,           BrikIndChooseCurrent, BrikIndListKey,
                                                    BrikIndChooseAll,     BrikValgRaekkeObjekt, BrikIndListGenveje};

uint32_t BrikValgRaekkeObjekt(const BrikIndStruct* b, int l, int raekke)
{
    // Rows count from 1; a list or row out of range gives 0.
    if (l < 0 || l >= kAntalDifValg) return 0;
    const BrikIndListe& liste = b->liste[l];
    return raekke >= 1 && raekke <= int(liste.objTab.size()) ? liste.objTab[size_t(raekke - 1)] : 0;
}
