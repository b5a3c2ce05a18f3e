/*
 * Routes text measuring through one replaceable pair of functions, held in an atomic pointer that
 * starts at the fixed-pitch estimate, so measuring works before anything is installed. Null text
 * is passed on as an empty string of length 0.
 */
#include "store/textmeasure.h"

#include <atomic>
#include <cstring>

namespace {

int EstimateWidth(const char*, int len, MeasureDC) { return 8 * len; }
int EstimateHeight(const char*, int, MeasureDC) { return 16; }
const TextMeasurer kEstimate = {EstimateWidth, EstimateHeight};
std::atomic<const TextMeasurer*> gMeasurer{&kEstimate};

int Len(const char* text) { return text ? int(std::strlen(text)) : 0; }

}  // namespace

const TextMeasurer* SetTextMeasurer(const TextMeasurer* m)
{
    // Just the pointer is kept, so the installed table must outlive its use.
    return gMeasurer.exchange(m ? m : &kEstimate);
}

int TextWidth(const char* text) { return TextWidthInDC(text, nullptr); }
int TextHeight(const char* text) { return TextHeightInDC(text, nullptr); }

int TextWidthInDC(const char* text, MeasureDC dc)
{
    return gMeasurer.load()->width(text ? text : "", Len(text), dc);
}

int TextHeightInDC(const char* text, MeasureDC dc)
{
    return gMeasurer.load()->height(text ? text : "", Len(text), dc);
}
