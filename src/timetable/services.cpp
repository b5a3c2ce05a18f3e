/*
 * Fills the timetable's service record in two separate steps: the two deletions, installed through
 * a scope object, and the text and bell-time functions, which a caller adds to a record of its
 * own.
 */
#include "timetable/services.h"

#include "timetable/begslet.h"
#include "timetable/begstatus.h"
#include "timetable/ringetider.h"
#include "timetable/sletret.h"
#include "timetable/tidslektion.h"

namespace {

TimetableServices Standard()
{
    TimetableServices s = {};
    s.SletBegivenhed = ::SletBegivenhed;
    s.SletAktiBegivenheder = [](uint32_t akti) { ::SletAktiBegivenheder(akti); };
    return s;
}

}  // namespace

TimetableStandardServices::TimetableStandardServices() : timetable(Standard()) {}

void SkemaEgneServices(TimetableServices& s)
{
    // The hook carries no middle argument, so StatusText gets null there.
    s.StatusText = [](char kind, int code) { return StatusText(kind, nullptr, code); };
    s.RingeGruppeTekst = RingeGruppeTekst;
    s.AllokerRingeTab = AllokerRingeTab;
    s.FindMestBrugteRingetid = FindMestBrugteRingetid;
    s.StartLektion = StartLektionRisy;
}
