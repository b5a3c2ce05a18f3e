// The student-planning tables as student planning uses them: enrolment groups (tg) with their
// time slots (pp), learning activities (la) placed in slots (lap), students (elev) in groups
// (elti) with their wishes and placements (ev) and blocked slots (eb).
//
// Reference fields hold record numbers in the loaded tables; lines of the INI files, of the
// request and of the answer carry ids. Rows student planning adds itself are import lines
// with the letter 'L'; a new pp, lap or eb row takes as id the record it will occupy.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Next free activity or wish id: the largest id of the live rows plus 1, at least 2137483647.
uint32_t NewLaId();
uint32_t NewEvId();

// Adds a pp / lap row (letter 'L'); the id is the record number taken; 0 when the line was
// refused. AddLapRec leaves blokering to the caller.
uint32_t AddPpRec(uint32_t tgId, uint32_t ugenr, uint32_t dag, uint32_t lektion);
uint32_t AddLapRec(uint32_t tgId, uint32_t laId, uint32_t ppId, uint32_t lengde);
// The id of the group's pp row with exactly that week, day and lesson (live, or added and not
// yet reorganised), else a new one (AddPpRec).
uint32_t FindOrAddPp(uint32_t tgRec, uint32_t tgId, uint32_t ugenr, uint32_t dag, uint32_t lektion);
// The record of the group's live pp row of the date's ISO week (the last when several
// match); 0 when none.
uint32_t FindPpByWeek(uint32_t tgRec, uint32_t dato);
// Creates the slots of a group that has no live pp row: one per week of its teaching period
// in week mode (from the last week back), one per visible day and lesson of the lesson time
// mode in lesson mode; then pp is reorganised.
void EnsureTgSlots(uint32_t tgRec);
// Fills the unset set-up values of every live group: mode 'U' ('L' for the group with id 1),
// 22 and 26 students, 4 lessons in blocks of 2, 1 week in blocks of the weeks.
void TgDefaults();

// ini\pp.ini and ini\lap.ini in the data folder: the slots and placements of the groups.
// The readers give a group that has no rows of its own the lines of its id.
void ReadPpIni(uint32_t tgRec);
void ReadLapIni(uint32_t tgRec);
void ReloadPpState();
void ReloadLapState();
// Rewritten whole (crash-safe) when there is a line for a group with an id above 10; false
// when a file could not be written.
bool WritePpIni();
bool WriteLapIni();

// The lock bytes of the groups.
void MarkVokaTg();
void SetTgLaast();
// Copies: kopi_id and dubletnr from the names ("Navn #n" after "Navn" in one group).
void RenumberDubletter();
// LukForNyeElever, BeholdElever and PladsLaas on every live activity of the group; on the
// live ones of the activity records given (for a caller that has the group's rows at hand).
void LockTgAktiviteter(uint32_t tgRec);
void LockAktiviteter(const std::vector<uint32_t>& laRecs);

// Counts for the windows.
uint32_t CountLiveTg();
uint32_t CountTgElever(uint32_t tgRec);
uint32_t CountLaCopies(uint32_t laId);

// The room of the readers: at most 20 fields of at most 99 characters.
constexpr int kMaxSemiFelter = 20;
constexpr size_t kMaxSemiFeltLgd = 99;
// Splits a ';'-separated text: empty fields count, a ';' at the very end adds none. -1 when
// the text has more than 20 fields or a field longer than 99 characters (never a right
// count).
int SplitSemicolon(const std::string& tekst, std::vector<std::string>& felter);
