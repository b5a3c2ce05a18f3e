/*
 * Compares version numbers by their hundreds, so 1299 against 1250 is not newer.
 */
#include "store/newversion.h"

#include "store/globals.h"

bool IsNewerVersion(int v) { return static_cast<int>(gVersion) / 100 < v / 100; }
