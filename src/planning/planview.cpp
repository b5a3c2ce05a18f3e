/*
 * Lets other windows ask about the plan window through replaceable function pointers.
 * PlanWindowServices supplies the pointers that find the window and read its Plan; the free
 * functions call whichever services are installed and turn a missing one into a negative answer.
 */
#include "planning/planview.h"

#include "kit/wndlist.h"
#include "planning/planmodel.h"
#include "planning/planutil.h"
#include "platform/frontend.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/recfields.h"
#include "store/services_planning.h"
#include "store/tablehandles.h"

const PlanViewServices PlanViewServices::kStandard = {};

namespace {

const Felt fFfpgFra{&gTabDef_ffpg, "Fradato"};
const Felt fFfpgTil{&gTabDef_ffpg, "Tildato"};

// Null both for a missing record and for one whose status is not live, so callers need one test.
const uint8_t* Gruppe(uint32_t ffpg)
{
    const uint8_t* g = RecFra1(kFfpg, ffpg);
    return g && PlanStatusLive(RecStatusOf(kFfpg, g)) ? g : nullptr;
}

}  // namespace

const Plan* OpenPlan()
{
    const UiWnd plan = FindWndById(IDM_PLAN_VINDUE);
    return plan ? reinterpret_cast<const Plan*>(SendUiMessage(plan, UM_PLAN_GET, 0, 0)) : nullptr;
}

bool PlanWindowOpen()
{
    const PlanViewServices& s = Services<PlanViewServices>();
    return s.IsOpen ? s.IsOpen() : s.OpenPlanGroup != nullptr;
}

PlanViewServices PlanWindowServices()
{
    PlanViewServices s;
    s.IsOpen = [] { return FindWndById(IDM_PLAN_VINDUE) != nullptr; };
    s.OpenPlanGroup = []() -> uint32_t {
        const Plan* p = OpenPlan();
        return p ? p->Plangruppe : 0;
    };
    s.FindPlanRowAkti = [](uint32_t ffpg, uint32_t akti) {
        const Plan* p = OpenPlan();
        // Tries the lock without waiting. While it is held elsewhere the answer is false, which
        // therefore does not prove that the row is absent.
        MutexTryLock lock(gPlanMutex);
        return p && lock.Held() && FindPlanRowAkti(p, ffpg, akti) != 0;
    };
    return s;
}

uint32_t PlanWindowGroup()
{
    const auto open = Services<PlanViewServices>().OpenPlanGroup;
    const uint32_t ffpg = open ? open() : 0;
    // The window may still show a group that is no longer live; that gives 0.
    return Gruppe(ffpg) ? ffpg : 0;
}

bool PlanGroupWeeks(uint32_t ffpg, uint32_t* fromWeek, uint32_t* toWeek)
{
    const uint8_t* g = Gruppe(ffpg);
    // On failure the two output weeks are left untouched.
    if (!g) return false;
    *fromWeek = WeekOfDate(GetU32(g, fFfpgFra));
    *toWeek = WeekOfDate(GetU32(g, fFfpgTil));
    return true;
}

bool PlanGroupHasAkti(uint32_t ffpg, uint32_t akti)
{
    const auto find = Services<PlanViewServices>().FindPlanRowAkti;
    return ffpg && find && find(ffpg, akti);
}
