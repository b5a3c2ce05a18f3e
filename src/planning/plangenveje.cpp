#include "planning/plangenveje.h"

#include "kit/grid.h"

namespace {

constexpr int kNed = int(kWmKeyDown);

#define GENVEJ(shift, ctrl, vk, tekst, tast) {shift, ctrl, 0, kNed, int(vk), 0, tekst, tast}
#define SLUT {0, 0, 0, 0, 0, 0, nullptr, ""}

KeyRec gGruppe[] = {
    GENVEJ(0, 0, kVkReturn, "Åbner planvinduet med aktuel gruppe.", "<Enter>"),
    GENVEJ(0, 0, kVkF2, "Åbner aktuel felt for editering.", "<F2>"),
    GENVEJ(0, 1, 'T', "Åbner tildelingsvinduet.", "<Ctrl + T>"),
    GENVEJ(0, 1, 'P', "Åbner periodevinduet med uge opdeling.", "<Ctrl + P>"),
    GENVEJ(0, 0, kVkDelete, "Sletter aktuel gruppe.", "<Delete>"),
    GENVEJ(0, 0, kVkEscape, "Luk vindue.", "<Escape>"),
    GENVEJ(0, 1, kVkF4, "Luk vindue.", "<Ctrl>  + <F4>"),
    SLUT,
};

KeyRec gPerioder[] = {
    GENVEJ(0, 0, kVkF2, "Retter aktuel uge.", "<F2>"),
    GENVEJ(0, 0, kVkDelete, "Sletter aktuel periode.", "<Delete>"),
    GENVEJ(0, 0, kVkEscape, "Luk vindue.", "<Escape>"),
    SLUT,
};

KeyRec gTildel[] = {
    GENVEJ(0, 0, kVkSpace, "Tilføjer til eller fjerner fra aktuel plangruppe.", "<Mellemrum>"),
    GENVEJ(0, 0, kVkPageDown, "Skifter mellem aktiviteter og medarbejdere.", "<Page Down>"),
    GENVEJ(1, 0, kVkDelete, "Fjerner alle fra aktuel plangruppe.", "<Shift> + <Delete>"),
    GENVEJ(0, 1, kVkDelete, "Fjerner alle fra alle viste plangrupper.", "<Ctrl> + <Delete>"),
    GENVEJ(0, 0, kVkEscape, "Luk vindue.", "<Escape>"),
    SLUT,
};

#define VALG(noun)                                                                                   \
    GENVEJ(0, 0, kVkSpace, "Vælger eller fravælger aktuel " noun ".", "<Mellemrum>"),                     \
        GENVEJ(0, 0, kVkInsert, "Vælger aktuel " noun ".", "<Insert>"),                                   \
        GENVEJ(0, 0, kVkDelete, "Fravælger aktuel " noun ".", "<Delete>"),                                \
        GENVEJ(0, 0, kVkReturn, "Vælger aktuel " noun " og lukker listen.", "<Enter>"),                   \
        GENVEJ(0, 1, 'A', "Markerer planrækkens valgte.", "<Ctrl + A>"),                                  \
        GENVEJ(0, 0, kVkEscape, "Luk vindue.", "<Escape>")

KeyRec gValgAkti[] = {VALG("aktivitet"), SLUT};
KeyRec gValgAnfo[] = {VALG("medarbejder"), SLUT};

#undef VALG
#undef GENVEJ
#undef SLUT

ShortCutTab gGruppeTab{0, gGruppe};
ShortCutTab gPerioderTab{0, gPerioder};
ShortCutTab gTildelTab{0, gTildel};
ShortCutTab gValgAktiTab{0, gValgAkti};
ShortCutTab gValgAnfoTab{0, gValgAnfo};

}  // namespace

ShortCutTab* PlanGruppeShortCuts() { return &gGruppeTab; }
ShortCutTab* PlanPerioderShortCuts() { return &gPerioderTab; }
ShortCutTab* TildelPlanGruppeShortCuts() { return &gTildelTab; }
ShortCutTab* PlanValgShortCuts(char kind) { return kind == 'M' ? &gValgAnfoTab : &gValgAktiTab; }
