// The status code of an event row and the status texts: the event status table, the server's
// error table for events and the posting status table, each a list of {code, text} pairs
// ending in {0, "Slut"}. The status overviews, the event panel and the status filter share them.
#pragma once

#include <cstdint>
#include <string>

struct KodeTekst {
    int32_t kode;
    const char* tekst;
};

extern const KodeTekst kBegStatusTab[];   // event status: 1, 2, 3, 4, 80, 90, 91
extern const KodeTekst kBegFejlTab[];     // the server's error codes of events
extern const KodeTekst kPostStatusTab[];  // status and error codes of postings

// The status code of an event row: 80 for another installation's row or in the central
// edition; 90 deleted and not sent (flag 0x08 without 0x10), 91 deleted and sent; the server
// error when it is 1 to 99, 0 for an error byte of 100 or more; else 1 central (0x20), 3 sent
// (0x10) or 2 local. flags is the low byte of Status.
int BegStatusCode(uint8_t flags, uint8_t fejl, uint8_t ejer);

// The text of the first entry with the code: letter 'F' in the server error table, 'B' in the
// posting table, any other letter in the given table (null: none); "" when none has it.
std::string StatusText(char letter, const KodeTekst* tab, int32_t kode);

// The name of a status code, exactly 24 characters: the event status table's text cut to 24,
// else the error table's cut to 23, padded with blanks; 24 blanks for an unknown code.
std::string StatusName(int32_t kode);
