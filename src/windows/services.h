// The object windows' services to the layers below them (store/services_windows.h). The
// record the store holds at first is empty; a program installs the windows' standard services
// at its start, for its run, with a WindowsStandardServices.
#pragma once

#include "store/services_windows.h"

// Installs, for its lifetime, what the windows' portable code gives by itself: the group quick
// entry of the object windows.
struct WindowsStandardServices {
    WindowsStandardServices();

    ServiceScope<ObjectWindowServices> objectWindows;
};
