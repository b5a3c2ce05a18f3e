// Choosing and releasing objects in the event window's selection lists.
//
// Every change of a choice goes through BrikIndChoose: it keeps the list's chosen marks and
// count, AktuelAVS, the bell system that follows the first activity, the helper activity of the
// special list and the proposals of roles and minutes in step. BrikIndChoiceAllowed says what
// may be chosen (after asking the user where a setting says so). Enter, the list keys, the
// type-ahead and Ctrl+Shift+A/C are built on the two; they are the functions the window's
// DifValgServices record holds by default.
#pragma once

#include <cstdint>
#include <string>

#include "store/avs.h"
#include "timetable/brikind.h"

// Makes row til (clamped to the rows) current and scrolls it into view.
void BrikIndFlytAktuel(BrikIndStruct* b, int l, int til);
// How many objects list l may hold: the list's maximum once it is set up, else 1 for the subject,
// the bell system and the special list, and for the activities of registration kinds 'F', 'H',
// 'P' and 'Y'; else 1000.
int DifValgMaks(const BrikIndStruct* b, int l);

// Whether an object of list l may be chosen: marked objects are refused silently (busy only
// when its role checks overlaps), an object already chosen is refused, an activity sharing
// students with a chosen one is refused with a message, a subject with level is asked for or
// refused by [global] niveaufag.
bool BrikIndChoiceAllowed(BrikIndStruct* b, int l, uint32_t rec);
// Chooses (vaelg) or releases one object of list l (for the special list a SpecielTab entry
// number, from 1) and makes the proposals again.
void BrikIndChoose(BrikIndStruct* b, int l, uint32_t rec, bool vaelg);
// Chooses the object under the rules of Space and Insert: allowed, and below the maximum; a
// list that holds one object gives the earlier one up. False (nothing changed) when refused.
bool BrikIndChooseChecked(BrikIndStruct* b, int l, uint32_t rec);
// Enter in a list step: the current row is chosen; false (with a beep) when refused.
bool BrikIndChooseCurrent(BrikIndStruct* b);
// The keys of a list step, after the type-ahead. Probe mode (not kKeyExecute) only answers.
int BrikIndListKey(BrikIndStruct* b, const KeyRec& k, int mode);
// Ctrl+Shift+A (alle) chooses every row that is not a star object and releases those that are;
// Ctrl+Shift+C releases every chosen row.
void BrikIndChooseAll(BrikIndStruct* b, bool alle);

// The keys of list l (activities, subjects, staff, rooms) as the shortcut list shows them; in
// the subject list Ctrl+Ins sets the shadow subject and Ctrl+Del clears it, as the keys do.
ShortCutTab* BrikIndListGenveje(BrikIndStruct* b, int l);

// The chosen marks, counts, roles and minutes of every list from an AVS.
void BrikIndListsFromAVS(BrikIndStruct* b, const AVS& avs);
// Releases the objects of list l and chooses those of OprindeligAVS again (staff with their
// roles and minutes, rooms with their room roles).
void BrikIndRestoreKind(BrikIndStruct* b, int l);

// The role and minute proposals of the employments not chosen and not set by hand, and of
// every room.
void BrikIndProposals(BrikIndStruct* b);
// When the window opens: whether the roles already in the event count as proposed; staff whose
// roles do not are marked as set by hand.
void BrikIndRolesFromEvent(BrikIndStruct* b);
// The number of event rows per employment of the chosen activities' events (the staff list's
// computed columns 353 and 354), rebuilt from zero.
void BrikIndStaffCounts(BrikIndStruct* b);

// --- Type-ahead --------------------------------------------------------------------------------

// The character a key stands for in the type-ahead: letters, digits, and 189-192, 221, 222 as
// '-', '.', '*', 'Æ', 'Å', 'Ø' (Windows-1252); 0 for any other key.
char TypeAheadTegn(int vk);
// Whether text begins with prefix, letters compared without regard to case in Windows-1252
// (UpperCase1252; blanks in front of text are passed over).
bool BeginsWithFolded(const char* text, const std::string& prefix);
// The longest typed text a list keeps.
constexpr size_t kTypeAheadMax = 30;
// A type-ahead key in list l: the typed text grows by the key and the first row whose sort
// column begins with it becomes current; when none does, the key alone is tried. False, with
// the typed text cleared, when nothing matched (the key then goes on to the list keys). The
// special list's rows are found by their activity type. In probe mode nothing changes.
bool BrikIndTypeAhead(BrikIndStruct* b, int l, char tegn, bool probe);
// The field the rows of list l are searched and sorted by.
int BrikIndSortFelt(const BrikIndStruct* b, int l);

// --- Sorting -------------------------------------------------------------------------------------

// A sort button of column kolonne (0-based) of the list in focus: the sort column again reverses
// the direction, another column becomes the sort column (ascending); the list is sorted and
// the object that was current stays current. False for a column the layout does not have.
bool BrikIndSorter(BrikIndStruct* b, int kolonne);
// The list in focus shows only the objects of group n (0-30; 31 or more: all groups): the
// activity, staff and room lists; the current row stays on its object when it is still listed.
// False for a list without groups.
bool BrikIndVisGruppe(BrikIndStruct* b, int gruppe);
// The tooltip of a sort button.
std::string SortKnapTip(const std::string& overskrift);

// --- Messages ------------------------------------------------------------------------------------
constexpr const char* kElevSammenfaldTitel = "Elevsammenfald på aktivitet.";
constexpr const char* kElevSammenfaldTekst =
    "Aktiviteten kan ikke vælges, da der er elevsammenfald med valgt(e) aktivitet(er)!\nVælg 'Check fra' for at "
    "gennemføre valget!";
constexpr const char* kNiveauTitel = "Valg af fag.";
constexpr const char* kNiveauSpoerg = "Fag med niveau!\nVil du vælge faget med niveau?";
constexpr const char* kNiveauAfvist = "Fag med niveau kan ikke vælges!";
