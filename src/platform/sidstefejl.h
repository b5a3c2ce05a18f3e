// The message box with the system's last error.
#pragma once

#include "platform/frontend.h"

// A message box with the last system error, read first: with a text, the text and
// "\nFejlkode: %d"; without, "Fejlede på kode: %d, %s" with the system's description.
// Caption "Fejl"; the answer of the box.
UiAnswer VisSidsteFejl(const char* text, UiButtons buttons, UiIcon icon);
