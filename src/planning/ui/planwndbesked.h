// The plan window's answers to other windows' messages, the shortcut popup and its right-click
// shortcut lists. planwnd.cpp hands its own steps (title, fit, keys, workers) in PlanWndSteps.
#pragma once

#include <windows.h>

#include "planning/planload.h"
#include "planning/planmodel.h"

struct PlanWndSteps {
    // The caption and a repaint of every pane.
    void (*Title)(Plan* plan, HWND w) = nullptr;
    // Pane widths again; fit: the window fits its client again.
    void (*Widths)(Plan* plan, HWND w, bool fit) = nullptr;
    // The cursor scrolled into view.
    void (*Visible)(Plan* plan) = nullptr;
    // A key message as WM_KEYDOWN takes it.
    void (*Key)(HWND w, Plan* plan, UINT msg, WPARAM wp, LPARAM lp) = nullptr;
    // Starting workers (ctx the window).
    PlanLoadHooks hooks;
};

// True when the message was answered (*svar the answer).
bool PlanWndMessage(HWND w, Plan* p, UINT msg, WPARAM wp, LPARAM lp, const PlanWndSteps& steps, LRESULT* svar);

// The switch buttons of the row-caption layouts: made anew when the view's number of layouts
// changed, the active one pressed in. Called whenever the caption is set.
void SyncPlanSwitchButtons(HWND w, Plan* p);
// How many switch buttons the window has now (for laying them out).
int PlanSwitchButtonCount();
