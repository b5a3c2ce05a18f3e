/*
 * Shows a group's students as rows against its slots as columns, and lets a key block or open a
 * slot for a student. ElevVinBogstaver picks the layouts, ElevVinRaekker sorts the students and
 * ElevVinSlots sets up the columns; ElevVinFoelg runs them again when another group is shown. The
 * sorted rows live in the planning window's ElevKopi, so sorting here also sets the order in which
 * the student-wishes window steps. The shared student and slot records carry the selection across
 * sorts and windows.
 */
#include "students/elevvin.h"

#include <algorithm>
#include <cstdio>

#include "kit/switchfield.h"
#include "platform/frontend.h"
#include "students/sortrows.h"
#include "students/stfelter.h"
#include "students/tgops.h"

namespace {

constexpr TgPlanKolonne kElevvinKolonner[] = {
    {1, "A", "Alle placeringer", 5, false},
    {2, "M", "Mangler", 5, false},
    {3, "A1", "Aktuel 1. prioritet", 5, false},
    {4, "A2", "Aktuel 2. prioritet", 5, false},
    {5, "A3", "Aktuel 3. prioritet", 5, false},
    {6, "Øl", "Ønske 1. prioritet", 5, false},
    {7, "Ø2", "Ønske 2. prioritet", 5, false},
    {8, "Navn", "Navn", 50, true},
    {9, "elev_id", "elev_id", 12, false},
    {11, " ", " ", 10, false},
    {12, " ", " ", 10, false},
    {13, " ", " ", 10, false},
    {14, " ", " ", 10, false},
    {15, "Cpr_nr", "Cpr_nr", 11, false},
    {16, " ", " ", 2, false},
    {18, " ", " ", 16, true},
    {19, "M2", "M2", 5, false},
};

// The first two values are Shift and Ctrl, with -1 for a key held down, which ElevVinKommando
// tests as less than 0.
const KeyRec gElevVinTaster[] = {
    KeyRec{0, -1, 0, int(kWmKeyDown), 'X', 0, "Spær / åben for denne placering.", "<Ctrl + X>"},
    KeyRec{0, 0, 0, int(kWmKeyDown), kVkF3, 0, "Maksimer / gendan aktuelt vindue.", "<F3>"},
    KeyRec{0, 0, 0, 0, 0, 0, nullptr, ""},
};
ShortCutTab gElevVinGenveje{0, gElevVinTaster};

constexpr const char* kIkkeUdfoert = "Kommando ikke udført";

std::string Tal(long v, int bredde)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%*ld", bredde, v);
    return buf;
}

std::string ElevvinSortCelle(void* owner, int kolonne, uint32_t, uint32_t y, uint32_t)
{
    // Slot 0 will do, because the sort uses row columns, which depend on the student alone.
    return ElevVinColText(*static_cast<const ElevVinWS*>(owner), kolonne, y, 0);
}

long Blokeret(const TgPlanModel& m, uint32_t e)
{
    long n = 0;
    // Position 0 skips the loop and gives 0, so a student without a position in the model has no
    // blocks.
    for (uint32_t s = 1; e && s <= m.SlotAntal; ++s) n += m.ElevBlok(e, s) == 1;
    return n;
}

// The planning window's header fields that show the same for a slot.
int HovedFelt(int felt)
{
    switch (felt) {
    case 25: return 19;   // week number, highlighted after the lock week
    case 26: return 30;   // "U"
    case 27: return 31;   // the weekday's first two letters, blank on the same day
    case 28: return 32;   // lesson
    case 29: return 34;   // weekday name
    case 30: return 35;   // "%2ld. Lek."
    case 31: return 18;   // year, highlighted in the current week
    case 32: return 33;   // day
    default: return 0;
    }
}

}  // namespace

uint32_t ElevVinWS::AktuelElev() const
{
    return Plan && StyrY.current && StyrY.current < Plan->ElevKopi.size() ? Plan->ElevKopi[StyrY.current] : 0;
}

const TgPlanKolonne* FindElevVinKolonne(int id)
{
    for (const TgPlanKolonne& k : kElevvinKolonner)
        if (k.Id == id) return &k;
    return nullptr;
}

// Free slots not yet filled, never below 0: 20 slots, 2 blocked and 10 placed leave 8.
long ElevVinMangler(long slots, long blokeret, long placeret) { return std::max(0L, slots - blokeret - placeret); }

long ElevVinMangler2(long slots, long blokeret, long placeret, long oensket)
{
    // Counts only what the wishes can still fill: with 20 slots, 2 blocked, 10 placed and 15
    // wished it is min(18, 15) - 10 = 5. Placements that already reach the wishes, or exceed the
    // free slots, give 0.
    const long fri = slots - blokeret;
    if (fri < placeret || placeret >= oensket) return 0;
    return std::min(fri, oensket) - placeret;
}

std::string ElevVinColText(const ElevVinWS& w, int felt, uint32_t elevRec, uint32_t slot)
{
    // Header fields come first because they depend on the slot and must work with no student;
    // their ids, 25 to 32, do not overlap the row columns'.
    if (const int h = HovedFelt(felt)) return w.Plan ? LaColText(*w.Plan, h, slot, 0, 0) : std::string();
    StFelter& f = StFelter::Get();
    const TgPlanKolonne* k = FindElevVinKolonne(felt);
    if (!k || !elevRec) return std::string();
    const int b = k->Bredde;
    const auto u = [&](int fnr) { return long(f.elev.U32(elevRec, fnr)); };
    const long placeret = u(f.elevAkt1) + u(f.elevAkt2) + u(f.elevAkt3);
    const TgPlanModel* m = w.Plan ? &w.Plan->Model : nullptr;
    // The blocks are counted anew for each cell, so a toggled block shows at the next repaint with
    // no stored figure to update.
    const long slots = m ? long(m->SlotAntal) : 0, blokeret = m ? Blokeret(*m, m->ElevPos(elevRec)) : 0;
    switch (felt) {
    case 1: return Tal(placeret, b);
    case 2: return Tal(ElevVinMangler(slots, blokeret, placeret), b);
    case 3: return Tal(u(f.elevAkt1), b);
    case 4: return Tal(u(f.elevAkt2), b);
    case 5: return Tal(u(f.elevAkt3), b);
    case 6: return Tal(u(f.elevOnske1), b);
    case 7: return Tal(u(f.elevOnske2), b);
    case 8: {
        char buf[256];
        std::snprintf(buf, sizeof buf, "%-*s", b, f.elev.Tekst(elevRec, f.elevNavn).c_str());
        return buf;
    }
    case 9: return Tal(long(f.elev.U32(elevRec, 0)), b);
    case 15: {
        static const int cpr = f.elev.Felt("Cpr_Nummer");
        std::string t = f.elev.Tekst(elevRec, cpr);
        // A ten-character number gets a leading zero, giving it the same length as the column's
        // width of 11.
        if (t.size() == 10) t = "0" + t;
        char buf[64];
        std::snprintf(buf, sizeof buf, "%*s", b, t.c_str());
        return buf;
    }
    case 19: return Tal(ElevVinMangler2(slots, blokeret, placeret, u(f.elevOnske1) + u(f.elevOnske2)), b);
    // A known column without a figure of its own still fills its width with blanks.
    default: return std::string(size_t(b), ' ');
    }
}

void ElevVinBogstaver(ElevVinWS& w)
{
    // Lesson groups and other groups use different header and info layouts, so the letters must be
    // set before the counts and active layouts are read for them.
    const bool lektion = w.Plan && w.Plan->Model.Mode == 'L';
    w.Hoved.Bogstav = lektion ? 'W' : 'V';
    w.Info.Bogstav = lektion ? '^' : '_';
    for (TgPlanBogstav* b : {&w.Kolonner, &w.Hoved, &w.Celle, &w.Info}) {
        b->Antal = SwtCountSwitches(kTgPlanSwtSlot, b->Bogstav);
        b->Aktiv = SwtActiveSwitch(kTgPlanSwtSlot, b->Bogstav);
    }
}

void ElevVinRaekker(ElevVinWS& w)
{
    StFelter& f = StFelter::Get();
    w.StyrY.count = 0;
    w.StyrY.current = 0;
    if (!w.Plan) return;
    TgPlanWS& p = *w.Plan;
    // The extra element is the unused [0], which keeps the records at 1 to n. The copy is refilled
    // from the model before each sort, and ObjTab is set afterwards because the refill may move
    // the storage.
    p.ElevKopi.assign(p.Model.ElevTab.begin(), p.Model.ElevTab.begin() + p.Model.ElevAntal + 1);
    const uint32_t n = p.Model.ElevAntal;
    int felt = 8;
    // The field comes from the button pressed, not from the stored sort field. Until a button has
    // been pressed, or when the id is unknown, the rows are sorted by name.
    if (w.SortTrykket) felt = SwtGetFieldId(w.Kolonner.Bogstav, kTgPlanSwtSlot, w.SortKnap, w.Kolonner.Aktiv);
    if (!FindElevVinKolonne(felt)) felt = 8;
    // The name decides between students who are equal in the chosen field.
    const int kol[4] = {felt, 8, 0, 0};
    SortRowsByColumns(&w, TgPlanSortFormat<FindElevVinKolonne>, ElevvinSortCelle, kol, 'Y', p.ElevKopi.data(), n,
                      f.elev.Antal(), w.SortRetning == kTgSortFaldende ? kSortFaldende : 0);
    w.StyrY.count = n;
    // The shared student is looked up only when the overview or the wishes window was used last;
    // otherwise the first row becomes current.
    if (p.SidsteElevVindue == kElevVindueOversigt || p.SidsteElevVindue == kElevVindueOnsker)
        for (uint32_t i = 1; i <= n; ++i)
            if (p.ElevKopi[i] == AktuelElevRec()) w.StyrY.current = i;
    if (w.StyrY.current == 0 && n > 0) w.StyrY.current = 1;
    w.StyrY.ObjTab = p.ElevKopi.data();
    if (w.StyrY.visible == 0) w.StyrY.visible = n;
    w.VistTg = AktuelTgRec();
}

void ElevVinSlots(ElevVinWS& w)
{
    w.Slots.assign(1, 0);
    if (w.Plan) w.Slots.assign(w.Plan->Model.SlotTab.begin(), w.Plan->Model.SlotTab.begin() + w.Plan->Model.SlotAntal + 1);
    const uint32_t n = uint32_t(w.Slots.size() - 1);
    w.StyrX.count = n;
    w.StyrX.current = 0;
    for (uint32_t i = 1; i <= n; ++i)
        if (w.Slots[i] == AktuelPpRec()) w.StyrX.current = i;
    if (w.StyrX.current == 0 && n > 0) {
        w.StyrX.current = 1;
        // When the shared slot is not in this group, the first one is published at once, so that
        // later lookups by ElevVinFoelg find a slot on this axis.
        AktuelPpRec() = w.Slots[1];
    }
    w.StyrX.ObjTab = w.Slots.data();
    if (w.StyrX.visible == 0) w.StyrX.visible = n;
}

void ElevVinSortKnap(ElevVinWS& w, int index, int felt)
{
    TrykSortKnap(w, index);
    // Must run before ElevVinRaekker reorders ElevKopi, since the same row number then means
    // another student.
    if (const uint32_t e = w.AktuelElev()) AktuelElevRec() = e;
    SwtSetSortField(kTgPlanSwtSlot, w.Kolonner.Bogstav, felt);
    // Without this, ElevVinRaekker would skip the lookup and jump to the first row.
    if (w.Plan) w.Plan->SidsteElevVindue = kElevVindueOversigt;
    ElevVinRaekker(w);
}

int ElevVinSlotCelle(const ElevVinWS& w) { return std::max(8, SwtTotalWidth(w.Hoved.Bogstav, kTgPlanSwtSlot, 0)); }

int ElevVinPrefWidth(const ElevVinWS& w, int margins, int offered)
{
    const long slots = w.Plan ? long(w.Plan->Model.SlotAntal) : 0;
    // Each slot takes its cell plus one pixel, so 20 slots of 8 need 180. As 150 is applied last,
    // it wins over a smaller offer.
    const long onsket = long(SwtTotalWidth(w.Kolonner.Bogstav, kTgPlanSwtSlot, w.Kolonner.Aktiv)) +
                        (ElevVinSlotCelle(w) + 1) * slots + margins + 5;
    return int(std::max<long>(150, std::min<long>(onsket, offered)));
}

int ElevVinPrefHeight(const ElevVinWS& w, int margins, int offered)
{
    const long elever = w.Plan ? long(w.Plan->Model.ElevAntal) : 0;
    // At least 50 rows are reckoned with, giving 28 + 27 + 550 = 605 plus margins. Unlike the
    // width, the height never exceeds what is offered.
    const long onsket = 28 + 27 + margins + 11L * std::max(50L, elever);
    return int(std::min<long>(std::max<long>(onsket, 100), offered));
}

bool ElevVinFoelg(ElevVinWS& w)
{
    if (!w.Plan) return false;
    ElevVinBogstaver(w);
    const uint32_t foerY = w.StyrY.current, foerX = w.StyrX.current;
    if (w.VistTg == AktuelTgRec()) {
        // With the group unchanged, only the wishes window can point out a row. Otherwise current
        // stays 0, AktuelElev gives 0 and ElevVinPubliser leaves the shared student alone. The
        // slot keeps its old position when no match is found.
        w.StyrY.current = 0;
        if (w.Plan->SidsteElevVindue == kElevVindueOnsker)
            for (uint32_t i = 1; i <= w.StyrY.count; ++i)
                if (w.Plan->ElevKopi[i] == AktuelElevRec()) w.StyrY.current = i;
        for (uint32_t i = 1; i <= w.StyrX.count; ++i)
            if (w.Slots[i] == AktuelPpRec()) w.StyrX.current = i;
        return w.StyrY.current != foerY || w.StyrX.current != foerX;
    }
    ElevVinRaekker(w);
    ElevVinSlots(w);
    // Drops the first-row fallback of ElevVinRaekker: in a new group a row is current only if it
    // holds the shared student.
    w.StyrY.current = 0;
    for (uint32_t i = 1; i <= w.StyrY.count; ++i)
        if (w.Plan->ElevKopi[i] == AktuelElevRec()) w.StyrY.current = i;
    return true;
}

void ElevVinPubliser(const ElevVinWS& w)
{
    if (const uint32_t e = w.AktuelElev()) AktuelElevRec() = e;
    if (w.StyrX.current && w.StyrX.current < w.Slots.size()) AktuelPpRec() = w.Slots[w.StyrX.current];
}

bool ToggleElevBlokering(ElevVinWS& w, bool ctrl, int mode)
{
    if (!w.Plan || !ctrl) return false;
    TgPlanModel& m = w.Plan->Model;
    StFelter& f = StFelter::Get();
    if (!m.TgRec) return false;
    // A locked group ends here with the answer of TgLaastBesked, before any block is touched.
    if (f.tg.Byte(m.TgRec, f.tgLaast)) return TgLaastBesked(kIkkeUdfoert, mode, m.TgRec);
    // The rows are sorted, so the student's place in the model must be looked up. The slots are
    // copied in the model's order, so the column number is already the slot's position.
    const uint32_t e = m.ElevPos(w.AktuelElev()), s = w.StyrX.current;
    if (!e || !s || s > m.SlotAntal) return false;
    const int tilstand = ElevSlotState(m, s, w.AktuelElev());
    // Only setting a block is refused where the student is placed (states 1 to 3); an existing
    // block can still be lifted there.
    if (m.ElevBlok(e, s) != 1 && tilstand >= 1 && tilstand <= 3) {
        WarnBox("Elev optaget",
                "Man kan ikke blokere hvor eleven allerede er placeret.\nSkal eleven blokeres her skal eleven tages af holdet.",
                mode);
        return false;
    }
    // Mode 1 stops at the answer. In mode 2 a block of 1 becomes 0 and any other value becomes 1,
    // and EbAendret marks the blocks as changed.
    if (mode == 2) {
        m.ElevBlok(e, s) = m.ElevBlok(e, s) == 1 ? 0 : 1;
        m.EbAendret = true;
    }
    return true;
}

ElevHoldSvar ElevVinKommando(ElevVinWS& w, int mode, const KeyRec& k)
{
    ElevHoldSvar s;
    const bool ctrl = k.Ctrl < 0, shift = k.Shift < 0;
    switch (k.Key) {
    case kVkLeft:
    case kVkRight:
    case kVkUp:
    case kVkDown: {
        GridScroll& akse = k.Key == kVkLeft || k.Key == kVkRight ? w.StyrX : w.StyrY;
        s.Gaelder = GridKeyNavigate(unsigned(k.Key), &akse, k.Ctrl, k.Alt, false, mode != 2);
        if (mode == 2) {
            // Only Right and Down are remembered, so Left and Up do not change the way Ctrl+X
            // steps on.
            if (k.Key == kVkRight || k.Key == kVkDown) w.SidstePil = unsigned(k.Key);
            s.Efter = ElevHoldEfter::Male;
        }
        return s;
    }
    case 'X':
        s.Gaelder = ToggleElevBlokering(w, ctrl, mode);
        if (s.Gaelder && mode == 2) {
            // The step comes after the toggle, so the block lands on the cell that was current.
            // After Down, repeated Ctrl+X works through student after student in the same slot.
            GridKeyNavigate(w.SidstePil, w.SidstePil == kVkDown ? &w.StyrY : &w.StyrX, 0, 0, false, false);
            s.Efter = ElevHoldEfter::Male;
        }
        return s;
    case kVkF3: s.Gaelder = true; s.Efter = ElevHoldEfter::Zoom; return s;
    // Efter is set with or without Ctrl, so it counts only when Gaelder is true.
    case kVkF4: s.Gaelder = ctrl; s.Efter = ElevHoldEfter::Luk; return s;
    case kVkApps: s.Gaelder = true; s.Efter = ElevHoldEfter::Genvej; return s;
    default: break;
    }
    if (k.Key >= '1' && k.Key <= '9') {
        const int d = k.Key - '0';
        // In mode 1 each digit from 1 to 9 applies, but carrying it out takes Shift and an
        // existing layout: with 3 layouts, Shift+2 gives Layout 2 and Shift+5 does nothing.
        s.Gaelder = mode == 1 || (shift && d <= w.Kolonner.Antal);
        if (shift && d <= w.Kolonner.Antal) {
            s.Efter = ElevHoldEfter::Layout;
            s.Layout = d;
        }
    }
    return s;
}

bool ElevVinQueryCmd(const KeyRec& entry, ElevVinWS& w) { return ElevVinKommando(w, 1, entry).Gaelder; }

ShortCutTab* ElevVinGenveje() { return &gElevVinGenveje; }
