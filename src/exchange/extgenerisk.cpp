/*
 * Brings a timetable from a text file into the week tables: read, check, ask, place.
 * ExtSkemaImport drives it. ExtSkemaKontrol fills an ExtSkemaArbejde with the row count, sort
 * tables and checked records, and counts its findings in an ExtSkemaTal, from which the question
 * and the log's closing summary are written. ExtSkemaIndlaes works on the same ExtSkemaArbejde, so
 * the check has to run first; it places under DataLock and rolls back when an event cannot be
 * created. Rows are numbered from 1, with index 0 unused, and row i of the file goes with record i
 * of the checked records.
 */
#include "exchange/extgenerisk.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "exchange/extimport.h"
#include "kit/wndlist.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/services.h"
#include "store/calcfields_rows.h"
#include "store/felter.h"
#include "store/services_shell.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/changes.h"
#include "store/datalock.h"
#include "store/eventrows.h"
#include "store/events.h"
#include "store/globals.h"
#include "store/loadsave.h"
#include "store/period.h"
#include "store/predicates.h"
#include "store/recfields.h"
#include "store/services_exchange.h"
#include "store/tablehandles.h"

namespace {

using felt::fRolCheck;
using calc::fLokrolleCheck;

constexpr const char* kFejlTitel = "ExtSkema - Fejl";
constexpr const char* kImportTitel = "ExtSkema - Import";
constexpr const char* kStreg = " ---------------------------------------------- \n";

std::string Fmt(const char* fmt, uint32_t a)
{
    // fmt must hold one %d and nothing else to fill in. A count above 2147483647 is shown as that
    // number and not as a negative one, and a text longer than 95 bytes is cut.
    char b[96];
    std::snprintf(b, sizeof b, fmt, int(std::min<uint32_t>(a, 0x7fffffff)));
    return b;
}

bool RolleTjekker(const Tabel& t, const Felt& f, uint32_t rec)
{
    const uint8_t* r = RecFra1(t, rec);
    return r && GetChar(r, f) == 'J';
}

// The event rows in use of one week column by weekday, lesson and object (activity, staff
// member or room): one sorted array of (key, record), looked up by halving, so a week costs
// what its rows hold. Holds one week at a time.
class UgeIndeks {
public:
    enum Art : uint64_t { Akti = 1, Anfo = 2, Loka = 3 };
    using Post = std::pair<uint64_t, uint32_t>;   // (key, record)
    // Builds the week's array (once per week in a row).
    void Uge(int kol)
    {
        // A column is indexed once and kept, so rows changed in the table while the same column is
        // in use are not seen. kol_ starts at 0, which is no week column, so the first call with a
        // real column builds the array.
        if (kol == kol_) return;
        kol_ = kol;
        poster_.clear();
        const TabData* tab = SkemabegUgeTabForKolonne(kol);
        SkeRec s;
        for (uint32_t r = 1; tab && LaesSkeRow(tab, r, &s); ++r) {
            if (!(s.Status & kSyncIBrug)) continue;
            const uint32_t akti = s.akti_id, anfo = s.anfo_id, loka = s.loka_id;
            if (akti) poster_.emplace_back(Noegle(s.Dag, s.Lektion, Akti, akti), r);
            if (anfo) poster_.emplace_back(Noegle(s.Dag, s.Lektion, Anfo, anfo), r);
            if (loka) poster_.emplace_back(Noegle(s.Dag, s.Lektion, Loka, loka), r);
        }
        std::sort(poster_.begin(), poster_.end());
    }
    // The rows of the week with the key, in record order; an empty range when none.
    std::pair<const Post*, const Post*> Find(uint32_t dag, uint32_t lektion, Art art, uint32_t id) const
    {
        if (id == 0 || lektion > 255 || dag < 1 || dag > 7) return {nullptr, nullptr};
        const uint64_t k = Noegle(dag, lektion, art, id);
        const auto fra = std::lower_bound(poster_.begin(), poster_.end(), Post{k, 0});
        // Entries with key k lie from (k, 0) up to but not including (k + 1, 0), so the end is
        // found without knowing the highest record number. The pointers hold only until Uge builds
        // another week.
        const auto til = std::lower_bound(fra, poster_.end(), Post{k + 1, 0});
        return {poster_.data() + (fra - poster_.begin()), poster_.data() + (til - poster_.begin())};
    }

private:
    static uint64_t Noegle(uint32_t dag, uint32_t lektion, Art art, uint32_t id)
    {
        // The parts must not overlap: id takes bits 0 to 31, art starts at 32, lektion at 40 and
        // dag at 50. Day 2, lesson 3 and staff member 7 give 2 << 50 | 3 << 40 | 2 << 32 | 7, so
        // sorting goes by day, lesson, kind and id.
        return uint64_t(dag) << 50 | uint64_t(lektion) << 40 | uint64_t(art) << 32 | id;
    }
    int kol_ = 0;
    std::vector<Post> poster_;
};

// Puts the run's own (empty) skip marks in place of any a former run left, and back after.
class IngenSpring {
public:
    IngenSpring() : gemt_(std::exchange(gImportSpring, ImportSpring{})) {}
    ~IngenSpring() { gImportSpring = std::move(gemt_); }

private:
    ImportSpring gemt_;
};

}  // namespace

uint32_t ExtSkemaTal::Mangler() const { return t.ManglerAkti + t.ManglerMeda + t.ManglerLoka; }

uint32_t ExtSkemaTal::Fejl() const
{
    // Summed in 64 bits and held down to n, since the counts together can pass the number of rows.
    // With n 10 and two counts of 6 and 7 the result is 10, not 13.
    const uint64_t f = uint64_t(t.ManglerSkph) + t.UdenforPeriode + t.UdenforLoka + t.UdenforMeda + t.UdenforAkti +
                       Ringetid;
    return uint32_t(std::min<uint64_t>(f, n));
}

uint32_t ExtSkemaTal::Indlaeses() const
{
    // Missing activities are taken off along with the errors; missing staff members and rooms are
    // not. With n 10, Fejl 3 and ManglerAkti 2 the result is 5, and when the sum reaches n it is 0
    // instead of wrapping round.
    const uint64_t fra = uint64_t(Fejl()) + t.ManglerAkti;
    return fra >= n ? 0 : uint32_t(n - fra);
}

// Counts pairs of an import row and an event row already in the week tables. An import row that
// clashes with two event rows counts 2, while a pair that clashes on both activity and room counts
// 1 but gives two log lines. The count is the same without a log.
uint32_t CheckExtSkemaSammenfald(const KarvSkema& ks, const ImportSortTabs& sort, const ExtRaekker& rows, uint32_t n,
                                 FILE* log)
{
    // The rows are taken week by week (one week's table and index in use at a time, however
    // large the school); their log lines are kept and written in the rows' class order.
    struct Raekke {
        int kol;
        uint32_t dag;
        size_t plads;   // place in the class order
        uint32_t i;
        uint32_t dato, lektion, akti, anfo, loka;   // the row's, the first staff member
    };
    std::vector<Raekke> raekker;
    raekker.reserve(sort.klasse.size());
    for (size_t plads = 0; plads < sort.klasse.size(); ++plads) {
        const uint32_t i = sort.klasse[plads];
        if (i == 0 || i > n || i >= ks.size() || i >= rows.size()) continue;
        const KarvSkemaRec& k = ks[i];
        // A row with no valid date, or one outside the planning period, has no week table.
        if (!IsValidDate(k.Dato) || k.Dato < gFraDato || k.Dato > gTilDato) continue;
        uint32_t uge = 0;
        int dag = 0;
        DateToWeek(k.Dato, &uge, &dag);
        if (uge == 0 || dag < 1) continue;
        const int kol = WeekToColumn(uge);
        if (kol < 1 || kol > gAntalUger) continue;
        // Only the first staff member is compared; 0 stands for none and finds nothing in the
        // index.
        raekker.push_back({kol, uint32_t(dag), plads, i, k.Dato, rows[i].Lektion, k.akti,
                           k.anfo_id.empty() ? 0 : k.anfo_id[0], k.loka});
    }
    // UgeIndeks holds one week, so the rows of a week must stand together or the same week could
    // be indexed many times.
    std::stable_sort(raekker.begin(), raekker.end(), [](const Raekke& a, const Raekke& b) { return a.kol < b.kol; });
    std::vector<std::string> linjer(log ? sort.klasse.size() : 0);
    auto skriv = [&](const Raekke& x, const char* fmt, const char* navn) {
        if (!log) return;
        char b[kExtTekstSlot + 160];
        const int len = std::snprintf(b, sizeof b, fmt, navn, x.dato, x.lektion);
        if (len > 0) linjer[x.plads].append(b, std::min(size_t(len), sizeof b - 1));
    };
    UgeIndeks idx;
    std::vector<uint32_t> recs;
    uint32_t antal = 0;
    for (const Raekke& x : raekker) {
        idx.Uge(x.kol);
        // The event rows that share the weekday, the lesson and one of the row's objects, in
        // record order, each once.
        recs.clear();
        for (const auto& [art, id] : {std::pair{UgeIndeks::Akti, x.akti}, std::pair{UgeIndeks::Anfo, x.anfo},
                                      std::pair{UgeIndeks::Loka, x.loka}})
            for (auto [p, slut] = idx.Find(x.dag, x.lektion, art, id); p != slut; ++p) recs.push_back(p->second);
        if (recs.empty()) continue;
        // An event row that shares activity, staff member and room with the import row has been
        // collected three times, and would be counted as often without this.
        std::sort(recs.begin(), recs.end());
        recs.erase(std::unique(recs.begin(), recs.end()), recs.end());
        const TabData* tab = SkemabegUgeTabForKolonne(x.kol);
        for (uint32_t r : recs) {
            SkeRec s;
            if (!LaesSkeRow(tab, r, &s)) continue;
            bool fundet = false;
            // The index only tells that time and at least one object agree, so each object is
            // compared again here. Activities picked out by IsAktiStar or IsAktiOvak give no
            // clash.
            if (x.akti != 0 && s.akti_id == x.akti && !IsAktiStar(x.akti) && !IsAktiOvak(x.akti)) {
                skriv(x, "Skema fundet på aktivitet\t: %s, dato: %u, Lektion: %u\n", rows.Tekst(rows[x.i].Klasse));
                fundet = true;
            }
            // A shared room or staff member is a clash only when the role on the event row has 'J'
            // in its check field; a role record that is not there counts as unchecked.
            if (x.loka != 0 && s.loka_id == x.loka && !IsLokaStar(x.loka) &&
                RolleTjekker(kLokrolle, fLokrolleCheck, s.lokrolle_id)) {
                skriv(x, "Skema fundet på lokale\t\t: %s, dato: %u, Lektion: %u\n", rows.Tekst(rows[x.i].Lokale));
                fundet = true;
            }
            if (x.anfo != 0 && s.anfo_id == x.anfo && !IsMedaStar(x.anfo) &&
                RolleTjekker(kSkemarol, fRolCheck, s.skemarol_id)) {
                skriv(x, "Skema fundet på medarbejder\t: %s, dato: %u, Lektion: %u\n", rows.Tekst(rows[x.i].Initialer));
                fundet = true;
            }
            if (fundet) ++antal;
        }
    }
    for (const std::string& l : linjer)
        if (!l.empty()) std::fwrite(l.data(), 1, l.size(), log);
    return antal;
}

ExtSkemaTal ExtSkemaKontrol(ExtSkemaArbejde* w, FILE* log)
{
    ExtSkemaTal t;
    // Without any rows, the size less 1 would wrap to 4294967295 as the row count; the blank row
    // at index 0 makes it 0.
    if (w->rows.empty()) w->rows.push_back(UntisSkemaRec{});
    w->n = uint32_t(w->rows.size() - 1);
    t.n = w->n;
    ImportObjTabs obj;
    BygImportObjTabs(&obj);
    // The order counts: CheckImportRecs takes the object and sort tables built before it, and the
    // checks that follow read w->ks, which it is handed to fill.
    BuildImportSortTabs(w->rows, &w->sort);
    CheckImportRecs(&t.t, obj, w->rows, w->sort, &w->ks, gFraDato, gTilDato, log);
    t.Ringetid = CheckImportRingetid(w->ks, w->sort, w->rows, log);
    t.FlereAnfo = LogFlereAnfo(w->sort, log, w->rows, w->ks);
    t.FlereFag = LogFlereSkolefag(log, w->ks, w->rows, w->sort);
    t.Sammenfald = CheckExtSkemaSammenfald(w->ks, w->sort, w->rows, w->n, log);
    return t;
}

bool PlaceExtSkema(ImportPlacering* p, const ExtRaekker& rows, uint32_t n, const KarvSkema& ks)
{
    // The last usable index is the shorter table's size less 1: 11 rows and 9 records hold n down
    // to 8. If either table is empty, n becomes 0 and the loop below does not run.
    n = std::min<uint32_t>(n, uint32_t(std::min(rows.size(), ks.size()) ? std::min(rows.size(), ks.size()) - 1 : 0));
    // Has to live until the last PlaceAVSDates call, as its destructor brings the former skip
    // marks back.
    const IngenSpring ingen;
    std::vector<AVS> avs;
    BuildImportAVS(n, rows, ks, &avs);
    std::vector<uint32_t> liste;
    BuildObjSortTab(&liste, n, rows, avs, 1, true);
    MergeImportAVS(0, true, &avs, liste, 1);
    // The second list is built from avs as the first merge left it, so it cannot be built together
    // with the first.
    BuildObjSortTab(&liste, n, rows, avs, 2, true);
    MergeImportAVS(0, true, &avs, liste, 2);
    for (uint32_t i = 1; i <= n && !p->fejl; ++i) {
        const AVS& a = avs[i];
        if (a.aktiTab.empty() && a.anfoTab.empty() && a.lokaTab.empty()) continue;
        // A date that is no calendar date (a day 00, a month 13) would land on a neighbour, and
        // one outside the planning period in the days its first or last week has beyond it.
        if (a.Dag < 1 || a.Dag > 7 || !IsValidDate(a.Dato) || a.Dato < gFraDato || a.Dato > gTilDato) continue;
        // A row without a lesson number is placed by its times, which takes risyNr 0 and both a
        // start and an end; lesson 0 with only a start is skipped.
        const bool tidsMode = a.Lektion == 0 && a.risyNr == 0 && a.Starttid != 0 && a.Sluttid != 0;
        if (a.Lektion == 0 && !tidsMode) continue;
        // The same date as start and end keeps the placing to that one day.
        PlaceAVSDates(p, a, a.Dato, a.Dato);
    }
    return !p->fejl;
}

bool ExtSkemaIndlaes(const ExtSkemaArbejde& w, FILE* log)
{
    DataLock laas;
    ImportAendringer aendringer;
    ImportPlacering p(aendringer, log);
    if (PlaceExtSkema(&p, w.rows, w.n, w.ks)) return true;
    // Events placed before the failing one are still in the tables at this point. They are taken
    // back while laas is held, so that the message that nothing was imported holds true.
    p.RulTilbage();
    if (log) std::fprintf(log, "** FEJL: Skemaet kunne ikke indlæses; intet er indlæst\n");
    ShowMessage(kFejlTitel, "En skemabegivenhed kunne ikke oprettes (der er ikke plads i tabellen).\nIntet er indlæst.",
                UiIcon::Error);
    return false;
}

std::string ExtSkemaOversigt(const ExtSkemaTal& t, const std::string& logSti)
{
    std::string s = Fmt("Der er undersøgt %d skema begivenhed(er)\n", t.n);
    s += Fmt("Der er konstateret %d med fejl/mangler\n", t.Fejl() + t.Mangler());
    s += "Se nedenfor for detaljer: \n\n";
    s += "   Antal\n";
    s += "   Skema beg.\tResultat\n";
    s += kStreg;
    s += Fmt("%15d\tIndlæses i KARV\n", t.Indlaeses());
    s += Fmt("%15d\tMangler Aktivitet\n", t.t.ManglerAkti);
    s += Fmt("%15d\tMangler Medarbejder\n", t.t.ManglerMeda);
    s += Fmt("%15d\tMangler Lokale\n", t.t.ManglerLoka);
    s += kStreg;
    s += Fmt("%15d\tFejl Aktivitet\n", t.t.UdenforAkti);
    s += Fmt("%15d\tFejl Medarbejder\n", t.t.UdenforMeda);
    s += Fmt("%15d\tFejl Lokale\n", t.t.UdenforLoka);
    s += Fmt("%15d\tFejl/mangler Skolefag\n", t.t.ManglerSkph);
    if (t.t.UdenforPeriode) s += Fmt("%15d\tSkema begivenheder med periode fejl\n", t.t.UdenforPeriode);
    // Clashes are shown for information: they are not part of Fejl or Mangler and do not lower the
    // number to be imported.
    if (t.Sammenfald) s += Fmt("%15d\tSkemasammenfald\n", t.Sammenfald);
    if (t.FlereAnfo) s += kStreg + Fmt("%15d\tMedarbejdere med flere ansættelsesforhold\n", t.FlereAnfo);
    if (t.FlereFag) s += kStreg + Fmt("%15d\tSkolefag er fundet flere gange på samme aktivitet.\n", t.FlereFag);
    s += "\nDetaljer om fejl/mangler kan ses i\n  " + logSti + "\n\n";
    s += "Ønsker du at fortsætte ?";
    return s;
}

std::string ExtSkemaResultat(const ExtSkemaTal& t, bool indlaest)
{
    std::string s = Fmt("\n\nDer er behandlet %d skema begivenhed(er)\n", t.n);
    s += Fmt("Der er konstateret %d med fejl/mangler\n", t.Fejl() + t.Mangler());
    s += "Se nedenfor for detaljer: \n\n";
    s += "   Antal\n";
    s += "   Skema beg.\tResultat\n";
    s += kStreg;
    // The number is the one worked out by the checks, also after an import; only the wording
    // follows indlaest.
    s += Fmt("\t%4d\t", t.Indlaeses());
    s += indlaest ? "Indlæst i KARV\n" : "Indlæses i KARV\n";
    s += Fmt("\t%4d\tMangler Aktivitet\n", t.t.ManglerAkti);
    s += Fmt("\t%4d\tMangler Medarbejder\n", t.t.ManglerMeda);
    s += Fmt("\t%4d\tMangler Lokale\n", t.t.ManglerLoka);
    s += kStreg;
    s += Fmt("\t%4d\tFejl Aktivitet\n", t.t.UdenforAkti);
    s += Fmt("\t%4d\tFejl Medarbejder\n", t.t.UdenforMeda);
    s += Fmt("\t%4d\tFejl Lokale\n", t.t.UdenforLoka);
    s += Fmt("\t%4d\tFejl/mangler Skolefag\n", t.t.ManglerSkph);
    if (t.t.UdenforPeriode) s += Fmt("\t%4d\tSkema begivenheder med periode fejl\n", t.t.UdenforPeriode);
    if (t.Sammenfald) s += Fmt("\t%4d\tSkemasammenfald\n", t.Sammenfald);
    if (t.FlereAnfo) s += kStreg + Fmt("\t%4d\tMedarbejdere med flere ansættelsesforhold\n", t.FlereAnfo);
    if (t.FlereFag) s += kStreg + Fmt("\t%4d\tSkolefag er fundet flere gange på samme aktivitet.\n", t.FlereFag);
    return s;
}

void ExtSkemaImportStart(UiWnd parent)
{
    if (AskUser("ExtSkema-import", "Extern Skema indlæsning.\n", UiButtons::OkCancel, UiIcon::Info) == UiAnswer::Ok)
        ExtSkemaImport(parent);
}

void ExtSkemaImport(UiWnd)
{
    ExtImportValg valg;
    valg.Sektion = "ExtSkema";
    valg.Titel = "Åben extern skema fil";
    valg.Filter = "ExtSkema fil (*.txt)\0*.txt\0";
    valg.FejlTitel = kFejlTitel;
    valg.FejlTekst = "ExtSkema filen ikke fundet.\nTjek om du har angivet en korrekt sti.\nEller navngivet filen korrekt.";
    LaesExtImportSettings(&valg);
    const auto dialog = Services<ExchangeServices>().ExtImportDialog;
    // A cancelled or absent dialog returns before the log is opened for writing, so the former log
    // is not emptied.
    if (!dialog || !dialog(&valg)) return;

    // The log
    const std::string logSti = gDataSti + "log\\ExtSkema.log";
    FILE* log = OpenFile(logSti, "w");
    if (!log) {
        ShowMessage(kFejlTitel, "Importen kan ikke fortsætte,\n da \\log\\ExtSkema.log ikke kunne oprettes !",
                    UiIcon::Warning);
        return;
    }
    std::fprintf(log, "Logfil:\n%s\n\n", logSti.c_str());
    // 3.-4. reading and the checks
    ExtSkemaArbejde w;
    LaesExtSkemaFil(valg.Sti, valg.Filnavn, &w.rows, log);
    const ExtSkemaTal t = ExtSkemaKontrol(&w, log);
    // 5.-7. the summary, the two questions and the placing
    bool indlaest = false;
    const std::string oversigt = ExtSkemaOversigt(t, logSti);
    // Both questions default to No, and the second is asked only after Yes to the first. Without
    // two Yes answers nothing is placed, but the result is still logged and shown.
    if (AskUserDefault(kImportTitel, oversigt.c_str(), UiButtons::YesNo, UiIcon::Warning, UiAnswer::No) ==
            UiAnswer::Yes &&
        AskUserDefault(kImportTitel, "ExtSkema-filen er nu klar til import.\nØnsker du at importere nu ?\n",
                       UiButtons::YesNo, UiIcon::Warning, UiAnswer::No) == UiAnswer::Yes) {
        indlaest = ExtSkemaIndlaes(w, log);
        CountExportChanges();
    }
    // 8.-9. the result, the windows, the log shown
    std::fputs(ExtSkemaResultat(t, indlaest).c_str(), log);
    // Closed before it is shown, so that buffered text has reached the file.
    std::fclose(log);
    BroadcastWndMsg(UM_DATA_REBUILD, 0, 0, nullptr);
    if (const auto vis = Services<ShellServices>().ShowLogFile) vis("Extern Skema import log!", "ExtSkema.log");
}
