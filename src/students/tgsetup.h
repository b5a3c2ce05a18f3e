// The set-up of an enrolment group (its mode, its weeks or lessons and its default sizes) and
// of one learning activity, as the two set-up dialogs edit them, with the checks of their OK.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the group set-up dialog works on. The dialog edits copies and writes them back on an
// accepted OK only.
struct TgSetupRec {
    uint8_t UgeMode = 1;               // 1 weeks, 0 lessons
    std::vector<int32_t> UgeMarks;     // per week column from 1 ([0] unused): -1 outside the group's
                                       // period, 0 not used, 1 used
    int32_t MinUgeMarks = 1;
    std::vector<int32_t> LekMarks;     // per visible day d (from 0) and lesson l: [d * 48 + l - 1]
    int32_t MinLekMarks = 1;
    uint32_t Min = 0, Max = 0, UgeAntal = 0, UgeDel = 0, LekAntal = 0, LekDel = 0;
};
constexpr int kLekPerDag = 48;

// The activity set-up dialog's values.
struct LaEditRec {
    uint32_t Min = 0, Max = 0;
    uint32_t Antal = 0, Blok = 0;      // weeks in week mode, lessons in lesson mode
    uint8_t Luk = 0, Behold = 0, Plads = 0, Aktiv = 0;
};

// A refused OK: the text, the caption and the control to select (0 none).
struct SetupFejl {
    std::string Tekst, Titel;
    int Felt = 0;
    bool Fejl() const { return !Tekst.empty(); }
};

// The controls the checks name.
constexpr int kTgFeltMin = 601, kTgFeltMax = 602, kTgFeltAntal = 603, kTgFeltBlok = 604;
constexpr int kLaFeltMin = 1128, kLaFeltMax = 1129, kLaFeltAntal = 1131, kLaFeltBlok = 1152;

// The week marks against the week count typed: too few ticked, or fewer than the minimum.
SetupFejl CheckWeekMarks(const TgSetupRec& rec, uint32_t antal);
// The lesson marks per visible day (dagNavne, one per day) against count and block size.
SetupFejl CheckLessonMarks(const TgSetupRec& rec, uint32_t antal, uint32_t blok, const std::vector<std::string>& dagNavne);
// Minimum against maximum, block size and count in whole blocks.
SetupFejl CheckSetupCounts(uint32_t min, uint32_t max, uint32_t antal, uint32_t blok, bool ugeMode);
// The activity dialog's checks (the count at most the group's slot count).
SetupFejl CheckLaEdit(const LaEditRec& rec, bool ugeMode, uint32_t slotAntal);
