/*
 * Expands the KARV_SETTINGS table with row macros of its own, so that a row added to the table is
 * tested without any edit here. One test takes the variables as texts, changes them inside a
 * SettingsScope and expects the same texts when the scope has ended. The other turns the value
 * rows into an array and compares each with the entry FindSettingKey returns, then looks up the
 * key catalogue in itself.
 */
#include "store/settingvalues.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "store/globals.h"
#include "store/settingkeys.h"

namespace {

// Another value of each type a row can have.
void Change(uint8_t& v) { v = v ? 0 : 1; }
void Change(int& v) { v += 7; }
void Change(float& v) { v += 1.5f; }
// The two letters guarantee a change whatever the value was: 'x' becomes 'y', and all else becomes
// 'x'.
void Change(char& v) { v = v == 'x' ? 'y' : 'x'; }
void Change(std::string& v) { v += "-x"; }

// Every variable of the table as text, by name.
std::vector<std::string> Values()
{
    std::vector<std::string> out;
    const auto add = [&](const char* name, const auto& v) {
        // std::to_string takes no std::string, hence the choice at compile time. A char or uint8_t
        // comes out as its number: 'x' gives "120".
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
            out.push_back(std::string(name) + "=" + v);
        else
            out.push_back(std::string(name) + "=" + std::to_string(v));
    };
#define ROW_VALUE(var, type, section, key, form, def, access, sheet) add(#var, var);
#define ROW_STATE(var, type, init) add(#var, var);
#define ROW_KEY(section, key, form, def, access)
    KARV_SETTINGS(ROW_KEY, ROW_VALUE, ROW_STATE)
#undef ROW_VALUE
#undef ROW_STATE
#undef ROW_KEY
    add("gInsNr", gInsNr);
    add("gVersion", gVersion);
    return out;
}

TEST(SettingsScope, PutsBackEveryRowOfTheTableAndTheInstallationsNumberAndVersion)
{
    const std::vector<std::string> before = Values();
    {
        SettingsScope scope;
#define ROW_VALUE(var, type, section, key, form, def, access, sheet) Change(var);
#define ROW_STATE(var, type, init) Change(var);
#define ROW_KEY(section, key, form, def, access)
        KARV_SETTINGS(ROW_KEY, ROW_VALUE, ROW_STATE)
#undef ROW_VALUE
#undef ROW_STATE
#undef ROW_KEY
        gInsNr += 3;
        gVersion += 100;
        const std::vector<std::string> changed = Values();
        ASSERT_EQ(changed.size(), before.size());
        // A variable left unchanged would make the comparison after the scope pass without proving
        // that it was restored.
        for (size_t i = 0; i < before.size(); ++i) EXPECT_NE(changed[i], before[i]) << "the test changes " << before[i];
    }
    EXPECT_EQ(Values(), before);
}

TEST(SettingsTable, EveryValueRowIsAKeyOfTheCatalogueWithItsDefault)
{
    struct Row {
        const char* variable;
        const char* section;
        const char* key;
        const char* def;
    };
    const std::vector<Row> rows = {
#define ROW_VALUE(var, type, section, key, form, def, access, sheet) {#var, section, key, def},
#define ROW_STATE(var, type, init)
#define ROW_KEY(section, key, form, def, access)
        KARV_SETTINGS(ROW_KEY, ROW_VALUE, ROW_STATE)
#undef ROW_VALUE
#undef ROW_STATE
#undef ROW_KEY
    };
    // An empty expansion would let the loop below pass without checking a row.
    EXPECT_GT(rows.size(), 30u);
    for (const Row& r : rows) {
        const SettingKey* k = FindSettingKey(r.section, r.key);
        ASSERT_NE(k, nullptr) << r.variable;
        // The lookup may accept another spelling, so the text of the key found is compared as
        // well.
        EXPECT_STREQ(k->Noegle, r.key) << r.variable << ": one spelling per key";
        EXPECT_STREQ(k->Standard, r.def) << r.variable;
    }
    // No key twice, in any spelling.
    for (size_t i = 0; i < gSettingKeyCount; ++i)
        EXPECT_EQ(FindSettingKey(gSettingKeys[i].Sektion, gSettingKeys[i].Noegle), &gSettingKeys[i])
            << gSettingKeys[i].Sektion << "/" << gSettingKeys[i].Noegle;
}

}  // namespace
