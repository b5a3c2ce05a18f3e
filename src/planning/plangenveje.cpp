/*
 * Fixed tables of the shortcuts shown for the plan-group windows, and the functions that hand them
 * out. The macros build constant arrays of KeyRec, and a ShortCutTab pairs an array with an entry
 * index that starts at 0. The accessors return pointers into one object for the whole program, so
 * an index written through such a pointer is still there at the next call.
 */
#include "planning/plangenveje.h"

#include "kit/grid.h"

namespace {

constexpr int kNed = int(kWmKeyDown);

// The values fill KeyRec in member order, so a change to that record's layout must be followed
// here and in SLUT.
#define GENVEJ(shift, ctrl, vk, tekst, tast) {shift, ctrl, 0, kNed, int(vk), 0, tekst, tast}
// Must stay the last entry of an array: the ShortCutTab gets no count along with it.
#define SLUT {0, 0, 0, 0, 0, 0, nullptr, ""}

const KeyRec gGruppe[] = {
    GENVEJ(0, 0, kVkReturn, "Åbner planvinduet med aktuel gruppe.", "<Enter>"),
    GENVEJ(0, 0, kVkF2, "Åbner aktuel felt for editering.", "<F2>"),
    GENVEJ(0, 1, 'T', "Åbner tildelingsvinduet.", "<Ctrl + T>"),
    GENVEJ(0, 1, 'P', "Åbner periodevinduet med uge opdeling.", "<Ctrl + P>"),
    GENVEJ(0, 0, kVkDelete, "Sletter aktuel gruppe.", "<Delete>"),
    GENVEJ(0, 0, kVkEscape, "Luk vindue.", "<Escape>"),
    GENVEJ(0, 1, kVkF4, "Luk vindue.", "<Ctrl>  + <F4>"),
    SLUT,
};

const KeyRec gPerioder[] = {
    GENVEJ(0, 0, kVkF2, "Retter aktuel uge.", "<F2>"),
    GENVEJ(0, 0, kVkDelete, "Sletter aktuel periode.", "<Delete>"),
    GENVEJ(0, 0, kVkEscape, "Luk vindue.", "<Escape>"),
    SLUT,
};

const KeyRec gTildel[] = {
    GENVEJ(0, 0, kVkSpace, "Tilføjer til eller fjerner fra aktuel plangruppe.", "<Mellemrum>"),
    GENVEJ(0, 0, kVkPageDown, "Skifter mellem aktiviteter og medarbejdere.", "<Page Down>"),
    GENVEJ(1, 0, kVkDelete, "Fjerner alle fra aktuel plangruppe.", "<Shift> + <Delete>"),
    GENVEJ(0, 1, kVkDelete, "Fjerner alle fra alle viste plangrupper.", "<Ctrl> + <Delete>"),
    GENVEJ(0, 0, kVkEscape, "Luk vindue.", "<Escape>"),
    SLUT,
};

// `noun` must be a string literal, since it is joined with its neighbours: VALG("aktivitet") gives
// "Vælger aktuel aktivitet.". There is no trailing comma, so the user of the macro writes it.
#define VALG(noun)                                                                                   \
    GENVEJ(0, 0, kVkSpace, "Vælger eller fravælger aktuel " noun ".", "<Mellemrum>"),                     \
        GENVEJ(0, 0, kVkInsert, "Vælger aktuel " noun ".", "<Insert>"),                                   \
        GENVEJ(0, 0, kVkDelete, "Fravælger aktuel " noun ".", "<Delete>"),                                \
        GENVEJ(0, 0, kVkReturn, "Vælger aktuel " noun " og lukker listen.", "<Enter>"),                   \
        GENVEJ(0, 1, 'A', "Markerer planrækkens valgte.", "<Ctrl + A>"),                                  \
        GENVEJ(0, 0, kVkEscape, "Luk vindue.", "<Escape>")

const KeyRec gValgAkti[] = {VALG("aktivitet"), SLUT};
const KeyRec gValgAnfo[] = {VALG("medarbejder"), SLUT};

#undef VALG
#undef GENVEJ
#undef SLUT

// The windows' shortcut tables, each with the entry last chosen.
struct PlanGenveje {
    ShortCutTab Gruppe{0, gGruppe};
    ShortCutTab Perioder{0, gPerioder};
    ShortCutTab Tildel{0, gTildel};
    ShortCutTab ValgAkti{0, gValgAkti};
    ShortCutTab ValgAnfo{0, gValgAnfo};
};
// Not const, because the accessors give out writable pointers.
PlanGenveje gTabeller;

}  // namespace

ShortCutTab* PlanGruppeShortCuts() { return &gTabeller.Gruppe; }
ShortCutTab* PlanPerioderShortCuts() { return &gTabeller.Perioder; }
ShortCutTab* TildelPlanGruppeShortCuts() { return &gTabeller.Tildel; }
// A kind other than 'M' gets the activity list, not a null pointer.
ShortCutTab* PlanValgShortCuts(char kind) { return kind == 'M' ? &gTabeller.ValgAnfo : &gTabeller.ValgAkti; }
