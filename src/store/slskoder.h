// The absence codes of the central administration's absence register (SLS codes such as
// "710" time off in lieu) with their names. They are fetched from the web service at every
// load of all data; when it does not answer, the built-in list is used.
#pragma once

#include <cstdint>
#include <vector>

struct SlsKode {
    char Kode[8];    // zero-terminated
    char Navn[50];   // zero-terminated
};

// The codes in use; the count is gSlsKoder.size().
extern std::vector<SlsKode> gSlsKoder;

// Replaces gSlsKoder by the codes from the web service (the exchange's HentSlsKoder service)
// or, when it gives none, by the 21 built-in codes. Any number of calls leave one list.
void InitSlsKoder();

// The built-in list, in order.
extern const SlsKode kIndbyggedeSlsKoder[21];
