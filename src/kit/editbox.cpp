/*
 * Edits a one-line text held in a plain record, with no window calls of its own. Pixel widths come
 * in through a callback, while clipboard requests and the end of editing go out in EditboxUdfald
 * for the caller to carry out. Caret and Anker are kept within the text, and removals pass through
 * EditboxFjern, which collapses the selection. EditboxTast scrolls the view after an edit or a
 * move; typing, pasting and clicks do not, so EditboxRul has to follow them.
 */
#include "kit/editbox.h"

#include <algorithm>
#include <cstring>

namespace {

enum : unsigned {
    kVkBack = 0x08,
    kVkReturn = 0x0D,
    kVkEscape = 0x1B,
    kVkEnd = 0x23,
    kVkHome = 0x24,
    kVkLeft = 0x25,
    kVkUp = 0x26,
    kVkRight = 0x27,
    kVkDown = 0x28,
    kVkInsert = 0x2D,
    kVkDelete = 0x2E,
};

int Len(const EditboxTekst& e) { return int(e.Tekst.size()); }

// Moves the caret; without Shift the anchor follows.
void Flyt(EditboxTekst* e, int til, bool shift)
{
    e->Caret = std::clamp(til, 0, Len(*e));
    if (!shift) e->Anker = e->Caret;
}

void FjernMarkering(EditboxTekst* e)
{
    if (HarMarkering(*e)) EditboxFjern(e, e->Anker, e->Caret);
}

std::string Markeret(const EditboxTekst& e)
{
    const int a = std::min(e.Anker, e.Caret), b = std::max(e.Anker, e.Caret);
    return e.Tekst.substr(size_t(a), size_t(b - a));
}

EditboxUdfald Slut(int kode)
{
    EditboxUdfald u;
    u.slags = EditboxUdfald::Slut;
    u.kode = kode;
    return u;
}

}  // namespace

// The parameter is unsigned because the codes from 197 up would be negative in a signed char and
// miss their cases.
bool EditboxTegnOk(unsigned char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    if (c == ' ' || (c >= 33 && c <= 38) || (c >= 40 && c <= 47)) return true;
    switch (c) {
    case ':': case ';': case '=': case '?': case '@': case '[': case '\\': case ']': case '_':
    case '{': case '|': case '}':
    case 197: case 198: case 216: case 229: case 230: case 248:
        return true;
    default:
        return false;
    }
}

EditboxTekst LavEditboxTekst(const char* tekst, int max, bool markerAlt)
{
    EditboxTekst e;
    e.Max = std::max(max, 0);
    // strnlen reads at most Max bytes. With max 3, "Skole" becomes "Sko"; markerAlt then puts
    // Caret at 0 and Anker at 3.
    e.Tekst = tekst ? std::string(tekst, strnlen(tekst, size_t(e.Max))) : std::string();
    e.Caret = markerAlt ? 0 : Len(e);
    e.Anker = Len(e);
    return e;
}

bool HarMarkering(const EditboxTekst& e) { return e.Anker != e.Caret; }

void EditboxFjern(EditboxTekst* e, int a, int b)
{
    // Clamped first, then ordered: positions 5 and 2 in a text of 4 remove characters 2 and 3 and
    // leave the caret at 2.
    a = std::clamp(a, 0, Len(*e));
    b = std::clamp(b, 0, Len(*e));
    if (a > b) std::swap(a, b);
    e->Tekst.erase(size_t(a), size_t(b - a));
    e->Anker = e->Caret = a;
}

int EditboxIndsaetVed(EditboxTekst* e, int pos, const std::string& tekst)
{
    pos = std::clamp(pos, 0, Len(*e));
    // With Max 10 and 8 characters present, "abcd" is cut to "ab" and 2 returned. Caret and Anker
    // are not moved here; that is left to the caller.
    const size_t plads = size_t(std::max(e->Max - Len(*e), 0));
    const std::string ind = tekst.substr(0, plads);
    e->Tekst.insert(size_t(pos), ind);
    return int(ind.size());
}

bool EditboxSkriv(EditboxTekst* e, unsigned char c)
{
    if (!EditboxTegnOk(c)) return false;
    // Read before the removal, which clears the selection; it also makes the result true when only
    // the removal changed the text.
    const bool havdeMarkering = HarMarkering(*e);
    FjernMarkering(e);
    if (e->Caret >= e->Max) return havdeMarkering;
    // A replaced selection inserts even in overwrite mode: typing x over the selected b of "abc"
    // gives "axc", where overwriting would also lose the c. At the end of the text there is
    // nothing to overwrite.
    if (e->Indsaet || havdeMarkering || e->Caret >= Len(*e)) {
        if (Len(*e) >= e->Max) return havdeMarkering;
        e->Tekst.insert(size_t(e->Caret), 1, char(c));
    } else {
        e->Tekst[size_t(e->Caret)] = char(c);
    }
    Flyt(e, e->Caret + 1, false);
    return true;
}

void EditboxIndsaet(EditboxTekst* e, const char* klip)
{
    std::string linje;
    // Filtering comes before the cut to Max, so refused characters take no room. A selection is
    // not removed here; for Shift+Insert, EditboxTast has already done so.
    for (const char* p = klip; p && *p && *p != '\r' && *p != '\n'; ++p)
        if (EditboxTegnOk(static_cast<unsigned char>(*p))) linje += *p;
    const int n = EditboxIndsaetVed(e, e->Caret, linje);
    Flyt(e, std::min(e->Caret + n, e->Max), false);
}

void EditboxRul(EditboxTekst* e, int bredde, const EditboxMaal& maal)
{
    // A deletion may have left Foerste past the end of the text.
    e->Foerste = std::clamp(e->Foerste, 0, Len(*e));
    while (e->Caret < e->Foerste) e->Foerste = std::max(e->Foerste - 5, 0);
    // At 10 pixels a character, width 52 and caret 8, Foerste moves from 0 to 3, where 50 pixels
    // fit. Stopping at the caret ends the loop even in a box narrower than one character.
    while (e->Foerste < e->Caret && maal(e->Tekst.c_str() + e->Foerste, e->Caret - e->Foerste) > bredde - 2)
        ++e->Foerste;
}

// Enter, Up, Down, and Left or Right at the text's edge return an end at once, leaving text and
// view as they are.
EditboxUdfald EditboxTast(EditboxTekst* e, unsigned vk, bool shift, bool ctrl, int bredde, const EditboxMaal& maal)
{
    EditboxUdfald u;
    switch (vk) {
    case kVkBack:
        if (HarMarkering(*e))
            FjernMarkering(e);
        else if (e->Caret > 0)
            EditboxFjern(e, e->Caret - 1, e->Caret);
        break;
    case kVkDelete:
        if (HarMarkering(*e)) {
            if (shift) {
                u.kopier = true;
                // Copied before FjernMarkering, after which the selected text is gone.
                u.klip = Markeret(*e);
            }
            FjernMarkering(e);
        } else if (e->Caret < Len(*e)) {
            EditboxFjern(e, e->Caret, e->Caret + 1);
        }
        break;
    case kVkReturn: return Slut(0);
    case kVkEscape:
        u.slags = EditboxUdfald::Fortryd;
        return u;
    case kVkEnd: Flyt(e, Len(*e), shift); break;
    case kVkHome:
        Flyt(e, 0, shift);
        e->Foerste = 0;
        break;
    case kVkLeft:
        // Tested before moving, so the key that reaches position 0 stays in the box and the next
        // Left leaves it, with or without Shift.
        if (e->Caret == 0) return Slut(int(kVkLeft));
        Flyt(e, e->Caret - 1, shift);
        break;
    case kVkRight:
        if (e->Caret >= Len(*e)) return Slut(int(kVkRight));
        Flyt(e, e->Caret + 1, shift);
        break;
    case kVkUp:
    case kVkDown: return Slut(int(vk));
    case kVkInsert:
        // Ctrl is tested first, so Ctrl+Shift+Insert copies and does not paste.
        if (ctrl) {
            if (HarMarkering(*e)) {
                u.kopier = true;
                u.klip = Markeret(*e);
            }
        } else if (shift) {
            FjernMarkering(e);
            u.indsaet = true;
        } else {
            e->Indsaet = !e->Indsaet;
        }
        break;
    default: break;
    }
    EditboxRul(e, bredde, maal);
    return u;
}

int EditboxTegnVed(const EditboxTekst& e, int x, const EditboxMaal& maal)
{
    const int foerste = std::clamp(e.Foerste, 0, Len(e));
    // Gives the first character whose right edge lies beyond x: at 10 pixels each, x 25 gives the
    // third visible one. A click on its right half still puts the caret before it.
    for (int i = foerste; i < Len(e); ++i)
        if (maal(e.Tekst.c_str() + foerste, i + 1 - foerste) > x) return i;
    return Len(e);
}

void EditboxKlik(EditboxTekst* e, int x, const EditboxMaal& maal) { Flyt(e, EditboxTegnVed(*e, x, maal), false); }

void EditboxDobbeltKlik(EditboxTekst* e, int x, const EditboxMaal& maal)
{
    if (HarMarkering(*e)) {
        EditboxKlik(e, x, maal);
        return;
    }
    // The caret goes to the end, so Shift+Left afterwards shortens the selection from the right.
    e->Anker = 0;
    e->Caret = Len(*e);
}

int EditboxEjerKnap(int dx, int dy)
{
    // The bounds are inclusive and the gaps belong to no button: at dy 40, dx 421 gives 1 and dx
    // 430 gives 0.
    if (dy < 33 || dy > 51) return 0;
    if (dx >= 358 && dx <= 421) return 1;
    if (dx >= 438 && dx <= 502) return 2;
    if (dx >= 519 && dx <= 582) return 3;
    return 0;
}
