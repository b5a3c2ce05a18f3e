// The small editor dialogs: the re-send date question, and the four in-place editors that a
// caller places exactly over the cell it edits (a text, a number, a role from a code list,
// a schedule priority). Each in-place editor is opened with a record of the caller's that
// carries its place and starting value in and the result out; Cancel leaves it as it was.
// The dialogs themselves are kit/ui/editdlg.h; what needs no window is here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/drawctx.h"

// ---- the re-send date (dialog 142) ----------------------------------------------------------

// The field's text read as a whole number: a date (yyyymmdd) within the planning period
// (gFraDato ... gTilDato, both included) that exists. False for anything else.
bool GensendDatoOk(const char* tekst, uint32_t* dato);
// The refusal, naming the period's first and last date.
std::string GensendFejlTekst();
constexpr const char* kGensendFejlTitel = "Fejl i dato";

// ---- the in-place editors' records ----------------------------------------------------------

// Text: the buffer (the caller's, Max + 1 bytes) holds the starting text and gets the
// result. Resultat tells which of the caller's three buttons ended it with a click (13, 14,
// 15), 0 otherwise.
struct InPlaceTekstRec {
    KitWnd Dlg = nullptr;
    KitWnd Edit = nullptr;
    DrawCtx Dc{};
    int Max = 0;
    int X = 0, Y = 0;              // screen
    char* Tekst = nullptr;
    uint8_t MarkerAlt = 0;
    int Resultat = 0;
    KitWnd Knapper[3] = {};
    int Bredde = 0, Hoejde = 0;
};

// Number: Vaerdi is the starting value in and the result out (-1 for an empty entry).
struct InPlaceTalRec {
    KitWnd Dlg = nullptr;
    KitWnd Edit = nullptr;
    DrawCtx Dc{};
    int VenstreMargen = 0, HoejreMargen = 0;
    int X = 0, Y = 0;
    int Cifre = 0, Decimaler = 0;
    float Vaerdi = 0;
    float Max = 0, Min = 0, Ekstra = 0;   // upper and lower limit, an extra value allowed
    uint8_t NulTilladt = 0;
    uint8_t MarkerAlt = 0;
    int Bredde = 0, Hoejde = 0;           // set by the editor
};

// A role from a code list: 'M' the schedule roles (skemarol), anything else the room roles
// (lokrolle). Vaerdi is the record number chosen.
struct InPlaceKodeRec {
    KitWnd Dlg = nullptr;
    KitWnd Kombo = nullptr;
    int X = 0, Y = 0;
    int Vaerdi = 0;
    char Art = 'M';
    int Bredde = 0, Hoejde = 0;
    std::vector<uint32_t> Poster;         // the record behind each entry, filled by the editor
};

// A schedule priority: 0 none, 1 prioritised, 2 yielding.
struct InPlacePrioritetRec {
    KitWnd Dlg = nullptr;
    KitWnd Kombo = nullptr;
    int X = 0, Y = 0;
    int Vaerdi = 0;
    int Bredde = 0, Hoejde = 0;
    std::vector<int> Vaerdier;
};

// ---- what the number editor accepts ---------------------------------------------------------

// The starting text: the value with the integer digits + 1 places and the decimals, with a
// decimal comma.
std::string InPlaceTalStartTekst(const InPlaceTalRec& r);
enum class InPlaceTalSvar { Ok, Tom, Afvist };
// The typed text: empty or a lone "-" gives Tom (the value -1). Otherwise a comma counts as a
// point, and only blanks, points and digits may stand in it; the number must lie within the
// limits or equal the extra value, and may be 0 only when that is allowed.
InPlaceTalSvar InPlaceTalLaes(const InPlaceTalRec& r, const char* tekst, float* vaerdi);
std::string InPlaceTalFejlTekst(const InPlaceTalRec& r);
constexpr const char* kInPlaceTalFejlTitel = "Fejl i tal";

// ---- the code list and the priorities -------------------------------------------------------

struct InPlaceLinje {
    std::string tekst;
    uint32_t post;
};
// The entries of the code list: every own live record (status 10-29) of the kind's table
// from record 1 on. Schedule roles "%-5s  %c  %-15s": Rolle, a sign, Betegnelse; the sign is
// 147 for a role beginning with AK (any case), else 224 for one that makes postings and 226
// for one that does not, one higher when it checks schedule overlaps. Room roles
// "%c  %c  %-15s": Lokalerolle, 225 when it checks overlaps else 224, and the Betegnelse of
// its room-role type.
std::vector<InPlaceLinje> InPlaceKodeLinjer(char art);
// The entry of a record (-1 when it is not listed).
int InPlaceKodeIndeks(const std::vector<InPlaceLinje>& linjer, uint32_t post);

// The three priorities and their values.
struct InPlacePrioritet {
    const char* tekst;
    int vaerdi;
};
extern const InPlacePrioritet kInPlacePrioriteter[3];
