// Numbers of the program's resources, shared by the resource script and the code.
#pragma once

// Cursors: normal, vertical divider, horizontal divider.
#define IDC_KARV_NORMAL 104
#define IDC_KARV_VERDIVIDE 107
#define IDC_KARV_HORDIVIDE 108
// The main icons are named "IDI_AAMAIN" and "IDI_SUPER".
// Toolbar strip (pictures.rc): 16 x 16 images 0 cascade, 1 horizontal, 2 vertical, 3 focus, 4 save.
#define IDB_TOOLBAR 120

// The wait dialog: marquee bar and text line.
#define IDD_VENT 128
#define IDC_VENT_PROGRESS 1077
#define IDC_VENT_TEKST 40045
// The log viewer: list box and the "Luk" button (IDCANCEL).
#define IDD_LOGVIS 140
#define IDC_LOGVIS_LISTE 1119
// The date question (Support menu's re-send): one edit box, OK and "Annuller" (IDCANCEL).
#define IDD_DATO 170
#define IDC_DATO_FELT 1170
