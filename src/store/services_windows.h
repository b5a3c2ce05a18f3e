// The services of the object and overview windows to the data store, the data exchange and
// the window kit (platform/services.h): the group memberships, the local student-overlap
// pairs, the shadowed subjects and the group quick entry. While a field is null the step is
// left out. The standard record is empty; a program installs the windows' standard services
// at its start (windows/services.h).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/frontend.h"
#include "platform/services.h"

struct ObjectWindowServices {
    // Reads the group memberships of activities, employments and rooms (HentGrupper), and
    // saves them (GemGrupper; dialog: the wait dialog is shown).
    void (*HentGrupper)();
    void (*GemGrupper)(bool dialog);
    // Reads the local student-overlap pairs again, and writes them back.
    void (*LoadLocalElvRel)();
    void (*SaveLocalElvRel)();
    // Puts the shadow marks of the subjects on activities back after a load or an import
    // and ages the lines of ini\skph.ini whose relation is missing.
    void (*AgeSkphIni)();
    // Writes the shadow marks of the run to ini\skph.ini (before an import replaces the
    // relations they are kept in); null: left out.
    void (*SaveSkphIni)() = nullptr;
    // The group quick entry of the object windows that have a group selector (a window's
    // type-ahead text of size bytes collects the digits, Ctrl+A goes to its title strip);
    // the windows' standard services: GroupKeyEntry of kit/groupkey.h. Null: not handled.
    bool (*GroupKeyEntry)(int key, char* typeAhead, size_t size, UiWnd titleStrip, bool groupSelector, int mode);
    // The activities ('K') or employments ('M') whose period ended before the planning period,
    // and their deletion marks (menu "Slet 'gamle' aktiviteter").
    long (*CountOldObjects)(char kind) = nullptr;
    void (*DeleteOldObjects)(char kind) = nullptr;
    // The groups of a kind ('M' staff, 'K' activities, 'L' rooms) as the export writes them:
    // entry n - 1 is the name of group n after its "n : " prefix (GroupNameText), for every n
    // up to the highest group number in use (HighestGroupNo); null: no groups.
    std::vector<std::string> (*GroupNames)(char kind) = nullptr;
    // True while a grouping window holds changed memberships: saving the memberships then
    // marks the groups for export; null: none.
    bool (*GroupingChanged)() = nullptr;

    static const ObjectWindowServices kStandard;
};
