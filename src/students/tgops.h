// The planning commands of the student-planning windows. Each works on the shown group's
// planning model and the student-planning tables and runs in one of two modes: 1 tests
// whether the command applies now (nothing changes, nothing is shown), 2 carries it out and
// shows its warnings. Each returns whether it applies (or was done) and may raise the caller's
// refresh byte: 1 everything, 2 the slot axis, 4 the activity axis.
#pragma once

#include <cstdint>
#include <vector>

#include "students/tgplan.h"
#include "students/tgsetup.h"

// The window fields the commands use.
struct TgPlanFelter {
    uint32_t MarkeretLa = 0;                // activity whose wishes are marked for transfer
    uint32_t HusketLa = 0;                  // activity whose students were remembered
    std::vector<uint32_t> HuskedeElever;    // those students (elev records)
    int PlaceringsMode = 2;                 // 1 only first-priority wishes, 2 first and second
    long KoerselAntal = 100;                // runs of a simulation
};

// One command: the current activity and student (records, 0 none), the current slot
// (position), the keys held and the mode.
struct TgPlanCmd {
    uint32_t La = 0, Elev = 0, Slot = 0;
    bool Ctrl = false, Shift = false;
    int Mode = 1;
};

// The dialogs the commands ask for; a null field answers Cancel. Tests answer them.
struct TgPlanDialoger {
    // The activity dialog on a copy of the activity's values; true for OK.
    bool (*RetLa)(LaEditRec& rec, bool ugeMode) = nullptr;
    // The group set-up dialog; true for OK with the record updated.
    bool (*RetTg)(TgSetupRec& rec) = nullptr;
    // The simulation dialog: run count and placement mode; true for OK.
    bool (*Simulering)(long& antal, int& mode) = nullptr;
};
// Installs dialogs for the scope's lifetime and puts the previous ones back.
class TgPlanDialogScope {
public:
    explicit TgPlanDialogScope(const TgPlanDialoger& d);
    ~TgPlanDialogScope();
    TgPlanDialogScope(const TgPlanDialogScope&) = delete;
    TgPlanDialogScope& operator=(const TgPlanDialogScope&) = delete;

private:
    TgPlanDialoger prev_;
};
const TgPlanDialoger& CurrentTgPlanDialoger();

// A warning box without owner, only in mode 2.
void WarnBox(const char* caption, const char* text, int mode);
// The warning of a locked group (mode 2); the command is refused in any case (false).
bool TgLaastBesked(const char* caption, int mode, uint32_t tgRec);

using TgPlanOp = bool (*)(TgPlanModel& m, TgPlanFelter& w, const TgPlanCmd& c, uint8_t& refresh);

bool PlacerElev(TgPlanModel& m, TgPlanFelter& w, const TgPlanCmd& c, uint8_t& refresh);
bool HuskElever(TgPlanModel& m, TgPlanFelter& w, const TgPlanCmd& c, uint8_t& refresh);
bool IndsaetHuskedeElever(TgPlanModel& m, TgPlanFelter& w, const TgPlanCmd& c, uint8_t& refresh);
bool MarkOnsker(TgPlanModel& m, TgPlanFelter& w, const TgPlanCmd& c, uint8_t& refresh);
bool UnmarkOnsker(TgPlanModel& m, TgPlanFelter& w, const TgPlanCmd& c, uint8_t& refresh);
bool OverfoerOnsker(TgPlanModel& m, TgPlanFelter& w, const TgPlanCmd& c, uint8_t& refresh);
bool TilbagefoerOnsker(TgPlanModel& m, TgPlanFelter& w, const TgPlanCmd& c, uint8_t& refresh);
bool OpretDublet(TgPlanModel& m, TgPlanFelter& w, const TgPlanCmd& c, uint8_t& refresh);
bool ToggleSpaerPlads(TgPlanModel& m, TgPlanFelter& w, const TgPlanCmd& c, uint8_t& refresh);
bool ToggleBeholdElever(TgPlanModel& m, TgPlanFelter& w, const TgPlanCmd& c, uint8_t& refresh);
bool TogglePladsLaas(TgPlanModel& m, TgPlanFelter& w, const TgPlanCmd& c, uint8_t& refresh);
bool ToggleLukForNyeElever(TgPlanModel& m, TgPlanFelter& w, const TgPlanCmd& c, uint8_t& refresh);
bool ToggleArkiverLa(TgPlanModel& m, TgPlanFelter& w, const TgPlanCmd& c, uint8_t& refresh);
bool SletElevPlaceringer(TgPlanModel& m, TgPlanFelter& w, const TgPlanCmd& c, uint8_t& refresh);
bool RetCmd(TgPlanModel& m, TgPlanFelter& w, const TgPlanCmd& c, uint8_t& refresh);
bool RetLa(TgPlanModel& m, TgPlanFelter& w, const TgPlanCmd& c, uint8_t& refresh);
bool RetTg(TgPlanModel& m, TgPlanFelter& w, const TgPlanCmd& c, uint8_t& refresh);
bool ToggleVisArkiverede(TgPlanModel& m, TgPlanFelter& w, const TgPlanCmd& c, uint8_t& refresh);
bool TgPlanHentTg(TgPlanModel& m, TgPlanFelter& w, const TgPlanCmd& c, uint8_t& refresh);
bool NedlaegTestData(TgPlanModel& m, TgPlanFelter& w, const TgPlanCmd& c, uint8_t& refresh);
bool IndlaesTestData(TgPlanModel& m, TgPlanFelter& w, const TgPlanCmd& c, uint8_t& refresh);

// The set-up dialog's marks of a group as the tables hold them.
TgSetupRec TgSetupFraTabeller(uint32_t tgRec);
