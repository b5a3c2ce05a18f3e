#include "timetable/skemabesked.h"

#include "platform/frontend.h"
#include "platform/messages.h"
#include "timetable/skemafarve.h"
#include "timetable/skemaopsaet.h"

bool SkemaBesked(SkeStruct* s, unsigned msg, uintptr_t wparam, intptr_t lparam, const KitSysMetrics& m,
                 intptr_t* svar)
{
    intptr_t r = 0;
    switch (msg) {
    case UM_PREF_WIDTH: r = SkemaPrefWidth(s, int(wparam), lparam, m); break;
    case UM_PREF_HEIGHT: r = SkemaPrefHeight(s, int(wparam), m); break;
    case UM_WARN_LAAST: r = WarnLaastPeriode(s, int(lparam)) ? 1 : 0; break;
    case UM_GET_FARVEDAGTAB: r = reinterpret_cast<intptr_t>(&s->FarveDagTab); break;
    case UM_GET_FARVETIMETAB: r = reinterpret_cast<intptr_t>(&s->FarveTimeTab); break;
    case UM_GET_TIMEFARVE: r = gMarkeretElevSammenfald; break;
    case UM_SHOW_CURRENT_EVENT: {
        const auto panel = Services<SkemaServices>().BegInfoVindue;
        UiWnd p = panel ? panel() : nullptr;
        if (!p || !s->Ens.StyrX || !s->Ens.StyrY) break;
        const uint32_t post = FindCelleBegivenhed(s, s->Ens.StyrX->current, s->Ens.StyrY->current, nullptr);
        SendUiMessage(p, UM_EVENT_PANEL_SHOW, post, reinterpret_cast<intptr_t>(s->hwnd));
        break;
    }
    default: return false;
    }
    if (svar) *svar = r;
    return true;
}
