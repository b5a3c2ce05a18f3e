/*
 * Holds the one MainHandles record behind the header's references.
 */
#include "kit/ui/mainhandles.h"

MainHandles gMainHandles;
