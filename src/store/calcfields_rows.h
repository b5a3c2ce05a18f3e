// The computed columns' own table and what its formatters share (store/calcfields*.cpp). Each
// code from 203 to 386 has one row: its caption, its default width and the function that formats
// it. A formatter serves one family of codes; it writes the text of a code of its family and
// answers false for any other code, which no row gives it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "store/catalogue.h"
#include "store/recfields.h"
#include "store/tablehandles.h"

struct AVS;

namespace calc {

// What a computed column gets for one row, and where it writes (as FormatCalcField).
struct Celle {
    void* Vindue;
    int Kode;
    int Bredde;
    uint32_t Rec;
    int32_t A, B, C;
    float F;
    char* Tekst;         // 256 bytes, preset to 254 blanks
    uint8_t* Farve;      // text colour, in and out
    uint8_t* Baggrund;   // background, in and out
    void** Font;         // may be null
    char Bogstav;        // the list's object kind
};

struct Raekke {
    int Kode;
    const char* Overskrift;
    int Bredde;
    bool (*Formater)(const Celle& celle);
};

constexpr int kFoersteKode = 203;
constexpr int kSidsteKode = 386;
extern const Raekke kRaekker[kSidsteKode - kFoersteKode + 1];

// The families. Time heads and values handed in (calcfields_heads.cpp).
bool TidsHoved(const Celle& celle);
bool HaandetInd(const Celle& celle);
// The staff columns, the summary lines and the staff account (calcfields_staff.cpp).
bool AnfoKolonne(const Celle& celle);
bool Summering(const Celle& celle);
bool StaffKonto(const Celle& celle);
bool StaffUge(const Celle& celle);
// Absence and holiday (calcfields_absence.cpp).
bool Fravaer(const Celle& celle);
bool Ferie(const Celle& celle);
// Activity, room, role and relation columns and those of the event being edited
// (calcfields_activity.cpp).
bool AktiKolonne(const Celle& celle);
bool AktiKonto(const Celle& celle);
bool EditorKolonne(const Celle& celle);
bool ObjektKolonne(const Celle& celle);
// The codes that stay blank.
bool Blank(const Celle& celle);

// --- Shared by the families (calcfields.cpp) -------------------------------------------------

constexpr size_t kTekst = 256;

void Skriv(char* text, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// A record text, copied as it stands.
void Kopi(char* text, std::string_view s);
void Fit(char* text, int32_t v, int width);
// A signed decimal: the whole part (v / deler, truncated) right-aligned in `bredde`, a comma and
// the remainder's absolute value in `decimaler` digits; a negative value whose whole part is 0
// shows "-0".
std::string SignedDecimal(int bredde, int64_t v, int deler, int decimaler);
// Whole lessons of a thousandths count; whole hours of float hours.
int32_t HeleLek(int32_t x);
int32_t HeleTimer(double x);
// The period mark of a record's Fradato ... Tildato, five characters with no terminator.
void PeriodeMaerke(char* text, uint32_t fra, uint32_t til);
void SaetFont(void** font);
// The time mode of the drawing window ('L' without one).
char TidsMode(void* window);

bool GyldigAnfo(uint32_t rec);
const uint8_t* AnfoRec(uint32_t rec);
bool IsOvak(const uint8_t* akti);
// The activity's lesson budget: its own lessons, or the teaching-load plan's; *fraPlan when the
// plan gave it.
int32_t LektionsBudget(uint32_t akti, const uint8_t* a, bool* fraPlan);
// The event being edited, and whether it has exactly one activity.
const AVS* Avs();
bool EnAktivitet();

inline const Felt fAnfoMeda{&gTabDef_anfo, "meda_id"};
inline const Felt fAnfoLoebenr{&gTabDef_anfo, "Løbenummer"};
inline const Felt fAnfoFra{&gTabDef_anfo, "Fradato"};
inline const Felt fAnfoTil{&gTabDef_anfo, "Tildato"};
inline const Felt fMedaInit{&gTabDef_meda, "Initialer"};
inline const Felt fMedaNavn{&gTabDef_meda, "Navn"};
inline const Felt fMedaType{&gTabDef_meda, "Meda_type"};
inline const Felt fMedaArbTlf{&gTabDef_meda, "Arb_tlf"};
inline const Felt fMedaPriTlf{&gTabDef_meda, "Privat_tlf"};
inline const Felt fAktiNavn{&gTabDef_akti, "Aktivitet"};
inline const Felt fAktiType{&gTabDef_akti, "Type"};
inline const Felt fAktiKort{&gTabDef_akti, "Kort_betegnelse"};
inline const Felt fAktiFra{&gTabDef_akti, "Fradato"};
inline const Felt fAktiTil{&gTabDef_akti, "Tildato"};
inline const Felt fAktiPom{&gTabDef_akti, "pom_id"};
inline const Felt fAktiUvfo{&gTabDef_akti, "uvfo_id"};
inline const Felt fAktiPrio{&gTabDef_akti, "Skema_prioritet"};
inline const Felt fAktiKursist{&gTabDef_akti, "Kursistlektioner"};
inline const Felt fAktiElev{&gTabDef_akti, "Elevlektioner"};
inline const Felt fAktiBudgetLek{&gTabDef_akti, "BudgetLererLektioner"};
inline const Felt fLokaFra{&gTabDef_loka, "Fradato"};
inline const Felt fLokaTil{&gTabDef_loka, "Tildato"};
inline const Felt fLokaMeda{&gTabDef_loka, "meda_id"};
inline const Felt fLokaPladser{&gTabDef_loka, "Undervisningspladser"};
inline const Felt fSkfaFag{&gTabDef_skfa, "Skolefag"};
inline const Felt fSkfaNiveau{&gTabDef_skfa, "Niveau"};
inline const Felt fSkfaBeteg{&gTabDef_skfa, "Betegnelse"};
inline const Felt fSkphAkti{&gTabDef_skph, "akti_id"};
inline const Felt fSkphElev{&gTabDef_skph, "Elevlektioner"};
inline const Felt fSkphAkkord{&gTabDef_skph, "Akkord"};
inline const Felt fSkphLek{&gTabDef_skph, "AntalLektioner"};
inline const Felt fMvshAkti{&gTabDef_mvsh, "akti_id"};
inline const Felt fMvshSkfa{&gTabDef_mvsh, "skfa_id"};
inline const Felt fMvshStart{&gTabDef_mvsh, "Startdato"};
inline const Felt fMvshSlut{&gTabDef_mvsh, "Slutdato"};
inline const Felt fRolleRolle{&gTabDef_skemarol, "Rolle"};
inline const Felt fRolleGenererer{&gTabDef_skemarol, "Genererer_timeposter"};
inline const Felt fRolleCheck{&gTabDef_skemarol, "Check_skemasammenfald"};
inline const Felt fLokrolleRolle{&gTabDef_lokrolle, "Lokalerolle"};
inline const Felt fLokrolleCheck{&gTabDef_lokrolle, "Check_sammenfald"};
inline const Felt fRisyGruppe{&gTabDef_risy, "RingeGruppe"};
inline const Felt fUvfoTitel{&gTabDef_uvfo, "Titel"};
inline const Felt fElvrel2Status{&gTabDef_elvrel2, "Status"};
inline const Felt fArafKode{&gTabDef_araf, "kode"};
inline const Felt fOpgperiodeNavn{&gTabDef_opgperiode, "KaldeNavn"};
inline const Felt fAnskAfme{&gTabDef_ansk, "afme_id"};
inline const Felt fAnskAnom{&gTabDef_ansk, "anom_id"};
inline const Felt fAfmeKode{&gTabDef_afme, "Kode"};
inline const Felt fAnomOmr{&gTabDef_anom, "Ansvarsområde"};
inline const Felt fAnscKategori{&gTabDef_ansc, "Personalekategori"};
inline const Felt fAnscStilling{&gTabDef_ansc, "Stillingskode"};

}  // namespace calc
