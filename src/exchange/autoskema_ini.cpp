#include "exchange/autoskema_ini.h"

#include "platform/profile.h"

AutoSkeRec LaesAutoSkemaIni(const std::string& file)
{
    // A default no file holds tells a key that is there, even an empty one.
    if (IniGetString("straffaktorer", "undervisning_i_lektion_7_eller_8", "\x01", file) != "\x01")
        IniWriteString("straffaktorer", "undervisning_i_lektion_7_eller_8", nullptr, file);
    return ReadAutoSkeIni(file);
}
