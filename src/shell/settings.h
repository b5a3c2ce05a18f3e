// The main settings file ini\karv.ini of the data folder, and the program-wide switches
// that are read from it at start-up.
//
// Every key the program keeps in the file is one row of store/settings_table.h; the store
// keeps the key catalogue with its readers and writers (store/settingkeys.h) and the
// program-wide values read from it (store/settingvalues.h). Here: the start-up reader, the
// write-back at the end, and the secrets registered with the log.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "store/settingkeys.h"
#include "store/settingvalues.h"

// --- Start and end ------------------------------------------------------------------------------

// Registers the values of every secret key of the file with the log (LogAddSecret).
void RegisterSettingSecrets(const std::string& file);

// Reads the main settings into the program-wide switches (see the .cpp for the order and
// the keys it moves and deletes).
void ReadSettings();
// Writes [morvika] mv_filnummer and [flag] visbytflyt back at the end of a run.
void WriteExitSettings();

// [global] startlås: ask before a second writing start. One rule for the start-up question
// and the installation settings: a flag, default "ja".
bool StartLaasIsOn();

