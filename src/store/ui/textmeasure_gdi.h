// The GDI text measurer of the Windows program.
#pragma once

#include <windows.h>

// Measures with GetTextExtentPoint32 in the given device context, or in sharedDC (the kit's
// shared screen device context with its font) when none is given; installs itself.
void InstallGdiTextMeasurer(HDC sharedDC);
