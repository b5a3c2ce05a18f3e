// Hour and minute helpers and the minute-norm lookups.
//
// Clock times are hhmm integers (830 = 08:30, 2400 the latest). Hours with two decimals are
// floats whose hundredths are read as hundredths of an hour when they become minutes (1.50
// hours = 1 hour 30 minutes). A minute norm is the number of minutes one lesson counts; a
// negative norm means "not set".
//
// The lookups walk date-ordered chains (miak of an activity, minutfau of a subject, minutud of
// an education group, fagfordl by subject and by employment) and stop at the first row that
// starts after the date asked for.
#pragma once

#include <cstdint>

#include "store/datospan.h"

float MinToHours(float minutter);
// A clock time as the user types it, hhmm: the digits of the text read as a number v; 10-23,
// exactly 100 and 960 or more are hours (scale 1000), others hours and minutes (scale 100);
// v is multiplied by 10 until v / scale is no longer 0 ("8" 0800, "10" 1000, "95" 0950),
// then divided by 10 while above 2400 ("2500" 0250). 0 for a text without digits.
uint32_t ParseTimeText(const char* text);
// Minutes between two clock times, whatever their order.
uint32_t HHMMDiffMinutes(uint32_t a, uint32_t b);
// The clock time `*timer` hours after `start`, at most 2400. The hours are taken to two
// decimals and written back as the exact minutes / 60.
uint32_t HHMMAddHours(uint32_t start, float* timer);
// max(0, the hours in minutes - minutter) as hours.
float HoursLessMinutes(float minutter, float timer);
// The standard lessons an event counts: x when above 0; else its minutes over the standard
// lesson length when [tider] standardlektion is on and the length is set; else 1.
float AntalStdLektioner(float x, float minutter);

// The minute-norm lookups: true when a norm was found (written to *norm). Those taking a span
// narrow it to the dates that give the same answer.
bool GetAktiMinutNorm(uint32_t akti, uint32_t dato, float* norm, bool* plus, DatoSpan* span = nullptr);
bool GetFagfordlLektionsenheder(uint32_t skfa, float* enheder, uint32_t dato, uint32_t akti,
                                uint32_t anfo, uint32_t perFra, uint32_t perTil, bool* andenPeriode);
// False when no live subject-distribution row of the employment and activity exists, so that
// neither lookup below can find a norm; asked inside a rebuild of the tallies, which keeps one
// bit per pair's hash (true for another pair's bit); true outside a rebuild.
bool FagfordlParMulig(uint32_t anfo, uint32_t akti);
// The same bits taken once, for asking about many pairs: Mulig(anfo, akti) equals
// FagfordlParMulig while the rebuild they were taken in runs (always true outside one).
struct FagfordlBits {
    const uint64_t* ord = nullptr;
    uint32_t skift = 0;
    bool Mulig(uint32_t anfo, uint32_t akti) const
    {
        if (!ord) return true;
        const uint32_t i = uint32_t(((uint64_t(anfo) << 32 | akti) * 0x9E3779B97F4A7C15ull) >> skift);
        return (ord[i >> 6] >> (i & 63)) & 1;
    }
};
FagfordlBits FagfordlParBits();
bool FagfordlMinutnormFag(uint32_t skfa, float* norm, uint32_t dato, uint32_t akti, uint32_t anfo);
bool FagfordlMinutnormAnfo(uint32_t anfo, uint32_t dato, uint32_t akti, float* norm);
bool MinutfauMinutnorm(uint32_t skfa, float* norm, uint32_t dato, uint32_t udgr, DatoSpan* span = nullptr);
bool MinutudMinutnorm(uint32_t akti, uint32_t udgr, uint32_t dato, float* norm, DatoSpan* span = nullptr);
bool AcsaMinutnorm(uint32_t akti, uint32_t dato, uint32_t anfo, uint32_t skfa, float* norm);
// Its two halves: the activity and subject's rate (none for an "OVAK" activity or a subject
// settled as "A"), and whether the agreement of the staff period takes it.
bool AcsaAktiMinutnorm(uint32_t akti, uint32_t skfa, float* norm);
bool ArafAcMinutnorm(uint32_t araf);
// The planning tally's minute norm for the hour rule: true only for a norm from a plan row of
// the employment, activity and subject. Nothing is found while the planning module holds its
// lock (it is only tried, never waited for), nor without the planning tally's own lookup (the
// PlanTalMinutnorm service, store/services.h).
bool RegelPlanTalMinutnorm(float* norm, uint32_t anfo, uint32_t akti, uint32_t skfa);
