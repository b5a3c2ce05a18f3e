// The timetable files of other timetabling programs: the row every reader makes, the readers
// of the week or interval file, the file by date, the file of numbered events, the file of
// five-day cycle days and the generic file, and the four name-conversion files (classes,
// rooms, subjects, teachers) applied before matching.
//
// Readers take the file's bytes, so any input reaches them; the *Fil functions open the file
// of a folder and hand its bytes on (a file that cannot be read gives no rows). Every reader
// clears the rows first, puts a zeroed placeholder in row 0 and appends one row per line it
// takes, in file order; it returns the number of rows read.
//
// Lines end at '\n' (a '\r' before it is trimmed away). A line is always one row, however
// long: a line over 511 characters and a text field over 49 characters are written to the
// log with their line number, and the field is cut to 49 characters. Files in UTF-8 (with or
// without a byte-order mark) are converted to Windows-1252 first; everything else is read as
// Windows-1252.
#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "exchange/extkoersel.h"

// A text of a row holds at most 49 characters (50 with its terminator).
constexpr size_t kExtTekstSlot = 50;
// The longest line a timetable file is expected to have; longer ones are logged.
constexpr size_t kExtLinjeMaks = 511;
// The largest day number of a cycle file that counts (a cycle of at most 53 five-day weeks);
// a larger one does not raise the cycle and fails matching.
constexpr uint32_t kExtMaksCyklusDag = 5 * 53;

// A text of a row: its number in the rows' texts (ExtRaekker::Tekst); 0 is the empty text.
struct ExtTekst {
    uint32_t Nr;
    bool operator==(ExtTekst o) const { return Nr == o.Nr; }
    bool operator!=(ExtTekst o) const { return Nr != o.Nr; }
};

// The texts of a run's rows, each held once however many rows carry it, so the rows of a
// large file take little more room than its lines.
class ExtTekster {
public:
    ExtTekster() { Ryd(); }
    ExtTekster(const ExtTekster& o);
    ExtTekster(ExtTekster&&) = default;
    ExtTekster& operator=(ExtTekster o);
    // The number of a text, which is added when it is new; the text is cut to 49 characters.
    ExtTekst Nr(std::string_view tekst);
    // The number of a text held; false when it is not.
    bool Find(std::string_view tekst, ExtTekst* nr) const;
    // The text of a number (with its terminator); "" for a number not held.
    const char* Tekst(ExtTekst t) const { return t.Nr < liste_.size() ? liste_[t.Nr]->c_str() : ""; }
    // The number of texts held (the empty text included): every number is below it.
    size_t Antal() const { return liste_.size(); }
    // Only the empty text.
    void Ryd();

private:
    std::deque<std::string> tekster_;          // the texts; a text never moves
    std::vector<const std::string*> liste_;    // by number
    std::unordered_map<std::string_view, uint32_t> nr_;
};

// One imported row.
struct UntisSkemaRec {
    ExtTekst Klasse;                 // class or team (matched against Aktivitet)
    ExtTekst Initialer;              // teacher (matched against a staff member's Initialer)
    ExtTekst Fag;                    // subject code, possibly followed by its level letter
    ExtTekst Lokale;                 // room (matched against Lokalenr)
    uint32_t Dato;                   // yyyymmdd; 0 when the file gives none
    uint32_t Uge;                    // week of the year (numbered-event file only)
    uint32_t Dag;                    // weekday 1-7; in a cycle file the cycle day 1, 2, ...
    uint32_t Lektion;                // lesson of the day; 0 when none
    uint32_t BegNr;                  // event number (numbered-event file only)
    uint32_t Starttid, Sluttid;      // hhmm (generic file only)
    float StdLektioner;              // standard lessons (generic file only)
};

// Rows of a run: row 0 is a placeholder, rows 1..n the rows read, their texts in Tekster. A
// row is read and written whole. Its texts, weekday and lesson take 24 bytes; the values only
// some files give (date, week, event number, times, standard lessons) take 24 bytes more per
// row, held only once a row has one of them, so the rows of a week file take about the room of
// its lines.
class ExtRaekker {
public:
    ExtRaekker() = default;
    explicit ExtRaekker(size_t n) { assign(n, UntisSkemaRec{}); }

    size_t size() const { return kerne_.size(); }
    bool empty() const { return kerne_.empty(); }
    UntisSkemaRec operator[](size_t i) const;
    void Saet(size_t i, const UntisSkemaRec& r);
    void push_back(const UntisSkemaRec& r);
    void assign(size_t n, const UntisSkemaRec& r);
    void reserve(size_t n) { kerne_.reserve(n); }
    // No rows and no room held for any.
    void clear();

    class const_iterator {
    public:
        const_iterator(const ExtRaekker* r, size_t i) : r_(r), i_(i) {}
        UntisSkemaRec operator*() const { return (*r_)[i_]; }
        const_iterator& operator++()
        {
            ++i_;
            return *this;
        }
        bool operator!=(const const_iterator& o) const { return i_ != o.i_; }

    private:
        const ExtRaekker* r_;
        size_t i_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    ExtTekster Tekster;
    const char* Tekst(ExtTekst t) const { return Tekster.Tekst(t); }
    ExtTekst Nr(std::string_view tekst) { return Tekster.Nr(tekst); }

private:
    struct Kerne {
        ExtTekst Klasse, Initialer, Fag, Lokale;
        uint32_t Dag, Lektion;
    };
    struct Ekstra {
        uint32_t Dato, Uge, BegNr, Starttid, Sluttid;
        float StdLektioner;
    };
    static const Ekstra kIngenEkstra;
    std::vector<Kerne> kerne_;
    std::vector<Ekstra> ekstra_;   // empty, or one per row
};

// The number of weeks of the cycle of the last cycle file read; 1 for every other source.
inline uint32_t& gImportCyklus = gExtImport.Cyklus;

// The week of the cycle (1, 2, ...) and the weekday (1-5) of cycle day n (n >= 1); 0 for 0.
uint32_t CyklusUge(uint32_t n);
uint32_t CyklusDag(uint32_t n);
// The date of cycle day n counted from a Monday start; 0 for n = 0 or a date out of range.
uint32_t CyklusDato(uint32_t start, uint32_t n);

// The date of a numbered-event row: weekday dag (1-7) of the first ISO week of the interval
// fra ... til (yyyymmdd) whose number is uge (1-53), so an interval across New Year puts
// January's weeks in the next year. 0 when no week of the interval has that number or the day
// is no weekday.
uint32_t LectioDato(uint32_t fra, uint32_t til, uint32_t uge, uint32_t dag);

// The bytes as Windows-1252: a leading UTF-8 byte-order mark is dropped and the rest converted;
// without one, bytes that are valid UTF-8 and hold at least one multi-byte sequence are
// converted; anything else is returned unchanged. A character Windows-1252 lacks becomes '?'.
std::string ExtTilWindows1252(std::string_view bytes);

// Week or interval file: fields number (not kept), class, initials, subject, room, weekday,
// lesson. Every line, also an empty one, is a row.
uint32_t ReadUntisSkema(std::string_view bytes, ExtRaekker* rows, FILE* log);
// File by date: initials, year, month, day of month, lesson, subject (blanks removed), class,
// room. A line beginning with ' is a comment.
uint32_t ReadExtSkemaDato(std::string_view bytes, ExtRaekker* rows, FILE* log);
// Numbered events: event number, class, initials, subject, room, weekday, lesson, week, date.
uint32_t ReadLectioSkema(std::string_view bytes, ExtRaekker* rows, FILE* log);
// Cycle days: -, -, initials, class, -, room, cycle day, lesson, -, -, subject code, subject
// suffix. A line beginning with '[' is skipped. Sets gImportCyklus.
uint32_t ReadTabulexSkema(std::string_view bytes, ExtRaekker* rows, FILE* log);
// Generic file (blanks removed from every line): class, subject, initials, room, date, lesson,
// start, end, standard lessons. A line beginning with ' is a comment.
uint32_t ReadExtSkema(std::string_view bytes, ExtRaekker* rows, FILE* log);

// The files of a folder: "skema<week>.txt" for a week part other than 0, else "skema.txt";
// "skema.csv" for the cycle file; the named file for the two files chosen by name.
std::string UntisSkemaSti(const std::string& folder, uint32_t ugeDel);
uint32_t LaesUntisSkemaFil(const std::string& folder, uint32_t ugeDel, ExtRaekker* rows, FILE* log);
uint32_t LaesExtSkemaDatoFil(const std::string& folder, const std::string& fil, ExtRaekker* rows, FILE* log);
uint32_t LaesLectioSkemaFil(const std::string& folder, ExtRaekker* rows, FILE* log);
uint32_t LaesTabulexSkemaFil(const std::string& folder, ExtRaekker* rows, FILE* log);
uint32_t LaesExtSkemaFil(const std::string& folder, const std::string& fil, ExtRaekker* rows, FILE* log);

// Name conversion: each line names a text as the other program writes it (field 1) and as
// this system has it (field 2); a line with both renames every row's text that equals the
// first exactly. Lines act in file order (a later line sees the names earlier ones made).
enum class ExtNavn { Klasse, Lokale, Fag, Initialer };
void KonverterNavne(std::string_view bytes, ExtNavn hvad, ExtRaekker* rows, FILE* log);
// klasser.txt, lokaler.txt, fag.txt of the folder (a missing file changes nothing).
bool ReadKlasserTxt(const std::string& folder, ExtRaekker* rows, FILE* log);
bool ReadLokalerTxt(const std::string& folder, ExtRaekker* rows, FILE* log);
bool ReadFagTxt(const std::string& folder, ExtRaekker* rows, FILE* log);
// lærere.txt of the folder: the teachers' initials.
bool LaesLaerereTxt(const std::string& folder, ExtRaekker* rows, FILE* log);
// The four in the order classes, rooms, subjects, teachers.
void KonverterRaekker(const std::string& folder, ExtRaekker* rows, FILE* log);

// True when klasser.txt, fag.txt and lokaler.txt all exist in the folder.
bool KonvFilesExist(const std::string& folder);
// True when the schedule file of a run exists: "skema<week>" for a week part other than 0, else
// "skema", with ".csv" for the cycle file (csv true) and ".txt" otherwise.
bool SkemaFileExists(const std::string& folder, uint32_t ugeDel, bool csv);
