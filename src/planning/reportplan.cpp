/*
 * Prints the plan of each chosen employment as its own document and appends the same rows to a
 * shared tab-separated file. UdskrivPlanDocuments first copies the entries of all the employments,
 * then runs one Rapport for each. Rapport::Lav filters and sorts the entries, and writes a row's
 * texts when its key first appears and its figures when the key ends. Both outputs are written
 * side by side, so a change to the columns must be made in both. UdskrivPlanStartCsv has to come
 * first in a run, since the rows are appended.
 */
#include "planning/reportplan.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "planning/plancollect.h"
#include "planning/plancsv.h"
#include "planning/planmodel.h"
#include "planning/planview.h"
#include "platform/files.h"
#include "store/calcfields_rows.h"
#include "store/felter.h"
#include "store/staffperiods.h"
#include "store/calendar.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/recfields.h"
#include "store/settingvalues.h"
#include "store/tablehandles.h"

namespace {

using calc::fAktiNavn;
using calc::fAktiKort;
using calc::fAktiFra;
using calc::fAktiTil;
using felt::fSkfaNavn;
using calc::fSkfaBeteg;
using calc::fSkfaNiveau;
using calc::fAnfoMeda;
using calc::fAnfoLoebenr;
using calc::fMedaInit;
using calc::fMedaNavn;

constexpr const char* kTitel = "KARV plan for medarbejder";
// The lowest line the totals and the summary reach below the last line, and the lowest y
// they may reach above the footers.
constexpr float kTotalHoejde = 115;
// The summary starts 12 below the total's rule and its last row is 103 lower, together the 115
// above. With y at 150 that row would stand at 35, so a new page is begun.
constexpr float kReportplanBund = 40;

// The five planned values of a line or the totals.
struct Sum {
    uint32_t lektioner = 0;   // tenths
    double rolle = 0, timer = 0, ret = 0, eks = 0;
    void Laeg(const PlanTalPost& p)
    {
        lektioner += p.PlanLektioner;
        rolle += p.PlanRolleTimer;
        timer += p.PlanTimer;
        ret += p.PlanRettearbejd;
        eks += p.PlanEksametid;
    }
    // The working hours of the line; lessons are kept apart and are not part of them.
    double Timer() const { return rolle + timer + eks + ret; }
};

// Tells whether an entry has no planned value at all; such entries are left out of the report.
bool Nul(const PlanTalPost& p)
{
    return double(p.PlanLektioner) + p.PlanRolleTimer + p.PlanTimer + p.PlanEksametid + p.PlanRettearbejd == 0.0;
}

std::string ReportplanTxt(const uint8_t* rec, const Felt& f) { return rec ? std::string(GetText(rec, f)) : std::string(); }

// Cuts by bytes, which in CP1252 is the same as characters.
std::string Kort(const std::string& s, size_t n) { return s.size() > n ? s.substr(0, n) : s; }

// Appends to the CSV file with every line end as CR LF.
void Csv(std::FILE* fp, const std::string& s)
{
    // Without an open file the CSV part falls away and the PDF is still made.
    if (!fp) return;
    std::string ud;
    for (char c : s) {
        // Callers write a bare \n. The file is opened in binary mode, so the C library does not
        // add a second CR.
        if (c == '\n') ud += '\r';
        ud += c;
    }
    std::fwrite(ud.data(), 1, ud.size(), fp);
}

// Takes tenths and drops the fraction: 45 gives "4".
std::string Lektioner(uint32_t tiendedele)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lu", static_cast<unsigned long>(tiendedele / 10));
    return buf;
}

// One employment's report. It keeps the totals across all its pages and writes to the CSV file
// without owning it.
class Rapport {
public:
    Rapport(uint32_t anfo, uint32_t fra, uint32_t til, std::FILE* csv)
        : anfo_(anfo), fra_(fra), til_(til), csv_(csv)
    {
        slut_ = StaffPeriodEnd(fra, anfo);
        // Dates as yyyymmdd compare in calendar order. With an account period ending 20250731, a
        // til of 20251231 is cut to 20250731.
        tilBegraenset_ = std::min(til, slut_);
    }

    int Lav(const std::vector<PlanTalPost>& alle, std::string* pdf)
    {
        if (!doc_.Doc()) return 1;
        const auto kol = [](uint32_t dato) {
            uint32_t uge = 0;
            int dag = 0;
            DateToWeek(dato, &uge, &dag);
            return WeekToColumn(uge);
        };
        // Entries are chosen by week column alone, so the first and the last week count whole,
        // whatever weekday the dates fall on.
        const int k1 = kol(fra_), k2 = kol(tilBegraenset_);
        // Holds pointers into alle, which must stay unchanged until the rows are written.
        std::vector<std::pair<std::string, const PlanTalPost*>> poster;
        for (const PlanTalPost& p : alle)
            if (p.anfo_nr == anfo_ && !Nul(p) && int(p.UgeKol) >= k1 && int(p.UgeKol) <= k2)
                poster.emplace_back(PlanLinjeNoegle(p), &p);
        // Brings the entries of one printed line together, which the loop below depends on;
        // entries with equal keys keep the order they came in.
        std::stable_sort(poster.begin(), poster.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });

        float y = SideHoved(true, csv_);
        Sum linje;
        const PlanTalPost* forrige = nullptr;
        for (size_t j = 0; j < poster.size(); ++j) {
            const PlanTalPost& e = *poster[j].second;
            // Same key as the entry before: only the sums grow, and nothing is written yet.
            if (forrige && e.akti_nr == forrige->akti_nr && e.skfa_nr == forrige->skfa_nr && e.Art == forrige->Art) {
                linje.Laeg(e);
                total_.Laeg(e);
                continue;
            }
            // The figures of the line before go out first, while y and the last page are still its
            // own. After a page change they would land on the new page.
            if (j > 0) {
                if (linje.lektioner + linje.Timer() > 0) LinjeTal(linje, y);
                else Csv(csv_, "\t\n");
            }
            linje = Sum();
            linje.Laeg(e);
            y -= 10;
            // The row heights are checked here and not through AddPdfPage, because a new page in
            // this report also needs its header block drawn at once.
            if (y < 50) y = SideHoved(false, csv_) - 10;
            if (!Nul(e)) {
                LinjeTekster(e, y);
                total_.Laeg(e);
            }
            forrige = &e;
        }
        // Writes the figures of the last line. With no entries at all, the PDF gets nothing here
        // and the CSV file a row with only its tab.
        LinjeTal(linje, y);
        y -= 12;
        // The totals and the summary start a page of their own when they would reach below the
        // footers.
        if (y - kTotalHoejde < kReportplanBund) y = SideHoved(false, nullptr) - 10;
        Total(y);
        Opgoerelse(y - 12);
        PdfFooters(doc_, "KARV-plan", "TORNEL");
        const std::string sti = doc_.GemOgAabn(anfo_);
        // Two blank lines part this employment from the next in the shared file, also when the PDF
        // could not be saved.
        Csv(csv_, "\n\n");
        if (sti.empty()) return 1;
        if (pdf) *pdf = sti;
        return 0;
    }

private:
    // A new page with its header block; the y of the first line's row.
    float SideHoved(bool foerste, std::FILE* csv)
    {
        // The page starts in 14 pt for the title; the switch to 10 pt below holds for the rest of
        // the page.
        const float top = doc_.NySide(14);
        HPDF_Page s = doc_.Side();
        if (!s) return 0;
        doc_.Logo(40, top);
        PdfCentreret(s, top, kTitel);
        Csv(csv, CsvFelt(kTitel) + "\n");
        HPDF_Page_SetFontAndSize(s, doc_.Font(), 10);
        float y = top - 30;
        // The first page names the period as it was asked for, the following pages the one cut to
        // the account period.
        const std::string periode = "Periode: " + FormatPeriode(fra_, foerste ? til_ : tilBegraenset_);
        PdfTekst(s, 40, y, periode);
        Csv(csv, CsvFelt(periode) + "\n");
        const uint8_t* an = RecFra1(kAnfo, anfo_);
        const uint8_t* m = an ? RecFra1(kMeda, GetU32(an, fAnfoMeda)) : nullptr;
        // A missing employment or staff record leaves these lines out of both outputs.
        if (an && m) {
            const std::string forhold =
                "Ansættelsesforhold: " + ReportplanTxt(m, fMedaInit) + " - " + ReportplanTxt(an, fAnfoLoebenr);
            const std::string navn = "Navn: " + ReportplanTxt(m, fMedaNavn);
            PdfTekst(s, 40, y - 10, forhold);
            PdfTekst(s, 40, y - 20, navn);
            Csv(csv, CsvFelt(forhold) + "\n" + CsvFelt(navn) + "\n");
        }
        const std::string opg =
            "Opgørelsesperiode: " + FormatPeriode(StaffPeriodStart(fra_, anfo_), StaffPeriodEnd(fra_, anfo_));
        PdfTekst(s, 40, y - 40, opg);
        Csv(csv, CsvFelt(opg) + "\n\n");
        y -= 65;
        PdfOverskrift(s, 40, y, "Aktiviteter/", "planaktiviteter", 195);
        PdfOverskrift(s, 200, y, "Skole-", "fag", 325);
        PdfOverskrift(s, 240, y, "", "N", 0);
        PdfOverskrift(s, 330, y, "Ty-", "pe", 345);
        PdfOverskrift(s, 350, y, "Gyldig", "fra", 405);
        PdfOverskrift(s, 410, y, "Gyldig", "til", 465);
        PdfOverskrift(s, 470, y, "Lek-", "tioner", 515);
        PdfOverskrift(s, 520, y, "Arbejds-", "timer", 565);
        // Ten headings, matching the eight fields of LinjeTekster and the two of LinjeTal.
        Csv(csv, "\"Aktiviteter/planaktiviteter\"\t\"Betegnelse\"\t\"Skolefag\"\t\"Niveau\"\t\"Betegnelse\"\t"
                 "\"Type\"\t\"Gyldig fra\"\t\"Gyldig til\"\t\"Lektioner\"\t\"Arbejdstimer\"\n");
        return y - 20;
    }

    // Writes the left part of a row. The CSV row is left open after its eighth tab, and LinjeTal
    // must follow to add the figures and the line end.
    void LinjeTekster(const PlanTalPost& e, float y)
    {
        HPDF_Page s = doc_.Side();
        const uint8_t* a = RecFra1(kAkti, e.akti_nr);
        const uint8_t* f = RecFra1(kSkfa, e.skfa_nr);
        const std::string akti = ReportplanTxt(a, fAktiNavn), kort = ReportplanTxt(a, fAktiKort);
        const std::string fag = ReportplanTxt(f, fSkfaNavn), beteg = ReportplanTxt(f, fSkfaBeteg);
        const char niveau = f ? char(GetU8(f, fSkfaNiveau)) : '\0';
        const uint32_t fra = a ? GetU32(a, fAktiFra) : 0, til = a ? GetU32(a, fAktiTil) : 0;
        PdfTekst(s, 40, y, akti);
        // Shortened to keep clear of the next column on paper; the CSV row gets the full text.
        PdfTekst(s, 130, y, Kort(kort, 12));
        PdfTekst(s, 200, y, fag);
        PdfTekst(s, 240, y, std::string(niveau ? 1 : 0, niveau));
        PdfTekst(s, 255, y, Kort(beteg, 14));
        PdfTekst(s, 330, y, std::string(e.Art ? 1 : 0, e.Art));
        PdfTekst(s, 350, y, FormatDato(fra));
        PdfTekst(s, 410, y, FormatDato(til));
        std::string c = CsvFelt(akti) + "\t" + CsvFelt(kort) + "\t";
        // An empty value leaves the field bare, but its tab is still written, so the later columns
        // stay in place.
        c += (fag.empty() ? "" : CsvFelt(fag)) + "\t";
        c += (niveau ? CsvFelt(std::string(1, niveau)) : "") + "\t";
        c += (beteg.empty() ? "" : CsvFelt(beteg)) + "\t";
        c += (e.Art ? CsvFelt(std::string(1, e.Art)) : "") + "\t";
        c += CsvFelt(FormatDato(fra)) + "\t" + CsvFelt(FormatDato(til)) + "\t";
        Csv(csv_, c);
    }

    // Ends the row that LinjeTekster began, at the same y. A zero value is left blank.
    void LinjeTal(const Sum& l, float y)
    {
        HPDF_Page s = doc_.Side();
        if (l.lektioner != 0) {
            PdfHoejre(s, 515, y, Lektioner(l.lektioner));
            Csv(csv_, Lektioner(l.lektioner));
        }
        // Written with or without lessons, so that the hours stay in the tenth column.
        Csv(csv_, "\t");
        if (l.Timer() > 0) {
            PdfHoejre(s, 565, y, TimerTekst(l.Timer()));
            Csv(csv_, TimerTekst(l.Timer()));
        }
        Csv(csv_, "\n");
    }

    // The totals go to the PDF only, with the rule at y and the figures 10 below it.
    void Total(float y)
    {
        HPDF_Page s = doc_.Side();
        PdfStreg(s, 470, 515, y);
        PdfStreg(s, 520, 565, y);
        PdfTekst(s, 40, y - 10, "Total:");
        if (total_.lektioner != 0) PdfHoejre(s, 515, y - 10, Lektioner(total_.lektioner));
        if (total_.Timer() > 0) PdfHoejre(s, 565, y - 10, TimerTekst(total_.Timer()));
    }

    // Sets the planned hours against the norm of the account period that fra_ lies in.
    void Opgoerelse(float y)
    {
        HPDF_Page s = doc_.Side();
        double normjust = 0, sving = 0;
        if (gNormsystem == 0) {
            normjust = SumNormJust(anfo_, StaffPeriodStart(fra_, anfo_), StaffPeriodEnd(fra_, anfo_));
            sving = BuftimBalance(anfo_, fra_);
        }
        int startKol = 0, slutKol = 0;
        int32_t norm = 0;
        StaffNormPeriod(fra_, anfo_, &startKol, &slutKol, &norm);
        const double aarsnorm = norm;
        // A norm of 1680 with an adjustment of -40 and a sving of 10 gives 1650; 1700 planned
        // hours are then 50 over.
        const double faktisk = aarsnorm + normjust + sving;
        const double over = total_.Timer() - faktisk;
        PdfTekst(s, 40, y - 25, "Opgørelse");
        PdfTekst(s, 255, y - 25, "Timer");
        PdfStreg(s, 40, 250, y - 30);
        PdfStreg(s, 255, 325, y - 30);
        PdfTekst(s, 40, y - 45, "Arbejdstimer i alt");
        PdfHoejre(s, 325, y - 45, TimerTekst(total_.Timer()));
        PdfTekst(s, 40, y - 56, "Årsnorm");
        PdfHoejre(s, 235, y - 56, TimerTekst(aarsnorm));
        PdfTekst(s, 40, y - 67, "Normjustering");
        // Tested against 0 and not for being positive, as a negative adjustment must show too.
        if (normjust != 0) PdfHoejre(s, 235, y - 67, TimerTekst(normjust));
        PdfTekst(s, 40, y - 78, "Sving");
        if (sving != 0) PdfHoejre(s, 235, y - 78, TimerTekst(sving));
        PdfTekst(s, 40, y - 89, "Faktisk årsnorm");
        PdfHoejre(s, 325, y - 89, TimerTekst(faktisk));
        PdfStreg(s, 255, 325, y - 92);
        PdfTekst(s, 40, y - 103, "Over-/undertimer i perioden");
        PdfHoejre(s, 325, y - 103, TimerTekst(over));
    }

    PdfDokument doc_;
    uint32_t anfo_, fra_, til_, slut_ = 0, tilBegraenset_ = 0;
    std::FILE* csv_;
    Sum total_;
};

}  // namespace

// Copies the entries of all the employments under a single lock, so the reports share one state of
// the tally. The result has one list per employment, in the order given, and each list is empty
// when there is no table.
std::vector<std::vector<PlanTalPost>> CollectPlanReportEntries(const std::vector<uint32_t>& anfo)
{
    std::vector<std::vector<PlanTalPost>> ud(anfo.size());
    PlanTalLock lock;
    if (!PlanTal.PlanTab) return ud;
    // Gives positions in PlanTab, so it is built and used while the lock is held.
    const PlanTalAnfoIndeks indeks;
    for (size_t i = 0; i < anfo.size(); ++i)
        for (const uint32_t* p = indeks.Foerste(anfo[i]); p != indeks.Sidste(anfo[i]); ++p)
            ud[i].push_back(PlanTal.PlanTab[*p]);
    return ud;
}

// poster may hold entries of other employments, since Lav filters by number; csv may be null.
int PrintPlanForMedarbejder(uint32_t anfo, uint32_t fra, uint32_t til, const std::vector<PlanTalPost>& poster,
                            std::FILE* csv, std::string* pdf)
{
    Rapport r(anfo, fra, til, csv);
    return r.Lav(poster, pdf);
}

// Proposes the period of the open plan's group; without a plan or its record, the current calendar
// year, such as 20240101 to 20241231.
void UdskrivPlanDefaultPeriod(uint32_t* fra, uint32_t* til)
{
    if (const Plan* p = OpenPlan()) {
        if (const uint8_t* g = RecFra1(kFfpg, p->Plangruppe)) {
            FfpgRec rec;
            // Copied into a struct, as the record is only a pointer to raw bytes.
            std::memcpy(&rec, g, sizeof rec);
            *fra = rec.Fradato;
            *til = rec.Tildato;
            return;
        }
    }
    const uint32_t aar = CurrentDate() / 10000;
    *fra = aar * 10000 + 101;
    *til = aar * 10000 + 1231;
}

int CheckPlanDates(uint32_t fraDato, uint32_t tilDato)
{
    if (!IsValidDate(fraDato)) return 1170;
    // Equal dates pass, giving a period of one day.
    if (!IsValidDate(tilDato) || tilDato < fraDato) return 1168;
    return 0;
}

// Deletes the file of an earlier run, whose rows would otherwise stand before the new ones.
std::string UdskrivPlanStartCsv()
{
    const std::string sti = GetKladdeplanCsvPath();
    RemoveFile(sti);
    return sti;
}

std::vector<std::string> UdskrivPlanDocuments(const PlanPrintParam& p)
{
    std::vector<std::string> lavet;
    // Taken before the first document, so poster[i] belongs to p.Anfo[i] and later changes to the
    // plan do not reach this run.
    const std::vector<std::vector<PlanTalPost>> poster = CollectPlanReportEntries(p.Anfo);
    for (size_t i = 0; i < p.Anfo.size(); ++i) {
        // Opened for appending and closed again for each employment, so the file grows in list
        // order. If it cannot be opened, csv is null and only the PDF is made.
        std::FILE* csv = OpenFile(GetKladdeplanCsvPath(), "ab");
        std::string pdf;
        if (PrintPlanForMedarbejder(p.Anfo[i], p.FraDato, p.TilDato, poster[i], csv, &pdf) == 0) lavet.push_back(pdf);
        if (csv) std::fclose(csv);
    }
    return lavet;
}
