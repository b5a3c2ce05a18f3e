#include "students/services.h"

#include "store/settingvalues.h"
#include "students/mvexport.h"
#include "students/mvimport.h"

namespace {

// Student planning is reached only while its module is switched on.
bool MvImportNaarTaendt() { return gMorvikaModul && MvImport(); }

StudentPlanServices Standard()
{
    StudentPlanServices s = {};
    s.MvImport = MvImportNaarTaendt;
    s.StartMorvikaExport = ::StartMorvikaExport;
    s.ResetMorvikaExport = ::ResetMorvikaExport;
    return s;
}

}  // namespace

StudentsStandardServices::StudentsStandardServices() : studentPlan(Standard()) {}
