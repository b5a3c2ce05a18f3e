/*
 * Expands the rows of KARV_SETTINGS into the variables themselves, turning the default text of a
 * VALUE row into its first value by the variable's type. The same table then drives SettingsScope:
 * its constructor copies the variables into members and its destructor copies them back, so a new
 * row is covered by both without a change here, unless it brings a new type.
 */
#include "store/settingvalues.h"

#include <cstdint>
#include <string>

#include "store/globals.h"

namespace {

// A row's default as its variable's first value: the conversions of the start-up reader
// (settings_table.h).
template <class T>
struct DefaultAs;
template <>
struct DefaultAs<int> {
    // Takes an optional minus and the digits up to the first other character: "-1" gives -1, ""
    // gives 0.
    static constexpr int Of(const char* s)
    {
        int sign = 1, v = 0;
        if (*s == '-') sign = -1, ++s;
        for (; *s >= '0' && *s <= '9'; ++s) v = v * 10 + (*s - '0');
        return sign * v;
    }
};
template <>
struct DefaultAs<uint8_t> {
    // Reads the first character at once, so a VALUE row's default must not be null.
    static constexpr uint8_t Of(const char* s) { return (s[0] == 'j' || s[0] == 'J') ? 1 : 0; }
};
template <>
struct DefaultAs<float> {
    // The text must be whole hundredths: a decimal point ends the number, so "7.40" would give
    // 0.07.
    static constexpr float Of(const char* s) { return static_cast<float>(DefaultAs<int>::Of(s)) / 100.0f; }
};
template <>
struct DefaultAs<char> {
    static constexpr char Of(const char* s) { return (s[0] >= 'A' && s[0] <= 'Z') ? char(s[0] - 'A' + 'a') : s[0]; }
};
template <>
struct DefaultAs<std::string> {
    static std::string Of(const char* s) { return s; }
};

}  // namespace

#define KARV_SETTING_DEFINE_VALUE(var, type, section, key, form, def, access, sheet) \
    type var = DefaultAs<type>::Of(def);
#define KARV_SETTING_DEFINE_STATE(var, type, init) type var = init;
#define KARV_SETTING_NO_KEY(section, key, form, def, access)
KARV_SETTINGS(KARV_SETTING_NO_KEY, KARV_SETTING_DEFINE_VALUE, KARV_SETTING_DEFINE_STATE)
#undef KARV_SETTING_DEFINE_VALUE
#undef KARV_SETTING_DEFINE_STATE

#define KARV_SETTING_SAVE_VALUE(var, type, section, key, form, def, access, sheet) var##_ = var;
#define KARV_SETTING_SAVE_STATE(var, type, init) var##_ = var;
#define KARV_SETTING_PUT_BACK_VALUE(var, type, section, key, form, def, access, sheet) var = var##_;
#define KARV_SETTING_PUT_BACK_STATE(var, type, init) var = var##_;

SettingsScope::SettingsScope() : insNr_(gInsNr), version_(gVersion)
{
    KARV_SETTINGS(KARV_SETTING_NO_KEY, KARV_SETTING_SAVE_VALUE, KARV_SETTING_SAVE_STATE)
}

SettingsScope::~SettingsScope()
{
    KARV_SETTINGS(KARV_SETTING_NO_KEY, KARV_SETTING_PUT_BACK_VALUE, KARV_SETTING_PUT_BACK_STATE)
    gInsNr = insNr_;
    gVersion = version_;
}
