#include "store/services_students.h"

#include "store/settingvalues.h"
#include "students/mvexport.h"
#include "students/mvimport.h"

namespace {
// Student planning is reached only while its module is switched on.
bool MvImportNaarTaendt() { return gMorvikaModul && MvImport(); }
}  // namespace

const StudentPlanServices StudentPlanServices::kStandard = {
    MvImportNaarTaendt, nullptr, ::StartMorvikaExport, ::ResetMorvikaExport, nullptr, nullptr, nullptr,
};
