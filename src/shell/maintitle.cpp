#include "shell/maintitle.h"

#include "platform/frontend.h"
#include "shell/startup.h"

namespace {

// The window system's message that sets a window's text (lparam the text).
constexpr unsigned kWmSetText = 12;

}  // namespace

std::string gHovedTitel;

void SetMainTitle(const std::string& text)
{
    gHovedTitel = text;
    SendToTarget(UiTarget::Main, kWmSetText, 0, reinterpret_cast<intptr_t>(gHovedTitel.c_str()));
}

void RestoreMainTitle() { SetMainTitle(MainWindowTitle()); }
