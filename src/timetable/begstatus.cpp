/*
 * Reduces the flags, error byte and owner of an event row to one status code and turns such codes
 * into texts. BegStatusCode tests its cases in order of precedence, and its result can be passed
 * to StatusText or StatusName. Both search the tables through Find, which stops at the entry with
 * code 0, so code 0 itself has no text.
 */
#include "timetable/begstatus.h"

#include "store/settingvalues.h"
#include "store/globals.h"

const KodeTekst kBegStatusTab[] = {
    {1, " Central begivenhed "},  {2, " Lokal begivenhed "},         {3, " Sendt begivenhed "},
    {4, " Fejl ( <ctrl>+F10 ) "}, {80, " Fremmed begivenhed "},      {90, " Slettet begivenhed "},
    {91, " Slettet sendt begivenhed "}, {0, "Slut"},
};

// These codes share one number range with kBegStatusTab, because BegStatusCode returns either
// kind. StatusName looks in the status table first, so an error given a status number would show
// the status text.
const KodeTekst kBegFejlTab[] = {
    {10, " Aktiviteten findes ikke "},
    {11, " Udenfor aktivitetens periode "},
    {12, " Ingen ret til aktivitet "},
    {13, " Rettighed til aktivitet er låst "},
    {14, " Budget på aktivitet er låst "},
    {15, " Skolefag ikke på aktiviteten "},
    {16, " Fridag for aktiviteten "},
    {17, " Aktiviteten er allerede skemalagt "},
    {18, " Aktiviteten er aflyst "},
    {19, " Akti+Anfo allerede posteret "},
    {20, " Ansættelsesforholdet findes ikke "},
    {21, " Udenfor medarbejders periode "},
    {22, " Ingen ret til medarbejder "},
    {23, " Rettighed til medarbejder låst "},
    {25, " Skemarollen findes ikke "},
    {27, " Angiven norm passer ikke med udgr "},
    {28, " Medarbejder er skemalagt på et andet ansættelsesforhold "},
    {29, " Medarbejder er skemalagt "},
    {30, " Lokalet findes ikke "},
    {31, " Udenfor lokalets periode "},
    {32, " Ingen ret til lokalet "},
    {33, " Rettighed til lokalet er låst "},
    {35, " Lokalerollen findes ikke "},
    {39, " Lokalet er allerede skemalagt "},
    {40, " Skolefag findes ikke "},
    {41, " Ringesystem findes ikke "},
    {42, " Lektionen ikke i ringesystem "},
    {43, " Udenfor 'skolefag på holds' periode "},
    {45, " Fraværstypen findes ikke "},
    {46, " Ugyldig tid på begivenheden "},
    {60, " Ny begivenhed i låst periode "},
    {61, " Sletning i låst periode "},
    {62, " Sletning der ikke ejes af inst. "},
    {63, " Sletning med fraværs registrering. "},
    {64, " Sletning med eksamenssammenfald. "},
    {70, " Fejl i filformatet "},
    {71, " Fejl ved INSERT i Oracle "},
    {72, " Fejl ved DELETE i Oracle "},
    {73, " Ukendt databasefejl "},
    {79, " Ukendt systemfejl "},
    {0, "Slut"},
};

// Statuses and errors stand together here because StatusText searches a single table for each
// letter.
const KodeTekst kPostStatusTab[] = {
    {1, " Central post "},
    {2, " Lokal post "},
    {3, " Sendt post "},
    {10, " Aktiviteten findes ikke "},
    {11, " Udenfor aktivitetens periode "},
    {12, " Ingen ret til aktivitet "},
    {13, " Rettighed til aktivitet er låst "},
    {14, " Budget på aktivitet er låst "},
    {18, " Aktiviteten er aflyst "},
    {19, " Akti+Anfo allerede posteret "},
    {20, " Ansættelsesforholdet findes ikke "},
    {21, " Udenfor ansættelsesforholdets periode "},
    {22, " Ingen ret til ansættelsesforholdet "},
    {23, " Rettighed til ansættelsesforholdet er låst "},
    {24, " Budget på ansættelsesforholdet er låst "},
    {60, " Ny post i låst periode "},
    {61, " Sletning i låst periode "},
    {62, " Sletning af post, der ikke ejes af inst. "},
    {66, " Aktivitet på postering er ikke af type OVAK. "},
    {70, " Fejl i filformatet "},
    {71, " Fejl ved INSERT i Oracle "},
    {72, " Fejl ved DELETE i Oracle "},
    {73, " Ukendt databasefejl "},
    {79, " Ukendt systemfejl "},
    {80, " Fremmed post "},
    {90, " Slettet post "},
    {91, " Slettet sendt post "},
    {0, "Slut"},
};

// The order of the tests decides. An own row with flags 0x08 and error 61 gives 90, since deletion
// comes before the error; flags 0x30 without an error give 1, since 0x20 is tested before 0x10.
int BegStatusCode(uint8_t flags, uint8_t fejl, uint8_t ejer)
{
    if (int(ejer) != gInsNr || gSuperKarv) return 80;
    if ((flags & 0x08) && !(flags & 0x10)) return 90;
    if ((flags & 0x08) && (flags & 0x10)) return 91;
    if (fejl >= 1 && fejl <= 99) return fejl;
    if (fejl >= 100) return 0;
    if (flags & 0x20) return 1;
    if (flags & 0x10) return 3;
    return 2;
}

namespace {

// Null means no table or no such entry. A table must end with code 0, the only thing that stops
// the loop.
const char* Find(const KodeTekst* tab, int32_t kode)
{
    if (!tab) return nullptr;
    for (const KodeTekst* e = tab; e->kode != 0; ++e)
        if (e->kode == kode) return e->tekst;
    return nullptr;
}

}  // namespace

std::string StatusText(char letter, const KodeTekst* tab, int32_t kode)
{
    const KodeTekst* t = letter == 'F' ? kBegFejlTab : letter == 'B' ? kPostStatusTab : tab;
    const char* s = Find(t, kode);
    return s ? s : "";
}

// Code 91 gives " Slettet sendt begivenhe", cut at 24. Code 28 gives " Medarbejder er skemala",
// cut at 23, and a blank.
std::string StatusName(int32_t kode)
{
    constexpr size_t kLaengde = 24;
    std::string s;
    if (const char* t = Find(kBegStatusTab, kode))
        s = std::string(t).substr(0, kLaengde);
    else if (const char* f = Find(kBegFejlTab, kode))
        s = std::string(f).substr(0, kLaengde - 1);
    // The cuts above keep the text within 24, so this only adds blanks, all 24 of them for an
    // unknown code.
    s.resize(kLaengde, ' ');
    return s;
}
