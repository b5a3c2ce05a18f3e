// The timetable's windows and commands in the command registry: the one list of the module.
#pragma once

// The schedule windows, the event window, the event and remembered-brick panels and the roles
// dialog's command.
void RegisterTimetableCommands();
