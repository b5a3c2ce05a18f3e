/*
 * Turns the calling thread's last error into a message box text and returns the user's answer.
 */
#include "platform/sidstefejl.h"

#include <cstdio>

#include "platform/system.h"

UiAnswer VisSidsteFejl(const char* text, UiButtons buttons, UiIcon icon)
{
    // Read before snprintf and SystemErrorText, whose own system calls could replace it.
    const int kode = LastSystemError();
    char b[1024];
    if (text)
        std::snprintf(b, sizeof b, "%s\nFejlkode: %d", text, kode);
    else
        std::snprintf(b, sizeof b, "Fejlede på kode: %d, %s", kode, SystemErrorText(kode).c_str());
    return AskUser("Fejl", b, buttons, icon);
}
