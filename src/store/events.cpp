#include "store/events.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <memory>
#include <optional>
#include <vector>

#include "platform/files.h"
#include "platform/log.h"
#include "store/calendar.h"
#include "store/dataerror.h"
#include "store/dictionary.h"
#include "store/globals.h"
#include "store/postindex.h"
#include "store/services.h"
#include "store/tabfile.h"
#include "store/tabchanges.h"

EventStoreRec gEventStore;
std::atomic<int> gEventAarRoert{0};

namespace {

// A section of a file kept as it was read: its number (week or month) and all its bytes,
// the section line included.
struct Afsnit {
    int64_t nummer;
    uint32_t antal;              // records after the section line
    std::string bytes;
};

// One of the four sectioned files and the state of its last load.
struct AfsnitsFil {
    const char* filNavn;         // under the data folder
    TabDef* def;
    bool uger;                   // sections are weeks (else months)
    TabData (*store)[kUgerPrAar];
    TabData (*mndStore)[kMdrPrAar];
    const char* infoTekst;       // impossible week or month number (%u)
    const char* allokTekst;      // allocation failed (%u records)
    bool allokTilStdErr;         // the allocation line goes to the standard-error log
    const char* laeseTekst;      // records could not be read
    const char* laeseStdErr;     // the same for the standard-error log, or null
    const char* afsnitTekst;     // a section line could not be read
    const char* gemNavn;         // the writer's name for its log lines

    // State of the last load.
    bool indlaest = false;       // loaded (or found missing) in this run: may be saved
    uint32_t aarBasis = 0;       // gFoersteAar when the store was loaded: year index 0
    std::vector<Afsnit> bevaret; // sections not loaded, in file order

    int Antal() const { return uger ? kUgerPrAar : kMdrPrAar; }
    TabData* Tab(int aarIndeks, int nr) const
    {
        if (aarIndeks < 0 || aarIndeks >= kMaxPeriodeAar || nr < 1 || nr >= Antal())
            return nullptr;
        EventAarRoert(aarIndeks);
        return uger ? &store[aarIndeks][nr] : &mndStore[aarIndeks][nr];
    }
};

// The four files and the state of their last loads, and that of the activities' priorities.
struct AfsnitsFiler {
    AfsnitsFil Skemabeg, Timoak, Udplatim, Hontim;
    // The priorities' file is there but could not be read in this run: a save must not
    // replace it.
    bool AktiPrioIkkeIndlaest = false;
};

AfsnitsFiler gAfsnitsFiler = {{
    "data/skemabeg.dat", &gSkeTabDef, true, SkemabegUgeTab, nullptr,
    "** Info: LoadSkemabeg(): mærkeligt ugenummer (%u)\n",
    "** Fejl: LoadSkemabeg(): allokerng af %u records fejlede\n", false,
    "** Fejl: LoadSkemabeg(): læsning af data fejlede\n",
    "LoadSkemabeg: læsning af data fejlede\n",
    "** Fejl: LoadSkemabeg(): læsning af afsnit fejlede\n",
    "SaveSkemabeg", false, 0, {},
}, {
    "data/timoak.dat", &gTimoakTabDef, false, nullptr, TimoakMndTab,
    "** Info: LoadTimoak(): mærkeligt MånedNummer (%u)\n",
    "** Fejl: LoadTimoak(): allokering af %u records fejlede\n", true,
    "** Fejl: LoadTimoak(): læsning data fejlede\n", nullptr,
    "** Fejl: LoadTimoak(): læsning af afsnit fejlede\n",
    "SaveTimoak", false, 0, {},
}, {
    "data/udplatim.dat", &gUdplatimTabDef, false, nullptr, UdplatimMndTab,
    "** Info: LoadUdplatim(): mærkeligt MånedNummer (%u)\n",
    "** Fejl: LoadUdplatim(): allokerng af %u records fejlede\n", false,
    "** Fejl: LoadUdplatim(): læsning data fejlede\n", nullptr,
    "** Fejl: LoadUdplatim(): læsning af afsnit fejlede\n",
    "SaveUdplatim", false, 0, {},
}, {
    "data/hontim.dat", &gHontimTabDef, false, nullptr, HontimMndTab,
    "** Info: LoadHontim: mærkeligt MånedNummer (%u)\n",
    "** Fejl: LoadHontim(): allokering af %u records fejlede\n", false,
    "** Fejl: LoadHontim(): læsning data fejlede\n", nullptr,
    "** Fejl: LoadHontim(): læsning af afsnit fejlede\n",
    "SaveHontim", false, 0, {},
}, false};
AfsnitsFil& gSkemabegFil = gAfsnitsFiler.Skemabeg;
AfsnitsFil& gTimoakFil = gAfsnitsFiler.Timoak;
AfsnitsFil& gUdplatimFil = gAfsnitsFiler.Udplatim;
AfsnitsFil& gHontimFil = gAfsnitsFiler.Hontim;

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A section head read from a file, or the reason it is none.
struct SectionHead {
    int64_t nummer = -1;         // yyyyww or yyyymm; -1 when it could not be read
    uint64_t antal = 0;
    const char* fejl = nullptr;  // null when the head is good
};

// The largest count a head may carry: ten digits (2^32 records cannot be in a file anyway).
constexpr size_t kMaxAntalCifre = 10;

// Reads a section head at pos exactly as the writers make it: the week or month number as
// six digits (a year from 1000), one blank, the count as plain digits and a line feed. pos
// moves past the line feed when the head is good.
SectionHead LaesSectionHead(std::string_view s, size_t& pos)
{
    SectionHead h;
    size_t p = pos;
    int64_t nummer = 0;
    for (int i = 0; i < 6; ++i, ++p) {
        if (p >= s.size() || !IsDigit(s[p]) || (i == 0 && s[p] == '0')) {
            h.fejl = "nummeret er ikke seks cifre";
            return h;
        }
        nummer = nummer * 10 + (s[p] - '0');
    }
    if (p >= s.size() || s[p] != ' ') {
        const bool flereCifre = p < s.size() && IsDigit(s[p]);
        h.fejl = flereCifre ? "nummeret er ikke seks cifre" : "mellemrummet efter nummeret mangler";
        return h;
    }
    h.nummer = nummer;
    const size_t cifre = ++p;
    uint64_t antal = 0;
    while (p < s.size() && IsDigit(s[p]) && p - cifre < kMaxAntalCifre)
        antal = antal * 10 + static_cast<uint64_t>(s[p++] - '0');
    if (p == cifre) {
        h.fejl = "antallet er ikke et tal";
        return h;
    }
    if (p < s.size() && IsDigit(s[p])) {
        h.fejl = "antallet har for mange cifre";
        return h;
    }
    if (p >= s.size() || s[p] != '\n') {
        h.fejl = "linjeskiftet efter antallet mangler";
        return h;
    }
    h.antal = antal;
    pos = p + 1;
    return h;
}

// The years a section may belong to: those of the calendar and of the planning period.
constexpr int64_t kFoersteAfsnitAar = 1900;
constexpr int64_t kSidsteAfsnitAar = 2099;

// Why a section number is no week (month) of those years, or null when it is one. The
// reason is written into buf.
const char* NummerFejl(const AfsnitsFil& f, int64_t nummer, char* buf, size_t n)
{
    const int64_t aar = nummer / 100, nr = nummer % 100;
    if (aar < kFoersteAfsnitAar || aar > kSidsteAfsnitAar)
        std::snprintf(buf, n, "året %" PRId64 " ligger uden for årene %" PRId64 "-%" PRId64, aar, kFoersteAfsnitAar,
                      kSidsteAfsnitAar);
    else if (!f.uger && (nr < 1 || nr > 12))
        std::snprintf(buf, n, "måned %" PRId64 " findes ikke", nr);
    else if (f.uger && (nr < 1 || nr > WeeksInYear(static_cast<uint32_t>(aar))))
        std::snprintf(buf, n, "uge %" PRId64 " findes ikke (%" PRId64 " har %d uger)", nr, aar,
                      WeeksInYear(static_cast<uint32_t>(aar)));
    else
        return nullptr;
    return buf;
}

// The sections met so far in a file, by number: where each stands (its order from 1).
class SeteAfsnit {
public:
    SeteAfsnit() : nr_(static_cast<size_t>(kSidsteAfsnitAar - kFoersteAfsnitAar + 1) * 100) {}
    // The place of an earlier section of this number (0 for none); the number is noted at nr.
    size_t Foer(int64_t nummer, size_t nr)
    {
        uint32_t& plads = nr_[static_cast<size_t>(nummer - kFoersteAfsnitAar * 100)];
        const size_t foer = plads;
        if (foer == 0) plads = static_cast<uint32_t>(nr);
        return foer;
    }

private:
    std::vector<uint32_t> nr_;
};

void FreeStore(AfsnitsFil& f)
{
    if (f.def == &gTimoakTabDef) PostIndexGlemAlle();
    const int roert = gEventAarRoert.load(std::memory_order_relaxed);
    for (int y = 0; y < roert; ++y)
        for (int nr = 1; nr < f.Antal(); ++nr) {
            TabData* t = f.Tab(y, nr);
            if (t->pbTab || t->pwSort || t->pfSave)
                ResetTab(t, false, f.def);
            else
                std::memset(t, 0, sizeof *t);
        }
    f.bevaret.clear();
    f.bevaret.shrink_to_fit();
    f.indlaest = false;
    f.aarBasis = gFoersteAar;
}

// The table a section number belongs to in the store, or null when the section is not
// loaded (outside the planning period, an impossible number).
TabData* PlaceOf(const AfsnitsFil& f, int64_t nummer)
{
    const int64_t fra = f.uger ? gFraUge : gFraMd;
    const int64_t til = f.uger ? gTilUge : gTilMd;
    if (nummer < fra || nummer > til)
        return nullptr;
    const int64_t aar = nummer / 100;
    const int64_t nr = nummer % 100;
    const int64_t sidste = f.uger ? WeeksInYear(static_cast<uint32_t>(aar)) : 12;
    if (nr < 1 || nr > sidste) {
        LogPrintf(f.infoTekst, static_cast<unsigned>(nummer));
        return nullptr;
    }
    return f.Tab(static_cast<int>(aar - f.aarBasis), static_cast<int>(nr));
}

// Reads a sectioned file in order: a section's head, then its records straight into the place
// they are kept, so that each byte of the file is copied once (by the read) and the file is never
// held whole in memory.
class AfsnitsLaeser {
public:
    explicit AfsnitsLaeser(FILE* fil) : fil_(fil) {}
    // The head's bytes from here: up to its line feed, and never more than a head can use
    // (LaesSectionHead decides within them); fewer at the file's end.
    std::string_view Hoved()
    {
        size_t n = 0;
        int c;
        while (n < sizeof hoved_ && (c = std::getc(fil_)) != EOF) {
            hoved_[n++] = static_cast<char>(c);
            if (c == '\n') break;
        }
        return {hoved_, n};
    }
    bool Laes(void* til, size_t n) { return n == 0 || std::fread(til, 1, n, fil_) == n; }
    bool Fejl() const { return std::ferror(fil_) != 0; }

private:
    FILE* fil_;
    // Six digits, a blank, up to ten digits and the line feed (one more byte shows a count too
    // long).
    char hoved_[24];
};

enum class Fyldt { Ok, Allokering, Laesning };

// Puts n records, read next from the file, into a table. The table is empty: the store was
// freed before the load, and a file names each week (month) once.
Fyldt FillTable(const AfsnitsFil& f, TabData* t, AfsnitsLaeser& laeser, uint32_t n, TabLoadBlock& blok)
{
    const size_t rs = static_cast<size_t>(f.def->RecSize);
    if (f.def == &gSkeTabDef) MarkWeekTabChanged(t);
    // The records are read in at once: the new ones are not zeroed first.
    if (!t->pbTab && blok.AddTabBlock(t, f.def, n) != 0)
        return Fyldt::Allokering;
    if (t->AllocAntal < n && AddTabBlock(t, f.def, n - t->AllocAntal, n - t->AllocAntal) != 0)
        return Fyldt::Allokering;
    if (!laeser.Laes(t->pbTab, rs * n))
        return Fyldt::Laesning;
    t->wRecCnt = n;
    return Fyldt::Ok;
}

void ReadError(const AfsnitsFil& f)
{
    if (f.laeseStdErr)
        StoreStdErr("%s", f.laeseStdErr);
    LogPrintf("%s", f.laeseTekst);
}

int LoadSectionFile(AfsnitsFil& f, TabLoadBlock* givet)
{
    FreeStore(f);
    const std::string path = gDataSti + f.filNavn;
    // Nothing but a regular file of a size the format allows is read.
    int64_t fundet = -1;
    if (NoteUnusableDataPath(path, &fundet)) {
        ReadError(f);
        return -1;
    }
    if (fundet < 0) {
        f.indlaest = true;
        return 0;
    }
    const int o = ReadDatHeader(f.def, path);
    if (o < 0)
        return -1;
    errno = 0;
    FILE* fp = o == 0 ? nullptr : OpenFile(path, "rb");
    const int64_t stoerrelse = fp ? OpenFileSize(fp) : -1;
    struct Luk {
        FILE* f;
        ~Luk()
        {
            if (f) std::fclose(f);
        }
    } luk{fp};
    // The file is there but cannot be read: never treat it as missing.
    const auto ulaeselig = [&] {
        NoteDataFileSystemError(path, DataFileErrorKind::Unreadable, errno != 0 ? errno : EIO);
        ReadError(f);
        FreeStore(f);
        return -1;
    };
    if (!fp || stoerrelse < 0)
        return ulaeselig();
    const size_t ende = static_cast<size_t>(stoerrelse);
    if (o == kOldHeaderLgd && ende > 0 && ende <= static_cast<size_t>(kOldHeaderLgd)) {
        // No writer makes a file this short: it has lost its head and every section.
        NoteDataFileError(path, DataFileErrorKind::Structure, "filen slutter inde i filhovedet (kun %" PRIu64 " bytes)",
                          uint64_t(ende));
        ReadError(f);
        return -1;
    }
    AfsnitsLaeser laeser(fp);
    const size_t rs = static_cast<size_t>(f.def->RecSize);
    std::optional<TabLoadBlock> egen;
    if (!givet) egen.emplace(SectionFileBlockBytes(ende, rs));
    TabLoadBlock& blok = givet ? *givet : *egen;
    SeteAfsnit sete;
    // The file's own header was read already: the sections follow it.
    size_t pos = std::min(static_cast<size_t>(o), ende);
    std::vector<char> filHoved(pos);
    if (!laeser.Laes(filHoved.data(), pos))
        return ulaeselig();
    // Every section is checked before it is used: its head as the writers make it, its records
    // whole within the file, the next head right behind them. A file that fails is not loaded
    // at all (what was read of it goes again), and no save of this run writes it.
    size_t nr = 0;
    while (pos < ende) {
        ++nr;
        const size_t start = pos;
        const std::string_view hovedBytes = laeser.Hoved();
        if (laeser.Fejl())
            return ulaeselig();
        size_t iHoved = 0;
        const SectionHead h = LaesSectionHead(hovedBytes, iHoved);
        pos += iHoved;
        // A good head must also name a week (month) the store can hold, met once in the file.
        const char* fejl = h.fejl;
        char grund[96];
        if (!fejl && (fejl = NummerFejl(f, h.nummer, grund, sizeof grund)) != nullptr)
            LogPrintf(f.infoTekst, static_cast<unsigned>(h.nummer));
        if (!fejl) {
            if (const size_t foer = sete.Foer(h.nummer, nr)) {
                std::snprintf(grund, sizeof grund, "%s står allerede i afsnit nr. %" PRIu64,
                              f.uger ? "ugen" : "måneden", uint64_t(foer));
                fejl = grund;
            }
        }
        if (fejl) {
            if (o == kOldHeaderLgd && nr == 1 && h.fejl)
                NoteDataFileError(path, DataFileErrorKind::Structure,
                                  "filhovedet mangler, og der følger intet afsnit efter de første 8 bytes");
            else if (h.nummer < 0)
                NoteDataFileError(path, DataFileErrorKind::Structure, "afsnit nr. %" PRIu64 " ved byte %" PRIu64 ": %s",
                                  uint64_t(nr), uint64_t(start), fejl);
            else
                NoteDataFileError(path, DataFileErrorKind::Structure,
                                  "afsnittet %" PRId64 " (nr. %" PRIu64 ") ved byte %" PRIu64 ": %s", h.nummer,
                                  uint64_t(nr), uint64_t(start), fejl);
            LogPrintf("%s", f.afsnitTekst);
            FreeStore(f);
            return -1;
        }
        if (h.antal > (ende - pos) / rs) {
            NoteDataFileError(path, DataFileErrorKind::Structure,
                              "slutter inde i afsnittet %" PRId64 " (nr. %" PRIu64 " ved byte %" PRIu64 ": %" PRIu64
                              " records af %" PRIu64 " bytes, kun %" PRIu64 " bytes tilbage)",
                              h.nummer, uint64_t(nr), uint64_t(start), h.antal, uint64_t(rs), uint64_t(ende - pos));
            ReadError(f);
            FreeStore(f);
            return -1;
        }
        const uint32_t antal = static_cast<uint32_t>(h.antal);
        pos += rs * antal;
        if (antal == 0)
            continue;

        TabData* t = PlaceOf(f, h.nummer);
        if (t) {
            const Fyldt fyldt = FillTable(f, t, laeser, antal, blok);
            if (fyldt == Fyldt::Laesning)
                return ulaeselig();
            if (fyldt == Fyldt::Allokering) {
                if (f.allokTilStdErr)
                    StoreStdErr(f.allokTekst, static_cast<unsigned>(antal));
                else
                    LogPrintf(f.allokTekst, static_cast<unsigned>(antal));
                t = nullptr;
            }
        }
        if (!t) {
            // Kept as it was read (a section the allocation refused has read none of it yet).
            std::string bytes(hovedBytes.substr(0, iHoved));
            bytes.resize(pos - start);
            if (!laeser.Laes(&bytes[iHoved], rs * antal))
                return ulaeselig();
            f.bevaret.push_back({h.nummer, antal, std::move(bytes)});
        }
    }
    f.indlaest = true;
    return 0;
}

// The dates of a section's records: an event's weekday in its week (the seven dates worked
// out once), a posting's own date.
class RecordDates {
public:
    RecordDates(const AfsnitsFil& f, int64_t nummer) : f_(f)
    {
        if (f.def == &gSkeTabDef)
            for (int d = 1; d <= 7; ++d) uge_[d] = WeekDayToDate(static_cast<uint32_t>(nummer), d);
    }
    uint32_t Of(const uint8_t* rec) const
    {
        if (f_.def == &gSkeTabDef) {
            const uint8_t dag = rec[offsetof(SkeRec, Dag)];
            return dag >= 1 && dag <= 7 ? uge_[dag] : 0;
        }
        if (f_.def == &gTimoakTabDef) return RdU32(rec + offsetof(TimoakRec, Dato));
        if (f_.def == &gUdplatimTabDef) return RdU32(rec + offsetof(UdplatimRec, Dato));
        return RdU32(rec + offsetof(HontimRec, Dato));
    }

private:
    const AfsnitsFil& f_;
    uint32_t uge_[8] = {};
};

static_assert(offsetof(TimoakRec, Status) == 4 && offsetof(UdplatimRec, Status) == 4 && offsetof(HontimRec, Status) == 4,
              "the status byte of every posting follows its id");

// Whether a week (month) section touches the dates of the cut. A section whose number is no
// week (month) cannot be placed and is kept as it is.
bool SectionInCut(const AfsnitsFil& f, int64_t nummer, const PeriodeSnit& snit)
{
    const int64_t aar = nummer / 100, nr = nummer % 100;
    if (aar < 1900 || aar > 2099 || nr < 1 || nr > (f.uger ? WeeksInYear(static_cast<uint32_t>(aar)) : 12))
        return true;
    const uint32_t n = static_cast<uint32_t>(nummer);
    if (f.uger) return WeekDayToDate(n, 7) >= snit.fra && WeekDayToDate(n, 1) <= snit.til;
    return n * 100 + DaysInMonth(n) >= snit.fra && n * 100 + 1 <= snit.til;
}

// Writes the records of a section as the cut leaves them: those from record 1 on whose date
// lies outside the cut are written free (status 0). Only a copy changes; a section without
// such records is written as it is.
bool SkrivCutRecords(SafeWriter& w, const AfsnitsFil& f, int64_t nummer, const uint8_t* recs, uint32_t antal,
                     const PeriodeSnit& snit)
{
    const size_t rs = static_cast<size_t>(f.def->RecSize);
    const RecordDates datoer(f, nummer);
    const auto udenfor = [&](const uint8_t* rec) {
        const uint32_t dato = datoer.Of(rec);
        return dato < snit.fra || dato > snit.til;
    };
    uint32_t r = 1;
    while (r < antal && !udenfor(recs + rs * r)) ++r;
    if (r >= antal) return w.Write(recs, rs * antal);
    std::string kopi(reinterpret_cast<const char*>(recs), rs * antal);
    for (; r < antal; ++r) {
        uint8_t* rec = reinterpret_cast<uint8_t*>(&kopi[rs * r]);
        if (!udenfor(rec)) continue;
        if (f.def == &gSkeTabDef)
            WrU32(rec + offsetof(SkeRec, Status), 0);
        else
            rec[offsetof(TimoakRec, Status)] = 0;
    }
    return w.Write(kopi.data(), kopi.size());
}

bool SkrivSectionLine(SafeWriter& w, int64_t nummer, uint32_t antal)
{
    char line[64];
    const int n = std::snprintf(line, sizeof line, "%" PRId64 " %" PRIu32 "\n", nummer, antal);
    return w.Write(line, static_cast<size_t>(n));
}

bool SkrivKept(SafeWriter& w, const AfsnitsFil& f, const Afsnit& a, const PeriodeSnit* snit)
{
    if (!snit) return w.Write(a.bytes.data(), a.bytes.size());
    if (!SectionInCut(f, a.nummer, *snit)) return true;
    const size_t linje = a.bytes.size() - static_cast<size_t>(f.def->RecSize) * a.antal;
    return w.Write(a.bytes.data(), linje) &&
           SkrivCutRecords(w, f, a.nummer, reinterpret_cast<const uint8_t*>(a.bytes.data()) + linje, a.antal, *snit);
}

bool SkrivLoaded(SafeWriter& w, const AfsnitsFil& f, int64_t nummer, const TabData* t, const PeriodeSnit* snit)
{
    const size_t rs = static_cast<size_t>(f.def->RecSize);
    if (!snit) return SkrivSectionLine(w, nummer, t->wRecCnt) && w.Write(t->pbTab, rs * t->wRecCnt);
    if (!SectionInCut(f, nummer, *snit)) return true;
    return SkrivSectionLine(w, nummer, t->wRecCnt) && SkrivCutRecords(w, f, nummer, t->pbTab, t->wRecCnt, *snit);
}

int GemSectionFile(AfsnitsFil& f, const PeriodeSnit* snit)
{
    const std::string path = gDataSti + f.filNavn;
    if (!f.indlaest) {
        LogPrintf("** Fejl: %s(): %s er ikke indlæst og gemmes ikke\n", f.gemNavn, path.c_str());
        NoteDataFileError(path, DataFileErrorKind::Write, "blev ikke indlæst og gemmes ikke");
        return -1;
    }
    std::stable_sort(f.bevaret.begin(), f.bevaret.end(),
                     [](const Afsnit& a, const Afsnit& b) { return a.nummer < b.nummer; });

    SafeWriter w;
    bool ok = w.Open(path) && WriteDatHeader(w, f.def) == kRecSizeHeaderLgd;
    size_t k = 0;
    // Every table of the store in week (month) order, numbered from the year the store was
    // loaded for; the kept sections go in between by their numbers.
    const int roert = gEventAarRoert.load(std::memory_order_relaxed);
    for (int y = 0; ok && y < roert; ++y) {
        for (int nr = 1; ok && nr < f.Antal(); ++nr) {
            TabData* t = f.Tab(y, nr);
            if (!t->pbTab)
                continue;
            TrimFreeTail(f.def, t);
            if (t->wRecCnt == 0)
                continue;
            const int64_t nummer = static_cast<int64_t>(f.aarBasis + y) * 100 + nr;
            for (; ok && k < f.bevaret.size() && f.bevaret[k].nummer <= nummer; ++k)
                ok = SkrivKept(w, f, f.bevaret[k], snit);
            ok = ok && SkrivLoaded(w, f, nummer, t, snit);
        }
    }
    for (; ok && k < f.bevaret.size(); ++k)
        ok = SkrivKept(w, f, f.bevaret[k], snit);
    errno = 0;
    if (!ok || !w.Commit()) {
        const int e = errno != 0 ? errno : EIO;
        w.Abandon();
        LogPrintf("** Fejl: %s(): %s kunne ikke skrives\n", f.gemNavn, path.c_str());
        NoteDataFileSystemError(path, DataFileErrorKind::Write, e);
        return -1;
    }
    return 0;
}

TabData* TabForKolonne(const AfsnitsFil& f, int kolonne)
{
    if (kolonne < 1 || kolonne > (f.uger ? gAntalUger : gAntalMdr))
        return nullptr;
    const uint32_t nummer = f.uger ? ColumnToWeek(kolonne) : ColumnToMonth(kolonne);
    return f.Tab(static_cast<int>(nummer / 100) - static_cast<int>(f.aarBasis),
                 static_cast<int>(nummer % 100));
}

// The counts of own unsent changes, through the store's services.
void UsendteAendringer(uint32_t& beg, uint32_t& post)
{
    beg = post = 0;
    if (const auto usendte = Services<StoreServices>().UsendteAendringer) usendte(&beg, &post);
}

int SkrivCounterFile(const char* name)
{
    uint32_t beg, post;
    UsendteAendringer(beg, post);
    char line[96];
    const int n = std::snprintf(line, sizeof line, "%" PRIu32 ", %" PRIu32 ", %" PRIu64 "\n",
                                beg, post, static_cast<uint64_t>(std::time(nullptr)));
    errno = 0;
    if (SkrivWholeFile(gDataSti + name, line, static_cast<size_t>(n))) return 0;
    NoteDataFileSystemError(gDataSti + name, DataFileErrorKind::Write, errno != 0 ? errno : EIO);
    return -1;
}

std::string Trim(const std::string& s)
{
    size_t a = 0, b = s.size();
    while (a < b && IsSpace(s[a]))
        ++a;
    while (b > a && IsSpace(s[b - 1]))
        --b;
    return s.substr(a, b - a);
}

}  // namespace

TabData* SkemabegUgeTabForKolonne(int ugeKolonne) { return TabForKolonne(gSkemabegFil, ugeKolonne); }
TabData* TimoakMndTabForKolonne(int mdKolonne) { return TabForKolonne(gTimoakFil, mdKolonne); }
TabData* UdplatimMndTabForKolonne(int mdKolonne) { return TabForKolonne(gUdplatimFil, mdKolonne); }
TabData* HontimMndTabForKolonne(int mdKolonne) { return TabForKolonne(gHontimFil, mdKolonne); }

int LoadSkemabeg(TabLoadBlock* blok) { return LoadSectionFile(gSkemabegFil, blok); }
int LoadTimoak(TabLoadBlock* blok)
{
    const int res = LoadSectionFile(gTimoakFil, blok);
    PostIndexGlemAlle();
    return res;
}
int LoadUdplatim(TabLoadBlock* blok) { return LoadSectionFile(gUdplatimFil, blok); }
int LoadHontim(TabLoadBlock* blok) { return LoadSectionFile(gHontimFil, blok); }
int LoadSkemabeg() { return LoadSkemabeg(nullptr); }
int LoadTimoak() { return LoadTimoak(nullptr); }
int LoadUdplatim() { return LoadUdplatim(nullptr); }
int LoadHontim() { return LoadHontim(nullptr); }

size_t SectionFileBlockBytes(size_t bytes, size_t recSize)
{
    // The records, their sort arrays and room for each table's flags and alignment.
    return bytes + bytes / std::max<size_t>(recSize, 1) * sizeof(uint32_t) + bytes / 16 + (size_t(1) << 16);
}

int SaveSkemabeg() { return GemSectionFile(gSkemabegFil, nullptr); }
int SaveTimoak() { return GemSectionFile(gTimoakFil, nullptr); }
int SaveUdplatim() { return GemSectionFile(gUdplatimFil, nullptr); }
int SaveHontim() { return GemSectionFile(gHontimFil, nullptr); }

int SaveSkemabeg(const PeriodeSnit& snit) { return GemSectionFile(gSkemabegFil, &snit); }
int SaveTimoak(const PeriodeSnit& snit) { return GemSectionFile(gTimoakFil, &snit); }
int SaveUdplatim(const PeriodeSnit& snit) { return GemSectionFile(gUdplatimFil, &snit); }
int SaveHontim(const PeriodeSnit& snit) { return GemSectionFile(gHontimFil, &snit); }

void FreeSkemabeg() { FreeStore(gSkemabegFil); }
void FreeTimoak() { FreeStore(gTimoakFil); }
void FreeUdplatim() { FreeStore(gUdplatimFil); }
void FreeHontim() { FreeStore(gHontimFil); }

void ResetEventStores()
{
    for (AfsnitsFil* f : {&gSkemabegFil, &gTimoakFil, &gUdplatimFil, &gHontimFil}) {
        FreeStore(*f);
        f->indlaest = true;
    }
}

struct EventStoreKopi::Data {
    struct Fil {
        AfsnitsFil* fil;
        bool indlaest;
        uint32_t aarBasis;
        std::vector<Afsnit> bevaret;
    };
    std::vector<Fil> filer;
};

EventStoreKopi::EventStoreKopi() : d_(std::make_unique<Data>())
{
    for (AfsnitsFil* f : {&gSkemabegFil, &gTimoakFil, &gUdplatimFil, &gHontimFil})
        d_->filer.push_back({f, f->indlaest, f->aarBasis, f->bevaret});
}

EventStoreKopi::~EventStoreKopi() = default;

void EventStoreKopi::SaetTilbage()
{
    for (Data::Fil& k : d_->filer) {
        k.fil->indlaest = k.indlaest;
        k.fil->aarBasis = k.aarBasis;
        k.fil->bevaret.swap(k.bevaret);
    }
    d_->filer.clear();
}

int SaveCntLokaleBeg() { return SkrivCounterFile("data/CntLokaleBeg.dat"); }
int SaveStartTid() { return SkrivCounterFile("data/StartTid.dat"); }

int ReadStartTid(uint32_t* beg, uint32_t* post, uint64_t* tid)
{
    *beg = 0;
    *post = 0;
    std::string text;
    if (!LaesWholeFile(gDataSti + "data/StartTid.dat", text))
        return -1;
    uint32_t b = 0, p = 0;
    uint64_t t = 0;
    if (std::sscanf(text.c_str(), "%" SCNu32 ", %" SCNu32 ", %" SCNu64, &b, &p, &t) != 3)
        return -1;
    *beg = b;
    *post = p;
    *tid = t;
    return 0;
}

namespace {

const char* const kAktiPrioFil = "data/aktiprioriteter.dat";
bool& gAktiPrioIkkeIndlaest = gAfsnitsFiler.AktiPrioIkkeIndlaest;

}  // namespace

void FreeAktiPrioOrigTab()
{
    std::free(AktiPrioOrigTab);
    AktiPrioOrigTab = nullptr;
    AktiPrioOrigAntal = 0;
}

bool OpretAktiPrioOrigTab()
{
    if (AktiPrioOrigTab)
        return true;
    TabDef* def = nullptr;
    TabData* data = nullptr;
    FindTabByName("akti", &def, &data);
    const uint32_t n = data ? data->wRecCnt : 0;
    AktiPrioOrigTab = static_cast<int8_t*>(std::malloc(n ? n : 1));
    if (!AktiPrioOrigTab)
        return false;
    std::memset(AktiPrioOrigTab, kPrioUaendret, n ? n : 1);
    AktiPrioOrigAntal = n;
    return true;
}

bool GrowAktiPrioOrigTab()
{
    if (!OpretAktiPrioOrigTab())
        return false;
    TabDef* def = nullptr;
    TabData* data = nullptr;
    FindTabByName("akti", &def, &data);
    const uint32_t n = data ? data->wRecCnt : 0;
    if (n <= AktiPrioOrigAntal)
        return true;
    auto* ny = static_cast<int8_t*>(std::realloc(AktiPrioOrigTab, n));
    if (!ny)
        return false;
    std::memset(ny + AktiPrioOrigAntal, kPrioUaendret, n - AktiPrioOrigAntal);
    AktiPrioOrigTab = ny;
    AktiPrioOrigAntal = n;
    return true;
}

void HuskAktiPrioOrig(uint32_t akti, uint8_t foer)
{
    if (!GrowAktiPrioOrigTab() || akti == 0 || akti >= AktiPrioOrigAntal)
        return;
    if (AktiPrioOrigTab[akti] == kPrioUaendret)
        AktiPrioOrigTab[akti] = static_cast<int8_t>(foer);
}

int SaveAktiPrioriteter()
{
    TabDef* def;
    TabData* data;
    if (!AktiPrioOrigTab || FindTabByName("akti", &def, &data) != 0)
        return -1;
    const int felt = FindFieldByName(def, "Skema_prioritet");
    if (felt < 0)
        return -1;
    std::string text;
    const uint32_t n = std::min(AktiPrioOrigAntal, data->wRecCnt);
    for (uint32_t r = 1; r < n; ++r) {
        const int8_t orig = AktiPrioOrigTab[r];
        if (orig == kPrioUaendret)
            continue;
        const uint8_t* rec = GetRec(data, r, def);
        const uint8_t status = GetRecStatus(data, r, def);
        // Record 0 and the placeholder activities carry status 1.
        if (!rec || status == kStatusForeign || status == kStatusDummy)
            continue;
        if (static_cast<uint8_t>(orig) == *FieldPtr(rec, def, felt))
            continue;
        char line[48];
        const int len =
            std::snprintf(line, sizeof line, "%" PRIu32 ";%d\n", RdU32(rec), static_cast<int>(orig));
        text.append(line, static_cast<size_t>(len));
    }
    const std::string sti = gDataSti + kAktiPrioFil;
    if (gAktiPrioIkkeIndlaest) {
        LogPrintf("** Fejl: SaveAktiPrioriteter(): %s blev ikke indlæst og gemmes ikke\n", sti.c_str());
        NoteDataFileError(sti, DataFileErrorKind::Write, "blev ikke indlæst og gemmes ikke");
        return -1;
    }
    errno = 0;
    if (!SkrivWholeFile(sti, text.data(), text.size())) {
        NoteDataFileSystemError(sti, DataFileErrorKind::Write, errno != 0 ? errno : EIO);
        return -1;
    }
    return 0;
}

int LoadAktiPrioriteter()
{
    TabDef* def = nullptr;
    TabData* data = nullptr;
    FindTabByName("akti", &def, &data);
    if (!OpretAktiPrioOrigTab())
        return -1;
    std::string text;
    const std::string sti = gDataSti + kAktiPrioFil;
    gAktiPrioIkkeIndlaest = false;
    if (KindOfPath(sti) == PathKind::None)
        return 0;
    errno = 0;
    if (NoteUnusableDataPath(sti) || !LaesWholeFile(sti, text)) {
        // There but unreadable: kept as it is, and the saves of this run leave it alone.
        if (LastDataFileError().path != NativePath(sti))
            NoteDataFileSystemError(sti, DataFileErrorKind::Unreadable, errno != 0 ? errno : EIO);
        LogPrintf("** Fejl: LoadAktiPrioriteter(): %s: %s\n", sti.c_str(), LastDataFileError().cause.c_str());
        gAktiPrioIkkeIndlaest = true;
        return -1;
    }
    if (!def || !data)
        return 0;

    // The live and other category-0 records (status 1-99) by id.
    std::vector<std::pair<uint32_t, uint32_t>> ids;
    for (uint32_t r = 1; r < data->wRecCnt; ++r) {
        const uint8_t status = GetRecStatus(data, r, def);
        if (status != 0 && StatusCategory(status) == 0)
            ids.emplace_back(RdU32(GetRec(data, r, def)), r);
    }
    std::sort(ids.begin(), ids.end());

    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = Trim(text.substr(start, std::min<size_t>(end - start, 512)));
        start = end + 1;
        if (line.size() < 2)
            continue;
        const size_t sep = line.find_first_of(",;");
        if (sep == std::string::npos)
            continue;
        const uint32_t id = static_cast<uint32_t>(std::strtoul(line.c_str(), nullptr, 10));
        const int value = std::atoi(line.c_str() + sep + 1);
        const auto it = std::lower_bound(ids.begin(), ids.end(), std::make_pair(id, 0u));
        if (it == ids.end() || it->first != id)
            continue;
        if (it->second < AktiPrioOrigAntal)
            AktiPrioOrigTab[it->second] = static_cast<int8_t>(value);
    }
    return 0;
}
