// The numbers and names of the program's resources and commands, shared by the resource
// scripts, the code and the tests. Plain preprocessor constants only, so that windres reads
// this file and portable code may include it.
//
// A work window's command id is also its control id and the key under which saved screen
// layouts remember it.
#pragma once

// ---- resources looked up by name ------------------------------------------------------------
#define RES_ICON_MAIN "IDI_AAMAIN"
#define RES_ICON_SUPER "IDI_SUPER"
#define RES_MENU_MAIN "MAIN"
#define RES_MENU_FF_PLAN "FF_PLAN"
#define RES_MENU_MORVIKA "MORVIKA"

// ---- cursors: normal, vertical divider, horizontal divider -----------------------------------
#define IDC_KARV_NORMAL 104
#define IDC_KARV_VERDIVIDE 107
#define IDC_KARV_HORDIVIDE 108

// ---- pictures (pictures.rc) -----------------------------------------------------------------
// The sort marks of column buttons, named by the way their triangle points: down for a column
// sorted ascending, up for one sorted descending (kit/ui/gridparts.h, SaetSortMaerke).
#define IDB_SORT_NED 111
#define IDB_SORT_OP 112
#define IDB_GLYPHS12 115       // glyph strip of the 12 x 12 buttons of layout elements
#define IDB_GLYPHS16 117       // glyph strip of the 16 x 14 caption and title-strip buttons
// Toolbar strip: 16 x 16 images 0 cascade, 1 horizontal, 2 vertical, 3 focus, 4 save.
#define IDB_TOOLBAR 120
#define IDB_NYHED 149          // the news pane's two frames
#define IDB_MORVIKA 157        // the student-plan pane's four frames
#define IDI_GENDANNET 163      // the restore-error pane's icon
// The staff priority popup's items: priorities 3, 1, 2, -1, -2, -3.
#define IDB_PRIOR_P3 168
#define IDB_PRIOR_P1 169
#define IDB_PRIOR_P2 170
#define IDB_PRIOR_M1 171
#define IDB_PRIOR_M2 172
#define IDB_PRIOR_M3 173

// ---- dialogs and their controls --------------------------------------------------------------
// The wait dialog: marquee bar and text line. The re-send of the schedule runs in the same
// dialog and starts itself with the command IDC_VENT_KOER.
#define IDD_VENT 128
#define IDC_VENT_PROGRESS 1077
#define IDC_VENT_KOER 1161
#define IDC_VENT_TEKST 40045
// The progress dialog of a long piece of work (the support package, the planning module):
// its text line (IDC_VENT_TEKST) and a progress bar, laid out across it at run time.
#define IDD_FREMDRIFT 127
#define IDC_FREMDRIFT_BAR 1078
// The log viewer: list box and the "Luk" button (IDCANCEL).
#define IDD_LOGVIS 140
#define IDC_LOGVIS_LISTE 1119
// The re-send date (Support menu): one edit box, OK and "Fortryd" (IDCANCEL).
#define IDD_GENSEND 142
#define IDC_GENSEND_DATO 1049
// The blank template of the in-place editors: only a hidden default button "Ok" (IDOK); the
// editors make their edit box or drop-down list themselves.
#define IDD_INPLACE 134
#define IDC_INPLACE_FELT 1000
// The saved screen set-ups: add, rename and delete; the name and the shortcut list.
#define IDD_EGNE_TILFOEJ 129
#define IDD_EGNE_OMDOEB 130
#define IDD_EGNE_SLET 131
#define IDC_EGNE_NAVN 1105
#define IDC_EGNE_GENVEJ 1108
// The main window's toolbar.
#define IDC_TOOLBAR 1
// The roles dialog "Valg af rolleforslag": laid out at run time; its fifteen drop-down lists
// have the ids IDC_ROLLER_FORSLAG + the situation (0-14), "Ok" IDOK and "Fortryd" IDCANCEL.
#define IDD_ROLLER 116
// The group names dialog "Grupper": the kind's radio buttons and the name fields of groups 1
// to 30 (field id = group + 9), "OK" IDOK and "Annuller" IDCANCEL.
#define IDD_GRUPPER 114
#define IDC_GRUPPE_NAVN1 10
#define IDC_GRUPPER_AKTI 40039
#define IDC_GRUPPER_MEDA 40040
#define IDC_GRUPPER_LOKA 40041
#define IDC_ROLLER_FORSLAG 1300
// The export's dialog "Eksport til server": what to send and what to fetch, OK and "Fortryd".
#define IDD_EKSPORT 110
#define IDC_EKSPORT_SKEMA 1111
#define IDC_EKSPORT_POSTERINGER 1110
#define IDC_EKSPORT_FREMMED_SKEMA 1109
#define IDC_EKSPORT_ALLE_STAMDATA 1104
#define IDC_EKSPORT_AUTOIMPORT 1124
// The schedule export's dialog "Exporter Skema": folder, file name, the two dates, "&Browse...".
#define IDD_EXPORT_SKEMA 165
#define IDC_EXPSKEMA_STI 1166
#define IDC_EXPSKEMA_FILNAVN 1113
#define IDC_EXPSKEMA_FRA 1049
#define IDC_EXPSKEMA_TIL 1050
#define IDC_EXPSKEMA_BROWSE 1149
// The external imports' file dialog "Extern import": folder (IDC_EXPSKEMA_STI), file name
// (IDC_EXPSKEMA_FILNAVN), "&Browse..." (IDC_EXPSKEMA_BROWSE), "&OK" and "&Cancel".
#define IDD_EXT_IMPORT 164
// The server logon "Server-logon": user name, the masked password, OK and "Fortryd".
#define IDD_SERVER_LOGON 123
#define IDC_LOGON_BRUGER 1058
#define IDC_LOGON_PASSWORD 1059
// The event window's controls: its buttons "&Ok", "An&vend", "A&nnuller", the time button and
// the check button (each id is also the command it gives), the list header, and the switch
// buttons of a list (button n, from 1, has IDC_BRIKIND_SWITCH + n) and the column buttons of
// the shown layout (column n, from 0, has IDC_BRIKIND_KOLONNE + n).
#define IDC_BRIKIND_OK 13
#define IDC_BRIKIND_ANVEND 14
#define IDC_BRIKIND_ANNULLER 15
#define IDC_BRIKIND_TID 17
#define IDC_BRIKIND_CHECK 18
#define IDC_BRIKIND_LISTEHOVED 1086
#define IDC_BRIKIND_SWITCH 199
#define IDC_BRIKIND_KOLONNE 1380
// The postings windows' sort buttons over the related rows (column n, from 0, has
// IDC_BOG_SORTER + n).
#define IDC_BOG_SORTER 1400

// The installation settings sheet "Installationsoplysninger": six pages.
#define IDD_INST_INSTALLATION 135
#define IDD_INST_SERVER 136
#define IDD_INST_PERIODE 137
#define IDD_INST_TIDER 138
#define IDD_INST_DIVERSE 139
#define IDD_INST_AUTOSKEMA 180
// "Installation": number, edition, and the versions and night-job time shown.
#define IDC_INST_INSNR 1041
#define IDC_INST_SUPERKARV 1094
#define IDC_INST_VERSION 1074
#define IDC_INST_NYVERSION 1079
#define IDC_INST_NATJOB 1103
// "Server": login, server name, database, server version (shown), school number, and the
// two ways the server verifies the login.
#define IDC_INST_BRUGER 1043
#define IDC_INST_SERVER 1047
#define IDC_INST_DATABASE 1045
#define IDC_INST_HOSTVERSION 1100
#define IDC_INST_SKOLENR 1201
#define IDC_INST_UNIX 1122
#define IDC_INST_ORACLE 1123
// "Periode": start and end date, lock date (shown).
#define IDC_INST_FRADATO 1049
#define IDC_INST_TILDATO 1050
#define IDC_INST_LAASDATO 1075
// "Dage/Lektioner/Tider".
#define IDC_INST_ANTALDAGE 1051
#define IDC_INST_ANTALTIMER 1052
#define IDC_INST_STARTTID 1053
#define IDC_INST_SLUTTID 1054
#define IDC_INST_STDLEKT 1055
#define IDC_INST_STDLEKTLAENGDE 1162
// "Diverse": the switches, the sheet's own flags and what is only shown.
#define IDC_INST_TAELAKTIBOOKING 1092
#define IDC_INST_TAELSTJERNEAKTI 1093
#define IDC_INST_AKTISUMPERAAR 1095
#define IDC_INST_TAELMEDABOOKING 1159
#define IDC_INST_TAELSTJERNEMEDA 1160
#define IDC_INST_ANFOSUMPERAAR 1096
#define IDC_INST_FREMMEDFARVE 1115
#define IDC_INST_SPRINGGANT 1101
#define IDC_INST_MARKERHELLIG 1116
#define IDC_INST_ELEVSAMMENFALD 1125
#define IDC_INST_KALENDER 1118
#define IDC_INST_NORMSYSTEM 1202
#define IDC_INST_UNTIS 1158
#define IDC_INST_EXTPOST 1165
#define IDC_INST_EXTSKEMA 1167
#define IDC_INST_HENTSTAM 1089
#define IDC_INST_STARTLAAS 1083
#define IDC_INST_MINUTNORM 1120
#define IDC_INST_TEMAFARVER 1085
#define IDC_INST_MINUTCHECK 1087
// "Auto Skema": five numbers, eight track bars and the minutes switch (not on the page).
#define IDC_AUTO_KOERSLER 1185
#define IDC_AUTO_MELLEMTID 1186
#define IDC_AUTO_AFSTAND 1187
#define IDC_AUTO_BLOKKE 1188
#define IDC_AUTO_MELLEMTIME_ELEV 1189
#define IDC_AUTO_MELLEMTIME_MEDA 1190
#define IDC_AUTO_FAA_DAGE 1191
#define IDC_AUTO_USAMMENHAENGENDE 1192
#define IDC_AUTO_SENE 1193
#define IDC_AUTO_STAMLOKALE 1194
#define IDC_AUTO_SIDSTE_LEKTION 1195
#define IDC_AUTO_ARBEJDSTID 1196
#define IDC_AUTO_MINUTTER 1197
#define IDC_AUTO_SIDSTE_UNDERVISNING 1204
// The error list: the lines of log\error.log.
#define IDD_FEJLLISTE 113
#define IDC_FEJLLISTE_LISTE 40075
// The version dialog: one OK button; the rest is painted.
#define IDD_VERSION 146
// The event window's time dialog: start, end and standard lessons.
#define IDD_RET_TID 145
#define IDC_RETTID_START 1053
#define IDC_RETTID_SLUT 1054
#define IDC_RETTID_STDLEKT 1055
// The find dialogs of a schedule window: an empty template, built at run time; the rows' check
// boxes, the delete dialog's group and owner choices.
#define IDD_FIND 126
#define IDC_FIND_AKTI 1060
#define IDC_FIND_FAG 1029
#define IDC_FIND_MED 1031
#define IDC_FIND_LOK 1033
#define IDC_FIND_BEM 1035
#define IDC_FIND_TID 1037
#define IDC_FIND_GRUPPE 1061
#define IDC_FIND_EGNE 1044
#define IDC_FIND_FREMMEDE 1046
#define IDC_FIND_ALLE 1048
// "Auto skema": what to do with the automatically scheduled events shown.
#define IDD_AUTOSKEMA 176
// The automatic timetabler's request: the other plan groups to take along.
#define IDD_ANDRE_PLANGRUPPER 181
#define IDC_ANDRE_PLANGRUPPER 1401
// "Rette arbejde": the correction work of a plan cell (planning/ui/rettearbdlg).
#define IDD_RETTE_ARBEJDE 174
#define IDC_RA_ELEVER 1172
#define IDC_RA_AKKORD 1173
#define IDC_RA_FAKTOR 1174
#define IDC_RA_ELEVTID 1175
#define IDC_RA_RETTETID 1176
#define IDC_RA_RET_ELEVTID 1177
#define IDC_RA_OPGAVER 1178
#define IDC_RA_MINUTTER 1179
#define IDC_RA_RET_OPGAVER 1180
#define IDC_RA_IALT 1181
#define IDC_AUTO_GODKEND 1182
#define IDC_AUTO_LAAS 1183
#define IDC_AUTO_AABEN 1184
#define IDC_AUTO_SLET 1198
// The choice window as a child of its owner (the command ids' range, used by no command).
#define IDC_VALG_VINDUE 40257

// ---- menu commands and work windows ----------------------------------------------------------
// Schedule windows of activities (AKTI), staff (MEDA) and rooms (LOKA): all objects in one
// week, one object in all weeks, and the dot schedules of both.
#define IDM_AKTI_UGE 40001
#define IDM_MEDA_UGE 40002
#define IDM_LOKA_UGE 40003
#define IDM_AKTI_ALLE_UGER 40004
#define IDM_MEDA_ALLE_UGER 40005
#define IDM_LOKA_ALLE_UGER 40006
#define IDM_AKTI_PRIK_UGE 40132
#define IDM_MEDA_PRIK_UGE 40133
#define IDM_LOKA_PRIK_UGE 40134
#define IDM_AKTI_PRIK_EN 40135
#define IDM_MEDA_PRIK_EN 40136
#define IDM_LOKA_PRIK_EN 40137
// The event window in lesson, time and day mode (toggled).
#define IDM_BRIKIND_L 40007
#define IDM_BRIKIND_T 40196
#define IDM_BRIKIND_D 40208
// Schedule windows docked in the screen layout.
#define IDM_AKTI_SKEMA 40009
#define IDM_MEDA_SKEMA 40011
#define IDM_LOKA_SKEMA 40013

// Menu entries that press their function key on the main window (the window set of the key).
#define IDM_TAST_F5 40231
#define IDM_TAST_SHIFT_F5 40232
#define IDM_TAST_CTRL_F5 40233
#define IDM_TAST_ALT_F5 40234
#define IDM_TAST_CTRL_SHIFT_F5 40293
#define IDM_TAST_F6 40235
#define IDM_TAST_SHIFT_F6 40236
#define IDM_TAST_CTRL_F6 40237
#define IDM_TAST_ALT_F6 40238
#define IDM_TAST_CTRL_SHIFT_F6 40294
#define IDM_TAST_F7 40239
#define IDM_TAST_SHIFT_F7 40240
#define IDM_TAST_CTRL_F7 40241
#define IDM_TAST_ALT_F7 40242
#define IDM_TAST_CTRL_SHIFT_F7 40295
#define IDM_TAST_F8 40253
#define IDM_TAST_SHIFT_F8 40254
#define IDM_TAST_CTRL_F8 40255
#define IDM_TAST_ALT_F8 40256
#define IDM_TAST_F9 40245
#define IDM_TAST_SHIFT_F9 40246
#define IDM_TAST_CTRL_F9 40247
#define IDM_TAST_F12 40243
#define IDM_TAST_SHIFT_F12 40244

// Master data, priorities, staff accounts.
#define IDM_STAMDATA 40213
#define IDM_STAM_AKTI 40287
#define IDM_STAM_MEDA 40288
#define IDM_STAM_LOKA 40289
#define IDM_SKEMA_PRIORITET 40292
#define IDM_MEDOPG 40187
#define IDM_MEDTIME 40202
#define IDM_MEDTIME_BUND 40203

// Grouping windows, selection windows and calendars.
#define IDM_AKTI_GRUPPERING 40024
#define IDM_MEDA_GRUPPERING 40025
#define IDM_LOKA_GRUPPERING 40026
#define IDM_AKTI_VALG 40027
#define IDM_MEDA_VALG 40028
#define IDM_LOKA_VALG 40029
#define IDM_SKFA_VALG 40030
#define IDM_KALENDER_IDAG 40130
#define IDM_KALENDER_UGE 40140
#define IDM_GRUPPE_NAVNE 40100

// Postings, Gantt charts, deletion.
#define IDM_AKTI_POSTERING 40151
#define IDM_MEDA_POSTERING 40152
#define IDM_AKTI_GANT 40146
#define IDM_MEDA_GANT 40147
#define IDM_LOKA_GANT 40148
#define IDM_AKTI_SLET 40204
#define IDM_MEDA_SLET 40205
#define IDM_LOKA_SLET 40206
#define IDM_SLET_GAMLE 40207

// Server.
#define IDM_EKSPORT 40249
#define IDM_KONTAKT_SERVER 40250
#define IDM_INDLAES_IMPORT 40251

// System.
#define IDM_INSTALLATION 40166
#define IDM_GEM_DATA 40170
#define IDM_GEM_AUTOMATISK 40197
#define IDM_FEJLLISTE 40101
#define IDM_ROLLER 40143
#define IDM_BYTFLYT_LOG 40291
#define IDM_IMPORT_UNTIS 40200
#define IDM_IMPORT_TABULEX 40296
// Added to the Import pop-up when the installation settings turn them on.
#define IDM_EXT_POST_IMPORT 40201
#define IDM_EXT_SKEMA_IMPORT 40272

// System, DataView: the table viewer on one table.
#define IDM_DV_ANOM 40033
#define IDM_DV_HONTITY 40035
#define IDM_DV_KALDAG 40037
#define IDM_DV_LEKTREGL 40102
#define IDM_DV_NOJT 40103
#define IDM_DV_EAKT 40104
#define IDM_DV_LOTY 40105
#define IDM_DV_ALDTIL 40106
#define IDM_DV_AFSP 40107
#define IDM_DV_BELTIL 40108
#define IDM_DV_OMSDAG 40109
#define IDM_DV_OPGKAL 40110
#define IDM_DV_OPGPER 40111
#define IDM_DV_ARAF 40112
#define IDM_DV_AFTALOP 40113
#define IDM_DV_AFME 40114
#define IDM_DV_MEDA 40115
#define IDM_DV_ANFO 40116
#define IDM_DV_ACSA 40117
#define IDM_DV_UDGR 40118
#define IDM_DV_LOKA 40119
#define IDM_DV_RISY 40120
#define IDM_DV_SKKA 40121
#define IDM_DV_KDAGREL 40122
#define IDM_DV_AKTI 40123
#define IDM_DV_SKFA 40124
#define IDM_DV_SKPH 40125
#define IDM_DV_LOKROTYP 40126
#define IDM_DV_LOKROLLE 40127
#define IDM_DV_SKEMRTYP 40128
#define IDM_DV_SKEMAROL 40129
#define IDM_DV_AAKREL 40165
#define IDM_DV_MIAK 40183
#define IDM_DV_MINUTFAU 40184
#define IDM_DV_MINUTUD 40185
#define IDM_DV_ANSK 40186
#define IDM_DV_PLANAKT 40188
#define IDM_DV_MIPL 40189
#define IDM_DV_FAGFORDL 40190
#define IDM_DV_UDLPLAN 40191
#define IDM_DV_ANSC 40214
#define IDM_DV_BUDT 40215
#define IDM_DV_BUFTIM 40216
#define IDM_DV_NORMJUST 40217
#define IDM_DV_RET 40218
#define IDM_DV_INS 40219
#define IDM_DV_POM 40220
#define IDM_DV_BYGN 40221
#define IDM_DV_AMM 40222
#define IDM_DV_AKPL 40260
#define IDM_DV_MVSH 40261
#define IDM_DV_FFPP 40262
#define IDM_DV_UVFO 40263
// The table viewer on pers (no menu entry).
#define IDM_DV_PERS 40131

// System, Support.
#define IDM_REETABLER_LAAST_PERIODE 40171
#define IDM_REETABLER_FRAVAERS_SLETNINGER 40172
#define IDM_SLET_EGEN_KONFLIKT 40173
#define IDM_SLET_FEJL62 40259
#define IDM_SLET_FEJL72 40258
#define IDM_KOMPRIMER_BEG_POST 40174
#define IDM_FORTRYD_EKSPORT 40168
#define IDM_GENDAN_AAKREL 40175
#define IDM_IMPORT_LOG 40210
#define IDM_AFSLUT_UDEN_GEM 40209
#define IDM_GENSEND_DATO 40211
#define IDM_GENSEND_TID 40230
#define IDM_SEND_TIL_SUPPORT 40265

// Miscellaneous: status overviews, special windows, own window set-ups, arrangement.
#define IDM_STATUS_SKEMA 40163
#define IDM_FEJL_SKEMA 40167
#define IDM_STATUS_POSTERING 40164
#define IDM_BEGIVENHED_BUND 40177
#define IDM_BEGIVENHED_KANT 40154
#define IDM_HUSK_KANT 40176
#define IDM_HUSK_BUND 40178
#define IDM_KALENDER 40139
#define IDM_KALENDER_BUND 40223
#define IDM_ELEV_SAMMENFALD 40212
#define IDM_EGET_VINDUE_TILFOEJ 40192
#define IDM_EGET_VINDUE_OMDOEB 40193
#define IDM_EGET_VINDUE_SLET 40194
#define IDM_ARRANGER_FOKUS 40155
#define IDM_ARRANGER_KASKADE 40156
#define IDM_ARRANGER_HORISONTALT 40157
#define IDM_ARRANGER_VERTIKALT 40158
#define IDM_EKSPORT_SKEMA 40275
// Saved screen layouts n = 1-9 are the commands IDM_SKAERM_LAYOUT + n.
#define IDM_SKAERM_LAYOUT 1000

// Help.
#define IDM_HJAELP_INDHOLD 40079
#define IDM_NYHEDER 40224
#define IDM_TORNELPLUS 40277
#define IDM_TJEK_OPDATERING 40285
#define IDM_OM 40078

// Planning (menu FF_PLAN).
#define IDM_PLAN_GRUPPE 40266
#define IDM_PLAN_VINDUE 40268
#define IDM_AKTI_LOKA_REL 40273
#define IDM_SKFA_LOKA_REL 40283
#define IDM_MEDA_PRIORITET 40284
#define IDM_EKSPORT_ZODURODIZ 40282
#define IDM_IMPORT_ZODURODIZ 40281
#define IDM_AUTOSKE_LOG 40286
#define IDM_UDSKRIV_PLAN 40278
#define IDM_UDSKRIV_PLANOPFOELGNING 40297
#define IDM_UDSKRIV_PLANOPFOELGNING_PERIODE 40279
#define IDM_UDSKRIV_PLAN_NORM 40280
#define IDM_PLAN_CSV 40290
#define IDM_PLAN_PERIODER 40267
#define IDM_TILDEL_PLAN_GRUPPE 40269
#define IDM_PLAN_FAELLES 40270
#define IDM_PLAN_MEDOPG 40271

// Student planning (menu MORVIKA): the entry, the planning window and its four companions,
// and the undo of a student-plan export.
#define IDM_MORVIKA 40248
#define IDM_ELEVPLAN 40225
#define IDM_ELEV_OVERSIGT 40226
#define IDM_ELEV_STATUS 40227
#define IDM_ELEV_OENSKER 40228
#define IDM_ELEV_HOLD 40229
#define IDM_FORTRYD_ELEV_EKSPORT 40195

// The help command of the keyboard (no menu entry).
#define IDM_HJAELP 0xFFFF

// String table: the help text of the i-th pop-up of the menu bar as the resource has it
// (i from 1) is IDS_POPUP_HJAELP * i; the planning menu's is IDS_PLAN_HJAELP and the
// student-plan menu's IDS_MORVIKA_HJAELP; the help text of a command is the command's id.
#define IDS_POPUP_HJAELP 10
#define IDS_PLAN_HJAELP 120
#define IDS_MORVIKA_HJAELP 130

// The schedule imports' parameter dialogs: "UNTIS-Import" (folder, week), "Extern-Import"
// (folder, from and to with the label IDC_EXTIMP_FRA_LABEL above them) and the method dialog
// "Extern skema import" (the clash text and three radio buttons, "Ja" and "Nej").
#define IDD_UNTIS_UGE 144
#define IDD_EXTERN_IMPORT 133
#define IDD_EXTERN_METODE 183
#define IDC_EXTIMP_STI 1113
#define IDC_EXTIMP_UGE 1121
#define IDC_EXTIMP_FRA 1049
#define IDC_EXTIMP_TIL 1050
#define IDC_EXTIMP_FRA_LABEL 1048
#define IDC_EXTIMP_BROWSE 1149
#define IDC_EXTIMP_TEKST 1212
#define IDC_EXTIMP_OVERSKRIV 1134
#define IDC_EXTIMP_DOBBELT 1135
#define IDC_EXTIMP_IGNORER 1136

// The student-plan exchange's dialogs: the logon (user and password), the role, the choice
// between server contact and student-plan contact, and the dates of the export.
#define IDD_MV_LOGIN 154
#define IDD_MV_ROLLE 155
#define IDD_MV_VALG 159
#define IDD_MV_DATOER 160
#define IDC_MV_BRUGER 1138
#define IDC_MV_KODE 1139
#define IDC_MV_ROLLER 1142
#define IDC_MV_SERVER 1144
#define IDC_MV_MORVIKA 1145
#define IDC_MV_FRA 1146
#define IDC_MV_TIL 1147

// Student planning's set-up dialogs: the simulation's run count and method (151), one
// activity's sizes and flags (152) and the group's set-up (156, its controls made when it
// opens; week boxes 100 + column - 1, lesson boxes 100 + day * 48 + lesson - 1).
#define IDD_SIMULERING 151
#define IDD_LA_RET 152
#define IDD_TG_OPSAET 156
#define IDC_SIM_ANTAL 1132
#define IDC_SIM_KUN1 1134
#define IDC_SIM_BEGGE 1135
#define IDC_LA_MIN 1128
#define IDC_LA_MAX 1129
#define IDC_LA_ANTAL 1131
#define IDC_LA_ANTAL_TEKST 1150
#define IDC_LA_GRUPPE 1151
#define IDC_LA_BLOK 1152
#define IDC_LA_LUK 1153
#define IDC_LA_BEHOLD 1154
#define IDC_LA_PLADS 1155
#define IDC_LA_AKTIV 1156
#define IDC_SETUP_MAKS 1157
#define IDC_TG_UGER 501
#define IDC_TG_LEKTIONER 502
#define IDC_TG_MIN 601
#define IDC_TG_MAX 602
#define IDC_TG_ANTAL 603
#define IDC_TG_BLOK 604
#define IDC_TG_MARK 100

// The plan reports' dialog: the period (from 1170, to 1168) and the employment list (1169).
#define IDD_UDSKRIV_PLAN 166
#define IDC_UDSKRIV_TIL 1168
#define IDC_UDSKRIV_ANFO 1169
#define IDC_UDSKRIV_FRA 1170
// The follow-up's dialogs: 167 on the account period, 182 with a period of its own; the per
// date (1171) and the lessons box (1205).
#define IDD_UDSKRIV_OPF 167
#define IDD_UDSKRIV_OPF_PERIODE 182
#define IDC_UDSKRIV_PERDATO 1171
#define IDC_UDSKRIV_LEKTIONER 1205
// The plan and norm follow-up's dialog: the month in 1171.
#define IDD_UDSKRIV_NORM 175
