/*
 * Reads and writes the timetabler's tuning values by walking one table of keys, so that reading,
 * writing and defaults share one order. Element i of the record's array belongs to row i of the
 * table, and nothing else ties a number to its key.
 */
#include "exchange/autoskema_ini.h"

#include "platform/profile.h"
#include "resources/karv_res.h"

// A row's position is its index in Vaerdi and must agree with AutoSkeIndeks: mellemtime_elev is
// row 6, the value of kAsFoersteStraf.
const AutoSkeNoegle kAutoSkeNoegler[kAutoSkeAntal] = {
    {"global", "antalkoersler", 3, IDC_AUTO_KOERSLER},
    {"global", "sene_lektioner_for_undervisning", 7, IDC_AUTO_SIDSTE_UNDERVISNING},
    {"global", "lektionsblokke", 2, IDC_AUTO_BLOKKE},
    {"global", "lektionsafstand", 0, IDC_AUTO_AFSTAND},
    {"global", "regn_i_minutter", 1, IDC_AUTO_MINUTTER},
    {"global", "antal_minutter_der_ikke_giver_mellemtid", 35, IDC_AUTO_MELLEMTID},
    {"straffaktorer", "mellemtime_elev", 6, IDC_AUTO_MELLEMTIME_ELEV},
    {"straffaktorer", "mellemtime_medarbejder", 3, IDC_AUTO_MELLEMTIME_MEDA},
    {"straffaktorer", "lektioner_med_for_faa_dages_mellemrum", 3, IDC_AUTO_FAA_DAGE},
    {"straffaktorer", "usammenhaengende_blok", 4, IDC_AUTO_USAMMENHAENGENDE},
    {"straffaktorer", "sene_lektioner", 6, IDC_AUTO_SENE},
    {"straffaktorer", "undervisning_uden_for_stamlokale", 1, IDC_AUTO_STAMLOKALE},
    {"straffaktorer", "undervisning_i_sene_lektioner", 1, IDC_AUTO_SIDSTE_LEKTION},
    {"straffaktorer", "daarlige_lektioner_medarbejder", 3, IDC_AUTO_ARBEJDSTID},
};

AutoSkeRec LaesAutoSkeIni(const std::string& file)
{
    AutoSkeRec r{};
    for (int i = 0; i < kAutoSkeAntal; ++i)
        r.Vaerdi[i] = IniGetInt(kAutoSkeNoegler[i].Sektion, kAutoSkeNoegler[i].Noegle, kAutoSkeNoegler[i].Standard, file);
    return r;
}

bool SkrivAutoSkeIni(const std::string& file, const AutoSkeRec& rec)
{
    bool ok = true;
    // The write stands to the left of && ok, so it runs even after a failure: if row 2 fails, rows
    // 3 to 13 are still written and the result is false.
    for (int i = 0; i < kAutoSkeAntal; ++i)
        ok = IniWriteString(kAutoSkeNoegler[i].Sektion, kAutoSkeNoegler[i].Noegle, std::to_string(rec.Vaerdi[i]).c_str(),
                            file) &&
             ok;
    return ok;
}


// The null value deletes the key; the outcome is not looked at, so the values are read either way.
AutoSkeRec LaesAutoSkemaIni(const std::string& file)
{
    // A default no file holds tells a key that is there, even an empty one.
    if (IniGetString("straffaktorer", "undervisning_i_lektion_7_eller_8", "\x01", file) != "\x01")
        IniWriteString("straffaktorer", "undervisning_i_lektion_7_eller_8", nullptr, file);
    return LaesAutoSkeIni(file);
}
