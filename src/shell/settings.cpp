#include "shell/settings.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "exchange/services.h"
#include "platform/profile.h"
#include "platform/profile_lines.h"
#include "platform/text_fold.h"
#include "shell/log.h"
#include "store/globals.h"

std::string gIniFil;

int gNyVersion = 0;
uint8_t gNyVersionNyere = 0;
uint8_t gTrace = 0;
uint8_t gSpringGant = 1;
uint8_t gAktiSumPerAar = 0;
uint8_t gAnfoSumPerAar = 0;
uint8_t gTaelAktiBooking = 1;
uint8_t gTaelMedaBooking = 1;
uint8_t gTaelStjerneAkti = 1;
uint8_t gTaelStjerneMeda = 1;
uint8_t gSkphAkkord = 1;
uint8_t gSuperKarv = 0;
uint8_t gKommandoLaast = 0;
uint8_t gSkemaLaast = 0;
int gNiveauFag = 0;
uint8_t gKalender = 0;
uint8_t gLogOk = 1;
uint8_t gCheckElevSammenfald = 1;
int gSammenfaldsInterval = 0;
char gCheckMinutNorm = 'j';
uint8_t gAutoGem = 1;
uint8_t gPlanModul = 0;
uint8_t gAutoImport = 1;
uint8_t gFremmedArkivFarve = 1;
uint8_t gMarkerHellig = 1;
int gMorvikaPrio = 2;
int gPlanMinutnorm = 1;
int gNormsystem = 0;
int gVisBytFlyt = 1;
int gTastLog = 0;
uint8_t gNyhedsVisning = 1;
uint8_t gNyheder = 0;
std::string gNyhedsDato = "20070924";
int gStartTid = 800;
int gSlutTid = 1600;
float gLektionerPrDag = 7.4f;
uint8_t gStandardLektion = 0;
int gStandardLektionsLaengde = 0;
int gOpgPeriodeStartMaaned = 1;
uint8_t gOpgPeriodeHelaar = 1;
int gOpgPeriodeNorm = 1924;
uint8_t gVinduerMedOpg = 1;
uint8_t gVinduerPost = 1;
int gMvFileNr = 1;
int gMvMaxNummer = 20;


namespace {
using F = SettingForm;
}

// Every key of the main settings file. Defaults are those of the start-up reader; where a
// key has no fixed default (the star-booking flags default to the booking flags, the
// conversion version to the program version) the comment says so.
const SettingKey gSettingKeys[] = {
    // global
    {"global", "insnr", F::Int, "0"},
    {"global", "version", F::Int, "99999"},
    {"global", "nyversion", F::Int, "0"},
    {"global", "lasdato", F::Date, "20180101"},
    {"global", "tildato", F::Date, "20191231"},
    {"global", "fradato", F::Date, "20170801"},
    {"global", "trace", F::Flag, "nej"},
    {"global", "SpringGant", F::Flag, "ja"},
    {"global", "aktisumperaar", F::Flag, "nej"},
    {"global", "anfosumperaar", F::Flag, "nej"},
    {"global", "tælaktibooking", F::Flag, "ja"},
    {"global", "tælmedabooking", F::Flag, "ja"},
    {"global", "tælstjerneakti", F::Flag, "ja"},   // missing: as tælaktibooking
    {"global", "tælstjernemeda", F::Flag, "ja"},   // missing: as tælmedabooking
    {"global", "tælbooking", F::Flag, nullptr},     // old name, moved to tælaktibooking
    {"global", "tælstjerne", F::Flag, nullptr},     // old name, moved to tælstjerneakti
    {"global", "skphakkord", F::Flag, "ja"},
    {"global", "superkarv", F::Flag, "nej"},
    {"global", "skemalåst", F::Flag, "nej"},
    {"global", "niveaufag", F::Int, "0"},
    {"global", "kalender", F::Flag, "nej"},
    {"global", "logok", F::Flag, "ja"},
    {"global", "checkelevsammenfald", F::Flag, "ja"},
    {"global", "sammenfaldsinterval", F::Int, "0"},
    {"global", "checkminutnorm", F::Text, "j"},
    {"global", "autogem", F::Flag, "ja"},
    {"global", "ff_plan", F::Any, nullptr},
    {"global", "startlås", F::Flag, "ja"},
    {"global", "hentstam", F::Flag, "nej"},
    {"global", "natjobtid", F::Text, ""},
    {"global", "hostversion", F::Text, ""},
    {"global", "skolenr", F::Text, ""},
    {"global", "antaltimer", F::Int, "8"},
    {"global", "antaldage", F::Int, "5"},
    {"global", "versionskift", F::Int, nullptr},   // missing: the program version
    {"global", "autostjerneanfo", F::Flag, "ja"},
    {"global", "autostjerneakti", F::Flag, "ja"},
    {"global", "autostjerneloka", F::Flag, "ja"},
    // tider
    {"tider", "starttid", F::Int, "800"},
    {"tider", "sluttid", F::Int, "1600"},
    {"tider", "lektionerprdag", F::Int, "740"},
    {"tider", "standardlektion", F::Flag, "nej"},
    {"tider", "standardlektionslengde", F::Int, "0"},
    {"tider", "nyheder", F::Text, ""},
    {"tider", "opgPeriodeStartMåned", F::Int, "1"},
    {"tider", "opgPeriodeLængde", F::Text, "helår"},
    {"tider", "opgPeriodeNorm", F::Int, "1924"},
    {"tider", "fremmedkontakt", F::Date, "19970701"},
    // flag
    {"flag", "morvikaprio", F::Int, "2"},
    {"flag", "planminutnorm", F::Int, "1"},
    {"flag", "normsystem", F::Int, "0"},
    {"flag", "visbytflyt", F::Int, "1"},
    {"flag", "tastlog", F::Int, "0"},
    {"flag", "checkkarvnews", F::Flag, "ja"},
    {"flag", "koropd", F::Int, "0"},
    {"flag", "checkversion", F::Any, nullptr},
    {"flag", "aktigrupper", F::Any, nullptr},
    {"flag", "exporteralrel", F::Int, "0"},
    {"flag", "exportergrupper", F::Int, "0"},
    {"flag", "exporterskfalokarel", F::Int, "0"},
    {"flag", "exportermedaskeprior", F::Int, "0"},
    {"flag", "planexport", F::Int, "0"},
    {"flag", "extpostimport", F::Flag, "nej"},
    {"flag", "extskemaimport", F::Flag, "nej"},
    {"flag", "udsk_i_lektioner", F::Int, "0"},
    {"flag", "forstestart", F::Int, "0"},
    {"flag", "morvikaexport", F::Int, "-1"},
    // kontakt
    {"kontakt", "server", F::Text, ""},
    {"kontakt", "database", F::Text, ""},
    {"kontakt", "bruger", F::Text, ""},
    {"kontakt", "logintype", F::Text, "u"},
    // the central server's port (0: the services entry or 960) and its reply time-out in seconds
    {"kontakt", "serverport", F::Int, "0"},
    {"kontakt", "svartid", F::Int, "60"},
    {"kontakt", "supportserver", F::Text, ""},
    {"kontakt", "autoimport", F::Flag, "ja"},
    {"kontakt", "newsurl", F::Any, nullptr},
    {"kontakt", "tornelplus", F::Text, ""},
    {"kontakt", "newsdocurl", F::Text, ""},
    {"kontakt", "webopslag", F::Any, nullptr},
    {"kontakt", "hjaelpside", F::Text, "https://www.karv-skema.dk/karv-hjaelp"},
    // the web service's hosts (exchange/web.h)
    {"kontakt", "webserver", F::Text, "https://data.karv-skema.dk"},
    {"kontakt", "websted", F::Text, "https://www.karv-skema.dk"},
    {"kontakt", "hub", F::Text, "https://hub.tornel.dk"},
    {"kontakt", "mvbruger", F::Text, ""},
    {"kontakt", "mvdatabase", F::Text, "drift"},
    // opdatering: where the version checker and the updater programs are (empty: the
    // program folder)
    {"opdatering", "versionstjek", F::Text, ""},
    {"opdatering", "opdateringsmappe", F::Text, ""},
    // farver
    {"farver", "fremmedarkivfarve", F::Flag, "ja"},
    {"farver", "markerhellig", F::Flag, "ja"},
    {"farver", "temafarver", F::Flag, "ja"},
    // vinduer
    {"vinduer", "medopg", F::Flag, "ja"},
    {"vinduer", "post", F::Flag, "ja"},
    // menu
    {"menu", "untis", F::Flag, "nej"},
    {"menu", "gensendopd", F::Flag, "nej"},
    // morvika
    {"morvika", "mv_filnummer", F::Int, "1"},
    {"morvika", "mv_maxnummer", F::Int, "20"},
    // ffplan
    {"ffplan", "ffplangruppe", F::Int, "0"},
    {"ffplan", "akkord", F::Int, "0"},
    {"ffplan", "omrgnfaktor", F::Int, "0"},
    // remembered dialog values
    {"ExpSkema", "startdato", F::Int, "0"},
    {"ExpSkema", "slutdato", F::Int, "0"},
    {"ExpSkema", "path", F::Text, ""},
    {"ExpSkema", "filnavn", F::Text, ""},
    {"ExtPost", "path", F::Text, ""},
    {"ExtPost", "filnavn", F::Text, ""},
    {"ExtSkema", "path", F::Text, ""},
    {"ExtSkema", "filnavn", F::Text, ""},
    {"untis", "filnavn", F::Text, ""},
    {"untis", "fradato", F::Text, ""},
    {"untis", "tildato", F::Text, ""},
    {"untis", "ugenr", F::Text, ""},
};
const size_t gSettingKeyCount = sizeof gSettingKeys / sizeof gSettingKeys[0];

namespace {

bool Same(const char* a, const char* b) { return a && b && EqualNoCase1252(a, b); }

std::string Folded(const char* s)
{
    std::string out = s ? s : "";
    for (char& c : out) c = static_cast<char>(FoldCase1252(static_cast<unsigned char>(c)));
    return out;
}

const char* DefaultOf(const char* section, const char* key)
{
    const SettingKey* k = FindSettingKey(section, key);
    return k && k->Standard ? k->Standard : "";
}

// Flag with an explicit default ("ja" or "nej").
bool Flag(const char* section, const char* key, bool def)
{
    return IniFlagIsOn(IniGetString(section, key, def ? "ja" : "nej", gIniFil));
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

bool WriteSettingFlag(const char* section, const char* key, bool on)
{
    return IniWriteString(section, key, on ? "ja" : "nej", gIniFil);
}

bool WriteSettingInt(const char* section, const char* key, long value)
{
    return IniWriteString(section, key, std::to_string(value).c_str(), gIniFil);
}

bool WriteSettingText(const char* section, const char* key, const char* value)
{
    return IniWriteString(section, key, value ? value : "", gIniFil);
}

bool DeleteSetting(const char* section, const char* key) { return IniWriteString(section, key, nullptr, gIniFil); }

bool IsProtectedSettingKey(const char* section, const char* key)
{
    static const struct {
        const char* section;
        const char* key;
    } kProtected[] = {
        // identity of the installation
        {"global", "insnr"},
        {"global", "skolenr"},
        {"kontakt", "server"},
        {"kontakt", "database"},
        {"kontakt", "serverport"},
        {"kontakt", "supportserver"},
        // starts the next updater program at start-up
        {"flag", "koropd"},
        // texts handed to the shell to open
        {"kontakt", "tornelplus"},
        {"kontakt", "newsdocurl"},
        {"kontakt", "hjaelpside"},
        {"kontakt", "webserver"},
        {"kontakt", "websted"},
        {"kontakt", "hub"},
        // the update programs' paths
        {"opdatering", "versionstjek"},
        {"opdatering", "opdateringsmappe"},
    };
    for (const auto& p : kProtected)
        if (Same(p.section, section) && Same(p.key, key)) return true;
    return IsSecretSettingKey(section, key);
}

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
    return IsSecretSettingKey(section, key) ? std::string("********") : value;
}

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

    // global
    int insnr = IniGetInt("global", "insnr", 0, f);
    if (insnr < 0 || insnr > 99) {
        LogPrintf("** Fejl: Ugyldigt installationsnummer i %s: %d\n", f.c_str(), insnr);
        insnr = 0;
    }
    gInsNr = insnr;
    gVersion = static_cast<uint32_t>(IniGetInt("global", "version", 99999, f));
    gNyVersion = IniGetInt("global", "nyversion", 0, f);
    gNyVersionNyere = gNyVersion != 0 && static_cast<int>(gVersion) / 100 < gNyVersion / 100;
    gTrace = Flag("global", "trace", false);
    gSpringGant = Flag("global", "SpringGant", true);
    gAktiSumPerAar = Flag("global", "aktisumperaar", false);
    gAnfoSumPerAar = Flag("global", "anfosumperaar", false);
    MoveOldKey("tælbooking", "tælaktibooking");
    gTaelAktiBooking = Flag("global", "tælaktibooking", true);
    gTaelMedaBooking = Flag("global", "tælmedabooking", true);
    MoveOldKey("tælstjerne", "tælstjerneakti");
    gTaelStjerneAkti = Flag("global", "tælstjerneakti", gTaelAktiBooking);
    gTaelStjerneMeda = Flag("global", "tælstjernemeda", gTaelMedaBooking);
    gSkphAkkord = Flag("global", "skphakkord", true);
    gSuperKarv = Flag("global", "superkarv", false);
    bool skemaLaast = Flag("global", "skemalåst", false);
    gNiveauFag = IniGetInt("global", "niveaufag", 0, f);
    gKalender = Flag("global", "kalender", false);
    gLogOk = Flag("global", "logok", true);
    gCheckElevSammenfald = Flag("global", "checkelevsammenfald", true);
    gSammenfaldsInterval = IniGetInt("global", "sammenfaldsinterval", 0, f);
    std::string minutNorm = IniGetString("global", "checkminutnorm", "j", f);
    gCheckMinutNorm = minutNorm.empty() ? '\0' : static_cast<char>(FoldCase1252(static_cast<unsigned char>(minutNorm[0])));
    gAutoGem = Flag("global", "autogem", true);
    IniWriteString("global", "ff_plan", nullptr, f);
    gPlanModul = gSuperKarv ? 0 : 1;

    // kontakt
    IniWriteString("kontakt", "newsurl", nullptr, f);
    gAutoImport = Flag("kontakt", "autoimport", true);

    // farver
    gFremmedArkivFarve = Flag("farver", "fremmedarkivfarve", true);
    gMarkerHellig = Flag("farver", "markerhellig", true);

    // flag
    gMorvikaPrio = IniGetInt("flag", "morvikaprio", 2, f);
    gPlanMinutnorm = IniGetInt("flag", "planminutnorm", 1, f);
    gNormsystem = IniGetInt("flag", "normsystem", 0, f);
    gVisBytFlyt = IniGetInt("flag", "visbytflyt", 1, f);
    gTastLog = IniGetInt("flag", "tastlog", 0, f);
    if (gNyhedsVisning && !Flag("flag", "checkkarvnews", true)) gNyhedsVisning = 0;

    // tider
    gStartTid = IniGetInt("tider", "starttid", 800, f);
    gSlutTid = IniGetInt("tider", "sluttid", 1600, f);
    gLektionerPrDag = static_cast<float>(IniGetInt("tider", "lektionerprdag", 740, f)) / 100.0f;
    if (gLektionerPrDag < 1.0f || gLektionerPrDag > 24.0f) gLektionerPrDag = 7.4f;
    gStandardLektion = Flag("tider", "standardlektion", false);
    gStandardLektionsLaengde = IniGetInt("tider", "standardlektionslengde", 0, f);
    gNyhedsDato = IniGetString("tider", "nyheder", "", f);
    if (std::strncmp(gNyhedsDato.c_str(), "20070924", 8) < 0) gNyhedsDato = "20070924";
    gOpgPeriodeStartMaaned = IniGetInt("tider", "opgPeriodeStartMåned", 1, f);
    gOpgPeriodeHelaar = IniGetString("tider", "opgPeriodeLængde", "helår", f) == "halvår" ? 0 : 1;
    gOpgPeriodeNorm = IniGetInt("tider", "opgPeriodeNorm", 1924, f);

    // vinduer
    gVinduerMedOpg = Flag("vinduer", "medopg", true);
    gVinduerPost = Flag("vinduer", "post", true);

    // morvika: the section is read and emptied; only the file number stays. It is written
    // back at once, so that a run that ends without WriteExitSettings keeps the number. A
    // copy started read-only leaves the section as the writing copy keeps it.
    gMvFileNr = IniGetInt("morvika", "mv_filnummer", 1, f);
    gMvMaxNummer = IniGetInt("morvika", "mv_maxnummer", 20, f);
    bool startetLaast = gKommandoLaast || skemaLaast;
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
    if (!gSkemaLaast) WriteSettingInt("morvika", "mv_filnummer", gMvFileNr);
    WriteSettingInt("flag", "visbytflyt", gVisBytFlyt);
}
