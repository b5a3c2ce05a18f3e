/*
 * Reads the server's import file data/imp.dat into the tables in memory and saves the outcome as
 * one commit, or puts everything back. LaesImportFil takes the data lock and opens a transaction
 * with a copy of the tables. LaesImportAfsnit then checks the status line and hands each section
 * to its reader, which returns the line that ended it. While gImport is set, settings, file
 * removals and later steps are queued there instead of being carried out. GemImport writes tables,
 * settings and removals together; on success AfslutImport runs the waiting steps, on failure
 * RulImportTilbage restores the copy.
 */
#include "exchange/importfile.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <functional>
#include <new>
#include <memory>
#include <vector>

#include "exchange/importsektioner.h"
#include "exchange/outstanding.h"
#include "planning/services.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/profile.h"
#include "store/services_shell.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/changes.h"
#include "store/datalock.h"
#include "store/eventrows.h"
#include "store/events.h"
#include "store/globals.h"
#include "store/loadsave.h"
#include "store/localdata.h"
#include "store/newversion.h"
#include "store/period.h"
#include "store/recfields.h"
#include "store/reorg.h"
#include "store/saveset.h"
#include "store/services_windows.h"
#include "store/settingkeys.h"
#include "store/snapshot.h"
#include "store/support_ops.h"
#include "store/tabchanges.h"
#include "store/tabdata.h"
#include "store/tablehandles.h"

namespace {

// The test is made on trimmed lines, so a marker behind blanks or a quote still starts a section.
bool ImportfileErSektionsLinje(const std::string& l) { return !l.empty() && (l[0] == '@' || l[0] == '#'); }

// The named sections in the order their names are tested, with their readers.
struct NavngivetAfsnit {
    const char* navn;
    // While this is null the section is passed over with a line in the log; SaetImportAfsnitLaeser
    // fills it in.
    ImportAfsnitLaeser laeser;
};
// One row per section, so that each reader's row stands alone.
NavngivetAfsnit gNavngivne[] = {
    {"fremmed", nullptr},
    {"primotal", LaesPrimotalAfsnit},
    {"minusakti", LaesMinusaktiAfsnit},
    {"extprogske", LaesExtprogskeAfsnit},
    {"forandringske", LaesForandringskeAfsnit},
    {"forandringtim", LaesForandringtimAfsnit},
    {"skemabeg", LaesSkemaBegAfsnit},
    {"timoak", LaesTimoakAfsnit},
    {"udplatim", LaesUdplatimAfsnit},
    {"hontim", LaesHontimAfsnit},
    {"genfejl", nullptr},
    {"inifil", nullptr},
    {"message", nullptr},
    {"andretskema", LaesAndretSkemaAfsnit},
    {"ffpg-", LaesPlanMinusKvittering},
    {"ffpgrel-", LaesPlanMinusKvittering},
    {"ffpp-", LaesPlanMinusKvittering},
    {"ffgrund-", LaesPlanMinusKvittering},
    {"ffpertab-", LaesPlanMinusKvittering},
    {"fftaltab-", LaesPlanMinusKvittering},
    {"ffpg+", LaesPlanPlusKvittering},
    {"ffpgrel+", LaesPlanPlusKvittering},
    {"ffpp+", LaesPlanPlusKvittering},
    {"ffgrund+", LaesPlanPlusKvittering},
    {"ffpertab+", LaesPlanPlusKvittering},
    {"fftaltab+", LaesPlanPlusKvittering},
    {"B-", LaesBMinusKvittering},
    {"B+", timoakNewRetur},
    {"S-", LaesSMinusKvittering},
    {"S+", LaesSPlusKvittering},
    {"logfil", nullptr},
};
const char* const kPlanTabeller[] = {"ffpg", "ffpgrel", "ffpp", "ffgrund", "ffpertab", "fftaltab"};

// The whole name must match, upper and lower case included. The pointer leads into the table
// itself, so a reader set through it lasts for the rest of the run.
NavngivetAfsnit* FindNavngivet(const std::string& navn)
{
    for (NavngivetAfsnit& a : gNavngivne)
        if (navn == a.navn) return &a;
    return nullptr;
}

bool ErPlanTabel(const std::string& navn)
{
    for (const char* t : kPlanTabeller)
        if (navn == t) return true;
    return false;
}

// A plan table's receipt section ends only at the next '@' line.
bool SlutterKunVedSnabel(const std::string& navn)
{
    // The sign is cut off before the look-up: "ffpg-" gives "ffpg", a plan table, so true; "B-"
    // gives "B", which is none, so false.
    if (navn.size() < 2 || (navn.back() != '-' && navn.back() != '+')) return false;
    return ErPlanTabel(navn.substr(0, navn.size() - 1));
}

// Skips the lines of a section; the line that ended it.
std::string SpringOver(ImportLaeser& laeser, bool kunSnabel)
{
    std::string l;
    // With kunSnabel a '#' line counts as content and is passed over too; otherwise either marker
    // ends the section.
    while (laeser.Naeste(l))
        if (kunSnabel ? (!l.empty() && l[0] == '@') : ImportfileErSektionsLinje(l)) return l;
    return "";
}

// Empties a table: every record zeroed and the count 0.
void Toem(TabData* data, const TabDef* def)
{
    MarkTabRowsChanged(def);
    // The whole allocation is cleared, not just the rows in use, so nothing of the old rows is
    // left behind the count. The factors are widened first so that the product is not worked out
    // in int.
    if (data->pbTab && data->AllocAntal) std::memset(data->pbTab, 0, size_t(data->AllocAntal) * size_t(def->RecSize));
    data->wRecCnt = 0;
    data->FoersteLedig = 0;
    data->SortAntal = 0;
    std::memset(data->KatAntal, 0, sizeof data->KatAntal);
    MarkTabRowsChanged(def);
}

// Adds the lines of a whole table with TilfoejTabLinje; failing lines are dropped.
std::string TilfoejLinjer(ImportLaeser& laeser, TabData* data, TabDef* def, char bogstav)
{
    std::string l;
    while (laeser.Naeste(l)) {
        if (ImportfileErSektionsLinje(l)) return l;
        if (!l.empty()) TilfoejTabLinje(data, def, l.c_str(), bogstav);
    }
    return "";
}

// 0 passes as a date left open.
bool ErDato(uint32_t d) { return d == 0 || IsValidDate(d); }

// The open import: the copy of the tables and counts taken when it began, the files its
// commit removes and the steps that wait for the commit.
struct ImportTransaktion {
    // Taken when the struct is created, so the transaction must exist before the first table is
    // changed.
    TabelSnapshot foer;
    AendringTalRec aendringTal = {};
    int dataAendret = 0;
    // Paths relative to gDataSti.
    std::vector<std::string> fjern;
    // Run in the order they were added, once the save has succeeded; a rollback drops them unrun.
    std::vector<std::function<void()>> vedCommit;
    // Settings of the main settings file, written into its new version that the commit puts
    // in place with the data: [0] section, [1] key, [2] value (null: the key is deleted).
    struct Indstilling {
        std::string sektion, noegle, vaerdi;
        // Tells a key to be deleted from one set to an empty text, since vaerdi is empty in both
        // cases.
        bool slet;
    };
    std::vector<Indstilling> indstillinger;
};
// Null when no import is open. Rollback and finish move it out before they do their work, so
// whatever they call then acts at once instead of queueing into a transaction that is ending.
std::unique_ptr<ImportTransaktion> gImport;

// A newer program version is announced: the events and postings of other installations and
// the foreign activity-employment pairs are removed (the new version brings them again).
void FjernFremmedeVedNyVersion()
{
    if (!IsNewerVersion(SettingInt("global", "nyversion"))) return;
    FjernFremmedeBegivenhederOgPosteringer();
    const Felt status{&gTabDef_aakrel, "Status"};
    for (uint32_t n = 1; n < gTabData_aakrel.wRecCnt; ++n)
        if (uint8_t* r = GetRec(&gTabData_aakrel, n, &gTabDef_aakrel); r && GetU8(r, status) == 30) SetU8(r, status, 0);
}

// A setting of the import: part of the commit while a transaction is open, else at once.
void ImportIndstilling(const char* sektion, const char* noegle, const char* vaerdi)
{
    if (gImport)
        gImport->indstillinger.push_back({sektion, noegle, vaerdi ? vaerdi : "", vaerdi == nullptr});
    else
        IniWriteString(sektion, noegle, vaerdi, gIniFil);
}

// The central overview keeps at most last year and this year of the server's period: the
// start it takes, or 0 when the period stays.
uint32_t CentralPeriodeStart(const ImportStatus& st)
{
    // Example: in 2024 a server start of 20200101 becomes (2024 - 1) * 10000 + 101 = 20230101. It
    // is taken only if it lies after the present gFraDato and before the server's end, and the
    // period fits; otherwise 0. Without a local time the year of the start itself is used, which
    // leaves the start as it is.
    if (!gSuperKarv) return 0;
    uint32_t fra = st.FraDato;
    const std::time_t t = std::time(nullptr);
    const std::tm* nu = std::localtime(&t);
    const uint32_t iaar = nu ? uint32_t(nu->tm_year + 1900) : fra / 10000;
    if (iaar > fra / 10000) fra = (iaar - 1) * 10000 + 101;
    return fra > gFraDato && fra < st.TilDato && PlanningPeriodFits(fra, st.TilDato) ? fra : 0;
}

// The import's settings (the lock date, the central period, the day of the last foreign
// contact), written with its data so that a stop after the commit cannot lose them.
void SkrivImportIndstillinger(const ImportLaesning& r)
{
    if (!r.StatusOk) return;
    const ImportStatus& st = r.Status;
    ImportIndstilling("global", "lasdato", std::to_string(st.LaasDato).c_str());
    if (const uint32_t fra = CentralPeriodeStart(st)) {
        ImportIndstilling("global", "fradato", std::to_string(fra).c_str());
        ImportIndstilling("global", "tildato", std::to_string(st.TilDato).c_str());
    }
    // The day is stored as yyyymmdd. tm_year counts from 1900 and tm_mon from 0, so 5 March 2024
    // gives 2024 * 10000 + 3 * 100 + 5 = 20240305.
    if (gSuperKarv || r.FremmedLaest) {
        const std::time_t t = std::time(nullptr);
        const std::tm* nu = std::localtime(&t);
        if (nu)
            ImportIndstilling("tider", "fremmedkontakt",
                              std::to_string((nu->tm_year + 1900) * 10000 + (nu->tm_mon + 1) * 100 + nu->tm_mday).c_str());
    }
}

// The lock date and period of the settings the import wrote, once they are in place.
void SaetImportPeriode(const ImportLaesning& r)
{
    if (!r.StatusOk) return;
    const ImportStatus& st = r.Status;
    // Worked out before SetPlanningPeriod is called, because it compares with gFraDato. It has to
    // give the same start that SkrivImportIndstillinger queued, so the period must not change
    // between the two.
    const uint32_t fra = CentralPeriodeStart(st);
    SetPlanningPeriod(st.LaasDato, gTilDato, gFraDato);
    if (fra) SetPlanningPeriod(st.LaasDato, st.TilDato, fra);
}

// The new version of the main settings file with the import's settings, written into the
// open save set; true when there were none or it was written.
bool SkrivIndstillingerISaet(const std::vector<ImportTransaktion::Indstilling>& indstillinger)
{
    if (indstillinger.empty() || gIniFil.empty()) return true;
    std::string tekst;
    LaesWholeFile(gIniFil, tekst);
    bool aendret = false;
    // The edit stands before "|| aendret" on purpose: the other way round, the first change would
    // short-circuit the loop and the remaining settings would never reach the text.
    for (const auto& i : indstillinger)
        aendret = IniEditText(tekst, i.sektion.c_str(), i.noegle.c_str(), i.slet ? nullptr : i.vaerdi.c_str()) || aendret;
    // An unchanged text is not written and counts as success.
    return !aendret || SkrivWholeFile(gIniFil, tekst.data(), tekst.size());
}

}  // namespace

ImportMarkerRec gImportMarker;

// Goes through every week of events and every month of postings. A row goes when it has status bit
// 0x40 and an owner other than gInsNr. It only gets status 0 and stays in its place, so the
// numbers of the other rows hold.
void FjernFremmedeBegivenhederOgPosteringer()
{
    for (auto& aar : SkemabegUgeTab)
        for (TabData& uge : aar) {
            SkeRec r;
            for (uint32_t n = 1; LaesSkeRow(&uge, n, &r); ++n)
                if ((r.Status & 0x40) && r.Ejer != gInsNr) {
                    r.Status = 0;
                    SkrivSkeRow(&uge, n, r);
                }
        }
    for (auto& aar : TimoakMndTab)
        for (TabData& md : aar) {
            TimoakRec p;
            for (uint32_t n = 1; LaesTimoakRow(&md, n, &p); ++n)
                if ((p.Status & 0x40) && p.Ejer != gInsNr) {
                    p.Status = 0;
                    SkrivTimoakRow(&md, n, p);
                }
        }
}

// Finds, for each person, the pairs of placements in different activities whose dates overlap, and
// adds a row for the common days. Example: activity 12 from 20240101 to 20240630 and activity 5
// from 20240401 to 20241231 give "5;12;20240401;20240630". The lower activity id comes first, so a
// pair reads the same whichever placement was met first.
void BygElvrel2()
{
    const Felt fPers{&gTabDef_akpl, "pers_id"}, fAkti{&gTabDef_akpl, "akti_id"};
    const Felt fStart{&gTabDef_akpl, "Startdato"}, fSlut{&gTabDef_akpl, "Slutdato"};
    const Felt fAktiId{&gTabDef_akti, "id"}, fStatus{&gTabDef_elvrel2, "Status"};
    // Rows with status 10 are zeroed before the new ones are added; rows with another status stay.
    for (uint32_t n = 1; n < gTabData_elvrel2.wRecCnt; ++n)
        if (uint8_t* r = GetRec(&gTabData_elvrel2, n, &gTabDef_elvrel2); r && GetU8(r, fStatus) == 10) std::memset(r, 0, size_t(gTabDef_elvrel2.RecSize));
    struct Plac {
        uint32_t pers, akti, start, slut;
    };
    std::vector<Plac> p;
    for (uint32_t n = 1; n < gTabData_akpl.wRecCnt; ++n) {
        const uint8_t* r = RecOf(kAkpl, n);
        if (!r || RecStatusOf(kAkpl, r) == 0) continue;
        // The placement's akti_id serves to find the activity record, and the row gets that
        // record's own id. A placement whose activity is not found is left out.
        const uint8_t* a = RecFra1(kAkti, GetU32(r, fAkti));
        if (!a) continue;
        p.push_back({GetU32(r, fPers), GetU32(a, fAktiId), GetU32(r, fStart), GetU32(r, fSlut)});
    }
    // Brings a person's placements together, so the inner loop can stop at the first other person.
    // A stable sort keeps record order within a person, which makes the order of the rows
    // repeatable.
    std::stable_sort(p.begin(), p.end(), [](const Plac& a, const Plac& b) { return a.pers < b.pers; });
    for (size_t i = 0; i < p.size(); ++i)
        for (size_t j = i + 1; j < p.size() && p[j].pers == p[i].pers; ++j) {
            const Plac& a = p[i];
            const Plac& b = p[j];
            // Both end dates are included: a placement ending on the day the other begins still
            // overlaps, for that one day.
            if (a.akti == b.akti || a.start > b.slut || b.start > a.slut) continue;
            const std::string linje = std::to_string(std::min(a.akti, b.akti)) + ";" + std::to_string(std::max(a.akti, b.akti)) +
                                      ";" + std::to_string(std::max(a.start, b.start)) + ";" +
                                      std::to_string(std::min(a.slut, b.slut));
            ImportTabLinje(&gTabData_elvrel2, linje.c_str(), 'C', &gTabDef_elvrel2, nullptr, true);
        }
}

// Called before GemImport, while the import is open: the deleted keys are then only queued and the
// zeroed rows are covered by the table copy, so a failed commit undoes both.
void NulstilEksportFlag()
{
    ImportIndstilling("flag", "exportergrupper", nullptr);
    ImportIndstilling("flag", "exporteralrel", nullptr);
    ImportIndstilling("flag", "exporterskfalokarel", nullptr);
    if (!SettingFlag("flag", "exportermedaskeprior")) {
        ImportIndstilling("flag", "exportermedaskeprior", nullptr);
        return;
    }
    const Felt fEjer{&gTabDef_medaskeprior, "Ejer"};
    for (uint32_t n = 1; n < gTabData_medaskeprior.wRecCnt; ++n) {
        uint8_t* r = GetRec(&gTabData_medaskeprior, n, &gTabDef_medaskeprior);
        if (r && (RecStatusOf(kMedaskeprior, r) & 0x08) && GetU8(r, fEjer) == uint8_t(gInsNr))
            std::memset(r, 0, size_t(gTabDef_medaskeprior.RecSize));
    }
}

std::string TrimImportLinje(const std::string& s)
{
    size_t a = 0, b = s.size();
    // The cast matters where char is signed: letters such as æ, ø and å would be negative there
    // and be trimmed away as control characters.
    auto trim = [](char c) { return uint8_t(c) <= 32 || c == '"'; };
    while (a < b && trim(s[a])) ++a;
    while (b > a && trim(s[b - 1])) --b;
    return s.substr(a, b - a);
}

// Gives the next line trimmed, and false only when no character is left. A last line without a
// line end is still delivered, and a blank line gives true with an empty text. Lines that are too
// long are counted and logged, but not handed on.
bool ImportLaeser::Naeste(std::string& linje)
{
    for (;;) {
        // Two characters past the longest line (one of them its '\r') tell a line too long;
        // the rest of such a line is passed over unkept, so a line costs no more than that.
        constexpr size_t kHoldes = kImportLinjeMaks + 2;
        std::string raa;
        int c;
        bool noget = false;
        while ((c = std::fgetc(f_)) != EOF) {
            noget = true;
            if (c == '\n') break;
            if (raa.size() < kHoldes) raa.push_back(char(c));
        }
        if (!noget) return false;
        ++nr_;
        // With a limit of N characters, N plus '\r' is N + 1 and passes; N + 1 characters without
        // '\r' are too many. A longer line is held at N + 2, which is over the limit whatever its
        // last character is.
        if (raa.size() > kImportLinjeMaks + (raa.empty() || raa.back() != '\r' ? 0 : 1)) {
            // Read in pieces it would put a section line or a record where none was sent.
            if (LogFejlLinje("for lange linjer"))
                std::fprintf(log_, "Linje %lu i %s er længere end %u tegn og er ikke læst.\n", nr_, navn_,
                             unsigned(kImportLinjeMaks));
            continue;
        }
        // Must come before the move, which takes the text out of raa. raa_ keeps the untrimmed
        // line, with any '\r' but without the '\n'.
        linje = TrimImportLinje(raa);
        raa_ = std::move(raa);
        return true;
    }
}

// Lines passed over as too long are counted in nr_ as well, so the number matches the line in the
// file.
void ImportLaeser::LogSted() const
{
    if (log_) std::fprintf(log_, "%s, linje %lu:\n", navn_, nr_);
}

// Counts one more failure of the kind and tells whether the caller should write it out: true for
// the first kFejlLinjerLogges of each kind.
bool ImportLaeser::LogFejlLinje(const std::string& art)
{
    auto it = std::find_if(fejlArter_.begin(), fejlArter_.end(), [&](const auto& a) { return a.first == art; });
    if (it == fejlArter_.end()) it = fejlArter_.insert(fejlArter_.end(), {art, 0});
    // The count stands first so that it goes up even without a log.
    return ++it->second <= kFejlLinjerLogges && log_;
}

// Writes how many failures of each kind were left out: were the limit 20, 23 failures would give a
// line about 3 more. The log must therefore stay open until the reader is gone; LaesImportFil
// closes it after LaesImportAfsnit has returned.
ImportLaeser::~ImportLaeser()
{
    if (!log_) return;
    for (const auto& [art, antal] : fejlArter_)
        if (antal > kFejlLinjerLogges)
            std::fprintf(log_, "%s: %lu fejlende %s mere (%s) er ikke skrevet i loggen.\n", navn_,
                         antal - kFejlLinjerLogges, antal - kFejlLinjerLogges == 1 ? "linje" : "linjer", art.c_str());
}

// Finds the table of a year and a week or month number, or null when they are out of range. The
// arguments are 64 bits wide so that a huge number from an import line cannot wrap round to a
// valid index. With gFoersteAar 2023 the year 2024 gives index 1.
TabData* ImportLagerTab(ImportLager lager, int64_t aar, int64_t nr)
{
    const int64_t i = aar - int64_t(gFoersteAar);
    if (aar <= 0 || i < 0 || i >= kMaxPeriodeAar || nr < 1 || nr > 53) return nullptr;
    switch (lager) {
    case ImportLager::Skemabeg: return SkemabegUgeTabFor(int(i), int(nr));
    case ImportLager::Timoak: return TimoakMndTabFor(int(i), int(nr));
    case ImportLager::Udplatim: return UdplatimMndTabFor(int(i), int(nr));
    case ImportLager::Hontim: return HontimMndTabFor(int(i), int(nr));
    }
    return nullptr;
}

bool ImportRaekkeFindes(const TabData* tab, int64_t raekke)
{
    // Row 0 is not a data row, and the last one is wRecCnt - 1. A null table is accepted, so the
    // result of ImportLagerTab can be passed straight on.
    return tab && tab->pbTab && raekke >= 1 && raekke < int64_t(tab->wRecCnt);
}

// Splits the first line of the file at ';'. Returns 0, or -1 for fewer than four fields, or -2 for
// an invalid date. st is zeroed first, so after -1 it holds only zeros.
int LaesImportStatus(const std::string& linje, ImportStatus* st, uint32_t nu)
{
    std::memset(st, 0, sizeof *st);
    std::vector<std::string> felter;
    size_t pos = 0;
    // A ';' at the very end opens no further field: "a;b;" gives two.
    while (pos < linje.size()) {
        const size_t slut = linje.find(';', pos);
        felter.push_back(linje.substr(pos, slut == std::string::npos ? std::string::npos : slut - pos));
        if (slut == std::string::npos) break;
        pos = slut + 1;
    }
    if (!linje.empty() && linje.back() == ';' && felter.empty()) felter.push_back("");
    if (felter.size() < 4) return -1;
    auto tal = [&](size_t i) -> int64_t { return i < felter.size() ? std::strtoll(felter[i].c_str(), nullptr, 10) : 0; };
    // A number outside 32 bits becomes 0xFFFFFFFF instead of wrapping, so 4294967297 does not turn
    // into 1.
    auto u32 = [&](size_t i) -> uint32_t {
        const int64_t v = tal(i);
        return v < 0 || v > 0xFFFFFFFFll ? 0xFFFFFFFFu : uint32_t(v);
    };
    st->Status = felter[0].empty() ? '\0' : felter[0][0];
    st->LaasDato = u32(1);
    st->FraDato = u32(2);
    st->TilDato = u32(3);
    if (!ErDato(st->LaasDato) || !ErDato(st->FraDato) || !ErDato(st->TilDato)) return -2;
    st->Tid = u32(4);
    // A time that is missing, 0 or out of range is replaced by the caller's time.
    if (st->Tid == 0 || st->Tid == 0xFFFFFFFFu) st->Tid = nu;
    st->Felt6 = uint8_t(tal(5));
    st->Felt7 = felter.size() > 6 && !felter[6].empty() ? felter[6][0] : '\0';
    st->CentralBeg = u32(7);
    st->CentralPost = u32(8);
    // Set only after the dates have passed, and not cleared here when the status is another one.
    if (st->Status == 'G') gGendannelse = true;
    return 0;
}

// Only names already in the table can get a reader; false for null or an unknown name. Setting
// nullptr makes the section be passed over again.
bool SaetImportAfsnitLaeser(const char* navn, ImportAfsnitLaeser laeser)
{
    NavngivetAfsnit* a = navn ? FindNavngivet(navn) : nullptr;
    if (!a) return false;
    a->laeser = laeser;
    return true;
}

// Null has two meanings here: the name is unknown, or the section has no reader yet.
ImportAfsnitLaeser ImportAfsnitLaeserFor(const char* navn)
{
    const NavngivetAfsnit* a = navn ? FindNavngivet(navn) : nullptr;
    return a ? a->laeser : nullptr;
}

// Imports the lines of an ordinary table one by one; a failing line is logged and the rest go on.
// The tables named at the top are emptied first, so their section replaces the content, while
// other tables keep the rows that the section does not touch.
std::string LaesTabAfsnit(ImportLaeser& laeser, char bogstav, TabDef* def, TabData* data, ImportStatus* st)
{
    const std::string navn = def->Navn;
    if (navn == "skka") {
        // This section empties kdagrel, not its own table.
        TabDef* kd;
        TabData* kdata;
        if (FindTabByName("kdagrel", &kd, &kdata) == 0) Toem(kdata, kd);
    } else if (navn == "ret" || navn == "alrel" || navn == "skfalokarel") {
        Toem(data, def);
    } else if (navn == "arbejdstid") {
        ResetTab(data, false, def);
    }
    FILE* log = laeser.Log();
    bool blok = false;
    std::string l;
    while (laeser.Naeste(l)) {
        // Tested before the error block, so a block that is never closed cannot swallow the next
        // section.
        if (ImportfileErSektionsLinje(l)) return l;
        if (blok) {
            if (l.compare(0, 2, "**") == 0) {
                blok = false;
            } else if (log) {
                std::fprintf(log, "%s\n", l.c_str());
            }
            continue;
        }
        // From such a line up to the next one starting with "**" the text is the server's own
        // error report: it is copied to the log and not imported.
        if (l.compare(0, 7, "** Fejl") == 0) {
            blok = true;
            if (log) std::fprintf(log, "%s\n", l.c_str());
            continue;
        }
        if (l.empty()) continue;
        const int res = ImportTabLinje(data, l.c_str(), bogstav, def, st, true);
        // LogFejlLinje stands last because it counts: successful lines and those of arbejdstid,
        // whose failures are not logged, must not reach it.
        if (res != kImpOk && navn != "arbejdstid" && laeser.LogFejlLinje(navn + ": " + ImportFejlTekst(res))) {
            laeser.LogSted();
            ImportFejlLog(log, l.c_str(), 999, l.c_str(), res, def);
        }
    }
    return "";
}

std::string LaesPlanTabAfsnit(ImportLaeser& laeser, const std::string& navn, char marker)
{
    TabDef* def;
    TabData* data;
    if (FindTabByName(navn.c_str(), &def, &data) != 0) return SpringOver(laeser, false);
    // '@' replaces the plan table, while '#' adds its lines to the rows already there.
    if (marker == '@') {
        if (navn == "ffpg")
            if (const auto luk = Services<PlanningServices>().ClosePlanWindows) luk();
        ResetTab(data, false, def);
    }
    return TilfoejLinjer(laeser, data, def, marker == '@' ? 'P' : 'F');
}

std::string LaesMedaskepriorAfsnit(ImportLaeser& laeser, char marker)
{
    TabDef* def;
    TabData* data;
    if (FindTabByName("medaskeprior", &def, &data) != 0) return SpringOver(laeser, false);
    // Unlike the plan tables, this one is reset for both markers.
    ResetTab(data, false, def);
    return TilfoejLinjer(laeser, data, def, marker == '@' ? 'P' : 'F');
}

// Reads the status line and then section after section until the end of the file or "!FEJL". With
// an empty file or a bad status line StatusOk stays false and no section is read.
ImportLaesning LaesImportAfsnit(FILE* fil, FILE* log, uint32_t nu)
{
    ImportLaesning res;
    ImportLaeser laeser(fil, log);
    std::string l;
    if (!laeser.Naeste(l)) return res;
    const int s = LaesImportStatus(l, &res.Status, nu);
    if (s != 0) {
        if (log) {
            if (s == -1)
                std::fprintf(log, "Importstatus indeholder for få felter (%d).\n", int(std::count(l.begin(), l.end(), ';') + 1));
            else
                std::fprintf(log, "Importstatus har en ugyldig dato: %s\n", l.c_str());
        }
        return res;
    }
    res.StatusOk = true;
    bool harLinje = laeser.Naeste(l);
    // A reader has already read the line that ended its section, so that line is handled in the
    // next round without reading again; an empty one means the end of the file.
    while (harLinje) {
        // The same text serves as a line in the file and as a reader's way of reporting failure;
        // either stops the import.
        if (l == "!FEJL") {
            res.Fejl = true;
            return res;
        }
        if (!ImportfileErSektionsLinje(l)) {
            harLinje = laeser.Naeste(l);
            continue;
        }
        const char marker = l[0];
        const char bogstav = marker == '@' ? 'C' : 'F';
        const std::string navn = l.substr(1);
        std::string naeste;
        TabDef* def;
        TabData* data;
        // The order of the tests matters: plan tables and medaskeprior can be found by
        // FindTabByName as well, and would get the ordinary table reader if that test came first.
        if (NavngivetAfsnit* a = FindNavngivet(navn)) {
            if (navn == "fremmed") res.FremmedLaest = true;
            if (a->laeser) {
                naeste = a->laeser(laeser, navn, marker, &res.Status);
            } else {
                if (log) std::fprintf(log, "** Info: afsnittet %s læses ikke af dette program\n", navn.c_str());
                naeste = SpringOver(laeser, SlutterKunVedSnabel(navn));
            }
        } else if (ErPlanTabel(navn)) {
            naeste = LaesPlanTabAfsnit(laeser, navn, marker);
        } else if (navn == "medaskeprior") {
            naeste = LaesMedaskepriorAfsnit(laeser, marker);
        } else if (FindTabByName(navn.c_str(), &def, &data) == 0) {
            naeste = LaesTabAfsnit(laeser, bogstav, def, data, &res.Status);
        } else {
            ++res.UkendteAfsnit;
            if (laeser.LogFejlLinje(ImportFejlTekst(kImpUkendtAfsnit))) {
                laeser.LogSted();
                ImportFejlLog(log, navn.c_str(), (unsigned long)res.UkendteAfsnit, navn.c_str(), kImpUkendtAfsnit, nullptr);
            }
            naeste = SpringOver(laeser, false);
        }
        if (naeste == "!FEJL") {
            res.Fejl = true;
            return res;
        }
        l = naeste;
        harLinje = !naeste.empty();
    }
    return res;
}

// Opens the transaction, or keeps the one already open with its older copy. False when there is no
// memory for the copy; gImport is set last, so nothing is left half open.
bool BegyndImport()
{
    if (gImport) return true;
    std::unique_ptr<ImportTransaktion> t;
    try {
        t = std::make_unique<ImportTransaktion>();
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (!t->foer.Ok()) return false;
    t->aendringTal = gAendringTal;
    t->dataAendret = gDataAendret.load();
    gImport = std::move(t);
    return true;
}

bool ImportAaben() { return gImport != nullptr; }

// Puts back the tables and the change counters. The queued settings, removals and steps disappear
// with the transaction.
void RulImportTilbage()
{
    if (!gImport) return;
    std::unique_ptr<ImportTransaktion> t = std::move(gImport);
    t->foer.SaetTilbage();
    gAendringTal = t->aendringTal;
    gDataAendret = t->dataAendret;
    GlemImportNoegler();
}

void AfslutImport()
{
    if (!gImport) return;
    const std::unique_ptr<ImportTransaktion> t = std::move(gImport);
    // Settings not yet written by the commit's save.
    for (const auto& i : t->indstillinger)
        IniWriteString(i.sektion.c_str(), i.noegle.c_str(), i.slet ? nullptr : i.vaerdi.c_str(), gIniFil);
    for (const auto& trin : t->vedCommit) trin();
}

// Without an open import there is nothing to wait for, so the step runs at once.
void VedImportCommit(std::function<void()> trin)
{
    if (gImport)
        gImport->vedCommit.push_back(std::move(trin));
    else
        trin();
}

void ImportSkrivIndstilling(const std::string& sektion, const std::string& noegle, const std::string& vaerdi)
{
    ImportIndstilling(sektion.c_str(), noegle.c_str(), vaerdi.c_str());
}

void ImportFjernVedCommit(const std::string& rel)
{
    if (gImport)
        gImport->fjern.push_back(rel);
    else
        RemoveFile(gDataSti + rel);
}

// Leaves the import open. A following LaesImportFil continues in the same transaction, so if it
// fails, the local data deleted here come back too.
bool ImportSletLokaleData()
{
    if (!BegyndImport()) return false;
    TomLokaleData(&gImport->fjern);
    LogPrintf("** Info: SletLokaleData(): de lokale data er slettet i hukommelsen; filerne slettes når importen gemmes\n");
    return true;
}

// Returns 0 when everything is in place. Any other value means that the commit failed and the
// tables have been rolled back.
int GemImport(bool dialog, const std::vector<std::string>& fjern)
{
    std::vector<std::string> alle = gImport ? gImport->fjern : std::vector<std::string>();
    const std::vector<ImportTransaktion::Indstilling> indstillinger =
        gImport ? gImport->indstillinger : std::vector<ImportTransaktion::Indstilling>();
    alle.insert(alle.end(), fjern.begin(), fjern.end());
    int res = 0;
    {
        // The save and the removals land together or not at all. A file removed here and
        // written by the save is the new one after the commit.
        DataSaveSet saet;
        bool ok = true;
        // After the first failed removal the rest are not tried, and the save is skipped with -1.
        for (const std::string& f : alle) ok = ok && saet.Remove(f);
        res = !ok ? -1 : SaveDataWithProgress(dialog, true);
        if (res == 0 && !SkrivIndstillingerISaet(indstillinger)) res = -1;
        if (res == 0) res = saet.Commit();
        // Cleared only after the commit, so that AfslutImport does not write the same settings a
        // second time.
        if (res == 0 && gImport) gImport->indstillinger.clear();
        if (res != 0) saet.Abandon();
    }
    // The save set has gone out of scope here, so what the rollback or the waiting steps write is
    // no longer part of it.
    if (res != 0) {
        RulImportTilbage();
        return res;
    }
    AfslutImport();
    return 0;
}

// Returns 0 when the import failed and the data are as before. 1 means done, but also that there
// was nothing to read or the log could not be opened.
int LaesImportFil(bool dialog)
{
    gAndretSkemaLaest = false;
    // The restore report of an earlier import is kept as the old one; its pane goes.
    if (FileExists(gDataSti + "log/genfejl.log") && MoveFileTo(gDataSti + "log/genfejl.log", gDataSti + "log/genfejl.old"))
        if (const auto layout = Services<ShellServices>().LayoutStatusBar) layout();
    const std::string sti = gDataSti + "data/imp.dat";
    FILE* fil = OpenFile(sti, "rb");
    if (!fil) return 1;
    CreateFolder(gDataSti + "LOG");
    FILE* log = OpenFile(gDataSti + "LOG/IMPORT.LOG", "w");
    if (!log) {
        std::fclose(fil);
        return 1;
    }
    if (FileSize(sti) <= 0) {
        std::fclose(fil);
        std::fclose(log);
        return 1;
    }
    // Held until the function returns, so it covers the reading, the save and the work after it.
    DataLock laas;
    // Every table as at the beginning, put back when the import fails.
    if (!BegyndImport()) {
        std::fprintf(log, "Der er ikke hukommelse nok til at indlæse importfilen.\n");
        std::fclose(fil);
        std::fclose(log);
        return 0;
    }
    GlemImportNoegler();
    const ImportLaesning r = LaesImportAfsnit(fil, log, uint32_t(std::time(nullptr)));
    GlemImportNoegler();
    std::fclose(fil);
    // The import file is not removed on this path: its removal is part of the commit in GemImport.
    if (r.Fejl) {
        std::fclose(log);
        RulImportTilbage();
        return 0;
    }
    // Steps after the last section.
    FjernFremmedeVedNyVersion();
    if (!HarUdestaaende()) {
        KomprimerSkemabeg();
        KomprimerTimoak();
    }
    // The export flags, the staff priorities they free and the import's settings land with
    // the data in one commit: a stop on the way leaves all of it as before or all of it done.
    NulstilEksportFlag();
    SkrivImportIndstillinger(r);
    // The register ends at the entry without a name. The rebuild comes after the last change to
    // the rows and before the save.
    for (TabReg* t = gTabRegister; t->Navn; ++t) RebuildTab(t->pTabData, t->pTabDef);
    std::fclose(log);
    // The import file goes in the same commit as the data it brought, so it cannot be read a
    // second time on top of them.
    if (GemImport(dialog, {"data/exp.dat.gz", "data/exp.dat", "data/imp.dat"}) != 0) return 0;
    // Waits for the commit, since a rollback does not put the period in memory back.
    SaetImportPeriode(r);
    BygElvrel2();
    if (const auto elvrel = Services<ObjectWindowServices>().LoadLocalElvRel) elvrel();
    if (const auto fagelv = Services<PlanningServices>().RecalcFagelv) fagelv();
    MakeWorkCopies();
    return 1;
}
