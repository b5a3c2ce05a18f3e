// The staff-workload plan in memory and the records of its stored tables.
//
// The seven plan tables (ffpg, ffpp, ffgrund, ffpertab, fftaltab, fffagfordl, ffpgrel) are
// dictionary tables; their record images are the packed structs below. While a plan window is
// open its plan lives in one Plan record: a plan row (PlanRow) per stored ffgrund record of
// the chosen plan groups plus the rows made from the schedule and the postings, each with a
// week cell per week column and a period cell per period, the per-object tables and the
// steering records of the grid. The Plan record owns every array it points to.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kit/ens.h"
#include "kit/grid.h"

// ---- Stored records -------------------------------------------------------------------------

#pragma pack(push, 1)
// ffpg: a plan group.
struct FfpgRec {
    uint32_t id;
    char Navn[51];
    uint32_t Fradato;      // yyyymmdd
    uint32_t Tildato;
    uint8_t VisSkeLekt;    // 1: the staff view shows the schedule-only rows
    uint8_t Ejer;
    uint8_t Fejl;
    uint8_t Status;
};

// ffpp: a period of a plan group.
struct FfppRec {
    uint32_t Id;
    uint32_t ffpg_id;
    uint32_t Frauge;       // yyyyww
    uint32_t Tiluge;
    uint8_t Udfold;        // 1: its week columns are shown
    uint8_t Ejer;
    uint8_t Fejl;
    uint8_t Status;
};

// ffgrund: a stored plan row.
struct FfgrundRec {
    uint32_t Id;
    uint32_t ffpg_id;
    uint32_t Aktivitet;
    uint32_t Skolefag;
    uint32_t Medarbejder1;
    uint32_t Medarbejder2;
    uint8_t Skjult;
    uint8_t Dublet;
    uint8_t Udfoldet;
    uint32_t ObjType;
    uint32_t Budget;       // bit 30: computed, not typed
    uint32_t LektionsBlok;
    float Timer;           // negative: "max"
    int32_t Lektioner;     // tenths; negative: "max"
    uint32_t SumLektioner; // tenths
    float Minutnorm1;      // -1: not set
    float Minutnorm2;
    uint8_t Ejer;
    uint8_t Fejl;
    uint8_t Status;
};

// ffpertab: the values of a plan row in one period.
struct FfpertabRec {
    uint32_t Id;
    uint32_t ffgrund_id;
    uint32_t ffpp_id;
    float Timer;
    uint32_t Lektioner;    // tenths; "max" as the two's complement of the negative value
    float Opgave_antal;
    float Minutter_per_opgave;
    float Elevtid_per_elev;
    float Rettearbejd;
    float Elevtid;
    float Eksametid;
    uint32_t PlanStatus;
    uint8_t Ejer;
    uint8_t Fejl;
    uint8_t Status;
};

// fftaltab: the values of a plan row in one week (Uge 0: the whole-plan cell).
struct FftaltabRec {
    uint32_t Id;
    uint32_t ffgrund_id;
    uint32_t PlanStatus;
    uint32_t Uge;          // yyyyww
    float Timer;
    uint32_t Lektioner;    // tenths
    uint32_t ElevAntal;    // always written 0
    float Opgave_antal;
    float Minutter_per_opgave;
    float Elevtid_per_elev;
    float Rettearbejd;
    float Elevtid;
    float Eksametid;
    uint32_t RetStatus;
    uint32_t EksStatus;
    uint32_t ElevtidStatus;  // always written 0
    uint8_t Ejer;
    uint8_t Fejl;
    uint8_t Status;
};

// fffagfordl: scheduled lessons per plan group, employment, activity and subject (derived).
struct FffagfordlRec {
    uint32_t ffpg_id;
    uint32_t Fradato;
    uint32_t Tildato;
    uint32_t anfo_id;
    uint32_t akti_id;
    uint32_t skfa_id;
    uint32_t Elevlektioner;
    uint8_t Ejer;
    uint8_t Status;
};

// ffpgrel: an activity, an employment or both linked to a plan group.
struct FfpgrelRec {
    uint32_t Id;
    uint32_t Plangruppe_id;
    uint32_t akti_id;
    uint32_t anfo_id;
    uint8_t Ejer;
    uint8_t Fejl;
    uint8_t Status;
};
#pragma pack(pop)

static_assert(sizeof(FfpgRec) == 67 && offsetof(FfpgRec, Fradato) == 55 && offsetof(FfpgRec, Status) == 66,
              "ffpg record");
static_assert(sizeof(FfppRec) == 20 && offsetof(FfppRec, Udfold) == 16, "ffpp record");
static_assert(sizeof(FfgrundRec) == 62 && offsetof(FfgrundRec, ObjType) == 27 && offsetof(FfgrundRec, Timer) == 39 &&
                  offsetof(FfgrundRec, Minutnorm2) == 55 && offsetof(FfgrundRec, Status) == 61,
              "ffgrund record");
static_assert(sizeof(FfpertabRec) == 51 && offsetof(FfpertabRec, PlanStatus) == 44, "ffpertab record");
static_assert(sizeof(FftaltabRec) == 67 && offsetof(FftaltabRec, Lektioner) == 20 &&
                  offsetof(FftaltabRec, ElevtidStatus) == 60 && offsetof(FftaltabRec, Status) == 66,
              "fftaltab record");
static_assert(sizeof(FffagfordlRec) == 30 && offsetof(FffagfordlRec, Elevlektioner) == 24, "fffagfordl record");
static_assert(sizeof(FfpgrelRec) == 19 && offsetof(FfpgrelRec, anfo_id) == 12, "ffpgrel record");

// ---- Codes ----------------------------------------------------------------------------------

// Status byte of a record of another installation.
constexpr uint8_t kPlanFremmed = 30;

// Cell status bits (PlanStatus, RetStatus, EksStatus).
constexpr uint32_t kCelLaast = 0x001;         // another installation's or posted values: locked
constexpr uint32_t kCelPosteret = 0x002;      // posted hours present
constexpr uint32_t kCelTastet = 0x004;        // typed in this cell
constexpr uint32_t kCelFraHelePlan = 0x008;   // spread from the whole-plan value
constexpr uint32_t kCelFraPeriode = 0x010;    // spread from a period value
constexpr uint32_t kCelEksFraPeriode = 0x020; // exam time spread from a period
constexpr uint32_t kCelRetFraPeriode = 0x040; // correction work spread from a period
constexpr uint32_t kCelRyddet = 0x080;        // period cell: task values cleared
constexpr uint32_t kCelAfrundet = 0x100;      // lessons rounded to whole lessons on load

// Bit 30 of a Budget: computed, not typed.
constexpr uint32_t kBudgetBeregnet = 0x40000000u;

// Row types.
enum : uint32_t {
    kRaekkeRyddet = 0,
    kRaekkeAktiHoved = 1,     // activity header (HOLD activity), a sum row
    kRaekkeFag = 2,           // staff row: activity and subject with up to two employments
    kRaekkeAnfoHoved = 9,     // employment header (staff view), a sum row
    kRaekkeOevrigHoved = 13,  // other-activity header, a sum row
    kRaekkeTimer = 14,        // other activity with one employment, in hours
    kRaekkeVippet = 15,       // posted row
    kRaekkeFremmed = 21,      // added to the own type for another installation's row
    kRaekkeFremmedAktiHoved = 22,
    kRaekkeFremmedFag = 23,
    kRaekkeFremmedAnfoHoved = 30,
    kRaekkeFremmedOevrigHoved = 34,
    kRaekkeFremmedTimer = 35,
    kRaekkeSkema = 200,       // schedule-only row, never stored
};

// True for the sum rows (their cells hold the sums of the rows under them).
inline bool ErSumRaekke(uint32_t type)
{
    return type == kRaekkeAktiHoved || type == kRaekkeAnfoHoved || type == kRaekkeOevrigHoved ||
           type == kRaekkeFremmedAktiHoved || type == kRaekkeFremmedOevrigHoved;
}

// Column kinds.
enum : uint32_t {
    kKolFold = 21, kKolNavn = 22, kKolM1 = 23, kKolM2 = 24, kKolBud = 25, kKolBlok = 26, kKolPom = 273,
    kKolHelePlan = 31, kKolPeriode = 32, kKolUge = 33,
    kKolMax = 40, kKolSumPlan = 41, kKolBudget = 42, kKolBudDif = 43, kKolRes = 44, kKolSkema = 45,
    kKolSumLaest = 46, kKolSumPlanOpg = 47, kKolOverUnder = 48, kKolPlanDif = 49,
};

// Plan modes.
enum : uint8_t { kPlanModeNormal = 0, kPlanModeRet = 1, kPlanModeEks = 2 };

// Floats of a PlanMedTal, PlanOpgMedTal or MedTal block.
constexpr int kPlanMedTalAntal = 21;
// Employments a schedule-teacher entry lists at most.
constexpr int kSkemaAnfoMax = 10;
// Growth step of the row arrays.
constexpr uint32_t kPlanRaekkeStep = 100;

// ---- In-memory records ----------------------------------------------------------------------

// A week cell (TalTab entry).
struct PlanUgeCelle {
    uint32_t fftaltab;        // record number, 0 none
    uint32_t Lektioner;       // tenths
    float TimerM1;
    float TimerM2;
    uint32_t SkemaLektioner;  // tenths (schedule-only rows)
    float SkemaTimer;
    float Timer;
    float PostTimerEgen;
    float PostTimerFremmed;
    float PostTimer;
    float Opgave_antal;
    float Minutter_per_opgave;
    uint32_t ElevAntal;
    float Elevtid_per_elev;
    float Rettearbejd;
    float Elevtid;
    float Eksametid;
    uint8_t Ejer;
    uint32_t PlanStatus;
    uint32_t RetStatus;
    uint32_t EksStatus;
};

// A period cell (PerTab entry).
struct PlanPerCelle {
    uint32_t ffpertab;        // record number, 0 none
    int32_t Lektioner;        // tenths; negative: "max"
    float Opgave_antal;
    float Minutter_per_opgave;
    float Elevtid_per_elev;
    float Timer;
    float Rettearbejd;
    float Elevtid;
    float Eksametid;
    uint32_t PlanStatus;
};

// A plan row (GrundTab entry; index 0 is no row).
struct PlanRaekke {
    uint32_t ffgrund;         // record number, 0 not stored
    uint32_t ffpg_id;
    uint32_t Aktivitet;
    uint32_t Skolefag;
    uint32_t Medarbejder1;
    float Minutnorm1;
    uint32_t Medarbejder2;
    float Minutnorm2;
    uint32_t IngenTal;        // no-numbers flag: a sum row
    uint32_t Udfoldet;
    uint32_t Skjult;
    uint32_t VisSkjulte;      // a header shows its hidden rows too
    uint8_t Dublet;
    uint32_t KildeRaekke;     // 0: own values; else the row a twin shows
    PlanUgeCelle* TalTab;     // [0] whole plan, [1..gAntalUger] week columns, one spare
    PlanPerCelle* PerTab;     // indexed like PeriodeTab; lies in the TalTab block
    float SumTimer;
    float SumPostTimer;
    float PeriodePostTimer;
    float PeriodePlanTimer;
    uint32_t SumLektioner;    // tenths
    uint32_t SkemaLektioner;  // thousandths
    uint32_t MaxUgeLektioner;
    float MaxUgeTimer;
    int32_t Lektioner;        // whole plan, tenths; negative: "max"
    float Timer;              // whole plan; negative: "max"
    uint32_t Budget;          // bit 30: computed
    uint32_t LektionsBlok;
    float SumRettearbejd;
    float SumElevtid;
    float SumEksametid;
    float Antal_opgaver;
    uint32_t StartElever;
    uint8_t Ejer;
};

// A period of the current plan group (PeriodeTab, 1-based).
struct PlanPeriode {
    uint32_t Frauge;          // not before gFraUge
    uint32_t Tiluge;          // not after gTilUge
    uint32_t Uger;            // WeeksBetween
    uint8_t Udfold;
    uint32_t ffpp;            // record number
};

// Per activity (index: akti record number).
struct PlanAktiPost {
    uint8_t Brugt;
    uint32_t Antal;           // entries of SkphTab
    uint32_t* SkphTab;        // its skph records, ordered
};

// Per employment (index: anfo record number).
struct PlanAnfoPost {
    uint8_t Brugt;
    PlanUgeCelle* SumTalTab;       // gAntalUger + 2 week cells: the sums of its rows
    float* PlanMedTal;             // 21 floats, thousandths: figures of the plan's range
    float* PlanOpgMedTal;          // 21 floats: planned figures of the norm period
    float* MedTal;                 // 21 floats: actual figures of the norm period
    int32_t OverUnder;             // over/under of the norm period, thousandths
    int32_t* PlanOverUnderTimer;   // gAntalUger + 2: over/under up to each week, thousandths
    float Arbejdstid;              // thousandths: the working-time sum of the norm period
    float NormMaal;                // thousandths: what the over/under total is measured against
};

// Per skph record (index: skph record number).
struct PlanSkphPost {
    uint8_t Brugt;
    uint32_t Akti;
    uint32_t Skfa;
};

// The schedule teachers of one plan row.
struct PlanSkemaAnfo {
    uint32_t Anfo[kSkemaAnfoMax];
    uint32_t Vaegtet[kSkemaAnfoMax];   // weighted lesson counts
    uint32_t Antal2[kSkemaAnfoMax];    // the same counts a second time
    uint32_t Fundet;                   // employments listed
};

// Switch-field bookkeeping of one pane.
struct PlanSwtPane {
    uint8_t AktivSwitch;
    uint8_t Switches;
    uint8_t Kolonner;
};

// The state of one plan window.
struct Plan {
    uint32_t* ObjTypeTab;     // row types, per GrundTab index
    uint32_t* ObjTypeTabX;    // value-column kinds
    uint32_t* ObjTypeTabLX;   // left-column kinds
    uint32_t* ObjTypeTabRX;   // right-column kinds

    PlanRaekke* GrundTab;     // rows; index 0 is no row
    uint32_t GrundKapacitet;
    uint32_t GrundStep;       // growth step (kPlanRaekkeStep)

    PlanAktiPost* PlanAktiTab;
    PlanAnfoPost* PlanAnfoTab;
    PlanSkphPost* PlanSkphTab;
    uint32_t AktiAntal, AnfoAntal, SkphAntal;   // table sizes at allocation

    PlanPeriode* PeriodeTab;  // 1-based
    uint32_t* PPeriode;       // per value column: its period's index
    uint32_t* ObjTabX;        // per value column: its own index
    uint32_t* UgeTab;         // per value column: yyyyww, 0 for whole-plan and period columns
    uint32_t* PeriodeSortTab; // period indexes by first week

    uint32_t KolAntal;        // value columns built
    uint32_t KolAlloc;        // value columns allocated
    uint32_t RaekkerAlloc;    // rows whose cell tables are allocated
    uint32_t LXAntal;
    uint32_t RXAntal;
    uint32_t PeriodeAntal;    // periods of the current plan group

    uint16_t* AnfoSkfaKrydsTab;     // KrydsFag x KrydsAnfo: cell skfa + anfo x KrydsFag
    uint32_t KrydsFag, KrydsAnfo;   // its dimensions (subject and employment records + 1)
    uint32_t* AnfoSkfaListeTab;     // employment-subject list
    PlanSkemaAnfo* SkemaAnfoTab;    // schedule teachers, per row
    uint32_t SkemaAnfoAntal;        // its entries

    char View;                // 'A', 'M', 'O'

    uint32_t Fradato, Tildato;          // the current plan group's
    uint32_t DatoFra, DatoTil;          // the date range (SetPlanDateRange)
    uint32_t UgeFra, UgeTil;
    uint32_t MndFra, MndTil;            // yyyymm
    uint32_t AarFoerst, AarSidst;
    uint32_t AntalUger;                 // week columns of the planning period

    uint32_t SidsteTast;      // last navigation key, 0 none
    uint32_t SidsteHeltal;
    float SidsteDecimaltal;

    void* hwnd;
    void* hwndParent;
    void* hwndEdit;

    ::Ens Ens;

    GridScroll StyrY, StyrX, StyrZ, StyrLX, StyrRX;
    uint32_t* StyrXRev;       // value column -> shown position
    uint32_t* StyrYRev;       // plan row -> shown position

    PlanSwtPane SwtL, SwtX, SwtR;
    int SwtSlot;              // the row-caption layout of the window
    char SwtObjekt;

    uint32_t VinduesId;       // 40268
    uint32_t Plangruppe;      // current plan group (ffpg record number)
    uint32_t TimeMode;        // 1 hours, 0 lessons
    uint32_t VisSkemaRaekker;
    uint8_t Decimaler;
    uint8_t RaekkeFilter;
    uint8_t PlanMode;
    uint32_t GemAlt;
    uint32_t TraadId;
    void* TraadHandle;
    void* CelleBlokke;        // the slabs the rows' cell blocks are cut from (planmodel.cpp)
};

// ---- Operations -----------------------------------------------------------------------------

// A plan record zeroed, with growth step 100 and minute norms unset where it matters. Freed
// with FreePlan.
Plan* NewPlan();
// Frees the rows, the per-object tables and every array the record owns, then the record.
void FreePlan(Plan* plan);

// Grows Ens.ObjTab, ObjTypeTab and GrundTab together to at least `needed` entries (by the
// growth step, or to the count when that is larger); new entries zeroed. The first call
// allocates capacity + 2 entries.
void GrowPlanObjTab(uint32_t needed, Plan* plan);
// Frees the rows' cell blocks (TalTab, holding PerTab: the slabs), then GrundTab, Ens.ObjTab,
// ObjTypeTab; counts and capacity 0, growth step 100.
void FreePlanRows(Plan* plan);
// Frees and reallocates PlanAktiTab, PlanAnfoTab and PlanSkphTab for the present table sizes
// and gives every employment its sum cells, over/under table and figure blocks.
void AllocPlanAktiAnfoTabs(Plan* plan);
// Frees the per-object tables with everything they point to, AnfoSkfaKrydsTab and the two
// cross tables.
void FreePlanAktiAnfoTabs(Plan* plan);
// FreePlanRows, then AllocPlanAktiAnfoTabs.
void ResetPlanRowTables(Plan* plan);
// Appends an fffagfordl record (a free record, Status 64, its block marked changed); 0 when no
// record could be had, else its number.
uint32_t AppendFffagfordl(const FffagfordlRec& rec);

// Appends a row with zeroed cells (gAntalUger + 2 week cells and as many period cells, in
// one block) and its type; its index. The row's Ens.ObjTab entry is its index. The blocks are
// cut from slabs the plan owns (FreePlanRows frees them): a row's TalTab is never freed alone.
uint32_t AppendPlanRaekke(Plan* plan, uint32_t type);
