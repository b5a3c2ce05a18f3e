// The roles dialog's portable half: the lines of its staff-role and room-role combo boxes and
// its geometry. The proposals it edits are store/rolleforslag.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "store/rolleforslag.h"

// One line of a combo box of the roles dialog: its text and the role record it stands for
// (0: the blank line, no role).
struct RolleDlgLinje {
    std::string tekst;
    uint32_t rec;
};
// Glyph codes of the roles dialog's state column (the program's private font): a role that
// generates postings, one that does not, a piece-rate role ("AK..."); each one higher when
// the role checks overlaps.
enum : unsigned char { kRolleGlyfPoster = 224, kRolleGlyfIngenPoster = 226, kRolleGlyfAkkord = 147 };
// The staff-role lines: a blank line of 52 spaces, then every live schedule role in record
// order: " %-5s  %c  %-15s    %c    %c    %c    %c %-4s " of Rolle, glyph, Betegnelse,
// Timetype, Check_skemasammenfald, Genererer_timeposter, Afspadsering and activity type.
std::vector<RolleDlgLinje> RolleDlgMedaLinjer();
// The room-role lines: a blank line of 28 spaces, then every live room role whose room-role
// type exists: " %c  %c  %-15s    %c " of Lokalerolle, glyph 224 (225 checking), the type's
// Betegnelse and Check_sammenfald.
std::vector<RolleDlgLinje> RolleDlgLokaLinjer();
// The line of a list that stands for a role record (0 for none or a role not in the list).
int RolleDlgLinjeFor(const std::vector<RolleDlgLinje>& linjer, uint32_t rec);

// The geometry of the roles dialog (pixels) from the measures of the system and the texts.
struct RolleDlgMaal {
    int labelBredde;     // the widest description
    int tekstHoejde;     // the height of a text line
    int scrollBredde;    // a vertical scroll bar
    int rammeBredde;     // the dialog frame, each side
    int rammeHoejde;
    int titelHoejde;     // the caption
    int medaLinjer;      // lines of the staff-role and the room-role lists
    int lokaLinjer;
};
struct RolleDlgLayout {
    int labelKolonne;            // the widest description + 3
    int comboX;                  // left edge of the combo boxes
    int medaBredde, medaListe;   // staff combo boxes: width, height of the open list
    int lokaBredde, lokaListe;
    int comboY[kAntalRolleForslag];
    int overskriftY[2];          // the headings above the staff and the room combo boxes
    int bredde, hoejde;          // the dialog, frames and caption included
    int knapY, okX, fortrydX;    // "Ok" and "Fortryd", 75 x 23
    int hjaelpY;                 // the line about help, below everything
};
RolleDlgLayout BeregnRolleDlgLayout(const RolleDlgMaal& m);
// The combo box of a list: as wide as a line of n characters at 8 pixels each, a scroll bar,
// two frames and 4; its open list 11 pixels a line + 50 below 19 lines, else 248.
int RolleDlgComboBredde(int tegn, const RolleDlgMaal& m);
int RolleDlgListeHoejde(int linjer);
