// The group keys of the object windows with a group selector: Ctrl held while digits are typed
// collects a group number in the window's type-ahead text, Ctrl+A chooses all groups, and
// releasing Ctrl chooses the group typed (holding Ctrl and typing 1, 2 chooses group 12); and
// the group masks the selectors choose by.
//
// Group n (0..30) is the selection mask 1 << n; group 31, all groups, is 0x7fffffff. The mask
// 0x80000000 is the archive: such an object shows in no group.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/frontend.h"
#include "kit/keys.h"

constexpr uint32_t kAllGroups = 0x7fffffff;
constexpr uint32_t kArchiveGroup = 0x80000000;

// 0x7fffffff gives 31; else the lowest n from 1 to 30 whose bit is set; else 0.
int FirstGroupOfMask(uint32_t mask);
// The lowest set bit 0..31; 31 when none is set.
int GroupOfMask(uint32_t mask);
// The selection mask of group g: 0x7fffffff for 31, else 1 << g.
uint32_t GroupSelectionMask(int group);
// Whether an object of the mask is in the selection (they share a bit; the archive never is).
inline bool InGroupSelection(uint32_t mask, uint32_t selection) { return (mask & selection & kAllGroups) != 0; }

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

// The shortcut-list text of Ctrl+A for the objects of a kind: "Skift gruppe til 'Alle
// aktiviteter'." for 'K', 'Alle medarbejdere' for 'M', 'Alle lokaler' for 'L', 'Alle' otherwise.
constexpr const char* GroupKeyAllText(char kind)
{
    return kind == 'K'   ? "Skift gruppe til 'Alle aktiviteter'."
           : kind == 'M' ? "Skift gruppe til 'Alle medarbejdere'."
           : kind == 'L' ? "Skift gruppe til 'Alle lokaler'."
                         : "Skift gruppe til 'Alle'.";
}

// The shortcut-list lines of the group keys, as key down messages: Ctrl+A with the kind's text
// (the key text as the list shows it), and Ctrl with digits as key '1'. Chosen from a list, the
// digits line chooses group 1 (GroupKeyChosen).
constexpr KeyRec GroupKeyAllLine(char kind, const char* keyText = "<Ctrl> + <a>")
{
    return KeyRec{0, -1, 0, int(kWmKeyDown), 'A', 0, GroupKeyAllText(kind), keyText};
}
constexpr KeyRec GroupKeyDigitsLine()
{
    return KeyRec{0, -1, 0, int(kWmKeyDown), '1', 0, "Skift til gruppen med det tastede nummer.", "<Ctrl> + <0-9>"};
}

// A group key chosen from a shortcut list (no Ctrl release follows): Ctrl+A chooses all groups,
// Ctrl with a digit chooses that group at once. False for other keys.
bool GroupKeyChosen(int key, bool ctrl, bool alt, char* typeAhead, size_t size, UiWnd titleStrip);
