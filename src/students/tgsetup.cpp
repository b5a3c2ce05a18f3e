/*
 * Validates the values of the two set-up dialogs before they are accepted. Each check tests its
 * rules in a fixed order and returns the first breach as a SetupFejl, or an empty one when the
 * values pass. The order also protects the arithmetic, since a block size of 0 has to be caught or
 * skipped before a remainder is taken. The checks change nothing in the records they are given.
 */
#include "students/tgsetup.h"

#include <cstdio>

namespace {

SetupFejl Fejl(const std::string& tekst, const char* titel, int felt = 0) { return SetupFejl{tekst, titel, felt}; }

// The format may hold up to three %u; arguments it does not use are ignored. A text longer than
// the buffer is cut.
std::string F(const char* fmt, unsigned a, unsigned b = 0, unsigned c = 0)
{
    char buf[512];
    std::snprintf(buf, sizeof buf, fmt, a, b, c);
    return buf;
}

// The format must take a %u first and then a %s.
std::string FS(const char* fmt, unsigned a, const std::string& s)
{
    char buf[512];
    std::snprintf(buf, sizeof buf, fmt, a, s.c_str());
    return buf;
}

}  // namespace

SetupFejl CheckWeekMarks(const TgSetupRec& rec, uint32_t antal)
{
    uint32_t n = 0;
    // Counts the value 1 alone, so weeks outside the period (-1) and unused weeks (0) do not help
    // to reach the count. Entry 0 is skipped.
    for (size_t k = 1; k < rec.UgeMarks.size(); ++k) n += rec.UgeMarks[k] == 1 ? 1 : 0;
    if (n < antal)
        return Fejl(F("Du har kun markeret %u uger, hvor der skal markeres mindst %u uger.\nEllers ret antal uger til "
                      "mindst %u uger.",
                      n, antal, n),
                    "Fejl markering", kTgFeltAntal);
    // Compared as signed 64-bit, because a negative minimum would turn into a huge number in an
    // unsigned comparison.
    if (int64_t(n) < rec.MinUgeMarks)
        return Fejl(F("Der er for få markeringer i uger, der skal mindst være %u markeringer.", unsigned(rec.MinUgeMarks)),
                    "Fejl markering");
    return {};
}

// The two tests per day give different messages. With block size 2, a day with 1 mark fails the
// first for having too few, while a day with 3 passes it and fails the last, as 3 leaves a
// remainder of 1. Days without marks pass both.
SetupFejl CheckLessonMarks(const TgSetupRec& rec, uint32_t antal, uint32_t blok, const std::vector<std::string>& dagNavne)
{
    std::vector<uint32_t> perDag(dagNavne.size(), 0);
    uint32_t alle = 0;
    for (size_t d = 0; d < dagNavne.size(); ++d)
        for (int l = 0; l < kLekPerDag; ++l) {
            // Lessons lie day after day, 48 to a day: day 1, l 2 is index 50. Positions past the
            // end of a shorter list count as unmarked.
            const size_t i = d * kLekPerDag + size_t(l);
            if (i < rec.LekMarks.size() && rec.LekMarks[i] == 1) ++perDag[d], ++alle;
        }
    for (size_t d = 0; d < perDag.size(); ++d)
        if (perDag[d] > 0 && perDag[d] < blok)
            return Fejl(FS("Der skal mindst markeres %u lektioner per dag eller ingen.\nFejl markeringen er: %s", blok,
                           dagNavne[d]),
                        "Fejl markering");
    if (antal == 0 || antal > alle)
        return Fejl(F("Lektionsantal skal være mindre end eller lig med antal opmærkede lektioner (%u)\nog forskellig "
                      "fra 0.\n",
                      alle),
                    "Fejl i antal", kTgFeltAntal);
    // A block size of 0 is refused by the count checks that follow.
    for (size_t d = 0; blok != 0 && d < perDag.size(); ++d)
        if (perDag[d] % blok != 0)
            return Fejl("Der er markeret et forkert antal lektioner i forhold til blok størelsen.\nFejl markeringen er: " +
                            dagNavne[d],
                        "Fejl markering");
    return {};
}

// A count of 0 passes here, since it divides evenly by any block size.
SetupFejl CheckSetupCounts(uint32_t min, uint32_t max, uint32_t antal, uint32_t blok, bool ugeMode)
{
    if (max < min)
        return Fejl("Minimum elevantal skal være mindre end eller lig med maximum elevantal.\n", "Fejl i elevantal",
                    kTgFeltMax);
    // Must stand before the remainder below, which would otherwise divide by zero.
    if (blok == 0) return Fejl("Blok størrelsen må ikke være 0 eller ingenting!\n", "Fejl i blok størrelse", kTgFeltBlok);
    if (antal % blok != 0)
        return Fejl(ugeMode ? "Uge antal er ikke delelig med blok størrelse.\n"
                            : "Lektionsantal er ikke delelig med blok størrelse.\n",
                    "Fejl i blok størrelse", kTgFeltBlok);
    return {};
}

// Here a count of 0 is refused, unlike in CheckSetupCounts. With 10 slots, a count of 12 is
// refused as too large, and a count of 6 with block size 4 because 2 are left over.
SetupFejl CheckLaEdit(const LaEditRec& rec, bool ugeMode, uint32_t slotAntal)
{
    if (rec.Max < rec.Min)
        return Fejl("Minimum elevantal skal være mindre ned eller lig med maximum elevantal.\n", "Fejl i elevantal",
                    kLaFeltMin);
    if (rec.Antal == 0 || rec.Antal > slotAntal)
        return Fejl(ugeMode ? "Minimum ugeantal skal være mindre ned eller lig med maximum antal uger\nog forskellig fra "
                              "0.\n"
                            : "Minimum lektionsantal skal være mindre ned eller lig med maximum antal lektioner\nog "
                              "forskellig fra 0.\n",
                    "Fejl i antal", kLaFeltAntal);
    if (rec.Blok == 0) return Fejl("Blok størrelsen må ikke være 0 eller ingenting!\n", "Fejl i blok størrelse", kLaFeltBlok);
    if (rec.Antal % rec.Blok != 0)
        return Fejl(ugeMode ? "Uge antal er ikke delelig med blok størrelse.\n"
                            : "Lektionsantal er ikke delelig med blok størrelse.\n",
                    "Fejl i blok størrelse", kLaFeltBlok);
    return {};
}
