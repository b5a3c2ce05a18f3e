// Assigning activities and employments to plan groups: the groups and objects of the
// assignment grid, its membership marks, switching one membership and removing them in bulk.
// kind 'K' activities, 'M' employments; record numbers throughout.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A plan-group record that counts: bits 0x78 of its status are 0x20, 0x40, 0x60 or 0x70.
bool IsPlanRecLive(uint8_t status);
// This installation's live plan groups in the plan-group window's order.
std::vector<uint32_t> ListTpgGrupper();
// The earliest Fradato and latest Tildato of those groups; 0 and 0 without any.
void OwnPlanGruppeSpan(uint32_t* fra, uint32_t* til);
// Whether the object is a row of the grid for the span: own and live, not archived, its dates
// meeting the span; an activity also of type "HOLD", not cancelled nor deleted upstream.
bool TpgObjIncluded(char kind, uint32_t objekt, uint32_t fra, uint32_t til);
// The caption layouts of the grid's rows (slot 10 of the switch fields, one set per kind).
constexpr int kTpgSlot = 10;
// The rows for a group (0: every own group's span), by the kind's sort field of the caption
// layouts (the table's first field until a sort button set one); descending reverses.
std::vector<uint32_t> ListTpgObjects(char kind, uint32_t plangruppe, bool descending = false);
// A "Sorter efter " button: the field of column n of the kind's active caption layout becomes
// the kind's sort field and the rows are sorted by it. 0 when the column does not exist (the
// rows keep their order).
int SortTpgByColumn(char kind, std::vector<uint32_t>* objekter, int column, bool descending);
// The rows with the members of the group first, each part by name
// (a group button: "Vis gruppe %d øverst").
std::vector<uint32_t> SortTpgMembersFirst(char kind, std::vector<uint32_t> objekter, uint32_t plangruppe);
// The row (from 1) of the table's shared current object, else 1; 0 for no rows.
uint32_t TpgSharedRow(char kind, const std::vector<uint32_t>& objekter);
// The text a row shows: the activity's name, or the initials of the employment's staff member.
std::string TpgObjText(char kind, uint32_t objekt);
// The marks of objects x groups, row by row (objects.size() * groups.size()): 1 where a live
// link holds the object. One pass over the links, indexed by object.
std::vector<uint8_t> BygTpgMarks(char kind, const std::vector<uint32_t>& objekter,
                                   const std::vector<uint32_t>& grupper);
// 0 when an own live row of the group for the object has lessons or hours in an own live week
// record, else 1.
int PlanGruppeObjHasNoNumbers(char kind, uint32_t objekt, uint32_t plangruppe);

// The plan window, as the assignment asks it: whether it is open, and its answers to removing
// (false: it refused) and adding an object.
struct TpgPlanHooks {
    bool (*PlanOpen)() = nullptr;
    bool (*RemoveFromPlan)(char kind, uint32_t objekt) = nullptr;
    void (*AddToPlan)(char kind, uint32_t objekt) = nullptr;
};
// Switches the membership of the object in the group; marked is the cell's mark. The mark the
// cell gets: a removal the plan window refuses or the user declines keeps 1, an addition for
// which no link record can be had keeps 0 (the plan window is then not told).
int TogglePlanGruppeMember(char kind, uint32_t plangruppe, uint32_t objekt, bool marked, const TpgPlanHooks& hooks);
// Removes every link of the groups (Shift+Delete: one group, Ctrl+Delete: every listed one).
// When an object of the current kind still has plan numbers in one of them the user is asked
// once; No changes nothing (false). Otherwise every linked object leaves as a single switch
// does (a refusal of the plan window keeps that link); true.
bool SletTpgGruppeRels(char kind, const std::vector<uint32_t>& grupper, const TpgPlanHooks& hooks);
