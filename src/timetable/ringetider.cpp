/*
 * Keeps the bell-time selector's tables and works out its answers. AllokerRingeTab fills the group
 * and single tables in gRinge from the risy and akti records, and the choice functions look
 * entries up there by position. The choice functions send nothing themselves: they change the
 * caller's RingValg and return a RingSvar saying whether to repaint and what to tell the parent.
 * The tables hold record numbers and depend on the visible lessons, so they follow a change in
 * either only after a new AllokerRingeTab.
 */
#include "timetable/ringetider.h"

#include <algorithm>

#include "platform/messages.h"
#include "store/catalogue.h"
#include "store/eventrows.h"
#include "store/events.h"
#include "store/period.h"
#include "store/recfields.h"
#include "store/tablehandles.h"
#include "store/textmeasure.h"

RingeRec gRinge;

namespace {

const Felt fRingesystem{&gTabDef_risy, "Ringesystem"};
const Felt fRisyBetegnelse{&gTabDef_risy, "Betegnelse"};
const Felt fStarttid{&gTabDef_risy, "Starttid"};
const Felt fSluttid{&gTabDef_risy, "Sluttid"};
const Felt fRingeGruppe{&gTabDef_risy, "RingeGruppe"};
const Felt fAnvendt{&gTabDef_risy, "Anvendt"};
const Felt fRisyOk{&gTabDef_risy, "RisyOk"};
const Felt fAktiRisy{&gTabDef_akti, "risy_id"};
const Felt fAktiRisyOk{&gTabDef_akti, "RisyOk"};

constexpr size_t kTekstMax = 26;   // the texts are kept in 27 bytes
constexpr int kLektioner = 48;

MeasureDC& gMaaleDC = gRinge.MaaleDC;
int& gGruppeBredde = gRinge.GruppeBredde;
int& gSingleBredde = gRinge.SingleBredde;

// Lessons count from 1 and lie four bytes apart in the field, so lesson 3 is read 8 bytes after
// the field's start.
uint32_t Tid(const uint8_t* risy, const Felt& f, int lektion) { return RdU32(risy + f.Offset() + 4 * (lektion - 1)); }

// Only lesson 1 is looked at, and one nonzero time of the two is enough.
bool HarTider(const uint8_t* risy) { return Tid(risy, fStarttid, 1) != 0 || Tid(risy, fSluttid, 1) != 0; }

// Two bell systems agree when their times are equal over the visible lessons.
bool RingetiderEns(const uint8_t* a, const uint8_t* b)
{
    // The visible interval is clamped to 1..48 so that Tid stays inside the 48 stored times: an
    // interval 0..60 compares lessons 1 to 48. With an empty interval the loop does not run and
    // any two systems agree.
    const int fra = std::max(1, TidsModeInterval[0].FoersteSlot);
    const int til = std::min(kLektioner, TidsModeInterval[0].SidsteSlot);
    for (int l = fra; l <= til; ++l)
        if (Tid(a, fStarttid, l) != Tid(b, fStarttid, l) || Tid(a, fSluttid, l) != Tid(b, fSluttid, l)) return false;
    return true;
}

void Tilfoej(std::string* tekst, const std::string& mere)
{
    *tekst += mere;
    if (tekst->size() > kTekstMax) tekst->resize(kTekstMax);
}

int Bredde(const std::vector<std::string>& tekster)
{
    int b = 0;
    for (const std::string& t : tekster) b = std::max(b, TextWidthInDC(t.c_str(), gMaaleDC));
    return b + 5;
}

bool Levende10(const uint8_t* risy) { return RecStatusOf(kRisy, risy) == 10; }

}  // namespace

// Number 0, the member of the "Lektion" entry, is not valid; this is how the choice functions
// avoid reporting that entry to the parent. The record's status is not considered.
bool GyldigRisy(uint32_t risy) { return risy >= 1 && risy < RecAntal(kRisy); }

void RisyAnvendt()
{
    // The marks must be cleared for all bell systems before the activities are read, since the
    // second loop sets Anvendt again on those in use.
    for (uint32_t r = 1; r < RecAntal(kRisy); ++r)
        if (uint8_t* risy = RecOfW(kRisy, r)) {
            SetU8(risy, fAnvendt, 0);
            SetU32(risy, fRingeGruppe, 0);
            SetU8(risy, fRisyOk, HarTider(risy) ? 1 : 0);
        }
    for (uint32_t r = 1; r < RecAntal(kAkti); ++r)
        if (uint8_t* akti = RecOfW(kAkti, r)) {
            SetU8(akti, fAktiRisyOk, 0);
            // Reference 0 means no bell system. The activity then keeps the RisyOk 0 just written,
            // as it does when the record is not there or has no times.
            const uint32_t n = GetU32(akti, fAktiRisy);
            uint8_t* risy = n ? RecOfW(kRisy, n) : nullptr;
            if (risy && HarTider(risy)) {
                SetU8(akti, fAktiRisyOk, 1);
                SetU8(risy, fAnvendt, 1);
            }
        }
}

void FrigivRingeTab()
{
    // The most used bell system and the measuring device are kept; only the tables and their
    // widths go.
    RingeGruppeTab = {};
    RingeGruppeStrTab = {};
    RingeTabAntal = {};
    RingeSingleTab = {};
    RingeSingleStrTab = {};
    gGruppeBredde = gSingleBredde = 0;
}

void AllokerRingeTab()
{
    FrigivRingeTab();
    // Anvendt decides below which bell systems are grouped, so it must be fresh before the loop.
    // This call also sets every RingeGruppe to 0, which is what unused systems keep.
    RisyAnvendt();
    RingeGruppeTab = {0};
    RingeGruppeStrTab = {"Lektion"};
    RingeTabAntal = {1};
    RingeSingleTab = {0};
    RingeSingleStrTab = {"Lektion"};
    for (uint32_t r = 1; r < RecAntal(kRisy); ++r) {
        uint8_t* risy = RecOfW(kRisy, r);
        if (!risy || !Levende10(risy)) continue;
        const std::string kode(GetText(risy, fRingesystem));
        std::string single = kode + " " + std::string(GetText(risy, fRisyBetegnelse));
        if (single.size() > kTekstMax) single.resize(kTekstMax);
        // The single table takes the bell system before the test of Anvendt, so one that no
        // activity uses can be chosen singly but belongs to no group.
        RingeSingleTab.push_back(int32_t(r));
        RingeSingleStrTab.push_back(single);
        if (GetU8(risy, fAnvendt) != 1) continue;
        // The search starts after "Lektion" and compares with the first member of each group only.
        // Without a match g ends at the table's size, which is the index the new group gets from
        // push_back below; the number can therefore be stored in the record already here.
        size_t g = 1;
        while (g < RingeGruppeTab.size() && !RingetiderEns(RecOf(kRisy, uint32_t(RingeGruppeTab[g])), risy)) ++g;
        SetU32(risy, fRingeGruppe, uint32_t(g));
        if (g < RingeGruppeTab.size()) {
            // Five agreeing systems A to E give "A+B+C+D+...", and a sixth only raises the count.
            // Tilfoej cuts the text at 26 bytes, so long codes can end it earlier.
            const int32_t antal = ++RingeTabAntal[g];
            if (antal < 5) Tilfoej(&RingeGruppeStrTab[g], "+" + kode);
            else if (antal == 5) Tilfoej(&RingeGruppeStrTab[g], "+...");
            continue;
        }
        RingeGruppeTab.push_back(int32_t(r));
        RingeGruppeStrTab.push_back(kode);
        RingeTabAntal.push_back(1);
    }
    gGruppeBredde = Bredde(RingeGruppeStrTab);
    gSingleBredde = Bredde(RingeSingleStrTab);
}

// Widths already measured are not changed; the device must be set before AllokerRingeTab to count.
void SetRingeMaaleDC(MeasureDC dc) { gMaaleDC = dc; }

int RingeTabWidth(char mode)
{
    if (mode == 'G') return gGruppeBredde;
    if (mode == 'S') return gSingleBredde;
    return 0;
}

void FindMestBrugteRingetid()
{
    // Cleared first, so that the early return and a period without events both leave 0.
    gMestBrugteRisy = 0;
    const uint32_t antalRisy = RecAntal(kRisy);
    if (antalRisy < 2) return;
    std::vector<uint32_t> taelt(antalRisy, 0);
    for (int kol = 1; kol <= gAntalUger; ++kol) {
        const TabData* uge = SkemabegUgeTabForKolonne(kol);
        if (!uge || !uge->pbTab) continue;
        for (uint32_t r = 1; r < uge->wRecCnt; ++r) {
            const uint8_t* rec = uge->pbTab + size_t(r) * sizeof(SkeRec);
            const uint32_t status = RdU32(rec + offsetof(SkeRec, Status));
            // A row counts only when it is in use and not deleted; both bits sit in the same
            // status word.
            if (!(status & kSyncIBrug) || (status & kSyncSlettet)) continue;
            const uint32_t risy = RdU32(rec + offsetof(SkeRec, risy_id));
            if (risy >= 1 && risy < antalRisy) ++taelt[risy];
        }
    }
    uint32_t flest = 0;
    // The strict comparison keeps the first maximum: counts 3, 5 and 5 for records 1 to 3 give
    // record 2.
    for (uint32_t r = 1; r < antalRisy; ++r)
        if (taelt[r] > flest) {
            flest = taelt[r];
            gMestBrugteRisy = r;
        }
}

// The pointer leads into the table's own string and is no longer valid once the tables are rebuilt
// or released.
const char* RingeGruppeTekst(uint32_t gruppe)
{
    return gruppe < RingeGruppeStrTab.size() ? RingeGruppeStrTab[gruppe].c_str() : nullptr;
}

// Any letter but 'G' gets the single tables, while RingeTabWidth gives 0 for letters it does not
// know. The reference is to the live table, not a copy.
const std::vector<int32_t>& RingMedlemmer(char mode) { return mode == 'G' ? RingeGruppeTab : RingeSingleTab; }
const std::vector<std::string>& RingTekster(char mode) { return mode == 'G' ? RingeGruppeStrTab : RingeSingleStrTab; }

std::string RingAktuelTekst(const RingValg& v)
{
    const std::vector<std::string>& t = RingTekster(v.mode);
    return v.current >= 0 && size_t(v.current) < t.size() ? t[size_t(v.current)] : std::string();
}

RingSvar RingOnChosen(RingValg* v, intptr_t index)
{
    RingSvar svar;
    const std::vector<int32_t>& m = RingMedlemmer(v->mode);
    if (index < 0 || size_t(index) >= m.size()) return svar;
    v->current = int(index);
    svar.tegn = true;
    const uint32_t risy = uint32_t(m[size_t(index)]);
    // "Lektion" becomes current and is repainted, but the parent gets neither message.
    if (GyldigRisy(risy)) {
        svar.Fortael(UM_RING_CHOSEN, risy);
        svar.Fortael(UM_RING_CLOSED, 0);
    }
    return svar;
}

RingSvar RingOnSet(RingValg* v, uintptr_t risy)
{
    RingSvar svar;
    const std::vector<int32_t>& m = RingMedlemmer(v->mode);
    if (!GyldigRisy(uint32_t(risy))) return svar;
    // Setting the bell system that is already current gives an empty answer, so the parent is not
    // told again.
    if (v->current >= 0 && size_t(v->current) < m.size() && uint32_t(m[size_t(v->current)]) == risy) return svar;
    // In group mode only the first bell system of a group can be found: if 4 and 7 share a group
    // led by 4, setting 7 changes nothing.
    const auto it = std::find(m.begin(), m.end(), int32_t(risy));
    if (it == m.end()) return svar;
    v->current = int(it - m.begin());
    svar.tegn = true;
    svar.Fortael(UM_RING_CHOSEN, risy);
    return svar;
}

RingSvar RingOnNext(RingValg* v)
{
    RingSvar svar;
    const std::vector<int32_t>& m = RingMedlemmer(v->mode);
    if (m.size() < 2) return svar;
    // With three entries the choice goes 0, 1, 2 and back to 0; a negative current also starts at
    // 0. The step onto "Lektion" repaints without a message.
    v->current = v->current >= 0 && size_t(v->current) + 1 < m.size() ? v->current + 1 : 0;
    svar.tegn = true;
    const uint32_t risy = uint32_t(m[size_t(v->current)]);
    if (GyldigRisy(risy)) svar.Fortael(UM_RING_CHOSEN, risy);
    return svar;
}

RingSvar RingOnShow(RingValg* v, uintptr_t risy, intptr_t lparam)
{
    RingSvar svar;
    if (!GyldigRisy(uint32_t(risy))) return svar;
    if (v->mode == 'S') {
        const std::vector<int32_t>& m = RingMedlemmer('S');
        const auto it = std::find(m.begin(), m.end(), int32_t(risy));
        if (it != m.end()) {
            v->current = int(it - m.begin());
            svar.tegn = true;
        }
    }
    // The parent is told even in group mode, or when the single table lacks the bell system; only
    // the validity test above prevents it.
    if (lparam == 1) svar.Fortael(UM_RING_CHOSEN, risy);
    return svar;
}

RingRect RingListePlacering(const RingRect& selector, int bredde, int hoejde, const RingRect& omr)
{
    RingRect r{selector.left + 1, selector.bottom - 1, 0, 0};
    // The right edge is tested before the left, so a list wider than the work area starts at its
    // left edge.
    if (r.left + bredde > omr.right) r.left = omr.right - bredde;
    if (r.left < omr.left) r.left = omr.left;
    // With a selector from 100 to 120, a list of height 54 and a work area ending at 160, the top
    // 119 would reach 173; it becomes 47, and the list ends at 101, one pixel into the selector.
    if (r.top + hoejde > omr.bottom) r.top = selector.top + 1 - hoejde;
    r.right = r.left + bredde;
    r.bottom = r.top + hoejde;
    return r;
}
