/*
 * Builds, edits and reads back a fixed-point number kept as text of fixed length. A value is first
 * laid out with its sign, padded integer places and decimals; each key then changes characters in
 * place or moves the caret, and the digits are finally read as one integer in units of the last
 * decimal. The caret decides whether a digit goes into the integer part or the decimals. Two small
 * formatters for lessons and clock times stand apart from this.
 */
#include "kit/numtext.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace {

constexpr int kMaxDecimaler = 9;

uint64_t Pow10(int n)
{
    uint64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

int Ciffer(unsigned vk)
{
    if (vk >= '0' && vk <= '9') return int(vk - '0');
    if (vk >= kTastNumpad0 && vk <= kTastNumpad0 + 9) return int(vk - kTastNumpad0);
    return -1;
}

// The integer places are positions 1 ... Heltal; the first decimal is Heltal + 2.
int FoersteDecimal(const TalTekst& t) { return t.Heltal + 2; }
int SidsteDecimal(const TalTekst& t) { return t.Heltal + 1 + t.Decimaler; }
bool IDecimalerne(const TalTekst& t) { return t.Decimaler > 0 && t.Caret >= FoersteDecimal(t); }

// Typing 5 and then 0 into four places showing a lone 0 gives 5, then 50. The caret stays put.
TalTastSvar SkrivHeltal(TalTekst* t, char c)
{
    std::string& s = t->Tekst;
    // A digit in the leftmost place means the shift would push it into the sign, so the key is
    // refused and the text left as it was.
    if (s[1] != ' ') return TalTastSvar::Bip;
    for (int i = 1; i < t->Heltal; ++i) s[size_t(i)] = s[size_t(i + 1)];
    // A zero behind a blank was the lone zero of an empty integer part: it goes.
    for (int i = 2; i < t->Heltal; ++i)
        if (s[size_t(i)] == '0' && s[size_t(i - 1)] == ' ') s[size_t(i)] = ' ';
    s[size_t(t->Heltal)] = c;
    return TalTastSvar::Aendret;
}

TalTastSvar Slet(TalTekst* t)
{
    std::string& s = t->Tekst;
    if (IDecimalerne(*t)) {
        s[size_t(t->Caret)] = '0';
        // From the first decimal the caret jumps over the comma to the last integer place.
        t->Caret = t->Caret == FoersteDecimal(*t) ? t->Heltal : t->Caret - 1;
        return TalTastSvar::Aendret;
    }
    // Runs from the right so that each digit is copied before it is overwritten.
    for (int i = t->Heltal; i > 1; --i) s[size_t(i)] = s[size_t(i - 1)];
    s[1] = ' ';
    // Removing the only digit leaves a 0, so the integer part never goes blank.
    if (s[size_t(t->Heltal)] == ' ') s[size_t(t->Heltal)] = '0';
    return TalTastSvar::Aendret;
}

}  // namespace

TalTekst LavTalTekst(uint64_t absVaerdi, bool negativ, int heltal, int decimaler)
{
    TalTekst t;
    t.Decimaler = std::clamp(decimaler, 0, kMaxDecimaler);
    const uint64_t enhed = Pow10(t.Decimaler);
    const std::string heltalsdel = std::to_string(absVaerdi / enhed);
    // Widening to the digits at hand also keeps the padding length below from going negative.
    t.Heltal = std::max(std::max(heltal, 1), int(heltalsdel.size()));
    t.Negativ = negativ;
    t.Tekst = negativ ? "-" : " ";
    t.Tekst += std::string(size_t(t.Heltal) - heltalsdel.size(), ' ') + heltalsdel;
    if (t.Decimaler > 0) {
        const std::string brok = std::to_string(absVaerdi % enhed);
        // The remainder loses its leading zeros as a number: 1205 with two decimals leaves 5,
        // which must become 05.
        t.Tekst += ',' + std::string(size_t(t.Decimaler) - brok.size(), '0') + brok;
    }
    t.Caret = t.Heltal;
    return t;
}

TalTekst LavTalTekstAf(int64_t vaerdi, int heltal, int decimaler)
{
    // Negating as unsigned also holds for INT64_MIN, whose absolute value does not fit an int64_t.
    const uint64_t absVaerdi = vaerdi < 0 ? uint64_t(0) - uint64_t(vaerdi) : uint64_t(vaerdi);
    return LavTalTekst(absVaerdi, vaerdi < 0, heltal, decimaler);
}

TalTastSvar TalTekstTast(TalTekst* t, unsigned vk)
{
    if (t->Tekst.empty()) return TalTastSvar::Ingen;
    const int d = Ciffer(vk);
    if (d >= 0) {
        if (IDecimalerne(*t)) {
            t->Tekst[size_t(t->Caret)] = char('0' + d);
            // On the last decimal the caret stays, so further digits overwrite that one.
            if (t->Caret < SidsteDecimal(*t)) ++t->Caret;
            return TalTastSvar::Aendret;
        }
        return SkrivHeltal(t, char('0' + d));
    }
    switch (vk) {
    case kTastKomma:
    case kTastPunktum:
    case kTastDecimal:
        if (t->Decimaler == 0 || t->Caret != t->Heltal) return TalTastSvar::Ingen;
        t->Caret = FoersteDecimal(*t);
        return TalTastSvar::Aendret;
    case kTastMinus:
    case kTastSubtract:
        t->Negativ = !t->Negativ;
        t->Tekst[0] = t->Negativ ? '-' : ' ';
        return TalTastSvar::Aendret;
    case kTastBack:
    case kTastDelete:
        return Slet(t);
    default:
        return TalTastSvar::Ingen;
    }
}

int64_t TalTekstVaerdi(const TalTekst& t)
{
    // Up to this limit v x 10 + 9 still fits an int64_t; once v is above it, the remaining digits
    // are skipped.
    constexpr uint64_t kLoft = uint64_t(INT64_MAX) / 10 - 1;
    uint64_t v = 0;
    for (char c : t.Tekst)
        if (c >= '0' && c <= '9' && v <= kLoft) v = v * 10 + uint64_t(c - '0');
    return t.Negativ ? -int64_t(v) : int64_t(v);
}

std::string StdLektText(double v)
{
    // Half a hundredth turns the truncations below into rounding: 7.4 becomes 7.405, giving 7 and
    // 40.
    const double w = v + 0.005;
    const int hel = int(w);
    const int hundrede = int((w - hel) * 100);
    char b[32];
    std::snprintf(b, sizeof b, "%d,%02d", hel, hundrede);
    return b;
}

std::string TidText(int hhmm)
{
    char b[16];
    // 830 gives 08:30.
    std::snprintf(b, sizeof b, "%02d:%02d", hhmm / 100, hhmm % 100);
    return b;
}
