/*
 * Tests dates and clock times against the record tables and settings, changing neither. The two
 * period checks share one scan and one rule: a date fails only when the key has rows and none of
 * them covers it. The calendar lookup follows record numbers from table to table. The overlap
 * functions turn hhmm into minutes before they add the tolerance.
 */
#include "timetable/periodetjek.h"

#include "store/settingvalues.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/recfields.h"
#include "store/tablehandles.h"

namespace {

const Felt fAmmAkti{&gTabDef_amm, "akti_id"};
const Felt fAmmStart{&gTabDef_amm, "Startdato"};
const Felt fAmmSlut{&gTabDef_amm, "Slutdato"};
const Felt fSphpAkti{&gTabDef_sphp, "akti_id"};
const Felt fSphpSkfa{&gTabDef_sphp, "skfa_id"};
const Felt fSphpStart{&gTabDef_sphp, "Startdato"};
const Felt fSphpSlut{&gTabDef_sphp, "Slutdato"};
const Felt fSkkaStartAr{&gTabDef_skka, "StartAr"};
const Felt fSkkaAntalAr{&gTabDef_skka, "AntalAr"};
const Felt fSkkaKaldagrel{&gTabDef_skka, "kaldagrel"};
const Felt fKdagrelKaldag{&gTabDef_kdagrel, "Kaldag"};
const Felt fKaldagUge{&gTabDef_kaldag, "Uge"};

// Every record image of a table from record 1, whatever its status.
template <class F>
bool NogenRaekke(const Tabel& t, F f)
{
    const uint32_t n = RecAntal(t);
    for (uint32_t r = 1; r < n; ++r)
        if (f(GetRec(t.data, r, t.def))) return true;
    return false;
}

// Plain arithmetic on hhmm breaks at the hour, so 1055 becomes 10 * 60 + 55 = 655.
uint32_t Minutter(uint32_t hhmm) { return hhmm / 100 * 60 + hhmm % 100; }

}  // namespace

bool AktiPeriodeOK(uint32_t dato, uint32_t akti)
{
    // The scan stops at the first covering row; egen is needed only when inde is false, and then
    // every row has been read.
    bool egen = false;
    const bool inde = NogenRaekke(kAmm, [&](const uint8_t* r) {
        if (GetU32(r, fAmmAkti) != akti) return false;
        egen = true;
        return GetU32(r, fAmmStart) <= dato && dato <= GetU32(r, fAmmSlut);
    });
    return inde || !egen;
}

bool RelationPeriodeOK(uint32_t dato, uint32_t akti, uint32_t skfa)
{
    if (akti == 0 || skfa == 0 || akti >= RecAntal(kAkti) ||
        skfa >= RecAntal(kSkfa) || RecAntal(kSphp) <= 1)
        return true;
    bool egen = false;
    const bool inde = NogenRaekke(kSphp, [&](const uint8_t* r) {
        if (GetU32(r, fSphpAkti) != akti || GetU32(r, fSphpSkfa) != skfa) return false;
        egen = true;
        return GetU32(r, fSphpStart) <= dato && dato <= GetU32(r, fSphpSlut);
    });
    return inde || !egen;
}

int PeriodeFejl(uint32_t dato, uint32_t akti, uint32_t skfa)
{
    return AktiPeriodeOK(dato, akti) && RelationPeriodeOK(dato, akti, skfa) ? 0 : 1;
}

int DagMarkeret(uint32_t dato, uint32_t skka)
{
    uint32_t uge = 0;
    int ugedag = 0;
    DateToWeek(dato, &uge, &ugedag);
    const uint32_t aar = uge / 100, ugeNr = uge % 100;
    if (ugeNr < 1 || ugeNr > 53 || ugedag < 1 || ugedag > 7) return 0;
    const uint8_t* k = RecFra1(kSkka, skka);
    if (!k) return 0;
    const uint32_t start = GetU32(k, fSkkaStartAr), antal = GetU32(k, fSkkaAntalAr);
    if (aar < start || aar >= start + antal) return 0;
    // The calendar's years lie in consecutive kdagrel records: with start 2020, the year 2022
    // reads the record two after kaldagrel.
    const uint8_t* rel = RecFra1(kKdagrel, GetU32(k, fSkkaKaldagrel) + (aar - start));
    if (!rel) return 0;
    const uint8_t* dag = RecFra1(kKaldag, GetU32(rel, fKdagrelKaldag));
    if (!dag) return 0;
    // One byte per week, bit 0 for weekday 1: week 5, weekday 3 reads byte 4, bit 2.
    return (dag[fKaldagUge.Offset() + ugeNr - 1] >> (ugedag - 1)) & 1;
}

int SammenfaldsMinutter() { return gSammenfaldsInterval > 0 ? gSammenfaldsInterval : 0; }

uint32_t HHMMPlusMinutter(int32_t minutter, uint32_t hhmm)
{
    // The sum is signed, so a negative shift can pass below zero and be cut: 0005 with -10 gives
    // 0000.
    const int64_t m = int64_t(Minutter(hhmm)) + minutter;
    const uint32_t t = m < 0 ? 0 : uint32_t(m);
    return t / 60 * 100 + t % 60;
}

uint32_t PlusSammenfald(uint32_t hhmm) { return HHMMPlusMinutter(SammenfaldsMinutter(), hhmm); }

bool TidSammenfald(uint32_t start, uint32_t slut, uint32_t fra, uint32_t til)
{
    const uint32_t tol = uint32_t(SammenfaldsMinutter());
    // Strict comparisons: with tolerance 0, 0900 to 1000 does not meet 1000 to 1100 (600 > 600
    // fails); with 5 it does (605 > 600).
    return Minutter(start) < Minutter(til) + tol && Minutter(slut) + tol > Minutter(fra);
}
