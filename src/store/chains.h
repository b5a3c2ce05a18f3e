// The date-ordered chains that link child rows to their parent record: a parent's forste_...
// field holds the record number of its first child, each child's neste_... field the next
// child of the same parent (0 ends the chain), ordered by a date field. The chains are rebuilt
// as a whole after an import or a reorganisation of all data, in this order.
#pragma once

// fagfordl rows without subject on their employment (anfo), and the staff tallies: the tally
// code (its MedTalNy service, store/services.h) frees every employment's tally and gives a new
// zeroed one of gAntalMdr + 1 cells to every employment whose status is exactly 10 or 30.
void BuildMedTal();
void ChainUdlplan();     // udlplan on anfo
void ChainAftalop();     // aftalop on araf
void ChainOpgper();      // opgper on opgkal
void ChainMiakBudt();    // miak on akti, and the budget sums of budt on akti
void ChainMinutfau();    // minutfau on skfa
void ChainFagfordlFag(); // fagfordl on skfa
void ChainMipl();        // mipl on planakt
void ChainMinutud();     // minutud on udgr
