// Role proposals: the schedule role (skemarol) proposed for a staff member and the room role
// (lokrolle) proposed for a room when either is added to an event. The user sets one standing
// proposal per situation; they live in ini\Roller.ini of the data folder, section
// "Default Roller", one key per situation holding the id of the role record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/statescope.h"

struct AVS;

struct RolleForslagRec {
    char Art;                  // 'A' a staff role (skemarol), 'L' a room role (lokrolle)
    const char* Noegle;        // the key in ini\Roller.ini
    const char* Beskrivelse;   // shown in the roles dialog
};

constexpr int kAntalRolleForslag = 15;
// The situations in order, then an end entry whose key and description are "Slut".
extern const RolleForslagRec RolleForslagTab[kAntalRolleForslag + 1];

// Indexes of RolleForslagTab.
enum : int {
    kForslagAnfo = 0,     // staff member on a team
    kForslagXAnfo = 1,    // extra staff member on a team
    kForslagStjAnfo = 2,  // *staff member
    kForslagOvak = 3,     // staff member on another activity
    kForslagStjOvak = 4,  // staff member on a *activity
    kForslagDag = 5,      // staff member in a day schedule on another activity
    kForslagOms = 6,      // care-day role
    kForslagAfsp = 7,     // time-off role
    kForslagSyg = 8,      // sickness role
    kForslagVikar = 9,    // substitute role
    kForslagAkko = 10,    // piece-rate role
    kForslagFer = 11,     // holiday role
    kForslagSfer = 12,    // special holiday days
    kForslagLoka = 13,    // room
    kForslagStjLoka = 14, // *room
};

// The proposed role record of each situation (0 none), one record.
struct RolleForslagValgRec {
    uint32_t Rolle[kAntalRolleForslag] = {};
};
extern RolleForslagValgRec gRolleForslagValg;
inline uint32_t (&gRolleForslag)[kAntalRolleForslag] = gRolleForslagValg.Rolle;

// For tests: the proposals kept while the scope lives and put back as they were when it ends.
using RolleForslagScope = StateScope<gRolleForslagValg>;

// The settings file of the proposals (data folder + "ini\Roller.ini").
std::string RollerIniFil();
// Reads the proposals from ini\Roller.ini: each id is looked up in skemarol or lokrolle; an
// unknown id gives none. "fer" and "sfer" without a value take the proposal of "*ovak".
void LoadDefaultRoller();
// Makes the chosen role records (one per situation, 0 none) the proposals and writes the id
// of every chosen role under its key; a situation set to none loses its key, so that it stays
// none after a restart ("fer" and "sfer" then take the proposal of "*ovak", now and at the
// next load).
void SaveDefaultRoller(const uint32_t valg[kAntalRolleForslag]);
// True in the central overview edition; otherwise only when every situation has a proposal.
bool AlleRollerSat();

// The role proposed for an object about to be added to an event: 'L' a room, 'M' a staff
// member (employment); any other kind 0.
uint32_t RolleForslag(char kind, uint32_t rec, const AVS* avs);
uint32_t LokaRolleForslag(uint32_t loka);
// extra: the number of staff already in the event.
uint32_t AnfoRolleForslag(uint32_t anfo, const AVS* avs, int extra);

// The schedule role of the last absence-role entry of the employment (and of the activity,
// any when 0) whose validity covers the date shown in the date pane; 0 when none fits.
uint32_t HjpaktRolle(uint32_t anfo, uint32_t akti);
// The number of distinct auxiliary-activity types of the employment (and of the activity, any
// when 0) whose absence-role entries are valid on the date shown in the date pane.
int AntalHjaelpeAkti(uint32_t anfo, uint32_t akti);
