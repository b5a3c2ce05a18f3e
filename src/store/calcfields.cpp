#include "store/calcfields.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "kit/celltext.h"
#include "kit/switchfield.h"
#include "platform/frontend.h"
#include "platform/messages.h"
#include "shell/settings.h"
#include "stafftime/services.h"
#include "stafftime/staffperiods.h"
#include "store/absence.h"
#include "store/budget.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/fieldtext.h"
#include "store/format.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/periodsums.h"
#include "store/predicates.h"
#include "store/recfields.h"
#include "store/services.h"
#include "store/sort.h"
#include "store/tally/medtal.h"
#include "store/tally/plantal.h"
#include "store/tally/skphloka.h"
#include "timetable/avs.h"
#include "timetable/services.h"

void* gCalcSymbolFont = nullptr;
CalcFieldEditor gCalcFieldEditor;
const int32_t* gEgneBegAnfo = nullptr;
uint32_t gEgneBegAnfoAntal = 0;
const int32_t* gEgneBegLoka = nullptr;
uint32_t gEgneBegLokaAntal = 0;
const char* gCalcFieldTekst = nullptr;

namespace {

constexpr size_t kTekst = 256;
constexpr int kBlanke = 254;

const Tabel kAnfo{&gTabDef_anfo, &gTabData_anfo};
const Tabel kMeda{&gTabDef_meda, &gTabData_meda};
const Tabel kAkti{&gTabDef_akti, &gTabData_akti};
const Tabel kLoka{&gTabDef_loka, &gTabData_loka};
const Tabel kSkfa{&gTabDef_skfa, &gTabData_skfa};
const Tabel kSkph{&gTabDef_skph, &gTabData_skph};
const Tabel kMvsh{&gTabDef_mvsh, &gTabData_mvsh};
const Tabel kRolle{&gTabDef_skemarol, &gTabData_skemarol};
const Tabel kLokrolle{&gTabDef_lokrolle, &gTabData_lokrolle};
const Tabel kRisy{&gTabDef_risy, &gTabData_risy};
const Tabel kUvfo{&gTabDef_uvfo, &gTabData_uvfo};
const Tabel kElvrel2{&gTabDef_elvrel2, &gTabData_elvrel2};
const Tabel kAraf{&gTabDef_araf, &gTabData_araf};
const Tabel kOpgperiode{&gTabDef_opgperiode, &gTabData_opgperiode};
const Tabel kOpgper{&gTabDef_opgper, &gTabData_opgper};
const Tabel kAnsk{&gTabDef_ansk, &gTabData_ansk};
const Tabel kAfme{&gTabDef_afme, &gTabData_afme};
const Tabel kAnom{&gTabDef_anom, &gTabData_anom};
const Tabel kAnsc{&gTabDef_ansc, &gTabData_ansc};

const Felt fAnfoMeda{&gTabDef_anfo, "meda_id"};
const Felt fAnfoLoebenr{&gTabDef_anfo, "Løbenummer"};
const Felt fAnfoFra{&gTabDef_anfo, "Fradato"};
const Felt fAnfoTil{&gTabDef_anfo, "Tildato"};
const Felt fMedaInit{&gTabDef_meda, "Initialer"};
const Felt fMedaNavn{&gTabDef_meda, "Navn"};
const Felt fMedaType{&gTabDef_meda, "Meda_type"};
const Felt fMedaArbTlf{&gTabDef_meda, "Arb_tlf"};
const Felt fMedaPriTlf{&gTabDef_meda, "Privat_tlf"};
const Felt fAktiNavn{&gTabDef_akti, "Aktivitet"};
const Felt fAktiType{&gTabDef_akti, "Type"};
const Felt fAktiKort{&gTabDef_akti, "Kort_betegnelse"};
const Felt fAktiFra{&gTabDef_akti, "Fradato"};
const Felt fAktiTil{&gTabDef_akti, "Tildato"};
const Felt fAktiPom{&gTabDef_akti, "pom_id"};
const Felt fAktiUvfo{&gTabDef_akti, "uvfo_id"};
const Felt fAktiPrio{&gTabDef_akti, "Skema_prioritet"};
const Felt fAktiKursist{&gTabDef_akti, "Kursistlektioner"};
const Felt fAktiElev{&gTabDef_akti, "Elevlektioner"};
const Felt fAktiBudgetLek{&gTabDef_akti, "BudgetLererLektioner"};
const Felt fLokaFra{&gTabDef_loka, "Fradato"};
const Felt fLokaTil{&gTabDef_loka, "Tildato"};
const Felt fLokaMeda{&gTabDef_loka, "meda_id"};
const Felt fLokaPladser{&gTabDef_loka, "Undervisningspladser"};
const Felt fSkfaFag{&gTabDef_skfa, "Skolefag"};
const Felt fSkfaNiveau{&gTabDef_skfa, "Niveau"};
const Felt fSkfaBeteg{&gTabDef_skfa, "Betegnelse"};
const Felt fSkphAkti{&gTabDef_skph, "akti_id"};
const Felt fSkphElev{&gTabDef_skph, "Elevlektioner"};
const Felt fSkphAkkord{&gTabDef_skph, "Akkord"};
const Felt fSkphLek{&gTabDef_skph, "AntalLektioner"};
const Felt fMvshAkti{&gTabDef_mvsh, "akti_id"};
const Felt fMvshSkfa{&gTabDef_mvsh, "skfa_id"};
const Felt fMvshStart{&gTabDef_mvsh, "Startdato"};
const Felt fMvshSlut{&gTabDef_mvsh, "Slutdato"};
const Felt fRolleRolle{&gTabDef_skemarol, "Rolle"};
const Felt fRolleGenererer{&gTabDef_skemarol, "Genererer_timeposter"};
const Felt fRolleCheck{&gTabDef_skemarol, "Check_skemasammenfald"};
const Felt fLokrolleRolle{&gTabDef_lokrolle, "Lokalerolle"};
const Felt fLokrolleCheck{&gTabDef_lokrolle, "Check_sammenfald"};
const Felt fRisyGruppe{&gTabDef_risy, "RingeGruppe"};
const Felt fUvfoTitel{&gTabDef_uvfo, "Titel"};
const Felt fElvrel2Status{&gTabDef_elvrel2, "Status"};
const Felt fArafKode{&gTabDef_araf, "kode"};
const Felt fOpgperiodeNavn{&gTabDef_opgperiode, "KaldeNavn"};
const Felt fAnskAfme{&gTabDef_ansk, "afme_id"};
const Felt fAnskAnom{&gTabDef_ansk, "anom_id"};
const Felt fAfmeKode{&gTabDef_afme, "Kode"};
const Felt fAnomOmr{&gTabDef_anom, "Ansvarsområde"};
const Felt fAnscKategori{&gTabDef_ansc, "Personalekategori"};
const Felt fAnscStilling{&gTabDef_ansc, "Stillingskode"};

const char* const kUgedag[8] = {"", "Mandag ", "Tirsdag", "Onsdag ", "Torsdag", "Fredag ", "Lørdag ", "Søndag "};
const char* const kMaaned[13] = {"",          "Januar   ", "Februar  ", "Marts    ", "April    ",
                                 "Maj      ", "Juni     ", "Juli     ", "August   ", "September",
                                 "Oktober  ", "November ", "December "};

const char* Ugedag(int d) { return d >= 1 && d <= 7 ? kUgedag[d] : ""; }
const char* Maaned(uint32_t yyyymm)
{
    const uint32_t m = yyyymm % 100;
    return m >= 1 && m <= 12 ? kMaaned[m] : "";
}

// --- Captions and widths ------------------------------------------------------------------------

struct Kode {
    int code;
    const char* caption;
    int width;
};

const Kode kKoder[] = {
    {203, "Særlig skema", 20}, {204, "Hjælpe aktivitet", 30}, {205, "", 2}, {206, "", 2}, {207, "", 1},
    {208, "", 1}, {209, "", 2}, {210, "Navn", 25}, {211, "", 7}, {212, "", 1}, {213, "", 1}, {214, "", 1},
    {217, "Rolle", 9}, {218, "Min.", 6}, {219, "Rolle", 4}, {224, "Initialer", 0}, {229, "Type", 0},
    {231, "Insnr", 0}, {234, "Starttid", 0}, {235, "Sluttid", 0}, {236, "Ringetid", 0}, {239, "Type", 4},
    {244, "Ringe Gruppe", 0}, {246, "Aftale/Normsystem", 21}, {254, "Elever på fag", 4}, {255, "Lektioner", 4},
    {256, "Budget", 4}, {257, "Difference", 4}, {258, "Akkord", 1}, {276, "Aftale", 3}, {277, "Afdeling", 6},
    {278, "Ansvarsområde", 5}, {282, "Eg.Beg.", 0}, {283, "Sl. Beg.", 0}, {284, "Fr. Beg.", 0},
    {285, "Eg. Poster", 0}, {286, "Sl. Poster", 0}, {287, "Fr. Poster", 0}, {288, "Periode", 0},
    {289, "Periode", 0}, {290, "Periode", 0}, {293, "Antal Fag", 0}, {299, "Ialt:", 0}, {300, "Bud:", 0},
    {301, "Diff:", 0}, {302, "Lek. Ialt", 0}, {303, "Akk:", 0}, {304, "Akk:", 0}, {305, "Uge:", 0},
    {306, "Akk: Lek:", 0}, {307, "Akk: Tim:", 0}, {308, "Undervisning", 7}, {309, "Rettearbejde", 7},
    {310, "Eksamen", 7}, {311, "Ferie m.m.", 7}, {312, "Pæd.pulje", 7}, {313, "Andre timer", 7},
    {314, "Ialt", 7}, {315, "Norm", 7}, {316, "Sving", 7}, {317, "Norm ialt", 7}, {318, "Læst", 7},
    {319, "Udbetalt", 7}, {320, "Læst ialt", 7}, {321, "Resultat", 7}, {322, "Medarbejdertype", 15},
    {323, "Personalekategori", 5}, {324, "Stillingskode", 7}, {325, "U ialt", 7}, {326, "A ialt", 7},
    {327, "Elevlek", 6}, {328, "Budget", 6}, {329, "Dif", 6}, {330, "Lærerlek", 6}, {331, "Budget", 6},
    {332, "Dif", 6}, {333, "Timer", 6}, {334, "Budget", 6}, {335, "Dif", 6}, {336, "", 16}, {337, "", 13},
    {338, "", 11}, {339, "Lokaleansvarlig", 0}, {340, "Undervisn.pladser", 4}, {341, "Ialt", 15},
    {342, "Lek. Ialt", 9}, {344, "Arb.Tlf.", 0}, {345, "Pri.Tlf.", 0}, {346, "Forventet", 7},
    {349, "Elever i dag", 0}, {350, "Hold", 0}, {351, "Undervisningsforløb", 1}, {352, "Undervisningsforløb", 0},
    {353, "Lektioner på valgt aktivitet", 3}, {354, "Undervist elever mest på valgt fag", 3},
    {355, "Plan Lek. pr. uge", 3}, {356, "% af norm", 4}, {357, "Plan Lek. anfo", 3}, {358, "U Plan", 0},
    {359, "A Plan", 0}, {360, "R Plan", 0}, {361, "E Plan", 0}, {362, "Diff U", 0}, {363, "Diff A", 0},
    {364, "Diff R", 0}, {365, "Diff E", 0}, {366, "Akk: Lek:", 0}, {369, "ULekt", 4}, {370, "3Uger", 4},
    {371, "Overført", 10}, {372, "Optjent", 10}, {373, "Planlagt", 10}, {374, "Afholdt", 10},
    {375, "Rest", 10}, {376, "Optjent", 10}, {377, "Planlagt", 10}, {378, "Afholdt", 10}, {379, "Rest", 10},
    {380, "Initialer", 0}, {381, "Opgørelsesperiode", 0}, {382, "Arbejdstid", 0}, {383, "Særlig skema", 0},
    {384, "Antal ske", 6}, {385, "Prioritet", 4},
};

// The entry of a code, by a table indexed by code - 203 made on first use.
const Kode* FindKode(int code)
{
    static const Kode* tabel[386 - 203 + 1] = {};
    static bool klar = false;
    if (!klar) {
        for (const Kode& k : kKoder) tabel[k.code - 203] = &k;
        klar = true;
    }
    return code >= 203 && code <= 386 ? tabel[code - 203] : nullptr;
}

// --- Text helpers ---------------------------------------------------------------------------------

void Skriv(char* text, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void Skriv(char* text, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(text, kTekst, fmt, ap);
    va_end(ap);
}

// A record text, copied as it stands.
void Kopi(char* text, std::string_view s)
{
    const size_t n = std::min(s.size(), kTekst - 1);
    std::memcpy(text, s.data(), n);
    text[n] = '\0';
}

void Fit(char* text, int32_t v, int width) { FormatLongFit(v, width, text, kTekst); }

// A signed decimal: the whole part (v / deler, truncated) right-aligned in `bredde`, a comma and
// the remainder's absolute value in `decimaler` digits; a negative value whose whole part is 0
// shows "-0".
std::string SignedDecimal(int bredde, int64_t v, int deler, int decimaler)
{
    const int64_t hel = v / deler;
    bredde = std::min(std::max(bredde, 0), 20);
    const int64_t rest = std::llabs(v % deler);
    char hb[32];
    if (v < 0 && hel == 0)
        std::snprintf(hb, sizeof hb, "%*s", bredde, "-0");
    else
        std::snprintf(hb, sizeof hb, "%*lld", bredde, static_cast<long long>(hel));
    char out[64];
    std::snprintf(out, sizeof out, "%s,%0*lld", hb, decimaler, static_cast<long long>(rest));
    return out;
}

// Whole lessons of a thousandths count; whole hours of float hours.
int32_t HeleLek(int32_t x) { return RoundThousandths(x); }
int32_t HeleTimer(double x) { return int32_t(RoundDecimals(0, x)); }

// The period mark of a record's Fradato ... Tildato, five characters with no terminator.
void PeriodeMaerke(char* text, uint32_t fra, uint32_t til)
{
    text[0] = fra < gFraDato ? '*' : ' ';
    text[1] = '(';
    text[2] = (fra <= gTilDato && til >= gFraDato) ? '*' : ' ';
    text[3] = ')';
    text[4] = til > gTilDato ? '*' : ' ';
}

void SaetFont(void** font)
{
    if (font) *font = gCalcSymbolFont;
}

// --- Window questions --------------------------------------------------------------------------

char TidsMode(void* window)
{
    if (!window) return 'L';
    const intptr_t svar = SendUiMessage(window, UM_GET_TIDSMODE);
    return svar == 'D' || svar == 'T' ? char(svar) : 'L';
}

// --- Time-grid units ---------------------------------------------------------------------------

const TidsModeIntervalRec& ModeRec(char mode) { return TidsModeInterval[TidsModeIndex(mode)]; }
int32_t SynligeSlots(char mode)
{
    const TidsModeIntervalRec& m = ModeRec(mode);
    return std::max<int32_t>(1, m.SidsteSlot - m.FoersteSlot + 1);
}
int UnitToDay(char mode, uint32_t unit)
{
    const TidsModeIntervalRec& m = ModeRec(mode);
    int d = 1;
    if (unit >= 1) {
        if (mode == 'D')
            d = m.FoersteUgedag + int(unit) - 1;
        else if (mode == 'L' || mode == 'T')
            d = int((unit - 1) / uint32_t(SynligeSlots(mode))) + m.FoersteUgedag;
    }
    return d >= 1 && d <= 7 ? d : 1;
}
int32_t UnitToSlot(char mode, uint32_t unit, int32_t standard)
{
    if (unit == 0) return 0;
    if (mode != 'L' && mode != 'T') return standard;
    return ModeRec(mode).FoersteSlot + int32_t((unit - 1) % uint32_t(SynligeSlots(mode)));
}

uint32_t MaanedEfter(uint32_t yyyymm, uint32_t n)
{
    uint32_t aar = yyyymm / 100, md = yyyymm % 100;
    if (md < 1) md = 1;
    const uint32_t t = md - 1 + n;
    return (aar + t / 12) * 100 + t % 12 + 1;
}

// --- Records ---------------------------------------------------------------------------------------

bool GyldigAnfo(uint32_t rec) { return rec >= 1 && rec < RecAntal(kAnfo); }
const uint8_t* AnfoRec(uint32_t rec) { return RecFra1(kAnfo, rec); }
const uint8_t* MedaAf(uint32_t anfo)
{
    const uint8_t* a = AnfoRec(anfo);
    return a ? RecFra1(kMeda, GetU32(a, fAnfoMeda)) : nullptr;
}
bool IsOvak(const uint8_t* akti) { return akti && GetText(akti, fAktiType) == "OVAK"; }

// The activity's lesson budget: its own lessons, or the teaching-load plan's; *fraPlan when the
// plan gave it.
int32_t LektionsBudget(uint32_t akti, const uint8_t* a, bool* fraPlan)
{
    int32_t v = int32_t(GetU32(a, fAktiKursist) + GetU32(a, fAktiElev));
    *fraPlan = false;
    uint32_t lek = 0, bud = 0;
    SumPlanLektionerBudget(akti, 0, 0, &lek, &bud);
    if (lek != 0) {
        v = int32_t(lek);
        *fraPlan = true;
    }
    if (v == 0 && bud != 0) {
        v = int32_t(bud);
        *fraPlan = true;
    }
    return v;
}

const AVS* Avs() { return gCalcFieldEditor.AktuelAVS; }
bool EnAktivitet() { return Avs() && Avs()->aktiAntal() == 1; }

// --- Code groups ---------------------------------------------------------------------------------

void TidsHoved(int code, uint32_t rec, int32_t a, int32_t b, char* text, uint8_t bg, void** font)
{
    const bool valgt = bg == 1 || bg == 2;
    const int32_t lektion = UnitToSlot('L', rec, 1);
    const bool foerste = lektion == TidsModeInterval[0].FoersteSlot;
    switch (code) {
    case 205:
        if (foerste || valgt) {
            const char* n = Ugedag(UnitToDay('L', rec));
            Skriv(text, "%.2s", n);
        }
        return;
    case 206: Skriv(text, "%2u", unsigned(lektion)); return;
    case 207:
    case 212: Skriv(text, "%1u", unsigned(lektion % 10)); return;
    case 213:
        if (lektion >= 10 && (valgt || foerste || lektion % 10 == 0)) Skriv(text, "%1u", unsigned(lektion / 10 % 10));
        return;
    case 211: Skriv(text, "%-*s", int(a), Ugedag(UnitToDay(b ? char(b) : 'L', rec))); return;
    case 292: Skriv(text, "%-*s", int(a), Ugedag(UnitToDay('D', rec))); return;
    case 220: {
        const uint32_t uge = ColumnToWeek(int(rec)), nr = uge % 100, aar = uge / 100;
        static const uint32_t kDel[5] = {0, 1000, 100, 10, 1};
        if (nr >= 1 && nr <= 4) Skriv(text, "%1u", unsigned(aar / kDel[nr] % 10));
        return;
    }
    case 221: {
        const uint32_t nr = ColumnToWeek(int(rec)) % 100;
        if (nr % 10 == 0 || valgt) Skriv(text, "%1u", unsigned(nr / 10 % 10));
        return;
    }
    case 222: Skriv(text, "%1u", unsigned(ColumnToWeek(int(rec)) % 10)); return;
    case 242: {
        if (a < 1 || a > gAntalUger) return;
        const uint32_t aar = ColumnToWeek(a) / 100;
        if (a == gAktuelKolonneRaa) {
            Skriv(text, "%c%c%c%c", char('0' + aar / 1000 % 10 + 33), char('0' + aar / 100 % 10 + 33),
                  char('0' + aar / 10 % 10 + 33), char('0' + aar % 10 + 33));
            SaetFont(font);
        } else {
            Skriv(text, "%4u", unsigned(aar));
        }
        return;
    }
    case 243: {
        if (a < 1 || a > gAntalUger) return;
        const uint32_t uge = ColumnToWeek(a), nr = uge % 100;
        if (uge <= gLaasUge) {
            Skriv(text, "%02u", unsigned(nr));
        } else {
            Skriv(text, "%c%c", char('0' + nr / 10 + 33), char('0' + nr % 10 + 33));
            SaetFont(font);
        }
        return;
    }
    case 225: Skriv(text, "%6u", unsigned(MaanedEfter(uint32_t(a), rec ? rec - 1 : 0))); return;
    case 226:
        if (rec >= 1) Skriv(text, "%s", Maaned(MaanedEfter(uint32_t(a), rec - 1)));
        return;
    case 259: Skriv(text, "%6u", unsigned(MaanedEfter(uint32_t(a) / 100, rec ? rec - 1 : 0))); return;
    case 260:
        if (rec >= 1) Skriv(text, "%s", Maaned(MaanedEfter(uint32_t(a) / 100, rec - 1)));
        return;
    case 261: {
        const int kol = WeekToColumn(WeekOfDate(uint32_t(a))) + int(rec) - 1;
        Skriv(text, "%6u", unsigned(ColumnToWeek(kol)));
        return;
    }
    case 262:
    case 263: {
        uint32_t dato = uint32_t(a);
        if (rec > 1) {
            const TidsModeIntervalRec& m = TidsModeInterval[0];
            const int foersteDag = m.FoersteUgedag, sidsteDag = m.SidsteUgedag;
            const int n = std::max(1, sidsteDag - foersteDag + 1);
            const int trin = int(rec) - 1;
            int uger = trin / n;
            int dag = WeekDayOfDate(dato) + trin % n;
            if (dag > sidsteDag) {
                dag = foersteDag + (dag - sidsteDag - 1);
                ++uger;
            }
            const uint32_t mandag = WeekDayToDate(WeekOfDate(dato), 1);
            dato = AddDays(mandag, 7 * uger + dag - 1);
        }
        if (code == 262)
            Skriv(text, "%8u", unsigned(dato));
        else
            Skriv(text, "%s", Ugedag(WeekDayOfDate(dato)));
        return;
    }
    case 265:
    case 272: {
        if (a < 1) return;
        const uint32_t md = ColumnToMonth(a);
        const char* n = Maaned(md);
        if (code == 265)
            Skriv(text, "%-*s %4u", 9, n, unsigned(md / 100));
        else
            Skriv(text, "%c%c%c%4u", n[0], n[0] ? n[1] : ' ', n[0] ? n[2] : ' ', unsigned(md / 100));
        return;
    }
    case 228: {
        const uint32_t dato = uint32_t(a) * 100 + rec;
        Skriv(text, "%2u %s", unsigned(rec), Ugedag(IsValidDate(dato) ? WeekDayOfDate(dato) : 0));
        return;
    }
    }
}

void HaandetInd(void* window, int code, int width, uint32_t rec, int32_t a, int32_t b, int32_t c, float f,
                char* text, uint8_t* colour, void** font)
{
    switch (code) {
    case 214: Skriv(text, "%c", char(a)); return;
    case 223: Skriv(text, "%c", char(c)); return;
    case 208:
        if (a > 0) text[0] = char(0xFB);
        return;
    case 281:
        if (a > 0)
            Skriv(text, "  %c  ", char(0xFB));
        else
            Skriv(text, "     ");
        return;
    case 209: {
        const char* s = "E";
        switch (a) {
        case 0: s = " "; break;
        case 1: s = "X"; break;
        case 2: s = "/"; SaetFont(font); break;
        case 4: case 6: s = "U"; break;
        case 8: case 10: case 12: case 14: s = "R"; break;
        case 16: s = "M"; break;
        case 32: case 40: s = "T"; break;
        case 64: s = "S"; break;
        case 128: s = "H"; break;
        }
        Skriv(text, "%s", s);
        return;
    }
    case 227: {
        Skriv(text, "%9.2f", double(a) / 100.0);
        if (char* p = std::strchr(text, '.')) *p = ',';
        return;
    }
    case 231: Skriv(text, "%2u", unsigned(a)); return;
    case 232: Skriv(text, "%39s", ""); return;
    case 233:
        if (a >= 1) Skriv(text, "%2u", unsigned(a));
        return;
    case 234:
    case 235:
        if (a >= 1) Skriv(text, "%02u:%02u", unsigned(a / 100), unsigned(a % 100));
        return;
    case 236: Skriv(text, "%u", unsigned(a)); return;
    case 237:
        if (a >= 1) Skriv(text, "%8u", unsigned(a));
        return;
    case 240:
        if (a == 80) {
            Skriv(text, "%2d", int(c));
            *colour = 4;
        } else {
            Skriv(text, "%2u", unsigned(a));
            *colour = 16;
        }
        return;
    case 245:
        if (a == -2)
            Skriv(text, "U+");
        else
            Skriv(text, "%2d", int(a));
        *colour = (a == gInsNr || gSuperKarv) ? 16 : 4;
        return;
    case 264:
        if (gCalcFieldTekst) Kopi(text, gCalcFieldTekst);
        return;
    case 268:
        if (c != 0) Skriv(text, "%s", SignedDecimal(4, c, 100, 2).c_str());
        return;
    case 269:
        if (b != 0) Skriv(text, "%s", SignedDecimal(4, b, 100, 2).c_str());
        return;
    case 291:
        if (a != 0) Skriv(text, "%s", SignedDecimal(2, a, 100, 2).c_str());
        return;
    case 270: Skriv(text, "   "); return;
    case 271: {
        char l = 'A';
        if (a == 0) {
            Skriv(text, " ");
            return;
        }
        if (a == 32) l = ' ';
        else if (a == 'E' || a == 'e') l = 'E';
        else if (a == 'R' || a == 'r') l = 'R';
        else if (a == 'U' || a == 'u') l = 'U';
        else if (a == 'k') l = 'K';
        Skriv(text, " %c ", l);
        return;
    }
    case 279:
    case 280: {
        static const char k279[4] = {' ', ';', ':', '='};
        static const char k280[4] = {' ', '8', '9', '2'};
        if (b >= 0 && b <= 3) Skriv(text, "%c", code == 279 ? k279[b] : k280[b]);
        SaetFont(font);
        return;
    }
    case 282:
    case 285: Skriv(text, "%5u", unsigned(a)); return;
    case 283:
    case 286: Skriv(text, "%5u", unsigned(c)); return;
    case 284:
    case 287: Skriv(text, "%5u", unsigned(b)); return;
    case 341: {
        if (c != 0)
            Skriv(text, "%s: %9.2f", "Ialt", double(b) / 100.0);
        else if (b != 0)
            Skriv(text, "%9.2f", double(b) / 100.0);
        else
            return;
        if (char* p = std::strchr(text, '.')) *p = ',';
        return;
    }
    case 347:
        if (a >= 1) Skriv(text, "%ld %02ld:%02ld", long(a), long(c / 100), long(c % 100));
        return;
    case 353:
    case 354: {
        int32_t v = a;
        if (v == 0 && window) v = int32_t(SendUiMessage(window, UM_GET_ANFO_VAERDI, 1, intptr_t(rec)));
        if (v != 0) Skriv(text, "%*i", width, int(v));
        return;
    }
    case 386: {
        const int64_t v = std::llround(RoundDecimals(2, f) * 100.0);
        Skriv(text, "%s", SignedDecimal(width - 3, v, 100, 2).c_str());
        return;
    }
    }
}

void AnfoKolonne(int code, uint32_t rec, int32_t a, char* text, uint8_t* colour)
{
    const uint8_t* anfo = AnfoRec(rec);
    const uint8_t* meda = MedaAf(rec);
    const uint32_t dato = CurrentDate();
    switch (code) {
    case 210:
    case 224:
    case 344:
    case 345:
    case 380:
        *colour = RecColour(rec, kAnfo.def, kAnfo.data);
        if (!meda) return;
        if (code == 210) Kopi(text, GetText(meda, fMedaNavn));
        if (code == 224) Skriv(text, "%-5s%s", std::string(GetText(meda, fMedaInit)).c_str(),
                               std::string(GetText(anfo, fAnfoLoebenr)).c_str());
        if (code == 380) Skriv(text, "%-5s", std::string(GetText(meda, fMedaInit)).c_str());
        if (code == 344) Kopi(text, GetText(meda, fMedaArbTlf));
        if (code == 345) Kopi(text, GetText(meda, fMedaPriTlf));
        return;
    case 229:
    case 322:
        if (meda) Kopi(text, GetText(meda, fMedaType));
        return;
    case 246: {
        if (!GyldigAnfo(rec)) return;
        const uint32_t opg = PeriodOpgper(rec, dato);
        if (gNormsystem) {
            const uint8_t* o = RecFra1(kOpgperiode, opg);
            if (!o || a == 1) return;
            Kopi(text, GetText(o, fOpgperiodeNavn));
        } else {
            const uint8_t* araf = RecFra1(kAraf, PeriodAraf(rec, dato));
            if (!araf || !RecFra1(kOpgper, opg)) return;
            Kopi(text, GetText(araf, fArafKode));
        }
        return;
    }
    case 247:
        if (GyldigAnfo(rec)) Skriv(text, "%6d", int(dato / 100));
        return;
    case 276:
        if (GyldigAnfo(rec))
            if (const uint8_t* araf = RecFra1(kAraf, PeriodAraf(rec, dato))) Kopi(text, GetText(araf, fArafKode));
        return;
    case 277:
    case 278: {
        if (!anfo || (code == 278 && !GyldigAnfo(rec))) return;
        uint32_t ansk = PeriodAnsk(rec, dato);
        if (!ansk) ansk = AnskOnDate(rec, dato);
        const uint8_t* s = RecFra1(kAnsk, ansk);
        if (!s) return;
        if (code == 277) {
            if (const uint8_t* afme = RecFra1(kAfme, GetU32(s, fAnskAfme))) Kopi(text, GetText(afme, fAfmeKode));
        } else if (const uint8_t* anom = RecFra1(kAnom, GetU32(s, fAnskAnom))) {
            Kopi(text, GetText(anom, fAnomOmr));
        }
        return;
    }
    case 323:
    case 324: {
        if (!GyldigAnfo(rec)) return;
        const uint8_t* s = RecFra1(kAnsc, AnscOnDate(rec, dato));
        if (s) Kopi(text, GetText(s, code == 323 ? fAnscKategori : fAnscStilling));
        return;
    }
    case 381:
        if (GyldigAnfo(rec))
            Skriv(text, "%8d-%8d", int(StaffPeriodStart(dato, rec)), int(StaffPeriodEnd(dato, rec)));
        return;
    case 290:
        PeriodeMaerke(text, anfo ? GetU32(anfo, fAnfoFra) : 0, anfo ? GetU32(anfo, fAnfoTil) : 0);
        return;
    }
}

void AktiKolonne(int code, uint32_t rec, int32_t a, int32_t b, int32_t c, char* text, uint8_t* colour)
{
    const uint8_t* akti = RecFra1(kAkti, rec);
    switch (code) {
    case 203:
    case 204: {
        if (rec < 1 || rec > SpecielTab.size()) {
            if (code == 204) *colour = 7;
            return;
        }
        const SpecielRec& s = SpecielTab[rec - 1];
        if (code == 203) {
            Kopi(text, FravaersNavn(s.Sls_aarsagskode, s.Aktivitetstype));
        } else {
            *colour = 7;
            if (const uint8_t* h = RecFra1(kAkti, s.akti))
                Skriv(text, "%s, %s", std::string(GetText(h, fAktiNavn)).c_str(),
                      std::string(GetText(h, fAktiKort)).c_str());
        }
        return;
    }
    case 239:
        if (akti) Kopi(text, GetText(akti, fAktiType));
        return;
    case 266:
        if (b == 'a' || b == 'o') {
            Skriv(text, "%c           ", b == 'a' ? 'A' : 'O');
            *colour = 7;
            return;
        }
        Skriv(text, "%-*s", 12, akti ? std::string(GetText(akti, fAktiNavn)).c_str() : "");
        *colour = RecColour(rec, kAkti.def, kAkti.data);
        return;
    case 275:
        if (b == 'a')
            Skriv(text, "Afspadsering   ");
        else if (b == 'o')
            Skriv(text, "Omsorgsdag     ");
        else
            Skriv(text, "%-*s", 15, akti ? std::string(GetText(akti, fAktiKort)).c_str() : "");
        *colour = gTabDef_akti.Farve;
        return;
    case 288:
        PeriodeMaerke(text, akti ? GetU32(akti, fAktiFra) : 0, akti ? GetU32(akti, fAktiTil) : 0);
        return;
    case 293: {
        unsigned n = 0;
        for (uint32_t r = 1; r < RecAntal(kSkph); ++r) {
            const uint8_t* s = RecOf(kSkph, r);
            if (!s || GetU32(s, fSkphAkti) != rec) continue;
            const uint8_t st = RecStatusOf(kSkph, s);
            if (st >= 10 && st <= 29) ++n;
        }
        Skriv(text, "%4u", n);
        return;
    }
    case 273: {
        if (!akti || !RecFra1(kSkfa, uint32_t(a))) return;
        const uint32_t pom = GetU32(akti, fAktiPom);
        if (pom == 0) return;
        int32_t sum = 0;
        for (uint32_t r = 1; r < RecAntal(kAkti); ++r) {
            const uint8_t* x = RecOf(kAkti, r);
            if (!x || GetU32(x, fAktiPom) != pom) continue;
            const uint8_t* s = RecFra1(kSkph, FindRelRec(kSkph.data, uint32_t(a), r, kSkph.def));
            if (s && GetU32(s, fSkphAkti) == r) sum += HeleLek(int32_t(GetU32(s, fSkphLek)));
        }
        if (sum != 0) Skriv(text, "%4ld", long(sum));
        return;
    }
    case 349: {
        const uint32_t dato = CurrentDate();
        const uint32_t n = AktiElevAntalDag(rec, dato);
        *colour = 8;
        if (!akti || n != 0 || (dato >= GetU32(akti, fAktiFra) && dato <= GetU32(akti, fAktiTil)))
            Skriv(text, "%3ld", long(n));
        else
            Skriv(text, " --");
        return;
    }
    case 350:
        *colour = 7;
        if (const uint8_t* x = RecFra1(kAkti, uint32_t(c))) Kopi(text, GetText(x, fAktiNavn));
        return;
    case 351: {
        const uint8_t* x = RecFra1(kAkti, uint32_t(b));
        if (akti && x && GetU32(akti, fAktiUvfo) != 0 && GetU32(akti, fAktiUvfo) == GetU32(x, fAktiUvfo)) {
            Skriv(text, "u");
            *colour = 8;
        }
        return;
    }
    case 352: {
        if (!akti) return;
        const uint32_t u = GetU32(akti, fAktiUvfo);
        if (u != 0 && u < RecAntal(kUvfo))
            if (const uint8_t* x = RecOf(kUvfo, u)) Kopi(text, GetText(x, fUvfoTitel));
        return;
    }
    case 385: {
        const unsigned p = akti ? GetU8(akti, fAktiPrio) : 0;
        if (p == 0)
            Skriv(text, " -");
        else if (p == 255)
            Skriv(text, " 2");
        else
            Skriv(text, " %u", p);
        return;
    }
    }
}

void ObjektKolonne(void* window, int code, uint32_t rec, int32_t c, char* text, void** font, char letter)
{
    switch (code) {
    case 289:
        if (const uint8_t* l = RecFra1(kLoka, rec))
            PeriodeMaerke(text, GetU32(l, fLokaFra), GetU32(l, fLokaTil));
        else
            PeriodeMaerke(text, 0, 0);
        return;
    case 339:
        if (const uint8_t* l = RecFra1(kLoka, rec))
            if (const uint8_t* m = RecFra1(kMeda, GetU32(l, fLokaMeda))) Kopi(text, GetText(m, fMedaInit));
        return;
    case 340:
        if (const uint8_t* l = RecFra1(kLoka, rec))
            Skriv(text, "%4i", int(std::atoi(std::string(GetText(l, fLokaPladser)).c_str())));
        return;
    case 342:
        if (letter == 'L' && rec >= 1 && rec < RecAntal(kLoka))
            Fit(text, TaelLokaLektionerIalt(TidsMode(window), rec), CalcFieldWidth(342));
        return;
    case 384:
        if (letter == 'M' && rec < RecAntal(kAnfo) && gEgneBegAnfo && rec < gEgneBegAnfoAntal)
            Fit(text, gEgneBegAnfo[rec], CalcFieldWidth(384));
        else if (letter == 'L' && rec < RecAntal(kLoka) && gEgneBegLoka && rec < gEgneBegLokaAntal)
            Fit(text, gEgneBegLoka[rec], CalcFieldWidth(384));
        return;
    case 217:
        if (c >= 1)
            if (const uint8_t* r = RecFra1(kRolle, uint32_t(c)))
                Skriv(text, "%-*s", 5, std::string(GetText(r, fRolleRolle)).c_str());
        return;
    case 296:
        if (c >= 1)
            if (const uint8_t* r = RecFra1(kRolle, uint32_t(c))) {
                const std::string_view s = GetText(r, fRolleRolle);
                const bool ak = s.size() >= 2 && (s[0] == 'A' || s[0] == 'a') && (s[1] == 'K' || s[1] == 'k');
                int tegn = ak ? 147 : (GetChar(r, fRolleGenererer) == 'J' ? 43 : 45);
                if (GetChar(r, fRolleCheck) == 'J') ++tegn;
                Skriv(text, "%c", char(tegn));
                SaetFont(font);
            }
        return;
    case 219:
        if (c >= 1)
            if (const uint8_t* r = RecFra1(kLokrolle, uint32_t(c))) Skriv(text, "%c  ", GetChar(r, fLokrolleRolle));
        return;
    case 297:
        if (c >= 1)
            if (const uint8_t* r = RecFra1(kLokrolle, uint32_t(c))) {
                Skriv(text, "%c", char(GetChar(r, fLokrolleCheck) == 'J' ? 44 : 43));
                SaetFont(font);
            }
        return;
    case 244:
        if (const auto gruppeTekst = Services<TimetableServices>().RingeGruppeTekst;
            gruppeTekst && rec >= 1 && rec < RecAntal(kRisy))
            if (const uint8_t* r = RecOf(kRisy, rec))
                if (const char* t = gruppeTekst(GetU32(r, fRisyGruppe))) Kopi(text, t);
        return;
    case 267:
        if (const uint8_t* s = RecFra1(kSkfa, uint32_t(c))) {
            const char niveau = GetChar(s, fSkfaNiveau);
            Skriv(text, "%-*s %c %-*s", 5, std::string(GetText(s, fSkfaFag)).c_str(), niveau ? niveau : ' ', 10,
                  std::string(GetText(s, fSkfaBeteg)).c_str());
        }
        return;
    case 294:
        if (const uint8_t* e = RecFra1(kElvrel2, rec)) text[0] = char(GetU8(e, fElvrel2Status) == 10 ? 0x83 : 0x84);
        return;
    }
}

// Columns of the event being edited.
void EditorKolonne(void* window, int code, int width, uint32_t rec, int32_t a, int32_t c, float f, char* text,
                   uint8_t* background, char letter)
{
    (void)window;
    const AVS* avs = Avs();
    switch (code) {
    case 218: {
        if (*background == 39 && EnAktivitet() && GyldigAnfo(rec) && avs->skfaNr != 0) {
            float norm = 0.0f;
            if (PlanTalMinutnorm(&norm, rec, avs->aktiTab[0], avs->skfaNr) && norm != f) *background = 0;
        }
        if (f >= 0.0f)
            Skriv(text, "%6.2f", double(f));
        else
            Skriv(text, "  --  ");
        return;
    }
    case 254:
    case 255:
    case 256:
    case 257:
    case 258: {
        if (!EnAktivitet()) {
            if (code != 258) Skriv(text, " -- ");
            return;
        }
        const uint32_t akti = avs->aktiTab[0];
        if (rec < 1 || rec >= RecAntal(kSkfa) || akti == 0) return;
        const uint8_t* s = RecFra1(kSkph, FindRelRec(kSkph.data, akti, rec, kSkph.def));
        if (!s || GetU32(s, fSkphAkti) != akti) return;
        const int32_t l = HeleLek(int32_t(GetU32(s, fSkphLek)));
        int32_t bud = int32_t(GetU32(s, fSkphElev));
        if (code == 256 || code == 257) {
            if (SwtActiveSwitch(15, letter) == 2) {
                uint32_t sum = 0;
                if (SumPlanAkkordBudget(akti, rec, &sum) && sum != 0) bud = int32_t(sum);
            } else {
                uint32_t lek = 0, pb = 0;
                bool fraPlan = false;
                SumPlanLektionerBudget(akti, rec, 0, &lek, &pb);
                if (lek != 0) {
                    bud = int32_t(lek);
                    fraPlan = true;
                }
                if (bud == 0 && pb != 0) {
                    bud = int32_t(pb);
                    fraPlan = true;
                }
                if (fraPlan && code == 256) *background = 39;
            }
        }
        switch (code) {
        case 254: {
            long n = 0;
            const uint8_t* x = RecFra1(kAkti, akti);
            const uint32_t dato = CurrentDate();
            // The students on the subject of the activity (mvsh: person on subject on activity).
            for (uint32_t r = 1; x && r < RecAntal(kMvsh); ++r) {
                const uint8_t* m = RecOf(kMvsh, r);
                if (!m || RecStatusOf(kMvsh, m) >= 100) continue;
                if (GetU32(m, fMvshSkfa) != rec || GetU32(m, fMvshAkti) != akti) continue;
                const uint32_t start = GetU32(m, fMvshStart), slut = GetU32(m, fMvshSlut);
                if (start < GetU32(x, fAktiFra) || slut > GetU32(x, fAktiTil)) continue;
                if (dato >= start && dato <= slut) ++n;
            }
            Skriv(text, "%3ld", n);
            return;
        }
        case 255: Skriv(text, "%4ld", long(l)); return;
        case 256: Skriv(text, "%4ld", long(bud)); return;
        case 257: Skriv(text, "%4ld", long(l - bud)); return;
        case 258: {
            const char k = GetChar(s, fSkphAkkord);
            if (k == 'J' || k == 'N') text[0] = k;
            return;
        }
        }
        return;
    }
    case 357: {
        if (!EnAktivitet()) return;
        uint32_t lek = 0;
        const bool svar = SumPlanLektionerBudget(avs->aktiTab[0], avs->skfaNr, rec, &lek, nullptr);
        if (GyldigAnfo(rec) && avs->skfaNr != 0 && lek != 0 && svar) Skriv(text, "%*ld", width, long(lek));
        return;
    }
    case 366:
    case 367: {
        const uint32_t akti = EnAktivitet() ? avs->aktiTab[0] : uint32_t(a);
        const uint32_t skfa = (avs && avs->skfaNr) ? avs->skfaNr : uint32_t(c);
        if (!skphAkkTab) return;
        int32_t sum = 0, t = 0;
        const uint8_t* x = RecFra1(kAkti, akti);
        const uint32_t skph =
            (x && RecFra1(kSkfa, skfa)) ? FindRelRec(kSkph.data, akti, skfa, kSkph.def) : 0;
        const uint8_t* s = RecFra1(kSkph, skph);
        if (s && GetU32(s, fSkphAkti) == akti) {
            t = HeleLek(int32_t(GetU32(s, fSkphLek)));
            const uint32_t dato = GetDatePaneDate();
            const int fra = std::max(1, WeekToColumn(WeekOfDate(GetU32(x, fAktiFra))));
            const int til = std::min(gAntalUger, WeekToColumn(WeekOfDate(dato)));
            const int sidsteDag = WeekDayOfDate(dato);
            for (int k = fra; k <= til; ++k)
                for (int d = 1; d <= (k == til ? sidsteDag : 7); ++d)
                    if (const int32_t* v = SkphAkkCell(skph, k, d)) sum += *v;
        }
        if (code == 366)
            Skriv(text, "%4ld", long(HeleLek(sum)));
        else if (akti != 0)
            Skriv(text, "SkphAkk: %4ld / %4ld", long(HeleLek(sum)), long(t));
        return;
    }
    }
}

void Summering(void* window, int code, uint32_t rec, char* text, uint8_t* background, char letter)
{
    const char mode = TidsMode(window);
    if (letter == 'K') {
        const uint8_t* akti = RecFra1(kAkti, rec);
        if (rec == 0) return;
        if (IsOvak(akti)) {
            if (code == 305) Skriv(text, "OVAK");
            return;
        }
        auto elev = [&](int kind) {
            int32_t e = 0;
            SumAktiPeriodeTimer(nullptr, mode, rec, nullptr, nullptr, &e, kind);
            return HeleLek(e);
        };
        switch (code) {
        case 299: Skriv(text, "Ialt - lek: %4ld", long(elev(4))); return;
        case 302: Skriv(text, "%4ld", long(elev(4))); return;
        case 300:
        case 301: {
            if (!akti) return;
            bool fraPlan = false;
            const int32_t v = LektionsBudget(rec, akti, &fraPlan);
            if (code == 300) {
                Skriv(text, "Bud - lek: %4.0ld", long(v));
                if (fraPlan) *background = 39;
            } else if (v == 0) {
                Skriv(text, "Diff:");
            } else {
                Skriv(text, "Diff - lek: %5ld", long(elev(4) - v));
            }
            return;
        }
        case 303: Skriv(text, "Akk - lek: %4ld", long(elev(2))); return;
        case 304: Skriv(text, "Akk - lek: %4ld", long(elev(3))); return;
        case 305: Skriv(text, "Uge - lek: %4ld", long(elev(1))); return;
        }
        return;
    }
    if (letter == 'L') {
        switch (code) {
        case 299: Skriv(text, "Ialt - lek: %4ld", long(rec ? TaelLokaLektionerIalt(mode, rec) : 0)); return;
        case 302: Skriv(text, "%4ld", long(rec ? TaelLokaLektionerIalt(mode, rec) : 0)); return;
        case 303:
        case 304:
            Skriv(text, "Akk - lek: %4ld", long(rec ? TaelLektionerIPeriode(mode, rec, code == 303 ? 2 : 3) : 0));
            return;
        case 305: Skriv(text, "Uge - lek: %4ld", long(rec ? TaelLektionerIPeriode(mode, rec, 1) : 0)); return;
        }
        return;
    }
    if (letter != 'M') return;
    StaffAccount konto;
    const auto sumKonto = Services<StaffTimeServices>().SumStaffAccount;
    const bool harKonto = sumKonto != nullptr;
    if (harKonto && (code == 299 || code == 300 || code == 301) && rec >= 1) sumKonto(rec, &konto);
    switch (code) {
    case 299:
    case 302: {
        float t = 0.0f;
        int32_t l = 0;
        if (rec >= 1 && SumAnfoPeriodeTimer(mode, rec, gAktuelUgeKolonne, &t, &l, 4)) {
            if (code == 299)
                Skriv(text, "Ialt - lek: %4ld  tim: %4ld", long(HeleLek(l)), long(konto.Vaerdi[kKontoIalt]));
            else
                Skriv(text, "%4ld", long(HeleLek(l)));
        } else {
            Skriv(text, "Ingen opg. periode");
        }
        return;
    }
    case 300:
        if (harKonto) Skriv(text, "Norm - tim: %4ld", long(konto.Vaerdi[kKontoNormIalt]));
        return;
    case 301:
        if (harKonto) Skriv(text, "Diff - tim: %5ld", long(konto.Vaerdi[kKontoResultat]));
        return;
    case 303:
    case 304:
    case 305: {
        const int kind = code == 303 ? 2 : code == 304 ? 3 : 1;
        float t = 0.0f;
        int32_t l = 0;
        if (rec >= 1 && SumAnfoPeriodeTimer(mode, rec, gAktuelUgeKolonne, &t, &l, kind)) {
            SumTimePosterPeriode(mode, rec, gAktuelUgeKolonne, &t, kind);
            const int32_t w = gNormsystem ? SumArbejdstidPeriode(rec, mode, gAktuelUgeKolonne, kind) : 0;
            const long timer = long(HeleTimer(t)) + long(RoundThousandths(w));
            if (code == 305)
                Skriv(text, "Uge - lek: %2ld  tim: %4ld", long(HeleLek(l)), timer);
            else
                Skriv(text, "Akk - lek: %3ld  tim: %4ld", long(HeleLek(l)), timer);
        } else {
            Skriv(text, "Ingen opg. periode");
        }
        return;
    }
    }
}

void AktiKonto(void* window, int code, int width, uint32_t rec, char* text, uint8_t* background)
{
    const uint8_t* akti = RecFra1(kAkti, rec);
    const bool fuld = code != 333 && code != 334 && code != 336 && code != 335 && code != 337 && code != 338;
    if (fuld && (rec == 0 || !akti || IsOvak(akti))) return;
    if ((code == 335 || code == 337 || code == 338) && !akti) return;
    float post = 0.0f, event = 0.0f;
    int32_t laerer = 0, elev = 0;
    if (code != 331 && code != 334 && code != 336 && code != 337)
        SumAktiPeriodeTimer(&post, TidsMode(window), rec, &event, &laerer, &elev, 4);
    const int32_t timer = HeleTimer(double(event) + double(post));
    bool fraPlan = false;
    switch (code) {
    case 327: Skriv(text, "%*ld", width, long(HeleLek(elev))); return;
    case 330: Skriv(text, "%*ld", width, long(HeleLek(laerer))); return;
    case 328: {
        const int32_t v = LektionsBudget(rec, akti, &fraPlan);
        if (v != 0 && fraPlan) *background = 39;
        Skriv(text, "%*ld", width, long(v));
        return;
    }
    case 329: Skriv(text, "%*ld", width, long(HeleLek(elev) - LektionsBudget(rec, akti, &fraPlan))); return;
    case 331: Skriv(text, "%*ld", width, long(GetU32(akti, fAktiBudgetLek))); return;
    case 332: Skriv(text, "%*ld", width, long(HeleLek(laerer) - int32_t(GetU32(akti, fAktiBudgetLek)))); return;
    case 333: Fit(text, timer, width); return;
    case 334: Fit(text, AktiBudgetTimer(rec), width); return;
    case 335: Fit(text, timer - AktiBudgetTimer(rec), width); return;
    case 336: Skriv(text, "%s: %s", "Ialt", SignedDecimal(6, AktiForbrugtTimer(rec), 100, 2).c_str()); return;
    case 337: Skriv(text, "%s: %6ld,00", "Budget", long(AktiBudgetTimer(rec))); return;
    case 338: Skriv(text, "Diff: %*ld", width - 6, long(timer - AktiBudgetTimer(rec))); return;
    }
}

void StaffKonto(int code, int width, uint32_t rec, char* text, uint8_t* colour, uint8_t* background)
{
    const auto sumKonto = Services<StaffTimeServices>().SumStaffAccount;
    if (!sumKonto || rec == 0) return;
    StaffAccount k;
    sumKonto(rec, &k);
    auto sum = [&](int felt) { return double(k.Sum[felt]); };
    auto trunk = [](double v) { return int32_t(v); };
    int32_t v = 0;
    switch (code) {
    case 308: v = trunk(sum(MedTalFelt::UndervisTimer)); break;
    case 309: v = trunk(sum(MedTalFelt::RetteTimer)); break;
    case 310: v = trunk(sum(MedTalFelt::EksamenTimer)); break;
    case 311: v = trunk(sum(MedTalFelt::FerieTimer)); break;
    case 312: v = trunk(sum(MedTalFelt::PaedTimer)); break;
    case 313: v = trunk(sum(MedTalFelt::AndreTimer)); break;
    case 325: v = trunk(sum(MedTalFelt::RetteTimer) + sum(MedTalFelt::UndervisTimer) + sum(MedTalFelt::EksamenTimer)); break;
    case 326: v = trunk(sum(MedTalFelt::PaedTimer) + sum(MedTalFelt::FerieTimer) + sum(MedTalFelt::AndreTimer)); break;
    case 346:
        v = trunk(sum(MedTalFelt::ForventetTimer));
        *colour = 8;
        break;
    case 314: v = k.Vaerdi[kKontoIalt]; break;
    case 315: v = k.Vaerdi[kKontoNorm]; break;
    case 316: v = k.Vaerdi[kKontoSving]; break;
    case 317: v = k.Vaerdi[kKontoNormIalt]; break;
    case 318: v = k.Vaerdi[kKontoLaest]; break;
    case 319:
        v = k.Vaerdi[kKontoIndUdb];
        if (v < 0) *colour = 8;
        break;
    case 320: v = k.Vaerdi[kKontoLaestIalt]; break;
    case 321: v = k.Vaerdi[kKontoResultat]; break;
    case 356:
        if (k.Vaerdi[kKontoNormIalt] <= 0) return;
        v = int32_t(int64_t(k.Vaerdi[kKontoIalt]) * 100 / k.Vaerdi[kKontoNormIalt]);
        break;
    case 358:
    case 359:
    case 360:
    case 361:
        v = k.Vaerdi[kKontoUPlan + (code - 358)];
        if (v != 0) *background = 39;
        break;
    case 362: v = trunk(sum(MedTalFelt::UndervisTimer)) - k.Vaerdi[kKontoUPlan]; break;
    case 363: v = trunk(sum(MedTalFelt::PaedTimer) + sum(MedTalFelt::FerieTimer) + sum(MedTalFelt::AndreTimer)) - k.Vaerdi[kKontoAPlan]; break;
    case 364: v = trunk(sum(MedTalFelt::RetteTimer)) - k.Vaerdi[kKontoRPlan]; break;
    case 365: v = trunk(sum(MedTalFelt::EksamenTimer)) - k.Vaerdi[kKontoEPlan]; break;
    case 382: v = k.Vaerdi[kKontoArbejdstid]; break;
    case 383: v = k.Vaerdi[kKontoSaerligSkema]; break;
    default: return;
    }
    Fit(text, v, width);
}

void StaffUge(void* window, int code, uint32_t rec, char* text, char letter)
{
    const char mode = TidsMode(window);
    const bool editorPane = Avs() && Avs()->paneFlag == 'B';
    switch (code) {
    case 343: {
        if (letter != 'M' || rec < 1) return;
        float t = 0.0f;
        int32_t l = 0;
        if (!SumAnfoPeriodeTimer(mode, rec, gAktuelUgeKolonne, &t, &l, 5)) return;
        const uint32_t dato = CurrentDate();
        const PeriodeGraense p =
            PeriodeGraenser(6, gAktuelUgeKolonne, StaffPeriodStart(dato, rec), StaffPeriodEnd(dato, rec), mode);
        SumTimePosterPeriode(mode, rec, gAktuelUgeKolonne, &t, 5);
        StaffAccount k;
        if (const auto sumKonto = Services<StaffTimeServices>().SumStaffAccount) sumKonto(rec, &k);
        const long d = HeleTimer(t);
        long n = p.TilKol - p.FraKol;
        if (n <= 0) n = 1;
        Skriv(text, "Ugesnit R/N: %5ld/%5ld", (long(k.Vaerdi[kKontoLaest]) - d) / n,
              (long(k.Vaerdi[kKontoNormIalt]) - d) / n);
        return;
    }
    case 369: {
        int32_t s = 0;
        if (letter == 'M' && rec != 0) SumAnfoUgeMinutter(gAktuelUgeKolonne, rec, &s);
        if (editorPane) {
            if (s < 0)
                Skriv(text, " -- ");
            else
                Skriv(text, "%*d", CalcFieldWidth(369), int(HeleLek(s)));
        } else if (s < 0) {
            Skriv(text, "-");
        } else {
            Skriv(text, "%2d", int(HeleLek(s)));
        }
        return;
    }
    case 370: {
        float h = 0.0f;
        if (letter == 'M' && rec != 0) SumAnfoTreUgerTimer(rec, gAktuelUgeKolonne, &h);
        if (editorPane) {
            if (h >= 0.0f)
                Skriv(text, "%*d", CalcFieldWidth(370), int(HeleTimer(h)));
            else
                Skriv(text, " -- ");
        } else if (h >= 0.0f) {
            Skriv(text, "%2d", int(HeleTimer(h)));
        } else {
            Skriv(text, "-");
        }
        return;
    }
    }
}

void Ferie(int code, int width, uint32_t rec, char* text)
{
    const uint8_t* anfo = AnfoRec(rec);
    if (!anfo) return;
    const MedTalFerieCelle* c = MedTalFerieCelleFor(GetU32(anfo, fAnfoMeda), gAktuelFerieAar);
    if (!c) return;
    int64_t v = 0;
    switch (code) {
    case 371: v = c->FerieOverfoert; break;
    case 372: v = c->FerieOptjent; break;
    case 373: v = c->FeriePlanlagt; break;
    case 374: v = c->FerieAfholdt; break;
    case 375: v = int64_t(c->FerieOptjent) + c->FerieOverfoert - c->FerieAfholdt - c->FeriePlanlagt; break;
    case 376: v = c->FridageOptjent; break;
    case 377: v = c->FridagePlanlagt; break;
    case 378: v = c->FridageAfholdt; break;
    case 379: v = int64_t(c->FridageOptjent) - c->FridageAfholdt - c->FridagePlanlagt; break;
    }
    if (code <= 375) {
        const int64_t tiendedele = std::llround(RoundDecimals(1, double(v) / 1000.0) * 10.0);
        Skriv(text, "%s", SignedDecimal(width - 2, tiendedele, 10, 1).c_str());
    } else {
        Fit(text, RoundThousandths(int32_t(v)), width);
    }
}

}  // namespace

const char* CalcFieldCaption(int code)
{
    if (code == 319) return gNormsystem ? "Ind/Udb." : "Udbetalt";
    if (code == 355) return "Plan Lek. pr. uge";
    if (code < 203 || code > 385) return "";
    const Kode* k = FindKode(code);
    return k ? k->caption : "";
}

int CalcFieldWidth(int code)
{
    if (code < 203 || code > 385) return 0;
    const Kode* k = FindKode(code);
    return k ? k->width : 0;
}

void FormatCalcField(void* window, int code, int width, uint32_t rec, int32_t a, int32_t b, int32_t c, float f,
                     char* text, uint8_t* colour, uint8_t* background, void** font, char letter)
{
    if (!text) return;
    std::memset(text, ' ', kBlanke);
    text[kBlanke] = '\0';
    uint8_t farve = colour ? *colour : 16, bg = background ? *background : 0;
    if (!colour) colour = &farve;
    if (!background) background = &bg;
    if (code < 203 || code > 386) return;
    switch (code) {
    case 205: case 206: case 207: case 212: case 213: case 211: case 292: case 220: case 221: case 222:
    case 242: case 243: case 225: case 226: case 259: case 260: case 261: case 262: case 263: case 265:
    case 272: case 228:
        TidsHoved(code, rec, a, b, text, *background, font);
        return;
    case 214: case 223: case 208: case 281: case 209: case 227: case 231: case 232: case 233: case 234:
    case 235: case 236: case 237: case 240: case 245: case 264: case 268: case 269: case 291: case 270:
    case 271: case 279: case 280: case 282: case 283: case 284: case 285: case 286: case 287: case 341:
    case 347: case 353: case 354: case 386:
        HaandetInd(window, code, width, rec, a, b, c, f, text, colour, font);
        return;
    case 210: case 224: case 380: case 229: case 322: case 344: case 345: case 246: case 247: case 276:
    case 277: case 278: case 323: case 324: case 381: case 290:
        AnfoKolonne(code, rec, a, text, colour);
        return;
    case 203: case 204: case 239: case 266: case 275: case 288: case 293: case 273: case 349: case 350:
    case 351: case 352: case 385:
        AktiKolonne(code, rec, a, b, c, text, colour);
        return;
    case 289: case 339: case 340: case 342: case 384: case 217: case 296: case 219: case 297: case 244:
    case 267: case 294:
        ObjektKolonne(window, code, rec, c, text, font, letter);
        return;
    case 218: case 254: case 255: case 256: case 257: case 258: case 357: case 366: case 367:
        EditorKolonne(window, code, width, rec, a, c, f, text, background, letter);
        return;
    case 299: case 300: case 301: case 302: case 303: case 304: case 305:
        Summering(window, code, rec, text, background, letter);
        return;
    case 327: case 328: case 329: case 330: case 331: case 332: case 333: case 334: case 335: case 336:
    case 337: case 338:
        AktiKonto(window, code, width, rec, text, background);
        return;
    case 308: case 309: case 310: case 311: case 312: case 313: case 325: case 326: case 346: case 314:
    case 315: case 316: case 317: case 318: case 319: case 320: case 321: case 356: case 358: case 359:
    case 360: case 361: case 362: case 363: case 364: case 365: case 382: case 383:
        StaffKonto(code, width, rec, text, colour, background);
        return;
    case 343: case 369: case 370:
        StaffUge(window, code, rec, text, letter);
        return;
    case 371: case 372: case 373: case 374: case 375: case 376: case 377: case 378: case 379:
        Ferie(code, width, rec, text);
        return;
    default:
        return;   // the blank codes
    }
}

namespace {
void FormatUdenStil(void* ctx, int code, int width, uint32_t rec, int32_t a, int32_t b, int32_t c, char* text)
{
    uint8_t farve = 16, bg = 0;
    FormatCalcField(ctx, code, width, rec, a, b, c, 0.0f, text, &farve, &bg, nullptr, 0);
}
}  // namespace

const CalcFieldServices CalcFieldServices::kStandard = {
    CalcFieldCaption, CalcFieldWidth, FormatUdenStil, FormatCalcField,
};
