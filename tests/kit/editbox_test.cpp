#include "kit/editbox.h"

#include <string>

#include <gtest/gtest.h>

namespace {

// Every character is 8 pixels wide.
const EditboxMaal kMaal = [](const char*, int n) { return 8 * n; };
constexpr int kBredde = 8 * 10 + 2;   // room for ten characters

enum : unsigned { kBack = 8, kReturn = 13, kEscape = 27, kEnd = 35, kHome = 36, kLeft = 37, kUp = 38, kRight = 39,
                  kDown = 40, kInsert = 45, kDelete = 46 };

EditboxUdfald Key(EditboxTekst* e, unsigned vk, bool shift = false, bool ctrl = false)
{
    return EditboxTast(e, vk, shift, ctrl, kBredde, kMaal);
}

void TypeText(EditboxTekst* e, const std::string& s)
{
    for (unsigned char c : s) EditboxSkriv(e, c);
}

TEST(TextBox, AcceptedCharacters)
{
    const std::string accepted = "aZ09 !\"#$%&()*+,-./:;=?@[\\]_{|}\xC5\xC6\xD8\xE5\xE6\xF8";
    for (unsigned char c : accepted) EXPECT_TRUE(EditboxTegnOk(c)) << int(c);
    for (unsigned char c : std::string("'<>^`~\t\r\n\x7F\xE9\xFC")) EXPECT_FALSE(EditboxTegnOk(c)) << int(c);

    // Typing an apostrophe changes nothing, not even a selection.
    EditboxTekst e = LavEditboxTekst("abc", 10, true);
    EXPECT_FALSE(EditboxSkriv(&e, '\''));
    EXPECT_EQ(e.Tekst, "abc");
    EXPECT_TRUE(HarMarkering(e));
}

TEST(TextBox, TypingInInsertAndOverwriteMode)
{
    // Five of five: insert mode takes no more; overwrite at 2 replaces the third character.
    EditboxTekst e = LavEditboxTekst("abcdefgh", 5, false);
    EXPECT_EQ(e.Tekst, "abcde");
    EXPECT_EQ(e.Caret, 5);
    Key(&e, kHome);
    EXPECT_FALSE(EditboxSkriv(&e, 'x'));
    EXPECT_EQ(e.Tekst, "abcde");
    Key(&e, kInsert);
    Key(&e, kRight);
    Key(&e, kRight);
    EXPECT_TRUE(EditboxSkriv(&e, 'X'));
    EXPECT_EQ(e.Tekst, "abXde");
    EXPECT_EQ(e.Caret, 3);
    // At the maximum nothing is typed, in either mode.
    Key(&e, kEnd);
    EXPECT_FALSE(EditboxSkriv(&e, 'y'));

    // A selection goes first, and the character is inserted even in overwrite mode.
    EditboxTekst s = LavEditboxTekst("hello", 8, true);
    s.Indsaet = false;
    TypeText(&s, "Hi");
    EXPECT_EQ(s.Tekst, "Hi");
    // Insert mode in the middle moves the rest right.
    Key(&s, kLeft);
    s.Indsaet = true;
    TypeText(&s, "o");
    EXPECT_EQ(s.Tekst, "Hoi");
}

TEST(TextBox, KeysThatEndTheBoxAndMoveTheCaret)
{
    EditboxTekst e = LavEditboxTekst("ab", 10, false);
    struct Case {
        unsigned vk;
        int code;
    } ends[] = {{kReturn, 0}, {kUp, 38}, {kDown, 40}};
    for (const Case& c : ends) {
        const EditboxUdfald u = Key(&e, c.vk);
        EXPECT_EQ(u.slags, EditboxUdfald::Slut) << c.vk;
        EXPECT_EQ(u.kode, c.code) << c.vk;
    }
    EXPECT_EQ(Key(&e, kEscape).slags, EditboxUdfald::Fortryd);

    // Right at the end and Left at 0 leave the box towards the neighbouring field.
    EXPECT_EQ(Key(&e, kRight).kode, 39);
    EXPECT_EQ(Key(&e, kLeft).slags, EditboxUdfald::Ingen);
    EXPECT_EQ(Key(&e, kLeft).slags, EditboxUdfald::Ingen);
    EXPECT_EQ(e.Caret, 0);
    EditboxUdfald left = Key(&e, kLeft);
    EXPECT_EQ(left.slags, EditboxUdfald::Slut);
    EXPECT_EQ(left.kode, 37);

    // Shift extends the selection; Backspace and Delete remove it or one character.
    Key(&e, kEnd, true);
    EXPECT_EQ(e.Anker, 0);
    EXPECT_EQ(e.Caret, 2);
    Key(&e, kBack);
    EXPECT_EQ(e.Tekst, "");
    TypeText(&e, "abcd");
    Key(&e, kHome);
    Key(&e, kDelete);
    EXPECT_EQ(e.Tekst, "bcd");
    Key(&e, kBack);
    EXPECT_EQ(e.Tekst, "bcd");
}

TEST(TextBox, ClipboardKeys)
{
    EditboxTekst e = LavEditboxTekst("abcdef", 8, false);
    Key(&e, kLeft, true);
    Key(&e, kLeft, true);
    EditboxUdfald copy = Key(&e, kInsert, false, true);
    EXPECT_TRUE(copy.kopier);
    EXPECT_EQ(copy.klip, "ef");
    EXPECT_EQ(e.Tekst, "abcdef");
    EXPECT_FALSE(Key(&e, kInsert, false, false).kopier);   // Insert alone toggles the mode
    EXPECT_FALSE(e.Indsaet);
    e.Indsaet = true;

    // Shift+Delete cuts.
    EditboxUdfald cut = Key(&e, kDelete, true);
    EXPECT_TRUE(cut.kopier);
    EXPECT_EQ(cut.klip, "ef");
    EXPECT_EQ(e.Tekst, "abcd");

    // Shift+Insert: the first line only, only what typing accepts, cut to the maximum.
    Key(&e, kHome);
    Key(&e, kRight, true);
    EditboxUdfald paste = Key(&e, kInsert, true);
    EXPECT_TRUE(paste.indsaet);
    EXPECT_EQ(e.Tekst, "bcd");
    EditboxIndsaet(&e, "x'<y>\r\nsecond line");
    EXPECT_EQ(e.Tekst, "xybcd");
    EXPECT_EQ(e.Caret, 2);
    EditboxIndsaet(&e, "12345");
    EXPECT_EQ(e.Tekst, "xy123bcd");
    EXPECT_EQ(e.Caret, 5);
}

TEST(TextBox, ScrollingAndClicks)
{
    EditboxTekst e = LavEditboxTekst("", 30, false);
    TypeText(&e, "abcdefghijklmno");   // 15 characters: the view moves on
    EditboxRul(&e, kBredde, kMaal);
    EXPECT_EQ(e.Foerste, 5);
    for (int i = 0; i < 11; ++i) Key(&e, kLeft);   // caret 4: back 5 at a time
    EXPECT_EQ(e.Caret, 4);
    EXPECT_EQ(e.Foerste, 0);
    Key(&e, kEnd);
    EXPECT_EQ(e.Foerste, 5);
    Key(&e, kHome, true);
    EXPECT_EQ(e.Foerste, 0);

    // A click lands on the character under the mouse; past the text at its end.
    EditboxKlik(&e, 17, kMaal);
    EXPECT_EQ(e.Caret, 2);
    EXPECT_FALSE(HarMarkering(e));
    EditboxKlik(&e, 500, kMaal);
    EXPECT_EQ(e.Caret, 15);
    EditboxDobbeltKlik(&e, 3, kMaal);
    EXPECT_EQ(e.Anker, 0);
    EXPECT_EQ(e.Caret, 15);
    EditboxDobbeltKlik(&e, 3, kMaal);   // with a selection: a click
    EXPECT_EQ(e.Caret, 0);
    EXPECT_FALSE(HarMarkering(e));

    struct Case {
        int dx, dy, button;
    } outside[] = {{358, 33, 1}, {421, 51, 1}, {438, 40, 2}, {502, 40, 2}, {519, 40, 3}, {582, 51, 3},
                   {357, 40, 0}, {430, 40, 0}, {583, 40, 0}, {400, 32, 0}, {400, 52, 0}};
    for (const Case& c : outside) EXPECT_EQ(EditboxEjerKnap(c.dx, c.dy), c.button) << c.dx << "," << c.dy;
}

}  // namespace
