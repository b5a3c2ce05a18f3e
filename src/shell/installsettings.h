// The installation settings sheet "Installationsoplysninger" without its windows: the sheet's
// own copy of the values, what each page shows, the checks and take-over when a page is left,
// the coupling of the school day's times, the writing of the settings, the timetabler's file
// ini\autoske.ini, and what is done to the data after OK.
//
// A page is seen here as its controls' values by control id (SideFelter): texts of edit
// fields, 0/1 of check boxes and radio buttons, positions of track bars. The window side
// copies them in and out of the page's controls and calls the functions below; questions and
// refusals reach the user through the front end.
//
// Values that a page takes over when it is left (the installation number and edition, the
// times, the switches) act at once, as the rest of the program reads them; Cancel puts every
// one of them back as it was when the sheet opened. The settings file and the data wait for OK.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "exchange/autoskema_ini.h"
#include "platform/frontend.h"

// ---- the sheet's values ------------------------------------------------------------------------

// The program-wide values a page sets at once, as they were when the sheet opened.
struct InstallSnapshot {
    int InsNr;
    uint8_t SuperKarv;
    uint8_t StandardLektion;
    float LektionerPrDag;
    int StartTid, SlutTid;
    int Kontakter[16];   // the switches of the "Diverse" page, in the page's table order
};

struct InstallSettingsRec {
    // page 135 "Installation"
    std::string InsNrTekst;
    int InsNr = 0;
    bool SuperKarv = false;
    std::string Version, NyVersion, NatjobTid;   // shown only
    // page 136 "Server"
    std::string Bruger, Database, Server, Skolenr, HostVersion;
    char LoginType = 'u';   // 'u' Unix, 'o' Oracle
    // page 137 "Periode"
    std::string FraDatoTekst, TilDatoTekst, LaasDato;
    uint32_t FraDato = 0, TilDato = 0;
    uint32_t GlFraDato = 0, GlTilDato = 0;   // at opening
    // page 138 "Dage/Lektioner/Tider"
    std::string AntalDageTekst, AntalTimerTekst;
    int AntalDage = 0, AntalTimer = 0;
    int GlAntalDage = 0, GlAntalTimer = 0;   // at opening
    std::string StartTidTekst, SlutTidTekst, StdLektTekst;
    int StartTid = 0, SlutTid = 0;           // hhmm
    double StdLekt = 0;                      // as typed; shown with two decimals
    bool StandardLektion = false;
    // page 139 "Diverse": shown only, and the sheet's own flags
    std::string SammenfaldsInterval, CheckMinutNorm;
    bool StartLaas = false, TemaFarver = false;
    bool HentStam = false;
    bool Untis = false, ExtPostImport = false, ExtSkemaImport = false;
    // page 180 "Auto Skema"
    AutoSkeRec AutoSke{};

    uint8_t GlTael[4] = {};     // the four count switches at opening
    bool Reorganiser = false;   // the installation number or edition changed
    bool Skrevet = false;       // WriteInstallSettings has written
    InstallSnapshot Foer{};     // the program's values at opening, for Cancel
};

extern InstallSettingsRec gInstallSettings;

// Fills the record from the program's values and the settings files.
void ReadInstallSettings(InstallSettingsRec& r);
// Opens the sheet's values: the written flag cleared, the values read, the program's values
// noted for Cancel.
void BeginInstallSettings();
// The sheet was cancelled: every value a page took over is put back.
void CancelInstallSettings();

// ---- pages -------------------------------------------------------------------------------------

// The values of a page's controls by control id.
struct SideFelter {
    std::map<int, std::string> Tekst;   // edit fields and shown texts
    std::map<int, int> Tal;             // check boxes, radio buttons (0/1), track bars
};

// What a page's control is, for the window side.
enum class KontrolArt : uint8_t {
    Tekst,      // an edit field (MaxLgd characters, 0: no limit)
    Vis,        // a read-only text
    Check,      // a check box
    Radio,      // a radio button
    Skyder,     // a track bar 0-10
    Spaerret,   // a check box shown disabled
};
struct SideKontrol {
    int Id;
    KontrolArt Art;
    int MaxLgd;
};
// The controls of a page (135-139, 180), ending with Id 0.
const SideKontrol* SideKontroller(int side);

// The answer of a page to leaving it or to OK: accepted, or refused with the control that
// gets the focus (its text selected unless it is a check box) or the page to switch to.
struct SideSvar {
    bool Ok = true;
    int Fokus = 0;
    int SkiftTil = 0;
};

// What page `side` shows when it opens.
void FillPage(int side, const InstallSettingsRec& r, SideFelter& f);
// Leaving page `side`: its values are read, checked and taken over (page 138 first brings its
// three time fields up to date, which may rewrite them in f).
SideSvar LeavePage(int side, InstallSettingsRec& r, SideFelter& f);
// OK on page `side` (after the page shown was left): refused while the school number is
// empty (page 135 then switches to page 136), else the settings are written.
SideSvar ApplyPage(int side, InstallSettingsRec& r);
// The control of the "Server" page that gets the focus when it is shown.
int ServerPageFocus(const InstallSettingsRec& r);

// The checks of the pages (the user is asked or told; the answer names the control).
SideSvar CheckInstallationPage(InstallSettingsRec& r, const std::string& insNrTekst, bool superKarv);
SideSvar CheckSkolenr(const std::string& skolenr);
SideSvar CheckPeriodPage(const InstallSettingsRec& r, uint32_t fra, uint32_t til);
SideSvar CheckTimesPage(const InstallSettingsRec& r);

// The coupling of the start, end and standard lessons on page 138 when field id (start,
// end or standard lessons) loses the focus.
void OnTimesFieldLeft(InstallSettingsRec& r, SideFelter& f, int id);

// ---- OK ----------------------------------------------------------------------------------------

// Writes every value of the sheet to the settings files, once per sheet (the written flag),
// tells the server strip to log off and sets the menu entries of the switches.
void WriteInstallSettings(InstallSettingsRec& r);

// What ApplyInstallSettings does, by its steps.
struct ApplySteps {
    bool Slet = false;         // 1: close every window, delete all local data, rebuild
    bool Reorg = false;        // 2: reorganise the data for the new period
    bool Tidsgitter = false;   // 3: read the school day's grid again
    bool LukVinduer = false;   //    ... closing the floating windows first
    bool Genberegn = false;    // 4: recalculate every tally
};
// The counts of this installation's own data (store/localdata.h).
struct EgneData {
    uint32_t Begivenheder = 0, Posteringer = 0, Objekter = 0;
};
ApplySteps ChooseApplySteps(const InstallSettingsRec& r, const EgneData& egne);
// After OK: the steps for the sheet's values; own data are counted for the installation
// number the data belonged to when the sheet opened.
void ApplyInstallSettings(InstallSettingsRec& r);
// The sheet ended: OK applies the values, tells every window that the data were rebuilt and
// repaints the installation panes; Cancel puts back what the pages took over.
void EndInstallSettings(bool ok);
