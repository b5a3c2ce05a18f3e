/*
 * Keeps the event editor's tables of roles, minutes and selection marks in step with AktuelAVS,
 * the event being built. InitBrikIndObjekter must size the tables first; afterwards a record
 * number outside them reads as a default and is ignored on writing. Staff changes work by emptying
 * the staff of AktuelAVS and adding them back in a new order or with new roles. The re-ordering
 * takes roles and minutes from the editor's tables, so an accepted role switch must be stored
 * there before UndervisereFoerst runs, which is the order OpdaterRoller follows.
 */
#include "timetable/editorstate.h"

#include <algorithm>

#include "platform/messages.h"
#include "store/absence.h"
#include "store/avs.h"
#include "store/calcfields_rows.h"
#include "store/catalogue.h"
#include "store/felter.h"
#include "store/recfields.h"
#include "store/rolleforslag.h"
#include "store/tabdata.h"
#include "store/tablehandles.h"

namespace {

const Felt fRolRolle{&gTabDef_skemarol, "Rolle"};
using felt::fRolCheck;
using calc::fLokrolleCheck;

// A letter's position here is its list number, so the order must match the FOCUS_ constants: 'M'
// at position 2 is FOCUS_ANFO.
constexpr char kListeArt[kAntalDifValg] = {'K', 'U', 'M', 'L', 'R', '/'};

uint32_t Antal(const TabData& t) { return t.pbTab ? t.wRecCnt : 0; }

template <typename T>
T Af(const std::vector<T>& v, uint32_t i, T ellers)
{
    return i < v.size() ? v[i] : ellers;
}

template <typename T>
void Saet(std::vector<T>& v, uint32_t i, T vaerdi)
{
    if (i < v.size()) v[i] = vaerdi;
}

// Touches only the chosen bit, so busy and period marks survive: 0x03 becomes 0x02 when cleared.
// The list number is not checked here and must be valid.
void SaetMaerke(BrikIndObjekter* b, int liste, uint32_t rec, bool til)
{
    std::vector<uint8_t>& m = b->difValg[liste].maerker;
    if (rec >= m.size()) return;
    m[rec] = uint8_t(til ? m[rec] | kMaerkValgt : m[rec] & ~kMaerkValgt);
}

// The role text must be exactly one letter, "U" or "u"; a role without a record does not count as
// teaching.
bool ErUnderviser(uint32_t role)
{
    const uint8_t* r = RecFra1(kSkemarol, role);
    if (!r) return false;
    const std::string_view s = GetText(r, fRolRolle);
    return s.size() == 1 && (s[0] == 'U' || s[0] == 'u');
}

void Refresh(UiWnd wnd)
{
    if (wnd) SendUiMessage(wnd, UM_REFRESH);
}

}  // namespace

void InitBrikIndObjekter(BrikIndObjekter* b)
{
    const uint32_t anfo = Antal(gTabData_anfo), loka = Antal(gTabData_loka);
    b->anfoRolle.assign(anfo, 0);
    b->anfoRolleFast.assign(anfo, 0);
    b->anfoMinut.assign(anfo, -1.0f);
    b->anfoMinutFast.assign(anfo, 0);
    b->lokaRolle.assign(loka, 0);
    // Sizes in FOCUS_ order. The extra entry in the last one makes an index equal to
    // SpecielTab.size() valid.
    const uint32_t antal[kAntalDifValg] = {Antal(gTabData_akti), Antal(gTabData_skfa), anfo, loka,
                                           Antal(gTabData_risy), uint32_t(SpecielTab.size() + 1)};
    for (int i = 0; i < kAntalDifValg; ++i) {
        b->difValg[i].maerker.assign(antal[i], 0);
        b->difValg[i].valgtAntal = 0;
        b->difValg[i].bygget = 0;
    }
}

int DifValgFor(char kind)
{
    const char* p = std::find(kListeArt, kListeArt + kAntalDifValg, kind);
    return p == kListeArt + kAntalDifValg ? -1 : int(p - kListeArt);
}

uint8_t Maerke(const BrikIndObjekter& b, int liste, uint32_t rec)
{
    if (liste < 0 || liste >= kAntalDifValg) return 0;
    return Af(b.difValg[liste].maerker, rec, uint8_t(0));
}

uint32_t AnfoRolle(const BrikIndObjekter& b, uint32_t anfo) { return Af(b.anfoRolle, anfo, 0u); }
bool AnfoRolleFast(const BrikIndObjekter& b, uint32_t anfo) { return Af(b.anfoRolleFast, anfo, uint8_t(0)) != 0; }
float AnfoMinut(const BrikIndObjekter& b, uint32_t anfo) { return Af(b.anfoMinut, anfo, -1.0f); }
uint32_t LokaRolle(const BrikIndObjekter& b, uint32_t loka) { return Af(b.lokaRolle, loka, 0u); }

// A role without a record counts as checking overlaps, so an unknown role gives the stricter
// answer.
bool RolleTjekkerSammenfald(char kind, uint32_t role)
{
    if (kind == 'L') {
        const uint8_t* r = RecFra1(kLokrolle, role);
        return !(r && GetChar(r, fLokrolleCheck) == 'N');
    }
    if (kind == 'M') {
        const uint8_t* r = RecFra1(kSkemarol, role);
        return !(r && GetChar(r, fRolCheck) == 'N');
    }
    return true;
}

bool RolleCheckerSammenfald(char kind, const BrikIndObjekter& b, uint32_t rec)
{
    if (kind == 'L') return RolleTjekkerSammenfald('L', LokaRolle(b, rec));
    if (kind == 'M') return RolleTjekkerSammenfald('M', AnfoRolle(b, rec));
    return true;
}

void DifValgClearKind(BrikIndObjekter* b, char kind)
{
    AVS& avs = AktuelAVS;
    const int liste = DifValgFor(kind);
    if (kind == '/') {
        // The clamp keeps a stray focus number inside the array. This branch sweeps the whole
        // focused list, then empties kind 'K' whichever list has the focus.
        DifValgMaerker& fokus = b->difValg[std::clamp(b->fokusListe, 0, kAntalDifValg - 1)];
        for (uint8_t& m : fokus.maerker) m = uint8_t(m & ~kMaerkValgt);
        fokus.valgtAntal = 0;
        ClearAVSKind('K', &avs);
        return;
    }
    if (liste >= 0) {
        // The record numbers are copied out before ClearAVSKind empties the kind, since they tell
        // which marks to remove.
        std::vector<uint32_t> objekter;
        switch (kind) {
        case 'K': objekter = avs.aktiTab; break;
        case 'M': objekter = avs.anfoTab; break;
        case 'L': objekter = avs.lokaTab; break;
        case 'R': objekter = {avs.risyNr}; break;
        case 'U': objekter = {avs.skfaNr}; break;
        default: break;
        }
        for (uint32_t rec : objekter) SaetMaerke(b, liste, rec, false);
        b->difValg[liste].valgtAntal = 0;
        if (kind == 'K') b->difValg[FOCUS_SKFA].bygget = 0;
    }
    ClearAVSKind(kind, &avs);
}

// Sorts in two passes over a copy of the staff, so each group keeps its order: staff 5, 8, 9 with
// 8 and 9 teaching become 8, 9, 5.
void UndervisereFoerst(BrikIndObjekter* b)
{
    AVS& avs = AktuelAVS;
    if (avs.anfoTab.size() < 2) return;
    const std::vector<uint32_t> staff = avs.anfoTab;
    ClearAVSKind('M', &avs);
    for (const bool underviser : {true, false})
        for (uint32_t anfo : staff)
            if (ErUnderviser(AnfoRolle(*b, anfo)) == underviser)
                AVSAdd('M', anfo, &avs, AnfoRolle(*b, anfo), AnfoMinut(*b, anfo));
}

void SkiftTilForslagsroller(BrikIndObjekter* b)
{
    AVS& avs = AktuelAVS;
    if (!avs.anfoTab.empty()) {
        AVS kopi;
        CopyAVS(&kopi, &avs);
        DifValgClearKind(b, 'M');
        for (size_t i = 0; i < kopi.anfoTab.size(); ++i) {
            const uint32_t anfo = kopi.anfoTab[i];
            // Minutes already in the event win; a negative value means none there, and the
            // editor's own minutes are used instead.
            const float kopiMinut = Af(kopi.minutTab, uint32_t(i), -1.0f);
            const float minut = kopiMinut >= 0.0f ? kopiMinut : AnfoMinut(*b, anfo);
            uint32_t rolle = AnfoRolle(*b, anfo);
            // A role for which RolleHarAktivitetstype holds is kept, even when it is not fixed.
            // RolleForslag sees AktuelAVS while it is being refilled, so the order of the staff
            // can matter to it.
            if (!AnfoRolleFast(*b, anfo) && !RolleHarAktivitetstype(rolle)) rolle = RolleForslag('M', anfo, &avs);
            AVSAdd('M', anfo, &avs, rolle, minut);
        }
        // A staff member busy in the marked time may not take a role that checks overlaps.
        bool ok = true;
        for (size_t i = 0; i < avs.anfoTab.size() && ok; ++i) {
            const uint32_t anfo = avs.anfoTab[i];
            if (!AnfoRolleFast(*b, anfo) && (Maerke(*b, FOCUS_ANFO, anfo) & kMaerkOptaget) &&
                RolleTjekkerSammenfald('M', avs.skemarolTab[i]))
                ok = false;
        }
        // DifValgClearKind took these marks away. They are set before the outcome is acted on,
        // because the same staff are in the event whether the switch is accepted or refused.
        for (uint32_t anfo : avs.anfoTab) SaetMaerke(b, FOCUS_ANFO, anfo, true);
        if (ok) {
            Refresh(b->vindue.oprindeligt);
            // The editor's tables are written only on acceptance, so after a refusal they still
            // hold the earlier roles and minutes.
            for (size_t i = 0; i < avs.anfoTab.size(); ++i) {
                Saet(b->anfoRolle, avs.anfoTab[i], avs.skemarolTab[i]);
                Saet(b->anfoMinut, avs.anfoTab[i], avs.minutTab[i]);
            }
        } else {
            ShowMessage("Rolleskift ikke OK",
                        "Der kunne ikke skiftes til forslagsrollerne, idet mindst en medarbejderen så vil være optaget",
                        UiIcon::Warning);
            CopyAVS(&avs, &kopi);
        }
        if (std::any_of(avs.anfoTab.begin(), avs.anfoTab.end(), [&](uint32_t a) { return AnfoRolleFast(*b, a); }))
            UndervisereFoerst(b);
    }
    // DifValgClearKind set the count to 0, so it is taken again from the event.
    b->difValg[FOCUS_ANFO].valgtAntal = avs.anfoAntal();
}

void OpdaterRoller(BrikIndObjekter* b, bool skiftRoller)
{
    if (skiftRoller) SkiftTilForslagsroller(b);
    // Sorting follows the switch because it groups by the new roles. The step flags are recomputed
    // before the repaints, so the panels are asked to draw from current state.
    UndervisereFoerst(b);
    if (b->vindue.opdaterTrin) b->vindue.opdaterTrin(b->vindue.ctx);
    Refresh(b->vindue.pane);
    Refresh(b->vindue.indhold);
}
