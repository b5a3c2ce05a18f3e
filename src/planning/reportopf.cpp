/*
 * Sets one employment's planned hours or lessons against the registered ones, split at a per date,
 * and writes one document per employment. Opfoelgning::Lav copies the entries under PlanTalLock,
 * takes the totals from OpfTotals, and then gathers neighbouring entries of one key into a Linje
 * that OpfLine prints when the key changes. The total row, the footers and the page headers follow
 * in that order, the headers once all pages exist. The dialog's date check and the remembered
 * lessons flag stand at the end, apart from the printing.
 */
#include "planning/reportopf.h"

#include <algorithm>
#include <cstdio>

#include "planning/plancollect.h"
#include "platform/profile.h"
#include "store/calcfields_rows.h"
#include "store/felter.h"
#include "store/staffperiods.h"
#include "store/calendar.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/recfields.h"
#include "store/settingvalues.h"
#include "store/tablehandles.h"
#include "store/tally/plantal.h"

namespace {

using calc::fAktiNavn;
using felt::fSkfaNavn;
using calc::fSkfaBeteg;
using calc::fSkfaNiveau;
using calc::fAnfoMeda;
using calc::fAnfoLoebenr;
using calc::fMedaInit;
using calc::fMedaNavn;

// The column headings stand at top - 115 with their rule at top - 129, so the first row, 10 below
// the reserved area, lands at top - 145.
constexpr float kReportopfHovedHoejde = 135;   // the header area a page keeps free, drawn at the end
constexpr float kBund = 40;           // nothing is written below this (the footers)

std::string ReportopfTxt(const uint8_t* rec, const Felt& f) { return rec ? std::string(GetText(rec, f)) : std::string(); }

// Turns a date into its week column and weekday, the two values the entries are placed by.
void Kolonne(int dato, int* kol, int* dag)
{
    uint32_t uge = 0;
    DateToWeek(uint32_t(dato), &uge, dag);
    *kol = WeekToColumn(uge);
}

// The running sums of one printed row; akti, skfa and Art are its key.
struct Linje {
    uint32_t akti = 0, skfa = 0;
    char Art = 0;
    double plan = 0, foer = 0, efter = 0, planEfter = 0;
    bool Nul() const { return plan + foer + efter + planEfter == 0; }
    // The planned value counts in the total on either side of the per date, but in planEfter only
    // after it. An entry with 4 planned and 3 registered after the date adds 4 to plan, 3 to efter
    // and 4 to planEfter.
    void Laeg(const OpfPost& p, bool erFoer)
    {
        plan += p.plan;
        if (erFoer) {
            foer += p.faktisk;
        } else {
            efter += p.faktisk;
            planEfter += p.plan;
        }
    }
};

// Makes one document and is used once: Lav fills the period, the totals and the pages that the
// private methods draw from.
class Opfoelgning {
public:
    Opfoelgning(uint32_t anfo, const PlanPrintParam& p) : anfo_(anfo), p_(p) {}

    int Lav(std::string* pdf)
    {
        if (!doc_.Doc()) return 1;
        // fra_ and til_ are for the header only; CollectPlanRows below gets the dates as the
        // dialog gave them, zeros included.
        if (p_.FraDato) {
            fra_ = p_.FraDato;
            til_ = p_.TilDato;
        } else {
            fra_ = StaffPeriodStart(p_.PerDato, anfo_);
            til_ = StaffPeriodEnd(p_.PerDato, anfo_);
        }
        std::vector<OpfPost> poster;
        {
            // The lock covers only the copying; all drawing works on the copy, so the tally is
            // free again while the document is made.
            PlanTalLock lock;
            poster = OpfPoster(CollectPlanRows(p_.PerDato, anfo_, p_.FraDato, p_.TilDato), p_.Lektioner);
        }
        int perKol = 0, perDag = 0;
        Kolonne(int(p_.PerDato), &perKol, &perDag);
        total_ = OpfTotals(poster, perKol, perDag);
        // The per date itself counts as before: with column 20 and weekday 3, day 3 of column 20
        // is before and day 4 is after.
        const auto foer = [&](const OpfPost& e) {
            return int(e.UgeKol) < perKol || (int(e.UgeKol) == perKol && e.Ugedag <= perDag);
        };

        float y = 0;
        NySide(&y);
        Linje l;
        // Art stays 0 here, so a first entry with another Art starts a new line in the loop; the
        // empty line closed by that prints nothing.
        if (!poster.empty()) {
            l.akti = poster[0].akti;
            l.skfa = poster[0].skfa;
        }
        for (const OpfPost& e : poster) {
            if (e.akti == l.akti && e.skfa == l.skfa && e.Art == l.Art) {
                l.Laeg(e, foer(e));
                continue;
            }
            // The page check comes before the row, as OpfLine moves y down without looking at the
            // bottom.
            NySide(&y);
            OpfLine(l, &y);
            Linje ny;
            ny.Laeg(e, foer(e));
            // An entry without any value starts no line. The sums are still cleared, since the
            // line before it has just been printed and must not be printed again.
            if (!ny.Nul()) {
                ny.akti = e.akti;
                ny.skfa = e.skfa;
                ny.Art = e.Art;
                l = ny;
            } else {
                l.plan = l.foer = l.efter = l.planEfter = 0;
            }
        }
        // The last line has no following entry to close it, so it is printed after the loop.
        NySide(&y);
        OpfLine(l, &y);
        y -= 12;
        // The total starts a page of its own when it would reach below the footers.
        if (y - 10 < kBund) {
            // A row may end at 50, which puts y at 38 and the total's text at 28, among the
            // footers. Setting y to 0 makes AddPdfPage add a page.
            y = 0;
            NySide(&y);
        }
        OpfTotal(y);
        PdfFooters(doc_, "KARV planopfølgning", "QOR-TORNEL");
        // Runs after the last NySide, so that every page gets its header.
        for (HPDF_Page s : doc_.Sider()) OpfPageHeader(s);
        const std::string sti = doc_.GemOgAabn(anfo_);
        if (sti.empty()) return 1;
        if (pdf) *pdf = sti;
        return 0;
    }

private:
    void NySide(float* y)
    {
        if (AddPdfPage(doc_, y)) *y -= kReportopfHovedHoejde;
    }

    void OpfLine(const Linje& l, float* y)
    {
        // Returns before y moves, so an empty line leaves no gap.
        if (l.Nul()) return;
        *y -= 10;
        HPDF_Page s = doc_.Side();
        const uint8_t* a = RecFra1(kAkti, l.akti);
        PdfTekst(s, 40, *y, ReportopfTxt(a, fAktiNavn));
        // For these two kinds a fixed text takes the place of the subject, its level and its
        // designation.
        if (l.Art == 'E') {
            PdfTekst(s, 190, *y, "(EKSAMES ARB)");
        } else if (l.Art == 'R') {
            PdfTekst(s, 190, *y, "(RETTE ARB)");
        } else {
            const uint8_t* f = RecFra1(kSkfa, l.skfa);
            const char niv = f ? char(GetU8(f, fSkfaNiveau)) : '\0';
            PdfTekst(s, 130, *y, ReportopfTxt(f, fSkfaNavn));
            // A level of 0, or a missing subject record, gives an empty string and not a zero
            // character in the text.
            PdfTekst(s, 170, *y, std::string(niv ? 1 : 0, niv));
            PdfTekst(s, 190, *y, ReportopfTxt(f, fSkfaBeteg));
        }
        // Registered work after the per date uses up the plan after it: 10 planned and 4
        // registered leave 6, while 10 and 12 leave 0.
        const double rest = std::max(0.0, l.planEfter - l.efter);
        const struct {
            double v;
            float r;
        } kTal[] = {{l.plan, 375}, {l.foer, 430}, {l.efter, 495}, {rest, 555}};
        for (const auto& t : kTal)
            if (t.v > 0) PdfHoejre(s, t.r, *y, TimerTekst(t.v));
    }

    void OpfTotal(float y)
    {
        HPDF_Page s = doc_.Side();
        PdfStreg(s, 320, 375, y);
        PdfStreg(s, 380, 430, y);
        PdfStreg(s, 435, 495, y);
        PdfStreg(s, 500, 555, y);
        PdfTekst(s, 40, y - 10, "Total:");
        PdfHoejre(s, 375, y - 10, TimerTekst(total_.T1));
        PdfHoejre(s, 430, y - 10, TimerTekst(total_.T2));
        PdfHoejre(s, 495, y - 10, TimerTekst(total_.T3));
        PdfHoejre(s, 555, y - 10, TimerTekst(total_.T5));
    }

    void OpfPageHeader(HPDF_Page s)
    {
        const float top = HPDF_Page_GetHeight(s) - 40;
        doc_.Logo(40, top, s);
        HPDF_Page_SetFontAndSize(s, doc_.Font(), 12);
        PdfCentreret(s, top, std::string("KARV planopfølgning for medarbejder") +
                                  (p_.Lektioner ? " (i Lektioner)" : " (i Timer)"));
        HPDF_Page_SetFontAndSize(s, doc_.Font(), 10);
        const float y = top - 30;
        const uint8_t* an = RecFra1(kAnfo, anfo_);
        const uint8_t* m = an ? RecFra1(kMeda, GetU32(an, fAnfoMeda)) : nullptr;
        // Without a staff record the two lines are left out; the others keep their places, as each
        // has a fixed height.
        if (m) {
            PdfTekst(s, 40, y, "Ansættelsesforhold: " + ReportopfTxt(m, fMedaInit) + " - " + ReportopfTxt(an, fAnfoLoebenr));
            PdfTekst(s, 40, y - 10, "Navn: " + ReportopfTxt(m, fMedaNavn));
        }
        PdfTekst(s, 40, y - 30, "Opgørelsesperiode: " + FormatPeriode(fra_, til_));
        PdfTekst(s, 40, y - 40, "Pr. dato: " + FormatDato(p_.PerDato));
        // The norm is in hours, so the balance is left out when the report counts lessons.
        if (!p_.Lektioner) OpfSummary(s, y);
        const float h = y - 85;
        PdfOverskrift(s, 40, h, "", "Aktivitet", 125);
        PdfOverskrift(s, 130, h, "Skole-", "fag", 165);
        PdfOverskrift(s, 170, h, "", "N", 185);
        PdfOverskrift(s, 190, h, "Kort", "betegnelse", 315);
        PdfOverskrift(s, 320, h, "", "Plan Total", 375);
        PdfOverskrift(s, 380, h, "Faktiske før", "pr dato", 430);
        PdfOverskrift(s, 435, h, "Faktiske efter", "pr dato", 495);
        PdfOverskrift(s, 500, h, "Plan rest", "efter pr dato", 555);
    }

    // Writes the balance to the right of the period texts. Its six rows, 11 apart, end at y - 55,
    // above the column headings at y - 85.
    void OpfSummary(HPDF_Page s, float y)
    {
        double normjust = 0, sving = 0;
        if (gNormsystem == 0) {
            normjust = SumNormJust(anfo_, StaffPeriodStart(p_.PerDato, anfo_), StaffPeriodEnd(p_.PerDato, anfo_));
            sving = BuftimBalance(anfo_, p_.PerDato);
        }
        int startKol = 0, slutKol = 0;
        int32_t norm = 0;
        StaffNormPeriod(p_.PerDato, anfo_, &startKol, &slutKol, &norm);
        const double justeret = norm + normjust + sving;
        // A negative remainder counts as 0, so work beyond the plan does not reduce the period's
        // sum.
        const double rest = std::max(0.0, total_.T5);
        // With 900 before, 200 after and 550 remaining the sum is 1650; against an adjusted norm
        // of 1610 that is 40 over.
        const double ialt = total_.T2 + total_.T3 + rest;
        const struct {
            const char* tekst;
            double v;
        } kLinjer[] = {{"Justeret norm:", justeret},          {"Faktiske før pr. dato:", total_.T2},
                       {"Faktiske efter pr. dato:", total_.T3}, {"Plan rest efter pr. dato:", rest},
                       {"Ialt i perioden:", ialt},               {"Over-/undertimer i perioden:", ialt - justeret}};
        float ly = y;
        for (const auto& l : kLinjer) {
            PdfTekst(s, 320, ly, l.tekst);
            PdfHoejre(s, 500, ly, TimerTekst(l.v));
            ly -= 11;
        }
    }

    PdfDokument doc_;
    uint32_t anfo_;
    // Held by reference, so the caller's parameters must outlive the object.
    const PlanPrintParam& p_;
    uint32_t fra_ = 0, til_ = 0;
    ::OpfTotal total_;
};

}  // namespace

int PrintPlanOpfoelgning(uint32_t anfo, const PlanPrintParam& p, std::string* pdf)
{
    Opfoelgning o(anfo, p);
    return o.Lav(pdf);
}

// The first failing test decides the focus. With from 20240101 and to 0 the missing end is
// reported, 1168.
int CheckOpfDates(uint32_t perDato, uint32_t fraDato, uint32_t tilDato)
{
    if (!IsValidDate(perDato)) return 1171;
    if (fraDato != 0 && !IsValidDate(fraDato)) return 1170;
    if (tilDato != 0 && !IsValidDate(tilDato)) return 1168;
    if (fraDato != 0 && tilDato == 0) return 1168;
    if (fraDato == 0 && tilDato != 0) return 1170;
    return 0;
}

// A missing setting reads as 0, which means hours.
bool UdskrivOpfLektioner() { return IniGetInt("flag", "udsk_i_lektioner", 0, gIniFil) != 0; }

void GemUdskrivOpfLektioner(bool lektioner)
{
    IniWriteString("flag", "udsk_i_lektioner", lektioner ? "1" : "0", gIniFil);
}

std::vector<std::string> UdskrivPlanOpfoelgningDocuments(const PlanPrintParam& p)
{
    std::vector<std::string> lavet;
    for (uint32_t a : p.Anfo) {
        std::string pdf;
        // A failed document is passed over and the rest are still made, so the list can be shorter
        // than p.Anfo and its positions need not match.
        if (PrintPlanOpfoelgning(a, p, &pdf) == 0) lavet.push_back(pdf);
    }
    return lavet;
}
