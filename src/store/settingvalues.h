// The program-wide values of the main settings file, one variable per row of settings_table.h,
// each starting as its row's default. The shell reads them at start-up (shell/settings.h:
// ReadSettings) and the installation sheet changes some; the store and the subsystems above
// it read them here.
#pragma once

#include <cstdint>
#include <string>

#include "store/settings_table.h"

#define KARV_SETTING_DECLARE_VALUE(var, type, section, key, form, def, access, sheet) extern type var;
#define KARV_SETTING_DECLARE_STATE(var, type, init) extern type var;
#define KARV_SETTING_NO_KEY(section, key, form, def, access)
KARV_SETTINGS(KARV_SETTING_NO_KEY, KARV_SETTING_DECLARE_VALUE, KARV_SETTING_DECLARE_STATE)
#undef KARV_SETTING_DECLARE_VALUE
#undef KARV_SETTING_DECLARE_STATE
#undef KARV_SETTING_NO_KEY

// For tests: snapshots every program-wide value of the settings table, and the installation's
// number and version (store/globals.h) read from the same file, and puts them all back when it
// ends.
class SettingsScope {
public:
    SettingsScope();
    ~SettingsScope();
    SettingsScope(const SettingsScope&) = delete;
    SettingsScope& operator=(const SettingsScope&) = delete;

private:
#define KARV_SETTING_SAVED_VALUE(var, type, section, key, form, def, access, sheet) type var##_;
#define KARV_SETTING_SAVED_STATE(var, type, init) type var##_;
#define KARV_SETTING_NO_KEY(section, key, form, def, access)
    KARV_SETTINGS(KARV_SETTING_NO_KEY, KARV_SETTING_SAVED_VALUE, KARV_SETTING_SAVED_STATE)
#undef KARV_SETTING_SAVED_VALUE
#undef KARV_SETTING_SAVED_STATE
#undef KARV_SETTING_NO_KEY
    int insNr_;
    uint32_t version_;
};
