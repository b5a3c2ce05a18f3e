// The automatic timetabler's tuning values of ini\autoske.ini: the fourteen keys with their
// defaults and the controls of the installation settings' "Auto Skema" page that show them,
// read and written through the profile functions (platform/profile.h).
#pragma once

#include <string>

constexpr int kAutoSkeAntal = 14;

struct AutoSkeNoegle {
    const char* Sektion;
    const char* Noegle;
    int Standard;
    int Kontrol;   // the control of the "Auto Skema" page
};
// In file order: six values of [global], then the eight penalty factors of [straffaktorer]
// (track bars 0 "Ikke vigtig" to 10 "Meget vigtig").
extern const AutoSkeNoegle kAutoSkeNoegler[kAutoSkeAntal];

struct AutoSkeRec {
    int Vaerdi[kAutoSkeAntal];
};
// The values of the file (the default for every missing key).
AutoSkeRec LaesAutoSkeIni(const std::string& file);
// Writes all fourteen as decimal numbers; false when the file could not be written.
bool SkrivAutoSkeIni(const std::string& file, const AutoSkeRec& rec);

// The place of each value in AutoSkeRec::Vaerdi (the order of kAutoSkeNoegler).
enum AutoSkeIndeks {
    kAsAntalKoersler = 0,
    kAsSeneLektioner = 1,
    kAsLektionsblokke = 2,
    kAsLektionsafstand = 3,
    kAsRegnIMinutter = 4,
    kAsMellemtidMinutter = 5,
    kAsFoersteStraf = 6,   // the eight penalty factors follow in file order
};

// Deletes the obsolete penalty key undervisning_i_lektion_7_eller_8 and reads the fourteen
// values (the default for every key that is missing).
AutoSkeRec LaesAutoSkemaIni(const std::string& file);
