/*
 * Builds the window kit's standard service record from the layout functions, and gives the store's
 * record the window-list and switch-field lookups.
 */
#include "kit/services.h"

#include "kit/layout.h"
#include "kit/switchfield.h"
#include "kit/wndlist.h"
#include "store/services.h"

namespace {

// The screen layout is portable: its share of the notifications is there from the start.
KitWindowServices Standard()
{
    // The empty braces make the fields not set below null.
    KitWindowServices s{};
    s.LayoutBroadcast = LayoutBroadcast;
    s.LayoutBroadcastRefresh = LayoutBroadcastRefresh;
    // The field and LayoutAddElement take the same six values in different orders, so a change to
    // either must be matched here.
    s.LayoutAddElement = [](const char* title, int section, int height, int width, bool fit, int command) {
        return LayoutAddElement(height, width, section, fit, title, command);
    };
    s.LayoutActivateSection = LayoutActivateSection;
    s.LayoutActivateNext = [] { LayoutActivateNext(); };
    s.LayoutActivatePrev = [] { LayoutActivatePrev(); };
    return s;
}

}  // namespace

const KitWindowServices KitWindowServices::kStandard = Standard();

void KitStoreServices(StoreServices& s)
{
    s.BroadcastWndMsg = ::BroadcastWndMsg;
    s.FindWndById = ::FindWndById;
    s.SwtFieldChars = ::SwtFieldChars;
    s.SwtActiveSwitch = ::SwtActiveSwitch;
}
