// What the plan reports share: the dialogs' parameters and employment list, the PDF document
// with its pages, text cells and footers, the report files in the temporary folder (naming,
// opening, clean-up), the kladdeplan.csv path and the date texts. A report is a libharu
// document in A4 portrait, Helvetica 10 pt in CP1252; the program's texts are CP1252 already.
//
// A libharu error does not jump: the error handler marks the document failed and writes the
// error to standard output and to the program log; the report checks the mark after its calls
// and gives the document up (freed, not saved).
#pragma once

#include <hpdf.h>

#include <cstdint>
#include <string>
#include <vector>

// Filled by a report's dialog; owned by the menu entry that opened it.
struct PlanPrintParam {
    std::vector<uint32_t> Anfo;   // the chosen employments (record numbers), in list order
    uint32_t PerDato = 0;         // yyyymmdd; 0 not given
    uint32_t FraDato = 0;         // report 3: the last day of the chosen month
    uint32_t TilDato = 0;
    bool Lektioner = false;       // report 2 in lessons instead of hours
};

// A report document: the libharu document, its pages in the order they were added and the
// error mark its error handler sets.
class PdfDokument {
public:
    PdfDokument();
    ~PdfDokument();
    PdfDokument(const PdfDokument&) = delete;
    PdfDokument& operator=(const PdfDokument&) = delete;

    // False when libharu gave no document or reported an error since.
    bool Ok() const { return doc_ != nullptr && !fejl_; }
    HPDF_Doc Doc() const { return doc_; }
    const std::vector<HPDF_Page>& Sider() const { return sider_; }
    HPDF_Page Side() const { return sider_.empty() ? nullptr : sider_.back(); }
    HPDF_Font Font() const { return font_; }
    // A new A4 portrait page with the body font (or the given size), leading 10 and line width
    // 0.8; the top line (page height - 40).
    float NySide(float skriftStr = 10);
    // The logo "<data folder>ini\karv_skema_udskrift.jpg" at (x, top), 100 x 20; nothing when
    // the file is missing or not a picture libharu reads. On the given page, else the last.
    void Logo(float x, float top, HPDF_Page side = nullptr);
    // Saves the document as the report file of the number, frees it and opens the file with
    // the system's viewer; the path, "" when it could not be saved.
    std::string GemOgAabn(uint32_t nummer);

    static void HPDF_STDCALL Fejl(HPDF_STATUS error_no, HPDF_STATUS detail_no, void* user_data);

private:
    HPDF_Doc doc_ = nullptr;
    HPDF_Font font_ = nullptr;
    HPDF_Image logo_ = nullptr;
    bool logoProevet_ = false;
    std::vector<HPDF_Page> sider_;
    bool fejl_ = false;
};

// Writes a libharu error to standard output and the program log.
void PdfErrorHandler(HPDF_STATUS error_no, HPDF_STATUS detail_no, void* user_data);

// Adds a page when y is below 60, and y becomes its height - 40; true when a page was added.
bool AddPdfPage(PdfDokument& doc, float* y);

// Text at (x, y) in the current font.
void PdfTekst(HPDF_Page side, float x, float y, const std::string& tekst);
// Text right-aligned to the right edge r at y.
void PdfHoejre(HPDF_Page side, float r, float y, const std::string& tekst);
// Text centred on the page at y.
void PdfCentreret(HPDF_Page side, float y, const std::string& tekst);
// A rule from x1 to x2 at y.
void PdfStreg(HPDF_Page side, float x1, float x2, float y);
// A two-line column heading at (x, y) with its rule 14 pt below the first line to x2.
void PdfOverskrift(HPDF_Page side, float x, float y, const std::string& linje1, const std::string& linje2, float x2);

// Hours as "%0.2f" with a decimal comma.
std::string TimerTekst(double timer);

// The footer of every page: the run's date and time at (40, 30), the footer name centred at
// 30, the maker line centred at 20 and "Side n af m" at (510, 30).
void PdfFooters(const PdfDokument& doc, const std::string& navn, const std::string& maker);

// The report file's path for a number at the present time.
std::string PlanReportFileName(uint32_t nummer);
// Deletes the report files of the temporary folder whose time field is more than 14 days old.
void DeleteOldTempPdfs();

// kladdeplan.csv: asked once per program run; a cancelled question gives
// "<data folder>log\kladdeplan.csv".
std::string GetKladdeplanCsvPath();
std::string AskKladdeplanCsvPath();
void ResetKladdeplanCsvPath();

// "dd.mm.yyyy" of a yyyymmdd date; "<from> - <to>".
std::string FormatDato(uint32_t dato);
std::string FormatPeriode(uint32_t fra, uint32_t til);

// The employment list of the report dialogs: employments named by a tally entry, of a staff
// member who is not a star member, own and live; each item "initials\tnumber\tname <record>"
// with the record number right-aligned in 200 characters. In record order (the list sorts).
std::vector<std::string> PlanReportAnfoItems();
// The employment record number at the end of an item; 0 when it is none.
uint32_t PlanReportAnfoOfItem(const std::string& item);
// Whether a dialog's OK has employments to print; when none is chosen the user is told and
// the dialog stays open.
bool PlanReportChoiceMade(const std::vector<uint32_t>& anfo);
