// The automatic timetabler's tuning values of ini\autoske.ini as the request file uses them.
// The record and its fourteen keys with their defaults are those of the installation settings
// (shell/installsettings.h), read through the profile functions (platform/profile.h).
#pragma once

#include <string>

#include "shell/installsettings.h"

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
