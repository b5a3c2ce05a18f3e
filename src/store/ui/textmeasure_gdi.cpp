/*
 * Measures text with GDI in the caller's device context, else in the shared one, else in a screen
 * context borrowed for the single call. If no context can be had, the size stays 0 x 0.
 */
#include "store/ui/textmeasure_gdi.h"

#include <atomic>

#include "store/textmeasure.h"

namespace {

std::atomic<HDC> gSharedDC{nullptr};

SIZE Extent(const char* text, int len, MeasureDC dc)
{
    SIZE size = {0, 0};
    HDC hdc = dc ? static_cast<HDC>(dc) : gSharedDC.load();
    if (hdc) {
        GetTextExtentPoint32A(hdc, text, len, &size);
        return size;
    }
    HDC screen = GetDC(nullptr);
    if (screen) {
        GetTextExtentPoint32A(screen, text, len, &size);
        ReleaseDC(nullptr, screen);
    }
    return size;
}

int GdiWidth(const char* text, int len, MeasureDC dc) { return int(Extent(text, len, dc).cx); }
int GdiHeight(const char* text, int len, MeasureDC dc) { return int(Extent(text, len, dc).cy); }

const TextMeasurer kGdi = {GdiWidth, GdiHeight};

}  // namespace

void InstallGdiTextMeasurer(HDC sharedDC)
{
    // Stored first, so that a measurement reaching kGdi already finds the shared context.
    gSharedDC.store(sharedDC);
    SetTextMeasurer(&kGdi);
}
