/*
 * Works out the layout of the find dialogs and turns their check boxes into criteria letters.
 * FindDlgHeight must run first: it fills the line counts in the RSDS record, which the width
 * functions and FindRowPlaceOf then read. A line count of 0 removes a row from both the height and
 * the row positions. FindDlgPlace takes the finished outer size, and the letter functions depend
 * only on the choices passed to them.
 */
#include "timetable/finddlg.h"

#include <algorithm>
#include <cstring>

#include "kit/switchfield.h"
#include "store/calcfields_rows.h"
#include "store/catalogue.h"
#include "store/recfields.h"
#include "store/tablehandles.h"
#include "store/textmeasure.h"
#include "timetable/infopanels.h"

namespace {

using calc::fAktiType;
constexpr int kFindMaks = 20;
// Indexed by FindRaekke, so the letters must stay in row order.
const char kRaekkeBogstav[kFrAntal] = {'K', 'S', 'M', 'L', 'B', 'T'};

// The subject row shows for an event without activity or with a first activity of type
// "HOLD" or "IVAK".
bool VisFag(const AVS& avs)
{
    if (avs.aktiTab.empty()) return true;
    const uint8_t* a = RecFra1(kAkti, avs.aktiTab[0]);
    // A missing activity record hides the row, while an event with no activity at all shows it.
    if (!a) return false;
    const std::string_view t = GetText(a, fAktiType);
    return t == "HOLD" || t == "IVAK";
}

}  // namespace

const char* const kFindBoksTekst[kFrAntal] = {"A&ktiviteter", "&Skolefag", "&Medarbejdere",
                                              "&Lokaler",     "&Bemærkning", "&Tid"};

// At most 19 letters fit, and the cleared last byte ends the text. A null pointer leaves the field
// empty.
void FindKopierBogstaver(RSDS* r, const char* letters)
{
    std::memset(r->bogstaver, 0, sizeof r->bogstaver);
    if (letters) std::strncpy(r->bogstaver, letters, sizeof r->bogstaver - 1);
}

int FindDlgHeight(RSDS* r, const AVS& avs)
{
    std::fill(std::begin(r->linjer), std::end(r->linjer), 0u);
    int h = 0;
    if (r->preview) {
        int n[kFrAntal];
        // An empty list still gets one line, so its row stays visible.
        n[kFrAkti] = std::max(avs.aktiAntal(), 1);
        n[kFrMed] = std::max(avs.anfoAntal(), 1);
        n[kFrLok] = std::max(avs.lokaAntal(), 1);
        n[kFrBem] = std::max(int(avs.bemLinjer.size()), 1);
        n[kFrFag] = VisFag(avs) ? 1 : 0;
        n[kFrTid] = 0;
        if (avs.Lektion == 0 && (avs.regArt == 'S' || avs.regArt == 'P' || avs.regArt == 'Y')) {
            n[kFrTid] = 1;
            // For 'P' and 'Y' without a lesson the time row replaces the room row.
            if (avs.regArt != 'S') n[kFrLok] = 0;
        }
        // The three object lists are passed by pointer and can shrink; subject, remark and time
        // only count towards the total.
        SkaerLinjer(&n[kFrAkti], &n[kFrMed], &n[kFrLok], n[kFrFag] + n[kFrBem] + n[kFrTid], kFindMaks);
        for (int i = 0; i < kFrAntal; ++i) r->linjer[i] = uint32_t(n[i]);
        // The 13 is the top margin of 5 plus the row gap of 8, matching the steps in
        // FindRowPlaceOf. Change both together.
        int y = n[kFrAkti] ? n[kFrAkti] * kInfoLinje + 13 : 5;
        for (int i = kFrFag; i < kFrAntal; ++i)
            if (n[i]) y += n[i] * kInfoLinje + 8;
        h = y + 32;
    }
    return r->handling == 'S' ? std::max(h, 112) : h;
}

int FindLabelWidth(const RSDS& r)
{
    int w = 0;
    for (const char* t : {"Aktiviteter", "Medarbejdere", "Lokaler", "Bemærkning"}) w = std::max(w, TextWidth(t) + 8);
    if (r.linjer[kFrFag]) w = std::max(w, TextWidth("Skolefag") + 8);
    return w;
}

int FindValueWidth(const RSDS& r)
{
    int w = std::max({SwtTotalWidth('K', kBrikInfoSlot, 0), SwtTotalWidth('M', kBrikInfoSlot, 0) + 38,
                      SwtTotalWidth('L', kBrikInfoSlot, 0), SwtTotalWidth('-', kBrikInfoSlot, 0)});
    if (r.linjer[kFrFag]) w = std::max(w, SwtTotalWidth('U', kBrikInfoSlot, 0));
    return w;
}

// With a label width of 80 and a value width of 200, the edit dialog is 311 wide and the delete
// dialog with preview 505.
int FindDlgWidth(const RSDS& r)
{
    if (r.handling != 'S') return FindLabelWidth(r) + FindValueWidth(r) + 31;
    return r.preview ? FindLabelWidth(r) + FindValueWidth(r) + 225 : 297;
}

bool FindBoksMangler(const RSDS& r, int raekke)
{
    if (r.handling == 'S') return false;
    return (raekke == kFrAkti && r.objektArt == 'K') || (raekke == kFrMed && r.objektArt == 'M') ||
           (raekke == kFrLok && r.objektArt == 'L');
}

const char* FindFastLabel(char objektArt)
{
    switch (objektArt) {
    case 'K': return "Aktivitet";
    case 'M': return "Medarbejdere";
    case 'L': return "Lokaler";
    default: return "";
    }
}

FindRowPlace FindRowPlaceOf(const RSDS& r, int raekke)
{
    FindRowPlace p;
    int y = 5;
    for (int i = 0; i < raekke; ++i)
        if (r.linjer[i]) y += int(r.linjer[i]) * kInfoLinje + 8;
    const int lw = FindLabelWidth(r);
    p.y = y;
    // The box ends at lw + 16, which leaves a gap of 8 before the list.
    p.listX = lw + 24;
    p.listY = y + 6;
    p.listW = FindValueWidth(r);
    p.listH = int(r.linjer[raekke]) * kInfoLinje;
    p.boxX = 4;
    p.boxY = y + 4;
    p.boxW = lw + 12;
    p.boxH = 15;
    return p;
}

namespace {

// Centres the dialog when the schedule window is at least as wide, rounding up: a window from 100
// to 501 and a width of 200 give 201. A wider dialog starts at the window's left edge, or is
// pushed back from the right edge of the work area.
int Vandret(int w, const FindRect& work, const FindRect& s)
{
    const int sw = s.right - s.left;
    if (sw >= w) return s.left + (sw - w + 1) / 2;
    if (s.left + w < work.right) return s.left;
    if (work.right > w) return work.right - w;
    return 0;
}

}  // namespace

void FindDlgPlace(int w, int h, const FindRect& work, const FindRect& s, const FindPlaceMetrics& m, int* left,
                  int* top)
{
    // The dialog may cover the window's bottom frame and scroll bar. With a bottom of 600, a frame
    // of 4 and a bar of 17, this is 576 and the dialog starts at 577.
    const int under = s.bottom - (m.sizeFrameH + m.hScrollH + 3);
    if (under + h < work.bottom) {
        *top = under + 1;
        *left = Vandret(w, work, s);
        return;
    }
    const int hoejre = s.right - (m.vScrollW + m.sizeFrameW + 2);
    if (hoejre + w < work.right) {
        *left = hoejre;
        *top = s.top + m.headerOffset + 2;
        return;
    }
    // This is the test that the dialog's left edge stays right of the work area's left edge, with
    // the terms moved across.
    if (work.left - (m.sizeFrameW + 2) + w < s.left) {
        *left = s.left - w + m.sizeFrameW + 2;
        *top = s.top + m.headerOffset + 2;
        return;
    }
    *top = work.bottom - h;
    *left = Vandret(w, work, s);
}

// With objektArt 'M', only the room box checked and an 'O' in the previous letters, the result is
// "MLREO".
std::string FindRetBogstaver(char objektArt, const bool checked[kFrAntal], const std::string& forrige)
{
    std::string s;
    for (int i = 0; i < kFrAntal; ++i) {
        const char c = kRaekkeBogstav[i];
        if (checked[i] || (i != kFrFag && i != kFrBem && i != kFrTid && c == objektArt)) s += c;
    }
    s += "RE";
    if (forrige.find('O') != std::string::npos) s += 'O';
    return s;
}

// The own kind is not added here. Checked activity and time boxes with own events chosen give
// "KTE"; an unknown id adds no owner letter.
std::string FindSletBogstaver(const bool checked[kFrAntal], int ejerValg)
{
    std::string s;
    for (int i = 0; i < kFrAntal; ++i)
        if (checked[i]) s += kRaekkeBogstav[i];
    if (ejerValg == kFindEgneId) s += 'E';
    if (ejerValg == kFindFremmedeId) s += 'F';
    if (ejerValg == kFindAlleId) s += 'A';
    return s;
}

// R, E and O are not properties and are passed over: for 'M', "MRE" is refused and "MLRE"
// accepted.
bool FindRetOk(char objektArt, const std::string& letters)
{
    for (char c : letters)
        if (std::strchr("KSMLBT", c) && c != objektArt) return true;
    return false;
}

std::string FindRetAfvisning(char objektArt)
{
    const char* hvad = objektArt == 'M' ? "medarbejder" : objektArt == 'L' ? "lokaler" : "aktivitet";
    return std::string("Der skal vælges mindst 1 fælles egenskab udover ") + hvad;
}

int AutoSkemaResultat(const bool checked[4])
{
    // Position i of checked belongs to position i of kAutoSkemaValg, so the caller must fill it in
    // that order.
    for (int i = 0; i < 4; ++i)
        if (checked[i]) return kAutoSkemaValg[i];
    return 1;
}
