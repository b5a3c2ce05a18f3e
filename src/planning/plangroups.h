// Plan groups and their periods: creating, naming, dating and deleting a group, its periods
// kept sorted, contiguous and inside the group's weeks, the question asked before registered
// values go, the removal of values and rows that fall outside a group, and the lists and cell
// texts of the plan-group and periods windows. Record numbers throughout; dates yyyymmdd,
// weeks yyyyww. The group's weeks are the ISO weeks of its Fradato and Tildato.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Plan;

// ---- Periods --------------------------------------------------------------------------------

// The group's periods that are not marked deleted, by Frauge.
std::vector<uint32_t> ListPlanGruppePerioder(uint32_t plangruppe);
// A new period (owner gInsNr, status 0x40), ffpp saved; 0 when no record can be had.
uint32_t AddPlanPeriode(uint32_t plangruppe, uint32_t fraUge, uint32_t tilUge);
// Keeps the group's periods sorted, contiguous and inside its weeks; a group without periods
// gets one over its weeks. adjust: a single period, or the last one, is stretched to the
// group's weeks (else the rest of the group becomes a new period). A period that is live in
// the export file is never changed nor deleted.
void NormalizePlanPerioder(uint32_t plangruppe, bool adjust);
// The registered values of the period (0: every period of the group) as a warning with OK and
// Cancel; 1 to go on (also when there are none), 0 when the user cancels.
int ConfirmDeletePlanPerioder(uint32_t ffpp, uint32_t plangruppe);
// The week values of the group's rows in weeks outside the group (the whole-plan cell, week 0,
// stays).
void DeleteTaltabOutsideGruppe(uint32_t plangruppe);
// The period values of the group's rows in the period: flag 0 when the period lies wholly
// outside the group's weeks, flag 1 when it overlaps them.
void DeletePertabOfPeriode(uint32_t plangruppe, uint32_t ffpp, int flag);
// Rows of employments and activities whose dates no longer meet the group's: a staff row loses
// its employment, other rows are deleted with their values.
void DeleteRowsOutsideGruppe(uint32_t plangruppe);
void PurgePlanGruppeOutsidePeriod(uint32_t plangruppe, uint32_t ffpp);
// Whether the week lies inside the group's weeks; else the warning "Fejl indtastning".
bool CheckPlanPeriodeWeek(uint32_t plangruppe, uint32_t uge);

// The periods window's Delete: with more than one period, after the question, the period goes
// with its values and the periods are normalised again. True when it went.
bool SletPlanPeriode(uint32_t plangruppe, uint32_t ffpp);
// A typed week of the periods window: kolonne 1 Frauge, 2 Tiluge. Checked, stored, the periods
// normalised and ffpp saved; true when stored (the plan window is then told).
bool SetPlanPeriodeWeek(uint32_t plangruppe, uint32_t ffpp, int kolonne, uint32_t uge);

// ---- Groups ---------------------------------------------------------------------------------

// A live group of this installation (the plan-group window's rows).
bool IsListedPlanGruppe(uint32_t plangruppe);
// The listed groups by Fradato, owner and name (Danish order).
std::vector<uint32_t> BuildPlanGruppeList();
// A group of this installation for the current calendar year with one period over it; 0 when
// no record can be had.
uint32_t AddPlanGruppe(const char* navn);
// After ConfirmDeletePlanPerioder: the group's periods, allocation records, rows with their
// values and links, then the group itself. False when the user cancelled.
bool DeletePlanGruppe(uint32_t plangruppe);
// Saves the plan-group tables (ffpg, ffpp, ffpgrel, ffgrund, ffpertab, fftaltab, fffagfordl).
void GemPlanGruppeTables();
// Removes every activity and employment of the group from it (the plan window is not told).
void DeletePlanGruppeRels(uint32_t plangruppe);
// Whether a typed date may become the group's Fradato (kolonne 3) or Tildato (kolonne 4); else
// the warning "Fejl indtastning" with the reason.
bool CheckPlanGruppeDato(uint32_t plangruppe, uint32_t dato, int kolonne);
// Moves the group's Fradato (kind 1) or Tildato (kind 2) and its first or last period with it,
// asking before periods or values go. True when stored.
bool SetPlanGruppeDato(uint32_t plangruppe, uint32_t dato, int kind);
// The group's name is not empty.
bool PlanGruppeHasName(uint32_t plangruppe);

// What a typed text did in the plan-group window.
enum class PlanGruppeEdit { None, Created, Named, Dated };
// A text typed in column kolonne (2 name, 3 Fradato, 4 Tildato) of a group's row (plangruppe
// 0: the empty last row, where only a name makes a new group, *ny). A stored change marks the
// group changed and saves ffpg; a date also normalises the periods and saves ffpp.
PlanGruppeEdit CommitPlanGruppeEdit(uint32_t plangruppe, int kolonne, const char* tekst, uint32_t* ny);

// The text of a cell of the plan-group window: column 1 the position, 2 the name, 3 and 4 the
// dates; padded to width characters.
std::string PlanGruppeCellText(uint32_t pos, uint32_t plangruppe, int kolonne, int width);
// The text an edit of the cell starts with (empty on the empty row).
std::string PlanGruppeEditText(uint32_t plangruppe, int kolonne);
// The periods window's title: Perioder: "name".
std::string PlanPerioderTitle(uint32_t plangruppe);

// The ffpp record of each of the plan's periods now ([0] unused), to follow them with
// FollowPlanPerioder after the periods were built anew.
std::vector<uint32_t> PlanPeriodeFfpp(const Plan* plan);
// After the current group's periods were built anew (a period added, split or dropped): each of
// its rows' period cells moves to the index its period has now; a period new to the plan takes
// its stored cell, and the cells of a dropped period go. Then the rows' sums again.
void FollowPlanPerioder(Plan* plan, const std::vector<uint32_t>& foer);
