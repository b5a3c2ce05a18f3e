// Every benchmark runs the portable code as the program does: the standard services of the
// layers above the store are installed before main, for the whole run (no benchmark keeps a
// service scope of its own outside a function).
#include "shell/standardservices.h"

namespace {
const StandardServices gStandardServices;
}  // namespace
