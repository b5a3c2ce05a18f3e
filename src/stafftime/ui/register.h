// The staff-time module in the command registry: the one list of its windows.
#pragma once

// The postings windows, the staff hours window and the staff tasks panel.
void RegisterStafftimeCommands();
