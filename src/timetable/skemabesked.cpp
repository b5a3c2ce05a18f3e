/*
 * Answers the messages sent to a schedule window: SkemaBesked reads or changes the SkeStruct and
 * repaints or rebuilds through OpdaterSkema. Questions leave their answer in r, which goes out
 * through svar at the end, while messages without a case go on to OpmaerkBesked. Changes of the
 * shared view position come back from the follow functions as a SkemaHandling, which
 * UdfoerSkemaHandling carries out. Hooks of SkemaServices may be null and are tested before each
 * call.
 */
#include "timetable/skemabesked.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "kit/wndlist.h"
#include "platform/frontend.h"
#include "platform/messages.h"
#include "store/dictionary.h"
#include "store/period.h"
#include "timetable/husk.h"
#include "timetable/opmaerk.h"
#include "timetable/skemafarve.h"
#include "timetable/skemalister.h"
#include "timetable/skemaopdater.h"
#include "timetable/skemaopsaet.h"
#include "timetable/skemavindue.h"
#include "timetable/statusfilter.h"

namespace {

// While an edit is being marked, the object whose event started it counts as current, wherever the
// axis position is. Otherwise the position, counted from 1, is looked up in ObjTab; a missing
// table or a position outside 1 to count gives 0.
uint32_t AktuelObjektRec(const SkeStruct* s)
{
    if (s->Tilstand == 'R') return MarkeringsObjekt(const_cast<SkeStruct*>(s));
    const uint32_t pos = s->ObjektAkse.current;
    return s->Ens.ObjTab && pos >= 1 && pos <= s->ObjektAkse.count ? s->Ens.ObjTab[pos] : 0;
}

// The bell-system entries: the records of the bell-system table.
uint32_t RingeAntal()
{
    // If the lookup leaves data null the count is 0, and UM_RING_CHOSEN then refuses every number.
    TabDef* def = nullptr;
    TabData* data = nullptr;
    FindTabByName("risy", &def, &data);
    return data ? data->wRecCnt : 0;
}

void Genopbyg(SkeStruct* s) { OpdaterSkema(s, 1, kSkemaTegnAlt); }

}  // namespace

// Repaints before it broadcasts. With flag 0 nothing is repainted and rebuild is ignored.
void UdfoerSkemaHandling(SkeStruct* s, const SkemaHandling& h)
{
    if (h.flag) OpdaterSkema(s, h.rebuild, h.flag);
    if (h.broadcast) BroadcastWndMsg(UM_VIEW_SYNC, 0, 0, h.selvMed ? nullptr : s->hwnd);
}

// True means the message was taken, even if nothing was done; the answer is 0 when a case sets
// none. svar may be null for the messages handled here.
bool SkemaBesked(SkeStruct* s, unsigned msg, uintptr_t wparam, intptr_t lparam, const KitSysMetrics& m,
                 intptr_t* svar)
{
    intptr_t r = 0;
    switch (msg) {
    case UM_PREF_WIDTH: r = SkemaPrefWidth(s, int(wparam), lparam, m); break;
    case UM_PREF_HEIGHT: r = SkemaPrefHeight(s, int(wparam), m); break;
    case UM_WARN_LAAST: r = WarnLaastPeriode(s, int(lparam)) ? 1 : 0; break;
    // The answer is the address of the window's own table, not a copy, so it lasts no longer than
    // the window's state.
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

    // Questions.
    case UM_GET_CUR_OBJECT: r = intptr_t(AktuelObjektRec(s)); break;
    case UM_GET_TAB_TYPE: r = uint8_t(s->Ens.TabType); break;
    case UM_GET_ROWHEAD_WIDTH: r = s->Ens.RowHeadWidth; break;
    case UM_GET_HEADER_HEIGHT: r = s->Ens.HeaderHeight; break;
    case UM_GET_WND_CMD: r = s->VinduesId; break;
    // The raw address takes no share in the grid: it goes stale when the vector reallocates or its
    // last owner lets go.
    case UM_GET_BLOKTAB: r = s->BlokTab ? reinterpret_cast<intptr_t>(s->BlokTab->data()) : 0; break;
    case UM_GET_RING: r = intptr_t(s->AktuelRingetid); break;
    case UM_GET_LAG: r = s->VisFlereLag; break;
    case UM_GET_UGEANTAL: r = std::max<intptr_t>(intptr_t(s->UgeAkse.count), gAntalUger); break;
    case UM_GET_MIN_SLOT: r = s->Ens.MinSlot; break;
    case UM_GET_WND_STATE: r = s->Ens.State; break;
    case UM_GET_HOSTED: r = s->Hosted; break;
    case UM_ER_SKEMA: r = 1; break;
    case UM_GET_KRITERIER: r = reinterpret_cast<intptr_t>(s->Kriterier); break;
    case UM_GET_SKESTRUCT: r = reinterpret_cast<intptr_t>(s); break;
    case UM_GET_SYGDOM: r = s->Sygdom; break;
    case UM_GET_TIDSMODE: r = uint8_t(s->TidsMode); break;
    case UM_GET_SKEMA_MODE: r = uint8_t(s->PaneMode); break;
    case UM_GET_WND_KIND: r = s->Layout == 'V' ? 107 : 108; break;

    // Repaint and rebuild.
    case UM_REFRESH_OFF: s->Tegn = 0; break;
    case UM_REFRESH_ON:
        // Set before the call, because 0 suspends painting.
        s->Tegn = 1;
        OpdaterSkema(s, 0, kSkemaTegnAlt);
        break;
    case UM_DATA_REBUILD:
    case UM_REFRESH: Genopbyg(s); break;
    case UM_REPAINT_STATE: {
        // Active is only borrowed for this repaint and then put back, whereas CaptionActive keeps
        // the new state, which must be set before the caption is drawn.
        const uint8_t aktiv = s->Ens.Active;
        s->Ens.Active = wparam ? 1 : 0;
        OpdaterSkema(s, 0, kSkemaTegnAlt);
        s->Ens.Active = aktiv;
        s->Ens.CaptionActive = wparam ? 1 : 0;
        if (const auto caption = Services<SkemaServices>().TegnCaption) caption(s);
        break;
    }
    case UM_DEACTIVATE:
        s->Ens.Active = 0;
        s->Ens.CaptionActive = 0;
        if (s->Hosted && s->Ens.hwndHost) SendUiMessage(s->Ens.hwndHost, UM_WND_DEACTIVATED, 0, reinterpret_cast<intptr_t>(s->hwnd));
        OpdaterSkema(s, 0, kSkemaTegnAlt);
        break;

    // Bell systems.
    case UM_RING_CHOSEN:
        // With a count of 3, the numbers 0 to 2 pass and 3 is refused; 0 means no bell system.
        if (wparam >= RingeAntal()) break;
        s->AktuelRingetid = uint32_t(wparam);
        if (const auto ringe = Services<SkemaServices>().OpdaterRingeTab) ringe(s);
        Genopbyg(s);
        break;
    case UM_RING_CLOSED: gHuskRingetid = s->AktuelRingetid; break;
    case UM_RING_SELECT:
        if (s->Ens.hwndTitle) SendUiMessage(s->Ens.hwndTitle, UM_RING_SHOW, wparam, 1);
        break;

    // What is shown.
    case UM_SET_KRITERIER: {
        // The text may be the window's own letters (a pane re-applying them).
        const char* tekst = reinterpret_cast<const char*>(lparam);
        // Copied first, since the memset would wipe the text when lparam points into Kriterier. At
        // most 68 characters go into the 69 bytes, which leaves the closing zero; null gives empty
        // criteria.
        const std::string bogstaver = tekst ? std::string(tekst, strnlen(tekst, sizeof s->Kriterier - 1)) : "";
        std::memset(s->Kriterier, 0, sizeof s->Kriterier);
        std::memcpy(s->Kriterier, bogstaver.data(), bogstaver.size());
        Genopbyg(s);
        break;
    }
    case UM_UGE_FRA_OBJEKT:
        VisAktiUger(uint32_t(wparam), s);
        OpdaterSkema(s, 0, kSkemaTegnAlt);
        break;
    case UM_SET_OBJECT:
        // The table is switched before the object is stored, as lparam is a record number in that
        // table; wparam 0 keeps the present one.
        if (wparam && char(wparam) != s->Ens.TabType) SkiftTabel(s, char(wparam));
        if (!s->Ens.ObjTab) EnkeltObjTab(s);
        s->Ens.ObjTab[1] = uint32_t(lparam);
        s->ObjektAkse.current = 1;
        Genopbyg(s);
        break;
    case UM_CLEAR_MARKS:
        // RydSkemaMarker stands first so that it runs in view state too; only the repaint depends
        // on the state.
        if (RydSkemaMarker(s) && s->Tilstand != 'V') OpdaterSkema(s, 0, kSkemaTegnAlt);
        break;
    case UM_IMPORT_DONE:
        ResetStatusFilter();
        s->VisFlereLag = 0;
        s->Tilstand = 'V';
        s->Ens.TypeAhead[0] = '\0';
        std::fill(std::begin(s->TraekAnker), std::end(s->TraekAnker), 0);
        RydSkemaMarker(s);
        // Marks and lists from before the import go before the rebuild, which then starts without
        // them.
        FrigivSkemaLister(s);
        Genopbyg(s);
        break;

    // Groups.
    case UM_GROUP_SELECT:
        SkemaGruppeValg(s, int(wparam));
        Genopbyg(s);
        if (s->Ens.hwndTitle) SendUiMessage(s->Ens.hwndTitle, UM_GROUP_NAMES_CHANGED, wparam, 0);
        BroadcastWndMsg(UM_VIEW_SYNC, 0, 0, nullptr);
        break;
    case UM_GROUP_NAMES_CHANGED:
        if (s->Ens.hwndTitle) SendUiMessage(s->Ens.hwndTitle, UM_GROUP_NAMES_CHANGED, 0, 0);
        break;
    case UM_GET_GROUP_SELECTOR:
        // Only an active window with a title window passes the question on. Otherwise the handle
        // at wparam is set to null, so the asker does not read an old value.
        if (s->Ens.Active && s->Ens.hwndTitle) SendUiMessage(s->Ens.hwndTitle, UM_GET_GROUP_SELECTOR, wparam, 0);
        else if (wparam) *reinterpret_cast<UiWnd*>(wparam) = nullptr;
        break;

    // The shared view position.
    case UM_VIEW_SYNC: UdfoerSkemaHandling(s, SkemaFoelgVisning(s, wparam)); break;
    case UM_SWT_SELECT:
        // Only the form with both parameters 0 is taken; any other returns at once and leaves svar
        // untouched.
        if (wparam != 0 || lparam != 0) return false;
        UdfoerSkemaHandling(s, SkemaSkiftFoelg(s));
        break;

    // A Gantt window's requests.
    case UM_HUSK_UGE:
        // The test gets only the low byte of wparam, so 0x0143 gives 0x43, while HuskBeskedTast
        // gets the whole value.
        if (!SkemaTagerHuskUge(s, wparam & 0xFF, lparam)) break;
        if (const auto husk = Services<SkemaServices>().HuskUge) husk(s, 2, HuskBeskedTast(wparam));
        break;
    case UM_INDSAET_HUSKEDE:
        if (!SkemaTagerHuskUge(s, wparam & 0xFF, lparam)) break;
        if (const auto indsaet = Services<SkemaServices>().IndsaetHuskede) indsaet(s, HuskBeskedTast(wparam));
        // Both notices go out even when the hook is null.
        BroadcastWndMsg(UM_DATA_REBUILD, 0, 0, nullptr);
        SendToTarget(UiTarget::Main, UM_DATA_CHANGED);
        break;
    // Returns directly, so the r of 0 cannot overwrite what OpmaerkBesked put in svar.
    default: return OpmaerkBesked(s, msg, wparam, lparam, svar);
    }
    if (svar) *svar = r;
    return true;
}
