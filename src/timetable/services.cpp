#include "timetable/services.h"

#include "timetable/avs.h"
#include "timetable/begstatus.h"
#include "timetable/ringetider.h"
#include "timetable/tidslektion.h"

const TimetableServices TimetableServices::kStandard = {};

void SkemaEgneServices(TimetableServices& s)
{
    s.FreeAVSTab = FreeAVSTab;
    s.FreeEventViews = FreeEventViews;
    s.StatusText = [](char kind, int code) { return StatusText(kind, nullptr, code); };
    s.RingeGruppeTekst = RingeGruppeTekst;
    s.AllokerRingeTab = AllokerRingeTab;
    s.FindMestBrugteRingetid = FindMestBrugteRingetid;
    s.StartLektion = StartLektionRisy;
}
