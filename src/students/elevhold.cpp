/*
 * Fills, sorts, sizes and steers a grid that shows the students of a plan against one current
 * activity. ElevHoldLaAkse sets the activity axis and ElevHoldRaekker then builds the rows, in
 * that order, because sorting reads the cell texts for the current activity. Keys go through
 * ElevParKommando, which both tests and carries out a command; when it moves the activity,
 * ElevHoldKommando sorts the rows again. Record number 0 stands for none.
 */
#include "students/elevhold.h"

#include <algorithm>
#include <cstdio>

#include "kit/switchfield.h"
#include "students/sortrows.h"
#include "students/stfelter.h"
#include "students/tgops.h"

namespace {

constexpr TgPlanKolonne kKolonner[] = {
    {1, "Navn", "Navn", 101, false},
    {2, "CprNr", "CprNr", 12, true},
    {3, "Cøsaformål - elev ", "Cøsaformål - elev ", 5, true},
    {4, "Udd. version - elev", "Udd. version - elev", 5, true},
    {5, "Forløbstype", "Forløbstype", 2, true},
    {6, "Kortbetegnelse", "Kortbetegnelse", 36, true},
    {7, "Læringsaktivitetsnavn", "Læringsaktivitets navn", 101, true},
    {8, "A", "Aktivitets status", 1, false},
    {9, "", "", 1, false},
    {11, "Status", "Placering / optaget / status", 1, false},
    {12, "O", "Elevens optagesituation", 1, false},
};

// The first two numbers are Shift and Ctrl, with -1 for a held key; ElevParKommando tests them
// with < 0.
const KeyRec gElevHoldTaster[] = {
    KeyRec{0, 0, 0, int(kWmKeyDown), kVkSpace, 0, "Placer/fjern elev.", "<Mellemrum>"},
    KeyRec{0, -1, 0, int(kWmKeyDown), kVkSpace, 0, "Placer elev uden tilmelding.", "<Ctrl + Mellemrum>"},
    KeyRec{-1, -1, 0, int(kWmKeyDown), kVkSpace, 0, "Placer elev på fyldt aktivitet.", "<Ctrl + Shift + Mellemrum>"},
    KeyRec{0, 0, 0, int(kWmKeyDown), kVkPageUp, 0, "Forrige aktivitet.", "<PageUp>"},
    KeyRec{0, 0, 0, int(kWmKeyDown), kVkPageDown, 0, "Næste aktivitet.", "<PageDown>"},
    KeyRec{0, 0, 0, int(kWmKeyDown), kVkF3, 0, "Maksimer / gendan aktuelt vindue.", "<F3>"},
    KeyRec{0, 0, 0, 0, 0, 0, nullptr, ""},
};
ShortCutTab gElevHoldGenveje{0, gElevHoldTaster};

// The further name fields of a student (the first, second, third and fifth "Navn").
int NavnFelt(int felt)
{
    StFelter& f = StFelter::Get();
    // Resolved on the first call and kept. Column ids 3 to 6 map to places 0 to 3, so 6 gives the
    // fifth "Navn" field.
    static const int kFelter[4] = {f.elev.Felt("Navn", 1), f.elev.Felt("Navn", 2), f.elev.Felt("Navn", 3),
                                   f.elev.Felt("Navn", 5)};
    return felt >= 3 && felt <= 6 ? kFelter[felt - 3] : -1;
}

std::string Venstre(const std::string& t, int bredde)
{
    char buf[256];
    // Pads but does not cut to bredde: "Bo" with width 5 gets three spaces, while a longer text
    // stays whole up to the buffer's 255 characters.
    std::snprintf(buf, sizeof buf, "%-*s", bredde, t.c_str());
    return buf;
}

std::string SortCelle(void* owner, int kolonne, uint32_t, uint32_t y, uint32_t)
{
    const ElevHoldWS& w = *static_cast<const ElevHoldWS*>(owner);
    return ElevHoldColText(w, kolonne, y, w.AktuelLa()).Tekst;
}

}  // namespace

const TgPlanKolonne* FindElevHoldKolonne(int id)
{
    for (const TgPlanKolonne& k : kKolonner)
        if (k.Id == id) return &k;
    return nullptr;
}

// Codes wish and placement as one character, used both as sort key and as symbol. The direction is
// built into the tables: code 33 means wish 1 and free when ascending, but wish 1 and placed here
// when descending. Example ascending: wish 3 counts as 2, and with placement 0 and occupied it
// gives row 1, column 4, so 45. A student or activity outside the model gets 47, the highest code.
int ElevHoldStatusKey(const TgPlanModel& m, uint32_t laRec, uint32_t elevRec, bool faldende)
{
    const uint32_t a = m.LaPos(laRec), e = m.ElevPos(elevRec);
    if (!a || !e) return 47;
    const int p = std::min<int>(m.Onske(a, e), 2);
    const uint8_t plac = m.Placering(a, e);
    const bool optaget = m.Sammenfald(a, e) != 0;
    // Rows: wish 1, 2, none; columns: here, family free, family occupied, free, occupied.
    static const int kStig[3][5] = {{35, 38, 39, 33, 44}, {36, 40, 41, 34, 45}, {37, 42, 43, 46, 47}};
    static const int kFald[3][5] = {{33, 38, 39, 36, 44}, {34, 40, 41, 37, 45}, {35, 42, 43, 46, 47}};
    const int raekke = p == 1 ? 0 : p == 2 ? 1 : 2;
    const int kolonne = plac == 1 ? 0 : plac == 2 ? (optaget ? 2 : 1) : (optaget ? 4 : 3);
    return (faldende ? kFald : kStig)[raekke][kolonne];
}

ElevHoldCelle ElevHoldColText(const ElevHoldWS& w, int felt, uint32_t elevRec, uint32_t laRec)
{
    return ElevLaCelle(w.Plan ? &w.Plan->Model : nullptr, w.SortRetning == kTgSortFaldende, felt, elevRec, laRec);
}

ElevHoldCelle ElevLaCelle(const TgPlanModel* m, bool faldende, int felt, uint32_t elevRec, uint32_t laRec)
{
    StFelter& f = StFelter::Get();
    ElevHoldCelle c;
    const TgPlanKolonne* k = FindElevHoldKolonne(felt);
    if (!k) return c;
    if (!elevRec && felt <= 6) {
        c.Tekst = Venstre("", k->Bredde);
        return c;
    }
    // Both stay 0 without a model, so the test of a and e below also guards the use of m.
    const uint32_t a = m && laRec ? m->LaPos(laRec) : 0, e = m ? m->ElevPos(elevRec) : 0;
    switch (felt) {
    case 1: c.Tekst = Venstre(f.elev.Tekst(elevRec, f.elevNavn), k->Bredde); break;
    case 2: {
        static const int cpr = f.elev.Felt("Cpr_Nummer");
        std::string t = f.elev.Tekst(elevRec, cpr);
        if (t.size() == 10) t = "0" + t;
        c.Tekst = Venstre(t, k->Bredde);
        break;
    }
    case 3:
    case 4:
    case 5:
    case 6: c.Tekst = Venstre(f.elev.Tekst(elevRec, NavnFelt(felt)).substr(0, size_t(k->Bredde)), k->Bredde); break;
    case 7:
        if (laRec) {
            c.Tekst = Venstre(f.la.Tekst(laRec, f.laNavn), k->Bredde);
            c.Farve = f.la.U32(laRec, f.laKopi) ? 10 : 7;
        }
        break;
    case 8:
        c.Baggrund = 36;
        if (laRec) {
            static const char* const kFyld[5] = {" ", " ", "<", "=", ">"};
            // The laLuk flag wins over the filling. The clamp keeps the index inside the five
            // signs: 0 and 1 show blank, 2 gives <, 3 gives = and 4 gives >.
            c.Tekst = f.la.Byte(laRec, f.laLuk) ? "L" : kFyld[std::clamp(LaFyldning(laRec), 0, 4)];
        }
        break;
    case 9:
        c.Symbol = true;
        if (a && e) c.Tekst = std::string(1, char(ElevHoldStatusKey(*m, laRec, elevRec, faldende)));
        break;
    case 11:
        c.Baggrund = 36;
        if (a && e) {
            const int p = m->Onske(a, e);
            const uint8_t plac = m->Placering(a, e);
            if (plac == 1 || plac == 2) {
                c.Symbol = true;
                c.Tekst = std::string(1, char(p ? p + 33 : 36));
                c.Farve = plac == 2 ? 10 : p ? 7 : 8;
            } else if (p) {
                c.Tekst = std::to_string(p);
                c.Farve = 3;
            } else {
                c.Tekst = " ";
            }
        }
        break;
    case 12:
        c.Baggrund = 36;
        c.Symbol = true;
        c.Tekst = a && e && m->Sammenfald(a, e) && m->Placering(a, e) != 1 ? std::string(1, char(47)) : " ";
        break;
    default: break;
    }
    return c;
}

void ElevHoldLaAkse(ElevHoldWS& w)
{
    // The count leaves out entry 0, so LaRaekker must hold at least that one; size() - 1 on an
    // empty vector would wrap.
    if (w.Plan) ElevParFastAkse(w, w.Plan->LaRaekker.data(), uint32_t(w.Plan->LaRaekker.size() - 1), AktuelLaRec());
    else ElevParFastAkse(w, nullptr, 0, AktuelLaRec());
}

void ElevHoldRaekker(ElevHoldWS& w)
{
    StFelter& f = StFelter::Get();
    const TgPlanModel* m = w.Plan ? &w.Plan->Model : nullptr;
    w.Raekker.assign(1, 0);
    // Entry 0 is copied along, so the student rows start at 1 and n is the size less one.
    if (m) w.Raekker.assign(m->ElevTab.begin(), m->ElevTab.begin() + m->ElevAntal + 1);
    const uint32_t n = uint32_t(w.Raekker.size() - 1);
    int felt = SwtGetSortField(kTgPlanSwtSlot, w.Kolonner.Bogstav);
    if (!FindElevHoldKolonne(felt)) felt = 1;
    w.StatusSort = felt == kElevHoldStatus || felt == kElevHoldStatusNoegle;
    const int statusKol[4] = {kElevHoldStatusNoegle, 1, 2, 0};
    const int kol[4] = {felt, 1, 2, 0};
    // For a status sort the flag stays 0 even when descending, because ElevHoldStatusKey already
    // picks its descending table; reversing again would undo that.
    SortRowsByColumns(&w, TgPlanSortFormat<FindElevHoldKolonne>, SortCelle, w.StatusSort ? statusKol : kol, 'Y',
                      w.Raekker.data(), n, f.elev.Antal(),
                      !w.StatusSort && w.SortRetning == kTgSortFaldende ? kSortFaldende : 0);
    ElevParRaekkeAkse(w, AktuelElevRec());
}

void ElevHoldSortKnap(ElevHoldWS& w, int index, int felt)
{
    TrykSortKnap(w, index);
    // Saved before the rows are rebuilt, since ElevHoldRaekker ends by passing the shared current
    // student to the row axis.
    AktuelElevRec() = w.AktuelElev();
    SwtSetSortField(kTgPlanSwtSlot, w.Kolonner.Bogstav, felt);
    ElevHoldRaekker(w);
}

int ElevHoldPrefWidth(const ElevHoldWS& w, int margins, int offered)
{
    const long onsket = long(SwtTotalWidth(w.Kolonner.Bogstav, kTgPlanSwtSlot, w.Kolonner.Aktiv)) + margins + 5;
    return int(std::max<long>(150, std::min<long>(onsket, offered)));
}

int ElevHoldPrefHeightFor(uint32_t elever, int margins, int offered)
{
    // Counts at least 50 rows of 12: 20 students and margins of 10 give 28 + 27 + 10 + 600 = 665,
    // which is then cut to what is offered.
    const long onsket = 28 + 27 + margins + 12L * long(std::max<uint32_t>(50, elever));
    return int(std::min<long>(std::max<long>(onsket, 100), offered));
}

int ElevHoldPrefHeight(const ElevHoldWS& w, int margins, int offered)
{
    return ElevHoldPrefHeightFor(w.Plan ? w.Plan->Model.ElevAntal : 0, margins, offered);
}

// Follows the current activity and tells whether something changed. While the last student window
// is the overview, the activity position is set to 0, which reports true just when it was not 0
// already. Otherwise the old values are read before ElevHoldLaAkse and compared after it, and a
// change sorts the rows anew.
bool ElevHoldFoelg(ElevHoldWS& w)
{
    if (!w.Plan) return false;
    if (w.Plan->SidsteElevVindue == kElevVindueOversigt) {
        const bool aendret = w.StyrFast.current != 0;
        w.StyrFast.current = 0;
        return aendret;
    }
    const uint32_t foer = w.AktuelLa(), tg = w.VistTg;
    ElevHoldLaAkse(w);
    if (tg != w.VistTg || w.AktuelLa() != foer) {
        ElevHoldRaekker(w);
        return true;
    }
    return false;
}

void ElevHoldPubliser(const ElevHoldWS& w) { ElevParPubliser(w); }

// Mode 2 carries the command out; mode 1 is the question asked by ElevHoldQueryCmd. Gaelder tells
// whether the key applies. Efter can be set while Gaelder is false, as for F4 without Ctrl, so
// test Gaelder first.
ElevHoldSvar ElevParKommando(TgPlanWS* plan, uint32_t la, uint32_t elev, GridScroll& raekker, GridScroll& fast,
                             int layouts, int mode, const KeyRec& k, bool* fastFlyttet)
{
    ElevHoldSvar s;
    *fastFlyttet = false;
    const bool ctrl = k.Ctrl < 0, shift = k.Shift < 0;
    switch (k.Key) {
    case kVkSpace: {
        if (!plan) return s;
        TgPlanCmd c;
        c.La = la;
        c.Elev = elev;
        c.Ctrl = ctrl;
        c.Shift = shift;
        c.Mode = mode;
        uint8_t refresh = 0;
        s.Gaelder = PlacerElev(plan->Model, plan->Felter, c, refresh);
        if (s.Gaelder && mode == 2) {
            // Steps to the next student, so that repeated presses of Space work down the list, and
            // stays on the last row.
            if (raekker.current < raekker.count) ++raekker.current;
            s.Efter = ElevHoldEfter::Male;
        }
        return s;
    }
    case kVkPageUp:
    case kVkPageDown: {
        const uint32_t foer = fast.current;
        s.Gaelder = GridKeyNavigate(unsigned(k.Key), &fast, k.Ctrl, 0, false, mode != 2);
        if (mode == 2 && fast.current != foer) {
            *fastFlyttet = true;
            s.Efter = ElevHoldEfter::Male;
        }
        return s;
    }
    case kVkUp:
    case kVkDown:
        s.Gaelder = GridKeyNavigate(unsigned(k.Key), &raekker, k.Ctrl, k.Alt, false, mode != 2);
        s.Efter = ElevHoldEfter::Male;
        return s;
    case kVkF3: s.Gaelder = true; s.Efter = ElevHoldEfter::Zoom; return s;
    case kVkF4: s.Gaelder = ctrl; s.Efter = ElevHoldEfter::Luk; return s;
    case kVkApps: s.Gaelder = true; s.Efter = ElevHoldEfter::Genvej; return s;
    default: break;
    }
    if (k.Key >= '1' && k.Key <= '9') {
        const int d = k.Key - '0';
        // With 3 layouts, Shift+2 selects layout 2 and Shift+5 selects none; in mode 1 the digits
        // 1 to 9 apply with or without Shift.
        s.Gaelder = mode == 1 || (shift && d <= layouts);
        if (shift && d <= layouts) {
            s.Efter = ElevHoldEfter::Layout;
            s.Layout = d;
        }
    }
    return s;
}

ElevHoldSvar ElevHoldKommando(ElevHoldWS& w, int mode, const KeyRec& k)
{
    bool flyttet = false;
    ElevHoldSvar s = ElevParKommando(w.Plan, w.AktuelLa(), w.AktuelElev(), w.StyrY, w.StyrFast, w.Kolonner.Antal, mode, k,
                                     &flyttet);
    if (flyttet) {
        // Moving to another activity switches to the status sort. The field is set before
        // ElevHoldRaekker, which reads it back to choose the sort columns.
        SwtSetSortField(kTgPlanSwtSlot, w.Kolonner.Bogstav, kElevHoldStatus);
        AktuelLaRec() = w.AktuelLa();
        ElevHoldRaekker(w);
    }
    return s;
}

bool ElevHoldQueryCmd(const KeyRec& entry, ElevHoldWS& w) { return ElevHoldKommando(w, 1, entry).Gaelder; }

ShortCutTab* ElevHoldGenveje() { return &gElevHoldGenveje; }
