/*
 * Holds the single record that the header's window references point into.
 */
#include "kit/activewnd.h"

AktivWndRec gAktivWnd;
