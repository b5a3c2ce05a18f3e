// What the student-planning windows share beside the kit's list-window parts
// (kit/ui/gridparts.h): the planning window's state they read, their sort buttons over the
// columns with the sort mark, the shortcut list at the cursor and the kit's margins their
// preferred sizes add.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "kit/ens.h"
#include "kit/grid.h"
#include "kit/keys.h"
#include "students/tgplanws.h"
#include "students/ui/tgplanwnd.h"

// The open planning window's state (UM_TGPLAN_STATE); null without the window.
TgPlanWS* ElevPlanTilstand();
// A sort button: UM_SWT_SELECT reaches the window with wparam index, lparam 1.
constexpr int kElevSortKnapId = 1;
// The sort mark of the record's pressed button (none while no button is pressed).
void SaetElevSortMaerke(const std::vector<KitWnd>& knapper, bool trykket, int knap, bool stigende);
// The sort buttons of a twin's row columns: one per column but the second and third (the
// first spans them), made again for the active layout with their marks, and laid over the
// header pane's columns (cut at its right edge).
int ElevKnapKolonne(int knap);
void LavElevKnapper(Ens& e, HWND w, std::vector<KitWnd>& knapper, const TgPlanBogstav& b,
                    const TgPlanKolonne* (*find)(int), bool trykket, int knap, bool stigende);
void LaegElevKnapper(const Ens& e, const std::vector<KitWnd>& knapper, const TgPlanBogstav& b);
// The sort buttons of a window whose columns are its row heads: one per column of the active
// layout, made again with their marks and laid side by side at the bottom of the corner pane.
void LavHjoerneKnapper(Ens& e, HWND w, std::vector<KitWnd>& knapper, const TgPlanBogstav& b,
                       const TgPlanKolonne* (*find)(int), bool trykket, int knap, bool stigende);
void LaegHjoerneKnapper(const Ens& e, const std::vector<KitWnd>& knapper, const TgPlanBogstav& b);
// After the kit activated a student-planning window: the status window (40227) is raised above
// it again, without being activated.
void HoldStatusOeverst(UINT msg);
template <class R>
void StatusOeverstEfter(HWND, R*, UINT msg)
{
    HoldStatusOeverst(msg);
}
// The student-planning windows laid out again (the main window of w runs the command): by the
// active saved screen layout when one is active, else as Ctrl+F12 lays them out. After a
// companion changed its columns the planning window is rebuilt first (planGenopbyg).
void LaegElevVinduerUdIgen(HWND w, bool planGenopbyg);
// The shortcut list at the cursor.
void VisElevGenveje(const TgPlanVaert& vaert, const Ens& e, HWND w, ShortCutTab* tab);
// The kit's margins of a window's width and of its height.
int ElevMargenBredde();
int ElevMargenHoejde();
