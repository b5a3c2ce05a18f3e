// The rows of the working-time table (arbejdstid) by staff member.
#pragma once

#include <cstdint>
#include <vector>

// The rows (from 1) of the working-time table whose meda_id is meda, ascending, whatever
// their status: the caller still checks each row. Read from an index of the table built at
// the first look-up after the table's rows last changed (TabRowChangeCount,
// store/tabchanges.h) or its storage or row count differs, so a look-up costs the rows it
// finds. Safe from several threads.
std::vector<uint32_t> ArbejdstidRowsOfMeda(uint32_t meda);
// Whether the index a look-up would use now (one built since the table's last change, on its
// present storage and row count) equals a fresh reading of the table.
bool ArbejdstidIndexAgrees();
