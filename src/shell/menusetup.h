// What the menu set-up finds out at start-up (and again after the installation settings are
// confirmed): which optional entries are on, whether the administration system's page
// answers, and which menus are added. Reading it may take a web request, so it runs on a
// thread of its own; the menus themselves change on the user-interface thread only.
#pragma once

struct MenuInitState {
    bool Untis = false;          // [menu] untis: the Untis import entry
    bool Tornelplus = false;     // the administration system's page answers
    bool GensendOpd = false;     // [menu] gensendopd: the re-send by change date
    bool Morvika = false;        // the student-plan module: the "&Morvika" menu
    bool Plan = false;           // the planning module: the planning menu
    bool AutoskeLog = false;     // log\ZoduRodizIkkePlaceret.log exists
    bool AsImport = false;       // data/as_imp.json exists
    bool AutoGem = false;        // the automatic save is on (its entry is checked)
    bool ExtPostImport = false;  // [flag] extpostimport: "Ekstern post import"
    bool ExtSkemaImport = false; // [flag] extskemaimport: "Ekstern skema import"
};

// Reads the settings, the files and the program's switches, and asks the web service.
MenuInitState LaesMenuInitState();
