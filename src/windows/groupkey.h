// The group keys of the object windows with a group selector: Ctrl held while digits are typed
// collects a group number in the window's type-ahead text, Ctrl+A chooses all groups, and
// releasing Ctrl chooses the group typed (holding Ctrl and typing 1, 2 chooses group 12).
#pragma once

#include <cstddef>

#include "platform/frontend.h"

// The call states of a key: asked whether it applies, or carried out.
constexpr int kGroupKeyProbe = 1;
constexpr int kGroupKeyExecute = 2;

// A key typed with Ctrl held. Not handled (false) without a group selector; otherwise handled
// whatever the key, and in the execute state a digit is appended to the type-ahead text (of
// size bytes, the terminator included; a full text starts again) and 'A' or 'a' chooses all
// groups (UM_TB_PICK_GROUP 31 to the title strip).
bool GroupKeyEntry(int key, char* typeAhead, size_t size, UiWnd titleStrip, bool groupSelector, int state);

// The group a typed text chooses: its number when it holds digits only and the number is below
// 31; -1 otherwise (an empty text, "31", "1a").
int GroupKeyNumber(const char* text);

// Ctrl released: the group the type-ahead text chooses goes to the title strip
// (UM_TB_PICK_GROUP) and the text is emptied. Gives the group, -1 when none was sent.
int GroupKeyRelease(char* typeAhead, UiWnd titleStrip);
