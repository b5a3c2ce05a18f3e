// The student-overlap grid (table elvrel2): the activities of type "HOLD" of the shown week
// against themselves, a mark on each pair that shares students. Pairs from the server
// (status 10) are fixed; local pairs (status 20) are kept in ini/ElvRelLokal.dat and put back
// after every load and import. This is the part without a window: the list, the toggle, the
// shaded half and the local file.
#pragma once

#include <cstdint>
#include <vector>

#include "store/services_windows.h"
#include "windows/relgrid.h"

// The activities of the ISO week of the current week column: status 10-29, Fradato not after
// its Sunday, Tildato not before its Monday, type exactly "HOLD", in the group selection;
// sorted by sortField (-1: record order).
std::vector<uint32_t> ElvRelBuildList(int sortField = -1);
// The list on both axes and the positions of a rebuild: the row of the activity table's
// current record, column 1.
void ElvRelBuildObjTab(RelGrid& g, int sortField = -1);

// The side of the shaded half: true when the cells left of the diagonal (column below row)
// are shaded. A current cell on the diagonal keeps the last side.
bool ElvRelSide(int curRow, int curCol, bool lastSide);
bool ElvRelShaded(int row, int col, bool side);

// The elvrel2 record of two activities in either order, 0 when none.
uint32_t ElvRelFind(uint32_t akti1, uint32_t akti2);
// Space: not on the diagonal, nor on a server pair, nor in a read-only copy. Execute clears
// the local pair or adds "<lower id>;<higher id>;0;0" with the letter 'L'.
bool ElvRelToggle(const RelGrid& g, int mode);

// Clears the local pairs and reads them again from ini/ElvRelLokal.dat; the lines whose
// activities are not both there are kept (counter raised by one) and written to
// log/ElvRelFejl.log.
void LoadLocalElvRel();
// Writes ini/ElvRelLokal.dat in full: the kept lines of the last reload, then the local pairs
// of the table. A local file that was there but could not be read is never replaced. False
// when nothing was written.
bool SaveLocalElvRel();

// The two as the data store's and the exchange's steps.
void InstallElvRelServices(ObjectWindowServices& s);
