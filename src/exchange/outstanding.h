// Whether exported changes still wait for the server's receipt.
#pragma once

// True when an event row of the planning period's week tables, or an hour posting of its
// month tables, is in use and written to the current export file (status bits 0x40 and
// 0x10 both set). Compacting the tables must wait until the receipt has come.
bool HarUdestaaende();
