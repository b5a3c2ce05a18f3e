#include "kit/maintitle.h"

#include <cstdio>

#include "platform/frontend.h"
#include "store/globals.h"
#include "store/settingvalues.h"

namespace {

// The window system's message that sets a window's text (lparam the text).
constexpr unsigned kWmSetText = 12;

}  // namespace

TitlerRec gTitler;

void SetMainTitle(const std::string& text)
{
    gHovedTitel = text;
    SendToTarget(UiTarget::Main, kWmSetText, 0, reinterpret_cast<intptr_t>(gHovedTitel.c_str()));
}

std::string MainWindowTitle()
{
    char buf[64];
    std::snprintf(buf, sizeof buf, gSkemaLaast ? "%i - KARV-skema [LÅST]" : "%i - KARV-skema", gInsNr);
    return buf;
}

void RestoreMainTitle() { SetMainTitle(MainWindowTitle()); }
