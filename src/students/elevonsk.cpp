/*
 * Builds and steps a list of activities for one student, borrowing cells, keys and height from the
 * activity-students twin. The student axis must be set before the rows, because the sort reads its
 * cells through AktuelElev; moving to another student therefore also sorts the rows again. The
 * shared current activity and student records carry the selection between windows and across a
 * sort.
 */
#include "students/elevonsk.h"

#include <algorithm>
#include <cstdio>

#include "kit/switchfield.h"
#include "students/sortrows.h"
#include "students/stfelter.h"

namespace {

constexpr TgPlanKolonne kKolonne12{12, "", "", 1, false};
constexpr TgPlanKolonne kKolonne13{kElevOnskArkiv, "", "", 1, false};

const KeyRec gElevOnskTaster[] = {
    KeyRec{0, 0, 0, int(kWmKeyDown), kVkSpace, 0, "Placer/fjern elev.", "<Mellemrum>"},
    KeyRec{0, -1, 0, int(kWmKeyDown), kVkSpace, 0, "Placer elev uden tilmelding.", "<Ctrl + Mellemrum>"},
    KeyRec{-1, -1, 0, int(kWmKeyDown), kVkSpace, 0, "Placer elev på fyldt aktivitet.", "<Ctrl + Shift + Mellemrum>"},
    KeyRec{0, 0, 0, int(kWmKeyDown), kVkPageUp, 0, "Forrige elev.", "<PageUp>"},
    KeyRec{0, 0, 0, int(kWmKeyDown), kVkPageDown, 0, "Næste elev.", "<PageDown>"},
    KeyRec{0, 0, 0, int(kWmKeyDown), kVkF3, 0, "Maksimer / gendan aktuelt vindue.", "<F3>"},
    KeyRec{0, 0, 0, 0, 0, 0, nullptr, ""},
};
ShortCutTab gElevOnskGenveje{0, gElevOnskTaster};

std::string ElevonskSortCelle(void* owner, int kolonne, uint32_t, uint32_t y, uint32_t)
{
    const ElevOnskWS& w = *static_cast<const ElevOnskWS*>(owner);
    return ElevOnskColText(w, kolonne, y, w.AktuelElev()).Tekst;
}

// The planning window's displayed rows and student copy (counts without the unused [0]).
uint32_t LaAntal(const ElevOnskWS& w) { return w.Plan ? uint32_t(w.Plan->LaRaekker.size() - 1) : 0; }
uint32_t ElevAntal(const ElevOnskWS& w)
{
    // The smaller count keeps the axis inside the copy when the model and the copy differ in size.
    return w.Plan ? std::min<uint32_t>(w.Plan->Model.ElevAntal, uint32_t(w.Plan->ElevKopi.size() - 1)) : 0;
}

}  // namespace

const TgPlanKolonne* FindElevOnskKolonne(int id)
{
    if (id == 12) return &kKolonne12;
    if (id == kElevOnskArkiv) return &kKolonne13;
    return FindElevHoldKolonne(id);
}

ElevHoldCelle ElevOnskColText(const ElevOnskWS& w, int felt, uint32_t laRec, uint32_t elevRec)
{
    StFelter& f = StFelter::Get();
    const bool faldende = w.SortRetning == kTgSortFaldende;
    if (felt == kElevOnskArkiv) {
        ElevHoldCelle c;
        bool arkiveret = laRec && f.la.U32(laRec, f.laAktiv) == 0;
        // A descending sort reverses this key too, so its digits are swapped first: an archived
        // activity gives 0 and an active one 1, and reversing puts the 1s on top. A status sort is
        // not reversed and needs no swap.
        if (faldende && !w.StatusSort) arkiveret = !arkiveret;
        c.Tekst = arkiveret ? "1" : "0";
        return c;
    }
    ElevHoldCelle c = ElevLaCelle(w.Plan ? &w.Plan->Model : nullptr, faldende, felt, elevRec, laRec);
    // Field 7 is coloured by the activity alone: 5 when it is not active, 10 when it is active
    // with a laDublet other than 1, else 7.
    if (felt == 7 && laRec)
        c.Farve = f.la.U32(laRec, f.laAktiv) == 0 ? 5 : f.la.U32(laRec, f.laDublet) != 1 ? 10 : 7;
    return c;
}

int ElevOnskSlotFarve(const TgPlanModel& m, uint32_t laRec, uint32_t elevRec)
{
    const uint32_t a = m.LaPos(laRec), e = m.ElevPos(elevRec);
    // A position of 0 counts as neither placed nor wished, which ends in colour 11.
    const uint8_t plac = a && e ? m.Placering(a, e) : 0;
    const bool onsker = a && e && m.Onske(a, e) != 0;
    if (plac == 1) return onsker ? 7 : 8;
    if (plac == 2) return 10;
    return onsker ? 3 : 11;
}

void ElevOnskElevAkse(ElevOnskWS& w)
{
    ElevParFastAkse(w, w.Plan ? w.Plan->ElevKopi.data() : nullptr, ElevAntal(w), AktuelElevRec());
}

void ElevOnskRaekker(ElevOnskWS& w)
{
    StFelter& f = StFelter::Get();
    w.Raekker.assign(1, 0);
    if (w.Plan) w.Raekker.assign(w.Plan->LaRaekker.begin(), w.Plan->LaRaekker.end());
    const uint32_t n = uint32_t(w.Raekker.size() - 1);
    int felt = SwtGetSortField(kTgPlanSwtSlot, w.Kolonner.Bogstav);
    if (!FindElevOnskKolonne(felt)) felt = 7;
    w.StatusSort = felt == kElevHoldStatus || felt == kElevHoldStatusNoegle;
    // The status field is replaced by its key for sorting. Its direction acts through the cell
    // text instead of the reversal flag, and ties fall to fields 7 and 12.
    const int kol[4] = {kElevOnskArkiv, w.StatusSort ? kElevHoldStatusNoegle : felt, 7, 12};
    SortRowsByColumns(&w, TgPlanSortFormat<FindElevOnskKolonne>, ElevonskSortCelle, kol, 'Y', w.Raekker.data(), n,
                      f.la.Antal(), !w.StatusSort && w.SortRetning == kTgSortFaldende ? kSortFaldende : 0);
    ElevParRaekkeAkse(w, AktuelLaRec());
}

void ElevOnskStart(ElevOnskWS& w)
{
    SwtSetSortField(kTgPlanSwtSlot, w.Kolonner.Bogstav, kElevHoldStatusNoegle);
    ElevOnskElevAkse(w);
    ElevOnskRaekker(w);
}

void ElevOnskSortKnap(ElevOnskWS& w, int index, int felt)
{
    TrykSortKnap(w, index);
    // Must be stored while the old order still holds; ElevOnskRaekker looks the record up again,
    // except under a status sort, which starts at the first row.
    if (const uint32_t la = w.AktuelLa()) AktuelLaRec() = la;
    SwtSetSortField(kTgPlanSwtSlot, w.Kolonner.Bogstav, felt);
    ElevOnskRaekker(w);
}

int ElevOnskPrefWidth(const ElevOnskWS& w, int margins, int offered)
{
    const long slots = w.Plan ? long(w.Plan->Model.SlotAntal) : 0;
    const long onsket =
        long(SwtTotalWidth(w.Kolonner.Bogstav, kTgPlanSwtSlot, w.Kolonner.Aktiv)) + (8 * slots + 1) + margins + 5;
    // The minimum of 150 wins over a smaller offer. With 20 slots the strip asks for 8 * 20 + 1 =
    // 161.
    return int(std::max<long>(150, std::min<long>(onsket, offered)));
}

int ElevOnskPrefHeight(const ElevOnskWS& w, int margins, int offered)
{
    return ElevHoldPrefHeightFor(LaAntal(w), margins, offered);
}

ElevOnskFoelgning ElevOnskFoelg(ElevOnskWS& w)
{
    if (!w.Plan) return ElevOnskFoelgning::Intet;
    if (w.Plan->SidsteElevVindue == kElevVinduePlan) {
        const bool aendret = w.StyrFast.current != 0;
        // Position 0 means no student is shown after the planning window was used last. Only the
        // first such call asks for a repaint, and a student found later differs from 0 and so
        // sorts the rows again.
        w.StyrFast.current = 0;
        return aendret ? ElevOnskFoelgning::Male : ElevOnskFoelgning::Intet;
    }
    if (w.VistTg != AktuelTgRec()) {
        ElevOnskElevAkse(w);
        ElevOnskRaekker(w);
        return ElevOnskFoelgning::NyGruppe;
    }
    const uint32_t foer = w.StyrFast.current;
    ElevOnskElevAkse(w);
    if (w.StyrFast.current != foer) {
        ElevOnskRaekker(w);
        return ElevOnskFoelgning::Male;
    }
    return ElevOnskFoelgning::Intet;
}

void ElevOnskPubliser(const ElevOnskWS& w) { ElevParPubliser(w); }

ElevHoldSvar ElevOnskKommando(ElevOnskWS& w, int mode, const KeyRec& k)
{
    bool flyttet = false;
    ElevHoldSvar s = ElevParKommando(w.Plan, w.AktuelLa(), w.AktuelElev(), w.StyrY, w.StyrFast, w.Kolonner.Antal, mode,
                                     k, &flyttet);
    // The new student is published at once, since ElevOnskFoelg places the axis by that record and
    // would otherwise step back to the former one.
    if (flyttet) {
        SwtSetSortField(kTgPlanSwtSlot, w.Kolonner.Bogstav, kElevHoldStatus);
        AktuelElevRec() = w.AktuelElev();
        ElevOnskRaekker(w);
    }
    return s;
}

bool ElevOnskQueryCmd(const KeyRec& entry, ElevOnskWS& w) { return ElevOnskKommando(w, 1, entry).Gaelder; }

ShortCutTab* ElevOnskGenveje() { return &gElevOnskGenveje; }
