/*
 * Gives the plan reports their common PDF frame on libharu, with a CSV path and the list of
 * employments to choose from. Pages are added and drawn on with y counted from the bottom edge,
 * the footers are stamped once the page count is known, and saving frees the document and opens
 * the file. Errors met on the way gather in one flag that is judged at the save. The list items
 * carry their record number as trailing text, which is parsed back when the user has chosen.
 */
#include "planning/reportframe.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/fileui.h"
#include "platform/folders.h"
#include "platform/frontend.h"
#include "platform/log.h"
#include "store/calcfields_rows.h"
#include "store/globals.h"
#include "store/predicates.h"
#include "store/recfields.h"
#include "store/tablehandles.h"
#include "store/tally/plantal.h"

namespace {

using calc::fAnfoMeda;
using calc::fAnfoLoebenr;
using calc::fMedaInit;
using calc::fMedaNavn;

// Report files older than this are deleted at the next run.
constexpr int64_t kRapportAlder = 1209600;   // 14 days

// Empty means not asked yet; the answer is then shared by every caller until the reset.
std::string gKladdeplanSti;

}  // namespace

void PdfErrorHandler(HPDF_STATUS error_no, HPDF_STATUS detail_no, void*)
{
    std::printf("ERROR: error_no=%04X, detail_no=%u\n", unsigned(error_no), unsigned(detail_no));
    std::fflush(stdout);
    LogPrintf("ERROR: error_no=%04X, detail_no=%u\n", unsigned(error_no), unsigned(detail_no));
}

// libharu calls this with the pointer given to HPDF_New. The flag stays set, so drawing code need
// not test each call's status.
void HPDF_STDCALL PdfDokument::Fejl(HPDF_STATUS error_no, HPDF_STATUS detail_no, void* user_data)
{
    PdfErrorHandler(error_no, detail_no, user_data);
    if (user_data) static_cast<PdfDokument*>(user_data)->fejl_ = true;
}

// The library keeps this pointer for its error calls, so the object must stay at its address while
// doc_ lives. Texts must be in CP1252 to match the font's encoding.
PdfDokument::PdfDokument()
{
    doc_ = HPDF_New(&PdfDokument::Fejl, this);
    if (!doc_) {
        std::printf("error: cannot create PdfDoc object\n");
        LogPrintf("error: cannot create PdfDoc object\n");
        return;
    }
    font_ = HPDF_GetFont(doc_, "Helvetica", "CP1252");
}

PdfDokument::~PdfDokument()
{
    if (doc_) HPDF_Free(doc_);
}

// The result is the first y to write at, about 802 on A4 (842 high less 40), or 0 when no page
// could be made.
float PdfDokument::NySide(float skriftStr)
{
    if (!doc_) return 0;
    HPDF_Page p = HPDF_AddPage(doc_);
    if (!p) return 0;
    sider_.push_back(p);
    HPDF_Page_SetSize(p, HPDF_PAGE_SIZE_A4, HPDF_PAGE_PORTRAIT);
    HPDF_Page_SetFontAndSize(p, font_, skriftStr);
    // PdfOverskrift's second line relies on this leading: it lands 10 below the first.
    HPDF_Page_SetTextLeading(p, 10);
    HPDF_Page_SetLineWidth(p, 0.8f);
    return HPDF_Page_GetHeight(p) - 40;
}

// A null side means the current page. The picture is drawn upwards from y = top, 20 high. The file
// is tried once per document, and later pages reuse the image or go without.
void PdfDokument::Logo(float x, float top, HPDF_Page side)
{
    if (!side) side = Side();
    if (!doc_ || !side) return;
    if (!logoProevet_) {
        logoProevet_ = true;
        const std::string sti = gDataSti + "ini\\karv_skema_udskrift.jpg";
        FolderEntry e;
        if (!PathEntry(sti, &e) || e.Mappe) return;   // printed without the logo
        // A failed load runs Fejl and sets fejl_. Putting the earlier value back lets a previous
        // drawing error still stop the save.
        const bool foer = fejl_;
        logo_ = HPDF_LoadJpegImageFromFile(doc_, NativePath(sti).c_str());
        if (!logo_) {
            // A file libharu cannot read costs the logo, not the document.
            HPDF_ResetError(doc_);
            fejl_ = foer;
            LogPrintf("Udskrift: logoet %s kunne ikke læses\n", sti.c_str());
            return;
        }
    }
    if (logo_) HPDF_Page_DrawImage(side, logo_, x, top, 100, 20);
}

// Works once per document: doc_ is freed and nulled whether or not the save succeeded, which also
// keeps the destructor from freeing it again. An empty result means no file was opened.
std::string PdfDokument::GemOgAabn(uint32_t nummer)
{
    if (!Ok()) return "";
    const std::string mappe = TempFolder();
    // The path begins with the same TempFolder text, so cutting off mappe.size() characters below
    // leaves the bare file name.
    const std::string sti = PlanReportFileName(nummer);
    // The file name is the report's own: only the folder is looked up in the system's spelling
    // (a lookup of the whole path would read the folder, which fills up with reports).
    const HPDF_STATUS s = HPDF_SaveToFile(doc_, (NativePath(mappe) + sti.substr(mappe.size())).c_str());
    HPDF_Free(doc_);
    doc_ = nullptr;
    // An error recorded while drawing counts as a failure even when the write itself returned OK.
    if (s != HPDF_OK || fejl_) {
        // Nothing would open: the user is told which file could not be made.
        ShowMessageF("Fejl", UiIcon::Error, "Filen %s kunne ikke skrives", sti.c_str());
        return "";
    }
    UiOpenFile(sti.c_str(), "/n /s");
    return sti;
}

// Keeps body lines clear of the footers at 30 and 20: y = 60 stays on the page, while 59 starts a
// new one and resets y to its top. True tells the caller that the page changed.
bool AddPdfPage(PdfDokument& doc, float* y)
{
    if (*y >= 60) return false;
    *y = doc.NySide();
    return true;
}

void PdfTekst(HPDF_Page side, float x, float y, const std::string& tekst)
{
    if (!side) return;
    HPDF_Page_BeginText(side);
    HPDF_Page_MoveTextPos(side, x, y);
    HPDF_Page_ShowText(side, tekst.c_str());
    HPDF_Page_EndText(side);
}

// Text 30 wide with r = 500 starts at 470. The measuring stops at 100 points, so r is the right
// edge for texts up to that width. The page's font must be set first, as the width depends on it.
void PdfHoejre(HPDF_Page side, float r, float y, const std::string& tekst)
{
    if (!side) return;
    HPDF_REAL w = 0;
    HPDF_Page_MeasureText(side, tekst.c_str(), 100, HPDF_FALSE, &w);
    PdfTekst(side, r - w, y, tekst);
}

void PdfCentreret(HPDF_Page side, float y, const std::string& tekst)
{
    if (!side) return;
    const float x = (HPDF_Page_GetWidth(side) - HPDF_Page_TextWidth(side, tekst.c_str())) * 0.5f;
    HPDF_Page_BeginText(side);
    HPDF_Page_TextOut(side, x, y, tekst.c_str());
    HPDF_Page_EndText(side);
}

void PdfStreg(HPDF_Page side, float x1, float x2, float y)
{
    if (!side) return;
    HPDF_Page_MoveTo(side, x1, y);
    HPDF_Page_LineTo(side, x2, y);
    HPDF_Page_Stroke(side);
}

// The rule at y - 14 runs just under the second line, which sits at y - 10; an x2 not beyond x
// leaves it out.
void PdfOverskrift(HPDF_Page side, float x, float y, const std::string& linje1, const std::string& linje2, float x2)
{
    if (!side) return;
    HPDF_Page_BeginText(side);
    HPDF_Page_MoveTextPos(side, x, y);
    HPDF_Page_ShowText(side, linje1.c_str());
    HPDF_Page_ShowTextNextLine(side, linje2.c_str());
    HPDF_Page_EndText(side);
    if (x2 > x) PdfStreg(side, x, x2, y - 14);
}

// Two decimals with a comma: 7.5 becomes "7,50".
std::string TimerTekst(double timer)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%0.2f", timer);
    if (char* p = std::strrchr(buf, '.')) *p = ',';
    return buf;
}

// Call after the last page is added, since each footer states the total.
void PdfFooters(const PdfDokument& doc, const std::string& navn, const std::string& maker)
{
    const LocalTime t = LocalTimeOf(UnixNow());
    char tid[64];
    std::snprintf(tid, sizeof tid, "%2.2d-%2.2d-%4.4d %02d:%02d", t.day, t.month, t.year, t.hour, t.minute);
    const int antal = int(doc.Sider().size());
    for (int i = 0; i < antal; ++i) {
        HPDF_Page s = doc.Sider()[size_t(i)];
        // The page may have been left in another size, and PdfCentreret measures with the current
        // font.
        HPDF_Page_SetFontAndSize(s, doc.Font(), 10);
        PdfTekst(s, 40, 30, tid);
        PdfCentreret(s, 30, navn);
        PdfCentreret(s, 20, maker);
        char side[48];
        std::snprintf(side, sizeof side, "Side %d af %d", i + 1, antal);
        PdfTekst(s, 510, 30, side);
    }
}

// DeleteOldTempPdfs reads the age from the seconds after the first underscore, so the two must
// change together.
std::string PlanReportFileName(uint32_t nummer)
{
    char navn[80];
    std::snprintf(navn, sizeof navn, "KARV_%" PRId64 "_%lu.pdf", UnixNow(), static_cast<unsigned long>(nummer));
    return TempFolder() + navn;
}

// Age comes from the file name, not the file's own time. With the clock at 1700000000 the limit is
// 1698790400: KARV_1698790399_3.pdf goes, while one stamped with the limit itself stays.
void DeleteOldTempPdfs()
{
    const std::string mappe = TempFolder();
    if (mappe.empty()) return;
    const int64_t graense = UnixNow() - kRapportAlder;
    for (const FolderEntry& e : FindEntries(mappe + "KARV_*.pdf")) {
        if (e.Mappe) continue;
        const size_t u = e.Navn.find('_');
        if (u == std::string::npos) continue;
        const char* p = e.Navn.c_str() + u + 1;
        char* slut = nullptr;
        const unsigned long long tid = std::strtoull(p, &slut, 10);
        // Skips names without digits there, and signed ones, since strtoull would accept "-5" and
        // wrap it to a huge value.
        if (slut == p || *p == '-' || *p == '+') continue;
        // Compared as floating point because a negative limit converted to unsigned would become
        // huge and match nearly every report.
        if (static_cast<long double>(tid) < static_cast<long double>(graense)) RemoveFile(mappe + e.Navn);
    }
}

// Cancelling still yields a path, the one in the log folder, so the caller cannot tell it from a
// choice.
std::string AskKladdeplanCsvPath()
{
    std::string mappe = DocumentsFolder();
    if (mappe.empty()) mappe = gDataSti + "log";
    SaveFileQuestion q;
    q.title = "Gem kladdeplan csv fil";
    q.filter = "Kladdeplan Csv fil (*.csv)";
    q.pattern = "*.csv";
    q.defaultExt = "csv";
    q.folder = mappe;
    q.proposed = mappe + "\\kladdeplan.csv";
    std::string sti;
    if (AskSaveFile(q, &sti) && !sti.empty()) return sti;
    return gDataSti + "log\\kladdeplan.csv";
}

std::string GetKladdeplanCsvPath()
{
    if (gKladdeplanSti.empty()) gKladdeplanSti = AskKladdeplanCsvPath();
    return gKladdeplanSti;
}

void ResetKladdeplanCsvPath() { gKladdeplanSti.clear(); }

// Splits a yyyymmdd number: 20240305 gives "05.03.2024".
std::string FormatDato(uint32_t dato)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lu.%02lu.%04lu", static_cast<unsigned long>(dato % 100),
                  static_cast<unsigned long>(dato / 100 % 100), static_cast<unsigned long>(dato / 10000));
    return buf;
}

std::string FormatPeriode(uint32_t fra, uint32_t til) { return FormatDato(fra) + " - " + FormatDato(til); }

// First marks the employments named in the tally, holding its lock just for that, then builds the
// texts. The marks give each employment at most one item, in record order, however many tally rows
// name it.
std::vector<std::string> PlanReportAnfoItems()
{
    const uint32_t antal = RecAntal(kAnfo);
    std::vector<uint8_t> naevnt(size_t(antal) + 1);
    {
        PlanTalLock lock;
        for (uint32_t i = 1; i <= PlanTal.Antal && PlanTal.PlanTab; ++i) {
            const uint32_t a = PlanTal.PlanTab[i].anfo_nr;
            if (a && a < antal) naevnt[a] = 1;
        }
    }
    std::vector<std::string> items;
    for (uint32_t a = 1; a < antal; ++a) {
        if (!naevnt[a] || IsMedaStar(a) || IsAnfoNotLive(a)) continue;
        const uint8_t* an = RecFra1(kAnfo, a);
        const uint8_t* m = an ? RecFra1(kMeda, GetU32(an, fAnfoMeda)) : nullptr;
        if (!m) continue;
        char buf[512];
        const std::string init(GetText(m, fMedaInit)), loebenr(GetText(an, fAnfoLoebenr)), navn(GetText(m, fMedaNavn));
        // The number is padded to 200 characters: record 37 follows 198 spaces.
        // PlanReportAnfoOfItem depends on it being last, after a space.
        std::snprintf(buf, sizeof buf, "%s\t%s\t%s %*d", init.c_str(), loebenr.c_str(), navn.c_str(), 200, int(a));
        if (buf[0] == '<') continue;
        items.emplace_back(buf);
    }
    return items;
}

bool PlanReportChoiceMade(const std::vector<uint32_t>& anfo)
{
    if (!anfo.empty()) return true;
    ShowMessageF("Udskriv", UiIcon::Warning, "Vælg en eller flere medarbejdere i listen");
    return false;
}

// Takes the digits after the last space, so spaces in the name do no harm. Text that is no number,
// or a record outside the table, gives 0, meaning no employment.
uint32_t PlanReportAnfoOfItem(const std::string& item)
{
    const size_t b = item.find_last_of(' ');
    const std::string tal = b == std::string::npos ? item : item.substr(b + 1);
    const unsigned long n = std::strtoul(tal.c_str(), nullptr, 10);
    return n != 0 && n < RecAntal(kAnfo) ? uint32_t(n) : 0;
}
