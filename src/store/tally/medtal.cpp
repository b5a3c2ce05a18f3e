/*
 * Keeps hours and days per employment and per staff member in tables of cells, and books
 * working-time rows, holiday entitlements and three kinds of postings into them. Month and week
 * cells are found by employment, holiday-year and working-time cells by staff member. The
 * allocators make zeroed tables and note their sizes; the cell functions check against these and
 * give null outside them, which the bookings take as nothing to add. Tables must therefore be
 * allocated before anything is booked, and allocating again drops what was booked. Time postings
 * also reach the activity record and the activity and planning tallies, with the answers about
 * activities and weeks kept while a rebuild runs.
 */
#include "store/tally/medtal.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/threads.h"
#include "store/staffperiods.h"
#include "store/absence.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/globals.h"
#include "store/hours.h"
#include "store/period.h"
#include "store/services_planning.h"
#include "store/settingvalues.h"
#include "store/tallies.h"
#include "store/tally/aktital.h"
#include "store/tally/plantal.h"
#include "store/tally/tallyutil.h"

// Each count beside a table is the size it was allocated with, not the present number of records.
// The cell functions test against it, so a record made later gets null instead of memory past the
// end.
MedTalUgeCelle* MedTalUgeTab = nullptr;
uint32_t MedTalUgeAnfoAntal = 0;
MedTalFerieCelle* MedTalFerieTab = nullptr;
uint32_t MedTalFerieMedaAntal = 0;
MedTalArbejdstidCelle* MedTalArbejdstidTab = nullptr;
uint32_t MedTalArbejdstidMedaAntal = 0;

namespace {

using tally::TabFelt;

// The MedTal cells of every employment: one block, and per employment record a pointer into
// it (null for employments without cells).
MedTalCelle* gMedTalBlok = nullptr;
MedTalCelle** gMedTalPeg = nullptr;
// Entries in gMedTalPeg; 0 while nothing is allocated, which makes AnfoMedTal answer null.
uint32_t gMedTalAnfoAntal = 0;

const TabFelt fMedtalAnfoMeda{&gTabDef_anfo, "meda_id"};
const TabFelt fAktiNavn{&gTabDef_akti, "Aktivitet"};
const TabFelt fMedtalAktiLererTimer{&gTabDef_akti, "AntalLererTimer"};
const TabFelt fHontityType{&gTabDef_hontity, "timetype"};
const TabFelt fFerieMeda{&gTabDef_ferieopg, "meda_id"};
const TabFelt fFerieStart{&gTabDef_ferieopg, "StartDato"};
const TabFelt fFerieOverfoert{&gTabDef_ferieopg, "OverførtFerie"};
const TabFelt fFerieOptjent{&gTabDef_ferieopg, "OptjentFerie"};
const TabFelt fFerieFridage{&gTabDef_ferieopg, "OptjentFerieFridage"};
const TabFelt fArbMeda{&gTabDef_arbejdstid, "meda_id"};
const TabFelt fArbDato{&gTabDef_arbejdstid, "Dato"};
const TabFelt fArbMinutter{&gTabDef_arbejdstid, "Minutter"};
const TabFelt fArbBidrag{&gTabDef_arbejdstid, "Bidrag"};
const TabFelt fArbIndbetalt{&gTabDef_arbejdstid, "Indbetalt"};
const TabFelt fArbUndervisning{&gTabDef_arbejdstid, "Undervisning"};

// A row must have the in-use bit and lack the deleted bit; one with both set does not count.
bool Levende(uint8_t status) { return (status & kSyncIBrug) != 0 && (status & kSyncSlettet) == 0; }

// Gives 0 when the employment record is not found; BuildMedTalArbejdstidTab leaves such
// employments out of its lists.
uint32_t MedaAf(uint32_t anfo)
{
    const uint8_t* a = tally::Rec(&gTabData_anfo, &gTabDef_anfo, anfo);
    return a ? tally::U32(a, fMedtalAnfoMeda) : 0;
}

// Pointers and count are reset together, so lookups give null until the next allocation. Cell
// pointers handed out earlier are invalid after this.
void FriMedTalCeller()
{
    TabFree(gMedTalBlok);
    TabFree(gMedTalPeg);
    gMedTalBlok = nullptr;
    gMedTalPeg = nullptr;
    gMedTalAnfoAntal = 0;
}

// Zeroed cells for every employment whose status is exactly 10 or 30.
void NyeMedTalCeller()
{
    FriMedTalCeller();
    const uint32_t n = tally::Antal(&gTabData_anfo);
    // Without employment records the pointer table stays null, so MedTalAllokeret still answers
    // false.
    if (n == 0) return;
    // One cell more than the months, since month columns count from 1 and cell 0 stays zero: 12
    // months give 13 cells per employment.
    const size_t bredde = size_t(gAntalMdr) + 1;
    std::vector<uint32_t> med;
    for (uint32_t r = 1; r < n; ++r) {
        const uint8_t* a = tally::Rec(&gTabData_anfo, &gTabDef_anfo, r);
        const uint8_t st = a ? tally::StatusOf(&gTabDef_anfo, a) : 0;
        if (st == kStatusOwn || st == kStatusForeign) med.push_back(r);
    }
    gMedTalPeg = tally::AllokerTab<MedTalCelle*>(n, "anfoRec->MedTal != NULL");
    gMedTalBlok = tally::AllokerTab<MedTalCelle>(med.size() * bredde, "anfoRec->MedTal != NULL");
    // The block holds only the chosen employments, packed in record order. With 13 cells each, the
    // third one chosen (i = 2) starts at cell 26; the employments not chosen keep their null
    // pointer.
    for (size_t i = 0; i < med.size(); ++i) gMedTalPeg[med[i]] = gMedTalBlok + i * bredde;
    gMedTalAnfoAntal = n;
}

// Goes from the employment to its staff member, so several employments of one person share a cell.
// A date outside the period gives index -1, which MedTalFerieCelleFor turns into null.
MedTalFerieCelle* FerieCelle(uint32_t anfo, uint32_t dato)
{
    return MedTalFerieCelleFor(MedaAf(anfo), TallyFerieAar(dato));
}

}  // namespace

// --- Cells ----------------------------------------------------------------------------------

MedTalCelle* AnfoMedTal(uint32_t anfo)
{
    return anfo < gMedTalAnfoAntal && gMedTalPeg ? gMedTalPeg[anfo] : nullptr;
}

bool MedTalAllokeret() { return gMedTalPeg != nullptr; }

// Column 0 is refused too, which is what keeps the first cell of an employment zero.
MedTalCelle* MedTalCell(uint32_t anfo, int mndKol)
{
    MedTalCelle* c = AnfoMedTal(anfo);
    return c && mndKol >= 1 && mndKol <= gAntalMdr ? c + mndKol : nullptr;
}

MedTalUgeCelle* MedTalUgeCell(uint32_t anfo, int ugeKol)
{
    if (!MedTalUgeTab || anfo >= MedTalUgeAnfoAntal || ugeKol < 1 || ugeKol > gAntalUger) return nullptr;
    // The week is the outer index. With MedTalUgeAnfoAntal 101, week column 3 of employment 7 is
    // cell 3 x 101 + 7 = 310.
    return MedTalUgeTab + size_t(ugeKol) * MedTalUgeAnfoAntal + anfo;
}

MedTalFerieCelle* MedTalFerieCelleFor(uint32_t meda, int ferieAar)
{
    // Holiday-year indexes start at 0, unlike month and week columns, so only negative ones are
    // refused at the low end. The test must come before the cast to size_t, which would turn -1
    // into a huge index.
    if (!MedTalFerieTab || meda >= MedTalFerieMedaAntal || ferieAar < 0 || ferieAar > gAntalFerieAar)
        return nullptr;
    return MedTalFerieTab + size_t(meda) * (size_t(gAntalFerieAar) + 1) + size_t(ferieAar);
}

int TallyFerieAar(uint32_t dato)
{
    // One shared day with the planning period is enough: only a holiday year that ends before the
    // period's first day or starts after its last is refused.
    if (!IsValidDate(dato) || HolidayYearEnd(dato) < gFraDato || HolidayYearStart(dato) > gTilDato)
        return -1;
    const int i = HolidayYearIndex(dato);
    return i >= 0 && i <= gAntalFerieAar ? i : -1;
}

MedTalArbejdstidCelle* MedTalArbejdstidCelleFor(uint32_t meda, int mndKol)
{
    // The column test keeps staff members apart: with 12 months, column 13 of staff member 5 would
    // be cell 5 x 13 + 13 = 78, which is cell 0 of staff member 6.
    if (!MedTalArbejdstidTab || meda >= MedTalArbejdstidMedaAntal || mndKol < 1 || mndKol > gAntalMdr)
        return nullptr;
    return MedTalArbejdstidTab + size_t(meda) * (size_t(gAntalMdr) + 1) + size_t(mndKol);
}

// --- Allocation -----------------------------------------------------------------------------

void AllocMedTal() { NyeMedTalCeller(); }

// Renews the month cells along with the week table, so both start from zero in the same
// recalculation. Pointers to month cells taken before the call are invalid after it.
void AllocMedTalUge()
{
    NyeMedTalCeller();
    TabFree(MedTalUgeTab);
    MedTalUgeAnfoAntal = tally::Antal(&gTabData_anfo) + 1;
    MedTalUgeTab = tally::AllokerTab<MedTalUgeCelle>((size_t(gAntalUger) + 1) * MedTalUgeAnfoAntal,
                                                    "MedTalUgeTab != NULL");
}

void FreeMedTal()
{
    FriMedTalCeller();
    TabFree(MedTalUgeTab);
    MedTalUgeTab = nullptr;
    MedTalUgeAnfoAntal = 0;
}

void AllocMedTalFerieTab()
{
    // The old table goes first; planned and taken days booked in it are lost and have to be booked
    // again.
    FreeMedTalFerieTab();
    MedTalFerieMedaAntal = tally::Antal(&gTabData_meda) + 1;
    MedTalFerieTab = tally::AllokerTab<MedTalFerieCelle>((size_t(gAntalFerieAar) + 1) * MedTalFerieMedaAntal,
                                                        "MedTalFerieTab != NULL");
}

void AllocMedTalArbejdstidTab()
{
    FreeMedTalArbejdstidTab();
    MedTalArbejdstidMedaAntal = tally::Antal(&gTabData_meda) + 1;
    MedTalArbejdstidTab = tally::AllokerTab<MedTalArbejdstidCelle>(
        (size_t(gAntalMdr) + 1) * MedTalArbejdstidMedaAntal, "MedTalArbejdstidTab != NULL");
}

void FreeMedTalFerieTab()
{
    TabFree(MedTalFerieTab);
    MedTalFerieTab = nullptr;
    MedTalFerieMedaAntal = 0;
}

void FreeMedTalArbejdstidTab()
{
    TabFree(MedTalArbejdstidTab);
    MedTalArbejdstidTab = nullptr;
    MedTalArbejdstidMedaAntal = 0;
}

// --- Builds from master data ----------------------------------------------------------------

void BuildMedTalFerieTab()
{
    // Fills only the three entitlement fields of a new table. The planned and taken counts come
    // from BogforFeriedag, so those bookings must follow this build, not precede it.
    AllocMedTalFerieTab();
    const uint32_t n = tally::Antal(&gTabData_ferieopg);
    for (uint32_t r = 1; r < n; ++r) {
        const uint8_t* f = tally::Rec(&gTabData_ferieopg, &gTabDef_ferieopg, r);
        if (!f || !IsOwnLiveStatus(tally::StatusOf(&gTabDef_ferieopg, f))) continue;
        const uint32_t meda = tally::U32(f, fFerieMeda);
        if (!tally::Rec(&gTabData_meda, &gTabDef_meda, meda)) continue;
        // The row's start date alone picks the holiday year; a row of a year outside the planning
        // period is skipped.
        MedTalFerieCelle* c = MedTalFerieCelleFor(meda, TallyFerieAar(tally::U32(f, fFerieStart)));
        if (!c) continue;
        // The entitlements are hundredths of a day: x 10 gives thousandths.
        c->FerieOverfoert = tally::I32(f, fFerieOverfoert) * 10;
        // The values are set, not added: if two live rows share staff member and holiday year, the
        // one with the higher record number stands. A stored 250 (2.5 days) becomes 2500.
        c->FerieOptjent = tally::I32(f, fFerieOptjent) * 10;
        c->FridageOptjent = tally::I32(f, fFerieFridage) * 10;
    }
}

// The working-time table is new here, but in norm-system mode teaching hours are also added to the
// MedTal month cells, which this build does not zero. Those cells must be freshly allocated before
// each run, or the hours count twice.
void BuildMedTalArbejdstidTab()
{
    AllocMedTalArbejdstidTab();
    // The employments of each staff member, for the teaching minutes of norm-system mode.
    std::vector<std::vector<uint32_t>> anfoAf;
    if (gNormsystem != 0) {
        anfoAf.resize(MedTalArbejdstidMedaAntal);
        const uint32_t nAnfo = tally::Antal(&gTabData_anfo);
        for (uint32_t a = 1; a < nAnfo; ++a) {
            // Turns the employment-to-staff link round once, so that the row loop need not search
            // all employments for each row.
            const uint32_t m = MedaAf(a);
            if (m != 0 && m < anfoAf.size()) anfoAf[m].push_back(a);
        }
    }
    const uint32_t n = tally::Antal(&gTabData_arbejdstid);
    for (uint32_t r = 1; r < n; ++r) {
        const uint8_t* w = tally::Rec(&gTabData_arbejdstid, &gTabDef_arbejdstid, r);
        if (!w || !IsOwnLiveStatus(tally::StatusOf(&gTabDef_arbejdstid, w))) continue;
        const uint32_t meda = tally::U32(w, fArbMeda);
        if (!tally::Rec(&gTabData_meda, &gTabDef_meda, meda)) continue;
        const int c = tally::MaanedKolonne(tally::U32(w, fArbDato));
        MedTalArbejdstidCelle* celle = MedTalArbejdstidCelleFor(meda, c);
        if (!celle) continue;   // dated outside the planning period
        const uint32_t undervisning = tally::U32(w, fArbUndervisning);
        // Each employment of the staff member gets the full teaching time, not a share: 90 minutes
        // add 1.5 hours to both of two employments. Indexing anfoAf is in range because a non-null
        // celle proves meda is below MedTalArbejdstidMedaAntal, the size of the list.
        if (gNormsystem != 0)
            for (uint32_t a : anfoAf[meda])
                if (MedTalCelle* mc = MedTalCell(a, c)) mc->Tal[MedTalFelt::UndervisTimer] += float(undervisning) / 60.0f;
        celle->ArbMinutter += int32_t(tally::U32(w, fArbMinutter));
        celle->ArbBidrag += float(tally::U32(w, fArbBidrag)) / 60.0f;
        // Read as signed, unlike the minute fields, so a negative value lowers the sum; 250 adds
        // 2.5 hours.
        celle->ArbIndbetalt += float(tally::I32(w, fArbIndbetalt)) / 100.0f;
        celle->UndervistTimer += float(undervisning) / 60.0f;
    }
}

void BogforFeriedag(uint32_t anfo, uint32_t dato, bool fridag, int32_t maengde1000, int faktor)
{
    MedTalFerieCelle* c = FerieCelle(anfo, dato);
    if (!c) return;
    // The amount only decides between whole and half day. With a daily norm of 7400, an amount of
    // 3700 gives 500 and 3701 gives 1000; faktor -1 takes the same figure back. Where the norm is
    // 0, any positive amount makes a whole day.
    const int32_t dag = (maengde1000 > DailyNorm(anfo, dato) / 2 ? 1000 : 500) * faktor;
    const bool planlagt = dato > Today();
    if (fridag) (planlagt ? c->FridagePlanlagt : c->FridageAfholdt) += dag;
    else (planlagt ? c->FeriePlanlagt : c->FerieAfholdt) += dag;
}

// --- Postings -------------------------------------------------------------------------------

namespace {

// What an activity's type code makes of a posting on it: time off, care day, holiday or none.
enum class PostKlasse : uint8_t { Ingen, Afspadsering, Omsorg, Ferie };

// The tests run in order and the first match decides, so a code that is both time off and holiday
// would count as time off.
PostKlasse PostKlasseNu(uint32_t akti)
{
    std::string aktiType, kode;
    GetAktiTypeKode(akti, &aktiType, &kode);
    if (kode.empty()) return PostKlasse::Ingen;
    if (IsAfspadseringType(kode)) return PostKlasse::Afspadsering;
    if (kode == "O") return PostKlasse::Omsorg;
    if (IsFerieType(kode)) return PostKlasse::Ferie;
    return PostKlasse::Ingen;
}

// What a posting asks of its activity: the class of its type code, and whether its name
// begins with '+'.
struct AktiPost {
    PostKlasse klasse;
    bool plus;
};

// Taking the first character with substr also works for an empty name, which simply does not equal
// "+".
AktiPost AktiPostNu(uint32_t akti, const uint8_t* rec)
{
    return {PostKlasseNu(akti), tally::Txt(rec, fAktiNavn).substr(0, 1) == "+"};
}

// The same, kept per activity through a rebuild (the activities do not change in it).
AktiPost AktiPostAf(uint32_t akti, const uint8_t* rec)
{
    const uint64_t nr = TallyRebuildNumber();
    const uint32_t antal = tally::Antal(&gTabData_akti);
    // Outside a rebuild the number is 0 and the activity is asked afresh each time, since it may
    // have been edited since the last posting.
    if (nr == 0 || akti >= antal) return AktiPostNu(akti, rec);
    // The class in the low bits, 8 for '+'; -1 not asked yet.
    struct Svar {
        std::vector<int8_t> svar;
        uint64_t nr = 0;
    };
    Svar& h = ThreadKept<Svar>();
    // A new rebuild number throws all kept answers away. The list is sized once per rebuild, so
    // indexing it relies on no activity being added meanwhile.
    if (h.nr != nr) {
        h.svar.assign(antal, -1);
        h.nr = nr;
    }
    int8_t& v = h.svar[akti];
    if (v < 0) {
        const AktiPost a = AktiPostNu(akti, rec);
        // The holiday class (3) with '+' packs to 11, and unpacks as 11 & 7 = 3 and 11 & 8 set.
        // Packed values are never negative, so -1 stays free to mean not asked. A new class must
        // keep within the low three bits.
        v = int8_t(uint8_t(a.klasse) | (a.plus ? 8 : 0));
    }
    return {PostKlasse(v & 7), (v & 8) != 0};
}

// The week column and weekday of a posting's date. A rebuild keeps the answers of the last
// dates seen, one slot per date modulo 64: a month's postings share its few dates.
void UgeKolonneOgDag(uint32_t dato, uint32_t* kol, int* ugedag)
{
    auto beregn = [dato](uint32_t* k, int* d) {
        uint32_t uge = 0;
        DateToWeek(dato, &uge, d);
        *k = uint32_t(WeekToColumn(uge));
    };
    const uint64_t nr = TallyRebuildNumber();
    if (nr == 0) return beregn(kol, ugedag);
    struct Svar {
        uint64_t nr;
        uint32_t dato, kol;
        int ugedag;
    };
    // Zeroed slots carry rebuild number 0, which never matches here because that case has already
    // returned.
    thread_local Svar svar[64] = {};
    Svar& v = svar[dato % 64];
    // The date must be compared as well as the rebuild number, because different dates can share a
    // slot: 20240101 and 20240229 differ by 128, twice 64. The later one then replaces the
    // earlier, at the cost of a new calculation.
    if (v.nr != nr || v.dato != dato) {
        v.nr = nr;
        v.dato = dato;
        beregn(&v.kol, &v.ugedag);
    }
    *kol = v.kol;
    *ugedag = v.ugedag;
}

}  // namespace

// Every amount is scaled by faktor, so booking the same posting with 1 and then -1 cancels out,
// provided its fields and the activity's norm and type are unchanged in between.
void BogforTimePostTal(const TimoakRec& p, int faktor)
{
    if (!Levende(p.Status) || p.anfo_id == 0 || p.akti_id == 0) return;
    // Both records are looked up before the first write, so a posting with a missing employment or
    // activity leaves no partial booking.
    if (!tally::Rec(&gTabData_anfo, &gTabDef_anfo, p.anfo_id)) return;
    uint8_t* akti = tally::RecW(&gTabData_akti, &gTabDef_akti, p.akti_id);
    if (!akti) return;
    const double a = faktor;
    const double h = p.Timer / 100.0;
    const int mndKol = tally::MaanedKolonne(p.Dato);
    const char type = p.Type;
    // Capital-letter types are weighted by the activity's minute norm; the small-letter types
    // count the posted hours as they are.
    const bool vaegtet = type == 'F' || type == 'H' || type == 'P' || type == 'A';
    // 60 makes the factor d / 60 equal to 1, so a weighted type without a norm, like an unweighted
    // one, counts its plain hours. With Timer 200 and norm 45 the result is 2.0 x 45 / 60 = 1.5
    // hours.
    double d = 60.0;
    if (vaegtet) {
        float norm = 0.0f;
        bool plusNorm = false;
        if (GetAktiMinutNorm(p.akti_id, p.Dato, &norm, &plusNorm)) d = norm;
    }
    const AktiPost aktiPost = AktiPostAf(p.akti_id, akti);
    const bool plus = aktiPost.plus;

    if (MedTalCelle* c = MedTalCell(p.anfo_id, mndKol)) {
        float* f = c->Tal;
        // On a '+' activity the month cell gets only expected hours, unweighted, whatever the type
        // or class. The activity and planning bookings further down still take place.
        if (plus) {
            f[MedTalFelt::ForventetTimer] += float(h * a);
        } else {
            // Class and type are judged independently, so one posting can count twice over: type
            // 'F' on a holiday activity books a holiday day here and adds holiday hours in the
            // next switch.
            switch (aktiPost.klasse) {
            case PostKlasse::Afspadsering: f[MedTalFelt::AfspAfholdt] += float(h * a * d / 60.0); break;
            case PostKlasse::Omsorg: f[MedTalFelt::OmsorgAfholdt] += float(h * d * a / 60.0); break;
            // Timer is in hundredths of an hour and the day booking wants thousandths: 740 becomes
            // 7400.
            case PostKlasse::Ferie: BogforFeriedag(p.anfo_id, p.Dato, false, p.Timer * 10, faktor); break;
            case PostKlasse::Ingen: break;
            }
            switch (type) {
            case 'A': f[MedTalFelt::AndreTimer] += float(h * a * d / 60.0); break;
            case 'F':
            case 'H': f[MedTalFelt::FerieTimer] += float(h * a * d / 60.0); break;
            case 'P': f[MedTalFelt::PaedTimer] += float(h * a * d / 60.0); break;
            case 'a':
            case 'b': f[MedTalFelt::AndreTimer] += float(h * a); break;
            case 'e': f[MedTalFelt::EksamenTimer] += float(h * a); break;
            case 'f':
            case 'h': f[MedTalFelt::FerieTimer] += float(h * a); break;
            case 'k':
            case 'u': f[MedTalFelt::UndervisTimer] += float(h * a); break;
            case 'p': f[MedTalFelt::PaedTimer] += float(h * a); break;
            case 'r': f[MedTalFelt::RetteTimer] += float(h * a); break;
            default: break;
            }
        }
    }

    // The activity: its teacher hours (thousandths, kept modulo 2^32 so that -1 undoes +1)
    // and the posting hours of its month cell.
    int32_t laererTimer = 0;
    double postTimer = 0.0;
    if (vaegtet) {
        // The same weighting in thousandths: 200 x 45 x 10 / 60 = 1500. The cast cuts towards
        // zero, so plus and minus postings give figures of equal size and cancel exactly.
        laererTimer = int32_t(a * p.Timer * d * 10.0 / 60.0);
        postTimer = h * a * d / 60.0;
    } else if (std::string_view("abefhkpru").find(type) != std::string_view::npos) {
        laererTimer = int32_t(p.Timer * faktor * 10);
        postTimer = h * a;
    }
    // This total belongs to the activity as a whole, not to a month, so a posting dated outside
    // the planning period counts here though it finds no month cell.
    if (laererTimer != 0)
        WrU32(akti + fMedtalAktiLererTimer.Off(), RdU32(akti + fMedtalAktiLererTimer.Off()) + uint32_t(laererTimer));
    if (postTimer != 0.0)
        if (AktiTalCelle* c = AktiTalCell(p.akti_id, mndKol)) c->PostTimer += float(postTimer);

    // The planning tally gets the unweighted hours, even for weighted types. The week is worked
    // out only when it is needed, and AddPlanTalPost itself drops weeks outside the period.
    if (p.Timer != 0 && PlanTalAktiv()) {
        uint32_t ugeKol = 0;
        int ugedag = 0;
        UgeKolonneOgDag(p.Dato, &ugeKol, &ugedag);
        AddPlanTalPost(p.akti_id, p.anfo_id, uint32_t(mndKol), ugeKol, ugedag, type, float(h * a));
    }
}

// Starts with the same test as BogforTimePostTal and follows the same addresses, so a change to
// what is booked there belongs here too. Prefetches are only hints: leaving one out changes speed,
// not results.
void ForberedTimePostTal(const TimoakRec& p)
{
    if (!Levende(p.Status) || p.anfo_id == 0 || p.akti_id == 0) return;
    if (p.anfo_id < gTabData_anfo.wRecCnt && gTabData_anfo.pbTab)
        __builtin_prefetch(gTabData_anfo.pbTab + size_t(p.anfo_id) * size_t(gTabDef_anfo.RecSize));
    // The offset is tested before the cast to size_t, since a negative one would give a
    // meaningless address. The final argument 1 announces a write.
    if (const int off = fMedtalAktiLererTimer.Off(); off >= 0 && p.akti_id < gTabData_akti.wRecCnt && gTabData_akti.pbTab)
        __builtin_prefetch(gTabData_akti.pbTab + size_t(p.akti_id) * size_t(gTabDef_akti.RecSize) + size_t(off), 1);
    const int mndKol = tally::MaanedKolonne(p.Dato);
    if (MedTalCelle* c = MedTalCell(p.anfo_id, mndKol)) __builtin_prefetch(c, 1);
    if (AktiTalCelle* c = AktiTalCell(p.akti_id, mndKol)) __builtin_prefetch(c, 1);
    if (p.Timer != 0 && PlanTalAktiv()) {
        uint32_t ugeKol = 0;
        int ugedag = 0;
        UgeKolonneOgDag(p.Dato, &ugeKol, &ugedag);
        ForberedPlanTalPost(p.akti_id, p.anfo_id, ugeKol);
    }
}

// Can only add; there is no faktor to take a posting back, so the month cells must be zero before
// the postings are summed again. The month column comes from the caller and is not checked against
// the posting.
void UdplatimTilMedTal(int mndKol, const UdplatimRec* post)
{
    if (!post || !Levende(post->Status)) return;
    MedTalCelle* c = MedTalCell(post->anfo_id, mndKol);
    if (!c) return;
    // The -1 never serves as an index, because a type without a field returns in the default
    // branch.
    int felt = -1;
    switch (post->Type) {
    case 'k':
    case 'u': felt = MedTalFelt::UdplU; break;
    case 'r': felt = MedTalFelt::UdplR; break;
    case 'e': felt = MedTalFelt::UdplE; break;
    case 'f':
    case 'h': felt = MedTalFelt::UdplF; break;
    case 'a': felt = MedTalFelt::UdplA; break;
    case 'p': felt = MedTalFelt::UdplP; break;
    default: return;
    }
    c->Tal[felt] += float(post->Timer) / 100.0f;
}

// Adds only, like UdplatimTilMedTal. The fee type record's code picks the float, and a posting
// with a missing fee type or an unlisted code adds nothing.
void HontimTilMedTal(int mndKol, const HontimRec* post)
{
    if (!post || !Levende(post->Status)) return;
    MedTalCelle* c = MedTalCell(post->anfo_id, mndKol);
    const uint8_t* ty = tally::Rec(&gTabData_hontity, &gTabDef_hontity, post->hontity_id);
    if (!c || !ty) return;
    const std::string_view kode = tally::Txt(ty, fHontityType);
    const float enheder = float(post->Enheder) / 100.0f;
    float* f = c->Tal;
    // Codes are compared whole, so "A9" and "AA" are distinct types. For "A9", 200 units give 200
    // x 1.5 / 100 = 3.0 hours of time off.
    if (kode == "31" || kode == "3B" || kode == "F" || kode == "G") f[MedTalFelt::HonorarEnheder] += enheder;
    else if (kode == "AF") f[MedTalFelt::AfspAfholdt] += enheder;
    else if (kode == "A9") f[MedTalFelt::AfspAfholdt] += float(post->Enheder) * 1.5f / 100.0f;
    else if (kode == "AA") f[MedTalFelt::AfspPrimo] += enheder;
    else if (kode == "O") {
        // The sign separates earned from taken: -100 adds 1.0 to the care days taken, so both
        // floats only grow.
        if (post->Enheder >= 0) f[MedTalFelt::OmsorgOptjent] += enheder;
        else f[MedTalFelt::OmsorgAfholdt] += -enheder;
    }
}
