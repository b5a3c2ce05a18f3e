/*
 * Applies scrolling to the column axis, the row axis or both through one pair of helpers. AxisOf
 * gathers an axis's scroll state, offset, metrics and visible length from the Ens, and an axis
 * without a GridScroll is passed over.
 */
#include "kit/ensaxes.h"

#include <cstdlib>

bool EnsReserveSwitches(Ens* e, int n)
{
    if (n < 0) n = 0;
    // EnsLayoutAreas starts the horizontal scroll bar after this width when it exceeds the row
    // heads.
    e->SwitchReserve = n * gKitMetrics.cxVScroll + 4;
    // The extra element keeps the request above zero bytes, so null means failure even for n = 0.
    e->hwndSwitchButtons = static_cast<KitWnd*>(std::calloc(size_t(n) + 1, sizeof(KitWnd)));
    return e->hwndSwitchButtons != nullptr;
}

namespace {

struct EnsAxis {
    GridScroll* s;
    int* offset;
    const GridMetrics* m;
    int view;
};

EnsAxis AxisOf(Ens* e, bool x)
{
    // The visible length comes from the grid pane, so EnsLayoutAreas must have run before
    // scrolling.
    return x ? EnsAxis{e->StyrX, &e->OffsetX, &e->MetricsX, e->Pane[kPaneGrid].width}
             : EnsAxis{e->StyrY, &e->OffsetY, &e->MetricsY, e->Pane[kPaneGrid].height};
}

bool Named(unsigned axes, bool x) { return (axes & (x ? kEnsHScroll : kEnsVScroll)) != 0; }

}  // namespace

void EnsScrollToCurrent(Ens* e, unsigned axes)
{
    for (bool x : {true, false}) {
        const EnsAxis a = AxisOf(e, x);
        if (Named(axes, x) && a.s) GridScrollToCurrent(a.offset, a.s, a.view, a.m);
    }
}

void EnsCentreOnCurrent(Ens* e, unsigned axes)
{
    for (bool x : {true, false}) {
        const EnsAxis a = AxisOf(e, x);
        if (Named(axes, x) && a.s) *a.offset = GridCentreOnCell(a.s->count, a.m, a.view, a.s->current);
    }
}

int EnsScrollRange(const Ens* e, bool x, EnsBarRange range)
{
    const GridScroll* s = x ? e->StyrX : e->StyrY;
    const GridMetrics* m = x ? &e->MetricsX : &e->MetricsY;
    if (!s) return 0;
    switch (range) {
    case EnsBarRange::PastLastEnd: return GridCellEnd(s->count, m) + 1;
    case EnsBarRange::NextStart: return GridCellStart(s->count + 1, m);
    default: return 0;
    }
}
