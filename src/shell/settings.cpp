#include "shell/settings.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/log.h"
#include "platform/profile.h"
#include "platform/profile_lines.h"
#include "platform/text_fold.h"
#include "store/globals.h"
#include "store/services_exchange.h"

#define KARV_SETTING_NO_KEY(section, key, form, def, access)
#define KARV_SETTING_NO_STATE(var, type, init)

namespace {

// Flag with an explicit default ("ja" or "nej").
bool Flag(const char* section, const char* key, bool def)
{
    return IniFlagIsOn(IniGetString(section, key, def ? "ja" : "nej", gIniFil));
}

// A row's variable from the file, by the variable's type (settings_table.h).
void LaesValue(uint8_t& v, const char* section, const char* key, const char* def, const std::string& f)
{
    v = IniFlagIsOn(IniGetString(section, key, def, f));
}
void LaesValue(int& v, const char* section, const char* key, const char* def, const std::string& f)
{
    v = IniGetInt(section, key, std::atoi(def), f);
}
void LaesValue(float& v, const char* section, const char* key, const char* def, const std::string& f)
{
    v = static_cast<float>(IniGetInt(section, key, std::atoi(def), f)) / 100.0f;
}
void LaesValue(char& v, const char* section, const char* key, const char* def, const std::string& f)
{
    const std::string t = IniGetString(section, key, def, f);
    v = t.empty() ? '\0' : static_cast<char>(FoldCase1252(static_cast<unsigned char>(t[0])));
}
void LaesValue(std::string& v, const char* section, const char* key, const char* def, const std::string& f)
{
    v = IniGetString(section, key, def, f);
}

// Moves an old key's non-empty value to its new name.
void MoveOldKey(const char* oldKey, const char* newKey)
{
    std::string v = IniGetString("global", oldKey, "", gIniFil);
    if (v.empty()) return;
    IniWriteString("global", newKey, v.c_str(), gIniFil);
    IniWriteString("global", oldKey, nullptr, gIniFil);
}

}  // namespace

void RegisterSettingSecrets(const std::string& file)
{
    for (const std::string& section : IniGetSectionNames(file))
        for (const auto& kv : IniGetSection(section.c_str(), file))
            if (IsSecretSettingKey(section.c_str(), kv.first.c_str())) LogAddSecret(kv.second);
}

bool StartLaasIsOn() { return SettingFlag("global", "startlås"); }

void ReadSettings()
{
    const std::string& f = gIniFil;
    for (const size_t nr : IniLongLines(f))
        LogPrintf("** Fejl: Linje %lu i %s er længere end %lu tegn; kun de første %lu tegn læses\n",
                  static_cast<unsigned long>(nr), f.c_str(), static_cast<unsigned long>(kIniLinjeMaks),
                  static_cast<unsigned long>(kIniLinjeMaks));

    int insnr = IniGetInt("global", "insnr", 0, f);
    if (insnr < 0 || insnr > 99) {
        LogPrintf("** Fejl: Ugyldigt installationsnummer i %s: %d\n", f.c_str(), insnr);
        insnr = 0;
    }
    gInsNr = insnr;
    gVersion = static_cast<uint32_t>(IniGetInt("global", "version", 99999, f));
    MoveOldKey("tælbooking", "tælaktibooking");
    MoveOldKey("tælstjerne", "tælstjerneakti");

    // Every value row from its key.
#define KARV_SETTING_READ(var, type, section, key, form, def, access, sheet) LaesValue(var, section, key, def, f);
    KARV_SETTINGS(KARV_SETTING_NO_KEY, KARV_SETTING_READ, KARV_SETTING_NO_STATE)
#undef KARV_SETTING_READ

    // What follows from them.
    gNyVersionNyere = gNyVersion != 0 && static_cast<int>(gVersion) / 100 < gNyVersion / 100;
    // A missing star-booking key follows its booking flag.
    gTaelStjerneAkti = Flag("global", "tælstjerneakti", gTaelAktiBooking);
    gTaelStjerneMeda = Flag("global", "tælstjernemeda", gTaelMedaBooking);
    IniWriteString("global", "ff_plan", nullptr, f);
    gPlanModul = gSuperKarv ? 0 : 1;
    IniWriteString("kontakt", "newsurl", nullptr, f);
    if (gNyhedsVisning && !SettingFlag("flag", "checkkarvnews")) gNyhedsVisning = 0;
    if (gLektionerPrDag < 1.0f || gLektionerPrDag > 24.0f) gLektionerPrDag = 7.4f;
    if (std::strncmp(gNyhedsDato.c_str(), "20070924", 8) < 0) gNyhedsDato = "20070924";
    gOpgPeriodeHelaar = SettingText("tider", "opgPeriodeLængde") == "halvår" ? 0 : 1;

    // morvika: the section is read and emptied; only the file number stays. It is written
    // back at once, so that a run that ends without WriteExitSettings keeps the number. A
    // copy started read-only leaves the section as the writing copy keeps it.
    bool startetLaast = gKommandoLaast || gSkemaLaast;
    if (!startetLaast || gSuperKarv) {
        IniWriteString("morvika", nullptr, nullptr, f);
        IniWriteString("morvika", "mv_filnummer", std::to_string(gMvFileNr).c_str(), f);
    }

    gSkemaLaast = startetLaast ? 1 : 0;
    if (gSuperKarv) gSkemaLaast = 0;
    const auto nyere = Services<ExchangeServices>().NewsIsNewer;
    gNyheder = gNyhedsVisning && nyere && nyere(gNyhedsDato.c_str());

    RegisterSettingSecrets(f);
}

void WriteExitSettings()
{
    // A read-only copy never changes the file number; writing it back could undo the
    // numbering of the writing copy.
    if (!gSkemaLaast) SkrivSettingInt("morvika", "mv_filnummer", gMvFileNr);
    SkrivSettingInt("flag", "visbytflyt", gVisBytFlyt);
}

