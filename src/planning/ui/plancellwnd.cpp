/*
 * Places an editor exactly over the plan window's current cell. The cell is found from the scroll
 * states, ChoosePlanEditor picks the editor and its start text, and CelleRect gives the screen
 * position. A text or number box stays open with its handle in hwndEdit, whereas the minute-norm
 * dialog runs to its end within the call.
 */
#include "planning/ui/plancellwnd.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "kit/editdlg.h"
#include "kit/grid.h"
#include "kit/palette.h"
#include "kit/ui/editbox.h"
#include "kit/ui/editdlg.h"
#include "planning/plancell.h"
#include "planning/plansteer.h"
#include "planning/planutil.h"
#include "platform/messages.h"

namespace {

// The current cell's rectangle in screen coordinates; false without a current cell.
bool CelleRect(HWND w, const Plan* p, RECT* r)
{
    (void)w;
    const Ens& e = p->Ens;
    const uint32_t pos = p->StyrY.current;
    if (!pos || pos > p->StyrY.count) return false;
    // A current left column goes before the value column.
    const bool venstre = p->StyrLX.current != 0;
    const int rude = venstre ? kPlanRudeVenstre : kPlanRudeVaerdi;
    const uint32_t c = venstre ? p->StyrLX.current : p->StyrX.current;
    if (!c) return false;
    HWND pane = HWND(venstre ? e.hwndRowHead : e.hwndGrid);
    if (!pane) return false;
    // The left pane does not scroll sideways, so only the grid subtracts OffsetX; the vertical
    // offset applies to both.
    const int x = PlanColumnStartPixel(p, c, rude) - (venstre ? 0 : e.OffsetX);
    const int y = GridCellStart(pos, &e.MetricsY) - e.OffsetY;
    POINT o{x, y};
    ClientToScreen(pane, &o);
    *r = {o.x, o.y, o.x + GetPlanColumnWidth(c, p, rude), o.y + int(e.MetricsY.CellSize) + 2};
    return true;
}

}  // namespace

void OpenPlanCellEditor(HWND w, Plan* p, const char* start)
{
    // With an editor open the call only closes it. IsWindow guards against a handle whose window
    // is already gone.
    if (p->hwndEdit) {
        if (IsWindow(HWND(p->hwndEdit))) DestroyWindow(HWND(p->hwndEdit));
        p->hwndEdit = nullptr;
        return;
    }
    const uint32_t row = CurrentPlanRow(p);
    const GridScroll& lx = p->StyrLX;
    // The scroll position is translated through ObjTab, when there is one, before the column kind
    // is looked up.
    const uint32_t left = lx.current && lx.current <= lx.count && p->ObjTypeTabLX
                              ? p->ObjTypeTabLX[lx.ObjTab ? lx.ObjTab[lx.current] : lx.current]
                              : 0;
    const uint32_t k = left ? 0 : CurrentPlanColumn(p);
    const PlanEditor ed = ChoosePlanEditor(p, row, left, k, start ? start : "");
    RECT r;
    if (ed.slags == kPlanEditorIntet || !CelleRect(w, p, &r)) return;
    HINSTANCE inst = GetModuleHandleA(nullptr);
    HWND box = nullptr;
    switch (ed.slags) {
    case kPlanEditorMinutnorm: OpenPlanMinutnormDialog(w, p, left); return;
    case kPlanEditorTekst: {
        int x = r.left, bredde = r.right - r.left;
        if (!left && p->ObjTypeTabX[k] == kKolPeriode) {
            // In a period column the box is narrowed by an edge on both sides.
            const int kant = EdgeWidth(20);
            bredde -= 2 * kant;
            x += kant - 1;
        }
        box = CreateEditbox(ed.tegn, inst, w, x, r.bottom - 13, bredde, 13, ed.start.c_str(), false);
        break;
    }
    case kPlanEditorTal: {
        // The sign travels apart from the digits: "-250" becomes negative and 250.
        const bool negativ = !ed.start.empty() && ed.start[0] == '-';
        const int vaerdi = std::abs(std::atoi(ed.start.c_str()));
        const int bredde = std::max<int>(r.right - r.left, EdgeWidth(17) + 8 * ed.decimaler + 40);
        // Centres the box on the cell: a 60-pixel box over a 40-pixel cell starts 10 pixels to its
        // left.
        const int x = r.left + ((r.right - r.left) - bredde) / 2;
        box = CreateEditBoxInt(inst, w, x, r.top, bredde, r.bottom - r.top, ed.decimaler, vaerdi, negativ);
        break;
    }
    default: return;
    }
    p->hwndEdit = box;
}

void OpenPlanMinutnormDialog(HWND w, Plan* p, uint32_t leftKind)
{
    const uint32_t row = CurrentPlanRow(p);
    RECT r;
    if (!row || !CelleRect(w, p, &r)) return;
    InPlaceTalRec t;
    t.X = r.left;
    t.Y = r.top;
    t.Cifre = 3;
    t.Decimaler = 2;
    const float foer = PlanRowMinutnorm(p, row, leftKind);
    // A negative norm is shown as 0.
    t.Vaerdi = std::max(foer, 0.0f);
    PlanMinutnormLimits(p, row, &t.Min, &t.Max);
    t.NulTilladt = 1;
    t.MarkerAlt = 1;
    if (EditInPlaceNumber(w, &t) != IDOK) return;
    // The message goes out only when the row accepted a change, so an unchanged OK has no further
    // effect.
    if (SetPlanRowMinutnorm(p, row, leftKind, t.Vaerdi)) SendMessageA(w, UM_EDIT_DONE, 0, 0);
}
