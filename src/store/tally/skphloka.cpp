/*
 * Keeps two tallies in memory: lessons per subject record, week and weekday, and booked lesson
 * slots per room with a yearly sum. Each Alloker function first frees the old tables, then takes
 * the record count and asks for zeroed memory. The cell functions turn 1-based weeks, days and
 * lessons into a place in a flat table, or return null. The counts belong to the layout, so they
 * are reset together with the pointers. A shortage of memory leaves the subject table null and the
 * program running, while for the room tables it ends the program.
 */
#include "store/tally/skphloka.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/log.h"
#include "store/absence.h"
#include "store/avs.h"
#include "store/catalogue.h"
#include "store/eventnumbers.h"
#include "store/events.h"
#include "store/period.h"
#include "store/tally/aktital.h"
#include "store/tally/medtal.h"
#include "store/tally/plantal.h"
#include "store/tally/tallyutil.h"

int32_t* skphAkkTab = nullptr;
uint32_t skphAkkSkphAntal = 0;
uint8_t* LokaOptalt = nullptr;
int32_t* LokaSumTab = nullptr;
uint32_t LokaTalLokaAntal = 0;
uint32_t LokaTalAarAntal = 0;

namespace {
void* SkphStdRealloc(void* p, size_t bytes) { return std::realloc(p, bytes); }
}  // namespace

void* (*gSkphRealloc)(void* p, size_t bytes) = SkphStdRealloc;

namespace {

size_t SkphVaerdier() { return size_t(skphAkkSkphAntal) * size_t(gAntalUger) * 7; }

const char* SystemFejl(int fejl) { return std::strerror(fejl ? fejl : ENOMEM); }

}  // namespace

// --- Subject tally --------------------------------------------------------------------------

int32_t* SkphAkkCell(uint32_t skph, int ugeKol, int dag)
{
    if (!skphAkkTab || skph >= skphAkkSkphAntal || ugeKol < 1 || ugeKol > gAntalUger || dag < 1 || dag > 7)
        return nullptr;
    // Example with 100 records: record 5, week column 2, weekday 3 gives (1 x 7 + 2) x 100 + 5 =
    // 905.
    return skphAkkTab + (size_t(ugeKol - 1) * 7 + size_t(dag - 1)) * skphAkkSkphAntal + skph;
}

void MemErrorHandler(size_t bytes)
{
    // errno is copied before the first log call, which may change it. SystemFejl reports a value
    // of 0 as ENOMEM.
    const int fejl = errno;
    LogPrintf("** Fejl: Hukommelses fejl: %s\n", SystemFejl(fejl));
    if (bytes != 0)
        LogPrintf("Funktion: %s, %s, Ønsket mem i byte=%i\n", "_MemErrorHandler", "MemErrorHandler", int(bytes));
    else
        LogPrintf("Funktion: %s, %s\n", "_MemErrorHandler", "MemErrorHandler");
}

// Needs skphAkkSkphAntal set, since the table size comes from it. skphAkkTab is assigned once the
// memory is whole and zeroed, so after a failure it keeps the null that FreeSkphTalTab left, and
// SkphAkkCell then returns null.
void AllocSkph()
{
    const size_t n = SkphVaerdier();
    const size_t hel = n * sizeof(int32_t);
    // With the program's own allocator the table comes zeroed from the system: a large table's
    // pages are then zeroed as the events first touch them, and the days no event falls on
    // never are.
    if (gSkphRealloc == SkphStdRealloc)
        if (auto* tab = static_cast<int32_t*>(TabCalloc(n, sizeof(int32_t)))) {
            skphAkkTab = tab;
            return;
        }
    errno = 0;
    // An empty table still asks for one element, because realloc with size 0 may return null,
    // which would look like a shortage.
    auto* tab = static_cast<int32_t*>(gSkphRealloc(nullptr, hel ? hel : sizeof(int32_t)));
    if (!tab) {
        MemErrorHandler(hel);
        const size_t halv = (n + 1) / 2;
        LogPrintf("** Info: Alloker det 1. halve mem: %i\n", int(halv));
        errno = 0;
        tab = static_cast<int32_t*>(gSkphRealloc(nullptr, halv * sizeof(int32_t)));
        if (!tab) {
            LogPrintf("** Fejl: Hukommelses fejl: %s\n", SystemFejl(errno));
            LogPrintf("Funktion: %s, %s, Det 1. halve af Ønsket mem i byte=%i\n", "_AllocSkph", "AllocSkph",
                      int(halv * sizeof(int32_t)));
            return;
        }
        LogPrintf("** Info: Alloker det 2. halve mem: %i\n", int(n));
        errno = 0;
        auto* hele = static_cast<int32_t*>(gSkphRealloc(tab, hel));
        if (!hele) {
            LogPrintf("** Fejl: Hukommelses fejl: %s\n", SystemFejl(errno));
            LogPrintf("Funktion: %s, %s, Det 2. halve af Ønsket mem i byte=%i\n", "_AllocSkph", "AllocSkph",
                      int(hel / 2));
            // A failed realloc leaves the old block in place, so the first half is still owned
            // here.
            TabFree(tab);
            return;
        }
        tab = hele;
    }
    // realloc does not clear new memory, unlike the calloc path above.
    std::memset(tab, 0, hel);
    skphAkkTab = tab;
}

void FreeSkphTalTab()
{
    LogPrintf("Funktion: %s, %s, Free'er mem i skphAkkTab\n", "_FreeSkphTalTab", "FreeSkphTalTab");
    TabFree(skphAkkTab);
    skphAkkTab = nullptr;
    skphAkkSkphAntal = 0;
}

void AllokerSkphTalTab()
{
    FreeSkphTalTab();
    LogMemoryUse("AllokerSkphTalTab");
    // Counted after the release, because FreeSkphTalTab sets the count to 0, and before AllocSkph,
    // which sizes the table by it.
    skphAkkSkphAntal = tally::Antal(&gTabData_skph);
    AllocSkph();
    LogPrintf("Funktion: %s, %s, Ønsket mem i byte=%i\n", "_AllokerSkphTalTab", "AllokerSkphTalTab",
              int(SkphVaerdier() * sizeof(int32_t)));
    LogMemoryUse("AllokerSkphTalTab");
}

// --- Room tallies ---------------------------------------------------------------------------

uint8_t* LokaOptaltCell(uint32_t loka, int aarIdx, int uge, int dag, int lektion)
{
    if (!LokaOptalt || loka >= LokaTalLokaAntal || aarIdx < 0 || uint32_t(aarIdx) >= LokaTalAarAntal ||
        uge < 1 || uge > 53 || dag < 1 || dag > 7 || lektion < 1 || lektion > 48)
        return nullptr;
    // Example with 10 rooms: room 2, year index 1, week 3, day 4, lesson 5 gives ((53 + 2) x 10 +
    // 2) x 336 + 3 x 48 + 4 = 185620.
    return LokaOptalt + ((size_t(aarIdx) * 53 + size_t(uge - 1)) * LokaTalLokaAntal + loka) * 336 +
           size_t(dag - 1) * 48 + size_t(lektion - 1);
}

int32_t* LokaSumCell(uint32_t loka, int aarIdx)
{
    if (!LokaSumTab || loka >= LokaTalLokaAntal || aarIdx < 0 || uint32_t(aarIdx) >= LokaTalAarAntal)
        return nullptr;
    return LokaSumTab + size_t(loka) * LokaTalAarAntal + size_t(aarIdx);
}

// The year sum counts a slot once however many events share it. With lektioner1000 = 1000, two
// bookings take the count to 2 and the sum to 1000; the first removal leaves the sum alone, the
// second takes it back to 0. A removal must pass the same lektioner1000 as the booking that filled
// the slot, or the sum drifts.
void BogforLoka(uint32_t loka, int aarIdx, int uge, int dag, int lektion, int faktor, int32_t lektioner1000)
{
    uint8_t* slot = LokaOptaltCell(loka, aarIdx, uge, dag, lektion);
    int32_t* sum = LokaSumCell(loka, aarIdx);
    if (!slot || !sum) return;
    if (faktor > 0) {
        // One more would wrap the byte to 0, and the slot would look free.
        if (*slot == UINT8_MAX) return;
        if (++*slot == 1) *sum += lektioner1000;
    } else {
        if (*slot == 0) return;
        if (--*slot == 0) *sum -= lektioner1000;
    }
}

void FreeLokaSumTab()
{
    LogPrintf("Funktion: %s, %s, Free'er mem i lokaOptalt\n", "_FreeLokaSumTab", "FreeLokaSumTab");
    TabFree(LokaSumTab);
    TabFree(LokaOptalt);
    LokaSumTab = nullptr;
    LokaOptalt = nullptr;
    LokaTalLokaAntal = 0;
    LokaTalAarAntal = 0;
}

void AllokerLokaTalTab()
{
    FreeLokaSumTab();
    const uint32_t rum = tally::Antal(&gTabData_loka);
    const uint32_t aar = uint32_t(gAntalAar > 0 ? gAntalAar : 0);
    LokaSumTab = tally::AllokerTab<int32_t>(size_t(rum) * aar, "LokaSumTab != NULL");
    const size_t bytes = size_t(rum) * aar * kLokaAarBytes;
    LogPrintf("Funktion: %s, %s, Ønsket mem i byte=%i\n", "_AllokerLokaTalTab", "AllokerLokaTalTab", int(bytes));
    LokaOptalt = tally::AllokerTab<uint8_t>(bytes, "LokaOptalt != NULL");
    LokaTalLokaAntal = rum;
    LokaTalAarAntal = aar;
}

// --- Release of everything ------------------------------------------------------------------

void FreeAllTally()
{
    FrigivAnfoAktiGrund(&AnfoAktiGrund);
    FreePlanTalUgeTab();
    FreePlanTalMndTab();
    FreePlanTab();
    FreeAktiTal();
    FreeMedTal();
    FreeMedTalFerieTab();
    FreeMedTalArbejdstidTab();
    FreeLokaSumTab();
    FreeSkphTalTab();
    FreeSpecielTab();
    FreeEventViews();
    FreeAktiPrioOrigTab();
}
