// The information panels as windows: the event panel ("BegInfoWndClass") with its event data
// panel ("BegInfo2WndClass") and brick panel ("BrikInfoWndClass", kind 'I'), the
// remembered-brick panel ("BrikInfoWndClass", kind 'H'), the event window's build panel
// ("BygInfoWndClass") and its correction panels ("RetInfoWndClass"). Sizes, layouts and texts
// are timetable/infopanels.h.
#pragma once

#include "kit/commands.h"

#include <windows.h>

#include <string>
#include <vector>

#include "store/avs.h"
#include "timetable/infopanels.h"

extern HWND gHwndBegInfo;    // the open event panel, null when none is open
extern HWND gHwndHuskBrik;   // the open remembered-brick panel, null when none is open

LRESULT CALLBACK BegInfoWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK BegInfo2WndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK BrikInfoWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK BygInfoWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK RetInfoWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);

// The event panel in arrangement 'F' (side by side) or another letter (stacked); id is the
// command that opened it. The caller keeps the handle in gHwndBegInfo.
HWND CreateBegInfo(HWND parent, int left, int top, int right, int bottom, char arrangement, int id);
HWND CreateBegInfo2(HWND host, int left, int top, int right, int bottom);
// The brick panel of kind 'I' (inside the event panel) or 'H' (the remembered brick).
HWND CreateBrikInfo(char kind, HWND host, int left, int top, int right, int bottom, AVS* avs, char arrangement,
                    int id);
HWND CreateBygInfo(HWND host, HINSTANCE inst, int left, int top, int right, int bottom, AVS* avs);
HWND CreateRetInfo(const char* letters, AVS* avs, HINSTANCE inst, HWND host, int left, int top, int right, int bottom,
                   char objektArt, const char* caption);

// What a panel shows, as it last painted (null for another window): the event data panel's
// event, the correction panel's row labels with their marks, the build panel's balance.
const BegInfo2Data* BegInfo2Shown(HWND wnd);
const std::vector<std::string>* RetInfoShownLabels(HWND wnd);
const BygInfoSaldo* BygInfoShownBalance(HWND wnd);

// The rows of the special windows of the panels (40154, 40177 the event panel stacked and side
// by side; 40176, 40178 the remembered brick).
WindowRows InfoPanelRows();
// The open remembered-brick panel (StoreEventServices::HuskBrikPanel).
void* HuskBrikPanelWnd();
