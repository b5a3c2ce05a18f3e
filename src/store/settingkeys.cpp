/*
 * Builds the table of known settings from the KARV_SETTINGS list and reads and writes the settings
 * file through it. A read looks its key up in the table to get the default that applies when the
 * file has no value. The short forms work on gIniFil, while the forms ending in In take the file
 * as an argument. The table and a word list together decide which keys are protected and which
 * values are masked in the log.
 */
#include "store/settingkeys.h"

#include <cstdlib>
#include <string>

#include "platform/profile.h"
#include "platform/text_fold.h"

namespace {

// The row macro pastes the access word of a list entry onto kAccess, so a new access word needs a
// constant here.
constexpr bool kAccessOpen = false;
constexpr bool kAccessProtected = true;

}  // namespace

// Every key of the main settings file, in the table's order.
#define KARV_SETTING_KEY_ROW(section, key, form, def, access) {section, key, SettingForm::form, def, kAccess##access},
// Keeps only the key columns of an entry; the variable, its type and the sheet are dropped.
#define KARV_SETTING_VALUE_ROW(var, type, section, key, form, def, access, sheet) \
    KARV_SETTING_KEY_ROW(section, key, form, def, access)
// Expands to nothing, because an entry without a key has no row in the table.
#define KARV_SETTING_NO_STATE(var, type, init)
const SettingKey gSettingKeys[] = {KARV_SETTINGS(KARV_SETTING_KEY_ROW, KARV_SETTING_VALUE_ROW, KARV_SETTING_NO_STATE)};
#undef KARV_SETTING_KEY_ROW
#undef KARV_SETTING_VALUE_ROW
#undef KARV_SETTING_NO_STATE
const size_t gSettingKeyCount = sizeof gSettingKeys / sizeof gSettingKeys[0];

namespace {

// A null name matches nothing, not even another null.
bool Same(const char* a, const char* b) { return a && b && EqualNoCase1252(a, b); }

std::string Folded(const char* s)
{
    std::string out = s ? s : "";
    for (char& c : out) c = static_cast<char>(FoldCase1252(static_cast<unsigned char>(c)));
    return out;
}

// Never null: an unknown key or one without a default gives "", which SettingIntIn turns into 0
// through atoi.
const char* DefaultOf(const char* section, const char* key)
{
    const SettingKey* k = FindSettingKey(section, key);
    return k && k->Standard ? k->Standard : "";
}

}  // namespace

// Searches from the start, ignoring case, so the first row wins if a key is listed twice.
const SettingKey* FindSettingKey(const char* section, const char* key)
{
    for (size_t i = 0; i < gSettingKeyCount; ++i)
        if (Same(gSettingKeys[i].Sektion, section) && Same(gSettingKeys[i].Noegle, key)) return &gSettingKeys[i];
    return nullptr;
}

bool SettingFlagIn(const std::string& file, const char* section, const char* key)
{
    return IniFlagIsOn(IniGetString(section, key, DefaultOf(section, key), file));
}

int SettingIntIn(const std::string& file, const char* section, const char* key)
{
    return IniGetInt(section, key, std::atoi(DefaultOf(section, key)), file);
}

std::string SettingTextIn(const std::string& file, const char* section, const char* key)
{
    return IniGetString(section, key, DefaultOf(section, key), file);
}

bool SettingFlag(const char* section, const char* key) { return SettingFlagIn(gIniFil, section, key); }
int SettingInt(const char* section, const char* key) { return SettingIntIn(gIniFil, section, key); }
std::string SettingText(const char* section, const char* key) { return SettingTextIn(gIniFil, section, key); }

bool SkrivSettingFlag(const char* section, const char* key, bool on)
{
    return IniWriteString(section, key, on ? "ja" : "nej", gIniFil);
}

bool SkrivSettingInt(const char* section, const char* key, long value)
{
    return IniWriteString(section, key, std::to_string(value).c_str(), gIniFil);
}

bool SkrivSettingText(const char* section, const char* key, const char* value)
{
    // Null is written as an empty text, because a null value is what DeleteSetting passes to
    // remove the key.
    return IniWriteString(section, key, value ? value : "", gIniFil);
}

bool DeleteSetting(const char* section, const char* key) { return IniWriteString(section, key, nullptr, gIniFil); }

bool IsProtectedSettingKey(const char* section, const char* key)
{
    const SettingKey* k = FindSettingKey(section, key);
    // A key that is not in the table can still be protected through its name, by the word test
    // below.
    if (k && k->Beskyttet) return true;
    return IsSecretSettingKey(section, key);
}

// The section is ignored and a word may stand anywhere in the key: dbpwd2 matches through pwd. The
// key is case-folded first, so its spelling in capitals does not matter.
bool IsSecretSettingKey(const char*, const char* key)
{
    static const char* const kWords[] = {"password", "passwd", "pwd",   "kodeord", "adgangskode",
                                         "secret",   "hemmelig", "token", "vandrik"};
    std::string k = Folded(key);
    for (const char* w : kWords)
        if (k.find(w) != std::string::npos) return true;
    return false;
}

std::string SettingValueForLog(const char* section, const char* key, const std::string& value)
{
    // The mask has a fixed length, so it does not show how long the value is. A key that is
    // protected only by the table is logged in full.
    return IsSecretSettingKey(section, key) ? std::string("********") : value;
}
