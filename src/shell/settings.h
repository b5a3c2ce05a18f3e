// The main settings file ini\karv.ini of the data folder, and the program-wide switches
// that are read from it at start-up.
//
// Every key the program keeps in the file is listed once in gSettingKeys with its section,
// form and default; SettingFlag/SettingInt/SettingText read a key with that default. A flag
// is on when its first letter compares with "ja" without regard to case ("ja", "Ja", "JA",
// "j"); writers write "ja" or "nej".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The main settings file (data folder + "ini\karv.ini"), set by the start-up.
extern std::string gIniFil;

// --- Program-wide switches set by ReadSettings --------------------------------------------

extern int gNyVersion;                 // [global] nyversion
extern uint8_t gNyVersionNyere;        // nyversion is newer than version
extern uint8_t gTrace;                 // [global] trace: extra logging
extern uint8_t gSpringGant;            // the Gantt windows jump to the schedule
extern uint8_t gAktiSumPerAar;         // activity sums per calendar year
extern uint8_t gAnfoSumPerAar;         // staff sums per calendar year
extern uint8_t gTaelAktiBooking;       // count bookings on activities
extern uint8_t gTaelMedaBooking;       // count bookings on staff
extern uint8_t gTaelStjerneAkti;       // count star bookings on activities
extern uint8_t gTaelStjerneMeda;       // count star bookings on staff
extern uint8_t gSkphAkkord;            // subject-on-class piece rates
extern uint8_t gSuperKarv;             // central overview edition
extern uint8_t gKommandoLaast;         // -L on the command line
extern uint8_t gSkemaLaast;            // read-only copy
extern int gNiveauFag;
extern uint8_t gKalender;              // the window sets add the calendar window
extern uint8_t gLogOk;                 // [global] logok
extern uint8_t gCheckElevSammenfald;   // check student overlaps when events are stored
extern int gSammenfaldsInterval;       // overlap interval ("Minutcheck")
extern char gCheckMinutNorm;           // first letter of checkminutnorm, lower case
extern uint8_t gAutoGem;               // automatic save after changes
extern uint8_t gPlanModul;             // the planning module is on (not in SuperKarv)
extern uint8_t gAutoImport;            // load an arriving import file at once
extern uint8_t gFremmedArkivFarve;     // foreign and archived records in their own colour
extern uint8_t gMarkerHellig;          // public holidays count as closed days
extern int gMorvikaPrio;
extern int gPlanMinutnorm;             // minute norms from the planning tally
extern int gNormsystem;
extern int gVisBytFlyt;                // written back at exit
extern int gTastLog;                   // keyboard trace and data copies at start
extern uint8_t gNyhedsVisning;         // news may be checked and shown (starts as 1)
extern uint8_t gNyheder;               // the web service has unseen news
extern std::string gNyhedsDato;        // [tider] nyheder, at least "20070924"
extern int gStartTid;                  // hhmm
extern int gSlutTid;                   // hhmm
extern float gLektionerPrDag;          // standard lessons (hours) per day
extern uint8_t gStandardLektion;       // use the standard lesson length from the server
extern int gStandardLektionsLaengde;   // minutes
extern int gOpgPeriodeStartMaaned;     // 1-12
extern uint8_t gOpgPeriodeHelaar;      // 0 for "halvår"
extern int gOpgPeriodeNorm;            // hours
extern uint8_t gVinduerMedOpg;         // staff summary windows and columns
extern uint8_t gVinduerPost;           // F12 opens the posting window set
extern int gMvFileNr;                  // [morvika] mv_filnummer
extern int gMvMaxNummer;               // [morvika] mv_maxnummer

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
bool WriteSettingFlag(const char* section, const char* key, bool on);
bool WriteSettingInt(const char* section, const char* key, long value);
bool WriteSettingText(const char* section, const char* key, const char* value);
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
// Registers the values of every secret key of the file with the log (LogAddSecret).
void RegisterSettingSecrets(const std::string& file);

// --- Start and end ------------------------------------------------------------------------------

// Reads the main settings into the program-wide switches (see the .cpp for the order and
// the keys it moves and deletes).
void ReadSettings();
// Writes [morvika] mv_filnummer and [flag] visbytflyt back at the end of a run.
void WriteExitSettings();

// [global] startlås: ask before a second writing start. One rule for the start-up question
// and the installation settings: a flag, default "ja".
bool StartLaasIsOn();
