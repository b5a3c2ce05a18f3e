// The keys of the main settings file ini\karv.ini: the catalogue of every key with its section,
// form and default (the rows of store/settings_table.h), the readers and writers of a key, and
// which keys only the user sets or hold a secret. A flag is on when its first letter compares
// with "ja" without regard to case ("ja", "Ja", "JA", "j"); writers write "ja" or "nej".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "store/settingvalues.h"

// --- The key catalogue ----------------------------------------------------------------------

enum class SettingForm : uint8_t {
    Flag,   // "ja" / "nej", first letter compared with "j"
    Int,    // decimal number
    Date,   // yyyymmdd as a number
    Text,   // free text
    Any,    // only ever deleted; the value does not matter
};

struct SettingKey {
    const char* Sektion;
    const char* Noegle;
    SettingForm Form;
    const char* Standard;   // the default as the file would hold it; null: none ("")
    bool Beskyttet;         // only the user sets it (IsProtectedSettingKey)
};

extern const SettingKey gSettingKeys[];
extern const size_t gSettingKeyCount;

// The catalogue entry of a key (sections and keys compare without regard to case), or null.
const SettingKey* FindSettingKey(const char* section, const char* key);

// Readers of gIniFil (or the given file) with the catalogue's default; a key that is not in
// the catalogue reads with "" / 0 / off.
bool SettingFlag(const char* section, const char* key);
int SettingInt(const char* section, const char* key);
std::string SettingText(const char* section, const char* key);
bool SettingFlagIn(const std::string& file, const char* section, const char* key);
int SettingIntIn(const std::string& file, const char* section, const char* key);
std::string SettingTextIn(const std::string& file, const char* section, const char* key);

// Writers: flags as "ja"/"nej", numbers as decimal text. False when the file could not be
// written.
bool SkrivSettingFlag(const char* section, const char* key, bool on);
bool SkrivSettingInt(const char* section, const char* key, long value);
bool SkrivSettingText(const char* section, const char* key, const char* value);
bool DeleteSetting(const char* section, const char* key);

// --- Protected and secret keys ----------------------------------------------------------------

// Keys that name a program to start or a text handed to the shell, and the installation's
// identity (number, school, servers, database): only the user sets them, never outside
// input such as the settings block of a server import.
bool IsProtectedSettingKey(const char* section, const char* key);
// Keys that hold a secret (a password and the like): their values never reach a log.
bool IsSecretSettingKey(const char* section, const char* key);
// The value as a log line may show it: masked for secret keys.
std::string SettingValueForLog(const char* section, const char* key, const std::string& value);
