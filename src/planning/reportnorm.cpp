/*
 * Shows how far each chosen employment is ahead of or behind its norm at a month's end, all in one
 * document. PrintPlanNormOpfoelgning walks the employments, NormLine works out and writes a row,
 * and NormTotals supplies its hours from entries copied under PlanTalLock. The height y is handed
 * from call to call and falls as rows are written, until a new page raises it. The page headers
 * are drawn last, over the finished pages, so the rows must leave their area free.
 */
#include "planning/reportnorm.h"

#include <cstdio>

#include "planning/plancollect.h"
#include "planning/planmodel.h"
#include "planning/planrows.h"
#include "planning/planview.h"
#include "store/calcfields_rows.h"
#include "store/staffperiods.h"
#include "store/calendar.h"
#include "store/period.h"
#include "store/recfields.h"
#include "store/services_planning.h"
#include "store/settingvalues.h"
#include "store/tablehandles.h"
#include "store/tally/plantal.h"

namespace {

using calc::fAnfoMeda;
using calc::fAnfoLoebenr;
using calc::fMedaInit;
using calc::fMedaNavn;

// The column headings stand at top - 85 with their rule 14 lower, at top - 99, so 100 just clears
// them.
constexpr float kHovedHoejde = 100;   // the header area a page keeps free, drawn at the end

const char* const kMaaneder[12] = {"Januar   ", "Februar  ", "Marts    ", "April    ", "Maj      ", "Juni     ",
                                   "Juli     ", "August   ", "September", "Oktober  ", "November ", "December "};

std::string Txt(const uint8_t* rec, const Felt& f) { return rec ? std::string(GetText(rec, f)) : std::string(); }

// Lowers y past the header area only when a page was added; a y of 0 forces one.
void NySide(PdfDokument& doc, float* y)
{
    if (AddPdfPage(doc, y)) *y -= kHovedHoejde;
}

void NormLine(PdfDokument& doc, float* y, uint32_t anfo, uint32_t maanedSlut)
{
    const uint8_t* an = RecFra1(kAnfo, anfo);
    const uint8_t* m = an ? RecFra1(kMeda, GetU32(an, fAnfoMeda)) : nullptr;
    double normjust = 0, sving = 0;
    if (gNormsystem == 0) {
        normjust = SumNormJust(anfo, StaffPeriodStart(maanedSlut, anfo), StaffPeriodEnd(maanedSlut, anfo));
        sving = BuftimBalance(anfo, maanedSlut);
    }
    const NormTotal t = NormTotals(maanedSlut, anfo);
    // Leaves before y moves, so a skipped employment makes no gap between the rows.
    if (t.planlagt + t.faktisk + t.planRest == 0 || !m) return;
    int foerste = 0, sidste = 0;
    int32_t normTimer = 0;
    StaffNormPeriod(maanedSlut, anfo, &foerste, &sidste, &normTimer);
    const double norm = normTimer + normjust + sving;
    // Both end months count: first column 10, last 21 and current 14 give 12 months in the period
    // and 5 so far. With a norm of 1680, normHidtil is 5 * 140 = 700.
    int iPerioden = sidste - foerste + 1, hidtil = MonthToColumn(maanedSlut / 100) - foerste + 1;
    // Keeps the division below from dividing by zero.
    if (iPerioden == 0) iPerioden = 1;
    if (hidtil == 0) hidtil = 1;
    const double normHidtil = hidtil * (norm / iPerioden);

    *y -= 10;
    HPDF_Page s = doc.Side();
    PdfTekst(s, 40, *y, Txt(m, fMedaInit));
    PdfTekst(s, 70, *y, "- " + Txt(an, fAnfoLoebenr));
    PdfTekst(s, 130, *y, Txt(m, fMedaNavn));
    // Shown with a decimal comma and right-aligned in its column as every other value.
    PdfHoejre(s, 325, *y, TimerTekst(normHidtil));
    if (t.planlagt > 0) PdfHoejre(s, 385, *y, TimerTekst(t.planlagt));
    if (t.faktisk > 0) PdfHoejre(s, 445, *y, TimerTekst(t.faktisk));
    if (t.planRest > 0) PdfHoejre(s, 505, *y, TimerTekst(t.planRest));
    // With 600 registered, 150 remaining and 700 due, the result is 50; below zero means short of
    // the norm.
    PdfHoejre(s, 555, *y, TimerTekst(t.faktisk + t.planRest - normHidtil));
}

void NormPageHeader(PdfDokument& doc, HPDF_Page s, uint32_t maanedSlut)
{
    const float top = HPDF_Page_GetHeight(s) - 40;
    doc.Logo(40, top, s);
    HPDF_Page_SetFontAndSize(s, doc.Font(), 12);
    PdfCentreret(s, top, "KARV plan-/normopfølgning for medarbejdere");
    HPDF_Page_SetFontAndSize(s, doc.Font(), 10);
    const unsigned long maaned = maanedSlut / 100 % 100, aar = maanedSlut / 10000;
    char buf[128];
    // Keeps the index into kMaaneder within 0 to 11.
    if (maaned >= 1 && maaned <= 12)
        std::snprintf(buf, sizeof buf, "Periode: medarbejder opgørelsesperiode start - %s %04lu", kMaaneder[maaned - 1], aar);
    else
        std::snprintf(buf, sizeof buf, "Pr. måned: %02lu.%04lu", maaned, aar);
    PdfTekst(s, 40, top - 30, buf);
    const float h = top - 85;
    PdfOverskrift(s, 40, h, "Initialer/", "Løbenr.", 125);
    PdfOverskrift(s, 130, h, "", "Navn", 265);
    PdfOverskrift(s, 270, h, "Norm", "pr. dato", 325);
    PdfOverskrift(s, 330, h, "Plan", "timer", 385);
    PdfOverskrift(s, 390, h, "Faktiske", "timer", 445);
    PdfOverskrift(s, 450, h, "Plan rest i", "Perioden", 505);
    PdfOverskrift(s, 510, h, "", "Resultat", 555);
}

}  // namespace

NormTotal NormTotals(uint32_t maanedSlut, uint32_t anfo)
{
    std::vector<OpfPost> poster;
    {
        PlanTalLock lock;
        poster = OpfPoster(CollectPlanRows(maanedSlut, anfo, StaffPeriodStart(maanedSlut, anfo), maanedSlut), false);
    }
    NormTotal t;
    double linjePlan = 0, linjeFaktisk = 0;
    // Closes a line and floors its rest at 0 by itself: plan 10 with 4 done and plan 5 with 8 done
    // leave 6, not 3. Entries of one key must therefore stand together.
    const auto slut = [&] {
        if (linjePlan - linjeFaktisk > 0) t.planRest += linjePlan - linjeFaktisk;
        linjePlan = linjeFaktisk = 0;
    };
    const OpfPost* forrige = nullptr;
    for (const OpfPost& p : poster) {
        if (forrige && (p.akti != forrige->akti || p.skfa != forrige->skfa || p.Art != forrige->Art)) slut();
        forrige = &p;
        t.faktisk += p.faktisk;
        t.planlagt += p.plan;
        linjePlan += p.plan;
        linjeFaktisk += p.faktisk;
    }
    // No change of key follows the last entry, so its line is closed here.
    slut();
    return t;
}

uint32_t NormMonthEnd(uint32_t tal)
{
    // 20240215 gives 20240229 here; 202402 is no full date and goes on to the month test.
    if (IsValidDate(tal)) return LastDayOfMonth(tal / 100);
    const uint32_t slut = LastDayOfMonth(tal);
    return IsValidDate(slut) ? slut : 0;
}

std::vector<uint32_t> NormPreselected(const std::vector<uint32_t>& listed)
{
    std::vector<uint32_t> ud;
    const Plan* plan = OpenPlan();
    if (!plan) return ud;
    // Tries the lock without waiting, so a busy plan costs the preselection and not a stalled
    // dialog.
    MutexTryLock lock(gPlanMutex);
    if (!lock.Held()) return ud;
    for (uint32_t a : listed)
        if (FindPlanRowAnfo(plan, plan->Plangruppe, a)) ud.push_back(a);
    return ud;
}

int PrintPlanNormOpfoelgning(const PlanPrintParam& p, std::string* pdf)
{
    PdfDokument doc;
    if (!doc.Doc()) return 1;
    float y = 0;
    // Makes the first page even when no employment is chosen, so the footers and headers have one
    // to stand on.
    NySide(doc, &y);
    for (uint32_t anfo : p.Anfo) {
        NySide(doc, &y);
        NormLine(doc, &y, anfo, p.FraDato);
    }
    PdfFooters(doc, "KARV plan-/norm opfølgning", "QOR-TORNEL");
    for (HPDF_Page s : doc.Sider()) NormPageHeader(doc, s, p.FraDato);
    const std::string sti = doc.GemOgAabn(0);
    if (sti.empty()) return 1;
    if (pdf) *pdf = sti;
    return 0;
}
