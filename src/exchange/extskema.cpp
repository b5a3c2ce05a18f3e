/*
 * Turns timetable text files into rows and then renames the classes, rooms, subjects and teachers
 * in them. A reader wraps the bytes in a Linjer, empties the rows through Start, and for each line
 * it takes splits it with Felter, fills a zeroed record and appends it. Texts go into the rows'
 * shared table and the records hold only their numbers, so rows and table must be emptied
 * together. The name files work on rows already read, so they come after a reader. Cycle weeks
 * found while reading go into a global, not into the rows.
 */
#include "exchange/extskema.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <unordered_map>

#include "platform/files.h"
#include "platform/helpers.h"
#include "store/calendar.h"

// The list and the index point into the object's own texts, so a copy must build its own. Adding
// the other's texts in number order, after the empty one has taken 0, gives each the number it
// had, and rows copied along with the table stay right.
ExtTekster::ExtTekster(const ExtTekster& o)
{
    Ryd();
    for (size_t i = 1; i < o.liste_.size(); ++i) Nr(*o.liste_[i]);
}

// The operand is already a copy or a moved value, so swapping is enough. Swapping deques leaves
// their strings where they are, which keeps the pointers and views valid.
ExtTekster& ExtTekster::operator=(ExtTekster o)
{
    std::swap(tekster_, o.tekster_);
    std::swap(liste_, o.liste_);
    std::swap(nr_, o.nr_);
    return *this;
}

ExtTekst ExtTekster::Nr(std::string_view tekst)
{
    // The cut comes before the lookup, so two texts that differ only after character 49 share one
    // number.
    tekst = tekst.substr(0, std::min(tekst.size(), kExtTekstSlot - 1));
    // A text ends at a zero byte, as it did in a row's own slot.
    tekst = tekst.substr(0, std::min(tekst.size(), tekst.find('\0')));
    const auto it = nr_.find(tekst);
    if (it != nr_.end()) return ExtTekst{it->second};
    // Numbers are handed out without gaps: the next one is the present size of the list.
    const uint32_t nr = uint32_t(liste_.size());
    // The text is stored first, because the list and the index must refer to the stored string and
    // not to the caller's bytes. Growing a deque at its end does not move the strings already in
    // it.
    const std::string& t = tekster_.emplace_back(tekst);
    liste_.push_back(&t);
    nr_.emplace(std::string_view(t), nr);
    return ExtTekst{nr};
}

// Compares the text exactly as given, without cutting it, so the caller cuts it to the slot length
// first. Nothing is added, and nr is left untouched when the text is not held.
bool ExtTekster::Find(std::string_view tekst, ExtTekst* nr) const
{
    const auto it = nr_.find(tekst);
    if (it == nr_.end()) return false;
    *nr = ExtTekst{it->second};
    return true;
}

void ExtTekster::Ryd()
{
    // The index and the list refer into the texts, so they go first. Numbers given out earlier
    // mean nothing after this.
    nr_.clear();
    liste_.clear();
    tekster_.clear();
    // The empty text must be the first one added: a zeroed record counts on number 0 being empty.
    Nr(std::string_view());
}

// All zero: both the test for a row without extra values and the filling for such rows.
const ExtRaekker::Ekstra ExtRaekker::kIngenEkstra{};

// Builds the record from the two arrays and returns it by value, so a change to it reaches the
// rows only through Saet. The index is not checked.
UntisSkemaRec ExtRaekker::operator[](size_t i) const
{
    const Kerne& k = kerne_[i];
    // The values follow the member order of UntisSkemaRec; the zeros stand for what ekstra_ holds,
    // and remain when no row has any of it.
    UntisSkemaRec r{k.Klasse, k.Initialer, k.Fag, k.Lokale, 0, 0, k.Dag, k.Lektion, 0, 0, 0, 0.0f};
    if (!ekstra_.empty()) {
        const Ekstra& e = ekstra_[i];
        r.Dato = e.Dato;
        r.Uge = e.Uge;
        r.BegNr = e.BegNr;
        r.Starttid = e.Starttid;
        r.Sluttid = e.Sluttid;
        r.StdLektioner = e.StdLektioner;
    }
    return r;
}

// Row i must exist already. The first row with an extra value brings ekstra_ into being for all
// rows; from then on it has one entry per row.
void ExtRaekker::Saet(size_t i, const UntisSkemaRec& r)
{
    kerne_[i] = Kerne{r.Klasse, r.Initialer, r.Fag, r.Lokale, r.Dag, r.Lektion};
    const Ekstra e{r.Dato, r.Uge, r.BegNr, r.Starttid, r.Sluttid, r.StdLektioner};
    if (ekstra_.empty()) {
        // Comparing bytes works because Ekstra is six 4-byte members with no padding between them.
        if (std::memcmp(&e, &kIngenEkstra, sizeof e) == 0) return;
        // Taking the capacity of kerne_ carries a reservation made earlier over to this array too.
        ekstra_.reserve(kerne_.capacity());
        ekstra_.resize(kerne_.size(), kIngenEkstra);
    }
    ekstra_[i] = e;
}

void ExtRaekker::push_back(const UntisSkemaRec& r)
{
    // Both arrays grow before Saet runs, since it writes to an existing index. If ekstra_ is still
    // empty, Saet sizes it from kerne_, which already counts the new row.
    kerne_.push_back(Kerne{});
    if (!ekstra_.empty()) ekstra_.push_back(kIngenEkstra);
    Saet(kerne_.size() - 1, r);
}

void ExtRaekker::assign(size_t n, const UntisSkemaRec& r)
{
    clear();
    kerne_.resize(n);
    for (size_t i = 0; i < n; ++i) Saet(i, r);
}

// The texts in Tekster are not touched; Start empties those separately.
void ExtRaekker::clear()
{
    kerne_.clear();
    kerne_.shrink_to_fit();
    ekstra_.clear();
    ekstra_.shrink_to_fit();
}

// Day 7 gives (7 - 1) / 5 + 1 = week 2. Zero is handled apart because n - 1 would wrap round to a
// huge number.
uint32_t CyklusUge(uint32_t n) { return n == 0 ? 0 : (n - 1) / 5 + 1; }
// Day 5 gives 4 % 5 + 1 = 5, and day 6 starts over at 1.
uint32_t CyklusDag(uint32_t n) { return n == 0 ? 0 : (n - 1) % 5 + 1; }

uint32_t CyklusDato(uint32_t start, uint32_t n)
{
    if (n == 0 || n > kExtMaksCyklusDag) return 0;
    // A cycle week has five days but the calendar moves on seven. Day 7 is week 2, day 2, so 7 * 1
    // + 1 = 8 days after the start.
    return AddDays(start, int32_t(7 * (CyklusUge(n) - 1) + (CyklusDag(n) - 1)));
}

uint32_t LectioDato(uint32_t fra, uint32_t til, uint32_t uge, uint32_t dag)
{
    if (uge < 1 || uge > 53 || dag < 1 || dag > 7) return 0;
    // Weeks are handled as year * 100 + week, so they compare in time order across New Year.
    const uint32_t foerste = WeekOfDate(fra), sidste = WeekOfDate(til);
    if (foerste == 0 || sidste == 0 || sidste < foerste) return 0;
    for (uint32_t aar = foerste / 100; aar <= sidste / 100; ++aar) {
        const uint32_t u = aar * 100 + uge;
        // With weeks 202345 to 202410 and uge 3, 202303 lies before the interval and 202403 is
        // taken. The WeeksInYear test passes over week 53 in years without one. Whole weeks are
        // compared, so the date may lie in the first week but before fra.
        if (int(uge) <= WeeksInYear(aar) && u >= foerste && u <= sidste) return WeekDayToDate(u, int(dag));
    }
    return 0;
}

namespace {

// Unicode code points of the bytes 0x80-0x9F of Windows-1252 (0 where the byte is unused).
constexpr uint16_t kCp1252Hoej[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char TilCp1252(uint32_t cp)
{
    // These code points have the same value in Windows-1252. The others are looked up by position:
    // 0x2013 stands at index 22 and gives 0x96. The zeros in the table never match, because cp is
    // at least 0x80 by then.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return char(cp);
    for (int i = 0; i < 32; ++i)
        if (kCp1252Hoej[i] == cp) return char(0x80 + i);
    return '?';
}

// The length of the UTF-8 sequence at p (2-4) and its code point; 0 when it is not one.
size_t Utf8Sekvens(const unsigned char* p, size_t rest, uint32_t* cp)
{
    const unsigned char c = p[0];
    size_t n;
    uint32_t v;
    // 0xC0 and 0xC1 could only start overlong forms and bytes above 0xF4 lie past the Unicode
    // range, so neither is accepted as a first byte.
    if (c >= 0xC2 && c <= 0xDF) n = 2, v = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF) n = 3, v = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4) n = 4, v = c & 0x07;
    else return 0;
    // Keeps the loop below from reading past the end when the last sequence is cut short.
    if (rest < n) return 0;
    for (size_t i = 1; i < n; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        // Each following byte adds six bits: C3 A6 gives 3, then 3 * 64 + 38 = 230, which is
        // U+00E6.
        v = (v << 6) | (p[i] & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if ((n == 3 && v < 0x800) || (n == 4 && (v < 0x10000 || v > 0x10FFFF)) || (v >= 0xD800 && v <= 0xDFFF))
        return 0;
    *cp = v;
    return n;
}

// Whether the bytes are UTF-8 with at least one multi-byte sequence.
bool ErUtf8(std::string_view b)
{
    bool flerbyte = false;
    const auto* p = reinterpret_cast<const unsigned char*>(b.data());
    for (size_t i = 0; i < b.size();) {
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        uint32_t cp;
        const size_t n = Utf8Sekvens(p + i, b.size() - i, &cp);
        // One byte that does not fit decides for the whole input, which is then read as
        // Windows-1252.
        if (n == 0) return false;
        flerbyte = true;
        i += n;
    }
    // Plain ASCII gives false, since it is the same bytes in both encodings and needs no
    // conversion.
    return flerbyte;
}

std::string Utf8TilCp1252(std::string_view b)
{
    std::string ud;
    ud.reserve(b.size());
    const auto* p = reinterpret_cast<const unsigned char*>(b.data());
    for (size_t i = 0; i < b.size();) {
        uint32_t cp;
        // ASCII bytes also get length 0 and so take the branch that copies a single byte.
        const size_t n = p[i] < 0x80 ? 0 : Utf8Sekvens(p + i, b.size() - i, &cp);
        if (n == 0) {
            // A stray byte after a byte-order mark: kept as the byte it is.
            ud += char(p[i]);
            ++i;
            continue;
        }
        ud += TilCp1252(cp);
        i += n;
    }
    return ud;
}

// Whether ExtTilWindows1252 would change the bytes.
bool SkalKonverteres(std::string_view b)
{
    // These tests must match those in ExtTilWindows1252; otherwise Linjer would read bytes
    // unconverted that should have been converted.
    return (b.size() >= 3 && std::memcmp(b.data(), "\xEF\xBB\xBF", 3) == 0) || ErUtf8(b);
}

// The lines of a file, each trimmed, with their numbers; the line and field rules of every
// reader.
class Linjer {
public:
    // The bytes are read where they lie unless they must be converted first.
    Linjer(std::string_view bytes, FILE* log) : log_(log)
    {
        if (SkalKonverteres(bytes)) {
            konverteret_ = ExtTilWindows1252(bytes);
            // The view points into this object's own string, so a copied Linjer would look into
            // the original; pass it by reference.
            tekst_ = konverteret_;
        } else {
            // Here the view points at the caller's bytes, which must outlive this object.
            tekst_ = bytes;
        }
    }

    // The number of lines (an upper bound of the rows they make), so the rows are reserved once.
    size_t AntalLinjer() const
    {
        if (tekst_.empty()) return 0;
        // Counts as Naeste does: "a\nb" and "a\nb\n" both hold two lines, since a final line end
        // does not start another.
        return size_t(std::count(tekst_.begin(), tekst_.end(), '\n')) + (tekst_.back() == '\n' ? 0 : 1);
    }

    // The next line, trimmed, into linje; false at the end.
    bool Naeste(std::string& linje)
    {
        // After a last line without '\n' the position is one past the size, hence the comparison
        // with >=.
        if (pos_ >= tekst_.size()) return false;
        size_t slut = tekst_.find('\n', pos_);
        if (slut == std::string_view::npos) slut = tekst_.size();
        std::string raa(tekst_.substr(pos_, slut - pos_));
        pos_ = slut + 1;
        // Lines a reader skips are counted too, so the numbers in the log match the file.
        ++nr_;
        // A zero byte ends the line's text.
        const size_t nul = raa.find('\0');
        if (nul != std::string::npos) raa.resize(nul);
        if (raa.size() > kExtLinjeMaks && log_)
            std::fprintf(log_, "Linje %lu er længere end %u tegn; den læses som én række\n", nr_, unsigned(kExtLinjeMaks));
        // TrimField works in place on a zero-terminated text and cannot change the string's size,
        // so the result is read back up to its first zero.
        raa.push_back('\0');
        TrimField(raa.data());
        linje.assign(raa.c_str());
        return true;
    }

    // The number of the line last returned, counted from 1; 0 before the first.
    unsigned long Nr() const { return nr_; }
    // May be null, so callers test it before they write.
    FILE* Log() const { return log_; }

private:
    std::string konverteret_;
    std::string_view tekst_;
    size_t pos_ = 0;
    unsigned long nr_ = 0;
    FILE* log_;
};

// A line split at every ',' and ';', looking from position fra; each field trimmed.
std::vector<std::string> Felter(const std::string& linje, size_t fra)
{
    std::vector<std::string> f;
    // The first field starts at 0 whatever fra is; with fra 1 a separator in the very first
    // position stays part of field 1.
    size_t start = 0;
    // Runs one step past the last character so that the end of the line closes the last field:
    // "a,b;" gives "a", "b" and an empty third field.
    for (size_t i = fra; i <= linje.size(); ++i) {
        if (i < linje.size() && linje[i] != ',' && linje[i] != ';') continue;
        std::string felt = linje.substr(start, i - start);
        felt.push_back('\0');
        TrimField(felt.data());
        f.emplace_back(felt.c_str());
        start = i + 1;
    }
    // An empty line has no fields, whichever position the search starts from.
    if (linje.empty()) f.clear();
    return f;
}

// Fields count from 1. A field the line lacks reads as empty, so short lines give empty texts and
// zeros without checks in the readers. The reference is valid only as long as f is.
const std::string& ExtskemaFelt(const std::vector<std::string>& f, size_t n)
{
    static const std::string tom;
    return n >= 1 && n <= f.size() ? f[n - 1] : tom;
}

// A decimal integer as "%d" reads it: leading digits after an optional sign; 0 when the field
// does not start with a number. Negative numbers read as 0 and numbers too large for 32 bits
// as the largest, so no number wraps round into an unsigned field.
uint32_t ExtskemaTal(const std::string& s)
{
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    bool minus = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) minus = s[i++] == '-';
    uint64_t v = 0;
    bool cifre = false;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        cifre = true;
        v = v * 10 + uint64_t(s[i] - '0');
        // Once too large, v is held at 4294967296. The next digit then works on about 43 thousand
        // million at most, far inside 64 bits, however many digits follow.
        if (v > std::numeric_limits<uint32_t>::max()) v = uint64_t(std::numeric_limits<uint32_t>::max()) + 1;
    }
    // "12abc" gives 12, while "abc" and "-5" give 0.
    if (!cifre || minus) return 0;
    return v > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max() : uint32_t(v);
}

// A decimal-point number as "%f" reads it (0 when the field does not start with one).
float Decimaltal(const std::string& s)
{
    size_t i = 0;
    bool minus = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) minus = s[i++] == '-';
    double v = 0.0, skala = 1.0;
    bool punkt = false;
    for (; i < s.size(); ++i) {
        if (s[i] == '.' && !punkt) {
            punkt = true;
            continue;
        }
        if (s[i] < '0' || s[i] > '9') break;
        // "1.25" builds up as 1, 1 + 0.1 * 2, then + 0.01 * 5. A second point ends the number.
        // Whole digits are dropped once v reaches 1e30, which keeps the result within a float's
        // range.
        if (punkt) v += (skala /= 10.0) * (s[i] - '0');
        else if (v < 1e30) v = v * 10.0 + (s[i] - '0');
    }
    return float(minus ? -v : v);
}

// A text field as a text of the rows, cut to 49 characters with a log line.
ExtTekst Tekst(ExtRaekker* rows, const std::string& s, const Linjer& l)
{
    // Only logs; the cut itself is made by Nr.
    if (s.size() > kExtTekstSlot - 1 && l.Log())
        std::fprintf(l.Log(), "Linje %lu: feltet \"%.49s...\" er længere end %u tegn og afkortes\n", l.Nr(), s.c_str(),
                     unsigned(kExtTekstSlot - 1));
    return rows->Nr(s);
}

// Clears the rows and puts the placeholder; room for one row per line is taken at once, so
// the rows never grow by copying.
void Start(ExtRaekker* rows, const Linjer& l)
{
    // Rows hold numbers into Tekster, so the two are emptied together, before the placeholder
    // takes text number 0.
    rows->clear();
    rows->Tekster.Ryd();
    rows->reserve(l.AntalLinjer() + 1);
    rows->push_back(UntisSkemaRec{});
}

// Leaves out the placeholder, so Start must have run: on empty rows the subtraction would wrap
// round.
uint32_t Antal(const ExtRaekker* rows) { return uint32_t(rows->size() - 1); }

bool ErKommentar(const std::string& linje) { return !linje.empty() && linje[0] == '\''; }

// Year, month and day as one date; the largest number when the parts cannot make one.
uint32_t Dato(uint32_t aar, uint32_t md, uint32_t dag)
{
    // 2024, 3 and 5 give 20240305. The sum is made in 64 bits, where even the largest parts fit.
    // Whether the month and day exist is not checked.
    const uint64_t v = uint64_t(aar) * 10000 + uint64_t(md) * 100 + dag;
    return v > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max() : uint32_t(v);
}

uint32_t LaesFil(const std::string& sti, uint32_t (*laeser)(std::string_view, ExtRaekker*, FILE*), ExtRaekker* rows,
                 FILE* log)
{
    std::string bytes;
    // An unreadable file becomes empty input, and anything a failed read left behind is dropped.
    // The reader still runs, so the rows end up with just the placeholder and not those of an
    // earlier file.
    if (!FileExists(sti) || !LaesWholeFile(sti, bytes)) bytes.clear();
    return laeser(bytes, rows, log);
}

}  // namespace

std::string ExtTilWindows1252(std::string_view bytes)
{
    // A byte-order mark settles the matter alone, even when the rest is not valid UTF-8
    // throughout.
    if (bytes.size() >= 3 && std::memcmp(bytes.data(), "\xEF\xBB\xBF", 3) == 0) return Utf8TilCp1252(bytes.substr(3));
    if (ErUtf8(bytes)) return Utf8TilCp1252(bytes);
    return std::string(bytes);
}

// No line is skipped, so row i comes from line i of the file.
uint32_t ReadUntisSkema(std::string_view bytes, ExtRaekker* rows, FILE* log)
{
    Linjer l(bytes, log);
    Start(rows, l);
    for (std::string linje; l.Naeste(linje);) {
        const std::vector<std::string> f = Felter(linje, 1);
        // The date, week, event number and times stay 0, so these rows never cause ekstra_ to be
        // made.
        UntisSkemaRec r{};
        r.Klasse = Tekst(rows, ExtskemaFelt(f, 2), l);
        r.Initialer = Tekst(rows, ExtskemaFelt(f, 3), l);
        r.Fag = Tekst(rows, ExtskemaFelt(f, 4), l);
        r.Lokale = Tekst(rows, ExtskemaFelt(f, 5), l);
        r.Dag = ExtskemaTal(ExtskemaFelt(f, 6));
        r.Lektion = ExtskemaTal(ExtskemaFelt(f, 7));
        rows->push_back(r);
    }
    return Antal(rows);
}

uint32_t ReadExtSkemaDato(std::string_view bytes, ExtRaekker* rows, FILE* log)
{
    Linjer l(bytes, log);
    Start(rows, l);
    for (std::string linje; l.Naeste(linje);) {
        if (ErKommentar(linje)) continue;
        const std::vector<std::string> f = Felter(linje, 0);
        UntisSkemaRec r{};
        r.Initialer = Tekst(rows, ExtskemaFelt(f, 1), l);
        // The date is spread over three fields and joined here; when all three are missing it is
        // 0.
        r.Dato = Dato(ExtskemaTal(ExtskemaFelt(f, 2)), ExtskemaTal(ExtskemaFelt(f, 3)), ExtskemaTal(ExtskemaFelt(f, 4)));
        r.Lektion = ExtskemaTal(ExtskemaFelt(f, 5));
        std::string fag = ExtskemaFelt(f, 6);
        fag.push_back('\0');
        // Shortens the text in place; c_str() below then ends at the new end, while the string's
        // size is still the old one.
        StripSpaces(fag.data());
        r.Fag = Tekst(rows, fag.c_str(), l);
        r.Klasse = Tekst(rows, ExtskemaFelt(f, 7), l);
        r.Lokale = Tekst(rows, ExtskemaFelt(f, 8), l);
        rows->push_back(r);
    }
    return Antal(rows);
}

uint32_t ReadLectioSkema(std::string_view bytes, ExtRaekker* rows, FILE* log)
{
    Linjer l(bytes, log);
    Start(rows, l);
    for (std::string linje; l.Naeste(linje);) {
        const std::vector<std::string> f = Felter(linje, 1);
        UntisSkemaRec r{};
        // Field 1 is kept here as the event number, where ReadUntisSkema passes over it. No line
        // is skipped, so row i is line i.
        r.BegNr = ExtskemaTal(ExtskemaFelt(f, 1));
        r.Klasse = Tekst(rows, ExtskemaFelt(f, 2), l);
        r.Initialer = Tekst(rows, ExtskemaFelt(f, 3), l);
        r.Fag = Tekst(rows, ExtskemaFelt(f, 4), l);
        r.Lokale = Tekst(rows, ExtskemaFelt(f, 5), l);
        r.Dag = ExtskemaTal(ExtskemaFelt(f, 6));
        r.Lektion = ExtskemaTal(ExtskemaFelt(f, 7));
        r.Uge = ExtskemaTal(ExtskemaFelt(f, 8));
        r.Dato = ExtskemaTal(ExtskemaFelt(f, 9));
        rows->push_back(r);
    }
    return Antal(rows);
}

uint32_t ReadTabulexSkema(std::string_view bytes, ExtRaekker* rows, FILE* log)
{
    Linjer l(bytes, log);
    Start(rows, l);
    // Reset before the first line, so a longer cycle from an earlier file does not linger; a
    // missing file also leaves 1.
    gImportCyklus = 1;
    for (std::string linje; l.Naeste(linje);) {
        if (!linje.empty() && linje[0] == '[') continue;
        const std::vector<std::string> f = Felter(linje, 1);
        UntisSkemaRec r{};
        r.Initialer = Tekst(rows, ExtskemaFelt(f, 3), l);
        r.Klasse = Tekst(rows, ExtskemaFelt(f, 4), l);
        r.Lokale = Tekst(rows, ExtskemaFelt(f, 6), l);
        r.Dag = ExtskemaTal(ExtskemaFelt(f, 7));
        // Keeps the highest week seen: day 12 gives 11 / 5 + 1 = 3. A day above the limit stays in
        // its row but does not count here.
        if (r.Dag <= kExtMaksCyklusDag && CyklusUge(r.Dag) > gImportCyklus) gImportCyklus = CyklusUge(r.Dag);
        r.Lektion = ExtskemaTal(ExtskemaFelt(f, 8));
        std::string fag = ExtskemaFelt(f, 11);
        // One zero is put in front, not padding to a width: "1234" becomes "01234" and "12"
        // becomes "012".
        if (!fag.empty() && fag.size() < 5) fag = "0" + fag;
        const std::string& tillaeg = ExtskemaFelt(f, 12);
        // A suffix that begins with '-' is left out; any other is joined to the code, after the
        // zero has been added.
        if (!tillaeg.empty() && tillaeg[0] != '-') fag += tillaeg;
        r.Fag = Tekst(rows, fag, l);
        rows->push_back(r);
    }
    return Antal(rows);
}

uint32_t ReadExtSkema(std::string_view bytes, ExtRaekker* rows, FILE* log)
{
    Linjer l(bytes, log);
    Start(rows, l);
    for (std::string linje; l.Naeste(linje);) {
        if (ErKommentar(linje)) continue;
        linje.push_back('\0');
        StripSpaces(linje.data());
        // Felter goes by the string's size, so it must be brought down to the stripped text first.
        linje.resize(std::strlen(linje.c_str()));
        const std::vector<std::string> f = Felter(linje, 0);
        UntisSkemaRec r{};
        r.Klasse = Tekst(rows, ExtskemaFelt(f, 1), l);
        r.Fag = Tekst(rows, ExtskemaFelt(f, 2), l);
        r.Initialer = Tekst(rows, ExtskemaFelt(f, 3), l);
        r.Lokale = Tekst(rows, ExtskemaFelt(f, 4), l);
        r.Dato = ExtskemaTal(ExtskemaFelt(f, 5));
        r.Lektion = ExtskemaTal(ExtskemaFelt(f, 6));
        r.Starttid = ExtskemaTal(ExtskemaFelt(f, 7));
        r.Sluttid = ExtskemaTal(ExtskemaFelt(f, 8));
        // Needs a decimal point: a comma has already split the line, so "1,5" would arrive as two
        // fields.
        r.StdLektioner = Decimaltal(ExtskemaFelt(f, 9));
        rows->push_back(r);
    }
    return Antal(rows);
}

std::string UntisSkemaSti(const std::string& folder, uint32_t ugeDel)
{
    // The number is written without leading zeros: part 7 gives "skema7.txt".
    return JoinPath(folder, ugeDel ? "skema" + std::to_string(ugeDel) + ".txt" : std::string("skema.txt"));
}

uint32_t LaesUntisSkemaFil(const std::string& folder, uint32_t ugeDel, ExtRaekker* rows, FILE* log)
{
    return LaesFil(UntisSkemaSti(folder, ugeDel), ReadUntisSkema, rows, log);
}

uint32_t LaesExtSkemaDatoFil(const std::string& folder, const std::string& fil, ExtRaekker* rows, FILE* log)
{
    return LaesFil(JoinPath(folder, fil), ReadExtSkemaDato, rows, log);
}

// Opens the same name as the week file with part 0. Nothing in the file is checked to tell the two
// layouts apart, so the caller's choice decides.
uint32_t LaesLectioSkemaFil(const std::string& folder, ExtRaekker* rows, FILE* log)
{
    return LaesFil(JoinPath(folder, "skema.txt"), ReadLectioSkema, rows, log);
}

uint32_t LaesTabulexSkemaFil(const std::string& folder, ExtRaekker* rows, FILE* log)
{
    return LaesFil(JoinPath(folder, "skema.csv"), ReadTabulexSkema, rows, log);
}

uint32_t LaesExtSkemaFil(const std::string& folder, const std::string& fil, ExtRaekker* rows, FILE* log)
{
    return LaesFil(JoinPath(folder, fil), ReadExtSkema, rows, log);
}

// Lines "A;B" and "B;C" take rows named A and B both to C, since A has joined B when the second
// line is read. Likewise "A;B" and "B;A" do not swap the names: both end as A.
void KonverterNavne(std::string_view bytes, ExtNavn hvad, ExtRaekker* rows, FILE* log)
{
    // Picks the column to rename. The reference leads into the record passed in, a copy of the
    // row, so a new value counts only after Saet.
    const auto felt = [hvad](UntisSkemaRec& r) -> ExtTekst& {
        switch (hvad) {
        case ExtNavn::Klasse: return r.Klasse;
        case ExtNavn::Lokale: return r.Lokale;
        case ExtNavn::Initialer: return r.Initialer;
        default: return r.Fag;
        }
    };
    // The names the rows had before the file, gathered under the name they have now: a line
    // renames every row of a name at once and a later line finds them under the new name. The
    // rows take their new names in one pass at the end.
    std::unordered_map<uint32_t, std::vector<uint32_t>> efterNavn;
    for (size_t i = 1; i < rows->size(); ++i) {
        UntisSkemaRec r = (*rows)[i];
        std::vector<uint32_t>& v = efterNavn[felt(r).Nr];
        // At the start each name stands for itself alone, listed once however many rows carry it.
        if (v.empty()) v.push_back(felt(r).Nr);
    }
    bool omdoebt = false;

    Linjer l(bytes, log);
    for (std::string linje; l.Naeste(linje);) {
        const std::vector<std::string> f = Felter(linje, 1);
        const std::string& fra = ExtskemaFelt(f, 1);
        const std::string& til = ExtskemaFelt(f, 2);
        // A line lacking either name, such as an empty one, changes nothing.
        if (fra.empty() || til.empty()) continue;
        // Names compare as the rows hold them (cut to 49 characters).
        const std::string fraSlot = fra.substr(0, kExtTekstSlot - 1);
        const std::string tilSlot = til.substr(0, kExtTekstSlot - 1);
        if (til.size() > tilSlot.size() && log)
            std::fprintf(log, "Linje %lu: navnet \"%s\" er længere end %u tegn og afkortes\n", l.Nr(),
                         tilSlot.c_str(), unsigned(kExtTekstSlot - 1));
        if (fraSlot == tilSlot) continue;
        ExtTekst fraNr;
        // Looks up without adding, so names that no row uses do not fill the text table.
        if (!rows->Tekster.Find(fraSlot, &fraNr)) continue;
        auto it = efterNavn.find(fraNr.Nr);
        // The text may be held because another column uses it, or its rows may have been renamed
        // by an earlier line; neither leaves anything to move.
        if (it == efterNavn.end() || it->second.empty()) continue;
        // The list is taken out and its entry erased before the target is looked up, because
        // adding a new key may rehash the map and make the iterator invalid.
        std::vector<uint32_t> flyt = std::move(it->second);
        efterNavn.erase(it);
        const ExtTekst tilNr = rows->Nr(tilSlot);
        std::vector<uint32_t>& maal = efterNavn[tilNr.Nr];
        maal.insert(maal.end(), flyt.begin(), flyt.end());
        omdoebt = true;
    }
    if (!omdoebt) return;
    // Turns the map round, from old name to new. Lists are only moved or joined, so each old name
    // stands in exactly one of them and has one new name.
    std::unordered_map<uint32_t, uint32_t> nytNavn;
    for (const auto& [nu, foer] : efterNavn)
        for (uint32_t f : foer) nytNavn.emplace(f, nu);
    for (size_t i = 1; i < rows->size(); ++i) {
        UntisSkemaRec r = (*rows)[i];
        // Cannot miss: the first pass entered the name of each of these rows, and the rows have
        // not changed since.
        const uint32_t nu = nytNavn.at(felt(r).Nr);
        if (nu == felt(r).Nr) continue;
        felt(r) = ExtTekst{nu};
        rows->Saet(i, r);
    }
}

namespace {

bool KonverterFil(const std::string& folder, const char* navn, ExtNavn hvad, ExtRaekker* rows, FILE* log)
{
    const std::string sti = JoinPath(folder, navn);
    std::string bytes;
    if (FileExists(sti) && LaesWholeFile(sti, bytes)) KonverterNavne(bytes, hvad, rows, log);
    // True also when the file is missing or unreadable, so the result does not tell whether
    // anything was renamed.
    return true;
}

}  // namespace

bool ReadKlasserTxt(const std::string& folder, ExtRaekker* rows, FILE* log)
{
    return KonverterFil(folder, "klasser.txt", ExtNavn::Klasse, rows, log);
}

bool ReadLokalerTxt(const std::string& folder, ExtRaekker* rows, FILE* log)
{
    return KonverterFil(folder, "lokaler.txt", ExtNavn::Lokale, rows, log);
}

bool ReadFagTxt(const std::string& folder, ExtRaekker* rows, FILE* log)
{
    return KonverterFil(folder, "fag.txt", ExtNavn::Fag, rows, log);
}

bool LaesLaerereTxt(const std::string& folder, ExtRaekker* rows, FILE* log)
{
    return KonverterFil(folder, "lærere.txt", ExtNavn::Initialer, rows, log);
}

// Each step renames its own column only, so the order does not affect the names the rows end with,
// just the order of log lines and of new text numbers.
void KonverterRaekker(const std::string& folder, ExtRaekker* rows, FILE* log)
{
    ReadKlasserTxt(folder, rows, log);
    ReadLokalerTxt(folder, rows, log);
    ReadFagTxt(folder, rows, log);
    LaesLaerereTxt(folder, rows, log);
}

// The teachers' file is not asked for. KonverterRaekker does not depend on this test, as it passes
// over any file that is missing.
bool KonvFilesExist(const std::string& folder)
{
    for (const char* navn : {"klasser.txt", "fag.txt", "lokaler.txt"})
        if (!FileExists(JoinPath(folder, navn))) return false;
    return true;
}

bool SkemaFileExists(const std::string& folder, uint32_t ugeDel, bool csv)
{
    // Part 3 gives "skema3.txt", or "skema3.csv" with csv set; part 0 adds no number.
    const std::string navn = "skema" + (ugeDel ? std::to_string(ugeDel) : std::string()) + (csv ? ".csv" : ".txt");
    return FileExists(JoinPath(folder, navn));
}
