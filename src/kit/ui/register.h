// The kit's window classes (controls, panes, the screen layout's elements and dividers), as its
// module gives them to the shell.
#pragma once

#include "kit/ui/modulerows.h"

ModuleWindows KitWindows();
