/*
 * Builds the content and geometry of the information panels of the timetable: event data, brick,
 * build and correction panels. An event is looked up into an AVS and its first row, the row is
 * copied into a plain data struct, and the struct is turned into texts, where an empty text means
 * nothing to show. The geometry functions work in pixels from measured text and field widths: a
 * size function gives what a panel wants, and a layout function then divides the size it really
 * got, shrinking fields in a fixed order. Sizes and layouts repeat the same margins, so they must
 * be changed together.
 */
#include "timetable/infopanels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "kit/celltext.h"
#include "kit/switchfield.h"
#include "platform/clock.h"
#include "store/staffperiods.h"
#include "store/absence.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/eventrows.h"
#include "store/events.h"
#include "store/periodsums.h"
#include "store/recfields.h"
#include "store/services_timetable.h"
#include "store/settingvalues.h"
#include "store/tablehandles.h"
#include "store/tally/medtal.h"
#include "store/textmeasure.h"
#include "timetable/begstatus.h"

namespace {

const Felt fInsNr{&gTabDef_ins, "Karvnr"};
const Felt fInsNavn{&gTabDef_ins, "Navn"};
const Felt fRisyKode{&gTabDef_risy, "Ringesystem"};
const Felt fAnfoMedaId{&gTabDef_anfo, "meda_id"};

int Widest(std::initializer_list<const char*> texts)
{
    int w = 0;
    for (const char* t : texts) w = std::max(w, TextWidth(t));
    return w;
}

int Sw43(int sw) { return SwtTotalWidth('X', kBegInfo2Slot, sw); }
int Slot48(char letter) { return SwtTotalWidth(letter, kBrikInfoSlot, 0); }

// f must hold exactly one conversion, for an argument the size of a long. Anything past 63
// characters is cut off.
std::string Fmt(const char* f, long a)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, f, a);
    return buf;
}

// The time is a decimal hhmm number: 815 gives 815 / 100 = 8 and 815 % 100 = 15, so "08:15".
std::string Klokken(uint32_t hhmm)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02u:%02u", unsigned(hhmm / 100 % 100), unsigned(hhmm % 100));
    return buf;
}

// The date is a decimal yyyymmdd number: 20240305 gives "05-03-2024".
std::string DatoTekst(uint32_t ymd)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02u-%02u-%04u", unsigned(ymd % 100), unsigned(ymd / 100 % 100),
                  unsigned(ymd / 10000));
    return buf;
}

// Takes n from *v down to lo; the rest of n.
int Afgiv(int* v, int lo, int n)
{
    // With *v = 50, lo = 20 and n = 45, 30 can be given, *v ends at 20 and 15 is returned for the
    // next field to give. A *v already below lo is left alone. Callers enter with a positive n,
    // because a negative one would widen *v.
    const int kan = std::max(*v - lo, 0);
    const int tag = std::min(kan, n);
    *v -= tag;
    return n - tag;
}

}  // namespace

// The result points at the lists inside a, so it must not outlive a, and later changes to those
// lists show through it. A kind without a case gets a ListeRows with nothing set.
ListeRows AVSListeRows(AVS& a, char kind)
{
    ListeRows r;
    switch (kind) {
    case 'K': r.recs = &a.aktiTab; break;
    case 'M':
        r.recs = &a.anfoTab;
        r.roles = &a.skemarolTab;
        r.beregn = &a.beregnTab;
        r.minutes = &a.minutTab;
        r.origins = &a.hvorfraTab;
        break;
    case 'L':
        r.recs = &a.lokaTab;
        r.roles = &a.lokrolleTab;
        break;
    case '-': r.lines = &a.bemLinjer; break;
    default: break;
    }
    return r;
}

// --- The event data panel ----------------------------------------------------------------------

int BegInfo2LabelWidth() { return Widest({"Ejer", "Dato", "Ring", "Tid", "Std"}); }
int BegInfo2ValueWidth() { return Sw43(4) + Sw43(3) + Sw43(2) + 16; }
// Of the 14, 8 lie between labels and values, as in BegInfo2Boxes, and 6 remain to the right.
int BegInfo2Width(int maks) { return std::min(BegInfo2LabelWidth() + BegInfo2ValueWidth() + 14, maks); }
int BegInfo2Height(int maks) { return std::min(127, maks); }

std::vector<PanelBox> BegInfo2Boxes(int labelWidth)
{
    constexpr int kGab = 4, kH = 14;
    const int x0 = labelWidth + 8;
    // A negative width becomes 0, so a field that finds no room collapses instead of turning
    // inside out.
    auto at = [&](int raekke, int x, int w) { return PanelBox{x, kBegInfo2Raekke[raekke] + 2, std::max(w, 0), kH}; };
    std::vector<PanelBox> b(kBiAntal);
    b[kBiEjer] = at(1, x0, Sw43(7));
    const int aendretX = b[kBiEjer].x + b[kBiEjer].w + kGab + TextWidth("Ændret") + kGab;
    b[kBiAendret] = at(1, aendretX, Sw43(9));
    b[kBiDato] = at(2, x0, Sw43(6));
    b[kBiLektion] = at(3, x0, Sw43(2));
    b[kBiStart] = at(3, b[kBiLektion].x + b[kBiLektion].w + kGab, Sw43(3));
    b[kBiSlut] = at(3, b[kBiStart].x + b[kBiStart].w + kGab, Sw43(4));
    // The event id stands right of the bell system, inside the value column.
    b[kBiRing] = at(4, x0, std::min(Slot48('R'), BegInfo2ValueWidth() - TextWidth("9999999") - 8));
    b[kBiStd] = at(5, x0, Slot48('S'));
    b[kBiOpd] = at(6, x0, Slot48('O'));
    return b;
}

// The struct is cleared first, so a null r leaves an empty panel, and dato is then ignored too.
// The name copy reads one byte less than the target holds and ends it with a zero, so a full field
// loses its last character at most when both are of equal size.
void BegInfo2Fill(BegInfo2Data* d, const SkeRec* r, uint32_t dato)
{
    *d = BegInfo2Data{};
    if (!r) return;
    d->id = r->id;
    d->Status = r->Status;
    d->Ejer = r->Ejer;
    d->Fejl = r->Fejl;
    d->Konflikt = r->Konflikt;
    d->Lektion = r->Lektion;
    d->Starttid = r->Starttid;
    d->Sluttid = r->Sluttid;
    d->risy_id = r->risy_id;
    d->Antal_std_lektioner = r->Antal_std_lektioner;
    d->opdtid = r->opdtid;
    // The stored text may fill its field without a terminator.
    std::memcpy(d->Aendret_af, r->Aendret_af, sizeof d->Aendret_af - 1);
    d->Aendret_af[sizeof d->Aendret_af - 1] = '\0';
    d->Aendret_tid = r->Aendret_tid;
    d->dato = dato;
}

std::string EjerNavn(uint8_t kode)
{
    // This code is answered before the table is searched. For other codes the first record with
    // that number wins, and an unknown code gives an empty name.
    if (kode == 0xFE) return "TORNEL+";
    for (uint32_t n = 1; n < RecAntal(kIns); ++n) {
        const uint8_t* rec = RecOf(kIns, n);
        if (rec && GetI32(rec, fInsNr) == int32_t(kode)) return std::string(GetText(rec, fInsNavn));
    }
    return "";
}

std::string TidsstempelTekst(double t)
{
    // The stamp is a decimal yyyymmddhhmmss number held in a double, hence the rounding before it
    // is split. 20240305081530 gives "20240305 08:15"; the seconds are dropped.
    const long long v = std::llround(t);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%ld %02ld:%02ld", long(v / 1000000), long(v / 10000 % 100), long(v / 100 % 100));
    return buf;
}

BegInfo2Texts BegInfo2Tekster(const BegInfo2Data& d)
{
    BegInfo2Texts t;
    if (d.Lektion) t.lektion = Fmt("%2ld", d.Lektion);
    // The end time decides for both fields: a start of 0 is shown as 00:00 when there is an end,
    // while an end of 0 leaves both empty.
    if (d.Sluttid) {
        t.start = Klokken(d.Starttid);
        t.slut = Klokken(d.Sluttid);
    }
    if (d.dato) {
        t.dato = DatoTekst(d.dato);
        // A conflict code goes before the owner. Status bit 0x02 hides the owner's number only;
        // the name below is still looked up.
        const uint8_t ejer = d.Konflikt ? d.Konflikt : (d.Status & 0x02) ? 0 : d.Ejer;
        // The code is shown as a signed byte, so 0xFE reads -2, while EjerNavn searches with the
        // unsigned value.
        if (ejer) t.ejer = Fmt("%ld", long(int8_t(ejer)));
        t.ejerNavn = EjerNavn(d.Konflikt ? d.Konflikt : d.Ejer);
        const int kode = BegStatusCode(uint8_t(d.Status & 0xFF), d.Fejl, d.Ejer);
        t.status = Fmt("Status  :  %02lu", long(kode)) + StatusName(kode);
    }
    const bool udefra = (d.Status & 0x1000) != 0;
    if (udefra) t.aendretAf = d.Aendret_af;
    if (const uint8_t* r = RecFra1(kRisy, d.risy_id)) t.ring = std::string(GetText(r, fRisyKode));
    // Zero lessons are shown as a number once there is a date or an id; only an empty panel leaves
    // the field blank.
    if (d.dato || d.id) {
        char buf[kCellTextSize];
        // Rounded to hundredths before formatting: 1.256 becomes 126 / 100 = 1.26.
        t.std = FormatFixed(buf, 5, 2, std::round(double(d.Antal_std_lektioner) * 100.0) / 100.0);
    }
    // With gVisBytFlyt on, a row with status bit 0x1000 shows its change time, coloured; in other
    // cases opdtid is shown if it is above 0.
    if (gVisBytFlyt && udefra) {
        t.opd = TidsstempelTekst(d.Aendret_tid);
        t.opdFarvet = true;
    } else if (d.opdtid > 0) {
        t.opd = TidsstempelTekst(d.opdtid);
    }
    if (d.id) t.id = Fmt("%7ld", long(d.id));
    return t;
}

// --- The event panel ----------------------------------------------------------------------

BegInfoHentet BegInfoHentBegivenhed(UiWnd skema, uint32_t entry, AVS* view, SkeRec* first)
{
    int aar = 0, uge = 0;
    uint32_t rec = 0;
    const auto opslag = Services<TimetableServices>().SkemaVisBegivenhed;
    // The order matters: the lookup is tested before it is called, and it fills the year, week and
    // record that HentAVS needs. Whichever step fails, view is freed, so Ingen leaves the caller
    // no loaded event.
    if (!entry || !opslag || !opslag(skema, entry, &aar, &uge, &rec) || !HentAVS(view, aar, uge, rec, 1)) {
        FreeAVS(view);
        return BegInfoHentet::Ingen;
    }
    // The event is loaded by now, so with UdenRaekke view stays filled and only first is without
    // usable data.
    return LaesSkeRow(SkemabegUgeTabFor(aar, uge), rec, first) ? BegInfoHentet::Fundet : BegInfoHentet::UdenRaekke;
}

int BegInfoWidth(char arrangement)
{
    // Side by side ('F') the widths add up, otherwise the wider part decides. The 2 is the
    // one-pixel edge on each side that BegInfoLayOut takes off again.
    const int b = BrikInfoWidth(arrangement, kInfoPanelMaks, kBrikInfoSlot);
    const int e = BegInfo2Width(kInfoPanelMaks);
    return std::min((arrangement == 'F' ? b + e : std::max(b, e)) + 2, kInfoPanelMaks);
}

int BegInfoHeight(char arrangement)
{
    const int a = BegInfo2Height(kInfoPanelMaks);
    const int b = BrikInfoHeight(kInfoPanelMaks);
    return std::min((arrangement == 'H' ? a + b : std::max(a, b)) + 2, kInfoPanelMaks);
}

BegInfoLayout BegInfoLayOut(char arrangement, int w, int h)
{
    BegInfoLayout l;
    const int indeW = std::max(w - 2, 0), indeH = std::max(h - 2, 0);
    if (arrangement == 'F') {
        // The limit of 1000 asks for the natural size, so that the shortage is shared out here and
        // not by the size functions.
        int b = BrikInfoWidth('F', 1000, kBrikInfoSlot);
        int e = BegInfo2Width(1000);
        const int over = b + e - indeW;
        // The inner call runs first: the brick part shrinks, down to 0, before the event data
        // loses anything. With b = 200, e = 150 and 300 pixels inside, over is 50, so b becomes
        // 150 and e stays.
        if (over > 0) Afgiv(&e, 0, Afgiv(&b, 0, over));
        l.data = {1, 1, e, indeH};
        l.brik = {e + 1, 1, b, indeH};
    } else {
        int b = BrikInfoHeight(1000);
        int e = BegInfo2Height(1000);
        const int over = b + e - indeH;
        if (over > 0) Afgiv(&e, 0, Afgiv(&b, 0, over));
        l.data = {1, 1, indeW, e};
        l.brik = {1, e + 1, indeW, b};
    }
    return l;
}

// --- The brick panel ----------------------------------------------------------------------

const char* const kBrikInfoLabels[5] = {"Akt", "Fag", "Med", "Lok", "Bem"};

int BrikInfoLabelWidth(char arrangement)
{
    const int w = Widest({"Akt", "Fag", "Med", "Lok"});
    // Under 'H' the two parts stand above one another, so labels of the event data count in the
    // width as well.
    return arrangement == 'H' ? std::max(w, Widest({"Dato", "Ejer", "Ring", "Tid"})) : w;
}

int BrikInfoValueWidth(int slot)
{
    // The staff list gets 38 pixels beyond its fields. BygInfoTopWidth, BygInfoLayOut and
    // RetInfoValueWidth add the same 38.
    return std::max({SwtTotalWidth('K', slot, 0), SwtTotalWidth('U', slot, 0), SwtTotalWidth('L', slot, 0),
                     SwtTotalWidth('M', slot, 0) + 38});
}

int BrikInfoWidth(char arrangement, int maks, int slot)
{
    return std::min(BrikInfoLabelWidth(arrangement) + BrikInfoValueWidth(slot) + 24, maks);
}

int BrikInfoLines(char kind)
{
    switch (kind) {
    case 'K': case 'L': case 'B': return 2;
    case 'M': return 3;
    case 'S': return 1;
    default: return 0;
    }
}

// The ten lines are the 2 + 1 + 3 + 2 + 2 that BrikInfoLines gives for K, S, M, L and B; a change
// there must be followed here.
int BrikInfoHeight(int maks) { return std::min(10 * kInfoLinje + 28, maks); }

std::vector<BrikInfoRow> BrikInfoLayOut(int panelWidth, int border, int labelWidth, int valueWidth)
{
    int w = valueWidth + 13;
    // A narrow panel leaves the box what remains after borders, labels and 9 pixels: a panel of
    // 180 with border 1 and labels of 30 gives 180 - 2 - 30 - 9 = 139.
    if (panelWidth < valueWidth + labelWidth + 2 * border + 9) w = panelWidth - 2 * border - labelWidth - 9;
    w = std::max(w, 0);
    std::vector<BrikInfoRow> rows;
    int y = border + 4;
    for (char k : kBrikInfoKinds) {
        const int h = BrikInfoLines(k) * kInfoLinje;
        rows.push_back({PanelBox{labelWidth + border + 10, y, w, h}, border + 3, y});
        y += h + 5;
    }
    return rows;
}

// --- The build panel ------------------------------------------------------------------------

const char* const kBygInfoLabels[kByAntal] = {"Akt", "Fag", "Med", "Lok", "Ring", "&Bemærkning"};

namespace {

constexpr int kBemTegn = 54;   // the remark's display width in characters
constexpr int kBygTopY = 11;
// The top row starts at 11 and is five lines high, which puts the second row 12 pixels below it.
constexpr int kBygBundY = 5 * kInfoLinje + 23;

}  // namespace

int BygInfoTopWidth(int slot)
{
    // Of the 148, 8 are the left margin and each of the three lists takes 37: 12 after the label,
    // 13 added to the box and 12 behind it. That is 119, so the balance starts 29 pixels before
    // the end.
    return SwtTotalWidth('K', slot, 0) + SwtTotalWidth('M', slot, 0) + 38 + SwtTotalWidth('L', slot, 0) +
           TextWidth("Lok") + TextWidth("Med") + TextWidth("Akt") + 148;
}

int BygInfoBottomWidth(int slot)
{
    return SwtTotalWidth('U', slot, 0) + SwtTotalWidth('R', slot, 0) + TextWidth("Bemærkning") + TextWidth("Ring") +
           TextWidth("Fag") + 8 * kBemTegn + 71;
}

BygInfoLayout BygInfoLayOut(int panelWidth, char regArt)
{
    const int slot = kBygInfoSlot;
    int akt = SwtTotalWidth('K', slot, 0), med = SwtTotalWidth('M', slot, 0) + 38, lok = SwtTotalWidth('L', slot, 0);
    int fag = SwtTotalWidth('U', slot, 0), ring = SwtTotalWidth('R', slot, 0), bem = 8 * kBemTegn;
    const bool p = regArt == 'P';
    // Kind 'P' has no rooms, subject or bell system; with width 0 they take no part in the
    // shrinking below and are not placed.
    if (p) lok = fag = ring = 0;
    int over = (p ? BygInfoTopWidth(slot) - SwtTotalWidth('L', slot, 0) - TextWidth("Lok") : BygInfoTopWidth(slot)) -
               panelWidth;
    if (over > 0) {
        // In the top row the rooms give way first, then the activities, each down to its first
        // column, and last the staff, which keeps two columns. What is still lacking after that is
        // dropped, so the row may remain wider than the panel.
        over = Afgiv(&lok, p ? 0 : SwtFieldWidth('L', slot, 0, 0), over);
        over = Afgiv(&akt, SwtFieldWidth('K', slot, 0, 0), over);
        Afgiv(&med, SwtFieldWidth('M', slot, 0, 0) + SwtFieldWidth('M', slot, 1, 0), over);
    }
    over = (p ? TextWidth("Bemærkning") + 8 * kBemTegn + 20 : BygInfoBottomWidth(slot)) - panelWidth;
    // In the second row the remark gives way first, then the subject, then the bell system, each
    // down to 0.
    if (over > 0) Afgiv(&ring, 0, Afgiv(&fag, 0, Afgiv(&bem, 0, over)));

    BygInfoLayout l;
    int x = 8;
    auto place = [&](int felt, const char* label, int y, int w, int lines, int extra) {
        // A field without width takes no space and keeps its default box. The remark is placed
        // even at width 0.
        if (w <= 0 && felt != kByBem) return;
        l.labelX[felt] = x;
        const int bx = x + TextWidth(label) + 12;
        l.box[felt] = {bx, y, std::max(w + extra, 0), lines * kInfoLinje};
        x = bx + l.box[felt].w + 12;
    };
    place(kByAkti, "Akt", kBygTopY, akt, 5, 13);
    place(kByMed, "Med", kBygTopY, med, 5, 13);
    if (!p) place(kByLok, "Lok", kBygTopY, lok, 5, 13);
    // Must be read before x is set back for the second row: here x is just past the last list
    // placed.
    l.saldoX = x;
    x = 8;
    if (!p) {
        place(kByFag, "Fag", kBygBundY, fag, 1, 0);
        place(kByRing, "Ring", kBygBundY, ring, 1, 0);
    }
    place(kByBem, "Bemærkning", kBygBundY, bem, 1, 0);
    // Kind 'P': the balance beside the staff reaches down past the second row.
    if (p) l.box[kByBem].w = std::max(std::min(l.box[kByBem].w, l.saldoX - 8 - l.box[kByBem].x), 0);
    return l;
}

BygInfoSaldo BygInfoSaldoFor(const AVS& avs, uint32_t dato, int ugeKol)
{
    BygInfoSaldo s;
    // A balance belongs to one person, so none or several staff give an empty result, as do an
    // unknown record and a role without a balance.
    if (avs.anfoTab.size() != 1) return s;
    const uint32_t anfo = avs.anfoTab[0];
    const uint32_t rolle = avs.skemarolTab.empty() ? 0 : avs.skemarolTab[0];
    const uint8_t* a = RecFra1(kAnfo, anfo);
    if (!a) return s;
    const uint32_t meda = GetU32(a, fAnfoMedaId);
    if (!RecFra1(kMeda, meda)) return s;
    char buf[96];
    if (RolleHarSpeciel500(rolle) || RolleErF(rolle) || RolleHarSpeciel520(rolle) || RolleErSF(rolle)) {
        // The holiday balance follows the year of dato, unlike the balances further down, whose
        // period is that of today.
        const MedTalFerieCelle* c = MedTalFerieCelleFor(meda, TallyFerieAar(dato));
        MedTalFerieCelle nul{};
        // A person without figures for the year is shown with zeros, not with an empty panel.
        if (!c) c = &nul;
        const int32_t ov = RoundThousandths(c->FerieOverfoert), op = RoundThousandths(c->FerieOptjent);
        const int32_t pl = RoundThousandths(c->FeriePlanlagt), af = RoundThousandths(c->FerieAfholdt);
        const int32_t fo = RoundThousandths(c->FridageOptjent), fp = RoundThousandths(c->FridagePlanlagt);
        const int32_t fa = RoundThousandths(c->FridageAfholdt);
        s.titel = "Ferie";
        std::snprintf(buf, sizeof buf, "Særlig feriedag.  Periode: %d - %d", int(HolidayYearStart(dato)),
                      int(HolidayYearEnd(dato)));
        s.sideTitel = buf;
        // The rest is worked out from the rounded figures, so it agrees with the lines above it:
        // 5000 + 20000 - 8000 - 10000 = 7000. The second figure of a line is for the special days
        // off, which have nothing carried over.
        s.linjer = {{"Overført:", ov},
                    {"Optjent:", op, true, fo},
                    {"Planlagt:", pl, true, fp},
                    {"Afholdt:", af, true, fa},
                    {"", 0},
                    {"Rest:", ov + op - pl - af, true, fo - fa - fp}};
        return s;
    }
    const uint32_t idag = TodayYmd();
    std::snprintf(buf, sizeof buf, "Opgørelsesperiode: %d - %d", int(StaffPeriodStart(idag, anfo)),
                  int(StaffPeriodEnd(idag, anfo)));
    const char tidsMode = avs.tidsMode == ' ' ? 'L' : avs.tidsMode;
    if (RolleErOmsorg(rolle) || RolleErAfspadsering(rolle)) {
        const bool omsorg = RolleErOmsorg(rolle);
        // Both start at 0, so the lines have defined values even if the call writes nothing.
        int32_t primo = 0, afholdt = 0;
        AfspOmsorgSaldo(anfo, tidsMode, ugeKol, &primo, &afholdt, omsorg ? 2 : 1);
        s.titel = omsorg ? "Omsorg" : "Afspadsering";
        s.sideTitel = buf;
        s.linjer = {{"Primo:", primo}, {"Afholdt:", afholdt}, {"", 0}, {"Rest:", primo - afholdt}};
        return s;
    }
    if (RolleErBarn1Syg(rolle) || RolleErBarn2Syg(rolle)) {
        const int kind = RolleErBarn1Syg(rolle) ? 1 : 2;
        int32_t afholdt = 0;
        BarnSygAfholdt(anfo, tidsMode, ugeKol, &afholdt, kind);
        s.titel = kind == 1 ? "Barnets 1. sygedag" : "Barnets 2. sygedag";
        s.sideTitel = buf;
        s.linjer = {{"Afholdt:", afholdt}};
    }
    return s;
}

// Takes one line at a time from the longest list; on a tie activities go first, then rooms, then
// staff. 6, 5 and 4 with fixed 3 and limit 12 end as 3, 3 and 3. No list is cut below 1, so a
// large fixed part can leave the sum above the limit.
void SkaerLinjer(int* akti, int* staff, int* rooms, int fixed, int limit)
{
    while (*akti + *staff + *rooms + fixed > limit) {
        int* valgt = *akti >= std::max(*staff, *rooms) ? akti : *staff > *rooms ? staff : rooms;
        if (*valgt <= 1) {
            valgt = nullptr;
            for (int* r : {akti, staff, rooms})
                if (*r > 1 && (!valgt || *r > *valgt)) valgt = r;
            if (!valgt) return;
        }
        --*valgt;
    }
}

// --- The correction panels --------------------------------------------------------------------

namespace {

constexpr int kRetInfoMaks = 12;
const char* const kLangeLabels[5] = {"Aktiviteter", "Skolefag", "Medarbejdere", "Lokaler", "Bemærkning"};
const char* const kKorteLabels[5] = {"Akt", "Fag", "Med", "Lok", "Bem"};
// The arrays here share one row order: activities, subject, staff, rooms, remark. These letters
// pick the field widths and differ from the panel's own letters: the subject is 'U' here and 'S'
// there, the remark '-' and 'B'.
const char kRetInfoLayout[5] = {'K', 'U', 'M', 'L', '-'};

bool Har(const std::string& letters, char c) { return letters.find(c) != std::string::npos; }

// The five counts, cut to the panel's limit.
void RetInfoLinjer(const AVS& avs, const std::string& letters, int n[5])
{
    // A row that is asked for keeps a line even when its list is empty, and the remark keeps two;
    // 0 means the row is not in the panel. Subject and remark are passed as the fixed part, so
    // only the three lists are cut.
    n[0] = Har(letters, 'K') ? std::max(avs.aktiAntal(), 1) : 0;
    n[1] = Har(letters, 'S') ? 1 : 0;
    n[2] = Har(letters, 'M') ? std::max(avs.anfoAntal(), 1) : 0;
    n[3] = Har(letters, 'L') ? std::max(avs.lokaAntal(), 1) : 0;
    n[4] = Har(letters, 'B') ? std::max(int(avs.bemLinjer.size()), 2) : 0;
    SkaerLinjer(&n[0], &n[2], &n[3], n[1] + n[4], kRetInfoMaks);
}

int RetLabelWidth(const std::string& letters, const char* const* labels)
{
    int w = 0;
    // Measured with the change mark on, so the column keeps its width when RetInfoLabel adds " *".
    for (int i = 0; i < 5; ++i)
        if (Har(letters, kRetInfoLetters[i])) w = std::max(w, TextWidth((std::string(labels[i]) + " *").c_str()) + 8);
    return w;
}

// Joined without separators, so a remark that is only broken into lines differently ("ab", "c"
// against "a", "bc") counts as unchanged.
std::string Samlet(const std::vector<std::string>& linjer)
{
    std::string s;
    for (const std::string& l : linjer) s += l;
    return s;
}

}  // namespace

int RetInfoLineCount(const AVS* avs, char kind, const std::string& letters)
{
    if (!avs) return 0;
    int n[5];
    RetInfoLinjer(*avs, letters, n);
    switch (kind) {
    case 'K': return n[0];
    case 'S': return n[1];
    case 'M': return n[2];
    case 'L': return n[3];
    case '-': return n[4];
    default: return 0;
    }
}

int RetInfoHeight(const AVS* avs, const std::string& letters)
{
    if (!avs) return 23;
    int n[5];
    RetInfoLinjer(*avs, letters, n);
    // Each row shown adds its lines and 6 pixels to a base of 23. RetInfoLayOut starts at 26 with
    // the same step, which leaves 3 pixels under the last box.
    int h = n[0] ? n[0] * kInfoLinje + 29 : 23;
    for (int i = 1; i < 5; ++i)
        if (n[i]) h += n[i] * kInfoLinje + 6;
    return h;
}

int RetInfoPaneHeight(const AVS* avs, const std::string& letters)
{
    return avs ? std::min(RetInfoHeight(avs, letters) + 4, 300) : 0;
}

int RetInfoLabelWidth(const std::string& letters) { return RetLabelWidth(letters, kLangeLabels); }
int RetInfoShortLabelWidth(const std::string& letters) { return RetLabelWidth(letters, kKorteLabels); }

int RetInfoValueWidth(const std::string& letters)
{
    int w = 0;
    for (int i = 0; i < 5; ++i)
        if (Har(letters, kRetInfoLetters[i]))
            w = std::max(w, SwtTotalWidth(kRetInfoLayout[i], kBrikInfoSlot, 0) + (i == 2 ? 38 : 0));
    return w;
}

int RetInfoPaneWidth(const std::string& letters, int available)
{
    const int v = RetInfoValueWidth(letters);
    const int lang = v + RetInfoLabelWidth(letters) + 31;
    // Long labels if they fit, else short ones, cut to what is available. With values 200, long
    // labels 90 and short 40, the long form needs 321, so 300 available gives 271.
    return std::min(lang <= available ? lang : v + RetInfoShortLabelWidth(letters) + 31, available);
}

std::string RetInfoLabel(int row, bool lang, bool changed)
{
    // row must be 0 to 4; it is not checked.
    return std::string((lang ? kLangeLabels : kKorteLabels)[row]) + (changed ? " *" : "");
}

bool RetInfoChanged(int row, const AVS& a, const AVS& b)
{
    // The lists are compared in order, so the same records in another order count as a change.
    switch (row) {
    case 0: return a.aktiTab != b.aktiTab;
    case 1: return a.skfaNr != b.skfaNr;
    case 2: return a.anfoTab != b.anfoTab;
    case 3: return a.lokaTab != b.lokaTab;
    case 4: return Samlet(a.bemLinjer) != Samlet(b.bemLinjer);
    default: return false;
    }
}

RetInfoLayout RetInfoLayOut(const std::string& letters, const int lines[5], int panelWidth)
{
    RetInfoLayout l;
    const int v = RetInfoValueWidth(letters), lang = RetInfoLabelWidth(letters), kort = RetInfoShortLabelWidth(letters);
    // The choice of labels is made again from the real width. It needs 16 where RetInfoPaneWidth
    // adds 31, so a pane can lose 15 pixels and still keep the long labels.
    l.lang = panelWidth >= v + lang + 16;
    const int labelW = l.lang ? lang : kort;
    l.labelColumn = labelW + 10;
    int w = v + 13;
    if (panelWidth < v + kort + 16) w = panelWidth - kort - 16;
    w = std::max(w, 0);
    int y = 26;
    for (int i = 0; i < 5; ++i) {
        // A row without lines leaves no gap, and its box keeps the default.
        if (!lines[i]) continue;
        l.box[i] = {labelW + 11, y, w, lines[i] * kInfoLinje};
        y += lines[i] * kInfoLinje + 6;
    }
    return l;
}
