/*
 * Builds the plan window's whole text in memory and then writes it to a file in one go. The
 * caption line and every row line walk the same three panes through Positioner, so a caption and
 * the cells beneath it come from the same plan column. Rows are taken in the plan's own order and
 * pass RowWanted, which decides by view letter and leans on a GruppeOpslag built once per file.
 * ExportPlanCsv holds gPlanMutex while the text is built and written; the functions that build the
 * text take no lock themselves. The chosen path stays in gPlanCsvFil for later exports.
 */
#include "planning/plancsv.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "planning/planmodel.h"
#include "planning/plansteer.h"
#include "planning/plantext.h"
#include "planning/planutil.h"
#include "planning/planview.h"
#include "platform/files.h"
#include "platform/fileui.h"
#include "platform/folders.h"
#include "platform/frontend.h"
#include "store/calcfields_rows.h"
#include "store/felter.h"
#include "store/globals.h"
#include "store/recfields.h"
#include "store/services_planning.h"
#include "store/tablehandles.h"

namespace {

using calc::fAktiNavn;
using calc::fAktiKort;
using felt::fSkfaNavn;
using calc::fSkfaBeteg;
using calc::fSkfaNiveau;
using calc::fAnfoMeda;
using calc::fAnfoLoebenr;
using calc::fMedaInit;
using calc::fMedaNavn;

// The file is opened in binary mode, so these two bytes reach it unchanged; a text mode on Windows
// would write another CR before the LF.
constexpr const char* kLinjeslut = "\r\n";

// The export file of this program run; empty until asked.
std::string gPlanCsvFil;

// The attribute lets the compiler check the arguments against the format text: argument 1 is the
// format, checking starts at argument 2.
std::string Fmt(const char* f, ...) __attribute__((format(printf, 1, 2)));
std::string Fmt(const char* f, ...)
{
    // A result longer than 511 characters is cut there, since vsnprintf keeps the last byte for
    // the closing zero.
    char buf[512];
    va_list ap;
    va_start(ap, f);
    std::vsnprintf(buf, sizeof buf, f, ap);
    va_end(ap);
    return buf;
}

// A null record gives an empty text, so a record lookup can be passed straight in. The result is a
// string of its own, whose c_str() the Fmt calls can use.
std::string Txt(const uint8_t* rec, const Felt& f) { return rec ? std::string(GetText(rec, f)) : std::string(); }

// Blanks, carriage returns and line feeds removed.
std::string UdenBlanke(std::string s)
{
    // Blanks inside the text go as well as the padding around it: " 1 234" becomes "1234".
    s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\r' || c == '\n'; }), s.end());
    return s;
}

// Without the type table every row counts as type 0. The row number itself is not checked here, so
// it must be a valid GrundTab index.
uint32_t Type(const Plan* plan, uint32_t row) { return plan->ObjTypeTab ? plan->ObjTypeTab[row] : 0; }

// Goes from the employment record to the person record it points at; null when either is missing.
const uint8_t* MedaOfAnfo(uint32_t anfo)
{
    const uint8_t* a = RecFra1(kAnfo, anfo);
    return a ? RecFra1(kMeda, GetU32(a, fAnfoMeda)) : nullptr;
}

// "%2d-" with the row's group's place among the chosen groups when it is another group than
// the current one and chosen; else three blanks.
std::string Prefix(const Plan* plan, const PlanRaekke& r)
{
    // The prefix is three characters wide in both cases, so labels line up: place 3 gives " 3-",
    // place 12 gives "12-". A group that is not among the chosen ones has number 0 and gets the
    // blanks.
    if (r.ffpg_id != plan->Plangruppe) {
        const uint32_t n = PlanGruppeNumber(plan, r.ffpg_id);
        if (n) return Fmt("%2d-", int(n));
    }
    return "   ";
}

// A missing table or a number beyond it counts as not used, so the table is not read out of range.
bool AktiBrugt(const Plan* plan, uint32_t akti)
{
    return plan->PlanAktiTab && akti < plan->AktiAntal && plan->PlanAktiTab[akti].Brugt;
}

// Number 0 means no employment and is refused before the table is looked at.
bool AnfoBrugt(const Plan* plan, uint32_t anfo)
{
    return anfo && plan->PlanAnfoTab && anfo < plan->AnfoAntal && plan->PlanAnfoTab[anfo].Brugt;
}

// The activities and the employments that have a row in the current group, found once for a
// whole file instead of once per row.
struct GruppeOpslag {
    std::vector<uint8_t> akti, anfo;
    // One place more than the count, so that the number equal to the count still has a flag;
    // higher numbers are passed over when the flags are set and answer false when asked.
    explicit GruppeOpslag(const Plan* plan) : akti(plan->AktiAntal + 1), anfo(plan->AnfoAntal + 1)
    {
        // Without rows or a row order the flags stay 0, and HarAkti and HarAnfo then answer false
        // for every number.
        if (!plan->GrundTab || !plan->Ens.ObjTab) return;
        for (uint32_t p = 1; p <= plan->Ens.ObjTabAntal; ++p) {
            const uint32_t i = plan->Ens.ObjTab[p];
            // An order place may hold 0, and a row of type kRaekkeRyddet must not make its
            // activity or employments count as present.
            if (!i || Type(plan, i) == kRaekkeRyddet) continue;
            const PlanRaekke& r = plan->GrundTab[i];
            if (r.ffpg_id != plan->Plangruppe) continue;
            if (r.Aktivitet < akti.size()) akti[r.Aktivitet] = 1;
            // A row can carry two employments; both are marked, and 0 is skipped as none.
            for (uint32_t m : {r.Medarbejder1, r.Medarbejder2})
                if (m && m < anfo.size()) anfo[m] = 1;
        }
    }
    bool HarAkti(uint32_t a) const { return a < akti.size() && akti[a]; }
    bool HarAnfo(uint32_t m) const { return m && m < anfo.size() && anfo[m]; }
    // Whether the activity overlaps the current group's dates, looked up once per activity.
    bool IPeriode(const Plan* plan, uint32_t a) const
    {
        // A number outside the cache is asked afresh each time instead of widening the table.
        if (a >= periode.size()) return AktiInPlanGruppePeriode(plan->Plangruppe, a);
        if (periode[a] < 0) periode[a] = AktiInPlanGruppePeriode(plan->Plangruppe, a) ? 1 : 0;
        return periode[a] != 0;
    }
    // -1 is not asked yet, 0 no, 1 yes. It must stay declared after akti, because members are
    // initialised in declaration order and this one reads akti.size(). It is mutable so that the
    // const lookup can fill it, which also means that one object must not be used by two threads
    // at once.
    mutable std::vector<int8_t> periode = std::vector<int8_t>(akti.size(), -1);
};

// First the view letter, then the row's type decides. A type that a view does not name is left
// out, so a new row type needs its own place here before it reaches the file, and a label in
// NavneCelle's functions.
bool RowWanted(uint32_t row, const Plan* plan, const GruppeOpslag& opslag)
{
    if (!plan->GrundTab || row == 0) return false;
    const PlanRaekke& r = plan->GrundTab[row];
    const uint32_t g = plan->Plangruppe, t = Type(plan, row);
    const bool egenGruppe = r.ffpg_id == g;
    switch (plan->View) {
    case 'A':
        if (!egenGruppe || !opslag.IPeriode(plan, r.Aktivitet)) return false;
        // The used mark is demanded just of rows this installation owns; a row with another owner
        // passes without it.
        if (!AktiBrugt(plan, r.Aktivitet) && r.Ejer == gInsNr) return false;
        if (t == kRaekkeAktiHoved || t == kRaekkeFremmedAktiHoved) return true;
        if (t == kRaekkeFag || t == kRaekkeFremmedFag) {
            // A row that has a source row is left out of this view, whatever the row filter says.
            if (r.KildeRaekke != 0) return false;
            // Filter 1 keeps subject rows with a first employment, 2 those without one, and any
            // other value keeps both. Heading rows have returned above and are not filtered.
            if (plan->RaekkeFilter == 1) return r.Medarbejder1 != 0;
            if (plan->RaekkeFilter == 2) return r.Medarbejder1 == 0;
            return true;
        }
        return false;
    case 'M': {
        if (!r.Medarbejder1 && !r.Medarbejder2) return false;
        // One used employment of the two is enough.
        if (!AnfoBrugt(plan, r.Medarbejder1) && !AnfoBrugt(plan, r.Medarbejder2)) return false;
        // A row of another group may appear under an employment when it is of one of these types;
        // a heading row, for instance, must belong to the current group.
        const bool andenGruppeTilladt = t == kRaekkeFag || t == kRaekkeTimer || t == kRaekkeVippet ||
                                        t == kRaekkeFremmedFag || t == kRaekkeFremmedTimer || t == kRaekkeSkema;
        if (!egenGruppe && !andenGruppeTilladt) return false;
        const bool normal = plan->PlanMode == kPlanModeNormal;
        switch (t) {
        case kRaekkeFag:
        case kRaekkeFremmedFag: return opslag.IPeriode(plan, r.Aktivitet);
        case kRaekkeAnfoHoved: return egenGruppe;
        case kRaekkeTimer:
            // The current group's own row is written even when its weeks are empty, while a row of
            // another group must have week values.
            return normal && opslag.IPeriode(plan, r.Aktivitet) &&
                   (PlanRowHasWeekValues(g, plan, row) || egenGruppe);
        case kRaekkeVippet:
        case kRaekkeFremmedTimer:
            // Stricter than the case above: week values are needed even in the own group, and the
            // first employment must have some row in the current group, so that no line appears
            // for a person the group does not have.
            return normal && opslag.IPeriode(plan, r.Aktivitet) && opslag.HarAnfo(r.Medarbejder1) &&
                   PlanRowHasWeekValues(g, plan, row);
        // Schedule rows are not tested against the group's dates; the window's own setting
        // VisSkemaRaekker decides whether they appear.
        case kRaekkeSkema: return normal && plan->VisSkemaRaekker && opslag.HarAnfo(r.Medarbejder1);
        default: return false;
        }
    }
    case 'O':
        if (!r.Aktivitet || !egenGruppe) return false;
        if (t == kRaekkeOevrigHoved || t == kRaekkeFremmedOevrigHoved)
            return opslag.HarAkti(r.Aktivitet) && opslag.IPeriode(plan, r.Aktivitet);
        // An hours row needs its activity within the group's dates and an employment with a row in
        // the group.
        if (t == kRaekkeTimer) return opslag.IPeriode(plan, r.Aktivitet) && opslag.HarAnfo(r.Medarbejder1);
        return false;
    default: return false;
    }
}

// The name cell of a row by view and type: which label it gets.
std::string NavneCelle(uint32_t row, const Plan* plan)
{
    // The same hours row is named by its activity in view 'M' and by its employment in view 'O'.
    const uint32_t t = Type(plan, row);
    switch (plan->View) {
    case 'A':
        if (t == kRaekkeAktiHoved || t == kRaekkeFremmedAktiHoved) return PlanCsvAktiLabel(row, plan);
        if (t == kRaekkeFag || t == kRaekkeFremmedFag) return PlanCsvSkfaLabel(row, plan);
        return "";
    case 'M':
        if (t == kRaekkeTimer || t == kRaekkeVippet || t == kRaekkeFremmedTimer) return PlanCsvAktiLabel(row, plan);
        return PlanCsvAnfoLabel(row, plan);
    case 'O':
        if (t == kRaekkeTimer) return PlanCsvAnfoLabel(row, plan);
        return PlanCsvAktiLabel(row, plan);
    default: return "";
    }
}

// The left pane's kinds that have a caption and cells in the file.
bool KendtVenstreKind(uint32_t kind)
{
    // Must name the same kinds as the cases of VenstreCelle. A kind outside the list gives an
    // empty caption and empty cells, but keeps its column so that the later ones do not shift.
    return kind == kKolNavn || kind == kKolM1 || kind == kKolM2 || kind == kKolBud || kind == kKolBlok ||
           kind == kKolPom;
}

std::string VenstreCelle(const Plan* plan, uint32_t kolonne, uint32_t kind, uint32_t row)
{
    const PlanRaekke& r = plan->GrundTab[row];
    switch (kind) {
    case kKolNavn: return NavneCelle(row, plan);
    case kKolM1:
    case kKolM2: return UdenBlanke(Fmt("%-4s", Txt(MedaOfAnfo(kind == kKolM1 ? r.Medarbejder1 : r.Medarbejder2), fMedaInit).c_str()));
    case kKolBud: {
        // The kBudgetBeregnet bit is a mark stored inside the number and is taken off before
        // printing; a budget of 0 then gives an empty cell.
        const uint32_t b = r.Budget & ~kBudgetBeregnet;
        return b ? Fmt("%d", int(b)) : "";
    }
    case kKolBlok: return r.LektionsBlok ? Fmt("%d", int(r.LektionsBlok)) : "";
    case kKolPom:
        // Positions count from 1 while this call gets the number less one: column 2 asks for 1.
        return UdenBlanke(PlanSwtFormatCell(kPlanSlotVenstre, plan->SwtObjekt, plan->SwtL.AktivSwitch, int(kolonne) - 1,
                                            &gTabDef_akti, &gTabData_akti, r.Aktivitet));
    default: return "";
    }
}

// The shown positions of a pane: from `fra` (the pane's first shown one, or one after it) to
// the last shown one, within the count.
template <class F>
void Positioner(const GridScroll& s, uint32_t fra, F f)
{
    // A first position of 0 is read as 1. With first 3, visible 4 and count 5 the last shown
    // position is 6, but the walk stops at 5; started from 4, it gives 4 and 5. ObjTab turns a
    // position into a column number; without it the position is the number.
    const uint32_t first = std::max<uint32_t>(s.first, 1);
    if (s.visible == 0) return;
    const uint32_t til = first + s.visible - 1;
    for (uint32_t pos = fra; pos <= til && pos <= s.count; ++pos) f(s.ObjTab ? s.ObjTab[pos] : pos);
}

uint32_t VenstreKind(const Plan* plan, uint32_t c) { return plan->ObjTypeTabLX ? plan->ObjTypeTabLX[c] : 0; }
uint32_t HoejreKind(const Plan* plan, uint32_t c) { return plan->ObjTypeTabRX ? plan->ObjTypeTabRX[c] : 0; }

// The three walks and their starting points must stay equal to those in PlanCsvHeadLine, or
// captions and cells no longer match. The row must be a valid GrundTab index, as RowWanted has
// made sure.
std::string RaekkeLinje(uint32_t row, const Plan* plan)
{
    std::string s;
    Positioner(plan->StyrLX, std::max<uint32_t>(plan->StyrLX.first, 1) + 1, [&](uint32_t c) {
        // Blanks are not stripped here, since the name labels need theirs; VenstreCelle strips the
        // kinds that should have none.
        s += CsvFelt(VenstreCelle(plan, c, VenstreKind(plan, c), row)) + "\t";
    });
    Positioner(plan->StyrX, std::max<uint32_t>(plan->StyrX.first, 1), [&](uint32_t k) {
        std::string t;
        FormatPlanWeekCell(plan, k, row, &t, nullptr);
        s += CsvFelt(UdenBlanke(t)) + "\t";
    });
    Positioner(plan->StyrRX, std::max<uint32_t>(plan->StyrRX.first, 1), [&](uint32_t c) {
        std::string t;
        // The call wants a place for the colour, which the file has no use for.
        int farve = 0;
        FormatPlanSumCell(row, plan, HoejreKind(plan, c), &t, &farve);
        s += CsvFelt(UdenBlanke(t)) + "\t";
    });
    return s + kLinjeslut;
}

}  // namespace

// Tabs and line ends inside the text are copied as they are; the quotes around it keep them within
// the cell. An empty text becomes two quotes, and a"b becomes "a""b".
std::string CsvFelt(const std::string& tekst)
{
    std::string s = "\"";
    for (char c : tekst) {
        if (c == '"') s += '"';
        s += c;
    }
    return s + "\"";
}

std::string PlanCsvTitle(const Plan* plan)
{
    const uint8_t* g = RecFra1(kFfpg, plan->Plangruppe);
    if (!g) return "";
    FfpgRec rec;
    std::memcpy(&rec, g, sizeof rec);
    // The name may fill its whole array without a closing zero, so the length is bounded by the
    // array.
    const std::string navn(rec.Navn, strnlen(rec.Navn, sizeof rec.Navn));
    std::string s = "Plan gruppe: ";
    s += rec.Ejer == gInsNr ? navn : Fmt("%d-%s", int(rec.Ejer), navn.c_str());
    return s + kLinjeslut + Fmt("Periode: %d-%d", int(rec.Fradato), int(rec.Tildato)) + kLinjeslut + kLinjeslut;
}

std::string PlanCsvHeadLine(const Plan* plan)
{
    std::vector<std::string> celler;
    Positioner(plan->StyrLX, std::max<uint32_t>(plan->StyrLX.first, 1) + 1, [&](uint32_t c) {
        const uint32_t kind = VenstreKind(plan, c);
        celler.push_back(KendtVenstreKind(kind) ? PlanLeftColumnCaption(plan, kind) : "");
    });
    Positioner(plan->StyrX, std::max<uint32_t>(plan->StyrX.first, 1),
               [&](uint32_t k) { celler.push_back(UdenBlanke(PlanWeekColumnCaption(plan, k))); });
    Positioner(plan->StyrRX, std::max<uint32_t>(plan->StyrRX.first, 1),
               [&](uint32_t c) { celler.push_back(UdenBlanke(PlanRightColumnCaption(HoejreKind(plan, c)))); });
    std::string s;
    // The cells are gathered first so that the last one is known here and gets no tab, whichever
    // pane it comes from.
    for (size_t i = 0; i < celler.size(); ++i) s += CsvFelt(celler[i]) + (i + 1 < celler.size() ? "\t" : "");
    return s + kLinjeslut;
}

// Builds the lookup from all rows to answer for one, so a loop over many rows should share one
// GruppeOpslag as PlanCsvRows does.
bool PlanCsvRowWanted(uint32_t row, const Plan* plan) { return RowWanted(row, plan, GruppeOpslag(plan)); }

std::string PlanCsvRows(const Plan* plan)
{
    std::string s;
    if (!plan->GrundTab || !plan->Ens.ObjTab) return s;
    const GruppeOpslag opslag(plan);
    for (uint32_t i = 1; i <= plan->Ens.ObjTabAntal; ++i) {
        // An order place holding 0 is refused by RowWanted before any row is read.
        const uint32_t row = plan->Ens.ObjTab[i];
        if (RowWanted(row, plan, opslag)) s += RaekkeLinje(row, plan);
    }
    return s;
}

std::string PlanCsvAktiLabel(uint32_t row, const Plan* plan)
{
    const PlanRaekke& r = plan->GrundTab[row];
    const uint8_t* a = RecFra1(kAkti, r.Aktivitet);
    if (!a) return "";
    const std::string navn = Txt(a, fAktiNavn) + ", " + Txt(a, fAktiKort);
    switch (Type(plan, row)) {
    case kRaekkeAktiHoved:
    case kRaekkeOevrigHoved:
    case kRaekkeFremmedAktiHoved:
    case kRaekkeFremmedOevrigHoved: return navn;
    case kRaekkeTimer: return Prefix(plan, r) + navn;
    case kRaekkeFremmedTimer: return Prefix(plan, r) + navn + Fmt(",(Frem %i)", int(r.Ejer));
    // Gets the three blanks even when the row belongs to another group, unlike the two types
    // above.
    case kRaekkeVippet: return "   " + navn + ",(Vippet)";
    default: return "";
    }
}

std::string PlanCsvAnfoLabel(uint32_t row, const Plan* plan)
{
    const PlanRaekke& r = plan->GrundTab[row];
    const uint32_t t = Type(plan, row);
    // Answered before any record is looked up, because a schedule row's label needs none.
    if (t == kRaekkeSkema) return "Fra Skema";
    if (t == kRaekkeFag || t == kRaekkeFremmedFag) {
        const uint8_t* f = RecFra1(kSkfa, r.Skolefag);
        const uint8_t* a = RecFra1(kAkti, r.Aktivitet);
        if (!f || !a) return "";
        // The widths pad short texts but do not cut long ones, so a long name pushes the rest to
        // the right.
        std::string s = Prefix(plan, r) + Fmt("%-5s %-10s - %-12s", Txt(f, fSkfaNavn).c_str(),
                                              Txt(f, fSkfaBeteg).c_str(), Txt(a, fAktiNavn).c_str());
        if (t == kRaekkeFremmedFag) s += Fmt(" (Frem %i)", int(r.Ejer));
        return s;
    }
    const uint8_t* an = RecFra1(kAnfo, r.Medarbejder1);
    const uint8_t* m = MedaOfAnfo(r.Medarbejder1);
    if (!an || !m) return "";
    const std::string init = Txt(m, fMedaInit), loebenr = Txt(an, fAnfoLoebenr);
    switch (t) {
    case kRaekkeAnfoHoved: return Fmt("%-4s, %s", init.c_str(), Txt(m, fMedaNavn).c_str());
    case kRaekkeTimer:
        return Prefix(plan, r) + Fmt("%s, %s, %s", init.c_str(), loebenr.c_str(), Txt(m, fMedaNavn).c_str());
    case kRaekkeFremmedTimer: return Prefix(plan, r) + Fmt("%s, %s (Frem %i)", init.c_str(), loebenr.c_str(), int(r.Ejer));
    case kRaekkeVippet: return "   " + Fmt("%s, %s (Vippet)", init.c_str(), loebenr.c_str());
    default: return "";
    }
}

std::string PlanCsvSkfaLabel(uint32_t row, const Plan* plan)
{
    const PlanRaekke& r = plan->GrundTab[row];
    const uint8_t* f = RecFra1(kSkfa, r.Skolefag);
    if (!f) return "";
    // A subject without a level shows a blank there (a zero byte would end the text).
    char niv = char(GetU8(f, fSkfaNiveau));
    if (niv == '\0') niv = ' ';
    std::string s = Fmt("  %-5s %c %-15s", Txt(f, fSkfaNavn).c_str(), niv, Txt(f, fSkfaBeteg).c_str());
    // A number of 0 adds nothing; 2 adds " #2".
    if (r.Dublet) s += Fmt(" #%d", int(r.Dublet));
    return s;
}

std::string PlanCsvText(const Plan* plan) { return PlanCsvTitle(plan) + PlanCsvHeadLine(plan) + PlanCsvRows(plan); }

std::string PlanCsvAskFile()
{
    std::string mappe = DocumentsFolder();
    if (mappe.empty()) mappe = gDataSti + "log";
    SaveFileQuestion q;
    q.title = "Gem plan csv fil";
    q.filter = "Plan Csv fil (*.csv)";
    q.pattern = "*.csv";
    q.defaultExt = "csv";
    q.folder = mappe;
    q.proposed = mappe + "\\Plan.csv";
    std::string sti;
    // An accepted question with an empty path is treated like a cancelled one.
    if (AskSaveFile(q, &sti) && !sti.empty()) return sti;
    return gDataSti + "log\\Plan.csv";
}

std::string PlanCsvFileName()
{
    // The fallback path of a cancelled question is kept as well, so the user is not asked again in
    // the same run.
    if (gPlanCsvFil.empty()) gPlanCsvFil = PlanCsvAskFile();
    return gPlanCsvFil;
}

void ResetPlanCsvFileName() { gPlanCsvFil.clear(); }

bool SkrivPlanCsv(const Plan* plan, const std::string& path)
{
    // The text is complete before the file is opened, as "wb" empties an existing file at once.
    const std::string tekst = PlanCsvText(plan);
    FILE* fp = OpenFile(path, "wb");
    bool ok = fp && std::fwrite(tekst.data(), 1, tekst.size(), fp) == tekst.size();
    // Closing writes out what is still buffered, so a full disk may show up here first. The file
    // is closed even when the write has failed.
    if (fp && std::fclose(fp) != 0) ok = false;
    if (!ok) ShowMessageF("Fejl", UiIcon::Error, "Filen %s kunne ikke skrives", path.c_str());
    return ok;
}

void ExportPlanCsv()
{
    const Plan* plan = OpenPlan();
    if (!plan) return;
    MutexLock lock(gPlanMutex);
    if (!plan->StyrY.ObjTab || !plan->Ens.ObjTab) return;
    // The result can be dropped, since a failure has already been shown to the user.
    SkrivPlanCsv(plan, PlanCsvFileName());
}
