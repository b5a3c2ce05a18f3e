// Every setting of the main settings file ini\karv.ini and every program-wide value read from
// it, one row each. store/settingvalues.* declare and define the variables with their defaults
// and SettingsScope, which snapshots and puts back all of them; shell/settings.cpp builds the
// key catalogue and the start-up reader from it; the installation sheet
// (shell/installsettings.cpp) writes its switches from it.
//
// Row kinds:
//   KEY(section, key, form, default, access)
//       a key the program reads or writes where it needs it; no variable of its own.
//   VALUE(variable, type, section, key, form, default, access, sheet)
//       a key read into a program-wide variable by ReadSettings. The variable starts as the
//       default. The type says how the file's text becomes the value: uint8_t a flag, int a
//       number, std::string the text, float hundredths (740 is 7.40), char the first letter
//       folded to lower case. `sheet` is the check box of the installation sheet's "Diverse"
//       page that switches the value (0: none); the sheet writes those rows at OK, in this
//       order.
//   STATE(variable, type, initial)
//       a program-wide value that is no key of its own (worked out from keys, the command
//       line or the web service).
//
// form: Flag ("ja"/"nej"), Int, Date (yyyymmdd), Text, Any (only ever deleted). default: the
// value as the file would hold it, nullptr: none (""). access: Protected keys name a program or
// a text handed to the shell, or the installation's identity; only the user sets them (see
// IsProtectedSettingKey).
//
// One spelling per key: the file compares keys without regard to case, and a key written for
// the first time takes the spelling given here.
#pragma once

// clang-format off
#define KARV_SETTINGS(KEY, VALUE, STATE) \
    STATE(gIniFil, std::string, "")                       /* the main settings file, set by the start-up */ \
    /* global */ \
    KEY("global", "insnr", Int, "0", Protected)           /* gInsNr (the store's), checked 0-99 */ \
    KEY("global", "version", Int, "99999", Open)          /* gVersion (the store's) */ \
    VALUE(gNyVersion, int, "global", "nyversion", Int, "0", Open, 0) \
    STATE(gNyVersionNyere, uint8_t, 0)                    /* nyversion is newer than version */ \
    KEY("global", "lasdato", Date, "20180101", Open) \
    KEY("global", "tildato", Date, "20191231", Open) \
    KEY("global", "fradato", Date, "20170801", Open) \
    VALUE(gTrace, uint8_t, "global", "trace", Flag, "nej", Open, 0)   /* extra logging */ \
    VALUE(gTaelAktiBooking, uint8_t, "global", "tælaktibooking", Flag, "ja", Open, IDC_INST_TAELAKTIBOOKING) \
    VALUE(gTaelMedaBooking, uint8_t, "global", "tælmedabooking", Flag, "ja", Open, IDC_INST_TAELMEDABOOKING) \
    /* the star bookings: missing, as their booking flag */ \
    VALUE(gTaelStjerneAkti, uint8_t, "global", "tælstjerneakti", Flag, "ja", Open, IDC_INST_TAELSTJERNEAKTI) \
    VALUE(gTaelStjerneMeda, uint8_t, "global", "tælstjernemeda", Flag, "ja", Open, IDC_INST_TAELSTJERNEMEDA) \
    VALUE(gAktiSumPerAar, uint8_t, "global", "aktisumperaar", Flag, "nej", Open, IDC_INST_AKTISUMPERAAR) \
    VALUE(gAnfoSumPerAar, uint8_t, "global", "anfosumperaar", Flag, "nej", Open, IDC_INST_ANFOSUMPERAAR) \
    /* the Gantt windows jump to the schedule */ \
    VALUE(gSpringGant, uint8_t, "global", "SpringGant", Flag, "ja", Open, IDC_INST_SPRINGGANT) \
    /* check student overlaps when events are stored */ \
    VALUE(gCheckElevSammenfald, uint8_t, "global", "checkelevsammenfald", Flag, "ja", Open, IDC_INST_ELEVSAMMENFALD) \
    /* the window sets add the calendar window */ \
    VALUE(gKalender, uint8_t, "global", "kalender", Flag, "nej", Open, IDC_INST_KALENDER) \
    KEY("global", "tælbooking", Flag, nullptr, Open)      /* old name, moved to tælaktibooking */ \
    KEY("global", "tælstjerne", Flag, nullptr, Open)      /* old name, moved to tælstjerneakti */ \
    VALUE(gSkphAkkord, uint8_t, "global", "skphakkord", Flag, "ja", Open, 0)   /* subject-on-class piece rates */ \
    VALUE(gSuperKarv, uint8_t, "global", "superkarv", Flag, "nej", Open, 0)    /* central overview edition */ \
    STATE(gKommandoLaast, uint8_t, 0)                     /* -L on the command line */ \
    /* a read-only copy: the key, or -L, and never in the central edition */ \
    VALUE(gSkemaLaast, uint8_t, "global", "skemalåst", Flag, "nej", Open, 0) \
    VALUE(gNiveauFag, int, "global", "niveaufag", Int, "0", Open, 0) \
    VALUE(gLogOk, uint8_t, "global", "logok", Flag, "ja", Open, 0) \
    /* the overlap interval ("Minutcheck") */ \
    VALUE(gSammenfaldsInterval, int, "global", "sammenfaldsinterval", Int, "0", Open, 0) \
    VALUE(gCheckMinutNorm, char, "global", "checkminutnorm", Text, "j", Open, 0) \
    VALUE(gAutoGem, uint8_t, "global", "autogem", Flag, "ja", Open, 0)   /* automatic save after changes */ \
    STATE(gPlanModul, uint8_t, 0)                         /* the planning module: not in the central edition */ \
    KEY("global", "ff_plan", Any, nullptr, Open) \
    KEY("global", "startlås", Flag, "ja", Open) \
    KEY("global", "hentstam", Flag, "nej", Open) \
    KEY("global", "natjobtid", Text, "", Open) \
    KEY("global", "hostversion", Text, "", Open) \
    KEY("global", "skolenr", Text, "", Protected) \
    KEY("global", "antaltimer", Int, "8", Open) \
    KEY("global", "antaldage", Int, "5", Open) \
    KEY("global", "versionskift", Int, nullptr, Open)     /* missing: the program version */ \
    KEY("global", "autostjerneanfo", Flag, "ja", Open) \
    KEY("global", "autostjerneakti", Flag, "ja", Open) \
    KEY("global", "autostjerneloka", Flag, "ja", Open) \
    /* tider */ \
    VALUE(gStartTid, int, "tider", "starttid", Int, "800", Open, 0)       /* hhmm */ \
    VALUE(gSlutTid, int, "tider", "sluttid", Int, "1600", Open, 0)        /* hhmm */ \
    /* standard lessons (hours) per day, 1-24 */ \
    VALUE(gLektionerPrDag, float, "tider", "lektionerprdag", Int, "740", Open, 0) \
    /* use the standard lesson length from the server */ \
    VALUE(gStandardLektion, uint8_t, "tider", "standardlektion", Flag, "nej", Open, 0) \
    VALUE(gStandardLektionsLaengde, int, "tider", "standardlektionslengde", Int, "0", Open, 0)   /* minutes */ \
    /* the news date, at least 20070924 */ \
    VALUE(gNyhedsDato, std::string, "tider", "nyheder", Text, "20070924", Open, 0) \
    VALUE(gOpgPeriodeStartMaaned, int, "tider", "opgPeriodeStartMåned", Int, "1", Open, 0)   /* 1-12 */ \
    KEY("tider", "opgPeriodeLængde", Text, "helår", Open) \
    STATE(gOpgPeriodeHelaar, uint8_t, 1)                  /* opgPeriodeLængde is not "halvår" */ \
    VALUE(gOpgPeriodeNorm, int, "tider", "opgPeriodeNorm", Int, "1924", Open, 0)   /* hours */ \
    KEY("tider", "fremmedkontakt", Date, "19970701", Open) \
    /* farver: foreign and archived records in their own colour; public holidays are closed days */ \
    VALUE(gFremmedArkivFarve, uint8_t, "farver", "fremmedarkivfarve", Flag, "ja", Open, IDC_INST_FREMMEDFARVE) \
    VALUE(gMarkerHellig, uint8_t, "farver", "markerhellig", Flag, "ja", Open, IDC_INST_MARKERHELLIG) \
    KEY("farver", "temafarver", Flag, "ja", Open) \
    /* flag */ \
    VALUE(gNormsystem, int, "flag", "normsystem", Int, "0", Open, IDC_INST_NORMSYSTEM) \
    VALUE(gMorvikaPrio, int, "flag", "morvikaprio", Int, "2", Open, 0) \
    /* the student-plan module: its menu, keys, contact window and pane */ \
    VALUE(gMorvikaModul, uint8_t, "flag", "morvikamodul", Flag, "nej", Open, 0) \
    /* minute norms from the planning tally */ \
    VALUE(gPlanMinutnorm, int, "flag", "planminutnorm", Int, "1", Open, 0) \
    VALUE(gVisBytFlyt, int, "flag", "visbytflyt", Int, "1", Open, 0)      /* written back at exit */ \
    /* keyboard trace and data copies at start */ \
    VALUE(gTastLog, int, "flag", "tastlog", Int, "0", Open, 0) \
    KEY("flag", "checkkarvnews", Flag, "ja", Open) \
    STATE(gNyhedsVisning, uint8_t, 1)                     /* news may be checked and shown: checkkarvnews and the browser */ \
    STATE(gNyheder, uint8_t, 0)                           /* the web service has unseen news */ \
    KEY("flag", "koropd", Int, "0", Protected)            /* starts the next updater program */ \
    KEY("flag", "checkversion", Any, nullptr, Open) \
    KEY("flag", "aktigrupper", Any, nullptr, Open) \
    KEY("flag", "exporteralrel", Int, "0", Open) \
    KEY("flag", "exportergrupper", Int, "0", Open) \
    KEY("flag", "exporterskfalokarel", Int, "0", Open) \
    KEY("flag", "exportermedaskeprior", Int, "0", Open) \
    KEY("flag", "planexport", Int, "0", Open) \
    KEY("flag", "extpostimport", Flag, "nej", Open) \
    KEY("flag", "extskemaimport", Flag, "nej", Open) \
    KEY("flag", "udsk_i_lektioner", Int, "0", Open) \
    KEY("flag", "forstestart", Int, "0", Open) \
    KEY("flag", "morvikaexport", Int, "-1", Open) \
    /* kontakt */ \
    KEY("kontakt", "server", Text, "", Protected) \
    KEY("kontakt", "database", Text, "", Protected) \
    KEY("kontakt", "bruger", Text, "", Open) \
    KEY("kontakt", "logintype", Text, "u", Open) \
    /* the central server's port (0: the services entry or 960) and its reply time-out in seconds */ \
    KEY("kontakt", "serverport", Int, "0", Protected) \
    KEY("kontakt", "svartid", Int, "60", Open) \
    KEY("kontakt", "supportserver", Text, "", Protected) \
    /* load an arriving import file at once */ \
    VALUE(gAutoImport, uint8_t, "kontakt", "autoimport", Flag, "ja", Open, 0) \
    KEY("kontakt", "newsurl", Any, nullptr, Open) \
    KEY("kontakt", "tornelplus", Text, "", Protected) \
    KEY("kontakt", "newsdocurl", Text, "", Protected) \
    KEY("kontakt", "webopslag", Any, nullptr, Open) \
    KEY("kontakt", "hjaelpside", Text, "https://www.karv-skema.dk/karv-hjaelp", Protected) \
    /* the web service's hosts (exchange/web.h) */ \
    KEY("kontakt", "webserver", Text, "https://data.karv-skema.dk", Protected) \
    KEY("kontakt", "websted", Text, "https://www.karv-skema.dk", Protected) \
    KEY("kontakt", "hub", Text, "https://hub.tornel.dk", Protected) \
    KEY("kontakt", "mvbruger", Text, "", Open) \
    KEY("kontakt", "mvdatabase", Text, "drift", Open) \
    /* the student-plan contact program's folder (empty: the program folder) and its time-out in seconds */ \
    KEY("kontakt", "mvmappe", Text, "", Protected) \
    KEY("kontakt", "mvsvartid", Int, "600", Open) \
    /* opdatering: where the version checker and the updater programs are (empty: the program folder) */ \
    KEY("opdatering", "versionstjek", Text, "", Protected) \
    KEY("opdatering", "opdateringsmappe", Text, "", Protected) \
    /* vinduer: staff summary windows and columns; F12 opens the posting window set */ \
    VALUE(gVinduerMedOpg, uint8_t, "vinduer", "medopg", Flag, "ja", Open, 0) \
    VALUE(gVinduerPost, uint8_t, "vinduer", "post", Flag, "ja", Open, 0) \
    /* menu */ \
    KEY("menu", "untis", Flag, "nej", Open) \
    KEY("menu", "gensendopd", Flag, "nej", Open) \
    /* morvika: read and emptied at start; only the file number stays */ \
    VALUE(gMvFileNr, int, "morvika", "mv_filnummer", Int, "1", Open, 0) \
    VALUE(gMvMaxNummer, int, "morvika", "mv_maxnummer", Int, "20", Open, 0) \
    /* ffplan */ \
    KEY("ffplan", "ffplangruppe", Int, "0", Open) \
    KEY("ffplan", "akkord", Int, "0", Open) \
    KEY("ffplan", "omrgnfaktor", Int, "0", Open) \
    /* remembered dialog values */ \
    KEY("ExpSkema", "startdato", Int, "0", Open) \
    KEY("ExpSkema", "slutdato", Int, "0", Open) \
    KEY("ExpSkema", "path", Text, "", Open) \
    KEY("ExpSkema", "filnavn", Text, "", Open) \
    KEY("ExtPost", "path", Text, "", Open) \
    KEY("ExtPost", "filnavn", Text, "", Open) \
    KEY("ExtSkema", "path", Text, "", Open) \
    KEY("ExtSkema", "filnavn", Text, "", Open) \
    KEY("untis", "filnavn", Text, "", Open) \
    KEY("untis", "fradato", Text, "", Open) \
    KEY("untis", "tildato", Text, "", Open) \
    KEY("untis", "ugenr", Text, "", Open)
// clang-format on
