/*
 * Looks up the caption, default width and cell text of the computed columns in one table of rows,
 * and holds the helpers that the formatters share. FormatCalcField blanks the buffer, makes sure
 * that colours can be written and calls the formatter in the code's row, which writes over the
 * blanks or leaves them. A row is found by subtracting the first code, so the table may have no
 * gaps; this is checked when compiling. The formatters read the edited event, the symbol font and
 * the own-event counts from gCalcFieldInput, so callers set it before they ask for a text.
 */
#include "store/calcfields.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/frontend.h"
#include "platform/messages.h"
#include "store/settingvalues.h"
#include "store/staffperiods.h"
#include "store/budget.h"
#include "store/calcfields_rows.h"
#include "store/format.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/services.h"
#include "store/tally/plantal.h"
#include "store/avs.h"

// The header's reference aliases (gCalcFieldEditor, gEgneBegAnfo and so on) are bound to the
// members of this object, so a write through an alias and a write here are the same.
CalcFieldInput gCalcFieldInput;

namespace calc {

// code, caption, default width, formatter
constexpr Raekke kRaekker[kSidsteKode - kFoersteKode + 1] = {
    {203, "Særlig skema", 20, Fravaer},
    {204, "Hjælpe aktivitet", 30, Fravaer},
    {205, "", 2, TidsHoved},
    {206, "", 2, TidsHoved},
    {207, "", 1, TidsHoved},
    {208, "", 1, HaandetInd},
    {209, "", 2, HaandetInd},
    {210, "Navn", 25, AnfoKolonne},
    {211, "", 7, TidsHoved},
    {212, "", 1, TidsHoved},
    {213, "", 1, TidsHoved},
    {214, "", 1, HaandetInd},
    {215, "", 0, Blank},
    {216, "", 0, Blank},
    {217, "Rolle", 9, ObjektKolonne},
    {218, "Min.", 6, EditorKolonne},
    {219, "Rolle", 4, ObjektKolonne},
    {220, "", 0, TidsHoved},
    {221, "", 0, TidsHoved},
    {222, "", 0, TidsHoved},
    {223, "", 0, HaandetInd},
    {224, "Initialer", 0, AnfoKolonne},
    {225, "", 0, TidsHoved},
    {226, "", 0, TidsHoved},
    {227, "", 0, HaandetInd},
    {228, "", 0, TidsHoved},
    {229, "Type", 0, AnfoKolonne},
    {230, "", 0, Blank},
    {231, "Insnr", 0, HaandetInd},
    {232, "", 0, HaandetInd},
    {233, "", 0, HaandetInd},
    {234, "Starttid", 0, HaandetInd},
    {235, "Sluttid", 0, HaandetInd},
    {236, "Ringetid", 0, HaandetInd},
    {237, "", 0, HaandetInd},
    {238, "", 0, Blank},
    {239, "Type", 4, AktiKolonne},
    {240, "", 0, HaandetInd},
    {241, "", 0, Blank},
    {242, "", 0, TidsHoved},
    {243, "", 0, TidsHoved},
    {244, "Ringe Gruppe", 0, ObjektKolonne},
    {245, "", 0, HaandetInd},
    {246, "Aftale/Normsystem", 21, AnfoKolonne},
    {247, "", 0, AnfoKolonne},
    {248, "", 0, Blank},
    {249, "", 0, Blank},
    {250, "", 0, Blank},
    {251, "", 0, Blank},
    {252, "", 0, Blank},
    {253, "", 0, Blank},
    {254, "Elever på fag", 4, EditorKolonne},
    {255, "Lektioner", 4, EditorKolonne},
    {256, "Budget", 4, EditorKolonne},
    {257, "Difference", 4, EditorKolonne},
    {258, "Akkord", 1, EditorKolonne},
    {259, "", 0, TidsHoved},
    {260, "", 0, TidsHoved},
    {261, "", 0, TidsHoved},
    {262, "", 0, TidsHoved},
    {263, "", 0, TidsHoved},
    {264, "", 0, HaandetInd},
    {265, "", 0, TidsHoved},
    {266, "", 0, AktiKolonne},
    {267, "", 0, ObjektKolonne},
    {268, "", 0, HaandetInd},
    {269, "", 0, HaandetInd},
    {270, "", 0, HaandetInd},
    {271, "", 0, HaandetInd},
    {272, "", 0, TidsHoved},
    {273, "", 0, AktiKolonne},
    {274, "", 0, Blank},
    {275, "", 0, AktiKolonne},
    {276, "Aftale", 3, AnfoKolonne},
    {277, "Afdeling", 6, AnfoKolonne},
    {278, "Ansvarsområde", 5, AnfoKolonne},
    {279, "", 0, HaandetInd},
    {280, "", 0, HaandetInd},
    {281, "", 0, HaandetInd},
    {282, "Eg.Beg.", 0, HaandetInd},
    {283, "Sl. Beg.", 0, HaandetInd},
    {284, "Fr. Beg.", 0, HaandetInd},
    {285, "Eg. Poster", 0, HaandetInd},
    {286, "Sl. Poster", 0, HaandetInd},
    {287, "Fr. Poster", 0, HaandetInd},
    {288, "Periode", 0, AktiKolonne},
    {289, "Periode", 0, ObjektKolonne},
    {290, "Periode", 0, AnfoKolonne},
    {291, "", 0, HaandetInd},
    {292, "", 0, TidsHoved},
    {293, "Antal Fag", 0, AktiKolonne},
    {294, "", 0, ObjektKolonne},
    {295, "", 0, Blank},
    {296, "", 0, ObjektKolonne},
    {297, "", 0, ObjektKolonne},
    {298, "", 0, Blank},
    {299, "Ialt:", 0, Summering},
    {300, "Bud:", 0, Summering},
    {301, "Diff:", 0, Summering},
    {302, "Lek. Ialt", 0, Summering},
    {303, "Akk:", 0, Summering},
    {304, "Akk:", 0, Summering},
    {305, "Uge:", 0, Summering},
    {306, "Akk: Lek:", 0, Blank},
    {307, "Akk: Tim:", 0, Blank},
    {308, "Undervisning", 7, StaffKonto},
    {309, "Rettearbejde", 7, StaffKonto},
    {310, "Eksamen", 7, StaffKonto},
    {311, "Ferie m.m.", 7, StaffKonto},
    {312, "Pæd.pulje", 7, StaffKonto},
    {313, "Andre timer", 7, StaffKonto},
    {314, "Ialt", 7, StaffKonto},
    {315, "Norm", 7, StaffKonto},
    {316, "Sving", 7, StaffKonto},
    {317, "Norm ialt", 7, StaffKonto},
    {318, "Læst", 7, StaffKonto},
    {319, "Udbetalt", 7, StaffKonto},
    {320, "Læst ialt", 7, StaffKonto},
    {321, "Resultat", 7, StaffKonto},
    {322, "Medarbejdertype", 15, AnfoKolonne},
    {323, "Personalekategori", 5, AnfoKolonne},
    {324, "Stillingskode", 7, AnfoKolonne},
    {325, "U ialt", 7, StaffKonto},
    {326, "A ialt", 7, StaffKonto},
    {327, "Elevlek", 6, AktiKonto},
    {328, "Budget", 6, AktiKonto},
    {329, "Dif", 6, AktiKonto},
    {330, "Lærerlek", 6, AktiKonto},
    {331, "Budget", 6, AktiKonto},
    {332, "Dif", 6, AktiKonto},
    {333, "Timer", 6, AktiKonto},
    {334, "Budget", 6, AktiKonto},
    {335, "Dif", 6, AktiKonto},
    {336, "", 16, AktiKonto},
    {337, "", 13, AktiKonto},
    {338, "", 11, AktiKonto},
    {339, "Lokaleansvarlig", 0, ObjektKolonne},
    {340, "Undervisn.pladser", 4, ObjektKolonne},
    {341, "Ialt", 15, HaandetInd},
    {342, "Lek. Ialt", 9, ObjektKolonne},
    {343, "", 0, StaffUge},
    {344, "Arb.Tlf.", 0, AnfoKolonne},
    {345, "Pri.Tlf.", 0, AnfoKolonne},
    {346, "Forventet", 7, StaffKonto},
    {347, "", 0, HaandetInd},
    {348, "", 0, Blank},
    {349, "Elever i dag", 0, AktiKolonne},
    {350, "Hold", 0, AktiKolonne},
    {351, "Undervisningsforløb", 1, AktiKolonne},
    {352, "Undervisningsforløb", 0, AktiKolonne},
    {353, "Lektioner på valgt aktivitet", 3, HaandetInd},
    {354, "Undervist elever mest på valgt fag", 3, HaandetInd},
    {355, "Plan Lek. pr. uge", 3, Blank},
    {356, "% af norm", 4, StaffKonto},
    {357, "Plan Lek. anfo", 3, EditorKolonne},
    {358, "U Plan", 0, StaffKonto},
    {359, "A Plan", 0, StaffKonto},
    {360, "R Plan", 0, StaffKonto},
    {361, "E Plan", 0, StaffKonto},
    {362, "Diff U", 0, StaffKonto},
    {363, "Diff A", 0, StaffKonto},
    {364, "Diff R", 0, StaffKonto},
    {365, "Diff E", 0, StaffKonto},
    {366, "Akk: Lek:", 0, EditorKolonne},
    {367, "", 0, EditorKolonne},
    {368, "", 0, Blank},
    {369, "ULekt", 4, StaffUge},
    {370, "3Uger", 4, StaffUge},
    {371, "Overført", 10, Ferie},
    {372, "Optjent", 10, Ferie},
    {373, "Planlagt", 10, Ferie},
    {374, "Afholdt", 10, Ferie},
    {375, "Rest", 10, Ferie},
    {376, "Optjent", 10, Ferie},
    {377, "Planlagt", 10, Ferie},
    {378, "Afholdt", 10, Ferie},
    {379, "Rest", 10, Ferie},
    {380, "Initialer", 0, AnfoKolonne},
    {381, "Opgørelsesperiode", 0, AnfoKolonne},
    {382, "Arbejdstid", 0, StaffKonto},
    {383, "Særlig skema", 0, StaffKonto},
    {384, "Antal ske", 6, ObjektKolonne},
    {385, "Prioritet", 4, AktiKolonne},
    {386, "", 0, HaandetInd},
};

namespace {

// Row i must carry code 203 + i: code 299, for example, is read at index 96. A row left out shifts
// those after it and leaves a last row with code 0, and either makes this false.
constexpr bool Sammenhaengende()
{
    for (int i = 0; i <= kSidsteKode - kFoersteKode; ++i)
        if (kRaekker[i].Kode != kFoersteKode + i) return false;
    return true;
}
static_assert(Sammenhaengende(), "one row for each code, in order");

}  // namespace

// Leaves the blanks that FormatCalcField has already written, so the cell is empty but still 254
// characters long.
bool Blank(const Celle&) { return true; }

// --- Text helpers ---------------------------------------------------------------------------------

void Skriv(char* text, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    // The terminating zero lands right after the written text, so the string is then only as long
    // as that text and the blanks behind it no longer count. Formatters that want padding must ask
    // for it in the format or set single characters instead.
    std::vsnprintf(text, kTekst, fmt, ap);
    va_end(ap);
}

// Copies by length because a string_view need not end in a zero, and cuts at kTekst - 1 bytes to
// leave room for one. An empty s turns the blank cell into an empty string.
void Kopi(char* text, std::string_view s)
{
    const size_t n = std::min(s.size(), kTekst - 1);
    std::memcpy(text, s.data(), n);
    text[n] = '\0';
}

void Fit(char* text, int32_t v, int width) { FormatLongFit(v, width, text, kTekst); }

// Writes v / deler with a decimal comma; deler must be 10 to the power of decimaler, and bredde
// pads only the part before the comma. With deler 100 and 2 decimals, -150 splits into -1 and 50
// and gives "-1,50".
std::string SignedDecimal(int bredde, int64_t v, int deler, int decimaler)
{
    const int64_t hel = v / deler;
    // At most 20 characters of padding, so that the whole part fits in hb.
    bredde = std::min(std::max(bredde, 0), 20);
    // The remainder takes the sign of v, so it is made positive; otherwise a second minus would
    // follow the comma.
    const int64_t rest = std::llabs(v % deler);
    char hb[32];
    // A whole part of 0 has no sign of its own: -50 with deler 100 would read "0,50" without this
    // case, and gives "-0,50" with it.
    if (v < 0 && hel == 0)
        std::snprintf(hb, sizeof hb, "%*s", bredde, "-0");
    else
        std::snprintf(hb, sizeof hb, "%*lld", bredde, static_cast<long long>(hel));
    char out[64];
    std::snprintf(out, sizeof out, "%s,%0*lld", hb, decimaler, static_cast<long long>(rest));
    return out;
}

int32_t HeleLek(int32_t x) { return RoundThousandths(x); }
// Rounds before the cast, which alone would cut 7.6 to 7.
int32_t HeleTimer(double x) { return int32_t(RoundDecimals(0, x)); }

// Marks how a period lies against the shown one, gFraDato to gTilDato: a star in front when it
// starts earlier, one inside the brackets when the two overlap, one behind when it ends later. A
// period that starts earlier and ends within the shown one gives "*(*) ". Only five characters are
// set and no zero is written, so text must already be a terminated string, as FormatCalcField
// leaves it.
void PeriodeMaerke(char* text, uint32_t fra, uint32_t til)
{
    text[0] = fra < gFraDato ? '*' : ' ';
    text[1] = '(';
    text[2] = (fra <= gTilDato && til >= gFraDato) ? '*' : ' ';
    text[3] = ')';
    text[4] = til > gTilDato ? '*' : ' ';
}

// font may be null, as it is for callers that come through FormatUdenStil; the mark is then
// written without its font being handed out.
void SaetFont(void** font)
{
    if (font) *font = gCalcSymbolFont;
}

char TidsMode(void* window)
{
    if (!window) return 'L';
    // Only 'D' and 'T' are taken over from the window; any other answer, 0 included, counts as
    // 'L'.
    const intptr_t svar = SendUiMessage(window, UM_GET_TIDSMODE);
    return svar == 'D' || svar == 'T' ? char(svar) : 'L';
}

// --- Records ---------------------------------------------------------------------------------------

bool GyldigAnfo(uint32_t rec) { return rec >= 1 && rec < RecAntal(kAnfo); }
// Callers test the result for null before they read fields from it.
const uint8_t* AnfoRec(uint32_t rec) { return RecFra1(kAnfo, rec); }
bool IsOvak(const uint8_t* akti) { return akti && GetText(akti, fAktiType) == "OVAK"; }

// The lesson budget of an activity, by falling priority: planned lessons, the activity's own two
// fields, the ordinary plan budget. With own fields 20 + 10, planned lessons 25 give 25; without
// planned lessons the result is 30 even if the plan budget is 40; the 40 is used only when the own
// fields give 0. *fraPlan tells the caller that the figure came from the plan.
int32_t LektionsBudget(uint32_t akti, const uint8_t* a, bool* fraPlan)
{
    int32_t v = int32_t(GetU32(a, fAktiKursist) + GetU32(a, fAktiElev));
    *fraPlan = false;
    // Must start at 0, because SumPlanLektionerBudget writes an output only when it is not 0.
    uint32_t lek = 0, bud = 0;
    SumPlanLektionerBudget(akti, 0, 0, &lek, &bud);
    if (lek != 0) {
        v = int32_t(lek);
        *fraPlan = true;
    }
    if (v == 0 && bud != 0) {
        v = int32_t(bud);
        *fraPlan = true;
    }
    return v;
}

const AVS* Avs() { return gCalcFieldEditor.AktuelAVS; }
// When this is true, Avs() is not null and aktiTab[0] is the one activity; the formatters rely on
// that before they dereference it.
bool EnAktivitet() { return Avs() && Avs()->aktiAntal() == 1; }

}  // namespace calc

using namespace calc;

const char* CalcFieldCaption(int code)
{
    // The account's paid-out column reads as in and out under the time-registration setting.
    if (code == 319 && gNormsystem) return "Ind/Udb.";
    // Stops at 385 although the table goes on to 386; that last row has no caption and width 0, so
    // the answer is the same as from the table.
    if (code < kFoersteKode || code > 385) return "";
    return kRaekker[code - kFoersteKode].Overskrift;
}

int CalcFieldWidth(int code)
{
    if (code < kFoersteKode || code > 385) return 0;
    return kRaekker[code - kFoersteKode].Bredde;
}

void FormatCalcField(void* window, int code, int width, uint32_t rec, int32_t a, int32_t b, int32_t c, float f,
                     char* text, uint8_t* colour, uint8_t* background, void** font, char letter)
{
    if (!text) return;
    // Done before the code is checked, so an unknown code gives a blank cell and not old buffer
    // contents.
    std::memset(text, ' ', kTekst - 2);
    text[kTekst - 2] = '\0';
    // Local values take the place of missing colour pointers, so the formatters can read and write
    // through both without testing them.
    uint8_t farve = colour ? *colour : 16, bg = background ? *background : 0;
    if (!colour) colour = &farve;
    if (!background) background = &bg;
    if (code < kFoersteKode || code > kSidsteKode) return;
    // The values must stand in the order of Celle's members, which the formatters unpack by
    // position. The returned bool is not used: a code that its formatter does not handle just
    // stays blank.
    kRaekker[code - kFoersteKode].Formater({window, code, width, rec, a, b, c, f, text, colour, background, font, letter});
}

namespace {
// The plain form passes f as 0 and letter as 0, so columns that depend on the list's kind, such as
// 342 and 384, stay blank here. Colour changes end in the two locals and are dropped.
void FormatUdenStil(void* ctx, int code, int width, uint32_t rec, int32_t a, int32_t b, int32_t c, char* text)
{
    uint8_t farve = 16, bg = 0;
    FormatCalcField(ctx, code, width, rec, a, b, c, 0.0f, text, &farve, &bg, nullptr, 0);
}
}  // namespace

const CalcFieldServices CalcFieldServices::kStandard = {
    CalcFieldCaption, CalcFieldWidth, FormatUdenStil, FormatCalcField,
};
