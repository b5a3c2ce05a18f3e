// The table catalogue. Filled in with the 88 tables in the next step.
#include "store/dictionary.h"
#include "store/tabdata.h"

TabReg gTabRegister[kAntalTabeller + 1] = {};
TabDef gSkeTabDef = {};
TabDef gTimoakTabDef = {};
TabDef gUdplatimTabDef = {};
TabDef gHontimTabDef = {};
