// The text of the kit's two fixed-point number editors (the in-place number editor of the
// postings and the number edit box of the planning windows): a sign place, the integer
// places, a comma and the decimals, typed like a calculator. The caret stands on the last
// integer place or on a decimal; its position counts from the sign place (0).
//
// A value with more integer digits than asked for gets as many places as it needs, so it is
// always shown whole and read back unchanged.
#pragma once

#include <cstdint>
#include <string>

struct TalTekst {
    int Heltal = 0;       // integer places
    int Decimaler = 0;    // decimals (0: no comma either)
    int Caret = 0;        // position in Tekst
    bool Negativ = false;
    std::string Tekst;    // sign, integer places, and with decimals a comma and the decimals
};

// The text of a value given in units of its last decimal: " %*u,%0*u" (or " %*u" without
// decimals) with '-' in the sign place when negative. The caret starts on the last integer
// place.
TalTekst LavTalTekst(uint64_t absVaerdi, bool negativ, int heltal, int decimaler);
// The same for a signed value.
TalTekst LavTalTekstAf(int64_t vaerdi, int heltal, int decimaler);

// Key codes as WM_KEYDOWN gives them.
enum : unsigned {
    kTastBack = 0x08,
    kTastDelete = 0x2E,
    kTastNumpad0 = 0x60,
    kTastSubtract = 0x6D,   // keypad minus
    kTastDecimal = 0x6E,    // keypad decimal point
    kTastKomma = 0xBC,
    kTastMinus = 0xBD,
    kTastPunktum = 0xBE,
};

enum class TalTastSvar { Ingen, Aendret, Bip };

// One key: digits (also the keypad's) typed at the last integer place push the integer part
// left, in the decimals they overwrite and move right; ',' '.' and the keypad's point jump
// to the first decimal; '-' turns the sign; Backspace and Delete take the last integer digit
// away or zero a decimal and move left. Bip when the integer places are all in use.
TalTastSvar TalTekstTast(TalTekst* t, unsigned vk);

// Every digit of the text read as one number, negated when the sign is set.
int64_t TalTekstVaerdi(const TalTekst& t);

// Standard lessons as the settings and the time dialog show them: whole part, comma, hundredths ("7,40").
std::string StdLektText(double v);
// A clock time hhmm as "%02d:%02d".
std::string TidText(int hhmm);
