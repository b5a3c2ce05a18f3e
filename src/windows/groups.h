// Groups of activities ('K'), staff (employments, 'M') and rooms ('L'): the group names and
// their file ini\group.ini, the memberships (the Gruppe mask of each record) and their file
// ini\grupper.ini, the automatic groups, the remembered selection per kind (the tables'
// GruppeValg, ini\huskgrp.ini), the names dialog's rules, the selector's list placement and
// the object windows' group rules.
//
// Group n (0..30) is the selection mask 1 << n; group 31, all groups, is 0x7fffffff. The mask
// 0x80000000 is the archive: such an object shows in no group.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "kit/groupkey.h"
#include "platform/frontend.h"
#include "platform/statescope.h"

constexpr int kGroupCount = 32;          // 0..30 named, 31 all groups
constexpr int kGroupNameSize = 50;       // 49 characters and the terminator

// The group names' state.
struct GroupNamesRec {
    // Per kind (index 0 activities, 1 staff, 2 rooms): the display texts " %i : %s" of groups
    // 0..30 and the all-groups text in entry 31.
    char Tab[3][kGroupCount][kGroupNameSize];
    // The changed flag of the names dialog, set for the rest of the run once a name changed.
    bool Changed = false;
    // The width of each kind's names, as the window side measured it (SetGroupNameWidth).
    int NavneBredde[3];
};
extern GroupNamesRec gGroupNames;
using GroupNamesScope = StateScope<gGroupNames>;
inline auto& GroupNameTab = gGroupNames.Tab;

// The index of a kind letter in GroupNameTab ('K' or 'A' 0, 'M' 1, 'L' 2), -1 for another.
int GroupKindIndex(char kind);

// Fills GroupNameTab from ini\group.ini; when the file cannot be read, DefaultGroupNames.
// Lines that do not read are logged with the file and line number and skipped.
void LoadGroupNames();
// The default texts of all three kinds, then SaveGroupNames.
void DefaultGroupNames();
// Writes ini\group.ini in full (safe replace). False when it was not written: a read-only
// copy writes nothing; a failure is logged.
bool SaveGroupNames();

// The display text of a group; null for a group outside 0..31 or another kind.
const char* GroupName(char kind, int group);
// The bare name: the text after the first ':' and the blank behind it; null for a group
// outside 0..31, another kind, or a text without ':'.
const char* GroupNameText(char kind, int group);
// The pixel width of the kind's drop-down list (widest name + 7); 0 for another kind.
int GroupNameWidth(char kind);
void SetGroupNameWidth(char kind, int width);
// The bare names of groups 1..30 of a kind, as the export writes them.
std::vector<std::string> GroupNamesForExport(char kind);


// True when the group may be chosen: group 31 always, another group when a live record of
// the kind has its bit; for activities never while the event being built has the
// registration kind 'P' or 'F'. Any other kind: false.
bool GroupHasMembers(char kind, int group);

// The automatic rules applied to one record (activity, employment or room) and its mask.
uint32_t AutoGruppe(char kind, uint32_t rec, bool force, bool star);
// Reads ini\grupper.ini into the Gruppe fields of live records and ini\huskgrp.ini into the
// three tables' GruppeValg.
void HentGruppeValg();
// HentGruppeValg, then the automatic rules on every employment, room and activity.
void HentGrupper();
// Rewrites ini\grupper.ini (ageing the lines of objects not found, appending new objects:
// staff, activities, rooms) and ini\huskgrp.ini from memory. dialog: the wait dialog shows
// the text. A read-only copy writes nothing. False when a file could not be written.
bool GemGrupper(bool dialog);

// One row of 32 bytes per record of a table: byte n is 1 when the object is in group n
// (0..30), byte 31 when it is archived.
using GruppeMedlemTab = std::vector<std::array<uint8_t, kGroupCount>>;
// Fills each record's row from its Gruppe: byte n is 1 exactly when bit n is set (rows grow
// to the table). A refill on a rebuild therefore drops memberships removed elsewhere.
void MembershipFromMasks(char kind, GruppeMedlemTab& tab);
// Composes each record's mask from its row; where it differs, stores it and marks the
// record's block for saving.
void MasksFromMembership(char kind, const GruppeMedlemTab& tab);

struct ObjectWindowServices;
// The groups' part of the object windows' services: HentGrupper, GemGrupper, GroupNames.
void InstallGroupServices(ObjectWindowServices& s);

// --- Object windows -------------------------------------------------------------------------

// The table's remembered selection of a kind ('K', 'M', 'L'), all groups for another kind.
uint32_t GroupSelection(char kind);
// UM_GROUP_SELECT with group g: the kind's selection becomes GroupSelectionMask(g).
void SetGroupSelection(char kind, int group);
// An object window's UM_GROUP_SELECT with group g: the kind's selection is set and the title
// strip told to show the group (UM_GROUP_NAMES_CHANGED g, 0); the window then rebuilds its list.
void OnObjectGroupSelect(char kind, int group, UiWnd titleStrip);
// An object window's broadcast UM_GROUP_NAMES_CHANGED: the title strip shows the new names
// (UM_GROUP_NAMES_CHANGED 0, 0); the window then repaints.
void OnObjectGroupNamesChanged(UiWnd titleStrip);

// --- The names dialog -------------------------------------------------------------------------

// The working texts of the dialog: the bare names of groups 0..30 of every kind.
struct GroupNamesDlgState {
    char Work[3][kGroupCount - 1][kGroupNameSize];
    int Kind;   // the selected kind's index
};
inline bool& gGroupNamesChanged = gGroupNames.Changed;

constexpr int kGroupNameFirstField = 10;   // edit field id of group 1; group n is n + 9

void GroupNamesDlgInit(GroupNamesDlgState* s);
// Whether field id (10..39) is enabled for the selected kind (activities: groups 1..5 not).
bool GroupNamesFieldEnabled(const GroupNamesDlgState* s, int fieldId);
// A field's text taken into the selected kind's working text (cut to 49); sets the changed
// flag when it differs.
void GroupNamesTakeField(GroupNamesDlgState* s, int fieldId, const char* text);
// OK: the 30 fields of the selected kind are taken once more; a name with a comma is refused
// with a warning naming the field (the kind it belongs to is selected and the field id
// returned, nothing changes); otherwise the names are stored, written (unless read-only),
// the change marked for export, UM_GROUP_NAMES_CHANGED broadcast, and 0 returned.
int GroupNamesDlgOk(GroupNamesDlgState* s, const std::string fields[kGroupCount - 2]);

// --- The selector's drop-down list ------------------------------------------------------------

struct GroupListRect {
    int left, top, width, height;
};
// Where the list of a selector at (left, top) of the screen opens: below it, kept inside the
// work area's right and left edges, opening upward when it would pass the bottom.
GroupListRect GroupListPlacement(int left, int top, int listWidth, int workLeft, int workRight, int workBottom);
