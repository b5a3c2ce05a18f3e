// The master-data window's texts and panes.
#include "windows/stam.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "kit/grid.h"
#include "store/staffperiods.h"
#include "store/absence.h"
#include "store/budget.h"
#include "store/calcfields.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/dictionary.h"
#include "store/eventrows.h"
#include "store/events.h"
#include "store/format.h"
#include "store/globals.h"
#include "store/hours.h"
#include "store/period.h"
#include "store/periodsums.h"
#include "store/predicates.h"
#include "store/recfields.h"
#include "store/services.h"
#include "store/services_stafftime.h"
#include "store/settingvalues.h"
#include "store/sort.h"
#include "store/tabdata.h"
#include "store/tally/plantal.h"
#include "store/avs.h"
#include "windows/slet.h"

// Builds every text and list the window shows for one record, chosen by a kind letter ('K', 'M',
// otherwise a room) and a record number. Single items and header cells are formatted straight from
// the tables. The panes work in two stages: StamBuildPanes fills the lists in a StamPaneler, and
// the cell functions then turn one list row, counted from 1, into text. The subject pass must run
// first, because it sets the period and the role totals that the timer list is built from. Dated
// lookups hang on StamViewDate, so the texts follow the selected week column.
const char kStamFodnote[] = "( * ) = Budgettal passer ikke til medarbejderes opgørelsesperiode!";

namespace {

// Formats into a fixed buffer, so a result longer than 511 bytes is cut there instead of growing.
std::string Fmt(const char* f, ...)
{
    char buf[512];
    va_list ap;
    va_start(ap, f);
    std::vsnprintf(buf, sizeof buf, f, ap);
    va_end(ap);
    return buf;
}

// Looks the table up by name on each call and caches nothing. Both pointers start as null, and the
// readers below test def before they search for a field.
Tabel Tab(const char* navn)
{
    Tabel t{nullptr, nullptr};
    FindTabByName(navn, &t.def, &t.data);
    return t;
}

// Field `felt` of record nr of a table, as text without trailing blanks; "" when the record
// is not there.
std::string Felt_(const Tabel& t, uint32_t nr, const char* felt)
{
    if (!t.def || !RecFra1(t, nr)) return {};
    const int f = FindFieldByName(t.def, felt);
    // An unknown field name gives the same empty text as a missing record, so a caller cannot tell
    // the two apart.
    if (f < 0) return {};
    std::string s = FieldToText(t.def, t.data, nr, f);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Reads the raw value at the field's offset. A missing record or field gives 0, the same as a
// stored 0, which Ref above relies on when it treats 0 as no reference.
uint32_t U32(const Tabel& t, uint32_t nr, const char* felt)
{
    const uint8_t* r = RecFra1(t, nr);
    const int f = t.def ? FindFieldByName(t.def, felt) : -1;
    return r && f >= 0 ? RdU32(r + t.def->Felt[f].Offset) : 0;
}
float F32(const Tabel& t, uint32_t nr, const char* felt)
{
    const uint8_t* r = RecFra1(t, nr);
    const int f = t.def ? FindFieldByName(t.def, felt) : -1;
    return r && f >= 0 ? RdF32(r + t.def->Felt[f].Offset) : 0.0f;
}
// The eight bytes are copied out rather than read through a double pointer, since a field's offset
// in a packed record need not be aligned for a double.
double F64(const Tabel& t, uint32_t nr, const char* felt)
{
    const uint8_t* r = RecFra1(t, nr);
    const int f = t.def ? FindFieldByName(t.def, felt) : -1;
    if (!r || f < 0) return 0.0;
    double d;
    std::memcpy(&d, r + t.def->Felt[f].Offset, sizeof d);
    return d;
}
// A missing record or field gives a blank, so a %c format still prints one character. Code that
// compares the result must therefore check for the record itself, as StamMergeRoomRoles does.
char Chr(const Tabel& t, uint32_t nr, const char* felt)
{
    const uint8_t* r = RecFra1(t, nr);
    const int f = t.def ? FindFieldByName(t.def, felt) : -1;
    return r && f >= 0 ? char(r[t.def->Felt[f].Offset]) : ' ';
}

// The referred record's field, "" when the reference is 0 or its record missing.
std::string Ref(const Tabel& t, uint32_t nr, const char* refFelt, const char* tabel, const char* felt)
{
    return Felt_(Tab(tabel), U32(t, nr, refFelt), felt);
}

// The width only pads on the right; a longer value is not shortened to it.
std::string MedLabel(int label, const std::string& v, int width)
{
    return Fmt("%s %-*s", StamFieldLabel(label), width, v.c_str());
}

// The stamp is a decimal number whose digits are date, hour, minute and two final digits that are
// dropped. 20240315142530 gives 20240315 from the division by 1000000, then 14 and 25 from the two
// remainders, shown as "20240315 14:25".
std::string Opdtid(double v)
{
    const int64_t x = int64_t(v);
    return Fmt("%s %ld %02d:%02d", StamFieldLabel(24), long(x / 1000000), int((x / 10000) % 100),
               int((x / 100) % 100));
}

// "%3i,%02i m" of metres rounded to hundredths first (7.999 gives "  8,00").
std::string Meter(const char* navn, float v)
{
    const long c = std::lround(double(v) * 100.0);
    // The remainder is made positive so that a minus sign appears only before the whole metres:
    // -7.25 becomes -725 and prints as " -7,25".
    return Fmt("%s: %3ld,%02ld m", navn, c / 100, std::labs(c % 100));
}

const char kMinusMinus[] = "--";

// Label and value are separate items for the main names, which lets the value carry its own
// colour, 7. For a missing record or an item number that does not belong to this kind the result
// is false, and StamItemText then clears the text.
bool AktiTekst(uint32_t rec, int item, int w, std::string& s, int& farve)
{
    const Tabel t = SletTabel('K');
    if (!RecFra1(t, rec)) return false;
    switch (item) {
    case 1: s = StamFieldLabel(2); return true;
    case 2: s = Fmt("%-*s", w, Felt_(t, rec, "Aktivitet").c_str()); farve = 7; return true;
    case 3: s = StamFieldLabel(4); return true;
    case 4: s = Fmt("%-*s", w, Felt_(t, rec, "Kort_betegnelse").c_str()); farve = 7; return true;
    case 5: s = StamFieldLabel(6); return true;
    case 6: s = Fmt("%-*s", w, Felt_(t, rec, "Betegnelse").c_str()); farve = 7; return true;
    case 8: s = Fmt("%i - %-*i", int(U32(t, rec, "Fradato")), w, int(U32(t, rec, "Tildato"))); return true;
    case 9: s = MedLabel(9, Ref(t, rec, "akgr_id", "akgr", "Afdeling"), w); return true;
    case 10: s = MedLabel(10, Ref(t, rec, "udgr_id", "udgr", "Betegnelse"), w); return true;
    case 11: s = MedLabel(11, Ref(t, rec, "anom_id", "anom", "Betegnelse"), w); return true;
    case 13: s = MedLabel(13, Ref(t, rec, "pom_id", "pom", "Kort_betegnelse"), w); return true;
    case 14: s = MedLabel(14, Ref(t, rec, "acsa_id", "acsa", "Betegnelse"), w); return true;
    case 15: s = MedLabel(15, Ref(t, rec, "risy_id", "risy", "Ringesystem"), w); return true;
    case 16: s = Fmt("%s %-*c", StamFieldLabel(16), w, Chr(t, rec, "Skkord")); return true;
    case 17: s = MedLabel(17, Ref(t, rec, "skka_id", "skka", "Betegnelse"), w); return true;
    case 18: s = Fmt("%s %-*c", StamFieldLabel(18), w, Chr(t, rec, "Aflyst")); return true;
    case 20: s = MedLabel(20, Felt_(t, rec, "Kvotient"), w); return true;
    case 21: s = Fmt("%s %-*i", StamFieldLabel(21), w, int(U32(t, rec, "StartElever"))); return true;
    case 22: s = Fmt("%s %-*i", StamFieldLabel(22), w, int(U32(t, rec, "SlutElever"))); return true;
    case 23: {
        // This kind of activity has no student lesson count here, so the item is withheld
        // altogether rather than shown as 0. StamTimerCell leaves its numbers blank by the same
        // test.
        if (IsAktiOvak(rec)) return false;
        int32_t elev = 0;
        SumAktiPeriodeTimer(nullptr, 'L', rec, nullptr, nullptr, &elev, 4);
        // The sum arrives in thousandths of a lesson and is rounded to whole lessons only for
        // display.
        s = Fmt("%s %-*ld", StamFieldLabel(23), w, long(RoundThousandths(elev)));
        return true;
    }
    case 24: s = Opdtid(F64(t, rec, "opdtid")); return true;
    case 26: {
        const uint32_t u = U32(t, rec, "uvfo_id");
        const Tabel uvfo = Tab("uvfo");
        // RecAntal is an exclusive upper limit for record numbers, as in the loops over tables
        // further down. Without a valid reference the whole item is dropped, unlike the Ref items,
        // which keep their label and leave the value blank.
        if (u == 0 || u >= RecAntal(uvfo)) return false;
        s = MedLabel(25, Felt_(uvfo, u, "Titel"), w);
        return true;
    }
    case 27: s = Fmt("MV Bet: %-*s", w, Felt_(t, rec, "Morvika_betegnelse").c_str()); return true;
    }
    return false;
}

// The account period text of item 37.
std::string KontoPeriode(uint32_t anfo, uint32_t dato, int w)
{
    const uint32_t fra = StaffPeriodStart(dato, anfo), til = StaffPeriodEnd(dato, anfo);
    // The setting decides which table names the period: a name from opgperiode, cut to ten bytes,
    // or the code from araf. The dates are the same in both cases.
    if (gNormsystem) {
        std::string navn = Felt_(Tab("opgperiode"), PeriodOpgper(anfo, dato), "KaldeNavn");
        if (navn.size() > 10) navn.resize(10);
        return navn + Fmt(" %u - %-*u", fra, w, til);
    }
    return Fmt("%s %u - %-*u", Felt_(Tab("araf"), PeriodAraf(anfo, dato), "kode").c_str(), fra, w, til);
}

// Combines two records, the employment and the person it points to through meda_id; if either is
// missing, no item gives text. Items that can change over time, such as category, agreement and
// norm, are looked up on the viewed date, so the same item can read differently in another week.
bool AnfoTekst(uint32_t rec, int item, int w, std::string& s, int& farve)
{
    const Tabel t = SletTabel('M');
    const Tabel meda = Tab("meda");
    if (!RecFra1(t, rec)) return false;
    const uint32_t m = U32(t, rec, "meda_id");
    if (!RecFra1(meda, m)) return false;
    const uint32_t dato = StamViewDate();
    switch (item) {
    case 8: s = Fmt("   %i - %-*i", int(U32(t, rec, "Fradato")), w, int(U32(t, rec, "Tildato"))); return true;
    case 9: {
        const Tabel ansk = Tab("ansk");
        const uint32_t a = AnskOnDate(rec, dato);
        s = MedLabel(9, Ref(ansk, a, "afme_id", "afme", "Kode"), w);
        return true;
    }
    case 11: {
        const Tabel ansk = Tab("ansk");
        s = MedLabel(11, Ref(ansk, AnskOnDate(rec, dato), "anom_id", "anom", "Betegnelse"), w);
        return true;
    }
    case 24: s = Opdtid(F64(meda, m, "opdtid")); return true;
    case 30: s = StamFieldLabel(30); return true;
    case 31:
        s = Fmt("%s - %-*s", Felt_(meda, m, "Initialer").c_str(), w, Felt_(t, rec, "Løbenummer").c_str());
        farve = 8;
        return true;
    case 32: s = StamFieldLabel(32); return true;
    case 33: s = Fmt("%-*s", w, Felt_(meda, m, "Navn").c_str()); farve = 8; return true;
    case 34: s = Fmt("Arb.tlf. %-*s", w, Felt_(meda, m, "Arb_tlf").c_str()); return true;
    case 35: s = Fmt("Priv.tlf. %-*s", w, Felt_(meda, m, "Privat_tlf").c_str()); return true;
    case 51: s = Fmt("Mobil tlf. %-*s", w, Felt_(meda, m, "Mobil_tlf").c_str()); return true;
    case 52: s = Fmt("Mail: %-*s", w, Felt_(meda, m, "E-mail").c_str()); return true;
    case 36: s = StamFieldLabel(36); return true;
    case 37: s = KontoPeriode(rec, dato, w); return true;
    case 38: s = MedLabel(38, Felt_(meda, m, "Meda_type"), w); return true;
    case 39: s = MedLabel(39, Felt_(Tab("ansc"), AnscOnDate(rec, dato), "Personalekategori"), w); return true;
    case 40: s = Fmt("%s %-*c", StamFieldLabel(40), w, Chr(Tab("araf"), PeriodAraf(rec, dato), "Norm")); return true;
    case 41: s = MedLabel(41, Felt_(Tab("ansc"), AnscOnDate(rec, dato), "Stillingskode"), w); return true;
    case 43: s = MedLabel(43, Ref(Tab("aftalop"), PeriodAftalop(rec, dato), "aldtil_id", "aldtil", "kode"), w); return true;
    case 42: s = Fmt("%s %-*c", StamFieldLabel(42), w, Chr(t, rec, "Primær_ansættelse")); return true;
    case 44: s = MedLabel(44, Felt_(Tab("araf"), PeriodAraf(rec, dato), "kode"), w); return true;
    case 45:
    case 46:
    case 47: {
        float timer = 0.0f;
        int32_t lek = 0;
        const auto sum = Services<StaffTimeServices>().SumStaffAccount;
        // Only the success of this sum matters here; timer and lek are not displayed. When it
        // fails, or no account service is registered, the item still counts as present and shows
        // "--" right-aligned in four columns, like the numbers it replaces.
        if (!SumAnfoPeriodeTimer('L', rec, gAktuelUgeKolonne, &timer, &lek, 4) || !sum) {
            s = Fmt("%*s", 4, kMinusMinus);
            return true;
        }
        StaffAccount k;
        sum(rec, &k);
        const int32_t v = item == 45   ? k.Vaerdi[kKontoNormIalt]
                          : item == 46 ? k.Vaerdi[kKontoLaestIalt]
                                       : k.Vaerdi[kKontoResultat];
        s = Fmt("%4ld", long(v));
        return true;
    }
    case 48:
    case 49:
    case 50:
    case 53:
    case 54:
    case 55: {
        int32_t primo = 0, afholdt = 0;
        // The last argument selects which of the two balances is fetched: 1 for items 48 to 50, 2
        // for items 53 to 55.
        AfspOmsorgSaldo(rec, 'L', gAktuelUgeKolonne, &primo, &afholdt, item <= 50 ? 1 : 2);
        // Maps both item groups to the same three positions. Items 48, 49 and 50 give 0, 1 and 2,
        // and item 54 gives 6 % 5 = 1, so it shows the used amount just as 49 does. Position 2 is
        // opening balance minus used.
        const int i = (item - 48) % 5;
        s = Fmt("%4ld", long(i == 0 ? primo : i == 1 ? afholdt : primo - afholdt));
        return true;
    }
    }
    return false;
}

// A room needs both its building record and its meda record; if either is missing, every item
// handled here is refused, including those that only use the room's own fields.
bool LokaTekst(uint32_t rec, int item, int w, std::string& s, int& farve)
{
    const Tabel t = SletTabel('L');
    if (!RecFra1(t, rec)) return false;
    const Tabel bygn = Tab("bygn");
    const uint32_t b = U32(t, rec, "bygn_id");
    if (!RecFra1(bygn, b) || !RecFra1(Tab("meda"), U32(t, rec, "meda_id"))) return false;
    switch (item) {
    case 3: s = StamFieldLabel(4); return true;
    case 4: s = Fmt("%-*s", w, Felt_(t, rec, "Betegnelse").c_str()); farve = 10; return true;
    case 8: s = Fmt("%i - %-*i", int(U32(t, rec, "Fradato")), w, int(U32(t, rec, "Tildato"))); return true;
    case 11: s = MedLabel(11, Ref(t, rec, "meda_id", "meda", "Initialer"), w); return true;
    case 24: s = Opdtid(F64(t, rec, "opdtid")); return true;
    case 60: s = StamFieldLabel(61); return true;
    case 61: s = Fmt("%-*s", w, Felt_(t, rec, "Lokalenr").c_str()); farve = 10; return true;
    case 62: s = MedLabel(62, Felt_(bygn, b, "Bygningsnr"), w); return true;
    case 63: s = MedLabel(63, Felt_(t, rec, "Undervisningspladser"), w); return true;
    case 64: s = Fmt("%s %-.0f m2", StamFieldLabel(64), double(F32(t, rec, "Netto_areal"))); return true;
    case 65: s = StamFieldLabel(65); return true;
    case 66: s = Fmt("%-*s", w, Felt_(bygn, b, "Gade").c_str()); return true;
    case 67: s = StamFieldLabel(67); return true;
    case 68: s = Fmt("%-*s", w, Felt_(bygn, b, "Sted").c_str()); return true;
    case 69: s = Meter("Længde", F32(t, rec, "Længde")); return true;
    case 70: s = Meter("Bredde", F32(t, rec, "Bredde")); return true;
    }
    return false;
}

// Dates are whole numbers in the form yyyymmdd, so 20240315 gives 2024. Multiplying a year by
// 10000 and adding 101 or 1231 gives its first or last day.
uint32_t Year(uint32_t dato) { return dato / 10000; }

int UgeKol(uint32_t dato)
{
    uint32_t uge = 0;
    int dag = 0;
    DateToWeek(dato, &uge, &dag);
    // A date outside the loaded weeks lands on the first or last column. std::clamp needs its
    // lower limit not to exceed the upper, so gAntalUger must be at least 1; StamSummaryPeriod
    // checks that before calling.
    return std::clamp(WeekToColumn(uge), 1, gAntalUger);
}

// The object an event row refers to for the kind.
uint32_t RowRef(char art, const SkeRec& s)
{
    // Anything other than 'K' and 'M' is treated as a room.
    return art == 'K' ? s.akti_id : art == 'M' ? s.anfo_id : s.loka_id;
}

// The pointer goes into the vector itself, so it is valid only until the next push_back to p.skfa.
// Callers use it at once or fetch it again after adding a row.
StamSkfaSum* FindSkfa(StamPaneler& p, uint32_t skfa)
{
    for (StamSkfaSum& r : p.skfa)
        if (r.skfa == skfa) return &r;
    return nullptr;
}

void AddRolle(StamPaneler& p, uint32_t rolle, int32_t lek, float timer)
{
    // The role number is used directly as an index into a vector sized from the role table. Role 0
    // means none, and a number beyond the table is dropped rather than stretching the vector.
    if (rolle == 0 || rolle >= p.roller.size()) return;
    p.roller[rolle].lektioner1000 += lek;
    p.roller[rolle].timer += timer;
}

// Sorts record numbers by one field of their table (the sort takes a 1-based list).
void SorterEfterFelt(const Tabel& t, std::vector<uint32_t>& v, int felt)
{
    if (v.size() < 2) return;
    std::vector<uint32_t> liste(v.size() + 1, 0);
    std::copy(v.begin(), v.end(), liste.begin() + 1);
    const int felter[1] = {felt};
    SortRecsByFields(t.data, t.def, nullptr, liste.data(), uint32_t(v.size()), felter, 1, 0, 0);
    std::copy(liste.begin() + 1, liste.end(), v.begin());
}

// Rooms have a role table of their own, so the same role number means different records for a room
// and for the other kinds. Totals in p.roller must be read with the table that fits p.art.
Tabel RolleTabel(char art) { return Tab(art == 'L' ? "lokrolle" : "skemarol"); }

} // namespace

// Codes are close to the item numbers of StamItemText but not the same: item 7 uses code 8, item
// 26 uses 25 and item 60 uses 61. An unknown code gives an empty string, never null, so the result
// can go straight into a %s format.
const char* StamFieldLabel(int code)
{
    switch (code) {
    case 2: return "Aktivitet:";
    case 4: return "Betegnelse - K:";
    case 6: return "Betegnelse - L:";
    case 8: return "Periode:";
    case 9: return "Afd.:";
    case 10: return "Udd.grp.:";
    case 11: return "Ansvar:";
    case 12: return "Afregningsform:";
    case 13: return "Projekt:";
    case 14: return "AC sats:";
    case 15: return "Risy:";
    case 16: return "Akkord:";
    case 17: return "SKKA:";
    case 18: return "Aflyst:";
    case 19: return "TMK:";
    case 20: return "Kvotient:";
    case 21: return "Elever start:";
    case 22: return "Elever slut:";
    case 23: return "Elevlekt:";
    case 24: return "Sidst rettet:";
    case 25: return "UVFO:";
    case 30: return "Initialer:";
    case 32: return "Navn:";
    case 36: return "Arbejdstidsaftale:";
    case 38: return "Medarbejdertype:";
    case 39: return "Personalekategori:";
    case 40: return "Normjustering:";
    case 41: return "Stillingskode:";
    case 42: return "Primær ansættelse:";
    case 43: return "Alderstillæg:";
    case 44: return "Aftale:";
    case 45: return "Norm:";
    case 46: return "Timer:";
    case 47: return "Resultat:";
    case 48: return "Afsp.primo:";
    case 49:
    case 54: return "Afholdt:";
    case 50:
    case 55: return "Rest:";
    case 53: return "Oms.primo:";
    case 61: return "Lokale:";
    case 62: return "Bygnings nr.:";
    case 63: return "Undervisningspladser:";
    case 64: return "Areal:";
    case 65: return "Gade:";
    case 67: return "Sted:";
    case 91: return "Elevlektioner:";
    default: return "";
    }
}

uint32_t StamViewDate()
{
    const int dag = TidsModeInterval[0].AktuelUgedag;
    // Combines the selected week column with the selected weekday. A weekday outside 1 to 7 falls
    // back to day 1, so a usable day number is passed on even when none is chosen.
    return WeekDayToDate(ColumnToWeek(gAktuelUgeKolonne), dag >= 1 && dag <= 7 ? dag : 1);
}

// Items 7 and 999 are the same for every kind and need no record, so they are answered before the
// kind is looked at. On failure the text is set to empty and the colour is still written, 16
// unless a kind changed it. Either output pointer may be null.
bool StamItemText(char art, uint32_t rec, int item, int width, std::string* tekst, int* farve)
{
    std::string s;
    int f = 16;
    bool ok = false;
    if (item == 7) {
        s = StamFieldLabel(8);
        ok = true;
    } else if (item == 999) {
        // A negative width is raised to 0 first, since converting it to size_t would ask for an
        // enormous string.
        s = std::string(size_t(std::max(width, 0)), ' ');
        ok = true;
    } else if (art == 'K') {
        ok = AktiTekst(rec, item, width, s, f);
    } else if (art == 'M') {
        ok = AnfoTekst(rec, item, width, s, f);
    } else if (art == 'L') {
        ok = LokaTekst(rec, item, width, s, f);
    }
    if (tekst) *tekst = ok ? s : std::string();
    if (farve) *farve = f;
    return ok;
}

// Field 101 is the caption and 102 the object's name. Unlike StamItemText, a false result leaves
// both outputs untouched, so the caller must test it before using them. Rooms have no caption
// here, only a name.
bool StamHeaderCell(char art, uint32_t rec, int felt, std::string* tekst, int* farve)
{
    const Tabel t = SletTabel(art);
    std::string s;
    int f = 16;
    if (felt == 101) {
        if (art == 'K') s = "Aktivitet:";
        else if (art == 'M') s = "Medarbejder:";
        else return false;
    } else if (felt == 102) {
        if (!RecFra1(t, rec)) return false;
        if (art == 'K') {
            s = Felt_(t, rec, "Aktivitet");
            f = 7;
        } else if (art == 'M') {
            const Tabel meda = Tab("meda");
            const uint32_t m = U32(t, rec, "meda_id");
            s = Fmt("%s - %s", Felt_(meda, m, "Initialer").c_str(), Felt_(meda, m, "Navn").c_str());
            f = 8;
        } else {
            s = Felt_(t, rec, "Lokalenr");
            f = 10;
        }
    } else {
        return false;
    }
    if (tekst) *tekst = s;
    if (farve) *farve = f;
    return true;
}

std::vector<uint32_t> StamBuildObjTab(char art, uint32_t gruppeMaske)
{
    const Tabel t = SletTabel(art);
    std::vector<uint32_t> v;
    for (uint32_t r = 1; r < RecAntal(t); ++r) {
        const uint8_t st = GetRecStatus(t.data, r, t.def);
        const uint8_t* g = GetRecGruppePtr(t.data, r, t.def);
        // A record is listed when its status is 10 to 29 and its group bits share at least one bit
        // with the mask. A mask of 0 therefore gives an empty list.
        if (st >= 10 && st <= 29 && g && (RdU32(g) & gruppeMaske)) v.push_back(r);
    }
    SorterEfterFelt(t, v, 1);
    return v;
}

// Sets the date range and the range of week columns that the sums cover. An activity uses its own
// dates, optionally cut to the viewed year; a staff member uses the account period, optionally
// widened to whole years; a room uses the viewed calendar year.
void StamSummaryPeriod(StamPaneler& p)
{
    const uint32_t dato = StamViewDate();
    const Tabel t = SletTabel(p.art);
    p.fra = p.til = 0;
    if (p.art == 'K') {
        p.fra = U32(t, p.rec, "Fradato");
        p.til = U32(t, p.rec, "Tildato");
        if (gAktiSumPerAar) {
            // Cuts the activity's period to the year: 20230815 to 20240620 viewed in 2024 becomes
            // 20240101 to 20240620.
            p.fra = std::max(p.fra, Year(dato) * 10000 + 101);
            p.til = std::min(p.til, Year(dato) * 10000 + 1231);
        }
    } else if (p.art == 'M') {
        p.fra = StaffPeriodStart(dato, p.rec);
        p.til = StaffPeriodEnd(dato, p.rec);
        if (gAnfoSumPerAar && p.fra && p.til) {
            // Widens instead of cutting, so a period across New Year covers both years: 20240801
            // to 20250731 becomes 20240101 to 20251231.
            p.fra = Year(p.fra) * 10000 + 101;
            p.til = Year(p.til) * 10000 + 1231;
        }
    } else {
        p.fra = Year(dato) * 10000 + 101;
        p.til = Year(dato) * 10000 + 1231;
    }
    if (p.fra == 0 || p.til == 0 || p.fra > p.til || gAntalUger < 1) {
        // First column 1 and last column 0 form an empty range, so loops over the columns do not
        // run at all.
        p.ugeFra = 1;
        p.ugeTil = 0;
        return;
    }
    // The dates are first limited to the loaded range and then turned into columns. A boundary
    // week can still hold days outside the period, which is why StamBuildSkfa also checks each
    // event's date.
    p.ugeFra = UgeKol(std::max(p.fra, gFraDato));
    p.ugeTil = UgeKol(std::min(p.til, gTilDato));
}

// Moves the totals of roles with the same name to the lowest-numbered record of that name. If
// roles 2 and 5 share a name with 1000 and 3000, role 2 ends with 4000 and role 5 with 0. Emptied
// entries stay in place, because the index is the role number; StamBuildTimer skips them.
void StamMergeRoles(std::vector<StamRolleTal>& roller)
{
    const Tabel t = Tab("skemarol");
    for (size_t i = 1; i < roller.size(); ++i) {
        if (!roller[i].lektioner1000 && roller[i].timer == 0.0f) continue;
        const std::string navn = Felt_(t, uint32_t(i), "Rolle");
        for (size_t j = 1; j < i; ++j) {
            if (Felt_(t, uint32_t(j), "Rolle") != navn || !RecFra1(t, uint32_t(j))) continue;
            roller[j].lektioner1000 += roller[i].lektioner1000;
            roller[j].timer += roller[i].timer;
            roller[i].lektioner1000 = 0;
            roller[i].timer = 0.0f;
            break;
        }
    }
}

void StamMergeRoomRoles(std::vector<StamRolleTal>& roller)
{
    const Tabel t = Tab("lokrolle");
    for (size_t i = 1; i < roller.size(); ++i) {
        if (!roller[i].lektioner1000 && roller[i].timer == 0.0f) continue;
        const char navn = Chr(t, uint32_t(i), "Lokalerolle");
        for (size_t j = 1; j < i; ++j) {
            // The record must be checked as well as the letter, since Chr gives a blank for a
            // missing record and that would match a role whose letter is blank.
            if (!RecFra1(t, uint32_t(j)) || Chr(t, uint32_t(j), "Lokalerolle") != navn) continue;
            roller[j].lektioner1000 += roller[i].lektioner1000;
            roller[j].timer += roller[i].timer;
            roller[i].lektioner1000 = 0;
            roller[i].timer = 0.0f;
            break;
        }
    }
}

// Adds planned lessons to the subject rows for the columns set by StamSummaryPeriod, which must
// have run. The lock is held for the whole walk over the shared table, whose entries count from 1.
// Rooms are left out.
void StamSumPlanLektioner(StamPaneler& p)
{
    if (p.art != 'K' && p.art != 'M') return;
    PlanTalLock laas;
    for (uint32_t i = 1; PlanTal.PlanTab && i <= PlanTal.Antal; ++i) {
        const PlanTalPost& e = PlanTal.PlanTab[i];
        const uint32_t obj = p.art == 'K' ? e.akti_nr : e.anfo_nr;
        if (obj != p.rec || e.skfa_nr == 0 || e.PlanLektioner == 0) continue;
        if (int(e.UgeKol) < p.ugeFra || int(e.UgeKol) > p.ugeTil) continue;
        StamSkfaSum* r = FindSkfa(p, e.skfa_nr);
        if (!r) {
            // A subject that is planned but has no row yet gets one here, so it still shows up in
            // the pane. The pointer is taken after the push, which may have moved the vector's
            // contents.
            p.skfa.push_back({e.skfa_nr, 0, 0, 0, 0});
            r = &p.skfa.back();
        }
        // Each entry is divided by 10 and cut to a whole number before it is added, so two entries
        // of 15 add 1 each. The flag set next makes Budget use this sum ahead of its other
        // sources.
        r->planLektioner += int32_t(e.PlanLektioner / 10);
        r->planlagt = 1;
    }
}

// Rebuilds the subject rows and role totals from scratch. It fixes the period, walks the events of
// each week in it, then merges equal roles and adds the plan. Setting alleRaekker makes a staff
// member's rows come from a full scan of each week instead of the row list kept for that person.
void StamBuildSkfa(StamPaneler& p, char tidsMode, bool alleRaekker)
{
    StamSummaryPeriod(p);
    p.skfa.clear();
    p.afvigelse = false;
    const Tabel roller = RolleTabel(p.art);
    // The role totals are sized and cleared before the record is checked, so a missing record
    // leaves valid zero totals, not those of the previous object.
    p.roller.assign(RecAntal(roller), StamRolleTal{});
    for (size_t i = 0; i < p.roller.size(); ++i) p.roller[i].rolle = uint32_t(i);
    if (!RecFra1(SletTabel(p.art), p.rec)) return;

    const Tabel skph = Tab("skph");
    if (p.art == 'K') {
        // An activity starts with one row for each subject linked to it in skph, so subjects
        // without any event are listed too. Its lesson count is taken from that link; the events
        // below do not add to it.
        for (uint32_t r = 1; r < RecAntal(skph); ++r)
            if (RecFra1(skph, r) && U32(skph, r, "akti_id") == p.rec)
                p.skfa.push_back({U32(skph, r, "skfa_id"), 0, int32_t(U32(skph, r, "AntalLektioner")), 0, 0});
    }
    // Rooms: one mark per weekday and slot of a week; the grid holds the slots of the mode.
    const int slots = tidsMode == 'T' ? 288 : 48;
    std::vector<uint8_t> optaget;
    std::vector<RolleSum> andele;
    std::vector<uint32_t> egne;
    const bool indeks = p.art == 'M' && !alleRaekker;
    for (int kol = p.ugeFra; kol <= p.ugeTil; ++kol) {
        const TabData* uge = SkemabegUgeTabForKolonne(kol);
        if (!uge || !uge->pbTab) continue;
        const uint32_t ugeNr = ColumnToWeek(kol);
        if (p.art == 'L') optaget.assign(size_t(7) * slots, 0);
        if (indeks) egne = SkeRowsOfAnfo(uge, p.rec);
        // The extra one lets a single loop from 1 serve both sources. Three indexed rows give a
        // limit of 4, so i runs 1 to 3 and reads egne[0] to egne[2]; a full scan uses i as the row
        // number itself.
        const uint32_t antal = indeks ? uint32_t(egne.size()) + 1 : uge->wRecCnt;
        for (uint32_t i = 1; i < antal; ++i) {
            const uint32_t r = indeks ? egne[i - 1] : i;
            SkeRec s;
            std::memcpy(&s, uge->pbTab + size_t(r) * sizeof s, sizeof s);
            // Passes over rows that are unused, marked deleted or belonging to another object. The
            // reference is tested on the row itself, before its head row is looked up.
            if (!(s.Status & kSyncIBrug) || (s.Status & kSyncSlettet) || RowRef(p.art, s) != p.rec) continue;
            SkeRec h = s;
            // A row may belong to a group whose first row holds the common data. Day, times and
            // subject are read from that head row, while the role and the activity still come from
            // the row itself. With Forste at 0, or pointing past the week's rows, the row serves
            // as its own head.
            const uint32_t hoved = s.Forste ? uint32_t(s.Forste) : r;
            if (hoved != r && hoved < uge->wRecCnt) std::memcpy(&h, uge->pbTab + size_t(hoved) * sizeof h, sizeof h);
            if (h.Dag < 1 || h.Dag > 7) continue;
            const uint32_t dato = WeekDayToDate(ugeNr, h.Dag);
            if (dato < p.fra || dato > p.til) continue;
            if (p.art == 'K') {
                if (h.skfa_id && !FindSkfa(p, h.skfa_id)) {
                    const uint32_t sp = FindRelRec(skph.data, p.rec, h.skfa_id, skph.def);
                    if (sp && RecFra1(skph, sp))
                        p.skfa.push_back({h.skfa_id, 0, int32_t(U32(skph, sp, "AntalLektioner")), 0, 0});
                }
            } else if (p.art == 'M' && h.skfa_id) {
                if (StamSkfaSum* f = FindSkfa(p, h.skfa_id)) {
                    // For staff each row counts as one lesson, 1000 thousandths, whatever its
                    // length. Rooms further down convert the actual minutes instead.
                    f->lektioner1000 += 1000;
                } else {
                    float enheder = 0.0f;
                    bool anden = false;
                    // The lesson units are fetched only when a subject first appears, using the
                    // date and activity of that first row. The deviation flag is kept on the row,
                    // where StamSkfaCell turns it into a star, and on the whole pane set.
                    GetFagfordlLektionsenheder(h.skfa_id, &enheder, dato, s.akti_id, p.rec, p.fra, p.til, &anden);
                    if (anden) p.afvigelse = true;
                    p.skfa.push_back({h.skfa_id, int32_t(enheder), 1000, uint8_t(anden ? 1 : 0), 0});
                }
            }
            if (p.art == 'L') {
                if (h.skfa_id) {
                    const float lek = AntalStdLektioner(h.Antal_std_lektioner, float(HHMMDiffMinutes(h.Starttid, h.Sluttid)));
                    const int32_t l1000 = int32_t(lek * 1000.0f);
                    if (StamSkfaSum* f = FindSkfa(p, h.skfa_id)) f->lektioner1000 += l1000;
                    else p.skfa.push_back({h.skfa_id, 0, l1000, 0, 0});
                }
                int32_t slot = h.Lektion;
                // Events without a lesson number get their slot from the start time, according to
                // the time mode.
                if (slot == 0) slot = StartLektion(h.risy_id, tidsMode, h.Starttid);
                if (slot < 1 || slot > slots) continue;   // outside the grid: never marked
                // Days and slots both count from 1, hence the subtractions. With 48 slots, day 3
                // and slot 5 give 2 * 48 + 4 = 100.
                uint8_t& m = optaget[size_t(h.Dag - 1) * slots + size_t(slot - 1)];
                // Events sharing a day and slot count only once in the role totals, under the role
                // of the first one met. The subject lessons were added above, so there every
                // parallel event counts.
                if (m) continue;
                m = 1;
                int32_t lek = 0;
                SumAnfoTimerIBeg(int(ColumnWeekNo(kol)), r, 'L', p.rec, ColumnYearIndex(kol), nullptr, &lek,
                                 nullptr, nullptr, false);
                // When the sum reports no lessons, the occupied slot still counts as one lesson of
                // 1000. Hours are 0, as the room pane has none to show.
                AddRolle(p, s.lokrolle_id, lek ? lek : 1000, 0.0f);
                continue;
            }
            andele.clear();
            SumAnfoTimerIBeg(int(ColumnWeekNo(kol)), r, p.art, p.rec, ColumnYearIndex(kol), nullptr, nullptr,
                             nullptr, &andele, false);
            // One row can be split over several roles, so each share is added to its own role. The
            // vector is reused from row to row and must be cleared before each sum.
            for (const RolleSum& a : andele) AddRolle(p, a.Rolle, a.Lektioner1000, a.Timer);
        }
    }
    if (p.art == 'L') {
        StamMergeRoomRoles(p.roller);
    } else {
        StamMergeRoles(p.roller);
        // For activities, sickness roles lose their hours but keep their lessons. This comes after
        // merging, so the entry that collected the totals is the one tested.
        if (p.art == 'K')
            for (StamRolleTal& r : p.roller)
                if (r.rolle && RolleErSygdom(r.rolle)) r.timer = 0.0f;
        StamSumPlanLektioner(p);
    }
}

namespace {

// The budget of a subject row and whether it comes from the plan.
int32_t Budget(const StamPaneler& p, const StamSkfaSum& r, bool medPlan, bool* fraPlan)
{
    *fraPlan = false;
    // Planned lessons found by StamSumPlanLektioner win over every other source, even for a staff
    // member.
    if (r.planlagt) {
        *fraPlan = true;
        return r.planLektioner;
    }
    if (p.art == 'L') return 0;   // rooms have no plan budget
    uint32_t lek = 0, budget = 0;
    if (p.art == 'K') {
        const Tabel skph = Tab("skph");
        int32_t b = int32_t(U32(skph, FindRelRec(skph.data, p.rec, r.skfa, skph.def), "Elevlektioner"));
        // A plan budget replaces the linked student lessons only when it is not 0; otherwise the
        // value from skph stands and is not reported as coming from the plan.
        if (medPlan && SumPlanLektionerBudget(p.rec, r.skfa, 0, &lek, &budget) && budget) {
            b = int32_t(budget);
            *fraPlan = true;
        }
        return b;
    }
    if (SumPlanLektionerBudget(0, r.skfa, p.rec, &lek, &budget) && budget) *fraPlan = true;
    return int32_t(budget);
}

long ElevPaaFag(uint32_t akti, uint32_t skfa)
{
    const Tabel mvsh = Tab("mvsh");
    const Tabel a = SletTabel('K');
    const uint32_t fra = U32(a, akti, "Fradato"), til = U32(a, akti, "Tildato");
    long n = 0;
    for (uint32_t r = 1; r < RecAntal(mvsh); ++r) {
        if (!RecFra1(mvsh, r) || U32(mvsh, r, "akti_id") != akti || U32(mvsh, r, "skfa_id") != skfa) continue;
        // Only entries lying wholly inside the activity's period count. For an activity from
        // 20240101 to 20240630, one that ends on 20240701 is left out.
        if (U32(mvsh, r, "Startdato") < fra || U32(mvsh, r, "Slutdato") > til) continue;
        ++n;
    }
    return n;
}

} // namespace

// While this object lives, computed columns see the activity through the global AktuelAVS. The
// previous value is saved first, so contexts can be nested: StamSortSkfa holds one while
// StamSkfaCell may open another. Other kinds, or record 0, change nothing.
StamAktiKontekst::StamAktiKontekst(const StamPaneler& p) : forrige_(gCalcFieldEditor.AktuelAVS)
{
    if (p.art != 'K' || !p.rec) return;
    avs_ = new AVS{};
    AVSAdd('K', p.rec, avs_, 0, -1.0f);
    gCalcFieldEditor.AktuelAVS = avs_;
}

StamAktiKontekst::~StamAktiKontekst()
{
    // The global is put back before the list is freed, so it never points at released memory.
    // Nested contexts must end in reverse order for the right value to return, which local
    // variables do by themselves.
    gCalcFieldEditor.AktuelAVS = forrige_;
    if (avs_) {
        FreeAVS(avs_);
        delete avs_;
    }
}

// Column numbers up to 200 are fields of the subject record, 254 to 257 are worked out here, and
// the rest go to the registered formatter. A row outside the list, or a computed column for an
// activity without a link to the subject, gives empty text.
std::string StamSkfaCell(const StamPaneler& p, size_t raekke, int felt, int width, int* farve)
{
    if (farve) *farve = 16;
    if (raekke < 1 || raekke > p.skfa.size()) return {};
    const StamSkfaSum& r = p.skfa[raekke - 1];
    if (felt <= 200) {
        const Tabel skfa = Tab("skfa");
        if (!skfa.def || !RecFra1(skfa, r.skfa) || felt < 0 || felt >= skfa.def->AntalFelter) return {};
        std::string s = FieldToText(skfa.def, skfa.data, r.skfa, felt);
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }
    if (p.art == 'K') {
        const Tabel skph = Tab("skph");
        if (!FindRelRec(skph.data, p.rec, r.skfa, skph.def)) return {};
    }
    bool fraPlan = false;
    switch (felt) {
    case 254: return p.art == 'K' ? Fmt("%3ld", ElevPaaFag(p.rec, r.skfa)) : std::string();
    case 255: return Fmt("%4ld", long(RoundThousandths(r.lektioner1000)));
    case 256: {
        const int32_t b = Budget(p, r, true, &fraPlan);
        if (farve && fraPlan && b) *farve = 39;
        // The star takes the first of the four positions, so marked and unmarked budgets keep the
        // same width up to three digits. Colour 39 is set separately, for a non-zero budget that
        // comes from the plan.
        if (p.art != 'K' && r.afvig && b) return Fmt("*%3ld", long(b));
        return Fmt("%4ld", long(b));
    }
    case 257: {
        const int32_t b = Budget(p, r, true, &fraPlan);
        // Shows lessons minus budget, so a shortfall is negative: 12000 thousandths against a
        // budget of 15 gives "  -3".
        return Fmt("%4ld", long(RoundThousandths(r.lektioner1000) - b));
    }
    default: {
        // Another computed column of the subject, seeing the activity.
        const auto format = Services<CalcFieldServices>().Format;
        if (!format) return {};
        const StamAktiKontekst kontekst(p);
        char t[256];
        // The buffer is blank-filled and terminated beforehand, so the text still ends properly if
        // the formatter writes characters without a terminator. The blanks left over are then
        // stripped.
        std::memset(t, ' ', 254);
        t[254] = 0;
        format(nullptr, felt, width, r.skfa, 0, 0, 0, t);
        std::string s(t);
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }
    }
}

void StamSortSkfa(StamPaneler& p, int felt, bool faldende)
{
    // One context is held for the whole sort. All keys are worked out before any row moves,
    // because StamSkfaCell finds its row by position in p.skfa.
    const StamAktiKontekst kontekst(p);
    std::vector<std::pair<std::string, StamSkfaSum>> v;
    for (size_t i = 0; i < p.skfa.size(); ++i) {
        std::string k;
        if (felt <= 200) {
            k = StamSkfaCell(p, i + 1, felt, 0, nullptr);
            DanishSortChars(k.data(), k.size());
        } else {
            // Numbers compare by value: right-aligned in a fixed width.
            std::string c = StamSkfaCell(p, i + 1, felt, 0, nullptr);
            // The star must go first, as atol would stop at it and read the number as 0.
            if (!c.empty() && c[0] == '*') c = c.substr(1);
            // The offset keeps negative values sortable as text: -3 becomes 000099999997 and 5
            // becomes 000100000005. An empty cell sorts as 0.
            k = Fmt("%012ld", long(std::atol(c.c_str())) + 100000000L);
        }
        v.emplace_back(k, p.skfa[i]);
    }
    // Descending order swaps the comparison rather than reversing the result, so rows with equal
    // keys keep their earlier order in both directions.
    std::stable_sort(v.begin(), v.end(), [&](const auto& a, const auto& b) {
        return faldende ? b.first < a.first : a.first < b.first;
    });
    for (size_t i = 0; i < v.size(); ++i) p.skfa[i] = v[i].second;
}

// Lists the totals first and then each role with lessons or hours, by role number. If every role
// is empty, the list stays empty and no total line appears. Index 0 is skipped because it stands
// for no role.
void StamBuildTimer(StamPaneler& p)
{
    p.timer.clear();
    bool noget = false;
    for (size_t i = 1; i < p.roller.size(); ++i)
        if (p.roller[i].lektioner1000 || p.roller[i].timer != 0.0f) noget = true;
    if (!noget) return;
    p.timer.push_back(kStamTotal1);
    if (p.art == 'K') p.timer.push_back(kStamTotal2);
    for (size_t i = 1; i < p.roller.size(); ++i)
        if (p.roller[i].lektioner1000 || p.roller[i].timer != 0.0f) p.timer.push_back(uint32_t(i));
}

// Column 'Z' is the row's caption, '[' its lessons and '\' its hours. Total rows carry special
// values in place of a role number and must be recognised before the number is used as an index.
std::string StamTimerCell(const StamPaneler& p, size_t raekke, char felt, int width, char tidsMode)
{
    if (raekke < 1 || raekke > p.timer.size()) return {};
    const uint32_t r = p.timer[raekke - 1];
    const bool total = r == kStamTotal1 || r == kStamTotal2;
    if (felt == 'Z') {
        if (r == kStamTotal1)
            return p.art == 'K' ? "Elevlektioner:" : p.art == 'M' ? "Lærerlektioner:" : "Lektioner:";
        if (r == kStamTotal2) return "Lærerlektioner:";
        const Tabel t = RolleTabel(p.art);
        if (p.art == 'L') return Fmt("Skemarolle: %c", Chr(t, r, "Lokalerolle"));
        return Fmt("Skemarolle: %s", Felt_(t, r, "Rolle").c_str());
    }
    if (felt != '[' && felt != '\\') return {};
    if (p.art == 'K' && IsAktiOvak(p.rec)) return {};
    long lek = 0, timer = 0;
    // Totals are summed anew for the object rather than added up from the role rows, so they need
    // not equal the sum of the lines below them. Student lessons and room totals show 0 hours.
    if (total) {
        if (p.art == 'K') {
            float t = 0.0f;
            int32_t laerer = 0, elev = 0;
            SumAktiPeriodeTimer(nullptr, tidsMode, p.rec, &t, &laerer, &elev, 4);
            lek = RoundThousandths(r == kStamTotal1 ? elev : laerer);
            timer = r == kStamTotal1 ? 0 : std::lround(t);
        } else if (p.art == 'M') {
            float t = 0.0f;
            int32_t l = 0;
            SumAnfoPeriodeTimer(tidsMode, p.rec, gAktuelUgeKolonne, &t, &l, 7);
            lek = RoundThousandths(l);
            timer = std::lround(t);
        } else {
            lek = TaelLektionerIPeriode(tidsMode, p.rec, 4);
        }
    } else if (r < p.roller.size()) {
        lek = RoundThousandths(p.roller[r].lektioner1000);
        timer = p.art == 'L' ? 0 : std::lround(p.roller[r].timer);
    }
    return Fmt("%*ld", width, felt == '[' ? lek : timer);
}

void StamBuildIns(StamPaneler& p)
{
    p.ins.clear();
    const Tabel ret = Tab("ret"), ins = Tab("ins");
    const Tabel t = SletTabel(p.art);
    if (!RecFra1(t, p.rec) || !ret.def || !ins.def) return;
    // Activities are stored under 'H' in the ret table, while the other kinds use their own
    // letter. The match is on the object's id field, not its record number.
    const char art = p.art == 'K' ? 'H' : p.art;
    const uint32_t id = U32(t, p.rec, "id");
    for (uint32_t r = 1; r < RecAntal(ret); ++r) {
        if (!RecFra1(ret, r) || Chr(ret, r, "Art") != art || U32(ret, r, "Id") != id) continue;
        const uint32_t nr = U32(ret, r, "Karvnr");
        // The current user's own number, gInsNr, is passed over, so only others are listed. The
        // list holds record numbers in ins, ordered afterwards by Karvnr.
        if (int(nr) == gInsNr) continue;
        for (uint32_t i = 1; i < RecAntal(ins); ++i)
            if (RecFra1(ins, i) && U32(ins, i, "Karvnr") == nr) p.ins.push_back(i);
    }
    std::stable_sort(p.ins.begin(), p.ins.end(),
                     [&](uint32_t a, uint32_t b) { return U32(ins, a, "Karvnr") < U32(ins, b, "Karvnr"); });
}

void StamBuildPanes(StamPaneler& p, char tidsMode)
{
    StamBuildSkfa(p, tidsMode);
    StamBuildTimer(p);
    StamBuildIns(p);
}

int StamPrefWidth(int tilRaadighed, int skfaBredde, int labelBredde, int vaerdiBredde, const StamMaal& m)
{
    // The subject pane gets at least 350, but never more than is available. With 1000 available,
    // widths 300, 100 and 150, a scroll bar of 17 and a frame of 4, the total is 350 + 150 + 100 +
    // 42 + 12 = 654.
    const int pane2 = std::min(std::max(skfaBredde, 350), tilRaadighed);
    const long b = long(pane2) + vaerdiBredde + labelBredde + 2L * (m.cxVScroll + m.cxFrame) + 12;
    return int(std::min<long>(b, tilRaadighed));
}

int StamPrefHeight(int tilRaadighed, int linjer, bool medarbejder, const StamMaal& m)
{
    const long h = std::max(tilRaadighed, 0);
    // Each block of lines is capped at the available height, so a very long list cannot inflate
    // the sum.
    auto gange = [&](long n, int enhed) { return std::min(n * enhed, h); };
    long venstre = std::max(220L, gange(linjer, m.r));
    if (medarbejder) venstre += gange(4, m.r) + m.r + 5;
    const long hoejre = gange(6, m.f) + gange(6, m.r) + gange(25, m.f) + 20;
    // The taller side decides. For 10 lines, r 16, f 15 and 900 available, the left side is 220
    // and the right 90 + 96 + 375 + 20 = 581, which beats 180 + 220. A caption of 20 and a frame
    // of 4 then give 581 + 16 + 20 + 8 + 28 = 653.
    const long indhold = std::max(hoejre, gange(12, m.f) + venstre);
    return int(std::min(indhold + m.r + m.cyCaption + 2L * m.cyFrame + 28, h));
}

std::string StamSkfaTitle(char art, uint32_t rec)
{
    std::string tid;
    // Uses the last-changed item, number 24, with its label. If the record is missing the text
    // comes back empty and the title simply ends after the dash.
    StamItemText(art, rec, 24, 0, &tid, nullptr);
    const char* f = art == 'K' ? "Fag på holdet - %s" : art == 'L' ? "Fag på lokalet - %s" : "Fag på meda - %s";
    return Fmt(f, tid.c_str());
}

std::string StamInsTitle(char art)
{
    const char* f = art == 'K' ? "%s aktivitet: " : art == 'M' ? "%s medarbejder: " : "%s lokalet: ";
    return Fmt(f, "Andre skemalæggere på");
}

std::string StamInsName(char art, uint32_t rec)
{
    const Tabel t = SletTabel(art);
    if (art == 'K') return Felt_(t, rec, "Aktivitet");
    // An employment has no name of its own here, so the initials are fetched from the person it
    // refers to.
    if (art == 'M') return Felt_(Tab("meda"), U32(t, rec, "meda_id"), "Initialer");
    return Felt_(t, rec, "Lokalenr");
}
