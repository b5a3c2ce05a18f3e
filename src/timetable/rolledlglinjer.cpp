/*
 * Builds the texts of the roles dialog's combo boxes from the role records and calculates where
 * its controls go. Each list starts with a blank line for record 0, so index 0 means no role, and
 * RolleDlgLinjeFor translates a record number back to a line. The layout works only on the
 * measures and line counts it is given and touches no window.
 */
#include "timetable/rolledlglinjer.h"

#include <cstdio>
#include <string>

#include "store/absence.h"
#include "store/avs.h"
#include "store/calcfields_rows.h"
#include "store/catalogue.h"
#include "store/dictionary.h"
#include "store/felter.h"
#include "store/recfields.h"
#include "store/tablehandles.h"

namespace {

const Felt fRolRolle{&gTabDef_skemarol, "Rolle"};
const Felt fRolBetegnelse{&gTabDef_skemarol, "Betegnelse"};
const Felt fRolTimetype{&gTabDef_skemarol, "Timetype"};
using felt::fRolCheck;
const Felt fRolGenererer{&gTabDef_skemarol, "Genererer_timeposter"};
const Felt fRolAfspadsering{&gTabDef_skemarol, "Afspadsering"};
using calc::fLokrolleRolle;
const Felt fLokrolleType{&gTabDef_lokrolle, "lokrotyp_id"};
using calc::fLokrolleCheck;
const Felt fLokrotypBetegnelse{&gTabDef_lokrotyp, "Betegnelse"};

// A one-letter flag of a line: a blank for an unset (zero) byte, so that it never ends the text.
char Flag(const uint8_t* rec, const Felt& f)
{
    const char c = GetChar(rec, f);
    return c ? c : ' ';
}

}  // namespace

std::vector<RolleDlgLinje> RolleDlgMedaLinjer()
{
    // The blank line is as wide as a formatted one: the format's fixed characters and minimum
    // field widths add up to 52. A change of the format must be followed here and in the combo
    // width.
    std::vector<RolleDlgLinje> linjer{{std::string(52, ' '), 0}};
    for (uint32_t r = 1; r < RecAntal(kSkemarol); ++r) {
        const uint8_t* rec = RecOf(kSkemarol, r);
        if (!rec || !IsOwnLiveStatus(RecStatusOf(kSkemarol, rec))) continue;
        const std::string rolle(GetText(rec, fRolRolle));
        // The first two letters decide, in either case, and win over Genererer_timeposter: "ak1"
        // gets glyph 147 even when it generates postings.
        const bool ak = rolle.size() >= 2 && (rolle[0] == 'A' || rolle[0] == 'a') && (rolle[1] == 'K' || rolle[1] == 'k');
        unsigned char glyf = ak ? kRolleGlyfAkkord
                                : GetChar(rec, fRolGenererer) == 'J' ? kRolleGlyfPoster : kRolleGlyfIngenPoster;
        // Relies on the checking variant lying right after each glyph: 224 becomes 225, 226
        // becomes 227 and 147 becomes 148.
        if (GetChar(rec, fRolCheck) == 'J') ++glyf;
        char tekst[64];
        std::snprintf(tekst, sizeof tekst, " %-5s  %c  %-15s    %c    %c    %c    %c %-4s ", rolle.c_str(), char(glyf),
                      std::string(GetText(rec, fRolBetegnelse)).c_str(), Flag(rec, fRolTimetype),
                      Flag(rec, fRolCheck), Flag(rec, fRolGenererer), Flag(rec, fRolAfspadsering),
                      RolleAktivitetstype(r).c_str());
        linjer.push_back({tekst, r});
    }
    return linjer;
}

std::vector<RolleDlgLinje> RolleDlgLokaLinjer()
{
    std::vector<RolleDlgLinje> linjer{{std::string(28, ' '), 0}};
    for (uint32_t r = 1; r < RecAntal(kLokrolle); ++r) {
        const uint8_t* rec = RecOf(kLokrolle, r);
        if (!rec || !IsOwnLiveStatus(RecStatusOf(kLokrolle, rec))) continue;
        // A room role without its type is left out, since the type supplies the description.
        const uint8_t* type = RecFra1(kLokrotyp, GetU32(rec, fLokrolleType));
        if (!type) continue;
        const unsigned char glyf = GetChar(rec, fLokrolleCheck) == 'J' ? kRolleGlyfPoster + 1 : kRolleGlyfPoster;
        char tekst[40];
        std::snprintf(tekst, sizeof tekst, " %c  %c  %-15s    %c ", Flag(rec, fLokrolleRolle), char(glyf),
                      std::string(GetText(type, fLokrotypBetegnelse)).c_str(), Flag(rec, fLokrolleCheck));
        linjer.push_back({tekst, r});
    }
    return linjer;
}

int RolleDlgLinjeFor(const std::vector<RolleDlgLinje>& linjer, uint32_t rec)
{
    // Record 0 and a role that is no longer listed both end at the blank line.
    if (rec == 0) return 0;
    for (size_t i = 1; i < linjer.size(); ++i)
        if (linjer[i].rec == rec) return int(i);
    return 0;
}

int RolleDlgComboBredde(int tegn, const RolleDlgMaal& m) { return tegn * 8 + m.scrollBredde + 2 * m.rammeBredde + 4; }

// The two branches meet: 18 lines give 11 * 18 + 50 = 248, the height that longer lists keep.
int RolleDlgListeHoejde(int linjer) { return linjer < 19 ? 11 * linjer + 50 : 248; }

RolleDlgLayout BeregnRolleDlgLayout(const RolleDlgMaal& m)
{
    RolleDlgLayout l{};
    l.labelKolonne = m.labelBredde + 3;
    l.comboX = l.labelKolonne + 10;
    l.medaBredde = RolleDlgComboBredde(52, m);
    l.medaListe = RolleDlgListeHoejde(m.medaLinjer);
    l.lokaBredde = RolleDlgComboBredde(28, m);
    l.lokaListe = RolleDlgListeHoejde(m.lokaLinjer);
    l.bredde = l.labelKolonne + 2 * m.rammeBredde + l.medaBredde + 30;
    l.hoejde = 425 + m.titelHoejde + 2 * m.rammeHoejde + 2 * m.tekstHoejde;
    l.overskriftY[0] = 13;
    l.overskriftY[1] = 346 + m.tekstHoejde;
    // Boxes stand 24 pixels apart, starting one text line below their heading: with a text height
    // of 13 the first two are at 26 and 50.
    for (int i = 0; i < kForslagLoka; ++i) l.comboY[i] = 13 + m.tekstHoejde + 24 * i;
    for (int i = kForslagLoka; i < kAntalRolleForslag; ++i)
        l.comboY[i] = 346 + 2 * m.tekstHoejde + 24 * (i - kForslagLoka);
    // The controls are placed in the client area, so the frames and caption added to the dialog's
    // size are taken off again. The buttons are then measured from its right and bottom edges.
    const int klientBredde = l.bredde - 2 * m.rammeBredde;
    const int klientHoejde = l.hoejde - m.titelHoejde - 2 * m.rammeHoejde;
    l.knapY = klientHoejde - 23 - 8;
    l.fortrydX = klientBredde - 75 - 10;
    l.okX = l.fortrydX - 75 - 8;
    l.hjaelpY = l.knapY + (23 - m.tekstHoejde) / 2;
    return l;
}
