#include "kit/services.h"

#include "kit/layout.h"

namespace {

// The screen layout is portable: its share of the notifications is there from the start.
KitWindowServices Standard()
{
    KitWindowServices s{};
    s.LayoutBroadcast = LayoutBroadcast;
    s.LayoutBroadcastRefresh = LayoutBroadcastRefresh;
    return s;
}

}  // namespace

const KitWindowServices KitWindowServices::kStandard = Standard();
