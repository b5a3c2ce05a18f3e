// The object windows' module in the command registry: the one list of its windows.
#pragma once

// Each window registers its rows (kit/commands.h); the group names dialog its command.
void RegisterWindowsCommands();
