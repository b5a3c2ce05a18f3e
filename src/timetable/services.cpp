#include "timetable/services.h"

#include "timetable/avs.h"
#include "timetable/ringetider.h"
#include "timetable/tidslektion.h"

const TimetableServices TimetableServices::kStandard = {};

void SkemaEgneServices(TimetableServices& s)
{
    s.FreeAVSTab = FreeAVSTab;
    s.RingeGruppeTekst = RingeGruppeTekst;
    s.AllokerRingeTab = AllokerRingeTab;
    s.FindMestBrugteRingetid = FindMestBrugteRingetid;
    s.StartLektion = StartLektionRisy;
}
