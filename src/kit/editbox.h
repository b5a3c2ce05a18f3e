// The kit's own one-line text box: its text, caret, selection, insert and overwrite mode,
// the characters it accepts, its keys, the view's scrolling and where a click lands. The
// window (kit/ui/editbox.h) paints it, talks to the clipboard and tells the owner.
#pragma once

#include <functional>
#include <string>

// The characters a text box takes: letters, digits, the blank, ! " # $ % & ( ) * + , - . / :
// ; = ? @ [ \ ] _ { | } and Å Æ Ø å æ ø (Windows-1252). Not the apostrophe, the angle
// brackets, the accents ^ ` and the tilde.
bool EditboxTegnOk(unsigned char c);

struct EditboxTekst {
    std::string Tekst;     // never longer than Max
    int Max = 0;
    int Anker = 0;         // the selection runs between Anker and Caret
    int Caret = 0;
    bool Indsaet = true;   // insert mode; overwrite when false
    int Foerste = 0;       // first visible character
};

// The pixel width of the first n characters of a text.
using EditboxMaal = std::function<int(const char* tekst, int n)>;

// A box with the text cut to max; with markerAlt the whole text is selected and the caret
// stands at 0, otherwise the caret stands at the end with nothing selected.
EditboxTekst LavEditboxTekst(const char* tekst, int max, bool markerAlt);
bool HarMarkering(const EditboxTekst& e);
// Removes the characters between two positions (in either order); caret and anchor go to
// the first.
void EditboxFjern(EditboxTekst* e, int a, int b);
// Inserts a text at a position, cut to what the maximum leaves room for; the rest of the
// text moves right. Gives the number of characters inserted.
int EditboxIndsaetVed(EditboxTekst* e, int pos, const std::string& tekst);
// A typed character: ignored unless accepted; a selection goes first; nothing is typed with
// the caret at the maximum length, nor in insert mode with the text already that long.
// True when the text changed.
bool EditboxSkriv(EditboxTekst* e, unsigned char c);
// The clipboard's text pasted at the caret: up to its first line end, only the accepted
// characters, cut to the maximum length; the caret follows the inserted text.
void EditboxIndsaet(EditboxTekst* e, const char* klip);
// Scrolls the view so that the caret is visible in a box of the width: back 5 characters at
// a time while the caret is before the first visible one, forward one at a time while the
// text from there to the caret is wider than the box less 2 pixels.
void EditboxRul(EditboxTekst* e, int bredde, const EditboxMaal& maal);

struct EditboxUdfald {
    enum Slags { Ingen, Slut, Fortryd } slags = Ingen;
    int kode = 0;            // wparam of the end: 0 Enter / Escape, 37-40 the arrow key
    bool kopier = false;     // put klip on the clipboard
    std::string klip;
    bool indsaet = false;    // paste the clipboard's text (EditboxIndsaet)
};
// A key (WM_KEYDOWN's code) with the Shift and Ctrl states; the view is scrolled after it.
EditboxUdfald EditboxTast(EditboxTekst* e, unsigned vk, bool shift, bool ctrl, int bredde, const EditboxMaal& maal);

// The character position under x (pixels from the box's left edge): the end past the text.
int EditboxTegnVed(const EditboxTekst& e, int x, const EditboxMaal& maal);
// A click inside: caret and anchor there. A double click selects the whole text when nothing
// is selected, otherwise it acts as a click.
void EditboxKlik(EditboxTekst* e, int x, const EditboxMaal& maal);
void EditboxDobbeltKlik(EditboxTekst* e, int x, const EditboxMaal& maal);
// A click outside the box, dx and dy from the box's top-left corner: the owner's button it
// stands for (1, 2 or 3; 33-51 below the top, and 358-421, 438-502 or 519-582 right of the
// left edge), 0 for none.
int EditboxEjerKnap(int dx, int dy);
