/*
 * Turns a key press in the planning window into a command on the model and answers with what the
 * window must do next. TgPlanKommando packs cursor, modifiers and mode into a TgPlanCmd, handles
 * navigation and the multi-step commands itself, and looks the remaining keys up in a table of
 * operations. The same path serves as a test in mode 1 and does the work in mode 2, so the
 * shortcut list and the keyboard share one set of conditions. The window acts on the returned
 * TgPlanSvar, which is why cursor records are set here before a rebuild is requested.
 */
#include "students/tgplankeys.h"

#include <algorithm>

#include "kit/switchfield.h"
#include "students/stfelter.h"

namespace {

// Takes ctrl before shift, the reverse of the two fields' order in KeyRec. -1 stands for a key
// held down, matching the `< 0` tests in TgPlanKommando.
constexpr KeyRec Tast(int ctrl, int shift, int alt, int key, const char* tast, const char* tekst)
{
    return KeyRec{shift, ctrl, alt, int(kWmKeyDown), key, 0, tekst, tast};
}

// Each row but the last is also a complete input for TgPlanQueryCmd, so its modifiers must be
// those the command tests for; a wrong one hides the entry. Digits, Ctrl+F4, the Apps key and
// plain arrows work without being listed. The row with an empty key text ends the table.
const KeyRec gTgPlanTaster[] = {
    Tast(-1, 0, 0, 'A', "<Ctrl + A>", "Arkiver / ophæv arkivering af aktivitet."),
    Tast(-1, 0, 0, 'B', "<Ctrl + B>", "Behold / 'undlad at beholde' eleverne."),
    Tast(-1, -1, 0, 'B', "<Ctrl + Shift + B>", "Behold / 'undlad at beholde' elv. alle akt."),
    Tast(-1, 0, 0, 'D', "<Ctrl + D>", "Dublet - opret dublet af læringsaktivitet."),
    Tast(-1, 0, 0, 'F', "<Ctrl + F>", "Fyld elever på aktivitet."),
    Tast(-1, -1, 0, 'F', "<Ctrl + Shift + F>", "Fyld elever på alle aktiviteter."),
    Tast(-1, 0, 0, 'H', "<Ctrl + H>", "Hent tilmeldingsgruppe."),
    Tast(-1, 0, 0, 'I', "<Ctrl + I>", "Indlæs test-data."),
    Tast(-1, 0, 0, 'K', "<Ctrl + K>", "Kør simulering."),
    Tast(-1, 0, 0, 'L', "<Ctrl + L>", "Luk / åben for nye elever."),
    Tast(-1, -1, 0, 'L', "<Ctrl + Shift + L>", "Luk / åben for nye elever alle aktiviteter."),
    Tast(-1, 0, 0, 'M', "<Ctrl + M>", "Marker elevønsker til overføring."),
    Tast(-1, 0, 0, 'N', "<Ctrl + N>", "Nedlæg test-data."),
    Tast(-1, 0, 0, 'O', "<Ctrl + O>", "Overfør markerede elevønsker."),
    Tast(-1, 0, 0, 'P', "<Ctrl + P>", "Placering (lås / åben)."),
    Tast(-1, -1, 0, 'P', "<Ctrl + Shift + P>", "Placering alle aktiviteter (lås / åben)."),
    Tast(-1, 0, 0, 'R', "<Ctrl + R>", "Ret læringsaktivitet."),
    Tast(-1, -1, 0, 'R', "<Ctrl + Shift + R>", "Ret tilmeldingsgruppe."),
    Tast(-1, 0, 0, 'S', "<Ctrl + S>", "Slet elevplaceringer på aktivitet."),
    Tast(-1, -1, 0, 'S', "<Ctrl + Shift + S>", "Slet elevplaceringer på alle aktiviteter."),
    Tast(-1, 0, 0, 'T', "<Ctrl + T>", "Tilbagefør elevønsker."),
    Tast(-1, 0, 0, 'V', "<Ctrl + V>", "Vis / vis ikke arkiverede aktiviteter."),
    Tast(-1, 0, 0, 'X', "<Ctrl + X>", "Spær / åben for denne placering."),
    Tast(0, 0, -1, kVkAdd, "<Alt>  + <+>", "Husk eleverne på holdet."),
    Tast(0, 0, -1, kVkInsert, "<Alt>  + <Insert>", "Indsæt huskede elever på dette hold."),
    Tast(0, -1, 0, kVkLeft, "<Shift + Venstre pil>", "Flyt placering til venstre."),
    Tast(0, -1, 0, kVkRight, "<Shift + Højre pil>", "Flyt placering til højre."),
    Tast(0, 0, 0, kVkPageUp, "<PageUp>", "Forrige tilmeldingsgruppe."),
    Tast(0, 0, 0, kVkPageDown, "<PageDown>", "Næste tilmeldingsgruppe."),
    Tast(0, 0, 0, kVkEscape, "<Escape>", "Ophæv markering af elevønsker."),
    Tast(0, 0, 0, kVkF3, "<F3>", "Maksimer / gendan aktuelt vindue."),
    KeyRec{0, 0, 0, 0, 0, 0, nullptr, ""},
};
// The list offers only the commands that apply to the group and row shown.
ShortCutTab gTgPlanGenveje{0, gTgPlanTaster, ShortCutRows::OnlyApplying};

// The lock of the whole group, separate from the per-activity lock laPlads; a move needs both
// open.
bool GruppeLaast(uint32_t tgRec)
{
    StFelter& f = StFelter::Get();
    return f.tg.Byte(tgRec, f.tgLaast) != 0;
}

// Fn runs in both modes and learns which from TgPlanCmd::Mode; Efter takes effect only when Fn
// returns true.
struct Op {
    int Key;
    TgPlanOp Fn;
    TgPlanEfter Efter;
};
// The commands that are one operation on the model (their keys tested by the operation).
const Op kOps[] = {
    {'B', ToggleBeholdElever, TgPlanEfter::Male},      {'D', OpretDublet, TgPlanEfter::Genopbyg},
    {'F', FyldElever, TgPlanEfter::Male},              {'H', TgPlanHentTg, TgPlanEfter::Intet},
    {'I', IndlaesTestData, TgPlanEfter::Lukket},       {'L', ToggleLukForNyeElever, TgPlanEfter::Male},
    {'M', MarkOnsker, TgPlanEfter::Male},              {'N', NedlaegTestData, TgPlanEfter::Lukket},
    {'P', TogglePladsLaas, TgPlanEfter::Male},         {'S', SletElevPlaceringer, TgPlanEfter::Genopbyg},
    {'V', ToggleVisArkiverede, TgPlanEfter::Genopbyg}, {kVkAdd, HuskElever, TgPlanEfter::Intet},
    {kVkOemPlus, HuskElever, TgPlanEfter::Intet},      {kVkInsert, IndsaetHuskedeElever, TgPlanEfter::Male},
    {kVkEscape, UnmarkOnsker, TgPlanEfter::Male},
};

// A refused command loses its refresh bits and follow-up here, so callers can pass them without
// testing the result first.
TgPlanSvar Svar(bool gaelder, uint8_t refresh, TgPlanEfter efter)
{
    TgPlanSvar s;
    s.Gaelder = gaelder;
    s.Refresh = gaelder ? refresh : 0;
    s.Efter = gaelder ? efter : TgPlanEfter::Intet;
    return s;
}

}  // namespace

ShortCutTab* TgPlanGenveje() { return &gTgPlanGenveje; }

// Finds the target slot by really moving the slot cursor, also in mode 1, so each exit except a
// completed move must restore it.
bool FlytPlacering(TgPlanWS& w, int mode, unsigned vk, int ctrl, int alt)
{
    const uint32_t s0 = w.StyrX.current, r0 = w.StyrY.current;
    GridKeyNavigate(vk, &w.StyrX, ctrl, alt, false, false);
    const uint32_t s1 = w.StyrX.current;
    // Returns false so that a refusal can restore the cursor and leave in one statement.
    const auto tilbage = [&] {
        w.StyrX.current = s0;
        return false;
    };
    const uint32_t la = w.AktuelLa();
    StFelter& f = StFelter::Get();
    if (la == 0 || w.Model.TgRec == 0) return tilbage();
    // The locks are tested before the check for an unchanged slot, so a locked activity gives its
    // message even when the cursor could not move.
    if (f.la.Byte(la, f.laPlads)) {
        WarnBox("Aktiviteten kan ikke flyttes før den er låst op.", "Aktivitetens placering er låst.", mode);
        return tilbage();
    }
    if (GruppeLaast(w.Model.TgRec)) {
        tilbage();
        return TgLaastBesked("Flytning ikke gennemført", mode, w.Model.TgRec);
    }
    if (s1 == s0 || w.StyrY.current != r0) return tilbage();
    const TgBlokFlyt blok = FlytBlok(w.Model, w.Model.LaPos(la), s0, s1, mode == 2);
    // Slot positions count from 1, so 0 means that no block can be moved.
    if (blok.Foerste == 0) return tilbage();
    if (mode != 2) {
        tilbage();
        return true;
    }
    // Keeps the cursor on the block: with Foerste 5 and Sidste 7, a target of 9 becomes 7 and a
    // target of 4 becomes 5.
    w.StyrX.current = std::clamp(s1, blok.Foerste, blok.Sidste);
    return true;
}

TgPlanSvar TgPlanKommando(TgPlanWS& w, int mode, const KeyRec& k, const SimProgress& progress)
{
    TgPlanModel& m = w.Model;
    TgPlanCmd c;
    c.La = w.AktuelLa();
    c.Slot = w.AktuelSlot();
    c.Ctrl = k.Ctrl < 0;
    c.Shift = k.Shift < 0;
    c.Mode = mode;
    uint8_t refresh = 0;
    const int key = k.Key;

    if (key == kVkF4) return Svar(c.Ctrl, 0, TgPlanEfter::Luk);
    if (key == kVkF3) return Svar(true, 0, TgPlanEfter::Zoom);
    if (key == kVkApps) return Svar(true, 0, TgPlanEfter::Genvej);
    if (key >= '1' && key <= '9') {
        const int d = key - '0';
        // With four layouts, Shift+3 selects layout 3. Mode 1 accepts a digit without these
        // conditions, so the next line withdraws the follow-up when no layout is chosen.
        TgPlanSvar s = Svar(mode == 1 || (c.Shift && d <= w.Kolonner.Antal), 1, TgPlanEfter::Layout);
        if (!c.Shift || d > w.Kolonner.Antal) s.Efter = TgPlanEfter::Intet;
        else s.Layout = d;
        return s;
    }
    if (key == kVkLeft || key == kVkRight || key == kVkUp || key == kVkDown) {
        const bool vandret = key == kVkLeft || key == kVkRight;
        if (vandret && c.Shift) {
            if (!FlytPlacering(w, mode, unsigned(key), k.Ctrl, k.Alt)) return Svar(false, 0, TgPlanEfter::Intet);
            if (mode != 2) return Svar(true, 0, TgPlanEfter::Intet);
            // Students placed on the moved activity are placed again; else the model is rebuilt
            // around the new blocks.
            if (LaPlacerede(c.La) > 0) {
                // Acts as Ctrl+Shift+F, filling all activities, although the key pressed was Shift
                // with an arrow.
                TgPlanCmd alle = c;
                alle.Ctrl = alle.Shift = true;
                FyldElever(m, w.Felter, alle, refresh);
                return Svar(true, 1, TgPlanEfter::Male);
            }
            // c.Slot still holds the slot from before the move, so the cursor is read again. The
            // record is stored because the rebuild numbers the slots anew.
            if (w.AktuelSlot()) AktuelPpRec() = m.SlotTab[w.AktuelSlot()];
            return Svar(true, 1, TgPlanEfter::Genopbyg);
        }
        GridScroll* akse = vandret ? &w.StyrX : &w.StyrY;
        const bool flyttet = GridKeyNavigate(unsigned(key), akse, k.Ctrl, k.Alt, false, mode != 2);
        // Only the axis is remembered: left counts as right and up as down. Ctrl+X steps on in
        // that direction.
        if (mode == 2) w.SidstePil = vandret ? kVkRight : kVkDown;
        // An arrow that cannot move still applies, with nothing to repaint.
        return Svar(true, flyttet ? (vandret ? 2 : 4) : 0, TgPlanEfter::Male);
    }
    if (key == kVkPageUp || key == kVkPageDown) {
        if (!GridKeyNavigate(unsigned(key), &w.StyrZ, k.Ctrl, 0, false, mode != 2)) return Svar(false, 0, TgPlanEfter::Intet);
        if (mode == 2) {
            SwtSetSortField(kTgPlanSwtSlot, w.Kolonner.Bogstav, 1);
            w.SortKnap = 0;
            w.SortRetning = kTgSortStigende;
        }
        return Svar(true, 1, TgPlanEfter::Fuld);
    }
    if (key == 'A') {
        if (!ToggleArkiverLa(m, w.Felter, c, refresh)) return Svar(false, 0, TgPlanEfter::Intet);
        // The neighbour is found while the old model still has the row; the rebuild can drop the
        // activity when the group hides archived ones.
        if (mode == 2) AktuelLaRec() = NaboLa(w);
        return Svar(true, 1, TgPlanEfter::Genopbyg);
    }
    // SimulerPlacering is not given the TgPlanCmd, so Ctrl has to be tested here.
    if (key == 'K') {
        // A simulation starts only with Ctrl, like the other letter commands.
        if (!c.Ctrl || !SimulerPlacering(m, w.Felter, mode, progress)) return Svar(false, 0, TgPlanEfter::Intet);
        return Svar(true, 1, TgPlanEfter::Male);
    }
    if (key == 'O' || key == 'T') {
        const bool ok = key == 'O' ? OverfoerOnsker(m, w.Felter, c, refresh) : TilbagefoerOnsker(m, w.Felter, c, refresh);
        // The follow-up is a repaint without a rebuild, so the wish grid must be renewed here.
        if (ok && mode == 2) BuildOnskeGrid(m);
        return Svar(ok, uint8_t(refresh | 1), TgPlanEfter::Male);
    }
    if (key == 'R') {
        const bool ok = c.Shift ? RetTg(m, w.Felter, c, refresh) : RetLa(m, w.Felter, c, refresh);
        return Svar(ok, 1, c.Shift ? TgPlanEfter::Fuld : TgPlanEfter::Genopbyg);
    }
    if (key == 'X') {
        if (!ToggleSpaerPlads(m, w.Felter, c, refresh)) return Svar(false, 0, TgPlanEfter::Intet);
        // Moves the cursor one step on, so that repeated presses work along a row or column.
        if (mode == 2) {
            const bool vandret = w.SidstePil == kVkRight;
            GridKeyNavigate(w.SidstePil, vandret ? &w.StyrX : &w.StyrY, 0, 0, false, false);
        }
        return Svar(true, uint8_t(refresh | 1), TgPlanEfter::Male);
    }
    for (const Op& op : kOps) {
        if (op.Key != key) continue;
        const bool ok = op.Fn(m, w.Felter, c, refresh);
        // An operation that leaves refresh at 0 gets a full repaint (1); a value it set, such as
        // 2, is kept.
        return Svar(ok, refresh ? refresh : 1, op.Efter);
    }
    return Svar(false, 0, TgPlanEfter::Intet);
}

bool TgPlanQueryCmd(const KeyRec& entry, TgPlanWS& w) { return TgPlanKommando(w, 1, entry).Gaelder; }
