// Measuring texts in pixels. Portable code asks through these functions; the Windows program
// installs the GDI measurer (InstallGdiTextMeasurer in store/ui/textmeasure_gdi.h), and
// without one a text is 8 pixels a character and 16 pixels high.
#pragma once

// An opaque device context (an HDC in the Windows build).
using MeasureDC = void*;

struct TextMeasurer {
    // Width and height in pixels of len characters of text; dc null means the kit's shared
    // screen device context.
    int (*width)(const char* text, int len, MeasureDC dc);
    int (*height)(const char* text, int len, MeasureDC dc);
};

// Installs a measurer (null returns to the fixed-pitch estimate); returns the previous one.
const TextMeasurer* SetTextMeasurer(const TextMeasurer* m);

// The text's full length, in the shared screen device context or in a given one.
int TextWidth(const char* text);
int TextHeight(const char* text);
int TextWidthInDC(const char* text, MeasureDC dc);
int TextHeightInDC(const char* text, MeasureDC dc);
